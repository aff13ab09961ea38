// Tests of the long transaction manager: check-out and check-in keep the source ids (the edited
// content comes back under them), abort, veto, the class filter, the reactor that adds appended
// objects, and the combined id mapping and swapping filer of the check-in.
#include "DbObjectsTestSupport.h"
#include "NyApLongTransactionManager.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbLongTransaction.h"
#include "NyDbSymbolTable.h"
#include "NyDbUndoFiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An entity with a number, filed through DWG filers (so that clones carry it).
class ValueEntity : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(ValueEntity);
  int value = 0;
  NyResult dwgInFields(NyDbDwgFiler* filer) override
  {
    const NyResult result = NyDbEntity::dwgInFields(filer);
    value = filer->rdInt32();
    return result;
  }
  void dwgOutFields(NyDbDwgFiler* filer) const override
  {
    NyDbEntity::dwgOutFields(filer);
    filer->wrInt32(value);
  }
};
NY_DEFINE_MEMBERS2(
    ValueEntity, NyDbEntity,
    []() -> NyRxObjectPtr
    { return NyRxObjectPtr(static_cast<NyRxObject*>(new ValueEntity()), kNyRxObjAttach); },
    0, 0, 0, L"", L"", 0)

class Recorder : public NyApLongTransactionReactor
{
public:
  void addRef() override {}
  void release() override {}
  NyInt32 numRefs() const override { return 1; }
  void beginCheckOut(NyDbLongTransaction*, const NyDbObjectIdArray&) override
  {
    heard.push_back("beginCheckOut");
    if (refuse) veto();
  }
  void endCheckOut(NyDbLongTransaction*) override { heard.push_back("endCheckOut"); }
  void beginCheckIn(NyDbLongTransaction*) override { heard.push_back("beginCheckIn"); }
  void endCheckIn(NyDbLongTransaction*) override { heard.push_back("endCheckIn"); }
  void abortLongTransaction(NyDbLongTransaction*) override { heard.push_back("abort"); }
  std::vector<std::string> heard;
  bool refuse = false;
};
} // namespace

class NyApLongTransactionManagerTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ValueEntity::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    db->disableUndoRecording(false);
    manager = nyApLongTransactionManager();
    ASSERT_FALSE(manager.isNull());
    manager->addReactor(&recorder);
    {
      NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
      NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
      block->setName(NyString(L"ORIGIN"));
      origin = NyDbSymbolTable::cast(table.get())->add(block.get());
    }
    source = addValue(origin, 5);
  }
  void TearDown() override
  {
    manager->removeReactor(&recorder);
    manager = nullptr;
    db = nullptr;
    ValueEntity::rxUninit();
    DrawingTest::TearDown();
  }
  NyDbObjectId addValue(const NyDbObjectId& blockId, int value)
  {
    NySmartPtr<ValueEntity> entity(new ValueEntity(), kNyRxObjAttach);
    entity->value = value;
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(entity.get());
  }
  int valueOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    return static_cast<ValueEntity*>(object.get())->value;
  }
  NyDbLongTransactionPtr open(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    return NyDbLongTransactionPtr(NyDbLongTransaction::cast(object.get()));
  }
  NyDbObjectIdArray list(std::initializer_list<NyDbObjectId> ids)
  {
    NyDbObjectIdArray result;
    for (const NyDbObjectId& id : ids)
      result.append(id);
    return result;
  }
  // Checks the source out into model space; answers the copy.
  NyDbObjectId checkOut(NyDbObjectId& ltId)
  {
    NyDbIdMappingPtr excluded = NyDbIdMapping::createObject();
    EXPECT_EQ(eOk, manager->checkOut(ltId, list({source}), db->getModelSpaceId(), *excluded));
    NyDbIdPair pair(source);
    EXPECT_TRUE(open(ltId)->activeIdMap()->findPair(pair));
    return pair.value;
  }

  NyDbDatabasePtr db;
  NyApLongTransactionManagerPtr manager;
  Recorder recorder;
  NyDbObjectId origin, source;
};

TEST_F(NyApLongTransactionManagerTest, CheckInBringsTheEditBackUnderTheSourceId)
{
  NyDbObjectId ltId;
  const NyDbObjectId copy = checkOut(ltId);
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(ltId, db->currentLongTransaction());
  EXPECT_TRUE(open(ltId)->workSetHas(copy));
  EXPECT_EQ(5, valueOf(copy));
  {
    NyDbObjectPtr object = copy.safeOpenObject();
    EXPECT_EQ(db->getModelSpaceId(), object->ownerId());
  }
  {
    NyDbObjectPtr object = copy.safeOpenObject(NyDb::kForWrite);
    static_cast<ValueEntity*>(object.get())->value = 7;
  }

  NyDbIdMappingPtr reserved = NyDbIdMapping::createObject();
  ASSERT_EQ(eOk, manager->checkIn(ltId, *reserved));
  EXPECT_FALSE(source.isErased());
  EXPECT_EQ(7, valueOf(source)) << "the edited content under the source's id";
  {
    NyDbObjectPtr object = source.safeOpenObject();
    EXPECT_EQ(origin, object->ownerId());
  }
  EXPECT_TRUE(copy.isErased());
  EXPECT_TRUE(db->currentLongTransaction().isNull());
  EXPECT_TRUE(ltId.isErased());
  EXPECT_EQ(
      (std::vector<std::string>{"beginCheckOut", "endCheckOut", "beginCheckIn", "endCheckIn"}),
      recorder.heard);
}

TEST_F(NyApLongTransactionManagerTest, AbortThrowsTheCopiesAway)
{
  NyDbObjectId ltId;
  const NyDbObjectId copy = checkOut(ltId);
  // An object appended to the destination block joins the work set as made during the edit.
  const NyDbObjectId added = addValue(db->getModelSpaceId(), 9);
  EXPECT_TRUE(open(ltId)->workSetHas(added));
  EXPECT_EQ(eOk, manager->abortLongTransaction(ltId));
  EXPECT_TRUE(copy.isErased());
  EXPECT_TRUE(added.isErased());
  EXPECT_EQ(5, valueOf(source));
  EXPECT_TRUE(db->currentLongTransaction().isNull());
  EXPECT_EQ("abort", recorder.heard.back());
  // The reactor has left the database with the transaction.
  const NyDbObjectId later = addValue(db->getModelSpaceId(), 1);
  EXPECT_FALSE(later.isErased());
}

TEST_F(NyApLongTransactionManagerTest, VetoFilterAndBadInput)
{
  NyDbIdMappingPtr excluded = NyDbIdMapping::createObject();
  NyDbObjectId ltId;
  recorder.refuse = true;
  EXPECT_EQ(eVetoed, manager->checkOut(ltId, list({source}), db->getModelSpaceId(), *excluded));
  EXPECT_TRUE(ltId.isErased());
  EXPECT_TRUE(db->currentLongTransaction().isNull());
  EXPECT_EQ((std::vector<std::string>{"beginCheckOut", "abort"}), recorder.heard);
  recorder.refuse = false;

  // A filtered class creates nothing and names the entity.
  ASSERT_EQ(eOk, manager->addClassFilter(ValueEntity::desc()));
  NyDbObjectId none;
  EXPECT_EQ(eLongTransReferenceError,
            manager->checkOut(none, list({source}), db->getModelSpaceId(), *excluded));
  EXPECT_TRUE(none.isNull());
  NyDbIdPair pair(source);
  EXPECT_TRUE(excluded->findPair(pair));
  manager->removeClassFilter(ValueEntity::desc());
  manager->removeClassFilter(ValueEntity::desc());

  EXPECT_EQ(eNullObjectPointer, manager->addClassFilter(nullptr));
  EXPECT_EQ(eWrongObjectType, manager->addClassFilter(NyDbEntity::desc()));
  EXPECT_EQ(eInvalidInput, manager->checkOut(none, list({source}), NyDbObjectId(), *excluded));
  EXPECT_EQ(eNotAnEntity, manager->checkOut(none, list({db->getLayerZeroId()}),
                                            db->getModelSpaceId(), *excluded));
  const NyDbObjectId elsewhere = addValue(db->getModelSpaceId(), 1);
  EXPECT_EQ(eInvalidOwnerObject,
            manager->checkOut(none, list({source, elsewhere}), db->getModelSpaceId(), *excluded));
  EXPECT_EQ(eInvalidInput, manager->checkIn(NyDbObjectId(), *excluded));
}

TEST_F(NyApLongTransactionManagerTest, CombinedMappingAndSwappingFiler)
{
  const NyDbObjectId a = addValue(origin, 1);
  const NyDbObjectId b = addValue(origin, 2);
  const NyDbObjectId c = addValue(origin, 3);
  NyApLongTransactionManagerImpl::CombinedIdMapping mapping(db.get(), 8, NyDb::kDrcIgnore);
  NyDbIdMappingIterPtr empty = mapping.newIterator();
  EXPECT_TRUE(empty->done());
  mapping.setPair(NyDbIdPair(c, a, true));
  mapping.setPair(NyDbIdPair(a, b, true));
  mapping.setPair(NyDbIdPair(a, c, true));
  mapping.setPair(NyDbIdPair(b, b, true));
  NyDbIdPair found(a);
  ASSERT_TRUE(mapping.findPair(found));
  EXPECT_EQ(c, found.value) << "the last pair set wins";
  std::vector<NyDbObjectId> keys;
  for (NyDbIdMappingIterPtr it = mapping.newIterator(); !it->done(); it->next())
  {
    NyDbIdPair pair;
    it->currentPair(pair);
    keys.push_back(pair.key);
  }
  ASSERT_EQ(3u, keys.size());
  EXPECT_TRUE(static_cast<NyDbStub*>(keys[0]) < static_cast<NyDbStub*>(keys[1]));
  EXPECT_TRUE(static_cast<NyDbStub*>(keys[1]) < static_cast<NyDbStub*>(keys[2]));
  EXPECT_EQ(mapping.originDatabase(), mapping.destinationDatabase());

  NyStaticRxObject<NyApLongTransactionManagerImpl::SwappingFiler> filer;
  filer.setIdMapping(&mapping);
  filer.wrHardOwnershipId(a);
  filer.wrSoftPointerId(b);
  filer.rewind();
  EXPECT_EQ(c, filer.rdHardOwnershipId());
  EXPECT_EQ(b, filer.rdSoftPointerId()) << "mapped to itself: no swap";
  ASSERT_EQ(1u, filer.swappedIds.size());
  EXPECT_EQ(c, filer.swappedIds[a]);
  EXPECT_EQ(std::vector<NyDbObjectId>{a}, filer.ownedIdsMet);

  EXPECT_TRUE(mapping.removeKey(a));
  EXPECT_FALSE(mapping.removeKey(a));
}
