// NyGiTranslationXformImpl: the conveyor node that moves every primitive by one vector, alone
// or as the optimizer a transform node hands pure translations to.
#include <memory>

#include "Ge/NyGeBoundBlock3d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiXform.h"
#include "NyRxClass.h"

class NyGiTranslationXformImpl
    : public NyGiConveyorNodeImpl<NyGiTranslationXformImpl, NyGiTranslationXform>,
      public NyGiConveyorGeometry
{
  typedef NyGiConveyorNodeImpl<NyGiTranslationXformImpl, NyGiTranslationXform> Base;

public:
  NyGiConveyorGeometry& effectiveInput()
  {
    return m_bEnabled ? static_cast<NyGiConveyorGeometry&>(*this) : *m_pDestGeometry;
  }

  // While attached, the connections are the transform node's.
  void addSourceNode(NyGiConveyorOutput& source) override
  {
    if (m_pXform)
      m_pXform->input().addSourceNode(source);
    else
      Base::addSourceNode(source);
  }
  void removeSourceNode(NyGiConveyorOutput& source) override
  {
    if (m_pXform)
      m_pXform->input().removeSourceNode(source);
    else
      Base::removeSourceNode(source);
  }
  void setDestGeometry(NyGiConveyorGeometry& dest) override
  {
    if (m_pXform)
      m_pXform->output().setDestGeometry(dest);
    else
      Base::setDestGeometry(dest);
  }
  NyGiConveyorGeometry& destGeometry() const override
  {
    return m_pXform ? m_pXform->output().destGeometry() : *m_pDestGeometry;
  }

  // NyGiXformOptimizer.
  void setTransform(const NyGeMatrix3d& xform) override { setTranslation(xform.translation()); }
  NyGeMatrix3d transform() const override { return NyGeMatrix3d::translation(m_translation); }
  void attachXform(NyGiXform* xform) override
  {
    m_pXform = xform;
    if (xform)
    {
      m_translation = xform->transform().translation();
      m_bEnabled = true;
    }
    else
      m_bEnabled = false;
  }
  NyGiConveyorGeometry& optimizedGeometry() override
  {
    if (m_pXform) m_pDestGeometry = &m_pXform->output().destGeometry();
    return *this;
  }

  // NyGiTranslationXform.
  void setTranslation(const NyGeVector3d& translation) override
  {
    m_pXform = nullptr;
    m_translation = translation;
    m_bEnabled = translation.length() > nyGeDefaultTol.equalVector();
    updateLinks();
  }
  NyGeVector3d translation() const override { return m_translation; }

  // The primitives: points move, vectors stay.
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override
  {
    NyGeMatrix3d m = NyGeMatrix3d::translation(m_translation);
    if (xform) m *= *xform;
    dest().plineProc(polyline, &m, fromIndex, numSegs);
  }
  void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform) override
  {
    NyGeMatrix3d m = NyGeMatrix3d::translation(m_translation);
    if (xform) m *= *xform;
    dest().edgeProc(edges, &m);
  }
  void polylineProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                    const NyGeVector3d* extrusion, NyGsMarker marker) override
  {
    dest().polylineProc(n, moved(n, points), normal, extrusion, marker);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* normal,
                   const NyGeVector3d* extrusion) override
  {
    dest().polygonProc(n, moved(n, points), normal, extrusion);
  }
  void xlineProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    dest().xlineProc(a + m_translation, b + m_translation);
  }
  void rayProc(const NyGePoint3d& a, const NyGePoint3d& b) override
  {
    dest().rayProc(a + m_translation, b + m_translation);
  }
  void xlineProc2(const NyGePoint3d& base, const NyGeVector3d& dir) override
  {
    dest().xlineProc2(base + m_translation, dir);
  }
  void rayProc2(const NyGePoint3d& base, const NyGeVector3d& dir) override
  {
    dest().rayProc2(base + m_translation, dir);
  }
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                const NyGiVertexData* vertexData) override
  {
    dest().meshProc(rows, columns, moved(rows * columns, vertices), edgeData, faceData, vertexData);
  }
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData* edgeData,
                 const NyGiFaceData* faceData, const NyGiVertexData* vertexData) override
  {
    dest().shellProc(numVertices, moved(numVertices, vertices), faceListSize, faceList, edgeData,
                     faceData, vertexData);
  }
  void shellProc2(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                  const NyInt32* faceList, const NyUInt8* vertexBytes,
                  const NyGiFaceData* faceData) override
  {
    dest().shellProc2(numVertices, moved(numVertices, vertices), faceListSize, faceList,
                      vertexBytes, faceData);
  }
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override
  {
    dest().circleProc(center + m_translation, radius, normal, extrusion);
  }
  void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, const NyGeVector3d* extrusion) override
  {
    dest().circleProc2(center + m_translation, radius, normal, startVector, extrusion);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d* extrusion) override
  {
    dest().circleProc(a + m_translation, b + m_translation, c + m_translation, extrusion);
  }
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override
  {
    dest().circularArcProc(center + m_translation, radius, normal, startVector, sweepAngle, arcType,
                           extrusion);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override
  {
    dest().circularArcProc(a + m_translation, b + m_translation, c + m_translation, arcType,
                           extrusion);
  }
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override
  {
    m_ellipArc = ellipArc;
    m_ellipArc.translateBy(m_translation);
    if (endPointOverrides)
    {
      NyGePoint3d ends[2] = {endPointOverrides[0] + m_translation,
                             endPointOverrides[1] + m_translation};
      dest().ellipArcProc(m_ellipArc, ends, arcType, extrusion);
    }
    else
      dest().ellipArcProc(m_ellipArc, nullptr, arcType, extrusion);
  }
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    m_nurbs = nurbs;
    m_nurbs.purgeFitData();
    m_nurbs.translateBy(m_translation);
    dest().nurbsProc(m_nurbs);
  }
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* style, const NyGeVector3d* extrusion) override
  {
    dest().textProc(position + m_translation, direction, upVector, msg, length, raw, style,
                    extrusion);
  }
  void textProc2(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                 const NyGiTextStyle* style, const NyGeVector3d* extrusion,
                 const NyGeExtents3d* box) override
  {
    dest().textProc2(position + m_translation, direction, upVector, msg, length, raw, style,
                     extrusion, box);
  }
  void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, int shapeNumber, const NyGiTextStyle* style,
                 const NyGeVector3d* extrusion) override
  {
    dest().shapeProc(position + m_translation, direction, upVector, shapeNumber, style, extrusion);
  }
  void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* image, const NyGePoint2d* boundary,
                       NyUInt32 numBoundaryPoints, bool transparency, double brightness,
                       double contrast, double fade) override
  {
    dest().rasterImageProc(origin + m_translation, u, v, image, boundary, numBoundaryPoints,
                           transparency, brightness, contrast, fade);
  }
  void metafileProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                    const NyGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    dest().metafileProc(origin + m_translation, u, v, metafile, dcAligned, allowClipping);
  }
  void setExtentsProc(const NyGePoint3d* points, bool transform) override
  {
    if (!transform)
    {
      dest().setExtentsProc(points, false);
      return;
    }
    NyGePoint3d corners[2] = {points[0] + m_translation, points[1] + m_translation};
    dest().setExtentsProc(corners, true);
  }
  NyInt32 conveyorInfoProc() override { return dest().conveyorInfoProc(); }
  NyInt32 boundingBlockProc(int kind, bool flag, const NyGePoint3d* point,
                            const NyGeBoundBlock3d* block) override
  {
    NyGePoint3d p;
    if (point) p = *point + m_translation;
    if (!block) return dest().boundingBlockProc(kind, flag, point ? &p : nullptr, nullptr);
    NyGeBoundBlock3d b(*block);
    b.translateBy(m_translation);
    return dest().boundingBlockProc(kind, flag, point ? &p : nullptr, &b);
  }
  void boundaryInfoProc(NyGeBoundBlock3d& block, NyUInt32& flags) override
  {
    if (!m_bEnabled)
    {
      dest().boundaryInfoProc(block, flags);
      return;
    }
    NyGeBoundBlock3d b(block);
    b.translateBy(m_translation);
    flags |= 1;
    dest().boundaryInfoProc(b, flags);
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* points, const NyCmEntityColor* colors,
                     const NyCmTransparency* transparency, const NyGeVector3d* normals,
                     const NyGeVector3d* extrusions, const NyGsMarker* markers,
                     NyInt32 pointSize) override
  {
    dest().polypointProc(n, moved(n, points), colors, transparency, normals, extrusions, markers,
                         pointSize);
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& start, const NyGeVector3d& step) override
  {
    dest().rowOfDotsProc(n, start + m_translation, step);
  }
  void pointCloudProc(const NyGiPointCloud& cloud, const NyGiPointCloudFilter* filter) override
  {
    dest().pointCloudProc(cloud, filter);
  }

private:
  NyGiConveyorGeometry& dest() const { return *m_pDestGeometry; }
  const NyGePoint3d* moved(NyInt32 n, const NyGePoint3d* points)
  {
    if (n <= 0 || !points) return points;
    m_points.resize(NyUInt32(n));
    NyGePoint3d* out = m_points.data();
    for (NyInt32 i = 0; i < n; ++i)
      out[i] = points[i] + m_translation;
    return out;
  }

  bool m_bEnabled = false;
  NyGeVector3d m_translation;
  NyGiXform* m_pXform = nullptr;
  NyGePoint3dArray m_points;
  NyGeEllipArc3d m_ellipArc;
  NyGeNurbCurve3d m_nurbs;
};

// The abstract NyGiTranslationXform is registered with a constructor of its implementation.
NyRxObjectPtr nyGiCreateTranslationXform()
{
  return NyRxObjectPtr(
      static_cast<NyGiTranslationXform*>(new NyRxObjectImpl<NyGiTranslationXformImpl>()),
      kNyRxObjAttach);
}
