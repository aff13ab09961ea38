// Tests of NyGePoint3d and NyGePoint2d: transformation with and without status, equality bounds.
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(NyGePoint3d, ProjectiveRowDividesByWeight)
{
  NyGeMatrix3d m = NyGeMatrix3d::translation(NyGeVector3d(1, 1, 1));
  m.entry[3][3] = 2.0;
  NyGePoint3d p(1, 2, 3);
  p.transformBy(m);
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1, 1.5, 2)));
  NyGePoint3d q(1, 2, 3);
  NyGe::ErrorCondition status = NyGe::kDegenerateGeometry;
  q.transformBy(m, status);
  EXPECT_EQ(status, NyGe::kOk);
  EXPECT_TRUE(q.isEqualTo(p));
}

TEST(NyGePoint3d, DegenerateWeight)
{
  NyGeMatrix3d m;
  m.entry[3][3] = 0.0;
  m.entry[3][2] = 1.0;
  NyGePoint3d p(1, 2, 0);
  NyGe::ErrorCondition status = NyGe::kOk;
  p.transformBy(m, status);
  EXPECT_EQ(status, NyGe::kDegenerateGeometry);
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(1, 2, 0), nyGeZeroTol));
  NyGePoint3d q(1, 2, 0);
  q.transformBy(m);
  EXPECT_FALSE(std::isfinite(q.x));
}

TEST(NyGePoint3d, EqualityBoundIsInclusive)
{
  EXPECT_TRUE(NyGePoint3d(0, 0, 0).isEqualTo(NyGePoint3d(0.5, 0, 0), NyGeTol(0.5)));
  EXPECT_FALSE(NyGePoint3d(0, 0, 0).isEqualTo(NyGePoint3d(0.5, 1e-4, 0), NyGeTol(0.5)));
  EXPECT_TRUE(NyGePoint2d(0, 0).isEqualTo(NyGePoint2d(0, 0.5), NyGeTol(0.5)));
}

TEST(NyGePoint3d, RotateScaleSwap)
{
  NyGePoint3d p(2, 1, 0);
  p.rotateBy(3.141592653589793, NyGeVector3d::unitZ, NyGePoint3d(1, 1, 0));
  EXPECT_TRUE(p.isEqualTo(NyGePoint3d(0, 1, 0), NyGeTol(1e-12)));
  NyGePoint3d s(3, 3, 3);
  s.scaleBy(2, NyGePoint3d(1, 1, 1));
  EXPECT_TRUE(s.isEqualTo(NyGePoint3d(5, 5, 5)));
  NyGePoint3d a(1, 2, 3), b(4, 5, 6);
  a.swap(b);
  EXPECT_TRUE(a.isEqualTo(NyGePoint3d(4, 5, 6)) && b.isEqualTo(NyGePoint3d(1, 2, 3)));
}

TEST(NyGePoint2d, TransformIgnoresLastRow)
{
  NyGeMatrix2d m = NyGeMatrix2d::translation(NyGeVector2d(1, 2));
  m.entry[2][0] = 5;
  m.entry[2][2] = 9;
  EXPECT_TRUE((m * NyGePoint2d(1, 1)).isEqualTo(NyGePoint2d(2, 3)));
  NyGePoint2d r(2, 1);
  r.rotateBy(3.141592653589793, NyGePoint2d(1, 1));
  EXPECT_TRUE(r.isEqualTo(NyGePoint2d(0, 1), NyGeTol(1e-12)));
}
} // namespace
