// Tests of NyGeInterval and NyGeUvBox: bound flags, each query's tolerance, set difference.
#include "NyGeExtents2d.h"
#include "NyGeInterval.h"
#include "NyGePoint2d.h"
#include "NyGeUvBox.h"

#include <gtest/gtest.h>

namespace
{
const double kPi = 3.141592653589793;

TEST(NyGeInterval, HalfBoundedSet)
{
  NyGeInterval a;
  a.set(false, 5);
  EXPECT_TRUE(a.isBoundedAbove() && !a.isBoundedBelow());
  EXPECT_EQ(a.upperBound(), 5);
  a.set(true, 5);
  EXPECT_TRUE(a.isBoundedBelow() && !a.isBoundedAbove());
  EXPECT_EQ(a.lowerBound(), 5);
  EXPECT_EQ(a.upperBound(), 5);
  EXPECT_EQ(NyGeInterval().anyBound(), 0.0);
}

TEST(NyGeInterval, Contains)
{
  const NyGeInterval a(0, 10, 1e-10);
  EXPECT_TRUE(a.contains(NyGeInterval(-5e-11, 10)));
  EXPECT_FALSE(a.contains(NyGeInterval(-2e-10, 10)));
  NyGeInterval above, o1, o2;
  above.set(false, 10);
  o1.set(false, 10 - 1e-13);
  o2.set(false, 10 + 1e-9);
  EXPECT_TRUE(above.contains(o1));
  EXPECT_FALSE(above.contains(o2));
  EXPECT_TRUE(NyGeInterval().contains(a));
}

TEST(NyGeInterval, DisjointAndIntersect)
{
  EXPECT_TRUE(NyGeInterval(0, 1, 1e-10).isDisjoint(NyGeInterval(1 + 1e-9, 2, 1e-10)));
  EXPECT_FALSE(NyGeInterval(0, 1, 1e-10).isDisjoint(NyGeInterval(1 + 5e-11, 2, 1e-10)));
  EXPECT_TRUE(NyGeInterval(0, 1).isDisjoint(NyGeInterval(true, 5)));
  EXPECT_FALSE(NyGeInterval().isDisjoint(NyGeInterval(0, 1)));

  NyGeInterval r;
  EXPECT_TRUE(NyGeInterval(0, 1).intersectWith(NyGeInterval(1, 2), r));
  EXPECT_TRUE(r.isBounded() && r.lowerBound() == 1 && r.upperBound() == 1);
  r.set(7, 8);
  EXPECT_FALSE(NyGeInterval(0, 1).intersectWith(NyGeInterval(1 + 1e-15, 2), r));
  EXPECT_EQ(r.lowerBound(), 7) << "a failed intersection leaves the result";

  EXPECT_TRUE(NyGeInterval(true, 0).boundedIntersectWith(NyGeInterval(false, 5), r));
  EXPECT_TRUE(r.isBounded() && r.lowerBound() == 0 && r.upperBound() == 5);
  EXPECT_FALSE(NyGeInterval(true, 0).boundedIntersectWith(NyGeInterval(true, 3), r));
}

TEST(NyGeInterval, EqualityUsesFixedBound)
{
  EXPECT_TRUE(NyGeInterval(0, 1, 1e-3) == NyGeInterval(0, 1 + 5e-11, 1e-20));
  EXPECT_FALSE(NyGeInterval(0, 1) == NyGeInterval(0, 1 + 5e-10));
}

TEST(NyGeInterval, SubtractIsTheSetDifference)
{
  struct Case
  {
    double lo, hi; // the interval taken away from [0, 10]
    int count;
    double l0, l1, r0, r1;
  } cases[] = {
      {5, 5, 2, 0, 5, 5, 10},   {3, 7, 2, 0, 3, 7, 10},
      {0, 5, 1, 5, 10, 0, 0},   {5, 15, 1, 0, 5, 0, 0},
      {12, 15, 1, 0, 10, 0, 0}, {-15, -12, 1, 0, 10, 0, 0},
      {0, 10, 0, 0, 0, 0, 0},   {-5, 15, 0, 0, 0, 0, 0},
      {-5, 5, 1, 5, 10, 0, 0}, // a partial overlap at the lower end leaves the upper part
  };
  for (const Case& c : cases)
  {
    NyGeInterval left(-99, -98), right(-99, -98);
    const int n = NyGeInterval(0, 10).subtract(NyGeInterval(c.lo, c.hi), left, right);
    EXPECT_EQ(n, c.count) << "[0,10] - [" << c.lo << "," << c.hi << "]";
    if (n >= 1)
    {
      EXPECT_TRUE(left.isBounded() && left.lowerBound() == c.l0 && left.upperBound() == c.l1)
          << "[0,10] - [" << c.lo << "," << c.hi << "] left [" << left.lowerBound() << ","
          << left.upperBound() << "]";
    }
    if (n == 2)
    {
      EXPECT_TRUE(right.isBounded() && right.lowerBound() == c.r0 && right.upperBound() == c.r1)
          << "[0,10] - [" << c.lo << "," << c.hi << "] right";
    }
  }
  // missing ends: [0, +inf) - [0, 5] is [5, +inf)
  NyGeInterval left, right;
  ASSERT_EQ(NyGeInterval(true, 0).subtract(NyGeInterval(0, 5), left, right), 1);
  EXPECT_TRUE(left.isBoundedBelow() && !left.isBoundedAbove() && left.lowerBound() == 5);
}

TEST(NyGeInterval, ShiftIntoByPeriod)
{
  double p = -kPi / 2;
  EXPECT_TRUE(NyGeInterval(0, 2 * kPi).shiftIntoByPeriod(2 * kPi, p));
  EXPECT_DOUBLE_EQ(p, 3 * kPi / 2);
  p = -1;
  EXPECT_TRUE(NyGeInterval(0, 1).shiftIntoByPeriod(1, p));
  EXPECT_EQ(p, 1);
  p = -1;
  EXPECT_FALSE(NyGeInterval(0, 0.5).shiftIntoByPeriod(1, p));
  EXPECT_EQ(p, 1);
}

TEST(NyGeInterval, OverlapAtUpperEnd)
{
  NyGeInterval r;
  EXPECT_TRUE(NyGeInterval(0, 5).overlapAtUpperEnd(NyGeInterval(3, 10), r));
  EXPECT_TRUE(r.lowerBound() == 3 && r.upperBound() == 5);
  EXPECT_FALSE(NyGeInterval(4, 5).overlapAtUpperEnd(NyGeInterval(3, 10), r))
      << "contained at its start";
  EXPECT_FALSE(NyGeInterval(0, 2).overlapAtUpperEnd(NyGeInterval(3, 10), r));
  EXPECT_FALSE(NyGeInterval(0, 5).overlapAtUpperEnd(NyGeInterval(3, 3), r)) << "single point";
}

TEST(NyGeUvBox, ToExtentsAndContains)
{
  NyGeUvBox box;
  box.u.set(0, 1);
  box.v.set(false, 3);
  const NyGeExtents2d e = box.toExtents2d();
  EXPECT_EQ(e.minPoint().y, -1e100);
  EXPECT_EQ(e.maxPoint().y, 3);
  EXPECT_TRUE(box.contains(NyGePoint2d(0.5, -1e50)));
  EXPECT_FALSE(box.contains(NyGePoint2d(1.1, 0)));
  NyGeUvBox other, result;
  other.set(NyGePoint2d(0.5, 0), NyGePoint2d(2, 2));
  EXPECT_TRUE(box.boundedIntersectWith(other, result));
  EXPECT_TRUE(result.u.lowerBound() == 0.5 && result.u.upperBound() == 1 &&
              result.v.upperBound() == 2);
}
} // namespace
