// Tests of the spatial filter: which boxes its volume meets, the clipping planes of a definition,
// the volume bounds, the boundary frame by XCLIPFRAME, and DWG and DXF filing (the inverted state
// only through in-memory filers).
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbSpatialFilter.h"
#include "NyDbSpatialIndex.h"
#include "NyDbXrecord.h"

#include <gtest/gtest.h>

class NyDbSpatialFilterTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    filter = nyDbCreateObject<NyDbSpatialFilter>();
  }
  void TearDown() override
  {
    filter = nullptr;
    db = nullptr;
    DrawingTest::TearDown();
  }
  static NyGePoint2dArray points(std::initializer_list<NyGePoint2d> list)
  {
    NyGePoint2dArray result;
    for (const NyGePoint2d& p : list)
      result.append(p);
    return result;
  }
  // A small box around the point.
  static NyGeExtents3d around(double x, double y, double z)
  {
    return NyGeExtents3d(NyGePoint3d(x - 0.1, y - 0.1, z - 0.1),
                         NyGePoint3d(x + 0.1, y + 0.1, z + 0.1));
  }

  NyDbDatabasePtr db;
  NyDbSpatialFilterPtr filter;
};

TEST_F(NyDbSpatialFilterTest, BoxesInsideAndOutsideTheBoundary)
{
  // A two-point boundary stands for the rectangle (0,0)-(10,5) in the plane z = 2.
  filter->defineBoundary(points({{0, 0}, {10, 5}}), NyGeVector3d::unitZ, 2.0);
  struct Case
  {
    double x, y, z;
    bool meets;
  };
  const Case cases[] = {{5, 2, 2, true},    {0, 0, 2, true},     {10.05, 5, 2, true},
                        {11, 2, 2, false},  {5, -1, 2, false},   {-0.5, 2, 2, false},
                        {5, 2, 1000, true}, {5, 2, -1000, true}, {12, 7, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.meets, filter->volumeIntersectsExtents(around(c.x, c.y, c.z)))
        << c.x << ", " << c.y << ", " << c.z;

  // Block coordinates reach clip space through the block transform at clip time (here a move
  // by 100 along x).
  filter->setTransforms(NyGeMatrix3d::translation(NyGeVector3d(-100, 0, 0)),
                        filter->filterImpl()->m_boundary.m_xToClipSpace);
  EXPECT_TRUE(filter->volumeIntersectsExtents(around(-95, 2, 2)));
  EXPECT_FALSE(filter->volumeIntersectsExtents(around(5, 2, 2)));
}

TEST_F(NyDbSpatialFilterTest, DefinitionAndVolume)
{
  EXPECT_THROW(filter->volumeExtents(), NyError) << "no boundary yet";
  filter->defineBoundary(points({{0, 0}, {4, 0}, {4, 3}}), NyGeVector3d::unitZ, 0.0, true, 2.0);
  EXPECT_TRUE(filter->frontClipEnabled());
  EXPECT_FALSE(filter->backClipEnabled()) << "1e300 leaves the back plane off";
  NyGeExtents3d volume = filter->volumeExtents();
  EXPECT_DOUBLE_EQ(2.0, volume.maxPoint().z);
  EXPECT_DOUBLE_EQ(-1e300, volume.minPoint().z);
  EXPECT_DOUBLE_EQ(4.0, volume.maxPoint().x);
  NyGeExtents3d bounds;
  filter->clipVolumeBounds(bounds);
  EXPECT_DOUBLE_EQ(2.0, bounds.maxPoint().z);
  EXPECT_DOUBLE_EQ(-1e10, bounds.minPoint().z);

  NyGePoint2dArray back;
  NyGeVector3d normal;
  double elevation = 0, front = 0, backClip = 0;
  bool enabled = false;
  filter->defineBoundary(points({{0, 0}, {1, 1}}), NyGeVector3d::unitZ, 3.0);
  filter->getBoundaryDefinition(back, normal, elevation, front, backClip, enabled);
  EXPECT_DOUBLE_EQ(3.0, elevation);
  EXPECT_EQ(2u, back.length());
  EXPECT_EQ(NyDbSpatialFilter::kNoClip, front);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(NyDbSpatialIndex::desc(), filter->requiredIndexClass());
}

TEST_F(NyDbSpatialFilterTest, TheFrameIsDrawnAsXclipframeSays)
{
  filter->defineBoundary(points({{0, 0}, {1, 1}}), NyGeVector3d::unitZ, 0.0);
  const NyDbObjectId id = db->addNyDbObject(filter.get());
  struct Case
  {
    NyInt16 frame;
    bool screen, plot;
  };
  const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
  for (const Case& c : cases)
  {
    db->setXCLIPFRAME(c.frame);
    NyGiClipBoundary boundary;
    bool enabled = false;
    filter->getClipBoundary(boundary, enabled, false);
    EXPECT_EQ(c.screen, boundary.m_bDrawBoundary) << c.frame;
    filter->getClipBoundary(boundary, enabled, true);
    EXPECT_EQ(c.plot, boundary.m_bDrawBoundary) << c.frame;
    EXPECT_TRUE(enabled);
  }
  (void)id;
}

TEST_F(NyDbSpatialFilterTest, DwgFilingCarriesTheInvertedStateOnlyInMemory)
{
  filter->defineBoundary(points({{0, 0}, {4, 0}, {4, 3}}), NyGeVector3d::unitZ, 1.5, true, 2.0);
  filter->setInverted(true);
  for (NyDb::FilerType type : {NyDb::kCopyFiler, NyDb::kFileFiler})
  {
    NyStaticRxObject<VersionDwgFiler> filer(type, NyDb::kDHL_1032);
    filer.setDatabase(db.get());
    filter->dwgOutFields(&filer);
    filer.rewind();
    NyDbSpatialFilterPtr back = nyDbCreateObject<NyDbSpatialFilter>();
    ASSERT_EQ(eOk, back->dwgInFields(&filer));
    EXPECT_EQ(filer.stream()->length(), filer.tell()) << type;
    EXPECT_EQ(3u, back->boundaryPoints().length());
    EXPECT_DOUBLE_EQ(2.0, back->frontClipDistance());
    EXPECT_EQ(NyDbSpatialFilter::kNoClip, back->backClipDistance());
    EXPECT_EQ(type == NyDb::kCopyFiler, back->isInverted()) << type;
    NyGeMatrix3d inverse, toClip;
    back->getTransforms(inverse, toClip);
    EXPECT_DOUBLE_EQ(-1.5, toClip(2, 3));
  }
}

TEST_F(NyDbSpatialFilterTest, DxfGroupsReadBack)
{
  filter->defineBoundary(points({{0, 0}, {4, 0}, {4, 3}}), NyGeVector3d::unitZ, 1.5, true,
                         NyDbSpatialFilter::kNoClip, -1.0);
  GroupDxfFiler out;
  filter->dxfOutFields(&out);
  // Skip the common groups up to the filter's subclass.
  size_t start = 0;
  while (start < out.groups.size() && out.groups[start].code != 100)
    ++start;
  GroupDxfFiler in;
  in.groups.assign(out.groups.begin() + static_cast<std::ptrdiff_t>(start), out.groups.end());
  NyDbSpatialFilterPtr back = nyDbCreateObject<NyDbSpatialFilter>();
  ASSERT_EQ(eOk, back->dxfInFields(&in));
  EXPECT_EQ(3u, back->boundaryPoints().length());
  EXPECT_DOUBLE_EQ(4.0, back->boundaryPoints()[2].x);
  EXPECT_FALSE(back->frontClipEnabled());
  EXPECT_TRUE(back->backClipEnabled());
  EXPECT_DOUBLE_EQ(-1.0, back->backClipDistance());
  NyGeMatrix3d inverse, toClip;
  back->getTransforms(inverse, toClip);
  EXPECT_DOUBLE_EQ(-1.5, toClip(2, 3)) << "the first 40 after 73 starts the matrices";

  // A point beyond the count is refused.
  GroupDxfFiler bad;
  bad.wrSubclassMarker(NyString(NyDbNames::kFilterClass));
  bad.wrSubclassMarker(NyString(NyDbNames::kSpatialFilterClass));
  bad.wrInt16(70, 1);
  bad.wrPoint2d(10, NyGePoint2d(0, 0), 16);
  bad.wrPoint2d(10, NyGePoint2d(1, 1), 16);
  bad.rewind();
  EXPECT_THROW(nyDbCreateObject<NyDbSpatialFilter>()->dxfInFields(&bad), NyError);
}

namespace
{
// Even-odd test of a point against a polygon.
bool inside(const NyGePoint2dArray& polygon, double x, double y)
{
  bool in = false;
  const unsigned int n = polygon.length();
  for (unsigned int i = 0, k = n - 1; i < n; k = i++)
  {
    const NyGePoint2d& a = polygon[i];
    const NyGePoint2d& b = polygon[k];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}
} // namespace

TEST_F(NyDbSpatialFilterTest, TheFramePolygonHasTheBoundaryAsAHole)
{
  NyGePoint2dArray frame;
  ASSERT_TRUE(nyDbBuildFramePolygon(points({{2, 2}, {4, 5}}), NyGePoint2d(0, 0),
                                    NyGePoint2d(10, 10), frame));
  // The nearest vertex is the first and its slit meets the closing edge: every vertex must
  // still be part of the hole.
  EXPECT_EQ(11u, frame.length()) << "four boundary points, four corners and the slit's three";
  struct Case
  {
    double x, y;
    bool in;
  };
  const Case cases[] = {{1, 1, true},      {9, 9, true}, {3, 3, false},
                        {3.9, 4.9, false}, {5, 3, true}, {11, 5, false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.in, inside(frame, c.x, c.y)) << c.x << ", " << c.y;

  // A boundary that touches the box everywhere leaves no frame to build.
  EXPECT_FALSE(nyDbBuildFramePolygon(points({{0, 0}, {10, 10}}), NyGePoint2d(0, 0),
                                     NyGePoint2d(10, 10), frame));
}

TEST_F(NyDbSpatialFilterTest, AnInvertedFilterTravelsThroughFilesAsItsFrame)
{
  NyDbXrecord::rxInit();
  filter->defineBoundary(points({{2, 2}, {4, 2}, {4, 5}, {2, 5}}), NyGeVector3d::unitZ, 0.0);
  filter->setInverted(true);
  const NyDbObjectId id = db->addNyDbObject(filter.get());
  // Without a block reference the frame falls back to the boundary: it is saved unchanged and
  // the round-trip data make the filter inverted again on loading.
  filter->filterImpl()->decomposeForSave(filter.get(), 0, NyDb::kDHL_1032);
  filter->setInverted(false);
  filter->filterImpl()->composeForLoad(filter.get(), 0, NyDb::kDHL_1032, nullptr);
  EXPECT_TRUE(filter->isInverted());
  EXPECT_EQ(4u, filter->boundaryPoints().length());
  EXPECT_TRUE(filter->extensionDictionary().isNull() || filter->extensionDictionary().isErased())
      << "the round-trip data are used up";

  // A boundary changed after saving does not match the comparison list: not inverted.
  filter->filterImpl()->decomposeForSave(filter.get(), 0, NyDb::kDHL_1032);
  filter->setInverted(false);
  filter->defineBoundary(points({{0, 0}, {1, 1}}), NyGeVector3d::unitZ, 0.0);
  filter->filterImpl()->composeForLoad(filter.get(), 0, NyDb::kDHL_1032, nullptr);
  EXPECT_FALSE(filter->isInverted());
  EXPECT_EQ(2u, filter->boundaryPoints().length());
  (void)id;
  filter = nullptr;
  db = nullptr;
  NyDbXrecord::rxUninit();
}
