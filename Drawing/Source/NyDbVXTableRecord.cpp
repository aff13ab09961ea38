// NyDbVXTableRecord and NyDbVXTable: viewport on states and their chain for R2000 and older
// drawings, with their filing, save and load steps and the table audit.
#include "NyDbVXTableRecord.h"

#include "NyDbDatabaseImpl.h"

#include "NyDbBlockTableRecord.h"

#include "NyDbLayout.h"

#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbViewport.h"

#include <vector>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbVXTable, NyDbSymbolTable, 70)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbVXTableRecord, NyDbSymbolTableRecord, 71)

namespace
{
// The on state lives in the first class flag of the record.
constexpr NyUInt8 kOn = NyDbSymbolTableRecord::kClassFlag1;
} // namespace

// ----- record -----

NyDbVXTableRecord::NyDbVXTableRecord() : NyDbSymbolTableRecord(new NyDbVXTableRecordImpl())
{
  vxImpl()->setFlag(kOn, true);
}

NyDbVXTableRecordImpl* NyDbVXTableRecord::vxImpl() const
{
  return static_cast<NyDbVXTableRecordImpl*>(impl());
}

bool NyDbVXTableRecord::isOn() const
{
  assertReadEnabled();
  return vxImpl()->flag(kOn);
}

void NyDbVXTableRecord::setOn(bool on)
{
  assertWriteEnabled();
  vxImpl()->setFlag(kOn, on);
}

NyDbObjectId NyDbVXTableRecord::viewportId() const
{
  assertReadEnabled();
  return vxImpl()->m_viewportId;
}

void NyDbVXTableRecord::setViewportId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  vxImpl()->m_viewportId = id;
}

NyDbObjectId NyDbVXTableRecord::nextVxId() const
{
  assertReadEnabled();
  return vxImpl()->m_nextVxId;
}

void NyDbVXTableRecord::setNextVxId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  vxImpl()->m_nextVxId = id;
}

void NyDbVXTableRecord::setName(const NyString& name)
{
  assertWriteEnabled();
  vxImpl()->setNameRaw(name);
}

NyResult NyDbVXTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbVXTableRecordImpl* record = vxImpl();
  record->setFlag(kOn, filer->rdBool());
  record->m_viewportId = filer->rdSoftPointerId();
  record->m_nextVxId = filer->rdHardPointerId();
  return eOk;
}

void NyDbVXTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTableRecord::dwgOutFields(filer);
  const NyDbVXTableRecordImpl* record = vxImpl();
  filer->wrBool(record->flag(kOn));
  filer->wrSoftPointerId(record->m_viewportId);
  filer->wrHardPointerId(record->m_nextVxId);
}

void NyDbVXTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  const NyDbVXTableRecordImpl* record = vxImpl();
  filer->wrBool(290, record->flag(kOn));
  filer->wrObjectId(338, record->m_viewportId);
  filer->wrObjectId(348, record->m_nextVxId);
}

void NyDbVXTableRecordImpl::decomposeForSave(NyDbObject* object, int, int)
{
  if (!object->isErased()) object->erase(true);
}

void NyDbVXTableRecordImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                           NyAuditInfo* auditInfo)
{
  NyDbSymbolTableRecordImpl::composeForLoad(object, saveFormat, version, auditInfo);
  if (!isDBRO() || saveFormat != 0 || object->isErased()) return;
  NyDbObjectPtr opened = m_viewportId.openObject(NyDb::kForWrite);
  NyDbViewport* viewport = NyDbViewport::cast(opened.get());
  if (!viewport) return;
  if (flag(kOn))
    viewport->switchOn();
  else
    viewport->switchOff();
}

// ----- table -----

NyDbVXTable::NyDbVXTable() : NyDbSymbolTable(new NyDbVXTableImpl()) {}

NyDbVXTableImpl* NyDbVXTable::vxTableImpl() const
{
  return static_cast<NyDbVXTableImpl*>(tableImpl());
}

bool NyDbVXTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbVXTableRecord::desc());
}

void NyDbVXTableImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  if (saveFormat != 0 || version <= NyDb::kDHL_1015) return;
  NyDbSymbolTableImpl::decomposeForSave(object, saveFormat, version);
  if (!object->isErased()) object->erase(true);
}

NyDbObjectId NyDbVXTable::add(NyDbSymbolTableRecord* record)
{
  assertWriteEnabled();
  NyDbVXTableImpl* table = vxTableImpl();
  if (table->m_items.size() == 1)
  {
    record->setName(L"1");
    return NyDbSymbolTable::add(record);
  }
  if (!isDBRO()) throw NyError(eNoDatabase);
  if (!table->isValidRecordClass(record->isA())) throw NyError(eNotThatKindOfClass);
  NyDbObjectId id = record->isDBRO() ? record->objectId() : NyDbObjectId();
  if (id.isNull())
    id = database()->addNyDbObject(record, objectId());
  else
    record->setOwnerId(objectId());
  table->m_items.push_back(id);
  return id;
}

bool NyDbVXTable::auditVXTable(NyAuditInfo* auditInfo)
{
  if (!auditInfo) throw NyError(eNullObjectPointer);
  assertReadEnabled();
  NyDbDatabase* db = database();
  const bool fix = auditInfo->fixErrors();
  const NyString invalid = nyDbHostMessage(db, 554);
  const NyString removed = nyDbHostMessage(db, 573);
  int errors = 0;
  auto eraseWhenFixing = [fix](const NyDbObjectId& id)
  {
    if (!fix) return;
    NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
    if (!object.isNull()) object->erase(true);
  };

  NyDbObjectId lone;
  bool anyViewport = false;
  const std::vector<NyDbObjectId> items = vxTableImpl()->m_items;
  for (const NyDbObjectId& id : items)
  {
    if (id.isNull() || id.isErased()) continue;
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    NyDbVXTableRecord* record = NyDbVXTableRecord::cast(object.get());
    if (!record)
    {
      // "VXTableRecord reference": nothing after a foreign entry is trusted.
      ++errors;
      auditInfo->printError(this, nyDbHostMessage(db, 539), invalid, removed);
      break;
    }
    const NyDbObjectId viewportId = record->viewportId();
    object = nullptr;
    if (viewportId.isNull())
    {
      if (lone.isNull())
      {
        lone = id;
        continue;
      }
      // "Viewport Id is Null"
      ++errors;
      auditInfo->printError(this, nyDbHostMessage(db, 699), invalid, removed);
      eraseWhenFixing(id);
      continue;
    }
    NyDbObjectPtr viewport = viewportId.openObject(NyDb::kForRead);
    if (viewport.isNull())
    {
      // "Viewport Id"
      ++errors;
      auditInfo->printError(this, nyDbHostMessage(db, 700), invalid, removed);
      eraseWhenFixing(id);
      continue;
    }
    anyViewport = true;
  }
  if (!anyViewport && !lone.isNull())
  {
    // "There is only one empty VX record"
    ++errors;
    auditInfo->printError(this, nyDbHostMessage(db, 665), invalid, removed);
    eraseWhenFixing(lone);
  }
  if (errors == 0) return true;
  auditInfo->errorsFound(errors);
  if (fix) auditInfo->errorsFixed(errors);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Rebuilding from the paper space

namespace
{
// The next record of the table from `index` on that opens as a VX record (erased ones too),
// unerased and with undo off; a new record added to the table when there is none.
NySmartPtr<NyDbVXTableRecord> nextRecord(NyDbVXTable* table, const NyDbObjectIdArray& ids,
                                         NyUInt32& index)
{
  while (index < ids.length())
  {
    NyDbObjectPtr object;
    const NyDbObjectId id = ids[index++];
    if (id.openObject(object, NyDb::kForWrite, true) != eOk) continue;
    NySmartPtr<NyDbVXTableRecord> record(NyDbVXTableRecord::cast(object.get()));
    if (!record) continue;
    if (record->isErased()) record->erase(false);
    record->disableUndoRecording(true);
    return record;
  }
  NySmartPtr<NyDbVXTableRecord> record(new NyDbVXTableRecord(), kNyRxObjAttach);
  table->add(record.get());
  record->disableUndoRecording(true);
  return record;
}
} // namespace

void nyDbRebuildVXTableFromPaperSpace(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  NyDbObjectPtr blockObject = database->getPaperSpaceId().safeOpenObject(NyDb::kForRead);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  if (!block) throw NyError(eNotThatKindOfClass);
  NyDbObjectPtr layoutObject = block->getLayoutId().safeOpenObject(NyDb::kForRead);
  NyDbLayout* layout = NyDbLayout::cast(layoutObject.get());
  if (!layout) throw NyError(eNotThatKindOfClass);
  database->startTransaction();
  try
  {
    NyDbDatabaseImpl* db = database->dbImpl();
    NyDbObjectPtr tableObject;
    if (db->m_vxTableId.isNull() ||
        db->m_vxTableId.openObject(tableObject, NyDb::kForWrite, true) != eOk)
    {
      tableObject = NyDbObjectPtr(new NyDbVXTable(), kNyRxObjAttach);
      db->m_vxTableId = database->addNyDbObject(tableObject.get());
    }
    NyDbVXTable* table = NyDbVXTable::cast(tableObject.get());
    if (!table) throw NyError(eNotThatKindOfClass);
    table->disableUndoRecording(true);
    NyDbObjectIdArray viewports;
    layout->getViewportArray(viewports);
    if (!viewports.isEmpty())
    {
      NyDbObjectIdArray ids;
      for (NyDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done();
           it->step(true, false))
        ids.append(it->getRecordId());
      NyUInt32 index = 0;
      {
        NySmartPtr<NyDbVXTableRecord> empty = nextRecord(table, ids, index);
        empty->setViewportId(NyDbObjectId());
        empty->setOn(false);
        empty->setNextVxId(NyDbObjectId());
        if (!empty->getName().isEmpty()) empty->setName(NyString());
      }
      bool first = true;
      for (const NyDbObjectId& viewportId : viewports)
      {
        NySmartPtr<NyDbVXTableRecord> record = nextRecord(table, ids, index);
        const NyString name = first ? NyString(L"1") : NyString();
        if (record->getName() != name) record->setName(name);
        first = false;
        record->setViewportId(viewportId);
        NyDbObjectPtr viewportObject = viewportId.openObject(NyDb::kForWrite, true);
        NyDbViewport* viewport = NyDbViewport::cast(viewportObject.get());
        record->setOn(viewport && viewport->isSwitchedOn());
        if (viewport) viewport->viewportImpl()->m_vxRecordId = record->objectId();
      }
      for (; index < ids.length(); ++index)
      {
        NyDbObjectPtr object;
        if (ids[index].openObject(object, NyDb::kForWrite) == eOk &&
            NyDbVXTableRecord::cast(object.get()))
          object->erase();
      }
      // The chain runs in activation order.
      NySmartPtr<NyDbVXTableRecord> previous;
      for (NyDbObjectIteratorPtr it = layout->newActiveViewportIterator(); !it->done(); it->step())
      {
        NyDbObjectPtr viewportObject = it->objectId().openObject(NyDb::kForRead);
        NyDbViewport* viewport = NyDbViewport::cast(viewportObject.get());
        if (!viewport) continue;
        NyDbObjectPtr recordObject;
        if (viewport->viewportImpl()->m_vxRecordId.openObject(recordObject, NyDb::kForWrite) != eOk)
          continue;
        NySmartPtr<NyDbVXTableRecord> record(NyDbVXTableRecord::cast(recordObject.get()));
        if (!record) continue;
        if (previous)
          previous->setNextVxId(record->objectId());
        else
          db->m_firstVxId = record->objectId();
        previous = record;
      }
      if (previous) previous->setNextVxId(NyDbObjectId());
    }
    database->endTransaction();
  }
  catch (...)
  {
    database->abortTransaction();
    throw;
  }
}
