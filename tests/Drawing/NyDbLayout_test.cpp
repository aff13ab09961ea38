// Tests of NyDbLayout: names and the layout dictionary, tab order, sheet values forwarded to the
// header and brought back by the updater, DWG and DXF filing by filer kind and version, the
// viewport lists and their iterator, paper geometry, default paper, activation and bounds.
#include "DbObjectsTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbBaseDatabasePE.h"
#include "NyDbAbstractPlotData.h"
#include "NyDbFileNames.h"
#include "NyDbIdMapping.h"
#include "NyDbIteratorWrappers.h"
#include "NyDbLayout.h"
#include "NyDbPlotFitting.h"
#include "NyDbPlotSettingsPE.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyDbVXTableRecord.h"
#include "NyDbViewportTableRecord.h"
#include "NyDbXrecord.h"

#include <gtest/gtest.h>

namespace
{
class NyDbLayoutTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbXrecord::rxInit();
    db->initialize(1);
    db->addReactor(NyDbLayoutUpdater::instance());
    // A new drawing has its "Model" and "Layout1" layouts.
    modelLayout = getBlockLayoutId(db->getModelSpaceId());
    paperLayout = getBlockLayoutId(db->getPaperSpaceId());
  }
  void TearDown() override
  {
    db->removeReactor(NyDbLayoutUpdater::instance());
    DbObjectsTest::TearDown();
    NyDbXrecord::rxUninit();
  }

  // A layout in the layout dictionary bound to the block.
  NyDbObjectId bind(const NyDbObjectId& blockId, const NyString& name)
  {
    NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
    layout->setLayoutName(name);
    layout->addToLayoutDict(db.get(), blockId);
    return layout->objectId();
  }
  NyDbLayoutPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return NyDbLayoutPtr(NyDbLayout::cast(object.get()));
  }
  // A viewport appended to the block (and so entered into its layout on close).
  NyDbObjectId addViewport(const NyDbObjectId& blockId, NyInt16 number = -1, NyInt16 status = -1)
  {
    NyDbViewportPtr vp(new NyDbViewport(), kNyRxObjAttach);
    vp->setCenterPoint(NyGePoint3d(5, 5, 0));
    vp->setWidth(4);
    vp->setHeight(2);
    vp->setViewHeight(2);
    vp->viewportImpl()->m_numberRead = number;
    vp->viewportImpl()->m_activeNumberRead = status;
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(vp.get());
  }
  NyDbObjectIdArray ids(NyDbObjectIteratorPtr it)
  {
    NyDbObjectIdArray result;
    for (; !it->done(); it->step())
      result.append(it->objectId());
    return result;
  }

  NyDbObjectId modelLayout;
  NyDbObjectId paperLayout;
};

template <class F> NyResult errorOf(F f)
{
  try
  {
    f();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

TEST_F(NyDbLayoutTest, LayoutNamesAreCheckedAndKeptUniqueInTheDictionary)
{
  EXPECT_EQ(eRenameIsModelSpace,
            errorOf([&] { open(modelLayout, NyDb::kForWrite)->setLayoutName(L"X"); }));
  // Also before the layout is in a database, once it is bound to the model space; a layout
  // outside a database takes any other name.
  NyDbLayoutPtr loose(new NyDbLayout(), kNyRxObjAttach);
  loose->setLayoutName(L"a<b");
  EXPECT_EQ(NyString(L"a<b"), loose->getLayoutName());
  loose->setBlockTableRecordId(db->getModelSpaceId());
  EXPECT_EQ(eRenameIsModelSpace, errorOf([&] { loose->setLayoutName(L"X"); }));

  const NyDbObjectId second = bind(db->getPaperSpaceId(), L"Second");
  for (const wchar_t* bad :
       {L"<", L">", L"/", L"\\", L"\"", L":", L";", L"?", L"*", L"|", L",", L"=", L"`"})
  {
    const NyString name = NyString(L"ab") + bad + L"c";
    EXPECT_EQ(eRenameInvalidLayoutName,
              errorOf([&] { open(second, NyDb::kForWrite)->setLayoutName(name); }))
        << static_cast<const char*>(name);
  }
  EXPECT_EQ(eRenameLayoutAlreadyExists,
            errorOf([&] { open(second, NyDb::kForWrite)->setLayoutName(L"Layout1"); }));
  EXPECT_EQ(NyString(L"Second"), open(second)->getLayoutName());
  EXPECT_EQ(eOk, errorOf([&] { open(second, NyDb::kForWrite)->setLayoutName(L"Second"); }));
  EXPECT_EQ(eOk, errorOf([&] { open(second, NyDb::kForWrite)->setLayoutName(L"Plan 2 ü"); }));
  NyDbObjectPtr dict = db->getLayoutDictionaryId().safeOpenObject();
  EXPECT_EQ(second, NyDbDictionary::cast(dict.get())->getAt(L"Plan 2 ü"));
  EXPECT_FALSE(NyDbDictionary::cast(dict.get())->has(NyString(L"Second")));
}

TEST_F(NyDbLayoutTest, AddingATakenNameCountsUpFromTheDictionarySize)
{
  // The dictionary holds "Model" and "Layout1": the first candidate is "Layout2".
  const NyDbObjectId second = bind(db->getPaperSpaceId(), L"Layout1");
  EXPECT_EQ(NyString(L"Layout2"), open(second)->getLayoutName());
  EXPECT_EQ(2, open(second)->getTabOrder());
  // Three entries, among them "Layout1" and "Layout2": "Layout3".
  const NyDbObjectId third = bind(db->getPaperSpaceId(), L"Layout2");
  EXPECT_EQ(NyString(L"Layout3"), open(third)->getLayoutName());
  const NyDbObjectId free = bind(db->getPaperSpaceId(), L"Free");
  EXPECT_EQ(NyString(L"Free"), open(free)->getLayoutName());
  EXPECT_EQ(4, open(free)->getTabOrder());

  NyDbLayoutPtr layout = open(free, NyDb::kForWrite);
  layout->setTabOrder(70000);
  EXPECT_EQ(4464, layout->getTabOrder());
}

TEST_F(NyDbLayoutTest, SheetSettersGoThroughTheHeaderForTheModelAndTheCurrentSheet)
{
  // A sheet bound to no block keeps its own values.
  NyDbLayoutPtr unbound(new NyDbLayout(), kNyRxObjAttach);
  unbound->setLayoutName(L"Other");
  const NyDbObjectId other = db->addNyDbObject(unbound.get());
  unbound = nullptr;

  const NyGePoint2d low(1, 2);
  const NyGePoint3d base(3, 4, 5);
  for (const NyDbObjectId& id : {modelLayout, paperLayout, other})
  {
    NyDbLayoutPtr layout = open(id, NyDb::kForWrite);
    layout->setLimMin(low);
    layout->setInsertionBase(base);
    layout->setLIMCHECK(true);
    layout->setPSLTSCALE(false);
    layout = nullptr;
    layout = open(id);
    EXPECT_EQ(low, layout->getLimMin()) << static_cast<const char*>(layout->getLayoutName());
    EXPECT_EQ(base, layout->getInsertionBase())
        << static_cast<const char*>(layout->getLayoutName());
    EXPECT_TRUE(layout->getLIMCHECK()) << static_cast<const char*>(layout->getLayoutName());
  }
  EXPECT_EQ(low, db->getLIMMIN());
  EXPECT_EQ(low, db->getPLIMMIN());
  EXPECT_EQ(base, db->getINSBASE());
  EXPECT_EQ(base, db->getPINSBASE());
  EXPECT_TRUE(db->getLIMCHECK() && db->getPLIMCHECK());
  EXPECT_FALSE(db->getPSLTSCALE());
  EXPECT_TRUE(open(modelLayout)->getPSLTSCALE()) << "the model sheet ignores PSLTSCALE";
  EXPECT_FALSE(open(other)->getPSLTSCALE());

  // Header changes made elsewhere come back through the updater.
  db->setEXTMAX(NyGePoint3d(9, 9, 9));
  db->setPEXTMIN(NyGePoint3d(-1, -1, 0));
  EXPECT_EQ(NyGePoint3d(9, 9, 9), open(modelLayout)->getExtMax());
  EXPECT_EQ(NyGePoint3d(-1, -1, 0), open(paperLayout)->getExtMin());
}

TEST_F(NyDbLayoutTest, TheModelTestFollowsTheBlock)
{
  EXPECT_TRUE(open(modelLayout)->modelType());
  EXPECT_FALSE(open(paperLayout)->modelType());
  NyDbLayoutPtr loose(new NyDbLayout(), kNyRxObjAttach);
  EXPECT_FALSE(loose->modelType());
  loose->setModelType(true);
  EXPECT_TRUE(loose->modelType()) << "without a database the plot flag answers";
}

// Layout fields set away from their defaults, for filing tests.
void fillSheet(NyDbLayout* layout, const NyDbObjectId& ucsId)
{
  NyDbLayoutImpl* p = layout->layoutImpl();
  p->m_limMin = NyGePoint2d(-1, -2);
  p->m_limMax = NyGePoint2d(400, 300);
  p->m_insBase = NyGePoint3d(1, 2, 3);
  p->m_extMin = NyGePoint3d(-5, -6, -7);
  p->m_extMax = NyGePoint3d(50, 60, 70);
  p->m_layoutFlags = 2;
  p->m_tabOrder = 3;
  p->m_origin = NyGePoint3d(7, 8, 9);
  p->m_xAxis = NyGeVector3d(0, 1, 0);
  p->m_yAxis = NyGeVector3d(-1, 0, 0);
  p->m_orthoViewType = 4;
  p->m_elevation = 2.5;
  p->m_baseUcsId = ucsId;
  p->m_namedUcsId = ucsId;
}

std::string sheetText(const NyDbLayout* layout)
{
  const NyDbLayoutImpl* p = layout->layoutImpl();
  char text[512];
  snprintf(text, sizeof text,
           "name=%s lim=%g,%g/%g,%g ins=%g,%g,%g ext=%g,%g,%g/%g,%g,%g flags=%d tab=%d "
           "ucs=%g,%g,%g x=%g,%g,%g y=%g,%g,%g ortho=%d elev=%g base=%d named=%d block=%d",
           static_cast<const char*>(p->m_layoutName), p->m_limMin.x, p->m_limMin.y, p->m_limMax.x,
           p->m_limMax.y, p->m_insBase.x, p->m_insBase.y, p->m_insBase.z, p->m_extMin.x,
           p->m_extMin.y, p->m_extMin.z, p->m_extMax.x, p->m_extMax.y, p->m_extMax.z,
           p->m_layoutFlags, p->m_tabOrder, p->m_origin.x, p->m_origin.y, p->m_origin.z,
           p->m_xAxis.x, p->m_xAxis.y, p->m_xAxis.z, p->m_yAxis.x, p->m_yAxis.y, p->m_yAxis.z,
           p->m_orthoViewType, p->m_elevation, !p->m_baseUcsId.isNull(), !p->m_namedUcsId.isNull(),
           !p->m_blockTableRecordId.isNull());
  return text;
}

TEST_F(NyDbLayoutTest, DwgFilingByFilerKind)
{
  const NyDbObjectId first = addViewport(db->getPaperSpaceId());
  const NyDbObjectId gone = addViewport(db->getPaperSpaceId());
  const NyDbObjectId third = addViewport(db->getPaperSpaceId());
  open(paperLayout, NyDb::kForWrite)->makeViewportActive(third);
  gone.safeOpenObject(NyDb::kForWrite)->erase();
  {
    NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
    fillSheet(layout.get(), db->getUCSTableId());
  }
  struct Case
  {
    NyDb::FilerType type;
    int version;
    std::vector<NyDbObjectId> viewports;
    std::vector<NyDbObjectId> active;
  } cases[] = {
      // Drawing files drop erased viewports; the last active one leads the activation list.
      {NyDb::kFileFiler, NyDb::kDHL_1032, {first, third}, {third, first}},
      // Undo keeps every entry of both lists.
      {NyDb::kUndoFiler, NyDb::kDHL_1032, {first, gone, third}, {third, first, gone}},
      {NyDb::kCopyFiler, NyDb::kDHL_1032, {first, third}, {third, first}},
      // R2000 carries no lists: only the last active viewport.
      {NyDb::kFileFiler, NyDb::kDHL_1015, {}, {third}},
  };
  for (const Case& c : cases)
  {
    NyDbLayoutPtr layout = open(paperLayout);
    NyStaticRxObject<VersionDwgFiler> filer(c.type, c.version);
    filer.setDatabase(db.get());
    layout->dwgOutFields(&filer);
    filer.rewind();
    NyDbLayoutPtr copy(new NyDbLayout(), kNyRxObjAttach);
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    EXPECT_EQ(filer.tell(), filer.stream()->length()) << c.type << "/" << c.version;
    EXPECT_EQ(sheetText(layout.get()), sheetText(copy.get())) << c.type << "/" << c.version;
    const NyDbLayoutImpl* p = copy->layoutImpl();
    EXPECT_EQ(c.viewports, std::vector<NyDbObjectId>(p->m_viewports.begin(), p->m_viewports.end()))
        << c.type << "/" << c.version;
    EXPECT_EQ(c.active,
              std::vector<NyDbObjectId>(p->m_activeViewports.begin(), p->m_activeViewports.end()))
        << c.type << "/" << c.version;
  }
}

TEST_F(NyDbLayoutTest, DxfRoundTripOfTheSheetFields)
{
  const NyDbObjectId first = addViewport(db->getPaperSpaceId(), 1, 2);
  const NyDbObjectId second = addViewport(db->getPaperSpaceId(), 2, 1);
  {
    NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
    fillSheet(layout.get(), db->getUCSTableId());
    layout->layoutImpl()->m_tabOrder = 70000;
    layout->makeViewportActive(second);
  }
  NyDbLayoutPtr layout = open(paperLayout);
  GroupDxfFiler filer;
  filer.db = db.get();
  layout->dxfOutFields(&filer);
  for (const GroupDxfFiler::Group& g : filer.groups)
  {
    if (g.code == 71) EXPECT_EQ(4464, g.value->getInt16()) << "the low 16 bits of the tab order";
    if (g.code == 331) EXPECT_EQ(second, g.value->getObjectId(db.get()));
  }
  filer.rewind();
  while (filer.peekCode() != 100 ||
         filer.groups[filer.next].value->getString() != NyString(NyDbNames::kPlotSettingsClass))
    filer.nextItem();
  NyDbLayoutPtr copy(new NyDbLayout(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dxfInFields(&filer));
  layout->layoutImpl()->m_tabOrder = 4464;
  EXPECT_EQ(sheetText(layout.get()), sheetText(copy.get()));
  // The lists are rebuilt from the block, the last active viewport in front.
  const NyDbLayoutImpl* p = copy->layoutImpl();
  ASSERT_EQ(2u, p->m_viewports.length());
  EXPECT_EQ(first, p->m_viewports[0]);
  EXPECT_EQ(second, p->m_activeViewports[0]);
}

TEST_F(NyDbLayoutTest, RebuildingSortsByNumberThenByStatus)
{
  NyDbObjectPtr block = db->getPaperSpaceId().safeOpenObject(NyDb::kForWrite);
  std::vector<NyDbObjectId> made;
  const NyInt16 numbers[] = {2, 1, 0, 3};
  const NyInt16 statuses[] = {2, -1, 0, 1};
  block = nullptr;
  for (int i = 0; i < 4; ++i)
    made.push_back(addViewport(db->getPaperSpaceId(), numbers[i], statuses[i]));
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  layout->layoutImpl()->m_activeViewports.setLogicalLength(0);
  layout->rebuildViewportLists();
  const NyDbLayoutImpl* p = layout->layoutImpl();
  EXPECT_EQ((std::vector<NyDbObjectId>{made[1], made[0], made[3], made[2]}),
            std::vector<NyDbObjectId>(p->m_viewports.begin(), p->m_viewports.end()));
  EXPECT_EQ((std::vector<NyDbObjectId>{made[2], made[3], made[0], made[1]}),
            std::vector<NyDbObjectId>(p->m_activeViewports.begin(), p->m_activeViewports.end()));
  // A single remembered active viewport goes to the front.
  layout->layoutImpl()->m_activeViewports.setLogicalLength(0);
  layout->layoutImpl()->m_activeViewports.append(made[0]);
  layout->rebuildViewportLists();
  EXPECT_EQ(made[0], p->m_activeViewports[0]);
  EXPECT_EQ(4u, p->m_activeViewports.length());
}

TEST_F(NyDbLayoutTest, ListsComeIntoStepAndActivationReordersThem)
{
  const NyDbObjectId a = addViewport(db->getPaperSpaceId());
  const NyDbObjectId b = addViewport(db->getPaperSpaceId());
  const NyDbObjectId c = addViewport(db->getPaperSpaceId());
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  EXPECT_EQ(a, layout->overallVportId());
  layout->makeViewportActive(c);
  layout->makeViewportActive(c);
  NyDbObjectIdArray active = ids(layout->newActiveViewportIterator());
  EXPECT_EQ((std::vector<NyDbObjectId>{c, a, b}),
            std::vector<NyDbObjectId>(active.begin(), active.end()));
  EXPECT_EQ(eInvalidInput, errorOf([&] { layout->makeViewportActive(addObject(db.get())); }));

  // A last active viewport that left the block is dropped when the lists are brought into step.
  layout->layoutImpl()->m_activeViewports.insertAt(0, addObject(db.get()));
  layout->syncViewportLists();
  EXPECT_EQ(layout->layoutImpl()->m_viewports.length(),
            layout->layoutImpl()->m_activeViewports.length());
  EXPECT_EQ(a, layout->layoutImpl()->m_activeViewports[0]);
  layout = nullptr;

  // Iterators skip erased entries at either end.
  c.safeOpenObject(NyDb::kForWrite)->erase();
  layout = open(paperLayout);
  NyDbObjectIteratorPtr it = layout->newViewportIterator(true);
  EXPECT_EQ(a, it->objectId());
  it->start(false, true);
  EXPECT_EQ(b, it->objectId());
  NyDbObjectIdArray live;
  layout->getViewportArray(live);
  EXPECT_EQ((std::vector<NyDbObjectId>{a, b}), std::vector<NyDbObjectId>(live.begin(), live.end()));
  EXPECT_EQ(3u, layout->getViewportArray().length());
  EXPECT_EQ(a, open(paperLayout)->activeViewportId());
  it->step();
  EXPECT_TRUE(it->done());
  EXPECT_EQ(eInvalidIndex, errorOf([&] { it->objectId(); }));
}

TEST_F(NyDbLayoutTest, AResetLayoutRebuildsFromAnOlderDrawingsVxChain)
{
  const NyDbObjectId a = addViewport(db->getPaperSpaceId());
  const NyDbObjectId b = addViewport(db->getPaperSpaceId());
  NySmartPtr<NyDbVXTable> table(new NyDbVXTable(), kNyRxObjAttach);
  NyDbDatabaseImpl* impl = db->dbImpl();
  impl->m_vxTableId = db->addNyDbObject(table.get());
  std::vector<NyDbObjectId> records;
  for (const NyDbObjectId& vp : {a, b})
  {
    NySmartPtr<NyDbVXTableRecord> record(new NyDbVXTableRecord(), kNyRxObjAttach);
    record->setViewportId(vp);
    records.push_back(table->add(record.get()));
  }
  table = nullptr;
  auto link = [&](const NyDbObjectId& from, const NyDbObjectId& to)
  {
    NyDbObjectPtr object = from.safeOpenObject(NyDb::kForWrite);
    NyDbVXTableRecord::cast(object.get())->setNextVxId(to);
  };
  // b is active, then a; a names itself as the end.
  impl->m_firstVxId = records[1];
  link(records[1], records[0]);
  link(records[0], records[0]);
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  layout->rebuildViewportListsFromVX(db.get());
  const NyDbLayoutImpl* p = layout->layoutImpl();
  EXPECT_EQ((std::vector<NyDbObjectId>{a, b}),
            std::vector<NyDbObjectId>(p->m_viewports.begin(), p->m_viewports.end()));
  EXPECT_EQ((std::vector<NyDbObjectId>{b, a}),
            std::vector<NyDbObjectId>(p->m_activeViewports.begin(), p->m_activeViewports.end()));
  layout = nullptr;

  // A chain that runs longer than the table leaves the lists reset.
  link(records[0], records[1]);
  layout = open(paperLayout, NyDb::kForWrite);
  layout->rebuildViewportListsFromVX(db.get());
  EXPECT_TRUE(layout->layoutImpl()->m_viewports.isEmpty());
  EXPECT_EQ(1u, layout->layoutImpl()->m_activeViewports.length());
}

TEST_F(NyDbLayoutTest, PaperCornersFollowScaleUnitsAndRotation)
{
  struct Case
  {
    const char* what;
    int rotation;
    int units;
    double scale;
    NyGePoint2d image;
    double paper[8];
    double printable[8];
  } cases[] = {
      {"A4 upright",
       0,
       1,
       1,
       {0, 0},
       {-7.5, -20, -7.5, 277, 202.5, 277, 202.5, -20},
       {0, 0, 0, 257, 195, 257, 195, 0}},
      {"A4 a quarter turn",
       1,
       1,
       1,
       {0, 0},
       {-20, -7.5, -20, 202.5, 277, 202.5, 277, -7.5},
       {0, 0, 0, 195, 257, 195, 257, 0}},
      {"A4 upside down",
       2,
       1,
       1,
       {0, 0},
       {-7.5, -20, -7.5, 277, 202.5, 277, 202.5, -20},
       {0, 0, 0, 257, 195, 257, 195, 0}},
      {"half scale",
       0,
       1,
       0.5,
       {0, 0},
       {-15, -40, -15, 554, 405, 554, 405, -40},
       {0, 0, 0, 514, 390, 514, 390, 0}},
      // A zero scale drops every length; the image origin still moves the sheet.
      {"zero scale",
       0,
       1,
       0,
       {1, 2},
       {-1, -2, -1, -2, -1, -2, -1, -2},
       {-1, -2, -1, -2, -1, -2, -1, -2}},
      {"inches",
       0,
       0,
       1,
       {25.4, 0},
       {-1 - 7.5 / 25.4, -20 / 25.4, -1 - 7.5 / 25.4, 277 / 25.4, -1 + 202.5 / 25.4, 277 / 25.4,
        -1 + 202.5 / 25.4, -20 / 25.4},
       {-1, 0, -1, 257 / 25.4, -1 + 195 / 25.4, 257 / 25.4, -1 + 195 / 25.4, 0}},
  };
  NyDbSetPlotSettingsPE* pe = NyDbSetPlotSettingsPE::instance();
  for (const Case& c : cases)
  {
    NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
    pe->setPlotPaperSize(layout.get(), 210, 297);
    pe->setPlotPaperMargins(layout.get(), 7.5, 20, 7.5, 20);
    pe->setPlotPaperUnits(layout.get(), static_cast<NyInt16>(c.units));
    pe->setPlotRotation(layout.get(), static_cast<NyInt16>(c.rotation));
    pe->setStdScale(layout.get(), c.scale);
    layout->setPaperImageOrigin(c.image);
    NyGePoint3d paper[4];
    NyGePoint3d margins[4];
    layout->computePaperCorners(paper, margins);
    for (int i = 0; i < 4; ++i)
    {
      EXPECT_NEAR(c.paper[2 * i], paper[i].x, 1e-9) << c.what << " paper " << i;
      EXPECT_NEAR(c.paper[2 * i + 1], paper[i].y, 1e-9) << c.what << " paper " << i;
      EXPECT_NEAR(c.printable[2 * i], margins[i].x, 1e-9) << c.what << " printable " << i;
      EXPECT_NEAR(c.printable[2 * i + 1], margins[i].y, 1e-9) << c.what << " printable " << i;
    }
  }
}

TEST_F(NyDbLayoutTest, DefaultPaperByMeasurement)
{
  struct Case
  {
    int measurement;
    double width, height, top, left;
    int units;
    NyGePoint2d low, high;
    const wchar_t* media;
  } cases[] = {{1, 210, 297, 20, 7.5, 1, {-20, -7.5}, {277, 202.5}, L"ISO_A4_(210.00_x_297.00_MM)"},
               {0,
                215.9,
                279.4,
                6.35001,
                6.35,
                0,
                {-0.25, -0.25},
                {10.75, 8.25},
                L"Letter_(8.50_x_11.00_Inches)"}};
  for (const Case& c : cases)
  {
    db->setMEASUREMENT(c.measurement);
    NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
    NyDbSetPlotSettingsPE::instance()->setPlotPaperSize(layout.get(), 0, 297);
    NyDbSetPlotSettingsPE::instance()->setPlotCfgName(layout.get(), L"Plotter");
    EXPECT_TRUE(layout->applyDefaultPaper(db.get()));
    double w = 0, h = 0, l = 0, b = 0, r = 0, t = 0;
    layout->getPlotPaperSize(w, h);
    layout->getPlotPaperMargins(l, b, r, t);
    EXPECT_EQ(c.width, w) << c.measurement;
    EXPECT_EQ(c.height, h) << c.measurement;
    EXPECT_EQ(c.top, t) << c.measurement;
    EXPECT_EQ(c.left, l) << c.measurement;
    EXPECT_EQ(c.units, layout->plotPaperUnits()) << c.measurement;
    EXPECT_EQ(NyString(c.media), layout->canonicalMediaName());
    EXPECT_EQ(NyString(L"None"), layout->plotCfgName());
    EXPECT_EQ(NyDbPlotSettings::k90degrees, layout->plotRotation());
    EXPECT_EQ(c.low, db->getPLIMMIN());
    EXPECT_EQ(c.high, db->getPLIMMAX());
    EXPECT_EQ(c.low, open(paperLayout)->getLimMin()) << "the updater brings the limits back";
    EXPECT_FALSE(layout->applyDefaultPaper(db.get())) << "a sized paper keeps its settings";
  }
}

TEST_F(NyDbLayoutTest, ActivatingANewPaperLayoutMakesItsSheetViewport)
{
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  layout->initialize();
  const NyDbObjectId sheet = layout->overallVportId();
  ASSERT_FALSE(sheet.isNull());
  layout = nullptr;
  {
    NyDbObjectPtr object = sheet.safeOpenObject();
    NyDbViewport* vp = NyDbViewport::cast(object.get());
    ASSERT_NE(nullptr, vp);
    // Shaped from the default A4 limits (-20, -7.5) to (277, 202.5), a little larger.
    EXPECT_NEAR(128.5, vp->getCenterPoint().x, 1e-9);
    EXPECT_NEAR(97.5, vp->getCenterPoint().y, 1e-9);
    EXPECT_NEAR(297 * 1.058, vp->getWidth(), 1e-9);
    EXPECT_NEAR(210 * 1.058, vp->getHeight(), 1e-9);
  }
  // Activating again finds the sheet and makes no second one.
  open(paperLayout, NyDb::kForWrite)->initialize();
  EXPECT_EQ(1u, open(paperLayout)->getViewportArray().length());
  EXPECT_EQ(sheet, open(paperLayout)->overallVportId());
}

TEST_F(NyDbLayoutTest, ActivatingTheModelLayoutMakesTheActiveViewportRecord)
{
  // Drop the "*Active" records, then let the model layout make one.
  NyDbObjectPtr tableObject = db->getViewportTableId().safeOpenObject(NyDb::kForWrite);
  NyDbViewportTable* table = NyDbViewportTable::cast(tableObject.get());
  for (NyDbObjectId id = table->activeViewportId(); !id.isNull(); id = table->activeViewportId())
    id.safeOpenObject(NyDb::kForWrite)->erase();
  tableObject = nullptr;
  open(modelLayout, NyDb::kForWrite)->initialize();
  const NyDbObjectId active = open(modelLayout)->activeViewportId();
  EXPECT_FALSE(active.isNull());
  open(modelLayout, NyDb::kForWrite)->initialize();
  EXPECT_EQ(active, open(modelLayout)->activeViewportId());
}

TEST_F(NyDbLayoutTest, BoundsOfTheSheet)
{
  db->setMEASUREMENT(1);
  NyGeExtents3d box;
  addViewport(db->getPaperSpaceId());
  open(paperLayout, NyDb::kForWrite)->setLimMax(NyGePoint2d(40, 30));
  open(paperLayout, NyDb::kForWrite)->setLimMin(NyGePoint2d(-1, -1));
  EXPECT_EQ(eOk, open(paperLayout)->bounds(box));
  EXPECT_EQ(NyGePoint3d(-1, -1, 0), box.minPoint()) << "only the sheet viewport: the limits";
  EXPECT_EQ(NyGePoint3d(40, 30, 0), box.maxPoint());
  const NyDbObjectId floating = addViewport(db->getPaperSpaceId());
  EXPECT_EQ(eOk, open(paperLayout)->bounds(box));
  EXPECT_EQ(NyGePoint3d(7, 6, 0), box.maxPoint()) << "the floating viewport's box";
  NyDbObjectPtr vp = floating.safeOpenObject(NyDb::kForWrite);
  NyDbViewport::cast(vp.get())->switchOff();
  vp = nullptr;
  EXPECT_EQ(eOk, open(paperLayout)->bounds(box));
  EXPECT_EQ(NyGePoint3d(297, 210, 0), box.maxPoint()) << "every floating viewport off";

  NyDbLayoutPtr loose(new NyDbLayout(), kNyRxObjAttach);
  EXPECT_EQ(eInvalidExtents, loose->bounds(box));
}

TEST_F(NyDbLayoutTest, AnnotationVisibilityAndThePendingTileModeAnnouncement)
{
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  EXPECT_FALSE(layout->annoAllVisible());
  layout->setAnnoAllVisible(true);
  EXPECT_TRUE(layout->annoAllVisible());
  layout->setAnnoAllVisible(false);
  EXPECT_FALSE(layout->annoAllVisible());
  layout = nullptr;

  struct Counter : public NyStaticRxObject<NyDbDatabaseReactor>
  {
    void changedTILEMODE(const NyDbDatabase*) override { ++count; }
    int count = 0;
  } counter;
  db->addReactor(&counter);
  {
    NyDbLayoutPtr closed = open(paperLayout, NyDb::kForWrite);
  }
  EXPECT_EQ(0, counter.count) << "nothing pending, nothing sent";
  open(paperLayout, NyDb::kForWrite)->setTileModeChangePending(true);
  EXPECT_EQ(1, counter.count);
  {
    NyDbLayoutPtr closed = open(paperLayout, NyDb::kForWrite);
  }
  EXPECT_EQ(1, counter.count) << "the bit is cleared once announced";
  db->removeReactor(&counter);
}

TEST_F(NyDbLayoutTest, AuditRepairsTheViewportListAndTheModelFlag)
{
  addViewport(db->getPaperSpaceId());
  const NyDbObjectId stranger = addObject(db.get());
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  layout->syncViewportLists();
  layout->layoutImpl()->m_viewports.append(stranger);
  layout->layoutImpl()->m_activeViewports.append(stranger);
  layout->layoutImpl()->m_plotFlags |= NyDbPlotSettingsImpl::kModelType;
  NyAuditInfo audit;
  audit.setFixErrors(true);
  layout->layoutImpl()->audit(layout.get(), &audit);
  EXPECT_EQ(2, audit.numErrors());
  EXPECT_FALSE(layout->layoutImpl()->m_viewports.contains(stranger));
  EXPECT_FALSE(layout->layoutImpl()->m_plotFlags & NyDbPlotSettingsImpl::kModelType);
}

TEST_F(NyDbLayoutTest, OlderVersionsCarryTheThumbnailInGroupsOf127Bytes)
{
  for (int size : {254, 255})
  {
    NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
    std::vector<NyUInt8> bytes(size);
    for (int i = 0; i < size; ++i)
      bytes[i] = static_cast<NyUInt8>(i);
    layout->setThumbnailBitmap(bytes.data(), size);
    layout->layoutImpl()->decomposeForSave(layout.get(), 0, NyDb::kDHL_1024);
    NyDbXrecordPtr xrec =
        nyDbGetExtensionXrecord(layout.get(), NyString(NyDbNames::kLayoutThumbnail));
    ASSERT_TRUE(xrec);
    std::vector<int> sizes;
    for (NyResBufPtr item = xrec->rbChain(); item; item = item->next())
      sizes.push_back(static_cast<int>(item->getBinaryChunk().length()));
    EXPECT_EQ(size == 254 ? (std::vector<int>{127, 127}) : (std::vector<int>{127, 127, 1}), sizes);
    xrec = nullptr;
    layout->layoutImpl()->m_thumbnail[1].setLogicalLength(0);
    layout->layoutImpl()->composeForLoad(layout.get(), 0, NyDb::kDHL_1024, nullptr);
    int got = 0;
    const NyUInt8* data = static_cast<const NyUInt8*>(layout->getThumbnailBitmap(got));
    ASSERT_EQ(size, got);
    EXPECT_EQ(bytes, std::vector<NyUInt8>(data, data + got));
    EXPECT_TRUE(layout->extensionDictionary().isNull());
  }
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, PlotFittingReadsTheCurrentLayoutsPlotSettings)
{
  const NyDbObjectId sheet = addViewport(db->getPaperSpaceId());
  {
    NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
    NyDbSetPlotSettingsPE* pe = NyDbSetPlotSettingsPE::instance();
    pe->setPlotPaperSize(layout.get(), 297, 210);
    pe->setPlotPaperMargins(layout.get(), 1, 2, 3, 4);
    pe->setPlotType(layout.get(), NyDbPlotSettings::kWindow);
    pe->setPlotRotation(layout.get(), NyDbPlotSettings::k180degrees);
    pe->setPlotWindowArea(layout.get(), 1, 2, 30, 40);
    pe->setCustomPrintScale(layout.get(), 1, 50);
    pe->setPlotLayoutFlags(layout.get(), 0x4);
  }
  db->setTILEMODE(false);
  const NyDbPlotSettingsData data = nyDbCurrentLayoutPlotSettings(db.get());
  EXPECT_EQ(297, data.paperWidth);
  EXPECT_EQ(210, data.paperHeight);
  EXPECT_EQ(2, data.bottomMargin);
  EXPECT_EQ(4, data.topMargin);
  EXPECT_EQ(NyDbPlotSettingsData::kWindow, data.plotType);
  EXPECT_EQ(2, data.plotRotation);
  EXPECT_EQ(NyGePoint2d(30, 40), data.windowMax);
  EXPECT_EQ(50, data.customDenominator);
  EXPECT_TRUE(data.plotCentered);
  EXPECT_FALSE(data.useStandardScale);
  EXPECT_EQ(sheet, data.overallViewportId);
  // The model sheet is read while TILEMODE is on.
  db->setTILEMODE(true);
  EXPECT_EQ(NyDbPlotSettingsData::kLayout, nyDbCurrentLayoutPlotSettings(db.get()).plotType);
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, SwitchingTileModeIsALayoutSwitchThatUndoAndRedoReverse)
{
  ASSERT_TRUE(db->getTILEMODE());
  EXPECT_EQ(modelLayout, db->currentLayoutId());
  db->startUndoRecord();
  db->setTILEMODE(false);
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(paperLayout, db->currentLayoutId());
  db->undo();
  EXPECT_TRUE(db->getTILEMODE()) << "undo makes the model layout current again";
  EXPECT_EQ(modelLayout, db->currentLayoutId());
  db->redo();
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(paperLayout, db->currentLayoutId());
}

TEST_F(NyDbLayoutTest, MakingAnotherPaperLayoutCurrentSwapsThePaperSpaceBlockAndUndoRestoresIt)
{
  db->setTILEMODE(false);
  // A second paper sheet with a block of its own.
  NySmartPtr<NyDbBlockTableRecord> block(new NyDbBlockTableRecord(), kNyRxObjAttach);
  block->setName(L"*Paper_Space");
  NyDbObjectId blockId;
  {
    NyDbObjectPtr table = db->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    blockId = NyDbSymbolTable::cast(table.get())->add(block.get());
  }
  block = nullptr;
  const NyDbObjectId second = bind(blockId, L"Second");
  const NyDbObjectId firstBlock = db->getPaperSpaceId();

  db->startUndoRecord();
  db->makeLayoutCurrent(second, db->currentLayoutId());
  EXPECT_EQ(blockId, db->getPaperSpaceId());
  EXPECT_EQ(second, db->currentLayoutId());
  EXPECT_FALSE(db->getTILEMODE());
  db->makeLayoutCurrent(modelLayout, db->currentLayoutId());
  EXPECT_TRUE(db->getTILEMODE());
  db->undo();
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(firstBlock, db->getPaperSpaceId()) << "the former paper-space block comes back";
  EXPECT_EQ(paperLayout, db->currentLayoutId());
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, TheVxTableIsRebuiltFromThePaperLayout)
{
  db->setTILEMODE(false);
  const NyDbObjectId a = addViewport(db->getPaperSpaceId());
  const NyDbObjectId b = addViewport(db->getPaperSpaceId());
  const NyDbObjectId c = addViewport(db->getPaperSpaceId());
  open(paperLayout, NyDb::kForWrite)->makeViewportActive(c);
  {
    NyDbObjectPtr vp = b.safeOpenObject(NyDb::kForWrite);
    NyDbViewport::cast(vp.get())->switchOff();
  }
  for (int pass = 0; pass < 2; ++pass)
  {
    nyDbRebuildVXTableFromPaperSpace(db.get());
    NyDbDatabaseImpl* impl = db->dbImpl();
    NyDbObjectPtr tableObject = impl->m_vxTableId.safeOpenObject();
    struct Row
    {
      NyString name;
      NyDbObjectId viewport;
      bool on;
    };
    std::vector<Row> rows;
    for (NyDbSymbolTableIteratorPtr it = NyDbSymbolTable::cast(tableObject.get())->newIterator();
         !it->done(); it->step())
    {
      NyDbObjectPtr object = it->getRecordId().safeOpenObject();
      NyDbVXTableRecord* record = NyDbVXTableRecord::cast(object.get());
      ASSERT_NE(nullptr, record);
      rows.push_back({record->getName(), record->viewportId(), record->isOn()});
    }
    ASSERT_EQ(4u, rows.size()) << "pass " << pass << ": the records are reused";
    EXPECT_TRUE(rows[0].viewport.isNull());
    EXPECT_FALSE(rows[0].on);
    EXPECT_EQ(NyString(L"1"), rows[1].name);
    EXPECT_TRUE(rows[2].name.isEmpty());
    EXPECT_EQ((std::vector<NyDbObjectId>{a, b, c}),
              (std::vector<NyDbObjectId>{rows[1].viewport, rows[2].viewport, rows[3].viewport}));
    EXPECT_EQ((std::vector<bool>{true, false, true}),
              (std::vector<bool>{rows[1].on, rows[2].on, rows[3].on}));
    // The chain follows the activation order c, a, b.
    std::vector<NyDbObjectId> chain;
    for (NyDbObjectId id = impl->m_firstVxId; !id.isNull() && chain.size() < 5;)
    {
      NyDbObjectPtr object = id.safeOpenObject();
      NyDbVXTableRecord* record = NyDbVXTableRecord::cast(object.get());
      chain.push_back(record->viewportId());
      id = record->nextVxId();
    }
    EXPECT_EQ((std::vector<NyDbObjectId>{c, a, b}), chain);
  }
  // The layout rebuilt from that chain gets the same orders back.
  NyDbLayoutPtr layout = open(paperLayout, NyDb::kForWrite);
  layout->rebuildViewportListsFromVX(db.get());
  EXPECT_EQ(c, layout->layoutImpl()->m_activeViewports[0]);
  EXPECT_EQ(a, layout->layoutImpl()->m_viewports[0]);
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, TheLayoutIteratorWalksTheLayoutsInTabOrder)
{
  // "Model" and "Layout1" have tab orders 0 and 1; "A sheet" is moved in between.
  const NyDbObjectId third = bind(db->getPaperSpaceId(), L"A sheet");
  open(third, NyDb::kForWrite)->setTabOrder(0);
  open(modelLayout, NyDb::kForWrite)->setTabOrder(2);
  NySmartPtr<NyRxIterator> it = newLayoutIterator(db.get());
  std::vector<NyString> names;
  for (int step = 0; step < 3; ++step)
  {
    ASSERT_FALSE(it->done());
    names.push_back(NyDbLayout::cast(it->object().get())->getLayoutName());
    EXPECT_FALSE(it->next()) << "a step, also onto the end, answers false";
  }
  EXPECT_EQ((std::vector<NyString>{L"A sheet", L"Layout1", L"Model"}), names);
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->object().isNull());
  EXPECT_TRUE(it->next()) << "only a call at the end answers true";
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, TheDatabaseExtensionSwitchesAndFindsLayouts)
{
  NyRxObjectPtr extension(db->queryX(NyDbBaseDatabasePE::desc()), kNyRxObjAttach);
  NyDbBaseDatabasePE* pe = NyDbBaseDatabasePE::cast(extension.get());
  ASSERT_NE(nullptr, pe);
  pe->setCurrentLayout(db.get(), L"Layout1");
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(paperLayout, NyDbObjectId(pe->getCurrentLayoutId(db.get())));
  EXPECT_EQ(eSetFailed, errorOf([&] { pe->setCurrentLayout(db.get(), L"Nowhere"); }));
  pe->setCurrentLayout(db.get(), L"Model");
  EXPECT_TRUE(db->getTILEMODE());

  const NyDbObjectId vp = addViewport(db->getPaperSpaceId());
  EXPECT_EQ(paperLayout, NyDbObjectId(pe->getLayoutOf(db.get(), NyDbObjectId(vp).stub())));
  NyDbObjectPtr tableObject = db->getViewportTableId().safeOpenObject();
  const NyDbObjectId active = NyDbViewportTable::cast(tableObject.get())->activeViewportId();
  EXPECT_EQ(modelLayout, NyDbObjectId(pe->getLayoutOf(db.get(), active.stub())));
  EXPECT_EQ(nullptr, pe->getLayoutOf(db.get(), NyDbObjectId(modelLayout).stub()));
  NyRxObjectPtr opened = pe->openLayoutNamed(db.get(), L"Layout1");
  ASSERT_NE(nullptr, NyDbLayout::cast(opened.get()));
  EXPECT_TRUE(pe->openLayoutNamed(db.get(), L"Nowhere").isNull());
  NySmartPtr<NyRxIterator> it = pe->newLayoutIterator(db.get());
  EXPECT_FALSE(it->done());
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, ALayoutAnswersTheBaseLayoutAndPlotSettingsExtensions)
{
  NyDbLayoutPtr layout = open(paperLayout);
  NyRxObjectPtr base(layout->queryX(NyDbBaseLayoutPE::desc()), kNyRxObjAttach);
  NyRxObjectPtr setters(layout->queryX(NyDbSetBasePlotSettingsPE::desc()), kNyRxObjAttach);
  NyRxObjectPtr plotData(layout->queryX(NyDbAbstractPlotData::desc()), kNyRxObjAttach);
  NyDbBaseLayoutPE* pe = NyDbBaseLayoutPE::cast(base.get());
  NyDbSetBasePlotSettingsPE* set = NyDbSetBasePlotSettingsPE::cast(setters.get());
  ASSERT_NE(nullptr, pe);
  ASSERT_NE(nullptr, set);
  EXPECT_NE(nullptr, NyDbAbstractPlotData::cast(plotData.get()));

  // The setters reopen a read-open layout for write, except the custom print scale.
  EXPECT_EQ(eOk, set->setPaperSize(layout.get(), 420, 297));
  EXPECT_EQ(eOk, set->setMargins(layout.get(), 1, 2, 3, 4));
  EXPECT_EQ(eOk, set->setPlotType(layout.get(), NyDbPlotSettings::kExtents));
  EXPECT_EQ(eNullPtr, set->setPlotType(nullptr, NyDbPlotSettings::kExtents));
  layout = nullptr;
  layout = open(paperLayout);
  EXPECT_EQ(eNotOpenForWrite, errorOf([&] { set->setCustomPrintScale(layout.get(), 1, 2); }));

  EXPECT_EQ(NyString(L"Layout1"), pe->getName(layout.get()));
  EXPECT_FALSE(pe->isModelLayout(layout.get()));
  double w = 0, h = 0;
  pe->getPaperSize(layout.get(), w, h);
  EXPECT_EQ(420, w);
  EXPECT_EQ(4, pe->getTopMargin(layout.get()));
  int type = -1;
  EXPECT_EQ(eOk, pe->getPlotType(layout.get(), type));
  EXPECT_EQ(NyDbPlotSettings::kExtents, type);
  EXPECT_TRUE(pe->isOverallViewportErased(layout.get())) << "no sheet viewport yet";
  EXPECT_EQ(db->getPaperSpaceId(), NyDbObjectId(pe->getBlockTableRecordId(layout.get())));
  NyGePoint3d low, high;
  db->setEXTMIN(NyGePoint3d(1, 1, 0));
  db->setEXTMAX(NyGePoint3d(5, 5, 0));
  NyDbLayoutPtr model = open(modelLayout);
  EXPECT_TRUE(pe->isModelLayout(model.get()));
  EXPECT_TRUE(pe->getExtents(model.get(), low, high));
  EXPECT_EQ(NyGePoint3d(5, 5, 0), high);
  EXPECT_FALSE(pe->getExtents(layout.get(), low, high) && low.x > high.x);
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, ObjectsAreMadeByClassNameOrReportedMissing)
{
  NyRxObjectPtr made = nyDbCreateObjectByClassName(L"AcDbLayout", L"");
  EXPECT_NE(nullptr, NyDbLayout::cast(made.get()));
  try
  {
    nyDbCreateObjectByClassName(L"AcDbNoSuchThing", L"");
    ADD_FAILURE() << "an unknown class was made";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(NyString(L"AcDbNoSuchThing class was not found"), e.description());
  }
}
} // namespace

namespace
{
TEST_F(NyDbLayoutTest, ACloneInTheLayoutDictionaryTakesAFreeNameAndDropsAnUnclonedBlock)
{
  NyDbObjectIdArray ids;
  ids.append(paperLayout);
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  db->deepCloneObjects(ids, db->getLayoutDictionaryId(), *mapping);
  NyDbIdPair pair(paperLayout);
  ASSERT_TRUE(mapping->findPair(pair));
  NyDbLayoutPtr clone = open(pair.value);
  EXPECT_EQ(NyString(L"Layout2"), clone->getLayoutName()) << "the dictionary held two entries";
  EXPECT_TRUE(clone->getBlockTableRecordId().isNull()) << "its block was not cloned with it";
  NyDbObjectPtr dict = db->getLayoutDictionaryId().safeOpenObject();
  EXPECT_EQ(pair.value, NyDbDictionary::cast(dict.get())->getAt(L"Layout2"));
  EXPECT_EQ(paperLayout, NyDbDictionary::cast(dict.get())->getAt(L"Layout1"));
}
} // namespace
