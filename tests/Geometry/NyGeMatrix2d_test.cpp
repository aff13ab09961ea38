// Tests of NyGeMatrix2d: inverse thresholds and property, builders and classification.
#include "GeTestSupport.h"
#include "NyGeMatrix2d.h"

#include <gtest/gtest.h>

namespace
{
TEST(NyGeMatrix2d, InverseThresholdIsInclusive)
{
  RecordingErrorFunc rec;
  NyGeMatrix2d a;
  a.entry[0][0] = a.entry[1][1] = 1e-60;
  EXPECT_TRUE(a.inverse().isEqualTo(NyGeMatrix2d::identityMatrix, nyGeZeroTol));
  NyGeMatrix2d b;
  b.entry[0][0] = b.entry[1][1] = 1e-50;
  EXPECT_TRUE(b.inverse().isEqualTo(NyGeMatrix2d::identityMatrix, nyGeZeroTol));
  ASSERT_EQ(rec.codes().size(), 2u);
  EXPECT_EQ(rec.codes()[0], eInvalidInput);
}

TEST(NyGeMatrix2d, MatrixTimesInverseIsIdentity)
{
  RandomSource rnd(9);
  for (int n = 0; n < 300; ++n)
  {
    NyGeMatrix2d m;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j)
        m.entry[i][j] = rnd(-3, 3);
    if (m.isSingular(NyGeTol(0.05))) continue;
    EXPECT_TRUE((m * m.inverse()).isEqualTo(NyGeMatrix2d::identityMatrix, NyGeTol(1e-9)))
        << "case " << n;
    const NyGePoint2d p(rnd(-5, 5), rnd(-5, 5));
    EXPECT_TRUE((m.inverse() * (m * p)).isEqualTo(p, NyGeTol(1e-9)));
  }
}

TEST(NyGeMatrix2d, SingularAndRotation)
{
  NyGeMatrix2d m;
  m.entry[1][1] = 1e-10;
  EXPECT_TRUE(m.isSingular());
  m.entry[1][1] = 2e-10;
  EXPECT_FALSE(m.isSingular());
  EXPECT_TRUE((NyGeMatrix2d::rotation(3.141592653589793, NyGePoint2d(1, 1)) * NyGePoint2d(2, 1))
                  .isEqualTo(NyGePoint2d(0, 1), NyGeTol(1e-12)));
  EXPECT_TRUE((NyGeMatrix2d::mirroring(NyGePoint2d(1, 1)) * NyGePoint2d(3, 0))
                  .isEqualTo(NyGePoint2d(-1, 2)));
}

TEST(NyGeMatrix2d, UniScaledOrtho)
{
  NyGeMatrix2d m;
  m.setCoordSystem(NyGePoint2d(5, 5), NyGeVector2d(2, 0), NyGeVector2d(0, 2 + 1e-11));
  double scale = -1;
  EXPECT_TRUE(m.isUniScaledOrtho(scale));
  EXPECT_DOUBLE_EQ(scale, 2 + 1e-11);
  m.setCoordSystem(NyGePoint2d(5, 5), NyGeVector2d(2, 0), NyGeVector2d(1, 1));
  scale = -1;
  EXPECT_FALSE(m.isUniScaledOrtho(scale));
  EXPECT_EQ(scale, -1);
  m.setCoordSystem(NyGePoint2d(0, 0), NyGeVector2d(1000, 0), NyGeVector2d(1e-12, 1));
  EXPECT_FALSE(m.hasOrthogonalAxes());
}

TEST(NyGeMatrix2d, CoordSystemChange)
{
  const NyGeMatrix2d m =
      NyGeMatrix2d::coordSystemChange(NyGePoint2d(1, 1), NyGeVector2d(0, 1), NyGeVector2d(-1, 0),
                                      NyGePoint2d(0, 0), NyGeVector2d(1, 0), NyGeVector2d(0, 1));
  EXPECT_TRUE((m * NyGePoint2d(1, 3)).isEqualTo(NyGePoint2d(2, 0), NyGeTol(1e-12)));
}
} // namespace
