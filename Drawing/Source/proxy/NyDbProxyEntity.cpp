// NyDbProxyEntity and NyDbProxyEntityData: the proxy entity with its guarded edits and filing, the
// transform a proxy entity remembers, and the wrapper and zombie classes that make proxies.
#include "NyDbProxyEntity.h"

#include "Ge/NyGeExtents3d.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiWorldDraw.h"
#include "GrDataDrawer.h"
#include "NyDbDatabase.h"
#include "NyDbHostAppServices.h"
#include "NyDbDictionary.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbIdMapping.h"
#include "NyDbProxyClasses.h"

namespace
{
constexpr int kProxyEntityRow = 84;
// Graphics no longer than the empty stream's 8 bytes draw nothing.
constexpr NyUInt32 kEmptyGraphicsSize = 8;
// The maintenance release the wrapper and zombie classes are registered with.
constexpr int kMaintRelease49 = 49;

NyRxObjectPtr makeProxyEntity()
{
  NyDbObject* object = new NyObjectWithImpl<NyDbProxyEntity, NyDbProxyEntityImpl>();
  return NyRxObjectPtr(static_cast<NyRxObject*>(object), kNyRxObjAttach);
}

NyRxObjectPtr makeProxyEntityData()
{
  NyDbObject* object = new NyObjectWithImpl<NyDbProxyEntityData, NyDbProxyEntityDataImpl>();
  return NyRxObjectPtr(static_cast<NyRxObject*>(object), kNyRxObjAttach);
}

// A new proxy of the class, or the "is not loaded" error when the proxy class is not registered.
template <class Proxy> NyProxyStuff* makeProxy(NyRxObjectPtr& made, const char* notLoaded)
{
  NyRxClass* proxyClass = Proxy::desc();
  if (!proxyClass) throw NyError(NyString(notLoaded, CP_CURRENT));
  made = proxyClass->create();
  if (!Proxy::cast(made.get()))
    throw NyError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), proxyClass);
  return nyProxyStuffOf(Proxy::cast(made.get()));
}

NyRxObjectPtr makeZombieEntity()
{
  NyRxObjectPtr made;
  makeProxy<NyDbProxyEntity>(made, "NyDbNyDbProxyEntityis not loaded")->m_bZombie = true;
  return made;
}

NyRxObjectPtr makeZombieObject()
{
  NyRxObjectPtr made;
  makeProxy<NyDbProxyObject>(made, "NyDbNyDbProxyObjectis not loaded")->m_bZombie = true;
  return made;
}

NyRxObjectPtr makeEntityWrapper()
{
  NyRxObjectPtr made;
  makeProxy<NyDbProxyEntity>(made, "NyDbNyDbProxyEntityis not loaded")->becomeWrapper();
  return made;
}

NyRxObjectPtr makeObjectWrapper()
{
  NyRxObjectPtr made;
  makeProxy<NyDbProxyObject>(made, "NyDbNyDbProxyObjectis not loaded")->becomeWrapper();
  return made;
}

// Classes whose objects are never made: their own constructors answer nothing.
NyRxObjectPtr noObject()
{
  return NyRxObjectPtr();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Wrapper and zombie classes: their descriptors make proxies.

#define NY_PROXY_STAND_IN_MEMBERS(ClassName, ParentClass, RegName, pseudoCons, dwgVer, dxfName,    \
                                  appName)                                                         \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return noObject();                                                                             \
  }                                                                                                \
  NY_DB_DEFINE_INIT_MEMBERS(ClassName, ParentClass, RegName, pseudoCons, dwgVer, kMaintRelease49,  \
                            0, dxfName, appName, 0x100)

NY_PROXY_STAND_IN_MEMBERS(NyDbProxyEntityWrapper, NyDbEntity, NyDbNames::kProxyEntityWrapperClass,
                          &makeEntityWrapper, NyDb::kDHL_1015, NyDbNames::kProxyEntityWrapperDxf,
                          L"AutoCAD 2000")
NY_PROXY_STAND_IN_MEMBERS(NyDbProxyObjectWrapper, NyDbObject, NyDbNames::kProxyObjectWrapperClass,
                          &makeObjectWrapper, NyDb::kDHL_1015, NyDbNames::kProxyObjectWrapperDxf,
                          L"AutoCAD 2000")
NY_PROXY_STAND_IN_MEMBERS(NyDbDxfZombieEntity, NyDbEntity, NyDbNames::kZombieEntityClass,
                          &makeZombieEntity, NyDb::kDHL_1014, NyDbNames::kZombieEntityDxf,
                          L"AutoCAD")
NY_PROXY_STAND_IN_MEMBERS(NyDbDxfZombieObject, NyDbObject, NyDbNames::kZombieObjectClass,
                          &makeZombieObject, NyDb::kDHL_1014, NyDbNames::kZombieObjectDxf,
                          L"AutoCAD")

// ---------------------------------------------------------------------------------------------
// The proxy entity

NyDbProxyEntityImpl::NyDbProxyEntityImpl()
{
  setFlag(kProxy, true);
}

NyDbObjectPtr NyDbProxyEntityImpl::openProxy()
{
  if (m_id.isNull()) return NyDbObjectPtr();
  return m_id.openObject(NyDb::kForRead);
}

NY_DEFINE_RTTI_MEMBERS(NyDbProxyEntity, NyDbEntity)
NyRxObjectPtr NyDbProxyEntity::pseudoConstructor()
{
  return makeProxyEntity();
}
NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(NyDbProxyEntity, NyDbEntity, kProxyEntityRow,
                                  &NyDbProxyEntity::pseudoConstructor)

NyDbProxyEntity::NyDbProxyEntity() : NyDbEntity(new NyDbProxyEntityImpl()) {}

NyDbProxyEntity::NyDbProxyEntity(NyDbProxyEntityImpl* impl) : NyDbEntity(impl) {}

bool NyDbProxyEntity::allows(NyUInt32 flag) const
{
  return (proxyImpl()->originalProxyFlags() & flag) != 0;
}

NyResult NyDbProxyEntity::refused() const
{
  return eNotAllowedForThisProxy;
}

NyResult NyDbProxyEntity::subErase(bool erasing)
{
  if (!allows(kProxyEraseAllowed) && !proxyImpl()->m_bForcedErase) return refused();
  return NyDbEntity::subErase(erasing);
}

NyResult NyDbProxyEntity::setColor(const NyCmColor& color, bool doSubents)
{
  return allows(kProxyColorChangeAllowed) ? NyDbEntity::setColor(color, doSubents) : refused();
}

NyResult NyDbProxyEntity::setColorIndex(NyUInt16 index, bool doSubents)
{
  return allows(kProxyColorChangeAllowed) ? NyDbEntity::setColorIndex(index, doSubents) : refused();
}

NyResult NyDbProxyEntity::setLayer(const NyString& name, bool doSubents, bool allowHiddenLayer)
{
  return allows(kProxyLayerChangeAllowed) ? NyDbEntity::setLayer(name, doSubents, allowHiddenLayer)
                                          : refused();
}

NyResult NyDbProxyEntity::setLayer(const NyDbObjectId& layerId, bool doSubents,
                                   bool allowHiddenLayer)
{
  return allows(kProxyLayerChangeAllowed)
             ? NyDbEntity::setLayer(layerId, doSubents, allowHiddenLayer)
             : refused();
}

NyResult NyDbProxyEntity::setLinetype(const NyString& name, bool doSubents)
{
  return allows(kProxyLinetypeChangeAllowed) ? NyDbEntity::setLinetype(name, doSubents) : refused();
}

NyResult NyDbProxyEntity::setLinetype(const NyDbObjectId& linetypeId, bool doSubents)
{
  return allows(kProxyLinetypeChangeAllowed) ? NyDbEntity::setLinetype(linetypeId, doSubents)
                                             : refused();
}

NyResult NyDbProxyEntity::setMaterial(const NyDbObjectId& materialId, bool doSubents)
{
  return allows(kProxyMaterialChangeAllowed) ? NyDbEntity::setMaterial(materialId, doSubents)
                                             : refused();
}

NyResult NyDbProxyEntity::setLinetypeScale(double scale, bool doSubents)
{
  return allows(kProxyLinetypeScaleChangeAllowed) ? NyDbEntity::setLinetypeScale(scale, doSubents)
                                                  : refused();
}

NyResult NyDbProxyEntity::setLineWeight(NyDb::LineWeight weight, bool doSubents)
{
  return allows(kProxyLineWeightChangeAllowed) ? NyDbEntity::setLineWeight(weight, doSubents)
                                               : refused();
}

NyResult NyDbProxyEntity::subSetVisibility(NyDb::Visibility visibility, bool doSubents)
{
  return allows(kProxyVisibilityChangeAllowed) ? NyDbEntity::subSetVisibility(visibility, doSubents)
                                               : refused();
}

NyResult NyDbProxyEntity::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbProxyEntityImpl* impl = proxyImpl();
  result = impl->dwgInData(filer, this);
  if (filer->filerType() != NyDb::kFileFiler)
  {
    // The graphics travel with the other filers' copies.
    const NyUInt32 size = static_cast<NyUInt32>(filer->rdInt32());
    impl->m_grData.resize(size);
    if (size) filer->rdBytes(impl->m_grData.data(), size);
    impl->m_graphicsMetafileType = filer->rdInt32();
  }
  return result;
}

void NyDbProxyEntity::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  NyDbProxyEntityImpl* impl = proxyImpl();
  impl->dwgOutData(filer, this);
  if (filer->filerType() != NyDb::kFileFiler)
  {
    filer->wrInt32(static_cast<NyInt32>(impl->m_grData.length()));
    if (impl->m_grData.length())
      filer->wrBytes(impl->m_grData.asArrayPtr(), impl->m_grData.length());
    filer->wrInt32(impl->m_graphicsMetafileType);
  }
}

NyResult NyDbProxyEntity::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  result = proxyImpl()->dxfInFields(filer, this);
  if (filer->filerType() == NyDb::kFileFiler) nyDbKeepProxyGraphics(this, proxyImpl()->m_grData);
  return result;
}

void NyDbProxyEntity::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  proxyImpl()->dxfOutData(filer, this);
}

NyDbObjectPtr NyDbProxyEntity::subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                            bool isPrimary) const
{
  // Without the cloning flag a proxy entity is left out of a copy, without an error.
  if (!allows(kProxyCloningAllowed)) return NyDbObjectPtr();
  return NyDbEntity::subDeepClone(idMapping, ownerObject, isPrimary);
}

NyDbObjectPtr NyDbProxyEntity::subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                              bool isPrimary) const
{
  if (!nyProxyMayWblockClone(proxyImpl(), idMapping)) nyProxyThrowCloneRefused(this, proxyImpl());
  return NyDbEntity::subWblockClone(idMapping, ownerObject, isPrimary);
}

NyInt32 NyDbProxyEntity::graphicsMetafileType() const
{
  assertReadEnabled();
  return proxyImpl()->m_graphicsMetafileType;
}

NyUInt32 NyDbProxyEntity::proxyFlags() const
{
  assertReadEnabled();
  return proxyImpl()->originalProxyFlags();
}

NyString NyDbProxyEntity::originalClassName() const
{
  assertReadEnabled();
  const NyProxyStuff* stuff = proxyImpl();
  return stuff->m_pOriginalClass.isNull() ? NyString() : stuff->m_pOriginalClass->name();
}

NyString NyDbProxyEntity::originalDxfName() const
{
  assertReadEnabled();
  const NyProxyStuff* stuff = proxyImpl();
  return stuff->m_pOriginalClass.isNull() ? NyString() : stuff->m_pOriginalClass->dxfName();
}

NyString NyDbProxyEntity::applicationDescription() const
{
  assertReadEnabled();
  const NyProxyStuff* stuff = proxyImpl();
  return stuff->m_pOriginalClass.isNull() ? NyString() : stuff->m_pOriginalClass->appName();
}

NyProxyIdRefArray NyDbProxyEntity::getReferences() const
{
  assertReadEnabled();
  return proxyImpl()->m_ids;
}

NyBinaryData NyDbProxyEntity::graphicsData() const
{
  assertReadEnabled();
  return proxyImpl()->m_grData;
}

void NyDbProxyEntity::setGraphicsData(const NyBinaryData& bytes)
{
  assertWriteEnabled();
  proxyImpl()->m_grData = bytes;
  proxyImpl()->m_graphicsMetafileType =
      bytes.length() <= kEmptyGraphicsSize ? kNoGraphics : kFullGraphics;
}

void nyDbKeepProxyGraphics(NyDbObject* object, const NyBinaryData& bytes)
{
  NyDbProxyEntity* proxy = object ? NyDbProxyEntity::cast(object) : nullptr;
  if (!proxy) return;
  NyDbProxyEntityImpl* impl = proxy->proxyImpl();
  impl->m_grData = bytes;
  if (bytes.length() <= kEmptyGraphicsSize)
    impl->m_graphicsMetafileType = kNoGraphics;
  else
  {
    NyDbDatabase* db = impl->m_pDatabase;
    impl->m_graphicsMetafileType =
        (db && db->getPROXYGRAPHICS() == 0) ? kBoundingBoxGraphics : kFullGraphics;
  }
}

// ---------------------------------------------------------------------------------------------
// The remembered transform

NY_DEFINE_RTTI_MEMBERS(NyDbProxyEntityData, NyDbObject)
NyRxObjectPtr NyDbProxyEntityData::pseudoConstructor()
{
  return makeProxyEntityData();
}
NY_DB_DEFINE_INIT_MEMBERS(NyDbProxyEntityData, NyDbObject, NyDbNames::kProxyEntityDataClass,
                          &NyDbProxyEntityData::pseudoConstructor, NyDb::kDHL_1015, 0, 0,
                          NyDbNames::kProxyEntityDataDxf, L"AutoCAD 2000", 0x180)

NyDbProxyEntityData::NyDbProxyEntityData() : NyDbObject(new NyDbProxyEntityDataImpl()) {}

NyDbProxyEntityData::NyDbProxyEntityData(NyDbProxyEntityDataImpl* impl) : NyDbObject(impl) {}

NyGeMatrix3d NyDbProxyEntityData::transform() const
{
  assertReadEnabled();
  return dataImpl()->m_transform;
}

void NyDbProxyEntityData::setTransform(const NyGeMatrix3d& transform)
{
  assertWriteEnabled();
  dataImpl()->m_transform = transform;
}

NyResult NyDbProxyEntityData::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbObject::dwgInFields(filer);
  NyGeMatrix3d& m = dataImpl()->m_transform;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      m(row, column) = filer->rdDouble();
  return eOk;
}

void NyDbProxyEntityData::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyGeMatrix3d& m = dataImpl()->m_transform;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(m(row, column));
}

NyResult NyDbProxyEntityData::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kProxyEntityDataClass))) return eOk;
  NyGeMatrix3d& m = dataImpl()->m_transform;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code < 41 || code > 56) continue;
    const int k = code - 41;
    // Elements 9 to 15 are filed through the angle filers.
    m(k / 4, k % 4) = k < 9 ? filer->rdDouble() : filer->rdAngle();
  }
  return eOk;
}

void NyDbProxyEntityData::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(NyDbNames::kProxyEntityDataClass));
  const NyGeMatrix3d& m = dataImpl()->m_transform;
  for (int k = 0; k < 16; ++k)
  {
    if (k < 9)
      filer->wrDouble(41 + k, m(k / 4, k % 4));
    else
      filer->wrAngle(41 + k, m(k / 4, k % 4));
  }
}

void nyApplyProxyEntityData(NyDbEntity* entity)
{
  if (!entity || NyDbProxyEntity::cast(entity)) return;
  const NyDbObjectId dictionaryId = entity->extensionDictionary();
  if (dictionaryId.isNull()) return;
  {
    NyDbObjectPtr opened = dictionaryId.openObject(NyDb::kForWrite);
    NyDbDictionary* dictionary = NyDbDictionary::cast(opened.get());
    if (!dictionary) return;
    NyDbObjectPtr entry = dictionary->getAt(NyString(NyDbNames::kProxyDataKey), NyDb::kForWrite);
    if (!entry.isNull())
    {
      NyDbProxyEntityData* data = NyDbProxyEntityData::cast(entry.get());
      if (!data) throw NyError_NotThatKindOfClass(entry->isA(), NyDbProxyEntityData::desc());
      entity->transformBy(data->transform());
      data->erase();
    }
  }
  entity->releaseExtensionDictionary();
}

// ---------------------------------------------------------------------------------------------
// Drawing through the recorded graphics

namespace
{
constexpr int kProxyShowNone = 0;
constexpr int kProxyShowGraphics = 1;
constexpr int kProxyShowBox = 2;

// The labelled box of an entity whose graphics are not shown: the rectangle at the lowest z and,
// for a box with height, the top rectangle and the four vertical edges.
void drawProxyBox(const NyDbEntity* entity, NyGiWorldDraw* worldDraw)
{
  NyGeExtents3d box;
  if (entity->getGeomExtents(box) != eOk) return;
  const NyGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  NyGiGeometry& geometry = worldDraw->geometry();
  const NyGePoint3d bottom[5] = {NyGePoint3d(lo.x, lo.y, lo.z), NyGePoint3d(hi.x, lo.y, lo.z),
                                 NyGePoint3d(hi.x, hi.y, lo.z), NyGePoint3d(lo.x, hi.y, lo.z),
                                 NyGePoint3d(lo.x, lo.y, lo.z)};
  geometry.polyline(5, bottom, nullptr, -1);
  if (hi.z == lo.z) return;
  const NyGePoint3d top[5] = {NyGePoint3d(hi.x, hi.y, hi.z), NyGePoint3d(hi.x, lo.y, hi.z),
                              NyGePoint3d(lo.x, lo.y, hi.z), NyGePoint3d(lo.x, hi.y, hi.z),
                              NyGePoint3d(hi.x, hi.y, hi.z)};
  geometry.polyline(5, top, nullptr, -1);
  const double corners[4][2] = {{hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}, {lo.x, hi.y}};
  for (const auto& corner : corners)
  {
    const NyGePoint3d edge[2] = {NyGePoint3d(corner[0], corner[1], hi.z),
                                 NyGePoint3d(corner[0], corner[1], lo.z)};
    geometry.polyline(2, edge, nullptr, -1);
  }
}
} // namespace

NyDbEntityWithGrDataPE* NyDbEntityWithGrDataPEImpl::instance()
{
  static NyStaticRxObject<NyDbEntityWithGrDataPEImpl> theInstance;
  return &theInstance;
}

bool NyDbEntityWithGrDataPEImpl::worldDraw(const NyDbEntity* entity, NyGiWorldDraw* worldDraw)
{
  NyDbDatabase* db = nullptr;
  if (NyGiContext* context = worldDraw->context())
  {
    NyRxObject* found = context->database();
    if (found && !NyDbDatabase::cast(found))
      throw NyError_NotThatKindOfClass(found->isA(), NyDbDatabase::desc());
    db = static_cast<NyDbDatabase*>(found);
  }
  if (!db) db = entity->impl()->m_pDatabase;
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  const int mode = services ? services->getPROXYSHOW() : kProxyShowGraphics;
  const NyGiRegenType regen = worldDraw->regenType();
  const bool always =
      regen == kNyGiForExplode || regen == kNyGiSaveWorldDrawForProxy || regen == kNyGiForExtents;
  if (always || mode == kProxyShowGraphics)
  {
    const NyDbProxyEntity* proxy = NyDbProxyEntity::cast(entity);
    if (!proxy) return true;
    // The player cleans what it reads in place: it plays a copy of the stored bytes.
    NyBinaryData bytes = proxy->proxyImpl()->m_grData;
    GrDataDrawer player(bytes.data(), bytes.length(), entity->impl()->m_pDatabase);
    return player.draw(worldDraw);
  }
  if (mode == kProxyShowBox) drawProxyBox(entity, worldDraw);
  (void)kProxyShowNone;
  return true;
}

namespace
{
// The classes other than the proxy entity that draw through their recorded graphics.
const wchar_t* const kGraphicsDataClasses[] = {L"RText", L"AcDbSubDMesh"};
} // namespace

void nyDbAddProxyGraphicsDrawing()
{
  NyRxClass* protocol = NyDbEntityWithGrDataPE::desc();
  if (!protocol) return;
  if (NyRxClass* cls = NyDbProxyEntity::desc())
    cls->addProtocolExtension(protocol, NyDbEntityWithGrDataPEImpl::instance());
  for (const wchar_t* name : kGraphicsDataClasses)
    if (NyRxClass* cls = nyClassByName(NyString(name)))
      cls->addProtocolExtension(protocol, NyDbEntityWithGrDataPEImpl::instance());
}

void nyDbRemoveProxyGraphicsDrawing()
{
  NyRxClass* protocol = NyDbEntityWithGrDataPE::desc();
  if (!protocol) return;
  if (NyRxClass* cls = NyDbProxyEntity::desc()) cls->delX(protocol);
  for (const wchar_t* name : kGraphicsDataClasses)
    if (NyRxClass* cls = nyClassByName(NyString(name))) cls->delX(protocol);
}
