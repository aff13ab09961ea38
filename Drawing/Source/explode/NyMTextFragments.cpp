// Fragment records of multiline text: stacked fractions placed as two records and a bar, boxes
// taken from measuring, transforms and decoration lines.
#include "Ge/NyGeMatrix3d.h"
#include "NyMTextFormatCodes.h"

#include <cmath>

namespace
{
const double kTol = 1e-10;
// The unit direction of the diagonal bar, 35 degrees off the vertical, as drawings store it.
const double kBarX = 0.5735765089253603;
const double kBarY = 0.8191519934719051;

TextFragment recordOf(const TextProps& props, const NyString& text)
{
  TextFragment record;
  record.style = props.style;
  record.style.setVertical(false);
  record.color = props.color;
  record.text = text;
  return record;
}
} // namespace

void nyMTextStackToFragments(const TextProps& p, const NyString& characters,
                             const NyGePoint3d& position, TextFragment& upper, TextFragment& lower)
{
  const NyString top = characters.mid(p.stack.upperStart, p.stack.upperLength);
  const NyString bottom = characters.mid(p.stack.lowerStart, p.stack.lowerLength);
  upper = recordOf(p, top);
  lower = recordOf(p, bottom);
  upper.stackTop = true;
  lower.stackBottom = true;
  const double x0 = position.x, y0 = position.y, z = position.z;
  const double h = p.style.textSize();
  const double T = p.totalHeight, S = p.stackInk;
  const double Iu = p.upperInk, Il = p.lowerInk, Hl = p.lowerHeight;
  const double Lu = p.upperLeft, Ll = p.lowerLeft, Ru = p.upperRight;
  const NyUInt32 v = p.alignment;
  double yb = T / 2.0 + y0;
  bool hasBar = false;
  NyGePoint3d bar[2];
  if (p.stack.character != L'#')
  {
    const bool slash = p.stack.character == L'/';
    const double lowerX = (slash ? x0 + S / 2.0 - Il / 2.0 : x0) - Ll;
    if (v == 2 && (std::fabs(Il) <= kTol || std::fabs(Iu) <= kTol)) yb = h / 6.0 + y0;
    if (v == 0)
    {
      if (std::fabs(Il) <= kTol)
        yb = h / 6.0 + y0;
      else if (std::fabs(Iu) <= kTol)
        yb = h / 6.0 + y0 + Hl;
    }
    lower.position = NyGePoint3d(lowerX, yb - h / 6.0 - Hl, z);
    const double l = (std::fabs(Hl) > kTol || v == 1) ? T / 2.0 + h / 6.0 : h / 3.0;
    const double upperX = (slash ? x0 + S / 2.0 - Iu / 2.0 : x0) - Lu;
    upper.position = NyGePoint3d(upperX, y0 + l, z);
    if (slash)
    {
      hasBar = true;
      bar[0] = NyGePoint3d(x0, yb, z);
      bar[1] = NyGePoint3d(x0 + S, yb, z);
    }
  }
  else
  {
    if (bottom.isEmpty()) yb += h / 6.0;
    upper.position = NyGePoint3d(x0 - Lu, yb, z);
    lower.position =
        NyGePoint3d(Ru - Lu + h / 3.0 + x0 - Ll, y0 - (top.isEmpty() ? h / 6.0 : 0.0), z);
    const double cx = Ru - Lu + x0 + h / 6.0;
    const double cy = T / 2.0 + y0 + ((top.isEmpty() || bottom.isEmpty()) ? h / 6.0 : 0.0);
    hasBar = true;
    bar[0] = NyGePoint3d(cx - h * kBarX, cy - h * kBarY, z);
    bar[1] = NyGePoint3d(cx + h * kBarX, cy + h * kBarY, z);
  }
  upper.width = p.upperWidth;
  upper.height = p.upperHeight;
  lower.width = p.lowerWidth;
  lower.height = p.lowerHeight;
  if (!hasBar) return;
  if (!top.isEmpty())
  {
    upper.underlined = true;
    upper.underline[0] = bar[0];
    upper.underline[1] = bar[1];
  }
  else
  {
    lower.overlined = true;
    lower.overline[0] = bar[0];
    lower.overline[1] = bar[1];
  }
}

void nyMTextTakeExtents(TextFragment& fragment, const TextProps& props)
{
  fragment.minPoint = fragment.position + (props.minPoint - NyGePoint3d::originPoint);
  fragment.maxPoint = fragment.position + (props.maxPoint - NyGePoint3d::originPoint);
  fragment.width = fragment.maxPoint.x - fragment.minPoint.x;
  fragment.height = fragment.maxPoint.y - fragment.minPoint.y;
  fragment.advance = props.advance;
}

void nyMTextTransformFragment(TextFragment& fragment, const NyGeMatrix3d& matrix)
{
  fragment.position.transformBy(matrix);
  for (int i = 0; i < 2; ++i)
  {
    if (fragment.underlined) fragment.underline[i].transformBy(matrix);
    if (fragment.overlined) fragment.overline[i].transformBy(matrix);
    if (fragment.struckThrough) fragment.strike[i].transformBy(matrix);
  }
}

void nyMTextAddDecorations(TextFragment& fragment, const TextProps& props,
                           const NyGePoint3d& position)
{
  const double x = position.x, y = position.y, z = position.z;
  const double h = props.style.textSize();
  if (props.underlined)
  {
    fragment.underlined = true;
    fragment.underline[0] = NyGePoint3d(x + props.underlineStart, y - 0.2 * h, z);
    fragment.underline[1] = NyGePoint3d(x + props.underlineEnd, y - 0.2 * h, z);
  }
  if (props.overlined)
  {
    fragment.overlined = true;
    fragment.overline[0] = NyGePoint3d(x + props.overlineStart, y + 1.2 * h, z);
    fragment.overline[1] = NyGePoint3d(x + props.overlineEnd, y + 1.2 * h, z);
  }
  if (props.struckThrough)
  {
    fragment.struckThrough = true;
    fragment.strike[0] = NyGePoint3d(x + props.underlineStart, y + h / 2.0, z);
    fragment.strike[1] = NyGePoint3d(x + props.underlineEnd, y + h / 2.0, z);
  }
}
