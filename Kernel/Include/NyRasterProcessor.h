// NyRasterProcessor: the in-memory raster image that conversions produce (NyRasterImageImpl),
// the conversion protocol that NyGiRasterImage::convert reaches (NyRasterConvertPE) and the
// raster processing services module "RasterProcessor" that registers it on the raster image
// class while it is loaded.
//
// A conversion reads its source only through the raster image interface and answers a new
// image (or the source itself when nothing would change). Layouts: the result's pixel format
// record must be RGB, BGR, RGBA or BGRA (eNotImplementedYet otherwise); sources may be palette
// images of 1, 2, 4 or 8 bits, 5-5-5 words, or 24 and 32-bit pixels.
#ifndef NY_RASTER_PROCESSOR_H
#define NY_RASTER_PROCESSOR_H

#include "NyArray.h"
#include "NyGiRasterImage.h"
#include "NyRxModule.h"

#include <vector>

// The image a conversion makes: filled once by its maker, then read.
class NyRasterImageImpl : public NyGiRasterImageParam
{
public:
  NyRxClass* isA() const override { return NyGiRasterImageParam::desc(); }
  NyRxObjectPtr clone() const override;
  void copyFrom(const NyRxObject* source) override;

  NyUInt32 pixelWidth() const override { return m_width; }
  NyUInt32 pixelHeight() const override { return m_height; }
  NyUInt32 colorDepth() const override { return m_depth; }
  NyUInt32 numColors() const override { return m_colorCount; }
  NyUInt32 color(NyUInt32 index) const override; // eNotApplicable past the palette
  NyUInt32 paletteDataSize() const override { return m_palette.length(); }
  void paletteData(NyUInt8* bytes) const override;
  const NyUInt8* scanLines() const override { return m_bits.empty() ? nullptr : m_bits.data(); }
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
  PixelFormatInfo pixelFormat() const override { return m_format; }
  NyUInt32 scanLinesAlignment() const override { return m_alignment; }
  ImageSource imageSource() const override { return m_source; }
  const NyString& sourceFileName() const override { return m_fileName; }
  int transparencyMode() const override { return m_mode; }
  NyUInt32 supportedParams() const override { return 7; }
  void setImageSource(ImageSource source) override { m_source = source; }
  void setSourceFileName(const NyString& name) override { m_fileName = name; }
  void setTransparencyMode(int mode) override { m_mode = mode; }

  // Sizes the pixel block (eOutOfMemory when it cannot be had).
  void resizeBits(NyUInt64 bytes);

  NyUInt32 m_width = 0;
  NyUInt32 m_height = 0;
  NyArray<NyUInt8> m_palette;
  NyUInt32 m_colorCount = 0;
  NyUInt32 m_depth = 0;
  NyUInt32 m_alignment = 0;
  std::vector<NyUInt8> m_bits;
  PixelFormatInfo m_format;
  ImageSource m_source = kUndefinedSource;
  NyString m_fileName;
  int m_mode = -1;
};

class NyRasterConvertPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRasterConvertPE);

  virtual NyGiRasterImagePtr convertImage(const NyGiRasterImage* source, bool convertPaletteToRgb,
                                          NyUInt32 fadeColor, bool flipX, bool flipY,
                                          double brightness, double contrast, double fade,
                                          bool reserved, const NyGiRasterImage* target,
                                          bool premultiplyAlpha) = 0;
  // 1 selects the brightness and contrast curve set A, anything else set B (process-wide).
  virtual void setColorAdjustmentMode(int mode) = 0;
  virtual int colorAdjustmentMode() const = 0;
};

class NyRasterConvertPEImpl : public NyRasterConvertPE
{
public:
  NY_DECLARE_MEMBERS(NyRasterConvertPEImpl);

  NyGiRasterImagePtr convertImage(const NyGiRasterImage* source, bool convertPaletteToRgb,
                                  NyUInt32 fadeColor, bool flipX, bool flipY, double brightness,
                                  double contrast, double fade, bool reserved,
                                  const NyGiRasterImage* target, bool premultiplyAlpha) override;
  void setColorAdjustmentMode(int mode) override;
  int colorAdjustmentMode() const override;

  // The 256 entries that brightness and contrast make of every channel.
  static void colorAdjustmentLut(double brightness, double contrast, int mode, NyUInt8* lut);
  // The first palette index nearest to the colour (30, 59, 11 weights); 0 without colours.
  static NyUInt32 nearestPaletteIndex(const NyGiRasterImage& image, int red, int green, int blue);
};

class NyRasterProcessingServices : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyRasterProcessingServices);
};

// Registers the conversion on the raster image class for as long as it is loaded.
class NyRasterProcessingServicesImpl : public NyRasterProcessingServices
{
public:
  ~NyRasterProcessingServicesImpl() override;
  void initApp() override;
  void uninitApp() override;

private:
  NySmartPtr<NyRasterConvertPE> m_pConvert;
};

extern const wchar_t kRasterProcessorModuleName[]; // "RasterProcessor"
NyRxModule* createRasterProcessorModule(const NyString& moduleName);

#endif
