// NyDbDatabase cloning: deep clone and wblock clone of object sets, the standard-object mapping
// and the clone-ending step that files and translates the clones.
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbIdMapping.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbObjectImpl.h"
#include "NyDbSymbolTable.h"
#include "NyDbXlateFilerImpl.h"
#include "NyRxEventImpl.h"

#include <vector>

namespace
{
// The owner of the clones as an open object; eOwnerNotSet for a null id.
NyDbObjectPtr openOwner(const NyDbObjectId& ownerId)
{
  if (ownerId.isNull()) throw NyError(eOwnerNotSet);
  return ownerId.safeOpenObject(NyDb::kForWrite);
}

// Owners that file their clones themselves (by name or in an entity list).
bool filesClones(const NyDbObject* owner)
{
  return NyDbDictionary::cast(owner) || NyDbSymbolTable::cast(owner) ||
         NyDbBlockTableRecord::cast(owner);
}
} // namespace

void NyDbDatabase::deepCloneObjects(const NyDbObjectIdArray& objectIds, const NyDbObjectId& ownerId,
                                    NyDbIdMapping& idMapping, bool deferTranslation)
{
  if (ownerId.isNull()) throw NyError(eOwnerNotSet);
  if (ownerId.database() != this) throw NyError(eWrongDatabase);
  if (idMapping.originDatabase() && idMapping.originDatabase() != this)
    throw NyError(eWrongDatabase);
  if (NyDbIdMappingImpl* impl = NyDbIdMappingImpl::cast(&idMapping)) impl->setOriginDatabase(this);
  idMapping.setDestinationDatabase(this);

  // The run-time event reactors hear the start, the translation and the end (or the abort,
  // when an error escapes).
  DeepCloneEventScope events(this, idMapping);
  NyDbObjectPtr owner = openOwner(ownerId);
  for (const NyDbObjectId& id : objectIds)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
    if (object->database() != this) throw NyError(eWrongDatabase);
    nyDbDeepCloneInto(object.get(), idMapping, owner.get(), true);
  }
  owner.release();
  if (!deferTranslation)
  {
    events.startTranslation();
    endDeepClone(idMapping);
  }
  events.complete();
}

void NyDbDatabase::wblockCloneObjects(const NyDbObjectIdArray& objectIds,
                                      const NyDbObjectId& ownerId, NyDbIdMapping& idMapping,
                                      NyDb::DuplicateRecordCloning drc, bool deferTranslation)
{
  if (ownerId.isNull()) throw NyError(eOwnerNotSet);
  NyDbDatabase* destination = ownerId.database();
  if (!destination) throw NyError(eNoDatabase);
  if (idMapping.originDatabase() && idMapping.originDatabase() != this)
    throw NyError(eWrongDatabase);
  if (NyDbIdMappingImpl* impl = NyDbIdMappingImpl::cast(&idMapping))
  {
    impl->setOriginDatabase(this);
    impl->setDuplicateRecordCloning(drc);
  }
  idMapping.setDestinationDatabase(destination);
  if (destination != this) mapStandardObjects(idMapping, destination);

  NyDbObjectPtr owner = openOwner(ownerId);
  for (const NyDbObjectId& id : objectIds)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
    if (object->database() != this) throw NyError(eWrongDatabase);
    nyDbWblockCloneInto(object.get(), idMapping, owner.get(), true);
  }
  owner.release();
  if (!deferTranslation) endDeepClone(idMapping);
}

void NyDbDatabase::mapStandardObjects(NyDbIdMapping& idMapping, NyDbDatabase* destination)
{
  if (!destination || destination == this) return;
  NyDbIdPair layerTable(getLayerTableId());
  if (idMapping.findPair(layerTable) && layerTable.cloned) return;
  const NyDbObjectId pairs[][2] = {
      {objectId(), destination->objectId()},
      {getBlockTableId(), destination->getBlockTableId()},
      {getLayerTableId(), destination->getLayerTableId()},
      {getTextStyleTableId(), destination->getTextStyleTableId()},
      {getLinetypeTableId(), destination->getLinetypeTableId()},
      {getViewTableId(), destination->getViewTableId()},
      {getUCSTableId(), destination->getUCSTableId()},
      {getViewportTableId(), destination->getViewportTableId()},
      {getRegAppTableId(), destination->getRegAppTableId()},
      {getDimStyleTableId(), destination->getDimStyleTableId()},
      {getNamedObjectsDictionaryId(), destination->getNamedObjectsDictionaryId()},
      {getModelSpaceId(), destination->getModelSpaceId()},
      {getPaperSpaceId(), destination->getPaperSpaceId()},
      {getLayerZeroId(), destination->getLayerZeroId()},
      {getLinetypeByLayerId(), destination->getLinetypeByLayerId()},
      {getLinetypeByBlockId(), destination->getLinetypeByBlockId()},
      {getLinetypeContinuousId(), destination->getLinetypeContinuousId()},
      {getRegAppAcadId(), destination->getRegAppAcadId()}};
  for (const auto& pair : pairs)
    if (!pair[0].isNull() && !pair[1].isNull())
      idMapping.setPair(NyDbIdPair(pair[0], pair[1], false, true, false));

  // Layer "Defpoints", made in the destination when the source has one.
  const NyString defpoints(NyDbNames::kDefpoints);
  NyDbObjectPtr sourceLayers = getLayerTableId().openObject(NyDb::kForRead);
  NyDbSymbolTable* layers = NyDbSymbolTable::cast(sourceLayers.get());
  const NyDbObjectId sourceDefpoints = layers ? layers->getAt(defpoints) : NyDbObjectId();
  if (!sourceDefpoints.isNull())
  {
    NyDbObjectPtr targetLayers = destination->getLayerTableId().openObject(NyDb::kForWrite);
    if (NyDbSymbolTable* table = NyDbSymbolTable::cast(targetLayers.get()))
    {
      NyDbObjectId targetDefpoints = table->getAt(defpoints);
      if (targetDefpoints.isNull())
      {
        NyDbLayerTableRecordPtr layer = nyDbCreateObject<NyDbLayerTableRecord>();
        layer->setName(defpoints);
        targetDefpoints = table->add(layer.get());
      }
      idMapping.setPair(NyDbIdPair(sourceDefpoints, targetDefpoints, false, true, false));
    }
  }

  // The dictionaries of the named-objects dictionary that both drawings have.
  NyDbObjectPtr sourceNod = getNamedObjectsDictionaryId().openObject(NyDb::kForRead);
  NyDbObjectPtr targetNod = destination->getNamedObjectsDictionaryId().openObject(NyDb::kForRead);
  NyDbDictionary* from = NyDbDictionary::cast(sourceNod.get());
  NyDbDictionary* to = NyDbDictionary::cast(targetNod.get());
  if (!from || !to) return;
  for (NyDbDictionaryIteratorPtr it = from->newIterator(); !it->done(); it->next())
  {
    const NyDbObjectId sourceId = it->objectId();
    const NyDbObjectId targetId = to->getAt(it->name());
    if (targetId.isNull() || !NyDbDictionary::cast(it->getObject().get()) ||
        !NyDbDictionary::cast(targetId.openObject().get()))
      continue;
    idMapping.setPair(NyDbIdPair(sourceId, targetId, false, true, false));
  }
}

void NyDbDatabase::endDeepClone(NyDbIdMapping& idMapping)
{
  // Clones that no owner listed through the clone filers: the primary objects and the objects
  // reached by hard pointers. Collected first, because filing them sets pairs.
  std::vector<NyDbIdPair> unfiled;
  for (NyDbIdMappingIterPtr it = idMapping.newIterator(); !it->done(); it->next())
  {
    NyDbIdPair pair;
    it->currentPair(pair);
    if (pair.cloned && !pair.ownerTranslated && !pair.value.isNull()) unfiled.push_back(pair);
  }

  std::vector<NyDbObjectId> setAside;
  for (NyDbIdPair& pair : unfiled)
  {
    NyDbObjectPtr clone = pair.value.openObject(NyDb::kForWrite);
    if (clone.isNull()) continue;
    NyDbObjectId ownerId;
    if (pair.primary)
      ownerId = clone->ownerId();
    else
    {
      NyDbObjectPtr source = pair.key.openObject(NyDb::kForRead, true);
      NyDbIdPair ownerPair(source.isNull() ? NyDbObjectId() : source->ownerId());
      if (idMapping.findPair(ownerPair))
        ownerId = ownerPair.value;
      else if (ownerPair.key.database() == idMapping.destinationDatabase())
        ownerId = ownerPair.key;
    }
    NyDbObjectPtr owner = ownerId.openObject(NyDb::kForWrite);
    if (owner.isNull())
    {
      setAside.push_back(pair.value);
      continue;
    }
    if (!pair.primary) clone->setOwnerId(ownerId);
    if (filesClones(owner.get())) clone->appendToOwner(pair, owner.get(), idMapping);
    pair.ownerTranslated = true;
    idMapping.setPair(pair);
  }

  NyStaticRxObject<NyDbXlateFilerImpl> filer;
  filer.translateClones(&idMapping);
  for (const NyDbObjectId& id : setAside)
  {
    try
    {
      NyDbObjectPtr clone = id.safeOpenObject(NyDb::kForWrite);
      filer.translateObject(clone.get());
    }
    catch (const NyError&)
    {
      // One clone that cannot be translated does not stop the others.
    }
  }
}
