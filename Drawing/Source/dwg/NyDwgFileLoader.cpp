// NyDwgFileLoader: the R13 to R15 file structure (file header, section locators, object map,
// classes, header variables, template) and the section readers the later layouts share.
#include "NyDwgFileLoader.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDatabaseSummaryInfo.h"
#include "NyDbHostAppProgressMeter.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectPager.h"
#include "NyDbStub.h"
#include "NyDwgFileStream.h"
#include "NyError.h"
#include "NyHandleTree.h"
#include "NyProxyClass.h"
#include "NyRxEventImpl.h"
#include "NyRxRegistry.h"
#include "NyStreamWithCrc.h"

NY_CONS_DEFINE_MEMBERS(NyDwgFileLoader, NyDwgInController)

namespace
{
// Locator record numbers of the file header.
enum LocatorRecord
{
  kHeaderRecord = 0,
  kClassesRecord = 1,
  kObjectMapRecord = 2,
  kFreeSpaceRecord = 3,
  kTemplateRecord = 4,
  kAuxHeaderRecord = 5
};

// The file header's fixed part ends at the record count; each locator record takes 9 bytes and
// the CRC 2.
constexpr NyUInt32 kLocatorRecordSize = 9;
constexpr NyUInt32 kCrcSize = 2;
constexpr NyUInt32 kSentinelSize = 16;

// Seeds of the file-header CRC and of every other section.
constexpr NyUInt16 kFileHeaderCrcSeed = 0;
constexpr NyUInt16 kSectionCrcSeed = 0xC0C1;

// The object map's pieces: the meter advances once per this many bytes.
constexpr NyUInt32 kObjectMapStep = 2032;

// Message numbers of the host's message table.
constexpr unsigned int kMsgRecoverDwg = 780;
constexpr unsigned int kMsgPreloadingR14 = 874;
constexpr unsigned int kMsgLoadingHandles = 875;
constexpr unsigned int kMsgLoadingDwg = 876;
constexpr unsigned int kMsgLoadingFrom = 877;
constexpr unsigned int kMsgTotalRecoverErrors = 795;

NyUInt8 readUInt8(NyStreamBuf* stream)
{
  return stream->getByte();
}

NyUInt16 readUInt16(NyStreamBuf* stream)
{
  NyUInt8 bytes[2];
  stream->getBytes(bytes, 2);
  return static_cast<NyUInt16>(bytes[0] | (bytes[1] << 8));
}

NyUInt32 readUInt32(NyStreamBuf* stream)
{
  NyUInt8 bytes[4];
  stream->getBytes(bytes, 4);
  return static_cast<NyUInt32>(bytes[0]) | (static_cast<NyUInt32>(bytes[1]) << 8) |
         (static_cast<NyUInt32>(bytes[2]) << 16) | (static_cast<NyUInt32>(bytes[3]) << 24);
}

NyUInt64 remainingBytes(NyStreamBuf* stream)
{
  const NyUInt64 position = stream->tell();
  const NyUInt64 length = stream->length();
  return position < length ? length - position : 0;
}

// The part of a file name after its last slash (backslashes count as slashes).
NyString baseFileName(const NyString& path)
{
  int cut = -1;
  for (int i = 0; i < path.getLength(); ++i)
    if (path[i] == L'/' || path[i] == L'\\') cut = i;
  return cut < 0 ? path : path.mid(cut + 1);
}
} // namespace

NyDwgFileLoader::NyDwgFileLoader() = default;

NyDwgFileLoader::~NyDwgFileLoader()
{
  delete m_pMTContext;
}

NyStreamWithCrc16* NyDwgFileLoader::crcStream() const
{
  return NyStreamWithCrc16::cast(stream());
}

void NyDwgFileLoader::seedCrc(NyUInt16 value)
{
  if (NyStreamWithCrc16* wrapper = crcStream()) wrapper->crc = value;
}

void NyDwgFileLoader::checkCrc()
{
  NyStreamWithCrc16* wrapper = crcStream();
  if (wrapper && wrapper->crc != 0) throw NyError(eDwgCRCError);
}

// ---------------------------------------------------------------------------------------------
// Load protocol

void NyDwgFileLoader::beginLoad(NyDbDatabase* database, NyDbHostAppProgressMeter* meter)
{
  NyDbHostAppServices* services = nyDbAppServicesOf(database);
  if (services && services->checkCrcOnLoad() && stream() && !crcStream())
  {
    NyStreamWithCrc16Ptr wrapper = NyStreamWithCrc16::createNew(stream(), kFileHeaderCrcSeed);
    setStream(wrapper.get());
  }
  NyDbFilerController::beginLoad(database, meter);
  if (NyAuditInfo* audit = auditInfo())
  {
    audit->setFixErrors(true);
    audit->printInfo(nyDbHostMessage(database, kMsgRecoverDwg));
  }
  readFileStructure();
  if (NySmartPtr<NyRxEventImpl> events = nyRxEventImpl())
    events->notifyFileOpened(database, database->dbImpl()->m_fileName);
}

void NyDwgFileLoader::endLoad()
{
  NyDbDatabase* db = database();
  if (!m_partialLoad)
  {
    const NyString name = db ? baseFileName(db->dbImpl()->m_fileName) : NyString();
    startProgress(name.isEmpty() ? nyDbHostMessage(db, kMsgLoadingDwg)
                                 : nyDbHostMessage(db, kMsgLoadingFrom, name.c_str()));
    if (db) setProgressLimit(static_cast<int>(db->dbImpl()->m_pHandleTree->size()));
    loadAllObjects();
  }
  if (NyAuditInfo* audit = auditInfo())
    audit->printInfo(nyDbHostMessage(db, kMsgTotalRecoverErrors, audit->numErrors()));
}

NyDbObject* NyDwgFileLoader::loadObject(int address)
{
  NyStaticRxObject<NyDwgFileSplitStream> stream;
  NyDbObjectPtr object = loadObjectAt(stream, static_cast<NyUInt32>(address));
  // The caller takes the reference.
  return object.detach();
}

NySmartPtr<NyDbDatabase> NyDwgFileLoader::loadHeaderOnly(NyDbHostAppServices* services)
{
  NySmartPtr<NyDbDatabase> database = NyDbDatabase::createObject(services);
  NyDbFilerController::beginLoad(database.get(), nullptr);
  readFileHeader();
  readHeaderVariables();
  // No object waits for this loader: the database does not keep it.
  database->setFileLoader(nullptr);
  return database;
}

// ---------------------------------------------------------------------------------------------
// File structure

void NyDwgFileLoader::readFileStructure()
{
  readFileHeader();
  readObjectMap();
  readClasses();
  readHeaderVariables();
  NyDbDatabase* db = database();
  if (m_version <= NyDb::kDHL_1014)
  {
    startProgress(nyDbHostMessage(db, kMsgPreloadingR14));
    setProgressLimit(static_cast<int>(db->dbImpl()->m_pHandleTree->size()));
    applyArrowheadNames(db);
    stopProgress();
  }
  readTemplate();
  NyDwgPreviewRecord preview;
  readPreview(preview);
}

void NyDwgFileLoader::readFileHeader()
{
  NyStreamBuf* in = stream();
  if (!in) throw NyError(eNotInitializedYet);
  in->seek(0, 0);
  seedCrc(kFileHeaderCrcSeed);
  NyUInt8 fixed[6 + 5];
  in->getBytes(fixed, sizeof(fixed));
  const NyUInt8 maintenance = readUInt8(in);
  readUInt8(in);
  previewAddress = readUInt32(in);
  readUInt8(in);
  readUInt8(in);
  const NyInt16 codePage = static_cast<NyInt16>(readUInt16(in));
  const NyUInt32 records = readUInt32(in);
  // Records are read one by one, but a count the file cannot hold is refused at once.
  if (static_cast<NyUInt64>(records) * kLocatorRecordSize + kCrcSize > remainingBytes(in))
    throw NyError(eDwgNeedsRecovery);

  m_maintenanceVersion = maintenance;
  if (NyDbDatabase* db = database())
  {
    NyDbDatabaseImpl* impl = db->dbImpl();
    impl->m_fileVersion = m_version;
    impl->m_fileMaintVersion = maintenance;
    impl->m_DWGCODEPAGE = codePage;
  }

  for (NyUInt32 i = 0; i < records; ++i)
  {
    const NyUInt8 number = readUInt8(in);
    const NyUInt32 address = readUInt32(in);
    const NyUInt32 size = readUInt32(in);
    switch (number)
    {
    case kHeaderRecord:
      headerAddress = address;
      headerSize = size;
      break;
    case kClassesRecord:
      classesAddress = address;
      classesSize = size;
      break;
    case kObjectMapRecord:
      objectMapAddress = address;
      objectMapSize = size;
      break;
    case kFreeSpaceRecord:
      freeSpaceAddress = address;
      freeSpaceSize = size;
      break;
    case kTemplateRecord:
      templateAddress = address;
      templateSize = size;
      break;
    case kAuxHeaderRecord:
      auxHeaderAddress = address;
      auxHeaderSize = size;
      break;
    default:
      break;
    }
  }
  if (NyStreamWithCrc16* wrapper = crcStream()) wrapper->crc ^= nyDwgFileHeaderCrcMask(records);
  readUInt16(in);
  checkCrc();
}

void NyDwgFileLoader::readObjectMap()
{
  NyStreamBuf* in = stream();
  NyDbDatabase* db = database();
  // An object map outside the file cannot be reached.
  if (objectMapAddress >= in->length()) throw NyError(eDwgNeedsRecovery);
  if (in->seek(objectMapAddress, 0) == 0xFFFFFFFF) throw NyError(eDwgNeedsRecovery);
  startProgress(nyDbHostMessage(db, kMsgLoadingHandles));
  setProgressLimit(static_cast<int>(objectMapSize / kObjectMapStep + 1));

  NyUInt32 total = 0;
  while (true)
  {
    seedCrc(kSectionCrcSeed);
    NyUInt8 sizeBytes[2];
    in->getBytes(sizeBytes, 2);
    // The piece size is stored most significant byte first.
    const NyUInt32 pieceSize = (static_cast<NyUInt32>(sizeBytes[0]) << 8) | sizeBytes[1];
    total += pieceSize;
    if (pieceSize <= kCrcSize) break;
    if (pieceSize > remainingBytes(in)) throw NyError(eDwgNeedsRecovery);

    NyUInt64 handle = 0;
    NyInt64 address = 0;
    NyInt64 left = static_cast<NyInt64>(pieceSize) - kCrcSize;
    while (left > 0)
    {
      NyUInt64 handleDelta = 0;
      NyInt32 addressDelta = 0;
      left -= rdModularUInt64(handleDelta);
      left -= rdModularInt32(addressDelta);
      handle += handleDelta;
      address += addressDelta;
      NyDbObjectId id = db->getNyDbObjectId(NyDbHandle(handle), true);
      NyDbStub* stub = id.stub();
      // The database's own stub (the null handle) never takes a resolver.
      if (!stub || stub->flags(NyDbStub::kDatabaseObject)) continue;
      NyRxObjectPtr resolver = nyDbNewLoadResolver(id, static_cast<int>(address));
      stub->releaseSlot();
      stub->setSlot(resolver.get());
      stub->setFlags(NyDbStub::kUnloaded, NyDbStub::kUnloaded);
    }
    readUInt16(in);
    if (total >= kObjectMapStep)
    {
      total -= kObjectMapStep;
      stepProgress();
    }
  }
  stopProgress();
}

NyUInt32 NyDwgFileLoader::readSectionSize()
{
  NyStreamBuf* in = stream();
  const NyUInt32 size = readUInt32(in);
  if ((m_version > NyDb::kDHL_1021 && m_maintenanceVersion > 3) || m_version == NyDb::kDHL_1032)
    readUInt32(in);
  return size;
}

void NyDwgFileLoader::readClasses()
{
  NyStaticRxObject<NyDwgFileStream> filer;
  readClassesThrough(&filer);
}

void NyDwgFileLoader::readClassesThrough(NyDwgFileStream* filerPtr)
{
  NyDwgFileStream& filer = *filerPtr;
  NyStreamBuf* in = stream();
  in->seek(static_cast<NyInt64>(classesAddress) + kSentinelSize, 0);
  const NyUInt32 size = readSectionSize();
  if (size == 0) return;
  readToBuffer(size);
  filer.attachForRead(&m_buffer, this);
  filer.splitHandles();
  // Before the AC1021 layout the records end one byte before the section's end.
  const NyUInt64 endBit =
      m_version <= NyDb::kDHL_1800 ? static_cast<NyUInt64>(size - 1) * 8 : filer.endBits();
  readDwgClasses(this, &filer, endBit);
  filer.close();
}

void NyDwgFileLoader::addClass(NyProxyClass* record, int classNumber)
{
  NyDbDatabaseImpl* impl = database()->dbImpl();
  NyRxObject* entry = record;
  NyRxObjectPtr registered;
  if (NyRxDictionaryPtr classes = nyRxClassDictionary())
  {
    registered = classes->getAt(record->name());
    if (!registered.isNull()) entry = registered.get();
  }
  // Class numbers follow one another from 500: a number the list has used already is
  // replaced, one further on is refused.
  const NyUInt32 id = static_cast<NyUInt32>(classNumber - 500);
  if (classNumber < 500 || id > impl->m_classDictionary.numEntries())
    throw NyError(eDwgNeedsRecovery);
  if (id < impl->m_classDictionary.numEntries())
    impl->m_classDictionary.putAt(id, entry);
  else
    impl->m_classDictionary.putAt(record->name(), entry);
}

void NyDwgFileLoader::readHeaderVariables()
{
  NyStaticRxObject<NyDwgFileSplitStream> filer;
  filer.setHandleStreamSeparate(false);
  readHeaderVariablesThrough(&filer);
}

void NyDwgFileLoader::readHeaderVariablesThrough(NyDwgFileSplitStream* filerPtr)
{
  NyDwgFileSplitStream& filer = *filerPtr;
  NyStreamBuf* in = stream();
  NyDbDatabase* db = database();
  in->seek(static_cast<NyInt64>(headerAddress) + kSentinelSize, 0);
  seedCrc(kSectionCrcSeed);
  const NyUInt32 size = readSectionSize();
  readToBuffer(size);
  const NyUInt16 storedCrc = readUInt16(in);
  checkCrc();
  in->seek(kSentinelSize, 1);
  (void)storedCrc;

  filer.attachForRead(&m_buffer, this);
  filer.setCurrentObject(db->objectId());
  filer.splitHandles();
  db->dbImpl()->dwgInHeader(&filer, m_arrowheadNames);
  filer.close();
}

void NyDwgFileLoader::readTemplate()
{
  if (templateAddress == 0 || templateSize == 0) return;
  readTemplateData();
}

void NyDwgFileLoader::readTemplateData()
{
  NyStreamBuf* in = stream();
  if (static_cast<NyUInt64>(templateAddress) + templateSize > in->length())
    throw NyError(eInvalidInput);
  in->seek(templateAddress, 0);
  if (templateSize > 2) in->seek(templateSize - 2, 1);
  if (readUInt16(in) == 1) database()->setMEASUREMENT(1);
}

// ---------------------------------------------------------------------------------------------
// Sections of the later layouts

void NyDwgFileLoader::readSummaryInfo()
{
  NyDbDatabase* db = database();
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(db);
  info->setTitle(rdString16());
  info->setSubject(rdString16());
  info->setAuthor(rdString16());
  info->setKeywords(rdString16());
  info->setComments(rdString16());
  info->setLastSavedBy(rdString16());
  info->setRevisionNumber(rdString16());
  info->setHyperlinkBase(rdString16());
  NyStreamBuf* in = stream();
  readUInt32(in);
  readUInt32(in);
  // The two time stamps (creation and update) are read and not kept.
  for (int i = 0; i < 4; ++i)
    readUInt32(in);
  const NyInt16 count = static_cast<NyInt16>(readUInt16(in));
  // A negative count reads pairs until the section runs out, which ends in the stream's error.
  for (NyInt32 i = 0; count < 0 || i < count; ++i)
  {
    const NyString key = rdString16();
    const NyString value = rdString16();
    info->addCustomInfo(key, value);
  }
  nyPutSummaryInfo(info.get());
}

void NyDwgFileLoader::readAuxHeader()
{
  NyStreamBuf* in = stream();
  NyDbDatabaseImpl* impl = database()->dbImpl();
  const auto skipWide = [&]()
  {
    if (m_version > NyDb::kDHL_1027)
      readUInt32(in);
    else
      readUInt16(in);
  };
  const auto skip = [&](NyUInt32 count)
  {
    NyUInt8 bytes[32];
    while (count > 0)
    {
      const NyUInt32 part = count < sizeof(bytes) ? count : sizeof(bytes);
      in->getBytes(bytes, part);
      count -= part;
    }
  };
  skip(3);
  skip(2);
  skipWide();
  impl->m_saveCount = readUInt32(in);
  skip(12);
  skip(2);
  skipWide();
  skip(2);
  skipWide();
  skip(12);
  skip(20);
  skip(8);
  skip(8);
  skip(4);
  impl->m_auxHeaderMark = readUInt32(in);
  skip(4);
  skip(32);
  const NyUInt64 rest = remainingBytes(in);
  if (rest > 0) in->seek(static_cast<NyInt64>(rest), 1);
}

void NyDwgFileLoader::readObjFreeSpace()
{
  NyStreamBuf* in = stream();
  for (int i = 0; i < 4; ++i)
    readUInt32(in);
  m_approxObjectCount = readUInt32(in);
  const NyUInt8 pairs = readUInt8(in);
  for (NyUInt32 i = 0; i < pairs; ++i)
  {
    readUInt32(in);
    readUInt32(in);
  }
}
