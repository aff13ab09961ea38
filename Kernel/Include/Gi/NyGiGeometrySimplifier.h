// NyGiGeometrySimplifier: a conveyor sink that reduces every primitive to point lists: curves
// are sampled within a deviation, polylines with bulges are walked segment by segment, meshes
// and shells are cut into their faces. What remains leaves through polylineOut and polygonOut,
// which a device overrides to write the points.
//
// Reductions call the object's own virtual procedures where a simpler primitive results (a
// lightweight polyline becomes polylineProc with its normal, an ellipse or a spline becomes
// polylineProc), so a derived sink that writes some primitives natively sees them again.
// Sampling uses the deviation object when one is set, else the draw context's world deviation,
// else 1e-6 drawing units; a full turn never gets fewer than 8 nor more than 256 segments, so
// that a very small deviation does not explode the point count. Text and shapes are dropped
// here: stroking them needs the font services. One thread at a time.
#ifndef NY_GI_GEOMETRY_SIMPLIFIER_H
#define NY_GI_GEOMETRY_SIMPLIFIER_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiConveyorGeometry.h"

class NyGiGeometrySimplifier : public NyGiConveyorGeometry
{
public:
  NyGiGeometrySimplifier();
  ~NyGiGeometrySimplifier() override;

  // The context the simplifier asks for deviations (may be null).
  virtual void setDrawContext(NyGiConveyorContext* context) { m_pDrawContext = context; }
  NyGiConveyorContext* drawContext() const { return m_pDrawContext; }
  // The deviation object sampling asks first (may be null).
  virtual void setDeviation(const NyGiDeviation* deviation) { m_pDeviation = deviation; }
  const NyGiDeviation* deviationObject() const { return m_pDeviation; }
  // The deviation at a point: the deviation object, else the context's world deviation, else
  // 1e-6; never 0 or negative.
  double deviationAt(const NyGePoint3d& point) const;

  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform = nullptr,
                 NyUInt32 fromIndex = 0, NyUInt32 numSegs = 0) override;
  void polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                    const NyGeVector3d* normal = nullptr, const NyGeVector3d* extrusion = nullptr,
                    NyGsMarker baseSubEntMarker = -1) override;
  void polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                   const NyGeVector3d* normal = nullptr,
                   const NyGeVector3d* extrusion = nullptr) override;
  void xlineProc(const NyGePoint3d& first, const NyGePoint3d& second) override {}
  void rayProc(const NyGePoint3d& base, const NyGePoint3d& through) override {}
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData = nullptr, const NyGiFaceData* faceData = nullptr,
                const NyGiVertexData* vertexData = nullptr) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData = nullptr,
                 const NyGiFaceData* faceData = nullptr,
                 const NyGiVertexData* vertexData = nullptr) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion = nullptr) override;
  // The start vector is honoured: the sampled circle starts there.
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
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* textStyle, const NyGeVector3d* extrusion = nullptr) override
  {
  }
  void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, int shapeNumber, const NyGiTextStyle* textStyle,
                 const NyGeVector3d* extrusion = nullptr) override
  {
  }
  void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* image, const NyGePoint2d* boundary,
                       NyUInt32 numBoundaryPoints, bool transparency = false,
                       double brightness = 50.0, double contrast = 50.0, double fade = 0.0) override
  {
  }
  void metafileProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* metafile, bool dcAligned = true,
                    bool allowClipping = false) override
  {
  }
  // Each point becomes a two-vertex polyline on itself.
  void polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                     const NyCmEntityColor* colors = nullptr,
                     const NyCmTransparency* transparency = nullptr,
                     const NyGeVector3d* normals = nullptr,
                     const NyGeVector3d* extrusions = nullptr,
                     const NyGsMarker* subEntMarkers = nullptr, NyInt32 pointSize = 0) override;
  void rowOfDotsProc(NyInt32 numPoints, const NyGePoint3d& startPoint,
                     const NyGeVector3d& dotStep) override;
  void pointCloudProc(const NyGiPointCloud& pointCloud,
                      const NyGiPointCloudFilter* filter = nullptr) override
  {
  }
  void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform = nullptr) override;

  // The exits of every reduction.
  virtual void polylineOut(NyInt32 numPoints, const NyGePoint3d* points) {}
  virtual void polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                          const NyGeVector3d* normal = nullptr)
  {
  }

  // Points of an arc about center in the plane of normal from startVector over sweep (radians,
  // counter-clockwise about normal), both ends included, sampled within the deviation.
  void sampleArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                 const NyGeVector3d& startVector, double sweep, NyArray<NyGePoint3d>& points) const;

private:
  NyGiConveyorContext* m_pDrawContext = nullptr;
  const NyGiDeviation* m_pDeviation = nullptr;
};

#endif
