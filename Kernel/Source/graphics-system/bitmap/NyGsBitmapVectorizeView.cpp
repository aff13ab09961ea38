// NyGsBitmapVectorizeView: per-pass set-up of the bitmap view, traits to drawing colour and
// lineweight, and the rasterization of the simplifier's polylines, points and triangles; the
// bitmap module's factories.
#include "Gs/NyGsBitmapVectorizeView.h"

#include "Ge/NyGePoint3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiSubEntityTraitsData.h"
#include "Gs/NyGsBitmapVectorizeDevice.h"
#include "NyCmEntityColor.h"
#include "NyCmTransparency.h"
#include "NyError.h"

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
  }
  applyTraits();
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

void NyGsBitmapVectorizeView::onTraitsModified()
{
  NyGsBaseVectorizeViewDef::onTraitsModified();
  applyTraits();
}

void NyGsBitmapVectorizeView::applyTraits()
{
  const NyGiSubEntityTraitsData& traits = effectiveTraits();
  const NyCmEntityColor& c = traits.trueColor;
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
  NyGsBitmapVectorizeDevice* device = bitmapDevice();
  if (NyGsColorConverter* converter = device ? device->colorConverter() : nullptr)
    if (converter->convertBackgroundColor() || !(traits.drawFlags & 0x80))
      color = (converter->convertColor(rgb) & 0xFFFFFF) | (alpha << 24);
  m_color = color;

  if (!m_lineweightLocked)
  {
    NyInt32 pixels = 0;
    if (traits.lineWeight > 0)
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
    m_lineweight = pixels;
  }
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
    else
      device->drawWideLine(toInt(a.x), toInt(a.y), toInt(b.x), toInt(b.y), m_lineweight, color);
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
