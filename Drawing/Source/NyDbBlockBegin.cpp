// NyDbBlockBegin, NyDbBlockEnd and NyDbSequenceEnd: registration, the block begin's file form
// and the sequence end's refusals.
#include "NyDbBlockBegin.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyErrorContextWithId.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockBegin, NyDbEntity, 4)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbBlockEnd, NyDbEntity, 5)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbSequenceEnd, NyDbEntity, 6)

NyResult NyDbBlockBegin::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbEntity::dwgInFields(filer);
  if (result != eOk || filer->filerType() != NyDb::kFileFiler) return result;
  const NyString name = filer->rdString();
  if (name.isEmpty() || name.c_str()[0] != L'*' || ownerId().isNull()) return eOk;
  NyDbObjectPtr object;
  const NyResult opened = ownerId().openObject(object, NyDb::kForWrite, true);
  if (opened != eOk) throw NyError_WithId(opened, ownerId());
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return eOk;
  NyDbBlockTableRecordImpl* impl = block->blockImpl();
  if (!impl->m_name.isEmpty() && impl->m_name.c_str()[0] == L'*')
  {
    impl->m_numberedName = name;
    return eOk;
  }
  if (NyDbDatabase* db = database())
    if (NyDbHostAppServices* services = db->appServices())
      services->warning(NyError_WithId(eInvalidBlkRecordName, objectId()).description());
  impl->setNameFromFile(name, filer->dwgVersion());
  return eOk;
}

void NyDbBlockBegin::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbEntity::dwgOutFields(filer);
  if (filer->filerType() != NyDb::kFileFiler) return;
  NyDbObjectPtr object = ownerId().openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  filer->wrString(block ? block->getName() : NyString());
}

NyResult NyDbBlockBegin::subGetGeomExtents(NyGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}

NyResult NyDbSequenceEnd::subErase(bool erasing)
{
  if (erasing) return eCannotBeErasedByCaller;
  return NyDbEntity::subErase(erasing);
}

NyResult NyDbSequenceEnd::subGetTransformedCopy(const NyGeMatrix3d&, NyDbEntityPtr&) const
{
  return eNotApplicable;
}

NyResult NyDbSequenceEnd::subGetGeomExtents(NyGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}
