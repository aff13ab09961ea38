// Tests of the 2D circular arc: bulge and three-point constructions against closed forms,
// parameters of points, sampling steps, extents, intersections, tangents and fillets.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeCircArc2d.h"
#include "NyGeCurve3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

template <class P> void expectPoint(const P& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}
} // namespace

// A bulge b over a chord of length c: included angle 4 atan b, radius c / (2 sin(angle / 2)),
// the centre on the chord's bisector, counter-clockwise for b > 0.
TEST(NyGeCircArc2d, BulgeArcsMatchClosedForms)
{
  struct Case
  {
    NyGePoint2d start, end;
    double bulge;
  } cases[] = {
      {{0, 0}, {2, 0}, 1.0},   {{0, 0}, {2, 0}, -1.0},  {{1, 1}, {4, 5}, 0.4142135623730951},
      {{1, 1}, {4, 5}, -0.25}, {{-3, 2}, {5, -1}, 2.5}, {{0, 0}, {0, 1}, 1e-3},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.bulge);
    const NyGeCircArc2d arc(c.start, c.end, c.bulge, false);
    const double sweep = 4.0 * std::atan(std::fabs(c.bulge));
    const double chord = c.start.distanceTo(c.end);
    const double radius = chord / (2.0 * std::sin(sweep / 2.0));
    EXPECT_NEAR(arc.radius(), radius, 1e-9 * radius);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), sweep, 1e-12);
    EXPECT_EQ(arc.isClockWise(), c.bulge < 0);
    expectPoint(arc.startPoint(), c.start.x, c.start.y, 1e-9);
    expectPoint(arc.endPoint(), c.end.x, c.end.y, 1e-9);
    EXPECT_NEAR(arc.length(), radius * sweep, 1e-9 * radius);
    // The arc's middle lies off the chord by the sagitta, on the left of the chord for a
    // clockwise arc and on the right for a counter-clockwise one.
    const NyGePoint2d mid = arc.evalPoint(sweep / 2.0);
    const NyGeVector2d chordDir = c.end - c.start;
    const double side = chordDir.crossProduct(mid - c.start);
    EXPECT_EQ(side > 0, c.bulge < 0);
    const double sagitta = radius * (1.0 - std::cos(sweep / 2.0));
    EXPECT_NEAR(std::fabs(side) / chord, sagitta, 1e-9 * radius);
  }
}

TEST(NyGeCircArc2d, HalfCircleBulgeAndHeightForm)
{
  const NyGeCircArc2d ccw(NyGePoint2d(0, 0), NyGePoint2d(2, 0), 1.0, false);
  expectPoint(ccw.center(), 1, 0);
  expectPoint(ccw.refVec(), -1, 0);
  expectPoint(ccw.evalPoint(kPi / 2), 1, -1);
  EXPECT_DOUBLE_EQ(ccw.endAng(), kPi);
  const NyGeCircArc2d cw(NyGePoint2d(0, 0), NyGePoint2d(2, 0), -1.0, false);
  expectPoint(cw.evalPoint(kPi / 2), 1, 1);
  const NyGeCircArc2d height(NyGePoint2d(0, 0), NyGePoint2d(2, 0), 1.0, true);
  EXPECT_TRUE(height.isEqualTo(ccw));
}

TEST(NyGeCircArc2d, BadBulgesReportAndLeaveTheArc)
{
  RecordingErrorFunc recorder;
  NyGeCircArc2d arc(NyGePoint2d(5, 5), 3.0);
  arc.set(NyGePoint2d(0, 0), NyGePoint2d(2, 0), 0.0, false);
  arc.set(NyGePoint2d(1, 1), NyGePoint2d(1, 1), 1.0, false);
  arc.set(NyGePoint2d(0, 0), NyGePoint2d(2, 0), 0.5e-10, false);
  ASSERT_EQ(RecordingErrorFunc::codes().size(), 3u);
  for (NyResult code : RecordingErrorFunc::codes())
    EXPECT_EQ(code, eInvalidInput);
  EXPECT_TRUE(arc.isEqualTo(NyGeCircArc2d(NyGePoint2d(5, 5), 3.0)));
}

TEST(NyGeCircArc2d, DefaultAndRadiusForms)
{
  const NyGeCircArc2d unit;
  EXPECT_DOUBLE_EQ(unit.startAng(), 0.0);
  EXPECT_DOUBLE_EQ(unit.endAng(), 2 * kPi);
  EXPECT_FALSE(unit.isClockWise());
  EXPECT_TRUE(unit.isClosed());
  const NyGeCircArc2d negative(NyGePoint2d(1, 1), -2.0);
  EXPECT_DOUBLE_EQ(negative.radius(), 2.0);
  expectPoint(negative.startPoint(), -1, 1);
  EXPECT_FALSE(negative.isClockWise());
}

TEST(NyGeCircArc2d, EndAnglesRiseByWholeTurns)
{
  struct Case
  {
    double start, end, expectedEnd;
  } cases[] = {
      {3, 1, 1 + 2 * kPi}, {1, 1 - 2 * kPi, 1}, {1, 1 - 4.5 * kPi, 1 - 4.5 * kPi + 6 * kPi}};
  for (const Case& c : cases)
  {
    NyGeCircArc2d arc;
    arc.setAngles(c.start, c.end);
    EXPECT_NEAR(arc.endAng(), c.expectedEnd, 1e-12) << c.start << " " << c.end;
  }
}

TEST(NyGeCircArc2d, ThreePointForms)
{
  const NyGeCircArc2d ccw(NyGePoint2d(1, 0), NyGePoint2d(0, 1), NyGePoint2d(-1, 0));
  expectPoint(ccw.center(), 0, 0);
  EXPECT_NEAR(ccw.radius(), 1.0, 1e-15);
  EXPECT_FALSE(ccw.isClockWise());
  EXPECT_NEAR(ccw.endAng(), kPi, 1e-15);
  const NyGeCircArc2d cw(NyGePoint2d(-1, 0), NyGePoint2d(0, 1), NyGePoint2d(1, 0));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_NEAR(cw.endAng(), kPi, 1e-15);
  expectPoint(cw.evalPoint(kPi / 2), 0, 1);

  NyGeCircArc2d collinear(NyGePoint2d(5, 5), 1.0);
  int status = 0;
  collinear.set(NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(2, 0), status);
  EXPECT_EQ(status, 8);
  expectPoint(collinear.center(), 5, 5);
  collinear.set(NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(2, 0));
  expectPoint(collinear.center(), 1, 0);
  expectPoint(collinear.startPoint(), 0, 0);
  expectPoint(collinear.endPoint(), 2, 0);
  EXPECT_FALSE(collinear.isClockWise());
  const NyGeCircArc2d same(NyGePoint2d(3, 3), NyGePoint2d(3, 3), NyGePoint2d(3, 3));
  EXPECT_TRUE(same.isEqualTo(NyGeCircArc2d()));
}

TEST(NyGeCircArc2d, ParameterOfPointsInTheGapGoesToTheNearerEnd)
{
  const NyGeCircArc2d quarter(NyGePoint2d(0, 0), 1.0, 0.0, kPi / 2);
  EXPECT_NEAR(quarter.paramOf(NyGePoint2d(0, -1)), -kPi / 2, 1e-15);
  EXPECT_NEAR(quarter.paramOf(NyGePoint2d(-1, 0)), kPi, 1e-15);
  EXPECT_DOUBLE_EQ(quarter.paramOf(NyGePoint2d(0, 0)), 0.0);
  EXPECT_TRUE(quarter.isOn(NyGePoint2d(std::cos(0.3), std::sin(0.3))));
  EXPECT_FALSE(quarter.isOn(NyGePoint2d(-1, 0)));
  // Outside the angular range but within equalPoint of an end.
  EXPECT_TRUE(quarter.isOn(NyGePoint2d(1, -0.5e-10)));
  double param = 0;
  const NyGePoint2d closest = quarter.closestPointTo(NyGePoint2d(2, -3), &param, nullptr);
  expectPoint(closest, 1, 0);
  EXPECT_DOUBLE_EQ(param, 0.0);
  expectPoint(quarter.closestPointTo(NyGePoint2d(3, 3)), std::sqrt(0.5), std::sqrt(0.5));
}

TEST(NyGeCircArc2d, DerivativesRepeatWithPeriodFour)
{
  const NyGeCircArc2d arc(NyGePoint2d(1, 2), 3.0);
  NyGeVector2dArray derivs;
  const NyGePoint2d p = arc.evalPoint(0.7, 3, derivs);
  expectPoint(p, 1 + 3 * std::cos(0.7), 2 + 3 * std::sin(0.7));
  ASSERT_EQ(derivs.length(), 3u);
  expectPoint(derivs[0], -3 * std::sin(0.7), 3 * std::cos(0.7));
  expectPoint(derivs[1], -3 * std::cos(0.7), -3 * std::sin(0.7));
  NyGePoint2d values[7];
  arc.arcImpl()->evaluate(0.7, 6, values);
  expectPoint(values[4], 3 * std::cos(0.7), 3 * std::sin(0.7));
  expectPoint(values[5], values[1].x, values[1].y);
  expectPoint(values[6], values[2].x, values[2].y);
}

TEST(NyGeCircArc2d, ReversalKeepsThePointSet)
{
  NyGeCircArc2d arc(NyGePoint2d(0, 0), 2.0, 0.5, 2.0);
  const NyGePoint2d s = arc.startPoint(), e = arc.endPoint();
  arc.reverseParam();
  expectPoint(arc.startPoint(), e.x, e.y);
  expectPoint(arc.endPoint(), s.x, s.y);
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_LE(std::fabs(arc.arcImpl()->m_paramToAngle), kPi);
  arc.reverseParam();
  expectPoint(arc.startPoint(), s.x, s.y);
  EXPECT_NEAR(arc.arcImpl()->m_paramToAngle, 0.0, 1e-15);
}

TEST(NyGeCircArc2d, ComplementRunsTheOtherWay)
{
  NyGeCircArc2d arc(NyGePoint2d(0, 0), 1.0, 0.0, kPi / 2);
  arc.setToComplement();
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_NEAR(arc.arcImpl()->m_startParam, 2 * kPi, 1e-15);
  EXPECT_NEAR(arc.arcImpl()->m_endParam, 3.5 * kPi, 1e-15);
  expectPoint(arc.startPoint(), 1, 0);
  expectPoint(arc.endPoint(), 0, 1);
  expectPoint(arc.evalPoint(2.75 * kPi), -std::sqrt(0.5), -std::sqrt(0.5));
}

TEST(NyGeCircArc2d, IntervalsLengthsAndAreas)
{
  NyGeCircArc2d arc(NyGePoint2d(0, 0), 2.0, 1.0, 4.0);
  EXPECT_DOUBLE_EQ(arc.length(), 6.0);
  EXPECT_DOUBLE_EQ(arc.length(0, -kPi), -2 * kPi);
  EXPECT_DOUBLE_EQ(arc.paramAtLength(1.0, 2.0), 2.0);
  EXPECT_TRUE(arc.setInterval(NyGeInterval(5.0, 1.0)));
  EXPECT_NEAR(arc.arcImpl()->m_endParam, 1 + 2 * kPi, 1e-15);
  EXPECT_FALSE(arc.setInterval(NyGeInterval(true, 1.0)));
  double area = 0;
  const NyGeCircArc2d half(NyGePoint2d(0, 0), 2.0, 0.0, kPi);
  ASSERT_TRUE(half.area(0.0, kPi, area));
  EXPECT_NEAR(area, 2 * kPi, 1e-14);
  EXPECT_FALSE(half.area(0.0, 7.0, area));
}

TEST(NyGeCircArc2d, SamplingStepFollowsTheChordHeight)
{
  struct Case
  {
    double eps;
    unsigned int points; // over a half turn of radius 1: whole steps of the span, plus one
  } cases[] = {
      {0.0, 18},   // pi/16
      {1e-7, 501}, // 2 pi / 1000 (499.99... whole steps)
      {-1.0, 6},   // eps 0.5: 2 acos(0.5) capped at pi/4
      {1e-3, 37},  // 2 acos(0.999) = 0.08945
  };
  const NyGeCircArc2d arc(NyGePoint2d(0, 0), 1.0, 0.0, kPi);
  for (const Case& c : cases)
  {
    NyGePoint2dArray points;
    NyGeDoubleArray params;
    arc.getSamplePoints(0.0, kPi, c.eps, points, &params);
    EXPECT_EQ(points.length(), c.points) << c.eps;
    ASSERT_EQ(params.length(), points.length());
    for (unsigned int i = 0; i < points.length(); ++i)
      EXPECT_NEAR(points[i].distanceTo(arc.evalPoint(params[i])), 0.0, 1e-12);
    // The chord height stays within the tolerance asked for, down to the finest step.
    if (c.eps >= 5e-6)
      for (unsigned int i = 1; i < points.length(); ++i)
      {
        const NyGePoint2d mid = arc.evalPoint((params[i] + params[i - 1]) / 2);
        const NyGePoint2d chordMid = points[i - 1] + (points[i] - points[i - 1]) * 0.5;
        EXPECT_LE(mid.distanceTo(chordMid), c.eps * (1 + 1e-9));
      }
  }
  NyGePoint2dArray many;
  arc.getSamplePoints(0.0, 1e4, 1e-9, many, nullptr);
  EXPECT_EQ(many.length(), 1501u);
}

TEST(NyGeCircArc2d, ExtentsAndBlocksHoldTheArc)
{
  const NyGeCircArc2d arc(NyGePoint2d(1, 1), 2.0, 0.25, 2.0);
  const NyGeExtents2d ext = arc.getGeomExtents();
  // From angle 0.25 through pi/2 to 2: the top is the circle's top.
  expectPoint(ext.maxPoint(), 1 + 2 * std::cos(0.25), 3);
  expectPoint(ext.minPoint(), 1 + 2 * std::cos(2.0), 1 + 2 * std::sin(0.25));
  const NyGeMatrix2d scale = NyGeMatrix2d::scaling(2.0, NyGePoint2d(0, 0));
  NyGeInterval range;
  arc.getInterval(range);
  const NyGeExtents2d scaled = arc.getGeomExtents(range, &scale);
  expectPoint(scaled.maxPoint(), 2 * ext.maxPoint().x, 2 * ext.maxPoint().y, 1e-12);
  for (const NyGeBoundBlock2d& block : {arc.boundBlock(), arc.orthoBoundBlock()})
  {
    NyGePoint2d base;
    NyGeVector2d s1, s2;
    block.get(base, s1, s2);
    for (int i = 0; i <= 20; ++i)
    {
      const NyGeVector2d d = arc.evalPoint(0.25 + 1.75 * i / 20) - base;
      const double det = s1.crossProduct(s2);
      const double u = d.crossProduct(s2) / det, v = s1.crossProduct(d) / det;
      EXPECT_GE(u, 0.0);
      EXPECT_LE(u, 1.0);
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, 1.0);
    }
  }
  EXPECT_THROW(arc.boundBlock(NyGeInterval(true, 0.0)), NyError);
}

TEST(NyGeCircArc2d, IntersectionsKeepPointsOnBothCurves)
{
  const NyGeCircArc2d quarter(NyGePoint2d(0, 0), 1.0, 0.0, kPi / 2);
  int count = 0;
  NyGePoint2d p1, p2;
  EXPECT_TRUE(
      quarter.intersectWith(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0)), count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, 0);
  EXPECT_FALSE(
      quarter.intersectWith(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(0.5, 0)), count, p1, p2));
  EXPECT_EQ(count, 0);
  const NyGeCircArc2d a(NyGePoint2d(0, 0), 1.0), b(NyGePoint2d(2, 0), 1.0);
  EXPECT_TRUE(a.intersectWith(b, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, 0);
  const NyGeCircArc2d c(NyGePoint2d(1, 1), 1.0);
  EXPECT_TRUE(a.intersectWith(c, count, p1, p2));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(a.intersectWith(NyGeCircArc2d(NyGePoint2d(0, 0), 1.0), count, p1, p2));
}

TEST(NyGeCircArc2d, TangentStatus)
{
  const NyGeCircArc2d arc(NyGePoint2d(0, 0), 2.0);
  NyGeLine2d line;
  int status = 0;
  EXPECT_TRUE(arc.tangent(NyGePoint2d(2 + 0.5e-10, 0), line, nyGeDefaultTol, status));
  EXPECT_EQ(status, 10);
  EXPECT_TRUE(line.direction().isParallelTo(NyGeVector2d(0, 1)));
  EXPECT_FALSE(arc.tangent(NyGePoint2d(0, 0), line, nyGeDefaultTol, status));
  EXPECT_EQ(status, 11);
  EXPECT_FALSE(arc.tangent(NyGePoint2d(5, 0), line, nyGeDefaultTol, status));
  EXPECT_EQ(status, 9);
}

TEST(NyGeCircArc2d, FilletBetweenTwoLines)
{
  const NyGeLine2d xAxis(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  const NyGeLine2d yAxis(NyGePoint2d(0, 0), NyGeVector2d(0, 1));
  NyGeCircArc2d fillet;
  double p1 = 5, p2 = 5;
  bool ok = false;
  fillet.set(xAxis, yAxis, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  expectPoint(fillet.center(), 1, 1);
  expectPoint(fillet.startPoint(), 1, 0);
  expectPoint(fillet.endPoint(), 0, 1);
  EXPECT_NEAR(fillet.endAng() - fillet.startAng(), 1.5 * kPi, 1e-12);
  EXPECT_NEAR(p1, 1.0, 1e-12);
  EXPECT_NEAR(p2, 1.0, 1e-12);
  p1 = p2 = 5;
  fillet.set(yAxis, xAxis, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  expectPoint(fillet.startPoint(), 0, 1);
  expectPoint(fillet.endPoint(), 1, 0);
  EXPECT_NEAR(fillet.endAng() - fillet.startAng(), 0.5 * kPi, 1e-12);

  NyGeCircArc2d unchanged(NyGePoint2d(7, 7), 1.0);
  fillet = unchanged;
  fillet.set(xAxis, NyGeLine2d(NyGePoint2d(0, 3), NyGeVector2d(1, 0)), 1.0, p1, p2, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(fillet.isEqualTo(unchanged));
}

TEST(NyGeCircArc2d, FilletTouchesArcsAndLines)
{
  // Inside the circle of radius 3 at the origin, touching the line y = 1 that cuts it: the
  // centre lies 2.5 from the origin and 0.5 above the line.
  const NyGeCircArc2d circle(NyGePoint2d(0, 0), 3.0);
  const NyGeLine2d line(NyGePoint2d(0, 1), NyGeVector2d(1, 0));
  NyGeCircArc2d fillet;
  double p1 = kPi / 2, p2 = 1.0;
  bool ok = false;
  fillet.set(circle, line, 0.5, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(fillet.radius(), 0.5, 1e-12);
  expectPoint(fillet.center(), 2, 1.5, 1e-12);
  expectPoint(circle.evalPoint(p1), 2.4, 1.8, 1e-12);
  expectPoint(line.evalPoint(p2), 2, 1, 1e-12);
  expectPoint(fillet.startPoint(), 2.4, 1.8, 1e-12);
  expectPoint(fillet.endPoint(), 2, 1, 1e-12);

  // Two circles of radius 2 two apart: a fillet of radius 1 inside both.
  const NyGeCircArc2d a(NyGePoint2d(0, 0), 2.0), b(NyGePoint2d(2, 0), 2.0);
  double q1 = kPi / 2, q2 = kPi / 2;
  fillet.set(a, b, 0.5, q1, q2, ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(fillet.center().distanceTo(NyGePoint2d(0, 0)), 1.5, 1e-9);
  EXPECT_NEAR(fillet.center().distanceTo(NyGePoint2d(2, 0)), 1.5, 1e-9);
  EXPECT_GT(fillet.center().y, 0.0);
  EXPECT_NEAR(fillet.startPoint().distanceTo(a.evalPoint(q1)), 0.0, 1e-9);
  EXPECT_NEAR(fillet.endPoint().distanceTo(b.evalPoint(q2)), 0.0, 1e-9);
}

TEST(NyGeCircArc2d, AnglesFromTheXAxisAndSplitting)
{
  NyGeCircArc2d cw(NyGePoint2d(0, 0), 1.0, 0.0, 1.0, NyGeVector2d(0, 1), true);
  EXPECT_NEAR(cw.startAngFromXAxis(), 1.5 * kPi, 1e-15);
  cw.setRefVec(NyGeVector2d(0, 3));
  EXPECT_FALSE(cw.isClockWise());

  const NyGeCircArc2d arc(NyGePoint2d(0, 0), 1.0, 0.0, 2.0);
  NyGeCurve2d *a = nullptr, *b = nullptr;
  arc.getSplitCurves(0.5 + 2 * kPi, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), NyGe::kCircArc2d);
  NyGeInterval ia, ib;
  a->getInterval(ia);
  b->getInterval(ib);
  EXPECT_NEAR(ia.upperBound(), 0.5, 1e-12);
  EXPECT_NEAR(ib.lowerBound(), 0.5, 1e-12);
  delete a;
  delete b;
  arc.getSplitCurves(1e-11, a, b);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}

TEST(NyGeCircArc2d, ThreeDimensionalForms)
{
  const NyGeCircArc2d cw(NyGePoint2d(1, 2), 3.0, 0.5, 2.0, NyGeVector2d(1, 0), true);
  NyGeCurve3d* arc3 = cw.convertTo3d();
  ASSERT_NE(arc3, nullptr);
  EXPECT_EQ(arc3->type(), NyGe::kCircArc3d);
  for (double t : {0.5, 1.2, 2.0})
  {
    const NyGePoint2d p = cw.evalPoint(t);
    EXPECT_TRUE(arc3->evalPoint(t).isEqualTo(NyGePoint3d(p.x, p.y, 0))) << t;
  }
  delete arc3;
  NyGeLineSeg3dImpl wrong;
  EXPECT_THROW(cw.arcImpl()->convertTo3d(wrong), NyError);
}
