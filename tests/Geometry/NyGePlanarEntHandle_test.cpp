// Tests of the public planar entity handle: assignment between kinds, the point-and-direction
// intersection, coefficients, point tests and closest points to lines and planes.
#include "NyGeBoundedPlane.h"
#include "NyGeLine3d.h"
#include "NyGePlane.h"

#include <gtest/gtest.h>

TEST(NyGePlanarEntHandle, AssignmentBetweenKinds)
{
  NyGePlane plane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1));
  NyGePlanarEnt& planar = plane;
  const NyGePlane other(NyGePoint3d(0, 0, 2), NyGeVector3d(0, 0, 1));
  NyGeEntity3dImpl* before = planar.impl();
  planar = other;
  // A plane is not a plain planar entity: the implementation is replaced by a copy.
  EXPECT_NE(planar.impl(), before);
  EXPECT_NE(planar.impl(), other.impl());
  EXPECT_EQ(planar.type(), NyGe::kPlane);
  EXPECT_TRUE(planar.pointOnPlane().isEqualTo(NyGePoint3d(0, 0, 2)));
}

TEST(NyGePlanarEntHandle, IntersectionsCoefficientsAndClosestPoints)
{
  const NyGePlane xyPlane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1));
  const NyGePlanarEnt& xy = xyPlane; // the planar entity's own forms
  NyGePoint3d x;
  EXPECT_FALSE(xy.intersectWith(NyGePoint3d(0, 0, 5), NyGeVector3d(1, 0, 0), x, NyGeTol(1e-12)));
  ASSERT_TRUE(xy.intersectWith(NyGePoint3d(0, 0, 5), NyGeVector3d(0, 0, -1), x));
  EXPECT_TRUE(x.isEqualTo(NyGePoint3d(0, 0, 0)));
  double a, b, c, d;
  NyGePlane(NyGePoint3d(0, 0, 2), NyGeVector3d(0, 0, 1)).getCoefficients(a, b, c, d);
  EXPECT_DOUBLE_EQ(a, 0);
  EXPECT_DOUBLE_EQ(b, 0);
  EXPECT_DOUBLE_EQ(c, 1);
  EXPECT_DOUBLE_EQ(d, -2);
  EXPECT_TRUE(xy.isOn(NyGePoint3d(3, 4, 0.5e-10)));
  EXPECT_FALSE(xy.isOn(NyGePoint3d(3, 4, 1e-9)));

  const NyGeLine3d above(NyGePoint3d(1, 1, 3), NyGeVector3d(1, 0, 0));
  EXPECT_TRUE(xy.isParallelTo(above));
  NyGePoint3d onLine;
  const NyGePoint3d onPlane = xy.closestPointTo(above, onLine);
  EXPECT_TRUE(onPlane.isEqualTo(NyGePoint3d(1, 1, 0)));
  EXPECT_TRUE(onLine.isEqualTo(NyGePoint3d(1, 1, 3)));

  const NyGePlane xz(NyGePoint3d(0, 2, 0), NyGeVector3d(0, 1, 0));
  EXPECT_TRUE(xy.isPerpendicularTo(xz));
  NyGePoint3d onOther;
  const NyGePoint3d common = xy.closestPointTo(xz, onOther);
  EXPECT_TRUE(xy.isOn(common) && xz.isOn(common));
  EXPECT_TRUE(common.isEqualTo(onOther));
  const NyGePlane high(NyGePoint3d(5, 5, 3), NyGeVector3d(0, 0, 1));
  const NyGePoint3d origin = xy.closestPointTo(high, onOther);
  EXPECT_TRUE(origin.isEqualTo(NyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(onOther.isEqualTo(NyGePoint3d(0, 0, 3)));
}
