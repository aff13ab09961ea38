// NyGeNurbCurve3d: evaluation and the read-only queries (parameters of points, closest points,
// closure, planarity, extents, length, sampling), and knot insertion with the shape operations
// built on it (opening, the periodic test, boxes and projection).
#include "NyGeNurbCurve3d.h"

#include "NyError.h"
#include "NyGeExtremaUtils.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbsKernel.h"
#include "NyGePlane.h"
#include "NyGePlaneFitting.h"
#include "NyGePointEnt3d.h"
#include "NyGePointOnCurve3d.h"

#include <cmath>

namespace
{
std::vector<double> knotValues(const NyGeKnotVector& knots)
{
  return std::vector<double>(knots.getPtr(), knots.getPtr() + knots.length());
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Parameter ranges

bool NyGeNurbCurve3dImpl::isClosedByControlPoints() const
{
  const unsigned int n = m_controlPoints.length();
  if (n == 0) return false;
  const double e = m_fitTolerance.equalPoint();
  return m_controlPoints[0].distanceSqrdTo(m_controlPoints[n - 1]) <= e * e;
}

double NyGeNurbCurve3dImpl::reduceParam(double param) const
{
  const double lo = knotStart(), hi = knotEnd(), kt = knotTolerance();
  if ((param < lo - kt || param > hi + kt) && isClosedByControlPoints())
  {
    const double len = hi - lo;
    if (len > 0) param += len * std::ceil((lo - param) / len);
  }
  return param;
}

NyGeCurve3dImpl& NyGeNurbCurve3dImpl::setInterval()
{
  ensureDefinition();
  m_interval.set(knotStart(), knotEnd());
  return *this;
}

bool NyGeNurbCurve3dImpl::setInterval(const NyGeInterval& range)
{
  ensureDefinition();
  if (!range.isBounded()) return false;
  if ((range.lowerBound() >= knotStart() && range.upperBound() <= knotEnd()) ||
      isClosedByControlPoints())
  {
    m_interval = range;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void NyGeNurbCurve3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  ensureDefinition();
  if (!values || !hasDefinition() || m_controlPoints.isEmpty()) return;
  runPendingChecks();
  const double u = reduceParam(parameter);
  NyGeNurbs::evaluate(m_degree, m_knotVector.getPtr(), m_controlPoints.getPtr(),
                      m_weights.isEmpty() ? nullptr : m_weights.getPtr(),
                      static_cast<int>(m_controlPoints.length()), u, numDeriv, values,
                      knotTolerance());
}

NyGePoint3d NyGeNurbCurve3dImpl::evalPoint(double parameter) const
{
  ensureDefinition();
  if (!isClosedByControlPoints())
  {
    if (parameter < knotStart()) parameter = knotStart();
    if (parameter > knotEnd()) parameter = knotEnd();
  }
  return NyGeSplineEnt3dImpl::evalPoint(parameter);
}

NyGePoint3d NyGeNurbCurve3dImpl::evalPoint(double parameter, int numDeriv,
                                           NyGeVector3dArray& derivatives) const
{
  ensureDefinition();
  if (!isClosedByControlPoints())
  {
    if (parameter < knotStart()) parameter = knotStart();
    if (parameter > knotEnd()) parameter = knotEnd();
  }
  // Any number of derivatives: the kernel gives them all.
  derivatives.clear();
  std::vector<NyGePoint3d> buffer(static_cast<size_t>(numDeriv > 0 ? numDeriv + 1 : 1));
  evaluate(numDeriv > 0 ? numDeriv : 0, buffer.data(), parameter);
  for (int i = 1; i <= numDeriv; ++i)
    derivatives.append(buffer[i].asVector());
  return buffer[0];
}

// ---------------------------------------------------------------------------------------------
// Points and parameters

NyGePoint3d NyGeNurbCurve3dImpl::closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                                double* parameter, const NyGeInterval* range,
                                                const NyGeTol& tol) const
{
  ensureDefinition();
  return NyGeSplineEnt3dImpl::closestPointTo(owner, point, parameter, range, tol);
}

NyGePoint3d NyGeNurbCurve3dImpl::closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                                const NyGeTol& tol) const
{
  ensureDefinition();
  const NyGeInterval range(knotStart(), knotEnd());
  double t = 0.0;
  return NyGeSplineEnt3dImpl::closestPointTo(owner, point, &t, &range, tol);
}

void NyGeNurbCurve3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                            NyGePointOnCurve3d& pointOnCurve,
                                            const NyGeTol& tol) const
{
  ensureDefinition();
  const NyGeInterval range(knotStart(), knotEnd());
  double t = 0.0;
  NyGeSplineEnt3dImpl::closestPointTo(owner, point, &t, &range, tol);
  pointOnCurve.setParameter(t);
}

bool NyGeNurbCurve3dImpl::paramOfPoint(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                       double& param, const NyGeInterval* range,
                                       const NyGeTol& tol) const
{
  ensureDefinition();
  if (!hasDefinition()) return false;
  runPendingChecks();
  const double lo = knotStart(), hi = knotEnd(), len = hi - lo, kt = knotTolerance();
  const double e2 = tol.equalPoint() * tol.equalPoint();
  auto search = [&](double a, double b, double& t)
  {
    const NyGeInterval r(a, b);
    const NyGePoint3d q = NyGeSplineEnt3dImpl::closestPointTo(owner, point, &t, &r, tol);
    return q.distanceSqrdTo(point);
  };
  double a = lo, b = hi;
  bool wrapped = false;
  if (range)
  {
    if (!range->isBounded())
    {
      nyGeErrorFunc(eInvalidInput);
      return false;
    }
    if (range->upperBound() - range->lowerBound() < len)
    {
      a = reduceParam(range->lowerBound());
      b = reduceParam(range->upperBound());
      wrapped = b < a;
    }
  }
  if (!wrapped)
  {
    const double d = search(a, b, param);
    const NyGeInterval q = range ? *range : m_interval;
    if ((q.lowerBound() < lo - kt || q.upperBound() > hi + kt) && isClosedByControlPoints() &&
        q.isBounded() && len > 0)
      param = nyGeReducePeriodicParamToInterval(param, q.lowerBound(), q.upperBound(), len);
    return d < e2;
  }
  // A range that wraps over the seam of a closed curve: both pieces.
  double t1 = 0.0, t2 = 0.0;
  const double d1 = search(lo, b, t1);
  bool on = d1 < e2;
  if (on)
    param = t1;
  else
  {
    const double d2 = search(a, hi, t2);
    on = d2 < e2;
    param = (on || d2 <= d1) ? t2 : t1;
  }
  if (len > 0)
    param = nyGeReducePeriodicParamToInterval(param, range->lowerBound(), range->upperBound(), len);
  return on;
}

// ---------------------------------------------------------------------------------------------
// Shape queries

bool NyGeNurbCurve3dImpl::isClosed(const NyGeTol& tol) const
{
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return false;
  if (!m_fitPoints.isEmpty() &&
      m_fitPoints[0].isEqualTo(m_fitPoints[m_fitPoints.length() - 1], tol) &&
      m_interval.lowerBound() == knotStart() && m_interval.upperBound() == knotEnd())
    return true;
  return startPoint().isEqualTo(endPoint(), tol);
}

bool NyGeNurbCurve3dImpl::isPlanar(NyGePlane& plane, const NyGeTol& tol) const
{
  if (!(m_flags & kDimension3d)) return true;
  ensureDefinition();
  if (m_controlPoints.isEmpty()) return false;
  return nyGeCalculatePlane(m_controlPoints, plane, tol, true) == NyGe::kOk;
}

bool NyGeNurbCurve3dImpl::isPeriodic(double& period) const
{
  if (m_isPeriodic && isClosed(nyGeDefaultTol))
  {
    period = endParam() - startParam();
    return true;
  }
  period = 0.0;
  return false;
}

bool NyGeNurbCurve3dImpl::isDegenerate(NyGeEntity3d*& degenerateEntity, const NyGeTol& tol) const
{
  ensureDefinition();
  if (m_controlPoints.isEmpty()) return true;
  if (controlBoxMaxSide() < tol.equalPoint())
  {
    degenerateEntity = new NyGePosition3d(m_controlPoints[0]);
    return true;
  }
  return false;
}

NyGeExtents3d NyGeNurbCurve3dImpl::getGeomExtents(const NyGeInterval& range,
                                                  const NyGeMatrix3d* transform) const
{
  ensureDefinition();
  NyGeExtents3d ext;
  if (!hasDefinition() || m_controlPoints.isEmpty()) return ext;
  runPendingChecks();
  NyGeInterval own;
  getInterval(own);
  double lo = range.isBoundedBelow() ? range.lowerBound() : own.lowerBound();
  double hi = range.isBoundedAbove() ? range.upperBound() : own.upperBound();
  lo = std::max(std::min(own.lowerBound(), hi), lo);
  hi = std::max(std::min(own.upperBound(), hi), lo);
  if (lo < own.lowerBound()) lo = own.lowerBound();
  if (hi > own.upperBound()) hi = own.upperBound();
  const double kt = knotTolerance(), w = 5 * kt;
  if (hi - lo < w)
  {
    const double mid = 0.5 * (lo + hi);
    lo = mid - 0.5 * w;
    hi = mid + 0.5 * w;
    if (lo < own.lowerBound())
    {
      lo = own.lowerBound();
      hi = std::min(own.lowerBound() + w, own.upperBound());
    }
    else if (hi > own.upperBound())
    {
      hi = own.upperBound();
      lo = std::max(own.lowerBound(), own.upperBound() - w);
    }
  }
  // The control points of the piece over [lo, hi]: the box holds the piece by the convex-hull
  // property.
  std::vector<double> k = knotValues(m_knotVector);
  NyGeNurbs::Net net =
      NyGeNurbs::toNet(m_controlPoints.getPtr(), static_cast<int>(m_controlPoints.length()),
                       m_weights.isEmpty() ? nullptr : m_weights.getPtr());
  NyGePoint3dArray pts;
  NyGeDoubleArray wts;
  if (lo >= knotStart() - kt && hi <= knotEnd() + kt &&
      NyGeNurbs::trim(m_degree, k, net, lo, hi, kt))
    NyGeNurbs::fromNet(net, pts, wts);
  else
    pts = m_controlPoints;
  NyGeMatrix3d inv;
  if (transform) inv = transform->inverse();
  for (unsigned int i = 0; i < pts.length(); ++i)
    ext.addPoint(transform ? inv * pts[i] : pts[i]);
  return ext;
}

NyGeBoundBlock3d NyGeNurbCurve3dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  NyGePoint3dArray samples;
  appendSamplePoints(range.lowerBound(), range.upperBound(), 1e-6, samples, nullptr);
  NyGeBoundBlock3d block;
  if (samples.isEmpty()) return block;
  block.set(samples[0], samples[0]);
  for (unsigned int i = 1; i < samples.length(); ++i)
    block.extend(samples[i]);
  return block;
}

double NyGeNurbCurve3dImpl::length(double fromParam, double toParam, double tol) const
{
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return 0.0;
  runPendingChecks();
  const double kt = knotTolerance();
  if (std::fabs(toParam - fromParam) < kt) return 0.0;
  if (tol < 1e-6) tol = 1e-6;
  NyGeKnotVector k = m_knotVector;
  NyGePoint3dArray c = m_controlPoints;
  NyGeDoubleArray w = m_weights;
  if (!(nyGeIsClampedKnots(k.getPtr(), k.length(), m_degree, kt) &&
        std::fabs(fromParam - k[0]) <= kt && std::fabs(toParam - k[k.length() - 1]) <= kt))
  {
    // A reversed pair measures the same piece.
    if (!nyGeNurbHardTrim(m_degree, k, c, w, m_isPeriodic, std::min(fromParam, toParam),
                          std::max(fromParam, toParam)))
      return 0.0;
  }
  return nyGeNurbLength(m_degree, k, c, w, tol, kt);
}

void NyGeNurbCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                             NyGePoint3dArray& points,
                                             NyGeDoubleArray* params) const
{
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return;
  runPendingChecks();
  const double size = controlBoxMaxSide();
  bool general = size != 0.0;
  double eps = approxEps;
  if (approxEps < 0)
  {
    eps = -approxEps;
    general = true;
  }
  else
  {
    if (approxEps == 0)
      eps = size / 1000;
    else if (size * 1e-8 > eps)
      eps = size * 1e-8;
    if (eps < 5e-10) eps = 5e-10;
  }
  if (toParam - fromParam <= 1e-10) return;
  if (!general)
  {
    points.append(evalPoint(fromParam));
    points.append(evalPoint(toParam));
    if (params)
    {
      params->append(fromParam);
      params->append(toParam);
    }
    return;
  }
  const NyGePoint3d p0 = m_controlPoints[0];
  if (p0.asVector().lengthSqrd() > 1e10)
  {
    // Far from the origin the sampling runs on a copy moved next to it, for precision.
    NyGeNurbCurve3dImpl moved(*this);
    moved.discardFitData(true);
    NyGeMatrix3d shift;
    shift.setToTranslation(-p0.asVector());
    for (unsigned int i = 0; i < moved.m_controlPoints.length(); ++i)
      moved.m_controlPoints[i].transformBy(shift);
    const unsigned int first = points.length();
    moved.NyGeSplineEnt3dImpl::appendSamplePoints(fromParam, toParam, eps, points, params);
    for (unsigned int i = first; i < points.length(); ++i)
      points[i] += p0.asVector();
    return;
  }
  NyGeSplineEnt3dImpl::appendSamplePoints(fromParam, toParam, eps, points, params);
}

NyGeCurve2dImpl* NyGeNurbCurve3dImpl::convertTo2d(const NyGeCurve3d&, bool, const NyGeTol&) const
{
  // The 2D form is a 2D NURBS curve, which the 2D curve classes provide.
  return nullptr;
}

bool NyGeNurbCurve3dImpl::controlPolygonLengthAtMost(double limit, double& length) const
{
  length = 0.0;
  for (unsigned int i = 1; i < m_controlPoints.length(); ++i)
  {
    length += m_controlPoints[i].distanceTo(m_controlPoints[i - 1]);
    if (length > limit) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Knot insertion and shape operations

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::insertKnot(double u)
{
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return *this;
  runPendingChecks();
  const int p = m_degree;
  const double kt = knotTolerance();
  if (u <= m_knotVector[p] + kt ||
      u >= m_knotVector[static_cast<int>(m_controlPoints.length())] - kt)
    return *this;
  int span = 0, s = 0;
  nyGeKnotMultiplicity(p, m_knotVector, span, s, u, kt);
  if (s >= p) return *this;
  std::vector<double> k = knotValues(m_knotVector);
  NyGeNurbs::Net net =
      NyGeNurbs::toNet(m_controlPoints.getPtr(), static_cast<int>(m_controlPoints.length()),
                       m_weights.isEmpty() ? nullptr : m_weights.getPtr());
  NyGeNurbs::insertKnot(p, k, net, u, 1, kt);
  m_knotVector.setLogicalLength(static_cast<int>(k.size()));
  for (size_t i = 0; i < k.size(); ++i)
    m_knotVector[static_cast<int>(i)] = k[i];
  NyGeNurbs::fromNet(net, m_controlPoints, m_weights);
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::addKnot(double u)
{
  ensureDefinition();
  if (!m_knotVector.contains(u)) insertKnot(u);
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::makeOpen()
{
  m_isPeriodic = false;
  while ((m_controlPoints.length() > 2 || m_fitPoints.length() > 2) && isClosed(nyGeDefaultTol))
  {
    if (hasFitData())
    {
      m_fitPoints.removeLast();
      clearDefinition();
    }
    else
    {
      m_knotVector.removeAt(static_cast<int>(m_controlPoints.length()) - 1);
      m_controlPoints.removeLast();
      if (!m_weights.isEmpty()) m_weights.removeLast();
    }
  }
  return *this;
}

NyGeEntity3d* NyGeNurbCurve3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                           const NyGeTol&) const
{
  int degree = 0;
  bool rational = false, periodic = false;
  NyGeKnotVector knots(1e-9);
  NyGePoint3dArray points;
  NyGeDoubleArray weights;
  getDefinitionData(degree, rational, periodic, knots, points, weights);
  for (unsigned int i = 0; i < points.length(); ++i)
    points[i] = points[i].project(plane, direction);
  NyGeNurbCurve3d* result = new NyGeNurbCurve3d(degree, knots, points, weights, periodic);
  result->setInterval(m_interval);
  return result;
}
