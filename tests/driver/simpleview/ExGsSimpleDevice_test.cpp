// Tests of the simple device: the palette it hands the writer, the colour and fill forwarding
// with its repeat suppression, the line type choice, and a view that draws primitives through
// the device into the writer in world coordinates.
#include "simpleview/DrawingState.h"
#include "simpleview/ExGsSimpleDevice.h"

#include "TRANS_BASE2.h"
#include "WriterShared.h"

#include "../../Kernel/NyTestServices.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiWorldDraw.h"
#include "Gs/NyGsInit.h"

#include <gtest/gtest.h>

namespace
{
class SimpleDeviceTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(nyRxInitialize(&services));
    nyGsInitialize();
    ResetWriterSharedForTesting();
    ResetDrawingStateForTesting();
    writer.minimumSize = 1e-6;
    writer.layerLookup = [](const NyString&, LAYER_STATE& state)
    {
      state = LAYER_STATE();
      return true;
    };
    Shared().currentWriter = &writer;
  }
  void TearDown() override
  {
    Shared().currentWriter = nullptr;
    ResetWriterSharedForTesting();
    ResetDrawingStateForTesting();
    nyGsUninitialize();
    nyRxUninitialize();
  }

  static bool isColour(const COLOR_ENTRY& c, int r, int g, int b)
  {
    return c.red == r && c.green == g && c.blue == b;
  }

  NyStaticTestServices services;
  TRANS_BASE2 writer;
};

// Draws a line from (-5, 2) to (7, 3) and a circle of radius 2 at (1, 1).
class TwoPrimitives : public NyGiDrawable
{
public:
  bool isPersistent() const override { return false; }
  NyDbStub* id() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}
  NyGsCache* gsNode() const override { return nullptr; }
  NyUInt32 setAttributes(NyGiDrawableTraits*) override { return 0; }
  bool worldDraw(NyGiWorldDraw* draw) const override
  {
    const NyGePoint3d line[2] = {NyGePoint3d(-5, 2, 0), NyGePoint3d(7, 3, 0)};
    draw->geometry().polyline(2, line);
    draw->geometry().circle(NyGePoint3d(1, 1, 0), 2.0, NyGeVector3d(0, 0, 1));
    return true;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}
};
} // namespace

TEST_F(SimpleDeviceTest, ThePaletteGoesToTheWriterByBackground)
{
  struct Case
  {
    int background;
    int white, black; // which entries hold white and black
  };
  for (const Case& c : {Case{255, 0, 7}, Case{0, 7, 0}})
  {
    writer.colorTable.clear();
    writer.SetBackgroundLevel(c.background);
    NySmartPtr<NyGsDevice> device = ExGsSimpleDevice::createObject(1);
    ASSERT_GE(writer.colorTable.size(), 8u);
    EXPECT_TRUE(isColour(writer.colorTable[c.white], 255, 255, 255)) << c.background;
    EXPECT_TRUE(isColour(writer.colorTable[c.black], 0, 0, 0)) << c.background;
    EXPECT_TRUE(isColour(writer.colorTable[1], 255, 0, 0)) << c.background;
  }
}

TEST_F(SimpleDeviceTest, ColoursReachTheWriterOnceUnlessForced)
{
  NySmartPtr<NyGsDevice> holder = ExGsSimpleDevice::createObject(1);
  ExGsSimpleDevice* device = static_cast<ExGsSimpleDevice*>(holder.get());
  // The first colour of the run always goes out.
  EXPECT_TRUE(ForceColorUpdate);
  device->SetColorIndex(3);
  EXPECT_EQ(writer.requestedColor, 3);
  writer.requestedColor = -5;
  device->SetColorIndex(3);
  EXPECT_EQ(writer.requestedColor, -5) << "a repeat is not sent";
  // An RGB colour between them makes the index go out again.
  device->SetTrueColor(0x0000FF); // red in the lowest byte
  EXPECT_EQ(writer.requestedColor, 1) << "pure red is colour 1";
  device->SetColorIndex(3);
  EXPECT_EQ(writer.requestedColor, 3);
  // A locked colour is not forwarded.
  ColorLocked = true;
  device->SetColorIndex(5);
  EXPECT_EQ(writer.requestedColor, 3);
  ColorLocked = false;

  // Fill: forced wins, off-once is consumed, otherwise the fill type decides.
  FillModeForced = true;
  device->SetFillMode(kNyGiFillNever);
  EXPECT_TRUE(FillMode);
  FillModeForced = false;
  FillModeOffOnce = true;
  device->SetFillMode(kNyGiFillAlways);
  EXPECT_FALSE(FillMode);
  EXPECT_FALSE(FillModeOffOnce);
  device->SetFillMode(kNyGiFillAlways);
  EXPECT_TRUE(FillMode);
}

TEST_F(SimpleDeviceTest, LineTypesTheWriterDrawsItself)
{
  LINE_TYPE_ENTRY dashed;
  dashed.name = NyString(L"DASHED");
  dashed.dashes = {0.5, -0.25};
  LINE_TYPE_ENTRY single;
  single.name = NyString(L"SINGLE");
  single.dashes = {0.5};
  Shared().lineTypeList = {dashed, single};
  Shared().complexLineTypes = {NyString(L"FENCE")};

  EXPECT_FALSE(SetLineType(NyString(L"continu"), 3.0));
  EXPECT_TRUE(CurrentLineType == NyString(L"CONTINUOUS"));
  EXPECT_DOUBLE_EQ(CurrentLineTypeScale, 1.0);
  EXPECT_TRUE(SetLineType(NyString(L"dashed"), 2.0));
  EXPECT_FALSE(LineTypeIsContinuous);
  EXPECT_DOUBLE_EQ(CurrentLineTypeScale, 2.0);
  EXPECT_FALSE(SetLineType(NyString(L"FENCE"), 1.0));
  EXPECT_TRUE(CurrentLineType == NyString(L"FENCE")) << "the writer is told, the kit draws it";
  EXPECT_FALSE(LineTypeIsContinuous);
  EXPECT_FALSE(SetLineType(NyString(L"SINGLE"), 1.0));
  EXPECT_TRUE(LineTypeIsContinuous);
  EXPECT_FALSE(SetLineType(NyString(L"UNKNOWN"), 4.0));
  EXPECT_TRUE(CurrentLineType == NyString(L"UNKNOWN"));
}

TEST_F(SimpleDeviceTest, AViewDrawsIntoTheWriterInWorldCoordinates)
{
  NySmartPtr<NyGsDevice> device = ExGsSimpleDevice::createObject(1);
  NySmartPtr<NyGsView> view = device->createView();
  EXPECT_EQ(CurrentView, static_cast<ExSimpleView*>(view.get()));
  device->addView(view.get());
  // A view far from the drawing's origin and zoomed: the output stays in world coordinates.
  view->setView(NyGePoint3d(100, 50, 1), NyGePoint3d(100, 50, 0), NyGeVector3d(0, 1, 0), 3, 3);
  writer.DefineView(NyString(L"ModelSpace"), 1);
  NySmartPtr<TwoPrimitives> drawable = NyRxObjectImpl<TwoPrimitives>::createObject();
  view->addRootDrawable(drawable.get(), nullptr);
  device->update();
  ASSERT_NE(writer.currentLists, nullptr);
  ASSERT_EQ(writer.currentLists->lines.size(), 1u);
  const LINE_ELEMENT& line = writer.currentLists->lines[0];
  EXPECT_NEAR(line.x0, -5.0, 1e-9);
  EXPECT_NEAR(line.y0, 2.0, 1e-9);
  EXPECT_NEAR(line.x1, 7.0, 1e-9);
  EXPECT_NEAR(line.y1, 3.0, 1e-9);
  ASSERT_EQ(writer.currentLists->circles.size(), 1u);
  EXPECT_NEAR(writer.currentLists->circles[0].cx, 1.0, 1e-9);
  EXPECT_NEAR(writer.currentLists->circles[0].radius, 2.0, 1e-9);
}
