// NyDbDimStyleTableRecord: defaults and the text style of dimension styles.
#include "NyDbDimStyleTableRecord.h"

#include "NyAuditInfo.h"
#include "NyDbDimVarTable.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbDimStyleTableRecord, NyDbSymbolTableRecord, 69)

NyDbDimStyleTableRecord::NyDbDimStyleTableRecord()
    : NyDbSymbolTableRecord(new NyDbDimStyleTableRecordImpl())
{
}

void NyDbDimStyleTableRecord::setDefaults(int measurement)
{
  assertWriteEnabled();
  styleImpl()->m_vars.setDefaults(measurement);
}

const NyDbDimVars& NyDbDimStyleTableRecord::dimVars() const
{
  assertReadEnabled();
  return styleImpl()->m_vars;
}

NyDbObjectId NyDbDimStyleTableRecord::dimtxsty() const
{
  assertReadEnabled();
  return styleImpl()->m_vars.m_DIMTXSTY;
}

void NyDbDimStyleTableRecord::setDimtxsty(const NyDbObjectId& textStyleId)
{
  assertWriteEnabled();
  styleImpl()->m_vars.m_DIMTXSTY = textStyleId;
}

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbDimStyleTable, NyDbSymbolTable, 68)

NyDbDimStyleTable::NyDbDimStyleTable() : NyDbSymbolTable(new NyDbDimStyleTableImpl()) {}

bool NyDbDimStyleTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && NyDbDimStyleTableRecord::desc() &&
         cls->isDerivedFrom(NyDbDimStyleTableRecord::desc());
}

void NyDbDimStyleTableRecordImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbSymbolTableRecordImpl::audit(object, auditInfo);
  if (auditInfo->fixErrors() && !object->isWriteEnabled()) object->upgradeOpen();
  auditDimVars(m_vars, auditInfo, object->database(), object);
}
