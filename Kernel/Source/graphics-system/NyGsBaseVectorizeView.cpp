// NyGsBaseVectorizeView: the passes, selection, extents and depth range of a vectorizing view,
// each through a borrowed vectorizer; and the view made by the run-time class "NyGsViewImpl".
#include "Gs/NyGsBaseVectorizeView.h"

#include "Ge/NyGeBoundBlock3d.h"
#include "Gi/NyGiContext.h"
#include "Gs/GsBaseInclude.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsBaseVectorizer.h"

NY_NO_CONS_DEFINE_MEMBERS(NyGsBaseVectorizeView, NyGsViewImpl)

NyRxObjectPtr nyGsCreateViewImpl()
{
  return NyRxObjectPtr(NyRxObjectImpl<NyGsBaseViewVectorizer, NyGsViewImpl>::createObject().get());
}

namespace
{
// Sets the vectorizer's drawing phase for a pass and restores it on every exit path.
class PhaseScope
{
public:
  PhaseScope(NyGsBaseVectorizer& vectorizer, NyUInt32 phase)
      : m_vectorizer(vectorizer), m_saved(vectorizer.drawPhase())
  {
    m_vectorizer.setDrawPhase(phase);
    m_vectorizer.beginViewVectorization();
  }
  ~PhaseScope()
  {
    try
    {
      m_vectorizer.endViewVectorization();
    }
    catch (...)
    {
    }
    m_vectorizer.setDrawPhase(m_saved);
  }
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

private:
  NyGsBaseVectorizer& m_vectorizer;
  NyUInt32 m_saved;
};
} // namespace

NyGsBaseVectorizeView::NyGsBaseVectorizeView() = default;

NyGsBaseVectorizeView::~NyGsBaseVectorizeView()
{
  try
  {
    eraseAllRootDrawables();
  }
  catch (...)
  {
  }
}

NyGsBaseVectorizeView::VectorizerLease::VectorizerLease(const NyGsBaseVectorizeView* view,
                                                        bool forUpdate, bool takeThreadIndex)
    : m_pView(view), m_pVectorizer(view->getVectorizer(forUpdate))
{
  if (m_pVectorizer && takeThreadIndex) m_pView->assignThreadIndex(m_pVectorizer, true, -1);
}

NyGsBaseVectorizeView::VectorizerLease::~VectorizerLease()
{
  if (!m_pVectorizer) return;
  m_pView->assignThreadIndex(m_pVectorizer, false, -1);
  m_pView->releaseVectorizer(m_pVectorizer);
}

void NyGsBaseVectorizeView::assignThreadIndex(NyGsBaseVectorizer* vectorizer, bool begin,
                                              int index) const
{
  NyGsBaseVectorizeDevice* device = baseDevice();
  if (begin)
  {
    if (index >= 0)
      vectorizer->m_threadIndex = static_cast<NyUInt32>(index);
    else if (device)
      vectorizer->m_threadIndex = device->threadIndexCounter().fetch_add(1);
    return;
  }
  vectorizer->m_threadIndex = 0;
  if (device && !(device->flags() & NyGsBaseVectorizeDevice::kParallelDisplayRunning))
    device->threadIndexCounter().store(0);
}

NyGiContext* NyGsBaseVectorizeView::userGiContext() const
{
  if (m_pUserGiContext) return m_pUserGiContext.get();
  VectorizerLease vectorizer(this, false, false);
  return vectorizer ? vectorizer->context() : nullptr;
}

void NyGsBaseVectorizeView::setUserGiContext(NyGiContext* context)
{
  if (context != m_pUserGiContext.get()) m_pUserGiContext = context;
  if (clientFlags() & 4)
  {
    NyGsBaseVectorizeDevice* device = baseDevice();
    if (!device || device->isValid()) return;
  }
  invalidate();
}

void NyGsBaseVectorizeView::updateDeviceGeometry()
{
  if (NyGsBaseVectorizeDevice* device = baseDevice()) device->updateGeometry();
}

void NyGsBaseVectorizeView::update()
{
  commitFrozenLayers();
  if (!(m_viewFlags & kInvalid))
  {
    m_viewFlags &= ~kRegenPending;
    return;
  }
  clearModelInvalidMarks();
  VectorizerLease vectorizer(this, true, true);
  PhaseScope phase(*vectorizer, 3);
  syncViewPropsToModels(true);
  vectorizer->updateAndDisplay();
  const bool aborted = vectorizer->regenAbort();
  m_viewFlags = aborted ? (m_viewFlags | kInvalid) : (m_viewFlags & ~kInvalid);
  const bool stillAborted = vectorizer->regenAbort();
  m_viewFlags = stillAborted ? (m_viewFlags | kRegenPending) : (m_viewFlags & ~kRegenPending);
}

void NyGsBaseVectorizeView::runGeometryPass()
{
  VectorizerLease vectorizer(this, false, false);
  PhaseScope phase(*vectorizer, 1);
  syncViewPropsToModels(true);
  vectorizer->updateGeometry(1);
}

void NyGsBaseVectorizeView::runDisplayPass()
{
  VectorizerLease vectorizer(this, true, true);
  PhaseScope phase(*vectorizer, 2);
  vectorizer->beginDisplay();
  vectorizer->display(false);
  vectorizer->drawViewportFrame();
}

void NyGsBaseVectorizeView::select(const NyGePoint2d*, int, NyGsSelectionReactor*, int)
{
  // Selection runs through the graphics cache's selection conveyor, which this build lacks;
  // the device still catches up as a selection would make it.
  const bool setBit = !(m_viewFlags & kSelecting);
  if (setBit) m_viewFlags |= kSelecting;
  NyGsBaseVectorizeDevice* device = baseDevice();
  if (!isValid() && device && device->supportPartialUpdate()) updateDeviceGeometry();
  if (setBit) m_viewFlags &= ~kSelecting;
}

bool NyGsBaseVectorizeView::viewExtents(NyGeBoundBlock3d& extents) const
{
  NyGsBaseVectorizeView* self = const_cast<NyGsBaseVectorizeView*>(this);
  NyGsBaseVectorizeDevice* device = baseDevice();
  if (device && !device->isValid() && device->supportPartialUpdate()) self->updateDeviceGeometry();
  const bool deviceWasValid = device && !(device->flags() & NyGsBaseVectorizeDevice::kInvalid);
  bool answer = false;
  try
  {
    VectorizerLease vectorizer(this, false, false);
    answer = vectorizer->viewExtents(extents);
  }
  catch (...)
  {
    if (deviceWasValid) device->setFlags(device->flags() & ~NyGsBaseVectorizeDevice::kInvalid);
    throw;
  }
  if (deviceWasValid) device->setFlags(device->flags() & ~NyGsBaseVectorizeDevice::kInvalid);
  return answer;
}

bool NyGsBaseVectorizeView::sceneDepthRange(double& front, double& back, NyUInt32 overlay) const
{
  // The overlay extents are kept in eye coordinates.
  const NyGeExtents3d box = overlayExtents(overlay, false);
  if (!box.isValidExtents()) return false;
  back = box.minPoint().z;
  front = box.maxPoint().z;
  return true;
}
