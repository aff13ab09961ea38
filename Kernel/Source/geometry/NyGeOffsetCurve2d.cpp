// NyGeOffsetCurve2d: evaluation, parameters, transformation, extents, sampling and the 3D form
// of 2D offset curves, and the ownership of their base curve.
#include "NyGeOffsetCurve2d.h"

#include "NyError.h"
#include "NyGeOffsetCurve3d.h"

#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeOffsetCurve2dImpl)

NyGeOffsetCurve2dImpl::NyGeOffsetCurve2dImpl(const NyGeOffsetCurve2dImpl& other)
    : NyGeCurve2dImpl(other), m_ownsBaseCurve(false)
{
  *this = other;
}

NyGeOffsetCurve2dImpl::NyGeOffsetCurve2dImpl(const NyGeCurve2d* baseCurve, bool makeCopy,
                                             double offsetDistance)
{
  setCurve(baseCurve, makeCopy);
  setOffsetDistance(offsetDistance);
  if (baseCurve) baseCurve->getInterval(m_interval);
}

NyGeOffsetCurve2dImpl::~NyGeOffsetCurve2dImpl()
{
  if (m_ownsBaseCurve) delete m_baseCurve;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::operator=(const NyGeOffsetCurve2dImpl& other)
{
  if (this == &other) return *this;
  m_offsetDistance = other.m_offsetDistance;
  m_interval = other.m_interval;
  if (other.m_ownsBaseCurve && other.m_baseCurve)
    setCurve(other.m_baseCurve, true);
  else
  {
    if (m_ownsBaseCurve && m_baseCurve != other.m_baseCurve) delete m_baseCurve;
    m_baseCurve = other.m_baseCurve;
    m_ownsBaseCurve = false;
  }
  m_transformation = other.m_transformation;
  m_paramReversed = other.m_paramReversed;
  return *this;
}

bool NyGeOffsetCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kOffsetCurve2d || NyGeCurve2dImpl::isKindOf(kind);
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::setCurve(const NyGeCurve2d* curve, bool makeCopy)
{
  if (makeCopy)
  {
    NyGeCurve2d* c =
        curve ? static_cast<NyGeCurve2d*>(static_cast<const NyGeEntity2d*>(curve)->copy())
              : nullptr;
    if (m_ownsBaseCurve) delete m_baseCurve;
    m_baseCurve = c;
    m_ownsBaseCurve = true;
    return *this;
  }
  if (curve == m_baseCurve) return *this;
  if (m_ownsBaseCurve && m_baseCurve) delete m_baseCurve;
  m_baseCurve = const_cast<NyGeCurve2d*>(curve);
  m_ownsBaseCurve = false;
  return *this;
}

NyGeCurve2d* NyGeOffsetCurve2dImpl::makeBaseCurvePrivate()
{
  if (m_baseCurve && !m_ownsBaseCurve) setCurve(m_baseCurve, true);
  return m_baseCurve;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::setOffsetDistance(double distance)
{
  m_offsetDistance = distance;
  return *this;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::setParamReversed(bool reversed)
{
  m_paramReversed = reversed;
  return *this;
}

NyGeOffsetCurve2dImpl& NyGeOffsetCurve2dImpl::setTransformation(const NyGeMatrix2d& m)
{
  m_transformation = m;
  return *this;
}

bool NyGeOffsetCurve2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeOffsetCurve2dImpl* o = static_cast<const NyGeOffsetCurve2dImpl*>(other);
  if (!m_baseCurve || !o->m_baseCurve)
  {
    if (m_baseCurve != o->m_baseCurve) return false;
  }
  else if (!m_baseCurve->isEqualTo(*o->m_baseCurve, tol))
    return false;
  if (std::fabs(m_offsetDistance - o->m_offsetDistance) > tol.equalPoint()) return false;
  const NyGeInterval &a = m_interval, &b = o->m_interval;
  if (a.isBoundedAbove() != b.isBoundedAbove() || a.isBoundedBelow() != b.isBoundedBelow())
    return false;
  if (std::fabs(a.lowerBound() - b.lowerBound()) > 1e-10 ||
      std::fabs(a.upperBound() - b.upperBound()) > 1e-10)
    return false;
  if (m_paramReversed != o->m_paramReversed) return false;
  return m_transformation.isEqualTo(o->m_transformation, tol);
}

NyGeEntity2dImpl& NyGeOffsetCurve2dImpl::transformBy(const NyGeMatrix2d& m)
{
  if (m.isEqualTo(NyGeMatrix2d::identityMatrix, nyGeDefaultTol)) return *this;
  if (!m.isUniScaledOrtho(nyGeDefaultTol)) return *this;
  m_transformation.postMultBy(m);
  m_offsetDistance *= m.scale();
  // A reflection turns the base curve's left side into its right: the offset keeps its place
  // only with the distance's sign flipped.
  if (m.det() < 0.0) m_offsetDistance = -m_offsetDistance;
  if (NyGeCurve2d* base = makeBaseCurvePrivate()) base->transformBy(m);
  return *this;
}

NyGeCurve2dImpl& NyGeOffsetCurve2dImpl::reverseParam()
{
  if (NyGeCurve2d* base = makeBaseCurvePrivate()) base->reverseParam();
  m_paramReversed = !m_paramReversed;
  return *this;
}

bool NyGeOffsetCurve2dImpl::setInterval(const NyGeInterval& range)
{
  m_interval = range;
  return true;
}

NyGePoint2d NyGeOffsetCurve2dImpl::closestPointTo(const NyGeCurve2d&, const NyGePoint2d&, double*,
                                                  const NyGeInterval*, const NyGeTol&) const
{
  nyGeReportNotImplemented("closestPointTo", type());
  return NyGePoint2d(0.0, 0.0);
}

double NyGeOffsetCurve2dImpl::paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                      const NyGeTol& tol) const
{
  if (!m_baseCurve) return 0.0;
  if (m_baseCurve->isKindOf(NyGe::kLinearEnt2d) || m_baseCurve->type() == NyGe::kCircArc2d)
    return m_baseCurve->paramOf(point, tol);
  return paramOf(owner, point, nullptr, tol);
}

double NyGeOffsetCurve2dImpl::paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                      const NyGeInterval* range, const NyGeTol& tol) const
{
  if (!m_baseCurve) return 0.0;
  if (m_baseCurve->isKindOf(NyGe::kLinearEnt2d) || m_baseCurve->type() == NyGe::kCircArc2d)
    return m_baseCurve->paramOf(point, range, tol);
  return NyGeCurve2dImpl::paramOf(owner, point, range, tol);
}

bool NyGeOffsetCurve2dImpl::isPeriodic(double& period) const
{
  return m_baseCurve ? m_baseCurve->isPeriodic(period) : false;
}

NyGeExtents2d NyGeOffsetCurve2dImpl::getGeomExtents(const NyGeInterval& range,
                                                    const NyGeMatrix2d* transform) const
{
  if (!m_baseCurve)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return NyGeExtents2d();
  }
  const NyGeExtents2d box = m_baseCurve->getGeomExtents(range, transform);
  const double d = std::fabs(m_offsetDistance);
  return NyGeExtents2d(box.minPoint() - NyGeVector2d(d, d), box.maxPoint() + NyGeVector2d(d, d));
}

void NyGeOffsetCurve2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  if (!values) return;
  if (!m_baseCurve)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return;
  }
  if (m_offsetDistance == 0.0)
  {
    m_baseCurve->curveImpl()->evaluate(parameter, numDeriv, values);
    return;
  }
  if (numDeriv > 3) nyGeErrorFunc(eNotImplementedYet);
  const int n = numDeriv < 0 ? 0 : (numDeriv > 3 ? 3 : numDeriv);
  NyGePoint2d b[5];
  m_baseCurve->curveImpl()->evaluate(parameter, n + 1, b);
  NyGeVector2d d[5];
  for (int i = 0; i <= n + 1; ++i)
    d[i] = b[i].asVector();
  const double u = d[1].lengthSqrd();
  if (std::sqrt(u) < 1e-50)
  {
    nyGeErrorFunc(eInvalidCurve);
    return;
  }
  // Q = P + dist g J(P') with g = |P'|^-1 and J the quarter turn; the derivatives of g follow
  // from those of u = P'.P'.
  const double u1 = n >= 1 ? 2.0 * d[1].dotProduct(d[2]) : 0.0;
  const double u2 = n >= 2 ? 2.0 * (d[2].dotProduct(d[2]) + d[1].dotProduct(d[3])) : 0.0;
  const double u3 = n >= 3 ? 2.0 * (3.0 * d[2].dotProduct(d[3]) + d[1].dotProduct(d[4])) : 0.0;
  const double g0 = 1.0 / std::sqrt(u);
  const double g1 = -0.5 * g0 / u * u1;
  const double g2 = 0.75 * g0 / (u * u) * u1 * u1 - 0.5 * g0 / u * u2;
  const double g3 =
      -1.875 * g0 / (u * u * u) * u1 * u1 * u1 + 2.25 * g0 / (u * u) * u1 * u2 - 0.5 * g0 / u * u3;
  const auto turn = [](const NyGeVector2d& v) { return NyGeVector2d(-v.y, v.x); };
  const double dist = m_offsetDistance;
  NyGeVector2d q[4];
  q[0] = d[0] + turn(d[1]) * (dist * g0);
  if (n >= 1) q[1] = d[1] + (turn(d[2]) * g0 + turn(d[1]) * g1) * dist;
  if (n >= 2) q[2] = d[2] + (turn(d[3]) * g0 + turn(d[2]) * (2.0 * g1) + turn(d[1]) * g2) * dist;
  if (n >= 3)
    q[3] = d[3] +
           (turn(d[4]) * g0 + turn(d[3]) * (3.0 * g1) + turn(d[2]) * (3.0 * g2) + turn(d[1]) * g3) *
               dist;
  for (int i = 0; i <= n; ++i)
    values[i].set(q[i].x, q[i].y);
}

void NyGeOffsetCurve2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                               NyGePoint2dArray& points,
                                               NyGeDoubleArray* params) const
{
  if (!m_baseCurve)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return;
  }
  NyGeDoubleArray local;
  NyGeDoubleArray& p = params ? *params : local;
  const unsigned int firstPoint = points.length(), firstParam = p.length();
  m_baseCurve->appendSamplePoints(fromParam, toParam, approxEps, points, &p);
  for (unsigned int i = 0; firstPoint + i < points.length() && firstParam + i < p.length(); ++i)
    points[firstPoint + i] = evalPoint(p[firstParam + i]);
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGeOffsetCurve2d::NyGeOffsetCurve2d() : NyGeCurve2d(new NyGeOffsetCurve2dImpl()) {}

NyGeOffsetCurve2d::NyGeOffsetCurve2d(const NyGeCurve2d& baseCurve, double offsetDistance,
                                     bool makeCopy)
    : NyGeCurve2d(new NyGeOffsetCurve2dImpl(&baseCurve, makeCopy, offsetDistance))
{
}

NyGeOffsetCurve2d::NyGeOffsetCurve2d(const NyGeOffsetCurve2d& other)
    : NyGeCurve2d(new NyGeOffsetCurve2dImpl(*other.offsetImpl()))
{
}

NyGeOffsetCurve2d& NyGeOffsetCurve2d::operator=(const NyGeOffsetCurve2d& other)
{
  if (type() == NyGe::kOffsetCurve2d && other.type() == NyGe::kOffsetCurve2d)
    *offsetImpl() = *other.offsetImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeOffsetCurve2d& NyGeOffsetCurve2d::setCurve(const NyGeCurve2d& baseCurve, bool makeCopy)
{
  offsetImpl()->setCurve(&baseCurve, makeCopy);
  return *this;
}

NyGeOffsetCurve2d& NyGeOffsetCurve2d::setOffsetDistance(double distance)
{
  offsetImpl()->setOffsetDistance(distance);
  return *this;
}

NyGeCurve3dImpl* NyGeOffsetCurve2dImpl::convertTo3d() const
{
  NyGeOffsetCurve3dImpl* target = new NyGeOffsetCurve3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeOffsetCurve2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (!target.isKindOf(NyGe::kOffsetCurve3d)) throw NyError(eNotThatKindOfClass);
  NyGeOffsetCurve3dImpl& offset = static_cast<NyGeOffsetCurve3dImpl&>(target);
  // The target copies the base curve's 3D form; the temporary is released on every path.
  std::unique_ptr<NyGeCurve3d> base(m_baseCurve ? m_baseCurve->convertTo3d() : nullptr);
  if (base) offset.setBaseCurve(*base, true);
  offset.setNormal(NyGeVector3d(0.0, 0.0, 1.0));
  offset.setOffsetDistance(m_offsetDistance);
  offset.setInterval(m_interval);
  // The plane transform lifted to space: z passes through unchanged.
  const NyGeMatrix2d& t = m_transformation;
  NyGeMatrix3d m;
  const double rows[4][4] = {{t(0, 0), t(0, 1), 0.0, t(0, 2)},
                             {t(1, 0), t(1, 1), 0.0, t(1, 2)},
                             {0.0, 0.0, 1.0, 0.0},
                             {t(2, 0), t(2, 1), 0.0, t(2, 2)}};
  for (unsigned int r = 0; r < 4; ++r)
    for (unsigned int c = 0; c < 4; ++c)
      m(r, c) = rows[r][c];
  offset.setTransformation(m);
  offset.setParamReversed(m_paramReversed);
  return target;
}
