// NyRxDictionary: the runtime's string-keyed map of counted objects with stable ids, and the
// iterator interfaces.
//
// Every entry has a key, a counted value and an id that stays the same for the life of the
// entry, so callers may keep ids instead of keys. A removed id is given again to the next new
// key (the most recently removed first). Keys compare either exactly or without regard to
// letter case, chosen per instance (NyRxDictionaryImpl.h). Every operation but numEntries runs
// under the dictionary's recursive lock, and an iterator holds that lock from its making to its
// destruction: other threads wait, while the iterator's own thread may still use the
// dictionary. An entry stored with a null value is present for has(key) but skipped by
// has(id) and by the iterators.
#ifndef NY_RX_DICTIONARY_H
#define NY_RX_DICTIONARY_H

#include "NyRxObject.h"
#include "NyString.h"

// A walk over a sequence of objects.
class NyRxIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxIterator);

  virtual bool done() const = 0;
  // Moves on; answers false once the walk is done.
  virtual bool next() = 0;
  virtual NyRxObjectPtr object() const = 0;
};

// A walk over a dictionary's entries.
class NyRxDictionaryIterator : public NyRxIterator
{
public:
  NY_DECLARE_MEMBERS(NyRxDictionaryIterator);

  virtual NyString getKey() const = 0;
  virtual NyUInt32 id() const = 0;
};

typedef NySmartPtr<NyRxIterator> NyRxIteratorPtr;
typedef NySmartPtr<NyRxDictionaryIterator> NyRxDictionaryIteratorPtr;

namespace NyRx
{
// The walks that newIterator offers.
enum DictIterType
{
  kDictSorted = 0,   // key order
  kDictCollated = 1, // id order
  kDictReversed = 2  // id order, last first
};
} // namespace NyRx

class NyRxDictionary : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxDictionary);

  // A hint of the expected size; the runtime's dictionaries ignore it.
  virtual void reserve(NyUInt32 /*count*/) {}
  // The value, or null when the key is absent.
  virtual NyRxObjectPtr getAt(const NyString& key) const = 0;
  // The value (null for an erased entry), or null for an id past the items.
  virtual NyRxObjectPtr getAt(NyUInt32 id) const = 0;
  // Stores the value and answers the previous one (null for a new entry). An existing entry
  // keeps its key as first given and its id; the id goes through `id` when it is not null.
  virtual NyRxObjectPtr putAt(const NyString& key, NyRxObject* value, NyUInt32* id = nullptr) = 0;
  // Replaces the value of a live entry; NyError(eKeyNotFound) for an id that names none.
  virtual NyRxObjectPtr putAt(NyUInt32 id, NyRxObject* value) = 0;
  // Renames an entry (no check for a second entry of the new key); false for a bad id.
  virtual bool resetKey(NyUInt32 id, const NyString& newKey) = 0;
  // Takes the entry out and answers its value, or null when there was none.
  virtual NyRxObjectPtr remove(const NyString& key) = 0;
  virtual NyRxObjectPtr remove(NyUInt32 id) = 0;
  virtual bool has(const NyString& key) const = 0;
  // True for an id of an entry whose value is not null.
  virtual bool has(NyUInt32 id) const = 0;
  // The id of the key, or all bits set when it is absent.
  virtual NyUInt32 idAt(const NyString& key) const = 0;
  // The entry's key (an erased entry keeps it until its id is reused); NyError_InvalidIndex
  // for an id past the items.
  virtual NyString keyAt(NyUInt32 id) const = 0;
  virtual NyUInt32 numEntries() const = 0;
  // A new iterator of the given walk (NyRx::DictIterType), or null for any other value.
  virtual NyRxDictionaryIteratorPtr newIterator(int type = NyRx::kDictSorted) = 0;
  virtual bool isCaseSensitive() const = 0;

  // A new dictionary made through the class descriptor: NyError(eNotInitializedYet) when the
  // class is not registered.
  static NySmartPtr<NyRxDictionary> createObject();
};

typedef NySmartPtr<NyRxDictionary> NyRxDictionaryPtr;

// New empty dictionaries of the runtime's two kinds. The exact-case one locks only while
// worker threads run; the case-insensitive one (registry, class and service dictionaries)
// always locks.
NyRxDictionaryPtr nyRxNewDictionary();
NyRxDictionaryPtr nyRxNewCaseInsensitiveDictionary();

#endif
