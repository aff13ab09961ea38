// PDFFontHelpers: find-or-create helpers for standard and Type 3 fonts.
#include "PDFFontHelpers.h"

#include "PDFDocument.h"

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

} // namespace QS_PDF_HELPER_FUNCS
} // namespace QS_PDF
