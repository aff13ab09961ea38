// Recording of the closest-point, point-parameter and bounding-block queries of curves and
// surfaces: what the recorder receives, and that recording never changes an answer.
#include "NyGeBoundBlock2d.h"
#include "NyGeBoundBlock3d.h"
#include "NyGeCurve2d.h"
#include "NyGeCurve3d.h"
#include "NyGeLine2d.h"
#include "NyGeKnotVector.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNurbCurve2d.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve2d.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeReplay.h"
#include "NyGeSurface.h"

#include "GeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// What the recorder saw of one operator when it ended (the operator is deleted afterwards).
struct Seen
{
  std::string name;
  int begins = 0;
  int ends = 0;
  int flag = -1;
  NyGePoint3d point, otherPoint;
  NyGePoint2d params;
  NyGeInterval range;
  bool hasBlock = false;
  NyGePoint3d blockMin, blockMax;
  unsigned int points = 0;
  int depth = 0; // operators begun inside another one's call are nested
};

// The operators begun and not yet ended, innermost last.
std::vector<size_t>& openOps()
{
  static std::vector<size_t> s;
  return s;
}

std::vector<Seen>& seen()
{
  static std::vector<Seen> s;
  return s;
}

void sink(NyGeReplayOperator* op, bool begin)
{
  if (begin)
  {
    seen().push_back(Seen());
    seen().back().name = op->operatorName();
    seen().back().begins = 1;
    seen().back().depth = static_cast<int>(openOps().size());
    openOps().push_back(seen().size() - 1);
    return;
  }
  Seen& s = seen()[openOps().back()];
  openOps().pop_back();
  s.ends++;
  if (auto* c = dynamic_cast<NyGeReplayClosestPointTo*>(op))
  {
    s.flag = c->flag();
    s.point = c->resultPoint();
    s.otherPoint = c->resultOtherPoint();
    s.params = c->resultParams();
    s.range = c->range(0);
  }
  else if (auto* p = dynamic_cast<NyGeReplayProjectPoint*>(op))
  {
    s.flag = p->flag();
    s.params = p->parameter();
    s.points = p->points().length();
  }
  else if (auto* b = dynamic_cast<NyGeReplayFindBoundingBox*>(op))
  {
    s.flag = b->flag();
    s.range = b->range();
    if (b->block3d())
    {
      NyGeVector3d s1, s2, s3;
      b->block3d()->get(s.blockMin, s1, s2, s3);
      s.hasBlock = true;
    }
    if (b->block2d()) s.hasBlock = true;
  }
}

// Switches recording of the query operators on for the life of the scope.
class Recording
{
public:
  Recording()
  {
    seen().clear();
    openOps().clear();
    nyReplaySetSink(&sink);
    for (const char* name : kNames)
      nyReplaySetEnabled(name, true);
  }
  ~Recording()
  {
    for (const char* name : kNames)
      nyReplaySetEnabled(name, false);
    nyReplaySetSink(nullptr);
  }

private:
  static constexpr const char* kNames[3] = {"closestpoint", "ProjectPoint", "Findboundingbox"};
};
constexpr const char* Recording::kNames[3];
} // namespace

// Each hooked query gives one operator of the right name and flag, begun and ended once, and
// the same answer as without recording.
TEST(NyGeQueryReplay, CurveQueriesRecordOneOperatorWithTheirAnswer)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0));
  const NyGeCurve3d& curve = seg;
  const NyGeLineSeg3d other(NyGePoint3d(3, 2, 0), NyGePoint3d(3, 5, 0));
  const NyGePoint3d p(4, 3, 0);
  struct Case
  {
    const char* what;
    const char* op;
    int flag;
    std::function<NyGePoint3d()> call;
  };
  NyGePoint3d onOther;
  NyGePointOnCurve3d poc, poc2;
  const std::vector<Case> cases = {
      {"closestPointTo", "closestpoint", 0, [&] { return curve.closestPointTo(p); }},
      {"closestPointTo curve", "closestpoint", 0,
       [&] { return curve.closestPointTo(other, onOther); }},
      {"getClosestPointTo", "closestpoint", 1,
       [&]
       {
         curve.getClosestPointTo(p, poc);
         return poc.point();
       }},
      {"getClosestPointTo curve", "closestpoint", 1,
       [&]
       {
         curve.getClosestPointTo(other, poc, poc2);
         return poc.point();
       }},
      {"projClosestPointTo", "closestpoint", 0,
       [&] { return curve.projClosestPointTo(p, NyGeVector3d(0, 1, 0)); }},
      {"paramOf", "ProjectPoint", 1, [&] { return NyGePoint3d(curve.paramOf(p), 0, 0); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    seen().clear();
    const NyGePoint3d plain = c.call();
    EXPECT_TRUE(seen().empty()) << "recorded while recording is off";
    NyGePoint3d recorded;
    {
      Recording on;
      recorded = c.call();
    }
    EXPECT_TRUE(recorded.isEqualTo(plain));
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].name, c.op);
    EXPECT_EQ(seen()[0].begins, 1);
    EXPECT_EQ(seen()[0].ends, 1);
    EXPECT_EQ(seen()[0].flag, c.flag);
  }
}

TEST(NyGeQueryReplay, CurveResultsReachTheOperator)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0));
  const NyGeCurve3d& curve = seg;
  const NyGeLineSeg3d other(NyGePoint3d(3, 2, 0), NyGePoint3d(3, 5, 0));
  Recording on;
  NyGePoint3d onOther;
  const NyGePoint3d closest = curve.closestPointTo(other, onOther);
  NyGePointOnCurve3d poc;
  curve.getClosestPointTo(NyGePoint3d(7, 1, 0), poc);
  const double t = curve.paramOf(NyGePoint3d(2, 1, 0));
  ASSERT_EQ(seen().size(), 3u);
  EXPECT_TRUE(seen()[0].point.isEqualTo(closest));
  EXPECT_TRUE(seen()[0].otherPoint.isEqualTo(onOther));
  EXPECT_NEAR(seen()[1].params.x, poc.parameter(), 1e-12);
  // paramOf: the point in the list, the parameter as (t, 0).
  EXPECT_EQ(seen()[2].points, 1u);
  EXPECT_NEAR(seen()[2].params.x, t, 1e-12);
  EXPECT_EQ(seen()[2].params.y, 0.0);
  EXPECT_EQ(poc.curve(), &curve);
}

TEST(NyGeQueryReplay, BoundingBlocksRecordTheirRangeAndBlock)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0));
  const NyGeCurve3d& curve = seg;
  const NyGeLineSeg2d seg2d(NyGePoint2d(0, 0), NyGePoint2d(4, 3));
  const NyGeCurve2d& curve2d = seg2d;
  Recording on;
  curve.boundBlock();
  curve.orthoBoundBlock(NyGeInterval(0.2, 0.5));
  curve2d.boundBlock();
  curve2d.orthoBoundBlock(NyGeInterval(0.0, 0.5));
  ASSERT_EQ(seen().size(), 4u);
  for (const Seen& s : seen())
  {
    EXPECT_EQ(s.name, "Findboundingbox");
    EXPECT_TRUE(s.hasBlock);
  }
  // The forms without a range record a fresh unbounded interval.
  EXPECT_EQ(seen()[0].flag, 1);
  EXPECT_FALSE(seen()[0].range.isBoundedBelow() || seen()[0].range.isBoundedAbove());
  EXPECT_EQ(seen()[1].flag, 0);
  EXPECT_EQ(seen()[1].range.lowerBound(), 0.2);
  EXPECT_EQ(seen()[1].range.upperBound(), 0.5);
  EXPECT_EQ(seen()[2].flag, 1);
  EXPECT_EQ(seen()[3].flag, 0);
}

TEST(NyGeQueryReplay, TwoDimensionalCurveQueries)
{
  // A straight NURBS curve: it answers closest points to other curves.
  NyGePoint2dArray points;
  points.append(NyGePoint2d(0, 0));
  points.append(NyGePoint2d(10, 0));
  const double knots[4] = {0, 0, 1, 1};
  const NyGeNurbCurve2d seg(1, NyGeKnotVector(4, knots, 1e-9), points);
  const NyGeCurve2d& curve = seg;
  const NyGeLineSeg2d other(NyGePoint2d(3, 2), NyGePoint2d(3, 5));
  const double plainDistance = curve.distanceTo(other);
  Recording on;
  NyGePointOnCurve2d onThis, onOther;
  curve.getClosestPointTo(other, onThis, onOther);
  const double t = curve.paramOf(NyGePoint2d(6, 1));
  // distanceTo another curve is recorded as the closestPointTo it is made of.
  EXPECT_DOUBLE_EQ(curve.distanceTo(other), plainDistance);
  // The NURBS curve asks the other curve's 3D form inside; only the outer calls count here.
  std::vector<Seen> outer;
  for (const Seen& s : seen())
    if (s.depth == 0) outer.push_back(s);
  seen() = outer;
  ASSERT_EQ(seen().size(), 3u);
  EXPECT_EQ(seen()[0].flag, 1);
  // The two-curve form hands this curve's parameter in both places.
  EXPECT_NEAR(seen()[0].params.x, onThis.parameter(), 1e-12);
  EXPECT_NEAR(seen()[0].params.y, onThis.parameter(), 1e-12);
  EXPECT_EQ(seen()[1].name, "ProjectPoint");
  EXPECT_NEAR(seen()[1].params.x, t, 1e-12);
  EXPECT_EQ(seen()[2].name, "closestpoint");
  EXPECT_EQ(seen()[2].flag, 0);
  EXPECT_DOUBLE_EQ(plainDistance, 2.0);
}

TEST(NyGeQueryReplay, SurfaceQueries)
{
  const NyGePlane plane(NyGePoint3d(0, 0, 1), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeSurface& surface = plane;
  const NyGePoint3d p(2, 3, 5);
  Recording on;
  const NyGePoint2d uv = surface.paramOf(p);
  const NyGePoint3d closest = surface.closestPointTo(p);
  NyGePointOnSurface pos;
  surface.getClosestPointTo(p, pos);
  ASSERT_EQ(seen().size(), 3u);
  EXPECT_EQ(seen()[0].name, "ProjectPoint");
  EXPECT_EQ(seen()[0].points, 1u);
  EXPECT_TRUE(seen()[0].params.isEqualTo(uv));
  EXPECT_EQ(seen()[1].name, "closestpoint");
  EXPECT_EQ(seen()[1].flag, 0);
  EXPECT_TRUE(seen()[1].point.isEqualTo(closest));
  EXPECT_TRUE(closest.isEqualTo(NyGePoint3d(2, 3, 1)));
  EXPECT_EQ(seen()[2].flag, 1);
  EXPECT_TRUE(seen()[2].params.isEqualTo(pos.parameter()));
  EXPECT_EQ(pos.surface(), &surface);
}

// An implementation that fails: the operator is begun, never ended, and the error passes on.
TEST(NyGeQueryReplay, AFailingQueryPassesItsErrorAndEndsNothing)
{
  class Bare : public NyGeCurve3dImpl
  {
  };
  const NyGeCurve3d curve(new Bare);
  Recording on;
  EXPECT_EQ(codeOf([&] { curve.closestPointTo(NyGePoint3d(1, 2, 3)); }), eNotImplementedYet);
  ASSERT_EQ(seen().size(), 1u);
  EXPECT_EQ(seen()[0].begins, 1);
  EXPECT_EQ(seen()[0].ends, 0);
}

// Projecting a curve onto a surface is recorded with the new 2D curve as its (unowned) result.
TEST(NyGeQueryReplay, ProjectionOntoASurfaceIsRecorded)
{
  const NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
  const NyGeLineSeg3d seg(NyGePoint3d(1, 1, 0), NyGePoint3d(3, 2, 0));
  static void* result = nullptr;
  static int code = 0;
  nyReplaySetSink(
      [](NyGeReplayOperator* op, bool begin)
      {
        if (begin) return;
        result = op->result();
        code = op->resultCode();
        EXPECT_FALSE(op->ownsResult());
      });
  nyReplaySetEnabled("ProjectCurveOnSurface", true);
  NyGeCurve2d* uv = NyGeCurve2d::projectToSurface(&seg, &plane);
  nyReplaySetEnabled("ProjectCurveOnSurface", false);
  nyReplaySetSink(nullptr);
  ASSERT_TRUE(uv);
  EXPECT_EQ(result, uv);
  EXPECT_EQ(code, kNyReplayResult2dEntity);
  EXPECT_TRUE(uv->evalPoint(1.0).isEqualTo(NyGePoint2d(3, 2), NyGeTol(1e-9)));
  delete uv;
}
