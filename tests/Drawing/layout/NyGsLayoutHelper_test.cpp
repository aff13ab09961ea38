// Tests of the layout helpers over a recording device: which views the set-up makes for model
// space and for a paper layout, their view parameters and links, that the space's entities reach
// the views, the floating views' placement and display rules, and the palette set-up.
#include "../entities/EntityTestSupport.h"

#include "ClippingBoundaryBuilder.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gs/GsBaseInclude.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsInit.h"
#include "NyAciPalette.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbIOModule.h"
#include "NyDbLayout.h"
#include "NyDbLayoutManager.h"
#include "NyDbLine.h"
#include "NyDbPolyline.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
#include "NyFlatMemStream.h"
#include "NyGiContextForDbDatabase.h"
#include "NyGsLayoutHelperImpl.h"

#include <fstream>
#include <iterator>

namespace
{
// Counts what reaches the device end of a view's conveyor.
class CountingSink : public NyGiEmptyGeometry
{
public:
  void polylineProc(NyInt32, const NyGePoint3d*, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker) override
  {
    ++polylines;
  }
  int polylines = 0;
};

// A view whose output is in device coordinates and goes to its own sink.
class RecordingView : public NyGsBaseVectorizeViewDef
{
public:
  ~RecordingView() override { deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid()); }
  void beginViewVectorization() override
  {
    NyGsBaseVectorizeViewDef::beginViewVectorization();
    double front = 0.0, back = 0.0;
    depthRange(front, back, 0, 15);
    setEyeToOutputTransform(eyeToScreenMatrix(0, front, back));
  }
  void setLineweightEnum(int count, const NyUInt8* lineweights8,
                         const NyUInt16* lineweights16) override
  {
    lineweightEntries = count;
    NyGsBaseVectorizeViewDef::setLineweightEnum(count, lineweights8, lineweights16);
  }
  CountingSink sink;
  int lineweightEntries = 0;
};

class RecordingDevice : public NyGsBaseVectorizeDevice
{
public:
  NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info, bool perViewLayers) override
  {
    NySmartPtr<NyGsBaseVectorizeView> view =
        NyRxObjectImpl<RecordingView, NyGsBaseVectorizeView>::createObject();
    RecordingView* recording = static_cast<RecordingView*>(view.get());
    recording->init(this, info, perViewLayers);
    recording->deviceOutput().setDestGeometry(recording->sink);
    return NyGsViewPtr(view.get());
  }
};

NyGsDCRect rect(NyInt64 x1, NyInt64 y1, NyInt64 x2, NyInt64 y2)
{
  NyGsDCRect r;
  r.m_min = {x1, y1};
  r.m_max = {x2, y2};
  return r;
}

NyDbObjectId linkedId(NyGsView* view)
{
  return NyDbObjectId(nyGsViewLinkInfo(view).viewportObjectId);
}

int polylinesOf(NyGsView* view)
{
  return static_cast<RecordingView*>(view)->sink.polylines;
}

class LayoutHelperTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    nyGsInitialize();
    db = newDrawing(0);
    context = NyRxObjectImpl<NyGiContextForDbDatabase>::createObject();
    context->setDatabase(db.get());
    device = NyRxObjectImpl<RecordingDevice>::createObject();
  }
  void TearDown() override
  {
    device = nullptr;
    context = nullptr;
    db = nullptr;
    nyGsUninitialize();
    EntityTest::TearDown();
  }

  // A new drawing with its model layout and first paper layout.
  static NyDbDatabasePtr newDrawing(int measurement)
  {
    NyDbDatabasePtr drawing = NyDbDatabase::createObject();
    drawing->initialize(measurement);
    if (drawing->getLayoutDictionaryId(true).isNull() || drawing->currentLayoutId().isNull())
    {
      createDefaultPaperLayout(drawing.get(), drawing->getPaperSpaceId(), 1);
      createModelLayout(drawing.get(), drawing->getModelSpaceId());
    }
    return drawing;
  }

  NyDbObjectId addLine(const NyDbObjectId& blockId, const NyGePoint3d& a, const NyGePoint3d& b)
  {
    NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
    line->setDatabaseDefaults(db.get());
    line->setStartPoint(a);
    line->setEndPoint(b);
    NyDbObjectPtr block = blockId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(line.get());
  }
  // A floating viewport on the current paper layout's sheet showing a model window.
  NyDbObjectId addViewport(const NyGePoint3d& centre, double width, double height,
                           const NyGePoint2d& viewCentre, double viewHeight, bool on = true)
  {
    NyDbViewportPtr viewport = nyDbCreateObject<NyDbViewport>();
    viewport->setDatabaseDefaults(db.get());
    viewport->setCenterPoint(centre);
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setViewCenter(viewCentre);
    viewport->setViewHeight(viewHeight);
    NyDbObjectId id;
    {
      NyDbObjectPtr block = db->getPaperSpaceId().safeOpenObject(NyDb::kForWrite);
      id = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(viewport.get());
    }
    viewport = nullptr;
    if (!on)
    {
      // Switched off once its layout lists it, as a drawing keeps it.
      NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
      NyDbViewport::cast(object.get())->switchOff();
    }
    return id;
  }
  // The sheet's own viewport, first in the layout's list.
  NyDbObjectId addSheet() { return addViewport(NyGePoint3d(5, 4, 0), 12, 9, NyGePoint2d(5, 4), 9); }
  NyDbObjectId activeRecordId()
  {
    NyDbObjectPtr table = db->getViewportTableId().safeOpenObject();
    return NyDbSymbolTable::cast(table.get())->getAt(NyString(L"*Active"));
  }
  NyDbObjectId addRecord(const wchar_t* name, double centreX)
  {
    NySmartPtr<NyDbViewportTableRecord> record = nyDbCreateObject<NyDbViewportTableRecord>();
    record->setName(NyString(name));
    record->setCenterPoint(NyGePoint2d(centreX, 0));
    record->setHeight(4);
    record->setWidth(8);
    NyDbObjectPtr table = db->getViewportTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(record.get());
  }

  NyDbDatabasePtr db;
  NySmartPtr<NyGiContextForDbDatabase> context;
  NySmartPtr<RecordingDevice> device;
};
} // namespace

TEST_F(LayoutHelperTest, ModelSpaceGetsAViewOfTheActiveRecordThatDrawsModelSpace)
{
  {
    NyDbObjectPtr object = activeRecordId().safeOpenObject(NyDb::kForWrite);
    NyDbViewportTableRecord* record = NyDbViewportTableRecord::cast(object.get());
    record->setCenterPoint(NyGePoint2d(5, 5));
    record->setHeight(10);
    record->setWidth(20);
  }
  addLine(db->getModelSpaceId(), NyGePoint3d(0, 0, 0), NyGePoint3d(10, 10, 0));
  ASSERT_TRUE(db->getTILEMODE());

  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  ASSERT_TRUE(NyGsModelLayoutHelper::cast(helper.get()));
  EXPECT_EQ(NyGsDevicePtr(device.get()), helper->underlyingDevice());
  helper->onSize(rect(0, 100, 200, 0));
  ASSERT_EQ(1, helper->numViews());
  NyGsView* view = helper->viewAt(0);
  EXPECT_EQ(activeRecordId(), linkedId(view));
  EXPECT_EQ(view, helper->activeView().get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(5, 5, 0), view->target(), 1e-9));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), (view->position() - view->target()).normal()));
  EXPECT_NEAR(10.0, view->fieldHeight(), 1e-9);
  EXPECT_NEAR(20.0, view->fieldWidth(), 1e-9);
  ASSERT_EQ(1, view->rootDrawableCount());
  EXPECT_EQ(db->getModelSpaceId(), NyDbObjectId(view->rootDrawableIdAt(0)));

  helper->update();
  EXPECT_EQ(1, polylinesOf(view)) << "the line of model space reaches the view";
}

TEST_F(LayoutHelperTest, EveryActiveRecordGetsAViewInTableOrderAndPlottingKeepsOne)
{
  const NyDbObjectId first = activeRecordId();
  addRecord(L"Other", 100);
  const NyDbObjectId second = addRecord(L"*ACTIVE", 200);
  const NyDbObjectId third = addRecord(L"*Active", 300);
  {
    NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
    ASSERT_EQ(3, helper->numViews()) << "letter case does not matter, other names give no view";
    EXPECT_EQ(first, linkedId(helper->viewAt(0)));
    EXPECT_EQ(second, linkedId(helper->viewAt(1)));
    EXPECT_EQ(third, linkedId(helper->viewAt(2)));
    EXPECT_TRUE(helper->setActiveViewport(third));
    EXPECT_EQ(helper->viewAt(2), helper->activeView().get());
    EXPECT_FALSE(helper->setActiveViewport(db->getModelSpaceId())) << "no view shows it";
    EXPECT_EQ(helper->viewAt(2), helper->activeView().get());
  }

  NySmartPtr<RecordingDevice> plotDevice = NyRxObjectImpl<RecordingDevice>::createObject();
  context->setPlotGeneration(true);
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(plotDevice.get(), context.get());
  ASSERT_EQ(1, helper->numViews());
  NyGePoint2d lowerLeft, upperRight;
  helper->viewAt(0)->getViewport(lowerLeft, upperRight);
  EXPECT_TRUE(lowerLeft.isEqualTo(NyGePoint2d(0, 0)));
  EXPECT_TRUE(upperRight.isEqualTo(NyGePoint2d(1, 1)));
}

TEST_F(LayoutHelperTest, ARecordChangeReachesItsLinkedView)
{
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  ASSERT_EQ(1, helper->numViews());
  {
    NyDbObjectPtr object = activeRecordId().safeOpenObject(NyDb::kForWrite);
    NyDbViewportTableRecord* record = NyDbViewportTableRecord::cast(object.get());
    record->setCenterPoint(NyGePoint2d(-3, 7));
    record->setHeight(42);
  }
  EXPECT_TRUE(pointsNear(NyGePoint3d(-3, 7, 0), helper->viewAt(0)->target(), 1e-9));
  EXPECT_NEAR(42.0, helper->viewAt(0)->fieldHeight(), 1e-9);
}

TEST_F(LayoutHelperTest, APaperLayoutGetsTheOverallViewAndOneViewPerFloatingViewport)
{
  db->setTILEMODE(false);
  const NyDbObjectId layoutId = db->currentLayoutId();
  const NyDbObjectId sheet = addSheet();
  const NyDbObjectId on = addViewport(NyGePoint3d(5, 4, 0), 4, 3, NyGePoint2d(50, 50), 30);
  const NyDbObjectId off = addViewport(NyGePoint3d(2, 2, 0), 2, 2, NyGePoint2d(0, 0), 10, false);
  addLine(db->getModelSpaceId(), NyGePoint3d(40, 40, 0), NyGePoint3d(60, 60, 0));
  addLine(db->getPaperSpaceId(), NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));

  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  NyGsPaperLayoutHelperImpl* paper = NyGsPaperLayoutHelperImpl::cast(helper.get());
  ASSERT_TRUE(paper);
  EXPECT_EQ(layoutId, helper->layoutId());
  ASSERT_EQ(3, helper->numViews()) << "the sheet, plus two floating";

  // The overall view shows the sheet: the layout and the paper-space block.
  NyGsView* overall = paper->overallView().get();
  EXPECT_EQ(helper->viewAt(0), overall);
  EXPECT_EQ(sheet, linkedId(overall));
  EXPECT_EQ(2u, nyGsViewLinkInfo(overall).viewportFlags & 2);
  ASSERT_EQ(2, overall->rootDrawableCount());
  EXPECT_EQ(layoutId, NyDbObjectId(overall->rootDrawableIdAt(0)));
  EXPECT_EQ(db->getPaperSpaceId(), NyDbObjectId(overall->rootDrawableIdAt(1)));

  NyGsView* onView = helper->viewAt(1);
  NyGsView* offView = helper->viewAt(2);
  EXPECT_EQ(on, linkedId(onView));
  EXPECT_EQ(off, linkedId(offView));
  EXPECT_EQ(1u, nyGsViewLinkInfo(onView).viewportFlags & 1);
  ASSERT_EQ(1, onView->rootDrawableCount());
  EXPECT_EQ(db->getModelSpaceId(), NyDbObjectId(onView->rootDrawableIdAt(0)));
  EXPECT_TRUE(pointsNear(NyGePoint3d(50, 50, 0), onView->target(), 1e-9));
  EXPECT_TRUE(onView->isVisible());
  EXPECT_FALSE(offView->isVisible()) << "a viewport that is off gets a hidden view";

  // Placed on the device by the overall view: the sheet's (3, 2.5)-(7, 5.5) rectangle.
  helper->onSize(rect(0, 1000, 1000, 0));
  const NyGeMatrix3d toDevice = overall->worldToDeviceMatrix();
  const NyGePoint3d lowerLeft = toDevice * NyGePoint3d(3, 2.5, 0);
  const NyGePoint3d upperRight = toDevice * NyGePoint3d(7, 5.5, 0);
  NyGsDCRect placed;
  onView->getViewport(placed);
  EXPECT_EQ(nyGsRoundToDC(lowerLeft.x), placed.m_min.x);
  EXPECT_EQ(nyGsRoundToDC(lowerLeft.y), placed.m_min.y);
  EXPECT_EQ(nyGsRoundToDC(upperRight.x), placed.m_max.x);
  EXPECT_EQ(nyGsRoundToDC(upperRight.y), placed.m_max.y);
  EXPECT_NEAR(30.0, onView->fieldHeight(), 1e-6);
  EXPECT_NEAR(40.0, onView->fieldWidth(), 1e-6) << "the viewport's shape: 4 by 3";

  helper->update();
  // A new layout draws its viewports first: the paper line is drawn by the overlay view, last.
  ASSERT_EQ(4, helper->numViews());
  EXPECT_EQ(0, polylinesOf(overall));
  EXPECT_EQ(1, polylinesOf(helper->viewAt(3))) << "the paper line reaches the overlay view";
  EXPECT_GE(polylinesOf(onView), 1) << "the model line reaches the floating view";
  EXPECT_FALSE(offView->isVisible()) << "an update keeps a viewport that is off hidden";
}

TEST_F(LayoutHelperTest, ViewportsWithoutSizeGetNoView)
{
  db->setTILEMODE(false);
  addSheet();
  addViewport(NyGePoint3d(5, 4, 0), 4, 3, NyGePoint2d(0, 0), 30);
  const NyDbObjectId flat = addViewport(NyGePoint3d(5, 4, 0), 4, 3, NyGePoint2d(0, 0), 30);
  {
    // Sizes below the entity's own limit are set through its record, as files bring them.
    NyDbObjectPtr object = flat.safeOpenObject(NyDb::kForWrite);
    NyDbViewport::cast(object.get())->viewportImpl()->m_height = 0.0;
  }
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  EXPECT_EQ(2, helper->numViews());
}

TEST_F(LayoutHelperTest, ANewOverallViewportFollowsTheMeasurement)
{
  struct Case
  {
    int measurement;
    double width, height;
  };
  for (const Case& c : {Case{0, 8.4, 6.4}, Case{1, 205.6, 156.0}})
  {
    SCOPED_TRACE(c.measurement);
    NyDbDatabasePtr drawing = newDrawing(c.measurement);
    drawing->setMEASUREMENT(c.measurement);
    drawing->setTILEMODE(false);
    context->setDatabase(drawing.get());
    NyDbObjectId layoutId = drawing->currentLayoutId();
    NySmartPtr<RecordingDevice> paperDevice = NyRxObjectImpl<RecordingDevice>::createObject();
    NyGsLayoutHelperPtr helper = setupActiveLayoutViews(paperDevice.get(), context.get());
    ASSERT_EQ(1, helper->numViews());
    NyDbObjectPtr layout = layoutId.safeOpenObject();
    const NyDbObjectId overallId = NyDbLayout::cast(layout.get())->overallVportId();
    ASSERT_FALSE(overallId.isNull());
    EXPECT_EQ(overallId, linkedId(helper->viewAt(0)));
    NyDbObjectPtr object = overallId.safeOpenObject();
    const NyDbViewport* overall = NyDbViewport::cast(object.get());
    EXPECT_NEAR(c.width, overall->getWidth(), 1e-9);
    EXPECT_NEAR(c.height, overall->getHeight(), 1e-9);
    helper = nullptr;
    context->setDatabase(db.get());
  }
}

TEST_F(LayoutHelperTest, TheActiveViewportLimitShowsTheEarliestFloatingViews)
{
  db->setTILEMODE(false);
  db->setMAXACTVP(2);
  addSheet();
  for (int i = 0; i < 3; ++i)
    addViewport(NyGePoint3d(2 + 3 * i, 4, 0), 2, 2, NyGePoint2d(0, 0), 10);
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  ASSERT_EQ(4, helper->numViews());
  helper->onSize(rect(0, 1000, 1000, 0));
  helper->update();
  EXPECT_TRUE(helper->viewAt(1)->isVisible());
  EXPECT_FALSE(helper->viewAt(2)->isVisible());
  EXPECT_FALSE(helper->viewAt(3)->isVisible());
}

TEST_F(LayoutHelperTest, ViewOperationsRefuseViewsTheDeviceDoesNotHold)
{
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  NyGsViewPtr stranger = device->createView(nullptr, false);
  try
  {
    helper->makeViewActive(stranger.get());
    ADD_FAILURE() << "a foreign view became active";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

TEST_F(LayoutHelperTest, ADatabaseChangeInvalidatesTheDeviceWithoutModel)
{
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  helper->onSize(rect(0, 100, 100, 0));
  helper->update();
  ASSERT_TRUE(device->isValid());
  addLine(db->getModelSpaceId(), NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  EXPECT_FALSE(device->isValid());
}

TEST_F(LayoutHelperTest, ThePaletteSuitsTheSpace)
{
  struct Case
  {
    bool paper;
    NyUInt32 colour;
    NyUInt32 entry0;
    NyUInt32 background;
  };
  const Case cases[] = {{true, 0, 0xFFFFFF, 0xADAEAD},
                        {false, 0, 0x000000, 0x000000},
                        {false, 0xFF102030, 0x102030, 0x102030},
                        {true, 0x01FFFFFF, 0xFFFFFF, 0xADAEAD}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.colour);
    db->setTILEMODE(!c.paper);
    setupPalette(device.get(), context.get(), NyDbObjectId(), c.colour);
    int count = 0;
    const NyUInt32* palette = device->getLogicalPalette(count);
    ASSERT_EQ(256, count);
    EXPECT_EQ(c.entry0, palette[0]);
    EXPECT_EQ(c.background, device->getBackgroundColor());
    EXPECT_EQ(c.entry0, context->paletteBackground());
  }
}

TEST_F(LayoutHelperTest, LineweightTableAtTheDefaultScale)
{
  NyUInt8 table[24];
  nyGsLineweightTable(0.55, table);
  const NyUInt8 expected[24] = {1, 1, 1, 1, 1,  1,  1,  1,  3,  3,  4,  6,
                                6, 7, 8, 9, 10, 11, 11, 13, 14, 15, 17, 17};
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(expected[i], table[i]) << "entry " << i;
}

// The layouts of a real drawing: model space and its first paper layout.
TEST_F(LayoutHelperTest, TheLayoutsOfARealDrawingGetViews)
{
  const std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2000.dwg";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "missing " << path;
  std::vector<NyUInt8> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  NyDbIOModule* module = nyDbLoadIOModule();
  ASSERT_NE(nullptr, module);
  NyDbDatabasePtr drawing = NyDbDatabase::createObject();
  NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
  module->readDrawing(drawing.get(), stream.get(), false, nullptr, NyString(), false);
  context->setDatabase(drawing.get());

  drawing->setTILEMODE(true);
  {
    NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
    ASSERT_TRUE(NyGsModelLayoutHelper::cast(helper.get()));
    ASSERT_GE(helper->numViews(), 1);
    EXPECT_EQ(drawing->getModelSpaceId(), NyDbObjectId(helper->viewAt(0)->rootDrawableIdAt(0)));
    helper->onSize(rect(0, 600, 800, 0));
    helper->update();
    EXPECT_GT(polylinesOf(helper->viewAt(0)), 0);
    helper->eraseAllViews();
  }

  drawing->setTILEMODE(false);
  NySmartPtr<RecordingDevice> paperDevice = NyRxObjectImpl<RecordingDevice>::createObject();
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(paperDevice.get(), context.get());
  NyGsPaperLayoutHelperImpl* paper = NyGsPaperLayoutHelperImpl::cast(helper.get());
  ASSERT_TRUE(paper);
  ASSERT_GE(helper->numViews(), 1);
  NyDbObjectPtr layout = helper->layoutId().safeOpenObject();
  NyDbObjectIdArray viewports;
  NyDbLayout::cast(layout.get())->getViewportArray(viewports);
  int floating = 0;
  for (NyUInt32 i = 1; i < viewports.length(); ++i)
  {
    NyDbObjectPtr object = viewports[i].safeOpenObject();
    const NyDbViewport* viewport = NyDbViewport::cast(object.get());
    if (viewport && viewport->getViewHeight() > 1e-10 && viewport->getWidth() > 1e-10 &&
        viewport->getHeight() > 1e-10)
      ++floating;
  }
  EXPECT_EQ(1 + floating, helper->numViews());
  helper->onSize(rect(0, 600, 800, 0));
  helper->update();
  int drawn = 0;
  for (int i = 0; i < helper->numViews(); ++i)
    drawn += polylinesOf(helper->viewAt(i));
  // The sheet's own entities (its overall viewport aside) or the floating views draw something.
  int paperEntities = 0;
  {
    NyDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject();
    for (NyDbObjectIteratorPtr it = NyDbBlockTableRecord::cast(block.get())->newIterator();
         !it->done(); it->step())
      if (!NyDbViewport::cast(it->entity().get())) ++paperEntities;
  }
  if (paperEntities > 0 || floating > 0) EXPECT_GT(drawn, 0);
  helper = nullptr;
  context->setDatabase(db.get());
}

TEST_F(LayoutHelperTest, ErasingAFloatingViewportTakesItsViewAwayUntilItComesBack)
{
  // Undo is recorded, so the erased viewport stays in the database to come back.
  db->disableUndoRecording(false);
  db->setTILEMODE(false);
  addSheet();
  const NyDbObjectId first = addViewport(NyGePoint3d(2, 4, 0), 2, 2, NyGePoint2d(0, 0), 10);
  addViewport(NyGePoint3d(6, 4, 0), 2, 2, NyGePoint2d(0, 0), 10);
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  ASSERT_EQ(3, helper->numViews());
  NyGsViewPtr view(helper->viewAt(1));
  ASSERT_EQ(first, linkedId(view.get()));
  {
    NyDbObjectPtr object = first.safeOpenObject(NyDb::kForRead);
    EXPECT_EQ(view.get(), NyDbViewport::cast(object.get())->getGsView());
  }
  {
    NyDbObjectPtr object = first.safeOpenObject(NyDb::kForWrite);
    object->erase(true);
  }
  ASSERT_EQ(2, helper->numViews());
  EXPECT_NE(view.get(), helper->viewAt(1));
  {
    NyDbObjectPtr object = first.safeOpenObject(NyDb::kForWrite, true);
    object->erase(false);
  }
  ASSERT_EQ(3, helper->numViews());
  EXPECT_EQ(view.get(), helper->viewAt(1)) << "the same view at its old place";
}

TEST_F(LayoutHelperTest, LineweightsFollowLwdisplayAtTheNextUpdate)
{
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  helper->onSize(rect(0, 100, 100, 0));
  NyGsView* view = helper->viewAt(0);
  ASSERT_FALSE(db->getLWDISPLAY());
  helper->update();
  EXPECT_EQ(0.0, view->lineweightToDcScale()) << "nothing applied while LWDISPLAY stays off";

  db->setLWDISPLAY(true);
  helper->update();
  EXPECT_EQ(24, static_cast<RecordingView*>(view)->lineweightEntries);

  view->setLineweightToDcScale(5.0);
  db->setLWDISPLAY(false);
  helper->update();
  EXPECT_EQ(0.0, view->lineweightToDcScale()) << "switching LWDISPLAY off clears the scale";
}

TEST_F(LayoutHelperTest, AClipEntityOutlinesItsViewport)
{
  db->setTILEMODE(false);
  NyDbPolylinePtr outline = nyDbCreateObject<NyDbPolyline>();
  outline->setDatabaseDefaults(db.get());
  const NyGePoint2d corners[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (unsigned int i = 0; i < 4; ++i)
    outline->addVertexAt(i, corners[i]);
  outline->setClosed(true);
  NyDbObjectId outlineId;
  {
    NyDbObjectPtr block = db->getPaperSpaceId().safeOpenObject(NyDb::kForWrite);
    outlineId = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(outline.get());
  }
  outline = nullptr;
  addSheet();
  const NyDbObjectId clipped = addViewport(NyGePoint3d(2, 1.5, 0), 4, 3, NyGePoint2d(0, 0), 10);
  NyArray<int> sizes;
  NyArray<NyGePoint3d> points;
  {
    NyDbObjectPtr object = clipped.safeOpenObject();
    viewportClipBoundary(NyDbViewport::cast(object.get()), sizes, points);
    ASSERT_EQ(1u, sizes.length());
    EXPECT_EQ(4, sizes[0]) << "without non-rectangular clipping: the rectangle";
    EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), points[0]));
    EXPECT_TRUE(pointsNear(NyGePoint3d(4, 0, 0), points[3]));
  }
  {
    NyDbObjectPtr object = clipped.safeOpenObject(NyDb::kForWrite);
    NyDbViewport::cast(object.get())->setClipEntityId(outlineId);
  }
  NyDbObjectPtr object = clipped.safeOpenObject();
  viewportClipBoundary(NyDbViewport::cast(object.get()), sizes, points);
  ASSERT_EQ(1u, sizes.length());
  ASSERT_EQ(5, sizes[0]) << "four sides joined into one closed loop";
  EXPECT_TRUE(pointsNear(points[0], points[4]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 3, 0), points[2]));
}

TEST(ClippingBoundaryLoops, ConnectedOpenPiecesJoinAndClosedPiecesStartLoops)
{
  ClippingBoundaryBuilder builder(nullptr);
  const NyGePoint3d a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
  const NyGePoint3d ab[] = {a, b}, bc[] = {b, c}, cda[] = {c, d, a};
  builder.addPolyline(2, ab);
  builder.addPolyline(2, bc);
  builder.addPolyline(3, cda);
  ASSERT_EQ(1, builder.loopCount());
  EXPECT_EQ(5, builder.loopSizes()[0]);
  // A closed piece starting at the last point makes a loop of its own; a single point is
  // ignored.
  const NyGePoint3d closed[] = {a, c, d, a};
  builder.addPolyline(4, closed);
  builder.addPolyline(1, closed);
  ASSERT_EQ(2, builder.loopCount());
  EXPECT_EQ(4, builder.loopSizes()[1]);
  EXPECT_EQ(9u, builder.loopPoints().length());
}

TEST_F(LayoutHelperTest, DrawingViewportsFirstMovesThePaperGeometryToTheOverlayView)
{
  db->setTILEMODE(false);
  addSheet();
  addViewport(NyGePoint3d(5, 4, 0), 4, 3, NyGePoint2d(0, 0), 10);
  addLine(db->getPaperSpaceId(), NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  const NyDbObjectId layoutId = db->currentLayoutId();
  {
    NyDbObjectPtr layout = layoutId.safeOpenObject(NyDb::kForWrite);
    NyDbLayout::cast(layout.get())->setDrawViewportsFirst(true);
  }
  NyGsLayoutHelperPtr helper = setupActiveLayoutViews(device.get(), context.get());
  ASSERT_EQ(2, helper->numViews());
  helper->onSize(rect(0, 1000, 1000, 0));
  helper->update();
  ASSERT_EQ(3, helper->numViews()) << "the overlay view comes last";
  NyGsView* overall = helper->viewAt(0);
  NyGsView* overlay = helper->viewAt(2);
  EXPECT_EQ(0xEu, nyGsViewLinkInfo(overlay).viewportFlags);
  ASSERT_EQ(1, overlay->rootDrawableCount());
  EXPECT_EQ(db->getPaperSpaceId(), NyDbObjectId(overlay->rootDrawableIdAt(0)));
  EXPECT_EQ(0, polylinesOf(overall)) << "the sheet view drew no paper geometry";
  EXPECT_EQ(1, polylinesOf(overlay)) << "the overlay view drew it, after the viewports";
}
