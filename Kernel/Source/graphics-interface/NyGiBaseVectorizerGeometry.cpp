// NyGiBaseVectorizer primitives: the gate, the extrusion of the thickness trait, text vectors,
// clip-boundary outlines, and one conveyor call per primitive.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Ge/NyGePlane.h"
#include "Gi/NyGiAbstractClipBoundary.h"
#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiClipBoundary.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiTextStyle.h"
#include "NyGiRasterImage.h"
#include "NyString.h"

namespace
{
const double kZeroThickness = 1e-10;
// Obliquing angles beyond 85 degrees either way are ignored.
const double kMaxOblique = 1.4835298641951802;

// The image a drawable hands as BGRA pixels, read in place.
class BgraImage : public NyGiRasterImage
{
public:
  BgraImage(const NyGiImageBGRA32& image, int transparencyMode)
      : m_image(image), m_transparencyMode(transparencyMode)
  {
  }
  NyUInt32 pixelWidth() const override { return m_image.width; }
  NyUInt32 pixelHeight() const override { return m_image.height; }
  NyUInt32 colorDepth() const override { return 32; }
  NyUInt32 numColors() const override { return 0; }
  NyUInt32 color(NyUInt32) const override { return 0; }
  NyUInt32 paletteDataSize() const override { return 0; }
  void paletteData(NyUInt8*) const override {}
  const NyUInt8* scanLines() const override { return m_image.pixels; }
  void scanLines(NyUInt8* buffer, NyUInt32 firstLine, NyUInt32 lineCount) const override
  {
    if (!m_image.pixels || firstLine >= m_image.height) return;
    const NyUInt32 lines = std::min(lineCount, m_image.height - firstLine);
    const size_t row = size_t(m_image.width) * 4;
    std::memcpy(buffer, m_image.pixels + row * firstLine, row * lines);
  }
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo info;
    info.setBGRA();
    return info;
  }
  NyUInt32 scanLinesAlignment() const override { return 4; }
  int transparencyMode() const override { return m_transparencyMode; }

private:
  NyGiImageBGRA32 m_image;
  int m_transparencyMode;
};
} // namespace

bool NyGiBaseVectorizer::acceptPrimitive()
{
  if (!effectivelyVisible()) return false;
  if (regenAbort()) return false;
  return true;
}

const NyGeVector3d* NyGiBaseVectorizer::extrusion(const NyGeVector3d* normal)
{
  const double t = effectiveTraits().thickness;
  if (!normal || std::fabs(t) <= kZeroThickness) return nullptr;
  m_extrusion = *normal * (t / normal->length());
  return &m_extrusion;
}

const NyGeVector3d* NyGiBaseVectorizer::extrusion(const NyGePoint3d& first,
                                                  const NyGePoint3d& second,
                                                  const NyGePoint3d& third)
{
  const double t = effectiveTraits().thickness;
  if (std::fabs(t) <= kZeroThickness) return nullptr;
  const NyGeVector3d n = (second - first).crossProduct(third - second);
  if (n.isZeroLength()) return nullptr;
  m_extrusion = n.normal() * t;
  return &m_extrusion;
}

void NyGiBaseVectorizer::circle(const NyGePoint3d& center, double radius,
                                const NyGeVector3d& normal)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().circleProc(center, radius, normal, extrusion(&normal));
}

void NyGiBaseVectorizer::circle(const NyGePoint3d& first, const NyGePoint3d& second,
                                const NyGePoint3d& third)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().circleProc(first, second, third, extrusion(first, second, third));
}

void NyGiBaseVectorizer::circularArc(const NyGePoint3d& center, double radius,
                                     const NyGeVector3d& normal, const NyGeVector3d& startVector,
                                     double sweepAngle, NyGiArcType arcType)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                   extrusion(&normal));
}

void NyGiBaseVectorizer::circularArc(const NyGePoint3d& start, const NyGePoint3d& point,
                                     const NyGePoint3d& end, NyGiArcType arcType)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().circularArcProc(start, point, end, arcType, extrusion(start, point, end));
}

void NyGiBaseVectorizer::polyline(NyInt32 numVertices, const NyGePoint3d* vertices,
                                  const NyGeVector3d* normal, NyGsMarker baseSubEntMarker)
{
  if (!acceptPrimitive()) return;
  if (numVertices <= 0 || !vertices) return;
  beforePrimitive();
  if (baseSubEntMarker > 0 && (m_drawContextFlags & 0x100))
  {
    // Every segment gets a marker of its own.
    if (numVertices == 1)
    {
      subEntityTraits().setSelectionMarker(baseSubEntMarker);
      activeGeometry().polylineProc(1, vertices, normal, extrusion(normal), -1);
      return;
    }
    for (NyInt32 i = 0; i + 1 < numVertices; ++i)
    {
      subEntityTraits().setSelectionMarker(baseSubEntMarker + i);
      activeGeometry().polylineProc(2, vertices + i, normal, extrusion(normal), -1);
    }
    return;
  }
  activeGeometry().polylineProc(numVertices, vertices, normal, extrusion(normal), baseSubEntMarker);
}

void NyGiBaseVectorizer::polygon(NyInt32 numVertices, const NyGePoint3d* vertices)
{
  if (!acceptPrimitive()) return;
  if (numVertices <= 0 || !vertices) return;
  beforePrimitive();
  activeGeometry().polygonProc(numVertices, vertices, nullptr, nullptr);
}

void NyGiBaseVectorizer::polygon(NyInt32 numVertices, const NyGePoint3d* vertices,
                                 const NyGeVector3d* normal)
{
  if (!acceptPrimitive()) return;
  if (numVertices <= 0 || !vertices) return;
  beforePrimitive();
  activeGeometry().polygonProc(numVertices, vertices, normal, nullptr);
}

void NyGiBaseVectorizer::pline(const NyGiPolyline& polyline, NyUInt32 fromIndex, NyUInt32 numSegs)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().plineProc(polyline, nullptr, fromIndex, numSegs);
}

void NyGiBaseVectorizer::mesh(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                              const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                              const NyGiVertexData* vertexData)
{
  if (!acceptPrimitive()) return;
  if (rows <= 0 || columns <= 0) return;
  beforePrimitive();
  activeGeometry().meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void NyGiBaseVectorizer::shell(NyInt32 numVertices, const NyGePoint3d* vertices,
                               NyInt32 faceListSize, const NyInt32* faceList,
                               const NyGiEdgeData* edgeData, const NyGiFaceData* faceData,
                               const NyGiVertexData* vertexData)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().shellProc(numVertices, vertices, faceListSize, faceList, edgeData, faceData,
                             vertexData);
}

namespace
{
// The baseline (u) and up (v) vectors of a text from its plane, direction, height, width
// factor, obliquing angle and the two mirror flags.
void textVectors(const NyGeVector3d& normal, const NyGeVector3d& direction, double h, double w,
                 double a, bool mirrorX, bool mirrorY, NyGeVector3d& u, NyGeVector3d& v)
{
  if (std::fabs(h) <= 1e-10)
  {
    h = 1.1e-10;
    w = 1.0;
  }
  else if (std::fabs(w) <= 1e-10)
    w = 1.0;
  u = direction.normal();
  v = normal.crossProduct(direction);
  if (!v.isZeroLength()) v.normalize();
  v *= h;
  u *= h * w;
  if (mirrorX) u = -u;
  if (mirrorY) v = -v;
  if (std::fabs(a) > 1e-10 && (a <= kMaxOblique || 2.0 * M_PI - a <= kMaxOblique))
    v += u * (std::tan(a) / w);
}
} // namespace

void NyGiBaseVectorizer::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                              const NyGeVector3d& direction, double height, double width,
                              double oblique, const NyString& msg)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  NyGiTextStyle& style = *m_pTextStyle;
  m_pContext->getDefaultTextStyle(style);
  NyGeVector3d u, v;
  textVectors(normal, direction, height, width, oblique, style.isBackward(), style.isUpsideDown(),
              u, v);
  style.setTextSize(1.0);
  extraNotification(&position, &u, &v);
  const wchar_t* chars = msg.c_str();
  modelGeometry().textProc(position, u, v, chars, NyInt32(msg.getLength()), true, &style,
                           extrusion(&normal));
}

void NyGiBaseVectorizer::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                              const NyGeVector3d& direction, const wchar_t* msg, NyInt32 length,
                              bool raw, const NyGiTextStyle* textStyle)
{
  if (!acceptPrimitive() || !textStyle) return;
  beforePrimitive();
  NyGeVector3d u, v;
  textVectors(normal, direction, textStyle->textSize(), textStyle->xScale(),
              textStyle->obliquingAngle(), textStyle->isBackward(), textStyle->isUpsideDown(), u,
              v);
  extraNotification(&position, &u, &v);
  NyGiTextStyle& style = *m_pTextStyle;
  style = *textStyle;
  style.setTextSize(1.0);
  style.setXScale(1.0);
  style.setObliquingAngle(0.0);
  style.setBackward(false);
  style.setUpsideDown(false);
  modelGeometry().textProc(position, u, v, msg, length, raw, &style, extrusion(&normal));
}

void NyGiBaseVectorizer::xline(const NyGePoint3d& first, const NyGePoint3d& second)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  modelGeometry().xlineProc2(first, second - first);
}

void NyGiBaseVectorizer::ray(const NyGePoint3d& base, const NyGePoint3d& through)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  modelGeometry().rayProc2(base, through - base);
}

void NyGiBaseVectorizer::nurbs(const NyGeNurbCurve3d& nurbsCurve)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().nurbsProc(nurbsCurve);
}

void NyGiBaseVectorizer::ellipArc(const NyGeEllipArc3d& arc, const NyGePoint3d* endPointOverrides,
                                  NyGiArcType arcType)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().ellipArcProc(arc, endPointOverrides, arcType, nullptr);
}

void NyGiBaseVectorizer::worldLine(const NyGePoint3d points[2])
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  const NyGeMatrix3d toModel = getWorldToModelTransform();
  NyGePoint3d model[2] = {toModel * points[0], toModel * points[1]};
  activeGeometry().polylineProc(2, model, nullptr, nullptr, -1);
}

void NyGiBaseVectorizer::image(const NyGiImageBGRA32& img, const NyGePoint3d& origin,
                               const NyGeVector3d& uVec, const NyGeVector3d& vVec,
                               int transparencyMode)
{
  if (!acceptPrimitive()) return;
  if (img.width == 0 || img.height == 0) return;
  beforePrimitive();
  NyStaticRxObject<BgraImage> wrapper(img, transparencyMode);
  activeGeometry().rasterImageProc(origin, uVec / double(img.width), vVec / double(img.height),
                                   &wrapper, nullptr, 0, transparencyMode != 0, 50.0, 50.0, 0.0);
}

void NyGiBaseVectorizer::edge(const NyGiEdge2dArray& edges)
{
  if (!acceptPrimitive()) return;
  if (edges.isEmpty()) return;
  beforePrimitive();
  activeGeometry().edgeProc(edges, nullptr);
}

void NyGiBaseVectorizer::polypoint(NyInt32 numPoints, const NyGePoint3d* points,
                                   const NyCmEntityColor* colors,
                                   const NyCmTransparency* transparency,
                                   const NyGeVector3d* normals, const NyGsMarker* subEntMarkers,
                                   NyInt32 pointSize)
{
  if (!acceptPrimitive()) return;
  if (numPoints <= 0 || !points) return;
  beforePrimitive();
  const double t = effectiveTraits().thickness;
  std::vector<NyGeVector3d> extrusions;
  if (normals && std::fabs(t) > kZeroThickness)
  {
    extrusions.resize(size_t(numPoints));
    for (NyInt32 i = 0; i < numPoints; ++i)
      extrusions[size_t(i)] = normals[i].normal() * t;
  }
  activeGeometry().polypointProc(numPoints, points, colors, transparency, normals,
                                 extrusions.empty() ? nullptr : extrusions.data(), subEntMarkers,
                                 pointSize);
}

void NyGiBaseVectorizer::polyPolygon(NyUInt32 numIndices, const NyUInt32* numPositions,
                                     const NyGePoint3d* positions, const NyUInt32* numPoints,
                                     const NyGePoint3d* points, const NyCmEntityColor*,
                                     const NyUInt32*, const NyCmEntityColor*,
                                     const NyCmTransparency*)
{
  if (!acceptPrimitive()) return;
  if (!numIndices || !numPositions || !positions || !numPoints || !points) return;
  beforePrimitive();
  // Each polygon i is drawn numPositions[i] times, moved to each of its positions; its loops
  // are closed polygons.
  NyUInt32 loop = 0;
  const NyGePoint3d* loopPoints = points;
  const NyGePoint3d* position = positions;
  std::vector<NyGePoint3d> moved;
  for (NyUInt32 i = 0; i < numIndices; ++i)
  {
    const NyUInt32 count = numPoints[loop++];
    for (NyUInt32 p = 0; p < numPositions[i]; ++p, ++position)
    {
      moved.assign(loopPoints, loopPoints + count);
      for (NyGePoint3d& pt : moved)
        pt += position->asVector();
      activeGeometry().polygonProc(NyInt32(count), moved.data(), nullptr, nullptr);
    }
    loopPoints += count;
  }
}

void NyGiBaseVectorizer::rowOfDots(NyInt32 numPoints, const NyGePoint3d& startPoint,
                                   const NyGeVector3d& dotStep)
{
  if (!acceptPrimitive()) return;
  if (numPoints <= 0) return;
  beforePrimitive();
  activeGeometry().rowOfDotsProc(numPoints, startPoint, dotStep);
}

void NyGiBaseVectorizer::pointCloud(const NyGiPointCloud& cloud)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  activeGeometry().pointCloudProc(cloud, nullptr);
}

void NyGiBaseVectorizer::rasterImageDc(const NyGePoint3d& origin, const NyGeVector3d& u,
                                       const NyGeVector3d& v, const NyGiRasterImage* image,
                                       const NyGePoint2d* boundary, NyUInt32 numBoundaryPoints,
                                       bool transparency, double brightness, double contrast,
                                       double fade)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  modelGeometry().rasterImageProc(origin, u, v, image, boundary, numBoundaryPoints, transparency,
                                  brightness, contrast, fade);
}

void NyGiBaseVectorizer::metafileDc(const NyGePoint3d& origin, const NyGeVector3d& u,
                                    const NyGeVector3d& v, const NyGiMetafile* metafile,
                                    bool dcAligned, bool allowClipping)
{
  if (!acceptPrimitive()) return;
  beforePrimitive();
  modelGeometry().metafileProc(origin, u, v, metafile, dcAligned, allowClipping);
}

void NyGiBaseVectorizer::drawClipBoundaryOutline(const NyGiClipBoundary* boundary,
                                                 const NyGiAbstractClipBoundary* abstractBoundary)
{
  if (!boundary) return;
  if (!boundary->m_bDrawBoundary && !(m_stateFlags & kDrawHiddenAndBounds)) return;
  if (effectiveTraits().drawFlags & 0x40000) return;
  if (!acceptPrimitive()) return;
  beforePrimitive();
  // Boundary space to clip space, then clip space back to the model.
  const NyGeMatrix3d toModel =
      boundary->m_xInverseBlockRefXForm * boundary->m_xToClipSpace.inverse();
  auto segment = [&](const NyGePoint2d& a, const NyGePoint2d& b)
  {
    NyGePoint3d pts[2] = {toModel * NyGePoint3d(a.x, a.y, 0.0),
                          toModel * NyGePoint3d(b.x, b.y, 0.0)};
    activeGeometry().polylineProc(2, pts, nullptr, nullptr, -1);
  };
  auto closedLoop = [&](const NyGePoint2d* pts, NyUInt32 n)
  {
    if (n < 2) return;
    if (n == 2)
    {
      const NyGePoint2d& p0 = pts[0];
      const NyGePoint2d& p1 = pts[1];
      NyGePoint2d corners[4] = {NyGePoint2d(p0.x, p0.y), NyGePoint2d(p0.x, p1.y),
                                NyGePoint2d(p1.x, p1.y), NyGePoint2d(p1.x, p0.y)};
      for (int i = 0; i < 4; ++i)
        segment(corners[i], corners[(i + 1) % 4]);
      return;
    }
    for (NyUInt32 i = 0; i < n; ++i)
      segment(pts[i], pts[(i + 1) % n]);
  };
  const NyGiExtendedClipBoundary* loops =
      abstractBoundary &&
              (abstractBoundary->boundaryKind() == NyGiAbstractClipBoundary::kExtended ||
               abstractBoundary->boundaryKind() == NyGiAbstractClipBoundary::kComplex)
          ? static_cast<const NyGiExtendedClipBoundary*>(abstractBoundary)
          : nullptr;
  if (loops)
  {
    const NyGePoint2dArray& pts = loops->loopPoints();
    const NyGiExtendedClipBoundary::LoopCounts& counts = loops->loopCounts();
    NyUInt32 at = 0;
    for (NyUInt32 i = 0; i < counts.length(); ++i)
    {
      const NyUInt32 n = NyUInt32(counts[i] < 0 ? -counts[i] : counts[i]);
      // Counts that run past the points end the outline.
      if (n > pts.length() - at) break;
      closedLoop(pts.getPtr() + at, n);
      at += n;
    }
  }
  else
    closedLoop(boundary->m_Points.getPtr(), boundary->m_Points.length());
}
