// NyGeOffsetCurve3d: the offset curve: exact evaluation with three derivatives from the base
// curve, transformation by similarities, parameters, extents, sampling, splitting and the 2D
// offset curve it converts to.
#include "NyGeOffsetCurve3d.h"

#include "NyError.h"
#include "NyGeMatrix2d.h"
#include "NyGeOffsetCurve2d.h"

#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeOffsetCurve3dImpl)

NyGeOffsetCurve3dImpl::NyGeOffsetCurve3dImpl(const NyGeCurve3d& baseCurve,
                                             const NyGeVector3d& normal, double offsetDistance,
                                             bool makeCopy)
{
  setBaseCurve(baseCurve, makeCopy);
  m_normal = normal.normal(nyGeDefaultTol);
  m_offset = offsetDistance;
  baseCurve.getInterval(m_interval);
}

NyGeOffsetCurve3dImpl::NyGeOffsetCurve3dImpl(const NyGeOffsetCurve3dImpl& other)
    : NyGeCurve3dImpl(other)
{
  *this = other;
}

NyGeOffsetCurve3dImpl::~NyGeOffsetCurve3dImpl()
{
  releaseBase();
}

void NyGeOffsetCurve3dImpl::releaseBase()
{
  if (m_ownsBase) delete m_base;
  m_base = nullptr;
}

NyGeOffsetCurve3dImpl& NyGeOffsetCurve3dImpl::operator=(const NyGeOffsetCurve3dImpl& other)
{
  if (this == &other) return *this;
  m_normal = other.m_normal;
  m_offset = other.m_offset;
  m_interval = other.m_interval;
  m_transformation = other.m_transformation;
  m_paramReversed = other.m_paramReversed;
  NyGeCurve3d* base = other.m_base;
  if (other.m_ownsBase && base) base = static_cast<NyGeCurve3d*>(base->copy());
  releaseBase();
  m_base = base;
  m_ownsBase = other.m_ownsBase;
  return *this;
}

NyGeOffsetCurve3dImpl& NyGeOffsetCurve3dImpl::setBaseCurve(const NyGeCurve3d& curve, bool makeCopy)
{
  if (makeCopy)
  {
    NyGeCurve3d* c = static_cast<NyGeCurve3d*>(curve.copy());
    releaseBase();
    m_base = c;
    m_ownsBase = true;
  }
  else if (&curve != m_base)
  {
    releaseBase();
    m_base = const_cast<NyGeCurve3d*>(&curve);
    m_ownsBase = false;
  }
  return *this;
}

NyGeOffsetCurve3dImpl& NyGeOffsetCurve3dImpl::setNormal(const NyGeVector3d& normal)
{
  m_normal = normal;
  return *this;
}

NyGeOffsetCurve3dImpl& NyGeOffsetCurve3dImpl::setOffsetDistance(double distance)
{
  m_offset = distance;
  return *this;
}

void NyGeOffsetCurve3dImpl::makeBaseCurvePrivate()
{
  if (m_base && !m_ownsBase)
  {
    m_base = static_cast<NyGeCurve3d*>(m_base->copy());
    m_ownsBase = true;
  }
}

bool NyGeOffsetCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kOffsetCurve3d || NyGeCurve3dImpl::isKindOf(kind);
}

bool NyGeOffsetCurve3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeOffsetCurve3dImpl* o = static_cast<const NyGeOffsetCurve3dImpl*>(other);
  if (!m_base || !o->m_base || !m_base->isEqualTo(*o->m_base, tol)) return false;
  return m_normal.isEqualTo(o->m_normal, tol) && std::fabs(m_offset - o->m_offset) <= 1e-10 &&
         m_interval == o->m_interval && m_paramReversed == o->m_paramReversed &&
         m_transformation.isEqualTo(o->m_transformation, tol);
}

NyGeEntity3dImpl& NyGeOffsetCurve3dImpl::transformBy(const NyGeMatrix3d& m)
{
  if (m.isEqualTo(NyGeMatrix3d::identityMatrix, nyGeDefaultTol)) return *this;
  // An offset stays an offset only under similarities.
  if (!m.isUniScaledOrtho(nyGeDefaultTol) || m.hasProjectiveRow(nyGeDefaultTol)) return *this;
  m_transformation.postMultBy(m);
  makeBaseCurvePrivate();
  if (m_base) m_base->transformBy(m);
  m_offset *= m.scale();
  m_normal.transformBy(m);
  m_normal = m_normal.normal(nyGeDefaultTol);
  return *this;
}

NyGeCurve3dImpl& NyGeOffsetCurve3dImpl::reverseParam()
{
  m_paramReversed = !m_paramReversed;
  makeBaseCurvePrivate();
  if (m_base) m_base->reverseParam();
  return *this;
}

bool NyGeOffsetCurve3dImpl::setInterval(const NyGeInterval& range)
{
  m_interval = range;
  return true;
}

bool NyGeOffsetCurve3dImpl::isPeriodic(double& period) const
{
  return m_base && m_base->isPeriodic(period);
}

double NyGeOffsetCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                      const NyGeTol& tol) const
{
  return paramOf(owner, point, nullptr, tol);
}

double NyGeOffsetCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                      const NyGeInterval* range, const NyGeTol& tol) const
{
  if (!m_base) return 0.0;
  // The offsets of lines and circles keep the base curve's parameter of a point.
  if (m_base->isKindOf(NyGe::kLinearEnt3d) || m_base->type() == NyGe::kCircArc3d)
    return range ? m_base->paramOf(point, range, tol) : m_base->paramOf(point, tol);
  return NyGeCurve3dImpl::paramOf(owner, point, range, tol);
}

NyGeExtents3d NyGeOffsetCurve3dImpl::getGeomExtents(const NyGeInterval& range,
                                                    const NyGeMatrix3d* transform) const
{
  NyGeExtents3d ext;
  if (!m_base)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return ext;
  }
  ext = m_base->getGeomExtents(range, transform);
  if (!ext.isValidExtents()) return ext;
  const double d = std::fabs(m_offset);
  return NyGeExtents3d(ext.minPoint() - NyGeVector3d(d, d, d),
                       ext.maxPoint() + NyGeVector3d(d, d, d));
}

void NyGeOffsetCurve3dImpl::evaluate(int n, NyGePoint3d* out, double t) const
{
  if (!out) return;
  if (!m_base)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return;
  }
  if (m_offset == 0.0)
  {
    m_base->curveImpl()->evaluate(n, out, t);
    return;
  }
  if (n > 3)
  {
    nyGeErrorFunc(eNotImplementedYet);
    n = 3;
  }
  // The base curve to one derivative more than asked (the unit tangent's derivatives need it).
  NyGePoint3d c[5];
  m_base->curveImpl()->evaluate(n + 1, c, t);
  const NyGeVector3d C1 = c[1].asVector(), C2 = c[2].asVector();
  const NyGeVector3d C3 = n >= 2 ? c[3].asVector() : NyGeVector3d(),
                     C4 = n >= 3 ? c[4].asVector() : NyGeVector3d();
  const double o = C1.dotProduct(C1), s = std::sqrt(o);
  if (s < 1e-50)
  {
    nyGeErrorFunc(eInvalidCurve);
    for (int k = 0; k <= n; ++k)
      out[k] = k == 0 ? c[0] : NyGePoint3d(c[k].x, c[k].y, c[k].z);
    return;
  }
  const double k0 = m_offset / s;
  const NyGeVector3d N = m_normal;
  const NyGeVector3d T = N.crossProduct(C1);
  out[0] = c[0] + T * k0;
  if (n < 1) return;
  const double G1 = C1.dotProduct(C2);
  const double k1 = -k0 * G1 / o;
  const NyGeVector3d p1 = C1 + N.crossProduct(C2) * k0 + T * k1;
  out[1].set(p1.x, p1.y, p1.z);
  if (n < 2) return;
  const double Q = C2.dotProduct(C2), R = C1.dotProduct(C3);
  const double k2 = k0 * (-(Q + R) / o + 3 * G1 * G1 / (o * o));
  const NyGeVector3d p2 = C2 + N.crossProduct(C3) * k0 + N.crossProduct(C2) * (2 * k1) + T * k2;
  out[2].set(p2.x, p2.y, p2.z);
  if (n < 3) return;
  const double S = C2.dotProduct(C3), U = C1.dotProduct(C4);
  const double k3 =
      k0 * (-(3 * S + U) / o + 9 * G1 * (Q + R) / (o * o) - 15 * G1 * G1 * G1 / (o * o * o));
  const NyGeVector3d p3 = C3 + N.crossProduct(C4) * k0 + N.crossProduct(C3) * (3 * k1) +
                          N.crossProduct(C2) * (3 * k2) + T * k3;
  out[3].set(p3.x, p3.y, p3.z);
}

void NyGeOffsetCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                               NyGePoint3dArray& points,
                                               NyGeDoubleArray* params) const
{
  if (!m_base) return;
  NyGeDoubleArray local;
  NyGeDoubleArray& p = params ? *params : local;
  const unsigned int firstPoint = points.length(), firstParam = p.length();
  m_base->appendSamplePoints(fromParam, toParam, approxEps, points, &p);
  for (unsigned int i = firstPoint, k = firstParam; i < points.length() && k < p.length(); ++i, ++k)
    points[i] = evalPoint(p[k]);
}

void NyGeOffsetCurve3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                           NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  if ((m_interval.isBoundedBelow() && parameter < m_interval.lowerBound()) ||
      (m_interval.isBoundedAbove() && parameter > m_interval.upperBound()) || !m_base)
    return;
  // Both pieces refer to this curve's base curve, which must outlive them.
  NyGeOffsetCurve3d* a = new NyGeOffsetCurve3d(*m_base, m_normal, m_offset, false);
  a->setInterval(NyGeInterval(m_interval.lowerBound(), parameter));
  piece1 = a;
  NyGeOffsetCurve3d* b = new NyGeOffsetCurve3d(*m_base, m_normal, m_offset, false);
  b->setInterval(NyGeInterval(parameter, m_interval.upperBound()));
  piece2 = b;
}

NyGeCurve2dImpl* NyGeOffsetCurve3dImpl::convertTo2d(const NyGeCurve3d&, bool flag,
                                                    const NyGeTol& tol) const
{
  if (!m_base) return nullptr;
  std::unique_ptr<NyGeCurve2d> flat(m_base->convertTo2d(tol, flag));
  // Without a 2D form of the base curve there is no 2D offset curve.
  if (!flat) return nullptr;
  flat->setInterval(m_interval);
  NyGeOffsetCurve2dImpl* result = new NyGeOffsetCurve2dImpl(flat.get(), true, m_offset);
  NyGeMatrix2d m;
  const int rows[3] = {0, 1, 3};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m.entry[r][c] = m_transformation.entry[rows[r]][rows[c]];
  result->setTransformation(m);
  result->setParamReversed(m_paramReversed);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeOffsetCurve3d::NyGeOffsetCurve3d() : NyGeCurve3d(new NyGeOffsetCurve3dImpl()) {}
NyGeOffsetCurve3d::NyGeOffsetCurve3d(const NyGeCurve3d& baseCurve, const NyGeVector3d& normal,
                                     double offsetDistance, bool makeCopy)
    : NyGeCurve3d(new NyGeOffsetCurve3dImpl(baseCurve, normal, offsetDistance, makeCopy))
{
}
NyGeOffsetCurve3d::NyGeOffsetCurve3d(const NyGeOffsetCurve3d& other)
    : NyGeCurve3d(new NyGeOffsetCurve3dImpl(*other.offsetImpl()))
{
}

NyGeOffsetCurve3d& NyGeOffsetCurve3d::operator=(const NyGeOffsetCurve3d& other)
{
  if (type() == NyGe::kOffsetCurve3d && other.type() == NyGe::kOffsetCurve3d)
    *offsetImpl() = *other.offsetImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeOffsetCurve3d& NyGeOffsetCurve3d::setBaseCurve(const NyGeCurve3d& curve, bool makeCopy)
{
  offsetImpl()->setBaseCurve(curve, makeCopy);
  return *this;
}

NyGeOffsetCurve3d& NyGeOffsetCurve3d::setNormal(const NyGeVector3d& normal)
{
  offsetImpl()->setNormal(normal);
  return *this;
}

NyGeOffsetCurve3d& NyGeOffsetCurve3d::setOffsetDistance(double distance)
{
  offsetImpl()->setOffsetDistance(distance);
  return *this;
}
