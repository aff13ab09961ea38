// NyDbIteratorWrappers: symbol-table and attribute walks behind the runtime's common iterator.
#include "NyDbIteratorWrappers.h"

#include "NyDbDatabase.h"
#include "NyDbEntity.h"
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
