// Tests of the viewport that drawables get outside a real view: a plain plan view.
#include "Gi/NyGiViewport.h"

#include <gtest/gtest.h>

namespace
{
typedef NyGiDummyViewport<NyStaticRxObject<NyGiViewport>> DummyViewport;

TEST(NyGiDummyViewportTest, AnswersAnUntransformedPlanView)
{
  DummyViewport viewport;
  EXPECT_TRUE(viewport.getModelToEyeTransform().isEqualTo(NyGeMatrix3d::identityMatrix));
  EXPECT_FALSE(viewport.isPerspective());
  EXPECT_EQ(NyGePoint3d(0, 0, 0), viewport.getCameraLocation());
  EXPECT_EQ(NyGePoint3d(0, 0, 1), viewport.getCameraTarget());
  EXPECT_EQ(NyGeVector3d(0, 1, 0), viewport.getCameraUpVector());
  // Target minus location, not the other way round.
  EXPECT_EQ(NyGeVector3d(0, 0, 1), viewport.viewDir());
  EXPECT_EQ(-1, viewport.viewportId());
  EXPECT_EQ(-1, viewport.acadWindowId());
  NyGePoint2d lowerLeft(5, 5), upperRight;
  viewport.getViewportDcCorners(lowerLeft, upperRight);
  EXPECT_EQ(NyGePoint2d(0, 0), lowerLeft);
  EXPECT_EQ(NyGePoint2d(100, 100), upperRight);
  EXPECT_EQ(1.0, viewport.linetypeScaleMultiplier());
  EXPECT_EQ(1.0, viewport.linetypeGenerationCriteria());
  EXPECT_TRUE(viewport.layerVisible(nullptr));
}

TEST(NyGiDummyViewportTest, OutParametersAsDocumented)
{
  DummyViewport viewport;
  NyGePoint3d point(1, 2, 3);
  EXPECT_FALSE(viewport.doPerspective(point));
  EXPECT_FALSE(viewport.doInversePerspective(point));
  EXPECT_EQ(NyGePoint3d(1, 2, 3), point);
  bool front = true, back = true;
  double frontDistance = 7, backDistance = 8;
  EXPECT_FALSE(viewport.getFrontAndBackClipValues(front, back, frontDistance, backDistance));
  EXPECT_FALSE(front);
  EXPECT_FALSE(back);
  EXPECT_EQ(7, frontDistance);
  NyGePoint2d area(3, 4);
  viewport.getNumPixelsInUnitSquare(point, area, true);
  EXPECT_EQ(NyGePoint2d(3, 4), area);
  // Counting does nothing: releasing never frees it.
  viewport.release();
  viewport.release();
  EXPECT_EQ(1, viewport.numRefs());
}

// A derived viewport that moves the camera changes the view direction with it.
class MovedCamera : public DummyViewport
{
public:
  NyGePoint3d getCameraLocation() const override { return NyGePoint3d(0, 0, 5); }
};

TEST(NyGiDummyViewportTest, ViewDirectionFollowsTheVirtuals)
{
  MovedCamera viewport;
  EXPECT_EQ(NyGeVector3d(0, 0, -4), viewport.viewDir());
}
} // namespace
