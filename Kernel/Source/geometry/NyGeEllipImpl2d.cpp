// NyGeEllipImpl2d: the parametric operations shared by the 2D circular and elliptical arcs.
#include "NyGeEllipImpl2d.h"

#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeCircArc3d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeLinearEnt2d.h"
#include "NyGeMatrix2d.h"
#include "NyGeNurbUtils.h"

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
} // namespace

double NyGeEllipImpl2d::raiseByTurns(double start, double end)
{
  if (start > end)
  {
    double whole = 0.0;
    const double fraction = std::modf((start - end) / kTwoPi, &whole);
    end += kTwoPi * (fraction == 0.0 ? whole : whole + 1.0);
  }
  return end;
}

NyGePoint2d NyGeEllipImpl2d::pointAt(double parameter) const
{
  const double a = parameter + m_paramToAngle;
  return m_center + m_refVec * (majorRadius() * std::cos(a)) +
         m_minorAxis * (m_radius * std::sin(a));
}

bool NyGeEllipImpl2d::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeEllipImpl2d* o = static_cast<const NyGeEllipImpl2d*>(other);
  return m_center.isEqualTo(o->m_center, tol) && m_refVec.isEqualTo(o->m_refVec, tol) &&
         std::fabs(majorRadius() - o->majorRadius()) <= tol.equalVector() &&
         m_minorAxis.isEqualTo(o->m_minorAxis, tol) &&
         std::fabs(m_radius - o->m_radius) <= tol.equalVector() &&
         std::fabs(m_startParam - o->m_startParam) <= tol.equalPoint() &&
         std::fabs(m_endParam - o->m_endParam) <= tol.equalPoint() &&
         std::fabs(m_paramToAngle - o->m_paramToAngle) <= tol.equalPoint();
}

NyGeEntity2dImpl& NyGeEllipImpl2d::transformBy(const NyGeMatrix2d& m)
{
  m_center.transformBy(m);
  const double ra = majorRadius(), rb = m_radius;
  NyGeVector2d a = m_refVec * (ra != 0.0 ? std::fabs(ra) : 1.0);
  NyGeVector2d b = m_minorAxis * (rb != 0.0 ? std::fabs(rb) : 1.0);
  a = m * a;
  b = m * b;
  m_refVec = a;
  m_minorAxis = b;
  // The circular arc keeps one radius: written through both operations, the length of the
  // transformed second axis is the one that stays.
  if (ra != 0.0) setMajorRadius(m_refVec.normalizeGetLength(1e-300));
  if (rb != 0.0) m_radius = m_minorAxis.normalizeGetLength(1e-300);
  return *this;
}

NyGeEntity2dImpl& NyGeEllipImpl2d::translateBy(const NyGeVector2d& v)
{
  m_center += v;
  return *this;
}

void NyGeEllipImpl2d::getInterval(NyGeInterval& range) const
{
  range.set(m_startParam, m_endParam);
}

void NyGeEllipImpl2d::getInterval(NyGeInterval& range, NyGePoint2d& start, NyGePoint2d& end) const
{
  getInterval(range);
  start = pointAt(m_startParam);
  end = pointAt(m_endParam);
}

NyGeCurve2dImpl& NyGeEllipImpl2d::reverseParam()
{
  // P'(t) = P(s + e - t): A flips and the angle offset absorbs the mirrored parameter.
  m_refVec.negate();
  double o = kPi - m_startParam - m_endParam - m_paramToAngle;
  while (o > kPi)
    o -= kTwoPi;
  while (o < -kPi)
    o += kTwoPi;
  m_paramToAngle = o;
  return *this;
}

NyGeCurve2dImpl& NyGeEllipImpl2d::setInterval()
{
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

bool NyGeEllipImpl2d::setInterval(const NyGeInterval& range)
{
  if (!range.isBounded()) return false;
  m_endParam = range.upperBound();
  m_startParam = range.lowerBound();
  while (m_endParam < m_startParam)
    m_endParam += kTwoPi;
  return true;
}

double NyGeEllipImpl2d::moveNextToArc(double a) const
{
  const double s = m_startParam, e = m_endParam;
  if (s > a)
  {
    a = s - std::fmod(s - a, kTwoPi);
    if (s > a) a += kTwoPi;
  }
  if (a > e)
  {
    a = e + std::fmod(a - e, kTwoPi);
    if (a > e) a -= kTwoPi;
  }
  // In the gap the nearer end wins; a tie keeps the value below the start.
  if (a < s && s - a > std::fabs(e - a - kTwoPi)) a += kTwoPi;
  return a;
}

double NyGeEllipImpl2d::paramOf(const NyGePoint2d& point, const NyGeTol& tol) const
{
  if (point.isEqualTo(m_center, tol)) return 0.0;
  const NyGeVector2d d = point - m_center;
  const double x = d.dotProduct(m_refVec) / majorRadius();
  const double y = d.dotProduct(m_minorAxis) / m_radius;
  return moveNextToArc(std::atan2(y, x) - m_paramToAngle);
}

double NyGeEllipImpl2d::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                const NyGeTol& tol) const
{
  return paramOf(point, tol);
}

double NyGeEllipImpl2d::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                const NyGeInterval* range, const NyGeTol& tol) const
{
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  const double mid = (r.lowerBound() + r.upperBound()) * 0.5;
  double a = nyGeReducePeriodicParam(paramOf(point, tol), mid, kTwoPi);
  if (r.isBoundedAbove() && a > r.upperBound()) a = r.upperBound();
  if (r.isBoundedBelow() && a < r.lowerBound()) a = r.lowerBound();
  return a;
}

bool NyGeEllipImpl2d::isOn(const NyGePoint2d& point, double& parameter, const NyGeTol& tol) const
{
  parameter = paramOf(point, tol);
  const double t = 1e-12;
  if (parameter < m_startParam - t || parameter > m_endParam + t)
    return point.distanceTo(pointAt(m_startParam)) < tol.equalPoint() ||
           point.distanceTo(pointAt(m_endParam)) < tol.equalPoint();
  // Rounding of the evaluation grows with the radius.
  NyGeTol work = tol;
  const double floor = 8.881784197001252e-16 * m_radius;
  if (work.equalPoint() < floor) work.setEqualPoint(floor);
  return pointAt(parameter).isEqualTo(point, work);
}

bool NyGeEllipImpl2d::isOn(const NyGePoint2d& point, const NyGeTol& tol) const
{
  double parameter = 0.0;
  return isOn(point, parameter, tol);
}

bool NyGeEllipImpl2d::isOn(const NyGeCurve2d&, const NyGePoint2d& point, double& parameter,
                           const NyGeTol& tol) const
{
  return isOn(point, parameter, tol);
}

bool NyGeEllipImpl2d::isOn(double parameter, const NyGeTol& tol) const
{
  const double s = m_startParam, e = m_endParam;
  const double p = nyGeReducePeriodicParamToInterval(parameter, s, e, kTwoPi);
  double c = p;
  while (c < s)
    c += kTwoPi;
  double candidate = c;
  if (c > e)
  {
    double d = c;
    while (d > e)
      d -= kTwoPi;
    if (d >= s)
      candidate = d;
    else
      candidate = c - e >= s - d ? d : c;
  }
  return NyGeCurve2dImpl::isOn(candidate, tol);
}

bool NyGeEllipImpl2d::isClosed(const NyGeTol& tol) const
{
  return m_endParam - m_startParam >= kTwoPi - tol.equalPoint();
}

bool NyGeEllipImpl2d::isPeriodic(double& period) const
{
  period = kTwoPi;
  return isClosed(nyGeDefaultTol);
}

bool NyGeEllipImpl2d::area(const NyGeCurve2d&, double startParam, double endParam, double& value,
                           const NyGeTol&) const
{
  const double theta = endParam - startParam;
  if (theta > kTwoPi || theta < -kTwoPi) return false;
  value = (theta - std::sin(theta)) * 0.5 * majorRadius() * m_radius;
  return true;
}

void NyGeEllipImpl2d::getSplitCurves(double parameter, NyGeCurve2d*& piece1,
                                     NyGeCurve2d*& piece2) const
{
  piece1 = piece2 = nullptr;
  const double s = m_startParam, e = m_endParam;
  if (std::fabs(parameter - s) <= 1e-10 || std::fabs(parameter - e) <= 1e-10) return;
  double whole = 0.0;
  if (parameter < s)
  {
    const double fraction = std::modf((s - parameter) / kTwoPi, &whole);
    parameter += kTwoPi * (fraction != 0.0 ? whole + 1.0 : whole);
  }
  else if (parameter > e)
  {
    const double fraction = std::modf((parameter - e) / kTwoPi, &whole);
    parameter -= kTwoPi * (std::fabs(fraction) > 1e-10 ? whole + 1.0 : whole);
  }
  if (parameter <= std::fmin(s, e) || parameter >= std::fmax(s, e)) return;
  NyGeCurve2dImpl* first = static_cast<NyGeCurve2dImpl*>(copy());
  if (first)
  {
    first->setInterval(NyGeInterval(s, parameter, 1e-12));
    piece1 = newHandle(first);
  }
  NyGeCurve2dImpl* second = static_cast<NyGeCurve2dImpl*>(copy());
  if (second)
  {
    second->setInterval(NyGeInterval(parameter, e, 1e-12));
    piece2 = newHandle(second);
  }
}

bool NyGeEllipImpl2d::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  const bool a = (m_center + m_refVec * majorRadius()).isEqualTo(m_center, tol);
  const bool b = (m_center + m_minorAxis * m_radius).isEqualTo(m_center, nyGeDefaultTol);
  if ((a && b) || std::fabs(m_startParam - m_endParam) <= tol.equalPoint())
  {
    degenerateType = NyGe::kPosition2d;
    return true;
  }
  if (a || b)
  {
    degenerateType = NyGe::kLineSeg2d;
    return true;
  }
  return false;
}

NyGeExtents2d NyGeEllipImpl2d::getGeomExtents(const NyGeInterval& range,
                                              const NyGeMatrix2d* transform) const
{
  NyGeInterval r = range;
  if (r == NyGeInterval()) getInterval(r);
  if (r.isBounded() && r.lowerBound() > r.upperBound()) r.set(r.upperBound(), r.lowerBound());
  const double span = r.upperBound() - r.lowerBound();
  double lower = moveNextToArc(r.lowerBound());
  if (std::fabs(lower - m_endParam) < 1e-13 && std::fabs(span) > 1e-13) lower -= kTwoPi;
  NyGeMatrix2d frame;
  if (transform) frame = transform->inverse();
  return nyGeEllipArcExtents(m_center, m_refVec, m_minorAxis, transform ? &frame : nullptr,
                             majorRadius(), m_radius, lower + m_paramToAngle,
                             lower + span + m_paramToAngle);
}

NyGeBoundBlock2d NyGeEllipImpl2d::orthoBoundBlock(const NyGeInterval& range) const
{
  const NyGeExtents2d ext = getGeomExtents(range, nullptr);
  NyGeBoundBlock2d block(ext.minPoint(), ext.maxPoint());
  block.swell(1e-8);
  return block;
}

NyGeBoundBlock2d NyGeEllipImpl2d::boundBlock(const NyGeInterval& range) const
{
  // An unbounded range has no block; reported as the kit error every other curve raises.
  if (!range.isBounded()) throw NyError(eInfinite);
  const double margin = 1e-8;
  const double ra = majorRadius(), rb = m_radius;
  double lo = range.lowerBound() + m_paramToAngle, hi = range.upperBound() + m_paramToAngle;
  if (lo > hi)
  {
    const double t = lo;
    lo = hi;
    hi = t;
  }
  const NyGeVector2d a = m_refVec * ra, b = m_minorAxis * rb;
  NyGeVector2d u, w;
  if (hi - lo >= kTwoPi - 1e-10)
  {
    if (m_refVec.isPerpendicularTo(m_minorAxis))
    {
      const NyGePoint2d base = m_center - m_refVec * (ra + margin) - m_minorAxis * (rb + margin);
      return NyGeBoundBlock2d(base, m_refVec * (2 * (ra + margin)),
                              m_minorAxis * (2 * (rb + margin)));
    }
    // Conjugate semi-axes: the principal directions are at the angle phi with
    // tan 2 phi = 2 (a . b) / (|a|^2 - |b|^2).
    const double phi = 0.5 * std::atan2(2 * a.dotProduct(b), a.lengthSqrd() - b.lengthSqrd());
    if (a.length() <= nyGeDefaultTol.equalPoint() || b.length() <= nyGeDefaultTol.equalPoint())
      nyGeErrorFunc(eDegenerateGeometry);
    u = a * std::cos(phi) + b * std::sin(phi);
    u.normalizeGetLength(1e-300);
  }
  else
  {
    // The chord frame: the block runs along the chord and across it towards the arc.
    const NyGePoint2d s = m_center + a * std::cos(lo) + b * std::sin(lo);
    const NyGePoint2d e = m_center + a * std::cos(hi) + b * std::sin(hi);
    u = e - s;
    if (u.normalizeGetLength(1e-300) == 0.0) u = m_refVec;
  }
  w = isClockWise() ? NyGeVector2d(-u.y, u.x) : NyGeVector2d(u.y, -u.x);
  // Extents in the frame (u, w) at the origin: the frame's inverse maps world to frame.
  NyGeMatrix2d frame;
  frame.setCoordSystem(NyGePoint2d::originPoint, u, w);
  const NyGeExtents2d ext =
      nyGeEllipArcExtents(m_center, m_refVec, m_minorAxis, &frame, ra, rb, lo, hi);
  const NyGePoint2d base =
      NyGePoint2d::originPoint + u * (ext.minPoint().x - margin) + w * (ext.minPoint().y - margin);
  return NyGeBoundBlock2d(base, u * (ext.maxPoint().x - ext.minPoint().x + 2 * margin),
                          w * (ext.maxPoint().y - ext.minPoint().y + 2 * margin));
}

bool NyGeEllipImpl2d::hasStartPoint(NyGePoint2d& start) const
{
  start = pointAt(m_startParam);
  return true;
}

bool NyGeEllipImpl2d::hasEndPoint(NyGePoint2d& end) const
{
  end = pointAt(m_endParam);
  return true;
}

void NyGeEllipImpl2d::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  if (!values || numDeriv < 0) return;
  const double theta = parameter + m_paramToAngle;
  const double table[4] = {std::sin(theta), std::cos(theta), -std::sin(theta), -std::cos(theta)};
  const double ra = majorRadius(), rb = m_radius;
  const int direct = numDeriv < 3 ? numDeriv : 3;
  for (int k = 0; k <= direct; ++k)
  {
    const NyGeVector2d v = m_refVec * (ra * table[(k + 1) % 4]) + m_minorAxis * (rb * table[k % 4]);
    values[k].set(v.x, v.y);
  }
  // The derivatives repeat with period four; entry 4 copies the point before the centre is added.
  for (int k = 0; k + 4 <= numDeriv; ++k)
    values[k + 4] = values[k];
  values[0] += m_center.asVector();
}

void NyGeEllipImpl2d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                         NyGePoint2dArray& points, NyGeDoubleArray* params) const
{
  const double span = toParam - fromParam;
  const double ra = majorRadius(), rb = m_radius;
  const double r = ra > rb ? ra : rb;
  if (approxEps < 0.0 || approxEps > 2.0 * r) approxEps = r * 0.5;
  int steps = 32;
  if (std::fabs(r) > 1e-10)
  {
    const double f = approxEps / r;
    double angle;
    if (f <= 0.0)
      angle = 0.19634954084936207;
    else if (f < 5e-6)
      angle = 0.006283185307179587;
    else if (1.0 - f <= -1.0)
      angle = kPi / 2;
    else
    {
      // The chord-height rule on a circle of radius r, capped at a quarter of a half turn.
      angle = 2.0 * std::acos(1.0 - f);
      if (angle > 0.7853981633974483) angle = 0.7853981633974483;
    }
    if (angle > 1e-10)
    {
      const double n = std::floor(std::fabs(span) / angle);
      steps = n + 1 < 1500 ? static_cast<int>(n) + 1 : 1500;
    }
  }
  const double step = span / steps;
  const double cs = std::cos(step), sn = std::sin(step);
  double c = std::cos(fromParam + m_paramToAngle), s = std::sin(fromParam + m_paramToAngle);
  double t = fromParam;
  const NyGeVector2d a = m_refVec * ra, b = m_minorAxis * rb;
  for (int i = 0; i <= steps; ++i)
  {
    points.append(m_center + a * c + b * s);
    if (params) params->append(t);
    const double nc = c * cs - s * sn;
    s = s * cs + c * sn;
    c = nc;
    t += step;
  }
}

NyGeEllipImpl2d& NyGeEllipImpl2d::setAxes(const NyGeVector2d& axis1, const NyGeVector2d& axis2)
{
  m_refVec = axis1;
  m_minorAxis = axis2;
  m_refVec.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  return *this;
}

NyGeCurve3dImpl* NyGeEllipImpl2d::convertTo3d() const
{
  EllipImpl* target = nullptr;
  if (type() == NyGe::kCircArc2d)
    target = new NyGeCircArc3dImpl();
  else
    target = new NyGeEllipArc3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeEllipImpl2d::convertTo3d(NyGeCurve3dImpl& target) const
{
  const NyGe::EntityKind to = target.type();
  const bool allowed =
      to == NyGe::kEllipArc3d || (to == NyGe::kCircArc3d && type() == NyGe::kCircArc2d);
  if (!allowed) throw NyError(eNotThatKindOfClass);
  // The 3D arc's normal is A x B: (0, 0, 1) counter-clockwise, (0, 0, -1) clockwise.
  EllipImpl& arc = static_cast<EllipImpl&>(target);
  arc.m_center.set(m_center.x, m_center.y, 0.0);
  arc.m_majorAxis.set(m_refVec.x, m_refVec.y, 0.0);
  arc.m_minorAxis.set(m_minorAxis.x, m_minorAxis.y, 0.0);
  arc.setMajorRadius(majorRadius());
  arc.m_minorRadius = m_radius;
  arc.m_startParam = m_startParam;
  arc.m_endParam = m_endParam;
  arc.m_paramToAngle = m_paramToAngle;
  return target;
}

bool NyGeEllipImpl2d::keepOnBoth(const NyGeLinearEnt2dImpl& line, const NyGePoint2d* candidates,
                                 int n, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                                 const NyGeTol& tol) const
{
  NyGePoint2d kept[2];
  count = 0;
  for (int i = 0; i < n && i < 2; ++i)
  {
    const NyGePoint2d& c = candidates[i];
    if (line.type() != NyGe::kLine2d && !line.isOn(c, tol)) continue;
    if (!isOn(c, tol)) continue;
    kept[count++] = c;
  }
  if (count > 0) p1 = kept[0];
  if (count > 1) p2 = kept[1];
  return count > 0;
}
