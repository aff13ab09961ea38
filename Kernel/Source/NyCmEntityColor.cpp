// NyCmEntityColor: the colour-method rules of the colour word.
#include "NyCmEntityColor.h"

#include "NyError.h"

namespace
{
const NyUInt32 kIndexMask = 0x0000FFFF;

NyUInt32 methodWord(NyUInt32 method)
{
  return method << 24;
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
    m_RGBM = methodWord(kByACI) | 7;
    break;
  default:
    throw NyError(eInvalidInput);
  }
}

void NyCmEntityColor::setColor(NyUInt32 word)
{
  const NyUInt32 method = word >> 24;
  switch (method)
  {
  case kByColor:
    m_RGBM = word;
    break;
  case kByACI:
  case kByPen:
  case kByDgnIndex:
    m_RGBM = methodWord(method) | (word & kIndexMask);
    break;
  default:
    setColorMethod(static_cast<ColorMethod>(method));
    break;
  }
}
