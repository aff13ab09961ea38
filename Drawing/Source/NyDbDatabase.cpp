// NyDbDatabase: construction and destruction of a database, its counting, objects and handles,
// stored ids, database reactors and threading modes.
#include "NyDbDatabase.h"
#include "NyDbAnnotationScale.h"
#include "NyDbBlockTableRecord.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbConversionMeter.h"
#include "NyDbFileNames.h"
#include "NyDbFilerController.h"
#include "NyDbObjectPager.h"
#include "NyDbStub.h"
#include "NyDbUndoFiler.h"
#include "NyHandleTree.h"
#include "NyMutex.h"
#include "NyDwgR18FileController.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbDatabase, NyDbObject, L"NyDbDatabase", 0, 0, 0, L"", L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbDatabaseReactor, NyRxObject)

// ---------------------------------------------------------------------------------------------
// NyDbDatabaseImpl

struct NyDbDatabaseImpl::PooledMutex
{
  NyMutex mutex;
  int users = 0;
};

NyDbDatabaseImpl::NyDbDatabaseImpl()
    : m_stateBits(0), m_pHostApp(nullptr), m_pHandleTree(nullptr), m_pOwnStub(nullptr),
      m_pLoadAuditInfo(nullptr), m_fileVersion(NyDb::kDHL_CURRENT),
      m_fileMaintVersion(NyDb::kMReleaseCurrent), m_nActiveTransactions(0), m_pFlusher(nullptr),
      m_graphicsFlushFlag(1), m_suppressOpenedForModify(0), m_notificationsSuppressed(0),
      m_undoSuspension(0), m_adjustmentDeferred(0), m_beingDestroyed(0), m_threadingMode(0),
      m_threadingUsers(0), m_multithreadedLoading(0), m_pReactorMutex(new NyMutex()),
      m_pPoolMutex(new NyMutex())
{
  for (double& real : m_headerReals)
    real = 1.0;
  m_headerReals[0] = 412148564080.0;
  m_headerTexts[0] = NyString(L"m");
  m_headerLongs[0] = m_headerLongs[1] = 0;
  m_headerShort = 0;
  // A new database wants the first write-enable recorded by its caller.
  setState(kStatePendingUndoRecord, true);
}

NyDbDatabaseImpl::~NyDbDatabaseImpl()
{
  for (auto& entry : m_mutexPool)
    delete entry.second;
  delete m_pPoolMutex;
  delete m_pReactorMutex;
}

void NyDbDatabaseImpl::createHandleTree(NyDbDatabase* database)
{
  NySharedPtr<NyDbStubFactory> factory(nyStubFactoryCreator()(database, this, this));
  m_pHandleTree = new NyHandleTree(factory);
  m_pOwnStub = factory->createStub(database, NyDbHandle());
  m_pOwnStub->setFlags(NyDbStub::kDatabaseObject, NyDbStub::kDatabaseObject);
  m_pOwnStub->attachObject(database);
}

NyDbHandle NyDbDatabaseImpl::handseed() const
{
  const NyDbHandle next = m_pHandleTree ? m_pHandleTree->nextHandle() : NyDbHandle(1);
  return m_handseed.value() > next.value() ? m_handseed : next;
}

NyMutex* NyDbDatabaseImpl::acquireObjectMutex(const NyDbStub* stub)
{
  NyMutexAutoLock lock(m_pPoolMutex);
  PooledMutex*& entry = m_mutexPool[stub];
  if (!entry) entry = new PooledMutex();
  ++entry->users;
  return &entry->mutex;
}

void NyDbDatabaseImpl::releaseObjectMutex(const NyDbStub* stub)
{
  NyMutexAutoLock lock(m_pPoolMutex);
  auto found = m_mutexPool.find(stub);
  if (found == m_mutexPool.end()) return;
  if (--found->second->users <= 0)
  {
    delete found->second;
    m_mutexPool.erase(found);
  }
}

// ---------------------------------------------------------------------------------------------
// Construction and counting

NyDbDatabase::NyDbDatabase() : NyDbDatabase(new NyDbDatabaseImpl()) {}

NyDbDatabase::NyDbDatabase(NyDbDatabaseImpl* impl) : NyDbObject(impl)
{
  impl->createHandleTree(this);
  // Undo recording starts off; the initialisation of a drawing switches it on.
  impl->m_nUndoDisable = 1;
  // The database object is never closed; its levels start as those of a closed object, so that
  // its markers are recorded outside transactions.
  impl->m_nUndoMark = -1;
  impl->m_nModifiedMark = -1;
  impl->m_graphicsFlushFlag = 1;
}

NyDbDatabasePtr NyDbDatabase::createObject(NyDbHostAppServices* services)
{
  NyDbDatabasePtr database;
  if (desc())
    database = NyDbDatabasePtr(desc()->create().get());
  else
    database.attach(new NyDbDatabase());
  database->dbImpl()->m_pHostApp = services;
  nyDbCreatePager(database.get());
  return database;
}

NyDbDatabase::~NyDbDatabase()
{
  NyDbDatabaseImpl* impl = dbImpl();
  impl->m_extDictId = NyDbObjectId();
  delete impl->m_pConversionMeter;
  impl->m_pConversionMeter = nullptr;
  nyDbDestroyPager(this);
  impl->m_beingDestroyed = 1;
  // The mapping of an xref load keeps its pairs in this database's stubs: it goes first.
  impl->m_pXrefLoadMapping = nullptr;
  delete impl->m_pHandleTree;
  impl->m_pHandleTree = nullptr;
  if (impl->m_pOwnStub)
  {
    // The stub's reference to this database is the one being destroyed.
    impl->m_pOwnStub->forgetSlot();
    struct Freer : NyDbStubExtFactory
    {
      static void free(NyDbStub* stub) { deleteStub(stub); }
    };
    Freer::free(impl->m_pOwnStub);
    impl->m_pOwnStub = nullptr;
  }
  impl->m_id = NyDbObjectId();
  delete impl;
  detachImpl();
}

void NyDbDatabase::addRef()
{
  impl()->m_nRefCounter.increment();
}

NyInt32 NyDbDatabase::numRefs() const
{
  return impl()->m_nRefCounter.value();
}

void NyDbDatabase::release()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (db->m_nRefCounter.decrement() != 1) return;
  // Only the database's own stub holds it now: keep it alive while it says goodbye.
  db->m_nRefCounter.increment();
  if (!db->m_notificationsSuppressed)
  {
    NyDbDatabaseReactorArray reactors = db->m_reactors;
    for (NyDbDatabaseReactor* reactor : reactors)
      if (db->m_reactors.contains(reactor)) reactor->databaseGoingAway(this);
  }
  NyDbObjectReactorArray objectReactors = db->m_transientReactors;
  for (NyDbObjectReactor* reactor : objectReactors)
    if (db->m_transientReactors.contains(reactor)) reactor->goodbye(this);
  db->m_nRefCounter.decrement();
  delete this;
}

NyDbDatabaseImpl* NyDbDatabase::dbImpl() const
{
  return static_cast<NyDbDatabaseImpl*>(impl());
}

NyDbHostAppServices* NyDbDatabase::appServices() const
{
  return dbImpl()->m_pHostApp;
}

NyDbObjectContextManager* NyDbDatabase::objectContextManager() const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (db->m_pContextManager.isNull())
  {
    NyDbDatabase* self = const_cast<NyDbDatabase*>(this);
    db->m_pContextManager = NyRxObjectImpl<NyDbObjectContextManager>::createObject();
    db->m_pContextManager->registerContextCollection(NyString(NyDbNames::kAnnotationScales),
                                                     createScaleCollection(self).get());
    db->m_pContextManager->registerContextCollection(
        NyString(NyDbNames::kAnnotationScaleViewCollection), createViewCollection(self).get());
  }
  return db->m_pContextManager.get();
}

NyDbHostAppServices* nyDbAppServicesOf(const NyDbDatabase* database)
{
  return database ? database->appServices() : nullptr;
}

NyDbFilerController* NyDbDatabase::fileLoader() const
{
  return static_cast<NyDbFilerController*>(dbImpl()->m_pFileLoader.get());
}

NyDbConversionMeter* NyDbDatabase::conversionMeter(bool create)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (!db->m_pConversionMeter && create) db->m_pConversionMeter = new NyDbConversionMeter(this);
  return db->m_pConversionMeter;
}

void NyDbDatabase::beginConversionMeter()
{
  if (NyDbConversionMeter* meter = conversionMeter())
  {
    meter->setDatabase(this);
    meter->start(NyString());
  }
}

void NyDbDatabase::stepConversionMeter()
{
  if (NyDbConversionMeter* meter = conversionMeter()) meter->meterProgress();
}

void NyDbDatabase::endConversionMeter()
{
  if (NyDbConversionMeter* meter = conversionMeter()) meter->stop();
}

bool NyDbDatabase::isConversionMeterRunning() const
{
  const NyDbConversionMeter* meter = dbImpl()->m_pConversionMeter;
  return meter && meter->isRunning();
}

void NyDbDatabase::setFileLoader(NyDbFilerController* loader)
{
  dbImpl()->m_pFileLoader = loader;
  if (loader) nyDbCreatePager(this);
}

// ---------------------------------------------------------------------------------------------
// Objects and handles

NyDbObjectId NyDbDatabase::addNyDbObject(NyDbObject* object, const NyDbObjectId& ownerId,
                                         const NyDbHandle& handle)
{
  if (!object) throw NyError(eNullObjectPointer);
  NyDbObjectImpl* objectImpl = object->impl();
  if (objectImpl->m_pDatabase && objectImpl->m_pDatabase != this) throw NyError(eWrongDatabase);
  if (objectImpl->isDBRO()) throw NyError(eAlreadyInDb);
  NyDbDatabaseImpl* db = dbImpl();
  NyDbStub* stub = nullptr;
  if (handle.isNull())
    stub = db->m_pHandleTree->insert(this, db->handseed());
  else
  {
    // A handle named before its object arrived (a reference read ahead) already has a stub.
    stub = db->m_pHandleTree->lookup(handle);
    if (stub && (stub->slot() || stub->flags(NyDbStub::kPermanentlyErased)))
      throw NyError(eDuplicateHandle);
    if (!stub) stub = db->m_pHandleTree->insert(this, handle);
  }
  stub->attachObject(object);
  stub->setOwnerId(ownerId);
  if (!db->m_adjustmentDeferred || db->m_fileVersion > NyDb::kDHL_1009)
    stub->setFlags(NyDbStub::kUpgraded, NyDbStub::kUpgraded);
  // The next write-enable records the new object whatever its undo mark says.
  db->setState(NyDbDatabaseImpl::kStateForceUndoRecord, true);
  // Fields set while the object was outside the database move into its extension dictionary.
  objectImpl->moveFieldsToDatabase(object);
  return NyDbObjectId(stub);
}

NyDbObjectId NyDbDatabase::getNyDbObjectId(const NyDbHandle& handle, bool createIfNotFound,
                                           NyUInt32)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (handle.isNull())
  {
    if (createIfNotFound) throw NyError(eInvalidInput);
    return NyDbObjectId();
  }
  NyDbStub* stub = db->m_pHandleTree->lookup(handle);
  if (!stub && createIfNotFound) stub = db->m_pHandleTree->insert(this, handle);
  return NyDbObjectId(stub);
}

NyDbHandle NyDbDatabase::handseed() const
{
  return dbImpl()->handseed();
}

NyDbObjectId NyDbDatabase::getBlockTableId() const
{
  return dbImpl()->m_blockTableId;
}
NyDbObjectId NyDbDatabase::getLayerTableId() const
{
  return dbImpl()->m_layerTableId;
}
NyDbObjectId NyDbDatabase::getTextStyleTableId() const
{
  return dbImpl()->m_textStyleTableId;
}
NyDbObjectId NyDbDatabase::getLinetypeTableId() const
{
  return dbImpl()->m_linetypeTableId;
}
NyDbObjectId NyDbDatabase::getViewTableId() const
{
  return dbImpl()->m_viewTableId;
}
NyDbObjectId NyDbDatabase::getUCSTableId() const
{
  return dbImpl()->m_ucsTableId;
}
NyDbObjectId NyDbDatabase::getViewportTableId() const
{
  return dbImpl()->m_viewportTableId;
}
NyDbObjectId NyDbDatabase::getRegAppTableId() const
{
  return dbImpl()->m_regAppTableId;
}
NyDbObjectId NyDbDatabase::getDimStyleTableId() const
{
  return dbImpl()->m_dimStyleTableId;
}
NyDbObjectId NyDbDatabase::getNamedObjectsDictionaryId() const
{
  return dbImpl()->m_namedObjectsDictId;
}

// ---------------------------------------------------------------------------------------------
// Database reactors

void NyDbDatabase::addReactor(NyDbDatabaseReactor* reactor) const
{
  NyDbDatabaseImpl* db = dbImpl();
  NyMutexAutoLock lock(db->m_threadingMode ? db->m_pReactorMutex : nullptr);
  db->m_reactors.append(reactor);
}

void NyDbDatabase::removeReactor(NyDbDatabaseReactor* reactor) const
{
  NyDbDatabaseImpl* db = dbImpl();
  NyMutexAutoLock lock(db->m_threadingMode ? db->m_pReactorMutex : nullptr);
  db->m_reactors.remove(reactor);
}

bool NyDbDatabase::setReactorNotificationsSuppressed(bool suppressed)
{
  NyDbDatabaseImpl* db = dbImpl();
  const bool previous = db->m_notificationsSuppressed != 0;
  db->m_notificationsSuppressed = suppressed ? 1 : 0;
  return previous;
}

void NyDbDatabaseReactor::objectAppended(const NyDbDatabase*, const NyDbObject*) {}
void NyDbDatabaseReactor::objectAppendUndone(const NyDbDatabase*, const NyDbObject*) {}
void NyDbDatabaseReactor::objectAppendRedone(const NyDbDatabase*, const NyDbObject*) {}
void NyDbDatabaseReactor::objectWillBeModified(const NyDbDatabase*, const NyDbObject*) {}
void NyDbDatabaseReactor::objectModified(const NyDbDatabase*, const NyDbObject*) {}
void NyDbDatabaseReactor::objectErased(const NyDbDatabase*, const NyDbObject*, bool) {}
void NyDbDatabaseReactor::headerVariableWillChange(const NyDbDatabase*, const NyString&) {}
void NyDbDatabaseReactor::headerVariableChanged(const NyDbDatabase*, const NyString&) {}
void NyDbDatabaseReactor::databaseGoingAway(const NyDbDatabase*) {}

// ---------------------------------------------------------------------------------------------
// Threading and reading state

int NyDbDatabase::multiThreadedMode() const
{
  return dbImpl()->m_threadingMode;
}

namespace
{
// The drawings attached to the database's xref blocks follow its threading mode.
void setXrefsMultiThreadedMode(NyDbDatabase* database, int mode)
{
  NyDbObjectPtr object = database->getBlockTableId().openObject(NyDb::kForRead);
  NyDbBlockTable* blocks = NyDbBlockTable::cast(object.get());
  if (!blocks) return;
  for (NyDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done(); it->step())
  {
    NyDbBlockTableRecordPtr block = NyDbBlockTableRecordPtr::cast(it->getRecord().get());
    if (NyDbDatabase* xref = block.isNull() ? nullptr : block->xrefDatabase())
      if (xref != database) xref->setMultiThreadedMode(mode);
  }
}
} // namespace

void NyDbDatabase::setMultiThreadedMode(int mode)
{
  NyDbDatabaseImpl* db = dbImpl();
  const int previous = db->m_threadingMode;
  db->m_multithreadedLoading = 0;
  if (mode == 2)
  {
    // The first holder readies the attached file loader for loading on several threads.
    if (previous != 2)
      if (NyDbFilerController* loader = fileLoader()) loader->prepareForMultithreadedLoading();
    ++db->m_threadingUsers;
    db->m_threadingMode = 2;
    if (previous != 2) setXrefsMultiThreadedMode(this, 2);
    return;
  }
  if (previous == 2 && mode == 0 && db->m_threadingUsers > 1)
  {
    --db->m_threadingUsers;
    return;
  }
  db->m_threadingMode = mode;
  if (previous == 2)
  {
    db->m_threadingUsers = 0;
    {
      NyMutexAutoLock lock(db->m_pPoolMutex);
      for (auto& entry : db->m_mutexPool)
        delete entry.second;
      db->m_mutexPool.clear();
    }
    db->m_pHandleTree->forEach(
        [](NyDbStub* stub)
        {
          if (stub->isPinnedForRead())
          {
            stub->unpinRead();
            stub->setFlags(0, NyDbStub::kNoObjectLock);
          }
        });
  }
  if (mode == 0) setXrefsMultiThreadedMode(this, 0);
}

bool NyDbDatabase::isAdjustmentDeferred() const
{
  return dbImpl()->m_adjustmentDeferred != 0;
}

NyAuditInfo* NyDbDatabase::loadAuditInfo() const
{
  return dbImpl()->m_pLoadAuditInfo;
}

void NyDbDatabase::disableUndoRecording(bool disable)
{
  NyDbObject::disableUndoRecording(disable);
}

void NyDbDatabase::setUndoSuspended(bool suspend)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (suspend)
    ++db->m_undoSuspension;
  else if (db->m_undoSuspension > 0)
    --db->m_undoSuspension;
}
