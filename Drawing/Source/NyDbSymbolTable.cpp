// NyDbSymbolTable and its tables: lookup by name, adding records, iteration and the linetype
// table's own ByBlock and ByLayer entries.
#include "NyDbSymbolTable.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDimStyleTableRecord.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLinetypeTableRecord.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbTextStyleTableRecord.h"
#include "NyDbUCSTableRecord.h"
#include "NyDbViewportTableRecord.h"
#include "NyErrorContextWithId.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbSymbolTable, NyDbObject, L"AcDbSymbolTable", 0, 0, 0, L"", L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbSymbolTableIterator, NyRxObject)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockTable, NyDbSymbolTable, 48)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLayerTable, NyDbSymbolTable, 50)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbTextStyleTable, NyDbSymbolTable, 52)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLinetypeTable, NyDbSymbolTable, 56)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewTable, NyDbSymbolTable, 60)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbUCSTable, NyDbSymbolTable, 62)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewportTable, NyDbSymbolTable, 64)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRegAppTable, NyDbSymbolTable, 66)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbDimStyleTable, NyDbSymbolTable, 68)

namespace
{
// The record's name; empty when the id does not open as a record.
NyString recordName(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  NyDbSymbolTableRecordPtr record = NyDbSymbolTableRecordPtr::cast(object.get());
  return record.isNull() ? NyString() : record->getName();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// NyDbSymbolTable

NyDbSymbolTable::NyDbSymbolTable(NyDbSymbolTableImpl* impl) : NyDbObject(impl) {}

bool NyDbSymbolTable::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbSymbolTableRecord::desc());
}

NyDbObjectId NyDbSymbolTable::findRecord(const NyString& name, bool getErased) const
{
  NyDbObjectId erasedMatch;
  for (const NyDbObjectId& id : tableImpl()->m_items)
  {
    if (id.isNull() || nyDbCompareSymbolNames(recordName(id), name) != 0) continue;
    if (!id.isErased()) return id;
    if (getErased && erasedMatch.isNull()) erasedMatch = id;
  }
  return erasedMatch;
}

void NyDbSymbolTable::storeRecord(const NyDbObjectId& id, const NyString&)
{
  tableImpl()->m_items.append(id);
}

NyDbObjectId NyDbSymbolTable::getAt(const NyString& name, bool getErased) const
{
  assertReadEnabled();
  return findRecord(name, getErased);
}

NyDbSymbolTableRecordPtr NyDbSymbolTable::getAt(const NyString& name, NyDb::OpenMode mode,
                                                bool openErased) const
{
  assertReadEnabled();
  NyDbObjectId id = findRecord(name, openErased);
  NyDbObjectPtr object = id.openObject(mode, openErased);
  return NyDbSymbolTableRecordPtr::cast(object.get());
}

bool NyDbSymbolTable::has(const NyString& name) const
{
  assertReadEnabled();
  return !findRecord(name, false).isNull();
}

bool NyDbSymbolTable::has(const NyDbObjectId& id) const
{
  assertReadEnabled();
  if (tableImpl()->m_items.contains(id)) return true;
  return !findRecord(recordName(id), true).isNull() && findRecord(recordName(id), true) == id;
}

NyDbSymbolTableIteratorPtr NyDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
  assertReadEnabled();
  NyDbSymbolTableIteratorPtr it(
      new NyRxObjectImpl<NyDbSymbolTableIterator, NyDbSymbolTableIterator>(tableImpl()->m_items),
      kNyRxObjAttach);
  it->start(atBeginning, skipErased);
  return it;
}

NyDbObjectIdArray NyDbSymbolTable::recordIds() const
{
  assertReadEnabled();
  return tableImpl()->m_items;
}

NyDbObjectId NyDbSymbolTable::add(NyDbSymbolTableRecord* record)
{
  assertWriteEnabled();
  if (!record) throw NyError(eNullObjectPointer);
  if (!isValidRecordClass(record->isA())) throw NyError(eWrongObjectType);
  NyDbDatabase* db = database();
  if (!db) throw NyError(eNotInDatabase);
  const NyString name = record->getName();
  NyDbObjectId existing = findRecord(name, false);
  if (!existing.isNull()) throw NyError_WithId(eDuplicateRecordName, existing);
  NyDbObjectId id = db->addNyDbObject(record, objectId());
  storeRecord(id, name);
  return id;
}

NyResult NyDbSymbolTable::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbObjectIdArray& items = tableImpl()->m_items;
  items.clear();
  const NyInt32 count = filer->rdInt32();
  for (NyInt32 i = 0; i < count; ++i)
    items.append(filer->rdSoftOwnershipId());
  return eOk;
}

void NyDbSymbolTable::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  const NyDbObjectIdArray& items = tableImpl()->m_items;
  filer->wrInt32(static_cast<NyInt32>(items.length()));
  for (const NyDbObjectId& id : items)
    filer->wrSoftOwnershipId(id);
}

// ---------------------------------------------------------------------------------------------
// NyDbSymbolTableIterator

void NyDbSymbolTableIterator::start(bool atBeginning, bool skipErased)
{
  m_index = atBeginning ? 0 : static_cast<int>(m_ids.length()) - 1;
  if (skipErased) skip(atBeginning);
}

bool NyDbSymbolTableIterator::done() const
{
  return m_index < 0 || m_index >= static_cast<int>(m_ids.length());
}

NyDbObjectId NyDbSymbolTableIterator::getRecordId() const
{
  return done() ? NyDbObjectId() : m_ids[m_index];
}

NyDbSymbolTableRecordPtr NyDbSymbolTableIterator::getRecord(NyDb::OpenMode mode,
                                                            bool openErased) const
{
  NyDbObjectPtr object = getRecordId().openObject(mode, openErased);
  return NyDbSymbolTableRecordPtr::cast(object.get());
}

void NyDbSymbolTableIterator::step(bool forward, bool skipErased)
{
  if (done()) return;
  m_index += forward ? 1 : -1;
  if (skipErased) skip(forward);
}

bool NyDbSymbolTableIterator::seek(const NyDbObjectId& id)
{
  for (int i = 0; i < static_cast<int>(m_ids.length()); ++i)
    if (m_ids[i] == id)
    {
      m_index = i;
      return true;
    }
  return false;
}

void NyDbSymbolTableIterator::skip(bool forward)
{
  while (!done() && m_ids[m_index].isErased())
    m_index += forward ? 1 : -1;
}

// ---------------------------------------------------------------------------------------------
// The tables

#define NY_DB_DEFINE_SYMBOL_TABLE(ClassName, RecordClass)                                          \
  ClassName::ClassName() : NyDbSymbolTable(new NyDbSymbolTableImpl()) {}                           \
  bool ClassName::isValidRecordClass(const NyRxClass* cls) const                                   \
  {                                                                                                \
    return cls && RecordClass::desc() && cls->isDerivedFrom(RecordClass::desc());                  \
  }
NY_DB_DEFINE_SYMBOL_TABLE(NyDbLayerTable, NyDbLayerTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbTextStyleTable, NyDbTextStyleTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbViewTable, NyDbViewTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbUCSTable, NyDbUCSTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbRegAppTable, NyDbRegAppTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbDimStyleTable, NyDbDimStyleTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbBlockTable, NyDbBlockTableRecord)
NY_DB_DEFINE_SYMBOL_TABLE(NyDbViewportTable, NyDbViewportTableRecord)
#undef NY_DB_DEFINE_SYMBOL_TABLE

NyDbObjectId NyDbBlockTable::getModelSpaceId() const
{
  assertReadEnabled();
  return findRecord(NyString(NyDbNames::kModelSpace), false);
}

NyDbObjectId NyDbBlockTable::getPaperSpaceId() const
{
  assertReadEnabled();
  return findRecord(NyString(NyDbNames::kPaperSpace), false);
}

NyDbObjectId NyDbViewportTable::activeViewportId() const
{
  assertReadEnabled();
  return findRecord(NyString(NyDbNames::kActive), false);
}

NyDbLinetypeTable::NyDbLinetypeTable() : NyDbSymbolTable(new NyDbLinetypeTableImpl()) {}

bool NyDbLinetypeTable::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbLinetypeTableRecord::desc() &&
         cls->isDerivedFrom(NyDbLinetypeTableRecord::desc());
}

NyDbObjectId NyDbLinetypeTable::findRecord(const NyString& name, bool getErased) const
{
  NyDbLinetypeTableImpl* impl = linetypeImpl();
  for (const NyDbObjectId* special : {&impl->m_byBlockId, &impl->m_byLayerId})
    if (!special->isNull() && nyDbCompareSymbolNames(recordName(*special), name) == 0 &&
        (getErased || !special->isErased()))
      return *special;
  return NyDbSymbolTable::findRecord(name, getErased);
}

void NyDbLinetypeTable::storeRecord(const NyDbObjectId& id, const NyString& name)
{
  NyDbLinetypeTableImpl* impl = linetypeImpl();
  if (nyDbCompareSymbolNames(name, NyString(NyDbNames::kByBlock)) == 0 &&
      impl->m_byBlockId.isNull())
    impl->m_byBlockId = id;
  else if (nyDbCompareSymbolNames(name, NyString(NyDbNames::kByLayer)) == 0 &&
           impl->m_byLayerId.isNull())
    impl->m_byLayerId = id;
  else
    NyDbSymbolTable::storeRecord(id, name);
}

NyDbObjectId NyDbLinetypeTable::getLinetypeByBlockId() const
{
  assertReadEnabled();
  return linetypeImpl()->m_byBlockId;
}

NyDbObjectId NyDbLinetypeTable::getLinetypeByLayerId() const
{
  assertReadEnabled();
  return linetypeImpl()->m_byLayerId;
}

int NyDbLinetypeTable::indexOf(const NyDbObjectId& id) const
{
  assertReadEnabled();
  NyDbObjectIdArray::size_type index = 0;
  return linetypeImpl()->m_items.find(id, index) ? static_cast<int>(index) : -1;
}

void NyDbLinetypeTable::moveToFirst(const NyDbObjectId& id)
{
  assertWriteEnabled();
  NyDbObjectIdArray& items = linetypeImpl()->m_items;
  NyDbObjectIdArray::size_type index = 0;
  if (!items.find(id, index) || index == 0) return;
  items.removeAt(index);
  items.insertAt(0, id);
}

NyDbObjectId NyDbLinetypeTable::firstRecordId() const
{
  assertReadEnabled();
  const NyDbObjectIdArray& items = linetypeImpl()->m_items;
  return items.isEmpty() ? NyDbObjectId() : items[0];
}
