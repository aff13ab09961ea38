// NyGeIntersectionUtils: line-plane and line-line intersections within tolerances.
#include "NyGeIntersectionUtils.h"

#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeVector2d.h"
#include "NyGeVector3d.h"

#include <algorithm>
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

void nyGeIntersectLineEllipse(const NyGePoint3d& linePoint, const NyGeVector3d& lineDirection,
                              const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                              const NyGeVector3d& minorAxis, NyGePoint3d& touchPoint,
                              double majorRadius, double ratio, bool& touching,
                              NyGePoint3d points[2], int& count, const NyGeTol& tol)
{
  touching = false;
  count = 0;
  const double ra = majorRadius, rb = majorRadius / ratio;
  const NyGeVector3d w = linePoint - center;
  const double px = w.dotProduct(majorAxis), py = w.dotProduct(minorAxis);
  const double dx = lineDirection.dotProduct(majorAxis), dy = lineDirection.dotProduct(minorAxis);
  auto inSpace = [&](double a, double b) { return center + majorAxis * a + minorAxis * b; };
  if (dx * dx + dy * dy < tol.equalVector() * tol.equalVector())
  {
    points[0] = inSpace(px, py);
    count = 1;
    return;
  }
  // The two points whose tangent (-ra sin t, rb cos t) is parallel to (dx, dy).
  const double t0 = std::atan2(-dx * rb, dy * ra);
  const double dl = std::sqrt(dx * dx + dy * dy);
  for (double t : {t0, t0 + 3.141592653589793})
  {
    const double ex = ra * std::cos(t), ey = rb * std::sin(t);
    const double across = std::fabs((ex - px) * dy - (ey - py) * dx) / dl;
    if (across <= tol.equalPoint())
    {
      touching = true;
      touchPoint = inSpace(ex, ey);
      break;
    }
  }
  // (px + s dx)^2 / ra^2 + (py + s dy)^2 / rb^2 = 1.
  const double A = dx * dx / (ra * ra) + dy * dy / (rb * rb);
  const double B = 2.0 * (px * dx / (ra * ra) + py * dy / (rb * rb));
  const double C = px * px / (ra * ra) + py * py / (rb * rb) - 1.0;
  const double disc = B * B - 4.0 * A * C;
  if (disc < 0.0) return;
  const double sq = std::sqrt(disc);
  const double s1 = (-B - sq) / (2.0 * A), s2 = (-B + sq) / (2.0 * A);
  points[0] = inSpace(px + s1 * dx, py + s1 * dy);
  count = 1;
  if (s2 != s1)
  {
    points[1] = inSpace(px + s2 * dx, py + s2 * dy);
    count = 2;
  }
}

void nyGeIntersectCircles(const NyGePoint3d& center1, const NyGeVector3d& refVec1,
                          const NyGeVector3d& minorAxis1, const NyGeVector3d& normal1,
                          const NyGePoint3d& center2, const NyGeVector3d&, double radius1,
                          double radius2, const NyGeVector3d&, const NyGeVector3d& normal2,
                          NyGePoint3d points[2], int& count, bool& coincident, const NyGeTol& tol)
{
  count = 0;
  coincident = false;
  const NyGeVector3d n1 = normal1.normal(nyGeDefaultTol), n2 = normal2.normal(nyGeDefaultTol);
  if (n1.isParallelTo(n2, tol))
  {
    // Coplanar circles, or circles in parallel planes (no common point).
    if (std::fabs((center2 - center1).dotProduct(n1)) > tol.equalPoint()) return;
    const NyGeVector3d d = center2 - center1;
    const double dist = d.length();
    if (dist <= tol.equalPoint())
    {
      coincident = std::fabs(radius1 - radius2) <= tol.equalPoint();
      return;
    }
    if (dist > radius1 + radius2 + tol.equalPoint() ||
        dist < std::fabs(radius1 - radius2) - tol.equalPoint())
      return;
    const double a = (dist * dist + radius1 * radius1 - radius2 * radius2) / (2.0 * dist);
    double h2 = radius1 * radius1 - a * a;
    if (h2 < 0) h2 = 0;
    const double h = std::sqrt(h2);
    const NyGeVector3d e = d / dist, f = n1.crossProduct(e);
    const NyGePoint3d base = center1 + e * a;
    points[0] = base + f * h;
    count = 1;
    if (h > tol.equalPoint())
    {
      points[1] = base - f * h;
      count = 2;
    }
    return;
  }
  // Non-coplanar: the second circle's plane cuts the first circle in up to two points, which
  // must also lie on the second circle.
  NyGeVector3d u = refVec1.normal(nyGeDefaultTol), v = minorAxis1.normal(nyGeDefaultTol);
  const double a = radius1 * u.dotProduct(n2), b = radius1 * v.dotProduct(n2);
  const double c = (center2 - center1).dotProduct(n2);
  const double r = std::sqrt(a * a + b * b);
  if (r <= 0.0 || std::fabs(c) > r + tol.equalPoint()) return;
  const double phi = std::atan2(b, a);
  const double ratio = std::max(-1.0, std::min(1.0, c / r));
  const double delta = std::acos(ratio);
  for (double t : {phi - delta, phi + delta})
  {
    const NyGePoint3d p = center1 + u * (radius1 * std::cos(t)) + v * (radius1 * std::sin(t));
    if (std::fabs(p.distanceTo(center2) - radius2) > tol.equalPoint()) continue;
    if (count == 1 && points[0].isEqualTo(p, tol)) continue;
    points[count++] = p;
  }
}
