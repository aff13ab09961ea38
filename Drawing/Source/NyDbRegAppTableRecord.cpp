// NyDbRegAppTableRecord: construction and class registration.
#include "NyDbRegAppTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRegAppTableRecord, NyDbSymbolTableRecord, 67)

NyDbRegAppTableRecord::NyDbRegAppTableRecord()
    : NyDbSymbolTableRecord(new NyDbSymbolTableRecordImpl())
{
}
