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
