// NyDbSortentsTable: recorded sort handles and the cached draw order of a block, draw-order
// edits, DWG and DXF filing, and the sorted-entities iterator.
#include "NyDbSortentsTable.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDwgFiler.h"
#include "NyDbObjectIterator.h"
#include "NyDbSortentsTableImpl.h"
#include "NyDbStub.h"

#include <algorithm>
#include <set>

NY_DB_CONS_DEFINE_MEMBERS(NyDbSortentsTable, NyDbObject, L"AcDbSortentsTable", NyDb::kDHL_1013, 0,
                          0x8000, L"SORTENTSTABLE", L"VuduvuROZ Classes", 0x180)
NY_NO_CONS_DEFINE_MEMBERS(NyDbSortedEntitiesIterator, NyRxObject)

namespace
{
NyDbBlockEntityLister g_blockEntityLister = nullptr;

NyUInt64 ownHandle(const NyDbObjectId& id)
{
  return id.getHandle().value();
}

// The block's entities in list order, erased ones included: through an installed lister, else
// through the block record's own iterator.
std::vector<NyDbObjectId> blockEntities(const NyDbObjectId& blockId)
{
  if (g_blockEntityLister) return g_blockEntityLister(blockId);
  std::vector<NyDbObjectId> ids;
  NyDbObjectPtr object = blockId.openObject(NyDb::kForRead);
  const NyDbBlockTableRecord* block =
      NyDbBlockTableRecord::desc() ? NyDbBlockTableRecord::cast(object.get()) : nullptr;
  if (!block) return ids;
  for (NyDbObjectIteratorPtr it = block->newIterator(true, false); !it->done();
       it->step(true, false))
    ids.push_back(it->objectId());
  return ids;
}

// Filer kinds whose copy of a table starts without entries.
constexpr int kDeepCloneFilerType = 6;
constexpr int kWblockCloneFilerType = 9;
} // namespace

void nyDbSetBlockEntityLister(NyDbBlockEntityLister lister)
{
  g_blockEntityLister = lister;
}

bool nySortPairLess(const NySortPair& a, const NySortPair& b)
{
  const NyUInt64 sa = a.sortHandle.value();
  const NyUInt64 sb = b.sortHandle.value();
  if (sa != sb) return sa < sb;
  const NyUInt64 ha = ownHandle(a.entityId);
  const NyUInt64 hb = ownHandle(b.entityId);
  if (ha == 0 || hb == 0) return false;
  const NyUInt64 ka = sa == ha ? sa - 1 : sa;
  const NyUInt64 kb = sb == hb ? sb - 1 : sb;
  return ka < kb;
}

// ---------------------------------------------------------------------------------------------
// NyDbSortentsTableImpl

NyDbObjectId NyDbSortentsTableImpl::blockId()
{
  if (m_blockId.isValid()) return m_blockId;
  const NyDbObjectId ownerId = m_id.isNull() ? NyDbObjectId() : m_id.stub()->ownerId();
  NyDbObjectPtr owner = ownerId.safeOpenObject(NyDb::kForRead);
  const NyDbObjectId grandOwner = owner->ownerId();
  if (!grandOwner.isNull() && !grandOwner.openObject(NyDb::kForRead).isNull())
    m_blockId = grandOwner;
  return m_blockId;
}

void NyDbSortentsTableImpl::dropFromHandleLists(const NyDbObjectId& id, NyUInt64 handle)
{
  auto key = m_entitiesByHandle.find(handle);
  if (key == m_entitiesByHandle.end()) return;
  std::vector<NyDbObjectId>& list = key->second;
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  if (list.empty()) m_entitiesByHandle.erase(key);
}

void NyDbSortentsTableImpl::setSortHandle(const NyDbHandle& sortHandle, const NyDbObjectId& id)
{
  auto entry = m_handleByEntity.find(id);
  if (entry != m_handleByEntity.end()) dropFromHandleLists(id, entry->second.value());
  m_entitiesByHandle[sortHandle.value()].push_back(id);
  m_handleByEntity[id] = sortHandle;
}

void NyDbSortentsTableImpl::buildMaps()
{
  if (m_mapsValid) return;
  for (const NySortPair& pair : m_order)
    if (pair.sortHandle.value() != ownHandle(pair.entityId))
      setSortHandle(pair.sortHandle, pair.entityId);
  m_mapsValid = true;
}

void NyDbSortentsTableImpl::clearMaps()
{
  m_handleByEntity.clear();
  m_entitiesByHandle.clear();
  m_mapsValid = false;
}

void NyDbSortentsTableImpl::invalidateOrder()
{
  buildMaps();
  m_order.clear();
}

NyDbHandle NyDbSortentsTableImpl::sortHandleOf(const NyDbObjectId& id)
{
  buildMaps();
  auto entry = m_handleByEntity.find(id);
  return entry != m_handleByEntity.end() ? entry->second : id.getHandle();
}

size_t NyDbSortentsTableImpl::findEntity(const NyDbObjectId& id) const
{
  for (size_t i = 0; i < m_order.size(); ++i)
    if (m_order[i].entityId == id) return i;
  return m_order.size();
}

void NyDbSortentsTableImpl::updateOrder()
{
  const NyDbObjectId block = blockId();
  block.safeOpenObject(NyDb::kForRead);
  if (!m_order.empty()) return;
  std::vector<NyDbObjectId> ids = blockEntities(block);
  std::stable_sort(ids.begin(), ids.end(),
                   [](const NyDbObjectId& a, const NyDbObjectId& b)
                   { return ownHandle(a) < ownHandle(b); });
  if (ids.empty()) return;

  // Mark the block entities that carry a recorded handle; recorded entities that are no longer
  // in the block leave the handle lists (their entries stay).
  std::vector<bool> recorded(ids.size(), false);
  auto entry = m_handleByEntity.begin();
  for (size_t i = 0; i < ids.size(); ++i)
  {
    const NyUInt64 h = ownHandle(ids[i]);
    while (entry != m_handleByEntity.end() && ownHandle(entry->first) < h)
    {
      dropFromHandleLists(entry->first, entry->second.value());
      ++entry;
    }
    if (entry != m_handleByEntity.end() && ownHandle(entry->first) == h)
    {
      recorded[i] = true;
      ++entry;
    }
  }
  for (; entry != m_handleByEntity.end(); ++entry)
    dropFromHandleLists(entry->first, entry->second.value());

  // Merge the entities at their own handles with the recorded ones at their sort handles.
  m_order.reserve(ids.size());
  size_t i = 0;
  auto key = m_entitiesByHandle.begin();
  auto takeKey = [&]
  {
    for (const NyDbObjectId& id : key->second)
      if (id.isValid()) m_order.push_back(NySortPair{NyDbHandle(key->first), id});
    ++key;
  };
  while (i < ids.size() && key != m_entitiesByHandle.end())
  {
    const NyUInt64 h = ownHandle(ids[i]);
    if (h <= key->first)
    {
      if (!recorded[i]) m_order.push_back(NySortPair{NyDbHandle(h), ids[i]});
      ++i;
    }
    else
      takeKey();
  }
  for (; i < ids.size(); ++i)
    if (!recorded[i]) m_order.push_back(NySortPair{NyDbHandle(ownHandle(ids[i])), ids[i]});
  while (key != m_entitiesByHandle.end())
    takeKey();
}

// ---------------------------------------------------------------------------------------------
// NyDbSortentsTable: reading the order

NyDbSortentsTable::NyDbSortentsTable() : NyDbObject(new NyDbSortentsTableImpl()) {}

NyDbSortentsTable::NyDbSortentsTable(NyDbSortentsTableImpl* impl) : NyDbObject(impl) {}

NyDbSortentsTableImpl* NyDbSortentsTable::tableImpl() const
{
  return static_cast<NyDbSortentsTableImpl*>(impl());
}

NyDbObjectId NyDbSortentsTable::blockId() const
{
  assertReadEnabled();
  return tableImpl()->blockId();
}

NyDbHandle NyDbSortentsTable::getSortHandle(const NyDbObjectId& entityId) const
{
  return tableImpl()->sortHandleOf(entityId);
}

bool NyDbSortentsTable::firstEntityIsDrawnBeforeSecond(const NyDbObjectId& first,
                                                       const NyDbObjectId& second) const
{
  assertReadEnabled();
  return getSortHandle(first).value() < getSortHandle(second).value();
}

void NyDbSortentsTable::getFullDrawOrder(NyDbObjectIdArray& ids, bool) const
{
  assertReadEnabled();
  ids.setLogicalLength(0);
  NyDbSortedEntitiesIteratorPtr it = NyDbSortedEntitiesIterator::create(
      const_cast<NyDbSortentsTable*>(this), tableImpl()->blockId(), true, true);
  for (; !it->done(); it->step())
    ids.append(it->objectId());
}

void NyDbSortentsTable::getRelativeDrawOrder(NyDbObjectIdArray& ids, bool) const
{
  assertReadEnabled();
  NyDbSortentsTableImpl* table = tableImpl();
  table->buildMaps();
  std::vector<NySortPair> keyed;
  bool anyRecorded = false;
  for (const NyDbObjectId& id : ids)
  {
    anyRecorded = anyRecorded || table->m_handleByEntity.count(id) != 0;
    keyed.push_back(NySortPair{table->sortHandleOf(id), id});
  }
  std::sort(keyed.begin(), keyed.end(),
            [anyRecorded](const NySortPair& a, const NySortPair& b)
            {
              return anyRecorded ? a.sortHandle.value() < b.sortHandle.value()
                                 : ownHandle(a.entityId) < ownHandle(b.entityId);
            });
  for (size_t i = 0; i < keyed.size(); ++i)
    ids[static_cast<NyDbObjectIdArray::size_type>(i)] = keyed[i].entityId;
}

void NyDbSortentsTable::getSortHandlePairs(NySortPairArray& pairs) const
{
  assertReadEnabled();
  tableImpl()->updateOrder();
  pairs = tableImpl()->m_order;
}

// ---------------------------------------------------------------------------------------------
// Draw-order edits

void NyDbSortentsTable::moveBelow(const NyDbObjectIdArray& ids, const NyDbObjectId& reference)
{
  if (ids.isEmpty()) throw NyError(eInvalidInput);
  assertWriteEnabled(true, true);
  NyDbSortentsTableImpl* table = tableImpl();
  table->updateOrder();
  NySortPairArray& order = table->m_order;
  size_t t = table->findEntity(reference);
  if (t == order.size()) throw NyError(eInvalidInput);
  const size_t limit = t; // positions below t - 1
  for (const NyDbObjectId& id : ids)
  {
    size_t p = 0;
    while (p + 1 < limit && !(order[p].entityId == id))
      ++p;
    if (p + 1 < limit)
    {
      for (; p + 1 < t; ++p)
        std::swap(order[p].entityId, order[p + 1].entityId);
      continue;
    }
    for (p = t; p < order.size() && !(order[p].entityId == id); ++p)
    {
    }
    if (p == order.size()) continue;
    ++t;
    for (; p > t - 1; --p)
      std::swap(order[p].entityId, order[p - 1].entityId);
  }
  table->clearMaps();
}

void NyDbSortentsTable::moveAbove(const NyDbObjectIdArray& ids, const NyDbObjectId& reference)
{
  if (ids.isEmpty()) throw NyError(eInvalidInput);
  assertWriteEnabled(true, true);
  NyDbSortentsTableImpl* table = tableImpl();
  table->updateOrder();
  NySortPairArray& order = table->m_order;
  const size_t found = table->findEntity(reference);
  if (found == order.size()) throw NyError(eInvalidInput);
  long t = static_cast<long>(found);
  const long limit = t + 1;
  const long size = static_cast<long>(order.size());
  for (NyDbObjectIdArray::size_type n = ids.length(); n > 0; --n)
  {
    const NyDbObjectId& id = ids[n - 1];
    long p = size - 1;
    while (p > limit && !(order[p].entityId == id))
      --p;
    if (p > limit)
    {
      for (; p > t + 1; --p)
        std::swap(order[p].entityId, order[p - 1].entityId);
      continue;
    }
    for (p = t; p >= 0 && !(order[p].entityId == id); --p)
    {
    }
    if (p < 0) continue;
    --t;
    for (; p < t + 1; ++p)
      std::swap(order[p].entityId, order[p + 1].entityId);
  }
  table->clearMaps();
}

void NyDbSortentsTable::moveToBottom(const NyDbObjectIdArray& ids)
{
  assertWriteEnabled(true, true);
  tableImpl()->updateOrder();
  for (const NySortPair& pair : tableImpl()->m_order)
    if (!ids.contains(pair.entityId))
    {
      const NyDbObjectId reference = pair.entityId;
      moveBelow(ids, reference);
      return;
    }
}

void NyDbSortentsTable::moveToTop(const NyDbObjectIdArray& ids)
{
  assertWriteEnabled(true, true);
  tableImpl()->updateOrder();
  const NySortPairArray& order = tableImpl()->m_order;
  for (size_t i = order.size(); i > 0; --i)
    if (!ids.contains(order[i - 1].entityId))
    {
      const NyDbObjectId reference = order[i - 1].entityId;
      moveAbove(ids, reference);
      return;
    }
}

void NyDbSortentsTable::swapOrder(const NyDbObjectId& first, const NyDbObjectId& second)
{
  assertWriteEnabled(true, true);
  NyDbSortentsTableImpl* table = tableImpl();
  table->updateOrder();
  // Entities outside the order cannot swap; an entity swapped with itself stays.
  if (table->findEntity(first) == table->m_order.size() ||
      table->findEntity(second) == table->m_order.size())
    throw NyError(eInvalidInput);
  if (first == second) return;
  table->buildMaps();
  auto takeHandle = [table](const NyDbObjectId& id)
  {
    auto entry = table->m_handleByEntity.find(id);
    if (entry == table->m_handleByEntity.end()) return id.getHandle();
    const NyDbHandle h = entry->second;
    table->m_handleByEntity.erase(entry);
    table->m_entitiesByHandle.erase(h.value());
    return h;
  };
  const NyDbHandle ha = takeHandle(first);
  const NyDbHandle hb = takeHandle(second);
  table->setSortHandle(hb, first);
  table->setSortHandle(ha, second);
  NySortPairArray& order = table->m_order;
  auto place = [&order](const NyDbHandle& h)
  {
    return std::lower_bound(order.begin(), order.end(), NySortPair{h, NyDbObjectId()},
                            nySortPairLess);
  };
  auto a = place(ha);
  auto b = place(hb);
  if (a != order.end() && b != order.end()) std::swap(a->entityId, b->entityId);
}

void NyDbSortentsTable::setRelativeDrawOrder(const NyDbObjectIdArray& ids)
{
  assertWriteEnabled(true, true);
  NyDbSortentsTableImpl* table = tableImpl();
  table->updateOrder();
  NySortPairArray& order = table->m_order;
  if (order.empty()) return;
  table->buildMaps();
  std::vector<size_t> positions;
  std::set<size_t> taken;
  for (const NyDbObjectId& id : ids)
  {
    const NySortPair key{table->sortHandleOf(id), id};
    auto it = std::lower_bound(order.begin(), order.end(), key, nySortPairLess);
    // Among entries of an equal key, the one that holds this very entity.
    while (it != order.end() && !nySortPairLess(key, *it) && !(it->entityId == id))
      ++it;
    if (it == order.end() || nySortPairLess(key, *it)) throw NyError(eKeyNotFound);
    const size_t position = static_cast<size_t>(it - order.begin());
    if (!taken.insert(position).second) throw NyError(eDuplicateKey);
    positions.push_back(position);
  }
  std::sort(positions.begin(), positions.end());
  for (size_t i = 0; i < positions.size(); ++i)
    order[positions[i]].entityId = ids[static_cast<NyDbObjectIdArray::size_type>(i)];
  table->clearMaps();
}

void NyDbSortentsTable::setSortHandlePairs(const NySortPairArray& pairs)
{
  assertWriteEnabled(true, true);
  NyDbSortentsTableImpl* table = tableImpl();
  std::vector<NyDbStub*> ids;
  for (const NySortPair& pair : pairs)
    ids.push_back(pair.entityId.stub());
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) throw NyError(eDuplicateKey);
  const NyDbObjectId block = table->blockId();
  block.safeOpenObject(NyDb::kForRead);
  std::set<NyDbStub*> live;
  for (const NyDbObjectId& id : blockEntities(block))
    if (!id.isErased()) live.insert(id.stub());
  for (NyDbStub* stub : ids)
    if (!live.count(stub)) throw NyError(eInvalidInput);
  NySortPairArray sorted = pairs;
  std::sort(sorted.begin(), sorted.end(), nySortPairLess);
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].sortHandle == sorted[i - 1].sortHandle) throw NyError(eInvalidInput);
  table->m_order = sorted;
  table->clearMaps();
}

// ---------------------------------------------------------------------------------------------
// Filing

void NyDbSortentsTable::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  NyDbSortentsTableImpl* table = tableImpl();
  const int type = static_cast<int>(filer->filerType());
  if (type == kDeepCloneFilerType || type == kWblockCloneFilerType)
  {
    filer->wrInt32(0);
    filer->wrSoftPointerId(table->m_blockId);
    return;
  }
  table->buildMaps();
  filer->wrInt32(static_cast<NyInt32>(table->m_handleByEntity.size()));
  filer->wrSoftPointerId(table->m_blockId);
  for (const auto& entry : table->m_handleByEntity)
  {
    filer->wrDbHandle(entry.second);
    filer->wrSoftPointerId(entry.first);
  }
}

NyResult NyDbSortentsTable::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbSortentsTableImpl* table = tableImpl();
  // The pairs are recorded as they are read: a count larger than the data ends in the filer's
  // end-of-data error without anything allocated for it.
  const NyUInt32 count = static_cast<NyUInt32>(filer->rdInt32());
  table->m_order.clear();
  table->clearMaps();
  table->m_blockId = filer->rdSoftPointerId();
  for (NyUInt32 i = 0; i < count; ++i)
  {
    const NyDbHandle sortHandle = filer->rdDbHandle();
    table->setSortHandle(sortHandle, filer->rdSoftPointerId());
  }
  table->m_mapsValid = true;
  return eOk;
}

void NyDbSortentsTable::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  NyDbSortentsTableImpl* table = tableImpl();
  filer->wrSubclassMarker(NyString(L"AcDbSortentsTable"));
  filer->wrObjectId(330, table->blockId());
  table->buildMaps();
  for (const auto& entry : table->m_handleByEntity)
  {
    filer->wrObjectId(331, entry.first);
    filer->wrHandle(5, entry.second);
  }
}

NyResult NyDbSortentsTable::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbSortentsTable"))) return eOk;
  NyDbSortentsTableImpl* table = tableImpl();
  NyDbObjectId current;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 330:
      table->m_blockId = filer->rdObjectId();
      break;
    case 331:
      current = filer->rdObjectId();
      break;
    case 5:
      table->setSortHandle(filer->rdHandle(), current);
      break;
    default:
      break;
    }
  }
  table->m_mapsValid = true;
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// NyDbSortedEntitiesIterator

namespace
{
class SortedEntitiesIterator : public NyDbSortedEntitiesIterator
{
public:
  explicit SortedEntitiesIterator(NyDbSortentsTable* table) : m_pTable(table) {}

  void start(bool atBeginning, bool skipErased) override
  {
    NyDbSortentsTableImpl* table = m_pTable->tableImpl();
    table->updateOrder();
    if (!atBeginning && table->m_order.empty()) throw NyError(eInvalidIndex);
    m_forward = atBeginning;
    m_skipErased = skipErased;
    m_pos = atBeginning ? 0 : static_cast<long>(table->m_order.size()) - 1;
    skip(m_forward, m_skipErased);
  }
  bool done() const override { return m_forward ? m_pos >= size() : m_pos < 0; }
  NyDbObjectId objectId() const override
  {
    if (!inside()) return NyDbObjectId();
    return order()[static_cast<size_t>(m_pos)].entityId;
  }
  NyDbObjectPtr entity(NyDb::OpenMode mode, bool openErased) const override
  {
    const NyDbObjectId id = objectId();
    return id.isNull() ? NyDbObjectPtr() : id.openObject(mode, openErased);
  }
  void step(bool forward, bool skipErased) override
  {
    // The position never leaves the order by more than one place either side.
    if (forward ? m_pos < size() : m_pos >= 0) m_pos += forward ? 1 : -1;
    skip(forward, skipErased);
  }
  bool seek(const NyDbObjectId& id) override
  {
    if (id.isNull())
      m_pos = 0;
    else
    {
      NyDbSortentsTableImpl* table = m_pTable->tableImpl();
      const NySortPair probe{table->sortHandleOf(id), NyDbObjectId()};
      const NySortPairArray& entries = order();
      m_pos = static_cast<long>(
          std::lower_bound(entries.begin(), entries.end(), probe, nySortPairLess) -
          entries.begin());
    }
    skip(m_forward, m_skipErased);
    return true;
  }
  void seek(const NyDbObjectId& id, bool forward, bool skipErased) override
  {
    m_pTable->tableImpl()->updateOrder();
    m_forward = forward;
    m_skipErased = skipErased;
    seek(id);
  }

private:
  const NySortPairArray& order() const { return m_pTable->tableImpl()->m_order; }
  long size() const { return static_cast<long>(order().size()); }
  bool inside() const { return m_pos >= 0 && m_pos < size(); }
  void skip(bool forward, bool skipErased)
  {
    while (inside())
    {
      const NyDbObjectId& id = order()[static_cast<size_t>(m_pos)].entityId;
      if (!id.isNull() && !(skipErased && id.isErased())) break;
      m_pos += forward ? 1 : -1;
    }
  }

  NyDbSortentsTablePtr m_pTable;
  long m_pos = 0;
  bool m_forward = true;
  bool m_skipErased = true;
};
} // namespace

NyDbSortedEntitiesIteratorPtr NyDbSortedEntitiesIterator::create(NyDbSortentsTable* table,
                                                                 const NyDbObjectId& blockId,
                                                                 bool atBeginning, bool skipErased)
{
  table->tableImpl()->setBlockId(blockId);
  NyDbSortedEntitiesIteratorPtr it =
      NyRxObjectImpl<SortedEntitiesIterator, NyDbSortedEntitiesIterator>::createObject(table);
  it->start(atBeginning, skipErased);
  return it;
}
