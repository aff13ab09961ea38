// NyDbVisualStyleMorpher: the forwarding visual style with its 2D-wireframe substitute, and the
// round-trip key classifier and built-in name lookup of visual styles.
#include "NyDbVisualStyleMorpher.h"

#include "NyGiVisualStyleDataContainer.h"

#include <cwchar>

NyDbVisualStyleMorpher::NyDbVisualStyleMorpher() = default;
NyDbVisualStyleMorpher::~NyDbVisualStyleMorpher() = default;

void NyDbVisualStyleMorpher::setSource(NyGiVisualStyle* source)
{
  m_pSource = source;
  refresh();
}

void NyDbVisualStyleMorpher::refresh()
{
  if (!m_pSource) return;
  NyGiVariantPtr wireframe = m_pSource->property(NyGiVisualStyleProperties::kStyleProperty28);
  if (!wireframe.isNull() && wireframe->asBoolean())
  {
    // Made and configured once; later refreshes keep what was changed through the morpher.
    if (m_pWireframe.isNull())
    {
      NyGiVisualStylePtr style(NyRxObjectImpl<NyGiVisualStyleDataContainer>::createObject().get());
      style->applyStyleType(k2DWireframe);
      m_pWireframe = style;
    }
    m_pCurrent = m_pWireframe.get();
  }
  else
    m_pCurrent = m_pSource;
}

NyGiVariantPtr NyDbVisualStyleMorpher::property(Property property, int* operation) const
{
  if (property == NyGiVisualStyleProperties::kEdgeProperty20)
    return NyGiVariant::createVariant(NyCmEntityColor(NyCmEntityColor::kNone));
  return m_pCurrent->property(property, operation);
}

bool isDigitAt(const NyString& text, int index)
{
  if (index < 0 || index >= text.getLength()) return false;
  const wchar_t ch = static_cast<const wchar_t*>(text)[index];
  return ch >= L'0' && ch <= L'9';
}

void skipDigits(const NyString& text, int& position)
{
  while (isDigitAt(text, position))
    ++position;
}

bool matchPrefixAt(const NyString& text, const wchar_t* pattern, int& position)
{
  const wchar_t* chars = static_cast<const wchar_t*>(text);
  const int length = text.getLength();
  for (int i = position; pattern[i] != 0; ++i)
  {
    if (i >= length || chars[i] != pattern[i]) return false;
    position = i + 1;
  }
  return true;
}

int classifyRoundTripKey(const NyString& key, int& position)
{
  position = 0;
  if (!matchPrefixAt(key, L"RTVSP", position)) return -1;
  if (position >= key.getLength()) return -1;
  const wchar_t next = static_cast<const wchar_t*>(key)[position];
  if (next == L'r')
  {
    if (!matchPrefixAt(key, L"RTVSPropertyOp", position)) return -1;
    return isDigitAt(key, position) ? 0 : -1;
  }
  if (next == L'o')
  {
    if (!matchPrefixAt(key, L"RTVSPost2010Prop", position)) return -1;
    const bool op = matchPrefixAt(key, L"RTVSPost2010PropOp", position);
    if (!isDigitAt(key, position)) return -1;
    return op ? 2 : 1;
  }
  return -1;
}

int builtInVisualStyleType(const wchar_t* name)
{
  struct Entry
  {
    const wchar_t* name;
    int type;
  };
  static const Entry kNames[] = {{L"flat", 0},
                                 {L"flatwithedges", 1},
                                 {L"gouraud", 2},
                                 {L"gouraudwithedges", 3},
                                 {L"2dwireframe", 4},
                                 {L"wireframe", 5},
                                 {L"hidden", 6},
                                 {L"basic", 7},
                                 {L"realistic", 8},
                                 {L"conceptual", 9},
                                 {L"dim", 11},
                                 {L"brighten", 12},
                                 {L"thicken", 13},
                                 {L"linepattern", 14},
                                 {L"facepattern", 15},
                                 {L"colorchange", 16},
                                 {L"jitteroff", 20},
                                 {L"overhangoff", 21},
                                 {L"edgecoloroff", 22},
                                 {L"shades of gray", 23},
                                 {L"sketchy", 24},
                                 {L"x-ray", 25},
                                 {L"shaded with edges", 26},
                                 {L"shaded", 27}};
  if (!name) return -1;
  for (const Entry& entry : kNames)
    if (std::wcscmp(entry.name, name) == 0) return entry.type;
  return -1;
}
