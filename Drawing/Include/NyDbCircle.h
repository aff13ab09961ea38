// NyDbCircle: the full circle entity (DXF "CIRCLE"): world centre, radius, unit normal and a
// thickness along it; its parameter is the angle in the entity coordinate system (OCS) of the
// normal, 0 to 2pi. NyDbCircleImpl is also the base of the arc's record: its "AcDbCircle"
// filing, transform and derivatives serve both.
//
// Files hold the centre in the OCS; memory holds it in world coordinates. The radius is not
// validated when set (a negative one read from DWG becomes 0).
#ifndef NY_DB_CIRCLE_H
#define NY_DB_CIRCLE_H

#include "Ge/NyGePoint3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbCurve.h"

class NyGePlane;

class NyDbCircleImpl : public NyDbCurveImpl
{
public:
  double thickness() const override { return m_planar.m_thickness; }
  void setThickness(double thickness) override { m_planar.m_thickness = thickness; }

  // The centre in the OCS of the normal (unchanged for the Z axis normal).
  NyGePoint3d ocsCenter() const;
  // After reading: the OCS centre back to world coordinates.
  void centerToWorld();
  // eCannotScaleNonUniformly (nothing changed) unless the matrix scales the circle's plane
  // uniformly; otherwise normal, thickness, centre and radius follow it.
  NyResult transformBy(const NyGeMatrix3d& xform);
  NyGeVector3d firstDerivAt(double param) const;
  NyGeVector3d secondDerivAt(double param) const;
  // The point at an angle of the OCS.
  NyGePoint3d pointAtAngle(double angle) const;

  // DWG: OCS centre, radius, thickness, normal.
  void dwgInCircleFields(NyDbEntity* entity, NyDbDwgFiler* filer);
  void dwgOutCircleFields(NyDbDwgFiler* filer) const;
  // The "AcDbCircle" subclass: 39 (optional), 10 OCS centre, 40 radius, 210 (optional).
  NyResult dxfInCircleFields(NyDbEntity* entity, NyDbDxfFiler* filer);
  void dxfOutCircleFields(NyDbDxfFiler* filer) const;
  // The R12 groups of circle and arc up to the radius (thickness, centre, radius).
  void dxfOutCircleFieldsR12(NyDbDxfFiler* filer) const;
  // The R12 reader of circle and arc: centre, radius, elevation, normal and, when `angles` is
  // given, the arc's 50 and 51 into angles[0] and angles[1].
  NyResult dxfInCircleFieldsR12(NyDbEntity* entity, NyDbDxfFiler* filer, double* angles);

  NyDb2dEntityImpl m_planar;
  double m_radius = 0.0;
  NyGePoint3d m_center;
};

class NyDbCircle : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDbCircle);

  NyDbCircle();
  NyDbCircle(const NyGePoint3d& center, const NyGeVector3d& normal, double radius);

  NyGePoint3d center() const;
  void setCenter(const NyGePoint3d& center);
  double radius() const;
  void setRadius(double radius);
  double thickness() const;
  void setThickness(double thickness);
  NyGeVector3d normal() const;
  // NyError(eInvalidInput) for a vector not longer than 1e-10; stored normalised.
  void setNormal(const NyGeVector3d& normal);

  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // R12: 39, 10 (x and y only for AC1004 and older), 40, 210 (not for AC1004 and older); the
  // reader takes an elevation (38) as the centre's z when no group 30 is there.
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  void getEcs(NyGeMatrix3d& ecs) const;
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // A matrix the circle cannot follow gives an ellipse (a zero-length line for radius 0).
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  NyResult getStartParam(double& param) const override;
  NyResult getEndParam(double& param) const override;
  NyResult getStartPoint(NyGePoint3d& point) const override;
  NyResult getEndPoint(NyGePoint3d& point) const override;
  NyResult getPointAtParam(double param, NyGePoint3d& point) const override;
  NyResult getParamAtPoint(const NyGePoint3d& point, double& param) const override;
  NyResult getDistAtParam(double param, double& dist) const override;
  NyResult getParamAtDist(double dist, double& param) const override;
  NyResult getFirstDeriv(double param, NyGeVector3d& deriv) const override;
  NyResult getSecondDeriv(double param, NyGeVector3d& deriv) const override;
  using NyDbCurve::getFirstDeriv;
  using NyDbCurve::getSecondDeriv;
  NyResult getArea(double& area) const override;
  NyResult getGeCurve(NyGeCurve3d*& curve, const NyGeTol& tol) const override;
  // eWrongObjectType unless the curve is a closed circular arc.
  NyResult setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal,
                          const NyGeTol& tol) override;

protected:
  explicit NyDbCircle(NyDbCircleImpl* impl);
  NyDbCircleImpl* circleImpl() const { return static_cast<NyDbCircleImpl*>(impl()); }
};

typedef NySmartPtr<NyDbCircle> NyDbCirclePtr;

// The transformed copy of a circle or arc that cannot follow the matrix: an ellipse set from the
// centre, normal, the OCS X axis times the radius, ratio 1 and the angles, transformed by the
// matrix; for a radius the ellipse refuses, a line from `start` to `end`. The entity's common
// properties go with it.
NyResult nyDbCircularCopyAsEllipse(const NyDbEntity* source, const NyDbCircleImpl* circle,
                                   double startAngle, double endAngle, const NyGePoint3d& start,
                                   const NyGePoint3d& end, const NyGeMatrix3d& xform,
                                   NyDbEntityPtr& copy);

#endif
