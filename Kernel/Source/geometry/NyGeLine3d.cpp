// NyGeLine3d: the infinite 3D line, its projection, and the axis lines.
#include "NyGeLine3d.h"

#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePointEnt3d.h"

#include <new>

NY_GE_DEFINE_HEAP(NyGeLine3dImpl)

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

NyGeEntity3d* NyGeLine3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                      const NyGeTol& tol) const
{
  const NyGePoint3d p1 = m_point.project(plane, direction);
  const NyGePoint3d p2 = (m_point + m_vector).project(plane, direction);
  if (p1.isEqualTo(p2, tol)) return new NyGePosition3d(p1);
  return new NyGeLine3d(p1, p2);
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
