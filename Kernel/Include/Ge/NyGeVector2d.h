// NyGeVector2d: the 2D direction and displacement value, with its tolerance-aware tests.
//
// Mirrors NyGeVector3d, but several tolerance decisions differ and are part of the contract:
// equality is a distance test, the plain perpendicular test does not normalise, and the
// status forms answer false for a zero-length vector.
#ifndef NY_GE_VECTOR2D_H
#define NY_GE_VECTOR2D_H

#include "NyGe.h"
#include "NyGeContext.h"
#include "NyGeTol.h"

class NyGeMatrix2d;

class NyGeVector2d
{
public:
  constexpr NyGeVector2d() : x(0.0), y(0.0) {}
  constexpr NyGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const NyGeVector2d zeroVector;
  static const NyGeVector2d unitX;
  static const NyGeVector2d unitY;

  NyGeVector2d& set(double xx, double yy)
  {
    x = xx;
    y = yy;
    return *this;
  }
  NyGeVector2d& setToProduct(const NyGeMatrix2d& m, const NyGeVector2d& v);
  NyGeVector2d& transformBy(const NyGeMatrix2d& m);

  NyGeVector2d operator+(const NyGeVector2d& v) const { return NyGeVector2d(x + v.x, y + v.y); }
  NyGeVector2d operator-(const NyGeVector2d& v) const { return NyGeVector2d(x - v.x, y - v.y); }
  NyGeVector2d operator-() const { return NyGeVector2d(-x, -y); }
  NyGeVector2d operator*(double s) const { return NyGeVector2d(x * s, y * s); }
  NyGeVector2d operator/(double s) const { return NyGeVector2d(x / s, y / s); }
  NyGeVector2d& operator+=(const NyGeVector2d& v)
  {
    x += v.x;
    y += v.y;
    return *this;
  }
  NyGeVector2d& operator-=(const NyGeVector2d& v)
  {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  NyGeVector2d& operator*=(double s)
  {
    x *= s;
    y *= s;
    return *this;
  }
  NyGeVector2d& negate() { return set(-x, -y); }
  double dotProduct(const NyGeVector2d& v) const { return x * v.x + y * v.y; }
  double crossProduct(const NyGeVector2d& v) const { return x * v.y - y * v.x; }

  NyGeVector2d& rotateBy(double angle);
  // Direction angle in [0, 2 pi); (0, 0) gives 0.
  double angle() const;
  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  NyGeVector2d& normalizeWithStatus(const NyGeTol& tol, NyGe::ErrorCondition& status);
  NyGeVector2d& normalize(const NyGeTol& tol = nyGeDefaultTol);
  NyGeVector2d normal(const NyGeTol& tol = nyGeDefaultTol) const;
  double normalizeGetLength(double threshold = 1e-300);
  // Reflection about the line through the origin along the axis.
  NyGeVector2d& mirror(const NyGeVector2d& axis);
  double angleTo(const NyGeVector2d& v) const;

  bool isUnitLength(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isZeroLength(const NyGeTol& tol = nyGeDefaultTol) const;
  // Euclidean distance of the two vectors within equalVector.
  bool isEqualTo(const NyGeVector2d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeVector2d& v) const { return isEqualTo(v, nyGeDefaultTol); }
  bool operator!=(const NyGeVector2d& v) const { return !isEqualTo(v, nyGeDefaultTol); }
  // Plain form: |this . v| <= equalVector on the vectors as they are.
  bool isPerpendicularTo(const NyGeVector2d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPerpendicularTo(const NyGeVector2d& v, const NyGeTol& tol,
                         NyGe::ErrorCondition& status) const;
  bool isCodirectionalTo(const NyGeVector2d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isCodirectionalTo(const NyGeVector2d& v, const NyGeTol& tol,
                         NyGe::ErrorCondition& status) const;
  bool isParallelTo(const NyGeVector2d& v, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isParallelTo(const NyGeVector2d& v, const NyGeTol& tol, NyGe::ErrorCondition& status) const;
  // 0 when |x| > |y|, otherwise 1.
  unsigned int dominantAxis() const { return (x < 0 ? -x : x) > (y < 0 ? -y : y) ? 0 : 1; }

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  double x;
  double y;
};

inline NyGeVector2d operator*(double s, const NyGeVector2d& v)
{
  return v * s;
}
// The upper-left 2x2 part of the matrix times the vector.
NyGeVector2d operator*(const NyGeMatrix2d& m, const NyGeVector2d& v);

#endif
