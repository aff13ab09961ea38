// PDFFontHelpers: the functions with which the export device finds or creates a font in a
// document, registers it in the shared "Font" resources of the page-tree root (and in a
// page's own resources when given) and gets the resource name that selects it in content.
//
// Asking twice for the same font gives the same name and adds nothing.
#ifndef PDF_FONT_HELPERS_H
#define PDF_FONT_HELPERS_H

#include "PDFFont.h"
#include "Ge/NyGeVector2d.h"

class NyFont;
class NyGiTextStyle;

namespace QS_PDF
{
namespace QS_PDF_HELPER_FUNCS
{

// The shared font subdictionary: catalog "Pages" "Resources" "Font", the last two made when
// missing. PdfException 6 without catalog or "Pages".
PDFSmartPtr<PDFFontSubDictionary> sharedFontResources(PDFDocument* document);

// The resource name of standard font `standardIndex` (0 to 13); `font` receives the font.
NyAnsiString addStandardType1Font(PDFDocument* document, int standardIndex,
                                  PDFSmartPtr<PDFType1Font>& font, PDFDictionaryPtr* pageResources);

// The Type 3 font registered under the resource name, or null.
PDFType3FontPtr findType3Font(PDFDocument* document, const NyAnsiString& name);

// The resource name of the Type 3 font for a shape-font setting: the font file names, the
// writing direction, the glyph size and the font's number in the series of that setting.
NyAnsiString type3FontName(const NyString& fontFile, const NyString& bigFontFile, bool vertical,
                           NyUInt32 number, double glyphSize);

// Finds or creates the Type 3 font of that name with its glyph size and text scale; the font
// matrix becomes the identity.
NyAnsiString addType3Font(PDFDocument* document, const NyAnsiString& name, double glyphSize,
                          double textScale, PDFType3FontPtr& font, PDFDictionaryPtr* pageResources);

// The style's font file names, direction, glyph size and number as a Type 3 resource name.
NyAnsiString type3FontName(const NyGiTextStyle& style, NyUInt32 number, double glyphSize);

// The Type 3 font for a shape-font text style at the size and directions the text is drawn
// with; "" when the style is not a shape-font style or has no loaded font.
NyAnsiString addShapeFontType3Font(PDFDocument* document, const NyGiTextStyle& style,
                                   PDFType3FontPtr& font, NyUInt32 number,
                                   PDFDictionaryPtr* pageResources, double textSize,
                                   NyGeVector2d xDirection, NyGeVector2d yDirection);

// (total height - correction) / height above of the style's font; 1 without a font or for a
// height above within 1e-10 of 0.
double fontHeightRatio(const NyGiTextStyle& style);

// Whether the font's flag word has any of the bits 0x1DF.
bool hasFontFlags(const NyFont* font);

// Tab, line feed, blank and % ( ) / < > [ ] { } become "_".
void sanitizeFontName(NyAnsiString& name);

// Enters the font under the name in the page's "Font" subdictionary unless it is there.
void registerPageFont(PDFDictionaryPtr* pageResources, const NyAnsiString& name,
                      const PDFObjectPtr& font);

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF

#endif
