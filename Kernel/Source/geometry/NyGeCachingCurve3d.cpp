// NyGeCachingCurve3d: the sampled stand-in of a curve: segment search, interpolated points,
// lengths and parameters at lengths over the cache; changes are refused.
#include "NyGeCachingCurve3d.h"

#include "NyError.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeCachingCurve3dImpl)

NyGeCachingCurve3dImpl::NyGeCachingCurve3dImpl(const NyGeCurve3d& curve, double approxEps)
    : m_sourceCurve(&curve), m_pointCount(0)
{
  curve.appendSamplePoints(nullptr, approxEps, m_points, &m_params);
  m_pointCount = static_cast<int>(m_points.length());
  for (int i = 0; i + 1 < m_pointCount; ++i)
    m_segmentLengths.append(m_points[i].distanceTo(m_points[i + 1]));
}

bool NyGeCachingCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kExternalCurve3d || NyGeCurve3dImpl::isKindOf(kind);
}

bool NyGeCachingCurve3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  const NyGeCachingCurve3dImpl* o = dynamic_cast<const NyGeCachingCurve3dImpl*>(other);
  if (!o) return false;
  if (!m_sourceCurve->isEqualTo(*o->m_sourceCurve, tol)) return false;
  if (m_pointCount != o->m_pointCount) return false;
  for (int i = 0; i < m_pointCount; ++i)
    if (!m_points[i].isEqualTo(o->m_points[i], tol)) return false;
  if (m_params.length() != o->m_params.length() ||
      m_segmentLengths.length() != o->m_segmentLengths.length())
    return false;
  for (unsigned int i = 0; i < m_params.length(); ++i)
    if (std::fabs(m_params[i] - o->m_params[i]) > 1e-10) return false;
  for (unsigned int i = 0; i < m_segmentLengths.length(); ++i)
    if (std::fabs(m_segmentLengths[i] - o->m_segmentLengths[i]) > 1e-10) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Refused operations

NyGeEntity3dImpl& NyGeCachingCurve3dImpl::transformBy(const NyGeMatrix3d&)
{
  throw NyError(eNotImplementedYet);
}

NyGeCurve3dImpl& NyGeCachingCurve3dImpl::reverseParam()
{
  throw NyError(eNotImplementedYet);
}

NyGeCurve3dImpl& NyGeCachingCurve3dImpl::setInterval()
{
  throw NyError(eNotImplementedYet);
}

bool NyGeCachingCurve3dImpl::setInterval(const NyGeInterval&)
{
  throw NyError(eNotImplementedYet);
}

double NyGeCachingCurve3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d&, const NyGeTol&) const
{
  throw NyError(eNotImplementedYet);
}

bool NyGeCachingCurve3dImpl::isPlanar(NyGePlane&, const NyGeTol&) const
{
  throw NyError(eNotImplementedYet);
}

bool NyGeCachingCurve3dImpl::isLinear(NyGeLine3dImpl&, const NyGeTol&) const
{
  throw NyError(eNotImplementedYet);
}

bool NyGeCachingCurve3dImpl::isPeriodic(double&) const
{
  throw NyError(eNotImplementedYet);
}

void NyGeCachingCurve3dImpl::getSplitCurves(double, NyGeCurve3d*&, NyGeCurve3d*&) const
{
  throw NyError(eNotImplementedYet);
}

void NyGeCachingCurve3dImpl::appendSamplePoints(double, double, double, NyGePoint3dArray&,
                                                NyGeDoubleArray*) const
{
  throw NyError(eNotImplementedYet);
}

NyGeEntity3d* NyGeCachingCurve3dImpl::project(const NyGePlane&, const NyGeVector3d&,
                                              const NyGeTol&) const
{
  nyGeErrorFunc(eNotImplementedYet);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The cache

void NyGeCachingCurve3dImpl::getInterval(NyGeInterval& range) const
{
  if (m_pointCount == 0) throw NyError_InvalidIndex();
  range.set(m_params[0], m_params[m_pointCount - 1]);
}

bool NyGeCachingCurve3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  if (m_pointCount == 0) return false;
  start = m_points[0];
  return true;
}

bool NyGeCachingCurve3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  if (m_pointCount == 0) return false;
  end = m_points[m_pointCount - 1];
  return true;
}

int NyGeCachingCurve3dImpl::segmentOf(double t) const
{
  const int n = m_pointCount;
  if (n == 0) throw NyError(eDegenerateGeometry);
  int lo = 0, hi = n - 1;
  const double e = nyGeDefaultTol.equalVector();
  while (lo + 1 < hi)
  {
    const int mid = (lo + hi) / 2;
    if (m_params[lo] > t + e || t - e > m_params[hi]) throw NyError(eDegenerateGeometry);
    if (t < m_params[lo]) t = m_params[lo];
    if (t > m_params[hi]) t = m_params[hi];
    if (m_params[lo] <= t && t <= m_params[mid])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

NyGePoint3d NyGeCachingCurve3dImpl::evalPoint(double t) const
{
  const int i = segmentOf(t);
  // A cache of one point has no segment: that point.
  if (i + 1 >= m_pointCount) return m_points[i];
  const double dt = m_params[i + 1] - m_params[i];
  if (dt == 0.0) return m_points[i];
  return m_points[i] + (m_points[i + 1] - m_points[i]) * ((t - m_params[i]) / dt);
}

NyGePoint3d NyGeCachingCurve3dImpl::evalPoint(double t, int numDeriv,
                                              NyGeVector3dArray& derivatives) const
{
  const NyGePoint3d p = evalPoint(t);
  if (numDeriv > 0)
  {
    derivatives.setLogicalLength(static_cast<unsigned int>(numDeriv));
    const int i = segmentOf(t);
    NyGeVector3d slope(0, 0, 0);
    if (i + 1 < m_pointCount && m_params[i + 1] != m_params[i])
      slope = (m_points[i + 1] - m_points[i]) / (m_params[i + 1] - m_params[i]);
    derivatives[0] = slope;
    for (int k = 1; k < numDeriv; ++k)
      derivatives[k] = NyGeVector3d(0, 0, 0);
  }
  return p;
}

void NyGeCachingCurve3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (!values) return;
  NyGeVector3dArray d;
  values[0] = evalPoint(parameter, numDeriv, d);
  for (int k = 1; k <= numDeriv; ++k)
  {
    if (static_cast<unsigned int>(k) > d.length()) throw NyError_InvalidIndex();
    values[k].set(d[k - 1].x, d[k - 1].y, d[k - 1].z);
  }
}

double NyGeCachingCurve3dImpl::length(double from, double to, double) const
{
  const int i = segmentOf(from), j = segmentOf(to);
  // Fractions of a segment over its parameter span; a segment of no span adds nothing.
  auto part = [this](int k, double a, double b)
  {
    if (k + 1 >= m_pointCount) return 0.0;
    const double dt = m_params[k + 1] - m_params[k];
    return dt == 0.0 ? 0.0 : (b - a) * m_segmentLengths[k] / dt;
  };
  if (i == j) return part(i, from, to);
  if (i > j) return -length(to, from, 0.0);
  double sum = part(i, from, m_params[i + 1]) + part(j, m_params[j], to);
  for (int k = i + 1; k < j; ++k)
    sum += m_segmentLengths[k];
  return sum;
}

double NyGeCachingCurve3dImpl::paramAtLength(double datum, double length, bool posParamDir,
                                             double) const
{
  const double e = nyGeDefaultTol.equalVector();
  if (std::fabs(length) <= e) return datum;
  int i = segmentOf(datum);
  if (i + 1 >= m_pointCount) throw NyError_InvalidIndex();
  const NyGePoint3d p = evalPoint(datum);
  const int n = m_pointCount;
  if (posParamDir)
  {
    double w = p.distanceTo(m_points[i + 1]);
    if (w > 0 && length < w + e) return datum + (m_params[i + 1] - datum) * length / w;
    for (;;)
    {
      length -= w;
      if (i + 2 >= n) return m_params[n - 1];
      ++i;
      w = m_segmentLengths[i];
      if (w > 0 && length <= w + e)
        return m_params[i] + (m_params[i + 1] - m_params[i]) * length / w;
    }
  }
  double w = p.distanceTo(m_points[i]);
  if (w > 0 && length < w + e) return datum - (datum - m_params[i]) * length / w;
  for (;;)
  {
    length -= w;
    --i;
    if (i < 0) return m_params[0];
    w = m_segmentLengths[i];
    if (w > 0 && length <= w + e)
      return m_params[i + 1] - (m_params[i + 1] - m_params[i]) * length / w;
  }
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeCachingCurve3d::NyGeCachingCurve3d(const NyGeCurve3d& curve, double approxEps)
    : NyGeCurve3d(new NyGeCachingCurve3dImpl(curve, approxEps))
{
}
NyGeCachingCurve3d::NyGeCachingCurve3d(const NyGeCachingCurve3d& other)
    : NyGeCurve3d(new NyGeCachingCurve3dImpl(*other.cachingImpl()))
{
}

NyGeCachingCurve3d& NyGeCachingCurve3d::operator=(const NyGeCachingCurve3d& other)
{
  if (m_pImpl != other.m_pImpl) *cachingImpl() = *other.cachingImpl();
  return *this;
}
