// NyGeExtents3d and NyGeExtents2d: growth, exact transformation and relations of boxes.
#include "NyGeExtents3d.h"

#include "NyAssert.h"
#include "NyGeExtents2d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"

#include <cmath>

const NyGeExtents3d NyGeExtents3d::emptyBox;
const NyGeExtents2d NyGeExtents2d::emptyBox;

NyGeExtents3d& NyGeExtents3d::addPoint(const NyGePoint3d& p)
{
  if (!isValidExtents())
  {
    m_min = m_max = p;
    return *this;
  }
  for (unsigned int k = 0; k < 3; ++k)
  {
    if (p[k] < m_min[k]) m_min[k] = p[k];
    if (p[k] > m_max[k]) m_max[k] = p[k];
  }
  return *this;
}

NyGeExtents3d& NyGeExtents3d::addExt(const NyGeExtents3d& extents)
{
  if (!extents.isValidExtents())
    nyAssert("extents.isValidExtents()", "Kernel/Include/Ge/GeExtents3d", 488);
  if (!isValidExtents())
  {
    *this = extents;
    return *this;
  }
  for (unsigned int k = 0; k < 3; ++k)
  {
    if (extents.m_min[k] < m_min[k]) m_min[k] = extents.m_min[k];
    if (extents.m_max[k] > m_max[k]) m_max[k] = extents.m_max[k];
  }
  return *this;
}

NyGeExtents3d& NyGeExtents3d::addPoints(const NyArray<NyGePoint3d>& points)
{
  if (points.isEmpty()) return *this;
  const NyGeExtents3d box =
      nyGeBoundingBoxOfPoints(static_cast<int>(points.length()), points.getPtr());
  if (!isValidExtents()) return *this = box;
  return addExt(box);
}

NyGeExtents3d& NyGeExtents3d::transformBy(const NyGeMatrix3d& m)
{
  const NyGeVector3d d = m_max - m_min;
  const NyGePoint3d c = m * m_min;
  m_min = m_max = c;
  // One corner as a point and the three edges as vectors: the box of the transformed
  // parallelepiped, exact for affine matrices. Flat edges add nothing.
  for (unsigned int k = 0; k < 3; ++k)
  {
    if (!(std::fabs(d[k]) > 1e-200)) continue;
    NyGeVector3d axis;
    axis[k] = d[k];
    const NyGeVector3d v = m * axis;
    for (unsigned int a = 0; a < 3; ++a)
    {
      if (v[a] < 0.0)
        m_min[a] += v[a];
      else
        m_max[a] += v[a];
    }
  }
  return *this;
}

bool NyGeExtents3d::isEqualTo(const NyGeExtents3d& other, const NyGeTol& tol) const
{
  const bool valid = isValidExtents(), otherValid = other.isValidExtents();
  if (!valid || !otherValid) return valid == otherValid;
  return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
}

NyGeExtents3d::IntersectionStatus NyGeExtents3d::intersectWith(const NyGeExtents3d& other,
                                                               NyGeExtents3d* result) const
{
  if (result)
  {
    for (unsigned int k = 0; k < 3; ++k)
    {
      result->m_min[k] = m_min[k] > other.m_min[k] ? m_min[k] : other.m_min[k];
      result->m_max[k] = m_max[k] < other.m_max[k] ? m_max[k] : other.m_max[k];
    }
    return result->isValidExtents() ? kIntersectOk : kIntersectNot;
  }
  const double t = nyGeDefaultTol.equalPoint();
  for (unsigned int k = 0; k < 3; ++k)
    if (m_max[k] < other.m_min[k] - t) return kIntersectSep;
  for (unsigned int k = 0; k < 3; ++k)
    if (m_min[k] > other.m_max[k] + t) return kIntersectSep;
  bool inside = true;
  for (unsigned int k = 0; k < 3 && inside; ++k)
    inside = m_min[k] <= other.m_min[k] + t && m_max[k] >= other.m_max[k] - t;
  if (inside) return kIntersectOpIn;
  inside = true;
  for (unsigned int k = 0; k < 3 && inside; ++k)
    inside = other.m_min[k] <= m_min[k] + t && other.m_max[k] >= m_max[k] - t;
  return inside ? kIntersectOpOut : kIntersectOk;
}

bool NyGeExtents3d::isDisjointFrom(const NyGeExtents3d& other, const NyGeTol& tol) const
{
  double sum = 0.0;
  for (unsigned int k = 0; k < 3; ++k)
  {
    const double g = nyGeRangeGap(m_min[k], m_max[k], other.m_min[k], other.m_max[k]);
    sum += g * g;
  }
  return sum > tol.equalPoint() * tol.equalPoint();
}

bool NyGeExtents3d::isWithinDistance(const NyGePoint3d& p, double radius) const
{
  double sum = 0.0;
  for (unsigned int k = 0; k < 3; ++k)
  {
    double e = 0.0;
    if (p[k] < m_min[k])
      e = m_min[k] - p[k];
    else if (p[k] > m_max[k])
      e = p[k] - m_max[k];
    sum += e * e;
  }
  return sum <= radius * radius;
}

double NyGeExtents3d::distanceTo(const NyGePoint3d& p) const
{
  NyGeVector3d e;
  for (unsigned int k = 0; k < 3; ++k)
  {
    double v = p[k] - m_max[k];
    if (m_min[k] - p[k] > v) v = m_min[k] - p[k];
    e[k] = v > 0.0 ? v : 0.0;
  }
  return e.length();
}

double NyGeExtents3d::distanceTo(const NyGeExtents3d& other) const
{
  double sum = 0.0;
  for (unsigned int k = 0; k < 3; ++k)
  {
    const double g = nyGeRangeGap(m_min[k], m_max[k], other.m_min[k], other.m_max[k]);
    sum += g * g;
  }
  return std::sqrt(sum);
}

void NyGeExtents3d::projectToAxes2d(NyGeExtents2d& result, unsigned int axisCode) const
{
  const unsigned int i = axisCode & 3, j = (axisCode >> 2) & 3;
  result.set(NyGePoint2d(m_min[i], m_min[j]), NyGePoint2d(m_max[i], m_max[j]));
}

void NyGeExtents3d::setFromAxes2d(const NyGeExtents2d& extents, unsigned int axisCode)
{
  const unsigned int i = axisCode & 3, j = (axisCode >> 2) & 3;
  m_min = m_max = NyGePoint3d::originPoint;
  m_min[i] = extents.minPoint().x;
  m_min[j] = extents.minPoint().y;
  m_max[i] = extents.maxPoint().x;
  m_max[j] = extents.maxPoint().y;
}

NyGeExtents2d& NyGeExtents2d::addPoint(const NyGePoint2d& p)
{
  if (!isValidExtents())
  {
    m_min = m_max = p;
    return *this;
  }
  for (unsigned int k = 0; k < 2; ++k)
  {
    if (p[k] < m_min[k]) m_min[k] = p[k];
    if (p[k] > m_max[k]) m_max[k] = p[k];
  }
  return *this;
}

NyGeExtents2d& NyGeExtents2d::addExt(const NyGeExtents2d& extents)
{
  if (!extents.isValidExtents())
    nyAssert("extents.isValidExtents()", "Kernel/Include/Ge/GeExtents2d", 0);
  if (!isValidExtents())
  {
    *this = extents;
    return *this;
  }
  for (unsigned int k = 0; k < 2; ++k)
  {
    if (extents.m_min[k] < m_min[k]) m_min[k] = extents.m_min[k];
    if (extents.m_max[k] > m_max[k]) m_max[k] = extents.m_max[k];
  }
  return *this;
}

NyGeExtents2d& NyGeExtents2d::addPoints(const NyArray<NyGePoint2d>& points)
{
  const unsigned int n = points.length();
  for (unsigned int i = 0; i < n; ++i)
    addPoint(points[i]);
  return *this;
}

NyGeExtents2d& NyGeExtents2d::expandBy(const NyGeVector2d& v)
{
  if (!isValidExtents()) return *this;
  for (unsigned int k = 0; k < 2; ++k)
  {
    if (v[k] < 0.0)
      m_min[k] += v[k];
    else
      m_max[k] += v[k];
  }
  return *this;
}

NyGeExtents2d& NyGeExtents2d::transformBy(const NyGeMatrix2d& m)
{
  if (!isValidExtents()) return *this;
  const NyGeVector2d d = m_max - m_min;
  const NyGePoint2d c = m * m_min;
  m_min = m_max = c;
  expandBy(m * NyGeVector2d(d.x, 0.0));
  expandBy(m * NyGeVector2d(0.0, d.y));
  return *this;
}

bool NyGeExtents2d::isEqualTo(const NyGeExtents2d& other, const NyGeTol& tol) const
{
  const bool valid = isValidExtents(), otherValid = other.isValidExtents();
  if (!valid || !otherValid) return valid == otherValid;
  return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
}

int NyGeExtents2d::intersectWith(const NyGeExtents2d& other, NyGeExtents2d* result) const
{
  if (result)
  {
    for (unsigned int k = 0; k < 2; ++k)
    {
      result->m_min[k] = m_min[k] > other.m_min[k] ? m_min[k] : other.m_min[k];
      result->m_max[k] = m_max[k] < other.m_max[k] ? m_max[k] : other.m_max[k];
    }
    return result->isValidExtents() ? 4 : 0;
  }
  const double t = nyGeDefaultTol.equalPoint();
  for (unsigned int k = 0; k < 2; ++k)
    if (m_max[k] < other.m_min[k] - t) return 1;
  for (unsigned int k = 0; k < 2; ++k)
    if (m_min[k] > other.m_max[k] + t) return 1;
  bool inside = true;
  for (unsigned int k = 0; k < 2 && inside; ++k)
    inside = m_min[k] <= other.m_min[k] + t && m_max[k] >= other.m_max[k] - t;
  if (inside) return 2;
  inside = true;
  for (unsigned int k = 0; k < 2 && inside; ++k)
    inside = other.m_min[k] <= m_min[k] + t && other.m_max[k] >= m_max[k] - t;
  return inside ? 3 : 4;
}
