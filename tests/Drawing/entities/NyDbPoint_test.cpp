// Tests of the point entity: symbols by display mode, filing, transforms and extents.
#include "EntityTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbPoint.h"

namespace
{
class PointTest : public EntityTest
{
protected:
  NyDbPointPtr makePoint(const NyGePoint3d& at)
  {
    NyDbPointPtr point = nyDbCreateObject<NyDbPoint>();
    point->setPosition(at);
    return point;
  }
};

TEST_F(PointTest, WithoutADatabaseDisplayDrawsTheDot)
{
  NyDbPointPtr point = makePoint(NyGePoint3d(1, 2, 3));
  RecordingWorldDraw draw;
  EXPECT_TRUE(point->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  EXPECT_EQ("polyline", draw.drawn()[0].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), draw.drawn()[0].points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), draw.drawn()[0].points[1]));
  NyGeExtents3d box;
  EXPECT_EQ(eOk, point->getGeomExtents(box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), box.maxPoint()));
}

TEST_F(PointTest, SquareCircleAndPlusOfMode98)
{
  NyDbPointPtr point = makePoint(NyGePoint3d(10, 0, 0));
  RecordingWorldDraw::Geometry geometry;
  point->pointImpl()->drawSymbol(geometry, 98, 10.0);
  ASSERT_EQ(4u, geometry.drawn.size());
  EXPECT_EQ(5u, geometry.drawn[0].points.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(5, -5, 0), geometry.drawn[0].points[0]));
  EXPECT_EQ("circle", geometry.drawn[1].kind);
  EXPECT_EQ(5.0, geometry.drawn[1].radius);
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 0, 0), geometry.drawn[1].center));
  EXPECT_TRUE(pointsNear(NyGePoint3d(20, 0, 0), geometry.drawn[2].points[1]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 10, 0), geometry.drawn[3].points[1]));
  EXPECT_TRUE(geometry.transforms.empty());

  // A rotated cross: the arms turn with the symbol's angle.
  point->setEcsRotation(-kPi / 4);
  RecordingWorldDraw::Geometry cross;
  point->pointImpl()->drawSymbol(cross, 3, 2.0);
  ASSERT_EQ(2u, cross.drawn.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 2, 0), cross.drawn[0].points[1]));
}

TEST_F(PointTest, FilingKeepsEveryField)
{
  NyDbPointPtr point = makePoint(NyGePoint3d(1, 2, 3));
  point->setThickness(4);
  point->setNormal(NyGeVector3d(0, 1, 0));
  point->setEcsRotation(0.5);
  EntityDxfFiler filer;
  NyDbPointPtr dxf = dxfRoundTrip(point.get(), filer);
  NyDbPointPtr dwg = dwgRoundTrip(point.get());
  for (NyDbPoint* copy : {dxf.get(), dwg.get()})
  {
    EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->position()));
    EXPECT_EQ(4.0, copy->thickness());
    EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), copy->normal()));
    EXPECT_NEAR(0.5, copy->ecsRotation(), 1e-12);
  }
  NyDbPointPtr plain = nyDbCreateObject<NyDbPoint>();
  EntityDxfFiler defaults;
  plain->dxfOutFields(&defaults);
  EXPECT_EQ((std::vector<int>{10, 20, 30}), defaults.codesAfter(L"AcDbPoint"));

  EntityDxfFiler r12;
  r12.add(10, 1);
  r12.add(20, 2);
  r12.add(38, 6);
  r12.add(210, 0);
  r12.add(220, 0);
  r12.add(230, 2);
  r12.restart();
  NyDbPointPtr read = nyDbCreateObject<NyDbPoint>();
  EXPECT_EQ(eOk, read->dxfInFieldsR12(&r12));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 6), read->position()));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), read->normal()));
}

TEST_F(PointTest, MirrorTurnsTheSymbolAngle)
{
  NyDbPointPtr point = makePoint(NyGePoint3d(0, 0, 0));
  point->setEcsRotation(kPi / 6);
  EXPECT_EQ(eOk, point->transformBy(NyGeMatrix3d::mirroring(
                     NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)))));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), point->normal()));
  EXPECT_NEAR(5 * kPi / 6, point->ecsRotation(), 1e-12);
}
} // namespace

#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"

namespace
{
TEST_F(PointTest, APointOnDefpointsTakesTheTraitsOfLayerZero)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(0);
  NyDbPointPtr point = makePoint(NyGePoint3d(0, 0, 0));
  point->setDatabaseDefaults(db.get());

  const NyDbObjectId defpoints = db->getLayerDefpointsId(true);
  ASSERT_FALSE(defpoints.isNull());
  point->setLayer(defpoints);
  RecordingDrawTraits traits;
  point->setAttributes(&traits);
  EXPECT_EQ(db->getLayerZeroId().stub(), traits.layer);
}
} // namespace
