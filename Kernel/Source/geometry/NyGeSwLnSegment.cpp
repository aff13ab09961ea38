// NyGeSwLnSegment: clamped ordinates and the tolerant crossing rule of sweep segments.
#include "NyGeSwLnSegment.h"

#include <cmath>
#include <limits>

NyGeSwLnSegment::NyGeSwLnSegment(double x0, double y0, double x1, double y1)
    : start(x0, y0), end(x1, y1)
{
  slope = x0 == x1 ? std::numeric_limits<double>::infinity() : (y1 - y0) / (x1 - x0);
}

double NyGeSwLnSegment::ordinateAt(double x) const
{
  if (x > end.x) return end.y;
  if (x < start.x) return start.y;
  return slope * (x - start.x) + start.y;
}

bool NyGeSwLnSegment::isVertical() const
{
  return slope == std::numeric_limits<double>::infinity();
}

namespace
{
// v lies strictly inside (lo, hi) in either orientation by more than eqP, or the extent is a
// single value equal to v.
bool inRange(double v, double lo, double hi, double eqP)
{
  if (std::fabs(lo - hi) <= eqP && std::fabs(lo - v) <= eqP) return true;
  if (lo < v - eqP && v < hi - eqP) return true;
  return v < lo - eqP && hi < v - eqP;
}
} // namespace

bool NyGeSwLnSegment::intersectWith(const NyGeSwLnSegment& other, NyGePoint2d& point,
                                    const NyGeTol& tol) const
{
  const double eqV = tol.equalVector(), eqP = tol.equalPoint();
  const NyGeSwLnSegment& a = *this;
  const NyGeSwLnSegment& b = other;
  const double dax = a.end.x - a.start.x, day = a.end.y - a.start.y;
  const double dbx = b.end.x - b.start.x, dby = b.end.y - b.start.y;
  const double c = day * dbx - dax * dby;
  if (c == 0.0) return false;
  const double s = c * c / (dbx * dbx + dby * dby) / (dax * dax + day * day);
  if (-eqV * eqV <= s && s <= eqV * eqV) return false;
  const double u = (dbx * (b.start.y - a.start.y) - dby * (b.start.x - a.start.x)) / c;
  const double x = a.start.x + dax * u;
  const double y = a.start.y + day * u;
  if (!inRange(x, a.start.x, a.end.x, eqP) || !inRange(y, a.start.y, a.end.y, eqP) ||
      !inRange(x, b.start.x, b.end.x, eqP) || !inRange(y, b.start.y, b.end.y, eqP))
    return false;
  point.set(x, y);
  return true;
}
