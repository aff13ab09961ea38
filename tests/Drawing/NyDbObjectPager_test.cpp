// Tests of object paging: objects written to the host's page storage and read back on open,
// objects that stay (open, vetoed), and databases without a controller.
#include "DrawingTestSupport.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectPager.h"
#include "NyDbPageController.h"
#include "NyDbViewport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// Keeps pages as byte strings; can veto objects by count.
class MemoryPageController : public NyStaticRxObject<NyDbPageController>
{
public:
  int modes = kPage;
  int stopAt = -1;
  int asked = 0;
  bool failWrites = false;
  std::map<NyInt64, std::vector<NyUInt8>> pages;
  NyDbDatabase* db = nullptr;

  int pagingModes() override { return modes; }
  NyStreamBufPtr readPage(NyInt64 key) override
  {
    auto found = pages.find(key);
    if (found == pages.end()) return NyStreamBufPtr();
    NyStreamBufPtr stream = nyDbNewMemoryStream();
    stream->putBytes(found->second.data(), static_cast<NyUInt32>(found->second.size()));
    stream->rewind();
    return stream;
  }
  bool writePage(NyInt64& key, NyStreamBuf* stream) override
  {
    if (failWrites) return false;
    std::vector<NyUInt8> bytes(stream->length() - stream->tell());
    if (!bytes.empty()) stream->getBytes(bytes.data(), static_cast<NyUInt32>(bytes.size()));
    key = static_cast<NyInt64>(pages.size()) + 100;
    pages[key] = bytes;
    return true;
  }
  NyResult setDatabase(NyDbDatabase* database) override
  {
    db = database;
    return eOk;
  }
  NyDbDatabase* database() override { return db; }
  NyResult beforePaging(const NyDbObjectId&) override
  {
    return ++asked == stopAt ? eStopPaging : eOk;
  }
};

class PagingHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  NyDbPageController* controller = nullptr;
  NyDbPageController* pageController() override { return controller; }
};

class CountingReactor : public NyStaticRxObject<NyDbObjectReactor>
{
};

// A partial file load: "reads" an object again from what it was given when it was registered.
class PartialLoader : public NyStaticRxObject<NyDbFilerController>
{
public:
  struct Saved
  {
    NyRxClass* cls;
    int value;
    NyString text;
  };
  NyDbDatabase* db = nullptr;
  bool partial = true;
  std::map<int, Saved> saved;
  std::vector<int> reads;

  NyDbDatabase* database() const override { return db; }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return 33;
  }
  bool isPartialLoad() const override { return partial; }
  NyDbObject* loadObject(int loadIndex) override
  {
    reads.push_back(loadIndex);
    auto found = saved.find(loadIndex);
    if (found == saved.end()) return nullptr;
    NyRxObjectPtr created = found->second.cls->create();
    if (TestObject* object = TestObject::cast(created.get()))
    {
      object->setValue(found->second.value);
      object->setText(found->second.text);
    }
    return static_cast<NyDbObject*>(created.detach());
  }

  // Adds the object as the loader would: registered with the pager under the index, marked
  // unchanged since loading, with the loader's own per-object value.
  NyDbObjectId load(NyDbDatabase* database, NyDbObject* object, int index)
  {
    NyDbObjectPtr keep(object, kNyRxObjAttach);
    const NyDbObjectId id = database->addNyDbObject(object);
    TestObject* test = TestObject::cast(object);
    saved[index] = Saved{object->isA(), test ? test->value() : 0, test ? test->text() : NyString()};
    object->impl()->m_fileInfo1 = 0xABC0 + index;
    keep = nullptr;
    nyDbRegisterLoadedObject(database, id, index);
    id.stub()->setFlags(NyDbStub::kUnchangedSinceLoad, NyDbStub::kUnchangedSinceLoad);
    return id;
  }
};

bool isUnloaded(const NyDbObjectId& id)
{
  return id.stub()->flags(NyDbStub::kUnloaded) != 0;
}

bool isPagedOut(const NyDbObjectId& id)
{
  return id.stub()->flags(NyDbStub::kResolverInSlot) != 0;
}
} // namespace

class NyDbObjectPagerTest : public DrawingTest
{
protected:
  MemoryPageController controller;
  PagingHost host;
};

TEST_F(NyDbObjectPagerTest, WithoutAControllerNothingIsPaged)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  EXPECT_FALSE(nyDbPageObjects(db.get()));
  EXPECT_FALSE(nyDbTouchObject(db.get(), addObject(db)));
  NyDbDatabasePtr plain = NyDbDatabase::createObject();
  EXPECT_FALSE(nyDbPageObjects(plain.get()));
}

TEST_F(NyDbObjectPagerTest, UnloadingAloneMakesNoPagerForANewDatabase)
{
  controller.modes = MemoryPageController::kUnload;
  host.controller = &controller;
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  EXPECT_FALSE(nyDbPageObjects(db.get()));
}

TEST_F(NyDbObjectPagerTest, PagedObjectsComeBackWhole)
{
  host.controller = &controller;
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  CountingReactor reactor;
  NyDbObjectId id = addObject(db, 42);
  NyGsCache* node = reinterpret_cast<NyGsCache*>(0x1234);
  {
    TestObjectPtr object(id.safeOpenObject(NyDb::kForWrite).get());
    object->setText(NyString(L'w', 65535));
    object->addReactor(&reactor);
    object->setGsNode(node);
  }
  NyDbObjectId other = addObject(db, 7);
  // Erased objects stay only in a database that records undo.
  db->disableUndoRecording(false);
  db->startUndoRecord();
  other.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_TRUE(nyDbPageObjects(db.get()));
  EXPECT_TRUE(isPagedOut(id));
  EXPECT_TRUE(isPagedOut(other));
  EXPECT_EQ(2u, controller.pages.size());

  TestObjectPtr back(id.safeOpenObject().get());
  EXPECT_FALSE(isPagedOut(id));
  EXPECT_EQ(TestObject::desc(), back->isA());
  EXPECT_EQ(42, back->value());
  EXPECT_EQ(65535, back->text().getLength());
  EXPECT_EQ(id, back->objectId());
  EXPECT_EQ(node, back->gsNode());
  EXPECT_TRUE(back->reactors().contains(&reactor));
  EXPECT_FALSE(back->isModified());
  back->removeReactor(&reactor);
  // An erased object comes back erased.
  EXPECT_TRUE(other.isErased());
  EXPECT_EQ(7, TestObjectPtr(other.safeOpenObject(NyDb::kForRead, true).get())->value());
}

TEST_F(NyDbObjectPagerTest, OpenAndVetoedObjectsStay)
{
  host.controller = &controller;
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  std::vector<NyDbObjectId> ids;
  for (int i = 0; i < 5; ++i)
    ids.push_back(addObject(db, i));
  NyDbObjectPtr held = ids[0].safeOpenObject();
  controller.stopAt = 3;
  nyDbPageObjects(db.get());
  // The open object is never paged; the walk stops at the third object asked about.
  EXPECT_FALSE(isPagedOut(ids[0]));
  EXPECT_TRUE(isPagedOut(ids[1]));
  EXPECT_TRUE(isPagedOut(ids[2]));
  EXPECT_FALSE(isPagedOut(ids[3]));
  EXPECT_FALSE(isPagedOut(ids[4]));
}

TEST_F(NyDbObjectPagerTest, AFailedWriteKeepsTheObject)
{
  host.controller = &controller;
  controller.failWrites = true;
  NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
  NyDbObjectId id = addObject(db, 3);
  EXPECT_TRUE(nyDbPageObjects(db.get()));
  EXPECT_FALSE(isPagedOut(id));
  EXPECT_EQ(3, TestObjectPtr(id.safeOpenObject().get())->value());
}

class NyDbObjectUnloadTest : public NyDbObjectPagerTest
{
protected:
  PartialLoader loader;

  NyDbDatabasePtr loadingDatabase(int modes)
  {
    controller.modes = modes;
    host.controller = &controller;
    NyDbDatabasePtr db = NyDbDatabase::createObject(&host);
    loader.db = db.get();
    db->setFileLoader(&loader);
    return db;
  }
  TestObject* testObject(int value, const wchar_t* text)
  {
    TestObject* object = TestObject::make();
    object->setValue(value);
    object->setText(NyString(text));
    return object;
  }
};

TEST_F(NyDbObjectUnloadTest, UnloadingNeedsAPartialLoad)
{
  loader.partial = false;
  NyDbDatabasePtr db = loadingDatabase(MemoryPageController::kUnload);
  EXPECT_FALSE(nyDbPageObjects(db.get()));
  db->setFileLoader(nullptr);
}

TEST_F(NyDbObjectUnloadTest, UnloadedObjectsAreReadAgainWhole)
{
  NyDbDatabasePtr db = loadingDatabase(MemoryPageController::kUnload);
  const NyDbObjectId first = loader.load(db.get(), testObject(11, L"first"), 5);
  const NyDbObjectId second = loader.load(db.get(), testObject(22, L"second"), 9);
  EXPECT_TRUE(nyDbPageObjects(db.get()));
  EXPECT_TRUE(isUnloaded(first));
  EXPECT_TRUE(isUnloaded(second));
  EXPECT_TRUE(loader.reads.empty());
  EXPECT_TRUE(controller.pages.empty());

  TestObjectPtr back(second.safeOpenObject().get());
  EXPECT_EQ(std::vector<int>{9}, loader.reads);
  EXPECT_FALSE(isUnloaded(second));
  EXPECT_EQ(second, back->objectId());
  EXPECT_EQ(22, back->value());
  EXPECT_EQ(NyString(L"second"), back->text());
  EXPECT_EQ(0xABC9u, back->impl()->m_fileInfo1);
  EXPECT_FALSE(back->isModified());
  back = nullptr;
  EXPECT_EQ(11, TestObjectPtr(first.safeOpenObject().get())->value());
  // Only the loader marks objects unchanged since loading; a reloaded object is not marked.
  EXPECT_FALSE(second.stub()->flags(NyDbStub::kUnchangedSinceLoad));
}

TEST_F(NyDbObjectUnloadTest, ChangedOrWatchedObjectsArePagedOutInstead)
{
  NyDbDatabasePtr db = loadingDatabase(MemoryPageController::kUnload | MemoryPageController::kPage);
  CountingReactor reactor;
  const NyDbObjectId unchanged = loader.load(db.get(), testObject(1, L"a"), 1);
  const NyDbObjectId watched = loader.load(db.get(), testObject(2, L"b"), 2);
  const NyDbObjectId changed = loader.load(db.get(), testObject(3, L"c"), 3);
  TestObjectPtr(watched.safeOpenObject(NyDb::kForWrite).get())->addReactor(&reactor);
  watched.stub()->setFlags(NyDbStub::kUnchangedSinceLoad, NyDbStub::kUnchangedSinceLoad);
  TestObjectPtr(changed.safeOpenObject(NyDb::kForWrite).get())->setValue(33);
  EXPECT_FALSE(changed.stub()->flags(NyDbStub::kUnchangedSinceLoad));

  EXPECT_TRUE(nyDbPageObjects(db.get()));
  EXPECT_TRUE(isUnloaded(unchanged));
  EXPECT_TRUE(isPagedOut(watched));
  EXPECT_TRUE(isPagedOut(changed));
  EXPECT_EQ(33, TestObjectPtr(changed.safeOpenObject().get())->value());
  TestObjectPtr back(watched.safeOpenObject().get());
  EXPECT_TRUE(back->reactors().contains(&reactor));
  back->removeReactor(&reactor);
  // Only the unloaded object was read from the file again.
  EXPECT_EQ(1, TestObjectPtr(unchanged.safeOpenObject().get())->value());
  EXPECT_EQ(std::vector<int>{1}, loader.reads);
}

TEST_F(NyDbObjectUnloadTest, UnloadOnlyModeLeavesChangedObjectsInMemory)
{
  NyDbDatabasePtr db = loadingDatabase(MemoryPageController::kUnload);
  const NyDbObjectId changed = loader.load(db.get(), testObject(3, L"c"), 3);
  TestObjectPtr(changed.safeOpenObject(NyDb::kForWrite).get())->setValue(4);
  EXPECT_TRUE(nyDbPageObjects(db.get()));
  EXPECT_FALSE(isUnloaded(changed));
  EXPECT_FALSE(isPagedOut(changed));
  EXPECT_EQ(4, TestObjectPtr(changed.safeOpenObject().get())->value());
}

TEST_F(NyDbObjectUnloadTest, ViewportsKeepTheirGraphicsView)
{
  NyDbDatabasePtr db = loadingDatabase(MemoryPageController::kUnload);
  // A viewport closes against the drawing's spaces.
  db->initialize(0);
  NyDbViewportPtr viewport = NyDbViewport::cast(NyDbViewport::desc()->create().get());
  viewport->viewportImpl()->m_attachedGsView = 0x5678;
  const NyDbObjectId id = loader.load(db.get(), viewport.detach(), 4);
  EXPECT_TRUE(nyDbPageObjects(db.get()));
  ASSERT_TRUE(isUnloaded(id));
  NyDbObjectPtr back = id.safeOpenObject();
  ASSERT_TRUE(NyDbViewport::cast(back.get()));
  EXPECT_EQ(0x5678u, NyDbViewport::cast(back.get())->viewportImpl()->m_attachedGsView);
}
