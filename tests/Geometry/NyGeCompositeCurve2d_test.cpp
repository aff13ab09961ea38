// Tests of the 2D composite curve: arc-length parameters over mixed lines and arcs, wrapping of
// closed composites, closest points, extents, sampling across joints and the closure, splitting,
// reversal, equality and the 3D form.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc2d.h"
#include "NyGeCompositeCurve2d.h"
#include "NyGeCompositeCurve3d.h"
#include "NyGeLine2d.h"
#include "NyGeLineSeg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

void expectPoint(const NyGePoint2d& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}

NySharedPtr<NyGeCurve2d> seg(double x1, double y1, double x2, double y2)
{
  return NySharedPtr<NyGeCurve2d>(new NyGeLineSeg2d(NyGePoint2d(x1, y1), NyGePoint2d(x2, y2)));
}

NySharedPtr<NyGeCurve2d> bulgeArc(double x1, double y1, double x2, double y2, double bulge)
{
  return NySharedPtr<NyGeCurve2d>(
      new NyGeCircArc2d(NyGePoint2d(x1, y1), NyGePoint2d(x2, y2), bulge, false));
}

// (0, 0)-(2, 0) then (2, 0)-(2, 3): total 5.
NyGeCompositeCurve2d twoSegments()
{
  NyGeCurve2dPtrArray list;
  list.append(seg(0, 0, 2, 0));
  list.append(seg(2, 0, 2, 3));
  return NyGeCompositeCurve2d(list);
}

// A slot: the segment (0, 0)-(4, 0), a half circle of radius 1 up to (4, 2), the segment back
// to (0, 2) and a half circle down to the start. Length 8 + 2 pi, closed.
NyGeCompositeCurve2d slot()
{
  NyGeCurve2dPtrArray list;
  list.append(seg(0, 0, 4, 0));
  list.append(bulgeArc(4, 0, 4, 2, 1.0));
  list.append(seg(4, 2, 0, 2));
  list.append(bulgeArc(0, 2, 0, 0, 1.0));
  return NyGeCompositeCurve2d(list);
}
} // namespace

TEST(NyGeCompositeCurve2d, DefaultAndParameterMapping)
{
  const NyGeCompositeCurve2d unit;
  NyGeInterval range;
  unit.getInterval(range);
  EXPECT_DOUBLE_EQ(range.upperBound(), 1.0);
  expectPoint(unit.evalPoint(0.5), 0.5, 0);

  const NyGeCompositeCurve2d c = twoSegments();
  c.getInterval(range);
  EXPECT_DOUBLE_EQ(range.upperBound(), 5.0);
  int index = -1;
  EXPECT_DOUBLE_EQ(c.globalToLocalParam(2, index), 1.0);
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(c.globalToLocalParam(3, index), 1.0 / 3.0, 1e-12);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(c.localToGlobalParam(1, 0.0), 2.0);
  EXPECT_DOUBLE_EQ(c.length(3, 1), -2.0);
  EXPECT_DOUBLE_EQ(c.paramAtLength(2, 1, false), 1.0);
  expectPoint(c.evalPoint(4), 2, 2);
  // An open composite extends its last component past the end.
  expectPoint(c.evalPoint(6), 2, 4);
}

TEST(NyGeCompositeCurve2d, MixedLinesAndArcs)
{
  const NyGeCompositeCurve2d c = slot();
  NyGeInterval range;
  c.getInterval(range);
  EXPECT_NEAR(range.upperBound(), 8 + 2 * kPi, 1e-12);
  EXPECT_NEAR(c.length(), 8 + 2 * kPi, 1e-12);
  EXPECT_TRUE(c.isClosed());
  // Points at lengths along the slot.
  expectPoint(c.evalPoint(4 + kPi / 2), 5, 1);
  expectPoint(c.evalPoint(4 + kPi + 1), 3, 2);
  expectPoint(c.evalPoint(8 + 1.5 * kPi), -1, 1);
  // Arc-length derivatives: a unit tangent, and the curvature 1/r on the arcs.
  NyGeVector2dArray d;
  c.evalPoint(4 + kPi / 2, 2, d);
  EXPECT_NEAR(d[0].length(), 1.0, 1e-12);
  expectPoint(NyGePoint2d(d[1].x, d[1].y), -1, 0, 1e-9);
  // Wrapping: one turn on, and one turn back.
  const double total = range.upperBound();
  expectPoint(c.evalPoint(total + 1), 1, 0);
  expectPoint(c.evalPoint(-1), c.evalPoint(total - 1).x, c.evalPoint(total - 1).y);
  // Closest points on the right component and the parameter as a length.
  double param = 0;
  expectPoint(c.closestPointTo(NyGePoint2d(7, 1), &param, nullptr), 5, 1);
  EXPECT_NEAR(param, 4 + kPi / 2, 1e-9);
  expectPoint(c.closestPointTo(NyGePoint2d(2, -3)), 2, 0);
  EXPECT_NEAR(c.paramOf(NyGePoint2d(2, 2)), 6 + kPi, 1e-12);
  EXPECT_NEAR(c.distanceTo(NyGePoint2d(-3, 1)), 2.0, 1e-12);
  double onParam = 0;
  EXPECT_TRUE(c.isOn(NyGePoint2d(0, 2), onParam));
  EXPECT_NEAR(onParam, 8 + kPi, 1e-12);
  EXPECT_FALSE(c.isOn(NyGePoint2d(2, 1), onParam));
  // Exact extents of the slot, and of a part of it.
  const NyGeExtents2d ext = c.getGeomExtents(range);
  expectPoint(ext.minPoint(), -1, 0);
  expectPoint(ext.maxPoint(), 5, 2);
  const NyGeExtents2d part = c.getGeomExtents(NyGeInterval(1.0, 4 + kPi / 2));
  expectPoint(part.minPoint(), 1, 0);
  expectPoint(part.maxPoint(), 5, 1);
  // The area comes from a polygon of the samples, whose step on arcs stops at 2 pi / 1000.
  double area = 0;
  ASSERT_TRUE(c.area(0, 0, area));
  EXPECT_NEAR(area, 8 + kPi, 1e-4);
}

TEST(NyGeCompositeCurve2d, ClosestPointsOnTwoSegments)
{
  const NyGeCompositeCurve2d c = twoSegments();
  double param = 0;
  expectPoint(c.closestPointTo(NyGePoint2d(5, 1), &param, nullptr), 2, 1);
  EXPECT_DOUBLE_EQ(c.paramOf(NyGePoint2d(2, 1)), 3.0);
  expectPoint(c.closestPointTo(NyGePoint2d(1, -1), &param, nullptr), 1, 0);
  EXPECT_DOUBLE_EQ(param, 1.0);
  // (3, -1) is as far from (2, 0) on both components: the earlier one wins.
  expectPoint(c.closestPointTo(NyGePoint2d(3, -1), &param, nullptr), 2, 0);
  EXPECT_DOUBLE_EQ(param, 2.0);
  const NyGeInterval range(0.5, 4.0);
  expectPoint(c.closestPointTo(NyGePoint2d(5, 10), &param, &range), 2, 2);
  EXPECT_DOUBLE_EQ(param, 4.0);
}

TEST(NyGeCompositeCurve2d, SamplingAcrossJointsAndTheClosure)
{
  const NyGeCompositeCurve2d c = twoSegments();
  NyGePoint2dArray points;
  NyGeDoubleArray params;
  c.getSamplePoints(1, 4, 0.0, points, &params);
  ASSERT_EQ(points.length(), 3u);
  expectPoint(points[0], 1, 0);
  expectPoint(points[1], 2, 0);
  expectPoint(points[2], 2, 2);
  EXPECT_DOUBLE_EQ(params[0], 1.0);
  EXPECT_DOUBLE_EQ(params[2], 4.0);

  NyGeCurve2dPtrArray list;
  list.append(seg(0, 0, 2, 0));
  list.append(seg(2, 0, 2, 2));
  list.append(seg(2, 2, 0, 2));
  list.append(seg(0, 2, 0, 0));
  const NyGeCompositeCurve2d square(list);
  square.getSamplePoints(7, 9, 0.0, points, &params);
  ASSERT_EQ(points.length(), 3u);
  expectPoint(points[0], 0, 1);
  expectPoint(points[1], 0, 0);
  expectPoint(points[2], 1, 0);
  EXPECT_DOUBLE_EQ(params[0], 7.0);
  EXPECT_DOUBLE_EQ(params[1], 8.0);
  EXPECT_DOUBLE_EQ(params[2], 1.0);

  // The slot sampled to a chord tolerance stays within it.
  const NyGeCompositeCurve2d s = slot();
  NyGeInterval range;
  s.getInterval(range);
  s.getSamplePoints(range.lowerBound(), range.upperBound(), 1e-3, points, &params);
  for (unsigned int i = 1; i < points.length(); ++i)
  {
    ASSERT_GT(params[i], params[i - 1]);
    const NyGePoint2d mid = s.evalPoint((params[i] + params[i - 1]) / 2);
    const NyGePoint2d chordMid = points[i - 1] + (points[i] - points[i - 1]) * 0.5;
    EXPECT_LE(mid.distanceTo(chordMid), 1e-3 * 1.0000001);
  }
}

TEST(NyGeCompositeCurve2d, ZeroLengthComponentsAndIntervals)
{
  NyGeCurve2dPtrArray list;
  list.append(seg(0, 0, 2, 0));
  list.append(seg(2, 0, 2, 0));
  list.append(seg(2, 0, 2, 3));
  NyGeCompositeCurve2d c(list);
  NyGeCurve2dPtrArray kept;
  c.getCurveList(kept);
  EXPECT_EQ(kept.length(), 2u);
  EXPECT_FALSE(c.setInterval(NyGeInterval(true, 1.0)));
  EXPECT_TRUE(c.setInterval(NyGeInterval(1.0, 3.0)));
  NyGeInterval range;
  c.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 1.0);
  c.translateBy(NyGeVector2d(1, 0));
  c.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(range.upperBound(), 5.0);
  EXPECT_THROW(c.curveImpl()->evaluate(1.0, 3, nullptr), NyError);

  NyGeCompositeCurve2d empty{NyGeCurve2dPtrArray()};
  NyGePoint2d p(9, 9);
  EXPECT_TRUE(empty.hasStartPoint(p));
  expectPoint(p, 0, 0);
  int index = 0;
  empty.globalToLocalParam(1.0, index);
  EXPECT_EQ(index, -1);
}

TEST(NyGeCompositeCurve2d, SplitReverseCopyAndEquality)
{
  const NyGeCompositeCurve2d c = twoSegments();
  NyGeCurve2d *a = nullptr, *b = nullptr;
  c.getSplitCurves(1, a, b);
  ASSERT_TRUE(a && b);
  std::unique_ptr<NyGeCurve2d> ownA(a), ownB(b);
  NyGeInterval ra, rb;
  a->getInterval(ra);
  b->getInterval(rb);
  EXPECT_DOUBLE_EQ(ra.upperBound(), 1.0);
  EXPECT_DOUBLE_EQ(rb.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(rb.upperBound(), 5.0);
  NyGeCurve2d *none1 = nullptr, *none2 = nullptr;
  c.getSplitCurves(6, none1, none2);
  EXPECT_EQ(none1, nullptr);

  NyGeCompositeCurve2d copy(c);
  EXPECT_TRUE(copy.isEqualTo(c));
  NyGeCurve2dPtrArray list;
  copy.getCurveList(list);
  list[0]->translateBy(NyGeVector2d(2e-10, 0));
  copy.setCurveList(list);
  EXPECT_FALSE(copy.isEqualTo(c));
  // The source keeps its own components.
  expectPoint(c.evalPoint(0), 0, 0);

  NyGeCompositeCurve2d reversed = twoSegments();
  reversed.setInterval(NyGeInterval(1.0, 2.0));
  reversed.reverseParam();
  expectPoint(reversed.evalPoint(0), 2, 3);
  expectPoint(reversed.evalPoint(5), 0, 0);
  NyGeInterval range;
  reversed.getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(range.upperBound(), 5.0);
}

TEST(NyGeCompositeCurve2d, ThreeDimensionalFormOfLinesAndBulgeArcs)
{
  NyGeCompositeCurve2d flat = slot();
  // A narrowed interval is handed over as it is.
  const double total = 8 + 2 * M_PI;
  ASSERT_TRUE(flat.compositeImpl()->setInterval(NyGeInterval(0.5, total - 0.25)));
  std::unique_ptr<NyGeCurve3d> lifted(flat.convertTo3d());
  ASSERT_NE(lifted, nullptr);
  ASSERT_EQ(lifted->type(), NyGe::kCompositeCrv3d);
  const NyGeCompositeCurve3dImpl* impl =
      static_cast<NyGeCompositeCurve3dImpl*>(lifted->curveImpl());
  ASSERT_EQ(impl->getCurveList().length(), 4u);
  EXPECT_EQ(impl->getCurveList()[0]->type(), NyGe::kLineSeg3d);
  EXPECT_EQ(impl->getCurveList()[1]->type(), NyGe::kCircArc3d);
  // The components are new 3D curves, not the 2D ones.
  EXPECT_NE(static_cast<const void*>(impl->getCurveList()[0].get()),
            static_cast<const void*>(flat.getCurveList()[0].get()));
  NyGeInterval range;
  lifted->getInterval(range);
  EXPECT_DOUBLE_EQ(range.lowerBound(), 0.5);
  EXPECT_DOUBLE_EQ(range.upperBound(), total - 0.25);
  for (double t : {0.5, 1.0, 4.0, 4.0 + M_PI / 2, 6.0 + M_PI, 8.0 + 1.5 * M_PI, total - 0.25})
  {
    const NyGePoint2d p = flat.evalPoint(t);
    const NyGePoint3d q = lifted->evalPoint(t);
    EXPECT_NEAR(q.x, p.x, 1e-9) << "t " << t;
    EXPECT_NEAR(q.y, p.y, 1e-9) << "t " << t;
    EXPECT_NEAR(q.z, 0.0, 1e-12) << "t " << t;
  }
}

TEST(NyGeCompositeCurve2d, ThreeDimensionalFormNeedsACompositeTarget)
{
  const NyGeCompositeCurve2d flat = twoSegments();
  NyGeLineSeg3dImpl wrong;
  try
  {
    flat.compositeImpl()->convertTo3d(wrong);
    ADD_FAILURE() << "a 3D segment target was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
  NyGeCompositeCurve3dImpl right;
  EXPECT_EQ(&flat.compositeImpl()->convertTo3d(right), &right);
  EXPECT_EQ(right.getCurveList().length(), 2u);
  NyGePoint3d end;
  ASSERT_TRUE(right.hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(NyGePoint3d(2, 3, 0))) << end.x << ", " << end.y << ", " << end.z;
}
