// NyGiVisualStyleDataContainer: the property values and operations, the three views over them
// and the colour adapters bound to the colour properties.
#include "NyGiVisualStyleDataContainer.h"

#include "NyGiVisualStyleImpl.h"
#include "NyRxClass.h"

namespace
{
using namespace NyGiVisualStyleProperties;
const int kCount = NyGiVisualStyleProperties::kPropertyCount;

bool valid(int property)
{
  return property >= 0 && property < kCount;
}

NyCmEntityColor methodColor(NyCmEntityColor::ColorMethod method)
{
  NyCmEntityColor color;
  color.setColorMethod(method);
  return color;
}
} // namespace

// ----- Colour adapter -----

NyCmEntityColor NyGiVisualStyleDataContainer::NyCmColorBaseAdapt::word() const
{
  return m_pValue ? m_pValue->asColor() : NyCmEntityColor();
}

void NyGiVisualStyleDataContainer::NyCmColorBaseAdapt::store(const NyCmEntityColor& color)
{
  if (m_pValue) m_pValue->setColor(color);
  NyCmColor::setColor(color.color());
}

NyGiVisualStyleDataContainer::NyCmColorBaseAdapt&
NyGiVisualStyleDataContainer::NyCmColorBaseAdapt::refreshed()
{
  NyCmColor::setColor(word().color());
  return *this;
}

#define NY_ADAPT_WRITE(signature, call)                                                            \
  void NyGiVisualStyleDataContainer::NyCmColorBaseAdapt::signature                                 \
  {                                                                                                \
    NyCmEntityColor color = word();                                                                \
    color.call;                                                                                    \
    store(color);                                                                                  \
  }
NY_ADAPT_WRITE(setColorMethod(NyCmEntityColor::ColorMethod method), setColorMethod(method))
NY_ADAPT_WRITE(setColor(NyUInt32 value), setColor(value))
NY_ADAPT_WRITE(setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue), setRGB(red, green, blue))
NY_ADAPT_WRITE(setRed(NyUInt8 red), setRed(red))
NY_ADAPT_WRITE(setGreen(NyUInt8 green), setGreen(green))
NY_ADAPT_WRITE(setBlue(NyUInt8 blue), setBlue(blue))
NY_ADAPT_WRITE(setColorIndex(NyInt16 index), setColorIndex(index))
#undef NY_ADAPT_WRITE

// ----- Views -----

class NyGiVisualStyleDataContainer::Face : public NyStaticRxObject<NyGiFaceStyle>
{
public:
  explicit Face(NyGiVisualStyleDataContainer* owner) : m_pOwner(owner) {}
  void setFaceStyleValue(int value) override { m_pOwner->set(kFaceStyle, value); }
  int faceStyleValue() const override { return m_pOwner->intValue(kFaceStyle); }
  void setLightingQuality(int value) override { m_pOwner->set(kLightingQuality, value); }
  int lightingQuality() const override { return m_pOwner->intValue(kLightingQuality); }
  void setFaceColorMode(FaceColorMode mode) override { m_pOwner->set(kFaceColorMode, mode); }
  FaceColorMode faceColorMode() const override
  {
    return static_cast<FaceColorMode>(m_pOwner->intValue(kFaceColorMode));
  }
  void setFaceModifiers(unsigned long value) override
  {
    m_pOwner->set(kFaceModifiers, static_cast<NyInt32>(value));
  }
  void setFaceModifierFlag(unsigned long bits, bool on) override
  {
    m_pOwner->setPropertyBits(prop(kFaceModifiers), static_cast<NyUInt32>(bits), on);
  }
  unsigned long faceModifiers() const override
  {
    return static_cast<NyUInt32>(m_pOwner->intValue(kFaceModifiers));
  }
  bool isFaceModifierFlagSet(unsigned long bits) const override
  {
    return m_pOwner->propertyBits(prop(kFaceModifiers), static_cast<NyUInt32>(bits));
  }
  void setOpacity(double value, bool enable) override
  {
    m_pOwner->set(kFaceOpacity, value);
    m_pOwner->setFlagBit(kFaceModifiers, kOpacity, enable);
  }
  double opacity() const override { return m_pOwner->doubleValue(kFaceOpacity); }
  void setHighlight(double value, bool enable) override
  {
    m_pOwner->set(kFaceHighlight, value);
    m_pOwner->setFlagBit(kFaceModifiers, kHighlight, enable);
  }
  double highlight() const override { return m_pOwner->doubleValue(kFaceHighlight); }
  void setMonoColor(const NyCmColor& color, bool enable) override
  {
    m_pOwner->setProperty(prop(kMonoColor), color, kOperationSet);
    if (enable) m_pOwner->set(kFaceColorMode, kMono);
  }
  NyCmColor& monoColor() override { return m_pOwner->adapter(kMonoColor).refreshed(); }
  const NyCmColor& monoColor() const override { return m_pOwner->adapter(kMonoColor).refreshed(); }

private:
  static Property prop(int number) { return static_cast<Property>(number); }
  static const int kOperationSet = NyGiVisualStyle::kOperationSet;
  NyGiVisualStyleDataContainer* m_pOwner;
};

class NyGiVisualStyleDataContainer::Edge : public NyStaticRxObject<NyGiEdgeStyle>
{
public:
  explicit Edge(NyGiVisualStyleDataContainer* owner) : m_pOwner(owner) {}
  void setEdgeModel(EdgeModel model) override { m_pOwner->set(kEdgeModel, model); }
  EdgeModel edgeModel() const override
  {
    return static_cast<EdgeModel>(m_pOwner->intValue(kEdgeModel));
  }
  void setEdgeStyles(unsigned long value) override
  {
    m_pOwner->set(kEdgeStyleFlags, static_cast<NyInt32>(value));
  }
  void setEdgeStyleFlag(unsigned long bits, bool on) override
  {
    m_pOwner->setPropertyBits(prop(kEdgeStyleFlags), static_cast<NyUInt32>(bits), on);
  }
  unsigned long edgeStyles() const override
  {
    return static_cast<NyUInt32>(m_pOwner->intValue(kEdgeStyleFlags));
  }
  bool isEdgeStyleFlagSet(unsigned long bits) const override
  {
    return m_pOwner->propertyBits(prop(kEdgeStyleFlags), static_cast<NyUInt32>(bits));
  }
  void setIntersectionColor(const NyCmColor& color) override
  {
    setColor(kIntersectionColor, color);
  }
  NyCmColor& intersectionColor() override { return colorOf(kIntersectionColor); }
  const NyCmColor& intersectionColor() const override { return colorOf(kIntersectionColor); }
  void setObscuredColor(const NyCmColor& color) override { setColor(kObscuredColor, color); }
  NyCmColor& obscuredColor() override { return colorOf(kObscuredColor); }
  const NyCmColor& obscuredColor() const override { return colorOf(kObscuredColor); }
  void setObscuredLinetype(int value) override { m_pOwner->set(kObscuredLinetype, value); }
  int obscuredLinetype() const override { return m_pOwner->intValue(kObscuredLinetype); }
  void setIntersectionLinetype(int value) override { m_pOwner->set(kIntersectionLinetype, value); }
  int intersectionLinetype() const override { return m_pOwner->intValue(kIntersectionLinetype); }
  void setSmoothAngle(double value) override { m_pOwner->set(kEdgeSmooth, value); }
  double smoothAngle() const override { return m_pOwner->doubleValue(kEdgeSmooth); }
  void setEdgeModifiers(unsigned long value) override
  {
    m_pOwner->set(kEdgeModifiers, static_cast<NyInt32>(value));
  }
  void setEdgeModifierFlag(unsigned long bits, bool on) override
  {
    m_pOwner->setPropertyBits(prop(kEdgeModifiers), static_cast<NyUInt32>(bits), on);
  }
  unsigned long edgeModifiers() const override
  {
    return static_cast<NyUInt32>(m_pOwner->intValue(kEdgeModifiers));
  }
  bool isEdgeModifierFlagSet(unsigned long bits) const override
  {
    return m_pOwner->propertyBits(prop(kEdgeModifiers), static_cast<NyUInt32>(bits));
  }
  void setEdgeColor(const NyCmColor& color, bool enable) override
  {
    setColor(kEdgeColor, color);
    m_pOwner->setFlagBit(kEdgeModifiers, kColor, enable);
  }
  NyCmColor& edgeColor() override { return colorOf(kEdgeColor); }
  const NyCmColor& edgeColor() const override { return colorOf(kEdgeColor); }
  void setEdgeValue16(double value, bool enable) override
  {
    m_pOwner->set(kEdgeProperty16, value);
    m_pOwner->setFlagBit(kEdgeModifiers, kEdgeValue16, enable);
  }
  double edgeValue16() const override { return m_pOwner->doubleValue(kEdgeProperty16); }
  void setEdgeValue17(int value, bool enable) override
  {
    setInt(kEdgeProperty17, value, kEdgeValue17, enable);
  }
  int edgeValue17() const override { return m_pOwner->intValue(kEdgeProperty17); }
  void setOverhang(int value, bool enable) override
  {
    setInt(kEdgeOverhang, value, kOverhang, enable);
  }
  int overhang() const override { return m_pOwner->intValue(kEdgeOverhang); }
  void setJitter(int value, bool enable) override { setInt(kEdgeJitter, value, kJitter, enable); }
  int jitter() const override { return m_pOwner->intValue(kEdgeJitter); }
  void setEdgeValue53(int value, bool enable) override
  {
    setInt(kEdgeProperty53, value, kEdgeValue53, enable);
  }
  int edgeValue53() const override { return m_pOwner->intValue(kEdgeProperty53); }
  void setEdgeColor20(const NyCmColor& color) override { setColor(kEdgeProperty20, color); }
  NyCmColor& edgeColor20() override { return colorOf(kEdgeProperty20); }
  const NyCmColor& edgeColor20() const override { return colorOf(kEdgeProperty20); }
  void setSilhouetteWidth(short width) override { m_pOwner->set(kSilhouetteWidth, NyInt32(width)); }
  short silhouetteWidth() const override
  {
    return static_cast<short>(m_pOwner->intValue(kSilhouetteWidth));
  }
  // The halo gap's property number; the view's own kHaloGap is its modifier bit.
  void setHaloGap(int value, bool enable) override
  {
    setInt(NyGiVisualStyleProperties::kHaloGap, value, kHaloGap, enable);
  }
  int haloGap() const override { return m_pOwner->intValue(NyGiVisualStyleProperties::kHaloGap); }
  void setEdgeValue23(NyUInt16 value) override { m_pOwner->set(kEdgeProperty23, NyInt32(value)); }
  NyUInt16 edgeValue23() const override
  {
    return static_cast<NyUInt16>(m_pOwner->intValue(kEdgeProperty23));
  }
  void setEdgeFlag24(bool flag) override
  {
    m_pOwner->NyGiVisualStyle::setProperty(prop(kEdgeProperty24), flag,
                                           NyGiVisualStyle::kOperationSet);
  }
  bool edgeFlag24() const override
  {
    return m_pOwner->property(prop(kEdgeProperty24))->asBoolean();
  }
  void setExtraValue(int value) override { m_pOwner->m_applyFlag = value; }
  int extraValue() const override { return m_pOwner->m_applyFlag; }

private:
  static Property prop(int number) { return static_cast<Property>(number); }
  void setColor(int property, const NyCmColor& color)
  {
    m_pOwner->setProperty(prop(property), color, NyGiVisualStyle::kOperationSet);
  }
  NyCmColor& colorOf(int property) const { return m_pOwner->adapter(property).refreshed(); }
  void setInt(int property, int value, NyUInt32 bit, bool enable)
  {
    m_pOwner->set(property, NyInt32(value));
    m_pOwner->setFlagBit(kEdgeModifiers, bit, enable);
  }
  NyGiVisualStyleDataContainer* m_pOwner;
};

class NyGiVisualStyleDataContainer::Display : public NyStaticRxObject<NyGiDisplayStyle>
{
public:
  explicit Display(NyGiVisualStyleDataContainer* owner) : m_pOwner(owner) {}
  void setDisplayFlags(unsigned long value) override
  {
    m_pOwner->set(kDisplayFlags, static_cast<NyInt32>(value));
  }
  void setDisplayFlag(unsigned long bits, bool on) override
  {
    m_pOwner->setPropertyBits(static_cast<Property>(kDisplayFlags), static_cast<NyUInt32>(bits),
                              on);
  }
  unsigned long displayFlags() const override
  {
    return static_cast<NyUInt32>(m_pOwner->intValue(kDisplayFlags));
  }
  bool isDisplayFlagSet(unsigned long bits) const override
  {
    return m_pOwner->propertyBits(static_cast<Property>(kDisplayFlags),
                                  static_cast<NyUInt32>(bits));
  }
  void setBrightness(double value) override { m_pOwner->set(kBrightness, value); }
  double brightness() const override { return m_pOwner->doubleValue(kBrightness); }
  void setShadows(int value) override { m_pOwner->set(kShadows, NyInt32(value)); }
  int shadows() const override { return m_pOwner->intValue(kShadows); }

private:
  NyGiVisualStyleDataContainer* m_pOwner;
};

// ----- Container -----

NyGiVisualStyleDataContainer::NyGiVisualStyleDataContainer()
    : m_face(new Face(this)), m_edge(new Edge(this)), m_display(new Display(this))
{
  for (int i = 0; i < kCount; ++i)
  {
    NyGiVariant& value = m_values[i];
    switch (propertyType(static_cast<Property>(i)))
    {
    case NyGiVariant::kBoolean:
      value.setBoolean(i == kStyleProperty29 || i == kStyleProperty30);
      break;
    case NyGiVariant::kDouble:
      value.setDouble(0.0);
      break;
    case NyGiVariant::kColor:
      value.setColor(NyCmEntityColor(0, 0, 0));
      break;
    case NyGiVariant::kString:
      value.setString(L"strokes_ogs.tif");
      break;
    default:
      value.setInt(0);
      break;
    }
    m_operations[i] = i == kStyleProperty51 || i == kStyleProperty52 ? 0 : 1;
    m_adapters[i].bind(&m_values[i]);
  }
  const struct
  {
    int property;
    NyInt32 value;
  } ints[] = {{kFaceStyle, 2},        {kLightingQuality, 2},  {kEdgeModel, 1},
              {kEdgeStyleFlags, 4},   {kObscuredLinetype, 1}, {kIntersectionLinetype, 1},
              {kEdgeModifiers, 8},    {kEdgeProperty17, 1},   {kEdgeOverhang, 6},
              {kEdgeJitter, 2},       {kSilhouetteWidth, 5},  {kDisplayFlags, 1},
              {kStyleProperty37, 50}, {kStyleProperty42, 50}, {kStyleProperty43, 3},
              {kStyleProperty46, 50}, {kStyleProperty47, 50}, {kStyleProperty48, 50},
              {kStyleProperty50, 50}, {kEdgeProperty53, 2}};
  for (const auto& entry : ints)
    m_values[entry.property].setInt(entry.value);
  const struct
  {
    int property;
    double value;
  } doubles[] = {{kFaceOpacity, 0.6},     {kFaceHighlight, 30.0},  {kEdgeSmooth, 1.0},
                 {kEdgeProperty16, 1.0},  {kStyleProperty39, 1.0}, {kStyleProperty52, 1.0},
                 {kStyleProperty56, 1.0}, {kStyleProperty57, 1.0}};
  for (const auto& entry : doubles)
    m_values[entry.property].setDouble(entry.value);
  m_values[kMonoColor].setColor(NyCmEntityColor(255, 255, 255));
  m_values[kIntersectionColor].setColor(methodColor(NyCmEntityColor::kForeground));
  m_values[kObscuredColor].setColor(methodColor(NyCmEntityColor::kNone));
  m_values[kEdgeColor].setColor(methodColor(NyCmEntityColor::kForeground));
  m_values[kEdgeProperty20].setColor(methodColor(NyCmEntityColor::kForeground));
  m_values[kStyleProperty44].setColor(NyCmEntityColor(0, 0, 255));
  m_values[kStyleProperty51].setColor(methodColor(NyCmEntityColor::kByLayer));
}

NyGiVisualStyleDataContainer::~NyGiVisualStyleDataContainer()
{
  delete m_display;
  delete m_edge;
  delete m_face;
}

NyGiFaceStyle& NyGiVisualStyleDataContainer::faceStyle()
{
  return *m_face;
}
NyGiEdgeStyle& NyGiVisualStyleDataContainer::edgeStyle()
{
  return *m_edge;
}
NyGiDisplayStyle& NyGiVisualStyleDataContainer::displayStyle()
{
  return *m_display;
}
const NyGiFaceStyle& NyGiVisualStyleDataContainer::faceStyle() const
{
  return *m_face;
}
const NyGiEdgeStyle& NyGiVisualStyleDataContainer::edgeStyle() const
{
  return *m_edge;
}
const NyGiDisplayStyle& NyGiVisualStyleDataContainer::displayStyle() const
{
  return *m_display;
}

void NyGiVisualStyleDataContainer::copyFaceStyle(const NyGiFaceStyle& style)
{
  nyGiCopyFaceStyle(*m_face, style);
}

void NyGiVisualStyleDataContainer::copyEdgeStyle(const NyGiEdgeStyle& style)
{
  nyGiCopyEdgeStyle(*m_edge, style);
}

void NyGiVisualStyleDataContainer::copyDisplayStyle(const NyGiDisplayStyle& style)
{
  nyGiCopyDisplayStyle(*m_display, style);
}

bool NyGiVisualStyleDataContainer::applyStyleType(Type type)
{
  m_type = type;
  return true;
}

bool NyGiVisualStyleDataContainer::setPropertyOperation(Property property, int operation)
{
  if (!valid(property)) return false;
  m_operations[property] = operation;
  return true;
}

bool NyGiVisualStyleDataContainer::setProperty(Property property, const NyGiVariant* value,
                                               int operation)
{
  if (!valid(property) || !value || value->type() != propertyType(property)) return false;
  m_values[property].assign(*value);
  m_operations[property] = operation;
  return true;
}

bool NyGiVisualStyleDataContainer::setProperty(Property property, const NyCmColor& color,
                                               int operation)
{
  return NyGiVisualStyle::setProperty(property, NyCmEntityColor::fromWord(color.color()),
                                      operation);
}

NyGiVariantPtr NyGiVisualStyleDataContainer::property(Property property, int* operation) const
{
  if (!valid(property))
    return NyGiVariantPtr(NyGiVariant::cast(NyGiVariant::desc()->create().get()));
  if (operation) *operation = m_operations[property];
  return NyGiVariantPtr(const_cast<NyStaticRxObject<NyGiVariant>*>(&m_values[property]));
}

int NyGiVisualStyleDataContainer::propertyOperation(Property property) const
{
  return valid(property) ? m_operations[property] : -1;
}

void NyGiVisualStyleDataContainer::set(int property, NyInt32 value)
{
  NyGiVisualStyle::setProperty(static_cast<Property>(property), static_cast<int>(value),
                               kOperationSet);
}

void NyGiVisualStyleDataContainer::set(int property, double value)
{
  NyGiVisualStyle::setProperty(static_cast<Property>(property), value, kOperationSet);
}

void NyGiVisualStyleDataContainer::setFlagBit(int property, NyUInt32 bit, bool enable)
{
  if (enable) setPropertyBits(static_cast<Property>(property), bit, true);
}

NyGiVisualStyleDataContainer::NyCmColorBaseAdapt&
NyGiVisualStyleDataContainer::adapter(int property) const
{
  return m_adapters[property];
}
