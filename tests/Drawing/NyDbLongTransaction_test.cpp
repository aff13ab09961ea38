// Tests of the long transaction object: the checks and flags of adding to the work set, removal
// and synchronisation, the work-set iterator, filing only through undo, the edit layer of the
// picked entity and erasing the work set at the end.
#include "DbObjectsTestSupport.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLongTransaction.h"
#include "NyDbSymbolTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An entity with one hard pointer, to stand for an entity that depends on another.
class PointingEntity : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(PointingEntity);
  NyDbObjectId target;
  void dwgOutFields(NyDbDwgFiler* filer) const override
  {
    NyDbEntity::dwgOutFields(filer);
    filer->wrHardPointerId(target);
  }
};
NY_DEFINE_MEMBERS2(PointingEntity, NyDbEntity, nullptr, 0, 0, 0, L"", L"", 0)
} // namespace

class NyDbLongTransactionTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    PointingEntity::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    db->disableUndoRecording(false);
    destination = db->getModelSpaceId();
    origin = addBlock(L"ORIGIN");
    source = addEntity(origin);
    copy = addEntity(destination);
    NyDbLongTransactionPtr lt = nyDbCreateObject<NyDbLongTransaction>();
    NyDbLongTransactionImpl* impl = lt->ltImpl();
    impl->m_originBlockId = origin;
    impl->m_destinationBlockId = destination;
    impl->m_idMap = NyDbIdMapping::createObject();
    ltId = db->addNyDbObject(lt.get());
  }
  void TearDown() override
  {
    db = nullptr;
    PointingEntity::rxUninit();
    DrawingTest::TearDown();
  }
  NyDbObjectId addBlock(const wchar_t* name)
  {
    NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(NyString(name));
    return NyDbSymbolTable::cast(table.get())->add(block.get());
  }
  NyDbObjectId addEntity(const NyDbObjectId& blockId, NyDbEntity* entity = nullptr)
  {
    NyDbEntityPtr owned(entity ? entity : TestEntity::make(), kNyRxObjAttach);
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(owned.get());
  }
  NyDbLongTransactionPtr open(NyDb::OpenMode mode = NyDb::kForWrite)
  {
    NyDbObjectPtr object = ltId.safeOpenObject(mode, true);
    return NyDbLongTransactionPtr(NyDbLongTransaction::cast(object.get()));
  }
  NyUInt8 flags(const NyDbObjectId& id)
  {
    const NyDbWorkSet& workSet = open(NyDb::kForRead)->ltImpl()->m_workSet;
    auto found = workSet.find(id);
    return found == workSet.end() ? 0xFF : found->second;
  }
  // Makes the work set look as a check-out leaves it: the copy as a member.
  void checkOut() { open()->ltImpl()->m_workSet[copy] = kWsMember; }
  std::vector<NyDbObjectId> walk(bool removed, bool secondary)
  {
    std::vector<NyDbObjectId> result;
    NyDbLongTransWorkSetIteratorPtr it =
        open(NyDb::kForRead)->newWorkSetIterator(removed, secondary);
    for (; !it->done(); it->step())
      result.push_back(it->objectId());
    return result;
  }

  NyDbDatabasePtr db;
  NyDbObjectId destination, origin, source, copy, ltId;
};

TEST_F(NyDbLongTransactionTest, AddingChecksItsCandidateInOrder)
{
  const NyDbObjectId entity = addEntity(destination);
  EXPECT_EQ(eNoActiveTransactions, open()->addToWorkSet(entity)) << "no check-out yet";
  checkOut();
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  other->initialize(1);
  const NyDbObjectId foreign = other->getLayerZeroId();
  const NyDbObjectId erased = addEntity(destination);
  erased.safeOpenObject(NyDb::kForWrite)->erase(true);
  const NyDbObjectId elsewhere = addEntity(addBlock(L"ELSEWHERE"));
  auto* reference = new NyDbBlockReference();
  reference->setBlockTableRecord(origin);
  const NyDbObjectId selfReference = addEntity(destination, reference);
  struct Case
  {
    NyDbObjectId id;
    NyResult expected;
  };
  const Case cases[] = {{NyDbObjectId(), eNullObjectId},
                        {foreign, eWrongDatabase},
                        {erased, eWasErased},
                        {db->getLayerZeroId(), eNotAnEntity},
                        {elsewhere, eInvalidOwnerObject},
                        {selfReference, eSelfReference},
                        {entity, eOk}};
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, open()->addToWorkSet(c.id)) << nyDbIdDescription(c.id).c_str();
  EXPECT_EQ(kWsMember | kWsAdded, flags(entity)) << "an entity that existed before";
  EXPECT_EQ(eOk, open()->addToWorkSet(source));
  EXPECT_EQ(kWsMember | kWsAdded | kWsInOrigin, flags(source));

  // An entity being appended (still new) is marked as made during the edit.
  NyDbEntityPtr fresh(TestEntity::make(), kNyRxObjAttach);
  NyDbObjectPtr block = destination.safeOpenObject(NyDb::kForWrite);
  const NyDbObjectId freshId =
      NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(fresh.get());
  block = nullptr;
  ASSERT_TRUE(fresh->isNewObject());
  EXPECT_EQ(eOk, open()->addToWorkSet(freshId));
  EXPECT_EQ(kWsMember | kWsAdded | kWsNewObject, flags(freshId));
}

TEST_F(NyDbLongTransactionTest, AddedEntitiesBringWhatTheyPointAtAsSecondaryEntries)
{
  checkOut();
  const NyDbObjectId target = addEntity(destination);
  const NyDbObjectId outside = addEntity(origin);
  auto* pointer = new PointingEntity();
  pointer->target = target;
  const NyDbObjectId pointing = addEntity(destination, pointer);
  ASSERT_EQ(eOk, open()->addToWorkSet(pointing));
  EXPECT_EQ(0, flags(target)) << "a secondary entry";

  // A hard pointer out of the destination block is not followed.
  {
    NyDbObjectPtr object = pointing.safeOpenObject(NyDb::kForWrite);
    static_cast<PointingEntity*>(object.get())->target = outside;
  }
  EXPECT_EQ(eOk, open()->syncWorkSet());
  EXPECT_EQ(kWsRemoved, flags(target)) << "no longer reached by an active member";
  EXPECT_EQ(0xFF, flags(outside));
  EXPECT_EQ(kWsMember, flags(copy)) << "members are never changed";
  {
    NyDbObjectPtr object = pointing.safeOpenObject(NyDb::kForWrite);
    static_cast<PointingEntity*>(object.get())->target = target;
  }
  open()->ltImpl()->m_workSet[target] = 0;
  EXPECT_EQ(eOk, open()->syncWorkSet());
  EXPECT_EQ(0, flags(target)) << "reached again, and the reached mark is cleared";
}

TEST_F(NyDbLongTransactionTest, RemovedEntriesStayAndComeBack)
{
  checkOut();
  const NyDbObjectId secondary = addEntity(destination);
  open()->ltImpl()->m_workSet[secondary] = 0;
  EXPECT_EQ(eKeyNotFound, open()->removeFromWorkSet(source));
  ASSERT_EQ(eOk, open()->removeFromWorkSet(copy));
  EXPECT_FALSE(open(NyDb::kForRead)->workSetHas(copy));
  EXPECT_TRUE(open(NyDb::kForRead)->workSetHas(copy, true));

  EXPECT_TRUE(walk(false, false).empty());
  EXPECT_EQ(std::vector<NyDbObjectId>{copy}, walk(true, false));
  EXPECT_EQ(std::vector<NyDbObjectId>{secondary}, walk(false, true));
  EXPECT_EQ(2u, walk(true, true).size());

  // Adding it again only clears the removed mark.
  ASSERT_EQ(eOk, open()->addToWorkSet(copy));
  EXPECT_EQ(kWsMember, flags(copy));
}

TEST_F(NyDbLongTransactionTest, OnlyUndoCarriesTheWorkSet)
{
  checkOut();
  open()->ltImpl()->m_type = 2;
  NyDbLongTransactionPtr lt = open(NyDb::kForRead);
  for (NyDb::FilerType type : {NyDb::kCopyFiler, NyDb::kUndoFiler})
  {
    NyStaticRxObject<VersionDwgFiler> filer(type, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    lt->dwgOutFields(&filer);
    filer.rewind();
    NyDbLongTransactionPtr back = nyDbCreateObject<NyDbLongTransaction>();
    ASSERT_EQ(eOk, back->dwgInFields(&filer));
    EXPECT_EQ(filer.stream()->length(), filer.tell());
    const bool undo = type == NyDb::kUndoFiler;
    EXPECT_EQ(undo ? 1u : 0u, back->ltImpl()->m_workSet.size()) << type;
    EXPECT_EQ(undo ? 2 : 0, back->type());
    EXPECT_EQ(undo ? origin : NyDbObjectId(), back->originBlockId());
  }
}

TEST_F(NyDbLongTransactionTest, ThePickedEntityWaitsOnALockedEditLayer)
{
  checkOut();
  NyDbIdPair pair(source, copy, true);
  NyDbLongTransactionPtr lt = open();
  lt->ltImpl()->m_idMap->setPair(pair);
  // The first name is taken: the edit layer gets the next number.
  {
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    NyDbLayerTableRecordPtr taken = nyDbCreateObject<NyDbLayerTableRecord>();
    taken->setName(NyString(L"0-RefEdit0"));
    NyDbSymbolTable::cast(table.get())->add(taken.get());
  }
  const NyDbObjectId picked = addEntity(destination);
  lt->ltImpl()->setRefEditEntity(lt.get(), picked);
  {
    NyDbObjectPtr entity = picked.safeOpenObject();
    NyDbObjectPtr layer = NyDbEntity::cast(entity.get())->layerId().safeOpenObject();
    const NyDbLayerTableRecord* record = NyDbLayerTableRecord::cast(layer.get());
    EXPECT_EQ(NyString(L"0-RefEdit1"), record->getName());
    EXPECT_TRUE(record->isLocked());
    NyDbObjectPtr hidden = source.safeOpenObject();
    EXPECT_EQ(NyDb::kInvisible, NyDbEntity::cast(hidden.get())->visibility());
  }
  EXPECT_EQ(source, lt->originObjectOf(copy));
  EXPECT_EQ(eSelfReference, lt->addToWorkSet(picked));

  lt->ltImpl()->restoreOriginVisibility();
  lt->ltImpl()->restoreRefEditEntity();
  {
    NyDbObjectPtr entity = picked.safeOpenObject();
    EXPECT_EQ(db->getLayerZeroId(), NyDbEntity::cast(entity.get())->layerId());
    NyDbObjectPtr shown = source.safeOpenObject();
    EXPECT_EQ(NyDb::kVisible, NyDbEntity::cast(shown.get())->visibility());
  }
  // Erasing the transaction drops its id map.
  lt->erase(true);
  EXPECT_EQ(nullptr, lt->activeIdMap());
}

TEST_F(NyDbLongTransactionTest, AnAbortKeepsWhatExistedBeforeItWasAdded)
{
  checkOut();
  const NyDbObjectId made = addEntity(destination);
  const NyDbObjectId existing = addEntity(destination);
  NyDbLongTransactionPtr lt = open();
  lt->ltImpl()->m_workSet[made] = kWsMember | kWsAdded | kWsNewObject;
  lt->ltImpl()->m_workSet[existing] = kWsMember | kWsAdded;
  EXPECT_FALSE(lt->ltImpl()->hasNoLiveMembers());
  lt->ltImpl()->eraseWorkSetObjects(true);
  EXPECT_TRUE(copy.isErased());
  EXPECT_TRUE(made.isErased());
  EXPECT_FALSE(existing.isErased());
  lt->ltImpl()->m_workSet[existing] |= kWsRemoved;
  EXPECT_TRUE(lt->ltImpl()->hasNoLiveMembers());
}
