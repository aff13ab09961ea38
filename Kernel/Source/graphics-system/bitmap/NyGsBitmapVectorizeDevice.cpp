// NyGsBitmapVectorizeDevice: the pixel buffer, its raster face, the clip state and the
// rasterizer routines for points, lines, discs, wide lines and triangles.
#include "Gs/NyGsBitmapVectorizeDevice.h"

#include "Ge/NyGeVector2d.h"
#include "Gs/NyGsModel.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Beyond 2^52 a double has no fraction left to round.
const double kNoFraction = 4503599627370496.0;

inline NyUInt8 blueOf(NyUInt32 c)
{
  return static_cast<NyUInt8>(c >> 16);
}
inline NyUInt8 greenOf(NyUInt32 c)
{
  return static_cast<NyUInt8>(c >> 8);
}
inline NyUInt8 redOf(NyUInt32 c)
{
  return static_cast<NyUInt8>(c);
}
inline int alphaOf(NyUInt32 c)
{
  return static_cast<int>(c >> 24);
}

// d - (((d - s) * a) >> 8) with an arithmetic shift, so the quotient rounds toward minus
// infinity.
inline NyUInt8 blend(int d, int s, int a)
{
  const int diff = (d - s) * a;
  const int shifted = diff >= 0 ? (diff >> 8) : -((-diff + 255) >> 8);
  return static_cast<NyUInt8>(d - shifted);
}
} // namespace

// ---------------------------------------------------------------------------------------
// Raster face.

NyRxObject* NyGsBitmapVectorizeDevice::RasterFace::queryX(const NyRxClass* protocolClass) const
{
  if (protocolClass && NyGiRasterImage::desc() &&
      (protocolClass == NyGiRasterImage::desc() || protocolClass == NyRxObject::desc()))
  {
    const_cast<RasterFace*>(this)->addRef();
    return const_cast<RasterFace*>(this);
  }
  // The protocol extensions of the raster image class (the conversion among them), then the
  // device's other faces.
  if (NyRxObject* answer = NyGiRasterImage::queryX(protocolClass)) return answer;
  return m_pDevice->queryX(protocolClass);
}

void NyGsBitmapVectorizeDevice::RasterFace::scanLines(NyUInt8* buffer, NyUInt32 firstLine,
                                                      NyUInt32 lineCount) const
{
  if (!m_pDevice->m_pPixels || !buffer) return;
  const NyUInt64 size = m_pDevice->m_scanLineSize;
  if (static_cast<NyUInt64>(firstLine) + lineCount > m_pDevice->m_height)
    throw NyError(eInvalidIndex);
  std::memcpy(buffer, m_pDevice->m_pPixels + size * firstLine, size * lineCount);
}

PixelFormatInfo NyGsBitmapVectorizeDevice::RasterFace::pixelFormat() const
{
  // The record says 32 bits although the pixels are three bytes: the alpha slot is declared
  // for consumers that expand to blue, green, red, alpha.
  PixelFormatInfo format;
  format.setBGRA();
  return format;
}

// ---------------------------------------------------------------------------------------
// Device.

NyGsBitmapVectorizeDevice::NyGsBitmapVectorizeDevice() : m_rasterFace(this) {}

NyGsBitmapVectorizeDevice::~NyGsBitmapVectorizeDevice() = default;

NySmartPtr<NyGsModel> NyGsBitmapVectorizeDevice::createModel()
{
  return NySmartPtr<NyGsModel>();
}

NyInt64 NyGsBitmapVectorizeDevice::roundPixel(double v)
{
  if (!(std::fabs(v) < kNoFraction))
  {
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return std::numeric_limits<NyInt64>::max();
    if (v <= -9.2e18) return std::numeric_limits<NyInt64>::min();
    return static_cast<NyInt64>(v);
  }
  const double n = std::floor(v);
  return static_cast<NyInt64>(v - n >= 0.5 ? n + 1.0 : n);
}

bool NyGsBitmapVectorizeDevice::isDirectImage(const NyGiRasterImage* image)
{
  if (!image) return false;
  const NyUInt32 depth = image->colorDepth();
  return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

NyGsColorConverter* NyGsBitmapVectorizeDevice::colorConverter()
{
  NySmartPtr<NyRxDictionary> props = properties();
  if (!props || !props->has(NyString(L"ColorConverter"))) return nullptr;
  NyRxObjectPtr stored = props->getAt(NyString(L"ColorConverter"));
  // The dictionary keeps the object alive; the caller borrows it.
  return dynamic_cast<NyGsColorConverter*>(stored.get());
}

void NyGsBitmapVectorizeDevice::prepareBuffer()
{
  const NyInt64 w = outputWidth();
  const NyInt64 h = outputHeight();
  if (w < 0 || h < 0 || w > 0xFFFFFFFFLL || h > 0xFFFFFFFFLL) throw NyError(eArithmeticOverflow);
  const NyUInt32 stride = NyGiRasterImage::scanLineSizeFor(static_cast<NyUInt32>(w), 24, 4);
  const NyUInt64 bytes = static_cast<NyUInt64>(stride) * static_cast<NyUInt64>(h);
  // A size the 32-bit array length cannot hold is refused before anything is allocated.
  if ((w && stride / 3 < static_cast<NyUInt64>(w)) || bytes > 0x7FFFFFFFULL)
    throw NyError(eOutOfMemory);
  NyArray<NyUInt8> buffer;
  buffer.resize(static_cast<NyUInt32>(bytes));
  m_buffer = buffer;
  m_width = static_cast<NyUInt32>(w);
  m_height = static_cast<NyUInt32>(h);
  m_scanLineSize = stride;
  m_clipRect.m_min = {0, 0};
  m_clipRect.m_max = {static_cast<NyInt64>(m_width) - 1, static_cast<NyInt64>(m_height) - 1};
  m_pPixels = m_buffer.isEmpty() ? nullptr : m_buffer.data();

  NyUInt32 background = getBackgroundColor();
  if (NyGsColorConverter* converter = colorConverter())
    if (converter->convertBackgroundColor()) background = converter->convertColor(background);
  const NyUInt8 b = blueOf(background), g = greenOf(background), r = redOf(background);
  for (NyUInt32 row = 0; row < m_height; ++row)
  {
    NyUInt8* p = m_pPixels + static_cast<NyUInt64>(row) * m_scanLineSize;
    for (NyUInt32 col = 0; col < m_width; ++col, p += 3)
    {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  invalidate();
}

void NyGsBitmapVectorizeDevice::bitmapUpdate(NyGsDCRect* updatedRect)
{
  if (!isValid()) prepareBuffer();
  NyGsBaseVectorizeDevice::update(updatedRect);
}

void NyGsBitmapVectorizeDevice::update(NyGsDCRect* updatedRect)
{
  bitmapUpdate(updatedRect);
}

// ---------------------------------------------------------------------------------------
// Clip state.

void NyGsBitmapVectorizeDevice::setClipRectangle(NyInt64 x0, NyInt64 y0, NyInt64 x1, NyInt64 y1)
{
  const NyInt64 h = m_height;
  m_clipRect.m_min.x = std::max<NyInt64>(std::min(x0, x1), 0);
  m_clipRect.m_max.x = std::min<NyInt64>(std::max(x0, x1), static_cast<NyInt64>(m_width) - 1);
  m_clipRect.m_min.y = std::max<NyInt64>(h - std::max(y0, y1), 0);
  m_clipRect.m_max.y = std::min<NyInt64>(h - std::min(y0, y1), h - 1);
}

void NyGsBitmapVectorizeDevice::setClipMask(NyInt64 originX, NyInt64 originRow, NyInt32 width,
                                            NyInt32 height, const NyUInt8* mask)
{
  m_maskX = originX;
  m_maskRow = originRow;
  m_maskWidth = width;
  m_maskHeight = height;
  m_pMask = mask;
}

bool NyGsBitmapVectorizeDevice::maskAllows(NyInt64 column, NyInt64 row) const
{
  if (!m_pMask) return true;
  const NyInt64 mx = column - m_maskX, my = row - m_maskRow;
  if (mx < 0 || my < 0 || mx >= m_maskWidth || my >= m_maskHeight) return false;
  return m_pMask[my * m_maskWidth + mx] != 0;
}

void NyGsBitmapVectorizeDevice::writePixel(NyUInt8* p, NyUInt32 color, int alpha) const
{
  if (alpha >= 255)
  {
    p[0] = blueOf(color);
    p[1] = greenOf(color);
    p[2] = redOf(color);
  }
  else if (alpha > 0)
  {
    p[0] = blend(p[0], blueOf(color), alpha);
    p[1] = blend(p[1], greenOf(color), alpha);
    p[2] = blend(p[2], redOf(color), alpha);
  }
}

// ---------------------------------------------------------------------------------------
// Points, lines, discs.

void NyGsBitmapVectorizeDevice::drawPoint(NyInt64 x, NyInt64 y, NyUInt32 color)
{
  const NyInt64 row = static_cast<NyInt64>(m_height) - y;
  if (!m_pPixels || x < m_clipRect.m_min.x || x > m_clipRect.m_max.x || row < m_clipRect.m_min.y ||
      row > m_clipRect.m_max.y || !maskAllows(x, row))
    return;
  writePixel(m_pPixels + row * m_scanLineSize + 3 * x, color, alphaOf(color));
}

void NyGsBitmapVectorizeDevice::drawLine(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1,
                                         NyUInt32 color)
{
  const int alpha = alphaOf(color);
  if (!m_pPixels || alpha == 0) return;
  NyInt64 ax = x0, ar = static_cast<NyInt64>(m_height) - y0;
  NyInt64 bx = x1, br = static_cast<NyInt64>(m_height) - y1;
  // Clip one axis against one bound: moves the endpoint beyond it onto it.
  auto clip = [](NyInt64& a, NyInt64& ac, NyInt64& b, NyInt64& bc, NyInt64 bound,
                 bool below) -> bool
  {
    const bool aOut = below ? a < bound : a > bound;
    const bool bOut = below ? b < bound : b > bound;
    if (aOut && bOut) return false;
    auto move = [bound](NyInt64& p, NyInt64& pc, NyInt64 q, NyInt64 qc) -> bool
    {
      const NyInt64 c = pc + (qc - pc) * (bound - p) / (q - p);
      if (c < std::numeric_limits<NyInt32>::min() || c > std::numeric_limits<NyInt32>::max())
        return false;
      p = bound;
      pc = c;
      return true;
    };
    if (aOut) return move(a, ac, b, bc);
    if (bOut) return move(b, bc, a, ac);
    return true;
  };
  const NyGsDCRect& c = m_clipRect;
  if (!clip(ax, ar, bx, br, c.m_min.x, true) || !clip(ax, ar, bx, br, c.m_max.x, false) ||
      !clip(ar, ax, br, bx, c.m_min.y, true) || !clip(ar, ax, br, bx, c.m_max.y, false))
    return;

  auto put = [&](NyInt64 x, NyInt64 r)
  {
    if (m_pMask && !maskAllows(x, r)) return;
    writePixel(m_pPixels + r * m_scanLineSize + 3 * x, color, alpha);
  };
  const NyInt64 dx = std::llabs(bx - ax), dr = std::llabs(br - ar);
  const NyInt64 sx = bx >= ax ? 1 : -1, sr = br >= ar ? 1 : -1;
  NyInt64 x = ax, r = ar;
  put(x, r);
  // The major axis steps every time, the minor one when the error term is positive (a tie
  // does not step it).
  const bool xMajor = dx >= dr;
  NyInt64& major = xMajor ? x : r;
  NyInt64& minor = xMajor ? r : x;
  const NyInt64 dMajor = xMajor ? dx : dr, dMinor = xMajor ? dr : dx;
  const NyInt64 sMajor = xMajor ? sx : sr, sMinor = xMajor ? sr : sx;
  NyInt64 e = 2 * dMinor - dMajor;
  for (NyInt64 i = 0; i < dMajor; ++i)
  {
    if (e > 0)
    {
      minor += sMinor;
      e += 2 * dMinor - 2 * dMajor;
    }
    else
      e += 2 * dMinor;
    major += sMajor;
    put(x, r);
  }
}

void NyGsBitmapVectorizeDevice::blendPixel(NyInt64 column, NyInt64 row, int red, int green,
                                           int blue, double coverage, int alpha)
{
  if (!m_pPixels || column < m_clipRect.m_min.x || column > m_clipRect.m_max.x ||
      row < m_clipRect.m_min.y || row > m_clipRect.m_max.y || !maskAllows(column, row))
    return;
  const int w = static_cast<int>(coverage * alpha);
  if (w <= 0) return;
  const NyUInt32 color = static_cast<NyUInt32>(red & 0xFF) |
                         (static_cast<NyUInt32>(green & 0xFF) << 8) |
                         (static_cast<NyUInt32>(blue & 0xFF) << 16);
  writePixel(m_pPixels + row * m_scanLineSize + 3 * column, color, w > 254 ? 255 : w);
}

void NyGsBitmapVectorizeDevice::drawSmoothLine(NyUInt32 color, double x0, double y0, double x1,
                                               double y1)
{
  if (!m_pPixels) return;
  double r0 = static_cast<double>(m_height) - y0, r1 = static_cast<double>(m_height) - y1;
  const double minX = static_cast<double>(m_clipRect.m_min.x);
  const double maxX = static_cast<double>(m_clipRect.m_max.x);
  const double minR = static_cast<double>(m_clipRect.m_min.y);
  const double maxR = static_cast<double>(m_clipRect.m_max.y);
  // Moves (a, ac) onto bound when it lies beyond it; false when both ends lie beyond.
  auto clip = [](double& a, double& ac, double b, double bc, double bound, bool below)
  {
    const bool aOut = below ? a < bound : a > bound;
    if (!aOut) return true;
    const bool bOut = below ? b < bound : b > bound;
    if (bOut) return false;
    ac = ac + (bc - ac) * (bound - a) / (b - a);
    a = bound;
    return true;
  };
  if (!clip(x0, r0, x1, r1, minX, true) || !clip(x0, r0, x1, r1, maxX, false) ||
      !clip(x1, r1, x0, r0, minX, true) || !clip(x1, r1, x0, r0, maxX, false) ||
      !clip(r0, x0, r1, x1, minR, true) || !clip(r0, x0, r1, x1, maxR, false) ||
      !clip(r1, x1, r0, x0, minR, true) || !clip(r1, x1, r0, x0, maxR, false))
    return;
  const int red = redOf(color), green = greenOf(color), blue = blueOf(color);
  const int alpha = alphaOf(color);
  const bool xMajor = std::fabs(x1 - x0) > std::fabs(r1 - r0);
  double ms = xMajor ? x0 : r0, ns = xMajor ? r0 : x0;
  double me = xMajor ? x1 : r1, ne = xMajor ? r1 : x1;
  if (me < ms)
  {
    std::swap(ms, me);
    std::swap(ns, ne);
  }
  const double g = me - ms != 0.0 ? (ne - ns) / (me - ms) : 0.0;
  auto plot = [&](double m, double n, double coverage)
  {
    const NyInt64 mi = static_cast<NyInt64>(m), ni = static_cast<NyInt64>(n);
    if (xMajor)
      blendPixel(mi, ni, red, green, blue, coverage, alpha);
    else
      blendPixel(ni, mi, red, green, blue, coverage, alpha);
  };
  auto frac = [](double v) { return v - std::trunc(v); };
  const double m0 = std::trunc(ms + 0.5);
  double c = (m0 - ms) * g + ns;
  const double gap = 1.0 - ((ms + 0.5) - m0);
  plot(m0, std::trunc(c), (1.0 - frac(c)) * gap);
  plot(m0, std::trunc(c) + 1.0, frac(c) * gap);
  const double m1 = std::trunc(me + 0.5);
  const double c1 = (m1 - me) * g + ne;
  const double gap1 = (me + 0.5) - m1;
  plot(m1, std::trunc(c1), (1.0 - frac(c1)) * gap1);
  plot(m1, std::trunc(c1) + 1.0, frac(c1) * gap1);
  for (double m = m0 + 1.0; m < m1; m += 1.0)
  {
    c += g;
    plot(m, std::trunc(c), 1.0 - frac(c));
    plot(m, std::trunc(c) + 1.0, frac(c));
  }
}

void NyGsBitmapVectorizeDevice::fillDisc(NyInt32 x, NyInt32 y, NyUInt32 color, double radius)
{
  if (!m_pPixels) return;
  const NyInt64 d = roundPixel(2.0 * radius);
  if (d < 2)
  {
    drawPoint(x, y, color);
    return;
  }
  const int alpha = alphaOf(color);
  const NyInt64 h = d / 2;
  const NyInt64 c = static_cast<NyInt64>(m_height) - y - 1;
  const NyGsDCRect& clip = m_clipRect;
  if (x - h > clip.m_max.x || x + h < clip.m_min.x || c + 1 - h > clip.m_max.y ||
      c + 1 + h < clip.m_min.y)
    return;
  // Only the rows inside the clip rectangle are visited, however large the disc.
  const NyInt64 kFirst = std::max<NyInt64>(-h, clip.m_min.y - c);
  const NyInt64 kLast = std::min<NyInt64>(h, clip.m_max.y - c);
  for (NyInt64 k = kFirst; k <= kLast; ++k)
  {
    const NyInt64 w = roundPixel(2.0 * std::sqrt(double(h) * double(h) - double(k) * double(k)));
    const NyInt64 row = c + k;
    if (w <= 0 || row < clip.m_min.y || row > clip.m_max.y) continue;
    const NyInt64 first = std::max<NyInt64>(x - w / 2, clip.m_min.x);
    const NyInt64 last = std::min<NyInt64>(x - w / 2 + w, clip.m_max.x);
    NyUInt8* p = m_pPixels + row * m_scanLineSize + 3 * first;
    for (NyInt64 col = first; col <= last; ++col, p += 3)
      if (!m_pMask || maskAllows(col, row)) writePixel(p, color, alpha);
  }
}

void NyGsBitmapVectorizeDevice::drawWideLine(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1,
                                             NyInt32 width, NyUInt32 color)
{
  const double h = width * 0.5;
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  if (std::fabs(dx * dx + dy * dy) > 1e-10)
  {
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ox = -dy / len * h, oy = dx / len * h;
    auto R = [](double v) { return static_cast<NyInt32>(roundPixel(v)); };
    fillTriangle(R(x0 + ox), R(y0 + oy), R(x1 + ox), R(y1 + oy), R(x1 - ox), R(y1 - oy), color);
    fillTriangle(R(x0 + ox), R(y0 + oy), R(x1 - ox), R(y1 - oy), R(x0 - ox), R(y0 - oy), color);
    fillDisc(x0, y0, color, h);
  }
  fillDisc(x1, y1, color, h);
}

// ---------------------------------------------------------------------------------------
// Triangles.

void NyGsBitmapVectorizeDevice::fillSpan(NyInt64 scanLine, double leftX, double rightX,
                                         const double* leftC, const double* rightC, bool gouraud,
                                         NyUInt32 color, int alpha)
{
  NyInt64 first = roundPixel(leftX), last = roundPixel(rightX);
  if (first > last) return;
  const NyInt64 row = static_cast<NyInt64>(m_height) - 1 - scanLine;
  const NyInt64 cutLeft = std::max<NyInt64>(m_clipRect.m_min.x - first, 0);
  const NyInt64 width = last - first + 1;
  const NyInt64 from = first + cutLeft;
  const NyInt64 to = std::min<NyInt64>(last, m_clipRect.m_max.x);
  if (from > to) return;
  NyUInt8* p = m_pPixels + row * m_scanLineSize + 3 * from;
  double step[3] = {0, 0, 0};
  if (gouraud && width > 0)
    for (int i = 0; i < 3; ++i)
      step[i] = (rightC[i] - leftC[i]) / static_cast<double>(width);
  NyInt64 k = cutLeft;
  for (NyInt64 col = from; col <= to; ++col, ++k, p += 3)
  {
    if (m_pMask && !maskAllows(col, row)) continue;
    if (m_texturing)
    {
      const double kk = static_cast<double>(k);
      writeTexel(p, leftC[0] + kk * step[0], leftC[1] + kk * step[1], alpha);
    }
    else if (gouraud)
    {
      const double kk = static_cast<double>(k);
      const NyUInt32 red = static_cast<NyUInt32>(std::trunc(leftC[0] + kk * step[0])) & 0xFF;
      const NyUInt32 green = static_cast<NyUInt32>(std::trunc(leftC[1] + kk * step[1])) & 0xFF;
      const NyUInt32 blue = static_cast<NyUInt32>(std::trunc(leftC[2] + kk * step[2])) & 0xFF;
      writePixel(p, red | (green << 8) | (blue << 16), alpha);
    }
    else
      writePixel(p, color, alpha);
  }
}

void NyGsBitmapVectorizeDevice::scanTriangle(const NyInt32* xs, const NyInt32* ys,
                                             const NyUInt32* colors, bool gouraud, NyUInt32 color,
                                             int alpha)
{
  if (!m_pPixels || alpha <= 0) return;
  const NyInt64 yLow = static_cast<NyInt64>(m_height) - 1 - m_clipRect.m_max.y;
  const NyInt64 yHigh = static_cast<NyInt64>(m_height) - m_clipRect.m_min.y;
  const NyInt64 colLow = m_clipRect.m_min.x, colHigh = m_clipRect.m_max.x + 1;
  int codes[3];
  for (int i = 0; i < 3; ++i)
    codes[i] = (xs[i] < colLow ? 1 : 0) | (xs[i] >= colHigh ? 4 : 0) | (ys[i] < yLow ? 2 : 0) |
               (ys[i] > yHigh ? 8 : 0);
  if (codes[0] & codes[1] & codes[2]) return;

  // Corners sorted by y, ties in argument order.
  int order[3] = {0, 1, 2};
  std::stable_sort(order, order + 3, [ys](int a, int b) { return ys[a] < ys[b]; });
  struct Corner
  {
    double x, y, c[3];
  } v[3];
  for (int i = 0; i < 3; ++i)
  {
    const int k = order[i];
    v[i].x = xs[k];
    v[i].y = ys[k];
    const NyUInt32 cc = colors ? colors[k] : 0;
    v[i].c[0] = cc & 0xFF;
    v[i].c[1] = (cc >> 8) & 0xFF;
    v[i].c[2] = (cc >> 16) & 0xFF;
    if (m_texturing)
    {
      v[i].c[0] = m_cornerUV[2 * k];
      v[i].c[1] = m_cornerUV[2 * k + 1];
      v[i].c[2] = 0.0;
    }
  }
  const Corner &L = v[0], &M = v[1], &H = v[2];
  auto span = [&](NyInt64 y, const Corner& a, const Corner& b)
  {
    if (a.x <= b.x)
      fillSpan(y, a.x, b.x, a.c, b.c, gouraud, color, alpha);
    else
      fillSpan(y, b.x, a.x, b.c, a.c, gouraud, color, alpha);
  };
  if (L.y == H.y)
  {
    if (L.y >= yLow && L.y < yHigh)
    {
      const Corner* lo = &v[0];
      const Corner* hi = &v[0];
      for (const Corner& c : v)
      {
        if (c.x < lo->x) lo = &c;
        if (c.x > hi->x) hi = &c;
      }
      span(static_cast<NyInt64>(L.y), *lo, *hi);
    }
    return;
  }
  // An edge walked one scan line at a time.
  struct Edge
  {
    Corner at, step;
    void start(const Corner& a, const Corner& b)
    {
      at = a;
      const double dy = b.y - a.y;
      step.x = (b.x - a.x) / dy;
      for (int i = 0; i < 3; ++i)
        step.c[i] = (b.c[i] - a.c[i]) / dy;
    }
    void advance(double n)
    {
      at.x += step.x * n;
      for (int i = 0; i < 3; ++i)
        at.c[i] += step.c[i] * n;
    }
  };
  Edge longEdge;
  longEdge.start(L, H);
  NyInt64 y = static_cast<NyInt64>(L.y);
  auto walk = [&](Edge& shortEdge, NyInt64 endY, bool byStep)
  {
    if (y < yLow)
    {
      const NyInt64 skip = std::min(yLow, endY) - y;
      if (skip > 0)
      {
        longEdge.advance(static_cast<double>(skip));
        shortEdge.advance(static_cast<double>(skip));
        y += skip;
      }
    }
    // Scan lines at or above yHigh are never drawn: the walk stops there.
    for (; y < endY && y < yHigh; ++y)
    {
      {
        const bool shortLeft =
            byStep ? shortEdge.step.x < longEdge.step.x : shortEdge.at.x < longEdge.at.x;
        const Corner& a = shortLeft ? shortEdge.at : longEdge.at;
        const Corner& b = shortLeft ? longEdge.at : shortEdge.at;
        fillSpan(y, a.x, b.x, a.c, b.c, gouraud, color, alpha);
      }
      longEdge.advance(1.0);
      shortEdge.advance(1.0);
    }
  };
  if (L.y < M.y)
  {
    Edge lower;
    lower.start(L, M);
    walk(lower, static_cast<NyInt64>(M.y), true);
    if (y >= yHigh) return;
  }
  else if (L.y >= yLow && L.y < yHigh)
    span(static_cast<NyInt64>(L.y), L, M);
  if (M.y < H.y)
  {
    Edge upper;
    upper.start(M, H);
    // The scan-line counter carries on; the short edge starts at M's values on line M.y.
    y = static_cast<NyInt64>(M.y);
    walk(upper, static_cast<NyInt64>(H.y), false);
  }
}

// ---------------------------------------------------------------------------------------
// Fixed-point triangles.

void NyGsBitmapVectorizeDevice::fillSpanFixed(NyInt64 scanLine, NyInt64 first, NyInt64 last,
                                              const NyInt64* leftC, const NyInt64* rightC,
                                              bool gouraud, NyUInt32 color, int alpha)
{
  if (first > last || scanLine < 0 || scanLine >= NyInt64(m_height)) return;
  const NyInt64 row = static_cast<NyInt64>(m_height) - 1 - scanLine;
  const NyInt64 width = last - first + 1;
  const NyInt64 cutLeft = std::max<NyInt64>(m_clipRect.m_min.x - first, 0);
  const NyInt64 from = first + cutLeft;
  const NyInt64 to = std::min<NyInt64>(last, m_clipRect.m_max.x);
  if (from > to) return;
  NyInt64 value[3] = {0, 0, 0}, step[3] = {0, 0, 0};
  if (gouraud)
    for (int i = 0; i < 3; ++i)
    {
      step[i] = ((65536 / width) * (rightC[i] - leftC[i])) >> 16;
      value[i] = leftC[i] + cutLeft * step[i];
    }
  NyUInt8* p = m_pPixels + row * m_scanLineSize + 3 * from;
  for (NyInt64 col = from; col <= to; ++col, p += 3)
  {
    if (!m_pMask || maskAllows(col, row))
    {
      if (gouraud)
      {
        const NyUInt32 c = static_cast<NyUInt32>((value[0] >> 16) & 0xFF) |
                           static_cast<NyUInt32>(((value[1] >> 16) & 0xFF) << 8) |
                           static_cast<NyUInt32>(((value[2] >> 16) & 0xFF) << 16);
        writePixel(p, c, alpha);
      }
      else
        writePixel(p, color, alpha);
    }
    for (int i = 0; i < 3; ++i)
      value[i] += step[i];
  }
}

void NyGsBitmapVectorizeDevice::rasterizeFixed(const NyInt32* xs, const NyInt32* ys,
                                               const NyUInt32* colors, bool gouraud, NyUInt32 color,
                                               int alpha)
{
  const NyInt64 yLow = static_cast<NyInt64>(m_height) - 1 - m_clipRect.m_max.y;
  const NyInt64 yHigh = static_cast<NyInt64>(m_height) - m_clipRect.m_min.y;
  int order[3] = {0, 1, 2};
  std::stable_sort(order, order + 3, [ys](int a, int b) { return ys[a] < ys[b]; });
  struct Corner
  {
    NyInt64 x, y, c[3];
  } v[3];
  for (int i = 0; i < 3; ++i)
  {
    const int k = order[i];
    v[i].x = static_cast<NyInt64>(xs[k]) * 65536;
    v[i].y = ys[k];
    const NyUInt32 cc = colors ? colors[k] : 0;
    v[i].c[0] = static_cast<NyInt64>(cc & 0xFF) << 16;
    v[i].c[1] = static_cast<NyInt64>((cc >> 8) & 0xFF) << 16;
    v[i].c[2] = static_cast<NyInt64>((cc >> 16) & 0xFF) << 16;
  }
  const Corner &L = v[0], &M = v[1], &H = v[2];
  auto span = [&](NyInt64 y, const Corner& a, const Corner& b)
  {
    const Corner& l = a.x <= b.x ? a : b;
    const Corner& r = a.x <= b.x ? b : a;
    fillSpanFixed(y, l.x >> 16, r.x >> 16, l.c, r.c, gouraud, color, alpha);
  };
  if (L.y == H.y)
  {
    if (L.y >= yLow && L.y < yHigh)
    {
      const Corner* lo = &v[0];
      const Corner* hi = &v[0];
      for (const Corner& c : v)
      {
        if (c.x < lo->x) lo = &c;
        if (c.x > hi->x) hi = &c;
      }
      span(L.y, *lo, *hi);
    }
    return;
  }
  // An edge in 16.16: the slope is (end - start) times the truncated reciprocal of its height.
  struct Edge
  {
    Corner at, step;
    void start(const Corner& a, const Corner& b)
    {
      at = a;
      const NyInt64 dy = b.y - a.y;
      const NyInt64 inverse = dy > 0 ? 65536 / dy : 0;
      step.x = (b.x - a.x) / 65536 * inverse;
      for (int i = 0; i < 3; ++i)
        step.c[i] = ((b.c[i] - a.c[i]) >> 16) * inverse;
    }
    void advance(NyInt64 n)
    {
      at.x += step.x * n;
      for (int i = 0; i < 3; ++i)
        at.c[i] += step.c[i] * n;
    }
  };
  Edge longEdge;
  longEdge.start(L, H);
  NyInt64 y = L.y;
  auto walk = [&](Edge& shortEdge, NyInt64 endY, bool byStep)
  {
    if (y < yLow)
    {
      const NyInt64 skip = std::min(yLow, endY) - y;
      if (skip > 0)
      {
        longEdge.advance(skip);
        shortEdge.advance(skip);
        y += skip;
      }
    }
    for (; y < endY && y < yHigh; ++y)
    {
      const bool shortLeft =
          byStep ? shortEdge.step.x < longEdge.step.x : shortEdge.at.x < longEdge.at.x;
      const Edge& l = shortLeft ? shortEdge : longEdge;
      const Edge& r = shortLeft ? longEdge : shortEdge;
      NyInt64 first = l.at.x >> 16, last = r.at.x >> 16;
      if (first == last)
      {
        // Steep one-pixel slivers reach toward the next scan line so that no gap opens.
        const NyInt64 n = (r.at.x + r.step.x) >> 16, m = (l.at.x + l.step.x) >> 16;
        if (r.step.x < -65536 && m == n) first = n + 1;
        if (r.step.x > 131071 && m == n) last = n - 1;
      }
      fillSpanFixed(y, first, last, l.at.c, r.at.c, gouraud, color, alpha);
      longEdge.advance(1);
      shortEdge.advance(1);
    }
  };
  if (L.y < M.y)
  {
    Edge lower;
    lower.start(L, M);
    walk(lower, M.y, true);
    if (y >= yHigh) return;
  }
  else if (L.y >= yLow && L.y < yHigh)
    span(L.y, L, M);
  if (M.y < H.y)
  {
    Edge upper;
    upper.start(M, H);
    y = M.y;
    walk(upper, H.y, false);
  }
}

void NyGsBitmapVectorizeDevice::scanTriangleFixed(const NyInt32* xs, const NyInt32* ys,
                                                  const NyUInt32* colors, bool gouraud,
                                                  NyUInt32 color, int alpha, int depth)
{
  if (!m_pPixels || alpha <= 0) return;
  const NyInt64 yLow = static_cast<NyInt64>(m_height) - 1 - m_clipRect.m_max.y;
  const NyInt64 yHigh = static_cast<NyInt64>(m_height) - m_clipRect.m_min.y;
  const NyInt64 colLow = m_clipRect.m_min.x, colHigh = m_clipRect.m_max.x + 1;
  int codes[3];
  for (int i = 0; i < 3; ++i)
    codes[i] = (xs[i] < colLow ? 1 : 0) | (xs[i] >= colHigh ? 4 : 0) | (ys[i] < yLow ? 2 : 0) |
               (ys[i] > yHigh ? 8 : 0);
  if (codes[0] & codes[1] & codes[2]) return;
  const int any = codes[0] | codes[1] | codes[2];
  if (any == 0 || depth > 16)
  {
    rasterizeFixed(xs, ys, colors, gouraud, color, alpha);
    return;
  }
  const NyInt32 minX = std::min({xs[0], xs[1], xs[2]}), maxX = std::max({xs[0], xs[1], xs[2]});
  const NyInt32 minY = std::min({ys[0], ys[1], ys[2]}), maxY = std::max({ys[0], ys[1], ys[2]});
  // The clip lines in their order: left, bottom, right, top. A vertical line (x = bound) tests
  // the x coordinates, a horizontal one the y coordinates; `out` is the side that lies outside.
  struct Line
  {
    int bit;
    bool vertical;
    NyInt64 bound;
    int out; // -1: below the bound is outside, +1: above it
  } lines[4] = {{1, true, colLow, -1},
                {2, false, yLow, -1},
                {4, true, colHigh - 1, +1},
                {8, false, yHigh, +1}};
  for (const Line& line : lines)
  {
    if (!(any & line.bit)) continue;
    // The segment of the clip line that the triangle's box can reach.
    if (line.vertical && (line.bound < minX || line.bound > maxX)) continue;
    if (!line.vertical && (line.bound < minY - 1 || line.bound > maxY + 2)) continue;
    auto coord = [&](int i) -> NyInt64 { return line.vertical ? xs[i] : ys[i]; };
    auto side = [&](int i) -> int
    {
      const NyInt64 c = coord(i);
      return c < line.bound ? -1 : (c > line.bound ? 1 : 0);
    };
    // The corner alone on its side: the other two lie strictly on the other side.
    int lone = -1;
    for (int i = 0; i < 3 && lone < 0; ++i)
    {
      const int a = (i + 1) % 3, b = (i + 2) % 3;
      if (side(i) != 0 && side(a) == -side(i) && side(b) == -side(i)) lone = i;
    }
    if (lone < 0) continue;
    const int a = (lone + 1) % 3, b = (lone + 2) % 3;
    // The crossing points on the edges lone-a and lone-b, truncated toward zero.
    auto cross = [&](int from, int to, NyInt32& cx, NyInt32& cy, NyUInt32& cc)
    {
      const double t = double(line.bound - coord(from)) / double(coord(to) - coord(from));
      if (line.vertical)
      {
        cx = static_cast<NyInt32>(line.bound);
        cy = static_cast<NyInt32>(std::trunc(ys[from] + (ys[to] - ys[from]) * t));
      }
      else
      {
        cy = static_cast<NyInt32>(line.bound);
        cx = static_cast<NyInt32>(std::trunc(xs[from] + (xs[to] - xs[from]) * t));
      }
      cc = 0;
      if (colors)
      {
        // The colour by the distance along the edge.
        const double ex = double(xs[to]) - xs[from], ey = double(ys[to]) - ys[from];
        const double len = std::sqrt(ex * ex + ey * ey);
        const double px = double(cx) - xs[from], py = double(cy) - ys[from];
        const double part = std::sqrt(px * px + py * py);
        for (int k = 0; k < 3; ++k)
        {
          const int ca = (colors[from] >> (8 * k)) & 0xFF, cb = (colors[to] >> (8 * k)) & 0xFF;
          const int c =
              len <= 1e-10 ? ca : ca + static_cast<int>(std::trunc((cb - ca) * part / len));
          cc |= static_cast<NyUInt32>(c & 0xFF) << (8 * k);
        }
      }
    };
    NyInt32 pax, pay, pbx, pby;
    NyUInt32 pac, pbc;
    cross(lone, a, pax, pay, pac);
    cross(lone, b, pbx, pby, pbc);
    // Pieces outside take the crossing points one pixel further out.
    const NyInt32 dx = line.vertical ? line.out : 0, dy = line.vertical ? 0 : line.out;
    const bool loneOutside = side(lone) == line.out;
    auto piece = [&](NyInt32 x0, NyInt32 y0, NyUInt32 c0, NyInt32 x1, NyInt32 y1, NyUInt32 c1,
                     NyInt32 x2, NyInt32 y2, NyUInt32 c2)
    {
      const NyInt32 px[3] = {x0, x1, x2}, py[3] = {y0, y1, y2};
      const NyUInt32 pc[3] = {c0, c1, c2};
      scanTriangleFixed(px, py, colors ? pc : nullptr, gouraud, color, alpha, depth + 1);
    };
    const NyUInt32 cl = colors ? colors[lone] : 0, ca = colors ? colors[a] : 0,
                   cb = colors ? colors[b] : 0;
    const NyInt32 lo = loneOutside ? 1 : 0, qo = loneOutside ? 0 : 1;
    piece(xs[lone], ys[lone], cl, pax + lo * dx, pay + lo * dy, pac, pbx + lo * dx, pby + lo * dy,
          pbc);
    piece(pax + qo * dx, pay + qo * dy, pac, xs[a], ys[a], ca, xs[b], ys[b], cb);
    piece(pax + qo * dx, pay + qo * dy, pac, xs[b], ys[b], cb, pbx + qo * dx, pby + qo * dy, pbc);
    return;
  }
  rasterizeFixed(xs, ys, colors, gouraud, color, alpha);
}

void NyGsBitmapVectorizeDevice::fillTriangle(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1,
                                             NyInt32 x2, NyInt32 y2, NyUInt32 color)
{
  const NyInt32 xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  if (m_precision)
    scanTriangle(xs, ys, nullptr, false, color, alphaOf(color));
  else
    scanTriangleFixed(xs, ys, nullptr, false, color, alphaOf(color), 0);
}

void NyGsBitmapVectorizeDevice::fillGouraudTriangle(NyInt32 x0, NyInt32 y0, NyUInt32 color0,
                                                    NyInt32 x1, NyInt32 y1, NyUInt32 color1,
                                                    NyInt32 x2, NyInt32 y2, NyUInt32 color2,
                                                    int alpha)
{
  const NyInt32 xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  const NyUInt32 colors[3] = {color0, color1, color2};
  if (m_precision)
    scanTriangle(xs, ys, colors, true, 0, alpha);
  else
    scanTriangleFixed(xs, ys, colors, true, 0, alpha, 0);
}

void NyGsBitmapVectorizeDevice::fillMaskTriangle(NyInt32 x0, NyInt32 y0, NyInt32 x1, NyInt32 y1,
                                                 NyInt32 x2, NyInt32 y2)
{
  if (!m_pMask) return;
  NyUInt8* mask = const_cast<NyUInt8*>(m_pMask);
  const NyInt64 h = m_height;
  struct P
  {
    NyInt64 x, r;
  } p[3] = {{x0, h - y0}, {x1, h - y1}, {x2, h - y2}};
  std::stable_sort(p, p + 3, [](const P& a, const P& b) { return a.r < b.r; });
  const P &T = p[0], &M = p[1], &B = p[2];
  auto mark = [&](NyInt64 row, NyInt64 a, NyInt64 b)
  {
    if (row < m_clipRect.m_min.y || row > m_clipRect.m_max.y) return;
    if (a > b) std::swap(a, b);
    a = std::max(a, m_clipRect.m_min.x);
    b = std::min(b, m_clipRect.m_max.x);
    for (NyInt64 col = a; col <= b; ++col)
    {
      const NyInt64 mx = col - m_maskX, my = row - m_maskRow;
      if (mx >= 0 && my >= 0 && mx < m_maskWidth && my < m_maskHeight)
        mask[my * m_maskWidth + mx] |= 2;
    }
  };
  if (T.r == B.r)
  {
    mark(T.r, std::min({T.x, M.x, B.x}), std::max({T.x, M.x, B.x}));
    return;
  }
  for (NyInt64 r = T.r; r <= B.r; ++r)
  {
    const NyInt64 longCol =
        T.x +
        static_cast<NyInt64>(std::trunc(static_cast<double>(B.x - T.x) * (r - T.r) / (B.r - T.r)));
    NyInt64 other;
    if (r < M.r)
      other = T.x + static_cast<NyInt64>(
                        std::trunc(static_cast<double>(M.x - T.x) * (r - T.r) / (M.r - T.r)));
    else if (M.r == B.r)
      other = M.x;
    else
      other = M.x + static_cast<NyInt64>(
                        std::trunc(static_cast<double>(B.x - M.x) * (r - M.r) / (B.r - M.r)));
    mark(r, longCol, other);
  }
}

// ---------------------------------------------------------------------------------------
// Raster images.

void NyGsBitmapVectorizeDevice::setSourceImage(const NyGiRasterImage* image,
                                               bool transparencyEnabled)
{
  if (!image) throw NyError(eInvalidInput);
  int kind;
  switch (image->colorDepth())
  {
  case 1:
    kind = 0;
    break;
  case 4:
    kind = 1;
    break;
  case 8:
    kind = 2;
    break;
  case 24:
    kind = 3;
    break;
  case 32:
    kind = 4;
    break;
  default:
    throw NyError(eNotApplicable);
  }
  m_srcWidth = static_cast<NyInt32>(image->pixelWidth());
  m_srcHeight = static_cast<NyInt32>(image->pixelHeight());
  m_srcStride = static_cast<NyInt32>(image->scanLineSize());
  m_srcTransparent = false;
  m_srcRGB = false;
  m_srcTransparencyKind = 0;
  m_srcKind = kind;
  const PixelFormatInfo f = image->pixelFormat();
  if (kind <= 2)
    m_srcTransparent = transparencyEnabled && image->transparentColor() >= 0;
  else
  {
    PixelFormatInfo rgb, rgba;
    rgb.setRGB();
    rgba.setRGBA();
    m_srcRGB = f == rgb || f == rgba;
    if (kind == 4 && transparencyEnabled)
    {
      const int mode = image->transparencyMode();
      m_srcTransparent = mode != 0;
      m_srcTransparencyKind = mode == 1 || mode == 2 ? mode : 0;
    }
  }
  m_srcImage = NyGiRasterImagePtr(image);
  m_srcPalette.clear();
  if (kind <= 2)
  {
    const NyUInt32 n = image->numColors();
    m_srcPalette.resize(n);
    for (NyUInt32 i = 0; i < n; ++i)
      m_srcPalette[i] = image->color(i) | 0xFF000000u;
    const int t = image->transparentColor();
    if (m_srcTransparent && t >= 0 && static_cast<NyUInt32>(t) < n) m_srcPalette[t] &= 0x00FFFFFFu;
  }
  m_srcLines = image->scanLines();
  if (!m_srcLines)
  {
    const NyUInt64 bytes = static_cast<NyUInt64>(m_srcStride) * m_srcHeight;
    if (bytes > 0x7FFFFFFFULL) throw NyError(eOutOfMemory);
    m_srcCopy.resize(static_cast<NyUInt32>(bytes));
    if (bytes) image->scanLines(m_srcCopy.data(), 0, static_cast<NyUInt32>(m_srcHeight));
    m_srcLines = m_srcCopy.isEmpty() ? nullptr : m_srcCopy.getPtr();
  }
}

void NyGsBitmapVectorizeDevice::setSourceImageTransform(const NyGiRasterImage* image,
                                                        bool transparencyEnabled,
                                                        const NyGePoint3d& origin,
                                                        const NyGeVector3d& uVector,
                                                        const NyGeVector3d& vVector)
{
  setSourceImage(image, transparencyEnabled);
  NyGeMatrix3d frame;
  const NyGeVector3d normal = uVector.crossProduct(vVector);
  frame.setCoordSystem(origin, uVector, vVector, normal);
  if (normal.length() > 1e-300) frame.invert();
  NyGeMatrix3d scale;
  scale.entry[0][0] = m_srcWidth ? 1.0 / m_srcWidth : 0.0;
  scale.entry[1][1] = m_srcHeight ? 1.0 / m_srcHeight : 0.0;
  m_imageTransform = scale * frame;
}

void NyGsBitmapVectorizeDevice::releaseSourceImage()
{
  m_srcPalette.clear();
  m_srcLines = nullptr;
  m_srcCopy.clear();
  m_srcImage = nullptr;
}

void NyGsBitmapVectorizeDevice::writeTexel(NyUInt8* pixel, double u, double v, int alpha) const
{
  if (!m_srcLines || m_srcWidth <= 0 || m_srcHeight <= 0) return;
  auto address = [this](NyInt64 c, NyInt64 size)
  {
    if (m_textureWrap)
    {
      if (c < 0) c = size - ((-c) % size);
      return c % size;
    }
    return c < 0 ? NyInt64(0) : (c >= size ? size - 1 : c);
  };
  const NyInt64 col = address(roundPixel(u), m_srcWidth);
  const NyInt64 row = address(roundPixel(v), m_srcHeight);
  const NyUInt8* line = m_srcLines + row * m_srcStride;
  NyUInt8 texel[3];
  int texelAlpha = 255;
  if (m_srcKind <= 2)
  {
    NyUInt32 index;
    if (m_srcKind == 0)
      index = (line[col / 8] >> (7 - col % 8)) & 1;
    else if (m_srcKind == 1)
      index = col % 2 == 0 ? line[col / 2] >> 4 : line[col / 2] & 0x0F;
    else
      index = line[col];
    if (index >= m_srcPalette.length()) return;
    const NyUInt32 c = m_srcPalette[index];
    if (m_srcTransparent && c < 0x01000000u) return;
    texel[0] = NyUInt8(c >> 16);
    texel[1] = NyUInt8(c >> 8);
    texel[2] = NyUInt8(c);
  }
  else
  {
    const NyUInt8* q = line + (m_srcKind == 3 ? 3 : 4) * col;
    texel[0] = m_srcRGB ? q[2] : q[0];
    texel[1] = q[1];
    texel[2] = m_srcRGB ? q[0] : q[2];
    if (m_srcKind == 4)
    {
      texelAlpha = q[3];
      if (m_srcTransparent && m_srcTransparencyKind == 1 && texelAlpha < 255) return;
      if (m_srcTransparent && texelAlpha == 0) return;
    }
  }
  // The texel over the pixel: by its own alpha (transparency kind 2), then the triangle's.
  NyUInt8 value[3] = {texel[0], texel[1], texel[2]};
  if (m_srcKind == 4 && m_srcTransparent && m_srcTransparencyKind == 2 && texelAlpha < 255)
    for (int i = 0; i < 3; ++i)
      value[i] = blend(pixel[i], texel[i], texelAlpha);
  const NyUInt32 color = value[2] | (value[1] << 8) | (static_cast<NyUInt32>(value[0]) << 16);
  writePixel(pixel, color, alpha);
}

void NyGsBitmapVectorizeDevice::fillMappedTriangle(NyInt32 x0, NyInt32 y0, const NyGePoint3d& t0,
                                                   NyInt32 x1, NyInt32 y1, const NyGePoint3d& t1,
                                                   NyInt32 x2, NyInt32 y2, const NyGePoint3d& t2,
                                                   bool wrap, bool given, int alpha)
{
  if (!hasSourceImage() || alpha <= 0) return;
  double uv[6];
  const NyGePoint3d* t[3] = {&t0, &t1, &t2};
  for (int i = 0; i < 3; ++i)
  {
    NyGePoint3d p = *t[i];
    if (!given) p.transformBy(m_imageTransform);
    uv[2 * i] = p.x * m_srcWidth;
    uv[2 * i + 1] = p.y * m_srcHeight;
  }
  const NyInt32 xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  m_texturing = true;
  m_textureWrap = wrap;
  m_cornerUV = uv;
  scanTriangle(xs, ys, nullptr, true, 0, alpha);
  m_texturing = false;
  m_cornerUV = nullptr;
}

void NyGsBitmapVectorizeDevice::fillTexturedTriangle(NyInt32 x0, NyInt32 y0, const NyGePoint3d& p0,
                                                     NyInt32 x1, NyInt32 y1, const NyGePoint3d& p1,
                                                     NyInt32 x2, NyInt32 y2, const NyGePoint3d& p2,
                                                     int alpha)
{
  fillMappedTriangle(x0, y0, p0, x1, y1, p1, x2, y2, p2, false, false, alpha);
}
