// NyRxDictionaryImpl: the sorted id-keyed container behind every dictionary, the runtime's
// dictionary template and its iterators.
//
// NyBaseDictionaryImpl keeps its entries in an item array indexed by id (entries never move,
// so ids stay valid) and a separate index of the live ids in key order. The index is sorted
// lazily: renaming an entry only clears the sorted flag, and the next search or key-order walk
// sorts again. The drawing database reuses the container with item types of its own.
//
// NyRxDictionaryImpl<Less, Mutex> completes NyRxDictionary over that container. `Less` is
// std::less<NyString> (exact case) or NyString::lessnocase; `Mutex` is the lock policy, a
// recursive mutex taken by every locked operation (NyMutex always locks, NyMutexAux only while
// worker threads run). Erased entries
// form a free list threaded through their items, the most recently erased first.
#ifndef NY_RX_DICTIONARY_IMPL_H
#define NY_RX_DICTIONARY_IMPL_H

#include "NyArray.h"
#include "NyError.h"
#include "NyMutex.h"
#include "NyRxDictionary.h"
#include "NyThreadsCounter.h"

#include <algorithm>
#include <functional>

// How a dictionary takes and gives back its lock policy. lock answers whether a lock was
// really taken, so that a lock is given back exactly when it was taken.
template <class Mutex> struct NyRxLockPolicy
{
  static bool lock(Mutex& mutex)
  {
    mutex.lock();
    return true;
  }
  static void unlock(Mutex& mutex) { mutex.unlock(); }
};

// The on-demand lock policy: a recursive mutex made at first need and taken only while the
// threads counter reads 2 or more, so single-threaded work never locks.
class NyMutexAux : public NyOnDemandMutex
{
};

template <> struct NyRxLockPolicy<NyMutexAux>
{
  static bool lock(NyMutexAux& mutex)
  {
    if (nyThreadsCounter().count() < 2) return false;
    mutex.create()->lock();
    return true;
  }
  static void unlock(NyMutexAux& mutex) { mutex.get()->unlock(); }
};

// Holds a dictionary's lock for a scope.
template <class Mutex> class NyRxScopedLock
{
public:
  explicit NyRxScopedLock(Mutex& mutex)
      : m_mutex(mutex), m_bLocked(NyRxLockPolicy<Mutex>::lock(mutex))
  {
  }
  ~NyRxScopedLock()
  {
    if (m_bLocked) NyRxLockPolicy<Mutex>::unlock(m_mutex);
  }
  NyRxScopedLock(const NyRxScopedLock&) = delete;
  NyRxScopedLock& operator=(const NyRxScopedLock&) = delete;

private:
  Mutex& m_mutex;
  bool m_bLocked;
};

// One dictionary entry: key, value and the free-list link (-1 while the entry is in use).
class NyRxDictionaryItemImpl
{
public:
  NyRxDictionaryItemImpl() = default;
  NyRxDictionaryItemImpl(const NyString& key, NyRxObject* value) : m_key(key), m_value(value) {}

  const NyString& getKey() const { return m_key; }
  void setKey(const NyString& key) { m_key = key; }
  NyRxObject* getVal() const { return m_value.get(); }
  // Stores a new value and answers the old one.
  NyRxObjectPtr setVal(NyRxObject* value)
  {
    NyRxObjectPtr old(std::move(m_value));
    m_value = value;
    return old;
  }
  NyInt32 nextFreeId() const { return m_nNextFreeId; }
  void setNextFreeId(NyInt32 id) { m_nNextFreeId = id; }
  bool isErased() const { return m_nNextFreeId != -1; }

private:
  NyString m_key;
  NyRxObjectPtr m_value;
  NyInt32 m_nNextFreeId = -1;
};

template <class Key, class Value, class Less, class Item> class NyBaseDictionaryImpl
{
public:
  typedef NyArray<Item> ItemArray;
  typedef NyArray<NyUInt32> SortedArray;

  NyBaseDictionaryImpl() = default;
  virtual ~NyBaseDictionaryImpl() = default;

  // Puts the index in key order when a key was changed since the last sort.
  virtual void sort()
  {
    if (m_bSorted) return;
    const ItemArray& items = m_items;
    if (m_sortedItems.length() > 1)
    {
      Less less;
      std::sort(m_sortedItems.begin(), m_sortedItems.end(),
                [&](NyUInt32 a, NyUInt32 b) { return less(items[a].getKey(), items[b].getKey()); });
    }
    m_bSorted = true;
  }

  const ItemArray& items() const { return m_items; }
  const SortedArray& sortedItems() const { return m_sortedItems; }

protected:
  // The index position of the first key not less than `key`; true when that key equals it.
  bool find(const Key& key, NyUInt32& position) const
  {
    position = 0;
    if (m_sortedItems.isEmpty()) return false;
    const_cast<NyBaseDictionaryImpl*>(this)->sort();
    const ItemArray& items = m_items;
    const SortedArray& index = m_sortedItems;
    Less less;
    const NyUInt32* first = index.begin();
    const NyUInt32* found =
        std::lower_bound(first, index.end(), key,
                         [&](NyUInt32 id, const Key& k) { return less(items[id].getKey(), k); });
    position = static_cast<NyUInt32>(found - first);
    return position < index.length() && !less(key, items[*found].getKey());
  }

  bool m_bSorted = true;
  ItemArray m_items;
  SortedArray m_sortedItems;
};

template <class Dictionary> class NyRxDictionaryIteratorImpl;

template <class Less, class Mutex>
class NyRxDictionaryImpl
    : public NyBaseDictionaryImpl<NyString, NyRxObjectPtr, Less, NyRxDictionaryItemImpl>,
      public NyRxDictionary,
      public Mutex
{
  typedef NyBaseDictionaryImpl<NyString, NyRxObjectPtr, Less, NyRxDictionaryItemImpl> Base;
  typedef NyRxScopedLock<Mutex> Lock;
  template <class Dictionary> friend class NyRxDictionaryIteratorImpl;

public:
  typedef Mutex MutexType;

  NyRxDictionaryImpl() = default;

  NyRxObjectPtr getAt(const NyString& key) const override
  {
    Lock lock(mutex());
    NyUInt32 position;
    if (!this->find(key, position)) return NyRxObjectPtr();
    return NyRxObjectPtr(this->m_items[this->m_sortedItems[position]].getVal());
  }

  NyRxObjectPtr getAt(NyUInt32 id) const override
  {
    Lock lock(mutex());
    if (id >= this->m_items.length()) return NyRxObjectPtr();
    return NyRxObjectPtr(this->m_items[id].getVal());
  }

  NyRxObjectPtr putAt(const NyString& key, NyRxObject* value, NyUInt32* pId = nullptr) override
  {
    Lock lock(mutex());
    NyUInt32 position;
    NyUInt32 id;
    NyRxObjectPtr previous;
    if (this->find(key, position))
    {
      id = this->m_sortedItems[position];
      previous = this->m_items[id].setVal(value);
    }
    else if (m_nErased > 0)
    {
      id = static_cast<NyUInt32>(m_nFirstFreeId);
      NyRxDictionaryItemImpl& item = this->m_items[id];
      m_nFirstFreeId = item.nextFreeId();
      --m_nErased;
      item.setNextFreeId(-1);
      item.setKey(key);
      item.setVal(value);
      this->m_sortedItems.insertAt(position, id);
    }
    else
    {
      id = this->m_items.length();
      this->m_items.append(NyRxDictionaryItemImpl(key, value));
      this->m_sortedItems.insertAt(position, id);
    }
    if (pId) *pId = id;
    return previous;
  }

  NyRxObjectPtr putAt(NyUInt32 id, NyRxObject* value) override
  {
    Lock lock(mutex());
    // An erased id sits on the free list: storing into it would hand the entry out twice.
    if (id >= this->m_items.length() || this->m_items[id].isErased()) throw NyError(eKeyNotFound);
    return this->m_items[id].setVal(value);
  }

  bool resetKey(NyUInt32 id, const NyString& newKey) override
  {
    Lock lock(mutex());
    if (id >= this->m_items.length()) return false;
    this->m_items[id].setKey(newKey);
    this->m_bSorted = false;
    return true;
  }

  NyRxObjectPtr remove(const NyString& key) override
  {
    Lock lock(mutex());
    NyUInt32 position;
    if (!this->find(key, position)) return NyRxObjectPtr();
    return removeAtPosition(position);
  }

  NyRxObjectPtr remove(NyUInt32 id) override
  {
    Lock lock(mutex());
    if (!has(id)) return NyRxObjectPtr();
    // The entry's own index position: after a renaming two entries may share a key.
    NyUInt32 position;
    this->find(this->m_items[id].getKey(), position);
    const NyUInt32 count = this->m_sortedItems.length();
    NyUInt32 i = position;
    while (i < count && this->m_sortedItems[i] != id)
      ++i;
    if (i == count && !this->m_sortedItems.find(id, i)) return NyRxObjectPtr();
    return removeAtPosition(i);
  }

  bool has(const NyString& key) const override
  {
    Lock lock(mutex());
    NyUInt32 position;
    return this->find(key, position);
  }

  bool has(NyUInt32 id) const override
  {
    Lock lock(mutex());
    return id < this->m_items.length() && this->m_items[id].getVal() != nullptr;
  }

  NyUInt32 idAt(const NyString& key) const override
  {
    Lock lock(mutex());
    NyUInt32 position;
    if (!this->find(key, position)) return static_cast<NyUInt32>(-1);
    return this->m_sortedItems[position];
  }

  NyString keyAt(NyUInt32 id) const override
  {
    Lock lock(mutex());
    return this->m_items.at(id).getKey();
  }

  NyUInt32 numEntries() const override
  {
    return this->m_items.length() - static_cast<NyUInt32>(m_nErased);
  }

  NyRxDictionaryIteratorPtr newIterator(int type = NyRx::kDictSorted) override;

  bool isCaseSensitive() const override { return Less()(NyString(L"A"), NyString(L"a")); }

private:
  Mutex& mutex() const { return const_cast<Mutex&>(static_cast<const Mutex&>(*this)); }

  // Takes the entry at an index position out: the last item leaves the array, any other
  // joins the free list with its key kept.
  NyRxObjectPtr removeAtPosition(NyUInt32 position)
  {
    NyUInt32 id = this->m_sortedItems[position];
    NyRxObjectPtr removed;
    if (id + 1 == this->m_items.length())
    {
      removed = this->m_items[id].getVal();
      this->m_items.removeLast();
    }
    else
    {
      NyRxDictionaryItemImpl& item = this->m_items[id];
      removed = item.setVal(nullptr);
      item.setNextFreeId(m_nFirstFreeId);
      m_nFirstFreeId = static_cast<NyInt32>(id);
      ++m_nErased;
    }
    this->m_sortedItems.removeAt(position);
    return removed;
  }

  NyInt32 m_nFirstFreeId = -2; // -2: no erased entry
  NyInt32 m_nErased = 0;
};

// A walk over a dictionary, in key order (through the index) or in id order (over the items),
// skipping entries without a value. It keeps the dictionary alive and holds its lock.
template <class Dictionary> class NyRxDictionaryIteratorImpl : public NyRxDictionaryIterator
{
public:
  NyRxDictionaryIteratorImpl(Dictionary* dictionary, bool keyOrder, int step)
      : m_pDictionary(dictionary), m_bKeyOrder(keyOrder), m_nStep(step)
  {
    m_pDictionary->addRef();
    m_bLocked = NyRxLockPolicy<typename Dictionary::MutexType>::lock(m_pDictionary->mutex());
    if (m_bKeyOrder) m_pDictionary->sort();
    m_nPosition = step > 0 ? 0 : static_cast<NyInt32>(count()) - 1;
    skip();
  }
  ~NyRxDictionaryIteratorImpl() override
  {
    if (m_bLocked) NyRxLockPolicy<typename Dictionary::MutexType>::unlock(m_pDictionary->mutex());
    m_pDictionary->release();
  }

  bool done() const override { return static_cast<NyUInt32>(m_nPosition) >= count(); }

  bool next() override
  {
    NyUInt32 n = count();
    if (m_nStep > 0 && m_nPosition > static_cast<NyInt32>(n) && n != 0)
    {
      // The dictionary shrank under the walk: start again.
      m_nPosition = 0;
      skip();
    }
    else if (m_nStep < 0 && m_nPosition == static_cast<NyInt32>(n) && n != 0)
    {
      --m_nPosition;
      skip();
    }
    if (done()) return false;
    m_nPosition += m_nStep;
    skip();
    return !done();
  }

  NyRxObjectPtr object() const override
  {
    if (done()) return NyRxObjectPtr();
    return NyRxObjectPtr(item().getVal());
  }
  NyString getKey() const override
  {
    if (done()) return NyString();
    return item().getKey();
  }
  NyUInt32 id() const override
  {
    if (done()) return static_cast<NyUInt32>(-1);
    return currentId();
  }

private:
  NyUInt32 count() const
  {
    return m_bKeyOrder ? m_pDictionary->m_sortedItems.length() : m_pDictionary->m_items.length();
  }
  NyUInt32 currentId() const
  {
    NyUInt32 position = static_cast<NyUInt32>(m_nPosition);
    return m_bKeyOrder ? m_pDictionary->m_sortedItems[position] : position;
  }
  const NyRxDictionaryItemImpl& item() const
  {
    const typename Dictionary::ItemArray& items = m_pDictionary->m_items;
    return items[currentId()];
  }
  void skip()
  {
    while (!done() && item().getVal() == nullptr)
      m_nPosition += m_nStep;
  }

  Dictionary* m_pDictionary;
  bool m_bLocked = false;
  bool m_bKeyOrder;
  int m_nStep;
  NyInt32 m_nPosition = 0;
};

template <class Less, class Mutex>
NyRxDictionaryIteratorPtr NyRxDictionaryImpl<Less, Mutex>::newIterator(int type)
{
  typedef NyRxObjectImpl<NyRxDictionaryIteratorImpl<NyRxDictionaryImpl>, NyRxDictionaryIterator>
      Iterator;
  switch (type)
  {
  case NyRx::kDictSorted:
    return Iterator::createObject(this, true, 1);
  case NyRx::kDictCollated:
    return Iterator::createObject(this, false, 1);
  case NyRx::kDictReversed:
    return Iterator::createObject(this, false, -1);
  default:
    return NyRxDictionaryIteratorPtr();
  }
}

#endif
