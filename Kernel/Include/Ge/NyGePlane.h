// NyGePlane: the infinite plane, and the library's three constant planes through the origin.
#ifndef NY_GE_PLANE_H
#define NY_GE_PLANE_H

#include "NyGePlanarEnt.h"

class NyGeBoundedPlane;
class NyGeLineSeg3d;

class NyGePlaneImpl : public NyGePlanarEntImpl
{
  NY_GE_DECLARE_HEAP(NyGePlaneImpl)
public:
  NyGePlaneImpl() = default;
  NyGePlaneImpl(const NyGePlanarEntImpl& other) : NyGePlanarEntImpl(other) {}

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPlane; }
  NyGeEntity3dImpl* copy() const override { return new NyGePlaneImpl(*this); }
};

class NyGePlane : public NyGePlanarEnt
{
public:
  // The XY plane.
  NyGePlane();
  NyGePlane(const NyGePlane& other);
  NyGePlane(const NyGePoint3d& point, const NyGeVector3d& normal);
  NyGePlane(const NyGePoint3d& origin, const NyGeVector3d& uAxis, const NyGeVector3d& vAxis);
  NyGePlane& operator=(const NyGePlane& other);

  // Through the point with the normalised normal; u from nyGeOrthoVectorFunc, v = normal x u.
  NyGePlane& set(const NyGePoint3d& point, const NyGeVector3d& normal);
  // From an origin and two axes (normalised); the normal from their cross product.
  NyGePlane& set(const NyGePoint3d& origin, const NyGeVector3d& uAxis, const NyGeVector3d& vAxis);
  double signedDistanceTo(const NyGePoint3d& point) const;
  // The line where this plane meets a bounded plane, clipped to it.
  bool intersectWith(const NyGeBoundedPlane& plane, NyGeLineSeg3d& result,
                     const NyGeTol& tol = nyGeDefaultTol) const;
};

extern const NyGePlane& nyGeXYPlane;
extern const NyGePlane& nyGeYZPlane;
extern const NyGePlane& nyGeZXPlane;

#endif
