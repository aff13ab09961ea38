// NyGeNurbCurve3d: the NURBS curve's data model: construction, copying, equality, the definition
// setter with its normalisation, the deferred checks, the thin accessors, the public handle with
// its replay recording, and the conversion of curves to NURBS.
#include "NyGeNurbCurve3d.h"

#include "NyError.h"
#include "NyGeCircArc3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeLinearEnt3d.h"
#include "NyGePolyline3d.h"
#include "NyGeReplay.h"

#include <cmath>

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
