// PDF2dExportDevice and PDF2dExportView: the page pass of the export device, its views, the
// hand-over of traits to the geometry and the handling of drawables that fail.
#include "export/PDF2dExportDevice.h"

#include "export/PDF2dExportGeometry.h"
#include "export/PdfExportParams.h"

#include "Gi/NyGiPathNode.h"
#include "Gi/NyGiSubEntityTraitsData.h"
#include "NyDbEntity.h"
#include "NyDbObjectId.h"
#include "NyDbSymbolTableRecord.h"
#include "NyDbHandle.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <algorithm>
#include <atomic>

namespace QS_PDF_2D_EXPORT
{

namespace
{
std::atomic<PdfExportDrawErrorReporter> g_drawErrorReporter{nullptr};
} // namespace

void setPdfExportDrawErrorReporter(PdfExportDrawErrorReporter reporter)
{
  g_drawErrorReporter.store(reporter);
}

// --- Device --------------------------------------------------------------------------------

PDF2dExportDevice::PDF2dExportDevice() = default;

PDF2dExportDevice::~PDF2dExportDevice()
{
  try
  {
    eraseAllViews();
  }
  catch (...)
  {
  }
  delete m_pGeometry;
}

NySmartPtr<PDF2dExportDevice> PDF2dExportDevice::createObject()
{
  return NyRxObjectImpl<PDF2dExportDevice>::createObject();
}

PDF2dExportGeometry& PDF2dExportDevice::geometry()
{
  if (!m_pGeometry) m_pGeometry = new PDF2dExportGeometry(this);
  return *m_pGeometry;
}

void PDF2dExportDevice::setExportContext(PdfExportParamsHolder* holder)
{
  m_pHolder = holder;
  geometry().setParamsHolder(holder);
}

void PDF2dExportDevice::update(NyGsDCRect* updatedRect)
{
  PDF2dExportGeometry& geom = geometry();
  m_drawErrors = 0;
  geom.setOutput(true, true);
  try
  {
    NyGsDCRect rect;
    getSize(rect);
    const double width = static_cast<double>(rect.m_max.x - rect.m_min.x);
    const double height = static_cast<double>(rect.m_max.y - rect.m_min.y);
    geom.fillBackground(m_pHolder ? m_pHolder->params.backgroundColor : 0xFFFFFF, width, height);
    NyGsBaseVectorizeDevice::update(updatedRect);
    geom.endLayerSection();
  }
  catch (...)
  {
    geom.setOutput(false, true);
    throw;
  }
  geom.setOutput(false, true);
}

NySmartPtr<NyGsView> PDF2dExportDevice::createView(const NyGsViewClientInfo* info,
                                                   bool enableLayerVisibilityPerView)
{
  NySmartPtr<NyGsView> view = NyRxObjectImpl<PDF2dExportView, NyGsView>::createObject();
  PDF2dExportView* exportView = static_cast<PDF2dExportView*>(view.get());
  exportView->init(this, info, enableLayerVisibilityPerView);
  exportView->deviceOutput().setDestGeometry(geometry());
  return view;
}

// --- View ----------------------------------------------------------------------------------

PDF2dExportView::PDF2dExportView() = default;

PDF2dExportView::~PDF2dExportView()
{
  deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid());
}

PDF2dExportDevice* PDF2dExportView::exportDevice() const
{
  return dynamic_cast<PDF2dExportDevice*>(baseDevice());
}

void PDF2dExportView::beginViewVectorization()
{
  NyGsBaseVectorizeViewDef::beginViewVectorization();
  double front = 0.0, back = 0.0;
  depthRange(front, back, 0, 15);
  setEyeToOutputTransform(eyeToScreenMatrix(0, front, back));
  PDF2dExportDevice* device = exportDevice();
  if (!device) return;
  PDF2dExportGeometry& geom = device->geometry();
  geom.resetPageState();
  // Only the drawing pass clips; measuring passes write nothing.
  m_bClipPushed = false;
  if (!geom.isOutputEnabled() || (drawPhase() & 2) == 0) return;
  // The viewport's corners are fractions of the device rectangle.
  NyGsDCRectDouble rect;
  getViewport(rect);
  NyGePoint2d lowerLeft, upperRight;
  getViewport(lowerLeft, upperRight);
  const double w = rect.m_max.x - rect.m_min.x, h = rect.m_max.y - rect.m_min.y;
  const double ax = rect.m_min.x + lowerLeft.x * w, bx = rect.m_min.x + upperRight.x * w;
  const double ay = rect.m_min.y + lowerLeft.y * h, by = rect.m_min.y + upperRight.y * h;
  const double x1 = std::min(ax, bx), x2 = std::max(ax, bx);
  const double y1 = std::min(ay, by), y2 = std::max(ay, by);
  if (x2 <= x1 || y2 <= y1) return;
  const NyGePoint2d corners[4] = {NyGePoint2d(x1, y1), NyGePoint2d(x2, y1), NyGePoint2d(x2, y2),
                                  NyGePoint2d(x1, y2)};
  const int counts[1] = {4};
  geom.pushClipBoundary(1, counts, corners);
  m_bClipPushed = true;
}

void PDF2dExportView::endViewVectorization()
{
  PDF2dExportDevice* device = exportDevice();
  if (device)
  {
    PDF2dExportGeometry& geom = device->geometry();
    geom.flushPageState();
    if (m_bClipPushed) geom.popClipBoundary();
    m_bClipPushed = false;
  }
  NyGsBaseVectorizeViewDef::endViewVectorization();
}

void PDF2dExportView::beforePrimitive()
{
  NyGsBaseVectorizeViewDef::beforePrimitive();
  PDF2dExportDevice* device = exportDevice();
  if (!device) return;
  const NyGiSubEntityTraitsData& traits = effectiveTraits();
  PDF2dExportGeometry& geom = device->geometry();
  geom.applyTraits(traits, device->pageLineweightScale());
  // The layer of the traits, else that of the database entity being drawn.
  NyDbStub* layer = traits.layer;
  if (!layer)
  {
    for (const NyGiDrawableDesc* desc = currentDrawableDesc(); desc && !layer; desc = desc->pParent)
    {
      const NyDbEntity* entity = dynamic_cast<const NyDbEntity*>(desc->pDrawable);
      if (entity) layer = entity->layerId().stub();
    }
  }
  geom.setLayerName(layerName(layer));
}

NyString PDF2dExportView::layerName(NyDbStub* layerId)
{
  if (!layerId) return NyString();
  auto found = m_layerNames.find(layerId);
  if (found != m_layerNames.end()) return found->second;
  NyString name;
  NyDbObjectPtr object = NyDbObjectId(layerId).openObject();
  if (NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get()))
    name = record->getName();
  m_layerNames[layerId] = name;
  return name;
}

void PDF2dExportView::reportDrawError(NyDbStub* drawableId, const NyError& error)
{
  if (PDF2dExportDevice* device = exportDevice()) device->countDrawError();
  PdfExportDrawErrorReporter reporter = g_drawErrorReporter.load();
  if (!reporter) return;
  NyString message = L"Entity not drawn";
  if (drawableId)
  {
    const NyDbObjectId id(drawableId);
    NyRxClass* kind = id.classOfObject();
    message += L" (";
    message += kind ? kind->name() : NyString(L"?");
    message += L", handle ";
    message += id.getHandle().ascii();
    message += L")";
  }
  message += L": ";
  message += error.description();
  reporter(message);
}

} // namespace QS_PDF_2D_EXPORT
