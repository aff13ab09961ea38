// NyDbLine: the straight line segment entity (DXF "LINE"): start and end point in world
// coordinates, a unit normal and a thickness along it. Its parameter is the distance from the
// start point; a zero-length line is storable, its parameter queries answer eDegenerateGeometry.
#ifndef NY_DB_LINE_H
#define NY_DB_LINE_H

#include "Ge/NyGePoint3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbCurve.h"

class NyGePlane;

class NyDbLineImpl : public NyDbCurveImpl
{
public:
  double thickness() const override { return m_planar.m_thickness; }
  void setThickness(double thickness) override { m_planar.m_thickness = thickness; }

  // The line's own DWG fields: the two points (in the compact form of DWG file streams of
  // version 22 and later), thickness and normal.
  void dwgInLineFields(NyDbEntity* entity, NyDbDwgFiler* filer);
  void dwgOutLineFields(NyDbDwgFiler* filer) const;

  NyDb2dEntityImpl m_planar;
  NyGePoint3d m_start;
  NyGePoint3d m_end;
};

class NyDbLine : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDbLine);

  NyDbLine();
  NyDbLine(const NyGePoint3d& start, const NyGePoint3d& end);

  virtual NyGePoint3d startPoint() const;
  virtual NyGePoint3d endPoint() const;
  virtual double thickness() const;
  virtual NyGeVector3d normal() const;
  void setStartPoint(const NyGePoint3d& point);
  void setEndPoint(const NyGePoint3d& point);
  void setThickness(double thickness);
  // NyError(eInvalidInput) for a vector not longer than 1e-10; stored normalised.
  void setNormal(const NyGeVector3d& normal);

  // One two-point polyline with the normal; the thickness reaches the device as a trait.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;

  // DWG: start and end point, thickness, normal (a normal read is repaired, never refused).
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF "AcDbLine": 39 (optional), 10 start, 11 end, 210 (optional). Without the marker the
  // reader takes nothing more.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // The R12 groups after the entity's: 39, the points (x and y only for AC1004 and older), 210.
  // The reader takes an elevation (38) as z of both points when neither z group is present.
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  bool isPlanar() const override { return true; }
  // The plane through the start point with the normal; kLinear.
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  // The entity coordinate system of the normal, without translation.
  void getEcs(NyGeMatrix3d& ecs) const;
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // The two points, and the box moved by normal * thickness when there is a thickness.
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
  NyResult getArea(double& area) const override;
  NyResult reverseCurve() override;
  // A line segment with the line's parameters [0, length]; eInvalidInput for a line shorter
  // than 1e-10.
  NyResult getGeCurve(NyGeCurve3d*& curve, const NyGeTol& tol) const override;
  // eWrongObjectType unless the curve is a line segment.
  NyResult setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal,
                          const NyGeTol& tol) override;

protected:
  explicit NyDbLine(NyDbLineImpl* impl);
  NyDbLineImpl* lineImpl() const { return static_cast<NyDbLineImpl*>(impl()); }
};

typedef NySmartPtr<NyDbLine> NyDbLinePtr;

#endif
