// Tests of the 2D offset curve: points and exact derivatives against offset lines and circles,
// parameters, transformation and reversal, extents, sampling, base-curve ownership and the 3D
// form.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeCircArc2d.h"
#include "NyGeEllipArc2d.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeOffsetCurve2d.h"
#include "NyGeOffsetCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
void expectPoint(const NyGePoint2d& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}
} // namespace

TEST(NyGeOffsetCurve2d, OffsetsOfLinesAndCircles)
{
  const NyGeLineSeg2d base(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  expectPoint(NyGeOffsetCurve2d(base, 2).evalPoint(0.25), 0.25, 2);
  expectPoint(NyGeOffsetCurve2d(base, -2).evalPoint(0.25), 0.25, -2);
  EXPECT_DOUBLE_EQ(NyGeOffsetCurve2d(base, 2).paramOf(NyGePoint2d(0.75, 2)), 0.75);

  // The left side of a counter-clockwise circle is its inside.
  const NyGeCircArc2d circle(NyGePoint2d(1, 1), 3.0);
  const NyGeOffsetCurve2d inner(circle, 0.5);
  NyGeVector2dArray d, bd;
  const NyGePoint2d p = inner.evalPoint(0.7, 3, d);
  circle.evalPoint(0.7, 3, bd);
  EXPECT_NEAR(p.distanceTo(NyGePoint2d(1, 1)), 2.5, 1e-12);
  for (int k = 0; k < 3; ++k)
  {
    SCOPED_TRACE(k);
    expectPoint(NyGePoint2d(d[k].x, d[k].y), bd[k].x * (1 - 0.5 / 3), bd[k].y * (1 - 0.5 / 3));
  }
  const NyGeOffsetCurve2d same(circle, 0.0);
  same.evalPoint(0.7, 2, d);
  expectPoint(NyGePoint2d(d[1].x, d[1].y), bd[1].x, bd[1].y);
}

// The derivatives of the offset of an ellipse against central differences of its points.
TEST(NyGeOffsetCurve2d, DerivativesMatchDifferences)
{
  const NyGeEllipArc2d ellipse(NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1), 3, 1);
  const NyGeOffsetCurve2d off(ellipse, 0.4);
  const double h = 1e-4;
  for (double t : {0.3, 1.1, 2.5})
  {
    NyGeVector2dArray d;
    off.evalPoint(t, 3, d);
    const auto diff = [&](int order) -> NyGeVector2d
    {
      NyGeVector2dArray a, b;
      const NyGePoint2d pa = off.evalPoint(t - h, order == 1 ? 0 : order - 1, a);
      const NyGePoint2d pb = off.evalPoint(t + h, order == 1 ? 0 : order - 1, b);
      if (order == 1) return (pb - pa) / (2 * h);
      return (b[order - 2] - a[order - 2]) / (2 * h);
    };
    for (int k = 1; k <= 3; ++k)
    {
      const NyGeVector2d expected = diff(k);
      EXPECT_NEAR((d[k - 1] - expected).length(), 0.0, 1e-5 * (1 + expected.length()))
          << "t " << t << " derivative " << k;
    }
  }
  RecordingErrorFunc recorder;
  NyGePoint2d values[6];
  off.curveImpl()->evaluate(0.3, 4, values);
  EXPECT_EQ(RecordingErrorFunc::codes(), std::vector<NyResult>{eNotImplementedYet});
}

TEST(NyGeOffsetCurve2d, TransformsAndReversal)
{
  const NyGeLineSeg2d base(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  NyGeOffsetCurve2d shared(base, 1.0, false);
  shared.scaleBy(3.0);
  EXPECT_DOUBLE_EQ(shared.offsetDistance(), 3.0);
  expectPoint(base.startPoint(), 0, 0);
  expectPoint(base.endPoint(), 1, 0);
  expectPoint(shared.evalPoint(1.0), 3, 3);

  NyGeOffsetCurve2d rotated(base, 1.0);
  rotated.rotateBy(3.141592653589793 / 2);
  EXPECT_DOUBLE_EQ(rotated.offsetDistance(), 1.0);
  expectPoint(rotated.evalPoint(1.0), -1, 1);

  // A reflection keeps the offset on the mirrored side.
  NyGeOffsetCurve2d mirrored(base, 1.0);
  mirrored.mirror(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(1, 0)));
  expectPoint(mirrored.evalPoint(0.5), 0.5, -1);

  NyGeOffsetCurve2d skewed(base, 1.0);
  NyGeMatrix2d stretch;
  stretch(0, 0) = 2.0;
  skewed.transformBy(stretch);
  expectPoint(skewed.evalPoint(1.0), 1, 1);

  NyGeOffsetCurve2d reversed(base, 1.0);
  reversed.reverseParam();
  EXPECT_TRUE(reversed.isParamReversed());
  expectPoint(reversed.evalPoint(0.0), 1, -1);
}

TEST(NyGeOffsetCurve2d, ExtentsSamplingEqualityAndQueries)
{
  const NyGeLineSeg2d base(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  const NyGeOffsetCurve2d off(base, 1.0);
  NyGeInterval range;
  off.getInterval(range);
  const NyGeExtents2d ext = off.getGeomExtents(range);
  expectPoint(ext.minPoint(), -1, -1);
  expectPoint(ext.maxPoint(), 2, 1);

  const NyGeCircArc2d arc(NyGePoint2d(0, 0), 2.0, 0.0, 3.0);
  const NyGeOffsetCurve2d outer(arc, -1.0);
  NyGePoint2dArray points;
  NyGeDoubleArray params;
  outer.getSamplePoints(0.0, 3.0, 1e-3, points, &params);
  ASSERT_EQ(points.length(), params.length());
  for (unsigned int i = 0; i < points.length(); ++i)
    EXPECT_NEAR(points[i].distanceTo(NyGePoint2d(0, 0)), 3.0, 1e-12);

  EXPECT_TRUE(NyGeOffsetCurve2d(base, 1.0).isEqualTo(NyGeOffsetCurve2d(base, 1.0 + 0.5e-10)));
  EXPECT_FALSE(NyGeOffsetCurve2d(base, 1.0).isEqualTo(NyGeOffsetCurve2d(base, 1.1)));
  EXPECT_THROW(off.closestPointTo(NyGePoint2d(0, 0)), NyError);
  NyGeOffsetCurve2d copy(off);
  EXPECT_NE(copy.curve(), off.curve());
  NyGeOffsetCurve2d refers(base, 2.0, false);
  NyGeOffsetCurve2d copyOfRefers(refers);
  EXPECT_EQ(copyOfRefers.curve(), &base);
}

TEST(NyGeOffsetCurve2d, ThreeDimensionalFormLiesInTheXYPlane)
{
  const NyGeLineSeg2d line(NyGePoint2d(1, 1), NyGePoint2d(4, 5));
  const NyGeCircArc2d arc(NyGePoint2d(1, 2), 3.0, 0.3, 2.5);
  struct Case
  {
    const char* name;
    const NyGeCurve2d* base;
    double distance;
  };
  const Case cases[] = {{"line left", &line, 2.0},
                        {"line right", &line, -1.5},
                        {"arc inside", &arc, 0.5},
                        {"arc outside", &arc, -2.0}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const NyGeOffsetCurve2d offset(*c.base, c.distance);
    std::unique_ptr<NyGeCurve3d> lifted(offset.convertTo3d());
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->type(), NyGe::kOffsetCurve3d);
    const NyGeOffsetCurve3dImpl* impl = static_cast<NyGeOffsetCurve3dImpl*>(lifted->curveImpl());
    EXPECT_DOUBLE_EQ(impl->offsetDistance(), c.distance);
    EXPECT_TRUE(impl->normal().isEqualTo(NyGeVector3d(0, 0, 1)));
    NyGeInterval range2, range3;
    offset.getInterval(range2);
    lifted->getInterval(range3);
    EXPECT_DOUBLE_EQ(range3.lowerBound(), range2.lowerBound());
    EXPECT_DOUBLE_EQ(range3.upperBound(), range2.upperBound());
    for (int i = 0; i <= 4; ++i)
    {
      const double t = range2.lowerBound() + i * (range2.upperBound() - range2.lowerBound()) / 4;
      const NyGePoint2d p = offset.evalPoint(t);
      const NyGePoint3d q = lifted->evalPoint(t);
      EXPECT_NEAR(q.x, p.x, 1e-12) << "t " << t;
      EXPECT_NEAR(q.y, p.y, 1e-12) << "t " << t;
      EXPECT_NEAR(q.z, 0.0, 1e-12) << "t " << t;
    }
  }
}

TEST(NyGeOffsetCurve2d, ThreeDimensionalFormCarriesTransformAndReversal)
{
  const NyGeLineSeg2d line(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  NyGeOffsetCurve2d offset(line, 1.0);
  offset.transformBy(NyGeMatrix2d::translation(NyGeVector2d(3, 4)));
  offset.reverseParam();
  std::unique_ptr<NyGeCurve3d> lifted(offset.convertTo3d());
  const NyGeOffsetCurve3dImpl* impl = static_cast<NyGeOffsetCurve3dImpl*>(lifted->curveImpl());
  EXPECT_TRUE(impl->paramReversed());
  const NyGeMatrix3d m = impl->transformation();
  EXPECT_DOUBLE_EQ(m(0, 3), 3.0);
  EXPECT_DOUBLE_EQ(m(1, 3), 4.0);
  EXPECT_DOUBLE_EQ(m(2, 2), 1.0);
  EXPECT_DOUBLE_EQ(m(2, 3), 0.0);
  EXPECT_DOUBLE_EQ(m(3, 3), 1.0);
  // The base curve's 3D form is the target's own copy.
  ASSERT_NE(impl->baseCurve(), nullptr);
  EXPECT_NE(static_cast<const void*>(impl->baseCurve()), static_cast<const void*>(offset.curve()));
}

TEST(NyGeOffsetCurve2d, ThreeDimensionalFormNeedsAnOffsetTarget)
{
  const NyGeOffsetCurve2d offset(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0)), 1.0);
  NyGeLineSeg3dImpl wrong;
  try
  {
    offset.offsetImpl()->convertTo3d(wrong);
    ADD_FAILURE() << "a 3D segment target was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
  NyGeOffsetCurve3dImpl right;
  EXPECT_EQ(&offset.offsetImpl()->convertTo3d(right), &right);
  EXPECT_NEAR(right.offsetDistance(), 1.0, 0.0);
}
