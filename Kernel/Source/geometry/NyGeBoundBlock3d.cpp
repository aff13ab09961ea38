// NyGeBoundBlock3d: box and parallelepiped bounding blocks.
#include "NyGeBoundBlock3d.h"

#include "NyGeMatrix3d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeBoundBlock3dImpl)

NyGeBoundBlock3dImpl::NyGeBoundBlock3dImpl() : m_isBox(true), m_base(1e20, 1e20, 1e20)
{
  m_sides[0].set(-2e20, 0, 0);
  m_sides[1].set(0, -2e20, 0);
  m_sides[2].set(0, 0, -2e20);
}

NyGeBoundBlock3dImpl::NyGeBoundBlock3dImpl(const NyGePoint3d& p1, const NyGePoint3d& p2)
    : m_isBox(true)
{
  m_base.set(std::fmin(p1.x, p2.x), std::fmin(p1.y, p2.y), std::fmin(p1.z, p2.z));
  m_sides[0].set(std::fabs(p2.x - p1.x), 0, 0);
  m_sides[1].set(0, std::fabs(p2.y - p1.y), 0);
  m_sides[2].set(0, 0, std::fabs(p2.z - p1.z));
}

NyGeBoundBlock3dImpl::NyGeBoundBlock3dImpl(const NyGePoint3d& base, const NyGeVector3d& side1,
                                           const NyGeVector3d& side2, const NyGeVector3d& side3)
    : m_isBox(false), m_base(base)
{
  m_sides[0] = side1;
  m_sides[1] = side2;
  m_sides[2] = side3;
}

bool NyGeBoundBlock3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kBoundBlock3d || NyGeEntity3dImpl::isKindOf(kind);
}

NyGeEntity3dImpl* NyGeBoundBlock3dImpl::copy() const
{
  return new NyGeBoundBlock3dImpl(*this);
}

bool NyGeBoundBlock3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeBoundBlock3dImpl* o = static_cast<const NyGeBoundBlock3dImpl*>(other);
  return m_isBox == o->m_isBox && m_base.isEqualTo(o->m_base, tol) &&
         m_sides[0].isEqualTo(o->m_sides[0], tol) && m_sides[1].isEqualTo(o->m_sides[1], tol) &&
         m_sides[2].isEqualTo(o->m_sides[2], tol);
}

NyGeEntity3dImpl& NyGeBoundBlock3dImpl::transformBy(const NyGeMatrix3d& m)
{
  m_base.transformBy(m);
  for (NyGeVector3d& s : m_sides)
    s.transformBy(m);
  if (m_isBox)
  {
    // A box stays the box around the transformed block.
    m_isBox = false;
    NyGeBoundBlock3d tmp(m_base, m_sides[0], m_sides[1], m_sides[2]);
    NyGePoint3d lo, hi;
    tmp.getMinMaxPoints(lo, hi);
    *this = NyGeBoundBlock3dImpl(lo, hi);
  }
  return *this;
}

NyGeBoundBlock3d::NyGeBoundBlock3d() : NyGeEntity3d(new NyGeBoundBlock3dImpl()) {}

NyGeBoundBlock3d::NyGeBoundBlock3d(const NyGePoint3d& p1, const NyGePoint3d& p2)
    : NyGeEntity3d(new NyGeBoundBlock3dImpl(p1, p2))
{
}

NyGeBoundBlock3d::NyGeBoundBlock3d(const NyGePoint3d& base, const NyGeVector3d& side1,
                                   const NyGeVector3d& side2, const NyGeVector3d& side3)
    : NyGeEntity3d(new NyGeBoundBlock3dImpl(base, side1, side2, side3))
{
}

NyGeBoundBlock3d::NyGeBoundBlock3d(const NyGeBoundBlock3d& other) : NyGeEntity3d(other) {}

NyGeBoundBlock3d& NyGeBoundBlock3d::operator=(const NyGeBoundBlock3d& other)
{
  if (type() == NyGe::kBoundBlock3d && other.type() == NyGe::kBoundBlock3d)
    *blockImpl() = *other.blockImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

bool NyGeBoundBlock3d::isBox() const
{
  return blockImpl()->m_isBox;
}

NyGeBoundBlock3d& NyGeBoundBlock3d::setToBox(bool toBox)
{
  NyGeBoundBlock3dImpl* b = blockImpl();
  if (b->m_isBox == toBox) return *this;
  if (toBox)
  {
    NyGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    *b = NyGeBoundBlock3dImpl(lo, hi);
  }
  else
    b->m_isBox = false;
  return *this;
}

void NyGeBoundBlock3d::get(NyGePoint3d& base, NyGeVector3d& side1, NyGeVector3d& side2,
                           NyGeVector3d& side3) const
{
  const NyGeBoundBlock3dImpl* b = blockImpl();
  base = b->m_base;
  side1 = b->m_sides[0];
  side2 = b->m_sides[1];
  side3 = b->m_sides[2];
}

void NyGeBoundBlock3d::getMinMaxPoints(NyGePoint3d& minPoint, NyGePoint3d& maxPoint) const
{
  const NyGeBoundBlock3dImpl* b = blockImpl();
  minPoint = maxPoint = b->m_base;
  for (const NyGeVector3d& s : b->m_sides)
    for (unsigned int k = 0; k < 3; ++k)
    {
      if (s[k] < 0)
        minPoint[k] += s[k];
      else
        maxPoint[k] += s[k];
    }
}

NyGeBoundBlock3d& NyGeBoundBlock3d::set(const NyGePoint3d& p1, const NyGePoint3d& p2)
{
  *blockImpl() = NyGeBoundBlock3dImpl(p1, p2);
  return *this;
}

NyGeBoundBlock3d& NyGeBoundBlock3d::enlarge(double distance)
{
  NyGeBoundBlock3dImpl* b = blockImpl();
  if (b->m_isBox)
  {
    b->m_base -= NyGeVector3d(distance, distance, distance);
    b->m_sides[0].x += 2 * distance;
    b->m_sides[1].y += 2 * distance;
    b->m_sides[2].z += 2 * distance;
    return *this;
  }
  for (NyGeVector3d& s : b->m_sides)
  {
    const double len = s.length();
    if (len > 0)
    {
      const NyGeVector3d u = s / len;
      b->m_base -= u * distance;
      s += u * (2 * distance);
    }
  }
  return *this;
}

NyGeBoundBlock3d& NyGeBoundBlock3d::extend(const NyGePoint3d& point)
{
  NyGeBoundBlock3dImpl* b = blockImpl();
  if (b->m_isBox)
  {
    NyGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    for (unsigned int k = 0; k < 3; ++k)
    {
      if (point[k] < lo[k]) lo[k] = point[k];
      if (point[k] > hi[k]) hi[k] = point[k];
    }
    *b = NyGeBoundBlock3dImpl(lo, hi);
    return *this;
  }
  // The point's coordinates along the sides; the block is [0, 1] along each.
  NyGeMatrix3d frame;
  frame.setCoordSystem(b->m_base, b->m_sides[0], b->m_sides[1], b->m_sides[2]);
  NyGeMatrix3d inv;
  if (!frame.inverse(inv, 1e-300)) return *this;
  const NyGePoint3d local = inv * point;
  for (unsigned int k = 0; k < 3; ++k)
  {
    if (local[k] < 0)
    {
      b->m_base += b->m_sides[k] * local[k];
      b->m_sides[k] *= 1.0 - local[k];
    }
    else if (local[k] > 1)
      b->m_sides[k] *= local[k];
  }
  return *this;
}

bool NyGeBoundBlock3d::contains(const NyGePoint3d& point) const
{
  NyGePoint3d lo, hi;
  const NyGeBoundBlock3dImpl* b = blockImpl();
  if (b->m_isBox)
  {
    getMinMaxPoints(lo, hi);
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
  }
  NyGeMatrix3d frame;
  frame.setCoordSystem(b->m_base, b->m_sides[0], b->m_sides[1], b->m_sides[2]);
  NyGeMatrix3d inv;
  if (!frame.inverse(inv, 1e-300)) return false;
  const NyGePoint3d local = inv * point;
  return local.x >= 0 && local.x <= 1 && local.y >= 0 && local.y <= 1 && local.z >= 0 &&
         local.z <= 1;
}
