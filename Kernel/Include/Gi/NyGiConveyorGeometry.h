// NyGiConveyorGeometry, NyGiConveyorInput, NyGiConveyorOutput, NyGiConveyorNode,
// NyGiEmptyGeometry and NyGiConveyorContext: the protocol of the conveyor, the chain of nodes
// that carries every primitive from a vectorizer to its output device.
//
// A node receives primitives through its input geometry, rewrites, filters or measures them and
// hands the result to the geometry its output is connected to. Connecting two stages:
// downstream.input().addSourceNode(upstream.output()); connecting a stage to a sink:
// stage.output().setDestGeometry(sink). Nodes do not own their sources or destinations: whoever
// builds a chain keeps its parts alive and disconnects them before destroying them. Arrays and
// records handed downstream are valid only until the call returns. A chain is used by one thread
// at a time.
#ifndef NY_GI_CONVEYOR_GEOMETRY_H
#define NY_GI_CONVEYOR_GEOMETRY_H

#include "Gi/NyGi.h"
#include "NyArray.h"
#include "NyRxObject.h"

class NyCmEntityColor;
class NyCmTransparency;
class NyDbStub;
class NyGeBoundBlock3d;
class NyGeCurve2d;
class NyGeEllipArc3d;
class NyGeExtents3d;
class NyGeMatrix3d;
class NyGeNurbCurve3d;
class NyGePoint2d;
class NyGePoint3d;
class NyGeVector3d;
class NyGiContext;
class NyGiDeviation;
class NyGiDrawable;
class NyGiEdgeData;
struct NyGiDrawableDesc;
class NyGiFaceData;
class NyGiMetafile;
class NyGiPathNode;
class NyGiPointCloud;
class NyGiPointCloudFilter;
class NyGiPolyline;
class NyGiRasterImage;
class NyGiSubEntityTraits;
class NyGiTextStyle;
class NyGiVertexData;
class NyGiViewport;
class NyGsView;
struct NyGiSubEntityTraitsData;

// The primitives a conveyor stage receives. Optional pointer arguments may be null. Operations
// with a body here fall back on simpler ones; the others are implemented by every stage.
class NyGiConveyorGeometry
{
public:
  virtual ~NyGiConveyorGeometry() = default;

  // A lightweight polyline; xform (optional) applies to it; numSegs 0 means all segments.
  virtual void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform = nullptr,
                         NyUInt32 fromIndex = 0, NyUInt32 numSegs = 0) = 0;
  virtual void polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                            const NyGeVector3d* normal = nullptr,
                            const NyGeVector3d* extrusion = nullptr,
                            NyGsMarker baseSubEntMarker = -1) = 0;
  virtual void polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                           const NyGeVector3d* normal = nullptr,
                           const NyGeVector3d* extrusion = nullptr) = 0;
  virtual void xlineProc(const NyGePoint3d& first, const NyGePoint3d& second) = 0;
  virtual void rayProc(const NyGePoint3d& base, const NyGePoint3d& through) = 0;
  // rows x columns vertices, row by row.
  virtual void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                        const NyGiEdgeData* edgeData = nullptr,
                        const NyGiFaceData* faceData = nullptr,
                        const NyGiVertexData* vertexData = nullptr) = 0;
  // The face list is a run of entries: a signed count n and |n| vertex indices; a negative
  // count is a hole of the face before it.
  virtual void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                         const NyInt32* faceList, const NyGiEdgeData* edgeData = nullptr,
                         const NyGiFaceData* faceData = nullptr,
                         const NyGiVertexData* vertexData = nullptr) = 0;
  virtual void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                          const NyGeVector3d* extrusion = nullptr) = 0;
  // The circle measured from a start vector; by default the start vector is dropped.
  virtual void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                           const NyGeVector3d& startVector, const NyGeVector3d* extrusion = nullptr)
  {
    circleProc(center, radius, normal, extrusion);
  }
  virtual void circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                          const NyGePoint3d& third, const NyGeVector3d* extrusion = nullptr) = 0;
  virtual void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                               const NyGeVector3d& startVector, double sweepAngle,
                               NyGiArcType arcType = kNyGiArcSimple,
                               const NyGeVector3d* extrusion = nullptr) = 0;
  virtual void circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                               const NyGePoint3d& end, NyGiArcType arcType = kNyGiArcSimple,
                               const NyGeVector3d* extrusion = nullptr) = 0;
  // endPointOverrides: two points or null.
  virtual void ellipArcProc(const NyGeEllipArc3d& ellipArc,
                            const NyGePoint3d* endPointOverrides = nullptr,
                            NyGiArcType arcType = kNyGiArcSimple,
                            const NyGeVector3d* extrusion = nullptr) = 0;
  virtual void nurbsProc(const NyGeNurbCurve3d& nurbs) = 0;
  // direction runs along the baseline and upVector upwards, both scaled to the text's size.
  virtual void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                        const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                        const NyGiTextStyle* textStyle,
                        const NyGeVector3d* extrusion = nullptr) = 0;
  // As textProc with the box of the text measured by the caller; by default the box is dropped.
  virtual void textProc2(const NyGePoint3d& position, const NyGeVector3d& direction,
                         const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                         const NyGiTextStyle* textStyle, const NyGeVector3d* extrusion = nullptr,
                         const NyGeExtents3d* extentsBox = nullptr)
  {
    textProc(position, direction, upVector, msg, length, raw, textStyle, extrusion);
  }
  virtual void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                         const NyGeVector3d& upVector, int shapeNumber,
                         const NyGiTextStyle* textStyle,
                         const NyGeVector3d* extrusion = nullptr) = 0;
  // u and v span one pixel; the boundary (in pixels) may be null with a count of 0.
  virtual void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u,
                               const NyGeVector3d& v, const NyGiRasterImage* image,
                               const NyGePoint2d* boundary, NyUInt32 numBoundaryPoints,
                               bool transparency = false, double brightness = 50.0,
                               double contrast = 50.0, double fade = 0.0) = 0;
  virtual void metafileProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                            const NyGiMetafile* metafile, bool dcAligned = true,
                            bool allowClipping = false) = 0;
  virtual void xlineProc2(const NyGePoint3d& base, const NyGeVector3d& direction);
  virtual void rayProc2(const NyGePoint3d& base, const NyGeVector3d& direction);
  // Two opposite corners of a box; transform says whether the box follows the chain's matrices.
  virtual void setExtentsProc(const NyGePoint3d* points, bool transform = true) {}
  virtual NyInt32 conveyorInfoProc() { return 0; }
  virtual NyInt32 boundingBlockProc(int kind, bool flag, const NyGePoint3d* point,
                                    const NyGeBoundBlock3d* block)
  {
    return 0;
  }
  // By default the shell goes on with its face data only; the per-vertex bytes are dropped.
  virtual void shellProc2(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                          const NyInt32* faceList, const NyUInt8* vertexBytes,
                          const NyGiFaceData* faceData = nullptr)
  {
    shellProc(numVertices, vertices, faceListSize, faceList, nullptr, faceData, nullptr);
  }
  virtual void boundaryInfoProc(NyGeBoundBlock3d& block, NyUInt32& flags) {}
  virtual void polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                             const NyCmEntityColor* colors = nullptr,
                             const NyCmTransparency* transparency = nullptr,
                             const NyGeVector3d* normals = nullptr,
                             const NyGeVector3d* extrusions = nullptr,
                             const NyGsMarker* subEntMarkers = nullptr, NyInt32 pointSize = 0) = 0;
  virtual void rowOfDotsProc(NyInt32 numPoints, const NyGePoint3d& startPoint,
                             const NyGeVector3d& dotStep) = 0;
  virtual void pointCloudProc(const NyGiPointCloud& pointCloud,
                              const NyGiPointCloudFilter* filter = nullptr) = 0;
  virtual void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform = nullptr) = 0;
};

// A sink in which every primitive disappears. One static instance is the destination of every
// output that is not connected.
class NyGiEmptyGeometry : public NyGiConveyorGeometry
{
public:
  // The shared instance.
  static NyGiEmptyGeometry& kVoid();

  void plineProc(const NyGiPolyline&, const NyGeMatrix3d*, NyUInt32, NyUInt32) override {}
  void polylineProc(NyInt32, const NyGePoint3d*, const NyGeVector3d*, const NyGeVector3d*,
                    NyGsMarker) override
  {
  }
  void polygonProc(NyInt32, const NyGePoint3d*, const NyGeVector3d*, const NyGeVector3d*) override
  {
  }
  void xlineProc(const NyGePoint3d&, const NyGePoint3d&) override {}
  void rayProc(const NyGePoint3d&, const NyGePoint3d&) override {}
  void meshProc(NyInt32, NyInt32, const NyGePoint3d*, const NyGiEdgeData*, const NyGiFaceData*,
                const NyGiVertexData*) override
  {
  }
  void shellProc(NyInt32, const NyGePoint3d*, NyInt32, const NyInt32*, const NyGiEdgeData*,
                 const NyGiFaceData*, const NyGiVertexData*) override
  {
  }
  void circleProc(const NyGePoint3d&, double, const NyGeVector3d&, const NyGeVector3d*) override {}
  void circleProc(const NyGePoint3d&, const NyGePoint3d&, const NyGePoint3d&,
                  const NyGeVector3d*) override
  {
  }
  void circularArcProc(const NyGePoint3d&, double, const NyGeVector3d&, const NyGeVector3d&, double,
                       NyGiArcType, const NyGeVector3d*) override
  {
  }
  void circularArcProc(const NyGePoint3d&, const NyGePoint3d&, const NyGePoint3d&, NyGiArcType,
                       const NyGeVector3d*) override
  {
  }
  void ellipArcProc(const NyGeEllipArc3d&, const NyGePoint3d*, NyGiArcType,
                    const NyGeVector3d*) override
  {
  }
  void nurbsProc(const NyGeNurbCurve3d&) override {}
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
};

class NyGiConveyorOutput;

// The receiving half of a connection.
class NyGiConveyorInput
{
public:
  virtual ~NyGiConveyorInput() = default;
  virtual void addSourceNode(NyGiConveyorOutput& sourceNode) = 0;
  virtual void removeSourceNode(NyGiConveyorOutput& sourceNode) = 0;
};

// The sending half of a connection.
class NyGiConveyorOutput
{
public:
  virtual ~NyGiConveyorOutput() = default;
  virtual void setDestGeometry(NyGiConveyorGeometry& destGeometry) = 0;
  virtual NyGiConveyorGeometry& destGeometry() const = 0;
};

// A stage of the conveyor made through its run-time class (abstract here).
class NyGiConveyorNode : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiConveyorNode);

  virtual NyGiConveyorInput& input() = 0;
  virtual NyGiConveyorOutput& output() = 0;

protected:
  NyGiConveyorNode() = default;
};

typedef NySmartPtr<NyGiConveyorNode> NyGiConveyorNodePtr;

// What nodes read of the drawing in progress. The base vectorizer implements it; wrappers
// forward it.
class NyGiConveyorContext
{
public:
  virtual ~NyGiConveyorContext() = default;

  virtual NyGiContext& giContext() const = 0;
  virtual NyGiSubEntityTraits& subEntityTraits() const = 0;
  // The traits after by-layer and by-block resolution, brought up to date first.
  virtual const NyGiSubEntityTraitsData& effectiveTraits() const = 0;
  // Applies every field of the record to the sub-entity traits, then refreshes the effective
  // traits.
  virtual void setEffectiveTraits(const NyGiSubEntityTraitsData& traits,
                                  const NyGeVector3d* fillNormal = nullptr) = 0;
  virtual bool effectivelyVisible() const = 0;
  // The descriptor of the drawable being drawn (null outside a drawable).
  virtual const NyGiDrawableDesc* currentDrawableDesc() const = 0;
  virtual const NyGiDrawable* currentDrawable() const = 0;
  virtual const NyGiViewport& giViewport() const = 0;
  virtual const NyGsView* gsView() const = 0;
  // The traits of the following geometry changed.
  virtual void onTraitsModified() = 0;
  virtual void extraNotification(const void* first, const void* second, const void* third) {}
  virtual bool regenAbort() const = 0;
  virtual const NyGiPathNode* currentGiPath() const = 0;
  virtual const NyGiDeviation& worldDeviation() const = 0;
  virtual const NyGiDeviation& modelDeviation() const = 0;
  virtual const NyGiDeviation& eyeDeviation() const = 0;
  virtual NyGeMatrix3d getModelToWorldTransform() const = 0;
  virtual NyGeMatrix3d getWorldToModelTransform() const = 0;
  virtual const NyRxObject* contextObject() const { return nullptr; }
  virtual NyUInt32 drawContextFlags() const = 0;
  virtual double contextScale() const { return 1.0; }

  // The box of a string in text coordinates (x along the baseline from the start, y up) as the
  // drawing context measures it, and the pen position after its last character. Flag 4: raw
  // text. Without exactBox the context is asked for its quick box (flag 0x40 added); with it,
  // for the exact box, which is also copied there. endPos and exactBox may be null.
  void measureTextBox(const NyGiTextStyle* style, const wchar_t* text, int length, NyUInt32 flags,
                      NyGePoint3d& min, NyGePoint3d& max, NyGePoint3d* endPos,
                      NyGeExtents3d* exactBox) const;
};

// Tessellation deviations by kind, asked at a point.
class NyGiDeviation
{
public:
  virtual ~NyGiDeviation() = default;
  virtual double deviation(int kind, const NyGePoint3d& point) const = 0;
};

#endif
