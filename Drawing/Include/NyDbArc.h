// NyDbArc: the circular arc entity (DXF "ARC"): a circle restricted to the part running
// counter-clockwise about the normal from the start angle to the end angle, both measured in the
// OCS of the normal from its X axis. Its parameter is the angle; the end parameter lies in
// [start, start + 2pi).
#ifndef NY_DB_ARC_H
#define NY_DB_ARC_H

#include "NyDbCircle.h"

class NyDbArcImpl : public NyDbCircleImpl
{
public:
  // Stored angles are read as they are from files; setters bring them into [0, 2pi) (a negative
  // whole multiple of 2pi becomes 2pi itself).
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};

// The setters' angle rule.
double nyDbArcAngle(double angle);

class NyDbArc : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDbArc);

  NyDbArc();
  NyDbArc(const NyGePoint3d& center, double radius, double startAngle, double endAngle);

  NyGePoint3d center() const;
  void setCenter(const NyGePoint3d& center);
  double radius() const;
  void setRadius(double radius);
  double thickness() const;
  void setThickness(double thickness);
  NyGeVector3d normal() const;
  // NyError(eInvalidInput) for a vector not longer than 1e-10; stored normalised.
  void setNormal(const NyGeVector3d& normal);
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // "AcDbCircle" then "AcDbArc" with 50 and 51 (degrees in the file).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  void getEcs(NyGeMatrix3d& ecs) const;
  // eCannotScaleNonUniformly for a matrix that does not scale the plane uniformly; a mirror
  // swaps the angles so that the arc keeps running counter-clockwise about its normal.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // A matrix the arc cannot follow gives an elliptical arc (a line for radius 0).
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  bool isClosed() const override { return false; }
  bool isPeriodic() const override { return false; }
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
  // The area between the arc and its chord.
  NyResult getArea(double& area) const override;
  // Reverses the normal; the points stay where they are.
  NyResult reverseCurve() override;
  NyResult getGeCurve(NyGeCurve3d*& curve, const NyGeTol& tol) const override;
  // eWrongObjectType unless the curve is a circular arc that is not closed.
  NyResult setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal,
                          const NyGeTol& tol) override;

protected:
  NyDbArcImpl* arcImpl() const { return static_cast<NyDbArcImpl*>(impl()); }
  // The end parameter: the end angle less whole turns so that start <= end < start + 2pi.
  double endParam() const;
};

typedef NySmartPtr<NyDbArc> NyDbArcPtr;

#endif
