// Tests of the curves that wrap another curve: the offset curve (exact derivatives, similarity
// transforms, ownership of the base curve, splitting), the caching curve (interpolation over
// its samples, lengths, parameters at lengths, a cache of one point) and the length-scaled
// curve.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCachingCurve3d.h"
#include "NyGeCircArc3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLengthScaledCurve3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGeOffsetCurve2d.h"
#include "NyGeOffsetCurve3d.h"
#include "NyGePolyline3d.h"
#include "NyGeScale3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.141592653589793;

TEST(NyGeOffsetCurve3d, CircleOffsetsAndTheirSides)
{
  const NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1.0);
  const NyGeOffsetCurve3d outside(circle, NyGeVector3d(0, 0, 1), -0.5);
  const NyGeOffsetCurve3d inside(circle, NyGeVector3d(0, 0, 1), 0.5);
  for (double t : {0.0, 1.0, 4.0})
  {
    EXPECT_NEAR(outside.evalPoint(t).distanceTo(NyGePoint3d(0, 0, 0)), 1.5, 1e-12) << t;
    EXPECT_NEAR(inside.evalPoint(t).distanceTo(NyGePoint3d(0, 0, 0)), 0.5, 1e-12) << t;
  }
  // A zero offset is the base curve exactly.
  const NyGeOffsetCurve3d none(circle, NyGeVector3d(0, 0, 1), 0.0);
  NyGeVector3dArray a, b;
  EXPECT_TRUE(none.evalPoint(0.7, 2, a).isEqualTo(circle.evalPoint(0.7, 2, b), nyGeZeroTol));
  EXPECT_TRUE(a[1].isEqualTo(b[1], nyGeZeroTol));
  // A normal of length 2: the constructor stores it as a unit vector, setNormal does not.
  NyGeOffsetCurve3d doubled(circle, NyGeVector3d(0, 0, 2), 0.25);
  EXPECT_TRUE(doubled.normal().isEqualTo(NyGeVector3d(0, 0, 1)));
  doubled.setNormal(NyGeVector3d(0, 0, 2));
  EXPECT_NEAR(doubled.evalPoint(0).distanceTo(NyGePoint3d(0, 0, 0)), 0.5, 1e-12);
  EXPECT_EQ(codeOf([&] { NyGeOffsetCurve3d bad(circle, NyGeVector3d(), 1.0); }), eInvalidInput);
}

TEST(NyGeOffsetCurve3d, DerivativesMatchFiniteDifferences)
{
  const NyGeEllipArc3d base(NyGePoint3d(1, 2, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), 3,
                            1);
  const NyGeOffsetCurve3d off(base, NyGeVector3d(0, 0, 1), 0.4);
  const double h = 1e-4;
  for (double t : {0.3, 1.9, 4.4})
  {
    NyGeVector3dArray d, dp, dm;
    off.evalPoint(t, 3, d);
    off.evalPoint(t + h, 3, dp);
    off.evalPoint(t - h, 3, dm);
    ASSERT_EQ(d.length(), 3u);
    for (int k = 0; k < 3; ++k)
    {
      // Derivative k+1 against the central difference of derivative k.
      const NyGeVector3d lower = k == 0 ? (off.evalPoint(t + h) - off.evalPoint(t - h)) / (2 * h)
                                        : (dp[k - 1] - dm[k - 1]) / (2 * h);
      EXPECT_TRUE(d[k].isEqualTo(lower, NyGeTol(1e-5 * (1 + d[k].length()))))
          << "t " << t << " derivative " << k + 1;
    }
  }
}

TEST(NyGeOffsetCurve3d, TransformsOwnershipAndSplitting)
{
  NyGeLineSeg3d base(NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0));
  NyGeOffsetCurve3d off(base, NyGeVector3d(0, 0, 1), 1.0, false);
  EXPECT_TRUE(off.evalPoint(0.5).isEqualTo(NyGePoint3d(5, 1, 0)));
  NyGeOffsetCurve3d scaled(off);
  scaled.scaleBy(2.0);
  EXPECT_DOUBLE_EQ(scaled.offsetDistance(), 2.0);
  EXPECT_TRUE(scaled.evalPoint(0.5).isEqualTo(NyGePoint3d(10, 2, 0)));
  // The referenced base curve of the original is untouched.
  EXPECT_TRUE(base.endPoint().isEqualTo(NyGePoint3d(10, 0, 0)));
  NyGeOffsetCurve3d sheared(off);
  sheared.transformBy(NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1)));
  EXPECT_TRUE(sheared.evalPoint(0.5).isEqualTo(NyGePoint3d(5, 1, 0)));
  // A copy of a referencing curve refers to the same base; reversal makes a private copy.
  NyGeOffsetCurve3d copy(off);
  EXPECT_EQ(copy.baseCurve(), &base);
  copy.reverseParam();
  EXPECT_NE(copy.baseCurve(), &base);
  EXPECT_TRUE(base.startPoint().isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(copy.evalPoint(0.25).isEqualTo(NyGePoint3d(7.5, -1, 0)));
  const NyGeOffsetCurve3d owning(base, NyGeVector3d(0, 0, 1), 1.0, true);
  EXPECT_NE(NyGeOffsetCurve3d(owning).baseCurve(), owning.baseCurve());

  NyGeCurve3d *a = nullptr, *b = nullptr;
  off.getSplitCurves(1.0, a, b);
  std::unique_ptr<NyGeCurve3d> ka(a), kb(b);
  ASSERT_TRUE(a && b);
  off.getSplitCurves(1.0 + 1e-9, a, b);
  EXPECT_TRUE(a == nullptr && b == nullptr);
  // Sampling follows the base curve's samples; extents grow by the distance.
  NyGePoint3dArray pts;
  off.getSamplePoints(0.0, 1.0, 0.01, pts, nullptr);
  ASSERT_EQ(pts.length(), 2u);
  EXPECT_TRUE(pts[1].isEqualTo(NyGePoint3d(10, 1, 0)));
  const NyGeExtents3d e = off.getGeomExtents(NyGeInterval(0.0, 1.0));
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(-1, -1, -1)));
  EXPECT_DOUBLE_EQ(off.paramOf(NyGePoint3d(4, 1, 0)), 0.4);
  std::unique_ptr<NyGeCurve2d> flat(off.convertTo2d());
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->type(), NyGe::kOffsetCurve2d);
}

TEST(NyGeCachingCurve3d, InterpolatesOverItsSamples)
{
  // A segment sampled at 0, 0.5 and 1.
  NyGePoint3dArray pts;
  pts.append(NyGePoint3d(0, 0, 0));
  pts.append(NyGePoint3d(5, 0, 0));
  pts.append(NyGePoint3d(10, 0, 0));
  NyGeKnotVector knots(1e-9);
  for (double k : {0.0, 0.5, 1.0})
    knots.append(k);
  const NyGePolyline3d source(knots, pts);
  NyGePolyline3d bounded(source);
  bounded.setInterval(NyGeInterval(0.0, 1.0));
  const NyGeCachingCurve3d cache(bounded, 0.1);
  EXPECT_EQ(cache.type(), NyGe::kExternalCurve3d);
  EXPECT_EQ(cache.sourceCurve(), &bounded);
  EXPECT_TRUE(cache.evalPoint(0.25).isEqualTo(NyGePoint3d(2.5, 0, 0)));
  EXPECT_DOUBLE_EQ(cache.length(0.1, 0.2), 1.0);
  EXPECT_DOUBLE_EQ(cache.length(0.25, 0.75), 5.0);
  EXPECT_DOUBLE_EQ(cache.paramAtLength(0.25, 5, true), 0.75);
  EXPECT_DOUBLE_EQ(cache.paramAtLength(0.25, 100, true), 1.0);
  EXPECT_DOUBLE_EQ(cache.paramAtLength(0.25, 100, false), 0.0);
  EXPECT_TRUE(cache.evalPoint(1 + 1e-11).isEqualTo(NyGePoint3d(10, 0, 0), NyGeTol(1e-9)));
  EXPECT_EQ(codeOf([&] { cache.evalPoint(1.5); }), eDegenerateGeometry);
  NyGeVector3dArray d;
  cache.evalPoint(0.3, 2, d);
  ASSERT_EQ(d.length(), 2u);
  EXPECT_TRUE(d[0].isEqualTo(NyGeVector3d(10, 0, 0)));
  EXPECT_TRUE(d[1].isZeroLength());
  NyGeCachingCurve3d moved(cache);
  EXPECT_EQ(codeOf([&] { moved.translateBy(NyGeVector3d(1, 0, 0)); }), eNotImplementedYet);
  EXPECT_EQ(codeOf([&] { moved.reverseParam(); }), eNotImplementedYet);
  EXPECT_EQ(codeOf([&] { moved.getSamplePoints(nullptr, 0.1, pts); }), eNotImplementedYet);
  EXPECT_TRUE(cache.isEqualTo(moved));
}

TEST(NyGeCachingCurve3d, FollowsACurvedSourceAndSurvivesOnePoint)
{
  const NyGeCircArc3d arc(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 2, 0,
                          kPi);
  const NyGeCachingCurve3d cache(arc, 1e-4);
  EXPECT_NEAR(cache.length(0, kPi), 2 * kPi, 1e-3);
  EXPECT_NEAR(cache.evalPoint(1.0).distanceTo(arc.evalPoint(1.0)), 0.0, 1e-4);
  // A source of one point: the cache answers that point and stays within its arrays.
  NyGePoint3dArray one;
  one.append(NyGePoint3d(3, 4, 5));
  const NyGePolyline3d dot(one);
  const NyGeCachingCurve3d single(dot, 0.1);
  EXPECT_TRUE(single.evalPoint(0.0).isEqualTo(NyGePoint3d(3, 4, 5)));
  EXPECT_DOUBLE_EQ(single.length(0.0, 0.0), 0.0);
  NyGeVector3dArray d;
  single.evalPoint(0.0, 1, d);
  EXPECT_TRUE(d[0].isZeroLength());
  EXPECT_EQ(codeOf([&] { single.paramAtLength(0.0, 1.0, true); }), eInvalidIndex);
}

TEST(NyGeLengthScaledCurve3d, ScalesLengthsAndRefusesTheRest)
{
  const NyGeLineSeg3d seg(NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0));
  const NyGeLengthScaledCurve3d scaled(seg, 2.0);
  EXPECT_DOUBLE_EQ(scaled.length(0, 1), 20.0);
  EXPECT_DOUBLE_EQ(scaled.length(), 20.0);
  EXPECT_DOUBLE_EQ(scaled.paramAtLength(0, 10, true), 0.5);
  EXPECT_EQ(scaled.type(), NyGe::kCurve3d);
  EXPECT_TRUE(scaled.isEqualTo(NyGeLengthScaledCurve3d(seg, 1.0 * 2.0 + 1e-11)));
  EXPECT_FALSE(scaled.isEqualTo(NyGeLengthScaledCurve3d(seg, 2.1)));
  EXPECT_EQ(codeOf([&] { scaled.evalPoint(0.5); }), eNotImplementedYet);
  NyGeLengthScaledCurve3d copy(scaled);
  EXPECT_EQ(codeOf([&] { copy.reverseParam(); }), eNotImplementedYet);
}
} // namespace
