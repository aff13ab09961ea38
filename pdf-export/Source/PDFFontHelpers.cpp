// PDFFontHelpers: find-or-create helpers for standard and Type 3 fonts.
#include "PDFFontHelpers.h"

#include "PDFDocument.h"
#include "NyFont.h"
#include "Gi/NyGiTextStyle.h"

#include <cmath>

#include <cstdio>

namespace QS_PDF
{
namespace QS_PDF_HELPER_FUNCS
{

PDFSmartPtr<PDFFontSubDictionary> sharedFontResources(PDFDocument* document)
{
  PDFCatalogDictionaryPtr catalog = document->catalog();
  PDFDictionaryPtr pages = pdfFindAs<PDFDictionary>(catalog.get(), "Pages");
  if (!pages) throw PdfException(6);
  PDFDictionaryPtr resources = pdfFindAs<PDFDictionary>(pages.get(), "Resources");
  if (!resources)
  {
    PDFDictionary::createObject(resources, document, false);
    pages->addItem("Resources", resources);
  }
  return pdfSubDictionary<PDFFontSubDictionary>(resources.get(), "Font");
}

void registerPageFont(PDFDictionaryPtr* pageResources, const NyAnsiString& name,
                      const PDFObjectPtr& font)
{
  if (!pageResources || !*pageResources) return;
  PDFSmartPtr<PDFFontSubDictionary> fonts =
      pdfSubDictionary<PDFFontSubDictionary>(pageResources->get(), "Font");
  if (!fonts->hasItem(name.c_str())) fonts->setItem(name.c_str(), font);
}

NyAnsiString addStandardType1Font(PDFDocument* document, int standardIndex,
                                  PDFSmartPtr<PDFType1Font>& font, PDFDictionaryPtr* pageResources)
{
  PDFSmartPtr<PDFFontSubDictionary> fonts = sharedFontResources(document);
  PDFNamePtr key;
  font = fonts->findFont(standardFontName(standardIndex).c_str(), key, "Type1");
  if (!font)
  {
    PDFType1Font::createObject(font, document, true);
    key = fonts->addResource("Font", font);
    font->setBaseFont(standardIndex);
    font->setItem("Name", key);
  }
  const NyAnsiString name = key->string();
  registerPageFont(pageResources, name, font);
  return name;
}

PDFType3FontPtr findType3Font(PDFDocument* document, const NyAnsiString& name)
{
  PDFSmartPtr<PDFFontSubDictionary> fonts = sharedFontResources(document);
  PDFNamePtr key;
  return fonts->findFont(name.c_str(), key, "Type3");
}

void sanitizeFontName(NyAnsiString& name)
{
  NyAnsiString out;
  const char* text = name.c_str();
  for (int i = 0; i < name.getLength(); ++i)
  {
    const char c = text[i];
    switch (c)
    {
    case '\t':
    case '\n':
    case ' ':
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
      out += '_';
      break;
    default:
      out += c;
      break;
    }
  }
  name = out;
}

NyAnsiString type3FontName(const NyString& fontFile, const NyString& bigFontFile, bool vertical,
                           NyUInt32 number, double glyphSize)
{
  NyAnsiString s(fontFile, CP_CURRENT);
  s += NyAnsiString(bigFontFile, CP_CURRENT);
  s += vertical ? "Vert" : "Horz";
  char size[520];
  pdfFormatReal6(size, glyphSize);
  NyAnsiString sizeText(size);
  sizeText.replace('.', '_');
  s += sizeText;
  s.remove(' ');
  char suffix[16];
  std::snprintf(suffix, sizeof(suffix), "N%d", static_cast<int>(number));
  s += suffix;
  if (s.getLength() > 62) s = NyAnsiString(s.c_str() + (s.getLength() - 62));
  NyAnsiString name = NyAnsiString("T3") + s;
  sanitizeFontName(name);
  return name;
}

NyAnsiString addType3Font(PDFDocument* document, const NyAnsiString& name, double glyphSize,
                          double textScale, PDFType3FontPtr& font, PDFDictionaryPtr* pageResources)
{
  PDFSmartPtr<PDFFontSubDictionary> fonts = sharedFontResources(document);
  PDFNamePtr key;
  font = fonts->findFont(name.c_str(), key, "Type3");
  if (!font)
  {
    key = pdfNewName(document, name.c_str());
    PDFType3Font::createObject(font, document, true);
    font->setGlyphSize(glyphSize);
    font->setItem("Name", key);
    font->setTextScale(textScale);
    PDFSmartPtr<PDFFontMatrix> matrix;
    PDFFontMatrix::createObject(matrix, document, false);
    matrix->setMatrix(1, 0, 0, 1, 0, 0);
    font->setItem("FontMatrix", matrix);
    fonts->setItem(name.c_str(), font);
  }
  registerPageFont(pageResources, name, font);
  return name;
}

NyAnsiString type3FontName(const NyGiTextStyle& style, NyUInt32 number, double glyphSize)
{
  return type3FontName(style.fileName(), style.bigFontFileName(), style.isVertical(), number,
                       glyphSize);
}

double fontHeightRatio(const NyGiTextStyle& style)
{
  const NyFont* font = style.font();
  if (!font) return 1.0;
  double above = font->heightAbove();
  if (std::fabs(above) <= 1e-10) above = 1.0;
  return (font->totalHeight() - font->heightCorrection()) / above;
}

bool hasFontFlags(const NyFont* font)
{
  return font && (font->flags() & 0x1DF) != 0;
}

NyAnsiString addShapeFontType3Font(PDFDocument* document, const NyGiTextStyle& style,
                                   PDFType3FontPtr& font, NyUInt32 number,
                                   PDFDictionaryPtr* pageResources, double textSize,
                                   NyGeVector2d xDirection, NyGeVector2d yDirection)
{
  if (!(style.flags() & 0x20) || !style.font()) return NyAnsiString();
  const double ratio = fontHeightRatio(style);
  const double total = style.font()->totalHeight();
  // A font without height would give an infinite scale: draw it at the plain size.
  const double textScale = std::fabs(total) > 1e-10 ? 1.0 / total : 1.0;
  const double xLength = xDirection.length();
  const double yLength = yDirection.length();
  double c = yLength > 0 ? xLength / yLength : 1.0;
  if (std::fabs(c - 1.0) <= 0.001) c = 1.0;
  const double glyphSize = xLength > 0 ? c / xLength * textSize / ratio / textScale : 0.0;
  const NyAnsiString name = type3FontName(style, number, glyphSize);
  return addType3Font(document, name, glyphSize, textScale, font, pageResources);
}

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
