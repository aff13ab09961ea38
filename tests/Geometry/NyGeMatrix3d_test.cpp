// Tests of NyGeMatrix3d: inverse and composition properties on random transforms, builders and
// the classification tests.
#include "GeTestSupport.h"
#include "NyError.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

NyGeMatrix3d randomAffine(RandomSource& rnd)
{
  NyGeMatrix3d m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      m.entry[i][j] = rnd(-3, 3);
  return m;
}

NyGeVector3d randomVector(RandomSource& rnd, double r = 10)
{
  return NyGeVector3d(rnd(-r, r), rnd(-r, r), rnd(-r, r));
}

::testing::AssertionResult matricesNear(const NyGeMatrix3d& a, const NyGeMatrix3d& b, double tol)
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(a.entry[i][j] - b.entry[i][j]) > tol)
        return ::testing::AssertionFailure()
               << "entry (" << i << "," << j << "): " << a.entry[i][j] << " vs " << b.entry[i][j];
  return ::testing::AssertionSuccess();
}

TEST(NyGeMatrix3d, MatrixTimesInverseIsIdentity)
{
  RandomSource rnd(7);
  int tested = 0;
  for (int n = 0; n < 500; ++n)
  {
    const NyGeMatrix3d m = randomAffine(rnd);
    if (std::fabs(m.det()) < 0.05)
      continue; // keep the conditioning reasonable for a fixed tolerance
    ++tested;
    const NyGeMatrix3d inv = m.inverse();
    EXPECT_TRUE(matricesNear(m * inv, NyGeMatrix3d::identityMatrix, 1e-9)) << "case " << n;
    EXPECT_TRUE(matricesNear(inv * m, NyGeMatrix3d::identityMatrix, 1e-9)) << "case " << n;
  }
  EXPECT_GT(tested, 300);
}

TEST(NyGeMatrix3d, ComposedTransformEqualsTransformOfComposition)
{
  RandomSource rnd(11);
  for (int n = 0; n < 200; ++n)
  {
    const NyGeMatrix3d a = NyGeMatrix3d::rotation(rnd(-7, 7), randomVector(rnd),
                                                  NyGePoint3d(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)));
    const NyGeMatrix3d b = randomAffine(rnd);
    const NyGePoint3d p(rnd(-10, 10), rnd(-10, 10), rnd(-10, 10));
    NyGePoint3d q(p);
    q.transformBy(b).transformBy(a);
    EXPECT_TRUE((a * b * p).isEqualTo(q, NyGeTol(1e-9))) << "case " << n;
    const NyGeVector3d v = randomVector(rnd);
    NyGeVector3d w(v);
    w.transformBy(b).transformBy(a);
    EXPECT_TRUE(((a * b) * v).isEqualTo(w, NyGeTol(1e-9))) << "case " << n;
    // products written into one of their own operands
    NyGeMatrix3d c(a);
    c.postMultBy(b);
    EXPECT_TRUE(matricesNear(c, a * b, 1e-12));
    NyGeMatrix3d d(b);
    d.preMultBy(a);
    EXPECT_TRUE(matricesNear(d, a * b, 1e-12));
  }
}

TEST(NyGeMatrix3d, RotationAgreesWithVectorRotationAndShortcuts)
{
  RandomSource rnd(3);
  for (int n = 0; n < 100; ++n)
  {
    const double angle = rnd(-7, 7);
    const NyGeVector3d axis = randomVector(rnd, 1);
    const NyGePoint3d c(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
    const NyGePoint3d p(rnd(-5, 5), rnd(-5, 5), rnd(-5, 5));
    NyGeVector3d rel = p - c;
    rel.rotateBy(angle, axis);
    EXPECT_TRUE((NyGeMatrix3d::rotation(angle, axis, c) * p).isEqualTo(c + rel, NyGeTol(1e-9)));
    EXPECT_TRUE(NyGeMatrix3d::rotation(angle, axis, c).isUniScaledOrtho());
  }
  // the principal-axis shortcuts agree with the general formula (a longer axis takes it)
  const NyGeVector3d axes[3] = {NyGeVector3d::unitX, NyGeVector3d::unitY, NyGeVector3d::unitZ};
  for (const NyGeVector3d& a : axes)
    EXPECT_TRUE(
        matricesNear(NyGeMatrix3d::rotation(0.7, a), NyGeMatrix3d::rotation(0.7, a * 3), 1e-14));
}

TEST(NyGeMatrix3d, RotationLimits)
{
  EXPECT_TRUE(matricesNear(NyGeMatrix3d::rotation(1e-17, NyGeVector3d::unitZ, NyGePoint3d(5, 5, 5)),
                           NyGeMatrix3d::identityMatrix, 0));
  RecordingErrorFunc rec;
  EXPECT_TRUE(matricesNear(NyGeMatrix3d::rotation(2e10, NyGeVector3d::unitZ),
                           NyGeMatrix3d::identityMatrix, 0));
  ASSERT_EQ(rec.codes().size(), 1u);
  EXPECT_EQ(rec.codes()[0], eInvalidInput);
}

TEST(NyGeMatrix3d, SingularInverseForms)
{
  NyGeMatrix3d singular;
  singular.entry[2][2] = 0.0;
  NyGeMatrix3d result = NyGeMatrix3d::scaling(2.0);
  EXPECT_FALSE(singular.inverse(result, 1e-300));
  EXPECT_TRUE(matricesNear(result, NyGeMatrix3d::scaling(2.0), 0)) << "result must stay untouched";
  try
  {
    singular.inverse(nyGeDefaultTol);
    FAIL() << "inverse with a tolerance did not raise";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  try
  {
    singular.inverse();
    FAIL() << "inverse did not raise through the callback";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eDegenerateGeometry);
  }
  RecordingErrorFunc rec;
  EXPECT_TRUE(matricesNear(singular.inverse(), NyGeMatrix3d::identityMatrix, 0));
  EXPECT_EQ(rec.codes().at(0), eDegenerateGeometry);
}

TEST(NyGeMatrix3d, ClassificationTests)
{
  NyGeMatrix3d m;
  m.setCoordSystem(NyGePoint3d::originPoint, NyGeVector3d(1, 0, 0), NyGeVector3d(2, 0, 0),
                   NyGeVector3d(0, 0, 1));
  EXPECT_TRUE(m.isSingular());
  m.setCoordSystem(NyGePoint3d::originPoint, NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0),
                   NyGeVector3d(1, 1, 0));
  EXPECT_FALSE(m.isSingular()); // coplanar, pairwise non-parallel axes are not reported

  EXPECT_TRUE((NyGeMatrix3d::rotation(0.3, NyGeVector3d(1, 2, 3)) * NyGeMatrix3d::scaling(3.0))
                  .isUniScaledOrtho());
  NyGeMatrix3d d;
  d.entry[2][2] = 1 + 1e-9;
  EXPECT_FALSE(d.isUniScaledOrtho());

  NyGeMatrix3d p;
  p.entry[3][1] = 1e-9;
  EXPECT_TRUE(p.hasProjectiveRow());
  p.entry[3][1] = 1e-10;
  EXPECT_FALSE(p.hasProjectiveRow());

  NyGeMatrix3d s;
  s.entry[0][1] = -1e-10;
  s.entry[0][2] = 1.1e-10;
  s.snapTinyEntriesToZero(nyGeDefaultTol);
  EXPECT_EQ(s.entry[0][1], 0.0);
  EXPECT_EQ(s.entry[0][2], 1.1e-10);
}

TEST(NyGeMatrix3d, PlaneFramesFollowTheArbitraryAxisRule)
{
  RandomSource rnd(5);
  for (int n = 0; n < 100; ++n)
  {
    NyGeVector3d normal = randomVector(rnd, 1);
    if (n % 10 == 0)
      normal.set(rnd(-0.01, 0.01), rnd(-0.01, 0.01), 1); // near the Z axis: the Y reference
    const NyGeMatrix3d ptw = NyGeMatrix3d::planeToWorld(normal);
    EXPECT_TRUE(ptw.getCsZAxis().isEqualTo(normal.normal(), NyGeTol(1e-12)));
    EXPECT_TRUE(ptw.isUniScaledOrtho());
    EXPECT_NEAR(ptw.det(), 1.0, 1e-12);
    const NyGeVector3d ref =
        (std::fabs(normal.normal().x) < 1.0 / 64 && std::fabs(normal.normal().y) < 1.0 / 64)
            ? NyGeVector3d::unitY
            : NyGeVector3d::unitZ;
    EXPECT_NEAR(ptw.getCsXAxis().dotProduct(ref), 0.0, 1e-12);
    EXPECT_TRUE(matricesNear(NyGeMatrix3d::worldToPlane(normal) * ptw, NyGeMatrix3d::identityMatrix,
                             1e-12));
  }
}

TEST(NyGeMatrix3d, CoordSystemChangeMapsFrames)
{
  const NyGePoint3d o1(1, 2, 3), o2(-4, 0, 2);
  const NyGeVector3d x1(0, 1, 0), y1(-1, 0, 0), z1(0, 0, 1);
  const NyGeVector3d x2(2, 0, 0), y2(0, 0, 2), z2(0, -2, 0);
  const NyGeMatrix3d m = NyGeMatrix3d::coordSystemChange(o1, x1, y1, z1, o2, x2, y2, z2);
  // a point with coordinates (a, b, c) in the first frame gets the same coordinates in the second
  const NyGePoint3d p = o1 + x1 * 0.5 + y1 * -2 + z1 * 3;
  EXPECT_TRUE((m * p).isEqualTo(o2 + x2 * 0.5 + y2 * -2 + z2 * 3, NyGeTol(1e-12)));
}

TEST(NyGeMatrix3d, MirroringInAPointAndScaling)
{
  EXPECT_TRUE((NyGeMatrix3d::mirroring(NyGePoint3d(1, 1, 1)) * NyGePoint3d(3, 0, 1))
                  .isEqualTo(NyGePoint3d(-1, 2, 1)));
  EXPECT_TRUE((NyGeMatrix3d::scaling(2, NyGePoint3d(1, 1, 1)) * NyGePoint3d(2, 2, 2))
                  .isEqualTo(NyGePoint3d(3, 3, 3)));
  EXPECT_DOUBLE_EQ(NyGeMatrix3d::scaling(3).scale(), 3.0);
  EXPECT_DOUBLE_EQ((NyGeMatrix3d::scaling(-4) * NyGeMatrix3d::rotation(1, NyGeVector3d::unitX))
                           .maxAbsLinearEntry() <= 4.0,
                   true);
}

TEST(NyGeMatrix3d, PlaneMatrix2dOfAZRotation)
{
  const NyGeMatrix3d m = NyGeMatrix3d::translation(NyGeVector3d(1, 2, 3)) *
                         NyGeMatrix3d::rotation(kPi / 2, NyGeVector3d::unitZ);
  NyGeVector3d normal = NyGeVector3d::unitZ;
  double elevation = 5;
  const NyGeMatrix2d m2 = m.planeMatrix2d(normal, elevation);
  EXPECT_TRUE(normal.isEqualTo(NyGeVector3d::unitZ));
  EXPECT_NEAR(elevation, 8.0, 1e-12);
  EXPECT_TRUE((m2 * NyGePoint2d(1, 0)).isEqualTo(NyGePoint2d(1, 3), NyGeTol(1e-12)));
}
} // namespace
