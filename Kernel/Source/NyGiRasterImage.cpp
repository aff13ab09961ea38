// NyGiRasterImage: the defaults of the raster image interface, the image-source change and the
// light wrappers that carry a changed source or a cropped rectangle over another image.
#include "NyGiRasterImage.h"

#include "NyArray.h"
#include "NyError.h"
#include "NyRasterProcessor.h"
#include "NyRxDynamicLinker.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGiRasterImage, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyGiRasterImageParam, NyGiRasterImage)

namespace
{
// Forwards every question to the wrapped image, which it keeps alive.
class RasterImageWrapper : public NyGiRasterImageParam
{
public:
  explicit RasterImageWrapper(NyGiRasterImage* image) : m_image(image) {}

  NyUInt32 pixelWidth() const override { return m_image->pixelWidth(); }
  NyUInt32 pixelHeight() const override { return m_image->pixelHeight(); }
  int defaultResolution(double& x, double& y) const override
  {
    return m_image->defaultResolution(x, y);
  }
  NyUInt32 colorDepth() const override { return m_image->colorDepth(); }
  NyUInt32 numColors() const override { return m_image->numColors(); }
  int transparentColor() const override { return m_image->transparentColor(); }
  NyUInt32 color(NyUInt32 index) const override { return m_image->color(index); }
  NyUInt32 paletteDataSize() const override { return m_image->paletteDataSize(); }
  void paletteData(NyUInt8* bytes) const override { m_image->paletteData(bytes); }
  NyUInt32 scanLineSize() const override { return m_image->scanLineSize(); }
  const NyUInt8* scanLines() const override { return m_image->scanLines(); }
  void scanLines(NyUInt8* buffer, NyUInt32 first, NyUInt32 count) const override
  {
    m_image->scanLines(buffer, first, count);
  }
  PixelFormatInfo pixelFormat() const override { return m_image->pixelFormat(); }
  NyUInt32 scanLinesAlignment() const override { return m_image->scanLinesAlignment(); }
  ImageSource imageSource() const override { return m_image->imageSource(); }
  const NyString& sourceFileName() const override { return m_image->sourceFileName(); }
  int transparencyMode() const override { return m_image->transparencyMode(); }
  void* auxiliaryData() const override { return m_image->auxiliaryData(); }

  NyUInt32 supportedParams() const override
  {
    const NyGiRasterImageParam* param = dynamic_cast<const NyGiRasterImageParam*>(m_image.get());
    return param ? param->supportedParams() : 0;
  }

protected:
  NyGiRasterImagePtr m_image;
};

class SourceWrapper : public RasterImageWrapper
{
public:
  SourceWrapper(NyGiRasterImage* image, ImageSource source)
      : RasterImageWrapper(image), m_source(source)
  {
  }
  ImageSource imageSource() const override { return m_source; }
  void setImageSource(ImageSource source) override { m_source = source; }
  NyUInt32 supportedParams() const override
  {
    return RasterImageWrapper::supportedParams() | kImageSourceParam;
  }

protected:
  ImageSource m_source;
};

class SourceWithFileNameWrapper : public SourceWrapper
{
public:
  SourceWithFileNameWrapper(NyGiRasterImage* image, ImageSource source, const NyString& name)
      : SourceWrapper(image, source), m_fileName(name)
  {
  }
  const NyString& sourceFileName() const override { return m_fileName; }
  void setSourceFileName(const NyString& name) override { m_fileName = name; }
  NyUInt32 supportedParams() const override
  {
    return SourceWrapper::supportedParams() | kSourceFileNameParam;
  }

private:
  NyString m_fileName;
};

class TransparencyModeWrapper : public RasterImageWrapper
{
public:
  TransparencyModeWrapper(NyGiRasterImage* image, int mode)
      : RasterImageWrapper(image), m_mode(mode)
  {
  }
  int transparencyMode() const override { return m_mode; }
  void setTransparencyMode(int mode) override { m_mode = mode; }
  NyUInt32 supportedParams() const override
  {
    return RasterImageWrapper::supportedParams() | kTransparencyModeParam;
  }

private:
  int m_mode;
};

class FileNameWrapper : public RasterImageWrapper
{
public:
  FileNameWrapper(NyGiRasterImage* image, const NyString& name)
      : RasterImageWrapper(image), m_fileName(name)
  {
  }
  const NyString& sourceFileName() const override { return m_fileName; }
  void setSourceFileName(const NyString& name) override { m_fileName = name; }
  NyUInt32 supportedParams() const override
  {
    return RasterImageWrapper::supportedParams() | kSourceFileNameParam;
  }

private:
  NyString m_fileName;
};

// A rectangle of the wrapped image; its lines are cut out (and bit-shifted) on copying.
class CropWrapper : public RasterImageWrapper
{
public:
  CropWrapper(NyGiRasterImage* image, NyUInt32 x, NyUInt32 y, NyUInt32 width, NyUInt32 height)
      : RasterImageWrapper(image), m_x(x), m_y(y), m_width(width), m_height(height)
  {
  }
  NyUInt32 pixelWidth() const override { return m_width; }
  NyUInt32 pixelHeight() const override { return m_height; }
  NyUInt32 scanLineSize() const override
  {
    return scanLineSizeFor(m_width, colorDepth(), scanLinesAlignment());
  }
  const NyUInt8* scanLines() const override
  {
    bool whole = m_width == m_image->pixelWidth() && m_height == m_image->pixelHeight();
    return whole ? m_image->scanLines() : nullptr;
  }
  void scanLines(NyUInt8* buffer, NyUInt32 first, NyUInt32 count) const override
  {
    if (m_width == 0 || m_height == 0) return;
    NyUInt32 target = scanLineSize();
    NyUInt32 source = m_image->scanLineSize();
    NyUInt32 bitOffset = m_x * m_image->colorDepth();
    NyUInt32 byteOffset = bitOffset / 8;
    NyUInt32 shift = bitOffset % 8;
    NyArray<NyUInt8> line;
    line.resize(source);
    NyUInt8* temp = const_cast<NyUInt8*>(line.asArrayPtr());
    NyInt64 overrun = static_cast<NyInt64>(target) + byteOffset - source;
    NyUInt32 n = target - static_cast<NyUInt32>(overrun > 0 ? overrun : 0);
    for (NyUInt32 i = 0; i < count; ++i)
    {
      m_image->scanLines(temp, first + m_y + i, 1);
      const NyUInt8* src = temp + byteOffset;
      NyUInt8* out = buffer + static_cast<std::size_t>(i) * target;
      for (NyUInt32 j = 0; j < n; ++j)
      {
        if (shift == 0)
          out[j] = src[j];
        else
        {
          out[j] = static_cast<NyUInt8>(src[j] << shift);
          if (j + 1 < n) out[j] |= static_cast<NyUInt8>(src[j + 1] >> (8 - shift));
        }
      }
    }
  }

private:
  NyUInt32 m_x, m_y, m_width, m_height;
};
} // namespace

int NyGiRasterImage::defaultResolution(double& xPerUnit, double& yPerUnit) const
{
  xPerUnit = yPerUnit = 0.0;
  return 0;
}

int NyGiRasterImage::transparentColor() const
{
  return -1;
}

NyUInt32 NyGiRasterImage::scanLineSize() const
{
  return scanLineSizeFor(pixelWidth(), colorDepth(), scanLinesAlignment());
}

NyGiRasterImage::ImageSource NyGiRasterImage::imageSource() const
{
  return kUndefinedSource;
}

const NyString& NyGiRasterImage::sourceFileName() const
{
  static const NyString empty;
  return empty;
}

int NyGiRasterImage::transparencyMode() const
{
  return -1;
}

NyGiRasterImagePtr NyGiRasterImage::crop(NyUInt32 x, NyUInt32 y, NyUInt32 width,
                                         NyUInt32 height) const
{
  NyUInt32 w = pixelWidth();
  NyUInt32 h = pixelHeight();
  x = x < w ? x : w;
  y = y < h ? y : h;
  if (width >= w - x) width = w - x;
  if (height >= h - y) height = h - y;
  NyGiRasterImage* self = const_cast<NyGiRasterImage*>(this);
  NyGiRasterImagePtr wrapper;
  wrapper.attach(new NyRxObjectImpl<CropWrapper>(self, x, y, width, height));
  return wrapper;
}

void* NyGiRasterImage::auxiliaryData() const
{
  return nullptr;
}

NyGiRasterImagePtr NyGiRasterImage::changeImageSource(ImageSource source, const wchar_t* fileName)
{
  if (imageSource() == source && (!fileName || sourceFileName().compare(fileName) == 0))
    return NyGiRasterImagePtr(this);

  NyUInt32 needed = NyGiRasterImageParam::kImageSourceParam |
                    (fileName ? NyGiRasterImageParam::kSourceFileNameParam : 0);
  NyGiRasterImageParam* param = dynamic_cast<NyGiRasterImageParam*>(this);
  if (param && (param->supportedParams() & needed) == needed)
  {
    param->setImageSource(source);
    if (fileName) param->setSourceFileName(NyString(fileName));
    return NyGiRasterImagePtr(this);
  }

  NyGiRasterImagePtr wrapper;
  if (fileName)
    wrapper.attach(new NyRxObjectImpl<SourceWithFileNameWrapper>(this, source, NyString(fileName)));
  else
    wrapper.attach(new NyRxObjectImpl<SourceWrapper>(this, source));
  return wrapper;
}

NyGiRasterImagePtr NyGiRasterImage::changeTransparencyMode(int mode)
{
  if (transparencyMode() == mode) return NyGiRasterImagePtr(this);
  NyGiRasterImageParam* param = dynamic_cast<NyGiRasterImageParam*>(this);
  if (param && (param->supportedParams() & NyGiRasterImageParam::kTransparencyModeParam))
  {
    param->setTransparencyMode(mode);
    return NyGiRasterImagePtr(this);
  }
  NyGiRasterImagePtr wrapper;
  wrapper.attach(new NyRxObjectImpl<TransparencyModeWrapper>(this, mode));
  return wrapper;
}

NyGiRasterImagePtr NyGiRasterImage::changeSourceFileName(const NyString& fileName)
{
  if (sourceFileName() == fileName) return NyGiRasterImagePtr(this);
  NyGiRasterImageParam* param = dynamic_cast<NyGiRasterImageParam*>(this);
  if (param && (param->supportedParams() & NyGiRasterImageParam::kSourceFileNameParam))
  {
    param->setSourceFileName(fileName);
    return NyGiRasterImagePtr(this);
  }
  NyGiRasterImagePtr wrapper;
  wrapper.attach(new NyRxObjectImpl<FileNameWrapper>(this, fileName));
  return wrapper;
}

NyUInt32 NyGiRasterImage::channelMask(NyUInt8 numBits, NyUInt8 offset)
{
  if (numBits == 0) return 0;
  const NyUInt32 bits = numBits >= 32 ? 0xFFFFFFFFu : (1u << numBits) - 1;
  return offset >= 32 ? 0 : bits << offset;
}

NyUInt32 NyGiRasterImage::scanLineSizeFor(NyUInt32 width, NyUInt32 bitsPerPixel, NyUInt32 alignment)
{
  NyUInt32 bits = width * bitsPerPixel;
  NyUInt32 bytes = bits / 8 + (bits % 8 != 0 ? 1 : 0);
  if (alignment > 1 && bytes % alignment != 0) bytes = alignment * (bytes / alignment + 1);
  return bytes;
}

NyUInt32 NyGiRasterImage::alignedScanLineSize(NyUInt32 width, NyUInt32 bitsPerPixel)
{
  return scanLineSizeFor(width, bitsPerPixel, 4);
}

void NyGiRasterImageParam::setImageSource(ImageSource) {}
void NyGiRasterImageParam::setSourceFileName(const NyString&) {}
void NyGiRasterImageParam::setTransparencyMode(int) {}

NyGiRasterImagePtr NyGiRasterImage::convert(bool convertPaletteToRgb, NyUInt32 fadeColor,
                                            bool flipX, bool flipY, double brightness,
                                            double contrast, double fade, bool reserved,
                                            const NyGiRasterImage* target,
                                            bool premultiplyAlpha) const
{
  NyRxModulePtr module =
      nyRxDynamicLinker()->loadModule(NyString(kRasterProcessorModuleName), false);
  NySmartPtr<NyRasterConvertPE> pe(
      static_cast<NyRasterConvertPE*>(queryX(NyRasterConvertPE::desc())), kNyRxObjAttach);
  if (!pe) throw NyError_NotThatKindOfClass(isA(), NyRasterConvertPE::desc());
  return pe->convertImage(this, convertPaletteToRgb, fadeColor, flipX, flipY, brightness, contrast,
                          fade, reserved, target, premultiplyAlpha);
}
