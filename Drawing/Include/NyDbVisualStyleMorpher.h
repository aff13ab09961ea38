// NyDbVisualStyleMorpher: the visual style a visual style object hands to the graphics system,
// and the text helpers of visual styles (round-trip keys, built-in style names).
//
// The morpher forwards every call to its current style: the object's own run-time style, or,
// while that style's property 28 is true, a private 2D-wireframe style made once and kept. It
// always reports the silhouette colour (property 20) as colour method kNone.
#ifndef NY_DB_VISUAL_STYLE_MORPHER_H
#define NY_DB_VISUAL_STYLE_MORPHER_H

#include "Gi/NyGiVisualStyle.h"

class NyDbVisualStyleMorpher : public NyGiVisualStyle
{
public:
  NyDbVisualStyleMorpher();
  ~NyDbVisualStyleMorpher() override;

  // Stores the source (not owned) and refreshes.
  void setSource(NyGiVisualStyle* source);
  // Presents the private 2D-wireframe style while the source's property 28 is true.
  void refresh();
  NyGiVisualStyle* current() const { return m_pCurrent; }

  NyGiFaceStyle& faceStyle() override { return m_pCurrent->faceStyle(); }
  NyGiEdgeStyle& edgeStyle() override { return m_pCurrent->edgeStyle(); }
  NyGiDisplayStyle& displayStyle() override { return m_pCurrent->displayStyle(); }
  const NyGiFaceStyle& faceStyle() const override { return m_pCurrent->faceStyle(); }
  const NyGiEdgeStyle& edgeStyle() const override { return m_pCurrent->edgeStyle(); }
  const NyGiDisplayStyle& displayStyle() const override { return m_pCurrent->displayStyle(); }
  void copyFaceStyle(const NyGiFaceStyle& style) override { m_pCurrent->copyFaceStyle(style); }
  void copyEdgeStyle(const NyGiEdgeStyle& style) override { m_pCurrent->copyEdgeStyle(style); }
  void copyDisplayStyle(const NyGiDisplayStyle& style) override
  {
    m_pCurrent->copyDisplayStyle(style);
  }
  bool applyStyleType(Type type) override { return m_pCurrent->applyStyleType(type); }
  Type styleType() const override { return m_pCurrent->styleType(); }
  bool setPropertyOperation(Property property, int operation) override
  {
    return m_pCurrent->setPropertyOperation(property, operation);
  }
  using NyGiVisualStyle::setProperty;
  bool setProperty(Property property, const NyGiVariant* value, int operation) override
  {
    return m_pCurrent->setProperty(property, value, operation);
  }
  bool setProperty(Property property, const NyCmColor& color, int operation) override
  {
    return m_pCurrent->setProperty(property, color, operation);
  }
  NyGiVariantPtr property(Property property, int* operation = nullptr) const override;
  int propertyOperation(Property property) const override
  {
    return m_pCurrent->propertyOperation(property);
  }
  bool setPropertyBits(Property property, NyUInt32 bits, bool on) override
  {
    return m_pCurrent->setPropertyBits(property, bits, on);
  }
  bool propertyBits(Property property, NyUInt32 bits) const override
  {
    return m_pCurrent->propertyBits(property, bits);
  }

private:
  NyGiVisualStyle* m_pCurrent = nullptr;
  NyGiVisualStyle* m_pSource = nullptr;
  NyGiVisualStylePtr m_pWireframe;
};

// Key classes of the visual style's round-trip data: 0 "RTVSPropertyOp" n, 1
// "RTVSPost2010Prop" n, 2 "RTVSPost2010PropOp" n, -1 anything else. `position` is left at the
// first digit of n.
int classifyRoundTripKey(const NyString& key, int& position);
// Compares the text with the pattern from `position` on, advancing over matching characters.
bool matchPrefixAt(const NyString& text, const wchar_t* pattern, int& position);
bool isDigitAt(const NyString& text, int index);
void skipDigits(const NyString& text, int& position);
// The type of a built-in style's lower-case name, or -1.
int builtInVisualStyleType(const wchar_t* lowerCaseName);

#endif
