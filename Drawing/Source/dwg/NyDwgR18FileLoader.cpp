// NyDwgR18FileLoader: opening the container of paged drawing files.
#include "NyDwgR18FileLoader.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyStreamWithCrc.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbXref.h"
#include "NyDwgR18PagedStream.h"
#include "NyDwgR21FileSplitStream.h"
#include "NyDbDatabaseImpl.h"
#include "NyError.h"
#include "NyMutex.h"
#include "NyTimeStamp.h"

NY_CONS_DEFINE_MEMBERS(NyDwgR18FileLoader, NyDwgFileLoader)
NY_CONS_DEFINE_MEMBERS(NyDwgR24FileLoader, NyDwgR18FileLoader)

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

// Messages of the host's table used in recover reports.
constexpr unsigned int kMsgDwgFile = 506;
constexpr unsigned int kMsgRemoved = 573;
constexpr unsigned int kMsgSectionInvalid = 701;
constexpr unsigned int kMsgFailed = 789;

// How a damaged or missing section is treated.
enum SectionKind
{
  kOptional,  // missing: skipped; failing in a recover run: "Removed"
  kRequired,  // missing: needs recovery ("Failed" and recovery failed in a recover run)
  kClasses,   // as required, but a recover run goes on without the class table
  kNoRecovery // optional, and its errors always pass
};

// A named section that counts as present: listed, a paged stream, and not empty.
NyDwgR18FileSection* presentSection(NyDwgR18FileController& c, const wchar_t* name)
{
  NyDwgR18FileSection* section = c.section(NyString(name));
  return section && section->length() > 0 ? section : nullptr;
}
} // namespace

NyDwgR18FileLoader::NyDwgR18FileLoader() = default;

namespace
{
void report(NyDwgR18FileLoader& loader, const wchar_t* section, unsigned int outcome)
{
  NyAuditInfo* audit = loader.auditInfo();
  NyDbDatabase* db = loader.database();
  audit->errorsFound(1);
  audit->printError(nyDbHostMessage(db, kMsgDwgFile),
                    nyDbHostMessage(db, kMsgSectionInvalid, section), NyString(),
                    nyDbHostMessage(db, outcome));
}

// Reads one section with the reader, as the section's kind says for missing sections and
// failures. The reader gets the section (wrapped for CRC checking when `crc`) as the current
// stream at its start.
template <class Reader>
void readSection(NyDwgR18FileLoader& loader, const wchar_t* name, SectionKind kind, bool crc,
                 Reader reader)
{
  NyDwgR18FileSection* section = presentSection(loader, name);
  bool recovering = loader.auditInfo() != nullptr;
  if (!section)
  {
    if (kind == kOptional || kind == kNoRecovery) return;
    if (!recovering) throw NyError(eDwgNeedsRecovery);
    report(loader, name, kMsgFailed);
    if (kind == kClasses) return;
    throw NyError(eRecoveryFailed);
  }
  try
  {
    section->rewind();
    NyStreamBufPtr stream(section);
    if (crc) stream = NyStreamBufPtr(NyStreamWithCrc16::createNew(section, 0).get());
    loader.setStream(stream.get());
    reader(stream.get(), section);
  }
  catch (const NyError&)
  {
    if (!recovering || kind == kNoRecovery) throw;
    report(loader, name, kMsgRemoved);
  }
}
} // namespace

void NyDwgR18FileLoader::readFileStructure()
{
  // The base wraps the file for CRC checking; in this layout the sections are checked one by
  // one instead, and the file itself carries no CRC-16.
  bool crc = false;
  if (NyStreamWithCrc16* wrapper = crcStream())
  {
    crc = true;
    setStream(wrapper->stream());
  }
  if (auditInfo())
  {
    setRecovering(true);
    crc = false;
  }
  readFileHeaderAndMaps();
  NyStreamBufPtr file = fileStream();

  using namespace NyDbNames;
  readSection(*this, kDwgSectionAuxHeader, kOptional, false,
              [&](NyStreamBuf*, NyDwgR18FileSection*) { readAuxHeader(); });
  readSection(*this, kDwgSectionHandles, kRequired, crc,
              [&](NyStreamBuf*, NyDwgR18FileSection* section)
              {
                objectMapAddress = 0;
                objectMapSize = NyUInt32(section->length());
                readObjectMap();
              });
  readSection(*this, kDwgSectionObjects, kRequired, crc,
              [&](NyStreamBuf* stream, NyDwgR18FileSection* section)
              {
                // Worker threads decode pages concurrently, each page under its own mutex.
                if (isMultithreadedLoad())
                {
                  section->m_pageMutexes.clear();
                  for (NyDwgR18PageRecord& page : section->m_pages)
                  {
                    section->m_pageMutexes.emplace_back(new NyMutex);
                    page.mutex = section->m_pageMutexes.back().get();
                  }
                }
                m_objectsStream = stream;
                // Offsets at or past the section's end are invalid object addresses.
                objectMapAddress = NyUInt32(section->length());
              });
  readSection(*this, kDwgSectionClasses, kClasses, crc,
              [&](NyStreamBuf*, NyDwgR18FileSection*)
              {
                classesAddress = 0;
                readClasses();
              });
  readSection(*this, kDwgSectionHeader, kRequired, crc,
              [&](NyStreamBuf*, NyDwgR18FileSection*)
              {
                headerAddress = 0;
                readHeaderVariables();
              });
  readSection(*this, kDwgSectionTemplate, kOptional, false,
              [&](NyStreamBuf* stream, NyDwgR18FileSection* section)
              {
                templateAddress = 0;
                templateSize = NyUInt32(section->length());
                // The template ends with the drawing's measurement (1: metric).
                if (templateSize >= 2)
                {
                  stream->seek(NyInt64(templateSize) - 2, 0);
                  NyUInt32 low = stream->getByte();
                  if ((low | NyUInt32(stream->getByte()) << 8) == 1) database()->setMEASUREMENT(1);
                }
              });

  setStream(file.get());
  NyDwgPreviewRecord preview;
  readPreview(preview);

  readSection(*this, kDwgSectionSummaryInfo, kOptional, false,
              [&](NyStreamBuf*, NyDwgR18FileSection*) { readSummaryInfo(); });
  readSection(*this, kDwgSectionObjFreeSpace, kNoRecovery, false,
              [&](NyStreamBuf*, NyDwgR18FileSection*) { readObjFreeSpace(); });
  setStream(file.get());
  // The database keeps a share of the container for a later incremental save.
  database()->dbImpl()->m_dwgContainer = state();
}

NyDbObject* NyDwgR18FileLoader::loadObject(int address)
{
  if (m_objectsStream.isNull()) return nullptr;
  if (stream() != m_objectsStream.get()) setStream(m_objectsStream.get());
  return NyDwgFileLoader::loadObject(address);
}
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
  {
    db->setFileVersionInfo(NyDb::DwgVersion(m_version), NyDb::MaintReleaseVer(maintenance));
    db->dbImpl()->m_DWGCODEPAGE = m_codePage;
  }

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
  if (NyDbDatabase* db = database()) db->dbImpl()->m_dwgSignature = m_signature;
  setStream(file);
}

NySmartPtr<NyDbDatabase> NyDwgR18FileLoader::loadHeaderOnly(NyDbHostAppServices* services)
{
  NySmartPtr<NyDbDatabase> database = NyDbDatabase::createObject(services);
  NyDbFilerController::beginLoad(database.get(), nullptr);
  readFileHeaderAndMaps();
  NyDwgR18FileSection* header = presentSection(*this, NyDbNames::kDwgSectionHeader);
  if (!header) throw NyError(eDwgNeedsRecovery);
  NyStreamBufPtr file = fileStream();
  header->rewind();
  setStream(header);
  headerAddress = 0;
  readHeaderVariables();
  setStream(file.get());
  return database;
}

namespace
{
// Opens only the header block and the maps of the current stream, for the queries.
void openMaps(NyDwgR18FileLoader& loader)
{
  loader.setFileStream(loader.stream());
  loader.loadFileHeaderBlock();
  loader.readPageMap();
  loader.readSectionMap();
}
} // namespace

void NyDwgR18FileLoader::loadVbaProject(NyUInt32 dataSize, NyBinaryData& buffer)
{
  if (dataSize == 0) return;
  NyDwgR18FileSection* vba = presentSection(*this, NyDbNames::kDwgSectionVbaProject);
  if (!vba) throw NyError(eDwgNeedsRecovery);
  NyStreamBufPtr file = fileStream();
  setStream(vba);
  vba->seek(16, 0);
  buffer.resize(dataSize);
  vba->getBytes(buffer.data(), dataSize);
  setStream(file.get());
}

bool NyDwgR18FileLoader::verifySignature(NyUInt32& status, NyString& information)
{
  openMaps(*this);
  NyDwgR18FileSection* signature = presentSection(*this, NyDbNames::kDwgSectionSignature);
  if (!signature)
  {
    status = 1;
    return false;
  }
  NyStreamBufPtr file = fileStream();
  setStream(signature);
  signature->seek(0, 0);
  bool served = readSignatureData(signature);
  setStream(file.get());
  if (!served) throw NyError(NyString(L"No service initialized to process digital signature!"));
  digestSections(signature->m_sectionId);
  return verifySignatureData(status, information);
}

NyTimeStamp NyDwgR18FileLoader::readSummaryInfoTime()
{
  openMaps(*this);
  NyDwgR18FileSection* summary = presentSection(*this, NyDbNames::kDwgSectionSummaryInfo);
  if (!summary) return NyTimeStamp();
  NyStreamBufPtr file = fileStream();
  setStream(summary);
  summary->seek(0, 0);
  for (int i = 0; i < 8; ++i)
    rdString16();
  for (int i = 0; i < 4; ++i)
    readWord(summary);
  NyTimeStamp stamp;
  NyUInt32 day = readWord(summary);
  stamp.setJulianDate(day, readWord(summary));
  setStream(file.get());
  return stamp;
}

void NyDwgR18FileLoader::loadAppInfo()
{
  NyStreamBuf* in = currentStream();
  rdString16();
  readWord(in);
  rdString16();
  rdString16();
  rdString16();
}

void NyDwgR18FileLoader::loadRevHistory()
{
  NyStreamBuf* in = currentStream();
  for (int i = 0; i < 3; ++i)
    readWord(in);
  if (in->isEof()) return;
  if (NyDwgR18FileSection* history = section(NyString(NyDbNames::kDwgSectionRevHistory)))
    if (history->length() > 16) in->seek(NyInt64(history->length() - 16), 1);
}

// ---------------------------------------------------------------------------------------------
// AC1024 and later

namespace
{
NyUInt32 readShort(NyStreamBuf* s)
{
  NyUInt8 b[2];
  s->getBytes(b, 2);
  return NyUInt32(b[0]) | NyUInt32(b[1]) << 8;
}

NyString readUnits(NyStreamBuf* s, NyUInt32 units)
{
  if (NyUInt64(units) * 2 > s->length() - s->tell()) throw NyError(eEndOfFile);
  std::u16string text(units, u'\0');
  for (NyUInt32 i = 0; i < units; ++i)
    text[i] = char16_t(readShort(s));
  // One character per unit: surrogates are not paired.
  NyString result;
  for (char16_t unit : text)
    result += wchar_t(unit);
  return result;
}

const NyUInt32 kSectionSentinel = 16;
const NyUInt16 kSectionCrcStart = 0xC0C1;
} // namespace

NyString NyDwgR24FileLoader::rdString16()
{
  NyStreamBuf* in = currentStream();
  NyUInt32 n = readShort(in);
  if (n == 0) return NyString();
  NyString text = readUnits(in, n);
  return text.left(int(n - 1));
}

NyString NyDwgR24FileLoader::rdString32()
{
  NyStreamBuf* in = currentStream();
  NyUInt32 n = readWord(in) / 2;
  return n ? readUnits(in, n) : NyString();
}

void NyDwgR24FileLoader::readHeaderVariables()
{
  NyStreamBuf* in = stream();
  NyDbDatabase* db = database();
  in->seek(NyInt64(headerAddress) + kSectionSentinel, 0);
  seedCrc(kSectionCrcStart);
  const NyUInt32 size = readSectionSize();
  readToBuffer(size);
  readShort(in); // the stored CRC, folded into the register
  checkCrc();
  NyStaticRxObject<NyDwgR21FileSplitStream> filer;
  filer.attachForRead(&m_buffer, this);
  filer.setCurrentObject(db->objectId());
  filer.splitHandles();
  db->dbImpl()->dwgInHeader(&filer, m_arrowheadNames);
  filer.close();
}

void NyDwgR24FileLoader::readClasses()
{
  NyStreamBuf* in = stream();
  in->seek(NyInt64(classesAddress) + kSectionSentinel, 0);
  const NyUInt32 size = readSectionSize();
  if (size == 0) return;
  readToBuffer(size);
  NyStaticRxObject<NyDwgR21FileSplitStream> filer;
  filer.attachForRead(&m_buffer, this);
  filer.splitHandles();
  readDwgClasses(this, &filer, filer.endBits());
  filer.close();
}

NyDbObject* NyDwgR24FileLoader::loadObject(int address)
{
  if (m_objectsStream.isNull()) return nullptr;
  if (stream() != m_objectsStream.get()) setStream(m_objectsStream.get());
  NyStaticRxObject<NyDwgR24FileSplitStream> objectStream;
  NyDbObjectPtr object = loadObjectAt(objectStream, NyUInt32(address));
  return object.detach();
}

void NyDwgR24FileLoader::readObjFreeSpace()
{
  NyStreamBuf* in = stream();
  NyUInt64 amount = readWord(in);
  amount |= NyUInt64(readWord(in)) << 32;
  state()->freeSpace[0] = state()->freeSpace[1] = amount;
  m_approxObjectCount = readWord(in);
  readWord(in);
  readWord(in); // Julian day
  readWord(in); // milliseconds
  NyUInt32 pairs = in->getByte();
  in->seek(NyInt64(pairs) * 16, 1);
}

void NyDwgR24FileLoader::loadAppInfo()
{
  NyStreamBuf* in = currentStream();
  readWord(in);
  rdString16();
  readWord(in);
  in->seek(16, 1);
  rdString16();
  in->seek(16, 1);
  rdString16();
  in->seek(16, 1);
  rdString16();
}

void NyDwgR24FileLoader::skipInfoRecord()
{
  NyStreamBuf* in = currentStream();
  in->seek(32, 1);
  readWord(in);
  rdString16();
  NyUInt32 count = readWord(in);
  // Each entry holds at least 18 bytes: a count beyond the stream is damage.
  if (NyUInt64(count) * 18 > in->length() - in->tell()) throw NyError(eEndOfFile);
  for (NyUInt32 i = 0; i < count; ++i)
  {
    in->seek(16, 1);
    rdString16();
  }
}

void NyDwgR24FileLoader::loadRevHistory()
{
  NyStreamBuf* in = currentStream();
  for (int i = 0; i < 4; ++i)
    readWord(in);
}
