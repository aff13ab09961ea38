// NyDbPlaceHolder: the class registration of place holders (fixed DWG object type 80) and their
// DXF filing.
#include "NyDbPlaceHolder.h"

#include "NyDbDwgClassMap.h"
#include "NyDbFiler.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbPlaceHolder, NyDbObject, 80)

NyResult NyDbPlaceHolder::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(NyString(L"AcDbPlaceHolder")))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  return eOk;
}

void NyDbPlaceHolder::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbObject::dxfOutFields(filer);
  if (filer->dwgVersion() <= NyDb::kDHL_1014) filer->wrSubclassMarker(NyString(L"AcDbPlaceHolder"));
}
