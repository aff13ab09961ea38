// NyDbBlockTableRecordDraw: a block record drawn as a whole (model space, paper space, a block
// shown by a view): its live entities, in the order of its sort-entities table when it has one.
#include "NyDbBlockTableRecord.h"

#include "Gi/NyGiWorldDraw.h"
#include "NyDbDictionary.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbObjectIterator.h"
#include "NyDbSortentsTable.h"

namespace
{
NyDbSortentsTablePtr sortentsOf(const NyDbBlockTableRecord* block)
{
  const NyDbObjectId dictionaryId = block->extensionDictionary();
  if (dictionaryId.isNull()) return NyDbSortentsTablePtr();
  NyDbObjectPtr object = dictionaryId.openObject();
  const NyDbDictionary* dictionary = NyDbDictionary::cast(object.get());
  if (!dictionary) return NyDbSortentsTablePtr();
  NyDbObjectPtr table = dictionary->getAt(NyString(NyDbNames::kSortEntsDict), NyDb::kForRead);
  return NyDbSortentsTablePtr(NyDbSortentsTable::cast(table.get()));
}
} // namespace

bool NyDbBlockTableRecord::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  NyGiWorldGeometry& geometry = worldDraw->geometry();
  if (NyDbSortentsTablePtr table = sortentsOf(this))
  {
    NyDbSortedEntitiesIteratorPtr it =
        NyDbSortedEntitiesIterator::create(table.get(), objectId(), true, true);
    for (; !it->done(); it->step())
    {
      if (worldDraw->regenAbort()) break;
      NyDbObjectPtr entity = it->entity();
      if (entity) geometry.draw(entity.get());
    }
    return true;
  }
  for (NyDbObjectIteratorPtr it = newIterator(); !it->done(); it->step())
  {
    if (worldDraw->regenAbort()) break;
    NyDbEntityPtr entity = it->entity();
    if (entity) geometry.draw(entity.get());
  }
  return true;
}
