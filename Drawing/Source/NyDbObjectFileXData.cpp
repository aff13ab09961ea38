// Extended data of objects in drawing files: applications filed by their APPID records, strings
// in the form of the file's version, and applications whose record is missing recreated.
#include "NyAuditInfo.h"
#include "NyCodePage.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectImpl.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbFileNames.h"
#include "NyDbViewport.h"
#include "NyResBuf.h"
#include "NyXDataStore.h"

namespace
{
NyDbDatabase* databaseOf(const NyDbObjectImpl* impl, NyDbDwgFiler* filer)
{
  return impl->m_pDatabase ? impl->m_pDatabase : filer->database();
}

NyDbSymbolTablePtr regAppTable(NyDbDatabase* db, NyDb::OpenMode mode)
{
  if (!db) return NyDbSymbolTablePtr();
  NyDbObjectPtr object = db->getRegAppTableId().openObject(mode);
  return NyDbSymbolTablePtr(NyDbSymbolTable::cast(object.get()));
}

bool preR21(NyDbDwgFiler* filer)
{
  return filer->dwgVersion() < NyDb::kDHL_2100a;
}

// The name of the APPID record the id names; empty when it names none.
NyString regAppName(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  NyDbRegAppTableRecord* record = NyDbRegAppTableRecord::cast(object.get());
  return record ? record->getName() : NyString();
}

template <class... Args> NyString message(NyDbDatabase* db, unsigned int code, Args... args)
{
  NyDbHostAppServices* services = db ? db->appServices() : nullptr;
  if (!services) return NyString();
  try
  {
    return services->formatMessage(code, args...);
  }
  catch (const NyError&)
  {
    return NyString();
  }
}

// An application handle that names nothing: "_APP" and the handle becomes the application,
// added to the APPID table when missing, and the case is reported.
NyString recreateApplication(const NyDbObjectImpl* impl, NyDbDwgFiler* filer, NyDbDatabase* db,
                             const NyDbHandle& handle)
{
  const NyString handleText = handle.ascii();
  const NyString name = NyString(L"_APP") + handleText;
  if (NyDbSymbolTablePtr table = regAppTable(db, NyDb::kForWrite))
    if (!table->has(name))
    {
      NySmartPtr<NyDbRegAppTableRecord> record(new NyDbRegAppTableRecord(), kNyRxObjAttach);
      record->setName(name);
      table->add(record.get());
    }
  const NyString description = nyDbIdDescription(impl->m_id);
  const NyString what = message(db, 597, handleText.c_str());
  if (NyAuditInfo* audit = filer->auditInfo())
  {
    audit->printError(description, what, message(db, 554), message(db, 572));
    audit->errorsFound(1);
    audit->errorsFixed(1);
  }
  else if (NyDbHostAppServices* services = db ? db->appServices() : nullptr)
    services->warning(description + NyString(L": ") + what + NyString(L" ") + message(db, 554));
  return name;
}
} // namespace

void nyDwgOutFileXData(const NyDbObjectImpl* impl, NyDbDwgFiler* filer)
{
  const NyXDataStore* store = impl->m_pXData;
  if (store)
  {
    NyDbDatabase* db = databaseOf(impl, filer);
    NyDbSymbolTablePtr table = regAppTable(db, NyDb::kForRead);
    const bool oldForm = preR21(filer);
    const int codePage = static_cast<int>(nySystemCodePage());
    for (const NyXDataStore::Block& block : store->blocks())
    {
      const NyUInt8* items = store->data().data() + block.dataStart;
      NyXDataStore::Bytes converted;
      if (oldForm) converted = NyXDataStore::toPreR21Items(items, block.dataLength, codePage);
      const size_t length = oldForm ? converted.size() : block.dataLength;
      if (length == 0 || length > 0xFFFF) continue;
      filer->wrInt16(static_cast<NyInt16>(static_cast<NyUInt16>(length)));
      const NyDbObjectId appId = table.isNull() ? NyDbObjectId() : table->getAt(block.name);
      if (filer->filerType() == NyDb::kFileFiler && filer->isPersistent())
        filer->wrDbHandle(appId.getHandle());
      else
        filer->wrHardPointerId(appId);
      filer->wrBytes(oldForm ? converted.data() : items, static_cast<NyUInt32>(length));
    }
  }
  filer->wrInt16(0);
}

void nyDwgInFileXData(NyDbObjectImpl* impl, NyDbDwgFiler* filer)
{
  NyUInt16 length = static_cast<NyUInt16>(filer->rdInt16());
  if (length == 0)
  {
    delete impl->m_pXData;
    impl->m_pXData = nullptr;
    return;
  }
  if (!impl->m_pXData)
    impl->m_pXData = new NyXDataStore();
  else
    impl->m_pXData->clear();
  NyDbDatabase* db = databaseOf(impl, filer);
  const bool oldForm = preR21(filer);
  NyUInt64 nullHandles = 0;
  while (length != 0)
  {
    // Drawing files keep the application as a handle among the data, not in the object's
    // references; other filers read it as a reference like every other id of the object.
    NyDbObjectId appId;
    NyDbHandle appHandle;
    if (filer->filerType() == NyDb::kFileFiler && filer->isPersistent())
    {
      appHandle = filer->rdDbHandle();
      if (db && !appHandle.isNull()) appId = db->getNyDbObjectId(appHandle);
    }
    else
    {
      appId = filer->rdHardPointerId();
      appHandle = appId.getHandle();
    }
    NyString name = regAppName(appId);
    if (name.isEmpty())
    {
      NyDbHandle handle = appHandle;
      if (handle.isNull()) handle = NyDbHandle(nullHandles++);
      name = recreateApplication(impl, filer, db, handle);
    }
    // The length is at most 65535, so the buffer is bounded whatever the file says.
    NyXDataStore::Bytes items(length);
    filer->rdBytes(items.data(), length);
    if (nyCheckXDataSize(length, filer, impl->m_id))
      impl->m_pXData->setBlock(name, oldForm ? NyXDataStore::fromPreR21Items(items.data(), length)
                                             : items);
    length = static_cast<NyUInt16>(filer->rdInt16());
  }
}

void nyDbCountXDataReferences(const NyDbObject* object, NyDbDwgFiler* filer)
{
  const NyDbObjectImpl* impl = object->impl();
  NyDbDatabase* db = databaseOf(impl, filer);
  if (!impl->m_pXData || !db) return;
  const bool viewport = object->isKindOf(NyDbViewport::desc());
  bool skipping = false;
  for (NyResBufPtr item = impl->xData(NyString()); !item.isNull(); item = item->next())
  {
    const int code = item->restype();
    if (code == 1001)
      skipping = viewport && item->getString().iCompare(NyDbNames::kAcad) == 0;
    else if (!skipping && (code == 1003 || code == 1005))
    {
      const NyDbObjectId id = db->getNyDbObjectId(NyDbHandle(item->getString()), false);
      if (!id.isNull()) filer->wrHardPointerId(id);
    }
  }
}
