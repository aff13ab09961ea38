// NyGeNurbCurve3d: the NURBS curve: its data model (construction, copying, equality, the
// definition setter with its normalisation, deferred checks, the public handle with its replay
// recording, conversion of curves to NURBS), evaluation and read-only queries, knot insertion
// and the shape operations built on it, fit data (interpolation, smoothing, Hermite forms, fit
// data derived from a definition), the edits of a definition and closing a curve.
#include "NyGeNurbCurve3d.h"

#include "NyError.h"
#include "NyGeCircArc3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeLinearEnt3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbCurve2d.h"
#include "NyGeNurbsKernel.h"
#include "NyGePlane.h"
#include "NyGePlaneFitting.h"
#include "NyGePointEnt3d.h"
#include "NyGePointOnCurve3d.h"
#include "NyGePolyline3d.h"
#include "NyGeReplay.h"
#include "NyGeTessellationUtils.h"

#include <cmath>
#include <vector>

NY_GE_DEFINE_HEAP(NyGeNurbCurve3dImpl)

// Every check except the two costly knot checks (bits 5 and 6) and the two weight-ratio checks
// (bits 17 and 18).
static const int kDefaultCheckMask = ~((1 << 5) | (1 << 6) | (1 << 17) | (1 << 18));

NyGeNurbCurve3dImpl::NyGeNurbCurve3dImpl(int dimension)
    : m_flags(0), m_degree(0), m_fitTolerance(1e-10, 1e-10), m_knotParam(NyGe::kChord),
      m_fitDerived(false), m_pendingChecks(0)
{
  resetFlags(dimension);
}

NyGeNurbCurve3dImpl::NyGeNurbCurve3dImpl(const NyGeNurbCurve3dImpl& other)
    : NyGeSplineEnt3dImpl(), m_flags(0), m_degree(0), m_fitTolerance(1e-10, 1e-10),
      m_knotParam(NyGe::kChord), m_fitDerived(false), m_pendingChecks(0)
{
  resetFlags((other.m_flags & kDimension3d) ? 3 : 2);
  *this = other;
}

void NyGeNurbCurve3dImpl::resetFlags(int dimension)
{
  m_isPeriodic = false;
  m_flags = static_cast<unsigned char>(dimension & 1);
  m_degree = 0;
  m_knotParam = NyGe::kChord;
  m_fitDerived = false;
  m_pendingChecks = 0;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::operator=(const NyGeNurbCurve3dImpl& other)
{
  copyFrom(other, true);
  return *this;
}

void NyGeNurbCurve3dImpl::copyFrom(const NyGeNurbCurve3dImpl& other, bool withFitData)
{
  if (&other == this) return;
  m_flags = static_cast<unsigned char>((m_flags & ~kDimension3d) | (other.m_flags & kDimension3d));
  NyGeSplineEnt3dImpl::operator=(other);
  m_controlPoints = other.m_controlPoints;
  m_weights = other.m_weights;
  m_degree = other.m_degree;
  m_pendingChecks = other.m_pendingChecks;
  if (withFitData)
  {
    m_fitDerived = other.m_fitDerived;
    m_fitPoints = other.m_fitPoints;
    m_startTangent = other.m_startTangent;
    m_endTangent = other.m_endTangent;
    m_isPeriodic = other.m_isPeriodic;
    const unsigned char fitBits = kStartTangentDefined | kEndTangentDefined | kEvalMode;
    m_flags = static_cast<unsigned char>((m_flags & ~fitBits) | (other.m_flags & fitBits));
    m_fitTolerance = other.m_fitTolerance;
    m_knotParam = other.m_knotParam;
    m_fitCache = other.m_fitCache;
  }
  else
    m_fitCache.clear();
}

bool NyGeNurbCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kNurbCurve3d || NyGeSplineEnt3dImpl::isKindOf(kind);
}

bool NyGeNurbCurve3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeNurbCurve3dImpl* o = static_cast<const NyGeNurbCurve3dImpl*>(other);
  const unsigned char bits = kDimension3d | kEvalMode;
  if ((m_flags & bits) != (o->m_flags & bits) || m_isPeriodic != o->m_isPeriodic) return false;
  int d1 = 0, d2 = 0;
  bool r1 = false, r2 = false, p1 = false, p2 = false;
  NyGeKnotVector k1(1e-9), k2(1e-9);
  NyGePoint3dArray c1, c2;
  NyGeDoubleArray w1, w2;
  getDefinitionData(d1, r1, p1, k1, c1, w1);
  o->getDefinitionData(d2, r2, p2, k2, c2, w2);
  if (!m_interval.isEqualAtLowerBound(o->m_interval) ||
      !m_interval.isEqualAtUpperBound(o->m_interval))
    return false;
  if (d1 != d2 || c1.length() != c2.length() || w1.length() != w2.length() ||
      k1.length() != k2.length())
    return false;
  for (unsigned int i = 0; i < c1.length(); ++i)
    if (!c1[i].isEqualTo(c2[i], nyGeDefaultTol)) return false;
  for (unsigned int i = 0; i < w1.length(); ++i)
    if (w1[i] != w2[i]) return false;
  for (int i = 0; i < k1.length(); ++i)
    if (std::fabs(k1[i] - k2[i]) > tol.equalPoint()) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// The definition

void NyGeNurbCurve3dImpl::ensureDefinition() const
{
  if (hasFitData() && m_controlPoints.isEmpty())
    const_cast<NyGeNurbCurve3dImpl*>(this)->buildFromFitData();
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::set(int degree, const NyGeKnotVector& knots,
                                              const NyGePoint3dArray& controlPoints,
                                              const NyGeDoubleArray& weights, bool isPeriodic,
                                              bool reportDiscontinuity)
{
  const int n = static_cast<int>(controlPoints.length()), k = knots.length(),
            w = static_cast<int>(weights.length());
  if (n == 0)
  {
    if (w != 0)
    {
      nyGeErrorFunc(eInvalidInput);
      return *this;
    }
  }
  else if (!(k == n + degree + 1 || k == n || (isPeriodic && k == n + 1)))
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  if (w != 0 && w != n)
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  setDefinition(degree, knots, controlPoints, w ? &weights : nullptr, isPeriodic, true,
                reportDiscontinuity);
  return *this;
}

void NyGeNurbCurve3dImpl::setDefinition(int p, const NyGeKnotVector& K, const NyGePoint3dArray& C,
                                        const NyGeDoubleArray* W, bool isPeriodic, bool userSet,
                                        bool reportDiscontinuity)
{
  const double kt = K.tolerance();
  m_knotVector.setTolerance(kt);
  if (userSet)
  {
    m_fitDerived = false;
    purgeFitData();
  }
  else
    m_fitDerived = m_fitDerived || hasFitData();
  m_pendingChecks = 0;
  if (p < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  m_degree = p;
  m_interval = NyGeInterval(m_interval.tolerance());
  const int n = static_cast<int>(C.length()), k = K.length();
  if (n == 0)
  {
    clearDefinition();
    if (k > 0) nyGeErrorFunc(eInvalidInput);
    return;
  }
  for (int j = 0; j + 1 < k; ++j)
    if (K[j] > K[j + 1])
    {
      nyGeErrorFunc(eInvalidInput);
      return;
    }
  NyGeKnotVector knots(kt);
  NyGePoint3dArray points;
  NyGeDoubleArray weights;
  if (isPeriodic && k == n + 1)
  {
    // The last p points go in front and the knot spacings wrap around.
    for (int i = n - p; i < n; ++i)
    {
      points.append(C[i >= 0 ? i : 0]);
      if (W) weights.append((*W)[i >= 0 ? i : 0]);
    }
    for (int i = 0; i < n; ++i)
    {
      points.append(C[i]);
      if (W) weights.append((*W)[i]);
    }
    knots.setLogicalLength(n + 2 * p + 1);
    for (int j = 0; j <= n; ++j)
      knots[p + j] = K[j];
    for (int s = 1; s <= p; ++s)
    {
      knots[p + n + s] = knots[p + n + s - 1] + (K[s] - K[s - 1]);
      knots[p - s] = knots[p - s + 1] - (K[n - s + 1] - K[n - s]);
    }
  }
  else if (k == n)
  {
    points = C;
    if (W) weights = *W;
    for (int i = 0; i <= p; ++i)
      knots.append(K[0]);
    for (int i = p; i <= n - 2; ++i)
      knots.append(K[i]);
    for (int i = 0; i <= p; ++i)
      knots.append(K[n - 1]);
  }
  else if (k == n + p + 1)
  {
    points = C;
    if (W) weights = *W;
    knots = K;
  }
  else
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  m_controlPoints = points;
  m_weights = weights;
  m_knotVector = knots;
  if (static_cast<int>(m_controlPoints.length()) <= m_degree)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  nyGeNormalizeNurbDefinition(m_degree, m_knotVector, m_controlPoints, m_weights,
                              reportDiscontinuity, m_knotParam);
  if (m_knotVector.isEmpty())
  {
    nyGeErrorFunc(eGeneralModelingFailure);
    return;
  }
  const int nk = m_knotVector.length(), nc = static_cast<int>(m_controlPoints.length());
  if (nc != nk)
  {
    const double t = std::max(m_knotVector.tolerance(), 1e-8);
    if (std::fabs(m_knotVector[0] - m_knotVector[m_degree]) > t ||
        std::fabs(m_knotVector[nk - m_degree - 1] - m_knotVector[nk - 1]) > t)
    {
      NyGeKnotVector kc = m_knotVector;
      NyGePoint3dArray cc = m_controlPoints;
      NyGeDoubleArray wc = m_weights;
      if (nyGeNurbClamp(m_degree, kc, cc, wc))
      {
        m_knotVector = kc;
        m_controlPoints = cc;
        m_weights = wc;
      }
    }
  }
  m_interval.set(m_knotVector[m_degree], m_knotVector[static_cast<int>(m_controlPoints.length())]);
  m_isPeriodic = isPeriodic;
  if (isPeriodic) makeClosed();
}

void NyGeNurbCurve3dImpl::clearDefinition()
{
  if (m_knotParam != NyGe::kCustomParameterization)
  {
    m_knotVector.setLogicalLength(0);
    m_interval = NyGeInterval(m_interval.tolerance());
  }
  m_controlPoints.clear();
  m_weights.clear();
  m_pendingChecks = 0;
  m_isPeriodic = false;
}

void NyGeNurbCurve3dImpl::checkDefinition(int mask) const
{
  nyGeCheckNurbDefinition(m_controlPoints.getPtr(), static_cast<int>(m_controlPoints.length()),
                          m_weights.getPtr(), static_cast<int>(m_weights.length()),
                          m_knotVector.getPtr(), m_knotVector.length(), m_knotVector.tolerance(),
                          mask);
}

void NyGeNurbCurve3dImpl::checkDefinition() const
{
  checkDefinition(kDefaultCheckMask);
}

void NyGeNurbCurve3dImpl::runPendingChecks() const
{
  if (m_pendingChecks == 0) return;
  checkDefinition(m_pendingChecks);
  m_pendingChecks = 0;
}

bool NyGeNurbCurve3dImpl::hasWeights() const
{
  ensureDefinition();
  return !m_weights.isEmpty();
}

double NyGeNurbCurve3dImpl::controlBoxMaxSide() const
{
  NyGeExtents3d box;
  for (unsigned int i = 0; i < m_controlPoints.length(); ++i)
    box.addPoint(m_controlPoints[i]);
  const NyGeVector3d d = box.maxPoint() - box.minPoint();
  return std::max(d.x, std::max(d.y, d.z));
}

void NyGeNurbCurve3dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                            NyGeKnotVector& knots, NyGePoint3dArray& controlPoints,
                                            NyGeDoubleArray& weights) const
{
  ensureDefinition();
  periodic = m_isPeriodic;
  if (m_knotVector.isEmpty())
  {
    rational = false;
    degree = 0;
    knots.setLogicalLength(0);
    controlPoints.clear();
    weights.clear();
    return;
  }
  rational = !m_weights.isEmpty();
  degree = m_degree;
  controlPoints = m_controlPoints;
  weights = m_weights;
  knots = m_knotVector;
}

int NyGeNurbCurve3dImpl::numWeights() const
{
  ensureDefinition();
  return static_cast<int>(m_weights.length());
}

double NyGeNurbCurve3dImpl::weightAt(int index) const
{
  ensureDefinition();
  if (index < 0 || index >= static_cast<int>(m_weights.length())) throw NyError_InvalidIndex();
  return m_weights[index];
}

void NyGeNurbCurve3dImpl::setEvalMode(bool mode)
{
  m_flags = static_cast<unsigned char>(mode ? (m_flags | kEvalMode) : (m_flags & ~kEvalMode));
}

bool NyGeNurbCurve3dImpl::getFitKnotParameterization(
    NyGe::NyGeKnotParameterization& knotParam) const
{
  knotParam = static_cast<NyGe::NyGeKnotParameterization>(m_knotParam & 0x3f);
  return true;
}

bool NyGeNurbCurve3dImpl::getFitTangents(NyGeVector3d& startTangent, NyGeVector3d& endTangent) const
{
  ensureFitData();
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return (m_flags & (kStartTangentDefined | kEndTangentDefined)) != 0;
}

bool NyGeNurbCurve3dImpl::getFitTangents(NyGeVector3d& startTangent, NyGeVector3d& endTangent,
                                         bool& startDefined, bool& endDefined) const
{
  const bool any = getFitTangents(startTangent, endTangent);
  startDefined = (m_flags & kStartTangentDefined) != 0;
  endDefined = (m_flags & kEndTangentDefined) != 0;
  return any;
}

bool NyGeNurbCurve3dImpl::getParamsOfC1Discontinuity(NyGeDoubleArray&, const NyGeTol&) const
{
  nyGeReportNotImplemented("getParamsOfC1Discontinuity", type());
  return false;
}

bool NyGeNurbCurve3dImpl::getParamsOfG1Discontinuity(NyGeDoubleArray&, const NyGeTol&) const
{
  nyGeReportNotImplemented("getParamsOfG1Discontinuity", type());
  return false;
}

NyGeNurbCurve3dImpl& NyGeNurbCurve3dImpl::makeNonPeriodic()
{
  nyGeReportNotImplemented("makeNonPeriodic", type());
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Spline accessors

bool NyGeNurbCurve3dImpl::isRational() const
{
  ensureDefinition();
  return !m_weights.isEmpty();
}

int NyGeNurbCurve3dImpl::degree() const
{
  ensureDefinition();
  return m_degree;
}

int NyGeNurbCurve3dImpl::numKnots() const
{
  ensureDefinition();
  return m_knotVector.length();
}

const NyGeKnotVector& NyGeNurbCurve3dImpl::knots() const
{
  ensureDefinition();
  return m_knotVector;
}

int NyGeNurbCurve3dImpl::numControlPoints() const
{
  ensureDefinition();
  return static_cast<int>(m_controlPoints.length());
}

double NyGeNurbCurve3dImpl::knotStart() const
{
  return m_knotVector.length() > m_degree ? m_knotVector[m_degree] : 0.0;
}

double NyGeNurbCurve3dImpl::knotEnd() const
{
  const int n = static_cast<int>(m_controlPoints.length());
  return m_knotVector.length() > n ? m_knotVector[n] : 0.0;
}

double NyGeNurbCurve3dImpl::startParam() const
{
  ensureDefinition();
  return m_interval.isBoundedBelow() ? m_interval.lowerBound() : knotStart();
}

double NyGeNurbCurve3dImpl::endParam() const
{
  ensureDefinition();
  return m_interval.isBoundedAbove() ? m_interval.upperBound() : knotEnd();
}

NyGePoint3d NyGeNurbCurve3dImpl::startPoint() const
{
  ensureDefinition();
  if (m_interval.lowerBound() == knotStart()) return controlPointAt(0);
  return evalPoint(startParam());
}

NyGePoint3d NyGeNurbCurve3dImpl::endPoint() const
{
  ensureDefinition();
  if (m_interval.upperBound() == knotEnd())
    return controlPointAt(static_cast<int>(m_controlPoints.length()) - 1);
  return evalPoint(endParam());
}

double NyGeNurbCurve3dImpl::knotAt(int index) const
{
  ensureDefinition();
  if (index < 0 || index >= m_knotVector.length()) throw NyError_InvalidIndex();
  return m_knotVector[index];
}

NyGePoint3d NyGeNurbCurve3dImpl::controlPointAt(int index) const
{
  ensureDefinition();
  if (index < 0 || index >= static_cast<int>(m_controlPoints.length()))
    throw NyError_InvalidIndex();
  return m_controlPoints[index];
}

void NyGeNurbCurve3dImpl::getInterval(NyGeInterval& range) const
{
  range.set(startParam(), endParam());
}

void NyGeNurbCurve3dImpl::getInterval(NyGeInterval& range, NyGePoint3d& start,
                                      NyGePoint3d& end) const
{
  getInterval(range);
  start = startPoint();
  end = endPoint();
}

bool NyGeNurbCurve3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  start = startPoint();
  return true;
}

bool NyGeNurbCurve3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  end = endPoint();
  return true;
}

bool NyGeNurbCurve3dImpl::isOn(const NyGeCurve3d& owner, const NyGePoint3d& point,
                               double& parameter, const NyGeTol& tol) const
{
  NyGeInterval range;
  getInterval(range);
  return paramOfPoint(owner, point, parameter, &range, tol);
}

double NyGeNurbCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                    const NyGeTol& tol) const
{
  double param = 0.0;
  paramOfPoint(owner, point, param, nullptr, tol);
  return param;
}

double NyGeNurbCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                    const NyGeInterval* range, const NyGeTol& tol) const
{
  NyGeInterval own;
  if (!range)
  {
    getInterval(own);
    range = &own;
  }
  double param = 0.0;
  paramOfPoint(owner, point, param, range, tol);
  return param;
}

bool NyGeNurbCurve3dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  NyGeEntity3d* entity = nullptr;
  if (!isDegenerate(entity, tol)) return false;
  if (entity)
  {
    degenerateType = entity->type();
    delete entity;
  }
  else
    degenerateType = NyGe::kPosition3d;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Conversion of curves

NyGeNurbCurve3d* nyGeCurveToNurbs(const NyGeCurve3d& source, const NyGeInterval* range,
                                  const NyGeTol& tol, bool)
{
  NyGeInterval own;
  source.getInterval(own);
  NyGeInterval r = range ? *range : own;
  if (!r.isBounded()) return nullptr;
  NyGeInterval overlap;
  if (own.isBoundedBelow() || own.isBoundedAbove())
    if (!r.intersectWith(own, overlap)) return nullptr;
  const double a = r.lowerBound(), b = r.upperBound();
  if (b < a) return nullptr;
  const NyGe::EntityKind kind = source.type();
  if (kind == NyGe::kNurbCurve3d)
  {
    NyGeNurbCurve3d* c = new NyGeNurbCurve3d(static_cast<const NyGeNurbCurve3d&>(source));
    if (range) c->setInterval(r);
    return c;
  }
  NyGeKnotVector knots(1e-9);
  NyGePoint3dArray points;
  NyGeDoubleArray weights;
  int degree = 1;
  if (source.isKindOf(NyGe::kLinearEnt3d))
  {
    // Degree 1 over the same parameters.
    for (double k : {a, a, b, b})
      knots.append(k);
    points.append(source.evalPoint(a));
    points.append(source.evalPoint(b));
  }
  else if (kind == NyGe::kCircArc3d || kind == NyGe::kEllipArc3d)
  {
    const EllipImpl* arc = static_cast<const EllipImpl*>(source.impl());
    if (!nyGeEllipseToNurb(arc->m_center, arc->m_majorAxis * arc->majorRadius(),
                           arc->m_minorAxis * arc->m_minorRadius, degree, knots, points,
                           a + arc->m_paramToAngle, b + arc->m_paramToAngle, weights, 0))
      return nullptr;
    // The knots run over the parameters rather than the angles.
    for (int i = 0; i < knots.length(); ++i)
      knots[i] -= arc->m_paramToAngle;
  }
  else if (kind == NyGe::kPolyline3d && !range)
  {
    const NyGePolyline3d& pl = static_cast<const NyGePolyline3d&>(source);
    if (pl.numVertices() < 2 || pl.numKnots() != pl.numVertices()) return nullptr;
    knots.append(pl.knotAt(0));
    for (int i = 0; i < pl.numVertices(); ++i)
    {
      knots.append(pl.knotAt(i));
      points.append(pl.vertexAt(i));
    }
    knots.append(pl.knotAt(pl.numVertices() - 1));
  }
  else
  {
    degree = 3;
    nyGeApproximateByCubic(source, r, tol.equalPoint(), knots, points);
  }
  if (points.length() < 2) return nullptr;
  return new NyGeNurbCurve3d(degree, knots, points, weights, false);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeNurbCurve3d::NyGeNurbCurve3d() : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl()) {}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGeNurbCurve3d& source)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl(*source.nurbImpl()))
{
}
NyGeNurbCurve3d::NyGeNurbCurve3d(int degree, const NyGeKnotVector& knots,
                                 const NyGePoint3dArray& controlPoints, bool isPeriodic)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  nurbImpl()->set(degree, knots, controlPoints, NyGeDoubleArray(), isPeriodic);
}
NyGeNurbCurve3d::NyGeNurbCurve3d(int degree, const NyGeKnotVector& knots,
                                 const NyGePoint3dArray& controlPoints,
                                 const NyGeDoubleArray& weights, bool isPeriodic)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  nurbImpl()->set(degree, knots, controlPoints, weights, isPeriodic);
}
NyGeNurbCurve3d::NyGeNurbCurve3d(int degree, const NyGeKnotVector& knots,
                                 const NyGePoint3d* controlPoints, int numControlPoints,
                                 const double* weights, int numWeights, bool isPeriodic)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  NyGePoint3dArray points;
  NyGeDoubleArray w;
  for (int i = 0; i < numControlPoints; ++i)
    points.append(controlPoints[i]);
  if (numWeights != 0)
  {
    if (numWeights < numControlPoints) throw NyError_InvalidIndex();
    for (int i = 0; i < numControlPoints; ++i)
      w.append(weights[i]);
  }
  nurbImpl()->set(degree, knots, points, w, isPeriodic);
}
NyGeNurbCurve3d::NyGeNurbCurve3d(int, const NyGePolyline3d& polyline, bool isPeriodic)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  NyGePoint3dArray points;
  for (int i = 0; i < polyline.numVertices(); ++i)
    points.append(polyline.vertexAt(i));
  nurbImpl()->setFitPoints(points);
  nurbImpl()->m_isPeriodic = isPeriodic;
}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints,
                                 const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                                 bool startTangentDefined, bool endTangentDefined,
                                 const NyGeTol& fitTolerance)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  NyGeNurbCurve3dImpl* n = nurbImpl();
  n->setFitPoints(fitPoints);
  n->m_fitTolerance = fitTolerance;
  n->m_startTangent = startTangent;
  n->m_endTangent = endTangent;
  n->m_flags = static_cast<unsigned char>(
      (n->m_flags &
       ~(NyGeNurbCurve3dImpl::kStartTangentDefined | NyGeNurbCurve3dImpl::kEndTangentDefined)) |
      (startTangentDefined ? NyGeNurbCurve3dImpl::kStartTangentDefined : 0) |
      (endTangentDefined ? NyGeNurbCurve3dImpl::kEndTangentDefined : 0));
}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints, const NyGeTol& fitTolerance)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  nurbImpl()->setFitPoints(fitPoints);
  nurbImpl()->m_fitTolerance = fitTolerance;
}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints,
                                 const NyGeVector3dArray& fitTangents, const NyGeTol& fitTolerance,
                                 bool)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  nurbImpl()->setFromHermite(fitPoints, fitTangents, fitTolerance);
}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGeEllipArc3d& ellipse, int minSegments)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  nurbImpl()->setFromEllipse(ellipse, minSegments);
}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGeCurve3d& source)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  NyGeNurbCurve3d* converted = nyGeCurveToNurbs(source, nullptr, nyGeDefaultTol, false);
  if (!converted) return;
  nurbImpl()->copyFrom(*converted->nurbImpl(), true);
  delete converted;
}
NyGeNurbCurve3d::NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints,
                                 const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                                 bool startTangentDefined, bool endTangentDefined,
                                 NyGe::NyGeKnotParameterization knotParam,
                                 const NyGeTol& fitTolerance)
    : NyGeSplineEnt3d(new NyGeNurbCurve3dImpl())
{
  NyGeNurbCurve3dImpl* n = nurbImpl();
  n->setFitData(fitPoints, startTangent, endTangent, knotParam, fitTolerance);
  n->m_flags = static_cast<unsigned char>(
      (n->m_flags &
       ~(NyGeNurbCurve3dImpl::kStartTangentDefined | NyGeNurbCurve3dImpl::kEndTangentDefined)) |
      (startTangentDefined ? NyGeNurbCurve3dImpl::kStartTangentDefined : 0) |
      (endTangentDefined ? NyGeNurbCurve3dImpl::kEndTangentDefined : 0));
}

NyGeNurbCurve3d& NyGeNurbCurve3d::operator=(const NyGeCurve3d& other)
{
  if (type() == NyGe::kNurbCurve3d && other.type() == NyGe::kNurbCurve3d)
    *nurbImpl() = *static_cast<const NyGeNurbCurve3dImpl*>(other.impl());
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGePoint3d NyGeNurbCurve3d::evalPoint(double param, int numDeriv) const
{
  NyGeVector3dArray d;
  return nurbImpl()->evalPoint(param, numDeriv, d);
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setWeightAt(int index, double weight)
{
  nurbImpl()->setWeightAt(index, weight);
  return *this;
}

NyGeNurbCurve3d& NyGeNurbCurve3d::makeClosed()
{
  nurbImpl()->makeClosed();
  return *this;
}

NyGeNurbCurve3d& NyGeNurbCurve3d::makePeriodic()
{
  nurbImpl()->makePeriodic();
  return *this;
}

NyGeNurbCurve3d& NyGeNurbCurve3d::makeNonPeriodic()
{
  nurbImpl()->makeNonPeriodic();
  return *this;
}

NyGeNurbCurve3d& NyGeNurbCurve3d::makeOpen()
{
  nurbImpl()->makeOpen();
  return *this;
}

NyGeNurbCurve3d& NyGeNurbCurve3d::set(int degree, const NyGeKnotVector& knots,
                                      const NyGePoint3dArray& controlPoints,
                                      const NyGeDoubleArray& weights, bool isPeriodic,
                                      bool reportDiscontinuity)
{
  nurbImpl()->set(degree, knots, controlPoints, weights, isPeriodic, reportDiscontinuity);
  return *this;
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setFitDataAndDefinition(
    int degree, const NyGePoint3dArray& controlPoints, const NyGeKnotVector& knots,
    const NyGeDoubleArray& weights, const NyGePoint3dArray& fitPoints,
    const NyGeVector3d& startTangent, const NyGeVector3d& endTangent, bool startTangentDefined,
    bool endTangentDefined, bool isPeriodic, const NyGeTol& fitTolerance)
{
  nurbImpl()->setFitDataAndDefinition(degree, controlPoints, knots, weights, fitPoints,
                                      startTangent, endTangent, startTangentDefined,
                                      endTangentDefined, isPeriodic, fitTolerance);
  return *this;
}

bool NyGeNurbCurve3d::modifyPointAtParam(double param, const NyGePoint3d& point,
                                         const NyGeVector3d* derivative)
{
  return nurbImpl()->modifyPointAtParam(param, point, derivative);
}

// The recorded methods: each runs its implementation call under an operator of its name when
// recording is on.
namespace
{
template <class Call> bool recordFitInfo(NyGeNurbCurve3d* curve, const wchar_t* label, Call call)
{
  return nyReplayRecordCall<bool>(
      "setfitinfo", [&] { return new NyGeReplaySetFitInfo(curve, NyString(label)); }, call,
      [curve](NyGeReplayOperator* op, bool answer)
      {
        static_cast<NyGeReplaySetFitInfo*>(op)->setAnswer(answer);
        op->setResult(curve, kNyReplayResult3dCurve, false);
      });
}

template <class Call>
NyGeNurbCurve3d& recordFitChange(NyGeNurbCurve3d* curve, const wchar_t* label, Call call)
{
  return *nyReplayRecordCall<NyGeNurbCurve3d*>(
      "setfitinfo", [&] { return new NyGeReplaySetFitInfo(curve, NyString(label)); },
      [&]
      {
        call();
        return curve;
      },
      [](NyGeReplayOperator* op, NyGeNurbCurve3d* c)
      { op->setResult(c, kNyReplayResult3dCurve, false); });
}

template <class R, class Call>
R recordModification(NyGeNurbCurve3d* curve, const wchar_t* label, Call call)
{
  return nyReplayRecordCall<R>(
      "curve2d3dmodification",
      [&] { return new NyGeReplayCurve2d3dModification(curve, NyString(label)); }, call,
      [curve](NyGeReplayOperator* op, R) { op->setResult(curve, kNyReplayResult3dCurve, false); });
}
} // namespace

bool NyGeNurbCurve3d::setFitPointAt(int index, const NyGePoint3d& point)
{
  return recordFitInfo(this, L"setFitPointAt",
                       [&] { return nurbImpl()->setFitPointAt(index, point); });
}

bool NyGeNurbCurve3d::addFitPointAt(int index, const NyGePoint3d& point)
{
  return recordFitInfo(this, L"addFitPointAt",
                       [&] { return nurbImpl()->addFitPointAt(index, point); });
}

bool NyGeNurbCurve3d::deleteFitPointAt(int index)
{
  return recordFitInfo(this, L"deleteFitPointAt",
                       [&] { return nurbImpl()->deleteFitPointAt(index); });
}

bool NyGeNurbCurve3d::setFitTolerance(const NyGeTol& tol)
{
  return recordFitInfo(this, L"setFitTolerance", [&] { return nurbImpl()->setFitTolerance(tol); });
}

bool NyGeNurbCurve3d::setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam)
{
  return recordFitInfo(this, L"setFitKnotParameterization",
                       [&] { return nurbImpl()->setFitKnotParameterization(knotParam); });
}

bool NyGeNurbCurve3d::setFitTangents(const NyGeVector3d& startTangent,
                                     const NyGeVector3d& endTangent)
{
  return recordFitInfo(this, L"setFitTangents1",
                       [&] { return nurbImpl()->setFitTangents(startTangent, endTangent); });
}

bool NyGeNurbCurve3d::setFitTangents(const NyGeVector3d& startTangent,
                                     const NyGeVector3d& endTangent, bool startDefined,
                                     bool endDefined)
{
  return recordFitInfo(
      this, L"setFitTangents2",
      [&]
      { return nurbImpl()->setFitTangents(startTangent, endTangent, startDefined, endDefined); });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setFitData(const NyGePoint3dArray& fitPoints,
                                             const NyGeVector3d& startTangent,
                                             const NyGeVector3d& endTangent,
                                             const NyGeTol& fitTolerance)
{
  return recordFitChange(
      this, L"setFitData1",
      [&] { nurbImpl()->setFitData(fitPoints, startTangent, endTangent, fitTolerance); });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setFitData(const NyGePoint3dArray& fitPoints,
                                             const NyGeVector3d& startTangent,
                                             const NyGeVector3d& endTangent,
                                             NyGe::NyGeKnotParameterization knotParam,
                                             const NyGeTol& fitTolerance)
{
  return recordFitChange(
      this, L"setFitData2",
      [&]
      { nurbImpl()->setFitData(fitPoints, startTangent, endTangent, knotParam, fitTolerance); });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setFitData(const NyGeKnotVector& knots,
                                             const NyGePoint3dArray& fitPoints,
                                             const NyGeVector3d& startTangent,
                                             const NyGeVector3d& endTangent,
                                             const NyGeTol& fitTolerance, bool isPeriodic)
{
  return recordFitChange(this, L"setFitData3",
                         [&] {
                           nurbImpl()->setFitData(knots, fitPoints, startTangent, endTangent,
                                                  fitTolerance, isPeriodic);
                         });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setFitData(int degree, const NyGePoint3dArray& fitPoints,
                                             const NyGeTol& fitTolerance)
{
  return recordFitChange(this, L"setFitData4",
                         [&] { nurbImpl()->setFitData(degree, fitPoints, fitTolerance); });
}

bool NyGeNurbCurve3d::buildFitData(NyGe::NyGeKnotParameterization knotParam)
{
  return recordFitInfo(this, L"buildFitData", [&] { return nurbImpl()->buildFitData(knotParam); });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::set(int degree, const NyGeKnotVector& knots,
                                      const NyGePoint3dArray& controlPoints,
                                      const NyGeDoubleArray& weights, bool isPeriodic)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"set",
                                               [&]
                                               {
                                                 nurbImpl()->set(degree, knots, controlPoints,
                                                                 weights, isPeriodic, true);
                                                 return this;
                                               });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::makeRational(double weight)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"makeRational",
                                               [&]
                                               {
                                                 nurbImpl()->makeRational(weight);
                                                 return this;
                                               });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::addKnot(double value)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"addKnot",
                                               [&]
                                               {
                                                 nurbImpl()->addKnot(value);
                                                 return this;
                                               });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::insertKnot(double value)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"insertKnot",
                                               [&]
                                               {
                                                 nurbImpl()->insertKnot(value);
                                                 return this;
                                               });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::setEvalMode(bool mode)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"setEvalMode",
                                               [&]
                                               {
                                                 nurbImpl()->setEvalMode(mode);
                                                 return this;
                                               });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::hardTrimByParams(double newStartParam, double newEndParam)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"hardTrimByParams",
                                               [&]
                                               {
                                                 nurbImpl()->hardTrimByParams(newStartParam,
                                                                              newEndParam);
                                                 return this;
                                               });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::elevateDegree(int plusDegree)
{
  return *recordModification<NyGeNurbCurve3d*>(this, L"elevateDegree",
                                               [&]
                                               {
                                                 nurbImpl()->elevateDegree(plusDegree);
                                                 return this;
                                               });
}

bool NyGeNurbCurve3d::addControlPointAt(double param, const NyGePoint3d& point, double weight)
{
  return recordModification<bool>(this, L"addControlPointAt",
                                  [&]
                                  { return nurbImpl()->addControlPointAt(param, point, weight); });
}

bool NyGeNurbCurve3d::deleteControlPointAt(int index)
{
  return recordModification<bool>(this, L"deleteControlPointAt",
                                  [&] { return nurbImpl()->deleteControlPointAt(index); });
}

NyGeNurbCurve3d& NyGeNurbCurve3d::joinWith(const NyGeNurbCurve3d& other, const NyGeTol& tol)
{
  return *nyReplayRecordCall<NyGeNurbCurve3d*>(
      "joinwith", [&] { return new NyGeReplayJoinWith(*this, other, tol); },
      [&]
      {
        nurbImpl()->joinWith(*other.nurbImpl(), tol);
        return this;
      },
      [](NyGeReplayOperator* op, NyGeNurbCurve3d* joined)
      { op->setResult(joined, kNyReplayResult3dEntity, false); });
}

NyGeNurbCurve3d* NyGeNurbCurve3d::convertFrom(const NyGeCurve3d& source, const NyGeTol& tol,
                                              bool flag)
{
  return nyReplayRecordCall<NyGeNurbCurve3d*>(
      "Converttonurbs",
      [&]
      { return new NyGeReplayConvertToNurbs(&source, tol.equalPoint(), tol.equalPoint(), flag); },
      [&] { return nyGeCurveToNurbs(source, nullptr, tol, flag); },
      [](NyGeReplayOperator* op, NyGeNurbCurve3d* result)
      {
        static_cast<NyGeReplayConvertToNurbs*>(op)->setConverted(result);
        op->setResult(result, kNyReplayResult3dCurve, false);
      });
}

NyGeNurbCurve3d* NyGeNurbCurve3d::convertFrom(const NyGeCurve3d& source, const NyGeInterval& range,
                                              const NyGeTol& tol, bool flag)
{
  return nyReplayRecordCall<NyGeNurbCurve3d*>(
      "Converttonurbs",
      [&]
      { return new NyGeReplayConvertToNurbs(&source, tol.equalPoint(), tol.equalPoint(), flag); },
      [&] { return nyGeCurveToNurbs(source, &range, tol, flag); },
      [](NyGeReplayOperator* op, NyGeNurbCurve3d* result)
      {
        static_cast<NyGeReplayConvertToNurbs*>(op)->setConverted(result);
        op->setResult(result, kNyReplayResult3dCurve, false);
      });
}

// =============================================================================================
// Evaluation, queries and knot insertion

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
  // The same definition with z dropped, over the same interval.
  int degree = 0;
  bool rational = false, periodic = false;
  NyGeKnotVector knots(1e-9);
  NyGePoint3dArray points;
  NyGeDoubleArray weights;
  getDefinitionData(degree, rational, periodic, knots, points, weights);
  knots.setTolerance(1e-9);
  NyGePoint2dArray flat;
  flat.setPhysicalLength(points.length());
  for (unsigned int i = 0; i < points.length(); ++i)
    flat.append(NyGePoint2d(points[i].x, points[i].y));
  if (!rational) weights.clear();
  NyGeNurbCurve2dImpl* result = new NyGeNurbCurve2dImpl(degree, knots, flat, weights, periodic);
  result->setInterval(m_interval);
  return result;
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

// =============================================================================================
// Fit data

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
    nyGeErrorFunc(eInvalidInput);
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

// =============================================================================================
// Edits and closing

namespace
{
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
    nyGeErrorFunc(eInvalidInput);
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
