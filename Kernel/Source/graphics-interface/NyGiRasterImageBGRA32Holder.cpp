// NyGiRasterImageBGRA32Holder: line copies and the pixel format of the 32-bit holder.
#include "Gi/NyGiRasterImageBGRA32Holder.h"

#include "NyError.h"

#include <cstring>

void NyGiRasterImageBGRA32Holder::scanLines(NyUInt8* buffer, NyUInt32 firstLine,
                                            NyUInt32 lineCount) const
{
  if (static_cast<NyUInt64>(firstLine) + lineCount > m_height) throw NyError(eInvalidIndex);
  if (!m_pPixels || !buffer) return;
  const NyUInt64 size = static_cast<NyUInt64>(m_width) * 4;
  std::memcpy(buffer, reinterpret_cast<const NyUInt8*>(m_pPixels) + size * firstLine,
              size * lineCount);
}

PixelFormatInfo NyGiRasterImageBGRA32Holder::pixelFormat() const
{
  PixelFormatInfo format;
  format.setBGRA();
  return format;
}
