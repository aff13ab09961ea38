// Tests of the curve base: operations a class does not provide, forwarding to a registered
// curve protocol extension, and entities made from geometry-library curves.
#include "EntityTestSupport.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeLine3d.h"
#include "Ge/NyGePlane.h"
#include "Ge/NyGePolyline3d.h"
#include "NyDb3dPolyline.h"
#include "NyDbEllipse.h"
#include "NyDbLine.h"
#include "NyDbRay.h"

namespace
{
// Answers every operation with a code of its own and remembers the curve it was asked about.
class CountingCurvePE : public NyStaticRxObject<NyDbCurvePE>
{
public:
  NyResult getOrthoProjectedCurve(const NyDbCurve* c, const NyGePlane&,
                                  NyDbCurvePtr&) const override
  {
    return note(c);
  }
  NyResult getProjectedCurve(const NyDbCurve* c, const NyGePlane&, const NyGeVector3d&,
                             NyDbCurvePtr&) const override
  {
    return note(c);
  }
  NyResult getOffsetCurves(const NyDbCurve* c, double distance, NyRxObjectPtrArray&) const override
  {
    lastDistance = distance;
    return note(c);
  }
  NyResult getOffsetCurvesGivenPlaneNormal(const NyDbCurve* c, const NyGeVector3d&, double,
                                           NyRxObjectPtrArray&) const override
  {
    return note(c);
  }
  NyResult getSplitCurves(const NyDbCurve* c, const NyGeDoubleArray&,
                          NyRxObjectPtrArray&) const override
  {
    return note(c);
  }
  NyResult getSplitCurves(const NyDbCurve* c, const NyGePoint3dArray&,
                          NyRxObjectPtrArray&) const override
  {
    return note(c);
  }
  NyResult extend(NyDbCurve* c, double) const override { return note(c); }
  NyResult extend(NyDbCurve* c, bool, const NyGePoint3d&) const override { return note(c); }
  NyResult getSpline(const NyDbCurve* c, NyDbSplinePtr&) const override { return note(c); }
  NyResult getClosestPointTo(const NyDbCurve* c, const NyGePoint3d&, NyGePoint3d&,
                             bool) const override
  {
    return note(c);
  }
  NyResult getClosestPointTo(const NyDbCurve* c, const NyGePoint3d&, const NyGeVector3d&,
                             NyGePoint3d&, bool) const override
  {
    return note(c);
  }

  NyResult note(const NyDbCurve* c) const
  {
    asked = c;
    ++calls;
    return eNotThatKindOfClass;
  }
  mutable const NyDbCurve* asked = nullptr;
  mutable int calls = 0;
  mutable double lastDistance = 0.0;
};

class CurveBaseTest : public EntityTest
{
};

TEST_F(CurveBaseTest, ForwardedOperationsReachAnExtensionOnTheBaseClass)
{
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  NyRxObjectPtrArray curves;
  NyGePoint3d point;
  EXPECT_EQ(eNotImplementedYet, line->getOffsetCurves(1.0, curves));
  EXPECT_EQ(eNotImplementedYet, line->extend(2.0));
  EXPECT_EQ(eNotImplementedYet, line->getClosestPointTo(NyGePoint3d(), point));

  CountingCurvePE pe;
  NyDbCurve::desc()->addX(NyDbCurvePE::desc(), &pe);
  EXPECT_EQ(eNotThatKindOfClass, line->getOffsetCurves(1.5, curves));
  EXPECT_EQ(line.get(), pe.asked);
  EXPECT_EQ(1.5, pe.lastDistance);
  NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
  EXPECT_EQ(eNotThatKindOfClass, ellipse->extend(true, NyGePoint3d()));
  EXPECT_EQ(ellipse.get(), pe.asked);
  EXPECT_EQ(eNotThatKindOfClass, ellipse->getClosestPointTo(NyGePoint3d(), point, true));
  EXPECT_EQ(3, pe.calls);
  NyDbCurve::desc()->delX(NyDbCurvePE::desc());
  EXPECT_EQ(eNotImplementedYet, line->getOffsetCurves(1.0, curves));
}

TEST_F(CurveBaseTest, DerivativesByPointGoThroughTheParameter)
{
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  line->setEndPoint(NyGePoint3d(2, 0, 0));
  NyGeVector3d deriv(9, 9, 9);
  EXPECT_EQ(eOk, line->getSecondDeriv(NyGePoint3d(1, 0, 0), deriv));
  EXPECT_TRUE(deriv.isZeroLength());
  EXPECT_EQ(eInvalidInput, line->getFirstDeriv(NyGePoint3d(1, 1, 0), deriv));
}

TEST_F(CurveBaseTest, CreateFromGeCurveByKind)
{
  NyDbEntityPtr made;
  NyGeEllipArc3d ellipse;
  EXPECT_EQ(eOk, NyDbCurve::createFromGeCurve(ellipse, made, nullptr, NyGeTol()));
  EXPECT_NE(nullptr, NyDbEllipse::cast(made.get()));

  NyGeLine3d infinite(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0));
  EXPECT_EQ(eOk, NyDbCurve::createFromGeCurve(infinite, made, nullptr, NyGeTol()));
  EXPECT_NE(nullptr, NyDbXline::cast(made.get()));

  // A 3D polyline is made, though it cannot take the chain's geometry yet.
  NyDbEntityPtr none;
  NyGePoint3dArray points;
  points.append(NyGePoint3d(0, 0, 0));
  points.append(NyGePoint3d(1, 0, 0));
  NyGePolyline3d chain(points);
  EXPECT_EQ(eNotImplementedYet, NyDbCurve::createFromGeCurve(chain, none, nullptr, NyGeTol()));
  EXPECT_NE(nullptr, NyDb3dPolyline::cast(none.get()));
}
} // namespace
