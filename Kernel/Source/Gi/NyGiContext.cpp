// NyGiContext: the run-time classes of the drawing context and its default answers.
#include "Gi/NyGiContext.h"

#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiTextStyle.h"
#include "NyGiRasterImage.h"
#include "NyTextCodes.h"

#include <algorithm>
#include <cwchar>

NY_NO_CONS_DEFINE_MEMBERS(NyGiContext, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyGiDefaultContext, NyGiContext)
NY_NO_CONS_DEFINE_MEMBERS(NyGiRasterImageLoaderPE, NyRxObject)

void NyGiContext::textExtentsBox(const NyGiTextStyle& style, const wchar_t* text, int length,
                                 NyUInt32 flags, NyGePoint3d& min, NyGePoint3d& max,
                                 NyGePoint3d* endPos) const
{
  NyString chars;
  if (text)
  {
    const size_t available = std::wcslen(text);
    const size_t count = length < 0 ? available : std::min(available, size_t(length));
    chars = NyString(text, static_cast<int>(count));
  }
  if (!(flags & 4))
  {
    NyArray<int> runs;
    nyProcessTextCodes(chars, style.font(), runs);
  }
  const double size = style.textSize();
  const double advance = size * style.xScale() * style.trackingPercent();
  const double n = chars.getLength();
  NyGePoint3d end;
  if (style.isVertical())
  {
    min = NyGePoint3d(0.0, -n * size, 0.0);
    max = NyGePoint3d(size * style.xScale(), 0.0, 0.0);
    end = NyGePoint3d(0.0, -n * size, 0.0);
  }
  else
  {
    min = NyGePoint3d(0.0, 0.0, 0.0);
    max = NyGePoint3d(n * advance, n > 0 ? size : 0.0, 0.0);
    end = NyGePoint3d(n * advance, 0.0, 0.0);
  }
  if (endPos) *endPos = end;
}
