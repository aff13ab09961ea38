// NURBS surfaces: rational evaluation with derivatives, closure and the direction properties.
#include "NyGeNurbSurface.h"

#include "GeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A rational cylinder (or cone when apex is set) of radius 1 around Z, height 1: u runs once
// around on the nine-point circle (degree 2), v along the axis (degree 1).
NyGeNurbSurface revolved(bool apex, bool varyWeightsAlongV = false)
{
  const double s = std::sqrt(0.5);
  const double circle[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                               {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  NyGePoint3dArray points;
  NyGeDoubleArray weights;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 2; ++j)
    {
      const double r = apex && j == 0 ? 0.0 : 1.0;
      points.append(NyGePoint3d(r * circle[i][0], r * circle[i][1], j));
      weights.append((i % 2 ? s : 1.0) * (varyWeightsAlongV && j == 1 ? 2.0 : 1.0));
    }
  const double ku[12] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  const double kv[4] = {0, 0, 1, 1};
  return NyGeNurbSurface(2, 1, NyGeNurbSurfaceImpl::kClosed, NyGeNurbSurfaceImpl::kOpen, 9, 2,
                         points, weights, NyGeKnotVector(12, ku, 1e-9),
                         NyGeKnotVector(4, kv, 1e-9));
}
} // namespace

TEST(NyGeNurbSurface, RationalEvaluationMatchesTheCircleAndFiniteDifferences)
{
  const NyGeNurbSurface cylinder = revolved(false, true);
  EXPECT_EQ(cylinder.type(), NyGe::kNurbSurface);
  EXPECT_TRUE(cylinder.isKindOf(NyGe::kSurface));
  const double h = 1e-6;
  for (double u : {0.0, 0.37, 1.5, 2.9, 4.0})
    for (double v : {0.0, 0.4, 1.0})
    {
      NyGeVector3dArray d;
      const NyGePoint3d p = cylinder.evalPoint(NyGePoint2d(u, v), 2, d);
      EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12) << u << " " << v;
      // The weights double along v, so the height runs as 2v / (1 + v).
      EXPECT_NEAR(p.z, 2 * v / (1 + v), 1e-12);
      ASSERT_EQ(d.length(), 5u);
      // du and dv against central differences (one-sided at the ends of the range).
      const double u0 = u - h < 0 ? u : u - h, u1 = u + h > 4 ? u : u + h;
      const double v0 = v - h < 0 ? v : v - h, v1 = v + h > 1 ? v : v + h;
      const NyGeVector3d du =
          (cylinder.evalPoint(NyGePoint2d(u1, v)) - cylinder.evalPoint(NyGePoint2d(u0, v))) /
          (u1 - u0);
      const NyGeVector3d dv =
          (cylinder.evalPoint(NyGePoint2d(u, v1)) - cylinder.evalPoint(NyGePoint2d(u, v0))) /
          (v1 - v0);
      EXPECT_TRUE(d[0].isEqualTo(du, NyGeTol(1e-5))) << u << " " << v;
      EXPECT_TRUE(d[2].isEqualTo(dv, NyGeTol(1e-5))) << u << " " << v;
    }
  EXPECT_TRUE(cylinder.isClosedInU());
  EXPECT_FALSE(cylinder.isClosedInV());
}

TEST(NyGeNurbSurface, DirectionProperties)
{
  struct Case
  {
    const char* what;
    bool apex, varyAlongV;
    int expectU, expectV;
  };
  // The circle's weights vary along u (8); the seam is smooth (2 | 4); the cone's v = 0 line
  // is a pole at the lower end (32).
  const Case cases[] = {
      {"cylinder", false, false, 2 | 4 | 8 | 16, 1 | 16},
      {"weights varying along v too", false, true, 2 | 4 | 8 | 16, 1 | 8 | 16},
      {"cone", true, false, 2 | 4 | 8 | 16, 1 | 32},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    int pu = -1, pv = -1;
    ASSERT_TRUE(revolved(c.apex, c.varyAlongV).computeProps(pu, pv));
    EXPECT_EQ(pu, c.expectU);
    EXPECT_EQ(pv, c.expectV);
  }
}

TEST(NyGeNurbSurface, RefusesABadDefinitionAndAnEmptySurface)
{
  NyGePoint3dArray points;
  points.append(NyGePoint3d(0, 0, 0));
  const double k[4] = {0, 0, 1, 1};
  EXPECT_EQ(codeOf(
                [&]
                {
                  NyGeNurbSurface(1, 1, 0, 0, 2, 2, points, NyGeDoubleArray(),
                                  NyGeKnotVector(4, k, 1e-9), NyGeKnotVector(4, k, 1e-9));
                }),
            eInvalidInput);
  const NyGeNurbSurface empty;
  EXPECT_EQ(codeOf([&] { empty.evalPoint(NyGePoint2d(0, 0)); }), eNotInitializedYet);
  int pu = 7, pv = 7;
  EXPECT_FALSE(empty.computeProps(pu, pv));
  EXPECT_EQ(pu, 7);
  EXPECT_EQ(pv, 7);
}
