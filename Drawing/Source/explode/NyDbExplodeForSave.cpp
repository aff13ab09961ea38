// nyDbExplodeForSave: an entity replaced by the entities an older file version holds.
#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbEntitiesModule.h"
#include "NyDbSymbolTable.h"
#include "NyError.h"
#include "NyGiDrawObjectForExplode.h"

namespace
{
// The last format of R12 drawings ("AC1009").
const int kR12Version = 16;
} // namespace

NyDbObjectPtr nyDbExplodeForSave(const NyDbObjectPtr& object, int version, bool replace,
                                 double r12Deviation)
{
  NyDbEntity* entity = NyDbEntity::cast(object.get());
  if (!entity) return NyDbObjectPtr();
  entity->assertReadEnabled();
  NyDbDatabase* db = entity->database();
  nyDbLoadEntitiesModule();
  NyRxObjectPtrArray pieces;
  if (version > kR12Version)
    nyDbExplodeToPrimitives(entity, pieces);
  else
  {
    if (!db) throw NyError(eNoDatabase);
    NyArray<double> deviations;
    for (int i = 0; i < 5; ++i)
      deviations.append(r12Deviation);
    nyDbExplodeAsR12(entity, deviations, pieces);
  }
  if (pieces.isEmpty())
  {
    if (entity->isWriteEnabled()) entity->erase(true);
    return NyDbObjectPtr();
  }
  if (pieces.length() == 1)
  {
    NyDbEntity* piece = NyDbEntity::cast(pieces[0].get());
    if (!piece) return NyDbObjectPtr();
    if (!replace && !piece->isDBRO()) return NyDbObjectPtr(piece);
    if (!db) throw NyError(eNoDatabase);
    if (piece->isDBRO())
      piece->swapIdWith(entity->objectId(), false, false);
    else
    {
      entity->handOverTo(piece, true, true);
      const NyDbObjectId dictionaryId = piece->extensionDictionary();
      if (dictionaryId.isValid())
      {
        NyDbObjectPtr opened = dictionaryId.safeOpenObject(NyDb::kForWrite);
        if (NyDbDictionary* dictionary = NyDbDictionary::cast(opened.get()))
          dictionary->remove(L"AcDbContextDataManager");
      }
    }
    return NyDbObjectPtr();
  }
  if (!db) throw NyError(eNoDatabase);
  NySmartPtr<NyDbBlockTableRecord> block = nyDbCreateObject<NyDbBlockTableRecord>();
  block->setName(L"*X");
  NyDbObjectId blockId;
  {
    NyDbObjectPtr tableObject = db->getBlockTableId().openObject(NyDb::kForWrite);
    blockId = NyDbSymbolTable::cast(tableObject.get())->add(block.get());
  }
  for (NyUInt32 i = 0; i < pieces.length(); ++i)
    if (NyDbEntity* piece = NyDbEntity::cast(pieces[i].get())) block->appendNyDbEntity(piece);
  block = nullptr;
  NySmartPtr<NyDbBlockReference> reference = nyDbCreateObject<NyDbBlockReference>();
  reference->setPropertiesFrom(entity, true);
  reference->setBlockTableRecord(blockId);
  if (!replace) return NyDbObjectPtr(reference.get());
  NyDbObjectPtr owner = entity->ownerId().openObject(NyDb::kForWrite);
  entity->handOverTo(reference.get(), false, false);
  return NyDbObjectPtr();
}
