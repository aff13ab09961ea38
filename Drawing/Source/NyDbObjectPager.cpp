// NyDbObjectPager: the least-recently-used list through the stubs, page records written to and
// read from the host's storage, and the resolver that brings a paged object back.
#include "NyDbObjectPager.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectImpl.h"
#include "NyDbPageController.h"
#include "NyDbStub.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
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

// Stands in a stub for an object that was dropped from memory and that the database's file
// loader reads again by its load index.
class NyObjLoadResolver : public NyRxObject
{
public:
  NyObjLoadResolver(const NyDbObjectId& id, int loadIndex) : m_id(id), m_loadIndex(loadIndex) {}

  NyRxObject* queryX(const NyRxClass* protocolClass) const override
  {
    if (protocolClass && NyDbObject::desc() && protocolClass->isDerivedFrom(NyDbObject::desc()))
      return const_cast<NyObjLoadResolver*>(this)->reload();
    return NyRxObject::queryX(protocolClass);
  }

protected:
  // What the reloaded object gets back beyond its fields; nothing here.
  virtual void restore(NyDbObject*) {}

private:
  NyDbObject* reload();

  NyDbObjectId m_id;
  NyInt32 m_loadIndex;
};

NyDbObject* NyObjLoadResolver::reload()
{
  NyDbStub* stub = m_id.stub();
  NyDbDatabase* database = stub ? stub->database() : nullptr;
  NyDbFilerController* loader = database ? database->fileLoader() : nullptr;
  if (!loader) return nullptr;
  // Emptying the slot releases this resolver: keep it alive meanwhile.
  NyRxObjectPtr self(this);
  stub->setFlags(NyDbStub::kBeingLoaded, NyDbStub::kBeingLoaded);
  stub->forgetSlot();
  release();
  struct EndLoading
  {
    NyDbStub* stub;
    ~EndLoading() { stub->setFlags(0, NyDbStub::kBeingLoaded); }
  } endLoading{stub};
  NyDbObjectPtr object(loader->loadObject(m_loadIndex), kNyRxObjAttach);
  if (object.isNull())
  {
    // The loader cannot read it: the resolver stays, so that a later open may try again.
    stub->setSlot(this);
    return nullptr;
  }
  stub->attachObject(object.get());
  stub->setFlags(0, NyDbStub::kUnloaded);
  NyDbObjectImpl* impl = object->impl();
  impl->setOpenMode(NyDb::kNotOpen);
  impl->setModified(false);
  restore(object.get());
  return object.detach();
}

// Gives the reloaded object its loader data back.
class NyObjUnloadResolver : public NyObjLoadResolver
{
public:
  NyObjUnloadResolver(const NyDbObjectId& id, int loadIndex, NyUInt64 loaderData)
      : NyObjLoadResolver(id, loadIndex), m_loaderData(loaderData)
  {
  }

protected:
  void restore(NyDbObject* object) override { object->impl()->m_fileInfo1 = m_loaderData; }

private:
  NyUInt64 m_loaderData;
};

// A viewport entity or viewport table record also gets back the graphics view it is shown in.
class NyObjUnloadResolverEx : public NyObjUnloadResolver
{
public:
  NyObjUnloadResolverEx(const NyDbObjectId& id, int loadIndex, NyUInt64 loaderData, NyUInt64 gsView)
      : NyObjUnloadResolver(id, loadIndex, loaderData), m_gsView(gsView)
  {
  }

protected:
  void restore(NyDbObject* object) override
  {
    NyObjUnloadResolver::restore(object);
    setGsView(object, m_gsView);
  }

public:
  // The graphics view slot of a viewport or viewport table record; null for other objects.
  static NyUInt64* gsViewSlot(NyDbObject* object)
  {
    if (NyDbViewport* viewport = NyDbViewport::cast(object))
      return &viewport->viewportImpl()->m_attachedGsView;
    if (NyDbViewportTableRecord* record = NyDbViewportTableRecord::cast(object))
      return &record->viewportImpl()->m_attachedGsView;
    return nullptr;
  }
  static void setGsView(NyDbObject* object, NyUInt64 gsView)
  {
    if (NyUInt64* slot = gsViewSlot(object)) *slot = gsView;
  }

private:
  NyUInt64 m_gsView;
};

// Drops an object that the file loader can read again; its stub keeps an unload resolver.
NyResult unloadObject(NyDbObjectPager* pager, NyDbStub* stub)
{
  PageEntry* entry = static_cast<PageEntry*>(stub->getAuxPointer(NyDbStub::kAuxPageEntry, true));
  int loadIndex = 0;
  if (entry)
  {
    loadIndex = entry->loadIndex;
    unlink(entry);
  }
  NyDbObject* object = stub->object();
  NyDbObjectImpl* impl = object->impl();
  // The loader data is the loader's per-object value: it goes with the resolver and comes back
  // with the reloaded object.
  const NyUInt64 loaderData = impl->m_fileInfo1;
  impl->m_fileInfo1 = 0;
  NyRxObjectPtr resolver;
  const NyDbObjectId id(stub);
  if (NyUInt64* gsView = NyObjUnloadResolverEx::gsViewSlot(object))
    resolver.attach(new NyRxObjectImpl<NyObjUnloadResolverEx>(id, loadIndex, loaderData, *gsView));
  else
    resolver.attach(new NyRxObjectImpl<NyObjUnloadResolver>(id, loadIndex, loaderData));
  stub->setFlags(NyDbStub::kUnloaded, NyDbStub::kUnloaded | NyDbStub::kUnchangedSinceLoad);
  stub->forgetSlot();
  object->release();
  stub->setSlot(resolver.get());
  nyFree(entry);
  return eOk;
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
  // An object unchanged since the file loader read it is dropped and read again on demand; one
  // that transient reactors watch, or that changed, must keep its state and is paged out.
  NyDbDatabase* database = stub->database();
  if ((pager->modes & NyDbPageController::kUnload) && stub->flags(NyDbStub::kUnchangedSinceLoad) &&
      database && database->fileLoader() && object->impl()->m_transientReactors.isEmpty())
    return unloadObject(pager, stub);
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
  // Unloading alone pages only what a partial load can read again.
  NyDbFilerController* loader = database->fileLoader();
  const bool partialLoad = loader && loader->isPartialLoad();
  if (!(modes & NyDbPageController::kPage) &&
      !((modes & NyDbPageController::kUnload) && partialLoad))
    return;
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

NyRxObjectPtr nyDbNewLoadResolver(const NyDbObjectId& id, int loadIndex)
{
  NyRxObjectPtr resolver;
  resolver.attach(new NyRxObjectImpl<NyObjLoadResolver>(id, loadIndex));
  return resolver;
}
