// NyGeLinearEnt3d and NyGeLinearEnt3dImpl: projections, tests, intersection and overlap of 3D
// linear entities, and the constructions built from them (closest points to any curve, blocks,
// extents, splitting, offset, conversion to 2D).
#include "NyGeLinearEnt3d.h"

#include "NyError.h"
#include "NyGeBoundBlock3d.h"
#include "NyGeIntersectionUtils.h"
#include "NyGeLine2d.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeRay3d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeLinearEnt3dImpl)

NyGeLinearEnt3dImpl& NyGeLinearEnt3dImpl::operator=(const NyGeLinearEnt3dImpl& other)
{
  if (this != &other)
  {
    m_point = other.m_point;
    m_vector = other.m_vector;
  }
  return *this;
}

bool NyGeLinearEnt3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLinearEnt3d || NyGeCurve3dImpl::isKindOf(kind);
}

NyGeEntity3dImpl* NyGeLinearEnt3dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

bool NyGeLinearEnt3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeLinearEnt3dImpl* o = static_cast<const NyGeLinearEnt3dImpl*>(other);
  return m_point.isEqualTo(o->m_point, tol) && m_vector.isEqualTo(o->m_vector, tol);
}

NyGeEntity3dImpl& NyGeLinearEnt3dImpl::transformBy(const NyGeMatrix3d& m)
{
  m_point.transformBy(m);
  m_vector.transformBy(m);
  return *this;
}

NyGeCurve3dImpl& NyGeLinearEnt3dImpl::reverseParam()
{
  m_vector.negate();
  return *this;
}

NyGeVector3d NyGeLinearEnt3dImpl::direction() const
{
  if (m_vector.isZeroLength(nyGeDefaultTol)) return m_vector;
  return m_vector.normal(nyGeDefaultTol);
}

void NyGeLinearEnt3dImpl::getLine(NyGeLine3d& line) const
{
  line.set(m_point, direction());
}

void NyGeLinearEnt3dImpl::getPerpPlane(const NyGePoint3d& point, NyGePlane& plane) const
{
  plane.set(point, m_vector);
}

double NyGeLinearEnt3dImpl::paramOfProjection(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const double s = m_vector.dotProduct(m_vector);
  if (s > tol.equalVector() * tol.equalVector()) return (point - m_point).dotProduct(m_vector) / s;
  return 0.0;
}

double NyGeLinearEnt3dImpl::paramOf(const NyGePoint3d& point, const NyGeInterval* range,
                                    const NyGeTol& tol) const
{
  double t = paramOfProjection(point, tol);
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  if (r.isBoundedAbove() && t > r.upperBound()) t = r.upperBound();
  if (r.isBoundedBelow() && t < r.lowerBound()) t = r.lowerBound();
  return t;
}

NyGePoint3d NyGeLinearEnt3dImpl::closestPointTo(const NyGePoint3d& point, double& parameter,
                                                const NyGeInterval* range, const NyGeTol& tol) const
{
  parameter = paramOf(point, range, tol);
  return evalPoint(parameter);
}

NyGePoint3d NyGeLinearEnt3dImpl::closestPointTo(const NyGePoint3d& point, const NyGeTol& tol) const
{
  double parameter = 0.0;
  return closestPointTo(point, parameter, nullptr, tol);
}

NyGePoint3d NyGeLinearEnt3dImpl::closestPointTo(const NyGeCurve3d&, const NyGePoint3d& point,
                                                double* parameter, const NyGeInterval* range,
                                                const NyGeTol& tol) const
{
  double t = 0.0;
  const NyGePoint3d p = closestPointTo(point, t, range, tol);
  if (parameter) *parameter = t;
  return p;
}

bool NyGeLinearEnt3dImpl::isOn(const NyGePoint3d& point, const NyGeTol& tol) const
{
  const double s = m_vector.dotProduct(m_vector);
  if (!(s > tol.equalVector() * tol.equalVector())) return false;
  const NyGeVector3d c = m_vector.crossProduct(point - m_point);
  return c.lengthSqrd() <= s * tol.equalPoint() * tol.equalPoint();
}

bool NyGeLinearEnt3dImpl::isOn(const NyGeCurve3d&, const NyGePoint3d& point,
                               const NyGeTol& tol) const
{
  return isOn(point, tol);
}

bool NyGeLinearEnt3dImpl::isOn(const NyGeCurve3d&, const NyGePoint3d& point, double& parameter,
                               const NyGeTol& tol) const
{
  if (isOn(point, tol))
  {
    parameter = paramOfProjection(point, tol);
    return true;
  }
  parameter = 0.0;
  return false;
}

bool NyGeLinearEnt3dImpl::isOn(double, const NyGeTol&) const
{
  nyGeReportNotImplemented("isOn", type());
  return false;
}

bool NyGeLinearEnt3dImpl::isOn(const NyGePlanarEnt&, const NyGeTol&) const
{
  nyGeReportNotImplemented("isOn", type());
  return false;
}

double NyGeLinearEnt3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                    const NyGeTol& tol) const
{
  return paramOfProjection(point, tol);
}

double NyGeLinearEnt3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                    const NyGeInterval* range, const NyGeTol& tol) const
{
  return paramOf(point, range, tol);
}

bool NyGeLinearEnt3dImpl::getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                                         const NyGeTol& tol) const
{
  const double t = paramOfProjection(point, tol);
  if (!isOn(t, tol)) return false;
  pointOnCurve.setParameter(t);
  return true;
}

bool NyGeLinearEnt3dImpl::isPlanar(NyGePlane& plane, const NyGeTol&) const
{
  plane.set(m_point, m_vector.perpVector());
  return true;
}

bool NyGeLinearEnt3dImpl::isLinear(NyGeLine3dImpl& line, const NyGeTol&) const
{
  line.set(m_point, m_vector);
  return true;
}

double NyGeLinearEnt3dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                          double) const
{
  const double len = m_vector.length();
  return posParamDir ? datumParam + length / len : datumParam - length / len;
}

bool NyGeLinearEnt3dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  if (m_vector.isEqualTo(NyGeVector3d::zeroVector, tol))
  {
    degenerateType = NyGe::kPosition3d;
    return true;
  }
  return false;
}

void NyGeLinearEnt3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (!values) return;
  values[0] = m_point + m_vector * parameter;
  if (numDeriv >= 1) values[1].set(m_vector.x, m_vector.y, m_vector.z);
  for (int i = 2; i <= numDeriv; ++i)
    values[i].set(0, 0, 0);
}

void NyGeLinearEnt3dImpl::appendSamplePoints(double fromParam, double toParam, double,
                                             NyGePoint3dArray& points,
                                             NyGeDoubleArray* params) const
{
  points.append(evalPoint(fromParam));
  points.append(evalPoint(toParam));
  if (params)
  {
    params->append(fromParam);
    params->append(toParam);
  }
}

bool NyGeLinearEnt3dImpl::isParallelTo(const NyGeLinearEnt3dImpl& other, const NyGeTol& tol) const
{
  NyGeVector3d u(m_vector), v(other.m_vector);
  NyGe::ErrorCondition s1, s2;
  u.normalizeWithStatus(tol, s1);
  v.normalizeWithStatus(tol, s2);
  if (s1 != NyGe::kOk || s2 != NyGe::kOk) return false;
  return (u - v).length() <= tol.equalVector() || (u + v).length() <= tol.equalVector();
}

bool NyGeLinearEnt3dImpl::isParallelTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return plane.normal().isPerpendicularTo(m_vector, tol);
}

bool NyGeLinearEnt3dImpl::isPerpendicularTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const
{
  return m_vector.isPerpendicularTo(other.direction(), tol);
}

bool NyGeLinearEnt3dImpl::isPerpendicularTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return m_vector.isParallelTo(plane.normal(), tol);
}

bool NyGeLinearEnt3dImpl::isColinearTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const
{
  NyGeLine3d line;
  getLine(line);
  if (!line.isOn(other.pointOnLine(), tol)) return false;
  return direction().isParallelTo(other.direction(), nyGeDefaultTol);
}

bool NyGeLinearEnt3dImpl::projIntersectWith(const NyGeLinearEnt3dImpl&, const NyGeVector3d&,
                                            NyGePoint3d&, NyGePoint3d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("projIntersectWith", type());
  return false;
}

bool NyGeLinearEnt3dImpl::intersectWith(const NyGeLinearEnt3dImpl& other, NyGePoint3d& point,
                                        const NyGeTol& tol) const
{
  const NyGeVector3d d1 = direction(), d2 = other.direction();
  const NyGePoint3d q1 = pointOnLine(), q2 = other.pointOnLine();
  bool sameLine = false;
  NyGePoint3d x;
  const bool meet = nyGeIntersectLines(q1, d1, q2, d2, sameLine, x, tol);
  if (!sameLine)
  {
    if (!meet) return false;
    if (type() != NyGe::kLine3d && !isOn(paramOfProjection(x, tol), tol)) return false;
    if (other.type() != NyGe::kLine3d && !other.isOn(other.paramOfProjection(x, tol), tol))
      return false;
    point = x;
    return true;
  }
  // One line: a single common point only when two bounded entities touch end to end.
  NyGePoint3d s1, e1, s2, e2;
  if (!hasStartPoint(s1) || !hasEndPoint(e1) || !other.hasStartPoint(s2) || !other.hasEndPoint(e2))
    return false;
  const double dot = d1.dotProduct(d2), ev = tol.equalVector();
  if (s1.isEqualTo(s2, tol) && dot < -ev)
    point = s1;
  else if (s1.isEqualTo(e2, tol) && dot > ev)
    point = s1;
  else if (e1.isEqualTo(e2, tol) && dot < -ev)
    point = e1;
  else if (e1.isEqualTo(s2, tol) && dot > ev)
    point = e1;
  else
    return false;
  return true;
}

bool NyGeLinearEnt3dImpl::overlap(const NyGeLinearEnt3dImpl& other, NyGeLinearEnt3d*& result,
                                  const NyGeTol& tol) const
{
  result = nullptr;
  if (other.direction().isZeroLength(tol)) return false;
  if (!direction().isParallelTo(other.direction(), tol)) return false;
  if (!NyGeLinearEnt3dImpl::isOn(other.pointOnLine(), tol)) return false;
  const bool codirectional = direction().isCodirectionalTo(other.direction(), tol);
  NyGeInterval a, b;
  getInterval(a);
  other.getInterval(b);
  NyGeInterval c;
  if (b.isBoundedBelow())
  {
    const double t = paramOfProjection(other.evalPoint(b.lowerBound()), nyGeDefaultTol);
    if (codirectional)
      c.setLower(t);
    else
      c.setUpper(t);
  }
  if (b.isBoundedAbove())
  {
    const double t = paramOfProjection(other.evalPoint(b.upperBound()), nyGeDefaultTol);
    if (codirectional)
      c.setUpper(t);
    else
      c.setLower(t);
  }
  NyGeInterval d;
  if (!a.intersectWith(c, d)) return false;
  if (d.isBounded())
    result = new NyGeLineSeg3d(evalPoint(d.lowerBound()), evalPoint(d.upperBound()));
  else if (d.isBoundedAbove())
    result = new NyGeRay3d(evalPoint(d.upperBound()), other.direction());
  else if (d.isBoundedBelow())
    result = new NyGeRay3d(evalPoint(d.lowerBound()), direction());
  else
    result = new NyGeLine3d(pointOnLine(), direction());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Constructions

void NyGeLinearEnt3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                            NyGePointOnCurve3d& pointOnThis,
                                            NyGePointOnCurve3d& pointOnOther,
                                            const NyGeTol& tol) const
{
  pointOnThis.setCurve(owner);
  pointOnOther.setCurve(other);
  if (!other.isKindOf(NyGe::kLinearEnt3d))
  {
    NyGeCurve3dImpl::getClosestPointTo(owner, other, pointOnThis, pointOnOther, tol);
    return;
  }
  const NyGeLinearEnt3dImpl& o = *static_cast<const NyGeLinearEnt3d&>(other).linearImpl();
  const NyGePoint3d p1 = m_point, p2 = o.m_point;
  const NyGeVector3d r1 = m_vector, r2 = o.m_vector;
  bool degenerate = r2.isZeroLength(tol) || r1.isZeroLength(tol) || isParallelTo(o, tol);
  if (!degenerate)
  {
    const double a = r1.dotProduct(r1), b = r1.dotProduct(r2), c = r2.dotProduct(r2);
    const double m = r1.dotProduct(p2 - p1), k = r2.dotProduct(p2 - p1);
    const double det = b * b - a * c;
    if (std::fabs(det) < 1e-16)
      degenerate = true;
    else
    {
      const double t1 = (-c * m + b * k) / det, t2 = (a * k - b * m) / det;
      NyGeInterval i1, i2;
      getInterval(i1);
      o.getInterval(i2);
      auto clamp = [](double t, const NyGeInterval& r)
      {
        if (r.isBoundedAbove() && t > r.upperBound()) t = r.upperBound();
        if (r.isBoundedBelow() && t < r.lowerBound()) t = r.lowerBound();
        return t;
      };
      const double s1 = clamp(t1, i1), s2 = clamp(t2, i2);
      if (s1 == t1 && s2 == t2)
      {
        pointOnThis.setParameter(s1);
        pointOnOther.setParameter(s2);
        return;
      }
      // Both one-sided corrections; the better one wins.
      const NyGePoint3d q1 = evalPoint(s1), q2 = o.evalPoint(s2);
      double x2 = 0.0, y1 = 0.0;
      const NyGePoint3d x = o.closestPointTo(q1, x2, nullptr, tol);
      const NyGePoint3d y = closestPointTo(q2, y1, nullptr, tol);
      if (y.distanceTo(q2) > x.distanceTo(q1))
      {
        pointOnThis.setParameter(s1);
        pointOnOther.setParameter(x2);
      }
      else
      {
        pointOnThis.setParameter(y1);
        pointOnOther.setParameter(s2);
      }
      return;
    }
  }
  NyGePoint3d pa, pb;
  double ta = 0.0, tb = 0.0;
  if (NyGeCurve3dImpl::closestEndPoints(owner, other, pa, pb, ta, tb, tol))
  {
    pointOnThis.setParameter(ta);
    pointOnOther.setParameter(tb);
    return;
  }
  if (o.direction().isZeroLength(tol))
  {
    pointOnOther.setParameter(0.0);
    owner.getClosestPointTo(o.pointOnLine(), pointOnThis, tol);
  }
  else
  {
    pointOnThis.setParameter(0.0);
    other.getClosestPointTo(pointOnLine(), pointOnOther, tol);
  }
}

NyGeBoundBlock3d NyGeLinearEnt3dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  NyGeBoundBlock3d block(evalPoint(range.lowerBound()), evalPoint(range.upperBound()));
  block.enlarge(1e-8);
  return block;
}

NyGeBoundBlock3d NyGeLinearEnt3dImpl::boundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  const NyGePoint3d p1 = evalPoint(range.lowerBound()), p2 = evalPoint(range.upperBound());
  const NyGeVector3d d = p2 - p1;
  const NyGeVector3d u = d.perpVector().normal(nyGeDefaultTol);
  const NyGeVector3d w = d.crossProduct(u).normal(nyGeDefaultTol);
  const double len = d.length();
  // The segment inflated by 1e-8 in every direction.
  return NyGeBoundBlock3d(p1 - d * (1e-8 / len) - u * 1e-8 - w * 1e-8, d * (1 + 2e-8 / len),
                          u * 2e-8, w * 2e-8);
}

NyGeExtents3d NyGeLinearEnt3dImpl::getGeomExtents(const NyGeInterval& range,
                                                  const NyGeMatrix3d* transform) const
{
  NyGeExtents3d ext;
  NyGeInterval r;
  if (range.isBounded())
    r = range;
  else
    getInterval(r);
  NyGePoint3d p1 = evalPoint(r.lowerBound()), p2 = evalPoint(r.upperBound());
  if (transform)
  {
    const NyGeMatrix3d inv = transform->inverse();
    p1.transformBy(inv);
    p2.transformBy(inv);
  }
  ext.addPoint(p1);
  ext.addPoint(p2);
  return ext;
}

void NyGeLinearEnt3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                         NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  NyGeInterval r(0.0);
  getInterval(r);
  const double t = r.tolerance();
  if ((r.isBoundedBelow() && parameter < r.lowerBound() - t) ||
      (r.isBoundedAbove() && parameter > r.upperBound() + t))
    return;
  if ((r.isBoundedBelow() && std::fabs(parameter - r.lowerBound()) <= 1e-10) ||
      (r.isBoundedAbove() && std::fabs(parameter - r.upperBound()) <= 1e-10))
    return;
  NyGeInterval first, second;
  if (r.isBounded())
  {
    const NyGeInterval whole(r.lowerBound(), r.upperBound());
    if (whole.subtract(NyGeInterval(parameter, parameter), first, second) != 2) return;
  }
  else
  {
    first = NyGeInterval(false, parameter);
    second = NyGeInterval(true, parameter);
  }
  auto make = [this](const NyGeInterval& piece) -> NyGeCurve3d*
  {
    if (piece.isBounded())
      return new NyGeLineSeg3d(evalPoint(piece.lowerBound()), evalPoint(piece.upperBound()));
    if (piece.isBoundedBelow()) return new NyGeRay3d(evalPoint(piece.lowerBound()), m_vector);
    // Bounded above only: a ray back along the line, reversed so that its parameter grows
    // along m_vector.
    NyGeRay3d* ray = new NyGeRay3d(evalPoint(piece.upperBound()), -m_vector);
    ray->reverseParam();
    return ray;
  };
  piece1 = make(first);
  piece2 = make(second);
}

void NyGeLinearEnt3dImpl::getTrimmedOffset(double distance, const NyGeVector3d& planeNormal,
                                           NyArray<NySharedPtr<NyGeCurve3d>>& offsetCurves, int,
                                           const NyGeTol& tol) const
{
  offsetCurves.clear();
  NyGeEntity3dImpl* c = copy();
  if (!c) return;
  NyGeLinearEnt3dImpl* linear = static_cast<NyGeLinearEnt3dImpl*>(c);
  linear->m_point += planeNormal.crossProduct(m_vector).normal(tol) * distance;
  offsetCurves.append(NySharedPtr<NyGeCurve3d>(new NyGeCurve3d(linear)));
}

NyGeCurve2dImpl* NyGeLinearEnt3dImpl::convertTo2d(const NyGeCurve3d&, bool, const NyGeTol&) const
{
  const NyGePoint2d p(m_point.x, m_point.y);
  const NyGeVector2d v(m_vector.x, m_vector.y);
  NyGeInterval r;
  getInterval(r);
  if (r.isBounded())
  {
    NyGeLineSeg2dImpl* seg = new NyGeLineSeg2dImpl(p, v);
    seg->setInterval(r);
    return seg;
  }
  if (v.isZeroLength(nyGeDefaultTol)) return new NyGeLineSeg2dImpl(p, v);
  if (r.isBoundedBelow()) return new NyGeRay2dImpl(p, v);
  if (r.isBoundedAbove())
  {
    NyGeRay2dImpl* ray = new NyGeRay2dImpl(p, -v);
    ray->reverseParam();
    return ray;
  }
  return new NyGeLine2dImpl(p, v);
}

void NyGeLinearEnt3dImpl::paramRangeOfBoundBlock(const NyGeLinearEnt3dImpl& line,
                                                 const NyGeCurve3d&, const NyGeBoundBlock3d& block,
                                                 NyGeInterval& range, const NyGeTol& tol)
{
  NyGePoint3d b;
  NyGeVector3d s1, s2, s3;
  block.get(b, s1, s2, s3);
  const NyGePoint3d corners[8] = {b,           b + s1,      b + s2,      b + s3,
                                  b + s1 + s2, b + s2 + s3, b + s3 + s1, b + s1 + s2 + s3};
  double lo = 0.0, hi = 0.0;
  for (int i = 0; i < 8; ++i)
  {
    double t = 0.0;
    line.closestPointTo(corners[i], t, nullptr, tol);
    if (i == 0 || t < lo) lo = t;
    if (i == 0 || t > hi) hi = t;
  }
  range.set(lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeLinearEnt3d::NyGeLinearEnt3d(NyGeLinearEnt3dImpl* impl) : NyGeCurve3d(impl) {}

NyGeLinearEnt3dImpl* NyGeLinearEnt3d::linearImpl() const
{
  return static_cast<NyGeLinearEnt3dImpl*>(m_pImpl);
}

NyGeLinearEnt3d& NyGeLinearEnt3d::operator=(const NyGeLinearEnt3d& other)
{
  if (type() == NyGe::kLinearEnt3d && other.type() == NyGe::kLinearEnt3d)
    *linearImpl() = *other.linearImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

bool NyGeLinearEnt3d::intersectWith(const NyGeLinearEnt3d& other, NyGePoint3d& point,
                                    const NyGeTol& tol) const
{
  return linearImpl()->intersectWith(*other.linearImpl(), point, tol);
}

bool NyGeLinearEnt3d::intersectWith(const NyGePlanarEnt& plane, NyGePoint3d& point,
                                    const NyGeTol& tol) const
{
  return plane.intersectWith(*this, point, tol);
}

bool NyGeLinearEnt3d::projIntersectWith(const NyGeLinearEnt3d& other, const NyGeVector3d& direction,
                                        NyGePoint3d& onThis, NyGePoint3d& onOther,
                                        const NyGeTol& tol) const
{
  return linearImpl()->projIntersectWith(*other.linearImpl(), direction, onThis, onOther, tol);
}

bool NyGeLinearEnt3d::overlap(const NyGeLinearEnt3d& other, NyGeLinearEnt3d*& result,
                              const NyGeTol& tol) const
{
  return linearImpl()->overlap(*other.linearImpl(), result, tol);
}

bool NyGeLinearEnt3d::isOn(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return linearImpl()->isOn(plane, tol);
}

bool NyGeLinearEnt3d::isParallelTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const
{
  return linearImpl()->isParallelTo(*other.linearImpl(), tol);
}

bool NyGeLinearEnt3d::isParallelTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return linearImpl()->isParallelTo(plane, tol);
}

bool NyGeLinearEnt3d::isPerpendicularTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const
{
  return linearImpl()->isPerpendicularTo(other, tol);
}

bool NyGeLinearEnt3d::isPerpendicularTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return linearImpl()->isPerpendicularTo(plane, tol);
}

bool NyGeLinearEnt3d::isColinearTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const
{
  return linearImpl()->isColinearTo(other, tol);
}

void NyGeLinearEnt3d::getPerpPlane(const NyGePoint3d& point, NyGePlane& plane) const
{
  linearImpl()->getPerpPlane(point, plane);
}

NyGePoint3d NyGeLinearEnt3d::pointOnLine() const
{
  return linearImpl()->pointOnLine();
}
NyGeVector3d NyGeLinearEnt3d::direction() const
{
  return linearImpl()->direction();
}
void NyGeLinearEnt3d::getLine(NyGeLine3d& line) const
{
  linearImpl()->getLine(line);
}
