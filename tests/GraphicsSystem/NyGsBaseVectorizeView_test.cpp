// Tests of the vectorizing view over a device: what reaches the device sink when a device with
// one view draws its root drawables (lines and a nested block-like drawable), the leases of the
// vectorizer, the view made by the run-time class, and the extents of a view.
#include "Gs/GsBaseInclude.h"

#include "Ge/NyGeBoundBlock3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyVariant.h"
#include "NyGsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
std::string fmt(double v)
{
  const double r = std::round(v * 1000.0) / 1000.0;
  std::string s = std::to_string(r == 0.0 ? 0.0 : r);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The device end of the conveyor: records every polyline as text.
class RecordingSink : public NyGiEmptyGeometry
{
public:
  void polylineProc(NyInt32 numPoints, const NyGePoint3d* points, const NyGeVector3d*,
                    const NyGeVector3d*, NyGsMarker) override
  {
    std::string s = "line";
    for (NyInt32 i = 0; i < numPoints; ++i)
      s += " " + fmt(points[i].x) + "," + fmt(points[i].y);
    log += s + "; ";
  }
  std::string log;
};

// A view whose output is in device coordinates, as the devices of the system make it.
class DeviceView : public NyGsBaseVectorizeViewDef
{
public:
  void beginViewVectorization() override
  {
    NyGsBaseVectorizeViewDef::beginViewVectorization();
    double front = 0.0, back = 0.0;
    depthRange(front, back, 0, 15);
    setEyeToOutputTransform(eyeToScreenMatrix(0, front, back));
  }
};

// A line between two world points.
class LineDrawable : public TestDrawable
{
public:
  static NySmartPtr<LineDrawable> create(const NyGePoint3d& a, const NyGePoint3d& b)
  {
    NySmartPtr<LineDrawable> line = NyRxObjectImpl<LineDrawable>::createObject();
    line->m_a = a;
    line->m_b = b;
    return line;
  }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    ++m_worldDraws;
    const NyGePoint3d points[2] = {m_a, m_b};
    worldDraw->geometry().polyline(2, points);
    return true;
  }
  NyResult bounds(NyGeExtents3d& extents) const override
  {
    extents = NyGeExtents3d();
    extents.addPoint(m_a);
    extents.addPoint(m_b);
    return eOk;
  }
  NyGePoint3d m_a, m_b;
};

// A block-like drawable: draws its content moved by an offset.
class InsertDrawable : public TestDrawable
{
public:
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    ++m_worldDraws;
    worldDraw->geometry().pushModelTransform(NyGeMatrix3d::translation(m_offset));
    worldDraw->geometry().draw(m_content.get());
    worldDraw->geometry().popModelTransform();
    return true;
  }
  NySmartPtr<NyGiDrawable> m_content;
  NyGeVector3d m_offset;
};

// A drawable whose drawing fails.
class FailingDrawable : public TestDrawable
{
public:
  bool worldDraw(NyGiWorldDraw*) const override { throw NyError(eInvalidInput); }
};

class VectorizeViewTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    device = NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
    holder = NyRxObjectImpl<DeviceView, NyGsBaseVectorizeView>::createObject();
    view = static_cast<DeviceView*>(holder.get());
    view->init(device.get());
    device->addView(holder.get());
    device->onSize(rect(0, 100, 100, 0));
    // World (-5, -5)-(5, 5) fills the device: 10 pixels a unit, y up on the world, down on the
    // device.
    view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
    view->deviceOutput().setDestGeometry(sink);
  }
  void TearDown() override { view->deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid()); }

  static NyGsDCRect rect(NyInt64 x1, NyInt64 y1, NyInt64 x2, NyInt64 y2)
  {
    NyGsDCRect r;
    r.m_min = {x1, y1};
    r.m_max = {x2, y2};
    return r;
  }

  NyGsTestRuntime runtime;
  RecordingSink sink;
  NySmartPtr<NyGsBaseVectorizeDevice> device;
  NySmartPtr<NyGsBaseVectorizeView> holder;
  DeviceView* view = nullptr; // held by holder
};
} // namespace

TEST_F(VectorizeViewTest, DeviceUpdateDrawsEveryRootDrawableInDeviceCoordinates)
{
  NySmartPtr<NyGsModel> model = device->createModel();
  NySmartPtr<LineDrawable> line = LineDrawable::create(NyGePoint3d(-5, 0, 0), NyGePoint3d(5, 5, 0));
  NySmartPtr<LineDrawable> inner = LineDrawable::create(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  NySmartPtr<InsertDrawable> insert = NyRxObjectImpl<InsertDrawable>::createObject();
  insert->m_content = inner.get();
  insert->m_offset = NyGeVector3d(-2, -3, 0);
  view->addRootDrawable(line.get(), model.get());
  view->addRootDrawable(insert.get(), model.get());
  device->update();
  EXPECT_EQ("line 0,50 100,0; line 30,80 40,80; ", sink.log);
  EXPECT_TRUE(device->isValid());

  // A valid device draws nothing again; a camera change draws again.
  sink.log.clear();
  device->update();
  EXPECT_EQ("", sink.log);
  view->zoom(2.0);
  device->update();
  EXPECT_EQ("line -50,50 150,-50; line 10,110 30,110; ", sink.log);
}

TEST_F(VectorizeViewTest, LeasesReturnTheVectorizer)
{
  EXPECT_EQ(1u, view->maxVectorizers());
  NyGsBaseVectorizer* first = nullptr;
  {
    NyGsBaseVectorizeView::VectorizerLease a(holder.get(), true, true);
    NyGsBaseVectorizeView::VectorizerLease b(holder.get(), true, true);
    EXPECT_EQ(a.get(), b.get()) << "one vectorizer for nested leases";
    first = a.get();
    EXPECT_EQ(1u, b->m_threadIndex) << "each lease with a thread index takes the next number";
  }
  EXPECT_EQ(0u, first->m_threadIndex);
  EXPECT_EQ(0u, device->threadIndexCounter().load()) << "the counter resets after the lease";
  // Without a context of its own the view answers its vectorizer's.
  EXPECT_NE(nullptr, view->userGiContext());
}

TEST_F(VectorizeViewTest, ADrawingErrorIsReportedThroughTheVectorizer)
{
  NySmartPtr<FailingDrawable> bad = NyRxObjectImpl<FailingDrawable>::createObject();
  view->addRootDrawable(bad.get(), nullptr);
  // The base vectorizer reports by throwing again; the device's update catches it and ends the
  // pass with its overlays valid, while the view that failed stays invalid for the next pass.
  EXPECT_NO_THROW(device->update());
  EXPECT_EQ(0, device->overlayInvalidState(0));
  EXPECT_FALSE(view->isValid());
  EXPECT_THROW(view->update(), NyError) << "the view's own update lets the error through";
}

TEST_F(VectorizeViewTest, ViewExtentsOfTheRootDrawables)
{
  NySmartPtr<LineDrawable> a = LineDrawable::create(NyGePoint3d(-1, -2, 0), NyGePoint3d(3, 4, 0));
  NySmartPtr<LineDrawable> b = LineDrawable::create(NyGePoint3d(5, 0, 0), NyGePoint3d(6, 1, 0));
  view->addRootDrawable(a.get(), nullptr);
  view->addRootDrawable(b.get(), nullptr);
  device->update();
  NyGeBoundBlock3d block;
  ASSERT_TRUE(holder->viewExtents(block));
  NyGePoint3d lo, hi;
  block.getMinMaxPoints(lo, hi);
  EXPECT_NEAR(-1, lo.x, 1e-9);
  EXPECT_NEAR(-2, lo.y, 1e-9);
  EXPECT_NEAR(6, hi.x, 1e-9);
  EXPECT_NEAR(4, hi.y, 1e-9);
  EXPECT_EQ(2, view->rootDrawableCount()) << "measuring leaves the root drawables";

  view->eraseAllRootDrawables();
  NySmartPtr<LineDrawable> point = LineDrawable::create(NyGePoint3d(1, 1, 1), NyGePoint3d(1, 1, 1));
  view->addRootDrawable(point.get(), nullptr);
  EXPECT_FALSE(holder->viewExtents(block)) << "a single point has no extents";
}

TEST_F(VectorizeViewTest, RunTimeClassMakesACompleteView)
{
  NyRxObjectPtr object = NyGsViewImpl::desc()->create();
  NyGsBaseVectorizeView* made = NyGsBaseVectorizeView::cast(object.get());
  ASSERT_NE(nullptr, made);
  made->init(device.get());
  NySmartPtr<LineDrawable> line = LineDrawable::create(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  made->addRootDrawable(line.get(), nullptr);
  made->update();
  EXPECT_EQ(1, line->m_worldDraws);
  EXPECT_FALSE(made->viewFlags() & (NyGsViewImpl::kInvalid | NyGsViewImpl::kRegenPending))
      << "a completed update leaves the view neither invalid nor pending";
}

namespace
{
class MtView : public NyGsBaseVectorizeViewMT
{
};

// A device that makes multithreaded views itself, as export devices do.
class MtDevice : public NyGsBaseVectorizeDevice
{
public:
  NySmartPtr<NyGsView> createView(const NyGsViewClientInfo* info, bool) override
  {
    NySmartPtr<NyGsBaseVectorizeView> view =
        NyRxObjectImpl<MtView, NyGsBaseVectorizeView>::createObject();
    view->init(this, info);
    ++made;
    return NySmartPtr<NyGsView>(view.get());
  }
  int made = 0;
};
} // namespace

TEST(NyGsBaseVectorizeViewMTTest, ExtraVectorizersComeFromAuxiliaryViewsMadeOnce)
{
  NyGsTestRuntime runtime;
  NySmartPtr<MtDevice> device = NyRxObjectImpl<MtDevice>::createObject();
  NySmartPtr<NyGsView> made = device->createView(nullptr, false);
  MtView* view = static_cast<MtView*>(NyGsBaseVectorizeView::cast(made.get()));
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(1u, view->maxVectorizers()) << "multithreaded regeneration is off";
  device->setFlags2(device->flags2() | NyGsBaseVectorizeDevice::kMtRegen);
  EXPECT_EQ(4u, view->maxVectorizers()) << "no property: four";

  NyGsBaseVectorizer* own = view->getVectorizer(true);
  NyGsBaseVectorizer* second = view->getVectorizer(true);
  NyGsBaseVectorizer* third = view->getVectorizer(true);
  EXPECT_EQ(static_cast<NyGsBaseVectorizer*>(view), own);
  EXPECT_NE(own, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(2u, view->numAuxViews());
  EXPECT_EQ(view, second->boundView()) << "an auxiliary vectorizer draws this view";
  EXPECT_EQ(3, device->made);
  const NyUInt32 ids = device->nextViewId();
  view->releaseVectorizer(third);
  view->releaseVectorizer(second);
  view->releaseVectorizer(own);
  EXPECT_EQ(0u, view->activeVectorizers());
  view->getVectorizer(true);
  EXPECT_EQ(second, view->getVectorizer(true)) << "the auxiliary view is reused";
  EXPECT_EQ(3, device->made);
  EXPECT_EQ(ids, device->nextViewId()) << "auxiliary views take no view ids";
}

namespace
{
// A context that opens one persistent drawable by its id.
class OpeningContext : public NyGiDefaultContext
{
public:
  NyRxObjectPtr openDrawable(NyDbStub* id) override
  {
    ++opened;
    return id == m_id ? NyRxObjectPtr(m_drawable.get()) : NyRxObjectPtr();
  }
  NyDbStub* m_id = nullptr;
  NySmartPtr<NyGiDrawable> m_drawable;
  int opened = 0;
};
} // namespace

TEST_F(VectorizeViewTest, PersistentRootDrawablesAreKeptByIdAndOpenedThroughTheContext)
{
  NyStaticRxObject<OpeningContext> context;
  NySmartPtr<LineDrawable> line = LineDrawable::create(NyGePoint3d(-5, 0, 0), NyGePoint3d(5, 0, 0));
  line->m_id = reinterpret_cast<NyDbStub*>(0x100);
  context.m_id = line->m_id;
  context.m_drawable = line.get();
  device->setUserGiContext(&context);
  view->addRootDrawable(line.get(), nullptr);
  EXPECT_EQ(line->m_id, view->rootDrawableIdAt(0));
  EXPECT_EQ(1, line->numRefs() - 1) << "the view keeps no reference, the context one";
  device->update();
  EXPECT_EQ("line 0,50 100,50; ", sink.log);
  EXPECT_LE(1, context.opened);

  context.m_drawable = nullptr; // the object can no longer be opened
  EXPECT_EQ(nullptr, view->rootDrawableAt(0).get());
  view->invalidate();
  sink.log.clear();
  device->update();
  EXPECT_EQ("", sink.log) << "a root drawable that cannot be opened draws nothing";
  device->setUserGiContext(nullptr);
}

namespace
{
// A context with colour-dependent plot styles: every index gets the same record.
class PlotStyleContext : public NyGiDefaultContext
{
public:
  int plotStyleType() const override { return m_kind; }
  void plotStyleByColor(int, NyPsPlotStyleData& data) const override
  {
    ++m_lookups;
    data = m_style;
  }
  int m_kind = 1;
  NyPsPlotStyleData m_style;
  mutable int m_lookups = 0;
};

std::string rgb(const NyCmEntityColor& c)
{
  return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}
} // namespace

TEST_F(VectorizeViewTest, RenderedPlotStyleColours)
{
  NyStaticRxObject<PlotStyleContext> context;
  device->setUserGiContext(&context);
  NyGsBaseVectorizeView::VectorizerLease vectorizer(holder.get(), false, false);
  vectorizer->beginViewVectorization();
  struct Case
  {
    int kind;               // plot-style kind of the context
    NyCmEntityColor style;  // colour of the plot style
    NyInt16 policy, screen; // colour flags and screening of the plot style
    NyUInt32 background;    // device background, red in the low byte
    NyCmEntityColor traits; // the entity's colour
    const char* expected;
  } cases[] = {
      {0, NyCmEntityColor(1, 2, 3), 0, 100, 0, NyCmEntityColor(10, 20, 30), "10,20,30"},
      {1, NyCmEntityColor(255, 0, 0), 1, 50, 0xFFFFFF, NyCmEntityColor(0, 0, 1), "255,128,128"},
      {1, NyCmEntityColor(255, 0, 0), 1, 0, 0x102030, NyCmEntityColor(0, 0, 1), "48,32,16"},
      {1, NyCmEntityColor(0, 255, 0), 3, 100, 0, NyCmEntityColor(0, 0, 1), "150,150,150"},
      {1, NyCmEntityColor(0, 0, 0), 1, 100, 0, NyCmEntityColor(0, 0, 1), "255,255,255"},
  };
  for (const Case& c : cases)
  {
    context.m_kind = c.kind;
    context.m_style = NyPsPlotStyleData();
    context.m_style.color = c.style;
    context.m_style.color_policy = c.policy;
    context.m_style.screen = c.screen;
    device->setBackgroundColor(c.background);
    NyCmEntityColor index(NyCmEntityColor::kByACI);
    index.setColorIndex(static_cast<NyInt16>(1 + (&c - cases)));
    vectorizer->setTrueColor(c.kind ? index : c.traits);
    EXPECT_EQ(c.expected, rgb(vectorizer->renderedPlotStyle().color)) << "case " << (&c - cases);
  }
  // The entity's own colour equal to the background is left alone.
  context.m_kind = 0;
  device->setBackgroundColor(0);
  vectorizer->setTrueColor(NyCmEntityColor(0, 0, 0));
  EXPECT_EQ("0,0,0", rgb(vectorizer->renderedPlotStyle().color));
  // Filled geometry with the object's fill style plots solid.
  vectorizer->setFillType(kNyGiFillAlways);
  EXPECT_EQ(64, vectorizer->renderedPlotStyle().fill_style);
  vectorizer->endViewVectorization();
  device->setUserGiContext(nullptr);
}

TEST(NyGiBaseVectorizerImplTest, PenTable)
{
  EXPECT_EQ(0xFFFFFFu, NyGiBaseVectorizerImpl::penColor(2));
  EXPECT_EQ(0u, NyGiBaseVectorizerImpl::penColor(1));
  EXPECT_EQ(0x33u, NyGiBaseVectorizerImpl::penColor(10 + 36)) << "red level 1";
  EXPECT_EQ(0xFF0000u, NyGiBaseVectorizerImpl::penColor(10 + 5)) << "blue level 5";
  EXPECT_EQ(0u, NyGiBaseVectorizerImpl::penColor(226));
  EXPECT_EQ(0xFFFFFFu, NyGiBaseVectorizerImpl::penColor(245));
  EXPECT_EQ(0u, NyGiBaseVectorizerImpl::penColor(250));
}

TEST_F(VectorizeViewTest, LineweightOverridesInheritFromBelow)
{
  NyGsBaseVectorizeView::VectorizerLease vectorizer(holder.get(), false, false);
  EXPECT_EQ(0.0, vectorizer->overrideLineweight(true, 1.0)) << "no override";
  NyGiLineweightOverride scaled;
  scaled.overrideFlags = 0x1;
  scaled.scale = 2.0;
  vectorizer->setLineweightOverride(&scaled);
  EXPECT_DOUBLE_EQ(20.0, vectorizer->currentLineweightOverride()->pixelWidth)
      << "10 pixels a unit times the scale";
  NyGiLineweightOverride styles;
  styles.overrideFlags = 0x2;
  styles.endStyle = 0;
  vectorizer->setLineweightOverride(&styles);
  const NyGiLineweightOverride* top = vectorizer->currentLineweightOverride();
  ASSERT_NE(nullptr, top);
  EXPECT_EQ(0x3u, top->overrideFlags);
  EXPECT_EQ(2.0, top->scale);
  EXPECT_EQ(0, top->endStyle);
  vectorizer->popLineweightOverride();
  vectorizer->popLineweightOverride();
  EXPECT_EQ(nullptr, vectorizer->currentLineweightOverride()) << "the default record applies";
  vectorizer->setLineweightOverride(nullptr);
  EXPECT_EQ(nullptr, vectorizer->currentLineweightOverride());
  vectorizer->popLineweightOverride();

  // 12.5 pixels round away from zero.
  view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 400, 400);
  NyGiLineweightOverride quarter;
  quarter.overrideFlags = 0x1;
  quarter.scale = 1.0;
  vectorizer->setLineweightOverride(&quarter);
  EXPECT_DOUBLE_EQ(0.25, vectorizer->currentLineweightOverride()->pixelWidth);
  EXPECT_EQ(13, vectorizer->overrideLineweightPixels(50));
  vectorizer->popLineweightOverride();
}

namespace
{
class PropertyDevice : public NyGsBaseVectorizeDevice
{
public:
  NySmartPtr<NyRxDictionary> properties() override { return m_properties; }
  void put(const wchar_t* key, const NyVariant& value)
  {
    NySmartPtr<NyRxObject> boxed(NyRxObjectImpl<NyRxVariant, NyRxObject>::createObject(value));
    m_properties->putAt(NyString(key), boxed.get());
  }
  NySmartPtr<NyRxDictionary> m_properties = nyRxNewDictionary();
};
} // namespace

TEST(NyGsBaseVectorizerTest, DeviationAndDraggingFromDeviceProperties)
{
  NyGsTestRuntime runtime;
  NySmartPtr<PropertyDevice> device = NyRxObjectImpl<PropertyDevice>::createObject();
  NySmartPtr<NyGsBaseVectorizeView> view =
      NyRxObjectImpl<NyGsBaseVectorizeViewDef, NyGsBaseVectorizeView>::createObject();
  view->init(device.get());
  device->addView(view.get());
  device->onSize(NyGsDCRect{{0, 100}, {100, 0}});
  view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  NyGsBaseVectorizeView::VectorizerLease vectorizer(view.get(), false, false);
  const NyGePoint3d origin(0, 0, 0);
  vectorizer->beginViewVectorization();
  const double base = vectorizer->deviation(1, origin);
  EXPECT_DOUBLE_EQ(0.05, base) << "half a pixel at 10 pixels a unit";
  EXPECT_FALSE(vectorizer->isDragging());
  vectorizer->endViewVectorization();
  struct Case
  {
    double property, expected;
  } cases[] = {{0.0, 0.0}, {-2.0, 2 * base}, {0.3, 0.3}};
  for (const Case& c : cases)
  {
    device->put(L"Deviation", NyVariant(c.property));
    vectorizer->beginViewVectorization();
    EXPECT_DOUBLE_EQ(c.expected, vectorizer->deviation(1, origin)) << "Deviation " << c.property;
    vectorizer->endViewVectorization();
  }
  device->put(L"DrawDragging", NyVariant(true));
  EXPECT_TRUE(vectorizer->isDragging());
  device->setFlags2(NyGsBaseVectorizeDevice::kMtRegen);
  device->put(L"MaxRegenThreads", NyVariant(NyInt32(3)));
  NySmartPtr<NyGsBaseVectorizeView> mt =
      NyRxObjectImpl<NyGsBaseVectorizeViewMT, NyGsBaseVectorizeView>::createObject();
  mt->init(device.get());
  EXPECT_EQ(3u, mt->maxVectorizers());
}

namespace
{
// Draws a line for the device and a line that is only there to be selected.
class SelectionGeometryDrawable : public TestDrawable
{
public:
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    const NyGePoint3d hidden[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0)};
    const NyGePoint3d shown[2] = {NyGePoint3d(-5, 5, 0), NyGePoint3d(5, 5, 0)};
    worldDraw->subEntityTraits().setSelectionGeom(true);
    worldDraw->geometry().polyline(2, hidden);
    worldDraw->subEntityTraits().setSelectionGeom(false);
    worldDraw->geometry().polyline(2, shown);
    return true;
  }
};

// Fails inside a nested drawable.
class NestedFailure : public TestDrawable
{
public:
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    worldDraw->geometry().draw(m_inner.get());
    const NyGePoint3d after[2] = {NyGePoint3d(-5, -5, 0), NyGePoint3d(5, -5, 0)};
    worldDraw->geometry().polyline(2, after);
    return true;
  }
  NySmartPtr<NyGiDrawable> m_inner;
};

// A view that logs drawing errors instead of stopping, as the driver's devices do.
class TolerantView : public DeviceView
{
public:
  void reportDrawError(NyDbStub*, const NyError& error) override { ++errors; }
  int errors = 0;
};
} // namespace

TEST_F(VectorizeViewTest, SelectionGeometryDoesNotReachTheDevice)
{
  NySmartPtr<SelectionGeometryDrawable> drawable =
      NyRxObjectImpl<SelectionGeometryDrawable>::createObject();
  view->addRootDrawable(drawable.get(), nullptr);
  device->update();
  EXPECT_EQ("line 0,0 100,0; ", sink.log);
}

TEST_F(VectorizeViewTest, ANestedErrorIsReportedAndTheOuterDrawableGoesOn)
{
  NySmartPtr<NyGsBaseVectorizeView> tolerant =
      NyRxObjectImpl<TolerantView, NyGsBaseVectorizeView>::createObject();
  TolerantView* raw = static_cast<TolerantView*>(tolerant.get());
  raw->init(device.get());
  device->eraseAllViews();
  device->addView(tolerant.get());
  device->onSize(rect(0, 100, 100, 0));
  raw->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  RecordingSink local;
  raw->deviceOutput().setDestGeometry(local);
  NySmartPtr<NestedFailure> outer = NyRxObjectImpl<NestedFailure>::createObject();
  outer->m_inner = NyRxObjectImpl<FailingDrawable>::createObject().get();
  raw->addRootDrawable(outer.get(), nullptr);
  device->update();
  EXPECT_EQ(1, raw->errors);
  EXPECT_EQ("line 0,100 100,100; ", local.log);
  EXPECT_TRUE(device->isValid());
  raw->deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid());
}

namespace
{
// A context that asks every regeneration to stop.
class AbortingContext : public NyGiDefaultContext
{
public:
  bool regenAbort() const override { return m_abort; }
  bool m_abort = true;
};
} // namespace

TEST_F(VectorizeViewTest, AnAbortedUpdateIsRepeatedByTheNextOne)
{
  NyStaticRxObject<AbortingContext> context;
  NySmartPtr<LineDrawable> line = LineDrawable::create(NyGePoint3d(-5, 0, 0), NyGePoint3d(5, 0, 0));
  view->addRootDrawable(line.get(), nullptr);
  device->setUserGiContext(&context);
  device->update();
  EXPECT_FALSE(device->isValid()) << "the device stays invalid";
  view->update();
  EXPECT_TRUE(view->viewFlags() & NyGsViewImpl::kInvalid);
  EXPECT_TRUE(view->viewFlags() & NyGsViewImpl::kRegenPending);

  context.m_abort = false;
  device->update();
  EXPECT_TRUE(device->isValid());
  EXPECT_FALSE(view->viewFlags() & (NyGsViewImpl::kInvalid | NyGsViewImpl::kRegenPending));

  // A valid view whose frozen layers did not change only clears the pending regeneration.
  const int draws = line->m_worldDraws;
  view->setViewFlags(view->viewFlags() | NyGsViewImpl::kRegenPending);
  view->update();
  EXPECT_EQ(draws, line->m_worldDraws);
  EXPECT_FALSE(view->viewFlags() & NyGsViewImpl::kRegenPending);
  device->setUserGiContext(nullptr);
}

TEST_F(VectorizeViewTest, ViewportFrame)
{
  view->setViewportBorderVisibility(true);
  view->setViewportBorderProperties(0x0000FF, 3);
  device->update();
  EXPECT_EQ("line 0,100 100,100 100,0 0,0 0,100; ", sink.log)
      << "the viewport's corners, closed with 5 points";
  EXPECT_TRUE(view->lineweightTable8().isEmpty()) << "the frame's table entry is gone again";

  const NyUInt8 one[1] = {9};
  view->setLineweightEnum(1, one);
  sink.log.clear();
  device->update();
  ASSERT_EQ(1u, view->lineweightTable8().length());
  EXPECT_EQ(9, view->lineweightTable8()[0]) << "an existing entry gets its value back";

  // With a clip region the frame follows its contours.
  const int counts[1] = {3};
  const NyGePoint2d triangle[3] = {{10, 10}, {50, 10}, {10, 50}};
  view->setViewportClipRegion(1, counts, triangle);
  sink.log.clear();
  device->update();
  EXPECT_EQ("line 10,10 50,10 10,50 10,10; ", sink.log);
}

TEST_F(VectorizeViewTest, OutputTransformsMultiplyAndMarkerTransformsFollowThePlayMode)
{
  NyGsBaseVectorizeView::VectorizerLease vectorizer(holder.get(), false, false);
  EXPECT_TRUE(vectorizer->blockTransform().isEqualTo(NyGeMatrix3d::identityMatrix));
  vectorizer->pushOutputTransform(NyGeMatrix3d::translation(NyGeVector3d(1, 0, 0)));
  const NyArray<NyGeMatrix3d>& stack = vectorizer->pushOutputTransform(NyGeMatrix3d::scaling(2.0));
  ASSERT_EQ(2u, stack.length());
  NyGePoint3d p = vectorizer->blockTransform() * NyGePoint3d(1, 1, 0);
  EXPECT_DOUBLE_EQ(3.0, p.x) << "the pushed matrix applies first";
  EXPECT_DOUBLE_EQ(2.0, p.y);
  vectorizer->popOutputTransform();
  vectorizer->popOutputTransform();
  EXPECT_THROW(vectorizer->popOutputTransform(), NyError);

  const NyGeMatrix3d shift = NyGeMatrix3d::translation(NyGeVector3d(0, 5, 0));
  vectorizer->setPlayMode(1);
  vectorizer->setMarkerTransform(&shift);
  EXPECT_DOUBLE_EQ(5.0, (vectorizer->blockTransform() * NyGePoint3d(0, 0, 0)).y);
  vectorizer->setMarkerTransform(nullptr);
  vectorizer->setPlayMode(0);
  vectorizer->setMarkerTransform(&shift);
  EXPECT_DOUBLE_EQ(5.0, (vectorizer->modelToWorldTransform() * NyGePoint3d(0, 0, 0)).y)
      << "outside playing, a model transform";
  vectorizer->setMarkerTransform(nullptr);
  EXPECT_TRUE(vectorizer->blockTransform().isEqualTo(NyGeMatrix3d::identityMatrix));
}
