// NyDbBlockTableRecord: construction and class registration.
#include "NyDbBlockTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockTableRecord, NyDbSymbolTableRecord, 49)

NyDbBlockTableRecord::NyDbBlockTableRecord()
    : NyDbSymbolTableRecord(new NyDbSymbolTableRecordImpl())
{
}
