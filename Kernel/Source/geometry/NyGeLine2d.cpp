// NyGeLine2d, NyGeLineSeg2d and NyGeRay2d: the 2D linear entities.
#include "NyGeLine2d.h"

#include "NyGeMatrix2d.h"

NY_GE_DEFINE_HEAP(NyGeLine2dImpl)
NY_GE_DEFINE_HEAP(NyGeLineSeg2dImpl)
NY_GE_DEFINE_HEAP(NyGeRay2dImpl)

bool NyGeLine2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLine2d || NyGeLinearEnt2dImpl::isKindOf(kind);
}

void NyGeLine2dImpl::getInterval(NyGeInterval& range) const
{
  range.set(0.0, 0.0);
  range.set();
}

bool NyGeLineSeg2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLineSeg2d || NyGeLinearEnt2dImpl::isKindOf(kind);
}

void NyGeLineSeg2dImpl::getInterval(NyGeInterval& range) const
{
  range.set(m_interval.lowerBound(), m_interval.upperBound());
}

bool NyGeLineSeg2dImpl::setInterval(const NyGeInterval& range)
{
  if (!range.isBounded()) return false;
  m_interval.set(range.lowerBound(), range.upperBound());
  return true;
}

NyGeCurve2dImpl& NyGeLineSeg2dImpl::reverseParam()
{
  const NyGePoint2d s = evalPoint(m_interval.lowerBound()), e = evalPoint(m_interval.upperBound());
  m_point = e;
  m_vector = s - e;
  m_interval.set(0.0, 1.0);
  return *this;
}

bool NyGeRay2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kRay2d || NyGeLinearEnt2dImpl::isKindOf(kind);
}

void NyGeRay2dImpl::getInterval(NyGeInterval& range) const
{
  range.set(0.0, 0.0);
  if (m_boundedBelow)
    range.set(true, 0.0);
  else
    range.set(false, 0.0);
}

NyGeCurve2dImpl& NyGeRay2dImpl::reverseParam()
{
  m_vector.negate();
  m_boundedBelow = !m_boundedBelow;
  return *this;
}

NyGeLine2d& NyGeLine2d::operator=(const NyGeLine2d& other)
{
  if (type() == NyGe::kLine2d && other.type() == NyGe::kLine2d)
  {
    if (m_pImpl != other.m_pImpl) *linearImpl() = *other.linearImpl();
  }
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeLine2d& NyGeLine2d::set(const NyGePoint2d& point, const NyGeVector2d& vector)
{
  linearImpl()->m_point = point;
  linearImpl()->m_vector = vector;
  return *this;
}
