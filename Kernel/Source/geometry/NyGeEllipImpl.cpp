// NyGeEllipImpl: the shared arc base: evaluation, parameters of points, range reduction,
// sampling, extents and blocks, principal axes, reversal, transformation and splitting.
#include "NyGeEllipImpl.h"

#include "NyError.h"
#include "NyGeCurve3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbUtils.h"
#include "NyGePlane.h"

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
} // namespace

void EllipImpl::raiseEndByTurns(double start, double& end)
{
  if (start <= end) return;
  double whole = 0.0;
  const double f = std::modf((start - end) / kTwoPi, &whole);
  end += kTwoPi * whole;
  if (f != 0.0) end += kTwoPi;
}

bool EllipImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const EllipImpl* o = static_cast<const EllipImpl*>(other);
  const double ev = tol.equalVector(), ep = tol.equalPoint();
  return m_center.isEqualTo(o->m_center, tol) && m_majorAxis.isEqualTo(o->m_majorAxis, tol) &&
         std::fabs(majorRadius() - o->majorRadius()) <= ev &&
         m_minorAxis.isEqualTo(o->m_minorAxis, tol) &&
         std::fabs(m_minorRadius - o->m_minorRadius) <= ev &&
         std::fabs(m_startParam - o->m_startParam) <= ep &&
         std::fabs(m_endParam - o->m_endParam) <= ep &&
         std::fabs(m_paramToAngle - o->m_paramToAngle) <= ep;
}

NyGeEntity3dImpl& EllipImpl::transformBy(const NyGeMatrix3d& m)
{
  // The axes are scaled by their radii and transformed independently: a shear or a non-uniform
  // scale leaves conjugate semi-diameters.
  m_center.transformBy(m);
  const double r1 = majorRadius(), r2 = m_minorRadius;
  NyGeVector3d u = m_majorAxis * (r1 != 0.0 ? std::fabs(r1) : 1.0);
  NyGeVector3d v = m_minorAxis * (r2 != 0.0 ? std::fabs(r2) : 1.0);
  u.transformBy(m);
  v.transformBy(m);
  if (r1 != 0.0)
  {
    setMajorRadius(u.length());
    u.normalizeGetLength(1e-300);
  }
  if (r2 != 0.0)
  {
    m_minorRadius = v.length();
    v.normalizeGetLength(1e-300);
  }
  m_majorAxis = u;
  m_minorAxis = v;
  return *this;
}

NyGeEntity3dImpl& EllipImpl::translateBy(const NyGeVector3d& v)
{
  m_center += v;
  return *this;
}

void EllipImpl::getInterval(NyGeInterval& range) const
{
  range.set(m_startParam, m_endParam);
}

void EllipImpl::getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const
{
  getInterval(range);
  start = evalPoint(m_startParam);
  end = evalPoint(m_endParam);
}

NyGeCurve3dImpl& EllipImpl::reverseParam()
{
  m_majorAxis.negate();
  m_paramToAngle = kPi - m_startParam - m_endParam - m_paramToAngle;
  while (m_paramToAngle > kPi)
    m_paramToAngle -= kTwoPi;
  while (m_paramToAngle < -kPi)
    m_paramToAngle += kTwoPi;
  return *this;
}

NyGeCurve3dImpl& EllipImpl::setInterval()
{
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

bool EllipImpl::setInterval(const NyGeInterval& range)
{
  if (!range.isBounded()) return false;
  m_endParam = range.upperBound();
  m_startParam = range.lowerBound();
  while (m_startParam > m_endParam)
    m_endParam += kTwoPi;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Evaluation and parameters

void EllipImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (!values) return;
  const double a = parameter + m_paramToAngle;
  const double s = std::sin(a), c = std::cos(a);
  const double table[4] = {s, c, -s, -c};
  const double r1 = majorRadius(), r2 = m_minorRadius;
  for (int k = 0; k <= numDeriv && k <= 3; ++k)
  {
    const NyGeVector3d d =
        m_majorAxis * (r1 * table[(k + 1) % 4]) + m_minorAxis * (r2 * table[k % 4]);
    values[k].set(d.x, d.y, d.z);
  }
  for (int k = 4; k <= numDeriv; ++k)
    values[k] = values[k - 4];
  values[0] += m_center.asVector();
}

double EllipImpl::reduceIntoRange(double a) const
{
  const double s = m_startParam, e = m_endParam;
  if (s > a)
  {
    a = s - std::fmod(s - a, kTwoPi);
    if (a < s) a += kTwoPi;
  }
  if (a > e)
  {
    a = std::fmod(a - e, kTwoPi) + e;
    if (a > e) a -= kTwoPi;
  }
  // Outside the arc: the representative nearer to it.
  if (a < s && s - a > std::fabs(e - a - kTwoPi)) return a + kTwoPi;
  return a;
}

double EllipImpl::paramOf(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const NyGeVector3d n = normal();
  const NyGeVector3d w = point - m_center;
  const NyGePoint3d foot = m_center + n * w.dotProduct(n);
  if (foot.asVector().isEqualTo(point.asVector(), tol)) return 0.0;
  const double a = std::atan2(w.dotProduct(m_minorAxis) / m_minorRadius,
                              w.dotProduct(m_majorAxis) / majorRadius()) -
                   m_paramToAngle;
  return reduceIntoRange(a);
}

bool EllipImpl::isOn(const NyGePoint3d& point, const NyGeTol& tol) const
{
  double parameter = 0.0;
  return isOn(point, parameter, tol);
}

bool EllipImpl::isOn(const NyGePoint3d& point, double& parameter, const NyGeTol& tol) const
{
  parameter = paramOf(point, tol);
  if (parameter < m_startParam - 1e-12 || parameter > m_endParam + 1e-12)
    return point.distanceTo(evalPoint(m_startParam)) < tol.equalPoint() ||
           point.distanceTo(evalPoint(m_endParam)) < tol.equalPoint();
  // Large radii leave a few ulps of noise in the evaluated point.
  NyGeTol t = tol;
  const double floor = 8.881784197001252e-16 * m_minorRadius;
  if (floor > t.equalPoint()) t.setEqualPoint(floor);
  return evalPoint(parameter).isEqualTo(point, t);
}

void EllipImpl::setAxes(const NyGeVector3d& majorAxis, const NyGeVector3d& minorAxis)
{
  m_majorAxis = majorAxis;
  m_minorAxis = minorAxis;
  m_majorAxis.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
}

bool EllipImpl::isOn(const NyGeCurve3d&, const NyGePoint3d& point, const NyGeTol& tol) const
{
  return isOn(point, tol);
}

bool EllipImpl::isOn(const NyGeCurve3d&, const NyGePoint3d& point, double& parameter,
                     const NyGeTol& tol) const
{
  return isOn(point, parameter, tol);
}

bool EllipImpl::isOn(double parameter, const NyGeTol& tol) const
{
  double c = nyGeReducePeriodicParamToInterval(parameter, m_startParam, m_endParam, kTwoPi);
  while (c < m_startParam)
    c += kTwoPi;
  double chosen = c;
  if (c > m_endParam)
  {
    double e = c;
    while (e > m_endParam)
      e -= kTwoPi;
    if (e < m_startParam) chosen = (c - m_endParam) >= (m_startParam - e) ? e : c;
  }
  return NyGeCurve3dImpl::isOn(chosen, tol);
}

double EllipImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point, const NyGeTol& tol) const
{
  return paramOf(point, tol);
}

double EllipImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point, const NyGeInterval* range,
                          const NyGeTol& tol) const
{
  NyGeInterval r(1e-12);
  if (range)
    r = *range;
  else
    getInterval(r);
  double p = paramOf(point, tol);
  if (r.isBounded())
    p = nyGeReducePeriodicParam(p, 0.5 * (r.lowerBound() + r.upperBound()), kTwoPi);
  if (r.isBoundedAbove() && p > r.upperBound()) p = r.upperBound();
  if (r.isBoundedBelow() && p < r.lowerBound()) p = r.lowerBound();
  return p;
}

bool EllipImpl::isClosed(const NyGeTol& tol) const
{
  return m_endParam - m_startParam >= kTwoPi - tol.equalPoint();
}

bool EllipImpl::isPlanar(NyGePlane& plane, const NyGeTol&) const
{
  plane.set(m_center, m_majorAxis, m_minorAxis);
  return true;
}

bool EllipImpl::isPeriodic(double& period) const
{
  period = kTwoPi;
  return isClosed(nyGeDefaultTol);
}

bool EllipImpl::area(const NyGeCurve3d&, double startParam, double endParam, double& value,
                     const NyGeTol&) const
{
  const double d = endParam - startParam;
  if (d > kTwoPi || d < -kTwoPi) return false;
  value = (d - std::sin(d)) * 0.5 * majorRadius() * m_minorRadius;
  return true;
}

bool EllipImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  const bool a = m_center.isEqualTo(m_center + m_majorAxis * majorRadius(), tol);
  const bool b = m_center.isEqualTo(m_center + m_minorAxis * m_minorRadius, nyGeDefaultTol);
  if ((a && b) || std::fabs(m_startParam - m_endParam) <= tol.equalPoint())
  {
    degenerateType = NyGe::kPosition3d;
    return true;
  }
  if (a || b)
  {
    degenerateType = NyGe::kLineSeg3d;
    return true;
  }
  return false;
}

void EllipImpl::getSplitCurves(double param, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  const double lo = m_startParam, hi = m_endParam;
  if (std::fabs(param - lo) <= 1e-10 || std::fabs(param - hi) <= 1e-10) return;
  if (param < lo)
  {
    double whole = 0.0;
    const double f = std::modf((lo - param) / kTwoPi, &whole);
    param += kTwoPi * (whole + (f != 0.0 ? 1.0 : 0.0));
  }
  else if (param > hi)
  {
    double whole = 0.0;
    const double f = std::modf((param - hi) / kTwoPi, &whole);
    param -= kTwoPi * (whole + (std::fabs(f) > 1e-10 ? 1.0 : 0.0));
  }
  if (param <= std::min(lo, hi) || param >= std::max(lo, hi)) return;
  EllipImpl* a = static_cast<EllipImpl*>(copy());
  a->m_startParam = lo;
  a->m_endParam = param;
  piece1 = new NyGeCurve3d(a);
  EllipImpl* b = static_cast<EllipImpl*>(copy());
  b->m_startParam = param;
  b->m_endParam = hi;
  piece2 = new NyGeCurve3d(b);
}

bool EllipImpl::hasStartPoint(NyGePoint3d& start) const
{
  start = evalPoint(m_startParam);
  return true;
}

bool EllipImpl::hasEndPoint(NyGePoint3d& end) const
{
  end = evalPoint(m_endParam);
  return true;
}

void EllipImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                   NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  const double span = toParam - fromParam;
  const double r1 = majorRadius(), r2 = m_minorRadius;
  const double r = r1 > r2 ? r1 : r2;
  double eps = approxEps;
  if (approxEps < 0 || approxEps > 2 * r) eps = r * 0.5;
  int k = 32;
  if (!(r >= -1e-10 && r <= 1e-10))
  {
    const double h = eps / r;
    double alpha;
    if (h <= 0)
      alpha = 0.19634954084936207;
    else if (h < 5e-6)
      alpha = 0.006283185307179587;
    else if (1 - h <= -1)
      alpha = kPi / 2;
    else
    {
      alpha = 2.0 * std::acos(1.0 - h);
      if (alpha > 0.7853981633974483) alpha = 0.7853981633974483;
    }
    if (alpha > 1e-10)
    {
      const double count = std::trunc(std::fabs(span) / alpha) + 1;
      k = count > 1500 ? 1500 : static_cast<int>(count);
    }
  }
  const double step = span / k;
  const unsigned int total = static_cast<unsigned int>(k + 1);
  points.setPhysicalLength(points.length() + total);
  if (params) params->setPhysicalLength(params->length() + total);
  // Sine and cosine advance by the rotation formulas.
  const double cs = std::cos(step), sn = std::sin(step);
  double c = std::cos(fromParam + m_paramToAngle), s = std::sin(fromParam + m_paramToAngle);
  double t = fromParam;
  for (int i = 0; i <= k; ++i)
  {
    points.append(m_center + m_majorAxis * (r1 * c) + m_minorAxis * (r2 * s));
    if (params) params->append(t);
    const double c2 = c * cs - s * sn;
    s = s * cs + c * sn;
    c = c2;
    t += step;
  }
}

// ---------------------------------------------------------------------------------------------
// Extents and blocks

void EllipImpl::reduceRange(const NyGeInterval& range, double& lower, double& upper) const
{
  double lo = range.lowerBound(), hi = range.upperBound();
  if (range.isBounded() && lo > hi) std::swap(lo, hi);
  if (!range.isBounded())
  {
    lo = m_startParam;
    hi = m_endParam;
  }
  const double len = hi - lo;
  double m = reduceIntoRange(lo);
  // A range that starts at the arc's end is read as starting one turn earlier.
  if (std::fabs(m - m_endParam) < 1e-13 && std::fabs(len) > 1e-13) m -= kTwoPi;
  lower = m;
  upper = m + len;
}

NyGeExtents3d EllipImpl::getGeomExtents(const NyGeInterval& range,
                                        const NyGeMatrix3d* transform) const
{
  double lo = 0, hi = 0;
  reduceRange(range, lo, hi);
  NyGeMatrix3d inv;
  if (transform) inv = transform->inverse();
  return nyGeEllipArcExtents(m_center, m_majorAxis, m_minorAxis, transform ? &inv : nullptr,
                             majorRadius(), m_minorRadius, lo + m_paramToAngle,
                             hi + m_paramToAngle);
}

NyGeBoundBlock3d EllipImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  const NyGeExtents3d ext = getGeomExtents(range, nullptr);
  NyGeBoundBlock3d block(ext.minPoint(), ext.maxPoint());
  block.enlarge(1e-8);
  return block;
}

namespace
{
// The oriented block of an arc with perpendicular axes over [lower, upper].
NyGeBoundBlock3d perpendicularArcBlock(const EllipImpl& arc, double lower, double upper)
{
  const double r1 = arc.majorRadius(), r2 = arc.m_minorRadius;
  const NyGeVector3d u = arc.m_majorAxis, v = arc.m_minorAxis, n = u.crossProduct(v);
  const NyGePoint3d c = arc.m_center;
  if (upper - lower >= 6.283185307079586)
  {
    const NyGePoint3d base = c - u * r1 - v * r2 - (u + v + n) * 1e-8;
    return NyGeBoundBlock3d(base, u * (2 * (r1 + 1e-8)), v * (2 * (r2 + 1e-8)), n * 2e-8);
  }
  double a0 = lower + arc.m_paramToAngle, a1 = upper + arc.m_paramToAngle;
  if (a0 > a1) std::swap(a0, a1);
  NyGePoint3d p0 = arc.evalPoint(a0 - arc.m_paramToAngle);
  const NyGePoint3d p1 = arc.evalPoint(a1 - arc.m_paramToAngle);
  const NyGeVector3d chord = p1 - p0;
  NyGeVector3d d = chord;
  NyGe::ErrorCondition status;
  d.normalizeWithStatus(nyGeDefaultTol, status);
  const NyGeVector3d side3 = n * -2e-8;
  if (r1 != r2)
  {
    NyGeVector3d e = chord.crossProduct(n);
    e.normalizeWithStatus(nyGeDefaultTol, status);
    NyGeMatrix3d frame;
    frame.setCoordSystem(p0, d, e, -n);
    const NyGeMatrix3d inv = frame.inverse();
    const NyGeExtents3d ext = nyGeEllipArcExtents(c, u, v, &inv, r1, r2, a0, a1);
    const NyGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    const NyGePoint3d base = p0 + d * (lo.x - 1e-8) + e * (lo.y - 1e-8) + n * 1e-8;
    return NyGeBoundBlock3d(base, d * (hi.x - lo.x + 2e-8), e * (hi.y - lo.y + 2e-8), side3);
  }
  const double sweep = upper - lower;
  NyGeVector3d side1 = chord, side2, e;
  if (sweep > 3.141592653589793 + 1e-10)
  {
    const double t = r2 - 0.5 * chord.length();
    const NyGeVector3d w = c - (p0 + chord * 0.5);
    p0 -= d * t;
    side1 = chord + d * (2 * t);
    e = w;
    e.normalizeGetLength(1e-300);
    side2 = e * (w.length() + r2);
  }
  else if (std::fabs(sweep - 3.141592653589793) <= 1e-10)
  {
    side2 = (p1 - c).crossProduct(n);
    e = side2;
    e.normalizeGetLength(1e-300);
  }
  else
  {
    const NyGeVector3d w = (p0 + chord * 0.5) - c;
    e = w;
    e.normalizeGetLength(1e-300);
    side2 = e * (r2 - w.length());
  }
  side1 += d * 2e-8;
  side2 += e * 2e-8;
  const NyGePoint3d base = p0 - d * 1e-8 - e * 1e-8 + n * 1e-8;
  return NyGeBoundBlock3d(base, side1, side2, side3);
}
} // namespace

NyGeBoundBlock3d EllipImpl::boundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  if (m_majorAxis.isPerpendicularTo(m_minorAxis, nyGeDefaultTol))
    return perpendicularArcBlock(*this, range.lowerBound(), range.upperBound());
  // Conjugate semi-diameters: the block of the same arc on its principal axes.
  EllipImpl* temp = static_cast<EllipImpl*>(copy());
  temp->m_minorRadius = std::fabs(m_minorRadius);
  temp->setMajorRadius(std::fabs(majorRadius()));
  temp->m_startParam = range.lowerBound();
  temp->m_endParam = range.upperBound();
  int status = 0;
  temp->orthogonalizeAxes(nyGeDefaultTol, status);
  NyGeBoundBlock3d block;
  try
  {
    if (status != 0) nyGeErrorFunc(eDegenerateGeometry);
    block = perpendicularArcBlock(*temp, range.lowerBound(), range.upperBound());
  }
  catch (...)
  {
    delete temp;
    throw;
  }
  delete temp;
  return block;
}

void EllipImpl::orthogonalizeAxes(const NyGeTol& tol, int& status)
{
  const double eps = tol.equalPoint(), eps2 = eps * eps;
  const double r1 = majorRadius(), r2 = m_minorRadius;
  const NyGeVector3d a = m_majorAxis * r1, b = m_minorAxis * r2;
  NyGeVector3d n = a.crossProduct(b);
  const double len = n.length();
  if (len > 0) n /= len;
  const NyGePoint3d p0 = evalPoint(m_startParam);
  const double sa = a.lengthSqrd(), sb = b.lengthSqrd();
  status = 0;
  if ((-sa * eps2 * sb <= len && len <= sa * eps2 * sb) || sa <= eps2 || sb <= eps2)
  {
    status = NyGe::kDegenerateGeometry;
    return;
  }
  const double g = a.dotProduct(b);
  if (std::fabs(g) <= r1 * eps * r2 && r1 >= r2 - 1e-10) return;
  NyGeVector3d a2 = a, b2 = b;
  if (std::fabs(g) > r1 * eps * r2)
  {
    if (std::fabs(r1 - r2) > eps)
    {
      const double tau = 2 * g / (sa - sb);
      const double q = 0.5 / std::sqrt(tau * tau + 1);
      const double cs = std::sqrt(0.5 + q);
      double sn = std::sqrt(0.5 - q);
      if (tau < 0) sn = -sn;
      a2 = a * cs + b * sn;
      b2 = b * cs - a * sn;
    }
    else
    {
      a2 = (a + b) / std::sqrt(2.0);
      b2 = (b - a) / std::sqrt(2.0);
    }
  }
  if (a2.lengthSqrd() < b2.lengthSqrd()) std::swap(a2, b2);
  const NyGeVector3d n2 = a2.crossProduct(b2);
  if (n.lengthSqrd() > eps2 && n2.lengthSqrd() > eps2 && n.isCodirectionalTo(-n2, tol)) b2 = -b2;
  const double la = a2.lengthSqrd(), lb = b2.lengthSqrd(), ln = n2.lengthSqrd();
  if ((ln <= la * eps2 * lb && ln >= -la * eps2 * lb) || la <= eps2 || lb <= eps2)
  {
    status = NyGe::kDegenerateGeometry;
    return;
  }
  setMajorRadius(a2.length());
  m_majorAxis = a2;
  m_majorAxis.normalizeGetLength(eps);
  m_minorRadius = b2.length();
  m_minorAxis = n.crossProduct(m_majorAxis);
  // The start point keeps its place.
  const double p = paramOf(p0, tol);
  m_paramToAngle = p - m_startParam + m_paramToAngle;
  while (m_startParam + m_paramToAngle < 0)
    m_paramToAngle += kTwoPi;
  while (m_startParam + m_paramToAngle >= kTwoPi)
    m_paramToAngle -= kTwoPi;
}
