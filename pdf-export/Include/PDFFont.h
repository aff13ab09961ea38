// PDFFont: the font dictionaries of the PDF writer: the font base with its subsetting hooks
// and simulation flags, descriptors, widths, encodings, the "Font" resource subdictionary,
// the 14 standard Type 1 fonts with their metrics, and Type 3 fonts for shape fonts.
//
// The classes only fix their identity entries and typed setters; the creation helpers of
// PDFFontHelpers.h and the export device set the rest, in the order they appear in the file.
#ifndef PDF_FONT_H
#define PDF_FONT_H

#include "PDFContentStream.h"
#include "PDFResourceDictionary.h"

namespace QS_PDF
{

class PDFFont : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFFont, PDFDictionary, 7)
  PDF_DECLARE_CREATE(PDFFont)
public:
  // "Type" /Font; both simulation flags off.
  void initObject() override;
  // Keep only the codes first..last (false: the font cannot).
  virtual bool reduceToRange(NyUInt16 first, NyUInt16 last) { return false; }
  // Keep only the listed codes, subsetting the font program when asked.
  virtual bool reduceToCodes(NyUInt16 first, NyUInt16 last, const NyArray<NyUInt16>& codes,
                             bool subset)
  {
    return false;
  }
  virtual void setSimulateBold(bool on) { m_simulateBold = on; }
  virtual void setSimulateItalic(bool on) { m_simulateItalic = on; }
  virtual bool simulateBold() const { return m_simulateBold; }
  virtual bool simulateItalic() const { return m_simulateItalic; }

private:
  bool m_simulateBold = false;
  bool m_simulateItalic = false;
};

typedef PDFSmartPtr<PDFFont> PDFFontPtr;

class PDFFontDescriptor : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFFontDescriptor, PDFDictionary, 6)
  PDF_DECLARE_CREATE(PDFFontDescriptor)
public:
  // "Type" /FontDescriptor.
  void initObject() override;
};

// The descriptor's flag word; bits are numbered from 1 as in the file format.
class PDFFontDescriptorFlags : public PDFInteger
{
  PDF_DECLARE_TYPE(PDFFontDescriptorFlags, PDFInteger, 4)
  PDF_DECLARE_CREATE(PDFFontDescriptorFlags)
public:
  virtual int setFlag(NyUInt32 bit, bool on);
  virtual bool isFlagSet(NyUInt32 bit) const;
};

class PDFFontWidthsArray : public PDFArray
{
  PDF_DECLARE_TYPE(PDFFontWidthsArray, PDFArray, 34)
  PDF_DECLARE_CREATE(PDFFontWidthsArray)
public:
  // A null array or count 0 changes nothing; otherwise the widths replace the elements.
  virtual void setWidths(const double* widths, NyUInt32 count);
  virtual void setWidths(const NyInt32* widths, NyUInt32 count);
};

class PDFEncodingDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFEncodingDictionary, PDFDictionary, 64)
  PDF_DECLARE_CREATE(PDFEncodingDictionary)
public:
  // "Type" /Encoding.
  void initObject() override;
};

class PDFDifferencesArray : public PDFArray
{
  PDF_DECLARE_TYPE(PDFDifferencesArray, PDFArray, 63)
  PDF_DECLARE_CREATE(PDFDifferencesArray)
public:
  // Appends the code and the glyph name: one pair per call, no grouping.
  virtual bool addDifference(NyUInt16 code, const NyAnsiString& glyphName);
};

class PDFFontSubDictionary : public PDFSubDictionary
{
  PDF_DECLARE_TYPE(PDFFontSubDictionary, PDFSubDictionary, 35)
  PDF_DECLARE_CREATE(PDFFontSubDictionary)
public:
  // The first font of the subtype whose "BaseFont" (Type 0, TrueType, Type 1) or resource key
  // (Type 3) equals the name; `key` receives its key. PdfException 6 for an entry without
  // "Subtype", or a named font without "BaseFont".
  virtual PDFFontPtr findFont(const char* name, PDFNamePtr& key, const NyAnsiString& subtype) const;
};

// --- standard Type 1 fonts ---------------------------------------------------------------

struct StandardGlyphMetrics
{
  NyUInt16 code;    // in the font's built-in encoding; 65535 for none
  NyUInt16 unicode; // of the glyph's name
  NyUInt16 width;   // thousandths of the font size
};

struct StandardFontMetrics
{
  double capHeight;
  double ascent;
  double descent; // a positive magnitude
  NyInt32 bbox[4];
  size_t glyphCount;
  const StandardGlyphMetrics* glyphs;
};

// The name of standard font 0 to 13 (family + 4 x style); "" outside that range.
NyAnsiString standardFontName(int index);
// The metrics record; null outside 0 to 13.
const StandardFontMetrics* standardFontMetrics(int index);
double standardFontCapHeight(int index);
double standardFontAscent(int index);
double standardFontDescent(int index);
void standardFontBBox(int index, NyInt32& llx, NyInt32& lly, NyInt32& urx, NyInt32& ury);
// Advance width in units of the font size: glyphs found by Unicode value, resp. by code.
double standardFontTextWidth(int index, const NyString& text);
double standardFontTextWidth(int index, const NyAnsiString& text);

class PDFType1Font : public PDFFont
{
  PDF_DECLARE_TYPE(PDFType1Font, PDFFont, 129)
  PDF_DECLARE_CREATE(PDFType1Font)
public:
  // "Type" /Font, "Subtype" /Type1.
  void initObject() override;
  void setBaseFont(int index);
};

// Descriptor of an embedded TrueType font program: "Subtype" /TrueType, "Name" and
// "BaseFont" placed after "Type".
class PDFTrueTypeFont : public PDFFont
{
  PDF_DECLARE_TYPE(PDFTrueTypeFont, PDFFont, 39)
  PDF_DECLARE_CREATE(PDFTrueTypeFont)
public:
  void initObject() override;
  bool reduceToRange(NyUInt16, NyUInt16) override { return true; }
  bool reduceToCodes(NyUInt16, NyUInt16, const NyArray<NyUInt16>&, bool) override { return true; }
};

// --- Type 3 fonts ------------------------------------------------------------------------

class PDFFontMatrix : public PDFArray
{
  PDF_DECLARE_TYPE(PDFFontMatrix, PDFArray, 62)
  PDF_DECLARE_CREATE(PDFFontMatrix)
public:
  // 0.001 0 0 0.001 0 0.
  void initObject() override;
  // eInvalidIndex at the first missing element of the six.
  void setMatrix(double a, double b, double c, double d, double e, double f);
  void getMatrix(double& a, double& b, double& c, double& d, double& e, double& f) const;
};

class PDFCharProcDictionary : public PDFDictionary
{
  PDF_DECLARE_TYPE(PDFCharProcDictionary, PDFDictionary, 66)
  PDF_DECLARE_CREATE(PDFCharProcDictionary)
public:
  // Stores the glyph stream under "U" and four upper-case hex digits of the code.
  virtual NyAnsiString addCharProc(NyUInt16 code, const PDFObjectPtr& glyphStream);
};

class PDFType3Font : public PDFFont
{
  PDF_DECLARE_TYPE(PDFType3Font, PDFFont, 61)
  PDF_DECLARE_CREATE(PDFType3Font)
public:
  // "Type", "Subtype" /Type3, "FontBBox" [0 0 0 0], "FontMatrix" 0.001 0 0 0.001 0 0.
  void initObject() override;
  void setGlyphSize(double size) { m_glyphSize = size; }
  double glyphSize() const { return m_glyphSize; }
  void setTextScale(double scale) { m_textScale = scale; }
  double textScale() const { return m_textScale; }

private:
  double m_glyphSize = 0.0;
  double m_textScale = 1.0;
};

typedef PDFSmartPtr<PDFType3Font> PDFType3FontPtr;

// The two glyph operators of a Type 3 glyph procedure.
class PDFIContentCommands4Type3
{
public:
  virtual ~PDFIContentCommands4Type3() = default;
  virtual void d0(double wx, double wy) = 0;
  virtual void d1(double wx, double wy, double llx, double lly, double urx, double ury) = 0;
};

// A glyph procedure: coordinates of moves and lines are always written as reals.
class PDFContentStream4Type3 : public PDFContentStream, public PDFIContentCommands4Type3
{
  PDF_DECLARE_TYPE(PDFContentStream4Type3, PDFContentStream, 65)
  PDF_DECLARE_CREATE(PDFContentStream4Type3)
public:
  using PDFContentStream::lineTo;
  using PDFContentStream::moveTo;
  void moveTo(bool integral, double x, double y) override;
  void lineTo(double x, double y) override;
  void d0(double wx, double wy) override;
  void d1(double wx, double wy, double llx, double lly, double urx, double ury) override;
};

} // namespace QS_PDF

#endif
