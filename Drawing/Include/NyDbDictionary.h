// NyDbDictionary: the named container of database objects, its record and its iterators.
//
// A dictionary maps keys to ids of objects it owns (softly, or hard when it treats its elements
// as hard). Keys compare without regard to letter case (the kit's own locale-free folding). The
// record keeps every entry in the order it was added (`items`): removing an entry empties its
// item instead of shortening the array, so item positions stay valid for undo records. A
// second array (`keyIndex`) holds the positions of the live entries, sorted by key lazily: reading
// appends unsorted and the first lookup by key sorts once. Entry changes are recorded for undo
// as small partial records (add, replace, remove, rename) rather than whole copies.
#ifndef NY_DB_DICTIONARY_H
#define NY_DB_DICTIONARY_H

#include "NyDbObject.h"
#include "NyRxDictionary.h"

#include <vector>

class NyDbDictionaryImpl;
class NyDbDictionaryIterator;
typedef NySmartPtr<NyDbDictionaryIterator> NyDbDictionaryIteratorPtr;

// One entry of a dictionary; a default item (empty key, null id) is an emptied entry.
struct NyDbDictItem
{
  NyString key;
  NyDbObjectId id;
};

class NyDbDictionary : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDictionary);

  // Iteration orders of newIterator.
  enum IterationOrder
  {
    kKeyOrder = 0,
    kInsertionOrder = 1
  };

  NyDbDictionary();

  // The id stored under the key, or the null id; `status` (when given) becomes eOk or
  // eKeyNotFound.
  NyDbObjectId getAt(const NyString& key, NyResult* status = nullptr) const;
  // The object under the key opened in `mode` (erased objects refused); null when absent or
  // when it cannot be opened.
  NyDbObjectPtr getAt(const NyString& key, NyDb::OpenMode mode) const;
  bool has(const NyString& key) const;
  bool has(const NyDbObjectId& id) const;
  // The key of the first item (insertion order) holding the id; empty when none.
  NyString nameAt(const NyDbObjectId& id) const;
  // The number of live entries.
  int numEntries() const;

  // Adds the object under the key, or replaces the object stored there (the replaced object is
  // erased). A non-resident object is added to the dictionary's database with the dictionary
  // as owner. An empty key, or one beginning with '*', becomes a generated "*A<n>" name.
  // NyError(eNullEntityPointer) for a null object, NyError(eNotInDatabase) for a non-resident
  // object when the dictionary is not resident either. Answers the object's id.
  NyDbObjectId setAt(const NyString& key, NyDbObject* object);
  // Removes the entry and answers its id (null when absent); the object itself is left alone.
  NyDbObjectId remove(const NyString& key);
  void remove(const NyDbObjectId& id);
  // Renames an entry; false when the new key is empty, the old key absent or the new key taken.
  bool setName(const NyString& oldKey, const NyString& newKey);

  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool hard);
  int mergeStyle() const override;
  // Stores the merge style as given (no open-state check, no undo record).
  virtual void setMergeStyle(int style);

  // Entries in key order (kKeyOrder) or in insertion order (any other value); erased entries
  // are skipped. The iterator must not outlive the dictionary.
  NyDbDictionaryIteratorPtr newIterator(int order = kKeyOrder) const;

  // A key not yet in the dictionary made from the file part of `path` (without extension), cut
  // to `maxLength`, with "_<n>" when the plain name is taken; empty when no candidate fits.
  NyString suggestName(const NyString& path, int maxLength) const;

  void subClose() override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;
  NyResult applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls) override;
  // An entry object being erased leaves the dictionary (not during undo).
  void erased(const NyDbObject* object, bool erasing) override;
  void objectDeleting(const NyDbObject* object) override;

  NyDbDictionaryImpl* dictImpl() const;

protected:
  explicit NyDbDictionary(NyDbDictionaryImpl* impl);

private:
  // Undo record of an entry change; sets the record's "changed without undo" bit when there is
  // no undo filer.
  void removeAtIndex(size_t indexPos);
};

typedef NySmartPtr<NyDbDictionary> NyDbDictionaryPtr;

// A walk over the entries of one dictionary.
class NyDbDictionaryIterator : public NyRxIterator
{
public:
  NY_DECLARE_MEMBERS(NyDbDictionaryIterator);

  // The key, id or object of the current entry; NyError(eInvalidIndex) outside the container.
  virtual NyString name() const = 0;
  virtual NyDbObjectPtr getObject(NyDb::OpenMode mode = NyDb::kForRead) const = 0;
  virtual NyDbObjectId objectId() const = 0;
  // Moves to the entry holding the id (erased entries included); false when there is none.
  virtual bool setPosition(const NyDbObjectId& id) = 0;

protected:
  NyDbDictionaryIterator() = default;
};

#endif
