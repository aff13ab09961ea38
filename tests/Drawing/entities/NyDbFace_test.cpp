// Tests of the 3D face entity: hidden edges on the drawn mesh, plane, DWG compact form and DXF.
#include "EntityTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbFace.h"

namespace
{
class FaceTest : public EntityTest
{
protected:
  NyDbFacePtr makeFace(std::initializer_list<NyGePoint3d> corners)
  {
    NyDbFacePtr face = nyDbCreateObject<NyDbFace>();
    NyUInt16 i = 0;
    for (const NyGePoint3d& c : corners)
      face->setVertexAt(i++, c);
    return face;
  }
};

TEST_F(FaceTest, HiddenEdgesReachTheMeshInItsEdgeOrder)
{
  NyDbFacePtr face = makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  face->makeEdgeInvisibleAt(0);
  face->makeEdgeInvisibleAt(2);
  EXPECT_FALSE(face->isEdgeVisibleAt(2));
  EXPECT_TRUE(face->isEdgeVisibleAt(3));
  EXPECT_THROW(face->isEdgeVisibleAt(4), NyError);
  RecordingWorldDraw draw;
  EXPECT_TRUE(face->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  const DrawnPrimitive& mesh = draw.drawn()[0];
  EXPECT_EQ("mesh", mesh.kind);
  EXPECT_EQ(2, mesh.rows);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 1, 0), mesh.points[2]));
  EXPECT_EQ((std::vector<NyGsMarker>{1, 2, 3, 4}), mesh.edgeMarkers);
  EXPECT_EQ((std::vector<int>{kNyGiInvisible, kNyGiInvisible, kNyGiVisible, kNyGiVisible}),
            mesh.edgeVisibility);

  RecordingWorldDraw extents;
  extents.regen = kNyGiForExtents;
  EXPECT_TRUE(face->worldDraw(&extents));
  ASSERT_EQ(1u, extents.drawn().size());
  EXPECT_EQ("extents", extents.drawn()[0].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 0), extents.drawn()[0].points[1]));
}

TEST_F(FaceTest, PlaneByCorners)
{
  struct Case
  {
    NyGePoint3d fourth;
    NyDb::Planarity planarity;
  };
  const Case cases[] = {{{0, 1, 5}, NyDb::kNonPlanar}, {{0, 1, 0}, NyDb::kPlanar}};
  for (const Case& c : cases)
  {
    NyDbFacePtr face = makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, c.fourth});
    NyGePlane plane;
    NyDb::Planarity planarity;
    EXPECT_EQ(eOk, face->getPlane(plane, planarity));
    EXPECT_EQ(c.planarity, planarity) << "fourth z " << c.fourth.z;
  }
  NyDbFacePtr flat = makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  NyGePlane plane;
  NyDb::Planarity planarity;
  flat->getPlane(plane, planarity);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0.5, 0.5, 0), plane.closestPointTo(NyGePoint3d(0.5, 0.5, 3))));

  NyDbFacePtr dot = nyDbCreateObject<NyDbFace>();
  EXPECT_EQ(eOk, dot->getPlane(plane, planarity));
  EXPECT_EQ(NyDb::kLinear, planarity);
}

TEST_F(FaceTest, DwgCompactFormFromVersion22)
{
  NyDbFacePtr face = makeFace({{1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 2, 0}});
  DwgFileRecord record(NyDb::kDHL_1015);
  face->faceImpl()->dwgOutFaceFields(&record.out);
  const NyUInt64 bits = record.read();
  // Two flag bits, corner 1 as two raw doubles, then three corners of three 2-bit codes each.
  EXPECT_EQ(2u + 128u + 3u * 3u * 2u, bits);

  NyDbFacePtr raised = makeFace({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}});
  raised->makeEdgeInvisibleAt(1);
  for (int version : {NyDb::kDHL_1014, NyDb::kDHL_1032})
  {
    DwgFileRecord back(version);
    raised->faceImpl()->dwgOutFaceFields(&back.out);
    back.read();
    NyDbFacePtr copy = nyDbCreateObject<NyDbFace>();
    copy->faceImpl()->dwgInFaceFields(&back.in);
    NyGePoint3d p;
    copy->getVertexAt(2, p);
    EXPECT_TRUE(pointsNear(NyGePoint3d(7, 8, 9), p)) << "version " << version;
    EXPECT_FALSE(copy->isEdgeVisibleAt(1));
  }
  NyDbFacePtr copy = dwgRoundTrip(raised.get());
  NyGePoint3d p;
  copy->getVertexAt(3, p);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 1), p));
}

TEST_F(FaceTest, DxfForms)
{
  NyDbFacePtr fresh = nyDbCreateObject<NyDbFace>();
  EntityDxfFiler plain;
  fresh->dxfOutFields(&plain);
  EXPECT_FALSE(plain.has(70));

  NyDbFacePtr face = makeFace({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}});
  face->makeEdgeInvisibleAt(3);
  EntityDxfFiler filer;
  NyDbFacePtr copy = dxfRoundTrip(face.get(), filer);
  EXPECT_FALSE(copy->isEdgeVisibleAt(3));
  NyGePoint3d p;
  copy->getVertexAt(1, p);
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 5, 6), p));

  EntityDxfFiler old;
  old.control.version = NyDb::kDHL_1004;
  face->dxfOutFieldsR12(&old);
  EXPECT_EQ((std::vector<int>{10, 20, 11, 21, 12, 22, 13, 23}), old.codes());
  EntityDxfFiler r12;
  r12.control.version = NyDb::kDHL_1009;
  face->dxfOutFieldsR12(&r12);
  r12.restart();
  NyDbFacePtr read = nyDbCreateObject<NyDbFace>();
  EXPECT_EQ(eOk, read->dxfInFieldsR12(&r12));
  read->getVertexAt(2, p);
  EXPECT_TRUE(pointsNear(NyGePoint3d(7, 8, 9), p));
  EXPECT_FALSE(read->isEdgeVisibleAt(3));
}

TEST_F(FaceTest, TransformsAndExtents)
{
  NyDbFacePtr face = makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2}});
  EXPECT_EQ(eOk, face->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1))));
  NyGeExtents3d box;
  EXPECT_EQ(eOk, face->getGeomExtents(box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 2), box.maxPoint()));
}
} // namespace
