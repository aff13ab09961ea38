// NyGeBoundedPlane: the plane bounded by the parallelogram of its two axes (both parameter
// intervals [0, 1] when made from an origin and axes): handle and implementation.
#ifndef NY_GE_BOUNDED_PLANE_H
#define NY_GE_BOUNDED_PLANE_H

#include "NyGePlanarEnt.h"

class NyGeBoundedPlane;
class NyGeLineSeg3d;
class NyGePlane;

class NyGeBoundedPlaneImpl : public NyGePlanarEntImpl
{
  NY_GE_DECLARE_HEAP(NyGeBoundedPlaneImpl)
public:
  // Origin (0, 0, 0), axes X and Y, normal Z, unbounded envelope.
  NyGeBoundedPlaneImpl();
  NyGeBoundedPlaneImpl(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                       const NyGeVector3d& vAxis);
  NyGeBoundedPlaneImpl(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c);
  NyGeBoundedPlaneImpl(const NyGePlanarEntImpl& other) : NyGePlanarEntImpl(other) {}

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kBoundedPlane; }
  NyGeEntity3dImpl* copy() const override { return new NyGeBoundedPlaneImpl(*this); }

  static bool intersectWith(const NyGeBoundedPlane& self, const NyGePlane& plane,
                            NyGeLineSeg3d& result, const NyGeTol& tol);
  static bool intersectWith(const NyGeBoundedPlane& self, const NyGeBoundedPlane& other,
                            NyGeLineSeg3d& result, const NyGeTol& tol);
};

class NyGeBoundedPlane : public NyGePlanarEnt
{
public:
  NyGeBoundedPlane();
  NyGeBoundedPlane(const NyGeBoundedPlane& other);
  NyGeBoundedPlane(const NyGePoint3d& origin, const NyGeVector3d& uAxis, const NyGeVector3d& vAxis);
  // Origin, u axis = p1 - origin, v axis = p2 - origin.
  NyGeBoundedPlane(const NyGePoint3d& p1, const NyGePoint3d& origin, const NyGePoint3d& p2);
  NyGeBoundedPlane& operator=(const NyGeBoundedPlane& other);

  // Origin and axes as given, the normal u x v normalised; the intervals stay.
  NyGeBoundedPlane& set(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                        const NyGeVector3d& vAxis);
  NyGeBoundedPlane& set(const NyGePoint3d& p1, const NyGePoint3d& origin, const NyGePoint3d& p2);
  bool intersectWith(const NyGePlane& plane, NyGeLineSeg3d& result,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool intersectWith(const NyGeBoundedPlane& plane, NyGeLineSeg3d& result,
                     const NyGeTol& tol = nyGeDefaultTol) const;
};

#endif
