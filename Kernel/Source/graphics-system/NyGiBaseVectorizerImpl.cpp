// NyGiBaseVectorizerImpl: the viewport answers of a view's vectorizer with their dependency
// bits, the camera handed to the conveyor, and the cached object-to-device matrix.
#include "Gs/NyGiBaseVectorizerImpl.h"

#include "Gi/NyGiContext.h"
#include "Gs/NyGsViewImpl.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <cmath>

NyGiBaseVectorizerImpl::NyGiBaseVectorizerImpl()
{
  NyRxClass* embranchmentClass = NyGiConveyorEmbranchment::desc();
  if (!embranchmentClass) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = embranchmentClass->create();
  NyRxObject* answer = object ? object->queryX(NyGiConveyorEmbranchment::desc()) : nullptr;
  if (!answer)
    throw NyError_NotThatKindOfClass(object ? object->isA() : nullptr,
                                     NyGiConveyorEmbranchment::desc());
  m_pEmbranchment.attach(static_cast<NyGiConveyorEmbranchment*>(answer));
  m_pEmbranchment->input().addSourceNode(NyGiBaseVectorizer::output());
}

NyGiBaseVectorizerImpl::~NyGiBaseVectorizerImpl()
{
  m_pEmbranchment->input().removeSourceNode(NyGiBaseVectorizer::output());
}

NyRxObject* NyGiBaseVectorizerImpl::queryX(const NyRxClass* protocolClass) const
{
  NyRxObject* answer = NyGiBaseVectorizer::queryX(protocolClass);
  return answer ? answer : NyGiViewport::queryX(protocolClass);
}

NyRxClass* NyGiBaseVectorizerImpl::isA() const
{
  return NyGiBaseVectorizer::isA();
}

// The viewport.

NyGeMatrix3d NyGiBaseVectorizerImpl::getModelToEyeTransform() const
{
  raise(kDepTransforms);
  if (!(traitsData().drawFlags & 0x2)) raise(kDepModelTransform);
  return modelToViewProc().modelToEyeTransform();
}

NyGeMatrix3d NyGiBaseVectorizerImpl::getEyeToModelTransform() const
{
  raise(kDepTransforms);
  if (!(traitsData().drawFlags & 0x2)) raise(kDepModelTransform);
  return modelToViewProc().eyeToModelTransform();
}

NyGeMatrix3d NyGiBaseVectorizerImpl::getWorldToEyeTransform() const
{
  raise(kDepTransforms);
  return modelToViewProc().worldToEyeTransform();
}

NyGeMatrix3d NyGiBaseVectorizerImpl::getEyeToWorldTransform() const
{
  raise(kDepTransforms);
  return modelToViewProc().eyeToWorldTransform();
}

bool NyGiBaseVectorizerImpl::isPerspective() const
{
  return m_pView->isPerspective();
}

bool NyGiBaseVectorizerImpl::doPerspective(NyGePoint3d& point) const
{
  if (!m_pView->isPerspective()) return false;
  raise(kDepPerspective);
  return m_pView->doPerspective(point);
}

bool NyGiBaseVectorizerImpl::doInversePerspective(NyGePoint3d& point) const
{
  if (!m_pView->isPerspective()) return false;
  raise(kDepPerspective);
  return m_pView->doInversePerspective(point);
}

void NyGiBaseVectorizerImpl::getNumPixelsInUnitSquare(const NyGePoint3d& point,
                                                      NyGePoint2d& pixelArea,
                                                      bool includePerspective) const
{
  raise(kDepPixels | (m_pView->isPerspective() ? 0x18u : 0u));
  m_pView->getNumPixelsInUnitSquare(point, pixelArea, includePerspective);
}

NyGePoint3d NyGiBaseVectorizerImpl::getCameraLocation() const
{
  raise(kDepCameraLocation);
  return m_pView->position();
}

NyGePoint3d NyGiBaseVectorizerImpl::getCameraTarget() const
{
  raise(kDepCameraTarget);
  return m_pView->target();
}

NyGeVector3d NyGiBaseVectorizerImpl::getCameraUpVector() const
{
  raise(kDepCameraUp);
  return m_pView->upVector();
}

NyGeVector3d NyGiBaseVectorizerImpl::viewDir() const
{
  raise(kDepViewDirection);
  return m_pView->position() - m_pView->target();
}

NyInt32 NyGiBaseVectorizerImpl::viewportId() const
{
  return static_cast<NyInt32>(m_pView->localViewId());
}

NyInt32 NyGiBaseVectorizerImpl::acadWindowId() const
{
  NyGsViewClientInfo info;
  m_pView->clientViewInfo(info);
  return static_cast<NyInt32>(info.windowId);
}

void NyGiBaseVectorizerImpl::getViewportDcCorners(NyGePoint2d& lowerLeft,
                                                  NyGePoint2d& upperRight) const
{
  raise(kDepPixels);
  m_pView->viewRectInEye(lowerLeft, upperRight);
}

bool NyGiBaseVectorizerImpl::getFrontAndBackClipValues(bool& clipFront, bool& clipBack,
                                                       double& front, double& back) const
{
  raise(kDepClipping);
  clipFront = m_pView->isFrontClipped();
  clipBack = m_pView->isBackClipped();
  front = m_pView->frontClip();
  back = m_pView->backClip();
  return clipFront || clipBack;
}

double NyGiBaseVectorizerImpl::linetypeScaleMultiplier() const
{
  return m_pView->linetypeScaleMultiplier();
}

double NyGiBaseVectorizerImpl::linetypeGenerationCriteria() const
{
  raise(kDepPixels);
  return m_pView->linetypeGenerationCriteria();
}

bool NyGiBaseVectorizerImpl::layerVisible(NyDbStub* layerId) const
{
  return isLayerVisible(layerId);
}

bool NyGiBaseVectorizerImpl::isLayerVisible(NyDbStub* layerId) const
{
  const bool visible = m_pView ? m_pView->isLayerVisible(layerId) : true;
  if (!visible) raise(kDepLayerVisibility);
  return visible;
}

// The drawing faces.

NyGiViewport& NyGiBaseVectorizerImpl::viewport() const
{
  return const_cast<NyGiBaseVectorizerImpl&>(*this);
}

NyGiRegenType NyGiBaseVectorizerImpl::regenType() const
{
  raise(kDepRegenType);
  return static_cast<NyGiRegenType>(m_pView ? m_pView->renderModeClass() : kNyGiStandardDisplay);
}

double NyGiBaseVectorizerImpl::deviation(int kind, const NyGePoint3d& point) const
{
  if (kind >= 0 && kind < 5) raise(kDepDeviation << kind);
  if (!m_pView) return 0.0;
  return m_pView->deviation(kind, point, (m_drawingFlags & 0x400) == 0);
}

const NyGsView* NyGiBaseVectorizerImpl::gsView() const
{
  return m_pView;
}

void NyGiBaseVectorizerImpl::pushModelTransform(const NyGeMatrix3d& xform)
{
  NyGiBaseVectorizer::pushModelTransform(xform);
  updateXform();
}

void NyGiBaseVectorizerImpl::pushModelTransform(const NyGeVector3d& normal)
{
  NyGiBaseVectorizer::pushModelTransform(normal);
  updateXform();
}

void NyGiBaseVectorizerImpl::popModelTransform()
{
  NyGiBaseVectorizer::popModelTransform();
  updateXform();
}

void NyGiBaseVectorizerImpl::xline(const NyGePoint3d& first, const NyGePoint3d& second)
{
  raise(kDepTransforms | kDepPixels | kDepInfiniteLines);
  NyGiBaseVectorizer::xline(first, second);
}

void NyGiBaseVectorizerImpl::ray(const NyGePoint3d& base, const NyGePoint3d& through)
{
  raise(kDepTransforms | kDepPixels | kDepInfiniteLines);
  NyGiBaseVectorizer::ray(base, through);
}

void NyGiBaseVectorizerImpl::bindToView(NyGsViewImpl* view)
{
  m_pView = view;
  m_viewDependencyFlags = 0;
  m_plotStyleMode = 0;
  m_drawingFlags &= ~(0x1u | kObjectToDeviceValid);
}

void NyGiBaseVectorizerImpl::updateXform()
{
  m_drawingFlags &= ~kObjectToDeviceValid;
}

NyGeMatrix3d NyGiBaseVectorizerImpl::modelToWorldTransform() const
{
  return modelToViewProc().modelToWorldTransform();
}

NyGeMatrix3d NyGiBaseVectorizerImpl::worldToModelTransform() const
{
  return modelToViewProc().worldToModelTransform();
}

NyGeMatrix3d NyGiBaseVectorizerImpl::objectToDeviceMatrix()
{
  if (!(m_drawingFlags & kObjectToDeviceValid))
  {
    m_objectToDevice = m_pView->worldToDeviceMatrix() * modelToWorldTransform();
    m_drawingFlags |= kObjectToDeviceValid;
  }
  return m_objectToDevice;
}

void NyGiBaseVectorizerImpl::beginViewVectorization()
{
  setContext(m_pView->userGiContext());
  // The camera: world to eye, with the origin at the target and z towards the camera.
  modelToViewProc().setWorldToEyeTransform(m_pView->viewingMatrix());
  NyGiBaseVectorizer::beginViewVectorization();
  m_pEmbranchment->setDrawContext(this);
  updateXform();
  m_plotStyleMode = static_cast<NyUInt32>(context()->plotStyleType());
  m_drawingFlags = (m_drawingFlags & ~0x2000u) | (m_plotStyleMode ? 0x2000u : 0u);
  const NyGsView::RenderMode mode = m_pView->mode();
  NyUInt32 a = mode == NyGsView::k2DOptimized || m_pView->isHiddenLineCompatibility() ||
               m_pView->isWireframeCompatibility();
  m_viewState = a | (mode > NyGsView::kWireframe ? 2u : 0u) |
                ((m_pView->viewFlags() & NyGsViewImpl::kViewStateOption) ? 4u : 0u);
}

void NyGiBaseVectorizerImpl::endViewVectorization()
{
  NyGiBaseVectorizer::endViewVectorization();
  m_pEmbranchment->setDrawContext(nullptr);
  m_viewState &= ~4u;
}

// Plot styles and rendered colours.

namespace
{
bool samePlotStyle(const NyPsPlotStyleData& a, const NyPsPlotStyleData& b)
{
  // NaN lineweights or sizes count as different.
  return a.color == b.color && a.color_policy == b.color_policy &&
         a.adaptive_linetype == b.adaptive_linetype && a.screen == b.screen &&
         a.physical_pen_number == b.physical_pen_number &&
         a.virtual_pen_number == b.virtual_pen_number && a.linetype == b.linetype &&
         a.fill_style == b.fill_style && a.end_style == b.end_style &&
         a.join_style == b.join_style && a.linepattern_size == b.linepattern_size &&
         a.lineweight == b.lineweight;
}

NyCmEntityColor fromWord(NyUInt32 rgb)
{
  return NyCmEntityColor(static_cast<NyUInt8>(rgb & 0xFF), static_cast<NyUInt8>((rgb >> 8) & 0xFF),
                         static_cast<NyUInt8>((rgb >> 16) & 0xFF));
}
} // namespace

NyUInt32 NyGiBaseVectorizerImpl::penColor(NyUInt16 index)
{
  if (index == 2) return 0xFFFFFF;
  if (index >= 10 && index <= 225)
  {
    const NyUInt32 cube = index - 10;
    const NyUInt32 r = cube / 36, g = (cube / 6) % 6, b = cube % 6;
    return (r * 0x33) | ((g * 0x33) << 8) | ((b * 0x33) << 16);
  }
  if (index >= 226 && index <= 245)
  {
    const NyUInt32 k = (index - 226) * 255 / 19;
    return k | (k << 8) | (k << 16);
  }
  return 0;
}

int NyGiBaseVectorizerImpl::renderMode() const
{
  raise(kDepFill);
  return m_pView->mode();
}

const NyPsPlotStyleData& NyGiBaseVectorizerImpl::effectivePlotStyle()
{
  static const NyPsPlotStyleData defaults;
  if (m_pView->mode() != NyGsView::k2DOptimized && !m_pView->isWireframeCompatibility() &&
      !(m_pView->isHiddenLineCompatibility() && context()->isPlotGeneration()))
    return m_plotStyleData;
  const NyGiSubEntityTraitsData& t = effectiveTraits();
  const int kind = context()->plotStyleType();
  if (t.drawFlags & 0x80)
  {
    m_plotStyleData = defaults;
    m_lastColorIndex = -1;
    m_lastPlotStyleId = nullptr;
    return m_plotStyleData;
  }
  if (kind == 2)
  {
    if (t.plotStyleNameId != m_lastPlotStyleId || m_lastColorIndex != -2)
    {
      m_lastPlotStyleId = t.plotStyleNameId;
      m_lastColorIndex = -2;
      m_plotStyleData = defaults;
      context()->plotStyleByName(t.plotStyleNameId, m_plotStyleData);
    }
    return m_plotStyleData;
  }
  if (kind == 1)
  {
    m_lastPlotStyleId = nullptr;
    if (t.trueColor.isByACI() || t.trueColor.isByDgnIndex())
    {
      const int index = t.trueColor.colorIndex();
      if (index != m_lastColorIndex)
      {
        m_lastColorIndex = index;
        NyPsPlotStyleData data;
        context()->plotStyleByColor(index, data);
        m_plotStyleData = data;
      }
    }
    else
    {
      m_plotStyleData = defaults;
      m_lastColorIndex = -1;
    }
    return m_plotStyleData;
  }
  m_plotStyleData = defaults;
  m_lastColorIndex = -1;
  m_lastPlotStyleId = nullptr;
  return m_plotStyleData;
}

NyUInt32 NyGiBaseVectorizerImpl::plotGeneratorColor(NyUInt16 index) const
{
  int count = 0;
  const NyUInt32* colors = paletteColors(&count);
  if (index >= count) throw NyError(eInvalidIndex);
  return colors[index];
}

const NyUInt32* NyGiBaseVectorizerImpl::paletteColors(int* count) const
{
  int n = 0;
  const NyUInt32* colors = nullptr;
  if (NyGsDevice* device = m_pView ? m_pView->device() : nullptr)
    colors = device->getLogicalPalette(n);
  if (count) *count = n;
  return colors;
}

const NyPsPlotStyleData& NyGiBaseVectorizerImpl::renderedPlotStyle()
{
  static const NyPsPlotStyleData defaults;
  NyPsPlotStyleData r = effectivePlotStyle();
  const NyGiSubEntityTraitsData& t = effectiveTraits();
  NyGsDevice* device = m_pView->device();
  const NyUInt32 bg = device ? device->getBackgroundColor() : 0;
  const bool convert =
      (r.screen >= 1 && r.screen <= 99) || (r.color_policy & 0x2) || !(r.color_policy & 0x1);
  const bool fromStyle = r.color != defaults.color;
  NyCmEntityColor color = fromStyle ? r.color : t.trueColor;
  if (color.isByACI() || color.isByDgnIndex())
  {
    const NyInt16 index = color.colorIndex();
    if (index < 0 || index > 255) throw NyError(eOutOfRange);
    if (color.isByACI() && convert)
    {
      NyUInt32 rgb = NyCmEntityColor::lookUpRGB(static_cast<NyUInt8>(index));
      if (index == 7) rgb = ~rgb;
      color = fromWord(rgb);
    }
    else
    {
      color = fromWord(plotGeneratorColor(static_cast<NyUInt16>(index)));
    }
  }
  if (fromStyle && color.isByColor())
  {
    const NyUInt32 rgb = color.red() | (color.green() << 8) | (color.blue() << 16);
    if (rgb == (bg & 0xFFFFFF))
    {
      if ((bg & 0xFFFFFF) == 0)
        color = NyCmEntityColor(255, 255, 255);
      else if ((bg & 0xFFFFFF) == 0xFFFFFF)
        color = NyCmEntityColor(0, 0, 0);
    }
  }
  if (color.isByColor())
  {
    const int s = r.screen;
    const int back[3] = {static_cast<int>(bg & 0xFF), static_cast<int>((bg >> 8) & 0xFF),
                         static_cast<int>((bg >> 16) & 0xFF)};
    int c[3] = {color.red(), color.green(), color.blue()};
    if (s >= 1 && s <= 99)
    {
      for (int i = 0; i < 3; ++i)
        c[i] = static_cast<int>(std::floor((c[i] - back[i]) * s / 100.0 + back[i] + 0.5));
    }
    else if (s == 0)
    {
      for (int i = 0; i < 3; ++i)
        c[i] = back[i];
    }
    if (r.color_policy & 0x2)
    {
      const int g = (30 * c[0] + 59 * c[1] + 11 * c[2]) / 100;
      c[0] = c[1] = c[2] = g;
    }
    color = NyCmEntityColor(static_cast<NyUInt8>(c[0]), static_cast<NyUInt8>(c[1]),
                            static_cast<NyUInt8>(c[2]));
    if (c[0] == 255 && c[1] == 255 && c[2] == 255)
      r.color_policy &= ~0x4;
    else
      r.color_policy |= 0x4;
    if (r.color_policy & 0x2) r.color_policy &= ~0x4;
  }
  r.color = color;
  if (static_cast<long long>(r.lineweight) < 0) r.lineweight = t.lineWeight / 100.0;
  if (t.fillType != kNyGiFillAlways)
    r.fill_style = 73;
  else if (r.fill_style == 73)
    r.fill_style = 64;
  m_renderedPlotStyle = r;
  return m_renderedPlotStyle;
}

void NyGiBaseVectorizerImpl::affectTraits(const NyGiSubEntityTraitsData* byBlock,
                                          NyGiSubEntityTraitsData& traits)
{
  if (m_viewDependencyFlags & 0x80000000u) m_viewDependencyFlags = 0;
  NyGiBaseVectorizer::affectTraits(byBlock, traits);
  NyCmEntityColor& color = traits.trueColor;
  switch (color.colorMethod())
  {
  case NyCmEntityColor::kByColor:
  case NyCmEntityColor::kByACI:
  case NyCmEntityColor::kForeground:
  case NyCmEntityColor::kByDgnIndex:
    break;
  case NyCmEntityColor::kByPen:
  {
    const NyUInt16 pen = static_cast<NyUInt16>(color.color() & 0xFFFF);
    if (m_pView->mode() != NyGsView::k2DOptimized || pen == 0 || pen > 255)
      color = NyCmEntityColor(NyCmEntityColor::kForeground);
    else
      color = fromWord(penColor(pen));
    break;
  }
  case NyCmEntityColor::kNone:
    color = NyCmEntityColor(NyCmEntityColor::kForeground);
    break;
  case NyCmEntityColor::kByLayer:
  case NyCmEntityColor::kByBlock:
    // Left unresolved when the layer or block could not be read: drawn as they are.
    break;
  default:
    throw NyError(eUnsupportedMethod);
  }
}

// Lineweight overrides.

bool NyGiBaseVectorizerImpl::setLineweightOverride(const NyGiLineweightOverride* record)
{
  NyGiLineweightOverride top = record ? *record : NyGiLineweightOverride();
  for (NyUInt32 i = m_lineweightOverrides.length(); i-- > 0;)
  {
    if ((top.overrideFlags & 0x3) == 0x3) break;
    const NyGiLineweightOverride& older = m_lineweightOverrides[i];
    if (!(top.overrideFlags & 0x1) && (older.overrideFlags & 0x1))
    {
      top.scale = top.pixelWidth = older.scale;
      top.overrideFlags |= 0x1;
    }
    if (!(top.overrideFlags & 0x2) && (older.overrideFlags & 0x2))
    {
      top.endStyle = older.endStyle;
      top.joinStyle = older.joinStyle;
      top.overrideFlags |= 0x2;
    }
  }
  if (top.overrideFlags & 0x1)
  {
    NyGePoint2d pixels;
    getNumPixelsInUnitSquare(NyGePoint3d(0, 0, 0), pixels, true);
    top.pixelWidth = (pixels.x + pixels.y) / 2.0 * top.scale;
  }
  m_lineweightOverrides.append(top);
  applyLineweightOverride(top);
  return true;
}

void NyGiBaseVectorizerImpl::popLineweightOverride()
{
  if (!m_lineweightOverrides.isEmpty()) m_lineweightOverrides.removeLast();
  applyLineweightOverride(m_lineweightOverrides.isEmpty() ? NyGiLineweightOverride()
                                                          : m_lineweightOverrides.last());
}

void NyGiBaseVectorizerImpl::applyLineweightOverride(const NyGiLineweightOverride& record)
{
  setDrawingFlags(0x2000000, (record.overrideFlags & 0x1) != 0);
  setDrawingFlags(0x4000000, (record.overrideFlags & 0x2) != 0);
}

const NyGiLineweightOverride* NyGiBaseVectorizerImpl::currentLineweightOverride() const
{
  if (!(m_drawingFlags & (0x2000000 | 0x4000000)) || m_lineweightOverrides.isEmpty())
    return nullptr;
  return &m_lineweightOverrides.last();
}

double NyGiBaseVectorizerImpl::overrideLineweight(bool useScale, double value) const
{
  const NyGiLineweightOverride* top = currentLineweightOverride();
  if (!top) return 0.0;
  return (useScale ? top->scale : top->pixelWidth) * value * 100.0;
}

NyInt64 NyGiBaseVectorizerImpl::overrideLineweightPixels(NyInt32 lineweight) const
{
  return nyGsRoundToDC(overrideLineweight(false, lineweight / 100.0));
}
