// NyDbDimStyleTableRecord: defaults and the text style of dimension styles.
#include "NyDbDimStyleTableRecord.h"

#include "NyDbFiler.h"

#include <type_traits>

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

namespace
{
template <class T> void readDimValue(NyDbDxfFiler* filer, T& value)
{
  if constexpr (std::is_same<T, bool>::value)
    value = filer->rdInt16() != 0;
  else if constexpr (std::is_same<T, double>::value)
    value = filer->rdDouble();
  else if constexpr (std::is_same<T, NyString>::value)
    value = filer->rdString();
  else if constexpr (std::is_same<T, NyDbObjectId>::value)
    value = filer->rdObjectId();
  else if constexpr (std::is_same<T, NyCmColor>::value)
    value.setColorIndex(filer->rdInt16());
  else
    value = static_cast<T>(filer->rdInt32());
}
} // namespace

NyResult NyDbDimStyleTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbSymbolTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbDimStyleTableRecord"))) return eOk;
  NyDbDimVars& vars = styleImpl()->m_vars;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    if (code == 2)
    {
      recordImpl()->setNameRaw(filer->rdString());
      continue;
    }
    if (code == 70)
    {
      recordImpl()->setFlags(static_cast<NyUInt8>(filer->rdInt16()));
      continue;
    }
#define NY_READ_DIM(name, dxfCode, type, imperial, metric)                                         \
  if (code == dxfCode)                                                                             \
  {                                                                                                \
    readDimValue(filer, vars.m_##name);                                                            \
    continue;                                                                                      \
  }
    NY_DB_DIMENSION_VARIABLES(NY_READ_DIM)
#undef NY_READ_DIM
  }
  return eOk;
}
