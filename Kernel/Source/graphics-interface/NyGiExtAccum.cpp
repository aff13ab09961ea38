// NyGiExtAccumImpl: the extents accumulator: every primitive that reaches it grows one box.
#include "Gi/NyGiExtAccum.h"

#include <algorithm>
#include <cmath>

#include "Ge/NyGeBoundBlock3d.h"
#include "Ge/NyGeCircArc2d.h"
#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeCurve2d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLine2d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiConveyorContextWrapper.h"
#include "Gi/NyGiConveyorNodeImpl.h"
#include "Gi/NyGiFill.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyError.h"
#include "NyGiRasterImage.h"
#include "NyRxClass.h"

namespace
{
const double kZeroWidth = 1e-10;

void widen(NyGeExtents3d& box, const NyGeVector3d* extrusion)
{
  if (!extrusion || !box.isValidExtents()) return;
  const NyGePoint3d lo = box.minPoint() + *extrusion;
  const NyGePoint3d hi = box.maxPoint() + *extrusion;
  box.addPoint(lo);
  box.addPoint(hi);
}

// The two corners on each side of a wide 2D segment at an elevation, start side first.
void plainQuad(const NyGePoint2d& s, const NyGePoint2d& e, double sw, double ew, double z,
               NyGePoint3d q[4])
{
  NyGeVector2d d = e - s;
  const double l = d.length();
  NyGeVector2d n = l > 0.0 ? NyGeVector2d(-d.y / l, d.x / l) : NyGeVector2d(0.0, 0.0);
  q[0] = NyGePoint3d(s.x - n.x * sw / 2, s.y - n.y * sw / 2, z);
  q[1] = NyGePoint3d(s.x + n.x * sw / 2, s.y + n.y * sw / 2, z);
  q[2] = NyGePoint3d(e.x + n.x * ew / 2, e.y + n.y * ew / 2, z);
  q[3] = NyGePoint3d(e.x - n.x * ew / 2, e.y - n.y * ew / 2, z);
}

// Renders a conveyor context that hides two draw-context flags from the node's own code: the
// split of polylines into marked pieces (0x100) and flag 0x40 of the linetype and clip nodes.
class ExtAccumContext : public NyGiConveyorContextWrapper
{
public:
  NyUInt32 drawContextFlags() const override
  {
    return m_pCtx->drawContextFlags() & ~NyUInt32(0x40 | 0x100);
  }
};
} // namespace

class NyGiExtAccumImpl : public NyGiConveyorNodeImpl<NyGiExtAccumImpl, NyGiExtAccum>,
                         public NyGiConveyorGeometry
{
public:
  NyGiExtAccumImpl() : m_deviations(5, 1) { m_deviations.resize(5, 0.0); }

  NyGiConveyorGeometry& effectiveInput() { return *this; }

  // NyGiExtAccum.
  void setDrawContext(NyGiConveyorContext* drawContext) override
  {
    m_context.setWrappedContext(drawContext);
    m_pCtx = drawContext ? &m_context : nullptr;
  }
  void setDeviation(const NyArray<double>& deviations) override
  {
    m_deviations = deviations;
    m_pDeviation = nullptr;
  }
  void setDeviation(const NyGiDeviation* deviation) override { m_pDeviation = deviation; }
  NyGiConveyorGeometry& geometry() override { return *this; }
  bool getExtents(NyGeExtents3d& extents) const override
  {
    if (!m_extents.isValidExtents()) return false;
    extents = m_extents;
    return true;
  }
  void resetExtents(const NyGeExtents3d& newExtents) override
  {
    m_extents = newExtents;
    m_bArcSegments = false;
  }
  void addExtents(const NyGeExtents3d& extents) override { add(extents); }
  bool hasArcSegments() const override { return m_bArcSegments; }

  // The primitives.
  void plineProc(const NyGiPolyline& polyline, const NyGeMatrix3d* xform, NyUInt32 fromIndex,
                 NyUInt32 numSegs) override;
  void polylineProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d*,
                    const NyGeVector3d* extrusion, NyGsMarker) override
  {
    addPoints(n, points, extrusion);
  }
  void polygonProc(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d*,
                   const NyGeVector3d* extrusion) override
  {
    addPoints(n, points, extrusion);
  }
  void xlineProc(const NyGePoint3d&, const NyGePoint3d&) override {}
  void rayProc(const NyGePoint3d&, const NyGePoint3d&) override {}
  void meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                const NyGiVertexData* vertexData) override;
  void shellProc(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                 const NyInt32* faceList, const NyGiEdgeData*, const NyGiFaceData*,
                 const NyGiVertexData*) override;
  void circleProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                  const NyGeVector3d* extrusion) override
  {
    m_circArc.set(center, normal, normal.perpVector(), radius, 0.0, 2.0 * M_PI);
    addArc(extrusion, false);
  }
  void circleProc2(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                   const NyGeVector3d& startVector, const NyGeVector3d* extrusion) override
  {
    // The full circle has the same box whatever it is measured from.
    circleProc(center, radius, normal, extrusion);
  }
  void circleProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                  const NyGeVector3d* extrusion) override
  {
    int status = 0;
    m_circArc.set(a, b, c, status);
    if (status != 0)
    {
      addThree(a, b, c, extrusion);
      return;
    }
    m_circArc.setAngles(0.0, 2.0 * M_PI);
    addArc(extrusion, false);
  }
  void circularArcProc(const NyGePoint3d& center, double radius, const NyGeVector3d& normal,
                       const NyGeVector3d& startVector, double sweepAngle, NyGiArcType arcType,
                       const NyGeVector3d* extrusion) override
  {
    m_circArc.set(center, normal, startVector, radius, 0.0, sweepAngle);
    addArc(extrusion, arcType == kNyGiArcSector);
  }
  void circularArcProc(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                       NyGiArcType arcType, const NyGeVector3d* extrusion) override
  {
    int status = 0;
    m_circArc.set(a, b, c, status);
    if (status != 0)
    {
      addThree(a, b, c, extrusion);
      return;
    }
    addArc(extrusion, arcType == kNyGiArcSector);
  }
  void ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d* endPointOverrides,
                    NyGiArcType arcType, const NyGeVector3d* extrusion) override
  {
    NyGeExtents3d box;
    ellipArc.getGeomExtents(box);
    if (endPointOverrides)
    {
      box.addPoint(endPointOverrides[0]);
      box.addPoint(endPointOverrides[1]);
    }
    if (arcType == kNyGiArcSector) box.addPoint(ellipArc.center());
    widen(box, extrusion);
    add(box);
  }
  void nurbsProc(const NyGeNurbCurve3d& nurbs) override
  {
    NyGePoint3dArray samples;
    NyGeInterval range;
    nurbs.getInterval(range);
    nurbs.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples, nullptr);
    addPoints(NyInt32(samples.length()), samples.getPtr(), nullptr);
  }
  void textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                const NyGiTextStyle* style, const NyGeVector3d* extrusion) override;
  void textProc2(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length, bool raw,
                 const NyGiTextStyle* style, const NyGeVector3d* extrusion,
                 const NyGeExtents3d* box) override
  {
    if (!box || !box->isValidExtents())
    {
      textProc(position, direction, upVector, msg, length, raw, style, extrusion);
      return;
    }
    addPlaced(box->minPoint(), box->maxPoint(), position, direction, upVector, extrusion);
  }
  void shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                 const NyGeVector3d& upVector, int shapeNumber, const NyGiTextStyle* style,
                 const NyGeVector3d* extrusion) override;
  void rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u, const NyGeVector3d& v,
                       const NyGiRasterImage* image, const NyGePoint2d* boundary,
                       NyUInt32 numBoundaryPoints, bool, double, double, double) override;
  void metafileProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&,
                    const NyGiMetafile*, bool, bool) override
  {
  }
  void setExtentsProc(const NyGePoint3d* points, bool) override
  {
    m_extents.addPoint(points[0]);
    m_extents.addPoint(points[1]);
  }
  void shellProc2(NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize,
                  const NyInt32* faceList, const NyUInt8*, const NyGiFaceData* faceData) override
  {
    shellProc(numVertices, vertices, faceListSize, faceList, nullptr, faceData, nullptr);
  }
  void polypointProc(NyInt32 n, const NyGePoint3d* points, const NyCmEntityColor*,
                     const NyCmTransparency*, const NyGeVector3d*, const NyGeVector3d* extrusions,
                     const NyGsMarker*, NyInt32) override
  {
    for (NyInt32 i = 0; i < n; ++i)
    {
      m_extents.addPoint(points[i]);
      if (extrusions) m_extents.addPoint(points[i] + extrusions[i]);
    }
  }
  void rowOfDotsProc(NyInt32 n, const NyGePoint3d& start, const NyGeVector3d& step) override
  {
    if (n <= 0) return;
    m_extents.addPoint(start);
    m_extents.addPoint(start + step * double(n - 1));
  }
  void pointCloudProc(const NyGiPointCloud&, const NyGiPointCloudFilter*) override
  {
    // Point clouds belong to a library this system does not have; they add nothing.
  }
  void edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform) override;

private:
  double deviation(int kind, const NyGePoint3d& point) const
  {
    if (m_pDeviation) return m_pDeviation->deviation(kind, point);
    return m_deviations.at(NyUInt32(kind));
  }
  void add(const NyGeExtents3d& box)
  {
    if (!box.isValidExtents()) return;
    m_extents.addExt(box);
  }
  void addPoints(NyInt32 n, const NyGePoint3d* points, const NyGeVector3d* extrusion)
  {
    if (n <= 0 || !points) return;
    NyGeExtents3d box;
    for (NyInt32 i = 0; i < n; ++i)
      box.addPoint(points[i]);
    widen(box, extrusion);
    add(box);
  }
  void addThree(const NyGePoint3d& a, const NyGePoint3d& b, const NyGePoint3d& c,
                const NyGeVector3d* extrusion)
  {
    NyGePoint3d pts[3] = {a, b, c};
    addPoints(3, pts, extrusion);
  }
  void addArc(const NyGeVector3d* extrusion, bool withCenter)
  {
    NyGeExtents3d box;
    m_circArc.getGeomExtents(box);
    if (withCenter) box.addPoint(m_circArc.center());
    widen(box, extrusion);
    add(box);
  }
  // A box in text coordinates placed by the text's position and vectors.
  void addPlaced(const NyGePoint3d& lo, const NyGePoint3d& hi, const NyGePoint3d& position,
                 const NyGeVector3d& u, const NyGeVector3d& v, const NyGeVector3d* extrusion)
  {
    if (lo.isEqualTo(hi)) return;
    NyGeMatrix3d m;
    m.setCoordSystem(position, u, v, NyGeVector3d(0, 0, 0));
    NyGeExtents3d box(lo, hi);
    box.transformBy(m);
    widen(box, extrusion);
    add(box);
  }

  NyGeExtents3d m_extents;
  ExtAccumContext m_context;
  NyGiConveyorContext* m_pCtx = nullptr;
  NyArray<double> m_deviations;
  const NyGiDeviation* m_pDeviation = nullptr;
  bool m_bArcSegments = false;
  NyGeCircArc3d m_circArc;
};

void NyGiExtAccumImpl::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* v,
                                const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                                const NyGiVertexData*)
{
  if (rows <= 0 || columns <= 0 || !v) return;
  // Meshes are drawn as edges in 2D views: only visible edges count then.
  const bool twoD = !m_pCtx || !m_pCtx->gsView();
  const NyUInt8* edgeVisibility = edgeData ? edgeData->visibility() : nullptr;
  NyGeExtents3d box;
  if (twoD && edgeVisibility)
  {
    NyInt32 e = 0;
    for (NyInt32 r = 0; r < rows; ++r)
      for (NyInt32 c = 0; c + 1 < columns; ++c, ++e)
        if (edgeVisibility[e])
        {
          box.addPoint(v[r * columns + c]);
          box.addPoint(v[r * columns + c + 1]);
        }
    for (NyInt32 c = 0; c < columns; ++c)
      for (NyInt32 r = 0; r + 1 < rows; ++r, ++e)
        if (edgeVisibility[e])
        {
          box.addPoint(v[r * columns + c]);
          box.addPoint(v[(r + 1) * columns + c]);
        }
  }
  else
  {
    (void)faceData;
    for (NyInt32 i = 0; i < rows * columns; ++i)
      box.addPoint(v[i]);
  }
  add(box);
}

void NyGiExtAccumImpl::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                 NyInt32 faceListSize, const NyInt32* faceList, const NyGiEdgeData*,
                                 const NyGiFaceData*, const NyGiVertexData*)
{
  if (numVertices <= 0 || !vertices) return;
  NyGeExtents3d box;
  box.addPoint(vertices[0]);
  NyInt32 i = 0;
  while (i < faceListSize)
  {
    const NyInt32 k = faceList[i];
    if (k >= 1)
    {
      // Indices outside the vertex list or the face list are skipped.
      for (NyInt32 j = 1; j <= k && i + j < faceListSize; ++j)
      {
        const NyInt32 index = faceList[i + j];
        if (index >= 0 && index < numVertices) box.addPoint(vertices[index]);
      }
      i += k + 1;
    }
    else
      i += 1 - k;
  }
  add(box);
}

void NyGiExtAccumImpl::textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                                const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length,
                                bool raw, const NyGiTextStyle* style, const NyGeVector3d* extrusion)
{
  if (!m_pCtx || !style) return;
  NyGePoint3d lo, hi;
  m_pCtx->measureTextBox(style, msg, length, raw ? 4 : 0, lo, hi, nullptr, nullptr);
  addPlaced(lo, hi, position, direction, upVector, extrusion);
}

void NyGiExtAccumImpl::shapeProc(const NyGePoint3d&, const NyGeVector3d&, const NyGeVector3d&, int,
                                 const NyGiTextStyle*, const NyGeVector3d*)
{
  // Shapes are measured once the drawing context can measure shape boxes.
}

void NyGiExtAccumImpl::rasterImageProc(const NyGePoint3d& origin, const NyGeVector3d& u,
                                       const NyGeVector3d& v, const NyGiRasterImage* image,
                                       const NyGePoint2d* boundary, NyUInt32 numBoundaryPoints,
                                       bool, double, double, double)
{
  if (!image) return;
  const double w = image->pixelWidth();
  const double h = image->pixelHeight();
  // Pixel y runs down from the top edge; the outer corner of the first pixel is (-0.5, -0.5).
  NyGeMatrix3d plane;
  plane.setCoordSystem(origin + v * h, u, -v, NyGeVector3d(0, 0, 0));
  auto addPixel = [&](double x, double y)
  { m_extents.addPoint(plane * NyGePoint3d(x + 0.5, y + 0.5, 0.0)); };
  if (numBoundaryPoints == 0 || !boundary)
  {
    addPixel(-0.5, -0.5);
    addPixel(w - 0.5, h - 0.5);
    return;
  }
  if (numBoundaryPoints == 2)
  {
    const NyGePoint2d& a = boundary[0];
    const NyGePoint2d& b = boundary[1];
    addPixel(a.x, a.y);
    addPixel(b.x, b.y);
    addPixel(a.x, b.y);
    addPixel(b.x, a.y);
    return;
  }
  for (NyUInt32 i = 0; i < numBoundaryPoints; ++i)
    addPixel(boundary[i].x, boundary[i].y);
}

void NyGiExtAccumImpl::edgeProc(const NyGiEdge2dArray& edges, const NyGeMatrix3d* xform)
{
  const NyGiFillHatch* hatch = nullptr;
  if (m_pCtx)
  {
    const NyGiFill* fill = m_pCtx->subEntityTraits().fill();
    hatch = NyGiFillHatch::cast(fill);
  }
  if (hatch)
  {
    const auto& loopTypes = hatch->loopTypes();
    bool allSkipped = loopTypes.length() > 0;
    for (NyUInt32 i = 0; i < loopTypes.length() && allSkipped; ++i)
      allSkipped = (loopTypes[i] & 0x8) != 0;
    if (allSkipped) return;
    if (hatch->extents().isValidExtents())
    {
      if (hatch->hatchStyle() == 2) return;
      NyGeExtents3d box = hatch->extents();
      if (xform) box.transformBy(*xform);
      add(box);
      return;
    }
    if (hatch->hatchStyle() == 2) return;
  }
  NyGeExtents3d box;
  for (NyUInt32 i = 0; i < edges.length(); ++i)
  {
    const NyGeCurve2d* curve = edges[i];
    if (!curve) continue;
    NyGeInterval range;
    curve->getInterval(range);
    if (!range.isBounded()) continue;
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    const NyGePoint2d mid2 = curve->evalPoint(lo + 0.5 * (hi - lo));
    NyGePoint3d mid(mid2.x, mid2.y, 0.0);
    if (xform) mid = *xform * mid;
    NyGePoint2dArray samples;
    curve->getSamplePoints(lo, hi, deviation(2, mid), samples, nullptr);
    for (NyUInt32 j = 0; j < samples.length(); ++j)
      box.addPoint(NyGePoint3d(samples[j].x, samples[j].y, 0.0));
  }
  if (!box.isValidExtents()) return;
  if (xform) box.transformBy(*xform);
  add(box);
}

void NyGiExtAccumImpl::plineProc(const NyGiPolyline& pl, const NyGeMatrix3d* xform,
                                 NyUInt32 fromIndex, NyUInt32 numSegs)
{
  NyUInt32 end = 0;
  const NyUInt32 n = pl.numVerts();
  if (numSegs != 0)
    end = fromIndex + numSegs;
  else
  {
    if (n == 0) return;
    end = pl.isClosed() ? n : n - 1;
  }
  NyGeVector3d normal = pl.normal();
  NyGeMatrix3d w = NyGeMatrix3d::planeToWorld(normal);
  bool transformPoints = true;
  if (xform)
  {
    w.preMultBy(*xform);
    normal = *xform * normal;
  }
  else
    transformPoints = !normal.isEqualTo(NyGeVector3d(0, 0, 1));
  const double t = pl.thickness();
  NyGeVector3d extrusionVector;
  const NyGeVector3d* extrusion = nullptr;
  if (std::fabs(t) > 1e-10)
  {
    extrusionVector = normal * t;
    extrusion = &extrusionVector;
  }
  if (xform && !normal.isZeroLength()) normal.normalize();
  const double z0 = pl.elevation();
  auto place = [&](const NyGePoint3d& p) { return transformPoints ? w * p : p; };
  if (numSegs == 0 && n == 1)
  {
    NyGePoint2d p;
    pl.getPointAt(0, p);
    const NyGePoint3d q = place(NyGePoint3d(p.x, p.y, z0));
    polylineProc(1, &q, &normal, extrusion, -1);
    return;
  }
  const double cw = pl.getConstantWidth();
  const bool wide = !(cw >= -kZeroWidth && cw <= kZeroWidth && !pl.hasWidth());
  NyGeExtents3d box;
  for (NyUInt32 i = fromIndex; i < end; ++i)
  {
    const NyGiPolyline::SegType type = pl.segType(i);
    if (type == NyGiPolyline::kArc)
    {
      m_bArcSegments = true;
      NyGeCircArc2d arc2;
      pl.getArcSegAt(i, arc2);
      double sw = cw, ew = cw;
      if (pl.hasWidth()) pl.getWidthsAt(i, sw, ew);
      sw = std::max(sw, 0.0);
      ew = std::max(ew, 0.0);
      const NyGePoint2d c = arc2.center();
      const NyGeVector2d r = arc2.refVec();
      NyGeCircArc3d arc(NyGePoint3d(c.x, c.y, z0),
                        arc2.isClockWise() ? NyGeVector3d(0, 0, -1) : NyGeVector3d(0, 0, 1),
                        NyGeVector3d(r.x, r.y, 0), arc2.radius(), arc2.startAng(), arc2.endAng());
      if (transformPoints) arc.transformBy(w);
      if (!wide || (std::fabs(sw) <= kZeroWidth && std::fabs(ew) <= kZeroWidth))
      {
        NyGeExtents3d arcBox;
        arc.getGeomExtents(arcBox);
        box.addExt(arcBox);
        continue;
      }
      // A wide arc: its samples moved outwards and inwards by half the width there.
      const double radius = arc.radius();
      sw = std::min(sw, 2.0 * radius);
      ew = std::min(ew, 2.0 * radius);
      NyGePoint3dArray samples;
      arc.getSamplePoints(arc.startAng(), arc.endAng(), deviation(0, arc.center()), samples,
                          nullptr);
      const NyUInt32 count = samples.length();
      for (NyUInt32 k = 0; k < count; ++k)
      {
        const double width = count > 1 ? sw + k * (ew - sw) / double(count - 1) : sw;
        const NyGeVector3d offset =
            radius > 0.0 ? (samples[k] - arc.center()) * (width / (2.0 * radius)) : NyGeVector3d();
        box.addPoint(samples[k] + offset);
        box.addPoint(samples[k] - offset);
      }
    }
    else if (type == NyGiPolyline::kLine)
    {
      NyGeLineSeg2d seg;
      pl.getLineSegAt(i, seg);
      double sw = cw, ew = cw;
      if (pl.hasWidth()) pl.getWidthsAt(i, sw, ew);
      if (wide && (std::fabs(sw) > kZeroWidth || std::fabs(ew) > kZeroWidth))
      {
        NyGePoint3d q[4];
        plainQuad(seg.startPoint(), seg.endPoint(), sw, ew, z0, q);
        for (const NyGePoint3d& p : q)
          box.addPoint(place(p));
      }
      else
      {
        const NyGePoint2d s = seg.startPoint();
        const NyGePoint2d e = seg.endPoint();
        box.addPoint(place(NyGePoint3d(s.x, s.y, z0)));
        box.addPoint(place(NyGePoint3d(e.x, e.y, z0)));
      }
    }
    else if (type == NyGiPolyline::kCoincident)
    {
      NyGePoint2d p;
      pl.getPointAt(i, p);
      box.addPoint(place(NyGePoint3d(p.x, p.y, z0)));
    }
  }
  widen(box, extrusion);
  add(box);
}

NY_DEFINE_RTTI_MEMBERS(NyGiExtAccum, NyGiConveyorNode)
NyRxObjectPtr NyGiExtAccum::pseudoConstructor()
{
  return NyRxObjectPtr(static_cast<NyGiExtAccum*>(new NyRxObjectImpl<NyGiExtAccumImpl>()),
                       kNyRxObjAttach);
}
NY_DEFINE_INIT_MEMBERS(NyGiExtAccum, NyGiConveyorNode, &NyGiExtAccum::pseudoConstructor, 0, 0, 0,
                       L"", L"", 0)
