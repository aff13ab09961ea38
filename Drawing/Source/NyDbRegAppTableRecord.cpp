// NyDbRegAppTableRecord: registered application records, their table and registration by name.
#include "NyDbRegAppTableRecord.h"

#include "NyDbFiler.h"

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

NyResult NyDbRegAppTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbSymbolTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbRegAppTableRecord"))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 2)
      recordImpl()->setNameRaw(filer->rdString());
    else if (code == 70)
      recordImpl()->setFlags(static_cast<NyUInt8>(filer->rdInt16()));
  }
  return eOk;
}
