// Tests of the extents accumulator (what each primitive adds to the box) and of the extents
// calculator vectorizer built on it.
#include <gtest/gtest.h>

#include <cmath>

#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Gi/NyGiExtAccum.h"
#include "Gi/NyGiExtCalc.h"
#include "Gi/NyGiFastExtCalc.h"
#include "Gi/NyGiPolyline.h"
#include "GiTestSupport.h"
#include "NyError.h"
#include "NyGiRasterImage.h"
#include "NyRxClass.h"

namespace
{
NyGiExtAccumPtr makeAccum()
{
  NyRxObjectPtr object = NyGiExtAccum::desc()->create();
  return NyGiExtAccumPtr(object.get());
}

::testing::AssertionResult boxNear(const NyGeExtents3d& box, const NyGePoint3d& lo,
                                   const NyGePoint3d& hi, double tol = 1e-9)
{
  ::testing::AssertionResult a = pointsNear(lo, box.minPoint(), tol);
  if (!a) return a << " (minimum)";
  ::testing::AssertionResult b = pointsNear(hi, box.maxPoint(), tol);
  if (!b) return b << " (maximum)";
  return ::testing::AssertionSuccess();
}

// A lightweight polyline of line and arc segments (bulges) in the XY plane.
class TestPolyline : public NyStaticRxObject<NyGiPolyline>
{
public:
  std::vector<NyGePoint2d> verts;
  std::vector<double> bulges;
  bool closed = false;
  double constantWidth = 0.0;
  double thick = 0.0;

  unsigned int numVerts() const override { return unsigned(verts.size()); }
  bool isClosed() const override { return closed; }
  NyGeVector3d normal() const override { return NyGeVector3d(0, 0, 1); }
  double thickness() const override { return thick; }
  double getConstantWidth() const override { return constantWidth; }
  bool hasWidth() const override { return false; }
  bool hasPlinegen() const override { return false; }
  double elevation() const override { return 0.0; }
  SegType segType(unsigned int i) const override
  {
    const unsigned n = numVerts();
    if (i >= n) return kEmpty;
    if (!closed && i == n - 1) return kPoint;
    return bulges[i] != 0.0 ? kArc : kLine;
  }
  void getLineSegAt(unsigned int i, NyGeLineSeg2d& line) const override
  {
    line.set(verts[i], verts[(i + 1) % verts.size()]);
  }
  void getLineSegAt(unsigned int, NyGeLineSeg3d&) const override {}
  void getArcSegAt(unsigned int i, NyGeCircArc2d& arc) const override
  {
    // A half circle for bulge 1 or -1 over the segment.
    const NyGePoint2d a = verts[i];
    const NyGePoint2d b = verts[(i + 1) % verts.size()];
    const NyGePoint2d c((a.x + b.x) / 2, (a.y + b.y) / 2);
    const double r = (b - a).length() / 2;
    const NyGeVector2d ref = (a - c) / r;
    arc = NyGeCircArc2d(c, r, 0.0, M_PI, ref, bulges[i] < 0);
  }
  void getArcSegAt(unsigned int, NyGeCircArc3d&) const override {}
  void getPointAt(unsigned int i, NyGePoint2d& p) const override { p = verts[i]; }
  double getBulgeAt(unsigned int i) const override { return bulges[i]; }
  void getWidthsAt(unsigned int, double& s, double& e) const override { s = e = constantWidth; }
  NyRxObjectPtr sourceObject() const override { return NyRxObjectPtr(); }
};

class TestImage : public NyStaticRxObject<NyGiRasterImage>
{
public:
  NyUInt32 pixelWidth() const override { return 100; }
  NyUInt32 pixelHeight() const override { return 50; }
  NyUInt32 colorDepth() const override { return 32; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  const NyUInt8* scanLines() const override { return nullptr; }
  void scanLines(NyUInt8*, NyUInt32, NyUInt32) const override {}
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  NyUInt32 scanLinesAlignment() const override { return 4; }
};
} // namespace

class NyGiExtAccumTest : public GiTest
{
};

TEST_F(NyGiExtAccumTest, AFreshNodeHasNoExtentsAndInfiniteLinesAddNothing)
{
  NyGiExtAccumPtr accum = makeAccum();
  NyGeExtents3d out(NyGePoint3d(7, 7, 7), NyGePoint3d(8, 8, 8));
  EXPECT_FALSE(accum->getExtents(out));
  EXPECT_TRUE(boxNear(out, NyGePoint3d(7, 7, 7), NyGePoint3d(8, 8, 8))) << "left untouched";
  NyGiConveyorGeometry& g = accum->geometry();
  g.xlineProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  g.rayProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  g.metafileProc(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), nullptr, true,
                 false);
  EXPECT_FALSE(accum->getExtents(out));
  const NyGePoint3d p(1, 2, 3);
  g.polylineProc(1, &p, nullptr, nullptr, -1);
  ASSERT_TRUE(accum->getExtents(out));
  EXPECT_TRUE(boxNear(out, p, p));
}

// Each primitive alone, from an empty box.
TEST_F(NyGiExtAccumTest, BoxesOfPrimitives)
{
  struct Case
  {
    const char* name;
    std::function<void(NyGiConveyorGeometry&)> draw;
    NyGePoint3d lo, hi;
  };
  const double s = std::sqrt(0.5);
  const NyGeVector3d z(0, 0, 1);
  const NyGeVector3d up2(0, 0, 2);
  const NyGeVector3d startAt45(s, s, 0);
  static TestImage image;
  const Case cases[] = {
      {"circle",
       [&](NyGiConveyorGeometry& g) { g.circleProc(NyGePoint3d(0, 0, 0), 1, z, nullptr); },
       NyGePoint3d(-1, -1, 0), NyGePoint3d(1, 1, 0)},
      {"circle with extrusion",
       [&](NyGiConveyorGeometry& g) { g.circleProc(NyGePoint3d(0, 0, 0), 1, z, &up2); },
       NyGePoint3d(-1, -1, 0), NyGePoint3d(1, 1, 2)},
      {"simple arc 45 to 135",
       [&](NyGiConveyorGeometry& g) {
         g.circularArcProc(NyGePoint3d(0, 0, 0), 1, z, startAt45, M_PI / 2, kNyGiArcSimple,
                           nullptr);
       },
       NyGePoint3d(-s, s, 0), NyGePoint3d(s, 1, 0)},
      {"chord arc 45 to 135",
       [&](NyGiConveyorGeometry& g) {
         g.circularArcProc(NyGePoint3d(0, 0, 0), 1, z, startAt45, M_PI / 2, kNyGiArcChord, nullptr);
       },
       NyGePoint3d(-s, s, 0), NyGePoint3d(s, 1, 0)},
      {"sector 45 to 135",
       [&](NyGiConveyorGeometry& g) {
         g.circularArcProc(NyGePoint3d(0, 0, 0), 1, z, startAt45, M_PI / 2, kNyGiArcSector,
                           nullptr);
       },
       NyGePoint3d(-s, 0, 0), NyGePoint3d(s, 1, 0)},
      {"collinear three-point circle",
       [&](NyGiConveyorGeometry& g)
       { g.circleProc(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0), NyGePoint3d(2, 2, 0), nullptr); },
       NyGePoint3d(0, 0, 0), NyGePoint3d(2, 2, 0)},
      {"row of five dots",
       [&](NyGiConveyorGeometry& g)
       { g.rowOfDotsProc(5, NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)); },
       NyGePoint3d(0, 0, 0), NyGePoint3d(4, 0, 0)},
      {"image without boundary",
       [&](NyGiConveyorGeometry& g)
       {
         g.rasterImageProc(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0),
                           &image, nullptr, 0, false, 50, 50, 0);
       },
       NyGePoint3d(0, 0, 0), NyGePoint3d(100, 50, 0)},
      {"shell counts vertex 0 and skips holes",
       [&](NyGiConveyorGeometry& g)
       {
         NyGePoint3d v[9];
         for (int i = 0; i < 9; ++i)
           v[i] = NyGePoint3d(i, -i, 0);
         const NyInt32 faces[] = {-3, 1, 2, 3, 4, 5, 6, 7, 8};
         g.shellProc(9, v, 9, faces, nullptr, nullptr, nullptr);
       },
       NyGePoint3d(0, -8, 0), NyGePoint3d(8, 0, 0)},
      {"extents corners",
       [&](NyGiConveyorGeometry& g)
       {
         NyGePoint3d c[2] = {NyGePoint3d(-1, -2, -3), NyGePoint3d(1, 2, 3)};
         g.setExtentsProc(c, true);
       },
       NyGePoint3d(-1, -2, -3), NyGePoint3d(1, 2, 3)},
  };
  for (const Case& c : cases)
  {
    NyGiExtAccumPtr accum = makeAccum();
    c.draw(accum->geometry());
    NyGeExtents3d box;
    ASSERT_TRUE(accum->getExtents(box)) << c.name;
    EXPECT_TRUE(boxNear(box, c.lo, c.hi, 1e-6)) << c.name;
  }
}

TEST_F(NyGiExtAccumTest, MeshInTwoDimensionsCountsVisibleEdgesOnly)
{
  NyGiExtAccumPtr accum = makeAccum();
  const NyGePoint3d v[4] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(0, 5, 0),
                            NyGePoint3d(1, 5, 0)};
  const NyUInt8 visible[4] = {1, 0, 0, 0};
  NyGiEdgeData edges;
  edges.setVisibility(visible);
  accum->geometry().meshProc(2, 2, v, &edges, nullptr, nullptr);
  NyGeExtents3d box;
  ASSERT_TRUE(accum->getExtents(box));
  EXPECT_TRUE(boxNear(box, NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)));
}

TEST_F(NyGiExtAccumTest, LightweightPolylines)
{
  {
    NyGiExtAccumPtr accum = makeAccum();
    TestPolyline pl;
    pl.verts = {NyGePoint2d(0, 0), NyGePoint2d(10, 0)};
    pl.bulges = {0, 0};
    pl.constantWidth = 2.0;
    accum->geometry().plineProc(pl, nullptr, 0, 0);
    NyGeExtents3d box;
    ASSERT_TRUE(accum->getExtents(box));
    EXPECT_TRUE(boxNear(box, NyGePoint3d(0, -1, 0), NyGePoint3d(10, 1, 0))) << "wide line";
    EXPECT_FALSE(accum->hasArcSegments());
  }
  {
    NyGiExtAccumPtr accum = makeAccum();
    TestPolyline pl;
    pl.verts = {NyGePoint2d(0, 0), NyGePoint2d(2, 0)};
    pl.bulges = {1, 0};
    pl.thick = 5.0;
    accum->geometry().plineProc(pl, nullptr, 0, 0);
    NyGeExtents3d box;
    ASSERT_TRUE(accum->getExtents(box));
    EXPECT_TRUE(accum->hasArcSegments());
    EXPECT_NEAR(5.0, box.maxPoint().z, 1e-9) << "thickness widens the box";
    EXPECT_NEAR(1.0, std::max(std::fabs(box.minPoint().y), std::fabs(box.maxPoint().y)), 1e-9);
    accum->resetExtents();
    EXPECT_FALSE(accum->hasArcSegments());
    const NyGeMatrix3d twice = NyGeMatrix3d::scaling(2.0);
    accum->geometry().plineProc(pl, &twice, 0, 0);
    ASSERT_TRUE(accum->getExtents(box));
    EXPECT_NEAR(10.0, box.maxPoint().z - box.minPoint().z, 1e-9) << "thickness scaled";
  }
}

TEST_F(NyGiExtAccumTest, ResetToABoxKeepsGrowingIt)
{
  NyGiExtAccumPtr accum = makeAccum();
  accum->resetExtents(NyGeExtents3d(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 1)));
  const NyGePoint3d p(5, 0, 0);
  accum->geometry().polylineProc(1, &p, nullptr, nullptr, -1);
  NyGeExtents3d box;
  ASSERT_TRUE(accum->getExtents(box));
  EXPECT_TRUE(boxNear(box, NyGePoint3d(0, 0, 0), NyGePoint3d(5, 1, 1)));
}

TEST_F(NyGiExtAccumTest, DeviationArrayIsIndexedByKind)
{
  NyGiExtAccumPtr accum = makeAccum();
  NyArray<double> one;
  one.append(0.1);
  accum->setDeviation(one);
  TestPolyline pl;
  pl.verts = {NyGePoint2d(0, 0), NyGePoint2d(2, 0)};
  pl.bulges = {1, 0};
  pl.constantWidth = 0.5;
  accum->geometry().plineProc(pl, nullptr, 0, 0); // a wide arc asks kind 0
  NyGeExtents3d box;
  EXPECT_TRUE(accum->getExtents(box));
}

class NyGiExtCalcTest : public GiTest
{
};

TEST_F(NyGiExtCalcTest, MeasuresDrawnGeometryAndDeclaredExtents)
{
  NyStaticRxObject<NyGiExtCalc> calc;
  calc.resetExtents();
  NyGeExtents3d out(NyGePoint3d(9, 9, 9), NyGePoint3d(9, 9, 9));
  EXPECT_FALSE(calc.getExtents(out));

  TestDrawable declares;
  declares.world = [](NyGiWorldDraw* wd)
  {
    NyGePoint3d corners[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0)};
    wd->geometry().setExtents(corners);
    wd->geometry().circle(NyGePoint3d(100, 100, 0), 1.0, NyGeVector3d(0, 0, 1));
    return true;
  };
  calc.draw(&declares);
  ASSERT_TRUE(calc.getExtents(out));
  EXPECT_TRUE(boxNear(out, NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0)));

  // The next draw is measured normally.
  TestDrawable circle;
  circle.world = [](NyGiWorldDraw* wd)
  {
    wd->geometry().pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(10, 0, 0)));
    wd->geometry().circle(NyGePoint3d(0, 0, 0), 2.0, NyGeVector3d(0, 0, 1));
    wd->geometry().popModelTransform();
    return true;
  };
  calc.draw(&circle);
  ASSERT_TRUE(calc.getExtents(out));
  EXPECT_TRUE(boxNear(out, NyGePoint3d(0, -2, 0), NyGePoint3d(12, 2, 0)));
  EXPECT_EQ(kNyGiForExtents, calc.regenType());
}

TEST_F(NyGiExtCalcTest, FrozenLayersStillCount)
{
  NyStaticRxObject<NyGiExtCalc> calc;
  LayerContext context;
  TestDrawable layer = layerDrawable(NyGiLayerTraits::kFrozen | NyGiLayerTraits::kOff, 1, 0);
  context.layers[stub(3)] = &layer;
  calc.setContext(&context);
  calc.resetExtents();
  TestDrawable d;
  d.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setLayer(stub(3));
    return 0u;
  };
  d.world = [](NyGiWorldDraw* wd)
  {
    NyGePoint3d pts[2] = {NyGePoint3d(-1, 0, 0), NyGePoint3d(3, 0, 0)};
    wd->geometry().polyline(2, pts, nullptr, -1);
    return true;
  };
  calc.draw(&d);
  NyGeExtents3d out;
  ASSERT_TRUE(calc.getExtents(out));
  EXPECT_TRUE(boxNear(out, NyGePoint3d(-1, 0, 0), NyGePoint3d(3, 0, 0)));
}

class NyGiFastExtCalcTest : public GiTest
{
};

TEST_F(NyGiFastExtCalcTest, ExactBoxesOfPrimitives)
{
  const double r = 2.0;
  const double c45 = std::sqrt(0.5);
  const NyGeVector3d z(0, 0, 1);
  struct Case
  {
    const char* name;
    double thickness;
    std::function<void(NyGiWorldGeometry&)> draw;
    NyGePoint3d lo, hi;
  };
  const Case cases[] = {
      {"circle", 0.0, [&](NyGiWorldGeometry& g) { g.circle(NyGePoint3d(0, 0, 0), r, z); },
       NyGePoint3d(-r, -r, 0), NyGePoint3d(r, r, 0)},
      {"thick circle", 5.0, [&](NyGiWorldGeometry& g) { g.circle(NyGePoint3d(0, 0, 0), r, z); },
       NyGePoint3d(-r, -r, 0), NyGePoint3d(r, r, 5)},
      {"45 degree arc", 0.0,
       [&](NyGiWorldGeometry& g) {
         g.circularArc(NyGePoint3d(0, 0, 0), r, z, NyGeVector3d(1, 0, 0), M_PI / 4, kNyGiArcSimple);
       },
       NyGePoint3d(r * c45, 0, 0), NyGePoint3d(r, r * c45, 0)},
      {"45 degree sector", 0.0,
       [&](NyGiWorldGeometry& g) {
         g.circularArc(NyGePoint3d(0, 0, 0), r, z, NyGeVector3d(1, 0, 0), M_PI / 4, kNyGiArcSector);
       },
       NyGePoint3d(0, 0, 0), NyGePoint3d(r, r * c45, 0)},
      {"collinear circle", 0.0,
       [&](NyGiWorldGeometry& g)
       { g.circle(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0), NyGePoint3d(3, 3, 0)); },
       NyGePoint3d(0, 0, 0), NyGePoint3d(3, 3, 0)},
      {"declared extents end the drawable", 0.0,
       [&](NyGiWorldGeometry& g)
       {
         NyGePoint3d c[2] = {NyGePoint3d(1, 1, 1), NyGePoint3d(2, 2, 2)};
         g.setExtents(c);
         g.circle(NyGePoint3d(100, 0, 0), 1, z);
       },
       NyGePoint3d(1, 1, 1), NyGePoint3d(2, 2, 2)},
      {"rotated level maps its own box", 0.0,
       [&](NyGiWorldGeometry& g)
       {
         g.pushModelTransform(NyGeMatrix3d::rotation(M_PI / 4, z));
         NyGePoint3d p[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)};
         g.polyline(2, p, nullptr, -1);
         g.popModelTransform();
       },
       NyGePoint3d(0, 0, 0), NyGePoint3d(c45, c45, 0)},
      {"world line ignores the pushed transform", 0.0,
       [&](NyGiWorldGeometry& g)
       {
         g.pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(100, 0, 0)));
         NyGePoint3d p[2] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)};
         g.worldLine(p);
         g.xline(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 50, 0));
         g.popModelTransform();
       },
       NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)},
      {"shell skips unused vertices", 0.0,
       [&](NyGiWorldGeometry& g)
       {
         NyGePoint3d v[4] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(0, 1, 0),
                             NyGePoint3d(99, 99, 99)};
         const NyInt32 faces[4] = {3, 0, 1, 2};
         g.shell(4, v, 4, faces, nullptr, nullptr, nullptr);
       },
       NyGePoint3d(0, 0, 0), NyGePoint3d(1, 1, 0)},
  };
  for (const Case& c : cases)
  {
    NyStaticRxObject<NyGiFastExtCalc> calc;
    TestDrawable d;
    const double t = c.thickness;
    d.attributes = [t](NyGiDrawableTraits* traits)
    {
      traitsOf(traits).setThickness(t);
      return 0u;
    };
    auto draw = c.draw;
    d.world = [draw](NyGiWorldDraw* wd)
    {
      draw(wd->geometry());
      return true;
    };
    calc.draw(&d);
    NyGeExtents3d box;
    calc.getExtents(box);
    EXPECT_TRUE(boxNear(box, c.lo, c.hi, 1e-9)) << c.name;
    EXPECT_FALSE(calc.regenAbort()) << c.name;
  }
}

TEST_F(NyGiFastExtCalcTest, InvisibleDrawablesFollowTheIncludeFlags)
{
  NyStaticRxObject<NyGiFastExtCalc> calc;
  TestDrawable hidden;
  hidden.attributes = [](NyGiDrawableTraits*) { return 0x10u; };
  hidden.world = [](NyGiWorldDraw* wd)
  {
    wd->geometry().circle(NyGePoint3d(0, 0, 0), 1.0, NyGeVector3d(0, 0, 1));
    return true;
  };
  calc.draw(&hidden);
  NyGeExtents3d box;
  calc.getExtents(box);
  EXPECT_TRUE(box.isValidExtents());
  calc.resetExtents();
  calc.setFlags(NyGiFastExtCalc::kIncludeInvisibleTop | NyGiFastExtCalc::kIncludeInvisibleNested,
                false);
  calc.draw(&hidden);
  calc.getExtents(box);
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_EQ(kNyGiForExtents, calc.regenType());
}
