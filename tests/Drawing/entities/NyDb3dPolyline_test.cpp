// Tests of the 3D polyline: fit kind words, DWG and DXF records, vertex sequence and transforms.
#include "EntityTestSupport.h"
#include "NyDb3dPolyline.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbObjectIterator.h"
#include "NyDbVertex.h"

namespace
{
class Polyline3dTest : public EntityTest
{
};

TEST_F(Polyline3dTest, FitKindWordsAndTheirFiling)
{
  NyDb3dPolylinePtr polyline = nyDbCreateObject<NyDb3dPolyline>();
  struct Case
  {
    NyDb::Poly3dType type;
    NyInt16 curveType;
    NyInt16 flags;
  };
  for (const Case& c : {Case{NyDb::k3dQuadSplinePoly, 5, 4}, Case{NyDb::k3dCubicSplinePoly, 6, 4},
                        Case{NyDb::k3dSimplePoly, 0, 0}})
  {
    polyline->setPolyTypeFlags(c.type);
    EXPECT_EQ(c.type, polyline->polyType());
    EXPECT_EQ(c.curveType, polyline->curveType());
    NyDb3dPolylinePtr dwg = dwgRoundTrip(polyline.get());
    EXPECT_EQ(c.type, dwg->polyType()) << "type " << c.type;
    EXPECT_EQ(c.flags, dwg->polylineFlags()) << "type " << c.type;
  }
  EXPECT_THROW(polyline->setPolyTypeFlags(static_cast<NyDb::Poly3dType>(3)), NyError);

  // DWG keeps only the closed bit of the other flags; DXF writes 8 beside them.
  polyline->makeClosed();
  polyline->polylineImpl()->m_polylineFlags |= 0x80;
  EXPECT_EQ(1, dwgRoundTrip(polyline.get())->polylineFlags());
  EntityDxfFiler filer;
  NyDb3dPolylinePtr dxf = dxfRoundTrip(polyline.get(), filer);
  EXPECT_EQ((std::vector<int>{66, 10, 20, 30, 70}), filer.codesAfter(L"AcDb3dPolyline"));
  EXPECT_EQ(0x89, dxf->polylineFlags());

  EntityDxfFiler bag;
  bag.type = NyDb::kBagFiler;
  polyline->dxfOutFields(&bag);
  EXPECT_EQ((std::vector<int>{66, 10, 20, 30, 70, 40, 41, 210, 220, 230, 71, 72, 73, 74, 75}),
            bag.codesAfter(L"AcDb3dPolyline"));
}

TEST_F(Polyline3dTest, VerticesFollowATransformAndTheSequenceTakesOnlyTheirClass)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  NyDb3dPolylinePtr polyline = nyDbCreateObject<NyDb3dPolyline>();
  NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(polyline.get());
  for (double x : {1.0, 2.0})
  {
    NyDb3dPolylineVertexPtr vertex = nyDbCreateObject<NyDb3dPolylineVertex>();
    vertex->setPosition(NyGePoint3d(x, 0, 0));
    polyline->appendVertex(vertex.get());
  }
  NyDb2dVertexPtr foreign = nyDbCreateObject<NyDb2dVertex>();
  EXPECT_THROW(polyline->polylineImpl()->appendEntity(foreign.get()), NyError);

  EXPECT_EQ(eOk, polyline->transformBy(NyGeMatrix3d::translation(NyGeVector3d(0, 0, 5))));
  std::vector<NyGePoint3d> points;
  for (NyDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    points.push_back(polyline->openVertex(it->objectId(), NyDb::kForRead)->position());
  ASSERT_EQ(2u, points.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 5), points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 5), points[1]));
  polyline = nullptr;
  space = nullptr;
}
} // namespace
