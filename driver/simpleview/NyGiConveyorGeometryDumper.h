// NyGiConveyorGeometryDumper: the last node of the conveyor of the simple device. Circles and
// arcs parallel to the drawing plane go to the writer as circles and arcs, text as text
// elements, point lists to the sample dumper's polyline output; everything else is reduced by
// the geometry simplifier and comes back through polylineOut and polygonOut.
//
// Stroke style (line type, scale, width, fill) is not read from the conveyor's traits but from
// the drawing state, which the simple view keeps per entity. Not reference counted: the device
// holds it through a shared pointer. Main thread only.
#ifndef QV_NY_GI_CONVEYOR_GEOMETRY_DUMPER_H
#define QV_NY_GI_CONVEYOR_GEOMETRY_DUMPER_H

#include "Gi/NyGiGeometrySimplifier.h"
#include "NyGiDumper.h"
#include "NySharedPtr.h"
#include "NySmartPtr.h"

class NyGiConveyorGeometryDumper : public NyGiGeometrySimplifier
{
public:
  static NySharedPtr<NyGiConveyorGeometryDumper> create(NyGiDumper* dumper);

  NyGiConveyorGeometryDumper();
  ~NyGiConveyorGeometryDumper() override;

  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform = nullptr,
                 NyUInt32 fromIndex = 0, NyUInt32 numSegs = 0) override;
  void polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                    const NyGeVector3d* normal = nullptr, const NyGeVector3d* extrusion = nullptr,
                    NyGsMarker baseSubEntMarker = -1) override;
  void polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                   const NyGeVector3d* normal = nullptr,
                   const NyGeVector3d* extrusion = nullptr) override;
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData = nullptr, const NyGiFaceData* faceData = nullptr,
                const NyGiVertexData* vertexData = nullptr) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData = nullptr,
                 const NyGiFaceData* faceData = nullptr,
                 const NyGiVertexData* vertexData = nullptr) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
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
  // Construction lines and rays are not drawn; metafiles and rows of dots neither.
  void xlineProc(const NyGePoint3d& first, const NyGePoint3d& second) override;
  void rayProc(const NyGePoint3d& base, const NyGePoint3d& through) override;
  void metafileProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* metafile, bool dcAligned = true,
                    bool allowClipping = false) override;
  void rowOfDotsProc(NyInt32 numPoints, const NyGePoint3d& startPoint,
                     const NyGeVector3d& dotStep) override;
  // A full ellipse in the drawing plane goes to the writer whole; other ellipses are sampled.
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides = nullptr,
                    NyGiArcType arcType = kNyGiArcSimple,
                    const NyGeVector3d* extrusion = nullptr) override;
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override;
  // Every point becomes a two-vertex point list on itself.
  void polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                     const NyCmEntityColor* colors = nullptr,
                     const NyCmTransparency* transparency = nullptr,
                     const NyGeVector3d* normals = nullptr,
                     const NyGeVector3d* extrusions = nullptr,
                     const NyGsMarker* subEntMarkers = nullptr, NyInt32 pointSize = 0) override;
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* textStyle, const NyGeVector3d* extrusion = nullptr) override;

  void polylineOut(NyInt32 numPoints, const NyGePoint3d* points) override;
  void polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                  const NyGeVector3d* normal = nullptr) override;

  NyGiDumper* dumper() const { return m_pDumper.get(); }

private:
  // The circle and arc steps that the three-point forms call directly (not through the table).
  void writeCircle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d* extrusion);
  void writeArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                const NyGeVector3d* extrusion);

  NySmartPtr<NyGiDumper> m_pDumper;
};

// Rewrites the control codes of a drawing text for the writers: parentheses escaped, "%%" codes
// turned into their characters, "%%o" dropped, "%%u" dropped and reported as underline, "|a"
// and "|e" to "|>", and leading ",digits;" groups cut.
void ProcessTextCodes(NyString& text, bool& underline);

#endif
