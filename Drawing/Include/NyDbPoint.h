// NyDbPoint: the point entity (DXF "POINT"): a world position with a thickness, a normal and the
// x-axis angle of its symbol. It draws as a dot, or as the symbol of the drawing's point display
// mode (PDMODE) sized by PDSIZE; a point on layer "Defpoints" draws as a dot.
#ifndef NY_DB_POINT_H
#define NY_DB_POINT_H

#include "Ge/NyGePoint3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbEntity.h"

class NyGePlane;
class NyGiGeometry;

class NyDbPointImpl : public NyDbEntityImpl
{
public:
  double thickness() const override { return m_planar.m_thickness; }
  void setThickness(double thickness) override { m_planar.m_thickness = thickness; }

  // The symbol of a display mode (64: square, 32: circle, then 0 dot, 2 plus, 3 cross, 4 tick)
  // of size s in the point's own frame.
  void drawSymbol(NyGiGeometry& geometry, int mode, double size) const;

  NyDb2dEntityImpl m_planar;
  NyGePoint3d m_position;
  double m_ecsRotation = 0.0;
};

class NyDbPoint : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbPoint);

  NyDbPoint();

  NyGePoint3d position() const;
  void setPosition(const NyGePoint3d& position);
  double thickness() const;
  void setThickness(double thickness);
  NyGeVector3d normal() const;
  // NyError(eInvalidInput) for a vector not longer than 1e-10; stored normalised.
  void setNormal(const NyGeVector3d& normal);
  double ecsRotation() const;
  void setEcsRotation(double rotation);

  // The entity's traits; a point on layer "Defpoints" takes the traits of layer "0".
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  // Display draws the dot for mode 0, nothing for mode 1 and asks for viewport drawing
  // otherwise; the extents pass gets the dot.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  // The symbol, a negative size being a percentage of the viewport's height (0 is -5).
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // "AcDbPoint": 10, 39, 210 and 50 (the last two always for the result-buffer filer).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  // Any matrix; the symbol's angle follows its x axis into the new plane.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  NyDbPointImpl* pointImpl() const { return static_cast<NyDbPointImpl*>(impl()); }
};

typedef NySmartPtr<NyDbPoint> NyDbPointPtr;

#endif
