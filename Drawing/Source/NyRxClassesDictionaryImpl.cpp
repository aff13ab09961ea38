// NyRxClassesDictionaryImpl: removals that keep the class numbers of a drawing's class list.
#include "NyRxClassesDictionaryImpl.h"

NyRxObjectPtr NyRxClassesDictionaryImpl::remove(const NyString& key)
{
  NyUInt32 position;
  if (!find(key, position)) return NyRxObjectPtr();
  return removeAt(position);
}

NyRxObjectPtr NyRxClassesDictionaryImpl::remove(NyUInt32 id)
{
  if (id >= m_items.length()) throw NyError_InvalidIndex();
  // The index position that holds this id: a class of the same name added since the id was
  // emptied sits under the same key with another id.
  const NyString key = m_items[id].getKey();
  NyUInt32 position;
  if (!find(key, position)) return NyRxObjectPtr();
  NyString::lessnocase less;
  const NyUInt32 count = m_sortedItems.length();
  for (; position < count && !less(key, m_items[m_sortedItems[position]].getKey()); ++position)
    if (m_sortedItems[position] == id) return removeAt(position);
  return NyRxObjectPtr();
}

NyRxObjectPtr NyRxClassesDictionaryImpl::removeAt(NyUInt32 position)
{
  const NyUInt32 id = m_sortedItems[position];
  NyRxObjectPtr removed = getAt(id);
  m_sortedItems.removeAt(position);
  if (id + 1 == m_items.length())
    m_items.removeLast();
  else
    m_items[id].setVal(nullptr); // stays empty: not on the free list, never reused
  return removed;
}
