// Tests of the base vectorizer: what reaches its output, model transforms, traits resolution
// (by block, by layer, resets), selection markers, clip boundaries and the primitive forms.
#include <gtest/gtest.h>

#include <cmath>

#include "Gi/NyGiClipBoundary.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiTextStyle.h"
#include "GiTestSupport.h"
#include "NyError.h"

namespace
{
const NyGeVector3d kZ(0, 0, 1);

TestDrawable lineDrawable(const NyGePoint3d& a, const NyGePoint3d& b)
{
  TestDrawable d;
  d.world = [a, b](NyGiWorldDraw* wd)
  {
    NyGePoint3d pts[2] = {a, b};
    wd->geometry().polyline(2, pts, nullptr, -1);
    return true;
  };
  return d;
}

NyUInt32 aci(int index)
{
  NyCmEntityColor c;
  c.setColorIndex(NyInt16(index));
  return c.color();
}
} // namespace

class NyGiBaseVectorizerTest : public GiTest
{
};

TEST_F(NyGiBaseVectorizerTest, ConstructionFailsWithoutTheModule)
{
  nyReleaseGiModule();
  EXPECT_THROW({ NyStaticRxObject<NyGiBaseVectorizer> v; }, NyError);
  nyAcquireGiModule();
}

TEST_F(NyGiBaseVectorizerTest, PrimitivesReachTheOutputInModelCoordinates)
{
  VectorizerRig rig;
  TestDrawable d = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 2, 3));
  rig.vectorizer.draw(&d);
  ASSERT_EQ(1u, rig.sink.prims.size());
  EXPECT_EQ("polyline", rig.sink.prims[0].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), rig.sink.prims[0].points[1]));
}

TEST_F(NyGiBaseVectorizerTest, WithoutAnOutputEverythingIsSwallowed)
{
  NyStaticRxObject<NyGiBaseVectorizer> v;
  v.beginViewVectorization();
  TestDrawable d = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  v.draw(&d);
  EXPECT_EQ(&NyGiEmptyGeometry::kVoid(), &v.output().destGeometry());
  v.endViewVectorization();
}

TEST_F(NyGiBaseVectorizerTest, SetContextNullAnswersTheDummyContext)
{
  NyStaticRxObject<NyGiBaseVectorizer> v;
  v.setContext(nullptr);
  ASSERT_NE(nullptr, v.context());
  EXPECT_EQ(&NyGiWorldDrawImpl::dummyContext(), v.context());
  EXPECT_EQ(4u, v.numberOfIsolines());
}

TEST_F(NyGiBaseVectorizerTest, ModelTransformsApplyAndNestThroughTheProcessor)
{
  VectorizerRig rig;
  TestDrawable d;
  d.world = [](NyGiWorldDraw* wd)
  {
    wd->geometry().pushModelTransform(NyGeMatrix3d::translation(NyGeVector3d(10, 0, 0)));
    wd->geometry().pushModelTransform(NyGeMatrix3d::scaling(2.0));
    NyGePoint3d pts[2] = {NyGePoint3d(1, 1, 0), NyGePoint3d(2, 1, 0)};
    wd->geometry().polyline(2, pts, nullptr, -1);
    wd->geometry().circle(NyGePoint3d(0, 0, 0), 3.0, NyGeVector3d(0, 0, 1));
    wd->geometry().popModelTransform();
    wd->geometry().popModelTransform();
    wd->geometry().polyline(2, pts, nullptr, -1);
    return true;
  };
  rig.vectorizer.draw(&d);
  ASSERT_EQ(3u, rig.sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(12, 2, 0), rig.sink.prims[0].points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(14, 2, 0), rig.sink.prims[0].points[1]));
  // Under a uniform scale a circle stays a circle, measured from a start vector.
  EXPECT_EQ("circle2", rig.sink.prims[1].kind);
  EXPECT_DOUBLE_EQ(6.0, rig.sink.prims[1].radius);
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 0, 0), rig.sink.prims[1].points[0]));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 1, 0), rig.sink.prims[2].points[0]));
  EXPECT_THROW(rig.vectorizer.popModelTransform(), NyError);
}

TEST_F(NyGiBaseVectorizerTest, EyeToOutputTransformAppliesToTheOutput)
{
  VectorizerRig rig;
  rig.vectorizer.setEyeToOutputTransform(NyGeMatrix3d::scaling(10.0));
  TestDrawable d = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 2, 3));
  rig.vectorizer.draw(&d);
  ASSERT_EQ(1u, rig.sink.prims.size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 20, 30), rig.sink.prims[0].points[1]));
}

// By-block colours and lineweights at top level and inside a drawable that passes its traits
// down (flag 0x4).
TEST_F(NyGiBaseVectorizerTest, ByBlockTraitsResolveAgainstTheEnclosingDrawable)
{
  VectorizerRig rig;
  TestDrawable child = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  child.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setColor(0); // by block
    traitsOf(t).setLineWeight(-2);
    return 0u;
  };
  TestDrawable block;
  block.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setColor(3);
    traitsOf(t).setLineWeight(50);
    return 0x4u;
  };
  block.world = [&child](NyGiWorldDraw* wd)
  {
    wd->geometry().draw(&child);
    return true;
  };

  rig.vectorizer.draw(&child);
  rig.vectorizer.draw(&block);
  ASSERT_EQ(2u, rig.sink.prims.size());
  // Top level: the foreground colour; lineweight -2 becomes -3, then the default lineweight.
  EXPECT_EQ(NyCmEntityColor(NyCmEntityColor::kForeground).color(), rig.sink.prims[0].color);
  EXPECT_EQ(0, rig.sink.prims[0].lineWeight);
  // Inside the block: the block's resolved values.
  EXPECT_EQ(aci(3), rig.sink.prims[1].color);
  EXPECT_EQ(50, rig.sink.prims[1].lineWeight);
}

TEST_F(NyGiBaseVectorizerTest, DrawableFlag4MakesTheNextDrawableStartFromDefaults)
{
  VectorizerRig rig;
  TestDrawable first = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  first.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setColor(5);
    return 0x4u;
  };
  TestDrawable second = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  TestDrawable third = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  TestDrawable keeps = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  keeps.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setColor(6);
    return 0u;
  };
  rig.vectorizer.draw(&first);
  rig.vectorizer.draw(&second);
  rig.vectorizer.draw(&keeps);
  rig.vectorizer.draw(&third);
  ASSERT_EQ(4u, rig.sink.prims.size());
  EXPECT_EQ(aci(5), rig.sink.prims[0].color);
  EXPECT_EQ(NyCmEntityColor(NyCmEntityColor::kForeground).color(), rig.sink.prims[1].color);
  EXPECT_EQ(aci(6), rig.sink.prims[2].color);
  // Without flag 0x4 the colour carries over to the next drawable.
  EXPECT_EQ(aci(6), rig.sink.prims[3].color);
}

TEST_F(NyGiBaseVectorizerTest, ByLayerValuesComeFromTheLayerAndLayersAreCached)
{
  VectorizerRig rig;
  LayerContext context;
  TestDrawable layer = layerDrawable(NyGiLayerTraits::kPlottable, 4, 35);
  context.layers[stub(1)] = &layer;
  rig.vectorizer.setContext(&context);
  rig.vectorizer.beginViewVectorization();
  TestDrawable d = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  d.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setLayer(stub(1));
    traitsOf(t).setColor(256);
    traitsOf(t).setLineWeight(-1);
    return 0u;
  };
  TestDrawable other = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  other.attributes = [](NyGiDrawableTraits* t)
  {
    traitsOf(t).setLayer(nullptr);
    traitsOf(t).setLineWeight(-3);
    return 0u;
  };
  rig.vectorizer.draw(&d);
  rig.vectorizer.draw(&other);
  rig.vectorizer.draw(&d);
  ASSERT_EQ(3u, rig.sink.prims.size());
  EXPECT_EQ(aci(4), rig.sink.prims[0].color);
  EXPECT_EQ(35, rig.sink.prims[0].lineWeight);
  // Lineweight -3 becomes the context's default.
  EXPECT_EQ(25, rig.sink.prims[1].lineWeight);
  EXPECT_EQ(aci(4), rig.sink.prims[2].color);
  EXPECT_EQ(1, context.opened);
  rig.vectorizer.endViewVectorization();
  rig.vectorizer.beginViewVectorization();
  rig.vectorizer.draw(&d);
  EXPECT_EQ(2, context.opened);
}

// Layer flags against the vectorizer's state bits: what reaches the output.
TEST_F(NyGiBaseVectorizerTest, LayerStateDecidesVisibility)
{
  struct Case
  {
    const char* name;
    NyUInt32 layerFlags;
    NyUInt32 drawableFlags;
    NyUInt32 stateBits;
    bool plotting;
    bool drawn;
  };
  const Case cases[] = {
      {"plain layer", NyGiLayerTraits::kPlottable, 0, 0, false, true},
      {"off layer", NyGiLayerTraits::kPlottable | NyGiLayerTraits::kOff, 0, 0, false, false},
      {"off layer, ignoring off", NyGiLayerTraits::kPlottable | NyGiLayerTraits::kOff, 0, 0x4,
       false, true},
      {"frozen layer", NyGiLayerTraits::kPlottable | NyGiLayerTraits::kFrozen, 0, 0, false, false},
      {"frozen, ignoring frozen", NyGiLayerTraits::kPlottable | NyGiLayerTraits::kFrozen, 0, 0x8,
       false, true},
      {"unplottable while plotting", 0, 0, 0, true, false},
      {"unplottable on screen", 0, 0, 0, false, true},
      {"hidden drawable", NyGiLayerTraits::kPlottable, 0x10, 0, false, false},
      {"hidden drawable shown", NyGiLayerTraits::kPlottable, 0x10, 0x2, false, true},
  };
  for (const Case& c : cases)
  {
    VectorizerRig rig;
    LayerContext context;
    context.plotting = c.plotting;
    TestDrawable layer = layerDrawable(c.layerFlags, 1, 0);
    context.layers[stub(2)] = &layer;
    rig.vectorizer.setContext(&context);
    rig.vectorizer.setStateFlags(c.stateBits, true);
    rig.vectorizer.beginViewVectorization();
    TestDrawable d = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
    const NyUInt32 drawableFlags = c.drawableFlags;
    d.attributes = [drawableFlags](NyGiDrawableTraits* t)
    {
      traitsOf(t).setLayer(stub(2));
      return drawableFlags;
    };
    rig.vectorizer.draw(&d);
    EXPECT_EQ(c.drawn ? 1u : 0u, rig.sink.prims.size()) << c.name;
  }
}

TEST_F(NyGiBaseVectorizerTest, TraitChangesAreTrackedOnlyWhenValuesDiffer)
{
  NyStaticRxObject<NyGiBaseVectorizer> v;
  v.effectiveTraits();
  EXPECT_EQ(0u, v.changedTraits());
  NyGiSubEntityTraits& t = v.subEntityTraits();
  t.setColor(7);
  t.setLineWeight(0);
  t.setMapper(nullptr);
  EXPECT_EQ(0u, v.changedTraits());
  t.setTrueColor(NyCmEntityColor(1, 2, 3));
  v.effectiveTraits();
  // An RGB colour counts as changed by any index.
  t.setColor(7);
  EXPECT_EQ(NyUInt32(NyGiBaseVectorizer::kColorChanged), v.changedTraits());
  v.effectiveTraits();
  // Draw flags that do not take part in the resolution are stored silently.
  t.setDrawFlags(0x10000);
  EXPECT_EQ(0u, v.changedTraits());
  EXPECT_EQ(0x10000u, t.drawFlags());
  EXPECT_EQ(0u, v.effectiveTraits().drawFlags);
  NyGiMapper mapper;
  t.setMapper(&mapper);
  v.effectiveTraits();
  t.setMapper(&mapper);
  EXPECT_EQ(0u, v.changedTraits());
  EXPECT_NE(&mapper, t.mapper()); // the vectorizer keeps its own copy
  EXPECT_THROW(t.setColor(258), NyError);
}

TEST_F(NyGiBaseVectorizerTest, AutomaticSelectionMarkersCountTopLevelDrawables)
{
  VectorizerRig rig;
  TestDrawable leaf = lineDrawable(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0));
  TestDrawable parent;
  parent.world = [&leaf](NyGiWorldDraw* wd)
  {
    wd->geometry().draw(&leaf);
    wd->geometry().draw(&leaf);
    return true;
  };
  rig.vectorizer.startAttributesSegment();
  rig.vectorizer.subEntityTraits().setSelectionMarker(100); // ignored while counting
  rig.vectorizer.draw(&parent);
  rig.vectorizer.draw(&leaf);
  ASSERT_EQ(3u, rig.sink.prims.size());
  // Nested siblings keep counting: the parent had 1, its children 2 and 3.
  EXPECT_EQ(2, rig.sink.prims[0].selectionMarker);
  EXPECT_EQ(3, rig.sink.prims[1].selectionMarker);
  // The marker was written back to 1 when the parent returned, so the next top level gets 2.
  EXPECT_EQ(2, rig.sink.prims[2].selectionMarker);
}

TEST_F(NyGiBaseVectorizerTest, ThicknessGivesExtrusion)
{
  struct Case
  {
    double thickness;
    NyGeVector3d normal;
    bool hasExtrusion;
    NyGeVector3d extrusion;
  };
  const Case cases[] = {{1e-11, NyGeVector3d(0, 0, 1), false, NyGeVector3d()},
                        {2.0, NyGeVector3d(0, 0, 3), true, NyGeVector3d(0, 0, 2)},
                        {-1.0, NyGeVector3d(0, 2, 0), true, NyGeVector3d(0, -1, 0)}};
  for (const Case& c : cases)
  {
    VectorizerRig rig;
    const Case cc = c;
    TestDrawable d;
    d.attributes = [cc](NyGiDrawableTraits* t)
    {
      traitsOf(t).setThickness(cc.thickness);
      return 0u;
    };
    d.world = [cc](NyGiWorldDraw* wd)
    {
      wd->geometry().circle(NyGePoint3d(0, 0, 0), 1.0, cc.normal);
      NyGePoint3d pts[3] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0)};
      wd->geometry().polygon(3, pts);
      return true;
    };
    rig.vectorizer.draw(&d);
    ASSERT_EQ(2u, rig.sink.prims.size());
    EXPECT_EQ(c.hasExtrusion, rig.sink.prims[0].hasExtrusion) << c.thickness;
    if (c.hasExtrusion) EXPECT_TRUE(vectorsNear(c.extrusion, rig.sink.prims[0].extrusion));
    EXPECT_FALSE(rig.sink.prims[1].hasExtrusion) << "polygons are never extruded";
  }
}

TEST_F(NyGiBaseVectorizerTest, PolylineSegmentsGetTheirOwnMarkersWhenAsked)
{
  VectorizerRig rig;
  rig.vectorizer.setDrawContextFlags(0x100, true);
  TestDrawable d;
  d.world = [](NyGiWorldDraw* wd)
  {
    NyGePoint3d pts[3] = {NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0), NyGePoint3d(1, 1, 0)};
    wd->geometry().polyline(3, pts, nullptr, 5);
    wd->geometry().polyline(1, pts, nullptr, 9);
    return true;
  };
  rig.vectorizer.draw(&d);
  ASSERT_EQ(3u, rig.sink.prims.size());
  EXPECT_EQ(2u, rig.sink.prims[0].points.size());
  EXPECT_EQ(5, rig.sink.prims[0].selectionMarker);
  EXPECT_EQ(6, rig.sink.prims[1].selectionMarker);
  EXPECT_EQ(-1, rig.sink.prims[1].marker);
  EXPECT_EQ(1u, rig.sink.prims[2].points.size());
  EXPECT_EQ(9, rig.sink.prims[2].selectionMarker);
}

TEST_F(NyGiBaseVectorizerTest, TextVectorsCarrySizeWidthObliqueAndMirrors)
{
  struct Case
  {
    const char* name;
    double height, width, oblique;
    bool backward, upsideDown;
    NyGeVector3d u, v;
  };
  const double d10 = -10.0 * M_PI / 180.0 + 2.0 * M_PI;
  const Case cases[] = {
      {"plain", 2.0, 0.5, 0.0, false, false, NyGeVector3d(1, 0, 0), NyGeVector3d(0, 2, 0)},
      {"oblique 90 ignored", 2.0, 1.0, M_PI / 2, false, false, NyGeVector3d(2, 0, 0),
       NyGeVector3d(0, 2, 0)},
      {"oblique -10", 1.0, 1.0, d10, false, false, NyGeVector3d(1, 0, 0),
       NyGeVector3d(std::tan(d10), 1, 0)},
      {"backward", 1.0, 1.0, 0.0, true, false, NyGeVector3d(-1, 0, 0), NyGeVector3d(0, 1, 0)},
      {"upside down", 1.0, 1.0, 0.0, false, true, NyGeVector3d(1, 0, 0), NyGeVector3d(0, -1, 0)},
  };
  for (const Case& c : cases)
  {
    VectorizerRig rig;
    NyGiTextStyle style;
    style.setTextSize(c.height);
    style.setXScale(c.width);
    style.setObliquingAngle(c.oblique);
    style.setBackward(c.backward);
    style.setUpsideDown(c.upsideDown);
    TestDrawable d;
    d.world = [&style](NyGiWorldDraw* wd)
    {
      wd->geometry().text(NyGePoint3d(1, 1, 0), kZ, NyGeVector3d(3, 0, 0), L"AB", -1, false,
                          &style);
      return true;
    };
    rig.vectorizer.draw(&d);
    ASSERT_EQ(1u, rig.sink.prims.size()) << c.name;
    EXPECT_TRUE(vectorsNear(c.u, rig.sink.prims[0].vectors[0])) << c.name;
    EXPECT_TRUE(vectorsNear(c.v, rig.sink.prims[0].vectors[1])) << c.name;
  }
  // A zero height still gives vectors of about 1.1e-10, never zero.
  VectorizerRig rig;
  TestDrawable d;
  d.world = [](NyGiWorldDraw* wd)
  {
    wd->geometry().text(NyGePoint3d(0, 0, 0), kZ, NyGeVector3d(1, 0, 0), 0.0, 1.0, 0.0,
                        NyString(L"x"));
    return true;
  };
  rig.vectorizer.draw(&d);
  ASSERT_EQ(1u, rig.sink.prims.size());
  EXPECT_NEAR(1.1e-10, rig.sink.prims[0].vectors[0].length(), 1e-20);
  EXPECT_NEAR(1.1e-10, rig.sink.prims[0].vectors[1].length(), 1e-20);
}

TEST_F(NyGiBaseVectorizerTest, DegenerateArgumentsDrawNothing)
{
  VectorizerRig rig;
  TestDrawable d;
  d.world = [](NyGiWorldDraw* wd)
  {
    NyGePoint3d pts[1] = {NyGePoint3d(0, 0, 0)};
    wd->geometry().mesh(0, 3, pts, nullptr, nullptr, nullptr);
    wd->geometry().polyline(0, pts, nullptr, -1);
    NyGiImageBGRA32 image;
    image.width = 0;
    image.height = 4;
    wd->geometry().image(image, NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
    return true;
  };
  rig.vectorizer.draw(&d);
  EXPECT_TRUE(rig.sink.prims.empty());
}

TEST_F(NyGiBaseVectorizerTest, ClipBoundaryOutlineOfTwoPointsIsARectangle)
{
  VectorizerRig rig;
  NyGiClipBoundary boundary;
  boundary.m_bDrawBoundary = true;
  boundary.m_Points.append(NyGePoint2d(0, 0));
  boundary.m_Points.append(NyGePoint2d(2, 1));
  TestDrawable d;
  d.world = [&boundary](NyGiWorldDraw* wd)
  {
    wd->geometry().pushClipBoundary(&boundary);
    wd->geometry().popClipBoundary();
    return true;
  };
  rig.vectorizer.draw(&d);
  ASSERT_EQ(4u, rig.sink.prims.size());
  const NyGePoint3d corners[4] = {NyGePoint3d(0, 0, 0), NyGePoint3d(0, 1, 0), NyGePoint3d(2, 1, 0),
                                  NyGePoint3d(2, 0, 0)};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_TRUE(pointsNear(corners[i], rig.sink.prims[size_t(i)].points[0])) << i;
    EXPECT_TRUE(pointsNear(corners[(i + 1) % 4], rig.sink.prims[size_t(i)].points[1])) << i;
  }
}

TEST_F(NyGiBaseVectorizerTest, XlineAndRayGoToTheModelDestination)
{
  VectorizerRig rig;
  TestDrawable d;
  d.world = [](NyGiWorldDraw* wd)
  {
    wd->geometry().xline(NyGePoint3d(1, 2, 3), NyGePoint3d(2, 2, 3));
    wd->geometry().ray(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 5, 0));
    return true;
  };
  rig.vectorizer.draw(&d);
  ASSERT_EQ(2u, rig.sink.prims.size());
  EXPECT_EQ("xline", rig.sink.prims[0].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(2, 2, 3), rig.sink.prims[0].points[1]));
  EXPECT_EQ("ray", rig.sink.prims[1].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 5, 0), rig.sink.prims[1].points[1]));
}
