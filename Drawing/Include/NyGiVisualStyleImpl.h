// NyGiVisualStyleImpl and its component styles NyGiFaceStyleImpl, NyGiEdgeStyleImpl and
// NyGiDisplayStyleImpl: the drawing database's visual styles as plain records of typed values.
//
// A visual style embeds one face, one edge and one display style (uncounted) and 30 values of
// its own, and presents all of them as the 58 properties of NyGiVisualStyleProperties, each with
// an operation code. Setting a property never changes a modifier bit or the colour mode as a side
// effect; the component setters with an enable argument switch their bit on only when asked.
#ifndef NY_GI_VISUAL_STYLE_IMPL_H
#define NY_GI_VISUAL_STYLE_IMPL_H

#include "Gi/NyGiVisualStyle.h"
#include "NyCmColor.h"

class NyGiFaceStyleImpl : public NyGiFaceStyle
{
public:
  NY_DECLARE_MEMBERS(NyGiFaceStyleImpl);

  NyGiFaceStyleImpl();

  void setFaceStyleValue(int value) override { m_faceStyle = value; }
  int faceStyleValue() const override { return m_faceStyle; }
  void setLightingQuality(int value) override { m_lightingQuality = value; }
  int lightingQuality() const override { return m_lightingQuality; }
  void setFaceColorMode(FaceColorMode mode) override { m_colorMode = mode; }
  FaceColorMode faceColorMode() const override { return static_cast<FaceColorMode>(m_colorMode); }
  void setFaceModifiers(unsigned long modifiers) override
  {
    m_modifiers = static_cast<NyUInt32>(modifiers);
  }
  void setFaceModifierFlag(unsigned long bits, bool on) override;
  unsigned long faceModifiers() const override { return m_modifiers; }
  bool isFaceModifierFlagSet(unsigned long bits) const override
  {
    return (m_modifiers & bits) != 0;
  }
  void setOpacity(double opacity, bool enable) override;
  double opacity() const override { return m_opacity; }
  void setHighlight(double highlight, bool enable) override;
  double highlight() const override { return m_highlight; }
  void setMonoColor(const NyCmColor& color, bool enable) override;
  NyCmColor& monoColor() override { return m_monoColor; }
  const NyCmColor& monoColor() const override { return m_monoColor; }

private:
  NyUInt32 m_modifiers;
  NyInt32 m_faceStyle;
  NyInt32 m_lightingQuality;
  NyInt32 m_colorMode;
  double m_opacity;
  double m_highlight;
  NyCmColor m_monoColor;
};

class NyGiEdgeStyleImpl : public NyGiEdgeStyle
{
public:
  NY_DECLARE_MEMBERS(NyGiEdgeStyleImpl);

  NyGiEdgeStyleImpl();

  void setEdgeModel(EdgeModel model) override { m_edgeModel = model; }
  EdgeModel edgeModel() const override { return static_cast<EdgeModel>(m_edgeModel); }
  void setEdgeStyles(unsigned long styles) override { m_styles = static_cast<NyUInt32>(styles); }
  void setEdgeStyleFlag(unsigned long bits, bool on) override;
  unsigned long edgeStyles() const override { return m_styles; }
  bool isEdgeStyleFlagSet(unsigned long bits) const override { return (m_styles & bits) != 0; }
  void setIntersectionColor(const NyCmColor& color) override { m_intersectionColor = color; }
  NyCmColor& intersectionColor() override { return m_intersectionColor; }
  const NyCmColor& intersectionColor() const override { return m_intersectionColor; }
  void setObscuredColor(const NyCmColor& color) override { m_obscuredColor = color; }
  NyCmColor& obscuredColor() override { return m_obscuredColor; }
  const NyCmColor& obscuredColor() const override { return m_obscuredColor; }
  void setObscuredLinetype(int linetype) override { m_obscuredLinetype = linetype; }
  int obscuredLinetype() const override { return m_obscuredLinetype; }
  void setIntersectionLinetype(int linetype) override { m_intersectionLinetype = linetype; }
  int intersectionLinetype() const override { return m_intersectionLinetype; }
  void setSmoothAngle(double angle) override { m_smoothAngle = angle; }
  double smoothAngle() const override { return m_smoothAngle; }
  void setEdgeModifiers(unsigned long modifiers) override
  {
    m_modifiers = static_cast<NyUInt32>(modifiers);
  }
  void setEdgeModifierFlag(unsigned long bits, bool on) override;
  unsigned long edgeModifiers() const override { return m_modifiers; }
  bool isEdgeModifierFlagSet(unsigned long bits) const override
  {
    return (m_modifiers & bits) != 0;
  }
  void setEdgeColor(const NyCmColor& color, bool enable) override;
  NyCmColor& edgeColor() override { return m_edgeColor; }
  const NyCmColor& edgeColor() const override { return m_edgeColor; }
  void setEdgeValue16(double value, bool enable) override;
  double edgeValue16() const override { return m_edgeValue16; }
  void setEdgeValue17(int value, bool enable) override;
  int edgeValue17() const override { return m_edgeValue17; }
  void setOverhang(int overhang, bool enable) override;
  int overhang() const override { return m_overhang; }
  void setJitter(int jitter, bool enable) override;
  int jitter() const override { return m_jitter; }
  void setEdgeValue53(int value, bool enable) override;
  int edgeValue53() const override { return m_edgeValue53; }
  void setEdgeColor20(const NyCmColor& color) override { m_edgeColor20 = color; }
  NyCmColor& edgeColor20() override { return m_edgeColor20; }
  const NyCmColor& edgeColor20() const override { return m_edgeColor20; }
  void setSilhouetteWidth(short width) override { m_silhouetteWidth = width; }
  short silhouetteWidth() const override { return m_silhouetteWidth; }
  void setHaloGap(int gap, bool enable) override;
  int haloGap() const override { return m_haloGap; }
  void setEdgeValue23(NyUInt16 value) override { m_edgeValue23 = value; }
  NyUInt16 edgeValue23() const override { return m_edgeValue23; }
  void setEdgeFlag24(bool flag) override { m_edgeFlag24 = flag; }
  bool edgeFlag24() const override { return m_edgeFlag24; }
  void setExtraValue(int value) override { m_extraValue = value; }
  int extraValue() const override { return m_extraValue; }

private:
  void enableModifier(NyUInt32 bit, bool enable)
  {
    if (enable) m_modifiers |= bit;
  }

  NyInt32 m_overhang;
  NyInt32 m_jitter;
  NyInt16 m_silhouetteWidth;
  NyInt32 m_haloGap;
  NyUInt16 m_edgeValue23;
  bool m_edgeFlag24;
  NyInt32 m_edgeModel;
  NyUInt32 m_styles;
  NyInt32 m_obscuredLinetype;
  NyInt32 m_intersectionLinetype;
  double m_smoothAngle;
  NyUInt32 m_modifiers;
  double m_edgeValue16;
  NyInt32 m_edgeValue17;
  NyCmColor m_edgeColor;
  NyCmColor m_edgeColor20;
  NyCmColor m_intersectionColor;
  NyCmColor m_obscuredColor;
  NyInt32 m_extraValue;
  NyInt32 m_edgeValue53;
};

class NyGiDisplayStyleImpl : public NyGiDisplayStyle
{
public:
  NY_DECLARE_MEMBERS(NyGiDisplayStyleImpl);

  NyGiDisplayStyleImpl() : m_flags(1), m_shadows(0), m_brightness(0.0) {}

  void setDisplayFlags(unsigned long flags) override { m_flags = static_cast<NyUInt32>(flags); }
  void setDisplayFlag(unsigned long bits, bool on) override
  {
    m_flags =
        on ? (m_flags | static_cast<NyUInt32>(bits)) : (m_flags & ~static_cast<NyUInt32>(bits));
  }
  unsigned long displayFlags() const override { return m_flags; }
  bool isDisplayFlagSet(unsigned long bits) const override { return (m_flags & bits) != 0; }
  void setBrightness(double value) override { m_brightness = value; }
  double brightness() const override { return m_brightness; }
  void setShadows(int shadows) override { m_shadows = shadows; }
  int shadows() const override { return m_shadows; }

private:
  NyUInt32 m_flags;
  NyInt32 m_shadows;
  double m_brightness;
};

// Copy every value of a component style through the interfaces' getters and setters (setters
// with an enable argument get false, so modifier bits come with the modifier word).
void nyGiCopyFaceStyle(NyGiFaceStyle& to, const NyGiFaceStyle& from);
void nyGiCopyEdgeStyle(NyGiEdgeStyle& to, const NyGiEdgeStyle& from);
void nyGiCopyDisplayStyle(NyGiDisplayStyle& to, const NyGiDisplayStyle& from);

class NyGiVisualStyleImpl : public NyGiVisualStyle
{
public:
  NY_DECLARE_MEMBERS(NyGiVisualStyleImpl);

  NyGiVisualStyleImpl();

  NyGiFaceStyle& faceStyle() override { return m_face; }
  NyGiEdgeStyle& edgeStyle() override { return m_edge; }
  NyGiDisplayStyle& displayStyle() override { return m_display; }
  const NyGiFaceStyle& faceStyle() const override { return m_face; }
  const NyGiEdgeStyle& edgeStyle() const override { return m_edge; }
  const NyGiDisplayStyle& displayStyle() const override { return m_display; }
  void copyFaceStyle(const NyGiFaceStyle& style) override;
  void copyEdgeStyle(const NyGiEdgeStyle& style) override;
  void copyDisplayStyle(const NyGiDisplayStyle& style) override;
  // The style types have no presets here: every type but those outside 0..31 only changes the
  // stored type.
  bool applyStyleType(Type type) override;
  Type styleType() const override { return static_cast<Type>(m_type); }
  bool setPropertyOperation(Property property, int operation) override;
  using NyGiVisualStyle::setProperty;
  bool setProperty(Property property, const NyGiVariant* value, int operation) override;
  bool setProperty(Property property, const NyCmColor& color, int operation) override;
  NyGiVariantPtr property(Property property, int* operation = nullptr) const override;
  int propertyOperation(Property property) const override;

private:
  NyStaticRxObject<NyGiFaceStyleImpl> m_face;
  NyStaticRxObject<NyGiEdgeStyleImpl> m_edge;
  NyStaticRxObject<NyGiDisplayStyleImpl> m_display;
  NyInt32 m_type;
  NyInt32 m_operations[NyGiVisualStyleProperties::kPropertyCount];
  // Properties 28 to 57 held by the style itself.
  bool m_flags[NyGiVisualStyleProperties::kPropertyCount];
  NyInt32 m_ints[NyGiVisualStyleProperties::kPropertyCount];
  double m_doubles[NyGiVisualStyleProperties::kPropertyCount];
  NyCmColor m_colors[NyGiVisualStyleProperties::kPropertyCount];
  NyString m_strokeTextureFile;
};

#endif
