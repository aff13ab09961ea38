// NyShxShapeReader: the interpreter of SHX shape byte codes.
#include "NyShxShapeReader.h"

#include "NyError.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
const double kTol = 1e-10;

// Unit steps of the sixteen vector directions.
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

// Extends the box by the arc from a0 counter-clockwise to a1 (a1 > a0).
void extendByArc(NyShxBox& box, const NyGePoint2d& c, double a0, double a1, double r)
{
  box.extend(NyGePoint2d(c.x + r * std::cos(a0), c.y + r * std::sin(a0)));
  box.extend(NyGePoint2d(c.x + r * std::cos(a1), c.y + r * std::sin(a1)));
  // Every quadrant angle inside the sweep is an extreme point.
  const double first = std::ceil(a0 / (kPi / 2));
  for (double k = first; k * (kPi / 2) <= a1; k += 1.0)
  {
    const double a = k * (kPi / 2);
    box.extend(NyGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)));
    if (k - first > 8) break;
  }
}
} // namespace

NyShxShapeReader::NyShxShapeReader(const NyShxFont& font, bool penUps)
    : includePenUps(penUps), m_data(&font.data())
{
  m_pending.reserve(10);
}

NyUInt8 NyShxShapeReader::readByte()
{
  if (m_readPos >= m_data->size()) throw NyError(eInvalidIndex);
  return (*m_data)[m_readPos++];
}

NyUInt16 NyShxShapeReader::readU16()
{
  const NyUInt16 low = readByte();
  return NyUInt16(low | (NyUInt16(readByte()) << 8));
}

void NyShxShapeReader::startRun(const NyGePoint2d& p)
{
  if (penDown || includePenUps) box.extend(p);
  if (buildRuns)
  {
    flush();
    m_pending.push_back(NyGePoint3d(p.x, p.y, 0.0));
  }
  current = p;
}

void NyShxShapeReader::moveTo(const NyGePoint2d& p)
{
  current = p;
  if (penDown || includePenUps)
  {
    box.extend(p);
    if (buildRuns) m_pending.push_back(NyGePoint3d(p.x, p.y, 0.0));
  }
}

void NyShxShapeReader::flush()
{
  if (m_pending.size() >= 2)
  {
    drewSomething = true;
    if (emitGeometry && output)
    {
      NyPolyPolygon3d& lines = output->outlines;
      const NyUInt32 n = lines.m_points.length();
      const NyGePoint3d& last = n > 0 ? lines.m_points[n - 1] : m_pending[0];
      const NyGePoint3d& first = m_pending[0];
      const double gap = std::sqrt((last.x - first.x) * (last.x - first.x) +
                                   (last.y - first.y) * (last.y - first.y) +
                                   (last.z - first.z) * (last.z - first.z));
      if (n > 0 && lines.m_counts.length() > 0 && gap <= kTol)
      {
        // Connected strokes stay one polyline.
        for (size_t i = 1; i < m_pending.size(); ++i)
          lines.m_points.append(m_pending[i]);
        lines.m_counts[lines.m_counts.length() - 1] += int(m_pending.size() - 1);
      }
      else
      {
        for (const NyGePoint3d& p : m_pending)
          lines.m_points.append(p);
        lines.m_counts.append(int(m_pending.size()));
      }
    }
  }
  m_pending.clear();
}

void NyShxShapeReader::drawArc(const NyGePoint2d& c, double a0, double a1, double r)
{
  if (!penDown && !includePenUps) return;
  extendByArc(box, c, a0, a1, r);
  drewSomething = true;
  if (!buildRuns) return;
  flush();
  if (!emitGeometry || !output) return;
  if (std::fabs((a1 - a0) - 2 * kPi) > kTol)
  {
    NyShxGlyph::Arc arc;
    arc.start.set(c.x + r * std::cos(a0), c.y + r * std::sin(a0));
    const double mid = (a0 + a1) / 2;
    arc.middle.set(c.x + r * std::cos(mid), c.y + r * std::sin(mid));
    arc.end.set(c.x + r * std::cos(a1), c.y + r * std::sin(a1));
    output->arcs.push_back(arc);
  }
  else
    output->circles.push_back(NyShxGlyph::Circle{c, r});
}

void NyShxShapeReader::octantArc(int startOffset, int endOffset, double radius, int spec)
{
  const bool ccw = spec >= 0;
  int q = ccw ? spec : (spec & 0x7F);
  const int s = (q >> 4) & 7;
  int n = q & 0xF;
  if (n == 0) n = 8;
  if (endOffset != 0) --n;
  double a0, a1;
  if (ccw)
  {
    int e = s + n;
    if (e > 7) e -= 8;
    a0 = (s + startOffset / 256.0) * kPi / 4;
    a1 = (e + endOffset / 256.0) * kPi / 4;
  }
  else
  {
    int e = s - n;
    if (e < 0) e += 8;
    a0 = (s - startOffset / 256.0) * kPi / 4;
    a1 = (e - endOffset / 256.0) * kPi / 4;
  }
  const NyGePoint2d center(current.x - std::cos(a0) * scaleX * radius,
                           current.y - std::sin(a0) * scaleY * radius);
  const bool saved = penDown;
  penDown = true;
  if (ccw)
  {
    if (a0 >= a1) a1 += 2 * kPi;
    drawArc(center, a0, a1, radius * scaleX);
  }
  else
  {
    double from = a0;
    if (a1 >= from) from += 2 * kPi;
    drawArc(center, a1, from, radius * scaleX);
  }
  penDown = saved;
  startRun(NyGePoint2d(center.x + std::cos(a1) * scaleX * radius,
                       center.y + std::sin(a1) * scaleY * radius));
}

void NyShxShapeReader::bulgeArc(int dx, int dy, int bulge)
{
  const NyGePoint2d p0 = current;
  const NyGePoint2d p1(p0.x + dx * scaleX, p0.y + dy * scaleY);
  if (bulge == 0)
  {
    startRun(p0);
    moveTo(p1);
    return;
  }
  const double ddx = p1.x - p0.x, ddy = p1.y - p0.y;
  const double length = std::sqrt(ddx * ddx + ddy * ddy);
  const double h = bulge / 127.0 * length / 2.0;
  // The arc's middle lies on the right of p0 -> p1 for a positive sagitta.
  const NyGePoint2d right(ddy / length, -ddx / length);
  const NyGePoint2d mid((p0.x + p1.x) / 2 + right.x * h, (p0.y + p1.y) / 2 + right.y * h);
  // Centre of the circle through p0, mid and p1.
  const double ax = p0.x, ay = p0.y, bx = mid.x, by = mid.y, cx = p1.x, cy = p1.y;
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::fabs(d) > kTol)
  {
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const NyGePoint2d c((a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                        (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d);
    const double r = std::hypot(p0.x - c.x, p0.y - c.y);
    const double alpha0 = std::atan2(p0.y - c.y, p0.x - c.x);
    const double alpha1 = std::atan2(p1.y - c.y, p1.x - c.x);
    double from = h >= 0 ? alpha0 : alpha1;
    double to = h >= 0 ? alpha1 : alpha0;
    if (from > to) to += 2 * kPi;
    const bool saved = penDown;
    penDown = true;
    drawArc(c, from, to, r);
    penDown = saved;
  }
  current = p1;
  startRun(p1);
}

void NyShxShapeReader::skipCode()
{
  const NyUInt8 code = readByte();
  switch (code)
  {
  case 3:
  case 4:
    readByte();
    break;
  case 7:
    if (fontKind & NyFont::kUnifont)
      readU16();
    else if (fontKind & NyFont::kBigFont)
    {
      if (readByte() == 0)
        for (int i = 0; i < 6; ++i)
          readByte();
    }
    else
      readByte();
    break;
  case 8:
    readByte();
    readByte();
    break;
  case 9:
    for (;;)
    {
      const NyInt8 dx = readSigned(), dy = readSigned();
      if (dx == 0 && dy == 0) break;
    }
    break;
  case 10:
    readByte();
    readByte();
    break;
  case 11:
    for (int i = 0; i < 5; ++i)
      readByte();
    break;
  case 12:
    for (int i = 0; i < 3; ++i)
      readByte();
    break;
  case 13:
    for (;;)
    {
      const NyInt8 dx = readSigned(), dy = readSigned();
      if (dx == 0 && dy == 0) break;
      readByte();
    }
    break;
  case 14:
    skipCode();
    break;
  default:
    break;
  }
}

NyResult NyShxShapeReader::subshape(const NyShxFont& font)
{
  NyUInt16 number = 0;
  bool extended = false;
  int dx = 0, dy = 0, width = 0, height = 0;
  if (fontKind & NyFont::kUnifont)
  {
    const NyUInt8 high = readByte();
    number = NyUInt16((high << 8) | readByte());
  }
  else if (fontKind & NyFont::kBigFont)
  {
    number = readByte();
    if (number == 0)
    {
      extended = true;
      const NyUInt8 high = readByte();
      number = NyUInt16((high << 8) | readByte());
      dx = readSigned();
      dy = readSigned();
      width = readSigned();
      height = readSigned();
    }
  }
  else
    number = readByte();

  const double savedX = scaleX, savedY = scaleY;
  const NyGePoint2d savedCurrent = current;
  if (extended)
  {
    current.set(current.x + dx * scaleX, current.y + dy * scaleY);
    if (font.subshapeWidth() != 0) scaleX = width * scaleX / font.subshapeWidth();
    if (font.subshapeHeight() != 0) scaleY = scaleY * height / font.subshapeHeight();
  }
  m_returnStack.push_back(m_readPos);
  const bool plainBig = (fontKind & NyFont::kBigFont) && !extended;
  NyGePoint2d end;
  NyResult result = drawShape(font, number, end, !plainBig);
  NyFont* companion = font.companion();
  if (result != eOk && (fontKind & NyFont::kBigFont) && companion)
  {
    if (const NyShxFont* other = dynamic_cast<const NyShxFont*>(companion))
    {
      NyShxShapeReader second(*other, includePenUps);
      second.buildRuns = buildRuns;
      second.props = props;
      second.output = output;
      second.emitGeometry = emitGeometry;
      second.positionStack = positionStack;
      second.fontKind = other->kindFlags();
      second.current = current;
      const double above = font.aboveBaseline() == 0.0 ? 1.0 : font.aboveBaseline();
      const double otherAbove = other->aboveBaseline() == 0.0 ? 1.0 : other->aboveBaseline();
      second.scaleX = scaleX * above / otherAbove;
      second.scaleY = scaleY * above / otherAbove;
      NyGePoint2d secondEnd;
      result = second.drawShape(*other, number, secondEnd, true);
      box.extend(second.box.min);
      box.extend(second.box.max);
      drewSomething = second.drewSomething;
      current = secondEnd;
    }
  }
  m_readPos = m_returnStack.back();
  m_returnStack.pop_back();
  if (extended)
  {
    scaleX = savedX;
    scaleY = savedY;
    current = savedCurrent;
  }
  return result;
}

NyResult NyShxShapeReader::drawShape(const NyShxFont& font, NyUInt16 number, NyGePoint2d& end,
                                     bool skipVertical)
{
  auto found = font.shapes().find(number);
  if (found == font.shapes().end()) return eKeyNotFound;
  if (m_depth > 3) return eKeyNotFound;
  ++m_depth;
  penDown = true;
  m_readPos = found->second.offset;
  while (readByte() != 0)
  {
  }
  NyResult result = eOk;
  size_t remembered = 0;
  int lastCode = -1;
  for (;;)
  {
    const NyUInt8 code = readByte();
    if (code == 0) break;
    switch (code)
    {
    case 1:
      penDown = true;
      break;
    case 2:
      penDown = false;
      if (lastCode == 1)
      {
        // A dot: the pen went down and up in place.
        box.extend(current);
        drewSomething = true;
      }
      break;
    case 3:
    {
      // A divisor of 0 would make every later coordinate infinite: it is ignored.
      const NyUInt8 n = readByte();
      if (n != 0)
      {
        scaleX /= n;
        scaleY /= n;
      }
      break;
    }
    case 4:
    {
      const NyUInt8 n = readByte();
      scaleX *= n;
      scaleY *= n;
      break;
    }
    case 5:
      if (positionStack)
      {
        positionStack->push_back(current);
        remembered = positionStack->size();
      }
      break;
    case 6:
      if (positionStack && !positionStack->empty())
      {
        const NyGePoint2d top = positionStack->back();
        if (positionStack->size() == remembered)
          current = top;
        else if (std::fabs(current.x) <= kTol && std::fabs(current.y) <= kTol)
          current.set(current.x - top.x, current.y - top.y);
        else
          current = top;
        positionStack->pop_back();
        remembered = positionStack->size();
      }
      break;
    case 7:
      result = subshape(font);
      break;
    case 8:
    {
      const int dx = readSigned(), dy = readSigned();
      startRun(current);
      moveTo(NyGePoint2d(current.x + dx * scaleX, current.y + dy * scaleY));
      break;
    }
    case 9:
    {
      startRun(current);
      for (;;)
      {
        const int dx = readSigned(), dy = readSigned();
        if (dx == 0 && dy == 0) break;
        moveTo(NyGePoint2d(current.x + dx * scaleX, current.y + dy * scaleY));
      }
      break;
    }
    case 10:
    {
      const NyUInt8 radius = readByte();
      const int spec = readSigned();
      octantArc(0, 0, radius, spec);
      break;
    }
    case 11:
    {
      const NyUInt8 startOffset = readByte(), endOffset = readByte();
      const NyUInt8 high = readByte(), low = readByte();
      const int spec = readSigned();
      octantArc(startOffset, endOffset, high * 256.0 + low, spec);
      break;
    }
    case 12:
    {
      const int dx = readSigned(), dy = readSigned(), bulge = readSigned();
      if (dx != 0 || dy != 0) bulgeArc(dx, dy, bulge);
      break;
    }
    case 13:
      for (;;)
      {
        const int dx = readSigned(), dy = readSigned();
        if (dx == 0 && dy == 0) break;
        bulgeArc(dx, dy, readSigned());
      }
      break;
    case 14:
      if (!(props.flags & NyFontRenderProps::kVertical) || skipVertical) skipCode();
      break;
    default:
    {
      const int length = code >> 4, direction = code & 0xF;
      startRun(current);
      moveTo(NyGePoint2d(current.x + length * scaleX * kDirX[direction],
                         current.y + length * scaleY * kDirY[direction]));
      break;
    }
    }
    if (result != eOk) break;
    lastCode = code;
  }
  end = current;
  flush();
  --m_depth;
  return result;
}
