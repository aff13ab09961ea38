// TrueTypeFontReader: TrueType tables read into PDF font metrics.
#include "TrueTypeFontReader.h"

#include "NyError.h"
#include "NyFont.h"
#include "Gi/NyGiTextStyle.h"

#include <cmath>
#include <cstring>

namespace QS_PDF
{

NyUInt32 TextStyleFontSource::fontData(NyUInt32 tag, NyUInt32 offset, void* buffer,
                                       NyUInt32 size) const
{
  const NyFont* font = m_style.font();
  return font ? font->fontData(tag, offset, buffer, size) : 0xFFFFFFFF;
}

NyUInt32 TextStyleFontSource::fontWord() const
{
  NyString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  m_style.font(typeface, bold, italic, charset, pitchAndFamily);
  return (static_cast<NyUInt32>(pitchAndFamily) & 0xFF) |
         ((static_cast<NyUInt32>(charset) & 0xFF) << 8) | (italic ? 0x1000000u : 0u) |
         (bold ? 0x2000000u : 0u);
}

NyString TextStyleFontSource::typeface() const
{
  return m_style.typeface();
}

NyString TextStyleFontSource::fontFilePath() const
{
  return m_style.fileName();
}

bool TextStyleFontSource::isShapeFont() const
{
  return (m_style.flags() & 0x20) != 0 || (m_style.font() && m_style.font()->isShapeFont());
}

bool TextStyleFontSource::hasFont() const
{
  return m_style.font() != nullptr;
}

NyUInt32 trueTypeTag(const char* name)
{
  return static_cast<NyUInt8>(name[0]) | (static_cast<NyUInt8>(name[1]) << 8) |
         (static_cast<NyUInt8>(name[2]) << 16) |
         (static_cast<NyUInt32>(static_cast<NyUInt8>(name[3])) << 24);
}

namespace
{
const NyUInt32 kNoTable = 0xFFFFFFFF;

NyUInt16 u16(const std::vector<NyUInt8>& b, size_t at)
{
  return at + 1 < b.size() ? static_cast<NyUInt16>((b[at] << 8) | b[at + 1]) : 0;
}

NyInt16 s16(const std::vector<NyUInt8>& b, size_t at)
{
  return static_cast<NyInt16>(u16(b, at));
}

NyUInt32 u32(const std::vector<NyUInt8>& b, size_t at)
{
  return (static_cast<NyUInt32>(u16(b, at)) << 16) | u16(b, at + 2);
}

// Half away from zero, within the 64-bit range.
NyInt32 roundedBox(double value)
{
  const double r = value < 0 ? value - 0.5 : value + 0.5;
  if (!(r > -9.2e18 && r < 9.2e18)) throw NyError(eArithmeticOverflow);
  return static_cast<NyInt32>(static_cast<NyInt64>(r));
}
} // namespace

bool TrueTypeFontReader::readTable(const char* tag, NyUInt32 size, std::vector<NyUInt8>& out) const
{
  if (!m_font) return false;
  const NyUInt32 t = trueTypeTag(tag);
  const NyUInt32 available = m_font->fontData(t, 0, nullptr, 0);
  if (available == kNoTable) return false;
  if (size == 0 || size > available) size = available;
  out.assign(size, 0);
  if (size == 0) return true;
  return m_font->fontData(t, 0, out.data(), size) != kNoTable;
}

NyInt32 TrueTypeFontReader::roundedHalfUp(double value) const
{
  const double f = std::floor(value);
  return static_cast<NyInt32>(value - f >= 0.5 ? f + 1 : f);
}

NyResult TrueTypeFontReader::init(const TrueTypeFontSource* font)
{
  m_font = font;
  std::vector<NyUInt8> head, hhea;
  if (!readTable("head", 54, head) || head.size() < 44 || !readTable("hhea", 36, hhea) ||
      hhea.size() < 36)
    return eNotImplementedYet;
  m_unitsPerEm = u16(head, 18);
  if (m_unitsPerEm == 0) return eNotImplementedYet;
  m_bboxXMin = roundedBox(scaled(s16(head, 36)));
  m_bboxYMin = roundedBox(scaled(s16(head, 38)));
  m_bboxXMax = roundedBox(scaled(s16(head, 40)));
  m_bboxYMax = roundedBox(scaled(s16(head, 42)));
  m_ascent = roundedHalfUp(scaled(s16(hhea, 4)));
  m_descent = roundedHalfUp(scaled(s16(hhea, 6)));
  m_stemV = 0;
  m_charset = (font->fontWord() >> 8) & 0xFF;
  return eOk;
}

bool TrueTypeFontReader::encodingIdForCharset(NyUInt32 charset, NyUInt16& encodingId)
{
  encodingId = charset == 2 ? 0 : (charset == 128 ? 2 : 1);
  return true;
}

NyResult TrueTypeFontReader::selectCharMap(NyUInt16 encodingId)
{
  std::vector<NyUInt8> cmap;
  if (!readTable("cmap", 0, cmap) || cmap.size() < 4) return eNotImplementedYet;
  const NyUInt16 count = u16(cmap, 2);
  for (NyUInt16 i = 0; i < count; ++i)
  {
    const size_t record = 4 + 8u * i;
    if (record + 8 > cmap.size()) break;
    const NyUInt16 platform = u16(cmap, record);
    const NyUInt16 encoding = u16(cmap, record + 2);
    const NyUInt32 offset = u32(cmap, record + 4);
    if ((platform != 3 && platform != 0) || encoding != encodingId) continue;
    if (offset + 2 > cmap.size()) continue;
    const NyUInt16 format = u16(cmap, offset);
    if (format == 0)
    {
      if (offset + 262 > cmap.size()) continue;
      m_charMap0.assign(cmap.begin() + offset, cmap.begin() + offset + 262);
      m_charMap.clear();
      m_charMapFormat = 0;
      return eOk;
    }
    if (format == 4)
    {
      const NyUInt16 length = u16(cmap, offset + 2);
      if (length < 14 || offset + length > cmap.size()) continue;
      m_charMap.assign(length / 2, 0);
      for (size_t k = 0; k < m_charMap.size(); ++k)
        m_charMap[k] = u16(cmap, offset + 2 * k);
      m_charMap0.clear();
      m_charMapFormat = 4;
      return eOk;
    }
  }
  return eNotImplementedYet;
}

bool TrueTypeFontReader::mapCharsToGlyphs(NyUInt16 last, NyArray<NyUInt16>& glyphs, bool bigEndian)
{
  if (m_charMapFormat != 4) return false;
  const size_t segments = m_charMap.size() > 3 ? m_charMap[3] / 2 : 0;
  // Field positions (in 16-bit units) of the four parallel segment arrays.
  const size_t endAt = 7, startAt = 8 + segments, deltaAt = 8 + 2 * segments,
               rangeAt = 8 + 3 * segments;
  if (rangeAt + segments > m_charMap.size()) return false;
  glyphs.resize(static_cast<NyUInt32>(last) + 1, 0);
  NyUInt16* out = glyphs.data();
  size_t s = 0;
  for (NyUInt32 c = 0; c <= last; ++c)
  {
    while (s < segments && m_charMap[endAt + s] < c)
      ++s;
    NyUInt16 glyph = 0;
    if (s < segments && m_charMap[endAt + s] != 0xFFFF && m_charMap[startAt + s] <= c)
    {
      const NyUInt16 delta = m_charMap[deltaAt + s];
      const NyUInt16 range = m_charMap[rangeAt + s];
      if (range == 0)
      {
        glyph = static_cast<NyUInt16>(c + delta);
      }
      else
      {
        const size_t at = rangeAt + s + range / 2 + (c - m_charMap[startAt + s]);
        const NyUInt16 value = at < m_charMap.size() ? m_charMap[at] : 0;
        glyph = value ? static_cast<NyUInt16>(value + delta) : 0;
      }
    }
    out[c] = bigEndian ? static_cast<NyUInt16>((glyph >> 8) | (glyph << 8)) : glyph;
  }
  // Symbol fonts put their glyphs at U+F020..U+F0FE: make them reachable as 0x20..0xFE.
  if (segments > 0 && m_charMap[startAt] > 0xF01F)
  {
    NyUInt16 encoding = 0;
    encodingIdForCharset(m_charset, encoding);
    if (selectCharMap(encoding) != eOk && selectCharMap(0) != eOk) return true;
    if (last >= 0xF0FE)
    {
      for (NyUInt32 c = 0xF020; c <= 0xF0FE; ++c)
      {
        out[c - 0xF000] = out[c];
        out[c] = 0;
      }
    }
  }
  return true;
}

bool TrueTypeFontReader::readHhea(NyUInt16& numberOfHMetrics)
{
  std::vector<NyUInt8> hhea;
  if (!readTable("hhea", 36, hhea) || hhea.size() < 36) return false;
  numberOfHMetrics = u16(hhea, 34);
  return true;
}

bool TrueTypeFontReader::readHmtx(NyUInt16 count, std::vector<NyUInt16>& advances)
{
  std::vector<NyUInt8> hmtx;
  if (count == 0 || !readTable("hmtx", 4u * count, hmtx) || hmtx.size() < 4u * count) return false;
  advances.resize(count);
  for (NyUInt16 i = 0; i < count; ++i)
    advances[i] = u16(hmtx, 4u * i);
  return true;
}

bool TrueTypeFontReader::charWidths(NyUInt16 last, NyArray<NyInt16>& widths)
{
  if (selectCharMap(1) != eOk && selectCharMap(0) != eOk) return false;
  NyArray<NyUInt16> glyphs;
  if (!mapCharsToGlyphs(last, glyphs, false)) return false;
  NyUInt16 count = 0;
  std::vector<NyUInt16> advances;
  if (!readHhea(count) || !readHmtx(count, advances)) return false;
  widths.resize(static_cast<NyUInt32>(last) + 1, 0);
  for (NyUInt32 c = 0; c <= last; ++c)
  {
    const NyUInt16 g = glyphs[c] < count ? glyphs[c] : static_cast<NyUInt16>(count - 1);
    widths[c] = static_cast<NyInt16>(roundedHalfUp(scaled(advances[g])));
  }
  return true;
}

bool TrueTypeFontReader::widths(NyArray<NyInt32>& widths, NyUInt8 first, NyUInt8 last)
{
  if (!m_font || first > last) return false;
  NyUInt16 encoding = 1;
  encodingIdForCharset(m_charset, encoding);
  if (selectCharMap(encoding) != eOk && selectCharMap(0) != eOk) return false;
  NyUInt16 count = 0;
  std::vector<NyUInt16> advances;
  std::vector<NyUInt16> glyphOf(256, 0);
  if (m_charMapFormat == 0)
  {
    for (int c = 0; c < 256; ++c)
      glyphOf[c] = m_charMap0[6 + c];
  }
  else if (m_charMapFormat == 4)
  {
    NyArray<NyUInt16> glyphs;
    if (!mapCharsToGlyphs(65535, glyphs, false)) return false;
    for (int c = 0; c < 256; ++c)
      glyphOf[c] = glyphs[c];
  }
  else
  {
    return false;
  }
  if (!readHhea(count) || !readHmtx(count, advances)) return false;
  widths.resize(static_cast<NyUInt32>(last - first) + 1, 0);
  for (int c = first; c <= last; ++c)
  {
    const NyUInt16 g = glyphOf[c] < count ? glyphOf[c] : static_cast<NyUInt16>(count - 1);
    widths[c - first] = roundedHalfUp(scaled(advances[g]));
  }
  return true;
}

bool TrueTypeFontReader::readPost(NyInt32& italicAngle)
{
  std::vector<NyUInt8> post;
  if (!readTable("post", 32, post) || post.size() < 8) return false;
  italicAngle = static_cast<NyInt32>(u32(post, 4));
  return true;
}

bool TrueTypeFontReader::readOs2(std::vector<NyUInt8>& os2)
{
  return readTable("OS/2", 86, os2) && os2.size() >= 34;
}

bool TrueTypeFontReader::descriptorFlags(NyInt32& flags)
{
  const NyUInt32 pitchAndFamily = m_font ? (m_font->fontWord() & 0xFF) : 0;
  flags = 32;
  if ((pitchAndFamily & 3) == 2) flags |= 1;
  if ((pitchAndFamily & 0xF0) == 0x40) flags |= 8;
  NyInt32 angle = 0;
  const bool post = readPost(angle);
  if (post && angle != 0) flags |= 64;
  std::vector<NyUInt8> os2;
  if (!readOs2(os2)) return false;
  if (os2[33] == 1) flags |= 2;
  return post;
}

NyUInt16 TrueTypeFontReader::embeddingFlags()
{
  std::vector<NyUInt8> os2;
  return readOs2(os2) ? u16(os2, 8) : 255;
}

bool TrueTypeFontReader::canEmbed(bool& editable)
{
  editable = false;
  const NyUInt16 fsType = embeddingFlags();
  if (fsType == 2 || (fsType & 0x200)) return false;
  if (fsType & 8)
  {
    editable = true;
    return true;
  }
  if (fsType & 4) return true;
  editable = true;
  return true;
}

bool TrueTypeFontReader::weight(NyInt32& weight)
{
  std::vector<NyUInt8> os2;
  if (!readOs2(os2)) return false;
  weight = u16(os2, 4);
  return true;
}

bool TrueTypeFontReader::isBold()
{
  NyInt32 w = 0;
  return weight(w) && w >= 700;
}

bool TrueTypeFontReader::isItalic()
{
  NyInt32 angle = 0;
  return readPost(angle) && angle != 0;
}

void TrueTypeFontReader::italicAngle(double& angle)
{
  NyInt32 fixed = 0;
  angle = readPost(fixed) ? (fixed >> 16) + (fixed & 0xFFFF) / 65536.0 : 0.0;
}

void TrueTypeFontReader::capHeight(double& value)
{
  std::vector<NyUInt8> pclt;
  value = readTable("PCLT", 54, pclt) && pclt.size() >= 18 ? scaled(u16(pclt, 16)) : 0.0;
}

void TrueTypeFontReader::xHeight(double& value)
{
  std::vector<NyUInt8> pclt;
  value = readTable("PCLT", 54, pclt) && pclt.size() >= 12 ? scaled(u16(pclt, 10)) : 0.0;
}

NyUInt16 TrueTypeFontReader::widthClass()
{
  std::vector<NyUInt8> os2;
  return readOs2(os2) ? u16(os2, 6) : 0;
}

NyAnsiString TrueTypeFontReader::widthClassName()
{
  static const char* const names[9] = {"UltraCondensed", "ExtraCondensed", "Condensed",
                                       "SemiCondensed",  "Normal",         "SemiExpanded",
                                       "Expanded",       "ExtraExpanded",  "UltraExpanded"};
  const NyUInt16 w = widthClass();
  return w >= 1 && w <= 9 ? NyAnsiString(names[w - 1]) : NyAnsiString();
}

bool TrueTypeFontReader::readNames(NyUInt16 encodingId, bool family, NyAnsiString& name)
{
  std::vector<NyUInt8> table;
  if (!readTable("name", 0, table) || table.size() < 6) return false;
  const NyUInt16 count = u16(table, 2);
  const NyUInt16 strings = u16(table, 4);
  NyAnsiString style;
  for (NyUInt16 i = 0; i < count; ++i)
  {
    const size_t r = 6 + 12u * i;
    if (r + 12 > table.size()) break;
    if (u16(table, r) != 3 || u16(table, r + 2) != encodingId || u16(table, r + 4) != 0x0409)
      continue;
    const NyUInt16 id = u16(table, r + 6);
    const bool wanted = family ? (id == 1 || id == 2) : id == 6;
    if (!wanted) continue;
    const size_t at = static_cast<size_t>(strings) + u16(table, r + 10);
    const NyUInt16 length = u16(table, r + 8);
    NyAnsiString decoded;
    for (size_t k = 0; k + 1 < length && at + k + 1 < table.size(); k += 2)
    {
      if (table[at + k] != 0)
      {
        // A character beyond U+00FF: the name is not usable.
        decoded = NyAnsiString();
        break;
      }
      decoded += static_cast<char>(table[at + k + 1]);
    }
    if (family && id == 2)
      style += decoded;
    else
      name += decoded;
  }
  if (family && style.getLength() > 0)
  {
    NyAnsiString lower = style;
    lower.makeLower();
    if (lower.find("regular") < 0) name += NyAnsiString(",") + style;
  }
  return name.getLength() > 0;
}

bool TrueTypeFontReader::readPostScriptName(NyAnsiString& name, NyUInt16 encodingId)
{
  return readNames(encodingId, false, name);
}

bool TrueTypeFontReader::readFamilyName(NyAnsiString& name, NyUInt16 encodingId)
{
  return readNames(encodingId, true, name);
}

bool TrueTypeFontReader::postScriptName(NyAnsiString& name)
{
  NyUInt16 encoding = 1;
  encodingIdForCharset(m_charset, encoding);
  if (readPostScriptName(name, encoding)) return true;
  name = NyAnsiString();
  return readPostScriptName(name, 0);
}

bool TrueTypeFontReader::familyName(NyAnsiString& name)
{
  NyUInt16 encoding = 1;
  encodingIdForCharset(m_charset, encoding);
  if (readFamilyName(name, encoding)) return true;
  name = NyAnsiString();
  return readFamilyName(name, 0);
}

} // namespace QS_PDF
