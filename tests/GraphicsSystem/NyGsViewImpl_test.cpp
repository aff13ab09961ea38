// Tests of the base view: defaults, view matrices and projection checked numerically, camera
// navigation, settings and their round trips, frozen layers, root drawables and validity.
#include "Gs/NyGsViewImpl.h"

#include "Ge/NyGeMatrix3d.h"
#include "Gi/NyGiAbstractClipBoundary.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "NyError.h"
#include "NyGsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

NyGsDCRect rect(NyInt64 x1, NyInt64 y1, NyInt64 x2, NyInt64 y2)
{
  NyGsDCRect r;
  r.m_min = {x1, y1};
  r.m_max = {x2, y2};
  return r;
}

::testing::AssertionResult near3(const NyGePoint3d& expected, const NyGePoint3d& actual,
                                 double tol = 1e-9)
{
  if (std::fabs(expected.x - actual.x) <= tol && std::fabs(expected.y - actual.y) <= tol &&
      std::fabs(expected.z - actual.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got ("
         << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

::testing::AssertionResult near3(const NyGeVector3d& expected, const NyGeVector3d& actual)
{
  return near3(NyGePoint3d(expected.x, expected.y, expected.z),
               NyGePoint3d(actual.x, actual.y, actual.z));
}

// A view that counts its invalidations.
class CountingView : public NyGsViewImpl
{
public:
  void invalidate() override
  {
    ++invalidates;
    NyGsViewImpl::invalidate();
  }
  using NyGsViewImpl::invalidate;
  void validate() { m_viewFlags &= ~(kInvalid | kRegenPending); }
  int invalidates = 0;
};

class ViewTest : public ::testing::Test
{
protected:
  NyGsTestRuntime runtime;
  NySmartPtr<CountingView> view = NyRxObjectImpl<CountingView>::createObject();

  // A device-sized view: rectangle (0, height)-(width, 0) with y running down, as devices give.
  void size(NyInt64 width, NyInt64 height) { view->setViewport(rect(0, height, width, 0)); }
};

// The view interface's own forms of the double viewport operations.
class InterfaceView : public NyGsView
{
public:
  void setViewport(const NyGsDCRect& r) override { last = r; }
  using NyGsView::setViewport;
  void getViewport(NyGsDCRect& r) const override { r = last; }
  using NyGsView::getViewport;
  NyGePoint3d position() const override { return NyGePoint3d(); }
  NyGePoint3d target() const override { return NyGePoint3d(); }
  NyGeVector3d upVector() const override { return NyGeVector3d(); }
  NyGeMatrix3d viewingMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d projectionMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d screenMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d worldToDeviceMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d objectToDeviceMatrix() const override { return NyGeMatrix3d(); }
  NyGsDCRect last;
};
} // namespace

TEST(NyGsViewInterfaceTest, DoubleViewportFormsRoundToTheIntegerForms)
{
  NyStaticRxObject<InterfaceView> view;
  NyGsDCRectDouble r;
  r.m_min = {0.5, -0.5};
  r.m_max = {1.49, -2.5};
  view.setViewport(r);
  EXPECT_EQ(1, view.last.m_min.x);
  EXPECT_EQ(-3, view.last.m_max.y);
  NyGsDCRectDouble back;
  view.getViewport(back);
  EXPECT_EQ(1.0, back.m_min.x);
  EXPECT_THROW(view.setViewport3dClipping(nullptr), NyError);
}

TEST_F(ViewTest, NewViewDefaults)
{
  EXPECT_TRUE(near3(NyGePoint3d(0, 0, -1), view->position()));
  EXPECT_TRUE(near3(NyGePoint3d(0, 0, 0), view->target()));
  EXPECT_TRUE(near3(NyGeVector3d(0, 1, 0), view->upVector()));
  EXPECT_EQ(50.0, view->lensLength());
  EXPECT_EQ(NyGsView::k2DOptimized, view->mode());
  EXPECT_FALSE(view->isViewportBorderVisible());
  EXPECT_FALSE(view->isFrontClipped());
  EXPECT_FALSE(view->isBackClipped());
  EXPECT_TRUE(view->viewFlags() & NyGsViewImpl::kDefaultLighting);
  EXPECT_EQ(3, view->displaySetting());
  EXPECT_EQ(2, view->clearColor());
  EXPECT_FALSE(view->isValid());
  // Rectangle (0, 0)-(1, 1) with y inverted runs against the y flag only.
  EXPECT_EQ(270, view->deviceRotation());
}

TEST_F(ViewTest, InteractivityFrameRate)
{
  const double rates[][2] = {{0.0, 1.0}, {1e-7, 1.0}, {25.0, 25.0}};
  for (const auto& rate : rates)
  {
    view->beginInteractivity(rate[0]);
    EXPECT_TRUE(view->isInInteractivity());
    EXPECT_EQ(rate[1], view->interactivityFrameRate()) << "begun with " << rate[0];
  }
  view->endInteractivity();
  EXPECT_FALSE(view->isInInteractivity());
  EXPECT_EQ(25.0, view->interactivityFrameRate());
}

TEST_F(ViewTest, DeviceRotationFollowsRectangleAndInversion)
{
  struct Case
  {
    NyGsDCRect r;
    bool xInverted, yInverted;
    int rotation;
  } cases[] = {
      {rect(0, 480, 640, 0), false, true, 0},  {rect(0, 0, 640, 480), false, true, 270},
      {rect(640, 480, 0, 0), false, true, 90}, {rect(640, 0, 0, 480), false, true, 180},
      {rect(0, 0, 640, 480), false, false, 0},
  };
  for (const Case& c : cases)
  {
    view->setViewport(c.r);
    view->setDeviceAxisInversion(c.xInverted, c.yInverted);
    EXPECT_EQ(c.rotation, view->deviceRotation())
        << c.r.m_min.x << "," << c.r.m_min.y << " - " << c.r.m_max.x << "," << c.r.m_max.y;
  }
}

TEST_F(ViewTest, ScreenMatrixMapsTheUnitSquareOntoTheDeviceRectangle)
{
  size(640, 480);
  const NyGeMatrix3d screen = view->screenMatrix();
  EXPECT_TRUE(near3(NyGePoint3d(0, 480, 0), screen * NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near3(NyGePoint3d(640, 0, 0), screen * NyGePoint3d(1, 1, 0)));
}

TEST_F(ViewTest, FieldIsStretchedToTheViewportAspect)
{
  size(200, 100);
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  EXPECT_DOUBLE_EQ(20.0, view->fieldWidth());
  EXPECT_DOUBLE_EQ(10.0, view->fieldHeight());
}

TEST_F(ViewTest, WorldToDeviceOfAParallelView)
{
  size(200, 100);
  view->setView(NyGePoint3d(5, 5, 10), NyGePoint3d(5, 5, 0), NyGeVector3d(0, 1, 0), 20, 10);
  const NyGeMatrix3d toDevice = view->worldToDeviceMatrix();
  struct Case
  {
    NyGePoint3d world;
    double dx, dy;
  } cases[] = {
      {NyGePoint3d(5, 5, 0), 100, 50},  // the target is the centre
      {NyGePoint3d(15, 10, 0), 200, 0}, // upper right corner (device y runs down)
      {NyGePoint3d(-5, 0, 0), 0, 100},  // lower left corner
      {NyGePoint3d(10, 5, 3), 150, 50}, // depth does not move a parallel view's point
  };
  for (const Case& c : cases)
  {
    NyGePoint3d p = toDevice * c.world;
    EXPECT_NEAR(c.dx, p.x, 1e-9) << "world " << c.world.x << "," << c.world.y;
    EXPECT_NEAR(c.dy, p.y, 1e-9) << "world " << c.world.x << "," << c.world.y;
  }
  // The viewing matrix takes the target to the eye origin and the camera onto +z.
  EXPECT_TRUE(near3(NyGePoint3d(0, 0, 0), view->viewingMatrix() * NyGePoint3d(5, 5, 0)));
  EXPECT_TRUE(near3(NyGePoint3d(0, 0, 10), view->viewingMatrix() * NyGePoint3d(5, 5, 10)));
  // A zoom by 2 halves the field: the upper right of the old field goes off the device.
  view->zoom(2.0);
  NyGePoint3d p = view->worldToDeviceMatrix() * NyGePoint3d(10, 7.5, 0);
  EXPECT_NEAR(200, p.x, 1e-9) << "the matrix cache was dropped by the camera change";
  EXPECT_NEAR(0, p.y, 1e-9);
}

TEST_F(ViewTest, ViewportDcRectCoversTheNormalisedViewport)
{
  size(200, 100);
  view->setViewport(NyGePoint2d(0.5, 0.0), NyGePoint2d(1.0, 0.5));
  const NyGsDCRect r = view->viewportDcRect();
  EXPECT_EQ(100, r.m_min.x);
  EXPECT_EQ(50, r.m_min.y);
  EXPECT_EQ(200, r.m_max.x);
  EXPECT_EQ(100, r.m_max.y);
}

TEST_F(ViewTest, PerspectiveQuantities)
{
  size(36, 24);
  view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 36, 24,
                NyGsView::kPerspective);
  const double f = 50.0 / 42.0 * std::sqrt(36.0 * 36.0 + 24.0 * 24.0);
  EXPECT_NEAR(f, view->focalLength(), 1e-12);
  NyGePoint3d atFocus(1, 1, f);
  EXPECT_FALSE(view->doPerspective(atFocus));
  NyGePoint3d behind(2, 2, -f);
  EXPECT_TRUE(view->doPerspective(behind));
  EXPECT_TRUE(near3(NyGePoint3d(1, 1, -f / 2), behind));
  EXPECT_TRUE(view->pointInView(NyGePoint3d(0, 0, -100)));
  EXPECT_FALSE(view->pointInView(NyGePoint3d(1000, 0, 0)));
}

TEST_F(ViewTest, NoDepthLimitsGiveTheFieldDepth)
{
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  double front = 1, back = 1;
  view->depthRange(front, back, 0, 15);
  EXPECT_EQ(0.0, front);
  EXPECT_DOUBLE_EQ(-10.0, back);
  view->setViewport(NyGePoint2d(0, 0.5), NyGePoint2d(1, 0.5)); // normalised height 0
  view->depthRange(front, back, 0, 15);
  EXPECT_EQ(-1.0, back);
}

TEST_F(ViewTest, ParallelVisibilityAndClipping)
{
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  EXPECT_TRUE(view->pointInView(NyGePoint3d(5, 5, 0)));
  EXPECT_FALSE(view->pointInView(NyGePoint3d(5.1, 0, 0)));
  EXPECT_TRUE(view->extentsInView(NyGePoint3d(4, 4, 0), NyGePoint3d(20, 20, 0)));
  EXPECT_FALSE(view->extentsInView(NyGePoint3d(6, 6, 0), NyGePoint3d(20, 20, 0)));
  view->setEnableFrontClip(true);
  view->setFrontClip(2);
  EXPECT_FALSE(view->pointInView(NyGePoint3d(0, 0, 3)));
  EXPECT_TRUE(view->pointInView(NyGePoint3d(0, 0, 1)));
}

TEST_F(ViewTest, DeviationFollowsPixelDensity)
{
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  // 10 pixels per unit: half a pixel is 0.05 units.
  EXPECT_DOUBLE_EQ(0.05, view->computeDeviation(1, NyGePoint3d(0, 0, 0)));
  view->updateDeviationCache();
  EXPECT_DOUBLE_EQ(0.03125, view->deviation(1, NyGePoint3d(), false)) << "power of two below";
  EXPECT_DOUBLE_EQ(0.05, view->deviation(4, NyGePoint3d(), false));
  EXPECT_DOUBLE_EQ(0.03, view->linetypeGenerationCriteria());
}

TEST_F(ViewTest, ExtentsToDeviceRectangleIsClampedAndWidened)
{
  NySmartPtr<NyGsBaseVectorizeDevice> device =
      NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
  view->init(device.get());
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  NyGsDCRect r;
  EXPECT_EQ(0, view->extentsToDcRect(r, NyGeExtents3d(NyGePoint3d(-1, -1, 0), NyGePoint3d(1, 1, 0)),
                                     nullptr, 4));
  EXPECT_EQ(37, r.m_min.x); // 40 less half the lineweight less one
  EXPECT_EQ(63, r.m_max.x);
  view->extentsToDcRect(r, NyGeExtents3d(NyGePoint3d(-1e9, -1, 0), NyGePoint3d(1e9, 1, 0)), nullptr,
                        0);
  EXPECT_EQ(-65534, r.m_min.x);
  EXPECT_EQ(65534, r.m_max.x);
}

TEST_F(ViewTest, SetViewIgnoresInvalidInput)
{
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 8);
  view->validate();
  const int before = view->invalidates;
  struct Case
  {
    NyGePoint3d position;
    NyGeVector3d up;
    double w, h;
  } ignored[] = {
      {NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 8}, // position on the target
      {NyGePoint3d(0, 0, 1), NyGeVector3d(0, 0, 1), 10, 8}, // up along the line of sight
      {NyGePoint3d(0, 0, 1), NyGeVector3d(0, 1, 0), 0, 0},
      {NyGePoint3d(0, 0, 1), NyGeVector3d(0, 1, 0), -1, 5},
      {NyGePoint3d(0, 0, 1), NyGeVector3d(0, 1, 0), 10, 8}, // no change at all
  };
  for (const Case& c : ignored)
    view->setView(c.position, NyGePoint3d(0, 0, 0), c.up, c.w, c.h);
  EXPECT_EQ(before, view->invalidates);
  EXPECT_TRUE(view->isValid());
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 0, 5);
  EXPECT_EQ(before + 1, view->invalidates) << "a zero width with a height is accepted";
}

TEST_F(ViewTest, Navigation)
{
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 8);

  view->roll(kPi / 2);
  EXPECT_TRUE(near3(NyGeVector3d(-1, 0, 0), view->upVector()));
  view->roll(-kPi / 2);

  view->dolly(1, 2, 3);
  EXPECT_TRUE(near3(NyGePoint3d(1, 2, 4), view->position()));
  EXPECT_TRUE(near3(NyGePoint3d(1, 2, 3), view->target()));
  view->validate();
  view->dolly(0, 0, 0);
  EXPECT_FALSE(view->isValid()) << "a dolly by nothing still invalidates";

  struct Zoom
  {
    double factor, w, h;
  } zooms[] = {{2, 5, 4}, {0.5, 10, 8}, {-1, 10, 8}, {0, 10, 8}};
  for (const Zoom& z : zooms)
  {
    view->zoom(z.factor);
    NyGePoint3d pos = view->position();
    (void)pos;
    NyGsViewImpl::GsViewOverlayData* data = view->overlays().data(0);
    ASSERT_NE(nullptr, data);
    // The stored field (not the stretched one).
    view->setViewport(rect(0, 8, 10, 0));
    EXPECT_NEAR(z.w, view->fieldWidth(), 1e-12) << "zoom " << z.factor;
    EXPECT_NEAR(z.h, view->fieldHeight(), 1e-12) << "zoom " << z.factor;
  }

  // Orbit by a quarter turn about the x axis looks down from +y.
  view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 8);
  view->orbit(-kPi / 2, 0);
  EXPECT_TRUE(near3(NyGePoint3d(0, 10, 0), view->position()));
  EXPECT_TRUE(near3(NyGePoint3d(0, 0, 0), view->target()));
  // Pan turns the line of sight and leaves the camera.
  view->pan(0, kPi / 2);
  EXPECT_TRUE(near3(NyGePoint3d(0, 10, 0), view->position()));
}

TEST_F(ViewTest, PerspectiveZoomMovesTheCamera)
{
  size(100, 100);
  view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10,
                NyGsView::kPerspective);
  view->zoom(2.0);
  EXPECT_TRUE(near3(NyGePoint3d(0, 0, 5), view->position()));
  EXPECT_NEAR(5.0, view->fieldHeight(), 1e-12);
}

TEST_F(ViewTest, ZoomWindowOnTheViewportKeepsTheView)
{
  size(200, 100);
  view->setView(NyGePoint3d(3, 4, 10), NyGePoint3d(3, 4, 0), NyGeVector3d(0, 1, 0), 10, 10);
  const double w = view->fieldWidth(), h = view->fieldHeight();
  view->zoomWindow(NyGePoint2d(0, 100), NyGePoint2d(200, 0));
  EXPECT_TRUE(near3(NyGePoint3d(3, 4, 0), view->target()));
  EXPECT_NEAR(w, view->fieldWidth(), 1e-9);
  EXPECT_NEAR(h, view->fieldHeight(), 1e-9);
  // The right half of the device: the centre moves a quarter of the width to the right.
  view->zoomWindow(NyGePoint2d(100, 100), NyGePoint2d(200, 0));
  EXPECT_TRUE(near3(NyGePoint3d(8, 4, 0), view->target()));
}

TEST_F(ViewTest, ClipRegionAndPointInViewport)
{
  const int counts[2] = {4, 4};
  const NyGePoint2d squares[8] = {{0, 0}, {10, 0}, {10, 10}, {0, 10},
                                  {3, 3}, {7, 3},  {7, 7},   {3, 7}};
  view->setViewportClipRegion(2, counts, squares);
  view->setViewportClipRegion(2, counts, squares);
  EXPECT_EQ(1, view->invalidates) << "the same region twice invalidates once";
  EXPECT_FALSE(view->pointInViewport(NyGePoint2d(5, 5))) << "inner square";
  EXPECT_TRUE(view->pointInViewport(NyGePoint2d(1, 5))) << "ring";
  EXPECT_FALSE(view->pointInViewport(NyGePoint2d(11, 5)));
  NyIntArray outCounts;
  NyArray<NyGsDCPoint> outPoints;
  view->viewportClipRegion(outCounts, outPoints);
  ASSERT_EQ(8u, outPoints.length());
  EXPECT_EQ(7, outPoints[5].x);
  view->setViewportClipRegion(0, nullptr, static_cast<const NyGePoint2d*>(nullptr));
  size(100, 100);
  EXPECT_TRUE(view->pointInViewport(NyGePoint2d(100, 0))) << "boundary of the rectangle";
}

TEST_F(ViewTest, LineweightTables)
{
  view->setLineweightToDcScale(0.5);
  EXPECT_EQ(13, view->lineweightToPixels(25));
  NyUInt8 table24[24];
  for (int i = 0; i < 24; ++i)
    table24[i] = static_cast<NyUInt8>(100 + i);
  view->setLineweightEnum(24, table24);
  EXPECT_EQ(107, view->lineweightToPixels(25)) << "standard index 7";
  EXPECT_EQ(100, view->lineweightToPixels(24)) << "not standard: index 0";
  NyUInt16 table30[30];
  for (int i = 0; i < 30; ++i)
    table30[i] = static_cast<NyUInt16>(1000 + i);
  view->setLineweightEnum(30, nullptr, table30);
  EXPECT_EQ(1025, view->lineweightToPixels(25)) << "raw index";
  EXPECT_THROW(view->lineweightToPixels(30), NyError);
  const int before = view->invalidates;
  view->setLineweightToDcScale(0.5);
  EXPECT_EQ(before + 1, view->invalidates) << "the same scale still empties the table";
  EXPECT_EQ(13, view->lineweightToPixels(25));
}

TEST_F(ViewTest, FrozenLayersStaySortedAndUnique)
{
  NyDbStub* a = reinterpret_cast<NyDbStub*>(0x1000);
  NyDbStub* b = reinterpret_cast<NyDbStub*>(0x2000);
  view->freezeLayer(b);
  view->freezeLayer(a);
  view->freezeLayer(b);
  view->freezeLayer(nullptr);
  ASSERT_EQ(2u, view->pendingFrozenLayers().length());
  EXPECT_EQ(a, view->pendingFrozenLayers()[0]);
  EXPECT_FALSE(view->isLayerVisible(a));
  EXPECT_TRUE(view->isLayerVisible(nullptr));
  view->setViewFlags(view->viewFlags() & ~NyGsViewImpl::kRegenPending);
  view->thawLayer(reinterpret_cast<NyDbStub*>(0x3000));
  EXPECT_FALSE(view->viewFlags() & NyGsViewImpl::kRegenPending) << "absent id";
  view->thawLayer(a);
  EXPECT_TRUE(view->viewFlags() & NyGsViewImpl::kRegenPending);
  EXPECT_TRUE(view->isLayerVisible(a));
}

TEST_F(ViewTest, RenderModeRules)
{
  struct Step
  {
    int action; // 0 setMode, 1 wireframe compatibility on, 2 hidden-line compatibility on
    NyGsView::RenderMode mode;
    NyGsView::RenderMode expected;
    int expectedClass;
  };
  // The user context is only reachable through derived views: a plain view answers no context
  // and so never plots.
  const Step steps[] = {
      {0, NyGsView::kWireframe, NyGsView::kWireframe, 2},
      {0, NyGsView::kHiddenLine, NyGsView::kHiddenLine, 3},
      {0, NyGsView::kFlatShaded, NyGsView::kFlatShaded, 4},
      {0, NyGsView::kBoundingBox, NyGsView::kBoundingBox, 7},
      {2, NyGsView::kHiddenLine, NyGsView::kHiddenLine, 3},
      {0, NyGsView::kGouraudShadedWithWireframe, NyGsView::kGouraudShadedWithWireframe, 4},
      {1, NyGsView::kWireframe, NyGsView::kWireframe, 2},
      {0, NyGsView::k2DOptimized, NyGsView::k2DOptimized, 2},
  };
  for (const Step& s : steps)
  {
    if (s.action == 0) view->setMode(s.mode);
    if (s.action == 1) view->setWireframeCompatibility(true);
    if (s.action == 2) view->setHiddenLineCompatibility(true);
    EXPECT_EQ(s.expected, view->mode()) << "step to " << s.mode;
    EXPECT_EQ(s.expectedClass, view->renderModeClass()) << "step to " << s.mode;
  }
  EXPECT_FALSE(view->isWireframeCompatibility());
  EXPECT_FALSE(view->isHiddenLineCompatibility());
}

TEST_F(ViewTest, SimpleSettingsRoundTrip)
{
  view->setClearColor(1);
  view->setClearColor(0);
  EXPECT_EQ(0, view->clearColor());
  view->setClearColor(7);
  EXPECT_EQ(2, view->clearColor());
  view->setViewportBorderProperties(0xFF00FF, 3);
  NyUInt32 color = 0;
  int width = 0;
  view->getViewportBorderProperties(color, width);
  EXPECT_EQ(0xFF00FFu, color);
  EXPECT_EQ(3, width);
  view->setViewportBorderVisibility(true);
  EXPECT_TRUE(view->isViewportBorderVisible());

  NyGiClipBoundary boundary;
  boundary.m_bDrawBoundary = true;
  boundary.m_dFrontClipZ = 4.0;
  NyGiInvertedClipBoundary inverted;
  view->setViewport3dClipping(&boundary, &inverted);
  const NyGiAbstractClipBoundary* abstract = nullptr;
  const NyGiClipBoundary* stored = view->viewport3dClipping(&abstract);
  ASSERT_NE(nullptr, stored);
  EXPECT_EQ(4.0, stored->m_dFrontClipZ);
  EXPECT_FALSE(stored->m_bDrawBoundary) << "a view clip does not draw its boundary";
  ASSERT_NE(nullptr, abstract);
  EXPECT_EQ(NyGiAbstractClipBoundary::kInverted, abstract->boundaryKind());
  view->setViewport3dClipping(nullptr);
  EXPECT_EQ(nullptr, view->viewport3dClipping());
}

TEST_F(ViewTest, ViewParametersCopyTheSettings)
{
  size(200, 100);
  view->setView(NyGePoint3d(1, 2, 30), NyGePoint3d(1, 2, 0), NyGeVector3d(0, 1, 0), 12, 6,
                NyGsView::kPerspective);
  view->setMode(NyGsView::kFlatShaded);
  view->setLensLength(35);
  view->setEnableBackClip(true);
  view->setBackClip(-5);
  view->freezeLayer(reinterpret_cast<NyDbStub*>(0x40));
  view->setLinetypeScaleMultiplier(2.5);
  view->hide();
  NySmartPtr<NyGsViewImpl> copy = NyRxObjectImpl<NyGsViewImpl>::createObject();
  view->viewParameters(copy.get());
  EXPECT_TRUE(near3(NyGePoint3d(1, 2, 30), copy->position()));
  EXPECT_TRUE(copy->isPerspective());
  EXPECT_EQ(NyGsView::kFlatShaded, copy->mode());
  EXPECT_EQ(35.0, copy->lensLength());
  EXPECT_TRUE(copy->isBackClipped());
  EXPECT_EQ(-5.0, copy->backClip());
  EXPECT_FALSE(copy->isLayerVisible(reinterpret_cast<NyDbStub*>(0x40)));
  EXPECT_EQ(2.5, copy->linetypeScaleMultiplier());
  EXPECT_FALSE(copy->isVisible());
  EXPECT_DOUBLE_EQ(view->fieldWidth(), copy->fieldWidth());

  NyStaticRxObject<InterfaceView> other;
  EXPECT_THROW(view->viewParameters(&other), NyError);
}

TEST_F(ViewTest, RootDrawablesKeepRenderTypeOrder)
{
  NySmartPtr<NyGsBaseVectorizeDevice> device =
      NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
  device->setFlags(device->flags() | NyGsBaseVectorizeDevice::kSortRenderTypes);
  view->init(device.get());
  NySmartPtr<NyGsBaseModel> models[3];
  for (int i = 0; i < 3; ++i)
  {
    models[i] = NyRxObjectImpl<NyGsBaseModel>::createObject();
    models[i]->setRenderType(i);
  }
  NySmartPtr<TestDrawable> d[4] = {TestDrawable::create(), TestDrawable::create(),
                                   TestDrawable::create(), TestDrawable::create()};
  const int keys[4] = {2, 0, 2, 1};
  for (int i = 0; i < 4; ++i)
    view->addRootDrawable(d[i].get(), models[keys[i]].get());
  const NyGiDrawable* expected[4] = {d[1].get(), d[3].get(), d[0].get(), d[2].get()};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(expected[i], view->rootDrawableAt(i).get()) << "position " << i;
  EXPECT_EQ(nullptr, view->rootDrawableIdAt(0)) << "no id for a transient drawable";
  EXPECT_THROW(view->rootDrawableAt(4), NyError);
  EXPECT_THROW(view->addRootDrawable(nullptr, nullptr), NyError);
  EXPECT_EQ(4u, models[2]->viewUseCount(view.get()) + models[1]->viewUseCount(view.get()) +
                    models[0]->viewUseCount(view.get()));
  view->eraseAllRootDrawables();
  EXPECT_EQ(0u, models[2]->numViews()) << "the models are told the view is gone";
}

TEST_F(ViewTest, RootDrawableModelsAndErasing)
{
  NySmartPtr<NyGsBaseModel> a = NyRxObjectImpl<NyGsBaseModel>::createObject();
  NySmartPtr<NyGsBaseModel> b = NyRxObjectImpl<NyGsBaseModel>::createObject();
  NySmartPtr<TestDrawable> d = TestDrawable::create(), e = TestDrawable::create();
  view->addRootDrawable(d.get(), a.get());
  view->addRootDrawable(e.get(), b.get());
  view->addRootDrawable(d.get(), a.get());
  view->addRootDrawable(e.get(), nullptr);
  view->addRootDrawable(e.get(), b.get());
  NyArray<NyGsModel*> models = view->modelsOfView();
  ASSERT_EQ(2u, models.length());
  EXPECT_EQ(a.get(), models[0]);
  EXPECT_EQ(b.get(), models[1]);
  EXPECT_EQ(a.get(), view->modelOfDrawable(d.get()));

  // A drawable added twice: the later holder goes.
  NySmartPtr<NyGsModel> model;
  EXPECT_TRUE(view->eraseRootDrawable(d.get()));
  EXPECT_EQ(4, view->rootDrawableCount());
  view->rootDrawableAt(0, &model);
  EXPECT_EQ(a.get(), model.get());
  EXPECT_EQ(1u, a->viewUseCount(view.get()));
  NySmartPtr<TestDrawable> stranger = TestDrawable::create();
  EXPECT_FALSE(view->eraseRootDrawable(stranger.get()));
}

TEST_F(ViewTest, ValidityNeedsCleanModelsForEveryRoot)
{
  NySmartPtr<NyGsBaseVectorizeDevice> device =
      NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
  view->init(device.get());
  device->update(); // the device is valid
  NySmartPtr<NyGsBaseModel> model = NyRxObjectImpl<NyGsBaseModel>::createObject();
  NySmartPtr<TestDrawable> d = TestDrawable::create();
  view->addRootDrawable(d.get(), model.get());
  view->validate();
  EXPECT_FALSE(view->isValid()) << "the model has no record of the view yet";
  EXPECT_TRUE(view->viewFlags() & NyGsViewImpl::kRegenPending);
  view->validate();
  view->syncViewPropsToModels(true);
  EXPECT_TRUE(view->isValid());
  model->invalidateView(view.get(), 0x8000);
  EXPECT_FALSE(view->isValid());
  view->validate();
  view->clearModelInvalidMarks();
  EXPECT_TRUE(view->isValid());
  // A root drawable without a model next to one with a model: never valid.
  NySmartPtr<TestDrawable> e = TestDrawable::create();
  view->addRootDrawable(e.get(), nullptr);
  view->validate();
  EXPECT_FALSE(view->isValid());
}

TEST_F(ViewTest, FrozenLayerCommitRecordsTheSymmetricDifference)
{
  NySmartPtr<NyGsBaseModel> model = NyRxObjectImpl<NyGsBaseModel>::createObject();
  NySmartPtr<TestDrawable> d = TestDrawable::create();
  view->addRootDrawable(d.get(), model.get());
  view->syncViewPropsToModels(true);
  NyDbStub* A = reinterpret_cast<NyDbStub*>(0x10);
  NyDbStub* B = reinterpret_cast<NyDbStub*>(0x20);
  NyDbStub* C = reinterpret_cast<NyDbStub*>(0x30);
  NyDbStub* D = reinterpret_cast<NyDbStub*>(0x40);
  view->freezeLayer(A);
  view->freezeLayer(C);
  view->commitFrozenLayers();
  view->thawLayer(A);
  view->freezeLayer(B);
  view->freezeLayer(D);
  view->validate();
  view->commitFrozenLayers();
  const NyArray<NyDbStub*>& diff = view->frozenLayersDiff();
  ASSERT_EQ(3u, diff.length());
  EXPECT_EQ(A, diff[0]);
  EXPECT_EQ(B, diff[1]);
  EXPECT_EQ(D, diff[2]);
  EXPECT_TRUE(view->viewFlags() & NyGsViewImpl::kInvalid);
  EXPECT_TRUE(model->viewRecord(model->viewIndex(view.get())).m_flags &
              NyGsBaseModel::kViewRecordInvalid)
      << "the model is invalidated for the view";

  // An unchanged commit on a valid view clears the pending regeneration.
  view->validate();
  view->setViewFlags(view->viewFlags() | NyGsViewImpl::kRegenPending);
  view->commitFrozenLayers();
  EXPECT_FALSE(view->viewFlags() & NyGsViewImpl::kRegenPending);
}
