// PDF2dExportGeometry: colours, widths, layer sections, paths, curves and standard-font text of
// the export, written into the current content stream in device units.
#include "export/PDF2dExportGeometry.h"

#include "export/PDF2dExportDevice.h"
#include "export/PdfExportParams.h"

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeEllipArc2d.h"
#include "Ge/NyGeEllipArc3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeMatrix3d.h"
#include "Ge/NyGeNurbCurve3d.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiSubEntityTraitsData.h"
#include "Gi/NyGiTextStyle.h"
#include "NyCmEntityColor.h"
#include "NyError.h"
#include "PDFContentStream.h"
#include "PDFDocument.h"
#include "PDFFont.h"
#include "PDFOCGroupDictionary.h"
#include "PDFPageDictionary.h"
#include "PDFResourceDictionary.h"

#include <cmath>
#include <limits>

namespace QS_PDF_2D_EXPORT
{
using namespace QS_PDF;

namespace
{
// Chord error of sampled curves, in device units.
constexpr double kCurveDeviation = 0.5;
// Helvetica's cap height in text space: a text height h is drawn with the font size h / 0.718.
constexpr double kStandardCapHeight = 0.718;

NyGePoint2d to2d(const NyGePoint3d& p)
{
  return NyGePoint2d(p.x, p.y);
}

// The kit's cap and join values as PDF's: 0 stays 0, 1 becomes 2, anything else 1.
int pdfCapJoin(int value)
{
  return value == 0 ? 0 : (value == 1 ? 2 : 1);
}

// Samples the curve over its interval within the deviation.
void sampleCurve(const NyGeCurve3d& curve, NyGePoint3dArray& points)
{
  NyGeInterval range;
  curve.getInterval(range);
  curve.getSamplePoints(&range, kCurveDeviation, points);
}

// The WinAnsi byte of a character of the standard fonts ('?' for what it cannot show).
char winAnsiByte(wchar_t c)
{
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (c >= 0xA0 && c <= 0xFF) return static_cast<char>(static_cast<unsigned char>(c));
  switch (c)
  {
  case 0x20AC:
    return static_cast<char>(0x80);
  case 0x2013:
    return static_cast<char>(0x96);
  case 0x2014:
    return static_cast<char>(0x97);
  case 0x2018:
    return static_cast<char>(0x91);
  case 0x2019:
    return static_cast<char>(0x92);
  case 0x201C:
    return static_cast<char>(0x93);
  case 0x201D:
    return static_cast<char>(0x94);
  case 0x2022:
    return static_cast<char>(0x95);
  default:
    return '?';
  }
}
} // namespace

NyUInt32 pdfApplyColorPolicy(NyUInt32 color, int policy)
{
  const NyUInt32 top = color & 0xFF000000u;
  const NyUInt32 r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  if (policy == 1) return (r == 255 && g == 255 && b == 255) ? color : top;
  if (policy == 2)
  {
    const NyUInt32 gray = (30 * r + 59 * g + 11 * b) / 100;
    return top | (gray * 0x010101u);
  }
  return color;
}

PDF2dExportGeometry::PDF2dExportGeometry(PDF2dExportDevice* device)
    : m_pDevice(device), m_pContent(nullptr), m_dLineWidth(-std::numeric_limits<double>::infinity())
{
  setOutput(false, true);
}

PDF2dExportGeometry::~PDF2dExportGeometry() = default;

void PDF2dExportGeometry::setParamsHolder(PdfExportParamsHolder* holder)
{
  m_pHolder = holder;
}

NyUInt32 PDF2dExportGeometry::exportFlags() const
{
  if (!m_pHolder) throw NyError(eNullPtr);
  return m_pHolder->params.exportFlags();
}

int PDF2dExportGeometry::colorPolicy() const
{
  return m_pHolder ? m_pHolder->params.colorPolicy() : 0;
}

void PDF2dExportGeometry::setOutput(bool enable, bool clearPage)
{
  m_bOutputEnabled = enable && m_pHolder;
  if (m_bOutputEnabled)
  {
    m_pContent = m_pHolder->contentCommands;
    m_pPage = m_pHolder->currentPage;
    m_bOutputEnabled = m_pContent != nullptr;
  }
  else
  {
    m_pContent = nullptr;
    if (clearPage) m_pPage = nullptr;
  }
}

const NyUInt32* PDF2dExportGeometry::palette(int& count) const
{
  count = 0;
  return m_pDevice ? m_pDevice->getLogicalPalette(count) : nullptr;
}

void PDF2dExportGeometry::setColor(NyUInt32 rgb)
{
  const NyUInt32 color = pdfApplyColorPolicy(rgb & 0x00FFFFFF, colorPolicy());
  if (m_bRgbColorCurrent && color == m_curColor) return;
  m_curColor = color;
  m_bRgbColorCurrent = true;
  if (!m_pContent) return;
  m_pContent->setStrokeColor(static_cast<NyInt32>(color));
  m_pContent->setFillColor(static_cast<NyInt32>(color));
}

void PDF2dExportGeometry::setColorIndex(NyUInt16 index)
{
  int count = 0;
  const NyUInt32* colors = palette(count);
  if (!colors || index >= count) throw NyError(eInvalidIndex);
  // Written as the palette colour in RGB: the indexed colour space keeps no advantage over
  // direct colours on paper, and RGB needs no page resource.
  setColor(colors[index]);
}

void PDF2dExportGeometry::setLineWidth(double width)
{
  if (width == m_dLineWidth) return;
  m_dLineWidth = width;
  if (m_pContent) m_pContent->setLineWidth(std::fabs(width));
}

void PDF2dExportGeometry::setLineCapAndJoin(int cap, int join)
{
  if (cap != m_nLineCap)
  {
    m_nLineCap = cap;
    if (m_pContent) m_pContent->setLineCap(cap);
  }
  if (join != m_nLineJoin)
  {
    m_nLineJoin = join;
    if (m_pContent) m_pContent->setLineJoin(join);
  }
}

void PDF2dExportGeometry::applyTraits(const NyGiSubEntityTraitsData& traits,
                                      double lineweightToDevice)
{
  const NyCmEntityColor& color = traits.trueColor;
  if (color.isByColor())
    setColor(static_cast<NyUInt32>(color.red()) | (static_cast<NyUInt32>(color.green()) << 8) |
             (static_cast<NyUInt32>(color.blue()) << 16));
  else if (color.isByACI() && !color.isForeground() && !color.isNone())
  {
    const NyUInt16 index = static_cast<NyUInt16>(color.colorIndex());
    int count = 0;
    palette(count);
    if (index > 0 && index < count)
      setColorIndex(index);
    else
      setColor(0);
  }
  else
    setColor(0); // the foreground on paper
  // Lineweights are hundredths of a millimetre; negative values (by layer, by block, default)
  // that are still unresolved draw the thinnest line.
  const double width = traits.lineWeight > 0 ? traits.lineWeight * lineweightToDevice : 0.0;
  setLineWidth(width);
  setLineCapAndJoin(1, 1);
  m_bFillAlways = traits.fillType == kNyGiFillAlways;
}

void PDF2dExportGeometry::fillBackground(NyUInt32 rgb, double width, double height)
{
  endLayerSection();
  if (!m_pPage || (rgb & 0x00FFFFFF) == 0xFFFFFF || width <= 0 || height <= 0) return;
  setColor(rgb);
  const NyGePoint2d corners[4] = {NyGePoint2d(0, 0), NyGePoint2d(width, 0),
                                  NyGePoint2d(width, height), NyGePoint2d(0, height)};
  const int saved = m_nFillMode;
  m_nFillMode = 0;
  dcPolygon(4, corners);
  m_nFillMode = saved;
}

void PDF2dExportGeometry::resetPageState()
{
  m_curColor = 0xFFFFFFFF;
  m_curColorIndex = 0;
  m_bRgbColorCurrent = true;
  m_dLineWidth = -std::numeric_limits<double>::infinity();
  m_layerName.empty();
  m_layerName = NyString();
  m_bInLayerSection = false;
  m_openLayerName = NyString();
}

void PDF2dExportGeometry::flushPageState()
{
  endLayerSection();
}

void PDF2dExportGeometry::endLayerSection()
{
  if (m_bInLayerSection && m_pContent) m_pContent->endMarkedContent();
  m_bInLayerSection = false;
  m_layerName = NyString();
  m_openLayerName = NyString();
}

void PDF2dExportGeometry::switchLayerSection()
{
  if (!m_pHolder || !(exportFlags() & PdfExportParams::kLayers)) return;
  if (m_layerName == m_openLayerName) return;
  if (m_bInLayerSection && m_pContent) m_pContent->endMarkedContent();
  m_bInLayerSection = false;
  if (!m_layerName.isEmpty() && m_pContent)
  {
    PDFDocument* document = m_pHolder->document;
    PDFNamePtr name =
        QS_PDF_HELPER_FUNCS::findLayerResourceName(m_layerName, document, PDFDictionaryPtr());
    if (!name)
      name = QS_PDF_HELPER_FUNCS::createLayer(m_layerName, document, PDFDictionaryPtr(),
                                              m_pHolder->isLayerInitiallyVisible(m_layerName) != 0,
                                              false);
    m_pContent->beginMarkedContentProps(pdfNewName(document, "OC"), name);
    m_bInLayerSection = true;
  }
  m_openLayerName = m_layerName;
}

void PDF2dExportGeometry::dcPolyline(NyUInt32 count, const NyGePoint2d* points)
{
  if (!count || !m_pContent) return;
  switchLayerSection();
  m_pContent->moveTo(true, points[0].x, points[0].y);
  if (count == 1) m_pContent->lineTo(points[0].x, points[0].y + 0.0001);
  for (NyUInt32 i = 1; i < count; ++i)
    m_pContent->lineTo(points[i].x, points[i].y);
  m_pContent->stroke();
}

void PDF2dExportGeometry::fillLoop(NyUInt32 count, const NyGePoint2d* points)
{
  m_pContent->moveTo(true, points[0].x, points[0].y);
  for (NyUInt32 i = 1; i < count; ++i)
    m_pContent->lineTo(points[i].x, points[i].y);
}

void PDF2dExportGeometry::dcPolygon(NyUInt32 count, const NyGePoint2d* points)
{
  if (!count || !m_pContent) return;
  if (count < 3)
  {
    const double saved = m_dLineWidth;
    setLineWidth(0);
    switchLayerSection();
    m_pContent->moveTo(true, points[0].x, points[0].y);
    m_pContent->lineTo(points[count - 1].x, points[count - 1].y);
    m_pContent->closeStroke();
    if (saved > 0) setLineWidth(saved);
    return;
  }
  double saved = -1.0;
  if (m_nFillMode == 4 && m_dLineWidth != 0)
  {
    saved = m_dLineWidth;
    setLineWidth(0);
  }
  switchLayerSection();
  fillLoop(count, points);
  switch (m_nFillMode)
  {
  case 1:
    m_pContent->eoFill();
    break;
  case 4:
    m_pContent->closeFillStroke();
    break;
  case 2:
    m_pContent->endPath();
    break;
  default:
    m_pContent->fill();
    break;
  }
  if (saved > 0) setLineWidth(saved);
}

void PDF2dExportGeometry::pushClipBoundary(NyUInt32 loopCount, const int* vertexCounts,
                                           const NyGePoint2d* points)
{
  if (!m_pContent) return;
  m_pContent->saveState();
  NyUInt32 at = 0;
  for (NyUInt32 loop = 0; loop < loopCount; ++loop)
  {
    const int n = vertexCounts[loop];
    if (n <= 0) continue;
    fillLoop(static_cast<NyUInt32>(n), points + at);
    m_pContent->closePath();
    at += static_cast<NyUInt32>(n);
  }
  m_pContent->clip();
  m_pContent->endPath();
}

void PDF2dExportGeometry::popClipBoundary()
{
  if (m_pContent) m_pContent->restoreState();
  // After "Q" the stream's colour and width are those of before the "q".
  m_curColor = 0xFFFFFFFF;
  m_bRgbColorCurrent = true;
  m_dLineWidth = -std::numeric_limits<double>::infinity();
}

void PDF2dExportGeometry::dcCurve(const NyGeCurve3d& curve)
{
  NyGePoint3dArray points;
  sampleCurve(curve, points);
  std::vector<NyGePoint2d> flat;
  flat.reserve(points.length());
  for (const NyGePoint3d& p : points)
    flat.push_back(to2d(p));
  if (!flat.empty()) dcPolyline(static_cast<NyUInt32>(flat.size()), flat.data());
}

// --- Primitives ----------------------------------------------------------------------------

void PDF2dExportGeometry::polylineProc(NyInt32 numPoints, const NyGePoint3d* points,
                                       const NyGeVector3d*, const NyGeVector3d*, NyGsMarker)
{
  if (numPoints <= 0) return;
  std::vector<NyGePoint2d> flat(static_cast<size_t>(numPoints));
  for (NyInt32 i = 0; i < numPoints; ++i)
    flat[static_cast<size_t>(i)] = to2d(points[i]);
  dcPolyline(static_cast<NyUInt32>(numPoints), flat.data());
}

void PDF2dExportGeometry::polygonProc(NyInt32 numPoints, const NyGePoint3d* points,
                                      const NyGeVector3d*, const NyGeVector3d*)
{
  if (numPoints <= 0) return;
  std::vector<NyGePoint2d> flat(static_cast<size_t>(numPoints));
  for (NyInt32 i = 0; i < numPoints; ++i)
    flat[static_cast<size_t>(i)] = to2d(points[i]);
  fillOrOutline(flat);
}

void PDF2dExportGeometry::fillOrOutline(std::vector<NyGePoint2d>& loop)
{
  if (loop.empty()) return;
  if (m_bFillAlways)
  {
    dcPolygon(static_cast<NyUInt32>(loop.size()), loop.data());
    return;
  }
  // Unfilled: the closed outline.
  if (loop.size() > 1 && !loop.front().isEqualTo(loop.back())) loop.push_back(loop.front());
  dcPolyline(static_cast<NyUInt32>(loop.size()), loop.data());
}

void PDF2dExportGeometry::plineProc(const NyGiPolyline& pl, const NyGeMatrix3d* xform,
                                    NyUInt32 fromIndex, NyUInt32 numSegs)
{
  const NyUInt32 n = pl.numVerts();
  if (n == 0) return;
  const NyUInt32 end = numSegs ? fromIndex + numSegs : (pl.isClosed() ? n : n - 1);
  NyGeMatrix3d w = NyGeMatrix3d::planeToWorld(pl.normal());
  if (xform) w.preMultBy(*xform);
  const double z0 = pl.elevation();
  std::vector<NyGePoint2d> path;
  auto add = [&](const NyGePoint3d& p)
  {
    const NyGePoint2d q = to2d(w * p);
    if (path.empty() || !path.back().isEqualTo(q)) path.push_back(q);
  };
  if (numSegs == 0 && n == 1)
  {
    NyGePoint2d p;
    pl.getPointAt(0, p);
    add(NyGePoint3d(p.x, p.y, z0));
  }
  for (NyUInt32 i = fromIndex; i < end && i < n; ++i)
  {
    NyGePoint2d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt((i + 1) % n, b);
    if (pl.segType(i) == NyGiPolyline::kArc)
    {
      NyGeCircArc3d arc;
      pl.getArcSegAt(i, arc);
      // The arc lies in the polyline's plane at its elevation; sample it in output space.
      NyGePoint3dArray points;
      NyGeInterval range;
      arc.getInterval(range);
      const double scale = (w * NyGeVector3d(1, 0, 0)).length();
      arc.getSamplePoints(&range, scale > 1e-12 ? kCurveDeviation / scale : kCurveDeviation,
                          points);
      const bool reversed = points.length() > 1 &&
                            points.first().distanceTo(NyGePoint3d(a.x, a.y, points.first().z)) >
                                points.last().distanceTo(NyGePoint3d(a.x, a.y, points.last().z));
      for (NyUInt32 k = 0; k < points.length(); ++k)
      {
        const NyGePoint3d& p = points[reversed ? points.length() - 1 - k : k];
        add(NyGePoint3d(p.x, p.y, z0));
      }
    }
    else
    {
      add(NyGePoint3d(a.x, a.y, z0));
      add(NyGePoint3d(b.x, b.y, z0));
    }
  }
  if (!path.empty()) dcPolyline(static_cast<NyUInt32>(path.size()), path.data());
}

void PDF2dExportGeometry::xlineProc(const NyGePoint3d& first, const NyGePoint3d& second)
{
  // Infinite lines reach the device already clipped by the view's clipper, when it has one;
  // otherwise they are drawn across a page-sized span around the given points.
  const NyGeVector3d d = (second - first);
  if (d.isZeroLength()) return;
  const NyGeVector3d u = d.normal() * 1e6;
  const NyGePoint2d points[2] = {to2d(first - u), to2d(first + u)};
  dcPolyline(2, points);
}

void PDF2dExportGeometry::rayProc(const NyGePoint3d& base, const NyGePoint3d& through)
{
  const NyGeVector3d d = (through - base);
  if (d.isZeroLength()) return;
  const NyGePoint2d points[2] = {to2d(base), to2d(base + d.normal() * 1e6)};
  dcPolyline(2, points);
}

void PDF2dExportGeometry::meshProc(NyInt32 rows, NyInt32 columns, const NyGePoint3d* vertices,
                                   const NyGiEdgeData*, const NyGiFaceData*, const NyGiVertexData*)
{
  // The wire of the mesh.
  for (NyInt32 r = 0; r < rows; ++r)
    polylineProc(columns, vertices + r * columns, nullptr, nullptr, -1);
  std::vector<NyGePoint3d> column(static_cast<size_t>(rows));
  for (NyInt32 c = 0; c < columns; ++c)
  {
    for (NyInt32 r = 0; r < rows; ++r)
      column[static_cast<size_t>(r)] = vertices[r * columns + c];
    polylineProc(rows, column.data(), nullptr, nullptr, -1);
  }
}

void PDF2dExportGeometry::shellProc(NyInt32 numVertices, const NyGePoint3d* vertices,
                                    NyInt32 faceListSize, const NyInt32* faceList,
                                    const NyGiEdgeData*, const NyGiFaceData*, const NyGiVertexData*)
{
  // Every face as a filled polygon; negative counts are holes, painted with their face.
  std::vector<NyGePoint2d> loop;
  for (NyInt32 i = 0; i < faceListSize;)
  {
    const NyInt32 count = std::abs(faceList[i]);
    loop.clear();
    for (NyInt32 k = 1; k <= count && i + k < faceListSize; ++k)
    {
      const NyInt32 index = faceList[i + k];
      if (index >= 0 && index < numVertices) loop.push_back(to2d(vertices[index]));
    }
    if (faceList[i] > 0 && !loop.empty())
    {
      const int saved = m_nFillMode;
      m_nFillMode = 0;
      fillOrOutline(loop);
      m_nFillMode = saved;
    }
    i += count + 1;
  }
}

void PDF2dExportGeometry::circleProc(const NyGePoint3d& center, double radius,
                                     const NyGeVector3d& normal, const NyGeVector3d*)
{
  if (radius <= 0) return;
  NyGeCircArc3d circle(center, normal.isZeroLength() ? NyGeVector3d::unitZ : normal, radius);
  dcCurve(circle);
}

void PDF2dExportGeometry::circleProc(const NyGePoint3d& first, const NyGePoint3d& second,
                                     const NyGePoint3d& third, const NyGeVector3d*)
{
  NyGeCircArc3d arc(first, second, third);
  NyGeCircArc3d circle(arc.center(), arc.normal(), arc.radius());
  dcCurve(circle);
}

void PDF2dExportGeometry::circularArcProc(const NyGePoint3d& center, double radius,
                                          const NyGeVector3d& normal,
                                          const NyGeVector3d& startVector, double sweepAngle,
                                          NyGiArcType arcType, const NyGeVector3d*)
{
  if (radius <= 0) return;
  const NyGeVector3d n = normal.isZeroLength() ? NyGeVector3d::unitZ : normal;
  NyGeCircArc3d arc(center, n, startVector, radius, 0.0, sweepAngle);
  if (arcType == kNyGiArcSimple)
  {
    dcCurve(arc);
    return;
  }
  NyGePoint3dArray points;
  sampleCurve(arc, points);
  if (arcType == kNyGiArcSector) points.append(center);
  std::vector<NyGePoint2d> flat;
  for (const NyGePoint3d& p : points)
    flat.push_back(to2d(p));
  if (flat.size() > 2) fillOrOutline(flat);
}

void PDF2dExportGeometry::circularArcProc(const NyGePoint3d& start, const NyGePoint3d& point,
                                          const NyGePoint3d& end, NyGiArcType arcType,
                                          const NyGeVector3d* extrusion)
{
  NyGeCircArc3d arc(start, point, end);
  NyGeVector3d ref = start - arc.center();
  double sweep = arc.endAng() - arc.startAng();
  circularArcProc(arc.center(), arc.radius(), arc.normal(), ref, sweep, arcType, extrusion);
}

void PDF2dExportGeometry::ellipArcProc(const NyGeEllipArc3d& ellipArc, const NyGePoint3d*,
                                       NyGiArcType arcType, const NyGeVector3d*)
{
  if (ellipArc.majorRadius() <= 1e-10 || ellipArc.minorRadius() <= 1e-10) return;
  if (arcType == kNyGiArcSimple)
  {
    dcCurve(ellipArc);
    return;
  }
  NyGePoint3dArray points;
  sampleCurve(ellipArc, points);
  if (arcType == kNyGiArcSector) points.append(ellipArc.center());
  std::vector<NyGePoint2d> flat;
  for (const NyGePoint3d& p : points)
    flat.push_back(to2d(p));
  if (flat.size() > 2) fillOrOutline(flat);
}

void PDF2dExportGeometry::nurbsProc(const NyGeNurbCurve3d& nurbs)
{
  dcCurve(nurbs);
}

void PDF2dExportGeometry::polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                                        const NyCmEntityColor*, const NyCmTransparency*,
                                        const NyGeVector3d*, const NyGeVector3d*, const NyGsMarker*,
                                        NyInt32)
{
  for (NyInt32 i = 0; i < numPoints; ++i)
  {
    const NyGePoint2d p = to2d(points[i]);
    dcPolyline(1, &p);
  }
}

// --- Text ----------------------------------------------------------------------------------

void PDF2dExportGeometry::textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                                   const NyGeVector3d& upVector, const wchar_t* msg, NyInt32 length,
                                   bool, const NyGiTextStyle* textStyle, const NyGeVector3d*)
{
  const NyGeVector2d u(direction.x, direction.y), v(upVector.x, upVector.y);
  if (u.length() <= 1e-10 || v.length() <= 1e-10 || !msg) return;
  NyString text;
  if (length < 0)
    text = NyString(msg);
  else
    for (NyInt32 i = 0; i < length && msg[i]; ++i)
      text += msg[i];
  if (text.isEmpty()) return;
  writeStandardFontText(position, direction, upVector, text, textStyle);
}

bool PDF2dExportGeometry::writeStandardFontText(const NyGePoint3d& position,
                                                const NyGeVector3d& direction,
                                                const NyGeVector3d& upVector, const NyString& text,
                                                const NyGiTextStyle* style)
{
  if (!m_pContent || !m_pHolder) return false;
  PDFDocument* document = m_pHolder->document;
  PDFCatalogDictionaryPtr catalog = document->catalog();
  PDFDictionaryPtr pages = pdfFindAs<PDFDictionary>(catalog.get(), "Pages");
  if (!pages) throw PdfException(6);
  PDFDictionaryPtr resources = pdfFindAs<PDFDictionary>(pages.get(), "Resources");
  if (!resources)
  {
    PDFSmartPtr<PDFResourceDictionary> made;
    PDFResourceDictionary::createObject(made, document, true);
    pages->setItem("Resources", made);
    resources = made;
  }
  PDFSmartPtr<PDFFontSubDictionary> fonts =
      pdfSubDictionary<PDFFontSubDictionary>(resources.get(), "Font");
  // One Helvetica for all the text written with standard fonts.
  PDFNamePtr fontName;
  const int helvetica = 0;
  const NyAnsiString baseFont = standardFontName(helvetica);
  for (NyUInt32 i = 0; i < fonts->itemCount() && !fontName; ++i)
  {
    PDFType1Font* font = dynamic_cast<PDFType1Font*>(fonts->valueAt(i).get());
    if (!font) continue;
    PDFNamePtr base = pdfFindAs<PDFName>(font, "BaseFont");
    if (base && base->string() == baseFont) fontName = fonts->keyAt(i);
  }
  if (!fontName)
  {
    PDFSmartPtr<PDFType1Font> font;
    PDFType1Font::createObject(font, document, true);
    font->setBaseFont(helvetica);
    font->setItem("Encoding", pdfNewName(document, "WinAnsiEncoding"));
    fontName = fonts->addResource("F", font);
  }

  // The text matrix maps the glyph square onto the direction and up vectors: the up vector's
  // length is the height of capitals, the direction vector's the width of the character cell.
  const NyGeVector2d u(direction.x, direction.y), v(upVector.x, upVector.y);
  const double height = v.length();
  const double widthFactor = style && style->xScale() > 1e-10 ? style->xScale() : 1.0;
  const double size = height / kStandardCapHeight;
  const NyGeVector2d ua = u.normal() * (size * widthFactor);
  const NyGeVector2d va = v.normal() * size;
  NyAnsiString bytes;
  for (int i = 0; i < text.getLength(); ++i)
    bytes += winAnsiByte(text.getAt(i));
  PDFSmartPtr<PDFLiteralString> shown;
  PDFLiteralString::createObject(shown, document, bytes.c_str(), false);

  switchLayerSection();
  m_pContent->beginText();
  m_pContent->setFont(fontName, 1.0);
  m_pContent->setTextMatrix(ua.x, ua.y, va.x, va.y, position.x, position.y);
  m_pContent->showText(shown);
  m_pContent->endText();
  return true;
}

} // namespace QS_PDF_2D_EXPORT
