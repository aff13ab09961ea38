// Tests of the curve traced on a surface by a curve in its parameter space: ownership of the two
// parts, evaluation to the third derivative through the chain rule, the point-to-parameter
// search on a surface periodic in u, extents, closure, degeneracy, sampling and transforms.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeExtremaUtils.h"
#include "NyGeInterval.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbUtils.h"
#include "NyGePlane.h"
#include "NyGeSurface.h"
#include "NyGeSurfaceCurve2dTo3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

int g_liveParabolas = 0;

// t -> (t, a t^2) over a given interval; counts its live implementations.
class Parabola2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(Parabola2dImpl)
public:
  Parabola2dImpl(double a, const NyGeInterval& range) : m_a(a), m_range(range)
  {
    ++g_liveParabolas;
  }
  Parabola2dImpl(const Parabola2dImpl& other)
      : NyGeCurve2dImpl(other), m_a(other.m_a), m_range(other.m_range)
  {
    ++g_liveParabolas;
  }
  ~Parabola2dImpl() override { --g_liveParabolas; }
  NyGeEntity2dImpl* copy() const override { return new Parabola2dImpl(*this); }
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol&) const override
  {
    const auto* o = dynamic_cast<const Parabola2dImpl*>(other);
    return o && o->m_a == m_a;
  }
  void getInterval(NyGeInterval& range) const override { range = m_range; }
  void evaluate(double t, int n, NyGePoint2d* v) const override
  {
    v[0].set(t, m_a * t * t);
    if (n >= 1) v[1].set(1.0, 2.0 * m_a * t);
    if (n >= 2) v[2].set(0.0, 2.0 * m_a);
    if (n >= 3) v[3].set(0.0, 0.0);
  }

private:
  double m_a;
  NyGeInterval m_range;
};
NY_GE_DEFINE_HEAP(Parabola2dImpl)

class Parabola2d : public NyGeCurve2d
{
public:
  Parabola2d(double a, const NyGeInterval& range) : NyGeCurve2d(new Parabola2dImpl(a, range)) {}
};

// A circle of radius r about (cx, cy); r = 0 gives a single point.
class Circle2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(Circle2dImpl)
public:
  explicit Circle2dImpl(double r) : m_r(r) {}
  NyGeEntity2dImpl* copy() const override { return new Circle2dImpl(*this); }
  void getInterval(NyGeInterval& range) const override { range.set(0.0, 2.0 * kPi); }
  void evaluate(double t, int n, NyGePoint2d* v) const override
  {
    v[0].set(1.0 + m_r * std::cos(t), 1.0 + m_r * std::sin(t));
    if (n >= 1) v[1].set(-m_r * std::sin(t), m_r * std::cos(t));
    if (n >= 2) v[2].set(-m_r * std::cos(t), -m_r * std::sin(t));
    if (n >= 3) v[3].set(m_r * std::sin(t), -m_r * std::cos(t));
  }

private:
  double m_r;
};
NY_GE_DEFINE_HEAP(Circle2dImpl)

class Circle2d : public NyGeCurve2d
{
public:
  explicit Circle2d(double r) : NyGeCurve2d(new Circle2dImpl(r)) {}
};

// The unit cylinder about the z axis: (u, v) -> (cos u, sin u, v), periodic in u with period
// 2 pi; the parameter of a point is its angle in (-pi, pi].
class CylinderImpl : public NyGeSurfaceImpl
{
  NY_GE_DECLARE_HEAP(CylinderImpl)
public:
  NyGeEntity3dImpl* copy() const override { return new CylinderImpl(*this); }
  void getEnvelope(NyGeInterval& u, NyGeInterval& v) const override
  {
    u.set(0.0, 2.0 * kPi);
    v = NyGeInterval();
  }
  bool isClosedInU(const NyGeTol&) const override { return true; }
  bool isClosedInV(const NyGeTol&) const override { return false; }
  void evaluate(const NyGePoint2d& uv, int n, NyGeVector3d* values,
                NyGeVector3d* normal) const override
  {
    const int n1 = n + 1;
    for (int i = 0; i < n1 * n1; ++i)
      values[i] = NyGeVector3d(0, 0, 0);
    // The i-th derivative of (cos u, sin u) is (cos(u + i pi/2), sin(u + i pi/2)).
    for (int i = 0; i <= n; ++i)
      values[i * n1] =
          NyGeVector3d(std::cos(uv.x + i * kPi / 2), std::sin(uv.x + i * kPi / 2), 0.0);
    values[0].z = uv.y;
    if (n >= 1) values[1] = NyGeVector3d(0, 0, 1);
    if (normal) *normal = NyGeVector3d(std::cos(uv.x), std::sin(uv.x), 0.0);
  }
  NyGePoint2d paramOf(const NyGeSurface&, const NyGePoint3d& point, const NyGeUvBox*,
                      const NyGeTol&) const override
  {
    return NyGePoint2d(std::atan2(point.y, point.x), point.z);
  }
};
NY_GE_DEFINE_HEAP(CylinderImpl)

class Cylinder : public NyGeSurface
{
public:
  Cylinder() : NyGeSurface(new CylinderImpl()) {}
};

TEST(NyGeSurfaceCurve2dTo3d, LineOnThePlaneIsASegment)
{
  const NyGeLineSeg2d line(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  const NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeSurfaceCurve2dTo3d curve(line, plane);
  EXPECT_EQ(curve.type(), NyGe::kSurfaceCurve2dTo3d);
  EXPECT_TRUE(curve.isKindOf(NyGe::kCurve3d));
  EXPECT_TRUE(curve.evalPoint(0).isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(curve.evalPoint(1).isEqualTo(NyGePoint3d(1, 0, 0)));
  NyGeVector3dArray d;
  curve.evalPoint(0.5, 3, d);
  ASSERT_EQ(d.length(), 3u);
  EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(1, 0, 0)));
  EXPECT_TRUE(d[1].isEqualTo(NyGeVector3d(0, 0, 0)));
  NyGeInterval range;
  curve.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(range.upperBound(), 1.0);
  EXPECT_NEAR(curve.paramOf(NyGePoint3d(0.25, 0, 0)), 0.25, 1e-12);
  double t = -1;
  EXPECT_TRUE(curve.isOn(NyGePoint3d(0.75, 0, 0), t));
  EXPECT_NEAR(t, 0.75, 1e-12);
  EXPECT_FALSE(curve.isOn(NyGePoint3d(0.75, 0, 1), t));
  EXPECT_FALSE(curve.isClosed());
  // Both parts are owned copies.
  EXPECT_NE(static_cast<const void*>(curve.uvcurve()), static_cast<const void*>(&line));
  EXPECT_TRUE(curve.surfaceCurveImpl()->ownsUvcurve());
  EXPECT_TRUE(curve.surfaceCurveImpl()->ownsSurface());
}

TEST(NyGeSurfaceCurve2dTo3d, ChainRuleToTheThirdDerivative)
{
  // (t, t^2) on the cylinder: (cos t, sin t, t^2).
  const Parabola2d flat(1.0, NyGeInterval(-1.0, 2.0));
  const Cylinder cylinder;
  const NyGeSurfaceCurve2dTo3d curve(flat, cylinder);
  for (double t : {-0.5, 0.3, 1.7})
  {
    NyGeVector3dArray d;
    const NyGePoint3d p = curve.evalPoint(t, 3, d);
    EXPECT_TRUE(p.isEqualTo(NyGePoint3d(std::cos(t), std::sin(t), t * t))) << t;
    ASSERT_EQ(d.length(), 3u);
    EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(-std::sin(t), std::cos(t), 2 * t))) << t;
    EXPECT_TRUE(d[1].isEqualTo(NyGeVector3d(-std::cos(t), -std::sin(t), 2))) << t;
    EXPECT_TRUE(d[2].isEqualTo(NyGeVector3d(std::sin(t), -std::cos(t), 0))) << t;
  }
  NyGePoint3d values[5];
  values[0].set(7, 7, 7);
  EXPECT_EQ(codeOf([&] { curve.surfaceCurveImpl()->evaluate(4, values, 0.0); }),
            eNotImplementedYet);
  EXPECT_TRUE(values[0].isEqualTo(NyGePoint3d(7, 7, 7)));

  // The chain rule helper with a general table: u = t, v = t^2 through S(u, v) = (u v, u, v).
  NyGeVector3d table[16];
  const double u = 2.0, v = 4.0;
  table[0] = NyGeVector3d(u * v, u, v);
  table[1 * 4 + 0] = NyGeVector3d(v, 1, 0); // Su
  table[0 * 4 + 1] = NyGeVector3d(u, 0, 1); // Sv
  table[1 * 4 + 1] = NyGeVector3d(1, 0, 0); // Suv
  const NyGePoint2d c[4] = {NyGePoint2d(u, v), NyGePoint2d(1, 2 * u), NyGePoint2d(0, 2),
                            NyGePoint2d(0, 0)};
  NyGePoint3d out[4];
  nyGeChainRuleDerivatives(3, table, c, out);
  // S(t) = (t^3, t, t^2): derivatives (3t^2, 1, 2t), (6t, 0, 2), (6, 0, 0) at t = 2.
  EXPECT_TRUE(out[1].isEqualTo(NyGePoint3d(12, 1, 4)));
  EXPECT_TRUE(out[2].isEqualTo(NyGePoint3d(12, 0, 2)));
  EXPECT_TRUE(out[3].isEqualTo(NyGePoint3d(6, 0, 0)));
  NyGeVector3d bigTable[25];
  EXPECT_EQ(codeOf([&] { nyGeChainRuleDerivatives(4, bigTable, c, out); }), eNotImplementedYet);
}

TEST(NyGeSurfaceCurve2dTo3d, OwnershipFlags)
{
  NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  NyGeLineSeg2d line(NyGePoint2d(0, 0), NyGePoint2d(1, 1));
  EXPECT_EQ(codeOf([&] { NyGeSurfaceCurve2dTo3d c(nullptr, &plane, 15); }), eNullPtr);
  EXPECT_EQ(codeOf([&] { NyGeSurfaceCurve2dTo3d c(&line, nullptr, 15); }), eNullPtr);
  EXPECT_EQ(codeOf([&] { NyGeSurfaceCurve2dTo3d c(&line, &plane, 0); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { NyGeSurfaceCurve2dTo3d c(&line, &plane, 3); }), eInvalidInput);

  // Refer to both.
  const NyGeSurfaceCurve2dTo3d referring(&line, &plane, 15);
  EXPECT_EQ(static_cast<const void*>(referring.uvcurve()), static_cast<const void*>(&line));
  EXPECT_EQ(static_cast<const void*>(referring.surface()), static_cast<const void*>(&plane));
  EXPECT_FALSE(referring.surfaceCurveImpl()->ownsUvcurve());
  // A copy owns copies of both.
  const NyGeSurfaceCurve2dTo3d copied(referring);
  EXPECT_NE(static_cast<const void*>(copied.uvcurve()), static_cast<const void*>(&line));
  EXPECT_NE(static_cast<const void*>(copied.surface()), static_cast<const void*>(&plane));
  EXPECT_TRUE(copied.surfaceCurveImpl()->ownsUvcurve());
  EXPECT_TRUE(copied.surfaceCurveImpl()->ownsSurface());
  EXPECT_TRUE(copied.isEqualTo(referring));
  EXPECT_TRUE(copied.evalPoint(1).isEqualTo(NyGePoint3d(1, 1, 0)));

  // Copy both.
  const NyGeSurfaceCurve2dTo3d copying(&line, &plane, 5);
  EXPECT_NE(static_cast<const void*>(copying.uvcurve()), static_cast<const void*>(&line));
  EXPECT_TRUE(copying.surfaceCurveImpl()->ownsSurface());

  // Take both: the curve and the surface go with the surface curve.
  const int before = g_liveParabolas;
  {
    NyGeSurfaceCurve2dTo3d taking(new Parabola2d(1.0, NyGeInterval(0, 1)), new NyGePlane(plane),
                                  10);
    EXPECT_EQ(g_liveParabolas, before + 1);
    NyGeSurfaceCurve2dTo3d other;
    other = taking;
    EXPECT_EQ(g_liveParabolas, before + 2);
    EXPECT_TRUE(other.evalPoint(1).isEqualTo(NyGePoint3d(1, 1, 0)));
  }
  EXPECT_EQ(g_liveParabolas, before);
  // A curve taken over is deleted when the surface part is refused.
  EXPECT_EQ(
      codeOf([&] { NyGeSurfaceCurve2dTo3d c(new Parabola2d(1.0, NyGeInterval(0, 1)), &plane, 2); }),
      eInvalidInput);
  EXPECT_EQ(g_liveParabolas, before);
}

TEST(NyGeSurfaceCurve2dTo3d, SearchThroughAPeriodOfTheSurface)
{
  // The 2D curve runs over u in [6.0, 6.28]; the cylinder gives the point's u as -0.1.
  const NyGeLineSeg2d flat(NyGePoint2d(6.0, 0.0), NyGePoint2d(6.28, 0.0));
  const Cylinder cylinder;
  const NyGeSurfaceCurve2dTo3d curve(flat, cylinder);
  const NyGePoint3d p(std::cos(-0.1), std::sin(-0.1), 0.0);
  EXPECT_NEAR(cylinder.paramOf(p).x, -0.1, 1e-15);
  const double expected = (2 * kPi - 0.1 - 6.0) / 0.28;
  double t = -1;
  EXPECT_TRUE(curve.isOn(p, t));
  EXPECT_NEAR(t, expected, 1e-9);
  EXPECT_NEAR(curve.paramOf(p), expected, 1e-9);
  EXPECT_TRUE(curve.evalPoint(t).isEqualTo(p));
  // Within a range that stops short of the point, the range's end nearest to it.
  const NyGeInterval range(0.0, 0.5);
  EXPECT_NEAR(curve.paramOf(p, &range), 0.5, 1e-9);
  // A point off the cylinder is not on the curve.
  EXPECT_FALSE(curve.isOn(NyGePoint3d(2 * std::cos(-0.1), 2 * std::sin(-0.1), 0.0), t));

  // The shifts that put -0.1 into [5.95 - 0.628, 6.28 + 0.628]: only k = 1.
  int kMin = 0, kMax = 0;
  EXPECT_TRUE(nyGePeriodShiftRange(NyGeInterval(-0.1, -0.1),
                                   NyGeInterval(6.0 - 0.2 * kPi, 6.28 + 0.2 * kPi), &kMin, &kMax,
                                   2 * kPi, 0.0));
  EXPECT_EQ(kMin, 1);
  EXPECT_EQ(kMax, 1);
  EXPECT_FALSE(nyGePeriodShiftRange(NyGeInterval(0.0, 1.0), NyGeInterval(2.0, 3.0), &kMin, &kMax,
                                    0.0, 1e-9));
  EXPECT_EQ(kMin, 0);
  double period = 0;
  EXPECT_TRUE(nyGeSurfacePeriod(true, cylinder, &period, 1e-9));
  EXPECT_NEAR(period, 2 * kPi, 1e-15);
  EXPECT_FALSE(nyGeSurfacePeriod(false, cylinder, &period, 1e-9));
  EXPECT_FALSE(nyGeSurfacePeriod(true, nyGeXYPlane, &period, 1e-9));
}

TEST(NyGeSurfaceCurve2dTo3d, ExtentsClosureAndSampling)
{
  const NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeSurfaceCurve2dTo3d diagonal(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 2)), plane);
  // The surface patch under the curve.
  const NyGeExtents3d ext = diagonal.getGeomExtents(NyGeInterval(0, 1));
  EXPECT_LT(ext.minPoint().distanceTo(NyGePoint3d(0, 0, 0)), 1e-9);
  EXPECT_LT(ext.maxPoint().distanceTo(NyGePoint3d(1, 2, 0)), 1e-9);

  const Cylinder cylinder;
  const NyGeSurfaceCurve2dTo3d quarter(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(kPi / 2, 0)),
                                       cylinder);
  const NyGeExtents3d sampled = quarter.sampledExtents();
  EXPECT_LT(sampled.minPoint().distanceTo(NyGePoint3d(0, 0, 0)), 1e-9);
  EXPECT_LT(sampled.maxPoint().distanceTo(NyGePoint3d(1, 1, 0)), 1e-9);
  NyGePoint3dArray points;
  quarter.getSamplePoints(0.0, 1.0, 0.0, points, nullptr);
  ASSERT_GT(points.length(), 4u);
  for (unsigned int i = 0; i < points.length(); ++i)
    EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 1.0, 1e-12);
  // The default tolerance: a hundredth of the box of ten samples.
  EXPECT_NEAR(quarter.surfaceCurveImpl()->defaultApproxEps(), 0.01, 1e-12);

  EXPECT_FALSE(quarter.isClosed());
  const NyGeSurfaceCurve2dTo3d round(NyGeLineSeg2d(NyGePoint2d(0, 3), NyGePoint2d(2 * kPi, 3)),
                                     cylinder);
  EXPECT_TRUE(round.isClosed());

  // Without parts.
  const NyGeSurfaceCurve2dTo3d empty;
  EXPECT_EQ(empty.uvcurve(), nullptr);
  EXPECT_EQ(codeOf([&] { empty.getGeomExtents(NyGeInterval(0, 1)); }), eNullObjectPointer);
  EXPECT_EQ(codeOf([&] { empty.evalPoint(0.0); }), eNullObjectPointer);
  const NyGeExtents3d none =
      NyGeSurfaceCurve2dTo3d(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0)), plane)
          .getGeomExtents(NyGeInterval(0, 1));
  EXPECT_TRUE(none.isValidExtents());
}

TEST(NyGeSurfaceCurve2dTo3d, DegeneracyReversalAndTransforms)
{
  const Cylinder cylinder;
  NyGe::EntityKind kind = NyGe::kEntity3d;
  const NyGeSurfaceCurve2dTo3d point(Circle2d(0.0), cylinder);
  EXPECT_TRUE(point.isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition3d);
  const NyGeSurfaceCurve2dTo3d ring(Circle2d(0.5), cylinder);
  EXPECT_FALSE(ring.isDegenerate(kind));
  const NyGeSurfaceCurve2dTo3d line(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(0, 1)), cylinder);
  EXPECT_FALSE(line.isDegenerate(kind));

  NyGeSurfaceCurve2dTo3d reversed(line);
  reversed.reverseParam();
  EXPECT_TRUE(reversed.evalPoint(0).isEqualTo(line.evalPoint(1)));
  double period = 0;
  EXPECT_FALSE(line.isPeriodic(period));

  // A referenced surface is moved in place.
  NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  NyGeLineSeg2d flat(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  NyGeSurfaceCurve2dTo3d onPlane(&flat, &plane, 15);
  onPlane.transformBy(NyGeMatrix3d::translation(NyGeVector3d(0, 0, 5)));
  EXPECT_TRUE(onPlane.evalPoint(1).isEqualTo(NyGePoint3d(1, 0, 5)));
  EXPECT_TRUE(plane.evalPoint(NyGePoint2d(0, 0)).isEqualTo(NyGePoint3d(0, 0, 5)));
  EXPECT_TRUE(flat.evalPoint(1).isEqualTo(NyGePoint2d(1, 0)));
}
} // namespace
