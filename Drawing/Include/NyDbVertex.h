// NyDbVertex, NyDb2dVertex and NyDb3dPolylineVertex: the vertex entities that 2D and 3D
// polylines and meshes own as their VERTEX ... SEQEND sequence.
//
// A vertex never draws itself; its owner draws the sequence. A 2D vertex's position is a point
// in its owner's entity coordinate system, and its DXF forms write the owner's elevation (not
// the vertex's own z) as the third coordinate. A 3D polyline vertex's position is a world point.
#ifndef NY_DB_VERTEX_H
#define NY_DB_VERTEX_H

#include "Ge/NyGePoint3d.h"
#include "NyDbEntity.h"

class NyDb2dPolyline;

namespace NyDb
{
enum Vertex2dType
{
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,
  k2dSplineFitVertex = 2,
  k2dCurveFitVertex = 3
};

enum Vertex3dType
{
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,
  k3dFitVertex = 2
};
} // namespace NyDb

// Bits of the vertex flag byte (DWG flag byte, DXF group 70). Bits 4, 64 and 128 are kept as
// read and filed back unchanged.
enum NyDbVertexFlags : NyUInt8
{
  kNyVertexCurveFit = 0x01,
  kNyVertexTangentUsed = 0x02,
  kNyVertexSplineFit = 0x08,
  kNyVertexSplineControl = 0x10,
  kNyVertex3dPolyline = 0x20
};

class NyDbVertexImpl : public NyDbEntityImpl
{
public:
  // The groups of the concrete vertex class in the DXF form with subclass markers.
  virtual NyResult dxfInFields(NyDbEntity* vertex, NyDbDxfFiler* filer)
  {
    (void)vertex;
    (void)filer;
    return eOk;
  }
  virtual void dxfOutFields(const NyDbEntity* vertex, NyDbDxfFiler* filer) const
  {
    (void)vertex;
    (void)filer;
  }
  virtual NyUInt8 flags() const = 0;
  virtual void setFlags(NyUInt8 flags) = 0;

  NyGePoint3d m_position;
};

class NyDb2dVertexImpl : public NyDbVertexImpl
{
public:
  // Reading starts with both widths at -1 (unless the filer is a bag filer): the owner puts its
  // default widths in their place once the whole sequence is read.
  NyResult dxfInFields(NyDbEntity* vertex, NyDbDxfFiler* filer) override;
  void dxfOutFields(const NyDbEntity* vertex, NyDbDxfFiler* filer) const override;
  NyUInt8 flags() const override { return m_flags; }
  void setFlags(NyUInt8 flags) override { m_flags = flags; }

  // The position transformed as it stands, the widths scaled, the bulge negated by a mirror,
  // and a used tangent turned with the matrix.
  void transformBy(const NyGeMatrix3d& xform, bool mirrored, double scale);

  // The identifier kept as (102 "VERTEXIDENTIFIER", 90 identifier) in the extension
  // dictionary's "ACAD_XREC_ROUNDTRIP" record, for versions AC1012 to AC1021 that have no field
  // for it; the restore takes the record out again.
  void saveIdentifierRoundTrip(NyDbObject* vertex) const;
  void restoreIdentifierRoundTrip(NyDbObject* vertex);
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  double m_bulge = 0.0;
  double m_tangent = 0.0;
  NyInt32 m_vertexIdentifier = 0;
  NyUInt8 m_flags = 0;
};

class NyDb3dPolylineVertexImpl : public NyDbVertexImpl
{
public:
  NyResult dxfInFields(NyDbEntity* vertex, NyDbDxfFiler* filer) override;
  void dxfOutFields(const NyDbEntity* vertex, NyDbDxfFiler* filer) const override;
  NyUInt8 flags() const override { return m_flags; }
  void setFlags(NyUInt8 flags) override { m_flags = flags; }

  NyUInt8 m_flags = kNyVertex3dPolyline;
};

// The abstract vertex: creating it by class is NyError(eNotApplicable).
class NyDbVertex : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbVertex);

  // "AcDbVertex" and the class's own name as subclass markers (after AC1009 only), then the
  // concrete class's groups. Reading accepts any of the four vertex markers for the object at
  // hand; without one nothing more is read.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // Any matrix: the position and the extended data follow it.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // A box of zero size at the position.
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  NyDbVertexImpl* vertexImpl() const { return static_cast<NyDbVertexImpl*>(impl()); }

protected:
  explicit NyDbVertex(NyDbVertexImpl* impl) : NyDbEntity(impl) {}
};

class NyDb2dVertex : public NyDbVertex
{
public:
  NY_DECLARE_MEMBERS(NyDb2dVertex);

  NyDb2dVertex();

  NyGePoint3d position() const;
  void setPosition(const NyGePoint3d& position);
  NyDb::Vertex2dType vertexType() const;
  // NyError(eInvalidInput) for a value outside the enumeration, before anything changes.
  void setVertexType(NyDb::Vertex2dType type);
  // Widths are stored as given; a negative one stands for the owner's default.
  double startWidth() const;
  void setStartWidth(double width);
  double endWidth() const;
  void setEndWidth(double width);
  double bulge() const;
  void setBulge(double bulge);
  bool isTangentUsed() const;
  void useTangent();
  void ignoreTangent();
  // Radians in the owner's plane; setting it leaves the tangent-used flag alone.
  double tangent() const;
  void setTangent(double tangent);
  NyInt32 vertexIdentifier() const;
  void setVertexIdentifier(NyInt32 identifier);

  // Flag byte, position (x, y, z), widths (one negative width stands for two equal ones in
  // files), bulge, identifier (after AC1021), tangent. A record that ends before the tangent
  // keeps the tangent as it was.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  // NyError(eOwnerNotInDatabase) without an owner to open, eNotThatKindOfClass for an owner
  // that is no 2D polyline.
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;
  // eCannotScaleNonUniformly for a matrix that is not uniformly scaled and orthogonal.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;

  NyDb2dVertexImpl* vertex2dImpl() const { return static_cast<NyDb2dVertexImpl*>(impl()); }
};

class NyDb3dPolylineVertex : public NyDbVertex
{
public:
  NY_DECLARE_MEMBERS(NyDb3dPolylineVertex);

  NyDb3dPolylineVertex();

  NyGePoint3d position() const;
  void setPosition(const NyGePoint3d& position);
  NyDb::Vertex3dType vertexType() const;
  // NyError(eInvalidInput) for a value outside the enumeration; the curve-fit bit stays.
  void setVertexType(NyDb::Vertex3dType type);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // An elevation (38) stands for z when no group 30 came.
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  NyDb3dPolylineVertexImpl* vertex3dImpl() const
  {
    return static_cast<NyDb3dPolylineVertexImpl*>(impl());
  }

protected:
  explicit NyDb3dPolylineVertex(NyDb3dPolylineVertexImpl* impl) : NyDbVertex(impl) {}
};

typedef NySmartPtr<NyDbVertex> NyDbVertexPtr;
typedef NySmartPtr<NyDb2dVertex> NyDb2dVertexPtr;
typedef NySmartPtr<NyDb3dPolylineVertex> NyDb3dPolylineVertexPtr;

#endif
