// NyGeCircArc3d: the 3D circle and circular arc: handle and implementation on the arc base.
//
// The frame is refVec (angle 0), minorAxis (angle pi/2, normally normal x refVec) and the
// radius, which is both radii of the arc base. Angles given to the setters become parameters
// (paramToAngle 0 after the full setters); an end angle below the start is raised by whole turns.
#ifndef NY_GE_CIRC_ARC3D_H
#define NY_GE_CIRC_ARC3D_H

#include "NyGeCurve3d.h"
#include "NyGeEllipImpl.h"
#include "NyGeHandleOps.h"

class NyGeCircArc3d;
class NyGeEllipArc3dImpl;
class NyGeLine3d;
class NyGeLinearEnt3d;
class NyGeLinearEnt3dImpl;
class NyGePlanarEnt;

class NyGeCircArc3dImpl : public EllipImpl
{
  NY_GE_DECLARE_HEAP(NyGeCircArc3dImpl)
public:
  // The unit circle at the origin in the XY plane.
  NyGeCircArc3dImpl() = default;
  NyGeCircArc3dImpl(const NyGeCircArc3dImpl&) = default;
  NyGeCircArc3dImpl& operator=(const NyGeCircArc3dImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCircArc3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeCircArc3dImpl(*this); }
  using EllipImpl::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  using EllipImpl::getClosestPointTo;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                         NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                         NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                         const NyGeTol& tol) const override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  double length(double fromParam, double toParam, double tol) const override;
  using EllipImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  using EllipImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;
  using EllipImpl::paramOf;
  double paramOf(const NyGePoint3d& point, const NyGeTol& tol) const override;
  // refVec = refVec, minorAxis = normal x refVec, both normalised (threshold 1e-12).
  void setAxes(const NyGeVector3d& normal, const NyGeVector3d& refVec) override;
  double majorRadius() const override { return m_minorRadius; }
  void setMajorRadius(double r) override { m_minorRadius = r; }

  // Own operations.
  bool intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol) const;
  bool intersectWith(const NyGeCircArc3dImpl& arc, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol) const;
  bool projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir, int& numInt,
                         NyGePoint3d& pntOnArc1, NyGePoint3d& pntOnArc2, NyGePoint3d& pntOnLine1,
                         NyGePoint3d& pntOnLine2, const NyGeTol& tol) const;
  // The tangent line at a point of the circle; status 9 outside, 10 on, 11 inside.
  bool tangent(const NyGePoint3d& point, NyGeLine3d& line, const NyGeTol& tol, int& status) const;
  // A full circle; a zero normal gives zero axes.
  NyGeCircArc3dImpl& set(const NyGePoint3d& center, const NyGeVector3d& normal, double radius,
                         bool keepSign);
  // An arc from the reference vector; a negative radius turns the frame by half a turn unless
  // keepSign is set.
  NyGeCircArc3dImpl& set(const NyGePoint3d& center, const NyGeVector3d& normal,
                         const NyGeVector3d& refVec, bool keepSign, double radius, double startAng,
                         double endAng);
  // Through three points; status 8 for points on one line or coincident (nothing changes).
  NyGeCircArc3dImpl& set(const NyGePoint3d& p1, const NyGePoint3d& p2, const NyGePoint3d& p3,
                         int& status);
  // An arc of the given radius tangent to two curves (lines and circular arcs); Part of the
  // fillet construction.
  NyGeCircArc3dImpl& tangentArc(const NyGeCurve3d& curve1, const NyGeCurve3d& curve2, double radius,
                                double& param1, double& param2, bool& success);
  // Appends the other arc when it continues this one on the same circle; eInvalidInput
  // otherwise (nothing changes).
  NyGeCircArc3dImpl& joinWith(const NyGeCircArc3dImpl& arc, const NyGeTol& tol);
  // The nearest point of the arc to a plane; pointOnPlane receives its foot on the plane.
  NyGePoint3d closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnPlane,
                             const NyGeTol& tol) const;
  // Grows the box by the arc (by the centre alone for a zero radius).
  void getGeomExtents(NyGeExtents3d& extents) const;
};

class NyGeCircArc3d : public NyGeCurve3d
{
public:
  NyGeCircArc3d();
  NyGeCircArc3d(const NyGeCircArc3d& other);
  NyGeCircArc3d(const NyGePoint3d& center, const NyGeVector3d& normal, double radius);
  NyGeCircArc3d(const NyGePoint3d& center, const NyGeVector3d& normal, const NyGeVector3d& refVec,
                double radius, double startAng, double endAng);
  // Through three points; points on one line give the half circle from p1 whose diameter
  // joins p1 to the other point.
  NyGeCircArc3d(const NyGePoint3d& p1, const NyGePoint3d& p2, const NyGePoint3d& p3);
  NyGeCircArc3d& operator=(const NyGeCurve3d& other);
  NyGeCircArc3d& operator=(const NyGeCircArc3d& other)
  {
    return operator=(static_cast<const NyGeCurve3d&>(other));
  }
  NY_GE_HANDLE_ENTITY_OPS(NyGeCircArc3d)

  NyGePoint3d center() const { return arcImpl()->m_center; }
  NyGeVector3d refVec() const { return arcImpl()->m_majorAxis; }
  double radius() const { return arcImpl()->m_minorRadius; }
  NyGeVector3d normal() const { return arcImpl()->normal(); }
  double startAng() const { return arcImpl()->startAngle(); }
  double endAng() const { return arcImpl()->endAngle(); }
  NyGePoint3d startPoint() const;
  NyGePoint3d endPoint() const;
  void getPlane(NyGePlane& plane) const;
  // The point's distance from the centre is below radius + equalPoint (the plane and the range
  // play no part).
  bool isInside(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;

  NyGeCircArc3d& setCenter(const NyGePoint3d& center);
  NyGeCircArc3d& setAxes(const NyGeVector3d& normal, const NyGeVector3d& refVec);
  NyGeCircArc3d& setRadius(double radius);
  NyGeCircArc3d& setAngles(double startAng, double endAng);
  NyGeCircArc3d& set(const NyGePoint3d& center, const NyGeVector3d& normal, double radius);
  NyGeCircArc3d& set(const NyGePoint3d& center, const NyGeVector3d& normal,
                     const NyGeVector3d& refVec, double radius, double startAng, double endAng);
  // eInvalidInput through the error callback when no circle passes the three points.
  NyGeCircArc3d& set(const NyGePoint3d& p1, const NyGePoint3d& p2, const NyGePoint3d& p3);
  NyGeCircArc3d& set(const NyGePoint3d& p1, const NyGePoint3d& p2, const NyGePoint3d& p3,
                     int& status);
  NyGeCircArc3d& set(const NyGeCurve3d& curve1, const NyGeCurve3d& curve2, double radius,
                     double& param1, double& param2, bool& success);

  bool tangent(const NyGePoint3d& point, NyGeLine3d& line,
               const NyGeTol& tol = nyGeDefaultTol) const;
  bool tangent(const NyGePoint3d& point, NyGeLine3d& line, const NyGeTol& tol, int& status) const;
  // Recorded for replay under "joinwith".
  NyGeCircArc3d& joinWith(const NyGeCircArc3d& arc, const NyGeTol& tol = nyGeDefaultTol);

  bool intersectWith(const NyGeLinearEnt3d& line, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool intersectWith(const NyGeCircArc3d& arc, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool intersectWith(const NyGePlanarEnt& plane, int& numInt, NyGePoint3d& p1, NyGePoint3d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool projIntersectWith(const NyGeLinearEnt3d& line, const NyGeVector3d& projDir, int& numInt,
                         NyGePoint3d& pntOnArc1, NyGePoint3d& pntOnArc2, NyGePoint3d& pntOnLine1,
                         NyGePoint3d& pntOnLine2, const NyGeTol& tol = nyGeDefaultTol) const;
  using NyGeCurve3d::closestPointTo;
  NyGePoint3d closestPointTo(const NyGePlanarEnt& plane, NyGePoint3d& pointOnPlane,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  using NyGeCurve3d::getGeomExtents;
  void getGeomExtents(NyGeExtents3d& extents) const;

  NyGeCircArc3dImpl* arcImpl() const { return static_cast<NyGeCircArc3dImpl*>(m_pImpl); }
};

#endif
