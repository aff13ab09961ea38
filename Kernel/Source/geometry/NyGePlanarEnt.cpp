// NyGePlanarEnt, NyGePlane and NyGeBoundedPlane: planar surfaces, the constant planes and the
// intersections of planes.
#include "NyGePlanarEnt.h"

#include "NyGeBoundedPlane.h"
#include "NyGeLineSeg3d.h"
#include "NyGeLinearEnt3d.h"
#include "NyGeLinearEnt3dImpl.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"

#include <cmath>
#include <new>

NY_GE_DEFINE_HEAP(NyGePlanarEntImpl)
NY_GE_DEFINE_HEAP(NyGePlaneImpl)
NY_GE_DEFINE_HEAP(NyGeBoundedPlaneImpl)

bool NyGePlanarEntImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPlanarEnt || NyGeSurfaceImpl::isKindOf(kind);
}

bool NyGePlanarEntImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGePlanarEntImpl* o = static_cast<const NyGePlanarEntImpl*>(other);
  return m_origin.isEqualTo(o->m_origin, tol) && m_uAxis.isEqualTo(o->m_uAxis, tol) &&
         m_vAxis.isEqualTo(o->m_vAxis, tol) && m_uRange == o->m_uRange && m_vRange == o->m_vRange;
}

NyGeEntity3dImpl& NyGePlanarEntImpl::transformBy(const NyGeMatrix3d& m)
{
  m_origin.transformBy(m);
  m_uAxis.transformBy(m);
  m_vAxis.transformBy(m);
  NyGe::ErrorCondition status;
  m_normal = m_uAxis.crossProduct(m_vAxis);
  m_normal.normalizeWithStatus(nyGeZeroTol, status);
  return *this;
}

void NyGePlanarEntImpl::getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const
{
  uRange = m_uRange;
  vRange = m_vRange;
}

void NyGePlanarEntImpl::setEnvelope(const NyGeInterval& uRange, const NyGeInterval& vRange)
{
  // A reversed interval is stored swapped, bounded on both sides.
  auto fix = [](const NyGeInterval& r)
  {
    if (r.isBounded() && r.lowerBound() > r.upperBound())
      return NyGeInterval(r.upperBound(), r.lowerBound(), 1e-12);
    return r;
  };
  m_uRange = fix(uRange);
  m_vRange = fix(vRange);
}

void NyGePlanarEntImpl::evaluate(const NyGePoint2d& uv, int numDeriv, NyGeVector3d* values,
                                 NyGeVector3d* normal) const
{
  if (values)
  {
    const int n1 = numDeriv + 1;
    for (int i = 0; i < n1 * n1; ++i)
      values[i] = NyGeVector3d::zeroVector;
    values[0] = (m_origin + m_uAxis * uv.x + m_vAxis * uv.y).asVector();
    if (numDeriv >= 1)
    {
      values[n1] = m_uAxis;
      values[1] = m_vAxis;
    }
  }
  if (normal) *normal = m_normal;
}

NyGePoint2d NyGePlanarEntImpl::paramOf(const NyGeSurface&, const NyGePoint3d& point,
                                       const NyGeUvBox* range, const NyGeTol&) const
{
  // Solve origin + u U + v V = the point's projection (least squares in the plane).
  const NyGeVector3d d = point - m_origin;
  const double a = m_uAxis.dotProduct(m_uAxis), b = m_uAxis.dotProduct(m_vAxis),
               c = m_vAxis.dotProduct(m_vAxis);
  const double p = d.dotProduct(m_uAxis), q = d.dotProduct(m_vAxis);
  const double det = a * c - b * b;
  NyGePoint2d uv(0, 0);
  if (std::fabs(det) > 0.0) uv.set((p * c - q * b) / det, (q * a - p * b) / det);
  NyGeUvBox box;
  if (range)
    box = *range;
  else
    box = NyGeUvBox(m_uRange, m_vRange);
  if (box.u.isBoundedBelow() && uv.x < box.u.lowerBound()) uv.x = box.u.lowerBound();
  if (box.u.isBoundedAbove() && uv.x > box.u.upperBound()) uv.x = box.u.upperBound();
  if (box.v.isBoundedBelow() && uv.y < box.v.lowerBound()) uv.y = box.v.lowerBound();
  if (box.v.isBoundedAbove() && uv.y > box.v.upperBound()) uv.y = box.v.upperBound();
  return uv;
}

NyGePoint3d NyGePlanarEntImpl::closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                              NyGePoint2d* uv, const NyGeUvBox* range,
                                              const NyGeTol& tol) const
{
  const NyGePoint2d p = paramOf(owner, point, range, tol);
  if (uv) *uv = p;
  return evalPoint(p);
}

NyGePlanarEntImpl& NyGePlanarEntImpl::set(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                                          const NyGeVector3d& vAxis)
{
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  m_normal = uAxis.normal(nyGeDefaultTol)
                 .crossProduct(vAxis.normal(nyGeDefaultTol))
                 .normal(nyGeDefaultTol);
  return *this;
}

NyGePlanarEntImpl& NyGePlanarEntImpl::set(const NyGePoint3d& a, const NyGePoint3d& b,
                                          const NyGePoint3d& c)
{
  return set(b, a - b, c - b);
}

NyGeVector3d NyGePlanarEnt::normal() const
{
  return planarImpl()->m_normal;
}
NyGePoint3d NyGePlanarEnt::pointOnPlane() const
{
  return planarImpl()->m_origin;
}

void NyGePlanarEnt::getCoordSystem(NyGePoint3d& origin, NyGeVector3d& uAxis,
                                   NyGeVector3d& vAxis) const
{
  origin = planarImpl()->m_origin;
  uAxis = planarImpl()->m_uAxis;
  vAxis = planarImpl()->m_vAxis;
}

void NyGePlanarEnt::getUnitCoordSystem(NyGePoint3d& origin, NyGeVector3d& uAxis,
                                       NyGeVector3d& vAxis) const
{
  getCoordSystem(origin, uAxis, vAxis);
  uAxis.normalize(nyGeDefaultTol);
  vAxis.normalize(nyGeDefaultTol);
}

void NyGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
  const NyGeVector3d n = normal();
  a = n.x;
  b = n.y;
  c = n.z;
  d = -n.dotProduct(pointOnPlane().asVector());
}

bool NyGePlanarEnt::isCoplanarTo(const NyGePlanarEnt& other, const NyGeTol& tol) const
{
  if (!normal().isParallelTo(other.normal(), tol)) return false;
  return std::fabs((other.pointOnPlane() - pointOnPlane()).dotProduct(normal())) <=
         tol.equalPoint();
}

bool NyGePlanarEnt::intersectWith(const NyGeLinearEnt3d& line, NyGePoint3d& point,
                                  const NyGeTol& tol) const
{
  const NyGeVector3d n = normal();
  const NyGeVector3d d = line.direction();
  const double m = n.dotProduct(d);
  if (std::fabs(m) < tol.equalVector()) return false;
  const NyGePoint3d p0 = line.pointOnLine();
  const NyGePoint3d x = p0 + d * ((pointOnPlane() - p0).dotProduct(n) / m);
  if (line.type() != NyGe::kLine3d)
  {
    const double t = line.linearImpl()->paramOfProjection(x, tol);
    if (!line.isOn(t, tol)) return false;
  }
  NyGePoint2d uv;
  NyGeInterval u, v;
  getEnvelope(u, v);
  if (u.isBounded() || v.isBounded() || u.isBoundedBelow() || u.isBoundedAbove() ||
      v.isBoundedBelow() || v.isBoundedAbove())
  {
    uv = planarImpl()->NyGePlanarEntImpl::paramOf(*this, x, &NyGeUvBox::unbounded(), tol);
    if (!NyGeUvBox(u, v).contains(uv)) return false;
  }
  point = x;
  return true;
}

double NyGePlanarEntImpl::signedDistanceTo(const NyGePoint3d& point) const
{
  return (point - m_origin).dotProduct(m_normal);
}

bool NyGePlanarEntImpl::intersectWith(const NyGePoint3d& point, const NyGeVector3d& direction,
                                      NyGePoint3d& result, const NyGeTol& tol) const
{
  const double m = direction.dotProduct(m_normal);
  if (std::fabs(m) < tol.equalVector()) return false;
  result = point + direction * ((m_origin - point).dotProduct(m_normal) / m);
  return true;
}

NyGePoint3d NyGePlanarEntImpl::closestPointTo(const NyGePlanarEntImpl& other,
                                              NyGePoint3d& pointOnOther, const NyGeTol& tol) const
{
  const NyGeVector3d &n1 = m_normal, &n2 = other.m_normal;
  if (n1.isParallelTo(n2, tol))
  {
    pointOnOther = m_origin - n2 * other.signedDistanceTo(m_origin);
    return m_origin;
  }
  // The point a n1 + b n2 lies on both planes: n1 . x = d1 and n2 . x = d2.
  const double d1 = n1.dotProduct(m_origin.asVector()),
               d2 = n2.dotProduct(other.m_origin.asVector());
  const double c = n1.dotProduct(n2), det = n1.dotProduct(n1) * n2.dotProduct(n2) - c * c;
  const double a = (d1 * n2.dotProduct(n2) - d2 * c) / det;
  const double b = (d2 * n1.dotProduct(n1) - d1 * c) / det;
  const NyGePoint3d x = NyGePoint3d::originPoint + n1 * a + n2 * b;
  pointOnOther = x;
  return x;
}

NyGePlanarEnt& NyGePlanarEnt::operator=(const NyGePlanarEnt& other)
{
  if (type() == NyGe::kPlanarEnt && other.type() == NyGe::kPlanarEnt)
    *planarImpl() = *other.planarImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

bool NyGePlanarEnt::isParallelTo(const NyGeLinearEnt3d& line, const NyGeTol& tol) const
{
  return line.direction().isPerpendicularTo(normal(), tol);
}

bool NyGePlanarEnt::isParallelTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return normal().isParallelTo(plane.normal(), tol);
}

bool NyGePlanarEnt::isPerpendicularTo(const NyGeLinearEnt3d& line, const NyGeTol& tol) const
{
  return line.direction().isParallelTo(normal(), tol);
}

bool NyGePlanarEnt::isPerpendicularTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const
{
  return normal().isPerpendicularTo(plane.normal(), tol);
}

void NyGePlanarEnt::get(NyGePoint3d& uPoint, NyGePoint3d& origin, NyGePoint3d& vPoint) const
{
  origin = planarImpl()->m_origin;
  uPoint = origin + planarImpl()->m_uAxis;
  vPoint = origin + planarImpl()->m_vAxis;
}

void NyGePlanarEnt::get(NyGePoint3d& origin, NyGeVector3d& uAxis, NyGeVector3d& vAxis) const
{
  getUnitCoordSystem(origin, uAxis, vAxis);
}

bool NyGePlanarEnt::intersectWith(const NyGePoint3d& point, const NyGeVector3d& direction,
                                  NyGePoint3d& result, const NyGeTol& tol) const
{
  return planarImpl()->intersectWith(point, direction, result, tol);
}

NyGePoint3d NyGePlanarEnt::closestPointTo(const NyGeLinearEnt3d& line, NyGePoint3d& pointOnLine,
                                          const NyGeTol& tol) const
{
  NyGePoint3d x;
  if (intersectWith(line, x, tol))
  {
    pointOnLine = x;
    return x;
  }
  pointOnLine = line.pointOnLine();
  return pointOnLine - normal() * planarImpl()->signedDistanceTo(pointOnLine);
}

NyGePoint3d NyGePlanarEnt::closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnOther,
                                          const NyGeTol& tol) const
{
  return planarImpl()->closestPointTo(*plane.planarImpl(), pointOnOther, tol);
}

// ---------------------------------------------------------------------------------------------
// Planes

bool NyGePlaneImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPlane || NyGePlanarEntImpl::isKindOf(kind);
}

namespace
{
NyGePlaneImpl* makePlaneImpl(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                             const NyGeVector3d& vAxis)
{
  NyGePlaneImpl* impl = new NyGePlaneImpl();
  impl->set(origin, uAxis, vAxis);
  return impl;
}
} // namespace

NyGePlane::NyGePlane()
    : NyGePlanarEnt(
          makePlaneImpl(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0)))
{
}

NyGePlane::NyGePlane(const NyGePlane& other) : NyGePlanarEnt(other) {}

NyGePlane::NyGePlane(const NyGePoint3d& point, const NyGeVector3d& normal)
    : NyGePlanarEnt(new NyGePlaneImpl())
{
  set(point, normal);
}

NyGePlane::NyGePlane(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                     const NyGeVector3d& vAxis)
    : NyGePlanarEnt(new NyGePlaneImpl())
{
  set(origin, uAxis, vAxis);
}

NyGePlane& NyGePlane::operator=(const NyGePlane& other)
{
  if (type() == NyGe::kPlane && other.type() == NyGe::kPlane)
    *planarImpl() = *other.planarImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGePlane& NyGePlane::set(const NyGePoint3d& point, const NyGeVector3d& normal)
{
  const NyGeVector3d n = normal.normal(nyGeDefaultTol);
  NyGeVector3d u;
  nyGeOrthoVectorFunc(n, u);
  const NyGeVector3d v = n.crossProduct(u);
  NyGePlanarEntImpl* p = planarImpl();
  p->m_origin = point;
  p->m_uAxis = u;
  p->m_vAxis = v;
  p->m_normal = n;
  return *this;
}

NyGePlane& NyGePlane::set(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                          const NyGeVector3d& vAxis)
{
  NyGePlanarEntImpl* p = planarImpl();
  p->m_origin = origin;
  p->m_uAxis = uAxis.normal(nyGeDefaultTol);
  p->m_vAxis = vAxis.normal(nyGeDefaultTol);
  p->m_normal = p->m_uAxis.crossProduct(p->m_vAxis).normal(nyGeDefaultTol);
  return *this;
}

double NyGePlane::signedDistanceTo(const NyGePoint3d& point) const
{
  return (point - pointOnPlane()).dotProduct(normal());
}

bool NyGePlane::intersectWith(const NyGeBoundedPlane& plane, NyGeLineSeg3d& result,
                              const NyGeTol& tol) const
{
  return NyGeBoundedPlaneImpl::intersectWith(plane, *this, result, tol);
}

// The constant planes live for the whole run and are recognised by address; their storage is
// never destroyed, so geometry destroyed at exit may still refer to them.
namespace
{
alignas(NyGePlane) unsigned char g_planeStorage[3][sizeof(NyGePlane)];
struct ConstantPlanes
{
  ConstantPlanes()
  {
    new (g_planeStorage[0])
        NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
    new (g_planeStorage[1])
        NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0), NyGeVector3d(0, 0, 1));
    new (g_planeStorage[2])
        NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 0, 1), NyGeVector3d(1, 0, 0));
  }
} g_constantPlanes;
} // namespace

const NyGePlane& nyGeXYPlane = *reinterpret_cast<const NyGePlane*>(g_planeStorage[0]);
const NyGePlane& nyGeYZPlane = *reinterpret_cast<const NyGePlane*>(g_planeStorage[1]);
const NyGePlane& nyGeZXPlane = *reinterpret_cast<const NyGePlane*>(g_planeStorage[2]);

// ---------------------------------------------------------------------------------------------
// Bounded planes

NyGeBoundedPlaneImpl::NyGeBoundedPlaneImpl()
{
  m_uAxis.set(1, 0, 0);
  m_vAxis.set(0, 1, 0);
  m_normal.set(0, 0, 1);
}

NyGeBoundedPlaneImpl::NyGeBoundedPlaneImpl(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                                           const NyGeVector3d& vAxis)
{
  set(origin, uAxis, vAxis);
  setEnvelope(NyGeInterval(0.0, 1.0), NyGeInterval(0.0, 1.0));
}

NyGeBoundedPlaneImpl::NyGeBoundedPlaneImpl(const NyGePoint3d& a, const NyGePoint3d& b,
                                           const NyGePoint3d& c)
{
  set(a, b, c);
  setEnvelope(NyGeInterval(0.0, 1.0), NyGeInterval(0.0, 1.0));
}

bool NyGeBoundedPlaneImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kBoundedPlane || NyGePlanarEntImpl::isKindOf(kind);
}

namespace
{
// Clips the parameter range [t0, t1] of the line p + t d to the bounded parts of a planar
// entity's envelope. False when nothing is left.
bool clipToPlanar(const NyGePlanarEntImpl& plane, const NyGePoint3d& p, const NyGeVector3d& d,
                  double& t0, double& t1)
{
  // In the plane's parameters the line is uv(t) = uv(p) + t duv.
  const NyGeVector3d dp = p - plane.m_origin;
  const double a = plane.m_uAxis.dotProduct(plane.m_uAxis),
               b = plane.m_uAxis.dotProduct(plane.m_vAxis);
  const double c = plane.m_vAxis.dotProduct(plane.m_vAxis), det = a * c - b * b;
  if (!(std::fabs(det) > 0.0)) return false;
  auto toUv = [&](const NyGeVector3d& w)
  {
    const double pu = w.dotProduct(plane.m_uAxis), pv = w.dotProduct(plane.m_vAxis);
    return NyGePoint2d((pu * c - pv * b) / det, (pv * a - pu * b) / det);
  };
  const NyGePoint2d o = toUv(dp), s = toUv(d);
  const NyGeInterval* ranges[2] = {&plane.m_uRange, &plane.m_vRange};
  for (int k = 0; k < 2; ++k)
  {
    const double start = k == 0 ? o.x : o.y, slope = k == 0 ? s.x : s.y;
    const NyGeInterval& r = *ranges[k];
    const bool hasLo = r.isBoundedBelow(), hasHi = r.isBoundedAbove();
    if (!hasLo && !hasHi) continue;
    if (slope == 0.0)
    {
      if ((hasLo && start < r.lowerBound()) || (hasHi && start > r.upperBound())) return false;
      continue;
    }
    double lo = hasLo ? (r.lowerBound() - start) / slope : -1e300;
    double hi = hasHi ? (r.upperBound() - start) / slope : 1e300;
    if (slope < 0)
    {
      const double tmp = lo;
      lo = hasHi ? (r.upperBound() - start) / slope : -1e300;
      hi = hasLo ? (r.lowerBound() - start) / slope : 1e300;
      (void)tmp;
    }
    t0 = lo > t0 ? lo : t0;
    t1 = hi < t1 ? hi : t1;
  }
  return t0 <= t1;
}

// The segment where two planar entities meet within their bounds.
bool intersectPlanar(const NyGePlanarEntImpl& a, const NyGePlanarEntImpl& b, NyGeLineSeg3d& result,
                     const NyGeTol& tol)
{
  const NyGeVector3d d = a.m_normal.crossProduct(b.m_normal);
  if (d.isZeroLength(tol)) return false;
  // A point on both planes: the one nearest to a's origin.
  const double h1 = a.m_normal.dotProduct(a.m_origin.asVector());
  const double h2 = b.m_normal.dotProduct(b.m_origin.asVector());
  const double n11 = a.m_normal.dotProduct(a.m_normal), n22 = b.m_normal.dotProduct(b.m_normal);
  const double n12 = a.m_normal.dotProduct(b.m_normal);
  const double det = n11 * n22 - n12 * n12;
  const double c1 = (h1 * n22 - h2 * n12) / det, c2 = (h2 * n11 - h1 * n12) / det;
  const NyGePoint3d p = NyGePoint3d::originPoint + a.m_normal * c1 + b.m_normal * c2;
  double t0 = -1e300, t1 = 1e300;
  if (!clipToPlanar(a, p, d, t0, t1) || !clipToPlanar(b, p, d, t0, t1)) return false;
  if (t0 <= -1e300 || t1 >= 1e300)
    return false; // two unbounded planes meet in a line, not a segment
  result.set(p + d * t0, p + d * t1);
  return true;
}
} // namespace

bool NyGeBoundedPlaneImpl::intersectWith(const NyGeBoundedPlane& self, const NyGePlane& plane,
                                         NyGeLineSeg3d& result, const NyGeTol& tol)
{
  return intersectPlanar(*plane.planarImpl(), *self.planarImpl(), result, tol);
}

bool NyGeBoundedPlaneImpl::intersectWith(const NyGeBoundedPlane& self,
                                         const NyGeBoundedPlane& other, NyGeLineSeg3d& result,
                                         const NyGeTol& tol)
{
  return intersectPlanar(*self.planarImpl(), *other.planarImpl(), result, tol);
}

NyGeBoundedPlane::NyGeBoundedPlane() : NyGePlanarEnt(new NyGeBoundedPlaneImpl()) {}
NyGeBoundedPlane::NyGeBoundedPlane(const NyGeBoundedPlane& other) : NyGePlanarEnt(other) {}

NyGeBoundedPlane::NyGeBoundedPlane(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                                   const NyGeVector3d& vAxis)
    : NyGePlanarEnt(new NyGeBoundedPlaneImpl(origin, uAxis, vAxis))
{
}

NyGeBoundedPlane::NyGeBoundedPlane(const NyGePoint3d& p1, const NyGePoint3d& origin,
                                   const NyGePoint3d& p2)
    : NyGePlanarEnt(new NyGeBoundedPlaneImpl(p1, origin, p2))
{
}

NyGeBoundedPlane& NyGeBoundedPlane::operator=(const NyGeBoundedPlane& other)
{
  if (type() == NyGe::kBoundedPlane && other.type() == NyGe::kBoundedPlane)
    *planarImpl() = *other.planarImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeBoundedPlane& NyGeBoundedPlane::set(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                                        const NyGeVector3d& vAxis)
{
  planarImpl()->set(origin, uAxis, vAxis);
  return *this;
}

NyGeBoundedPlane& NyGeBoundedPlane::set(const NyGePoint3d& p1, const NyGePoint3d& origin,
                                        const NyGePoint3d& p2)
{
  planarImpl()->set(p1, origin, p2);
  return *this;
}

bool NyGeBoundedPlane::intersectWith(const NyGePlane& plane, NyGeLineSeg3d& result,
                                     const NyGeTol& tol) const
{
  return NyGeBoundedPlaneImpl::intersectWith(*this, plane, result, tol);
}

bool NyGeBoundedPlane::intersectWith(const NyGeBoundedPlane& plane, NyGeLineSeg3d& result,
                                     const NyGeTol& tol) const
{
  return NyGeBoundedPlaneImpl::intersectWith(*this, plane, result, tol);
}
