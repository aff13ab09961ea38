// NyGePointEnt3d and NyGePosition3d: the 3D point entities.
#include "NyGePointEnt3d.h"

#include "NyGeMatrix3d.h"

NY_GE_DEFINE_HEAP(NyGePointEnt3dImpl)
NY_GE_DEFINE_HEAP(NyGePosition3dImpl)

bool NyGePointEnt3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPointEnt3d || NyGeEntity3dImpl::isKindOf(kind);
}

NyGePoint3d NyGePointEnt3dImpl::point3d() const
{
  nyGeReportNotImplemented("point3d", type());
  return NyGePoint3d(0, 0, 0);
}

bool NyGePosition3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPosition3d || NyGePointEnt3dImpl::isKindOf(kind);
}

bool NyGePosition3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  return m_point.isEqualTo(static_cast<const NyGePosition3dImpl*>(other)->m_point, tol);
}

NyGeEntity3dImpl& NyGePosition3dImpl::transformBy(const NyGeMatrix3d& m)
{
  m_point.transformBy(m);
  return *this;
}

bool NyGePosition3dImpl::isOn(const NyGeEntity3d&, const NyGePoint3d& point,
                              const NyGeTol& tol) const
{
  return m_point.isEqualTo(point, tol);
}

NyGePosition3d& NyGePosition3d::operator=(const NyGePosition3d& other)
{
  if (type() == NyGe::kPosition3d && other.type() == NyGe::kPosition3d)
    static_cast<NyGePosition3dImpl*>(m_pImpl)->m_point =
        static_cast<const NyGePosition3dImpl*>(other.impl())->m_point;
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGePosition3d& NyGePosition3d::set(const NyGePoint3d& point)
{
  static_cast<NyGePosition3dImpl*>(m_pImpl)->m_point = point;
  return *this;
}
