// Tests of planes and bounded planes, mirroring through them, points and vectors in planes,
// plane fitting and triangle sets.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeBoundedPlane.h"
#include "NyGeLine2d.h"
#include "NyGeLine3d.h"
#include "NyGeCircArc3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeKnotVector.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePlaneFitting.h"
#include "NyGeTriangleSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
TEST(NyGePlane, MirroringInPlanes)
{
  NyGePoint3d p(1, 2, 3);
  p.mirror(nyGeXYPlane);
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1, 2, -3), NyGeTol(1e-12)));
  const NyGeMatrix3d byAddress = NyGeMatrix3d::mirroring(nyGeXYPlane);
  const NyGePlane separate(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1));
  EXPECT_TRUE(byAddress.isEqualTo(NyGeMatrix3d::mirroring(separate), NyGeTol(1e-12)));
  EXPECT_TRUE((NyGeMatrix3d::mirroring(nyGeYZPlane) * NyGePoint3d(1, 2, 3))
                  .isEqualTo(NyGePoint3d(-1, 2, 3)));
  // a general plane: mirroring twice is the identity and keeps points of the plane
  const NyGePlane tilted(NyGePoint3d(1, 2, 3), NyGeVector3d(1, 1, 1));
  const NyGeMatrix3d m = NyGeMatrix3d::mirroring(tilted);
  EXPECT_TRUE((m * m).isEqualTo(NyGeMatrix3d::identityMatrix, NyGeTol(1e-12)));
  EXPECT_TRUE((m * NyGePoint3d(1, 2, 3)).isEqualTo(NyGePoint3d(1, 2, 3), NyGeTol(1e-12)));
  EXPECT_NEAR(m.det(), -1.0, 1e-12);
  // a half turn about a line keeps the line and reverses across it
  const NyGeMatrix3d h =
      NyGeMatrix3d::mirroring(NyGeLine3d(NyGePoint3d(0, 0, 1), NyGeVector3d(1, 0, 0)));
  EXPECT_TRUE((h * NyGePoint3d(5, 1, 1)).isEqualTo(NyGePoint3d(5, -1, 1), NyGeTol(1e-12)));
}

TEST(NyGePlane, ProjectionsOfPoints)
{
  EXPECT_TRUE(NyGePoint3d(1, 1, 5)
                  .project(nyGeXYPlane, NyGeVector3d(0, 0, 2))
                  .isEqualTo(NyGePoint3d(1, 1, 0)));
  for (const NyGeVector3d& dir : {NyGeVector3d(1, 0, 0), NyGeVector3d(0, 0, 0)})
  {
    try
    {
      NyGePoint3d(1, 1, 5).project(nyGeXYPlane, dir);
      FAIL() << "a direction in the plane did not raise";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(e.code(), eInvalidAxis);
    }
  }
  EXPECT_TRUE(NyGePoint3d(4, 5, 6)
                  .orthoProject(nyGeXYPlane)
                  .isEqualTo(NyGePoint3d(4, 5, 0), NyGeTol(1e-12)));
  NyGePoint2d m(1, 2);
  m.mirror(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0)));
  EXPECT_TRUE(m.isEqualTo(NyGePoint2d(1, -2)));
  EXPECT_TRUE((NyGeMatrix2d::mirroring(NyGeLine2d(NyGePoint2d(0, 1), NyGeVector2d(1, 0))) *
               NyGePoint2d(3, 3))
                  .isEqualTo(NyGePoint2d(3, -1), NyGeTol(1e-12)));
  EXPECT_TRUE((NyGeMatrix2d::mirroring(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 1))) *
               NyGePoint2d(1, 0))
                  .isEqualTo(NyGePoint2d(0, 1), NyGeTol(1e-12)));
}

TEST(NyGePlane, ConvertWithNonPerpendicularAxes)
{
  const NyGeBoundedPlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(1, 1, 0));
  const NyGePoint2d uv = NyGePoint3d(2, 1, 0).convert2d(plane);
  EXPECT_TRUE(uv.isEqualTo(NyGePoint2d(2, 3))) << "the two dot products";
  EXPECT_TRUE(NyGePoint3d(plane, NyGePoint2d(1, 1)).isEqualTo(NyGePoint3d(2, 1, 0)));
}

TEST(NyGeBoundedPlane, ConstructionAndIntersection)
{
  const NyGeBoundedPlane fromPoints(NyGePoint3d(1, 0, 0), NyGePoint3d(0, 0, 0),
                                    NyGePoint3d(0, 1, 0));
  EXPECT_TRUE(fromPoints.normal().isEqualTo(NyGeVector3d(0, 0, 1)));
  NyGeInterval u, v;
  fromPoints.getEnvelope(u, v);
  EXPECT_TRUE(u.isBounded() && u.lowerBound() == 0 && u.upperBound() == 1 && v.isBounded());
  EXPECT_EQ(fromPoints.type(), NyGe::kBoundedPlane);
  EXPECT_TRUE(fromPoints.isKindOf(NyGe::kPlanarEnt) && fromPoints.isKindOf(NyGe::kSurface));
  NyGeBoundedPlane b(NyGePoint3d(1, 2, 3), NyGeVector3d(2, 0, 0), NyGeVector3d(0, 3, 0));
  b.set(NyGePoint3d(0, 0, 0), NyGeVector3d(2, 0, 0), NyGeVector3d(0, 2, 0));
  NyGePoint3d o;
  NyGeVector3d ua, va;
  b.getCoordSystem(o, ua, va);
  EXPECT_DOUBLE_EQ(ua.length(), 2.0);
  EXPECT_TRUE(b.normal().isUnitLength());

  const NyGeBoundedPlane floor(NyGePoint3d(0, 0, 0), NyGeVector3d(4, 0, 0), NyGeVector3d(0, 4, 0));
  const NyGeBoundedPlane wall(NyGePoint3d(1, 1, -1), NyGeVector3d(0, 1, 0), NyGeVector3d(0, 0, 2));
  NyGeLineSeg3d result;
  ASSERT_TRUE(floor.intersectWith(wall, result));
  EXPECT_NEAR(result.startPoint().distanceTo(result.endPoint()), 1.0, 1e-12);
  EXPECT_NEAR(result.startPoint().x, 1.0, 1e-12);
  const NyGeBoundedPlane above(NyGePoint3d(0, 0, 1), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  NyGeLineSeg3d untouched(NyGePoint3d(7, 7, 7), NyGePoint3d(8, 8, 8));
  EXPECT_FALSE(floor.intersectWith(above, untouched));
  EXPECT_TRUE(untouched.startPoint().isEqualTo(NyGePoint3d(7, 7, 7)));
}

TEST(NyGePlaneFitting, PointSets)
{
  NyGePlane plane;
  const NyGePoint3d one[1] = {{1, 2, 3}};
  EXPECT_EQ(nyGeCalculatePlane(one, 1, plane, nyGeDefaultTol, true), NyGe::kSingularPoint);
  const NyGePoint3d line[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  EXPECT_EQ(nyGeCalculatePlane(line, 3, plane, nyGeDefaultTol, true), NyGe::kDegenerateGeometry);
  EXPECT_EQ(nyGeCalculatePlane(nullptr, 3, plane, nyGeDefaultTol, true), NyGe::kDegenerateGeometry);
  const NyGePoint3d square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  ASSERT_EQ(nyGeCalculatePlane(square, 4, plane, nyGeDefaultTol, true), NyGe::kOk);
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(NyGePoint3d(0.5, 0.5, 0)));
  EXPECT_TRUE(plane.normal().isEqualTo(NyGeVector3d(0, 0, -1)));
  NyGeVector3d normal;
  EXPECT_EQ(nyGeCalculatePlaneNormal(square, 4, &normal, nyGeDefaultTol), NyGe::kOk);
  EXPECT_TRUE(normal.isEqualTo(NyGeVector3d(0, 0, -1)));
  const NyGePoint3d lifted[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1e-6}};
  EXPECT_EQ(nyGeCalculatePlane(lifted, 4, plane, nyGeDefaultTol, true), NyGe::kNonCoplanarGeometry);
  EXPECT_EQ(nyGeCalculatePlane(lifted, 4, plane, nyGeDefaultTol, false), NyGe::kOk);
  // random planar clouds give their plane back
  RandomSource rnd(61);
  for (int n = 0; n < 30; ++n)
  {
    const NyGePlane truth(NyGePoint3d(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)),
                          NyGeVector3d(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)));
    NyGePoint3dArray pts;
    for (int i = 0; i < 20; ++i)
      pts.append(NyGePoint3d(truth, NyGePoint2d(rnd(-10, 10), rnd(-10, 10))));
    ASSERT_EQ(nyGeCalculatePlane(pts, plane, NyGeTol(1e-9), true), NyGe::kOk) << "case " << n;
    EXPECT_TRUE(plane.normal().isParallelTo(truth.normal(), NyGeTol(1e-9)));
  }
}

TEST(NyGePlaneFitting, ChainOrientation)
{
  const NyGeLineSeg3d s1(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 1, 0)),
      s2(NyGePoint3d(0, 1, 0), NyGePoint3d(1, 1, 0));
  const NyGeLineSeg3d s3(NyGePoint3d(1, 1, 0), NyGePoint3d(1, 0, 0)),
      s4(NyGePoint3d(1, 0, 0), NyGePoint3d(0, 0, 0));
  const NyGeCurve3d* clockwise[4] = {&s1, &s2, &s3, &s4};
  NyGePlane plane;
  ASSERT_EQ(nyGeCalculatePlaneOfCurves(clockwise, 4, plane, nyGeDefaultTol, true), NyGe::kOk);
  EXPECT_TRUE(plane.normal().isEqualTo(NyGeVector3d(0, 0, -1)));
  const NyGeLineSeg3d r1(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)),
      r2(NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0));
  const NyGeLineSeg3d r3(NyGePoint3d(1, 1, 0), NyGePoint3d(0, 1, 0)),
      r4(NyGePoint3d(0, 1, 0), NyGePoint3d(0, 0, 0));
  const NyGeCurve3d* counter[4] = {&r1, &r2, &r3, &r4};
  ASSERT_EQ(nyGeCalculatePlaneOfCurves(counter, 4, plane, nyGeDefaultTol, true), NyGe::kOk);
  EXPECT_TRUE(plane.normal().isEqualTo(NyGeVector3d(0, 0, 1)));
  EXPECT_EQ(nyGeCalculatePlaneOfCurves(nullptr, 0, plane, nyGeDefaultTol, true),
            NyGe::kDegenerateGeometry);
}

NyGePoint3dArray cube(bool outward)
{
  const NyGePoint3d c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                            {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  NyGePoint3dArray t;
  for (const auto& f : faces)
  {
    const int tri[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
    for (const auto& k : tri)
      for (int i = 0; i < 3; ++i)
        t.append(c[k[outward ? i : 2 - i]]);
  }
  return t;
}

TEST(NyGeTriangleSet, VolumeAndClosure)
{
  double volume = 0;
  const NyGePoint3d far(10, -3, 7);
  ASSERT_EQ(nyGeCalculateVolume(cube(true), volume), NyGe::kOk);
  EXPECT_NEAR(volume, 1.0, 1e-12);
  ASSERT_EQ(nyGeCalculateVolume(cube(true), volume, &far), NyGe::kOk);
  EXPECT_NEAR(volume, 1.0, 1e-12);
  ASSERT_EQ(nyGeCalculateVolume(cube(false), volume), NyGe::kOk);
  EXPECT_NEAR(volume, -1.0, 1e-12);
  NyGePoint3dArray four;
  for (int i = 0; i < 4; ++i)
    four.append(NyGePoint3d(i, 0, 0));
  volume = 42;
  EXPECT_EQ(nyGeCalculateVolume(four, volume), NyGe::kDegenerateGeometry);
  EXPECT_EQ(volume, 42);
  bool closed = false;
  EXPECT_EQ(nyGeIsClosedTriangleSet(four, closed, nyGeDefaultTol), NyGe::kDegenerateGeometry);
  ASSERT_EQ(nyGeIsClosedTriangleSet(cube(true), closed, nyGeDefaultTol), NyGe::kOk);
  EXPECT_TRUE(closed);
  NyGePoint3dArray open = cube(true);
  open.removeSubArray(0, 2);
  ASSERT_EQ(nyGeIsClosedTriangleSet(open, closed, nyGeDefaultTol), NyGe::kOk);
  EXPECT_FALSE(closed);
  NyGePoint3dArray tiny;
  for (int i = 0; i < 3; ++i)
    tiny.append(NyGePoint3d(1e-11 * i, 0, 0));
  EXPECT_EQ(nyGeIsClosedTriangleSet(tiny, closed, nyGeDefaultTol), NyGe::kDegenerateGeometry);
}

TEST(NyGeTriangleSet, ClosureOfAFinelyMeshedSphere)
{
  // Many triangles over several slabs: shared vertices must merge across slab borders.
  NyGePoint3dArray t;
  const int nu = 24, nv = 12;
  auto at = [](int i, int j)
  {
    const double u = 2 * 3.141592653589793 * (i % 24) / 24, v = 3.141592653589793 * j / 12;
    return NyGePoint3d(std::sin(v) * std::cos(u), std::sin(v) * std::sin(u), std::cos(v));
  };
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j)
    {
      const NyGePoint3d a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      t.append(a);
      t.append(b);
      t.append(c);
      t.append(a);
      t.append(c);
      t.append(d);
    }
  bool closed = false;
  ASSERT_EQ(nyGeIsClosedTriangleSet(t, closed, NyGeTol(1e-9)), NyGe::kOk);
  EXPECT_TRUE(closed);
}
} // namespace

TEST(NyGePlaneFitting, ChainCheckReadsArcNormals)
{
  const NyGeLineSeg3d r1(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)),
      r2(NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0));
  const NyGeLineSeg3d r3(NyGePoint3d(1, 1, 0), NyGePoint3d(0, 1, 0)),
      r4(NyGePoint3d(0, 1, 0), NyGePoint3d(0, 0, 0));
  const NyGeTol tol(1e-6);
  // Arcs so small that their samples lie in the plane whatever their normal.
  const NyGeCircArc3d flatCircle(NyGePoint3d(0.5, 0.5, 0), NyGeVector3d(0, 0, 1), 1e-8);
  const NyGeCircArc3d tiltedCircle(NyGePoint3d(0.5, 0.5, 0), NyGeVector3d(1, 0, 1), 1e-8);
  const NyGeEllipArc3d tiltedEllipse(NyGePoint3d(0.5, 0.5, 0), NyGeVector3d(1, 0, 0),
                                     NyGeVector3d(0, 0, 1), 2e-8, 1e-8);
  const NyGeCircArc3d offCentre(NyGePoint3d(0.5, 0.5, 1e-3), NyGeVector3d(0, 0, 1), 1e-8);
  struct Case
  {
    const NyGeCurve3d* extra;
    NyGe::ErrorCondition checked;
  } cases[] = {{&flatCircle, NyGe::kOk},
               {&tiltedCircle, NyGe::kNonCoplanarGeometry},
               {&tiltedEllipse, NyGe::kNonCoplanarGeometry}};
  for (const Case& c : cases)
  {
    const NyGeCurve3d* chain[5] = {&r1, &r2, c.extra, &r3, &r4};
    NyGePlane plane;
    EXPECT_EQ(nyGeCalculatePlaneOfCurves(chain, 5, plane, tol, true), c.checked)
        << "curve kind " << c.extra->type();
    EXPECT_EQ(nyGeCalculatePlaneOfCurves(chain, 5, plane, tol, false), NyGe::kOk);
  }
  // The centre off the plane fails even though the arc is parallel to it: its samples are too.
  const NyGeCurve3d* chain[5] = {&r1, &r2, &offCentre, &r3, &r4};
  NyGePlane plane;
  EXPECT_EQ(nyGeCalculatePlaneOfCurves(chain, 5, plane, tol, true), NyGe::kNonCoplanarGeometry);
}

TEST(NyGePlaneFitting, ChainCheckReadsNurbsControlPoints)
{
  const double k[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  const NyGeTol tol(1e-3);
  // A Bezier cubic in z = 0 whose second control point rises by h: the curve rises by at most
  // 4h/9, which stays within the tolerance while the control point does not.
  auto cubic = [&](double h)
  {
    NyGePoint3dArray points;
    points.append(NyGePoint3d(0, 0, 0));
    points.append(NyGePoint3d(1, 2, h));
    points.append(NyGePoint3d(2, -1, 0));
    points.append(NyGePoint3d(3, 1, 0));
    return NyGeNurbCurve3d(3, NyGeKnotVector(8, k, 1e-9), points);
  };
  const NyGeLineSeg3d back(NyGePoint3d(3, 1, 0), NyGePoint3d(0, 0, 0));
  const NyGeNurbCurve3d flat = cubic(0.0), raised = cubic(1.5e-3);
  double highest = 0.0;
  for (int i = 0; i <= 9; ++i)
    highest = std::max(highest, std::fabs(raised.evalPoint(i / 9.0).z));
  ASSERT_LT(highest, 0.7e-3);
  const NyGeCurve3d* good[2] = {&flat, &back};
  const NyGeCurve3d* bad[2] = {&raised, &back};
  NyGePlane plane;
  EXPECT_EQ(nyGeCalculatePlaneOfCurves(good, 2, plane, tol, true), NyGe::kOk);
  EXPECT_EQ(nyGeCalculatePlaneOfCurves(bad, 2, plane, tol, false), NyGe::kOk);
  EXPECT_EQ(nyGeCalculatePlaneOfCurves(bad, 2, plane, tol, true), NyGe::kNonCoplanarGeometry);
}
