// Tests of NyGeExtents3d and NyGeExtents2d: the empty box, exact transformation against a
// brute-force box of the corners, relation codes and distances.
#include "GeTestSupport.h"
#include "NyGeExtents2d.h"
#include "NyGeExtents3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"

#include <gtest/gtest.h>

namespace
{
TEST(NyGeExtents3d, EmptyBoxAndPoints)
{
  NyGeExtents3d e;
  EXPECT_FALSE(e.isValidExtents());
  NyArray<NyGePoint3d> none;
  e.addPoints(none);
  EXPECT_FALSE(e.isValidExtents());
  e.addPoint(NyGePoint3d(1, 2, 3));
  EXPECT_TRUE(e.isValidExtents());
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(1, 2, 3)) &&
              e.maxPoint().isEqualTo(NyGePoint3d(1, 2, 3)));
  NyArray<NyGePoint3d> pts;
  pts.append(NyGePoint3d(-1, 5, 0));
  pts.append(NyGePoint3d(2, 0, 9));
  e.addPoints(pts);
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(e.maxPoint().isEqualTo(NyGePoint3d(2, 5, 9)));
  EXPECT_TRUE(NyGeExtents3d().isEqualTo(NyGeExtents3d::emptyBox));
  EXPECT_FALSE(
      NyGeExtents3d().isEqualTo(NyGeExtents3d(NyGePoint3d(1, 1, 1), NyGePoint3d(1, 1, 1))));
}

// The transformed box equals the box of the eight transformed corners.
TEST(NyGeExtents3d, TransformEqualsBruteForceBoxOfCorners)
{
  RandomSource rnd(17);
  for (int n = 0; n < 300; ++n)
  {
    NyGePoint3d lo(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
    NyGeVector3d size(rnd(0, 3), rnd(0, 3), rnd(0, 3));
    if (n % 7 == 0) size.y = 0; // flat boxes skip an axis
    const NyGeExtents3d box(lo, lo + size);
    NyGeMatrix3d m;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j)
        m.entry[i][j] = rnd(-2, 2);
    NyGeExtents3d brute;
    for (int c = 0; c < 8; ++c)
    {
      const NyGePoint3d corner(c & 1 ? lo.x + size.x : lo.x, c & 2 ? lo.y + size.y : lo.y,
                               c & 4 ? lo.z + size.z : lo.z);
      brute.addPoint(m * corner);
    }
    NyGeExtents3d got(box);
    got.transformBy(m);
    EXPECT_TRUE(got.isEqualTo(brute, NyGeTol(1e-9)))
        << "case " << n << ": min " << got.minPoint().x << "," << got.minPoint().y << ","
        << got.minPoint().z << " vs " << brute.minPoint().x << "," << brute.minPoint().y << ","
        << brute.minPoint().z;
  }
}

TEST(NyGeExtents3d, RotatedUnitSquare)
{
  NyGeExtents3d e(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0));
  e.transformBy(NyGeMatrix3d::rotation(3.141592653589793 / 4, NyGeVector3d::unitZ));
  EXPECT_NEAR(e.minPoint().x, -0.70710678, 1e-8);
  EXPECT_NEAR(e.maxPoint().x, 0.70710678, 1e-8);
  EXPECT_NEAR(e.minPoint().y, 0, 1e-12);
  EXPECT_NEAR(e.maxPoint().y, 1.41421356, 1e-8);
  EXPECT_EQ(e.minPoint().z, 0);
  EXPECT_EQ(e.maxPoint().z, 0);
}

TEST(NyGeExtents3d, RelationCodes)
{
  const NyGeExtents3d unit(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1));
  struct Case
  {
    NyGeExtents3d other;
    int code;
  } cases[] = {
      {{NyGePoint3d(1 + 5e-11, 0, 0), NyGePoint3d(2, 1, 1)}, 4},
      {{NyGePoint3d(1 + 2e-10, 0, 0), NyGePoint3d(2, 1, 1)}, 1},
      {{NyGePoint3d(0.2, 0.2, 0.2), NyGePoint3d(0.8, 0.8, 0.8)}, 2},
      {unit, 2},
      {{NyGePoint3d(-1, -1, -1), NyGePoint3d(2, 2, 2)}, 3},
      {{NyGePoint3d(0.5, 0.5, 0.5), NyGePoint3d(2, 2, 2)}, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unit.intersectWith(c.other), c.code) << "other min x " << c.other.minPoint().x;
  EXPECT_EQ(
      NyGeExtents3d(NyGePoint3d(0.2, 0.2, 0.2), NyGePoint3d(0.8, 0.8, 0.8)).intersectWith(unit), 3);
  NyGeExtents3d result;
  EXPECT_EQ(unit.intersectWith(NyGeExtents3d(NyGePoint3d(2, 2, 2), NyGePoint3d(3, 3, 3)), &result),
            0);
  EXPECT_TRUE(result.minPoint().isEqualTo(NyGePoint3d(2, 2, 2)) &&
              result.maxPoint().isEqualTo(NyGePoint3d(1, 1, 1)));
}

TEST(NyGeExtents3d, DistancesAndGaps)
{
  const NyGeExtents3d a(NyGePoint3d(-1, -1, -1), NyGePoint3d(0, 0, 0));
  EXPECT_FALSE(a.isDisjointFrom(NyGeExtents3d(NyGePoint3d(1e-10, -1, -1), NyGePoint3d(1, 0, 0))));
  EXPECT_TRUE(a.isDisjointFrom(NyGeExtents3d(NyGePoint3d(1e-10, 1e-10, -1), NyGePoint3d(1, 1, 0))));
  EXPECT_DOUBLE_EQ(a.distanceTo(NyGePoint3d(3, 4, -0.5)), 5.0);
  EXPECT_EQ(a.distanceTo(NyGePoint3d(-0.5, -0.5, -0.5)), 0.0);
  EXPECT_DOUBLE_EQ(a.distanceTo(NyGeExtents3d(NyGePoint3d(3, 4, 0), NyGePoint3d(5, 5, 5))), 5.0);
  EXPECT_TRUE(a.isWithinDistance(NyGePoint3d(3, 4, 0), 5.0));
  EXPECT_FALSE(a.isWithinDistance(NyGePoint3d(3, 4, 0), 4.999));
}

TEST(NyGeExtents3d, AxisProjections)
{
  const NyGeExtents3d a(NyGePoint3d(1, 2, 3), NyGePoint3d(4, 5, 6));
  NyGeExtents2d e2;
  a.projectToAxes2d(e2, 2 + (0 << 2));
  EXPECT_TRUE(e2.minPoint().isEqualTo(NyGePoint2d(3, 1)) &&
              e2.maxPoint().isEqualTo(NyGePoint2d(6, 4)));
  NyGeExtents3d back;
  back.setFromAxes2d(e2, 2 + (0 << 2));
  EXPECT_TRUE(back.minPoint().isEqualTo(NyGePoint3d(1, 0, 3)) &&
              back.maxPoint().isEqualTo(NyGePoint3d(4, 0, 6)));
}

TEST(NyGeExtents2d, TransformAndGrowth)
{
  NyGeExtents2d empty;
  empty.transformBy(NyGeMatrix2d::rotation(1.0));
  EXPECT_FALSE(empty.isValidExtents());
  RandomSource rnd(23);
  for (int n = 0; n < 100; ++n)
  {
    const NyGePoint2d lo(rnd(-5, 5), rnd(-5, 5));
    const NyGeVector2d size(rnd(0, 3), rnd(0, 3));
    NyGeMatrix2d m;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j)
        m.entry[i][j] = rnd(-2, 2);
    NyGeExtents2d brute;
    for (int c = 0; c < 4; ++c)
      brute.addPoint(m * NyGePoint2d(c & 1 ? lo.x + size.x : lo.x, c & 2 ? lo.y + size.y : lo.y));
    NyGeExtents2d got(lo, lo + size);
    got.transformBy(m);
    EXPECT_TRUE(got.isEqualTo(brute, NyGeTol(1e-9))) << "case " << n;
  }
  NyArray<NyGePoint2d> pts;
  pts.append(NyGePoint2d(3, -1));
  pts.append(NyGePoint2d(-2, 4));
  NyGeExtents2d e;
  e.addPoints(pts);
  EXPECT_TRUE(e.minPoint().isEqualTo(NyGePoint2d(-2, -1)) &&
              e.maxPoint().isEqualTo(NyGePoint2d(3, 4)));
}
} // namespace
