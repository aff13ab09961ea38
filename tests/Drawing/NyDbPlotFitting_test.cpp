// Tests of fitting a layout device to plot settings (paper, margins, rotation, scale, plot
// area) and of zooming it to extents. Expected rectangles are worked out by hand from the
// paper geometry: at 254 dots per inch one millimetre is ten pixels.
#include "DrawingTestSupport.h"
#include "NyAbstractViewPE.h"
#include "NyDbPlotFitting.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
#include "Gs/NyGsView.h"
#include "NyGsLayoutHelper.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// The active view of the test device: what the fitting set on it.
class FakeView : public NyGsView
{
public:
  NY_DECLARE_MEMBERS(FakeView);
  void setViewport(const NyGsDCRect&) override {}
  void getViewport(NyGsDCRect&) const override {}
  NyGePoint3d position() const override { return viewTarget + direction; }
  NyGePoint3d target() const override { return viewTarget; }
  NyGeVector3d upVector() const override { return up; }
  NyGeMatrix3d viewingMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d projectionMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d screenMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d worldToDeviceMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d objectToDeviceMatrix() const override { return NyGeMatrix3d(); }

  NyGePoint3d viewTarget;
  NyGeVector3d direction = NyGeVector3d::unitZ;
  NyGeVector3d up = NyGeVector3d::unitY;
  double width = 0.0;
  double height = 0.0;
  bool viewportSet = false;
  NyGeExtents3d zoomedTo;
  double zoomFactor = 0.0;
};
NY_CONS_DEFINE_MEMBERS(FakeView, NyGsView)

// One view protocol for the fake view and for the viewport records that serve as view source:
// the records answer the source values held here.
class FakeViewPE : public NyStaticRxObject<NyAbstractViewPE>
{
public:
  NyGePoint3d sourceTarget;
  double sourceWidth = 40.0;
  double sourceHeight = 30.0;
  NyGeMatrix3d sourceEyeToWorld;
  bool hasExtents = false;
  NyGeExtents3d sourceExtents;

  static FakeView* fake(const NyRxObject* view) { return FakeView::cast(view); }

  NyGePoint3d target(const NyRxObject* view) const override
  {
    return fake(view) ? fake(view)->viewTarget : sourceTarget;
  }
  NyGeVector3d direction(const NyRxObject* view) const override
  {
    return fake(view) ? fake(view)->direction : NyGeVector3d::unitZ;
  }
  NyGeVector3d upVector(const NyRxObject* view) const override
  {
    return fake(view) ? fake(view)->up : NyGeVector3d::unitY;
  }
  double fieldWidth(const NyRxObject* view) const override
  {
    return fake(view) ? fake(view)->width : sourceWidth;
  }
  double fieldHeight(const NyRxObject* view) const override
  {
    return fake(view) ? fake(view)->height : sourceHeight;
  }
  bool isPerspective(const NyRxObject*) const override { return false; }
  NyGeMatrix3d eyeToWorld(const NyRxObject*) const override { return sourceEyeToWorld; }
  NyGeMatrix3d worldToEye(const NyRxObject*) const override { return sourceEyeToWorld.inverse(); }
  bool plotExtents(const NyRxObject* view, NyGeExtents3d& extents) const override
  {
    return viewExtents(view, extents);
  }
  bool viewExtents(const NyRxObject*, NyGeExtents3d& extents) const override
  {
    if (hasExtents) extents = sourceExtents;
    return hasExtents;
  }
  void setView(NyRxObject* view, const NyGePoint3d& target, const NyGeVector3d& direction,
               const NyGeVector3d& up, double width, double height, bool) override
  {
    fake(view)->viewTarget = target;
    fake(view)->direction = direction;
    fake(view)->up = up;
    fake(view)->width = width;
    fake(view)->height = height;
  }
  void zoomExtents(NyRxObject* view, const NyGeExtents3d& extents, double factor) override
  {
    fake(view)->zoomedTo = extents;
    fake(view)->zoomFactor = factor;
  }
  void setViewport(NyRxObject* view, const NyGePoint2d& low, const NyGePoint2d& high) override
  {
    fake(view)->viewportSet = low.x == 0.0 && low.y == 0.0 && high.x == 1.0 && high.y == 1.0;
  }
};

template <class Base> class FakeDeviceBase : public Base
{
public:
  NyGsDCRect size;
  NyRxObjectPtr view;
  void onSize(const NyGsDCRect& rect) override { size = rect; }
  void getSize(NyGsDCRect& rect) const override { rect = size; }
  NyGsViewPtr activeView() const override { return NyGsViewPtr(FakeView::cast(view.get())); }
  NyDbObjectId layoutId() const override { return NyDbObjectId(); }
  void makeViewActive(NyGsView*) override {}
  NyGsModel* gsModel() const override { return nullptr; }
  NyGsDevicePtr underlyingDevice() const override { return NyGsDevicePtr(); }
  bool setActiveViewport(const NyGePoint2d&) override { return false; }
  bool setActiveViewport(const NyDbObjectId&) override { return false; }
  void restoreViewportLinks() override {}
  bool supportsDeviceState() override { return false; }
  bool saveLayoutState(NyStreamBuf*) override { return false; }
  bool loadLayoutState(NyStreamBuf*) override { return false; }
};

class FakePaperDeviceBase : public FakeDeviceBase<NyGsPaperLayoutHelper>
{
public:
  NyGsViewPtr overallView() const override { return activeView(); }
  void makeViewOverall(NyGsView*) override {}
  void linkViewToViewport(NyGsView*, const NyDbViewport*) override {}
  NyGsViewPtr addViewportView(const NyDbViewport*) override { return NyGsViewPtr(); }
  NyGsViewPtr insertViewportView(int, const NyDbViewport*) override { return NyGsViewPtr(); }
  void setViewportDisplayRule(int, int, int, int) override {}
};

template <class Base> struct FakeDeviceKind
{
  typedef FakeDeviceBase<Base> type;
};
template <> struct FakeDeviceKind<NyGsPaperLayoutHelper>
{
  typedef FakePaperDeviceBase type;
};

template <class Base>
class FakeDevice : public NyStaticRxObject<typename FakeDeviceKind<Base>::type>
{
};

struct Rect
{
  NyInt64 x1, y1, x2, y2;
  bool operator==(const Rect& o) const
  {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
  return os << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}
Rect rectOf(const NyGsDCRect& r)
{
  return Rect{r.m_min.x, r.m_min.y, r.m_max.x, r.m_max.y};
}

// A4 portrait, margins 5 left and right and 10 bottom and top, a window 100 by 50 at the origin,
// scale 1:1, millimetres.
NyDbPlotSettingsData a4Window()
{
  NyDbPlotSettingsData s;
  s.paperWidth = 210.0;
  s.paperHeight = 297.0;
  s.leftMargin = 5.0;
  s.rightMargin = 5.0;
  s.bottomMargin = 10.0;
  s.topMargin = 10.0;
  s.plotType = NyDbPlotSettingsData::kWindow;
  s.windowMin = NyGePoint2d(0.0, 0.0);
  s.windowMax = NyGePoint2d(100.0, 50.0);
  s.paperUnits = NyDbPlotSettingsData::kMillimeters;
  return s;
}

struct FitCase
{
  const char* name;
  void (*adjust)(NyDbPlotSettingsData&);
  double dpi;
  Rect output;
  Rect device;
  // The view the device is left with: windows and extents are in view coordinates, whose
  // origin lies at (100, 100) in the world.
  double centreX, centreY, width, height;
};

const FitCase kFitCases[] = {
    // Printable x 5..205, y 10..287 mm; the 100 x 50 window plotted at 1:1 from the corner.
    {"window at 1:1",
     [](NyDbPlotSettingsData&) {},
     254.0,
     {50, 100, 1050, 600},
     {50, 100, 1050, 600},
     150.0,
     125.0,
     100.0,
     50.0},
    // 1:2 halves the plotted size; the plot origin (20, 30) shifts it.
    {"scale 1:2 with origin",
     [](NyDbPlotSettingsData& s)
     {
       s.customDenominator = 2.0;
       s.plotOrigin = NyGePoint2d(20.0, 30.0);
     },
     254.0,
     {250, 400, 750, 650},
     {250, 400, 750, 650},
     150.0,
     125.0,
     100.0,
     50.0},
    // A custom scale 0/1 plots at 1:1.
    {"zero custom scale",
     [](NyDbPlotSettingsData& s) { s.customNumerator = 0.0; },
     254.0,
     {50, 100, 1050, 600},
     {50, 100, 1050, 600},
     150.0,
     125.0,
     100.0,
     50.0},
    // 90 degrees: paper 297 x 210, left margin 10 (was top), bottom 5 (was left), origin (30, 20).
    {"rotation 90",
     [](NyDbPlotSettingsData& s)
     {
       s.plotRotation = 1;
       s.plotOrigin = NyGePoint2d(20.0, 30.0);
     },
     254.0,
     {400, 250, 1400, 750},
     {400, 250, 1400, 750},
     150.0,
     125.0,
     100.0,
     50.0},
    // 180 degrees: plotted from the upper right printable corner (205, 287), origin negated;
    // the device rectangle runs from its high corner to its low one.
    {"rotation 180",
     [](NyDbPlotSettingsData& s)
     {
       s.plotRotation = 2;
       s.plotOrigin = NyGePoint2d(20.0, 30.0);
     },
     254.0,
     {850, 2070, 1850, 2570},
     {1850, 2570, 850, 2070},
     150.0,
     125.0,
     100.0,
     50.0},
    // 270 degrees: turned paper, plotted from (287, 205), origin (30, 20) negated.
    {"rotation 270",
     [](NyDbPlotSettingsData& s)
     {
       s.plotRotation = 3;
       s.plotOrigin = NyGePoint2d(20.0, 30.0);
     },
     254.0,
     {1570, 1350, 2570, 1850},
     {2570, 1850, 1570, 1350},
     150.0,
     125.0,
     100.0,
     50.0},
    // Fit: min(200 / 100, 277 / 50) = 2, so 200 x 100 mm, centred vertically at 88.5 mm.
    {"scaled to fit and centred",
     [](NyDbPlotSettingsData& s)
     {
       s.useStandardScale = true;
       s.stdScaleType = 0;
       s.plotCentered = true;
       s.plotOrigin = NyGePoint2d(7.0, 7.0);
     },
     254.0,
     {50, 985, 2050, 1985},
     {50, 985, 2050, 1985},
     150.0,
     125.0,
     100.0,
     50.0},
    // A standard scale other than "fit" plots at its factor.
    {"standard scale 1:4",
     [](NyDbPlotSettingsData& s)
     {
       s.useStandardScale = true;
       s.stdScaleType = 16;
       s.stdScaleFactor = 0.25;
     },
     254.0,
     {50, 100, 300, 225},
     {50, 100, 300, 225},
     150.0,
     125.0,
     100.0,
     50.0},
    // A window without height scales to 0 when fitting: nothing is plotted.
    {"fit of an empty window",
     [](NyDbPlotSettingsData& s)
     {
       s.useStandardScale = true;
       s.windowMin = NyGePoint2d(10.0, 10.0);
       s.windowMax = NyGePoint2d(10.0, 20.0);
     },
     254.0,
     {50, 100, 50, 100},
     {50, 100, 50, 100},
     110.0,
     115.0,
     0.0,
     10.0},
    // Letter paper in inches at 100 dpi: 850 x 1100 pixels, quarter-inch margins of 25 pixels;
    // a 10 x 5 inch window at 1:1 is 1000 x 500 pixels, which the output rectangle clips at the
    // paper's printable edge (825). The view keeps drawing units.
    {"letter in inches",
     [](NyDbPlotSettingsData& s)
     {
       s.paperWidth = 215.9;
       s.paperHeight = 279.4;
       s.leftMargin = s.rightMargin = s.bottomMargin = s.topMargin = 6.35;
       s.paperUnits = NyDbPlotSettingsData::kInches;
       s.windowMax = NyGePoint2d(10.0, 5.0);
     },
     100.0,
     {25, 25, 825, 525},
     {25, 25, 1025, 525},
     105.0,
     102.5,
     10.0,
     5.0},
    // Layout: the printable area at 1:1 (200 x 277); the origin moves the view, not the paper.
    {"layout",
     [](NyDbPlotSettingsData& s)
     {
       s.plotType = NyDbPlotSettingsData::kLayout;
       s.plotOrigin = NyGePoint2d(20.0, 30.0);
       s.useStandardScale = true;
       s.plotCentered = true;
     },
     254.0,
     {50, 100, 2050, 2870},
     {50, 100, 2050, 2870},
     80.0,
     108.5,
     200.0,
     277.0},
    // Layout in inches: centre and size divided by 25.4.
    {"layout in inches",
     [](NyDbPlotSettingsData& s)
     {
       s.plotType = NyDbPlotSettingsData::kLayout;
       s.paperUnits = NyDbPlotSettingsData::kInches;
     },
     254.0,
     {50, 100, 2050, 2870},
     {50, 100, 2050, 2870},
     100.0 / 25.4,
     138.5 / 25.4,
     200.0 / 25.4,
     277.0 / 25.4},
    // Extents 20 x 10 around the eye origin, which lies at (100, 100) in the world.
    {"extents",
     [](NyDbPlotSettingsData& s) { s.plotType = NyDbPlotSettingsData::kExtents; },
     254.0,
     {50, 100, 250, 200},
     {50, 100, 250, 200},
     100.0,
     100.0,
     20.0,
     10.0},
    // Display: the source view's own size (40 x 30) about its target.
    {"display",
     [](NyDbPlotSettingsData& s) { s.plotType = NyDbPlotSettingsData::kDisplay; },
     254.0,
     {50, 100, 450, 400},
     {50, 100, 450, 400},
     0.0,
     0.0,
     40.0,
     30.0},
};
} // namespace

class NyDbPlotFittingTest : public DrawingTest
{
protected:
  FakeViewPE pe;
  NyDbDatabasePtr db;

  void SetUp() override
  {
    DrawingTest::SetUp();
    FakeView::rxInit();
    FakeView::desc()->addProtocolExtension(NyAbstractViewPE::desc(), &pe);
    NyDbViewportTableRecord::desc()->addProtocolExtension(NyAbstractViewPE::desc(), &pe);
    NyDbViewport::desc()->addProtocolExtension(NyAbstractViewPE::desc(), &pe);
    db = NyDbDatabase::createObject();
    db->initialize(1);
    pe.sourceEyeToWorld.setToTranslation(NyGeVector3d(100.0, 100.0, 0.0));
    pe.hasExtents = true;
    pe.sourceExtents = NyGeExtents3d(NyGePoint3d(-10.0, -5.0, 0.0), NyGePoint3d(10.0, 5.0, 0.0));
  }
  void TearDown() override
  {
    db = nullptr;
    NyDbViewport::desc()->removeProtocolExtension(NyAbstractViewPE::desc());
    NyDbViewportTableRecord::desc()->removeProtocolExtension(NyAbstractViewPE::desc());
    FakeView::rxUninit();
    DrawingTest::TearDown();
  }
};

TEST_F(NyDbPlotFittingTest, KnownPapersGiveTheKnownRectangles)
{
  for (const FitCase& c : kFitCases)
  {
    SCOPED_TRACE(c.name);
    NyDbPlotSettingsData settings = a4Window();
    c.adjust(settings);
    FakeDevice<NyGsModelLayoutHelper> device;
    NyRxObjectPtr view = FakeView::desc()->create();
    device.view = view;
    NyGsDCRect output;
    nyDbFitDeviceToPlotSettings(output, &device, db.get(), settings, 0, c.dpi);
    EXPECT_EQ(c.output, rectOf(output));
    EXPECT_EQ(c.device, rectOf(device.size));
    const FakeView* fitted = FakeView::cast(view.get());
    EXPECT_NEAR(c.centreX, fitted->viewTarget.x, 1e-9);
    EXPECT_NEAR(c.centreY, fitted->viewTarget.y, 1e-9);
    EXPECT_NEAR(c.width, fitted->width, 1e-9);
    EXPECT_NEAR(c.height, fitted->height, 1e-9);
    EXPECT_TRUE(fitted->viewportSet);
  }
}

TEST_F(NyDbPlotFittingTest, APaperDeviceNeedsItsOverallViewport)
{
  FakeDevice<NyGsPaperLayoutHelper> device;
  device.view = FakeView::desc()->create();
  NyGsDCRect output;
  NyDbPlotSettingsData settings = a4Window();
  try
  {
    nyDbFitDeviceToPlotSettings(output, &device, db.get(), settings, 0, 254.0);
    ADD_FAILURE() << "no overall viewport, no error";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNullObjectId, e.code());
  }
  // With one, the paper layout is plotted through it.
  NyDbObjectPtr viewport(NyDbViewport::desc()->create().get());
  settings.overallViewportId = db->addNyDbObject(viewport.get());
  viewport = nullptr;
  nyDbFitDeviceToPlotSettings(output, &device, db.get(), settings, 0, 254.0);
  EXPECT_EQ((Rect{50, 100, 1050, 600}), rectOf(device.size));
}

TEST_F(NyDbPlotFittingTest, NullArgumentsAreRefused)
{
  FakeDevice<NyGsModelLayoutHelper> device;
  NyGsDCRect output;
  NyGeExtents3d extents;
  const NyDbPlotSettingsData settings = a4Window();
  EXPECT_THROW(nyDbFitDeviceToPlotSettings(output, nullptr, db.get(), settings, 0, 254.0), NyError);
  EXPECT_THROW(nyDbFitDeviceToPlotSettings(output, &device, nullptr, settings, 0, 254.0), NyError);
  EXPECT_THROW(nyDbZoomDeviceToExtents(output, &device, nullptr, NyDbObjectId(), extents, 0),
               NyError);
  // A device without a view has nothing to zoom.
  EXPECT_THROW(nyDbZoomDeviceToExtents(output, &device, db.get(), NyDbObjectId(), extents, 0),
               NyError);
}

TEST_F(NyDbPlotFittingTest, ZoomMarginFactors)
{
  struct
  {
    int flags;
    double width, height, factor;
  } const cases[] = {
      {0, 100.0, 50.0, 1.02},
      {NyDbPlotFit::kTightMargin, 100.0, 50.0, 1.001},
      {NyDbPlotFit::kTightMargin, 1000.0, 50.0, 1.0005},
      {NyDbPlotFit::kTightMargin, 50.0, 1000.0, 1.0005},
      {NyDbPlotFit::kGivenExtents | NyDbPlotFit::kTightMargin, 100.0, 50.0, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(c.factor, nyDbZoomMarginFactor(c.flags, c.width, c.height))
        << "flags " << c.flags << ", view " << c.width << " x " << c.height;
}

TEST_F(NyDbPlotFittingTest, ZoomToExtentsMeasuresAndWidensTheExtents)
{
  FakeDevice<NyGsModelLayoutHelper> device;
  NyRxObjectPtr view = FakeView::desc()->create();
  device.view = view;
  pe.sourceExtents = NyGeExtents3d(NyGePoint3d(0.0, 0.0, 0.0), NyGePoint3d(10.0, 20.0, 0.0));
  const NyGsDCRect output{{0, 0}, {800, 600}};
  NyGeExtents3d extents;
  nyDbZoomDeviceToExtents(output, &device, db.get(), NyDbObjectId(), extents, 0);
  EXPECT_EQ((Rect{0, 0, 800, 600}), rectOf(device.size));
  const FakeView* zoomed = FakeView::cast(view.get());
  EXPECT_DOUBLE_EQ(1.02, zoomed->zoomFactor);
  EXPECT_TRUE(zoomed->viewportSet);
  EXPECT_EQ(NyGePoint3d(10.0, 20.0, 0.0), zoomed->zoomedTo.maxPoint());
  // The measured extents come back widened about their centre (5, 10).
  EXPECT_NEAR(-0.1, extents.minPoint().x, 1e-12);
  EXPECT_NEAR(-0.2, extents.minPoint().y, 1e-12);
  EXPECT_NEAR(10.1, extents.maxPoint().x, 1e-12);
  EXPECT_NEAR(20.2, extents.maxPoint().y, 1e-12);

  // Given extents are zoomed to as they are, with no margin.
  NyGeExtents3d given(NyGePoint3d(1.0, 1.0, 0.0), NyGePoint3d(2.0, 2.0, 0.0));
  nyDbZoomDeviceToExtents(output, &device, db.get(), NyDbObjectId(), given,
                          NyDbPlotFit::kGivenExtents);
  EXPECT_DOUBLE_EQ(1.0, zoomed->zoomFactor);
  EXPECT_EQ(NyGePoint3d(2.0, 2.0, 0.0), given.maxPoint());
}
