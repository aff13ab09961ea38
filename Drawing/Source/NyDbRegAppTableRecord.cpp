// NyDbRegAppTableRecord: construction and class registration.
#include "NyDbRegAppTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRegAppTableRecord, NyDbSymbolTableRecord, 67)

NyDbRegAppTableRecord::NyDbRegAppTableRecord()
    : NyDbSymbolTableRecord(new NyDbSymbolTableRecordImpl())
{
}

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRegAppTable, NyDbSymbolTable, 66)

NyDbRegAppTable::NyDbRegAppTable() : NyDbSymbolTable(new NyDbRegAppTableImpl()) {}

bool NyDbRegAppTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbRegAppTableRecord::desc() && cls->isDerivedFrom(NyDbRegAppTableRecord::desc());
}
