// NyGePlaneFitting: planes fitted through point sets and curve chains.
#include "NyGePlaneFitting.h"

#include "NyGeCircArc3d.h"
#include "NyGeCurve3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGePlane.h"

#include <cmath>

NyGe::ErrorCondition nyGeCalculatePlane(const NyGePoint3d* points, unsigned int count,
                                        NyGePlane& plane, const NyGeTol& tol, bool check)
{
  if (count == 0 || !points) return NyGe::kDegenerateGeometry;
  // The extreme points of each axis; the first of equal extremes wins.
  unsigned int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (unsigned int i = 1; i < count; ++i)
    for (unsigned int k = 0; k < 3; ++k)
    {
      if (points[i][k] < points[lo[k]][k]) lo[k] = i;
      if (points[i][k] > points[hi[k]][k]) hi[k] = i;
    }
  double ext[3];
  for (unsigned int k = 0; k < 3; ++k)
    ext[k] = points[hi[k]][k] - points[lo[k]][k];
  unsigned int axis = 2;
  if (ext[0] > ext[1] && ext[0] > ext[2])
    axis = 0;
  else if (ext[1] > ext[2])
    axis = 1;
  const NyGePoint3d a = points[lo[axis]], b = points[hi[axis]];
  if (a.isEqualTo(b, nyGeDefaultTol)) return NyGe::kSingularPoint;
  const NyGeVector3d d = b - a;
  NyGeVector3d best;
  double bestLen = -1.0;
  for (unsigned int i = 0; i < count; ++i)
  {
    const NyGeVector3d v = points[i] - a;
    const NyGeVector3d c(d.y * v.z - d.z * v.y, d.z * v.x - d.x * v.z, d.x * v.y - d.y * v.x);
    const double len = (c.x * c.x + c.y * c.y) + c.z * c.z;
    if (len > bestLen)
    {
      bestLen = len;
      best = c;
    }
  }
  const double bound = d.lengthSqrd() * tol.equalPoint() * tol.equalPoint();
  if (bound >= bestLen) return NyGe::kDegenerateGeometry;
  const double s = std::sqrt(bound);
  NyGe::ErrorCondition status;
  best.normalizeWithStatus(NyGeTol(s, s), status);
  plane.set(a + d * 0.5, best);
  if (!check) return NyGe::kOk;
  for (unsigned int i = 0; i < count; ++i)
    if (!plane.isOn(points[i], tol)) return NyGe::kNonCoplanarGeometry;
  return NyGe::kOk;
}

NyGe::ErrorCondition nyGeCalculatePlane(const NyGePoint3dArray& points, NyGePlane& plane,
                                        const NyGeTol& tol, bool check)
{
  return nyGeCalculatePlane(points.getPtr(), points.length(), plane, tol, check);
}

NyGe::ErrorCondition nyGeCalculatePlaneNormal(const NyGePoint3d* points, unsigned int count,
                                              NyGeVector3d* normal, const NyGeTol& tol)
{
  NyGePlane plane;
  const NyGe::ErrorCondition status = nyGeCalculatePlane(points, count, plane, tol, true);
  if (status != NyGe::kOk) return status;
  NyGeVector3d n = plane.normal();
  if (n.isEqualTo(NyGeVector3d::unitZ, tol)) n = NyGeVector3d::unitZ;
  if (normal) *normal = n;
  return NyGe::kOk;
}

NyGe::ErrorCondition nyGeCalculatePlaneNormal(const NyGePoint3dArray& points, NyGeVector3d* normal,
                                              const NyGeTol& tol)
{
  return nyGeCalculatePlaneNormal(points.getPtr(), points.length(), normal, tol);
}

NyGe::ErrorCondition nyGeCalculatePlaneOfCurves(const NyGeCurve3d* const* curves,
                                                unsigned int count, NyGePlane& plane,
                                                const NyGeTol& tol, bool check)
{
  if (!curves) return NyGe::kDegenerateGeometry;
  NyGePoint3dArray points;
  for (unsigned int i = 0; i < count; ++i)
  {
    const NyGe::EntityKind kind = curves[i]->type();
    if (kind == NyGe::kCircArc3d || kind == NyGe::kEllipArc3d)
      curves[i]->appendSamplePoints(4, points);
    else if (kind == NyGe::kNurbCurve3d)
      curves[i]->appendSamplePoints(10, points);
    else
    {
      NyGePoint3d start;
      if (curves[i]->hasStartPoint(start)) points.append(start);
    }
  }
  NyGe::ErrorCondition status = nyGeCalculatePlane(points, plane, tol, check);
  if (status != NyGe::kOk) return status;
  // Orient: the chain's signed area in the plane's own coordinates must be positive.
  NyGePoint3d o;
  NyGeVector3d u, v;
  plane.getUnitCoordSystem(o, u, v);
  NyGeMatrix3d toPlane;
  toPlane.setCoordSystem(o, u, v, u.crossProduct(v));
  toPlane.invert();
  const unsigned int n = points.length();
  double sum = 0.0;
  if (n > 1)
  {
    for (unsigned int i = 0; i + 1 < n; ++i)
    {
      const NyGePoint3d p = toPlane * points[i], q = toPlane * points[i + 1];
      sum += p.x * q.y - q.x * p.y;
    }
    if (!points[0].isEqualTo(points[n - 1], nyGeDefaultTol))
    {
      const NyGePoint3d p = toPlane * points[n - 1], q = toPlane * points[0];
      sum += p.x * q.y - q.x * p.y;
    }
  }
  if (sum < 0.0) plane.set(o, u, -v);
  if (!check) return status;
  for (unsigned int i = 0; i < count; ++i)
  {
    const NyGe::EntityKind kind = curves[i]->type();
    if (kind == NyGe::kLineSeg3d)
    {
      const NyGeLineSeg3d& seg = static_cast<const NyGeLineSeg3d&>(*curves[i]);
      if (!plane.isOn(seg.startPoint(), tol) || !plane.isOn(seg.endPoint(), tol))
        return NyGe::kNonCoplanarGeometry;
    }
    else if (kind == NyGe::kCircArc3d)
    {
      const NyGeCircArc3d& arc = static_cast<const NyGeCircArc3d&>(*curves[i]);
      if (!plane.isOn(arc.center(), tol) || !arc.normal().isParallelTo(plane.normal(), tol))
        return NyGe::kNonCoplanarGeometry;
    }
    else if (kind == NyGe::kEllipArc3d)
    {
      const NyGeEllipArc3d& arc = static_cast<const NyGeEllipArc3d&>(*curves[i]);
      if (!plane.isOn(arc.center(), tol) || !arc.normal().isParallelTo(plane.normal(), tol))
        return NyGe::kNonCoplanarGeometry;
    }
    else if (kind == NyGe::kNurbCurve3d)
    {
      const NyGeNurbCurve3d& nurb = static_cast<const NyGeNurbCurve3d&>(*curves[i]);
      for (int k = 0; k < nurb.numControlPoints(); ++k)
        if (!plane.isOn(nurb.controlPointAt(k), tol)) return NyGe::kNonCoplanarGeometry;
    }
  }
  return NyGe::kOk;
}
