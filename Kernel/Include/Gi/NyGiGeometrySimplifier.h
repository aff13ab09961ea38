// NyGiGeometrySimplifier: the end of a conveyor that reduces every primitive to polylines and
// polygons: curves are tessellated by the deviation, lightweight polylines broken into lines
// and arcs, meshes into quadrilaterals and shells walked face by face. A sink derives from it
// and overrides the procs it takes over and the two outputs, polylineOut and polygonOut.
//
// Tessellation asks the attached conveyor context for the deviation of a kind at a point,
// unless an array of deviations was given (setDeviation), which then answers for every point;
// a kind past its end throws NyError_InvalidIndex. Without a context, or with a deviation of 0,
// a full circle is cut into 64 pieces. Widths of polyline segments, texts, shapes, images,
// point sets and construction lines are dropped.
#ifndef NY_GI_GEOMETRY_SIMPLIFIER_H
#define NY_GI_GEOMETRY_SIMPLIFIER_H

#include "Ge/NyGeArrays.h"
#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiConveyorGeometry.h"
#include "NyArray.h"

class NyGiGeometrySimplifier : public NyGiConveyorGeometry
{
public:
  NyGiGeometrySimplifier() = default;
  ~NyGiGeometrySimplifier() override = default;

  void setDrawContext(NyGiConveyorContext* context) { m_pDrawContext = context; }
  NyGiConveyorContext* drawContext() const { return m_pDrawContext; }
  // Deviations by kind used instead of the context's.
  void setDeviation(const NyArray<double>& deviations);
  // The deviation of a kind at a point (0 when nothing tells one).
  double deviation(int kind, const NyGePoint3d& point) const;

  // The two outputs every primitive ends in. polygonOut closes the ring for polylineOut.
  virtual void polylineOut(NyInt32 numPoints, const NyGePoint3d* points) {}
  virtual void polygonOut(NyInt32 numPoints, const NyGePoint3d* points);
  // One face of a shell: `face` holds the count and the vertex numbers; edgeIndexes gives, per
  // edge of the face, its index in the shell's edge order (negative for an edge the face shares
  // with a hole or that is not drawn). By default a polygon of the face's vertices.
  virtual void shellFaceOut(NyInt32 faceListSize, const NyInt32* face, const NyInt32* edgeIndexes);
  // The points of an arc (already tessellated) with its centre and arc type; a sector adds the
  // centre, a chord closes the points. Ends in polylineOut.
  virtual void arcPolylineOut(NyGePoint3dArray& points, const NyGePoint3d& center,
                              const NyGeVector3d* normal, NyGiArcType arcType);

  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override;
  void polylineProc(NyInt32 numPoints, const NyGePoint3d* points, const NyGeVector3d* normal,
                    const NyGeVector3d* extrusion, NyGsMarker baseSubEntMarker) override;
  void polygonProc(NyInt32 numPoints, const NyGePoint3d* points, const NyGeVector3d* normal,
                   const NyGeVector3d* extrusion) override;
  void xlineProc(const NyGePoint3d&, const NyGePoint3d&) override {}
  void rayProc(const NyGePoint3d&, const NyGePoint3d&) override {}
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                const NyGiVertexData* vertexData) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData,
                 const NyGiFaceData* faceData, const NyGiVertexData* vertexData) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override;
  void circleProc(const NyGePoint3d& first, const NyGePoint3d& second, const NyGePoint3d& third,
                  const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override;
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override;
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override;
  void textProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&, const wchar_t*,
                NyInt32, bool, const NyGiTextStyle*, const NyGeVector3d*) override
  {
  }
  void shapeProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&, int,
                 const NyGiTextStyle*, const NyGeVector3d*) override
  {
  }
  void rasterImageProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&,
                       const NyGiRasterImage*, const NyGePoint2d*, NyUInt32, bool, double, double,
                       double) override
  {
  }
  void metafileProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&,
                    const NyGiMetafile*, bool, bool) override
  {
  }
  void polypointProc(NyInt32, const NyGePoint3d*, const NyCmEntityColor*, const NyCmTransparency*,
                     const NyGeVector3d*, const NyGeVector3d*, const NyGsMarker*, NyInt32) override
  {
  }
  void rowOfDotsProc(NyInt32, const NyGePoint3d&, const NyGeVector3d&) override {}
  void pointCloudProc(const NyGiPointCloud&, const NyGiPointCloudFilter*) override {}
  void edgeProc(const NyGiEdge2dArray&, const NyGeMatrix3d*) override {}

  // The number of pieces an arc of that radius and sweep is cut into (at least 1).
  int arcPieces(double radius, double sweep, const NyGePoint3d& at) const;

protected:
  // The vertices of the shell being walked (for shellFaceOut).
  const NyGePoint3d* m_pShellVertices = nullptr;
  NyInt32 m_numShellVertices = 0;

private:
  NyGiConveyorContext* m_pDrawContext = nullptr;
  NyArray<double> m_deviations;
  bool m_bOwnDeviations = false;
};

#endif
