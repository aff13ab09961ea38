// PDFType0Font: composite (Type 0) fonts for TrueType text: the Type 0 font, its CIDFontType2
// descendant with widths array, system info, descriptor and CID-to-glyph map, the embedded
// font program stream, the helpers that create composite and simple TrueType fonts for a
// font source, and the font optimiser that cuts fonts down to the codes a document used.
//
// A text is written as two-byte codes equal to its UTF-16 units (Identity-H); the map gives
// each code's glyph in the embedded program. Glyph ids in a map are held with their bytes in
// file order (big-endian), so that the array's bytes are the stream's bytes.
#ifndef PDF_TYPE0_FONT_H
#define PDF_TYPE0_FONT_H

#include "PDFFont.h"
#include "TrueTypeFontReader.h"

namespace QS_PDF
{

typedef NyArray<NyUInt16, NyMemoryAllocator<NyUInt16>> PDFCodeArray;

// "Length" 0; the dictionary of embedded font programs.
class PDFEmbeddedFontStreamDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_TYPE(PDFEmbeddedFontStreamDictionary, PDFStreamDictionary, 69)
  PDF_DECLARE_CREATE(PDFEmbeddedFontStreamDictionary)
};

// An embedded TrueType program ("FontFile2"); "Length1" is the unfiltered program length.
class PDFFontFileStream : public PDFStream
{
  PDF_DECLARE_TYPE(PDFFontFileStream, PDFStream, 30)
  PDF_DECLARE_CREATE(PDFFontFileStream)
public:
  void initObject() override;
  NyUInt32 updateLength() override;
  virtual void setData(const void* data, NyUInt32 length);
  // Copies the data out when `size` holds it all.
  virtual void getData(void* buffer, NyUInt32 size);
  void setFileName(const NyString& name) { m_fileName = name; }
  NyString fileName() const { return m_fileName; }

private:
  NyString m_fileName;
  NyUInt32 m_programLength = 0;
};

class PDFFontDescriptor4CIDFont : public PDFFontDescriptor
{
  PDF_DECLARE_TYPE(PDFFontDescriptor4CIDFont, PDFFontDescriptor, 5)
  PDF_DECLARE_CREATE(PDFFontDescriptor4CIDFont)
};

class PDFCIDSystemInfo : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFCIDSystemInfo, PDFDictionary, 20)
  PDF_DECLARE_CREATE(PDFCIDSystemInfo)
};

// The W array: the full form "0 [w0 w1 ...]" or the compact groups "c [w ...]" and
// "first last w".
class PDFCIDFontWidthsArray : public PDFArray
{
  PDF_DECLARE_TYPE(PDFCIDFontWidthsArray, PDFArray, 21)
  PDF_DECLARE_CREATE(PDFCIDFontWidthsArray)
public:
  virtual void addWidths(NyUInt16 firstCid, const NyArray<NyInt16>& widths);
  // The full form from CID 0; an empty list changes nothing.
  virtual void setWidths(const NyArray<NyInt16>& widths);
  // The most frequent width of the used CIDs (ties: the smallest); eInvalidIndex for an array
  // not in full form, no CIDs, or a CID past the list.
  NyInt32 defaultWidth(const PDFCodeArray& usedCids) const;
  // Only on the full form: keeps the widths of first..last.
  bool keepRange(NyUInt16 first, NyUInt16 last);
  // Rewrites the full form as compact groups of the used CIDs (sorted, no repeats) whose
  // width is not the default; `defaultWidth` receives it.
  bool keepCodes(const PDFCodeArray& usedCids, NyInt32& defaultWidth);
};

typedef PDFSmartPtr<PDFCIDFontWidthsArray> PDFCIDFontWidthsArrayPtr;

// The CIDToGIDMap stream: two bytes per CID, in file order.
class PDFCID2GIDStream : public PDFStream
{
  PDF_DECLARE_TYPE(PDFCID2GIDStream, PDFStream, 25)
  PDF_DECLARE_CREATE(PDFCID2GIDStream)
public:
  void initObject() override;
  virtual void getMap(PDFCodeArray& map);
  // An empty map changes nothing.
  virtual void setMap(const PDFCodeArray& map);
};

class PDFCIDFont : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFCIDFont, PDFDictionary, 24)
public:
  // "Type" /Font.
  void initObject() override;
  virtual bool reduceToRange(NyUInt16, NyUInt16) { return false; }
};

class PDFCIDFont2 : public PDFCIDFont
{
  PDF_DECLARE_TYPE(PDFCIDFont2, PDFCIDFont, 22)
  PDF_DECLARE_CREATE(PDFCIDFont2)
public:
  // "Type" /Font, "Subtype" /CIDFontType2.
  void initObject() override;
  // Cuts the map to last + 1 entries and the widths to first..last.
  bool reduceToRange(NyUInt16 first, NyUInt16 last) override;
  // Cuts the map (unless subset) and compacts the widths to the used codes, with "DW".
  virtual bool reduceToCodes(NyUInt16 first, NyUInt16 last, const PDFCodeArray& codes, bool subset);
};

class PDFType0Font : public PDFFont
{
  PDF_DECLARE_TYPE(PDFType0Font, PDFFont, 38)
  PDF_DECLARE_CREATE(PDFType0Font)
public:
  // "Type" /Font, "Subtype" /Type0.
  void initObject() override;
  bool reduceToRange(NyUInt16 first, NyUInt16 last) override;
  bool reduceToCodes(NyUInt16 first, NyUInt16 last, const NyArray<NyUInt16>& codes,
                     bool subset) override;
};

// Replaces the program of the stream with a subset holding the glyphs (ids in file byte
// order) reached by the codes, and renumbers them; 0 on success, else the subsetter's result
// with the program left whole.
int subsetFontProgram(PDFFontFileStream* fontFile, const PDFCodeArray& codes, PDFCodeArray& glyphs);

// Remembers the codes drawn with each TrueType-based font of one export and reduces the
// fonts to them after the drawing.
class PDFFontOptimizer
{
public:
  struct FontUsage
  {
    PDFFontPtr font;
    NyArray<NyUInt16> codes;
    NyUInt16 first = 0xFFFF;
    NyUInt16 last = 0;
  };

  virtual ~PDFFontOptimizer() = default;
  virtual FontUsage* addFont(const PDFFontPtr& font);
  virtual FontUsage* findFont(const PDFFontPtr& font);
  virtual void apply();
  void reset(bool subset, bool embed);
  void addChars(const PDFFontPtr& font, const NyArray<NyUInt16>& codes);
  void addChars(const PDFFontPtr& font, const char* text);
  NyUInt32 fontCount() const { return static_cast<NyUInt32>(m_fonts.size()); }

private:
  bool m_embed = false;
  bool m_subset = false;
  std::vector<FontUsage> m_fonts;
};

namespace QS_PDF_HELPER_FUNCS
{
// PostScript name (else the typeface), blanks removed, ",Bold"/",Italic"/",BoldItalic" by the
// font word, "AAAAAA+" when subset, sanitised.
NyAnsiString trueTypeBaseFontName(TrueTypeFontReader& reader, const TrueTypeFontSource& source,
                                  bool subset);
// The family name with blanks removed; "" when the font cannot be read.
NyAnsiString trueTypeFontName(const TrueTypeFontSource* source);
// The hhea ascender and descender in thousandths, and the bounding box; zeros when the font
// cannot be read.
double trueTypeAscent(const TrueTypeFontSource* source);
double trueTypeDescent(const TrueTypeFontSource* source);
void trueTypeBBox(const TrueTypeFontSource* source, NyInt32& llx, NyInt32& lly, NyInt32& urx,
                  NyInt32& ury);
// Widths 0..255 into the font ("FirstChar", "LastChar", "Widths") and the metrics into the
// descriptor; 3 when the widths cannot be read.
int fillFontDescriptorAndWidths(PDFDocument* document, TrueTypeFontReader& reader, PDFFontPtr* font,
                                PDFSmartPtr<PDFFontDescriptor>* descriptor);
// The whole font collection, else the whole font, into the stream, with the file name.
void embedFontFile(PDFSmartPtr<PDFFontFileStream>& stream, const TrueTypeFontSource* source,
                   const NyString& name);
// The composite font of the source (empty name when it cannot be one).
NyAnsiString createType0Font(PDFDocument* document, const TrueTypeFontSource* source, bool embed,
                             bool subset, PDFFontPtr& font, PDFDictionaryPtr& pageResources,
                             bool& editable);
// The simple TrueType font of the source.
NyAnsiString createTrueTypeFont(PDFDocument* document, const TrueTypeFontSource* source, bool embed,
                                bool subset, PDFFontPtr& font, PDFDictionaryPtr& pageResources,
                                bool& editable);
// The advance width of the text at size 1.
double textWidth(const NyString& text, const TrueTypeFontSource* source);
} // namespace QS_PDF_HELPER_FUNCS

} // namespace QS_PDF

#endif
