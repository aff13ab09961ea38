// Tests of the 3D curve defaults on small curves that supply only their interval, evaluation and
// copy: end points, point tests, closest points, sampling, lengths and arc-length parameters.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCurve2d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

// A circle of radius r in the XY plane over a chosen interval; optionally periodic.
class CircleImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(CircleImpl)
public:
  CircleImpl(double r, const NyGeInterval& range, bool periodic,
             const NyGePoint3d& c = NyGePoint3d(0, 0, 0))
      : m_r(r), m_range(range), m_periodic(periodic), m_c(c)
  {
  }
  NyGeEntity3dImpl* copy() const override { return new CircleImpl(*this); }
  void getInterval(NyGeInterval& range) const override { range = m_range; }
  bool isPeriodic(double& period) const override
  {
    if (m_periodic) period = 2 * kPi;
    return m_periodic;
  }
  void evaluate(int n, NyGePoint3d* v, double t) const override
  {
    v[0].set(m_c.x + m_r * std::cos(t), m_c.y + m_r * std::sin(t), m_c.z);
    if (n >= 1) v[1].set(-m_r * std::sin(t), m_r * std::cos(t), 0);
    if (n >= 2) v[2].set(-m_r * std::cos(t), -m_r * std::sin(t), 0);
    if (n >= 3) v[3].set(m_r * std::sin(t), -m_r * std::cos(t), 0);
  }
  double m_r;
  NyGeInterval m_range;
  bool m_periodic;
  NyGePoint3d m_c;
};
NY_GE_DEFINE_HEAP(CircleImpl)

// A closed square polygon parametrised over [0, 4] (a corner at the closing point).
class SquareImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(SquareImpl)
public:
  NyGeEntity3dImpl* copy() const override { return new SquareImpl(*this); }
  void getInterval(NyGeInterval& range) const override { range = NyGeInterval(0.0, 4.0); }
  bool isPeriodic(double&) const override { return false; }
  void evaluate(int n, NyGePoint3d* v, double t) const override
  {
    const NyGePoint3d c[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    int i = static_cast<int>(std::floor(t));
    i = i < 0 ? 0 : (i > 3 ? 3 : i);
    const double f = t - i;
    v[0] = c[i] + (c[i + 1] - c[i]) * f;
    if (n >= 1) v[1].set(c[i + 1].x - c[i].x, c[i + 1].y - c[i].y, 0);
    for (int k = 2; k <= n; ++k)
      v[k].set(0, 0, 0);
  }
};
NY_GE_DEFINE_HEAP(SquareImpl)

class TestCurve : public NyGeCurve3d
{
public:
  explicit TestCurve(NyGeCurve3dImpl* impl) : NyGeCurve3d(impl) {}
};

TEST(NyGeCurve3dDefaults, EndPointsAndRatios)
{
  TestCurve arc(new CircleImpl(1, NyGeInterval(2.0, 4.0), false));
  NyGePoint3d p;
  EXPECT_TRUE(arc.evalPointAtRatio(0.5, p));
  EXPECT_TRUE(p.isEqualTo(arc.evalPoint(3.0)));
  EXPECT_FALSE(arc.evalPointAtRatio(1.5, p));
  try
  {
    arc.evalPointAtRatio(1.5);
    FAIL();
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eNotApplicable);
  }
  TestCurve endless(new CircleImpl(1, NyGeInterval(true, 0.0), false));
  EXPECT_FALSE(endless.evalPointAtRatio(0.5, p));
  try
  {
    endless.evalPointAtRatio(0.5);
    FAIL();
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eCurveEndsMissed);
  }
  EXPECT_FALSE(endless.isClosed());
  NyGeVector3dArray d;
  const NyGePoint3d q = arc.evalPoint(0.0, 5, d);
  EXPECT_TRUE(q.isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_EQ(d.length(), 3u) << "at most three derivatives";
}

TEST(NyGeCurve3dDefaults, ParameterTests)
{
  TestCurve full(new CircleImpl(1, NyGeInterval(0.0, 2 * kPi), true));
  EXPECT_TRUE(full.isOn(2 * kPi + 1e-13)); // within the interval's tolerance
  EXPECT_TRUE(full.isOn(4 * kPi));         // outside, but on the start point
  EXPECT_FALSE(TestCurve(new CircleImpl(1, NyGeInterval(0.0, 1.0), false)).isOn(2.0));
  EXPECT_TRUE(full.isClosed());
  NyGe::EntityKind kind = NyGe::kEntity3d;
  EXPECT_FALSE(full.isDegenerate(kind)) << "a closed curve whose midpoint lies away from its ends";
  TestCurve tiny(new CircleImpl(1e-12, NyGeInterval(0.0, 1.0), false));
  EXPECT_TRUE(tiny.isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition3d);
}

TEST(NyGeCurve3dDefaults, ClosestPointsToAPoint)
{
  TestCurve arc(new CircleImpl(2, NyGeInterval(0.0, kPi), false));
  RandomSource rnd(41);
  for (int n = 0; n < 50; ++n)
  {
    const double a = rnd(0.05, kPi - 0.05);
    const NyGePoint3d p(5 * std::cos(a), 5 * std::sin(a), rnd(-1, 1));
    double t = -1;
    const NyGePoint3d c = arc.closestPointTo(p, &t, nullptr);
    EXPECT_NEAR(t, a, 1e-7);
    EXPECT_TRUE(c.isEqualTo(NyGePoint3d(2 * std::cos(a), 2 * std::sin(a), 0), NyGeTol(1e-6)));
    EXPECT_NEAR(arc.distanceTo(p), std::sqrt(9 + p.z * p.z), 1e-7);
  }
  // below the arc: the nearest end
  double t = -1;
  arc.closestPointTo(NyGePoint3d(3, -1, 0), &t, nullptr);
  EXPECT_NEAR(t, 0.0, 1e-9);
  double param = -1;
  EXPECT_TRUE(arc.isOn(NyGePoint3d(0, 2, 0), param));
  EXPECT_NEAR(param, kPi / 2, 1e-7);
  EXPECT_FALSE(arc.isOn(NyGePoint3d(0, 2.1, 0), param));
  EXPECT_NEAR(param, kPi / 2, 1e-7) << "the parameter is written also when the point is off";
  NyGePointOnCurve3d poc;
  arc.getClosestPointTo(NyGePoint3d(0, 7, 0), poc);
  EXPECT_EQ(poc.curve(), &arc);
  EXPECT_TRUE(poc.point().isEqualTo(NyGePoint3d(0, 2, 0), NyGeTol(1e-6)));
}

TEST(NyGeCurve3dDefaults, ClosestPointsBetweenCurvesMatchBruteForce)
{
  RandomSource rnd(43);
  for (int n = 0; n < 20; ++n)
  {
    TestCurve a(new CircleImpl(rnd(1, 3), NyGeInterval(0.0, rnd(1, 6)), false,
                               NyGePoint3d(rnd(-3, 3), rnd(-3, 3), rnd(-1, 1))));
    TestCurve b(new CircleImpl(rnd(1, 3), NyGeInterval(-1.0, rnd(1, 5)), false,
                               NyGePoint3d(rnd(-3, 3), rnd(-3, 3), rnd(-1, 1))));
    NyGePointOnCurve3d pa, pb;
    a.getClosestPointTo(b, pa, pb);
    const double got = pa.point().distanceTo(pb.point());
    double brute = 1e300;
    NyGeInterval ra, rb;
    a.getInterval(ra);
    b.getInterval(rb);
    for (int i = 0; i <= 400; ++i)
      for (int j = 0; j <= 400; ++j)
      {
        const double d =
            a.evalPoint(ra.lowerBound() + (ra.upperBound() - ra.lowerBound()) * i / 400)
                .distanceTo(
                    b.evalPoint(rb.lowerBound() + (rb.upperBound() - rb.lowerBound()) * j / 400));
        brute = d < brute ? d : brute;
      }
    EXPECT_LE(got, brute + 1e-6) << "case " << n;
  }
}

TEST(NyGeCurve3dDefaults, UniformSamples)
{
  struct Case
  {
    NyGeCurve3dImpl* impl;
    unsigned int count;
  };
  TestCurve open(new CircleImpl(1, NyGeInterval(0.0, 1.0), false));
  TestCurve periodic(new CircleImpl(1, NyGeInterval(0.0, 2 * kPi), true));
  TestCurve smooth(new CircleImpl(1, NyGeInterval(0.0, 2 * kPi), false));
  TestCurve square(new SquareImpl());
  NyGePoint3dArray points;
  open.getSamplePoints(5, points);
  ASSERT_EQ(points.length(), 5u);
  EXPECT_TRUE(points[1].isEqualTo(open.evalPoint(0.25)));
  EXPECT_TRUE(points[4].isEqualTo(open.evalPoint(1.0)));
  periodic.getSamplePoints(5, points);
  EXPECT_EQ(points.length(), 4u);
  smooth.getSamplePoints(5, points);
  EXPECT_EQ(points.length(), 4u) << "matching tangents at the closing point";
  square.getSamplePoints(5, points);
  ASSERT_EQ(points.length(), 5u) << "a corner at the closing point keeps the end";
  EXPECT_TRUE(points[4].isEqualTo(points[0]));
  open.getSamplePoints(1, points);
  EXPECT_EQ(points.length(), 1u);
  open.getSamplePoints(0, points);
  EXPECT_EQ(points.length(), 0u);
  NyGePoint3dArray two;
  two.append(NyGePoint3d(9, 9, 9));
  two.append(NyGePoint3d(8, 8, 8));
  open.appendSamplePoints(3, two);
  EXPECT_EQ(two.length(), 5u);
  NyGeInterval half(true, 0.0);
  NyGePoint3dArray none;
  none.append(NyGePoint3d(1, 1, 1));
  open.appendSamplePoints(&half, 0.1, none);
  EXPECT_EQ(none.length(), 1u);
  open.getSamplePoints(&half, 0.1, none);
  EXPECT_EQ(none.length(), 0u);
}

TEST(NyGeCurve3dDefaults, LengthAndParamAtLength)
{
  TestCurve arc(new CircleImpl(2, NyGeInterval(0.0, kPi), false));
  EXPECT_NEAR(arc.length(), 2 * kPi, 1e-6);
  EXPECT_NEAR(arc.paramAtLength(0.0, kPi), kPi / 2, 1e-6);
  EXPECT_NEAR(arc.paramAtLength(kPi, kPi, false), kPi / 2, 1e-6);
  EXPECT_DOUBLE_EQ(arc.paramAtLength(0.0, 100.0), kPi);
  RecordingErrorFunc rec;
  EXPECT_DOUBLE_EQ(arc.paramAtLength(kPi, 100.0, false), 0.0);
  EXPECT_EQ(rec.codes().at(0), eInvalidInput);
  TestCurve endless(new CircleImpl(1, NyGeInterval(true, 0.0), false));
  endless.length();
  EXPECT_EQ(rec.codes().back(), eNotImplementedYet);
}

TEST(NyGeCurve3dDefaults, AreaLinearityAndPlanarity)
{
  TestCurve half(new CircleImpl(1, NyGeInterval(0.0, kPi), false));
  double area = 0;
  ASSERT_TRUE(half.area(0.0, 0.0, area, NyGeTol(1e-6)));
  EXPECT_NEAR(area, kPi / 2, 1e-5);
  ASSERT_TRUE(half.area(0.0, kPi / 2, area, NyGeTol(1e-6)));
  EXPECT_NEAR(area, kPi / 4 - 0.5, 1e-5) << "the quarter closed by its chord";
  NyGePlane plane;
  EXPECT_TRUE(half.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(NyGeVector3d::unitZ));
  NyGeLine3d line;
  EXPECT_FALSE(half.isLinear(line));
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 2, 3));
  EXPECT_TRUE(seg.isLinear(line));
  EXPECT_TRUE(seg.isPlanar(plane));
}

TEST(NyGeCurve3dDefaults, BoundBlocks)
{
  TestCurve arc(new CircleImpl(1, NyGeInterval(0.0, kPi / 2), false));
  NyGePoint3d lo, hi;
  arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, -1e-8, 1e-9);
  EXPECT_NEAR(hi.x, 1 + 1e-8, 1e-9);
  EXPECT_NEAR(hi.y, 1 + 1e-8, 1e-9);
  EXPECT_FALSE(arc.boundBlock().isBox());
}

TEST(NyGeCurve3dDefaults, ClosestEndPoints)
{
  TestCurve a(new CircleImpl(1, NyGeInterval(0.0, 1.0), false));
  const NyGeLineSeg3d b(NyGePoint3d(3, 0, 0), NyGePoint3d(5, 0, 0));
  NyGePoint3d pa, pb;
  double ta = -1, tb = -1;
  EXPECT_TRUE(NyGeCurve3dImpl::closestEndPoints(a, b, pa, pb, ta, tb, nyGeDefaultTol));
  EXPECT_NEAR(ta, 0.0, 1e-9);
  EXPECT_TRUE(pb.isEqualTo(NyGePoint3d(3, 0, 0), NyGeTol(1e-9)));
  TestCurve c(new CircleImpl(1, NyGeInterval(), false));
  TestCurve d(new CircleImpl(2, NyGeInterval(), false));
  EXPECT_FALSE(NyGeCurve3dImpl::closestEndPoints(c, d, pa, pb, ta, tb, nyGeDefaultTol));
}
} // namespace

namespace
{
TEST(NyGeCurve3dDefaults, ProjectionPassesThroughProjectedPoints)
{
  TestCurve arc(new CircleImpl(2, NyGeInterval(0.5, 2.5), false, NyGePoint3d(1, 2, 3)));
  const NyGePlane plane(NyGePoint3d(0, 0, -1), NyGeVector3d(0.3, 0.2, 1));
  const NyGeVector3d direction(0.1, -0.2, 1);
  std::unique_ptr<NyGeEntity3d> projected(arc.project(plane, direction, NyGeTol(1e-9)));
  ASSERT_NE(projected, nullptr);
  ASSERT_TRUE(projected->isKindOf(NyGe::kCurve3d));
  const NyGeCurve3d& curve = static_cast<const NyGeCurve3d&>(*projected);
  const NyGeVector3d n = plane.normal();
  for (int i = 0; i <= 10; ++i)
  {
    const NyGePoint3d p = arc.evalPoint(0.5 + 0.2 * i);
    // The point moved along the direction onto the plane.
    const double s = -(p - plane.pointOnPlane()).dotProduct(n) / direction.dotProduct(n);
    const NyGePoint3d expected = p + direction * s;
    EXPECT_LT(curve.closestPointTo(expected).distanceTo(expected), 1e-6) << "sample " << i;
  }
  NyGeInterval range;
  curve.getInterval(range);
  for (int i = 0; i <= 10; ++i)
  {
    const NyGePoint3d q = curve.evalPoint(range.lowerBound() + range.length() * i / 10.0);
    EXPECT_TRUE(plane.isOn(q, NyGeTol(1e-6))) << "sample " << i;
  }
  std::unique_ptr<NyGeEntity3d> ortho(arc.orthoProject(plane, NyGeTol(1e-9)));
  ASSERT_NE(ortho, nullptr);
  const NyGePoint3d p = arc.evalPoint(1.0);
  const NyGePoint3d expected = p - n * (p - plane.pointOnPlane()).dotProduct(n);
  EXPECT_LT(static_cast<const NyGeCurve3d&>(*ortho).closestPointTo(expected).distanceTo(expected),
            1e-6);
}

TEST(NyGeCurve3dDefaults, ConversionTo2dDropsZ)
{
  TestCurve arc(new CircleImpl(2, NyGeInterval(0.5, 2.5), false, NyGePoint3d(1, 2, 3)));
  std::unique_ptr<NyGeCurve2d> flat(arc.convertTo2d(NyGeTol(1e-9)));
  ASSERT_NE(flat, nullptr);
  for (int i = 0; i <= 10; ++i)
  {
    const NyGePoint3d p = arc.evalPoint(0.5 + 0.2 * i);
    const NyGePoint2d expected(p.x, p.y);
    EXPECT_LT(flat->closestPointTo(expected).distanceTo(expected), 1e-6) << "sample " << i;
  }
  EXPECT_LT(
      flat->evalPoint(0.5).distanceTo(NyGePoint2d(1 + 2 * std::cos(0.5), 2 + 2 * std::sin(0.5))),
      1e-6);
}
} // namespace
