// NyDbEllipse: the ellipse and elliptical arc entity (DXF "ELLIPSE") in world coordinates, held
// in one geometry-library elliptical arc. Its curve parameters are the geometry's; the start and
// end angles callers set are true polar angles in the plane, converted to parameters.
//
// Invariants: major radius > 0; 1e-7 <= radius ratio <= 1.0000000001 (setters refuse other
// values, only a recovering load may deliver them and the audit repairs them); start < end <=
// start + 2pi.
#ifndef NY_DB_ELLIPSE_H
#define NY_DB_ELLIPSE_H

#include "Ge/NyGeEllipArc3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbCurve.h"

class NyGePlane;

// Conversions between a true angle and the ellipse parameter for a radius ratio.
double nyDbEllipseParamFromAngle(double angle, double ratio);
double nyDbEllipseAngleFromParam(double param, double ratio);
// x moved by whole turns to lie within pi of ref.
double nyDbAngleNearTo(double x, double ref);
// v brought into [base - tol, base + 2pi + tol] by whole turns.
double nyDbNormalizeParam(double v, double base, double tol);

class NyDbEllipseImpl : public NyDbCurveImpl
{
public:
  NyGeVector3d majorAxisVector() const { return m_arc.majorAxis() * m_arc.majorRadius(); }
  NyGeVector3d minorAxisVector() const { return m_arc.minorAxis() * m_arc.minorRadius(); }
  double ratio() const { return m_arc.minorRadius() / m_arc.majorRadius(); }
  // Sets the geometry from the centre, the major axis vector, the normal, the ratio and the
  // parameters; NyError(eInvalidInput) for a zero major axis. Reports a normal that is not
  // perpendicular to the major axis to the audit while recovering.
  void setFromFileData(NyDbEntity* entity, const NyGePoint3d& center, const NyGeVector3d& major,
                       const NyGeVector3d& normal, double ratio, double start, double end,
                       NyAuditInfo* audit);
  // Sets the geometry again from its own values so that its angle offset is 0.
  void plainForm();
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  NyGeEllipArc3d m_arc;
};

class NyDbEllipse : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDbEllipse);

  NyDbEllipse();

  NyGePoint3d center() const;
  void setCenter(const NyGePoint3d& center);
  NyGeVector3d normal() const;
  NyGeVector3d majorAxis() const;
  NyGeVector3d minorAxis() const;
  double radiusRatio() const;
  // NyError(eInvalidInput) outside [1e-7, 1.0000000001].
  void setRadiusRatio(double ratio);
  double startAngle() const;
  double endAngle() const;
  // eDegenerateGeometry (nothing changed) when start and end would coincide.
  NyResult setStartAngle(double angle);
  NyResult setEndAngle(double angle);
  NyResult setStartParam(double param);
  NyResult setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  void get(NyGePoint3d& center, NyGeVector3d& normal, NyGeVector3d& majorAxis, double& radiusRatio,
           double& startAngle, double& endAngle) const;
  // NyError(eInvalidInput) for a ratio outside [1e-7, 1.0000000001], a normal or major axis of
  // squared length below 1e-12, or axes not perpendicular within 1e-6. Equal angles give the
  // full ellipse.
  void set(const NyGePoint3d& center, const NyGeVector3d& normal, const NyGeVector3d& majorAxis,
           double radiusRatio, double startAngle = 0.0, double endAngle = 6.283185307179586);

  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  // DWG: centre, major axis vector, normal, ratio, start and end parameter. A ratio out of range
  // on a normal load erases the ellipse and answers eDwgObjectImproperlyRead.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF "AcDbEllipse" (not for AC1009 and older): 10, 11, 210, 40, 41, 42.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  // Any matrix: the image is the true ellipse; NyError(eInvalidInput) when both axes collapse.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  bool isClosed() const override;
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
  NyResult reverseCurve() override;
  NyResult getGeCurve(NyGeCurve3d*& curve, const NyGeTol& tol) const override;
  NyResult setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal,
                          const NyGeTol& tol) override;

protected:
  NyDbEllipseImpl* ellipseImpl() const { return static_cast<NyDbEllipseImpl*>(impl()); }
};

typedef NySmartPtr<NyDbEllipse> NyDbEllipsePtr;

#endif
