// NyGeLine2d, NyGeLineSeg2d and NyGeRay2d: the 2D linear entities.
#include "NyGeLine2d.h"

#include "NyGeMatrix2d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeLinearEnt2dImpl)
NY_GE_DEFINE_HEAP(NyGeLine2dImpl)
NY_GE_DEFINE_HEAP(NyGeLineSeg2dImpl)
NY_GE_DEFINE_HEAP(NyGeRay2dImpl)

bool NyGeLinearEnt2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLinearEnt2d || NyGeCurve2dImpl::isKindOf(kind);
}

bool NyGeLinearEnt2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeLinearEnt2dImpl* o = static_cast<const NyGeLinearEnt2dImpl*>(other);
  return m_point.isEqualTo(o->m_point, tol) && m_vector.isEqualTo(o->m_vector, tol);
}

NyGeEntity2dImpl& NyGeLinearEnt2dImpl::transformBy(const NyGeMatrix2d& m)
{
  m_point.transformBy(m);
  m_vector.transformBy(m);
  return *this;
}

void NyGeLinearEnt2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  if (!values) return;
  values[0] = m_point + m_vector * parameter;
  if (numDeriv >= 1) values[1].set(m_vector.x, m_vector.y);
  for (int i = 2; i <= numDeriv; ++i)
    values[i].set(0, 0);
}

void NyGeLinearEnt2dImpl::appendSamplePoints(double fromParam, double toParam, double,
                                             NyGePoint2dArray& points,
                                             NyGeDoubleArray* params) const
{
  points.append(evalPoint(fromParam));
  points.append(evalPoint(toParam));
  if (params)
  {
    params->append(fromParam);
    params->append(toParam);
  }
}

double NyGeLinearEnt2dImpl::paramOfProjection(const NyGePoint2d& point) const
{
  const double s = m_vector.dotProduct(m_vector);
  return s > 0.0 ? (point - m_point).dotProduct(m_vector) / s : 0.0;
}

NyGePoint2d NyGeLinearEnt2dImpl::closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                                double* parameter, const NyGeInterval* range,
                                                const NyGeTol& tol) const
{
  const double t = paramOf(owner, point, range, tol);
  if (parameter) *parameter = t;
  return evalPoint(t);
}

double NyGeLinearEnt2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                    const NyGeInterval* range, const NyGeTol&) const
{
  double t = paramOfProjection(point);
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  if (r.isBoundedAbove() && t > r.upperBound()) t = r.upperBound();
  if (r.isBoundedBelow() && t < r.lowerBound()) t = r.lowerBound();
  return t;
}

NyGeVector2d NyGeLinearEnt2dImpl::direction() const
{
  if (m_vector.isZeroLength(nyGeDefaultTol)) return m_vector;
  return m_vector.normal(nyGeDefaultTol);
}

void NyGeLinearEnt2dImpl::getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const
{
  line.set(point, NyGeVector2d(-m_vector.y, m_vector.x));
}

bool NyGeLinearEnt2dImpl::intersectWith(const NyGeLinearEnt2dImpl& other, NyGePoint2d& point,
                                        const NyGeTol& tol) const
{
  const NyGeVector2d d1 = direction(), d2 = other.direction();
  const double c = d1.crossProduct(d2);
  if (std::fabs(c) <= tol.equalVector()) return false;
  const double s = (other.m_point - m_point).crossProduct(d2) / c;
  const NyGePoint2d x = m_point + d1 * s;
  if (!isOn(paramOfProjection(x), tol) || !other.isOn(other.paramOfProjection(x), tol))
    return false;
  point = x;
  return true;
}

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
