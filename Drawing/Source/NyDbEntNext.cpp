// NyDbEntNext: the entity navigation of a database and the two-block handle-order iterator.
#include "NyDbEntNext.h"

#include "NyDbBlockReference.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbEntity.h"

namespace NyDbEntNextImpl
{
namespace
{
NyDbObjectIteratorPtr blockIterator(const NyDbObjectId& blockId)
{
  NyDbBlockTableRecordPtr block(blockId.openObject(NyDb::kForRead).get());
  if (block.isNull() || !block->isKindOf(NyDbBlockTableRecord::desc()))
    return NyDbObjectIteratorPtr();
  return block->newIterator(true, false);
}

bool isDone(const NyDbObjectIteratorPtr& iter)
{
  return iter.isNull() || iter->done();
}
} // namespace

ObjectIterator::ObjectIterator(const NyDbObjectId& blockA, const NyDbObjectId& blockB,
                               NyDbHandle startHandle)
    : m_startHandle(startHandle), m_iterA(blockIterator(blockA)), m_iterB(blockIterator(blockB))
{
}

ObjectIterator::~ObjectIterator() = default;

NyDbObjectIteratorPtr ObjectIterator::create(const NyDbObjectId& blockA, const NyDbObjectId& blockB,
                                             NyDbHandle startHandle)
{
  return NyDbObjectIteratorPtr(
      new NyRxObjectImpl<ObjectIterator, NyDbObjectIterator>(blockA, blockB, startHandle),
      kNyRxObjAttach);
}

void ObjectIterator::skipBelow(NyDbObjectIterator* iter, NyDbHandle handle, bool skipErased)
{
  while (!iter->done() && iter->objectId().getHandle() < handle)
    iter->step(true, skipErased);
}

void ObjectIterator::select()
{
  const bool doneA = isDone(m_iterA);
  const bool doneB = isDone(m_iterB);
  if (doneA)
    m_current = doneB ? NyDbObjectId() : m_iterB->objectId();
  else if (doneB)
    m_current = m_iterA->objectId();
  else
  {
    const NyDbObjectId a = m_iterA->objectId();
    const NyDbObjectId b = m_iterB->objectId();
    // On equal handles the second block's entity wins.
    m_current = a.getHandle() < b.getHandle() ? a : b;
  }
}

void ObjectIterator::start(bool atBeginning, bool skipErased)
{
  for (NyDbObjectIterator* iter : {m_iterA.get(), m_iterB.get()})
    if (iter)
    {
      iter->start(atBeginning, skipErased);
      skipBelow(iter, m_startHandle, skipErased);
    }
  select();
}

bool ObjectIterator::done() const
{
  return isDone(m_iterA) && isDone(m_iterB);
}

NyDbObjectId ObjectIterator::objectId() const
{
  return m_current;
}

NyDbEntityPtr ObjectIterator::entity(NyDb::OpenMode openMode, bool openErased)
{
  if (m_current.isNull()) return NyDbEntityPtr();
  NyDbObjectPtr object;
  if (m_current.openObject(object, openMode, openErased) != eOk) return NyDbEntityPtr();
  return NyDbEntityPtr(NyDbEntity::cast(object.get()));
}

void ObjectIterator::step(bool forward, bool skipErased)
{
  const NyDbHandle current = m_current.getHandle();
  for (NyDbObjectIterator* iter : {m_iterA.get(), m_iterB.get()})
    if (iter && !iter->done() && iter->objectId().getHandle() <= current)
      iter->step(forward, skipErased);
  select();
}

bool ObjectIterator::seek(const NyDbObjectId& id)
{
  const NyDbHandle handle = id.getHandle();
  for (NyDbObjectIterator* iter : {m_iterA.get(), m_iterB.get()})
    if (iter)
    {
      iter->start(true, false);
      skipBelow(iter, handle, false);
    }
  select();
  return m_current == id;
}

bool ObjectIterator::seek(const NyDbEntity* entity)
{
  return entity && seek(entity->objectId());
}
} // namespace NyDbEntNextImpl

// ---------------------------------------------------------------------------------------------
// Navigation

namespace
{
struct Spaces
{
  NyDbObjectId model;
  NyDbObjectId paper;
};

Spaces spacesOf(NyDbDatabase* database)
{
  Spaces spaces;
  NyDbObjectPtr object = database->getBlockTableId().openObject();
  if (NyDbBlockTable* table = NyDbBlockTable::cast(object.get()))
  {
    spaces.model = table->modelSpaceId();
    spaces.paper = table->paperSpaceId();
  }
  return spaces;
}

// The entity after `after` in the block (the first one for the null id), erased ones skipped;
// null past the last. `atEnd` asks for the last entity instead.
NyDbObjectId blockNext(const NyDbObjectId& blockId, const NyDbObjectId& after, bool atEnd = false)
{
  NyDbObjectPtr object = blockId.openObject(NyDb::kForRead, true);
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) return NyDbObjectId();
  NyDbObjectIteratorPtr iter = block->newIterator(!atEnd, true);
  if (!atEnd && !after.isNull())
  {
    if (!iter->seek(after)) return NyDbObjectId();
    iter->step(true, true);
  }
  return iter->done() ? NyDbObjectId() : iter->objectId();
}

// The attribute after `after` of a block reference (the first for the null id); null past the
// last or when the reference has none.
NyDbObjectId attributeAfter(const NyDbBlockReference* reference, const NyDbObjectId& after)
{
  const std::vector<NyDbObjectId> attributes = reference->attributeIds();
  auto it = attributes.begin();
  if (!after.isNull())
  {
    while (it != attributes.end() && *it != after)
      ++it;
    if (it == attributes.end()) return NyDbObjectId();
    ++it;
  }
  return it == attributes.end() ? NyDbObjectId() : *it;
}

bool above(const NyDbObjectId& id, NyDbHandle mark)
{
  return !id.isNull() && id.getHandle() > mark;
}
bool below(const NyDbObjectId& id, NyDbHandle mark)
{
  return !id.isNull() && id.getHandle() < mark;
}

NyDbDatabaseImpl* checkedImpl(NyDbDatabase* database)
{
  if (!database) throw NyError(eNoDatabase);
  return database->dbImpl();
}
} // namespace

NyDbObjectId nyDbEntFirst(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = checkedImpl(database);
  const Spaces spaces = spacesOf(database);
  const NyDbObjectId m = blockNext(spaces.model, NyDbObjectId());
  const NyDbObjectId p = blockNext(spaces.paper, NyDbObjectId());
  const NyDbHandle mark = db->m_entHandleMark;
  if (db->m_entSpaceId == spaces.model)
  {
    if (above(p, mark)) return p;
    if (above(m, mark)) return m;
  }
  else
  {
    if (above(m, mark)) return m;
    if (above(p, mark)) return p;
  }
  if (!m.isNull() && !p.isNull()) return m.getHandle() < p.getHandle() ? m : p;
  return m.isNull() ? p : m;
}

NyDbObjectId nyDbEntNext(const NyDbObjectId& id, NyDbDatabase* database)
{
  if (id.isNull() || !id.isValid()) return nyDbEntFirst(database);
  NyDbDatabaseImpl* db = checkedImpl(database);

  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  if (!NyDbEntity::cast(object.get())) return NyDbObjectId();
  if (const NyDbBlockReference* reference = NyDbBlockReference::cast(object.get()))
    if (!id.isErased())
    {
      const NyDbObjectId first = attributeAfter(reference, NyDbObjectId());
      if (!first.isNull()) return first;
    }

  NyDbObjectId current = id;
  NyDbObjectId ownerId = object->ownerId();
  object = nullptr;
  NyDbObjectPtr owner = ownerId.openObject(NyDb::kForRead, true);
  if (const NyDbBlockReference* reference = NyDbBlockReference::cast(owner.get()))
  {
    const NyDbObjectId next = attributeAfter(reference, current);
    if (!next.isNull()) return next;
    // Past the last attribute the walk goes on after the reference in its block.
    current = ownerId;
    ownerId = owner->ownerId();
  }
  owner = nullptr;

  const Spaces spaces = spacesOf(database);
  if (ownerId != spaces.model && ownerId != spaces.paper) return blockNext(ownerId, current);

  const NyDbHandle mark = db->m_entHandleMark;
  const bool old = current.getHandle() < mark;
  if (old)
  {
    const NyDbObjectId next = blockNext(ownerId, current);
    if (below(next, mark)) return next;
    if (ownerId != db->m_entSpaceId)
    {
      const NyDbObjectId first = blockNext(db->m_entSpaceId, NyDbObjectId());
      if (below(first, mark)) return first;
    }
  }
  if (db->handseed() <= mark) return NyDbObjectId();

  if (db->m_entNextIterator.isNull())
    db->m_entNextIterator =
        NyDbEntNextImpl::ObjectIterator::create(spaces.model, spaces.paper, mark);
  NyDbObjectIterator* iter = static_cast<NyDbObjectIterator*>(db->m_entNextIterator.get());
  if (old)
    iter->start(true, true);
  else
  {
    if (iter->objectId() != current) iter->seek(current);
    iter->step(true, true);
  }
  return iter->done() ? NyDbObjectId() : iter->objectId();
}

NyDbObjectId nyDbEntLast(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = checkedImpl(database);
  NyDbObjectId& last = db->m_entLastId;
  if (last.isNull() || last.isErased())
  {
    const Spaces spaces = spacesOf(database);
    const NyDbObjectId m = blockNext(spaces.model, NyDbObjectId(), true);
    const NyDbObjectId p = blockNext(spaces.paper, NyDbObjectId(), true);
    if (!m.isNull() && !p.isNull())
      last = m.getHandle() > p.getHandle() ? m : p;
    else
      last = m.isNull() ? p : m;
    if (below(last, db->m_entHandleMark))
    {
      if (!p.isNull() && db->m_entSpaceId == spaces.paper)
        last = p;
      else if (!m.isNull())
        last = m;
    }
  }
  return last;
}

NyResult nyDbSetEntLast(const NyDbObjectId& id)
{
  NyDbDatabase* database = id.database();
  if (!database) return eNoDatabase;
  database->dbImpl()->m_entLastId = id;
  return eOk;
}
