// NyGiGeometrySimplifier: reduction of conveyor primitives to point lists.
#include "Gi/NyGiGeometrySimplifier.h"

#include "Ge/NyGeArrays.h"
#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeCurve2d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiPolyline.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDefaultDeviation = 1e-6;
constexpr int kMinSegmentsPerTurn = 8;
constexpr int kMaxSegmentsPerTurn = 256;

// Segments for a sweep of a circle of radius r within deviation d.
int segmentsFor(double radius, double sweep, double deviation)
{
  const double turn = std::fabs(sweep) / kTwoPi;
  double perTurn = kMaxSegmentsPerTurn;
  if (radius > deviation && deviation > 0.0)
  {
    const double step = 2.0 * std::acos(1.0 - deviation / radius);
    if (step > 0.0) perTurn = kTwoPi / step;
  }
  perTurn = std::min<double>(std::max<double>(perTurn, kMinSegmentsPerTurn), kMaxSegmentsPerTurn);
  return std::max(1, static_cast<int>(std::ceil(perTurn * turn)));
}

// A sampling tolerance for a curve of the given size: the deviation, but not so small that the
// curve would need more than about kMaxSegmentsPerTurn points per turn.
double curveEpsilon(double deviation, double size)
{
  const double floor = size * (1.0 - std::cos(kTwoPi / kMaxSegmentsPerTurn / 2.0));
  return std::max(deviation, floor > 0.0 ? floor : deviation);
}
} // namespace

NyGiGeometrySimplifier::NyGiGeometrySimplifier() = default;
NyGiGeometrySimplifier::~NyGiGeometrySimplifier() = default;

double NyGiGeometrySimplifier::deviationAt(const NyGePoint3d& point) const
{
  double d = 0.0;
  if (m_pDeviation)
    d = m_pDeviation->deviation(0, point);
  else if (m_pDrawContext)
    d = m_pDrawContext->worldDeviation().deviation(0, point);
  return d > 0.0 ? d : kDefaultDeviation;
}

void NyGiGeometrySimplifier::sampleArc(const NyGePoint3d& center, double radius,
                                       const NyGeVector3d& normal, const NyGeVector3d& startVector,
                                       double sweep, NyArray<NyGePoint3d>& points) const
{
  NyGeVector3d n = normal;
  if (n.isZeroLength()) n = NyGeVector3d::unitZ;
  n.normalize();
  // The start direction projected into the arc's plane.
  NyGeVector3d x = startVector - n * startVector.dotProduct(n);
  if (x.isZeroLength()) x = n.perpVector();
  x.normalize();
  const NyGeVector3d y = n.crossProduct(x);
  const int count = segmentsFor(radius, sweep, deviationAt(center));
  for (int i = 0; i <= count; ++i)
  {
    const double a = sweep * i / count;
    points.append(center + x * (radius * std::cos(a)) + y * (radius * std::sin(a)));
  }
}

void NyGiGeometrySimplifier::plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform,
                                       NyUInt32 fromIndex, NyUInt32 numSegs)
{
  const NyUInt32 n = polyline.numVerts();
  if (n == 0) return;
  NyGeVector3d normal = polyline.normal();
  if (normal.isZeroLength()) normal = NyGeVector3d::unitZ;
  NyGeMatrix3d toWorld = NyGeMatrix3d::planeToWorld(normal);
  if (xform)
  {
    toWorld.preMultBy(*xform);
    normal = *xform * normal;
    if (!normal.isZeroLength()) normal.normalize();
  }
  const double z = polyline.elevation();
  NyArray<NyGePoint3d> points;
  auto add = [&](const NyGePoint2d& p)
  {
    const NyGePoint3d q = toWorld * NyGePoint3d(p.x, p.y, z);
    if (points.isEmpty() || !points.last().isEqualTo(q)) points.append(q);
  };
  if (n == 1)
  {
    NyGePoint2d p;
    polyline.getPointAt(0, p);
    const NyGePoint3d q = toWorld * NyGePoint3d(p.x, p.y, z);
    const NyGePoint3d two[2] = {q, q};
    polylineProc(2, two, &normal);
    return;
  }
  const NyUInt32 segments = polyline.isClosed() ? n : n - 1;
  const NyUInt32 end = numSegs ? std::min(segments, fromIndex + numSegs) : segments;
  for (NyUInt32 i = fromIndex; i < end; ++i)
  {
    if (polyline.segType(i) == NyGiPolyline::kArc)
    {
      NyGeCircArc2d arc;
      polyline.getArcSegAt(i, arc);
      const NyGePoint2d c = arc.center();
      const NyGePoint2d from = arc.startPoint();
      // A clockwise arc is sampled with a negative sweep, so that it runs from its start point.
      const double sweep = std::fabs(arc.endAng() - arc.startAng()) * (arc.isClockWise() ? -1 : 1);
      NyArray<NyGePoint3d> local;
      sampleArc(NyGePoint3d(c.x, c.y, 0.0), arc.radius(), NyGeVector3d::unitZ,
                NyGeVector3d(from.x - c.x, from.y - c.y, 0.0), sweep, local);
      for (NyUInt32 k = 0; k < local.length(); ++k)
        add(NyGePoint2d(local[k].x, local[k].y));
    }
    else
    {
      NyGePoint2d a, b;
      polyline.getPointAt(i, a);
      polyline.getPointAt((i + 1) % n, b);
      add(a);
      add(b);
    }
  }
  if (points.length() == 1) points.append(points.first());
  // The pieces of a lightweight polyline leave as an open point list.
  if (!points.isEmpty()) polylineOut(points.length(), points.asArrayPtr());
}

void NyGiGeometrySimplifier::polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                                          const NyGeVector3d*, const NyGeVector3d*, NyGsMarker)
{
  if (numPoints > 0 && points) polylineOut(numPoints, points);
}

void NyGiGeometrySimplifier::polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                                         const NyGeVector3d* normal, const NyGeVector3d*)
{
  if (numPoints > 0 && points) polygonOut(numPoints, points, normal);
}

void NyGiGeometrySimplifier::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                                      const NyGiEdgeData*, const NyGiFaceData*,
                                      const NyGiVertexData*)
{
  if (rows < 2 || columns < 2 || !vertices) return;
  for (NyInt32 r = 0; r + 1 < rows; ++r)
    for (NyInt32 c = 0; c + 1 < columns; ++c)
    {
      const NyGePoint3d quad[4] = {vertices[r * columns + c], vertices[r * columns + c + 1],
                                   vertices[(r + 1) * columns + c + 1],
                                   vertices[(r + 1) * columns + c]};
      polygonOut(4, quad);
    }
}

void NyGiGeometrySimplifier::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                       NyInt32 faceListSize, const NyInt32* faceList,
                                       const NyGiEdgeData*, const NyGiFaceData*,
                                       const NyGiVertexData*)
{
  if (!vertices || !faceList) return;
  NyArray<NyGePoint3d> face;
  NyInt32 i = 0;
  while (i < faceListSize)
  {
    const NyInt32 count = std::abs(faceList[i++]);
    // A face list that points past its end or at missing vertices ends the walk.
    if (count > faceListSize - i) return;
    face.clear();
    for (NyInt32 k = 0; k < count; ++k)
    {
      const NyInt32 index = faceList[i + k];
      if (index < 0 || index >= numVertices) return;
      face.append(vertices[index]);
    }
    i += count;
    if (!face.isEmpty()) polygonOut(face.length(), face.asArrayPtr());
  }
}

void NyGiGeometrySimplifier::circleProc(const NyGePoint3d& center, double radius,
                                        const NyGeVector3d& normal, const NyGeVector3d*)
{
  NyGeVector3d n = normal.isZeroLength() ? NyGeVector3d::unitZ : normal;
  NyGiGeometrySimplifier::circleProc2(center, radius, n, n.perpVector());
}

void NyGiGeometrySimplifier::circleProc2(const NyGePoint3d& center, double radius,
                                         const NyGeVector3d& normal,
                                         const NyGeVector3d& startVector, const NyGeVector3d*)
{
  NyArray<NyGePoint3d> points;
  sampleArc(center, radius, normal, startVector, kTwoPi, points);
  polylineOut(points.length(), points.asArrayPtr());
}

void NyGiGeometrySimplifier::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                                        const NyGePoint3d& third, const NyGeVector3d* extrusion)
{
  // Sampled here: a derived sink's own circle must not see the reduced form again.
  const NyGeCircArc3d arc(first, second, third);
  NyGiGeometrySimplifier::circleProc(arc.center(), arc.radius(), arc.normal(), extrusion);
}

void NyGiGeometrySimplifier::circularArcProc(const NyGePoint3d& center, double radius,
                                             const NyGeVector3d& normal,
                                             const NyGeVector3d& startVector, double sweepAngle,
                                             NyGiArcType arcType, const NyGeVector3d*)
{
  NyArray<NyGePoint3d> points;
  sampleArc(center, radius, normal, startVector, sweepAngle, points);
  if (arcType == kNyGiArcSimple)
  {
    polylineOut(points.length(), points.asArrayPtr());
    return;
  }
  if (arcType == kNyGiArcSector) points.append(center);
  polygonOut(points.length(), points.asArrayPtr(), &normal);
}

void NyGiGeometrySimplifier::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                             const NyGePoint3d& end, NyGiArcType arcType,
                                             const NyGeVector3d* extrusion)
{
  const NyGeCircArc3d arc(start, point, end);
  const NyGeVector3d n = arc.normal();
  const NyGeVector3d sv = start - arc.center();
  double sweep = sv.angleTo(end - arc.center(), n);
  if (sweep <= 0.0) sweep += kTwoPi;
  NyGiGeometrySimplifier::circularArcProc(arc.center(), arc.radius(), n, sv, sweep, arcType,
                                          extrusion);
}

void NyGiGeometrySimplifier::ellipArcProc(const NyGeEllipArc3d& ellipArc,
                                          const NyGePoint3d* endPointOverrides, NyGiArcType arcType,
                                          const NyGeVector3d*)
{
  const double size = std::max(ellipArc.majorRadius(), ellipArc.minorRadius());
  NyArray<NyGePoint3d> points;
  ellipArc.getSamplePoints(nullptr, curveEpsilon(deviationAt(ellipArc.center()), size), points);
  if (points.isEmpty()) return;
  if (endPointOverrides)
  {
    points.first() = endPointOverrides[0];
    points.last() = endPointOverrides[1];
  }
  const NyGeVector3d normal = ellipArc.normal();
  if (arcType == kNyGiArcSimple)
  {
    polylineProc(points.length(), points.asArrayPtr(), &normal);
    return;
  }
  if (arcType == kNyGiArcSector) points.append(ellipArc.center());
  polygonProc(points.length(), points.asArrayPtr(), &normal);
}

void NyGiGeometrySimplifier::nurbsProc(const NyGeNurbCurve3d& nurbs)
{
  NyGeExtents3d box;
  const int controls = nurbs.numControlPoints();
  for (int i = 0; i < controls; ++i)
    box.addPoint(nurbs.controlPointAt(i));
  const double size = box.isValidExtents() ? (box.maxPoint() - box.minPoint()).length() / 2.0 : 0.0;
  NyArray<NyGePoint3d> points;
  nurbs.getSamplePoints(
      nullptr,
      curveEpsilon(deviationAt(box.isValidExtents() ? box.minPoint() : NyGePoint3d::originPoint),
                   size),
      points);
  if (points.length() > 0) polylineProc(points.length(), points.asArrayPtr());
}

void NyGiGeometrySimplifier::polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                                           const NyCmEntityColor*, const NyCmTransparency*,
                                           const NyGeVector3d* normals,
                                           const NyGeVector3d* extrusions, const NyGsMarker*,
                                           NyInt32)
{
  if (!points) return;
  for (NyInt32 i = 0; i < numPoints; ++i)
  {
    const NyGePoint3d two[2] = {points[i], points[i]};
    polylineProc(2, two, normals ? normals + i : nullptr, extrusions ? extrusions + i : nullptr);
  }
}

void NyGiGeometrySimplifier::rowOfDotsProc(NyInt32 numPoints, const NyGePoint3d& startPoint,
                                           const NyGeVector3d& dotStep)
{
  for (NyInt32 i = 0; i < numPoints; ++i)
  {
    const NyGePoint3d p = startPoint + dotStep * static_cast<double>(i);
    const NyGePoint3d two[2] = {p, p};
    polylineProc(2, two);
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
    curve->getSamplePoints(range.lowerBound(), range.upperBound(), deviationAt(NyGePoint3d()), flat,
                           nullptr);
    NyArray<NyGePoint3d> points;
    for (NyUInt32 i = 0; i < flat.length(); ++i)
    {
      NyGePoint3d p(flat[i].x, flat[i].y, 0.0);
      if (xform) p = *xform * p;
      points.append(p);
    }
    if (!points.isEmpty()) polylineProc(points.length(), points.asArrayPtr());
  }
}
