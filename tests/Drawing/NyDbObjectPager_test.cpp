// Tests of object paging: objects written to the host's page storage and read back on open,
// objects that stay (open, vetoed), and databases without a controller.
#include "DrawingTestSupport.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectPager.h"
#include "NyDbPageController.h"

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
