// NyDbUCSTableRecord: construction and class registration.
#include "NyDbUCSTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbUCSTableRecord, NyDbSymbolTableRecord, 63)

NyDbUCSTableRecord::NyDbUCSTableRecord() : NyDbSymbolTableRecord() {}

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbUCSTable, NyDbSymbolTable, 62)

NyDbUCSTable::NyDbUCSTable() : NyDbSymbolTable(new NyDbUCSTableImpl()) {}

bool NyDbUCSTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbUCSTableRecord::desc() && cls->isDerivedFrom(NyDbUCSTableRecord::desc());
}
