// NyGeCircArc3d: the 3D circular arc: setters, the three-point construction, parameters, closest
// points, sampling, tangents, joining, projection, intersections and its box.
#include "NyGeCircArc3d.h"

#include "NyGeCircArc2d.h"

#include "NyError.h"
#include "NyGeEllipArc3d.h"
#include "NyGeIntersectionUtils.h"
#include "NyGeLine2d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbUtils.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeReplay.h"

#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeCircArc3dImpl)

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
} // namespace

bool NyGeCircArc3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCircArc3d || NyGeCurve3dImpl::isKindOf(kind);
}

// ---------------------------------------------------------------------------------------------
// Setters

void NyGeCircArc3dImpl::setAxes(const NyGeVector3d& normal, const NyGeVector3d& refVec)
{
  m_majorAxis = refVec;
  m_minorAxis = normal.crossProduct(refVec);
  m_majorAxis.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
}

NyGeCircArc3dImpl& NyGeCircArc3dImpl::set(const NyGePoint3d& center, const NyGeVector3d& normal,
                                          double radius, bool keepSign)
{
  m_center = center;
  NyGeVector3d n = normal;
  if (n.normalizeGetLength(1e-12) != 0.0)
  {
    nyGeOrthoVectorFunc(n, m_majorAxis);
    m_minorAxis = n.crossProduct(m_majorAxis);
  }
  else
    m_majorAxis = m_minorAxis = NyGeVector3d(0, 0, 0);
  m_minorRadius = keepSign ? radius : std::fabs(radius);
  m_paramToAngle = 0.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

NyGeCircArc3dImpl& NyGeCircArc3dImpl::set(const NyGePoint3d& center, const NyGeVector3d& normal,
                                          const NyGeVector3d& refVec, bool keepSign, double radius,
                                          double startAng, double endAng)
{
  // The frame is refVec and normal x refVec: refVec is not made perpendicular to the normal.
  const NyGeVector3d p = normal.crossProduct(refVec);
  m_center = center;
  if (radius < 0 && !keepSign)
  {
    m_majorAxis = -refVec;
    m_minorAxis = -p;
  }
  else
  {
    m_majorAxis = refVec;
    m_minorAxis = p;
  }
  const double r = keepSign ? radius : std::fabs(radius);
  m_majorAxis.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  setMajorRadius(r);
  m_paramToAngle = 0.0;
  raiseEndByTurns(startAng, endAng);
  m_startParam = startAng;
  m_endParam = endAng;
  return *this;
}

NyGeCircArc3dImpl& NyGeCircArc3dImpl::set(const NyGePoint3d& p1, const NyGePoint3d& p2,
                                          const NyGePoint3d& p3, int& status)
{
  NyGeVector3d n = (p2 - p1).crossProduct(p3 - p2);
  if (n.length() <= nyGeDefaultTol.equalVector())
  {
    status = 8;
    return *this;
  }
  n.normalize(nyGeDefaultTol);
  // In the plane's own coordinates the three points run counter-clockwise.
  const NyGeMatrix3d m = NyGeMatrix3d::planeToWorld(n);
  const NyGeMatrix3d inv = m.inverse();
  const NyGePoint3d q1 = inv * p1, q2 = inv * p2, q3 = inv * p3;
  // The circumcentre from the perpendicular bisectors of q1 q2 and q2 q3.
  const double ax = q2.x - q1.x, ay = q2.y - q1.y, bx = q3.x - q2.x, by = q3.y - q2.y;
  const double det = ax * by - ay * bx;
  if (det == 0.0)
  {
    status = 8;
    return *this;
  }
  const double c1 = 0.5 * (ax * (q1.x + q2.x) + ay * (q1.y + q2.y));
  const double c2 = 0.5 * (bx * (q2.x + q3.x) + by * (q2.y + q3.y));
  const NyGePoint3d c((c1 * by - c2 * ay) / det, (ax * c2 - bx * c1) / det, q1.z);
  const NyGeVector3d ref = NyGeVector3d(q1.x - c.x, q1.y - c.y, 0).normal(nyGeZeroTol);
  double sweep = std::atan2(q3.y - c.y, q3.x - c.x) - std::atan2(q1.y - c.y, q1.x - c.x);
  while (sweep <= 0)
    sweep += kTwoPi;
  m_center = m * c;
  m_majorAxis = m * ref;
  m_minorAxis = n.crossProduct(m_majorAxis);
  m_minorRadius = NyGeVector3d(q1.x - c.x, q1.y - c.y, 0).length();
  m_paramToAngle = 0.0;
  m_startParam = 0.0;
  m_endParam = sweep;
  status = 0;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Parameters, closest points, lengths

double NyGeCircArc3dImpl::paramOf(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const NyGeVector3d n = normal();
  const NyGeVector3d d = point - m_center;
  const NyGeVector3d w = d - n * d.dotProduct(n);
  if (w.lengthSqrd() <= tol.equalVector() * tol.equalVector()) return 0.0;
  return reduceIntoRange(m_majorAxis.angleTo(w, n) - m_paramToAngle);
}

NyGePoint3d NyGeCircArc3dImpl::closestPointTo(const NyGeCurve3d&, const NyGePoint3d& point,
                                              double* parameter, const NyGeInterval* range,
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
  if (parameter) *parameter = p;
  return evalPoint(p);
}

void NyGeCircArc3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                          NyGePointOnCurve3d& pointOnCurve,
                                          const NyGeTol& tol) const
{
  double p = 0.0;
  closestPointTo(owner, point, &p, nullptr, tol);
  pointOnCurve.setCurve(owner);
  pointOnCurve.setParameter(p);
}

void NyGeCircArc3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                          NyGePointOnCurve3d& pointOnThis,
                                          NyGePointOnCurve3d& pointOnOther,
                                          const NyGeTol& tol) const
{
  if (other.isKindOf(NyGe::kLinearEnt3d) || other.isKindOf(NyGe::kEllipArc3d) ||
      other.isKindOf(NyGe::kCircArc3d))
  {
    // The elliptical arc's constructions answer for a circle as well.
    NyGeEllipArc3d temp;
    temp.arcImpl()->assign(*this);
    temp.getClosestPointTo(other, pointOnThis, pointOnOther, tol);
  }
  else
    NyGeCurve3dImpl::getClosestPointTo(owner, other, pointOnThis, pointOnOther, tol);
  pointOnThis.setCurve(owner);
  pointOnOther.setCurve(other);
}

double NyGeCircArc3dImpl::length(double fromParam, double toParam, double) const
{
  return (toParam - fromParam) * m_minorRadius;
}

double NyGeCircArc3dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                        double) const
{
  return posParamDir ? datumParam + length / m_minorRadius : datumParam - length / m_minorRadius;
}

void NyGeCircArc3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                           NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  const double span = toParam - fromParam;
  int count = 0;
  if (m_minorRadius != 0.0)
  {
    const double h = approxEps / m_minorRadius;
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
    count = static_cast<int>(std::ceil(std::fabs(span) / alpha));
  }
  const double step = count > 0 ? span / count : 0.0;
  const unsigned int total = static_cast<unsigned int>(count + 1);
  points.setPhysicalLength(points.length() + total);
  if (params) params->setPhysicalLength(params->length() + total);
  const double cs = std::cos(step), sn = std::sin(step);
  double c = std::cos(fromParam + m_paramToAngle), s = std::sin(fromParam + m_paramToAngle);
  double t = fromParam;
  for (int i = 0; i <= count; ++i)
  {
    points.append(m_center + (m_majorAxis * c + m_minorAxis * s) * m_minorRadius);
    if (params) params->append(t);
    const double c2 = c * cs - s * sn;
    s = s * cs + c * sn;
    c = c2;
    t += step;
  }
}

NyGeCurve2dImpl* NyGeCircArc3dImpl::convertTo2d(const NyGeCurve3d& owner, bool flag,
                                                const NyGeTol& tol) const
{
  if (normal().isParallelTo(NyGeVector3d::unitZ, nyGeDefaultTol))
  {
    // Seen from below (normal along -Z) the 2D frame turns clockwise.
    NyGeCircArc2dImpl* a = new NyGeCircArc2dImpl();
    a->m_center.set(m_center.x, m_center.y);
    a->m_refVec.set(m_majorAxis.x, m_majorAxis.y);
    a->m_minorAxis.set(m_minorAxis.x, m_minorAxis.y);
    a->setMajorRadius(m_minorRadius);
    a->m_radius = m_minorRadius;
    a->m_startParam = m_startParam;
    a->m_endParam = m_endParam;
    a->m_paramToAngle = m_paramToAngle;
    return a;
  }
  const NyGeEllipArc3dImpl temp(*this);
  return temp.convertTo2d(owner, flag, tol);
}

// ---------------------------------------------------------------------------------------------
// Projection, tangents, joining

NyGeEntity3d* NyGeCircArc3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                         const NyGeTol& tol) const
{
  const NyGeVector3d n = normal();
  if (n.isParallelTo(plane.normal(), tol) && !n.isPerpendicularTo(direction, tol))
  {
    // Seen along any direction onto a parallel plane a circle stays a circle.
    const NyGePoint3d c = m_center.project(plane, direction);
    const NyGeVector3d a = m_majorAxis.project(plane.normal(), direction) * m_minorRadius;
    const NyGeVector3d b = m_minorAxis.project(plane.normal(), direction) * m_minorRadius;
    NyGeCircArc3d* image =
        new NyGeCircArc3d(c, a.crossProduct(b), a, a.length(), m_startParam, m_endParam);
    image->arcImpl()->m_paramToAngle = m_paramToAngle;
    return image;
  }
  const NyGeEllipArc3dImpl temp(*this);
  return temp.project(plane, direction, tol);
}

bool NyGeCircArc3dImpl::tangent(const NyGePoint3d& point, NyGeLine3d& line, const NyGeTol& tol,
                                int& status) const
{
  const double d = (point - m_center).length();
  if (std::fabs(d - m_minorRadius) > tol.equalPoint())
  {
    status = m_minorRadius > d ? 11 : 9;
    return false;
  }
  NyGeVector3d dir = point - m_center;
  dir.rotateBy(kPi / 2, normal());
  line.set(point, dir);
  status = 10;
  return true;
}

NyGeCircArc3dImpl& NyGeCircArc3dImpl::joinWith(const NyGeCircArc3dImpl& arc, const NyGeTol& tol)
{
  const NyGePoint3d s1 = evalPoint(m_startParam), e1 = evalPoint(m_endParam);
  const NyGePoint3d s2 = arc.evalPoint(arc.m_startParam), e2 = arc.evalPoint(arc.m_endParam);
  if (!m_center.isEqualTo(arc.m_center, tol) || !normal().isCodirectionalTo(arc.normal(), tol) ||
      std::fabs(m_minorRadius - arc.m_minorRadius) > tol.equalVector() || !e1.isEqualTo(s2, tol))
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  if (!s1.isEqualTo(e2, tol) && !isClosed(tol))
  {
    if ((EllipImpl::isOn(e2, tol) && !e2.isEqualTo(e1, nyGeDefaultTol)) ||
        (arc.EllipImpl::isOn(s1, tol) && !s1.isEqualTo(s2, nyGeDefaultTol)))
    {
      nyGeErrorFunc(eInvalidInput);
      return *this;
    }
  }
  const double start = m_startParam + m_paramToAngle;
  double end = m_endParam + m_paramToAngle + (arc.m_endParam - arc.m_startParam);
  if (end - start > kTwoPi + tol.equalVector()) end = start + kTwoPi;
  raiseEndByTurns(start, end);
  m_startParam = start - m_paramToAngle;
  m_endParam = end - m_paramToAngle;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Intersections, plane distance, box

bool NyGeCircArc3dImpl::intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1,
                                      NyGePoint3d& p2, const NyGeTol& tol) const
{
  NyGePoint3d candidates[2], touch;
  bool touching = false;
  int count = 0;
  nyGeIntersectLineEllipse(line.pointOnLine(), line.direction(), m_center, m_majorAxis, m_minorAxis,
                           touch, m_minorRadius, 1.0, touching, candidates, count, tol);
  if (touching)
  {
    candidates[0] = touch;
    count = 1;
  }
  NyGePoint3d kept[2];
  numInt = 0;
  for (int i = 0; i < count; ++i)
    if (line.isOn(candidates[i], tol) && EllipImpl::isOn(candidates[i], tol))
      kept[numInt++] = candidates[i];
  if (numInt == 0) return false;
  p1 = kept[0];
  if (numInt == 2) p2 = kept[1];
  return true;
}

bool NyGeCircArc3dImpl::intersectWith(const NyGeCircArc3dImpl& arc, int& numInt, NyGePoint3d& p1,
                                      NyGePoint3d& p2, const NyGeTol& tol) const
{
  NyGePoint3d candidates[2];
  int count = 0;
  bool coincident = false;
  nyGeIntersectCircles(m_center, m_majorAxis, m_minorAxis, normal(), arc.m_center, arc.m_majorAxis,
                       m_minorRadius, arc.m_minorRadius, arc.m_minorAxis, arc.normal(), candidates,
                       count, coincident, tol);
  NyGePoint3d kept[2];
  numInt = 0;
  for (int i = 0; i < count; ++i)
    if (EllipImpl::isOn(candidates[i], tol) && arc.EllipImpl::isOn(candidates[i], tol))
      kept[numInt++] = candidates[i];
  if (numInt == 0) return false;
  p1 = kept[0];
  if (numInt == 2) p2 = kept[1];
  return true;
}

bool NyGeCircArc3dImpl::projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir,
                                          int& numInt, NyGePoint3d& pntOnArc1,
                                          NyGePoint3d& pntOnArc2, NyGePoint3d& pntOnLine1,
                                          NyGePoint3d& pntOnLine2, const NyGeTol& tol) const
{
  const NyGeEllipArc3dImpl temp(*this);
  const bool found = temp.projIntersectWith(line, projDir, numInt, pntOnArc1, pntOnArc2, pntOnLine1,
                                            pntOnLine2, tol);
  // The arc candidates are brought onto the circle itself.
  NyGePoint3d* arcPoints[2] = {&pntOnArc1, &pntOnArc2};
  for (int i = 0; i < numInt; ++i)
  {
    NyGeVector3d d = *arcPoints[i] - m_center;
    if (d.normalizeGetLength(1e-300) != 0.0) *arcPoints[i] = m_center + d * m_minorRadius;
  }
  return found;
}

NyGePoint3d NyGeCircArc3dImpl::closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnPlane,
                                              const NyGeTol& tol) const
{
  const NyGeEllipArc3dImpl temp(*this);
  return temp.closestPointTo(plane, pointOnPlane, tol);
}

void NyGeCircArc3dImpl::getGeomExtents(NyGeExtents3d& extents) const
{
  if (std::fabs(m_minorRadius) > 1e-10)
  {
    const NyGeEllipArc3dImpl temp(*this);
    temp.getGeomExtents(extents);
  }
  else
    extents.addPoint(m_center);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeCircArc3d::NyGeCircArc3d() : NyGeCurve3d(new NyGeCircArc3dImpl()) {}
NyGeCircArc3d::NyGeCircArc3d(const NyGeCircArc3d& other)
    : NyGeCurve3d(new NyGeCircArc3dImpl(*other.arcImpl()))
{
}
NyGeCircArc3d::NyGeCircArc3d(const NyGePoint3d& center, const NyGeVector3d& normal, double radius)
    : NyGeCurve3d(new NyGeCircArc3dImpl())
{
  arcImpl()->set(center, normal, radius, false);
}
NyGeCircArc3d::NyGeCircArc3d(const NyGePoint3d& center, const NyGeVector3d& normal,
                             const NyGeVector3d& refVec, double radius, double startAng,
                             double endAng)
    : NyGeCurve3d(new NyGeCircArc3dImpl())
{
  arcImpl()->set(center, normal, refVec, false, radius, startAng, endAng);
}
NyGeCircArc3d::NyGeCircArc3d(const NyGePoint3d& p1, const NyGePoint3d& p2, const NyGePoint3d& p3)
    : NyGeCurve3d(new NyGeCircArc3dImpl())
{
  int status = 0;
  arcImpl()->set(p1, p2, p3, status);
  if (status == 0) return;
  // Points on one line: the half circle from p1 over the diameter to the farthest other point.
  NyGeVector3d v = p1 - p3;
  if (v.isZeroLength(nyGeDefaultTol)) v = p1 - p2;
  if (v.isZeroLength(nyGeDefaultTol)) return;
  const NyGeVector3d h = v / 2;
  NyGeVector3d normal;
  nyGeOrthoVectorFunc(h, normal);
  arcImpl()->set(p1 - h, normal, h, false, h.length(), 0.0, kPi);
}

NyGeCircArc3d& NyGeCircArc3d::operator=(const NyGeCurve3d& other)
{
  if (type() == NyGe::kCircArc3d && other.type() == NyGe::kCircArc3d)
  {
    if (m_pImpl != other.impl()) *arcImpl() = *static_cast<const NyGeCircArc3dImpl*>(other.impl());
  }
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGePoint3d NyGeCircArc3d::startPoint() const
{
  return evalPoint(arcImpl()->m_startParam);
}

NyGePoint3d NyGeCircArc3d::endPoint() const
{
  return evalPoint(arcImpl()->m_endParam);
}

void NyGeCircArc3d::getPlane(NyGePlane& plane) const
{
  plane.set(center(), arcImpl()->m_majorAxis, arcImpl()->m_minorAxis);
}

bool NyGeCircArc3d::isInside(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return point.distanceTo(center()) < radius() + tol.equalPoint();
}

NyGeCircArc3d& NyGeCircArc3d::setCenter(const NyGePoint3d& center)
{
  arcImpl()->m_center = center;
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::setAxes(const NyGeVector3d& normal, const NyGeVector3d& refVec)
{
  arcImpl()->setAxes(normal, refVec);
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::setRadius(double radius)
{
  NyGeCircArc3dImpl* a = arcImpl();
  a->m_minorRadius = std::fabs(radius);
  if (radius < 0)
  {
    a->m_majorAxis.negate();
    a->m_minorAxis.negate();
  }
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::setAngles(double startAng, double endAng)
{
  NyGeCircArc3dImpl* a = arcImpl();
  EllipImpl::raiseEndByTurns(startAng, endAng);
  a->m_startParam = startAng - a->m_paramToAngle;
  a->m_endParam = endAng - a->m_paramToAngle;
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::set(const NyGePoint3d& center, const NyGeVector3d& normal,
                                  double radius)
{
  arcImpl()->set(center, normal, radius, false);
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::set(const NyGePoint3d& center, const NyGeVector3d& normal,
                                  const NyGeVector3d& refVec, double radius, double startAng,
                                  double endAng)
{
  arcImpl()->set(center, normal, refVec, false, radius, startAng, endAng);
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::set(const NyGePoint3d& p1, const NyGePoint3d& p2,
                                  const NyGePoint3d& p3)
{
  int status = 0;
  arcImpl()->set(p1, p2, p3, status);
  if (status != 0) nyGeErrorFunc(eInvalidInput);
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::set(const NyGePoint3d& p1, const NyGePoint3d& p2,
                                  const NyGePoint3d& p3, int& status)
{
  arcImpl()->set(p1, p2, p3, status);
  return *this;
}

NyGeCircArc3d& NyGeCircArc3d::set(const NyGeCurve3d& curve1, const NyGeCurve3d& curve2,
                                  double radius, double& param1, double& param2, bool& success)
{
  arcImpl()->tangentArc(curve1, curve2, radius, param1, param2, success);
  return *this;
}

bool NyGeCircArc3d::tangent(const NyGePoint3d& point, NyGeLine3d& line, const NyGeTol& tol) const
{
  int status = 0;
  return arcImpl()->tangent(point, line, tol, status);
}

bool NyGeCircArc3d::tangent(const NyGePoint3d& point, NyGeLine3d& line, const NyGeTol& tol,
                            int& status) const
{
  return arcImpl()->tangent(point, line, tol, status);
}

NyGeCircArc3d& NyGeCircArc3d::joinWith(const NyGeCircArc3d& arc, const NyGeTol& tol)
{
  nyReplayRecordCall<NyGeCircArc3d*>(
      "joinwith", [&] { return new NyGeReplayJoinWith(*this, arc, tol); },
      [&]
      {
        arcImpl()->joinWith(*arc.arcImpl(), tol);
        return this;
      },
      [](NyGeReplayOperator* op, NyGeCircArc3d* joined)
      { op->setResult(joined, kNyReplayResult3dEntity, false); });
  return *this;
}

bool NyGeCircArc3d::intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1,
                                  NyGePoint3d& p2, const NyGeTol& tol) const
{
  return arcImpl()->intersectWith(line, numInt, p1, p2, tol);
}

bool NyGeCircArc3d::intersectWith(const NyGeCircArc3d& arc, int& numInt, NyGePoint3d& p1,
                                  NyGePoint3d& p2, const NyGeTol& tol) const
{
  return arcImpl()->intersectWith(*arc.arcImpl(), numInt, p1, p2, tol);
}

bool NyGeCircArc3d::intersectWith(const NyGePlanarEnt& plane, int& numInt, NyGePoint3d& p1,
                                  NyGePoint3d& p2, const NyGeTol& tol) const
{
  const NyGeEllipArc3dImpl temp(*arcImpl());
  return temp.intersectWith(plane, numInt, p1, p2, tol);
}

bool NyGeCircArc3d::projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir,
                                      int& numInt, NyGePoint3d& pntOnArc1, NyGePoint3d& pntOnArc2,
                                      NyGePoint3d& pntOnLine1, NyGePoint3d& pntOnLine2,
                                      const NyGeTol& tol) const
{
  return arcImpl()->projIntersectWith(line, projDir, numInt, pntOnArc1, pntOnArc2, pntOnLine1,
                                      pntOnLine2, tol);
}

NyGePoint3d NyGeCircArc3d::closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnPlane,
                                          const NyGeTol& tol) const
{
  return arcImpl()->closestPointTo(plane, pointOnPlane, tol);
}

void NyGeCircArc3d::getGeomExtents(NyGeExtents3d& extents) const
{
  arcImpl()->getGeomExtents(extents);
}

// ---------------------------------------------------------------------------------------------
// Arcs tangent to two curves

namespace
{
const double kFilletPi = 3.141592653589793;

NyGeVector3d unitOf(const NyGeVector3d& v)
{
  const double l = v.length();
  return l > 0.0 ? v / l : v;
}

// Whether the direction from the circle's centre through the candidate (probed at the signed
// offset) falls within the curve's interval widened by 1e-12 on each bounded side.
bool tangencyInRange(const NyGeCurve3d& circle, const NyGePoint3d& center,
                     const NyGePoint3d& candidate, double offset)
{
  const NyGePoint3d probe = candidate + unitOf(candidate - center) * offset;
  const double t = circle.paramOf(probe);
  NyGeInterval range;
  circle.getInterval(range);
  if (range.isBoundedBelow() && t < range.lowerBound() - 1e-12) return false;
  if (range.isBoundedAbove() && t > range.upperBound() + 1e-12) return false;
  return true;
}

// A copy of the line moved by the vector, owned by the caller.
std::unique_ptr<NyGeLinearEnt3d> movedCopy(const NyGeLinearEnt3d& line, const NyGeVector3d& by)
{
  std::unique_ptr<NyGeLinearEnt3d> copy(static_cast<NyGeLinearEnt3d*>(line.copy()));
  copy->translateBy(by);
  return copy;
}
} // namespace

NyGeCircArc3dImpl& NyGeCircArc3dImpl::tangentArc(const NyGeCurve3d& curve1,
                                                 const NyGeCurve3d& curve2, double radius,
                                                 double& param1, double& param2, bool& success)
{
  success = false;
  const NyGeTol& tol = nyGeDefaultTol;
  const double rho = std::fabs(radius);
  const bool arc1 = curve1.isKindOf(NyGe::kCircArc3d), arc2 = curve2.isKindOf(NyGe::kCircArc3d);
  const bool line1 = curve1.isKindOf(NyGe::kLinearEnt3d),
             line2 = curve2.isKindOf(NyGe::kLinearEnt3d);

  if (arc1 && arc2)
  {
    const auto& c1 = static_cast<const NyGeCircArc3d&>(curve1);
    const auto& c2 = static_cast<const NyGeCircArc3d&>(curve2);
    const double s = radius > 1e-10 ? -radius : radius;
    NyGePlane plane;
    if (!curve1.isCoplanarWith(curve2, plane, tol)) return *this;
    const NyGePoint3d C1 = c1.center(), C2 = c2.center();
    const NyGeCircArc3d offset1(C1, c1.normal(), c1.radius() + s);
    const NyGeCircArc3d offset2(C2, c2.normal(), c2.radius() + s);
    int count = 0;
    NyGePoint3d found[2];
    offset1.intersectWith(offset2, count, found[0], found[1], tol);
    NyArray<NyGePoint3d> candidates;
    for (int i = 0; i < count; ++i)
      if (tangencyInRange(curve1, C1, found[i], s) && tangencyInRange(curve2, C2, found[i], s))
        candidates.append(found[i]);
    if (candidates.isEmpty()) return *this;
    const NyGePoint3d hint1 = curve1.evalPoint(param1), hint2 = curve2.evalPoint(param2);
    unsigned int best = 0;
    double bestCost = 0.0;
    for (unsigned int i = 0; i < candidates.length(); ++i)
    {
      const NyGePoint3d& X = candidates[i];
      const double cost =
          hint1.distanceTo(X + unitOf(X - C1) * s) + hint2.distanceTo(X + unitOf(X - C2) * s);
      if (i == 0 || cost < bestCost)
      {
        best = i;
        bestCost = cost;
      }
    }
    const NyGePoint3d X = candidates[best];
    const NyGePoint3d probe1 = X + unitOf(X - C1) * s, probe2 = X + unitOf(X - C2) * s;
    set(X, c1.normal(), unitOf(X - C1), false, rho, 0.0, 2.0 * kFilletPi);
    // The tangency on the second circle lies opposite its probe.
    double end = paramOf(probe2, tol) + kFilletPi;
    if (end > 2.0 * kFilletPi) end -= 2.0 * kFilletPi;
    m_startParam = 0.0;
    m_endParam = end;
    param1 = curve1.paramOf(probe1);
    param2 = curve2.paramOf(probe2);
    success = true;
    return *this;
  }

  if ((arc1 && line2) || (line1 && arc2))
  {
    const bool arcFirst = arc1;
    const auto& circle = static_cast<const NyGeCircArc3d&>(arcFirst ? curve1 : curve2);
    const auto& line = static_cast<const NyGeLinearEnt3d&>(arcFirst ? curve2 : curve1);
    const NyGeVector3d n = circle.normal();
    const NyGeVector3d d = line.direction();
    if (!n.isPerpendicularTo(d, tol)) return *this;
    const NyGePoint3d C = circle.center();
    NyGeVector3d m = unitOf(n.crossProduct(d));
    if (NyGePlane(line.pointOnLine(), m).signedDistanceTo(C) < -1e-10) m = -m;
    const NyGeLine3d carrier(line.pointOnLine(), d);
    const double D = C.distanceTo(carrier.closestPointTo(C));
    const bool inner = D > radius;
    const NyGeCircArc3d offsetCircle(C, n,
                                     inner ? circle.radius() - radius : circle.radius() + radius);
    const std::unique_ptr<NyGeLinearEnt3d> offsetLine = movedCopy(line, m * rho);
    int count = 0;
    NyGePoint3d found[2];
    offsetCircle.intersectWith(*offsetLine, count, found[0], found[1], tol);
    NyArray<NyGePoint3d> candidates;
    for (int i = 0; i < count; ++i)
      if (tangencyInRange(circle, C, found[i], radius)) candidates.append(found[i]);
    if (candidates.isEmpty()) return *this;
    const NyGePoint3d hint = line.evalPoint(arcFirst ? param2 : param1);
    unsigned int best = 0;
    for (unsigned int i = 1; i < candidates.length(); ++i)
      if (hint.distanceTo(candidates[i]) < hint.distanceTo(candidates[best])) best = i;
    const NyGePoint3d X = candidates[best];
    const NyGePoint3d T = X - m * rho;
    const NyGePoint3d Q = X - unitOf(X - C) * rho;
    // Angle 0 at the tangency with the circle: away from its centre when the fillet lies
    // inside it, towards it when outside.
    set(X, n, inner ? unitOf(X - C) : unitOf(C - X), false, rho, 0.0, 2.0 * kFilletPi);
    m_startParam = 0.0;
    m_endParam = paramOf(T, tol);
    const double onCircle = circle.paramOf(Q), onLine = line.paramOf(T);
    param1 = arcFirst ? onCircle : onLine;
    param2 = arcFirst ? onLine : onCircle;
    success = true;
    return *this;
  }

  if (line1 && line2)
  {
    const auto& l1 = static_cast<const NyGeLinearEnt3d&>(curve1);
    const auto& l2 = static_cast<const NyGeLinearEnt3d&>(curve2);
    if (l1.isParallelTo(l2, tol)) return *this;
    const NyGeVector3d d1 = l1.direction(), d2 = l2.direction();
    const NyGeVector3d n = unitOf(d1.crossProduct(d2));
    NyGeVector3d m1 = unitOf(d1.crossProduct(n)), m2 = unitOf(d2.crossProduct(n));
    const NyGePoint3d P1 = l1.evalPoint(param1), P2 = l2.evalPoint(param2);
    if (NyGePlane(P1, m1).signedDistanceTo(P2) < -1e-10) m1 = -m1;
    if (NyGePlane(P2, m2).signedDistanceTo(P1) < -1e-10) m2 = -m2;
    const std::unique_ptr<NyGeLinearEnt3d> moved1 = movedCopy(l1, m1 * rho);
    const std::unique_ptr<NyGeLinearEnt3d> moved2 = movedCopy(l2, m2 * rho);
    NyGePoint3d X;
    if (!moved1->intersectWith(*moved2, X, tol)) return *this;
    const NyGePoint3d T1 = X - m1 * rho, T2 = X - m2 * rho;
    if (!l1.isOn(T1, tol) || !l2.isOn(T2, tol)) return *this;
    set(X, n, unitOf(T1 - X), false, radius, 0.0, 2.0 * kFilletPi);
    m_startParam = 0.0;
    m_endParam = paramOf(T2, tol);
    param1 = l1.paramOf(T1);
    param2 = l2.paramOf(T2);
    success = true;
  }
  return *this;
}
