// Tests of the object iterators over paged entity lists, non-resident entities and lists
// chained through their entities.
#include "DrawingTestSupport.h"
#include "NyDbObjectIterator.h"

#include <gtest/gtest.h>

#include <vector>

class NyDbObjectIteratorTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbObjectId addEntity()
  {
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    return db->addNyDbObject(entity.get());
  }
  static std::vector<NyDbObjectId> walk(NyDbObjectIterator* it, bool forward, bool skipErased)
  {
    std::vector<NyDbObjectId> ids;
    for (it->start(forward, skipErased); !it->done(); it->step(forward, skipErased))
      ids.push_back(it->objectId());
    return ids;
  }
  NyDbDatabasePtr db;
};

TEST(NyLinkedArrayTest, PagesFillSplitAndEmpty)
{
  NyLinkedArray<int> list(2);
  for (int i = 1; i <= 5; ++i)
    list.push_back(i);
  EXPECT_EQ(5u, list.count());
  // Inserting in front of 4 on a full page moves 3 to the previous page or a new one.
  auto at = list.find(4);
  list.insert(at, 35);
  std::vector<int> items;
  for (int item : list)
    items.push_back(item);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 35, 4, 5}), items);
  EXPECT_EQ(35, list.removeAt(list.find(35)));
  list.resize(2);
  items.clear();
  for (int item : list)
    items.push_back(item);
  EXPECT_EQ((std::vector<int>{1, 2}), items);
  EXPECT_THROW(NyLinkedArray<int>(0), NyError);
}

TEST_F(NyDbObjectIteratorTest, WalksBothWaysAcrossPages)
{
  NyDbEntityList list(2);
  std::vector<NyDbObjectId> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(addEntity());
  for (const NyDbObjectId& id : ids)
    list.push_back(id);

  NyDbObjectIteratorPtr it = NyDbObjectIterator::newIterator(&list);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(ids, walk(it, true, false));
  EXPECT_EQ((std::vector<NyDbObjectId>{ids[2], ids[1], ids[0]}), walk(it, false, false));
  // Stepping back from the first entry ends the walk.
  it->start(true, false);
  it->step(false, false);
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());

  // The copy keeps its position.
  it->start(true, false);
  it->step(true, false);
  NyDbObjectIteratorPtr copy(it->clone().get());
  EXPECT_EQ(ids[1], copy->objectId());
  EXPECT_FALSE(copy->entity(NyDb::kForRead, false).isNull());
}

TEST_F(NyDbObjectIteratorTest, SkipsErasedAndSeeks)
{
  NyDbEntityList list(2);
  std::vector<NyDbObjectId> ids;
  for (int i = 0; i < 4; ++i)
  {
    ids.push_back(addEntity());
    list.push_back(ids.back());
  }
  ids[0].safeOpenObject(NyDb::kForWrite)->erase();
  ids[1].safeOpenObject(NyDb::kForWrite)->erase();
  NyDbObjectIteratorPtr it = NyDbObjectIterator::newIterator(&list);
  it->start(true, true);
  EXPECT_EQ(ids[2], it->objectId());
  EXPECT_EQ(4u, walk(it, true, false).size());

  EXPECT_TRUE(it->seek(ids[1]));
  EXPECT_EQ(ids[1], it->objectId());
  EXPECT_FALSE(it->seek(addEntity()));
  EXPECT_TRUE(it->done());

  NyDbEntityList empty(2);
  NyDbObjectIteratorPtr none = NyDbObjectIterator::newIterator(&empty);
  none->start(true, true);
  EXPECT_TRUE(none->done());
  EXPECT_THROW(NyDbObjectIterator::newIterator(nullptr), NyError);
}

TEST_F(NyDbObjectIteratorTest, NonResidentEntriesAreTheObjects)
{
  TestEntityPtr a(TestEntity::make(), kNyRxObjAttach);
  TestEntityPtr b(TestEntity::make(), kNyRxObjAttach);
  NyDbEntityList list(4);
  list.push_back(NyDbObjectId(reinterpret_cast<NyDbStub*>(static_cast<NyDbObject*>(a.get()))));
  list.push_back(NyDbObjectId(reinterpret_cast<NyDbStub*>(static_cast<NyDbObject*>(b.get()))));
  NyDbObjectIteratorPtr it = NyDbObjectIterator::newNonResidentIterator(&list);
  it->start(true, true);
  EXPECT_EQ(static_cast<NyDbEntity*>(a.get()), it->entity(NyDb::kForRead, false).get());
  EXPECT_THROW(it->objectId(), NyError);
  EXPECT_TRUE(it->seek(b.get()));
  EXPECT_EQ(static_cast<NyDbEntity*>(b.get()), it->entity(NyDb::kForRead, false).get());
}

TEST_F(NyDbObjectIteratorTest, ChainedListsFollowTheEntities)
{
  std::vector<NyDbObjectId> ids;
  for (int i = 0; i < 4; ++i)
    ids.push_back(addEntity());
  for (int i = 0; i < 4; ++i)
  {
    NyDbEntityPtr entity(ids[i].safeOpenObject(NyDb::kForWrite).get());
    entity->setNeighbourIds(i > 0 ? ids[i - 1] : NyDbObjectId(),
                            i < 3 ? ids[i + 1] : NyDbObjectId());
  }
  ids[0].safeOpenObject(NyDb::kForWrite)->erase();
  NyDbObjectIteratorPtr it = NyDbObjectIterator::newListIterator(ids[0], ids[3]);
  EXPECT_EQ((std::vector<NyDbObjectId>{ids[1], ids[2], ids[3]}), walk(it, true, true));
  EXPECT_EQ((std::vector<NyDbObjectId>{ids[3], ids[2], ids[1], ids[0]}), walk(it, false, false));
  // Seeking starts again from the first entity, wherever the iterator stands.
  it->start(false, false);
  EXPECT_TRUE(it->seek(ids[2]));
  EXPECT_EQ(ids[2], it->objectId());
  EXPECT_FALSE(it->seek(NyDbObjectId()));

  // A list member that is not an entity is refused.
  NyDbObjectId plain = addObject(db);
  NyDbEntityPtr(ids[3].safeOpenObject(NyDb::kForWrite).get())->setNeighbourIds(ids[2], plain);
  it->start(false, false);
  it->step(true, false);
  EXPECT_EQ(plain, it->objectId());
  EXPECT_THROW(it->step(true, false), NyError);
}
