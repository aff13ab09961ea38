// Tests of the base vectorizing device: the view list, invalidation with merged rectangles per
// overlay, palette and background, overlays by render type, and the update pass's validity.
#include "Gs/NyGsBaseVectorizeDevice.h"

#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsViewImpl.h"
#include "NyError.h"
#include "NyGsTestSupport.h"
#include "NyRxDictionary.h"
#include "NyVariant.h"

#include <gtest/gtest.h>

namespace
{
NyGsDCRect rect(NyInt64 x1, NyInt64 y1, NyInt64 x2, NyInt64 y2)
{
  NyGsDCRect r;
  r.m_min = {x1, y1};
  r.m_max = {x2, y2};
  return r;
}

std::string str(const NyGsDCRect& r)
{
  return "(" + std::to_string(r.m_min.x) + "," + std::to_string(r.m_min.y) + ")-(" +
         std::to_string(r.m_max.x) + "," + std::to_string(r.m_max.y) + ")";
}

std::string str(const NyArray<NyGsDCRect>& rects)
{
  std::string s;
  for (const NyGsDCRect& r : rects)
    s += str(r) + " ";
  return s;
}

// A view that counts what the device calls on it.
class CountingView : public NyGsViewImpl
{
public:
  void invalidate() override
  {
    ++invalidates;
    NyGsViewImpl::invalidate();
  }
  void setViewport(const NyGsDCRect& r) override
  {
    ++viewports;
    NyGsViewImpl::setViewport(r);
  }
  using NyGsViewImpl::setViewport;
  void setUserGiContext(NyGiContext* context) override { ++contexts; }
  void update() override
  {
    ++updates;
    m_viewFlags &= ~(kInvalid | kRegenPending);
  }
  void runGeometryPass() override { ++geometryPasses; }
  void runDisplayPass() override { ++displayPasses; }
  int invalidates = 0, viewports = 0, contexts = 0, updates = 0;
  int geometryPasses = 0, displayPasses = 0;
};

class DeviceTest : public ::testing::Test
{
protected:
  NyGsTestRuntime runtime;
  NySmartPtr<NyGsBaseVectorizeDevice> device =
      NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();

  NySmartPtr<CountingView> newView(const NyGsViewClientInfo* info = nullptr)
  {
    NySmartPtr<CountingView> view = NyRxObjectImpl<CountingView>::createObject();
    view->init(device.get(), info);
    return view;
  }
};
} // namespace

TEST_F(DeviceTest, NewDeviceIsInvalidUntilUpdated)
{
  EXPECT_FALSE(device->isValid());
  EXPECT_EQ(2, device->overlayInvalidState(0));
  device->update();
  EXPECT_TRUE(device->isValid());
  EXPECT_EQ(0, device->overlayInvalidState(0));
}

TEST_F(DeviceTest, AddViewOnceAndPrepareIt)
{
  NySmartPtr<CountingView> view = newView();
  device->addView(view.get());
  EXPECT_EQ(1, device->numViews());
  EXPECT_EQ(1, view->contexts);
  device->addView(view.get());
  EXPECT_EQ(1, device->numViews());
  EXPECT_EQ(1, view->contexts) << "a view already in the list is not called again";

  // A view of another device is refused.
  NySmartPtr<CountingView> stranger = NyRxObjectImpl<CountingView>::createObject();
  EXPECT_THROW(device->addView(stranger.get()), NyError);
  EXPECT_EQ(1, device->numViews());
}

TEST_F(DeviceTest, InsertViewPastTheEndStillPreparesTheView)
{
  device->update(); // valid: views get the viewport rather than an invalidation
  NySmartPtr<CountingView> view = newView();
  device->insertView(5, view.get());
  EXPECT_EQ(0, device->numViews());
  EXPECT_EQ(1, view->viewports);
  EXPECT_EQ(1, view->contexts);
}

TEST_F(DeviceTest, ViewIndexingAndErasing)
{
  NySmartPtr<CountingView> a = newView(), b = newView();
  device->addView(a.get());
  device->insertView(0, b.get());
  EXPECT_EQ(b.get(), device->viewAt(0));
  EXPECT_EQ(a.get(), device->viewAt(1));
  EXPECT_EQ(nullptr, device->viewAt(2));
  EXPECT_THROW(device->viewAt(-1), NyError);
  EXPECT_FALSE(device->eraseView(2));
  EXPECT_THROW(device->eraseView(-1), NyError);
  EXPECT_TRUE(device->eraseView(b.get()));
  EXPECT_TRUE(device->eraseView(b.get())) << "a view not in the list is erased already";
  EXPECT_EQ(1, device->numViews());
  device->eraseAllViews();
  EXPECT_EQ(0, device->numViews());
}

TEST_F(DeviceTest, LocalViewIdsAreReusedAndNeverShared)
{
  NySmartPtr<CountingView> a = newView(), b = newView(), c = newView();
  EXPECT_EQ(0u, a->localViewId());
  EXPECT_EQ(1u, b->localViewId());
  EXPECT_EQ(2u, c->localViewId());
  device->addView(b.get());
  device->eraseView(b.get()); // id 1 goes to the free list
  EXPECT_EQ(1u, device->freeViewIds().length());
  b.release(); // the view's own destruction gives the id back again: no second entry
  EXPECT_EQ(1u, device->freeViewIds().length());
  NySmartPtr<CountingView> d = newView();
  EXPECT_EQ(1u, d->localViewId());
  c.release(); // the highest id lowers the counter
  EXPECT_EQ(2u, device->nextViewId());

  NyGsViewClientInfo info;
  info.clientId = 42;
  NySmartPtr<CountingView> e = newView(&info);
  NyGsViewClientInfo out;
  e->clientViewInfo(out);
  EXPECT_EQ(2, out.clientId) << "the local view id replaces the client id";
}

TEST_F(DeviceTest, BackgroundAndPaletteInvalidateOnlyOnChange)
{
  device->update();
  EXPECT_TRUE(device->setBackgroundColor(0));
  EXPECT_TRUE(device->isValid());
  EXPECT_TRUE(device->setBackgroundColor(0xFFFFFF));
  EXPECT_FALSE(device->isValid());

  const NyUInt32 colors[3] = {1, 2, 3};
  device->setLogicalPalette(colors, 3);
  device->update();
  const NyUInt32 same[3] = {1, 2, 3};
  device->setLogicalPalette(same, 3);
  EXPECT_TRUE(device->isValid());
  const NyUInt32 changed[3] = {1, 2, 4};
  device->setLogicalPalette(changed, 3);
  EXPECT_FALSE(device->isValid());
  int n = 0;
  const NyUInt32* palette = device->getLogicalPalette(n);
  ASSERT_EQ(3, n);
  EXPECT_EQ(4u, palette[2]);
}

TEST_F(DeviceTest, RectangleInvalidationWithAndWithoutPartialUpdate)
{
  device->onSize(rect(0, 0, 100, 100));
  device->update();
  // Without partial update a rectangle makes the overlay wholly invalid.
  device->invalidate(rect(10, 10, 20, 20));
  EXPECT_EQ(2, device->overlayInvalidState(0));

  device->setFlags2(device->flags2() | NyGsBaseVectorizeDevice::kPartialUpdate);
  device->update();
  device->invalidate(rect(200, 200, 300, 300)); // outside the output: nothing
  EXPECT_EQ(0, device->overlayInvalidState(0));
  device->invalidate(rect(10, 10, 20, 20));
  EXPECT_EQ(1, device->overlayInvalidState(0));
  device->invalidate(rect(-5, -5, 150, 150)); // covers the output: wholly invalid
  EXPECT_EQ(2, device->overlayInvalidState(0));
  EXPECT_FALSE(device->hasPendingInvalidAreas(1));
}

TEST(NyGsMergeRectTest, NearnessOnEitherAxisJoinsRectangles)
{
  struct Case
  {
    std::vector<NyGsDCRect> in;
    std::vector<NyGsDCRect> out;
  } cases[] = {
      // x ranges 9 apart: near, whatever the y ranges.
      {{rect(0, 0, 10, 10), rect(19, 100, 30, 110)}, {rect(0, 0, 30, 110)}},
      // x ranges 10 apart and y ranges far apart: separate.
      {{rect(0, 0, 10, 10), rect(20, 100, 30, 110)}, {rect(0, 0, 10, 10), rect(20, 100, 30, 110)}},
      // Near two entries: one entry, the union of all three.
      {{rect(0, 0, 10, 10), rect(100, 100, 110, 110), rect(5, 95, 105, 105)},
       {rect(0, 0, 110, 110)}},
  };
  for (const Case& c : cases)
  {
    NyArray<NyGsDCRect> list;
    for (const NyGsDCRect& r : c.in)
      nyGsMergeRect(list, r);
    NyArray<NyGsDCRect> expected;
    for (const NyGsDCRect& r : c.out)
      expected.append(r);
    EXPECT_EQ(str(expected), str(list));
  }
}

TEST_F(DeviceTest, RenderTypeOverlays)
{
  EXPECT_EQ(0u, device->renderTypeOverlay(-2));
  device->setFlags(device->flags() | NyGsBaseVectorizeDevice::kUseOverlays);
  const int types[] = {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const NyUInt32 overlays[] = {3, 12, 4, 0, 9, 1, 6, 7, 8, 10, 5, 11, 2, 0};
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(overlays[i], device->renderTypeOverlay(types[i])) << "render type " << types[i];
  EXPECT_EQ(0, device->renderTypeOrder(-3));
}

TEST_F(DeviceTest, ModelsActivateTheirOverlayWhollyInvalid)
{
  device->setFlags(device->flags() | NyGsBaseVectorizeDevice::kUseOverlays);
  device->update();
  NySmartPtr<CountingView> view = newView();
  device->addView(view.get());
  NySmartPtr<NyGsBaseModel> model = NyRxObjectImpl<NyGsBaseModel>::createObject();
  model->setRenderType(2); // overlay 1
  NySmartPtr<TestDrawable> drawable = TestDrawable::create();
  view->addRootDrawable(drawable.get(), model.get());
  EXPECT_EQ(0x3u, device->overlays().activeMask());
  EXPECT_EQ(2, device->overlayInvalidState(1));
  EXPECT_EQ(0x3u, view->overlays().activeMask());
  view->eraseRootDrawable(drawable.get());
  EXPECT_EQ(0x1u, device->overlays().activeMask()) << "overlay 0 stays active";
  EXPECT_EQ(0x1u, view->overlays().activeMask());
}

TEST_F(DeviceTest, OnSizeTellsViewsOfInvertedAxes)
{
  NySmartPtr<CountingView> view = newView();
  device->addView(view.get());
  device->onSize(rect(640, 0, 0, 480));
  NyGsDCRect got;
  view->getViewport(got);
  EXPECT_EQ(str(rect(640, 0, 0, 480)), str(got));
  // The rectangle runs backwards on x and forwards on y, and the device tells the view so: its
  // x axis is inverted and its y axis is not, which leaves the view unrotated.
  EXPECT_EQ(0, view->deviceRotation());
}

TEST_F(DeviceTest, ViewsThatOutliveTheDeviceForgetIt)
{
  NySmartPtr<CountingView> view = newView();
  device->addView(view.get());
  device.release();
  EXPECT_EQ(nullptr, view->device());
  view->invalidate(); // must not reach the destroyed device
}

TEST_F(DeviceTest, OutputSizesRound)
{
  device->onSize(rect(10, 20, -30, 60));
  EXPECT_EQ(40, device->outputWidth());
  EXPECT_EQ(40, device->outputHeight());
  EXPECT_EQ(-30, device->outputLeft());
  EXPECT_EQ(20, device->outputBottom());
}

TEST_F(DeviceTest, OnePhaseUpdateRunsInvalidVisibleViews)
{
  device->onSize(rect(0, 0, 100, 100));
  NySmartPtr<CountingView> shown = newView(), hidden = newView();
  device->addView(shown.get());
  device->addView(hidden.get());
  hidden->hide();
  device->update();
  EXPECT_EQ(1, shown->updates);
  EXPECT_EQ(0, hidden->updates);
  EXPECT_TRUE(device->isValid());
}

TEST_F(DeviceTest, TwoPhaseUpdateCollectsTheViewsRectangles)
{
  device->setFlags2(device->flags2() | NyGsBaseVectorizeDevice::kPartialUpdate);
  device->onSize(rect(0, 0, 100, 100));
  NySmartPtr<CountingView> view = newView();
  device->addView(view.get());
  device->onSize(rect(0, 100, 100, 0));
  view->setView(NyGePoint3d(0, 0, 1), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 100, 100);
  NyGsDCRect updated;
  device->update(&updated);
  EXPECT_EQ(1, view->geometryPasses);
  EXPECT_EQ(1, view->displayPasses);
  EXPECT_EQ(str(rect(0, 0, 100, 100)), str(updated)) << "no rectangle: the whole output, sorted";
  EXPECT_TRUE(device->isValid());

  // A region of the view goes into the view's list, then into the device's at collection.
  view->invalidateRegion(NyGeExtents3d(NyGePoint3d(-10, -10, 0), NyGePoint3d(10, 10, 0)), nullptr,
                         0);
  EXPECT_FALSE(view->isValid());
  EXPECT_TRUE(device->hasPendingInvalidAreas(1));
  NyGsBaseVectorizeDevice::GsDeviceOverlayData* data = device->overlayData(0);
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(str(rect(39, 39, 61, 61)) + " ", str(data->m_invalidRects));
  EXPECT_FALSE(view->hasOverlayRects(1)) << "collected from the view";
  device->update(&updated);
  EXPECT_EQ(str(rect(39, 39, 61, 61)), str(updated));
  EXPECT_EQ(2, view->displayPasses);
  EXPECT_TRUE(device->isValid());
}

TEST_F(DeviceTest, AnUpdateThatFailsStillLeavesTheDeviceValid)
{
  class FailingView : public CountingView
  {
  public:
    void update() override { throw NyError(eInvalidInput); }
  };
  NySmartPtr<FailingView> view = NyRxObjectImpl<FailingView>::createObject();
  view->init(device.get());
  device->onSize(rect(0, 100, 100, 0));
  device->addView(view.get());
  NySmartPtr<NyGsBaseModel> model = NyRxObjectImpl<NyGsBaseModel>::createObject();
  NySmartPtr<TestDrawable> drawable = TestDrawable::create();
  view->addRootDrawable(drawable.get(), model.get());
  EXPECT_NO_THROW(device->update());
  EXPECT_EQ(0, device->overlayInvalidState(0));
}

namespace
{
// A device that names properties, as the export and raster devices do.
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

TEST(NyGsDevicePropertyTest, NumbersAndBoolsAreRead)
{
  NyGsTestRuntime runtime;
  NySmartPtr<PropertyDevice> device = NyRxObjectImpl<PropertyDevice>::createObject();
  device->put(L"Deviation", NyVariant(-2.5));
  device->put(L"DrawDragging", NyVariant(true));
  device->put(L"Name", NyVariant(NyString(L"text")));
  double value = 0.0;
  EXPECT_TRUE(nyGsDeviceProperty(device.get(), L"Deviation", value));
  EXPECT_EQ(-2.5, value);
  EXPECT_TRUE(nyGsDeviceProperty(device.get(), L"DrawDragging", value));
  EXPECT_EQ(1.0, value);
  EXPECT_FALSE(nyGsDeviceProperty(device.get(), L"Name", value)) << "not a number";
  EXPECT_FALSE(nyGsDeviceProperty(device.get(), L"MaxRegenThreads", value)) << "absent";
  NySmartPtr<NyGsBaseVectorizeDevice> plain =
      NyRxObjectImpl<NyGsBaseVectorizeDevice>::createObject();
  EXPECT_FALSE(nyGsDeviceProperty(plain.get(), L"Deviation", value)) << "no properties";
}
