// NyDbEntity cloning: the graphics mark of clones and filing a cloned entity in its block.
#include "NyDbBlockTableRecord.h"
#include "NyDbEntity.h"
#include "NyDbIdMapping.h"
#include "NyDbObjectImpl.h"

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
