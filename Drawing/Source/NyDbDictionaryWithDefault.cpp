// NyDbDictionaryWithDefault: the default entry of a dictionary.
#include "NyDbDictionaryWithDefault.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbDictionaryWithDefault, NyDbDictionary, L"AcDbDictionaryWithDefault",
                          0, 0, 0, L"ACDBDICTIONARYWDFLT", L"", 0)

NyDbDictionaryWithDefault::NyDbDictionaryWithDefault()
    : NyDbDictionary(new NyDbDictionaryWithDefaultImpl())
{
}

NyDbObjectId NyDbDictionaryWithDefault::defaultId() const
{
  assertReadEnabled();
  return static_cast<NyDbDictionaryWithDefaultImpl*>(impl())->m_defaultId;
}

void NyDbDictionaryWithDefault::setDefaultId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  static_cast<NyDbDictionaryWithDefaultImpl*>(impl())->m_defaultId = id;
}
