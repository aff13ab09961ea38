// NyGsBitmapVectorizeView: per-pass set-up of the bitmap view, traits to drawing colour and
// lineweight, and the rasterization of the simplifier's polylines, points and triangles; the
// bitmap module's factories.
#include "Gs/NyGsBitmapVectorizeView.h"

#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiSubEntityTraitsData.h"
#include "Gi/NyGiTextEngine.h"
#include "Gs/NyExExtendedLineWeightStyleClient.h"
#include "Gs/NyGsBitmapVectorizeDevice.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"
#include "NyError.h"
#include "NyPsPlotStyleServices.h"
#include "NyRasterProcessor.h"

#include <algorithm>
#include <cmath>
#include <limits>

const wchar_t kBitmapModuleName[] = L"WinBitmap.qxv";

NyRxModule* createBitmapModule(const NyString& moduleName)
{
  return NyRxStaticModule<BitmapModule>::createModule(moduleName);
}

NySmartPtr<NyGsBaseVectorizeDevice> BitmapModule::createDeviceObject()
{
  return NyRxObjectImpl<ExBitmap2ScreenDevice, NyGsBaseVectorizeDevice>::createObject();
}

NySmartPtr<NyGsViewImpl> BitmapModule::createViewObject()
{
  return NyRxObjectImpl<ExGsBitmapVectorizeView, NyGsViewImpl>::createObject();
}

NySmartPtr<NyGsBaseVectorizeDevice> BitmapModule::createBitmapDeviceObject()
{
  return NyRxObjectImpl<ExBitmapDevice, NyGsBaseVectorizeDevice>::createObject();
}

NySmartPtr<NyGsViewImpl> BitmapModule::createBitmapViewObject()
{
  return createViewObject();
}

namespace
{
NyInt32 toInt(double v)
{
  const NyInt64 r = NyGsBitmapVectorizeDevice::roundPixel(v);
  if (r > std::numeric_limits<NyInt32>::max()) return std::numeric_limits<NyInt32>::max();
  if (r < std::numeric_limits<NyInt32>::min()) return std::numeric_limits<NyInt32>::min();
  return static_cast<NyInt32>(r);
}
} // namespace

namespace
{
// Fills the pieces of a wide polyline: polygons as triangles, round caps and joins as discs.
class NyExBitmapExtendedLineWeightStyleClient : public NyExExtendedLineWeightStyleClient
{
public:
  NyExBitmapExtendedLineWeightStyleClient(NyGsBitmapVectorizeDevice* device, NyUInt32 color)
      : m_pDevice(device), m_color(color)
  {
  }
  bool fillPolygon(const NyGePoint3d* p, int count) override
  {
    m_pDevice->fillTriangle(toInt(p[0].x), toInt(p[0].y), toInt(p[1].x), toInt(p[1].y),
                            toInt(p[2].x), toInt(p[2].y), m_color);
    if (count == 4)
      m_pDevice->fillTriangle(toInt(p[0].x), toInt(p[0].y), toInt(p[2].x), toInt(p[2].y),
                              toInt(p[3].x), toInt(p[3].y), m_color);
    return true;
  }
  bool fillRound(const NyGePoint3d& point, const NyGeVector3d&, double radius) override
  {
    m_pDevice->fillDisc(toInt(point.x), toInt(point.y), m_color, radius);
    return true;
  }

private:
  NyGsBitmapVectorizeDevice* m_pDevice;
  NyUInt32 m_color;
};
} // namespace

NyGsBitmapVectorizeView::NyGsBitmapVectorizeView()
{
  const double deviations[5] = {0.5, 0.5, 0.5, 0.5, 0.5};
  setDeviation(deviations);
}

NyGsBitmapVectorizeView::~NyGsBitmapVectorizeView()
{
  deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid());
}

NyGsBitmapVectorizeDevice* NyGsBitmapVectorizeView::bitmapDevice() const
{
  return dynamic_cast<NyGsBitmapVectorizeDevice*>(baseDevice());
}

void NyGsBitmapVectorizeView::setMode(RenderMode mode)
{
  if (mode == kHiddenLine)
  {
    NyGsBitmapVectorizeDevice* device = bitmapDevice();
    if (!device || !device->hiddenLineFlag()) mode = kWireframe;
  }
  else if (mode > kHiddenLine)
    mode = kWireframe;
  NyGsBaseVectorizeViewDef::setMode(mode);
}

void NyGsBitmapVectorizeView::getSnapShot(NySmartPtr<NyGiRasterImage>& image,
                                          const NyGsDCRect& region)
{
  if (NyGsBitmapVectorizeDevice* device = bitmapDevice())
    device->getSnapShot(image, region, this);
  else
    throw NyError(eNotImplementedYet);
}

void NyGsBitmapVectorizeView::beginViewVectorization()
{
  NyGsBaseVectorizeViewDef::beginViewVectorization();
  // The vectorizer hands out device coordinates; this view is its own conveyor's end.
  double front = 0.0, back = 0.0;
  depthRange(front, back, 0, 15);
  setEyeToOutputTransform(eyeToScreenMatrix(0, front, back));
  deviceOutput().setDestGeometry(*this);
  setDrawContext(this);
  const double deviations[5] = {0.5, 0.5, 0.5, 0.5, 0.5};
  setDeviation(deviations);

  NyGiContext* ctx = NyGsBaseVectorizer::context();
  m_lineSmoothing = ctx && ctx->lineSmoothing() && NyGsBaseVectorizeView::mode() == k2DOptimized;
  m_transparency = !(ctx && ctx->isPlotGeneration());
  m_pointsUseLineweight = true;
  m_drawErrors.clear();
  NyGsBitmapVectorizeDevice* bitmap = bitmapDevice();
  m_pConverter = bitmap ? bitmap->colorConverter() : nullptr;
  m_cache.clear();

  // With several views each draws only into its own rectangle of the device.
  NyGsBitmapVectorizeDevice* device = bitmapDevice();
  if (device && device->numViews() > 1)
  {
    NyGePoint2d lowerLeft, upperRight;
    NyGsBaseVectorizeView::getViewport(lowerLeft, upperRight);
    const NyGsDCRect& out = device->outputRect();
    const double w = std::fabs(double(out.m_max.x - out.m_min.x));
    const double h = std::fabs(double(out.m_max.y - out.m_min.y));
    NyInt64 x0 = nyGsRoundToDC(w * lowerLeft.x), x1 = nyGsRoundToDC(w * upperRight.x);
    NyInt64 y0 = nyGsRoundToDC(h * lowerLeft.y), y1 = nyGsRoundToDC(h * upperRight.y);
    if (out.m_max.y < out.m_min.y)
    {
      y0 = NyInt64(h) - y0;
      y1 = NyInt64(h) - y1;
    }
    device->setClipRectangle(std::min(x0, x1), std::max(y0, y1), std::max(x0, x1),
                             std::min(y0, y1));
    loadClipMask(*device);
  }
  applyTraits();
}

void NyGsBitmapVectorizeView::loadClipMask(NyGsBitmapVectorizeDevice& device)
{
  NyIntArray counts;
  NyArray<NyGsDCPoint> points;
  NyGsBaseVectorizeView::viewportClipRegion(counts, points);
  if (counts.isEmpty())
  {
    device.clearClipMask();
    return;
  }
  // The mask covers the clip rectangle just set, one byte a pixel.
  const NyGsDCRect& clip = device.clipRect();
  if (clip.m_min.x >= clip.m_max.x || clip.m_min.y >= clip.m_max.y)
    m_maskBytes.clear();
  else
  {
    const NyInt64 w = clip.m_max.x - clip.m_min.x + 1, h = clip.m_max.y - clip.m_min.y + 1;
    if (w != m_maskWidth || h != m_maskHeight || m_maskBytes.isEmpty())
    {
      m_maskWidth = static_cast<NyInt32>(w);
      m_maskHeight = static_cast<NyInt32>(h);
      m_maskBytes.resize(static_cast<NyUInt32>(w * h));
    }
  }
  if (m_maskBytes.isEmpty())
  {
    device.clearClipMask();
    return;
  }
  std::fill(m_maskBytes.begin(), m_maskBytes.end(), NyUInt8(0));
  device.setClipMask(clip.m_min.x, clip.m_min.y, m_maskWidth, m_maskHeight, m_maskBytes.data());
  // Each loop toggles the bytes it covers, so the mask ends as the even-odd union of the loops.
  m_maskPass = true;
  NyUInt32 start = 0;
  std::vector<NyGePoint3d> loop;
  for (NyUInt32 c = 0; c < counts.length(); ++c)
  {
    const NyInt32 n = counts[c];
    if (n < 0 || start + NyUInt32(n) > points.length()) break;
    loop.clear();
    for (NyInt32 k = 0; k < n; ++k)
      loop.emplace_back(double(points[start + k].x), double(points[start + k].y), 1.0);
    start += NyUInt32(n);
    if (loop.size() >= 3) NyGiGeometrySimplifier::polygonOut(NyInt32(loop.size()), loop.data());
    if (counts.length() > 1)
      for (NyUInt8& b : m_maskBytes)
        b = b == 3 ? 0 : (b == 2 ? 1 : b);
  }
  m_maskPass = false;
}

void NyGsBitmapVectorizeView::endViewVectorization()
{
  if (NyGsBitmapVectorizeDevice* device = bitmapDevice())
  {
    device->clearClipMask();
    device->setClipRectangle(0, device->height(), NyInt64(device->width()) - 1, 1);
  }
  m_lineSmoothing = false;
  NyGsBaseVectorizeViewDef::endViewVectorization();
}

void NyGsBitmapVectorizeView::reportDrawError(NyDbStub* drawableId, const NyError& error)
{
  // The drawable is skipped; the rest of the picture is drawn.
  m_drawErrors.push_back({drawableId, error.description()});
}

NyUInt32 NyGsBitmapVectorizeView::cachedColor(NyUInt32 color)
{
  if (!m_pConverter) return color;
  // Most recently used first; a converter is asked once per colour in a run of primitives.
  for (std::size_t i = 0; i < m_cache.size(); ++i)
    if (m_cache[i].first == color)
    {
      const std::pair<NyUInt32, NyUInt32> hit = m_cache[i];
      m_cache.erase(m_cache.begin() + static_cast<std::ptrdiff_t>(i));
      m_cache.insert(m_cache.begin(), hit);
      return hit.second;
    }
  const NyUInt32 value = m_pConverter->convertColor(color);
  if (m_cache.size() == 4) m_cache.pop_back();
  m_cache.insert(m_cache.begin(), {color, value});
  return value;
}

void NyGsBitmapVectorizeView::onTraitsModified()
{
  NyGsBaseVectorizeViewDef::onTraitsModified();
  applyTraits();
}

void NyGsBitmapVectorizeView::applyTraits()
{
  const NyGiSubEntityTraitsData& traits = effectiveTraits();
  // With a plot style the colour and lineweight come from its record.
  const NyPsPlotStyleData* style = m_plotStyleMode ? &renderedPlotStyle() : nullptr;
  const NyCmEntityColor& c = style ? style->color : traits.trueColor;
  NyUInt32 rgb = m_color & 0xFFFFFF;
  const NyUInt32 method = c.color() >> 24;
  if ((method & ~4u) == 0xC3)
  {
    int count = 0;
    const NyUInt32* palette = paletteColors(&count);
    const NyInt32 index = c.colorIndex();
    // An index past the palette keeps the previous colour.
    if (palette && index >= 0 && index < count) rgb = palette[index] & 0xFFFFFF;
  }
  else
    rgb = NyUInt32(c.red()) | (NyUInt32(c.green()) << 8) | (NyUInt32(c.blue()) << 16);
  const NyUInt32 alpha =
      m_transparency && traits.transparency.isByAlpha() ? traits.transparency.alpha() : 255;
  NyUInt32 color = rgb | (alpha << 24);
  if (m_pConverter && (m_pConverter->convertBackgroundColor() || !(traits.drawFlags & 0x80)))
    color = (cachedColor(rgb) & 0xFFFFFF) | (alpha << 24);
  m_color = color;

  if (!m_lineweightLocked)
  {
    NyInt64 pixels = 0;
    if (style)
    {
      const double width = millimetresToPixels(style->lineweight);
      pixels = width > 0.0 ? NyGsBitmapVectorizeDevice::roundPixel(width) : 0;
    }
    else if (traits.lineWeight > 0)
    {
      try
      {
        pixels = lineweightToPixels(static_cast<NyUInt32>(traits.lineWeight));
      }
      catch (const NyError&)
      {
        pixels = 0;
      }
    }
    m_lineweight = static_cast<NyInt32>(std::min<NyInt64>(pixels, 0x7FFFFFFF));
  }
  // A plot style's end style 4 and join style 5 (and every traits-drawn line) take the
  // defaults: round.
  m_endStyle = style && style->end_style != 4 ? style->end_style : 2;
  m_joinStyle = style && style->join_style != 5 ? style->join_style : 2;
}

void NyGsBitmapVectorizeView::polylineOut(NyInt32 numPoints, const NyGePoint3d* points)
{
  NyGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device || numPoints <= 0 || !points) return;
  applyTraits();
  const NyUInt32 color = m_color;
  if (numPoints == 1 || (numPoints == 2 && points[0].isEqualTo(points[1])))
  {
    if (m_pointsUseLineweight && m_lineweight > 1)
      device->fillDisc(toInt(points[0].x), toInt(points[0].y), color, m_lineweight * 0.5);
    else
      device->drawPoint(NyGsBitmapVectorizeDevice::roundPixel(points[0].x),
                        NyGsBitmapVectorizeDevice::roundPixel(points[0].y), color);
    return;
  }
  for (NyInt32 i = 0; i + 1 < numPoints; ++i)
  {
    const NyGePoint3d& a = points[i];
    const NyGePoint3d& b = points[i + 1];
    if (m_lineweight < 2)
    {
      if (m_lineSmoothing)
        device->drawSmoothLine(color, a.x, a.y, b.x, b.y);
      else
        device->drawLine(toInt(a.x), toInt(a.y), toInt(b.x), toInt(b.y), color);
    }
    else if (m_endStyle == 2 && m_joinStyle == 2)
      device->drawWideLine(toInt(a.x), toInt(a.y), toInt(b.x), toInt(b.y), m_lineweight, color);
    else
    {
      // Square, flat or pointed ends and sharp joins: the whole polyline at once.
      NyExBitmapExtendedLineWeightStyleClient client(device, color);
      client.setNormal(NyGeVector3d(0, 0, 1));
      client.setStyles(m_endStyle, m_joinStyle);
      client.processLineWeightStyle(points, numPoints, m_lineweight * 0.5);
      return;
    }
  }
}

void NyGsBitmapVectorizeView::polygonOut(NyInt32 numPoints, const NyGePoint3d* points,
                                         const NyGeVector3d* normal)
{
  applyTraits();
  NyGiGeometrySimplifier::polygonOut(numPoints, points, normal);
}

void NyGsBitmapVectorizeView::meshFacesOut(NyInt32 rows, NyInt32 columns,
                                           const NyGePoint3d* vertices)
{
  applyTraits();
  NyGiGeometrySimplifier::meshFacesOut(rows, columns, vertices);
}

void NyGsBitmapVectorizeView::triangleOut(const NyInt32* indices, const NyGeVector3d*)
{
  NyGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device) return;
  const NyGePoint3d* v = vertexList();
  const NyGePoint3d &a = v[indices[0]], &b = v[indices[1]], &c = v[indices[2]];
  if (m_maskPass)
  {
    device->fillMaskTriangle(toInt(a.x), toInt(a.y), toInt(b.x), toInt(b.y), toInt(c.x),
                             toInt(c.y));
    return;
  }
  if (device->hasSourceImage())
  {
    device->fillTexturedTriangle(toInt(a.x), toInt(a.y), a, toInt(b.x), toInt(b.y), b, toInt(c.x),
                                 toInt(c.y), c, int(m_color >> 24));
    return;
  }
  device->fillTriangle(toInt(a.x), toInt(a.y), toInt(b.x), toInt(b.y), toInt(c.x), toInt(c.y),
                       m_color);
}

void NyGsBitmapVectorizeView::polypointProc(NyInt32 numPoints, const NyGePoint3d* points,
                                            const NyCmEntityColor* colors,
                                            const NyCmTransparency* transparency,
                                            const NyGeVector3d* normals,
                                            const NyGeVector3d* extrusions,
                                            const NyGsMarker* subEntMarkers, NyInt32 pointSize)
{
  if (pointSize <= 0)
  {
    NyGiGeometrySimplifier::polypointProc(numPoints, points, colors, transparency, normals,
                                          extrusions, subEntMarkers, pointSize);
    return;
  }
  // Every point becomes a disc of the point size.
  applyTraits();
  const bool locked = m_lineweightLocked, useLw = m_pointsUseLineweight;
  const NyInt32 lw = m_lineweight;
  m_lineweightLocked = true;
  m_pointsUseLineweight = true;
  m_lineweight = pointSize;
  try
  {
    NyGiGeometrySimplifier::polypointProc(numPoints, points, colors, transparency, normals,
                                          extrusions, subEntMarkers, pointSize);
  }
  catch (...)
  {
    m_lineweightLocked = locked;
    m_pointsUseLineweight = useLw;
    m_lineweight = lw;
    throw;
  }
  m_lineweightLocked = locked;
  m_pointsUseLineweight = useLw;
  m_lineweight = lw;
}

bool NyGsBitmapVectorizeView::initTexture(const NyGePoint3d& origin, const NyGeVector3d& u,
                                          const NyGeVector3d& v, const NyGiRasterImage* image,
                                          bool transparency, double brightness, double contrast,
                                          double fade)
{
  NyGsBitmapVectorizeDevice* device = bitmapDevice();
  if (!device || !image) return false;
  applyTraits();
  // Transparency only where the image can have it: a transparent palette index, or alpha.
  const NyUInt32 depth = image->colorDepth();
  if (!((depth < 9 && image->transparentColor() >= 0) || depth == 32)) transparency = false;
  NyGiRasterImagePtr used(image);
  const bool adjusted = std::fabs(brightness - 50.0) > 1e-10 ||
                        std::fabs(contrast - 50.0) > 1e-10 || std::fabs(fade) > 1e-10;
  if (!NyGsBitmapVectorizeDevice::isDirectImage(image) || adjusted)
  {
    NySmartPtr<NyRasterImageImpl> target = NyRxObjectImpl<NyRasterImageImpl>::createObject();
    target->m_width = image->pixelWidth();
    target->m_height = image->pixelHeight();
    target->m_depth = transparency ? 32 : 24;
    if (transparency)
      target->m_format.setBGRA();
    else
      target->m_format.setBGR();
    target->m_alignment = 4;
    int count = 0;
    const NyUInt32* palette = device->getLogicalPalette(count);
    const NyUInt32 fadeColor = palette && count > 0 ? palette[0] : 0;
    used = image->convert(true, fadeColor, false, false, brightness, contrast, fade, false,
                          target.get(), false);
  }
  if (!used) return false;
  device->setSourceImageTransform(used.get(), transparency, origin, u, v);
  return true;
}

void NyGsBitmapVectorizeView::uninitTexture()
{
  if (NyGsBitmapVectorizeDevice* device = bitmapDevice()) device->releaseSourceImage();
}

void NyGsBitmapVectorizeView::textProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                                       const NyGeVector3d& upVector, const wchar_t* msg,
                                       NyInt32 length, bool raw, const NyGiTextStyle* textStyle,
                                       const NyGeVector3d* extrusion)
{
  if (!textStyle || !msg) return;
  nyGiDrawText(*this, NyGsBaseVectorizer::context(), position, direction, upVector, msg, length,
               raw, *textStyle, extrusion);
}

void NyGsBitmapVectorizeView::shapeProc(const NyGePoint3d& position, const NyGeVector3d& direction,
                                        const NyGeVector3d& upVector, int shapeNumber,
                                        const NyGiTextStyle* textStyle,
                                        const NyGeVector3d* extrusion)
{
  if (!textStyle) return;
  nyGiDrawShape(*this, NyGsBaseVectorizer::context(), position, direction, upVector, shapeNumber,
                *textStyle, extrusion);
}
