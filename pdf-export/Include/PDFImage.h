// PDFImage: image XObjects, their colour spaces and masks, and the helpers that turn a kit
// raster image into an image XObject with the fitting colour space, depth, transparency and
// encoding (CCITT fax for bilevel images, Flate, JPEG after a size contest, ASCII hex).
//
// Scan lines of a kit raster run from the bottom of the picture up; they are written in that
// order, and the drawing matrix of the caller puts the first one at the bottom.
#ifndef PDF_IMAGE_H
#define PDF_IMAGE_H

#include "PDFStream.h"
#include "NyGiRasterImage.h"

namespace QS_PDF
{

class PDFXObject : public PDFStream
{
  PDF_DECLARE_TYPE(PDFXObject, PDFStream, 37)
};

class PDFImageDictionary : public PDFXObjectDictionary
{
  PDF_DECLARE_TYPE(PDFImageDictionary, PDFXObjectDictionary, 32)
  PDF_DECLARE_CREATE(PDFImageDictionary)
public:
  // "Length" 0, "Subtype" /Image.
  void initObject() override;
};

class PDFImage : public PDFXObject
{
  PDF_DECLARE_TYPE(PDFImage, PDFXObject, 33)
  PDF_DECLARE_CREATE(PDFImage)
public:
  void initObject() override;
};

typedef PDFSmartPtr<PDFImage> PDFImagePtr;

// [/Indexed base hival lookup]: the highest index is brought up to date before each write.
class PDFIndexedColorSpace : public PDFArray
{
  PDF_DECLARE_TYPE(PDFIndexedColorSpace, PDFArray, 31)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
  virtual void updateHighValue() = 0;
  // Elements 1 to 3; NyError_InvalidIndex when the array is shorter.
  virtual PDFObjectPtr baseColorSpace() const;
  virtual PDFObjectPtr highValue() const;
  virtual PDFObjectPtr lookup() const;
};

// Indexed over DeviceRGB with an indirect hival and an indirect RGB lookup stream.
class PDFIndexedRGBColorSpace : public PDFIndexedColorSpace
{
  PDF_DECLARE_TYPE(PDFIndexedRGBColorSpace, PDFIndexedColorSpace, 29)
  PDF_DECLARE_CREATE(PDFIndexedRGBColorSpace)
public:
  void initObject() override;
  // hival = lookup length / 3 - 1 (0 for an empty lookup).
  void updateHighValue() override;
};

// "/DeviceGray " as an object.
class PDFDeviceGrayColorSpace : public PDFObject
{
  PDF_DECLARE_TYPE(PDFDeviceGrayColorSpace, PDFObject, 107)
  PDF_DECLARE_CREATE(PDFDeviceGrayColorSpace)
public:
  bool writeObject(PDFIStream* stream, const PDFVersion* version) override;
};

// The colour-key "Mask" array: pairs of minimum and maximum per component, bytes only.
class PDFColorKeyMaskArray : public PDFArray
{
  PDF_DECLARE_TYPE(PDFColorKeyMaskArray, PDFArray, 18)
  PDF_DECLARE_CREATE(PDFColorKeyMaskArray)
public:
  virtual void setRGB(unsigned r, unsigned g, unsigned b);
  virtual void setRGBRange(unsigned rMin, unsigned gMin, unsigned bMin, unsigned rMax,
                           unsigned gMax, unsigned bMax);
  virtual void setGray(unsigned value);
  virtual void setGrayRange(unsigned min, unsigned max);
};

// The alpha channel of a 32-bit R-G-B-A or B-G-R-A raster as a 1-bit stencil: a set bit marks
// a pixel whose alpha is 0. Rows of (width + 7) / 8 bytes, no padding.
class AlfaToMono : public NyGiRasterImageParam
{
public:
  // Null for any other pixel layout.
  static NySmartPtr<AlfaToMono> createObject(const NyGiRasterImage* source);

  NyUInt32 pixelWidth() const override { return m_width; }
  NyUInt32 pixelHeight() const override { return m_height; }
  NyUInt32 colorDepth() const override { return 1; }
  NyUInt32 numColors() const override { return 2; }
  NyUInt32 color(NyUInt32 index) const override { return index == 0 ? 0xFFFFFF : 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override;
  NyUInt32 scanLineSize() const override { return (m_width + 7) / 8; }
  const NyUInt8* scanLines() const override { return m_bits.getPtr(); }
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
  PixelFormatInfo pixelFormat() const override;
  NyUInt32 scanLinesAlignment() const override { return 1; }
  NyUInt32 supportedParams() const override { return 0; }

private:
  NyArray<NyUInt8> m_bits;
  NyUInt32 m_width = 0;
  NyUInt32 m_height = 0;
};

namespace QS_PDF_HELPER_FUNCS
{
// A new indirect image; a named one is registered in the root's "XObject" resources under
// "IM" and a number (and under the same name in `resources` when given), a mask is not.
PDFImagePtr createImageXObject(PDFDocument* document, const PDFDictionaryPtr& resources,
                               bool isMask);
// Fills the image from the raster: size, colour space, depth, masks and filters.
void writeRasterImage(const NyGiRasterImage* raster, const PDFImagePtr& image, bool transparent,
                      NyUInt32 color1, PDFDocument* document, NyUInt32 color2, double adjust1,
                      double adjust2, double adjust3, NyUInt16 quality,
                      const PDFDictionaryPtr& resources);
// "Height", "Width" and the rows of a 1-bit raster unchanged (eInvalidInput for other depths).
void writeRasterRows(const NyGiRasterImage* raster, const PDFImagePtr& image,
                     PDFDocument* document);
PDFSmartPtr<PDFIndexedRGBColorSpace> createIndexedRGBColorSpace(const NyUInt8* palette, int count,
                                                                PDFDocument* document);
} // namespace QS_PDF_HELPER_FUNCS

} // namespace QS_PDF

#endif
