// NyGeRay3d: the 3D half-line: its bound, orientation, point tests, projection and splitting.
#include "NyGeRay3d.h"

#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePointEnt3d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeRay3dImpl)

NyGeRay3dImpl& NyGeRay3dImpl::operator=(const NyGeRay3dImpl& other)
{
  if (this != &other)
  {
    NyGeLinearEnt3dImpl::operator=(other);
    m_boundParam = other.m_boundParam;
    m_boundedAbove = other.m_boundedAbove;
  }
  return *this;
}

bool NyGeRay3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kRay3d || NyGeLinearEnt3dImpl::isKindOf(kind);
}

bool NyGeRay3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt3dImpl::isEqualTo(other, tol)) return false;
  const NyGeRay3dImpl* o = static_cast<const NyGeRay3dImpl*>(other);
  return m_boundedAbove == o->m_boundedAbove && m_boundParam == o->m_boundParam;
}

void NyGeRay3dImpl::getInterval(NyGeInterval& range) const
{
  range.set(!m_boundedAbove, m_boundParam);
}

NyGeCurve3dImpl& NyGeRay3dImpl::reverseParam()
{
  m_vector.negate();
  m_boundParam = -m_boundParam;
  m_boundedAbove = !m_boundedAbove;
  return *this;
}

bool NyGeRay3dImpl::setInterval(const NyGeInterval& range)
{
  if (range.isBoundedAbove() == range.isBoundedBelow()) return false;
  m_boundedAbove = range.isBoundedAbove();
  m_boundParam = m_boundedAbove ? range.upperBound() : range.lowerBound();
  return true;
}

NyGeEntity3d* NyGeRay3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                     const NyGeTol& tol) const
{
  const NyGePoint3d p1 = m_point.project(plane, direction);
  const NyGePoint3d p2 = (m_point + m_vector).project(plane, direction);
  if (p1.isEqualTo(p2, tol)) return new NyGePosition3d(p1);
  NyGeRay3d* result = new NyGeRay3d(p1, p2);
  result->rayImpl()->m_boundParam = m_boundParam;
  result->rayImpl()->m_boundedAbove = m_boundedAbove;
  return result;
}

bool NyGeRay3dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  const double len = m_vector.length();
  const double ptol = len == 0.0 ? 0.0 : tol.equalPoint() / len;
  return m_boundedAbove ? parameter <= m_boundParam + ptol : parameter >= m_boundParam - ptol;
}

bool NyGeRay3dImpl::isOn(const NyGePoint3d& point, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt3dImpl::isOn(point, tol)) return false;
  const NyGePoint3d b = boundPoint();
  if (point.isEqualTo(b, tol)) return true;
  const double s = (point - b).dotProduct(m_vector);
  return m_boundedAbove ? s <= 0.0 : s >= 0.0;
}

void NyGeRay3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                   NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  NyGeInterval range(1e-12);
  getInterval(range);
  if ((range.isBoundedBelow() && parameter < range.lowerBound() - 1e-12) ||
      (range.isBoundedAbove() && parameter > range.upperBound() + 1e-12))
    return;
  // Splitting at the end point gives nothing.
  if (std::fabs(parameter - m_boundParam) <= 1e-10) return;
  const NyGePoint3d p = evalPoint(parameter), b = boundPoint();
  const NyGeVector3d u = direction();
  if (!m_boundedAbove)
  {
    piece1 = new NyGeLineSeg3d(b, p);
    piece2 = new NyGeRay3d(p, u);
  }
  else
  {
    NyGeRay3d* ray = new NyGeRay3d(p, -u);
    ray->reverseParam();
    piece1 = ray;
    piece2 = new NyGeLineSeg3d(p, b);
  }
}

bool NyGeRay3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  if (m_boundedAbove) return false;
  start = boundPoint();
  return true;
}

bool NyGeRay3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  if (!m_boundedAbove) return false;
  end = boundPoint();
  return true;
}

NyGePoint3d NyGeRay3dImpl::boundPoint() const
{
  return m_boundParam == 0.0 ? m_point : m_point + m_vector * m_boundParam;
}

NyGeRay3dImpl& NyGeRay3dImpl::set(const NyGePoint3d& point, const NyGeVector3d& vector)
{
  m_point = point;
  m_vector = vector;
  m_boundParam = 0.0;
  m_boundedAbove = false;
  return *this;
}

NyGeRay3dImpl& NyGeRay3dImpl::set(const NyGePoint3d& p1, const NyGePoint3d& p2)
{
  return set(p1, p2 - p1);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeRay3d::NyGeRay3d() : NyGeLinearEnt3d(new NyGeRay3dImpl()) {}
NyGeRay3d::NyGeRay3d(const NyGeRay3d& other) : NyGeLinearEnt3d(new NyGeRay3dImpl(*other.rayImpl()))
{
}
NyGeRay3d::NyGeRay3d(const NyGePoint3d& point, const NyGeVector3d& vector)
    : NyGeLinearEnt3d(new NyGeRay3dImpl(point, vector))
{
}
NyGeRay3d::NyGeRay3d(const NyGePoint3d& p1, const NyGePoint3d& p2)
    : NyGeLinearEnt3d(new NyGeRay3dImpl(p1, p2))
{
}

NyGeRay3d& NyGeRay3d::operator=(const NyGeRay3d& other)
{
  if (type() == NyGe::kRay3d && other.type() == NyGe::kRay3d)
    *rayImpl() = *other.rayImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeRay3d& NyGeRay3d::set(const NyGePoint3d& point, const NyGeVector3d& vector)
{
  rayImpl()->set(point, vector);
  return *this;
}

NyGeRay3d& NyGeRay3d::set(const NyGePoint3d& p1, const NyGePoint3d& p2)
{
  rayImpl()->set(p1, p2);
  return *this;
}
