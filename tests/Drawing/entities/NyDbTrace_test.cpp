// Tests of the solid and trace entities: corners in the OCS of files, both DXF forms, DWG,
// transforms, planarity and extents.
#include "EntityTestSupport.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbTrace.h"

namespace
{
class TraceTest : public EntityTest
{
protected:
  NyDbSolidPtr makeSolid(std::initializer_list<NyGePoint3d> corners)
  {
    NyDbSolidPtr solid = nyDbCreateObject<NyDbSolid>();
    unsigned int i = 0;
    for (const NyGePoint3d& c : corners)
      solid->setPointAt(i++, c);
    return solid;
  }
  static NyGePoint3d corner(const NyDbTrace* trace, unsigned int i)
  {
    NyGePoint3d p;
    trace->getPointAt(i, p);
    return p;
  }
};

TEST_F(TraceTest, ClassesAndMarkers)
{
  NyRxClass* solid = nyClassByName(NyString(L"AcDbSolid"));
  ASSERT_NE(nullptr, solid);
  EXPECT_EQ(NyString(L"SOLID"), solid->dxfName());
  EXPECT_EQ(NyDbEntity::desc(), solid->myParent());
  EXPECT_EQ(NyString(L"TRACE"), NyDbTrace::desc()->dxfName());

  NyDbSolidPtr fresh = nyDbCreateObject<NyDbSolid>();
  EntityDxfFiler filer;
  fresh->dxfOutFields(&filer);
  EXPECT_EQ((std::vector<int>{10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}),
            filer.codesAfter(L"AcDbTrace"));
  EXPECT_FALSE(fresh->isPlanar());
  EXPECT_TRUE(nyDbCreateObject<NyDbTrace>()->isPlanar());
  NyGePoint3d p;
  EXPECT_THROW(fresh->getPointAt(4, p), NyError);
}

TEST_F(TraceTest, OcsCornersInFilesWorldCornersInMemory)
{
  NyDbSolidPtr solid = makeSolid({{1, 2, 3}, {2, 2, 3}, {1, 3, 3}, {2, 3, 3}});
  solid->setNormal(NyGeVector3d(0, 0, -1));
  solid->setThickness(0.5);
  EntityDxfFiler filer;
  NyDbSolidPtr copy = dxfRoundTrip(solid.get(), filer);
  EXPECT_DOUBLE_EQ(-1.0, filer.real(10));
  EXPECT_DOUBLE_EQ(-3.0, filer.real(30));
  EXPECT_TRUE(filer.has(39));
  EXPECT_TRUE(filer.has(210));
  NyDbSolidPtr dwg = dwgRoundTrip(solid.get());
  for (unsigned int i = 0; i < 4; ++i)
  {
    EXPECT_TRUE(pointsNear(corner(solid.get(), i), corner(copy.get(), i))) << "corner " << i;
    EXPECT_TRUE(pointsNear(corner(solid.get(), i), corner(dwg.get(), i))) << "corner " << i;
  }
  EXPECT_EQ(0.5, dwg->thickness());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), dwg->normal()));
}

TEST_F(TraceTest, CornersShareOneElevation)
{
  // DXF: corners 2 to 4 take corner 1's z.
  EntityDxfFiler in;
  in.addText(100, NyString(L"AcDbTrace"));
  in.add(10, 0);
  in.add(20, 0);
  in.add(30, 5);
  in.add(11, 1);
  in.add(21, 0);
  in.add(31, 9);
  in.restart();
  NyDbTracePtr trace = nyDbCreateObject<NyDbTrace>();
  ASSERT_EQ(eOk, trace->dxfInFields(&in));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 0, 5), corner(trace.get(), 1)));

  // DWG: only corner 1's OCS z is written.
  NyDbSolidPtr solid = makeSolid({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}});
  NyDbSolidPtr copy = dwgRoundTrip(solid.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 1), corner(copy.get(), 3)));

  // R12: the elevation overrides every z; without it the z groups stay.
  for (double elevation : {7.0, 0.0})
  {
    EntityDxfFiler r12;
    r12.add(10, 1);
    r12.add(30, 2);
    r12.add(38, elevation);
    r12.restart();
    NyDbSolidPtr read = nyDbCreateObject<NyDbSolid>();
    EXPECT_EQ(eOk, read->dxfInFieldsR12(&r12));
    EXPECT_EQ(elevation == 0.0 ? 2.0 : 7.0, corner(read.get(), 0).z);
    EXPECT_EQ(elevation == 0.0 ? 0.0 : 7.0, corner(read.get(), 3).z);
  }
}

TEST_F(TraceTest, R12FormsByVersion)
{
  NyDbSolidPtr solid = makeSolid({{1, 2, 3}, {2, 2, 3}, {1, 3, 3}, {2, 3, 3}});
  EntityDxfFiler old;
  old.control.version = NyDb::kDHL_1004;
  solid->dxfOutFieldsR12(&old);
  EXPECT_EQ((std::vector<int>{38, 10, 20, 11, 21, 12, 22, 13, 23}), old.codes());
  EntityDxfFiler r12;
  r12.control.version = NyDb::kDHL_1009;
  solid->dxfOutFieldsR12(&r12);
  EXPECT_FALSE(r12.has(38));
  EXPECT_TRUE(r12.has(33));
}

TEST_F(TraceTest, TransformsAcceptEveryMatrix)
{
  NyDbTracePtr trace = nyDbCreateObject<NyDbTrace>();
  trace->setPointAt(1, NyGePoint3d(1, 1, 0));
  trace->setThickness(3);
  EXPECT_EQ(eOk, trace->transformBy(NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1))));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 0), corner(trace.get(), 1)));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), trace->normal()));
  EXPECT_EQ(3.0, trace->thickness());

  NyGePlane plane;
  NyDb::Planarity planarity;
  EXPECT_EQ(eOk, trace->getPlane(plane, planarity));
  EXPECT_EQ(NyDb::kPlanar, planarity);

  NyGeExtents3d box;
  EXPECT_EQ(eOk, trace->getGeomExtents(box));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 3), box.maxPoint()));
}
} // namespace

namespace
{
class TraceDrawTest : public TraceTest
{
protected:
  const DrawnPrimitive& onlyShell(const RecordingViewportDraw& draw)
  {
    EXPECT_EQ(1u, draw.drawn().size());
    return draw.drawn().at(0);
  }
};

TEST_F(TraceDrawTest, WorldDrawAnswersOnlyTheExtentsPass)
{
  NyDbSolidPtr solid = makeSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  solid->setThickness(2);
  RecordingWorldDraw display;
  EXPECT_FALSE(solid->worldDraw(&display));
  EXPECT_TRUE(display.drawn().empty());
  RecordingWorldDraw extents;
  extents.regen = kNyGiForExtents;
  EXPECT_TRUE(solid->worldDraw(&extents));
  ASSERT_EQ(1u, extents.drawn().size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 2), extents.drawn()[0].points[1]));
}

TEST_F(TraceDrawTest, FlatOutlines)
{
  // Square in file order: the simple shell c1, c2, c4, c3.
  RecordingViewportDraw square;
  makeSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}})->viewportDraw(&square);
  const DrawnPrimitive& simple = onlyShell(square);
  EXPECT_EQ((std::vector<NyInt32>{4, 0, 1, 2, 3}), simple.faceList);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 0), simple.points[2]));
  EXPECT_EQ((std::vector<NyGsMarker>{1, 2, 3, 4}), simple.edgeMarkers);
  EXPECT_TRUE(simple.edgeVisibility.empty());

  // Corners in ring order: c1-c3 crosses c2-c4 at (0.5, 0.5), two triangles.
  RecordingViewportDraw ring;
  makeSolid({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})->viewportDraw(&ring);
  const DrawnPrimitive& split = onlyShell(ring);
  EXPECT_EQ((std::vector<NyInt32>{3, 0, 1, 4, 3, 4, 2, 3}), split.faceList);
  ASSERT_EQ(5u, split.points.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0.5, 0.5, 0), split.points[4]));
  EXPECT_EQ((std::vector<NyGsMarker>{1, 2, 3, 2, 4, 3}), split.edgeMarkers);

  // Corner 4 on corner 1: a triangle whose edge c3-c2 is hidden.
  RecordingViewportDraw triangle;
  makeSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}})->viewportDraw(&triangle);
  const DrawnPrimitive& three = onlyShell(triangle);
  EXPECT_EQ((std::vector<NyInt32>{3, 1, 0, 2}), three.faceList);
  EXPECT_EQ((std::vector<int>{kNyGiVisible, kNyGiVisible, kNyGiInvisible}), three.edgeVisibility);
}

TEST_F(TraceDrawTest, FilledOnlyWhenSeenAlongTheNormal)
{
  NyDbSolidPtr solid = makeSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  RecordingViewportDraw along;
  solid->viewportDraw(&along);
  EXPECT_EQ(kNyGiFillAlways, along.traits().fill);
  EXPECT_EQ((std::vector<NyUInt32>{0x10, 0}), along.traits().flagsSet);

  RecordingViewportDraw edgeOn;
  edgeOn.view.direction = NyGeVector3d(1, 0, 0);
  solid->viewportDraw(&edgeOn);
  EXPECT_EQ(kNyGiFillNever, edgeOn.traits().fill);
  EXPECT_TRUE(edgeOn.traits().flagsSet.empty());
}

TEST_F(TraceDrawTest, ThickSolidDrawsItsFilledBottomThenThePrism)
{
  NyDbSolidPtr solid = makeSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  solid->setThickness(2);
  RecordingViewportDraw draw;
  solid->viewportDraw(&draw);
  ASSERT_EQ(2u, draw.drawn().size());
  EXPECT_EQ(5u, draw.drawn()[0].faceList.size());
  const DrawnPrimitive& prism = draw.drawn()[1];
  EXPECT_EQ(30u, prism.faceList.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 2), prism.points[6]));
  // Every bottom and top edge and each vertical edge shows once: 4 + 4 + 4.
  int visible = 0;
  for (int v : prism.edgeVisibility)
    visible += v;
  EXPECT_EQ(12, visible);
  EXPECT_EQ(kNyGiFillNever, draw.traits().fill);

  NyDbSolidPtr ring = makeSolid({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  ring->setThickness(1);
  RecordingViewportDraw ringDraw;
  ringDraw.view.direction = NyGeVector3d(0, 1, 0);
  ring->viewportDraw(&ringDraw);
  ASSERT_EQ(1u, ringDraw.drawn().size());
  EXPECT_EQ(46u, ringDraw.drawn()[0].faceList.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0.5, 0.5, 1), ringDraw.drawn()[0].points[9]));
}
} // namespace
