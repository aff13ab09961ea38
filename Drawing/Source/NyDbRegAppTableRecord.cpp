// NyDbRegAppTableRecord: registered application records, their table and registration by name.
#include "NyDbRegAppTableRecord.h"

#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRegAppTableRecord, NyDbSymbolTableRecord, 67)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRegAppTable, NyDbSymbolTable, 66)

NyDbRegAppTableRecord::NyDbRegAppTableRecord() = default;

NyDbRegAppTable::NyDbRegAppTable() : NyDbSymbolTable(new NyDbRegAppTableImpl()) {}

bool NyDbRegAppTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbRegAppTableRecord::desc());
}

NyDbObjectId nyDbRegisterApp(NyDbDatabase* database, const NyString& name)
{
  if (!database) throw NyError(eNoDatabase);
  NyDbObjectPtr object = database->getRegAppTableId().safeOpenObject();
  NyDbSymbolTable* table = NyDbSymbolTable::cast(object.get());
  if (!table) throw NyError(eNotThatKindOfClass);
  NyDbObjectId id = table->getAt(name);
  if (!id.isNull()) return id;
  object->upgradeOpen();
  NySmartPtr<NyDbRegAppTableRecord> record(new NyDbRegAppTableRecord(), kNyRxObjAttach);
  record->setName(name);
  return table->add(record.get());
}
