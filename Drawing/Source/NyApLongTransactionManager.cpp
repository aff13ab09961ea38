// NyApLongTransactionManager: check-out, check-in with identity swaps, abort, the reactors and
// class filter of long transactions, the combined id mapping and the swapping filer.
#include "NyApLongTransactionManager.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDictionary.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbLongTransaction.h"
#include "NyDbUndoFiler.h"
#include "NyDbXref.h"
#include "NyDbDatabaseImpl.h"
#include "NyRxRegistry.h"

#include <algorithm>
#include <functional>
#include <set>

NY_NO_CONS_DEFINE_MEMBERS(NyApLongTransactionManager, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyApLongTransactionManagerImpl, NyApLongTransactionManager)

namespace
{
// Parks the destination block's draw order for the edit ("ACAD_SORTENTS" renamed), or brings
// it back (the edit's own draw order dropped).
void parkDrawOrder(const NyDbObjectId& blockId, bool park)
{
  NyDbObjectPtr block = blockId.openObject(NyDb::kForRead);
  if (block.isNull()) return;
  NyDbObjectPtr dictObject = block->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) return;
  const NyString sortEnts(NyDbNames::kSortEntsDict);
  const NyString refEdit(NyDbNames::kRefEditSortEnts);
  if (park)
    dict->setName(sortEnts, refEdit);
  else
  {
    dict->remove(sortEnts);
    dict->setName(refEdit, sortEnts);
  }
}

NyDbLongTransactionPtr openLongTransaction(const NyDbObjectId& id)
{
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  NyDbLongTransactionPtr lt = NyDbLongTransaction::cast(object.get());
  if (lt.isNull()) throw NyError(eNotThatKindOfClass);
  return lt;
}

// The pairs of a mapping in its iteration order.
std::vector<NyDbIdPair> pairsOf(NyDbIdMapping* mapping)
{
  std::vector<NyDbIdPair> pairs;
  if (!mapping) return pairs;
  for (NyDbIdMappingIterPtr it = mapping->newIterator(); !it->done(); it->next())
  {
    NyDbIdPair pair;
    it->currentPair(pair);
    pairs.push_back(pair);
  }
  return pairs;
}

NyUInt8 workSetFlags(const NyDbLongTransactionImpl* lt, const NyDbObjectId& id, bool& found)
{
  auto entry = lt->m_workSet.find(id);
  found = entry != lt->m_workSet.end();
  return found ? entry->second : 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Reactors

void NyApLongTransactionReactor::beginCheckOut(NyDbLongTransaction*, const NyDbObjectIdArray&) {}
void NyApLongTransactionReactor::endCheckOut(NyDbLongTransaction*) {}
void NyApLongTransactionReactor::beginCheckIn(NyDbLongTransaction*) {}
void NyApLongTransactionReactor::endCheckIn(NyDbLongTransaction*) {}
void NyApLongTransactionReactor::abortLongTransaction(NyDbLongTransaction*) {}

NyResult NyApLongTransactionReactor::veto()
{
  m_veto = true;
  return eOk;
}

void NyApLongTransactionDatabaseReactor::objectAppended(const NyDbDatabase* database,
                                                        const NyDbObject* object)
{
  NyApLongTransactionManagerPtr manager = nyApLongTransactionManager();
  if (manager.isNull() || !object) return;
  const NyDbObjectId ltId = manager->currentLongTransactionFor(database);
  if (!ltId.isValid()) return;
  NyDbLongTransactionPtr lt = openLongTransaction(ltId);
  const NyDbObjectId id = object->objectId();
  if (id.isValid() && object->ownerId() == lt->ltImpl()->m_destinationBlockId) lt->addToWorkSet(id);
}

// ---------------------------------------------------------------------------------------------
// Combined id mapping and swapping filer

NyApLongTransactionManagerImpl::CombinedIdMapping::CombinedIdMapping(
    NyDbDatabase* database, int cloneContext, NyDb::DuplicateRecordCloning duplicateRecordCloning)
    : m_database(database), m_cloneContext(cloneContext), m_drc(duplicateRecordCloning)
{
}

void NyApLongTransactionManagerImpl::CombinedIdMapping::setPair(const NyDbIdPair& pair)
{
  m_pairs[pair.key] = pair;
}

bool NyApLongTransactionManagerImpl::CombinedIdMapping::findPair(NyDbIdPair& pair) const
{
  auto found = m_pairs.find(pair.key);
  if (found == m_pairs.end()) return false;
  pair = found->second;
  return true;
}

bool NyApLongTransactionManagerImpl::CombinedIdMapping::removeKey(const NyDbObjectId& key)
{
  return m_pairs.erase(key) != 0;
}

namespace
{
class CombinedIdMappingIterator : public NyDbIdMappingIter
{
public:
  explicit CombinedIdMappingIterator(
      const NyApLongTransactionManagerImpl::CombinedIdMapping::Pairs* pairs)
      : m_pairs(pairs), m_position(pairs->begin())
  {
  }
  void start() override { m_position = m_pairs->begin(); }
  void currentPair(NyDbIdPair& pair) const override
  {
    if (done()) throw NyError(eInvalidIndex);
    pair = m_position->second;
  }
  void next() override
  {
    if (!done()) ++m_position;
  }
  bool done() const override { return m_position == m_pairs->end(); }

private:
  const NyApLongTransactionManagerImpl::CombinedIdMapping::Pairs* m_pairs;
  NyApLongTransactionManagerImpl::CombinedIdMapping::Pairs::const_iterator m_position;
};
} // namespace

NyDbIdMappingIterPtr NyApLongTransactionManagerImpl::CombinedIdMapping::newIterator()
{
  return NyDbIdMappingIterPtr(new NyRxObjectImpl<CombinedIdMappingIterator>(&m_pairs),
                              kNyRxObjAttach);
}

NyDbObjectId NyApLongTransactionManagerImpl::SwappingFiler::swap(const NyDbObjectId& read,
                                                                 bool owned)
{
  NyDbIdPair pair(read);
  if (!read.isNull() && idMapping() && idMapping()->findPair(pair))
  {
    if (pair.key != pair.value) swappedIds[pair.key] = pair.value;
    if (owned) ownedIdsMet.push_back(pair.key);
    return pair.value;
  }
  return untranslatedId(read);
}

NyDbObjectId NyApLongTransactionManagerImpl::SwappingFiler::rdSoftOwnershipId()
{
  return swap(NyDbDwgCopyFiler::rdSoftOwnershipId(), true);
}

NyDbObjectId NyApLongTransactionManagerImpl::SwappingFiler::rdHardOwnershipId()
{
  return swap(NyDbDwgCopyFiler::rdHardOwnershipId(), true);
}

NyDbObjectId NyApLongTransactionManagerImpl::SwappingFiler::rdSoftPointerId()
{
  return swap(NyDbDwgCopyFiler::rdSoftPointerId(), false);
}

NyDbObjectId NyApLongTransactionManagerImpl::SwappingFiler::rdHardPointerId()
{
  return swap(NyDbDwgCopyFiler::rdHardPointerId(), false);
}

void NyApLongTransactionManagerImpl::SwappingFiler::writeSwapRecord(NyDbUndoFiler* undoFiler)
{
  if (!undoFiler) return;
  undoFiler->wrClass(NyDbObject::desc());
  undoFiler->wrInt16(10);
  for (const auto& swapped : swappedIds)
  {
    undoFiler->wrSoftPointerId(swapped.second);
    undoFiler->wrSoftPointerId(swapped.first);
  }
  undoFiler->wrSoftPointerId(NyDbObjectId());
}

// ---------------------------------------------------------------------------------------------
// The manager

NyApLongTransactionManagerImpl::NyApLongTransactionManagerImpl()
{
  for (const wchar_t* name : {L"AcDbProxyObject", L"AcDbProxyEntity"})
    if (NyRxClass* cls = nyClassByName(NyString(name))) m_classFilter.push_back(cls);
}

NyDbObjectId
NyApLongTransactionManagerImpl::currentLongTransactionFor(const NyDbDatabase* database) const
{
  return database ? database->currentLongTransaction() : NyDbObjectId();
}

void NyApLongTransactionManagerImpl::addReactor(NyApLongTransactionReactor* reactor)
{
  if (std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void NyApLongTransactionManagerImpl::removeReactor(NyApLongTransactionReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

NyResult NyApLongTransactionManagerImpl::addClassFilter(const NyRxClass* cls)
{
  if (!cls) return eNullObjectPointer;
  if (cls == NyDbObject::desc() || cls == NyDbEntity::desc()) return eWrongObjectType;
  if (std::find(m_classFilter.begin(), m_classFilter.end(), cls) == m_classFilter.end())
    m_classFilter.push_back(cls);
  return eOk;
}

void NyApLongTransactionManagerImpl::removeClassFilter(const NyRxClass* cls)
{
  m_classFilter.erase(std::remove(m_classFilter.begin(), m_classFilter.end(), cls),
                      m_classFilter.end());
}

NyResult NyApLongTransactionManagerImpl::closeLongTransaction(NyResult result,
                                                              NyDbLongTransaction* lt)
{
  NyDbDatabase* db = lt->database();
  if (db) db->removeReactor(&m_dbReactor);
  const std::vector<NyApLongTransactionReactor*> reactors = m_reactors;
  for (NyApLongTransactionReactor* reactor : reactors)
    reactor->abortLongTransaction(lt);
  if (db) db->setCurrentLongTransaction(NyDbObjectId());
  if (!lt->isErased()) lt->erase(true);
  return result;
}

NyResult NyApLongTransactionManagerImpl::validate(const NyDbObjectIdArray& ids,
                                                  NyDbIdMapping& excludedIds,
                                                  NyDbObjectId& originBlockId,
                                                  NyDbObjectIdArray* primary,
                                                  NyDbObjectIdArray* secondary) const
{
  const bool collecting = primary != nullptr;
  bool excluded = false;
  bool inSecondary = false;
  for (const NyDbObjectId& id : ids)
  {
    if (id.isNull())
    {
      if (collecting) inSecondary = true;
      continue;
    }
    NyDbObjectPtr object = id.openObject(NyDb::kForRead);
    const NyDbEntity* entity = NyDbEntity::cast(object.get());
    if (!entity) return eNotAnEntity;
    const NyDbObjectId owner = entity->ownerId();
    if (originBlockId.isNull()) originBlockId = owner;
    if (owner.isNull() || owner != originBlockId) return eInvalidOwnerObject;
    bool filtered = false;
    for (const NyRxClass* cls : m_classFilter)
      filtered = filtered || entity->isKindOf(cls);
    if (filtered)
    {
      excludedIds.setPair(NyDbIdPair(id, NyDbObjectId(), false));
      excluded = true;
      continue;
    }
    if (collecting && !excluded) (inSecondary ? secondary : primary)->append(id);
  }
  return excluded ? eLongTransReferenceError : eOk;
}

NyResult NyApLongTransactionManagerImpl::checkOut(NyDbObjectId& ltId, const NyDbObjectIdArray& ids,
                                                  const NyDbObjectId& destinationBlockId,
                                                  NyDbIdMapping& excludedIds,
                                                  const NyDbObjectId& refEditEntityId)
{
  if (!destinationBlockId.isValid() || ids.isEmpty()) return eInvalidInput;
  NyDbDatabase* destination = destinationBlockId.database();
  // An external reference's own drawing is not edited into.
  if (!destination->dbImpl()->m_xrefHostBlockId.isNull()) return eWrongDatabase;
  NyDbObjectId originBlockId;
  NyResult result = validate(ids, excludedIds, originBlockId, nullptr, nullptr);
  if (result != eOk) return result;
  // A list of null ids names no origin.
  if (originBlockId.isNull()) return eInvalidInput;

  NyDbLongTransactionPtr lt = NyDbLongTransaction::createObject();
  NyDbLongTransactionImpl* impl = lt->ltImpl();
  NyDbDatabase* origin = originBlockId.database();
  const NyDbObjectId hostBlockId = origin->dbImpl()->m_xrefHostBlockId;
  impl->m_type = origin == destination                                              ? 0
                 : (!hostBlockId.isNull() && hostBlockId.database() == destination) ? 1
                                                                                    : 2;
  impl->m_originBlockId = originBlockId;
  impl->m_destinationBlockId = destinationBlockId;
  impl->m_idMap = NyDbIdMapping::createObject();

  destination->startTransaction();
  try
  {
    ltId = destination->addNyDbObject(lt.get());
    checkOutSteps(lt.get(), ids, excludedIds, refEditEntityId, result);
    destination->endTransaction();
    if (result == eOk) destination->addReactor(&m_dbReactor);
    return result;
  }
  catch (const NyError& error)
  {
    destination->abortTransaction();
    return error.code();
  }
  catch (...)
  {
    destination->abortTransaction();
    return eInvalidInput;
  }
}

void NyApLongTransactionManagerImpl::checkOutSteps(NyDbLongTransaction* lt,
                                                   const NyDbObjectIdArray& ids,
                                                   NyDbIdMapping& excludedIds,
                                                   const NyDbObjectId& refEditEntityId,
                                                   NyResult& result)
{
  NyDbLongTransactionImpl* impl = lt->ltImpl();
  NyDbDatabase* destination = lt->database();
  bool vetoed = false;
  const std::vector<NyApLongTransactionReactor*> reactors = m_reactors;
  for (NyApLongTransactionReactor* reactor : reactors)
  {
    reactor->beginCheckOut(lt, ids);
    vetoed = vetoed || reactor->vetoed();
    reactor->clearVeto();
  }
  if (vetoed)
  {
    result = closeLongTransaction(eVetoed, lt);
    return;
  }
  NyDbObjectIdArray primary;
  NyDbObjectIdArray secondary;
  NyDbObjectId originBlockId = impl->m_originBlockId;
  result = validate(ids, excludedIds, originBlockId, &primary, &secondary);
  if (result != eOk)
  {
    result = closeLongTransaction(result, lt);
    return;
  }
  destination->setCurrentLongTransaction(lt->objectId());
  parkDrawOrder(impl->m_destinationBlockId, true);

  // Copies of the primary objects in the destination block.
  if (impl->m_type == 0)
    destination->deepCloneObjects(primary, impl->m_destinationBlockId, *impl->m_idMap);
  else
  {
    NyDbDatabase* origin = impl->m_originBlockId.database();
    origin->startUndoRecord();
    origin->startTransaction();
    if (impl->m_type == 1) nyDbXrefDetachDatabase(origin);
    const NyDb::DuplicateRecordCloning drc =
        destination->getBINDTYPE() != 0 ? NyDb::kDrcIgnore : NyDb::kDrcMangleName;
    origin->wblockCloneObjects(primary, impl->m_destinationBlockId, *impl->m_idMap, drc);
    origin->endTransaction();
  }

  // The work set: the objects listed after the null id stay where they are.
  for (const NyDbObjectId& id : secondary)
    impl->m_workSet[id] = kWsMember | kWsInOrigin;
  for (const NyDbObjectId& id : primary)
  {
    NyDbIdPair pair(id);
    if (!impl->m_idMap->findPair(pair) || pair.value.isNull()) continue;
    NyDbObjectPtr source = id.safeOpenObject(NyDb::kForRead);
    const NyDbEntity* entity = NyDbEntity::cast(source.get());
    const bool invisible = entity && entity->visibility() == NyDb::kInvisible;
    impl->m_workSet[pair.value] = invisible ? (kWsMember | kWsWasInvisible) : kWsMember;
  }
  for (const NyDbIdPair& pair : pairsOf(impl->m_idMap.get()))
    if (pair.cloned && !pair.value.isNull() && !impl->m_workSet.count(pair.value))
      impl->m_workSet[pair.value] = 0;

  for (NyApLongTransactionReactor* reactor : reactors)
    reactor->endCheckOut(lt);
  if (impl->m_type == 1) impl->m_savedCurrentLayerId = destination->getCLAYER();
  impl->setRefEditEntity(lt, refEditEntityId);
}

NyResult NyApLongTransactionManagerImpl::abortLongTransaction(const NyDbObjectId& ltId,
                                                              bool keepObjects)
{
  NyDbLongTransactionPtr lt = openLongTransaction(ltId);
  NyDbLongTransactionImpl* impl = lt->ltImpl();
  if (impl->m_type == 1) impl->m_originBlockId.database()->startUndoRecord();
  impl->restoreOriginVisibility();
  if (!keepObjects) impl->eraseWorkSetObjects(true);
  parkDrawOrder(impl->m_destinationBlockId, false);
  impl->restoreRefEditEntity();
  NyDbDatabase* origin = impl->m_type == 1 ? impl->m_originBlockId.database() : nullptr;
  closeLongTransaction(eOk, lt.get());
  if (origin) nyDbXrefReattachDatabase(origin);
  return eOk;
}

NyResult NyApLongTransactionManagerImpl::checkIn(const NyDbObjectId& ltId, NyDbIdMapping&,
                                                 bool keepObjects)
{
  if (ltId.isNull()) return eInvalidInput;
  NyDbDatabase* db = ltId.database();
  db->startTransaction();
  try
  {
    NyDbLongTransactionPtr lt = openLongTransaction(ltId);
    checkInSteps(lt.get(), keepObjects);
    db->endTransaction();
    return eOk;
  }
  catch (const NyError& error)
  {
    db->abortTransaction();
    return error.code();
  }
  catch (...)
  {
    db->abortTransaction();
    return eInvalidInput;
  }
}

void NyApLongTransactionManagerImpl::checkInSteps(NyDbLongTransaction* lt, bool keepObjects)
{
  NyDbLongTransactionImpl* impl = lt->ltImpl();
  NyDbDatabase* db = lt->database();
  db->removeReactor(&m_dbReactor);
  const std::vector<NyApLongTransactionReactor*> reactors = m_reactors;
  for (NyApLongTransactionReactor* reactor : reactors)
    reactor->beginCheckIn(lt);

  NyDbObjectIdArray writeBack;
  for (const auto& entry : impl->m_workSet)
    if ((entry.second & kWsMember) && !(entry.second & (kWsRemoved | kWsInOrigin)) &&
        !entry.first.isErased())
      writeBack.append(entry.first);
  NyDbDatabase* origin = impl->m_originBlockId.database();
  const std::vector<NyDbIdPair> checkOutPairs = pairsOf(impl->m_idMap.get());

  if (impl->m_type != 0) origin->startUndoRecord();
  origin->startTransaction();
  if (!impl->hasNoLiveMembers())
  {
    impl->m_idMap = NyDbIdMapping::createObject();
    if (impl->m_type == 0)
      db->deepCloneObjects(writeBack, impl->m_originBlockId, *impl->m_idMap);
    else
      db->wblockCloneObjects(writeBack, impl->m_originBlockId, *impl->m_idMap,
                             NyDb::kDrcUnmangleName);
    swapIdentities(lt, checkOutPairs);
    impl->restoreCurrentLayer(db);
  }
  else
  {
    for (const NyDbIdPair& pair : checkOutPairs)
    {
      bool found = false;
      const NyUInt8 flags = workSetFlags(impl, pair.value, found);
      if (!found || !(flags & kWsMember)) continue;
      NyDbObjectPtr source = pair.key.safeOpenObject(NyDb::kForWrite);
      source->erase(true);
    }
  }
  origin->endTransaction();
  if (!keepObjects) impl->eraseWorkSetObjects(false);
  for (NyApLongTransactionReactor* reactor : reactors)
    reactor->endCheckIn(lt);
  if (impl->m_type == 1) nyDbXrefReattachDatabase(origin);
  parkDrawOrder(impl->m_destinationBlockId, false);
  impl->restoreRefEditEntity();
  db->setCurrentLongTransaction(NyDbObjectId());
  lt->erase(true);
}

// Puts each written-back object W in the place of its source O: W takes O's id, the references
// of both are translated, and what the old source owned follows along.
void NyApLongTransactionManagerImpl::swapIdentities(NyDbLongTransaction* lt,
                                                    const std::vector<NyDbIdPair>& checkOutPairs)
{
  NyDbLongTransactionImpl* impl = lt->ltImpl();
  NyDbIdMapping* checkInMap = impl->m_idMap.get();
  NyDbDatabase* destination = checkInMap->destinationDatabase();
  CombinedIdMapping toWritten(destination, checkInMap->cloneContext(),
                              checkInMap->duplicateRecordCloning());
  CombinedIdMapping toSource(destination, checkInMap->cloneContext(),
                             checkInMap->duplicateRecordCloning());
  auto writtenOf = [checkInMap](const NyDbObjectId& copy, NyDbIdPair& pair)
  {
    pair = NyDbIdPair(copy);
    return checkInMap->findPair(pair) && !pair.value.isNull();
  };

  for (const NyDbIdPair& checkedOut : checkOutPairs)
  {
    if (checkedOut.key == impl->m_originBlockId || checkedOut.key.isErased()) continue;
    NyDbIdPair written;
    if (writtenOf(checkedOut.value, written))
    {
      toWritten.setPair(NyDbIdPair(checkedOut.key, written.value, written.cloned, false, true));
      toSource.setPair(NyDbIdPair(written.value, checkedOut.key, written.cloned, false, true));
      continue;
    }
    bool found = false;
    const NyUInt8 flags = workSetFlags(impl, checkedOut.value, found);
    if (!checkedOut.cloned || !found || !(flags & kWsMember)) continue;
    if ((flags & kWsRemoved) || checkedOut.value.isErased())
      checkedOut.key.safeOpenObject(NyDb::kForWrite)->erase(true);
    else if (!(flags & kWsWasInvisible))
    {
      NyDbObjectPtr source = checkedOut.key.safeOpenObject(NyDb::kForRead);
      NyDbEntity* entity = NyDbEntity::cast(source.get());
      if (entity && entity->visibility() == NyDb::kInvisible)
      {
        entity->upgradeOpen();
        entity->setVisibility(NyDb::kVisible, true);
      }
    }
  }

  NyStaticRxObject<SwappingFiler> filer;
  std::set<NyDbObjectId, CombinedIdMapping::Less> swapped;
  // Swaps W into the place of its source, then does the same for what the old source owned.
  std::function<void(const NyDbObjectId&)> swapWritten = [&](const NyDbObjectId& writtenId)
  {
    filer.clear();
    NyDbIdPair back(writtenId);
    if (!toSource.findPair(back) || back.value == writtenId) return;
    const NyDbObjectId sourceId = back.value;
    NyDbObjectPtr written = writtenId.safeOpenObject(NyDb::kForWrite);
    {
      NyDbObjectPtr source = sourceId.safeOpenObject(NyDb::kForWrite);
    }
    swapped.insert(sourceId);
    swapped.insert(writtenId);
    written->swapIdWith(sourceId, false, false);
    // The old content now carries W's id, the written-back content O's.
    NyDbObjectPtr oldContent = writtenId.safeOpenObject(NyDb::kForWrite, true);
    filer.setIdMapping(&toWritten);
    filer.translateObject(oldContent.get());
    if (NyDbUndoFiler* undo = oldContent->undoFiler()) filer.writeSwapRecord(undo);
    const std::vector<NyDbObjectId> owned = filer.ownedIdsMet;
    filer.clear();
    filer.setIdMapping(&toSource);
    filer.translateObject(written.get());
    filer.clear();
    for (const NyDbObjectId& ownedId : owned)
    {
      for (const NyDbIdPair& checkedOut : checkOutPairs)
      {
        if (checkedOut.key != ownedId) continue;
        bool found = false;
        const NyUInt8 flags = workSetFlags(impl, checkedOut.value, found);
        NyDbIdPair ownedWritten;
        if (found && writtenOf(checkedOut.value, ownedWritten))
        {
          if (flags & kWsAdded)
          {
            NyDbObjectPtr copy = checkedOut.value.safeOpenObject(NyDb::kForWrite);
            ownedWritten.value.safeOpenObject(NyDb::kForWrite)
                ->swapIdWith(checkedOut.value, false, false);
          }
          else
            swapWritten(ownedWritten.value);
        }
        break;
      }
    }
  };
  for (const auto& entry : std::map<NyDbObjectId, NyUInt8, NyDbObjectIdLess>(impl->m_workSet))
  {
    NyDbIdPair written;
    if ((entry.second & kWsMember) && writtenOf(entry.first, written)) swapWritten(written.value);
  }

  filer.clear();
  filer.setIdMapping(&toSource);
  for (const auto& entry : impl->m_workSet)
  {
    NyDbIdPair written;
    if ((entry.second & kWsInOrigin) || !writtenOf(entry.first, written)) continue;
    if (entry.second & kWsAdded)
    {
      NyDbObjectPtr object = written.value.safeOpenObject(NyDb::kForWrite);
      filer.translateObject(object.get());
    }
    else if (entry.second & kWsMember)
    {
      NyDbIdPair back(written.value);
      if (toSource.findPair(back) && back.value != written.value)
        written.value.safeOpenObject(NyDb::kForWrite)->erase(true);
    }
  }
  filer.clear();
  for (const NyDbIdPair& pair : pairsOf(checkInMap))
  {
    if (pair.value.isNull() || pair.value.isErased() || pair.value == impl->m_originBlockId)
      continue;
    bool found = false;
    const NyUInt8 flags = workSetFlags(impl, pair.key, found);
    if ((found && (flags & kWsMember)) || swapped.count(pair.value)) continue;
    NyDbObjectPtr object = pair.value.safeOpenObject(NyDb::kForWrite);
    filer.translateObject(object.get());
  }
}

NyApLongTransactionManagerPtr nyApLongTransactionManager()
{
  NyRxDictionary* registry = nyRxSysRegistry();
  if (!registry) return NyApLongTransactionManagerPtr();
  NyRxObjectPtr entry = registry->getAt(NyString(kNyApLongTransactionManagerKey));
  return NyApLongTransactionManagerPtr(NyApLongTransactionManager::cast(entry.get()));
}
