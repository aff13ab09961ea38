// NyGeInterval and NyGeUvBox: parameter-range queries, intersections, differences and shifts.
#include "NyGeInterval.h"

#include "NyGeExtents2d.h"
#include "NyGePoint2d.h"
#include "NyGeUvBox.h"

#include <cmath>
#include <cstdint>

NyGeInterval::NyGeInterval(double lower, double upper, double tol)
    : m_tolerance(tol), m_upperBound(upper), m_lowerBound(lower), m_isBoundedAbove(true),
      m_isBoundedBelow(true)
{
}

NyGeInterval& NyGeInterval::set(double lower, double upper)
{
  m_lowerBound = lower;
  m_upperBound = upper;
  m_isBoundedBelow = m_isBoundedAbove = true;
  return *this;
}

NyGeInterval& NyGeInterval::setHalf(bool boundedBelow, double bound)
{
  m_upperBound = bound;
  if (boundedBelow) m_lowerBound = bound;
  m_isBoundedBelow = boundedBelow;
  m_isBoundedAbove = !boundedBelow;
  return *this;
}

NyGeInterval& NyGeInterval::set()
{
  m_isBoundedBelow = m_isBoundedAbove = false;
  return *this;
}

NyGeInterval& NyGeInterval::setLower(double lower)
{
  m_lowerBound = lower;
  m_isBoundedBelow = true;
  return *this;
}

NyGeInterval& NyGeInterval::setUpper(double upper)
{
  m_upperBound = upper;
  m_isBoundedAbove = true;
  return *this;
}

bool NyGeInterval::operator==(const NyGeInterval& other) const
{
  return m_isBoundedAbove == other.m_isBoundedAbove && m_isBoundedBelow == other.m_isBoundedBelow &&
         std::fabs(m_lowerBound - other.m_lowerBound) <= 1e-10 &&
         std::fabs(m_upperBound - other.m_upperBound) <= 1e-10;
}

bool NyGeInterval::isSinglePoint() const
{
  return isBounded() && std::fabs(m_upperBound - m_lowerBound) <= m_tolerance;
}

double NyGeInterval::anyBound() const
{
  if (m_isBoundedAbove) return m_upperBound;
  if (m_isBoundedBelow) return m_lowerBound;
  return 0.0;
}

bool NyGeInterval::contains(const NyGeInterval& other) const
{
  const double maxTol = m_tolerance > other.m_tolerance ? m_tolerance : other.m_tolerance;
  if (isBounded())
  {
    if (!other.isBounded()) return false;
    const double lo = m_lowerBound - m_tolerance, hi = m_upperBound + m_tolerance;
    return other.m_lowerBound >= lo && other.m_lowerBound <= hi && other.m_upperBound >= lo &&
           other.m_upperBound <= hi;
  }
  if (m_isBoundedAbove) return other.m_isBoundedAbove && other.m_upperBound < m_upperBound + maxTol;
  if (m_isBoundedBelow) return other.m_isBoundedBelow && other.m_lowerBound > m_lowerBound - maxTol;
  return true;
}

bool NyGeInterval::contains(double value) const
{
  if (m_isBoundedBelow && value < m_lowerBound - m_tolerance) return false;
  if (m_isBoundedAbove && value > m_upperBound + m_tolerance) return false;
  return true;
}

bool NyGeInterval::isDisjoint(const NyGeInterval& other) const
{
  if (m_isBoundedAbove && other.m_isBoundedBelow &&
      m_upperBound + m_tolerance < other.m_lowerBound &&
      m_upperBound < other.m_lowerBound - other.m_tolerance)
    return true;
  return other.m_isBoundedAbove && m_isBoundedBelow &&
         other.m_upperBound + other.m_tolerance < m_lowerBound &&
         other.m_upperBound < m_lowerBound - m_tolerance;
}

bool NyGeInterval::intersectWith(const NyGeInterval& other, NyGeInterval& result) const
{
  if (m_isBoundedAbove && other.m_isBoundedBelow && other.m_lowerBound > m_upperBound) return false;
  if (other.m_isBoundedAbove && m_isBoundedBelow && m_lowerBound > other.m_upperBound) return false;
  result.m_lowerBound = result.m_upperBound = 0.0;
  result.m_isBoundedAbove = result.m_isBoundedBelow = false;
  if (m_isBoundedAbove && other.m_isBoundedAbove)
    result.setUpper(m_upperBound < other.m_upperBound ? m_upperBound : other.m_upperBound);
  else if (m_isBoundedAbove)
    result.setUpper(m_upperBound);
  else if (other.m_isBoundedAbove)
    result.setUpper(other.m_upperBound);
  if (m_isBoundedBelow && other.m_isBoundedBelow)
    result.setLower(m_lowerBound > other.m_lowerBound ? m_lowerBound : other.m_lowerBound);
  else if (m_isBoundedBelow)
    result.setLower(m_lowerBound);
  else if (other.m_isBoundedBelow)
    result.setLower(other.m_lowerBound);
  return true;
}

bool NyGeInterval::boundedIntersectWith(const NyGeInterval& other, NyGeInterval& result) const
{
  if (!(m_isBoundedAbove || other.m_isBoundedAbove) ||
      !(m_isBoundedBelow || other.m_isBoundedBelow))
    return false;
  double upper, lower;
  if (m_isBoundedAbove && other.m_isBoundedAbove)
    upper = m_upperBound < other.m_upperBound ? m_upperBound : other.m_upperBound;
  else
    upper = m_isBoundedAbove ? m_upperBound : other.m_upperBound;
  if (m_isBoundedBelow && other.m_isBoundedBelow)
    lower = m_lowerBound > other.m_lowerBound ? m_lowerBound : other.m_lowerBound;
  else
    lower = m_isBoundedBelow ? m_lowerBound : other.m_lowerBound;
  if (lower > upper) return false;
  result.set(lower, upper);
  return true;
}

void NyGeInterval::unionHull(const NyGeInterval& other, NyGeInterval& result) const
{
  result.m_lowerBound = result.m_upperBound = 0.0;
  result.m_isBoundedAbove = result.m_isBoundedBelow = false;
  if (m_isBoundedAbove && other.m_isBoundedAbove)
    result.setUpper(m_upperBound > other.m_upperBound ? m_upperBound : other.m_upperBound);
  if (m_isBoundedBelow && other.m_isBoundedBelow)
    result.setLower(m_lowerBound < other.m_lowerBound ? m_lowerBound : other.m_lowerBound);
}

int NyGeInterval::subtract(const NyGeInterval& other, NyGeInterval& left, NyGeInterval& right) const
{
  const double t = m_tolerance;
  // The other interval wholly beyond this one: this interval stays whole.
  if ((m_isBoundedAbove && other.m_isBoundedBelow && other.m_lowerBound > m_upperBound + t) ||
      (m_isBoundedBelow && other.m_isBoundedAbove && other.m_upperBound < m_lowerBound - t))
  {
    left = *this;
    return 1;
  }
  // A piece below the other interval when the other starts inside (or above) this one, and a
  // piece above it when the other ends inside this one. This is the set difference also for
  // partial overlaps and for missing ends.
  const bool hasLow =
      other.m_isBoundedBelow && (!m_isBoundedBelow || other.m_lowerBound > m_lowerBound + t);
  const bool hasHigh =
      other.m_isBoundedAbove && (!m_isBoundedAbove || other.m_upperBound < m_upperBound - t);
  int count = 0;
  if (hasLow)
  {
    NyGeInterval& piece = left;
    piece.m_upperBound = other.m_lowerBound;
    piece.m_isBoundedAbove = true;
    piece.m_lowerBound = m_lowerBound;
    piece.m_isBoundedBelow = m_isBoundedBelow;
    ++count;
  }
  if (hasHigh)
  {
    NyGeInterval& piece = count == 0 ? left : right;
    piece.m_lowerBound = other.m_upperBound;
    piece.m_isBoundedBelow = true;
    piece.m_upperBound = m_upperBound;
    piece.m_isBoundedAbove = m_isBoundedAbove;
    ++count;
  }
  return count;
}

bool NyGeInterval::isEqualAtUpperBound(const NyGeInterval& other) const
{
  if (!m_isBoundedAbove && !other.m_isBoundedAbove) return true;
  if (m_isBoundedAbove != other.m_isBoundedAbove) return false;
  const double tol = m_tolerance > other.m_tolerance ? m_tolerance : other.m_tolerance;
  return std::fabs(m_upperBound - other.m_upperBound) <= tol;
}

bool NyGeInterval::isEqualAtUpperBound(double value) const
{
  return m_isBoundedAbove && std::fabs(m_upperBound - value) <= m_tolerance;
}

bool NyGeInterval::isEqualAtLowerBound(const NyGeInterval& other) const
{
  if (!m_isBoundedBelow && !other.m_isBoundedBelow) return true;
  if (m_isBoundedBelow != other.m_isBoundedBelow) return false;
  const double tol = m_tolerance > other.m_tolerance ? m_tolerance : other.m_tolerance;
  return std::fabs(m_lowerBound - other.m_lowerBound) <= tol;
}

bool NyGeInterval::isEqualAtLowerBound(double value) const
{
  return m_isBoundedBelow && std::fabs(m_lowerBound - value) <= m_tolerance;
}

bool NyGeInterval::endsAtStartOf(const NyGeInterval& other) const
{
  return m_isBoundedAbove && other.m_isBoundedBelow &&
         std::fabs(m_upperBound - other.m_lowerBound) <= m_tolerance;
}

bool NyGeInterval::overlapAtUpperEnd(const NyGeInterval& other, NyGeInterval& result) const
{
  if (!m_isBoundedAbove || !other.m_isBoundedBelow || isSinglePoint() || other.isSinglePoint())
    return false;
  const double u = m_upperBound, l = other.m_lowerBound;
  if (u < l - other.m_tolerance) return false;
  if (other.m_isBoundedAbove && u > other.m_upperBound + other.m_tolerance) return false;
  if (l > u + m_tolerance) return false;
  if (m_isBoundedBelow)
  {
    if (l < m_lowerBound - m_tolerance) return false;
    const bool startOutside =
        m_lowerBound < l - other.m_tolerance ||
        (other.m_isBoundedAbove && other.m_upperBound + other.m_tolerance < m_lowerBound);
    if (!startOutside) return false;
  }
  result.set(l, u);
  return true;
}

bool NyGeInterval::shiftIntoByPeriod(double period, double& parameter) const
{
  if (!isBounded()) return true;
  if (parameter < m_lowerBound - m_tolerance)
  {
    const std::uint64_t n = static_cast<std::uint64_t>((m_lowerBound - parameter) / period) + 1;
    parameter += static_cast<double>(n) * period;
  }
  else if (parameter > m_upperBound + m_tolerance)
  {
    const std::uint64_t n = static_cast<std::uint64_t>((parameter - m_upperBound) / period) + 1;
    parameter -= static_cast<double>(n) * period;
  }
  return parameter >= m_lowerBound - m_tolerance && parameter <= m_upperBound + m_tolerance;
}

NyGeInterval& NyGeInterval::scaleBounds(double factor)
{
  m_lowerBound *= factor;
  m_upperBound *= factor;
  return *this;
}

NyGeInterval& NyGeInterval::swapBounds()
{
  const double b = m_lowerBound;
  m_lowerBound = m_upperBound;
  m_upperBound = b;
  const bool f = m_isBoundedBelow;
  m_isBoundedBelow = m_isBoundedAbove;
  m_isBoundedAbove = f;
  return *this;
}

NyGeUvBox& NyGeUvBox::set(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight)
{
  u.set(lowerLeft.x, upperRight.x);
  v.set(lowerLeft.y, upperRight.y);
  return *this;
}

bool NyGeUvBox::contains(double uu, double vv) const
{
  return u.contains(uu) && v.contains(vv);
}

bool NyGeUvBox::contains(const NyGePoint2d& uv) const
{
  return contains(uv.x, uv.y);
}

bool NyGeUvBox::boundedIntersectWith(const NyGeUvBox& other, NyGeUvBox& result) const
{
  NyGeInterval ru, rv;
  if (!u.boundedIntersectWith(other.u, ru) || !v.boundedIntersectWith(other.v, rv)) return false;
  result.u = ru;
  result.v = rv;
  return true;
}

bool NyGeUvBox::isEqualTo(const NyGeUvBox& other) const
{
  return u.isEqualAtLowerBound(other.u) && u.isEqualAtUpperBound(other.u) &&
         v.isEqualAtLowerBound(other.v) && v.isEqualAtUpperBound(other.v);
}

NyGeExtents2d NyGeUvBox::toExtents2d() const
{
  return NyGeExtents2d(NyGePoint2d(u.isBoundedBelow() ? u.lowerBound() : -1e100,
                                   v.isBoundedBelow() ? v.lowerBound() : -1e100),
                       NyGePoint2d(u.isBoundedAbove() ? u.upperBound() : 1e100,
                                   v.isBoundedAbove() ? v.upperBound() : 1e100));
}
