// NyGeNurbCurve3d: fit data: the setters, the interpolating cubic built from fit points (with
// its smoothing pass), the Hermite constructions, and the opposite direction: fit data derived
// from a definition on demand, and the edits of single fit points.
#include "NyGeNurbCurve3d.h"

#include "NyError.h"
#include "NyGeNurbsKernel.h"
#include "NyGeTessellationUtils.h"

#include <cmath>

namespace
{
// Basis function j of degree 3 over the knots (or its derivative of the given order) at u.
double cubicBasis(const NyGeKnotVector& knots, int numCtrl, int j, double u, int order)
{
  if (j < 0 || j >= numCtrl) return 0.0;
  const int span = NyGeNurbs::findSpan(3, knots.getPtr(), numCtrl, u, 0.0);
  if (j < span - 3 || j > span) return 0.0;
  double ders[3 * 4];
  NyGeNurbs::basisDerivatives(span, u, 3, 2, knots.getPtr(), ders);
  return ders[order * 4 + (j - span + 3)];
}

bool zeroLength(const NyGeVector3d& v)
{
  return v.isZeroLength(nyGeDefaultTol);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Setters

void NyGeNurbCurve3dImpl::setFitPoints(const NyGePoint3dArray& points)
{
  m_fitPoints.clear();
  int removed = 0;
  for (unsigned int i = 0; i < points.length(); ++i)
  {
    if (!m_fitPoints.isEmpty() &&
        points[i].isEqualTo(m_fitPoints[m_fitPoints.length() - 1], nyGeDefaultTol))
    {
      // With custom parameters knot i + 3 carries the parameter of input point i.
      if (m_knotParam == NyGe::kCustomParameterization && !m_knotVector.isEmpty())
      {
        const int index = static_cast<int>(i) + 3 - removed;
        if (index < m_knotVector.length())
        {
          m_knotVector.removeAt(index);
          ++removed;
        }
      }
      continue;
    }
    m_fitPoints.append(points[i]);
  }
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::setFitData(const NyGePoint3dArray& fitPoints,
                                                     const NyGeVector3d& startTangent,
                                                     const NyGeVector3d& endTangent,
                                                     const NyGeTol& fitTolerance)
{
  clearDefinition();
  setFitPoints(fitPoints);
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_fitTolerance = fitTolerance;
  m_flags = static_cast<unsigned char>((m_flags & ~(kStartTangentDefined | kEndTangentDefined)) |
                                       (zeroLength(startTangent) ? 0 : kStartTangentDefined) |
                                       (zeroLength(endTangent) ? 0 : kEndTangentDefined));
  m_fitCache.clear();
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::setFitData(const NyGePoint3dArray& fitPoints,
                                                     const NyGeVector3d& startTangent,
                                                     const NyGeVector3d& endTangent,
                                                     NyGe::NyGeKnotParameterization knotParam,
                                                     const NyGeTol& fitTolerance)
{
  setFitData(fitPoints, startTangent, endTangent, fitTolerance);
  setFitKnotParameterization(knotParam);
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::setFitData(const NyGeKnotVector& knots,
                                                     const NyGePoint3dArray& fitPoints,
                                                     const NyGeVector3d& startTangent,
                                                     const NyGeVector3d& endTangent,
                                                     const NyGeTol& fitTolerance, bool isPeriodic)
{
  if (knots.length() != static_cast<int>(fitPoints.length()) + 6)
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  m_knotVector = knots;
  m_knotParam = NyGe::kCustomParameterization;
  setFitData(fitPoints, startTangent, endTangent, fitTolerance);
  m_isPeriodic = isPeriodic;
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::setFitData(int, const NyGePoint3dArray& fitPoints,
                                                     const NyGeTol& fitTolerance)
{
  clearDefinition();
  setFitPoints(fitPoints);
  m_fitTolerance = fitTolerance;
  m_fitCache.clear();
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::setFitDataAndDefinition(
    int degree, const NyGePoint3dArray& controlPoints, const NyGeKnotVector& knots,
    const NyGeDoubleArray& weights, const NyGePoint3dArray& fitPoints,
    const NyGeVector3d& startTangent, const NyGeVector3d& endTangent, bool startTangentDefined,
    bool endTangentDefined, bool isPeriodic, const NyGeTol& fitTolerance)
{
  set(degree, knots, controlPoints, weights, isPeriodic, true);
  setFitPoints(fitPoints);
  m_fitCache.clear();
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_flags = static_cast<unsigned char>((m_flags & ~(kStartTangentDefined | kEndTangentDefined)) |
                                       (startTangentDefined ? kStartTangentDefined : 0) |
                                       (endTangentDefined ? kEndTangentDefined : 0));
  m_fitTolerance = fitTolerance;
  return *this;
}

bool NyGeNurbCurve3dImpl::setFitTangents(const NyGeVector3d& startTangent,
                                         const NyGeVector3d& endTangent)
{
  return setFitTangents(startTangent, endTangent, !zeroLength(startTangent),
                        !zeroLength(endTangent));
}

// ---------------------------------------------------------------------------------------------
// Interpolation

NyGeVector3d NyGeNurbCurve3dImpl::polynomialDerivAt(double param) const
{
  const int n = static_cast<int>(m_controlPoints.length());
  const int span = NyGeNurbs::findSpan(3, m_knotVector.getPtr(), n, param, 0.0);
  double ders[2 * 4];
  NyGeNurbs::basisDerivatives(span, param, 3, 1, m_knotVector.getPtr(), ders);
  NyGeVector3d d(0, 0, 0);
  for (int j = 0; j <= 3; ++j)
  {
    const int i = span - 3 + j;
    if (i < 0 || i >= n) throw NyError_InvalidIndex();
    d += m_controlPoints[i].asVector() * ders[4 + j];
  }
  return d;
}

void NyGeNurbCurve3dImpl::buildFromFitData()
{
  const int n = static_cast<int>(m_fitPoints.length());
  if (n <= 1 || (m_knotParam & 0x3f) == NyGe::kNotDefinedKnotParam) return;
  NyGeKnotVector A(m_knotVector.tolerance());
  A.setLogicalLength(n + 6);
  const NyGePoint3dArray Q = m_fitPoints;
  if (m_knotParam == NyGe::kCustomParameterization)
  {
    if (!m_fitCache.isEmpty())
    {
      // The pieces between C0 breaks, each built from its own record.
      NyGePoint3dArray points;
      for (unsigned int r = 0; r < m_fitCache.length(); ++r)
      {
        const NyGeNurbFitCacheRecord& e = m_fitCache[r];
        NyGeNurbCurve3dImpl piece;
        piece.setFitData(e.fitPoints, e.startTangent, e.endTangent, NyGe::kCustomParameterization,
                         nyGeDefaultTol);
        piece.m_knotVector = e.knots;
        int d = 0;
        bool rational = false, periodic = false;
        NyGeKnotVector k(1e-9);
        NyGePoint3dArray c;
        NyGeDoubleArray w;
        piece.getDefinitionData(d, rational, periodic, k, c, w);
        const unsigned int count =
            r + 1 < m_fitCache.length() && c.length() > 0 ? c.length() - 1 : c.length();
        for (unsigned int i = 0; i < count; ++i)
          points.append(c[i]);
      }
      const NyGeKnotVector own = m_knotVector;
      setDefinition(3, own, points, nullptr, false, false, true);
      return;
    }
    if (m_knotVector.length() == n + 6)
      A = m_knotVector;
    else
    {
      m_knotParam = NyGe::kChord;
      m_knotVector.setLogicalLength(0);
    }
  }
  if (m_knotParam != NyGe::kCustomParameterization)
  {
    for (int i = 0; i <= 3; ++i)
      A[i] = 0.0;
    for (int i = 1; i < n; ++i)
    {
      const double d = Q[i].distanceTo(Q[i - 1]);
      if (m_knotParam == NyGe::kChord)
        A[3 + i] = A[2 + i] + d;
      else if (m_knotParam == NyGe::kSqrtChord)
        A[3 + i] = A[2 + i] + std::sqrt(d);
      else if (m_knotParam == NyGe::kUniform)
        A[3 + i] = i;
      else
        A[3 + i] = A[2 + i];
    }
    A[n + 3] = A[n + 4] = A[n + 5] = A[n + 2];
  }
  // The tridiagonal system for the n + 2 control points of the clamped cubic.
  const int rows = n + 2;
  NyGeDoubleArray band;
  NyGePoint3dArray rhs;
  rhs.setLogicalLength(static_cast<unsigned int>(rows));
  auto put = [&](double a) { band.append(a); };
  const bool startDefined = (m_flags & kStartTangentDefined) != 0;
  const bool endDefined = (m_flags & kEndTangentDefined) != 0;
  put(1);
  put(0);
  rhs[0] = Q[0];
  for (int r = 1; r <= n; ++r)
  {
    if (r == 1 && startDefined)
    {
      put(-1);
      put(1);
      put(0);
      rhs[1] = NyGePoint3d(0, 0, 0) + m_startTangent * ((A[4] - A[3]) / 3.0);
    }
    else if (r == 1)
    {
      for (int j = 0; j < 3; ++j)
        put(cubicBasis(A, rows, j, A[0], 2));
      rhs[1] = NyGePoint3d(0, 0, 0);
    }
    else if (r == n && endDefined)
    {
      put(0);
      put(-1);
      put(1);
      rhs[n] = NyGePoint3d(0, 0, 0) + m_endTangent * ((A[n + 2] - A[n + 1]) / 3.0);
    }
    else if (r == n)
    {
      for (int j = n - 1; j <= n + 1; ++j)
        put(cubicBasis(A, rows, j, A[n + 2], 2));
      rhs[n] = NyGePoint3d(0, 0, 0);
    }
    else
    {
      const double u = A[r + 2];
      for (int j = r - 1; j <= r + 1; ++j)
        put(cubicBasis(A, rows, j, u, 0));
      rhs[r] = Q[r - 1];
    }
  }
  put(0);
  put(1);
  rhs[n + 1] = Q[n - 1];
  NyGePoint3dArray P;
  if (!nyGeSolveTridiagonal(band, rhs, P))
  {
    nyGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  setDefinition(3, A, P, nullptr, false, false, true);
  // Smoothing: each interior fit point moves towards the Bezier curve through the ends by at
  // most the fit tolerance, and the curve is interpolated again through the moved points.
  if (m_fitTolerance.equalPoint() <= nyGeDefaultTol.equalPoint() || n < 3 ||
      m_controlPoints.length() != static_cast<unsigned int>(rows))
    return;
  const double a = m_knotVector[3], b = m_knotVector[n + 2];
  const NyGeVector3d t0 = startDefined ? m_startTangent : polynomialDerivAt(a + 1e-10);
  const NyGeVector3d t1 = endDefined ? m_endTangent : polynomialDerivAt(b - 1e-10);
  const double h = (b - a) / 3;
  NyGeNurbCurve3dImpl bezier;
  NyGeKnotVector bk(1e-10);
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    bk.append(v);
  NyGePoint3dArray bp;
  bp.append(Q[0]);
  bp.append(Q[0] + t0 * h);
  bp.append(Q[n - 1] - t1 * h);
  bp.append(Q[n - 1]);
  bezier.set(3, bk, bp, NyGeDoubleArray(), false, true);
  const double s = 1.0 / (b - a);
  double d = m_fitTolerance.equalPoint();
  if (Q[0].isEqualTo(Q[n - 1], nyGeDefaultTol))
  {
    double far = 0.0;
    for (int i = 1; i < n; ++i)
      far = std::max(far, Q[i].distanceTo(Q[0]));
    d = std::min(0.9 * far, d);
  }
  NyGePoint3dArray moved;
  moved.append(Q[0]);
  for (int j = 1; j <= n - 2; ++j)
  {
    const NyGePoint3d x = bezier.evalPoint((m_knotVector[j + 3] - a) * s);
    const NyGeVector3d dv = x - Q[j];
    const double len = dv.length();
    moved.append(d >= len ? x : Q[j] + dv * (d / len));
  }
  moved.append(Q[n - 1]);
  NyGeNurbCurve3dImpl smooth;
  smooth.setFitData(moved, t0, t1, static_cast<NyGe::NyGeKnotParameterization>(m_knotParam),
                    nyGeDefaultTol);
  int degree = 0;
  bool rational = false, periodic = false;
  NyGeKnotVector k(1e-9);
  NyGePoint3dArray c;
  NyGeDoubleArray w;
  smooth.getDefinitionData(degree, rational, periodic, k, c, w);
  if (!c.isEmpty()) setDefinition(degree, k, c, nullptr, m_isPeriodic, false, true);
}

void NyGeNurbCurve3dImpl::setFromHermite(const NyGePoint3dArray& fitPoints,
                                         const NyGeVector3dArray& fitTangents,
                                         const NyGeTol& fitTolerance)
{
  const int n = static_cast<int>(fitPoints.length());
  if (n <= 1) return;
  if (fitTolerance.equalPoint() > nyGeDefaultTol.equalPoint())
    nyGeReportNotImplemented("NyGeNurbCurve3dImpl", type());
  if (fitTangents.length() < static_cast<unsigned int>(n)) throw NyError_InvalidIndex();
  // The parameters are the chord lengths between the points.
  std::vector<double> params(static_cast<size_t>(n), 0.0);
  for (int i = 1; i < n; ++i)
    params[i] = params[i - 1] + fitPoints[i].distanceTo(fitPoints[i - 1]);
  NyGeKnotVector knots(1e-9);
  NyGePoint3dArray points;
  nyGeHermiteToNurb(params.data(), fitPoints.getPtr(), fitTangents.getPtr(), n, knots, points);
  set(3, knots, points, NyGeDoubleArray(), false, true);
}

bool NyGeNurbCurve3dImpl::setHermiteData(const NyGePoint3dArray& points,
                                         const NyGeVector3dArray& tangents,
                                         const NyGeDoubleArray& params, double knotTol)
{
  const unsigned int n = points.length();
  if (n < 2 || tangents.length() != n || params.length() != n) return false;
  NyGeKnotVector knots(knotTol);
  NyGePoint3dArray ctrl;
  nyGeHermiteToNurb(params.getPtr(), points.getPtr(), tangents.getPtr(), static_cast<int>(n), knots,
                    ctrl);
  NyGeNurbCurve3dImpl temp;
  temp.set(3, knots, ctrl, NyGeDoubleArray(), false, true);
  *this = temp;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Fit data derived from a definition

void NyGeNurbCurve3dImpl::ensureFitData() const
{
  if (m_fitPoints.isEmpty() && m_fitDerived)
    const_cast<NyGeNurbCurve3dImpl*>(this)->buildFitData(
        static_cast<NyGe::NyGeKnotParameterization>(m_knotParam & 0x3f));
}

bool NyGeNurbCurve3dImpl::discardFitData(bool remember)
{
  const bool had = hasFitData();
  m_fitDerived = remember ? (m_fitDerived || had) : false;
  if (had)
  {
    ensureDefinition();
    m_fitPoints.clear();
    m_flags = static_cast<unsigned char>(m_flags & ~(kStartTangentDefined | kEndTangentDefined));
    m_startTangent = m_endTangent = NyGeVector3d(0, 0, 0);
    m_fitCache.clear();
  }
  return had;
}

bool NyGeNurbCurve3dImpl::buildFitData(NyGe::NyGeKnotParameterization knotParam)
{
  if (m_knotVector.isEmpty() || m_controlPoints.isEmpty()) return false;
  runPendingChecks();
  const int savedDegree = m_degree;
  const NyGeKnotVector savedKnots = m_knotVector;
  const NyGePoint3dArray savedPoints = m_controlPoints;
  const NyGeDoubleArray savedWeights = m_weights;
  const NyGeInterval savedInterval = m_interval;
  // The cubic form of the definition.
  if (m_degree > 3 || !m_weights.isEmpty())
  {
    NyGeNurbCurve3d whole;
    whole.nurbImpl()->copyFrom(*this, false);
    whole.nurbImpl()->m_fitPoints.clear();
    NyGeDoubleArray distinct;
    m_knotVector.getDistinctKnots(distinct);
    NyGeKnotVector knots(1e-9);
    NyGePoint3dArray points;
    for (int i = 0; i < 4; ++i)
      knots.append(distinct[0]);
    points.append(m_controlPoints[0]);
    for (unsigned int i = 1; i < distinct.length(); ++i)
    {
      if (distinct[i] <= knotStart() || distinct[i - 1] >= knotEnd()) continue;
      NyGeKnotVector pk(1e-9);
      NyGePoint3dArray pc;
      nyGeApproximateByCubic(
          whole,
          NyGeInterval(std::max(distinct[i - 1], knotStart()), std::min(distinct[i], knotEnd())),
          1e-6, pk, pc);
      for (int j = 4; j + 1 < pk.length(); ++j)
        knots.append(pk[j]);
      for (unsigned int j = 1; j < pc.length(); ++j)
        points.append(pc[j]);
    }
    knots.append(knots[knots.length() - 1]);
    m_knotVector = knots;
    m_controlPoints = points;
    m_weights.clear();
    m_degree = 3;
  }
  else if (m_degree < 3)
    elevateDegree(3 - m_degree);
  discardFitData(true);
  NyGeDoubleArray values;
  NyArray<int> mult;
  m_knotVector.getDistinctKnots(values, &mult);
  m_fitCache.clear();
  const int k = static_cast<int>(values.length()) - 1;
  // The pieces between C0 breaks (interior knots of multiplicity 3) keep fit data of their own.
  bool breaks = false;
  for (int i = 1; i < k; ++i)
    breaks = breaks || mult[i] >= 3;
  if (breaks)
  {
    NyGeNurbCurve3d current;
    current.nurbImpl()->copyFrom(*this, false);
    for (int i = 1; i < k; ++i)
    {
      if (mult[i] < 3) continue;
      NyGeCurve3d *left = nullptr, *right = nullptr;
      current.getSplitCurves(values[i], left, right);
      if (!left || !right)
      {
        delete left;
        delete right;
        m_fitCache.clear();
        break;
      }
      NyGeNurbCurve3d* l = static_cast<NyGeNurbCurve3d*>(left);
      l->buildFitData(NyGe::kCustomParameterization);
      NyGeNurbFitCacheRecord record;
      bool tangents = false;
      l->getFitData(record.fitPoints, record.fitTolerance, tangents, record.startTangent,
                    record.endTangent);
      record.knots = l->knots();
      m_fitCache.append(record);
      current = *static_cast<NyGeNurbCurve3d*>(right);
      delete left;
      delete right;
    }
    if (!m_fitCache.isEmpty())
    {
      current.nurbImpl()->buildFitData(NyGe::kChord);
      NyGeNurbFitCacheRecord record;
      bool tangents = false;
      current.getFitData(record.fitPoints, record.fitTolerance, tangents, record.startTangent,
                         record.endTangent);
      record.knots = current.knots();
      m_fitCache.append(record);
    }
  }
  // Fit points at the distinct knots, tangents from the end legs.
  m_fitPoints.clear();
  const unsigned int nc = m_controlPoints.length();
  m_fitPoints.append(m_controlPoints[0]);
  for (int i = 1; i < k; ++i)
    m_fitPoints.append(evalPoint(values[i]));
  m_fitPoints.append(m_controlPoints[nc - 1]);
  const NyGeVector3d v0 = m_controlPoints[1] - m_controlPoints[0];
  const NyGeVector3d v1 = m_controlPoints[nc - 1] - m_controlPoints[nc - 2];
  const int nk = static_cast<int>(nc);
  if (!zeroLength(v0))
  {
    m_startTangent = v0 * (3.0 / (m_knotVector[4] - m_knotVector[3]));
    m_flags |= kStartTangentDefined;
  }
  if (!zeroLength(v1))
  {
    m_endTangent = v1 * (3.0 / (m_knotVector[nk] - m_knotVector[nk - 1]));
    m_flags |= kEndTangentDefined;
  }
  m_knotParam = knotParam;
  m_degree = savedDegree;
  m_knotVector = savedKnots;
  m_controlPoints = savedPoints;
  m_weights = savedWeights;
  m_interval = savedInterval;
  return true;
}

int NyGeNurbCurve3dImpl::numFitPoints() const
{
  ensureFitData();
  return static_cast<int>(m_fitPoints.length());
}

bool NyGeNurbCurve3dImpl::getFitPointAt(int index, NyGePoint3d& point) const
{
  ensureFitData();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.length())) return false;
  point = m_fitPoints[index];
  return true;
}

bool NyGeNurbCurve3dImpl::getFitTolerance(NyGeTol& tol) const
{
  ensureFitData();
  tol = m_fitTolerance;
  return hasFitData();
}

bool NyGeNurbCurve3dImpl::getFitData(NyGePoint3dArray& fitPoints, NyGeTol& fitTol,
                                     bool& tangentsExist, NyGeVector3d& startTangent,
                                     NyGeVector3d& endTangent) const
{
  ensureFitData();
  fitPoints = m_fitPoints;
  fitTol = m_fitTolerance;
  tangentsExist = true;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return hasFitData();
}

bool NyGeNurbCurve3dImpl::getFitData(NyGePoint3dArray& fitPoints, NyGeTol& fitTol,
                                     bool& tangentsExist, NyGeVector3d& startTangent,
                                     NyGeVector3d& endTangent,
                                     NyGe::NyGeKnotParameterization& knotParam) const
{
  ensureFitData();
  if (!hasFitData()) return false;
  fitPoints = m_fitPoints;
  fitTol = m_fitTolerance;
  tangentsExist = (m_flags & (kStartTangentDefined | kEndTangentDefined)) != 0;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  knotParam = static_cast<NyGe::NyGeKnotParameterization>(m_knotParam & 0x3f);
  return true;
}

bool NyGeNurbCurve3dImpl::setFitPointAt(int index, const NyGePoint3d& point)
{
  ensureFitData();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.length())) return false;
  m_fitCache.clear();
  if (point.isEqualTo(m_fitPoints[index], nyGeDefaultTol)) return true;
  clearDefinition();
  NyGePoint3dArray points = m_fitPoints;
  points[index] = point;
  setFitPoints(points);
  return true;
}

bool NyGeNurbCurve3dImpl::addFitPointAt(int index, const NyGePoint3d& point)
{
  ensureFitData();
  m_fitCache.clear();
  const int n = static_cast<int>(m_fitPoints.length());
  if (n == 0 || index < 0 || index > n) return false;
  if (point.isEqualTo(m_fitPoints[index == n ? n - 1 : index], m_fitTolerance)) return true;
  clearDefinition();
  m_fitPoints.insertAt(static_cast<unsigned int>(index), point);
  return true;
}

bool NyGeNurbCurve3dImpl::deleteFitPointAt(int index)
{
  ensureFitData();
  m_fitCache.clear();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.length())) return false;
  clearDefinition();
  m_fitPoints.removeAt(static_cast<unsigned int>(index));
  return true;
}

bool NyGeNurbCurve3dImpl::setFitTolerance(const NyGeTol& tol)
{
  ensureFitData();
  if (!hasFitData()) return false;
  clearDefinition();
  m_fitTolerance = tol;
  return true;
}

bool NyGeNurbCurve3dImpl::setFitTangents(const NyGeVector3d& startTangent,
                                         const NyGeVector3d& endTangent, bool startDefined,
                                         bool endDefined)
{
  ensureFitData();
  m_fitCache.clear();
  if (!hasFitData()) return false;
  clearDefinition();
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_flags = static_cast<unsigned char>((m_flags & ~(kStartTangentDefined | kEndTangentDefined)) |
                                       (startDefined ? kStartTangentDefined : 0) |
                                       (endDefined ? kEndTangentDefined : 0));
  return true;
}

bool NyGeNurbCurve3dImpl::setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam)
{
  m_fitCache.clear();
  if (!hasFitData()) return false;
  // The current knots become the custom parameters: fetching them builds them first.
  if (knotParam == NyGe::kCustomParameterization) ensureDefinition();
  m_knotParam = knotParam;
  clearDefinition();
  return true;
}
