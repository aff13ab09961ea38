// NyDbVXTableRecord and NyDbVXTable: viewport on states and their chain for R2000 and older
// drawings, with their filing, save and load steps and the table audit.
#include "NyDbVXTableRecord.h"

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
