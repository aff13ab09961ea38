// Tests of the circle and arc entities: curve queries, OCS filing, transforms and the
// transformed copy that falls back to an ellipse, extents and drawing.
#include "EntityTestSupport.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbArc.h"
#include "NyDbEllipse.h"
#include "NyDbLine.h"

#include <memory>

namespace
{
class CircleTest : public EntityTest
{
protected:
  NyDbCirclePtr makeCircle(const NyGePoint3d& center, double radius,
                           const NyGeVector3d& normal = NyGeVector3d(0, 0, 1))
  {
    NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
    circle->setCenter(center);
    circle->setRadius(radius);
    circle->setNormal(normal);
    return circle;
  }
  NyDbArcPtr makeArc(const NyGePoint3d& center, double radius, double start, double end)
  {
    NyDbArcPtr arc = nyDbCreateObject<NyDbArc>();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return arc;
  }
};

TEST_F(CircleTest, CurveQueries)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(1, 1, 0), 2);
  EXPECT_TRUE(circle->isClosed());
  EXPECT_TRUE(circle->isPeriodic());
  NyGePoint3d start, end, point;
  circle->getStartPoint(start);
  circle->getEndPoint(end);
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 1, 0), start));
  EXPECT_TRUE(pointsNear(start, end));
  EXPECT_EQ(eOk, circle->getPointAtParam(kPi / 2, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 3, 0), point));
  double param = 0;
  EXPECT_EQ(eOk, circle->getParamAtPoint(NyGePoint3d(1, -1, 0), param));
  EXPECT_NEAR(3 * kPi / 2, param, 1e-12);
  EXPECT_EQ(eInvalidInput, circle->getParamAtPoint(NyGePoint3d(1, 1, 0), param));
  EXPECT_EQ(eInvalidInput, circle->getParamAtPoint(NyGePoint3d(1, -1, 1), param));
  double area = 0, dist = 0;
  EXPECT_EQ(eOk, circle->getArea(area));
  EXPECT_NEAR(4 * kPi, area, 1e-12);
  EXPECT_EQ(eOk, circle->getDistAtParam(kPi, dist));
  EXPECT_NEAR(2 * kPi, dist, 1e-12);
  NyGeVector3d deriv;
  EXPECT_EQ(eOk, circle->getFirstDeriv(0.0, deriv));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 2, 0), deriv));
  EXPECT_EQ(eOk, circle->getSecondDeriv(0.0, deriv));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(-2, 0, 0), deriv));
  // The curve base's reversal is not provided.
  EXPECT_EQ(eNotImplementedYet, circle->reverseCurve());
}

TEST_F(CircleTest, OcsCentreInFilesWorldCentreInMemory)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(1, 2, 3), 1.5, NyGeVector3d(0, 0, -1));
  circle->setThickness(0.25);
  EntityDxfFiler filer;
  NyDbCirclePtr copy = dxfRoundTrip(circle.get(), filer);
  EXPECT_EQ((std::vector<int>{39, 10, 20, 30, 40, 210, 220, 230}), filer.codesAfter(L"AcDbCircle"));
  EXPECT_DOUBLE_EQ(-1.0, filer.real(10));
  EXPECT_DOUBLE_EQ(-3.0, filer.real(30));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->center()));
  EXPECT_EQ(1.5, copy->radius());
  EXPECT_EQ(0.25, copy->thickness());

  NyDbCirclePtr dwg = dwgRoundTrip(circle.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), dwg->center()));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), dwg->normal()));
  EXPECT_EQ(0.25, dwg->thickness());

  NyDbCirclePtr plain = nyDbCreateObject<NyDbCircle>();
  EntityDxfFiler plainFiler;
  plain->dxfOutFields(&plainFiler);
  EXPECT_FALSE(plainFiler.has(39));
  EXPECT_FALSE(plainFiler.has(210));
}

TEST_F(CircleTest, NegativeRadiusFromDwgBecomesZeroFromDxfStays)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(0, 0, 0), -5);
  EXPECT_EQ(0.0, dwgRoundTrip(circle.get())->radius());
  EntityDxfFiler filer;
  EXPECT_EQ(-5.0, dxfRoundTrip(circle.get(), filer)->radius());
}

TEST_F(CircleTest, R12FormsElevationAndNormalRepair)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(1, 2, 3), 1, NyGeVector3d(0, 0, -1));
  EntityDxfFiler old;
  old.control.version = NyDb::kDHL_1004;
  circle->dxfOutFieldsR12(&old);
  EXPECT_EQ((std::vector<int>{10, 20, 40}), old.codes());

  EntityDxfFiler in;
  in.add(10, 1);
  in.add(20, 2);
  in.add(38, 4);
  in.add(40, 3);
  in.add(210, 0);
  in.add(220, 0);
  in.add(230, 2);
  in.restart();
  NyDbCirclePtr read = nyDbCreateObject<NyDbCircle>();
  EXPECT_EQ(eOk, read->dxfInFieldsR12(&in));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 4), read->center()));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), read->normal()));
  EXPECT_EQ(3.0, read->radius());
}

TEST_F(CircleTest, UniformTransformsAndTheEllipseFallback)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(1, 0, 0), 1);
  circle->setThickness(1);
  EXPECT_EQ(eOk, circle->transformBy(NyGeMatrix3d::scaling(2.0)));
  EXPECT_EQ(2.0, circle->radius());
  EXPECT_EQ(2.0, circle->thickness());
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), circle->center()));

  const NyGeMatrix3d stretch = NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1));
  EXPECT_EQ(eCannotScaleNonUniformly, circle->transformBy(stretch));
  EXPECT_EQ(2.0, circle->radius());

  NyDbEntityPtr copy;
  ASSERT_EQ(eOk, circle->getTransformedCopy(stretch, copy));
  NyDbEllipse* ellipse = NyDbEllipse::cast(copy.get());
  ASSERT_NE(nullptr, ellipse);
  EXPECT_TRUE(vectorsNear(NyGeVector3d(4, 0, 0), ellipse->majorAxis()));
  EXPECT_NEAR(0.5, ellipse->radiusRatio(), 1e-12);
  EXPECT_TRUE(ellipse->isClosed());

  NyDbCirclePtr dot = makeCircle(NyGePoint3d(1, 1, 0), 0);
  ASSERT_EQ(eOk, dot->getTransformedCopy(stretch, copy));
  NyDbLine* line = NyDbLine::cast(copy.get());
  ASSERT_NE(nullptr, line);
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 0), line->startPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 0), line->endPoint()));
}

TEST_F(CircleTest, GeCurveRoundTripAndCreateFromGeCurve)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(0, 0, 5), 3, NyGeVector3d(1, 0, 0));
  NyGeCurve3d* curve = nullptr;
  ASSERT_EQ(eOk, circle->getGeCurve(curve, NyGeTol()));
  std::unique_ptr<NyGeCurve3d> owned(curve);
  NyDbEntityPtr made;
  EXPECT_EQ(eOk, NyDbCurve::createFromGeCurve(*curve, made, nullptr, NyGeTol()));
  NyDbCircle* back = NyDbCircle::cast(made.get());
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(3.0, back->radius());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(1, 0, 0), back->normal()));

  NyGeCircArc3d partial(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1.0,
                        0.0, kPi / 2);
  EXPECT_EQ(eWrongObjectType, back->setFromGeCurve(partial, nullptr, NyGeTol()));
  EXPECT_EQ(eOk, NyDbCurve::createFromGeCurve(partial, made, nullptr, NyGeTol()));
  EXPECT_NE(nullptr, NyDbArc::cast(made.get()));
}

TEST_F(CircleTest, ExtentsOfATiltedCircle)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(0, 0, 0), 1, NyGeVector3d(1, 0, 0));
  NyGeExtents3d box;
  EXPECT_EQ(eOk, circle->getGeomExtents(box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, -1, -1), box.minPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 1, 1), box.maxPoint()));
}

TEST_F(CircleTest, DrawsOneCircle)
{
  NyDbCirclePtr circle = makeCircle(NyGePoint3d(1, 2, 3), 4);
  RecordingWorldDraw draw;
  EXPECT_TRUE(circle->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ("circle", draw.drawn()[0].kind);
  EXPECT_EQ(4.0, draw.drawn()[0].radius);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), draw.drawn()[0].center));
}

// ----- arcs -----

TEST_F(CircleTest, ArcAngleRule)
{
  const struct
  {
    double in, stored;
  } cases[] = {{-kPi / 2, 3 * kPi / 2}, {5 * kPi, kPi}, {-2 * kPi, 2 * kPi}, {1.0, 1.0}};
  NyDbArcPtr arc = nyDbCreateObject<NyDbArc>();
  for (const auto& c : cases)
  {
    arc->setStartAngle(c.in);
    EXPECT_NEAR(c.stored, arc->startAngle(), 1e-12) << "angle " << c.in;
  }
}

TEST_F(CircleTest, ArcParametersAcrossZero)
{
  NyDbArcPtr arc = makeArc(NyGePoint3d(0, 0, 0), 1, 3 * kPi / 2, kPi / 2);
  double end = 0;
  arc->getEndParam(end);
  EXPECT_NEAR(5 * kPi / 2, end, 1e-12);
  NyGePoint3d point;
  EXPECT_EQ(eOk, arc->getPointAtParam(kPi / 4, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), point));
  EXPECT_EQ(eInvalidInput, arc->getPointAtParam(kPi, point));

  NyDbArcPtr upper = makeArc(NyGePoint3d(0, 0, 0), 1, kPi, 0);
  double param = 0;
  EXPECT_EQ(eOk, upper->getParamAtPoint(NyGePoint3d(0, -1, 0), param));
  EXPECT_NEAR(3 * kPi / 2, param, 1e-12);
  EXPECT_EQ(eInvalidInput, upper->getParamAtPoint(NyGePoint3d(0, 0, 0), param));
  EXPECT_EQ(eInvalidInput, upper->getParamAtPoint(NyGePoint3d(0, 1, 0), param));

  double dist = 0;
  EXPECT_EQ(eOk, upper->getDistAtParam(3 * kPi / 2, dist));
  EXPECT_NEAR(kPi / 2, dist, 1e-12);
  EXPECT_EQ(eInvalidInput, upper->getParamAtDist(4.0, param));
  double area = 0;
  EXPECT_EQ(eOk, upper->getArea(area));
  EXPECT_NEAR(kPi / 2, area, 1e-12);
}

TEST_F(CircleTest, ArcMirrorSwapsAnglesAndNonUniformScaleRefuses)
{
  NyDbArcPtr arc = makeArc(NyGePoint3d(0, 0, 0), 1, 0, kPi / 2);
  EXPECT_EQ(eOk, arc->transformBy(NyGeMatrix3d::mirroring(
                     NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)))));
  EXPECT_NEAR(kPi / 2, arc->startAngle(), 1e-12);
  EXPECT_NEAR(kPi, arc->endAngle(), 1e-12);
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), arc->normal()));

  NyDbArcPtr quarter = makeArc(NyGePoint3d(0, 0, 0), 1, 0, kPi / 2);
  const NyGeMatrix3d stretch = NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1));
  EXPECT_EQ(eCannotScaleNonUniformly, quarter->transformBy(stretch));
  NyDbEntityPtr copy;
  ASSERT_EQ(eOk, quarter->getTransformedCopy(stretch, copy));
  NyDbEllipse* ellipse = NyDbEllipse::cast(copy.get());
  ASSERT_NE(nullptr, ellipse);
  EXPECT_NEAR(0.5, ellipse->radiusRatio(), 1e-12);
  NyGePoint3d start, end;
  ellipse->getStartPoint(start);
  ellipse->getEndPoint(end);
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), start));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 1, 0), end));
}

TEST_F(CircleTest, ArcReverseKeepsThePoints)
{
  NyDbArcPtr arc = makeArc(NyGePoint3d(0, 0, 0), 1, 0, kPi / 2);
  NyGePoint3d oldEnd;
  arc->getEndPoint(oldEnd);
  EXPECT_EQ(eOk, arc->reverseCurve());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), arc->normal()));
  EXPECT_NEAR(kPi / 2, arc->startAngle(), 1e-12);
  EXPECT_NEAR(kPi, arc->endAngle(), 1e-12);
  NyGePoint3d start;
  arc->getStartPoint(start);
  EXPECT_TRUE(pointsNear(oldEnd, start));
}

TEST_F(CircleTest, ArcFilingRoundTrips)
{
  NyDbArcPtr arc = makeArc(NyGePoint3d(1, 2, 3), 2, 0, kPi / 2);
  arc->setNormal(NyGeVector3d(0, 1, 1));
  arc->setThickness(3);
  EntityDxfFiler filer;
  NyDbArcPtr dxf = dxfRoundTrip(arc.get(), filer);
  EXPECT_DOUBLE_EQ(90.0, filer.real(51));
  EXPECT_EQ((std::vector<int>{50, 51}), filer.codesAfter(L"AcDbArc"));
  EXPECT_NEAR(kPi / 2, dxf->endAngle(), 1e-12);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), dxf->center()));
  EXPECT_EQ(3.0, dxf->thickness());

  NyDbArcPtr dwg = dwgRoundTrip(arc.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), dwg->center()));
  EXPECT_TRUE(vectorsNear(arc->normal(), dwg->normal()));
  EXPECT_EQ(2.0, dwg->radius());
  EXPECT_NEAR(kPi / 2, dwg->endAngle(), 1e-15);

  EntityDxfFiler old;
  old.control.version = NyDb::kDHL_1004;
  arc->dxfOutFieldsR12(&old);
  EXPECT_FALSE(old.has(30));
  EXPECT_FALSE(old.has(210));
}

TEST_F(CircleTest, ArcFromGeArcAndDrawing)
{
  NyGeCircArc3d geArc(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(0, 1, 0), 2.0, 0.0,
                      kPi / 2);
  NyDbArcPtr arc = nyDbCreateObject<NyDbArc>();
  ASSERT_EQ(eOk, arc->setFromGeCurve(geArc, nullptr, NyGeTol()));
  EXPECT_NEAR(kPi / 2, arc->startAngle(), 1e-12);
  EXPECT_NEAR(kPi, arc->endAngle(), 1e-12);
  NyGeCircArc3d full(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1.0);
  EXPECT_EQ(eWrongObjectType, arc->setFromGeCurve(full, nullptr, NyGeTol()));

  RecordingWorldDraw draw;
  EXPECT_TRUE(arc->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  const DrawnPrimitive& p = draw.drawn()[0];
  EXPECT_EQ("arc", p.kind);
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), p.startVector));
  EXPECT_NEAR(kPi / 2, p.sweep, 1e-12);
  EXPECT_EQ(kNyGiArcSimple, p.arcType);
}
} // namespace
