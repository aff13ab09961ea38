// Tests of the 2D curve defaults, the surface defaults and the face helpers.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeBoundedPlane.h"
#include "NyGeFaceHelpers.h"
#include "NyGeLine2d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNurbCurve2d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGeKnotVector.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

class Circle2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(Circle2dImpl)
public:
  Circle2dImpl(double r, const NyGeInterval& range) : m_r(r), m_range(range) {}
  NyGeEntity2dImpl* copy() const override { return new Circle2dImpl(*this); }
  void getInterval(NyGeInterval& range) const override { range = m_range; }
  void evaluate(double t, int n, NyGePoint2d* v) const override
  {
    v[0].set(m_r * std::cos(t), m_r * std::sin(t));
    if (n >= 1) v[1].set(-m_r * std::sin(t), m_r * std::cos(t));
    if (n >= 2) v[2].set(-m_r * std::cos(t), -m_r * std::sin(t));
  }
  double m_r;
  NyGeInterval m_range;
};
NY_GE_DEFINE_HEAP(Circle2dImpl)

class Circle2d : public NyGeCurve2d
{
public:
  Circle2d(double r, const NyGeInterval& range) : NyGeCurve2d(new Circle2dImpl(r, range)) {}
};

TEST(NyGeCurve2dDefaults, PointsSamplesAndLengths)
{
  Circle2d arc(1, NyGeInterval(2.0, 4.0));
  NyGePoint2d p;
  EXPECT_TRUE(arc.evalPointAtRatio(0.5, p));
  EXPECT_TRUE(p.isEqualTo(arc.evalPoint(3.0)));
  EXPECT_FALSE(arc.evalPointAtRatio(1.5, p));
  EXPECT_THROW(arc.evalPointAtRatio(1.5), NyError);
  Circle2d open(1, NyGeInterval(0.0, 1.0));
  NyGePoint2dArray points;
  open.getSamplePoints(5, points);
  EXPECT_EQ(points.length(), 5u);
  Circle2d full(1, NyGeInterval(0.0, 2 * kPi));
  full.getSamplePoints(5, points);
  EXPECT_EQ(points.length(), 4u);
  EXPECT_TRUE(points[3].isEqualTo(full.evalPoint(1.5 * kPi)));
  open.getSamplePoints(1, points);
  EXPECT_EQ(points.length(), 0u);
  EXPECT_NEAR(Circle2d(2, NyGeInterval(0.0, kPi)).length(), 2 * kPi, 1e-6);
  const NyGeLineSeg2d seg(NyGePoint2d(0, 0), NyGePoint2d(10, 0));
  EXPECT_NEAR(seg.paramAtLength(1.0, 4.0, false) * 10, 6.0, 1e-12);
  double t = -1;
  EXPECT_TRUE(full.isOn(NyGePoint2d(0, 1), t));
  EXPECT_NEAR(t, kPi / 2, 1e-7);
  EXPECT_NEAR(full.distanceTo(NyGePoint2d(3, 4)), 4.0, 1e-9);
  const NyGeExtents2d e =
      Circle2d(1, NyGeInterval(0.0, kPi / 2)).getGeomExtents(NyGeInterval(0.0, kPi / 2));
  EXPECT_NEAR(e.maxPoint().x, 1.0, 1e-6);
  EXPECT_NEAR(e.minPoint().y, 0.0, 1e-12);
}

TEST(NyGeCurve2dDefaults, AreaLinearityAndBlocks)
{
  double area = 0;
  Circle2d half(1, NyGeInterval(0.0, kPi));
  ASSERT_TRUE(half.area(0.0, 0.0, area, NyGeTol(1e-6)));
  EXPECT_NEAR(area, kPi / 2, 1e-5);
  Circle2d full(2, NyGeInterval(0.0, 2 * kPi));
  ASSERT_TRUE(full.area(0.0, 2 * kPi, area, NyGeTol(1e-6)));
  EXPECT_NEAR(area, 4 * kPi, 1e-4) << "start and end of a closed curve are the whole curve";
  NyGeLine2d line;
  EXPECT_TRUE(NyGeLineSeg2d(NyGePoint2d(1, 1), NyGePoint2d(3, 3)).isLinear(line));
  EXPECT_TRUE(line.direction().isCodirectionalTo(NyGeVector2d(1, 1)));
  EXPECT_FALSE(half.isLinear(line));
  NyGePoint2d lo, hi;
  Circle2d quarter(1, NyGeInterval(0.0, kPi / 2));
  quarter.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, -1e-8, 1e-9);
  EXPECT_NEAR(hi.y, 1 + 1e-8, 1e-7);
  EXPECT_FALSE(quarter.boundBlock().isBox());
}

TEST(NyGeCurve2dDefaults, PointsOnCurvesAndReports)
{
  Circle2d arc(1, NyGeInterval(0.0, kPi));
  NyGePointOnCurve2d poc;
  arc.getClosestPointTo(NyGePoint2d(0, 5), poc);
  EXPECT_EQ(poc.curve(), &arc);
  EXPECT_NEAR(poc.parameter(), kPi / 2, 1e-7);
  EXPECT_TRUE(poc.point().isEqualTo(NyGePoint2d(0, 1), NyGeTol(1e-7)));
  try
  {
    arc.distanceTo(Circle2d(2, NyGeInterval(0.0, 1.0)));
    FAIL() << "the distance between two curves is left to the concrete curves";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
  RecordingErrorFunc rec;
  EXPECT_TRUE(NyGePointOnCurve2d().point().isEqualTo(NyGePoint2d(0, 0)));
  EXPECT_EQ(rec.codes().at(0), eNotInitializedYet);
}

TEST(NyGeCurve2dDefaults, LinearEntities)
{
  const NyGeLine2d x(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  NyGeLine2d perp;
  x.getPerpLine(NyGePoint2d(3, 5), perp);
  NyGePoint2d foot;
  EXPECT_TRUE(x.intersectWith(perp, foot));
  EXPECT_TRUE(foot.isEqualTo(NyGePoint2d(3, 0)));
  EXPECT_FALSE(x.intersectWith(NyGeLine2d(NyGePoint2d(0, 1), NyGeVector2d(2, 0)), foot));
  NyGeRay2d ray(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  ray.reverseParam();
  NyGeInterval r;
  ray.getInterval(r);
  EXPECT_TRUE(r.isBoundedAbove() && !r.isBoundedBelow());
  EXPECT_TRUE(ray.evalPoint(-2.0).isEqualTo(NyGePoint2d(2, 0)));
}

TEST(NyGeSurfaceDefaults, PlaneQueries)
{
  const NyGePlane plane(NyGePoint3d(0, 0, 1), NyGeVector3d(0, 0, 1));
  EXPECT_NEAR(plane.distanceTo(NyGePoint3d(4, 5, 7)), 6.0, 1e-12);
  NyGePoint2d uv;
  EXPECT_TRUE(plane.isOn(NyGePoint3d(2, 3, 1), uv));
  EXPECT_TRUE(plane.evalPoint(uv).isEqualTo(NyGePoint3d(2, 3, 1)));
  EXPECT_FALSE(plane.isOn(NyGePoint3d(2, 3, 1.1), uv));
  NyGeSurface s(plane);
  EXPECT_FALSE(s.isNormalReversed());
  s.reverseNormal().reverseNormal();
  EXPECT_FALSE(s.isNormalReversed());
  NyGeVector3dArray d;
  NyGeVector3d n;
  s.evalPoint(NyGePoint2d(1, 1), 2, d, n);
  ASSERT_EQ(d.length(), 5u);
  EXPECT_TRUE(n.isEqualTo(NyGeVector3d(0, 0, 1)));
  const NyGeBoundedPlane bounded(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0),
                                 NyGeVector3d(0, 1, 0));
  EXPECT_TRUE(bounded.isOn(NyGePoint3d(0.5, 0.5, 0)));
  EXPECT_FALSE(bounded.isOn(NyGePoint3d(1.5, 0.5, 0)));
  EXPECT_TRUE(bounded.closestPointTo(NyGePoint3d(3, 0.5, 2)).isEqualTo(NyGePoint3d(1, 0.5, 0)));
}

TEST(NyGeSurfaceDefaults, DerivativeOrderAndIsoparamCurves)
{
  const NyGePlane xy(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  NyGeVector3dArray d;
  xy.evalPoint(NyGePoint2d(2, 3), 1, d);
  ASSERT_EQ(d.length(), 2u);
  EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(1, 0, 0)) && d[1].isEqualTo(NyGeVector3d(0, 1, 0)));
  xy.evalPoint(NyGePoint2d(2, 3), 2, d);
  ASSERT_EQ(d.length(), 5u);
  EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(1, 0, 0)) && d[2].isEqualTo(NyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(d[1].isZeroLength() && d[3].isZeroLength() && d[4].isZeroLength());
  EXPECT_TRUE(xy.evalPoint(NyGePoint2d(2, 3), 0, d).isEqualTo(NyGePoint3d(2, 3, 0)));
  EXPECT_EQ(d.length(), 0u);

  const NyGePlane tilted(NyGePoint3d(1, 1, 1), NyGeVector3d(1, 0, 1), NyGeVector3d(0, 2, 0));
  NyGeCurve3d* iso = tilted.makeIsoparamCurve(true, NyGeInterval(0.0, 1.0), 0.5);
  ASSERT_TRUE(iso);
  EXPECT_EQ(iso->type(), NyGe::kSurfaceCurve2dTo3d);
  EXPECT_TRUE(
      iso->evalPoint(0.3).isEqualTo(tilted.evalPoint(NyGePoint2d(0.5, 0.3)), NyGeTol(1e-12)));
  delete iso;
  EXPECT_EQ(tilted.makeIsoparamCurve(false, NyGeInterval(), 0.5), nullptr);
}

TEST(NyGeCurve2dDefaults, ThreeDimensionalForm)
{
  Circle2d arc(2, NyGeInterval(0.0, kPi));
  NyGeCurve3d* c = arc.convertTo3d();
  ASSERT_TRUE(c);
  NyGeVector3dArray d;
  const NyGePoint3d p = c->evalPoint(kPi / 3, 2, d);
  EXPECT_TRUE(
      p.isEqualTo(NyGePoint3d(2 * std::cos(kPi / 3), 2 * std::sin(kPi / 3), 0), NyGeTol(1e-12)));
  ASSERT_EQ(d.length(), 2u);
  EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(-2 * std::sin(kPi / 3), 2 * std::cos(kPi / 3), 0),
                             NyGeTol(1e-12)));
  EXPECT_TRUE(d[1].isEqualTo(NyGeVector3d(-2 * std::cos(kPi / 3), -2 * std::sin(kPi / 3), 0),
                             NyGeTol(1e-12)));
  NyGeInterval r;
  c->getInterval(r);
  EXPECT_TRUE(r.isBounded() && r.upperBound() == kPi);
  delete c;
}

TEST(NyGeFaceHelpers, PCurveSense)
{
  const NyGePlane xy(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeLineSeg3d edge(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  const NyGeLineSeg2d same(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  const NyGeLineSeg2d reversed(NyGePoint2d(1, 0), NyGePoint2d(0, 0));
  bool sense = false;
  EXPECT_EQ(nyGeGetPCurveSense(&xy, &edge, &same, sense, nyGeDefaultTol), eOk);
  EXPECT_TRUE(sense);
  EXPECT_EQ(nyGeGetPCurveSense(&xy, &edge, &reversed, sense, nyGeDefaultTol), eOk);
  EXPECT_FALSE(sense);
  EXPECT_EQ(nyGeGetPCurveSense(nullptr, &edge, &same, sense, nyGeDefaultTol), eNullPtr);
  const NyGeLineSeg2d across(NyGePoint2d(0.5, -1), NyGePoint2d(0.5, 1));
  EXPECT_EQ(nyGeGetPCurveSense(&xy, &edge, &across, sense, nyGeDefaultTol), eInvalidInput);
  EXPECT_FALSE(sense);
}

TEST(NyGeFaceHelpers, LoopOrientation)
{
  const NyGePlane xy(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeLineSeg2d s1(NyGePoint2d(0, 0), NyGePoint2d(1, 0)),
      s2(NyGePoint2d(1, 0), NyGePoint2d(1, 1));
  const NyGeLineSeg2d s3(NyGePoint2d(1, 1), NyGePoint2d(0, 1)),
      s4(NyGePoint2d(0, 1), NyGePoint2d(0, 0));
  NyGeLoopDescription loop;
  loop.surface = &xy;
  loop.faceSense = xy.isNormalOppositeToParameters();
  for (const NyGeLineSeg2d* s : {&s1, &s2, &s3, &s4})
    loop.coedges.append(NyGeCoedgeEntry{s, false});
  EXPECT_EQ(nyGeLoopOrientationInUv(loop, 1e-6), 1);
  NyGeLoopDescription backwards;
  backwards.surface = &xy;
  backwards.faceSense = loop.faceSense;
  for (const NyGeLineSeg2d* s : {&s4, &s3, &s2, &s1})
    backwards.coedges.append(NyGeCoedgeEntry{s, true});
  EXPECT_EQ(nyGeLoopOrientationInUv(backwards, 1e-6), 2);
  EXPECT_EQ(nyGeLoopOrientationInUv(loop, 2.0), 0) << "area within the tolerance squared";
  NyGeLoopDescription empty;
  empty.surface = &xy;
  EXPECT_EQ(nyGeLoopOrientationInUv(empty, 1e-6), 2);
  NyGeLoopDescription none;
  EXPECT_EQ(nyGeLoopOrientationInUv(none, 1e-6), 0);

  NyGePoint2dArray square;
  for (const NyGePoint2d& p :
       {NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(1, 1), NyGePoint2d(0, 1)})
    square.append(p);
  EXPECT_EQ(nyGePolygonDoubleArea(square), 2.0);
  EXPECT_EQ(nyGePolygonDoubleArea(NyGePoint2dArray()), 0.0);
  const NyGePoint2d far[3] = {{5, 5}, {6, 5}, {6, 6}};
  EXPECT_TRUE(nyGePolygonClearOfBox(3, far, NyGePoint2d(0, 0), NyGePoint2d(1, 1)));
  const NyGePoint2d crossing[3] = {{-1, 0.5}, {2, 0.5}, {2, 3}};
  EXPECT_FALSE(nyGePolygonClearOfBox(3, crossing, NyGePoint2d(0, 0), NyGePoint2d(1, 1)));
}
} // namespace

// A rational cubic through the given plane; its control points in the plane's coordinates.
NyGeNurbCurve3d curveInPlane(const NyGePlane& plane, double lift)
{
  const double uv[6][2] = {{0, 0}, {1, 2}, {2.5, -1}, {3, 3}, {4.5, 0.5}, {6, 2}};
  NyGePoint3dArray points;
  for (int i = 0; i < 6; ++i)
    points.append(NyGePoint3d(plane, NyGePoint2d(uv[i][0], uv[i][1])) +
                  plane.normal() * (i == 3 ? lift : 0.0));
  const double k[10] = {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1};
  NyGeDoubleArray weights;
  for (double w : {1.0, 0.5, 2.0, 1.0, 1.5, 1.0})
    weights.append(w);
  return NyGeNurbCurve3d(3, NyGeKnotVector(10, k, 1e-9), points, weights);
}

TEST(NyGeFaceHelpers, NurbCurve3dTo2dKeepsPointsInPlaneCoordinates)
{
  const NyGePlane tilted(NyGePoint3d(1, -2, 3), NyGeVector3d(1, 2, -0.5));
  const NyGeNurbCurve3d curve = curveInPlane(tilted, 0.0);
  NyGePlane plane;
  NyGeNurbCurve2d flat;
  ASSERT_TRUE(nyGeNurbCurve3dTo2d(curve, plane, flat, nyGeDefaultTol));
  EXPECT_TRUE(plane.normal().isParallelTo(tilted.normal())) << plane.normal().x;
  NyGePoint3d o;
  NyGeVector3d u, v;
  plane.getUnitCoordSystem(o, u, v);
  EXPECT_EQ(flat.degree(), 3);
  for (int i = 0; i <= 20; ++i)
  {
    const double t = i / 20.0;
    const NyGeVector3d d = curve.evalPoint(t) - o;
    const NyGePoint2d expected(d.dotProduct(u), d.dotProduct(v));
    const NyGePoint2d got = flat.evalPoint(t);
    EXPECT_NEAR(got.x, expected.x, 1e-9) << "t " << t;
    EXPECT_NEAR(got.y, expected.y, 1e-9) << "t " << t;
  }
}

TEST(NyGeFaceHelpers, NurbCurve3dTo2dRefusesANonPlanarCurve)
{
  const NyGeNurbCurve3d curve = curveInPlane(NyGePlane(), 0.5);
  NyGePlane plane;
  NyGeNurbCurve2d flat;
  EXPECT_FALSE(nyGeNurbCurve3dTo2d(curve, plane, flat, nyGeDefaultTol));
  EXPECT_EQ(flat.numControlPoints(), 0);
}
