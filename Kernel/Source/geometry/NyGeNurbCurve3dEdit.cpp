// NyGeNurbCurve3d: the edits of a definition (reversal, transformation, splitting, trimming,
// joining, degree elevation, single knots, control points and weights, moving the curve through
// a point, the exact ellipse form) and closing a curve (a closing segment, periodic cubic
// interpolation of fit points).
#include "NyGeNurbCurve3d.h"

#include "NyError.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLine3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbsKernel.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeTessellationUtils.h"

#include <cmath>

namespace
{
std::vector<double> knotValues(const NyGeKnotVector& knots)
{
  return std::vector<double>(knots.getPtr(), knots.getPtr() + knots.length());
}

void setKnotValues(NyGeKnotVector& knots, const std::vector<double>& v)
{
  knots.setLogicalLength(static_cast<int>(v.size()));
  for (size_t i = 0; i < v.size(); ++i)
    knots[static_cast<int>(i)] = v[i];
}

NyGeNurbs::Net netOf(const NyGeNurbCurve3dImpl& c)
{
  return NyGeNurbs::toNet(c.m_controlPoints.getPtr(), static_cast<int>(c.m_controlPoints.length()),
                          c.m_weights.isEmpty() ? nullptr : c.m_weights.getPtr());
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Reversal and transformation

NyGeCurve3dImpl& NyGeNurbCurve3dImpl::reverseParam()
{
  ensureDefinition();
  m_fitCache.clear();
  if (!hasDefinition()) return *this;
  std::swap(m_startTangent, m_endTangent);
  const bool s = (m_flags & kStartTangentDefined) != 0, e = (m_flags & kEndTangentDefined) != 0;
  m_flags =
      static_cast<unsigned char>((m_flags & ~(kStartTangentDefined | kEndTangentDefined)) |
                                 (e ? kStartTangentDefined : 0) | (s ? kEndTangentDefined : 0));
  m_fitPoints.reverse();
  m_controlPoints.reverse();
  m_weights.reverse();
  const int nk = m_knotVector.length(), p = m_degree;
  const double lo = m_interval.lowerBound(), hi = m_interval.upperBound();
  const double ks = knotStart(), ke = knotEnd();
  const NyGeKnotVector old = m_knotVector;
  if (lo == ks && hi == ke)
  {
    // Only the interior knots move, mirrored inside the knot range.
    for (int i = p + 1; i <= nk - p - 2; ++i)
      m_knotVector[i] = ks + ke - old[nk - 1 - i];
  }
  else
  {
    for (int i = 0; i < nk; ++i)
      m_knotVector[i] = lo + hi - old[nk - 1 - i];
    if (ke == hi)
      for (int i = 0; i <= p; ++i)
        m_knotVector[i] = lo;
    else if (ks == lo)
      for (int i = nk - p - 1; i < nk; ++i)
        m_knotVector[i] = hi;
  }
  return *this;
}

NyGeEntity3dImpl& NyGeNurbCurve3dImpl::transformBy(const NyGeMatrix3d& m)
{
  ensureDefinition();
  const bool noPerspective = std::fabs(m.entry[3][0]) <= nyGeDefaultTol.equalVector() &&
                             std::fabs(m.entry[3][1]) <= nyGeDefaultTol.equalVector() &&
                             std::fabs(m.entry[3][2]) <= nyGeDefaultTol.equalVector();
  auto turnTangent = [&m](NyGeVector3d& t)
  {
    const double len = t.length();
    t.transformBy(m);
    NyGe::ErrorCondition status;
    t.normalizeWithStatus(NyGeTol(1e-10, 1e-10), status);
    t *= len;
  };
  if (hasFitData() && m.isUniScaledOrtho(nyGeDefaultTol) && noPerspective)
  {
    // A similarity keeps the fit data: the tangents turn but keep their lengths.
    for (unsigned int i = 0; i < m_fitPoints.length(); ++i)
      m_fitPoints[i].transformBy(m);
    turnTangent(m_startTangent);
    turnTangent(m_endTangent);
    for (unsigned int r = 0; r < m_fitCache.length(); ++r)
    {
      NyGeNurbFitCacheRecord& e = m_fitCache[r];
      for (unsigned int i = 0; i < e.fitPoints.length(); ++i)
        e.fitPoints[i].transformBy(m);
      turnTangent(e.startTangent);
      turnTangent(e.endTangent);
    }
    for (unsigned int i = 0; i < m_controlPoints.length(); ++i)
      m_controlPoints[i].transformBy(m);
    return *this;
  }
  discardFitData(true);
  if (!hasDefinition()) return *this;
  if (m_weights.isEmpty() && !(m_flags & kDimension3d))
  {
    // The planar carrier of a 2D curve: x and y by the 2D affine part.
    for (unsigned int i = 0; i < m_controlPoints.length(); ++i)
    {
      NyGePoint3d& p = m_controlPoints[i];
      const double x = m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][3];
      const double y = m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][3];
      p.x = x;
      p.y = y;
    }
    return *this;
  }
  for (unsigned int i = 0; i < m_controlPoints.length(); ++i)
    m_controlPoints[i].transformBy(m);
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Splitting, trimming, joining

void NyGeNurbCurve3dImpl::getSplitCurves(double param, NyGeCurve3d*& piece1,
                                         NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return;
  runPendingChecks();
  const double kt = knotTolerance(), lo = knotStart(), hi = knotEnd();
  if (param < lo - kt || param > hi + kt)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  auto whole = [&]()
  {
    NyGeNurbCurve3d* c = new NyGeNurbCurve3d();
    c->nurbImpl()->copyFrom(*this, false);
    c->nurbImpl()->m_fitPoints.clear();
    c->nurbImpl()->m_interval.set(lo, hi);
    c->nurbImpl()->m_knotVector.setTolerance(1e-9);
    c->nurbImpl()->m_isPeriodic = m_isPeriodic;
    return c;
  };
  if (std::fabs(param - lo) <= kt)
  {
    piece2 = whole();
    return;
  }
  if (std::fabs(param - hi) <= kt)
  {
    piece1 = whole();
    return;
  }
  std::vector<double> lk, rk;
  NyGeNurbs::Net l, r;
  if (!NyGeNurbs::split(m_degree, knotValues(m_knotVector), netOf(*this), param, kt, lk, l, rk, r))
    return;
  NyGeKnotVector k1(kt), k2(kt);
  setKnotValues(k1, lk);
  setKnotValues(k2, rk);
  NyGePoint3dArray p1, p2;
  NyGeDoubleArray w1, w2;
  NyGeNurbs::fromNet(l, p1, w1);
  NyGeNurbs::fromNet(r, p2, w2);
  piece1 = new NyGeNurbCurve3d(m_degree, k1, p1, w1, false);
  piece2 = new NyGeNurbCurve3d(m_degree, k2, p2, w2, false);
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::hardTrimByParams(double a, double b)
{
  ensureDefinition();
  runPendingChecks();
  if (a >= b)
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  double period = 0.0;
  double s = m_isPeriodic ? m_knotVector[0] : knotStart();
  double e = m_isPeriodic ? m_knotVector[m_knotVector.length() - 1] : knotEnd();
  if (isPeriodic(period))
  {
    // The middle of the range moved by whole periods into the definition.
    const double m = 0.5 * (a + b);
    double m2 = m;
    if (s > m2)
    {
      m2 = s - std::fmod(s - m2, period);
      if (m2 < s) m2 += period;
    }
    if (m2 > e)
    {
      m2 = std::fmod(m2 - e, period) + e;
      if (m2 > e) m2 -= period;
    }
    if (s > m2 && s - m2 > std::fabs(e - m2 - period)) m2 += period;
    a += m2 - m;
    b += m2 - m;
  }
  const double kt = knotTolerance();
  if (std::fabs(a - s) < kt && std::fabs(e - b) < kt)
  {
    m_interval.set(s, e);
    return *this;
  }
  const double a2 = std::max(a, s), b2 = std::min(b, e);
  const bool hadFit = hasFitData() || m_fitDerived;
  m_isPeriodic = false;
  if (nyGeNurbHardTrim(m_degree, m_knotVector, m_controlPoints, m_weights, false, a2, b2))
    m_interval.set(a2, b2);
  else
    nyGeErrorFunc(eInvalidInput);
  if (hadFit)
  {
    m_fitPoints.clear();
    buildFitData(static_cast<NyGe::NyGeKnotParameterization>(m_knotParam & 0x3f));
  }
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::joinWith(const NyGeNurbCurve3dImpl& other,
                                                   const NyGeTol& tol)
{
  ensureDefinition();
  other.ensureDefinition();
  discardFitData(true);
  // Very short curves are tested for closure with a tolerance of their own size.
  NyGeTol tol1 = nyGeDefaultTol, tol2 = nyGeDefaultTol;
  double len = 0.0;
  if (controlPolygonLengthAtMost(10 * nyGeDefaultTol.equalPoint(), len))
    tol1 = NyGeTol(len / 10, len / 10);
  if (other.controlPolygonLengthAtMost(10 * nyGeDefaultTol.equalPoint(), len))
    tol2 = NyGeTol(len / 10, len / 10);
  if (!hasDefinition() || !other.hasDefinition() || isClosed(tol1) || other.isClosed(tol2) ||
      !other.startPoint().isEqualTo(endPoint(), tol))
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  NyGeNurbCurve3dImpl a(*this), b(other);
  a.m_fitPoints.clear();
  b.m_fitPoints.clear();
  a.hardTrimByParams(a.startParam(), a.endParam());
  b.hardTrimByParams(b.startParam(), b.endParam());
  if (a.m_degree < b.m_degree) a.elevateDegree(b.m_degree - a.m_degree);
  if (b.m_degree < a.m_degree) b.elevateDegree(a.m_degree - b.m_degree);
  if (!a.m_weights.isEmpty() || !b.m_weights.isEmpty())
  {
    if (a.m_weights.isEmpty()) a.makeRational(1.0);
    if (b.m_weights.isEmpty()) b.makeRational(1.0);
    const double wa = a.m_weights[a.m_weights.length() - 1], wb = b.m_weights[0];
    if (std::fabs(wb - wa) > tol.equalPoint())
    {
      // The curve with fewer weights is scaled to match at the junction (a scaled weight set
      // describes the same curve).
      if (a.m_weights.length() < b.m_weights.length())
        for (unsigned int i = 0; i < a.m_weights.length(); ++i)
          a.m_weights[i] *= wb / wa;
      else
        for (unsigned int i = 0; i < b.m_weights.length(); ++i)
          b.m_weights[i] *= wa / wb;
    }
  }
  const double shift = a.knotEnd() - b.knotStart();
  if (std::fabs(shift) > knotTolerance())
  {
    if (a.m_knotVector.length() < b.m_knotVector.length())
      for (int i = 0; i < a.m_knotVector.length(); ++i)
        a.m_knotVector[i] -= shift;
    else
      for (int i = 0; i < b.m_knotVector.length(); ++i)
        b.m_knotVector[i] += shift;
  }
  const int p = a.m_degree;
  NyGePoint3dArray points = a.m_controlPoints;
  NyGeDoubleArray weights = a.m_weights;
  for (unsigned int i = 1; i < b.m_controlPoints.length(); ++i)
  {
    points.append(b.m_controlPoints[i]);
    if (!b.m_weights.isEmpty()) weights.append(b.m_weights[i]);
  }
  NyGeKnotVector knots(knotTolerance());
  for (int i = 0; i + 1 < a.m_knotVector.length(); ++i)
    knots.append(a.m_knotVector[i]);
  for (int i = p + 1; i < b.m_knotVector.length(); ++i)
    knots.append(b.m_knotVector[i]);
  m_degree = p;
  m_controlPoints = points;
  m_weights = weights;
  m_knotVector = knots;
  m_interval.set(knotStart(), knotEnd());
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Degree, knots, control points and weights

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::elevateDegree(int plusDegree)
{
  if (plusDegree <= 0) return *this;
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return *this;
  runPendingChecks();
  nyGeReduceKnotMultiplicities(m_degree, m_knotVector, m_controlPoints, m_weights, false,
                               NyGe::kNotDefinedKnotParam);
  std::vector<double> k = knotValues(m_knotVector);
  NyGeNurbs::Net net = netOf(*this);
  NyGeNurbs::clamp(m_degree, k, net, knotTolerance());
  NyGeNurbs::elevateDegree(m_degree, k, net, plusDegree, knotTolerance());
  setKnotValues(m_knotVector, k);
  NyGeNurbs::fromNet(net, m_controlPoints, m_weights);
  return *this;
}

NyGeSplineEnt3dImpl& NyGeNurbCurve3dImpl::setKnotAt(int index, double value)
{
  discardFitData(true);
  if (index < 0 || index >= m_knotVector.length()) throw NyError_InvalidIndex();
  m_knotVector[index] = value;
  m_interval.set(knotStart(), knotEnd());
  // Checked by the next operation that hands the definition to a kernel.
  m_pendingChecks |= 0x3e;
  return *this;
}

NyGeSplineEnt3dImpl& NyGeNurbCurve3dImpl::setControlPointAt(int index, const NyGePoint3d& point)
{
  ensureDefinition();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.length()))
    throw NyError_InvalidIndex();
  discardFitData(true);
  m_controlPoints[index] = point;
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::setWeightAt(int index, double weight)
{
  ensureDefinition();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.length()))
    throw NyError_InvalidIndex();
  discardFitData(false);
  if (m_weights.isEmpty()) makeRational(1.0);
  m_weights[index] = weight;
  return *this;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::makeRational(double weight)
{
  discardFitData(true);
  if (!m_weights.isEmpty()) return *this;
  for (unsigned int i = 0; i < m_controlPoints.length(); ++i)
    m_weights.append(weight);
  return *this;
}

bool NyGeNurbCurve3dImpl::addControlPointAt(double param, const NyGePoint3d& point, double weight)
{
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return false;
  const int p = m_degree;
  NyGeKnotVector K = m_knotVector;
  NyGePoint3dArray C = m_controlPoints;
  NyGeDoubleArray W = m_weights;
  const int nk = K.length();
  if (param <= K[0] || param >= K[nk - 1]) return false;
  int s = 0, mult = 0;
  nyGeKnotMultiplicity(p, K, s, mult, param, knotTolerance());
  const double h = K[s + 1] - K[s];
  int v = s - p + 1;
  if (s == p && param - K[s] > h / 3)
    v = 2;
  else if (s == nk - p - 2)
    v = s - p + 1 + (h / 3 > K[nk - p - 1] - param ? 1 : 0);
  if (v < 0) v = 0;
  if (v > static_cast<int>(C.length())) v = static_cast<int>(C.length());
  C.insertAt(static_cast<unsigned int>(v), point);
  if (!W.isEmpty()) W.insertAt(static_cast<unsigned int>(v), weight);
  K.insertKnot(param);
  discardFitData(true);
  set(p, K, C, W, m_isPeriodic, true);
  return true;
}

bool NyGeNurbCurve3dImpl::deleteControlPointAt(int index)
{
  ensureDefinition();
  if (!hasDefinition() || index < 0 || index >= static_cast<int>(m_controlPoints.length()))
    return false;
  const int p = m_degree;
  NyGeKnotVector K = m_knotVector;
  NyGePoint3dArray C = m_controlPoints;
  NyGeDoubleArray W = m_weights;
  const int nk = K.length();
  int u = index + p + 1;
  if (u <= p + 2) u = p + 1;
  if (u >= nk - p - 1) u = nk - p - 2;
  C.removeAt(static_cast<unsigned int>(index));
  if (!W.isEmpty()) W.removeAt(static_cast<unsigned int>(index));
  K.removeAt(u);
  discardFitData(true);
  set(p, K, C, W, m_isPeriodic, true);
  return true;
}

bool NyGeNurbCurve3dImpl::modifyPointAtParam(double param, const NyGePoint3d& point,
                                             const NyGeVector3d* derivative)
{
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return false;
  runPendingChecks();
  const int p = m_degree, m = derivative ? 2 : 1;
  if (p + 1 < m) return false;
  const int n = static_cast<int>(m_controlPoints.length());
  const int s = NyGeNurbs::findSpan(p, m_knotVector.getPtr(), n, param, 0.0);
  std::vector<double> ders(static_cast<size_t>(2) * (p + 1));
  NyGeNurbs::basisDerivatives(s, param, p, 1, m_knotVector.getPtr(), ders.data());
  // B: the (rational) basis functions and their derivatives of the points s - p .. s.
  std::vector<double> B(static_cast<size_t>(m) * (p + 1));
  double W = 0.0, W1 = 0.0;
  for (int j = 0; j <= p; ++j)
  {
    const double w = m_weights.isEmpty() ? 1.0 : m_weights[s - p + j];
    W += ders[j] * w;
    W1 += ders[p + 1 + j] * w;
  }
  for (int j = 0; j <= p; ++j)
  {
    const double w = m_weights.isEmpty() ? 1.0 : m_weights[s - p + j];
    const double r = ders[j] * w / W;
    B[j] = r;
    if (m == 2) B[p + 1 + j] = (ders[p + 1 + j] * w - W1 * r) / W;
  }
  // G = B^T (B B^T)^-1, the minimum-norm right inverse.
  double bbt[2][2] = {{0, 0}, {0, 0}};
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < m; ++b)
      for (int j = 0; j <= p; ++j)
        bbt[a][b] +=
            B[static_cast<size_t>(a) * (p + 1) + j] * B[static_cast<size_t>(b) * (p + 1) + j];
  double inv[2][2] = {{0, 0}, {0, 0}};
  if (m == 1)
  {
    if (bbt[0][0] == 0.0) return false;
    inv[0][0] = 1.0 / bbt[0][0];
  }
  else
  {
    NyGeMatrix2d mat;
    mat.entry[0][0] = bbt[0][0];
    mat.entry[0][1] = bbt[0][1];
    mat.entry[1][0] = bbt[1][0];
    mat.entry[1][1] = bbt[1][1];
    const double det = bbt[0][0] * bbt[1][1] - bbt[0][1] * bbt[1][0];
    if (det == 0.0) return false;
    mat.invert();
    inv[0][0] = mat.entry[0][0];
    inv[0][1] = mat.entry[0][1];
    inv[1][0] = mat.entry[1][0];
    inv[1][1] = mat.entry[1][1];
  }
  NyGeVector3dArray cd;
  const NyGePoint3d c = evalPoint(param, 1, cd);
  NyGeVector3d D[2] = {point - c, NyGeVector3d(0, 0, 0)};
  if (m == 2) D[1] = *derivative - cd[0];
  NyGeKnotVector K = m_knotVector;
  NyGePoint3dArray C = m_controlPoints;
  for (int j = 0; j <= p; ++j)
  {
    NyGeVector3d move(0, 0, 0);
    for (int cIdx = 0; cIdx < m; ++cIdx)
    {
      double g = 0.0;
      for (int a = 0; a < m; ++a)
        g += B[static_cast<size_t>(a) * (p + 1) + j] * inv[a][cIdx];
      move += D[cIdx] * g;
    }
    C[s - p + j] += move;
  }
  const NyGeDoubleArray Wt = m_weights;
  set(p, K, C, Wt, m_isPeriodic, true);
  return true;
}

void NyGeNurbCurve3dImpl::setFromEllipse(const NyGeEllipArc3d& ellipse, int minSegments)
{
  discardFitData(true);
  m_isPeriodic = false;
  int degree = 2;
  NyGeKnotVector knots(1e-9);
  NyGePoint3dArray points;
  NyGeDoubleArray weights;
  if (!nyGeEllipseToNurb(ellipse.center(), ellipse.majorAxis() * ellipse.majorRadius(),
                         ellipse.minorAxis() * ellipse.minorRadius(), degree, knots, points,
                         ellipse.startAng(), ellipse.endAng(), weights, minSegments))
    return;
  m_degree = degree;
  m_knotVector = knots;
  m_controlPoints = points;
  m_weights = weights;
  m_interval.set(ellipse.startAng(), ellipse.endAng());
  m_pendingChecks = 0;
}

void NyGeNurbCurve3dImpl::setKnotTolerance(double tol)
{
  m_knotVector.setTolerance(tol);
}

// ---------------------------------------------------------------------------------------------
// Closing

void NyGeNurbCurve3dImpl::interpolateClosed()
{
  ensureFitData();
  m_fitCache.clear();
  if (m_fitPoints.length() < 2) return;
  const NyGePoint3d q0 = m_fitPoints[0];
  if (!q0.isEqualTo(m_fitPoints[m_fitPoints.length() - 1], nyGeDefaultTol))
  {
    m_fitPoints.append(q0);
    const int nk = m_knotVector.length(), p = m_degree;
    if (m_knotParam == NyGe::kCustomParameterization && nk > p + 1 &&
        nk != static_cast<int>(m_fitPoints.length()) + 6)
      m_knotVector.insertAt(static_cast<unsigned int>(nk - p - 1),
                            0.5 * (m_knotVector[nk - p - 2] + m_knotVector[nk - p - 1]));
  }
  else if (!zeroTangents() && m_startTangent.isEqualTo(m_endTangent, nyGeDefaultTol))
    return;
  m_flags = static_cast<unsigned char>(m_flags & ~(kStartTangentDefined | kEndTangentDefined));
  m_startTangent = m_endTangent = NyGeVector3d(0, 0, 0);
  m_fitTolerance = NyGeTol(0.0, 0.0);
  if (m_knotParam == NyGe::kNotDefinedKnotParam) return;
  const int n = static_cast<int>(m_fitPoints.length());
  NyGeKnotVector t(1e-10);
  if (m_knotParam == NyGe::kCustomParameterization && m_knotVector.length() == n + 6)
    t = m_knotVector;
  else
  {
    t.setLogicalLength(n + 6);
    for (int i = 0; i <= 3; ++i)
      t[i] = 0.0;
    for (int i = 1; i < n; ++i)
    {
      const double d = m_fitPoints[i].distanceTo(m_fitPoints[i - 1]);
      t[3 + i] = m_knotParam == NyGe::kSqrtChord ? t[2 + i] + std::sqrt(d)
                 : m_knotParam == NyGe::kUniform ? i
                                                 : t[2 + i] + d;
    }
    t[n + 3] = t[n + 4] = t[n + 5] = t[n + 2];
  }
  const int K = t.length();
  // The end knots continue the spacing of the other end.
  for (int b = 3; b >= 1; --b)
  {
    t[K - b] = t[K - 1 - b] + (t[7 - b] - t[6 - b]);
    t[b - 1] = t[b] - (t[K - 2 - b] - t[K - 3 - b]);
  }
  // n + 2 unknowns: interpolation at t[3 + r] for r < n - 1, then the three wrap conditions.
  const int N = n + 2;
  NyGeMatrix mat(N);
  mat.setToIdentity();
  NyGePoint3dArray rhs;
  rhs.setLogicalLength(static_cast<unsigned int>(N));
  for (int r = 0; r <= n - 2; ++r)
  {
    const double u = t[3 + r];
    const int span = NyGeNurbs::findSpan(3, t.getPtr(), N, u, 0.0);
    double basis[4];
    NyGeNurbs::basisFunctions(span, u, 3, t.getPtr(), basis);
    for (int c = 0; c < N; ++c)
      mat.entry(c, r) = 0.0;
    for (int j = 0; j <= 3; ++j)
    {
      const int c = span - 3 + j;
      if (c >= 0 && c < N) mat.entry(c, r) = basis[j];
    }
    rhs[r] = m_fitPoints[r];
  }
  for (int r = n - 1; r <= n + 1; ++r)
  {
    for (int c = 0; c < N; ++c)
      mat.entry(c, r) = 0.0;
    mat.entry(r - (n - 1), r) = 1.0;
    mat.entry(r, r) = -1.0;
    rhs[r] = NyGePoint3d(0, 0, 0);
  }
  // A singular system would give no usable curve: the operation is refused.
  if (!mat.invert())
  {
    nyGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  NyGePoint3dArray P;
  mat.multiply(rhs, P);
  setDefinition(3, t, P, nullptr, true, false, true);
}

bool NyGeNurbCurve3dImpl::zeroTangents() const
{
  return m_startTangent.isZeroLength(nyGeDefaultTol) || m_endTangent.isZeroLength(nyGeDefaultTol);
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::makeClosed()
{
  const NyGeTol tight(1e-10, 1e-10);
  if (isClosed(tight))
  {
    m_isPeriodic = true;
    return *this;
  }
  const int n = static_cast<int>(m_fitPoints.length());
  if (n > 0)
  {
    interpolateClosed();
    if (!isClosed(tight))
    {
      m_fitCache.clear();
      NyGeVector3d t = m_startTangent;
      if (!(m_flags & kStartTangentDefined))
      {
        t = m_fitPoints[1] - m_fitPoints[n - 1];
        t.normalize(nyGeDefaultTol);
        m_startTangent = t;
        m_flags |= kStartTangentDefined;
      }
      m_endTangent = t;
      m_flags |= kEndTangentDefined;
      m_fitPoints.setLogicalLength(static_cast<unsigned int>(n + 1));
      m_fitPoints[n] = m_fitPoints[0];
      clearDefinition();
      discardFitData(true);
    }
    m_isPeriodic = true;
    return *this;
  }
  ensureDefinition();
  if (!hasDefinition() || m_controlPoints.isEmpty()) return *this;
  if (m_degree <= 2) elevateDegree(3 - m_degree);
  NyGeVector3dArray ds, de;
  evalPoint(knotStart(), 1, ds);
  evalPoint(knotEnd(), 1, de);
  const unsigned int nc = m_controlPoints.length();
  const NyGePoint3d p0 = m_controlPoints[0], pn = m_controlPoints[nc - 1];
  // Where the end tangents meet decides how far the closing segment reaches out.
  const NyGeLine3d l1(p0, -ds[0]), l2(pn, de[0]);
  NyGePointOnCurve3d a1, a2;
  l1.getClosestPointTo(l2, a1, a2);
  const double a = a1.parameter(), b = a2.parameter();
  double h = 4.0;
  if (!(a == 0.0 && b == 0.0))
  {
    double m = -1.0;
    if (a >= 0 && b >= 0)
      m = std::min(a, b);
    else if (a >= 0 && b < 0)
      m = std::min(a, 1.0);
    else if (a < 0 && b >= 0)
      m = b;
    h = m > 0 ? 0.64 * m : 4.0;
  }
  else
    h = 0.0;
  int degree = 0;
  bool rational = false, periodic = false;
  NyGeKnotVector K(1e-9);
  NyGePoint3dArray C;
  NyGeDoubleArray W;
  getDefinitionData(degree, rational, periodic, K, C, W);
  const double D = p0.distanceTo(pn);
  C.append(pn + de[0] * h);
  C.append(p0 - ds[0] * h);
  C.append(p0);
  if (rational)
  {
    const double w = W[W.length() - 1];
    W.append(w);
    W.append(w);
    W.append(w);
    W[0] = w;
  }
  const int n0 = static_cast<int>(nc), p = degree;
  const double lastKnot = K[K.length() - 1];
  K.setLogicalLength(n0 + p + 4);
  for (int i = n0 + 3; i <= n0 + p + 3; ++i)
    K[i] = lastKnot + D;
  for (int i = n0; i < n0 + 3; ++i)
    K[i] = lastKnot;
  set(p, K, C, W, false, true);
  m_isPeriodic = true;
  return *this;
}

void NyGeNurbCurve3dImpl::makeClosedPeriodic()
{
  if (hasFitData())
  {
    interpolateClosed();
    return;
  }
  ensureDefinition();
  if (!hasDefinition() || isClosed(nyGeDefaultTol)) return;
  int degree = 0;
  bool rational = false, periodic = false;
  NyGeKnotVector K(1e-9);
  NyGePoint3dArray C;
  NyGeDoubleArray W;
  getDefinitionData(degree, rational, periodic, K, C, W);
  NyGeKnotVector uniform(1e-9);
  for (unsigned int i = 0; i <= C.length(); ++i)
    uniform.append(i);
  set(degree, uniform, C, W, true, true);
}
