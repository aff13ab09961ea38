// NyGiBaseVectorizer: construction of the conveyor, the faces, drawing of drawables, model
// transforms, clip boundaries, eye and device geometry and the view bracket.
#include "Gi/NyGiBaseVectorizer.h"

#include "Ge/NyGePlane.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiFill.h"
#include "Gi/NyGiTextStyle.h"
#include "Gi/NyGiViewport.h"
#include "Gs/NyGsView.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "Gi/NyGiDrawable.h"

namespace
{
// A context that answers every question with the defaults of a context without a database.
class DummyContext : public NyStaticRxObject<NyGiDefaultContext>
{
};

template <class T> NySmartPtr<T> createThrough(NyRxClass* pClass)
{
  if (!pClass) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = pClass->create();
  NyRxObject* answer = object.get() ? object->queryX(T::desc()) : nullptr;
  if (!answer) throw NyError(eNotThatKindOfClass);
  NySmartPtr<T> result;
  result.attach(static_cast<T*>(answer));
  return result;
}
} // namespace

// --- NyGiWorldDrawImpl -------------------------------------------------------------------

NyGiWorldDrawImpl::NyGiWorldDrawImpl() : m_pContext(&dummyContext()) {}

NyGiWorldDrawImpl::~NyGiWorldDrawImpl() = default;

NyGiContext& NyGiWorldDrawImpl::dummyContext()
{
  static DummyContext g_context;
  return g_context;
}

NyUInt32 NyGiWorldDrawImpl::numberOfIsolines() const
{
  return m_pContext->numberOfIsolines();
}

NyGiSubEntityTraits& NyGiWorldDrawImpl::subEntityTraits() const
{
  return const_cast<NyGiWorldDrawImpl&>(*this);
}

NyGiGeometry* NyGiWorldDrawImpl::rawGeometry() const
{
  return static_cast<NyGiWorldGeometry*>(const_cast<NyGiWorldDrawImpl*>(this));
}

NyGiWorldGeometry& NyGiWorldDrawImpl::geometry() const
{
  return const_cast<NyGiWorldDrawImpl&>(*this);
}

void NyGiWorldDrawImpl::setContext(NyGiContext* context)
{
  m_pContext = context ? context : &dummyContext();
}

NyUInt16 NyGiWorldDrawImpl::color() const
{
  return NyUInt16(m_traits.trueColor.colorIndex());
}

NyDbStub* NyGiWorldDrawImpl::mappedLayer(NyDbStub* id, const NyGiAuxiliaryData* auxData)
{
  if (!auxData) return id;
  NySmartPtr<NyGiLayerOverrides> overrides = auxData->layerOverrides();
  if (!overrides) return id;
  NyDbStub* mapped = overrides->mapLayer(id);
  return mapped ? mapped : id;
}

void NyGiWorldDrawImpl::setColor(NyUInt16 colorIndex)
{
  m_traits.trueColor.setColorIndex(NyInt16(colorIndex > 257 ? 258 : colorIndex));
}

void NyGiWorldDrawImpl::setLayer(NyDbStub* layerId)
{
  m_traits.layer = mappedLayer(layerId, m_traits.auxData.get());
}

void NyGiWorldDrawImpl::setPlotStyleName(int type, NyDbStub* plotStyleNameId)
{
  m_traits.plotStyleNameType = type;
  m_traits.plotStyleNameId = plotStyleNameId;
}

void NyGiWorldDrawImpl::setTransparency(NyUInt32 transparency)
{
  m_traits.transparency.serializeIn(transparency);
}

void NyGiWorldDrawImpl::setSelectionGeom(bool selectionGeom)
{
  m_traits.flags = selectionGeom ? (m_traits.flags | NyGiSubEntityTraitsData::kSelectionGeom)
                                 : (m_traits.flags & ~NyGiSubEntityTraitsData::kSelectionGeom);
}

void NyGiWorldDrawImpl::setSectionable(bool sectionable)
{
  m_traits.flags = sectionable ? (m_traits.flags | NyGiSubEntityTraitsData::kSectionable)
                               : (m_traits.flags & ~NyGiSubEntityTraitsData::kSectionable);
}

void NyGiWorldDrawImpl::setSelectionFlags(NyUInt32 flags)
{
  m_traits.flags = NyUInt16((m_traits.flags & 0xFF00) | (flags & 0xFF));
}

void NyGiWorldDrawImpl::setSecondaryTrueColor(const NyCmEntityColor& color)
{
  m_traits.secondaryTrueColor = color;
}

void NyGiWorldDrawImpl::setLineStyleModifiers(const NyGiDgLinetypeModifiers* modifiers)
{
  m_traits.lineStyleModifiers = modifiers;
}

// --- NyGiLocalDrawableDesc ---------------------------------------------------------------

const NyGiPathNode* NyGiLocalDrawableDesc::parent() const
{
  return pParent ? static_cast<const NyGiLocalDrawableDesc*>(pParent) : nullptr;
}

// --- Construction ------------------------------------------------------------------------

NyGiBaseVectorizer::NyGiBaseVectorizer()
    : m_pMapperStorage(&m_mapperStorage),
      m_pLineStyleModifiersStorage(&m_lineStyleModifiersStorage), m_pTextStyle(new NyGiTextStyle()),
      m_pActiveConnector(&m_modelConnector)
{
  m_effectiveTraits = m_traits;
  m_pModelToViewProc = createThrough<NyGiModelToViewProc>(NyGiModelToViewProc::desc());
  m_pModelToViewProc->modelInput().addSourceNode(m_modelConnector);
  m_pModelToViewProc->eyeInput().addSourceNode(m_eyeConnector);
  for (int i = 0; i < 4; ++i)
  {
    m_xforms[i] = createThrough<NyGiXform>(NyGiXform::desc());
    m_xforms[i]->input().addSourceNode(m_entryPoints[i]);
    m_entryTransformValid[i] = false;
  }
  // Entry 3 passes transforms 3, 2 and 1; entry 2 passes 2 and 1; entry 1 passes 1; entry 0
  // passes 0 and 1.
  m_xforms[2]->input().addSourceNode(m_xforms[3]->output());
  m_xforms[1]->input().addSourceNode(m_xforms[2]->output());
  m_xforms[1]->input().addSourceNode(m_xforms[0]->output());
  m_outputConnector.addSourceNode(m_pModelToViewProc->output());
  m_outputConnector.addSourceNode(m_xforms[1]->output());
}

NyGiBaseVectorizer::~NyGiBaseVectorizer()
{
  m_outputConnector.removeSourceNode(m_pModelToViewProc->output());
  m_outputConnector.removeSourceNode(m_xforms[1]->output());
  m_pModelToViewProc->setDrawContext(nullptr);
}

NyRxObject* NyGiBaseVectorizer::queryX(const NyRxClass* protocolClass) const
{
  if (!protocolClass) return nullptr;
  NyRxObject* answer = NyGiSubEntityTraits::queryX(protocolClass);
  if (!answer) answer = NyGiWorldDraw::queryX(protocolClass);
  if (!answer) answer = NyGiViewportDraw::queryX(protocolClass);
  if (!answer) answer = NyGiWorldGeometry::queryX(protocolClass);
  if (!answer) answer = NyGiViewportGeometry::queryX(protocolClass);
  if (!answer && protocolClass == NyGsView::desc() && gsView())
  {
    answer = const_cast<NyGsView*>(gsView());
    answer->addRef();
  }
  return answer;
}

NyRxClass* NyGiBaseVectorizer::isA() const
{
  return NyRxObject::desc();
}

// --- Common draw -------------------------------------------------------------------------

bool NyGiBaseVectorizer::regenAbort() const
{
  return m_pContext->regenAbort();
}

NyUInt32 NyGiBaseVectorizer::numberOfIsolines() const
{
  return m_pContext->numberOfIsolines();
}

NyGiSubEntityTraits& NyGiBaseVectorizer::subEntityTraits() const
{
  return NyGiWorldDrawImpl::subEntityTraits();
}

NyGiGeometry* NyGiBaseVectorizer::rawGeometry() const
{
  return NyGiWorldDrawImpl::rawGeometry();
}

const NyGiPathNode* NyGiBaseVectorizer::currentGiPath() const
{
  if (!m_pCurrentDrawableDesc) return nullptr;
  m_pCurrentDrawableDesc->nSelectionMarker = m_selectionMarker;
  return static_cast<const NyGiLocalDrawableDesc*>(m_pCurrentDrawableDesc);
}

bool NyGiBaseVectorizer::displayModelerSilhouettes() const
{
  return m_pContext && (m_pContext->silhouetteFlags() & 0x2) != 0;
}

NyGiViewport& NyGiBaseVectorizer::dummyViewport()
{
  static NyGiDummyViewport<NyStaticRxObject<NyGiViewport>> g_viewport;
  return g_viewport;
}

NyGiViewport& NyGiBaseVectorizer::viewport() const
{
  return dummyViewport();
}

const NyGiViewport& NyGiBaseVectorizer::giViewport() const
{
  return dummyViewport();
}

const NyGiDrawable* NyGiBaseVectorizer::currentDrawable() const
{
  return m_pCurrentDrawableDesc ? m_pCurrentDrawableDesc->pDrawable : nullptr;
}

const NyGiDeviation& NyGiBaseVectorizer::modelDeviation() const
{
  return m_pModelToViewProc->modelDeviation();
}

const NyGiDeviation& NyGiBaseVectorizer::eyeDeviation() const
{
  return m_pModelToViewProc->eyeDeviation();
}

NyGiConveyorOutput& NyGiBaseVectorizer::output()
{
  return m_outputConnector;
}

void NyGiBaseVectorizer::setEyeToOutputTransform(const NyGeMatrix3d& xform)
{
  m_xforms[1]->setTransform(xform);
  m_pModelToViewProc->setEyeToOutputTransform(xform);
}

const NyGeMatrix3d& NyGiBaseVectorizer::eyeToOutputTransform() const
{
  return m_pModelToViewProc->eyeToOutputTransform();
}

// --- Views -------------------------------------------------------------------------------

void NyGiBaseVectorizer::beginViewVectorization()
{
  m_cachedLayerId = nullptr;
  m_cachedLayerTraits = nullptr;
  m_layerTraitsTaker.resetData();
  m_pModelToViewProc->setDrawContext(this);
  m_pCurrentDrawableDesc = nullptr;
  m_pByBlockTraits = nullptr;
  for (bool& valid : m_entryTransformValid)
    valid = false;
  m_pMapperStorage = &m_mapperStorage;
  m_pLineStyleModifiersStorage = &m_lineStyleModifiersStorage;
  m_fillHolder = nullptr;
  m_auxDataHolder = nullptr;
  m_drawContextFlags |= 0xF;
  m_lastMaterialId = nullptr;
  m_materialFlags = 0;
  m_currentMaterialId = nullptr;
  restoreDefaultTraits();
  m_bResetTraitsPending = false;
  m_effectiveTraits = m_traits;
}

void NyGiBaseVectorizer::endViewVectorization()
{
  m_layerTraitsCache.clear();
  m_pModelToViewProc->setDrawContext(nullptr);
  m_pCurrentDrawableDesc = nullptr;
  m_pByBlockTraits = nullptr;
  m_pMapperStorage = &m_mapperStorage;
  m_pLineStyleModifiersStorage = &m_lineStyleModifiersStorage;
  m_fillHolder = nullptr;
  m_auxDataHolder = nullptr;
}

// --- Model transforms --------------------------------------------------------------------

void NyGiBaseVectorizer::pushModelTransform(const NyGeMatrix3d& xform)
{
  m_pModelToViewProc->pushModelTransform(xform);
}

void NyGiBaseVectorizer::pushModelTransform(const NyGeVector3d& normal)
{
  m_pModelToViewProc->pushModelTransform(NyGeMatrix3d::planeToWorld(normal));
}

void NyGiBaseVectorizer::popModelTransform()
{
  m_pModelToViewProc->popModelTransform();
}

NyGeMatrix3d NyGiBaseVectorizer::getModelToWorldTransform() const
{
  return m_pModelToViewProc->modelToWorldTransform();
}

NyGeMatrix3d NyGiBaseVectorizer::getWorldToModelTransform() const
{
  return m_pModelToViewProc->worldToModelTransform();
}

// --- Drawing drawables -------------------------------------------------------------------

void NyGiBaseVectorizer::draw(const NyGiDrawable* drawable) const
{
  const_cast<NyGiBaseVectorizer*>(this)->drawImpl(drawable);
}

namespace
{
// Restores what a drawable may leave behind: the current descriptor, the selection marker,
// the automatic-marker state bit and the traits bits a drawable changes for its own geometry.
struct DrawGuard
{
  NyGiBaseVectorizer& v;
  NyGiDrawableDesc*& current;
  NyGiDrawableDesc* parent;
  NyGsMarker& marker;
  NyGsMarker savedMarker;
  NyUInt32& stateFlags;
  bool autoMarkers;
  NyUInt16 savedFlags;
  NyUInt32 savedDrawFlags;
  NyUInt32 savedLockFlags;
  NyGiSubEntityTraitsData& traits;

  ~DrawGuard()
  {
    const NyUInt16 sectionable = NyGiSubEntityTraitsData::kSectionable;
    if ((traits.flags & sectionable) != (savedFlags & sectionable))
    {
      traits.flags = NyUInt16((traits.flags & ~sectionable) | (savedFlags & sectionable));
      v.setTraitsChanged(NyGiSubEntityTraitsChangedFlags::kSectionableChanged, true);
    }
    const NyUInt32 drawBits = 0x302F00A5;
    if ((traits.drawFlags & drawBits) != (savedDrawFlags & drawBits))
    {
      traits.drawFlags = (traits.drawFlags & ~drawBits) | (savedDrawFlags & drawBits);
      v.setTraitsChanged(NyGiSubEntityTraitsChangedFlags::kDrawFlagsChanged, true);
    }
    const NyUInt32 lockBits = 0x5F;
    if ((traits.lockFlags & lockBits) != (savedLockFlags & lockBits))
    {
      traits.lockFlags = (traits.lockFlags & ~lockBits) | (savedLockFlags & lockBits);
      v.setTraitsChanged(NyGiSubEntityTraitsChangedFlags::kLockFlagsChanged, true);
    }
    if (marker != savedMarker)
    {
      if (parent && !(parent->nDrawableFlags & 0x2))
        v.setSelectionMarker(savedMarker);
      else
        marker = savedMarker;
    }
    stateFlags = autoMarkers ? (stateFlags | NyGiBaseVectorizer::kAutoSelectionMarkers)
                             : (stateFlags & ~NyGiBaseVectorizer::kAutoSelectionMarkers);
    current = parent;
  }
};
} // namespace

void NyGiBaseVectorizer::drawImpl(const NyGiDrawable* drawable)
{
  if (!drawable) return;
  if (regenAbort() || m_pModelToViewProc->isClippedOut()) return;

  NyGiLocalDrawableDesc desc;
  NyGiDrawableDesc* parent = m_pCurrentDrawableDesc;
  desc.pParent = parent;
  desc.persistId = drawable->id();
  desc.pDrawable = drawable;
  desc.ppCurrent = &m_pCurrentDrawableDesc;
  m_pCurrentDrawableDesc = &desc;
  if (parent)
  {
    parent->nSelectionMarker = m_selectionMarker;
    if (!m_pModelToViewProc->isModelTransformEmpty())
    {
      desc.modelToWorld = m_pModelToViewProc->modelToWorldTransform();
      desc.pModelToWorld = &desc.modelToWorld;
    }
  }
  const bool autoMarkers = (m_stateFlags & kAutoSelectionMarkers) != 0;
  if (autoMarkers)
  {
    m_prevSelectionMarker = m_selectionMarker;
    m_selectionMarker += 1;
  }
  DrawGuard guard{*this,
                  m_pCurrentDrawableDesc,
                  parent,
                  m_selectionMarker,
                  m_selectionMarker,
                  m_stateFlags,
                  autoMarkers,
                  m_traits.flags,
                  m_traits.drawFlags,
                  m_traits.lockFlags,
                  m_traits};

  NyUInt32 flags = 0;
  if (parent && (parent->nDrawableFlags & 0x4))
  {
    NyStaticRxObject<NyGiByBlockSaveState> state(*this);
    flags = setAttributesFor(drawable);
    desc.nDrawableFlags = flags;
    m_lastDrawableFlags = flags;
    if (isDrawableVisible(flags))
    {
      const NyUInt32 savedState = m_stateFlags;
      if ((parent->nDrawableFlags & 0x85) == 0x85) m_stateFlags |= kDrawingBlockChild;
      try
      {
        doDraw(flags, drawable);
      }
      catch (...)
      {
        m_stateFlags = (m_stateFlags & ~kDrawingBlockChild) | (savedState & kDrawingBlockChild);
        throw;
      }
      m_stateFlags = (m_stateFlags & ~kDrawingBlockChild) | (savedState & kDrawingBlockChild);
    }
    setTraitsChanged();
    state.restore();
  }
  else
  {
    flags = setAttributesFor(drawable);
    desc.nDrawableFlags = flags;
    m_lastDrawableFlags = flags;
    if (flags & 0x2000) setStateFlags(kForceLayerTraits, m_pContext->forceLayerTraits());
    if (isDrawableVisible(flags)) doDraw(flags, drawable);
  }
  if (m_lastDrawableFlags & 0x4) m_bResetTraitsPending = true;
  m_lastDrawableFlags = flags;
  if ((flags & 0x2000) && (m_stateFlags & kForceLayerTraits))
  {
    bool ancestor = false;
    for (NyGiDrawableDesc* p = parent; p && !ancestor; p = p->pParent)
      ancestor = (p->nDrawableFlags & 0x2000) != 0;
    if (!ancestor) m_stateFlags &= ~kForceLayerTraits;
  }
  if ((flags & 0x100) && parent) parent->nDrawableFlags |= 0x100;
}

bool NyGiBaseVectorizer::doDraw(NyUInt32 flags, const NyGiDrawable* drawable)
{
  const bool done = nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(this));
  if (!done && !(m_stateFlags & kWorldDrawOnly))
    nyGiViewportDrawOverruled(drawable, static_cast<NyGiViewportDraw*>(this));
  return done;
}

void NyGiBaseVectorizer::startAttributesSegment()
{
  m_stateFlags |= kAutoSelectionMarkers;
  if (m_selectionMarker == 0) m_prevSelectionMarker = 0;
}

void NyGiBaseVectorizer::setSelectionMarkerRaw(NyGsMarker marker)
{
  m_prevSelectionMarker = m_selectionMarker;
  m_selectionMarker = marker;
}

// --- Clip boundaries ---------------------------------------------------------------------

void NyGiBaseVectorizer::takeProcessorOut()
{
  m_pModelToViewProc->modelInput().removeSourceNode(m_modelConnector);
  m_pModelToViewProc->eyeInput().removeSourceNode(m_eyeConnector);
  m_outputConnector.removeSourceNode(m_pModelToViewProc->output());
}

void NyGiBaseVectorizer::plugProcessorIn()
{
  m_pModelToViewProc->modelInput().addSourceNode(m_modelConnector);
  m_pModelToViewProc->eyeInput().addSourceNode(m_eyeConnector);
  m_outputConnector.addSourceNode(m_pModelToViewProc->output());
}

bool NyGiBaseVectorizer::pushClipBoundary(NyGiClipBoundary* boundary)
{
  return pushClipBoundary(boundary, nullptr);
}

bool NyGiBaseVectorizer::pushClipBoundary(NyGiClipBoundary* boundary,
                                          NyGiAbstractClipBoundary* abstractBoundary)
{
  drawClipBoundaryOutline(boundary, abstractBoundary);
  const bool wasOut = m_pModelToViewProc->isClippedOut();
  m_pModelToViewProc->pushClipBoundary(boundary, abstractBoundary);
  if (m_pModelToViewProc->isClippedOut() != wasOut) takeProcessorOut();
  if (m_traits.drawFlags & 0x40000) m_traits.drawFlags |= 0x80000;
  return true;
}

void NyGiBaseVectorizer::popClipBoundary()
{
  const bool wasOut = m_pModelToViewProc->isClippedOut();
  m_pModelToViewProc->popClipBoundary();
  if (m_pModelToViewProc->isClippedOut() != wasOut)
  {
    if (m_traits.drawFlags & 0x20000) m_traits.drawFlags &= ~NyUInt32(0x40000 | 0x80000);
    plugProcessorIn();
  }
}

bool NyGiBaseVectorizer::hasClipBoundary() const
{
  return m_pModelToViewProc->hasClipBoundary();
}

// --- Eye and device geometry -------------------------------------------------------------

void NyGiBaseVectorizer::setupEntryTransform(int entry)
{
  if (entry < 0 || entry > 3 || m_entryTransformValid[entry] || !gsView()) return;
  ViewEntryMatrices view;
  if (!viewEntryMatrices(view)) return;
  if (entry == 0)
    m_xforms[0]->setTransform(view.worldToEye);
  else if (entry == 2 || entry == 3)
  {
    if (!m_entryTransformValid[2])
    {
      // The unit square maps onto the field, centred on the eye axis.
      NyGeMatrix3d m;
      m.entry[0][0] = view.fieldWidth;
      m.entry[1][1] = view.fieldHeight;
      m.entry[0][3] = -view.fieldWidth / 2.0;
      m.entry[1][3] = -view.fieldHeight / 2.0;
      m_xforms[2]->setTransform(m);
      m_entryTransformValid[2] = true;
    }
    if (entry == 3)
    {
      NyGeMatrix3d inverse;
      // A singular screen matrix leaves the device node as it was.
      if (view.screen.inverse(inverse, 1e-300)) m_xforms[3]->setTransform(inverse);
    }
  }
  m_entryTransformValid[entry] = true;
}

void NyGiBaseVectorizer::entryPrimitive(int entryKind, NyUInt32 numVertices,
                                        const NyGePoint3d* vertices, bool polygon)
{
  const int entry = m_pContext->coordinateSpaceFor(entryKind);
  if (entry < 0 || entry > 3) return;
  if (!effectivelyVisible() || regenAbort()) return;
  const bool hadFlag = (m_traits.drawFlags & 0x200000) != 0;
  if (!hadFlag) subEntityTraits().setDrawFlags(m_traits.drawFlags | 0x200000);
  beforePrimitive();
  setupEntryTransform(entry);
  if (polygon)
    m_entryPoints[entry].geometry().polygonProc(NyInt32(numVertices), vertices, nullptr, nullptr);
  else
    m_entryPoints[entry].geometry().polylineProc(NyInt32(numVertices), vertices, nullptr, nullptr,
                                                 -1);
  if (!hadFlag) subEntityTraits().setDrawFlags(m_traits.drawFlags & ~NyUInt32(0x200000));
}

void NyGiBaseVectorizer::polylineEye(NyUInt32 numVertices, const NyGePoint3d* vertices)
{
  entryPrimitive(1, numVertices, vertices, false);
}

void NyGiBaseVectorizer::polygonEye(NyUInt32 numVertices, const NyGePoint3d* vertices)
{
  entryPrimitive(1, numVertices, vertices, true);
}

void NyGiBaseVectorizer::polylineDc(NyUInt32 numVertices, const NyGePoint3d* vertices)
{
  entryPrimitive(2, numVertices, vertices, false);
}

void NyGiBaseVectorizer::polygonDc(NyUInt32 numVertices, const NyGePoint3d* vertices)
{
  entryPrimitive(2, numVertices, vertices, true);
}
