// NyGsPaperLayoutHelperImpl: the layout helper of a paper layout: view records, placement of the
// floating views on the sheet, display rules and following the layout's viewports.
#include "NyGsLayoutHelperImpl.h"

#include "ClippingBoundaryBuilder.h"

#include "Ge/NyGeMatrix3d.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbViewport.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"

#include <algorithm>
#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyGsPaperLayoutHelperImpl, NyGsPaperLayoutHelper)

namespace
{
constexpr double kZero = 1e-10;

bool hasSize(const NyDbViewport* viewport)
{
  return std::fabs(viewport->getViewHeight()) > kZero && std::fabs(viewport->getWidth()) > kZero &&
         std::fabs(viewport->getHeight()) > kZero;
}

// A viewport is off when it is switched off or has no place in its layout's list.
bool isViewportOn(const NyDbViewport* viewport)
{
  return viewport->isSwitchedOn() && viewport->getNumber() > 0;
}

NyGsDCRectDouble deviceRect(const NyGeMatrix3d& toDevice, const NyGePoint2d& lowerLeft,
                            const NyGePoint2d& upperRight)
{
  const NyGePoint3d a = toDevice * NyGePoint3d(lowerLeft.x, lowerLeft.y, 0);
  const NyGePoint3d b = toDevice * NyGePoint3d(upperRight.x, upperRight.y, 0);
  NyGsDCRectDouble rect;
  rect.m_min = {a.x, a.y};
  rect.m_max = {b.x, b.y};
  return rect;
}
} // namespace

NyGsPaperLayoutHelperPtr createPaperLayoutHelper(NyGsDevice* device, const NyDbObjectId& layoutId)
{
  if (!device) throw NyError(eNullPtr);
  NySmartPtr<NyGsPaperLayoutHelperImpl> helper =
      NyRxObjectImpl<NyGsPaperLayoutHelperImpl>::createObject();
  helper->internal().bind(device, layoutId);
  return NyGsPaperLayoutHelperPtr(helper.get());
}

NyGsPaperLayoutHelperImpl::~NyGsPaperLayoutHelperImpl()
{
  try
  {
    detachLinks();
    if (m_pOverlay && m_int.m_pDevice && m_overallIndex < m_int.m_pDevice->numViews())
    {
      const NyDbObjectId id(
          nyGsViewLinkInfo(m_int.m_pDevice->viewAt(m_overallIndex)).viewportObjectId);
      NyDbObjectPtr overall = id.openObject(NyDb::kForRead, true);
      if (!overall.isNull() && nyDbGsViewOf(overall.get()) == m_pOverlay.get())
        nyDbGsSetViewOf(overall.get(), nullptr);
    }
  }
  catch (const NyError&)
  {
  }
}

void NyGsPaperLayoutHelperImpl::markDirty()
{
  m_ruleSets[0].m_rules |= kDistributionDirty;
  m_ruleSets[1].m_rules |= kDistributionDirty;
}

void NyGsPaperLayoutHelperImpl::linkView(NyGsView* view)
{
  if (m_int.linksEnabled()) nyDbGsLinkView(m_links, view, this);
}

void NyGsPaperLayoutHelperImpl::unlinkView(NyGsView* view)
{
  if (m_int.linksEnabled()) nyDbGsUnlinkView(m_links, view);
}

void NyGsPaperLayoutHelperImpl::addView(NyGsView* view)
{
  dev()->addView(view);
  growRecords();
  if (!(m_ruleSets[0].m_rules & kNoDistributionYet) &&
      !(m_ruleSets[1].m_rules & kNoDistributionYet) && !m_records.isEmpty())
    m_records.last().m_flags |= kAddedLate;
  markDirty();
  linkView(view);
}

void NyGsPaperLayoutHelperImpl::growRecords()
{
  const NyUInt32 n = static_cast<NyUInt32>(dev()->numViews());
  if (m_records.length() < n) m_records.resize(n);
}

void NyGsPaperLayoutHelperImpl::insertView(int index, NyGsView* view)
{
  dev()->insertView(index, view);
  const NyUInt32 at =
      std::min<NyUInt32>(static_cast<NyUInt32>(std::max(index, 0)), m_records.length());
  m_records.insertAt(at, ViewRecord());
  if (!(m_ruleSets[0].m_rules & kNoDistributionYet) &&
      !(m_ruleSets[1].m_rules & kNoDistributionYet))
    m_records[at].m_flags |= kAddedLate;
  markDirty();
  linkView(view);
}

bool NyGsPaperLayoutHelperImpl::eraseView(int index)
{
  NyGsDevice* device = dev();
  if (index < 0 || index >= device->numViews()) return false;
  unlinkView(device->viewAt(index));
  if (!device->eraseView(index)) return false;
  if (static_cast<NyUInt32>(index) < m_records.length())
  {
    if (!(m_records[index].m_flags & kBeyondLimit)) markDirty();
    m_records.removeAt(index);
  }
  if (index < m_overallIndex) --m_overallIndex;
  return true;
}

bool NyGsPaperLayoutHelperImpl::eraseView(NyGsView* view)
{
  NyGsDevice* device = dev();
  for (int i = 0; i < device->numViews(); ++i)
    if (device->viewAt(i) == view) return eraseView(i);
  return false;
}

void NyGsPaperLayoutHelperImpl::eraseAllViews()
{
  detachLinks();
  dev()->eraseAllViews();
  m_records.clear();
  markDirty();
}

NySmartPtr<NyGsView> NyGsPaperLayoutHelperImpl::overallView() const
{
  NyGsDevice* device = dev();
  if (m_overallIndex < 0 || m_overallIndex >= device->numViews()) return NyGsViewPtr();
  return NyGsViewPtr(device->viewAt(m_overallIndex));
}

void NyGsPaperLayoutHelperImpl::makeViewOverall(NyGsView* view)
{
  m_overallIndex = indexOf(view);
}

bool NyGsPaperLayoutHelperImpl::skipsInPointSearch(int index) const
{
  if (index == m_overallIndex) return true;
  NyGsDevice* device = dev();
  return m_pOverlay && index == device->numViews() - 1 && device->viewAt(index) == m_pOverlay.get();
}

int NyGsPaperLayoutHelperImpl::fallbackViewIndex() const
{
  return m_overallIndex < dev()->numViews() ? m_overallIndex : -1;
}

void NyGsPaperLayoutHelperImpl::linkViewToViewport(NyGsView* view, const NyDbViewport* viewport)
{
  linkViewToViewport(indexOf(view), viewport);
}

void NyGsPaperLayoutHelperImpl::linkViewToViewport(int index, const NyDbViewport* viewport)
{
  NyGsDevice* device = dev();
  if (index < 0 || index >= device->numViews() || !viewport) throw NyError(eInvalidInput);
  growRecords();
  NyGsView* view = device->viewAt(index);
  nyGsCopyViewParameters(viewport, view);
  view->clearFrozenLayers();
  NyDbObjectIdArray frozen;
  viewport->getFrozenLayers(frozen);
  for (NyUInt32 i = 0; i < frozen.length(); ++i)
    view->freezeLayer(frozen[i].stub());

  ViewRecord& record = m_records[index];
  const NyGePoint3d centre = viewport->getCenterPoint();
  const double w = viewport->getWidth(), h = viewport->getHeight();
  record.m_lowerLeft = NyGePoint2d(centre.x - w / 2, centre.y - h / 2);
  record.m_upperRight = NyGePoint2d(centre.x + w / 2, centre.y + h / 2);

  NyGsViewPtr overall = overallView();
  if (!overall) return;
  const NyDbObjectId overallId(nyGsViewLinkInfo(overall.get()).viewportObjectId);
  if (overallId == viewport->objectId()) return;

  const bool nonRect = viewport->getNonRectClipFlag();
  const NyDbObjectId clipId = viewport->getClipEntityId();
  bool clipLayerFrozen = false;
  if (nonRect && clipId.isValid())
  {
    NyDbObjectPtr clip = clipId.openObject();
    if (const NyDbEntity* entity = NyDbEntity::cast(clip.get()))
    {
      NyDbObjectPtr layer = entity->layerId().openObject();
      const NyDbLayerTableRecord* record = NyDbLayerTableRecord::cast(layer.get());
      clipLayerFrozen = record && record->isFrozen();
    }
  }
  bool ownLayerFrozenInOverall = false;
  NyDbObjectPtr overallObject = overallId.openObject(NyDb::kForRead, true);
  if (const NyDbViewport* overallViewport = NyDbViewport::cast(overallObject.get()))
    ownLayerFrozenInOverall = overallViewport->isLayerFrozen(viewport->layerId());
  if (nonRect && !ownLayerFrozenInOverall && !clipLayerFrozen)
  {
    record.m_flags |= kClipDirty;
    record.m_clipEntity = clipId;
  }
  else
  {
    record.m_loopSizes.clear();
    record.m_loopPoints.clear();
  }
  const bool on = isViewportOn(viewport);
  record.m_flags = on ? (record.m_flags & ~kOff) : (record.m_flags | kOff);
  record.m_flags = view->isVisible() != on ? (record.m_flags | kVisibilityDiffers)
                                           : (record.m_flags & ~kVisibilityDiffers);
  if (!(record.m_flags & kPassedTests))
    record.m_flags = on ? (record.m_flags | kShown) : (record.m_flags & ~kShown);
}

NySmartPtr<NyGsView> NyGsPaperLayoutHelperImpl::addViewportView(const NyDbViewport* viewport)
{
  return insertViewportView(-1, viewport);
}

NySmartPtr<NyGsView> NyGsPaperLayoutHelperImpl::insertViewportView(int index,
                                                                   const NyDbViewport* viewport)
{
  if (!viewport) throw NyError(eInvalidInput);
  NyGsViewLinkInfo info;
  if (NyGiContextForDbDatabase* ctx = m_int.context())
    ctx->fillViewLinkInfo(viewport->objectId(), info);
  else
    info.viewportObjectId = viewport->objectId().stub();
  info.viewportFlags |= 1;
  NyGsViewPtr view = createView(&info, false);
  view->setClearColor(0);
  if (index < 0)
    addView(view.get());
  else
    insertView(index, view.get());
  linkViewToViewport(view.get(), viewport);
  if (NyDbDatabase* db = m_int.m_pDb)
  {
    NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject();
    view->addRootDrawable(block.get(), m_int.m_pModel.get());
  }
  makeViewActive(view.get());
  return view;
}

void NyGsPaperLayoutHelperImpl::setViewportDisplayRule(int rule, int modes, int setting, int value)
{
  NyUInt32 test = 0, hide = 0;
  switch (rule)
  {
  case 1:
    test = kTestOffScreen, hide = kHideOffScreen;
    break;
  case 2:
    test = kTestSize, hide = kHideSmall;
    break;
  case 4:
    test = kTestLimit, hide = kHideBeyondLimit;
    break;
  default:
    return;
  }
  for (int mode = 0; mode < 2; ++mode)
  {
    if (!(modes & (1 << mode))) continue;
    RuleSet& set = m_ruleSets[mode];
    set.m_rules = setting != 0 ? (set.m_rules | test) : (set.m_rules & ~test);
    set.m_rules = setting == 3 ? (set.m_rules | hide) : (set.m_rules & ~hide);
    if (rule == 2) set.m_minSize = static_cast<NyUInt32>(value);
  }
  markDirty();
}

void NyGsPaperLayoutHelperImpl::attachLinks()
{
  if (!m_int.linksEnabled()) return;
  NyGsDevice* device = dev();
  for (int i = 0; i < device->numViews(); ++i)
    nyDbGsLinkView(m_links, device->viewAt(i), this);
  m_int.m_pCallback = this;
  m_knownViewports.clear();
  for (int i = 0; i < device->numViews(); ++i)
    m_knownViewports.append(NyDbObjectId(nyGsViewLinkInfo(device->viewAt(i)).viewportObjectId));
  NyDbObjectPtr object = m_int.m_layoutId.openObject();
  if (const NyDbLayout* layout = NyDbLayout::cast(object.get()))
    m_activeViewportId = layout->activeViewportId();
  if (m_int.m_pDb) m_maxActVp = m_int.m_pDb->getMAXACTVP();
}

void NyGsPaperLayoutHelperImpl::detachLinks()
{
  if (!m_int.m_pDevice || !m_int.linksEnabled()) return;
  nyDbGsUnlinkAll(m_links);
  m_int.m_pCallback = nullptr;
}

void NyGsPaperLayoutHelperImpl::objectModified(const NyDbObject* object)
{
  onLayoutObjectModified(object);
}

void NyGsPaperLayoutHelperImpl::viewportsChanged()
{
  onViewportsChanged();
}

void NyGsPaperLayoutHelperImpl::onLayoutObjectModified(const NyDbObject* object)
{
  if (object && object->objectId() == m_int.m_layoutId) followLayout(true);
}

void NyGsPaperLayoutHelperImpl::onViewportsChanged()
{
  followLayout(false);
}

void NyGsPaperLayoutHelperImpl::followLayout(bool fromLayout)
{
  if (!m_int.linksEnabled() || !m_int.m_pDevice) return;
  NyDbDatabase* db = m_int.m_pDb;
  if (!fromLayout && db) m_maxActVp = db->getMAXACTVP();
  NyGsDevice* device = dev();
  NyDbObjectPtr object = m_int.m_layoutId.openObject();
  const NyDbLayout* layout = NyDbLayout::cast(object.get());
  if (!layout) return;
  NyGsViewPtr overall = overallView();
  const NyDbObjectId overallId(nyGsViewLinkInfo(overall.get()).viewportObjectId);
  NyDbObjectIdArray viewports;
  layout->getViewportArray(viewports);
  bool made = false;
  for (NyUInt32 i = 0; i < viewports.length(); ++i)
  {
    const NyDbObjectId id = viewports[i];
    if (id == overallId || m_knownViewports.contains(id)) continue;
    NyDbObjectPtr vpObject = id.openObject();
    const NyDbViewport* viewport = NyDbViewport::cast(vpObject.get());
    if (!viewport || !hasSize(viewport)) continue;
    const int active = m_int.m_activeIndex;
    NyGsView* view = nyDbGsViewOf(viewport);
    if (!view)
    {
      NyGsViewPtr made1 = m_pOverlay ? insertViewportView(indexOf(m_pOverlay.get()), viewport)
                                     : addViewportView(viewport);
      view = made1.get();
      made = true;
    }
    if (!isViewportOn(viewport) && view->isVisible()) view->hide();
    m_knownViewports.append(id);
    m_int.m_activeIndex = std::min(active, device->numViews() - 1);
  }
  if ((made || fromLayout) && db) m_maxActVp = db->getMAXACTVP();
  const NyDbObjectId active = layout->activeViewportId();
  if (active != m_activeViewportId)
  {
    setActiveViewport(active);
    m_activeViewportId = active;
  }
}

void NyGsPaperLayoutHelperImpl::onSize(const NyGsDCRect& outputRect)
{
  dev()->onSize(outputRect);
  placeViews();
}

void NyGsPaperLayoutHelperImpl::placeViews()
{
  NyGsDevice* device = dev();
  if (device->numViews() <= 1) return;
  NyGsViewPtr overall = overallView();
  if (!overall) return;
  growRecords();
  const NyGeMatrix3d toDevice = overall->worldToDeviceMatrix();
  for (int i = 0; i < device->numViews(); ++i)
  {
    NyGsView* view = device->viewAt(i);
    if (i == m_overallIndex || view == m_pOverlay.get()) continue;
    view->setViewport(deviceRect(toDevice, m_records[i].m_lowerLeft, m_records[i].m_upperRight));
  }
}

void NyGsPaperLayoutHelperImpl::update(NyGsDCRect* updatedRect)
{
  NyGsDevice* device = dev();
  NyDbDatabase* db = m_int.m_pDb;
  if (device->numViews() > 0 && db)
  {
    growRecords();
    NyGsViewPtr overall = overallView();
    NyDbObjectPtr object = m_int.m_layoutId.openObject();
    const NyDbLayout* layout = NyDbLayout::cast(object.get());
    const bool plotting = m_int.isPlotting();
    double scale = 0.0;
    if (overall && (db->getLWDISPLAY() || plotting))
      scale = nyGsLineweightToDcScale(overall.get(), db, layout, plotting);
    if (overall)
    {
      overall->setLineweightToDcScale(scale);
      overall->setLinetypeScaleMultiplier(1.0);
      overall->setClearColor(1);
    }
    if (device->numViews() > 1 && overall && layout)
    {
      arrangeOverlay(overall.get(), layout);
      prepareViews(overall.get(), layout->getPSLTSCALE(), scale);
    }
  }
  device->update(updatedRect);
  if (device->numViews() > 1 && db)
  {
    NyGsViewPtr overall = overallView();
    NyDbObjectPtr object = m_int.m_layoutId.openObject();
    const NyDbLayout* layout = NyDbLayout::cast(object.get());
    NyGiContextForDbDatabase* ctx = m_int.context();
    if (overall && layout)
    {
      NyDbObjectPtr block = layout->getBlockTableRecordId().openObject();
      if (block && m_drawViewportsFirst)
      {
        overall->addRootDrawable(block.get(), m_int.m_pModel.get());
        if (ctx && ctx->isSet(NyGiContextForDbDatabase::kFlag0x100) && m_pOverlay)
        {
          removeOverlay();
          setOverallLink(layout, overall.get());
        }
      }
      else if (block && m_pOverlay && ctx && ctx->isSet(NyGiContextForDbDatabase::kFlag0x80))
        m_pOverlay->addRootDrawable(block.get(), m_int.m_pModel.get());
    }
  }
}

void NyGsPaperLayoutHelperImpl::setOverallLink(const NyDbLayout* layout, NyGsView* view)
{
  NyDbObjectPtr overallViewport = layout->overallVportId().openObject();
  if (overallViewport) nyDbGsSetViewOf(overallViewport.get(), view);
}

void NyGsPaperLayoutHelperImpl::removeOverlay()
{
  NyGsDevice* device = dev();
  for (int i = 0; i < device->numViews(); ++i)
  {
    if (device->viewAt(i) != m_pOverlay.get()) continue;
    device->eraseView(i);
    if (static_cast<NyUInt32>(i) < m_records.length()) m_records.removeAt(i);
    break;
  }
  m_pOverlay = nullptr;
}

void NyGsPaperLayoutHelperImpl::arrangeOverlay(NyGsView* overall, const NyDbLayout* layout)
{
  NyGiContextForDbDatabase* ctx = m_int.context();
  const bool first = layout->drawViewportsFirst();
  const bool usesOverlay = ctx && ctx->isSet(NyGiContextForDbDatabase::kFlag0x80);
  const bool forced = ctx && ctx->isSet(NyGiContextForDbDatabase::kFlag0x100);
  const bool missing = !m_pOverlay;
  NyDbObjectPtr block = layout->getBlockTableRecordId().openObject();
  if (!block) return;
  NyGsModel* model = m_int.m_pModel.get();
  const bool change = (usesOverlay && !first && missing) || (first && forced) ||
                      (!forced && m_drawViewportsFirst != first);
  NyDbObjectPtr overallViewport = layout->overallVportId().openObject();
  if (change)
  {
    bool created = false;
    if (missing)
    {
      NyGsViewLinkInfo info;
      if (ctx) ctx->fillViewLinkInfo(layout->overallVportId(), info);
      info.viewportFlags = 0xE;
      info.clientId = nyGsViewLinkInfo(overall).clientId;
      m_pOverlay = createView(&info, true);
      m_pOverlay->setClearColor(0);
      if (first) m_pOverlay->addRootDrawable(block.get(), model);
      created = true;
    }
    auto append = [&]()
    {
      dev()->addView(m_pOverlay.get());
      growRecords();
      if (overallViewport) nyDbGsSetViewOf(overallViewport.get(), m_pOverlay.get());
    };
    if (usesOverlay)
    {
      if (first)
        overall->eraseRootDrawable(block.get());
      else if (!created)
        m_pOverlay->eraseRootDrawable(block.get());
      if (created) append();
    }
    else if (first)
    {
      overall->eraseRootDrawable(block.get());
      append();
    }
    else
    {
      overall->addRootDrawable(block.get(), model);
      removeOverlay();
      if (overallViewport) nyDbGsSetViewOf(overallViewport.get(), overall);
    }
  }
  else
  {
    if (first)
      overall->eraseRootDrawable(block.get());
    else if (usesOverlay && m_pOverlay)
      m_pOverlay->eraseRootDrawable(block.get());
    if (overallViewport && !nyDbGsViewOf(overallViewport.get()))
      nyDbGsSetViewOf(overallViewport.get(),
                      (first || usesOverlay) && m_pOverlay ? m_pOverlay.get() : overall);
  }
  m_drawViewportsFirst = first;
  if ((first || usesOverlay) && m_pOverlay) overall->viewParameters(m_pOverlay.get());
}

void NyGsPaperLayoutHelperImpl::prepareViews(NyGsView* overall, bool psltscale,
                                             double lineweightScale)
{
  NyGsDevice* device = dev();
  const int n = device->numViews();
  m_mode = m_int.isPlotting() ? 1 : 0;
  NyUInt32& rules = m_ruleSets[m_mode].m_rules;
  if (rules & kTestOffScreen)
  {
    NyGsDCRect rect;
    device->getSize(rect);
    m_deviceMin = NyGePoint2d(double(std::min(rect.m_min.x, rect.m_max.x)),
                              double(std::min(rect.m_min.y, rect.m_max.y)));
    m_deviceMax = NyGePoint2d(double(std::max(rect.m_min.x, rect.m_max.x)),
                              double(std::max(rect.m_min.y, rect.m_max.y)));
  }
  if ((rules & kTestLimit) && m_maxActVp != m_lastMaxActVp)
  {
    markDirty();
    m_lastMaxActVp = m_maxActVp;
  }
  m_pairs.clear();
  m_pairs.resize(n, std::make_pair(static_cast<NyGsView*>(nullptr), -1));
  rules &= ~(kSawLate | kSawUntested);

  const NyGeMatrix3d toDevice = overall->worldToDeviceMatrix();
  NyGiContextForDbDatabase* ctx = m_int.context();
  for (int i = 0; i < n; ++i)
  {
    NyGsView* view = device->viewAt(i);
    if (i == m_overallIndex || view == m_pOverlay.get()) continue;
    ViewRecord& record = m_records[i];
    const NyGsDCRectDouble rect = deviceRect(toDevice, record.m_lowerLeft, record.m_upperRight);
    view->setViewport(rect);
    const double paperWidth = record.m_upperRight.x - record.m_lowerLeft.x;
    m_pairs[i] = std::make_pair(view, i);
    testView(view, record);
    view->setLinetypeScaleMultiplier(
        std::fabs(paperWidth) > kZero && psltscale ? view->fieldWidth() / paperWidth : 1.0);
    if (record.m_flags & kClipDirty)
    {
      ClippingBoundaryBuilder builder(ctx);
      if (builder.build(record.m_clipEntity))
      {
        record.m_loopSizes = builder.loopSizes();
        record.m_loopPoints = builder.loopPoints();
      }
      else
      {
        record.m_loopSizes.clear();
        record.m_loopPoints.clear();
      }
      record.m_flags &= ~kClipDirty;
    }
    if (!record.m_loopSizes.isEmpty())
    {
      NyGePoint2dArray points;
      for (NyUInt32 k = 0; k < record.m_loopPoints.length(); ++k)
      {
        const NyGePoint3d p = toDevice * record.m_loopPoints[k];
        points.append(NyGePoint2d(p.x, p.y));
      }
      view->setViewportClipRegion(static_cast<int>(record.m_loopSizes.length()),
                                  record.m_loopSizes.getPtr(), points.getPtr());
    }
    view->setLineweightToDcScale(lineweightScale);
  }
  if ((m_ruleSets[0].m_rules | m_ruleSets[1].m_rules) & kDistributionDirty) distributeLimit();
  if (rules & kSawUntested) rebalance();
  applyVisibility();
}

void NyGsPaperLayoutHelperImpl::testView(NyGsView* view, ViewRecord& record)
{
  NyUInt32& rules = m_ruleSets[m_mode].m_rules;
  NyGsDCRectDouble rect;
  view->getViewport(rect);
  const double minX = std::min(rect.m_min.x, rect.m_max.x),
               maxX = std::max(rect.m_min.x, rect.m_max.x);
  const double minY = std::min(rect.m_min.y, rect.m_max.y),
               maxY = std::max(rect.m_min.y, rect.m_max.y);
  if (rules & kTestOffScreen)
  {
    const bool outside = maxX < m_deviceMin.x || minX > m_deviceMax.x || maxY < m_deviceMin.y ||
                         minY > m_deviceMax.y;
    record.m_flags = outside ? (record.m_flags | kOffScreen) : (record.m_flags & ~kOffScreen);
  }
  else
    record.m_flags &= ~kOffScreen;
  if (rules & kTestSize)
  {
    const double minSize = m_ruleSets[m_mode].m_minSize;
    const bool small = (maxX - minX) < minSize || (maxY - minY) < minSize;
    record.m_flags = small ? (record.m_flags | kTooSmall) : (record.m_flags & ~kTooSmall);
  }
  else
    record.m_flags &= ~kTooSmall;
  if (record.m_flags & kAddedLate) rules |= kSawLate;
  if (!(record.m_flags & kPassedTests)) rules |= kSawUntested;
}

void NyGsPaperLayoutHelperImpl::distributeLimit()
{
  const NyUInt32 both = m_ruleSets[0].m_rules | m_ruleSets[1].m_rules;
  const int limit = (both & kTestLimit) && m_maxActVp != 0 ? m_maxActVp - 1 : dev()->numViews() - 1;
  int counter = 0;
  const NyUInt32 kBlocked = kOff | kOffScreen | kTooSmall;
  // One counting pass: records that pass the filter and the condition take the next place.
  auto pass = [&](bool backwards, auto filter, auto condition)
  {
    bool leftOver = false;
    const int n = static_cast<int>(m_pairs.length());
    for (int k = 0; k < n; ++k)
    {
      const int i = backwards ? n - 1 - k : k;
      if (!m_pairs[i].first) continue;
      NyUInt32& flags = m_records[m_pairs[i].second].m_flags;
      if (!filter(flags)) continue;
      if (!condition(flags))
      {
        leftOver = true;
        continue;
      }
      flags = counter < limit ? (flags & ~kBeyondLimit) : (flags | kBeyondLimit);
      ++counter;
    }
    return leftOver;
  };
  auto any = [](NyUInt32) { return true; };
  auto free = [&](NyUInt32 f) { return !(f & (kBlocked | kBeyondLimit)); };
  bool leftOver = false;
  if (m_ruleSets[m_mode].m_rules & kSawLate)
    leftOver |= pass(
        true, [](NyUInt32 f) { return (f & kAddedLate) != 0; }, free);
  leftOver |= pass(
      false, [](NyUInt32 f) { return !(f & kAddedLate); }, free);
  if (leftOver)
  {
    pass(false, any, [&](NyUInt32 f) { return (f & kBeyondLimit) && !(f & kBlocked); });
    pass(false, any, [&](NyUInt32 f) { return (f & kBlocked) != 0; });
  }
  for (RuleSet& set : m_ruleSets)
    set.m_rules &= ~(kNoDistributionYet | kDistributionDirty);
}

void NyGsPaperLayoutHelperImpl::rebalance()
{
  const NyUInt32 kLateOrTested = kAddedLate | kPassedTests;
  int n = 0, k = 0, t = 0;
  for (const auto& pair : m_pairs)
  {
    if (!pair.first) continue;
    const NyUInt32 f = m_records[pair.second].m_flags;
    if (!(f & kLateOrTested) && (f & kBeyondLimit)) ++n;
    if ((f & kBeyondLimit) && (f & kLateOrTested)) ++k;
    if (!(f & kLateOrTested)) ++t;
  }
  if (k <= 0 || n >= t) return;
  const int m = std::min(t - n, k);
  int lost = 0, got = 0;
  const int count = static_cast<int>(m_pairs.length());
  for (int pos = 0; pos < count && (lost < m || got < m); ++pos)
  {
    if (m_pairs[pos].first && lost < m)
    {
      NyUInt32& f = m_records[m_pairs[pos].second].m_flags;
      if ((f & kBeyondLimit) && (f & kLateOrTested))
      {
        f &= ~kBeyondLimit;
        ++lost;
      }
    }
    const int back = count - 1 - pos;
    if (m_pairs[back].first && got < m)
    {
      NyUInt32& f = m_records[m_pairs[back].second].m_flags;
      if (!(f & (kLateOrTested | kBeyondLimit)))
      {
        f |= kBeyondLimit;
        ++got;
      }
    }
  }
}

void NyGsPaperLayoutHelperImpl::applyVisibility()
{
  const NyUInt32 rules = m_ruleSets[m_mode].m_rules;
  NyUInt32 mask = kOff;
  if (rules & kHideBeyondLimit) mask |= kBeyondLimit;
  if (rules & kHideOffScreen) mask |= kOffScreen;
  if (rules & kHideSmall) mask |= kTooSmall;
  for (const auto& pair : m_pairs)
  {
    if (!pair.first) continue;
    NyGsView* view = pair.first;
    NyUInt32& f = m_records[pair.second].m_flags;
    if (!(f & (kOffScreen | kTooSmall))) f |= kPassedTests;
    const bool visible = !(f & mask);
    const bool differs = (f & kVisibilityDiffers) && view->isVisible() != visible;
    if (!visible && ((f & kShown) || differs)) view->hide();
    if (visible && (!(f & kShown) || differs)) view->show();
    f = visible ? (f | kShown) : (f & ~kShown);
    f &= ~kVisibilityDiffers;
  }
}
