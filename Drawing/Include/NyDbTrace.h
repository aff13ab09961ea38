// NyDbTrace and NyDbSolid: the flat quadrilaterals (DXF "TRACE" and "SOLID"): four corners in
// the plane of a normal, optionally extruded by a thickness. Both share one record and one file
// form and write the subclass marker "AcDbTrace".
//
// Corners are kept in world coordinates in file order: corners 1 and 2 form one side, 3 and 4
// the opposite side, so the outline runs corner 1, 2, 4, 3. Files hold them in the OCS of the
// normal with one common elevation. The solid is a trace in C++ but its run-time class derives
// from the entity directly, as the file format has it.
#ifndef NY_DB_TRACE_H
#define NY_DB_TRACE_H

#include "Ge/NyGePoint3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbEntity.h"

class NyGePlane;

class NyDbTraceImpl : public NyDbEntityImpl
{
public:
  double thickness() const override { return m_planar.m_thickness; }
  void setThickness(double thickness) override { m_planar.m_thickness = thickness; }

  // Corner index + 1 in the OCS; NyError(eInvalidIndex) above 3.
  NyGePoint3d ocsCorner(unsigned int index) const;
  // After reading: the OCS corners back to world coordinates.
  void cornersToWorld();
  // Any matrix: the normal as a vector (thickness scaled by its new length), corners as points.
  void transformBy(const NyGeMatrix3d& xform);

  // DWG: thickness, elevation (corner 1's OCS z), the four OCS corners as 2D points, normal.
  void dwgInTraceFields(NyDbEntity* entity, NyDbDwgFiler* filer);
  void dwgOutTraceFields(NyDbDwgFiler* filer) const;
  // DXF after the marker: 10-13 OCS corners (corners 2-4 take corner 1's z), 39, 210.
  void dxfInTraceFields(NyDbEntity* entity, NyDbDxfFiler* filer);
  void dxfOutTraceFields(NyDbDxfFiler* filer) const;
  NyResult dxfInTraceFieldsR12(NyDbEntity* entity, NyDbDxfFiler* filer);
  void dxfOutTraceFieldsR12(NyDbDxfFiler* filer) const;

  // Drawing: the extents pass (regeneration type 7) gets the box of the corners and of the top
  // corners (true); any other pass draws nothing here (false).
  bool drawExtents(NyGiWorldDraw* worldDraw) const;
  // The outline (corners 1, 2, 4, 3, or 1, 2, 3 when corner 4 is corner 1) as a shell, split in
  // two triangles where two edges cross, or the prism of the thickness; filled unless FILLMODE
  // is off, when seen along the normal or inside a "*D" block.
  void drawInViewport(const NyDbEntity* entity, NyGiViewportDraw* viewportDraw) const;

  NyDb2dEntityImpl m_planar;
  NyGePoint3d m_corners[4];
};

class NyDbSolidImpl : public NyDbTraceImpl
{
};

class NyDbTrace : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbTrace);

  NyDbTrace();

  // World corner index + 1; NyError(eInvalidIndex) above 3.
  void getPointAt(unsigned int index, NyGePoint3d& point) const;
  void setPointAt(unsigned int index, const NyGePoint3d& point);
  double thickness() const;
  void setThickness(double thickness);
  NyGeVector3d normal() const;
  // NyError(eInvalidInput) for a vector not longer than 1e-10; stored normalised.
  void setNormal(const NyGeVector3d& normal);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // R12: 39, then for AC1004 and older 38 and 2D world corners, else 3D OCS corners and 210.
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  bool isPlanar() const override { return true; }
  // The plane through corner 1 with the normal; planar.
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  void getEcs(NyGeMatrix3d& ecs) const;
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // The corners, widened by the corners moved by normal * thickness.
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;

  NyDbTraceImpl* traceImpl() const { return static_cast<NyDbTraceImpl*>(impl()); }

protected:
  explicit NyDbTrace(NyDbTraceImpl* impl);
};

class NyDbSolid : public NyDbTrace
{
public:
  NY_DECLARE_MEMBERS(NyDbSolid);

  NyDbSolid();

  // The solid keeps the entity base's answer.
  bool isPlanar() const override { return false; }
};

typedef NySmartPtr<NyDbTrace> NyDbTracePtr;
typedef NySmartPtr<NyDbSolid> NyDbSolidPtr;

#endif
