// Tests of the spline entity base on a small control-polygon curve that keeps the base data.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeLine3d.h"
#include "NyGePointEnt2d.h"
#include "NyGeSplineEnt3d.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A polyline through control points, parametrised by vertex index, over clamped knots.
class PolygonSplineImpl : public NyGeSplineEnt3dImpl
{
  NY_GE_DECLARE_HEAP(PolygonSplineImpl)
public:
  explicit PolygonSplineImpl(const std::vector<NyGePoint3d>& points, int deg = 1)
      : m_points(points), m_degree(deg)
  {
    m_interval.set(0.0, static_cast<double>(points.size() - 1));
  }
  NyGeEntity3dImpl* copy() const override { return new PolygonSplineImpl(*this); }
  int degree() const override { return m_degree; }
  int numControlPoints() const override { return static_cast<int>(m_points.size()); }
  NyGePoint3d controlPointAt(int i) const override { return m_points.at(i); }
  void evaluate(int, NyGePoint3d* v, double t) const override
  {
    int i = static_cast<int>(t);
    i = i < 0 ? 0 : (i >= numControlPoints() - 1 ? numControlPoints() - 2 : i);
    v[0] = m_points[i] + (m_points[i + 1] - m_points[i]) * (t - i);
  }
  std::vector<NyGePoint3d> m_points;
  int m_degree;
};
NY_GE_DEFINE_HEAP(PolygonSplineImpl)

class PolygonSpline : public NyGeSplineEnt3d
{
public:
  explicit PolygonSpline(PolygonSplineImpl* impl) : NyGeSplineEnt3d(impl) {}
  PolygonSplineImpl* poly() const { return static_cast<PolygonSplineImpl*>(m_pImpl); }
};

TEST(NyGeSplineEnt3d, BaseDataAndPeriod)
{
  PolygonSpline s(new PolygonSplineImpl({{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(s.numKnots(), 0);
  double period = 42;
  EXPECT_FALSE(s.isPeriodic(period));
  EXPECT_EQ(period, 42);
  s.poly()->m_interval.set(2.0, 7.0);
  s.poly()->setPeriodicFlag(true);
  EXPECT_TRUE(s.isPeriodic(period));
  EXPECT_EQ(period, 5.0);
  EXPECT_EQ(s.type(), NyGe::kSplineEnt3d);
  EXPECT_TRUE(s.isKindOf(NyGe::kCurve3d));
}

TEST(NyGeSplineEnt3d, KnotsAndRange)
{
  PolygonSpline s(new PolygonSplineImpl({{0, 0, 0}, {1, 0, 0}}, 3));
  const double k[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  s.poly()->m_knotVector.set(9, k, 1e-9);
  EXPECT_EQ(s.order(), 4);
  EXPECT_EQ(s.poly()->rangeStartFromKnots(), 0.0);
  EXPECT_EQ(s.poly()->rangeEndFromKnots(), 2.0);
  s.poly()->setPeriodicFlag(true);
  EXPECT_EQ(s.poly()->rangeEndFromKnots(), 2.0);
  EXPECT_THROW(s.knotAt(-1), NyError_InvalidIndex);
  EXPECT_THROW(s.knotAt(9), NyError_InvalidIndex);
  NyGeEntity3d* copy = s.copy();
  s.setKnotAt(4, 1.5);
  EXPECT_EQ(s.knotAt(4), 1.5);
  EXPECT_EQ(static_cast<NyGeSplineEnt3d*>(copy)->knotAt(4), 1.0) << "the copy keeps its knots";
  delete copy;
}

TEST(NyGeSplineEnt3d, IsLinear)
{
  NyGeLine3d line;
  PolygonSpline straight(new PolygonSplineImpl({{0, 0, 0}, {1, 1e-12, 0}, {2, 0, 0}}));
  EXPECT_TRUE(straight.isLinear(line));
  EXPECT_TRUE(line.pointOnLine().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(line.linearImpl()->m_vector.isEqualTo(NyGeVector3d(2, 0, 0)));
  EXPECT_FALSE(
      PolygonSpline(new PolygonSplineImpl({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}})).isLinear(line));
  EXPECT_FALSE(PolygonSpline(new PolygonSplineImpl({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}}))
                   .isLinear(line));
  EXPECT_TRUE(PolygonSpline(new PolygonSplineImpl({{3, 3, 3}, {3, 3, 3}})).isLinear(line));
}

TEST(NyGeSplineEnt3d, NotImplementedParts)
{
  RecordingErrorFunc rec;
  PolygonSpline s(new PolygonSplineImpl({{0, 0, 0}, {1, 0, 0}}));
  EXPECT_FALSE(s.isRational());
  EXPECT_FALSE(s.hasFitData());
  EXPECT_EQ(s.continuityAtKnot(0), 0);
  s.setControlPointAt(0, NyGePoint3d(1, 1, 1));
  EXPECT_EQ(rec.codes().size(), 4u);
}

class PlainPointImpl : public NyGePointEnt2dImpl
{
};
class PlainPoint : public NyGePointEnt2d
{
public:
  PlainPoint() : NyGePointEnt2d(new PlainPointImpl()) {}
};

TEST(NyGePointEnt2d, PointReportsNotImplemented)
{
  RecordingErrorFunc rec;
  PlainPoint p;
  EXPECT_TRUE(p.point2d().isEqualTo(NyGePoint2d(0, 0)));
  EXPECT_EQ(rec.codes().at(0), eNotImplementedYet);
  EXPECT_TRUE(p.isKindOf(NyGe::kPointEnt2d) && p.isKindOf(NyGe::kEntity2d));
}
} // namespace
