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
  assertWriteEnabled();
  NyResult result = subErase(erasing);
  if (result != eOk) return result;
  stub->setFlags(erasing ? static_cast<NyUInt32>(NyDbStub::kErased) : 0u, NyDbStub::kErased);
  // Every owner above has changed since it was loaded (an ownership loop ends the walk).
  std::set<const NyDbStub*> visited;
  for (NyDbStub* owner = stub->ownerId().stub(); owner && visited.insert(owner).second;
       owner = owner->ownerId().stub())
    owner->setFlags(0, NyDbStub::kUnchangedSinceLoad);
  return eOk;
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

NyDbObjectIdArray NyDbObject::getPersistentReactors() const
{
  assertReadEnabled();
  return m_pImpl->m_persistentReactors;
}

void NyDbObject::notifyClose()
{
  NyDbObjectImpl* impl = m_pImpl;
  NyDbStub* stub = impl->m_id.stub();
  const bool erased = stub && stub->flags(NyDbStub::kErased) != 0;
  const bool eraseToggled = erased != impl->isSet(NyDbObjectImpl::kErasedNotified);
  const bool isNew = impl->isSet(NyDbObjectImpl::kNew);
  if (!isModified() && !eraseToggled && !isNew) return;

  NyDbDatabase* database = impl->m_pDatabase;
  NyDbDatabaseImpl* db = database ? database->dbImpl() : nullptr;
  impl->setFlag(NyDbObjectImpl::kNotifying, true);
  NyDbObjectReactorArray reactors = impl->m_transientReactors;
  for (NyDbObjectReactor* reactor : reactors)
  {
    if (!impl->m_transientReactors.contains(reactor)) continue;
    if (eraseToggled)
      reactor->erased(this, erased);
    else
      reactor->modified(this);
  }
  if (db && !db->m_notificationsSuppressed)
  {
    NyDbDatabaseReactorArray dbReactors = db->m_reactors;
    for (NyDbDatabaseReactor* reactor : dbReactors)
    {
      if (!db->m_reactors.contains(reactor)) continue;
      if (isNew)
        reactor->objectAppended(database, this);
      else if (eraseToggled)
        reactor->objectErased(database, this, erased);
      else
        reactor->objectModified(database, this);
    }
  }
  impl->setFlag(NyDbObjectImpl::kNotifying, false);
  impl->setFlag(NyDbObjectImpl::kErasedNotified, erased);
  if (stub)
  {
    stub->setFlags(NyDbStub::kReactorsNotified, NyDbStub::kReactorsNotified);
    stub->setFlags(0, NyDbStub::kUnchangedSinceLoad);
  }
  impl->setModified(false);
}

void NyDbObject::openedForModify(const NyDbObject*) {}
void NyDbObject::modified(const NyDbObject*) {}

void NyDbObjectReactor::openedForModify(const NyDbObject*) {}
void NyDbObjectReactor::modified(const NyDbObject*) {}
void NyDbObjectReactor::erased(const NyDbObject*, bool) {}
void NyDbObjectReactor::objectClosed(const NyDbObjectId&) {}
void NyDbObjectReactor::goodbye(const NyDbObject*) {}

NyResult NyDbObjectOverrule::open(NyDbObject* object, NyDb::OpenMode mode)
{
  NyRxOverrule* next = findNextOverrule(object);
  NyDbObjectOverrule* overrule = next ? NyDbObjectOverrule::cast(next) : nullptr;
  return overrule ? overrule->open(object, mode) : object->subOpen(mode);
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
