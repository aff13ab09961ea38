// NyGePlanarEnt: the planar surfaces (infinite and bounded planes): an origin, two axes and the
// unit normal of their cross product, with u and v parameter intervals.
#ifndef NY_GE_PLANAR_ENT_H
#define NY_GE_PLANAR_ENT_H

#include "NyGeHandleOps.h"
#include "NyGeSurface.h"

class NyGeLinearEnt3d;

class NyGePlanarEntImpl : public NyGeSurfaceImpl
{
  NY_GE_DECLARE_HEAP(NyGePlanarEntImpl)
public:
  // Everything zero; both intervals unbounded.
  NyGePlanarEntImpl() = default;
  NyGePlanarEntImpl(const NyGePlanarEntImpl&) = default;
  NyGePlanarEntImpl& operator=(const NyGePlanarEntImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPlanarEnt; }
  NyGeEntity3dImpl* copy() const override { return new NyGePlanarEntImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  void getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const override;
  void setEnvelope(const NyGeInterval& uRange, const NyGeInterval& vRange) override;
  bool isClosedInU(const NyGeTol&) const override { return false; }
  bool isClosedInV(const NyGeTol&) const override { return false; }
  void evaluate(const NyGePoint2d& uv, int numDeriv, NyGeVector3d* values,
                NyGeVector3d* normal) const override;
  using NyGeSurfaceImpl::paramOf;
  NyGePoint2d paramOf(const NyGeSurface& owner, const NyGePoint3d& point, const NyGeUvBox* range,
                      const NyGeTol& tol) const override;
  using NyGeSurfaceImpl::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point, NyGePoint2d* uv,
                             const NyGeUvBox* range, const NyGeTol& tol) const override;

  // Origin and axes as given; the normal is the normalised cross product of the normalised axes.
  NyGePlanarEntImpl& set(const NyGePoint3d& origin, const NyGeVector3d& uAxis,
                         const NyGeVector3d& vAxis);
  // Origin b, axes a - b and c - b.
  NyGePlanarEntImpl& set(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c);

  // (point - origin) . normal.
  double signedDistanceTo(const NyGePoint3d& point) const;
  // The point where the line through the point along the direction meets the plane; false
  // when the direction lies in the plane within equalVector.
  bool intersectWith(const NyGePoint3d& point, const NyGeVector3d& direction, NyGePoint3d& result,
                     const NyGeTol& tol) const;
  // The point where two planes' line of intersection comes nearest to this origin's projection,
  // on both; parallel planes give this origin and its projection on the other.
  NyGePoint3d closestPointTo(const NyGePlanarEntImpl& other, NyGePoint3d& pointOnOther,
                             const NyGeTol& tol) const;

  NyGePoint3d m_origin;
  NyGeVector3d m_uAxis;
  NyGeVector3d m_vAxis;
  NyGeVector3d m_normal;
  NyGeInterval m_uRange;
  NyGeInterval m_vRange;
};

class NyGePlanarEnt : public NyGeSurface
{
public:
  NyGeVector3d normal() const;
  NyGePoint3d pointOnPlane() const;
  // Origin and axes as stored.
  void getCoordSystem(NyGePoint3d& origin, NyGeVector3d& uAxis, NyGeVector3d& vAxis) const;
  // Origin and the axes normalised.
  void getUnitCoordSystem(NyGePoint3d& origin, NyGeVector3d& uAxis, NyGeVector3d& vAxis) const;
  // a x + b y + c z + d = 0 with (a, b, c) the unit normal.
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  bool isCoplanarTo(const NyGePlanarEnt& other, const NyGeTol& tol = nyGeDefaultTol) const;
  // The meeting point of the linear entity's line with the plane, within the entity's interval
  // and the plane's bounds.
  bool intersectWith(const NyGeLinearEnt3d& line, NyGePoint3d& point,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool intersectWith(const NyGePoint3d& point, const NyGeVector3d& direction, NyGePoint3d& result,
                     const NyGeTol& tol = nyGeDefaultTol) const;

  // Both planar entities: every planar field copied in place; otherwise a copy of the other's
  // implementation.
  NyGePlanarEnt& operator=(const NyGePlanarEnt& other);
  NY_GE_HANDLE_ENTITY_OPS(NyGePlanarEnt)
  // The line's direction lies in the plane.
  bool isParallelTo(const NyGeLinearEnt3d& line, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isParallelTo(const NyGePlanarEnt& plane, const NyGeTol& tol = nyGeDefaultTol) const;
  // The line runs along the normal.
  bool isPerpendicularTo(const NyGeLinearEnt3d& line, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPerpendicularTo(const NyGePlanarEnt& plane, const NyGeTol& tol = nyGeDefaultTol) const;
  // origin + u axis, origin, origin + v axis.
  void get(NyGePoint3d& uPoint, NyGePoint3d& origin, NyGePoint3d& vPoint) const;
  // The origin and the unit axes; a zero axis reports eInvalidInput.
  void get(NyGePoint3d& origin, NyGeVector3d& uAxis, NyGeVector3d& vAxis) const;
  // Where the line meets the planar entity (both results), else a point of the line and its
  // projection on the plane.
  using NyGeSurface::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeLinearEnt3d& line, NyGePoint3d& pointOnLine,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnOther,
                             const NyGeTol& tol = nyGeDefaultTol) const;

  NyGePlanarEntImpl* planarImpl() const { return static_cast<NyGePlanarEntImpl*>(m_pImpl); }

protected:
  NyGePlanarEnt() = default;
  explicit NyGePlanarEnt(NyGePlanarEntImpl* impl) : NyGeSurface(impl) {}
  NyGePlanarEnt(const NyGePlanarEnt&) = default;
};

#endif
