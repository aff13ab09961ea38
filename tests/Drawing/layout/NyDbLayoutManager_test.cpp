// Tests of the default layouts and of the layout dictionary repair after a drawing is read.
#include "../DrawingTestSupport.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbLayoutManager.h"
#include "NyDbSymbolTable.h"

#include <gtest/gtest.h>

namespace
{
class LayoutRepairTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDictionary* layoutDictionary(NyDbObjectPtr& holder, NyDb::OpenMode mode = NyDb::kForRead)
  {
    holder = db->getLayoutDictionaryId(true).safeOpenObject(mode);
    return NyDbDictionary::cast(holder.get());
  }
  NyDbLayoutPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return NyDbLayoutPtr(NyDbLayout::cast(object.get()));
  }
  NyDbObjectId layoutNamed(const wchar_t* name)
  {
    NyDbObjectPtr holder;
    return layoutDictionary(holder)->getAt(NyString(name));
  }
  // A new paper block with a layout of that name and tab order.
  NyDbObjectId addPaperLayout(const wchar_t* name, int tabOrder, NyDbObjectId* blockOut = nullptr)
  {
    NyDbBlockTableRecordPtr block = nyDbCreateObject<NyDbBlockTableRecord>();
    block->setName(NyString(L"Sheet ") + name);
    NyDbObjectId blockId;
    {
      NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
      blockId = NyDbSymbolTable::cast(table.get())->add(block.get());
    }
    block = nullptr;
    NyDbLayoutPtr layout = nyDbAddLayout(db.get(), NyString(name), blockId);
    layout->setTabOrder(tabOrder);
    if (blockOut) *blockOut = blockId;
    return layout->objectId();
  }
  NyDbDatabasePtr db;
};
} // namespace

TEST_F(LayoutRepairTest, ANewDrawingHasItsModelAndFirstPaperLayout)
{
  const NyDbObjectId model = layoutNamed(L"Model");
  const NyDbObjectId paper = layoutNamed(L"Layout1");
  ASSERT_FALSE(model.isNull());
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ(db->getModelSpaceId(), open(model)->getBlockTableRecordId());
  EXPECT_EQ(model, getBlockLayoutId(db->getModelSpaceId()));
  EXPECT_EQ(paper, getBlockLayoutId(db->getPaperSpaceId()));
  EXPECT_EQ(0, open(model)->getTabOrder());
  EXPECT_EQ(1, open(paper)->getTabOrder());
  EXPECT_TRUE(open(model)->modelType());
}

TEST_F(LayoutRepairTest, TabOrdersAreRenumberedInTheirOrder)
{
  const NyDbObjectId a = addPaperLayout(L"A", 5);
  const NyDbObjectId b = addPaperLayout(L"B", 2);
  repairLayouts(db.get());
  EXPECT_EQ(0, open(layoutNamed(L"Model"))->getTabOrder());
  EXPECT_EQ(1, open(layoutNamed(L"Layout1"))->getTabOrder());
  EXPECT_EQ(2, open(b)->getTabOrder());
  EXPECT_EQ(3, open(a)->getTabOrder());
}

TEST_F(LayoutRepairTest, StrangersAndOrphansLeaveAndBlocksAreBoundAgain)
{
  NyDbObjectId lostBlock;
  const NyDbObjectId orphan = addPaperLayout(L"Orphan", 3, &lostBlock);
  {
    NyDbObjectPtr block = lostBlock.safeOpenObject(NyDb::kForWrite);
    block->erase(true);
  }
  NyDbObjectId stranger;
  {
    NyDbObjectPtr holder;
    NyDbDictionary* dictionary = layoutDictionary(holder, NyDb::kForWrite);
    NyDbDictionaryPtr other = nyDbCreateObject<NyDbDictionary>();
    stranger = dictionary->setAt(NyString(L"Stranger"), other.get());
  }
  {
    // The paper block forgets its layout.
    NyDbObjectPtr block = db->getPaperSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->setLayoutId(NyDbObjectId());
  }
  repairLayouts(db.get());
  NyDbObjectPtr holder;
  EXPECT_FALSE(layoutDictionary(holder)->has(NyString(L"Stranger")));
  holder = nullptr;
  EXPECT_TRUE(orphan.isErased());
  EXPECT_EQ(layoutNamed(L"Layout1"), getBlockLayoutId(db->getPaperSpaceId()));
}

TEST_F(LayoutRepairTest, MissingDefaultLayoutsAreMade)
{
  {
    NyDbObjectPtr holder;
    NyDbDictionary* dictionary = layoutDictionary(holder, NyDb::kForWrite);
    for (const wchar_t* name : {L"Model", L"Layout1"})
    {
      NyDbObjectPtr layout = dictionary->getAt(NyString(name), NyDb::kForWrite);
      dictionary->remove(layout->objectId());
      layout->erase(true);
    }
  }
  repairLayouts(db.get());
  const NyDbObjectId model = layoutNamed(L"Model");
  const NyDbObjectId paper = layoutNamed(L"Layout1");
  ASSERT_FALSE(model.isNull());
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ(0, open(model)->getTabOrder());
  EXPECT_EQ(1, open(paper)->getTabOrder());
  EXPECT_EQ(model, getBlockLayoutId(db->getModelSpaceId()));
  EXPECT_EQ(paper, getBlockLayoutId(db->getPaperSpaceId()));
}

TEST(PaperSpaceBlockName, ByFileVersion)
{
  EXPECT_EQ(NyString(L"$PAPER_SPACE"), paperSpaceBlockName(NyDb::kDHL_1009));
  EXPECT_EQ(NyString(L"$PAPER_SPACE"), paperSpaceBlockName(NyDb::kDHL_MC0_0));
  EXPECT_EQ(NyString(L"*Paper_Space"), paperSpaceBlockName(NyDb::kDHL_1012));
  EXPECT_EQ(NyString(L"*Paper_Space"), paperSpaceBlockName(NyDb::kDHL_CURRENT));
}

namespace
{
// Writes every notification it hears as a line.
class LoggingReactor : public NyDbLayoutManagerReactor
{
public:
  void layoutCreated(const NyString& name, const NyDbObjectId&) override
  {
    log += "created " + text(name) + "; ";
  }
  void layoutToBeRemoved(const NyString& name, const NyDbObjectId&) override
  {
    log += "toBeRemoved " + text(name) + "; ";
  }
  void layoutRemoved(const NyString& name, const NyDbObjectId&) override
  {
    log += "removed " + text(name) + "; ";
  }
  void abortLayoutRemoved(const NyString& name, const NyDbObjectId&) override
  {
    log += "abortRemoved " + text(name) + "; ";
  }
  void layoutRenamed(const NyString& from, const NyString& to, const NyDbObjectId&) override
  {
    log += "renamed " + text(from) + ">" + text(to) + "; ";
  }
  void abortLayoutRename(const NyString& from, const NyString& to, const NyDbObjectId&) override
  {
    log += "abortRename " + text(from) + ">" + text(to) + "; ";
  }
  void layoutSwitched(const NyString& name, const NyDbObjectId&) override
  {
    log += "switched " + text(name) + "; ";
  }
  void layoutToBeDeactivated(const NyString& name, const NyDbObjectId&) override
  {
    log += "deactivated " + text(name) + "; ";
  }
  static std::string text(const NyString& s) { return static_cast<const char*>(s); }
  std::string log;
};

class LayoutManagerTest : public LayoutRepairTest
{
protected:
  void SetUp() override
  {
    LayoutRepairTest::SetUp();
    manager = nyDbLayoutManagerOf(db.get());
    ASSERT_NE(nullptr, manager) << "the host services make the manager";
    manager->addReactor(&reactor);
  }
  void TearDown() override
  {
    manager->removeReactor(&reactor);
    LayoutRepairTest::TearDown();
  }
  NyDbLayoutManager* manager = nullptr;
  NyStaticRxObject<LoggingReactor> reactor;
};
} // namespace

TEST_F(LayoutManagerTest, CreatingAndSwitchingTellTheReactors)
{
  EXPECT_EQ(2u, manager->countLayouts(db.get()));
  NyDbObjectId blockId;
  const NyDbObjectId created = manager->createLayout(db.get(), NyString(L"layout1"), &blockId);
  EXPECT_EQ("created layout1; ", reactor.log) << "the name asked for";
  EXPECT_EQ(NyString(L"Layout2"), open(created)->getLayoutName()) << "layout1 is taken";
  EXPECT_EQ(blockId, open(created)->getBlockTableRecordId());
  EXPECT_EQ(3u, manager->countLayouts(db.get()));

  reactor.log.clear();
  ASSERT_TRUE(db->getTILEMODE());
  manager->setCurrentLayout(db.get(), NyString(L"LAYOUT2"));
  EXPECT_EQ("deactivated Model; switched Layout2; ", reactor.log);
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(blockId, manager->currentLayoutBlockId(db.get()));
  EXPECT_EQ(NyString(L"Layout2"), manager->currentLayoutName(db.get(), true));

  reactor.log.clear();
  manager->setCurrentLayout(db.get(), created);
  EXPECT_EQ("", reactor.log) << "the current layout again: nothing happens";
  try
  {
    manager->setCurrentLayout(db.get(), NyString(L"Nowhere"));
    ADD_FAILURE() << "an unknown layout became current";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eSetFailed, e.code());
  }
}

TEST_F(LayoutManagerTest, DeletingTheCurrentPaperLayoutMakesTheLastOtherOneCurrent)
{
  const NyDbObjectId b = manager->createLayout(db.get(), NyString(L"B"));
  const NyDbObjectId c = manager->createLayout(db.get(), NyString(L"C"));
  manager->setCurrentLayout(db.get(), NyString(L"Layout1"));
  reactor.log.clear();
  manager->deleteLayout(db.get(), NyString(L"Layout1"));
  EXPECT_EQ("toBeRemoved Layout1; switched C; removed Layout1; ", reactor.log);
  EXPECT_EQ(c, db->currentLayoutId());
  EXPECT_EQ(1, open(b)->getTabOrder());
  EXPECT_EQ(2, open(c)->getTabOrder());

  struct Case
  {
    const wchar_t* name;
    int code;
  };
  manager->deleteLayout(db.get(), NyString(L"B"));
  for (const Case& k :
       {Case{L"Model", eDelIsModelSpace}, Case{L"C", eDelLastLayout}, Case{L"Gone", eInvalidKey}})
  {
    SCOPED_TRACE(LoggingReactor::text(NyString(k.name)));
    try
    {
      manager->deleteLayout(db.get(), NyString(k.name));
      ADD_FAILURE() << "deleted";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(k.code, e.code());
    }
  }
  EXPECT_FALSE(c.isErased());
}

TEST_F(LayoutManagerTest, ARefusedRenameIsAbortedAndPassesTheError)
{
  manager->renameLayout(db.get(), NyString(L"Layout1"), NyString(L"Sheet"));
  EXPECT_EQ("renamed Layout1>Sheet; ", reactor.log);
  reactor.log.clear();
  EXPECT_THROW(manager->renameLayout(db.get(), NyString(L"Sheet"), NyString(L"a/b")), NyError);
  EXPECT_EQ("abortRename Sheet>a/b; ", reactor.log);
  EXPECT_TRUE(manager->viewportOfClipEntity(db->getModelSpaceId()).isNull());
}
