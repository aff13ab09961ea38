// Tests of the 2D polyline and the polyline base: vertex sequences read from DXF, the audit of
// sub-entity properties, filing, transforms, the two-vertex repair and drawing.
#include "EntityTestSupport.h"
#include "Ge/NyGePlane.h"
#include "NyAuditInfo.h"
#include "NyDb2dPolyline.h"
#include "NyDbBlockBegin.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbLine.h"
#include "NyDbObjectIterator.h"
#include "NyDbVertex.h"
#include "NyDbXrecord.h"

namespace
{
// A loader stand-in: reads the record at group 0 into a new object of the database (vertices
// read their own groups) and skips to the next record.
class SequenceController : public TestController
{
public:
  NyDbObject* readDxfObject(NyDbDxfFiler* filer) override
  {
    filer->nextItem();
    NyString type;
    filer->rdString(type);
    NyDbObjectPtr object;
    if (type == NyString(L"VERTEX"))
      object = nyDbCreateObject<NyDb2dVertex>();
    else if (type == NyString(L"SEQEND"))
      object = NyDbObjectPtr(new NyDbSequenceEnd(), kNyRxObjAttach);
    else if (type == NyString(L"LINE"))
      object = nyDbCreateObject<NyDbLine>();
    if (object.isNull()) return nullptr;
    if (NyDb2dVertex* vertex = NyDb2dVertex::cast(object.get())) vertex->dxfInFields(filer);
    while (!filer->atEndOfObject())
      filer->nextItem();
    db->addNyDbObject(object.get());
    object->addRef();
    return object.get();
  }
};

class SequenceFiler : public EntityDxfFiler
{
public:
  NyDbFilerController* controller() const override
  {
    return const_cast<SequenceController*>(&sequence);
  }
  // A finished list answers no further record.
  int nextItem() override
  {
    const int code = EntityDxfFiler::nextItem();
    return current < groups.size() ? code : -1;
  }
  bool atEndOfObject() override { return nextIndex() >= groups.size() || peekCode() == 0; }
  bool atEOF() const override { return nextIndex() >= groups.size(); }
  void record(const wchar_t* type) { addText(0, NyString(type)); }
  void vertex(double x)
  {
    record(L"VERTEX");
    addText(100, NyString(L"AcDbVertex"));
    addText(100, NyString(L"AcDb2dVertex"));
    add(10, x);
  }

  SequenceController sequence;
};

class CollectingAudit : public NyAuditInfo
{
public:
  std::vector<std::string> values;
  void printError(const NyRxObject*, const NyString& value, const NyString&,
                  const NyString&) override
  {
    values.push_back(static_cast<const char*>(value));
  }
};

class Polyline2dTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    m_seqEnd = !NyDbSequenceEnd::desc();
    if (m_seqEnd) NyDbSequenceEnd::rxInit();
    m_xrecord = !NyDbXrecord::desc();
    if (m_xrecord) NyDbXrecord::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(0);
    polyline = nyDbCreateObject<NyDb2dPolyline>();
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(polyline.get());
    filer.sequence.db = db.get();
  }
  void TearDown() override
  {
    polyline = nullptr;
    db = nullptr;
    if (m_seqEnd) NyDbSequenceEnd::rxUninit();
    if (m_xrecord) NyDbXrecord::rxUninit();
    EntityTest::TearDown();
  }

  NyDbObjectId addVertex(double x, double y, double bulge = 0.0)
  {
    NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
    vertex->setPosition(NyGePoint3d(x, y, 0));
    vertex->setBulge(bulge);
    return polyline->appendVertex(vertex.get());
  }
  std::vector<NyDbObjectId> vertexIds()
  {
    std::vector<NyDbObjectId> ids;
    for (NyDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  NyDb2dVertexPtr vertexAt(size_t index)
  {
    return polyline->openVertex(vertexIds().at(index), NyDb::kForWrite);
  }
  NyResult readSequence()
  {
    filer.restart();
    return readDxfSubentities(polyline->polylineImpl(), polyline.get(), &filer);
  }

  NyDbDatabasePtr db;
  NyDb2dPolylinePtr polyline;
  SequenceFiler filer;
  bool m_seqEnd = false;
  bool m_xrecord = false;
};

TEST_F(Polyline2dTest, AVertexSequenceEndsAtItsSequenceEnd)
{
  filer.vertex(1);
  filer.vertex(2);
  filer.record(L"SEQEND");
  EXPECT_EQ(eOk, readSequence());
  ASSERT_EQ(2u, vertexIds().size());
  EXPECT_EQ(2.0, vertexAt(1)->position().x);
  const NyDbObjectId end = polyline->polylineImpl()->sequenceEndId();
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(polyline->objectId(), end.openObject()->ownerId());
  EXPECT_EQ(polyline->objectId(), vertexAt(0)->ownerId());
}

TEST_F(Polyline2dTest, AForeignEntityEndsTheSequenceAndGoesToTheBlock)
{
  filer.record(L"VERTEX");
  filer.record(L"LINE");
  filer.record(L"VERTEX");
  filer.record(L"SEQEND");
  EXPECT_EQ(eOk, readSequence());
  EXPECT_EQ(1u, vertexIds().size());
  // The second vertex is left to the caller.
  EXPECT_EQ(2u, filer.nextIndex());
  NyDbObjectPtr space = db->getModelSpaceId().openObject();
  int lines = 0;
  for (NyDbObjectIteratorPtr it = NyDbBlockTableRecord::cast(space.get())->newIterator();
       !it->done(); it->step())
    if (NyDbLine::cast(it->entity().get())) ++lines;
  EXPECT_EQ(1, lines);
}

TEST_F(Polyline2dTest, AGroupOtherThanARecordStartIsABadSequence)
{
  filer.record(L"VERTEX");
  filer.addInt(5, 0x2A);
  try
  {
    readSequence();
    ADD_FAILURE() << "no error for group 5";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eBadDxfSequence, error.code());
  }
  EXPECT_EQ(1u, vertexIds().size());
}

TEST_F(Polyline2dTest, ABagFilerOutOfItemsEndsQuietlyAndTheLoadMakesTheSequenceEnd)
{
  filer.type = NyDb::kBagFiler;
  filer.record(L"VERTEX");
  filer.record(L"VERTEX");
  EXPECT_EQ(eOk, readSequence());
  EXPECT_EQ(2u, vertexIds().size());
  EXPECT_TRUE(polyline->polylineImpl()->sequenceEndId().isNull());
  polyline->polylineImpl()->composeForLoad(polyline.get(), 0, NyDb::kDHL_CURRENT, nullptr);
  EXPECT_FALSE(polyline->polylineImpl()->sequenceEndId().isNull());
}

TEST_F(Polyline2dTest, DxfInGivesUnsetVertexWidthsTheDefaults)
{
  filer.addText(100, NyString(L"AcDb2dPolyline"));
  filer.addInt(66, 1);
  filer.add(10, 0);
  filer.add(20, 0);
  filer.add(30, 4);
  filer.add(40, 1);
  filer.add(41, 2);
  filer.record(L"VERTEX");
  filer.addText(100, NyString(L"AcDbVertex"));
  filer.addText(100, NyString(L"AcDb2dVertex"));
  filer.add(10, 3);
  filer.record(L"VERTEX");
  filer.addText(100, NyString(L"AcDbVertex"));
  filer.addText(100, NyString(L"AcDb2dVertex"));
  filer.add(41, 5);
  filer.record(L"SEQEND");
  filer.restart();
  EXPECT_EQ(eOk, polyline->dxfIn(&filer));
  EXPECT_EQ(4.0, polyline->elevation());
  ASSERT_EQ(2u, vertexIds().size());
  EXPECT_EQ(1.0, vertexAt(0)->startWidth());
  EXPECT_EQ(2.0, vertexAt(0)->endWidth());
  EXPECT_EQ(1.0, vertexAt(1)->startWidth());
  EXPECT_EQ(5.0, vertexAt(1)->endWidth());
}

TEST_F(Polyline2dTest, AuditMovesSubentitiesToTheOwnersPropertiesWhenFixing)
{
  addVertex(0, 0);
  addVertex(1, 0);
  polyline->polylineImpl()->ensureSequenceEnd();
  const NyDbObjectId defpoints = db->getLayerDefpointsId(true);
  vertexAt(1)->setLayer(defpoints, false);
  for (bool fix : {false, true})
  {
    CollectingAudit audit;
    audit.setFixErrors(fix);
    polyline->polylineImpl()->audit(polyline.get(), &audit);
    ASSERT_EQ(1u, audit.values.size()) << "fix " << fix;
    EXPECT_NE(std::string::npos, audit.values[0].find("doesn't match to owner"));
    EXPECT_EQ(1, audit.numErrors());
    EXPECT_EQ(fix ? 1 : 0, audit.numFixes());
    EXPECT_EQ(fix ? polyline->layerId() : defpoints, vertexAt(1)->layerId()) << "fix " << fix;
  }
}

TEST_F(Polyline2dTest, AuditAcceptsOnlyTheKnownSurfaceTypes)
{
  addVertex(0, 0);
  addVertex(1, 0);
  polyline->polylineImpl()->ensureSequenceEnd();
  struct Case
  {
    NyInt16 type;
    bool reported;
  };
  for (const Case& c : {Case{0, false}, Case{5, false}, Case{6, false}, Case{8, false},
                        Case{7, true}, Case{-1, true}})
  {
    polyline->polylineImpl()->m_surfaceType = c.type;
    CollectingAudit audit;
    audit.setFixErrors(true);
    polyline->polylineImpl()->audit(polyline.get(), &audit);
    EXPECT_EQ(c.reported ? 1 : 0, audit.numErrors()) << "type " << c.type;
    EXPECT_EQ(c.reported ? 0 : c.type, polyline->curveType()) << "type " << c.type;
  }
}

TEST_F(Polyline2dTest, ASingleVertexIsCompletedToTwo)
{
  addVertex(3, 4);
  polyline->polylineImpl()->composeForLoad(polyline.get(), 0, NyDb::kDHL_CURRENT, nullptr);
  ASSERT_EQ(2u, vertexIds().size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 4, 0), vertexAt(1)->position()));

  // An audit that only looks counts the finding and adds nothing.
  NyDb2dPolylinePtr lone = nyDbCreateObject<NyDb2dPolyline>();
  NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(lone.get());
  CollectingAudit audit;
  lone->polylineImpl()->repairTwoVertices(lone.get(), &audit);
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(0, audit.numFixes());
  EXPECT_TRUE(lone->vertexIterator()->done());
}

TEST_F(Polyline2dTest, DxfGroupsOfTheHeader)
{
  EntityDxfFiler plain;
  polyline->dxfOutFields(&plain);
  EXPECT_EQ((std::vector<int>{66, 10, 20, 30}), plain.codesAfter(L"AcDb2dPolyline"));

  EntityDxfFiler bag;
  bag.type = NyDb::kBagFiler;
  polyline->dxfOutFields(&bag);
  EXPECT_EQ((std::vector<int>{66, 10, 20, 30, 70, 40, 41, 71, 72, 73, 74, 210, 220, 230, 75}),
            bag.codesAfter(L"AcDb2dPolyline"));

  polyline = nyDbCreateObject<NyDb2dPolyline>();
  polyline->setElevation(2);
  polyline->setThickness(3);
  polyline->setDefaultStartWidth(0.5);
  polyline->setDefaultEndWidth(0.75);
  polyline->setNormal(NyGeVector3d(0, 1, 0));
  polyline->setPolyTypeFlags(NyDb::k2dQuadSplinePoly);
  polyline->makeClosed();
  EntityDxfFiler full;
  NyDb2dPolylinePtr dxf = dxfRoundTrip(polyline.get(), full);
  NyDb2dPolylinePtr dwg = dwgRoundTrip(polyline.get());
  for (NyDb2dPolyline* copy : {dxf.get(), dwg.get()})
  {
    EXPECT_EQ(2.0, copy->elevation());
    EXPECT_EQ(3.0, copy->thickness());
    EXPECT_EQ(0.5, copy->defaultStartWidth());
    EXPECT_EQ(0.75, copy->defaultEndWidth());
    EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), copy->normal()));
    EXPECT_EQ(NyDb::k2dQuadSplinePoly, copy->polyType());
    EXPECT_TRUE(copy->isClosed());
  }

  struct Case
  {
    bool with30;
    double elevation;
  };
  for (const Case& c : {Case{false, 5.0}, Case{true, 2.0}})
  {
    EntityDxfFiler r12;
    if (c.with30) r12.add(30, 2);
    r12.add(38, 5);
    r12.restart();
    NyDb2dPolylinePtr read = nyDbCreateObject<NyDb2dPolyline>();
    EXPECT_EQ(eOk, read->dxfInFieldsR12(&r12));
    EXPECT_EQ(c.elevation, read->elevation()) << "with 30 " << c.with30;
  }
}

TEST_F(Polyline2dTest, PolyTypeFollowsTheFitFlags)
{
  struct Case
  {
    NyDb::Poly2dType set;
    NyDb::Poly2dType expected;
    NyInt16 curveType;
  };
  for (const Case& c : {Case{NyDb::k2dFitCurvePoly, NyDb::k2dFitCurvePoly, 0},
                        Case{NyDb::k2dQuadSplinePoly, NyDb::k2dQuadSplinePoly, 5},
                        Case{NyDb::k2dCubicSplinePoly, NyDb::k2dCubicSplinePoly, 6},
                        Case{NyDb::k2dSimplePoly, NyDb::k2dSimplePoly, 6}})
  {
    polyline->setPolyTypeFlags(c.set);
    EXPECT_EQ(c.expected, polyline->polyType());
    EXPECT_EQ(c.curveType, polyline->curveType());
  }
  // Curve fit wins over spline fit.
  polyline->polylineImpl()->m_polylineFlags = 6;
  EXPECT_EQ(NyDb::k2dFitCurvePoly, polyline->polyType());
}

TEST_F(Polyline2dTest, TransformsCarryEveryVertex)
{
  addVertex(1, 0, 0.5);
  addVertex(2, 0, 0.0);
  vertexAt(0)->setStartWidth(1);
  polyline->setDefaultStartWidth(1);
  polyline->setElevation(1);
  const NyGeMatrix3d mirror =
      NyGeMatrix3d::mirroring(NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)));
  EXPECT_EQ(eOk, polyline->transformBy(mirror));
  EXPECT_EQ(-0.5, vertexAt(0)->bulge());
  EXPECT_EQ(1.0, polyline->defaultStartWidth());
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, 0, 1), polyline->vertexPosition(*vertexAt(0))));

  EXPECT_EQ(eOk, polyline->transformBy(NyGeMatrix3d::scaling(2.0) *
                                       NyGeMatrix3d::translation(NyGeVector3d(0, 0, 3))));
  EXPECT_EQ(2.0, polyline->defaultStartWidth());
  EXPECT_EQ(2.0, vertexAt(0)->startWidth());
  EXPECT_EQ(8.0, polyline->elevation());
  EXPECT_TRUE(pointsNear(NyGePoint3d(-2, 0, 8), polyline->vertexPosition(*vertexAt(0))));

  NyGeMatrix3d squash;
  squash.setToScaling(NyGeScale3d(1, 2, 1));
  EXPECT_EQ(eCannotScaleNonUniformly, polyline->transformBy(squash));
}

TEST_F(Polyline2dTest, DrawsTheVerticesOnTheCurveAsOnePline)
{
  addVertex(0, 0);
  addVertex(1, 1);
  addVertex(2, 0);
  vertexAt(1)->setVertexType(NyDb::k2dSplineCtlVertex);
  RecordingWorldDraw draw;
  EXPECT_TRUE(polyline->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ(2u, draw.drawn()[0].plineVerts);

  NyDb2dPolylinePtr empty = nyDbCreateObject<NyDb2dPolyline>();
  RecordingWorldDraw none;
  EXPECT_TRUE(empty->worldDraw(&none));
  EXPECT_TRUE(none.drawn().empty());

  NyGePoint3d end;
  EXPECT_EQ(eOk, polyline->getEndPoint(end));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), end));
  double param = 0.0;
  EXPECT_EQ(eOk, polyline->getEndParam(param));
  EXPECT_EQ(1.0, param);
}
// An open polyline (0,0) -> (2,0) straight, then a counter-clockwise half circle to (2,2)
// around (2,1); and a closed two-vertex full circle of diameter 2.
TEST_F(Polyline2dTest, CurveQueriesAlongStraightAndArcSegments)
{
  addVertex(0, 0);
  addVertex(2, 0, 1.0);
  addVertex(2, 2);
  polyline->setElevation(3);
  struct Case
  {
    double param;
    NyGePoint3d point;
    double dist;
    NyGeVector3d deriv;
  };
  for (const Case& c : {Case{0.0, NyGePoint3d(0, 0, 3), 0.0, NyGeVector3d(2, 0, 0)},
                        Case{0.5, NyGePoint3d(1, 0, 3), 1.0, NyGeVector3d(2, 0, 0)},
                        Case{1.5, NyGePoint3d(3, 1, 3), 2.0 + kPi / 2, NyGeVector3d(0, 1, 0)},
                        Case{2.0, NyGePoint3d(2, 2, 3), 2.0 + kPi, NyGeVector3d(-1, 0, 0)}})
  {
    NyGePoint3d point;
    EXPECT_EQ(eOk, polyline->getPointAtParam(c.param, point)) << c.param;
    EXPECT_TRUE(pointsNear(c.point, point)) << c.param;
    double dist = -1.0;
    EXPECT_EQ(eOk, polyline->getDistAtParam(c.param, dist)) << c.param;
    EXPECT_NEAR(c.dist, dist, 1e-9) << c.param;
    double param = -1.0;
    EXPECT_EQ(eOk, polyline->getParamAtDist(c.dist, param)) << c.param;
    EXPECT_NEAR(c.param, param, 1e-9);
    NyGeVector3d deriv;
    EXPECT_EQ(eOk, polyline->getFirstDeriv(c.param, deriv)) << c.param;
    EXPECT_TRUE(vectorsNear(c.deriv, deriv)) << c.param;
  }
  NyGePoint3d point;
  double value = 0.0;
  EXPECT_EQ(eInvalidInput, polyline->getPointAtParam(2.5, point));
  EXPECT_EQ(eInvalidInput, polyline->getPointAtParam(-0.1, point));
  EXPECT_EQ(eInvalidInput, polyline->getDistAtParam(2.5, value));
  EXPECT_EQ(eInvalidInput, polyline->getParamAtDist(10.0, value));

  NyDb2dPolylinePtr circle = nyDbCreateObject<NyDb2dPolyline>();
  for (double x : {0.0, 2.0})
  {
    NyDb2dVertexPtr vertex = nyDbCreateObject<NyDb2dVertex>();
    vertex->setPosition(NyGePoint3d(x, 0, 0));
    vertex->setBulge(1.0);
    circle->appendVertex(vertex.get());
  }
  circle->makeClosed();
  EXPECT_EQ(eOk, circle->getEndParam(value));
  EXPECT_EQ(2.0, value);
  EXPECT_EQ(eOk, circle->getDistAtParam(2.0, value));
  EXPECT_NEAR(2 * kPi, value, 1e-9);
  EXPECT_EQ(eOk, circle->getPointAtParam(1.5, point));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 0), point));
  // Beyond the length a closed polyline goes on into its next lap.
  EXPECT_EQ(eOk, circle->getParamAtDist(2 * kPi + kPi / 2, value));
  EXPECT_NEAR(2.5, value, 1e-9);
}
TEST_F(Polyline2dTest, ClosingAModifiedPolylineMakesItsSequenceEnd)
{
  addVertex(0, 0);
  addVertex(1, 0);
  const NyDbObjectId id = polyline->objectId();
  EXPECT_TRUE(polyline->polylineImpl()->sequenceEndId().isNull());
  polyline = nullptr;
  NyDbObjectPtr reopened = id.openObject(NyDb::kForRead);
  NyDb2dPolyline* closed = NyDb2dPolyline::cast(reopened.get());
  ASSERT_NE(nullptr, closed);
  const NyDbObjectId end = closed->polylineImpl()->sequenceEndId();
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(id, end.openObject()->ownerId());
}
TEST_F(Polyline2dTest, VertexIdentifiersSurviveASaveToAnOlderVersion)
{
  addVertex(0, 0);
  addVertex(1, 0);
  vertexAt(1)->setVertexIdentifier(9);
  struct Case
  {
    int version;
    bool kept;
  };
  for (const Case& c :
       {Case{NyDb::kDHL_1009, false}, Case{NyDb::kDHL_1024, false}, Case{NyDb::kDHL_1015, true}})
  {
    polyline->polylineImpl()->decomposeForSave(polyline.get(), 0, c.version);
    // A vertex without an identifier gets no record.
    EXPECT_TRUE(vertexAt(0)->extensionDictionary().isNull()) << c.version;
    EXPECT_EQ(c.kept, !vertexAt(1)->extensionDictionary().isNull()) << c.version;
  }
  vertexAt(1)->setVertexIdentifier(0);
  polyline->polylineImpl()->composeForLoad(polyline.get(), 1, NyDb::kDHL_1015, nullptr);
  EXPECT_EQ(9, vertexAt(1)->vertexIdentifier());
}
} // namespace
