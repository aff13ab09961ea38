// NyGePointOnCurve2d: a 2D curve and a parameter on it.
#include "NyGePointOnCurve2d.h"

#include "NyGeCurve2d.h"

NY_GE_DEFINE_HEAP(NyGePointOnCurve2dImpl)

bool NyGePointOnCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPointOnCurve2d || NyGePointEnt2dImpl::isKindOf(kind);
}

NyGePoint2d NyGePointOnCurve2dImpl::point2d() const
{
  if (!m_curve)
  {
    nyGeErrorFunc(eNotInitializedYet);
    return NyGePoint2d(0, 0);
  }
  return m_curve->evalPoint(m_param);
}

NyGePointOnCurve2d::NyGePointOnCurve2d() : NyGePointEnt2d(new NyGePointOnCurve2dImpl()) {}
NyGePointOnCurve2d::NyGePointOnCurve2d(const NyGePointOnCurve2d& other) : NyGePointEnt2d(other) {}

NyGePointOnCurve2d& NyGePointOnCurve2d::operator=(const NyGePointOnCurve2d& other)
{
  if (type() == NyGe::kPointOnCurve2d && other.type() == NyGe::kPointOnCurve2d)
    *pocImpl() = *other.pocImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGePointOnCurve2d& NyGePointOnCurve2d::setCurve(const NyGeCurve2d& curve)
{
  pocImpl()->m_curve = &curve;
  return *this;
}

NyGePointOnCurve2d& NyGePointOnCurve2d::setParameter(double parameter)
{
  pocImpl()->m_param = parameter;
  return *this;
}
