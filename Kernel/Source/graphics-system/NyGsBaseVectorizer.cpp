// NyGsBaseVectorizer: the update, display and extents passes over a view's root drawables, the
// viewport frame, the drawing entry with error reporting, and regeneration abort.
#include "Gs/NyGsBaseVectorizer.h"

#include "Ge/NyGeBoundBlock3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiDrawable.h"
#include "Gs/NyGsBaseModel.h"
#include "Gs/NyGsBaseVectorizeDevice.h"
#include "Gs/NyGsBaseVectorizeView.h"
#include "Gs/NyGsEntityNode.h"
#include "NyError.h"
#include "NyPerfTimer.h"
#include "NyRxClass.h"

#include <cmath>
#include <functional>
#include <vector>

// What the cache hands its stand-ins to: the vectorizer's own attributes and drawing steps.
namespace
{
struct AttributesThroughNode : NyGsEntityNode::StandInUser
{
  NyUInt32 flags = 0;
  std::function<NyUInt32(NyGiDrawable*)> call;
  void use(NyGiDrawable* standIn) override { flags = call(standIn); }
};
struct DrawThroughNode : NyGsEntityNode::StandInUser
{
  bool answer = true;
  std::function<bool(NyGiDrawable*)> call;
  void use(NyGiDrawable* standIn) override { answer = call(standIn); }
};
} // namespace

NyGsBaseVectorizer::NyGsBaseVectorizer() = default;

NyGsBaseVectorizer::~NyGsBaseVectorizer()
{
  delete m_pFrameTimer;
}

NyGsBaseVectorizeView* NyGsBaseVectorizer::view() const
{
  return NyGsBaseVectorizeView::cast(m_pView);
}

void NyGsBaseVectorizer::bindToView(NyGsViewImpl* view)
{
  NyGiBaseVectorizerImpl::bindToView(view);
}

void NyGsBaseVectorizer::beginViewVectorization()
{
  NyGsBaseVectorizeDevice* device = m_pView->baseDevice();
  double deviation = 0.0;
  if (nyGsDeviceProperty(device, L"Deviation", deviation))
  {
    m_deviation = deviation;
    m_implFlags =
        m_deviation >= 0.0 ? (m_implFlags | kDeviationSet) : (m_implFlags & ~kDeviationSet);
  }
  NyGiBaseVectorizerImpl::beginViewVectorization();
  NyGsViewClientInfo info;
  m_pView->clientViewInfo(info);
  m_drawableFilter = context()->viewportFilterId(info.viewportObjectId);
  m_fadeFlags = 0;
  if (!context()->isPlotGeneration())
  {
    for (int kind = 0; kind < 3; ++kind)
    {
      const NyUInt32 percent = context()->fadingPercent(kind) & 0xFF;
      if (percent) m_fadeFlags |= (0x10u << kind) | (percent << (8 * (kind + 1)));
    }
  }
  if (m_pView->isInInteractivity() && device && (device->flags() & 0x8000))
  {
    m_implFlags |= kFrameTimed;
    m_frameTimeLimit = 1.0 / m_pView->interactivityFrameRate();
    delete m_pFrameTimer;
    m_pFrameTimer = new NyPerfTimer();
    m_pFrameTimer->start();
  }
  else
  {
    m_implFlags &= ~kFrameTimed;
  }
}

void NyGsBaseVectorizer::endViewVectorization()
{
  NyGiBaseVectorizerImpl::endViewVectorization();
  delete m_pFrameTimer;
  m_pFrameTimer = nullptr;
  m_implFlags &= ~kFrameTimed;
}

double NyGsBaseVectorizer::deviation(int kind, const NyGePoint3d& point) const
{
  const double base = NyGiBaseVectorizerImpl::deviation(kind, point);
  if (!(m_implFlags & kDeviationSet)) return -m_deviation * base;
  // Circles follow the context's circle zoom percent, which is 100 here.
  return m_deviation;
}

bool NyGsBaseVectorizer::isDragging() const
{
  double dragging = 0.0;
  return nyGsDeviceProperty(m_pView ? m_pView->baseDevice() : nullptr, L"DrawDragging", dragging) &&
         dragging != 0.0;
}

bool NyGsBaseVectorizer::regenAbort() const
{
  if (drawingFlags() & kNoAbort) return false;
  return NyGiBaseVectorizerImpl::regenAbort();
}

bool NyGsBaseVectorizer::isFrameTimeExceeded() const
{
  if (!(m_implFlags & kFrameTimed)) return (m_implFlags & kFrameTimeExceeded) != 0;
  if (m_implFlags & kFrameTimeExceeded) return true;
  if (m_pFrameTimer && m_pFrameTimer->elapsedSeconds() > m_frameTimeLimit)
    const_cast<NyGsBaseVectorizer*>(this)->m_implFlags |= kFrameTimeExceeded;
  return (m_implFlags & kFrameTimeExceeded) != 0;
}

void NyGsBaseVectorizer::setFrameTimeExceeded(bool exceeded)
{
  m_implFlags = exceeded ? (m_implFlags | kFrameTimeExceeded) : (m_implFlags & ~kFrameTimeExceeded);
}

NyGeMatrix3d NyGsBaseVectorizer::objectToDeviceMatrix()
{
  if (!(drawingFlags() & kObjectToDeviceValid))
  {
    m_objectToDevice = m_pView->worldToDeviceFor(m_overlay) * modelToWorldTransform();
    setDrawingFlags(kObjectToDeviceValid, true);
  }
  return m_objectToDevice;
}

void NyGsBaseVectorizer::setOverlay(NyUInt32 overlay)
{
  m_overlay = overlay;
  setDrawingFlags(kObjectToDeviceValid, false);
}

void NyGsBaseVectorizer::setCurrentModelRenderType(NyGsModel* model)
{
  NyGsBaseVectorizeDevice* device = m_pView->baseDevice();
  const int renderType = model ? model->renderType() : (device ? device->defaultRenderType() : 0);
  if (static_cast<NyUInt32>(renderType) == m_renderType) return;
  setRenderType(static_cast<NyUInt32>(renderType));
  if (device && (device->flags() & NyGsBaseVectorizeDevice::kUseOverlays))
    setOverlay(device->renderTypeOverlay(renderType));
}

// Output and marker transforms.

const NyArray<NyGeMatrix3d>& NyGsBaseVectorizer::pushOutputTransform(const NyGeMatrix3d& xform)
{
  m_outputTransforms.append(m_outputTransforms.isEmpty() ? xform
                                                         : m_outputTransforms.last() * xform);
  return m_outputTransforms;
}

void NyGsBaseVectorizer::popOutputTransform()
{
  if (m_outputTransforms.isEmpty()) throw NyError(eInvalidIndex);
  m_outputTransforms.removeLast();
}

NyGeMatrix3d NyGsBaseVectorizer::blockTransform() const
{
  return m_outputTransforms.isEmpty() ? NyGeMatrix3d::identityMatrix : m_outputTransforms.last();
}

void NyGsBaseVectorizer::setMarkerTransform(const NyGeMatrix3d* xform)
{
  if (m_playMode)
  {
    if (xform)
      pushOutputTransform(*xform);
    else
      popOutputTransform();
    return;
  }
  if (xform)
    pushModelTransform(*xform);
  else
    popModelTransform();
}

// Drawing.

void NyGsBaseVectorizer::reportDrawError(NyDbStub*, const NyError& error)
{
  throw error;
}

bool NyGsBaseVectorizer::doDraw(NyUInt32 flags, const NyGiDrawable* drawable)
{
  bool answer = false;
  try
  {
    if (NyGsEntityNode* node = cacheNodeFor(drawable))
    {
      // A hidden node is not drawn; its records stay for when it is shown again.
      if (node->nodeFlags() & NyGsNode::kHidden) return true;
      DrawThroughNode user;
      user.call = [this, flags](NyGiDrawable* standIn)
      { return NyGiBaseVectorizerImpl::doDraw(flags, standIn); };
      node->withStandIn(drawable, context(), user);
      answer = user.answer;
    }
    else
    {
      answer = NyGiBaseVectorizerImpl::doDraw(flags, drawable);
    }
  }
  catch (const NyError& error)
  {
    unmuteDeviceOutput();
    reportDrawError(drawable ? drawable->id() : nullptr, error);
  }
  catch (...)
  {
    unmuteDeviceOutput();
    reportDrawError(drawable ? drawable->id() : nullptr, NyError(NyString(L"Unknown error")));
  }
  unmuteDeviceOutput();
  return answer;
}

void NyGsBaseVectorizer::beforePrimitive()
{
  const NyGiSubEntityTraitsData& t = effectiveTraits();
  const NyUInt32 selection = t.selectionFlags();
  const bool selectionGeometry = t.selectionGeom();
  NyUInt32 m = 15;
  if ((selection & 0x7) || selectionGeometry)
  {
    m = (selectionGeometry ? 0u : 5u) | ((selection & 0x1) ? 0u : 10u);
    if (selection & 0x4)
      m = 1;
    else if (selection & 0x2)
      m &= ~1u;
  }
  const bool reaches = (m & 1) != 0;
  if (reaches == !(drawingFlags() & kOutputMuted)) return;
  if (!reaches)
  {
    m_pSavedOutput = &deviceOutput().destGeometry();
    deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid());
    setDrawingFlags(kOutputMuted, true);
    if ((selection & 0xFF) == 0x2) raise(0x10000000);
  }
  else
  {
    unmuteDeviceOutput();
  }
}

void NyGsBaseVectorizer::unmuteDeviceOutput()
{
  if (!(drawingFlags() & kOutputMuted)) return;
  if (m_pSavedOutput) deviceOutput().setDestGeometry(*m_pSavedOutput);
  m_pSavedOutput = nullptr;
  setDrawingFlags(kOutputMuted, false);
}

bool NyGsBaseVectorizer::drawRoot(const NySmartPtr<NyGiDrawable>& drawable, NyGsModel* model)
{
  if (!drawable) return false;
  NyGsBaseModel* saved = m_pCacheModel;
  m_pCacheModel = NyGsBaseModel::cast(model);
  bool answer = false;
  try
  {
    answer = doDraw(0, drawable.get());
  }
  catch (...)
  {
    m_pCacheModel = saved;
    throw;
  }
  m_pCacheModel = saved;
  return answer;
}

NyGsEntityNode* NyGsBaseVectorizer::cacheNodeFor(const NyGiDrawable* drawable)
{
  if (!m_pCacheModel || !drawable || NyGsEntityNode::isStandIn(drawable)) return nullptr;
  // A root is drawn without a descriptor of its own; inside it, a compound drawable is a block
  // shared by everything that draws it. Transient drawables inside are recorded with the
  // drawing that draws them.
  const bool root = currentDrawableDesc() == nullptr;
  if (!root && !(drawable->isPersistent() && drawable->id())) return nullptr;
  NyGsNode* node =
      root ? m_pCacheModel->nodeForDrawable(drawable) : m_pCacheModel->nodeForNested(drawable);
  return dynamic_cast<NyGsEntityNode*>(node);
}


NyUInt32 NyGsBaseVectorizer::setAttributesFor(const NyGiDrawable* drawable)
{
  NyGsEntityNode* node = cacheNodeFor(drawable);
  if (!node) return NyGiBaseVectorizerImpl::setAttributesFor(drawable);
  AttributesThroughNode user;
  user.call = [this](NyGiDrawable* standIn)
  { return NyGiBaseVectorizerImpl::setAttributesFor(standIn); };
  node->withStandIn(drawable, context(), user);
  return user.flags;
}

void NyGsBaseVectorizer::display(bool update)
{
  NyArray<NyGsViewImpl::RootDrawableHolder>& holders = m_pView->rootDrawables();
  if (holders.isEmpty())
  {
    setFrameTimeExceeded(false);
    return;
  }
  NyGsBaseVectorizeDevice* device = m_pView->baseDevice();
  for (NyUInt32 i = 0; i < holders.length(); ++i)
  {
    NyGsViewImpl::RootDrawableHolder& holder = holders[i];
    NyGsModel* model = holder.m_pModel.get();
    // Models of an overlay that needs no drawing are skipped when the device draws overlays.
    if (device && (device->flags() & NyGsBaseVectorizeDevice::kUseOverlays) &&
        !(device->flags() & NyGsBaseVectorizeDevice::kInvalid) &&
        device->overlayInvalidState(device->modelOverlay(model)) == 0)
      continue;
    setCurrentModelRenderType(model);
    NyGsBaseModel* baseModel = NyGsBaseModel::cast(model);
    const bool transformed = baseModel && !baseModel->isIdentityTransform();
    if (transformed) pushModelTransform(baseModel->transform());
    try
    {
      setDrawingFlags(kRecording, false);
      drawRoot(m_pView->drawableOf(holder), model);
    }
    catch (...)
    {
      if (transformed) popModelTransform();
      throw;
    }
    if (transformed) popModelTransform();
  }
  setFrameTimeExceeded(false);
}

namespace
{
// Measuring: primitives reach the accumulator in world coordinates and the device nothing; all
// of it is undone when the scope closes.
class MeasureScope
{
public:
  MeasureScope(NyGsBaseVectorizer& vectorizer, NyGiExtAccum& accumulator)
      : m_vectorizer(vectorizer), m_accumulator(accumulator),
        m_savedEyeToOutput(vectorizer.eyeToOutputTransform()),
        m_savedDevice(vectorizer.deviceOutput().destGeometry())
  {
    m_vectorizer.setEyeToOutputTransform(m_vectorizer.boundView()->eyeToWorldMatrix());
    m_vectorizer.deviceOutput().setDestGeometry(NyGiEmptyGeometry::kVoid());
    m_accumulator.input().addSourceNode(m_vectorizer.secondaryOutput());
  }
  ~MeasureScope()
  {
    m_accumulator.input().removeSourceNode(m_vectorizer.secondaryOutput());
    m_vectorizer.deviceOutput().setDestGeometry(m_savedDevice);
    m_vectorizer.setEyeToOutputTransform(m_savedEyeToOutput);
  }
  MeasureScope(const MeasureScope&) = delete;
  MeasureScope& operator=(const MeasureScope&) = delete;

private:
  NyGsBaseVectorizer& m_vectorizer;
  NyGiExtAccum& m_accumulator;
  NyGeMatrix3d m_savedEyeToOutput;
  NyGiConveyorGeometry& m_savedDevice;
};
} // namespace

bool NyGsBaseVectorizer::updateGeometry(int mode)
{
  m_pView->setOverlayExtents(kNyGsAllOverlays, NyGeExtents3d(), false, true);
  if (!m_pExtAccum)
  {
    NyRxClass* accumulatorClass = NyGiExtAccum::desc();
    if (!accumulatorClass) throw NyError(eNotInitializedYet);
    NyRxObjectPtr object = accumulatorClass->create();
    NyRxObject* answer = object ? object->queryX(NyGiExtAccum::desc()) : nullptr;
    if (!answer)
      throw NyError_NotThatKindOfClass(object ? object->isA() : nullptr, NyGiExtAccum::desc());
    m_pExtAccum.attach(static_cast<NyGiExtAccum*>(answer));
  }
  m_pExtAccum->setDrawContext(this);
  NyArray<NyGsViewImpl::RootDrawableHolder>& holders = m_pView->rootDrawables();
  NyGsBaseVectorizeDevice* device = m_pView->baseDevice();
  bool aborted = regenAbort();
  for (NyUInt32 i = 0; i < holders.length() && !aborted; ++i)
  {
    NyGsModel* model = holders[i].m_pModel.get();
    NySmartPtr<NyGiDrawable> drawable = m_pView->drawableOf(holders[i]);
    NyGeExtents3d extents;
    m_pExtAccum->resetExtents();
    if (drawable)
    {
      setCurrentModelRenderType(model);
      NyGsBaseModel* baseModel = NyGsBaseModel::cast(model);
      const bool transformed = baseModel && !baseModel->isIdentityTransform();
      MeasureScope measure(*this, *m_pExtAccum);
      if (transformed) pushModelTransform(baseModel->transform());
      try
      {
        setDrawingFlags(kRecording, false);
        drawRoot(drawable, model);
      }
      catch (...)
      {
        if (transformed) popModelTransform();
        throw;
      }
      if (transformed) popModelTransform();
      if (!m_pExtAccum->getExtents(extents)) extents = NyGeExtents3d();
    }
    NyGsViewImpl::RootDrawableHolder& holder = holders[i];
    const bool viewInvalid = (m_pView->viewFlags() & NyGsViewImpl::kInvalid) != 0;
    if (!viewInvalid && holder.m_extents.isValidExtents())
      m_pView->invalidateRegion(holder.m_extents, model, holder.m_lineweight);
    aborted = regenAbort();
    if (aborted) break;
    if (extents.isValidExtents())
    {
      holder.m_extents = extents;
      if (!viewInvalid) m_pView->invalidateRegion(extents, model, holder.m_lineweight);
      NyGeExtents3d eye = extents;
      eye.transformBy(m_pView->viewingMatrix());
      m_pView->setOverlayExtents(device ? device->modelOverlay(model) : 0, eye, true, false);
    }
    else
    {
      holder.m_extents = NyGeExtents3d();
      holder.m_lineweight = 0;
    }
  }
  m_pExtAccum->setDrawContext(nullptr);
  (void)mode;
  return aborted;
}

void NyGsBaseVectorizer::updateAndDisplay()
{
  double backLimit = 0.0, frontLimit = 0.0;
  if (m_pView->depthRangeLimits(backLimit, frontLimit))
  {
    const NyUInt32 phase = m_drawPhase;
    m_drawPhase = phase & ~2u;
    updateGeometry(1);
    m_drawPhase = phase & ~1u;
    beginDisplay();
    display(false);
    m_drawPhase = phase;
  }
  else
  {
    beginDisplay();
    display(true);
  }
  drawViewportFrame();
}

void NyGsBaseVectorizer::drawViewportFrame()
{
  if (context()->isPlotGeneration() || !m_pView->isViewportBorderVisible()) return;
  NyUInt32 color = 0;
  int width = 0;
  m_pView->getViewportBorderProperties(color, width);
  const NyUInt32 savedFlags = drawingFlags();
  setDrawingFlags(kFrame, true);
  // The border colour is 0x00BBGGRR.
  setTrueColor(NyCmEntityColor(static_cast<NyUInt8>(color & 0xFF),
                               static_cast<NyUInt8>((color >> 8) & 0xFF),
                               static_cast<NyUInt8>((color >> 16) & 0xFF)));

  // The border width: through the plot style when plot styles are in use, else as entry 0 of
  // the view's lineweight table; everything is put back afterwards.
  NyArray<NyUInt8>& table8 = m_pView->lineweightTable8();
  NyArray<NyUInt16>& table16 = m_pView->lineweightTable16();
  const double savedScale = m_pView->lineweightScaleValue();
  int tableUsed = 0; // 8 or 16 when an entry was changed, -8 when the 8-bit table was made
  NyUInt16 savedEntry = 0;
  if (m_plotStyleMode)
  {
    renderedPlotStyle();
    m_renderedPlotStyle.lineweight = width;
    m_pView->lineweightScaleValue() = 0.01;
  }
  else
  {
    setLineWeight(0);
    if (!table8.isEmpty() && table16.isEmpty())
    {
      savedEntry = table8[0];
      table8[0] = static_cast<NyUInt8>(width);
      tableUsed = 8;
    }
    else if (!table16.isEmpty())
    {
      savedEntry = table16[0];
      table16[0] = static_cast<NyUInt16>(width);
      tableUsed = 16;
    }
    else
    {
      table8.append(static_cast<NyUInt8>(width));
      tableUsed = -8;
    }
  }
  setDrawFlags(traitsData().drawFlags | 0x10000000);
  setTraitsChanged();

  // The outline in eye coordinates: the clip region's contours, or the viewport rectangle with
  // its corners snapped to whole screen pixels.
  std::vector<std::vector<NyGePoint3d>> polygons;
  NyIntArray counts;
  NyGePoint2dArray vertices;
  m_pView->viewportClipRegion(counts, vertices);
  double front = 0.0, back = 0.0;
  m_pView->depthRange(front, back, 0, 15);
  if (!counts.isEmpty())
  {
    const NyGeMatrix3d toEye =
        (m_pView->screenMatrix() * m_pView->projectionMatrixFor(11, front, back)).inverse();
    NyUInt32 start = 0;
    for (int count : counts)
    {
      std::vector<NyGePoint3d> polygon;
      for (int j = 0; j < count && start + j < vertices.length(); ++j)
        polygon.push_back(toEye * NyGePoint3d(vertices[start + j].x, vertices[start + j].y, 0.0));
      if (!polygon.empty()) polygon.push_back(polygon.front());
      polygons.push_back(polygon);
      start += count > 0 ? count : 0;
    }
  }
  else
  {
    NyGePoint2d lowerLeft, upperRight;
    m_pView->viewRectInEye(lowerLeft, upperRight);
    const NyGeMatrix3d toScreen = m_pView->eyeToScreenMatrix(0, front, back);
    const NyGeMatrix3d toEye = toScreen.inverse();
    NyGePoint3d a = toScreen * NyGePoint3d(lowerLeft.x, lowerLeft.y, 0.0);
    NyGePoint3d b = toScreen * NyGePoint3d(upperRight.x, upperRight.y, 0.0);
    a.set(static_cast<double>(nyGsRoundToDC(a.x)), static_cast<double>(nyGsRoundToDC(a.y)), a.z);
    b.set(static_cast<double>(nyGsRoundToDC(b.x)), static_cast<double>(nyGsRoundToDC(b.y)), b.z);
    a = toEye * a;
    b = toEye * b;
    polygons.push_back({NyGePoint3d(a.x, a.y, 0), NyGePoint3d(b.x, a.y, 0),
                        NyGePoint3d(b.x, b.y, 0), NyGePoint3d(a.x, b.y, 0),
                        NyGePoint3d(a.x, a.y, 0)});
  }
  auto restore = [&]()
  {
    if (tableUsed == 8) table8[0] = static_cast<NyUInt8>(savedEntry);
    if (tableUsed == 16) table16[0] = savedEntry;
    if (tableUsed == -8) table8.clear();
    m_pView->lineweightScaleValue() = savedScale;
    setDrawFlags(traitsData().drawFlags & ~0x10000000u);
    m_drawingFlags = savedFlags;
  };
  try
  {
    for (const std::vector<NyGePoint3d>& polygon : polygons)
      if (polygon.size() > 1) polylineEye(static_cast<NyUInt32>(polygon.size()), polygon.data());
  }
  catch (...)
  {
    restore();
    throw;
  }
  restore();
}

bool NyGsBaseVectorizer::viewExtents(NyGeBoundBlock3d& extents)
{
  const NyUInt32 savedFlags = drawingFlags();
  const NyUInt32 savedPhase = m_drawPhase;
  m_drawingFlags = 0x4;
  m_drawPhase = 9;
  try
  {
    beginViewVectorization();
    m_pView->syncViewPropsToModels(false);
    updateGeometry(0);
    endViewVectorization();
  }
  catch (...)
  {
    m_drawingFlags = savedFlags;
    m_drawPhase = savedPhase;
    throw;
  }
  m_drawingFlags = savedFlags;
  m_drawPhase = savedPhase;
  const NyGeExtents3d box = m_pView->overlayExtents(kNyGsAllOverlays);
  if (!box.isValidExtents()) return false;
  extents.set(box.minPoint(), box.maxPoint());
  extents.setToBox(false);
  extents.transformBy(m_pView->eyeToWorldMatrix());
  NyGePoint3d base;
  NyGeVector3d side[3];
  extents.get(base, side[0], side[1], side[2]);
  bool axisAligned = true;
  const NyGeVector3d axes[3] = {NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0),
                                NyGeVector3d(0, 0, 1)};
  for (const NyGeVector3d& s : side)
  {
    if (s.isZeroLength()) continue;
    bool parallel = false;
    for (const NyGeVector3d& axis : axes)
      parallel = parallel || s.isParallelTo(axis);
    axisAligned = axisAligned && parallel;
  }
  if (axisAligned) extents.setToBox(true);
  NyGePoint3d lo, hi;
  extents.getMinMaxPoints(lo, hi);
  return (hi.x - lo.x) + (hi.y - lo.y) + (hi.z - lo.z) > nyGeDefaultTol.equalPoint();
}
