// NyGePoint3d: the 3D position value: transformation, projection, rotation, mirroring, equality.
//
// A plain record of three doubles with no virtual table, so arrays of points are contiguous
// doubles. Equality compares squared distances (no square root on a per-vertex test).
#ifndef NY_GE_POINT3D_H
#define NY_GE_POINT3D_H

#include "NyGe.h"
#include "NyGeContext.h"
#include "NyGeTol.h"
#include "NyGeVector3d.h"

class NyGeMatrix3d;
class NyGePlanarEnt;
class NyGePlane;
class NyGePoint2d;

class NyGePoint3d
{
public:
  constexpr NyGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr NyGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The point at plane coordinates uv: origin + uAxis * u + vAxis * v (axes as stored).
  NyGePoint3d(const NyGePlanarEnt& plane, const NyGePoint2d& uv);

  static const NyGePoint3d originPoint;

  NyGePoint3d& set(double xx, double yy, double zz)
  {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  NyGePoint3d& set(const NyGePoint2d& xy, double zz);
  NyGePoint3d& set(const NyGePlanarEnt& plane, const NyGePoint2d& uv);

  // Homogeneous transformation; always divides by the weight (w = 0 gives non-finite values).
  NyGePoint3d& transformBy(const NyGeMatrix3d& m);
  // No division for an exactly affine last row; |w| <= 1e-100 leaves the point and writes
  // kDegenerateGeometry.
  NyGePoint3d& transformBy(const NyGeMatrix3d& m, NyGe::ErrorCondition& status);
  NyGePoint3d& setToProduct(const NyGeMatrix3d& m, const NyGePoint3d& p);

  NyGePoint3d project(const NyGePlane& plane, const NyGeVector3d& direction) const;
  NyGePoint3d orthoProject(const NyGePlane& plane) const;
  NyGePoint3d& rotateBy(double angle, const NyGeVector3d& axis,
                        const NyGePoint3d& center = NyGePoint3d::originPoint);
  NyGePoint3d& scaleBy(double factor, const NyGePoint3d& center = NyGePoint3d::originPoint);
  NyGePoint3d& mirror(const NyGePlane& plane);
  NyGePoint2d convert2d() const;
  // ((p - o) . u, (p - o) . v) with the plane's origin and axes as stored.
  NyGePoint2d convert2d(const NyGePlanarEnt& plane) const;
  NyGePoint3d& swap(NyGePoint3d& p);

  bool isEqualTo(const NyGePoint3d& p, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGePoint3d& p) const { return isEqualTo(p, nyGeDefaultTol); }
  bool operator!=(const NyGePoint3d& p) const { return !isEqualTo(p, nyGeDefaultTol); }
  double distanceTo(const NyGePoint3d& p) const { return (*this - p).length(); }
  double distanceSqrdTo(const NyGePoint3d& p) const { return (*this - p).lengthSqrd(); }
  NyGeVector3d asVector() const { return NyGeVector3d(x, y, z); }

  NyGePoint3d operator+(const NyGeVector3d& v) const
  {
    return NyGePoint3d(x + v.x, y + v.y, z + v.z);
  }
  NyGePoint3d operator-(const NyGeVector3d& v) const
  {
    return NyGePoint3d(x - v.x, y - v.y, z - v.z);
  }
  NyGeVector3d operator-(const NyGePoint3d& p) const
  {
    return NyGeVector3d(x - p.x, y - p.y, z - p.z);
  }
  NyGePoint3d& operator+=(const NyGeVector3d& v)
  {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  NyGePoint3d& operator-=(const NyGeVector3d& v)
  {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  NyGePoint3d operator*(double s) const { return NyGePoint3d(x * s, y * s, z * s); }

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  double x;
  double y;
  double z;
};

// The transformed point, as transformBy.
NyGePoint3d operator*(const NyGeMatrix3d& m, const NyGePoint3d& p);

#endif
