// PDFShadingT4: triangle-mesh shadings.
#include "PDFShadingT4.h"

namespace QS_PDF
{

void PDFShadingDictionary::initObject()
{
  setInteger("ShadingType", 1);
}

void PDFShadingT4StreamDictionary::initObject()
{
  PDFShadingDictionary::initObject();
  setInteger("BitsPerCoordinate", 8);
  setInteger("BitsPerComponent", 8);
  setInteger("BitsPerFlag", 8);
  PDFArrayPtr decode;
  PDFArray::createObject(decode, document(), false);
  setItem("Decode", decode);
  setInteger("ShadingType", 4);
  setItem("ColorSpace", pdfNewName(document(), "DeviceRGB"));
}

void PDFShadingT4StreamDictionary::setDecodeRange(bool rgb, double xmin, double xmax, double ymin,
                                                  double ymax)
{
  if (!rgb) throw PdfException(8);
  PDFArrayPtr decode = pdfFindAs<PDFArray>(this, "Decode");
  if (!decode) throw PdfException(6);
  decode->clear();
  const double values[10] = {xmin, xmax, ymin, ymax, 0, 1, 0, 1, 0, 1};
  for (double value : values)
    decode->appendNumber(value);
}

void PDFShadingT4::initObject()
{
  PDFStream::initObject();
  PDFSmartPtr<PDFShadingT4StreamDictionary> dictionary;
  PDFShadingT4StreamDictionary::createObject(dictionary, document(), false);
  setDictionary(PDFStreamDictionaryPtr(dictionary));
}

void PDFShadingT4::clearData()
{
  getDataStream()->rewind();
  getDataStream()->truncate();
}

void PDFShadingT4::addTriangle(NyUInt8 x1, NyUInt8 y1, NyUInt8 x2, NyUInt8 y2, NyUInt8 x3,
                               NyUInt8 y3, NyUInt8 r1, NyUInt8 g1, NyUInt8 b1, NyUInt8 r2,
                               NyUInt8 g2, NyUInt8 b2, NyUInt8 r3, NyUInt8 g3, NyUInt8 b3)
{
  const NyUInt8 bytes[18] = {0, x1, y1, r1, g1, b1, 0, x2, y2, r2, g2, b2, 0, x3, y3, r3, g3, b3};
  getDataStream()->writeBytes(bytes, 18);
}

void PDFShadingT4::setDecodeRange(double xmin, double xmax, double ymin, double ymax)
{
  static_cast<PDFShadingT4StreamDictionary*>(getDictionary().get())
      ->setDecodeRange(true, xmin, xmax, ymin, ymax);
}

} // namespace QS_PDF
