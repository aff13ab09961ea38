// NyGeIntersectionUtils: line-plane and line-line intersections within tolerances.
#include "NyGeIntersectionUtils.h"

#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeVector2d.h"
#include "NyGeVector3d.h"

#include <cmath>

bool nyGeIntersectLinePlane(const NyGePoint3d& linePoint, const NyGeVector3d& lineDir,
                            const NyGePoint3d& planePoint, const NyGeVector3d& planeNormal,
                            bool& inPlane, NyGePoint3d& result, const NyGeTol& tol)
{
  const double m = planeNormal.dotProduct(lineDir);
  const double d = (planePoint - linePoint).dotProduct(planeNormal);
  if (std::fabs(m) < tol.equalVector())
  {
    inPlane = std::fabs(d) <= tol.equalPoint();
    return inPlane;
  }
  result = linePoint + lineDir * (d / m);
  inPlane = false;
  return true;
}

bool nyGeIntersectLines(const NyGePoint3d& p1, const NyGeVector3d& d1, const NyGePoint3d& p2,
                        const NyGeVector3d& d2, bool& coincident, NyGePoint3d& result,
                        const NyGeTol& tol)
{
  const NyGeVector3d c = d1.crossProduct(d2);
  const NyGeVector3d w = p2 - p1;
  const double c2 = c.lengthSqrd();
  if (c2 <= tol.equalVector() * tol.equalVector())
  {
    const NyGeVector3d across = w - d1 * w.dotProduct(d1);
    coincident = across.length() <= tol.equalPoint();
    return coincident;
  }
  coincident = false;
  // Closest points p1 + s d1 and p2 + t d2 of the two lines.
  const double b = d1.dotProduct(d2);
  const double a = d1.dotProduct(d1), e = d2.dotProduct(d2);
  const double f = d1.dotProduct(w), g = d2.dotProduct(w);
  const double den = a * e - b * b;
  const double s = (f * e - b * g) / den;
  const double t = (b * f - a * g) / den;
  const NyGePoint3d q1 = p1 + d1 * s;
  const NyGePoint3d q2 = p2 + d2 * t;
  const double gap = std::fabs(c.dotProduct(w)) / std::sqrt(c2);
  if (q1.distanceTo(q2) < tol.equalPoint() || gap < tol.equalPoint())
  {
    result = q1 + (q2 - q1) * 0.5;
    return true;
  }
  return false;
}

bool nyGeIntersectLines2d(const NyGePoint2d& p1, const NyGeVector2d& u1, const NyGePoint2d& p2,
                          const NyGeVector2d& u2, bool& colinear, NyGePoint2d& point,
                          const NyGeTol& tol)
{
  const double c = u1.crossProduct(u2);
  if (std::fabs(c) > tol.equalVector())
  {
    point = p1 + u1 * ((p2 - p1).crossProduct(u2) / c);
    colinear = false;
    return true;
  }
  colinear = std::fabs(u1.crossProduct(p2 - p1)) <= tol.equalPoint();
  return colinear;
}
