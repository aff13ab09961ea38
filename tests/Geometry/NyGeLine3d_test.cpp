// Tests of the 3D line, segment and ray: parameters of their stored bounds, point tests, reversal,
// projection, splitting, joining and the not-implemented reports.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNotImplemented.h"
#include "NyGePlane.h"
#include "NyGePointEnt3d.h"
#include "NyGeRay3d.h"
#include "NyGeReplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const NyGeTol kTight(1e-12);

#define EXPECT_POINT(actual, ex, ey, ez)                                                           \
  do                                                                                               \
  {                                                                                                \
    const NyGePoint3d p_ = (actual);                                                               \
    EXPECT_TRUE(p_.isEqualTo(NyGePoint3d(ex, ey, ez), kTight))                                     \
        << #actual << " = (" << p_.x << ", " << p_.y << ", " << p_.z << "), expected (" << (ex)    \
        << ", " << (ey) << ", " << (ez) << ")";                                                    \
  } while (0)

TEST(NyGeLine3d, ScaledDirectionKeepsItsParameterScale)
{
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(2, 0, 0));
  EXPECT_POINT(line.evalPoint(1.0), 2, 0, 0);
  EXPECT_DOUBLE_EQ(line.paramOf(NyGePoint3d(4, 3, 0)), 2.0);
  EXPECT_TRUE(line.direction().isEqualTo(NyGeVector3d(1, 0, 0)));
  NyGePoint3d p;
  NyGeVector3d v;
  line.linearImpl()->get(p, v);
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d(2, 0, 0)));
  EXPECT_DOUBLE_EQ(line.paramAtLength(0.0, 4.0, true), 2.0);
  EXPECT_DOUBLE_EQ(line.paramAtLength(0.0, 4.0, false), -2.0);
}

TEST(NyGeLine3d, ZeroDirectionIsAcceptedAndDegenerate)
{
  const NyGeLine3d line(NyGePoint3d(1, 2, 3), NyGePoint3d(1, 2, 3));
  EXPECT_FALSE(line.isOn(NyGePoint3d(1, 2, 3)));
  EXPECT_DOUBLE_EQ(line.paramOf(NyGePoint3d(5, 5, 5)), 0.0);
  NyGe::EntityKind kind = NyGe::kEntity3d;
  EXPECT_TRUE(line.isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition3d);
  EXPECT_TRUE(line.direction().isEqualTo(NyGeVector3d::zeroVector, nyGeZeroTol));
}

TEST(NyGeLine3d, IntervalKeepsTheCallersTolerance)
{
  NyGeInterval range(0.25);
  NyGeLine3d().getInterval(range);
  EXPECT_EQ(range.tolerance(), 0.25);
  EXPECT_FALSE(range.isBoundedBelow());
  EXPECT_FALSE(range.isBoundedAbove());
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 0.0);
}

TEST(NyGeLine3d, ProjectionKeepsParametersOrCollapsesToAPoint)
{
  const NyGeLine3d line(NyGePoint3d(0, 0, 5), NyGeVector3d(1, 0, 1));
  std::unique_ptr<NyGeEntity3d> flat(line.orthoProject(nyGeXYPlane));
  ASSERT_TRUE(flat && flat->type() == NyGe::kLine3d);
  const NyGeLine3d& projected = static_cast<const NyGeLine3d&>(*flat);
  for (double t : {-2.0, 0.0, 3.5})
  {
    NyGePoint3d expected = line.evalPoint(t);
    expected.z = 0;
    EXPECT_TRUE(projected.evalPoint(t).isEqualTo(expected)) << "at " << t;
  }
  std::unique_ptr<NyGeEntity3d> point(line.project(nyGeXYPlane, NyGeVector3d(1, 0, 1)));
  ASSERT_TRUE(point);
  EXPECT_EQ(point->type(), NyGe::kPosition3d);
  EXPECT_POINT(static_cast<NyGePosition3d&>(*point).point3d(), -5, 0, 0);
}

TEST(NyGeLine3d, ReversalKeepsTheBasePoint)
{
  NyGeLine3d line(NyGePoint3d(1, 1, 1), NyGeVector3d(0, 2, 0));
  line.reverseParam();
  EXPECT_POINT(line.evalPoint(0), 1, 1, 1);
  EXPECT_POINT(line.evalPoint(1), 1, -1, 1);
}

TEST(NyGeLine3d, EqualityComparesTheStoredDescription)
{
  const NyGeLine3d a(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  EXPECT_FALSE(a.isEqualTo(NyGeLine3d(NyGePoint3d(1, 0, 0), NyGeVector3d(1, 0, 0))));
  EXPECT_FALSE(a.isEqualTo(NyGeLine3d(NyGePoint3d(0, 0, 0), NyGeVector3d(2, 0, 0))));
  EXPECT_FALSE(a.isEqualTo(NyGeLineSeg3d(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0))));
  EXPECT_TRUE(a.isEqualTo(NyGeLine3d(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0))));
}

TEST(NyGeLine3d, UnboundedQueriesFail)
{
  const NyGeLine3d line;
  EXPECT_EQ(codeOf([&] { line.boundBlock(); }), eInfinite);
  EXPECT_EQ(codeOf([&] { line.orthoBoundBlock(); }), eInfinite);
  EXPECT_EQ(codeOf([&] { line.evalPointAtRatio(0.5); }), eCurveEndsMissed);
  EXPECT_EQ(codeOf([&] { line.evalPointAtRatio(1.5); }), eNotApplicable);
  NyGePoint3d p(7, 7, 7);
  EXPECT_FALSE(line.evalPointAtRatio(0.5, p));
  EXPECT_FALSE(line.hasStartPoint(p) || line.hasEndPoint(p));
  EXPECT_POINT(p, 7, 7, 7);
  try
  {
    line.length();
    FAIL() << "length of a line did not raise";
  }
  catch (const NyError_GeNotImplemted& e)
  {
    EXPECT_NE(NyString(e.description()).find(L"kLine3d"), -1);
  }
}

TEST(NyGeLine3d, SplitGivesTwoRaysMeetingAtThePoint)
{
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 2));
  NyGeCurve3d *a = nullptr, *b = nullptr;
  line.getSplitCurves(1.0, a, b);
  std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
  ASSERT_TRUE(a && b);
  NyGePoint3d end, start;
  ASSERT_TRUE(a->hasEndPoint(end) && !a->hasStartPoint(start));
  ASSERT_TRUE(b->hasStartPoint(start) && !b->hasEndPoint(end));
  EXPECT_POINT(start, 0, 0, 2);
  EXPECT_TRUE(a->isOn(NyGePoint3d(0, 0, -50)) && !a->isOn(NyGePoint3d(0, 0, 3)));
  EXPECT_TRUE(b->isOn(NyGePoint3d(0, 0, 50)) && !b->isOn(NyGePoint3d(0, 0, 1)));
}

// ---------------------------------------------------------------------------------------------
// Segments

TEST(NyGeLineSeg3d, DefaultAndStoredEnds)
{
  const NyGeLineSeg3d seg;
  EXPECT_POINT(seg.startPoint(), 0, 0, 0);
  EXPECT_POINT(seg.endPoint(), 1, 0, 0);
  NyGeInterval range;
  seg.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 1.0);
  // The start point is the stored base point itself, not a recomputation.
  const NyGeLineSeg3d odd(NyGePoint3d(0.1, 0.7, 1e-300), NyGeVector3d(3, 3, 3));
  EXPECT_EQ(odd.startPoint().z, 1e-300);
}

TEST(NyGeLineSeg3d, IntervalIsTakenAsGiven)
{
  NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0));
  EXPECT_TRUE(seg.setInterval(NyGeInterval(5.0, 2.0)));
  EXPECT_DOUBLE_EQ(seg.length(), -6.0);
  EXPECT_DOUBLE_EQ(seg.length(1.0, 3.0), 4.0);
  EXPECT_DOUBLE_EQ(seg.length(3.0, 1.0), -4.0);
  EXPECT_POINT(seg.startPoint(), 10, 0, 0);
}

TEST(NyGeLineSeg3d, ReversalSwapsTheEndsAndKeepsTheInterval)
{
  NyGeLineSeg3d seg;
  seg.reverseParam();
  NyGePoint3d p;
  NyGeVector3d v;
  seg.linearImpl()->get(p, v);
  EXPECT_POINT(p, 1, 0, 0);
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d(-1, 0, 0)));
  EXPECT_POINT(seg.startPoint(), 1, 0, 0);
  EXPECT_POINT(seg.endPoint(), 0, 0, 0);
  // A segment with another interval: the point at t moves to start + end - t.
  NyGeLineSeg3d other(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0));
  other.setInterval(NyGeInterval(2.0, 5.0));
  const NyGePoint3d before = other.evalPoint(2.5);
  other.reverseParam();
  EXPECT_TRUE(other.evalPoint(4.5).isEqualTo(before));
  EXPECT_POINT(other.startPoint(), 0, 5, 0);
}

TEST(NyGeLineSeg3d, PointTests)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(4, 0, 0));
  struct Case
  {
    NyGePoint3d p;
    bool on;
  } cases[] = {{{0, 0, 0}, true},         {{4, 0, 0}, true},    {{2, 0, 0}, true},
               {{4 + 1e-11, 0, 0}, true}, {{4.1, 0, 0}, false}, {{-0.1, 0, 0}, false},
               {{2, 1e-9, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(seg.isOn(c.p), c.on) << "point x=" << c.p.x << " y=" << c.p.y;
  EXPECT_TRUE(seg.isOn(1.0 + 1e-11));
  EXPECT_FALSE(seg.isOn(1.0 + 1e-9));
  const NyGeLineSeg3d zero(NyGePoint3d(1, 1, 1), NyGePoint3d(1, 1, 1));
  EXPECT_FALSE(zero.isOn(NyGePoint3d(1, 1, 1)));
  EXPECT_DOUBLE_EQ(zero.distanceTo(NyGePoint3d(1, 1, 4)), 3.0);
  EXPECT_DOUBLE_EQ(zero.length(), 0.0);
  NyGe::EntityKind kind = NyGe::kEntity3d;
  EXPECT_TRUE(zero.isDegenerate(kind) && kind == NyGe::kPosition3d);
  EXPECT_TRUE(zero.direction().isEqualTo(NyGeVector3d::zeroVector, nyGeZeroTol));
}

TEST(NyGeLineSeg3d, DirectionHasNoLengthThreshold)
{
  const NyGeLineSeg3d tiny(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1e-12, 0));
  EXPECT_TRUE(tiny.direction().isEqualTo(NyGeVector3d(0, 1, 0)));
  const NyGeLine3d line(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1e-12, 0));
  EXPECT_TRUE(line.direction().isEqualTo(NyGeVector3d(0, 1e-12, 0), nyGeZeroTol));
}

TEST(NyGeLineSeg3d, DistancesToTheSegmentAndToItsLine)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0));
  struct Case
  {
    NyGePoint3d p;
    double toSegment, toLine;
  } cases[] = {{{1, 3, 0}, 3, 3},
               {{5, 4, 0}, 5, 4},
               {{5, 0, 0}, 3, 0},
               {{-3, 0, 4}, 5, 4},
               {{0, 0, 0}, 0, 0}};
  for (const Case& c : cases)
  {
    EXPECT_NEAR(seg.distanceTo(c.p), c.toSegment, 1e-12) << "x=" << c.p.x;
    EXPECT_NEAR(seg.distanceToLine(c.p), c.toLine, 1e-12) << "x=" << c.p.x;
  }
}

TEST(NyGeLineSeg3d, ClosestPointIsClampedAndParamOfIsNot)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(2, 0, 0));
  double t = 0;
  EXPECT_POINT(seg.closestPointTo(NyGePoint3d(6, 1, 0), &t, nullptr), 2, 0, 0);
  EXPECT_DOUBLE_EQ(t, 1.0);
  EXPECT_DOUBLE_EQ(seg.paramOf(NyGePoint3d(6, 1, 0)), 3.0);
  EXPECT_DOUBLE_EQ(seg.paramOf(NyGePoint3d(6, 1, 0), nullptr), 1.0);
}

TEST(NyGeLineSeg3d, JoinWith)
{
  struct Case
  {
    NyGePoint3d s2, e2;
    bool joins;
  } cases[] = {{{1, 0, 0}, {3, 0, 0}, true},
               {{1, 0, 0}, {0.5, 0, 0}, false},  // folds back
               {{1, 0, 0}, {2, 1, 0}, false},    // not parallel
               {{1.5, 0, 0}, {3, 0, 0}, false}}; // a gap
  for (const Case& c : cases)
  {
    NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
    seg.joinWith(NyGeLineSeg3d(c.s2, c.e2));
    EXPECT_POINT(seg.endPoint(), c.joins ? 3.0 : 1.0, 0, 0);
    NyGeInterval range;
    seg.getInterval(range);
    EXPECT_EQ(range.upperBound(), 1.0);
  }
}

// What the sink saw of each ended operator (the operators are deleted after the end call).
struct Recorded
{
  std::string name;
  void* result;
  int code;
};
std::vector<Recorded>& recorded()
{
  static std::vector<Recorded> ops;
  return ops;
}

TEST(NyGeLineSeg3d, JoinIsRecordedWhenReplayIsOn)
{
  recorded().clear();
  nyReplaySetSink(
      [](NyGeReplayOperator* op, bool begin)
      {
        if (!begin) recorded().push_back({op->operatorName(), op->result(), op->resultCode()});
      });
  NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  seg.joinWith(NyGeLineSeg3d(NyGePoint3d(1, 0, 0), NyGePoint3d(2, 0, 0)));
  EXPECT_TRUE(recorded().empty());
  nyReplaySetEnabled("joinwith", true);
  seg.joinWith(NyGeLineSeg3d(NyGePoint3d(2, 0, 0), NyGePoint3d(3, 0, 0)));
  nyReplaySetEnabled("joinwith", false);
  nyReplaySetSink(nullptr);
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].name, "joinwith");
  EXPECT_EQ(recorded()[0].result, &seg);
  EXPECT_EQ(recorded()[0].code, kNyReplayResult3dEntity);
  EXPECT_POINT(seg.endPoint(), 3, 0, 0);
}

TEST(NyGeLineSeg3d, ProjectionKeepsTheInterval)
{
  NyGeLineSeg3d seg(NyGePoint3d(0, 0, 1), NyGeVector3d(1, 1, 1));
  seg.setInterval(NyGeInterval(2.0, 3.0));
  std::unique_ptr<NyGeEntity3d> flat(seg.orthoProject(nyGeXYPlane));
  ASSERT_TRUE(flat && flat->type() == NyGe::kLineSeg3d);
  const NyGeLineSeg3d& p = static_cast<const NyGeLineSeg3d&>(*flat);
  NyGeInterval range;
  p.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 2.0);
  EXPECT_EQ(range.upperBound(), 3.0);
  EXPECT_POINT(p.startPoint(), 2, 2, 0);
}

TEST(NyGeLineSeg3d, EqualityComparesParametersExactly)
{
  NyGeLineSeg3d a, b;
  EXPECT_TRUE(a.isEqualTo(b));
  b.setInterval(NyGeInterval(0.0, 1.0 + 1e-15));
  EXPECT_FALSE(a.isEqualTo(b));
}

TEST(NyGeLineSeg3d, AssignmentInPlaceAndBisector)
{
  NyGeLineSeg3d a;
  NyGeEntity3dImpl* impl = a.impl();
  a = NyGeLineSeg3d(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 4, 0));
  EXPECT_EQ(a.impl(), impl);
  NyGePlane plane;
  a.getBisector(plane);
  EXPECT_POINT(plane.pointOnPlane(), 0, 2, 0);
  EXPECT_TRUE(plane.normal().isParallelTo(NyGeVector3d::unitY));
  EXPECT_POINT(a.evalPointAtFraction(1.5), 0, 6, 0);
}

TEST(NyGeLineSeg3d, NotImplementedSettersReport)
{
  NyGeLineSeg3d seg;
  double t = 0;
  bool ok = false;
  EXPECT_EQ(codeOf([&] { seg.set(NyGeLine3d(), NyGePoint3d(), t, ok); }), eNotImplementedYet);
}

// ---------------------------------------------------------------------------------------------
// Rays

TEST(NyGeRay3d, SetAndReverse)
{
  NyGeRay3d ray(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 0, 2));
  NyGePoint3d p;
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_POINT(p, 1, 2, 3);
  EXPECT_FALSE(ray.hasEndPoint(p));
  EXPECT_FALSE(ray.isOn(-0.5));
  EXPECT_FALSE(ray.isOn(NyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(ray.isOn(NyGePoint3d(1, 2, 10)));
  ray.reverseParam();
  EXPECT_FALSE(ray.hasStartPoint(p));
  EXPECT_TRUE(ray.hasEndPoint(p));
  EXPECT_POINT(p, 1, 2, 3);
  EXPECT_TRUE(ray.isOn(NyGePoint3d(1, 2, 10)));
  EXPECT_FALSE(ray.isOn(NyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(ray.isOn(-0.5) && !ray.isOn(0.5));
  NyGeInterval range;
  ray.getInterval(range);
  EXPECT_TRUE(range.isBoundedAbove() && !range.isBoundedBelow());
}

TEST(NyGeRay3d, SetIntervalTakesOneSidedRangesOnly)
{
  NyGeRay3d ray;
  EXPECT_TRUE(ray.setInterval(NyGeInterval(true, 2.0)));
  NyGePoint3d p;
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_POINT(p, 2, 0, 0);
  EXPECT_FALSE(ray.setInterval(NyGeInterval(0.0, 1.0)));
  EXPECT_FALSE(ray.setInterval(NyGeInterval()));
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_POINT(p, 2, 0, 0);
  EXPECT_TRUE(ray.setInterval(NyGeInterval(false, -1.0)));
  EXPECT_TRUE(ray.hasEndPoint(p));
  EXPECT_POINT(p, -1, 0, 0);
}

TEST(NyGeRay3d, Split)
{
  struct Case
  {
    double bound, at;
    bool pieces;
    NyGePoint3d segStart, segEnd;
  } cases[] = {{0, 3, true, {0, 0, 0}, {3, 0, 0}},
               {0, 0, false, {}, {}},
               {0, -1, false, {}, {}},
               {-5, 0, true, {-5, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases)
  {
    NyGeRay3d ray;
    ray.setInterval(NyGeInterval(true, c.bound));
    NyGeCurve3d *a = nullptr, *b = nullptr;
    ray.getSplitCurves(c.at, a, b);
    std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
    ASSERT_EQ(a != nullptr, c.pieces) << "bound " << c.bound << " at " << c.at;
    ASSERT_EQ(b != nullptr, c.pieces);
    if (!c.pieces) continue;
    ASSERT_EQ(a->type(), NyGe::kLineSeg3d);
    ASSERT_EQ(b->type(), NyGe::kRay3d);
    EXPECT_POINT(static_cast<NyGeLineSeg3d*>(a)->startPoint(), c.segStart.x, 0, 0);
    EXPECT_POINT(static_cast<NyGeLineSeg3d*>(a)->endPoint(), c.segEnd.x, 0, 0);
    NyGePoint3d s;
    EXPECT_TRUE(b->hasStartPoint(s));
    EXPECT_POINT(s, c.segEnd.x, 0, 0);
  }
  // A ray bounded above splits into a ray ending at the point and a segment.
  NyGeRay3d back;
  back.reverseParam();
  NyGeCurve3d *a = nullptr, *b = nullptr;
  back.getSplitCurves(-2.0, a, b);
  std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), NyGe::kRay3d);
  NyGePoint3d e;
  EXPECT_TRUE(a->hasEndPoint(e));
  // The reversed ray runs from +x towards the origin: the part before t = -2 lies beyond x = 2.
  EXPECT_POINT(e, 2, 0, 0);
  EXPECT_TRUE(a->isOn(NyGePoint3d(9, 0, 0)) && !a->isOn(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(b->isOn(NyGePoint3d(1, 0, 0)) && !b->isOn(NyGePoint3d(-1, 0, 0)));
}

TEST(NyGeRay3d, ProjectionOfAReversedRayKeepsItsOrientation)
{
  NyGeRay3d ray(NyGePoint3d(0, 0, 4), NyGeVector3d(1, 0, 1));
  ray.reverseParam();
  std::unique_ptr<NyGeEntity3d> flat(ray.orthoProject(nyGeXYPlane));
  ASSERT_TRUE(flat && flat->type() == NyGe::kRay3d);
  const NyGeRay3d& p = static_cast<const NyGeRay3d&>(*flat);
  NyGeInterval range;
  p.getInterval(range);
  EXPECT_TRUE(range.isBoundedAbove() && !range.isBoundedBelow());
  for (double t : {-3.0, 0.0})
  {
    NyGePoint3d expected = ray.evalPoint(t);
    expected.z = 0;
    EXPECT_TRUE(p.evalPoint(t).isEqualTo(expected)) << "at " << t;
  }
}

TEST(NyGeRay3d, Equality)
{
  const NyGeRay3d a;
  NyGeRay3d reversed;
  reversed.reverseParam();
  EXPECT_FALSE(a.isEqualTo(reversed));
  NyGeRay3d shifted;
  shifted.setInterval(NyGeInterval(true, 1e-15));
  EXPECT_FALSE(a.isEqualTo(shifted));
  NyGeRay3d other;
  EXPECT_TRUE(a.isEqualTo(other));
  NyGeEntity3dImpl* impl = other.impl();
  other = reversed;
  EXPECT_EQ(other.impl(), impl);
  EXPECT_TRUE(other.isEqualTo(reversed));
}
} // namespace
