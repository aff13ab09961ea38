// NyGeSplineEnt3d and NyGeSplineEnt3dImpl: knots, interval, periodicity and the straightness test
// shared by the spline curves.
#include "NyGeSplineEnt3d.h"

#include "NyError.h"
#include "NyGeLine3d.h"

NY_GE_DEFINE_HEAP(NyGeSplineEnt3dImpl)

NyGeSplineEnt3dImpl& NyGeSplineEnt3dImpl::operator=(const NyGeSplineEnt3dImpl& other)
{
  if (this != &other)
  {
    NyGeCurve3dImpl::operator=(other);
    m_isPeriodic = other.m_isPeriodic;
    m_interval = other.m_interval;
    m_knotVector = other.m_knotVector;
  }
  return *this;
}

bool NyGeSplineEnt3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kSplineEnt3d || NyGeCurve3dImpl::isKindOf(kind);
}

NyGeEntity3dImpl* NyGeSplineEnt3dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

void NyGeSplineEnt3dImpl::getInterval(NyGeInterval& range, NyGePoint3d& start,
                                      NyGePoint3d& end) const
{
  range = m_interval;
  start = startPoint();
  end = endPoint();
}

bool NyGeSplineEnt3dImpl::isPeriodic(double& period) const
{
  if (!m_isPeriodic) return false;
  period = endParam() - startParam();
  return true;
}

bool NyGeSplineEnt3dImpl::isRational() const
{
  nyGeReportNotImplemented("isRational", type());
  return false;
}

int NyGeSplineEnt3dImpl::degree() const
{
  nyGeReportNotImplemented("degree", type());
  return 0;
}

int NyGeSplineEnt3dImpl::numControlPoints() const
{
  nyGeReportNotImplemented("numControlPoints", type());
  return 0;
}

int NyGeSplineEnt3dImpl::continuityAtKnot(int, const NyGeTol&) const
{
  nyGeReportNotImplemented("continuityAtKnot", type());
  return 0;
}

bool NyGeSplineEnt3dImpl::hasFitData() const
{
  nyGeReportNotImplemented("hasFitData", type());
  return false;
}

NyGePoint3d NyGeSplineEnt3dImpl::controlPointAt(int) const
{
  nyGeReportNotImplemented("controlPointAt", type());
  return NyGePoint3d(0, 0, 0);
}

NyGeSplineEnt3dImpl& NyGeSplineEnt3dImpl::setControlPointAt(int, const NyGePoint3d&)
{
  nyGeReportNotImplemented("setControlPointAt", type());
  return *this;
}

double NyGeSplineEnt3dImpl::rangeStartFromKnots() const
{
  const int o = order();
  if (m_isPeriodic || o < 1) return m_knotVector.startParam();
  return m_knotVector[o - 1];
}

double NyGeSplineEnt3dImpl::rangeEndFromKnots() const
{
  const int o = order();
  if (m_isPeriodic || o < 1) return m_knotVector.endParam();
  return m_knotVector[numKnots() - o];
}

double NyGeSplineEnt3dImpl::knotAt(int index) const
{
  if (index < 0 || index >= numKnots()) throw NyError_InvalidIndex();
  return m_knotVector[index];
}

NyGeSplineEnt3dImpl& NyGeSplineEnt3dImpl::setKnotAt(int index, double value)
{
  if (index < 0 || index >= numKnots()) throw NyError_InvalidIndex();
  m_knotVector[index] = value;
  return *this;
}

bool NyGeSplineEnt3dImpl::isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const
{
  const int n = numControlPoints();
  if (n <= 1) return false;
  const NyGePoint3d p0 = controlPointAt(0), pn = controlPointAt(n - 1);
  // A closed control polygon is no line.
  if (n >= 3 && p0.isEqualTo(pn, nyGeDefaultTol)) return false;
  const NyGeLine3dImpl temp(p0, pn);
  for (int i = 1; i < n - 1; ++i)
    if (!temp.isOn(controlPointAt(i), tol)) return false;
  line.set(temp.m_point, temp.m_vector);
  return true;
}

NyGeSplineEnt3d& NyGeSplineEnt3d::operator=(const NyGeSplineEnt3d& other)
{
  if (type() == NyGe::kSplineEnt3d && other.type() == NyGe::kSplineEnt3d)
    *splineImpl() = *other.splineImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}
