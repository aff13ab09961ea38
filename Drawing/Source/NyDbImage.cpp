// NyDbImage: the raster-image entity base and its save step for R12.
#include "NyDbImage.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbImage, NyDbEntity, L"AcDbImage", 0, 0, 0, L"", L"", 0)

NyDbImage::NyDbImage(NyDbImageImpl* impl) : NyDbEntity(impl) {}

void NyDbImageImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  if (version <= NyDb::kDHL_1009)
  {
    object->erase(true);
    return;
  }
  NyDbEntityImpl::decomposeForSave(object, saveFormat, version);
}
