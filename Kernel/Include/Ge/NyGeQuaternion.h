// NyGeQuaternion: a rotation as a quaternion (scalar part first), built from a matrix and
// interpolated spherically.
#ifndef NY_GE_QUATERNION_H
#define NY_GE_QUATERNION_H

#include "NyGeContext.h"
#include "NyGeTol.h"

class NyGeMatrix3d;

class NyGeQuaternion
{
public:
  NyGeQuaternion() : w(1.0), x(0.0), y(0.0), z(0.0) {}
  NyGeQuaternion(double ww, double xx, double yy, double zz) : w(ww), x(xx), y(yy), z(zz) {}

  static const NyGeQuaternion identityRotation;

  NyGeQuaternion& set(double ww, double xx, double yy, double zz);
  // From the upper-left 3x3 part of the matrix.
  NyGeQuaternion& set(const NyGeMatrix3d& m);
  double length() const;
  // Divides by the length when it exceeds equalVector; a zero quaternion stays, no report.
  NyGeQuaternion& normalize(const NyGeTol& tol = nyGeDefaultTol);
  // Spherical interpolation; from and to are normalised in place (and to may be negated
  // when the shortest path is asked for).
  NyGeQuaternion& setToSlerp(NyGeQuaternion& from, NyGeQuaternion& to, bool shortestPath, double t);

  double w;
  double x;
  double y;
  double z;
};

#endif
