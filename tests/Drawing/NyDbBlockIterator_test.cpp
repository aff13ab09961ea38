// Tests of the plain block walk: entity order, erased entities, an empty block and seeking.
#include "DrawingTestSupport.h"
#include "NyDbBlockIterator.h"
#include "NyDbBlockTableRecord.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

namespace
{
class NyDbBlockIteratorTest : public DrawingTest
{
};

TEST_F(NyDbBlockIteratorTest, WalksTheLiveEntitiesInOrder)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  NyDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(NyDb::kForWrite).get());
  NyDbBlockIteratorPtr walk = NyDbBlockIterator::newBlockIterator(space.get());
  walk->start();
  EXPECT_TRUE(walk->id().isNull()) << "an empty block";

  NyDbObjectId ids[4];
  for (NyDbObjectId& id : ids)
  {
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    id = space->appendNyDbEntity(entity.get());
  }
  ids[2].safeOpenObject(NyDb::kForWrite)->erase();

  walk->start();
  EXPECT_EQ(ids[0], walk->id());
  EXPECT_EQ(ids[1], walk->next());
  EXPECT_EQ(ids[3], walk->next()) << "the erased entity is skipped";
  EXPECT_TRUE(walk->next().isNull());
  EXPECT_TRUE(walk->id().isNull());

  walk->start();
  EXPECT_TRUE(walk->seek(ids[1]));
  EXPECT_EQ(ids[1], walk->id());
  EXPECT_FALSE(walk->seek(db->getLayerZeroId())) << "not an entity of the block";
}

TEST_F(NyDbBlockIteratorTest, TheInterfacesAreRegisteredClasses)
{
  ASSERT_NE(nullptr, NyDbFilteredBlockIterator::desc());
  EXPECT_TRUE(NyDbFilteredBlockIterator::desc()->isDerivedFrom(NyDbBlockIterator::desc()));
  EXPECT_TRUE(nyRxClassDictionary()->getAt(NyString(L"NyDbBlockIterator")));
}
} // namespace
