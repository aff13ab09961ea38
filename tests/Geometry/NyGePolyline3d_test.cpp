// Tests of the 3D polyline: arc-length knots, evaluation with segment indices, parameters of
// points, sampling, extents, planarity, linearity, area and splitting, and the failures of
// empty and degenerate polylines.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNotImplemented.h"
#include "NyGePlane.h"
#include "NyGePolyline3d.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
NyGePolyline3d polyline(std::initializer_list<NyGePoint3d> points)
{
  NyGePoint3dArray a;
  for (const NyGePoint3d& p : points)
    a.append(p);
  return NyGePolyline3d(a);
}

// (0,0,0), (3,0,0), (3,4,0): knots 0, 3, 7.
NyGePolyline3d P()
{
  return polyline({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
}

// The unit square without its closing side: knots 0, 1, 2, 3.
NyGePolyline3d Q()
{
  return polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
}

TEST(NyGePolyline3d, KnotsAreArcLengths)
{
  const NyGePolyline3d p = P();
  ASSERT_EQ(p.numKnots(), 3);
  EXPECT_EQ(p.knotAt(1), 3.0);
  EXPECT_EQ(p.knotAt(2), 7.0);
  NyGeInterval range;
  p.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_EQ(range.upperBound(), 7.0);
  EXPECT_EQ(p.order(), 1);
  EXPECT_EQ(p.numControlPoints(), 3);
  EXPECT_FALSE(p.isKindOf(NyGe::kSplineEnt3d));
  EXPECT_TRUE(p.isKindOf(NyGe::kCurve3d));
  EXPECT_EQ(codeOf([&] { p.degree(); }), eNotImplementedYet);

  const NyGePolyline3d twin = polyline({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(twin.numKnots(), 3);
  EXPECT_EQ(twin.knotAt(1), 0.0);
  int segment = -2;
  EXPECT_TRUE(twin.evalPointAndSegment(1.0, segment).isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_EQ(segment, 1);
}

TEST(NyGePolyline3d, EditsKeepTheKnots)
{
  NyGePolyline3d p = P();
  p.setVertexAt(1, NyGePoint3d(10, 0, 0));
  EXPECT_EQ(p.knotAt(1), 3.0);
  p.scaleBy(2.0);
  EXPECT_EQ(p.knotAt(2), 7.0);
  EXPECT_TRUE(p.vertexAt(2).isEqualTo(NyGePoint3d(6, 8, 0)));
  NyGePolyline3d r = P();
  r.reverseParam();
  EXPECT_EQ(r.knotAt(1), 4.0);
  EXPECT_TRUE(r.vertexAt(0).isEqualTo(NyGePoint3d(3, 4, 0)));
  EXPECT_TRUE(r.evalPoint(4.0).isEqualTo(NyGePoint3d(3, 0, 0)));
}

TEST(NyGePolyline3d, EvaluationTable)
{
  const NyGePolyline3d p = P();
  struct Case
  {
    double t;
    NyGePoint3d point;
    int segment;
  } cases[] = {{5, {3, 2, 0}, 1}, {3, {3, 0, 0}, 1},   {7, {3, 4, 0}, 1},
               {8, {3, 5, 0}, 1}, {-1, {-1, 0, 0}, 0}, {0, {0, 0, 0}, 0}};
  for (const Case& c : cases)
  {
    int segment = -9;
    const NyGePoint3d q = p.evalPointAndSegment(c.t, segment);
    EXPECT_TRUE(q.isEqualTo(c.point)) << "t " << c.t << " gave " << q.x << "," << q.y;
    EXPECT_EQ(segment, c.segment) << "t " << c.t;
  }
  NyGeVector3dArray d;
  p.evalPoint(5.0, 2, d);
  ASSERT_EQ(d.length(), 2u);
  EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(d[1].isEqualTo(NyGeVector3d(0, 0, 0)));
}

TEST(NyGePolyline3d, SingleVertexAndEmpty)
{
  const NyGePolyline3d one = polyline({{1, 2, 3}});
  int segment = 0;
  EXPECT_TRUE(one.evalPointAndSegment(0.0, segment).isEqualTo(NyGePoint3d(1, 2, 3)));
  EXPECT_EQ(segment, -1);
  EXPECT_EQ(codeOf([&] { one.evalPoint(1.0); }), eInvalidInput);

  const NyGePolyline3d empty;
  NyGeInterval range;
  empty.getInterval(range);
  EXPECT_FALSE(range.isBoundedBelow() || range.isBoundedAbove());
  NyGePoint3d p;
  EXPECT_FALSE(empty.hasStartPoint(p));
  EXPECT_EQ(codeOf([&] { empty.evalPoint(0.0); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { empty.paramOf(NyGePoint3d(0, 0, 0)); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { empty.vertexAt(0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { empty.length(); }), eNotImplementedYet);
  NyGePoint3dArray samples;
  EXPECT_EQ(codeOf([&] { empty.getSamplePoints(0.0, 1.0, 0.0, samples, nullptr); }), eInvalidIndex);
  {
    // With a callback that returns, evaluation gives the origin and stays inside its arrays.
    RecordingErrorFunc recorder;
    EXPECT_TRUE(empty.evalPoint(3.0).isEqualTo(NyGePoint3d(0, 0, 0)));
    EXPECT_EQ(RecordingErrorFunc::codes().size(), 1u);
  }

  const NyGePolyline3d fromEmpty{NyGePoint3dArray()};
  fromEmpty.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_EQ(range.upperBound(), 0.0);
  EXPECT_EQ(fromEmpty.numKnots(), 0);
}

TEST(NyGePolyline3d, VertexIndexErrors)
{
  NyGePolyline3d p = P();
  EXPECT_EQ(codeOf([&] { p.vertexAt(3); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { p.controlPointAt(-1); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { p.setVertexAt(5, NyGePoint3d()); }), eInvalidInput);
  RecordingErrorFunc recorder;
  EXPECT_EQ(codeOf([&] { p.setVertexAt(5, NyGePoint3d()); }), eInvalidIndex);
  EXPECT_EQ(RecordingErrorFunc::codes().size(), 1u);
}

TEST(NyGePolyline3d, ParametersOfPoints)
{
  const NyGePolyline3d p = P();
  EXPECT_DOUBLE_EQ(p.paramOf(NyGePoint3d(1, 1, 0)), 1.0);
  EXPECT_DOUBLE_EQ(p.paramOf(NyGePoint3d(4, 2, 0)), 5.0);
  // Equally near the end of segment 0 and the start of segment 1: the first wins.
  EXPECT_DOUBLE_EQ(p.paramOf(NyGePoint3d(4, -1, 0)), 3.0);
  const NyGeInterval range(0.0, 2.0);
  EXPECT_DOUBLE_EQ(p.paramOf(NyGePoint3d(5, 5, 0), &range), 2.0);
  double t = 0;
  EXPECT_TRUE(p.closestPointTo(NyGePoint3d(9, 3, 0), &t, nullptr).isEqualTo(NyGePoint3d(3, 3, 0)));
  EXPECT_DOUBLE_EQ(t, 6.0);
  EXPECT_FALSE(p.isOn(8.0));
  EXPECT_TRUE(p.isOn(7.0 + 1e-13));
  EXPECT_TRUE(p.isOn(NyGePoint3d(3, 1.5, 0)));
  EXPECT_FALSE(p.isOn(NyGePoint3d(1.5, 1.5, 0)));
}

TEST(NyGePolyline3d, LengthsAndSamples)
{
  const NyGePolyline3d p = P();
  EXPECT_DOUBLE_EQ(p.length(2.0, 6.0), 4.0);
  EXPECT_DOUBLE_EQ(p.length(), 7.0);
  EXPECT_EQ(codeOf([&] { p.length(6.0, 2.0); }), eInvalidInput);
  EXPECT_DOUBLE_EQ(p.paramAtLength(2.0, 3.0, false), -1.0);

  struct Case
  {
    double from, to;
    std::vector<double> params;
  } cases[] = {{1, 5, {1, 3, 5}}, {0, 7, {0, 3, 7}}, {3, 7, {3, 3, 7}}};
  for (const Case& c : cases)
  {
    NyGePoint3dArray points;
    NyGeDoubleArray params;
    p.appendSamplePoints(c.from, c.to, 0.0, points, &params);
    ASSERT_EQ(params.length(), c.params.size()) << "from " << c.from << " to " << c.to;
    for (unsigned int i = 0; i < params.length(); ++i)
    {
      EXPECT_EQ(params[i], c.params[i]) << "from " << c.from << " sample " << i;
      EXPECT_TRUE(points[i].isEqualTo(p.evalPoint(c.params[i])));
    }
  }
}

TEST(NyGePolyline3d, ExtentsAndBlocks)
{
  const NyGePolyline3d q = Q();
  NyGeExtents3d e = q.getGeomExtents(NyGeInterval(0.0, 3.0));
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(0, 0, 0)) &&
              e.maxPoint().isEqualTo(NyGePoint3d(1, 1, 0)));
  e = q.getGeomExtents(NyGeInterval(0.5, 1.5));
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(0.5, 0, 0)) &&
              e.maxPoint().isEqualTo(NyGePoint3d(1, 0.5, 0)));
  EXPECT_EQ(codeOf([&] { q.orthoBoundBlock(NyGeInterval(false, 2.0)); }), eInfinite);
  NyGePoint3d lo, hi;
  q.orthoBoundBlock(NyGeInterval(0.0, 3.0)).getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo.isEqualTo(NyGePoint3d(-1e-8, -1e-8, -1e-8), NyGeTol(1e-15)));
  EXPECT_TRUE(hi.isEqualTo(NyGePoint3d(1 + 1e-8, 1 + 1e-8, 1e-8), NyGeTol(1e-15)));
  EXPECT_EQ(codeOf([&] { q.orthoBoundBlock(NyGeInterval(5.0, 6.0)); }), eInvalidInput);

  // The oriented block of a slanted polyline holds every vertex and is much smaller than the
  // axis-aligned one.
  const NyGePolyline3d slant = polyline({{0, 0, 0}, {10, 10, 0}, {20, 20.5, 0}, {30, 30, 0}});
  const NyGeBoundBlock3d block = slant.boundBlock();
  for (int i = 0; i < slant.numVertices(); ++i)
    EXPECT_TRUE(block.contains(slant.vertexAt(i))) << "vertex " << i;
  EXPECT_FALSE(block.contains(NyGePoint3d(0, 30, 0)));
  EXPECT_FALSE(block.isBox());
}

TEST(NyGePolyline3d, Planarity)
{
  NyGePlane plane;
  EXPECT_TRUE(Q().isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(NyGeVector3d::unitZ));
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_FALSE(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0.5}}).isPlanar(plane));
  const NyGePolyline3d line = polyline({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  EXPECT_TRUE(line.isPlanar(plane));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(plane.isOn(line.vertexAt(i)));
  EXPECT_TRUE(polyline({{4, 5, 6}}).isPlanar(plane));
  EXPECT_TRUE(plane.normal().isEqualTo(NyGeVector3d::unitZ));
  EXPECT_FALSE(NyGePolyline3d().isPlanar(plane));
}

TEST(NyGePolyline3d, Linearity)
{
  NyGeLine3d line;
  EXPECT_TRUE(polyline({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}}).isLinear(line));
  EXPECT_TRUE(line.isOn(NyGePoint3d(2, 2, 2)) && line.isOn(NyGePoint3d(-3, -3, -3)));
  EXPECT_FALSE(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).isLinear(line));
  EXPECT_EQ(codeOf([&] { NyGePolyline3d().isLinear(line); }), eInvalidIndex);
}

TEST(NyGePolyline3d, Area)
{
  const NyGePolyline3d q = Q();
  double a = -1;
  EXPECT_TRUE(q.area(0.0, 3.0, a));
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_TRUE(q.area(1.0, 1.0, a));
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_TRUE(q.area(0.5, 2.5, a));
  EXPECT_DOUBLE_EQ(a, 0.5);
  a = -1;
  EXPECT_FALSE(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0.5}}).area(0, 0, a));
  EXPECT_EQ(a, -1);
}

TEST(NyGePolyline3d, Split)
{
  const NyGePolyline3d q = Q();
  struct Case
  {
    double at;
    std::vector<NyGePoint3d> first, second;
  } cases[] = {
      {1.5, {{0, 0, 0}, {1, 0, 0}, {1, 0.5, 0}}, {{1, 0.5, 0}, {1, 1, 0}, {0, 1, 0}}},
      {1.0, {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {0.0, {}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {3.0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}},
      {4.0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}},
  };
  for (const Case& c : cases)
  {
    NyGeCurve3d *a = nullptr, *b = nullptr;
    q.getSplitCurves(c.at, a, b);
    std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
    const std::vector<NyGePoint3d>* expected[2] = {&c.first, &c.second};
    NyGeCurve3d* pieces[2] = {a, b};
    for (int k = 0; k < 2; ++k)
    {
      ASSERT_EQ(pieces[k] != nullptr, !expected[k]->empty()) << "at " << c.at << " piece " << k;
      if (!pieces[k]) continue;
      const NyGePolyline3d& pl = *static_cast<NyGePolyline3d*>(pieces[k]);
      ASSERT_EQ(pl.numVertices(), static_cast<int>(expected[k]->size())) << "at " << c.at;
      for (int i = 0; i < pl.numVertices(); ++i)
        EXPECT_TRUE(pl.vertexAt(i).isEqualTo((*expected[k])[i])) << "at " << c.at << " v" << i;
      EXPECT_EQ(pl.knotAt(0), 0.0);
    }
  }
}

TEST(NyGePolyline3d, CopiesCallersKnotsAndCurveSamples)
{
  NyGeKnotVector knots(1e-9);
  knots.append(0);
  knots.append(1);
  knots.append(2);
  NyGePoint3dArray pts;
  for (int i = 0; i < 4; ++i)
    pts.append(NyGePoint3d(i, 0, 0));
  const NyGePolyline3d odd(knots, pts);
  NyGeInterval range;
  odd.getInterval(range);
  EXPECT_FALSE(range.isBoundedBelow() || range.isBoundedAbove());
  EXPECT_EQ(codeOf([&] { odd.length(); }), eNotImplementedYet);
  EXPECT_EQ(codeOf([&] { odd.boundBlock(); }), eInfinite);
  // Only vertices with a knot are reached.
  EXPECT_TRUE(odd.evalPoint(1.5).isEqualTo(NyGePoint3d(1.5, 0, 0)));

  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(5, 0, 0));
  const NyGePolyline3d fromSeg(seg, 0.1);
  EXPECT_EQ(fromSeg.numVertices(), 2);
  EXPECT_DOUBLE_EQ(fromSeg.length(), 5.0);
  EXPECT_EQ(codeOf([&] { NyGePolyline3d(NyGeLine3d(), 0.1); }), eInvalidInput);

  EXPECT_TRUE(Q().isEqualTo(Q()));
  NyGePolyline3d shifted = Q();
  shifted.setInterval(NyGeInterval(1.0, 2.0));
  EXPECT_TRUE(Q().isEqualTo(shifted));
  NyGePolyline3d moved = Q();
  moved.setVertexAt(2, NyGePoint3d(1, 1, 1e-9));
  EXPECT_FALSE(Q().isEqualTo(moved));
}
} // namespace
