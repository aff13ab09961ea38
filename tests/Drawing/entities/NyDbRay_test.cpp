// Tests of the ray and construction line: parameters on either side, filing, transforms and
// drawing.
#include "EntityTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "NyDbRay.h"

#include <memory>

namespace
{
class RayTest : public EntityTest
{
protected:
  template <class T> NySmartPtr<T> make(const NyGePoint3d& base, const NyGeVector3d& direction)
  {
    NySmartPtr<T> curve = nyDbCreateObject<T>();
    curve->setBasePoint(base);
    curve->setUnitDir(direction);
    return curve;
  }
};

TEST_F(RayTest, ParametersOnEitherSideOfTheBasePoint)
{
  NyDbRayPtr ray = make<NyDbRay>(NyGePoint3d(1, 0, 0), NyGeVector3d(2, 0, 0));
  NyDbXlinePtr xline = make<NyDbXline>(NyGePoint3d(1, 0, 0), NyGeVector3d(1, 0, 0));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(1, 0, 0), ray->unitDir()));
  double param = 0;
  EXPECT_EQ(eInvalidInput, ray->getParamAtPoint(NyGePoint3d(0, 0, 0), param));
  EXPECT_EQ(-1.0, param);
  EXPECT_EQ(eOk, xline->getParamAtPoint(NyGePoint3d(0, 0, 0), param));
  EXPECT_EQ(-1.0, param);
  for (NyDbRay* curve : {static_cast<NyDbRay*>(ray.get()), static_cast<NyDbRay*>(xline.get())})
  {
    EXPECT_EQ(eOk, curve->getParamAtPoint(NyGePoint3d(1, 0, 0), param));
    EXPECT_EQ(0.0, param);
    double dist = 0;
    EXPECT_EQ(eOk, curve->getDistAtParam(-3, dist));
    EXPECT_EQ(3.0, dist);
  }
  NyGePoint3d point;
  EXPECT_EQ(eInvalidInput, ray->getPointAtParam(-1, point));
  EXPECT_EQ(eOk, xline->getPointAtParam(-1, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), point));
  double start = 0;
  EXPECT_EQ(eOk, ray->getStartParam(start));
  EXPECT_EQ(eNotApplicable, xline->getStartParam(start));
  EXPECT_EQ(eNotApplicable, ray->getEndPoint(point));
  NyGeExtents3d box;
  EXPECT_EQ(eInvalidExtents, ray->getGeomExtents(box));
  EXPECT_THROW(ray->setUnitDir(NyGeVector3d(0, 0, 0)), NyError);
}

TEST_F(RayTest, FilingAndTheMissingR12Form)
{
  NyDbXlinePtr xline = make<NyDbXline>(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 1, 0));
  EntityDxfFiler filer;
  NyDbXlinePtr copy = dxfRoundTrip(xline.get(), filer);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 11, 21, 31}), filer.codesAfter(L"AcDbXline"));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->basePoint()));
  EntityDxfFiler r12;
  r12.control.version = NyDb::kDHL_1009;
  xline->dxfOutFields(&r12);
  EXPECT_TRUE(r12.groups.empty());

  // A direction read from a file is kept as read.
  EntityDxfFiler in;
  in.addText(100, NyString(L"AcDbRay"));
  in.add(11, 0);
  in.add(21, 0);
  in.add(31, 5);
  in.restart();
  NyDbRayPtr ray = nyDbCreateObject<NyDbRay>();
  ASSERT_EQ(eOk, ray->dxfInFields(&in));
  EXPECT_EQ(5.0, ray->unitDir().z);
  EXPECT_EQ(eOk, ray->transformBy(NyGeMatrix3d::scaling(2.0)));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), ray->unitDir()));

  NyDbRayPtr dwg = dwgRoundTrip(ray.get());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), dwg->unitDir()));
}

TEST_F(RayTest, GeCurvesAndDrawing)
{
  NyDbRayPtr ray = make<NyDbRay>(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 0, 1));
  NyGeCurve3d* curve = nullptr;
  ASSERT_EQ(eOk, ray->getGeCurve(curve, NyGeTol()));
  std::unique_ptr<NyGeCurve3d> owned(curve);
  EXPECT_EQ(NyGe::kRay3d, curve->type());
  NyDbRayPtr back = nyDbCreateObject<NyDbRay>();
  EXPECT_EQ(eOk, back->setFromGeCurve(*curve, nullptr, NyGeTol()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), back->basePoint()));
  EXPECT_EQ(eWrongObjectType,
            nyDbCreateObject<NyDbXline>()->setFromGeCurve(*curve, nullptr, NyGeTol()));
  RecordingWorldDraw draw;
  EXPECT_TRUE(ray->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ("ray", draw.drawn()[0].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 4), draw.drawn()[0].points[1]));
}
} // namespace
