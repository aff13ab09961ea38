// Tests of entity navigation: the two-block handle-order iterator and the first, next and last
// walk over model space, paper space, other blocks and the attributes of block references.
#include "NyDbBlockReference.h"
#include "NyDbEntNext.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class NyDbEntNextTest : public TablesTest
{
protected:
  NyDbObjectId append(const NyDbObjectId& blockId, NyDbEntity* entity = nullptr)
  {
    NyDbEntityPtr owned(entity ? entity : TestEntity::make(), kNyRxObjAttach);
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(owned.get());
  }
  NyDbObjectId ms() const { return db->dbImpl()->m_modelSpaceId; }
  NyDbObjectId ps() const { return db->dbImpl()->m_paperSpaceId; }

  // Handles rise in creation order: model 1, paper 1, model 2, paper 2.
  void makeFour()
  {
    m1 = append(ms());
    p1 = append(ps());
    m2 = append(ms());
    p2 = append(ps());
  }
  std::vector<NyDbObjectId> walk()
  {
    std::vector<NyDbObjectId> result;
    for (NyDbObjectId id = nyDbEntFirst(db.get()); !id.isNull() && result.size() < 20;
         id = nyDbEntNext(id, db.get()))
      result.push_back(id);
    return result;
  }
  NyDbObjectId m1, p1, m2, p2;
};

std::vector<NyDbObjectId> yield(NyDbObjectIterator* iter)
{
  std::vector<NyDbObjectId> result;
  for (; !iter->done(); iter->step())
    result.push_back(iter->objectId());
  return result;
}
} // namespace

TEST_F(NyDbEntNextTest, IteratorWalksBothBlocksInHandleOrderFromTheStartHandle)
{
  makeFour();
  // A start handle between model 1 and paper 1.
  NyDbObjectIteratorPtr iter =
      NyDbEntNextImpl::ObjectIterator::create(ms(), ps(), m1.getHandle() + 1);
  iter->start();
  EXPECT_EQ((std::vector<NyDbObjectId>{p1, m2, p2}), yield(iter.get()));
  EXPECT_TRUE(iter->entity().isNull());

  // A start handle that is an entity's own handle yields that entity first.
  iter = NyDbEntNextImpl::ObjectIterator::create(ms(), ps(), m2.getHandle());
  iter->start();
  EXPECT_EQ((std::vector<NyDbObjectId>{m2, p2}), yield(iter.get()));

  // Seeking an id of either block continues in handle order from it; an id that is in neither
  // block leaves the iterator on the next higher handle.
  EXPECT_TRUE(iter->seek(p1));
  EXPECT_EQ((std::vector<NyDbObjectId>{p1, m2, p2}), yield(iter.get()));
  const NyDbObjectId elsewhere = addObject(db.get());
  ASSERT_GT(elsewhere.getHandle(), p2.getHandle());
  // Seeking looks from the first entity, whatever the start handle.
  EXPECT_TRUE(iter->seek(m1));
  EXPECT_FALSE(iter->seek(elsewhere));
  EXPECT_TRUE(iter->done());
}

TEST_F(NyDbEntNextTest, NewEntitiesAreWalkedInHandleOrderAcrossBothSpaces)
{
  makeFour();
  EXPECT_EQ(m1, nyDbEntFirst(db.get()));
  EXPECT_EQ((std::vector<NyDbObjectId>{m1, p1, m2, p2}), walk());
  EXPECT_EQ(p2, nyDbEntLast(db.get()));
  EXPECT_TRUE(nyDbEntNext(p2, db.get()).isNull());
  // A null id starts at the first entity; an object that is no entity ends the walk.
  EXPECT_EQ(m1, nyDbEntNext(NyDbObjectId(), db.get()));
  EXPECT_TRUE(nyDbEntNext(addObject(db.get()), db.get()).isNull());
}

TEST_F(NyDbEntNextTest, EntitiesBelowTheHandleMarkAreWalkedSpaceBySpace)
{
  makeFour();
  const NyDbObjectId m3 = append(ms());
  // Model 1, paper 1 and model 2 are old; paper space is walked after model space.
  db->dbImpl()->m_entHandleMark = p2.getHandle();
  db->dbImpl()->m_entSpaceId = ps();
  EXPECT_EQ((std::vector<NyDbObjectId>{m1, m2, p1, p2, m3}), walk());
}

TEST_F(NyDbEntNextTest, WalkStepsIntoAttributesAndThroughOtherBlocks)
{
  const NyDbObjectId blockId = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"B");
  const NyDbObjectId b1 = append(blockId);
  const NyDbObjectId b2 = append(blockId);
  EXPECT_EQ(b2, nyDbEntNext(b1, db.get()));
  EXPECT_TRUE(nyDbEntNext(b2, db.get()).isNull());

  const NyDbObjectId refId = append(ms(), new NyDbBlockReference(NyGePoint3d(), blockId));
  const NyDbObjectId after = append(ms());
  NyDbObjectId a1, a2;
  {
    NyDbObjectPtr object = refId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockReference* ref = NyDbBlockReference::cast(object.get());
    TestEntityPtr one(TestEntity::make(), kNyRxObjAttach), two(TestEntity::make(), kNyRxObjAttach);
    a1 = ref->appendAttribute(one.get());
    a2 = ref->appendAttribute(two.get());
  }
  EXPECT_EQ((std::vector<NyDbObjectId>{refId, a1, a2, after}), walk());
  // An erased reference is not stepped into.
  refId.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_EQ(after, nyDbEntNext(refId, db.get()));
}

TEST_F(NyDbEntNextTest, LastEntityIsRememberedUntilErasedOrSet)
{
  EXPECT_THROW(nyDbEntLast(nullptr), NyError);
  EXPECT_THROW(nyDbEntFirst(nullptr), NyError);
  EXPECT_EQ(eNoDatabase, nyDbSetEntLast(NyDbObjectId()));
  EXPECT_TRUE(nyDbEntLast(db.get()).isNull());
  // With undo recorded, erased entities stay and can come back.
  db->disableUndoRecording(false);
  db->startUndoRecord();
  makeFour();
  EXPECT_EQ(p2, nyDbEntLast(db.get()));
  EXPECT_EQ(eOk, nyDbSetEntLast(m1));
  EXPECT_EQ(m1, nyDbEntLast(db.get()));
  // Erasing the remembered entity makes the next call look again.
  m1.safeOpenObject(NyDb::kForWrite)->erase();
  p2.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_EQ(m2, nyDbEntLast(db.get()));
  // Unerasing forgets the remembered one.
  p2.safeOpenObject(NyDb::kForWrite, true)->erase(false);
  EXPECT_EQ(p2, nyDbEntLast(db.get()));
}
