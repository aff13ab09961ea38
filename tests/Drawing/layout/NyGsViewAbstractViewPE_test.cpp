// Tests of the view protocol of graphics-system views: eye position, direction and zooming.
#include "../DrawingTestSupport.h"
#include "Gs/NyGsView.h"
#include "NyGsViewAbstractViewPE.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A view that keeps what it is given.
class KeepingView : public NyGsView
{
public:
  void setViewport(const NyGsDCRect&) override {}
  using NyGsView::setViewport;
  void setViewport(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight) override
  {
    ll = lowerLeft;
    ur = upperRight;
  }
  void getViewport(NyGsDCRect&) const override {}
  using NyGsView::getViewport;
  void setView(const NyGePoint3d& p, const NyGePoint3d& t, const NyGeVector3d& u, double w,
               double h, Projection projection) override
  {
    eye = p;
    at = t;
    up = u;
    width = w;
    height = h;
    perspective = projection == kPerspective;
  }
  NyGePoint3d position() const override { return eye; }
  NyGePoint3d target() const override { return at; }
  NyGeVector3d upVector() const override { return up; }
  double fieldWidth() const override { return width; }
  double fieldHeight() const override { return height; }
  bool isPerspective() const override { return perspective; }
  NyGeMatrix3d viewingMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d projectionMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d screenMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d worldToDeviceMatrix() const override { return NyGeMatrix3d(); }
  NyGeMatrix3d objectToDeviceMatrix() const override { return NyGeMatrix3d(); }

  NyGePoint3d eye{0, 0, 1}, at{0, 0, 0};
  NyGeVector3d up{0, 1, 0};
  double width = 1, height = 1;
  bool perspective = false;
  NyGePoint2d ll, ur;
};
} // namespace

TEST(NyGsViewAbstractViewPETest, EyePositionKeepsFarTargetsRepresentable)
{
  struct Case
  {
    NyGePoint3d target;
    NyGeVector3d direction;
    NyGePoint3d eye;
  } cases[] = {
      // An ordinary view: the eye is target + direction.
      {{1, 2, 3}, {0, 0, 5}, {1, 2, 8}},
      // A tiny direction counts as length 1 and the target is not far along it.
      {{0, 0, 1e4}, {0, 0, 1e-9}, {0, 0, 1e4 + 1e-9}},
      // A unit direction with the target 1e8 along it: the eye stays 10 units away.
      {{0, 0, 1e8}, {0, 0, 1}, {0, 0, 1e8 + 10}},
  };
  for (const Case& c : cases)
  {
    const NyGePoint3d eye = NyGsViewAbstractViewPE::eyePosition(c.target, c.direction);
    EXPECT_NEAR(c.eye.z, eye.z, 1e-6) << c.target.z;
    EXPECT_NEAR(c.eye.x, eye.x, 1e-12);
  }
}

TEST_F(DrawingTest, GsViewsAnswerTheViewProtocol)
{
  NyStaticRxObject<KeepingView> view;
  NyAbstractViewPE* pe = NyAbstractViewPE::cast(view.queryX(NyAbstractViewPE::desc()));
  ASSERT_TRUE(pe);
  pe->setView(&view, NyGePoint3d(5, 5, 0), NyGeVector3d(0, 0, 2), NyGeVector3d(0, 1, 0), 10, 8,
              false);
  EXPECT_TRUE(view.eye.isEqualTo(NyGePoint3d(5, 5, 2)));
  EXPECT_TRUE(pe->direction(&view).isEqualTo(NyGeVector3d(0, 0, 2)));
  EXPECT_EQ(10.0, pe->fieldWidth(&view));
  // Zooming centres the extents and fits the field to them.
  pe->zoomExtents(&view, NyGeExtents3d(NyGePoint3d(0, 0, 0), NyGePoint3d(20, 10, 0)), 1.0);
  EXPECT_TRUE(view.at.isEqualTo(NyGePoint3d(10, 5, 0)));
  EXPECT_NEAR(20.0, view.width, 1e-9);
  EXPECT_NEAR(10.0, view.height, 1e-9);
  // World points land in eye coordinates with the target at the origin.
  const NyGePoint3d corner = pe->worldToEye(&view) * NyGePoint3d(20, 10, 0);
  EXPECT_NEAR(10.0, corner.x, 1e-9);
  EXPECT_NEAR(5.0, corner.y, 1e-9);
  pe->setViewport(&view, NyGePoint2d(0, 0), NyGePoint2d(0.5, 1));
  EXPECT_EQ(0.5, view.ur.x);
  // Another kind of object is refused.
  EXPECT_THROW(pe->target(nullptr), NyError);
}
