// NyGeScale3d: per-axis scale factors in 3D and their conversion to and from matrices.
#ifndef NY_GE_SCALE3D_H
#define NY_GE_SCALE3D_H

#include "NyGeContext.h"
#include "NyGeTol.h"

class NyGeMatrix3d;

class NyGeScale3d
{
public:
  NyGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
  explicit NyGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  NyGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  static const NyGeScale3d unitScale;

  NyGeScale3d operator*(const NyGeScale3d& s) const
  {
    return NyGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz);
  }
  NyGeScale3d& operator*=(const NyGeScale3d& s) { return setToProduct(*this, s); }
  NyGeScale3d& setToProduct(const NyGeScale3d& a, const NyGeScale3d& b);
  NyGeScale3d operator*(double f) const { return NyGeScale3d(sx * f, sy * f, sz * f); }
  NyGeScale3d& operator*=(double f) { return setToProduct(*this, f); }
  NyGeScale3d& setToProduct(const NyGeScale3d& s, double f);
  // 1 / each factor; a zero factor gives an infinity.
  NyGeScale3d inverse() const { return NyGeScale3d(1.0 / sx, 1.0 / sy, 1.0 / sz); }
  NyGeScale3d& invert() { return *this = inverse(); }
  bool isEqualTo(const NyGeScale3d& s, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const NyGeScale3d& s) const { return !isEqualTo(s); }
  // Equal magnitudes within equalVector; signs may differ.
  bool isProportional(const NyGeTol& tol = nyGeDefaultTol) const;
  NyGeMatrix3d& getMatrix(NyGeMatrix3d& m) const;
  operator NyGeMatrix3d() const;
  // The axis-column lengths; sz negated when the matrix does not keep orientation (det <= 0).
  NyGeScale3d& extractScale(const NyGeMatrix3d& m);
  // Extracts the scale (sx negated instead of sz when the flag is set) and divides it out.
  NyGeScale3d& removeScale(NyGeMatrix3d& m, bool negateX = false);

  double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

  double sx;
  double sy;
  double sz;
};

inline NyGeScale3d operator*(double f, const NyGeScale3d& s)
{
  return s * f;
}

#endif
