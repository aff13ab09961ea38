// Tests of the id mapping: pairs kept in the key stubs, replacement of marks, removal,
// iteration order and the clean-up of the stubs when the mapping goes away.
#include "DrawingTestSupport.h"
#include "NyDbIdMapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class NyDbIdMappingTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    for (int i = 0; i < 4; ++i)
      ids.push_back(addObject(db.get(), i));
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  // The keys an iterator yields, in order.
  static std::vector<NyDbObjectId> keysOf(NyDbIdMapping& mapping)
  {
    std::vector<NyDbObjectId> keys;
    for (NyDbIdMappingIterPtr it = mapping.newIterator(); !it->done(); it->next())
    {
      NyDbIdPair pair;
      it->currentPair(pair);
      keys.push_back(pair.key);
    }
    return keys;
  }

  NyDbDatabasePtr db;
  std::vector<NyDbObjectId> ids;
};

TEST_F(NyDbIdMappingTest, PairsRoundTripAndASecondSetPairReplacesEveryMark)
{
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject(1);
  mapping->setPair(NyDbIdPair(ids[0], ids[1], true, true, true));
  NyDbIdPair found(ids[0]);
  ASSERT_TRUE(mapping->findPair(found));
  EXPECT_EQ(ids[1], found.value);
  EXPECT_TRUE(found.cloned);
  EXPECT_TRUE(found.ownerTranslated);
  EXPECT_TRUE(found.primary);

  // Marks that the second pair has false are cleared, the value replaced (null allowed).
  mapping->setPair(NyDbIdPair(ids[0], NyDbObjectId(), false, false, false));
  NyDbIdPair again(ids[0]);
  ASSERT_TRUE(mapping->findPair(again));
  EXPECT_TRUE(again.value.isNull());
  EXPECT_FALSE(again.cloned);
  EXPECT_FALSE(again.ownerTranslated);
  EXPECT_FALSE(again.primary);
  EXPECT_EQ(std::vector<NyDbObjectId>{ids[0]}, keysOf(*mapping));

  // Unmapped and null keys are not found and leave the pair alone.
  NyDbIdPair unmapped(ids[2]);
  unmapped.value = ids[3];
  EXPECT_FALSE(mapping->findPair(unmapped));
  EXPECT_EQ(ids[3], unmapped.value);
  NyDbIdPair null;
  EXPECT_FALSE(mapping->findPair(null));
  EXPECT_FALSE(mapping->removeKey(NyDbObjectId()));
  EXPECT_FALSE(mapping->removeKey(ids[2]));
  try
  {
    mapping->setPair(NyDbIdPair(NyDbObjectId(), ids[1], true));
    FAIL() << "a null key was accepted";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eNullObjectId, error.code());
  }
}

TEST_F(NyDbIdMappingTest, IterationFollowsFirstSetPairAndSkipsRemovedKeys)
{
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  for (int i : {2, 0, 3, 1})
    mapping->setPair(NyDbIdPair(ids[i], ids[i], false));
  EXPECT_TRUE(mapping->removeKey(ids[0]));
  EXPECT_FALSE(mapping->removeKey(ids[0]));
  EXPECT_EQ((std::vector<NyDbObjectId>{ids[2], ids[3], ids[1]}), keysOf(*mapping));

  // A removed key entered again keeps its first place and is listed once.
  mapping->setPair(NyDbIdPair(ids[0], ids[1], true));
  mapping->setPair(NyDbIdPair(ids[2], ids[1], true));
  EXPECT_EQ((std::vector<NyDbObjectId>{ids[2], ids[0], ids[3], ids[1]}), keysOf(*mapping));

  NyDbIdMappingIterPtr it = mapping->newIterator();
  for (int i = 0; i < 4; ++i)
    it->next();
  EXPECT_TRUE(it->done());
  EXPECT_THROW(it->next(), NyError);
}

TEST_F(NyDbIdMappingTest, EmptyOrFullyRemovedMappingsIterateNothing)
{
  NyDbIdMappingPtr empty = NyDbIdMapping::createObject();
  EXPECT_TRUE(empty->newIterator()->done());
  EXPECT_EQ(nullptr, empty->destinationDatabase());
  EXPECT_EQ(8, empty->cloneContext());
  EXPECT_EQ(NyDb::kDrcIgnore, empty->duplicateRecordCloning());

  NyDbIdMappingPtr removed = NyDbIdMapping::createObject();
  removed->setPair(NyDbIdPair(ids[0], ids[1], true));
  removed->setPair(NyDbIdPair(ids[1], ids[2], true));
  removed->removeKey(ids[0]);
  removed->removeKey(ids[1]);
  NyDbIdMappingIterPtr it = removed->newIterator();
  EXPECT_TRUE(it->done());
  try
  {
    it->next();
    FAIL() << "next on an exhausted iterator did not throw";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eOutOfRange, error.code());
  }
}

TEST_F(NyDbIdMappingTest, ReleasingTheMappingClearsItsMarksFromTheStubs)
{
  {
    NyStaticRxObject<NyDbIdMappingImpl> mapping(db.get(), db.get(), 1, NyDb::kDrcIgnore);
    mapping.setPair(NyDbIdPair(ids[0], ids[1], true, true, true));
    mapping.setPair(NyDbIdPair(ids[1], NyDbObjectId(), false));
    mapping.removeKey(ids[1]);
    EXPECT_NE(0u, ids[0].stub()->flags(NyDbStub::kIdPairMask));
  }
  for (const NyDbObjectId& id : ids)
  {
    EXPECT_EQ(0u, id.stub()->flags(NyDbStub::kIdPairMask | NyDbStub::kAuxRedirection));
  }
  NyDbIdMappingPtr fresh = NyDbIdMapping::createObject();
  NyDbIdPair pair(ids[0]);
  EXPECT_FALSE(fresh->findPair(pair));
}

TEST_F(NyDbIdMappingTest, DestinationDefaultsToTheOrigin)
{
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  NyStaticRxObject<NyDbIdMappingImpl> mapping(db.get(), nullptr, 4, NyDb::kDrcMangleName, 1);
  EXPECT_EQ(db.get(), mapping.destinationDatabase());
  mapping.setDestinationDatabase(other.get());
  EXPECT_EQ(other.get(), mapping.destinationDatabase());
  EXPECT_EQ(db.get(), mapping.originDatabase());
  EXPECT_EQ(4, mapping.cloneContext());
  EXPECT_EQ(NyDb::kDrcMangleName, mapping.duplicateRecordCloning());
}
} // namespace
