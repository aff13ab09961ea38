// Tests of NyGeVector3d: lengths, tolerance decisions, angles, rotation and projections.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

TEST(NyGeVector3d, LengthIsOverflowSafe)
{
  EXPECT_DOUBLE_EQ(NyGeVector3d(1e200, 1e200, 0).length(), 1.414213562373095e200);
  EXPECT_EQ(NyGeVector3d(3, 4, 0).length(), 5.0);
  EXPECT_EQ(NyGeVector3d(0, 0, 0).length(), 0.0);
}

TEST(NyGeVector3d, NormalizeBoundaryAgreesWithZeroLength)
{
  NyGeVector3d v(1e-10, 0, 0);
  NyGe::ErrorCondition status = NyGe::kOk;
  v.normalizeWithStatus(nyGeDefaultTol, status);
  EXPECT_EQ(status, NyGe::kThis);
  EXPECT_EQ(v.x, 1e-10);
  EXPECT_TRUE(v.isZeroLength());

  try
  {
    NyGeVector3d(0, 0, 0).normalize();
    FAIL() << "normalize of the zero vector did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

TEST(NyGeVector3d, NormalizeWithReturningCallbackLeavesVector)
{
  RecordingErrorFunc rec;
  NyGeVector3d v(0, 0, 0);
  v.normalize();
  ASSERT_EQ(rec.codes().size(), 1u);
  EXPECT_EQ(rec.codes()[0], eInvalidInput);
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d::zeroVector, nyGeZeroTol));
  // mirror in a zero normal leaves the vector unchanged after the report
  NyGeVector3d w(1, 2, 3);
  w.mirror(NyGeVector3d::zeroVector);
  EXPECT_TRUE(w.isEqualTo(NyGeVector3d(1, 2, 3), nyGeZeroTol));
}

TEST(NyGeVector3d, EqualityIsComponentwiseInclusive)
{
  EXPECT_TRUE(NyGeVector3d(0, 0, 0).isEqualTo(NyGeVector3d(1e-10, 0, 0)));
  EXPECT_FALSE(NyGeVector3d(0, 0, 0).isEqualTo(NyGeVector3d(2e-10, 0, 0)));
  // component-wise: (1e-10, 1e-10, 1e-10) is equal although its length exceeds the tolerance
  EXPECT_TRUE(NyGeVector3d(0, 0, 0) == NyGeVector3d(1e-10, 1e-10, 1e-10));
}

TEST(NyGeVector3d, Angles)
{
  EXPECT_EQ(NyGeVector3d(1, 0, 0).angleTo(NyGeVector3d(0, 0, 0)), 0.0);
  EXPECT_DOUBLE_EQ(NyGeVector3d(1, 0, 0).angleTo(NyGeVector3d(-1, 0, 0)), kPi);
  EXPECT_DOUBLE_EQ(NyGeVector3d(1, 0, 0).angleTo(NyGeVector3d(0, 1, 0), NyGeVector3d(0, 0, -1)),
                   3 * kPi / 2);
  EXPECT_DOUBLE_EQ(NyGeVector3d(1, 0, 0).angleTo(NyGeVector3d(0, 1, 0), NyGeVector3d(0, 0, 1)),
                   kPi / 2);
}

TEST(NyGeVector3d, RotationLimits)
{
  NyGeVector3d v(1, 2, 3);
  v.rotateBy(1e-16, NyGeVector3d(0, 0, 0)); // tiny angle: nothing happens, not even the axis check
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d(1, 2, 3), nyGeZeroTol));
  RecordingErrorFunc rec;
  v.rotateBy(2e10, NyGeVector3d::unitZ);
  ASSERT_EQ(rec.codes().size(), 1u);
  EXPECT_EQ(rec.codes()[0], eInvalidInput);
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d(1, 2, 3), nyGeZeroTol));
}

TEST(NyGeVector3d, RotationKeepsLengthAndMatchesRightHandRule)
{
  NyGeVector3d v(1, 0, 0);
  v.rotateBy(kPi / 2, NyGeVector3d(0, 0, 5));
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d(0, 1, 0), NyGeTol(1e-12)))
      << v.x << " " << v.y << " " << v.z;
  RandomSource rnd;
  for (int i = 0; i < 100; ++i)
  {
    NyGeVector3d a(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
    NyGeVector3d axis(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1));
    const double angle = rnd(-7, 7);
    NyGeVector3d b(a);
    b.rotateBy(angle, axis);
    EXPECT_NEAR(a.length(), b.length(), 1e-12);
    // the component along the axis is kept
    const NyGeVector3d k = axis.normal();
    EXPECT_NEAR(a.dotProduct(k), b.dotProduct(k), 1e-12);
  }
}

TEST(NyGeVector3d, ParallelAndCodirectional)
{
  struct Case
  {
    NyGeVector3d a, b;
    bool parallel, codirectional;
  } cases[] = {
      {{1, 0, 0}, {-2, 0, 0}, true, false}, {{0, 0, 0}, {0, 0, 0}, true, true},
      {{0, 0, 0}, {1, 0, 0}, false, false}, {{1, 0, 0}, {0, 0, 0}, false, false},
      {{1, 1, 0}, {2, 2, 0}, true, true},   {{1, 0, 0}, {1, 1e-3, 0}, false, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel) << c.a.x << "," << c.a.y << " vs " << c.b.x;
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional)
        << c.a.x << "," << c.a.y << " vs " << c.b.x;
  }
  NyGe::ErrorCondition status = NyGe::kOk;
  EXPECT_FALSE(
      NyGeVector3d(1, 0, 0).isParallelTo(NyGeVector3d::zeroVector, nyGeDefaultTol, status));
  EXPECT_EQ(status, NyGe::kArg1);
}

TEST(NyGeVector3d, PerpendicularTreatsZeroAsPerpendicular)
{
  NyGe::ErrorCondition status = NyGe::kOk;
  EXPECT_TRUE(
      NyGeVector3d(0, 0, 0).isPerpendicularTo(NyGeVector3d(1, 0, 0), nyGeDefaultTol, status));
  EXPECT_EQ(status, NyGe::kThis);
  EXPECT_TRUE(NyGeVector3d(1, 0, 0).isPerpendicularTo(NyGeVector3d(0, 3, 0)));
  EXPECT_FALSE(NyGeVector3d(1, 0, 0).isPerpendicularTo(NyGeVector3d(1, 3, 0)));
}

TEST(NyGeVector3d, ObliqueProjection)
{
  const NyGeVector3d v(1, 1, 1);
  EXPECT_TRUE(
      v.project(NyGeVector3d(0, 0, 1), NyGeVector3d(0, 0, 1)).isEqualTo(NyGeVector3d(1, 1, 0)));
  NyGe::ErrorCondition status = NyGe::kOk;
  EXPECT_TRUE(v.project(NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), nyGeDefaultTol, status)
                  .isEqualTo(NyGeVector3d::zeroVector));
  EXPECT_EQ(status, NyGe::kPerpendicularArg1Arg2);
  v.project(NyGeVector3d(0, 0, 1), NyGeVector3d(0, 0, 0), nyGeDefaultTol, status);
  EXPECT_EQ(status, NyGe::kArg2);
  v.project(NyGeVector3d(0, 0, 0), NyGeVector3d(0, 0, 1), nyGeDefaultTol, status);
  EXPECT_EQ(status, NyGe::kArg1);
  try
  {
    v.project(NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0));
    FAIL() << "projection along a direction in the plane did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidAxis);
  }
}

TEST(NyGeVector3d, DominantAxisTiesGoToLaterComponent)
{
  EXPECT_EQ(NyGeVector3d(-3, 2, 1).dominantAxis(), 0u);
  EXPECT_EQ(NyGeVector3d(1, 1, 0).dominantAxis(), 1u);
  EXPECT_EQ(NyGeVector3d(1, 0, 1).dominantAxis(), 2u);
  EXPECT_EQ(NyGeVector3d(0, 0, 0).dominantAxis(), 2u);
}

TEST(NyGeVector3d, DefaultOrthoVectorBranches)
{
  struct Case
  {
    NyGeVector3d in, expected;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{0.01, 0.01, 1}, NyGeVector3d(1, 0, -0.01).normal()},
      {{1, 0, 70}, NyGeVector3d(70, 0, -1).normal()},
      {{1, 0, 50}, {0, 1, 0}},
  };
  for (const Case& c : cases)
  {
    const NyGeVector3d r = c.in.perpVector();
    EXPECT_TRUE(r.isEqualTo(c.expected, NyGeTol(1e-12)))
        << "in (" << c.in.x << "," << c.in.y << "," << c.in.z << ") got (" << r.x << "," << r.y
        << "," << r.z << ")";
    EXPECT_NEAR(r.dotProduct(c.in), 0.0, 1e-12);
  }
  try
  {
    NyGeVector3d::zeroVector.perpVector();
    FAIL() << "perpendicular of the zero vector did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

TEST(NyGeVector3d, SetLengthAndMirror)
{
  NyGeVector3d v(0, 3, 4);
  v.setLength(-10);
  EXPECT_TRUE(v.isEqualTo(NyGeVector3d(0, -6, -8)));
  NyGeVector3d z(0, 0, 0);
  z.setLength(5);
  EXPECT_TRUE(z.isEqualTo(NyGeVector3d::zeroVector, nyGeZeroTol));
  NyGeVector3d m(1, 2, 3);
  m.mirror(NyGeVector3d(0, 0, 7));
  EXPECT_TRUE(m.isEqualTo(NyGeVector3d(1, 2, -3)));
  EXPECT_TRUE(
      NyGeVector3d(1, 2, 3).orthoProject(NyGeVector3d(0, 0, 2)).isEqualTo(NyGeVector3d(1, 2, 0)));
}
} // namespace
