// NyRasterProcessor: the in-memory raster image, the raster conversion (layouts, palettes,
// scaling, flips, brightness, contrast and fade) and the "RasterProcessor" module.
#include "NyRasterProcessor.h"

#include "NyError.h"
#include "NyRxClass.h"

#include <cmath>
#include <cstring>
#include <limits>

NY_NO_CONS_DEFINE_MEMBERS(NyRasterConvertPE, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyRasterConvertPEImpl, NyRasterConvertPE)
NY_NO_CONS_DEFINE_MEMBERS(NyRasterProcessingServices, NyRxModule)

const wchar_t kRasterProcessorModuleName[] = L"RasterProcessor";

NyRxModule* createRasterProcessorModule(const NyString& moduleName)
{
  return NyRxStaticModule<NyRasterProcessingServicesImpl>::createModule(moduleName);
}

// ---------------------------------------------------------------------------------------
// The in-memory image.

void NyRasterImageImpl::resizeBits(NyUInt64 bytes)
{
  if (bytes > static_cast<NyUInt64>(std::numeric_limits<std::ptrdiff_t>::max()))
    throw NyError(eOutOfMemory);
  try
  {
    m_bits.resize(static_cast<std::size_t>(bytes));
  }
  catch (const std::bad_alloc&)
  {
    throw NyError(eOutOfMemory);
  }
}

NyUInt32 NyRasterImageImpl::color(NyUInt32 index) const
{
  const NyUInt64 at = static_cast<NyUInt64>(index) * 4;
  if (m_palette.isEmpty() || at + 4 > m_palette.length()) throw NyError(eNotApplicable);
  const NyUInt8* p = m_palette.getPtr() + at;
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<NyUInt32>(p[3]) << 24);
}

void NyRasterImageImpl::paletteData(NyUInt8* bytes) const
{
  if (bytes && !m_palette.isEmpty()) std::memcpy(bytes, m_palette.getPtr(), m_palette.length());
}

void NyRasterImageImpl::scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const
{
  const NyUInt64 size = scanLineSize();
  const NyUInt64 from = size * firstLine, bytes = size * lineCount;
  if (from + bytes > m_bits.size()) throw NyError(eInvalidIndex);
  if (buffer && bytes) std::memcpy(buffer, m_bits.data() + from, static_cast<std::size_t>(bytes));
}

NyRxObjectPtr NyRasterImageImpl::clone() const
{
  NySmartPtr<NyRasterImageImpl> copy = NyRxObjectImpl<NyRasterImageImpl>::createObject();
  copy->m_width = m_width;
  copy->m_height = m_height;
  copy->m_palette = m_palette; // shared until written
  copy->m_colorCount = m_colorCount;
  copy->m_depth = m_depth;
  copy->m_alignment = m_alignment;
  copy->m_bits = m_bits;
  copy->m_format = m_format;
  copy->m_source = m_source;
  copy->m_fileName = m_fileName;
  copy->m_mode = m_mode;
  return NyRxObjectPtr(copy.get());
}

void NyRasterImageImpl::copyFrom(const NyRxObject* source)
{
  const NyGiRasterImage* image = dynamic_cast<const NyGiRasterImage*>(source);
  if (!image) throw NyError(eInvalidInput);
  m_width = image->pixelWidth();
  m_height = image->pixelHeight();
  m_palette.resize(image->paletteDataSize());
  if (!m_palette.isEmpty()) image->paletteData(m_palette.data());
  m_colorCount = image->numColors();
  m_depth = image->colorDepth();
  m_alignment = image->scanLinesAlignment();
  resizeBits(static_cast<NyUInt64>(scanLineSize()) * m_height);
  if (m_height) image->scanLines(m_bits.data(), 0, m_height);
  m_format = image->pixelFormat();
  m_source = image->imageSource();
  m_fileName = image->sourceFileName();
  m_mode = image->transparencyMode();
}

// ---------------------------------------------------------------------------------------
// The conversion.

namespace
{
int g_colorAdjustmentMode = 0;

enum Layout
{
  kNoLayout = 0,
  kRGB = 1,
  kBGR = 2,
  kRGBA = 3,
  kBGRA = 4
};

enum SourceKind
{
  kPaletteKind = 1,
  k555Kind,
  kBGRKind,
  kRGBKind,
  kBGRAKind,
  kRGBAKind
};

bool channels8(const PixelFormatInfo& f)
{
  return f.numRedBits == 8 && f.numGreenBits == 8 && f.numBlueBits == 8 && f.greenOffset == 8;
}

Layout classifyLayout(const PixelFormatInfo& f)
{
  if (!channels8(f)) return kNoLayout;
  const bool rgb = f.redOffset == 0 && f.blueOffset == 16;
  const bool bgr = f.redOffset == 16 && f.blueOffset == 0;
  if (f.bitsPerPixel == 24) return rgb ? kRGB : (bgr ? kBGR : kNoLayout);
  if (f.bitsPerPixel == 32 && f.alphaOffset == 24 && f.numAlphaBits == 8)
    return rgb ? kRGBA : (bgr ? kBGRA : kNoLayout);
  return kNoLayout;
}

int classifySource(const NyGiRasterImage& image)
{
  const PixelFormatInfo f = image.pixelFormat();
  const NyUInt32 depth = image.colorDepth();
  if (image.numColors() > 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8))
    return kPaletteKind;
  if (depth == 16 && f.bitsPerPixel == 16 && f.redOffset == 10 && f.numRedBits == 5 &&
      f.greenOffset == 5 && f.numGreenBits == 5 && f.blueOffset == 0 && f.numBlueBits == 5)
    return k555Kind;
  const bool alpha32 = f.bitsPerPixel == 32 && f.alphaOffset == 24 && f.numAlphaBits == 8;
  if (channels8(f))
  {
    const bool rgb = f.redOffset == 0 && f.blueOffset == 16;
    const bool bgr = f.redOffset == 16 && f.blueOffset == 0;
    if (depth == 24 && (f.bitsPerPixel == 24 || alpha32)) return rgb ? kRGBKind : kBGRKind;
    if (depth == 32 && alpha32 && (rgb || bgr)) return rgb ? kRGBAKind : kBGRAKind;
  }
  throw NyError(eNotImplementedYet);
}

// Truncation after clamping to 0..255.
int clampTrunc(double y)
{
  return y > 255.0 ? 255 : (y < 0.0 ? 0 : static_cast<int>(y));
}

int roundHalfUp(double x)
{
  const double f = std::floor(x);
  return static_cast<int>(x - f >= 0.5 ? f + 1.0 : f);
}

struct Pixel
{
  int r, g, b, a;
};

// Reads palette indices of 1, 2, 4 or 8 bits, most significant bits first.
NyUInt32 readIndex(const NyUInt8* line, NyUInt32 column, NyUInt32 depth)
{
  const NyUInt64 pos = static_cast<NyUInt64>(column) * depth;
  const int shift = 8 - static_cast<int>(pos % 8) - static_cast<int>(depth);
  return (line[pos / 8] >> shift) & ((1u << depth) - 1);
}

void writeIndex(NyUInt8* line, NyUInt32 column, NyUInt32 depth, NyUInt32 index)
{
  const NyUInt64 pos = static_cast<NyUInt64>(column) * depth;
  const int shift = 8 - static_cast<int>(pos % 8) - static_cast<int>(depth);
  const NyUInt32 mask = (1u << depth) - 1;
  NyUInt8& byte = line[pos / 8];
  byte = static_cast<NyUInt8>((byte & ~(mask << shift)) | ((index & mask) << shift));
}
} // namespace

void NyRasterConvertPEImpl::setColorAdjustmentMode(int mode)
{
  g_colorAdjustmentMode = mode;
}

int NyRasterConvertPEImpl::colorAdjustmentMode() const
{
  return g_colorAdjustmentMode;
}

void NyRasterConvertPEImpl::colorAdjustmentLut(double brightness, double contrast, int mode,
                                               NyUInt8* lut)
{
  const bool doBrightness = std::fabs(brightness - 50.0) > 1e-10;
  const bool doContrast = std::fabs(contrast - 50.0) > 1e-10;
  for (int i = 0; i < 256; ++i)
  {
    int v = i;
    if (mode == 1)
    {
      if (doBrightness) v = clampTrunc((brightness - 50.0) / 50.0 * 127.0 + i);
      if (doContrast)
      {
        const double k = contrast > 50.0
                             ? std::pow((contrast - 50.0) / 100.0 * 1.832210911165233, 8.0) + 1.0
                             : contrast / 50.0;
        v = clampTrunc((v - 127) * k + 127);
      }
    }
    else
    {
      if (doBrightness)
      {
        if (brightness == 0.0)
          v = 0;
        else if (brightness < 50.0)
        {
          const double s = (1.0 - brightness / 50.0) * 200.0;
          if (!(std::fabs(brightness) > 1e-10 && i == 255)) v = clampTrunc(i - s);
        }
        else if (brightness == 100.0)
          v = 255;
        else if (i != 255)
        {
          const double y = i + (brightness - 50.0) / 50.0 * 127.0;
          v = y > 255.0 ? 254 : (y < 0.0 ? 0 : static_cast<int>(y));
          if (v == 255) v = 254;
        }
      }
      if (doContrast)
      {
        const double s = contrast / 50.0;
        if (contrast < 50.0)
        {
          const double a = (1.0 - s) * (1.0 - s) * 127.5;
          double d = v - 127.5;
          if (!(std::fabs(s) > 1e-10 && std::fabs(d) >= 127.0))
          {
            if (d > 0 && d - a < 0)
              v = 127;
            else if (d < 0 && d + a > 0)
              v = 127;
            else
            {
              d = d > 0 ? d - a : d + a;
              v = clampTrunc(d + 127.5);
            }
          }
        }
        else
        {
          const double a = contrast == 100.0 ? 127.0 : (s - 1.0) * (s - 1.0) * 127.0;
          const double d = v - 127;
          v = clampTrunc(d > 0 ? d + a + 127 : d - a + 127);
        }
      }
    }
    lut[i] = static_cast<NyUInt8>(v);
  }
}

NyUInt32 NyRasterConvertPEImpl::nearestPaletteIndex(const NyGiRasterImage& image, int red,
                                                    int green, int blue)
{
  const NyUInt32 n = image.numColors();
  // Entries in blue-first order (BGR and BGRA records) hold blue in their low byte: read so,
  // they would swap red and blue in every converted picture.
  const Layout layout = classifyLayout(image.pixelFormat());
  const bool blueFirst = layout == kBGR || layout == kBGRA;
  NyUInt32 best = 0;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (NyUInt32 i = 0; i < n; ++i)
  {
    NyUInt32 c = image.color(i);
    if (blueFirst) c = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
    const long long dr = int(c & 0xFF) - red, dg = int((c >> 8) & 0xFF) - green,
                    db = int((c >> 16) & 0xFF) - blue;
    const long long d = dr * dr * 30 + dg * dg * 59 + db * db * 11;
    if (d == 0) return i;
    if (d < bestDistance)
    {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

NyGiRasterImagePtr NyRasterConvertPEImpl::convertImage(const NyGiRasterImage* source,
                                                       bool convertPaletteToRgb, NyUInt32 fadeColor,
                                                       bool flipX, bool flipY, double brightness,
                                                       double contrast, double fade, bool reserved,
                                                       const NyGiRasterImage* target,
                                                       bool premultiplyAlpha)
{
  if (!source) return NyGiRasterImagePtr();
  const NyUInt32 sw = source->pixelWidth(), sh = source->pixelHeight();
  const NyUInt32 sDepth = source->colorDepth(), sAlign = source->scanLinesAlignment();
  const PixelFormatInfo sFormat = source->pixelFormat();
  const NyUInt32 tw = target ? target->pixelWidth() : sw, th = target ? target->pixelHeight() : sh;
  const PixelFormatInfo tFormat = target ? target->pixelFormat() : sFormat;
  const NyUInt32 tDepth = target ? target->colorDepth() : sDepth;
  const NyUInt32 tAlign = target ? target->scanLinesAlignment() : sAlign;
  const NyUInt32 tPaletteSize = target ? target->paletteDataSize() : 0;
  const Layout layout = classifyLayout(tFormat);
  if (layout == kNoLayout) throw NyError(eNotImplementedYet);

  const bool neutral = std::fabs(brightness - 50.0) <= 1e-10 &&
                       std::fabs(contrast - 50.0) <= 1e-10 && std::fabs(fade) <= 1e-10;
  enum Mode
  {
    kTrueColor,
    kTargetPalette,
    kKeepPalette
  } mode;
  if (sh == th && sw == tw && sFormat == tFormat &&
      !(source->numColors() > 0 && convertPaletteToRgb))
  {
    if (!flipX && !flipY && !reserved && neutral && sAlign == tAlign && sDepth == tDepth &&
        !premultiplyAlpha)
      return NyGiRasterImagePtr(source);
  }
  if (convertPaletteToRgb)
    mode = kTrueColor;
  else if (tPaletteSize > 0)
    mode = kTargetPalette;
  else if (source->paletteDataSize() > 0)
    mode = kKeepPalette;
  else
    mode = kTrueColor;
  if (reserved) throw NyError(eNotImplementedYet);
  const int kind = classifySource(*source);

  const bool adjust = !neutral;
  const bool fading = std::fabs(fade) > 1e-10;
  NyUInt8 lut[256];
  colorAdjustmentLut(brightness, contrast, g_colorAdjustmentMode, lut);
  const int fadeRGB[3] = {int(fadeColor & 0xFF), int((fadeColor >> 8) & 0xFF),
                          int((fadeColor >> 16) & 0xFF)};
  auto adjustPixel = [&](Pixel& p)
  {
    if (!adjust) return;
    p.r = lut[p.r & 0xFF];
    p.g = lut[p.g & 0xFF];
    p.b = lut[p.b & 0xFF];
    if (fading)
    {
      p.r = roundHalfUp(p.r + fade / 100.0 * (fadeRGB[0] - p.r));
      p.g = roundHalfUp(p.g + fade / 100.0 * (fadeRGB[1] - p.g));
      p.b = roundHalfUp(p.b + fade / 100.0 * (fadeRGB[2] - p.b));
    }
  };

  NySmartPtr<NyRasterImageImpl> result = NyRxObjectImpl<NyRasterImageImpl>::createObject();
  NyArray<NyUInt8> sPalette;
  sPalette.resize(source->paletteDataSize());
  if (!sPalette.isEmpty()) source->paletteData(sPalette.data());
  if (mode == kTargetPalette)
  {
    result->m_palette.resize(tPaletteSize);
    target->paletteData(result->m_palette.data());
    result->m_colorCount = target->numColors();
  }
  else if (mode == kKeepPalette)
  {
    result->m_colorCount = source->numColors();
    const Layout sl = classifyLayout(sFormat);
    const NyUInt32 inSize = (sl == kRGBA || sl == kBGRA) ? 4 : 3;
    const NyUInt32 outSize = (layout == kRGBA || layout == kBGRA) ? 4 : 3;
    const NyUInt32 count = result->m_colorCount;
    if (sFormat == tFormat && !adjust)
      result->m_palette = sPalette;
    else
    {
      result->m_palette.resize(count * outSize);
      for (NyUInt32 i = 0; i < count && (i + 1) * inSize <= sPalette.length(); ++i)
      {
        const NyUInt8* e = sPalette.getPtr() + i * inSize;
        const bool redFirst = sl == kRGB || sl == kRGBA;
        Pixel p = {redFirst ? e[0] : e[2], e[1], redFirst ? e[2] : e[0], inSize == 4 ? e[3] : 255};
        adjustPixel(p);
        NyUInt8* o = result->m_palette.data() + i * outSize;
        const bool outRedFirst = layout == kRGB || layout == kRGBA;
        o[0] = NyUInt8(outRedFirst ? p.r : p.b);
        o[1] = NyUInt8(p.g);
        o[2] = NyUInt8(outRedFirst ? p.b : p.r);
        if (outSize == 4) o[3] = NyUInt8(p.a);
      }
    }
  }
  result->m_width = tw;
  result->m_height = th;
  result->m_format = tFormat;
  result->m_alignment = tAlign;
  result->m_depth = tDepth;
  if (mode == kTrueColor && (tDepth == 1 || tDepth == 2 || tDepth == 4 || tDepth == 8))
    result->m_depth = tFormat.bitsPerPixel;
  if (mode != kTrueColor && !(result->m_depth == 1 || result->m_depth == 2 ||
                              result->m_depth == 4 || result->m_depth == 8))
    throw NyError(eNotImplementedYet); // indices of another size have no packing here
  result->setImageSource(source->imageSource());
  result->setSourceFileName(source->sourceFileName());
  result->setTransparencyMode(source->transparencyMode());
  const NyUInt32 outStride = result->scanLineSize();
  result->resizeBits(static_cast<NyUInt64>(outStride) * th);
  if (th == 0 || tw == 0 || sw == 0 || sh == 0) return NyGiRasterImagePtr(result.get());

  const bool sameSize = sw == tw && sh == th;
  if (mode == kKeepPalette && sameSize && sAlign == tAlign && sDepth == result->m_depth && !flipX &&
      !flipY)
  {
    source->scanLines(result->m_bits.data(), 0, th);
    return NyGiRasterImagePtr(result.get());
  }

  // Palette entries: in the direct path ordered by the source record, otherwise blue first.
  const bool direct = sameSize && !flipX && !flipY && mode == kTrueColor;
  const Layout sLayout = classifyLayout(sFormat);
  const bool paletteRedFirst = direct && (sLayout == kRGB || sLayout == kRGBA);
  const bool paletteAlpha = !direct || sLayout == kRGBA || sLayout == kBGRA;
  const int transparent = source->transparentColor();
  auto decode = [&](const NyUInt8* line, NyUInt32 column) -> Pixel
  {
    Pixel p = {0, 0, 0, 255};
    switch (kind)
    {
    case kPaletteKind:
    {
      const NyUInt32 index = readIndex(line, column, sDepth);
      if ((index + 1) * 4 <= sPalette.length())
      {
        const NyUInt8* e = sPalette.getPtr() + index * 4;
        p = {paletteRedFirst ? e[0] : e[2], e[1], paletteRedFirst ? e[2] : e[0],
             direct && paletteAlpha ? e[3] : 255};
      }
      if (int(index) == transparent) p.a = 0;
      break;
    }
    case k555Kind:
    {
      const NyUInt32 w = line[column * 2] | (line[column * 2 + 1] << 8);
      p = {int((w >> 10) & 31) * 8, int((w >> 5) & 31) * 8, int(w & 31) * 8, 255};
      break;
    }
    case kBGRKind:
    case kRGBKind:
    {
      const NyUInt8* q = line + column * 3;
      p = kind == kRGBKind ? Pixel{q[0], q[1], q[2], 255} : Pixel{q[2], q[1], q[0], 255};
      break;
    }
    default:
    {
      const NyUInt8* q = line + column * 4;
      p = kind == kRGBAKind ? Pixel{q[0], q[1], q[2], q[3]} : Pixel{q[2], q[1], q[0], q[3]};
      if (premultiplyAlpha)
      {
        p.r = p.r * p.a / 255;
        p.g = p.g * p.a / 255;
        p.b = p.b * p.a / 255;
      }
      break;
    }
    }
    return p;
  };

  std::vector<NyUInt8> line(source->scanLineSize() + 4);
  const NyUInt32 outBytes = result->m_depth / 8;
  for (NyUInt32 r = 0; r < th; ++r)
  {
    NyUInt64 sr = sameSize ? r : static_cast<NyUInt64>(r) * sh / th;
    if (flipY) sr = sh - 1 - sr;
    source->scanLines(line.data(), static_cast<NyUInt32>(sr), 1);
    NyUInt8* out = result->m_bits.data() + static_cast<NyUInt64>(r) * outStride;
    for (NyUInt32 c = 0; c < tw; ++c)
    {
      NyUInt64 sc = sw == tw ? c : static_cast<NyUInt64>(c) * sw / tw;
      if (flipX) sc = sw - 1 - sc;
      if (mode == kKeepPalette)
      {
        writeIndex(out, c, result->m_depth, readIndex(line.data(), NyUInt32(sc), sDepth));
        continue;
      }
      Pixel p = decode(line.data(), static_cast<NyUInt32>(sc));
      adjustPixel(p);
      if (mode == kTargetPalette)
      {
        writeIndex(out, c, result->m_depth, nearestPaletteIndex(*target, p.r, p.g, p.b));
        continue;
      }
      NyUInt8* o = out + static_cast<NyUInt64>(c) * outBytes;
      const bool redFirst = layout == kRGB || layout == kRGBA;
      o[0] = NyUInt8(redFirst ? p.r : p.b);
      o[1] = NyUInt8(p.g);
      o[2] = NyUInt8(redFirst ? p.b : p.r);
      if (outBytes == 4) o[3] = NyUInt8(p.a);
    }
  }
  return NyGiRasterImagePtr(result.get());
}

// ---------------------------------------------------------------------------------------
// The module.

NyRasterProcessingServicesImpl::~NyRasterProcessingServicesImpl() = default;

void NyRasterProcessingServicesImpl::initApp()
{
  NyRasterConvertPEImpl::rxInit();
  NySmartPtr<NyRasterConvertPE> pe(
      static_cast<NyRasterConvertPE*>(new NyRxObjectImpl<NyRasterConvertPEImpl>()), kNyRxObjAttach);
  m_pConvert = pe;
  NyRxObjectPtr previous =
      NyGiRasterImage::desc()->addProtocolExtension(NyRasterConvertPE::desc(), m_pConvert.get());
}

void NyRasterProcessingServicesImpl::uninitApp()
{
  if (NyGiRasterImage::desc())
    NyRxObjectPtr removed =
        NyGiRasterImage::desc()->removeProtocolExtension(NyRasterConvertPE::desc());
  NyRasterConvertPEImpl::rxUninit();
  m_pConvert = nullptr;
}
