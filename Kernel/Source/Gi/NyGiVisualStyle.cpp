// NyGiVisualStyle: the interfaces' registrations, the property types and the convenience setters
// and bit helpers that every visual style shares.
#include "Gi/NyGiVisualStyle.h"

#include "NyCmEntityColor.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyGiFaceStyle, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiEdgeStyle, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiDisplayStyle, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiVisualStyle, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiVisualStyleTraits, NyRxObject)

namespace
{
using NyGiVisualStyleProperties::Property;

// The value type of each property, by number.
const NyGiVariant::VariantType kPropertyTypes[NyGiVisualStyleProperties::kPropertyCount] = {
    NyGiVariant::kInt,     NyGiVariant::kInt,     NyGiVariant::kInt,     NyGiVariant::kInt,
    NyGiVariant::kDouble,  NyGiVariant::kDouble,  NyGiVariant::kColor,   NyGiVariant::kInt,
    NyGiVariant::kInt,     NyGiVariant::kColor,   NyGiVariant::kColor,   NyGiVariant::kInt,
    NyGiVariant::kInt,     NyGiVariant::kDouble,  NyGiVariant::kInt,     NyGiVariant::kColor,
    NyGiVariant::kDouble,  NyGiVariant::kInt,     NyGiVariant::kInt,     NyGiVariant::kInt,
    NyGiVariant::kColor,   NyGiVariant::kInt,     NyGiVariant::kInt,     NyGiVariant::kInt,
    NyGiVariant::kBoolean, NyGiVariant::kInt,     NyGiVariant::kDouble,  NyGiVariant::kInt,
    NyGiVariant::kBoolean, NyGiVariant::kBoolean, NyGiVariant::kBoolean, NyGiVariant::kBoolean,
    NyGiVariant::kBoolean, NyGiVariant::kBoolean, NyGiVariant::kBoolean, NyGiVariant::kBoolean,
    NyGiVariant::kBoolean, NyGiVariant::kInt,     NyGiVariant::kDouble,  NyGiVariant::kDouble,
    NyGiVariant::kInt,     NyGiVariant::kColor,   NyGiVariant::kInt,     NyGiVariant::kInt,
    NyGiVariant::kColor,   NyGiVariant::kBoolean, NyGiVariant::kInt,     NyGiVariant::kInt,
    NyGiVariant::kInt,     NyGiVariant::kBoolean, NyGiVariant::kInt,     NyGiVariant::kColor,
    NyGiVariant::kDouble,  NyGiVariant::kInt,     NyGiVariant::kString,  NyGiVariant::kBoolean,
    NyGiVariant::kDouble,  NyGiVariant::kDouble};

bool isBitProperty(Property property)
{
  using namespace NyGiVisualStyleProperties;
  return property == kFaceModifiers || property == kEdgeStyleFlags || property == kEdgeModifiers ||
         property == kDisplayFlags || property == kShadows;
}

NyUInt8 channel(double value)
{
  const double clamped = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
  return static_cast<NyUInt8>(std::lround(clamped * 255.0));
}
} // namespace

NyGiVariant::VariantType NyGiVisualStyle::propertyType(Property property)
{
  if (property < 0 || property >= NyGiVisualStyleProperties::kPropertyCount)
    throw NyError(eInvalidInput);
  return kPropertyTypes[property];
}

bool NyGiVisualStyle::setProperty(Property property, int value, int operation)
{
  NyGiVariantPtr variant = NyGiVariant::createVariant(static_cast<NyInt32>(value));
  return setProperty(property, variant.get(), operation);
}

bool NyGiVisualStyle::setProperty(Property property, bool value, int operation)
{
  NyGiVariantPtr variant = NyGiVariant::createVariant(value);
  return setProperty(property, variant.get(), operation);
}

bool NyGiVisualStyle::setProperty(Property property, double value, int operation)
{
  NyGiVariantPtr variant = NyGiVariant::createVariant(value);
  return setProperty(property, variant.get(), operation);
}

bool NyGiVisualStyle::setProperty(Property property, double red, double green, double blue,
                                  int operation)
{
  NyCmEntityColor color;
  color.setRGB(channel(red), channel(green), channel(blue));
  return setProperty(property, color, operation);
}

bool NyGiVisualStyle::setProperty(Property property, const NyCmEntityColor& color, int operation)
{
  NyGiVariantPtr variant = NyGiVariant::createVariant(color);
  return setProperty(property, variant.get(), operation);
}

bool NyGiVisualStyle::setProperty(Property property, const NyString& value, int operation)
{
  NyGiVariantPtr variant = NyGiVariant::createVariant(value);
  return setProperty(property, variant.get(), operation);
}

bool NyGiVisualStyle::setPropertyBits(Property property, NyUInt32 bits, bool on)
{
  if (!isBitProperty(property)) return false;
  int operation = 0;
  NyGiVariantPtr value = this->property(property, &operation);
  NyUInt32 word = static_cast<NyUInt32>(value->asInt());
  word = on ? (word | bits) : (word & ~bits);
  return setProperty(property, static_cast<int>(word), operation);
}

bool NyGiVisualStyle::propertyBits(Property property, NyUInt32 bits) const
{
  if (!isBitProperty(property)) return false;
  NyGiVariantPtr value = this->property(property, nullptr);
  return (static_cast<NyUInt32>(value->asInt()) & bits) != 0;
}
