// NyDbPolyline: the lightweight polyline entity (DXF "LWPOLYLINE"): a planar chain of 2D vertices
// in the OCS of its normal, straight or bulged (circular arc) segments, optional per-segment
// widths, a constant width, an elevation, a thickness, the closed and linetype-generation flags
// and an optional identifier per vertex.
//
// The vertex array is the master; the bulge, width and identifier arrays are lazy: shorter than
// the vertex array (or empty) means the defaults past their end (bulge 0, the constant width,
// identifier 0). Setters grow them only up to the index they write. Segment i runs from vertex
// i to vertex i + 1, the closing one of a closed polyline from the last vertex to vertex 0. A
// bulge is tan(angle / 4), positive counter-clockwise about the normal.
#ifndef NY_DB_POLYLINE_H
#define NY_DB_POLYLINE_H

#include "Ge/NyGePoint2d.h"
#include "NyDb2dEntityImpl.h"
#include "NyDbCurve.h"

#include <vector>

class NyGeCircArc2d;
class NyGeCircArc3d;
class NyGeLineSeg2d;
class NyGeLineSeg3d;
class NyGePlane;

class NyDbPolylineImpl : public NyDbCurveImpl
{
public:
  double thickness() const override { return m_planar.m_thickness; }
  void setThickness(double thickness) override { m_planar.m_thickness = thickness; }

  unsigned int numVerts() const { return static_cast<unsigned int>(m_points.size()); }
  // The lazy reads, without index checks.
  double bulgeAt(unsigned int index) const;
  void widthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  NyInt32 vertexIdentifierAt(unsigned int index) const;
  // The lazy writes: each array grows only up to the index written.
  void setBulgeAt(unsigned int index, double bulge);
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  void setVertexIdentifierAt(unsigned int index, NyInt32 id);
  // Inserts before `index` (numVerts appends); NyError(eInvalidIndex) past numVerts.
  void addVertexAt(unsigned int index, const NyGePoint2d& point, double bulge, double startWidth,
                   double endWidth, NyInt32 id);
  // A file record with fewer than two vertices loads with two: (0, 0) twice, or its one vertex
  // doubled.
  void ensureTwoVertices();
  bool hasBulges() const;
  bool hasWidth() const;
  bool hasVertexIdentifiers() const;
  // The group reader of both DXF forms.
  NyResult dxfInFields(NyDbEntity* entity, NyDbDxfFiler* filer);
  NyResult dwgInFields(NyDbEntity* entity, NyDbDwgFiler* filer);
  void dwgOutFields(NyDbDwgFiler* filer) const;

  NyDb2dEntityImpl m_planar;
  std::vector<NyGePoint2d> m_points;
  std::vector<double> m_bulges;
  std::vector<NyInt32> m_identifiers;
  std::vector<NyGePoint2d> m_widths; // (start, end) pairs
  double m_elevation = 0.0;
  double m_constantWidth = 0.0;
  bool m_closed = false;
  bool m_plinegen = false;
};

class NyDbPolyline : public NyDbCurve
{
public:
  NY_DECLARE_MEMBERS(NyDbPolyline);

  // What starts at a vertex (the values of NyGiPolyline::SegType).
  enum SegType
  {
    kLine = 0,
    kArc = 1,
    kCoincident = 2,
    kPoint = 3,
    kEmpty = 4
  };

  NyDbPolyline();

  // Vertex editing; an index that is not that of a vertex throws eInvalidIndex.
  unsigned int numVerts() const;
  void getPointAt(unsigned int index, NyGePoint2d& point) const;
  void setPointAt(unsigned int index, const NyGePoint2d& point);
  double getBulgeAt(unsigned int index) const;
  void setBulgeAt(unsigned int index, double bulge);
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  NyInt32 getVertexIdentifierAt(unsigned int index) const;
  void setVertexIdentifierAt(unsigned int index, NyInt32 id);
  // Inserts before `index` (numVerts appends). Widths that are not positive store no pair when
  // the vertex lies past the widths array; a negative width of a stored pair becomes 0.
  void addVertexAt(unsigned int index, const NyGePoint2d& point, double bulge = 0.0,
                   double startWidth = -1.0, double endWidth = -1.0, NyInt32 vertexId = 0);
  // NyError(eDegenerateGeometry) for the only vertex.
  void removeVertexAt(unsigned int index);
  // Clears both flags and keeps `count` vertices (none without reuse); the optional arrays are
  // only cut.
  void reset(bool reuse, unsigned int count);
  void minimizeMemory();
  void maximizeMemory();
  bool hasBulges() const;
  bool hasWidth() const;
  bool hasVertexIdentifiers() const;
  bool isOnlyLines() const;
  double constantWidth() const;
  // NyError(eInvalidInput) for a negative width; empties the width pairs.
  void setConstantWidth(double width);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);
  NyGeVector3d normal() const;
  void setNormal(const NyGeVector3d& normal);
  void setClosed(bool closed);
  bool hasPlinegen() const;
  void setPlinegen(bool plinegen);

  // Segment geometry (see the header note); the segment accessors throw eInvalidIndex for an
  // index that starts no segment, getArcSegAt NyError(eInvalidInput) for a straight one.
  SegType segType(unsigned int index) const;
  void getPointAt(unsigned int index, NyGePoint3d& point) const;
  void getLineSegAt(unsigned int index, NyGeLineSeg2d& line) const;
  void getLineSegAt(unsigned int index, NyGeLineSeg3d& line) const;
  void getArcSegAt(unsigned int index, NyGeCircArc2d& arc) const;
  void getArcSegAt(unsigned int index, NyGeCircArc3d& arc) const;
  // True with param = index + the fraction along the segment when the point lies on it.
  virtual bool onSegAt(unsigned int index, const NyGePoint2d& point, double& param) const;

  // The polyline handed to the device through pline, filled unless FILLMODE is off, with the
  // normal as the fill plane while it draws.
  bool worldDraw(NyGiWorldDraw* worldDraw) const override;
  // DWG: flags, optional constant width, elevation, thickness, normal, the counts and arrays.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF "AcDbPolyline": 90, 70, 43, 38, 39, per vertex 10/20, 40, 41, 42, 91, then 210.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  // The group reader without the entity's groups or the subclass marker.
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  void subSetDatabaseDefaults(NyDbDatabase* database, bool doSubents) override;

  bool isPlanar() const override { return true; }
  NyResult getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const;
  void getEcs(NyGeMatrix3d& ecs) const;
  // eCannotScaleNonUniformly unless the matrix is uniformly scaled and orthogonal; widths scale
  // with it and a mirror of the plane negates the bulges.
  NyResult subTransformBy(const NyGeMatrix3d& xform) override;
  // eExplodeBeforeTransform for a matrix the polyline cannot follow.
  NyResult subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const override;
  // Lines and arcs, one per segment (bulges below 1e-6 give lines); widths are dropped.
  NyResult subExplode(NyRxObjectPtrArray& entitySet) const override;
  NyResult subGetGeomExtents(NyGeExtents3d& extents) const override;

  bool isClosed() const override;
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
  // The fan area from the first vertex that starts a non-coincident segment, with the segment
  // areas of arcs; an open polyline counts as closed by a chord.
  NyResult getArea(double& area) const override;
  // Reverses the vertex order; bulges and (unless PLINEREVERSEWIDTHS is on) widths follow their
  // segments.
  NyResult reverseCurve() override;

  NyDbPolylineImpl* polylineImpl() const { return static_cast<NyDbPolylineImpl*>(impl()); }
};

typedef NySmartPtr<NyDbPolyline> NyDbPolylinePtr;

#endif
