// NyGeOffsetCurve2d: the offset curve's base curve, distance, direction and transform.
#include "NyGeOffsetCurve2d.h"

NY_GE_DEFINE_HEAP(NyGeOffsetCurve2dImpl)

NyGeOffsetCurve2dImpl::NyGeOffsetCurve2dImpl(const NyGeOffsetCurve2dImpl& other)
    : NyGeCurve2dImpl(other)
{
  *this = other;
}

NyGeOffsetCurve2dImpl::NyGeOffsetCurve2dImpl(const NyGeCurve2d& baseCurve, bool makeCopy,
                                             double offsetDistance)
{
  setCurve(baseCurve, makeCopy);
  setOffsetDistance(offsetDistance);
  baseCurve.getInterval(m_interval);
}

NyGeOffsetCurve2dImpl::~NyGeOffsetCurve2dImpl()
{
  dropCurve();
}

void NyGeOffsetCurve2dImpl::dropCurve()
{
  if (m_ownsCurve) delete m_curve;
  m_curve = nullptr;
  m_ownsCurve = false;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::operator=(const NyGeOffsetCurve2dImpl& other)
{
  if (this == &other) return *this;
  if (other.m_curve)
    setCurve(*other.m_curve, other.m_ownsCurve);
  else
    dropCurve();
  m_distance = other.m_distance;
  m_paramReversed = other.m_paramReversed;
  m_transform = other.m_transform;
  m_interval = other.m_interval;
  return *this;
}

bool NyGeOffsetCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kOffsetCurve2d || NyGeCurve2dImpl::isKindOf(kind);
}

NyGeEntity2dImpl& NyGeOffsetCurve2dImpl::transformBy(const NyGeMatrix2d& m)
{
  // The base curve stays as it is; the transform is kept with the offset curve.
  m_transform.preMultBy(m);
  return *this;
}

NyGeCurve2dImpl& NyGeOffsetCurve2dImpl::reverseParam()
{
  m_paramReversed = !m_paramReversed;
  return *this;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::setCurve(const NyGeCurve2d& baseCurve, bool makeCopy)
{
  const NyGeCurve2d* next = &baseCurve;
  if (makeCopy) next = static_cast<NyGeCurve2d*>(baseCurve.copy());
  dropCurve();
  m_curve = next;
  m_ownsCurve = makeCopy;
  return *this;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::setOffsetDistance(double distance)
{
  m_distance = distance;
  return *this;
}

NyGeOffsetCurve2d::NyGeOffsetCurve2d() : NyGeCurve2d(new NyGeOffsetCurve2dImpl()) {}

NyGeOffsetCurve2d::NyGeOffsetCurve2d(const NyGeCurve2d& baseCurve, double offsetDistance,
                                     bool makeCopy)
    : NyGeCurve2d(new NyGeOffsetCurve2dImpl(baseCurve, makeCopy, offsetDistance))
{
}

NyGeOffsetCurve2d::NyGeOffsetCurve2d(const NyGeOffsetCurve2d& other) : NyGeCurve2d(other) {}

NyGeOffsetCurve2d& NyGeOffsetCurve2d::operator=(const NyGeOffsetCurve2d& other)
{
  if (type() == NyGe::kOffsetCurve2d && other.type() == NyGe::kOffsetCurve2d)
    *offsetImpl() = *other.offsetImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeOffsetCurve2d& NyGeOffsetCurve2d::setCurve(const NyGeCurve2d& baseCurve, bool makeCopy)
{
  offsetImpl()->setCurve(baseCurve, makeCopy);
  return *this;
}

NyGeOffsetCurve2d& NyGeOffsetCurve2d::setOffsetDistance(double distance)
{
  offsetImpl()->setOffsetDistance(distance);
  return *this;
}
