// NyGePoint2d: affine transformation, rotation, scaling, mirroring and equality of 2D points.
#include "NyGePoint2d.h"

#include "NyGeMatrix2d.h"

#include <cmath>

const NyGePoint2d NyGePoint2d::originPoint(0.0, 0.0);

NyGePoint2d operator*(const NyGeMatrix2d& m, const NyGePoint2d& p)
{
  return NyGePoint2d((m.entry[0][0] * p.x + m.entry[0][1] * p.y) + m.entry[0][2],
                     (m.entry[1][0] * p.x + m.entry[1][1] * p.y) + m.entry[1][2]);
}

NyGePoint2d& NyGePoint2d::transformBy(const NyGeMatrix2d& m)
{
  *this = m * *this;
  return *this;
}

NyGePoint2d& NyGePoint2d::setToProduct(const NyGeMatrix2d& m, const NyGePoint2d& p)
{
  *this = m * p;
  return *this;
}

NyGePoint2d& NyGePoint2d::rotateBy(double angle, const NyGePoint2d& center)
{
  const double cs = std::cos(angle), sn = std::sin(angle);
  const double dx = x - center.x, dy = y - center.y;
  x = center.x + (dx * cs - dy * sn);
  y = center.y + (dx * sn + dy * cs);
  return *this;
}

NyGePoint2d& NyGePoint2d::scaleBy(double factor, const NyGePoint2d& center)
{
  x = (x - center.x) * factor + center.x;
  y = (y - center.y) * factor + center.y;
  return *this;
}

bool NyGePoint2d::isEqualTo(const NyGePoint2d& p, const NyGeTol& tol) const
{
  const double dx = x - p.x, dy = y - p.y;
  return std::sqrt(dy * dy + dx * dx) <= tol.equalPoint();
}

#include "NyGeLine2d.h"

NyGePoint2d& NyGePoint2d::mirror(const NyGeLine2d& line)
{
  // The foot of the perpendicular; a degenerate line leaves it at the origin.
  NyGeLine2d perp;
  line.getPerpLine(*this, perp);
  NyGePoint2d foot(0.0, 0.0);
  line.intersectWith(perp, foot, nyGeDefaultTol);
  *this += (foot - *this) * 2.0;
  return *this;
}
