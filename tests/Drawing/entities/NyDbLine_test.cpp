// Tests of the line entity: curve queries, filing, transforms, extents and drawing.
#include "EntityTestSupport.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbDwgClassMap.h"
#include "NyDbLine.h"

#include <memory>

namespace
{
class LineTest : public EntityTest
{
protected:
  NyDbLinePtr makeLine(const NyGePoint3d& start, const NyGePoint3d& end)
  {
    NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
  }
};

TEST_F(LineTest, RegisteredUnderItsClassNumberAndNames)
{
  NyRxClass* cls = nyClassByName(NyString(L"AcDbLine"));
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ(NyDbLine::desc(), cls);
  EXPECT_EQ(NyString(L"LINE"), cls->dxfName());
  EXPECT_EQ(NyString(L"VuduvuROZ Classes"), cls->appName());
  EXPECT_EQ(19, nyDbBuiltInClassTable()->fixedTypeOf(cls));
  EXPECT_TRUE(cls->isDerivedFrom(NyDbCurve::desc()));
  EXPECT_EQ(nullptr, NyDbCurve::desc()->create().get());
}

TEST_F(LineTest, ParameterQueriesAlongA345Line)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(0, 0, 0), NyGePoint3d(3, 4, 0));
  double end = 0;
  EXPECT_EQ(eOk, line->getEndParam(end));
  EXPECT_DOUBLE_EQ(5.0, end);

  struct Case
  {
    double param;
    NyResult result;
    NyGePoint3d point;
  };
  const Case cases[] = {{0.0, eOk, {0, 0, 0}},
                        {2.5, eOk, {1.5, 2, 0}},
                        {5.0, eOk, {3, 4, 0}},
                        {-0.1, eInvalidInput, {-0.06, -0.08, 0}},
                        {6.0, eInvalidInput, {3.6, 4.8, 0}}};
  for (const Case& c : cases)
  {
    NyGePoint3d point(9, 9, 9);
    EXPECT_EQ(c.result, line->getPointAtParam(c.param, point)) << "param " << c.param;
    EXPECT_TRUE(pointsNear(c.point, point)) << "param " << c.param;
  }

  double param = -1;
  EXPECT_EQ(eOk, line->getParamAtPoint(NyGePoint3d(3, 4, 1e-12), param));
  EXPECT_DOUBLE_EQ(5.0, param);
  EXPECT_EQ(eInvalidInput, line->getParamAtPoint(NyGePoint3d(1.5, 2, 1), param));
  EXPECT_EQ(eOk, line->getParamAtPoint(NyGePoint3d(-3e-11, -4e-11, 0), param));
  EXPECT_EQ(0.0, param);

  NyGeVector3d deriv;
  EXPECT_EQ(eOk, line->getFirstDeriv(1.0, deriv));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(3, 4, 0), deriv));
  EXPECT_EQ(eOk, line->getSecondDeriv(1.0, deriv));
  EXPECT_TRUE(deriv.isZeroLength());
  double dist = 0;
  EXPECT_EQ(eOk, line->getDistAtPoint(NyGePoint3d(1.5, 2, 0), dist));
  EXPECT_DOUBLE_EQ(2.5, dist);
  NyGePoint3d point;
  EXPECT_EQ(eOk, line->getPointAtDist(2.5, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1.5, 2, 0), point));
  EXPECT_FALSE(line->isClosed());
}

TEST_F(LineTest, ZeroLengthLineIsDegenerate)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(1, 1, 1), NyGePoint3d(1, 1, 1));
  double end = -1;
  EXPECT_EQ(eOk, line->getEndParam(end));
  EXPECT_EQ(0.0, end);
  NyGePoint3d point;
  EXPECT_EQ(eDegenerateGeometry, line->getPointAtParam(0.0, point));
  double param;
  EXPECT_EQ(eDegenerateGeometry, line->getParamAtPoint(point, param));
  NyGeCurve3d* curve = nullptr;
  EXPECT_EQ(eInvalidInput, line->getGeCurve(curve, NyGeTol()));
  EXPECT_EQ(nullptr, curve);
}

TEST_F(LineTest, GeCurveKeepsTheLineParametersAndSetsBack)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(1, 0, 0), NyGePoint3d(1, 0, 4));
  NyGeCurve3d* curve = nullptr;
  ASSERT_EQ(eOk, line->getGeCurve(curve, NyGeTol()));
  std::unique_ptr<NyGeCurve3d> owned(curve);
  EXPECT_EQ(NyGe::kLineSeg3d, curve->type());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 3), curve->evalPoint(3.0)));

  NyDbLinePtr other = nyDbCreateObject<NyDbLine>();
  EXPECT_EQ(eOk, other->setFromGeCurve(*curve, nullptr, NyGeTol()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 4), other->endPoint()));
  // Without a normal the segment direction's perpendicular vector is taken.
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 4).perpVector(), other->normal()));
  NyGeCircArc3d circle(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), 1.0);
  EXPECT_EQ(eWrongObjectType, other->setFromGeCurve(circle, nullptr, NyGeTol()));
  NyGeVector3d zero(0, 0, 0);
  EXPECT_THROW(other->setFromGeCurve(*curve, &zero, NyGeTol()), NyError);

  NyDbEntityPtr made;
  EXPECT_EQ(eOk, NyDbCurve::createFromGeCurve(*curve, made, nullptr, NyGeTol()));
  EXPECT_NE(nullptr, NyDbLine::cast(made.get()));
}

TEST_F(LineTest, SetNormalRejectsZeroAndNormalises)
{
  NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
  EXPECT_THROW(line->setNormal(NyGeVector3d(0, 0, 1e-11)), NyError);
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), line->normal()));
  line->setNormal(NyGeVector3d(0, 2, 0));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), line->normal()));
  EXPECT_EQ(eOk, line->reverseCurve());
}

TEST_F(LineTest, DwgCopyRoundTripKeepsEveryField)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(1, 2, 3), NyGePoint3d(-4, 5.5, 6));
  line->setThickness(-2.5);
  line->setNormal(NyGeVector3d(1, 1, 0));
  NyDbLinePtr copy = dwgRoundTrip(line.get());
  EXPECT_TRUE(pointsNear(line->startPoint(), copy->startPoint()));
  EXPECT_TRUE(pointsNear(line->endPoint(), copy->endPoint()));
  EXPECT_EQ(-2.5, copy->thickness());
  EXPECT_TRUE(vectorsNear(line->normal(), copy->normal()));
}

TEST_F(LineTest, DwgFilesFromVersion22HoldThePointsInTheCompactForm)
{
  // Both z zero: the bit, start x raw, end x against start x, start y raw, end y against it.
  NyDbLinePtr flat = makeLine(NyGePoint3d(1, 2, 0), NyGePoint3d(3, 2, 0));
  DwgFileRecord flatRecord(NyDb::kDHL_1015);
  static_cast<NyDbLineImpl*>(flat->impl())->dwgOutLineFields(&flatRecord.out);
  const NyUInt64 flatBits = flatRecord.read();
  NyDwgStream& in = flatRecord.in;
  EXPECT_TRUE(in.rdBool());
  EXPECT_EQ(1.0, in.rdRawDouble());
  EXPECT_EQ(3.0, in.rdDefaultDouble(1.0));
  EXPECT_EQ(2.0, in.rdRawDouble());
  EXPECT_EQ(2.0, in.rdDefaultDouble(2.0));
  EXPECT_EQ(0.0, in.rdThickness());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), in.rdExtrusion()));
  EXPECT_EQ(flatBits, in.tell());

  NyDbLinePtr raised = makeLine(NyGePoint3d(1, 2, 0), NyGePoint3d(3, 2, 1));
  DwgFileRecord raisedRecord(NyDb::kDHL_1032);
  static_cast<NyDbLineImpl*>(raised->impl())->dwgOutLineFields(&raisedRecord.out);
  raisedRecord.read();
  NyDwgStream& in2 = raisedRecord.in;
  EXPECT_FALSE(in2.rdBool());
  in2.rdRawDouble();
  in2.rdDefaultDouble(1.0);
  in2.rdRawDouble();
  in2.rdDefaultDouble(2.0);
  EXPECT_EQ(0.0, in2.rdRawDouble());
  EXPECT_EQ(1.0, in2.rdDefaultDouble(0.0));

  // Before version 22 the two points are plain 3D points.
  DwgFileRecord oldRecord(NyDb::kDHL_1014);
  static_cast<NyDbLineImpl*>(raised->impl())->dwgOutLineFields(&oldRecord.out);
  oldRecord.read();
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 0), oldRecord.in.rdPoint3d()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 2, 1), oldRecord.in.rdPoint3d()));

  // And back through the line's reader.
  DwgFileRecord back(NyDb::kDHL_1015);
  static_cast<NyDbLineImpl*>(raised->impl())->dwgOutLineFields(&back.out);
  back.read();
  NyDbLinePtr copy = nyDbCreateObject<NyDbLine>();
  static_cast<NyDbLineImpl*>(copy->impl())->dwgInLineFields(copy.get(), &back.in);
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 2, 1), copy->endPoint()));
}

TEST_F(LineTest, DwgReadRepairsANormalThatIsNotUnit)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  TestDwgFiler filer;
  filer.type = NyDb::kCopyFiler;
  line->NyDbCurve::dwgOutFields(&filer);
  filer.wrPoint3d(NyGePoint3d(0, 0, 0));
  filer.wrPoint3d(NyGePoint3d(1, 0, 0));
  filer.wrDouble(0.0);
  filer.wrVector3d(NyGeVector3d(0, 0, 0));
  filer.seek(0, 0);
  NyDbLinePtr copy = nyDbCreateObject<NyDbLine>();
  EXPECT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), copy->normal()));
}

TEST_F(LineTest, DxfRoundTripAndOptionalGroups)
{
  NyDbLinePtr plain = makeLine(NyGePoint3d(1, 2, 0), NyGePoint3d(3, 4, 0));
  EntityDxfFiler filer;
  NyDbLinePtr copy = dxfRoundTrip(plain.get(), filer);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 11, 21, 31}), filer.codesAfter(L"AcDbLine"));
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 4, 0), copy->endPoint()));

  NyDbLinePtr full = makeLine(NyGePoint3d(1, 2, 3), NyGePoint3d(4, 5, 6));
  full->setThickness(7);
  full->setNormal(NyGeVector3d(0, 1, 0));
  EntityDxfFiler filer2;
  NyDbLinePtr copy2 = dxfRoundTrip(full.get(), filer2);
  EXPECT_EQ((std::vector<int>{39, 10, 20, 30, 11, 21, 31, 210, 220, 230}),
            filer2.codesAfter(L"AcDbLine"));
  EXPECT_EQ(7.0, copy2->thickness());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy2->startPoint()));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), copy2->normal()));

  // A filer that wants defaults gets 39 and 210 for the plain line too.
  EntityDxfFiler filer3;
  filer3.defaults = true;
  plain->dxfOutFields(&filer3);
  EXPECT_TRUE(filer3.has(39));
  EXPECT_TRUE(filer3.has(210));
}

TEST_F(LineTest, DxfR12FormsByVersionAndElevation)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(1, 2, 3), NyGePoint3d(4, 5, 6));
  EntityDxfFiler old;
  old.control.version = NyDb::kDHL_1004;
  line->dxfOutFieldsR12(&old);
  EXPECT_EQ((std::vector<int>{10, 20, 11, 21}), old.codes());

  EntityDxfFiler r12;
  r12.control.version = NyDb::kDHL_1009;
  line->setNormal(NyGeVector3d(0, 0, -1));
  line->dxfOutFieldsR12(&r12);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 11, 21, 31, 210, 220, 230}), r12.codes());

  // Elevation gives both z values unless a z group is there.
  EntityDxfFiler in;
  in.add(10, 1);
  in.add(20, 2);
  in.add(11, 3);
  in.add(21, 4);
  in.add(38, 5);
  in.restart();
  NyDbLinePtr read = nyDbCreateObject<NyDbLine>();
  EXPECT_EQ(eOk, read->dxfInFieldsR12(&in));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 5), read->startPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 4, 5), read->endPoint()));

  EntityDxfFiler withZ;
  withZ.add(10, 1);
  withZ.add(30, 7);
  withZ.add(38, 5);
  withZ.restart();
  NyDbLinePtr read2 = nyDbCreateObject<NyDbLine>();
  EXPECT_EQ(eOk, read2->dxfInFieldsR12(&withZ));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 7), read2->startPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), read2->endPoint()));
}

TEST_F(LineTest, TransformsMirrorAndScaleTheNormalAndThickness)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(1, 0, 0), NyGePoint3d(2, 0, 0));
  line->setThickness(3);
  EXPECT_EQ(eOk, line->transformBy(NyGeMatrix3d::mirroring(
                     NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1)))));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), line->normal()));
  EXPECT_EQ(3.0, line->thickness());
  EXPECT_EQ(eOk, line->transformBy(NyGeMatrix3d::scaling(2.0)));
  EXPECT_DOUBLE_EQ(6.0, line->thickness());
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 0, 0), line->endPoint()));
  // A non-uniform scale is taken as it comes.
  EXPECT_EQ(eOk, line->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(1, 1, 0.5))));
  EXPECT_DOUBLE_EQ(3.0, line->thickness());
}

TEST_F(LineTest, ExtentsIncludeTheThickness)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  line->setThickness(2);
  NyGeExtents3d box;
  EXPECT_EQ(eOk, line->getGeomExtents(box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), box.minPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 2), box.maxPoint()));
}

TEST_F(LineTest, DrawsOneTwoPointPolylineWithItsNormal)
{
  NyDbLinePtr line = makeLine(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 2, 3));
  line->setThickness(4);
  RecordingWorldDraw draw;
  line->setAttributes(&draw.traits);
  EXPECT_TRUE(line->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  const DrawnPrimitive& p = draw.drawn()[0];
  EXPECT_EQ("polyline", p.kind);
  ASSERT_EQ(2u, p.points.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), p.points[1]));
  EXPECT_TRUE(p.hasNormal);
  EXPECT_EQ(-1, p.marker);
  EXPECT_EQ(4.0, draw.traits.thickness);
}
} // namespace
