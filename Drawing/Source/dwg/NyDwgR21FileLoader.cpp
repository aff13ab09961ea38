// NyDwgR21FileLoader: opening an AC1021 drawing file and reading its sections in order.
#include "NyDwgR21FileLoader.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbXref.h"
#include "NyDwgR21FileSplitStream.h"
#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyStreamWithCrc.h"

NY_CONS_DEFINE_MEMBERS(NyDwgR21FileLoader, NyDwgFileLoader)

NyDwgR21FileLoader::NyDwgR21FileLoader() = default;

NyDwgR21FileLoader::~NyDwgR21FileLoader() = default;

void NyDwgR21FileLoader::setPassword(const NyString& password)
{
  NyDwgFileLoader::setPassword(password);
  NyDwgFileSecurity::setPassword(password);
}

NyStreamBuf* NyDwgR21FileLoader::presentSection(const wchar_t* name) const
{
  NyRxObjectPtr entry = sections()->getAt(NyString(name));
  if (entry.isNull()) return nullptr;
  NyStreamBuf* section = NyStreamBuf::cast(entry.get());
  if (!section) throw NyError_NotThatKindOfClass(entry->isA(), NyStreamBuf::desc());
  return section->length() > 0 ? section : nullptr;
}

NyStreamBufPtr NyDwgR21FileLoader::requiredSection(const wchar_t* name, bool wrap) const
{
  NyStreamBuf* section = presentSection(name);
  if (!section) throw NyError(eDwgNeedsRecovery);
  section->seek(0, 0);
  if (wrap) return NyStreamBufPtr(NyStreamWithCrc16::createNew(section, 0).get());
  return NyStreamBufPtr(section);
}

void NyDwgR21FileLoader::readFileHeaderAndMaps()
{
  NyStreamBuf* file = currentStream();
  if (!file) throw NyError(eNotInitializedYet);
  setFileStream(file);
  file->seek(0, 0);
  file->seek(6 + 5, 1); // version text (known already) and zeros
  const NyUInt32 maintenance = file->getByte();
  file->seek(1, 1);
  previewAddress = rdRawUInt32();
  m_writerVersion = file->getByte();
  m_writerMaintenance = file->getByte();
  const NyInt16 codePage = static_cast<NyInt16>(rdRawUInt16());
  file->seek(3, 1);
  m_params.securityFlags = rdRawUInt32();
  file->seek(4, 1);
  summaryInfoAddress = rdRawUInt32();
  vbaProjectAddress = rdRawUInt32();
  file->seek(4, 1);
  appInfoAddress = rdRawUInt32();

  NyDwgFileLoader::m_maintenanceVersion = int(maintenance);
  setVersion(NyDwgFileLoader::m_version, int(maintenance));
  if (NyDbDatabase* db = database())
  {
    db->setFileVersionInfo(NyDb::DwgVersion(NyDwgFileLoader::m_version),
                           NyDb::MaintReleaseVer(maintenance));
    db->dbImpl()->m_DWGCODEPAGE = codePage;
  }

  setStream(file);
  readHeaderBlock();
  random().seed(header().randomSeed);
  readPagesMap();
  readSectionsMap();

  if (NyStreamBuf* security = presentSection(NyDbNames::kDwgSectionSecurity))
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
  if (NyStreamBuf* signature = presentSection(NyDbNames::kDwgSectionSignature))
  {
    setStream(signature);
    signature->seek(0, 0);
    readSignatureData(signature);
  }
}

void NyDwgR21FileLoader::beginLoad(NyDbDatabase* database, NyDbHostAppProgressMeter* meter)
{
  // The sections carry their own CRCs: the file stream is not wrapped.
  NyDbFilerController::beginLoad(database, meter);
  readFileStructure();
}

void NyDwgR21FileLoader::readFileStructure()
{
  readFileHeaderAndMaps();
  NyDbHostAppServices* services = database() ? database()->appServices() : nullptr;
  const bool check = services ? services->checkCrcOnLoad() : true;

  NyStreamBufPtr handles = requiredSection(NyDbNames::kDwgSectionHandles, check);
  setStream(handles.get());
  objectMapAddress = 0;
  objectMapSize = NyUInt32(handles->length());
  readObjectMap();

  objectsStream = requiredSection(NyDbNames::kDwgSectionObjects, check);
  if (isMultithreadedLoad())
  {
    // Every page of the objects section gets a lock of its own for the loading threads.
    NyRxObjectPtr entry = sections()->getAt(NyString(NyDbNames::kDwgSectionObjects));
    if (NyDwgR21PagedStream* paged = dynamic_cast<NyDwgR21PagedStream*>(entry.get()))
    {
      const NyUInt32 pages = paged->pageRecords().length();
      paged->pageMutexes.resize(pages);
      for (NyUInt32 i = 0; i < pages; ++i)
        paged->pageRecords()[i].loadMutex = paged->pageMutexes.at(i);
    }
  }
  // Object addresses are offsets into the objects section; the object reader takes the
  // object-map address as the first invalid one.
  objectMapAddress = NyUInt32(objectsStream->length());

  NyStreamBufPtr classes = requiredSection(NyDbNames::kDwgSectionClasses, check);
  setStream(classes.get());
  classesAddress = 0;
  classesSize = NyUInt32(classes->length());
  NyStaticRxObject<NyDwgR21FileSplitStream> classStream;
  readClassesThrough(&classStream);

  NyStreamBufPtr headerVars = requiredSection(NyDbNames::kDwgSectionHeader, check);
  setStream(headerVars.get());
  headerAddress = 0;
  headerSize = NyUInt32(headerVars->length());
  NyStaticRxObject<NyDwgR21FileSplitStream> headerStream;
  readHeaderVariablesThrough(&headerStream);

  if (NyStreamBuf* templ = presentSection(NyDbNames::kDwgSectionTemplate))
  {
    setStream(templ);
    templateAddress = 0;
    templateSize = NyUInt32(templ->length());
    readTemplateData();
  }

  NyStreamBufPtr file = fileStream();
  setStream(file.get());
  NyDwgPreviewRecord preview;
  readPreview(preview);

  if (NyStreamBuf* summary = presentSection(NyDbNames::kDwgSectionSummaryInfo))
  {
    setStream(summary);
    summary->seek(0, 0);
    readSummaryInfo();
  }
  setStream(file.get());
}

NySmartPtr<NyDbDatabase> NyDwgR21FileLoader::loadHeaderOnly(NyDbHostAppServices* services)
{
  NySmartPtr<NyDbDatabase> database = NyDbDatabase::createObject(services);
  NyDbFilerController::beginLoad(database.get(), nullptr);
  readFileHeaderAndMaps();
  const bool check = services ? services->checkCrcOnLoad() : true;
  NyStreamBufPtr headerVars = requiredSection(NyDbNames::kDwgSectionHeader, check);
  setStream(headerVars.get());
  headerAddress = 0;
  NyStaticRxObject<NyDwgR21FileSplitStream> headerStream;
  readHeaderVariablesThrough(&headerStream);
  NyStreamBufPtr file = fileStream();
  setStream(file.get());
  return database;
}

NyDbObject* NyDwgR21FileLoader::loadObject(int address)
{
  if (objectsStream.isNull()) return nullptr;
  if (stream() != objectsStream.get()) setStream(objectsStream.get());
  NyStaticRxObject<NyDwgR21FileSplitStream> objectStream;
  NyDbObjectPtr object = loadObjectAt(objectStream, NyUInt32(address));
  return object.detach();
}

void NyDwgR21FileLoader::loadVbaProject(NyUInt32 dataSize, NyBinaryData& buffer)
{
  if (dataSize == 0) return;
  NyStreamBuf* vba = presentSection(NyDbNames::kDwgSectionVbaProject);
  if (!vba) throw NyError(eDwgNeedsRecovery);
  setStream(vba);
  vba->seek(16, 0);
  buffer.resize(dataSize);
  vba->getBytes(buffer.data(), dataSize);
}

NyString NyDwgR21FileLoader::rdString16()
{
  const NyUInt32 count = rdRawUInt16();
  checkRemaining(NyUInt64(count) * 2);
  NyString text;
  for (NyUInt32 i = 0; i < count; ++i)
  {
    const wchar_t unit = static_cast<wchar_t>(rdRawUInt16());
    // The last unit is the terminator.
    if (i + 1 < count) text += unit;
  }
  return text;
}

NyString NyDwgR21FileLoader::rdString32()
{
  const NyUInt32 units = rdRawUInt32() / 2;
  checkRemaining(NyUInt64(units) * 2);
  NyString text;
  for (NyUInt32 i = 0; i < units; ++i)
    text += static_cast<wchar_t>(rdRawUInt16());
  return text;
}
