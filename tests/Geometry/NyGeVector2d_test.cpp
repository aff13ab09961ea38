// Tests of NyGeVector2d: the 2D tolerance decisions that differ from the 3D ones.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeVector2d.h"

#include <gtest/gtest.h>

namespace
{
const double kPi = 3.141592653589793;

TEST(NyGeVector2d, AngleAndLength)
{
  EXPECT_DOUBLE_EQ(NyGeVector2d(0, -1).angle(), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(NyGeVector2d(-1, 0).angle(), kPi);
  EXPECT_EQ(NyGeVector2d(1, 0).angle(), 0.0);
  EXPECT_EQ(NyGeVector2d(0, 0).angle(), 0.0);
  EXPECT_DOUBLE_EQ(NyGeVector2d(1e200, 1e200).length(), 1.414213562373095e200);
}

TEST(NyGeVector2d, EqualityIsADistance)
{
  EXPECT_TRUE(NyGeVector2d(0, 0).isEqualTo(NyGeVector2d(7e-11, 7e-11)));
  EXPECT_FALSE(NyGeVector2d(0, 0).isEqualTo(NyGeVector2d(1e-10, 1e-10)));
}

TEST(NyGeVector2d, PerpendicularDoesNotNormalise)
{
  EXPECT_TRUE(NyGeVector2d(0, 0).isPerpendicularTo(NyGeVector2d(1, 0)));
  NyGe::ErrorCondition status = NyGe::kOk;
  EXPECT_FALSE(NyGeVector2d(0, 0).isPerpendicularTo(NyGeVector2d(1, 0), nyGeDefaultTol, status));
  EXPECT_EQ(status, NyGe::kThis);
  EXPECT_FALSE(NyGeVector2d(1000, 0).isPerpendicularTo(NyGeVector2d(1e-12, 1)));
}

TEST(NyGeVector2d, ParallelAndCodirectional)
{
  EXPECT_TRUE(NyGeVector2d(0, 0).isParallelTo(NyGeVector2d(0, 0)));
  EXPECT_TRUE(NyGeVector2d(1, 0).isParallelTo(NyGeVector2d(-3, 0)));
  EXPECT_FALSE(NyGeVector2d(1, 0).isCodirectionalTo(NyGeVector2d(-3, 0)));
  EXPECT_TRUE(NyGeVector2d(1, 0).isCodirectionalTo(NyGeVector2d(3, 0)));
  // one zero vector reaches the callback through the normalisation
  RecordingErrorFunc rec;
  NyGeVector2d(1, 0).isParallelTo(NyGeVector2d(0, 0));
  ASSERT_FALSE(rec.codes().empty());
  EXPECT_EQ(rec.codes()[0], eInvalidInput);
  NyGe::ErrorCondition status = NyGe::kOk;
  EXPECT_FALSE(NyGeVector2d(1, 0).isParallelTo(NyGeVector2d(0, 0), nyGeDefaultTol, status));
  EXPECT_EQ(status, NyGe::kArg1);
}

TEST(NyGeVector2d, MirrorAboutAxis)
{
  NyGeVector2d a(1, 1);
  a.mirror(NyGeVector2d(1, 0));
  EXPECT_TRUE(a.isEqualTo(NyGeVector2d(1, -1)));
  NyGeVector2d b(1, 1);
  b.mirror(NyGeVector2d(2, 0));
  EXPECT_TRUE(b.isEqualTo(NyGeVector2d(1, -1)));
  EXPECT_EQ(NyGeVector2d(2, -2).dominantAxis(), 1u);
  EXPECT_DOUBLE_EQ(NyGeVector2d(1, 0).angleTo(NyGeVector2d(-1, 1)), 3 * kPi / 4);
}
} // namespace
