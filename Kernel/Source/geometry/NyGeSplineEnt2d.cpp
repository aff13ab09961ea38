// NyGeSplineEnt2d and NyGeSplineEnt2dImpl: knots, interval, periodicity and the control-polygon
// straightness test shared by the 2D spline curves.
#include "NyGeSplineEnt2d.h"

#include "NyError.h"
#include "NyGeLine2d.h"

#include <cmath>

NyGeSplineEnt2dImpl& NyGeSplineEnt2dImpl::operator=(const NyGeSplineEnt2dImpl& other)
{
  if (this != &other)
  {
    NyGeCurve2dImpl::operator=(other);
    m_isPeriodic = other.m_isPeriodic;
    m_interval = other.m_interval;
    m_knotVector = other.m_knotVector;
  }
  return *this;
}

bool NyGeSplineEnt2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kSplineEnt2d || NyGeCurve2dImpl::isKindOf(kind);
}

bool NyGeSplineEnt2dImpl::isPeriodic(double& period) const
{
  if (!m_isPeriodic) return false;
  period = endParam() - startParam();
  return true;
}

bool NyGeSplineEnt2dImpl::isRational() const
{
  nyGeReportNotImplemented("isRational", type());
  return false;
}

int NyGeSplineEnt2dImpl::degree() const
{
  nyGeReportNotImplemented("degree", type());
  return 0;
}

int NyGeSplineEnt2dImpl::numControlPoints() const
{
  nyGeReportNotImplemented("numControlPoints", type());
  return 0;
}

int NyGeSplineEnt2dImpl::continuityAtKnot(int, const NyGeTol&) const
{
  nyGeReportNotImplemented("continuityAtKnot", type());
  return 0;
}

bool NyGeSplineEnt2dImpl::hasFitData() const
{
  nyGeReportNotImplemented("hasFitData", type());
  return false;
}

NyGePoint2d NyGeSplineEnt2dImpl::controlPointAt(int) const
{
  nyGeReportNotImplemented("controlPointAt", type());
  return NyGePoint2d(0, 0);
}

NyGeSplineEnt2dImpl& NyGeSplineEnt2dImpl::setControlPointAt(int, const NyGePoint2d&)
{
  nyGeReportNotImplemented("setControlPointAt", type());
  return *this;
}

double NyGeSplineEnt2dImpl::knotAt(int index) const
{
  if (index < 0 || index >= numKnots()) throw NyError_InvalidIndex();
  return m_knotVector[index];
}

NyGeSplineEnt2dImpl& NyGeSplineEnt2dImpl::setKnotAt(int index, double value)
{
  if (index < 0 || index >= numKnots()) throw NyError_InvalidIndex();
  m_knotVector[index] = value;
  return *this;
}

bool NyGeSplineEnt2dImpl::isLinear(NyGeLine2d& line, const NyGeTol& tol) const
{
  const int n = numControlPoints();
  if (n <= 1) return false;
  if (isClosed(nyGeDefaultTol)) return false;
  const NyGePoint2d p0 = controlPointAt(0);
  const NyGeVector2d d = controlPointAt(n - 1) - p0;
  // The line test: a direction longer than equalVector and every point within equalPoint.
  const double len = d.length();
  if (len <= tol.equalVector()) return false;
  for (int i = 0; i < n; ++i)
    if (std::fabs((controlPointAt(i) - p0).crossProduct(d)) / len > tol.equalPoint()) return false;
  line.set(p0, d);
  return true;
}

NyGeSplineEnt2d& NyGeSplineEnt2d::operator=(const NyGeSplineEnt2d& other)
{
  if (type() == NyGe::kSplineEnt2d && other.type() == NyGe::kSplineEnt2d)
    *splineImpl() = *other.splineImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}
