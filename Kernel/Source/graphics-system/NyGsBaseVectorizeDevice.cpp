// NyGsBaseVectorizeDevice: views, invalidation with merged rectangles per overlay, palette,
// output rectangle and the update pass of the base vectorizing device.
#include "Gs/NyGsBaseVectorizeDevice.h"

#include "Gi/NyGiContext.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseModule.h"
#include "Gs/NyGsViewImpl.h"
#include "NyRxDictionary.h"
#include "NyString.h"
#include "NyThreadsCounter.h"
#include "NyVariant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

NY_NO_CONS_DEFINE_MEMBERS(NyGsBaseVectorizeDevice, NyGsDevice)

namespace
{
// Locks a device mutex only while more than one thread works in the kit.
class MtLock
{
public:
  explicit MtLock(NyMutex& mutex) : m_pMutex(NyThreadsCounter::count() >= 2 ? &mutex : nullptr)
  {
    if (m_pMutex) m_pMutex->lock();
  }
  ~MtLock()
  {
    if (m_pMutex) m_pMutex->unlock();
  }
  MtLock(const MtLock&) = delete;
  MtLock& operator=(const MtLock&) = delete;

private:
  NyMutex* m_pMutex;
};

// The drawing context's request to stop regenerating.
bool regenAbortOf(const NyGiContext* context)
{
  return context && context->regenAbort();
}

NyGiContext* sharedDummyContext()
{
  static NyStaticRxObject<NyGiDefaultContext> context;
  return &context;
}

void normalise(NyGsDCRect& rect)
{
  if (rect.m_max.x < rect.m_min.x) std::swap(rect.m_max.x, rect.m_min.x);
  if (rect.m_max.y < rect.m_min.y) std::swap(rect.m_max.y, rect.m_min.y);
}

void unite(NyGsDCRect& a, const NyGsDCRect& b)
{
  a.m_min.x = std::min(a.m_min.x, b.m_min.x);
  a.m_min.y = std::min(a.m_min.y, b.m_min.y);
  a.m_max.x = std::max(a.m_max.x, b.m_max.x);
  a.m_max.y = std::max(a.m_max.y, b.m_max.y);
}

bool isNear(const NyGsDCRect& entry, const NyGsDCRect& rect)
{
  const bool nearX = rect.m_min.x - entry.m_max.x <= 9 && entry.m_min.x - rect.m_max.x <= 9;
  const bool nearY = rect.m_min.y - entry.m_max.y <= 9 && entry.m_min.y - rect.m_max.y <= 9;
  return nearX || nearY;
}

bool rectsEqual(const NyGsDCRect& a, const NyGsDCRect& b)
{
  return a.m_min.x == b.m_min.x && a.m_min.y == b.m_min.y && a.m_max.x == b.m_max.x &&
         a.m_max.y == b.m_max.y;
}

NyInt64 roundChecked(double value)
{
  const double rounded = std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5);
  if (!(rounded < 9223372036854775808.0) || rounded < -9223372036854775808.0)
    throw NyError(eArithmeticOverflow);
  return static_cast<NyInt64>(rounded);
}

NyGsViewImpl* asViewImpl(NyGsView* view)
{
  NyGsViewImpl* impl = NyGsViewImpl::cast(view);
  if (!impl) throw NyError_NotThatKindOfClass(view->isA(), NyGsViewImpl::desc());
  return impl;
}
} // namespace

bool nyGsDeviceProperty(NyGsDevice* device, const wchar_t* name, double& value)
{
  if (!device) return false;
  NySmartPtr<NyRxDictionary> properties = device->properties();
  if (!properties) return false;
  NyRxObjectPtr entry = properties->getAt(NyString(name));
  const NyRxVariant* variant = dynamic_cast<const NyRxVariant*>(entry.get());
  if (!variant) return false;
  switch (variant->type())
  {
  case NyVariant::kBool:
    value = variant->getBool() ? 1.0 : 0.0;
    return true;
  case NyVariant::kInt8:
    value = variant->getInt8();
    return true;
  case NyVariant::kInt16:
    value = variant->getInt16();
    return true;
  case NyVariant::kInt32:
    value = variant->getInt32();
    return true;
  case NyVariant::kInt64:
    value = static_cast<double>(variant->getInt64());
    return true;
  case NyVariant::kDouble:
    value = variant->getDouble();
    return true;
  default:
    return false;
  }
}

void nyGsMergeRect(NyArray<NyGsDCRect>& rects, const NyGsDCRect& rectIn)
{
  if (rects.isEmpty())
  {
    rects.append(rectIn);
    return;
  }
  NyGsDCRect rect = rectIn;
  bool anyNear = false;
  bool removed = true;
  while (removed)
  {
    removed = false;
    NyUInt32 first = rects.length();
    for (NyUInt32 i = 0; i < rects.length();)
    {
      if (!isNear(rects[i], rect))
      {
        ++i;
        continue;
      }
      anyNear = true;
      if (first == rects.length())
      {
        first = i;
        unite(rects[i], rect);
        rect = rects[i];
        ++i;
      }
      else
      {
        unite(rect, rects[i]);
        rects[first] = rect;
        rects.removeAt(i);
        removed = true;
      }
    }
    if (!anyNear) break;
  }
  if (!anyNear) rects.append(rect);
}

NyGsBaseVectorizeDevice::NyGsBaseVectorizeDevice()
{
  m_pUserContext = sharedDummyContext();
  m_overlayData.activate(0);
  setValid(false);
  m_pSelfReference = NyRxObjectImpl<NyGsDeviceSelfReference>::createObject(this);
}

NyGsBaseVectorizeDevice::~NyGsBaseVectorizeDevice()
{
  m_pSelfReference->clear();
  try
  {
    // Views reach the device through the self reference cleared above, so views that outlive
    // the device neither call it nor give it their ids back.
    eraseAllViews();
  }
  catch (...)
  {
  }
}

void NyGsBaseVectorizeDevice::setModule(NyGsModule* module)
{
  m_pModule = module;
}

NyGiContext* NyGsBaseVectorizeDevice::userGiContext() const
{
  return m_pUserContext.get();
}

void NyGsBaseVectorizeDevice::setUserGiContext(NyGiContext* context)
{
  for (NyGsView* view : m_views)
    view->setUserGiContext(context);
  m_pUserContext = context ? context : sharedDummyContext();
}

// Views.

void NyGsBaseVectorizeDevice::prepareView(NyGsViewImpl* view)
{
  if (!(view->clientFlags() & 4))
  {
    if (m_flags & kInvalid)
      view->invalidate();
    else
      view->setViewport(m_outputRect);
  }
  view->setUserGiContext(m_pUserContext.get());
}

void NyGsBaseVectorizeDevice::addView(NyGsView* view)
{
  insertView(numViews(), view);
}

void NyGsBaseVectorizeDevice::insertView(int index, NyGsView* view)
{
  NyGsViewImpl* impl = asViewImpl(view);
  if (impl->baseDevice() != this) throw NyError(eInvalidInput);
  if (m_views.contains(view)) return;
  if (index >= 0 && static_cast<NyUInt32>(index) <= m_views.length())
  {
    m_views.insertAt(index, view);
    view->addRef();
  }
  prepareView(impl);
}

void NyGsBaseVectorizeDevice::releaseViewId(NyGsViewImpl* view)
{
  if (view->clientFlags() & 4) return;
  invalidateViewRect(view, view->viewportDcRect());
  if (!(view->clientFlags() & 8)) giveBackViewId(view->localViewId());
}

bool NyGsBaseVectorizeDevice::eraseView(NyGsView* view)
{
  NyUInt32 index = 0;
  if (!view || !m_views.find(view, index)) return true;
  m_views.removeAt(index);
  if (NyGsViewImpl* impl = NyGsViewImpl::cast(view)) releaseViewId(impl);
  view->release();
  return true;
}

bool NyGsBaseVectorizeDevice::eraseView(int index)
{
  if (index < 0) throw NyError(eInvalidIndex);
  if (static_cast<NyUInt32>(index) >= m_views.length()) return false;
  NyGsView* view = m_views[index];
  if (NyGsViewImpl* impl = NyGsViewImpl::cast(view)) releaseViewId(impl);
  m_views.removeAt(index);
  view->release();
  return true;
}

void NyGsBaseVectorizeDevice::eraseAllViews()
{
  setValid(false);
  for (int i = numViews() - 1; i >= 0; --i)
    eraseView(i);
}

int NyGsBaseVectorizeDevice::numViews() const
{
  return static_cast<int>(m_views.length());
}

NyGsView* NyGsBaseVectorizeDevice::viewAt(int index)
{
  if (index < 0) throw NyError(eInvalidIndex);
  return static_cast<NyUInt32>(index) < m_views.length() ? m_views[index] : nullptr;
}

NyGsViewImpl* NyGsBaseVectorizeDevice::viewImplAt(int index)
{
  NyGsView* view = viewAt(index);
  return view ? asViewImpl(view) : nullptr;
}

NyGsViewImpl* NyGsBaseVectorizeDevice::linkedMainView()
{
  for (NyGsView* view : m_views)
  {
    NyGsViewImpl* impl = asViewImpl(view);
    if (impl->clientFlags() & 2) return impl;
    if (!(impl->clientFlags() & 1)) return nullptr;
  }
  return nullptr;
}

NySmartPtr<NyGsView> NyGsBaseVectorizeDevice::createView(const NyGsViewClientInfo* info,
                                                         bool enableLayerVisibilityPerView)
{
  NyGsBaseModule* module = NyGsBaseModule::cast(m_pModule.get());
  if (!module) throw NyError(eNotApplicable);
  NySmartPtr<NyGsViewImpl> view = module->createView();
  if (!view) throw NyError(eNullObjectPointer);
  view->init(this, info, enableLayerVisibilityPerView);
  return NySmartPtr<NyGsView>(view.get());
}

NyUInt32 NyGsBaseVectorizeDevice::takeViewId()
{
  if (!m_freeViewIds.isEmpty())
  {
    NyUInt32 id = m_freeViewIds.last();
    m_freeViewIds.removeLast();
    return id;
  }
  return m_nextViewId++;
}

void NyGsBaseVectorizeDevice::giveBackViewId(NyUInt32 id)
{
  // A view gives its id back when it is erased and again when it goes: the second time is a
  // no-op, so that one id never reaches two live views.
  if (!isViewIdInUse(id)) return;
  if (id + 1 == m_nextViewId)
    --m_nextViewId;
  else
    m_freeViewIds.append(id);
}

bool NyGsBaseVectorizeDevice::isViewIdInUse(NyUInt32 id) const
{
  return id < m_nextViewId && !m_freeViewIds.contains(id);
}

// Models.

NySmartPtr<NyGsModel> NyGsBaseVectorizeDevice::createModel()
{
  return NySmartPtr<NyGsModel>(NyRxObjectImpl<NyGsBaseModel>::createObject().get());
}

bool NyGsBaseVectorizeDevice::isModelCompatible(NyGsModel* model) const
{
  NyGsBaseModel* baseModel = NyGsBaseModel::cast(model);
  if (!baseModel) return false;
  if (baseModel->numViews() == 0) return true;
  NyGsBaseVectorizeDevice* other = baseModel->viewAt(0)->baseDevice();
  if (!other) return true;
  NyGiContext* mine = m_pUserContext.get();
  NyGiContext* theirs = other->m_pUserContext.get();
  if (mine && theirs && mine != theirs && mine->isPlotGeneration() != theirs->isPlotGeneration() &&
      other->m_pModule.get() == m_pModule.get())
    return false;
  const NyUInt32 cacheBits = kCacheOption1 | kCacheOption2 | kCacheOption3;
  return (other->m_flags & cacheBits) == (m_flags & cacheBits);
}

NyUInt32 NyGsBaseVectorizeDevice::renderTypeOverlay(int renderType) const
{
  static const NyUInt32 overlays[13] = {3, 12, 4, 0, 9, 1, 6, 7, 8, 10, 5, 11, 2};
  if (!(m_flags & kUseOverlays) || renderType < -3 || renderType > 9) return 0;
  return overlays[renderType + 3];
}

NyUInt32 NyGsBaseVectorizeDevice::modelOverlay(NyGsModel* model) const
{
  return renderTypeOverlay(model ? model->renderType() : m_defaultRenderType);
}

void NyGsBaseVectorizeDevice::invalidateModelRect(NyGsModel* model, const NyGsDCRect& rect)
{
  invalidate(1u << modelOverlay(model), rect);
}

void NyGsBaseVectorizeDevice::attachModelOverlay(NyGsViewImpl* view, NyGsModel* model)
{
  const NyUInt32 overlay = modelOverlay(model);
  view->overlays().activate(overlay);
  if (m_overlayData.activate(overlay))
  {
    m_overlayData.setInvalidMask(m_overlayData.invalidMask() | (1u << overlay));
    onOverlayActivated(overlay);
  }
}

void NyGsBaseVectorizeDevice::detachModelOverlay(NyGsViewImpl* view, NyGsModel* model)
{
  const NyUInt32 overlay = modelOverlay(model);
  view->overlays().deactivate(overlay);
  if (m_overlayData.deactivate(overlay)) onOverlayDeactivated(overlay);
}

// Size, palette, background.

void NyGsBaseVectorizeDevice::onSize(const NyGsDCRect& outputRect)
{
  m_outputRect = outputRect;
  for (NyGsView* view : m_views)
  {
    view->setViewport(outputRect);
    if (NyGsViewImpl* impl = NyGsViewImpl::cast(view))
      impl->setDeviceAxisInversion(outputRect.m_max.x < outputRect.m_min.x,
                                   outputRect.m_max.y < outputRect.m_min.y);
  }
  invalidate();
}

void NyGsBaseVectorizeDevice::getSize(NyGsDCRect& outputRect) const
{
  outputRect = m_outputRect;
}

bool NyGsBaseVectorizeDevice::setBackgroundColor(NyUInt32 color)
{
  if (color != m_backgroundColor)
  {
    m_backgroundColor = color;
    invalidate();
  }
  return true;
}

NyUInt32 NyGsBaseVectorizeDevice::getBackgroundColor()
{
  return m_backgroundColor;
}

void NyGsBaseVectorizeDevice::setLogicalPalette(const NyUInt32* palette, int numColors)
{
  if (numColors < 0) numColors = 0;
  if (static_cast<NyUInt32>(numColors) == m_logicalPalette.length())
  {
    bool same = true;
    for (int i = 0; i < numColors && same; ++i)
      same = m_logicalPalette[i] == palette[i];
    if (same) return;
  }
  NyArray<NyUInt32> colors;
  colors.reserve(numColors);
  for (int i = 0; i < numColors; ++i)
    colors.append(palette[i]);
  m_logicalPalette = colors;
  invalidate();
}

const NyUInt32* NyGsBaseVectorizeDevice::getLogicalPalette(int& numColors) const
{
  numColors = static_cast<int>(m_logicalPalette.length());
  return m_logicalPalette.getPtr();
}

NyUInt32 NyGsBaseVectorizeDevice::paletteBackground() const
{
  if (m_pUserContext) return m_pUserContext->paletteBackground();
  if (m_logicalPalette.isEmpty()) throw NyError(eInvalidIndex);
  return m_logicalPalette[0];
}

NyInt64 NyGsBaseVectorizeDevice::outputWidth() const
{
  return roundChecked(std::fabs(static_cast<double>(m_outputRect.m_max.x) -
                                static_cast<double>(m_outputRect.m_min.x)));
}

NyInt64 NyGsBaseVectorizeDevice::outputHeight() const
{
  return roundChecked(std::fabs(static_cast<double>(m_outputRect.m_max.y) -
                                static_cast<double>(m_outputRect.m_min.y)));
}

NyInt64 NyGsBaseVectorizeDevice::outputLeft() const
{
  return std::min(m_outputRect.m_min.x, m_outputRect.m_max.x);
}

NyInt64 NyGsBaseVectorizeDevice::outputBottom() const
{
  return std::min(m_outputRect.m_min.y, m_outputRect.m_max.y);
}

// Invalidation.

bool NyGsBaseVectorizeDevice::supportPartialUpdate() const
{
  return (m_flags2 & kPartialUpdate) != 0;
}

bool NyGsBaseVectorizeDevice::isValid() const
{
  if (m_views.isEmpty()) return (m_flags & kInvalid) == 0;
  for (NyGsView* view : m_views)
  {
    if (view->isVisible() && !view->isValid()) return false;
  }
  return true;
}

void NyGsBaseVectorizeDevice::setValid(bool valid)
{
  m_overlayData.forEach(kNyGsAllOverlays,
                        [](NyUInt32, GsDeviceOverlayData& data)
                        {
                          data.m_invalidRects.clear();
                          data.m_pending = 0;
                        });
  for (NyGsView* view : m_views)
  {
    if (NyGsViewImpl* impl = NyGsViewImpl::cast(view)) impl->clearOverlayRects(kNyGsAllOverlays);
  }
  const NyUInt32 active = m_overlayData.activeMask() & kNyGsAllOverlays;
  if (valid)
  {
    m_flags &= ~kInvalid;
    m_overlayData.setInvalidMask(m_overlayData.invalidMask() & ~active);
  }
  else
  {
    m_flags |= kInvalid;
    m_overlayData.setInvalidMask(m_overlayData.invalidMask() | active);
  }
}

void NyGsBaseVectorizeDevice::invalidate()
{
  if (m_flags & kInvalid) return;
  for (NyGsView* view : m_views)
  {
    if (NyGsViewImpl* impl = NyGsViewImpl::cast(view))
      impl->setViewFlags(impl->viewFlags() | NyGsViewImpl::kInvalid);
  }
  setValid(false);
}

void NyGsBaseVectorizeDevice::invalidate(const NyGsDCRect& rect)
{
  invalidate(kNyGsAllOverlays, rect);
}

void NyGsBaseVectorizeDevice::invalidate(NyUInt32 overlays)
{
  if (!overlays) return;
  const NyUInt32 active = m_overlayData.activeMask();
  m_overlayData.setInvalidMask(m_overlayData.invalidMask() | (overlays & active));
  m_overlayData.forEach(overlays,
                        [](NyUInt32, GsDeviceOverlayData& data)
                        {
                          data.m_invalidRects.clear();
                          data.m_pending = 0;
                        });
  if ((m_overlayData.invalidMask() & active) == active) invalidate();
}

void NyGsBaseVectorizeDevice::invalidate(NyUInt32 overlays, const NyGsDCRect& rectIn)
{
  if ((m_flags & kInvalid) || !overlays) return;
  MtLock lock(m_invalidateLock);
  if (!supportPartialUpdate())
  {
    invalidate(overlays);
    return;
  }
  NyGsDCRect rect = rectIn;
  NyGsDCRect output = m_outputRect;
  normalise(rect);
  normalise(output);
  rect.m_min.x = std::max(rect.m_min.x, output.m_min.x);
  rect.m_min.y = std::max(rect.m_min.y, output.m_min.y);
  rect.m_max.x = std::min(rect.m_max.x, output.m_max.x);
  rect.m_max.y = std::min(rect.m_max.y, output.m_max.y);
  if (rect.m_max.x < rect.m_min.x || rect.m_max.y < rect.m_min.y) return;
  if (rectsEqual(rect, output))
  {
    invalidate(overlays);
    return;
  }
  const NyUInt32 mask = overlays & ~m_overlayData.invalidMask();
  m_overlayData.forEach(mask, [&rect](NyUInt32, GsDeviceOverlayData& data)
                        { nyGsMergeRect(data.m_invalidRects, rect); });
}

void NyGsBaseVectorizeDevice::invalidateViewRect(NyGsViewImpl* view, const NyGsDCRect& rect)
{
  if (view)
    invalidate(view->overlays().activeMask(), rect);
  else
    invalidate(rect);
}

void NyGsBaseVectorizeDevice::invalidatePathRegion(const NyGiPathNode* path)
{
  if (m_flags & kInvalid) return;
  for (NyGsView* view : m_views)
  {
    if (NyGsViewImpl* impl = NyGsViewImpl::cast(view)) impl->invalidatePathRegion(path);
  }
}

// Overlay queries.

int NyGsBaseVectorizeDevice::overlayInvalidState(NyUInt32 overlay) const
{
  if (overlay < kNyGsNumOverlays && (m_overlayData.invalidMask() & (1u << overlay))) return 2;
  const GsDeviceOverlayData* data = m_overlayData.data(overlay);
  if (m_overlayData.isActive(overlay) && data && !data->m_invalidRects.isEmpty()) return 1;
  return 0;
}

bool NyGsBaseVectorizeDevice::hasPendingInvalidAreas(NyUInt32 mask) const
{
  bool found = false;
  m_overlayData.forEach(mask,
                        [&found](NyUInt32, GsDeviceOverlayData& data)
                        {
                          if (!data.m_invalidRects.isEmpty() || data.m_pending) found = true;
                        });
  return found;
}

bool NyGsBaseVectorizeDevice::invalidRectsUnion(NyGsDCRect& rect, NyUInt32 mask) const
{
  bool found = false;
  m_overlayData.forEach(mask,
                        [&](NyUInt32, GsDeviceOverlayData& data)
                        {
                          for (const NyGsDCRect& r : data.m_invalidRects)
                          {
                            if (!found)
                              rect = r;
                            else
                              unite(rect, r);
                            found = true;
                          }
                        });
  return found;
}

bool NyGsBaseVectorizeDevice::isViewRectInvalid(NyGsViewImpl* view, bool whenNoRects,
                                                NyUInt32 mask) const
{
  bool compared = false;
  bool haveViewRect = false;
  NyGsDCRect viewRect;
  for (NyUInt32 overlay = 0; overlay < kNyGsNumOverlays; ++overlay)
  {
    if (!(mask & (1u << overlay)) || !m_overlayData.isActive(overlay)) continue;
    const GsDeviceOverlayData* data = m_overlayData.data(overlay);
    if (!data) continue;
    if (!data->m_invalidRects.isEmpty())
    {
      if (!haveViewRect)
      {
        viewRect = view->viewportDcRect();
        haveViewRect = true;
      }
      for (const NyGsDCRect& r : data->m_invalidRects)
      {
        compared = true;
        if (std::min(r.m_max.x, viewRect.m_max.x) >= std::max(r.m_min.x, viewRect.m_min.x) &&
            std::min(r.m_max.y, viewRect.m_max.y) >= std::max(r.m_min.y, viewRect.m_min.y))
          return true;
      }
    }
    else if (m_overlayData.invalidMask() & (1u << overlay))
    {
      return view->isViewOnDevice();
    }
  }
  return whenNoRects && !compared;
}

void NyGsBaseVectorizeDevice::clearOverlayRects(NyUInt32 mask)
{
  m_overlayData.forEach(mask,
                        [](NyUInt32, GsDeviceOverlayData& data)
                        {
                          data.m_pending = 0;
                          data.m_invalidRects.clear();
                        });
}

void NyGsBaseVectorizeDevice::markOverlayPending(NyUInt32 overlay)
{
  if (GsDeviceOverlayData* data = m_overlayData.data(overlay)) data->m_pending = 1;
}

NyGsBaseVectorizeDevice::GsDeviceOverlayData* NyGsBaseVectorizeDevice::overlayData(NyUInt32 overlay)
{
  if (!m_overlayData.isActive(overlay)) return nullptr;
  GsDeviceOverlayData* data = m_overlayData.data(overlay);
  if (data)
  {
    MtLock lock(m_overlayLock);
    if (data->m_pending) collectViewRects(overlay, *data);
  }
  return data;
}

void NyGsBaseVectorizeDevice::collectViewRects(NyUInt32 overlay, GsDeviceOverlayData& data)
{
  NyArray<NyGsDCRect> gathered;
  for (int i = 0; i < numViews(); ++i)
  {
    NyGsViewImpl* view = viewImplAt(i);
    if (!(view->overlays().activeMask() & (1u << overlay))) continue;
    NyGsViewImpl::GsViewOverlayData* viewData = view->overlays().data(overlay);
    if (!viewData || viewData->m_rects.isEmpty()) continue;
    if (gathered.isEmpty())
      gathered = viewData->m_rects;
    else
      gathered.append(viewData->m_rects);
    viewData->m_rects = NyArray<NyGsDCRect>();
  }
  data.m_pending = 0;
  if (gathered.isEmpty()) return;
  for (const NyGsDCRect& r : data.m_invalidRects)
    nyGsMergeRect(gathered, r);
  data.m_invalidRects = gathered;
}

void NyGsBaseVectorizeDevice::collectViewRects(NyUInt32 mask)
{
  for (NyUInt32 overlay = 0; overlay < kNyGsNumOverlays; ++overlay)
  {
    if (!(mask & (1u << overlay)) || !m_overlayData.isActive(overlay)) continue;
    GsDeviceOverlayData* data = m_overlayData.data(overlay);
    if (data && data->m_pending) collectViewRects(overlay, *data);
  }
}

// The update pass.

void NyGsBaseVectorizeDevice::update(NyGsDCRect* updatedRect)
{
  try
  {
    m_regenThreads = 1;
    m_displayThreads = 1;
    m_flags &= ~(kLinetypeScaleMultiplied | kViewportObjectDependent);
    NyGiContext* ctx = m_pUserContext.get();
    for (int i = 0; i < numViews(); ++i)
    {
      NyGsViewImpl* view = viewImplAt(i);
      if (!(m_flags & kLinetypeScaleMultiplied) &&
          std::fabs(view->linetypeScaleMultiplier() - 1.0) > 1e-10)
        m_flags |= kLinetypeScaleMultiplied;
    }
    // Layers changed since the last update are checked first: a changed one invalidates the
    // views of its model, which then draw in this pass.
    for (int i = 0; i < numViews(); ++i)
      for (NyGsViewImpl::RootDrawableHolder& holder : viewImplAt(i)->rootDrawables())
        if (NyGsBaseModel* model = NyGsBaseModel::cast(holder.m_pModel.get()))
          model->propagateLayerChanges(this);
    if (supportPartialUpdate() || (m_flags2 & kTwoPhaseUpdate))
    {
      if (updatedRect) m_flags2 &= ~(kMtRegen | kMtDisplay);
      if (updatedRect)
      {
        GsDeviceOverlayData* data0 = overlayData(0);
        if ((data0 && !data0->m_invalidRects.isEmpty()) ||
            updatedRect->m_max.x >= updatedRect->m_min.x)
          m_flags2 &= ~kTiming;
      }
      const bool timing = (m_flags2 & kTiming) != 0;
      if (timing)
        for (NyUInt64& word : m_timing)
          word = 0;
      updateGeometry();
      if (timing) m_timing[1] = 0;
      if (m_flags2 & kGeometryOnly)
      {
        if (timing) m_timing[0] = m_timing[2] = 0;
        return;
      }
      updateScreen();
      if (timing)
      {
        double word1 = 0.0;
        double word2 = -word1;
        m_timing[0] = 0;
        static_assert(sizeof(double) == sizeof(NyUInt64), "timing words hold doubles");
        std::memcpy(&m_timing[2], &word2, sizeof word2);
      }
    }
    else
    {
      for (int i = 0; i < numViews(); ++i)
      {
        NyGsViewImpl* view = viewImplAt(i);
        if (!view->isVisible() || view->modelRootCount() == 0 || view->isValid()) continue;
        if (numViews() > 1) view->commitFrozenLayers();
        for (NyGsViewImpl::RootDrawableHolder& holder : view->rootDrawables())
        {
          if (!holder.m_pRootNode && holder.m_drawableId) view->rootNodeOf(holder);
        }
      }
      m_flags2 &= ~kTiming;
      const NyUInt32 savedMulti = m_flags & kMultiViewPass;
      if (numViews() >= 2)
        m_flags |= kMultiViewPass;
      else
        m_flags &= ~kMultiViewPass;
      try
      {
        for (int i = 0; i < numViews(); ++i)
        {
          if (regenAbortOf(ctx)) break;
          NyGsViewImpl* view = viewImplAt(i);
          if (view->isVisible() && view->isViewOnDevice() && !view->isValid()) view->update();
        }
      }
      catch (...)
      {
        m_flags = (m_flags & ~kMultiViewPass) | savedMulti;
        throw;
      }
      m_flags = (m_flags & ~kMultiViewPass) | savedMulti;
    }
    collectViewRects(kNyGsAllOverlays);
    if (regenAbortOf(ctx)) return;
    if (updatedRect && !invalidRectsUnion(*updatedRect, kNyGsAllOverlays))
    {
      *updatedRect = m_outputRect;
      normalise(*updatedRect);
    }
    setValid(true);
  }
  catch (...)
  {
    setValid(true);
  }
}

void NyGsBaseVectorizeDevice::updateGeometry()
{
  const int n = numViews();
  NyGiContext* ctx = m_pUserContext.get();
  NyArray<NyGsViewImpl*> work;
  for (int j = 0; j < n; ++j)
  {
    if (regenAbortOf(ctx)) break;
    NyGsViewImpl* view = viewImplAt(j);
    if (view->isValid()) continue;
    bool skip = false;
    if (view->isVisible())
    {
      view->commitFrozenLayers();
      if (view->isValid())
        skip = true;
      else
        work.append(view);
    }
    if (skip) continue;
    if (regenAbortOf(ctx))
      view->setViewFlags(view->viewFlags() | NyGsViewImpl::kRegenPending);
    else
      view->setViewFlags(view->viewFlags() & ~NyGsViewImpl::kRegenPending);
  }
  for (NyGsViewImpl* view : work)
  {
    for (NyGsViewImpl::RootDrawableHolder& holder : view->rootDrawables())
    {
      if (!holder.m_pRootNode && holder.m_drawableId) view->rootNodeOf(holder);
    }
  }
  const NyUInt32 savedMulti = m_flags & kMultiViewPass;
  if (work.length() >= 2)
    m_flags |= kMultiViewPass;
  else
    m_flags &= ~kMultiViewPass;
  try
  {
    for (NyGsViewImpl* view : work)
      view->runGeometryPass();
  }
  catch (...)
  {
    m_flags = (m_flags & ~kMultiViewPass) | savedMulti;
    throw;
  }
  m_flags = (m_flags & ~kMultiViewPass) | savedMulti;
  for (int j = 0; j < n && j < numViews(); ++j)
    viewImplAt(j)->clearModelInvalidMarks();
  collectViewRects(kNyGsAllOverlays);
}

void NyGsBaseVectorizeDevice::updateScreen()
{
  const int n = numViews();
  if (n == 0) return;
  for (int i = 0; i < n; ++i)
  {
    NyGsViewImpl* view = viewImplAt(i);
    if (view->isValid()) continue;
    displayViewAndMarkAbort(view, view->isVisible() && view->isViewOnDevice());
  }
}

void NyGsBaseVectorizeDevice::displayViewAndMarkAbort(NyGsViewImpl* view, bool display)
{
  if (display) view->runDisplayPass();
  NyUInt32 flags = view->viewFlags();
  if (regenAbortOf(m_pUserContext.get()))
    flags |= NyGsViewImpl::kRegenPending | NyGsViewImpl::kInvalid;
  else
    flags &= ~(NyGsViewImpl::kRegenPending | NyGsViewImpl::kInvalid);
  view->setViewFlags(flags);
}
