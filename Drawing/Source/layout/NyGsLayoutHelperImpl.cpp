// NyGsLayoutHelperImpl: the common part of the layout helpers and the model layout helper.
#include "NyGsLayoutHelperImpl.h"

#include "Ge/NyGeMatrix3d.h"
#include "NyAbstractViewPE.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayout.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"

#include <cmath>

NY_NO_CONS_DEFINE_MEMBERS(NyGsModelLayoutHelperImpl, NyGsModelLayoutHelper)

namespace
{
constexpr double kZero = 1e-10;
constexpr double kMmPerInch = 25.4;

// Lineweight steps of the display table, in hundredths of a millimetre over the scale.
const int kLineweightSteps[24] = {2,  2,  2,  2,  2,  2,  2,  2,  6,  6,  8,  10,
                                  10, 12, 14, 16, 18, 20, 20, 24, 26, 28, 30, 30};

NyAbstractViewPE* viewProtocolOf(const NyRxObject* object)
{
  NyAbstractViewPE* pe = NyAbstractViewPE::cast(object->queryX(NyAbstractViewPE::desc()));
  if (!pe) throw NyError_NotThatKindOfClass(object->isA(), NyAbstractViewPE::desc());
  return pe;
}
} // namespace

NyGsViewLinkInfo nyGsViewLinkInfo(const NyGsView* view)
{
  NyGsViewLinkInfo info;
  if (view) view->clientViewInfo(info);
  return info;
}

void nyGsCopyViewParameters(const NyRxObject* source, NyGsView* view)
{
  NyAbstractViewPE* from = viewProtocolOf(source);
  NyAbstractViewPE* to = viewProtocolOf(view);
  to->setView(view, from->target(source), from->direction(source), from->upVector(source),
              from->fieldWidth(source), from->fieldHeight(source), from->isPerspective(source));
  if (const NyDbAbstractViewTableRecord* record = NyDbAbstractViewTableRecord::cast(source))
  {
    view->setLensLength(record->lensLength());
    view->setMode(static_cast<NyGsView::RenderMode>(record->renderMode()));
  }
}

void nyGsRestoreViewportLink(NyGsView* view)
{
  const NyDbObjectId id(nyGsViewLinkInfo(view).viewportObjectId);
  NyDbObjectPtr object = id.openObject();
  if (!object.isNull()) nyDbGsSetViewOf(object.get(), view);
}

double nyGsLineweightToDcScale(NyGsView* view, NyDbDatabase* database, const NyDbLayout* layout,
                               bool plotting)
{
  const NyGeMatrix3d m = view->worldToDeviceMatrix();
  const bool rotated = std::fabs(m(0, 1)) > kZero;
  const double s = rotated ? std::max(m(0, 1), m(1, 0)) : std::max(m(0, 0), m(1, 1));
  double result = 0.01 * s;
  if (database && database->getMEASUREMENT() == 0) result /= kMmPerInch;
  if (!layout) return result;
  if (plotting && !layout->printLineweights()) return 0.0;
  double p = 1.0;
  if (layout->useStandardScale())
    layout->getStdScale(p);
  else
  {
    double numerator = 1.0, denominator = 1.0;
    layout->getCustomPrintScale(numerator, denominator);
    p = std::fabs(denominator) > kZero ? numerator / denominator : 0.0;
  }
  if (std::fabs(p) <= kZero) p = 1.0;
  p = std::fabs(p);
  const NyGePoint3d origin = m * NyGePoint3d(0, 0, 0);
  const NyGePoint3d step = m * NyGePoint3d(0, 1.0 / p, 0);
  const double distance = rotated ? std::fabs(step.x - origin.x) : std::fabs(step.y - origin.y);
  result = 0.01 * distance;
  if (layout->plotPaperUnits() == NyDbPlotSettings::kInches) result /= kMmPerInch;
  if (plotting && result != 0.0 && layout->scaleLineweights()) result *= p;
  return result;
}

void nyGsLineweightTable(double scale, NyUInt8 table[24])
{
  for (int k = 0; k < 24; ++k)
    table[k] = static_cast<NyUInt8>(static_cast<int>(kLineweightSteps[k] * scale + 0.5));
}

// The common part

NyGsLayoutHelperInt::~NyGsLayoutHelperInt()
{
  if (m_pDb) m_pDb->removeReactor(this);
  detach();
}

NyGiContextForDbDatabase* NyGsLayoutHelperInt::context() const
{
  return m_pDevice ? NyGiContextForDbDatabase::cast(m_pDevice->userGiContext()) : nullptr;
}

bool NyGsLayoutHelperInt::linksEnabled() const
{
  NyGiContextForDbDatabase* ctx = context();
  return !ctx || !ctx->isSet(NyGiContextForDbDatabase::kFlag0x8);
}

bool NyGsLayoutHelperInt::isPlotting() const
{
  NyGiContextForDbDatabase* ctx = context();
  return ctx && ctx->isPlotGeneration();
}

void NyGsLayoutHelperInt::bind(NyGsDevice* device, const NyDbObjectId& layoutId)
{
  m_pDevice = device;
  m_layoutId = layoutId;
  NyGiContextForDbDatabase* ctx = context();
  m_pDb = ctx ? ctx->getDatabase() : nullptr;
  if (!m_pDb) m_pDb = layoutId.database();
  if (ctx && ctx->isSet(NyGiContextForDbDatabase::kFlag0x2) && device)
    m_pModel = device->createModel();
  if (m_pDb) m_pDb->addReactor(this);
}

void NyGsLayoutHelperInt::detach()
{
  m_pDevice = nullptr;
  m_layoutId = NyDbObjectId();
  m_activeIndex = 0;
  m_pDb = nullptr;
  m_pModel = nullptr;
}

void NyGsLayoutHelperInt::objectChanged(const NyDbObject*)
{
  // The model's own cache nodes are not kept, so every change redraws the device.
  if (m_pDevice) m_pDevice->invalidate();
}

void NyGsLayoutHelperInt::objectAppended(const NyDbDatabase*, const NyDbObject* object)
{
  objectChanged(object);
}

void NyGsLayoutHelperInt::objectModified(const NyDbDatabase*, const NyDbObject* object)
{
  if (m_pCallback) m_pCallback->objectModified(object);
  objectChanged(object);
}

void NyGsLayoutHelperInt::objectErased(const NyDbDatabase*, const NyDbObject* object, bool erased)
{
  if (linksEnabled() && !erased && m_pCallback && NyDbViewport::cast(object) &&
      !nyDbGsViewOf(object))
    m_pCallback->viewportsChanged();
  objectChanged(object);
}

void NyGsLayoutHelperInt::changedMAXACTVP(const NyDbDatabase*)
{
  if (m_pCallback) m_pCallback->viewportsChanged();
  if (m_pDevice) m_pDevice->invalidate();
}

void NyGsLayoutHelperInt::databaseGoingAway(const NyDbDatabase* database)
{
  if (m_pDb) m_pDb->removeReactor(this);
  detach();
}

// The model layout helper

NyGsModelLayoutHelperPtr createModelLayoutHelper(NyGsDevice* device, const NyDbObjectId& layoutId)
{
  if (!device) throw NyError(eNullPtr);
  NySmartPtr<NyGsModelLayoutHelperImpl> helper =
      NyRxObjectImpl<NyGsModelLayoutHelperImpl>::createObject();
  helper->internal().bind(device, layoutId);
  return NyGsModelLayoutHelperPtr(helper.get());
}

NyGsModelLayoutHelperImpl::~NyGsModelLayoutHelperImpl()
{
  try
  {
    detachLinks();
  }
  catch (const NyError&)
  {
  }
}

void NyGsModelLayoutHelperImpl::linkView(NyGsView* view)
{
  if (m_int.linksEnabled()) nyDbGsLinkView(m_links, view, nullptr);
}

void NyGsModelLayoutHelperImpl::unlinkView(NyGsView* view)
{
  if (m_int.linksEnabled()) nyDbGsUnlinkView(m_links, view);
}

void NyGsModelLayoutHelperImpl::addView(NyGsView* view)
{
  dev()->addView(view);
  linkView(view);
}

void NyGsModelLayoutHelperImpl::insertView(int index, NyGsView* view)
{
  dev()->insertView(index, view);
  linkView(view);
}

bool NyGsModelLayoutHelperImpl::eraseView(NyGsView* view)
{
  unlinkView(view);
  return dev()->eraseView(view);
}

bool NyGsModelLayoutHelperImpl::eraseView(int index)
{
  unlinkView(dev()->viewAt(index));
  return dev()->eraseView(index);
}

void NyGsModelLayoutHelperImpl::eraseAllViews()
{
  detachLinks();
  dev()->eraseAllViews();
}

void NyGsModelLayoutHelperImpl::attachLinks()
{
  if (!m_int.linksEnabled()) return;
  NyGsDevice* device = dev();
  for (int i = 0; i < device->numViews(); ++i)
    nyDbGsLinkView(m_links, device->viewAt(i), nullptr);
  if (m_int.m_pDb) m_viewportTableId = m_int.m_pDb->getViewportTableId();
  m_int.m_pCallback = this;
}

void NyGsModelLayoutHelperImpl::detachLinks()
{
  if (!m_int.m_pDevice || !m_int.linksEnabled()) return;
  nyDbGsUnlinkAll(m_links);
  m_int.m_pCallback = nullptr;
}

void NyGsModelLayoutHelperImpl::objectModified(const NyDbObject* object)
{
  onViewportTableModified(object);
}

void NyGsModelLayoutHelperImpl::onViewportTableModified(const NyDbObject* object)
{
  if (!object || object->objectId() != m_viewportTableId || !m_int.linksEnabled()) return;
  const NyDbViewportTable* table = NyDbViewportTable::cast(object);
  if (!table) return;
  const NyDbObjectId active = table->getAt(NyString(L"*Active"));
  NyGsViewPtr view = activeView();
  const NyDbObjectId shown(nyGsViewLinkInfo(view.get()).viewportObjectId);
  if (!active.isNull() && active != shown) setActiveViewport(active);
}

void NyGsModelLayoutHelperImpl::update(NyGsDCRect* updatedRect)
{
  NyDbDatabase* db = m_int.m_pDb;
  NyGsDevice* device = dev();
  NyGiContextForDbDatabase* ctx = m_int.context();
  if (db)
  {
    const bool lwDisplay = db->getLWDISPLAY();
    NyDbHostAppServices* services = nyDbAppServicesOf(db);
    const double lwDispScale = services ? services->getLWDISPSCALE() : 0.55;
    const bool deviceScaled = ctx && ctx->isSet(NyGiContextForDbDatabase::kFlag0x200);
    const bool plotting = m_int.isPlotting();
    const bool changed = lwDisplay != m_lwDisplay || std::fabs(lwDispScale - m_lwDispScale) > kZero;
    if ((!plotting && changed) || (lwDisplay && deviceScaled && !plotting))
    {
      NyDbObjectPtr object = m_int.m_layoutId.openObject();
      const NyDbLayout* layout = NyDbLayout::cast(object.get());
      if (lwDisplay && deviceScaled)
      {
        for (int i = 0; i < device->numViews(); ++i)
        {
          NyGsView* view = device->viewAt(i);
          view->setLineweightToDcScale(nyGsLineweightToDcScale(view, db, layout, plotting) *
                                       lwDispScale);
        }
      }
      else if (lwDisplay)
      {
        if (!(plotting && layout && !layout->printLineweights()))
        {
          NyUInt8 table[24];
          nyGsLineweightTable(lwDispScale, table);
          for (int i = 0; i < device->numViews(); ++i)
            device->viewAt(i)->setLineweightEnum(24, table);
        }
      }
      else if (m_lwDisplay)
      {
        for (int i = 0; i < device->numViews(); ++i)
          device->viewAt(i)->setLineweightToDcScale(0.0);
      }
      m_lwDisplay = lwDisplay;
      m_lwDispScale = lwDispScale;
    }
  }
  device->update(updatedRect);
}
