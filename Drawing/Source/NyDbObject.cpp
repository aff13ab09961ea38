// NyDbObject: counting and closing, the open-state checks, erasing, reactors and the common
// filing entry points of database objects; NyDbObjectImpl's open-state model.
#include "NyDbObject.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbObjectImpl.h"
#include "NyDbObjectPager.h"
#include "NyDbStub.h"
#include "NyDbUndoFiler.h"
#include "NyErrorContextWithId.h"
#include "NyMutex.h"
#include "NyThreadsCounter.h"

#include <set>

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbObject, NyGiDrawable, L"AcDbObject", NyDb::kDHL_1012, 0, 0, L"",
                             L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectReactor, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectOverrule, NyRxOverrule)

// ---------------------------------------------------------------------------------------------
// NyDbObjectImpl

NyDbObjectImpl::NyDbObjectImpl()
    : m_nRefCounter(1), m_fileInfo1(0), m_fileInfo2(0), m_pDatabase(nullptr), m_nUndoMark(0),
      m_nModifiedMark(0), m_nUndoDisable(0),
      m_flags(kNew | kOpenForRead | kOpenForWrite | kModified), m_pGsNode(nullptr)
{
}

NyDbObjectImpl::~NyDbObjectImpl() = default;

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
  return dwgInFields(filer);
}

void NyDbObject::dwgOut(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  dwgOutFields(filer);
}

NyResult NyDbObject::dwgInFields(NyDbDwgFiler*)
{
  assertWriteEnabled();
  return eOk;
}

void NyDbObject::dwgOutFields(NyDbDwgFiler*) const
{
  assertReadEnabled();
}

NyResult NyDbObject::dxfInFields(NyDbDxfFiler*)
{
  assertWriteEnabled();
  return eOk;
}

void NyDbObject::dxfOutFields(NyDbDxfFiler*) const
{
  assertReadEnabled();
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
  case 13:
    object->removePersistentReactor(undoFiler->rdSoftPointerId());
    return eOk;
  case 14:
    object->addPersistentReactor(undoFiler->rdSoftPointerId());
    return eOk;
  default:
    // Records this build does not write are ignored.
    return eOk;
  }
}
