// NyGeScale3d: products, comparison and matrix conversions of 3D scale factors.
#include "NyGeScale3d.h"

#include "NyGeMatrix3d.h"

#include <cmath>

const NyGeScale3d NyGeScale3d::unitScale(1.0, 1.0, 1.0);

NyGeScale3d& NyGeScale3d::setToProduct(const NyGeScale3d& a, const NyGeScale3d& b)
{
  sx = a.sx * b.sx;
  sy = a.sy * b.sy;
  sz = a.sz * b.sz;
  return *this;
}

NyGeScale3d& NyGeScale3d::setToProduct(const NyGeScale3d& s, double f)
{
  sx = s.sx * f;
  sy = s.sy * f;
  sz = s.sz * f;
  return *this;
}

bool NyGeScale3d::isEqualTo(const NyGeScale3d& s, const NyGeTol& tol) const
{
  const double t = tol.equalVector();
  return std::fabs(sx - s.sx) <= t && std::fabs(sy - s.sy) <= t && std::fabs(sz - s.sz) <= t;
}

bool NyGeScale3d::isProportional(const NyGeTol& tol) const
{
  const double t = tol.equalVector();
  const double a = std::fabs(sx) - std::fabs(sy), b = std::fabs(sy) - std::fabs(sz);
  return a >= -t && a <= t && b >= -t && b <= t;
}

NyGeMatrix3d& NyGeScale3d::getMatrix(NyGeMatrix3d& m) const
{
  return m.setToScaling(*this, NyGePoint3d::originPoint);
}

NyGeScale3d::operator NyGeMatrix3d() const
{
  NyGeMatrix3d m;
  return getMatrix(m);
}

NyGeScale3d& NyGeScale3d::extractScale(const NyGeMatrix3d& m)
{
  sx = m.getCsXAxis().length();
  sy = m.getCsYAxis().length();
  sz = m.getCsZAxis().length();
  if (m.det() <= 0.0) sz = -sz;
  return *this;
}

NyGeScale3d& NyGeScale3d::removeScale(NyGeMatrix3d& m, bool negateX)
{
  NyGeVector3d x = m.getCsXAxis(), y = m.getCsYAxis(), z = m.getCsZAxis();
  double lx = x.length(), ly = y.length(), lz = z.length();
  if (m.det() <= 0.0)
  {
    if (negateX)
      lx = -lx;
    else
      lz = -lz;
  }
  x /= lx;
  y /= ly;
  z /= lz;
  m.setCoordSystem(m.getCsOrigin(), x, y, z);
  sx = lx;
  sy = ly;
  sz = lz;
  return *this;
}
