// Tests of the 3D linear entities: projections and on-line tests, intersection and overlap,
// closest points, blocks, extents, splitting, offset and conversion to 2D, and the axis lines.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeLine2d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeRay3d.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
NyGeLineSeg3d seg(double x0, double y0, double z0, double x1, double y1, double z1)
{
  return NyGeLineSeg3d(NyGePoint3d(x0, y0, z0), NyGePoint3d(x1, y1, z1));
}

TEST(NyGeLinearEnt3d, ProjectionAndOnTests)
{
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(2, 0, 0));
  EXPECT_DOUBLE_EQ(line.linearImpl()->paramOfProjection(NyGePoint3d(3, 5, 0), nyGeDefaultTol), 1.5);
  const NyGeLineSeg3d s(NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0));
  EXPECT_DOUBLE_EQ(s.paramOf(NyGePoint3d(3, 5, 0), nullptr), 1.0);
  EXPECT_TRUE(line.isOn(NyGePoint3d(7, 1e-11, 0)));
  EXPECT_FALSE(line.isOn(NyGePoint3d(7, 1e-9, 0)));
  const NyGeLine3d degenerate(NyGePoint3d(1, 1, 1), NyGePoint3d(1, 1, 1));
  EXPECT_FALSE(degenerate.isOn(NyGePoint3d(1, 1, 1)));
  EXPECT_TRUE(degenerate.direction().isEqualTo(NyGeVector3d::zeroVector, nyGeZeroTol));
  NyGe::EntityKind kind = NyGe::kEntity3d;
  EXPECT_TRUE(degenerate.isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition3d);
  EXPECT_TRUE(NyGeLine3d(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 3))
                  .direction()
                  .isEqualTo(NyGeVector3d::unitZ));
  const NyGeLine3d five(NyGePoint3d(1, 0, 0), NyGeVector3d(0, 5, 0));
  EXPECT_TRUE(five.evalPoint(1.0).isEqualTo(NyGePoint3d(1, 5, 0)));
  EXPECT_TRUE(five.direction().isUnitLength());
}

TEST(NyGeLinearEnt3d, EvaluateFillsDerivatives)
{
  const NyGeLineSeg3d s = seg(1, 2, 3, 2, 4, 6);
  NyGePoint3d buffer[4] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
  s.curveImpl()->evaluate(3, buffer, 0.5);
  EXPECT_TRUE(buffer[0].isEqualTo(NyGePoint3d(1.5, 3, 4.5)));
  EXPECT_TRUE(buffer[1].isEqualTo(NyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(buffer[2].isEqualTo(NyGePoint3d(0, 0, 0)) &&
              buffer[3].isEqualTo(NyGePoint3d(0, 0, 0)));
}

TEST(NyGeLinearEnt3d, IntersectWith)
{
  struct Case
  {
    NyGeLineSeg3d a, b;
    bool meet;
    NyGePoint3d at;
  } cases[] = {
      {seg(0, 0, 0, 1, 0, 0), seg(1, 0, 0, 2, 0, 0), true, {1, 0, 0}}, // end meets start
      {seg(0, 0, 0, 1, 0, 0), seg(2, 0, 0, 1, 0, 0), true, {1, 0, 0}}, // end meets end
      {seg(0, 0, 0, 2, 0, 0), seg(1, 0, 0, 3, 0, 0), false, {}},       // overlap
      {seg(0, 0, 0, 2, 2, 0), seg(0, 2, 0, 2, 0, 0), true, {1, 1, 0}}, // crossing
      {seg(0, 0, 0, 1, 1, 0), seg(0, 4, 0, 4, 0, 0), false, {}},       // would cross beyond the end
  };
  for (const Case& c : cases)
  {
    NyGePoint3d p(-7, -7, -7);
    EXPECT_EQ(c.a.intersectWith(c.b, p), c.meet)
        << "segments starting " << c.a.startPoint().x << "," << c.b.startPoint().x;
    if (c.meet) EXPECT_TRUE(p.isEqualTo(c.at));
  }
  NyGePoint3d p;
  EXPECT_FALSE(NyGeLine3d(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0))
                   .intersectWith(NyGeLine3d(NyGePoint3d(0, 1, 0), NyGeVector3d(1, 0, 0)), p));
}

TEST(NyGeLinearEnt3d, Overlap)
{
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  NyGeLinearEnt3d* result = nullptr;
  ASSERT_TRUE(line.overlap(seg(2, 0, 0, 5, 0, 0), result));
  ASSERT_EQ(result->type(), NyGe::kLineSeg3d);
  EXPECT_TRUE(static_cast<NyGeLineSeg3d*>(result)->startPoint().isEqualTo(NyGePoint3d(2, 0, 0)));
  EXPECT_TRUE(static_cast<NyGeLineSeg3d*>(result)->endPoint().isEqualTo(NyGePoint3d(5, 0, 0)));
  delete result;
  ASSERT_TRUE(line.overlap(NyGeRay3d(NyGePoint3d(3, 0, 0), NyGeVector3d(-1, 0, 0)), result));
  ASSERT_EQ(result->type(), NyGe::kRay3d);
  EXPECT_TRUE(result->pointOnLine().isEqualTo(NyGePoint3d(3, 0, 0)));
  EXPECT_TRUE(result->direction().isEqualTo(NyGeVector3d(-1, 0, 0)));
  delete result;
  ASSERT_TRUE(line.overlap(NyGeLine3d(NyGePoint3d(5, 0, 0), NyGeVector3d(-2, 0, 0)), result));
  EXPECT_EQ(result->type(), NyGe::kLine3d);
  delete result;
  result = reinterpret_cast<NyGeLinearEnt3d*>(1);
  EXPECT_FALSE(line.overlap(NyGeLine3d(NyGePoint3d(0, 1, 0), NyGeVector3d(1, 0, 0)), result));
  EXPECT_EQ(result, nullptr);
}

TEST(NyGeLinearEnt3d, ClosestPointsBetweenLinearEntities)
{
  // skew lines: the common perpendicular
  const NyGeLine3d a(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  const NyGeLine3d b(NyGePoint3d(0, 0, 1), NyGeVector3d(0, 1, 0));
  NyGePointOnCurve3d pa, pb;
  a.getClosestPointTo(b, pa, pb);
  EXPECT_TRUE(pa.point().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(pb.point().isEqualTo(NyGePoint3d(0, 0, 1)));
  // random segments against a fine brute force
  RandomSource rnd(51);
  for (int n = 0; n < 100; ++n)
  {
    const NyGeLineSeg3d s1 =
        seg(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5), rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
    const NyGeLineSeg3d s2 =
        seg(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5), rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
    s1.getClosestPointTo(s2, pa, pb);
    double brute = 1e300;
    for (int i = 0; i <= 200; ++i)
      for (int j = 0; j <= 200; ++j)
      {
        const double d = s1.evalPoint(i / 200.0).distanceTo(s2.evalPoint(j / 200.0));
        brute = d < brute ? d : brute;
      }
    EXPECT_LE(pa.point().distanceTo(pb.point()), brute + 1e-9) << "case " << n;
  }
  // parallel segments go through the end-point search
  seg(0, 0, 0, 1, 0, 0).getClosestPointTo(seg(3, 1, 0, 5, 1, 0), pa, pb);
  EXPECT_DOUBLE_EQ(pa.parameter(), 1.0);
  EXPECT_DOUBLE_EQ(pb.parameter(), 0.0);
}

TEST(NyGeLinearEnt3d, BlocksAndExtents)
{
  const NyGeLineSeg3d s = seg(0, 0, 0, 1, 2, 3);
  NyGePoint3d lo, hi;
  s.orthoBoundBlock(NyGeInterval(0.0, 1.0)).getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo.isEqualTo(NyGePoint3d(-1e-8, -1e-8, -1e-8), NyGeTol(1e-15)));
  EXPECT_TRUE(hi.isEqualTo(NyGePoint3d(1 + 1e-8, 2 + 1e-8, 3 + 1e-8), NyGeTol(1e-15)));
  try
  {
    s.boundBlock(NyGeInterval());
    FAIL() << "an unbounded range did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInfinite);
  }
  const NyGeBoundBlock3d block = s.boundBlock(NyGeInterval(0.0, 1.0));
  EXPECT_FALSE(block.isBox());
  EXPECT_TRUE(block.contains(NyGePoint3d(0.5, 1, 1.5)));
  EXPECT_FALSE(block.contains(NyGePoint3d(0.5, 1.1, 1.5)));
  const NyGeLine3d line(NyGePoint3d(1, 2, 3), NyGeVector3d(1, 0, 0));
  const NyGeExtents3d e = line.getGeomExtents(NyGeInterval());
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(1, 2, 3)) &&
              e.maxPoint().isEqualTo(NyGePoint3d(1, 2, 3)));
}

TEST(NyGeLinearEnt3d, SplitCurves)
{
  const NyGeLineSeg3d s = seg(0, 0, 0, 1, 0, 0);
  NyGeCurve3d *p1 = nullptr, *p2 = nullptr;
  s.getSplitCurves(0.5, p1, p2);
  ASSERT_TRUE(p1 && p2);
  std::unique_ptr<NyGeCurve3d> k1(p1), k2(p2);
  NyGePoint3d end1, start2;
  EXPECT_TRUE(p1->hasEndPoint(end1) && p2->hasStartPoint(start2));
  EXPECT_TRUE(end1.isEqualTo(NyGePoint3d(0.5, 0, 0)) && start2.isEqualTo(end1));
  for (double t : {1e-11, 1 - 1e-11, 1.5})
  {
    NyGeCurve3d *q1 = reinterpret_cast<NyGeCurve3d*>(1), *q2 = reinterpret_cast<NyGeCurve3d*>(1);
    s.getSplitCurves(t, q1, q2);
    EXPECT_TRUE(q1 == nullptr && q2 == nullptr) << "at " << t;
  }
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(2, 0, 0));
  line.getSplitCurves(1.0, p1, p2);
  std::unique_ptr<NyGeCurve3d> l1(p1), l2(p2);
  ASSERT_EQ(p1->type(), NyGe::kRay3d);
  NyGePoint3d e;
  EXPECT_TRUE(p1->hasEndPoint(e));
  EXPECT_TRUE(e.isEqualTo(NyGePoint3d(2, 0, 0)));
  // its parameter grows along the line's vector
  EXPECT_GT(p1->evalPoint(0.0).x, p1->evalPoint(-1.0).x);
  EXPECT_TRUE(p2->hasStartPoint(e) && e.isEqualTo(NyGePoint3d(2, 0, 0)));
}

TEST(NyGeLinearEnt3d, OffsetAndConversionTo2d)
{
  NyArray<NySharedPtr<NyGeCurve3d>> offsets;
  NyGeLine3d::kXAxis.curveImpl()->getTrimmedOffset(2.0, NyGeVector3d::unitZ, offsets, 0,
                                                   nyGeDefaultTol);
  ASSERT_EQ(offsets.length(), 1u);
  EXPECT_TRUE(offsets[0]->isOn(NyGePoint3d(7, 2, 0)));
  EXPECT_FALSE(NyGeLine3d::kXAxis.isOn(NyGePoint3d(7, 2, 0)));

  std::unique_ptr<NyGeCurve2d> flat(seg(0, 0, 5, 0, 0, 7).convertTo2d());
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->type(), NyGe::kLineSeg2d);
  EXPECT_TRUE(flat->evalPoint(1.0).isEqualTo(NyGePoint2d(0, 0)));
  std::unique_ptr<NyGeCurve2d> ray(
      NyGeRay3d(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 1, 1)).convertTo2d());
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->type(), NyGe::kRay2d);
  EXPECT_TRUE(
      static_cast<NyGeLinearEnt2d*>(ray.get())->direction().isCodirectionalTo(NyGeVector2d(1, 1)));
}

TEST(NyGeLine3d, AxisLinesAndAssignment)
{
  EXPECT_TRUE(NyGeLine3d::kYAxis.direction().isEqualTo(NyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(NyGeLine3d::kYAxis.isOn(NyGePoint3d(0, 7, 0)));
  {
    NyGeLine3d copy(NyGeLine3d::kXAxis);
    EXPECT_NE(copy.impl(), NyGeLine3d::kXAxis.impl());
  }
  EXPECT_TRUE(NyGeLine3d::kXAxis.direction().isEqualTo(NyGeVector3d::unitX));
  NyGeLine3d a(NyGePoint3d(1, 1, 1), NyGeVector3d(0, 0, 1));
  NyGeEntity3dImpl* before = a.impl();
  a = NyGeLine3d(NyGePoint3d(2, 2, 2), NyGeVector3d(1, 0, 0));
  EXPECT_EQ(a.impl(), before);
  EXPECT_TRUE(a.pointOnLine().isEqualTo(NyGePoint3d(2, 2, 2)));
}

TEST(NyGeLinearEnt3d, ParallelPerpendicularColinear)
{
  const NyGeLine3d x(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  EXPECT_TRUE(x.isParallelTo(NyGeLine3d(NyGePoint3d(0, 3, 0), NyGeVector3d(-4, 0, 0))));
  EXPECT_TRUE(x.isPerpendicularTo(NyGeLine3d(NyGePoint3d(0, 3, 0), NyGeVector3d(0, 0, 2))));
  EXPECT_TRUE(x.isColinearTo(NyGeLineSeg3d(NyGePoint3d(5, 0, 0), NyGePoint3d(9, 0, 0))));
  EXPECT_FALSE(x.isColinearTo(NyGeLineSeg3d(NyGePoint3d(5, 1, 0), NyGePoint3d(9, 1, 0))));
  EXPECT_TRUE(x.isParallelTo(nyGeXYPlane));
  EXPECT_TRUE(
      NyGeLine3d(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1)).isPerpendicularTo(nyGeXYPlane));
  NyGePoint3d p;
  EXPECT_TRUE(
      NyGeLineSeg3d(NyGePoint3d(1, 1, -1), NyGePoint3d(1, 1, 1)).intersectWith(nyGeXYPlane, p));
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1, 1, 0)));
  EXPECT_FALSE(
      NyGeLineSeg3d(NyGePoint3d(1, 1, 1), NyGePoint3d(1, 1, 2)).intersectWith(nyGeXYPlane, p));
}
} // namespace
