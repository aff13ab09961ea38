// ExGiRasterImage: the in-memory bitmap that the raster services hand out, and the read-only
// view that presents a red-first image as a blue-first one.
//
// NyExGiRasterImage keeps the byte layout of a Windows device-independent bitmap: bottom row
// first, lines padded to a multiple of four bytes, pixels blue, green, red (and alpha), and a
// palette of four-byte entries blue, green, red, fourth byte. It is filled once by a loader
// and then only read; its pixel bytes are never shared with another image (clones copy them),
// its palette is shared copy-on-write. While it holds the raster services module the module
// stays locked.
#ifndef EX_GI_RASTER_IMAGE_H
#define EX_GI_RASTER_IMAGE_H

#include "NyArray.h"
#include "NyGiRasterImage.h"
#include "NyRxModule.h"

#include <vector>

class NyExGiRasterImage : public NyGiRasterImageParam
{
public:
  NyExGiRasterImage();
  NyExGiRasterImage(NyUInt32 width, NyUInt32 height, NyUInt32 depth);

  // Loader operations.
  // Stores the size and depth; the transparency mode becomes 2 from 32 bits up, else -1.
  void setHeader(NyUInt32 width, NyUInt32 height, NyUInt32 depth);
  void setResolution(NyUInt32 unit, double xPerUnit, double yPerUnit);
  void setTransparentColorIndex(int index) { m_transparentIndex = index; }
  void setNumColors(NyUInt32 count) { m_palette.resize(count * 4); }
  NyArray<NyUInt8>& palette() { return m_palette; }
  const NyArray<NyUInt8>& palette() const { return m_palette; }
  std::vector<NyUInt8>& pixels() { return m_pixels; }
  const std::vector<NyUInt8>& pixels() const { return m_pixels; }
  void resizePixels(std::size_t bytes); // NyError(eOutOfMemory) when it cannot be had
  void setModule(NyRxModule* module) { m_module = module; }
  NyRxModule* module() const { return m_module.get(); }
  // The colour of pixel (x, y) (y counts from the bottom) for depths 1, 4, 8 and 24.
  void pixelAt(NyUInt32 x, NyUInt32 y, NyUInt8& blue, NyUInt8& green, NyUInt8& red) const;

  // NyRxObject
  NyRxObjectPtr clone() const override;
  void copyFrom(const NyRxObject* source) override; // the source must be an NyExGiRasterImage

  // NyGiRasterImage
  NyUInt32 pixelWidth() const override { return m_width; }
  NyUInt32 pixelHeight() const override { return m_height; }
  int defaultResolution(double& xPerUnit, double& yPerUnit) const override;
  NyUInt32 colorDepth() const override { return m_depth; }
  NyUInt32 numColors() const override { return (m_palette.length() + 3) / 4; }
  int transparentColor() const override { return m_transparentIndex; }
  NyUInt32 color(NyUInt32 index) const override; // red in bits 0-7 ... fourth byte 24-31
  NyUInt32 paletteDataSize() const override { return m_palette.length(); }
  void paletteData(NyUInt8* bytes) const override;
  const NyUInt8* scanLines() const override;
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
  PixelFormatInfo pixelFormat() const override;
  NyUInt32 scanLinesAlignment() const override { return 4; }
  ImageSource imageSource() const override { return m_source; }
  const NyString& sourceFileName() const override { return m_fileName; }
  int transparencyMode() const override { return m_transparencyMode; }

  // NyGiRasterImageParam
  NyUInt32 supportedParams() const override
  {
    return kImageSourceParam | kTransparencyModeParam | kSourceFileNameParam;
  }
  void setImageSource(ImageSource source) override { m_source = source; }
  void setSourceFileName(const NyString& name) override { m_fileName = name; }
  void setTransparencyMode(int mode) override { m_transparencyMode = mode; }

private:
  void copyImage(const NyExGiRasterImage& from); // everything but the module reference

  NyUInt32 m_width;
  NyUInt32 m_height;
  NyUInt32 m_depth;
  double m_xResolution;
  double m_yResolution;
  NyUInt32 m_resolutionUnit;
  std::vector<NyUInt8> m_pixels;
  NyArray<NyUInt8> m_palette;
  ImageSource m_source;
  NyString m_fileName;
  int m_transparencyMode;
  int m_transparentIndex;
  NyRxModulePtr m_module;
};

// A read-only view over any image that swaps the red and blue bytes of every pixel as lines
// are copied out (palette images pass unchanged). It does not keep its source alive: the
// caller holds the source for as long as it uses the view.
class NyGiSwappedRBImage : public NyGiRasterImage
{
public:
  explicit NyGiSwappedRBImage(const NyGiRasterImage* source) : m_source(source) {}

  NyUInt32 pixelWidth() const override { return m_source->pixelWidth(); }
  NyUInt32 pixelHeight() const override { return m_source->pixelHeight(); }
  int defaultResolution(double& x, double& y) const override
  {
    return m_source->defaultResolution(x, y);
  }
  NyUInt32 colorDepth() const override { return m_source->colorDepth(); }
  NyUInt32 numColors() const override { return m_source->numColors(); }
  int transparentColor() const override { return m_source->transparentColor(); }
  NyUInt32 color(NyUInt32 index) const override { return m_source->color(index); }
  NyUInt32 paletteDataSize() const override { return numColors() * 4; }
  void paletteData(NyUInt8* bytes) const override;
  NyUInt32 scanLineSize() const override { return m_source->scanLineSize(); }
  const NyUInt8* scanLines() const override;
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
  PixelFormatInfo pixelFormat() const override;
  NyUInt32 scanLinesAlignment() const override { return m_source->scanLinesAlignment(); }
  ImageSource imageSource() const override { return m_source->imageSource(); }
  const NyString& sourceFileName() const override { return m_source->sourceFileName(); }
  int transparencyMode() const override { return m_source->transparencyMode(); }

private:
  const NyGiRasterImage* m_source;
};

#endif
