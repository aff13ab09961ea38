// NyGeLine2d, NyGeLineSeg2d and NyGeRay2d: the 2D infinite line with its axis lines, the
// segment and the ray.
#include "NyGeLine2d.h"

#include "NyError.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeRay3d.h"

#include <cmath>
#include <new>

NY_GE_DEFINE_HEAP(NyGeLine2dImpl)
NY_GE_DEFINE_HEAP(NyGeLineSeg2dImpl)
NY_GE_DEFINE_HEAP(NyGeRay2dImpl)

namespace
{
NyGePoint3d lift(const NyGePoint2d& p)
{
  return NyGePoint3d(p.x, p.y, 0.0);
}

NyGeVector3d lift(const NyGeVector2d& v)
{
  return NyGeVector3d(v.x, v.y, 0.0);
}

// A point tolerance on a straight entity as a parameter tolerance.
double paramTolerance(const NyGeVector2d& direction, const NyGeTol& tol)
{
  const double w = direction.length();
  return w == 0.0 ? 0.0 : tol.equalPoint() / w;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Line

bool NyGeLine2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLine2d || NyGeLinearEnt2dImpl::isKindOf(kind);
}

void NyGeLine2dImpl::getInterval(NyGeInterval& range) const
{
  const double tol = range.tolerance();
  range = NyGeInterval(tol);
}

NyGeLine2dImpl& NyGeLine2dImpl::set(const NyGePoint2d& point, const NyGeVector2d& vector)
{
  m_point = point;
  m_vector = vector;
  return *this;
}

NyGeLine2dImpl& NyGeLine2dImpl::set(const NyGePoint2d& p1, const NyGePoint2d& p2)
{
  return set(p1, p2 - p1);
}

NyGeCurve3dImpl* NyGeLine2dImpl::convertTo3d() const
{
  NyGeLine3dImpl* target = new NyGeLine3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeLine2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (target.type() != NyGe::kLine3d) throw NyError(eNotThatKindOfClass);
  return static_cast<NyGeLine3dImpl&>(target).set(lift(m_point), lift(m_vector));
}

// The axis lines hold implementations in static storage that is never freed: destroying a
// handle only runs the destructor (NyGeStaticImpl gives no memory back).
namespace
{
typedef NyGeStaticImpl<NyGeLine2dImpl> StaticLine2d;
alignas(StaticLine2d) unsigned char g_axisStorage2d[2][sizeof(StaticLine2d)];

NyGeLine2dImpl* axisImpl2d(int i, const NyGeVector2d& v)
{
  return new (g_axisStorage2d[i]) StaticLine2d(NyGeLine2dImpl(NyGePoint2d(0, 0), v));
}
} // namespace

const NyGeLine2d NyGeLine2d::kXAxis(axisImpl2d(0, NyGeVector2d(1, 0)));
const NyGeLine2d NyGeLine2d::kYAxis(axisImpl2d(1, NyGeVector2d(0, 1)));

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
  lineImpl()->set(point, vector);
  return *this;
}

NyGeLine2d& NyGeLine2d::set(const NyGePoint2d& p1, const NyGePoint2d& p2)
{
  return set(p1, p2 - p1);
}

// ---------------------------------------------------------------------------------------------
// Segment

bool NyGeLineSeg2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLineSeg2d || NyGeLinearEnt2dImpl::isKindOf(kind);
}

bool NyGeLineSeg2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt2dImpl::isEqualTo(other, tol)) return false;
  const NyGeLineSeg2dImpl* o = static_cast<const NyGeLineSeg2dImpl*>(other);
  return m_interval.lowerBound() == o->m_interval.lowerBound() &&
         m_interval.upperBound() == o->m_interval.upperBound();
}

void NyGeLineSeg2dImpl::getInterval(NyGeInterval& range) const
{
  range.set(m_interval.lowerBound(), m_interval.upperBound());
}

NyGeCurve2dImpl& NyGeLineSeg2dImpl::reverseParam()
{
  // P'(t) = P(s + e - t) over the same range.
  m_point += m_vector * (m_interval.lowerBound() + m_interval.upperBound());
  m_vector.negate();
  return *this;
}

NyGeCurve2dImpl& NyGeLineSeg2dImpl::setInterval()
{
  m_interval.set(0.0, 1.0);
  return *this;
}

bool NyGeLineSeg2dImpl::setInterval(const NyGeInterval& range)
{
  m_interval.set(range.lowerBound(), range.upperBound());
  return true;
}

bool NyGeLineSeg2dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  const double b = paramTolerance(m_vector, tol);
  return m_interval.lowerBound() - b <= parameter && parameter <= m_interval.upperBound() + b;
}

bool NyGeLineSeg2dImpl::isOn(const NyGePoint2d& point, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt2dImpl::isOn(point, tol)) return false;
  const NyGePoint2d s = startPoint(), e = endPoint();
  if (point.isEqualTo(s, tol) || point.isEqualTo(e, tol)) return true;
  return (point - e).dotProduct(point - s) < 0.0;
}

double NyGeLineSeg2dImpl::length(double fromParam, double toParam, double) const
{
  return m_vector.length() * (toParam - fromParam);
}

double NyGeLineSeg2dImpl::length(double) const
{
  return m_vector.length() * (m_interval.upperBound() - m_interval.lowerBound());
}

bool NyGeLineSeg2dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  if (!startPoint().isEqualTo(endPoint(), tol)) return false;
  degenerateType = NyGe::kPosition2d;
  return true;
}

bool NyGeLineSeg2dImpl::hasStartPoint(NyGePoint2d& start) const
{
  start = startPoint();
  return true;
}

bool NyGeLineSeg2dImpl::hasEndPoint(NyGePoint2d& end) const
{
  end = endPoint();
  return true;
}

NyGeCurve3dImpl* NyGeLineSeg2dImpl::convertTo3d() const
{
  NyGeLineSeg3dImpl* target = new NyGeLineSeg3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeLineSeg2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (target.type() != NyGe::kLineSeg3d) throw NyError(eNotThatKindOfClass);
  NyGeLineSeg3dImpl& seg = static_cast<NyGeLineSeg3dImpl&>(target);
  seg.set(lift(m_point), lift(m_vector));
  seg.setInterval(m_interval);
  return seg;
}

NyGeLineSeg2dImpl& NyGeLineSeg2dImpl::set(const NyGePoint2d& point, const NyGeVector2d& vector)
{
  m_point = point;
  m_vector = vector;
  setInterval();
  return *this;
}

NyGeLineSeg2dImpl& NyGeLineSeg2dImpl::set(const NyGePoint2d& p1, const NyGePoint2d& p2)
{
  return set(p1, p2 - p1);
}

NyGeLineSeg2dImpl& NyGeLineSeg2dImpl::set(const NyGeCurve2d&, const NyGeCurve2d&, double&, double&,
                                          bool&)
{
  nyGeReportNotImplemented("set", type());
  return *this;
}

NyGeLineSeg2dImpl& NyGeLineSeg2dImpl::set(const NyGeCurve2d&, const NyGePoint2d&, double&, int&,
                                          bool&)
{
  nyGeReportNotImplemented("set", type());
  return *this;
}

void NyGeLineSeg2dImpl::getBisector(NyGeLine2d& line) const
{
  const NyGeVector2d d = direction();
  line.set(evalPointAtRatio(0.5), NyGeVector2d(-d.y, d.x));
}

NyGePoint2d NyGeLineSeg2dImpl::pointAtBlend(double t) const
{
  const double s = m_interval.lowerBound(), e = m_interval.upperBound();
  return evalPoint(s + t * (e - s));
}

NyGePoint2d NyGeLineSeg2dImpl::startPoint() const
{
  return m_interval.lowerBound() == 0.0 ? m_point : evalPoint(m_interval.lowerBound());
}

NyGePoint2d NyGeLineSeg2dImpl::endPoint() const
{
  return m_interval.upperBound() == 1.0 ? m_point + m_vector : evalPoint(m_interval.upperBound());
}

NyGeLineSeg2d& NyGeLineSeg2d::operator=(const NyGeLineSeg2d& other)
{
  if (type() == NyGe::kLineSeg2d && other.type() == NyGe::kLineSeg2d)
    *segImpl() = *other.segImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeLineSeg2d& NyGeLineSeg2d::set(const NyGePoint2d& point, const NyGeVector2d& vector)
{
  segImpl()->set(point, vector);
  return *this;
}

NyGeLineSeg2d& NyGeLineSeg2d::set(const NyGePoint2d& p1, const NyGePoint2d& p2)
{
  segImpl()->set(p1, p2);
  return *this;
}

NyGeLineSeg2d& NyGeLineSeg2d::set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                                  double& param1, double& param2, bool& success)
{
  segImpl()->set(curve1, curve2, param1, param2, success);
  return *this;
}

NyGeLineSeg2d& NyGeLineSeg2d::set(const NyGeCurve2d& curve, const NyGePoint2d& point, double& param,
                                  int& status, bool& success)
{
  segImpl()->set(curve, point, param, status, success);
  return *this;
}

NyGeLineSeg2d& NyGeLineSeg2d::getBisector(NyGeLine2d& line) const
{
  segImpl()->getBisector(line);
  return const_cast<NyGeLineSeg2d&>(*this);
}

// ---------------------------------------------------------------------------------------------
// Ray

bool NyGeRay2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kRay2d || NyGeLinearEnt2dImpl::isKindOf(kind);
}

void NyGeRay2dImpl::getInterval(NyGeInterval& range) const
{
  const double tol = range.tolerance();
  range = NyGeInterval(tol);
  if (m_boundIsUpper)
    range.set(false, m_boundParam);
  else
    range.set(true, m_boundParam);
}

NyGeCurve2dImpl& NyGeRay2dImpl::reverseParam()
{
  m_vector.negate();
  m_boundIsUpper = !m_boundIsUpper;
  m_boundParam = -m_boundParam;
  return *this;
}

bool NyGeRay2dImpl::setInterval(const NyGeInterval& range)
{
  if (range.isBoundedAbove() == range.isBoundedBelow()) return false;
  m_boundIsUpper = range.isBoundedAbove();
  m_boundParam = m_boundIsUpper ? range.upperBound() : range.lowerBound();
  return true;
}

bool NyGeRay2dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  const double b = paramTolerance(m_vector, tol);
  return m_boundIsUpper ? parameter <= m_boundParam + b : parameter >= m_boundParam - b;
}

NyGePoint2d NyGeRay2dImpl::boundPoint() const
{
  return m_boundParam == 0.0 ? m_point : evalPoint(m_boundParam);
}

bool NyGeRay2dImpl::isOn(const NyGePoint2d& point, const NyGeTol& tol) const
{
  if (!NyGeLinearEnt2dImpl::isOn(point, tol)) return false;
  const NyGePoint2d r = boundPoint();
  if (point.isEqualTo(r, tol)) return true;
  const double x = (point - r).dotProduct(m_vector);
  return m_boundIsUpper ? x <= 0.0 : x >= 0.0;
}

bool NyGeRay2dImpl::hasStartPoint(NyGePoint2d& start) const
{
  if (m_boundIsUpper) return false;
  start = boundPoint();
  return true;
}

bool NyGeRay2dImpl::hasEndPoint(NyGePoint2d& end) const
{
  if (!m_boundIsUpper) return false;
  end = boundPoint();
  return true;
}

NyGeCurve3dImpl* NyGeRay2dImpl::convertTo3d() const
{
  NyGeRay3dImpl* target = new NyGeRay3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeRay2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (target.type() != NyGe::kRay3d) throw NyError(eNotThatKindOfClass);
  NyGeRay3dImpl& ray = static_cast<NyGeRay3dImpl&>(target);
  if (!m_boundIsUpper) return ray.set(lift(m_point), lift(m_vector));
  ray.set(lift(m_point), -lift(m_vector));
  return ray.reverseParam();
}

NyGeRay2dImpl& NyGeRay2dImpl::set(const NyGePoint2d& point, const NyGeVector2d& vector)
{
  m_point = point;
  m_vector = vector;
  m_boundIsUpper = false;
  m_boundParam = 0.0;
  return *this;
}

NyGeRay2dImpl& NyGeRay2dImpl::set(const NyGePoint2d& p1, const NyGePoint2d& p2)
{
  return set(p1, p2 - p1);
}

NyGeRay2d& NyGeRay2d::operator=(const NyGeRay2d& other)
{
  if (type() == NyGe::kRay2d && other.type() == NyGe::kRay2d)
    *rayImpl() = *other.rayImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeRay2d& NyGeRay2d::set(const NyGePoint2d& point, const NyGeVector2d& vector)
{
  rayImpl()->set(point, vector);
  return *this;
}

NyGeRay2d& NyGeRay2d::set(const NyGePoint2d& p1, const NyGePoint2d& p2)
{
  return set(p1, p2 - p1);
}
