// TrueTypeFontReader: reads the tables of a text style's TrueType font and turns them into
// what a PDF font needs (bounding box, ascent, descent, flags, weight, width class, italic
// angle, cap and x height, names, the character-to-glyph map and advance widths), all in a
// 1000-unit em; and TrueTypeFontSource, what the reader asks of the font and its style.
//
// The reader never opens a file: it asks the source for raw table bytes, with the semantics of
// the kit font's data query (a null buffer asks for the size; 0xFFFFFFFF means "no such
// table"). All table values are big-endian and converted on reading. Only the loaded character
// map subtable is kept between queries.
#ifndef TRUE_TYPE_FONT_READER_H
#define TRUE_TYPE_FONT_READER_H

#include "NyAnsiString.h"
#include "NyArray.h"
#include "NyResult.h"
#include "NyString.h"

#include <vector>

class NyGiTextStyle;

namespace QS_PDF
{

// The loaded TrueType font of a text style as the writer sees it.
class TrueTypeFontSource
{
public:
  virtual ~TrueTypeFontSource() = default;
  // `size` bytes from `offset` of the table (tag 0: the whole file; 0x66637474: the whole
  // collection) into the buffer; with a null buffer the table's size; 0xFFFFFFFF for none.
  virtual NyUInt32 fontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 size) const = 0;
  // The style's font word: bits 0-7 pitch and family, 8-15 character set, 0x1000000 italic,
  // 0x2000000 bold.
  virtual NyUInt32 fontWord() const = 0;
  // The style's TrueType typeface name.
  virtual NyString typeface() const = 0;
  // The path of the style's font file.
  virtual NyString fontFilePath() const = 0;
  // True for shape fonts, which are never written as TrueType fonts.
  virtual bool isShapeFont() const { return false; }
};

// The loaded font of a text style seen as a TrueType font source: table data from the style's
// font, the font word from its TrueType description, its typeface and font file.
class TextStyleFontSource : public TrueTypeFontSource
{
public:
  explicit TextStyleFontSource(const NyGiTextStyle& style) : m_style(style) {}
  NyUInt32 fontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 size) const override;
  NyUInt32 fontWord() const override;
  NyString typeface() const override;
  NyString fontFilePath() const override;
  // Flag 0x20 of the style, or a shape font loaded for it.
  bool isShapeFont() const override;
  // Whether the style has a loaded font.
  bool hasFont() const;

private:
  const NyGiTextStyle& m_style;
};

// A table tag as the font data query takes it: the four characters in memory order.
NyUInt32 trueTypeTag(const char* name);

class TrueTypeFontReader
{
public:
  TrueTypeFontReader() = default;
  TrueTypeFontReader(const TrueTypeFontReader&) = delete;
  TrueTypeFontReader& operator=(const TrueTypeFontReader&) = delete;

  // eOk, or eNotImplementedYet when "head" or "hhea" cannot be read.
  NyResult init(const TrueTypeFontSource* font);
  // Loads the format 0 or 4 subtable of platform 3 or 0 with the encoding id.
  NyResult selectCharMap(NyUInt16 encodingId);
  // The glyph id of every code 0..last (format 4 map only); bigEndian swaps each id's bytes.
  bool mapCharsToGlyphs(NyUInt16 last, NyArray<NyUInt16>& glyphs, bool bigEndian);
  // The advance width of every code 0..last through the Unicode (else symbol) map.
  bool charWidths(NyUInt16 last, NyArray<NyInt16>& widths);
  // Widths of the 8-bit codes first..last through the style's map.
  bool widths(NyArray<NyInt32>& widths, NyUInt8 first, NyUInt8 last);
  bool descriptorFlags(NyInt32& flags);
  NyUInt16 embeddingFlags();
  bool canEmbed(bool& editable);
  bool weight(NyInt32& weight);
  bool isBold();
  bool isItalic();
  void italicAngle(double& angle);
  void capHeight(double& value);
  void xHeight(double& value);
  bool familyName(NyAnsiString& name);
  bool readFamilyName(NyAnsiString& name, NyUInt16 encodingId);
  bool postScriptName(NyAnsiString& name);
  bool readPostScriptName(NyAnsiString& name, NyUInt16 encodingId);
  // usWidthClass 1..9 as a descriptor "FontStretch" name; "" otherwise.
  NyAnsiString widthClassName();
  // usWidthClass, 0 without "OS/2".
  NyUInt16 widthClass();

  NyInt32 bboxXMin() const { return m_bboxXMin; }
  NyInt32 bboxYMin() const { return m_bboxYMin; }
  NyInt32 bboxXMax() const { return m_bboxXMax; }
  NyInt32 bboxYMax() const { return m_bboxYMax; }
  double ascent() const { return m_ascent; }
  double descent() const { return m_descent; }
  double stemV() const { return m_stemV; }
  double unitsPerEm() const { return m_unitsPerEm; }
  const TrueTypeFontSource* font() const { return m_font; }

  // 2 (symbol) gives 0, 128 (Shift-JIS) 2, every other character set 1; always true.
  static bool encodingIdForCharset(NyUInt32 charset, NyUInt16& encodingId);

private:
  bool readTable(const char* tag, NyUInt32 size, std::vector<NyUInt8>& out) const;
  bool readHhea(NyUInt16& numberOfHMetrics);
  bool readHmtx(NyUInt16 count, std::vector<NyUInt16>& advances);
  bool readPost(NyInt32& italicAngle);
  bool readOs2(std::vector<NyUInt8>& os2);
  double scaled(double value) const { return value / m_unitsPerEm * 1000.0; }
  NyInt32 roundedHalfUp(double value) const;
  bool readNames(NyUInt16 encodingId, bool family, NyAnsiString& name);

  const TrueTypeFontSource* m_font = nullptr;
  NyInt32 m_bboxXMin = 0;
  NyInt32 m_bboxYMin = 0;
  NyInt32 m_bboxXMax = 0;
  NyInt32 m_bboxYMax = 0;
  double m_descent = 0;
  double m_ascent = 0;
  double m_stemV = 0;
  double m_unitsPerEm = 0;
  NyUInt32 m_charset = 1;
  std::vector<NyUInt16> m_charMap; // host-order 16-bit fields of a format 4 subtable
  std::vector<NyUInt8> m_charMap0; // a format 0 subtable
  NyInt16 m_charMapFormat = -1;
};

} // namespace QS_PDF

#endif
