// NyGiDrawObjectForExplodeGeometry, NyGiDrawObjectForExplodeBlockRefGeometry and
// NyGiDrawObjectForExplodeMText: sinks that keep nested entities whole, resolve a block
// reference's ByBlock properties, and turn multiline text into single-line texts; and the
// block-reference explode service.
#include <cmath>
#include <cwctype>

#include "Ge/NyGeMatrix3d.h"
#include "Gi/NyGiDrawable.h"
#include "Gi/NyGiPolyline.h"
#include "Gi/NyGiTextStyle.h"
#include "NyDbAttribute.h"
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLine.h"
#include "NyDbMText.h"
#include "NyDbObjectIterator.h"
#include "NyDbSymbolTable.h"
#include "NyDbText.h"
#include "NyError.h"
#include "NyGiDrawObjectForExplode.h"
#include "NyMTextFormatCodes.h"

namespace
{
// Nesting of blocks in a drawing is finite, but a damaged block may refer to itself.
const int kMaxNesting = 64;
thread_local int g_nesting = 0;

struct NestingGuard
{
  NestingGuard() { ++g_nesting; }
  ~NestingGuard() { --g_nesting; }
};
} // namespace

// ----- geometry family -----

NyDbObjectId NyGiDrawObjectForExplodeGeometry::findTextStyle(const NyGiTextStyle& textStyle)
{
  NyDbObjectId id = NyGiDrawObjectForExplode::findTextStyle(textStyle);
  if (id.isNull() && database()) id = createTextStyle(textStyle);
  return id;
}

NyDbObjectId NyGiDrawObjectForExplodeGeometry::findTextStyleWithSize(const NyGiTextStyle& textStyle)
{
  NyDbDatabase* db = database();
  if (!db) return NyDbObjectId();
  NyDbObjectPtr tableObject = db->getTextStyleTableId().openObject(NyDb::kForRead);
  if (NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get()))
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      NyGiTextStyle candidate;
      nyDbFillGiTextStyle(it->getRecordId(), candidate);
      if (candidate.font() == textStyle.font() && candidate.bigFont() == textStyle.bigFont() &&
          std::fabs(candidate.textSize() - textStyle.textSize()) <= 1e-10)
        return it->getRecordId();
    }
  return createTextStyle(textStyle);
}

void NyGiDrawObjectForExplodeGeometry::draw(const NyGiDrawable* drawable) const
{
  const_cast<NyGiDrawObjectForExplodeGeometry*>(this)->drawNested(drawable);
}

void NyGiDrawObjectForExplodeGeometry::drawNested(const NyGiDrawable* drawable)
{
  if (!drawable) return;
  if (g_nesting > kMaxNesting) return;
  NestingGuard guard;
  const NyDbEntity* entity = NyDbEntity::cast(drawable);
  if (!entity)
  {
    nyGiWorldDrawOverruled(drawable, static_cast<NyGiWorldDraw*>(this));
    return;
  }
  // Invisible entities are left out.
  if (entity->visibility() == NyDb::kInvisible) return;
  const NyGeMatrix3d xform = getModelToWorldTransform();
  NyDbEntityPtr copy;
  if (const NyDbMText* mtext = NyDbMText::cast(entity))
  {
    const double before = mtext->textHeight();
    if (mtext->getTransformedCopy(xform, copy) == eOk && !copy.isNull())
    {
      NyDbMText* moved = NyDbMText::cast(copy.get());
      const NyString contents = moved->contents();
      if (std::fabs(moved->textHeight() - before) > 1e-10 &&
          (contents.find(L"\\H") >= 0 || contents.find(L"\\h") >= 0))
        moved->setContents(nyMTextRelativeHeights(contents, before));
      addEntityUnchanged(copy.get());
      return;
    }
  }
  else if (entity->getTransformedCopy(xform, copy) == eOk && !copy.isNull())
  {
    addEntityUnchanged(copy.get());
    return;
  }
  // An entity that cannot follow the transform is exploded and its pieces drawn again.
  NyRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk) return;
  for (NyUInt32 i = 0; i < pieces.length(); ++i)
    if (const NyDbEntity* piece = NyDbEntity::cast(pieces[i].get())) drawNested(piece);
}

void NyGiDrawObjectForExplodeGeometry::pline(const NyGiPolyline& polyline, NyUInt32 fromIndex,
                                             NyUInt32 numSegs)
{
  const NyGeMatrix3d xform = getModelToWorldTransform();
  NyRxObjectPtr source = polyline.sourceObject();
  const NyDbEntity* entity = NyDbEntity::cast(source.get());
  if (xform.isUniScaledOrtho(nyGeDefaultTol) || isClipping() || !entity)
  {
    NyGiDrawObjectForExplode::pline(polyline, fromIndex, numSegs);
    return;
  }
  NyRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk) return;
  for (NyUInt32 i = 0; i < pieces.length(); ++i)
  {
    const NyDbEntity* piece = NyDbEntity::cast(pieces[i].get());
    NyDbEntityPtr copy;
    if (!piece || piece->getTransformedCopy(xform, copy) != eOk || copy.isNull()) continue;
    addEntity(copy.get(), false);
  }
}

// ----- polylines -----

NyGeMatrix3d NyGiDrawObjectForExplodePolylineGeometry::getModelToWorldTransform() const
{
  return m_worldCoords ? NyGeMatrix3d()
                       : NyGiDrawObjectForExplodeGeometry::getModelToWorldTransform();
}

void NyGiDrawObjectForExplodePolylineGeometry::addLines(NyInt32 numPoints,
                                                        const NyGePoint3d* points, bool transform)
{
  if (numPoints == 1)
  {
    NyDbLinePtr line = nyDbCreateLoadedObject<NyDbLine>("NyDbNyDbLineis not loaded");
    line->setStartPoint(points[0]);
    line->setEndPoint(points[0]);
    line->setThickness(m_traits.thickness);
    addEntity(line.get(), transform);
    return;
  }
  for (NyInt32 i = 0; i + 1 < numPoints; ++i)
  {
    NyDbLinePtr line = nyDbCreateLoadedObject<NyDbLine>("NyDbNyDbLineis not loaded");
    line->setStartPoint(points[i]);
    line->setEndPoint(points[i + 1]);
    line->setThickness(m_traits.thickness);
    addEntity(line.get(), transform);
  }
}

void NyGiDrawObjectForExplodePolylineGeometry::polyline(NyInt32 numVertices,
                                                        const NyGePoint3d* vertices,
                                                        const NyGeVector3d*, NyGsMarker)
{
  if (numVertices >= 2) addLines(numVertices, vertices, true);
}

void NyGiDrawObjectForExplodePolylineGeometry::polylineOut(NyInt32 numPoints,
                                                           const NyGePoint3d* points)
{
  if (numPoints >= 1) addLines(numPoints, points, false);
}

void NyGiDrawObjectForExplodePolylineGeometry::pline(const NyGiPolyline& polyline,
                                                     NyUInt32 fromIndex, NyUInt32 numSegs)
{
  // Conveyor stages read this drawing flag while a polyline is exploded.
  setDrawContextFlags(0x200, true);
  NyGiBaseVectorizer::pline(polyline, fromIndex, numSegs);
}

void NyGiDrawObjectForExplodePolylineGeometry::shellProc(
    NyInt32 numVertices, const NyGePoint3d* vertices, NyInt32 faceListSize, const NyInt32* faceList,
    const NyGiEdgeData* edgeData, const NyGiFaceData* faceData, const NyGiVertexData* vertexData)
{
  if (numVertices == 4 && faceListSize >= 5)
  {
    NyGePoint3d corners[4];
    for (int i = 0; i < 4; ++i)
    {
      const NyInt32 index = faceList[1 + i];
      if (index < 0 || index >= 4) return;
      corners[i] = vertices[index];
    }
    m_worldCoords = true;
    try
    {
      polygon(4, corners);
    }
    catch (...)
    {
      m_worldCoords = false;
      throw;
    }
    m_worldCoords = false;
    return;
  }
  NyGiDrawObjectForExplode::shellProc(numVertices, vertices, faceListSize, faceList, edgeData,
                                      faceData, vertexData);
}

NyResult nyDbExplodePolylineGeometry(const NyDbEntity* polyline, NyRxObjectPtrArray& entitySet)
{
  polyline->assertReadEnabled();
  NyStaticRxObject<NyGiDrawObjectForExplodePolylineGeometry> sink;
  return sink.explode(polyline, entitySet);
}

// ----- block references -----

void NyGiDrawObjectForExplodeBlockRefGeometry::prepare(const NyDbEntity* reference)
{
  m_layerId = reference->layerId();
  m_linetypeId = reference->linetypeId();
  m_lineWeight = reference->lineWeight();
  m_materialId = reference->materialId();
  m_color = reference->color();
  m_visibility = reference->visibility() == NyDb::kInvisible ? 1 : 0;
  if (NyDbDatabase* db = reference->database())
  {
    m_layerZeroId = db->getLayerZeroId();
    m_byBlockLinetypeId = db->getLinetypeByBlockId();
    m_byLayerLinetypeId = db->getLinetypeByLayerId();
    // The built-in materials may be missing from a drawing that is not open for changes.
    try
    {
      m_byBlockMaterialId = db->getMaterialByBlockId();
      m_byLayerMaterialId = db->getMaterialByLayerId();
    }
    catch (const NyError&)
    {
    }
  }
}

bool NyGiDrawObjectForExplodeBlockRefGeometry::resolveByBlock(NyDbEntity* entity)
{
  if (!m_layerZeroId.isNull() && entity->layerId() == m_layerZeroId && !m_layerId.isNull())
    entity->setLayer(m_layerId, true, true);
  NyDbObjectPtr layerObject;
  if (entity->layerId() == m_layerId) layerObject = m_layerId.openObject(NyDb::kForRead);
  NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(layerObject.get());
  if (!m_byBlockLinetypeId.isNull() && entity->linetypeId() == m_byBlockLinetypeId)
  {
    const NyDbObjectId id =
        (m_linetypeId == m_byLayerLinetypeId && layer) ? layer->linetypeObjectId() : m_linetypeId;
    if (!id.isNull()) entity->setLinetype(id, true);
  }
  if (entity->lineWeight() == NyDb::kLnWtByBlock)
  {
    const NyDb::LineWeight weight = (m_lineWeight == NyDb::kLnWtByLayer && layer)
                                        ? layer->lineWeight()
                                        : NyDb::LineWeight(m_lineWeight);
    entity->setLineWeight(weight, true);
  }
  if (!m_byBlockMaterialId.isNull() && entity->materialId() == m_byBlockMaterialId)
  {
    const NyDbObjectId id =
        (m_materialId == m_byLayerMaterialId && layer) ? layer->materialId() : m_materialId;
    if (!id.isNull()) entity->setMaterial(id, true);
  }
  if (entity->color().isByBlock())
    entity->setColor((m_color.isByLayer() && layer) ? layer->color() : m_color, true);
  if (m_visibility == 1 && entity->visibility() == NyDb::kVisible)
    entity->setVisibility(NyDb::kInvisible, true);
  return !(m_traits.selectionGeom() || m_traits.selectionFlags() == 2);
}

void NyGiDrawObjectForExplodeBlockRefGeometry::addEntityUnchanged(NyRxObject* object)
{
  NyDbEntity* entity = NyDbEntity::cast(object);
  if (entity && !resolveByBlock(entity)) return;
  NyGiDrawObjectForExplode::addEntityUnchanged(object);
}

void NyGiDrawObjectForExplodeBlockRefGeometry::drawNested(const NyGiDrawable* drawable)
{
  // Attribute definitions belong to the block, not to its picture.
  if (NyDbAttributeDefinition::cast(drawable)) return;
  NyGiDrawObjectForExplodeGeometry::drawNested(drawable);
}

namespace
{
// The block reference as it draws: its block's entities under the block transform.
class BlockReferenceDrawing : public NyGiDrawable
{
public:
  explicit BlockReferenceDrawing(const NyDbBlockReference* reference) : m_pReference(reference) {}
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override
  {
    return const_cast<NyDbBlockReference*>(m_pReference)->setAttributes(traits);
  }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override
  {
    NyDbObjectPtr object = m_pReference->blockTableRecord().openObject(NyDb::kForRead);
    const NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
    if (!block) return true;
    NyGiGeometry& geometry = worldDraw->geometry();
    geometry.pushModelTransform(m_pReference->blockTransform());
    for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      NyDbObjectPtr item = it->entity();
      if (const NyDbEntity* entity = NyDbEntity::cast(item.get())) geometry.draw(entity);
    }
    geometry.popModelTransform();
    return true;
  }
  void viewportDraw(NyGiViewportDraw*) const override {}
  NyDbStub* id() const override { return nullptr; }
  bool isPersistent() const override { return false; }
  NyGsCache* gsNode() const override { return nullptr; }
  void setGsNode(NyGsCache*) override {}

private:
  const NyDbBlockReference* m_pReference;
};
} // namespace

NyResult nyDbExplodeBlockReference(const NyDbBlockReference* reference,
                                   NyRxObjectPtrArray& entitySet)
{
  {
    NyStaticRxObject<NyGiDrawObjectForExplodeBlockRefGeometry> sink;
    sink.prepare(reference);
    NyStaticRxObject<BlockReferenceDrawing> drawing(reference);
    sink.dbContext().setDatabase(reference->database(), true);
    const NyUInt32 before = entitySet.length();
    try
    {
      sink.drawEntity(&drawing);
      sink.appendEntities(entitySet);
    }
    catch (...)
    {
      if (entitySet.length() > before) entitySet.resize(before);
    }
  }
  NyDbDatabase* db = reference->database();
  const int attmode = db ? db->getATTMODE() : 1;
  NyStaticRxObject<NyGiDrawObjectForExplodeBlockRefGeometry> resolver;
  resolver.prepare(reference);
  for (const NyDbObjectId& id : reference->attributeIds())
  {
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    const NyDbAttribute* attribute = NyDbAttribute::cast(object.get());
    if (!attribute) continue;
    NyDbEntityPtr piece;
    if (attribute->isMTextAttribute())
      piece = attribute->getMTextAttribute();
    else
    {
      NyDbTextPtr text = nyDbCreateLoadedObject<NyDbText>("NyDbNyDbTextis not loaded");
      text->setPropertiesFrom(attribute);
      text->setTextStyle(attribute->textStyle());
      text->setPosition(attribute->position());
      text->setAlignmentPoint(attribute->alignmentPoint());
      text->setNormal(attribute->normal());
      text->setThickness(attribute->thickness());
      text->setOblique(attribute->oblique());
      text->setRotation(attribute->rotation());
      text->setHeight(attribute->height());
      text->setWidthFactor(attribute->widthFactor());
      text->setMirroredInX(attribute->isMirroredInX());
      text->setMirroredInY(attribute->isMirroredInY());
      text->setHorizontalMode(attribute->horizontalMode());
      text->setVerticalMode(attribute->verticalMode());
      text->setTextString(attribute->textString());
      piece = NyDbEntityPtr(text.get());
    }
    if (piece.isNull()) continue;
    resolver.resolveByBlock(piece.get());
    if (attmode == 0 || (attmode == 1 && attribute->isInvisible()))
      piece->setVisibility(NyDb::kInvisible, true);
    entitySet.append(NyRxObjectPtr(piece.get()));
  }
  return eOk;
}

// ----- multiline text -----

NyDbObjectId NyGiDrawObjectForExplodeMText::findTextStyle(const NyGiTextStyle& textStyle)
{
  NyDbObjectId id = NyGiDrawObjectForExplode::findTextStyle(textStyle);
  if (id.isNull() && database()) id = createTextStyle(textStyle);
  return id;
}

void NyGiDrawObjectForExplodeMText::text(const NyGePoint3d& position, const NyGeVector3d& normal,
                                         const NyGeVector3d& direction, const wchar_t* msg,
                                         NyInt32 length, bool raw, const NyGiTextStyle* textStyle)
{
  if (!msg) return;
  NyString text = length < 0 ? NyString(msg) : NyString(msg, length);
  int n = text.getLength();
  while (n > 0 && std::iswspace(text.getAt(n - 1)))
    --n;
  if (n == 0) return;
  NyGiTextStyle fallback;
  addStyledText(position, normal, direction, text.left(n), raw, textStyle ? *textStyle : fallback,
                true);
}
