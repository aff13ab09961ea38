// Measuring multiline-text fragments: advance, width, height, ink, trailing blanks, the slant
// of oblique text, the ranges of underline and overline, and the parts of stacked fractions.
#include <algorithm>
#include <cmath>

#include "NyDbText.h"
#include "NyFont.h"
#include "NyMTextFormatCodes.h"

namespace
{
const double kPi = 3.141592653589793;
const double kTol = 1e-10;
// Style flags the drawing text style carries beyond those NyGiTextStyle names.
const NyUInt16 kUnderlineFlag = 0x08;
const NyUInt16 kOverlineFlag = 0x10;

struct Box
{
  NyGePoint3d min, max, end;
};

Box query(NyDbDatabase* db, const NyGiTextStyle& style, const NyString& text, NyUInt32 flags)
{
  Box box;
  nyDbTextExtents(db, style, text, -1, flags, box.min, box.max, box.end);
  return box;
}

bool isShape(const NyGiTextStyle& style)
{
  return style.font() ? style.font()->isShapeFont()
                      : (style.flags() & NyGiTextStyle::kStrokeFont) != 0;
}

// The underline and overline positions of a shape font for a text height.
double underlinePosition(double h)
{
  return -0.2 * h;
}
double overlinePosition(double h)
{
  return 1.2 * h;
}

void measureDecorations(TextProps& p, bool shape)
{
  if (p.style.isVertical()) return;
  if (!p.underlined && !p.overlined && !p.struckThrough) return;
  const double h = p.style.textSize();
  const double theta = p.style.obliquingAngle();
  if (std::fabs(theta) > kTol)
  {
    const double t = std::tan(theta) * h;
    if (t < 0.0)
      p.obliqueLeft = t;
    else if (shape)
      p.obliqueRight = std::max(0.0, p.maxPoint.x - p.advance);
    else
      p.obliqueRight = t;
    if (!shape) p.measuredWidth += std::fabs(t);
  }
  if (p.underlined || p.struckThrough)
  {
    p.underlineStart = shape ? std::min(p.minPoint.x, 0.0) : std::tan(theta) * underlinePosition(h);
    p.underlineEnd = shape ? p.advance : p.underlineStart + std::max(p.advance, p.maxPoint.x);
  }
  if (p.overlined)
  {
    p.overlineStart = shape ? std::min(p.minPoint.x, 0.0) : std::tan(theta) * overlinePosition(h);
    p.overlineEnd = shape ? p.advance : p.overlineStart + std::max(p.advance, p.maxPoint.x);
  }
}

void measurePlain(TextProps& p, const NyString& chars, NyDbDatabase* db, bool raw)
{
  if (chars.isEmpty()) return;
  const bool shape = isShape(p.style);
  const bool vertical = p.style.isVertical();
  const double h = p.style.textSize();
  const double theta = p.style.obliquingAngle();
  const bool unslant = !vertical && !shape;
  if (unslant) p.style.setObliquingAngle(0.0);
  const NyUInt32 c = raw ? 4 : 0;
  const int n = chars.getLength();
  if (vertical)
  {
    const Box b = query(db, p.style, chars, c | 8);
    p.advance = b.end.y;
    p.measuredWidth = b.max.y - b.min.y;
    p.measuredHeight = b.max.x - b.min.x;
    p.verticalRight = b.max.x;
    const Box b2 = query(db, p.style, chars, c);
    p.verticalLeft = b2.min.x;
    p.capHeight = b2.max.x - b2.min.x;
    if (shape)
    {
      p.inkWidth = -b2.min.y;
      if (chars.find(wchar_t(0x00A0)) >= 0) p.capHeight = p.measuredHeight;
    }
    else
    {
      p.inkWidth = b2.max.y - b2.min.y;
      p.capHeight = b2.end.x;
    }
    p.minPoint = b.min;
    p.maxPoint = b.max;
    p.underlined = p.overlined = false;
  }
  else
  {
    const Box b = query(db, p.style, chars, c | 0x88);
    NyGePoint3d m = b.min, M = b.max;
    p.advance = b.end.x;
    p.measuredWidth = p.style.trackingPercent() < 1.0 ? p.advance : std::max(p.advance, M.x);
    if (p.overlined) M.y = std::max(M.y, overlinePosition(h));
    if (p.underlined) m.y = std::min(m.y, underlinePosition(h));
    p.measuredHeight = p.capHeight = M.y - m.y;
    if (shape)
    {
      const Box b2 = query(db, p.style, chars, c | 0x80);
      if (chars.getAt(0) != L' ') m.x = std::max(b2.min.x, 0.0);
      if (chars.getAt(n - 1) != wchar_t(0x3000)) M.x = b2.max.x;
      p.advance = p.measuredWidth = std::max(p.advance, M.x);
    }
    else
    {
      if (M.y > h && m.y > h / 3.0)
      {
        M.y = h;
        p.capHeight = h;
      }
      if (chars.getAt(0) == wchar_t(0x3000)) M.x = 0.0;
    }
    if (chars.getAt(0) == wchar_t(0x00A0)) m.x = 0.0;
    p.inkWidth = M.x - m.x;
    p.minPoint = m;
    p.maxPoint = M;
  }
  // Trailing blanks.
  p.trailingWidth = 0.0;
  if (chars.getAt(n - 1) == L' ')
  {
    int last = n - 1;
    while (last >= 0 && chars.getAt(last) == L' ')
      --last;
    if (last < 0)
    {
      p.trailingWidth = p.measuredWidth;
      if (vertical) p.maxPoint.x = 0.0;
    }
    else
    {
      const Box b3 = query(db, p.style, chars.left(last + 1), vertical ? (c | 8) : (c | 0x80));
      if (vertical)
        p.trailingWidth = p.measuredWidth - (b3.max.y - b3.min.y);
      else
        p.trailingWidth = p.measuredWidth - (b3.max.x - b3.min.x);
      p.maxPoint.x = b3.max.x;
    }
  }
  // The slant of fonts that are not shape fonts.
  if (unslant)
  {
    p.style.setObliquingAngle(theta);
    if (std::fabs(theta) > kTol)
    {
      p.minPoint.x = 0.0;
      double a = theta - 2.0 * kPi * std::floor(theta / (2.0 * kPi));
      if (a >= kPi) a -= 2.0 * kPi;
      const double t = std::tan(a) * (a > kTol ? p.maxPoint.y : p.minPoint.y);
      p.measuredWidth += t;
      p.advance += t;
    }
  }
  measureDecorations(p, shape);
}
} // namespace

void nyMTextMeasureFragment(TextProps& props, const NyString& characters, NyDbDatabase* db,
                            bool raw)
{
  if (!props.stacked)
  {
    measurePlain(props, characters, db, raw);
    return;
  }
  const NyString upper = characters.mid(props.stack.upperStart, props.stack.upperLength);
  const NyString lower = characters.mid(props.stack.lowerStart, props.stack.lowerLength);
  const bool vertical = props.style.isVertical();
  props.style.setVertical(false);
  const double h = props.style.textSize();
  TextProps part = props;
  part.stacked = false;
  measurePlain(part, upper, db, true);
  props.upperInk = part.inkWidth;
  props.upperWidth = part.measuredWidth;
  props.upperHeight = part.measuredHeight;
  props.upperLeft = part.minPoint.x;
  props.upperRight = part.maxPoint.x;
  TextProps low = props;
  low.stacked = false;
  measurePlain(low, lower, db, true);
  props.lowerInk = low.inkWidth;
  props.lowerWidth = low.measuredWidth;
  props.lowerHeight = low.measuredHeight;
  props.lowerLeft = low.minPoint.x;
  props.totalHeight = props.upperHeight + props.lowerHeight;
  if (props.stack.character == L'#')
  {
    props.stackInk = props.inkWidth = props.lowerInk + props.upperWidth;
    props.measuredWidth =
        (props.upperRight - props.upperLeft) + props.lowerWidth + h / 3.0 - props.lowerLeft;
  }
  else
  {
    props.stackInk = props.inkWidth = std::max(props.lowerInk, props.upperInk);
    props.measuredWidth = std::max(props.upperWidth, props.lowerWidth);
    props.maxPoint.x = std::max(props.upperRight, low.maxPoint.x);
    props.measuredWidth -= props.upperWidth > props.lowerWidth ? props.upperLeft : props.lowerLeft;
    props.totalHeight += h / 3.0;
  }
  props.advance = props.measuredWidth;
  props.minPoint.x = std::min(props.upperLeft, props.lowerLeft);
  props.obliqueLeft = props.obliqueRight = 0.0;
  if (upper.getLength() > 0 && upper.getAt(0) == L' ') props.upperLeft = 0.0;
  if (lower.getLength() > 0 && lower.getAt(0) == L' ') props.lowerLeft = 0.0;
  if (vertical)
  {
    // A stack in vertical text is set across the column.
    const double T = props.totalHeight, Hl = props.lowerHeight;
    props.measuredHeight = std::max(props.upperWidth, props.lowerWidth);
    props.capHeight = std::max(props.upperInk, props.lowerInk);
    const double l = T / 2.0 - (h / 6.0 + Hl);
    props.measuredWidth = T + l;
    props.maxPoint.x = props.measuredHeight;
    props.advance = l - h / 2.0;
    props.inkWidth = T + l;
    props.trailingWidth = 0.0;
  }
  props.style.setVertical(vertical);
}
