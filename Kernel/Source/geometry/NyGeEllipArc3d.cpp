// NyGeEllipArc3d: the 3D elliptical arc: setters, parameter and point tests for skewed axes,
// length, joining, tangent parameters, exact box, projection, closest points and intersections.
#include "NyGeEllipArc3d.h"

#include "NyGeEllipArc2d.h"

#include "NyError.h"
#include "NyGeCircArc3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeIntersectionUtils.h"
#include "NyGeLine2d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeLinearEnt3d.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeReplay.h"
#include "NyGeTessellationUtils.h"

#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeEllipArc3dImpl)

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

bool withinInterval(double t, const NyGeInterval& r)
{
  if (r.isBoundedBelow() && t < r.lowerBound() - r.tolerance()) return false;
  if (r.isBoundedAbove() && t > r.upperBound() + r.tolerance()) return false;
  return true;
}

// The foot of a point on a plane given by a point and a unit normal.
NyGePoint3d footOnPlane(const NyGePoint3d& p, const NyGePoint3d& origin, const NyGeVector3d& n)
{
  return p - n * (p - origin).dotProduct(n);
}
} // namespace

bool NyGeEllipArc3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kEllipArc3d || NyGeCurve3dImpl::isKindOf(kind);
}

// ---------------------------------------------------------------------------------------------
// Setters and copies

NyGeEllipArc3dImpl& NyGeEllipArc3dImpl::set(const NyGePoint3d& center,
                                            const NyGeVector3d& majorAxis,
                                            const NyGeVector3d& minorAxis, double majorRadius,
                                            double minorRadius)
{
  m_center = center;
  m_majorAxis = majorRadius < 0 ? -majorAxis : majorAxis;
  m_minorAxis = minorRadius < 0 ? -minorAxis : minorAxis;
  m_majorAxis.normalizeGetLength(nyGeDefaultTol.equalVector());
  m_minorAxis.normalizeGetLength(nyGeDefaultTol.equalVector());
  m_minorRadius = std::fabs(minorRadius);
  setMajorRadius(std::fabs(majorRadius));
  m_paramToAngle = 0.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

NyGeEllipArc3dImpl& NyGeEllipArc3dImpl::set(const NyGePoint3d& center,
                                            const NyGeVector3d& majorAxis,
                                            const NyGeVector3d& minorAxis, double majorRadius,
                                            double minorRadius, double startAng, double endAng)
{
  m_center = center;
  m_majorAxis = majorRadius < 0 ? -majorAxis : majorAxis;
  m_minorAxis = minorRadius < 0 ? -minorAxis : minorAxis;
  m_majorAxis.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  m_minorRadius = std::fabs(minorRadius);
  setMajorRadius(std::fabs(majorRadius));
  m_paramToAngle = 0.0;
  raiseEndByTurns(startAng, endAng);
  m_startParam = startAng;
  m_endParam = endAng;
  return *this;
}

void NyGeEllipArc3dImpl::setAngles(double startAng, double endAng)
{
  raiseEndByTurns(startAng, endAng);
  m_startParam = startAng - m_paramToAngle;
  m_endParam = endAng - m_paramToAngle;
}

void NyGeEllipArc3dImpl::copyFrom(const EllipImpl& arc)
{
  if (&arc == this) return;
  m_center = arc.m_center;
  m_majorAxis = arc.m_majorAxis;
  m_minorAxis = arc.m_minorAxis;
  m_minorRadius = arc.m_minorRadius;
  m_startParam = arc.m_startParam;
  m_endParam = arc.m_endParam;
  m_paramToAngle = arc.m_paramToAngle;
  m_majorRadius = arc.majorRadius();
}

void NyGeEllipArc3dImpl::assign(const EllipImpl& arc)
{
  if (&arc == this) return;
  NyGeCurve3dImpl::operator=(arc);
  m_center = arc.m_center;
  m_majorAxis = arc.m_majorAxis;
  m_minorAxis = arc.m_minorAxis;
  setMajorRadius(arc.majorRadius());
  m_minorRadius = arc.m_minorRadius;
  m_startParam = arc.m_startParam;
  m_endParam = arc.m_endParam;
  m_paramToAngle = arc.m_paramToAngle;
}

bool NyGeEllipArc3dImpl::isCircular(const NyGeTol& tol) const
{
  return std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol.equalVector() &&
         std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

NyGeVector3d NyGeEllipArc3dImpl::tangentDirection(double param) const
{
  const double a = param + m_paramToAngle;
  NyGeVector3d d =
      m_majorAxis * (-m_majorRadius * std::sin(a)) + m_minorAxis * (m_minorRadius * std::cos(a));
  d.normalizeGetLength(nyGeDefaultTol.equalVector());
  return d;
}

bool NyGeEllipArc3dImpl::isInside(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const double eps = tol.equalPoint();
  const NyGeVector3d v = point - m_center;
  const double d = v.length();
  if (d < m_minorRadius + eps) return true;
  if (d >= m_majorRadius + eps) return false;
  const double phi = v.angleTo(m_majorAxis);
  double psi = 0.0;
  if (std::fabs(phi) > 1e-12)
  {
    psi = std::atan2(std::sin(phi), (m_minorRadius / m_majorRadius) * std::cos(phi));
    psi -= kTwoPi * std::floor((psi - phi) / kTwoPi + 0.5);
  }
  const double r = (m_majorAxis * (m_majorRadius * std::cos(psi)) +
                    m_minorAxis * (m_minorRadius * std::sin(psi)))
                       .length();
  return d < r + eps;
}

// ---------------------------------------------------------------------------------------------
// Parameters, point tests, length

namespace
{
// The eccentric angle of a point relative to conjugate axes (before the angle offset); false
// when the frame is too thin to tell.
bool skewedAngle(const NyGeEllipArc3dImpl& arc, const NyGeVector3d& w, double& a)
{
  const NyGeVector3d u = arc.m_majorAxis, v = arc.m_minorAxis;
  const NyGeVector3d n = u.crossProduct(v);
  const NyGeVector3d U = v.crossProduct(n), V = u.crossProduct(n);
  const double c1 = arc.m_majorRadius * u.dotProduct(U), c2 = arc.m_minorRadius * v.dotProduct(V);
  a = 0.0;
  if (std::fabs(c1) > 1e-10 && std::fabs(c2) > 1e-10)
    a = std::atan2(w.dotProduct(V) / c2, w.dotProduct(U) / c1);
  return true;
}
} // namespace

double NyGeEllipArc3dImpl::paramOf(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const NyGeVector3d w = point - m_center;
  double a = 0.0;
  if (std::fabs(m_minorRadius * m_minorAxis.dotProduct(m_majorAxis)) > 1e-10)
    skewedAngle(*this, w, a);
  else
    return EllipImpl::paramOf(point, tol);
  return reduceIntoRange(a - m_paramToAngle);
}

bool NyGeEllipArc3dImpl::isOn(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const double eps = tol.equalPoint();
  const NyGePoint3d s = evalPoint(m_startParam), e = evalPoint(m_endParam);
  if (point.isEqualTo(s, tol) || point.isEqualTo(e, tol)) return true;
  NyGePlane plane;
  plane.set(m_center, m_majorAxis, m_minorAxis);
  if (!plane.isOn(point, tol)) return false;
  const NyGeVector3d w = point - m_center;
  double a = 0.0;
  if (std::fabs(m_minorRadius * m_minorAxis.dotProduct(m_majorAxis)) > eps)
    skewedAngle(*this, w, a);
  else
    a = std::atan2(w.dotProduct(m_minorAxis) / m_minorRadius,
                   w.dotProduct(m_majorAxis) / m_majorRadius);
  a -= m_paramToAngle;
  if (!evalPoint(a).isEqualTo(point, tol)) return false;
  while (m_startParam > a)
    a += kTwoPi;
  while (a > m_endParam)
    a -= kTwoPi;
  // In the gap of the arc only the end points count, which were tested above.
  return a >= m_startParam;
}

namespace
{
double speedOf(const void* context, double t)
{
  NyGePoint3d d[2];
  static_cast<const NyGeEllipArc3dImpl*>(context)->evaluate(1, d, t);
  return d[1].asVector().length();
}
} // namespace

double NyGeEllipArc3dImpl::length(double fromParam, double toParam, double tol) const
{
  if (fromParam > toParam) std::swap(fromParam, toParam);
  if (std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol &&
      std::fabs(m_majorRadius - m_minorRadius) <= tol)
    return (toParam - fromParam) * m_minorRadius;
  return nyGeArcLengthIntegrate(&speedOf, this, fromParam, toParam, tol);
}

NyGeEllipArc3dImpl& NyGeEllipArc3dImpl::joinWith(const NyGeEllipArc3dImpl& other,
                                                 const NyGeTol& tol)
{
  const NyGePoint3d s1 = evalPoint(m_startParam), e1 = evalPoint(m_endParam);
  const NyGePoint3d s2 = other.evalPoint(other.m_startParam),
                    e2 = other.evalPoint(other.m_endParam);
  auto refuse = [this]() -> NyGeEllipArc3dImpl&
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  };
  if (!m_center.isEqualTo(other.m_center, tol) ||
      !other.normal().isCodirectionalTo(normal(), tol) || !e1.isEqualTo(s2, tol))
    return refuse();
  if (!s1.isEqualTo(e2, tol) && !isClosed(tol))
  {
    if ((isOn(e2, tol) && !e2.isEqualTo(e1, nyGeDefaultTol)) ||
        (other.isOn(s1, tol) && !s1.isEqualTo(s2, nyGeDefaultTol)))
      return refuse();
  }
  const double w = tol.equalVector();
  double phi = 0.0;
  if (std::fabs(m_majorRadius - other.m_majorRadius) <= w &&
      std::fabs(m_minorRadius - other.m_minorRadius) <= w)
    phi = m_majorAxis.angleTo(other.m_majorAxis);
  else if (std::fabs(m_majorRadius - other.m_minorRadius) <= w &&
           std::fabs(m_minorRadius - other.m_majorRadius) <= w)
    phi = m_majorAxis.angleTo(other.m_minorAxis);
  else
    return refuse();
  if (!isCircular(tol) &&
      !(std::fabs(phi) <= w || std::fabs(phi - kPi) <= w || std::fabs(phi - kTwoPi) <= w))
    return refuse();
  double s = m_startParam + m_paramToAngle;
  double e = m_endParam + m_paramToAngle + (other.m_endParam - other.m_startParam);
  raiseEndByTurns(s, e);
  m_startParam = s - m_paramToAngle;
  m_endParam = e - m_paramToAngle;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Tangent parameters, box, projection

namespace
{
// The frame in which a tangent direction is its angle: x = R2 v, y = -R1 u, z = -n.
NyGeMatrix3d unitCircleFrame(const NyGeEllipArc3dImpl& arc)
{
  NyGeMatrix3d m;
  m.setCoordSystem(NyGePoint3d(0, 0, 0), arc.m_minorAxis * arc.m_minorRadius,
                   arc.m_majorAxis * -arc.m_majorRadius, -arc.normal());
  return m;
}
} // namespace

NyResult NyGeEllipArc3dImpl::getParamsOfTangentParallelTo(const NyGeVector3d& vector,
                                                          NyGeDoubleArray& params) const
{
  double s0 = m_startParam;
  while (s0 < 0)
    s0 += kTwoPi;
  while (s0 > kTwoPi)
    s0 -= kTwoPi;
  NyGeVector3d w = vector;
  w.transformBy(unitCircleFrame(*this).inverse());
  const double r = m_minorRadius > m_majorRadius ? m_minorRadius : m_majorRadius;
  w.set(w.x * r, w.y * r, 0.0);
  if (w.isZeroLength(nyGeDefaultTol)) return eDegenerateGeometry;
  const double s = NyGeVector3d(1, 0, 0).angleTo(w, NyGeVector3d(0, 0, 1));
  const double p1 = s - m_paramToAngle;
  const double p2 = p1 + kPi - kTwoPi * std::floor((p1 + kPi) / kTwoPi);
  for (double p : {p1, p2})
  {
    double d = (p - kTwoPi * std::floor(p / kTwoPi)) - s0;
    while (d < 0)
      d += kTwoPi;
    while (d > kTwoPi)
      d -= kTwoPi;
    if (d <= m_endParam - m_startParam) params.append(p);
  }
  return eOk;
}

NyResult NyGeEllipArc3dImpl::getParamsOfTangentParallelToPlane(const NyGePlanarEnt& plane,
                                                               NyGeDoubleArray& params) const
{
  return getParamsOfTangentParallelTo(plane.normal().crossProduct(normal()), params);
}

void NyGeEllipArc3dImpl::getGeomExtents(NyGeExtents3d& extents) const
{
  const bool majorGone = m_majorAxis.isZeroLength(nyGeDefaultTol) ||
                         (m_majorRadius >= -1e-10 && m_majorRadius <= 1e-10);
  const bool minorGone = m_minorAxis.isZeroLength(nyGeDefaultTol) ||
                         (m_minorRadius >= -1e-10 && m_minorRadius <= 1e-10);
  if (majorGone && minorGone)
  {
    extents.addPoint(m_center);
    return;
  }
  NyGeDoubleArray candidates;
  candidates.setPhysicalLength(8);
  auto addAngle = [&](double a) { candidates.append(a - m_paramToAngle); };
  if (majorGone)
  {
    addAngle(1.5707963267948966);
    addAngle(-1.5707963267948966);
  }
  else if (minorGone)
  {
    addAngle(0.0);
    addAngle(kPi);
  }
  else if (m_majorAxis.isParallelTo(m_minorAxis, nyGeDefaultTol))
  {
    const double a = std::atan2(m_minorRadius, m_majorRadius);
    addAngle(a);
    addAngle(a + kPi);
  }
  else
  {
    static const NyGeVector3d axes[3] = {NyGeVector3d::unitX, NyGeVector3d::unitY,
                                         NyGeVector3d::unitZ};
    for (const NyGeVector3d& n : axes)
      getParamsOfTangentParallelTo(n.crossProduct(normal()), candidates);
  }
  if (std::fabs(m_endParam - m_startParam) < kTwoPi)
  {
    candidates.append(m_startParam);
    candidates.append(m_endParam);
  }
  for (unsigned int i = 0; i < candidates.length(); ++i)
  {
    if (i > 0 && candidates[i] == candidates[i - 1]) continue;
    extents.addPoint(evalPoint(candidates[i]));
  }
}

int NyGeEllipArc3dImpl::solveQuadratic(double roots[2], double a, double b, double c)
{
  if (a == 0.0)
  {
    if (b != 0.0)
    {
      roots[0] = -c / b;
      return -1;
    }
    return c != 0.0 ? -2 : -3;
  }
  const double d = b * b - 4.0 * a * c;
  if (d == 0.0)
  {
    roots[0] = roots[1] = -b / (2.0 * a);
    return 1;
  }
  if (d < 0.0)
  {
    roots[0] = -b * (0.5 / a);
    roots[1] = std::sqrt(-d) * (0.5 / a);
    return 0;
  }
  const double q = b >= 0 ? -0.5 * (b + std::sqrt(d)) : -0.5 * (b - std::sqrt(d));
  roots[0] = q / a;
  roots[1] = c / q;
  return 2;
}

NyGeEntity3d* NyGeEllipArc3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                          const NyGeTol& tol) const
{
  const NyGeVector3d n = normal();
  const NyGeVector3d pn = plane.normal();
  if (!n.isPerpendicularTo(direction, tol))
  {
    const NyGePoint3d c = m_center.project(plane, direction);
    NyGeVector3d a = m_majorAxis.project(pn, direction) * m_majorRadius;
    NyGeVector3d b = m_minorAxis.project(pn, direction) * m_minorRadius;
    const NyGePoint3d q = c + a;
    if (b.lengthSqrd() > a.lengthSqrd())
    {
      const NyGeVector3d t = a;
      a = b;
      b = -t;
    }
    std::unique_ptr<NyGeEllipArc3d> image(
        new NyGeEllipArc3d(c, a, b, a.length(), b.length(), m_startParam, m_endParam));
    int status = 0;
    image->arcImpl()->orthogonalizeAxes(tol, status);
    if (status == 0)
    {
      NyGeEllipArc3dImpl* e = image->arcImpl();
      e->m_paramToAngle = 0.0;
      const double p = e->paramOf(q, tol);
      e->m_paramToAngle = p + m_paramToAngle;
      return image.release();
    }
  }
  // Edge-on: the segment between the extreme points of the projected arc.
  NyGeDoubleArray params;
  getParamsOfTangentParallelTo(direction, params);
  auto projected = [&](double t) { return evalPoint(t).project(plane, direction); };
  const NyGePoint3d ps = projected(m_startParam), pe = projected(m_endParam);
  if (params.length() == 0) return new NyGeLineSeg3d(ps, pe);
  if (params.length() == 1)
  {
    const NyGePoint3d p0 = projected(params[0]);
    return p0.distanceTo(ps) >= p0.distanceTo(pe) ? new NyGeLineSeg3d(ps, p0)
                                                  : new NyGeLineSeg3d(p0, pe);
  }
  return new NyGeLineSeg3d(projected(params[0]), projected(params[1]));
}

NyGeCurve2dImpl* NyGeEllipArc3dImpl::convertTo2d(const NyGeCurve3d&, bool, const NyGeTol& tol) const
{
  const NyGeVector3d n = normal();
  if (n.isPerpendicularTo(NyGeVector3d::unitZ, nyGeDefaultTol))
  {
    // An arc in a vertical plane is a segment seen from above.
    std::unique_ptr<NyGeEntity3d> flat(orthoProject(nyGeXYPlane, tol));
    if (!flat || flat->type() != NyGe::kLineSeg3d) return nullptr;
    const NyGeLineSeg3d& seg = static_cast<const NyGeLineSeg3d&>(*flat);
    const NyGePoint3d a = seg.evalPoint(0.0), b = seg.evalPoint(1.0);
    return new NyGeLineSeg2dImpl(NyGePoint2d(a.x, a.y), NyGeVector2d(b.x - a.x, b.y - a.y));
  }
  auto flatCopy = [](const NyGeEllipArc3dImpl& from)
  {
    NyGeEllipArc2dImpl* e = new NyGeEllipArc2dImpl();
    e->m_center.set(from.m_center.x, from.m_center.y);
    e->m_refVec.set(from.m_majorAxis.x, from.m_majorAxis.y);
    e->m_minorAxis.set(from.m_minorAxis.x, from.m_minorAxis.y);
    e->setMajorRadius(from.majorRadius());
    e->m_radius = from.m_minorRadius;
    e->m_startParam = from.m_startParam;
    e->m_endParam = from.m_endParam;
    e->m_paramToAngle = from.m_paramToAngle;
    return e;
  };
  if (n.isParallelTo(NyGeVector3d::unitZ, nyGeDefaultTol)) return flatCopy(*this);
  std::unique_ptr<NyGeEntity3d> flat(orthoProject(nyGeXYPlane, tol));
  if (!flat || flat->type() != NyGe::kEllipArc3d) return nullptr;
  return flatCopy(*static_cast<const NyGeEllipArc3d&>(*flat).arcImpl());
}

// ---------------------------------------------------------------------------------------------
// Closest points

NyGePoint3d NyGeEllipArc3dImpl::closestPointTo(const NyGeCurve3d&, const NyGePoint3d& point,
                                               double* parameter, const NyGeInterval* range,
                                               const NyGeTol&) const
{
  const NyGeVector3d w = point - m_center;
  const double xy[2] = {w.dotProduct(m_majorAxis), w.dotProduct(m_minorAxis)};
  const double radii[2] = {m_majorRadius, m_minorRadius};
  NyGeInterval r(1e-12);
  if (range && range->isBounded())
    r = *range;
  else
    getInterval(r);
  const double a = nyGeEllipseClosestAngle(radii, xy, r.lowerBound() + m_paramToAngle,
                                           r.upperBound() + m_paramToAngle);
  double t = a - m_paramToAngle;
  if (t > r.upperBound()) t = r.upperBound();
  if (t < r.lowerBound()) t = r.lowerBound();
  if (parameter) *parameter = t;
  return evalPoint(t);
}

void NyGeEllipArc3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                           NyGePointOnCurve3d& pointOnCurve,
                                           const NyGeTol& tol) const
{
  double t = 0.0;
  closestPointTo(owner, point, &t, nullptr, tol);
  pointOnCurve.setCurve(owner);
  pointOnCurve.setParameter(t);
}

void NyGeEllipArc3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                           NyGePointOnCurve3d& pointOnThis,
                                           NyGePointOnCurve3d& pointOnOther,
                                           const NyGeTol& tol) const
{
  pointOnThis.setCurve(owner);
  pointOnOther.setCurve(other);
  if (other.isKindOf(NyGe::kLinearEnt3d))
    closestPointsToLinear(owner, static_cast<const NyGeLinearEnt3d&>(other), pointOnThis,
                          pointOnOther, tol);
  else if (other.isKindOf(NyGe::kEllipArc3d))
    closestPointsToEllipse(owner, other, *static_cast<const NyGeEllipArc3dImpl*>(other.impl()),
                           pointOnThis, pointOnOther, tol);
  else if (other.isKindOf(NyGe::kCircArc3d))
  {
    const NyGeEllipArc3dImpl temp(*static_cast<const EllipImpl*>(other.impl()));
    closestPointsToEllipse(owner, other, temp, pointOnThis, pointOnOther, tol);
  }
  else
    NyGeCurve3dImpl::getClosestPointTo(owner, other, pointOnThis, pointOnOther, tol);
}

void NyGeEllipArc3dImpl::closestPointsToLinear(const NyGeCurve3d& owner,
                                               const NyGeLinearEnt3d& line,
                                               NyGePointOnCurve3d& onThis,
                                               NyGePointOnCurve3d& onOther,
                                               const NyGeTol& tol) const
{
  const double eps = tol.equalPoint();
  NyGePoint3d ld[2];
  line.curveImpl()->evaluate(1, ld, 0.0);
  const NyGePoint3d l0 = ld[0];
  const NyGeVector3d d = ld[1].asVector();
  const NyGeVector3d n = normal();
  if (std::fabs(n.dotProduct(d)) > eps)
  {
    NyGeCurve3dImpl::getClosestPointTo(owner, line, onThis, onOther, tol);
    return;
  }
  NyGeInterval thisRange(1e-12), lineRange(1e-12);
  getInterval(thisRange);
  line.getInterval(lineRange);
  const double dx = m_majorAxis.dotProduct(d), dy = m_minorAxis.dotProduct(d);
  const double E = m_minorRadius * m_minorRadius, F = m_majorRadius * m_majorRadius;
  const double k = 1.0 / std::sqrt((dy / E) * (dy / E) / F + (dx / F) * (dx / F) / E);
  const double tx = -k * dy / E, ty = k * dx / F;
  const NyGeVector3d t3 = m_majorAxis * tx + m_minorAxis * ty;
  // The line's position across the ellipse in units of the tangent-point diameter.
  double sr[2];
  nyGeSolve2x3(t3, m_majorAxis * dx + m_minorAxis * dy, l0 - m_center, sr);
  double s = sr[0];
  const double r = sr[1];
  if (s > 1 + eps) s = 1;
  if (s < -1 - eps) s = -1;
  double pThis = 0.0, pLine = 0.0;
  bool found = false;
  if (s != 1 && s != -1)
  {
    double h2 = (E * F - s * s * (tx * tx * E + ty * ty * F)) / (dx * dx * E + dy * dy * F);
    // Just beyond the tangent points the chord is of zero length: touching.
    if (h2 < 0) h2 = 0;
    const double h = std::sqrt(h2);
    for (double sign : {-1.0, 1.0})
    {
      const NyGePoint3d c = m_center + t3 * s + d * (sign * h);
      const double a = paramOf(c, nyGeDefaultTol), b = -r + sign * h;
      if (withinInterval(a, thisRange) && withinInterval(b, lineRange))
      {
        pThis = a;
        pLine = b;
        found = true;
        break;
      }
    }
  }
  else
  {
    const NyGePoint3d c = m_center + t3 * s;
    pThis = paramOf(c, tol);
    pLine = line.paramOf(c, nyGeDefaultTol);
    found = withinInterval(pThis, thisRange) && withinInterval(pLine, lineRange);
  }
  if (!found)
  {
    NyGePoint3d a, b;
    NyGeCurve3dImpl::closestEndPoints(owner, line, a, b, pThis, pLine, tol);
  }
  onThis.setParameter(pThis);
  onOther.setParameter(pLine);
}

void NyGeEllipArc3dImpl::closestPointsToEllipse(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                                const NyGeEllipArc3dImpl& ellipse,
                                                NyGePointOnCurve3d& onThis,
                                                NyGePointOnCurve3d& onOther,
                                                const NyGeTol& tol) const
{
  const double eps = tol.equalPoint();
  NyGePlane plane;
  if (!(std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol.equalVector() &&
        std::fabs(m_majorRadius - m_minorRadius) <= eps && ellipse.isCircular(tol) &&
        owner.isCoplanarWith(other, plane, tol)))
  {
    NyGeCurve3dImpl::getClosestPointTo(owner, other, onThis, onOther, tol);
    return;
  }
  NyGeInterval r1(1e-12), r2(1e-12);
  getInterval(r1);
  ellipse.getInterval(r2);
  double p1 = 0.0, p2 = 0.0;
  bool ends = m_center.isEqualTo(ellipse.m_center, tol);
  if (!ends)
  {
    NyGePoint3d x[2];
    int count = 0;
    bool coincident = false;
    nyGeIntersectCircles(m_center, m_majorAxis, m_minorAxis, normal(), ellipse.m_center,
                         ellipse.m_majorAxis, m_minorRadius, ellipse.m_minorRadius,
                         ellipse.m_minorAxis, ellipse.normal(), x, count, coincident,
                         NyGeTol(1e-12, 1e-12));
    if (count > 0)
    {
      // With two crossings the second one is taken.
      const NyGePoint3d& c = x[count - 1];
      p1 = paramOf(c, nyGeDefaultTol);
      p2 = ellipse.paramOf(c, nyGeDefaultTol);
    }
    else
    {
      NyGeVector3d e = ellipse.m_center - m_center;
      e.normalize(tol);
      NyGePoint3d a = m_center + e * m_minorRadius;
      NyGePoint3d b = ellipse.m_center - e * ellipse.m_minorRadius;
      // Nested circles: the near sides on the centre line.
      if (ellipse.isInside(a, tol)) a = m_center - e * m_minorRadius;
      if (isInside(b, tol)) b = ellipse.m_center + e * ellipse.m_minorRadius;
      p1 = paramOf(a, nyGeDefaultTol);
      p2 = ellipse.paramOf(b, nyGeDefaultTol);
    }
    ends = !withinInterval(p1, r1) || !withinInterval(p2, r2);
  }
  if (ends)
  {
    NyGePoint3d a, b;
    NyGeCurve3dImpl::closestEndPoints(owner, other, a, b, p1, p2, tol);
  }
  onThis.setParameter(p1);
  onOther.setParameter(p2);
}

NyGePoint3d NyGeEllipArc3dImpl::closestPointTo(const NyGePlanarEnt& plane,
                                               NyGePoint3d& pointOnPlane, const NyGeTol& tol) const
{
  const double eps = tol.equalPoint();
  const NyGeVector3d pn = plane.normal();
  const NyGePoint3d p0 = plane.pointOnPlane();
  auto foot = [&](const NyGePoint3d& p) { return footOnPlane(p, p0, pn); };
  auto dist = [&](const NyGePoint3d& p) { return std::fabs((p - p0).dotProduct(pn)); };
  const NyGePoint3d s = evalPoint(m_startParam), e = evalPoint(m_endParam);
  auto nearerEnd = [&]() { return dist(e) < dist(s) ? e : s; };
  const bool gone1 = m_majorRadius >= -eps && m_majorRadius <= eps;
  const bool gone2 = m_minorRadius >= -eps && m_minorRadius <= eps;
  if (gone1 && gone2)
  {
    pointOnPlane = foot(m_center);
    return m_center;
  }
  if (pn.isParallelTo(normal(), tol))
  {
    // Every point of the arc is as near as any other: its start point.
    pointOnPlane = foot(s);
    return s;
  }
  // The signed distance over the full ellipse: D + A cos a + B sin a.
  const double D = (m_center - p0).dotProduct(pn);
  const double A = m_majorRadius * m_majorAxis.dotProduct(pn);
  const double B = m_minorRadius * m_minorAxis.dotProduct(pn);
  const double amp = std::sqrt(A * A + B * B);
  const double phi = std::atan2(B, A);
  if (std::fabs(D) > amp)
  {
    // The plane misses the ellipse: its point facing the plane, else the nearer end.
    const double a = D > 0 ? phi + kPi : phi;
    const NyGePoint3d k = evalPoint(a - m_paramToAngle);
    NyGePoint3d result = k;
    if (dist(k) > dist(s) || dist(e) < dist(k) || !isOn(k, tol)) result = nearerEnd();
    pointOnPlane = foot(result);
    return result;
  }
  const double delta = std::acos(std::max(-1.0, std::min(1.0, -D / amp)));
  for (double a : {phi - delta, phi + delta})
  {
    const NyGePoint3d x = evalPoint(a - m_paramToAngle);
    if (isOn(x, tol))
    {
      pointOnPlane = x;
      return x;
    }
  }
  const NyGePoint3d result = nearerEnd();
  pointOnPlane = foot(result);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Intersections

bool NyGeEllipArc3dImpl::intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1,
                                       NyGePoint3d& p2, const NyGeTol& tol) const
{
  NyGePoint3d candidates[2], touch;
  bool touching = false;
  int count = 0;
  nyGeIntersectLineEllipse(line.pointOnLine(), line.direction(), m_center, m_majorAxis, m_minorAxis,
                           touch, m_majorRadius, m_majorRadius / m_minorRadius, touching,
                           candidates, count, tol);
  if (touching)
  {
    candidates[0] = touch;
    count = 1;
  }
  NyGePoint3d kept[2];
  numInt = 0;
  for (int i = 0; i < count; ++i)
    if (line.isOn(candidates[i], tol) && isOn(candidates[i], tol)) kept[numInt++] = candidates[i];
  if (numInt == 0) return false;
  p1 = kept[0];
  if (numInt == 2) p2 = kept[1];
  return true;
}

bool NyGeEllipArc3dImpl::intersectWith(const NyGePlanarEnt& plane, int& numInt, NyGePoint3d& p1,
                                       NyGePoint3d& p2, const NyGeTol& tol) const
{
  // The arc's points where D + A cos a + B sin a, the signed distance, vanishes.
  numInt = 0;
  const NyGeVector3d pn = plane.normal();
  const double D = (m_center - plane.pointOnPlane()).dotProduct(pn);
  const double A = m_majorRadius * m_majorAxis.dotProduct(pn);
  const double B = m_minorRadius * m_minorAxis.dotProduct(pn);
  const double amp = std::sqrt(A * A + B * B);
  if (amp <= tol.equalVector() || std::fabs(D) > amp + tol.equalPoint()) return false;
  const double phi = std::atan2(B, A);
  const double delta = std::acos(std::max(-1.0, std::min(1.0, -D / amp)));
  NyGePoint3d found[2];
  for (double a : {phi - delta, phi + delta})
  {
    double t = reduceIntoRange(a - m_paramToAngle);
    if (t < m_startParam - 1e-12 || t > m_endParam + 1e-12) continue;
    const NyGePoint3d x = evalPoint(t);
    if (numInt == 1 && found[0].isEqualTo(x, tol)) continue;
    found[numInt++] = x;
  }
  if (numInt > 0) p1 = found[0];
  if (numInt == 2) p2 = found[1];
  return numInt != 0;
}

bool NyGeEllipArc3dImpl::projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir,
                                           int& numInt, NyGePoint3d& pntOnArc1,
                                           NyGePoint3d& pntOnArc2, NyGePoint3d& pntOnLine1,
                                           NyGePoint3d& pntOnLine2, const NyGeTol& tol) const
{
  numInt = 0;
  pntOnArc1 = pntOnArc2 = pntOnLine1 = pntOnLine2 = NyGePoint3d(0, 0, 0);
  const NyGePlane q(NyGePoint3d(0, 0, 0), projDir);
  NyGePlane s;
  s.set(m_center, m_majorAxis, m_minorAxis);
  const double l = line.length(0.0, 1.0, tol.equalPoint());
  NyGeLineSeg3d seg(line.pointOnLine(), line.pointOnLine() + line.direction() * l);
  const NyGeMatrix3d m = NyGeMatrix3d::worldToPlane(q);
  NyGeEllipArc3d arc;
  arc.arcImpl()->assign(*this);
  arc.transformBy(m);
  seg.transformBy(m);
  arc.setAngles(0.0, kTwoPi);
  std::unique_ptr<NyGeEntity3d> image(arc.project(nyGeXYPlane, NyGeVector3d(0, 0, -1)));
  if (!image || image->type() != NyGe::kEllipArc3d) return false;
  const NyGeEllipArc3d& ellipse = static_cast<const NyGeEllipArc3d&>(*image);
  NyGePoint3d a = seg.startPoint(), b = seg.endPoint();
  a.z = b.z = 0;
  const NyGeLineSeg3d flat(a, b);
  int count = 0;
  NyGePoint3d x[2];
  ellipse.arcImpl()->intersectWith(flat, count, x[0], x[1], tol);
  const NyGeMatrix3d back = m.inverse();
  const NyGeVector3d nq = q.normal();
  NyGePoint3d* arcOut[2] = {&pntOnArc1, &pntOnArc2};
  NyGePoint3d* lineOut[2] = {&pntOnLine1, &pntOnLine2};
  for (int i = 0; i < count; ++i)
  {
    const NyGePoint3d xw = back * x[i];
    const NyGeVector3d dir = (xw - q.pointOnPlane()).dotProduct(nq) >= 0 ? -nq : nq;
    NyGePoint3d onArc;
    if (!static_cast<const NyGePlanarEnt&>(s).intersectWith(NyGeLine3d(xw, dir), onArc, tol))
      continue;
    const NyGePoint3d onLine = line.evalPoint(flat.paramOf(x[i]));
    if (isOn(onArc, tol) && line.isOn(onLine, tol))
    {
      *arcOut[numInt] = onArc;
      *lineOut[numInt] = onLine;
      ++numInt;
    }
  }
  return numInt > 0;
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeEllipArc3d::NyGeEllipArc3d() : NyGeCurve3d(new NyGeEllipArc3dImpl()) {}
NyGeEllipArc3d::NyGeEllipArc3d(const NyGeEllipArc3d& other)
    : NyGeCurve3d(new NyGeEllipArc3dImpl(*other.arcImpl()))
{
}
NyGeEllipArc3d::NyGeEllipArc3d(const NyGeCircArc3d& arc)
    : NyGeCurve3d(new NyGeEllipArc3dImpl(*arc.arcImpl()))
{
}
NyGeEllipArc3d::NyGeEllipArc3d(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                               const NyGeVector3d& minorAxis, double majorRadius,
                               double minorRadius)
    : NyGeCurve3d(new NyGeEllipArc3dImpl())
{
  arcImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}
NyGeEllipArc3d::NyGeEllipArc3d(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                               const NyGeVector3d& minorAxis, double majorRadius,
                               double minorRadius, double startAng, double endAng)
    : NyGeCurve3d(new NyGeEllipArc3dImpl())
{
  arcImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

NyGeEllipArc3d& NyGeEllipArc3d::operator=(const NyGeCurve3d& other)
{
  if (type() == NyGe::kEllipArc3d && other.type() == NyGe::kEllipArc3d)
    arcImpl()->assign(*static_cast<const EllipImpl*>(other.impl()));
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

void NyGeEllipArc3d::getPlane(NyGePlane& plane) const
{
  plane.set(center(), majorAxis(), minorAxis());
}

NyGeEllipArc3d& NyGeEllipArc3d::setCenter(const NyGePoint3d& center)
{
  arcImpl()->m_center = center;
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::setMajorRadius(double radius)
{
  arcImpl()->setMajorRadius(std::fabs(radius));
  if (radius < 0) arcImpl()->m_majorAxis.negate();
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::setMinorRadius(double radius)
{
  arcImpl()->m_minorRadius = std::fabs(radius);
  if (radius < 0) arcImpl()->m_minorAxis.negate();
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::setAxes(const NyGeVector3d& majorAxis,
                                        const NyGeVector3d& minorAxis)
{
  arcImpl()->setAxes(majorAxis, minorAxis);
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::setAngles(double startAng, double endAng)
{
  arcImpl()->setAngles(startAng, endAng);
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::set(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                                    const NyGeVector3d& minorAxis, double majorRadius,
                                    double minorRadius)
{
  arcImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius);
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::set(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                                    const NyGeVector3d& minorAxis, double majorRadius,
                                    double minorRadius, double startAng, double endAng)
{
  arcImpl()->set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::set(const NyGeCircArc3d& arc)
{
  arcImpl()->copyFrom(*arc.arcImpl());
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::joinWith(const NyGeEllipArc3d& other, const NyGeTol& tol)
{
  nyReplayRecordCall<NyGeEllipArc3d*>(
      "joinwith", [&] { return new NyGeReplayJoinWith(*this, other, tol); },
      [&]
      {
        arcImpl()->joinWith(*other.arcImpl(), tol);
        return this;
      },
      [](NyGeReplayOperator* op, NyGeEllipArc3d* joined)
      { op->setResult(joined, kNyReplayResult3dEntity, false); });
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::orthogonalizeAxes(const NyGeTol& tol, int& status)
{
  arcImpl()->orthogonalizeAxes(tol, status);
  return *this;
}

NyGeEllipArc3d& NyGeEllipArc3d::orthogonalizeAxes(const NyGeTol& tol)
{
  int status = 0;
  arcImpl()->orthogonalizeAxes(tol, status);
  if (status != 0) nyGeErrorFunc(eDegenerateGeometry);
  return *this;
}
