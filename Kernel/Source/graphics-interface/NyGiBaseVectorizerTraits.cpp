// NyGiBaseVectorizer traits: setters with change tracking, the effective traits, by-layer and
// by-block resolution, the by-block save state, layer traits and the visibility tests.
#include <cmath>

#include "Gi/NyGiBaseVectorizer.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiFill.h"
#include "Gi/NyGiDrawable.h"

namespace
{
const NyUInt32 kResettableDrawFlags = 0xCFD0FF5A;
const NyUInt32 kKeptDrawFlags = 0x302F00A5;
const NyUInt32 kKeptLockFlags = 0x5F;
const NyUInt32 kLockColorFromBlock = 0x01;
const NyUInt32 kLockWeightFromBlock = 0x02;
const NyUInt32 kLockLayerFromBlock = 0x10;
const NyUInt32 kLockLayerNotFromBlock = 0x20;
const NyUInt32 kLockKeepAuxData = 0x40;
const NyUInt32 kByBlockMaterial = 0x20000;
const NyUInt32 kByLayerMaterial = 0x40000;
// Toggling only these draw flags does not change what the effective traits resolve to.
const NyUInt32 kTrackedDrawFlags = 0xDFF6FFFF;

bool colorIsByBlock(const NyCmEntityColor& c)
{
  return c.colorMethod() == NyCmEntityColor::kByBlock ||
         (c.colorMethod() == NyCmEntityColor::kByACI && c.colorIndex() == 0);
}

bool colorIsByLayer(const NyCmEntityColor& c)
{
  return c.colorMethod() == NyCmEntityColor::kByLayer ||
         (c.colorMethod() == NyCmEntityColor::kByACI && c.colorIndex() == 256);
}
} // namespace

const NyGiSubEntityTraitsData& NyGiSubEntityTraitsData::defaults()
{
  static const NyGiSubEntityTraitsData g_defaults;
  return g_defaults;
}

// --- Setters -----------------------------------------------------------------------------

void NyGiBaseVectorizer::setTrueColor(const NyCmEntityColor& color)
{
  if (color.color() != m_traits.trueColor.color()) setTraitsChanged(kColorChanged, true);
  m_traits.trueColor = color;
}

void NyGiBaseVectorizer::setPlotStyleName(int type, NyDbStub* plotStyleNameId)
{
  if (type != m_traits.plotStyleNameType || plotStyleNameId != m_traits.plotStyleNameId)
  {
    setTraitsChanged(kPlotStyleChanged, true);
    m_traits.plotStyleNameType = type;
    m_traits.plotStyleNameId = plotStyleNameId;
  }
}

void NyGiBaseVectorizer::setColor(NyUInt16 colorIndex)
{
  // An RGB colour always counts as a change, even when its nearest index is the same.
  if (m_traits.trueColor.colorMethod() == NyCmEntityColor::kByColor || colorIndex != color())
  {
    NyCmEntityColor c;
    c.setColorIndex(NyInt16(colorIndex > 257 ? 258 : colorIndex));
    setTraitsChanged(kColorChanged, true);
    m_traits.trueColor = c;
  }
}

void NyGiBaseVectorizer::setLayer(NyDbStub* layerId)
{
  if (layerId != m_traits.layer)
  {
    setTraitsChanged(kLayerChanged, true);
    m_traits.layer = mappedLayer(layerId, m_traits.auxData.get());
  }
}

void NyGiBaseVectorizer::setLineType(NyDbStub* lineTypeId)
{
  if (lineTypeId != m_traits.lineType)
  {
    setTraitsChanged(kLineTypeChanged, true);
    m_traits.lineType = lineTypeId;
  }
}

void NyGiBaseVectorizer::setFillType(NyGiFillType fillType)
{
  if (NyInt32(fillType) != m_traits.fillType)
  {
    setTraitsChanged(kFillTypeChanged, true);
    m_traits.fillType = fillType;
  }
}

void NyGiBaseVectorizer::setLineWeight(NyInt32 lineWeight)
{
  if (lineWeight != m_traits.lineWeight)
  {
    setTraitsChanged(kLineWeightChanged, true);
    m_traits.lineWeight = lineWeight;
  }
}

void NyGiBaseVectorizer::setLineTypeScale(double scale)
{
  if (!(scale == m_traits.lineTypeScale))
  {
    setTraitsChanged(kLineTypeScaleChanged, true);
    m_traits.lineTypeScale = scale;
  }
}

void NyGiBaseVectorizer::setThickness(double thickness)
{
  if (!(thickness == m_traits.thickness))
  {
    setTraitsChanged(kThicknessChanged, true);
    m_traits.thickness = thickness;
  }
}

void NyGiBaseVectorizer::setSelectionMarker(NyGsMarker marker)
{
  if (m_stateFlags & kAutoSelectionMarkers) return;
  if (marker == m_selectionMarker)
    m_prevSelectionMarker = marker;
  else
    setSelectionMarkerRaw(marker);
}

void NyGiBaseVectorizer::setMaterial(NyDbStub* materialId)
{
  if (materialId != m_traits.material)
  {
    setTraitsChanged(kMaterialChanged, true);
    m_traits.material = materialId;
  }
}

void NyGiBaseVectorizer::setMapper(const NyGiMapper* mapper)
{
  if (!mapper)
  {
    if (m_traits.mapper)
    {
      setTraitsChanged(kMapperChanged, true);
      m_traits.mapper = nullptr;
    }
    return;
  }
  const NyGiMapper* current = m_traits.mapper;
  if (current && current->projection() == mapper->projection() &&
      current->uTiling() == mapper->uTiling() && current->vTiling() == mapper->vTiling() &&
      current->autoTransform() == mapper->autoTransform() &&
      current->transform() == mapper->transform())
    return;
  setTraitsChanged(kMapperChanged, true);
  *m_pMapperStorage = *mapper;
  m_traits.mapper = m_pMapperStorage;
}

void NyGiBaseVectorizer::setVisualStyle(NyDbStub* visualStyleId)
{
  if (visualStyleId != m_traits.visualStyle)
  {
    setTraitsChanged(kVisualStyleChanged, true);
    m_traits.visualStyle = visualStyleId;
  }
}

void NyGiBaseVectorizer::setTransparency(NyUInt32 transparency)
{
  if (transparency != m_traits.transparency.serializeOut())
  {
    setTraitsChanged(kTransparencyChanged, true);
    m_traits.transparency.serializeIn(transparency);
  }
}

void NyGiBaseVectorizer::setDrawFlags(NyUInt32 flags)
{
  if ((flags ^ m_traits.drawFlags) & kTrackedDrawFlags) setTraitsChanged(kDrawFlagsChanged, true);
  m_traits.drawFlags = flags;
}

void NyGiBaseVectorizer::setLockFlags(NyUInt32 flags)
{
  if (flags != m_traits.lockFlags)
  {
    setTraitsChanged(kLockFlagsChanged, true);
    m_traits.lockFlags = flags;
  }
}

void NyGiBaseVectorizer::setSelectionGeom(bool selectionGeom)
{
  if (selectionGeom != m_traits.selectionGeom())
  {
    setTraitsChanged(kSelectionGeomChanged, true);
    NyGiWorldDrawImpl::setSelectionGeom(selectionGeom);
  }
}

void NyGiBaseVectorizer::setShadowFlags(int flags)
{
  if (NyUInt32(flags) != m_traits.shadowFlags)
  {
    setTraitsChanged(kShadowFlagsChanged, true);
    m_traits.shadowFlags = NyUInt32(flags);
  }
}

void NyGiBaseVectorizer::setSectionable(bool sectionable)
{
  if (sectionable != m_traits.sectionable())
  {
    setTraitsChanged(kSectionableChanged, true);
    NyGiWorldDrawImpl::setSectionable(sectionable);
  }
}

void NyGiBaseVectorizer::setSelectionFlags(NyUInt32 flags)
{
  if ((flags & 0xFF) != m_traits.selectionFlags())
  {
    setTraitsChanged(kSelectionFlagsChanged, true);
    NyGiWorldDrawImpl::setSelectionFlags(flags);
  }
}

void NyGiBaseVectorizer::setSecondaryTrueColor(const NyCmEntityColor& color)
{
  if (color.color() != m_traits.secondaryTrueColor.color())
  {
    setTraitsChanged(kSecondaryColorChanged, true);
    m_traits.secondaryTrueColor = color;
  }
}

void NyGiBaseVectorizer::setLineStyleModifiers(const NyGiDgLinetypeModifiers* modifiers)
{
  if (!modifiers)
  {
    if (m_traits.lineStyleModifiers)
    {
      setTraitsChanged(kLineStyleModifiersChanged, true);
      m_traits.lineStyleModifiers = nullptr;
    }
    return;
  }
  if (m_traits.lineStyleModifiers && *m_traits.lineStyleModifiers == *modifiers) return;
  setTraitsChanged(kLineStyleModifiersChanged, true);
  *m_pLineStyleModifiersStorage = *modifiers;
  m_traits.lineStyleModifiers = m_pLineStyleModifiersStorage;
}

void NyGiBaseVectorizer::setFill(const NyGiFill* fill)
{
  if (fill != m_traits.fill)
  {
    setTraitsChanged(kFillChanged, true);
    m_fillHolder = fill;
    m_traits.fill = fill;
  }
}

void NyGiBaseVectorizer::setAuxData(NyGiAuxiliaryData* auxData)
{
  if (auxData != m_traits.auxData.get())
  {
    setTraitsChanged(kAuxDataChanged, true);
    m_auxDataHolder = auxData;
    m_traits.auxData = auxData;
  }
}

// --- Effective traits --------------------------------------------------------------------

const NyGiSubEntityTraitsData& NyGiBaseVectorizer::effectiveTraits() const
{
  if (!m_changedTraits) return m_effectiveTraits;
  NyGiBaseVectorizer& self = const_cast<NyGiBaseVectorizer&>(*this);
  if (m_changedTraits & kResolvedTraits)
  {
    self.m_effectiveTraits = m_traits;
    self.affectTraits(m_pByBlockTraits, self.m_effectiveTraits);
  }
  else
  {
    NyGiSubEntityTraitsData& e = self.m_effectiveTraits;
    if (m_changedTraits & kDrawFlagsChanged) e.drawFlags = m_traits.drawFlags;
    if (m_changedTraits & kLockFlagsChanged) e.lockFlags = m_traits.lockFlags;
    if (m_changedTraits & kSelectionGeomChanged)
      e.flags = NyUInt16((e.flags & ~NyGiSubEntityTraitsData::kSelectionGeom) |
                         (m_traits.flags & NyGiSubEntityTraitsData::kSelectionGeom));
    if (m_changedTraits & kShadowFlagsChanged) e.shadowFlags = m_traits.shadowFlags;
    if (m_changedTraits & kSectionableChanged)
      e.flags = NyUInt16((e.flags & ~NyGiSubEntityTraitsData::kSectionable) |
                         (m_traits.flags & NyGiSubEntityTraitsData::kSectionable));
    if (m_changedTraits & kSelectionFlagsChanged)
      e.flags = NyUInt16((e.flags & 0xFF00) | (m_traits.flags & 0xFF));
  }
  m_changedTraits = 0;
  return m_effectiveTraits;
}

void NyGiBaseVectorizer::setEffectiveTraits(const NyGiSubEntityTraitsData& data,
                                            const NyGeVector3d* fillNormal)
{
  NyGiSubEntityTraits& t = subEntityTraits();
  t.setTrueColor(data.trueColor);
  t.setFillType(NyGiFillType(data.fillType));
  t.setLayer(data.layer);
  t.setLineType(data.lineType);
  t.setLineTypeScale(data.lineTypeScale);
  t.setLineWeight(data.lineWeight);
  t.setPlotStyleName(data.plotStyleNameType, data.plotStyleNameId);
  t.setMaterial(data.material);
  t.setThickness(data.thickness);
  t.setMapper(data.mapper);
  t.setVisualStyle(data.visualStyle);
  t.setTransparency(data.transparency.serializeOut());
  t.setDrawFlags(data.drawFlags);
  t.setLockFlags(data.lockFlags);
  t.setSelectionGeom(data.selectionGeom());
  t.setShadowFlags(int(data.shadowFlags));
  t.setSectionable(data.sectionable());
  t.setSelectionFlags(data.selectionFlags());
  t.setFillPlane(fillNormal);
  t.setSecondaryTrueColor(data.secondaryTrueColor);
  t.setLineStyleModifiers(data.lineStyleModifiers);
  t.setFill(data.fill);
  t.setAuxData(data.auxData.get());
  effectiveTraits();
}

// --- Resolution --------------------------------------------------------------------------

void NyGiBaseVectorizer::restoreDefaultTraits()
{
  const NyGiAuxiliaryDataPtr oldAux = m_traits.auxData;
  const NyUInt32 oldLock = m_traits.lockFlags;
  m_traits = NyGiSubEntityTraitsData::defaults();
  if (oldLock & kLockKeepAuxData)
  {
    m_traits.auxData = oldAux;
    m_traits.lockFlags = oldLock & kKeptLockFlags;
  }
  else if (m_pByBlockTraits)
  {
    m_traits.auxData = m_pByBlockTraits->auxData;
    m_traits.lockFlags = m_pByBlockTraits->lockFlags & kKeptLockFlags;
  }
  m_auxDataHolder = m_traits.auxData;
  setTraitsChanged();
}

NyUInt32 NyGiBaseVectorizer::setAttributesFor(const NyGiDrawable* drawable)
{
  if (m_bResetTraitsPending)
  {
    m_bResetTraitsPending = false;
    restoreDefaultTraits();
  }
  else
  {
    if (m_traits.flags & ~NyUInt16(NyGiSubEntityTraitsData::kSectionable))
    {
      if (m_traits.selectionGeom()) setTraitsChanged(kSelectionGeomChanged, true);
      if (m_traits.selectionFlags()) setTraitsChanged(kSelectionFlagsChanged, true);
      m_traits.flags &= NyGiSubEntityTraitsData::kSectionable;
    }
    if (m_traits.drawFlags & kResettableDrawFlags)
    {
      m_traits.drawFlags &= kKeptDrawFlags;
      setTraitsChanged(kDrawFlagsChanged, true);
    }
    NyUInt32 lock = m_traits.lockFlags;
    if (m_pByBlockTraits)
      lock = m_pByBlockTraits->lockFlags & kKeptLockFlags;
    else if (!(lock & kLockKeepAuxData) && (lock & ~kKeptLockFlags))
      lock &= kKeptLockFlags;
    if (lock != m_traits.lockFlags)
    {
      m_traits.lockFlags = lock;
      setTraitsChanged(kLockFlagsChanged, true);
    }
    if (m_traits.fillType != kNyGiFillNever)
    {
      m_traits.fillType = kNyGiFillNever;
      setTraitsChanged(kFillTypeChanged, true);
    }
    if (m_traits.lineStyleModifiers)
    {
      m_traits.lineStyleModifiers = nullptr;
      setTraitsChanged(kLineStyleModifiersChanged, true);
    }
    if (m_traits.plotStyleNameId)
    {
      m_traits.plotStyleNameId = nullptr;
      setTraitsChanged(kPlotStyleChanged, true);
    }
  }
  return nyGiSetAttributesOverruled(drawable, static_cast<NyGiSubEntityTraits*>(this));
}

void NyGiBaseVectorizer::updateLayerFlags(NyGiSubEntityTraitsData& t)
{
  if (t.layer != m_cachedLayerId)
  {
    m_cachedLayerId = t.layer;
    m_cachedLayerTraits = layerTraits(t.layer);
  }
  const NyUInt32 f = currentLayerTraits().flags;
  const bool frozen = (f & NyGiLayerTraits::kFrozen) != 0;
  const bool off = (f & NyGiLayerTraits::kOff) != 0;
  const bool perView = isLayerVisibilityPerView();
  const bool unplottable = m_pContext->isPlotGeneration() && !(f & NyGiLayerTraits::kPlottable);
  NyUInt16 result = 0;
  if (frozen && off)
    result = 0x3;
  else if (frozen)
    result = (perView && unplottable) ? 0x3 : 0x2;
  else if (off)
    result = (!perView && unplottable) ? 0x3 : 0x1;
  else if (unplottable)
    result = perView ? 0x1 : 0x2;
  t.layerFlags = result;
}

void NyGiBaseVectorizer::classifyMaterial(NyDbStub* id)
{
  if (id == m_lastMaterialId) return;
  m_lastMaterialId = id;
  if (!id)
  {
    m_materialFlags = 0;
    return;
  }
  if (m_byLayerMaterialId && m_byBlockMaterialId)
  {
    NyRxObject* db = m_pContext->databaseOf(id);
    if (db == m_pContext->databaseOf(m_byLayerMaterialId) &&
        db == m_pContext->databaseOf(m_byBlockMaterialId))
    {
      m_materialFlags = id == m_byBlockMaterialId
                            ? kByBlockMaterial
                            : (id == m_byLayerMaterialId ? kByLayerMaterial : 0);
      return;
    }
  }
  if (id == m_byBlockMaterialId)
  {
    m_materialFlags = kByBlockMaterial;
    return;
  }
  if (id == m_byLayerMaterialId)
  {
    m_materialFlags = kByLayerMaterial;
    return;
  }
  m_materialFlags = 0;
  NyRxObjectPtr object = m_pContext->openDrawable(id);
  NyGiDrawable* material = NyGiDrawable::cast(object.get());
  if (!material) return;
  m_materialFlags = nyGiSetAttributesOverruled(material, nullptr);
  if ((m_materialFlags & kByLayerMaterial) && !m_byLayerMaterialId) m_byLayerMaterialId = id;
  if ((m_materialFlags & kByBlockMaterial) && !m_byBlockMaterialId) m_byBlockMaterialId = id;
}

void NyGiBaseVectorizer::affectTraits(const NyGiSubEntityTraitsData* byBlock,
                                      NyGiSubEntityTraitsData& t)
{
  updateLayerFlags(t);
  classifyMaterial(t.material);
  const bool secondary = (t.drawFlags & 0x8000) != 0;
  bool forceColour = false;
  bool forceWeight = false;
  if (byBlock)
  {
    const NyUInt32 l = byBlock->lockFlags;
    forceColour = (l & kLockColorFromBlock) != 0;
    forceWeight = (l & kLockWeightFromBlock) != 0;
    bool takeLayer = false;
    if (l & kLockLayerFromBlock)
    {
      t.lockFlags |= kLockLayerFromBlock;
      takeLayer = true;
    }
    else if (!(l & kLockLayerNotFromBlock))
      takeLayer = (currentLayerTraits().flags & NyGiLayerTraits::kByBlock) != 0;
    if (takeLayer)
    {
      t.layer = mappedLayer(byBlock->layer, t.auxData.get());
      updateLayerFlags(t);
    }
  }
  const NyCmEntityColor foreground(NyCmEntityColor::kForeground);
  if (colorIsByBlock(t.trueColor) || forceColour)
    t.trueColor = byBlock ? byBlock->trueColor : foreground;
  if (secondary && (colorIsByBlock(t.secondaryTrueColor) || forceColour))
    t.secondaryTrueColor = byBlock ? byBlock->secondaryTrueColor : foreground;
  if (t.lineWeight == -2 || forceWeight) t.lineWeight = byBlock ? byBlock->lineWeight : -3;
  if (t.plotStyleNameType == 1)
  {
    t.plotStyleNameType = byBlock ? byBlock->plotStyleNameType : 2;
    t.plotStyleNameId = byBlock ? byBlock->plotStyleNameId : nullptr;
  }
  if ((m_materialFlags & kByBlockMaterial) && byBlock)
  {
    t.material = byBlock->material;
    classifyMaterial(t.material);
  }
  if (!t.mapper && byBlock && byBlock->mapper) t.mapper = byBlock->mapper;
  if (t.transparency.method() == NyCmTransparency::kByBlock)
  {
    if (byBlock)
      t.transparency = byBlock->transparency;
    else
      t.transparency.serializeIn(0x020000FF);
  }

  const bool forceLayer = (m_stateFlags & kForceLayerTraits) != 0;
  const NyGiLayerTraitsData& layer = currentLayerTraits();
  if (colorIsByLayer(t.trueColor) || forceLayer) t.trueColor = layer.color;
  if (secondary && (colorIsByLayer(t.secondaryTrueColor) || forceLayer))
    t.secondaryTrueColor = layer.color;
  if (t.lineWeight == -1 || forceLayer)
    t.lineWeight = layer.lineWeight == -1 ? -3 : layer.lineWeight;
  if (t.lineWeight == -3) t.lineWeight = m_pContext->defaultLineweight();
  if (t.plotStyleNameType == 0 || forceLayer)
  {
    t.plotStyleNameType = layer.plotStyleNameType;
    t.plotStyleNameId = layer.plotStyleNameId;
  }
  if (!(t.layerFlags & NyGiSubEntityTraitsData::kLayerFrozen) && !isLayerVisible(m_cachedLayerId))
    t.layerFlags |= NyGiSubEntityTraitsData::kLayerFrozen;
  if (m_materialFlags & kByLayerMaterial) t.material = layer.material;
  if (t.transparency.method() == NyCmTransparency::kByLayer || forceLayer)
    t.transparency = layer.transparency;
}

bool NyGiBaseVectorizer::effectivelyVisible() const
{
  const NyGiSubEntityTraitsData& e = effectiveTraits();
  return ((m_stateFlags & kIgnoreLayerOff) ||
          !(e.layerFlags & NyGiSubEntityTraitsData::kLayerOff)) &&
         ((m_stateFlags & kIgnoreLayerFrozen) ||
          !(e.layerFlags & NyGiSubEntityTraitsData::kLayerFrozen));
}

bool NyGiBaseVectorizer::isDrawableVisible(NyUInt32 f) const
{
  const NyGiSubEntityTraitsData& e = effectiveTraits();
  if ((f & 0x10) && !(m_stateFlags & kDrawHiddenAndBounds)) return false;
  if (!(m_stateFlags & kIgnoreLayerFrozen) &&
      (e.layerFlags & NyGiSubEntityTraitsData::kLayerFrozen))
    return false;
  if (m_stateFlags & kIgnoreLayerOff) return true;
  const NyUInt32 mask = ((m_stateFlags & kBlockVisibilityMask) && (f & 0x85) == 0x85) ? 2 : 6;
  if (f & mask) return true;
  return !(e.layerFlags & NyGiSubEntityTraitsData::kLayerOff);
}

// --- Layer traits ------------------------------------------------------------------------

NyDbStub* NyGiBaseVectorizer::layerTraits(NyDbStub* layerId)
{
  auto found = m_layerTraitsCache.find(layerId);
  if (found != m_layerTraitsCache.end())
  {
    m_layerTraitsTaker.data() = found->second.data;
    return found->second.reportedId;
  }
  NyRxObjectPtr object = layerId ? m_pContext->openDrawable(layerId) : NyRxObjectPtr();
  NyGiDrawable* layer = NyGiDrawable::cast(object.get());
  if (!layer)
  {
    m_layerTraitsTaker.resetData();
    return nullptr;
  }
  m_layerTraitsTaker.resetData();
  m_layerTraitsTaker.setAuxData(m_traits.auxData.get());
  m_layerTraitsTaker.setContext(m_pContext);
  m_layerTraitsTaker.data().flags = nyGiSetAttributesOverruled(layer, &m_layerTraitsTaker);
  m_layerTraitsTaker.setRefDraw(static_cast<NyGiWorldDraw*>(this));
  if (!nyGiWorldDrawOverruled(layer, &m_layerTraitsTaker.worldDrawFace()))
    nyGiViewportDrawOverruled(layer, &m_layerTraitsTaker.viewportDrawFace());
  LayerCacheEntry& entry = m_layerTraitsCache[layerId];
  entry.data = m_layerTraitsTaker.data();
  entry.reportedId = layer->id();
  return entry.reportedId;
}

const NyGiLayerTraitsData& NyGiBaseVectorizer::currentLayerTraits() const
{
  return m_layerTraitsTaker.data();
}

// --- By-block state ----------------------------------------------------------------------

NyGiByBlockSaveState::NyGiByBlockSaveState(NyGiBaseVectorizer& v)
    : m_pVectorizer(&v), m_traits(v.m_traits), m_effectiveTraits(v.m_effectiveTraits),
      m_mapper(*v.m_pMapperStorage), m_lineStyleModifiers(*v.m_pLineStyleModifiersStorage),
      m_fill(v.m_fillHolder), m_pByBlock(v.m_pByBlockTraits), m_pMapperStorage(v.m_pMapperStorage),
      m_pLineStyleModifiersStorage(v.m_pLineStyleModifiersStorage)
{
  // The resolved traits of the block reference become what by-block values resolve against;
  // the children write mappers and line-style modifiers into this state's copies, so that the
  // block's own values stay as they are.
  m_byBlock = v.m_traits;
  v.m_pByBlockTraits = &m_byBlock;
  v.m_pMapperStorage = &m_mapper;
  v.m_pLineStyleModifiersStorage = &m_lineStyleModifiers;
  v.affectTraits(m_pByBlock, m_byBlock);
}

NyGiByBlockSaveState::~NyGiByBlockSaveState()
{
  restore();
}

void NyGiByBlockSaveState::restore()
{
  if (m_bRestored) return;
  m_bRestored = true;
  NyGiBaseVectorizer& v = *m_pVectorizer;
  v.m_pByBlockTraits = m_pByBlock;
  v.m_pMapperStorage = m_pMapperStorage;
  v.m_pLineStyleModifiersStorage = m_pLineStyleModifiersStorage;
  v.m_fillHolder = m_fill;
  v.m_traits = m_traits;
  v.m_auxDataHolder = m_traits.auxData;
  v.m_effectiveTraits = m_effectiveTraits;
}

NyGiByBlockSaveStatePtr NyGiBaseVectorizer::saveByBlockState()
{
  return NyGiByBlockSaveStatePtr(
      static_cast<NyGiByBlockSaveState*>(new NyRxObjectImpl<NyGiByBlockSaveState>(*this)),
      kNyRxObjAttach);
}
