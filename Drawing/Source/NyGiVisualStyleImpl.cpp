// NyGiVisualStyleImpl and its component styles: defaults, the setters that switch a companion
// bit, and the numbered property table over the embedded styles and the style's own values.
#include "NyGiVisualStyleImpl.h"

#include "NyCmEntityColor.h"
#include "NyError.h"
#include "NyRxClass.h"

NY_CONS_DEFINE_MEMBERS(NyGiFaceStyleImpl, NyGiFaceStyle)
NY_CONS_DEFINE_MEMBERS(NyGiEdgeStyleImpl, NyGiEdgeStyle)
NY_CONS_DEFINE_MEMBERS(NyGiDisplayStyleImpl, NyGiDisplayStyle)
NY_CONS_DEFINE_MEMBERS(NyGiVisualStyleImpl, NyGiVisualStyle)

namespace
{
// A colour given by its method alone; the colour's own method setter turns foreground into the
// foreground index.
NyCmColor methodColor(NyCmEntityColor::ColorMethod method)
{
  NyCmColor color;
  color.setColorMethod(method);
  return color;
}

NyCmColor rgbColor(NyUInt8 red, NyUInt8 green, NyUInt8 blue)
{
  NyCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

NyUInt32 switchBits(NyUInt32 word, unsigned long bits, bool on)
{
  const NyUInt32 mask = static_cast<NyUInt32>(bits);
  return on ? (word | mask) : (word & ~mask);
}

bool validProperty(int property)
{
  return property >= 0 && property < NyGiVisualStyleProperties::kPropertyCount;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Face style

NyGiFaceStyleImpl::NyGiFaceStyleImpl()
    : m_modifiers(0), m_faceStyle(2), m_lightingQuality(2), m_colorMode(kNoColorMode),
      m_opacity(0.6), m_highlight(30.0), m_monoColor(rgbColor(255, 255, 255))
{
}

void NyGiFaceStyleImpl::setFaceModifierFlag(unsigned long bits, bool on)
{
  m_modifiers = switchBits(m_modifiers, bits, on);
}

void NyGiFaceStyleImpl::setOpacity(double opacity, bool enable)
{
  m_opacity = opacity;
  if (enable) m_modifiers |= kOpacity;
}

void NyGiFaceStyleImpl::setHighlight(double highlight, bool enable)
{
  m_highlight = highlight;
  if (enable) m_modifiers |= kHighlight;
}

void NyGiFaceStyleImpl::setMonoColor(const NyCmColor& color, bool enable)
{
  m_monoColor = color;
  if (enable) m_colorMode = kMono;
}

// ---------------------------------------------------------------------------------------------
// Edge style

NyGiEdgeStyleImpl::NyGiEdgeStyleImpl()
    : m_overhang(6), m_jitter(2), m_silhouetteWidth(5), m_haloGap(0), m_edgeValue23(0),
      m_edgeFlag24(false), m_edgeModel(kIsolines), m_styles(kObscured), m_obscuredLinetype(1),
      m_intersectionLinetype(1), m_smoothAngle(1.0), m_modifiers(kColor), m_edgeValue16(1.0),
      m_edgeValue17(1), m_edgeColor(methodColor(NyCmEntityColor::kForeground)),
      m_edgeColor20(methodColor(NyCmEntityColor::kForeground)),
      m_intersectionColor(methodColor(NyCmEntityColor::kForeground)),
      m_obscuredColor(methodColor(NyCmEntityColor::kNone)), m_extraValue(0), m_edgeValue53(2)
{
}

void NyGiEdgeStyleImpl::setEdgeStyleFlag(unsigned long bits, bool on)
{
  m_styles = switchBits(m_styles, bits, on);
}

void NyGiEdgeStyleImpl::setEdgeModifierFlag(unsigned long bits, bool on)
{
  m_modifiers = switchBits(m_modifiers, bits, on);
}

void NyGiEdgeStyleImpl::setEdgeColor(const NyCmColor& color, bool enable)
{
  m_edgeColor = color;
  enableModifier(kColor, enable);
}

void NyGiEdgeStyleImpl::setEdgeValue16(double value, bool enable)
{
  m_edgeValue16 = value;
  enableModifier(kEdgeValue16, enable);
}

void NyGiEdgeStyleImpl::setEdgeValue17(int value, bool enable)
{
  m_edgeValue17 = value;
  enableModifier(kEdgeValue17, enable);
}

void NyGiEdgeStyleImpl::setOverhang(int overhang, bool enable)
{
  m_overhang = overhang;
  enableModifier(kOverhang, enable);
}

void NyGiEdgeStyleImpl::setJitter(int jitter, bool enable)
{
  m_jitter = jitter;
  enableModifier(kJitter, enable);
}

void NyGiEdgeStyleImpl::setEdgeValue53(int value, bool enable)
{
  m_edgeValue53 = value;
  enableModifier(kEdgeValue53, enable);
}

void NyGiEdgeStyleImpl::setHaloGap(int gap, bool enable)
{
  m_haloGap = gap;
  enableModifier(kHaloGap, enable);
}

// ---------------------------------------------------------------------------------------------
// Visual style

NyGiVisualStyleImpl::NyGiVisualStyleImpl()
    : m_type(kCustom), m_strokeTextureFile(L"strokes_ogs.tif")
{
  using namespace NyGiVisualStyleProperties;
  for (int i = 0; i < kPropertyCount; ++i)
  {
    m_operations[i] = 1;
    m_flags[i] = false;
    m_ints[i] = 0;
    m_doubles[i] = 0.0;
  }
  m_operations[kStyleProperty51] = 0;
  m_operations[kStyleProperty52] = 0;

  m_flags[kStyleProperty29] = true;
  m_flags[kStyleProperty30] = true;
  m_ints[kStyleProperty37] = 50;
  m_doubles[kStyleProperty38] = 0.0;
  m_doubles[kStyleProperty39] = 1.0;
  m_ints[kStyleProperty40] = 0;
  m_colors[kStyleProperty41] = rgbColor(0, 0, 0);
  m_ints[kStyleProperty42] = 50;
  m_ints[kStyleProperty43] = 3;
  m_colors[kStyleProperty44] = rgbColor(0, 0, 255);
  m_ints[kStyleProperty46] = 50;
  m_ints[kStyleProperty47] = 50;
  m_ints[kStyleProperty48] = 50;
  m_ints[kStyleProperty50] = 50;
  m_colors[kStyleProperty51].setColorIndex(256);
  m_doubles[kStyleProperty52] = 1.0;
  m_doubles[kStyleProperty56] = 1.0;
  m_doubles[kStyleProperty57] = 1.0;
}

void nyGiCopyFaceStyle(NyGiFaceStyle& to, const NyGiFaceStyle& from)
{
  to.setFaceStyleValue(from.faceStyleValue());
  to.setLightingQuality(from.lightingQuality());
  to.setFaceColorMode(from.faceColorMode());
  to.setFaceModifiers(from.faceModifiers());
  to.setOpacity(from.opacity(), false);
  to.setHighlight(from.highlight(), false);
  to.setMonoColor(from.monoColor(), false);
}

void nyGiCopyEdgeStyle(NyGiEdgeStyle& to, const NyGiEdgeStyle& from)
{
  to.setEdgeModel(from.edgeModel());
  to.setEdgeStyles(from.edgeStyles());
  to.setIntersectionColor(from.intersectionColor());
  to.setObscuredColor(from.obscuredColor());
  to.setObscuredLinetype(from.obscuredLinetype());
  to.setIntersectionLinetype(from.intersectionLinetype());
  to.setSmoothAngle(from.smoothAngle());
  to.setEdgeModifiers(from.edgeModifiers());
  to.setEdgeColor(from.edgeColor(), false);
  to.setEdgeValue16(from.edgeValue16(), false);
  to.setEdgeValue17(from.edgeValue17(), false);
  to.setOverhang(from.overhang(), false);
  to.setJitter(from.jitter(), false);
  to.setEdgeValue53(from.edgeValue53(), false);
  to.setEdgeColor20(from.edgeColor20());
  to.setSilhouetteWidth(from.silhouetteWidth());
  to.setHaloGap(from.haloGap(), false);
  to.setEdgeValue23(from.edgeValue23());
  to.setEdgeFlag24(from.edgeFlag24());
  to.setExtraValue(from.extraValue());
}

void nyGiCopyDisplayStyle(NyGiDisplayStyle& to, const NyGiDisplayStyle& from)
{
  to.setDisplayFlags(from.displayFlags());
  to.setBrightness(from.brightness());
  to.setShadows(from.shadows());
}

void NyGiVisualStyleImpl::copyFaceStyle(const NyGiFaceStyle& style)
{
  nyGiCopyFaceStyle(m_face, style);
}

void NyGiVisualStyleImpl::copyEdgeStyle(const NyGiEdgeStyle& style)
{
  nyGiCopyEdgeStyle(m_edge, style);
}

void NyGiVisualStyleImpl::copyDisplayStyle(const NyGiDisplayStyle& style)
{
  nyGiCopyDisplayStyle(m_display, style);
}

bool NyGiVisualStyleImpl::applyStyleType(Type type)
{
  try
  {
    // No presets are kept here: the type alone changes.
  }
  catch (const NyError&)
  {
    return false;
  }
  m_type = type;
  return true;
}

bool NyGiVisualStyleImpl::setPropertyOperation(Property property, int operation)
{
  if (!validProperty(property)) return false;
  m_operations[property] = operation;
  return true;
}

bool NyGiVisualStyleImpl::setProperty(Property property, const NyGiVariant* value, int operation)
{
  using namespace NyGiVisualStyleProperties;
  if (!validProperty(property) || value == nullptr) return false;
  if (value->type() != propertyType(property)) return false;

  NyCmColor color;
  if (value->type() == NyGiVariant::kColor) color.setColor(value->asColor().color());

  switch (property)
  {
  case kFaceStyle:
    m_face.setFaceStyleValue(value->asInt());
    break;
  case kLightingQuality:
    m_face.setLightingQuality(value->asInt());
    break;
  case kFaceColorMode:
    m_face.setFaceColorMode(static_cast<NyGiFaceStyle::FaceColorMode>(value->asInt()));
    break;
  case kFaceModifiers:
    m_face.setFaceModifiers(static_cast<NyUInt32>(value->asInt()));
    break;
  case kFaceOpacity:
    m_face.setOpacity(value->asDouble(), m_face.isFaceModifierFlagSet(NyGiFaceStyle::kOpacity));
    break;
  case kFaceHighlight:
    m_face.setHighlight(value->asDouble(), m_face.isFaceModifierFlagSet(NyGiFaceStyle::kHighlight));
    break;
  case kMonoColor:
    m_face.setMonoColor(color, false);
    break;
  case kEdgeModel:
    m_edge.setEdgeModel(static_cast<NyGiEdgeStyle::EdgeModel>(value->asInt()));
    break;
  case kEdgeStyleFlags:
    m_edge.setEdgeStyles(static_cast<NyUInt32>(value->asInt()));
    break;
  case kIntersectionColor:
    m_edge.setIntersectionColor(color);
    break;
  case kObscuredColor:
    m_edge.setObscuredColor(color);
    break;
  case kObscuredLinetype:
    m_edge.setObscuredLinetype(value->asInt());
    break;
  case kIntersectionLinetype:
    m_edge.setIntersectionLinetype(value->asInt());
    break;
  case kEdgeSmooth:
    m_edge.setSmoothAngle(value->asDouble());
    break;
  case kEdgeModifiers:
    m_edge.setEdgeModifiers(static_cast<NyUInt32>(value->asInt()));
    break;
  case kEdgeColor:
    m_edge.setEdgeColor(color, m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kColor));
    break;
  case kEdgeProperty16:
    m_edge.setEdgeValue16(value->asDouble(),
                          m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kEdgeValue16));
    break;
  case kEdgeProperty17:
    m_edge.setEdgeValue17(value->asInt(),
                          m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kEdgeValue17));
    break;
  case kEdgeOverhang:
    m_edge.setOverhang(value->asInt(), m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kOverhang));
    break;
  case kEdgeJitter:
    m_edge.setJitter(value->asInt(), m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kJitter));
    break;
  case kEdgeProperty20:
    m_edge.setEdgeColor20(color);
    break;
  case kSilhouetteWidth:
    m_edge.setSilhouetteWidth(static_cast<short>(value->asInt()));
    break;
  case kHaloGap:
    m_edge.setHaloGap(value->asInt(), m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kHaloGap));
    break;
  case kEdgeProperty23:
    m_edge.setEdgeValue23(static_cast<NyUInt16>(value->asInt()));
    break;
  case kEdgeProperty24:
    m_edge.setEdgeFlag24(value->asBoolean());
    break;
  case kDisplayFlags:
    m_display.setDisplayFlags(static_cast<NyUInt32>(value->asInt()));
    break;
  case kBrightness:
    m_display.setBrightness(value->asDouble());
    break;
  case kShadows:
    m_display.setShadows(value->asInt());
    break;
  case kEdgeProperty53:
    m_edge.setEdgeValue53(value->asInt(),
                          m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kEdgeValue53));
    break;
  case kStrokeTextureFile:
    m_strokeTextureFile = value->asString();
    break;
  default:
    // The style's own values, by type.
    switch (value->type())
    {
    case NyGiVariant::kBoolean:
      m_flags[property] = value->asBoolean();
      break;
    case NyGiVariant::kInt:
      m_ints[property] = value->asInt();
      break;
    case NyGiVariant::kDouble:
      m_doubles[property] = value->asDouble();
      break;
    case NyGiVariant::kColor:
      m_colors[property] = color;
      break;
    default:
      return false;
    }
    break;
  }
  m_operations[property] = operation;
  return true;
}

bool NyGiVisualStyleImpl::setProperty(Property property, const NyCmColor& color, int operation)
{
  using namespace NyGiVisualStyleProperties;
  if (!validProperty(property) || propertyType(property) != NyGiVariant::kColor) return false;
  switch (property)
  {
  case kMonoColor:
    m_face.setMonoColor(color, false);
    break;
  case kIntersectionColor:
    m_edge.setIntersectionColor(color);
    break;
  case kObscuredColor:
    m_edge.setObscuredColor(color);
    break;
  case kEdgeColor:
    m_edge.setEdgeColor(color, m_edge.isEdgeModifierFlagSet(NyGiEdgeStyle::kColor));
    break;
  case kEdgeProperty20:
    m_edge.setEdgeColor20(color);
    break;
  default:
    m_colors[property] = color;
    break;
  }
  m_operations[property] = operation;
  return true;
}

NyGiVariantPtr NyGiVisualStyleImpl::property(Property property, int* operation) const
{
  using namespace NyGiVisualStyleProperties;
  NyRxClass* variantClass = NyGiVariant::desc();
  if (variantClass == nullptr) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = variantClass->create();
  NyGiVariantPtr value(object.get());
  if (!validProperty(property)) return value;

  switch (property)
  {
  case kFaceStyle:
    value->setInt(static_cast<NyInt32>(m_face.faceStyleValue()));
    break;
  case kLightingQuality:
    value->setInt(static_cast<NyInt32>(m_face.lightingQuality()));
    break;
  case kFaceColorMode:
    value->setInt(static_cast<NyInt32>(m_face.faceColorMode()));
    break;
  case kFaceModifiers:
    value->setInt(static_cast<NyInt32>(m_face.faceModifiers()));
    break;
  case kFaceOpacity:
    value->setDouble(m_face.opacity());
    break;
  case kFaceHighlight:
    value->setDouble(m_face.highlight());
    break;
  case kMonoColor:
    value->setColor(m_face.monoColor().entityColor());
    break;
  case kEdgeModel:
    value->setInt(static_cast<NyInt32>(m_edge.edgeModel()));
    break;
  case kEdgeStyleFlags:
    value->setInt(static_cast<NyInt32>(m_edge.edgeStyles()));
    break;
  case kIntersectionColor:
    value->setColor(m_edge.intersectionColor().entityColor());
    break;
  case kObscuredColor:
    value->setColor(m_edge.obscuredColor().entityColor());
    break;
  case kObscuredLinetype:
    value->setInt(static_cast<NyInt32>(m_edge.obscuredLinetype()));
    break;
  case kIntersectionLinetype:
    value->setInt(static_cast<NyInt32>(m_edge.intersectionLinetype()));
    break;
  case kEdgeSmooth:
    value->setDouble(m_edge.smoothAngle());
    break;
  case kEdgeModifiers:
    value->setInt(static_cast<NyInt32>(m_edge.edgeModifiers()));
    break;
  case kEdgeColor:
    value->setColor(m_edge.edgeColor().entityColor());
    break;
  case kEdgeProperty16:
    value->setDouble(m_edge.edgeValue16());
    break;
  case kEdgeProperty17:
    value->setInt(static_cast<NyInt32>(m_edge.edgeValue17()));
    break;
  case kEdgeOverhang:
    value->setInt(static_cast<NyInt32>(m_edge.overhang()));
    break;
  case kEdgeJitter:
    value->setInt(static_cast<NyInt32>(m_edge.jitter()));
    break;
  case kEdgeProperty20:
    value->setColor(m_edge.edgeColor20().entityColor());
    break;
  case kSilhouetteWidth:
    value->setInt(static_cast<NyInt32>(m_edge.silhouetteWidth()));
    break;
  case kHaloGap:
    value->setInt(static_cast<NyInt32>(m_edge.haloGap()));
    break;
  case kEdgeProperty23:
    value->setInt(static_cast<NyInt32>(m_edge.edgeValue23()));
    break;
  case kEdgeProperty24:
    value->setBoolean(m_edge.edgeFlag24());
    break;
  case kDisplayFlags:
    value->setInt(static_cast<NyInt32>(m_display.displayFlags()));
    break;
  case kBrightness:
    value->setDouble(m_display.brightness());
    break;
  case kShadows:
    value->setInt(static_cast<NyInt32>(m_display.shadows()));
    break;
  case kEdgeProperty53:
    value->setInt(static_cast<NyInt32>(m_edge.edgeValue53()));
    break;
  case kStrokeTextureFile:
    value->setString(m_strokeTextureFile);
    break;
  default:
    switch (propertyType(property))
    {
    case NyGiVariant::kBoolean:
      value->setBoolean(m_flags[property]);
      break;
    case NyGiVariant::kInt:
      value->setInt(m_ints[property]);
      break;
    case NyGiVariant::kDouble:
      value->setDouble(m_doubles[property]);
      break;
    case NyGiVariant::kColor:
      value->setColor(m_colors[property].entityColor());
      break;
    default:
      break;
    }
    break;
  }
  if (operation != nullptr) *operation = m_operations[property];
  return value;
}

int NyGiVisualStyleImpl::propertyOperation(Property property) const
{
  if (!validProperty(property)) return -1;
  return m_operations[property];
}
