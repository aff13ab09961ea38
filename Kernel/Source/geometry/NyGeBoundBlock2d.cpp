// NyGeBoundBlock2d: box and parallelogram bounding blocks in 2D.
#include "NyGeBoundBlock2d.h"

#include "NyGeMatrix2d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeBoundBlock2dImpl)

NyGeBoundBlock2dImpl::NyGeBoundBlock2dImpl(const NyGePoint2d& p1, const NyGePoint2d& p2)
    : m_base(std::fmin(p1.x, p2.x), std::fmin(p1.y, p2.y))
{
  m_sides[0].set(std::fabs(p2.x - p1.x), 0);
  m_sides[1].set(0, std::fabs(p2.y - p1.y));
}

bool NyGeBoundBlock2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kBoundBlock2d || NyGeEntity2dImpl::isKindOf(kind);
}

NyGeEntity2dImpl& NyGeBoundBlock2dImpl::transformBy(const NyGeMatrix2d& m)
{
  m_base.transformBy(m);
  m_sides[0].transformBy(m);
  m_sides[1].transformBy(m);
  if (m_isBox)
  {
    NyGePoint2d lo = m_base, hi = m_base;
    for (const NyGeVector2d& s : m_sides)
      for (unsigned int k = 0; k < 2; ++k)
        (s[k] < 0 ? lo[k] : hi[k]) += s[k];
    *this = NyGeBoundBlock2dImpl(lo, hi);
  }
  return *this;
}

NyGeBoundBlock2d::NyGeBoundBlock2d(const NyGePoint2d& p1, const NyGePoint2d& p2)
    : NyGeEntity2d(new NyGeBoundBlock2dImpl(p1, p2))
{
}

NyGeBoundBlock2d::NyGeBoundBlock2d(const NyGePoint2d& base, const NyGeVector2d& side1,
                                   const NyGeVector2d& side2)
    : NyGeEntity2d(new NyGeBoundBlock2dImpl(base, base))
{
  NyGeBoundBlock2dImpl* b = blockImpl();
  b->m_isBox = false;
  b->m_base = base;
  b->m_sides[0] = side1;
  b->m_sides[1] = side2;
}

NyGeBoundBlock2d::NyGeBoundBlock2d(const NyGeBoundBlock2d& other) : NyGeEntity2d(other) {}

NyGeBoundBlock2d& NyGeBoundBlock2d::extend(const NyGePoint2d& point)
{
  NyGeBoundBlock2dImpl* b = blockImpl();
  if (b->m_isBox)
  {
    NyGePoint2d lo, hi;
    getMinMaxPoints(lo, hi);
    for (unsigned int k = 0; k < 2; ++k)
    {
      if (point[k] < lo[k]) lo[k] = point[k];
      if (point[k] > hi[k]) hi[k] = point[k];
    }
    *b = NyGeBoundBlock2dImpl(lo, hi);
    return *this;
  }
  // The point's coordinates in the frame of the two sides; each side stretches to cover it.
  const NyGeVector2d &s1 = b->m_sides[0], &s2 = b->m_sides[1];
  const double det = s1.crossProduct(s2);
  if (det == 0.0) return *this;
  const NyGeVector2d d = point - b->m_base;
  const double u = d.crossProduct(s2) / det, v = s1.crossProduct(d) / det;
  if (u < 0)
  {
    b->m_base += s1 * u;
    b->m_sides[0] *= 1 - u;
  }
  else if (u > 1)
    b->m_sides[0] *= u;
  if (v < 0)
  {
    b->m_base += b->m_sides[1] * v;
    b->m_sides[1] *= 1 - v;
  }
  else if (v > 1)
    b->m_sides[1] *= v;
  return *this;
}

NyGeBoundBlock2d& NyGeBoundBlock2d::operator=(const NyGeBoundBlock2d& other)
{
  if (type() == NyGe::kBoundBlock2d && other.type() == NyGe::kBoundBlock2d)
    *blockImpl() = *other.blockImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeBoundBlock2d& NyGeBoundBlock2d::setToBox(bool toBox)
{
  NyGeBoundBlock2dImpl* b = blockImpl();
  if (b->m_isBox == toBox) return *this;
  if (toBox)
  {
    NyGePoint2d lo, hi;
    getMinMaxPoints(lo, hi);
    *b = NyGeBoundBlock2dImpl(lo, hi);
  }
  else
    b->m_isBox = false;
  return *this;
}

void NyGeBoundBlock2d::getMinMaxPoints(NyGePoint2d& minPoint, NyGePoint2d& maxPoint) const
{
  const NyGeBoundBlock2dImpl* b = blockImpl();
  minPoint = maxPoint = b->m_base;
  for (const NyGeVector2d& s : b->m_sides)
    for (unsigned int k = 0; k < 2; ++k)
      (s[k] < 0 ? minPoint[k] : maxPoint[k]) += s[k];
}

void NyGeBoundBlock2d::get(NyGePoint2d& base, NyGeVector2d& side1, NyGeVector2d& side2) const
{
  base = blockImpl()->m_base;
  side1 = blockImpl()->m_sides[0];
  side2 = blockImpl()->m_sides[1];
}

NyGeBoundBlock2d& NyGeBoundBlock2d::enlarge(double distance)
{
  NyGeBoundBlock2dImpl* b = blockImpl();
  if (b->m_isBox)
  {
    b->m_base -= NyGeVector2d(distance, distance);
    b->m_sides[0].x += 2 * distance;
    b->m_sides[1].y += 2 * distance;
    return *this;
  }
  for (NyGeVector2d& s : b->m_sides)
  {
    const double len = s.length();
    if (len > 0)
    {
      const NyGeVector2d u = s / len;
      b->m_base -= u * distance;
      s += u * (2 * distance);
    }
  }
  return *this;
}
