// NyGiTextEngine: the character loop that places glyphs of SHX and TrueType fonts.
#include "Gi/NyGiTextEngine.h"

#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyFont.h"
#include "NyShxFont.h"
#include "NyTextIterator.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace
{
const double kTol = 1e-10;
const double kPi = 3.14159265358979323846;

// Passes font geometry on through the glyph matrix of the character being drawn. Arcs and
// circles stay curves under a similarity and are sampled otherwise; with an extrusion only
// curves go on, carrying it.
class GlyphSink : public NyGiEmptyGeometry
{
public:
  GlyphSink(NyGiConveyorGeometry& dest, const NyGeVector3d* extrusion)
      : m_dest(dest), m_pExtrusion(extrusion)
  {
  }
  void setMatrix(const NyGeMatrix3d& m)
  {
    m_matrix = m;
    m_similar = m.isUniScaledOrtho();
    m_normal = NyGeVector3d(m(0, 2), m(1, 2), m(2, 2));
    const NyGeVector3d x(m(0, 0), m(1, 0), m(2, 0)), y(m(0, 1), m(1, 1), m(2, 1));
    m_normal = x.crossProduct(y);
    if (!m_normal.isZeroLength()) m_normal.normalize();
  }

  void polylineProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker marker) override
  {
    if (n <= 0 || !pts) return;
    transformAll(n, pts);
    m_dest.polylineProc(n, m_points.data(), &m_normal, m_pExtrusion, marker);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d*,
                   const NyGeVector3d*) override
  {
    if (m_pExtrusion || n <= 0 || !pts) return;
    transformAll(n, pts);
    m_dest.polygonProc(n, m_points.data(), &m_normal, nullptr);
  }
  void shellProc(NyInt32 n, const NyGePoint3d* pts, NyInt32 listSize, const NyInt32* list,
                 const NyGiEdgeData* edges, const NyGiFaceData* faces,
                 const NyGiVertexData* vertices) override
  {
    if (m_pExtrusion || n <= 0 || !pts) return;
    transformAll(n, pts);
    // Face normals follow the text plane.
    std::vector<NyGeVector3d> normals;
    NyGiFaceData data;
    const NyGiFaceData* pass = faces;
    if (faces && faces->normals())
    {
      int loops = 0;
      for (NyInt32 i = 0; i < listSize;)
      {
        const int count = list[i] < 0 ? -list[i] : list[i];
        if (list[i] > 0) ++loops;
        i += count + 1;
      }
      normals.assign(size_t(loops > 0 ? loops : 1), m_normal);
      data.setNormals(normals.data());
      pass = &data;
    }
    m_dest.shellProc(n, m_points.data(), listSize, list, edges, pass, vertices);
  }
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d*) override
  {
    // Three points of the circle in the glyph's plane.
    const NyGePoint3d a(center.x + radius, center.y, center.z);
    const NyGePoint3d b(center.x, center.y + radius, center.z);
    const NyGePoint3d c(center.x - radius, center.y, center.z);
    if (m_similar)
      m_dest.circleProc(m_matrix * a, m_matrix * b, m_matrix * c, m_pExtrusion);
    else
      sampleArc(center, radius, 0.0, 2 * kPi);
  }
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& mid, const NyGePoint3d& end,
                       NyGiArcType type, const NyGeVector3d*) override
  {
    if (m_similar)
    {
      m_dest.circularArcProc(m_matrix * start, m_matrix * mid, m_matrix * end, type, m_pExtrusion);
      return;
    }
    // The circle through the three points, sampled from start through mid to end.
    const double ax = start.x, ay = start.y, bx = mid.x, by = mid.y, cx = end.x, cy = end.y;
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) <= kTol)
    {
      const NyGePoint3d line[2] = {start, end};
      polylineProc(2, line, nullptr, nullptr, -1);
      return;
    }
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const NyGePoint3d centre((a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                             (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d, start.z);
    const double r = std::hypot(ax - centre.x, ay - centre.y);
    double a0 = std::atan2(ay - centre.y, ax - centre.x);
    double am = std::atan2(by - centre.y, bx - centre.x);
    double a1 = std::atan2(cy - centre.y, cx - centre.x);
    // Counter-clockwise when the middle lies between start and end going that way.
    auto ccwFrom = [](double from, double to)
    {
      double s = to - from;
      while (s < 0)
        s += 2 * kPi;
      return s;
    };
    double sweep = ccwFrom(a0, a1);
    if (ccwFrom(a0, am) > sweep) sweep = sweep - 2 * kPi;
    sampleArc(centre, r, a0, sweep);
  }

private:
  void transformAll(NyInt32 n, const NyGePoint3d* pts)
  {
    m_points.resize(size_t(n));
    for (NyInt32 i = 0; i < n; ++i)
      m_points[size_t(i)] = m_matrix * pts[i];
  }
  void sampleArc(const NyGePoint3d& c, double r, double a0, double sweep)
  {
    const int steps = std::max(8, int(std::fabs(sweep) / (2 * kPi) * 64));
    std::vector<NyGePoint3d> pts;
    for (int i = 0; i <= steps; ++i)
    {
      const double a = a0 + sweep * i / steps;
      pts.push_back(m_matrix * NyGePoint3d(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z));
    }
    m_dest.polylineProc(NyInt32(pts.size()), pts.data(), &m_normal, m_pExtrusion, -1);
  }

  NyGiConveyorGeometry& m_dest;
  const NyGeVector3d* m_pExtrusion;
  NyGeMatrix3d m_matrix;
  bool m_similar = true;
  NyGeVector3d m_normal{0, 0, 1};
  std::vector<NyGePoint3d> m_points;
};

// Collects the box of everything drawn into it.
class BoxSink : public NyGiEmptyGeometry
{
public:
  NyGePoint3d lo{1e20, 1e20, 1e20}, hi{-1e20, -1e20, -1e20};
  bool empty() const { return lo.x > hi.x; }
  void add(const NyGePoint3d& p)
  {
    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker) override
  {
    for (NyInt32 i = 0; i < n; ++i)
      add(pts[i]);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* pts, const NyGeVector3d*,
                   const NyGeVector3d*) override
  {
    for (NyInt32 i = 0; i < n; ++i)
      add(pts[i]);
  }
  void shellProc(NyInt32 n, const NyGePoint3d* pts, NyInt32, const NyInt32*, const NyGiEdgeData*,
                 const NyGiFaceData*, const NyGiVertexData*) override
  {
    for (NyInt32 i = 0; i < n; ++i)
      add(pts[i]);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d*) override
  {
    add(a);
    add(b);
    add(c);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType, const NyGeVector3d*) override
  {
    add(a);
    add(b);
    add(c);
  }
};

struct Layout
{
  NyFont* font = nullptr;
  NyFont* bigFont = nullptr;
  double height = 1.0, bigHeight = 1.0;
};

double fontHeight(const NyFont* font)
{
  const double h = font ? font->aboveBaseline() : 1.0;
  return std::fabs(h) <= kTol ? 1.0 : h;
}

// The character loop: draws every character into the sink through `base` (text units: one
// unit = one text height) and answers the pen position after the last character.
NyGePoint3d drawCharacters(GlyphSink* sink, const NyGeMatrix3d& base, const NyGiContext* context,
                           const wchar_t* text, int length, bool raw, const NyGiTextStyle& style,
                           bool singleShape, NyUInt16 renderFlags = 0)
{
  Layout layout;
  layout.font = style.font();
  layout.bigFont = style.bigFont();
  NyGePoint3d pen(0, 0, 0);
  if (!layout.font || !text || length == 0) return pen;
  if (length < 0) length = int(std::wcslen(text));
  layout.height = fontHeight(layout.font);
  layout.bigHeight = fontHeight(layout.bigFont);

  NyFontRenderProps props;
  props.spacingFactor = style.trackingPercent();
  if (style.isVertical()) props.flags |= NyFontRenderProps::kVertical;
  if (context) props.quality = NyUInt16(context->textQualityPercent());
  props.flags |= renderFlags;

  auto matrixFor = [&](double height)
  {
    NyGeMatrix3d m = base;
    m.postMultBy(NyGeMatrix3d::translation(NyGeVector3d(pen.x, pen.y, 0.0)));
    m.postMultBy(NyGeMatrix3d::scaling(1.0 / height));
    return m;
  };

  NyShxFont* shx = layout.font->isShxKind() ? dynamic_cast<NyShxFont*>(layout.font) : nullptr;
  NyShxFont* bigShx = layout.bigFont && layout.bigFont->isShxKind()
                          ? dynamic_cast<NyShxFont*>(layout.bigFont)
                          : nullptr;
  NyGePoint2d advance;
  if (singleShape && shx && length == 1)
  {
    if (sink) sink->setMatrix(matrixFor(layout.height));
    shx->renderCharToConveyor(text[0], advance, sink, props);
    return pen;
  }

  NyShxTextState* state = createShxTextState(shx != nullptr);
  NyShxTextState* bigState = createShxTextState(bigShx != nullptr);
  NyTextIterator it(text, length, raw, CP_CURRENT, layout.font, layout.bigFont);
  try
  {
    for (;;)
    {
      const int ch = it.nextChar();
      const NyCharProperties& p = it.properties();
      if (ch == 0)
      {
        if (it.isSeparator()) continue;
        break;
      }
      NyUInt16 flags = NyUInt16(
          props.flags & ~(NyFontRenderProps::kUnderline | NyFontRenderProps::kOverline |
                          NyFontRenderProps::kStrikeThrough | NyFontRenderProps::kLastChar));
      if (p.underline) flags |= NyFontRenderProps::kUnderline;
      if (p.overline) flags |= NyFontRenderProps::kOverline;
      if (p.strikethrough) flags |= NyFontRenderProps::kStrikeThrough;
      if (p.lastChar) flags |= NyFontRenderProps::kLastChar;
      NyFontRenderProps charProps = props;
      charProps.flags = flags;
      const bool big = p.inBigFont && layout.bigFont;
      NyFont* font = big ? layout.bigFont : layout.font;
      const double height = big ? layout.bigHeight : layout.height;
      if (sink) sink->setMatrix(matrixFor(height));
      advance.set(0, 0);
      NyResult result;
      if (big && bigShx)
        result = drawShxCharToConveyor(bigShx, ch, advance, sink, charProps, &bigState);
      else if (!big && shx)
        result = drawShxCharToConveyor(shx, ch, advance, sink, charProps, &state);
      else
        result = font->renderCharToConveyor(ch, advance, sink, charProps);
      (void)result;
      pen.x += advance.x / height;
      pen.y += advance.y / height;
    }
  }
  catch (...)
  {
    destroyShxTextState(state);
    destroyShxTextState(bigState);
    throw;
  }
  destroyShxTextState(state);
  destroyShxTextState(bigState);
  return pen;
}

NyGeMatrix3d planeMatrix(const NyGePoint3d& position, const NyGeVector3d& u, const NyGeVector3d& v)
{
  NyGeVector3d n = u.crossProduct(v);
  if (!n.isZeroLength()) n.normalize();
  NyGeMatrix3d m;
  m.setCoordSystem(position, u, v, n);
  return m;
}
} // namespace

void nyGiDrawText(NyGiConveyorGeometry& geometry, const NyGiContext* context,
                  const NyGePoint3d& position, const NyGeVector3d& u, const NyGeVector3d& v,
                  const wchar_t* text, int length, bool raw, const NyGiTextStyle& style,
                  const NyGeVector3d* extrusion, NyUInt16 renderFlags)
{
  if (!text || length == 0 || !style.font()) return;
  const bool shapeFont = style.font()->isShxKind();
  GlyphSink sink(geometry, shapeFont ? extrusion : nullptr);
  drawCharacters(&sink, planeMatrix(position, u, v), context, text, length, raw, style, false,
                 renderFlags);
}

void nyGiDrawShape(NyGiConveyorGeometry& geometry, const NyGiContext* context,
                   const NyGePoint3d& position, const NyGeVector3d& u, const NyGeVector3d& v,
                   int shapeNumber, const NyGiTextStyle& style, const NyGeVector3d* extrusion)
{
  if (!style.font()) return;
  const wchar_t text[2] = {wchar_t(shapeNumber), 0};
  GlyphSink sink(geometry, style.font()->isShxKind() ? extrusion : nullptr);
  drawCharacters(&sink, planeMatrix(position, u, v), context, text, 1, true, style, true);
}

bool nyGiTextExtents(const NyGiContext* context, const NyGiTextStyle& style, const wchar_t* text,
                     int length, NyUInt32 flags, NyGePoint3d& min, NyGePoint3d& max,
                     NyGePoint3d* endPos)
{
  if (!style.font()) return false;
  const double size = style.textSize();
  const double width = std::fabs(style.xScale()) <= kTol ? 1.0 : style.xScale();
  NyGeMatrix3d base;
  base.setToScaling(NyGeScale3d(size * width, size, 1.0));
  BoxSink box;
  GlyphSink sink(box, nullptr);
  const NyGePoint3d pen =
      drawCharacters(&sink, base, context, text, length, (flags & 4) != 0, style, false);
  const NyGePoint3d end(pen.x * size * width, pen.y * size, 0.0);
  if (endPos) *endPos = end;
  if (flags & 0x40)
  {
    // The cell: the advance from the baseline to the text size.
    min.set(std::min(0.0, end.x), std::min(0.0, end.y), 0.0);
    max.set(std::max(0.0, end.x), std::max(end.y, size), 0.0);
    if (style.isVertical())
    {
      min.set(0.0, std::min(0.0, end.y), 0.0);
      max.set(size * width, 0.0, 0.0);
    }
    return true;
  }
  if (box.empty())
  {
    min.set(std::min(0.0, end.x), std::min(0.0, end.y), 0.0);
    max.set(std::max(0.0, end.x), std::max(0.0, end.y), 0.0);
    return true;
  }
  min.set(box.lo.x, box.lo.y, 0.0);
  max.set(box.hi.x, box.hi.y, 0.0);
  return true;
}
