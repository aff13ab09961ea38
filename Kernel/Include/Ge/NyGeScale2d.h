// NyGeScale2d: per-axis scale factors in 2D and their conversion to and from matrices.
#ifndef NY_GE_SCALE2D_H
#define NY_GE_SCALE2D_H

#include "NyGeContext.h"
#include "NyGeTol.h"

class NyGeMatrix2d;

class NyGeScale2d
{
public:
  NyGeScale2d() : sx(1.0), sy(1.0) {}
  explicit NyGeScale2d(double factor) : sx(factor), sy(factor) {}
  NyGeScale2d(double x, double y) : sx(x), sy(y) {}

  static const NyGeScale2d unitScale;

  NyGeScale2d operator*(const NyGeScale2d& s) const { return NyGeScale2d(sx * s.sx, sy * s.sy); }
  NyGeScale2d& operator*=(const NyGeScale2d& s) { return setToProduct(*this, s); }
  NyGeScale2d& setToProduct(const NyGeScale2d& a, const NyGeScale2d& b);
  NyGeScale2d operator*(double f) const { return NyGeScale2d(sx * f, sy * f); }
  NyGeScale2d& operator*=(double f) { return setToProduct(*this, f); }
  NyGeScale2d& setToProduct(const NyGeScale2d& s, double f);
  NyGeScale2d inverse() const { return NyGeScale2d(1.0 / sx, 1.0 / sy); }
  NyGeScale2d& invert() { return *this = inverse(); }
  bool isEqualTo(const NyGeScale2d& s, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeScale2d& s) const { return isEqualTo(s); }
  bool operator!=(const NyGeScale2d& s) const { return !isEqualTo(s); }
  bool isProportional(const NyGeTol& tol = nyGeDefaultTol) const;
  NyGeMatrix2d& getMatrix(NyGeMatrix2d& m) const;
  operator NyGeMatrix2d() const;
  // The axis-column lengths, never negative.
  NyGeScale2d& extractScale(const NyGeMatrix2d& m);
  // The lengths, sx negated when det <= 0, divided out of the matrix.
  NyGeScale2d& removeScale(NyGeMatrix2d& m);

  double sx;
  double sy;
};

inline NyGeScale2d operator*(double f, const NyGeScale2d& s)
{
  return s * f;
}

#endif
