// Tests of the 2D linear base: intersection (crossing and end-to-end touching), parallel and
// perpendicular tests, the perpendicular line, direction, evaluation and point tests.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeLine2d.h"
#include "NyGePointOnCurve2d.h"

#include <gtest/gtest.h>

namespace
{
NyGeLineSeg2d seg(double x0, double y0, double x1, double y1)
{
  return NyGeLineSeg2d(NyGePoint2d(x0, y0), NyGePoint2d(x1, y1));
}

TEST(NyGeLinearEnt2d, CrossingLines)
{
  const NyGeLine2d a(NyGePoint2d(0, 0), NyGeVector2d(2, 0));
  const NyGeLine2d b(NyGePoint2d(1, 3), NyGeVector2d(0, 5));
  NyGePoint2d p(9, 9);
  EXPECT_TRUE(a.intersectWith(b, p));
  EXPECT_TRUE(p.isEqualTo(NyGePoint2d(1, 0))) << p.x << ", " << p.y;
  EXPECT_TRUE(a.isPerpendicularTo(b));
  EXPECT_FALSE(a.isParallelTo(b));
}

TEST(NyGeLinearEnt2d, SegmentIntersectionTable)
{
  struct Case
  {
    NyGeLineSeg2d a, b;
    bool meet;
    NyGePoint2d at;
  } cases[] = {
      {seg(0, 0, 1, 0), seg(1, 0, 2, 0), true, {1, 0}},  // end to start, same direction
      {seg(0, 0, 2, 0), seg(1, 0, 3, 0), false, {}},     // overlap
      {seg(0, 0, 1, 0), seg(1, 0, 0, 0), false, {}},     // the same stretch reversed
      {seg(0, 0, 1, 0), seg(2, 0, 1, 0), true, {1, 0}},  // end to end, opposite directions
      {seg(0, 0, 2, 2), seg(0, 2, 2, 0), true, {1, 1}},  // crossing
      {seg(0, 0, 1, 1), seg(0, 4, 4, 0), false, {2, 2}}, // crossing beyond the first's end
  };
  for (const Case& c : cases)
  {
    NyGePoint2d p(-7, -7);
    EXPECT_EQ(c.a.intersectWith(c.b, p), c.meet)
        << "a from " << c.a.pointOnLine().x << "," << c.a.pointOnLine().y << " b from "
        << c.b.pointOnLine().x << "," << c.b.pointOnLine().y;
    // The crossing point is written even when a bound rejects it.
    if (c.meet || c.at.x != 0) EXPECT_TRUE(p.isEqualTo(c.at)) << p.x << ", " << p.y;
  }
}

TEST(NyGeLinearEnt2d, PerpLineDirectionAndEvaluation)
{
  const NyGeLine2d line(NyGePoint2d(0, 0), NyGeVector2d(1, 2));
  NyGeLine2d perp;
  line.getPerpLine(NyGePoint2d(3, 4), perp);
  EXPECT_TRUE(perp.pointOnLine().isEqualTo(NyGePoint2d(3, 4)));
  NyGePoint2d values[4];
  perp.curveImpl()->evaluate(1.0, 1, values);
  EXPECT_TRUE(values[1].isEqualTo(NyGePoint2d(2, -1)));

  EXPECT_TRUE(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(3, 4))
                  .direction()
                  .isEqualTo(NyGeVector2d(0.6, 0.8), NyGeTol(1e-15)));
  const NyGeVector2d tiny = NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(0, 1e-301)).direction();
  EXPECT_EQ(tiny.y, 1e-301);

  NyGePoint2d four[4] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
  NyGeLine2d(NyGePoint2d(1, 1), NyGeVector2d(2, 3)).curveImpl()->evaluate(2.0, 3, four);
  EXPECT_TRUE(four[0].isEqualTo(NyGePoint2d(5, 7)));
  EXPECT_TRUE(four[1].isEqualTo(NyGePoint2d(2, 3)));
  EXPECT_TRUE(four[2].isEqualTo(NyGePoint2d(0, 0)) && four[3].isEqualTo(NyGePoint2d(0, 0)));
}

TEST(NyGeLinearEnt2d, PointTestsAndParameters)
{
  const NyGeLine2d tiny(NyGePoint2d(0, 0), NyGeVector2d(1e-11, 0));
  EXPECT_FALSE(tiny.isOn(NyGePoint2d(0, 0)));
  NyGe::EntityKind kind = NyGe::kEntity2d;
  EXPECT_TRUE(tiny.curveImpl()->isDegenerate(kind, nyGeDefaultTol));
  EXPECT_EQ(kind, NyGe::kPosition2d);

  const NyGeLineSeg2d s = seg(0, 0, 4, 0);
  EXPECT_TRUE(s.linearImpl()->NyGeLinearEnt2dImpl::isOn(NyGePoint2d(7, 1e-11), nyGeDefaultTol));
  EXPECT_FALSE(s.isOn(NyGePoint2d(7, 1e-11)));          // on the carrier, past the segment's end
  EXPECT_DOUBLE_EQ(s.paramOf(NyGePoint2d(7, 3)), 1.75); // the projection, not clamped
  EXPECT_DOUBLE_EQ(s.paramOf(NyGePoint2d(7, 3), nullptr), 1.0); // clamped to the interval
  EXPECT_DOUBLE_EQ(s.linearImpl()->paramOfProjection(NyGePoint2d(7, 3)), 1.75);
  const NyGeInterval range(0.0, 0.5);
  EXPECT_DOUBLE_EQ(s.paramOf(NyGePoint2d(7, 3), &range), 0.5);
  EXPECT_DOUBLE_EQ(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(2, 0)).paramAtLength(1, 4, false),
                   -1.0);

  NyGePointOnCurve2d poc;
  EXPECT_TRUE(s.curveImpl()->getNormalPoint(NyGePoint2d(2, 5), poc, nyGeDefaultTol));
  EXPECT_DOUBLE_EQ(poc.parameter(), 0.5);
  EXPECT_FALSE(s.curveImpl()->getNormalPoint(NyGePoint2d(9, 5), poc, nyGeDefaultTol));
}

TEST(NyGeLinearEnt2d, ZeroDirectionInParallelTestReports)
{
  const NyGeLine2d zero(NyGePoint2d(0, 0), NyGeVector2d(0, 0));
  const NyGeLine2d x(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  try
  {
    zero.isParallelTo(x);
    FAIL() << "a zero direction did not report";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  RecordingErrorFunc recorder;
  EXPECT_FALSE(zero.isParallelTo(x));
  EXPECT_FALSE(zero.isColinearTo(x));
  EXPECT_FALSE(zero.isPerpendicularTo(x));
  EXPECT_EQ(RecordingErrorFunc::codes().size(), 2u);
  // Colinearity does not look at the carriers' positions.
  EXPECT_TRUE(x.isColinearTo(NyGeLine2d(NyGePoint2d(0, 5), NyGeVector2d(-3, 0))));
}
} // namespace
