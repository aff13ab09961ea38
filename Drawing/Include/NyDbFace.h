// NyDbFace: the three- or four-sided face entity (DXF "3DFACE"): four corners in world
// coordinates and one bit per edge that hides it. Edge i runs from corner i+1 to corner i+2, edge
// 3 from corner 4 back to corner 1; a triangle has corners 3 and 4 equal. It is drawn as a 2x2
// mesh so that hidden edges and edge markers reach the device.
#ifndef NY_DB_FACE_H
#define NY_DB_FACE_H

#include "Ge/NyGePoint3d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbEntity.h"

class NyGePlane;

class NyDbFaceImpl : public NyDbEntityImpl
{
public:
  // DWG: from version 22 in a file stream the compact form (flag bits, corner 1 with its z only
  // when not 0, corners 2-4 against the one before); else four 3D points and the edge bits.
  void dwgInFaceFields(NyDbDwgFiler* filer);
  void dwgOutFaceFields(NyDbDwgFiler* filer) const;

  NyGePoint3d m_corners[4];
  NyUInt8 m_invisibleEdges = 0;
};

class NyDbFace : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbFace);

  NyDbFace();

  // Index above 3: NyError(eInvalidIndex).
  void getVertexAt(NyUInt16 index, NyGePoint3d& point) const;
  void setVertexAt(NyUInt16 index, const NyGePoint3d& point);
  bool isEdgeVisibleAt(NyUInt16 index) const;
  void makeEdgeVisibleAt(NyUInt16 index);
  void makeEdgeInvisibleAt(NyUInt16 index);

  // The extents pass gets the corners' box; otherwise a 2x2 mesh with markers 1-4 and, unless
  // SPLFRAME is on, the edge visibilities; the linetype is the database's continuous one.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // "AcDbFace": 10-13 corners, 70 the edge bits (when not 0).
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;

  // Planar through the corners' centre, linear (plane untouched) for collinear corners, not
  // planar when corner 4 leaves the plane of the first three.
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  NyDbFaceImpl* faceImpl() const { return static_cast<NyDbFaceImpl*>(impl()); }
};

typedef NySmartPtr<NyDbFace> NyDbFacePtr;

#endif
