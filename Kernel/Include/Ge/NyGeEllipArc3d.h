// NyGeEllipArc3d: the 3D ellipse and elliptical arc: handle and implementation on the arc base.
//
// The frame is a centre, two unit axes and a radius along each (major and minor name the roles
// of the axes, not their sizes). The axes are normalised when set but not made perpendicular:
// skewed axes describe the same ellipse by conjugate semi-diameters; the parameter of a point and
// the point test handle them, orthogonalizeAxes turns them into principal axes. A negative
// radius is stored as its absolute value with the matching axis negated.
#ifndef NY_GE_ELLIP_ARC3D_H
#define NY_GE_ELLIP_ARC3D_H

#include "NyGeCurve3d.h"
#include "NyGeEllipImpl.h"
#include "NyGeHandleOps.h"

class NyGeCircArc3d;
class NyGeLinearEnt3d;
class NyGePlanarEnt;

class NyGeEllipArc3dImpl : public EllipImpl
{
  NY_GE_DECLARE_HEAP(NyGeEllipArc3dImpl)
public:
  // The unit circle at the origin in the XY plane.
  NyGeEllipArc3dImpl() = default;
  NyGeEllipArc3dImpl(const NyGeEllipArc3dImpl&) = default;
  NyGeEllipArc3dImpl& operator=(const NyGeEllipArc3dImpl&) = default;
  // The same points at the same parameters as any arc of the base (a circle included).
  explicit NyGeEllipArc3dImpl(const EllipImpl& arc) { assign(arc); }

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kEllipArc3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeEllipArc3dImpl(*this); }
  using EllipImpl::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  using EllipImpl::getClosestPointTo;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                         NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                         NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                         const NyGeTol& tol) const override;
  // A new elliptical arc, or a segment when the arc projects edge-on; each parameter keeps
  // its point.
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  // Integrated speed; a circle within the tolerance is measured exactly.
  double length(double fromParam, double toParam, double tol) const override;
  using EllipImpl::length;
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;
  using EllipImpl::paramOf;
  double paramOf(const NyGePoint3d& point, const NyGeTol& tol) const override;
  using EllipImpl::isOn;
  bool isOn(const NyGePoint3d& point, const NyGeTol& tol) const override;
  double majorRadius() const override { return m_majorRadius; }
  void setMajorRadius(double r) override { m_majorRadius = r; }

  // Own operations.
  NyGeEllipArc3dImpl& set(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                          const NyGeVector3d& minorAxis, double majorRadius, double minorRadius);
  NyGeEllipArc3dImpl& set(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                          const NyGeVector3d& minorAxis, double majorRadius, double minorRadius,
                          double startAng, double endAng);
  // The whole-turn rule, then the angles become parameters (paramToAngle kept).
  void setAngles(double startAng, double endAng);
  // Copies any arc of the base; assign also runs the base assignment and goes through
  // setMajorRadius.
  void copyFrom(const EllipImpl& arc);
  void assign(const EllipImpl& arc);
  // Appends the other arc when it continues this one on the same ellipse; eInvalidInput
  // through the error callback otherwise (nothing changes).
  NyGeEllipArc3dImpl& joinWith(const NyGeEllipArc3dImpl& other, const NyGeTol& tol);
  bool isCircular(const NyGeTol& tol) const;
  bool isInside(const NyGePoint3d& point, const NyGeTol& tol) const;
  NyGeVector3d tangentDirection(double param) const;
  // Appends at most two parameters at which the tangent is parallel to the vector, or to the
  // plane; eDegenerateGeometry when the direction has nothing in the arc's plane.
  NyResult getParamsOfTangentParallelTo(const NyGeVector3d& vector, NyGeDoubleArray& params) const;
  NyResult getParamsOfTangentParallelToPlane(const NyGePlanarEnt& plane,
                                             NyGeDoubleArray& params) const;
  // Grows the box by the exact box of the arc.
  void getGeomExtents(NyGeExtents3d& extents) const;
  NyGePoint3d closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnPlane,
                             const NyGeTol& tol) const;
  bool intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol) const;
  bool intersectWith(const NyGePlanarEnt& plane, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol) const;
  bool projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir, int& numInt,
                         NyGePoint3d& pntOnArc1, NyGePoint3d& pntOnArc2, NyGePoint3d& pntOnLine1,
                         NyGePoint3d& pntOnLine2, const NyGeTol& tol) const;
  // The closest-point workers of the dispatcher (parameters set into the two records).
  void closestPointsToLinear(const NyGeCurve3d& owner, const NyGeLinearEnt3d& line,
                             NyGePointOnCurve3d& onThis, NyGePointOnCurve3d& onOther,
                             const NyGeTol& tol) const;
  void closestPointsToEllipse(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                              const NyGeEllipArc3dImpl& ellipse, NyGePointOnCurve3d& onThis,
                              NyGePointOnCurve3d& onOther, const NyGeTol& tol) const;

  // Real roots of a x^2 + b x + c: code 2 (two roots), 1 (a double root), 0 (a complex pair:
  // real and imaginary part), -1 (linear), -2 (no solution), -3 (every x).
  static int solveQuadratic(double roots[2], double a, double b, double c);

  double m_majorRadius = 1.0;
};

class NyGeEllipArc3d : public NyGeCurve3d
{
public:
  NyGeEllipArc3d();
  NyGeEllipArc3d(const NyGeEllipArc3d& other);
  explicit NyGeEllipArc3d(const NyGeCircArc3d& arc);
  NyGeEllipArc3d(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                 const NyGeVector3d& minorAxis, double majorRadius, double minorRadius);
  NyGeEllipArc3d(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                 const NyGeVector3d& minorAxis, double majorRadius, double minorRadius,
                 double startAng, double endAng);
  NyGeEllipArc3d& operator=(const NyGeCurve3d& other);
  NyGeEllipArc3d& operator=(const NyGeEllipArc3d& other)
  {
    return operator=(static_cast<const NyGeCurve3d&>(other));
  }
  NY_GE_HANDLE_ENTITY_OPS(NyGeEllipArc3d)

  bool isCircular(const NyGeTol& tol = nyGeDefaultTol) const { return arcImpl()->isCircular(tol); }
  NyGePoint3d center() const { return arcImpl()->m_center; }
  NyGeVector3d majorAxis() const { return arcImpl()->m_majorAxis; }
  NyGeVector3d minorAxis() const { return arcImpl()->m_minorAxis; }
  double majorRadius() const { return arcImpl()->majorRadius(); }
  double minorRadius() const { return arcImpl()->m_minorRadius; }
  NyGeVector3d normal() const { return arcImpl()->normal(); }
  void getPlane(NyGePlane& plane) const;
  double startAng() const { return arcImpl()->startAngle(); }
  double endAng() const { return arcImpl()->endAngle(); }
  NyGePoint3d startPoint() const { return evalPoint(arcImpl()->m_startParam); }
  NyGePoint3d endPoint() const { return evalPoint(arcImpl()->m_endParam); }
  NyGeVector3d tangentDirection(double param) const { return arcImpl()->tangentDirection(param); }
  bool isInside(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const
  {
    return arcImpl()->isInside(point, tol);
  }

  NyGeEllipArc3d& setCenter(const NyGePoint3d& center);
  NyGeEllipArc3d& setMajorRadius(double radius);
  NyGeEllipArc3d& setMinorRadius(double radius);
  NyGeEllipArc3d& setAxes(const NyGeVector3d& majorAxis, const NyGeVector3d& minorAxis);
  NyGeEllipArc3d& setAngles(double startAng, double endAng);
  NyGeEllipArc3d& set(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                      const NyGeVector3d& minorAxis, double majorRadius, double minorRadius);
  NyGeEllipArc3d& set(const NyGePoint3d& center, const NyGeVector3d& majorAxis,
                      const NyGeVector3d& minorAxis, double majorRadius, double minorRadius,
                      double startAng, double endAng);
  NyGeEllipArc3d& set(const NyGeCircArc3d& arc);
  // Recorded for replay under "joinwith".
  NyGeEllipArc3d& joinWith(const NyGeEllipArc3d& other, const NyGeTol& tol = nyGeDefaultTol);

  // Status 0, or 13 for a degenerate frame (left unchanged).
  NyGeEllipArc3d& orthogonalizeAxes(const NyGeTol& tol, int& status);
  // The same; a degenerate frame reports eDegenerateGeometry through the error callback.
  NyGeEllipArc3d& orthogonalizeAxes(const NyGeTol& tol = nyGeDefaultTol);
  NyResult getParamsOfTangentParallelTo(const NyGeVector3d& vector, NyGeDoubleArray& params) const
  {
    return arcImpl()->getParamsOfTangentParallelTo(vector, params);
  }
  NyResult getParamsOfTangentParallelToPlane(const NyGePlanarEnt& plane,
                                             NyGeDoubleArray& params) const
  {
    return arcImpl()->getParamsOfTangentParallelToPlane(plane, params);
  }
  using NyGeCurve3d::getGeomExtents;
  void getGeomExtents(NyGeExtents3d& extents) const { arcImpl()->getGeomExtents(extents); }
  using NyGeCurve3d::closestPointTo;
  NyGePoint3d closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnPlane,
                             const NyGeTol& tol = nyGeDefaultTol) const
  {
    return arcImpl()->closestPointTo(plane, pointOnPlane, tol);
  }
  bool intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const
  {
    return arcImpl()->intersectWith(line, numInt, p1, p2, tol);
  }
  bool intersectWith(const NyGePlanarEnt& plane, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const
  {
    return arcImpl()->intersectWith(plane, numInt, p1, p2, tol);
  }
  bool projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir, int& numInt,
                         NyGePoint3d& pntOnArc1, NyGePoint3d& pntOnArc2, NyGePoint3d& pntOnLine1,
                         NyGePoint3d& pntOnLine2, const NyGeTol& tol = nyGeDefaultTol) const
  {
    return arcImpl()->projIntersectWith(line, projDir, numInt, pntOnArc1, pntOnArc2, pntOnLine1,
                                        pntOnLine2, tol);
  }

  NyGeEllipArc3dImpl* arcImpl() const { return static_cast<NyGeEllipArc3dImpl*>(m_pImpl); }
};

#endif
