// Tests of the 3D composite curve: arc-length parameters over mixed components, the mapping to
// component parameters, evaluation with arc-length derivatives, closest points, extents,
// sampling, splitting, projection, and the refusal of missing or unbounded components.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc3d.h"
#include "NyGeCompositeCurve2d.h"
#include "NyGeCompositeCurve3d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGePlane.h"
#include "NyGePointEnt3d.h"
#include "NyGePointOnCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

NyGeCurve3dPtrArray listOf(std::initializer_list<NyGeCurve3d*> curves)
{
  NyGeCurve3dPtrArray list;
  for (NyGeCurve3d* c : curves)
    list.append(NySharedPtr<NyGeCurve3d>(c));
  return list;
}

NyGeLineSeg3d* seg(double x0, double y0, double x1, double y1)
{
  return new NyGeLineSeg3d(NyGePoint3d(x0, y0, 0), NyGePoint3d(x1, y1, 0));
}

// A unit segment along X, then a quarter circle of radius 2 turning left, then a segment up.
NyGeCompositeCurve3d mixed()
{
  return NyGeCompositeCurve3d(listOf({seg(0, 0, 1, 0),
                                      new NyGeCircArc3d(NyGePoint3d(1, 2, 0), NyGeVector3d(0, 0, 1),
                                                        NyGeVector3d(0, -1, 0), 2, 0, kPi / 2),
                                      seg(3, 2, 3, 5)}));
}

TEST(NyGeCompositeCurve3d, LengthsAndParameterMapping)
{
  const NyGeCompositeCurve3d c = mixed();
  const double total = 1 + kPi + 3;
  NyGeInterval r;
  c.getInterval(r);
  EXPECT_DOUBLE_EQ(r.upperBound(), total);
  EXPECT_NEAR(c.length(), total, 1e-12);
  int i = -1;
  EXPECT_DOUBLE_EQ(c.toLocalParam(0.5, i), 0.5);
  EXPECT_EQ(i, 0);
  EXPECT_DOUBLE_EQ(c.toLocalParam(1.0, i), 1.0); // the earlier component wins at a joint
  EXPECT_EQ(i, 0);
  EXPECT_NEAR(c.toLocalParam(1 + kPi / 2, i), kPi / 4, 1e-12);
  EXPECT_EQ(i, 1);
  EXPECT_NEAR(c.toGlobalParam(1, kPi / 4), 1 + kPi / 2, 1e-12);
  EXPECT_NEAR(c.toGlobalParam(2, 0.5), 1 + kPi + 1.5, 1e-12);
  // Beyond the end: the last component extended.
  EXPECT_NEAR(c.toLocalParam(total + 1, i), 4.0 / 3.0, 1e-12);
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(c.evalPoint(1 + kPi / 2)
                  .isEqualTo(NyGePoint3d(1 + 2 * std::sin(kPi / 4), 2 - 2 * std::cos(kPi / 4), 0)));
  EXPECT_DOUBLE_EQ(c.length(2, 1), -1.0);
  EXPECT_DOUBLE_EQ(c.paramAtLength(1, 5, false), -4.0);
  EXPECT_EQ(codeOf([&] { c.toGlobalParam(3, 0.0); }), eInvalidInput);
}

TEST(NyGeCompositeCurve3d, ArcLengthDerivatives)
{
  const NyGeCompositeCurve3d c = mixed();
  for (double s : {0.3, 1.5, 2.7, 5.0})
  {
    NyGeVector3dArray d;
    c.evalPoint(s, 2, d);
    EXPECT_NEAR(d[0].length(), 1.0, 1e-12) << "s " << s;
  }
  NyGeVector3dArray d;
  c.evalPoint(1 + kPi / 2, 2, d);
  EXPECT_NEAR(d[1].length(), 0.5, 1e-12); // curvature 1 / radius
  EXPECT_NEAR(d[0].dotProduct(d[1]), 0.0, 1e-12);
  c.evalPoint(0.5, 2, d);
  EXPECT_TRUE(d[1].isZeroLength());
  EXPECT_EQ(codeOf([&] { c.evalPoint(0.5, 3, d); }), eNotImplementedYet);
  // Two unit segments whatever their own parameter ranges.
  NyGeLineSeg3d* a = seg(0, 0, 1, 0);
  a->setInterval(NyGeInterval(0.0, 10.0));
  a->linearImpl()->m_vector = NyGeVector3d(0.1, 0, 0);
  const NyGeCompositeCurve3d two(listOf({a, seg(1, 0, 2, 0)}));
  NyGePoint3d v[3];
  two.curveImpl()->evaluate(2, v, 1.5);
  EXPECT_TRUE(v[0].isEqualTo(NyGePoint3d(1.5, 0, 0)));
  EXPECT_TRUE(v[1].isEqualTo(NyGePoint3d(1, 0, 0)));
  EXPECT_TRUE(v[2].isEqualTo(NyGePoint3d(0, 0, 0)));
}

TEST(NyGeCompositeCurve3d, ClosestPointsAndParameters)
{
  const NyGeCompositeCurve3d c = mixed();
  double t = 0;
  EXPECT_TRUE(c.closestPointTo(NyGePoint3d(5, 3, 0), &t, nullptr).isEqualTo(NyGePoint3d(3, 3, 0)));
  EXPECT_NEAR(t, 1 + kPi + 1, 1e-9);
  EXPECT_NEAR(c.paramOf(NyGePoint3d(0.25, 0, 0)), 0.25, 1e-12);
  double on = 0;
  EXPECT_TRUE(c.isOn(NyGePoint3d(1, 0, 0), on));
  EXPECT_DOUBLE_EQ(on, 1.0); // the joint belongs to the earlier component
  EXPECT_FALSE(c.isOn(NyGePoint3d(1, 1, 0), on));
  // Equally near two components: the earlier one.
  const NyGeCompositeCurve3d twin(listOf({seg(0, 0, 1, 0), seg(1, 0, 1, 1)}));
  EXPECT_TRUE(twin.closestPointTo(NyGePoint3d(2, -1, 0)).isEqualTo(NyGePoint3d(1, 0, 0)));
  // Within a range only.
  const NyGeCompositeCurve3d line(listOf({seg(0, 0, 1, 0), seg(1, 0, 2, 0)}));
  const NyGeInterval mid(0.5, 1.5);
  EXPECT_TRUE(
      line.closestPointTo(NyGePoint3d(5, 1, 0), &t, &mid).isEqualTo(NyGePoint3d(1.5, 0, 0)));
  EXPECT_DOUBLE_EQ(t, 1.5);
  EXPECT_TRUE(
      line.closestPointTo(NyGePoint3d(-5, 1, 0), &t, &mid).isEqualTo(NyGePoint3d(0.5, 0, 0)));
  NyGePointOnCurve3d a, b;
  const NyGeLine3d vertical(NyGePoint3d(3, -9, 1), NyGeVector3d(0, 1, 0));
  c.getClosestPointTo(vertical, a, b);
  EXPECT_NEAR(a.point().distanceTo(b.point()), 1.0, 1e-9);
  EXPECT_NEAR(a.parameter(), c.paramOf(a.point()), 1e-9);
}

TEST(NyGeCompositeCurve3d, ExtentsSamplingAndSplitting)
{
  const NyGeCompositeCurve3d line(listOf({seg(0, 0, 1, 0), seg(1, 0, 2, 0)}));
  const NyGeExtents3d e = line.getGeomExtents(NyGeInterval(0.5, 1.5));
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(0.5, 0, 0)));
  EXPECT_TRUE(e.maxPoint().isEqualTo(NyGePoint3d(1.5, 0, 0)));
  EXPECT_EQ(codeOf([&] { line.getGeomExtents(NyGeInterval(5.0, 6.0)); }), eInvalidInput);

  NyGePoint3dArray pts;
  NyGeDoubleArray prm;
  line.getSamplePoints(0.0, 2.0, 0.1, pts, prm);
  ASSERT_EQ(pts.length(), 3u); // the joint once
  EXPECT_DOUBLE_EQ(prm[1], 1.0);
  EXPECT_DOUBLE_EQ(prm[2], 2.0);
  // Points already in the array stay, even when repeated.
  NyGePoint3dArray more;
  more.append(NyGePoint3d(0, 0, 0));
  line.appendSamplePoints(0.0, 1.0, 0.1, more);
  EXPECT_EQ(more.length(), 3u);
  // Sampling a curved chain stays within the chord tolerance.
  const NyGeCompositeCurve3d c = mixed();
  c.getSamplePoints(0.0, 1 + kPi + 3, 0.01, pts, prm);
  for (unsigned int i = 1; i < pts.length(); ++i)
  {
    const NyGeLineSeg3d chord(pts[i - 1], pts[i]);
    EXPECT_LE(chord.distanceTo(c.evalPoint(0.5 * (prm[i - 1] + prm[i]))), 0.01) << "sample " << i;
  }

  NyGeCurve3d *a = nullptr, *b = nullptr;
  line.getSplitCurves(0.5, a, b);
  std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
  ASSERT_TRUE(a && b);
  NyGeInterval ra, rb;
  a->getInterval(ra);
  b->getInterval(rb);
  EXPECT_DOUBLE_EQ(ra.upperBound(), 0.5);
  EXPECT_DOUBLE_EQ(rb.lowerBound(), 0.5);
  NyGePoint3d s;
  EXPECT_TRUE(b->hasStartPoint(s) && s.isEqualTo(NyGePoint3d(0.5, 0, 0)));
  line.getSplitCurves(2.0 + 1e-13, a, b);
  std::unique_ptr<NyGeCurve3d> kc(a), kd(b);
  EXPECT_TRUE(a && b);
  line.getSplitCurves(3.0, a, b);
  EXPECT_TRUE(a == nullptr && b == nullptr);
}

TEST(NyGeCompositeCurve3d, ComponentsAndCopies)
{
  // Zero-length segments and arcs are dropped; a degenerate NURBS component stays.
  NyGeKnotVector k(1e-9);
  for (double v : {0.0, 0.0, 1.0, 1.0})
    k.append(v);
  NyGePoint3dArray same;
  same.append(NyGePoint3d(1, 0, 0));
  same.append(NyGePoint3d(1, 0, 0));
  const NyGeCompositeCurve3d c(
      listOf({seg(0, 0, 1, 0), seg(1, 0, 1, 0),
              new NyGeCircArc3d(NyGePoint3d(1, 0, 0), NyGeVector3d(0, 0, 1), 0.0),
              new NyGeNurbCurve3d(1, k, same)}));
  EXPECT_EQ(c.getCurveList().length(), 2u);
  // Missing and unbounded components are refused.
  NyGeCurve3dPtrArray withNull = listOf({seg(0, 0, 1, 0)});
  withNull.append(NySharedPtr<NyGeCurve3d>());
  EXPECT_EQ(codeOf([&] { NyGeCompositeCurve3d bad(withNull); }), eInvalidInput);
  {
    RecordingErrorFunc recorder;
    NyGeCompositeCurve3d tolerated(withNull);
    EXPECT_EQ(tolerated.getCurveList().length(), 1u);
    NyGeVector3dArray d;
    EXPECT_TRUE(tolerated.evalPoint(0.5, 2, d).isEqualTo(NyGePoint3d(0.5, 0, 0)));
  }
  EXPECT_EQ(codeOf([&] { NyGeCompositeCurve3d bad(listOf({new NyGeLine3d()})); }), eInvalidInput);
  // An empty chain maps nothing and evaluates nothing.
  NyGeCompositeCurve3d empty;
  empty.setCurveList(NyGeCurve3dPtrArray());
  int i = 0;
  empty.toLocalParam(0.5, i);
  EXPECT_EQ(i, -1);
  NyGePoint3d p(5, 5, 5);
  EXPECT_TRUE(empty.hasStartPoint(p) && p.isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_EQ(codeOf([&] { empty.evalPoint(0.5); }), eInvalidInput);
  // Copies own their components; a composite over a shared list moves the caller's curves.
  NyGeCurve3dPtrArray shared = listOf({seg(0, 0, 1, 0)});
  NyGeCompositeCurve3d over(shared);
  NyGeCompositeCurve3d copy(over);
  copy.translateBy(NyGeVector3d(0, 5, 0));
  EXPECT_TRUE(shared[0]->evalPoint(0).isEqualTo(NyGePoint3d(0, 0, 0)));
  over.translateBy(NyGeVector3d(0, 7, 0));
  EXPECT_TRUE(shared[0]->evalPoint(0).isEqualTo(NyGePoint3d(0, 7, 0)));
  EXPECT_TRUE(copy.isEqualTo(NyGeCompositeCurve3d(copy)));
  NyGeCompositeCurve3d narrowed(copy);
  EXPECT_TRUE(narrowed.setInterval(NyGeInterval(0.25, 0.5)));
  EXPECT_FALSE(copy.isEqualTo(narrowed));
  EXPECT_FALSE(narrowed.setInterval(NyGeInterval(true, 0.0)));
  NyGePoint3d start;
  narrowed.hasStartPoint(start);
  EXPECT_TRUE(start.isEqualTo(NyGePoint3d(0.25, 5, 0)));
}

TEST(NyGeCompositeCurve3d, ClosedChainWraps)
{
  const NyGeCompositeCurve3d square(
      listOf({seg(0, 0, 1, 0), seg(1, 0, 1, 1), seg(1, 1, 0, 1), seg(0, 1, 0, 0)}));
  EXPECT_TRUE(square.evalPoint(-0.25 * 4).isEqualTo(square.evalPoint(0.75 * 4)));
  EXPECT_TRUE(square.evalPoint(1.5 * 4).isEqualTo(square.evalPoint(0.5 * 4)));
  int i = -1;
  EXPECT_DOUBLE_EQ(square.toLocalParam(8.0, i), 1.0);
  EXPECT_EQ(i, 3);
  double period = 0;
  EXPECT_FALSE(square.isPeriodic(period));
}

TEST(NyGeCompositeCurve3d, ReversalProjectionAndConversion)
{
  NyGeCompositeCurve3d c = mixed();
  const NyGePoint3d start = c.evalPoint(0), end = c.evalPoint(1 + kPi + 3);
  c.reverseParam();
  EXPECT_TRUE(c.evalPoint(0).isEqualTo(end));
  EXPECT_TRUE(c.evalPoint(1 + kPi + 3).isEqualTo(start));
  // A segment along the projection direction becomes a point, which is dropped.
  const NyGeCompositeCurve3d bent(
      listOf({new NyGeLineSeg3d(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 1)),
              new NyGeLineSeg3d(NyGePoint3d(0, 0, 1), NyGePoint3d(2, 0, 1))}));
  std::unique_ptr<NyGeEntity3d> shadow(bent.orthoProject(nyGeXYPlane));
  ASSERT_TRUE(shadow && shadow->type() == NyGe::kCompositeCrv3d);
  EXPECT_EQ(static_cast<NyGeCompositeCurve3d&>(*shadow).getCurveList().length(), 1u);
  const NyGeCompositeCurve3d upright(
      listOf({new NyGeLineSeg3d(NyGePoint3d(1, 1, 0), NyGePoint3d(1, 1, 1))}));
  std::unique_ptr<NyGeEntity3d> dot(upright.orthoProject(nyGeXYPlane));
  ASSERT_TRUE(dot && dot->type() == NyGe::kPosition3d);
  NyGeCompositeCurve3d trimmed = mixed();
  trimmed.setInterval(NyGeInterval(0.5, 2.0));
  std::unique_ptr<NyGeCurve2d> flat(trimmed.convertTo2d());
  ASSERT_TRUE(flat && flat->type() == NyGe::kCompositeCrv2d);
  NyGeInterval r;
  flat->getInterval(r);
  EXPECT_DOUBLE_EQ(r.lowerBound(), 0.5);
  EXPECT_DOUBLE_EQ(r.upperBound(), 2.0);
}
} // namespace
