// NyGeLine3d, NyGeLineSeg3d and NyGeRay3d: the three 3D linear entities, and the axis lines.
#include "NyGeLine3d.h"

#include "NyGeLineSeg3d.h"
#include "NyGeRay3d.h"

#include <cmath>
#include <new>

NY_GE_DEFINE_HEAP(NyGeLine3dImpl)
NY_GE_DEFINE_HEAP(NyGeLineSeg3dImpl)
NY_GE_DEFINE_HEAP(NyGeRay3dImpl)

// ---------------------------------------------------------------------------------------------
// Lines

bool NyGeLine3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLine3d || NyGeLinearEnt3dImpl::isKindOf(kind);
}

void NyGeLine3dImpl::getInterval(NyGeInterval& range) const
{
  range.set(0.0, 0.0);
  range.set();
}

NyGeLine3dImpl& NyGeLine3dImpl::set(const NyGePoint3d& point, const NyGeVector3d& vector)
{
  m_point = point;
  m_vector = vector;
  return *this;
}

NyGeLine3dImpl& NyGeLine3dImpl::set(const NyGePoint3d& p1, const NyGePoint3d& p2)
{
  return set(p1, p2 - p1);
}

NyGeLine3d::NyGeLine3d() : NyGeLinearEnt3d(new NyGeLine3dImpl()) {}
NyGeLine3d::NyGeLine3d(const NyGeLine3d& other)
    : NyGeLinearEnt3d(new NyGeLine3dImpl(*other.linearImpl()))
{
}
NyGeLine3d::NyGeLine3d(const NyGePoint3d& point, const NyGeVector3d& vector)
    : NyGeLinearEnt3d(new NyGeLine3dImpl(point, vector))
{
}
NyGeLine3d::NyGeLine3d(const NyGePoint3d& p1, const NyGePoint3d& p2)
    : NyGeLinearEnt3d(new NyGeLine3dImpl(p1, p2))
{
}
NyGeLine3d::NyGeLine3d(NyGeLine3dImpl* impl) : NyGeLinearEnt3d(impl) {}

NyGeLine3d& NyGeLine3d::set(const NyGePoint3d& point, const NyGeVector3d& vector)
{
  lineImpl()->set(point, vector);
  return *this;
}

NyGeLine3d& NyGeLine3d::set(const NyGePoint3d& p1, const NyGePoint3d& p2)
{
  lineImpl()->set(p1, p2);
  return *this;
}

NyGeLine3d& NyGeLine3d::operator=(const NyGeLine3d& other)
{
  if (type() == NyGe::kLine3d && other.type() == NyGe::kLine3d)
  {
    if (m_pImpl != other.m_pImpl) *linearImpl() = *other.linearImpl();
  }
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

// The axis lines hold implementations in static storage that is never freed: destroying a
// handle only runs the destructor (NyGeStaticImpl gives no memory back).
namespace
{
typedef NyGeStaticImpl<NyGeLine3dImpl> StaticLine;
alignas(StaticLine) unsigned char g_axisStorage[3][sizeof(StaticLine)];

NyGeLine3dImpl* axisImpl(int i, const NyGeVector3d& v)
{
  return new (g_axisStorage[i]) StaticLine(NyGeLine3dImpl(NyGePoint3d(0, 0, 0), v));
}
} // namespace

const NyGeLine3d NyGeLine3d::kXAxis(axisImpl(0, NyGeVector3d(1, 0, 0)));
const NyGeLine3d NyGeLine3d::kYAxis(axisImpl(1, NyGeVector3d(0, 1, 0)));
const NyGeLine3d NyGeLine3d::kZAxis(axisImpl(2, NyGeVector3d(0, 0, 1)));

// ---------------------------------------------------------------------------------------------
// Segments

bool NyGeLineSeg3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLineSeg3d || NyGeLinearEnt3dImpl::isKindOf(kind);
}

bool NyGeLineSeg3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt3dImpl::isEqualTo(other, tol)) return false;
  return m_interval == static_cast<const NyGeLineSeg3dImpl*>(other)->m_interval;
}

void NyGeLineSeg3dImpl::getInterval(NyGeInterval& range) const
{
  range.set(m_interval.lowerBound(), m_interval.upperBound());
}

bool NyGeLineSeg3dImpl::setInterval(const NyGeInterval& range)
{
  if (!range.isBounded()) return false;
  m_interval.set(range.lowerBound(), range.upperBound());
  return true;
}

NyGeCurve3dImpl& NyGeLineSeg3dImpl::reverseParam()
{
  const NyGePoint3d s = evalPoint(m_interval.lowerBound()), e = evalPoint(m_interval.upperBound());
  m_point = e;
  m_vector = s - e;
  m_interval.set(0.0, 1.0);
  return *this;
}

bool NyGeLineSeg3dImpl::isOn(double parameter, const NyGeTol&) const
{
  const double t = m_interval.tolerance();
  return parameter >= m_interval.lowerBound() - t && parameter <= m_interval.upperBound() + t;
}

NyGeLineSeg3d::NyGeLineSeg3d() : NyGeLinearEnt3d(new NyGeLineSeg3dImpl()) {}
NyGeLineSeg3d::NyGeLineSeg3d(const NyGeLineSeg3d& other) : NyGeLinearEnt3d(other) {}
NyGeLineSeg3d::NyGeLineSeg3d(const NyGePoint3d& start, const NyGePoint3d& end)
    : NyGeLinearEnt3d(new NyGeLineSeg3dImpl(start, end))
{
}

NyGeLineSeg3d& NyGeLineSeg3d::operator=(const NyGeEntity3d& other)
{
  if (type() == NyGe::kLineSeg3d && other.type() == NyGe::kLineSeg3d)
  {
    if (m_pImpl != other.impl())
      *static_cast<NyGeLineSeg3dImpl*>(m_pImpl) =
          *static_cast<const NyGeLineSeg3dImpl*>(other.impl());
  }
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeLineSeg3d& NyGeLineSeg3d::set(const NyGePoint3d& start, const NyGePoint3d& end)
{
  replaceImpl(new NyGeLineSeg3dImpl(start, end));
  return *this;
}

NyGePoint3d NyGeLineSeg3d::startPoint() const
{
  NyGePoint3d p;
  hasStartPoint(p);
  return p;
}

NyGePoint3d NyGeLineSeg3d::endPoint() const
{
  NyGePoint3d p;
  hasEndPoint(p);
  return p;
}

NyGePoint3d NyGeLineSeg3d::midPoint() const
{
  return evalPointAtRatio(0.5);
}

// ---------------------------------------------------------------------------------------------
// Rays

bool NyGeRay3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kRay3d || NyGeLinearEnt3dImpl::isKindOf(kind);
}

bool NyGeRay3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  return NyGeLinearEnt3dImpl::isEqualTo(other, tol) &&
         m_boundedBelow == static_cast<const NyGeRay3dImpl*>(other)->m_boundedBelow;
}

void NyGeRay3dImpl::getInterval(NyGeInterval& range) const
{
  range.set(0.0, 0.0);
  if (m_boundedBelow)
    range.set(true, 0.0);
  else
    range.set(false, 0.0);
}

NyGeCurve3dImpl& NyGeRay3dImpl::reverseParam()
{
  m_vector.negate();
  m_boundedBelow = !m_boundedBelow;
  return *this;
}

bool NyGeRay3dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  return m_boundedBelow ? parameter >= -tol.equalVector() : parameter <= tol.equalVector();
}

void NyGeRay3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                   NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (std::fabs(parameter) <= 1e-10 || !isOn(parameter, nyGeZeroTol)) return;
  const NyGePoint3d p = evalPoint(parameter);
  if (m_boundedBelow)
  {
    piece1 = new NyGeLineSeg3d(m_point, p);
    piece2 = new NyGeRay3d(p, m_vector);
  }
  else
  {
    NyGeRay3d* ray = new NyGeRay3d(p, -m_vector);
    ray->reverseParam();
    piece1 = ray;
    piece2 = new NyGeLineSeg3d(p, m_point);
  }
}

NyGeRay3d::NyGeRay3d() : NyGeLinearEnt3d(new NyGeRay3dImpl()) {}
NyGeRay3d::NyGeRay3d(const NyGeRay3d& other) : NyGeLinearEnt3d(other) {}
NyGeRay3d::NyGeRay3d(const NyGePoint3d& point, const NyGeVector3d& vector)
    : NyGeLinearEnt3d(new NyGeRay3dImpl(point, vector))
{
}

NyGeRay3d& NyGeRay3d::operator=(const NyGeRay3d& other)
{
  NyGeEntity3d::operator=(other);
  return *this;
}
