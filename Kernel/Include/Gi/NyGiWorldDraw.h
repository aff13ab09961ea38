// NyGiGeometry, NyGiWorldGeometry, NyGiCommonDraw, NyGiWorldDraw and NyGiViewportDraw: the
// primitives a drawable emits (with the per-edge data of meshes and shells) and the drawing
// contexts it draws them into (traits, regeneration kind, drawing context, viewport).
//
// Points, vectors and extents are in world coordinates. A device implements the primitives; a
// drawable only calls them between trait changes.
#ifndef NY_GI_WORLD_DRAW_H
#define NY_GI_WORLD_DRAW_H

#include "Gi/NyGi.h"
#include "NyRxObject.h"

class NyGeEllipArc3d;
class NyGeMatrix3d;
class NyGePoint3d;
class NyGeVector3d;
class NyGiContext;
class NyGiFaceData;
class NyGiPolyline;
class NyGiSubEntityTraits;
class NyGiTextStyle;
class NyGiVertexData;
class NyGiViewport;

// Per-edge data of a mesh or shell: one entry per edge in the primitive's edge order; a null
// array means the data is not given (every edge visible, no markers).
class NyGiEdgeData
{
public:
  void setColors(const NyInt16* colors) { m_pColors = colors; }
  void setTrueColors(const NyCmEntityColor* colors) { m_pTrueColors = colors; }
  void setLayers(NyDbStub* const* layers) { m_pLayers = layers; }
  void setLineTypes(NyDbStub* const* lineTypes) { m_pLineTypes = lineTypes; }
  void setSelectionMarkers(const NyGsMarker* markers) { m_pMarkers = markers; }
  void setVisibility(const NyUInt8* visibility) { m_pVisibility = visibility; }
  const NyInt16* colors() const { return m_pColors; }
  const NyCmEntityColor* trueColors() const { return m_pTrueColors; }
  NyDbStub* const* layerIds() const { return m_pLayers; }
  NyDbStub* const* linetypeIds() const { return m_pLineTypes; }
  const NyGsMarker* selectionMarkers() const { return m_pMarkers; }
  // kNyGiVisible or kNyGiInvisible per edge.
  const NyUInt8* visibility() const { return m_pVisibility; }

private:
  const NyInt16* m_pColors = nullptr;
  const NyCmEntityColor* m_pTrueColors = nullptr;
  NyDbStub* const* m_pLayers = nullptr;
  NyDbStub* const* m_pLineTypes = nullptr;
  const NyGsMarker* m_pMarkers = nullptr;
  const NyUInt8* m_pVisibility = nullptr;
};

class NyCmTransparency;
class NyGeNurbCurve3d;
class NyGePoint2d;
class NyGiAbstractClipBoundary;
class NyGiDrawable;
class NyGiMetafile;
class NyGiPathNode;
class NyGiPointCloud;
class NyGiRasterImage;
class NyString;
struct NyGiClipBoundary;

// Per-face data of a mesh or shell: one entry per face; every array optional.
class NyGiFaceData
{
public:
  void setNormals(const NyGeVector3d* normals) { m_pNormals = normals; }
  const NyGeVector3d* normals() const { return m_pNormals; }

private:
  const NyGeVector3d* m_pNormals = nullptr;
};

// Per-vertex data of a mesh or shell: one entry per vertex; every array optional.
class NyGiVertexData
{
public:
  void setNormals(const NyGeVector3d* normals) { m_pNormals = normals; }
  const NyGeVector3d* normals() const { return m_pNormals; }

private:
  const NyGeVector3d* m_pNormals = nullptr;
};

// A BGRA image a drawable hands to image(): width x height pixels of four bytes each, row by
// row.
struct NyGiImageBGRA32
{
  NyUInt32 width = 0;
  NyUInt32 height = 0;
  const NyUInt8* pixels = nullptr;
};

// What a regeneration is for; an extents pass asks drawables only for their bounds.
enum NyGiRegenType
{
  kNyGiStandardDisplay = 2,
  kNyGiHideOrShadeCommand = 3,
  kNyGiRenderCommand = 4,
  kNyGiForExplode = 5,
  kNyGiSaveWorldDrawForProxy = 6,
  kNyGiForExtents = 7
};

class NyGiGeometry : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiGeometry);

  // The primitives from here to shell do nothing unless the consumer implements them.
  // The circle through three points.
  virtual void circle(const NyGePoint3d& first, const NyGePoint3d& second, const NyGePoint3d& third)
  {
  }
  // The arc from start through point to end.
  virtual void circularArc(const NyGePoint3d& start, const NyGePoint3d& point,
                           const NyGePoint3d& end, NyGiArcType arcType = kNyGiArcSimple)
  {
  }
  // A polygon in the plane of the normal (never extruded).
  virtual void polygon(NyInt32 numVertices, const NyGePoint3d* vertices, const NyGeVector3d* normal)
  {
    polygon(numVertices, vertices);
  }
  // Text in the default text style with the given height, width factor and obliquing angle.
  virtual void text(const NyGePoint3d& position, const NyGeVector3d& normal,
                    const NyGeVector3d& direction, double height, double width, double oblique,
                    const NyString& msg)
  {
  }
  virtual void nurbs(const NyGeNurbCurve3d& nurbsCurve) {}
  // A line given in world coordinates.
  virtual void worldLine(const NyGePoint3d points[2]) {}
  // origin and uVec, vVec span the whole image.
  virtual void image(const NyGiImageBGRA32& image, const NyGePoint3d& origin,
                     const NyGeVector3d& uVec, const NyGeVector3d& vVec, int transparencyMode = 0)
  {
  }
  virtual void edge(const NyGiEdge2dArray& edges) {}
  virtual void polypoint(NyInt32 numPoints, const NyGePoint3d* points,
                         const NyCmEntityColor* colors = nullptr,
                         const NyCmTransparency* transparency = nullptr,
                         const NyGeVector3d* normals = nullptr,
                         const NyGsMarker* subEntMarkers = nullptr, NyInt32 pointSize = 0)
  {
  }
  // numIndices polygons; numPositions[i] loops of polygon i, numPoints[j] points of loop j.
  virtual void polyPolygon(NyUInt32 numIndices, const NyUInt32* numPositions,
                           const NyGePoint3d* positions, const NyUInt32* numPoints,
                           const NyGePoint3d* points,
                           const NyCmEntityColor* outlineColors = nullptr,
                           const NyUInt32* outlineTypes = nullptr,
                           const NyCmEntityColor* fillColors = nullptr,
                           const NyCmTransparency* fillOpacities = nullptr)
  {
  }
  virtual void rowOfDots(NyInt32 numPoints, const NyGePoint3d& startPoint,
                         const NyGeVector3d& dotStep)
  {
  }
  virtual void pointCloud(const NyGiPointCloud& pointCloud) {}
  // The geometry that follows is clipped to the boundary until the matching pop; false when
  // the consumer does not clip.
  virtual bool pushClipBoundary(NyGiClipBoundary* boundary) { return false; }
  virtual bool pushClipBoundary(NyGiClipBoundary* boundary,
                                NyGiAbstractClipBoundary* abstractBoundary)
  {
    return pushClipBoundary(boundary);
  }
  virtual void popClipBoundary() {}
  // Draws a nested drawable with the traits of the one being drawn as its block traits.
  virtual void draw(const NyGiDrawable* drawable) const {}

  virtual void circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) = 0;
  // The arc starts at center + radius * startVector (a unit vector in the plane) and runs
  // counter-clockwise about the normal by sweepAngle.
  virtual void circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                           const NyGeVector3d& startVector, double sweepAngle,
                           NyGiArcType arcType = kNyGiArcSimple) = 0;
  // An open polyline; the normal (or null) gives its plane for extrusion by the thickness trait.
  virtual void polyline(NyInt32 numVertices, const NyGePoint3d* vertices,
                        const NyGeVector3d* normal = nullptr, NyGsMarker baseSubEntMarker = -1) = 0;
  // A closed filled polygon (filled as the fill-type trait says).
  virtual void polygon(NyInt32 numVertices, const NyGePoint3d* vertices) = 0;
  // The elliptical arc of the curve's parameter range; endPointOverrides (two points or null)
  // replace its computed start and end points.
  virtual void ellipArc(const NyGeEllipArc3d& ellipArc,
                        const NyGePoint3d* endPointOverrides = nullptr,
                        NyGiArcType arcType = kNyGiArcSimple) = 0;
  // Later primitives are given in the frame of the matrix (composed with those pushed before)
  // until the matching pop.
  virtual void pushModelTransform(const NyGeMatrix3d& xform) = 0;
  virtual void popModelTransform() = 0;
  // The half-line from the base point through the second point, and the infinite line through
  // both points.
  virtual void ray(const NyGePoint3d& basePoint, const NyGePoint3d& throughPoint) = 0;
  virtual void xline(const NyGePoint3d& firstPoint, const NyGePoint3d& secondPoint) = 0;
  // A lightweight polyline from segment fromIndex; numSegs 0 draws all segments.
  virtual void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex = 0,
                     NyUInt32 numSegs = 0) = 0;
  // A row-major grid of rows x columns vertices. Edges are counted as all row edges, row by row,
  // then all column edges: (rows - 1) * columns + (columns - 1) * rows.
  virtual void mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                    const NyGiEdgeData* edgeData = nullptr, const NyGiFaceData* faceData = nullptr,
                    const NyGiVertexData* vertexData = nullptr) = 0;
  // Faces as (count, 0-based vertex indices ...) groups, a negative count for a hole; edges are
  // counted face by face in face-list order.
  virtual void shell(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                     const NyInt32* faceList, const NyGiEdgeData* edgeData = nullptr,
                     const NyGiFaceData* faceData = nullptr,
                     const NyGiVertexData* vertexData = nullptr) = 0;
  // `length` characters of `text` (-1: up to the end) from `position` along `direction` in
  // the plane of `normal`, in the style; raw text is drawn without interpreting %%-codes.
  virtual void text(const NyGePoint3d& position, const NyGeVector3d& normal,
                    const NyGeVector3d& direction, const wchar_t* text, NyInt32 length, bool raw,
                    const NyGiTextStyle* textStyle)
  {
  }

protected:
  NyGiGeometry() = default;
};

class NyGiWorldGeometry : public NyGiGeometry
{
public:
  NY_DECLARE_MEMBERS(NyGiWorldGeometry);

  // Declares the drawable's extents as the box of two points (minimum, maximum).
  virtual void setExtents(const NyGePoint3d* newExtents) = 0;

protected:
  NyGiWorldGeometry() = default;
};

// The primitives a drawable may give in eye or device coordinates while it draws for a view.
class NyGiViewportGeometry : public NyGiGeometry
{
public:
  NY_DECLARE_MEMBERS(NyGiViewportGeometry);

  virtual void polylineEye(NyUInt32 numVertices, const NyGePoint3d* vertices) {}
  virtual void polygonEye(NyUInt32 numVertices, const NyGePoint3d* vertices) {}
  virtual void polylineDc(NyUInt32 numVertices, const NyGePoint3d* vertices) {}
  virtual void polygonDc(NyUInt32 numVertices, const NyGePoint3d* vertices) {}
  // origin, u and v in device coordinates, one pixel each; the boundary (pixels) may be null.
  virtual void rasterImageDc(const NyGePoint3d& origin, const NyGeVector3d& u,
                             const NyGeVector3d& v, const NyGiRasterImage* image,
                             const NyGePoint2d* boundary, NyUInt32 numBoundaryPoints,
                             bool transparency = false, double brightness = 50.0,
                             double contrast = 50.0, double fade = 0.0)
  {
  }
  virtual void metafileDc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                          const NyGiMetafile* metafile, bool dcAligned = true,
                          bool allowClipping = false)
  {
  }

protected:
  NyGiViewportGeometry() = default;
};

class NyGiCommonDraw : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiCommonDraw);

  virtual NyGiSubEntityTraits& subEntityTraits() const = 0;
  virtual NyGiGeometry* rawGeometry() const = 0;
  // The context of the drawing; its database may be none.
  virtual NyGiContext* context() = 0;
  virtual NyGiRegenType regenType() const = 0;
  virtual bool regenAbort() const { return false; }
  virtual bool isDragging() const { return false; }
  // The number of isolines surfaces are drawn with.
  virtual NyUInt32 numberOfIsolines() const { return 4; }
  // The tessellation deviation of a kind at a point; 0 lets the consumer choose.
  virtual double deviation(int kind, const NyGePoint3d& point) const { return 0.0; }
  // The chain of drawables being drawn, innermost first; null outside a drawable.
  virtual const NyGiPathNode* currentGiPath() const { return nullptr; }
  virtual bool displayModelerSilhouettes() const { return false; }

protected:
  NyGiCommonDraw() = default;
};

class NyGiWorldDraw : public NyGiCommonDraw
{
public:
  NY_DECLARE_MEMBERS(NyGiWorldDraw);

  virtual NyGiWorldGeometry& geometry() const = 0;

protected:
  NyGiWorldDraw() = default;
};

class NyGiViewportDraw : public NyGiCommonDraw
{
public:
  NY_DECLARE_MEMBERS(NyGiViewportDraw);

  virtual NyGiViewport& viewport() const = 0;
  virtual NyGiGeometry& geometry() const = 0;

protected:
  NyGiViewportDraw() = default;
};

#endif
