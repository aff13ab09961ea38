// NyGiGeometrySimplifier: tessellation of curves and the breaking of polylines, meshes and
// shells into the polyline and polygon outputs.
#include "Gi/NyGiGeometrySimplifier.h"

#include <algorithm>
#include <cmath>

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyError.h"

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 2.0 * kPi;
// Pieces of a full circle when no deviation is known, and the most any arc is cut into.
const int kDefaultCirclePieces = 64;
const int kMaxArcPieces = 4096;
} // namespace

void NyGiGeometrySimplifier::setDeviation(const NyArray<double>& deviations)
{
  m_deviations = deviations;
  m_bOwnDeviations = true;
}

double NyGiGeometrySimplifier::deviation(int kind, const NyGePoint3d& point) const
{
  if (m_bOwnDeviations)
  {
    if (kind < 0 || NyUInt32(kind) >= m_deviations.length()) throw NyError_InvalidIndex();
    return m_deviations[kind];
  }
  return m_pDrawContext ? m_pDrawContext->worldDeviation().deviation(kind, point) : 0.0;
}

int NyGiGeometrySimplifier::arcPieces(double radius, double sweep, const NyGePoint3d& at) const
{
  const double turn = std::fabs(sweep);
  const double d = deviation(1, at);
  double pieces = 0.0;
  if (d > 0.0 && radius > d)
  {
    const double step = 2.0 * std::acos(1.0 - d / radius);
    pieces = step > 1e-12 ? std::ceil(turn / step) : kMaxArcPieces;
  }
  else
    pieces = std::ceil(turn / kTwoPi * kDefaultCirclePieces);
  return int(std::min<double>(kMaxArcPieces, std::max(1.0, pieces)));
}

void NyGiGeometrySimplifier::polygonOut(NyInt32 numPoints, const NyGePoint3d* points)
{
  if (numPoints < 2) return;
  NyGePoint3dArray ring;
  for (NyInt32 i = 0; i < numPoints; ++i)
    ring.append(points[i]);
  ring.append(points[0]);
  polylineOut(NyInt32(ring.length()), ring.asArrayPtr());
}

void NyGiGeometrySimplifier::arcPolylineOut(NyGePoint3dArray& points, const NyGePoint3d& center,
                                            const NyGeVector3d*, NyGiArcType arcType)
{
  if (points.isEmpty()) return;
  if (arcType == kNyGiArcSector)
  {
    points.append(center);
    points.append(points.first());
  }
  else if (arcType == kNyGiArcChord)
    points.append(points.first());
  polylineOut(NyInt32(points.length()), points.asArrayPtr());
}

void NyGiGeometrySimplifier::shellFaceOut(NyInt32 faceListSize, const NyInt32* face, const NyInt32*)
{
  if (!m_pShellVertices || faceListSize < 2) return;
  NyGePoint3dArray ring;
  for (NyInt32 j = 1; j < faceListSize; ++j)
    ring.append(m_pShellVertices[face[j]]);
  polygonOut(NyInt32(ring.length()), ring.asArrayPtr());
}

void NyGiGeometrySimplifier::plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform,
                                       NyUInt32 fromIndex, NyUInt32 numSegs)
{
  const unsigned int n = polyline.numVerts();
  if (n == 0) return;
  const unsigned int segments = polyline.isClosed() ? n : n - 1;
  if (n == 1)
  {
    NyGePoint2d p;
    polyline.getPointAt(0, p);
    NyGePoint3d points[2];
    NyGeMatrix3d toWorld = NyGeMatrix3d::planeToWorld(polyline.normal());
    points[0] = toWorld * NyGePoint3d(p.x, p.y, polyline.elevation());
    if (xform) points[0].transformBy(*xform);
    points[1] = points[0];
    polylineProc(2, points, nullptr, nullptr, -1);
    return;
  }
  const unsigned int last = numSegs == 0 ? segments : std::min(segments, fromIndex + numSegs);
  for (unsigned int i = fromIndex; i < last; ++i)
  {
    if (polyline.segType(i) == NyGiPolyline::kArc)
    {
      NyGeCircArc3d arc;
      polyline.getArcSegAt(i, arc);
      if (xform) arc.transformBy(*xform);
      NyGeVector3d start = arc.refVec();
      start.rotateBy(arc.startAng(), arc.normal());
      circularArcProc(arc.center(), arc.radius(), arc.normal(), start,
                      arc.endAng() - arc.startAng(), kNyGiArcSimple, nullptr);
    }
    else
    {
      NyGeLineSeg3d line;
      polyline.getLineSegAt(i, line);
      NyGePoint3d points[2] = {line.startPoint(), line.endPoint()};
      if (xform)
      {
        points[0].transformBy(*xform);
        points[1].transformBy(*xform);
      }
      polylineProc(2, points, nullptr, nullptr, -1);
    }
  }
}

void NyGiGeometrySimplifier::polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                                          const NyGeVector3d*, const NyGeVector3d*, NyGsMarker)
{
  polylineOut(numPoints, points);
}

void NyGiGeometrySimplifier::polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                                         const NyGeVector3d*, const NyGeVector3d*)
{
  polygonOut(numPoints, points);
}

void NyGiGeometrySimplifier::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                                      const NyGiEdgeData*, const NyGiFaceData*,
                                      const NyGiVertexData*)
{
  if (rows < 1 || columns < 1) return;
  if (rows == 1 || columns == 1)
  {
    polylineOut(rows * columns, vertices);
    return;
  }
  for (NyInt32 r = 1; r < rows; ++r)
    for (NyInt32 c = 1; c < columns; ++c)
    {
      const NyGePoint3d cell[4] = {vertices[(r - 1) * columns + c - 1],
                                   vertices[(r - 1) * columns + c], vertices[r * columns + c],
                                   vertices[r * columns + c - 1]};
      polygonOut(4, cell);
    }
}

void NyGiGeometrySimplifier::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                       NyInt32 faceListSize, const NyInt32* faceList,
                                       const NyGiEdgeData*, const NyGiFaceData*,
                                       const NyGiVertexData*)
{
  NyInt32 edge = 0;
  NyInt32 i = 0;
  NyArray<NyInt32> edges;
  const NyGePoint3d* savedVertices = m_pShellVertices;
  const NyInt32 savedCount = m_numShellVertices;
  m_pShellVertices = vertices;
  m_numShellVertices = numVertices;
  while (i < faceListSize)
  {
    const NyInt32 count = faceList[i];
    const NyInt32 k = count < 0 ? -count : count;
    if (i + 1 + k > faceListSize) break;
    edges.clear();
    bool valid = true;
    for (NyInt32 j = 0; j < k; ++j)
    {
      edges.append(edge + j);
      const NyInt32 v = faceList[i + 1 + j];
      if (v < 0 || v >= numVertices) valid = false;
    }
    edge += k;
    // Holes are not filled on their own: the outer face already carries them.
    if (count > 0 && valid)
    {
      shellFaceOut(k + 1, faceList + i, edges.asArrayPtr());
    }
    i += k + 1;
  }
  m_pShellVertices = savedVertices;
  m_numShellVertices = savedCount;
}

void NyGiGeometrySimplifier::circleProc(const NyGePoint3d& center, double radius,
                                        const NyGeVector3d& normal, const NyGeVector3d*)
{
  NyGeVector3d start = normal.perpVector();
  if (start.isZeroLength()) return;
  start.normalize();
  circularArcProc(center, radius, normal, start, kTwoPi, kNyGiArcSimple, nullptr);
}

void NyGiGeometrySimplifier::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                                        const NyGePoint3d& third, const NyGeVector3d* extrusion)
{
  NyGeCircArc3d arc(first, second, third);
  circleProc(arc.center(), arc.radius(), arc.normal(), extrusion);
}

void NyGiGeometrySimplifier::circularArcProc(const NyGePoint3d& center, double radius,
                                             const NyGeVector3d& normal,
                                             const NyGeVector3d& startVector, double sweepAngle,
                                             NyGiArcType arcType, const NyGeVector3d*)
{
  if (normal.isZeroLength() || startVector.isZeroLength()) return;
  const int pieces = arcPieces(radius, sweepAngle, center);
  const NyGeVector3d axis = normal.normal();
  const NyGeVector3d u = startVector.normal() * radius;
  const NyGeVector3d v = axis.crossProduct(startVector.normal()) * radius;
  NyGePoint3dArray points;
  for (int i = 0; i <= pieces; ++i)
  {
    const double a = sweepAngle * i / pieces;
    points.append(center + u * std::cos(a) + v * std::sin(a));
  }
  arcPolylineOut(points, center, &normal, arcType);
}

void NyGiGeometrySimplifier::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                             const NyGePoint3d& end, NyGiArcType arcType,
                                             const NyGeVector3d* extrusion)
{
  NyGeCircArc3d arc(start, point, end);
  NyGeVector3d startVector = start - arc.center();
  if (startVector.isZeroLength()) return;
  circularArcProc(arc.center(), arc.radius(), arc.normal(), startVector,
                  arc.endAng() - arc.startAng(), arcType, extrusion);
}

void NyGiGeometrySimplifier::ellipArcProc(const NyGeEllipArc3d& ellipArc,
                                          const NyGePoint3d* endPointOverrides, NyGiArcType arcType,
                                          const NyGeVector3d*)
{
  const double start = ellipArc.startAng();
  const double sweep = ellipArc.endAng() - start;
  const double major = ellipArc.majorRadius();
  const double minor = ellipArc.minorRadius();
  const int pieces = arcPieces(std::max(major, minor), sweep, ellipArc.center());
  const NyGeVector3d u = ellipArc.majorAxis().normal() * major;
  const NyGeVector3d v = ellipArc.minorAxis().normal() * minor;
  NyGePoint3dArray points;
  for (int i = 0; i <= pieces; ++i)
  {
    const double a = start + sweep * i / pieces;
    points.append(ellipArc.center() + u * std::cos(a) + v * std::sin(a));
  }
  if (endPointOverrides)
  {
    points.first() = endPointOverrides[0];
    points.last() = endPointOverrides[1];
  }
  const NyGeVector3d normal = ellipArc.normal();
  arcPolylineOut(points, ellipArc.center(), &normal, arcType);
}

void NyGiGeometrySimplifier::nurbsProc(const NyGeNurbCurve3d& nurbs)
{
  const int controls = nurbs.numControlPoints();
  if (controls == 0) return;
  const double d = deviation(1, nurbs.controlPointAt(0));
  NyGePoint3dArray points;
  if (d > 0.0) nurbs.getSamplePoints(nurbs.startParam(), nurbs.endParam(), d, points, nullptr);
  const int wanted = std::max(2, (controls - 1) * 8 + 1);
  if (int(points.length()) < wanted)
  {
    points.clear();
    nurbs.getSamplePoints(wanted, points);
  }
  polylineOut(NyInt32(points.length()), points.asArrayPtr());
}
