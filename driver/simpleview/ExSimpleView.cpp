// ExSimpleView: the per-drawable draw routine of the simple view, its block-reference and
// attribute handlers, the common trait path and the colour and fill forwarding.
#include "ExGsSimpleDevice.h"

#include "CommonRoutines.h"
#include "DrawingState.h"
#include "DriverLog.h"
#include "ParseCommandLine.h"
#include "SFILE.h"
#include "TRANS_BASE2.h"
#include "WriterShared.h"
#include "DRAWSVG.h"

#include "Gi/NyGiContext.h"
#include "NyCmColor.h"
#include "NyCmEntityColor.h"
#include "NyDbAttribute.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCircle.h"
#include "NyDbDatabase.h"
#include "NyDbEntity.h"
#include "NyDbHandle.h"
#include "NyDbHyperlink.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbMText.h"
#include "NyDbText.h"
#include "NyDbPolyline.h"
#include "NyDb2dPolyline.h"
#include "NyDbEllipse.h"
#include "NyDbVertex.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "Ge/NyGeExtents3d.h"
#include <iostream>

namespace
{
std::string narrow(const NyString& text)
{
  return toEscapedText(text);
}

bool equalsNoCase(const std::string& a, const char* b)
{
  return NyString(a.c_str(), CP_CURRENT).iCompare(NyString(b, CP_CURRENT)) == 0;
}

// The class tests of the draw routine go by DXF name: exact classes, as the routine needs them.
bool isClass(const char* dxfName)
{
  return CurrentDxfName == dxfName;
}

int AttributeBlockCounter = 0;
} // namespace

ExSimpleView::ExSimpleView() = default;
ExSimpleView::~ExSimpleView() = default;

ExGsSimpleDevice* ExSimpleView::device() const
{
  return dynamic_cast<ExGsSimpleDevice*>(baseDevice());
}

void ExSimpleView::beginViewVectorization()
{
  NyGsBaseVectorizeViewDef::beginViewVectorization();
  // The writers work in drawing units: the view's output is world coordinates, on a paper
  // layout page the sheet's coordinates (through the device, so a floating viewport's model
  // space is placed and scaled into the viewport's rectangle).
  if (PaperPageMapping)
    setEyeToOutputTransform(PaperDeviceToWorld * worldToDeviceMatrix() * eyeToWorldMatrix());
  else
    setEyeToOutputTransform(eyeToWorldMatrix());
  if (ExGsSimpleDevice* d = device())
  {
    d->destGeometry()->setDrawContext(this);
    // Curves the writer cannot take whole are sampled to this view's deviation (the simplifier
    // caps the segments of a turn).
    d->destGeometry()->setDeviation(static_cast<const NyGiDeviation*>(this));
  }
  setDrawContextFlags(0xFFFFFFFF, false);
}

void ExSimpleView::beforePrimitive()
{
  NyGsBaseVectorizeViewDef::beforePrimitive();
  ExGsSimpleDevice* d = device();
  if (!d) return;
  const NyGiSubEntityTraitsData& traits = effectiveTraits();
  if (!ColorLocked)
  {
    if (traits.trueColor.isByColor())
      d->SetTrueColor(static_cast<NyUInt32>(traits.trueColor.red()) |
                      static_cast<NyUInt32>(traits.trueColor.green()) << 8 |
                      static_cast<NyUInt32>(traits.trueColor.blue()) << 16);
    else
      d->SetColorIndex(static_cast<NyUInt16>(traits.trueColor.colorIndex()));
  }
  d->SetFillMode(static_cast<int>(traits.fillType));
}

NyUInt32 ExSimpleView::setAttributesFor(const NyGiDrawable* drawable)
{
  const NyUInt32 flags = NyGsBaseVectorizeViewDef::setAttributesFor(drawable);
  // The writer draws this line type as a dash pattern: the kit draws the entity solid.
  if (drawable && drawable == m_pContinuousDrawable && !ContinuousLineTypeId.isNull())
    subEntityTraits().setLineType(ContinuousLineTypeId);
  return flags;
}

double ExSimpleView::EntityLineWeight(const NyDbEntity* entity) const
{
  int lw = static_cast<int>(entity->lineWeight());
  if (lw == -3) return 0.0;
  if (lw == -2) return BlockLineWeight / 100.0;
  if (lw == -1)
  {
    if (!UseLayerLineWeight && !m_blockNames.empty())
      lw = BlockLineWeight;
    else
    {
      NyDbObjectPtr object = entity->layerId().openObject();
      NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
      lw = layer ? static_cast<int>(layer->lineWeight()) : -3;
    }
    return lw < 0 ? 0.0 : lw / 100.0;
  }
  return lw < 0 ? 0.0 : lw / 100.0;
}

void ExSimpleView::draw(const NyGiDrawable* drawable) const
{
  const_cast<ExSimpleView*>(this)->drawDrawable(drawable);
}

void ExSimpleView::baseDraw(const NyGiDrawable* drawable)
{
  try
  {
    NyGiBaseVectorizer::draw(drawable);
  }
  catch (const NyError& error)
  {
    // One bad object does not stop the drawing; it is named once in the log.
    LogPrint("Error drawing entity",
             CurrentDxfName + " " + CurrentHandle + ": " + narrow(error.description()));
  }
  catch (...)
  {
    LogPrint("Error drawing entity", CurrentDxfName + " " + CurrentHandle);
  }
}

void ExSimpleView::drawDrawable(const NyGiDrawable* drawable)
{
  try
  {
    TRANS_BASE2* writer = Translator();
    if (!writer || !drawable) return;
    // 1. Space: the number the device gave this view.
    const int space = static_cast<int>(localViewId());
    if (space != CurrentSpace)
    {
      writer->SetCurrentViewport(space);
      CurrentSpace = space;
    }
    // 2. Per-drawable reset.
    if (!LineWidthFixedNext) LineWidthFixed = false;
    LineWidthFixedNext = false;
    OleImageFile.clear();
    UseShxFonts = false;
    FillModeForced = false;
    // 3. Only database objects are drawn.
    NyDbObject* object = NyDbObject::cast(drawable);
    if (!object)
    {
      if (IsDebug())
      {
        char text[64];
        std::snprintf(text, sizeof text, "%p", static_cast<const void*>(drawable->id()));
        std::cout << "Invalid Drawable Object:  " << text << "   " << 0 << "   "
                  << narrow(drawable->isA()->dxfName()) << std::endl;
      }
      return;
    }
    // 4. Class texts.
    const NyString dxfName = object->isA()->dxfName();
    if (dxfName.isEmpty()) return;
    RoomCodeAttribute = false;
    DrawingCircle = false;
    CurrentRadius = 0.0;
    CurrentDxfName = narrow(dxfName);
    writer->SetEntityClassName(narrow(object->isA()->name()));
    // 5. Database check.
    const NyDbObjectId id = object->objectId();
    if (id.isNull() || !id.isValid()) return;
    HatchLoopKind = 0;
    if (isClass("SUN")) return;
    // 6. Hyperlinks of the object; a later one of its list overrides an earlier one.
    m_hyperlinkUrl.empty();
    m_hyperlinkDescription.empty();
    writer->ClearHyperlink();
    applyHyperlinks(object);
    // 7. Entity flags.
    NyDbEntity* entity = NyDbEntity::cast(object);
    if (isClass("WIPEOUT"))
      WipeoutFill = true;
    else
    {
      WipeoutFill = WipeoutFillNext;
      if (isClass("SOLID")) FillMode = true;
    }
    WipeoutFillNext = false;
    // 8. Layer check and handle texts.
    if (entity && !isClass("ATTRIB"))
    {
      NyDbObjectPtr layerObject = entity->layerId().openObject();
      NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get());
      if (layer && (layer->isOff() || layer->isFrozen() || layer->getName().find(L"*") == 0))
        return;
    }
    if (!HatchPolygonQueue.empty())
    {
      HatchPolygonQueue.erase(HatchPolygonQueue.begin());
      if (HatchPolygonQueue.empty()) HatchHandle.clear();
    }
    const std::string blockHandle = m_blockHandles.empty() ? std::string() : m_blockHandles.back();
    if (HatchHandle.empty())
      CurrentHandle = entity ? narrow(object->getDbHandle().ascii()) : std::string();
    else
      CurrentHandle = HatchHandle;
    writer->SetEntityHandle(CurrentHandle);
    writer->SetBlockHandle(blockHandle);
    ForceColorUpdate = false;

    // 9. First dispatch.
    bool openedGroup = false;
    if (isClass("VIEWPORT"))
    {
      InViewport = true;
      std::cout << "Entering ViewPort: " << space << std::endl;
      NyGeExtents3d extents;
      if (entity && entity->getGeomExtents(extents) == eOk) ViewportExtentsList.push_back(extents);
      return;
    }
    if (isClass("ACAD_TABLE")) InTable = true;
    if (isClass("INSERT") && entity)
    {
      if (handleBlockReference(static_cast<NyDbBlockReference*>(entity), openedGroup) == kDone)
        return;
    }
    else if (entity)
    {
      NyString layerName = entity->layer();
      if (!m_blockLayers.empty() && m_blockLayers.back() != NyString(L"0"))
        layerName = m_blockLayers.back();
      CurrentLayerName = writer->GetCurrentLayerName();
      if (layerName.iCompare(CurrentLayerName) != 0)
      {
        CurrentLayerName = layerName;
        ForceColorUpdate = true;
        writer->SetCurrentLayerName(layerName);
      }
      else
        ForceColorUpdate = false;
    }
    if (isClass("ATTRIB") && BlockReferenceVisible && entity)
      handleAttribute(entity);
    else
      writer->ClearAttributeTag();

    // 10. Second dispatch.
    const bool savedFillMode = FillMode;
    FillMode = false;
    TextFontFile.empty();
    TextBigFontFile.empty();
    bool drawIt = true;
    if (isClass("LAYOUT"))
    {
      FillMode = false;
      FillModeOffOnce = true;
      drawIt = false;
    }
    else if (isClass("TEXT") || isClass("MTEXT") || isClass("ATTRIB") || isClass("ATTDEF"))
    {
      DrawingText = true;
      if (entity && !isClass("ATTRIB") && !isClass("ATTDEF")) setTextStrokeWidth(entity);
      // Option T2M: a single-line text is drawn as a multiline text in its place.
      if (isClass("TEXT") && g_TextToMText && entity)
      {
        drawTextAsMText(static_cast<NyDbText*>(entity));
        return;
      }
    }
    else if (isClass("CIRCLE") && entity)
    {
      DrawingCircle = true;
      CurrentRadius = static_cast<NyDbCircle*>(entity)->radius();
      FillMode = false;
      FillModeOffOnce = true;
    }
    else if (isClass("ELLIPSE") && entity)
    {
      FillMode = false;
      FillModeOffOnce = true;
      if (prepareEllipse(static_cast<NyDbEllipse*>(entity)) == kDone) return;
    }
    else if (isClass("SOLID"))
      FillMode = true;
    else if (isClass("LINE"))
      LineWidthInDrawingUnits = 0;
    else if (isClass("POLYLINE") && entity)
      prepare2dPolyline(entity);
    else if (isClass("LWPOLYLINE") && entity)
    {
      if (preparePolyline(static_cast<NyDbPolyline*>(entity)) == kDone) return;
    }
    else if (!isClass("HATCH") && !isClass("REGION"))
    {
      FillModeOffOnce = false;
      FillMode = false;
    }

    // 11. Common trait path.
    static const char* const kTraitClasses[] = {
        "CIRCLE",   "POINT",       "SPLINE",     "LINE",
        "ELLIPSE",  "REGION",      "LWPOLYLINE", "POLYLINE",
        "LEADER",   "MULTILEADER", "TEXT",       "MTEXT",
        "MPOLYGON", "WIPEOUT",     "ARC",        "ACAD_PROXY_ENTITY"};
    m_pContinuousDrawable = nullptr;
    bool traits = false;
    for (const char* name : kTraitClasses)
      if (isClass(name)) traits = true;
    if (drawIt && traits && entity && commonTraitPath(entity) == kDone) return;
    if (!traits)
    {
      // Other entities keep the solid stroke of the writer.
      SetContinuousLineType();
      if (!LineWidthFixed && entity)
      {
        CurrentLineWidth = EntityLineWeight(entity);
        LineWidthInDrawingUnits = 0;
      }
    }

    // 13. Base draw.
    if (drawIt) baseDraw(drawable);

    // 14. Finishing step.
    ColorLocked = false;
    m_pContinuousDrawable = nullptr;
    if (isClass("TEXT") || isClass("MTEXT") || isClass("ATTRIB") || isClass("ATTDEF"))
      DrawingText = false;
    if (isClass("HATCH")) HatchHandle.clear();
    if (isClass("ACAD_TABLE")) InTable = false;
    if (openedGroup)
    {
      RoomLabel.empty();
      RoomCodeAttribute = false;
      const NyString blockName = m_blockNames.empty() ? NyString() : m_blockNames.back();
      if (m_groupBlocks && blockName.find(L"AnonymusCell") < 0) writer->EndGroup(blockName);
      if (!m_blockNames.empty()) m_blockNames.pop_back();
      if (!m_blockLayers.empty()) m_blockLayers.pop_back();
      if (!m_blockHandles.empty()) m_blockHandles.pop_back();
      UseBlockColor = 0;
      UseLayerLineWeight = false;
      m_blockLayer.empty();
      ViewportBlockActive = false;
    }
    FillMode = savedFillMode;
  }
  catch (...)
  {
    std::cout << "Error in ExSimpleView::draw   " << CurrentDxfName << std::endl;
  }
}

ExSimpleView::HandlerResult ExSimpleView::handleBlockReference(NyDbBlockReference* reference,
                                                               bool& openedGroup)
{
  TRANS_BASE2* writer = Translator();
  if (reference->visibility() == NyDb::kInvisible)
  {
    BlockReferenceVisible = false;
    return kDone;
  }
  BlockReferenceVisible = true;
  const std::string handle = narrow(reference->getDbHandle().ascii());
  // Attribute records for the writer's block groups: ids "vt_Attrib_", the run's block number,
  // "_" and the attribute's number among those with a tag.
  std::string prefix = "vt_Attrib_";
  if (writer->uniqueIdPrefix) prefix += SvgState().idPostfix;
  prefix += std::to_string(++AttributeBlockCounter);
  int count = 0;
  for (const NyDbObjectId& attributeId : reference->attributeIds())
  {
    if (attributeId.isErased()) continue;
    NyDbObjectPtr object = attributeId.openObject();
    NyDbAttribute* attribute = NyDbAttribute::cast(object.get());
    if (!attribute || attribute->tag().isEmpty()) continue;
    std::string tag = narrow(attribute->tag());
    for (const auto& [from, to] :
         std::initializer_list<std::pair<const char*, const char*>>{{"&", "&amp;"},
                                                                    {"'", "&apos;"},
                                                                    {"\"", "&quot;"},
                                                                    {"<", "&lt;"},
                                                                    {">", "&gt;"},
                                                                    {"+", "&#43;"}})
      replaceAllInPlace(tag, from, to);
    ++count;
    AddBlockAttribute(handle, prefix, NyString(tag.c_str(), CP_CURRENT),
                      NyString(narrow(attribute->textString()).c_str(), CP_CURRENT),
                      prefix + "_" + std::to_string(count), attribute->isInvisible() ? 0 : 1);
  }
  NyDbObjectPtr layerObject = reference->layerId().openObject();
  NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get());
  NyDbObjectPtr blockObject = reference->blockTableRecord().openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  if (!block) return kDone;
  if (block->xrefStatus() == NyDb::kXrfFileNotFound) return kDone;
  const NyString blockName = block->getName();
  const std::string narrowName = narrow(blockName);
  for (const std::string& excluded : ExcludedBlocks)
    if (equalsNoCase(narrowName, excluded.c_str())) return kDone;
  trackExtents(reference);
  const NyString layerName = reference->layer();
  CurrentLayerName = layerName;
  ForceColorUpdate = true;
  writer->SetCurrentLayerName(layerName);
  UseLayerLineWeight = layerName == NyString(L"0");
  UseBlockColor = UseLayerLineWeight ? 0 : 1;
  BlockLineWeight = static_cast<int>(reference->lineWeight());
  if (BlockLineWeight == -1 && layer) BlockLineWeight = static_cast<int>(layer->lineWeight());
  m_blockLineType = reference->linetype();
  BlockColorIndex = reference->colorIndex();
  if (BlockColorIndex == 256 && layer) BlockColorIndex = layer->colorIndex();
  RoomLabel.empty();
  if (blockName.find(L"Viewport") >= 0)
  {
    if (!m_hyperlinkUrl.isEmpty())
    {
      writer->ClearHyperlink();
      m_hyperlinkUrl.empty();
      m_hyperlinkDescription.empty();
    }
    else
      ViewportBlockActive = true;
  }
  else if (m_blockNames.empty())
  {
    m_blockHandles.push_back(handle);
    if (m_groupBlocks && blockName.find(L"AnonymusCell") < 0)
    {
      writer->SetEntityHandle(handle);
      writer->BeginGroup(blockName);
    }
    m_blockLayer = layerName;
    m_blockLayers.push_back(layerName);
    m_blockNames.push_back(blockName);
    openedGroup = true;
  }
  return kContinue;
}

void ExSimpleView::handleAttribute(NyDbEntity* entity)
{
  NyDbAttribute* attribute = static_cast<NyDbAttribute*>(entity);
  TRANS_BASE2* writer = Translator();
  RoomCodeAttribute = attribute->tag().iCompare(L"1FL") == 0;
  if (CurrentLayerName.iCompare(L"0") == 0 && !m_blockLayer.isEmpty())
  {
    // An attribute on layer 0 follows its block reference's layer.
    CurrentLayerName = m_blockLayer;
    writer->SetCurrentLayerName(m_blockLayer);
  }
  writer->SetAttributeTag(attribute->tag(),
                          attribute->isInvisible() || attribute->visibility() == NyDb::kInvisible);
}

ExSimpleView::HandlerResult ExSimpleView::commonTraitPath(NyDbEntity* entity)
{
  if (entity->visibility() == NyDb::kInvisible) return kDone;
  try
  {
    if (!LineWidthFixed)
    {
      CurrentLineWidth = EntityLineWeight(entity);
      LineWidthInDrawingUnits = 0;
    }
    if (Shared().dgnImported) ColorLocked = true;
    NyString name = entity->linetype();
    const double scale = entity->linetypeScale();
    if (name.iCompare(L"CONTINUOUS") == 0)
      SetContinuousLineType();
    else
    {
      CurrentLineTypeId = entity->linetypeId();
      if (name.iCompare(L"BYBLOCK") == 0)
        name = m_blockNames.empty() ? NyString(L"CONTINUOUS") : m_blockLineType;
      else if (name.iCompare(L"BYLAYER") == 0)
      {
        NyDbObjectPtr layerObject = entity->layerId().openObject();
        if (NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get()))
        {
          NyDbObjectPtr typeObject = layer->linetypeObjectId().openObject();
          if (NyDbLinetypeTableRecord* type = NyDbLinetypeTableRecord::cast(typeObject.get()))
            name = type->getName();
        }
      }
      if (name.iCompare(L"CONTINUOUS") == 0 || name.iCompare(L"BYBLOCK") == 0 ||
          name.iCompare(L"BYLAYER") == 0)
        SetContinuousLineType();
      else if (SetLineType(name, scale))
        m_pContinuousDrawable = entity;
    }
    trackExtents(entity);
  }
  catch (...)
  {
    LogPrint("Warning: Problem Setting Color and LineType");
  }
  return kContinue;
}

void ExSimpleView::drawSubstituteCircle(const NyDbEntity* source, const NyGePoint3d& center,
                                        double radius)
{
  NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
  circle->setPropertiesFrom(source, false);
  circle->setCenter(center);
  circle->setRadius(radius);
  CurrentRadius = radius;
  DrawingCircle = true;
  // The colour of the substitute, by layer resolved, goes to the device.
  int colour = source->colorIndex();
  if (colour == 256)
  {
    NyDbObjectPtr layerObject = source->layerId().openObject();
    if (NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get()))
      colour = layer->colorIndex();
  }
  if (colour >= 0 && device()) device()->SetColorIndex(static_cast<NyUInt16>(colour));
  baseDraw(circle.get());
}

ExSimpleView::HandlerResult ExSimpleView::prepareEllipse(NyDbEllipse* ellipse)
{
  // An ellipse with equal axes and a full sweep is a circle.
  const double major = ellipse->majorAxis().length();
  const double minor = ellipse->minorAxis().length();
  const double sweep = ellipse->endAngle() - ellipse->startAngle();
  if (std::fabs(major - minor) < 0.01 && std::fabs(std::fabs(sweep) - 6.28318530718) < 0.01)
  {
    SetContinuousLineType();
    if (!LineWidthFixed)
    {
      CurrentLineWidth = EntityLineWeight(ellipse);
      LineWidthInDrawingUnits = 0;
    }
    drawSubstituteCircle(ellipse, ellipse->center(), major);
    return kDone;
  }
  DrawingCircle = false;
  return kContinue;
}

void ExSimpleView::prepare2dPolyline(NyDbEntity* entity)
{
  NyDb2dPolyline* polyline = NyDb2dPolyline::cast(entity);
  if (!polyline) return;
  // The widest vertex (or the default width) strokes the centre line the kit draws.
  double width = std::max(polyline->defaultStartWidth(), polyline->defaultEndWidth());
  for (NyDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    NyDbObjectPtr object = it->entity();
    if (NyDb2dVertex* vertex = NyDb2dVertex::cast(object.get()))
      width = std::max(width, std::max(vertex->startWidth(), vertex->endWidth()));
  }
  if (width > 0.0)
  {
    CurrentLineWidth = width;
    LineWidthInDrawingUnits = 1;
    LineWidthFixed = true;
  }
}

ExSimpleView::HandlerResult ExSimpleView::preparePolyline(NyDbPolyline* polyline)
{
  double w = polyline->constantWidth();
  if (w == 0.0)
  {
    const double lw = EntityLineWeight(polyline) * 100.0;
    w = lw <= 13.0 ? 0.0 : lw / 100.0;
  }
  // A donut: two vertices joined by two half circles, written as one circle.
  if (polyline->numVerts() == 2)
  {
    const double b0 = polyline->getBulgeAt(0), b1 = polyline->getBulgeAt(1);
    if ((b0 == 1.0 && b1 == 1.0) || (b0 == -1.0 && b1 == -1.0))
    {
      FillMode = true;
      NyGePoint3d p0, p1;
      polyline->getPointAt(0, p0);
      polyline->getPointAt(1, p1);
      const NyGePoint3d m((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0, 0.0);
      const double c = std::hypot(p0.x - m.x, p0.y - m.y);
      w /= 25.4;
      const double outer = w / 2.0 + c;
      if (outer - w < 0.001)
      {
        // A filled disk.
        CurrentLineWidth = 0.0;
        LineWidthInDrawingUnits = 1;
        FillMode = true;
        FillModeForced = true;
      }
      else if (w > 0.0)
      {
        CurrentLineWidth = w;
        LineWidthInDrawingUnits = 1;
        LineWidthFixed = true;
        LineWidthFixedNext = true;
      }
      SetContinuousLineType();
      drawSubstituteCircle(polyline, m, outer);
      return kDone;
    }
  }
  if (polyline->constantWidth() > 0.0)
  {
    // A wide polyline is drawn as its centre line, stroked with its width by the writer.
    CurrentLineWidth = polyline->constantWidth();
    LineWidthInDrawingUnits = 1;
    LineWidthFixed = true;
  }
  else if (polyline->hasWidth())
  {
    double widest = 0.0;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
      double start = 0.0, end = 0.0;
      polyline->getWidthsAt(i, start, end);
      widest = std::max(widest, std::max(start, end));
    }
    if (widest > 0.0)
    {
      CurrentLineWidth = widest;
      LineWidthInDrawingUnits = 1;
      LineWidthFixed = true;
    }
  }
  return kContinue;
}

void ExSimpleView::applyHyperlinks(const NyDbObject* object)
{
  NyRxObject* extension =
      NyDbEntityHyperlinkPE::desc() ? object->queryX(NyDbEntityHyperlinkPE::desc()) : nullptr;
  if (!extension) return;
  NyRxObjectPtr hold(extension, kNyRxObjAttach);
  NyDbEntityHyperlinkPE* links = static_cast<NyDbEntityHyperlinkPE*>(extension);
  if (links->getHyperlinkCount(object) == 0) return;
  NyDbHyperlinkCollectionPtr collection = links->getHyperlinkCollection(object);
  if (!collection) return;
  TRANS_BASE2* writer = Translator();
  for (int i = 0; i < collection->count(); ++i)
  {
    const NyDbHyperlink* link = collection->item(static_cast<unsigned int>(i));
    if (!link) continue;
    NyString url = link->name();
    const NyString description = link->description();
    if (IsDebug())
    {
      LogPrint("  *****************  Hyperlink    ", url);
      LogPrint("  *****************  Description  ", description);
      LogPrint("  *****************  DisplayString  ", link->displayString());
    }
    if (url.find(L"handle:") >= 0 || url.iCompare(m_hyperlinkUrl) == 0) continue;
    url.trimLeft();
    url.trimRight();
    writer->SetHyperlink(url, description);
    m_hyperlinkUrl = url;
    m_hyperlinkDescription = description;
  }
}

void ExSimpleView::trackExtents(const NyDbEntity* entity)
{
  // Entities inside a block are in the block's coordinates: the outermost reference's own
  // extents stand for them.
  if (!ExtentsTracking() || isClass("ATTRIB") || !m_blockNames.empty()) return;
  try
  {
    NyDbObjectPtr layerObject = entity->layerId().openObject();
    if (const NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get()))
      if (layer->isOff() || layer->isFrozen() || layer->getName().find(L"*") == 0) return;
    NyGeExtents3d box;
    if (entity->getGeomExtents(box) == eOk) UpdateSpaceExtents(box);
  }
  catch (...)
  {
    LogPrint("Error getting extents");
  }
}

void ExSimpleView::setTextStrokeWidth(const NyDbEntity* entity)
{
  int lw = static_cast<int>(entity->lineWeight());
  if (lw == -1)
  {
    NyDbObjectPtr layerObject = entity->layerId().openObject();
    const NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get());
    lw = layer ? static_cast<int>(layer->lineWeight()) : -1;
  }
  else if (lw == -2)
    lw = BlockLineWeight;
  else if (lw == -3)
    lw = 15;
  if (lw >= 0)
  {
    CurrentLineWidth = lw / 100.0;
    LineWidthInDrawingUnits = 0;
  }
}

void ExSimpleView::drawTextAsMText(const NyDbText* text)
{
  NyDbMTextPtr mtext = nyDbCreateObject<NyDbMText>();
  mtext->setPropertiesFrom(text, false);
  mtext->setContents(text->textString());
  mtext->setLocation(text->position());
  if (text->height() > 0.0) mtext->setTextHeight(text->height());
  mtext->setTextStyle(text->textStyle());
  // The attachment from the text's alignment: rows by vertical mode, columns by horizontal.
  const int h = static_cast<int>(text->horizontalMode());
  const int v = static_cast<int>(text->verticalMode());
  int attachment = 7;
  if (h >= 0 && h <= 2)
  {
    if (v == 0 || v == 1)
      attachment = 7 + h;
    else if (v == 2)
      attachment = 4 + h;
    else if (v == 3)
      attachment = 1 + h;
  }
  mtext->setAttachment(static_cast<NyDbMText::AttachmentPoint>(attachment));
  baseDraw(mtext.get());
}
