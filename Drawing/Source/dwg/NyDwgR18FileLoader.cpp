// NyDwgR18FileLoader: opening the container of paged drawing files.
#include "NyDwgR18FileLoader.h"

#include "NyDbDatabase.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbXref.h"
#include "NyDwgR18PagedStream.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDwgR18FileLoader, NyDwgInController)

namespace
{
NyUInt32 readByte(NyStreamBuf* s)
{
  return s->getByte();
}
NyUInt32 readWord(NyStreamBuf* s)
{
  NyUInt8 b[4];
  s->getBytes(b, 4);
  return NyUInt32(b[0]) | NyUInt32(b[1]) << 8 | NyUInt32(b[2]) << 16 | NyUInt32(b[3]) << 24;
}
void skip(NyStreamBuf* s, int n)
{
  s->seek(n, 1);
}

// A named section that counts as present: listed, a paged stream, and not empty.
NyDwgR18FileSection* presentSection(NyDwgR18FileController& c, const wchar_t* name)
{
  NyDwgR18FileSection* section = c.section(NyString(name));
  return section && section->length() > 0 ? section : nullptr;
}
} // namespace

NyDwgR18FileLoader::NyDwgR18FileLoader() = default;
NyDwgR18FileLoader::~NyDwgR18FileLoader() = default;

void NyDwgR18FileLoader::readFileHeaderAndMaps()
{
  NyStreamBuf* file = currentStream();
  setFileStream(file);
  file->seek(0, 0);
  skip(file, 6 + 5); // version text (known already) and zeros
  NyUInt32 maintenance = readByte(file);
  skip(file, 1);
  previewAddress = readWord(file);
  m_writerVersion = readByte(file);
  m_writerMaintenance = readByte(file);
  NyUInt32 low = readByte(file);
  m_codePage = NyInt16(low | readByte(file) << 8);
  skip(file, 3);
  m_params.securityFlags = readWord(file);
  skip(file, 4);
  summaryInfoAddress = readWord(file);
  vbaProjectAddress = readWord(file);
  if (m_version > NyDb::kDHL_1027)
  {
    // From AC1032 on both maintenance versions are 32-bit fields at 0x3C.
    file->seek(0x3C, 0);
    maintenance = readWord(file);
    m_writerMaintenance = readWord(file);
  }
  m_maintenanceVersion = int(maintenance);
  if (NyDbDatabase* db = database())
    db->setFileVersionInfo(NyDb::DwgVersion(m_version), NyDb::MaintReleaseVer(maintenance));

  setStream(file);
  loadFileHeaderBlock();
  readPageMap();
  readSectionMap();

  if (NyDwgR18FileSection* security = presentSection(*this, NyDbNames::kDwgSectionSecurity))
  {
    if (m_params.securityFlags != 0)
    {
      setStream(security);
      security->seek(0, 0);
      NyDbDatabase* db = database();
      readSecurityData(security, db ? db->appServices() : nullptr,
                       db ? nyDbDatabaseFileName(db) : NyString());
    }
  }
  if (NyDwgR18FileSection* signature = presentSection(*this, NyDbNames::kDwgSectionSignature))
  {
    setStream(signature);
    signature->seek(0, 0);
    readSignatureData(signature);
  }
  setStream(file);
}
