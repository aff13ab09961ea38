// NyGiVisualStyleDataContainer: a self-contained run-time visual style that keeps each of the
// 58 properties as a typed value with an operation code, and offers the face, edge and display
// views over the same values.
//
// Every typed setter of the views stores its value with operation kOperationSet; setters with
// an enable argument also switch the named modifier bit on. The colour getters answer adapters
// bound to the stored colour values, so writes through them change the property in place (the
// adapters keep no colour or book names). property() hands out the stored value itself: it lives
// as long as the container. No locks: one thread changes a container at a time.
#ifndef NY_GI_VISUAL_STYLE_DATA_CONTAINER_H
#define NY_GI_VISUAL_STYLE_DATA_CONTAINER_H

#include "Gi/NyGiVisualStyle.h"
#include "NyCmColor.h"

class NyGiVisualStyleDataContainer : public NyGiVisualStyle
{
public:
  // A colour that reads and writes the colour word of a bound property value.
  class NyCmColorBaseAdapt : public NyCmColor
  {
  public:
    void bind(NyGiVariant* value) { m_pValue = value; }
    // Brings the colour word of the NyCmColor part up to date with the bound value.
    NyCmColorBaseAdapt& refreshed();

    NyCmEntityColor::ColorMethod colorMethod() const override { return word().colorMethod(); }
    void setColorMethod(NyCmEntityColor::ColorMethod method) override;
    bool isByColor() const override { return word().isByColor(); }
    bool isByLayer() const override { return word().isByLayer(); }
    bool isByBlock() const override { return word().isByBlock(); }
    bool isByACI() const override { return word().isByACI(); }
    bool isForeground() const override { return word().isForeground(); }
    bool isByDgnIndex() const override { return word().isByDgnIndex(); }
    NyUInt32 color() const override { return word().color(); }
    void setColor(NyUInt32 color) override;
    void setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue) override;
    void setRed(NyUInt8 red) override;
    void setGreen(NyUInt8 green) override;
    void setBlue(NyUInt8 blue) override;
    NyUInt8 red() const override { return word().red(); }
    NyUInt8 green() const override { return word().green(); }
    NyUInt8 blue() const override { return word().blue(); }
    NyInt16 colorIndex() const override { return word().colorIndex(); }
    void setColorIndex(NyInt16 colorIndex) override;
    bool setNames(const NyString&, const NyString& = NyString()) override { return false; }
    NyString colorName() const override { return NyString(); }
    NyString bookName() const override { return NyString(); }
    NyString colorNameForDisplay() const override { return NyString(); }

  private:
    NyCmEntityColor word() const;
    void store(const NyCmEntityColor& color);
    NyGiVariant* m_pValue = nullptr;
  };

  NyGiVisualStyleDataContainer();
  ~NyGiVisualStyleDataContainer() override;

  NyGiFaceStyle& faceStyle() override;
  NyGiEdgeStyle& edgeStyle() override;
  NyGiDisplayStyle& displayStyle() override;
  const NyGiFaceStyle& faceStyle() const override;
  const NyGiEdgeStyle& edgeStyle() const override;
  const NyGiDisplayStyle& displayStyle() const override;
  void copyFaceStyle(const NyGiFaceStyle& style) override;
  void copyEdgeStyle(const NyGiEdgeStyle& style) override;
  void copyDisplayStyle(const NyGiDisplayStyle& style) override;
  // No presets are kept: the type alone changes.
  bool applyStyleType(Type type) override;
  Type styleType() const override { return static_cast<Type>(m_type); }
  bool setPropertyOperation(Property property, int operation) override;
  using NyGiVisualStyle::setProperty;
  bool setProperty(Property property, const NyGiVariant* value, int operation) override;
  // Keeps the colour word only.
  bool setProperty(Property property, const NyCmColor& color, int operation) override;
  // The stored value itself for 0..57 (operation through the pointer); a new empty value for
  // any other number, the operation untouched.
  NyGiVariantPtr property(Property property, int* operation = nullptr) const override;
  int propertyOperation(Property property) const override;

  // Shorthands of the views.
  NyInt32 intValue(int property) const { return m_values[property].asInt(); }
  double doubleValue(int property) const { return m_values[property].asDouble(); }
  void set(int property, NyInt32 value);
  void set(int property, double value);
  void setFlagBit(int property, NyUInt32 bit, bool enable);
  NyCmColorBaseAdapt& adapter(int property) const;

  NyInt32 m_applyFlag = 0;

private:
  class Face;
  class Edge;
  class Display;
  NyGiFaceStyle* m_face;
  NyGiEdgeStyle* m_edge;
  NyGiDisplayStyle* m_display;
  NyInt32 m_type = kCustom;
  NyStaticRxObject<NyGiVariant> m_values[NyGiVisualStyleProperties::kPropertyCount];
  NyInt32 m_operations[NyGiVisualStyleProperties::kPropertyCount];
  mutable NyCmColorBaseAdapt m_adapters[NyGiVisualStyleProperties::kPropertyCount];
};

#endif
