// NyDbViewportTableRecord and the other view-like records: construction and registration.
#include "NyDbViewportTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbAbstractViewTableRecord, NyDbSymbolTableRecord,
                             L"AcDbAbstractViewTableRecord", 0, 0, 0, L"", L"", 0)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewTableRecord, NyDbAbstractViewTableRecord, 61)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewportTableRecord, NyDbAbstractViewTableRecord, 65)

NyDbViewTableRecord::NyDbViewTableRecord()
    : NyDbAbstractViewTableRecord(new NyDbSymbolTableRecordImpl())
{
}

NyDbViewportTableRecord::NyDbViewportTableRecord()
    : NyDbAbstractViewTableRecord(new NyDbSymbolTableRecordImpl())
{
}

void NyDbViewportTableRecord::setDefaults(int)
{
  assertWriteEnabled();
}
