// Tests of the 2D NURBS curve: its answers against the same curve built in 3D at z = 0, fit
// data, editing, conversion of arcs, splitting, and the recording of edits for the replay.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc2d.h"
#include "NyGeEllipArc2d.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"
#include "NyGeNurbCurve2d.h"
#include "NyGeReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.141592653589793;

NyGeKnotVector knotsOf(std::initializer_list<double> values)
{
  NyGeKnotVector k(1e-9);
  for (double v : values)
    k.append(v);
  return k;
}

// A rational cubic with an interior knot, and the same curve lifted to z = 0.
struct Pair
{
  NyGeNurbCurve2d flat;
  NyGeNurbCurve3d space;
};

Pair rationalCubic()
{
  const NyGeKnotVector knots = knotsOf({0, 0, 0, 0, 1.5, 3, 3, 3, 3});
  NyGePoint2dArray p2;
  NyGePoint3dArray p3;
  const double xy[5][2] = {{0, 0}, {1, 2}, {3, 3}, {5, 1}, {6, 2}};
  for (const auto& c : xy)
  {
    p2.append(NyGePoint2d(c[0], c[1]));
    p3.append(NyGePoint3d(c[0], c[1], 0));
  }
  NyGeDoubleArray w;
  for (double v : {1.0, 0.7, 1.5, 0.9, 1.0})
    w.append(v);
  return Pair{NyGeNurbCurve2d(3, knots, p2, w), NyGeNurbCurve3d(3, knots, p3, w)};
}

void expectSame(const NyGePoint2d& p, const NyGePoint3d& q, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
}
} // namespace

TEST(NyGeNurbCurve2d, AnswersEqualTheThreeDimensionalCurveAtZeroHeight)
{
  const Pair c = rationalCubic();
  EXPECT_EQ(c.flat.type(), NyGe::kNurbCurve2d);
  EXPECT_TRUE(c.flat.isKindOf(NyGe::kSplineEnt2d) && c.flat.isKindOf(NyGe::kCurve2d));
  EXPECT_FALSE(c.flat.isKindOf(NyGe::kNurbCurve3d));
  EXPECT_EQ(c.flat.degree(), 3);
  EXPECT_TRUE(c.flat.isRational());
  EXPECT_EQ(c.flat.numKnots(), 9);
  for (double t : {0.0, 0.4, 1.5, 2.2, 3.0})
  {
    SCOPED_TRACE(t);
    NyGeVector2dArray d2;
    NyGeVector3dArray d3;
    expectSame(c.flat.evalPoint(t, 2, d2), c.space.evalPoint(t, 2, d3));
    for (int k = 0; k < 2; ++k)
      expectSame(NyGePoint2d(d2[k].x, d2[k].y), NyGePoint3d(d3[k].x, d3[k].y, d3[k].z), 1e-10);
  }
  EXPECT_NEAR(c.flat.length(), c.space.length(), 1e-12);
  EXPECT_NEAR(c.flat.length(0.5, 2.5), c.space.length(0.5, 2.5), 1e-12);
  for (const NyGePoint2d& p : {NyGePoint2d(2, 4), NyGePoint2d(5, -1), NyGePoint2d(3, 2)})
  {
    double t2 = 0, t3 = 0;
    expectSame(c.flat.closestPointTo(p, &t2, nullptr),
               c.space.closestPointTo(NyGePoint3d(p.x, p.y, 0), &t3, nullptr), 1e-10);
    EXPECT_NEAR(t2, t3, 1e-10);
  }
  NyGeInterval range;
  c.flat.getInterval(range);
  const NyGeExtents2d e2 = c.flat.getGeomExtents(range);
  const NyGeExtents3d e3 = c.space.getGeomExtents(range);
  expectSame(e2.minPoint(), e3.minPoint());
  expectSame(e2.maxPoint(), e3.maxPoint());
  EXPECT_TRUE(c.flat.isOn(c.flat.evalPoint(1.1)));
  NyGePoint2dArray s2;
  NyGePoint3dArray s3;
  c.flat.getSamplePoints(0, 3, 1e-3, s2, nullptr);
  c.space.getSamplePoints(0, 3, 1e-3, s3, nullptr);
  ASSERT_EQ(s2.length(), s3.length());
  for (unsigned int i = 0; i < s2.length(); ++i)
    expectSame(s2[i], s3[i]);
}

TEST(NyGeNurbCurve2d, TransformsLikeItsPoints)
{
  Pair c = rationalCubic();
  const NyGeMatrix2d m = NyGeMatrix2d::rotation(0.7, NyGePoint2d(1, 2)) *
                         NyGeMatrix2d::mirroring(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 1)));
  const NyGePoint2d before = m * c.flat.evalPoint(1.3);
  c.flat.transformBy(m);
  const NyGePoint2d after = c.flat.evalPoint(1.3);
  EXPECT_NEAR(before.x, after.x, 1e-12);
  EXPECT_NEAR(before.y, after.y, 1e-12);
  NyGeCurve3d* lifted = c.flat.convertTo3d();
  ASSERT_NE(lifted, nullptr);
  EXPECT_EQ(lifted->type(), NyGe::kNurbCurve3d);
  EXPECT_NEAR(lifted->evalPoint(1.3).z, 0.0, 1e-15);
  delete lifted;
}

TEST(NyGeNurbCurve2d, FitDataAndEdits)
{
  NyGePoint2dArray fit;
  for (int i = 0; i < 6; ++i)
    fit.append(NyGePoint2d(i, std::sin(i * 0.8)));
  NyGeNurbCurve2d c(fit);
  EXPECT_TRUE(c.hasFitData());
  EXPECT_EQ(c.numFitPoints(), 6);
  for (unsigned int i = 0; i < fit.length(); ++i)
    EXPECT_NEAR(c.distanceTo(fit[i]), 0.0, 1e-9) << i;
  NyGePoint2d p(7, 7);
  EXPECT_FALSE(c.getFitPointAt(9, p));
  EXPECT_DOUBLE_EQ(p.x, 0.0);
  EXPECT_DOUBLE_EQ(p.y, 0.0);
  NyGePoint2dArray got;
  got.append(NyGePoint2d(9, 9));
  NyGeTol fitTol;
  bool tangents = false;
  NyGeVector2d s, e;
  ASSERT_TRUE(c.getFitData(got, fitTol, tangents, s, e));
  EXPECT_EQ(got.length(), 6u);

  // A control point edit drops the stored fit points; the queries rebuild them.
  c.setControlPointAt(1, c.controlPointAt(1) + NyGeVector2d(0, 0.1));
  EXPECT_EQ(c.numFitPoints(), 0);
  EXPECT_TRUE(c.getFitPointAt(0, p));
  c.purgeFitData();
  EXPECT_FALSE(c.getFitPointAt(0, p));

  NyGeNurbCurve2d none(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                       []()
                       {
                         NyGePoint2dArray a;
                         for (int i = 0; i < 4; ++i)
                           a.append(NyGePoint2d(i, i % 2));
                         return a;
                       }());
  EXPECT_FALSE(none.setFitTolerance(NyGeTol(1e-3)));
  const NyGePoint2d mid = none.evalPoint(0.3);
  none.insertKnot(0.5);
  EXPECT_EQ(none.numKnots(), 9);
  none.addKnot(0.5);
  EXPECT_EQ(none.numKnots(), 9);
  none.elevateDegree(1);
  EXPECT_EQ(none.degree(), 4);
  EXPECT_NEAR(none.evalPoint(0.3).distanceTo(mid), 0.0, 1e-12);
  none.setWeightAt(1, 2.0);
  EXPECT_TRUE(none.isRational());
  EXPECT_DOUBLE_EQ(none.weightAt(0), 1.0);
  EXPECT_THROW(none.makeNonPeriodic(), NyError);

  double area = 0;
  EXPECT_FALSE(NyGeNurbCurve2d().area(0, 1, area));
}

TEST(NyGeNurbCurve2d, ArcsSplitsAndDegeneracy)
{
  const NyGeEllipArc2d arc(NyGePoint2d(1, 1), NyGeVector2d(1, 0), NyGeVector2d(0, 1), 3, 2, 0.3,
                           2.5);
  const NyGeNurbCurve2d nurb(arc);
  for (int i = 0; i <= 10; ++i)
  {
    const NyGePoint2d p =
        nurb.evalPoint(nurb.startParam() + (nurb.endParam() - nurb.startParam()) * i / 10);
    EXPECT_NEAR(((p.x - 1) / 3) * ((p.x - 1) / 3) + ((p.y - 1) / 2) * ((p.y - 1) / 2), 1.0, 1e-12);
  }
  NyGeCurve2d *a = nullptr, *b = nullptr;
  nurb.getSplitCurves(nurb.startParam(), a, b);
  std::unique_ptr<NyGeCurve2d> ownA(a), ownB(b);
  EXPECT_EQ(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type(), NyGe::kNurbCurve2d);

  NyGePoint2dArray same;
  for (int i = 0; i < 4; ++i)
    same.append(NyGePoint2d(2, 3));
  const NyGeNurbCurve2d point(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), same);
  NyGe::EntityKind kind = NyGe::kEntity2d;
  EXPECT_TRUE(point.isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition2d);
}

namespace
{
std::vector<std::string> g_records;

void sink(NyGeReplayOperator* op, bool begin)
{
  if (begin)
    g_records.push_back(std::string(op->operatorName()) + ":" +
                        static_cast<const char*>(op->methodLabel()));
}
} // namespace

TEST(NyGeNurbCurve2d, EditsAreRecordedWhenAsked)
{
  NyGePoint2dArray fit;
  for (int i = 0; i < 4; ++i)
    fit.append(NyGePoint2d(i, i * i));
  NyGeNurbCurve2d c(fit);
  g_records.clear();
  nyReplaySetSink(&sink);
  c.setFitPointAt(0, NyGePoint2d(0, 1));
  EXPECT_TRUE(g_records.empty()) << "recording is off";
  nyReplaySetEnabled("setfitinfo", true);
  nyReplaySetEnabled("curve2d3dmodification", true);
  EXPECT_FALSE(c.setFitPointAt(99, NyGePoint2d(0, 1)));
  c.setFitData(fit, NyGeVector2d(), NyGeVector2d());
  c.setFitData(3, fit);
  EXPECT_THROW(c.hardTrimByParams(2, 1), NyError);
  nyReplaySetEnabled("setfitinfo", false);
  nyReplaySetEnabled("curve2d3dmodification", false);
  nyReplaySetSink(nullptr);
  EXPECT_EQ(g_records, (std::vector<std::string>{"setfitinfo:setFitPointAt",
                                                 "setfitinfo:setFitData1", "setfitinfo:setFitData4",
                                                 "curve2d3dmodification:hardTrimByParams"}));
}

TEST(NyGeNurbCurve2d, IntersectionsWithStraightEntities)
{
  // Through (i, sin 0.8 i): on the X axis at its start and once more between x = 3 and 4.
  NyGePoint2dArray fit;
  for (int i = 0; i < 6; ++i)
    fit.append(NyGePoint2d(i, std::sin(i * 0.8)));
  const NyGeNurbCurve2d c(fit);
  NyGePoint2dArray points;
  NyGeDoubleArray params;
  ASSERT_TRUE(c.intersectWith(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0)), points,
                              nyGeDefaultTol, &params));
  ASSERT_EQ(points.length(), 2u);
  ASSERT_EQ(params.length(), 2u);
  EXPECT_NEAR(points[0].distanceTo(NyGePoint2d(0, 0)), 0.0, 1e-10);
  EXPECT_NEAR(points[1].y, 0.0, 1e-10);
  EXPECT_GT(points[1].x, 3.0);
  EXPECT_LT(points[1].x, 4.0);
  EXPECT_NEAR(c.evalPoint(params[1]).distanceTo(points[1]), 0.0, 1e-12);
  // A segment that stops before the second crossing keeps the first only.
  ASSERT_TRUE(c.intersectWith(NyGeLineSeg2d(NyGePoint2d(-1, 0), NyGePoint2d(2, 0)), points));
  EXPECT_EQ(points.length(), 1u);
  EXPECT_FALSE(c.intersectWith(NyGeLine2d(NyGePoint2d(0, 10), NyGeVector2d(1, 0)), points));
  EXPECT_TRUE(points.isEmpty());
}

TEST(NyGeNurbCurve2d, ClosestPointsToAnotherCurve)
{
  NyGePoint2dArray fit;
  for (int i = 0; i < 5; ++i)
    fit.append(NyGePoint2d(i, 0.1 * i * i));
  const NyGeNurbCurve2d c(fit);
  // A segment above the curve's middle: the nearest pair lies below it.
  const NyGeLineSeg2d seg(NyGePoint2d(1.5, 3), NyGePoint2d(2.5, 3));
  NyGePoint2d onSeg;
  const NyGePoint2d onCurve = c.closestPointTo(seg, onSeg);
  EXPECT_NEAR(onSeg.y, 3.0, 1e-9);
  EXPECT_NEAR(c.distanceTo(seg), onCurve.distanceTo(onSeg), 1e-12);
  for (int i = 0; i <= 40; ++i)
    EXPECT_GE(c.evalPoint(c.startParam() + (c.endParam() - c.startParam()) * i / 40)
                  .distanceTo(seg.closestPointTo(
                      c.evalPoint(c.startParam() + (c.endParam() - c.startParam()) * i / 40))),
              onCurve.distanceTo(onSeg) - 1e-9);
}

TEST(NyGeNurbCurve2d, ExplodeIsReportedAsTheHeldCurveReportsIt)
{
  // A NURBS curve has no simpler pieces: the 3D curve it holds reports explode as not
  // implemented, and so does the 2D curve; so does every curve without an explode of its own.
  Pair pair = rationalCubic();
  NyArray<NySharedPtr<NyGeCurve2d>> pieces;
  NyArray<int> owners;
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { pair.flat.explode(pieces, owners); }));
  const NyGeLine2d line;
  EXPECT_EQ(eNotImplementedYet, codeOf([&] { line.explode(pieces, owners); }));
  EXPECT_TRUE(pieces.isEmpty());
}
