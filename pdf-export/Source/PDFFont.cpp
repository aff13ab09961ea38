// PDFFont: font dictionaries, descriptors, widths, encodings, the font resource lookup, the
// standard Type 1 fonts and Type 3 fonts.
#include "PDFFont.h"

#include "PDFDocument.h"
#include "NyError.h"

#include <cstdio>

namespace QS_PDF
{

void PDFFont::initObject()
{
  setItem("Type", pdfNewName(document(), "Font"));
  m_simulateBold = false;
  m_simulateItalic = false;
}

void PDFFontDescriptor::initObject()
{
  setItem("Type", pdfNewName(document(), "FontDescriptor"));
}

int PDFFontDescriptorFlags::setFlag(NyUInt32 bit, bool on)
{
  const NyUInt32 mask = 1u << ((bit - 1) % 32);
  NyUInt32 value = static_cast<NyUInt32>(this->value());
  value = on ? (value | mask) : (value & ~mask);
  setValue(static_cast<NyInt32>(value));
  return static_cast<int>(value);
}

bool PDFFontDescriptorFlags::isFlagSet(NyUInt32 bit) const
{
  const NyUInt32 mask = 1u << ((bit - 1) % 32);
  return (static_cast<NyUInt32>(value()) & mask) != 0;
}

void PDFFontWidthsArray::setWidths(const double* widths, NyUInt32 count)
{
  if (!widths || count == 0) return;
  clear();
  reserve(count);
  for (NyUInt32 i = 0; i < count; ++i)
    appendNumber(widths[i]);
}

void PDFFontWidthsArray::setWidths(const NyInt32* widths, NyUInt32 count)
{
  if (!widths || count == 0) return;
  clear();
  reserve(count);
  for (NyUInt32 i = 0; i < count; ++i)
    appendInteger(widths[i]);
}

void PDFEncodingDictionary::initObject()
{
  setItem("Type", pdfNewName(document(), "Encoding"));
}

bool PDFDifferencesArray::addDifference(NyUInt16 code, const NyAnsiString& glyphName)
{
  appendInteger(code);
  append(PDFObjectPtr(pdfNewName(document(), glyphName.c_str())));
  return true;
}

PDFFontPtr PDFFontSubDictionary::findFont(const char* name, PDFNamePtr& key,
                                          const NyAnsiString& subtype) const
{
  for (NyUInt32 i = 0; i < itemCount(); ++i)
  {
    PDFDictionary* font = dynamic_cast<PDFDictionary*>(valueAt(i).get());
    if (!font) continue;
    PDFObjectPtr sub = font->findItem("Subtype");
    if (!sub) throw PdfException(6);
    PDFName* subName = dynamic_cast<PDFName*>(sub.get());
    if (!subName || subName->string() != subtype) continue;
    bool match = false;
    switch (font->objectType())
    {
    case 38:
    case 39:
    case 129:
    {
      PDFObjectPtr base = font->findItem("BaseFont");
      if (!base) throw PdfException(6);
      PDFBaseString* baseName = dynamic_cast<PDFBaseString*>(base.get());
      match = baseName && baseName->string() == name;
      break;
    }
    case 61:
      match = keyAt(i)->string() == name;
      break;
    default:
      break;
    }
    if (match)
    {
      key = keyAt(i);
      return PDFFontPtr(static_cast<PDFFont*>(font));
    }
  }
  return PDFFontPtr();
}

void PDFType1Font::initObject()
{
  PDFFont::initObject();
  setItem("Subtype", pdfNewName(document(), "Type1"));
}

void PDFType1Font::setBaseFont(int index)
{
  setItem("BaseFont", pdfNewName(document(), standardFontName(index).c_str()));
}

void PDFTrueTypeFont::initObject()
{
  PDFFont::initObject();
  setItem("Subtype", pdfNewName(document(), "TrueType"));
  setItem("Name", pdfNewName(document(), ""));
  setItem("BaseFont", pdfNewName(document(), ""));
}

// --- Type 3 ------------------------------------------------------------------------------

void PDFFontMatrix::initObject()
{
  reserve(6);
  const double identity[6] = {0.001, 0, 0, 0.001, 0, 0};
  for (double value : identity)
    appendNumber(value);
}

void PDFFontMatrix::setMatrix(double a, double b, double c, double d, double e, double f)
{
  const double values[6] = {a, b, c, d, e, f};
  for (NyUInt32 i = 0; i < 6; ++i)
  {
    if (i >= length()) throw NyError_InvalidIndex();
    PDFNumber* number = dynamic_cast<PDFNumber*>((*this)[i].get());
    if (number)
    {
      number->setValue(values[i]);
    }
    else
    {
      PDFSmartPtr<PDFNumber> fresh;
      PDFNumber::createObject(fresh, document(), values[i], false);
      (*this)[i] = fresh;
    }
  }
}

void PDFFontMatrix::getMatrix(double& a, double& b, double& c, double& d, double& e,
                              double& f) const
{
  double* out[6] = {&a, &b, &c, &d, &e, &f};
  for (NyUInt32 i = 0; i < 6; ++i)
  {
    if (i >= length()) throw NyError_InvalidIndex();
    const PDFNumber* number = dynamic_cast<const PDFNumber*>((*this)[i].get());
    *out[i] = number ? number->value() : 0.0;
  }
}

NyAnsiString PDFCharProcDictionary::addCharProc(NyUInt16 code, const PDFObjectPtr& glyphStream)
{
  char name[8];
  std::snprintf(name, sizeof(name), "U%04X", static_cast<unsigned>(code));
  setItem(name, glyphStream);
  return NyAnsiString(name);
}

void PDFType3Font::initObject()
{
  PDFFont::initObject();
  setItem("Subtype", pdfNewName(document(), "Type3"));
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, document(), false);
  setItem("FontBBox", box);
  PDFSmartPtr<PDFFontMatrix> matrix;
  PDFFontMatrix::createObject(matrix, document(), false);
  setItem("FontMatrix", matrix);
  m_glyphSize = 0.0;
  m_textScale = 1.0;
}

void PDFContentStream4Type3::moveTo(bool, double x, double y)
{
  PDFContentStream::moveTo(false, x, y);
}

void PDFContentStream4Type3::lineTo(double x, double y)
{
  const double values[2] = {x, y};
  writeReals(values, 2, " l");
}

void PDFContentStream4Type3::d0(double wx, double wy)
{
  const double values[2] = {wx, wy};
  writeReals(values, 2, " d0");
}

void PDFContentStream4Type3::d1(double wx, double wy, double llx, double lly, double urx,
                                double ury)
{
  const double values[6] = {wx, wy, llx, lly, urx, ury};
  writeReals(values, 6, " d1");
}

} // namespace QS_PDF
