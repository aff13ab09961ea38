// Tests of the transform and translation nodes: matrix classes seen through what reaches the
// destination, routing of sources, and the rewriting of each kind of primitive.
#include <gtest/gtest.h>

#include <cmath>

#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiXform.h"
#include "GiTestSupport.h"
#include "NyError.h"
#include "NyRxClass.h"

namespace
{
NyGiXformPtr makeXform()
{
  NyRxObjectPtr object = NyGiXform::desc()->create();
  return NyGiXformPtr(object.get());
}

NyGiTranslationXformPtr makeTranslation()
{
  NyRxObjectPtr object = NyGiTranslationXform::desc()->create();
  return NyGiTranslationXformPtr(object.get());
}

NyGeMatrix3d scaling(double x, double y, double z)
{
  NyGeMatrix3d m;
  m.entry[0][0] = x;
  m.entry[1][1] = y;
  m.entry[2][2] = z;
  return m;
}

// A source entry point connected to a node whose output feeds a recording sink.
struct Chain
{
  NyGiXformPtr xform = makeXform();
  NyGiConveyorEntryPoint entry;
  RecordingGeometry sink;
  Chain()
  {
    xform->input().addSourceNode(entry);
    xform->output().setDestGeometry(sink);
  }
  ~Chain() { xform->input().removeSourceNode(entry); }
  NyGiConveyorGeometry& in() { return entry.destGeometry(); }
};
} // namespace

class NyGiXformTest : public GiTest
{
};

TEST_F(NyGiXformTest, IdentityTakesTheNodeOutOfTheChain)
{
  struct Case
  {
    const char* name;
    double offDiagonal;
    bool passThrough;
  };
  const Case cases[] = {{"identity", 0.0, true},
                        {"1e-26 off the diagonal", 1e-26, true},
                        {"1e-24 off the diagonal", 1e-24, false}};
  for (const Case& c : cases)
  {
    Chain chain;
    NyGeMatrix3d m;
    m.entry[0][1] = c.offDiagonal;
    chain.xform->setTransform(m);
    EXPECT_EQ(c.passThrough, &chain.in() == &chain.sink) << c.name;
  }
}

TEST_F(NyGiXformTest, TranslationGoesThroughTheTranslationNodeAndBack)
{
  Chain chain;
  chain.xform->setTransform(NyGeMatrix3d::translation(NyGeVector3d(1, 2, 3)));
  EXPECT_NE(&chain.in(), &chain.sink);
  NyGePoint3d pts[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)};
  const NyGeVector3d normal(0, 0, 1);
  chain.in().polylineProc(2, pts, &normal, nullptr, -1);
  ASSERT_EQ(1u, chain.sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), chain.sink.prims[0].points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 2, 3), chain.sink.prims[0].points[1]));
  EXPECT_TRUE(vectorsNear(normal, chain.sink.prims[0].normal));
  // A second translation follows the matrix.
  chain.xform->setTransform(NyGeMatrix3d::translation(NyGeVector3d(0, 0, 5)));
  chain.in().polylineProc(1, pts, nullptr, nullptr, -1);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 5), chain.sink.prims[1].points[0]));
  chain.xform->setTransform(NyGeMatrix3d());
  EXPECT_EQ(&chain.in(), &chain.sink);
}

TEST_F(NyGiXformTest, CirclesUnderEachMatrixClass)
{
  struct Case
  {
    const char* name;
    NyGeMatrix3d matrix;
    const char* kind;
    double radius;
  };
  NyGeMatrix3d rotScale = NyGeMatrix3d::rotation(0.5, NyGeVector3d(0, 0, 1));
  rotScale.preMultBy(NyGeMatrix3d::scaling(2.0));
  NyGeMatrix3d shear;
  shear.entry[0][1] = 1.0;
  NyGeMatrix3d flatZ;
  flatZ.entry[2][2] = 0.0;
  NyGeMatrix3d projective;
  projective.entry[3][2] = 0.1;
  const Case cases[] = {
      {"rotation and scale 2", rotScale, "circle2", 6.0},
      {"scale 0.5", NyGeMatrix3d::scaling(0.5), "circle2", 1.5},
      {"scale 2, 3, 1", scaling(2, 3, 1), "ellipse", 0.0},
      {"shear", shear, "ellipse", 0.0},
      {"zero z column", flatZ, "ellipse", 0.0},
      {"projective", projective, "polyline", 0.0},
  };
  for (const Case& c : cases)
  {
    Chain chain;
    chain.xform->setTransform(c.matrix);
    chain.in().circleProc(NyGePoint3d(1, 0, 0), 3.0, NyGeVector3d(0, 0, 1), nullptr);
    ASSERT_EQ(1u, chain.sink.prims.size()) << c.name;
    const Prim& p = chain.sink.prims[0];
    EXPECT_EQ(c.kind, p.kind) << c.name;
    if (p.kind == "circle2")
    {
      EXPECT_NEAR(c.radius, p.radius, 1e-12) << c.name;
      EXPECT_TRUE(pointsNear(c.matrix * NyGePoint3d(1, 0, 0), p.points[0])) << c.name;
    }
    if (p.kind == "ellipse")
    {
      EXPECT_EQ(kNyGiArcChord, p.arcType) << c.name;
      ASSERT_EQ(3u, p.points.size()) << c.name;
      EXPECT_TRUE(pointsNear(p.points[1], p.points[2])) << c.name;
    }
    if (p.kind == "polyline")
    {
      EXPECT_GT(p.points.size(), 8u);
      EXPECT_TRUE(pointsNear(p.points.front(), p.points.back())) << "closed";
    }
  }
}

TEST_F(NyGiXformTest, NonUniformScaleGivesAnEllipseOfTheScaledRadii)
{
  Chain chain;
  chain.xform->setTransform(scaling(2, 3, 1));
  chain.in().circleProc(NyGePoint3d(0, 0, 0), 1.0, NyGeVector3d(0, 0, 1), nullptr);
  ASSERT_EQ(1u, chain.sink.prims.size());
  const Prim& p = chain.sink.prims[0];
  const double a = p.vectors[0].length();
  const double b = p.vectors[1].length();
  EXPECT_NEAR(3.0, std::max(a, b), 1e-9);
  EXPECT_NEAR(2.0, std::min(a, b), 1e-9);
}

TEST_F(NyGiXformTest, DegenerateCurvesUnderANonSimilarity)
{
  Chain chain;
  chain.xform->setTransform(scaling(2, 1, 1));
  chain.in().circleProc(NyGePoint3d(1, 1, 0), 0.0, NyGeVector3d(0, 0, 1), nullptr);
  chain.in().circleProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(2, 0, 0), nullptr);
  chain.in().circularArcProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(2, 0, 0),
                             kNyGiArcSector, nullptr);
  ASSERT_EQ(3u, chain.sink.prims.size());
  EXPECT_EQ("polyline", chain.sink.prims[0].kind);
  ASSERT_EQ(1u, chain.sink.prims[0].points.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 1, 0), chain.sink.prims[0].points[0]));
  EXPECT_EQ("polyline", chain.sink.prims[1].kind);
  EXPECT_EQ(3u, chain.sink.prims[1].points.size());
  EXPECT_EQ("polygon", chain.sink.prims[2].kind);
  EXPECT_EQ(3u, chain.sink.prims[2].points.size());
}

TEST_F(NyGiXformTest, MirroredShellsAreRewoundWithTheirEdges)
{
  Chain chain;
  chain.xform->setTransform(scaling(-1, 1, 1));
  const NyGePoint3d v[4] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0),
                            NyGePoint3d(0, 1, 0)};
  const NyInt32 faces[5] = {4, 0, 1, 2, 3};
  const NyInt16 colors[4] = {10, 11, 12, 13};
  NyGiEdgeData edges;
  edges.setColors(colors);
  chain.in().shellProc(4, v, 5, faces, &edges, nullptr, nullptr);
  ASSERT_EQ(1u, chain.sink.prims.size());
  EXPECT_EQ((std::vector<NyInt32>{4, 0, 3, 2, 1}), chain.sink.prims[0].faceList);
  EXPECT_EQ((std::vector<NyInt16>{13, 12, 11, 10}), chain.sink.prims[0].edgeColors);
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, 0, 0), chain.sink.prims[0].points[1]));
}

TEST_F(NyGiXformTest, NormalsAreMadeUnitAndZeroExtrusionsDropped)
{
  Chain chain;
  chain.xform->setTransform(NyGeMatrix3d::rotation(M_PI / 2, NyGeVector3d(0, 0, 1)));
  NyGePoint3d pts[2] = {NyGePoint3d(1, 0, 0), NyGePoint3d(2, 0, 0)};
  const NyGeVector3d normal(0, 0, 2);
  const NyGeVector3d zero(0, 0, 0);
  chain.in().polylineProc(2, pts, &normal, &zero, -1);
  ASSERT_EQ(1u, chain.sink.prims.size());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), chain.sink.prims[0].normal));
  EXPECT_FALSE(chain.sink.prims[0].hasExtrusion);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 1, 0), chain.sink.prims[0].points[0]));
}

TEST_F(NyGiXformTest, FlattenedPolylinesLoseZButCirclesKeepIt)
{
  Chain chain;
  chain.xform->setTransform(NyGeMatrix3d::scaling(2.0));
  chain.xform->setFlattenPolylines(true);
  NyGePoint3d pts[1] = {NyGePoint3d(1, 1, 1)};
  chain.in().polylineProc(1, pts, nullptr, nullptr, -1);
  chain.in().circleProc(NyGePoint3d(0, 0, 1), 1.0, NyGeVector3d(0, 0, 1), nullptr);
  ASSERT_EQ(2u, chain.sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 2, 0), chain.sink.prims[0].points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 2), chain.sink.prims[1].points[0]));
}

TEST_F(NyGiXformTest, TextKeepsItsVectorLengths)
{
  Chain chain;
  chain.xform->setTransform(NyGeMatrix3d::scaling(2.0));
  chain.in().textProc(NyGePoint3d(1, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), L"ab", 2,
                      false, nullptr, nullptr);
  ASSERT_EQ(1u, chain.sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 0, 0), chain.sink.prims[0].points[0]));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(2, 0, 0), chain.sink.prims[0].vectors[0]));
  EXPECT_EQ(L"ab", chain.sink.prims[0].text);
}

TEST_F(NyGiXformTest, SourcesAreReroutedWhateverTheOrderOfConnection)
{
  NyGiXformPtr xform = makeXform();
  NyGiConveyorEntryPoint entry;
  RecordingGeometry sink;
  // Without a destination, primitives vanish.
  xform->input().addSourceNode(entry);
  EXPECT_EQ(&NyGiEmptyGeometry::kVoid(), &entry.destGeometry());
  // A pass-through node points its sources at its new destination.
  xform->output().setDestGeometry(sink);
  EXPECT_EQ(&sink, &entry.destGeometry());
  // A working node keeps them pointed at itself.
  xform->setTransform(NyGeMatrix3d::scaling(3.0));
  RecordingGeometry other;
  xform->output().setDestGeometry(other);
  EXPECT_NE(&other, &entry.destGeometry());
  NyGePoint3d p(1, 1, 1);
  entry.destGeometry().polylineProc(1, &p, nullptr, nullptr, -1);
  EXPECT_TRUE(sink.prims.empty());
  ASSERT_EQ(1u, other.prims.size());
  // Removing the only source leaves it feeding the empty geometry.
  xform->input().removeSourceNode(entry);
  EXPECT_EQ(&NyGiEmptyGeometry::kVoid(), &entry.destGeometry());
  xform->input().removeSourceNode(entry); // not connected: ignored
}

TEST_F(NyGiXformTest, DefaultBodiesOfTheProtocol)
{
  RecordingGeometry sink;
  sink.xlineProc2(NyGePoint3d(1, 2, 3), NyGeVector3d(1, 0, 0));
  sink.rayProc2(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 2, 0));
  ASSERT_EQ(2u, sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 2, 3), sink.prims[0].points[1]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 2, 0), sink.prims[1].points[1]));
}

TEST_F(NyGiXformTest, TranslationNodeOnItsOwn)
{
  NyGiTranslationXformPtr node = makeTranslation();
  NyGiConveyorEntryPoint entry;
  RecordingGeometry sink;
  node->input().addSourceNode(entry);
  node->output().setDestGeometry(sink);
  node->setTranslation(NyGeVector3d(0, 0, 5e-11));
  EXPECT_EQ(&sink, &entry.destGeometry()) << "a tiny vector leaves the node disabled";
  node->setTranslation(NyGeVector3d(1, 2, 3));
  EXPECT_NE(&sink, &entry.destGeometry());
  NyGeMatrix3d expected = NyGeMatrix3d::translation(NyGeVector3d(1, 2, 3));
  EXPECT_TRUE(node->transform() == expected);
  NyGeMatrix3d rotating = NyGeMatrix3d::rotation(1.0, NyGeVector3d(0, 0, 1));
  rotating.setTranslation(NyGeVector3d(4, 0, 0));
  node->setTransform(rotating);
  NyGePoint3d p(1, 0, 0);
  entry.destGeometry().circleProc(p, 1.0, NyGeVector3d(0, 0, 1), nullptr);
  ASSERT_EQ(1u, sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(5, 0, 0), sink.prims[0].points[0]));
  NyGeBoundBlock3d block;
  NyUInt32 flags = 0;
  entry.destGeometry().boundaryInfoProc(block, flags);
  EXPECT_EQ(1u, flags);
  node->input().removeSourceNode(entry);
}

TEST_F(NyGiXformTest, NodesCannotBeMadeOnceTheModuleIsGone)
{
  nyReleaseGiModule();
  EXPECT_EQ(nullptr, NyGiXform::desc());
  nyAcquireGiModule();
  EXPECT_NE(nullptr, NyGiXform::desc());
}

TEST(NyGiModuleTest, ValidClipPolygons)
{
  struct Case
  {
    const char* name;
    std::vector<NyGePoint2d> points;
    bool valid;
  };
  const Case cases[] = {
      {"closed square of five points",
       {NyGePoint2d(0, 0), NyGePoint2d(1, 0), NyGePoint2d(1, 1), NyGePoint2d(0, 1),
        NyGePoint2d(0, 0)},
       true},
      {"any three points", {NyGePoint2d(0, 0), NyGePoint2d(5, 5), NyGePoint2d(10, 10)}, true},
      {"two points", {NyGePoint2d(0, 0), NyGePoint2d(1, 1)}, false},
      {"three points closed", {NyGePoint2d(0, 0), NyGePoint2d(1, 1), NyGePoint2d(0, 0)}, false},
      {"bow tie",
       {NyGePoint2d(0, 0), NyGePoint2d(1, 1), NyGePoint2d(1, 0), NyGePoint2d(0, 1)},
       false},
  };
  for (const Case& c : cases)
  {
    NyGePoint2dArray points;
    for (const NyGePoint2d& p : c.points)
      points.append(p);
    EXPECT_EQ(c.valid, nyGiIsValidClipPolygon(points)) << c.name;
  }
}
