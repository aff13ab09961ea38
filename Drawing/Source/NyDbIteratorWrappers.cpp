// NyDbIteratorWrappers: symbol-table and attribute walks behind the runtime's common iterator.
#include "NyDbIteratorWrappers.h"

#include <algorithm>

#include "NyDbDictionary.h"

#include "NyDbLayout.h"

#include "NyDbDatabase.h"
#include "NyDbEntity.h"
#include "NyDbLongTransaction.h"
#include "NyDbObjectIterator.h"
#include "NyDbSymbolTable.h"

bool SymbolTableIteratorWrapper::done() const
{
  return m_pIterator->done();
}

bool SymbolTableIteratorWrapper::next()
{
  m_pIterator->step(true, true);
  return !m_pIterator->done();
}

NyRxObjectPtr SymbolTableIteratorWrapper::object() const
{
  return NyRxObjectPtr(m_pIterator->getRecord(NyDb::kForRead, false).get());
}

void SymbolTableIteratorWrapper::setIterator(NyDbSymbolTableIterator* iterator)
{
  m_pIterator = iterator;
}

bool AttribIteratorWrapper::done() const
{
  return m_pIterator->done();
}

bool AttribIteratorWrapper::next()
{
  m_pIterator->step(true, m_skipErased);
  return !m_pIterator->done();
}

NyRxObjectPtr AttribIteratorWrapper::object() const
{
  return NyRxObjectPtr(m_pIterator->entity(NyDb::kForRead, !m_skipErased).get());
}

void AttribIteratorWrapper::setIterator(NyDbObjectIterator* iterator, bool skipErased)
{
  m_pIterator = iterator;
  m_skipErased = skipErased;
}

NySmartPtr<NyRxIterator> newLayerIterator(NyDbDatabase* database)
{
  NyDbObjectPtr object = database->getLayerTableId().safeOpenObject(NyDb::kForRead);
  NyDbSymbolTable* layers = NyDbSymbolTable::cast(object.get());
  if (!layers) throw NyError(eNotThatKindOfClass);
  NySmartPtr<SymbolTableIteratorWrapper> wrapper =
      NyRxObjectImpl<SymbolTableIteratorWrapper>::createObject();
  wrapper->setIterator(layers->newIterator(true, true).get());
  return NySmartPtr<NyRxIterator>(wrapper.get());
}

NySmartPtr<NyRxIterator> newAttribIterator(NyDbObjectIterator* iterator, bool skipErased)
{
  NySmartPtr<AttribIteratorWrapper> wrapper = NyRxObjectImpl<AttribIteratorWrapper>::createObject();
  wrapper->setIterator(iterator, skipErased);
  iterator->start(true, skipErased);
  return NySmartPtr<NyRxIterator>(wrapper.get());
}

bool LongTransWorkSetIteratorWrapper::done() const
{
  return m_pIterator->done();
}

bool LongTransWorkSetIteratorWrapper::next()
{
  m_pIterator->step();
  return !m_pIterator->done();
}

NyRxObjectPtr LongTransWorkSetIteratorWrapper::object() const
{
  return NyRxObjectPtr(m_pIterator->objectId().openObject(NyDb::kForRead, false).get());
}

void LongTransWorkSetIteratorWrapper::setIterator(NyDbLongTransWorkSetIterator* iterator)
{
  m_pIterator = iterator;
}

NySmartPtr<NyRxIterator> newWorkSetIterator(NyDbLongTransWorkSetIterator* iterator)
{
  NySmartPtr<LongTransWorkSetIteratorWrapper> wrapper =
      NyRxObjectImpl<LongTransWorkSetIteratorWrapper>::createObject();
  wrapper->setIterator(iterator);
  return NySmartPtr<NyRxIterator>(wrapper.get());
}

// ---------------------------------------------------------------------------------------------
// Layouts in tab order

bool NyDbLayoutIterator::done() const
{
  return m_index >= m_layouts.size();
}

bool NyDbLayoutIterator::next()
{
  const bool atEnd = m_index >= m_layouts.size();
  if (!atEnd) ++m_index;
  return atEnd;
}

NyRxObjectPtr NyDbLayoutIterator::object() const
{
  if (done()) return NyRxObjectPtr();
  return NyRxObjectPtr(m_layouts[m_index].get());
}

void NyDbLayoutIterator::append(NyDbLayout* layout)
{
  m_layouts.push_back(NySmartPtr<NyDbLayout>(layout));
}

void NyDbLayoutIterator::sortByTabOrder()
{
  std::sort(m_layouts.begin(), m_layouts.end(),
            [](const NySmartPtr<NyDbLayout>& a, const NySmartPtr<NyDbLayout>& b)
            { return a->getTabOrder() < b->getTabOrder(); });
  m_index = 0;
}

NySmartPtr<NyRxIterator> newLayoutIterator(NyDbDatabase* database)
{
  NySmartPtr<NyDbLayoutIterator> iterator(new NyRxObjectImpl<NyDbLayoutIterator>(), kNyRxObjAttach);
  NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject(NyDb::kForRead);
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) throw NyError_NotThatKindOfClass(dictObject->isA(), NyDbDictionary::desc());
  for (NyDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr entry = it->getObject(NyDb::kForRead);
    // An entry that cannot be opened gives no layout to sort.
    if (entry.isNull()) continue;
    NyDbLayout* layout = NyDbLayout::cast(entry.get());
    if (!layout) throw NyError_NotThatKindOfClass(entry->isA(), NyDbLayout::desc());
    iterator->append(layout);
  }
  iterator->sortByTabOrder();
  return NySmartPtr<NyRxIterator>(iterator.get());
}
