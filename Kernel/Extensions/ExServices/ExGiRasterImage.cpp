// ExGiRasterImage: the in-memory bitmap of the raster services and the red-blue swapped view.
#include "ExGiRasterImage.h"

#include "NyAssert.h"
#include "NyError.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
const char kSource[] = "Kernel/Extensions/ExServices/ExGiRasterImage";
}

// ---------------------------------------------------------------------------------------
// NyExGiRasterImage

NyExGiRasterImage::NyExGiRasterImage()
    : m_width(0), m_height(0), m_depth(0), m_xResolution(0.0), m_yResolution(0.0),
      m_resolutionUnit(0), m_source(kUndefinedSource), m_transparencyMode(-1),
      m_transparentIndex(-1)
{
}

NyExGiRasterImage::NyExGiRasterImage(NyUInt32 width, NyUInt32 height, NyUInt32 depth)
    : NyExGiRasterImage()
{
  m_width = width;
  m_height = height;
  m_depth = depth % 256;
}

void NyExGiRasterImage::setHeader(NyUInt32 width, NyUInt32 height, NyUInt32 depth)
{
  m_width = width;
  m_height = height;
  m_depth = depth;
  m_transparencyMode = depth >= 32 ? 2 : -1;
}

void NyExGiRasterImage::setResolution(NyUInt32 unit, double xPerUnit, double yPerUnit)
{
  m_resolutionUnit = unit;
  m_xResolution = xPerUnit;
  m_yResolution = yPerUnit;
}

void NyExGiRasterImage::resizePixels(std::size_t bytes)
{
  try
  {
    m_pixels.resize(bytes);
  }
  catch (const std::bad_alloc&)
  {
    throw NyError(eOutOfMemory);
  }
}

int NyExGiRasterImage::defaultResolution(double& xPerUnit, double& yPerUnit) const
{
  xPerUnit = m_xResolution;
  yPerUnit = m_yResolution;
  return static_cast<int>(m_resolutionUnit);
}

NyUInt32 NyExGiRasterImage::color(NyUInt32 index) const
{
  if (index >= m_palette.length())
    nyAssert("nIndex < m_colorsData.size()", "Kernel/Extensions/ExServices/ExGiRasterImage.h",
             __LINE__);
  // The palette's guarded access raises eInvalidIndex for a byte past its end.
  NyUInt32 blue = m_palette.getAt(4 * index);
  NyUInt32 green = m_palette.getAt(4 * index + 1);
  NyUInt32 red = m_palette.getAt(4 * index + 2);
  NyUInt32 fourth = m_palette.getAt(4 * index + 3);
  return red | green << 8 | blue << 16 | fourth << 24;
}

void NyExGiRasterImage::paletteData(NyUInt8* bytes) const
{
  if (!m_palette.isEmpty()) std::memcpy(bytes, m_palette.asArrayPtr(), m_palette.length());
}

const NyUInt8* NyExGiRasterImage::scanLines() const
{
  return m_pixels.empty() ? nullptr : m_pixels.data();
}

void NyExGiRasterImage::scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const
{
  std::size_t line = scanLineSize();
  std::memcpy(buffer, m_pixels.data() + line * firstLine, line * lineCount);
}

PixelFormatInfo NyExGiRasterImage::pixelFormat() const
{
  PixelFormatInfo format;
  if (numColors() > 0)
    format.setBGRA(); // the record describes the palette entries
  else if (m_depth == 24)
    format.setBGR();
  else if (m_depth == 32)
    format.setBGRA();
  else if (m_depth == 16)
    format.set16bitBGR();
  else
    nyAssert("Invalid Execution.", kSource, __LINE__);
  return format;
}

void NyExGiRasterImage::pixelAt(NyUInt32 x, NyUInt32 y, NyUInt8& blue, NyUInt8& green,
                                NyUInt8& red) const
{
  if (x >= m_width) nyAssert("x < m_header.m_width", kSource, __LINE__);
  if (y >= m_height) nyAssert("y < m_header.m_height", kSource, __LINE__);
  const NyUInt8* p = m_pixels.data() + static_cast<std::size_t>(y) * scanLineSize() +
                     static_cast<std::size_t>(x) * m_depth / 8;
  if (m_depth == 24)
  {
    blue = p[0];
    green = p[1];
    red = p[2];
    return;
  }
  if (m_depth == 1 || m_depth == 4 || m_depth == 8)
  {
    NyUInt32 perByte = 8 / m_depth;
    NyUInt32 shift = (perByte - (x % perByte) - 1) * m_depth;
    NyUInt32 index = (p[0] >> shift) & ((1u << m_depth) - 1);
    blue = m_palette.getAt(4 * index);
    green = m_palette.getAt(4 * index + 1);
    red = m_palette.getAt(4 * index + 2);
  }
}

void NyExGiRasterImage::copyImage(const NyExGiRasterImage& from)
{
  m_width = from.m_width;
  m_height = from.m_height;
  m_depth = from.m_depth;
  m_xResolution = from.m_xResolution;
  m_yResolution = from.m_yResolution;
  m_resolutionUnit = from.m_resolutionUnit;
  m_pixels = from.m_pixels;
  m_palette = from.m_palette;
  m_source = from.m_source;
  m_fileName = from.m_fileName;
  m_transparencyMode = from.m_transparencyMode;
  m_transparentIndex = from.m_transparentIndex;
}

NyRxObjectPtr NyExGiRasterImage::clone() const
{
  NyRxObjectImpl<NyExGiRasterImage>* copy = new NyRxObjectImpl<NyExGiRasterImage>();
  NyRxObjectPtr result;
  result.attach(copy);
  copy->copyImage(*this); // the module reference stays with the original
  return result;
}

void NyExGiRasterImage::copyFrom(const NyRxObject* source)
{
  if (!source)
  {
    nyAssert("pFrom", kSource, __LINE__);
    return;
  }
  const NyExGiRasterImage& from = *static_cast<const NyExGiRasterImage*>(source);
  copyImage(from);
  m_module = from.m_module;
}

// ---------------------------------------------------------------------------------------
// NyGiSwappedRBImage

void NyGiSwappedRBImage::paletteData(NyUInt8* bytes) const
{
  NyUInt32 count = numColors();
  for (NyUInt32 i = 0; i < count; ++i)
  {
    NyUInt32 word = m_source->color(i);
    bytes[4 * i] = static_cast<NyUInt8>(word >> 16);
    bytes[4 * i + 1] = static_cast<NyUInt8>(word >> 8);
    bytes[4 * i + 2] = static_cast<NyUInt8>(word);
    bytes[4 * i + 3] = 0;
  }
}

const NyUInt8* NyGiSwappedRBImage::scanLines() const
{
  return m_source->colorDepth() > 8 ? nullptr : m_source->scanLines();
}

PixelFormatInfo NyGiSwappedRBImage::pixelFormat() const
{
  PixelFormatInfo from = m_source->pixelFormat();
  PixelFormatInfo to;
  if (from.isRGB() && from.bitsPerPixel == 24)
    to.setBGR();
  else if (from.isRGBA())
    to.setBGRA();
  else if (from.isBGRA())
    to.setRGBA();
  else if (from.isBGR())
    to.setRGB();
  return to;
}

void NyGiSwappedRBImage::scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const
{
  NyUInt32 depth = m_source->colorDepth();
  if (depth <= 8)
  {
    m_source->scanLines(buffer, firstLine, lineCount);
    return;
  }
  NyUInt32 lineBytes = m_source->scanLineSize();
  NyUInt32 width = m_source->pixelWidth();
  NyUInt32 pixelBytes = depth / 8;
  PixelFormatInfo format = m_source->pixelFormat();
  NyUInt32 redByte = format.redOffset / 8;
  NyUInt32 blueByte = format.blueOffset / 8;
  std::vector<NyUInt8> line(lineBytes);
  for (NyUInt32 i = 0; i < lineCount; ++i)
  {
    m_source->scanLines(line.data(), firstLine + i, 1);
    NyUInt8* out = buffer + static_cast<std::size_t>(i) * lineBytes;
    for (NyUInt32 x = 0; x < width; ++x)
    {
      const NyUInt8* from = line.data() + static_cast<std::size_t>(x) * pixelBytes;
      NyUInt8* to = out + static_cast<std::size_t>(x) * pixelBytes;
      for (NyUInt32 b = 0; b < pixelBytes; ++b)
      {
        NyUInt32 target = b == redByte ? blueByte : (b == blueByte ? redByte : b);
        to[target] = from[b];
      }
    }
  }
}
