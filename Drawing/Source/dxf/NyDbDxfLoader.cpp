// NyDbDxfLoader: the load sequence of a DXF file, the section loop and the reading of one
// object by its DXF name.
#include "NyDbDxfLoader.h"

#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCommonDxfFilerImpl.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDxfBase.h"
#include "NyDbDxfLoadResolver.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbProxyObject.h"
#include "NyDbStub.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyError.h"
#include "NyHandleTree.h"
#include "NyProxyClass.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NyStreamBuf.h"

NY_CONS_DEFINE_MEMBERS(NyDbDxfLoader, NyDbFilerController)

namespace
{
// Host messages of the loader.
constexpr unsigned kMsgLoadingDxf = 883;
constexpr unsigned kMsgHeaderError = 889;
constexpr unsigned kMsgSyntaxError = 890;
constexpr unsigned kMsgInvalidData = 826;
constexpr unsigned kMsgFile = 506;
constexpr unsigned kMsgFileTooShort = 788;
constexpr unsigned kMsgInvalid = 554;
constexpr unsigned kMsgSkip = 786;

NyRxClass* registeredClass(const NyString& name)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return nullptr;
  NyRxObjectPtr entry = classes->getAt(name);
  return NyRxClass::cast(entry.get());
}

NyString dxfNameOf(NyRxClass* cls, const wchar_t* fallback)
{
  NyString name = cls ? cls->dxfName() : NyString();
  return name.isEmpty() ? NyString(fallback) : name;
}
} // namespace

bool NyDbDxfLoader::NameLess::operator()(const NyString& a, const NyString& b) const
{
  return nyDbCompareNames(a, b) < 0;
}

NyDbDxfLoader::NyDbDxfLoader()
{
  // Every registered class with a DXF name reads objects of that name.
  if (NyRxDictionaryPtr classes = nyRxClassDictionary())
    for (NyRxDictionaryIteratorPtr it = classes->newIterator(NyRx::kDictCollated); !it->done();
         it->next())
    {
      NyRxClass* cls = NyRxClass::cast(it->object().get());
      if (!cls) continue;
      const NyString dxfName = cls->dxfName();
      if (!dxfName.isEmpty()) m_dxfClasses[dxfName] = NyRxObjectPtr(cls);
    }
  // The four names that stand for a family of classes are read through their emulation; the
  // old name of a line is read as a line.
  struct Fixed
  {
    const wchar_t* className;
    const wchar_t* fallbackName;
    NyRxClass* emulation;
  };
  const Fixed fixed[] = {{L"AcDbOrdinateDimension", L"DIMENSION", NyDbDxfDimension::desc()},
                         {L"AcDbBlockReference", L"INSERT", NyDbDxfInsert::desc()},
                         {L"AcDb2dVertex", L"VERTEX", NyDbDxfVertex::desc()},
                         {L"AcDb2dPolyline", L"POLYLINE", NyDbDxfPolyline::desc()}};
  for (const Fixed& entry : fixed)
    if (entry.emulation)
      m_dxfClasses[dxfNameOf(registeredClass(entry.className), entry.fallbackName)] =
          NyRxObjectPtr(entry.emulation);
  if (NyRxClass* line = registeredClass(NyString(L"AcDbLine")))
    m_dxfClasses[NyString(L"3DLINE")] = NyRxObjectPtr(line);
}

NyDbDxfLoader::~NyDbDxfLoader() = default;

int NyDbDxfLoader::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = m_maintenance;
  return m_version;
}

void NyDbDxfLoader::setDwgVersion(int version, int maintenanceVersion)
{
  m_version = version;
  m_maintenance = maintenanceVersion;
}

NyStreamBuf* NyDbDxfLoader::stream() const
{
  return static_cast<NyStreamBuf*>(m_pStream.get());
}

void NyDbDxfLoader::setStream(NyStreamBuf* stream)
{
  m_pStream = NyRxObjectPtr(stream);
}

void NyDbDxfLoader::setFiler(NyDbDxfFiler* filer)
{
  m_progressPosition = 1;
  m_progressStep = 1;
  if (!filer)
  {
    if (!m_pFiler.isNull()) m_pFiler->setController(nullptr);
    m_pFiler = nullptr;
    return;
  }
  NyDbCommonDxfFilerImpl* common = NyDbCommonDxfFilerImpl::cast(filer);
  if (!common) throw NyError_NotThatKindOfClass(filer->isA(), NyDbCommonDxfFilerImpl::desc());
  m_pFiler = NySmartPtr<NyDbCommonDxfFilerImpl>(common);
  common->setController(this);
}

void NyDbDxfLoader::addResolver(DxfLoadResolver* resolver)
{
  if (!resolver) return;
  resolver->m_pFiler = m_pFiler.get();
  pushResolver(resolver);
}

NyRxClass* NyDbDxfLoader::findDxfClass(const NyString& dxfName) const
{
  ClassMap::const_iterator found = m_dxfClasses.find(dxfName);
  return found == m_dxfClasses.end() ? nullptr : static_cast<NyRxClass*>(found->second.get());
}

void NyDbDxfLoader::setDxfClass(const NyString& dxfName, NyRxClass* cls)
{
  ClassMap::iterator found = m_dxfClasses.find(dxfName);
  if (found != m_dxfClasses.end())
    found->second = NyRxObjectPtr(cls);
  else
    m_dxfClasses.emplace(dxfName, NyRxObjectPtr(cls));
}

NyDbObjectPtr NyDbDxfLoader::createByDxfName(const NyString& dxfName) const
{
  NyRxClass* cls = findDxfClass(dxfName);
  if (!cls) return NyDbObjectPtr();
  // A class known only from the file's class list has no constructor: a proxy stands for it.
  if (NyProxyClass::cast(cls)) return nyDbCreateProxyFor(cls);
  NyRxObjectPtr made;
  try
  {
    made = cls->create();
  }
  catch (const NyError&)
  {
    // Abstract classes make nothing: objects of their name are skipped.
    return NyDbObjectPtr();
  }
  return NyDbObjectPtr(NyDbObject::cast(made.get()));
}

void NyDbDxfLoader::warn(const NyString& message) const
{
  if (NyDbHostAppServices* services = nyDbAppServicesOf(m_pDatabase)) services->warning(message);
}

// ---------------------------------------------------------------------------------------------
// Load

void NyDbDxfLoader::endLoad()
{
  loadDatabase();
}

void NyDbDxfLoader::loadDatabase()
{
  if (!m_pDatabase || m_pFiler.isNull()) throw NyError(eNotInitializedYet);
  // A recovering load repairs what it finds.
  if (NyAuditInfo* audit = auditInfo()) audit->setFixErrors(true);
  loadDxf();
  NyDbFilerController::endLoad();
}

void NyDbDxfLoader::loadDxf()
{
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();

  startProgress(nyDbHostMessage(db, kMsgLoadingDxf));
  m_progressPosition = 0;
  const NyUInt64 length = stream() ? stream()->length() : 0;
  m_progressStep = length < 100 ? 1 : length / 100;
  setProgressLimit(100);

  const bool hadBlockTable = !impl->m_blockTableId.isNull();

  const NyUInt64 start = filer->tell();
  const NyUInt64 startLine = filer->lineNumber();
  int version = NyDb::kDHL_1009;
  NyDbHandle seed;
  NyUInt64 headerPosition = 0;
  NyUInt64 headerLine = 0;
  try
  {
    scanHeader(version, seed, headerPosition, headerLine);
  }
  catch (const NyError&)
  {
    stopProgress();
    warn(nyDbHostMessage(db, kMsgHeaderError, static_cast<int>(filer->lineNumber())));
    throw;
  }
  filer->seek(static_cast<NyInt64>(start), 0);
  filer->setLineNumber(startLine);
  if (version == NyDb::kDHL_Unknown)
  {
    stopProgress();
    throw NyError(eInvalidFileVersion);
  }
  setDwgVersion(version, 0);

  if (!hadBlockTable)
  {
    const NyInt32 codePage = impl->m_DWGCODEPAGE;
    impl->m_fileVersion = version;
    impl->m_fileMaintVersion = 0;
    if (!seed.isNull()) impl->m_handseed = seed;
    // Release 12 files may leave the standard records out.
    if (version <= NyDb::kDHL_1009) db->initialize(0);
    if (headerPosition != 0)
    {
      filer->seek(static_cast<NyInt64>(headerPosition), 0);
      filer->setLineNumber(headerLine);
      try
      {
        readHeader();
      }
      catch (const NyError&)
      {
        stopProgress();
        warn(nyDbHostMessage(db, kMsgHeaderError, static_cast<int>(filer->lineNumber())));
        throw;
      }
    }
    if (impl->m_DWGCODEPAGE == 0 || impl->m_DWGCODEPAGE == 1) impl->m_DWGCODEPAGE = codePage;
  }

  try
  {
    loadSections(!hadBlockTable && m_version <= NyDb::kDHL_1009);
  }
  catch (const NyError& error)
  {
    NyAuditInfo* audit = auditInfo();
    if (!audit || error.code() != eEndOfFile)
    {
      stopProgress();
      warn(nyDbHostMessage(db, kMsgSyntaxError, static_cast<int>(filer->lineNumber())));
      throw;
    }
    // A truncated file under repair keeps what was read.
    audit->errorsFound(1);
    audit->errorsFixed(1);
    audit->printError(nyDbHostMessage(db, kMsgFile), nyDbHostMessage(db, kMsgFileTooShort),
                      NyString(), NyString());
  }

  if (!hadBlockTable)
  {
    NyAuditInfo* audit = auditInfo();
    NyDbObjectId modelSpace, paperSpace;
    ensureSpaces(modelSpace, paperSpace);
    impl->ensureDefaultSymbolTables(db, audit, true);
    createDefaultTableRecords();
    impl->ensureDefaultDictionaries(db, audit, true);
    applyHeaderReferences();
  }
  runResolvers();
  linkXrefDependentRecords();
  stopProgress();
}

void NyDbDxfLoader::reportProgress()
{
  if (m_pFiler.isNull()) return;
  const NyUInt64 reached = m_pFiler->tell() / (m_progressStep ? m_progressStep : 1);
  while (static_cast<NyUInt64>(m_progressPosition) < reached && m_progressPosition < 100)
  {
    stepProgress();
    ++m_progressPosition;
  }
}

NyString NyDbDxfLoader::nextSection()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  for (;;)
  {
    if (filer->nextItem() != 0) continue;
    NyString keyword = filer->rdString();
    keyword.makeUpper();
    if (keyword == NyString(L"EOF")) return NyString();
    if (keyword != NyString(L"SECTION")) continue;
    if (filer->nextItem() != 2) throw NyError(eBadDxfSequence);
    return filer->rdString();
  }
}

void NyDbDxfLoader::loadSections(bool release12)
{
  NyDbDatabase* db = m_pDatabase;
  NyDbDatabaseImpl* impl = db->dbImpl();
  auto addMandatory = [&]()
  {
    if (!release12 || m_mandatoryRecordsAdded) return;
    m_mandatoryRecordsAdded = true;
    if (!impl->m_blockTableId.isNull()) impl->ensureDefaultSymbolTables(db, nullptr, true);
  };
  for (;;)
  {
    const NyString name = nextSection();
    if (name.isEmpty()) break;
    const bool main = name == NyString(L"BLOCKS") || name == NyString(L"ENTITIES") ||
                      name == NyString(L"OBJECTS");
    if (main) addMandatory();
    if (name == NyString(L"CLASSES"))
      loadClasses();
    else if (name == NyString(L"TABLES"))
    {
      loadTables();
      addMandatory();
    }
    else if (name == NyString(L"BLOCKS"))
      loadBlocks();
    else if (name == NyString(L"ENTITIES"))
      loadEntities();
    else if (name == NyString(L"OBJECTS"))
      loadObjects();
    else if (name == NyString(L"THUMBNAILIMAGE"))
    {
      loadThumbnailImage(m_preview);
      continue;
    }
    else
      continue;
    reportProgress();
  }
  addMandatory();
}

// ---------------------------------------------------------------------------------------------
// Objects

NyDbHandle NyDbDxfLoader::readHandle()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  NyDbHandle handle;
  if (m_version > NyDb::kDHL_1009)
  {
    const int code = filer->nextItem();
    if (code == 5 || code == 105)
      handle = filer->rdHandle();
    else
      filer->pushBackItem();
  }
  else if (!db->dbImpl()->m_handseed.isNull())
  {
    // Release 12 files may give the handle anywhere among the object's groups.
    const NyUInt64 position = filer->tell();
    const NyUInt64 line = filer->lineNumber();
    while (!filer->atEndOfSubclass())
    {
      const int code = filer->nextItem();
      if (code == 5 || code == 105)
      {
        handle = filer->rdHandle();
        break;
      }
    }
    filer->seek(static_cast<NyInt64>(position), 0);
    filer->setLineNumber(line);
    // A handle the database uses already may be one of its own default records.
    if (!handle.isNull() && !db->getNyDbObjectId(handle, false).isNull()) handle = NyDbHandle();
  }
  if (handle.isNull()) handle = db->handseed();
  return handle;
}

void NyDbDxfLoader::skipObjectGroups()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  for (;;)
  {
    try
    {
      if (filer->nextItem() == 0) break;
    }
    catch (const NyError& error)
    {
      // A bad code line inside a skipped object does not stop the skipping.
      if (error.code() != eInvalidGroupCode) throw;
    }
  }
  filer->pushBackItem();
}

void NyDbDxfLoader::skipToNextObject()
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  while (!filer->atEndOfObject())
    filer->nextItem();
}

void NyDbDxfLoader::reportBadObject(const NyString& dxfName, const NyDbObjectId& id,
                                    const NyString& why)
{
  NyDbDatabase* db = m_pDatabase;
  const NyString handle = id.isNull() ? NyString() : id.getHandle().ascii();
  if (NyAuditInfo* audit = auditInfo())
  {
    audit->errorsFound(1);
    audit->errorsFixed(1);
    audit->printError(dxfName, nyDbIdDescription(id), nyDbHostMessage(db, kMsgInvalid),
                      nyDbHostMessage(db, kMsgSkip));
    return;
  }
  // The kind and the handle name the object; the cause follows when there is one.
  NyString text = dxfName + L" (" + handle + L")";
  NyString message = nyDbHostMessage(db, kMsgInvalidData, text.c_str());
  if (!why.isEmpty()) message += NyString(L": ") + why;
  warn(message);
}

NyDbObject* NyDbDxfLoader::readDxfObject(NyDbDxfFiler*)
{
  return loadObject().detach();
}

NyDbObjectPtr NyDbDxfLoader::loadObject(NyUInt64 position)
{
  NyDbCommonDxfFilerImpl* filer = m_pFiler.get();
  NyDbDatabase* db = m_pDatabase;
  if (position != 0) filer->seek(static_cast<NyInt64>(position), 0);
  if (filer->nextItem() != 0) throw NyError(eInvalidGroupCode);
  const NyString dxfName = filer->rdString();

  // Objects read inside another (vertices, attributes) come back to their owner's id.
  struct CurrentId
  {
    NyDbObjectId& slot;
    NyDbObjectId saved;
    ~CurrentId() { slot = saved; }
  } restore{m_currentId, m_currentId};
  m_currentId = NyDbObjectId();

  NyDbHandle handle = readHandle();
  NyDbObjectId id = db->getNyDbObjectId(handle, true);
  NyDbObjectPtr object;
  NyDbStub* stub = id.stub();
  if (stub && stub->object())
  {
    // A record the database made itself is read again from the file; an object of another
    // kind under the same handle (a file that gives one handle twice) gets a handle of its own.
    NyRxClass* cls = findDxfClass(dxfName);
    NyDbObject* bound = stub->object();
    if (cls && bound->isKindOf(cls))
      object = id.openObject(NyDb::kForWrite, true);
    else
    {
      id = db->getNyDbObjectId(db->handseed(), true);
      stub = id.stub();
    }
  }
  m_currentId = id;
  if (object.isNull())
  {
    object = createByDxfName(dxfName);
    if (object.isNull())
    {
      skipObjectGroups();
      reportProgress();
      return NyDbObjectPtr();
    }
    stub->attachObject(object.get());
    stub->setFlags(0, NyDbStub::kUnloaded);
  }

  const NyUInt64 start = filer->tell();
  const NyUInt64 startLine = filer->lineNumber();
  NyResult result = eOk;
  NyString cause;
  auto readObject = [&](NyDbObject* target)
  {
    try
    {
      result = target->dxfIn(filer);
    }
    catch (const NyError& error)
    {
      // A truncated stream ends the load; anything else is this object's fault alone.
      if (error.code() == eEndOfFile) throw;
      result = eDwgObjectImproperlyRead;
      cause = error.description();
    }
  };
  readObject(object.get());

  if (result == eMakeMeProxy)
  {
    const bool entity = object->isKindOf(NyDbEntity::desc());
    NyRxClass* proxyClass = registeredClass(
        NyString(entity ? NyDbNames::kProxyEntityClass : NyDbNames::kProxyObjectClass));
    NyRxObjectPtr made;
    if (proxyClass)
    {
      try
      {
        made = proxyClass->create();
      }
      catch (const NyError&)
      {
      }
    }
    NyDbObjectPtr proxy(NyDbObject::cast(made.get()));
    if (!proxy.isNull())
    {
      object = nullptr;
      stub = id.stub();
      stub->releaseSlot();
      stub->attachObject(proxy.get());
      filer->seek(static_cast<NyInt64>(start), 0);
      filer->setLineNumber(startLine);
      object = proxy;
      readObject(object.get());
    }
  }

  // The emulation of the release 12 names hands the id to the entity it made.
  if (NyDbDxfBase::cast(object.get()) && result == eOk)
  {
    object = nullptr;
    object = id.openObject(NyDb::kForWrite, true);
  }

  if (result != eOk)
  {
    reportBadObject(dxfName, id, cause);
    // Nothing of a dropped object stays: its id is erased for good.
    if (NyDbStub* dropped = id.stub())
    {
      dropped->releaseSlot();
      const NyUInt32 gone = NyDbStub::kErased | NyDbStub::kPermanentlyErased;
      dropped->setFlags(gone, gone);
    }
    object = nullptr;
    skipObjectGroups();
    reportProgress();
    return NyDbObjectPtr();
  }
  reportProgress();
  return object;
}
