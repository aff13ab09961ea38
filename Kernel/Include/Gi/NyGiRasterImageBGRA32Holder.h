// NyGiRasterImageBGRA32Holder: a raster image over 32-bit pixels that its maker owns (bytes
// blue, green, red, alpha in memory, rows packed without padding). The holder copies nothing:
// the pixels must outlive it.
#ifndef NY_GI_RASTER_IMAGE_BGRA32_HOLDER_H
#define NY_GI_RASTER_IMAGE_BGRA32_HOLDER_H

#include "NyGiRasterImage.h"

class NyGiRasterImageBGRA32Holder : public NyGiRasterImage
{
public:
  // The pixels (null for an empty image), their size and the transparency mode to report.
  void set(const NyUInt32* pixels, NyUInt32 width, NyUInt32 height, int transparencyMode)
  {
    m_pPixels = pixels;
    m_width = width;
    m_height = height;
    m_transparencyMode = transparencyMode;
  }

  NyUInt32 pixelWidth() const override { return m_width; }
  NyUInt32 pixelHeight() const override { return m_height; }
  NyUInt32 colorDepth() const override { return 32; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  NyUInt32 scanLineSize() const override { return m_width * 4; }
  const NyUInt8* scanLines() const override { return reinterpret_cast<const NyUInt8*>(m_pPixels); }
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override;
  PixelFormatInfo pixelFormat() const override;
  NyUInt32 scanLinesAlignment() const override { return 4; }
  ImageSource imageSource() const override { return static_cast<ImageSource>(11); }
  int transparencyMode() const override { return m_transparencyMode; }

private:
  const NyUInt32* m_pPixels = nullptr;
  NyUInt32 m_width = 0;
  NyUInt32 m_height = 0;
  int m_transparencyMode = -1;
};

#endif
