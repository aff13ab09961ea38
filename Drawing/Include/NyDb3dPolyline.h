// NyDb3dPolyline: the polyline in space whose points are owned NyDb3dPolylineVertex entities
// (DXF "POLYLINE" with "AcDb3dPolyline", flag 8 added on writing, then VERTEX records and SEQEND).
#ifndef NY_DB_3D_POLYLINE_H
#define NY_DB_3D_POLYLINE_H

#include "NyPolylineBaseImpl.h"

class NyDb3dPolylineVertex;
class NyDbObjectIterator;
typedef NySmartPtr<NyDbObjectIterator> NyDbObjectIteratorPtr;

namespace NyDb
{
enum Poly3dType
{
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2
};
} // namespace NyDb

class NyDb3dPolylineImpl : public NyPolylineBaseImpl
{
public:
  // Bits of the flag word; the writers add 8 (3D polyline), other bits stay as read.
  enum Flags : NyInt16
  {
    kClosed = 1,
    kCurveFit = 2,
    kSplineFit = 4,
    k3dPolyline = 8
  };

  bool acceptsClass(const NyRxClass* cls) const override;
};

class NyDb3dPolyline : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDb3dPolyline);

  NyDb3dPolyline();

  NyDb::Poly3dType polyType() const;
  // Changes only the flag and curve-type words; NyError(eInvalidInput) for another value.
  void setPolyTypeFlags(NyDb::Poly3dType type);
  void makeClosed();
  void makeOpen();
  NyInt16 polylineFlags() const;
  NyInt16 curveType() const;

  NyDbObjectIteratorPtr vertexIterator() const;
  // Null when the id does not open; NyError(eNotThatKindOfClass) for another class.
  NySmartPtr<NyDb3dPolylineVertex> openVertex(const NyDbObjectId& id, NyDb::OpenMode mode,
                                              bool openErased = false) const;
  NyDbObjectPtr openSequenceEnd(NyDb::OpenMode mode) const;
  NyDbObjectId appendVertex(NyDb3dPolylineVertex* vertex);
  // After `after` (first when null).
  NyDbObjectId insertVertexAt(const NyDb3dPolylineVertex* after, NyDb3dPolylineVertex* vertex);
  NyDbObjectId insertVertexAt(const NyDbObjectId& after, NyDb3dPolylineVertex* vertex);
  int vertexIndexOf(const NyDbObject* vertex) const override;

  // Fit byte (1 quadratic, 2 cubic), the closed flag, then the vertex list and sequence end.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;
  // The record (R12 form for AC1009 and older), then the vertex sequence up to SEQEND.
  NyResult dxfIn(NyDbDxfFiler* filer);

  // A modified polyline gets its missing sequence end unless its database defers adjustments.
  void subClose() override;
  // Every vertex follows the matrix; the polyline's own words do not change.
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

  NyDb3dPolylineImpl* polylineImpl() const { return static_cast<NyDb3dPolylineImpl*>(impl()); }
};

typedef NySmartPtr<NyDb3dPolyline> NyDb3dPolylinePtr;

#endif
