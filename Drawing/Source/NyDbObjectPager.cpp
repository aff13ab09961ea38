// NyDbObjectPager: the least-recently-used list through the stubs, page records written to and
// read from the host's storage, and the resolver that brings a paged object back.
#include "NyDbObjectPager.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectImpl.h"
#include "NyDbPageController.h"
#include "NyDbStub.h"
#include "NyMemory.h"
#include "NyMutex.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbPageController, NyRxObject)

// The pager of one database.
class NyDbObjectPager
{
public:
  int modes = 0;
  NyDbPageControllerPtr controller;
  NyDbStub* head = nullptr;
  NyMutex mutex;
  // The stub being paged out: closing its object does not move it in the list.
  NyDbStub* busy = nullptr;
};

namespace
{
struct PageEntry
{
  NyDbStub* previous;
  NyDbStub* next;
  int loadIndex;
};

PageEntry* entryOf(NyDbStub* stub)
{
  return static_cast<PageEntry*>(stub->getAuxPointer(NyDbStub::kAuxPageEntry));
}

void unlink(PageEntry* entry)
{
  if (entry->previous) entryOf(entry->previous)->next = entry->next;
  if (entry->next) entryOf(entry->next)->previous = entry->previous;
  entry->previous = entry->next = nullptr;
}

// Moves (or inserts) a stub to the most recently used end.
PageEntry* moveToMostRecent(NyDbObjectPager* pager, NyDbStub* stub)
{
  PageEntry* entry = entryOf(stub);
  if (entry)
    unlink(entry);
  else
  {
    entry = static_cast<PageEntry*>(nyMalloc(sizeof(PageEntry)));
    if (!entry) throw std::bad_alloc();
    *entry = PageEntry{nullptr, nullptr, 0};
    stub->setAuxPointer(NyDbStub::kAuxPageEntry, entry);
  }
  PageEntry* headEntry = entryOf(pager->head);
  entry->next = pager->head;
  entry->previous = headEntry->previous;
  entryOf(entry->previous)->next = stub;
  headEntry->previous = stub;
  return entry;
}

void removeFromList(NyDbStub* stub)
{
  PageEntry* entry = static_cast<PageEntry*>(stub->getAuxPointer(NyDbStub::kAuxPageEntry, true));
  if (!entry) return;
  unlink(entry);
  nyFree(entry);
}

NyDbObjectPager* pagerOf(NyDbDatabase* database)
{
  return database ? database->dbImpl()->m_pPager : nullptr;
}

// The page filers: the copy filer's layout, as filer type 5.
class PageFiler : public NyStaticRxObject<NyDbDwgCopyFiler>
{
public:
  explicit PageFiler(NyDbDatabase* database, NyStreamBuf* stream = nullptr)
  {
    if (stream) setStream(stream);
    setDatabase(database);
  }
  NyDb::FilerType filerType() const override { return NyDb::kPageFiler; }
};

// Stands in a stub for an object paged out under a key.
class NyObjPageResolver : public NyRxObject
{
public:
  NyObjPageResolver(NyDbObjectPager* pager, NyInt64 key) : m_pPager(pager), m_key(key) {}

  NyRxObject* queryX(const NyRxClass* protocolClass) const override
  {
    if (protocolClass && NyDbObject::desc() && protocolClass->isDerivedFrom(NyDbObject::desc()))
      return const_cast<NyObjPageResolver*>(this)->pageIn();
    return NyRxObject::queryX(protocolClass);
  }

private:
  NyDbObject* pageIn();

  NyDbObjectPager* m_pPager;
  NyInt64 m_key;
};

NyDbObject* NyObjPageResolver::pageIn()
{
  NyMutexAutoLock lock(m_pPager->mutex);
  // Putting the object into the stub releases this resolver: keep it alive meanwhile.
  NyRxObjectPtr self(this);
  NyStreamBufPtr stream = m_pPager->controller->readPage(m_key);
  if (stream.isNull()) throw NyError(eInvalidInput);
  NyDbDatabase* database = m_pPager->controller->database();
  database->setUndoSuspended(true);
  struct Resume
  {
    NyDbDatabase* database;
    ~Resume() { database->setUndoSuspended(false); }
  } resume{database};

  PageFiler filer(database, stream.get());
  NyRxClass* cls = static_cast<NyRxClass*>(filer.rdAddress());
  NyDbStub* stub = static_cast<NyDbStub*>(filer.rdAddress());
  NyGsCache* gsNode = static_cast<NyGsCache*>(filer.rdAddress());
  NyRxObjectPtr created = cls->create();
  NyDbObject* object = NyDbObject::cast(created.get());
  if (!object) throw NyError(eNotThatKindOfClass);
  NyDbObjectPtr keep(object);
  // An erased object stays erased: putting it back must not change the stub's erase marks.
  const NyUInt32 eraseMarks = stub->flags(NyDbStub::kErased | NyDbStub::kPermanentlyErased);
  stub->attachObject(object);
  stub->setFlags(eraseMarks, NyDbStub::kErased | NyDbStub::kPermanentlyErased);
  object->dwgInFields(&filer);
  NyDbObjectImpl* impl = object->impl();
  const NyInt32 reactors = filer.rdInt32();
  for (NyInt32 i = 0; i < reactors; ++i)
    impl->m_transientReactors.append(static_cast<NyDbObjectReactor*>(filer.rdAddress()));
  impl->m_pGsNode = gsNode;
  // Read back, the object is closed and unchanged.
  impl->setOpenMode(NyDb::kNotOpen);
  impl->setModified(false);
  stub->setFlags(0, NyDbStub::kResolverInSlot);
  return keep.detach();
}

NyResult pageOut(NyDbObjectPager* pager, NyDbStub* stub)
{
  NyDbDatabase* database = pager->controller->database();
  PageFiler filer(database);
  NyDbObjectId id(stub);
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    NyDbObjectImpl* impl = object->impl();
    filer.wrAddress(object->isA());
    filer.wrAddress(stub);
    filer.wrAddress(impl->m_pGsNode);
    object->dwgOutFields(&filer);
    const NyDbObjectReactorArray reactors = impl->m_transientReactors;
    filer.wrInt32(static_cast<NyInt32>(reactors.length()));
    for (NyDbObjectReactor* reactor : reactors)
      filer.wrAddress(reactor);
    filer.rewind();
    impl->m_pGsNode = nullptr;
    pager->busy = stub;
    object = nullptr;
    pager->busy = nullptr;
  }
  NyInt64 key = 0;
  if (!pager->controller->writePage(key, filer.stream())) return eOk;

  // The object goes; its stub keeps a resolver. The flag is set first, so that the object's
  // last release knows it is paged rather than deleted.
  stub->setFlags(NyDbStub::kResolverInSlot, NyDbStub::kResolverInSlot);
  NyRxObject* object = stub->slot();
  stub->forgetSlot();
  if (object) object->release();
  NyRxObjectPtr resolver(new NyRxObjectImpl<NyObjPageResolver>(pager, key), kNyRxObjAttach);
  stub->setSlot(resolver.get());
  removeFromList(stub);
  return eOk;
}

NyResult pageOne(NyDbObjectPager* pager, NyDbStub* stub)
{
  NyDbObject* object = stub->object();
  if (!object) return eOk;
  if (object->impl()->openMode() != NyDb::kNotOpen) return eInvalidOpenState;
  const NyResult veto = pager->controller->beforePaging(NyDbObjectId(stub));
  if (veto != eOk) return veto;
  // Objects are unloaded only when a file loader can read them again; a database without one
  // pages them out.
  if (pager->modes & NyDbPageController::kPage) return pageOut(pager, stub);
  return eOk;
}
} // namespace

void nyDbCreatePager(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  if (db->m_pPager || !db->m_pHostApp) return;
  NyDbPageControllerPtr controller(db->m_pHostApp->pageController());
  if (controller.isNull()) return;
  controller->setDatabase(database);
  const int modes = controller->pagingModes();
  // Unloading alone needs a partial load by a file loader, which this database is not in.
  if (!(modes & NyDbPageController::kPage)) return;
  NyDbObjectPager* pager = new NyDbObjectPager();
  pager->modes = modes;
  pager->controller = controller;
  pager->head = database->objectId().stub();
  PageEntry* headEntry = static_cast<PageEntry*>(nyMalloc(sizeof(PageEntry)));
  if (!headEntry)
  {
    delete pager;
    throw std::bad_alloc();
  }
  *headEntry = PageEntry{pager->head, pager->head, 0};
  pager->head->setAuxPointer(NyDbStub::kAuxPageEntry, headEntry);
  db->m_pPager = pager;
}

void nyDbDestroyPager(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbObjectPager* pager = db->m_pPager;
  if (!pager) return;
  db->m_pPager = nullptr;
  NyDbStub* stub = entryOf(pager->head)->next;
  while (stub && stub != pager->head)
  {
    PageEntry* entry = entryOf(stub);
    if (!entry) break;
    NyDbStub* next = entry->next;
    stub->getAuxPointer(NyDbStub::kAuxPageEntry, true);
    nyFree(entry);
    stub = next;
  }
  nyFree(pager->head->getAuxPointer(NyDbStub::kAuxPageEntry, true));
  delete pager;
}

bool nyDbTouchObject(NyDbDatabase* database, const NyDbObjectId& id)
{
  NyDbObjectPager* pager = pagerOf(database);
  if (!pager) return false;
  NyMutexAutoLock lock(pager->mutex);
  if (!(pager->modes & NyDbPageController::kNoTouchOnUse) && id.stub() != pager->busy &&
      id.stub() != pager->head)
    moveToMostRecent(pager, id.stub());
  return true;
}

void nyDbRegisterLoadedObject(NyDbDatabase* database, const NyDbObjectId& id, int loadIndex)
{
  NyDbObjectPager* pager = pagerOf(database);
  if (!pager) return;
  NyMutexAutoLock lock(pager->mutex);
  if (pager->modes & NyDbPageController::kUnload)
    moveToMostRecent(pager, id.stub())->loadIndex = loadIndex;
}

bool nyDbPageObjects(NyDbDatabase* database)
{
  NyDbObjectPager* pager = pagerOf(database);
  if (!pager) return false;
  NyMutexAutoLock lock(pager->mutex);
  if (!pager->head) throw NyError(eNotInitializedYet);
  NyDbStub* stub = entryOf(pager->head)->next;
  while (stub != pager->head)
  {
    NyDbStub* current = stub;
    stub = entryOf(current)->next;
    if (current->flags(NyDbStub::kPermanentlyErased))
    {
      removeFromList(current);
      continue;
    }
    if (pageOne(pager, current) == eStopPaging) break;
  }
  return true;
}
