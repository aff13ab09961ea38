// NyGsBitmapVectorizeDevice::getSnapShot and NyGiSnapshotImageImpl: a rectangle of the device's
// picture copied into an image of its own.
#include "Gs/NyGsBitmapVectorizeDevice.h"

#include "Ge/NyGePoint2d.h"
#include "Gs/NyGsView.h"
#include "NyError.h"

#include <algorithm>
#include <cstring>
#include <vector>

NyUInt32 NyGiSnapshotImageImpl::color(NyUInt32 index) const
{
  if (index >= m_palette.length()) throw NyError_InvalidIndex();
  return m_palette[index];
}

void NyGiSnapshotImageImpl::paletteData(NyUInt8* bytes) const
{
  if (bytes && !m_palette.isEmpty()) std::memcpy(bytes, m_palette.getPtr(), paletteDataSize());
}

void NyGiSnapshotImageImpl::scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const
{
  if (static_cast<NyUInt64>(firstLine) + lineCount > m_height) throw NyError(eInvalidIndex);
  const NyUInt64 size = scanLineSize();
  if (buffer && !m_pixels.isEmpty())
    std::memcpy(buffer, m_pixels.getPtr() + size * firstLine, size * lineCount);
}

namespace
{
// Copies `width` pixels of one row at column c of the destination, by depth.
void copyRow(const NyUInt8* src, NyUInt8* dst, NyUInt32 width, NyInt64 c, NyUInt32 depth)
{
  switch (depth)
  {
  case 1:
    for (NyUInt32 j = 0; j < width; ++j)
    {
      const int bit = (src[j / 8] >> (7 - j % 8)) & 1;
      const NyInt64 k = c + j;
      const NyUInt8 mask = static_cast<NyUInt8>(0x80 >> (k % 8));
      dst[k / 8] = static_cast<NyUInt8>(bit ? (dst[k / 8] | mask) : (dst[k / 8] & ~mask));
    }
    break;
  case 4:
    for (NyUInt32 j = 0; j < width; ++j)
    {
      const int nibble = (j % 2 == 0) ? src[j / 2] >> 4 : src[j / 2] & 0x0F;
      const NyInt64 k = c + j;
      NyUInt8& d = dst[k / 2];
      d = static_cast<NyUInt8>(k % 2 == 0 ? (d & 0x0F) | (nibble << 4) : (d & 0xF0) | nibble);
    }
    break;
  case 8:
  case 16:
  case 24:
  case 32:
    std::memcpy(dst + c * (depth / 8), src, static_cast<std::size_t>(width) * (depth / 8));
    break;
  default:
    break;
  }
}
} // namespace

void NyGsBitmapVectorizeDevice::getSnapShot(NySmartPtr<NyGiRasterImage>& image,
                                            const NyGsDCRect& region)
{
  getSnapShot(image, region, nullptr);
}

void NyGsBitmapVectorizeDevice::getSnapShot(NySmartPtr<NyGiRasterImage>& image,
                                            const NyGsDCRect& region, NyGsView* view)
{
  NySmartPtr<NyGiSnapshotImageImpl> snap = NyRxObjectImpl<NyGiSnapshotImageImpl>::createObject();
  // The format of the source: the device's own raster face.
  const NyGiRasterImage* source = rasterImage();
  snap->m_depth = source->colorDepth();
  snap->m_format = source->pixelFormat();
  snap->m_alignment = source->scanLinesAlignment();

  const NyInt64 x0 = region.m_min.x, y0 = region.m_min.y;
  const NyInt64 x1 = region.m_max.x, y1 = region.m_max.y;
  const NyInt64 width = x1 > x0 ? x1 - x0 : x0 - x1;
  const NyInt64 height = y1 > y0 ? y1 - y0 : y0 - y1;
  if (width == 0 || height == 0) throw NyError(eInvalidInput);
  // Pixels of the requested size, all zero, bounded by what the 32-bit image sizes can hold.
  if (width > 0xFFFFFFFFLL || height > 0xFFFFFFFFLL) throw NyError(eOutOfMemory);
  snap->m_width = static_cast<NyUInt32>(width);
  snap->m_height = static_cast<NyUInt32>(height);
  const NyUInt64 bytes = static_cast<NyUInt64>(snap->scanLineSize()) * snap->m_height;
  if (bytes > 0x7FFFFFFFULL) throw NyError(eOutOfMemory);
  snap->m_pixels.resize(static_cast<NyUInt32>(bytes), 0);

  const NyGsDCRect& d = outputRect();
  const NyInt64 rxMin = std::min(x0, x1), ryMin = std::min(y0, y1);
  NyInt64 xmin = std::max(std::min(d.m_min.x, d.m_max.x), rxMin);
  NyInt64 xmax = std::min(std::max(x0, x1), std::max(d.m_min.x, d.m_max.x));
  NyInt64 ymin = std::max(std::min(d.m_min.y, d.m_max.y), ryMin);
  NyInt64 ymax = std::min(std::max(y0, y1), std::max(d.m_min.y, d.m_max.y));
  bool empty = xmin > xmax || ymin > ymax;
  if (!empty && view)
  {
    // The view's area: its device viewport with y turned, within its normalised corners.
    NyGsDCRect vp;
    view->getViewport(vp);
    NyGePoint2d lowerLeft, upperRight;
    view->getViewport(lowerLeft, upperRight);
    const NyInt64 h = m_height, w = m_width;
    const NyInt64 vy0 = h - vp.m_min.y, vy1 = h - vp.m_max.y;
    const NyInt64 axMin =
        std::max(std::min(vp.m_min.x, vp.m_max.x), static_cast<NyInt64>(w * lowerLeft.x));
    const NyInt64 axMax =
        std::min(std::max(vp.m_min.x, vp.m_max.x), static_cast<NyInt64>(w * upperRight.x));
    const NyInt64 ayMin = std::max(std::min(vy0, vy1), static_cast<NyInt64>(h * lowerLeft.y));
    const NyInt64 ayMax = std::min(std::max(vy0, vy1), static_cast<NyInt64>(h * upperRight.y));
    if (axMin > axMax || ayMin > ayMax) empty = true;
    xmin = std::max(xmin, axMin);
    xmax = std::min(xmax, axMax);
    ymin = std::max(ymin, ayMin);
    ymax = std::min(ymax, ayMax);
    if (xmin > xmax || ymin > ymax) empty = true;
  }
  if (!empty && xmin < xmax && ymin < ymax && m_width && m_height)
  {
    const bool partial =
        !(xmin == std::min(d.m_min.x, d.m_max.x) && xmax == std::max(d.m_min.x, d.m_max.x) &&
          ymin == std::min(d.m_min.y, d.m_max.y) && ymax == std::max(d.m_min.y, d.m_max.y));
    NyGiRasterImagePtr part =
        partial ? rasterImage()->crop(static_cast<NyUInt32>(xmin), static_cast<NyUInt32>(ymin),
                                      static_cast<NyUInt32>(xmax - xmin),
                                      static_cast<NyUInt32>(ymax - ymin))
                : NyGiRasterImagePtr(rasterImage());
    if (part && part->pixelWidth() && part->pixelHeight())
    {
      std::vector<NyUInt8> row(part->scanLineSize());
      const NyUInt32 stride = snap->scanLineSize();
      NyUInt8* pixels = snap->m_pixels.data();
      for (NyUInt32 i = 0; i < part->pixelHeight(); ++i)
      {
        const NyInt64 target = ymin - ryMin + i;
        if (target < 0 || target >= snap->m_height) continue;
        part->scanLines(row.data(), i, 1);
        const NyInt64 c = xmin - rxMin;
        const NyUInt32 n = static_cast<NyUInt32>(
            std::min<NyInt64>(part->pixelWidth(), static_cast<NyInt64>(snap->m_width) - c));
        copyRow(row.data(), pixels + target * stride, n, c, snap->m_depth);
      }
    }
  }
  image = NyGiRasterImagePtr(snap.get());
}
