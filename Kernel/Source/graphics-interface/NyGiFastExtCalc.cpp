// NyGiFastExtCalc: extents of drawables from exact boxes of their primitives.
#include "Gi/NyGiFastExtCalc.h"

#include <cmath>

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeCurve2d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiViewport.h"

namespace
{
const double kZeroThickness = 1e-10;

NyGiViewport& doNothingViewport()
{
  static NyGiDummyViewport<NyStaticRxObject<NyGiViewport>> g_viewport;
  return g_viewport;
}
} // namespace

NyGiFastExtCalc::NyGiFastExtCalc() = default;

NyGiFastExtCalc::~NyGiFastExtCalc() = default;

NyGiViewport& NyGiFastExtCalc::viewport() const
{
  return doNothingViewport();
}

void NyGiFastExtCalc::resetExtents()
{
  m_flags &= NyUInt8(~(kStopped | kDrawStarted));
  m_worldExtents = NyGeExtents3d();
  for (Level& level : m_levels)
    level.box = NyGeExtents3d();
}

void NyGiFastExtCalc::addBox(NyGeExtents3d box, const NyGeVector3d* extrudeAlong)
{
  if (!box.isValidExtents()) return;
  const double t = thickness();
  if (extrudeAlong && std::fabs(t) > kZeroThickness)
  {
    const NyGePoint3d lo = box.minPoint() + *extrudeAlong * t;
    const NyGePoint3d hi = box.maxPoint() + *extrudeAlong * t;
    box.addPoint(lo);
    box.addPoint(hi);
  }
  current().addExt(box);
}

void NyGiFastExtCalc::circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal)
{
  if (stopped()) return;
  NyGeCircArc3d arc(center, normal, normal.perpVector(), radius, 0.0, 2.0 * M_PI);
  NyGeExtents3d box;
  arc.getGeomExtents(box);
  const NyGeVector3d n = arc.normal();
  addBox(box, &n);
}

void NyGiFastExtCalc::circle(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c)
{
  if (stopped()) return;
  NyGeCircArc3d arc;
  int status = 0;
  arc.set(a, b, c, status);
  NyGeExtents3d box;
  if (status != 0)
  {
    box.addPoint(a);
    box.addPoint(b);
    box.addPoint(c);
    const NyGeVector3d z(0, 0, 1);
    addBox(box, &z);
    return;
  }
  arc.setAngles(0.0, 2.0 * M_PI);
  arc.getGeomExtents(box);
  const NyGeVector3d n = arc.normal();
  addBox(box, &n);
}

void NyGiFastExtCalc::circularArc(const NyGePoint3d& center, double radius,
                                  const NyGeVector3d& normal, const NyGeVector3d& startVector,
                                  double sweepAngle, NyGiArcType arcType)
{
  if (stopped()) return;
  NyGeCircArc3d arc(center, normal, startVector, radius, 0.0, sweepAngle);
  NyGeExtents3d box;
  arc.getGeomExtents(box);
  if (arcType == kNyGiArcSector) box.addPoint(center);
  const NyGeVector3d n = arc.normal();
  addBox(box, &n);
}

void NyGiFastExtCalc::circularArc(const NyGePoint3d& start, const NyGePoint3d& point,
                                  const NyGePoint3d& end, NyGiArcType arcType)
{
  if (stopped()) return;
  NyGeCircArc3d arc;
  int status = 0;
  arc.set(start, point, end, status);
  if (status != 0)
  {
    current().addPoint(start);
    current().addPoint(point);
    current().addPoint(end);
    return;
  }
  NyGeExtents3d box;
  arc.getGeomExtents(box);
  if (arcType == kNyGiArcSector) box.addPoint(arc.center());
  const NyGeVector3d n = arc.normal();
  addBox(box, &n);
}

void NyGiFastExtCalc::polyline(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                               NyGsMarker)
{
  if (stopped() || n <= 0 || !points) return;
  NyGeExtents3d box;
  for (NyInt32 i = 0; i < n; ++i)
    box.addPoint(points[i]);
  addBox(box, normal);
}

void NyGiFastExtCalc::polygon(NyInt32 n, const NyGePoint3d* points)
{
  if (stopped() || n <= 0 || !points) return;
  for (NyInt32 i = 0; i < n; ++i)
    current().addPoint(points[i]);
}

void NyGiFastExtCalc::pline(const NyGiPolyline& pl, NyUInt32 fromIndex, NyUInt32 numSegs)
{
  if (stopped()) return;
  const NyUInt32 n = pl.numVerts();
  if (n == 0) return;
  const NyUInt32 end = numSegs ? numSegs : (pl.isClosed() ? n : n - 1);
  const NyGeVector3d normal = pl.normal();
  NyGeExtents3d box;
  for (NyUInt32 i = fromIndex; i < end; ++i)
  {
    switch (pl.segType(i))
    {
    case NyGiPolyline::kLine:
    {
      NyGeLineSeg3d seg;
      pl.getLineSegAt(i, seg);
      if (i == 0) box.addPoint(seg.startPoint());
      box.addPoint(seg.endPoint());
      break;
    }
    case NyGiPolyline::kArc:
    {
      NyGeCircArc3d arc;
      pl.getArcSegAt(i, arc);
      NyGeExtents3d arcBox;
      arc.getGeomExtents(arcBox);
      box.addExt(arcBox);
      break;
    }
    case NyGiPolyline::kCoincident:
    {
      NyGePoint2d p2;
      pl.getPointAt(i, p2);
      NyGePoint3d p(p2.x, p2.y, pl.elevation());
      if (!normal.isEqualTo(NyGeVector3d(0, 0, 1))) p = NyGeMatrix3d::planeToWorld(normal) * p;
      box.addPoint(p);
      break;
    }
    default:
      break;
    }
  }
  if (!box.isValidExtents()) return;
  const double t = pl.thickness();
  if (std::fabs(t) > kZeroThickness)
  {
    const NyGePoint3d lo = box.minPoint() + normal * t;
    const NyGePoint3d hi = box.maxPoint() + normal * t;
    box.addPoint(lo);
    box.addPoint(hi);
  }
  current().addExt(box);
}

void NyGiFastExtCalc::mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                           const NyGiEdgeData*, const NyGiFaceData*, const NyGiVertexData*)
{
  if (stopped() || rows <= 0 || columns <= 0 || !vertices) return;
  for (NyInt32 i = 0; i < rows * columns; ++i)
    current().addPoint(vertices[i]);
}

void NyGiFastExtCalc::shell(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                            const NyInt32* faceList, const NyGiEdgeData*, const NyGiFaceData*,
                            const NyGiVertexData*)
{
  if (stopped() || !vertices || !faceList) return;
  NyInt32 i = 0;
  while (i < faceListSize)
  {
    const NyInt32 count = faceList[i] < 0 ? -faceList[i] : faceList[i];
    for (NyInt32 j = 1; j <= count && i + j < faceListSize; ++j)
    {
      // An index outside the vertex list is skipped.
      const NyInt32 index = faceList[i + j];
      if (index >= 0 && index < numVertices) current().addPoint(vertices[index]);
    }
    i += count + 1;
  }
}

void NyGiFastExtCalc::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                           const NyGeVector3d& direction, double height, double width,
                           double oblique, const NyString& msg)
{
  if (stopped()) return;
  NyGiTextStyle style;
  m_pContext->getDefaultTextStyle(style);
  style.setTextSize(height);
  style.setXScale(width);
  style.setObliquingAngle(oblique);
  text(position, normal, direction, msg.c_str(), -1, true, &style);
}

void NyGiFastExtCalc::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                           const NyGeVector3d& direction, const wchar_t* msg, NyInt32 length,
                           bool raw, const NyGiTextStyle* style)
{
  if (stopped() || !style) return;
  NyGePoint3d lo, hi;
  m_pContext->textExtentsBox(*style, msg, length, raw ? 4 : 0, lo, hi, nullptr);
  // Mirrored styles turn the box about its minimum.
  if (style->isBackward())
  {
    const double w = hi.x - lo.x;
    hi.x = lo.x;
    lo.x -= w;
  }
  if (style->isUpsideDown())
  {
    const double h = hi.y - lo.y;
    hi.y = lo.y;
    lo.y -= h;
  }
  NyGeExtents3d box(lo, hi);
  if (lo.distanceTo(hi) <= 1e-10)
  {
    if (lo.isEqualTo(NyGePoint3d::originPoint)) return;
    current().addExt(box);
    return;
  }
  const double t = thickness();
  if (std::fabs(t) > kZeroThickness)
  {
    box.addPoint(lo + normal * t);
    box.addPoint(hi + normal * t);
  }
  NyGeMatrix3d placement;
  placement.setCoordSystem(position, direction, normal.crossProduct(direction), normal);
  box.transformBy(placement);
  current().addExt(box);
}

void NyGiFastExtCalc::nurbs(const NyGeNurbCurve3d& curve)
{
  if (stopped() || curve.numControlPoints() == 0) return;
  NyGeInterval range;
  curve.getInterval(range);
  NyGePoint3dArray samples;
  curve.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples, nullptr);
  polyline(NyInt32(samples.length()), samples.getPtr(), nullptr, -1);
}

void NyGiFastExtCalc::ellipArc(const NyGeEllipArc3d& ellipse, const NyGePoint3d*,
                               NyGiArcType arcType)
{
  if (stopped()) return;
  NyGeExtents3d box;
  ellipse.getGeomExtents(box);
  if (arcType == kNyGiArcSector) box.addPoint(ellipse.center());
  const NyGeVector3d n = ellipse.majorAxis().crossProduct(ellipse.minorAxis());
  addBox(box, &n);
}

void NyGiFastExtCalc::draw(const NyGiDrawable* drawable) const
{
  if (stopped() || !drawable) return;
  NyGiFastExtCalc& self = const_cast<NyGiFastExtCalc&>(*this);
  const NyUInt32 attributes =
      nyGiSetAttributesOverruled(drawable, static_cast<NyGiSubEntityTraits*>(&self));
  if (attributes & 0x10)
  {
    const NyUInt8 governing =
        (m_flags & kDrawStarted) ? kIncludeInvisibleNested : kIncludeInvisibleTop;
    if (!(m_flags & governing))
    {
      m_flags = NyUInt8((m_flags | kDrawStarted) & ~kStopped);
      return;
    }
  }
  m_flags |= kDrawStarted;
  if (!nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(&self)) &&
      (m_flags & kUseViewportDraw))
    nyGiViewportDrawOverruled(drawable, static_cast<NyGiViewportDraw*>(&self));
  // A setExtents inside a nested drawable ends only that drawable.
  m_flags &= NyUInt8(~kStopped);
}

void NyGiFastExtCalc::worldLine(const NyGePoint3d points[2])
{
  if (stopped()) return;
  m_worldExtents.addPoint(points[0]);
  m_worldExtents.addPoint(points[1]);
}

void NyGiFastExtCalc::image(const NyGiImageBGRA32&, const NyGePoint3d& origin,
                            const NyGeVector3d& u, const NyGeVector3d& v, int)
{
  if (stopped()) return;
  current().addPoint(origin);
  current().addPoint(origin + u);
  current().addPoint(origin + v);
  current().addPoint(origin + u + v);
}

void NyGiFastExtCalc::edge(const NyGiEdge2dArray& edges)
{
  if (stopped()) return;
  for (NyUInt32 i = 0; i < edges.length(); ++i)
  {
    const NyGeCurve2d* curve = edges[i];
    if (!curve) continue;
    NyGeInterval range;
    curve->getInterval(range);
    if (!range.isBounded()) continue;
    NyGePoint2dArray samples;
    curve->getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples, nullptr);
    for (NyUInt32 j = 0; j < samples.length(); ++j)
      current().addPoint(NyGePoint3d(samples[j].x, samples[j].y, 0.0));
  }
}

void NyGiFastExtCalc::polypoint(NyInt32 n, const NyGePoint3d* points, const NyCmEntityColor*,
                                const NyCmTransparency*, const NyGeVector3d* normals,
                                const NyGsMarker*, NyInt32)
{
  if (stopped() || n <= 0 || !points) return;
  const bool thick = normals && std::fabs(thickness()) > kZeroThickness;
  for (NyInt32 i = 0; i < n; ++i)
  {
    current().addPoint(points[i]);
    if (thick) current().addPoint(points[i] + normals[i]);
  }
}

void NyGiFastExtCalc::polyPolygon(NyUInt32 numIndices, const NyUInt32* numPositions,
                                  const NyGePoint3d* positions, const NyUInt32* numPoints,
                                  const NyGePoint3d* points, const NyCmEntityColor*,
                                  const NyUInt32*, const NyCmEntityColor*, const NyCmTransparency*)
{
  if (stopped() || !numPositions || !positions || !numPoints || !points) return;
  const NyGePoint3d* loop = points;
  const NyGePoint3d* position = positions;
  for (NyUInt32 i = 0; i < numIndices; ++i)
  {
    NyGeExtents3d box;
    for (NyUInt32 k = 0; k < numPoints[i]; ++k)
      box.addPoint(loop[k]);
    loop += numPoints[i];
    for (NyUInt32 p = 0; p < numPositions[i]; ++p, ++position)
    {
      if (!box.isValidExtents()) continue;
      current().addExt(NyGeExtents3d(box.minPoint() + position->asVector(),
                                     box.maxPoint() + position->asVector()));
    }
  }
}

void NyGiFastExtCalc::rowOfDots(NyInt32 n, const NyGePoint3d& start, const NyGeVector3d& step)
{
  if (stopped() || n <= 0) return;
  current().addPoint(start);
  current().addPoint(start + step * double(n - 1));
}

void NyGiFastExtCalc::setExtents(const NyGePoint3d* corners)
{
  if (stopped() || !corners) return;
  polyline(2, corners, nullptr, -1);
  m_flags |= kStopped;
}

void NyGiFastExtCalc::pushModelTransform(const NyGeMatrix3d& xform)
{
  Level level;
  level.modelToWorld = m_levels.empty() ? xform : m_levels.back().modelToWorld * xform;
  m_levels.push_back(level);
}

void NyGiFastExtCalc::popModelTransform()
{
  if (m_levels.empty()) return;
  Level& top = m_levels.back();
  if (top.box.isValidExtents())
  {
    // Each level maps its own box straight into world coordinates.
    NyGeExtents3d box = top.box;
    box.transformBy(top.modelToWorld);
    m_worldExtents.addExt(box);
  }
  m_levels.pop_back();
}

NyGeMatrix3d NyGiFastExtCalc::getModelToWorldTransform() const
{
  return m_levels.empty() ? NyGeMatrix3d() : m_levels.back().modelToWorld;
}

void NyGiFastExtCalc::pushModelTransform(const NyGeVector3d& normal)
{
  pushModelTransform(NyGeMatrix3d::planeToWorld(normal));
}

NyGeMatrix3d NyGiFastExtCalc::getWorldToModelTransform() const
{
  if (m_levels.empty()) return NyGeMatrix3d();
  const Level& top = m_levels.back();
  if (!top.inverseKnown)
  {
    top.worldToModel = top.modelToWorld.inverse();
    top.inverseKnown = true;
  }
  return top.worldToModel;
}
