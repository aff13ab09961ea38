// NyGePointEnt2d and NyGePointEnt2dImpl: the 2D point entity base.
#include "NyGePointEnt2d.h"

#include "NyGeMatrix2d.h"

NY_GE_DEFINE_HEAP(NyGePointEnt2dImpl)
NY_GE_DEFINE_HEAP(NyGePosition2dImpl)

bool NyGePosition2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPosition2d || NyGePointEnt2dImpl::isKindOf(kind);
}

NyGeEntity2dImpl& NyGePosition2dImpl::transformBy(const NyGeMatrix2d& m)
{
  m_point.transformBy(m);
  return *this;
}

bool NyGePointEnt2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPointEnt2d || NyGeEntity2dImpl::isKindOf(kind);
}

NyGeEntity2dImpl* NyGePointEnt2dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

NyGePoint2d NyGePointEnt2dImpl::point2d() const
{
  nyGeReportNotImplemented("point2d", type());
  return NyGePoint2d(0, 0);
}

NyGePointEnt2d& NyGePointEnt2d::operator=(const NyGePointEnt2d& other)
{
  if (!(type() == NyGe::kPointEnt2d && other.type() == NyGe::kPointEnt2d))
    NyGeEntity2d::operator=(other);
  return *this;
}
