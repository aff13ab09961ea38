// NyGiGeometrySimplifier: curve tessellation within the deviation, polygon triangulation by ear
// clipping, and the reduction of shells and meshes to triangles or edges.
#include "Gi/NyGiGeometrySimplifier.h"

#include "NyGiRasterImage.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiTextEngine.h"
#include "Gi/NyGiTextStyle.h"
#include "NyFont.h"

#include "Ge/NyGeArrays.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeCurve2d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraitsData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kPi = 3.14159265358979323846;

// Newell's normal of a loop (not normalised).
NyGeVector3d loopNormal(NyInt32 n, const NyGePoint3d* p)
{
  NyGeVector3d normal(0, 0, 0);
  for (NyInt32 i = 0; i < n; ++i)
  {
    const NyGePoint3d& a = p[i];
    const NyGePoint3d& b = p[(i + 1) % n];
    normal.x += (a.y - b.y) * (a.z + b.z);
    normal.y += (a.z - b.z) * (a.x + b.x);
    normal.z += (a.x - b.x) * (a.y + b.y);
  }
  return normal;
}

// Twice the signed area of the 2D triangle.
double cross2(double ax, double ay, double bx, double by, double cx, double cy)
{
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// The points of a circular sweep: centre + r (cos t u + sin t v) for t from 0 to sweep.
void sampleArc(std::vector<NyGePoint3d>& out, const NyGePoint3d& center, double radius,
               const NyGeVector3d& u, const NyGeVector3d& v, double start, double sweep,
               NyInt32 segments)
{
  for (NyInt32 i = 0; i <= segments; ++i)
  {
    const double t = start + sweep * i / segments;
    out.push_back(center + u * (radius * std::cos(t)) + v * (radius * std::sin(t)));
  }
}

// Joins the holes of a face to its outer loop by bridges, so that one simple loop (which ear
// clipping can cut into triangles) covers the face without its holes. Works in the coordinate
// plane the outer loop faces most.
std::vector<NyGePoint3d> bridgeHoles(std::vector<NyGePoint3d> outer,
                                     std::vector<std::vector<NyGePoint3d>> holes)
{
  if (holes.empty() || outer.size() < 3) return outer;
  const NyGeVector3d nn = loopNormal(static_cast<NyInt32>(outer.size()), outer.data());
  const double ax = std::fabs(nn.x), ay = std::fabs(nn.y), az = std::fabs(nn.z);
  int iu = 0, iv = 1;
  if (ax >= ay && ax >= az)
    iu = 1, iv = 2;
  else if (ay >= az)
    iu = 2, iv = 0;
  auto U = [iu](const NyGePoint3d& p) { return (&p.x)[iu]; };
  auto V = [iv](const NyGePoint3d& p) { return (&p.x)[iv]; };
  auto area = [&](const std::vector<NyGePoint3d>& loop)
  {
    double a = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
      const NyGePoint3d& p = loop[i];
      const NyGePoint3d& q = loop[(i + 1) % loop.size()];
      a += U(p) * V(q) - U(q) * V(p);
    }
    return a;
  };
  // The outer loop counter-clockwise, the holes clockwise.
  if (area(outer) < 0.0) std::reverse(outer.begin(), outer.end());
  for (std::vector<NyGePoint3d>& hole : holes)
    if (area(hole) > 0.0) std::reverse(hole.begin(), hole.end());
  auto maxU = [&](const std::vector<NyGePoint3d>& loop)
  {
    std::size_t best = 0;
    for (std::size_t i = 1; i < loop.size(); ++i)
      if (U(loop[i]) > U(loop[best])) best = i;
    return best;
  };
  // The holes reaching furthest along u are joined first.
  std::sort(holes.begin(), holes.end(),
            [&](const auto& a, const auto& b) { return U(a[maxU(a)]) > U(b[maxU(b)]); });
  for (const std::vector<NyGePoint3d>& hole : holes)
  {
    if (hole.size() < 3) continue;
    const std::size_t m = maxU(hole);
    const NyGePoint3d& M = hole[m];
    // The nearest edge that the ray from M along +u leaves the region through: with the outer
    // loop counter-clockwise and the holes clockwise, an edge running up in v. An end exactly
    // at M's v counts as above it, so a ray through a vertex meets one edge only.
    double bestU = std::numeric_limits<double>::infinity();
    std::size_t edge = outer.size();
    for (std::size_t i = 0; i < outer.size(); ++i)
    {
      const NyGePoint3d& a = outer[i];
      const NyGePoint3d& b = outer[(i + 1) % outer.size()];
      if (!(V(a) < V(M) && V(M) <= V(b))) continue;
      const double u = U(a) + (V(M) - V(a)) * (U(b) - U(a)) / (V(b) - V(a));
      if (u < U(M) || u >= bestU) continue;
      bestU = u;
      edge = i;
    }
    if (edge == outer.size()) continue;
    // The bridge runs from M to the crossing point, which nothing lies between.
    const NyGePoint3d& a = outer[edge];
    const NyGePoint3d& b = outer[(edge + 1) % outer.size()];
    const double t = (V(M) - V(a)) / (V(b) - V(a));
    const NyGePoint3d crossing = a + (b - a) * t;
    std::vector<NyGePoint3d> joined(outer.begin(), outer.begin() + edge + 1);
    joined.push_back(crossing);
    for (std::size_t k = 0; k <= hole.size(); ++k)
      joined.push_back(hole[(m + k) % hole.size()]);
    joined.push_back(crossing);
    joined.insert(joined.end(), outer.begin() + edge + 1, outer.end());
    outer.swap(joined);
  }
  return outer;
}
} // namespace

NyGiGeometrySimplifier::NyGiGeometrySimplifier()
{
  for (double& d : m_deviations)
    d = 0.5;
}

NyGiGeometrySimplifier::~NyGiGeometrySimplifier() = default;

void NyGiGeometrySimplifier::setDeviation(const double* deviations)
{
  for (int i = 0; i < 5; ++i)
    m_deviations[i] = deviations[i];
}

bool NyGiGeometrySimplifier::fillOn() const
{
  return m_pDrawContext && m_pDrawContext->effectiveTraits().fillType == kNyGiFillAlways;
}

double NyGiGeometrySimplifier::deviationAt(const NyGePoint3d& point) const
{
  double d = m_pDeviation ? m_pDeviation->deviation(0, point) : 0.0;
  if (!(d > 0.0)) d = simplifierDeviation(0);
  return d > 0.0 ? d : 0.5;
}

NyInt32 NyGiGeometrySimplifier::arcSegments(double radius, double sweep,
                                            const NyGePoint3d& at) const
{
  const double r = std::fabs(radius), s = std::fabs(sweep);
  double dev = deviationAt(at);
  if (!(r > dev) || !std::isfinite(r) || !std::isfinite(s))
    return std::max(1, int(s / (kPi / 2)) + 1);
  // Never finer than kMaxSegmentsPerTurn segments a turn.
  dev = std::max(dev, r * (1.0 - std::cos(kPi / kMaxSegmentsPerTurn)));
  const double step = 2.0 * std::acos(1.0 - dev / r);
  const double n = std::ceil(s / step);
  return static_cast<NyInt32>(std::min<double>(std::max(n, 2.0), kMaxSegments));
}

void NyGiGeometrySimplifier::curveOut(std::vector<NyGePoint3d>& points, bool closed)
{
  if (points.empty()) return;
  if (closed && fillOn() && points.size() >= 3)
    polygonOut(static_cast<NyInt32>(points.size()), points.data());
  else
    polylineOut(static_cast<NyInt32>(points.size()), points.data());
}

// ---------------------------------------------------------------------------------------
// Outputs.

void NyGiGeometrySimplifier::polylineOut(NyInt32, const NyGePoint3d*) {}

void NyGiGeometrySimplifier::triangleOut(const NyInt32*, const NyGeVector3d*) {}

void NyGiGeometrySimplifier::polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                                        const NyGeVector3d* normal)
{
  if (numPoints < 3 || !points) return;
  m_vertices.assign(points, points + numPoints);
  // A closing point equal to the first adds nothing.
  if (m_vertices.size() > 3 && m_vertices.front().isEqualTo(m_vertices.back()))
    m_vertices.pop_back();
  const NyInt32 n = static_cast<NyInt32>(m_vertices.size());
  // Work in the coordinate plane that the loop faces most.
  const NyGeVector3d nn = normal ? *normal : loopNormal(n, m_vertices.data());
  const double ax = std::fabs(nn.x), ay = std::fabs(nn.y), az = std::fabs(nn.z);
  int iu = 0, iv = 1;
  if (ax >= ay && ax >= az)
    iu = 1, iv = 2;
  else if (ay >= az)
    iu = 2, iv = 0;
  auto U = [&](NyInt32 i) { return (&m_vertices[i].x)[iu]; };
  auto V = [&](NyInt32 i) { return (&m_vertices[i].x)[iv]; };
  std::vector<NyInt32> ring(n);
  for (NyInt32 i = 0; i < n; ++i)
    ring[i] = i;
  double area = 0.0;
  for (NyInt32 i = 0; i < n; ++i)
    area += U(i) * V((i + 1) % n) - U((i + 1) % n) * V(i);
  const double sense = area >= 0.0 ? 1.0 : -1.0;

  NyInt32 tri[3];
  auto isEar = [&](std::size_t k)
  {
    const std::size_t m = ring.size();
    const NyInt32 a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
    if (sense * cross2(U(a), V(a), U(b), V(b), U(c), V(c)) <= 0.0) return false;
    for (std::size_t j = 0; j < m; ++j)
    {
      const NyInt32 p = ring[j];
      if (p == a || p == b || p == c) continue;
      // The two copies of a bridge's ends coincide with a corner without lying inside.
      auto same = [&](NyInt32 q) { return U(p) == U(q) && V(p) == V(q); };
      if (same(a) || same(b) || same(c)) continue;
      if (sense * cross2(U(a), V(a), U(b), V(b), U(p), V(p)) >= 0.0 &&
          sense * cross2(U(b), V(b), U(c), V(c), U(p), V(p)) >= 0.0 &&
          sense * cross2(U(c), V(c), U(a), V(a), U(p), V(p)) >= 0.0)
        return false;
    }
    return true;
  };
  auto fan = [&]()
  {
    for (std::size_t k = 1; k + 1 < ring.size(); ++k)
    {
      tri[0] = ring[0];
      tri[1] = ring[k];
      tri[2] = ring[k + 1];
      triangleOut(tri, normal);
    }
    ring.clear();
  };
  // Ear clipping costs the square of the vertex count: a loop beyond kMaxSegments goes out as a
  // fan, so that no input can make it run for hours.
  if (ring.size() > static_cast<std::size_t>(kMaxSegments)) fan();
  // Walk round the ring cutting ears; after a cut the walk steps back one vertex, whose corner
  // changed. A full round without an ear ends the walk.
  std::size_t k = 0, misses = 0;
  while (ring.size() > 3)
  {
    const std::size_t m = ring.size();
    k %= m;
    if (misses < m)
    {
      if (isEar(k))
      {
        tri[0] = ring[(k + m - 1) % m];
        tri[1] = ring[k];
        tri[2] = ring[(k + 1) % m];
        triangleOut(tri, normal);
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
        k = k == 0 ? ring.size() - 1 : k - 1;
        misses = 0;
      }
      else
      {
        ++k;
        ++misses;
      }
      continue;
    }
    // Bridges leave vertices without area (repeated or collinear points): one goes, and the
    // walk starts again.
    bool removed = false;
    for (std::size_t j = 0; j < m && !removed; ++j)
    {
      const NyInt32 a = ring[(j + m - 1) % m], b = ring[j], c = ring[(j + 1) % m];
      if (cross2(U(a), V(a), U(b), V(b), U(c), V(c)) == 0.0)
      {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(j));
        removed = true;
      }
    }
    if (removed)
    {
      misses = 0;
      continue;
    }
    // A loop that crosses itself leaves no ear: the rest goes out as a fan.
    fan();
  }
  if (ring.size() == 3)
  {
    tri[0] = ring[0];
    tri[1] = ring[1];
    tri[2] = ring[2];
    triangleOut(tri, normal);
  }
}

void NyGiGeometrySimplifier::meshFacesOut(NyInt32 rows, NyInt32 columns,
                                          const NyGePoint3d* vertices)
{
  m_vertices.assign(vertices, vertices + static_cast<std::size_t>(rows) * columns);
  NyInt32 tri[3];
  for (NyInt32 r = 0; r + 1 < rows; ++r)
    for (NyInt32 c = 0; c + 1 < columns; ++c)
    {
      const NyInt32 a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
      tri[0] = a, tri[1] = b, tri[2] = e;
      triangleOut(tri, nullptr);
      tri[0] = a, tri[1] = e, tri[2] = d;
      triangleOut(tri, nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Primitives.

void NyGiGeometrySimplifier::polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                                          const NyGeVector3d*, const NyGeVector3d*, NyGsMarker)
{
  if (numPoints > 0 && points) polylineOut(numPoints, points);
}

void NyGiGeometrySimplifier::polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                                         const NyGeVector3d* normal, const NyGeVector3d*)
{
  if (numPoints <= 0 || !points) return;
  if (fillOn() && numPoints >= 3)
  {
    polygonOut(numPoints, points, normal);
    return;
  }
  std::vector<NyGePoint3d> loop(points, points + numPoints);
  loop.push_back(points[0]);
  polylineOut(static_cast<NyInt32>(loop.size()), loop.data());
}

void NyGiGeometrySimplifier::plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform,
                                       NyUInt32 fromIndex, NyUInt32 numSegs)
{
  const NyUInt32 n = polyline.numVerts();
  if (n == 0) return;
  const NyUInt32 segments = polyline.isClosed() ? n : n - 1;
  const NyUInt32 last = numSegs == 0 ? segments : std::min(segments, fromIndex + numSegs);
  const bool wide = polyline.hasWidth() || polyline.getConstantWidth() > 0.0;
  NyGeVector3d normal = polyline.normal();
  if (normal.length() <= 0.0) normal = NyGeVector3d(0, 0, 1);
  normal = normal * (1.0 / normal.length());
  auto out = [&](std::vector<NyGePoint3d>& points, bool closed)
  {
    if (xform)
      for (NyGePoint3d& p : points)
        p.transformBy(*xform);
    if (closed)
      curveOut(points, true);
    else if (!points.empty())
      polylineOut(static_cast<NyInt32>(points.size()), points.data());
  };
  std::vector<NyGePoint3d> points;
  if (segments == 0)
  {
    NyGeLineSeg3d seg;
    polyline.getLineSegAt(0, seg);
    points.push_back(seg.startPoint());
  }
  for (NyUInt32 i = fromIndex; i < last; ++i)
  {
    // A segment with width is an outline of its own: the centre line offset by half the width
    // on each side, the width changing linearly along the segment.
    double startWidth = 0.0, endWidth = 0.0;
    if (wide) polyline.getWidthsAt(i, startWidth, endWidth);
    std::vector<NyGePoint3d> centre;
    if (polyline.segType(i) == NyGiPolyline::kArc)
    {
      NyGeCircArc3d arc;
      polyline.getArcSegAt(i, arc);
      NyGeInterval range;
      arc.getInterval(range);
      const double sweep = range.upperBound() - range.lowerBound();
      // The radius in output units: the transform may scale it.
      double radius = arc.radius();
      if (xform)
      {
        NyGeVector3d r = arc.refVec() * radius;
        radius = r.transformBy(*xform).length();
      }
      const NyInt32 k = arcSegments(radius, sweep);
      for (NyInt32 j = 0; j <= k; ++j)
        centre.push_back(arc.evalPoint(range.lowerBound() + sweep * j / k));
    }
    else
    {
      NyGeLineSeg3d seg;
      polyline.getLineSegAt(i, seg);
      centre.push_back(seg.startPoint());
      centre.push_back(seg.endPoint());
    }
    if (wide && (startWidth > 0.0 || endWidth > 0.0) && centre.size() >= 2)
    {
      const std::size_t m = centre.size();
      std::vector<NyGePoint3d> left, right;
      for (std::size_t j = 0; j < m; ++j)
      {
        const NyGePoint3d& a = centre[j == 0 ? 0 : j - 1];
        const NyGePoint3d& b = centre[j == 0 ? 1 : j];
        NyGeVector3d side = normal.crossProduct(b - a);
        const double len = side.length();
        if (len <= 0.0) continue;
        const double w = (startWidth + (endWidth - startWidth) * double(j) / double(m - 1)) / 2.0;
        side = side * (w / len);
        left.push_back(centre[j] + side);
        right.push_back(centre[j] - side);
      }
      std::vector<NyGePoint3d> outline(left.begin(), left.end());
      outline.insert(outline.end(), right.rbegin(), right.rend());
      if (outline.size() >= 3)
      {
        outline.push_back(outline.front());
        out(outline, true);
      }
      if (!points.empty())
      {
        out(points, false);
        points.clear();
      }
      continue;
    }
    for (std::size_t j = points.empty() ? 0 : 1; j < centre.size(); ++j)
      points.push_back(centre[j]);
  }
  out(points, false);
}

void NyGiGeometrySimplifier::xlineProc(const NyGePoint3d& first, const NyGePoint3d& second)
{
  // Far enough to cross any raster the rasterizer can address.
  NyGeVector3d d = second - first;
  const double len = d.length();
  if (len <= 0.0) return;
  d = d * (1e7 / len);
  const NyGePoint3d points[2] = {first - d, first + d};
  polylineOut(2, points);
}

void NyGiGeometrySimplifier::rayProc(const NyGePoint3d& base, const NyGePoint3d& through)
{
  NyGeVector3d d = through - base;
  const double len = d.length();
  if (len <= 0.0) return;
  const NyGePoint3d points[2] = {base, base + d * (1e7 / len)};
  polylineOut(2, points);
}

void NyGiGeometrySimplifier::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                                      const NyGiEdgeData*, const NyGiFaceData*,
                                      const NyGiVertexData*)
{
  if (rows <= 0 || columns <= 0 || !vertices) return;
  if (fillOn())
  {
    meshFacesOut(rows, columns, vertices);
    return;
  }
  std::vector<NyGePoint3d> line;
  for (NyInt32 r = 0; r < rows; ++r)
  {
    line.assign(vertices + r * columns, vertices + (r + 1) * columns);
    polylineOut(columns, line.data());
  }
  for (NyInt32 c = 0; c < columns; ++c)
  {
    line.clear();
    for (NyInt32 r = 0; r < rows; ++r)
      line.push_back(vertices[r * columns + c]);
    polylineOut(rows, line.data());
  }
}

void NyGiGeometrySimplifier::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                       NyInt32 faceListSize, const NyInt32* faceList,
                                       const NyGiEdgeData*, const NyGiFaceData*,
                                       const NyGiVertexData*)
{
  if (!vertices || !faceList) return;
  const bool fill = fillOn();
  std::vector<NyGePoint3d> outer;
  std::vector<std::vector<NyGePoint3d>> holes;
  auto flush = [&]()
  {
    if (outer.size() >= 3)
    {
      std::vector<NyGePoint3d> face = bridgeHoles(outer, holes);
      polygonOut(static_cast<NyInt32>(face.size()), face.data());
    }
    outer.clear();
    holes.clear();
  };
  std::vector<NyGePoint3d> loop;
  for (NyInt32 i = 0; i < faceListSize;)
  {
    const NyInt32 count = faceList[i++];
    const NyInt32 n = count < 0 ? -count : count;
    if (n > faceListSize - i) break; // a face list that runs past its end stops here
    loop.clear();
    for (NyInt32 k = 0; k < n; ++k)
    {
      const NyInt32 index = faceList[i + k];
      if (index >= 0 && index < numVertices) loop.push_back(vertices[index]);
    }
    i += n;
    if (!fill)
    {
      if (loop.empty()) continue;
      loop.push_back(loop.front());
      polylineOut(static_cast<NyInt32>(loop.size()), loop.data());
    }
    else if (count > 0)
    {
      flush();
      outer = loop;
    }
    else if (!outer.empty() && loop.size() >= 3)
      holes.push_back(loop); // a hole of the face before it
  }
  if (fill) flush();
}

void NyGiGeometrySimplifier::circleProc(const NyGePoint3d& center, double radius,
                                        const NyGeVector3d& normal, const NyGeVector3d*)
{
  circleProc2(center, radius, normal, normal.perpVector(), nullptr);
}

void NyGiGeometrySimplifier::circleProc2(const NyGePoint3d& center, double radius,
                                         const NyGeVector3d& normal,
                                         const NyGeVector3d& startVector, const NyGeVector3d*)
{
  circularArcProc(center, radius, normal, startVector, 2.0 * kPi, kNyGiArcChord, nullptr);
}

void NyGiGeometrySimplifier::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                                        const NyGePoint3d& third, const NyGeVector3d*)
{
  NyGeCircArc3d arc(first, second, third);
  const NyGeVector3d start = first - arc.center();
  circleProc2(arc.center(), arc.radius(), arc.normal(), start, nullptr);
}

void NyGiGeometrySimplifier::circularArcProc(const NyGePoint3d& center, double radius,
                                             const NyGeVector3d& normal,
                                             const NyGeVector3d& startVector, double sweepAngle,
                                             NyGiArcType arcType, const NyGeVector3d*)
{
  NyGeVector3d n = normal;
  if (n.length() <= 0.0) n = NyGeVector3d(0, 0, 1);
  n = n * (1.0 / n.length());
  NyGeVector3d u = startVector - n * startVector.dotProduct(n);
  if (u.length() <= 1e-300) u = n.perpVector();
  u = u * (1.0 / u.length());
  const NyGeVector3d v = n.crossProduct(u);
  if (radius == 0.0)
  {
    polylineOut(1, &center);
    return;
  }
  std::vector<NyGePoint3d> points;
  sampleArc(points, center, radius, u, v, 0.0, sweepAngle, arcSegments(radius, sweepAngle));
  const bool full = std::fabs(std::fabs(sweepAngle) - 2.0 * kPi) < 1e-10;
  if (arcType == kNyGiArcSector && !full) points.push_back(center);
  if (arcType != kNyGiArcSimple && !full) points.push_back(points.front());
  curveOut(points, arcType != kNyGiArcSimple || full);
}

void NyGiGeometrySimplifier::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                             const NyGePoint3d& end, NyGiArcType arcType,
                                             const NyGeVector3d*)
{
  NyGeCircArc3d arc(start, point, end);
  NyGeInterval range;
  arc.getInterval(range);
  const double sweep = range.upperBound() - range.lowerBound();
  std::vector<NyGePoint3d> points;
  const NyInt32 k = arcSegments(arc.radius(), sweep);
  for (NyInt32 j = 0; j <= k; ++j)
    points.push_back(arc.evalPoint(range.lowerBound() + sweep * j / k));
  if (arcType == kNyGiArcSector) points.push_back(arc.center());
  if (arcType != kNyGiArcSimple) points.push_back(points.front());
  curveOut(points, arcType != kNyGiArcSimple);
}

void NyGiGeometrySimplifier::ellipArcProc(const NyGeEllipArc3d& ellipArc,
                                          const NyGePoint3d* endPointOverrides, NyGiArcType arcType,
                                          const NyGeVector3d*)
{
  NyGeInterval range;
  ellipArc.getInterval(range);
  const double sweep = range.upperBound() - range.lowerBound();
  const double radius =
      std::max(std::fabs(ellipArc.majorRadius()), std::fabs(ellipArc.minorRadius()));
  const NyInt32 k = arcSegments(radius, sweep);
  std::vector<NyGePoint3d> points;
  for (NyInt32 j = 0; j <= k; ++j)
    points.push_back(ellipArc.evalPoint(range.lowerBound() + sweep * j / k));
  if (endPointOverrides)
  {
    points.front() = endPointOverrides[0];
    points.back() = endPointOverrides[1];
  }
  const bool full = std::fabs(std::fabs(sweep) - 2.0 * kPi) < 1e-10;
  if (arcType == kNyGiArcSector && !full) points.push_back(ellipArc.center());
  if (arcType != kNyGiArcSimple && !full) points.push_back(points.front());
  curveOut(points, arcType != kNyGiArcSimple || full);
}

void NyGiGeometrySimplifier::nurbsProc(const NyGeNurbCurve3d& nurbs)
{
  NyGeInterval range;
  nurbs.getInterval(range);
  // The deviation, but not finer than kMaxSegmentsPerTurn a turn of a circle the curve's size.
  NyGeExtents3d box;
  for (int i = 0; i < nurbs.numControlPoints(); ++i)
    box.addPoint(nurbs.controlPointAt(i));
  double dev = deviationAt(box.isValidExtents() ? box.minPoint() : NyGePoint3d::originPoint);
  if (box.isValidExtents())
  {
    const double size = (box.maxPoint() - box.minPoint()).length() / 2.0;
    dev = std::max(dev, size * (1.0 - std::cos(kPi / kMaxSegmentsPerTurn)));
  }
  NyGePoint3dArray samples;
  nurbs.getSamplePoints(range.lowerBound(), range.upperBound(), dev, samples, nullptr);
  if (samples.isEmpty()) return;
  const NyInt32 n = static_cast<NyInt32>(std::min<NyUInt32>(samples.length(), kMaxSegments + 1));
  std::vector<NyGePoint3d> points(samples.begin(), samples.begin() + n);
  polylineOut(n, points.data());
}

void NyGiGeometrySimplifier::polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                                           const NyCmEntityColor*, const NyCmTransparency*,
                                           const NyGeVector3d*, const NyGeVector3d*,
                                           const NyGsMarker*, NyInt32)
{
  if (!points) return;
  for (NyInt32 i = 0; i < numPoints; ++i)
    polylineOut(1, points + i);
}

void NyGiGeometrySimplifier::rowOfDotsProc(NyInt32 numPoints, const NyGePoint3d& startPoint,
                                           const NyGeVector3d& dotStep)
{
  for (NyInt32 i = 0; i < numPoints; ++i)
  {
    const NyGePoint3d p = startPoint + dotStep * static_cast<double>(i);
    polylineOut(1, &p);
  }
}

void NyGiGeometrySimplifier::edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform)
{
  for (NyUInt32 e = 0; e < edges.length(); ++e)
  {
    const NyGeCurve2d* curve = edges[e];
    if (!curve) continue;
    NyGeInterval range;
    curve->getInterval(range);
    NyGePoint2dArray flat;
    curve->getSamplePoints(range.lowerBound(), range.upperBound(),
                           deviationAt(NyGePoint3d::originPoint), flat, nullptr);
    const NyInt32 n = static_cast<NyInt32>(std::min<NyUInt32>(flat.length(), kMaxSegments + 1));
    std::vector<NyGePoint3d> points;
    for (NyInt32 i = 0; i < n; ++i)
    {
      NyGePoint3d p(flat[i].x, flat[i].y, 0.0);
      if (xform) p.transformBy(*xform);
      points.push_back(p);
    }
    if (!points.empty()) polylineOut(static_cast<NyInt32>(points.size()), points.data());
  }
}

void NyGiGeometrySimplifier::rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u,
                                             const NyGeVector3d& v, const NyGiRasterImage* image,
                                             const NyGePoint2d* boundary,
                                             NyUInt32 numBoundaryPoints, bool transparency,
                                             double brightness, double contrast, double fade)
{
  if (!image || !initTexture(origin, u, v, image, transparency, brightness, contrast, fade)) return;
  // The boundary is given in image pixels; u and v span one pixel each.
  std::vector<NyGePoint3d> outline;
  if (boundary && numBoundaryPoints >= 3)
    for (NyUInt32 i = 0; i < numBoundaryPoints && i <= NyUInt32(kMaxSegments); ++i)
      outline.push_back(origin + u * boundary[i].x + v * boundary[i].y);
  else
  {
    const double w = image->pixelWidth(), h = image->pixelHeight();
    outline = {origin, origin + u * w, origin + u * w + v * h, origin + v * h};
  }
  try
  {
    polygonOut(static_cast<NyInt32>(outline.size()), outline.data());
  }
  catch (...)
  {
    uninitTexture();
    throw;
  }
  uninitTexture();
}

namespace
{
// The style with its fonts: the style itself when it has them, else a copy loaded for the
// context's database.
const NyGiTextStyle& styleWithFonts(const NyGiTextStyle& style, const NyGiConveyorContext* context,
                                    NyGiTextStyle& loaded)
{
  if (style.font() || style.isFontsLoaded()) return style;
  loaded = style;
  loaded.loadStyleRec(context ? context->giContext().database() : nullptr);
  return loaded;
}
} // namespace

void NyGiGeometrySimplifier::textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                                      const NyGeVector3d& upVector, const wchar_t* msg,
                                      NyInt32 length, bool raw, const NyGiTextStyle* textStyle,
                                      const NyGeVector3d* extrusion)
{
  if (!textStyle || !msg) return;
  NyGiTextStyle loaded;
  const NyGiTextStyle& style = styleWithFonts(*textStyle, m_pDrawContext, loaded);
  const NyUInt16 flags = fillOn() ? NyUInt16(NyFontRenderProps::kTriangles) : NyUInt16(0);
  nyGiDrawText(*this, m_pDrawContext ? &m_pDrawContext->giContext() : nullptr, position, direction,
               upVector, msg, length, raw, style, extrusion, flags);
}

void NyGiGeometrySimplifier::shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                                       const NyGeVector3d& upVector, int shapeNumber,
                                       const NyGiTextStyle* textStyle,
                                       const NyGeVector3d* extrusion)
{
  if (!textStyle) return;
  NyGiTextStyle loaded;
  const NyGiTextStyle& style = styleWithFonts(*textStyle, m_pDrawContext, loaded);
  nyGiDrawShape(*this, m_pDrawContext ? &m_pDrawContext->giContext() : nullptr, position, direction,
                upVector, shapeNumber, style, extrusion);
}
