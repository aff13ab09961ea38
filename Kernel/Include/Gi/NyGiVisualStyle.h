// NyGiVisualStyle, NyGiFaceStyle, NyGiEdgeStyle and NyGiDisplayStyle: the interfaces of a visual
// style (how faces, edges and the scene are shown) and its three component styles.
//
// A visual style presents 58 numbered, typed properties (NyGiVisualStyleProperties::Property),
// read and written through NyGiVariant values whose type must match the property's; every
// property also carries an operation code that is stored and returned, never interpreted. The
// interfaces are registered by the runtime; the drawing database supplies implementations.
#ifndef NY_GI_VISUAL_STYLE_H
#define NY_GI_VISUAL_STYLE_H

#include "Gi/NyGiVariant.h"
#include "NyRxObject.h"

class NyCmColor;
class NyCmEntityColor;
class NyString;

class NyGiFaceStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiFaceStyle);

  enum FaceColorMode
  {
    kNoColorMode = 0,
    kObjectColor = 1,
    kBackgroundColor = 2,
    kMono = 3,
    kTint = 4,
    kDesaturate = 5
  };
  // Bits of the face modifiers.
  enum FaceModifier
  {
    kNoFaceModifiers = 0,
    kOpacity = 1,
    kHighlight = 2
  };

  virtual void setFaceStyleValue(int value) = 0;
  virtual int faceStyleValue() const = 0;
  virtual void setLightingQuality(int value) = 0;
  virtual int lightingQuality() const = 0;
  virtual void setFaceColorMode(FaceColorMode mode) = 0;
  virtual FaceColorMode faceColorMode() const = 0;
  virtual void setFaceModifiers(unsigned long modifiers) = 0;
  virtual void setFaceModifierFlag(unsigned long bits, bool on) = 0;
  virtual unsigned long faceModifiers() const = 0;
  virtual bool isFaceModifierFlagSet(unsigned long bits) const = 0;
  // With enable, the value's modifier bit is switched on as well.
  virtual void setOpacity(double opacity, bool enable) = 0;
  virtual double opacity() const = 0;
  virtual void setHighlight(double highlight, bool enable) = 0;
  virtual double highlight() const = 0;
  // With enable, the colour mode becomes kMono.
  virtual void setMonoColor(const NyCmColor& color, bool enable) = 0;
  virtual NyCmColor& monoColor() = 0;
  virtual const NyCmColor& monoColor() const = 0;

protected:
  NyGiFaceStyle() = default;
};

class NyGiEdgeStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiEdgeStyle);

  enum EdgeModel
  {
    kNoEdges = 0,
    kIsolines = 1,
    kFacetEdges = 2
  };
  // Bits of the edge style flags.
  enum EdgeStyle
  {
    kNoEdgeStyle = 0,
    kVisible = 1,
    kSilhouette = 2,
    kObscured = 4,
    kIntersection = 8
  };
  // Bits of the edge modifiers.
  enum EdgeModifier
  {
    kNoEdgeModifiers = 0,
    kOverhang = 1,
    kJitter = 2,
    kEdgeValue17 = 4,
    kColor = 8,
    kHaloGap = 16,
    kIsolinesOnTop = 64,
    kEdgeValue16 = 128,
    kEdgeValue53 = 256
  };

  virtual void setEdgeModel(EdgeModel model) = 0;
  virtual EdgeModel edgeModel() const = 0;
  virtual void setEdgeStyles(unsigned long styles) = 0;
  virtual void setEdgeStyleFlag(unsigned long bits, bool on) = 0;
  virtual unsigned long edgeStyles() const = 0;
  virtual bool isEdgeStyleFlagSet(unsigned long bits) const = 0;
  virtual void setIntersectionColor(const NyCmColor& color) = 0;
  virtual NyCmColor& intersectionColor() = 0;
  virtual const NyCmColor& intersectionColor() const = 0;
  virtual void setObscuredColor(const NyCmColor& color) = 0;
  virtual NyCmColor& obscuredColor() = 0;
  virtual const NyCmColor& obscuredColor() const = 0;
  virtual void setObscuredLinetype(int linetype) = 0;
  virtual int obscuredLinetype() const = 0;
  virtual void setIntersectionLinetype(int linetype) = 0;
  virtual int intersectionLinetype() const = 0;
  virtual void setSmoothAngle(double angle) = 0;
  virtual double smoothAngle() const = 0;
  virtual void setEdgeModifiers(unsigned long modifiers) = 0;
  virtual void setEdgeModifierFlag(unsigned long bits, bool on) = 0;
  virtual unsigned long edgeModifiers() const = 0;
  virtual bool isEdgeModifierFlagSet(unsigned long bits) const = 0;
  // Setters with enable switch the value's modifier bit on as well.
  virtual void setEdgeColor(const NyCmColor& color, bool enable) = 0;
  virtual NyCmColor& edgeColor() = 0;
  virtual const NyCmColor& edgeColor() const = 0;
  virtual void setEdgeValue16(double value, bool enable) = 0;
  virtual double edgeValue16() const = 0;
  virtual void setEdgeValue17(int value, bool enable) = 0;
  virtual int edgeValue17() const = 0;
  virtual void setOverhang(int overhang, bool enable) = 0;
  virtual int overhang() const = 0;
  virtual void setJitter(int jitter, bool enable) = 0;
  virtual int jitter() const = 0;
  virtual void setEdgeValue53(int value, bool enable) = 0;
  virtual int edgeValue53() const = 0;
  virtual void setEdgeColor20(const NyCmColor& color) = 0;
  virtual NyCmColor& edgeColor20() = 0;
  virtual const NyCmColor& edgeColor20() const = 0;
  virtual void setSilhouetteWidth(short width) = 0;
  virtual short silhouetteWidth() const = 0;
  virtual void setHaloGap(int gap, bool enable) = 0;
  virtual int haloGap() const = 0;
  virtual void setEdgeValue23(NyUInt16 value) = 0;
  virtual NyUInt16 edgeValue23() const = 0;
  virtual void setEdgeFlag24(bool flag) = 0;
  virtual bool edgeFlag24() const = 0;
  virtual void setExtraValue(int value) = 0;
  virtual int extraValue() const = 0;

protected:
  NyGiEdgeStyle() = default;
};

class NyGiDisplayStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiDisplayStyle);

  // Bits of the display settings.
  enum DisplaySettings
  {
    kNone = 0,
    kBackgrounds = 1,
    kMaterials = 4,
    kTextures = 8
  };

  virtual void setDisplayFlags(unsigned long flags) = 0;
  virtual void setDisplayFlag(unsigned long bits, bool on) = 0;
  virtual unsigned long displayFlags() const = 0;
  virtual bool isDisplayFlagSet(unsigned long bits) const = 0;
  virtual void setBrightness(double value) = 0;
  virtual double brightness() const = 0;
  virtual void setShadows(int shadows) = 0;
  virtual int shadows() const = 0;

protected:
  NyGiDisplayStyle() = default;
};

namespace NyGiVisualStyleProperties
{
// The 58 properties of a visual style.
enum Property
{
  kInvalidProperty = -1,
  kFaceStyle = 0,
  kLightingQuality,
  kFaceColorMode,
  kFaceModifiers,
  kFaceOpacity,
  kFaceHighlight,
  kMonoColor,
  kEdgeModel,
  kEdgeStyleFlags,
  kIntersectionColor,
  kObscuredColor,
  kObscuredLinetype,
  kIntersectionLinetype,
  kEdgeSmooth,
  kEdgeModifiers,
  kEdgeColor,
  kEdgeProperty16,
  kEdgeProperty17,
  kEdgeOverhang,
  kEdgeJitter,
  kEdgeProperty20,
  kSilhouetteWidth,
  kHaloGap,
  kEdgeProperty23,
  kEdgeProperty24,
  kDisplayFlags,
  kBrightness,
  kShadows,
  kStyleProperty28,
  kStyleProperty29,
  kStyleProperty30,
  kStyleProperty31,
  kStyleProperty32,
  kStyleProperty33,
  kStyleProperty34,
  kStyleProperty35,
  kStyleProperty36,
  kStyleProperty37,
  kStyleProperty38,
  kStyleProperty39,
  kStyleProperty40,
  kStyleProperty41,
  kStyleProperty42,
  kStyleProperty43,
  kStyleProperty44,
  kStyleProperty45,
  kStyleProperty46,
  kStyleProperty47,
  kStyleProperty48,
  kStyleProperty49,
  kStyleProperty50,
  kStyleProperty51,
  kStyleProperty52,
  kEdgeProperty53,
  kStrokeTextureFile,
  kStyleProperty55,
  kStyleProperty56,
  kStyleProperty57,
  kPropertyCount
};
enum FaceColorMode
{
  kNoColorMode,
  kObjectColor,
  kBackgroundColor,
  kMono,
  kTint,
  kDesaturate
};
enum EdgeModel
{
  kNoEdges,
  kIsolines,
  kFacetEdges
};
} // namespace NyGiVisualStyleProperties

class NyGiVisualStyle : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiVisualStyle);

  typedef NyGiVisualStyleProperties::Property Property;
  // Operation codes stored with each property.
  enum Operation
  {
    kOperationInvalid = -1,
    kOperationInherit = 0,
    kOperationSet = 1
  };

  enum Type
  {
    kFlat,
    kFlatWithEdges,
    kGouraud,
    kGouraudWithEdges,
    k2DWireframe,
    k3DWireframe,
    kHidden,
    kBasic,
    kRealistic,
    kConceptual,
    kCustom,
    kDim,
    kBrighten,
    kThicken,
    kLinePattern,
    kFacePattern,
    kColorChange,
    kFaceOnly,
    kEdgeOnly,
    kDisplayOnly,
    kJitterOff,
    kOverhangOff,
    kEdgeColorOff,
    kShadesOfGray,
    kSketchy,
    kXRay,
    kShadedWithEdges,
    kShaded,
    kByViewport,
    kByLayer,
    kByBlock,
    kEmptyStyle
  };

  virtual NyGiFaceStyle& faceStyle() = 0;
  virtual NyGiEdgeStyle& edgeStyle() = 0;
  virtual NyGiDisplayStyle& displayStyle() = 0;
  virtual const NyGiFaceStyle& faceStyle() const = 0;
  virtual const NyGiEdgeStyle& edgeStyle() const = 0;
  virtual const NyGiDisplayStyle& displayStyle() const = 0;
  // Copy every value through the interfaces' getters and setters.
  virtual void copyFaceStyle(const NyGiFaceStyle& style) = 0;
  virtual void copyEdgeStyle(const NyGiEdgeStyle& style) = 0;
  virtual void copyDisplayStyle(const NyGiDisplayStyle& style) = 0;
  // Applies the preset of the type; false (type unchanged) when the preset fails.
  virtual bool applyStyleType(Type type) = 0;
  virtual Type styleType() const = 0;
  // False for a number outside 0..57.
  virtual bool setPropertyOperation(Property property, int operation) = 0;
  // Refused (false) for a number outside 0..57, a null variant or one of another type.
  virtual bool setProperty(Property property, const NyGiVariant* value, int operation) = 0;
  virtual bool setProperty(Property property, int value, int operation);
  virtual bool setProperty(Property property, bool value, int operation);
  virtual bool setProperty(Property property, double value, int operation);
  // Red, green and blue between 0 and 1, rounded to 0..255.
  virtual bool setProperty(Property property, double red, double green, double blue, int operation);
  virtual bool setProperty(Property property, const NyCmColor& color, int operation) = 0;
  virtual bool setProperty(Property property, const NyCmEntityColor& color, int operation);
  virtual bool setProperty(Property property, const NyString& value, int operation);
  // A new variant with the value (empty for a number outside 0..57); the operation goes through
  // the pointer when it is not null.
  virtual NyGiVariantPtr property(Property property, int* operation = nullptr) const = 0;
  // -1 for a number outside 0..57.
  virtual int propertyOperation(Property property) const = 0;
  // For the bit properties 3, 8, 14, 25 and 27 only: sets or clears the bits, keeping the
  // operation; false for any other property.
  virtual bool setPropertyBits(Property property, NyUInt32 bits, bool on);
  virtual bool propertyBits(Property property, NyUInt32 bits) const;

  // The value type of a property; NyError(eInvalidInput) outside 0..57.
  static NyGiVariant::VariantType propertyType(Property property);

protected:
  NyGiVisualStyle() = default;
};

typedef NySmartPtr<NyGiVisualStyle> NyGiVisualStylePtr;

// What the traits of a draw take of a visual style (queried from the drawable traits).
class NyGiVisualStyleTraits : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiVisualStyleTraits);
  virtual void setVisualStyle(const NyGiVisualStyle& style) = 0;

protected:
  NyGiVisualStyleTraits() = default;
};

#endif
