// Conversions between live objects and proxies: a proxy made from an object of a known class,
// and a proxy turned back into an object of its class.
#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbProxyEntity.h"
#include "NyDbProxyObject.h"
#include "NyDwgProxyFiler.h"
#include "NyProxyDxfFiler.h"
#include "NyResBuf.h"
#include "NyRxRegistry.h"

#include <vector>

namespace
{
// Host messages of a failed restore.
constexpr unsigned kMsgInvalid = 554;
constexpr unsigned kMsgRemoved = 573;
constexpr unsigned kMsgSkip = 786;
constexpr unsigned kMsgCannotRestore = 845;
constexpr int kLastDataVersion = NyDb::kDHL_1032;

template <class Proxy> NySmartPtr<Proxy> newProxy(const char* notLoaded)
{
  NyRxClass* cls = Proxy::desc();
  if (!cls) throw NyError(NyString(notLoaded, CP_CURRENT));
  NyRxObjectPtr made = cls->create();
  Proxy* proxy = Proxy::cast(made.get());
  if (!proxy) throw NyError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), cls);
  return NySmartPtr<Proxy>(proxy);
}

// The object's own data of the version into the block: the common data is written once alone to
// learn where it ends and which references it makes, then the whole object; what follows the
// common data becomes the block's data and references.
void captureData(const NyDbObject* object, NyDbDatabase* db, NyProxyStuff* stuff, int version,
                 int maintenance, bool entity)
{
  NyStaticRxObject<NyDwgProxyFiler> filer(db, version, maintenance);
  NyBitData bytes;
  filer.openForWrite(&bytes, nullptr);
  if (entity)
    static_cast<const NyDbEntity*>(object)->NyDbEntity::dwgOutFields(&filer);
  else
    object->NyDbObject::dwgOutFields(&filer);
  const NyUInt64 commonBits = filer.tell();
  const size_t commonIds = filer.ids().size();
  filer.close();

  NyBitData strings;
  const bool separateStrings = version > NyDb::kDHL_1800;
  bytes = NyBitData();
  filer.openForWrite(&bytes, separateStrings ? &strings : nullptr);
  object->dwgOutFields(&filer);
  const std::vector<std::pair<NyDbObjectId, NyDb::ReferenceKind>> ids = filer.ids();
  filer.close();
  stuff->m_strings.clear();
  stuff->m_nStringBits = 0;
  if (separateStrings)
  {
    stuff->m_nStringBits = static_cast<NyUInt32>(strings.bitLength());
    stuff->m_strings = strings;
    stuff->m_strings.resize((stuff->m_nStringBits + 7) / 8);
  }

  NyBitData data;
  filer.openForRead(&bytes, nullptr);
  filer.seek(static_cast<NyInt64>(commonBits), 0);
  filer.rdBits(data);
  filer.close();
  stuff->m_nDataBits = static_cast<NyUInt32>(data.bitLength());
  stuff->m_data = data;
  stuff->m_data.resize((stuff->m_nDataBits + 7) / 8);

  stuff->m_ids.clear();
  for (size_t i = commonIds; i < ids.size(); ++i)
  {
    NyProxyIdRef ref;
    ref.m_id = ids[i].first;
    ref.m_kind = ids[i].second;
    stuff->m_ids.append(ref);
  }
}

void copyXData(const NyDbObject* from, NyDbObject* to)
{
  NyResBufPtr xdata = from->xData();
  if (!xdata.isNull()) to->setXData(xdata.get());
}

// Whether a proxy of the class that cannot be restored is to be deleted: the built-in classes of
// the fixed DWG types, scales and materials.
bool deleteWhenUnrestorable(const NyString& className)
{
  NyRxClass* cls = nyClassByName(className);
  if (!cls) return false;
  NyDbDwgClassMap* table = nyDbBuiltInClassTable();
  for (int row = 1; row <= NyDbDwgClassMap::kLastFixedType; ++row)
    if (table->registeredSlot(static_cast<NyUInt16>(row)) == cls) return true;
  for (const wchar_t* name : {L"AcDbScale", L"AcDbMaterial"})
  {
    NyRxClass* special = nyClassByName(NyString(name));
    if (special && special->name() == cls->name()) return true;
  }
  return false;
}
} // namespace

NySmartPtr<NyDbObject> nyCreateProxyEntity(const NyDbEntity* entity, int version,
                                           int maintenanceVersion)
{
  NySmartPtr<NyDbProxyEntity> proxy = newProxy<NyDbProxyEntity>("NyDbNyDbProxyEntityis not loaded");
  NyDbProxyEntityImpl* stuff = proxy->proxyImpl();
  stuff->m_pOriginalClass = entity->isA();
  proxy->setPropertiesFrom(entity, true);
  stuff->m_nDataVersion = static_cast<NyInt16>(version);
  stuff->m_nDataMaintVersion = static_cast<NyUInt32>(maintenanceVersion);
  stuff->m_bDxfForm = false;
  captureData(entity, entity->impl()->m_pDatabase, stuff, version, maintenanceVersion, true);
  copyXData(entity, proxy.get());
  // Recorded graphics come along; an entity that keeps none gets none here.
  if (const NyDbProxyEntity* source = NyDbProxyEntity::cast(entity))
    stuff->m_grData = source->proxyImpl()->m_grData;
  return NySmartPtr<NyDbObject>(proxy.get());
}

NySmartPtr<NyDbObject> nyCreateProxyObject(const NyDbObject* object, int version,
                                           int maintenanceVersion)
{
  NySmartPtr<NyDbProxyObject> proxy = newProxy<NyDbProxyObject>("NyDbNyDbProxyObjectis not loaded");
  NyProxyStuff* stuff = proxy->proxyStuff();
  stuff->m_pOriginalClass = object->isA();
  stuff->m_nDataVersion = static_cast<NyInt16>(version);
  stuff->m_nDataMaintVersion = static_cast<NyUInt32>(maintenanceVersion);
  stuff->m_bDxfForm = false;
  captureData(object, object->impl()->m_pDatabase, stuff, version, maintenanceVersion, false);
  copyXData(object, proxy.get());
  return NySmartPtr<NyDbObject>(proxy.get());
}

NyResult nyRestoreFromProxy(NyDbObject* proxy, NyDbFilerController* controller)
{
  NyProxyStuff* stuff = nyProxyStuffOf(proxy);
  if (!stuff || stuff->m_pOriginalClass.isNull() || stuff->m_nDataVersion > kLastDataVersion)
    return eOk;
  const NyString className = stuff->m_pOriginalClass->name();
  NyRxObjectPtr made = nyRxCreateObject(className);
  if (made.isNull()) return eOk;
  NyDbObject* object = NyDbObject::cast(made.get());
  if (!object) throw NyError_NotThatKindOfClass(made->isA(), NyDbObject::desc());
  if (NyProxyStuff* again = nyProxyStuffOf(object))
  {
    // The class is still unavailable: it made a proxy again.
    if (again->m_bWrapper) stuff->m_bWrapper = true;
    return eOk;
  }
  const bool proxyIsEntity = stuff->entityImpl() != nullptr;
  if (proxyIsEntity != (NyDbEntity::cast(object) != nullptr)) return eOk;

  NyDbDatabase* db = proxy->impl()->m_pDatabase;
  bool exchanged = false;
  try
  {
    if (stuff->m_bDxfForm)
    {
      NyDbEntity* entity = NyDbEntity::cast(object);
      if (entity) NyDbEntity::copyEntityDataTo(static_cast<NyDbEntity*>(proxy), entity);
      NyStaticRxObject<NyProxy2OrigDxfFiler> filer;
      filer.openForRead(db, stuff);
      const NyResult result = object->dxfInFields(&filer);
      filer.finish();
      if (result != eOk) throw NyError(result);
      proxy->handOverTo(object, true, true);
      exchanged = true;
    }
    else
    {
      NyStaticRxObject<NyDwgProxyFiler> filer(db, stuff->m_nDataVersion,
                                              static_cast<int>(stuff->m_nDataMaintVersion));
      NyBitData bytes;
      filer.openForWrite(&bytes, nullptr);
      stuff->prepareSave(&filer);
      proxy->dwgOutFields(&filer);
      filer.close();
      proxy->handOverTo(object, true, true);
      exchanged = true;
      NyBitData strings;
      strings.setBitLength(stuff->m_nStringBits);
      for (NyUInt32 i = 0; i < strings.length() && i < stuff->m_strings.length(); ++i)
        strings[i] = stuff->m_strings[i];
      // The references written stay with the filer and are handed out again in order.
      filer.openForRead(&bytes, strings.bitLength() ? &strings : nullptr);
      const NyResult result = object->dwgInFields(&filer);
      filer.close();
      if (result != eOk) throw NyError(result);
    }
    if (NyDbEntity* entity = NyDbEntity::cast(object)) nyApplyProxyEntityData(entity);
    return eOk;
  }
  catch (const NyError&)
  {
    if (exchanged) object->handOverTo(proxy, true, true);
    const bool remove = deleteWhenUnrestorable(className);
    const NyString description = nyDbHostMessage(db, kMsgCannotRestore, className.c_str());
    NyAuditInfo* audit = controller ? controller->auditInfo() : nullptr;
    if (audit)
    {
      audit->printError(proxy, description, nyDbHostMessage(db, kMsgInvalid),
                        nyDbHostMessage(db, remove ? kMsgRemoved : kMsgSkip));
      audit->errorsFound(1);
      if (audit->fixErrors()) audit->errorsFixed(1);
    }
    else if (NyDbHostAppServices* services = db ? db->appServices() : nullptr)
      services->warning(description);
    if (!remove) return eOk;
    stuff->m_bForcedErase = true;
    proxy->erase();
    stuff->m_bForcedErase = false;
    return eObjectToBeDeleted;
  }
}
