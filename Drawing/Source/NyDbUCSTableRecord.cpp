// NyDbUCSTableRecord: construction and class registration.
#include "NyDbUCSTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbUCSTableRecord, NyDbSymbolTableRecord, 63)

NyDbUCSTableRecord::NyDbUCSTableRecord() : NyDbSymbolTableRecord(new NyDbSymbolTableRecordImpl()) {}
