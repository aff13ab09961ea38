// NyGePointOnCurve3d: a curve and a parameter on it.
#include "NyGePointOnCurve3d.h"

#include "NyGeCurve3d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGePointOnCurve3dImpl)

bool NyGePointOnCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPointOnCurve3d || kind == NyGe::kPointEnt3d ||
         NyGeEntity3dImpl::isKindOf(kind);
}

bool NyGePointOnCurve3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGePointOnCurve3dImpl* o = static_cast<const NyGePointOnCurve3dImpl*>(other);
  return m_curve == o->m_curve && std::fabs(m_param - o->m_param) <= tol.equalVector();
}

NyGePointOnCurve3d::NyGePointOnCurve3d() : NyGeEntity3d(new NyGePointOnCurve3dImpl()) {}

NyGePointOnCurve3d::NyGePointOnCurve3d(const NyGeCurve3d& curve, double parameter)
    : NyGeEntity3d(new NyGePointOnCurve3dImpl())
{
  setCurve(curve);
  setParameter(parameter);
}

NyGePointOnCurve3d::NyGePointOnCurve3d(const NyGePointOnCurve3d& other) : NyGeEntity3d(other) {}

NyGePointOnCurve3d& NyGePointOnCurve3d::operator=(const NyGePointOnCurve3d& other)
{
  if (type() == NyGe::kPointOnCurve3d && other.type() == NyGe::kPointOnCurve3d)
    *pocImpl() = *other.pocImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGePointOnCurve3d& NyGePointOnCurve3d::setCurve(const NyGeCurve3d& curve)
{
  pocImpl()->m_curve = &curve;
  return *this;
}

const NyGeCurve3d* NyGePointOnCurve3d::curve() const
{
  return pocImpl()->m_curve;
}

NyGePointOnCurve3d& NyGePointOnCurve3d::setParameter(double parameter)
{
  pocImpl()->m_param = parameter;
  return *this;
}

double NyGePointOnCurve3d::parameter() const
{
  return pocImpl()->m_param;
}

NyGePoint3d NyGePointOnCurve3d::point() const
{
  const NyGeCurve3d* c = pocImpl()->m_curve;
  if (!c)
  {
    nyGeErrorFunc(eNotInitializedYet);
    return NyGePoint3d::originPoint;
  }
  return c->evalPoint(pocImpl()->m_param);
}

NyGePoint3d NyGePointOnCurve3d::point(double parameter)
{
  setParameter(parameter);
  return point();
}
