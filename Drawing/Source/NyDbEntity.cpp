// NyDbEntity: the common entity properties with their defaults and checks, the lineweight
// tables, the geometric-operation defaults and the filing of the common data.
#include "NyDbEntity.h"
#include "NyDbMaterial.h"
#include "NyDbColor.h"

#include "NyDbBaseHostAppServices.h"

#include "Ge/NyGeExtents3d.h"
#include "NyAuditInfo.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionaryWithDefault.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbDxfLoadResolver.h"
#include "NyDbEntityOverrules.h"
#include "NyDbFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbStub.h"
#include "NyDbSymbolTable.h"

#include <cmath>
#include <cwchar>

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbEntity, NyDbObject, L"AcDbEntity", NyDb::kDHL_1012, 0, 0, L"", L"",
                             0)

namespace
{
// The 24 lineweights of the table, then the special entries (index 24..31).
const NyInt16 kIndexToWeight[32] = {0,   5,   9,  13, 15, 18, 20,  25,  30,  35,  40,
                                    50,  53,  60, 70, 80, 90, 100, 106, 120, 140, 158,
                                    200, 211, 0,  0,  0,  0,  -1,  -1,  -2,  -3};
const NyInt16 kWeightToIndex[32] = {0,   5,   9,  13, 15, 18, 20,  25,  30,  35,  40,
                                    50,  53,  60, 70, 80, 90, 100, 106, 120, 140, 158,
                                    200, 211, 0,  0,  0,  0,  0,   -1,  -2,  -3};

// The name of the symbol-table record behind `id`, empty when there is none.
NyString recordName(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject();
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}

bool isHiddenLayer(const NyDbObjectId& id)
{
  NyString name = recordName(id);
  return !name.isEmpty() && name.c_str()[0] == L'*';
}

// The live record of `name` in the table `tableId`, or the null id.
// The first applicable overrule of the family for the entity while overruling is on.
template <class Family> Family* overruleOf(const NyDbEntity* entity)
{
  if (!Family::desc()) return nullptr;
  NyRxOverrule* overrule =
      NyRxOverrule::findOverrule(entity, NyRxOverrule::overruleKind(Family::desc()));
  return overrule ? Family::cast(overrule) : nullptr;
}

NyDbObjectId lookUp(const NyDbObjectId& tableId, const NyString& name)
{
  NyDbObjectPtr object = tableId.openObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  return table ? table->getAt(name, false) : NyDbObjectId();
}
} // namespace

NyUInt8 nyDbLineWeightToIndex(NyDb::LineWeight weight)
{
  for (NyUInt8 i = 0; i < 32; ++i)
    if (kWeightToIndex[i] == weight) return i;
  return 0xFF;
}

NyDb::LineWeight nyDbIndexToLineWeight(NyUInt8 index)
{
  if (index > 31) return NyDb::kLnWtByLayer;
  return static_cast<NyDb::LineWeight>(kIndexToWeight[index]);
}

// ----- implementation record -----

NyDbEntityImpl::NyDbEntityImpl() = default;

NyDbEntityImpl* NyDbEntityImpl::getImpl(const NyDbEntity* entity)
{
  return entity->entityImpl();
}

NyDbObjectId NyDbEntityImpl::layerId()
{
  if (m_layerId.isNull() && m_pDatabase)
  {
    NyDbObjectId zero = m_pDatabase->dbImpl()->m_layerZeroId;
    if (zero.database() == m_pDatabase) m_layerId = zero;
    return zero;
  }
  return m_layerId;
}

NyDbObjectId NyDbEntityImpl::linetypeId()
{
  if (m_linetypeId.isNull() && m_pDatabase)
  {
    NyDbObjectId byLayer = m_pDatabase->dbImpl()->m_linetypeByLayerId;
    if (byLayer.database() == m_pDatabase) m_linetypeId = byLayer;
    return byLayer;
  }
  return m_linetypeId;
}

NyDbObjectId NyDbEntityImpl::materialId()
{
  if (!m_materialId.isNull() || !m_pDatabase) return m_materialId;
  NyDbObjectId id;
  switch (materialKind())
  {
  case 0:
    id = m_pDatabase->getMaterialByLayerId();
    break;
  case 1:
    id = m_pDatabase->getMaterialByBlockId();
    break;
  case 2:
    id = m_pDatabase->getMaterialGlobalId();
    break;
  default:
    return m_materialId;
  }
  if (id.database() == m_pDatabase) m_materialId = id;
  return id;
}

void NyDbEntityImpl::setMaterial(const NyDbObjectId& id)
{
  if (!m_pDatabase && !id.isNull()) m_pDatabase = id.database();
  m_materialId = id;
  const bool current = !id.isNull() && m_pDatabase && id == m_pDatabase->getCMATERIAL();
  setMaterialKind(id.isNull() || current ? 0 : 3);
}

void NyDbEntityImpl::linkNamedColor(const NyString& colorKey)
{
  if (colorKey.find(L'$') < 0) return;
  const NyDbObjectId id = nyDbNamedColorId(m_pDatabase, colorKey, &m_color);
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  NyDbColor* named = NyDbColor::cast(object.get());
  m_colorId = (named && named->entityColor().color() == m_color.color()) ? id : NyDbObjectId();
}

NyDbObjectId NyDbEntityImpl::plotStyleNameId()
{
  if (!m_plotStyleNameId.isNull() || !m_pDatabase) return m_plotStyleNameId;
  NyDbObjectId dictId = m_pDatabase->getPlotStyleNameDictionaryId(false);
  NyDbObjectPtr object = dictId.openObject(NyDb::kForRead);
  NyDbDictionaryWithDefault* dict = NyDbDictionaryWithDefault::cast(object.get());
  if (!dict) return NyDbObjectId();
  NyDbObjectId defaultId = dict->defaultId();
  if (!defaultId.isNull() && defaultId.database() == m_pDatabase) m_plotStyleNameId = defaultId;
  return defaultId;
}

namespace
{
// The database the stored linetype id belongs to.
NyDbDatabase* linetypeDatabase(const NyDbObjectId& id)
{
  return id.isNull() ? nullptr : id.database();
}
} // namespace

bool NyDbEntityImpl::isLinetypeByLayer() const
{
  NyDbDatabase* db = linetypeDatabase(m_linetypeId);
  return m_linetypeId.isNull() || (db && m_linetypeId == db->dbImpl()->m_linetypeByLayerId);
}

bool NyDbEntityImpl::isLinetypeByBlock() const
{
  NyDbDatabase* db = linetypeDatabase(m_linetypeId);
  return db && m_linetypeId == db->dbImpl()->m_linetypeByBlockId;
}

bool NyDbEntityImpl::isLinetypeContinuous() const
{
  NyDbDatabase* db = linetypeDatabase(m_linetypeId);
  return db && m_linetypeId == db->dbImpl()->m_linetypeContinuousId;
}

NyString NyDbEntityImpl::linetypeName()
{
  NyDbObjectPtr object = linetypeId().openObject(NyDb::kForRead);
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}

// ----- entity -----

NyDbEntity::NyDbEntity() : NyDbObject(new NyDbEntityImpl()) {}

NyDbEntity::NyDbEntity(NyDbEntityImpl* impl) : NyDbObject(impl) {}

NyCmColor NyDbEntity::color() const
{
  assertReadEnabled();
  NyCmColor color;
  color.setColor(entityImpl()->m_color.color());
  // A linked named colour gives its names.
  NyDbObjectPtr object = entityImpl()->m_colorId.openObject(NyDb::kForRead);
  if (NyDbColor* named = NyDbColor::cast(object.get()))
  {
    const NyCmColor stored = named->color();
    color.setNames(stored.colorName(), stored.bookName());
  }
  return color;
}

NyCmEntityColor NyDbEntity::entityColor() const
{
  assertReadEnabled();
  return entityImpl()->m_color;
}

NyUInt16 NyDbEntity::colorIndex() const
{
  assertReadEnabled();
  return static_cast<NyUInt16>(entityImpl()->m_color.colorIndex());
}

NyResult NyDbEntity::setColor(const NyCmColor& color, bool)
{
  assertWriteEnabled();
  NyDbEntityImpl* entity = entityImpl();
  entity->m_setFlags |= NyDbEntityImpl::kSetColor;
  entity->m_color.setColor(color.color());
  entity->m_colorId.setNull();
  if (!color.colorName().isEmpty() && isDBRO()) entity->linkNamedColor(color.getDictionaryKey());
  return eOk;
}

NyResult NyDbEntity::setColorIndex(NyUInt16 index, bool)
{
  assertWriteEnabled();
  NyDbEntityImpl* entity = entityImpl();
  if (index > 257) throw NyError(eInvalidInput);
  if (index != 257) entity->m_setFlags |= NyDbEntityImpl::kSetColor;
  entity->m_color.setColorIndex(static_cast<NyInt16>(index));
  entity->m_colorId.setNull();
  return eOk;
}

NyUInt32 NyDbEntity::transparency() const
{
  assertReadEnabled();
  return entityImpl()->m_transparency;
}

NyResult NyDbEntity::setTransparency(NyUInt32 transparency, bool)
{
  assertWriteEnabled();
  entityImpl()->m_setFlags |= NyDbEntityImpl::kSetTransparency;
  entityImpl()->m_transparency = transparency;
  return eOk;
}

NyDbObjectId NyDbEntity::layerId() const
{
  assertReadEnabled();
  return entityImpl()->layerId();
}

NyString NyDbEntity::layer() const
{
  return recordName(layerId());
}

NyResult NyDbEntity::setLayer(const NyString& name, bool doSubents, bool allowHiddenLayer)
{
  NyDbDatabase* db = entityImpl()->m_pDatabase;
  if (!db) return eNoDatabase;
  NyDbObjectId id = lookUp(db->getLayerTableId(), name);
  if (id.isNull()) return eKeyNotFound;
  return setLayer(id, doSubents, allowHiddenLayer);
}

NyResult NyDbEntity::setLayer(const NyDbObjectId& layerId, bool, bool allowHiddenLayer)
{
  if (!allowHiddenLayer && (isHiddenLayer(entityImpl()->m_layerId) || isHiddenLayer(layerId)))
    return eHiddenLayerNotAllowed;
  assertWriteEnabled();
  NyDbEntityImpl* entity = entityImpl();
  if (!entity->m_pDatabase && !layerId.isNull()) entity->m_pDatabase = layerId.database();
  entity->m_layerId = layerId;
  return eOk;
}

NyDbObjectId NyDbEntity::linetypeId() const
{
  assertReadEnabled();
  return entityImpl()->linetypeId();
}

NyString NyDbEntity::linetype() const
{
  return recordName(linetypeId());
}

NyResult NyDbEntity::setLinetype(const NyString& name, bool doSubents)
{
  assertWriteEnabled();
  NyDbDatabase* db = entityImpl()->m_pDatabase;
  if (!db) throw NyError(eNoDatabase);
  NyDbObjectId id = lookUp(db->getLinetypeTableId(), name);
  if (id.isNull()) throw NyError(eInvalidSymbolTableName);
  return setLinetype(id, doSubents);
}

NyDbObjectId NyDbEntity::materialId() const
{
  assertReadEnabled();
  return entityImpl()->materialId();
}

NyString NyDbEntity::material() const
{
  NyDbObjectPtr object = materialId().openObject(NyDb::kForRead);
  NyDbMaterial* material = NyDbMaterial::cast(object.get());
  return material ? material->name() : NyString();
}

NyResult NyDbEntity::setMaterial(const NyDbObjectId& materialId, bool)
{
  assertWriteEnabled();
  entityImpl()->setMaterial(materialId);
  return eOk;
}

NyResult NyDbEntity::setLinetype(const NyDbObjectId& linetypeId, bool)
{
  assertWriteEnabled();
  NyDbEntityImpl* entity = entityImpl();
  if (!entity->m_pDatabase && !linetypeId.isNull()) entity->m_pDatabase = linetypeId.database();
  entity->m_linetypeId = linetypeId;
  return eOk;
}

double NyDbEntity::linetypeScale() const
{
  assertReadEnabled();
  return entityImpl()->m_linetypeScale;
}

NyResult NyDbEntity::setLinetypeScale(double scale, bool)
{
  assertWriteEnabled();
  entityImpl()->m_setFlags |= NyDbEntityImpl::kSetLinetypeScale;
  entityImpl()->m_linetypeScale = scale;
  return eOk;
}

NyDb::LineWeight NyDbEntity::lineWeight() const
{
  assertReadEnabled();
  return nyDbIndexToLineWeight(entityImpl()->m_lineWeightIndex);
}

NyResult NyDbEntity::setLineWeight(NyDb::LineWeight weight, bool)
{
  assertWriteEnabled();
  entityImpl()->m_setFlags |= NyDbEntityImpl::kSetLineWeight;
  entityImpl()->m_lineWeightIndex = nyDbLineWeightToIndex(weight);
  return eOk;
}

NyDb::Visibility NyDbEntity::visibility() const
{
  assertReadEnabled();
  if (NyDbVisibilityOverrule* overrule = overruleOf<NyDbVisibilityOverrule>(this))
    return overrule->visibility(this);
  return subVisibility();
}

NyResult NyDbEntity::setVisibility(NyDb::Visibility visibility, bool doSubents)
{
  if (NyDbVisibilityOverrule* overrule = overruleOf<NyDbVisibilityOverrule>(this))
    return overrule->setVisibility(this, visibility, doSubents);
  return subSetVisibility(visibility, doSubents);
}

NyDb::Visibility NyDbEntity::subVisibility() const
{
  const NyDbEntityImpl* entity = entityImpl();
  bool invisible = (entity->m_entFlags & NyDbEntityImpl::kInvisible) ||
                   (entity->m_setFlags & NyDbEntityImpl::kSecondInvisible);
  return invisible ? NyDb::kInvisible : NyDb::kVisible;
}

NyResult NyDbEntity::subSetVisibility(NyDb::Visibility visibility, bool)
{
  assertWriteEnabled();
  NyDbEntityImpl* entity = entityImpl();
  if (visibility == NyDb::kInvisible)
    entity->m_entFlags |= NyDbEntityImpl::kInvisible;
  else
    entity->m_entFlags &= static_cast<NyUInt8>(~NyDbEntityImpl::kInvisible);
  return eOk;
}

bool NyDbEntity::castShadows() const
{
  assertReadEnabled();
  return entityImpl()->castShadows();
}

void NyDbEntity::setCastShadows(bool cast)
{
  assertWriteEnabled();
  entityImpl()->setCastShadows(cast);
}

bool NyDbEntity::receiveShadows() const
{
  assertReadEnabled();
  return entityImpl()->receiveShadows();
}

void NyDbEntity::setReceiveShadows(bool receive)
{
  assertWriteEnabled();
  entityImpl()->setReceiveShadows(receive);
}

void NyDbEntity::setDatabaseDefaults(NyDbDatabase* database, bool doSubents)
{
  assertWriteEnabled();
  NyDbEntityImpl* entity = entityImpl();
  if (!database) database = entity->m_pDatabase;
  if (!database) throw NyError(eNoDatabase);
  if (!entity->m_pDatabase) entity->m_pDatabase = database;
  NyDbDatabaseImpl* db = database->dbImpl();
  entity->m_layerId = db->m_layerZeroId;
  entity->m_linetypeId = db->m_linetypeByLayerId;
  if (!(entity->m_setFlags & NyDbEntityImpl::kSetColor))
    entity->m_color = NyCmEntityColor(NyCmEntityColor::kByLayer);
  if (!(entity->m_setFlags & NyDbEntityImpl::kSetLinetypeScale)) entity->m_linetypeScale = 1.0;
  if (!(entity->m_setFlags & NyDbEntityImpl::kSetLineWeight))
    entity->m_lineWeightIndex = nyDbLineWeightToIndex(NyDb::kLnWtByLayer);
  if (!(entity->m_setFlags & NyDbEntityImpl::kSetTransparency)) entity->m_transparency = 0;
  if (entity->m_materialId.isNull()) entity->setMaterial(database->getCMATERIAL());
  subSetDatabaseDefaults(database, doSubents);
}

void NyDbEntity::setPropertiesFrom(const NyDbEntity* source, bool)
{
  if (!source) throw NyError(eNullObjectPointer);
  source->assertReadEnabled();
  assertWriteEnabled();
  const NyDbEntityImpl* from = source->entityImpl();
  NyDbEntityImpl* to = entityImpl();
  to->m_layerId = from->m_layerId;
  to->m_linetypeId = from->m_linetypeId;
  to->m_materialId = from->m_materialId;
  to->m_plotStyleNameId = from->m_plotStyleNameId;
  to->m_plotStyleNameType = from->m_plotStyleNameType;
  to->m_linetypeScale = from->m_linetypeScale;
  to->m_color = from->m_color;
  to->m_colorId = from->m_colorId;
  to->m_transparency = from->m_transparency;
  to->m_lineWeightIndex = from->m_lineWeightIndex;
  // The mapper and line-style caches (bits 5-7) stay the entity's own.
  to->m_entFlags = static_cast<NyUInt8>((to->m_entFlags & 0xE0) | (from->m_entFlags & 0x1F));
  if (!to->m_pDatabase) to->m_pDatabase = from->m_pDatabase;
}

// ----- geometric operations -----

NyResult NyDbEntity::transformBy(const NyGeMatrix3d& xform)
{
  if (NyDbTransformOverrule* overrule = overruleOf<NyDbTransformOverrule>(this))
    return overrule->transformBy(this, xform);
  return subTransformBy(xform);
}

NyResult NyDbEntity::getTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  if (NyDbTransformOverrule* overrule = overruleOf<NyDbTransformOverrule>(this))
    return overrule->getTransformedCopy(this, xform, copy);
  return subGetTransformedCopy(xform, copy);
}

NyResult NyDbEntity::explode(NyRxObjectPtrArray& entitySet) const
{
  if (NyDbTransformOverrule* overrule = overruleOf<NyDbTransformOverrule>(this))
    return overrule->explode(this, entitySet);
  return subExplode(entitySet);
}

NyResult NyDbEntity::getGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  if (NyDbGeometryOverrule* overrule = overruleOf<NyDbGeometryOverrule>(this))
    return overrule->getGeomExtents(this, extents);
  return subGetGeomExtents(extents);
}

bool NyDbEntity::worldDraw(NyGiWorldDraw* worldDraw) const
{
  // Classes without drawing code of their own play back their stored graphics, if any.
  NyRxObject* extension =
      NyDbEntityWithGrDataPE::desc() ? queryX(NyDbEntityWithGrDataPE::desc()) : nullptr;
  if (!extension) return true;
  NyRxObjectPtr hold(extension, kNyRxObjAttach);
  return static_cast<NyDbEntityWithGrDataPE*>(extension)->worldDraw(this, worldDraw);
}

NyResult NyDbEntity::subTransformBy(const NyGeMatrix3d&)
{
  return eNotApplicable;
}

NyResult NyDbEntity::subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  NyDbEntityPtr clone = cloneEntity();
  if (clone.isNull()) return eNotApplicable;
  NyResult result = clone->transformBy(xform);
  if (result == eOk) copy = clone;
  return result;
}

NyResult NyDbEntity::subExplode(NyRxObjectPtrArray&) const
{
  return eNotApplicable;
}

NyResult NyDbEntity::subGetGeomExtents(NyGeExtents3d&) const
{
  return eInvalidExtents;
}

NyDbEntityPtr NyDbEntity::cloneEntity() const
{
  assertReadEnabled();
  NyRxObjectPtr object = isA()->create();
  NyDbEntityPtr clone(NyDbEntity::cast(object.get()));
  if (clone.isNull()) return clone;
  // The object base's copy carries the extended data and extension dictionary along.
  clone->copyFrom(this);
  return clone;
}

// ----- filing -----

namespace
{
// A colour index of a file outside 0..257 reads as by layer.
NyInt16 checkedColorIndex(int index)
{
  return static_cast<NyInt16>(index < 0 || index > 257 ? 256 : index);
}

// A layer or linetype reference of a file record that names no live record: reported to the
// audit of a recovering load, else to the host; the caller puts the default in its place.
void reportInvalidReference(NyDbDwgFiler* filer, NyDbEntity* object, const wchar_t* what,
                            const NyDbObjectId& id, const wchar_t* kind, const wchar_t* fallback,
                            unsigned message)
{
  wchar_t buffer[40];
  const NyString idText = id.getHandle().getIntoAsciiBuffer(buffer);
  NyDbFilerController* controller = filer->controller();
  if (NyAuditInfo* audit = controller ? controller->auditInfo() : nullptr)
  {
    audit->printError(object, NyString().format(L"%ls Id %ls", what, idText.c_str()), L"Invalid",
                      NyString().format(L"Set to default %ls \"%ls\"", kind, fallback));
    audit->errorsFound(1);
    audit->errorsFixed(1);
    return;
  }
  // The host hears which entity it was, by class and handle.
  NyDbDatabase* db = filer->database();
  wchar_t own[40];
  const NyString entityText = NyString(L"<") + object->isA()->name() + L"> (" +
                              object->objectId().getHandle().getIntoAsciiBuffer(own) + L")";
  if (NyDbHostAppServices* services = nyDbAppServicesOf(db))
    services->warning(nyDbHostMessage(db, message) + L"\n" + entityText);
}

// The common entity data in the form drawing files keep it.
NyResult dwgInFileFields(NyDbEntity* object, NyDbDwgFiler* filer)
{
  NyDbEntityImpl* entity = NyDbEntityImpl::getImpl(object);
  entity->m_setFlags = NyDbEntityImpl::kSetFromFile;
  NyDbDatabase* db = filer->database() ? filer->database() : entity->m_pDatabase;
  NyDbDatabaseImpl* dbImpl = db ? db->dbImpl() : nullptr;
  const int version = filer->dwgVersion();

  // Entity mode: 1 model space, 2 or 3 paper space (no owner reference), 0 an owner of its own.
  const int mode = (filer->rdBool() ? 1 : 0) + (filer->rdBool() ? 2 : 0);
  if (mode == 0)
  {
    const NyResult result = object->NyDbObject::dwgInFields(filer);
    if (result != eOk) return result;
  }
  else
  {
    if (entity->isDBRO() && dbImpl)
      entity->m_id.stub()->setOwnerId(mode == 1 ? dbImpl->m_modelSpaceId : dbImpl->m_paperSpaceId);
    nyDbDwgInReactorsAndExtDict(entity, filer);
  }

  NyDbObjectId layer;
  if (version <= NyDb::kDHL_1014)
  {
    layer = filer->rdSoftPointerId();
    if (filer->rdBool())
      entity->m_linetypeId = dbImpl ? dbImpl->m_linetypeByLayerId : NyDbObjectId();
    else
      entity->m_linetypeId = filer->rdSoftPointerId();
  }
  if (version <= NyDb::kDHL_1015)
  {
    if (entity->isDBRO())
    {
      NyDbObjectId previous, next;
      if (filer->rdBool())
      {
        const NyUInt64 own = entity->m_id.getHandle().value();
        if (db)
        {
          previous = db->getNyDbObjectId(NyDbHandle(own - 1), false);
          next = db->getNyDbObjectId(NyDbHandle(own + 1), false);
        }
      }
      else
      {
        previous = filer->rdHardPointerId();
        next = filer->rdHardPointerId();
      }
      entity->m_previousId = previous;
      entity->m_nextId = next;
    }
    else
    {
      filer->rdInt32();
      filer->rdInt32();
    }
  }

  const int color = filer->rdInt16();
  if (version >= NyDb::kDHL_1800a)
  {
    entity->m_color.setColorIndex(checkedColorIndex(color & 0x1FF));
    if (color & 0x8000)
    {
      if (color & 0x4000)
        entity->m_colorId = filer->rdSoftPointerId();
      else
        entity->m_color.setColor(static_cast<NyUInt32>(filer->rdInt32()));
    }
    if (color & 0x2000) entity->m_transparency = static_cast<NyUInt32>(filer->rdInt32());
  }
  else
    entity->m_color.setColorIndex(checkedColorIndex(static_cast<NyInt16>(color)));
  entity->m_linetypeScale = filer->rdDouble();

  if (version <= NyDb::kDHL_1014)
    entity->setInvisible((filer->rdInt16() & 1) != 0);
  else
  {
    layer = filer->rdSoftPointerId();
    const int linetype = (filer->rdBool() ? 2 : 0) + (filer->rdBool() ? 1 : 0);
    switch (linetype)
    {
    case 0:
      entity->m_linetypeId = dbImpl ? dbImpl->m_linetypeByLayerId : NyDbObjectId();
      break;
    case 1:
      entity->m_linetypeId = dbImpl ? dbImpl->m_linetypeByBlockId : NyDbObjectId();
      break;
    case 2:
      entity->m_linetypeId = dbImpl ? dbImpl->m_linetypeContinuousId : NyDbObjectId();
      break;
    default:
      entity->m_linetypeId = filer->rdSoftPointerId();
    }
    if (version >= NyDb::kDHL_2100a)
    {
      const int material = (filer->rdBool() ? 2 : 0) + (filer->rdBool() ? 1 : 0);
      entity->m_materialId = material == 3 ? filer->rdSoftPointerId() : NyDbObjectId();
      entity->setMaterialKind(material);
      entity->setShadowMode(filer->rdInt8() & 3);
    }
    const int plotStyle = (filer->rdBool() ? 1 : 0) + (filer->rdBool() ? 2 : 0);
    entity->m_plotStyleNameType = static_cast<NyInt8>(plotStyle);
    entity->m_plotStyleNameId = plotStyle == 3 ? filer->rdSoftPointerId() : NyDbObjectId();
    if (version >= NyDb::kDHL_2400a)
      for (int i = 0; i < 3; ++i)
        if (filer->rdBool()) filer->rdSoftPointerId();
    entity->setInvisible((filer->rdInt16() & 1) != 0);
    entity->m_lineWeightIndex = static_cast<NyUInt8>(filer->rdInt8());
  }

  if (!layer.isNull() && !layer.isErased())
    entity->m_layerId = layer;
  else if (entity->isDBRO())
    reportInvalidReference(filer, object, L"Layer", layer, L"Layer", L"0", 167);
  const NyDbObjectId linetype = entity->m_linetypeId;
  if ((linetype.isNull() || linetype.isErased()) && entity->isDBRO())
  {
    if (!linetype.isNull())
      reportInvalidReference(filer, object, L"LineType", linetype, L"LineType", L"ByLayer", 156);
    entity->m_linetypeId = dbImpl ? dbImpl->m_linetypeByLayerId : NyDbObjectId();
  }
  return eOk;
}
// Writes the common entity data in the form drawing files keep it (the mirror of the above).
void dwgOutFileFields(const NyDbEntity* object, NyDbDwgFiler* filer)
{
  NyDbEntityImpl* entity = NyDbEntityImpl::getImpl(object);
  NyDbDatabase* db = entity->m_pDatabase;
  NyDbDatabaseImpl* dbImpl = db ? db->dbImpl() : nullptr;
  const int version = filer->dwgVersion();
  const NyDbObjectId owner = entity->isDBRO() ? entity->m_id.stub()->ownerId() : NyDbObjectId();
  if (dbImpl && !owner.isNull() && owner == dbImpl->m_modelSpaceId)
  {
    filer->wrBool(true);
    filer->wrBool(false);
    nyDbDwgOutReactorsAndExtDict(entity, filer);
  }
  else if (dbImpl && !owner.isNull() && owner == dbImpl->m_paperSpaceId)
  {
    filer->wrBool(false);
    filer->wrBool(true);
    nyDbDwgOutReactorsAndExtDict(entity, filer);
  }
  else
  {
    filer->wrBool(false);
    filer->wrBool(false);
    object->NyDbObject::dwgOutFields(filer);
  }

  const NyDbObjectId layer = entity->layerId();
  const NyDbObjectId linetype = entity->m_linetypeId;
  if (version <= NyDb::kDHL_1014)
  {
    filer->wrHardPointerId(layer);
    const bool byLayer = entity->isLinetypeByLayer();
    filer->wrBool(byLayer);
    if (!byLayer) filer->wrHardPointerId(linetype);
  }
  if (version <= NyDb::kDHL_1015)
  {
    if (entity->isDBRO())
    {
      // Writing the file uses the link up: the entity keeps no neighbours afterwards.
      const NyDbObjectId previous = entity->m_previousId;
      const NyDbObjectId next = entity->m_nextId;
      entity->m_previousId = NyDbObjectId();
      entity->m_nextId = NyDbObjectId();
      const NyUInt64 own = entity->m_id.getHandle().value();
      const bool adjacent = !previous.isNull() && !next.isNull() &&
                            previous.getHandle().value() == own - 1 &&
                            next.getHandle().value() == own + 1;
      filer->wrBool(adjacent);
      if (!adjacent)
      {
        filer->wrSoftPointerId(previous);
        filer->wrSoftPointerId(next);
      }
    }
    else
    {
      filer->wrInt32(0);
      filer->wrInt32(0);
    }
  }

  if (version >= NyDb::kDHL_1800a)
  {
    NyUInt16 word = static_cast<NyUInt16>(entity->m_color.colorIndex()) & 0x1FF;
    if (entity->m_transparency >> 24) word |= 0x2000;
    const NyCmEntityColor::ColorMethod method = entity->m_color.colorMethod();
    if (!entity->m_colorId.isNull() && !entity->m_colorId.isErased())
      word |= 0xC000;
    else if (method == NyCmEntityColor::kByColor || method == NyCmEntityColor::kByPen)
      word |= 0x8000;
    filer->wrInt16(static_cast<NyInt16>(word));
    if (word & 0x8000)
    {
      if (word & 0x4000)
        filer->wrHardPointerId(entity->m_colorId);
      else
        filer->wrInt32(static_cast<NyInt32>(entity->m_color.color()));
    }
    if (word & 0x2000) filer->wrInt32(static_cast<NyInt32>(entity->m_transparency));
  }
  else
    filer->wrInt16(entity->m_color.colorIndex());
  filer->wrDouble(entity->m_linetypeScale);

  if (version <= NyDb::kDHL_1014)
  {
    filer->wrInt16(entity->isInvisible() ? 1 : 0);
    return;
  }
  filer->wrHardPointerId(layer);
  if (entity->isLinetypeByLayer())
  {
    filer->wrBool(false);
    filer->wrBool(false);
  }
  else if (entity->isLinetypeByBlock())
  {
    filer->wrBool(false);
    filer->wrBool(true);
  }
  else if (entity->isLinetypeContinuous())
  {
    filer->wrBool(true);
    filer->wrBool(false);
  }
  else
  {
    filer->wrBool(true);
    filer->wrBool(true);
    filer->wrHardPointerId(linetype);
  }
  if (version >= NyDb::kDHL_2100a)
  {
    const int material = entity->materialKind();
    filer->wrBool((material & 2) != 0);
    filer->wrBool((material & 1) != 0);
    if (material == 3) filer->wrHardPointerId(entity->materialId());
    filer->wrUInt8(static_cast<NyUInt8>(entity->shadowMode()));
  }
  const int plotStyle = entity->plotStyleNameType();
  if (plotStyle <= 3)
  {
    filer->wrBool((plotStyle & 1) != 0);
    filer->wrBool((plotStyle & 2) != 0);
    if (plotStyle == 3) filer->wrHardPointerId(entity->plotStyleNameId());
  }
  if (version >= NyDb::kDHL_2400a)
    for (int i = 0; i < 3; ++i)
      filer->wrBool(false);
  filer->wrInt16(entity->isInvisible() ? 1 : 0);
  filer->wrInt8(static_cast<NyInt8>(entity->m_lineWeightIndex));
}
} // namespace

NyResult NyDbEntity::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  if (filer->filerType() == NyDb::kFileFiler) return dwgInFileFields(this, filer);
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbEntityImpl* entity = entityImpl();
  entity->m_layerId = filer->rdHardPointerId();
  entity->m_linetypeId = filer->rdHardPointerId();
  entity->m_materialId = filer->rdHardPointerId();
  entity->m_plotStyleNameId = filer->rdHardPointerId();
  entity->m_colorId = filer->rdHardPointerId();
  entity->m_color.setColor(static_cast<NyUInt32>(filer->rdInt32()));
  entity->m_linetypeScale = filer->rdDouble();
  entity->m_transparency = static_cast<NyUInt32>(filer->rdInt32());
  entity->m_lineWeightIndex = filer->rdUInt8();
  entity->m_plotStyleNameType = filer->rdInt8();
  // The mapper is parsed again from the extended data that came along.
  entity->m_entFlags = static_cast<NyUInt8>(filer->rdUInt8() & ~NyDbEntityImpl::kMapperLoaded);
  entity->m_setFlags = filer->filerType() == NyDb::kFileFiler
                           ? NyUInt8(NyDbEntityImpl::kSetFromFile)
                           : filer->rdUInt8();
  return eOk;
}

void NyDbEntity::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  if (filer->filerType() == NyDb::kFileFiler)
  {
    dwgOutFileFields(this, filer);
    return;
  }
  NyDbObject::dwgOutFields(filer);
  const NyDbEntityImpl* entity = entityImpl();
  filer->wrHardPointerId(entity->m_layerId);
  filer->wrHardPointerId(entity->m_linetypeId);
  filer->wrHardPointerId(entity->m_materialId);
  filer->wrHardPointerId(entity->m_plotStyleNameId);
  filer->wrHardPointerId(entity->m_colorId);
  filer->wrInt32(static_cast<NyInt32>(entity->m_color.color()));
  filer->wrDouble(entity->m_linetypeScale);
  filer->wrInt32(static_cast<NyInt32>(entity->m_transparency));
  filer->wrUInt8(entity->m_lineWeightIndex);
  filer->wrInt8(entity->m_plotStyleNameType);
  filer->wrUInt8(entity->m_entFlags);
  if (filer->filerType() != NyDb::kFileFiler) filer->wrUInt8(entity->m_setFlags);
}

NyResult NyDbEntity::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbEntity")) return eOk;
  NyDbEntityImpl* entity = entityImpl();
  NyDbDatabase* db = filer->database() ? filer->database() : entity->m_pDatabase;
  if (!entity->m_pDatabase) entity->m_pDatabase = db;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 8:
    {
      NyString name;
      filer->rdString(name);
      if (name.isEmpty() || !db)
      {
        entity->m_layerId = db ? db->dbImpl()->m_layerZeroId : NyDbObjectId();
        break;
      }
      NyDbObjectId id = lookUp(db->getLayerTableId(), name);
      if (id.isNull())
      {
        name = name.trimLeft().trimRight();
        id = lookUp(db->getLayerTableId(), name);
      }
      if (!id.isNull())
      {
        entity->m_layerId = id;
        break;
      }
      // A layer the file defines later, or never: the entity gets it after the whole read.
      DxfLoadResolver::registerOrRun(MissingLayerReferenceResolver::create(objectId(), name).get(),
                                     filer);
      break;
    }
    case 6:
    {
      NyString name;
      filer->rdString(name);
      entity->m_linetypeId = db ? lookUp(db->getLinetypeTableId(), name) : NyDbObjectId();
      break;
    }
    case 62:
    {
      NyInt16 index = filer->rdInt16();
      if (index < 0 || index > 257) index = 256;
      entity->m_color.setColorIndex(index);
      break;
    }
    case 420:
    {
      NyUInt32 rgb = static_cast<NyUInt32>(filer->rdInt32());
      entity->m_color.setRGB(static_cast<NyUInt8>(rgb >> 16), static_cast<NyUInt8>(rgb >> 8),
                             static_cast<NyUInt8>(rgb));
      break;
    }
    case 430:
    {
      // A book colour is linked to its named-colour object once the whole file is read.
      NyString key;
      filer->rdString(key);
      NyCmColor named;
      named.setColor(entity->m_color.color());
      if (named.setNamesFromDictionaryKey(key) && !named.colorName().isEmpty())
        DxfLoadResolver::registerOrRun(
            ColorNameDxfLoadResolver::create(objectId(), named.getDictionaryKey()).get(), filer);
      break;
    }
    case 48:
      entity->m_linetypeScale = filer->rdDouble();
      break;
    case 60:
      if (filer->rdInt16() != 0) entity->m_entFlags |= NyDbEntityImpl::kInvisible;
      break;
    case 39:
      entity->setThickness(filer->rdDouble());
      break;
    case 347:
      entity->m_materialId = filer->rdObjectId();
      break;
    case 370:
      entity->m_lineWeightIndex =
          nyDbLineWeightToIndex(static_cast<NyDb::LineWeight>(filer->rdInt16()));
      break;
    case 380:
      entity->m_plotStyleNameType = static_cast<NyInt8>(filer->rdInt16());
      break;
    case 390:
      entity->m_plotStyleNameType = NyDb::kPlotStyleNameById;
      entity->m_plotStyleNameId = filer->rdObjectId();
      break;
    case 440:
      entity->m_transparency = static_cast<NyUInt32>(filer->rdInt32());
      break;
    case 284:
      entity->m_entFlags = static_cast<NyUInt8>((entity->m_entFlags & ~3) | (filer->rdUInt8() & 3));
      break;
    default:
      break;
    }
  }
  if (filer->filerType() == NyDb::kFileFiler) entity->m_setFlags |= NyDbEntityImpl::kSetFromFile;
  return eOk;
}

void NyDbEntity::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbEntity");
  const NyDbEntityImpl* entity = entityImpl();
  bool defaults = filer->includesDefaultValues();
  int version = filer->dwgVersion();
  NyDbDatabase* db = entity->m_pDatabase;
  if (db && isDBRO() && ownerId() == db->dbImpl()->m_paperSpaceId &&
      !db->dbImpl()->m_paperSpaceId.isNull())
    filer->wrInt16(67, 1);
  NyDbObjectId layer = layerId();
  if (!layer.isErased()) filer->wrName(8, recordName(layer));
  NyDbObjectId linetype = linetypeId();
  if (!linetype.isNull() && !(db && linetype == db->dbImpl()->m_linetypeByLayerId))
  {
    NyString name = recordName(linetype);
    // Before R2000 the two fixed names are spelled in capitals.
    if (version < NyDb::kDHL_1500 && db &&
        (linetype == db->dbImpl()->m_linetypeContinuousId ||
         linetype == db->dbImpl()->m_linetypeByBlockId))
      name.makeUpper();
    filer->wrName(6, name);
  }
  if (!entity->m_color.isByLayer() || defaults)
  {
    if (entity->m_color.isByColor())
    {
      filer->wrInt16(62, entity->m_color.colorIndex());
      filer->wrInt32(420, static_cast<NyInt32>(entity->m_color.color() & 0xFFFFFF));
    }
    else
      filer->wrInt16(62, entity->m_color.colorIndex() == 257 && entity->m_color.isNone()
                             ? static_cast<NyInt16>(256)
                             : entity->m_color.colorIndex());
  }
  if (version >= NyDb::kDHL_1800a && (entity->m_transparency >> 24) != 0)
    filer->wrInt32(440, static_cast<NyInt32>(entity->m_transparency));
  if (subVisibility() == NyDb::kInvisible) filer->wrInt16(60, 1);
  if (entity->m_linetypeScale != 1.0 || defaults) filer->wrDouble(48, entity->m_linetypeScale);
  if (version >= NyDb::kDHL_1500)
  {
    if (entity->m_lineWeightIndex != 29 || defaults)
      filer->wrInt16(370, static_cast<NyInt16>(nyDbIndexToLineWeight(entity->m_lineWeightIndex)));
    if (entity->m_plotStyleNameType == NyDb::kPlotStyleNameById)
      filer->wrObjectId(390, entity->m_plotStyleNameId);
    else if (entity->m_plotStyleNameType == 1 || entity->m_plotStyleNameType == 2)
      filer->wrInt16(380, entity->m_plotStyleNameType);
  }
  if (version >= NyDb::kDHL_2100a && ((entity->m_entFlags & 3) != 0 || defaults))
    filer->wrUInt8(284, static_cast<NyUInt8>(entity->m_entFlags & 3));
}

// ----- colour audit -----

namespace
{
NyString servicesMessage(NyDbBaseHostAppServices* services, unsigned int code, int argument)
{
  try
  {
    return services->formatMessage(code, argument);
  }
  catch (const NyError&)
  {
    return NyString();
  }
}
} // namespace

bool nyDbAuditColorIndex(NyInt16& index, NyAuditInfo* audit, NyDbBaseHostAppServices* services,
                         const NyDbObject* object, int messageId, int messageArgument)
{
  if (index >= 0 && index <= 256) return true;
  audit->errorsFound(1);
  if (services)
  {
    NyString name = object ? nyDbObjectDescription(object) : NyString();
    if (messageId != 0)
      name += NyString(L": ") +
              servicesMessage(services, static_cast<unsigned int>(messageId), messageArgument);
    // Color index %d; Not 1..255, ByBlock, or ByLayer; Set to ByLayer.
    audit->printError(name, servicesMessage(services, 578, index),
                      servicesMessage(services, 580, 0), servicesMessage(services, 606, 0));
  }
  if (audit->fixErrors())
  {
    index = 256;
    audit->errorsFixed(1);
  }
  return false;
}

bool nyDbAuditColor(NyCmColor& color, NyAuditInfo* audit, NyDbBaseHostAppServices* services,
                    const NyDbObject* object, int messageId, int messageArgument)
{
  if (color.colorMethod() != NyCmEntityColor::kByACI) return true;
  NyInt16 index = color.colorIndex();
  const bool good = nyDbAuditColorIndex(index, audit, services, object, messageId, messageArgument);
  if (!good && audit->fixErrors()) color.setColorMethod(NyCmEntityColor::kByLayer);
  return good;
}

// ----- audit of normals and thickness -----

namespace
{
NyString vectorText(const NyGeVector3d& v)
{
  wchar_t text[128];
  swprintf(text, 128, L"Normal direction (%g %g %g)", v.x, v.y, v.z);
  return NyString(text);
}
} // namespace

NyGeVector3d nyDbAuditNormal(const NyGeVector3d& normal, NyAuditInfo* audit,
                             const NyDbObjectId& objectId)
{
  NyGeVector3d v = normal;
  double scale = 1.0;
  for (double* c : {&v.x, &v.y, &v.z})
  {
    double magnitude = std::fabs(*c);
    if (magnitude > 1.0)
    {
      v = v * (1.0 / magnitude);
      scale *= magnitude;
    }
  }
  double squared = v.x * v.x + v.y * v.y + v.z * v.z;
  if (std::fabs(scale) - 1.0 <= 1e-8 && std::fabs(squared - 1.0) <= 2e-8) return normal;
  double length = std::sqrt(squared) * scale;
  bool zero = length < 2e-8;
  NyGeVector3d answer = zero ? NyGeVector3d(0.0, 0.0, 1.0) : normal * (1.0 / length);
  if (audit && !objectId.isNull())
  {
    audit->errorsFound(1);
    if (audit->fixErrors()) audit->errorsFixed(1);
    audit->printError(nyDbIdDescription(objectId), vectorText(normal), L"Invalid",
                      zero ? L"Set to (0 0 1)" : L"Normalized");
  }
  return answer;
}

void nyDbAuditNormalAndThickness(NyGeVector3d& normal, double& thickness, NyAuditInfo* audit,
                                 const NyDbEntity* entity)
{
  if (!audit || !entity) throw NyError(eNullObjectPointer);
  NyDbObjectId id = entity->isDBRO() ? entity->objectId() : NyDbObjectId();
  NyGeVector3d answer = nyDbAuditNormal(normal, audit, id);
  if (audit->fixErrors() && !answer.isEqualTo(normal, NyGeTol(0.0, 0.0))) normal = answer;
  if (thickness < 0.0)
  {
    audit->errorsFound(1);
    audit->printError(nyDbIdDescription(id), L"Invalid Thickness", L"Not >=0", L"Set to 0");
    if (audit->fixErrors())
    {
      thickness = 0.0;
      audit->errorsFixed(1);
    }
  }
}

NyDbObjectId NyDbEntity::previousEntityId() const
{
  assertReadEnabled();
  return entityImpl()->m_previousId;
}

NyDbObjectId NyDbEntity::nextEntityId() const
{
  assertReadEnabled();
  return entityImpl()->m_nextId;
}

void NyDbEntity::setNeighbourIds(const NyDbObjectId& previous, const NyDbObjectId& next)
{
  assertWriteEnabled(false, false);
  entityImpl()->m_previousId = previous;
  entityImpl()->m_nextId = next;
}
