// NyGeCircArc2d: constructions, intersections, tangents and fillets of the 2D circular arc.
#include "NyGeCircArc2d.h"

#include "NyGeIntersectionUtils.h"
#include "NyGeLine2d.h"

#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeCircArc2dImpl)

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

NyGeVector2d unit(const NyGeVector2d& v)
{
  NyGeVector2d u = v;
  u.normalizeGetLength(1e-300);
  return u;
}

NyGeVector2d turnLeft(const NyGeVector2d& v)
{
  return NyGeVector2d(-v.y, v.x);
}

} // namespace

bool NyGeCircArc2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCircArc2d || NyGeCurve2dImpl::isKindOf(kind);
}

NyGeCurve2d* NyGeCircArc2dImpl::newHandle(NyGeCurve2dImpl* impl) const
{
  return new NyGeCircArc2d(static_cast<NyGeCircArc2dImpl*>(impl));
}

NyGePoint2d NyGeCircArc2dImpl::closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                              double* parameter, const NyGeInterval* range,
                                              const NyGeTol& tol) const
{
  const double t = NyGeEllipImpl2d::paramOf(owner, point, range, tol);
  if (parameter) *parameter = t;
  return pointAt(t);
}

double NyGeCircArc2dImpl::length(double fromParam, double toParam, double) const
{
  return (toParam - fromParam) * m_radius;
}

double NyGeCircArc2dImpl::length(double) const
{
  return std::fabs(m_endParam - m_startParam) * m_radius;
}

double NyGeCircArc2dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                        double) const
{
  return posParamDir ? datumParam + length / m_radius : datumParam - length / m_radius;
}

bool NyGeCircArc2dImpl::intersectWith(const NyGeLinearEnt2dImpl& line, int& count, NyGePoint2d& p1,
                                      NyGePoint2d& p2, const NyGeTol& tol) const
{
  NyGePoint2d candidates[2];
  NyGePoint2d touch;
  bool touching = false;
  int n = 0;
  nyGeLineCircleIntersect(line.pointOnLine(), line.direction(), m_center, &touch, touching,
                          candidates, m_radius, n, tol);
  if (touching)
  {
    candidates[0] = touch;
    n = 1;
  }
  return keepOnBoth(line, candidates, n, count, p1, p2, tol);
}

bool NyGeCircArc2dImpl::intersectWith(const NyGeCircArc2dImpl& arc, int& count, NyGePoint2d& p1,
                                      NyGePoint2d& p2, const NyGeTol& tol) const
{
  NyGePoint2d candidates[2];
  int n = 0;
  bool coincident = false;
  nyGeCircleCircleIntersect(m_center, arc.m_center, m_radius, arc.m_radius, candidates, n,
                            coincident, tol);
  NyGePoint2d kept[2];
  count = 0;
  for (int i = 0; i < n; ++i)
    if (isOn(candidates[i], tol) && arc.isOn(candidates[i], tol)) kept[count++] = candidates[i];
  if (count > 0) p1 = kept[0];
  if (count > 1) p2 = kept[1];
  return count > 0;
}

bool NyGeCircArc2dImpl::tangent(const NyGePoint2d& point, NyGeLine2d& line, const NyGeTol& tol,
                                int& status) const
{
  const double d = point.distanceTo(m_center);
  if (std::fabs(d - m_radius) > tol.equalPoint())
  {
    status = d < m_radius ? 11 : 9;
    return false;
  }
  line.set(point, turnLeft(point - m_center));
  status = 10;
  return true;
}

bool NyGeCircArc2dImpl::tangent(const NyGePoint2d& point, NyGeLine2d& line,
                                const NyGeTol& tol) const
{
  int status = 0;
  return tangent(point, line, tol, status);
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::setToComplement()
{
  const double k = m_refVec.crossProduct(m_minorAxis);
  const NyGeVector2d oldRef = m_refVec;
  m_refVec.normalize(nyGeDefaultTol);
  m_minorAxis = NyGeVector2d(oldRef.y, -oldRef.x) * k;
  m_minorAxis.normalize(nyGeDefaultTol);
  m_startParam = kTwoPi - m_startParam;
  m_endParam = kTwoPi - m_endParam;
  while (m_startParam > m_endParam)
    m_endParam += kTwoPi;
  return *this;
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGePoint2d& center, double radius)
{
  m_center = center;
  m_refVec = radius >= 0.0 ? NyGeVector2d(1.0, 0.0) : NyGeVector2d(-1.0, 0.0);
  m_minorAxis = radius >= 0.0 ? NyGeVector2d(0.0, 1.0) : NyGeVector2d(0.0, -1.0);
  m_refVec.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  setMajorRadius(std::fabs(radius));
  m_paramToAngle = 0.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  return *this;
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGePoint2d& center, double radius,
                                          double startAngle, double endAngle,
                                          const NyGeVector2d& refVec, bool isClockWise)
{
  NyGeVector2d v = refVec;
  v.normalizeGetLength(nyGeDefaultTol.equalVector());
  m_center = center;
  NyGeVector2d minor = isClockWise ? NyGeVector2d(v.y, -v.x) : NyGeVector2d(-v.y, v.x);
  if (radius < 0.0)
  {
    // Half a turn about the centre; the sense stays.
    v.negate();
    minor.negate();
  }
  m_refVec = v;
  m_minorAxis = minor;
  m_refVec.normalizeGetLength(1e-12);
  m_minorAxis.normalizeGetLength(1e-12);
  setMajorRadius(std::fabs(radius));
  m_paramToAngle = 0.0;
  m_startParam = startAngle;
  m_endParam = raiseByTurns(startAngle, endAngle);
  return *this;
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGePoint2d& p1, const NyGePoint2d& p2,
                                          const NyGePoint2d& p3, int& status)
{
  // The centre is where the perpendicular bisectors of p1 p2 and p2 p3 meet.
  const NyGeLine2dImpl bisector1(p1 + (p2 - p1) * 0.5, NyGeVector2d(-(p2.y - p1.y), p2.x - p1.x));
  const NyGeLine2dImpl bisector2(p2 + (p3 - p2) * 0.5, NyGeVector2d(-(p3.y - p2.y), p3.x - p2.x));
  NyGePoint2d center;
  if (!bisector1.intersectWith(bisector2, center, nyGeDefaultTol))
  {
    status = 8;
    return *this;
  }
  m_center = center;
  m_startParam = 0.0;
  NyGeVector2d u = p1 - m_center;
  m_radius = u.normalizeGetLength(1e-300);
  m_refVec = u;
  const double turn = (p1 - p3).crossProduct(p2 - p1);
  const double z = turn > 0.0 ? 1.0 : (turn < 0.0 ? -1.0 : 0.0);
  m_minorAxis.set(-z * m_refVec.y, z * m_refVec.x);
  const NyGeVector2d w = p3 - m_center;
  const double cross = m_refVec.crossProduct(w);
  double e = std::fabs(std::atan2(std::fabs(cross), m_refVec.dotProduct(w)));
  if (z * cross < 0.0) e = kTwoPi - e;
  m_endParam = e;
  m_paramToAngle = 0.0;
  status = 0;
  return *this;
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGePoint2d& p1, const NyGePoint2d& p2,
                                          const NyGePoint2d& p3)
{
  int status = 0;
  set(p1, p2, p3, status);
  if (status == 0) return *this;
  // No circle through the points: the half circle on p1 and the farther of the others.
  NyGeVector2d d = p1 - p3;
  if (d.isZeroLength(nyGeDefaultTol)) d = p1 - p2;
  if (d.isZeroLength(nyGeDefaultTol))
  {
    *this = NyGeCircArc2dImpl();
    return *this;
  }
  const NyGeVector2d h = d * 0.5;
  return set(p1 - h, h.length(), 0.0, kPi, h, false);
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGePoint2d& startPoint,
                                          const NyGePoint2d& endPoint, double value,
                                          bool heightFlag)
{
  if (startPoint.isEqualTo(endPoint, nyGeDefaultTol))
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  const NyGeVector2d h = (startPoint - endPoint) * 0.5;
  const double b = heightFlag ? value / h.length() : value;
  if (std::fabs(b) <= nyGeDefaultTol.equalVector())
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  // The centre lies on the chord's bisector, g half-chords away from the chord's middle.
  const double g = (1.0 / b - b) * 0.5;
  NyGeVector2d r(h.x - g * h.y, h.y + g * h.x);
  m_center = startPoint - r;
  m_radius = r.normalizeGetLength(1e-300);
  m_refVec = r;
  m_minorAxis = b < -1e-10 ? NyGeVector2d(m_refVec.y, -m_refVec.x) : turnLeft(m_refVec);
  m_startParam = 0.0;
  m_paramToAngle = 0.0;
  m_endParam = std::fabs(4.0 * std::atan(b));
  return *this;
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                                          double radius, double& param1, double& param2,
                                          bool& success)
{
  success = false;
  const double r = std::fabs(radius);
  // The arc of radius r around c from the point at angle 0 (along ref) to the point t2.
  const auto build = [&](const NyGePoint2d& c, const NyGeVector2d& ref, const NyGePoint2d& t2)
  {
    set(c, r, 0.0, kTwoPi, ref, false);
    m_endParam = raiseByTurns(0.0, paramOf(t2, nyGeDefaultTol));
  };
  const bool arc1 = curve1.type() == NyGe::kCircArc2d, arc2 = curve2.type() == NyGe::kCircArc2d;
  const bool line1 = curve1.isKindOf(NyGe::kLinearEnt2d),
             line2 = curve2.isKindOf(NyGe::kLinearEnt2d);

  if (arc1 && arc2)
  {
    const NyGeCircArc2dImpl& a1 = *static_cast<const NyGeCircArc2dImpl*>(curve1.impl());
    const NyGeCircArc2dImpl& a2 = *static_cast<const NyGeCircArc2dImpl*>(curve2.impl());
    const double s = radius > 1e-10 ? -radius : radius;
    NyGeCircArc2dImpl o1, o2;
    o1.set(a1.m_center, a1.m_radius + s);
    o2.set(a2.m_center, a2.m_radius + s);
    NyGePoint2d cand[2];
    int n = 0;
    o1.intersectWith(o2, n, cand[0], cand[1], nyGeDefaultTol);
    const NyGePoint2d h1 = curve1.evalPoint(param1), h2 = curve2.evalPoint(param2);
    int best = -1;
    double bestScore = 0.0;
    NyGePoint2d touch1[2], touch2[2];
    for (int i = 0; i < n; ++i)
    {
      const NyGeVector2d u1 = unit(cand[i] - a1.m_center), u2 = unit(cand[i] - a2.m_center);
      touch1[i] = cand[i] - u1 * s;
      touch2[i] = cand[i] - u2 * s;
      if (!curve1.isOn(touch1[i]) || !curve2.isOn(touch2[i])) continue;
      const double score =
          unit(h1 - a1.m_center).dotProduct(u1) + unit(h2 - a2.m_center).dotProduct(u2);
      if (best < 0 || score > bestScore)
      {
        best = i;
        bestScore = score;
      }
    }
    if (best < 0) return *this;
    build(cand[best], unit(cand[best] - a1.m_center), touch2[best]);
    param1 = curve1.paramOf(touch1[best]);
    param2 = curve2.paramOf(touch2[best]);
    success = true;
    return *this;
  }

  if ((arc1 && line2) || (line1 && arc2))
  {
    const bool arcFirst = arc1;
    const NyGeCurve2d& arcCurve = arcFirst ? curve1 : curve2;
    const NyGeLinearEnt2d& line = static_cast<const NyGeLinearEnt2d&>(arcFirst ? curve2 : curve1);
    double& arcParam = arcFirst ? param1 : param2;
    double& lineParam = arcFirst ? param2 : param1;
    const NyGeCircArc2dImpl& arc = *static_cast<const NyGeCircArc2dImpl*>(arcCurve.impl());
    NyGeVector2d n = turnLeft(line.direction());
    const NyGePoint2d arcHint = arcCurve.evalPoint(arcParam);
    if ((arcHint - line.pointOnLine()).dotProduct(n) < -1e-10) n.negate();
    const NyGePoint2d foot = line.evalPoint(line.paramOf(arc.m_center));
    const double dist = foot.distanceTo(arc.m_center);
    NyGeCircArc2dImpl offsetCircle;
    offsetCircle.set(arc.m_center, dist > radius ? arc.m_radius - radius : arc.m_radius + radius);
    NyGeLine2dImpl offsetLine(line.pointOnLine() + n * r, line.direction());
    NyGePoint2d cand[2];
    int count = 0;
    offsetCircle.intersectWith(offsetLine, count, cand[0], cand[1], nyGeDefaultTol);
    const double v = radius > dist ? radius : -radius;
    const NyGePoint2d lineHint = line.evalPoint(lineParam);
    int best = -1;
    double bestDist = 0.0;
    for (int i = 0; i < count; ++i)
    {
      const NyGeVector2d u = unit(cand[i] - arc.m_center);
      if (!arcCurve.isOn(cand[i] - u * v)) continue;
      const double d = cand[i].distanceTo(lineHint);
      if (best < 0 || d < bestDist)
      {
        best = i;
        bestDist = d;
      }
    }
    if (best < 0) return *this;
    const NyGePoint2d c = cand[best];
    const NyGePoint2d onArc = c - unit(c - arc.m_center) * v;
    const NyGePoint2d onLine = c - n * r;
    build(c, unit(onArc - c), onLine);
    arcParam = arcCurve.paramOf(onArc);
    lineParam = line.paramOf(onLine);
    success = true;
    return *this;
  }

  if (line1 && line2)
  {
    const NyGeLinearEnt2d& l1 = static_cast<const NyGeLinearEnt2d&>(curve1);
    const NyGeLinearEnt2d& l2 = static_cast<const NyGeLinearEnt2d&>(curve2);
    if (l1.direction().isParallelTo(l2.direction(), nyGeDefaultTol)) return *this;
    NyGeVector2d n1 = turnLeft(l1.direction()), n2 = turnLeft(l2.direction());
    const NyGePoint2d h1 = curve1.evalPoint(param1), h2 = curve2.evalPoint(param2);
    if ((h2 - h1).dotProduct(n1) < -1e-10) n1.negate();
    if ((h1 - h2).dotProduct(n2) < -1e-10) n2.negate();
    const NyGeLine2dImpl o1(l1.pointOnLine() + n1 * r, l1.direction());
    const NyGeLine2dImpl o2(l2.pointOnLine() + n2 * r, l2.direction());
    NyGePoint2d c;
    if (!o1.intersectWith(o2, c, nyGeDefaultTol)) return *this;
    const NyGePoint2d t1 = c - n1 * r, t2 = c - n2 * r;
    if (!curve1.isOn(t1) || !curve2.isOn(t2)) return *this;
    build(c, unit(t1 - c), t2);
    param1 = curve1.paramOf(t1);
    param2 = curve2.paramOf(t2);
    success = true;
  }
  return *this;
}

NyGeCircArc2dImpl& NyGeCircArc2dImpl::set(const NyGeCurve2d&, const NyGeCurve2d&,
                                          const NyGeCurve2d&, double&, double&, double&, bool&)
{
  nyGeReportNotImplemented("set", type());
  return *this;
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGeCircArc2d::NyGeCircArc2d() : NyGeCurve2d(new NyGeCircArc2dImpl()) {}

NyGeCircArc2d::NyGeCircArc2d(const NyGeCircArc2d& other)
    : NyGeCurve2d(new NyGeCircArc2dImpl(*other.arcImpl()))
{
}

NyGeCircArc2d::NyGeCircArc2d(const NyGePoint2d& center, double radius)
    : NyGeCurve2d(new NyGeCircArc2dImpl())
{
  arcImpl()->set(center, radius);
}

NyGeCircArc2d::NyGeCircArc2d(const NyGePoint2d& center, double radius, double startAngle,
                             double endAngle, const NyGeVector2d& refVec, bool isClockWise)
    : NyGeCurve2d(new NyGeCircArc2dImpl())
{
  arcImpl()->set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

NyGeCircArc2d::NyGeCircArc2d(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3)
    : NyGeCurve2d(new NyGeCircArc2dImpl())
{
  arcImpl()->set(p1, p2, p3);
}

NyGeCircArc2d::NyGeCircArc2d(const NyGePoint2d& startPoint, const NyGePoint2d& endPoint,
                             double value, bool heightFlag)
    : NyGeCurve2d(new NyGeCircArc2dImpl())
{
  arcImpl()->set(startPoint, endPoint, value, heightFlag);
}

NyGeCircArc2d& NyGeCircArc2d::operator=(const NyGeCircArc2d& other)
{
  if (type() == NyGe::kCircArc2d && other.type() == NyGe::kCircArc2d)
    *arcImpl() = *other.arcImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

double NyGeCircArc2d::startAngFromXAxis() const
{
  const NyGeCircArc2dImpl* a = arcImpl();
  double angle = a->m_refVec.angle();
  if (a->isClockWise()) angle = kTwoPi - angle;
  const double v = angle + a->m_paramToAngle + a->m_startParam;
  return v - kTwoPi * std::floor(v / kTwoPi);
}

double NyGeCircArc2d::endAngFromXAxis() const
{
  return startAngFromXAxis() + (arcImpl()->m_endParam - arcImpl()->m_startParam);
}

bool NyGeCircArc2d::isInside(const NyGePoint2d& point, const NyGeTol& tol) const
{
  return arcImpl()->m_center.distanceTo(point) < arcImpl()->m_radius + tol.equalPoint();
}

NyGeCircArc2d& NyGeCircArc2d::setCenter(const NyGePoint2d& center)
{
  arcImpl()->m_center = center;
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::setRadius(double radius)
{
  arcImpl()->setMajorRadius(std::fabs(radius));
  if (radius < 0.0)
  {
    arcImpl()->m_refVec.negate();
    arcImpl()->m_minorAxis.negate();
  }
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::setAngles(double startAngle, double endAngle)
{
  NyGeCircArc2dImpl* a = arcImpl();
  endAngle = NyGeEllipImpl2d::raiseByTurns(startAngle, endAngle);
  a->m_startParam = startAngle - a->m_paramToAngle;
  a->m_endParam = endAngle - a->m_paramToAngle;
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::setRefVec(const NyGeVector2d& vec)
{
  NyGeCircArc2dImpl* a = arcImpl();
  a->m_refVec = vec;
  a->m_refVec.normalizeGetLength(nyGeDefaultTol.equalVector());
  a->m_minorAxis = turnLeft(a->m_refVec);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGePoint2d& center, double radius)
{
  arcImpl()->set(center, radius);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGePoint2d& center, double radius, double startAngle,
                                  double endAngle, const NyGeVector2d& refVec, bool isClockWise)
{
  arcImpl()->set(center, radius, startAngle, endAngle, refVec, isClockWise);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGePoint2d& p1, const NyGePoint2d& p2,
                                  const NyGePoint2d& p3)
{
  arcImpl()->set(p1, p2, p3);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGePoint2d& p1, const NyGePoint2d& p2,
                                  const NyGePoint2d& p3, int& status)
{
  arcImpl()->set(p1, p2, p3, status);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGePoint2d& startPoint, const NyGePoint2d& endPoint,
                                  double value, bool heightFlag)
{
  arcImpl()->set(startPoint, endPoint, value, heightFlag);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                                  double radius, double& param1, double& param2, bool& success)
{
  arcImpl()->set(curve1, curve2, radius, param1, param2, success);
  return *this;
}

NyGeCircArc2d& NyGeCircArc2d::set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                                  const NyGeCurve2d& curve3, double& param1, double& param2,
                                  double& param3, bool& success)
{
  arcImpl()->set(curve1, curve2, curve3, param1, param2, param3, success);
  return *this;
}

bool NyGeCircArc2d::intersectWith(const NyGeLinearEnt2d& line, int& count, NyGePoint2d& p1,
                                  NyGePoint2d& p2, const NyGeTol& tol) const
{
  return arcImpl()->intersectWith(*line.linearImpl(), count, p1, p2, tol);
}

bool NyGeCircArc2d::intersectWith(const NyGeCircArc2d& arc, int& count, NyGePoint2d& p1,
                                  NyGePoint2d& p2, const NyGeTol& tol) const
{
  return arcImpl()->intersectWith(*arc.arcImpl(), count, p1, p2, tol);
}

bool NyGeCircArc2d::tangent(const NyGePoint2d& point, NyGeLine2d& line, const NyGeTol& tol) const
{
  return arcImpl()->tangent(point, line, tol);
}

bool NyGeCircArc2d::tangent(const NyGePoint2d& point, NyGeLine2d& line, const NyGeTol& tol,
                            int& status) const
{
  return arcImpl()->tangent(point, line, tol, status);
}

NyGeCircArc2d& NyGeCircArc2d::setToComplement()
{
  arcImpl()->setToComplement();
  return *this;
}

NyGeExtents2d NyGeCircArc2d::getGeomExtents() const
{
  NyGeInterval range;
  arcImpl()->getInterval(range);
  return arcImpl()->getGeomExtents(range, nullptr);
}
