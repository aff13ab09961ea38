// NyGeFaceHelpers: parameter-curve sense, loop orientation in parameter space, polygon helpers.
#include "NyGeFaceHelpers.h"

#include "NyGeContourAnalysis.h"
#include "NyGeCurve2d.h"
#include "NyGeCurve3d.h"
#include "NyGeKnotVector.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbCurve2d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGePlane.h"
#include "NyGeSurface.h"
#include "NyGeTessellationUtils.h"

#include <cmath>
#include <memory>

namespace
{
// The image of a 2D parameter curve on a surface: its point and first derivative at t.
NyGePoint3d imagePoint(const NyGeSurface& surface, const NyGeCurve2d& curve, double t,
                       NyGeVector3d* tangent)
{
  NyGeVector2dArray d;
  const NyGePoint2d uv = curve.evalPoint(t, 1, d);
  NyGeVector3d values[4];
  surface.surfaceImpl()->evaluate(uv, 1, values, nullptr);
  if (tangent)
  {
    const NyGeVector2d duv = d.isEmpty() ? NyGeVector2d() : d[0];
    *tangent = values[2] * duv.x + values[1] * duv.y;
  }
  return NyGePoint3d(values[0].x, values[0].y, values[0].z);
}
// 21 points of the edge curve's projection onto the surface, when the projection exists and its
// interval lies within the edge curve's; nothing otherwise.
void sampleProjection(const NyGeCurve3d& edge, const NyGeSurface& surface, double tol,
                      NyGePoint2dArray& points)
{
  std::unique_ptr<NyGeCurve2d> projected;
  try
  {
    projected.reset(NyGeCurve2d::projectToSurface(&edge, &surface, NyGeTol(tol, tol)));
  }
  catch (const NyError&)
  {
    return;
  }
  if (!projected) return;
  NyGeInterval range3d, range2d;
  edge.getInterval(range3d);
  projected->getInterval(range2d);
  if (range3d.upperBound() >= range2d.upperBound() - 1e-10 &&
      range3d.lowerBound() <= range2d.lowerBound() + 1e-10)
    projected->getSamplePoints(21, points);
}
} // namespace

NyResult nyGeGetPCurveSense(const NyGeSurface* surface, const NyGeCurve3d* curve3d,
                            const NyGeCurve2d* curve2d, bool& sameSense, const NyGeTol& tol)
{
  sameSense = false;
  if (!surface || !curve3d || !curve2d) return eNullPtr;
  NyGeInterval r3, r2;
  curve3d->getInterval(r3);
  curve2d->getInterval(r2);
  const NyGePoint3d s3 = curve3d->evalPoint(r3.lowerBound()),
                    e3 = curve3d->evalPoint(r3.upperBound());
  const NyGePoint3d sc = imagePoint(*surface, *curve2d, r2.lowerBound(), nullptr);
  const NyGePoint3d ec = imagePoint(*surface, *curve2d, r2.upperBound(), nullptr);
  const bool startStart = s3.isEqualTo(sc, tol), endEnd = e3.isEqualTo(ec, tol);
  const bool closed3 = s3.isEqualTo(e3, tol), closedC = sc.isEqualTo(ec, tol);
  if (!closed3 && !closedC && startStart == endEnd)
  {
    sameSense = startStart;
    if (sameSense) return eOk;
    if (e3.isEqualTo(sc, tol) && s3.isEqualTo(ec, tol)) return eOk;
  }
  // Decide by the tangents near both ends of the image, moving inwards.
  const double step = r2.isBounded() ? r2.lowerBound() - r2.upperBound() : -1.0;
  for (double g = 0.1; g < 0.45; g += 0.1)
  {
    NyGeVector3d cHigh, cLow;
    const NyGePoint3d pHigh = imagePoint(*surface, *curve2d, r2.upperBound() + step * g, &cHigh);
    const NyGePoint3d pLow = imagePoint(*surface, *curve2d, r2.lowerBound() - step * g, &cLow);
    NyGeVector3dArray d;
    curve3d->evalPoint(curve3d->paramOf(pHigh, tol), 1, d);
    const NyGeVector3d tHigh = d.isEmpty() ? NyGeVector3d() : d[0];
    curve3d->evalPoint(curve3d->paramOf(pLow, tol), 1, d);
    const NyGeVector3d tLow = d.isEmpty() ? NyGeVector3d() : d[0];
    if (cHigh.isZeroLength() || cLow.isZeroLength() || tHigh.isZeroLength() || tLow.isZeroLength())
      continue;
    const double m = tHigh.normal().dotProduct(cHigh.normal());
    const double o = tLow.normal().dotProduct(cLow.normal());
    if (m > 0.1 && o > 0.1)
    {
      sameSense = true;
      return eOk;
    }
    if (m < -0.1 && o < -0.1) return eOk;
    return eInvalidInput;
  }
  return eInvalidInput;
}

double nyGePolygonDoubleArea(const NyGePoint2dArray& polygon)
{
  const unsigned int n = polygon.length();
  double sum = 0.0;
  for (unsigned int i = 0; i < n; ++i)
  {
    const NyGePoint2d& p = polygon[i];
    const NyGePoint2d& q = polygon[(i + 1) % n];
    sum += p.x * q.y - p.y * q.x;
  }
  return sum;
}

int nyGeLoopOrientationInUv(const NyGeLoopDescription& loop, double tol)
{
  if (!loop.surface || loop.surface->isClosedInU(nyGeDefaultTol) ||
      loop.surface->isClosedInV(nyGeDefaultTol))
    return 0;
  NyGePoint2dArray polygon;
  for (unsigned int i = 0; i < loop.coedges.length(); ++i)
  {
    const NyGeCoedgeEntry& coedge = loop.coedges[i];
    NyGePoint2dArray points;
    if (coedge.curve)
      coedge.curve->getSamplePoints(21, points);
    else if (i < loop.edgeCurves.length() && loop.edgeCurves[i])
      sampleProjection(*loop.edgeCurves[i], *loop.surface, tol, points);
    if (coedge.reversed)
      for (unsigned int k = points.length(); k-- > 0;)
        polygon.append(points[k]);
    else
      for (unsigned int k = 0; k < points.length(); ++k)
        polygon.append(points[k]);
  }
  if (polygon.isEmpty()) return 2;
  double a = nyGePolygonDoubleArea(polygon);
  if (loop.faceSense != loop.surface->isNormalOppositeToParameters()) a = -a;
  if (std::fabs(a) > tol * tol) return a > 0 ? 1 : 2;
  return 0;
}

bool nyGePolygonClearOfBox(int count, const NyGePoint2d* points, const NyGePoint2d& boxMin,
                           const NyGePoint2d& boxMax)
{
  return nyGePolygonBoxTest(boxMin, boxMax, count, points,
                            NyGeTol(nyGeDefaultTol.equalVector(), 1e-6));
}

bool nyGeNurbCurve3dTo2d(const NyGeNurbCurve3d& curve, NyGePlane& plane, NyGeNurbCurve2d& result,
                         const NyGeTol& tol)
{
  NyGeNurbCurve3d copy(curve);
  if (!copy.isPlanar(plane, tol)) return false;
  // Into the plane's own frame, where the curve lies in z = 0 and x, y are its 2D coordinates.
  copy.transformBy(NyGeMatrix3d::worldToPlane(plane));
  int degree = 0;
  bool rational = false, periodic = false;
  NyGeKnotVector knots(1e-9);
  NyGePoint3dArray controlPoints;
  NyGeDoubleArray weights;
  copy.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  NyGePoint2dArray points2d;
  for (unsigned int i = 0; i < controlPoints.length(); ++i)
    points2d.append(NyGePoint2d(controlPoints[i].x, controlPoints[i].y));
  result.set(degree, knots, points2d, weights, periodic);
  return true;
}

NyResult nyGeCheckLoopOrientations(NyGeDoubleArray& output, const NyGeSurface& surface,
                                   bool faceSense,
                                   const NyArray<NyArray<const NyGeCurve2d*>>& loops,
                                   const NyArray<NyArray<bool>>& reversed, const NyGeTol& tol)
{
  if (loops.isEmpty() || reversed.length() != loops.length()) return eInvalidInput;
  NyGeContourAnalysis analysis(surface, tol.equalPoint());
  NyArray<NyGeContourIntervals> intervals;
  for (unsigned int i = 0; i < loops.length(); ++i)
  {
    NyGeContourIntervals ranges;
    for (unsigned int k = 0; k < loops[i].length(); ++k)
    {
      NyGeInterval range;
      if (loops[i][k]) loops[i][k]->getInterval(range);
      ranges.append(range);
    }
    intervals.append(ranges);
  }
  NyArray<NyGeVector2d> displacements;
  double period = 0.0;
  if (analysis.isPeriodicInU(period) || analysis.isPeriodicInV(period))
    for (unsigned int i = 0; i < loops.length(); ++i)
      displacements.append(analysis.displacement(loops[i], intervals[i], faceSense, reversed[i]));
  analysis.run(loops, intervals, reversed, displacements, output);
  // An outer loop turns with the face's normal, an inner loop against it.
  const bool alongNormal = faceSense == surface.isNormalOppositeToParameters();
  for (unsigned int i = 0; i < loops.length(); ++i)
  {
    const int index = static_cast<int>(i);
    if ((analysis.isCounterClockwise(index) == analysis.isOuter(index)) != alongNormal)
      return eInvalidInput;
  }
  return eOk;
}
