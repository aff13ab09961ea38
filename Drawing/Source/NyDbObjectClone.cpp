// NyDbObject cloning: deep clone, wblock clone, filing a clone under a dictionary owner, the
// clone dispatchers and the copied notification.
#include "NyDbDatabase.h"
#include "NyDbDeepCloneFiler.h"
#include "NyDbDictionary.h"
#include "NyDbIdMapping.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"
#include "NyDbSymbolTable.h"
#include "NyResBuf.h"
#include "NyRxOverrule.h"

#include <cwchar>

namespace
{
constexpr int kContextXrefBind = 3;
constexpr int kContextMove = 6;
constexpr int kContextXrefKeepNames = 9;

// The object overrule of the object's class, except for the database's own object.
NyDbObjectOverrule* cloneOverrule(const NyDbObject* object)
{
  if (!NyDbObjectOverrule::desc()) return nullptr;
  if (object->isDBRO() && object->impl()->m_id.stub()->flags(NyDbStub::kDatabaseObject))
    return nullptr;
  NyRxOverrule* overrule = NyRxOverrule::findOverrule(object, 1);
  return overrule ? NyDbObjectOverrule::cast(overrule) : nullptr;
}

// A new object of the source's class, with the proxy mark of the source.
NyDbObjectPtr newObjectLike(const NyDbObject* source)
{
  NyRxObjectPtr created = source->isA()->create();
  NyDbObjectPtr clone(NyDbObject::cast(created.get()));
  if (clone.isNull()) throw NyError(eNotApplicable);
  if (source->impl()->isSet(NyDbObjectImpl::kProxy))
    clone->impl()->setFlag(NyDbObjectImpl::kProxy, true);
  return clone;
}

// The owner of a primary clone: the owner object, else the destination's database object.
NyDbObjectId primaryOwnerId(NyDbObject* ownerObject, NyDbDatabase* destination)
{
  if (ownerObject && !ownerObject->objectId().isNull()) return ownerObject->objectId();
  return destination->objectId();
}

bool isClonedAlready(const NyDbIdMapping& idMapping, const NyDbObjectId& id)
{
  NyDbIdPair pair(id);
  return idMapping.findPair(pair) && (pair.cloned || !pair.value.isNull());
}
} // namespace

NyDbObjectPtr NyDbObject::deepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                    bool isPrimary) const
{
  if (NyDbObjectOverrule* overrule = cloneOverrule(this))
    return overrule->deepClone(this, idMapping, ownerObject, isPrimary);
  return subDeepClone(idMapping, ownerObject, isPrimary);
}

NyDbObjectPtr NyDbObject::wblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                      bool isPrimary) const
{
  if (NyDbObjectOverrule* overrule = cloneOverrule(this))
    return overrule->wblockClone(this, idMapping, ownerObject, isPrimary);
  return subWblockClone(idMapping, ownerObject, isPrimary);
}

NyDbObjectPtr NyDbObjectOverrule::deepClone(const NyDbObject* object, NyDbIdMapping& idMapping,
                                            NyDbObject* ownerObject, bool isPrimary)
{
  NyRxOverrule* next = findNextOverrule(object);
  NyDbObjectOverrule* overrule = next ? NyDbObjectOverrule::cast(next) : nullptr;
  return overrule ? overrule->deepClone(object, idMapping, ownerObject, isPrimary)
                  : object->subDeepClone(idMapping, ownerObject, isPrimary);
}

NyDbObjectPtr NyDbObjectOverrule::wblockClone(const NyDbObject* object, NyDbIdMapping& idMapping,
                                              NyDbObject* ownerObject, bool isPrimary)
{
  NyRxOverrule* next = findNextOverrule(object);
  NyDbObjectOverrule* overrule = next ? NyDbObjectOverrule::cast(next) : nullptr;
  return overrule ? overrule->wblockClone(object, idMapping, ownerObject, isPrimary)
                  : object->subWblockClone(idMapping, ownerObject, isPrimary);
}

NyDbObjectPtr NyDbObject::subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                       bool isPrimary) const
{
  assertReadEnabled();
  const NyDbObjectId sourceId = objectId();
  if (isClonedAlready(idMapping, sourceId)) return NyDbObjectPtr();
  NyDbDatabase* destination = idMapping.destinationDatabase();
  if (!destination) throw NyError(eNoDatabase);

  NyDbObjectPtr clone = newObjectLike(this);
  destination->addNyDbObject(clone.get());
  NyDbDeepCloneFilerPtr filer = NyDbDeepCloneFiler::create(&idMapping);
  dwgOut(filer.get());
  filer->seek(0, 0);
  clone->dwgIn(filer.get());
  if (isPrimary) clone->setOwnerId(primaryOwnerId(ownerObject, destination));

  // The owner-translated mark that queuing by an owner set stays.
  NyDbIdPair pair(sourceId);
  idMapping.findPair(pair);
  idMapping.setPair(
      NyDbIdPair(sourceId, clone->objectId(), true, pair.ownerTranslated && !isPrimary, isPrimary));
  clone->impl()->setFlag(NyDbObjectImpl::kAwaitingTranslation, true);
  filer->cloneQueuedObjects();
  return clone;
}

NyDbObjectPtr NyDbObject::subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                         bool isPrimary) const
{
  assertReadEnabled();
  NyDbDatabase* destination = idMapping.destinationDatabase();
  if (ownerObject && ownerObject->database() != destination)
  {
    NyError error(eInvalidOwnerObject);
    error.setPreviousError(NyError(eWrongDatabase));
    throw error;
  }
  NyDbDatabase* source = database();
  if (idMapping.cloneContext() == kContextXrefBind && source &&
      ownerId() == source->getPaperSpaceId())
    return NyDbObjectPtr();
  const NyDbObjectId sourceId = objectId();
  if (isClonedAlready(idMapping, sourceId)) return NyDbObjectPtr();
  if (!destination) throw NyError(eNoDatabase);

  if (isPrimary && ownerObject)
  {
    NyDbIdPair ownerPair(ownerId());
    if (!ownerPair.key.isNull() && (!idMapping.findPair(ownerPair) || ownerPair.value.isNull()))
      idMapping.setPair(NyDbIdPair(ownerId(), ownerObject->objectId(), false, false, false));
  }

  NyDbWblockCloneFilerPtr filer = NyDbWblockCloneFiler::create(&idMapping);
  dwgOut(filer.get());

  NyDbObjectPtr clone;
  if (idMapping.cloneContext() == kContextMove)
  {
    clone = const_cast<NyDbObject*>(this);
    clone->upgradeOpen();
  }
  else
  {
    clone = newObjectLike(this);
    destination->addNyDbObject(clone.get());
  }
  filer->seek(0, 0);
  clone->dwgIn(filer.get());
  if (isPrimary) clone->setOwnerId(primaryOwnerId(ownerObject, destination));

  NyDbIdPair pair(sourceId);
  idMapping.findPair(pair);
  idMapping.setPair(
      NyDbIdPair(sourceId, clone->objectId(), true, pair.ownerTranslated && !isPrimary, isPrimary));
  clone->impl()->setFlag(NyDbObjectImpl::kAwaitingTranslation, true);
  filer->cloneQueuedObjects();

  if (isErased() && clone.get() != this)
  {
    clone->erase(true);
    idMapping.removeKey(sourceId);
    return NyDbObjectPtr();
  }
  return clone;
}

void NyDbObject::appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                               NyDbIdMapping& idMapping)
{
  NyDbDictionary* dictionary = NyDbDictionary::cast(ownerObject);
  if (!dictionary) throw NyError(eInvalidOwnerObject);
  const NyDbObjectId previousOwner = ownerId();
  removePersistentReactor(previousOwner);
  if (dictionary->has(objectId())) return;

  // The entry name: the source's key in its own dictionary unless it is anonymous.
  NyString name(L"*A");
  NyDbObjectPtr source = idPair.key.openObject(NyDb::kForRead, true);
  NyDbObjectId sourceOwner = source.isNull() ? NyDbObjectId() : source->ownerId();
  NyDbObjectPtr sourceDictObject = sourceOwner.openObject(NyDb::kForRead, true);
  NyDbDictionary* sourceDict = NyDbDictionary::cast(sourceDictObject.get());
  if (sourceDict)
  {
    NyString key = sourceDict->nameAt(idPair.key);
    if (!key.isEmpty() && !(key.getLength() >= 2 && key.c_str()[0] == L'*' &&
                            (key.c_str()[1] == L'A' || key.c_str()[1] == L'a')))
      name = key;
  }
  const NyDbObjectId xrefBlockId = idMapping.associatedId();
  NyDbIdPair ownerPair(sourceOwner);
  if (!xrefBlockId.isNull() && sourceDict && idMapping.findPair(ownerPair))
  {
    NyString prefix;
    NyDbObjectPtr block = xrefBlockId.openObject(NyDb::kForRead, true);
    if (NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(block.get()))
      prefix = record->getName();
    if (idMapping.cloneContext() == kContextXrefBind)
    {
      for (int n = 0;; ++n)
      {
        wchar_t counter[24];
        std::swprintf(counter, sizeof(counter) / sizeof(counter[0]), L"$%d$", n);
        NyString candidate = prefix + NyString(counter) + name;
        if (!dictionary->has(candidate))
        {
          name = candidate;
          break;
        }
      }
    }
    else if (idMapping.cloneContext() != kContextXrefKeepNames)
      name = prefix + NyString(L"|") + name;
  }

  const NyDbObjectId existing = dictionary->getAt(name);
  if (existing.isNull() || existing == objectId())
  {
    dictionary->setAt(name, this);
    if (dictionary->isAwaitingTranslation()) setOwnerId(previousOwner);
  }
  else
  {
    idPair.value = existing;
    if (idMapping.duplicateRecordCloning() == NyDb::kDrcReplace)
    {
      // This object takes over the entry's identity; the former entry keeps this object's old
      // id. The dictionary ends up listed once, last, among this object's reactors.
      swapIdWith(existing, false, false);
      NyDbObjectPtr self = existing.safeOpenObject(NyDb::kForWrite, true);
      self->removePersistentReactor(dictionary->objectId());
      self->addPersistentReactor(dictionary->objectId());
    }
    else
    {
      setOwnerId(idMapping.destinationDatabase()->objectId());
      idPair.cloned = false;
    }
  }
  idMapping.setPair(idPair);
}

void NyDbObject::copied(const NyDbObject*, const NyDbObject*) {}

NyDbObjectPtr nyDbDeepCloneInto(const NyDbObject* object, NyDbIdMapping& idMapping,
                                NyDbObject* ownerObject, bool isPrimary)
{
  if (!object) throw NyError(eNullObjectPointer);
  return object->deepClone(idMapping, ownerObject, isPrimary);
}

NyDbObjectPtr nyDbWblockCloneInto(const NyDbObject* object, NyDbIdMapping& idMapping,
                                  NyDbObject* ownerObject, bool isPrimary)
{
  if (!object) throw NyError(eNullObjectPointer);
  return object->wblockClone(idMapping, ownerObject, isPrimary);
}

void nyDbNotifyCopied(const NyDbObject* source, const NyDbObject* clone)
{
  if (!source || !clone) return;
  NyDbObjectReactorArray transient = source->impl()->m_transientReactors;
  for (NyDbObjectReactor* reactor : transient)
    if (source->impl()->m_transientReactors.contains(reactor)) reactor->copied(source, clone);
  const NyDbObjectIdArray persistent = source->impl()->m_persistentReactors;
  for (const NyDbObjectId& id : persistent)
  {
    NyDbObjectPtr reactor = id.openObject(NyDb::kForNotify);
    if (reactor) reactor->copied(source, clone);
  }
}

void nyDbTranslateXDataHandles(NyDbObject* object, NyDbIdMapping& idMapping)
{
  if (!object) return;
  NyDbObjectImpl* impl = object->impl();
  NyResBufPtr chain = impl->xData(NyString());
  NyDbDatabase* origin = idMapping.originDatabase();
  if (chain.isNull() || !origin) return;
  const bool sameDatabase = idMapping.destinationDatabase() == origin;
  bool changed = false;
  for (NyResBuf* item = chain.get(); item; item = item->next().get())
  {
    if (item->restype() != 1005 && item->restype() != 1003) continue;
    const NyDbHandle handle = item->getHandle();
    if (handle.isNull()) continue;
    NyDbIdPair pair(origin->getNyDbObjectId(handle));
    NyDbHandle translated;
    if (!pair.key.isNull() && idMapping.findPair(pair))
      translated = pair.value.isNull() ? NyDbHandle() : pair.value.getHandle();
    else if (sameDatabase)
      translated = handle;
    if (translated != handle)
    {
      item->setHandle(translated);
      changed = true;
    }
  }
  // Stored without a size limit: the data was accepted once and handles keep their width.
  if (changed) impl->setXData(chain.get(), 0xFFFFFFFFu);
}

namespace
{
NyDbObjectId recordNamed(const NyDbObjectId& tableId, const NyString& name)
{
  NyDbObjectPtr table = tableId.openObject(NyDb::kForRead);
  NyDbSymbolTable* symbols = NyDbSymbolTable::cast(table.get());
  return symbols ? symbols->getAt(name) : NyDbObjectId();
}
} // namespace

void nyDbDeclareXDataReferences(const NyDbObject* object, NyDbDwgFiler* filer)
{
  NyDbDatabase* db = object ? object->impl()->m_pDatabase : nullptr;
  if (!db || !filer) return;
  NyResBufPtr chain = object->impl()->xData(NyString());
  for (const NyResBuf* item = chain.get(); item; item = item->next().get())
  {
    NyDbObjectId id;
    if (item->restype() == 1001)
      id = recordNamed(db->getRegAppTableId(), item->getString());
    else if (item->restype() == 1003)
      id = db->getNyDbObjectId(item->getHandle());
    if (!id.isNull()) filer->declareReference(id, NyDb::kHardPointer);
  }
}
