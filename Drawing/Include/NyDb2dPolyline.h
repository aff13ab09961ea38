// NyDb2dPolyline: the planar polyline whose points are owned NyDb2dVertex entities (DXF
// "POLYLINE" with "AcDb2dPolyline", then VERTEX records and SEQEND). Every vertex lies in the
// entity coordinate system of the normal at the polyline's elevation; a vertex carries the bulge
// and the widths of the segment that starts at it.
#ifndef NY_DB_2D_POLYLINE_H
#define NY_DB_2D_POLYLINE_H

#include "NyDb2dEntityImpl.h"
#include "NyPolylineBaseImpl.h"

#include <vector>

class NyDb2dVertex;
class NyDbObjectIterator;
typedef NySmartPtr<NyDbObjectIterator> NyDbObjectIteratorPtr;

namespace NyDb
{
enum Poly2dType
{
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3
};
} // namespace NyDb

class NyDb2dPolylineImpl : public NyPolylineBaseImpl, public NyDb2dEntityImpl
{
public:
  // Bits of the flag word (the word is filed whole, so other bits survive).
  enum Flags : NyInt16
  {
    kClosed = 1,
    kCurveFit = 2,
    kSplineFit = 4,
    kPlinegen = 128
  };

  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }
  bool acceptsClass(const NyRxClass* cls) const override;
  // Negative vertex widths (not given in the file) become the default widths.
  void applyDefaultWidths();
  // The base audit, then a sequence of fewer than two live vertices gets its missing vertices.
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;
  // Fewer than two live vertices: reported (audit, or a host warning without one) and, unless an
  // audit only looks, completed with vertices at the single vertex's position.
  void repairTwoVertices(NyDbObject* object, NyAuditInfo* auditInfo);
  // Identifiers of vertices kept for versions AC1012 to AC1021, read back after a load.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
  double m_elevation = 0.0;
};

class NyDb2dPolyline : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDb2dPolyline);

  NyDb2dPolyline();

  NyDb::Poly2dType polyType() const;
  // Stores a fit kind in the flags (and the curve type for the splines) without touching the
  // vertices; other values change nothing.
  void setPolyTypeFlags(NyDb::Poly2dType type);
  void makeClosed();
  void makeOpen();
  bool isLinetypeGenerationOn() const;
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  virtual double defaultStartWidth() const;
  virtual double defaultEndWidth() const;
  void setDefaultStartWidth(double width);
  void setDefaultEndWidth(double width);
  double thickness() const;
  void setThickness(double thickness);
  double elevation() const;
  void setElevation(double elevation);
  NyGeVector3d normal() const;
  // eInvalidInput for a vector of (nearly) zero length; stored normalised.
  NyResult setNormal(const NyGeVector3d& normal);
  NyInt16 polylineFlags() const;
  NyInt16 curveType() const;

  // Over the live vertices in sequence order.
  NyDbObjectIteratorPtr vertexIterator() const;
  // Null when the id does not open; NyError(eNotThatKindOfClass) for another class.
  NySmartPtr<NyDb2dVertex> openVertex(const NyDbObjectId& id, NyDb::OpenMode mode,
                                      bool openErased = false) const;
  NyDbObjectPtr openSequenceEnd(NyDb::OpenMode mode) const;
  NyDbObjectId appendVertex(NyDb2dVertex* vertex);
  // After `after` (first when null); negative widths become the defaults and the vertex takes
  // the polyline's common properties. NyError(eInvalidInput) for a null vertex.
  NyDbObjectId insertVertexAt(const NyDb2dVertex* after, NyDb2dVertex* vertex);
  NyDbObjectId insertVertexAt(const NyDbObjectId& after, NyDb2dVertex* vertex);
  // The vertex's x and y at the elevation, carried into world coordinates.
  NyGePoint3d vertexPosition(const NyDb2dVertex& vertex) const;
  int vertexIndexOf(const NyDbObject* vertex) const override;

  // A modified polyline gets its missing sequence end unless its database defers adjustments.
  void subClose() override;

  // Draws through a temporary lightweight polyline of the vertices that lie on the curve.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;

  // Flags, curve type, default widths, thickness, elevation, normal, then the vertex list and
  // the sequence end.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;
  // The record (R12 form for AC1009 and older), then the vertex sequence up to SEQEND, then the
  // default widths for vertices that gave none.
  NyResult dxfIn(NyDbDxfFiler* filer);

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  void getEcs(NyGeMatrix3d& ecs) const;
  // eCannotScaleNonUniformly for a matrix that is not uniformly scaled and orthogonal; every
  // vertex follows in the entity coordinate system.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;

  bool isClosed() const override;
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
  using NyDbCurve::getFirstDeriv;

  NyDb2dPolylineImpl* polylineImpl() const { return static_cast<NyDb2dPolylineImpl*>(impl()); }

private:
  // The world positions of the vertices on the curve (control vertices skipped).
  void curvePoints(std::vector<NyGePoint3d>& points) const;
};

typedef NySmartPtr<NyDb2dPolyline> NyDb2dPolylinePtr;

#endif
