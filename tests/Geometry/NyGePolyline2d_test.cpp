// Tests of the 2D polyline and its chain routines: chord knots, evaluation and extrapolation,
// parameters of points, reversal, linearity, areas of point/bulge chains, sub-chains, sampling
// and blocks.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeLine2d.h"
#include "NyGeCurve3d.h"
#include "NyGePolyline2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace
{
const double kPi = 3.141592653589793;

NyGePoint2dArray pts(std::initializer_list<NyGePoint2d> list)
{
  NyGePoint2dArray a;
  for (const NyGePoint2d& p : list)
    a.append(p);
  return a;
}

NyGeDoubleArray nums(std::initializer_list<double> list)
{
  NyGeDoubleArray a;
  for (double d : list)
    a.append(d);
  return a;
}

void expectPoint(const NyGePoint2d& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}
} // namespace

TEST(NyGePolyline2d, ChordKnotsAndEvaluation)
{
  const NyGePolyline2d poly(pts({{0, 0}, {3, 0}, {3, 4}}));
  ASSERT_EQ(poly.numKnots(), 3);
  EXPECT_DOUBLE_EQ(poly.knotAt(1), 3.0);
  EXPECT_DOUBLE_EQ(poly.knotAt(2), 7.0);
  NyGeInterval range;
  poly.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_DOUBLE_EQ(range.upperBound(), 7.0);
  struct Case
  {
    double param, x, y;
    int segment;
  } cases[] = {{5, 3, 2, 1}, {-1, -1, 0, 0}, {8, 3, 5, 1}, {3, 3, 0, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases)
  {
    int segment = -5;
    expectPoint(poly.evalPoint(c.param, segment), c.x, c.y);
    EXPECT_EQ(segment, c.segment) << c.param;
  }
  NyGeVector2dArray derivs;
  poly.evalPoint(5, 1, derivs);
  expectPoint(NyGePoint2d(derivs[0].x, derivs[0].y), 0, 1);
  EXPECT_THROW(poly.knotAt(3), NyError);
}

TEST(NyGePolyline2d, RepeatedVerticesAndSingleVertex)
{
  const NyGePolyline2d poly(pts({{0, 0}, {1, 0}, {1, 0}, {2, 0}}));
  int segment = 0;
  expectPoint(poly.evalPoint(1.5, segment), 1.5, 0);
  EXPECT_EQ(segment, 2);
  const NyGePolyline2d single(pts({{4, 5}}));
  expectPoint(single.evalPoint(0.5e-10, segment), 4, 5);
  EXPECT_EQ(segment, -1);
  RecordingErrorFunc recorder;
  single.evalPoint(1.0, segment);
  single.evalPoint(-1.0, segment);
  EXPECT_EQ(RecordingErrorFunc::codes(), (std::vector<NyResult>{eInvalidInput, eInvalidInput}));
  const NyGePolyline2d empty;
  empty.evalPoint(0.0, segment);
  EXPECT_EQ(RecordingErrorFunc::codes().back(), eDegenerateGeometry);
  EXPECT_TRUE(empty.isClosed());
  EXPECT_DOUBLE_EQ(empty.startParam(), 0.0);
  EXPECT_THROW(empty.startPoint(), NyError);
}

TEST(NyGePolyline2d, ParametersOfPoints)
{
  const NyGePolyline2d poly(pts({{0, 0}, {3, 0}, {3, 4}}));
  EXPECT_DOUBLE_EQ(poly.paramOf(NyGePoint2d(1, 5)), 7.0);
  EXPECT_DOUBLE_EQ(poly.paramOf(NyGePoint2d(2, -1)), 2.0);
  // (4, -1) is as far from (3, 0) on both segments: the earlier one wins.
  EXPECT_DOUBLE_EQ(poly.paramOf(NyGePoint2d(4, -1)), 3.0);
  double param = 0;
  expectPoint(poly.closestPointTo(NyGePoint2d(10, 10), &param, nullptr), 3, 4);
  EXPECT_DOUBLE_EQ(param, 7.0);
  const NyGeInterval range(1.0, 5.0);
  expectPoint(poly.closestPointTo(NyGePoint2d(10, 10), &param, &range), 3, 2);
  EXPECT_DOUBLE_EQ(param, 5.0);
  expectPoint(poly.closestPointTo(NyGePoint2d(-5, 0), &param, &range), 1, 0);
  EXPECT_DOUBLE_EQ(param, 1.0);
}

TEST(NyGePolyline2d, ReversalMirrorsKnotsAndEditsKeepThem)
{
  NyGePolyline2d poly(pts({{0, 0}, {3, 0}, {3, 4}}));
  poly.reverseParam();
  EXPECT_DOUBLE_EQ(poly.knotAt(1), 4.0);
  expectPoint(poly.vertexAt(0), 3, 4);
  poly.reverseParam();
  EXPECT_DOUBLE_EQ(poly.knotAt(1), 3.0);
  expectPoint(poly.vertexAt(0), 0, 0);
  poly.setVertexAt(1, NyGePoint2d(10, 0));
  EXPECT_DOUBLE_EQ(poly.knotAt(1), 3.0);
  expectPoint(poly.controlPointAt(1), 10, 0);
  RecordingErrorFunc recorder;
  EXPECT_THROW(poly.setVertexAt(3, NyGePoint2d(0, 0)), NyError);
  EXPECT_EQ(RecordingErrorFunc::codes(), std::vector<NyResult>{eInvalidInput});
}

TEST(NyGePolyline2d, Linearity)
{
  NyGeLine2d line;
  EXPECT_TRUE(NyGePolyline2d(pts({{0, 0}, {1, 1}, {2, 2}, {0, 0}})).isLinear(line));
  expectPoint(line.pointOnLine(), 0, 0);
  EXPECT_TRUE(line.direction().isParallelTo(NyGeVector2d(1, 1)));
  EXPECT_FALSE(NyGePolyline2d(pts({{0, 0}, {1, 1}, {2, 0}})).isLinear(line));
  EXPECT_TRUE(line.direction().isParallelTo(NyGeVector2d(1, 0)));
}

TEST(NyGePolyline2d, SignedAreasOfChainsWithArcs)
{
  const NyGePoint2dArray square = pts({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const NyGePoint2dArray clockwise = pts({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  EXPECT_DOUBLE_EQ(nyGePolygonArea2d(square, NyGeDoubleArray()), 1.0);
  EXPECT_DOUBLE_EQ(nyGePolygonArea2d(clockwise, NyGeDoubleArray()), -1.0);
  double area = 0;
  ASSERT_TRUE(NyGePolyline2d(clockwise).area(0, 0, area));
  EXPECT_DOUBLE_EQ(area, 1.0);
  const NyGePoint2dArray chord = pts({{0, 0}, {2, 0}});
  EXPECT_NEAR(nyGePolygonArea2d(chord, nums({1})), kPi / 2, 1e-14);
  EXPECT_NEAR(nyGePolygonArea2d(chord, nums({-1})), -kPi / 2, 1e-14);
  // The full circle of radius 1 as two half circles.
  EXPECT_NEAR(nyGePolygonArea2d(chord, nums({1, 1})), kPi, 1e-14);
  // A square of side 2 whose right side bulges out by a half circle and whose top side is a
  // quarter-turn arc bent inwards: 4 + pi/2 - (pi/4 * 2 - 1).
  const NyGePoint2dArray sq2 = pts({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const double quarterSegment = kPi / 2 - 1.0; // radius sqrt 2, a quarter turn
  EXPECT_NEAR(nyGePolygonArea2d(sq2, nums({0, 1, -std::tan(kPi / 8), 0})),
              4.0 + kPi / 2 - quarterSegment, 1e-13);
}

TEST(NyGePolyline2d, SubChains)
{
  NyGePoint2dArray out;
  NyGeDoubleArray outBulges = nums({7});
  const NyGePoint2dArray line = pts({{0, 0}, {10, 0}});
  ASSERT_TRUE(nyGeExtractSubChain2d(line, NyGeDoubleArray(), out, outBulges, 2, 5));
  ASSERT_EQ(out.length(), 2u);
  expectPoint(out[0], 2, 0);
  expectPoint(out[1], 5, 0);
  EXPECT_EQ(outBulges.length(), 1u);
  ASSERT_TRUE(nyGeExtractSubChain2d(line, NyGeDoubleArray(), out, outBulges, 5, 20));
  expectPoint(out[1], 10, 0);
  EXPECT_FALSE(nyGeExtractSubChain2d(line, NyGeDoubleArray(), out, outBulges, 10, 12));
  EXPECT_FALSE(nyGeExtractSubChain2d(line, NyGeDoubleArray(), out, outBulges, 3, 2));

  // A half circle of radius 1 from (0, 0) to (2, 0), then a line to (2, 3): from a quarter of
  // the arc to one unit up the line.
  const NyGePoint2dArray chain = pts({{0, 0}, {2, 0}, {2, 3}});
  ASSERT_TRUE(nyGeExtractSubChain2d(chain, nums({1, 0}), out, outBulges, kPi / 4, kPi + 1));
  ASSERT_EQ(out.length(), 3u);
  expectPoint(out[0], 1 - std::sqrt(0.5), -std::sqrt(0.5));
  expectPoint(out[1], 2, 0);
  expectPoint(out[2], 2, 1);
  ASSERT_EQ(outBulges.length(), 3u);
  EXPECT_NEAR(outBulges[0], std::tan(0.75 * kPi / 4), 1e-14);
  EXPECT_DOUBLE_EQ(outBulges[1], 0.0);
  double area = 0;
  ASSERT_TRUE(nyGeExtractSubChain2d(chain, nums({1, 0}), out, outBulges, 0, kPi / 2));
  EXPECT_NEAR(std::fabs(nyGePolygonArea2d(out, outBulges)), kPi / 4 - 0.5, 1e-14);
  (void)area;
}

TEST(NyGePolyline2d, SamplingByParameterRange)
{
  const NyGePolyline2d poly(pts({{0, 0}, {3, 0}, {3, 4}}));
  struct Case
  {
    double from, to;
    std::vector<double> params;
  } cases[] = {{0, 7, {0, 3, 7}}, {1, 5, {1, 3, 5}}, {3, 7, {3, 7}}, {0, 8, {}}, {4, 4, {0, 3, 7}}};
  for (const Case& c : cases)
  {
    NyGePoint2dArray points;
    NyGeDoubleArray params;
    poly.getSamplePoints(c.from, c.to, 0.0, points, &params);
    ASSERT_EQ(params.length(), c.params.size()) << c.from << " " << c.to;
    for (unsigned int i = 0; i < params.length(); ++i)
    {
      EXPECT_DOUBLE_EQ(params[i], c.params[i]);
      const NyGePoint2d expected = poly.evalPoint(c.params[i]);
      expectPoint(points[i], expected.x, expected.y);
    }
  }
  EXPECT_DOUBLE_EQ(poly.length(), 7.0);
  EXPECT_DOUBLE_EQ(poly.length(1, 5), 4.0);
  EXPECT_NEAR(poly.paramAtLength(1, 3), 4.0, 1e-12);
}

TEST(NyGePolyline2d, BlocksHoldTheVertices)
{
  const NyGePolyline2d poly(pts({{0, 0}, {2, 1}}));
  NyGePoint2d lo, hi;
  poly.orthoBoundBlock().getMinMaxPoints(lo, hi);
  expectPoint(lo, -1e-8, -1e-8, 1e-15);
  expectPoint(hi, 2 + 1e-8, 1 + 1e-8, 1e-15);
  EXPECT_THROW(poly.orthoBoundBlock(NyGeInterval(true, 0.0)), NyError);
  // A slanted run of vertices: the block follows the run, not the axes.
  const NyGePolyline2d slant(pts({{0, 0}, {1, 1.01}, {2, 2}, {3, 3.02}}));
  NyGePoint2d base;
  NyGeVector2d s1, s2;
  slant.boundBlock().get(base, s1, s2);
  EXPECT_LT(std::fabs(s1.crossProduct(s2)), 0.1);
  for (int i = 0; i < 4; ++i)
  {
    const NyGeVector2d d = slant.vertexAt(i) - base;
    const double det = s1.crossProduct(s2);
    const double u = d.crossProduct(s2) / det, v = s1.crossProduct(d) / det;
    EXPECT_GE(u, 0.0);
    EXPECT_LE(u, 1.0);
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);
  }
}

TEST(NyGePolyline2d, ThreeDimensionalForm)
{
  const NyGePolyline2d poly(pts({{0, 0}, {3, 0}, {3, 4}}));
  NyGeCurve3d* lifted = poly.convertTo3d();
  ASSERT_NE(lifted, nullptr);
  EXPECT_EQ(lifted->type(), NyGe::kPolyline3d);
  EXPECT_TRUE(lifted->evalPoint(5.0).isEqualTo(NyGePoint3d(3, 2, 0)));
  delete lifted;
}
