// Tests of the common-iterator adapters over symbol-table records and entity walks: erased
// objects skipped or kept, and the answers of next at the end.
#include "DrawingTestSupport.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbIteratorWrappers.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLongTransaction.h"
#include "NyDbSymbolTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class NyDbIteratorWrappersTest : public DrawingTest
{
};

// A work set given as a list of ids; counts how often it is started.
class ListedWorkSet : public NyDbLongTransWorkSetIterator
{
public:
  std::vector<NyDbObjectId> ids;
  size_t index = 0;
  int starts = 0;
  void start(bool, bool) override
  {
    ++starts;
    index = 0;
  }
  bool done() const override { return index >= ids.size(); }
  void step() override { ++index; }
  NyDbObjectId objectId() const override { return ids[index]; }
  bool isErased() const override { return false; }
  bool isRemoved() const override { return false; }
  bool isPrimary() const override { return true; }
};

TEST_F(NyDbIteratorWrappersTest, LayerWalkSkipsErasedRecords)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  NyDbObjectId added[3];
  {
    NyDbSymbolTablePtr layers(db->getLayerTableId().safeOpenObject(NyDb::kForWrite).get());
    const wchar_t* names[3] = {L"A", L"B", L"C"};
    for (int i = 0; i < 3; ++i)
    {
      NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
      layer->setName(NyString(names[i]));
      added[i] = layers->add(layer.get());
    }
  }
  added[1].safeOpenObject(NyDb::kForWrite)->erase();

  std::vector<std::string> names;
  NySmartPtr<NyRxIterator> it = newLayerIterator(db.get());
  for (; !it->done(); it->next())
    names.push_back(
        static_cast<const char*>(NyDbLayerTableRecord::cast(it->object().get())->getName()));
  EXPECT_EQ((std::vector<std::string>{"0", "A", "C"}), names);
  EXPECT_FALSE(it->next()) << "a walk at its end stays done";
}

TEST_F(NyDbIteratorWrappersTest, AttributeWalkKeepsErasedOnesWhenAsked)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  // A database that records undo keeps erased objects (others may drop them for good).
  db->disableUndoRecording(false);
  NyDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(NyDb::kForWrite).get());
  NyDbObjectId ids[3];
  for (NyDbObjectId& id : ids)
  {
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    id = space->appendNyDbEntity(entity.get());
  }
  ids[1].safeOpenObject(NyDb::kForWrite)->erase();

  for (bool skipErased : {true, false})
  {
    NySmartPtr<NyRxIterator> it = newAttribIterator(space->newIterator().get(), skipErased);
    std::vector<NyDbObjectId> seen;
    for (; !it->done(); it->next())
    {
      NyRxObjectPtr object = it->object();
      ASSERT_FALSE(object.isNull()) << "skipErased " << skipErased;
      seen.push_back(NyDbObject::cast(object.get())->objectId());
    }
    const std::vector<NyDbObjectId> expected =
        skipErased ? std::vector<NyDbObjectId>{ids[0], ids[2]}
                   : std::vector<NyDbObjectId>{ids[0], ids[1], ids[2]};
    EXPECT_EQ(expected, seen) << "skipErased " << skipErased;
  }
}

TEST_F(NyDbIteratorWrappersTest, WorkSetWalkOpensEachObjectAndYieldsNullForOnesItCannotOpen)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  db->disableUndoRecording(false);
  const NyDbObjectId kept = addObject(db.get(), 1);
  const NyDbObjectId erased = addObject(db.get(), 2);
  erased.safeOpenObject(NyDb::kForWrite)->erase();

  NySmartPtr<ListedWorkSet> set = NyRxObjectImpl<ListedWorkSet>::createObject();
  set->ids = {kept, erased, NyDbObjectId(), kept};
  NySmartPtr<NyRxIterator> it = newWorkSetIterator(set.get());
  EXPECT_EQ(0, set->starts) << "the wrapper walks the iterator as it is given";

  std::vector<bool> opened;
  for (; !it->done(); it->next())
    opened.push_back(!it->object().isNull());
  EXPECT_EQ((std::vector<bool>{true, false, false, true}), opened);
  EXPECT_FALSE(it->next());
}
} // namespace
