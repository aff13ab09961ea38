// Tests of the 2D segment and ray and of what all 2D straight entities share: overlaps, offsets,
// blocks and extents, the axis lines and the 3D forms.
#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeLine2d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeRay3d.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
void expectPoint(const NyGePoint2d& p, double x, double y, double tol = 1e-12)
{
  EXPECT_NEAR(p.x, x, tol) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, tol) << "y of (" << p.x << ", " << p.y << ")";
}
} // namespace

TEST(NyGeLineSeg2d, DefaultsPointTestsAndLengths)
{
  const NyGeLineSeg2d unit;
  expectPoint(unit.startPoint(), 0, 0);
  expectPoint(unit.endPoint(), 1, 0);
  EXPECT_DOUBLE_EQ(unit.length(), 1.0);
  NyGePoint2d p;
  EXPECT_TRUE(unit.hasStartPoint(p) && unit.hasEndPoint(p));

  const NyGeLineSeg2d s(NyGePoint2d(0, 0), NyGePoint2d(2, 0));
  struct Case
  {
    NyGePoint2d point;
    bool on;
  } cases[] = {
      {{1, 0}, true}, {{2, 0}, true}, {{3, 0}, false}, {{1, 1e-12}, true}, {{-1e-3, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(s.isOn(c.point), c.on) << c.point.x << " " << c.point.y;
  // Direction length 2: equalPoint 1e-10 is a parameter tolerance of 5e-11.
  EXPECT_TRUE(s.isOn(1 + 4e-11));
  EXPECT_FALSE(s.isOn(1 + 6e-11));
  EXPECT_LT(s.length(1, 0.5), 0.0);
  expectPoint(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0)).pointAtBlend(2), 2, 0);
}

TEST(NyGeLineSeg2d, ReversalRangesAndEquality)
{
  NyGeLineSeg2d s(NyGePoint2d(0, 0), NyGePoint2d(2, 0));
  s.reverseParam();
  expectPoint(s.startPoint(), 2, 0);
  expectPoint(s.endPoint(), 0, 0);
  NyGeLineSeg2d r(NyGePoint2d(0, 0), NyGePoint2d(4, 0));
  r.setInterval(NyGeInterval(0.25, 0.75));
  expectPoint(r.startPoint(), 1, 0);
  expectPoint(r.endPoint(), 3, 0);
  EXPECT_DOUBLE_EQ(r.length(), 2.0);
  r.reverseParam();
  expectPoint(r.startPoint(), 3, 0);
  expectPoint(r.endPoint(), 1, 0);
  NyGeLineSeg2d longer(NyGePoint2d(0, 0), NyGePoint2d(1, 0));
  longer.setInterval(NyGeInterval(0.0, 1.0 + 1e-15));
  EXPECT_FALSE(longer.isEqualTo(NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0))));
  NyGe::EntityKind kind = NyGe::kEntity2d;
  EXPECT_TRUE(NyGeLineSeg2d(NyGePoint2d(3, 3), NyGePoint2d(3, 3)).isDegenerate(kind));
  EXPECT_EQ(kind, NyGe::kPosition2d);
  NyGeLine2d bisector;
  NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(2, 0)).getBisector(bisector);
  expectPoint(bisector.pointOnLine(), 1, 0);
  expectPoint(NyGePoint2d(bisector.direction().x, bisector.direction().y), 0, 1);
}

TEST(NyGeRay2d, HalfLinesBothWays)
{
  NyGeRay2d ray;
  NyGePoint2d p;
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_FALSE(ray.hasEndPoint(p));
  EXPECT_TRUE(ray.isOn(NyGePoint2d(5, 0)));
  EXPECT_FALSE(ray.isOn(NyGePoint2d(-1, 0)));
  EXPECT_TRUE(ray.isOn(-1e-12));
  EXPECT_FALSE(ray.isOn(-1.0));
  ray.reverseParam();
  NyGeInterval range;
  ray.getInterval(range);
  EXPECT_TRUE(range.isBoundedAbove() && !range.isBoundedBelow());
  EXPECT_FALSE(ray.hasStartPoint(p));
  ASSERT_TRUE(ray.hasEndPoint(p));
  expectPoint(p, 0, 0);
  EXPECT_TRUE(ray.isOn(NyGePoint2d(5, 0)));
  EXPECT_FALSE(ray.isOn(NyGePoint2d(-1, 0)));

  NyGeRay2d bounded;
  EXPECT_TRUE(bounded.setInterval(NyGeInterval(true, 2.0)));
  ASSERT_TRUE(bounded.hasStartPoint(p));
  expectPoint(p, 2, 0);
  EXPECT_TRUE(bounded.setInterval(NyGeInterval(false, 3.0)));
  ASSERT_TRUE(bounded.hasEndPoint(p));
  expectPoint(p, 3, 0);
  EXPECT_TRUE(bounded.isOn(NyGePoint2d(1, 0)));
  EXPECT_FALSE(bounded.isOn(NyGePoint2d(4, 0)));
  EXPECT_FALSE(bounded.setInterval(NyGeInterval(0.0, 1.0)));
  // A reversed ray away from the origin is tested against its own bounding point.
  NyGeRay2d away(NyGePoint2d(10, 0), NyGeVector2d(1, 0));
  away.setInterval(NyGeInterval(false, 0.0));
  EXPECT_TRUE(away.isOn(NyGePoint2d(5, 0)));
  EXPECT_FALSE(away.isOn(NyGePoint2d(11, 0)));
  NyGeRay2d other(NyGePoint2d(10, 0), NyGeVector2d(1, 0));
  EXPECT_TRUE(away.isEqualTo(other));
}

TEST(NyGeLine2d, AxesIntervalsAndBlocks)
{
  EXPECT_TRUE(NyGeLine2d::kXAxis.isOn(NyGePoint2d(5, 0)));
  expectPoint(NyGePoint2d(NyGeLine2d::kYAxis.direction().x, NyGeLine2d::kYAxis.direction().y), 0,
              1);
  const NyGeLine2d line(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  NyGeInterval range;
  line.getInterval(range);
  EXPECT_TRUE(range.isUnBounded());
  EXPECT_TRUE(line.isOn(1e30));
  EXPECT_THROW(line.boundBlock(), NyError);
  EXPECT_THROW(line.orthoBoundBlock(), NyError);
  EXPECT_THROW(line.getGeomExtents(NyGeInterval()), NyError);
  const NyGeExtents2d ext = line.getGeomExtents(NyGeInterval(-1.0, 2.0));
  expectPoint(ext.minPoint(), -1, 0);
  expectPoint(ext.maxPoint(), 2, 0);
  EXPECT_FALSE(NyGeLine2d(NyGePoint2d(0, 0), NyGeVector2d(2, 0)).isEqualTo(line));

  const NyGeLineSeg2d s(NyGePoint2d(0, 0), NyGePoint2d(3, 4));
  NyGePoint2d base;
  NyGeVector2d s1, s2;
  s.boundBlock().get(base, s1, s2);
  expectPoint(base, -0.6e-8 + 0.8e-8, -0.8e-8 - 0.6e-8, 1e-15);
  EXPECT_NEAR(s1.length(), 5 + 2e-8, 1e-14);
  EXPECT_NEAR(s2.length(), 2e-8, 1e-20);
}

TEST(NyGeLine2d, OffsetsAndOverlaps)
{
  NyArray<NySharedPtr<NyGeCurve2d>> offsets;
  offsets.append(NySharedPtr<NyGeCurve2d>(new NyGeLine2d()));
  const NyGeLine2d line(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  line.getTrimmedOffset(2, offsets);
  ASSERT_EQ(offsets.length(), 1u);
  EXPECT_TRUE(offsets[0]->isOn(NyGePoint2d(7, 2)));
  line.getTrimmedOffset(-2, offsets);
  EXPECT_TRUE(offsets[0]->isOn(NyGePoint2d(7, -2)));

  NyGeLinearEnt2d* result = nullptr;
  ASSERT_TRUE(line.overlap(NyGeLine2d(NyGePoint2d(5, 0), NyGeVector2d(-3, 0)), result));
  std::unique_ptr<NyGeLinearEnt2d> owner(result);
  EXPECT_EQ(result->type(), NyGe::kLine2d);
  expectPoint(result->pointOnLine(), 0, 0);

  // A line and an opposite ray: the ray itself.
  ASSERT_TRUE(line.overlap(NyGeRay2d(NyGePoint2d(5, 0), NyGeVector2d(-1, 0)), result));
  owner.reset(result);
  ASSERT_EQ(result->type(), NyGe::kRay2d);
  EXPECT_TRUE(result->isOn(NyGePoint2d(-100, 0)));
  EXPECT_FALSE(result->isOn(NyGePoint2d(6, 0)));
  // A reversed ray running along the line: the half-line before its end.
  NyGeRay2d reversed(NyGePoint2d(0, 0), NyGeVector2d(1, 0));
  reversed.setInterval(NyGeInterval(false, 3.0));
  ASSERT_TRUE(line.overlap(reversed, result));
  owner.reset(result);
  ASSERT_EQ(result->type(), NyGe::kRay2d);
  EXPECT_TRUE(result->isOn(NyGePoint2d(-100, 0)));
  EXPECT_FALSE(result->isOn(NyGePoint2d(4, 0)));
  // Two segments that share [2, 3], the second starting beyond the first's end.
  const NyGeLineSeg2d a(NyGePoint2d(0, 0), NyGePoint2d(3, 0));
  ASSERT_TRUE(a.overlap(NyGeLineSeg2d(NyGePoint2d(5, 0), NyGePoint2d(2, 0)), result));
  owner.reset(result);
  ASSERT_EQ(result->type(), NyGe::kLineSeg2d);
  NyGePoint2d s, e;
  result->hasStartPoint(s);
  result->hasEndPoint(e);
  expectPoint(s, 2, 0);
  expectPoint(e, 3, 0);
  EXPECT_FALSE(a.overlap(NyGeLineSeg2d(NyGePoint2d(4, 0), NyGePoint2d(5, 0)), result));
  EXPECT_FALSE(line.overlap(NyGeLine2d(NyGePoint2d(0, 1), NyGeVector2d(1, 0)), result));
  EXPECT_EQ(result, nullptr);
}

TEST(NyGeLine2d, ThreeDimensionalForms)
{
  NyGeLineSeg2d s(NyGePoint2d(1, 2), NyGePoint2d(3, 2));
  s.setInterval(NyGeInterval(0.5, 1.0));
  std::unique_ptr<NyGeCurve3d> seg3(s.convertTo3d());
  ASSERT_TRUE(seg3);
  EXPECT_EQ(seg3->type(), NyGe::kLineSeg3d);
  NyGePoint3d p;
  ASSERT_TRUE(seg3->hasStartPoint(p));
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(2, 2, 0)));

  NyGeRay2d ray(NyGePoint2d(1, 1), NyGeVector2d(1, 0));
  ray.setInterval(NyGeInterval(true, 2.0));
  std::unique_ptr<NyGeCurve3d> ray3(ray.convertTo3d());
  ASSERT_TRUE(ray3 && ray3->hasStartPoint(p));
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1, 1, 0)));
  NyGeLine3dImpl wrong;
  EXPECT_THROW(ray.rayImpl()->convertTo3d(wrong), NyError);
  std::unique_ptr<NyGeCurve3d> line3(NyGeLine2d::kXAxis.convertTo3d());
  ASSERT_TRUE(line3);
  EXPECT_EQ(line3->type(), NyGe::kLine3d);
}
