// NyGeVector3d: the 3D direction and displacement value, with its tolerance-aware tests.
//
// A plain value of three doubles (no virtual table, copied bitwise). Forms without a status
// report impossible requests through nyGeErrorFunc and state what they leave when it returns;
// forms with a status write an NyGe::ErrorCondition and never call it. Every test reads
// equalVector of its tolerance unless it says otherwise.
#ifndef NY_GE_VECTOR3D_H
#define NY_GE_VECTOR3D_H

#include "NyGe.h"
#include "NyGeContext.h"
#include "NyGeTol.h"

class NyGeMatrix3d;
class NyGePlanarEnt;
class NyGeVector2d;

class NyGeVector3d
{
public:
  constexpr NyGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr NyGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // u * uAxis + v * vAxis of the planar entity's coordinate system as stored.
  NyGeVector3d(const NyGePlanarEnt& plane, const NyGeVector2d& uv);

  static const NyGeVector3d zeroVector;
  static const NyGeVector3d unitX;
  static const NyGeVector3d unitY;
  static const NyGeVector3d unitZ;

  NyGeVector3d& set(double xx, double yy, double zz)
  {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  NyGeVector3d& set(const NyGePlanarEnt& plane, const NyGeVector2d& uv);

  // Products with a matrix use its upper-left 3x3 part only.
  NyGeVector3d& setToProduct(const NyGeMatrix3d& m, const NyGeVector3d& v);
  NyGeVector3d& transformBy(const NyGeMatrix3d& m);

  NyGeVector3d operator+(const NyGeVector3d& v) const
  {
    return NyGeVector3d(x + v.x, y + v.y, z + v.z);
  }
  NyGeVector3d operator-(const NyGeVector3d& v) const
  {
    return NyGeVector3d(x - v.x, y - v.y, z - v.z);
  }
  NyGeVector3d operator-() const { return NyGeVector3d(-x, -y, -z); }
  NyGeVector3d operator*(double s) const { return NyGeVector3d(x * s, y * s, z * s); }
  NyGeVector3d operator/(double s) const { return NyGeVector3d(x / s, y / s, z / s); }
  NyGeVector3d& operator+=(const NyGeVector3d& v)
  {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  NyGeVector3d& operator-=(const NyGeVector3d& v)
  {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  NyGeVector3d& operator*=(double s)
  {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  NyGeVector3d& operator/=(double s)
  {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  NyGeVector3d& negate() { return set(-x, -y, -z); }

  double dotProduct(const NyGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  NyGeVector3d crossProduct(const NyGeVector3d& v) const
  {
    return NyGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }

  // Euclidean length; overflow-safe scaled form when the sum of squares exceeds 1e300.
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }

  // Unit length when longer than equalVector (status kOk), else unchanged (status kThis).
  NyGeVector3d& normalizeWithStatus(const NyGeTol& tol, NyGe::ErrorCondition& status);
  // As above; a too short vector reports eInvalidInput and stays as it was.
  NyGeVector3d& normalize(const NyGeTol& tol = nyGeDefaultTol);
  NyGeVector3d normal(const NyGeTol& tol = nyGeDefaultTol) const;
  // Normalises and returns the length when it exceeds the threshold; otherwise 0, unchanged.
  double normalizeGetLength(double threshold = 1e-300);
  NyGeVector3d& setLength(double newLength);

  bool isUnitLength(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isZeroLength(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isEqualTo(const NyGeVector3d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeVector3d& v) const { return isEqualTo(v, nyGeDefaultTol); }
  bool operator!=(const NyGeVector3d& v) const { return !isEqualTo(v, nyGeDefaultTol); }

  bool isParallelTo(const NyGeVector3d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isParallelTo(const NyGeVector3d& v, const NyGeTol& tol, NyGe::ErrorCondition& status) const;
  bool isCodirectionalTo(const NyGeVector3d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isCodirectionalTo(const NyGeVector3d& v, const NyGeTol& tol,
                         NyGe::ErrorCondition& status) const;
  // A zero-length vector counts as perpendicular to everything.
  bool isPerpendicularTo(const NyGeVector3d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPerpendicularTo(const NyGeVector3d& v, const NyGeTol& tol,
                         NyGe::ErrorCondition& status) const;

  // Unsigned angle in [0, pi]; 0 when either vector is shorter than 1e-10.
  double angleTo(const NyGeVector3d& v) const;
  // Angle in [0, 2 pi] measured around the reference.
  double angleTo(const NyGeVector3d& v, const NyGeVector3d& reference) const;
  double angleInPlane(const NyGePlanarEnt& plane) const;

  NyGeVector3d& rotateBy(double angle, const NyGeVector3d& axis);
  NyGeVector3d& mirror(const NyGeVector3d& normalToPlane);
  NyGeVector3d orthoProject(const NyGeVector3d& planeNormal) const;
  NyGeVector3d orthoProject(const NyGeVector3d& planeNormal, const NyGeTol& tol,
                            NyGe::ErrorCondition& status) const;
  NyGeVector3d project(const NyGeVector3d& planeNormal, const NyGeVector3d& direction) const;
  NyGeVector3d project(const NyGeVector3d& planeNormal, const NyGeVector3d& direction,
                       const NyGeTol& tol, NyGe::ErrorCondition& status) const;
  // A perpendicular vector, picked by nyGeOrthoVectorFunc.
  NyGeVector3d perpVector() const;
  // 0, 1 or 2: the component of largest magnitude; ties go to the later component.
  unsigned int dominantAxis() const;
  NyGeVector2d convert2d(const NyGePlanarEnt& plane) const;

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  double x;
  double y;
  double z;
};

inline NyGeVector3d operator*(double s, const NyGeVector3d& v)
{
  return v * s;
}
// The upper-left 3x3 part of the matrix times the vector.
NyGeVector3d operator*(const NyGeMatrix3d& m, const NyGeVector3d& v);

#endif
