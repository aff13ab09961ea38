// NyGeLinearEnt3d: the public handle of 3D lines, rays and segments.
#ifndef NY_GE_LINEAR_ENT3D_H
#define NY_GE_LINEAR_ENT3D_H

#include "NyGeCurve3d.h"

class NyGeLine3d;
class NyGeLinearEnt3dImpl;
class NyGePlanarEnt;

class NyGeLinearEnt3d : public NyGeCurve3d
{
public:
  NyGeLinearEnt3d& operator=(const NyGeLinearEnt3d& other);

  using NyGeCurve3d::isOn;
  using NyGeEntity3d::isOn;
  bool intersectWith(const NyGeLinearEnt3d& other, NyGePoint3d& point,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool intersectWith(const NyGePlanarEnt& plane, NyGePoint3d& point,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool projIntersectWith(const NyGeLinearEnt3d& other, const NyGeVector3d& direction,
                         NyGePoint3d& onThis, NyGePoint3d& onOther,
                         const NyGeTol& tol = nyGeDefaultTol) const;
  // The common part of two colinear entities, new and owned by the caller (null when none).
  bool overlap(const NyGeLinearEnt3d& other, NyGeLinearEnt3d*& result,
               const NyGeTol& tol = nyGeDefaultTol) const;
  bool isOn(const NyGePlanarEnt& plane, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isParallelTo(const NyGeLinearEnt3d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isParallelTo(const NyGePlanarEnt& plane, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPerpendicularTo(const NyGeLinearEnt3d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPerpendicularTo(const NyGePlanarEnt& plane, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isColinearTo(const NyGeLinearEnt3d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  void getPerpPlane(const NyGePoint3d& point, NyGePlane& plane) const;
  NyGePoint3d pointOnLine() const;
  NyGeVector3d direction() const;
  void getLine(NyGeLine3d& line) const;

  NyGeLinearEnt3dImpl* linearImpl() const;

protected:
  NyGeLinearEnt3d() = default;
  NyGeLinearEnt3d(const NyGeLinearEnt3d& other) = default;
  explicit NyGeLinearEnt3d(NyGeLinearEnt3dImpl* impl);
};

#endif
