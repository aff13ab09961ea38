// NyGePoint2d: the 2D position value: affine transformation, rotation, mirroring, equality.
#ifndef NY_GE_POINT2D_H
#define NY_GE_POINT2D_H

#include "NyGe.h"
#include "NyGeContext.h"
#include "NyGeTol.h"
#include "NyGeVector2d.h"

class NyGeMatrix2d;
class NyGeLine2d;

class NyGePoint2d
{
public:
  constexpr NyGePoint2d() : x(0.0), y(0.0) {}
  constexpr NyGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const NyGePoint2d originPoint;

  NyGePoint2d& set(double xx, double yy)
  {
    x = xx;
    y = yy;
    return *this;
  }
  // Affine: row 2 of the matrix is never read, 2D points are never divided.
  NyGePoint2d& transformBy(const NyGeMatrix2d& m);
  NyGePoint2d& setToProduct(const NyGeMatrix2d& m, const NyGePoint2d& p);
  NyGePoint2d& rotateBy(double angle, const NyGePoint2d& center = NyGePoint2d::originPoint);
  NyGePoint2d& scaleBy(double factor, const NyGePoint2d& center = NyGePoint2d::originPoint);
  NyGePoint2d& mirror(const NyGeLine2d& line);

  bool isEqualTo(const NyGePoint2d& p, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGePoint2d& p) const { return isEqualTo(p, nyGeDefaultTol); }
  bool operator!=(const NyGePoint2d& p) const { return !isEqualTo(p, nyGeDefaultTol); }
  double distanceTo(const NyGePoint2d& p) const { return (*this - p).length(); }
  NyGeVector2d asVector() const { return NyGeVector2d(x, y); }

  NyGePoint2d operator+(const NyGeVector2d& v) const { return NyGePoint2d(x + v.x, y + v.y); }
  NyGePoint2d operator-(const NyGeVector2d& v) const { return NyGePoint2d(x - v.x, y - v.y); }
  NyGeVector2d operator-(const NyGePoint2d& p) const { return NyGeVector2d(x - p.x, y - p.y); }
  NyGePoint2d& operator+=(const NyGeVector2d& v)
  {
    x += v.x;
    y += v.y;
    return *this;
  }
  NyGePoint2d& operator-=(const NyGeVector2d& v)
  {
    x -= v.x;
    y -= v.y;
    return *this;
  }

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  double x;
  double y;
};

NyGePoint2d operator*(const NyGeMatrix2d& m, const NyGePoint2d& p);

#endif
