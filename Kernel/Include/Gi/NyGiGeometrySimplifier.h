// NyGiGeometrySimplifier: the end node of a device's conveyor that reduces every primitive to
// polylines, triangles and points: curves become polylines within the deviation, filled
// polygons, shells and meshes become triangles, and derived devices override the outputs.
//
// Deviations are in the units of the incoming geometry (device pixels for raster devices), one
// per deviation kind 0 to 4. A polygon, closed arc, shell or mesh is filled when the draw
// context's effective traits ask for fill (kNyGiFillAlways); otherwise its edges are drawn.
// Triangles are handed out as three indices into vertexList(), which is valid only during the
// call. Text and shapes are drawn through their fonts; raster images, metafiles and point
// clouds are not reduced here and draw nothing unless a derived class handles them. Curve
// tessellation is capped (kMaxSegments) so that a huge curve cannot exhaust memory, and a full turn
// never needs more than kMaxSegmentsPerTurn segments, so that a tiny deviation (vector devices ask
// for 1e-6) does not explode the point count. A deviation object, when one is set, is asked before
// the fixed deviations.
#ifndef NY_GI_GEOMETRY_SIMPLIFIER_H
#define NY_GI_GEOMETRY_SIMPLIFIER_H

#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiConveyorGeometry.h"

#include <vector>

class NyGiGeometrySimplifier : public NyGiConveyorGeometry
{
public:
  static const NyInt32 kMaxSegments = 16384;
  static const NyInt32 kMaxSegmentsPerTurn = 256;

  NyGiGeometrySimplifier();
  ~NyGiGeometrySimplifier() override;

  // Five deviations, one per kind.
  void setDeviation(const double* deviations);
  // The deviation object asked first (may be null; not owned).
  void setDeviation(const NyGiDeviation* deviation) { m_pDeviation = deviation; }
  const NyGiDeviation* deviationObject() const { return m_pDeviation; }
  // The deviation of kind 0 at a point: the deviation object's, else the fixed one.
  double deviationAt(const NyGePoint3d& point) const;
  double simplifierDeviation(int kind) const
  {
    return m_deviations[kind < 0 || kind > 4 ? 0 : kind];
  }
  void setDrawContext(NyGiConveyorContext* context) { m_pDrawContext = context; }
  NyGiConveyorContext* drawContext() const { return m_pDrawContext; }
  const NyGePoint3d* vertexList() const { return m_vertices.data(); }

  // Outputs.
  virtual void polylineOut(NyInt32 numPoints, const NyGePoint3d* points);
  // Triangulates the (simple) polygon and sends every triangle to triangleOut.
  virtual void polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                          const NyGeVector3d* normal = nullptr);
  virtual void triangleOut(const NyInt32* indices, const NyGeVector3d* normal);
  virtual void meshFacesOut(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices);

  // NyGiConveyorGeometry
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform = nullptr,
                 NyUInt32 fromIndex = 0, NyUInt32 numSegs = 0) override;
  void polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                    const NyGeVector3d* normal = nullptr, const NyGeVector3d* extrusion = nullptr,
                    NyGsMarker baseSubEntMarker = -1) override;
  void polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                   const NyGeVector3d* normal = nullptr,
                   const NyGeVector3d* extrusion = nullptr) override;
  void xlineProc(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void rayProc(const NyGePoint3d& base, const NyGePoint3d& through) override;
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData = nullptr, const NyGiFaceData* faceData = nullptr,
                const NyGiVertexData* vertexData = nullptr) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData = nullptr,
                 const NyGiFaceData* faceData = nullptr,
                 const NyGiVertexData* vertexData = nullptr) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion = nullptr) override;
  void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector,
                   const NyGeVector3d* extrusion = nullptr) override;
  void circleProc(const NyGePoint3d& first, const NyGePoint3d& second, const NyGePoint3d& third,
                  const NyGeVector3d* extrusion = nullptr) override;
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle,
                       NyGiArcType arcType = kNyGiArcSimple,
                       const NyGeVector3d* extrusion = nullptr) override;
  void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                       NyGiArcType arcType = kNyGiArcSimple,
                       const NyGeVector3d* extrusion = nullptr) override;
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides = nullptr,
                    NyGiArcType arcType = kNyGiArcSimple,
                    const NyGeVector3d* extrusion = nullptr) override;
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override;
  // Text and shapes become the glyph geometry of the style's fonts (loaded first when the style
  // has none), filled glyphs as triangles when fill is on.
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* textStyle, const NyGeVector3d* extrusion = nullptr) override;
  void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, int shapeNumber, const NyGiTextStyle* textStyle,
                 const NyGeVector3d* extrusion = nullptr) override;
  // Fills the image's boundary (its whole rectangle without one) between initTexture and
  // uninitTexture; nothing when initTexture declines, as it does here.
  void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* image, const NyGePoint2d* boundary,
                       NyUInt32 numBoundaryPoints, bool transparency = false,
                       double brightness = 50.0, double contrast = 50.0,
                       double fade = 0.0) override;
  virtual bool initTexture(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                           const NyGiRasterImage* image, bool transparency, double brightness,
                           double contrast, double fade)
  {
    return false;
  }
  virtual void uninitTexture() {}
  void metafileProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&,
                    const NyGiMetafile*, bool = true, bool = false) override
  {
  }
  void polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                     const NyCmEntityColor* colors = nullptr,
                     const NyCmTransparency* transparency = nullptr,
                     const NyGeVector3d* normals = nullptr,
                     const NyGeVector3d* extrusions = nullptr,
                     const NyGsMarker* subEntMarkers = nullptr, NyInt32 pointSize = 0) override;
  void rowOfDotsProc(NyInt32 numPoints, const NyGePoint3d& startPoint,
                     const NyGeVector3d& dotStep) override;
  void pointCloudProc(const NyGiPointCloud&, const NyGiPointCloudFilter* = nullptr) override {}
  void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform = nullptr) override;

protected:
  // True when closed outlines are to be filled.
  virtual bool fillOn() const;
  // Segments for a circular sweep of the radius within the deviation (at the point, when a
  // deviation object is set).
  NyInt32 arcSegments(double radius, double sweep,
                      const NyGePoint3d& at = NyGePoint3d::originPoint) const;
  // Sends a tessellated curve out: filled when closed and fill is on, else as a polyline.
  void curveOut(std::vector<NyGePoint3d>& points, bool closed);

private:
  double m_deviations[5];
  NyGiConveyorContext* m_pDrawContext = nullptr;
  const NyGiDeviation* m_pDeviation = nullptr;
  std::vector<NyGePoint3d> m_vertices;
};

#endif
