// NyEntityContainer: owned-entity lists: entry, traversal, building from old files, DWG filing,
// property hand-down, audit and the sequence end.
#include "NyEntityContainer.h"

#include "NyAuditInfo.h"
#include "NyCmColor.h"
#include "NyDbBlockBegin.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyDbStub.h"
#include "NyDwgFileController.h"

#include <algorithm>
#include <vector>

namespace
{
// The id-translation filer, which has no name of its own in NyDb::FilerType.
const int kIdXlateFiler = 4;

NyString handleText(const NyDbObjectId& id)
{
  return id.isNull() ? NyString(L"(0)") : id.getHandle().ascii();
}

NyDbEntityPtr openEntity(const NyDbObjectId& id, NyDb::OpenMode mode, bool openErased)
{
  NyDbObjectPtr object;
  if (id.isNull() || id.openObject(object, mode, openErased) != eOk) return NyDbEntityPtr();
  return NyDbEntityPtr(NyDbEntity::cast(object.get()));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// NyObjectContainer

NyObjectContainer::NyObjectContainer(NyUInt32 pageSize) : NyDbEntityList(pageSize) {}

NyObjectContainer::~NyObjectContainer()
{
  releasePending();
  m_cachedIterator = nullptr;
}

NyDbEntity* NyObjectContainer::pendingEntity(const NyDbObjectId& item)
{
  return reinterpret_cast<NyDbEntity*>(reinterpret_cast<NyDbObject*>(item.stub()));
}

NyDbObjectId NyObjectContainer::pendingItem(NyDbEntity* entity)
{
  return NyDbObjectId(reinterpret_cast<NyDbStub*>(static_cast<NyDbObject*>(entity)));
}

void NyObjectContainer::releasePending()
{
  if (!m_resident)
    for (const NyDbObjectId& item : *this)
      if (NyDbEntity* entity = pendingEntity(item)) entity->release();
  if (!m_resident) clear();
  m_resident = true;
}

void NyObjectContainer::resetListState()
{
  m_cachedIterator = nullptr;
  m_firstEntityId.setNull();
  m_lastEntityId.setNull();
}

bool NyObjectContainer::ownerIsResident() const
{
  const NyDbObjectImpl* owner = ownerImpl();
  return owner && owner->isDBRO();
}

void NyObjectContainer::makeDbResident()
{
  NyDbObjectImpl* owner = ownerImpl();
  if (m_resident)
  {
    if (!isEmpty() && !begin()->isNull() && begin()->database() != owner->m_id.database())
      throw NyError(eIllegalReplacement);
    return;
  }
  NyDbDatabase* db = owner->m_pDatabase;
  for (NyDbObjectId& item : *this)
  {
    NyDbEntity* entity = pendingEntity(item);
    if (!entity) continue;
    if (!entity->isDBRO())
      db->addNyDbObject(entity, owner->m_id);
    else
    {
      entity->upgradeOpen();
      entity->setOwnerId(owner->m_id);
    }
    item = entity->objectId();
    entity->release();
  }
  m_resident = true;
}

// ---------------------------------------------------------------------------------------------
// NyEntityContainer: entry and traversal

NyDbObjectId NyEntityContainer::ownerId() const
{
  return ownerImpl()->m_id;
}

NyDbDatabase* NyEntityContainer::ownerDatabase() const
{
  return ownerImpl()->m_pDatabase;
}

NyDbObjectIteratorPtr NyEntityContainer::newIterator(bool atBeginning, bool skipErased)
{
  NyDbObjectIteratorPtr iterator;
  if (!m_firstEntityId.isNull())
    iterator = NyDbObjectIterator::newListIterator(m_firstEntityId, m_lastEntityId);
  else if (m_resident)
    iterator = NyDbObjectIterator::newIterator(this);
  else
    iterator = NyDbObjectIterator::newNonResidentIterator(this);
  iterator->start(atBeginning, skipErased);
  return iterator;
}

NyDbObjectId NyEntityContainer::firstEntityId()
{
  if (!m_firstEntityId.isNull()) return m_firstEntityId;
  if (!ownerIsResident() || !m_resident) return NyDbObjectId();
  for (const NyDbObjectId& id : *this)
    if (!id.isNull() && !id.isErased()) return id;
  return NyDbObjectId();
}

NyDbObjectId NyEntityContainer::nextEntityId(const NyDbObjectId& id)
{
  if (id.isNull())
    m_cachedIterator = newIterator(true, false);
  else
  {
    if (!m_cachedIterator) m_cachedIterator = newIterator(true, false);
    if (m_cachedIterator->done() || m_cachedIterator->objectId() != id) m_cachedIterator->seek(id);
    if (!m_cachedIterator->done()) m_cachedIterator->step(true, true);
  }
  while (!m_cachedIterator->done() && m_cachedIterator->objectId().isErased())
    m_cachedIterator->step(true, true);
  return m_cachedIterator->done() ? NyDbObjectId() : m_cachedIterator->objectId();
}

NyDbObjectId NyEntityContainer::prepareForAppend(NyDbEntity* entity)
{
  if (!entity) throw NyError(eNullObjectPointer);
  if (!acceptsClass(entity->isA())) throw NyError(eIllegalEntityType);
  if (!ownerIsResident())
  {
    if (entity->isDBRO()) throw NyError(eOwnerNotInDatabase);
    entity->addRef();
    m_resident = false;
    return pendingItem(entity);
  }
  if (!m_resident) makeDbResident();
  const NyDbObjectId owner = ownerId();
  if (!entity->isDBRO())
    ownerDatabase()->addNyDbObject(entity, owner);
  else if (entity->ownerId().isNull() || entity->isAwaitingTranslation())
  {
    entity->upgradeOpen();
    entity->setOwnerId(owner);
  }
  else if (entity->ownerId() != owner)
  {
    // While a file is read an entity may still name the owner it had in the file.
    if (!ownerDatabase()->isAdjustmentDeferred()) throw NyError(eAlreadyInDb);
    entity->setOwnerId(owner);
  }
  return entity->objectId();
}

void NyEntityContainer::checkForEntry()
{
  buildList(nullptr);
  if (!ownerIsResident() && m_resident && !isEmpty()) throw NyError(eNotInDatabase);
}

NyDbObjectId NyEntityContainer::appendEntity(NyDbEntity* entity)
{
  checkForEntry();
  push_back(prepareForAppend(entity));
  return ownerIsResident() ? entity->objectId() : NyDbObjectId();
}

namespace
{
// The place behind `after` (the front without it): ids for a resident owner, the entity objects
// themselves for a pending one.
template <class List>
typename List::iterator placeAfter(List& list, const NyDbEntity* after, bool ownerResident)
{
  if (!after) return list.begin();
  NyDbObjectId key;
  if (ownerResident)
  {
    key = after->objectId();
    if (key.isNull()) throw NyError(eNotInDatabase);
  }
  else
  {
    if (after->isDBRO()) throw NyError(eOwnerNotInDatabase);
    key = NyDbObjectId(reinterpret_cast<NyDbStub*>(
        const_cast<NyDbObject*>(static_cast<const NyDbObject*>(after))));
  }
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->stub() == key.stub()) return ++it;
  return list.end();
}
} // namespace

NyDbObjectId NyEntityContainer::insertEntity(const NyDbEntity* after, NyDbEntity* entity)
{
  checkForEntry();
  iterator place = placeAfter(*this, after, ownerIsResident());
  const NyDbObjectId item = prepareForAppend(entity);
  m_cachedIterator = nullptr;
  insert(place, item);
  return ownerIsResident() ? entity->objectId() : NyDbObjectId();
}

NyDbObjectId NyEntityContainer::insertEntities(const NyDbEntity* after,
                                               const NyArray<NyDbEntityPtr>& entities)
{
  checkForEntry();
  iterator place = placeAfter(*this, after, ownerIsResident());
  m_cachedIterator = nullptr;
  NyDbObjectId last;
  for (const NyDbEntityPtr& entity : entities)
  {
    const NyDbObjectId item = prepareForAppend(entity.get());
    place = insert(place, item);
    ++place;
    last = entity->objectId();
  }
  return ownerIsResident() ? last : NyDbObjectId();
}

void NyEntityContainer::removeId(const NyDbObjectId& id)
{
  m_cachedIterator = nullptr;
  iterator it = find(id);
  if (it != end()) removeAt(it);
}

int NyEntityContainer::liveIndexOf(const NyDbObjectId& id) const
{
  int live = 0;
  for (const NyDbObjectId& entry : *this)
  {
    if (entry == id) return live;
    if (!entry.isNull() && !entry.isErased()) ++live;
  }
  return -1;
}

void NyEntityContainer::restoreAt(int liveIndex, const NyDbObjectId& id)
{
  int live = 0;
  for (iterator it = begin(); it != end(); ++it)
  {
    if (it->isNull() || it->isErased()) continue;
    if (live == liveIndex)
    {
      if (it->getHandle() != id.getHandle()) insert(it, id);
      return;
    }
    ++live;
  }
  push_back(id);
}

void NyEntityContainer::copyEntitiesFrom(const NyEntityContainer* source)
{
  if (!source) return;
  resetListState();
  releasePending();
  clear();
  NyEntityContainer* from = const_cast<NyEntityContainer*>(source);
  from->buildList(nullptr);
  for (NyDbObjectIteratorPtr it = from->newIterator(true, true); !it->done(); it->step(true, true))
  {
    NyDbEntityPtr entity = it->entity(NyDb::kForRead, false);
    if (!entity) continue;
    NyDbEntityPtr copy = entity->cloneEntity();
    if (copy) appendEntity(copy.get());
  }
}

// ---------------------------------------------------------------------------------------------
// Building the list from the linked-list form

void NyEntityContainer::buildList(NyAuditInfo* auditInfo)
{
  if (m_firstEntityId.isNull()) return;
  const NyDbObjectId first = m_firstEntityId;
  const NyDbObjectId lastStored = m_lastEntityId;
  resetListState();
  clear();
  m_resident = true;
  // Forward along the next links.
  for (NyDbObjectId current = first; !current.isNull();)
  {
    push_back(current);
    NyDbEntityPtr entity;
    try
    {
      entity = openEntity(current, NyDb::kForRead, true);
    }
    catch (const NyError&)
    {
      // An entity that cannot be read ends the forward walk like one that cannot be opened; the
      // loader reports that entity itself.
    }
    if (!entity) break;
    current = entity->nextEntityId();
  }
  const NyDbObjectId collected = isEmpty() ? NyDbObjectId() : *(--end());
  if (collected == lastStored) return;
  NyDbDatabase* db = ownerDatabase();
  if (!auditInfo)
  {
    if (db && db->appServices())
      db->appServices()->warning(NyString(L"Invalid input: ") + handleText(ownerId()));
    return;
  }
  NyString text;
  text.format(L"Last entity %ls does not match to last reference %ls in container",
              handleText(collected).c_str(), handleText(lastStored).c_str());
  NyDbObjectPtr owner = ownerId().openObject();
  auditInfo->printError(owner.get(), text, NyString(L"Invalid"), NyString(L"Repaired"));
  auditInfo->errorsFound(1);
  auditInfo->errorsFixed(1);
  // Backward from the stored last entity until the chain meets what the forward walk found.
  iterator tail = end();
  for (NyDbObjectId current = lastStored; !current.isNull() && current != collected;)
  {
    NyDbEntityPtr entity = openEntity(current, NyDb::kForRead, true);
    if (!entity) break;
    tail = insert(tail, current);
    current = entity->previousEntityId();
  }
}

void NyEntityContainer::afterListRead(NyDbDwgFiler* filer)
{
  NyDbFilerController* controller = filer ? filer->controller() : nullptr;
  buildList(controller ? controller->auditInfo() : nullptr);
}

// ---------------------------------------------------------------------------------------------
// DWG filing

void NyEntityContainer::dwgInList(NyDbDwgFiler* filer)
{
  m_resident = true;
  const int kind = filer->filerType();
  if (kind == NyDb::kUndoFiler) return;
  if (kind == NyDb::kFileFiler && filer->dwgVersion() <= NyDb::kDHL_1015)
  {
    m_firstEntityId = filer->rdSoftPointerId();
    m_lastEntityId = filer->rdSoftPointerId();
    clear();
    afterListRead(filer);
    return;
  }
  const NyInt32 count = filer->rdInt32();
  if (kind == NyDb::kCopyFiler)
  {
    for (NyInt32 i = 0; i < count; ++i)
      filer->rdHardOwnershipId();
    return;
  }
  clear();
  for (NyInt32 i = 0; i < count; ++i)
    push_back(filer->rdHardOwnershipId());
  resetListState();
}

void NyEntityContainer::dwgOutList(NyDbDwgFiler* filer)
{
  buildList(nullptr);
  const int kind = filer->filerType();
  if (kind == NyDb::kUndoFiler) return;
  std::vector<NyDbObjectId> live;
  for (const NyDbObjectId& id : *this)
    if (!id.isNull() && !id.isErased()) live.push_back(id);
  if (kind == NyDb::kFileFiler && filer->dwgVersion() <= NyDb::kDHL_1015)
  {
    filer->wrSoftPointerId(live.empty() ? NyDbObjectId() : live.front());
    filer->wrSoftPointerId(live.empty() ? NyDbObjectId() : live.back());
    for (size_t i = 0; i < live.size(); ++i)
    {
      NyDbEntityPtr entity = openEntity(live[i], NyDb::kForRead, false);
      if (!entity) continue;
      if (!entity->previousEntityId().isNull() || !entity->nextEntityId().isNull())
        if (NyDbDatabase* db = filer->database())
          if (db->appServices())
            db->appServices()->warning(NyString(L"Entity references itself: ") +
                                       handleText(live[i]));
      entity->upgradeOpen();
      entity->setNeighbourIds(i > 0 ? live[i - 1] : NyDbObjectId(),
                              i + 1 < live.size() ? live[i + 1] : NyDbObjectId());
      // Queued for writing, not written: the record itself holds only the two list heads.
      if (NyDwgFileController* files = dynamic_cast<NyDwgFileController*>(filer->controller()))
        files->addReference(live[i], NyDb::kHardOwnership);
    }
    return;
  }
  if (kind == NyDb::kFileFiler)
  {
    // The count first, as the reader takes it: a file's split record puts the count in its data
    // and the ids in its handles either way, and a one-stream filer reads back what it wrote.
    filer->wrInt32(static_cast<NyInt32>(live.size()));
    for (const NyDbObjectId& id : live)
      filer->wrHardOwnershipId(id);
    return;
  }
  if (!m_resident)
  {
    filer->wrInt32(0);
    return;
  }
  const bool everyEntry = kind == kIdXlateFiler;
  std::vector<NyDbObjectId> entries;
  for (const NyDbObjectId& id : *this)
    if (everyEntry || (!id.isNull() && !id.isErased())) entries.push_back(id);
  filer->wrInt32(static_cast<NyInt32>(entries.size()));
  for (const NyDbObjectId& id : entries)
    filer->wrHardOwnershipId(id);
}

void NyEntityContainer::writeUndoList(NyDbDwgFiler* filer) const
{
  filer->wrInt32(static_cast<NyInt32>(count()));
  for (const NyDbObjectId& id : *this)
    filer->wrHardOwnershipId(id);
}

void NyEntityContainer::readUndoList(NyDbDwgFiler* filer)
{
  const NyInt32 n = filer->rdInt32();
  clear();
  for (NyInt32 i = 0; i < n; ++i)
    push_back(filer->rdHardOwnershipId());
  m_resident = true;
  resetListState();
}

void NyEntityContainer::writeOwnedToFile(NyDbDwgFiler* filer)
{
  buildList(nullptr);
  if (filer->filerType() != NyDb::kFileFiler) return;
  for (const NyDbObjectId& id : *this)
    if (NyDbEntityPtr entity = openEntity(id, NyDb::kForRead, false)) entity->dwgOut(filer);
}

// ---------------------------------------------------------------------------------------------
// Property hand-down

template <class Call> void NyEntityContainer::forEachEntity(Call call)
{
  for (NyDbObjectIteratorPtr it = newIterator(true, false); !it->done(); it->step(true, false))
  {
    NyDbEntityPtr entity;
    try
    {
      entity = it->entity(NyDb::kForWrite, true);
    }
    catch (const NyError&)
    {
      continue;
    }
    if (entity) call(entity.get());
  }
}

void NyEntityContainer::setColorIndex(NyUInt16 index)
{
  forEachEntity([&](NyDbEntity* e) { e->setColorIndex(index, false); });
}

void NyEntityContainer::setColor(const NyCmColor& color)
{
  forEachEntity([&](NyDbEntity* e) { e->setColor(color, false); });
}

void NyEntityContainer::setTransparency(NyUInt32 transparency)
{
  forEachEntity([&](NyDbEntity* e) { e->setTransparency(transparency, false); });
}

void NyEntityContainer::setDatabaseDefaults(NyDbDatabase* database)
{
  forEachEntity([&](NyDbEntity* e) { e->setDatabaseDefaults(database, true); });
}

void NyEntityContainer::setLayer(const NyDbObjectId& layerId)
{
  forEachEntity([&](NyDbEntity* e) { e->setLayer(layerId, false, true); });
}

void NyEntityContainer::setLinetype(const NyDbObjectId& linetypeId)
{
  forEachEntity([&](NyDbEntity* e) { e->setLinetype(linetypeId, false); });
}

void NyEntityContainer::setLinetypeScale(double scale)
{
  forEachEntity([&](NyDbEntity* e) { e->setLinetypeScale(scale, false); });
}

void NyEntityContainer::setVisibility(int visibility)
{
  forEachEntity([&](NyDbEntity* e)
                { e->setVisibility(static_cast<NyDb::Visibility>(visibility), false); });
}

void NyEntityContainer::setLineWeight(int weight)
{
  forEachEntity([&](NyDbEntity* e)
                { e->setLineWeight(static_cast<NyDb::LineWeight>(weight), false); });
}

void NyEntityContainer::setPropertiesFrom(const NyDbEntity* source)
{
  forEachEntity([&](NyDbEntity* e) { e->setPropertiesFrom(source, false); });
}

// ---------------------------------------------------------------------------------------------
// Audit

void NyEntityContainer::auditEntities(NyAuditInfo* auditInfo)
{
  buildList(auditInfo);
  const bool fix = auditInfo->fixErrors();
  NyDbObjectPtr owner = ownerId().openObject(NyDb::kForWrite, true);
  int errors = 0;
  std::vector<NyDbObjectId> seen;
  for (NyDbObjectId& entry : *this)
  {
    if (entry.isNull() || entry.isErased()) continue;
    if (std::find(seen.begin(), seen.end(), entry) != seen.end())
    {
      NyString text;
      text.format(L"Multiple entries of reference %ls", handleText(entry).c_str());
      auditInfo->printError(owner.get(), text, NyString(L"Invalid"), NyString(L"Removed"));
      ++errors;
      if (fix) entry.setNull();
      continue;
    }
    seen.push_back(entry);
    NyDbObjectPtr object = entry.openObject(NyDb::kForRead, true);
    if (object && !acceptsClass(object->isA()))
    {
      NyString text;
      text.format(L"Invalid subentity type %ls(%ls)", object->isA()->name().c_str(),
                  handleText(entry).c_str());
      auditInfo->printError(owner.get(), text, NyString(L"Invalid"), NyString(L"Removed"));
      ++errors;
      if (fix) entry.setNull();
    }
  }
  if (!errors) return;
  auditInfo->errorsFound(errors);
  if (fix) auditInfo->errorsFixed(errors);
}

// ---------------------------------------------------------------------------------------------
// NyEntitySeqEndContainer

template <class Call> void NyEntitySeqEndContainer::onSequenceEnd(Call call)
{
  if (NyDbEntityPtr end = openEntity(m_sequenceEndId, NyDb::kForWrite, true)) call(end.get());
}

#define NY_SEQEND_PASS(signature, base, call)                                                      \
  void NyEntitySeqEndContainer::signature                                                          \
  {                                                                                                \
    NyEntityContainer::base;                                                                       \
    onSequenceEnd([&](NyDbEntity* e) { e->call; });                                                \
  }
NY_SEQEND_PASS(setColorIndex(NyUInt16 index), setColorIndex(index), setColorIndex(index, false))
NY_SEQEND_PASS(setColor(const NyCmColor& color), setColor(color), setColor(color, false))
NY_SEQEND_PASS(setTransparency(NyUInt32 value), setTransparency(value),
               setTransparency(value, false))
NY_SEQEND_PASS(setDatabaseDefaults(NyDbDatabase* db), setDatabaseDefaults(db),
               setDatabaseDefaults(db, false))
NY_SEQEND_PASS(setLayer(const NyDbObjectId& id), setLayer(id), setLayer(id, false, true))
NY_SEQEND_PASS(setLinetype(const NyDbObjectId& id), setLinetype(id), setLinetype(id, false))
NY_SEQEND_PASS(setLinetypeScale(double scale), setLinetypeScale(scale),
               setLinetypeScale(scale, false))
NY_SEQEND_PASS(setVisibility(int v), setVisibility(v),
               setVisibility(static_cast<NyDb::Visibility>(v), false))
NY_SEQEND_PASS(setLineWeight(int w), setLineWeight(w),
               setLineWeight(static_cast<NyDb::LineWeight>(w), false))
NY_SEQEND_PASS(setPropertiesFrom(const NyDbEntity* source), setPropertiesFrom(source),
               setPropertiesFrom(source, false))
#undef NY_SEQEND_PASS

NyDbObjectId NyEntitySeqEndContainer::nextEntityId(const NyDbObjectId& id)
{
  if (!id.isNull() && id == m_sequenceEndId) return NyDbObjectId();
  const NyDbObjectId next = NyEntityContainer::nextEntityId(id);
  return next.isNull() ? m_sequenceEndId : next;
}

void NyEntitySeqEndContainer::ensureSequenceEnd()
{
  const NyDbObjectId owner = ownerId();
  if (!m_sequenceEndId.isNull() || !owner.isValid() || owner.isErased()) return;
  if (!NyDbSequenceEnd::desc())
    throw NyError(NyString("NyDbNyDbSequenceEndis not loaded", CP_CURRENT));
  NyDbObjectPtr made = NyDbSequenceEnd::desc()->create();
  NyDbSequenceEnd* end = NyDbSequenceEnd::cast(made.get());
  if (!end) throw NyError(eNotThatKindOfClass);
  NyDbObjectPtr ownerObject = owner.openObject(NyDb::kForRead);
  if (NyDbEntity* ownerEntity = NyDbEntity::cast(ownerObject.get()))
    end->setPropertiesFrom(ownerEntity, false);
  m_sequenceEndId = ownerDatabase()->addNyDbObject(end, owner);
}

void NyEntitySeqEndContainer::audit(NyAuditInfo* auditInfo)
{
  auditEntities(auditInfo);
  if (!needsSequenceEnd() && m_sequenceEndId.isNull()) return;
  NyDbObjectPtr end = m_sequenceEndId.openObject(NyDb::kForRead, true);
  if (end && NyDbSequenceEnd::cast(end.get())) return;
  end = nullptr;
  NyDbObjectPtr owner = ownerId().openObject(NyDb::kForWrite, true);
  auditInfo->errorsFound(1);
  auditInfo->printError(owner.get(), NyString(L"Entry object SEQEND"), NyString(L"Invalid"),
                        NyString(L"Created"));
  if (!auditInfo->fixErrors()) return;
  if (owner) owner->assertWriteEnabled();
  m_sequenceEndId.setNull();
  ensureSequenceEnd();
  auditInfo->errorsFixed(1);
}

void NyEntitySeqEndContainer::dwgInSeqEnd(NyDbDwgFiler* filer)
{
  dwgInList(filer);
  m_sequenceEndId = filer->rdHardOwnershipId();
  if (filer->filerType() == NyDb::kCopyFiler) m_sequenceEndId.setNull();
}

void NyEntitySeqEndContainer::dwgOutSeqEnd(NyDbDwgFiler* filer)
{
  dwgOutList(filer);
  filer->wrHardOwnershipId(m_sequenceEndId);
}
