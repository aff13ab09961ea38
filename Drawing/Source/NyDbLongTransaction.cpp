// NyDbLongTransaction: the long transaction object: work-set upkeep (add, remove, synchronise,
// iterate), the edit layer of the picked entity, the restore steps and the filing.
#include "NyDbLongTransaction.h"

#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbSymbolTable.h"
#include "NyIdFiler.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLongTransaction, NyDbObject, 76)
NY_NO_CONS_DEFINE_MEMBERS(NyDbLongTransWorkSetIterator, NyRxObject)

namespace
{
// Walks the objects an object owns: each ownership reference with a work-set entry gets the
// removed flag set (or cleared) and is walked in turn.
class OwnedObjectsFiler : public NyIdFiler
{
public:
  OwnedObjectsFiler(NyDbWorkSet& workSet, NyDbDatabase* database, bool removing)
      : m_workSet(workSet), m_database(database), m_removing(removing)
  {
  }
  NyDbDatabase* database() const override { return m_database; }
  void declareReference(const NyDbObjectId& id, int kind) override
  {
    if (kind != NyDb::kSoftOwnership && kind != NyDb::kHardOwnership) return;
    auto found = m_workSet.find(id);
    if (found == m_workSet.end()) return;
    if (m_removing)
      found->second |= kWsRemoved;
    else
      found->second &= static_cast<NyUInt8>(~kWsRemoved);
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    if (object) object->dwgOutFields(this);
  }

private:
  NyDbWorkSet& m_workSet;
  NyDbDatabase* m_database;
  bool m_removing;
};

// Collects the objects of the destination block that hard references reach.
class DependentObjectsFiler : public NyIdFiler
{
public:
  DependentObjectsFiler(NyDbWorkSet& workSet, const NyDbObjectId& blockId, bool flagReached)
      : m_workSet(workSet), m_blockId(blockId), m_flagReached(flagReached)
  {
  }
  NyDbDatabase* database() const override { return m_blockId.database(); }
  void declareReference(const NyDbObjectId& id, int kind) override
  {
    if (kind != NyDb::kHardOwnership && kind != NyDb::kHardPointer) return;
    NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
    if (object.isNull() || object->ownerId() != m_blockId) return;
    auto found = m_workSet.find(id);
    if (found == m_workSet.end())
      m_workSet[id] = m_flagReached ? kWsReached : 0;
    else if (m_flagReached)
      found->second |= kWsReached;
  }

private:
  NyDbWorkSet& m_workSet;
  NyDbObjectId m_blockId;
  bool m_flagReached;
};

class WorkSetIterator : public NyDbLongTransWorkSetIterator
{
public:
  void attach(const NyDbLongTransaction* owner, const NyDbWorkSet* workSet)
  {
    m_owner = const_cast<NyDbLongTransaction*>(owner);
    m_workSet = workSet;
  }
  void start(bool includeRemoved, bool includeSecondary) override
  {
    m_includeRemoved = includeRemoved;
    m_includeSecondary = includeSecondary;
    m_position = m_workSet->begin();
    skip();
  }
  bool done() const override { return m_position == m_workSet->end(); }
  void step() override
  {
    if (done()) return;
    ++m_position;
    skip();
  }
  NyDbObjectId objectId() const override { return done() ? NyDbObjectId() : m_position->first; }
  bool isErased() const override { return objectId().isErased(); }
  bool isRemoved() const override { return !done() && (m_position->second & kWsRemoved); }
  bool isPrimary() const override { return !done() && (m_position->second & kWsMember); }

private:
  void skip()
  {
    while (!done() && ((!m_includeSecondary && !(m_position->second & kWsMember)) ||
                       (!m_includeRemoved && (m_position->second & kWsRemoved))))
      ++m_position;
  }

  NyDbLongTransactionPtr m_owner;
  const NyDbWorkSet* m_workSet = nullptr;
  NyDbWorkSet::const_iterator m_position;
  bool m_includeRemoved = false;
  bool m_includeSecondary = false;
};

// The checks an id passes before it joins the work set or the extra entities.
NyResult checkCandidate(const NyDbLongTransaction* lt, const NyDbObjectId& id)
{
  if (id.isNull()) return eNullObjectId;
  if (id.database() != lt->database()) return eWrongDatabase;
  if (id.isErased()) return eWasErased;
  if (!id.isValid()) return ePermanentlyErased;
  if (id == lt->ltImpl()->m_refEditEntityId) return eSelfReference;
  return eOk;
}
} // namespace

NyDbLongTransaction::NyDbLongTransaction() : NyDbObject(new NyDbLongTransactionImpl()) {}

NyInt32 NyDbLongTransaction::type() const
{
  assertReadEnabled();
  return ltImpl()->m_type;
}

NyDbObjectId NyDbLongTransaction::originBlockId() const
{
  assertReadEnabled();
  return ltImpl()->m_originBlockId;
}

NyDbObjectId NyDbLongTransaction::destinationBlockId() const
{
  assertReadEnabled();
  return ltImpl()->m_destinationBlockId;
}

NyString NyDbLongTransaction::name() const
{
  assertReadEnabled();
  NyDbObjectPtr object = ltImpl()->m_originBlockId.openObject(NyDb::kForRead);
  const NyDbSymbolTableRecord* block = NyDbSymbolTableRecord::cast(object.get());
  return block ? block->getName() : NyString();
}

NyResult NyDbLongTransaction::addToWorkSet(const NyDbObjectId& id)
{
  assertWriteEnabled();
  NyDbLongTransactionImpl* lt = ltImpl();
  if (id.isNull()) return eNullObjectId;
  if (lt->m_workSet.empty()) return eNoActiveTransactions;
  const NyResult check = checkCandidate(this, id);
  if (check != eOk) return check;
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  const NyDbEntity* entity = NyDbEntity::cast(object.get());
  if (!entity) return eNotAnEntity;
  const NyDbObjectId owner = entity->ownerId();
  if (owner != lt->m_destinationBlockId && owner != lt->m_originBlockId) return eInvalidOwnerObject;
  if (const NyDbBlockReference* reference = NyDbBlockReference::cast(entity))
    if (reference->blockTableRecord() == lt->m_originBlockId) return eSelfReference;

  auto found = lt->m_workSet.find(id);
  if (found != lt->m_workSet.end())
  {
    found->second &= static_cast<NyUInt8>(~kWsRemoved);
    NyStaticRxObject<OwnedObjectsFiler> filer(lt->m_workSet, database(), false);
    entity->dwgOut(&filer);
    return eOk;
  }
  NyUInt8 flags = kWsMember | kWsAdded;
  if (entity->isNewObject()) flags |= kWsNewObject;
  if (owner == lt->m_originBlockId) flags |= kWsInOrigin;
  lt->m_workSet[id] = flags;
  if (owner != lt->m_originBlockId)
  {
    NyStaticRxObject<DependentObjectsFiler> filer(lt->m_workSet, lt->m_destinationBlockId, false);
    entity->dwgOut(&filer);
  }
  return eOk;
}

NyResult NyDbLongTransaction::removeFromWorkSet(const NyDbObjectId& id)
{
  assertWriteEnabled();
  NyDbLongTransactionImpl* lt = ltImpl();
  auto found = lt->m_workSet.find(id);
  if (found == lt->m_workSet.end()) return eKeyNotFound;
  found->second |= kWsRemoved;
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead);
  NyStaticRxObject<OwnedObjectsFiler> filer(lt->m_workSet, database(), true);
  object->dwgOutFields(&filer);
  return eOk;
}

NyResult NyDbLongTransaction::syncWorkSet()
{
  assertWriteEnabled();
  NyDbLongTransactionImpl* lt = ltImpl();
  std::vector<NyDbObjectId> members;
  for (const auto& entry : lt->m_workSet)
    if ((entry.second & kWsMember) && !(entry.second & (kWsRemoved | kWsInOrigin)))
      members.push_back(entry.first);
  for (const NyDbObjectId& id : members)
  {
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    if (object.isNull()) continue;
    NyStaticRxObject<DependentObjectsFiler> filer(lt->m_workSet, lt->m_destinationBlockId, true);
    object->dwgOut(&filer);
  }
  for (auto& entry : lt->m_workSet)
  {
    if (!(entry.second & (kWsMember | kWsRemoved | kWsInOrigin | kWsReached)))
      entry.second |= kWsRemoved;
    entry.second &= static_cast<NyUInt8>(~kWsReached);
  }
  return eOk;
}

NyDbLongTransWorkSetIteratorPtr NyDbLongTransaction::newWorkSetIterator(bool includeRemoved,
                                                                        bool includeSecondary) const
{
  assertReadEnabled();
  auto iterator = NyRxObjectImpl<WorkSetIterator>::createObject();
  iterator->attach(this, &ltImpl()->m_workSet);
  iterator->start(includeRemoved, includeSecondary);
  return NyDbLongTransWorkSetIteratorPtr(iterator.get());
}

bool NyDbLongTransaction::workSetHas(const NyDbObjectId& id, bool includeErased) const
{
  assertReadEnabled();
  const NyDbWorkSet& workSet = ltImpl()->m_workSet;
  auto found = workSet.find(id);
  if (found == workSet.end()) return false;
  return includeErased || (!(found->second & kWsRemoved) && !id.isErased());
}

NyDbObjectId NyDbLongTransaction::originObjectOf(const NyDbObjectId& id) const
{
  assertReadEnabled();
  NyDbIdMapping* map = ltImpl()->m_idMap.get();
  if (!map) return NyDbObjectId();
  NyDbIdMappingIterPtr it = map->newIterator();
  for (; !it->done(); it->next())
  {
    NyDbIdPair pair;
    it->currentPair(pair);
    if (pair.value == id) return pair.key;
  }
  return NyDbObjectId();
}

NyDbIdMapping* NyDbLongTransaction::activeIdMap() const
{
  assertReadEnabled();
  return ltImpl()->m_idMap.get();
}

NyResult NyDbLongTransaction::addExtraEntity(const NyDbObjectId& id)
{
  assertWriteEnabled();
  const NyResult check = checkCandidate(this, id);
  if (check != eOk) return check;
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  if (!NyDbEntity::cast(object.get())) return eNotAnEntity;
  ltImpl()->m_extraEntities.insert(id);
  return eOk;
}

bool NyDbLongTransaction::hasExtraEntity(const NyDbObjectId& id) const
{
  assertReadEnabled();
  return ltImpl()->m_extraEntities.count(id) != 0;
}

NyResult NyDbLongTransaction::subErase(bool erasing)
{
  if (erasing) ltImpl()->m_idMap = nullptr;
  return NyDbObject::subErase(erasing);
}

NyResult NyDbLongTransaction::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  const NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk || filer->filerType() != NyDb::kUndoFiler) return result;
  NyDbLongTransactionImpl* lt = ltImpl();
  lt->m_workSet.clear();
  const NyInt32 count = filer->rdInt32();
  for (NyInt32 i = 0; i < count; ++i)
  {
    const NyDbObjectId id = filer->rdSoftPointerId();
    lt->m_workSet[id] = filer->rdUInt8();
  }
  lt->m_originBlockId = filer->rdSoftPointerId();
  lt->m_destinationBlockId = filer->rdSoftPointerId();
  lt->m_refEditEntityId = filer->rdSoftPointerId();
  lt->m_savedEntityLayerId = filer->rdSoftPointerId();
  lt->m_type = filer->rdInt32();
  return eOk;
}

void NyDbLongTransaction::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  if (filer->filerType() != NyDb::kUndoFiler) return;
  const NyDbLongTransactionImpl* lt = ltImpl();
  filer->wrInt32(static_cast<NyInt32>(lt->m_workSet.size()));
  for (const auto& entry : lt->m_workSet)
  {
    filer->wrSoftPointerId(entry.first);
    filer->wrUInt8(entry.second);
  }
  filer->wrSoftPointerId(lt->m_originBlockId);
  filer->wrSoftPointerId(lt->m_destinationBlockId);
  filer->wrSoftPointerId(lt->m_refEditEntityId);
  filer->wrSoftPointerId(lt->m_savedEntityLayerId);
  filer->wrInt32(lt->m_type);
}

// ---------------------------------------------------------------------------------------------
// Restore steps

template <class F> void NyDbLongTransactionImpl::forEachMemberSource(NyUInt8 skipFlags, F visit)
{
  if (m_idMap.isNull()) return;
  for (NyDbIdMappingIterPtr it = m_idMap->newIterator(); !it->done(); it->next())
  {
    NyDbIdPair pair;
    it->currentPair(pair);
    auto found = m_workSet.find(pair.value);
    if (found == m_workSet.end() || !(found->second & kWsMember) || (found->second & skipFlags))
      continue;
    visit(pair.key);
  }
}

void NyDbLongTransactionImpl::setRefEditEntity(NyDbLongTransaction* owner,
                                               const NyDbObjectId& entityId)
{
  m_refEditEntityId = entityId;
  if (!entityId.isValid())
  {
    m_savedEntityLayerId = NyDbObjectId();
    return;
  }
  NyDbObjectPtr object = entityId.safeOpenObject(NyDb::kForWrite);
  NyDbEntity* entity = NyDbEntity::cast(object.get());
  if (!entity) throw NyError(eNotAnEntity);
  m_savedEntityLayerId = entity->layerId();
  NyString layerName;
  {
    NyDbObjectPtr layer = m_savedEntityLayerId.openObject(NyDb::kForRead);
    if (const NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(layer.get()))
      layerName = record->getName();
  }
  NyDbDatabase* db = owner->database();
  NyDbObjectPtr tableObject = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  NyString name;
  for (int counter = 0;; ++counter)
  {
    name.format(L"%ls-RefEdit%d", layerName.c_str(), counter);
    if (!table->has(name)) break;
  }
  NyDbLayerTableRecordPtr editLayer = nyDbCreateObject<NyDbLayerTableRecord>();
  editLayer->setName(name);
  editLayer->setIsLocked(true);
  const NyDbObjectId editLayerId = table->add(editLayer.get());
  editLayer = nullptr;
  tableObject = nullptr;
  entity->setLayer(editLayerId, true, false);
  object = nullptr;

  forEachMemberSource(0,
                      [](const NyDbObjectId& sourceId)
                      {
                        NyDbObjectPtr source = sourceId.safeOpenObject(NyDb::kForWrite);
                        if (NyDbEntity* sourceEntity = NyDbEntity::cast(source.get()))
                          sourceEntity->setVisibility(NyDb::kInvisible, true);
                      });
}

void NyDbLongTransactionImpl::restoreRefEditEntity()
{
  if (!m_refEditEntityId.isValid()) return;
  NyDbObjectPtr object = m_refEditEntityId.safeOpenObject(NyDb::kForWrite);
  NyDbEntity* entity = NyDbEntity::cast(object.get());
  if (!entity) return;
  const NyDbObjectId editLayer = entity->layerId();
  entity->setLayer(m_savedEntityLayerId, true, false);
  if (!editLayer.isErased())
  {
    NyDbObjectPtr layer = editLayer.safeOpenObject(NyDb::kForWrite);
    layer->erase(true);
  }
}

void NyDbLongTransactionImpl::restoreOriginVisibility()
{
  forEachMemberSource(kWsWasInvisible,
                      [](const NyDbObjectId& sourceId)
                      {
                        NyDbObjectPtr source = sourceId.openObject(NyDb::kForWrite, true);
                        if (NyDbEntity* entity = NyDbEntity::cast(source.get()))
                          entity->setVisibility(NyDb::kVisible, true);
                      });
}

void NyDbLongTransactionImpl::restoreCurrentLayer(NyDbDatabase* destination)
{
  if (m_type != 1 || m_savedCurrentLayerId.isNull() || m_savedCurrentLayerId.isErased() ||
      m_idMap.isNull() || !destination)
    return;
  NyDbIdPair pair(destination->getCLAYER());
  if (m_idMap->findPair(pair) && pair.cloned) destination->setCLAYER(m_savedCurrentLayerId);
}

void NyDbLongTransactionImpl::eraseWorkSetObjects(bool abortMode)
{
  for (const auto& entry : m_workSet)
  {
    if (entry.first.isNull()) continue;
    const NyUInt8 flags = entry.second;
    if (abortMode)
    {
      if ((flags & kWsRemoved) && (flags & kWsAdded)) continue;
      if ((flags & kWsAdded) && !(flags & kWsNewObject)) continue;
    }
    else if (flags & kWsRemoved)
      continue;
    NyDbObjectPtr object = entry.first.safeOpenObject(NyDb::kForWrite, true);
    if (!object->isErased()) object->erase(true);
  }
}

bool NyDbLongTransactionImpl::hasNoLiveMembers() const
{
  for (const auto& entry : m_workSet)
    if ((entry.second & kWsMember) && !(entry.second & kWsRemoved) && !entry.first.isErased())
      return false;
  return true;
}
