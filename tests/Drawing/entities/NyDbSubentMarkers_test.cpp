// Tests of sub-entity paths by graphics marker for the lightweight polyline, the 3D face and the
// trace: which markers and sub-entity types each accepts.
#include "EntityTestSupport.h"
#include "NyDbFace.h"
#include "NyDbPolyline.h"
#include "NyDbTrace.h"

#include <functional>

namespace
{
class SubentMarkerTest : public EntityTest
{
};

TEST_F(SubentMarkerTest, MarkersAndTypesByClass)
{
  NyDbPolylinePtr pline = nyDbCreateObject<NyDbPolyline>();
  for (unsigned int i = 0; i < 3; ++i)
    pline->addVertexAt(i, NyGePoint2d(i, 0));
  NyDbFacePtr face = nyDbCreateObject<NyDbFace>();
  NyDbTracePtr trace = nyDbCreateObject<NyDbTrace>();
  typedef std::function<NyResult(int, NyGsMarker, NyDbFullSubentPathArray&)> Query;
  const Query ofPolyline = [&](int t, NyGsMarker m, NyDbFullSubentPathArray& p)
  { return pline->getSubentPathsAtGsMarker(t, m, NyGePoint3d(), NyGeMatrix3d(), p); };
  const Query ofFace = [&](int t, NyGsMarker m, NyDbFullSubentPathArray& p)
  { return face->getSubentPathsAtGsMarker(t, m, NyGePoint3d(), NyGeMatrix3d(), p); };
  const Query ofTrace = [&](int t, NyGsMarker m, NyDbFullSubentPathArray& p)
  { return trace->getSubentPathsAtGsMarker(t, m, NyGePoint3d(), NyGeMatrix3d(), p); };
  struct Case
  {
    const char* name;
    const Query* query;
    int type;
    NyGsMarker marker;
    NyResult result;
  };
  const Case cases[] = {
      {"polyline edge 1", &ofPolyline, 2, 1, eOk},
      {"polyline vertex 3", &ofPolyline, 3, 3, eOk},
      {"polyline marker 0", &ofPolyline, 2, 0, eInvalidInput},
      {"polyline past the vertices", &ofPolyline, 2, 4, eInvalidInput},
      {"polyline face type", &ofPolyline, 1, 1, eInvalidInput},
      {"face vertex 4", &ofFace, 3, 4, eOk},
      {"face edge 5", &ofFace, 2, 5, eInvalidInput},
      {"trace edge 4", &ofTrace, 2, 4, eOk},
      {"trace vertex", &ofTrace, 3, 1, eInvalidInput},
  };
  for (const Case& c : cases)
  {
    NyDbFullSubentPathArray paths;
    EXPECT_EQ(c.result, (*c.query)(c.type, c.marker, paths)) << c.name;
    EXPECT_EQ(c.result == eOk ? 1 : 0, static_cast<int>(paths.length())) << c.name;
    if (c.result != eOk || paths.isEmpty()) continue;
    EXPECT_EQ(c.type, paths[0].subentId().type()) << c.name;
    EXPECT_EQ(c.marker, paths[0].subentId().index()) << c.name;
  }

  NyGsMarkerArray markers;
  NyDbObjectIdArray ids;
  EXPECT_EQ(eOk,
            face->getGsMarkersAtSubentPath(NyDbFullSubentPath(ids, NyDbSubentId(2, 3)), markers));
  ASSERT_EQ(1, static_cast<int>(markers.length()));
  EXPECT_EQ(3, markers[0]);
  EXPECT_EQ(eInvalidInput,
            trace->getGsMarkersAtSubentPath(NyDbFullSubentPath(ids, NyDbSubentId(3, 1)), markers));
}
} // namespace

#include "NyDbArc.h"
#include "NyDbLine.h"

namespace
{
TEST_F(SubentMarkerTest, PolylineEdgesAsEntities)
{
  NyDbPolylinePtr pline = nyDbCreateObject<NyDbPolyline>();
  for (unsigned int i = 0; i < 3; ++i)
    pline->addVertexAt(i, NyGePoint2d(2.0 * i, 0));
  pline->setBulgeAt(1, -1.0);
  pline->setColorIndex(5);
  NyDbObjectIdArray ids;
  NyDbEntityPtr first = pline->subentPtr(NyDbFullSubentPath(ids, NyDbSubentId(2, 1)));
  NyDbLine* line = NyDbLine::cast(first.get());
  ASSERT_NE(nullptr, line);
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), line->endPoint()));
  EXPECT_EQ(5, line->colorIndex());

  NyDbEntityPtr second = pline->subentPtr(NyDbFullSubentPath(ids, NyDbSubentId(2, 2)));
  NyDbArc* arc = NyDbArc::cast(second.get());
  ASSERT_NE(nullptr, arc);
  // The clockwise segment's arc turns about the opposite normal.
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), arc->normal()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 0, 0), arc->center()));

  EXPECT_TRUE(pline->subentPtr(NyDbFullSubentPath(ids, NyDbSubentId(3, 1))).isNull());
  EXPECT_TRUE(pline->subentPtr(NyDbFullSubentPath(ids, NyDbSubentId(2, 3))).isNull());
  EXPECT_THROW(pline->subentPtr(NyDbFullSubentPath(ids, NyDbSubentId(2, 0))), NyError);
}
} // namespace
