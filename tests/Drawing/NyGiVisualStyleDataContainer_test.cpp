// Tests of the visual style data container: defaults, refused values, the views' setters and
// modifier bits, and the colour adapters that write through to the stored values.
#include "DrawingTestSupport.h"
#include "NyCmColor.h"
#include "NyGiVisualStyleDataContainer.h"

#include <gtest/gtest.h>

namespace
{
using NyGiVisualStyleProperties::Property;
Property prop(int number)
{
  return static_cast<Property>(number);
}
typedef NyStaticRxObject<NyGiVisualStyleDataContainer> Container;
} // namespace

TEST_F(DrawingTest, DataContainerDefaultsAndRefusedValues)
{
  Container style;
  EXPECT_EQ(NyGiVisualStyle::kCustom, style.styleType());
  for (int number = 0; number < NyGiVisualStyleProperties::kPropertyCount; ++number)
    EXPECT_EQ(number == 51 || number == 52 ? 0 : 1, style.propertyOperation(prop(number)))
        << number;
  EXPECT_EQ(NyGiEdgeStyle::kIsolines, style.edgeStyle().edgeModel());
  EXPECT_DOUBLE_EQ(0.6, style.faceStyle().opacity());
  EXPECT_DOUBLE_EQ(30.0, style.faceStyle().highlight());
  EXPECT_EQ(NyString(L"strokes_ogs.tif"), style.property(prop(54))->asString());
  EXPECT_EQ(0, style.edgeStyle().extraValue());

  EXPECT_FALSE(style.setProperty(prop(4), NyGiVariant::createVariant(NyInt32(5)).get(), 1));
  EXPECT_DOUBLE_EQ(0.6, style.faceStyle().opacity());
  EXPECT_FALSE(style.setProperty(prop(58), NyGiVariant::createVariant(NyInt32(5)).get(), 1));
  EXPECT_FALSE(style.setProperty(prop(4), static_cast<const NyGiVariant*>(nullptr), 1));
  EXPECT_EQ(-1, style.propertyOperation(prop(-1)));
  EXPECT_EQ(-1, style.propertyOperation(prop(58)));
  int operation = 42;
  EXPECT_EQ(NyGiVariant::kUndefined, style.property(prop(58), &operation)->type());
  EXPECT_EQ(42, operation);
  EXPECT_TRUE(style.applyStyleType(NyGiVisualStyle::kCustom));
}

TEST_F(DrawingTest, DataContainerViewsSetValuesAndModifierBits)
{
  Container style;
  style.faceStyle().setOpacity(0.3, false);
  EXPECT_DOUBLE_EQ(0.3, style.property(prop(4))->asDouble());
  EXPECT_EQ(0u, style.faceStyle().faceModifiers());
  style.faceStyle().setOpacity(0.3, true);
  EXPECT_TRUE(style.faceStyle().isFaceModifierFlagSet(NyGiFaceStyle::kOpacity));

  NyCmColor named;
  named.setRGB(1, 2, 3);
  named.setNames(NyString(L"Sky"), NyString(L"Book"));
  style.faceStyle().setMonoColor(named, true);
  EXPECT_EQ(NyGiFaceStyle::kMono, style.faceStyle().faceColorMode());
  EXPECT_EQ(NyString(), style.faceStyle().monoColor().colorName());
  EXPECT_EQ(3, style.faceStyle().monoColor().blue());

  style.setPropertyOperation(prop(15), 0);
  NyCmColor& edge = style.edgeStyle().edgeColor();
  edge.setRGB(10, 20, 30);
  const NyCmEntityColor stored = style.property(prop(15))->asColor();
  EXPECT_TRUE(stored.isByColor());
  EXPECT_EQ(20, stored.green());
  EXPECT_EQ(0, style.propertyOperation(prop(15)));

  style.edgeStyle().setSilhouetteWidth(-1);
  EXPECT_EQ(-1, style.property(prop(21))->asInt());
  style.edgeStyle().setEdgeValue23(65535);
  EXPECT_EQ(65535, style.property(prop(23))->asInt());
  EXPECT_TRUE(style.setPropertyBits(prop(14), 16, true));
  EXPECT_EQ(24, style.property(prop(14))->asInt());
  EXPECT_FALSE(style.setPropertyBits(prop(4), 1, true));
  style.edgeStyle().setHaloGap(3, true);
  EXPECT_TRUE(style.edgeStyle().isEdgeModifierFlagSet(NyGiEdgeStyle::kHaloGap));
  EXPECT_EQ(3, style.edgeStyle().haloGap());
  EXPECT_EQ(3, style.property(prop(22))->asInt());

  // The stored value itself is handed out: writing through it changes the style.
  style.property(prop(26))->setDouble(0.5);
  EXPECT_DOUBLE_EQ(0.5, style.displayStyle().brightness());
}
