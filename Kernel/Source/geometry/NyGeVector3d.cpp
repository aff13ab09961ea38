// NyGeVector3d: lengths, normalisation, tolerance tests, angles, rotation and projections.
#include "NyGeVector3d.h"

#include "NyGeIntersectionUtils.h"
#include "NyGeMatrix3d.h"
#include "NyGePoint3d.h"

#include <cmath>

const NyGeVector3d NyGeVector3d::zeroVector(0.0, 0.0, 0.0);
const NyGeVector3d NyGeVector3d::unitX(1.0, 0.0, 0.0);
const NyGeVector3d NyGeVector3d::unitY(0.0, 1.0, 0.0);
const NyGeVector3d NyGeVector3d::unitZ(0.0, 0.0, 1.0);

NyGeVector3d operator*(const NyGeMatrix3d& m, const NyGeVector3d& v)
{
  return NyGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                      m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                      m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

NyGeVector3d& NyGeVector3d::setToProduct(const NyGeMatrix3d& m, const NyGeVector3d& v)
{
  *this = m * v;
  return *this;
}

NyGeVector3d& NyGeVector3d::transformBy(const NyGeMatrix3d& m)
{
  *this = m * *this;
  return *this;
}

double NyGeVector3d::length() const
{
  const double s = x * x + y * y + z * z;
  if (s <= 1e300) return std::sqrt(s);
  // The squares may have overflowed (or s is NaN): scale by the largest component.
  double m = std::fabs(x);
  if (std::fabs(y) > m) m = std::fabs(y);
  if (std::fabs(z) > m) m = std::fabs(z);
  if (m == 0.0) return 0.0;
  const double a = x / m, b = y / m, c = z / m;
  return m * std::sqrt(a * a + b * b + c * c);
}

NyGeVector3d& NyGeVector3d::normalizeWithStatus(const NyGeTol& tol, NyGe::ErrorCondition& status)
{
  const double len = length();
  if (len > tol.equalVector())
  {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    z *= r;
    status = NyGe::kOk;
  }
  else
    status = NyGe::kThis;
  return *this;
}

NyGeVector3d& NyGeVector3d::normalize(const NyGeTol& tol)
{
  NyGe::ErrorCondition status;
  normalizeWithStatus(tol, status);
  if (status != NyGe::kOk) nyGeErrorFunc(eInvalidInput);
  return *this;
}

NyGeVector3d NyGeVector3d::normal(const NyGeTol& tol) const
{
  NyGeVector3d v(*this);
  v.normalize(tol);
  return v;
}

double NyGeVector3d::normalizeGetLength(double threshold)
{
  const double len = length();
  if (len > threshold)
  {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    z *= r;
    return len;
  }
  return 0.0;
}

NyGeVector3d& NyGeVector3d::setLength(double newLength)
{
  normalizeGetLength(1e-300);
  return *this *= newLength;
}

bool NyGeVector3d::isUnitLength(const NyGeTol& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool NyGeVector3d::isZeroLength(const NyGeTol& tol) const
{
  return x * x + y * y + z * z <= tol.equalVector() * tol.equalVector();
}

bool NyGeVector3d::isEqualTo(const NyGeVector3d& v, const NyGeTol& tol) const
{
  const double t = tol.equalVector();
  return std::fabs(x - v.x) <= t && std::fabs(y - v.y) <= t && std::fabs(z - v.z) <= t;
}

namespace
{
// Shared procedure of the parallel and codirectional tests.
bool parallelTest(const NyGeVector3d& a, const NyGeVector3d& b, const NyGeTol& tol,
                  NyGe::ErrorCondition& status, bool allowOpposite)
{
  const double la = a.length();
  const double lb = b.length();
  if (la <= tol.equalVector())
  {
    status = NyGe::kThis;
    return lb <= tol.equalVector();
  }
  if (lb <= tol.equalVector())
  {
    status = NyGe::kArg1;
    return false;
  }
  const NyGeVector3d ua(a.x / la, a.y / la, a.z / la);
  const NyGeVector3d ub(b.x / lb, b.y / lb, b.z / lb);
  status = NyGe::kOk;
  if (ua.isEqualTo(ub, tol)) return true;
  return allowOpposite && ua.isEqualTo(-ub, tol);
}
} // namespace

bool NyGeVector3d::isParallelTo(const NyGeVector3d& v, const NyGeTol& tol) const
{
  NyGe::ErrorCondition status;
  return parallelTest(*this, v, tol, status, true);
}

bool NyGeVector3d::isParallelTo(const NyGeVector3d& v, const NyGeTol& tol,
                                NyGe::ErrorCondition& status) const
{
  return parallelTest(*this, v, tol, status, true);
}

bool NyGeVector3d::isCodirectionalTo(const NyGeVector3d& v, const NyGeTol& tol) const
{
  NyGe::ErrorCondition status;
  return parallelTest(*this, v, tol, status, false);
}

bool NyGeVector3d::isCodirectionalTo(const NyGeVector3d& v, const NyGeTol& tol,
                                     NyGe::ErrorCondition& status) const
{
  return parallelTest(*this, v, tol, status, false);
}

bool NyGeVector3d::isPerpendicularTo(const NyGeVector3d& v, const NyGeTol& tol) const
{
  NyGe::ErrorCondition status;
  return isPerpendicularTo(v, tol, status);
}

bool NyGeVector3d::isPerpendicularTo(const NyGeVector3d& v, const NyGeTol& tol,
                                     NyGe::ErrorCondition& status) const
{
  NyGeVector3d a(*this);
  NyGe::ErrorCondition s;
  a.normalizeWithStatus(tol, s);
  if (s != NyGe::kOk)
  {
    status = NyGe::kThis;
    return true;
  }
  NyGeVector3d b(v);
  b.normalizeWithStatus(tol, s);
  if (s != NyGe::kOk)
  {
    status = NyGe::kArg1;
    return true;
  }
  status = NyGe::kOk;
  return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

double NyGeVector3d::angleTo(const NyGeVector3d& v) const
{
  NyGeVector3d a(*this), b(v);
  const double la = a.normalizeGetLength(1e-300);
  const double lb = b.normalizeGetLength(1e-300);
  if ((la >= -1e-10 && la <= 1e-10) || (lb >= -1e-10 && lb <= 1e-10)) return 0.0;
  return std::atan2(a.crossProduct(b).length(), a.dotProduct(b));
}

double NyGeVector3d::angleTo(const NyGeVector3d& v, const NyGeVector3d& reference) const
{
  const double t = crossProduct(v).dotProduct(reference);
  const double angle = angleTo(v);
  if (t < -1e-10) return 6.283185307179586 - angle;
  return angle;
}

NyGeVector3d& NyGeVector3d::rotateBy(double angle, const NyGeVector3d& axis)
{
  if (std::fabs(angle) < 2.220446049250313e-16) return *this;
  if (std::fabs(angle) > 1e10)
  {
    nyGeErrorFunc(eInvalidInput);
    return *this;
  }
  const double c = std::cos(angle), s = std::sin(angle);
  const NyGeVector3d k = axis.normal(nyGeDefaultTol);
  const NyGeVector3d v(*this);
  const double d = k.dotProduct(v);
  const double oc = d * (1.0 - c);
  x = (k.y * v.z - k.z * v.y) * s + c * v.x + k.x * oc;
  y = (k.z * v.x - k.x * v.z) * s + c * v.y + k.y * oc;
  z = (k.x * v.y - k.y * v.x) * s + c * v.z + k.z * oc;
  return *this;
}

NyGeVector3d& NyGeVector3d::mirror(const NyGeVector3d& normalToPlane)
{
  const NyGeVector3d n = normalToPlane.normal(nyGeDefaultTol);
  return *this -= n * (2.0 * dotProduct(n));
}

NyGeVector3d NyGeVector3d::orthoProject(const NyGeVector3d& planeNormal) const
{
  const NyGeVector3d n = planeNormal.normal(nyGeDefaultTol);
  return *this - n * dotProduct(n);
}

NyGeVector3d NyGeVector3d::orthoProject(const NyGeVector3d& planeNormal, const NyGeTol& tol,
                                        NyGe::ErrorCondition& status) const
{
  NyGeVector3d n(planeNormal);
  NyGe::ErrorCondition s;
  n.normalizeWithStatus(tol, s);
  if (s != NyGe::kOk)
  {
    status = NyGe::kArg1;
    return NyGeVector3d::zeroVector;
  }
  status = NyGe::kOk;
  return *this - n * dotProduct(n);
}

NyGeVector3d NyGeVector3d::project(const NyGeVector3d& planeNormal,
                                   const NyGeVector3d& direction) const
{
  bool inPlane = false;
  NyGePoint3d p;
  if (!nyGeIntersectLinePlane(NyGePoint3d(x, y, z), direction, NyGePoint3d::originPoint,
                              planeNormal, inPlane, p, nyGeDefaultTol) ||
      inPlane)
  {
    nyGeErrorFunc(eInvalidAxis);
    return NyGeVector3d::zeroVector;
  }
  return p.asVector();
}

NyGeVector3d NyGeVector3d::project(const NyGeVector3d& planeNormal, const NyGeVector3d& direction,
                                   const NyGeTol& tol, NyGe::ErrorCondition& status) const
{
  bool inPlane = false;
  NyGePoint3d p;
  if (!nyGeIntersectLinePlane(NyGePoint3d(x, y, z), direction, NyGePoint3d::originPoint,
                              planeNormal, inPlane, p, tol) ||
      inPlane)
  {
    if (planeNormal.isZeroLength(tol))
      status = NyGe::kArg1;
    else if (direction.isZeroLength(tol))
      status = NyGe::kArg2;
    else
      status = NyGe::kPerpendicularArg1Arg2;
    return NyGeVector3d::zeroVector;
  }
  status = NyGe::kOk;
  return p.asVector();
}

NyGeVector3d NyGeVector3d::perpVector() const
{
  NyGeVector3d result(0.0, 0.0, 0.0);
  nyGeOrthoVectorFunc(*this, result);
  return result;
}

unsigned int NyGeVector3d::dominantAxis() const
{
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax > ay) return ax > az ? 0 : 2;
  return ay > az ? 1 : 2;
}

// ---------------------------------------------------------------------------------------------
// Vectors and planes

#include "NyGePlanarEnt.h"
#include "NyGeVector2d.h"

NyGeVector3d::NyGeVector3d(const NyGePlanarEnt& plane, const NyGeVector2d& uv)
{
  set(plane, uv);
}

NyGeVector3d& NyGeVector3d::set(const NyGePlanarEnt& plane, const NyGeVector2d& uv)
{
  NyGePoint3d origin;
  NyGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  *this = u * uv.x + v * uv.y;
  return *this;
}

NyGeVector2d NyGeVector3d::convert2d(const NyGePlanarEnt& plane) const
{
  NyGePoint3d origin;
  NyGeVector3d u, v;
  plane.getUnitCoordSystem(origin, u, v);
  return NyGeVector2d(dotProduct(u), dotProduct(v));
}

double NyGeVector3d::angleInPlane(const NyGePlanarEnt& plane) const
{
  return convert2d(plane).angle();
}
