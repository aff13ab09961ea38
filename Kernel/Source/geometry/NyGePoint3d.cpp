// NyGePoint3d: homogeneous transformation, rotation, scaling, equality and conversions.
#include "NyGePoint3d.h"

#include "NyGeMatrix3d.h"
#include "NyGePoint2d.h"

#include <cmath>

const NyGePoint3d NyGePoint3d::originPoint(0.0, 0.0, 0.0);

NyGePoint3d operator*(const NyGeMatrix3d& m, const NyGePoint3d& p)
{
  const double(*e)[4] = m.entry;
  const double w = ((e[3][0] * p.x + e[3][1] * p.y) + e[3][2] * p.z) + e[3][3];
  return NyGePoint3d((((e[0][0] * p.x + e[0][1] * p.y) + e[0][2] * p.z) + e[0][3]) / w,
                     (((e[1][0] * p.x + e[1][1] * p.y) + e[1][2] * p.z) + e[1][3]) / w,
                     (((e[2][0] * p.x + e[2][1] * p.y) + e[2][2] * p.z) + e[2][3]) / w);
}

NyGePoint3d& NyGePoint3d::set(const NyGePoint2d& xy, double zz)
{
  x = xy.x;
  y = xy.y;
  z = zz;
  return *this;
}

NyGePoint3d& NyGePoint3d::transformBy(const NyGeMatrix3d& m)
{
  *this = m * *this;
  return *this;
}

NyGePoint3d& NyGePoint3d::transformBy(const NyGeMatrix3d& m, NyGe::ErrorCondition& status)
{
  const double(*e)[4] = m.entry;
  status = NyGe::kOk;
  const double rx = ((e[0][0] * x + e[0][1] * y) + e[0][2] * z) + e[0][3];
  const double ry = ((e[1][0] * x + e[1][1] * y) + e[1][2] * z) + e[1][3];
  const double rz = ((e[2][0] * x + e[2][1] * y) + e[2][2] * z) + e[2][3];
  if (e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0) return set(rx, ry, rz);
  const double w = ((e[3][0] * x + e[3][1] * y) + e[3][2] * z) + e[3][3];
  if (!(std::fabs(w) > 1e-100))
  {
    status = NyGe::kDegenerateGeometry;
    return *this;
  }
  const double r = 1.0 / w;
  return set(rx * r, ry * r, rz * r);
}

NyGePoint3d& NyGePoint3d::setToProduct(const NyGeMatrix3d& m, const NyGePoint3d& p)
{
  *this = m * p;
  return *this;
}

NyGePoint3d& NyGePoint3d::rotateBy(double angle, const NyGeVector3d& axis,
                                   const NyGePoint3d& center)
{
  return transformBy(NyGeMatrix3d::rotation(angle, axis, center));
}

NyGePoint3d& NyGePoint3d::scaleBy(double factor, const NyGePoint3d& center)
{
  *this = center + (*this - center) * factor;
  return *this;
}

NyGePoint2d NyGePoint3d::convert2d() const
{
  return NyGePoint2d(x, y);
}

NyGePoint3d& NyGePoint3d::swap(NyGePoint3d& p)
{
  const NyGePoint3d t(*this);
  *this = p;
  p = t;
  return *this;
}

bool NyGePoint3d::isEqualTo(const NyGePoint3d& p, const NyGeTol& tol) const
{
  const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
  return (dx * dx + dy * dy) + dz * dz <= tol.equalPoint() * tol.equalPoint();
}

// ---------------------------------------------------------------------------------------------
// Points and planes

#include "NyGePlane.h"

NyGePoint3d::NyGePoint3d(const NyGePlanarEnt& plane, const NyGePoint2d& uv)
{
  set(plane, uv);
}

NyGePoint3d& NyGePoint3d::set(const NyGePlanarEnt& plane, const NyGePoint2d& uv)
{
  NyGePoint3d origin;
  NyGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  *this = (origin + u * uv.x) + v * uv.y;
  return *this;
}

NyGePoint3d NyGePoint3d::project(const NyGePlane& plane, const NyGeVector3d& direction) const
{
  NyGePoint3d result(0, 0, 0);
  const NyGeVector3d n = plane.normal();
  if (n.isPerpendicularTo(direction, nyGeDefaultTol)) nyGeErrorFunc(eInvalidAxis);
  const double m = n.dotProduct(direction);
  const double d = (plane.pointOnPlane() - *this).dotProduct(n);
  if (std::fabs(m) < nyGeDefaultTol.equalVector()) return result;
  return *this + direction * (d / m);
}

NyGePoint3d NyGePoint3d::orthoProject(const NyGePlane& plane) const
{
  return plane.closestPointTo(*this, nyGeDefaultTol);
}

NyGePoint3d& NyGePoint3d::mirror(const NyGePlane& plane)
{
  const NyGePoint3d q = plane.closestPointTo(*this, nyGeDefaultTol);
  *this += (q - *this) * 2.0;
  return *this;
}

NyGePoint2d NyGePoint3d::convert2d(const NyGePlanarEnt& plane) const
{
  NyGePoint3d origin;
  NyGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  const NyGeVector3d d = *this - origin;
  return NyGePoint2d(d.dotProduct(u), d.dotProduct(v));
}
