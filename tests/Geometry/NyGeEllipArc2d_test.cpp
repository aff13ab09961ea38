// Tests of the 2D elliptical arc: points, parameters and closest points against closed forms,
// extents, areas, intersections with lines, the inside test, parallel tangents and the form
// taken from a circular arc.
#include "GeTestSupport.h"
#include "NyGeCircArc2d.h"
#include "NyGeEllipArc2d.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

void expectPoint(const NyGePoint2d& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}

// The ellipse x^2/9 + y^2/4 = 1 turned by 30 degrees about (1, 1).
NyGeEllipArc2d tilted(double start = 0.0, double end = 2 * kPi)
{
  const NyGeVector2d major(std::cos(kPi / 6), std::sin(kPi / 6));
  return NyGeEllipArc2d(NyGePoint2d(1, 1), major, NyGeVector2d(-major.y, major.x), 3, 2, start,
                        end);
}
} // namespace

TEST(NyGeEllipArc2d, DefaultsAndPoints)
{
  const NyGeEllipArc2d unit;
  expectPoint(unit.evalPoint(0), 1, 0);
  expectPoint(unit.evalPoint(kPi / 2), 0, 1);
  EXPECT_FALSE(unit.isClockWise());
  double period = 0;
  EXPECT_TRUE(unit.isClosed() && unit.isPeriodic(period));
  EXPECT_DOUBLE_EQ(period, 2 * kPi);

  const NyGeEllipArc2d e = tilted();
  const NyGeVector2d major(std::cos(kPi / 6), std::sin(kPi / 6)), minor(-major.y, major.x);
  for (double t : {0.0, 0.4, 2.0, 4.5})
  {
    const NyGePoint2d expected =
        NyGePoint2d(1, 1) + major * (3 * std::cos(t)) + minor * (2 * std::sin(t));
    expectPoint(e.evalPoint(t), expected.x, expected.y);
    EXPECT_NEAR(e.paramOf(expected), t, 1e-12) << t;
  }
  EXPECT_DOUBLE_EQ(e.paramOf(NyGePoint2d(1, 1)), 0.0);
  double area = 0;
  ASSERT_TRUE(e.area(0, 2 * kPi, area));
  EXPECT_NEAR(area, 6 * kPi, 1e-12);
  EXPECT_FALSE(e.area(0, 7, area));
}

TEST(NyGeEllipArc2d, SettersAndReversal)
{
  NyGeEllipArc2d e(NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1), -3, 2);
  EXPECT_DOUBLE_EQ(e.majorRadius(), 3.0);
  expectPoint(NyGePoint2d(e.majorAxis().x, e.majorAxis().y), -1, 0);
  expectPoint(e.evalPoint(0), -3, 0);
  e.setAngles(3, 1);
  EXPECT_NEAR(e.endAng(), 1 + 2 * kPi, 1e-15);
  EXPECT_TRUE(e.setInterval(NyGeInterval(5.0, 1.0)));
  EXPECT_NEAR(e.endParam(), 1 + 2 * kPi, 1e-15);

  NyGeEllipArc2d arc = tilted(0.5, 2.0);
  const NyGePoint2d s = arc.startPoint(), end = arc.endPoint();
  arc.reverseParam();
  expectPoint(arc.startPoint(), end.x, end.y);
  expectPoint(arc.endPoint(), s.x, s.y);
  EXPECT_LE(std::fabs(arc.paramToAngle()), kPi);

  NyGe::EntityKind kind = NyGe::kEntity2d;
  EXPECT_TRUE(NyGeEllipArc2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1), 2, 0)
                  .isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kLineSeg2d);
  EXPECT_TRUE(NyGeEllipArc2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1), 0, 0)
                  .isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition2d);
}

TEST(NyGeEllipArc2d, FromACircularArc)
{
  const NyGeCircArc2d cw(NyGePoint2d(2, 1), 3.0, 0.5, 2.0, NyGeVector2d(0, 1), true);
  const NyGeEllipArc2d e(cw);
  EXPECT_TRUE(e.isCircular());
  EXPECT_TRUE(e.isClockWise());
  for (double f : {0.0, 0.3, 1.0})
  {
    const NyGePoint2d a = cw.evalPoint(0.5 + 1.5 * f);
    const NyGePoint2d b = e.evalPoint(e.startParam() + (e.endParam() - e.startParam()) * f);
    expectPoint(b, a.x, a.y, 1e-12);
  }
}

TEST(NyGeEllipArc2d, ClosestPointsAndLengths)
{
  const NyGeEllipArc2d e(NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1), 3, 1);
  // Points off the ellipse: the foot is where the offset runs along the normal.
  for (const NyGePoint2d& p : {NyGePoint2d(4, 2), NyGePoint2d(-1, 0.5), NyGePoint2d(0.5, -3)})
  {
    double t = 0;
    const NyGePoint2d c = e.closestPointTo(p, &t, nullptr);
    NyGeVector2dArray d;
    e.evalPoint(t, 1, d);
    EXPECT_NEAR((p - c).dotProduct(d[0]) / d[0].length(), 0.0, 1e-9) << p.x << " " << p.y;
    // No sample of the ellipse is nearer.
    for (int i = 0; i < 720; ++i)
      EXPECT_GE(e.evalPoint(2 * kPi * i / 720).distanceTo(p), c.distanceTo(p) - 1e-12);
  }
  // The perimeter against a fine midpoint sum of the speed, and a quarter by symmetry.
  double perimeter = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i)
  {
    const double t = 2 * kPi * (i + 0.5) / n;
    perimeter += std::hypot(3 * std::sin(t), std::cos(t)) * 2 * kPi / n;
  }
  EXPECT_NEAR(e.length(1e-9), perimeter, 1e-8);
  EXPECT_NEAR(e.length(0, kPi / 2, 1e-9), perimeter / 4, 1e-8);
  EXPECT_NEAR(e.length(kPi / 2, 0, 1e-9), -perimeter / 4, 1e-8);
  EXPECT_NEAR(e.paramAtLength(0, perimeter / 4), kPi / 2, 1e-8);
  EXPECT_NEAR(e.paramAtLength(kPi, perimeter / 4, false), kPi / 2, 1e-8);
}

TEST(NyGeEllipArc2d, ExtentsAndBlocks)
{
  const NyGeEllipArc2d e = tilted();
  const NyGeExtents2d ext = e.getGeomExtents();
  // The half widths of a turned ellipse: sqrt(a^2 cos^2 + b^2 sin^2) and the like.
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  const double hx = std::sqrt(9 * c * c + 4 * s * s), hy = std::sqrt(9 * s * s + 4 * c * c);
  expectPoint(ext.minPoint(), 1 - hx, 1 - hy);
  expectPoint(ext.maxPoint(), 1 + hx, 1 + hy);
  const NyGeEllipArc2d part = tilted(0.3, 2.2);
  NyGePoint2d base;
  NyGeVector2d s1, s2;
  part.boundBlock().get(base, s1, s2);
  for (int i = 0; i <= 40; ++i)
  {
    const NyGeVector2d d = part.evalPoint(0.3 + 1.9 * i / 40) - base;
    const double det = s1.crossProduct(s2);
    const double u = d.crossProduct(s2) / det, v = s1.crossProduct(d) / det;
    EXPECT_TRUE(u >= 0 && u <= 1 && v >= 0 && v <= 1) << i;
  }
}

TEST(NyGeEllipArc2d, LinesInsideAndParallelTangents)
{
  const NyGeEllipArc2d e(NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1), 3, 2);
  int count = 0;
  NyGePoint2d p1, p2;
  ASSERT_TRUE(e.intersectWith(NyGeLine2d(NyGePoint2d(0, 1), NyGeVector2d(1, 0)), count, p1, p2));
  EXPECT_EQ(count, 2);
  const double x = 3 * std::sqrt(0.75);
  EXPECT_NEAR(std::fabs(p1.x), x, 1e-12);
  EXPECT_NEAR(p1.x, -p2.x, 1e-12);
  ASSERT_TRUE(e.intersectWith(NyGeLineSeg2d(NyGePoint2d(0, 1), NyGePoint2d(5, 1)), count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, x, 1);
  EXPECT_FALSE(e.intersectWith(NyGeLine2d(NyGePoint2d(0, 5), NyGeVector2d(1, 0)), count, p1, p2));
  EXPECT_EQ(count, 0);

  EXPECT_TRUE(e.isInside(NyGePoint2d(2.5, 0.5)));
  EXPECT_FALSE(e.isInside(NyGePoint2d(2.5, 1.5)));

  NyGeDoubleArray offsets;
  e.getParallelTangentOffsets(NyGeVector2d(1, 0), offsets);
  ASSERT_EQ(offsets.length(), 2u);
  for (unsigned int i = 0; i < 2; ++i)
    EXPECT_NEAR(std::fabs(std::sin(offsets[i])), 1.0, 1e-12);
}
