// NyGeEllipArc2d: constructions, closest points, intersections and tangent directions of the 2D
// elliptical arc.
#include "NyGeEllipArc2d.h"

#include "NyGeCircArc2d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeIntersectionUtils.h"
#include "NyGeLine2d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeEllipArc2dImpl)

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
} // namespace

NyGeEllipArc2dImpl::NyGeEllipArc2dImpl(const NyGeCircArc2dImpl& arc)
{
  set(arc);
}

bool NyGeEllipArc2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kEllipArc2d || NyGeCurve2dImpl::isKindOf(kind);
}

NyGeCurve2d* NyGeEllipArc2dImpl::newHandle(NyGeCurve2dImpl* impl) const
{
  return new NyGeEllipArc2d(static_cast<NyGeEllipArc2dImpl*>(impl));
}

NyGePoint2d NyGeEllipArc2dImpl::closestPointTo(const NyGeCurve2d&, const NyGePoint2d& point,
                                               double* parameter, const NyGeInterval* range,
                                               const NyGeTol&) const
{
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  const NyGeVector2d d = point - m_center;
  const double radii[2] = {m_majorRadius, m_radius};
  const double local[2] = {d.dotProduct(m_refVec), d.dotProduct(m_minorAxis)};
  const double a = nyGeEllipseClosestAngle(radii, local, m_paramToAngle + r.lowerBound(),
                                           m_paramToAngle + r.upperBound());
  double t = a - m_paramToAngle;
  if (r.isBoundedAbove() && t > r.upperBound()) t = r.upperBound();
  if (r.isBoundedBelow() && t < r.lowerBound()) t = r.lowerBound();
  if (parameter) *parameter = t;
  return pointAt(t);
}

double NyGeEllipArc2dImpl::length(double fromParam, double toParam, double tol) const
{
  // Five-point Gauss-Legendre on pieces of at most an eighth of a turn, halved while the two
  // halves disagree with the whole.
  static const double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                              -0.9061798459386640};
  static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                              0.2369268850561891, 0.2369268850561891};
  const NyGeVector2d a = m_refVec * m_majorRadius, b = m_minorAxis * m_radius;
  const auto speed = [&](double t)
  {
    const double angle = t + m_paramToAngle;
    return (b * std::cos(angle) - a * std::sin(angle)).length();
  };
  const auto gauss = [&](double lo, double hi)
  {
    const double mid = (lo + hi) * 0.5, half = (hi - lo) * 0.5;
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
      sum += w[i] * speed(mid + half * x[i]);
    return sum * half;
  };
  const double eps = tol > 1e-14 ? tol : 1e-14;
  struct Piece
  {
    double lo, hi, value;
    int depth;
  };
  const double span = toParam - fromParam;
  const int pieces = static_cast<int>(std::ceil(std::fabs(span) / (kPi / 4))) + 1;
  double total = 0.0;
  for (int k = 0; k < pieces; ++k)
  {
    const double lo = fromParam + span * k / pieces, hi = fromParam + span * (k + 1) / pieces;
    Piece stack[64];
    int top = 0;
    stack[top++] = {lo, hi, gauss(lo, hi), 0};
    while (top > 0)
    {
      const Piece p = stack[--top];
      const double mid = (p.lo + p.hi) * 0.5;
      const double left = gauss(p.lo, mid), right = gauss(mid, p.hi);
      if (std::fabs(left + right - p.value) <= eps / pieces || p.depth >= 30 || top + 2 > 64)
        total += left + right;
      else
      {
        stack[top++] = {p.lo, mid, left, p.depth + 1};
        stack[top++] = {mid, p.hi, right, p.depth + 1};
      }
    }
  }
  return total;
}

double NyGeEllipArc2dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                         double tol) const
{
  const double target = posParamDir ? length : -length;
  const NyGeVector2d a = m_refVec * m_majorRadius, b = m_minorAxis * m_radius;
  const auto speed = [&](double t)
  {
    const double angle = t + m_paramToAngle;
    return (b * std::cos(angle) - a * std::sin(angle)).length();
  };
  const double mean = (m_majorRadius + m_radius) * 0.5;
  if (mean <= 0.0) return datumParam;
  // Newton on the length from the datum, started from the mean radius.
  double t = datumParam + target / mean;
  const double eps = tol > 1e-12 ? tol : 1e-12;
  for (int i = 0; i < 50; ++i)
  {
    const double f = this->length(datumParam, t, eps * 1e-2) - target;
    const double v = speed(t);
    if (std::fabs(f) <= eps || v <= 1e-300) break;
    double step = f / v;
    // A flat stretch of a thin ellipse can throw Newton far: no step beyond a quarter turn.
    if (step > kPi / 2) step = kPi / 2;
    if (step < -kPi / 2) step = -kPi / 2;
    t -= step;
  }
  return t;
}

bool NyGeEllipArc2dImpl::intersectWith(const NyGeLinearEnt2dImpl& line, int& count, NyGePoint2d& p1,
                                       NyGePoint2d& p2, const NyGeTol& tol) const
{
  NyGePoint2d candidates[2];
  int n = 0;
  nyGeLineEllipseIntersect(line.pointOnLine(), line.direction(), m_center, m_refVec, m_minorAxis,
                           m_majorRadius, m_majorRadius / m_radius, n, candidates, tol);
  return keepOnBoth(line, candidates, n, count, p1, p2, tol);
}

NyGeEllipArc2dImpl& NyGeEllipArc2dImpl::set(const NyGePoint2d& center,
                                            const NyGeVector2d& majorAxis,
                                            const NyGeVector2d& minorAxis, double majorRadius,
                                            double minorRadius, double startAngle, double endAngle)
{
  m_center = center;
  m_refVec = majorRadius < 0.0 ? -majorAxis : majorAxis;
  m_minorAxis = minorRadius < 0.0 ? -minorAxis : minorAxis;
  m_refVec.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  m_radius = std::fabs(minorRadius);
  setMajorRadius(std::fabs(majorRadius));
  m_paramToAngle = 0.0;
  m_startParam = startAngle;
  m_endParam = raiseByTurns(startAngle, endAngle);
  return *this;
}

NyGeEllipArc2dImpl& NyGeEllipArc2dImpl::set(const NyGePoint2d& center,
                                            const NyGeVector2d& majorAxis,
                                            const NyGeVector2d& minorAxis, double majorRadius,
                                            double minorRadius)
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi);
  m_refVec = majorRadius < 0.0 ? -majorAxis : majorAxis;
  m_minorAxis = minorRadius < 0.0 ? -minorAxis : minorAxis;
  m_refVec.normalizeGetLength(nyGeDefaultTol.equalVector());
  m_minorAxis.normalizeGetLength(nyGeDefaultTol.equalVector());
  return *this;
}

NyGeEllipArc2dImpl& NyGeEllipArc2dImpl::set(const NyGeCircArc2dImpl& arc)
{
  m_center = arc.m_center;
  m_refVec.set(1.0, 0.0);
  m_minorAxis.set(0.0, 1.0);
  m_majorRadius = m_radius = arc.m_radius;
  // The circle's reference direction becomes an angle offset on the world axes.
  double b = arc.m_refVec.angle();
  if (arc.isClockWise())
  {
    m_minorAxis.set(0.0, -1.0);
    b = -b;
  }
  const double s = arc.m_paramToAngle + arc.m_startParam + b;
  const double e = raiseByTurns(s, arc.m_paramToAngle + arc.m_endParam + b);
  m_startParam = s - m_paramToAngle;
  m_endParam = e - m_paramToAngle;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGeEllipArc2d::NyGeEllipArc2d() : NyGeCurve2d(new NyGeEllipArc2dImpl()) {}

NyGeEllipArc2d::NyGeEllipArc2d(const NyGeEllipArc2d& other)
    : NyGeCurve2d(new NyGeEllipArc2dImpl(*other.ellipImpl()))
{
}

NyGeEllipArc2d::NyGeEllipArc2d(const NyGeCircArc2d& arc)
    : NyGeCurve2d(new NyGeEllipArc2dImpl(*arc.arcImpl()))
{
}

NyGeEllipArc2d::NyGeEllipArc2d(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                               const NyGeVector2d& minorAxis, double majorRadius,
                               double minorRadius)
    : NyGeCurve2d(new NyGeEllipArc2dImpl())
{
  ellipImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi);
}

NyGeEllipArc2d::NyGeEllipArc2d(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                               const NyGeVector2d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : NyGeCurve2d(new NyGeEllipArc2dImpl())
{
  ellipImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

NyGeEllipArc2d& NyGeEllipArc2d::operator=(const NyGeEllipArc2d& other)
{
  if (type() == NyGe::kEllipArc2d && other.type() == NyGe::kEllipArc2d)
    *ellipImpl() = *other.ellipImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

bool NyGeEllipArc2d::isCircular(const NyGeTol& tol) const
{
  const NyGeEllipArc2dImpl* e = ellipImpl();
  return std::fabs(e->m_refVec.dotProduct(e->m_minorAxis)) <= tol.equalVector() &&
         std::fabs(e->m_majorRadius - e->m_radius) <= tol.equalPoint();
}

bool NyGeEllipArc2d::isInside(const NyGePoint2d& point, const NyGeTol& tol) const
{
  const NyGeEllipArc2dImpl* e = ellipImpl();
  const double ra = e->m_majorRadius, rb = e->m_radius;
  const double dist = point.distanceTo(e->m_center);
  if (dist < rb + tol.equalPoint()) return true;
  if (dist >= ra + tol.equalPoint()) return false;
  // The ellipse point in the direction of the given point, by the angle from the major axis.
  const double alpha = (point - e->m_center).angleTo(e->m_refVec);
  double theta;
  if (std::fabs(alpha) <= 1e-12)
    theta = 0.0;
  else if (std::fabs(alpha - kTwoPi) <= 1e-12)
    theta = kTwoPi;
  else
  {
    theta = std::atan2(std::sin(alpha), (rb / ra) * std::cos(alpha));
    if (std::fabs(theta - alpha) >= kPi)
      theta += kTwoPi * std::floor((alpha - theta) / kTwoPi + 0.5);
  }
  const NyGeVector2d q =
      e->m_refVec * (ra * std::cos(theta)) + e->m_minorAxis * (rb * std::sin(theta));
  return q.length() + tol.equalPoint() > dist;
}

NyGeExtents2d NyGeEllipArc2d::getGeomExtents() const
{
  NyGeInterval range;
  ellipImpl()->getInterval(range);
  return ellipImpl()->getGeomExtents(range, nullptr);
}

void NyGeEllipArc2d::getParallelTangentOffsets(const NyGeVector2d& direction,
                                               NyGeDoubleArray& offsets) const
{
  const NyGeEllipArc2dImpl* e = ellipImpl();
  const double a = -e->m_majorRadius * e->m_refVec.crossProduct(direction);
  const double b = e->m_radius * e->m_minorAxis.crossProduct(direction);
  double angles[2] = {0.0, kPi};
  if (std::fabs(b) > 1e-10)
  {
    const double root = std::sqrt(a * a + b * b);
    angles[0] = 2.0 * std::atan2(a + root, b);
    angles[1] = 2.0 * std::atan2(a - root, b);
  }
  const double start = e->m_startParam + e->m_paramToAngle;
  const double span = std::fabs(e->m_endParam - e->m_startParam);
  for (double angle : angles)
  {
    double d = angle - start;
    if (e->m_endParam < e->m_startParam) d = -d;
    while (d < 0.0)
      d += kTwoPi;
    if (d <= span) offsets.append(d);
  }
}

bool NyGeEllipArc2d::intersectWith(const NyGeLinearEnt2d& line, int& count, NyGePoint2d& p1,
                                   NyGePoint2d& p2, const NyGeTol& tol) const
{
  return ellipImpl()->intersectWith(*line.linearImpl(), count, p1, p2, tol);
}

NyGeEllipArc2d& NyGeEllipArc2d::setCenter(const NyGePoint2d& center)
{
  ellipImpl()->m_center = center;
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::setMajorRadius(double radius)
{
  ellipImpl()->setMajorRadius(std::fabs(radius));
  if (radius < 0.0) ellipImpl()->m_refVec.negate();
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::setMinorRadius(double radius)
{
  ellipImpl()->m_radius = std::fabs(radius);
  if (radius < 0.0) ellipImpl()->m_minorAxis.negate();
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::setAxes(const NyGeVector2d& majorAxis,
                                        const NyGeVector2d& minorAxis)
{
  ellipImpl()->setAxes(majorAxis, minorAxis);
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::setAngles(double startAngle, double endAngle)
{
  NyGeEllipArc2dImpl* e = ellipImpl();
  endAngle = NyGeEllipImpl2d::raiseByTurns(startAngle, endAngle);
  e->m_startParam = startAngle - e->m_paramToAngle;
  e->m_endParam = endAngle - e->m_paramToAngle;
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::set(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                                    const NyGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius)
{
  ellipImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kTwoPi);
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::set(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                                    const NyGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius, double startAngle, double endAngle)
{
  ellipImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
  return *this;
}

NyGeEllipArc2d& NyGeEllipArc2d::set(const NyGeCircArc2d& arc)
{
  ellipImpl()->set(*arc.arcImpl());
  return *this;
}
