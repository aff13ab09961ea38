// Tests of the bitmap view through the bitmap module: drawables drawn by a device update land
// in the pixel buffer at the expected places and colours (lines, circles, filled polygons,
// lineweights), render modes fall back as the device allows, and a failing drawable is skipped.
#include "Gs/NyGsBitmapVectorizeView.h"

#include "../NyGsTestSupport.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiWorldDraw.h"
#include "Gs/NyGsBitmapVectorizeDevice.h"
#include "NyCmEntityColor.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A drawable whose drawing is given as a function.
class FnDrawable : public TestDrawable
{
public:
  bool worldDraw(NyGiWorldDraw* wd) const override
  {
    fn(wd);
    return true;
  }
  std::function<void(NyGiWorldDraw*)> fn;
};

class BitmapViewTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    module = static_cast<BitmapModule*>(createBitmapModule(NyString(kBitmapModuleName)));
    module->addRef();
    NySmartPtr<NyGsDevice> made = module->createBitmapDevice();
    ASSERT_TRUE(made);
    device = dynamic_cast<ExBitmapDevice*>(made.get());
    ASSERT_NE(nullptr, device);
    deviceHolder = made;
    viewHolder = module->createBitmapView();
    view = dynamic_cast<NyGsBitmapVectorizeView*>(viewHolder.get());
    ASSERT_NE(nullptr, view);
    view->init(device);
    device->addView(viewHolder.get());
    NyGsDCRect r;
    r.m_min = {0, 100};
    r.m_max = {100, 0};
    device->onSize(r);
    device->setBackgroundColor(0x00FFFFFF);
    // World (-5, -5)-(5, 5) fills the 100 x 100 device.
    view->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  }
  void TearDown() override
  {
    view = nullptr;
    device = nullptr;
    viewHolder = nullptr;
    deviceHolder = nullptr;
    module->release();
    module->deleteModule();
  }

  NySmartPtr<FnDrawable> draw(std::function<void(NyGiWorldDraw*)> fn)
  {
    NySmartPtr<FnDrawable> d = NyRxObjectImpl<FnDrawable>::createObject();
    d->fn = std::move(fn);
    view->addRootDrawable(d.get(), nullptr);
    drawables.push_back(d);
    return d;
  }
  // Bytes blue, green, red of the pixel at a column and buffer row.
  const NyUInt8* at(int column, int row) const
  {
    return device->pixels() + row * device->scanLineBytes() + 3 * column;
  }
  bool isRed(int column, int row) const
  {
    const NyUInt8* p = at(column, row);
    return p[2] == 255 && p[1] == 0 && p[0] == 0;
  }
  bool isWhite(int column, int row) const
  {
    const NyUInt8* p = at(column, row);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }

  NyGsTestRuntime runtime;
  BitmapModule* module = nullptr;
  NySmartPtr<NyGsDevice> deviceHolder;
  NySmartPtr<NyGsViewImpl> viewHolder;
  ExBitmapDevice* device = nullptr;
  NyGsBitmapVectorizeView* view = nullptr;
  std::vector<NySmartPtr<FnDrawable>> drawables;
};

void red(NyGiWorldDraw* wd)
{
  wd->subEntityTraits().setTrueColor(NyCmEntityColor(255, 0, 0));
}
} // namespace

TEST_F(BitmapViewTest, LinesAndCirclesLandWhereTheViewMapsThem)
{
  draw(
      [](NyGiWorldDraw* wd)
      {
        red(wd);
        const NyGePoint3d line[2] = {NyGePoint3d(-5, 0, 0), NyGePoint3d(5, 0, 0)};
        wd->geometry().polyline(2, line);
        wd->geometry().circle(NyGePoint3d(0, 0, 0), 4.0, NyGeVector3d(0, 0, 1));
      });
  device->update();
  ASSERT_EQ(100u, device->width());
  // World y = 0 is device y = 50, buffer row 100 - 50.
  for (int col : {1, 30, 50, 99})
    EXPECT_TRUE(isRed(col, 50)) << "the line at column " << col;
  EXPECT_TRUE(isWhite(50, 40)) << "nothing between line and circle";
  // The circle of radius 40 pixels crosses the vertical through the centre at rows 10 and 90.
  EXPECT_TRUE(isRed(50, 10) || isRed(50, 11) || isRed(50, 9));
  EXPECT_TRUE(isRed(50, 90) || isRed(50, 89) || isRed(50, 91));
  EXPECT_TRUE(isWhite(50, 20)) << "a circle is not filled without fill";
  EXPECT_TRUE(device->isValid());
}

TEST_F(BitmapViewTest, FilledPolygonAndLineweight)
{
  draw(
      [](NyGiWorldDraw* wd)
      {
        red(wd);
        wd->subEntityTraits().setFillType(kNyGiFillAlways);
        // An L shape: the ear clipping must leave its notch empty.
        const NyGePoint3d l[6] = {NyGePoint3d(-4, -4, 0), NyGePoint3d(4, -4, 0),
                                  NyGePoint3d(4, -2, 0),  NyGePoint3d(-2, -2, 0),
                                  NyGePoint3d(-2, 4, 0),  NyGePoint3d(-4, 4, 0)};
        wd->geometry().polygon(6, l);
      });
  device->update();
  EXPECT_TRUE(isRed(20, 80)) << "inside the foot of the L";
  EXPECT_TRUE(isRed(15, 20)) << "inside the stem of the L";
  EXPECT_TRUE(isWhite(60, 40)) << "the notch of the L stays empty";
}

TEST_F(BitmapViewTest, FilledShellKeepsItsHolesOpen)
{
  draw(
      [](NyGiWorldDraw* wd)
      {
        red(wd);
        wd->subEntityTraits().setFillType(kNyGiFillAlways);
        // A square of side 8 with two square holes, as a shell with negative hole counts.
        const NyGePoint3d v[12] = {
            NyGePoint3d(-4, -4, 0), NyGePoint3d(4, -4, 0),  NyGePoint3d(4, 4, 0),
            NyGePoint3d(-4, 4, 0),  NyGePoint3d(-3, -1, 0), NyGePoint3d(-1, -1, 0),
            NyGePoint3d(-1, 1, 0),  NyGePoint3d(-3, 1, 0),  NyGePoint3d(1, -1, 0),
            NyGePoint3d(3, -1, 0),  NyGePoint3d(3, 1, 0),   NyGePoint3d(1, 1, 0)};
        const NyInt32 faces[15] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7, -4, 8, 9, 10, 11};
        wd->geometry().shell(12, v, 15, faces);
      });
  device->update();
  EXPECT_TRUE(isWhite(30, 50)) << "inside the left hole";
  EXPECT_TRUE(isWhite(70, 50)) << "inside the right hole";
  for (int col : {15, 50, 85})
    EXPECT_TRUE(isRed(col, 50)) << "the face around the holes at column " << col;
  EXPECT_TRUE(isRed(50, 20));
  EXPECT_TRUE(isWhite(5, 50)) << "outside the face";
}

TEST_F(BitmapViewTest, WideLinesUseTheLineweightInPixels)
{
  view->setLineweightToDcScale(0.1); // 0.50 mm (50) gives 5 pixels
  draw(
      [](NyGiWorldDraw* wd)
      {
        red(wd);
        wd->subEntityTraits().setLineWeight(50);
        const NyGePoint3d line[2] = {NyGePoint3d(-3, 0, 0), NyGePoint3d(3, 0, 0)};
        wd->geometry().polyline(2, line);
      });
  device->update();
  // Device y 47.5 to 52.5; triangle scan line y lands on row 99 - y.
  for (int row : {47, 48, 50, 51})
    EXPECT_TRUE(isRed(50, row)) << "row " << row << " inside the 5-pixel line";
  EXPECT_TRUE(isWhite(50, 45));
  EXPECT_TRUE(isWhite(50, 54));
}

TEST_F(BitmapViewTest, ClipRegionOfNestedLoopsWithSeveralViews)
{
  // A second view over the whole device, clipped to a square ring (even-odd of two loops).
  NySmartPtr<NyGsViewImpl> second = module->createBitmapView();
  NyGsBitmapVectorizeView* view2 = dynamic_cast<NyGsBitmapVectorizeView*>(second.get());
  ASSERT_NE(nullptr, view2);
  view2->init(device);
  device->addView(second.get());
  NyGsDCRect r;
  r.m_min = {0, 100};
  r.m_max = {100, 0};
  device->onSize(r); // sizes both views
  view2->setView(NyGePoint3d(0, 0, 10), NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), 10, 10);
  const int counts[2] = {4, 4};
  const NyGsDCPoint loops[8] = {{10, 10}, {90, 10}, {90, 90}, {10, 90},
                                {40, 40}, {60, 40}, {60, 60}, {40, 60}};
  view2->setViewportClipRegion(2, counts, loops);
  NySmartPtr<FnDrawable> fill = NyRxObjectImpl<FnDrawable>::createObject();
  fill->fn = [](NyGiWorldDraw* wd)
  {
    red(wd);
    wd->subEntityTraits().setFillType(kNyGiFillAlways);
    const NyGePoint3d all[4] = {NyGePoint3d(-5, -5, 0), NyGePoint3d(5, -5, 0), NyGePoint3d(5, 5, 0),
                                NyGePoint3d(-5, 5, 0)};
    wd->geometry().polygon(4, all);
  };
  view2->addRootDrawable(fill.get(), nullptr);
  device->update();
  EXPECT_TRUE(isRed(20, 50)) << "inside the ring";
  EXPECT_TRUE(isWhite(50, 50)) << "the inner loop stays unpainted";
  EXPECT_TRUE(isWhite(5, 50)) << "outside the region";
  view2->eraseAllRootDrawables();
  device->eraseView(second.get());
}

// Inverts drawing colours and leaves the background alone; counts its questions.
class InvertingConverter : public NyGsColorConverter
{
public:
  NyUInt32 convertColor(NyUInt32 color) override
  {
    ++calls;
    return ~color & 0xFFFFFF;
  }
  bool convertBackgroundColor() override { return false; }
  int calls = 0;
};

TEST_F(BitmapViewTest, ColorConverterChangesDrawingColoursOnly)
{
  NySmartPtr<InvertingConverter> converter = NyRxObjectImpl<InvertingConverter>::createObject();
  device->properties()->putAt(NyString(L"ColorConverter"), converter.get());
  draw(
      [](NyGiWorldDraw* wd)
      {
        red(wd);
        for (double y : {-2.0, 0.0, 2.0})
        {
          const NyGePoint3d line[2] = {NyGePoint3d(-5, y, 0), NyGePoint3d(5, y, 0)};
          wd->geometry().polyline(2, line);
        }
      });
  device->update();
  const NyUInt8* p = at(50, 50);
  EXPECT_EQ(255, p[0]) << "red drawn as cyan: blue";
  EXPECT_EQ(255, p[1]) << "green";
  EXPECT_EQ(0, p[2]) << "red";
  EXPECT_TRUE(isWhite(50, 10)) << "the background is not converted";
  // The starting colour and red: each asked once, not once a line.
  EXPECT_EQ(2, converter->calls);
  device->properties()->putAt(NyString(L"ColorConverter"), nullptr);
}

TEST_F(BitmapViewTest, RasterImagesAreMappedOntoTheirFrame)
{
  // Two by two pixels, bottom row first: red, green / blue, yellow (bytes blue, green, red, alpha).
  static const NyUInt8 pixels[16] = {0,   0, 255, 255, 0, 255, 0,   255,
                                     255, 0, 0,   255, 0, 255, 255, 255};
  draw(
      [](NyGiWorldDraw* wd)
      {
        NyGiImageBGRA32 image;
        image.width = 2;
        image.height = 2;
        image.pixels = pixels;
        wd->geometry().image(image, NyGePoint3d(-4, -4, 0), NyGeVector3d(8, 0, 0),
                             NyGeVector3d(0, 8, 0));
      });
  device->update();
  auto rgb = [this](int column, int row)
  {
    const NyUInt8* p = at(column, row);
    return (p[2] << 16) | (p[1] << 8) | p[0];
  };
  // Each texel covers 40 pixels; texel positions are rounded, so samples sit in the first half
  // of each texel (columns 15 and 55, rows 15 and 55 from the frame's bottom at row 9).
  EXPECT_EQ(0xFF0000, rgb(15, 15)) << "bottom left: red";
  EXPECT_EQ(0x00FF00, rgb(55, 15)) << "bottom right: green";
  EXPECT_EQ(0x0000FF, rgb(15, 55)) << "top left: blue";
  EXPECT_EQ(0xFFFF00, rgb(55, 55)) << "top right: yellow";
  EXPECT_TRUE(isWhite(5, 50)) << "outside the frame";
}

TEST_F(BitmapViewTest, RenderModesFallBack)
{
  view->setMode(NyGsView::kGouraudShaded);
  EXPECT_EQ(NyGsView::kWireframe, view->mode());
  view->setMode(NyGsView::kHiddenLine);
  EXPECT_EQ(NyGsView::kWireframe, view->mode()) << "no software hidden lines on the device";
  device->setHiddenLineFlag(true);
  view->setMode(NyGsView::kHiddenLine);
  EXPECT_EQ(NyGsView::kHiddenLine, view->mode());
  view->setMode(NyGsView::k2DOptimized);
  EXPECT_EQ(NyGsView::k2DOptimized, view->mode());
}

TEST_F(BitmapViewTest, AFailingDrawableIsSkippedAndReported)
{
  draw([](NyGiWorldDraw*) { throw NyError(eInvalidInput); });
  draw(
      [](NyGiWorldDraw* wd)
      {
        red(wd);
        const NyGePoint3d line[2] = {NyGePoint3d(-5, 0, 0), NyGePoint3d(5, 0, 0)};
        wd->geometry().polyline(2, line);
      });
  device->update();
  EXPECT_TRUE(isRed(50, 50)) << "the drawable after the bad one is drawn";
  ASSERT_EQ(1u, view->drawErrors().size());
}
