// Tests of the database's visual styles: component defaults, enabling setters and the numbered
// property table.
#include "../Kernel/NyTestServices.h"
#include "NyCmEntityColor.h"
#include "NyDbCoreModule.h"
#include "NyError.h"
#include "NyGiVisualStyleImpl.h"
#include "NyRxClass.h"

#include <gtest/gtest.h>

namespace P = NyGiVisualStyleProperties;

class NyGiVisualStyleImplTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadCoreModule());
  }

  static NyGiVisualStylePtr newStyle()
  {
    NyRxObjectPtr object = NyGiVisualStyleImpl::desc()->create();
    return NyGiVisualStylePtr(object.get());
  }
};

TEST_F(NyGiVisualStyleImplTest, ClassesAreRegisteredUnderTheirInterfaces)
{
  ASSERT_NE(nullptr, NyGiFaceStyleImpl::desc());
  EXPECT_EQ(NyGiFaceStyle::desc(), NyGiFaceStyleImpl::desc()->myParent());
  EXPECT_EQ(NyGiEdgeStyle::desc(), NyGiEdgeStyleImpl::desc()->myParent());
  EXPECT_EQ(NyGiDisplayStyle::desc(), NyGiDisplayStyleImpl::desc()->myParent());
  EXPECT_EQ(NyGiVisualStyle::desc(), NyGiVisualStyleImpl::desc()->myParent());
  NyRxObjectPtr face = NyGiFaceStyleImpl::desc()->create();
  ASSERT_FALSE(face.isNull());
  EXPECT_EQ(1, face->numRefs());
  // Registering again is refused.
  EXPECT_THROW(NyGiFaceStyleImpl::rxInit(), NyError);
}

TEST_F(NyGiVisualStyleImplTest, FaceStyleDefaultsAndEnablingSetters)
{
  NyStaticRxObject<NyGiFaceStyleImpl> face;
  EXPECT_EQ(0u, face.faceModifiers());
  EXPECT_EQ(2, face.faceStyleValue());
  EXPECT_EQ(2, face.lightingQuality());
  EXPECT_EQ(NyGiFaceStyle::kNoColorMode, face.faceColorMode());
  EXPECT_DOUBLE_EQ(0.6, face.opacity());
  EXPECT_DOUBLE_EQ(30.0, face.highlight());
  EXPECT_EQ(255, face.monoColor().red());
  EXPECT_EQ(255, face.monoColor().green());
  EXPECT_EQ(255, face.monoColor().blue());

  face.setMonoColor(NyCmColor(NyCmEntityColor::kByACI), true);
  EXPECT_EQ(NyGiFaceStyle::kMono, face.faceColorMode());
  EXPECT_EQ(0u, face.faceModifiers());

  face.setOpacity(0.3, false);
  EXPECT_DOUBLE_EQ(0.3, face.opacity());
  EXPECT_FALSE(face.isFaceModifierFlagSet(NyGiFaceStyle::kOpacity));
  face.setHighlight(12.0, true);
  EXPECT_EQ(2u, face.faceModifiers());
  face.setFaceModifierFlag(1 | 2, true);
  EXPECT_EQ(3u, face.faceModifiers());
  face.setFaceModifierFlag(2, false);
  EXPECT_EQ(1u, face.faceModifiers());
}

TEST_F(NyGiVisualStyleImplTest, EdgeStyleDefaultsAndWidths)
{
  NyStaticRxObject<NyGiEdgeStyleImpl> edge;
  EXPECT_EQ(8u, edge.edgeModifiers());
  EXPECT_EQ(4u, edge.edgeStyles());
  EXPECT_EQ(NyGiEdgeStyle::kIsolines, edge.edgeModel());
  EXPECT_TRUE(edge.obscuredColor().isNone());
  EXPECT_TRUE(edge.edgeColor().isForeground());
  EXPECT_TRUE(edge.edgeColor20().isForeground());
  EXPECT_TRUE(edge.intersectionColor().isForeground());
  EXPECT_EQ(6, edge.overhang());
  EXPECT_EQ(2, edge.jitter());
  EXPECT_EQ(5, edge.silhouetteWidth());
  EXPECT_EQ(0, edge.haloGap());
  EXPECT_EQ(1, edge.obscuredLinetype());
  EXPECT_EQ(1, edge.intersectionLinetype());
  EXPECT_DOUBLE_EQ(1.0, edge.smoothAngle());
  EXPECT_DOUBLE_EQ(1.0, edge.edgeValue16());
  EXPECT_EQ(1, edge.edgeValue17());
  EXPECT_EQ(2, edge.edgeValue53());
  EXPECT_EQ(0, edge.extraValue());
  EXPECT_FALSE(edge.edgeFlag24());

  edge.setSilhouetteWidth(-2);
  EXPECT_EQ(-2, edge.silhouetteWidth());
  edge.setEdgeValue23(65535);
  EXPECT_EQ(65535, edge.edgeValue23());

  edge.setOverhang(9, true);
  edge.setJitter(1, true);
  edge.setEdgeValue17(3, true);
  edge.setHaloGap(4, true);
  edge.setEdgeValue16(2.0, true);
  edge.setEdgeValue53(7, true);
  EXPECT_EQ(8u | 1u | 2u | 4u | 16u | 128u | 256u, edge.edgeModifiers());
  edge.setEdgeModifiers(0);
  edge.setEdgeColor(NyCmColor(NyCmEntityColor::kByACI), false);
  EXPECT_EQ(0u, edge.edgeModifiers());
}

TEST_F(NyGiVisualStyleImplTest, DisplayStyleDefaults)
{
  NyStaticRxObject<NyGiDisplayStyleImpl> display;
  EXPECT_EQ(1u, display.displayFlags());
  EXPECT_EQ(0, display.shadows());
  EXPECT_DOUBLE_EQ(0.0, display.brightness());
  display.setDisplayFlag(4 | 8, true);
  EXPECT_TRUE(display.isDisplayFlagSet(8));
  display.setDisplayFlag(1, false);
  EXPECT_EQ(12u, display.displayFlags());
}

TEST_F(NyGiVisualStyleImplTest, NewStyleDefaults)
{
  NyGiVisualStylePtr style = newStyle();
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(NyGiVisualStyle::kCustom, style->styleType());
  for (int i = 0; i < P::kPropertyCount; ++i)
  {
    const int expected = (i == 51 || i == 52) ? 0 : 1;
    EXPECT_EQ(expected, style->propertyOperation(static_cast<P::Property>(i))) << i;
  }
  EXPECT_EQ(NyString(L"strokes_ogs.tif"), style->property(P::kStrokeTextureFile)->asString());
  NyCmEntityColor black = style->property(P::kStyleProperty41)->asColor();
  EXPECT_TRUE(black.isByColor());
  EXPECT_EQ(0, black.red());
  EXPECT_EQ(0, black.green());
  EXPECT_EQ(0, black.blue());
  NyCmEntityColor blue = style->property(P::kStyleProperty44)->asColor();
  EXPECT_EQ(0, blue.red());
  EXPECT_EQ(0, blue.green());
  EXPECT_EQ(255, blue.blue());
  EXPECT_EQ(256, style->property(P::kStyleProperty51)->asColor().colorIndex());

  EXPECT_EQ(2, style->property(P::kFaceStyle)->asInt());
  EXPECT_DOUBLE_EQ(0.6, style->property(P::kFaceOpacity)->asDouble());
  EXPECT_EQ(8, style->property(P::kEdgeModifiers)->asInt());
  EXPECT_EQ(5, style->property(P::kSilhouetteWidth)->asInt());
  EXPECT_EQ(1, style->property(P::kDisplayFlags)->asInt());
  EXPECT_TRUE(style->property(P::kStyleProperty29)->asBoolean());
  EXPECT_TRUE(style->property(P::kStyleProperty30)->asBoolean());
  EXPECT_FALSE(style->property(P::kStyleProperty28)->asBoolean());
  EXPECT_EQ(50, style->property(P::kStyleProperty37)->asInt());
  EXPECT_EQ(3, style->property(P::kStyleProperty43)->asInt());
  EXPECT_DOUBLE_EQ(1.0, style->property(P::kStyleProperty57)->asDouble());
  EXPECT_EQ(2, style->property(P::kEdgeProperty53)->asInt());
}

TEST_F(NyGiVisualStyleImplTest, PropertyTypes)
{
  EXPECT_EQ(NyGiVariant::kInt, NyGiVisualStyle::propertyType(P::kFaceStyle));
  EXPECT_EQ(NyGiVariant::kDouble, NyGiVisualStyle::propertyType(P::kFaceOpacity));
  EXPECT_EQ(NyGiVariant::kColor, NyGiVisualStyle::propertyType(P::kMonoColor));
  EXPECT_EQ(NyGiVariant::kBoolean, NyGiVisualStyle::propertyType(P::kEdgeProperty24));
  EXPECT_EQ(NyGiVariant::kString, NyGiVisualStyle::propertyType(P::kStrokeTextureFile));
  EXPECT_EQ(NyGiVariant::kColor, NyGiVisualStyle::propertyType(P::kStyleProperty51));
  EXPECT_EQ(NyGiVariant::kDouble, NyGiVisualStyle::propertyType(P::kStyleProperty52));
  EXPECT_THROW(NyGiVisualStyle::propertyType(P::kPropertyCount), NyError);
  EXPECT_THROW(NyGiVisualStyle::propertyType(P::kInvalidProperty), NyError);
}

TEST_F(NyGiVisualStyleImplTest, SettingNeverChangesModifierBits)
{
  NyGiVisualStylePtr style = newStyle();
  NyGiVariantPtr quarter = NyGiVariant::createVariant(0.25);
  EXPECT_TRUE(style->setProperty(P::kFaceOpacity, quarter.get(), 5));
  EXPECT_DOUBLE_EQ(0.25, style->faceStyle().opacity());
  EXPECT_FALSE(style->faceStyle().isFaceModifierFlagSet(NyGiFaceStyle::kOpacity));
  EXPECT_EQ(5, style->propertyOperation(P::kFaceOpacity));

  // The edge colour's bit is on by default and stays on.
  EXPECT_TRUE(style->setProperty(P::kEdgeColor, NyCmColor(NyCmEntityColor::kByACI), 2));
  EXPECT_EQ(8u, style->edgeStyle().edgeModifiers());
  EXPECT_TRUE(style->setProperty(P::kEdgeOverhang, 12, 1));
  EXPECT_EQ(12, style->edgeStyle().overhang());
  EXPECT_EQ(8u, style->edgeStyle().edgeModifiers());
  EXPECT_TRUE(style->setProperty(P::kMonoColor, 0.0, 0.5, 1.0, 1));
  EXPECT_EQ(NyGiFaceStyle::kNoColorMode, style->faceStyle().faceColorMode());
  EXPECT_EQ(128, style->faceStyle().monoColor().green());
  EXPECT_EQ(255, style->faceStyle().monoColor().blue());
}

TEST_F(NyGiVisualStyleImplTest, RefusedSettings)
{
  NyGiVisualStylePtr style = newStyle();
  NyGiVariantPtr integer = NyGiVariant::createVariant(static_cast<NyInt32>(1));
  EXPECT_FALSE(style->setProperty(P::kFaceOpacity, integer.get(), 7));
  EXPECT_EQ(1, style->propertyOperation(P::kFaceOpacity));
  EXPECT_FALSE(style->setProperty(P::kFaceOpacity, static_cast<const NyGiVariant*>(nullptr), 7));
  EXPECT_FALSE(style->setProperty(P::kPropertyCount, integer.get(), 7));
  EXPECT_FALSE(style->setProperty(P::kFaceStyle, NyCmColor(), 1));

  EXPECT_EQ(-1, style->propertyOperation(P::kPropertyCount));
  EXPECT_EQ(-1, style->propertyOperation(P::kInvalidProperty));
  EXPECT_FALSE(style->setPropertyOperation(P::kPropertyCount, 1));
  EXPECT_TRUE(style->setPropertyOperation(P::kStyleProperty51, 4));
  EXPECT_EQ(4, style->propertyOperation(P::kStyleProperty51));

  int operation = 99;
  NyGiVariantPtr empty = style->property(P::kPropertyCount, &operation);
  ASSERT_FALSE(empty.isNull());
  EXPECT_EQ(99, operation);
}

TEST_F(NyGiVisualStyleImplTest, PropertyBits)
{
  NyGiVisualStylePtr style = newStyle();
  ASSERT_TRUE(style->setPropertyOperation(P::kEdgeModifiers, 3));
  EXPECT_TRUE(style->setPropertyBits(P::kEdgeModifiers, 64, true));
  EXPECT_EQ(8u | 64u, style->edgeStyle().edgeModifiers());
  EXPECT_EQ(3, style->propertyOperation(P::kEdgeModifiers));
  EXPECT_TRUE(style->propertyBits(P::kEdgeModifiers, 64));
  EXPECT_TRUE(style->setPropertyBits(P::kEdgeModifiers, 8, false));
  EXPECT_EQ(64u, style->edgeStyle().edgeModifiers());
  EXPECT_FALSE(style->setPropertyBits(P::kEdgeSmooth, 1, true));
  EXPECT_FALSE(style->propertyBits(P::kEdgeSmooth, 1));
}

TEST_F(NyGiVisualStyleImplTest, ColourRoundTripLosesNames)
{
  NyGiVisualStylePtr style = newStyle();
  NyCmColor named;
  named.setRGB(10, 20, 30);
  ASSERT_TRUE(named.setNames(L"Ochre", L"Palette"));
  ASSERT_TRUE(style->setProperty(P::kIntersectionColor, named, 1));
  EXPECT_EQ(NyString(L"Ochre"), style->edgeStyle().intersectionColor().colorName());

  int operation = 0;
  NyGiVariantPtr value = style->property(P::kIntersectionColor, &operation);
  EXPECT_EQ(1, operation);
  ASSERT_TRUE(style->setProperty(P::kIntersectionColor, value.get(), operation));
  const NyCmColor& back = style->edgeStyle().intersectionColor();
  EXPECT_EQ(named.color(), back.color());
  EXPECT_TRUE(back.colorName().isEmpty());
  EXPECT_TRUE(back.bookName().isEmpty());
}

TEST_F(NyGiVisualStyleImplTest, WidenedValuesAndOwnValues)
{
  NyGiVisualStylePtr style = newStyle();
  EXPECT_TRUE(style->setProperty(P::kSilhouetteWidth, -2, 1));
  EXPECT_EQ(-2, style->property(P::kSilhouetteWidth)->asInt());
  EXPECT_TRUE(style->setProperty(P::kEdgeProperty23, 65535, 1));
  EXPECT_EQ(65535, style->property(P::kEdgeProperty23)->asInt());
  EXPECT_TRUE(style->setProperty(P::kStyleProperty33, true, 1));
  EXPECT_TRUE(style->property(P::kStyleProperty33)->asBoolean());
  EXPECT_TRUE(style->setProperty(P::kStyleProperty56, 2.5, 1));
  EXPECT_DOUBLE_EQ(2.5, style->property(P::kStyleProperty56)->asDouble());
  EXPECT_TRUE(style->setProperty(P::kStrokeTextureFile, NyString(L"pencil.tif"), 1));
  EXPECT_EQ(NyString(L"pencil.tif"), style->property(P::kStrokeTextureFile)->asString());
  EXPECT_TRUE(style->setProperty(P::kShadows, 2, 1));
  EXPECT_EQ(2, style->displayStyle().shadows());
}

TEST_F(NyGiVisualStyleImplTest, CopyAndStyleType)
{
  NyGiVisualStylePtr style = newStyle();
  NyStaticRxObject<NyGiEdgeStyleImpl> edge;
  edge.setEdgeModifiers(1);
  edge.setJitter(3, false);
  edge.setExtraValue(17);
  edge.setSilhouetteWidth(9);
  style->copyEdgeStyle(edge);
  EXPECT_EQ(1u, style->edgeStyle().edgeModifiers());
  EXPECT_EQ(3, style->edgeStyle().jitter());
  EXPECT_EQ(17, style->edgeStyle().extraValue());
  EXPECT_EQ(9, style->edgeStyle().silhouetteWidth());

  NyStaticRxObject<NyGiFaceStyleImpl> face;
  face.setFaceColorMode(NyGiFaceStyle::kTint);
  face.setOpacity(0.1, false);
  style->copyFaceStyle(face);
  EXPECT_EQ(NyGiFaceStyle::kTint, style->faceStyle().faceColorMode());
  EXPECT_DOUBLE_EQ(0.1, style->faceStyle().opacity());
  EXPECT_EQ(0u, style->faceStyle().faceModifiers());

  NyStaticRxObject<NyGiDisplayStyleImpl> display;
  display.setBrightness(-50.0);
  style->copyDisplayStyle(display);
  EXPECT_DOUBLE_EQ(-50.0, style->displayStyle().brightness());

  EXPECT_TRUE(style->applyStyleType(NyGiVisualStyle::kRealistic));
  EXPECT_EQ(NyGiVisualStyle::kRealistic, style->styleType());
}
