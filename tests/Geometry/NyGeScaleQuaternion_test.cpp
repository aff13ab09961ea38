// Tests of NyGeScale3d, NyGeScale2d and NyGeQuaternion: sign rules, branch choice, slerp.
#include "GeTestSupport.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGeQuaternion.h"
#include "NyGeScale2d.h"
#include "NyGeScale3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(NyGeScale3d, ProportionalAllowsSigns)
{
  EXPECT_TRUE(NyGeScale3d(2, -2, 2).isProportional());
  EXPECT_FALSE(NyGeScale3d(2, 2, 2.001).isProportional());
  EXPECT_TRUE(NyGeScale2d(-3, 3).isProportional());
}

TEST(NyGeScale3d, ExtractAndRemoveScaleOfAMirror)
{
  NyGeMatrix3d mirror;
  mirror.entry[2][2] = -1;
  NyGeScale3d s;
  s.extractScale(mirror);
  EXPECT_TRUE(s.isEqualTo(NyGeScale3d(1, 1, -1)));
  NyGeMatrix3d m(mirror);
  s.removeScale(m, true);
  EXPECT_TRUE(s.isEqualTo(NyGeScale3d(-1, 1, 1)));
  EXPECT_TRUE(m.getCsXAxis().isEqualTo(NyGeVector3d(-1, 0, 0)));
}

TEST(NyGeScale3d, RemoveScaleRoundTrip)
{
  RandomSource rnd(21);
  for (int n = 0; n < 50; ++n)
  {
    const NyGeScale3d scale(rnd(0.5, 3), rnd(0.5, 3), rnd(0.5, 3));
    const NyGeMatrix3d r =
        NyGeMatrix3d::rotation(rnd(-3, 3), NyGeVector3d(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)));
    NyGeMatrix3d m = NyGeMatrix3d::translation(NyGeVector3d(1, 2, 3)) * r * NyGeMatrix3d(scale);
    NyGeScale3d got;
    got.removeScale(m);
    EXPECT_TRUE(got.isEqualTo(scale, NyGeTol(1e-9)));
    EXPECT_TRUE(m.isUniScaledOrtho(NyGeTol(1e-9)));
    EXPECT_TRUE(m.translation().isEqualTo(NyGeVector3d(1, 2, 3), NyGeTol(1e-12)));
  }
}

TEST(NyGeScale2d, ConvertsToMatrix)
{
  const NyGeMatrix2d m(NyGeScale2d(2, 3));
  EXPECT_EQ(m.entry[0][0], 2);
  EXPECT_EQ(m.entry[1][1], 3);
  EXPECT_EQ(m.entry[2][2], 1);
  EXPECT_EQ(m.entry[0][1], 0);
  NyGeScale2d s;
  NyGeMatrix2d r = NyGeMatrix2d::rotation(1.0) * NyGeMatrix2d(NyGeScale2d(2, 3));
  s.removeScale(r);
  EXPECT_NEAR(s.sx, 2, 1e-12);
  EXPECT_NEAR(s.sy, 3, 1e-12);
}

TEST(NyGeQuaternion, FromMatrixBranches)
{
  NyGeQuaternion q;
  q.set(NyGeMatrix3d::identityMatrix);
  EXPECT_DOUBLE_EQ(q.w, 1);
  EXPECT_EQ(q.x, 0);
  NyGeMatrix3d halfTurn;
  halfTurn.entry[0][0] = halfTurn.entry[1][1] = -1;
  q.set(halfTurn);
  EXPECT_DOUBLE_EQ(q.z, 1);
  EXPECT_DOUBLE_EQ(q.w, 0);
  // a rotation by a about a unit axis k gives (cos a/2, k sin a/2) up to sign
  RandomSource rnd(4);
  for (int n = 0; n < 50; ++n)
  {
    const NyGeVector3d k = NyGeVector3d(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)).normal();
    const double a = rnd(0.1, 3.1);
    q.set(NyGeMatrix3d::rotation(a, k));
    const double sign = q.w < 0 ? -1 : 1;
    EXPECT_NEAR(sign * q.w, std::cos(a / 2), 1e-9);
    EXPECT_NEAR(sign * q.x, k.x * std::sin(a / 2), 1e-9);
    EXPECT_NEAR(sign * q.z, k.z * std::sin(a / 2), 1e-9);
  }
}

TEST(NyGeQuaternion, Slerp)
{
  NyGeQuaternion from(1, 0, 0, 0), to(0, 0, 0, 1), r;
  r.setToSlerp(from, to, false, 0.5);
  EXPECT_NEAR(r.w, std::cos(3.141592653589793 / 4), 1e-12);
  EXPECT_NEAR(r.z, std::sin(3.141592653589793 / 4), 1e-12);
  for (double t : {0.0, 0.3, 1.0})
  {
    NyGeQuaternion a(1, 0, 0, 0), b(-1, 0, 0, 0);
    r.setToSlerp(a, b, true, t);
    EXPECT_NEAR(r.w, 1, 1e-12) << "t = " << t;
  }
  EXPECT_EQ(NyGeQuaternion(0, 0, 0, 0).length(), 0.0);
  EXPECT_DOUBLE_EQ(NyGeQuaternion(1, 1, 1, 1).length(), 2.0);
}
} // namespace
