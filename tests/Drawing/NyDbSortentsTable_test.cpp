// Tests of the sort-entities table: the order it computes from recorded sort handles, the
// draw-order edits, the sorted iterator and the DWG and DXF filing.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbSortentsTableImpl.h"
#include "HeaderVarsTestSupport.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// The entities of the test blocks, in list order.
std::map<NyDbStub*, std::vector<NyDbObjectId>> g_blocks;

std::vector<NyDbObjectId> listBlock(const NyDbObjectId& blockId)
{
  return g_blocks[blockId.stub()];
}
} // namespace

class NyDbSortentsTableTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbSortedEntitiesIterator::rxInit();
    nyDbSetBlockEntityLister(&listBlock);
    // A block with five entities A to E (ascending handles) and its table in the block's
    // extension dictionary.
    block = addObject(db.get());
    for (int i = 0; i < 5; ++i)
      entities.push_back(addObject(db.get(), i, block));
    g_blocks[block.stub()] = entities;
    NyDbObjectPtr blockObject = block.safeOpenObject(NyDb::kForWrite);
    blockObject->createExtensionDictionary();
    NyDbSortentsTablePtr table(new NyDbSortentsTable(), kNyRxObjAttach);
    tableId = openDictionary(blockObject->extensionDictionary(), NyDb::kForWrite)
                  ->setAt(NyString(NyDbNames::kSortEntsDict), table.get());
  }
  void TearDown() override
  {
    g_blocks.clear();
    nyDbSetBlockEntityLister(nullptr);
    DbObjectsTest::TearDown();
    NyDbSortedEntitiesIterator::rxUninit();
  }
  NyDbSortentsTablePtr openTable(NyDb::OpenMode mode = NyDb::kForRead)
  {
    return NyDbSortentsTablePtr(tableId.safeOpenObject(mode).get());
  }
  // The entity letters in the order of the sorted iterator.
  std::string walk(bool forward = true, bool skipErased = true)
  {
    std::string letters;
    NyDbSortentsTablePtr table = openTable();
    for (NyDbSortedEntitiesIteratorPtr it =
             NyDbSortedEntitiesIterator::create(table.get(), block, forward, skipErased);
         !it->done(); it->step(forward, skipErased))
      letters += letter(it->objectId());
    return letters;
  }
  char letter(const NyDbObjectId& id) const
  {
    for (size_t i = 0; i < entities.size(); ++i)
      if (entities[i] == id) return static_cast<char>('A' + i);
    return '?';
  }
  NyDbObjectIdArray list(const std::string& letters) const
  {
    NyDbObjectIdArray ids;
    for (char c : letters)
      ids.append(entities[static_cast<size_t>(c - 'A')]);
    return ids;
  }
  NyDbObjectId at(char c) const { return entities[static_cast<size_t>(c - 'A')]; }

  NyDbObjectId block;
  NyDbObjectId tableId;
  std::vector<NyDbObjectId> entities;
};

TEST_F(NyDbSortentsTableTest, RecordedHandlesChangeWhatTheSortedIteratorYields)
{
  EXPECT_EQ("ABCDE", walk());
  EXPECT_EQ(block, openTable()->blockId());
  {
    // E takes A's handle: it comes right after A, the owner of the handle.
    NyDbSortentsTablePtr table = openTable(NyDb::kForWrite);
    NySortPairArray pairs;
    table->getSortHandlePairs(pairs);
    table->tableImpl()->setSortHandle(at('A').getHandle(), at('E'));
    table->tableImpl()->invalidateOrder();
  }
  EXPECT_EQ("AEBCD", walk());
  EXPECT_EQ("DCBEA", walk(false));
  NyDbSortentsTablePtr table = openTable();
  EXPECT_EQ(at('A').getHandle(), table->getSortHandle(at('E')));
  EXPECT_FALSE(table->firstEntityIsDrawnBeforeSecond(at('A'), at('E')));
  EXPECT_FALSE(table->firstEntityIsDrawnBeforeSecond(at('E'), at('A')));
  NyDbObjectIdArray relative = list("DEB");
  table->getRelativeDrawOrder(relative);
  EXPECT_EQ(list("EBD"), relative);
}

TEST_F(NyDbSortentsTableTest, ErasedEntitiesAreSkippedOnlyWhenAsked)
{
  at('B').safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_EQ("ACDE", walk(true, true));
  EXPECT_EQ("ABCDE", walk(true, false));
  NyDbObjectIdArray full;
  openTable()->getFullDrawOrder(full);
  EXPECT_EQ(list("ACDE"), full);
}

TEST_F(NyDbSortentsTableTest, MovesPermuteEntitiesOverTheSlots)
{
  const struct
  {
    const char* start; // built with setSortHandlePairs over A..E's handles
    const char* op;
    const char* ids;
    char reference;
    const char* expected;
  } cases[] = {
      {"ABCDE", "below", "EA", 'C', "BEACD"},  {"BACDE", "below", "A", 'C', "BACDE"},
      {"ABCDE", "above", "E", 'A', "AEBCD"},   {"ABCDE", "bottom", "DE", 0, "DEABC"},
      {"ABCDE", "top", "AB", 0, "CDEAB"},      {"ABCDE", "top", "ABCDE", 0, "ABCDE"},
      {"ABCDE", "relative", "EB", 0, "AECDB"},
  };
  for (const auto& c : cases)
  {
    {
      NyDbSortentsTablePtr table = openTable(NyDb::kForWrite);
      NySortPairArray pairs;
      for (size_t i = 0; i < 5; ++i)
        pairs.push_back(NySortPair{entities[i].getHandle(), at(c.start[i])});
      table->setSortHandlePairs(pairs);
      const std::string op = c.op;
      if (op == "below")
        table->moveBelow(list(c.ids), at(c.reference));
      else if (op == "above")
        table->moveAbove(list(c.ids), at(c.reference));
      else if (op == "bottom")
        table->moveToBottom(list(c.ids));
      else if (op == "top")
        table->moveToTop(list(c.ids));
      else
        table->setRelativeDrawOrder(list(c.ids));
    }
    EXPECT_EQ(c.expected, walk()) << c.op << " " << c.ids << " from " << c.start;
  }
}

TEST_F(NyDbSortentsTableTest, SwappingExchangesPlacesAndHandles)
{
  {
    NyDbSortentsTablePtr table = openTable(NyDb::kForWrite);
    table->swapOrder(at('B'), at('D'));
  }
  EXPECT_EQ("ADCBE", walk());
  NyDbSortentsTablePtr table = openTable();
  EXPECT_EQ(at('D').getHandle(), table->getSortHandle(at('B')));
  EXPECT_EQ(at('B').getHandle(), table->getSortHandle(at('D')));
}

TEST_F(NyDbSortentsTableTest, BadEditsAreRefusedAndChangeNothing)
{
  const NyDbObjectId stranger = addObject(db.get());
  const struct
  {
    const char* what;
    std::function<void(NyDbSortentsTable*)> call;
    NyResult expected;
  } cases[] = {
      {"empty list", [&](NyDbSortentsTable* t) { t->moveBelow(NyDbObjectIdArray(), at('A')); },
       eInvalidInput},
      {"unknown reference", [&](NyDbSortentsTable* t) { t->moveAbove(list("A"), stranger); },
       eInvalidInput},
      {"unknown swap", [&](NyDbSortentsTable* t) { t->swapOrder(at('A'), stranger); },
       eInvalidInput},
      {"relative unknown",
       [&](NyDbSortentsTable* t)
       {
         NyDbObjectIdArray ids = list("A");
         ids.append(stranger);
         t->setRelativeDrawOrder(ids);
       },
       eKeyNotFound},
      {"relative repeated", [&](NyDbSortentsTable* t) { t->setRelativeDrawOrder(list("BAB")); },
       eDuplicateKey},
      {"pairs repeated",
       [&](NyDbSortentsTable* t) {
         t->setSortHandlePairs({{NyDbHandle(1), at('A')}, {NyDbHandle(2), at('A')}});
       },
       eDuplicateKey},
      {"pairs stranger",
       [&](NyDbSortentsTable* t) {
         t->setSortHandlePairs({{NyDbHandle(1), stranger}});
       },
       eInvalidInput},
      {"pairs same handle",
       [&](NyDbSortentsTable* t) {
         t->setSortHandlePairs({{NyDbHandle(1), at('A')}, {NyDbHandle(1), at('B')}});
       },
       eInvalidInput},
  };
  for (const auto& c : cases)
  {
    try
    {
      c.call(openTable(NyDb::kForWrite).get());
      ADD_FAILURE() << c.what << ": no error";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(c.expected, e.code()) << c.what;
    }
    EXPECT_EQ("ABCDE", walk()) << c.what;
  }
  try
  {
    openTable()->moveToTop(list("A"));
    ADD_FAILURE() << "edit of a read-open table";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotOpenForWrite, e.code());
  }
}

TEST_F(NyDbSortentsTableTest, SeekingFindsTheOwnerOfASharedHandleFirst)
{
  {
    NyDbSortentsTablePtr table = openTable(NyDb::kForWrite);
    table->setSortHandlePairs({{at('A').getHandle(), at('A')},
                               {at('C').getHandle(), at('C')},
                               {NyDbHandle(at('C').getHandle().value() + 1), at('E')}});
  }
  NyDbSortentsTablePtr table = openTable();
  NyDbSortedEntitiesIteratorPtr it = NyDbSortedEntitiesIterator::create(table.get(), block);
  EXPECT_TRUE(it->seek(at('C')));
  EXPECT_EQ(at('C'), it->objectId());
  it->seek(NyDbObjectId(), false, true);
  EXPECT_EQ(at('A'), it->objectId());
  it->step(false, true);
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());
}

TEST_F(NyDbSortentsTableTest, DwgAndDxfFilingKeepTheRecordedPairs)
{
  {
    NyDbSortentsTablePtr table = openTable(NyDb::kForWrite);
    table->swapOrder(at('A'), at('E'));
  }
  NyDbSortentsTablePtr table = openTable();
  NyStaticRxObject<VersionDwgFiler> dwg(NyDb::kFileFiler, NyDb::kDHL_1032);
  table->dwgOutFields(&dwg);
  dwg.rewind();
  NyDbSortentsTablePtr loaded(new NyDbSortentsTable(), kNyRxObjAttach);
  loaded->dwgInFields(&dwg);
  EXPECT_EQ(dwg.stream()->length(), dwg.tell());
  EXPECT_EQ(at('E').getHandle(), loaded->getSortHandle(at('A')));
  EXPECT_EQ(at('A').getHandle(), loaded->getSortHandle(at('E')));
  EXPECT_EQ(at('B').getHandle(), loaded->getSortHandle(at('B')));

  // A deep clone starts without pairs.
  NyStaticRxObject<VersionDwgFiler> clone(static_cast<NyDb::FilerType>(6), NyDb::kDHL_1032);
  table->dwgOutFields(&clone);
  clone.rewind();
  skipCommon(clone);
  EXPECT_EQ(0, clone.rdInt32());

  GroupDxfFiler dxf;
  dxf.db = db.get();
  table->dxfOutFields(&dxf);
  std::vector<int> codes = dxf.codes();
  codes.erase(codes.begin(), std::find(codes.begin(), codes.end(), 100));
  EXPECT_EQ((std::vector<int>{100, 330, 331, 5, 331, 5}), codes);
  dxf.rewind();
  while (dxf.peekCode() != 100)
    dxf.nextItem();
  NyDbSortentsTablePtr fromDxf(new NyDbSortentsTable(), kNyRxObjAttach);
  fromDxf->dxfInFields(&dxf);
  EXPECT_EQ(at('E').getHandle(), fromDxf->getSortHandle(at('A')));
  EXPECT_EQ(block, fromDxf->tableImpl()->m_blockId);
}

TEST_F(NyDbSortentsTableTest, AHugeEntryCountEndsAtTheEndOfTheData)
{
  NyStaticRxObject<VersionDwgFiler> dwg(NyDb::kFileFiler, NyDb::kDHL_1032);
  writeBareCommon(dwg);
  dwg.wrInt32(-1);
  dwg.wrSoftPointerId(block);
  dwg.rewind();
  NyDbSortentsTablePtr loaded(new NyDbSortentsTable(), kNyRxObjAttach);
  EXPECT_THROW(loaded->dwgInFields(&dwg), NyError);
}

// The sorted walk of a real block record, whose own iterator lists the entities.
class NyDbSortentsBlockTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    registerIfMissing<NyDbDictionary>();
    registerIfMissing<NyDbDictionaryIterator>();
    registerIfMissing<NyDbSortentsTable>();
    registerIfMissing<NyDbSortedEntitiesIterator>();
  }
  void TearDown() override
  {
    TablesTest::TearDown();
    unregisterHeaderContainerClasses();
  }
};

TEST_F(NyDbSortentsBlockTest, ABlockRecordListsItsOwnEntities)
{
  nyDbSetBlockEntityLister(nullptr);
  const NyDbObjectId model = db->dbImpl()->m_modelSpaceId;
  std::vector<NyDbObjectId> points;
  NyDbObjectId tableId;
  {
    NyDbObjectPtr object = model.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    for (int i = 0; i < 3; ++i)
    {
      NySmartPtr<TestPoint> point(new TestPoint(NyGePoint3d(i, 0, 0)), kNyRxObjAttach);
      points.push_back(block->appendNyDbEntity(point.get()));
    }
    block->createExtensionDictionary();
    NySmartPtr<NyDbSortentsTable> table(new NyDbSortentsTable(), kNyRxObjAttach);
    NyDbObjectPtr dict = block->extensionDictionary().safeOpenObject(NyDb::kForWrite);
    tableId =
        NyDbDictionary::cast(dict.get())->setAt(NyString(NyDbNames::kSortEntsDict), table.get());
  }
  NyDbObjectPtr object = tableId.safeOpenObject(NyDb::kForWrite);
  NyDbSortentsTable* table = NyDbSortentsTable::cast(object.get());
  EXPECT_EQ(model, table->blockId());
  NyDbObjectIdArray ids;
  ids.append(points[2]);
  table->moveToBottom(ids);
  NyDbObjectIdArray order;
  table->getFullDrawOrder(order);
  ASSERT_EQ(3u, order.length());
  EXPECT_EQ(points[2], order[0]);
  EXPECT_EQ(points[0], order[1]);
  EXPECT_EQ(points[1], order[2]);
}
