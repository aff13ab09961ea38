// NyDbRay and NyDbXline: the unbounded linear curves (DXF "RAY" and "XLINE"): a base point and a
// direction; the ray runs from the base point to infinity, the construction line both ways.
// Both share one record; the construction line is a ray in C++ whose run-time class derives
// from the curve directly, as the file format has it. Neither has an R12 form.
#ifndef NY_DB_RAY_H
#define NY_DB_RAY_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbCurve.h"

class NyGePlane;

class NyDbRayImpl : public NyDbCurveImpl
{
public:
  NyGePoint3d m_basePoint;
  // Unit length when set through setUnitDir or a transform; stored as read from files.
  NyGeVector3d m_unitDir{0.0, 0.0, 1.0};
};

class NyDbXlineImpl : public NyDbRayImpl
{
};

class NyDbRay : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDbRay);

  NyDbRay();

  NyGePoint3d basePoint() const;
  void setBasePoint(const NyGePoint3d& point);
  NyGeVector3d unitDir() const;
  // Stored normalised; a null vector goes to the geometry error function (by default a thrown
  // NyError(eInvalidInput)) and changes nothing.
  void setUnitDir(const NyGeVector3d& direction);

  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // Nothing at all for AC1009 and older; else the entity's groups, the marker, 10 and 11.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  bool isPlanar() const override { return true; }
  // Through the base point with a normal perpendicular to the direction; linear.
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  // Any matrix; the direction is normalised again.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // eInvalidExtents: an unbounded curve has none.
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  bool isClosed() const override { return false; }
  bool isPeriodic() const override { return false; }
  NyResult getStartParam(double& param) const override;
  NyResult getEndParam(double& param) const override;
  NyResult getStartPoint(NyGePoint3d& point) const override;
  NyResult getEndPoint(NyGePoint3d& point) const override;
  NyResult getPointAtParam(double param, NyGePoint3d& point) const override;
  // The parameter is written first; the point must lie along the direction (either way for the
  // construction line) or be the base point.
  NyResult getParamAtPoint(const NyGePoint3d& point, double& param) const override;
  NyResult getDistAtParam(double param, double& dist) const override;
  NyResult getParamAtDist(double dist, double& param) const override;
  NyResult getFirstDeriv(double param, NyGeVector3d& deriv) const override;
  NyResult getSecondDeriv(double param, NyGeVector3d& deriv) const override;
  using NyDbCurve::getFirstDeriv;
  using NyDbCurve::getSecondDeriv;
  NyResult getArea(double& area) const override;
  NyResult getGeCurve(NyGeCurve3d*& curve, const NyGeTol& tol) const override;
  NyResult setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal,
                          const NyGeTol& tol) override;

  NyDbRayImpl* rayImpl() const { return static_cast<NyDbRayImpl*>(impl()); }

protected:
  explicit NyDbRay(NyDbRayImpl* impl);
  // The construction line answers for both directions.
  virtual bool isConstructionLine() const { return false; }
};

class NyDbXline : public NyDbRay
{
public:
  NY_DECLARE_MEMBERS(NyDbXline);

  NyDbXline();

protected:
  bool isConstructionLine() const override { return true; }
};

typedef NySmartPtr<NyDbRay> NyDbRayPtr;
typedef NySmartPtr<NyDbXline> NyDbXlinePtr;

#endif
