// NyDbObject: counting and closing, the open-state checks, erasing, reactors and the common
// filing entry points of database objects; NyDbObjectImpl's open-state model.
#include "NyDbObject.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDictionaryImpl.h"
#include "NyDbDwgCopyFiler.h"
#include "NyAuditInfo.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyRxDictionary.h"
#include "NyRxDynamicLinker.h"
#include "NyRxRegistry.h"
#include "NyDbXrecord.h"
#include "NyResBuf.h"
#include "NyXDataStore.h"
#include "NyDbDwgFiler.h"
#include "NyDbObjectImpl.h"
#include "NyDbObjectPager.h"
#include "NyDbStub.h"
#include "NyDbUndoFiler.h"
#include "NyErrorContextWithId.h"
#include "NyMutex.h"
#include "NyThreadsCounter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbObject, NyGiDrawable, L"AcDbObject", NyDb::kDHL_1012, 0, 0, L"",
                             L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectReactor, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectOverrule, NyRxOverrule)
NY_CONS_DEFINE_MEMBERS(FieldContainer, NyRxObject)

// ---------------------------------------------------------------------------------------------
// NyDbObjectImpl

NyDbObjectImpl::NyDbObjectImpl()
    : m_nRefCounter(1), m_fileInfo1(0), m_fileInfo2(0), m_pDatabase(nullptr), m_nUndoMark(0),
      m_nModifiedMark(0), m_nUndoDisable(0),
      m_flags(kNew | kOpenForRead | kOpenForWrite | kModified), m_pGsNode(nullptr),
      m_pXData(nullptr)
{
}

NyDbObjectImpl::~NyDbObjectImpl()
{
  delete m_pXData;
}

NyDbObjectImpl::NyDbObjectImpl(const NyDbObjectImpl&)
{
  throw NyError(eNotImplementedYet);
}

NyDbObjectImpl& NyDbObjectImpl::operator=(const NyDbObjectImpl&)
{
  throw NyError(eNotImplementedYet);
}

NyDb::OpenMode NyDbObjectImpl::openMode() const
{
  if (m_flags & kOpenForWrite) return NyDb::kForWrite;
  if (m_flags & kOpenForRead) return NyDb::kForRead;
  if (m_flags & kOpenForNotify) return NyDb::kForNotify;
  return NyDb::kNotOpen;
}

void NyDbObjectImpl::setOpenMode(NyDb::OpenMode mode)
{
  switch (mode)
  {
  case NyDb::kForRead:
    m_flags |= kOpenForRead;
    break;
  case NyDb::kForWrite:
    m_flags |= kOpenForWrite | kOpenForRead;
    break;
  case NyDb::kForNotify:
    m_flags |= kOpenForNotify | kOpenForWrite | kOpenForRead;
    break;
  case NyDb::kNotOpen:
    m_flags &= ~kCloseMask;
    m_nUndoMark = -1;
    m_nModifiedMark = -1;
    m_nUndoDisable = 0;
    break;
  }
}

bool NyDbObjectImpl::isUndoRecordingDisabled() const
{
  return (m_flags & kAwaitingTranslation) != 0 || m_nUndoDisable.value() != 0;
}

void NyDbObjectImpl::setModified(bool modified)
{
  if (modified)
    m_flags |= kModified;
  else
    m_flags &= ~(kModified | kModifiedXData);
}

bool nyDbIsIdErased(const NyDbObjectId& id)
{
  NyDbStub* stub = id.stub();
  return !stub || stub->flags(NyDbStub::kErased | NyDbStub::kPermanentlyErased) != 0;
}

void NyDbObjectImpl::decomposeForSave(NyDbObject*, int, int) {}
void NyDbObjectImpl::composeForLoad(NyDbObject*, int, int, NyAuditInfo*) {}

// ---------------------------------------------------------------------------------------------
// NyDbObject: construction and counting

NyDbObject::NyDbObject() : m_pImpl(new NyDbObjectImpl()) {}

NyDbObject::NyDbObject(NyDbObjectImpl* impl) : m_pImpl(impl) {}

NyDbObject::~NyDbObject()
{
  delete m_pImpl;
}

void NyDbObject::addRef()
{
  m_pImpl->m_nRefCounter.increment();
}

NyInt32 NyDbObject::numRefs() const
{
  return m_pImpl->m_nRefCounter.value();
}

void NyDbObject::release()
{
  NyDbObjectImpl* impl = m_pImpl;
  const bool resident = impl->isDBRO();
  NyMutex* mutex = nullptr;
  NyDbDatabaseImpl* db = nullptr;
  if (resident && impl->m_pDatabase)
  {
    db = impl->m_pDatabase->dbImpl();
    if (db && db->m_threadingMode == 1 && db->m_multithreadedLoading &&
        impl->m_nRefCounter.value() > 1)
    {
      impl->m_nRefCounter.decrement();
      return;
    }
    if (db && db->m_threadingMode == 2 && !impl->m_id.stub()->flags(NyDbStub::kNoObjectLock) &&
        nyThreadsCounter().count() >= 2)
    {
      mutex = db->acquireObjectMutex(impl->m_id.stub());
      mutex->lock();
    }
  }

  const NyInt32 count = impl->m_nRefCounter.value();
  if (count == 2 && resident)
  {
    // The last user lets go: end write access with its notifications, then close.
    downgradeOpen();
    impl->setFlag(NyDbObjectImpl::kNew, false);
    if (hasSingleUser())
    {
      impl->setOpenMode(NyDb::kNotOpen);
      if (db && db->m_pPager) nyDbTouchObject(impl->m_pDatabase, impl->m_id);
    }
    impl->m_nRefCounter.decrement();
  }
  else if (count == 1)
  {
    if (mutex)
    {
      mutex->unlock();
      db->releaseObjectMutex(impl->m_id.stub());
      mutex = nullptr;
    }
    NyDbStub* stub = impl->m_id.stub();
    if (!(resident && stub && stub->flags(NyDbStub::kResolverInSlot)))
    {
      impl->setOpenMode(NyDb::kForRead);
      impl->m_nRefCounter.increment();
      NyDbObjectReactorArray reactors = impl->m_transientReactors;
      for (NyDbObjectReactor* reactor : reactors)
        if (impl->m_transientReactors.contains(reactor)) reactor->goodbye(this);
      impl->m_nRefCounter.decrement();
    }
    impl->setOpenMode(NyDb::kNotOpen);
    delete this;
    return;
  }
  else
    impl->m_nRefCounter.decrement();

  if (mutex)
  {
    mutex->unlock();
    db->releaseObjectMutex(impl->m_id.stub());
  }
}

// ---------------------------------------------------------------------------------------------
// Drawable part

bool NyDbObject::isPersistent() const
{
  return !m_pImpl->m_id.isNull();
}

NyDbStub* NyDbObject::id() const
{
  assertReadEnabled();
  return m_pImpl->m_id.stub();
}

void NyDbObject::setGsNode(NyGsCache* gsNode)
{
  assertReadEnabled();
  m_pImpl->m_pGsNode = gsNode;
}

NyGsCache* NyDbObject::gsNode() const
{
  assertReadEnabled();
  return m_pImpl->m_pGsNode;
}

// ---------------------------------------------------------------------------------------------
// Identity and state

NyDbObjectId NyDbObject::objectId() const
{
  assertReadEnabled();
  return m_pImpl->m_id;
}

NyDbDatabase* NyDbObject::database() const
{
  assertReadEnabled();
  return m_pImpl->m_pDatabase;
}

NyDbObjectId NyDbObject::ownerId() const
{
  assertReadEnabled();
  NyDbStub* stub = m_pImpl->m_id.stub();
  return stub ? stub->ownerId() : NyDbObjectId();
}

bool NyDbObject::isDBRO() const
{
  assertReadEnabled();
  return m_pImpl->isDBRO();
}

bool NyDbObject::isErased() const
{
  assertReadEnabled();
  return m_pImpl->isDBRO() && m_pImpl->m_id.isErased();
}

bool NyDbObject::isReadEnabled() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kOpenForRead);
}
bool NyDbObject::isWriteEnabled() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kOpenForWrite);
}
bool NyDbObject::isNotifyEnabled() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kOpenForNotify);
}
bool NyDbObject::isNewObject() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kNew);
}
bool NyDbObject::isNotifying() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kNotifying);
}
bool NyDbObject::isUndoing() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kUndoing);
}
bool NyDbObject::isModified() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kModified | NyDbObjectImpl::kModifiedGraphics);
}
bool NyDbObject::isModifiedXData() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kModifiedXData);
}
bool NyDbObject::isModifiedGraphics() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kModifiedGraphics);
}
bool NyDbObject::isAwaitingTranslation() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kAwaitingTranslation);
}
bool NyDbObject::isAProxy() const
{
  return m_pImpl->isSet(NyDbObjectImpl::kProxy);
}

bool NyDbObject::hasSingleUser() const
{
  return numRefs() == (m_pImpl->isDBRO() ? 2 : 1);
}

void NyDbObject::assertReadEnabled() const
{
  if (!m_pImpl->isSet(NyDbObjectImpl::kOpenForRead)) throw NyError(eNotOpenForRead);
}

void NyDbObject::assertNotifyEnabled() const
{
  if (!m_pImpl->isSet(NyDbObjectImpl::kOpenForNotify)) throw NyError(eInvalidOpenState);
}

void NyDbObject::upgradeOpen()
{
  assertReadEnabled();
  if (isWriteEnabled()) return;
  NyDbObjectPtr reopened;
  m_pImpl->m_id.openObject(reopened, NyDb::kForWrite, true);
}

void NyDbObject::downgradeOpen()
{
  assertReadEnabled();
  NyDbObjectImpl* impl = m_pImpl;
  if (!impl->isDBRO() || impl->m_id.stub()->flags(NyDbStub::kDatabaseObject)) return;
  NyRxOverrule* overrule = NyRxOverrule::findOverrule(this, 1);
  NyDbObjectOverrule* objectOverrule =
      overrule && NyDbObjectOverrule::desc() ? NyDbObjectOverrule::cast(overrule) : nullptr;
  if (objectOverrule)
    objectOverrule->close(this);
  else
    subClose();
  if (isWriteEnabled())
  {
    NyDbDatabaseImpl* db = impl->m_pDatabase ? impl->m_pDatabase->dbImpl() : nullptr;
    if (db && db->m_notificationsSuppressed) return;
    notifyClose();
    impl->setFlag(NyDbObjectImpl::kOpenForWrite, false);
  }
}

void NyDbObject::disableUndoRecording(bool disable)
{
  if (disable)
    m_pImpl->m_nUndoDisable.increment();
  else if (m_pImpl->m_nUndoDisable.value() > 0)
    m_pImpl->m_nUndoDisable.decrement();
}

// ---------------------------------------------------------------------------------------------
// Erasing

NyResult NyDbObject::erase(bool erasing)
{
  if (!m_pImpl->isDBRO()) return eNoDatabase;
  NyDbStub* stub = m_pImpl->m_id.stub();
  const bool erased = stub->flags(NyDbStub::kErased) != 0;
  if (erased == erasing) return eOk;
  NyResult result = eOk;
  NyRxOverrule* overrule =
      stub->flags(NyDbStub::kDatabaseObject) ? nullptr : NyRxOverrule::findOverrule(this, 1);
  NyDbObjectOverrule* objectOverrule =
      overrule && NyDbObjectOverrule::desc() ? NyDbObjectOverrule::cast(overrule) : nullptr;
  result = objectOverrule ? objectOverrule->erase(this, erasing) : subErase(erasing);
  if (result != eOk) return result;

  NyDbUndoFiler* undo = beginPartialUndo();
  stub->setFlags(erasing ? static_cast<NyUInt32>(NyDbStub::kErased) : 0u, NyDbStub::kErased);
  if (!erasing) m_pImpl->m_pDatabase->dbImpl()->m_entLastId = NyDbObjectId();
  // Every owner above has changed since it was loaded (an ownership loop ends the walk).
  std::set<const NyDbStub*> visited;
  for (NyDbStub* owner = stub->ownerId().stub(); owner && visited.insert(owner).second;
       owner = owner->ownerId().stub())
    if (!owner->flags(NyDbStub::kErased)) owner->setFlags(0, NyDbStub::kUnchangedSinceLoad);
  if (undo)
  {
    undo->wrClass(NyDbObject::desc());
    if (m_pImpl->isSet(NyDbObjectImpl::kAppendUndo))
      undo->wrInt16(erasing ? 3 : 2);
    else
    {
      undo->wrInt16(erasing ? 0 : 1);
      undo->wrInt32(-1);
    }
  }
  else if (erasing && !m_pImpl->isSet(NyDbObjectImpl::kInModifiedList) &&
           m_pImpl->allowsPermanentErase())
  {
    // A database that has never had an undo filer and does not record undo will never bring
    // the object back.
    NyDbDatabaseImpl* db = m_pImpl->m_pDatabase->dbImpl();
    if (db->m_pUndoFiler.isNull() && db->isDatabaseUndoDisabled()) erasePermanently();
  }
  return eOk;
}

NyDbUndoFiler* NyDbObject::beginPartialUndo()
{
  NyDbDatabase* database = m_pImpl->isDBRO() ? m_pImpl->m_pDatabase : nullptr;
  // A partial record always starts a record of its own, so that it never lands in the bytes of
  // an earlier record of the same undo mark.
  if (database) database->dbImpl()->setState(NyDbDatabaseImpl::kStateForceUndoRecord, true);
  assertWriteEnabled(false, true);
  if (!database || m_pImpl->isUndoRecordingDisabled()) return nullptr;
  return database->undoWriter();
}

// ---------------------------------------------------------------------------------------------
// Reactors and notifications

void NyDbObject::addReactor(NyDbObjectReactor* reactor) const
{
  if (reactor && !m_pImpl->m_transientReactors.contains(reactor))
    m_pImpl->m_transientReactors.append(reactor);
}

void NyDbObject::removeReactor(NyDbObjectReactor* reactor) const
{
  m_pImpl->m_transientReactors.remove(reactor);
}

NyDbObjectReactorArray NyDbObject::reactors() const
{
  assertReadEnabled();
  return m_pImpl->m_transientReactors;
}

NyDbObjectReactor* NyDbObject::findTransientReactor(const NyRxClass* cls) const
{
  assertReadEnabled();
  for (NyDbObjectReactor* reactor : m_pImpl->m_transientReactors)
    if (reactor->isA() == cls) return reactor;
  return nullptr;
}

void NyDbObject::addPersistentReactor(const NyDbObjectId& reactorId)
{
  assertReadEnabled();
  if (m_pImpl->m_persistentReactors.contains(reactorId)) return;
  const bool graphics = m_pImpl->isSet(NyDbObjectImpl::kModifiedGraphics);
  NyDbUndoFiler* undo = beginPartialUndo();
  m_pImpl->m_persistentReactors.append(reactorId);
  m_pImpl->setFlag(NyDbObjectImpl::kModifiedGraphics, graphics);
  if (undo)
  {
    undo->wrClass(NyDbObject::desc());
    undo->wrInt16(13);
    undo->wrSoftPointerId(reactorId);
  }
}

void NyDbObject::removePersistentReactor(const NyDbObjectId& reactorId)
{
  assertReadEnabled();
  if (!m_pImpl->m_persistentReactors.contains(reactorId)) return;
  const bool graphics = m_pImpl->isSet(NyDbObjectImpl::kModifiedGraphics);
  NyDbUndoFiler* undo = beginPartialUndo();
  m_pImpl->setFlag(NyDbObjectImpl::kModifiedGraphics, graphics);
  m_pImpl->m_persistentReactors.remove(reactorId);
  if (undo)
  {
    undo->wrClass(NyDbObject::desc());
    undo->wrInt16(14);
    undo->wrSoftPointerId(reactorId);
  }
}

bool NyDbObject::hasPersistentReactor(const NyDbObjectId& reactorId) const
{
  assertReadEnabled();
  return m_pImpl->m_persistentReactors.contains(reactorId);
}

NyDbObjectIdArray NyDbObject::getPersistentReactors() const
{
  assertReadEnabled();
  return m_pImpl->m_persistentReactors;
}

namespace
{
// Keeps kNotifying set on an object for one fan-out, also when a handler throws.
struct NotifyingScope
{
  NyDbObjectImpl* impl;
  bool was;
  explicit NotifyingScope(NyDbObjectImpl* i) : impl(i), was(i->isSet(NyDbObjectImpl::kNotifying))
  {
    impl->setFlag(NyDbObjectImpl::kNotifying, true);
  }
  ~NotifyingScope() { impl->setFlag(NyDbObjectImpl::kNotifying, was); }
};

// Sends one event: to a copy of the transient reactors (those still listed when their turn
// comes), then to the persistent reactors other than the object itself, each opened for notify
// with erased objects allowed (ids that do not open are skipped).
template <class Transient, class Persistent>
void fanOut(NyDbObject* object, Transient transientCall, Persistent persistentCall)
{
  NyDbObjectImpl* impl = object->impl();
  NotifyingScope scope(impl);
  const NyDbObjectReactorArray reactors = impl->m_transientReactors;
  for (NyDbObjectReactor* reactor : reactors)
    if (impl->m_transientReactors.contains(reactor)) transientCall(reactor);
  const NyDbObjectIdArray ids = impl->m_persistentReactors;
  for (const NyDbObjectId& id : ids)
  {
    if (id == impl->m_id) continue;
    NyDbObjectPtr listener;
    if (id.openObject(listener, NyDb::kForNotify, true) != eOk || listener.isNull()) continue;
    persistentCall(listener.get());
    listener->impl()->setFlag(NyDbObjectImpl::kOpenForNotify, false);
  }
}

// Sends one notification to a copy of the database's reactors (those still registered).
template <class Call> void fanOutDatabase(NyDbDatabase* database, Call call)
{
  NyDbDatabaseImpl* db = database ? database->dbImpl() : nullptr;
  if (!db || db->m_notificationsSuppressed) return;
  const NyDbDatabaseReactorArray reactors = db->m_reactors;
  for (NyDbDatabaseReactor* reactor : reactors)
    if (db->m_reactors.contains(reactor)) call(reactor);
}
} // namespace

void NyDbObject::notifyClose()
{
  NyDbObjectImpl* impl = m_pImpl;
  if (!impl->isDBRO() || !isModified()) return;
  NyDbStub* stub = impl->m_id.stub();
  const bool erased = stub->flags(NyDbStub::kErased) != 0;
  NyDbDatabase* database = impl->m_pDatabase;
  const NyDbObjectId id = impl->m_id;

  if (impl->isSet(NyDbObjectImpl::kNew))
  {
    fanOut(
        this, [this](NyDbObjectReactor* r) { r->openedForModify(this); },
        [this](NyDbObject* o) { o->openedForModify(this); });
    fanOutDatabase(database,
                   [&](NyDbDatabaseReactor* r)
                   {
                     r->objectWillBeModified(database, this);
                     r->objectAppended(database, this);
                   });
  }
  const bool eraseToggled = erased != impl->isSet(NyDbObjectImpl::kErasedNotified);
  if (eraseToggled)
  {
    impl->setFlag(NyDbObjectImpl::kErasedNotified, erased);
    fanOut(
        this, [&](NyDbObjectReactor* r) { r->erased(this, erased); },
        [&](NyDbObject* o) { o->erased(this, erased); });
  }
  if (impl->isSet(NyDbObjectImpl::kModifiedXData))
    fanOut(
        this, [this](NyDbObjectReactor* r) { r->modifiedXData(this); },
        [this](NyDbObject* o) { o->modifiedXData(this); });
  if (impl->isSet(NyDbObjectImpl::kModified))
  {
    fanOut(
        this, [this](NyDbObjectReactor* r) { r->modified(this); },
        [this](NyDbObject* o) { o->modified(this); });
    stub->setFlags(NyDbStub::kReactorsNotified, NyDbStub::kReactorsNotified);
  }
  if (eraseToggled)
    fanOutDatabase(database,
                   [&](NyDbDatabaseReactor* r) { r->objectErased(database, this, erased); });
  else if (!impl->isSet(NyDbObjectImpl::kNew))
    fanOutDatabase(database, [&](NyDbDatabaseReactor* r) { r->objectModified(database, this); });
  fanOut(
      this, [&](NyDbObjectReactor* r) { r->objectClosed(id); },
      [&](NyDbObject* o) { o->objectClosed(id); });

  impl->setFlag(NyDbObjectImpl::kNew, false);
  impl->setModified(false);
  impl->setFlag(NyDbObjectImpl::kUndoing, false);
  stub->setFlags(0, NyDbStub::kUnchangedSinceLoad);
}

void NyDbObject::erased(const NyDbObject*, bool) {}
void NyDbObject::objectDeleting(const NyDbObject*) {}
void NyDbObject::openedForModify(const NyDbObject*) {}
void NyDbObject::modified(const NyDbObject*) {}
void NyDbObject::modifiedXData(const NyDbObject*) {}
void NyDbObject::objectClosed(const NyDbObjectId&) {}

int NyDbObject::mergeStyle() const
{
  return 1;
}

void NyDbObjectReactor::openedForModify(const NyDbObject*) {}
void NyDbObjectReactor::modified(const NyDbObject*) {}
void NyDbObjectReactor::copied(const NyDbObject*, const NyDbObject*) {}
void NyDbObjectReactor::erased(const NyDbObject*, bool) {}
void NyDbObjectReactor::modifiedXData(const NyDbObject*) {}
void NyDbObjectReactor::objectClosed(const NyDbObjectId&) {}
void NyDbObjectReactor::goodbye(const NyDbObject*) {}

NyResult NyDbObjectOverrule::open(NyDbObject* object, NyDb::OpenMode mode)
{
  NyRxOverrule* next = findNextOverrule(object);
  NyDbObjectOverrule* overrule = next ? NyDbObjectOverrule::cast(next) : nullptr;
  return overrule ? overrule->open(object, mode) : object->subOpen(mode);
}

NyResult NyDbObjectOverrule::erase(NyDbObject* object, bool erasing)
{
  NyRxOverrule* next = findNextOverrule(object);
  NyDbObjectOverrule* overrule = next ? NyDbObjectOverrule::cast(next) : nullptr;
  return overrule ? overrule->erase(object, erasing) : object->subErase(erasing);
}

NyResult NyDbObjectOverrule::close(NyDbObject* object)
{
  NyRxOverrule* next = findNextOverrule(object);
  NyDbObjectOverrule* overrule = next ? NyDbObjectOverrule::cast(next) : nullptr;
  if (overrule) return overrule->close(object);
  object->subClose();
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// Own operations and filing

void NyDbObject::setOwnerId(const NyDbObjectId& ownerId)
{
  assertWriteEnabled();
  NyDbStub* stub = m_pImpl->m_id.stub();
  if (!stub) throw NyError(eNotInDatabase);
  const bool graphics = m_pImpl->isSet(NyDbObjectImpl::kModifiedGraphics);
  stub->setOwnerId(ownerId);
  m_pImpl->setFlag(NyDbObjectImpl::kModifiedGraphics, graphics);
}

NyResult NyDbObject::subOpen(NyDb::OpenMode)
{
  return eOk;
}

void NyDbObject::subClose() {}

NyResult NyDbObject::subErase(bool)
{
  return eOk;
}

NyResult NyDbObject::dwgIn(NyDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = dwgInFields(filer);
  const int type = static_cast<int>(filer->filerType());
  // Id translation filers and the id filer carry no extended data of this form.
  if (result == eOk && type != 4 && type != 7 && type <= 9) m_pImpl->dwgInXData(filer);
  return result;
}

void NyDbObject::dwgOut(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  dwgOutFields(filer);
  const int type = static_cast<int>(filer->filerType());
  if (type != 4 && type != 7 && type <= 9) m_pImpl->dwgOutXData(filer);
  if (type == NyDb::kFilerWblockClone && filer->collectsReferences())
    nyDbDeclareXDataReferences(this, filer);
  if (type == NyDb::kFilerPurge) nyDbCountXDataReferences(this, filer);
}

namespace
{
constexpr int kFileFilerType = 0;
constexpr int kCopyFilerType = 1;
constexpr int kUndoFilerType = 2;
constexpr int kBagFilerType = 3;
constexpr int kWblockCloneFilerType = 9;

// Reading a reactor count from a file reserves at most this many ids before they arrive.
constexpr NyInt32 kReactorChunk = 65535;

// Reads the groups of a brace-balanced application group (after its opening 102) and hands
// every group of the code `wanted` to `take`; nested groups are followed to their own closing.
template <class Take> void readApplicationGroup(NyDbDxfFiler* filer, int wanted, Take take)
{
  int depth = 1;
  while (depth > 0 && !filer->atEndOfObject())
  {
    const int code = filer->nextItem();
    if (code == 102)
    {
      NyString text;
      filer->rdString(text);
      if (text.c_str()[0] == L'{')
        ++depth;
      else if (text.c_str()[0] == L'}')
        --depth;
    }
    else if (code == wanted)
      take(filer->rdObjectId());
  }
}
} // namespace

void nyDbDwgInReactorsAndExtDict(NyDbObjectImpl* impl, NyDbDwgFiler* filer)
{
  const int type = static_cast<int>(filer->filerType());
  const NyInt32 count = filer->rdInt32();
  if (count < 0) throw NyError(eInvalidInput);
  NyDbObjectIdArray& reactors = impl->m_persistentReactors;
  reactors.setLogicalLength(0);
  reactors.reserve(static_cast<NyDbObjectIdArray::size_type>(std::min(count, kReactorChunk)));
  for (NyInt32 i = 0; i < count; ++i)
  {
    const NyDbObjectId id = filer->rdSoftPointerId();
    // A file never brings in null or repeated reactors; memory filers reproduce the list.
    if (type != kFileFilerType || (!id.isNull() && !reactors.contains(id))) reactors.append(id);
  }

  const int version = filer->dwgVersion();
  NyDbObjectId extDict;
  if (version <= NyDb::kDHL_1015 || !filer->rdBool()) extDict = filer->rdHardOwnershipId();
  impl->m_extDictId = impl->m_pDatabase ? extDict : NyDbObjectId();
  if (version >= NyDb::kDHL_2700a) impl->setFlag(NyDbObjectImpl::kDwgR27Flag, filer->rdBool());
}

NyResult NyDbObject::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  NyDbObjectImpl* impl = m_pImpl;
  const int type = static_cast<int>(filer->filerType());
  if (type != kCopyFilerType)
  {
    NyDbObjectId owner;
    if (type == kUndoFilerType)
    {
      const NyUInt8 flags = filer->rdUInt8();
      erase((flags & 1) != 0);
      if (flags & 2) impl->setFlag(NyDbObjectImpl::kAppendUndo, true);
      owner = filer->rdSoftPointerId();
    }
    else if (type == kWblockCloneFilerType)
      owner = filer->rdHardPointerId();
    else
      owner = filer->rdSoftPointerId();
    if (impl->isDBRO()) impl->m_id.stub()->setOwnerId(owner);
  }

  nyDbDwgInReactorsAndExtDict(impl, filer);
  return eOk;
}

void nyDbDwgOutReactorsAndExtDict(const NyDbObjectImpl* impl, NyDbDwgFiler* filer)
{
  const int type = static_cast<int>(filer->filerType());
  const NyDbObjectIdArray& reactors = impl->m_persistentReactors;
  if (type == kFileFilerType)
  {
    NyInt32 live = 0;
    for (const NyDbObjectId& id : reactors)
      if (!nyDbIsIdErased(id)) ++live;
    filer->wrInt32(live);
    for (const NyDbObjectId& id : reactors)
      if (!nyDbIsIdErased(id)) filer->wrSoftPointerId(id);
  }
  else
  {
    filer->wrInt32(static_cast<NyInt32>(reactors.length()));
    for (const NyDbObjectId& id : reactors)
      filer->wrSoftPointerId(id);
  }

  const int version = filer->dwgVersion();
  const NyDbObjectId extDict = impl->m_pDatabase ? impl->m_extDictId : NyDbObjectId();
  if (version >= NyDb::kDHL_1800a)
  {
    const bool missing = nyDbIsIdErased(extDict);
    filer->wrBool(missing);
    if (!missing) filer->wrHardOwnershipId(extDict);
    if (version >= NyDb::kDHL_2700a) filer->wrBool(impl->isSet(NyDbObjectImpl::kDwgR27Flag));
  }
  else
    filer->wrHardOwnershipId(extDict);
}

void NyDbObject::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  const NyDbObjectImpl* impl = m_pImpl;
  const int type = static_cast<int>(filer->filerType());
  const NyDbObjectId owner = impl->m_pDatabase ? ownerId() : NyDbObjectId();
  if (type == kUndoFilerType)
  {
    NyUInt8 flags = 0;
    if (impl->isDBRO() && impl->m_id.stub()->flags(NyDbStub::kErased)) flags |= 1;
    if (impl->isSet(NyDbObjectImpl::kAppendUndo)) flags |= 2;
    filer->wrUInt8(flags);
    filer->wrSoftPointerId(owner);
  }
  else if (type == kWblockCloneFilerType)
    filer->wrHardPointerId(owner);
  else if (type != kCopyFilerType)
    filer->wrSoftPointerId(owner);

  nyDbDwgOutReactorsAndExtDict(impl, filer);
}

NyResult NyDbObject::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDbObjectImpl* impl = m_pImpl;
  const bool file = static_cast<int>(filer->filerType()) == kFileFilerType;
  const bool bag = static_cast<int>(filer->filerType()) == kBagFilerType;
  impl->m_persistentReactors.setLogicalLength(0);
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 102)
    {
      NyString text;
      filer->rdString(text);
      if (text == NyString(NyDbNames::kReactorsMarker))
        readApplicationGroup(filer, 330,
                             [&](const NyDbObjectId& id)
                             {
                               if (!file ||
                                   (!id.isNull() && !impl->m_persistentReactors.contains(id)))
                                 impl->m_persistentReactors.append(id);
                             });
      else if (text == NyString(NyDbNames::kXDictionaryMarker))
        readApplicationGroup(filer, 360,
                             [&](const NyDbObjectId& id)
                             {
                               if (bag && id != impl->m_extDictId)
                                 if (NyDbObjectPtr dict = id.openObject(NyDb::kForWrite))
                                   dict->setOwnerId(impl->m_id);
                               impl->m_extDictId = id;
                             });
    }
    else if (code == 330)
      setOwnerId(filer->rdObjectId());
    // Handles (5, 105) were read by the loader; other groups are not the object base's.
  }
  return eOk;
}

void NyDbObject::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDbObjectImpl* impl = m_pImpl;
  if (!impl->isDBRO()) return;
  const bool file = static_cast<int>(filer->filerType()) == kFileFilerType;
  filer->wrHandle(5, impl->m_id.getHandle());
  if (!impl->m_persistentReactors.isEmpty())
  {
    filer->wrString(102, NyString(NyDbNames::kReactorsMarker));
    for (const NyDbObjectId& id : impl->m_persistentReactors)
      if (!file || !nyDbIsIdErased(id)) filer->wrObjectId(330, id);
    filer->wrString(102, NyString(L"}"));
  }
  if (!nyDbIsIdErased(impl->m_extDictId))
  {
    filer->wrString(102, NyString(NyDbNames::kXDictionaryMarker));
    filer->wrObjectId(360, impl->m_extDictId);
    filer->wrString(102, NyString(L"}"));
  }
  filer->wrObjectId(330, ownerId());
}

NyResult NyDbObject::dxfInFieldsR12(NyDbDxfFiler*)
{
  return eNotApplicable;
}

void NyDbObject::dxfOutFieldsR12(NyDbDxfFiler*) const {}

NyResult NyDbObject::dxfIn(NyDbDxfFiler* filer)
{
  if (!isWriteEnabled()) throw NyError(eNotOpenForWrite);
  const NyResult result =
      filer->dwgVersion() <= NyDb::kDHL_1009 ? dxfInFieldsR12(filer) : dxfInFields(filer);
  if (result != eOk) return result;
  // Groups the fields left unread are passed over up to the extended data.
  m_pImpl->dxfInXData(filer, false);
  return eOk;
}

void NyDbObject::dxfOut(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const bool file = static_cast<int>(filer->filerType()) == kFileFilerType;
  if (file && isWriteEnabled() && isDBRO()) throw NyError_WithId(eWasOpenForWrite, objectId());
  filer->wrString(0, isA()->dxfName());
  if (filer->dwgVersion() <= NyDb::kDHL_1009)
    dxfOutFieldsR12(filer);
  else
    dxfOutFields(filer);
  m_pImpl->dxfOutXData(filer);
}

// ---------------------------------------------------------------------------------------------
// Handle, extension dictionary and copying

NyDbHandle NyDbObject::getDbHandle() const
{
  assertReadEnabled();
  return m_pImpl->m_id.getHandle();
}

NyDbObjectId NyDbObject::extensionDictionary() const
{
  assertReadEnabled();
  if (!m_pImpl->isDBRO() || nyDbIsIdErased(m_pImpl->m_extDictId)) return NyDbObjectId();
  return m_pImpl->m_extDictId;
}

void NyDbObject::createExtensionDictionary()
{
  assertReadEnabled();
  NyDbObjectImpl* impl = m_pImpl;
  if (!impl->m_pDatabase) throw eNoDatabase;
  NyDbDictionaryPtr dict;
  if (!impl->m_extDictId.isNull())
  {
    if (!nyDbIsIdErased(impl->m_extDictId)) return;
    NyDbObjectPtr object = impl->m_extDictId.openObject(NyDb::kForWrite, true);
    if (!object.isNull() && object->isKindOf(NyDbDictionary::desc()))
    {
      dict = NyDbDictionaryPtr(object.get());
      dict->assertWriteEnabled();
      dict->erase(false);
      dict->dictImpl()->clearEntries();
    }
  }
  if (dict.isNull())
  {
    if (!isWriteEnabled()) throw NyError(eNotOpenForWrite);
    const bool graphics = impl->isSet(NyDbObjectImpl::kModifiedGraphics);
    disableUndoRecording(true);
    try
    {
      dict = NyDbDictionaryPtr(new NyDbDictionary(), kNyRxObjAttach);
      impl->m_extDictId = impl->m_pDatabase->addNyDbObject(dict.get(), impl->m_id);
    }
    catch (...)
    {
      disableUndoRecording(false);
      throw;
    }
    disableUndoRecording(false);
    impl->setFlag(NyDbObjectImpl::kModifiedGraphics, graphics);
  }
  dict->setTreatElementsAsHard(true);
}

NyDbXrecordPtr NyDbObject::getOrCreateXDictionaryEntry(const NyString& name, int mergeStyle)
{
  createExtensionDictionary();
  NyDbDictionaryPtr dict(extensionDictionary().safeOpenObject(NyDb::kForWrite).get());
  NyDbObjectPtr entry = dict->getAt(name, NyDb::kForWrite);
  if (!entry.isNull() && entry->isKindOf(NyDbXrecord::desc()))
  {
    NyDbXrecordPtr xrec(entry.get());
    xrec->setMergeStyle(mergeStyle);
    return xrec;
  }
  NyDbXrecordPtr xrec(new NyDbXrecord(), kNyRxObjAttach);
  dict->setAt(name, xrec.get());
  return xrec;
}

bool NyDbObject::releaseExtensionDictionary()
{
  assertReadEnabled();
  if (!m_pImpl->m_pDatabase) return true;
  NyDbObjectPtr object = m_pImpl->m_extDictId.openObject(NyDb::kForRead);
  if (object.isNull() || !object->isKindOf(NyDbDictionary::desc())) return true;
  NyDbDictionaryPtr dict(object.get());
  if (dict->numEntries() > 0) return false;
  dict->upgradeOpen();
  dict->erase(true);
  return true;
}

void NyDbObject::copyFrom(const NyRxObject* source)
{
  const NyDbObject* other = source && NyDbObject::desc() && source->isKindOf(NyDbObject::desc())
                                ? static_cast<const NyDbObject*>(source)
                                : nullptr;
  if (!other) throw NyError(eNullObjectPointer);
  if (other->isA() != isA()) throw NyError(eWrongObjectType);
  NyDbObjectImpl* impl = m_pImpl;
  NyDbDatabase* theirs = other->impl()->m_pDatabase;
  if (theirs && !impl->m_pDatabase)
    impl->m_pDatabase = theirs;
  else if (theirs && impl->m_pDatabase != theirs)
    throw NyError(eWrongDatabase);
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.setDatabase(impl->m_pDatabase);
  other->dwgOut(&filer);
  filer.rewind();
  const NyDbObjectIdArray reactors = impl->m_persistentReactors;
  dwgIn(&filer);
  impl->m_persistentReactors = reactors;
  NyDbObject* copy = this;
  const NyDbObjectReactorArray list = other->impl()->m_transientReactors;
  for (NyDbObjectReactor* reactor : list)
    if (other->impl()->m_transientReactors.contains(reactor)) reactor->copied(other, copy);
}

int NyDbObject::getObjectSaveVersion(const NyDbFiler* filer, int* maintenanceVersion) const
{
  int filerMaint = 0;
  const int filerVersion = filer->dwgVersion(&filerMaint);
  if (m_pImpl->isSet(NyDbObjectImpl::kSaveWithClassVersion))
  {
    int classMaint = 0;
    const int classVersion = isA()->classVersion(&classMaint);
    if (filerVersion < classVersion)
    {
      if (maintenanceVersion) *maintenanceVersion = classMaint;
      return classVersion;
    }
  }
  if (maintenanceVersion) *maintenanceVersion = filerMaint;
  return filerVersion;
}

// ---------------------------------------------------------------------------------------------
// Descriptions

NyString nyDbIdDescription(const NyDbObjectId& id)
{
  if (id.isNull()) return NyString(L"(0)");
  return NyString(L"(") + id.getHandle().ascii() + L")";
}

NyString nyDbObjectDescription(const NyDbObject* object)
{
  if (!object) return NyString(L"Null");
  return object->isA()->name() + nyDbIdDescription(object->impl()->m_id);
}

// ---------------------------------------------------------------------------------------------
// Replay of the object base's own partial undo records

NyResult nyDbObjectApplyUndo(NyDbObject* object, NyDbDwgFiler* undoFiler, NyInt16 opcode)
{
  NyDbObjectImpl* impl = object->impl();
  switch (opcode)
  {
  case 0:
  case 1:
    undoFiler->rdInt32();
    return object->erase(opcode == 1);
  case 2:
  case 3:
    impl->setFlag(NyDbObjectImpl::kAppendUndo, true);
    return object->erase(opcode == 2);
  case 12:
    if (NyDbUndoFiler* redo = object->beginPartialUndo())
    {
      redo->wrClass(NyDbObject::desc());
      redo->wrInt16(12);
      impl->dwgOutXData(redo);
    }
    impl->dwgInXData(undoFiler);
    impl->setFlag(NyDbObjectImpl::kModifiedXData, true);
    return eOk;
  case 13:
    object->removePersistentReactor(undoFiler->rdSoftPointerId());
    return eOk;
  case 14:
    object->addPersistentReactor(undoFiler->rdSoftPointerId());
    return eOk;
  default:
    if (nyDbObjectApplyIdentityUndo(object, undoFiler, opcode)) return eOk;
    // Records this build does not write are ignored.
    return eOk;
  }
}

// ---------------------------------------------------------------------------------------------
// Extended data

namespace
{
constexpr NyUInt32 kSetXDataLimit = 16384;
// Applications read from a file must stay below this size.
constexpr size_t kFileXDataLimit = 32768;

} // namespace

NyResBufPtr NyDbObjectImpl::xData(const NyString& appName) const
{
  if (!m_pXData) return NyResBufPtr();
  return m_pXData->chain(appName);
}

void NyDbObjectImpl::setXData(const NyResBuf* chain, NyUInt32 limit)
{
  if (!chain) return;
  if (chain->restype() != 1001) throw NyError(eInvalidResBuf);
  if (!m_pXData) m_pXData = new NyXDataStore();
  const NyResBuf* item = chain;
  while (item)
  {
    const NyString name = item->getString();
    NyXDataStore::Bytes items;
    bool dropped = false;
    for (item = item->next().get(); item && item->restype() != 1001; item = item->next().get())
    {
      if (dropped) continue;
      NyXDataStore::appendItem(items, item);
      if (items.size() >= limit)
      {
        // Too much data for one application: the application is dropped as a whole.
        items.clear();
        dropped = true;
      }
    }
    m_pXData->setBlock(name, items);
  }
  setFlag(kModifiedXData, true);
  setFlag(kModified, true);
}

void NyDbObjectImpl::dwgOutXData(NyDbDwgFiler* filer) const
{
  if (filer->filerType() == NyDb::kFileFiler)
  {
    nyDwgOutFileXData(this, filer);
    return;
  }
  if (m_pXData)
    for (const NyXDataStore::Block& block : m_pXData->blocks())
    {
      filer->wrInt16(static_cast<NyInt16>(block.dataLength));
      filer->wrString(block.name);
      filer->wrBytes(m_pXData->data().data() + block.dataStart,
                     static_cast<NyUInt32>(block.dataLength));
    }
  filer->wrInt16(0);
}

void NyDbObjectImpl::dwgInXData(NyDbDwgFiler* filer)
{
  if (filer->filerType() == NyDb::kFileFiler)
  {
    nyDwgInFileXData(this, filer);
    return;
  }
  NyUInt16 length = static_cast<NyUInt16>(filer->rdInt16());
  if (length == 0)
  {
    delete m_pXData;
    m_pXData = nullptr;
    return;
  }
  if (!m_pXData)
    m_pXData = new NyXDataStore();
  else
    m_pXData->clear();
  const bool file = static_cast<int>(filer->filerType()) == 0;
  while (length != 0)
  {
    const NyString name = filer->rdString();
    // The length is at most 65535, so the buffer is bounded whatever the file says.
    NyXDataStore::Bytes items(length);
    filer->rdBytes(items.data(), length);
    if (!file || nyCheckXDataSize(length, filer, m_id)) m_pXData->setBlock(name, items);
    length = static_cast<NyUInt16>(filer->rdInt16());
  }
}

void NyDbObjectImpl::dxfOutXData(NyDbDxfFiler* filer) const
{
  if (!m_pXData) return;
  for (NyResBufPtr item = m_pXData->chain(NyString()); !item.isNull(); item = item->next())
  {
    const int code = item->restype();
    if (code == 1005)
      filer->wrHandle(code, NyDbHandle(item->getString()));
    else
      filer->writeResBuf(item.get());
  }
}

void NyDbObjectImpl::dxfInXData(NyDbDxfFiler* filer, bool clearFirst)
{
  if (clearFirst && m_pXData)
  {
    m_pXData->clear();
    setFlag(kModifiedXData, true);
  }
  if (filer->atEndOfObject()) return;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
    filer->nextItem();
  while (filer->atExtendedData())
  {
    filer->nextItem();
    NyString name;
    filer->rdString(name);
    NyXDataStore::Bytes items;
    while (!filer->atEndOfObject() && !filer->atExtendedData())
    {
      NyResBufPtr item = filer->nextResBuf();
      if (item->restype() == 1005) item->setString(item->getHandle().ascii());
      // Groups outside the extended-data codes, or without an item form, are dropped.
      if (item->restype() < 1000 || !NyXDataStore::appendItem(items, item.get())) continue;
    }
    if (nyCheckXDataSize(items.size(), filer, m_id))
    {
      if (!m_pXData) m_pXData = new NyXDataStore();
      m_pXData->setBlock(name, items);
    }
  }
  setFlag(kModifiedXData, true);
}

NyResBufPtr NyDbObject::xData(const NyString& appName) const
{
  assertReadEnabled();
  return m_pImpl->xData(appName);
}

void NyDbObject::setXData(const NyResBuf* chain)
{
  NyDbUndoFiler* undo = beginPartialUndo();
  if (undo)
  {
    undo->wrClass(NyDbObject::desc());
    undo->wrInt16(12);
    m_pImpl->dwgOutXData(undo);
  }
  m_pImpl->setXData(chain, kSetXDataLimit);
}

// ---------------------------------------------------------------------------------------------
// Classes by name, field owners and the size check of file extended data

NyRxClass* nyClassByName(const NyString& className)
{
  NyRxDictionaryPtr classes = nyRxClassDictionary();
  if (classes.isNull()) return nullptr;
  NyRxObjectPtr entry = classes->getAt(className);
  return entry.isNull() || !NyRxClass::desc() || !entry->isKindOf(NyRxClass::desc())
             ? nullptr
             : static_cast<NyRxClass*>(entry.get());
}

NyRxObjectPtr nyCreateObjectOfClassName(const NyString& className, const NyString& appName)
{
  NyRxClass* cls = nyClassByName(className);
  if (!cls && !appName.isEmpty())
    if (NyRxDynamicLinker* linker = nyRxDynamicLinker())
    {
      // A module that does not load ends in the class error below.
      try
      {
        linker->loadApp(appName, false);
      }
      catch (const NyError&)
      {
      }
      cls = nyClassByName(className);
    }
  if (!cls) throw NyError(className + L" class was not found");
  return cls->create();
}

NyDbObjectPtr nyOpenFieldOwner(const FieldContainer* container, NyDb::OpenMode mode)
{
  if (!container) return NyDbObjectPtr();
  if (container->m_ownerId.isNull()) return container->m_pOwner;
  return container->m_ownerId.openObject(mode, false);
}

bool nyCheckXDataSize(size_t size, NyDbFiler* filer, const NyDbObjectId& objectId)
{
  if (size < kFileXDataLimit) return true;
  NyAuditInfo* audit = filer ? filer->auditInfo() : nullptr;
  if (audit)
  {
    NyDbDatabase* db = objectId.database();
    NyDbObjectPtr object = objectId.openObject(NyDb::kForRead, true);
    audit->printError(
        object.isNull() ? nyDbIdDescription(objectId) : nyDbObjectDescription(object.get()),
        nyDbHostMessage(db, 600, static_cast<int>(size)),
        nyDbHostMessage(db, 553, static_cast<int>(kFileXDataLimit)), nyDbHostMessage(db, 573));
    audit->errorsFound(1);
    audit->errorsFixed(1);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Audit of the common data

namespace
{
// Numbers of this size or more in extended data are damage.
constexpr double kHugeValue = 1e100;
} // namespace

void NyDbObjectImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  const bool fix = auditInfo->fixErrors();
  NyDbDatabase* db = m_pDatabase;
  const NyString name = nyDbObjectDescription(object);
  int errors = 0;
  if (!m_extDictId.isNull() && !m_extDictId.isErased())
  {
    NyDbObjectPtr dict = m_extDictId.openObject(NyDb::kForRead);
    if (dict.isNull() || !dict->isKindOf(NyDbDictionary::desc()) ||
        (db && m_extDictId == db->getNamedObjectsDictionaryId()))
    {
      ++errors;
      const NyString what =
          dict.isNull() ? nyDbIdDescription(m_extDictId) : nyDbObjectDescription(dict.get());
      auditInfo->printError(name, nyDbHostMessage(db, 594, what.c_str()), nyDbHostMessage(db, 554),
                            nyDbHostMessage(db, 570));
      if (fix) m_extDictId = NyDbObjectId();
    }
  }
  for (NyDbObjectIdArray::size_type i = 0; i < m_persistentReactors.length();)
  {
    const NyDbObjectId id = m_persistentReactors[i];
    if (!id.isNull() && id.openObject(NyDb::kForRead, true).isNull())
    {
      ++errors;
      auditInfo->printError(name, nyDbHostMessage(db, 593, nyDbIdDescription(id).c_str()),
                            nyDbHostMessage(db, 554), nyDbHostMessage(db, 573));
      if (fix)
      {
        m_persistentReactors.removeAt(i);
        continue;
      }
    }
    ++i;
  }
  if (errors)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
  auditXData(object, auditInfo);
}

void NyDbObjectImpl::auditXData(NyDbObject* object, NyAuditInfo* auditInfo)
{
  if (!m_pXData) return;
  const bool fix = auditInfo->fixErrors();
  NyDbDatabase* db = m_pDatabase;
  const NyString name = nyDbObjectDescription(object);
  int errors = 0;
  std::vector<NyString> names;
  for (const NyXDataStore::Block& block : m_pXData->blocks())
    names.push_back(block.name);
  // Repairs move the blocks behind a changed one: each block is found afresh by its name.
  for (const NyString& appName : names)
  {
    NyXDataStore::Block block;
    if (!m_pXData->find(appName, block)) continue;
    NyXDataStore::Bytes items(m_pXData->data().begin() +
                                  static_cast<std::ptrdiff_t>(block.dataStart),
                              m_pXData->data().begin() + static_cast<std::ptrdiff_t>(block.end));
    size_t pos = 0;
    size_t kept = 0;
    int depth = 0;
    bool stopped = false, invalidCode = false, damaged = false, repaired = false;
    try
    {
      while (pos < items.size())
      {
        const int code = 1000 + items[pos];
        if (!NyXDataStore::hasItemForm(code))
        {
          ++errors;
          auditInfo->printError(name, nyDbHostMessage(db, 599, code), nyDbHostMessage(db, 554),
                                nyDbHostMessage(db, 573));
          stopped = invalidCode = true;
          break;
        }
        NyUInt8* p = items.data() + pos + 1;
        const size_t size = NyXDataStore::payloadSize(code, p, items.size() - pos - 1);
        if (code == 1002)
        {
          depth += p[0] ? -1 : 1;
          if (depth < 0)
          {
            stopped = true;
            break;
          }
        }
        else if (code >= 1010 && code <= 1013)
        {
          double xyz[3];
          bool huge = false;
          for (int k = 0; k < 3; ++k)
          {
            xyz[k] = NyXDataStore::readDouble(p + 8 * k);
            huge = huge || std::fabs(xyz[k]) >= kHugeValue;
          }
          if (huge)
          {
            ++errors;
            auditInfo->printError(name, nyDbHostMessage(db, 601, code, xyz[0], xyz[1], xyz[2]),
                                  nyDbHostMessage(db, 554), nyDbHostMessage(db, 559, 0.0));
            if (fix)
              for (int k = 0; k < 3; ++k)
                if (std::fabs(xyz[k]) >= kHugeValue) NyXDataStore::writeDouble(p + 8 * k, 0.0);
            repaired = repaired || fix;
          }
        }
        else if ((code >= 1020 && code <= 1023) || (code >= 1030 && code <= 1033) ||
                 (code >= 1040 && code <= 1042))
        {
          const double value = NyXDataStore::readDouble(p);
          if (std::fabs(value) >= kHugeValue)
          {
            ++errors;
            auditInfo->printError(name, nyDbHostMessage(db, 602, code, value),
                                  nyDbHostMessage(db, 554), nyDbHostMessage(db, 559, 0.0));
            if (fix) NyXDataStore::writeDouble(p, 0.0);
            repaired = repaired || fix;
          }
        }
        else if (code == 1003 || code == 1005)
        {
          const NyDbHandle handle(NyXDataStore::readHandle(p));
          if (!handle.isNull())
          {
            const NyDbObjectId target = db ? db->getNyDbObjectId(handle) : NyDbObjectId();
            if (target.openObject(NyDb::kForRead, true).isNull())
            {
              ++errors;
              auditInfo->printError(
                  name, nyDbHostMessage(db, 598, (L"(" + handle.ascii() + L")").c_str()),
                  nyDbHostMessage(db, 554), nyDbHostMessage(db, 570));
              if (fix) std::memset(p, 0, 8);
              repaired = repaired || fix;
            }
          }
        }
        pos += 1 + size;
        ++kept;
      }
    }
    catch (const NyError&)
    {
      damaged = stopped = true;
    }
    if (depth != 0)
    {
      ++errors;
      auditInfo->printError(name, nyDbHostMessage(db, 603), nyDbHostMessage(db, 554),
                            nyDbHostMessage(db, 573));
    }
    if (damaged)
    {
      ++errors;
      auditInfo->printError(name, nyDbHostMessage(db, 597, block.name.c_str()),
                            nyDbHostMessage(db, 554), nyDbHostMessage(db, 573));
    }
    if (!fix) continue;
    if (stopped || depth != 0)
    {
      // An invalid code after good items keeps those items; other damage removes the data.
      if (invalidCode && kept > 0)
        items.resize(pos);
      else
        items.clear();
      m_pXData->setBlock(block.name, items);
    }
    else if (repaired)
      m_pXData->setBlock(block.name, items);
  }
  if (errors)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
}
