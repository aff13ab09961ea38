// NyDbObjectId and NyDbStub: stubs, their auxiliary values and factories, and opening objects by
// id in the three threading modes of a database.
#include "NyDbObjectId.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"
#include "NyDbUndoFiler.h"
#include "NyErrorContextWithId.h"
#include "NyMemory.h"
#include "NyMutex.h"
#include "NyRxOverrule.h"
#include "NyThreadsCounter.h"

#include <atomic>
#include <new>
#include <set>

const NyDbObjectId NyDbObjectId::kNull;

namespace
{
const NyDbHandle g_nullHandle;

// The key bits of the auxiliary list, in list order.
const NyUInt32 kAuxKeys[] = {NyDbStub::kAuxReserved, NyDbStub::kAuxRedirection,
                             NyDbStub::kAuxPageEntry};

NyDbStubFactory* createExtFactory(NyDbDatabase*, NyDbDatabaseImpl*, NyDbObjectImpl*)
{
  return new NyDbStubExtFactory();
}

NyDbStubFactoryCreator g_stubFactoryCreator = &createExtFactory;
} // namespace

// ---------------------------------------------------------------------------------------------
// Stub factories

void nySetStubFactoryCreator(NyDbStubFactoryCreator creator)
{
  g_stubFactoryCreator = creator ? creator : &createExtFactory;
}

NyDbStubFactoryCreator nyStubFactoryCreator()
{
  return g_stubFactoryCreator;
}

NyDbStubFactory::~NyDbStubFactory() = default;

NyDbStub* NyDbStubFactory::newStub(NyDbDatabase* database, const NyDbHandle& handle)
{
  void* memory = nyMalloc(sizeof(NyDbStub));
  if (!memory) throw std::bad_alloc();
  return ::new (memory) NyDbStub(database, handle);
}

void NyDbStubFactory::deleteStub(NyDbStub* stub)
{
  if (!stub) return;
  stub->detachObject();
  if (stub->m_pObject)
  {
    NyRxObject* object = stub->m_pObject;
    stub->m_pObject = nullptr;
    object->release();
  }
  stub->freeAuxNodes();
  stub->~NyDbStub();
  nyFree(stub);
}

NyDbStub* NyDbStubExtFactory::createStub(NyDbDatabase* database, const NyDbHandle& handle)
{
  return newStub(database, handle);
}

void NyDbStubExtFactory::freeStub(NyDbStub* stub)
{
  deleteStub(stub);
}

// ---------------------------------------------------------------------------------------------
// NyDbStub

NyDbStub::NyDbStub(NyDbDatabase* database, const NyDbHandle& handle)
    : m_flags(0), m_aux(0), m_handle(handle), m_pObject(nullptr), m_pOwner(nullptr),
      m_pDatabase(database)
{
}

NyUInt32 NyDbStub::flagsAcquire() const
{
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return m_flags;
}

NyDbStub::AuxNode* NyDbStub::findAux(NyUInt32 key, AuxNode** previous)
{
  // Walk the nodes of the keys below `key` that are present; the node reached holds `key` when
  // its bit is set, otherwise the remembered node is the one `key` belongs after.
  AuxNode* node = reinterpret_cast<AuxNode*>(static_cast<std::uintptr_t>(m_aux));
  AuxNode* before = nullptr;
  for (NyUInt32 bit : kAuxKeys)
  {
    if (bit >= key) break;
    if (m_flags & bit)
    {
      before = node;
      node = node ? node->next : nullptr;
    }
  }
  if (previous) *previous = before;
  return (m_flags & key) ? node : nullptr;
}

NyUInt64 NyDbStub::getAuxData(NyUInt32 key, bool remove)
{
  if (!(m_flags & key)) return 0;
  if (m_flags & kSingleAux)
  {
    const NyUInt64 value = m_aux;
    if (remove)
    {
      m_flags &= ~(key | kSingleAux);
      m_aux = 0;
    }
    return value;
  }
  AuxNode* previous = nullptr;
  AuxNode* node = findAux(key, &previous);
  if (!node) return 0;
  const NyUInt64 value = node->value;
  if (remove)
  {
    if (previous)
      previous->next = node->next;
    else
      m_aux = static_cast<NyUInt64>(reinterpret_cast<std::uintptr_t>(node->next));
    nyFree(node);
    m_flags &= ~key;
    // A single value left moves into the slot itself.
    AuxNode* head = reinterpret_cast<AuxNode*>(static_cast<std::uintptr_t>(m_aux));
    if (head && !head->next)
    {
      m_aux = head->value;
      nyFree(head);
      m_flags |= kSingleAux;
    }
  }
  return value;
}

void NyDbStub::setAuxData(NyUInt32 key, NyUInt64 value)
{
  if (m_flags & key)
  {
    if (m_flags & kSingleAux)
      m_aux = value;
    else if (AuxNode* node = findAux(key, nullptr))
      node->value = value;
    return;
  }
  if (!(m_flags & kSingleAux) && m_aux == 0)
  {
    m_aux = value;
    m_flags |= kSingleAux | key;
    return;
  }
  if (m_flags & kSingleAux)
  {
    AuxNode* first = static_cast<AuxNode*>(nyMalloc(sizeof(AuxNode)));
    if (!first) throw std::bad_alloc();
    first->value = m_aux;
    first->next = nullptr;
    m_aux = static_cast<NyUInt64>(reinterpret_cast<std::uintptr_t>(first));
    m_flags &= ~kSingleAux;
  }
  AuxNode* node = static_cast<AuxNode*>(nyMalloc(sizeof(AuxNode)));
  if (!node) throw std::bad_alloc();
  node->value = value;
  AuxNode* previous = nullptr;
  findAux(key, &previous);
  if (previous)
  {
    node->next = previous->next;
    previous->next = node;
  }
  else
  {
    node->next = reinterpret_cast<AuxNode*>(static_cast<std::uintptr_t>(m_aux));
    m_aux = static_cast<NyUInt64>(reinterpret_cast<std::uintptr_t>(node));
  }
  m_flags |= key;
}

void NyDbStub::freeAuxNodes()
{
  if (!(m_flags & kSingleAux))
  {
    AuxNode* node = reinterpret_cast<AuxNode*>(static_cast<std::uintptr_t>(m_aux));
    while (node)
    {
      AuxNode* next = node->next;
      nyFree(node);
      node = next;
    }
  }
  m_aux = 0;
  m_flags &= ~(kSingleAux | kAuxReserved | kAuxRedirection | kAuxPageEntry);
}

NyDbObject* NyDbStub::object() const
{
  if (!m_pObject || holdsResolver()) return nullptr;
  return static_cast<NyDbObject*>(m_pObject);
}

void NyDbStub::setSlot(NyRxObject* object)
{
  if (object) object->addRef();
  NyRxObject* old = m_pObject;
  m_pObject = object;
  if (old) old->release();
}

void NyDbStub::attachObject(NyDbObject* object)
{
  setSlot(object);
  m_flags &= ~(kErased | kPermanentlyErased);
  if (object)
  {
    NyDbObjectImpl* impl = object->impl();
    impl->m_id = NyDbObjectId(this);
    impl->m_pDatabase = m_pDatabase;
  }
}

void NyDbStub::detachObject()
{
  if (!m_pObject || holdsResolver()) return;
  NyDbObject* object = static_cast<NyDbObject*>(m_pObject);
  if (object->numRefs() < 2) return;
  NyDbObjectImpl* impl = object->impl();
  if (impl && impl->m_id.stub() == this)
  {
    impl->m_id = NyDbObjectId();
    impl->m_pDatabase = nullptr;
  }
  m_pObject = nullptr;
  object->release();
}

void NyDbStub::discardObject()
{
  m_flags |= kPermanentlyErased;
  detachObject();
}

void NyDbStub::releaseSlot()
{
  if (!m_pObject) return;
  NyRxObject* slot = m_pObject;
  if (!holdsResolver())
  {
    NyDbObjectImpl* impl = static_cast<NyDbObject*>(slot)->impl();
    if (impl && impl->m_id.stub() == this)
    {
      impl->m_id = NyDbObjectId();
      impl->m_pDatabase = nullptr;
    }
  }
  m_pObject = nullptr;
  slot->release();
}

void NyDbStub::pinForRead()
{
  if (m_pObject) m_pObject->addRef();
  m_flags |= kPinnedForRead;
}

void NyDbStub::unpinRead()
{
  m_flags &= ~kPinnedForRead;
  if (m_pObject) m_pObject->release();
}

bool NyDbStub::isBeingLoaded() const
{
  if (!m_pDatabase) return false;
  NyDbDatabaseImpl* db = m_pDatabase->dbImpl();
  if (!db || !db->m_multithreadedLoading) return false;
  return (flagsAcquire() & kBeingLoaded) != 0 || m_pObject != nullptr;
}

NyDbObjectId NyDbStub::redirectedId()
{
  if (m_flags & kRedirected) return getAuxId(kAuxRedirection);
  return NyDbObjectId(this);
}

// ---------------------------------------------------------------------------------------------
// NyDbObjectId

bool NyDbObjectId::isValid() const
{
  if (!m_pStub) return false;
  if (m_pStub->slot()) return true;
  return m_pStub->isBeingLoaded();
}

bool NyDbObjectId::isErased() const
{
  if (!m_pStub) return true;
  if (!m_pStub->slot() && !m_pStub->isBeingLoaded()) return true;
  return m_pStub->flags(NyDbStub::kErased | NyDbStub::kPermanentlyErased) != 0;
}

bool NyDbObjectId::isErasedAlongOwners() const
{
  // A damaged drawing can hold an ownership loop: stop at an owner already visited.
  std::set<const NyDbStub*> visited;
  NyDbObjectId current = *this;
  while (true)
  {
    if (current.isErased()) return true;
    if (!visited.insert(current.stub()).second) return false;
    NyDbObjectPtr object = current.openObject(NyDb::kForRead, false);
    if (object.isNull()) return true;
    NyDbObjectId owner = current.stub()->ownerId();
    if (owner.isNull()) return false;
    current = owner;
  }
}

bool NyDbObjectId::isUnloaded() const
{
  return m_pStub && m_pStub->flags(NyDbStub::kUnloaded) != 0;
}

NyDbDatabase* NyDbObjectId::database() const
{
  if (!m_pStub) return nullptr;
  if (m_pStub->flags(NyDbStub::kRedirected))
  {
    NyDbObjectId target = m_pStub->getAuxId(NyDbStub::kAuxRedirection);
    return target.ownDatabase();
  }
  return m_pStub->database();
}

NyDbDatabase* NyDbObjectId::ownDatabase() const
{
  return m_pStub ? m_pStub->database() : nullptr;
}

const NyDbHandle& NyDbObjectId::getHandle() const
{
  if (!m_pStub) return g_nullHandle;
  if (m_pStub->flags(NyDbStub::kRedirected))
  {
    NyDbObjectId target = m_pStub->getAuxId(NyDbStub::kAuxRedirection);
    return target.ownHandle();
  }
  return m_pStub->handle();
}

const NyDbHandle& NyDbObjectId::ownHandle() const
{
  return m_pStub ? m_pStub->handle() : g_nullHandle;
}

void NyDbObjectId::convertToRedirectedId()
{
  if (m_pStub && m_pStub->flags(NyDbStub::kRedirected))
    m_pStub = m_pStub->getAuxId(NyDbStub::kAuxRedirection).stub();
}

NyRxClass* NyDbObjectId::classOfObject() const
{
  if (m_pStub)
  {
    if (m_pStub->holdsResolver())
    {
      NyDbObjectPtr object = openObject(NyDb::kForRead, true);
      if (!object.isNull()) return object->isA();
    }
    else if (NyDbObject* object = m_pStub->object())
      return object->isA();
  }
  return NyRxObject::desc();
}

void NyDbObjectId::attachObject(NyDbObject* object) const
{
  if (m_pStub) m_pStub->attachObject(object);
}

namespace
{
// Opens from the stub without any lock; `previous` receives the object's open state before.
NyResult plainOpen(NyDbStub* stub, NyDbObjectPtr& out, NyDb::OpenMode mode, bool openErased,
                   NyDb::OpenMode* previous)
{
  // The stub's reference keeps the object alive here: no reference of our own is taken until
  // the open succeeds, so that an early return does not close the object.
  NyDbObject* object = nullptr;
  if (stub->holdsResolver())
  {
    NyRxObject* slot = stub->slot();
    NyRxObject* answer = slot ? slot->queryX(NyDbObject::desc()) : nullptr;
    object = static_cast<NyDbObject*>(answer);
    if (object)
    {
      // The produced object replaces the resolver in the slot; the query's own reference goes.
      stub->setSlot(object);
      object->impl()->m_nRefCounter.decrement();
    }
  }
  else
    object = stub->object();

  if (!object)
  {
    stub->setFlags(NyDbStub::kPermanentlyErased, NyDbStub::kPermanentlyErased);
    out = nullptr;
    return ePermanentlyErased;
  }

  NyDbObjectImpl* impl = object->impl();
  const NyDb::OpenMode before = impl->openMode();
  if (previous) *previous = before;
  if (before == NyDb::kNotOpen)
    impl->setFlag(NyDbObjectImpl::kErasedNotified, NyDbObjectId(stub).isErased());
  else if (mode == NyDb::kForWrite || mode == NyDb::kForNotify)
  {
    if (impl->isSet(NyDbObjectImpl::kNotifying))
    {
      out = nullptr;
      return eWasNotifying;
    }
    if (impl->isSet(NyDbObjectImpl::kUndoing) && !impl->isSet(NyDbObjectImpl::kInModifiedList))
    {
      out = nullptr;
      return eWasOpenForUndo;
    }
  }

  impl->setOpenMode(mode);

  NyResult result = eOk;
  if (!stub->flags(NyDbStub::kDatabaseObject))
  {
    NyRxOverrule* overrule = NyRxOverrule::findOverrule(object, 1);
    NyDbObjectOverrule* objectOverrule =
        overrule && NyDbObjectOverrule::desc() ? NyDbObjectOverrule::cast(overrule) : nullptr;
    result = objectOverrule ? objectOverrule->open(object, mode) : object->subOpen(mode);
  }
  if (result != eOk)
  {
    out = nullptr;
    // Take back only the state just entered, then re-enter the one the object had.
    switch (mode)
    {
    case NyDb::kForWrite:
      impl->setFlag(NyDbObjectImpl::kOpenForWrite, false);
      break;
    case NyDb::kForNotify:
      impl->setFlag(NyDbObjectImpl::kOpenForNotify, false);
      break;
    default:
      impl->setFlag(NyDbObjectImpl::kOpenForRead, false);
      break;
    }
    if (before != NyDb::kNotOpen) impl->setOpenMode(before);
    return result;
  }

  if (!openErased && NyDbObjectId(stub).isErased())
    out = nullptr;
  else
    out = object;
  return eOk;
}

NyResult lockedOpen(NyDbStub* stub, NyDbObjectPtr& out, NyDb::OpenMode mode, bool openErased,
                    NyDbDatabaseImpl* db)
{
  if (stub->isPinnedForRead() && mode == NyDb::kForRead)
  {
    out = stub->object();
    return eOk;
  }
  NyMutex* mutex = nullptr;
  if (!stub->flags(NyDbStub::kNoObjectLock) && nyThreadsCounter().count() >= 2 &&
      db->m_threadingMode == 2)
    mutex = db->acquireObjectMutex(stub);
  struct Guard
  {
    NyDbDatabaseImpl* db;
    const NyDbStub* stub;
    NyMutex* mutex;
    ~Guard()
    {
      if (mutex)
      {
        mutex->unlock();
        db->releaseObjectMutex(stub);
      }
    }
  } guard{db, stub, mutex};
  if (mutex) mutex->lock();

  NyDb::OpenMode before = NyDb::kNotOpen;
  NyResult result = plainOpen(stub, out, mode, openErased, &before);
  if (result == eOk)
  {
    if (mode == NyDb::kForRead)
    {
      if (before == NyDb::kNotOpen && !stub->isPinnedForRead()) stub->pinForRead();
    }
    else if (stub->isPinnedForRead())
      stub->unpinRead();
  }
  return result;
}
} // namespace

NyResult NyDbObjectId::openObject(NyDbObjectPtr& out, NyDb::OpenMode mode, bool openErased) const
{
  if (!m_pStub)
  {
    out = nullptr;
    return eNullObjectId;
  }
  if (m_pStub->flags(NyDbStub::kRedirected))
  {
    NyDbObjectId target = m_pStub->getAuxId(NyDbStub::kAuxRedirection);
    if (target.stub() != m_pStub) return target.openObject(out, mode, openErased);
  }
  if (!openErased && isErased())
  {
    out = nullptr;
    return eWasErased;
  }
  NyDbDatabase* database = m_pStub->database();
  NyDbDatabaseImpl* db = database ? database->dbImpl() : nullptr;
  const int threading = db ? db->m_threadingMode : 0;
  if (threading == 1 && db->m_multithreadedLoading)
  {
    const NyUInt32 flags = m_pStub->flagsAcquire();
    if (flags & NyDbStub::kPinnedForRead)
    {
      out = m_pStub->object();
      return eOk;
    }
    if (flags & (NyDbStub::kBeingLoaded | NyDbStub::kUnloaded)) return eWrongObjectType;
    return lockedOpen(m_pStub, out, mode, openErased, db);
  }
  if (threading == 2) return lockedOpen(m_pStub, out, mode, openErased, db);
  return plainOpen(m_pStub, out, mode, openErased, nullptr);
}

NyDbObjectPtr NyDbObjectId::openObject(NyDb::OpenMode mode, bool openErased) const
{
  NyDbObjectPtr object;
  if (openObject(object, mode, openErased) != eOk) object = nullptr;
  return object;
}

NyDbObjectPtr NyDbObjectId::safeOpenObject(NyDb::OpenMode mode, bool openErased) const
{
  NyDbObjectPtr object;
  const NyResult result = openObject(object, mode, openErased);
  if (result != eOk) throw NyError_WithId(result, *this);
  return object;
}

void NyDbObjectId::comparable(NyDbObjectId& a, NyDbObjectId& b)
{
  if (a.m_pStub && b.m_pStub && a.m_pStub->database() != b.m_pStub->database())
  {
    a.convertToRedirectedId();
    b.convertToRedirectedId();
  }
}

#define NY_ID_COMPARE(op)                                                                          \
  bool NyDbObjectId::operator op(const NyDbObjectId& other) const                                  \
  {                                                                                                \
    NyDbObjectId a = *this, b = other;                                                             \
    comparable(a, b);                                                                              \
    return reinterpret_cast<std::uintptr_t>(a.m_pStub)                                             \
        op reinterpret_cast<std::uintptr_t>(b.m_pStub);                                            \
  }
NY_ID_COMPARE(<)
NY_ID_COMPARE(>)
NY_ID_COMPARE(<=)
NY_ID_COMPARE(>=)
NY_ID_COMPARE(==)
NY_ID_COMPARE(!=)
#undef NY_ID_COMPARE
