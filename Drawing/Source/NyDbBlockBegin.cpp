// NyDbBlockBegin, NyDbBlockEnd and NyDbSequenceEnd: registration, the block begin's file form
// and the sequence end's refusals.
#include "NyDbBlockBegin.h"

#include "Ge/NyGePoint3d.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbSymbolTable.h"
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

namespace
{
// Block record flags a BLOCK carries: anonymous 1, attributes 2, external reference 4,
// overlay 8.
constexpr NyInt16 kXrefFlag = 4;
constexpr NyInt16 kOverlayFlag = 8;

struct BlockData
{
  NyString name;
  NyInt16 flags = 0;
  NyGePoint3d origin;
  NyString path;
  NyString description;
  bool hasName = false;
  bool hasOrigin = false;
};

// Takes one group of the BLOCK data; false for a group that is not one of them.
bool readBlockGroup(NyDbDxfFiler* filer, int code, BlockData& data)
{
  switch (code)
  {
  case 2:
    data.name = filer->rdString();
    data.hasName = true;
    return true;
  case 3:
    if (!data.hasName) data.name = filer->rdString();
    return true;
  case 70:
    data.flags = filer->rdInt16();
    return true;
  case 10:
    filer->rdPoint3d(data.origin);
    data.hasOrigin = true;
    return true;
  case 1:
    data.path = filer->rdString();
    return true;
  case 4:
    data.description = filer->rdString();
    return true;
  default:
    return false;
  }
}

void applyToRecord(NyDbBlockBegin* begin, const BlockData& data)
{
  NyDbObjectPtr object = begin->ownerId().openObject(NyDb::kForWrite);
  NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(object.get());
  if (!record) return;
  if (data.hasOrigin) record->setOrigin(data.origin);
  if (!data.description.isEmpty()) record->setComments(data.description);
  if (data.flags & (kXrefFlag | kOverlayFlag))
  {
    record->setIsFromExternalReference(true);
    if (data.flags & kOverlayFlag) record->setIsFromOverlayReference(true);
    if (!data.path.isEmpty()) record->setPathName(data.path);
  }
}
} // namespace

NyResult NyDbBlockBegin::dxfInFields(NyDbDxfFiler* filer)
{
  const NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbBlockBegin"))) return eOk;
  BlockData data;
  while (!filer->atEndOfSubclass())
    readBlockGroup(filer, filer->nextItem(), data);
  applyToRecord(this, data);
  return eOk;
}

NyResult NyDbBlockBegin::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  BlockData data;
  NyString layer;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (code == 8) layer = filer->rdString();
    readBlockGroup(filer, code, data);
  }
  NyDbDatabase* db = filer->database();
  if (ownerId().isNull() && db && !data.name.isEmpty())
  {
    NyDbObjectPtr tableObject = db->getBlockTableId().openObject(NyDb::kForWrite);
    NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    if (!table) return eBadDxfSequence;
    NyDbObjectId recordId = table->getAt(data.name);
    if (recordId.isNull())
    {
      NyDbBlockTableRecordPtr record = nyDbCreateObject<NyDbBlockTableRecord>();
      record->setName(data.name);
      recordId = table->add(record.get());
    }
    setOwnerId(recordId);
  }
  (void)layer;
  applyToRecord(this, data);
  return eOk;
}

void NyDbBlockBegin::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbBlockBegin"));
  NyDbObjectPtr object = ownerId().openObject(NyDb::kForRead);
  NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(object.get());
  if (!record) return;
  const NyString name = record->getName();
  NyInt16 flags = record->isAnonymous() ? 1 : 0;
  if (record->isFromExternalReference()) flags |= kXrefFlag;
  if (record->isFromOverlayReference()) flags |= kOverlayFlag;
  filer->wrName(2, name);
  filer->wrInt16(70, flags);
  filer->wrPoint3d(10, record->origin());
  filer->wrName(3, name);
  filer->wrString(1, record->pathName());
  filer->wrStringOpt(4, record->comments());
}

void NyDbBlockBegin::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  NyDbObjectPtr object = ownerId().openObject(NyDb::kForRead);
  NyDbBlockTableRecord* record = NyDbBlockTableRecord::cast(object.get());
  filer->wrName(8, NyString(L"0"));
  if (!record) return;
  NyInt16 flags = record->isAnonymous() ? 1 : 0;
  if (record->isFromExternalReference()) flags |= kXrefFlag;
  if (record->isFromOverlayReference()) flags |= kOverlayFlag;
  filer->wrName(2, record->getName());
  filer->wrInt16(70, flags);
  filer->wrPoint3d(10, record->origin());
  if (flags & kXrefFlag) filer->wrString(1, record->pathName());
}

void NyDbBlockEnd::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbBlockEnd"));
}

NyResult NyDbBlockEnd::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  while (!filer->atEndOfObject() && !filer->atExtendedData())
    filer->nextItem();
  return eOk;
}

void NyDbBlockEnd::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  filer->wrName(8, NyString(L"0"));
}
