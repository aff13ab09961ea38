// NyDbDictionaryWithDefault: the default entry of a dictionary and its DWG and DXF filing.
#include "NyDbDictionaryWithDefault.h"

#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbDictionaryWithDefault, NyDbDictionary, L"AcDbDictionaryWithDefault",
                          NyDb::kDHL_1500, 42, 0x8000, L"ACDBDICTIONARYWDFLT", L"VuduvuROZ Classes",
                          384)

NyDbDictionaryWithDefault::NyDbDictionaryWithDefault()
    : NyDbDictionary(new NyDbDictionaryWithDefaultImpl())
{
}

NyDbObjectId NyDbDictionaryWithDefault::defaultId() const
{
  return defaultImpl()->m_defaultId;
}

void NyDbDictionaryWithDefault::setDefaultId(const NyDbObjectId& id)
{
  defaultImpl()->m_defaultId = id;
}

NyResult NyDbDictionaryWithDefault::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbDictionary::dwgInFields(filer);
  defaultImpl()->m_defaultId = filer->rdHardPointerId();
  return eOk;
}

void NyDbDictionaryWithDefault::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbDictionary::dwgOutFields(filer);
  filer->wrHardPointerId(defaultImpl()->m_defaultId);
}

NyResult NyDbDictionaryWithDefault::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbDictionary::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbDictionaryWithDefault"))) return eOk;
  while (!filer->atEndOfSubclass())
    if (filer->nextItem() == 340) defaultImpl()->m_defaultId = filer->rdObjectId();
  return eOk;
}

void NyDbDictionaryWithDefault::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbDictionary::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbDictionaryWithDefault"));
  filer->wrObjectId(340, defaultImpl()->m_defaultId);
}
