// Tests of the 2D segment chain: arc-length evaluation with bulge arcs, wrapping of closed
// chains, parameters of points, lengths and areas against closed forms, sampling within a
// chord tolerance, reflection and reversal of bulges.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc2d.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"
#include "NyGeSegmentChain2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace
{
const double kPi = 3.141592653589793;

NyGeSegmentChain2d chain(std::initializer_list<NyGePoint2d> points,
                         std::initializer_list<double> bulges, bool closed)
{
  NyGePoint2dArray a;
  for (const NyGePoint2d& p : points)
    a.append(p);
  NyGeSegmentChain2d c(a);
  for (double b : bulges)
    c.bulges().append(b);
  c.setClosed(closed);
  return c;
}

void expectPoint(const NyGePoint2d& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}
} // namespace

TEST(NyGeSegmentChain2d, HalfCircleBulge)
{
  const NyGeSegmentChain2d c = chain({{0, 0}, {2, 0}}, {1}, false);
  NyGeInterval range;
  c.getInterval(range);
  EXPECT_NEAR(range.upperBound(), kPi, 1e-14);
  expectPoint(c.evalPoint(kPi / 2), 1, -1);
  EXPECT_NEAR(c.paramOf(NyGePoint2d(1, -1)), kPi / 2, 1e-14);
  EXPECT_NEAR(c.length(), kPi, 1e-14);
  const NyGeSegmentChain2d flat = chain({{0, 0}, {2, 0}}, {0.5e-10}, false);
  EXPECT_DOUBLE_EQ(flat.length(), 2.0);
  EXPECT_TRUE(chain({{0, 0}, {2, 0}}, {2e-10}, false).hasBulges());
  EXPECT_FALSE(chain({{0, 0}, {2, 0}}, {1e-11}, false).hasBulges());
}

// Rounded rectangle: a 4 by 2 rectangle whose two short sides are outward half circles.
TEST(NyGeSegmentChain2d, ClosedChainWithArcsMatchesClosedForms)
{
  const NyGeSegmentChain2d c = chain({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {0, 1, 0, 1}, true);
  const double length = 8.0 + 2 * kPi;
  EXPECT_NEAR(c.length(), length, 1e-13);
  NyGeInterval range;
  c.getInterval(range);
  EXPECT_NEAR(range.upperBound(), length, 1e-13);
  double area = 0;
  ASSERT_TRUE(c.area(0, 0, area));
  EXPECT_NEAR(area, 8.0 + kPi, 1e-13);
  // The right half circle's outermost point, and the left one's.
  expectPoint(c.evalPoint(4 + kPi / 2), 5, 1);
  expectPoint(c.evalPoint(8 + kPi + kPi / 2), -1, 1);
  EXPECT_NEAR(c.paramOf(NyGePoint2d(-1, 1)), 8 + 1.5 * kPi, 1e-13);
  EXPECT_NEAR(c.paramOf(NyGePoint2d(2, 2)), 6 + kPi, 1e-13);
  // Wrapping: one turn on, and very many turns on, land on the same point.
  expectPoint(c.evalPoint(length + 1.0), 1, 0);
  expectPoint(c.evalPoint(1e6 * length + 1.0), 1, 0, 1e-6);

  // The full circle of radius 1 as two half circles.
  const NyGeSegmentChain2d circle = chain({{0, 0}, {2, 0}}, {1, 1}, true);
  ASSERT_TRUE(circle.area(0, 0, area));
  EXPECT_NEAR(area, kPi, 1e-14);
  EXPECT_NEAR(circle.length(), 2 * kPi, 1e-14);
}

TEST(NyGeSegmentChain2d, StraightClosedChainWraps)
{
  const NyGeSegmentChain2d c = chain({{0, 0}, {1, 0}, {1, 1}}, {}, true);
  EXPECT_NEAR(c.length(), 2 + std::sqrt(2.0), 1e-15);
  int segment = -1;
  expectPoint(c.evalPoint(2 + std::sqrt(2.0) + 0.5, segment), 0.5, 0);
  EXPECT_EQ(segment, 0);
}

TEST(NyGeSegmentChain2d, OutOfRangeParameters)
{
  const NyGeSegmentChain2d c = chain({{0, 0}, {1, 0}}, {}, false);
  RecordingErrorFunc recorder;
  int segment = -1;
  expectPoint(c.evalPoint(-1e-11, segment), 0, 0);
  EXPECT_EQ(segment, 0);
  EXPECT_TRUE(RecordingErrorFunc::codes().empty());
  expectPoint(c.evalPoint(-1, segment), 0, 0);
  c.evalPoint(1.5, segment);
  EXPECT_EQ(RecordingErrorFunc::codes(), (std::vector<NyResult>{eInvalidInput, eInvalidInput}));
  c.paramOf(NyGePoint2d(5, 5));
  EXPECT_EQ(RecordingErrorFunc::codes().size(), 3u);
}

TEST(NyGeSegmentChain2d, ClosedFromVerticesAndEquality)
{
  NyGePoint2dArray a;
  a.append(NyGePoint2d(0, 0));
  a.append(NyGePoint2d(1, 0));
  a.append(NyGePoint2d(1e-11, 0));
  const NyGeSegmentChain2d closed(a);
  EXPECT_TRUE(closed.isClosed());
  NyGeInterval range;
  closed.getInterval(range);
  EXPECT_NEAR(range.upperBound(), 2.0, 1e-10);
  const NyGePoint2dArray none;
  EXPECT_THROW(NyGeSegmentChain2d{none}, NyError);

  const NyGeSegmentChain2d base = chain({{0, 0}, {2, 0}}, {0.5}, false);
  EXPECT_FALSE(base.isEqualTo(chain({{0, 0}, {2, 0}}, {0.5 + 2e-10}, false)));
  EXPECT_TRUE(base.isEqualTo(chain({{0, 0}, {2, 0}}, {0.5 + 0.5e-10}, false)));
  EXPECT_FALSE(base.isEqualTo(chain({{0, 0}, {2, 0}}, {0.5}, true)));
}

TEST(NyGeSegmentChain2d, ReflectionNegatesBulgesAndKeepsShape)
{
  NyGeSegmentChain2d c = chain({{0, 0}, {2, 0}, {4, 0}}, {0.5, -0.5}, false);
  const NyGePoint2d mid = c.evalPoint(c.length() / 4);
  c.mirror(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(0, 1)));
  EXPECT_DOUBLE_EQ(c.bulges()[0], -0.5);
  EXPECT_DOUBLE_EQ(c.bulges()[1], 0.5);
  expectPoint(c.evalPoint(c.length() / 4), -mid.x, mid.y, 1e-12);
  c.rotateBy(1.0);
  EXPECT_DOUBLE_EQ(c.bulges()[0], -0.5);
}

TEST(NyGeSegmentChain2d, ReversalRunsTheSameArcsBackwards)
{
  NyGeSegmentChain2d c = chain({{0, 0}, {2, 0}, {2, 3}, {0, 3}}, {1, 0, -0.3, 0.7}, true);
  const double length = c.length();
  std::vector<NyGePoint2d> forward;
  for (int i = 0; i <= 10; ++i)
    forward.push_back(c.evalPoint(length * i / 10));
  c.reverseParam();
  EXPECT_NEAR(c.length(), length, 1e-12);
  double area = 0;
  ASSERT_TRUE(c.area(0, 0, area));
  // Reversed, the loop starts at the old last vertex and runs backwards: the point at s is the
  // old point at length - closing - s, closing being the old closing arc's length.
  const NyGeSegmentChain2d old = chain({{0, 0}, {2, 0}, {2, 3}, {0, 3}}, {1, 0, -0.3, 0.7}, true);
  const double closing = NyGeCircArc2d(NyGePoint2d(0, 3), NyGePoint2d(0, 0), 0.7, false).length();
  for (int i = 0; i <= 10; ++i)
  {
    double s = length - closing - length * i / 10;
    if (s < 0) s += length;
    const NyGePoint2d expected = old.evalPoint(s);
    expectPoint(c.evalPoint(length * i / 10), expected.x, expected.y, 1e-9);
  }
  NyGeSegmentChain2d again = c;
  again.reverseParam();
  for (int i = 0; i <= 10; ++i)
    expectPoint(again.evalPoint(length * i / 10), forward[i].x, forward[i].y, 1e-9);
  double originalArea = 0;
  old.area(0, 0, originalArea);
  EXPECT_NEAR(area, originalArea, 1e-12);
}

TEST(NyGeSegmentChain2d, SamplingStaysWithinTheChordTolerance)
{
  const NyGeSegmentChain2d c = chain({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {0, 1, 0, -0.4}, true);
  for (double eps : {1e-2, 1e-3, 1e-4})
  {
    NyGePoint2dArray points;
    NyGeDoubleArray params;
    c.getSamplePoints(0, 0, eps, points, &params);
    ASSERT_EQ(points.length(), params.length());
    expectPoint(points.last(), points.first().x, points.first().y, 0.0);
    for (unsigned int i = 0; i < points.length(); ++i)
    {
      const NyGePoint2d on = c.evalPoint(params[i]);
      EXPECT_NEAR(on.distanceTo(points[i]), 0.0, 1e-9) << i;
    }
    // Every chord's middle lies within eps of the chain.
    for (unsigned int i = 1; i < points.length(); ++i)
    {
      ASSERT_GE(params[i], params[i - 1]);
      const NyGePoint2d curveMid = c.evalPoint((params[i] + params[i - 1]) / 2);
      const NyGePoint2d chordMid = points[i - 1] + (points[i] - points[i - 1]) * 0.5;
      EXPECT_LE(curveMid.distanceTo(chordMid), eps * 1.0000001) << eps << " at " << i;
    }
  }
  // A part of the chain across an arc: the parameters run from the start to the end.
  NyGePoint2dArray points;
  NyGeDoubleArray params;
  c.getSamplePoints(3.0, 6.0, 1e-3, points, &params);
  EXPECT_DOUBLE_EQ(params.first(), 3.0);
  EXPECT_NEAR(params.last(), 6.0, 1e-12);
  expectPoint(points.first(), 3, 0);
  expectPoint(points.last(), c.evalPoint(6.0).x, c.evalPoint(6.0).y);
}

TEST(NyGeSegmentChain2d, SamplingPerTurn)
{
  const NyGeSegmentChain2d half = chain({{0, 0}, {2, 0}}, {1}, false);
  NyGePoint2dArray points;
  points.append(NyGePoint2d(9, 9));
  half.appendSamplePointsPerTurn(12, points);
  ASSERT_EQ(points.length(), 7u);
  expectPoint(points[0], 9, 9);
  expectPoint(points[1], 0, 0);
  expectPoint(points[6], 2, 0);
  for (unsigned int i = 1; i < points.length(); ++i)
  {
    EXPECT_NEAR(points[i].distanceTo(NyGePoint2d(1, 0)), 1.0, 1e-12);
    EXPECT_LE(points[i].y, 1e-12);
  }
  NyGePoint2dArray few;
  half.appendSamplePointsPerTurn(1, few);
  EXPECT_EQ(few.length(), 3u);
}

TEST(NyGeSegmentChain2d, UnimplementedConstructorReports)
{
  NyGeKnotVector knots(1e-9);
  try
  {
    NyGeSegmentChain2d c(knots, NyGePoint2dArray());
    FAIL() << "no report";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
}
