// NyDbSymbolTableRecord: names of symbol-table records and their comparison.
#include "NyDbSymbolTableRecord.h"

#include "NyCaseMap.h"
#include "NyDbDwgFiler.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbSymbolTableRecord, NyDbObject, L"AcDbSymbolTableRecord", 0, 0, 0,
                             L"", L"", 0)

NyDbSymbolTableRecord::NyDbSymbolTableRecord(NyDbSymbolTableRecordImpl* impl) : NyDbObject(impl) {}

NyString NyDbSymbolTableRecord::getName() const
{
  assertReadEnabled();
  return recordImpl()->m_name;
}

NyResult NyDbSymbolTableRecord::getName(NyString& name) const
{
  assertReadEnabled();
  name = recordImpl()->m_name;
  return eOk;
}

void NyDbSymbolTableRecord::setName(const NyString& name)
{
  assertWriteEnabled();
  recordImpl()->m_name = name;
}

NyResult NyDbSymbolTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  recordImpl()->m_name = filer->rdString();
  return eOk;
}

void NyDbSymbolTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  filer->wrString(recordImpl()->m_name);
}

int nyDbCompareSymbolNames(const NyString& a, const NyString& b)
{
  const wchar_t* p = a.c_str();
  const wchar_t* q = b.c_str();
  for (;; ++p, ++q)
  {
    const NyUInt32 x = static_cast<NyUInt32>(*p + nyUpperCaseDelta(*p));
    const NyUInt32 y = static_cast<NyUInt32>(*q + nyUpperCaseDelta(*q));
    if (x != y) return x < y ? -1 : 1;
    if (*p == 0) return 0;
  }
}
