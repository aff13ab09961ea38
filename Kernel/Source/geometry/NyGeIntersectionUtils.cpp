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

bool nyGeLineCircleIntersect(const NyGePoint2d& linePoint, const NyGeVector2d& unitDirection,
                             const NyGePoint2d& centre, NyGePoint2d* tangentPoint, bool& tangent,
                             NyGePoint2d points[2], double radius, int& count, const NyGeTol& tol)
{
  count = 0;
  const double eps = tol.equalPoint();
  if (unitDirection.isZeroLength(tol))
  {
    if (std::fabs(linePoint.distanceTo(centre) - radius) <= eps)
    {
      points[0] = linePoint;
      count = 1;
    }
    return count == 1;
  }
  const NyGeVector2d normal(-unitDirection.y, unitDirection.x);
  const NyGePoint2d touch[2] = {centre + normal * radius, centre - normal * radius};
  for (const NyGePoint2d& q : touch)
    if (std::fabs((q - linePoint).crossProduct(unitDirection)) <= eps)
    {
      if (tangentPoint) *tangentPoint = q;
      tangent = true;
      break;
    }
  const NyGeVector2d w = linePoint - centre;
  const double d = w.dotProduct(unitDirection);
  const double disc = d * d - (w.lengthSqrd() - radius * radius);
  if (disc < 0.0) return tangent;
  const double root = std::sqrt(disc);
  points[0] = linePoint + unitDirection * (-d - root);
  points[1] = linePoint + unitDirection * (-d + root);
  count = 2;
  return true;
}

bool nyGeCircleCircleIntersect(const NyGePoint2d& centre1, const NyGePoint2d& centre2,
                               double radius1, double radius2, NyGePoint2d points[2], int& count,
                               bool& coincident, const NyGeTol& tol)
{
  count = 0;
  const double eps = tol.equalPoint();
  const NyGeVector2d between = centre2 - centre1;
  const double d = between.length();
  if (d - radius1 - radius2 > eps) return false;
  if (std::fabs(radius1 - radius2) - d > eps) return false;
  if (d < eps)
  {
    // Concentric: only equal circles meet, and then everywhere.
    if (std::fabs(radius1 - radius2) > eps) return false;
    coincident = true;
    return true;
  }
  const NyGeVector2d u = between / d;
  const double rMax = radius1 > radius2 ? radius1 : radius2;
  const double rMin = radius1 > radius2 ? radius2 : radius1;
  if (std::fabs(radius1 + radius2 - d) <= eps)
  {
    points[0] = centre1 + u * radius1;
    count = 1;
    return true;
  }
  if (std::fabs(rMax - d - rMin) <= eps)
  {
    // Internal touch: on the side of the smaller circle, away from the larger one's centre.
    points[0] = radius1 >= radius2 ? centre1 + u * radius1 : centre1 - u * radius1;
    count = 1;
    return true;
  }
  // Foot on the line of centres, then half the chord either side.
  const double a = (d * d + radius1 * radius1 - radius2 * radius2) / (2.0 * d);
  const double h2 = radius1 * radius1 - a * a;
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const NyGePoint2d foot = centre1 + u * a;
  const NyGeVector2d n(-u.y, u.x);
  points[0] = foot + n * h;
  points[1] = foot - n * h;
  count = 2;
  return true;
}

void nyGeLineEllipseIntersect(const NyGePoint2d& linePoint, const NyGeVector2d& direction,
                              const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                              const NyGeVector2d& minorAxis, double majorRadius, double ratio,
                              int& count, NyGePoint2d points[2], const NyGeTol& tol)
{
  count = 0;
  const double minorRadius = majorRadius / ratio;
  if (majorRadius == 0.0 || minorRadius == 0.0) return;
  // In the coordinates where the ellipse is the unit circle.
  const NyGeVector2d w = linePoint - center;
  const double px = w.dotProduct(majorAxis) / majorRadius,
               py = w.dotProduct(minorAxis) / minorRadius;
  const double dx = direction.dotProduct(majorAxis) / majorRadius,
               dy = direction.dotProduct(minorAxis) / minorRadius;
  const double a = dx * dx + dy * dy;
  if (a <= tol.equalVector() * tol.equalVector()) return;
  const double b = px * dx + py * dy, c = px * px + py * py - 1.0;
  const double disc = b * b - a * c;
  const auto toWorld = [&](double t)
  {
    const double x = px + t * dx, y = py + t * dy;
    return center + majorAxis * (x * majorRadius) + minorAxis * (y * minorRadius);
  };
  if (disc < 0.0)
  {
    // A line that misses the unit circle by less than the tolerance touches it.
    const double t = -b / a;
    const NyGePoint2d q = toWorld(t);
    const double x = px + t * dx, y = py + t * dy;
    const NyGePoint2d onCurve = center + majorAxis * (x / std::sqrt(x * x + y * y) * majorRadius) +
                                minorAxis * (y / std::sqrt(x * x + y * y) * minorRadius);
    if (q.distanceTo(onCurve) <= tol.equalPoint())
    {
      points[0] = onCurve;
      count = 1;
    }
    return;
  }
  const double root = std::sqrt(disc);
  points[0] = toWorld((-b - root) / a);
  points[1] = toWorld((-b + root) / a);
  count = points[0].isEqualTo(points[1], tol) ? 1 : 2;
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
