// Tests of the conveyor geometry dumper: which primitives reach the writer as circles, arcs,
// lines and polylines, the fill and closed-outline state they carry, and the rewriting of text
// control codes.
#include "simpleview/DrawingState.h"
#include "simpleview/NyGiConveyorGeometryDumper.h"

#include "TRANS_BASE2.h"
#include "WriterShared.h"

#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;

class DumperTest : public ::testing::Test
{
protected:
  void SetUp() override { fresh(); }
  // A new writer with one view, and the drawing state of program start.
  void fresh()
  {
    ResetWriterSharedForTesting();
    ResetDrawingStateForTesting();
    holder = std::make_unique<TRANS_BASE2>();
    TRANS_BASE2& writer = *holder;
    writer.minimumSize = 1e-6;
    writer.layerLookup = [](const NyString&, LAYER_STATE& state)
    {
      state = LAYER_STATE();
      return true;
    };
    holder->DefineView(NyString(L"ModelSpace"), 1);
    holder->SetCurrentLayerName(NyString(L"0"));
    Shared().currentWriter = holder.get();
    dumper = NyGiConveyorGeometryDumper::create(NyGiDumperImpl::createObject().get());
    const double deviations[5] = {1e-3, 1e-3, 1e-3, 1e-3, 1e-3};
    dumper.get()->setDeviation(deviations);
  }
  void TearDown() override
  {
    Shared().currentWriter = nullptr;
    ResetWriterSharedForTesting();
    ResetDrawingStateForTesting();
  }

  ELEMENT_LISTS& lists()
  {
    static ELEMENT_LISTS empty;
    return holder->currentLists ? *holder->currentLists : empty;
  }
  size_t strokes() { return lists().lines.size() + lists().polylines.size(); }

  std::unique_ptr<TRANS_BASE2> holder;
  NySharedPtr<NyGiConveyorGeometryDumper> dumper;
};

const NyGePoint3d kOrigin(0, 0, 0);
} // namespace

TEST_F(DumperTest, CirclesInTheDrawingPlaneAreWrittenAsCirclesOthersAsPolylines)
{
  struct Case
  {
    NyGeVector3d normal;
    bool native;
  };
  const Case cases[] = {{NyGeVector3d(0, 0, 1), true},
                        {NyGeVector3d(0, 0, -1), true},
                        {NyGeVector3d(0, 1, 0), false}};
  for (const Case& c : cases)
  {
    fresh();
    dumper.get()->circleProc(NyGePoint3d(5, 6, 0), 2.0, c.normal);
    if (c.native)
    {
      ASSERT_EQ(lists().circles.size(), 1u) << c.normal.y;
      EXPECT_DOUBLE_EQ(lists().circles[0].cx, 5.0);
      EXPECT_DOUBLE_EQ(lists().circles[0].cy, 6.0);
      EXPECT_DOUBLE_EQ(lists().circles[0].radius, 2.0);
      EXPECT_EQ(lists().circles[0].filled, 0);
    }
    else
    {
      EXPECT_TRUE(lists().circles.empty());
      ASSERT_EQ(lists().polylines.size(), 1u);
      EXPECT_GT(lists().polylines[0].points.size(), 8u);
    }
  }
}

TEST_F(DumperTest, ArcsAreWrittenCounterClockwiseInDegrees)
{
  struct Case
  {
    NyGeVector3d normal;
    NyGeVector3d start;
    double sweep;
    double startDegrees, endDegrees; // as the writer stores them
  };
  const Case cases[] = {
      {NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), kPi / 2, 0.0, 90.0},
      // Clockwise about -Z from 0: the same quarter seen from below, from -90 to 0.
      {NyGeVector3d(0, 0, -1), NyGeVector3d(1, 0, 0), kPi / 2, -90.0, 0.0},
      {NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0), 6.27, 90.0, 90.0 + 6.27 * 57.29578},
  };
  for (const Case& c : cases)
  {
    fresh();
    dumper.get()->circularArcProc(kOrigin, 3.0, c.normal, c.start, c.sweep);
    ASSERT_EQ(lists().arcs.size(), 1u);
    const ARC_ELEMENT& arc = lists().arcs[0];
    EXPECT_NEAR(arc.startAngle, c.startDegrees, 1e-5);
    EXPECT_NEAR(arc.endAngle, c.endDegrees, 1e-5);
    EXPECT_DOUBLE_EQ(arc.radius, 3.0);
  }
  // A sweep within 0.01 of a full turn is a circle, never filled.
  fresh();
  FillModeForced = true;
  dumper.get()->circularArcProc(kOrigin, 3.0, NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 6.28);
  ASSERT_EQ(lists().circles.size(), 1u);
  EXPECT_TRUE(lists().arcs.empty());
  EXPECT_EQ(lists().circles[0].filled, 0);
  EXPECT_TRUE(FillModeForced) << "a full arc does not consume the forced fill";
  // The next circle does, and is filled.
  dumper.get()->circleProc(kOrigin, 1.0, NyGeVector3d(0, 0, 1));
  ASSERT_EQ(lists().circles.size(), 2u);
  EXPECT_EQ(lists().circles[1].filled, 1);
  EXPECT_FALSE(FillModeForced);
}

TEST_F(DumperTest, ThreePointArcsKeepTheirMiddlePoint)
{
  // From (1,0) through (-1,0)... a 270 degree arc: start at 0, via 180, ending at -90 (270).
  dumper.get()->circularArcProc(NyGePoint3d(1, 0, 0), NyGePoint3d(-1, 0, 0), NyGePoint3d(0, -1, 0));
  ASSERT_EQ(lists().arcs.size(), 1u);
  EXPECT_NEAR(lists().arcs[0].endAngle - lists().arcs[0].startAngle, 270.0, 1e-4);
  EXPECT_NEAR(lists().arcs[0].cx, 0.0, 1e-9);
  EXPECT_NEAR(lists().arcs[0].radius, 1.0, 1e-9);
  // Off the drawing plane by a hair: reduced to a polyline instead.
  fresh();
  dumper.get()->circularArcProc(NyGePoint3d(1, 0, 1e-12), NyGePoint3d(-1, 0, 0),
                                NyGePoint3d(0, -1, 0));
  EXPECT_TRUE(lists().arcs.empty());
  EXPECT_EQ(lists().polylines.size(), 1u);
}

TEST_F(DumperTest, ClosedOutlinesAreFilledOnlyWhileTheFillIsOn)
{
  const NyGePoint3d square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const NyGePoint3d open[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  dumper.get()->polylineProc(5, square);
  EXPECT_TRUE(ClosedPolygon);
  dumper.get()->polylineProc(3, open);
  EXPECT_FALSE(ClosedPolygon);
  EXPECT_TRUE(lists().fills.empty());
  FillMode = true;
  dumper.get()->polygonProc(3, open);
  EXPECT_TRUE(ClosedPolygon);
  ASSERT_EQ(lists().fills.size(), 1u);
  // The polygon is closed by repeating its first point.
  EXPECT_EQ(lists().fills[0].points.size(), 4u);
  // A tilted polyline is reduced and leaves as an open list, even when its ends meet.
  const NyGeVector3d tilted(0, 1, 0);
  dumper.get()->polylineProc(5, square, &tilted);
  EXPECT_FALSE(ClosedPolygon);
  EXPECT_EQ(lists().fills.size(), 1u);
}

TEST_F(DumperTest, ShellsTurnTheFillOnForWhatFollows)
{
  const NyGePoint3d vertices[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  const NyInt32 faces[] = {4, 0, 1, 2, 3};
  dumper.get()->shellProc(4, vertices, 5, faces);
  EXPECT_TRUE(FillMode);
  EXPECT_EQ(lists().fills.size(), 1u);
  // A face list that points past the vertices stops the walk without reading them.
  const NyInt32 bad[] = {3, 0, 1, 9};
  dumper.get()->shellProc(4, vertices, 4, bad);
  EXPECT_EQ(lists().fills.size(), 1u);
}

TEST_F(DumperTest, PointListsBecomeDotsLinesAndRecognisedCircles)
{
  const NyGePoint3d dot[2] = {{3, 3, 0}, {3, 3, 0}};
  dumper.get()->polylineProc(2, dot);
  EXPECT_EQ(lists().points.size(), 1u);
  const NyGePoint3d segment[2] = {{0, 0, 0}, {4, 0, 0}};
  dumper.get()->polylineProc(2, segment);
  EXPECT_EQ(lists().lines.size(), 1u);
  // A run of 40 points round a circle, while a circle is drawn, is written as that circle.
  NyGePoint3d ring[41];
  for (int i = 0; i < 41; ++i)
    ring[i] =
        NyGePoint3d(10 + 2 * std::cos(2 * kPi * i / 40), 10 + 2 * std::sin(2 * kPi * i / 40), 0);
  DrawingCircle = true;
  dumper.get()->polylineProc(41, ring);
  ASSERT_EQ(lists().circles.size(), 1u);
  EXPECT_NEAR(lists().circles[0].cx, 10.0, 1e-6);
  EXPECT_NEAR(lists().circles[0].radius, 2.0, 1e-6);
  DrawingCircle = false;
  dumper.get()->polylineProc(41, ring);
  EXPECT_EQ(lists().circles.size(), 1u);
  EXPECT_EQ(lists().polylines.size(), 1u);
}

TEST_F(DumperTest, FullEllipsesAreWrittenWholeConstructionLinesNotAtAll)
{
  // Full, in the drawing plane: the writer's ellipse call, which this writer (without native
  // ellipses) turns into its own 65-point outline; the rotation puts the major axis upright.
  const NyGeEllipArc3d full(NyGePoint3d(2, 3, 0), NyGeVector3d(0, 1, 0), NyGeVector3d(-1, 0, 0),
                            4.0, 1.5);
  dumper.get()->ellipArcProc(full);
  ASSERT_EQ(lists().polylines.size(), 1u);
  const POLYLINE_ELEMENT& outline = lists().polylines[0];
  EXPECT_EQ(outline.points.size(), 65u);
  EXPECT_NEAR(outline.points[0].x, 2.0, 1e-5);
  EXPECT_NEAR(outline.points[0].y, 7.0, 1e-5);
  // Half an ellipse is sampled here, finer than the writer's outline.
  const NyGeEllipArc3d half(NyGePoint3d(2, 3, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 4.0,
                            1.5, 0.0, kPi);
  dumper.get()->ellipArcProc(half);
  ASSERT_EQ(lists().polylines.size(), 2u);
  EXPECT_NE(lists().polylines[1].points.size(), 65u);
  EXPECT_NEAR(lists().polylines[1].points.back().x, -2.0, 1e-6);
  // Construction lines and rays leave nothing, not even page extents.
  fresh();
  dumper.get()->xlineProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  dumper.get()->rayProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  EXPECT_EQ(strokes(), 0u);
  EXPECT_TRUE(holder->drawingExtentsEmpty);
}

TEST_F(DumperTest, TheExtentsProbeIsCapturedAndNotDrawn)
{
  CaptureExtentsPoints = true;
  const NyGePoint3d probe[2] = {{-1, -2, 0}, {3, 4, 0}};
  dumper.get()->polylineProc(2, probe);
  EXPECT_FALSE(CaptureExtentsPoints);
  EXPECT_EQ(strokes(), 0u);
  EXPECT_DOUBLE_EQ(CapturedExtents.minPoint().x, -1.0);
  EXPECT_DOUBLE_EQ(CapturedExtents.maxPoint().y, 4.0);
}

TEST(ProcessTextCodes, RewritesControlCodes)
{
  struct Case
  {
    const wchar_t* in;
    const wchar_t* out;
    bool underline;
  };
  const Case cases[] = {
      {L"%%c25", L"\u00D825", false},
      {L"%%d", L"\u00B0", false},
      {L"50%%%", L"50%", false},
      {L"a%%ub", L"ab", true},
      {L"%%065BC", L"ABC", false},
      {L"%%000", L"%%000", false},
      {L"f(x)", L"f\\(x\\)", false},
      {L",12;,3;Text", L"Text", false},
      {L",1a;Text", L",1a;Text", false},
      // Fewer than three characters after "%%" end the scan and skip the group step.
      {L",12;%%1", L",12;%%1", false},
      {L"%%oover", L"over", false},
      {L"|a", L"|>", false},
  };
  for (const Case& c : cases)
  {
    NyString text(c.in);
    bool underline = !c.underline;
    ProcessTextCodes(text, underline);
    EXPECT_TRUE(text == NyString(c.out)) << "input index " << (&c - cases);
    EXPECT_EQ(underline, c.underline) << "input index " << (&c - cases);
  }
}
