// NyGeLineSeg3d: the bounded 3D segment: end points, point tests, lengths, projection, joining.
#include "NyGeLineSeg3d.h"

#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePointEnt3d.h"
#include "NyGeReplay.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeLineSeg3dImpl)

NyGeLineSeg3dImpl& NyGeLineSeg3dImpl::operator=(const NyGeLineSeg3dImpl& other)
{
  if (this != &other)
  {
    NyGeLinearEnt3dImpl::operator=(other);
    m_startParam = other.m_startParam;
    m_endParam = other.m_endParam;
  }
  return *this;
}

bool NyGeLineSeg3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLineSeg3d || NyGeLinearEnt3dImpl::isKindOf(kind);
}

bool NyGeLineSeg3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt3dImpl::isEqualTo(other, tol)) return false;
  const NyGeLineSeg3dImpl* o = static_cast<const NyGeLineSeg3dImpl*>(other);
  return m_startParam == o->m_startParam && m_endParam == o->m_endParam;
}

NyGeEntity3dImpl& NyGeLineSeg3dImpl::transformBy(const NyGeMatrix3d& m)
{
  m_point.transformBy(m);
  if (!m_vector.isZeroLength(nyGeDefaultTol)) m_vector.transformBy(m);
  return *this;
}

void NyGeLineSeg3dImpl::getInterval(NyGeInterval& range) const
{
  range.set(m_startParam, m_endParam);
}

void NyGeLineSeg3dImpl::getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const
{
  getInterval(range);
  start = startPoint();
  end = endPoint();
}

NyGeCurve3dImpl& NyGeLineSeg3dImpl::reverseParam()
{
  m_point += m_vector * (m_startParam + m_endParam);
  m_vector.negate();
  return *this;
}

NyGeCurve3dImpl& NyGeLineSeg3dImpl::setInterval()
{
  m_startParam = 0.0;
  m_endParam = 1.0;
  return *this;
}

bool NyGeLineSeg3dImpl::setInterval(const NyGeInterval& range)
{
  m_startParam = range.lowerBound();
  m_endParam = range.upperBound();
  return true;
}

double NyGeLineSeg3dImpl::distanceTo(const NyGeCurve3d&, const NyGePoint3d& point,
                                     const NyGeTol&) const
{
  return distanceFrom(point);
}

double NyGeLineSeg3dImpl::distanceFrom(const NyGePoint3d& point) const
{
  const double s = m_vector.lengthSqrd();
  const double t = s == 0.0 ? 0.0 : (point - m_point).dotProduct(m_vector) / s;
  if (m_startParam > t) return point.distanceTo(startPoint());
  if (t > m_endParam) return point.distanceTo(endPoint());
  return point.distanceTo(m_point + m_vector * t);
}

NyGeEntity3d* NyGeLineSeg3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                         const NyGeTol& tol) const
{
  const NyGePoint3d p1 = m_point.project(plane, direction);
  const NyGePoint3d p2 = (m_point + m_vector).project(plane, direction);
  if (p1.isEqualTo(p2, tol)) return new NyGePosition3d(p1);
  NyGeLineSeg3d* result = new NyGeLineSeg3d(p1, p2);
  result->segImpl()->m_startParam = m_startParam;
  result->segImpl()->m_endParam = m_endParam;
  return result;
}

bool NyGeLineSeg3dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  const double len = m_vector.length();
  const double ptol = len == 0.0 ? 0.0 : tol.equalPoint() / len;
  return m_startParam - ptol <= parameter && parameter <= m_endParam + ptol;
}

bool NyGeLineSeg3dImpl::isOn(const NyGePoint3d& point, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt3dImpl::isOn(point, tol)) return false;
  const NyGePoint3d s = startPoint(), e = endPoint();
  if (point.isEqualTo(s, tol) || point.isEqualTo(e, tol)) return true;
  return (point - s).dotProduct(point - e) < 0.0;
}

double NyGeLineSeg3dImpl::length(double fromParam, double toParam, double) const
{
  return (toParam - fromParam) * m_vector.length();
}

double NyGeLineSeg3dImpl::length(double) const
{
  return (m_endParam - m_startParam) * m_vector.length();
}

bool NyGeLineSeg3dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  if (!startPoint().isEqualTo(endPoint(), tol)) return false;
  degenerateType = NyGe::kPosition3d;
  return true;
}

bool NyGeLineSeg3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  start = startPoint();
  return true;
}

bool NyGeLineSeg3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  end = endPoint();
  return true;
}

NyGeVector3d NyGeLineSeg3dImpl::direction() const
{
  NyGeVector3d d(m_vector);
  NyGe::ErrorCondition status;
  d.normalizeWithStatus(nyGeZeroTol, status);
  return d;
}

void NyGeLineSeg3dImpl::getBisector(NyGePlane& plane) const
{
  plane.set(evalPointAtRatio(0.5), direction());
}

NyGePoint3d NyGeLineSeg3dImpl::evalPointAtFraction(double fraction) const
{
  return evalPoint(m_startParam + fraction * (m_endParam - m_startParam));
}

// The common interval [0, 1] gives the stored points bit for bit.
NyGePoint3d NyGeLineSeg3dImpl::startPoint() const
{
  return m_startParam == 0.0 ? m_point : evalPoint(m_startParam);
}

NyGePoint3d NyGeLineSeg3dImpl::endPoint() const
{
  return m_endParam == 1.0 ? m_point + m_vector : evalPoint(m_endParam);
}

NyGeLineSeg3dImpl& NyGeLineSeg3dImpl::set(const NyGePoint3d& point, const NyGeVector3d& vector)
{
  m_point = point;
  m_vector = vector;
  setInterval();
  return *this;
}

NyGeLineSeg3dImpl& NyGeLineSeg3dImpl::set(const NyGePoint3d& start, const NyGePoint3d& end)
{
  return set(start, end - start);
}

NyGeLineSeg3dImpl& NyGeLineSeg3dImpl::set(const NyGeCurve3d&, const NyGePoint3d&, double&, bool&)
{
  nyGeReportNotImplemented("set", type());
  return *this;
}

NyGeLineSeg3dImpl& NyGeLineSeg3dImpl::set(const NyGeCurve3d&, const NyGeCurve3d&, double&, double&,
                                          bool&)
{
  nyGeReportNotImplemented("set", type());
  return *this;
}

NyGeLineSeg3dImpl& NyGeLineSeg3dImpl::joinWith(const NyGeLineSeg3dImpl& other, const NyGeTol& tol)
{
  if (!isParallelTo(other, tol)) return *this;
  if (!endPoint().isEqualTo(other.startPoint(), tol)) return *this;
  // An other segment that folds back over this one is not a continuation.
  if (isOn(other.endPoint(), tol)) return *this;
  return set(startPoint(), other.endPoint());
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeLineSeg3d::NyGeLineSeg3d() : NyGeLinearEnt3d(new NyGeLineSeg3dImpl()) {}
NyGeLineSeg3d::NyGeLineSeg3d(const NyGeLineSeg3d& other)
    : NyGeLinearEnt3d(new NyGeLineSeg3dImpl(*other.segImpl()))
{
}
NyGeLineSeg3d::NyGeLineSeg3d(const NyGePoint3d& start, const NyGePoint3d& end)
    : NyGeLinearEnt3d(new NyGeLineSeg3dImpl(start, end))
{
}
NyGeLineSeg3d::NyGeLineSeg3d(const NyGePoint3d& point, const NyGeVector3d& vector)
    : NyGeLinearEnt3d(new NyGeLineSeg3dImpl(point, vector))
{
}

NyGeLineSeg3d& NyGeLineSeg3d::operator=(const NyGeEntity3d& other)
{
  if (type() == NyGe::kLineSeg3d && other.type() == NyGe::kLineSeg3d)
    *segImpl() = *static_cast<const NyGeLineSeg3dImpl*>(other.impl());
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeLineSeg3d& NyGeLineSeg3d::set(const NyGePoint3d& start, const NyGePoint3d& end)
{
  segImpl()->set(start, end);
  return *this;
}

NyGeLineSeg3d& NyGeLineSeg3d::set(const NyGePoint3d& point, const NyGeVector3d& vector)
{
  segImpl()->set(point, vector);
  return *this;
}

NyGeLineSeg3d& NyGeLineSeg3d::set(const NyGeCurve3d& curve, const NyGePoint3d& point, double& param,
                                  bool& success)
{
  segImpl()->set(curve, point, param, success);
  return *this;
}

NyGeLineSeg3d& NyGeLineSeg3d::set(const NyGeCurve3d& curve1, const NyGeCurve3d& curve2,
                                  double& param1, double& param2, bool& success)
{
  segImpl()->set(curve1, curve2, param1, param2, success);
  return *this;
}

NyGePoint3d NyGeLineSeg3d::startPoint() const
{
  return segImpl()->startPoint();
}

NyGePoint3d NyGeLineSeg3d::endPoint() const
{
  return segImpl()->endPoint();
}

NyGePoint3d NyGeLineSeg3d::midPoint() const
{
  return segImpl()->evalPointAtFraction(0.5);
}

void NyGeLineSeg3d::getBisector(NyGePlane& plane) const
{
  segImpl()->getBisector(plane);
}

NyGePoint3d NyGeLineSeg3d::evalPointAtFraction(double fraction) const
{
  return segImpl()->evalPointAtFraction(fraction);
}

double NyGeLineSeg3d::distanceToLine(const NyGePoint3d& point) const
{
  const NyGePoint3d s = startPoint(), e = endPoint();
  const double d = s.distanceTo(point), f = e.distanceTo(point), g = s.distanceTo(e);
  if (std::fabs(d) <= 1e-10 || std::fabs(f) <= 1e-10 || std::fabs(g) <= 1e-10 ||
      std::fabs(d + f - g) <= 1e-10)
    return 0.0;
  // The cosine of the angle at the start point, from the law of cosines.
  const double c = (d * d + g * g - f * f) / (2.0 * g * d);
  if (c >= 1.0 || c <= -1.0 || std::fabs(1.0 - c) <= 1e-10 || std::fabs(c + 1.0) <= 1e-10)
    return 0.0;
  return std::sqrt(std::fabs(d * d * (1.0 - c * c)));
}

NyGeLineSeg3d& NyGeLineSeg3d::joinWith(const NyGeLineSeg3d& other, const NyGeTol& tol)
{
  nyReplayRecordCall<NyGeLineSeg3d*>(
      "joinwith", [&] { return new NyGeReplayJoinWith(*this, other, tol); },
      [&]
      {
        segImpl()->joinWith(*other.segImpl(), tol);
        return this;
      },
      [](NyGeReplayOperator* op, NyGeLineSeg3d* joined)
      { op->setResult(joined, kNyReplayResult3dEntity, false); });
  return *this;
}
