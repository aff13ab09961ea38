// NyDbSymbolTable: the record store with its lazily sorted name index, lookups, additions and
// renames, table indices, DWG filing of the record list, and the table iterator.
#include "NyDbSymbolTable.h"

#include "NyAuditInfo.h"
#include "NyCaseMap.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

#include <algorithm>
#include <set>

NY_NO_CONS_DEFINE_MEMBERS(NyDbSymbolTableIterator, NyRxObject)
NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbSymbolTable, NyDbObject, L"AcDbSymbolTable", 0, 0, 0, L"", L"", 0)

int nyDbCompareNames(const NyString& a, const NyString& b)
{
  const wchar_t* p = a.c_str();
  const wchar_t* q = b.c_str();
  for (;; ++p, ++q)
  {
    NyUInt32 x = static_cast<NyUInt32>(*p + nyUpperCaseDelta(*p));
    NyUInt32 y = static_cast<NyUInt32>(*q + nyUpperCaseDelta(*q));
    if (x != y) return x < y ? -1 : 1;
    if (*p == 0) return 0;
  }
}

NyError_DuplicateRecordName::NyError_DuplicateRecordName(const NyDbObjectId& existingId)
    : NyError_WithId(eDuplicateRecordName, existingId)
{
}

// ----- implementation record -----

NyString NyDbSymbolTableImpl::keyOf(const NyDbObjectId& id)
{
  if (id.isNull()) return NyString();
  NyDbObjectPtr object = id.openObject(NyDb::kForRead, true);
  NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
  return record ? record->recordImpl()->getName() : NyString();
}

void NyDbSymbolTableImpl::sortItems()
{
  if (m_sorted) return;
  std::vector<NyString> names(m_items.size());
  for (size_t i = 0; i < m_items.size(); ++i)
    names[i] = keyOf(m_items[i]);
  std::sort(m_sortedIndex.begin(), m_sortedIndex.end(),
            [&](NyUInt32 a, NyUInt32 b) { return nyDbCompareNames(names[a], names[b]) < 0; });
  m_sorted = true;
}

bool NyDbSymbolTableImpl::find(const NyString& name, size_t& position)
{
  position = 0;
  if (m_sortedIndex.empty()) return false;
  sortItems();
  size_t low = 0, high = m_sortedIndex.size();
  while (low < high)
  {
    size_t middle = (low + high) / 2;
    if (nyDbCompareNames(keyOf(m_items[m_sortedIndex[middle]]), name) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  position = low;
  return low < m_sortedIndex.size() &&
         nyDbCompareNames(name, keyOf(m_items[m_sortedIndex[low]])) >= 0;
}

bool NyDbSymbolTableImpl::findRecord(const NyString& name, bool getErased, size_t& position)
{
  if (!find(name, position)) return false;
  size_t first = position;
  size_t i = position;
  for (; i < m_sortedIndex.size() && nyDbCompareNames(keyOf(m_items[m_sortedIndex[i]]), name) == 0;
       ++i)
  {
    if (!m_items[m_sortedIndex[i]].isErased())
    {
      position = i;
      return true;
    }
  }
  if (getErased)
  {
    position = first;
    return true;
  }
  position = i;
  return false;
}

size_t NyDbSymbolTableImpl::findById(const NyDbObjectId& id) const
{
  for (size_t i = 0; i < m_sortedIndex.size(); ++i)
    if (m_items[m_sortedIndex[i]] == id) return i;
  return static_cast<size_t>(-1);
}

bool NyDbSymbolTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbSymbolTableRecord::desc());
}

NyDbObjectId NyDbSymbolTableImpl::add(NyDbSymbolTable* table, NyDbSymbolTableRecord* record)
{
  NyDbDatabase* db = table->isDBRO() ? table->database() : nullptr;
  if (!db) throw NyError(eNoDatabase);
  if (!isValidRecordClass(record->isA())) throw NyError(eNotThatKindOfClass);
  NyString name = record->getName();
  if (name.isEmpty()) throw NyError(eEmptyRecordName);
  table->assertWriteEnabled(true, true);
  size_t position = 0;
  if (findRecord(name, false, position))
    throw NyError_DuplicateRecordName(m_items[m_sortedIndex[position]]);
  NyDbObjectId id = record->isDBRO() ? record->objectId() : NyDbObjectId();
  if (id.isNull())
    id = db->addNyDbObject(record, table->objectId());
  else
    record->setOwnerId(table->objectId());
  m_items.push_back(id);
  m_sortedIndex.insert(m_sortedIndex.begin() + static_cast<std::ptrdiff_t>(position),
                       static_cast<NyUInt32>(m_items.size() - 1));
  return id;
}

NyResult NyDbSymbolTableImpl::renameRecord(const NyString& oldName, const NyString& newName,
                                           const NyDbObjectId& id)
{
  size_t position = 0;
  if (!find(oldName, position)) return eKeyNotFound;
  size_t entry = position;
  while (entry < m_sortedIndex.size() && m_items[m_sortedIndex[entry]] != id &&
         nyDbCompareNames(keyOf(m_items[m_sortedIndex[entry]]), oldName) == 0)
    ++entry;
  if (entry >= m_sortedIndex.size() || m_items[m_sortedIndex[entry]] != id) return eKeyNotFound;
  NyUInt32 item = m_sortedIndex[entry];
  m_sortedIndex.erase(m_sortedIndex.begin() + static_cast<std::ptrdiff_t>(entry));
  bool erased = id.isErased();
  size_t target = 0;
  bool found = findRecord(newName, erased, target);
  if (!found || erased)
  {
    m_sortedIndex.insert(m_sortedIndex.begin() + static_cast<std::ptrdiff_t>(target), item);
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite, true);
    NyDbSymbolTableRecord::cast(object.get())->recordImpl()->setNameRaw(newName);
    return eOk;
  }
  m_sortedIndex.insert(m_sortedIndex.begin() + static_cast<std::ptrdiff_t>(entry), item);
  return eDuplicateRecordName;
}

void NyDbSymbolTableImpl::moveToFront(const NyDbObjectId& id)
{
  size_t entry = findById(id);
  if (entry == static_cast<size_t>(-1)) return;
  NyUInt32 old = m_sortedIndex[entry];
  for (NyUInt32& index : m_sortedIndex)
    if (index == 0) index = old;
  std::swap(m_items[0], m_items[old]);
  m_sortedIndex[entry] = 0;
  m_sorted = false;
}

void NyDbSymbolTableImpl::removeEntry(const NyDbObjectId& id)
{
  size_t entry = findById(id);
  if (entry == static_cast<size_t>(-1)) return;
  m_items[m_sortedIndex[entry]] = NyDbObjectId();
  m_sortedIndex.erase(m_sortedIndex.begin() + static_cast<std::ptrdiff_t>(entry));
}

void NyDbSymbolTableImpl::clearEntries()
{
  m_items.clear();
  m_sortedIndex.clear();
  m_sorted = true;
}

NyDbObjectId NyDbSymbolTableImpl::recordIdAt(int index) const
{
  if (index < 0 || static_cast<size_t>(index) >= m_items.size()) throw NyError_InvalidIndex();
  return m_items[static_cast<size_t>(index)];
}

int NyDbSymbolTableImpl::recordIndex(const NyDbObjectId& id) const
{
  size_t entry = findById(id);
  return entry == static_cast<size_t>(-1) ? -1 : static_cast<int>(m_sortedIndex[entry]);
}

NyString NyDbSymbolTableImpl::recordNameAt(int index) const
{
  return keyOf(recordIdAt(index));
}

int NyDbSymbolTableImpl::recordIndex(const NyString& name)
{
  size_t position = 0;
  return findRecord(name, false, position) ? static_cast<int>(m_sortedIndex[position]) : -1;
}

// ----- table -----

NyDbSymbolTable::NyDbSymbolTable() : NyDbObject(new NyDbSymbolTableImpl()) {}

NyDbSymbolTable::NyDbSymbolTable(NyDbSymbolTableImpl* impl) : NyDbObject(impl) {}

NyDbSymbolTableImpl* NyDbSymbolTable::tableImpl() const
{
  return static_cast<NyDbSymbolTableImpl*>(impl());
}

NyDbObjectId NyDbSymbolTable::getAt(const NyString& name, bool getErased) const
{
  assertReadEnabled();
  NyDbSymbolTableImpl* table = tableImpl();
  size_t position = 0;
  if (!table->findRecord(name, getErased, position)) return NyDbObjectId();
  return table->m_items[table->m_sortedIndex[position]];
}

NyDbSymbolTableRecordPtr NyDbSymbolTable::getAt(const NyString& name, NyDb::OpenMode mode,
                                                bool openErased) const
{
  NyDbObjectId id = getAt(name, openErased);
  NyDbObjectPtr object = id.openObject(mode, openErased);
  return NyDbSymbolTableRecordPtr(NyDbSymbolTableRecord::cast(object.get()));
}

bool NyDbSymbolTable::has(const NyString& name) const
{
  return !getAt(name, false).isNull();
}

bool NyDbSymbolTable::has(const NyDbObjectId& id) const
{
  assertReadEnabled();
  return tableImpl()->findById(id) != static_cast<size_t>(-1);
}

NyDbObjectId NyDbSymbolTable::add(NyDbSymbolTableRecord* record)
{
  if (!record) throw NyError(eNullObjectPointer);
  return tableImpl()->add(this, record);
}

NyDbSymbolTableIteratorPtr NyDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const
{
  assertReadEnabled();
  NyDbSymbolTableIteratorPtr iterator(new NyDbSymbolTableIterator(), kNyRxObjAttach);
  iterator->m_pContainer = &tableImpl()->m_items;
  iterator->start(atBeginning, skipDeleted);
  return iterator;
}

void NyDbSymbolTable::audit(NyAuditInfo* auditInfo)
{
  if (!auditInfo) throw NyError(eNullObjectPointer);
  assertReadEnabled();
  NyDbSymbolTableImpl* table = tableImpl();
  bool fix = auditInfo->fixErrors();
  int errors = 0;
  NyString self = nyDbObjectDescription(this);
  std::set<NyDbStub*> seen;
  for (size_t i = 0; i < table->m_items.size(); ++i)
  {
    NyDbObjectId id = table->m_items[i];
    if (id.isErased()) continue;
    NyString problem;
    if (!seen.insert(id.stub()).second)
      problem = NyString(L"Multiple entries of reference ") + nyDbIdDescription(id);
    else
    {
      NyDbObjectPtr object = id.openObject();
      if (object.isNull())
        problem = NyString(L"Entry object ") + nyDbIdDescription(id);
      else if (!table->isValidRecordClass(object->isA()))
        problem = NyString(L"Entry object ") + nyDbObjectDescription(object.get());
    }
    if (problem.isEmpty()) continue;
    ++errors;
    auditInfo->printError(self, problem, L"Invalid", L"Removed");
    if (!fix) continue;
    if (!isWriteEnabled()) upgradeOpen();
    assertWriteEnabled();
    // Only this slot goes: the same id may still stand in its first place.
    for (size_t entry = 0; entry < table->m_sortedIndex.size(); ++entry)
      if (table->m_sortedIndex[entry] == i)
      {
        table->m_sortedIndex.erase(table->m_sortedIndex.begin() +
                                   static_cast<std::ptrdiff_t>(entry));
        break;
      }
    table->m_items[i] = NyDbObjectId();
    table->markUnsorted();
  }
  if (table->hasIndexedName())
  {
    table->sortItems();
    NyString previousName;
    size_t previous = static_cast<size_t>(-1);
    for (size_t entry = 0; entry < table->m_sortedIndex.size(); ++entry)
    {
      NyUInt32 index = table->m_sortedIndex[entry];
      NyDbObjectId id = table->m_items[index];
      if (id.isErased()) continue;
      NyString name = NyDbSymbolTableImpl::keyOf(id);
      // An id listed twice (left in place when not fixing) is not a duplicate of itself.
      bool duplicate = previous != static_cast<size_t>(-1) && table->m_items[previous] != id &&
                       !name.isEmpty() && name.c_str()[0] != L'*' &&
                       nyDbCompareNames(name, previousName) == 0;
      if (!duplicate)
      {
        previousName = name;
        previous = index;
        continue;
      }
      ++errors;
      // The later record (larger index) is the one renamed.
      NyDbObjectId later = index > previous ? id : table->m_items[previous];
      if (index < previous) previous = index;
      NyString repaired = NyString(L"$QS_AUDIT_GENERATED_") + later.getHandle().ascii();
      auditInfo->printError(nyDbIdDescription(later),
                            NyString(L"Duplicate record name \"") + name + L"\"", L"Invalid",
                            repaired);
      if (!fix) continue;
      NyDbObjectPtr object = later.safeOpenObject(NyDb::kForWrite, true);
      NyDbSymbolTableRecord::cast(object.get())->recordImpl()->setNameRaw(repaired);
      table->markUnsorted();
    }
  }
  if (errors > 0)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
}

NyResult NyDbSymbolTable::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled(true, true);
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbSymbolTableImpl* table = tableImpl();
  NyInt32 count = filer->rdInt32();
  // Entries are appended as they are read (nothing is reserved from the stored count), so a
  // damaged count cannot make a large allocation: the filer runs out first.
  if (count < 0) throw NyError(eInvalidInput);
  table->clearEntries();
  for (NyInt32 i = 0; i < count; ++i)
  {
    NyDbObjectId id = filer->rdSoftOwnershipId();
    table->m_items.push_back(id);
    if (id.isNull()) continue;
    table->m_sortedIndex.push_back(static_cast<NyUInt32>(table->m_items.size() - 1));
    table->m_sorted = table->m_sortedIndex.size() == 1;
  }
  if (filer->filerType() == NyDb::kFileFiler)
    while (!table->m_items.empty() && table->m_items.back().isNull())
      table->m_items.pop_back();
  return eOk;
}

void NyDbSymbolTable::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbSymbolTableImpl* table = tableImpl();
  filer->wrInt32(static_cast<NyInt32>(table->m_items.size()));
  bool file = filer->filerType() == NyDb::kFileFiler;
  for (const NyDbObjectId& id : table->m_items)
  {
    if (!file)
    {
      filer->wrSoftOwnershipId(id);
      continue;
    }
    // Records of external references are left out of saved files; their places stay.
    NyDbObjectPtr object = id.openObject();
    NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
    bool keep = record && !record->isDependent() && id.database() == database();
    filer->wrSoftOwnershipId(keep ? id : NyDbObjectId());
  }
}

NyResult NyDbSymbolTable::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(L"AcDbSymbolTable"))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  return eOk;
}

void NyDbSymbolTable::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  filer->wrName(2, tableImpl()->recordDxfName());
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSymbolTable");
  NyInt16 count = 0;
  if (filer->filerType() != NyDb::kFileFiler)
    count = static_cast<NyInt16>(tableImpl()->m_items.size());
  else
    for (NyDbSymbolTableIteratorPtr it = newIterator(); !it->done(); it->step())
    {
      NyDbSymbolTableRecordPtr record = it->getRecord();
      if (!record.isNull() && record->database() == database() && !record->isDependent()) ++count;
    }
  filer->wrInt16(70, count);
}

// ----- iterator -----

void NyDbSymbolTableIterator::addRef()
{
  ++m_refs;
}

void NyDbSymbolTableIterator::release()
{
  if (--m_refs == 0) delete this;
}

void NyDbSymbolTableIterator::skip(int direction)
{
  if (!m_skipDeleted) return;
  // The range of the record list itself: a derived iterator's done() may cover records kept
  // outside the list (the block table's model and paper space).
  while (!NyDbSymbolTableIterator::done() &&
         (*m_pContainer)[static_cast<size_t>(m_index)].isErased())
    m_index += direction;
}

void NyDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
  m_stepDirection = atBeginning ? 1 : -1;
  m_index = atBeginning ? 0 : static_cast<int>(m_pContainer->size()) - 1;
  m_skipDeleted = skipDeleted;
  skip(m_stepDirection);
}

bool NyDbSymbolTableIterator::done() const
{
  return static_cast<NyUInt32>(m_index) >= m_pContainer->size();
}

NyDbObjectId NyDbSymbolTableIterator::getRecordId() const
{
  if (done()) throw NyError_InvalidIndex();
  return (*m_pContainer)[static_cast<size_t>(m_index)];
}

NyDbSymbolTableRecordPtr NyDbSymbolTableIterator::getRecord(NyDb::OpenMode mode,
                                                            bool openErased) const
{
  NyDbObjectPtr object = getRecordId().openObject(mode, openErased);
  return NyDbSymbolTableRecordPtr(NyDbSymbolTableRecord::cast(object.get()));
}

void NyDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
  m_skipDeleted = skipDeleted;
  int move = forward ? 1 : -1;
  int length = static_cast<int>(m_pContainer->size());
  bool before = move > 0 ? (m_index == -1 || m_index > length) : m_index == length;
  if (before && length > 0)
  {
    m_index = move > 0 ? 0 : length - 1;
    skip(move);
  }
  if (done()) return;
  m_index += move;
  skip(move);
}

bool NyDbSymbolTableIterator::seek(const NyDbObjectId& id)
{
  for (size_t i = 0; i < m_pContainer->size(); ++i)
    if ((*m_pContainer)[i] == id)
    {
      m_index = static_cast<int>(i);
      return true;
    }
  return false;
}

bool NyDbSymbolTableIterator::seek(const NyDbSymbolTableRecord* record)
{
  return record && seek(record->objectId());
}
