// Tests of the 3D circular and elliptical arcs against closed forms: points, tangents, lengths
// (the ellipse against a separate numerical integral), extents, sampling within the chord
// tolerance, parameters of points, reversal, splitting, joining, projection, principal axes,
// closest points and intersections.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

// An independent reference: the perimeter piece of x = a cos t, y = b sin t by composite
// Simpson's rule with many intervals.
double simpsonEllipseLength(double a, double b, double t0, double t1)
{
  const int n = 20000;
  const double h = (t1 - t0) / n;
  auto f = [&](double t)
  { return std::sqrt(a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t)); };
  double s = f(t0) + f(t1);
  for (int i = 1; i < n; ++i)
    s += f(t0 + i * h) * (i % 2 ? 4 : 2);
  return s * h / 3;
}

// The largest distance of the arc from the chords between consecutive samples, measured on a
// fine subdivision of each sample interval.
double chordDeviation(const NyGeCurve3d& c, const NyGePoint3dArray& pts, const NyGeDoubleArray& prm)
{
  double worst = 0.0;
  for (unsigned int i = 1; i < pts.length(); ++i)
  {
    const NyGeLineSeg3d chord(pts[i - 1], pts[i]);
    for (int k = 1; k < 20; ++k)
    {
      const double t = prm[i - 1] + (prm[i] - prm[i - 1]) * k / 20.0;
      worst = std::max(worst, chord.distanceTo(c.evalPoint(t)));
    }
  }
  return worst;
}

TEST(NyGeCircArc3d, PointsTangentsAndLengthAgainstClosedForms)
{
  const NyGePoint3d c(1, 2, 3);
  const NyGeCircArc3d arc(c, NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 2.5, 0.3, 4.0);
  for (double t : {0.3, 1.0, 2.2, 4.0})
  {
    NyGeVector3dArray d;
    const NyGePoint3d p = arc.evalPoint(t, 2, d);
    EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1 + 2.5 * std::cos(t), 2 + 2.5 * std::sin(t), 3)))
        << "t " << t;
    EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(-2.5 * std::sin(t), 2.5 * std::cos(t), 0)));
    EXPECT_TRUE(d[1].isEqualTo(NyGeVector3d(-2.5 * std::cos(t), -2.5 * std::sin(t), 0)));
  }
  EXPECT_NEAR(arc.length(), 2.5 * 3.7, 1e-12);
  EXPECT_NEAR(arc.length(1, 0), -2.5, 1e-15);
  EXPECT_NEAR(arc.paramAtLength(1.0, 2.5, false), 0.0, 1e-15);
  EXPECT_TRUE(arc.startPoint().isEqualTo(arc.evalPoint(0.3)));
  EXPECT_NEAR(arc.startAng(), 0.3, 0);
}

TEST(NyGeCircArc3d, SettersAndAngleRules)
{
  NyGeCircArc3d arc;
  arc.set(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), -2, 0, kPi);
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
  EXPECT_TRUE(arc.startPoint().isEqualTo(NyGePoint3d(-2, 0, 0)));
  struct Case
  {
    double start, end, sweep;
  } cases[] = {{2 * kPi, 0, 0}, {5, 1, 1 + 2 * kPi - 5}, {1, 1, 0}, {0, 7, 7}};
  for (const Case& c : cases)
  {
    arc.setAngles(c.start, c.end);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, 1e-12)
        << "start " << c.start << " end " << c.end;
  }
  arc.setRadius(-3);
  EXPECT_DOUBLE_EQ(arc.radius(), 3.0);
  EXPECT_TRUE(arc.refVec().isEqualTo(NyGeVector3d(1, 0, 0)));
}

TEST(NyGeCircArc3d, ThreePointConstructions)
{
  const NyGeCircArc3d a(NyGePoint3d(1, 0, 0), NyGePoint3d(0, 1, 0), NyGePoint3d(-1, 0, 0));
  EXPECT_TRUE(a.center().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_NEAR(a.radius(), 1.0, 1e-12);
  EXPECT_TRUE(a.startPoint().isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(a.endPoint().isEqualTo(NyGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(a.isOn(NyGePoint3d(0, 1, 0)) && !a.isOn(NyGePoint3d(0, -1, 0)));
  // The clockwise order makes the arc pass below.
  const NyGeCircArc3d b(NyGePoint3d(1, 0, 5), NyGePoint3d(0, -1, 5), NyGePoint3d(-1, 0, 5));
  EXPECT_TRUE(b.isOn(NyGePoint3d(0, -1, 5)) && !b.isOn(NyGePoint3d(0, 1, 5)));

  int status = -1;
  NyGeCircArc3d c;
  c.set(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1), NyGePoint3d(2, 2, 2), status);
  EXPECT_EQ(status, 8);
  EXPECT_EQ(
      codeOf([&] { c.set(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1), NyGePoint3d(2, 2, 2)); }),
      eInvalidInput);
  // The constructor falls back on the half circle from p1 over the diameter to p3.
  const NyGeCircArc3d half(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(4, 0, 0));
  EXPECT_TRUE(half.center().isEqualTo(NyGePoint3d(2, 0, 0)));
  EXPECT_TRUE(half.startPoint().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(half.endPoint().isEqualTo(NyGePoint3d(4, 0, 0)));
  const NyGeCircArc3d same(NyGePoint3d(3, 3, 3), NyGePoint3d(3, 3, 3), NyGePoint3d(3, 3, 3));
  EXPECT_TRUE(same.center().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_DOUBLE_EQ(same.radius(), 1.0);
}

TEST(NyGeCircArc3d, ParametersOfPoints)
{
  const NyGeCircArc3d arc(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1, 1,
                          2);
  EXPECT_EQ(arc.paramOf(NyGePoint3d(0, 0, 0)), 0.0);
  EXPECT_EQ(arc.paramOf(NyGePoint3d(0, 0, 7)), 0.0);
  EXPECT_NEAR(arc.paramOf(NyGePoint3d(std::cos(1.5), std::sin(1.5), 4)), 1.5, 1e-12);
  // Outside the arc: the nearer representative.
  EXPECT_NEAR(arc.paramOf(NyGePoint3d(std::cos(0.5), std::sin(0.5), 0)), 0.5, 1e-12);
  EXPECT_NEAR(arc.paramOf(NyGePoint3d(std::cos(2.5), std::sin(2.5), 0)), 2.5, 1e-12);
  double t = 0;
  EXPECT_TRUE(arc.closestPointTo(NyGePoint3d(3, 0, 0), &t, nullptr)
                  .isEqualTo(NyGePoint3d(std::cos(1.0), std::sin(1.0), 0)));
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_TRUE(arc.isInside(NyGePoint3d(0, 0.5 + 1e-11, 50)) == false);
  EXPECT_TRUE(arc.isInside(NyGePoint3d(1 + 0.5e-10, 0, 0)));
}

TEST(NyGeCircArc3d, SamplingStaysWithinTheChordTolerance)
{
  const NyGeCircArc3d full(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 1, 1), 10.0);
  NyGePoint3dArray pts;
  NyGeDoubleArray prm;
  full.getSamplePoints(0.0, 2 * kPi, 0.0, pts, prm);
  EXPECT_EQ(pts.length(), 33u); // pi/16 steps
  for (double eps : {0.5, 0.01, 1e-4})
  {
    full.getSamplePoints(0.0, 2 * kPi, eps, pts, prm);
    EXPECT_LE(chordDeviation(full, pts, prm), eps * (1 + 1e-9)) << "eps " << eps;
    EXPECT_TRUE(pts[0].isEqualTo(full.evalPoint(0)));
  }
}

TEST(NyGeCircArc3d, ExtentsAndBlocks)
{
  const NyGeCircArc3d arc(NyGePoint3d(1, 1, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 2, 0,
                          kPi);
  const NyGeExtents3d e = arc.getGeomExtents(NyGeInterval());
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(-1, 1, 0)));
  EXPECT_TRUE(e.maxPoint().isEqualTo(NyGePoint3d(3, 3, 0)));
  NyGeExtents3d grown;
  grown.addPoint(NyGePoint3d(10, 0, 0));
  arc.getGeomExtents(grown);
  EXPECT_TRUE(grown.maxPoint().isEqualTo(NyGePoint3d(10, 3, 0)));
  // A half circle: a flat block 2R by R on the arc's side.
  const NyGeBoundBlock3d block = arc.boundBlock();
  EXPECT_TRUE(block.contains(NyGePoint3d(1, 3 - 1e-9, 0)));
  EXPECT_TRUE(block.contains(NyGePoint3d(2.9, 1.1, 0)));
  EXPECT_FALSE(block.contains(NyGePoint3d(1, 0.9, 0)));
  EXPECT_EQ(codeOf([&] { arc.boundBlock(NyGeInterval(true, 0.0)); }), eInfinite);
  NyGeCircArc3d zero(NyGePoint3d(4, 5, 6), NyGeVector3d(0, 0, 1), 0.0);
  NyGeExtents3d point;
  zero.getGeomExtents(point);
  EXPECT_TRUE(point.minPoint().isEqualTo(NyGePoint3d(4, 5, 6)) &&
              point.maxPoint().isEqualTo(NyGePoint3d(4, 5, 6)));
}

TEST(NyGeCircArc3d, ReversalSplitAndJoin)
{
  NyGeCircArc3d arc(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1, 0.5, 2);
  NyGeCircArc3d rev(arc);
  rev.reverseParam();
  for (double t : {0.5, 1.2, 2.0})
    EXPECT_TRUE(rev.evalPoint(t).isEqualTo(arc.evalPoint(2.5 - t))) << "t " << t;
  rev.reverseParam();
  for (double t : {0.5, 1.2, 2.0})
    EXPECT_TRUE(rev.evalPoint(t).isEqualTo(arc.evalPoint(t)));

  NyGeCurve3d *a = nullptr, *b = nullptr;
  arc.getSplitCurves(0.5, a, b);
  EXPECT_TRUE(a == nullptr && b == nullptr);
  arc.getSplitCurves(1.0 + 2 * 2 * kPi, a, b);
  std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
  ASSERT_TRUE(a && b);
  NyGePoint3d e, s;
  a->hasEndPoint(e);
  b->hasStartPoint(s);
  EXPECT_TRUE(e.isEqualTo(arc.evalPoint(1.0)) && s.isEqualTo(e));

  NyGeCircArc3d first(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1, 0, 1);
  first.joinWith(
      NyGeCircArc3d(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1, 1, 2.5));
  EXPECT_NEAR(first.endAng(), 2.5, 1e-12);
  EXPECT_EQ(
      codeOf([&]
             { first.joinWith(NyGeCircArc3d(NyGePoint3d(1, 0, 0), NyGeVector3d(0, 0, 1), 1.0)); }),
      eInvalidInput);
  EXPECT_NEAR(first.endAng(), 2.5, 1e-12);
}

TEST(NyGeCircArc3d, TangentLines)
{
  const NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 2.0);
  NyGeLine3d line;
  int status = 0;
  EXPECT_TRUE(circle.tangent(NyGePoint3d(0, 2, 0), line, nyGeDefaultTol, status));
  EXPECT_EQ(status, 10);
  EXPECT_TRUE(line.direction().isEqualTo(NyGeVector3d(-1, 0, 0)));
  EXPECT_FALSE(circle.tangent(NyGePoint3d(0, 3, 0), line, nyGeDefaultTol, status));
  EXPECT_EQ(status, 9);
  EXPECT_FALSE(circle.tangent(NyGePoint3d(0, 1, 0), line, nyGeDefaultTol, status));
  EXPECT_EQ(status, 11);
}

TEST(NyGeCircArc3d, Intersections)
{
  const NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1.0);
  int n = 0;
  NyGePoint3d p1, p2;
  EXPECT_TRUE(
      circle.intersectWith(NyGeLine3d(NyGePoint3d(-5, 0, 0), NyGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(p1.x), 1.0, 1e-12);
  EXPECT_NEAR(p1.x + p2.x, 0.0, 1e-12);
  const NyGeCircArc3d upper(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1,
                            0.1, 3.0);
  EXPECT_TRUE(
      upper.intersectWith(NyGeLine3d(NyGePoint3d(-5, 0.2, 0), NyGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(
      upper.intersectWith(NyGeLine3d(NyGePoint3d(0.5, -5, 0), NyGeVector3d(0, 1, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo(NyGePoint3d(0.5, std::sqrt(0.75), 0)));
  EXPECT_TRUE(
      circle.intersectWith(NyGeLine3d(NyGePoint3d(-5, 1, 0), NyGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo(NyGePoint3d(0, 1, 0)));

  EXPECT_TRUE(circle.intersectWith(NyGeCircArc3d(NyGePoint3d(1, 0, 0), NyGeVector3d(0, 0, 1), 1.0),
                                   n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(p1.x, 0.5, 1e-12);
  EXPECT_FALSE(circle.intersectWith(circle, n, p1, p2));
  EXPECT_EQ(n, 0);

  EXPECT_TRUE(
      circle.intersectWith(NyGePlane(NyGePoint3d(0.5, 0, 0), NyGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(p1.x, 0.5, 1e-12);
}

TEST(NyGeCircArc3d, NearestPointToAPlane)
{
  const NyGeCircArc3d arc(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1, 0,
                          kPi / 2);
  NyGePoint3d onPlane;
  // Parallel planes: the start point.
  EXPECT_TRUE(arc.closestPointTo(NyGePlane(NyGePoint3d(0, 0, 5), NyGeVector3d(0, 0, 1)), onPlane)
                  .isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(onPlane.isEqualTo(NyGePoint3d(1, 0, 5)));
  // A plane x = 3 missed by the circle: the facing point (1, 0, 0) lies on the arc.
  EXPECT_TRUE(arc.closestPointTo(NyGePlane(NyGePoint3d(3, 0, 0), NyGeVector3d(1, 0, 0)), onPlane)
                  .isEqualTo(NyGePoint3d(1, 0, 0)));
  // A plane x = -3: the facing point lies outside the arc, the nearer end answers.
  EXPECT_TRUE(arc.closestPointTo(NyGePlane(NyGePoint3d(-3, 0, 0), NyGeVector3d(1, 0, 0)), onPlane)
                  .isEqualTo(NyGePoint3d(0, 1, 0)));
}

TEST(NyGeCircArc3d, ClosestPointsToOtherCurves)
{
  const NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1.0);
  NyGePointOnCurve3d a, b;
  const NyGeLine3d line(NyGePoint3d(-5, 3, 0), NyGeVector3d(1, 0, 0));
  circle.getClosestPointTo(line, a, b);
  EXPECT_TRUE(a.point().isEqualTo(NyGePoint3d(0, 1, 0)));
  EXPECT_TRUE(b.point().isEqualTo(NyGePoint3d(0, 3, 0)));
  EXPECT_EQ(a.curve(), &circle);
  const NyGeCircArc3d other(NyGePoint3d(5, 0, 0), NyGeVector3d(0, 0, 1), 2.0);
  circle.getClosestPointTo(other, a, b);
  EXPECT_TRUE(a.point().isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(b.point().isEqualTo(NyGePoint3d(3, 0, 0)));
  // Nested circles: the near sides on the centre line.
  const NyGeCircArc3d inner(NyGePoint3d(0.5, 0, 0), NyGeVector3d(0, 0, 1), 0.25);
  circle.getClosestPointTo(inner, a, b);
  EXPECT_TRUE(a.point().isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(b.point().isEqualTo(NyGePoint3d(0.75, 0, 0)));
}

// ---------------------------------------------------------------------------------------------
// Elliptical arcs

TEST(NyGeEllipArc3d, PointsTangentsAndExtents)
{
  const NyGeEllipArc3d e(NyGePoint3d(1, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 3, 2);
  for (double t : {0.0, 0.7, 2.0, 5.5})
  {
    NyGeVector3dArray d;
    const NyGePoint3d p = e.evalPoint(t, 1, d);
    EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1 + 3 * std::cos(t), 2 * std::sin(t), 0))) << "t " << t;
    EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(-3 * std::sin(t), 2 * std::cos(t), 0)));
    EXPECT_TRUE(e.tangentDirection(t).isParallelTo(d[0]));
  }
  const NyGeExtents3d ext = e.getGeomExtents(NyGeInterval());
  EXPECT_TRUE(ext.minPoint().isEqualTo(NyGePoint3d(-2, -2, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(NyGePoint3d(4, 2, 0)));
  // A rotated ellipse: the box is exactly the one of the closed form.
  NyGeEllipArc3d tilted(e);
  tilted.rotateBy(0.6, NyGeVector3d(0.3, 0.2, 1), NyGePoint3d(0, 0, 0));
  NyGeExtents3d box;
  tilted.getGeomExtents(box);
  NyGePoint3d lo(1e20, 1e20, 1e20), hi(-1e20, -1e20, -1e20);
  for (int i = 0; i < 100000; ++i)
  {
    const NyGePoint3d p = tilted.evalPoint(2 * kPi * i / 100000.0);
    for (unsigned int k = 0; k < 3; ++k)
    {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  EXPECT_TRUE(box.minPoint().isEqualTo(lo, NyGeTol(1e-7)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(hi, NyGeTol(1e-7)));
  EXPECT_TRUE(box.minPoint().x <= lo.x + 1e-12 && box.maxPoint().x >= hi.x - 1e-12);
}

TEST(NyGeEllipArc3d, LengthAgainstANumericalIntegral)
{
  struct Case
  {
    double a, b, t0, t1;
  } cases[] = {{3, 2, 0, 2 * kPi}, {5, 0.5, 0.2, 2.9}, {1, 1.0000001, 0, 1}, {2, 7, -1, 4}};
  for (const Case& c : cases)
  {
    const NyGeEllipArc3d e(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), c.a,
                           c.b, c.t0, c.t1);
    const double ref = simpsonEllipseLength(c.a, c.b, c.t0, c.t1);
    EXPECT_NEAR(e.length(), ref, 1e-8 * ref) << "a " << c.a << " b " << c.b;
    EXPECT_NEAR(e.length(c.t1, c.t0), ref, 1e-8 * ref);
  }
  const NyGeEllipArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 4,
                              4);
  EXPECT_DOUBLE_EQ(circle.length(0, 2 * kPi), 8 * kPi);
}

TEST(NyGeEllipArc3d, SamplingStaysWithinTheChordTolerance)
{
  const NyGeEllipArc3d e(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 1), 20, 3,
                         0.5, 5.0);
  NyGePoint3dArray pts;
  NyGeDoubleArray prm;
  for (double eps : {1.0, 0.05, 0.001})
  {
    e.getSamplePoints(0.5, 5.0, eps, pts, prm);
    EXPECT_LE(chordDeviation(e, pts, prm), eps) << "eps " << eps;
    EXPECT_TRUE(pts[pts.length() - 1].isEqualTo(e.evalPoint(5.0), NyGeTol(1e-9)));
  }
  // A zero radius gives 33 copies of the centre; the count is capped.
  const NyGeEllipArc3d dot(NyGePoint3d(1, 1, 1), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 0,
                           0);
  dot.getSamplePoints(0, 2 * kPi, 0.1, pts, prm);
  EXPECT_EQ(pts.length(), 33u);
  e.getSamplePoints(0, 4 * kPi, 1e-12, pts, prm);
  EXPECT_EQ(pts.length(), 1501u);
}

TEST(NyGeEllipArc3d, SettersRadiiAndAngles)
{
  NyGeEllipArc3d e(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 1);
  const NyGePoint3d before = e.evalPoint(0.3);
  e.setMajorRadius(-2);
  EXPECT_DOUBLE_EQ(e.majorRadius(), 2.0);
  EXPECT_TRUE(e.majorAxis().isEqualTo(NyGeVector3d(-1, 0, 0)));
  e.setMajorRadius(-2);
  EXPECT_TRUE(e.evalPoint(0.3).isEqualTo(before));
  e.setAngles(3, 1);
  EXPECT_NEAR(e.endAng(), 1 + 2 * kPi, 1e-15);
  e.setAngles(2 * kPi, 0);
  EXPECT_EQ(e.endAng(), e.startAng());
  const NyGeEllipArc3d five(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1e-11), NyGeVector3d(0, 1, 0),
                            1, 1);
  EXPECT_EQ(five.majorAxis().z, 1e-11);
  const NyGeEllipArc3d seven(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1e-11), NyGeVector3d(0, 1, 0),
                             1, 1, 0, 1);
  EXPECT_DOUBLE_EQ(seven.majorAxis().z, 1.0);
  const NyGeCircArc3d arc(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 5,
                          0.4, 2);
  const NyGeEllipArc3d fromArc(arc);
  EXPECT_DOUBLE_EQ(fromArc.majorRadius(), 5.0);
  EXPECT_DOUBLE_EQ(fromArc.minorRadius(), 5.0);
  EXPECT_TRUE(fromArc.isCircular());
  EXPECT_DOUBLE_EQ(fromArc.startAng(), arc.startAng());
  EXPECT_TRUE(fromArc.evalPoint(1.3).isEqualTo(arc.evalPoint(1.3)));
  EXPECT_TRUE(
      NyGeEllipArc3d(NyGePoint3d(), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 1, 1 + 5e-11)
          .isCircular());
  EXPECT_FALSE(NyGeEllipArc3d(NyGePoint3d(), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 1, 2)
                   .isCircular());
}

TEST(NyGeEllipArc3d, SkewedAxesKeepParametersAndPrincipalAxes)
{
  // Axes at 60 degrees: conjugate semi-diameters of some ellipse.
  const NyGeVector3d u(1, 0, 0), v(0.5, std::sqrt(0.75), 0);
  NyGeEllipArc3d e(NyGePoint3d(1, 2, 0), u, v, 2, 1, 0.2, 5.0);
  for (double t : {0.3, 1.7, 4.0})
  {
    EXPECT_NEAR(e.paramOf(e.evalPoint(t)), t, 1e-9) << "t " << t;
    EXPECT_TRUE(e.isOn(e.evalPoint(t)));
  }
  EXPECT_FALSE(e.isOn(e.evalPoint(6.0)));
  const NyGeEllipArc3d before(e);
  int status = -1;
  e.orthogonalizeAxes(nyGeDefaultTol, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(e.majorAxis().dotProduct(e.minorAxis()), 0.0, 1e-12);
  EXPECT_GE(e.majorRadius(), e.minorRadius());
  EXPECT_TRUE(e.startPoint().isEqualTo(before.startPoint(), NyGeTol(1e-9)));
  for (int i = 0; i <= 20; ++i)
  {
    const NyGePoint3d p = before.evalPoint(0.2 + i * 0.24);
    EXPECT_NEAR(e.distanceTo(p), 0.0, 1e-8) << "sample " << i;
  }
  NyGeEllipArc3d flat(NyGePoint3d(), u, u, 1, 1);
  flat.orthogonalizeAxes(nyGeDefaultTol, status);
  EXPECT_EQ(status, 13);
  EXPECT_EQ(codeOf([&] { flat.orthogonalizeAxes(); }), eDegenerateGeometry);
}

TEST(NyGeEllipArc3d, TangentParameters)
{
  const NyGeEllipArc3d e(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 1);
  NyGeDoubleArray params;
  EXPECT_EQ(e.getParamsOfTangentParallelTo(NyGeVector3d(1, 0, 0), params), eOk);
  ASSERT_EQ(params.length(), 2u);
  EXPECT_NEAR(params[0], 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(params[1], kPi / 2, 1e-12);
  params.clear();
  EXPECT_EQ(e.getParamsOfTangentParallelTo(NyGeVector3d(0, 0, 1), params), eDegenerateGeometry);
  EXPECT_EQ(params.length(), 0u);
  const NyGeEllipArc3d piece(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2,
                             1, kPi / 8, kPi / 4);
  NyGeExtents3d box;
  piece.getGeomExtents(box);
  EXPECT_TRUE(box.minPoint().isEqualTo(NyGePoint3d(2 * std::cos(kPi / 4), std::sin(kPi / 8), 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(NyGePoint3d(2 * std::cos(kPi / 8), std::sin(kPi / 4), 0)));
  int code = 0;
  double roots[2];
  code = NyGeEllipArc3dImpl::solveQuadratic(roots, 1, -3, 2);
  EXPECT_EQ(code, 2);
  EXPECT_DOUBLE_EQ(std::max(roots[0], roots[1]), 2.0);
  EXPECT_DOUBLE_EQ(std::min(roots[0], roots[1]), 1.0);
  EXPECT_EQ(NyGeEllipArc3dImpl::solveQuadratic(roots, 0, 0, 0), -3);
}

TEST(NyGeEllipArc3d, Projection)
{
  const NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1,
                             0, 2 * kPi);
  const NyGePlane xz(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0));
  std::unique_ptr<NyGeEntity3d> seg(circle.project(xz, NyGeVector3d(0, 1, 0)));
  ASSERT_TRUE(seg && seg->type() == NyGe::kLineSeg3d);
  const NyGeLineSeg3d& s = static_cast<const NyGeLineSeg3d&>(*seg);
  EXPECT_NEAR(std::fabs(s.startPoint().x), 1.0, 1e-12);
  EXPECT_NEAR(s.startPoint().x + s.endPoint().x, 0.0, 1e-12);
  const NyGeVector3d dir(0, 1, 1);
  std::unique_ptr<NyGeEntity3d> image(circle.project(xz, dir));
  ASSERT_TRUE(image && image->type() == NyGe::kEllipArc3d);
  const NyGeEllipArc3d& e = static_cast<const NyGeEllipArc3d&>(*image);
  for (double t : {0.0, 0.9, 2.5, 4.0})
    EXPECT_TRUE(e.evalPoint(t).isEqualTo(circle.evalPoint(t).project(xz, dir), NyGeTol(1e-9)))
        << "t " << t;
}

TEST(NyGeEllipArc3d, PointTestsAndJoin)
{
  NyGeEllipArc3d e(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 1, 0, 1);
  EXPECT_FALSE(e.isOn(NyGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(e.isOn(NyGePoint3d(2, 0, 1e-11)));
  EXPECT_TRUE(e.isInside(NyGePoint3d(0, 0, 0)));
  EXPECT_FALSE(e.isInside(NyGePoint3d(2 + 2e-10, 0, 0)));
  e.joinWith(NyGeEllipArc3d(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2,
                            1, 1, 2));
  EXPECT_NEAR(e.endAng(), 2.0, 1e-12);
  // The other arc describes the ellipse with exchanged axes.
  e.joinWith(NyGeEllipArc3d(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), NyGeVector3d(-1, 0, 0), 1,
                            2, 2 - kPi / 2, 3 - kPi / 2));
  EXPECT_NEAR(e.endAng(), 3.0, 1e-12);
  EXPECT_EQ(codeOf(
                [&]
                {
                  e.joinWith(NyGeEllipArc3d(NyGePoint3d(1, 0, 0), NyGeVector3d(1, 0, 0),
                                            NyGeVector3d(0, 1, 0), 2, 1, 3, 4));
                }),
            eInvalidInput);
}

TEST(NyGeEllipArc3d, ClosestPointsAndIntersections)
{
  const NyGeEllipArc3d e(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 3, 1);
  RandomSource rnd(3);
  for (int i = 0; i < 30; ++i)
  {
    const NyGePoint3d p(rnd(-6, 6), rnd(-6, 6), rnd(-2, 2));
    const NyGePoint3d q = e.closestPointTo(p);
    double brute = 1e300;
    for (int k = 0; k < 20000; ++k)
      brute = std::min(brute, e.evalPoint(2 * kPi * k / 20000.0).distanceTo(p));
    EXPECT_LE(q.distanceTo(p), brute + 1e-9) << "point " << i;
  }
  NyGePointOnCurve3d a, b;
  // A line parallel to the plane that misses: the tangent point on its side.
  const NyGeLine3d above(NyGePoint3d(0, 4, 0), NyGeVector3d(1, 0, 0));
  e.getClosestPointTo(above, a, b);
  EXPECT_TRUE(a.point().isEqualTo(NyGePoint3d(0, 1, 0)));
  EXPECT_TRUE(b.point().isEqualTo(NyGePoint3d(0, 4, 0)));
  // A crossing line: distance 0.
  const NyGeLine3d across(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 1, 0));
  e.getClosestPointTo(across, a, b);
  EXPECT_NEAR(a.point().distanceTo(b.point()), 0.0, 1e-9);
  int n = 0;
  NyGePoint3d p1, p2;
  EXPECT_TRUE(e.intersectWith(NyGeLine3d(NyGePoint3d(0, -5, 0), NyGeVector3d(0, 1, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(p1.y), 1.0, 1e-12);
  EXPECT_TRUE(e.intersectWith(NyGePlane(NyGePoint3d(1.5, 0, 0), NyGeVector3d(1, 0, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(p1.x, 1.5, 1e-12);
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(1 - 0.25), 1e-12);
  NyGePoint3d onPlane;
  EXPECT_TRUE(e.closestPointTo(NyGePlane(NyGePoint3d(0, 0, 2), NyGeVector3d(0, 0, 1)), onPlane)
                  .isEqualTo(e.startPoint()));
}

TEST(NyGeEllipArc3d, DegeneracyAreaAndPeriod)
{
  NyGe::EntityKind kind = NyGe::kEntity3d;
  EXPECT_TRUE(
      NyGeEllipArc3d(NyGePoint3d(), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 1, 1, 1)
          .isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition3d);
  EXPECT_TRUE(NyGeEllipArc3d(NyGePoint3d(), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 0)
                  .isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kLineSeg3d);
  const NyGeEllipArc3d half(NyGePoint3d(), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 1, 0,
                            kPi);
  double area = 0;
  EXPECT_TRUE(half.area(0, kPi, area));
  EXPECT_NEAR(area, kPi, 1e-12); // half of pi a b
  EXPECT_FALSE(half.area(0, 7, area));
  double period = 0;
  EXPECT_FALSE(half.isPeriodic(period));
  EXPECT_DOUBLE_EQ(period, 2 * kPi);
  EXPECT_TRUE(NyGeEllipArc3d(NyGePoint3d(), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 2, 1, 0,
                             2 * kPi - 1e-11)
                  .isClosed());
}
} // namespace

#include "NyGeCurve2d.h"
#include "NyGePolyline3d.h"

namespace
{
TEST(NyGeArc3dTo2d, ConversionsKeepPointsAtTheirParameters)
{
  const NyGeCircArc3d up(NyGePoint3d(1, 2, 5), NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0), 2, 0.5,
                         2.5);
  const NyGeCircArc3d down(NyGePoint3d(1, 2, 5), NyGeVector3d(0, 0, -1), NyGeVector3d(0, 1, 0), 2,
                           0.5, 2.5);
  const NyGeEllipArc3d tilted(NyGePoint3d(0, 0, 1), NyGeVector3d(1, 0, 1), NyGeVector3d(0, 1, 0), 3,
                              1, 0.2, 3.0);
  const NyGeCurve3d* curves[] = {&up, &down, &tilted};
  const NyGe::EntityKind kinds[] = {NyGe::kCircArc2d, NyGe::kCircArc2d, NyGe::kEllipArc2d};
  for (int i = 0; i < 3; ++i)
  {
    std::unique_ptr<NyGeCurve2d> flat(curves[i]->convertTo2d());
    ASSERT_TRUE(flat) << "curve " << i;
    EXPECT_EQ(flat->type(), kinds[i]);
    NyGeInterval r;
    curves[i]->getInterval(r);
    for (int k = 0; k <= 10; ++k)
    {
      const double t = r.lowerBound() + (r.upperBound() - r.lowerBound()) * k / 10;
      const NyGePoint3d p = curves[i]->evalPoint(t);
      EXPECT_TRUE(flat->evalPoint(t).isEqualTo(NyGePoint2d(p.x, p.y), NyGeTol(1e-9)))
          << "curve " << i << " t " << t;
    }
  }
  const NyGeCircArc3d vertical(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), 1.0);
  std::unique_ptr<NyGeCurve2d> seg(vertical.convertTo2d());
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->type(), NyGe::kLineSeg2d);

  NyGePoint3dArray pts;
  pts.append(NyGePoint3d(0, 0, 1));
  pts.append(NyGePoint3d(3, 4, 2));
  const NyGePolyline3d pl(pts);
  std::unique_ptr<NyGeCurve2d> flatLine(pl.convertTo2d());
  ASSERT_TRUE(flatLine);
  EXPECT_EQ(flatLine->type(), NyGe::kPolyline2d);
  EXPECT_TRUE(flatLine->evalPoint(5.0).isEqualTo(NyGePoint2d(3, 4)));
}

TEST(NyGeCircArc3dFillet, BetweenTwoLines)
{
  const NyGeLine3d alongX(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  const NyGeLine3d alongY(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0));
  NyGeCircArc3d arc;
  double p1 = 5.0, p2 = 5.0;
  bool ok = false;
  arc.set(alongX, alongY, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(1, 1, 0)));
  EXPECT_TRUE(arc.normal().isEqualTo(NyGeVector3d(0, 0, 1)));
  EXPECT_TRUE(arc.refVec().isEqualTo(NyGeVector3d(0, -1, 0)));
  EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
  EXPECT_NEAR(arc.startAng(), 0.0, 1e-12);
  EXPECT_NEAR(arc.endAng(), 3 * kPi / 2, 1e-12);
  EXPECT_TRUE(arc.startPoint().isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(NyGePoint3d(0, 1, 0)));
  EXPECT_NEAR(p1, 1.0, 1e-12);
  EXPECT_NEAR(p2, 1.0, 1e-12);

  // The second hint below the corner: the quarter arc on the corner side.
  p1 = 5.0;
  p2 = -5.0;
  arc.set(alongX, alongY, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(1, -1, 0)));
  EXPECT_NEAR(arc.endAng(), kPi / 2, 1e-12);
  EXPECT_TRUE(arc.startPoint().isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(NyGePoint3d(0, -1, 0)));
  EXPECT_NEAR(p1, 1.0, 1e-12);
  EXPECT_NEAR(p2, -1.0, 1e-12);

  // Parallel lines: nothing changes.
  const NyGeLine3d parallel(NyGePoint3d(0, 3, 0), NyGeVector3d(1, 0, 0));
  const NyGeCircArc3d before = arc;
  p1 = 2.0;
  p2 = 3.0;
  arc.set(alongX, parallel, 1.0, p1, p2, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(arc.isEqualTo(before));
  EXPECT_EQ(p1, 2.0);
  EXPECT_EQ(p2, 3.0);

  // Segments that end before the tangency points give no fillet.
  const NyGeLineSeg3d shortX(NyGePoint3d(5, 0, 0), NyGePoint3d(2, 0, 0));
  const NyGeLineSeg3d shortY(NyGePoint3d(0, 5, 0), NyGePoint3d(0, 2, 0));
  p1 = 0.0;
  p2 = 0.0;
  arc.set(shortX, shortY, 1.0, p1, p2, ok);
  EXPECT_FALSE(ok);
}

TEST(NyGeCircArc3dFillet, BetweenTwoCircles)
{
  const NyGeCircArc3d left(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 10.0);
  const NyGeCircArc3d right(NyGePoint3d(15, 0, 0), NyGeVector3d(0, 0, 1), 10.0);
  const double h = std::sqrt(64.0 - 7.5 * 7.5);
  for (double radius : {2.0, -2.0})
  {
    NyGeCircArc3d arc;
    double p1 = kPi / 4, p2 = 3 * kPi / 4;
    bool ok = false;
    arc.set(left, right, radius, p1, p2, ok);
    ASSERT_TRUE(ok) << radius;
    EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(7.5, h, 0))) << radius;
    EXPECT_NEAR(arc.radius(), 2.0, 1e-12);
    EXPECT_NEAR(p1, std::atan2(h, 7.5), 1e-9);
    EXPECT_NEAR(p2, std::atan2(h, -7.5), 1e-9);
    EXPECT_NEAR(arc.startPoint().distanceTo(NyGePoint3d(0, 0, 0)), 10.0, 1e-9);
    EXPECT_NEAR(arc.endPoint().distanceTo(NyGePoint3d(15, 0, 0)), 10.0, 1e-9);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), 2.43, 0.01);
    EXPECT_LT(arc.endAng() - arc.startAng(), 2 * kPi);
  }
  // The hints below the axis pick the lower candidate.
  NyGeCircArc3d arc;
  double p1 = -kPi / 4, p2 = -3 * kPi / 4 + 2 * kPi;
  bool ok = false;
  arc.set(left, right, 2.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(7.5, -h, 0)));

  // A circle in another plane.
  const NyGeCircArc3d tilted(NyGePoint3d(15, 0, 0), NyGeVector3d(1, 0, 0), 10.0);
  arc.set(left, tilted, 2.0, p1, p2, ok);
  EXPECT_FALSE(ok);
}

TEST(NyGeCircArc3dFillet, BetweenACircleAndALine)
{
  const NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 5.0);
  const NyGeLine3d below(NyGePoint3d(0, -3, 0), NyGeVector3d(1, 0, 0));
  const double x = std::sqrt(12.0);
  // Inside the circle: the fillet touches it from within, angle 0 at that tangency.
  NyGeCircArc3d arc;
  double p1 = 0.0, p2 = 10.0;
  bool ok = false;
  arc.set(circle, below, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(x, -2, 0)));
  EXPECT_NEAR(p1, 2 * kPi - kPi / 6, 1e-9);
  EXPECT_NEAR(p2, x, 1e-9);
  EXPECT_NEAR(arc.startPoint().distanceTo(NyGePoint3d(0, 0, 0)), 5.0, 1e-9);
  EXPECT_TRUE(arc.endPoint().isEqualTo(NyGePoint3d(x, -3, 0)));

  // The same with the line first.
  p1 = 10.0;
  p2 = 0.0;
  arc.set(below, circle, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(x, -2, 0)));
  EXPECT_NEAR(p1, x, 1e-9);
  EXPECT_NEAR(p2, 2 * kPi - kPi / 6, 1e-9);

  // Outside a small circle: the fillet touches it from without.
  const NyGeCircArc3d small(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1.0);
  p1 = 0.0;
  p2 = 10.0;
  arc.set(small, below, 4.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  const double ox = std::sqrt(24.0);
  EXPECT_TRUE(arc.center().isEqualTo(NyGePoint3d(ox, 1, 0)));
  EXPECT_NEAR(arc.radius(), 4.0, 1e-12);
  EXPECT_TRUE(arc.startPoint().isEqualTo(NyGePoint3d(ox / 5, 0.2, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(NyGePoint3d(ox, -3, 0)));
  EXPECT_NEAR(p1, std::atan2(1.0, ox), 1e-9);
  EXPECT_NEAR(p2, ox, 1e-9);

  // A line that leaves the circle's plane.
  const NyGeLine3d rising(NyGePoint3d(0, -3, 0), NyGeVector3d(1, 0, 1));
  const NyGeCircArc3d before = arc;
  arc.set(circle, rising, 1.0, p1, p2, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(arc.isEqualTo(before));
  // Other kinds of curves give nothing.
  const NyGeEllipArc3d ellipse(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0),
                               5.0, 3.0);
  arc.set(ellipse, below, 1.0, p1, p2, ok);
  EXPECT_FALSE(ok);
}
} // namespace
