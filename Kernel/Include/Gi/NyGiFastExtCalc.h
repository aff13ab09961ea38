// NyGiFastExtCalc: a drawing context that measures the extents of what a drawable draws into
// it, without tessellating: circles, arcs and ellipses give their exact boxes, lines and
// polygons their vertices, text the box the drawing context measures; NURBS curves and fill
// edges are sampled. Each model-transform level maps its own box once into world coordinates.
//
// Construct one (usually NyStaticRxObject<NyGiFastExtCalc>), give it a context, draw, read the
// box with getExtents (empty while nothing was measured); resetExtents starts over. A drawable
// sees an ordinary world draw and viewport draw answering regenType 7.
#ifndef NY_GI_FAST_EXT_CALC_H
#define NY_GI_FAST_EXT_CALC_H

#include <vector>

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiBaseVectorizer.h"

class NyGiFastExtCalc : public NyGiWorldDrawImpl, public NyGiViewportDraw_
{
public:
  // Bits of flags().
  enum Flags : NyUInt8
  {
    kStopped = 0x01,                // setExtents was called in the drawable being drawn
    kIncludeInvisibleTop = 0x02,    // invisible top-level drawables are measured
    kIncludeInvisibleNested = 0x04, // invisible nested drawables are measured
    kDrawStarted = 0x08,
    kUseViewportDraw = 0x10 // drawables whose world draw answers false also get viewportDraw
  };

  NyGiFastExtCalc();
  ~NyGiFastExtCalc() override;

  void resetExtents();
  void getExtents(NyGeExtents3d& extents) const { extents = m_worldExtents; }
  NyUInt8 flags() const { return m_flags; }
  void setFlags(NyUInt8 bits, bool on)
  {
    m_flags = on ? NyUInt8(m_flags | bits) : NyUInt8(m_flags & ~bits);
  }
  NyGiWorldDraw& asWorldDraw() { return *this; }
  NyGiViewportDraw& asViewportDraw() { return *this; }

  // Common draw answers of both faces.
  NyGiRegenType regenType() const override { return kNyGiForExtents; }
  bool regenAbort() const override { return (m_flags & kStopped) != 0; }
  double deviation(int, const NyGePoint3d&) const override { return 0.0; }
  NyUInt32 numberOfIsolines() const override { return NyGiWorldDrawImpl::numberOfIsolines(); }
  NyGiSubEntityTraits& subEntityTraits() const override
  {
    return NyGiWorldDrawImpl::subEntityTraits();
  }
  NyGiGeometry* rawGeometry() const override { return NyGiWorldDrawImpl::rawGeometry(); }
  NyGiContext* context() override { return m_pContext; }
  NyGiViewport& viewport() const override;

  // The primitives.
  void circle(const NyGePoint3d& center, double radius, const NyGeVector3d& normal) override;
  void circle(const NyGePoint3d& first, const NyGePoint3d& second,
              const NyGePoint3d& third) override;
  void circularArc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, double sweepAngle,
                   NyGiArcType arcType) override;
  void circularArc(const NyGePoint3d& start, const NyGePoint3d& point, const NyGePoint3d& end,
                   NyGiArcType arcType) override;
  void polyline(NyInt32 numVertices, const NyGePoint3d* vertices, const NyGeVector3d* normal,
                NyGsMarker baseSubEntMarker) override;
  void polygon(NyInt32 numVertices, const NyGePoint3d* vertices) override;
  void pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs) override;
  void mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
            const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
            const NyGiVertexData* vertexData) override;
  void shell(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
             const NyInt32* faceList, const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
             const NyGiVertexData* vertexData) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            double height, double width, double oblique, const NyString& msg) override;
  void text(const NyGePoint3d& position, const NyGeVector3d& normal, const NyGeVector3d& direction,
            const wchar_t* msg, NyInt32 length, bool raw, const NyGiTextStyle* textStyle) override;
  void xline(const NyGePoint3d&, const NyGePoint3d&) override {}
  void ray(const NyGePoint3d&, const NyGePoint3d&) override {}
  void nurbs(const NyGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                NyGiArcType arcType) override;
  void draw(const NyGiDrawable* drawable) const override;
  void worldLine(const NyGePoint3d points[2]) override;
  void image(const NyGiImageBGRA32& image, const NyGePoint3d& origin, const NyGeVector3d& uVec,
             const NyGeVector3d& vVec, int transparencyMode) override;
  void edge(const NyGiEdge2dArray& edges) override;
  void polypoint(NyInt32 numPoints, const NyGePoint3d* points, const NyCmEntityColor* colors,
                 const NyCmTransparency* transparency, const NyGeVector3d* normals,
                 const NyGsMarker* subEntMarkers, NyInt32 pointSize) override;
  void polyPolygon(NyUInt32 numIndices, const NyUInt32* numPositions, const NyGePoint3d* positions,
                   const NyUInt32* numPoints, const NyGePoint3d* points,
                   const NyCmEntityColor* outlineColors, const NyUInt32* outlineTypes,
                   const NyCmEntityColor* fillColors,
                   const NyCmTransparency* fillOpacities) override;
  void rowOfDots(NyInt32 numPoints, const NyGePoint3d& startPoint,
                 const NyGeVector3d& dotStep) override;
  void setExtents(const NyGePoint3d* newExtents) override;
  void pushModelTransform(const NyGeMatrix3d& xform) override;
  // Pushes the plane-to-world matrix of the normal (through the matrix form).
  void pushModelTransform(const NyGeVector3d& normal);
  void popModelTransform() override;
  NyGeMatrix3d getModelToWorldTransform() const;
  // The inverse of the model-to-world transform: the identity without a level, else computed on
  // the first request for the level and kept with it (a singular matrix reports through the
  // geometry error callback).
  NyGeMatrix3d getWorldToModelTransform() const;

private:
  struct Level
  {
    NyGeMatrix3d modelToWorld;
    NyGeExtents3d box;
    mutable NyGeMatrix3d worldToModel;
    mutable bool inverseKnown = false;
  };

  bool stopped() const { return (m_flags & kStopped) != 0; }
  NyGeExtents3d& current() { return m_levels.empty() ? m_worldExtents : m_levels.back().box; }
  void addBox(NyGeExtents3d box, const NyGeVector3d* extrudeAlong);
  double thickness() const { return m_traits.thickness; }

  NyGeExtents3d m_worldExtents;
  std::vector<Level> m_levels;
  mutable NyUInt8 m_flags = kIncludeInvisibleTop | kIncludeInvisibleNested;
};

#endif
