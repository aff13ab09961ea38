// NyGeUvBox: the u and v parameter ranges that bound a surface's parameter space.
#ifndef NY_GE_UVBOX_H
#define NY_GE_UVBOX_H

#include "NyGeInterval.h"

class NyGeExtents2d;
class NyGePoint2d;

class NyGeUvBox
{
public:
  NyGeUvBox() = default;
  NyGeUvBox(const NyGeInterval& uRange, const NyGeInterval& vRange) : u(uRange), v(vRange) {}

  // Both ranges unbounded.
  static const NyGeUvBox& unbounded()
  {
    static const NyGeUvBox box;
    return box;
  }

  // [lowerLeft.x, upperRight.x] x [lowerLeft.y, upperRight.y], tolerances unchanged.
  NyGeUvBox& set(const NyGePoint2d& lowerLeft, const NyGePoint2d& upperRight);
  bool isBounded() const { return u.isBounded() && v.isBounded(); }
  // Each range widened by its own tolerance; u is tested before v.
  bool contains(double uu, double vv) const;
  bool contains(const NyGePoint2d& uv) const;
  bool boundedIntersectWith(const NyGeUvBox& other, NyGeUvBox& result) const;
  bool isEqualTo(const NyGeUvBox& other) const;
  // Missing lower ends become -1e100, missing upper ends 1e100.
  NyGeExtents2d toExtents2d() const;

  NyGeInterval u;
  NyGeInterval v;
};

#endif
