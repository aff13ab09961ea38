// NyGeQuaternion: conversion from a rotation matrix, length and spherical interpolation.
#include "NyGeQuaternion.h"

#include "NyGeMatrix3d.h"

#include <cmath>

const NyGeQuaternion NyGeQuaternion::identityRotation(1.0, 0.0, 0.0, 0.0);

NyGeQuaternion& NyGeQuaternion::set(double ww, double xx, double yy, double zz)
{
  w = ww;
  x = xx;
  y = yy;
  z = zz;
  return *this;
}

NyGeQuaternion& NyGeQuaternion::set(const NyGeMatrix3d& mat)
{
  const double(*m)[4] = mat.entry;
  const double trace = m[0][0] + m[1][1] + m[2][2];
  if (trace >= 0.0)
  {
    const double s = std::sqrt(trace + 1.0);
    w = s / 2.0;
    const double d = 4.0 * w;
    x = (m[2][1] - m[1][2]) / d;
    y = (m[0][2] - m[2][0]) / d;
    z = (m[1][0] - m[0][1]) / d;
    return *this;
  }
  // The largest diagonal entry picks the component computed first; ties keep the smaller index.
  int i = m[1][1] > m[0][0] ? 1 : 0;
  if (m[2][2] > m[i][i]) i = 2;
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  const double s = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0);
  double q[3];
  q[i] = s / 2.0;
  const double f = 0.5 / s;
  w = (m[k][j] - m[j][k]) * f;
  q[j] = (m[i][j] + m[j][i]) * f;
  q[k] = (m[i][k] + m[k][i]) * f;
  x = q[0];
  y = q[1];
  z = q[2];
  return *this;
}

double NyGeQuaternion::length() const
{
  double m = std::fabs(w);
  if (std::fabs(x) > m) m = std::fabs(x);
  if (std::fabs(y) > m) m = std::fabs(y);
  if (std::fabs(z) > m) m = std::fabs(z);
  if (m == 0.0) return 0.0;
  const double a = w / m, b = x / m, c = y / m, d = z / m;
  return m * std::sqrt(a * a + b * b + c * c + d * d);
}

NyGeQuaternion& NyGeQuaternion::normalize(const NyGeTol& tol)
{
  const double len = length();
  if (len > tol.equalVector())
  {
    w /= len;
    x /= len;
    y /= len;
    z /= len;
  }
  return *this;
}

NyGeQuaternion& NyGeQuaternion::setToSlerp(NyGeQuaternion& from, NyGeQuaternion& to,
                                           bool shortestPath, double t)
{
  set(1.0, 0.0, 0.0, 0.0);
  from.normalize(nyGeDefaultTol);
  to.normalize(nyGeDefaultTol);
  double c = to.w * from.w + to.x * from.x + to.y * from.y + to.z * from.z;
  if (shortestPath && c < 0.0)
  {
    to.set(-to.w, -to.x, -to.y, -to.z);
    c = -c;
  }
  if (c + 1.0 < 1e-6)
  {
    // Nearly opposite: rotate through a perpendicular quaternion.
    const double r = std::sin((1.0 - t) * 1.5707963267948966);
    const double s = std::sin(t * 1.5707963267948966);
    set(from.w * r + from.z * s, from.x * r - from.y * s, from.y * r + from.x * s,
        from.z * r - from.w * s);
  }
  else if (1.0 - c < 1e-6)
  {
    set(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
        from.z + (to.z - from.z) * t);
  }
  else
  {
    const double a = std::acos(c);
    const double sa = std::sin(a);
    const double f0 = std::sin((1.0 - t) * a) / sa, f1 = std::sin(t * a) / sa;
    set(from.w * f0 + to.w * f1, from.x * f0 + to.x * f1, from.y * f0 + to.y * f1,
        from.z * f0 + to.z * f1);
  }
  return normalize(nyGeDefaultTol);
}
