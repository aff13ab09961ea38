// NyGeScale2d: products, comparison and matrix conversions of 2D scale factors.
#include "NyGeScale2d.h"

#include "NyGeMatrix2d.h"

#include <cmath>

const NyGeScale2d NyGeScale2d::unitScale(1.0, 1.0);

NyGeScale2d& NyGeScale2d::setToProduct(const NyGeScale2d& a, const NyGeScale2d& b)
{
  sx = a.sx * b.sx;
  sy = a.sy * b.sy;
  return *this;
}

NyGeScale2d& NyGeScale2d::setToProduct(const NyGeScale2d& s, double f)
{
  sx = s.sx * f;
  sy = s.sy * f;
  return *this;
}

bool NyGeScale2d::isEqualTo(const NyGeScale2d& s, const NyGeTol& tol) const
{
  const double t = tol.equalVector();
  return std::fabs(sx - s.sx) <= t && std::fabs(sy - s.sy) <= t;
}

bool NyGeScale2d::isProportional(const NyGeTol& tol) const
{
  const double t = tol.equalVector();
  const double a = std::fabs(sx) - std::fabs(sy);
  return a >= -t && a <= t;
}

NyGeMatrix2d& NyGeScale2d::getMatrix(NyGeMatrix2d& m) const
{
  m.setToIdentity();
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  return m;
}

NyGeScale2d::operator NyGeMatrix2d() const
{
  NyGeMatrix2d m;
  return getMatrix(m);
}

NyGeScale2d& NyGeScale2d::extractScale(const NyGeMatrix2d& m)
{
  sx = NyGeVector2d(m.entry[0][0], m.entry[1][0]).length();
  sy = NyGeVector2d(m.entry[0][1], m.entry[1][1]).length();
  return *this;
}

NyGeScale2d& NyGeScale2d::removeScale(NyGeMatrix2d& m)
{
  NyGePoint2d origin;
  NyGeVector2d x, y;
  m.getCoordSystem(origin, x, y);
  double lx = x.length();
  const double ly = y.length();
  if (m.det() <= 0.0) lx = -lx;
  x = x / lx;
  y = y / ly;
  m.setCoordSystem(origin, x, y);
  sx = lx;
  sy = ly;
  return *this;
}
