// NyCmEntityColor: the colour-method rules of the colour word and its palette lookups.
#include "NyCmEntityColor.h"

#include "NyAciPalette.h"
#include "NyError.h"


namespace
{
const NyUInt32 kIndexMask = 0x0000FFFF;
const NyUInt32 kRGBMask = 0x00FFFFFF;

NyUInt32 methodWord(NyUInt32 method)
{
  return method << 24;
}

// The palette of index colours: the one for dark backgrounds.
const NyUInt32* palette()
{
  return nyAciPaletteDark();
}
} // namespace

void NyCmEntityColor::setColorMethod(ColorMethod method)
{
  switch (method)
  {
  case kByLayer:
  case kByBlock:
  case kByColor:
  case kNone:
    m_RGBM = methodWord(method);
    break;
  case kByACI:
  case kByPen:
  case kByDgnIndex:
    m_RGBM = methodWord(method) | (m_RGBM & kIndexMask);
    break;
  case kForeground:
    m_RGBM = methodWord(kByACI) | kACIforeground;
    break;
  default:
    throw NyError(eInvalidInput);
  }
}

void NyCmEntityColor::setColor(NyUInt32 word)
{
  // Worked out on a copy, so that a refused word leaves this colour as it was.
  NyCmEntityColor result(*this);
  const NyUInt32 method = word >> 24;
  result.setColorMethod(static_cast<ColorMethod>(method));
  switch (method)
  {
  case kByACI:
    result.setColorIndex(static_cast<NyInt16>(word & kIndexMask));
    break;
  case kByPen:
    result.m_RGBM = methodWord(kByPen) | (word & kIndexMask);
    break;
  case kByDgnIndex:
  {
    const NyInt16 index = static_cast<NyInt16>(word & kIndexMask);
    if (index == -2)
      result.setColorMethod(kByBlock);
    else if (index == -1)
      result.setColorMethod(kByLayer);
    else
      result.setDgnIndex(index);
    break;
  }
  case kByColor:
    result.m_RGBM = methodWord(kByColor) | (word & kRGBMask);
    break;
  default:
    break; // setColorMethod has cleared the payload (foreground became ACI 7)
  }
  m_RGBM = result.m_RGBM;
}

void NyCmEntityColor::setColorIndex(NyInt16 index)
{
  const NyUInt16 value = static_cast<NyUInt16>(index);
  if (value > kACInone) throw NyError(eInvalidInput);
  switch (value)
  {
  case kACIbyBlock:
    m_RGBM = methodWord(kByBlock);
    break;
  case kACIbyLayer:
    m_RGBM = methodWord(kByLayer);
    break;
  case kACInone:
    m_RGBM = methodWord(kNone);
    break;
  default:
    m_RGBM = methodWord(kByACI) | value;
    break;
  }
}

NyInt16 NyCmEntityColor::colorIndex() const
{
  switch (colorMethod())
  {
  case kByLayer:
    return kACIbyLayer;
  case kByBlock:
    return kACIbyBlock;
  case kNone:
    return kACInone;
  case kByColor:
    return lookUpACI(static_cast<NyUInt8>(m_RGBM >> 16), static_cast<NyUInt8>(m_RGBM >> 8),
                     static_cast<NyUInt8>(m_RGBM));
  case kByACI:
  case kByDgnIndex:
    return static_cast<NyInt16>(m_RGBM & kIndexMask);
  case kByPen:
  case kForeground:
    return kACIforeground;
  default:
    return 0;
  }
}

void NyCmEntityColor::setDgnIndex(NyInt16 index)
{
  m_RGBM = methodWord(kByDgnIndex) | static_cast<NyUInt16>(index);
}

void NyCmEntityColor::setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue)
{
  m_RGBM = methodWord(kByColor) | (static_cast<NyUInt32>(red) << 16) |
           (static_cast<NyUInt32>(green) << 8) | blue;
}

void NyCmEntityColor::setRed(NyUInt8 red)
{
  if (!isByColor()) throw NyError(eNotApplicable);
  m_RGBM = (m_RGBM & 0xFF00FFFF) | (static_cast<NyUInt32>(red) << 16);
}

void NyCmEntityColor::setGreen(NyUInt8 green)
{
  if (!isByColor()) throw NyError(eNotApplicable);
  m_RGBM = (m_RGBM & 0xFFFF00FF) | (static_cast<NyUInt32>(green) << 8);
}

void NyCmEntityColor::setBlue(NyUInt8 blue)
{
  if (!isByColor()) throw NyError(eNotApplicable);
  m_RGBM = (m_RGBM & 0xFFFFFF00) | blue;
}

NyUInt8 NyCmEntityColor::channel(int which) const
{
  if (isByColor()) return static_cast<NyUInt8>(m_RGBM >> (16 - 8 * which));
  if (isByACI())
  {
    // A raw word may hold an index past the palette: it has no colour.
    const NyUInt32 index = m_RGBM & kIndexMask;
    if (index > 255) return 0;
    return static_cast<NyUInt8>(palette()[index] >> (8 * which));
  }
  return 0;
}

NyUInt8 NyCmEntityColor::red() const
{
  return channel(0);
}

NyUInt8 NyCmEntityColor::green() const
{
  return channel(1);
}

NyUInt8 NyCmEntityColor::blue() const
{
  return channel(2);
}

NyUInt8 NyCmEntityColor::lookUpACI(NyUInt8 red, NyUInt8 green, NyUInt8 blue)
{
  const NyUInt32* rgb = palette();
  NyUInt8 best = 1;
  NyUInt32 bestDistance = 0xFFFFFFFF;
  for (int i = 1; i < 256; ++i)
  {
    const int dr = static_cast<int>(rgb[i] & 0xFF) - red;
    const int dg = static_cast<int>((rgb[i] >> 8) & 0xFF) - green;
    const int db = static_cast<int>((rgb[i] >> 16) & 0xFF) - blue;
    const NyUInt32 distance = static_cast<NyUInt32>(dr * dr + dg * dg + db * db);
    if (distance < bestDistance)
    {
      best = static_cast<NyUInt8>(i);
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

NyUInt32 NyCmEntityColor::lookUpRGB(NyUInt8 index)
{
  return palette()[index];
}
