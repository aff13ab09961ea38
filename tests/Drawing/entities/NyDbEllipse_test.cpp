// Tests of the ellipse entity: angle and parameter conversion, setters, filing, transforms, curve
// queries and the audit.
#include "EntityTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "NyAuditInfo.h"
#include "NyDbEllipse.h"

namespace
{
class EllipseTest : public EntityTest
{
protected:
  NyDbEllipsePtr makeEllipse(double ratio, double start = 0.0, double end = 2 * kPi)
  {
    NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
    ellipse->set(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(2, 0, 0), ratio, start,
                 end);
    return ellipse;
  }
};

// Collects what the audit reports.
class CollectingAudit : public NyAuditInfo
{
public:
  void printError(const NyString& name, const NyString& value, const NyString& validation,
                  const NyString& defaultValue) override
  {
    reports.push_back(value + L"|" + validation + L"|" + defaultValue);
  }
  void printError(const NyRxObject*, const NyString& value, const NyString& validation,
                  const NyString& defaultValue) override
  {
    printError(NyString(), value, validation, defaultValue);
  }
  std::vector<NyString> reports;
};

TEST_F(EllipseTest, NewEllipseIsTheUnitCircle)
{
  NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
  EXPECT_EQ(1.0, ellipse->radiusRatio());
  EXPECT_TRUE(ellipse->isClosed());
  double start = -1, end = -1;
  ellipse->getStartParam(start);
  ellipse->getEndParam(end);
  EXPECT_EQ(0.0, start);
  EXPECT_NEAR(2 * kPi, end, 1e-15);
}

TEST_F(EllipseTest, AngleParameterConversions)
{
  const double atan2Of2 = std::atan(2.0);
  EXPECT_NEAR(atan2Of2, nyDbEllipseParamFromAngle(kPi / 4, 0.5), 1e-12);
  EXPECT_NEAR(kPi / 4, nyDbEllipseAngleFromParam(atan2Of2, 0.5), 1e-12);
  EXPECT_NEAR(3 * kPi / 2, nyDbEllipseParamFromAngle(3 * kPi / 2, 0.5), 1e-12);
  EXPECT_EQ(2 * kPi, nyDbEllipseParamFromAngle(2 * kPi - 1e-13, 0.5));
  EXPECT_EQ(0.0, nyDbEllipseAngleFromParam(5e-8, 0.5));
}

TEST_F(EllipseTest, SetValidatesAndEqualAnglesGiveTheFullEllipse)
{
  NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
  const NyGePoint3d c(0, 0, 0);
  const NyGeVector3d z(0, 0, 1), x(1, 0, 0);
  EXPECT_THROW(ellipse->set(c, z, x, 1.1), NyError);
  EXPECT_THROW(ellipse->set(c, z, x, 1e-8), NyError);
  EXPECT_THROW(ellipse->set(c, NyGeVector3d(0, 0, 1e-7), x, 0.5), NyError);
  EXPECT_THROW(ellipse->set(c, z, NyGeVector3d(1, 0, 1), 0.5), NyError);
  EXPECT_THROW(ellipse->setRadiusRatio(2.0), NyError);
  ellipse->set(c, z, x, 0.5, 1.0, 1.0);
  EXPECT_TRUE(ellipse->isClosed());
}

TEST_F(EllipseTest, StartAndEndParameters)
{
  NyDbEllipsePtr ellipse = makeEllipse(0.5, 0.0, kPi);
  EXPECT_EQ(eDegenerateGeometry, ellipse->setEndParam(0.0));
  EXPECT_EQ(eOk, ellipse->setEndParam(-1.0));
  double end = 0;
  ellipse->getEndParam(end);
  EXPECT_NEAR(2 * kPi - 1.0, end, 1e-12);
  EXPECT_EQ(eDegenerateGeometry, ellipse->setStartAngle(ellipse->endAngle()));
}

TEST_F(EllipseTest, CurveQueriesOfAHalfEllipse)
{
  NyDbEllipsePtr ellipse = makeEllipse(0.5, 0.0, kPi);
  EXPECT_FALSE(ellipse->isClosed());
  double area = 0;
  EXPECT_EQ(eOk, ellipse->getArea(area));
  EXPECT_NEAR(kPi, area, 1e-9);
  NyGePoint3d point;
  EXPECT_EQ(eOk, ellipse->getPointAtParam(kPi / 2, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 1, 0), point));
  double param = 0;
  EXPECT_EQ(eOk, ellipse->getParamAtPoint(NyGePoint3d(0, 1, 0), param));
  EXPECT_NEAR(kPi / 2, param, 1e-9);
  EXPECT_EQ(eInvalidInput, ellipse->getParamAtPoint(NyGePoint3d(0, -1, 0), param));
  NyGeVector3d deriv;
  EXPECT_EQ(eOk, ellipse->getFirstDeriv(0.0, deriv));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), deriv));
  double dist = 0;
  EXPECT_EQ(eOk, makeEllipse(1.0)->getDistAtParam(kPi, dist));
  EXPECT_NEAR(2 * kPi, dist, 1e-6);
}

TEST_F(EllipseTest, FilingRoundTrips)
{
  NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
  ellipse->set(NyGePoint3d(1, 2, 3), NyGeVector3d(0, 1, 0), NyGeVector3d(0, 0, 3), 0.25, 0.5, 2.0);
  NyDbEllipsePtr dwg = dwgRoundTrip(ellipse.get());
  EntityDxfFiler filer;
  NyDbEllipsePtr dxf = dxfRoundTrip(ellipse.get(), filer);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 11, 21, 31, 210, 220, 230, 40, 41, 42}),
            filer.codesAfter(L"AcDbEllipse"));
  for (NyDbEllipse* copy : {dwg.get(), dxf.get()})
  {
    EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->center()));
    EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 3), copy->majorAxis()));
    EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), copy->normal()));
    EXPECT_NEAR(0.25, copy->radiusRatio(), 1e-15);
    EXPECT_NEAR(ellipse->startAngle(), copy->startAngle(), 1e-12);
    EXPECT_NEAR(ellipse->endAngle(), copy->endAngle(), 1e-12);
  }
  EntityDxfFiler r12;
  r12.control.version = NyDb::kDHL_1009;
  ellipse->dxfOutFields(&r12);
  EXPECT_FALSE(r12.has(11));
}

TEST_F(EllipseTest, DxfNegativeRatioReversesTheNormal)
{
  EntityDxfFiler in;
  in.addText(100, NyString(L"AcDbEllipse"));
  in.add(11, 2);
  in.add(21, 0);
  in.add(31, 0);
  in.add(210, 0);
  in.add(220, 0);
  in.add(230, 1);
  in.add(40, -0.5);
  in.restart();
  NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
  // The entity base's groups are absent: read the subclass directly after them.
  ASSERT_EQ(eOk, ellipse->dxfInFields(&in));
  EXPECT_NEAR(0.5, ellipse->radiusRatio(), 1e-15);
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), ellipse->normal()));

  EntityDxfFiler bad;
  bad.addText(100, NyString(L"AcDbEllipse"));
  bad.add(11, 2);
  bad.add(40, 3.0);
  bad.restart();
  EXPECT_THROW(nyDbCreateObject<NyDbEllipse>()->dxfInFields(&bad), NyError);
}

TEST_F(EllipseTest, DwgNormalsWithoutXAndYAreFiledAsTheZAxis)
{
  struct Case
  {
    NyGeVector3d stored, loaded;
  };
  const Case cases[] = {{{0, 0, 5}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, -1}}};
  for (const Case& c : cases)
  {
    NyDbEllipsePtr ellipse = makeEllipse(0.5);
    TestDwgFiler filer;
    filer.type = NyDb::kCopyFiler;
    ellipse->NyDbCurve::dwgOutFields(&filer);
    filer.wrPoint3d(NyGePoint3d(0, 0, 0));
    filer.wrVector3d(NyGeVector3d(2, 0, 0));
    filer.wrVector3d(c.stored);
    filer.wrDouble(0.5);
    filer.wrDouble(0.0);
    filer.wrDouble(2 * kPi);
    filer.seek(0, 0);
    NyDbEllipsePtr read = nyDbCreateObject<NyDbEllipse>();
    EXPECT_EQ(eOk, read->dwgInFields(&filer));
    EXPECT_TRUE(vectorsNear(c.loaded, read->normal())) << "stored z " << c.stored.z;
  }
}

TEST_F(EllipseTest, NonUniformScaleGivesTheTrueEllipse)
{
  NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
  ellipse->set(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0), 1.0);
  EXPECT_EQ(eOk, ellipse->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1))));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(2, 0, 0), NyGeVector3d(std::fabs(ellipse->majorAxis().x),
                                                              ellipse->majorAxis().y, 0)));
  EXPECT_NEAR(0.5, ellipse->radiusRatio(), 1e-9);
  // Scaling the minor axis up past the major one swaps their roles.
  EXPECT_EQ(eOk, ellipse->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(1, 8, 1))));
  EXPECT_NEAR(8.0, ellipse->majorAxis().length(), 1e-9);
  EXPECT_NEAR(0.25, ellipse->radiusRatio(), 1e-9);
  EXPECT_THROW(ellipse->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(0, 0, 1))), NyError);
}

TEST_F(EllipseTest, ReverseKeepsThePointsAndFlipsTheNormal)
{
  NyDbEllipsePtr ellipse = makeEllipse(0.5, 0.0, kPi / 2);
  NyGePoint3d start, end;
  ellipse->getStartPoint(start);
  ellipse->getEndPoint(end);
  EXPECT_EQ(eOk, ellipse->reverseCurve());
  NyGePoint3d newStart, newEnd;
  ellipse->getStartPoint(newStart);
  ellipse->getEndPoint(newEnd);
  EXPECT_TRUE(pointsNear(end, newStart));
  EXPECT_TRUE(pointsNear(start, newEnd));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), ellipse->normal()));
}

TEST_F(EllipseTest, DrawsItsArcAndMeasuresItsExtents)
{
  NyDbEllipsePtr ellipse = makeEllipse(0.5);
  RecordingWorldDraw draw;
  EXPECT_TRUE(ellipse->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ("ellipArc", draw.drawn()[0].kind);
  EXPECT_EQ(2.0, draw.drawn()[0].ellipse.majorRadius());
  NyGeExtents3d box;
  EXPECT_EQ(eOk, ellipse->getGeomExtents(box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(-2, -1, 0), box.minPoint(), 1e-9));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 0), box.maxPoint(), 1e-9));
}

TEST_F(EllipseTest, AuditRepairsTheRatio)
{
  NyDbEllipsePtr ellipse = makeEllipse(1.0);
  NyDbEllipseImpl* impl = static_cast<NyDbEllipseImpl*>(ellipse->impl());
  impl->m_arc.setMinorRadius(4.0);
  CollectingAudit audit;
  audit.setFixErrors(true);
  impl->audit(ellipse.get(), &audit);
  // The entity base's own findings of an entity outside a database come first.
  ASSERT_FALSE(audit.reports.empty());
  EXPECT_EQ(NyString(L"Ratio 2.000000|Not 1e-06..1|Set to 1"), audit.reports.back());
  EXPECT_NEAR(1.0, ellipse->radiusRatio(), 1e-15);
}
} // namespace
