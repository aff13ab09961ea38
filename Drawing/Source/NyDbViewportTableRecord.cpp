// NyDbViewportTableRecord and the other view-like records: construction and registration.
#include "NyDbViewportTableRecord.h"

#include "NyDbDwgClassMap.h"
#include "NyDbFileNames.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbAbstractViewTableRecord, NyDbSymbolTableRecord,
                             L"AcDbAbstractViewTableRecord", 0, 0, 0, L"", L"", 0)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewTableRecord, NyDbAbstractViewTableRecord, 61)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewportTableRecord, NyDbAbstractViewTableRecord, 65)

NyDbViewTableRecord::NyDbViewTableRecord()
    : NyDbAbstractViewTableRecord(new NyDbSymbolTableRecordImpl())
{
}

NyDbViewportTableRecord::NyDbViewportTableRecord()
    : NyDbAbstractViewTableRecord(new NyDbViewportTableRecordImpl())
{
}

void NyDbViewportTableRecord::setDefaults(int)
{
  assertWriteEnabled();
}

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewTable, NyDbSymbolTable, 60)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewportTable, NyDbSymbolTable, 64)

NyDbViewTable::NyDbViewTable() : NyDbSymbolTable(new NyDbViewTableImpl()) {}

NyDbViewportTable::NyDbViewportTable() : NyDbSymbolTable(new NyDbViewportTableImpl()) {}

bool NyDbViewTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbViewTableRecord::desc() && cls->isDerivedFrom(NyDbViewTableRecord::desc());
}

bool NyDbViewportTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbViewportTableRecord::desc() &&
         cls->isDerivedFrom(NyDbViewportTableRecord::desc());
}

NyDbObjectId NyDbViewportTable::activeViewportId() const
{
  return getAt(NyString(NyDbNames::kActive));
}
