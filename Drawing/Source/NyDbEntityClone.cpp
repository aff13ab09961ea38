// NyDbEntity cloning and identity: the graphics mark of clones, filing a cloned entity in its
// block, and the list neighbours across an identity exchange.
#include "NyDbBlockTableRecord.h"
#include "NyDbDwgCopyFiler.h"
#include "NyDbEntity.h"
#include "NyDbIdMapping.h"
#include "NyDbObjectImpl.h"

#include <utility>

namespace
{
NyDbObjectPtr withGraphicsMarkOf(const NyDbEntity* source, NyDbObjectPtr clone)
{
  if (!clone.isNull())
    clone->impl()->setFlag(NyDbObjectImpl::kModifiedGraphics,
                           source->impl()->isSet(NyDbObjectImpl::kModifiedGraphics));
  return clone;
}
} // namespace

NyDbObjectPtr NyDbEntity::subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                       bool isPrimary) const
{
  return withGraphicsMarkOf(this, NyDbObject::subDeepClone(idMapping, ownerObject, isPrimary));
}

NyDbObjectPtr NyDbEntity::subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                         bool isPrimary) const
{
  return withGraphicsMarkOf(this, NyDbObject::subWblockClone(idMapping, ownerObject, isPrimary));
}

void NyDbEntity::appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                               NyDbIdMapping& idMapping)
{
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(ownerObject);
  if (!block)
  {
    NyDbObject::appendToOwner(idPair, ownerObject, idMapping);
    return;
  }
  const NyDbObjectId id = objectId();
  for (NyDbObjectIteratorPtr it = block->newIterator(true, false); !it->done(); it->step())
    if (it->objectId() == id) return;
  block->appendNyDbEntity(this);
}

void NyDbEntity::subHandOverTo(NyDbObject* newObject)
{
  NyDbEntity* entity = NyDbEntity::cast(newObject);
  if (!entity) throw NyError(eNotThatKindOfClass);
  NyDbEntityImpl* from = entityImpl();
  NyDbEntityImpl* to = entity->entityImpl();
  to->m_previousId = from->m_previousId;
  to->m_nextId = from->m_nextId;
  from->m_previousId.setNull();
  from->m_nextId.setNull();
}

void NyDbEntity::subSwapIdWith(const NyDbObjectId& otherId, bool, bool)
{
  assertWriteEnabled();
  NyDbObjectPtr other = otherId.safeOpenObject(NyDb::kForWrite, true);
  NyDbEntity* entity = NyDbEntity::cast(other.get());
  if (!entity) throw NyError(eNotThatKindOfClass);
  std::swap(entityImpl()->m_previousId, entity->entityImpl()->m_previousId);
  std::swap(entityImpl()->m_nextId, entity->entityImpl()->m_nextId);
}

void NyDbEntity::copyEntityDataTo(const NyDbEntity* source, NyDbEntity* destination)
{
  source->assertReadEnabled();
  NyStaticRxObject<NyDbDwgCopyFilerForClone> filer;
  filer.setDatabase(source->impl()->m_pDatabase);
  source->impl()->dwgOutXData(&filer);
  source->NyDbEntity::dwgOutFields(&filer);
  destination->assertWriteEnabled();
  NyDbObjectImpl* target = destination->impl();
  if (target->m_pDatabase)
    filer.setDatabase(target->m_pDatabase);
  else
    target->m_pDatabase = source->impl()->m_pDatabase;
  filer.seek(0, 0);
  const NyDbObjectIdArray reactors = target->m_persistentReactors;
  target->dwgInXData(&filer);
  destination->NyDbEntity::dwgInFields(&filer);
  target->m_persistentReactors = reactors;
}
