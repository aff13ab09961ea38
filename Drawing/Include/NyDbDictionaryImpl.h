// NyDbDictionaryImpl: the record of a dictionary: its items in insertion order, the key index
// over the live items, the merge style, the counter of generated names and the flags.
#ifndef NY_DB_DICTIONARY_IMPL_H
#define NY_DB_DICTIONARY_IMPL_H

#include "NyDbDictionary.h"
#include "NyDbObjectImpl.h"

#include <vector>

// The dictionary's record.
class NyDbDictionaryImpl : public NyDbObjectImpl
{
public:
  // Bits of m_dictFlags.
  enum : NyUInt8
  {
    kTreatElementsAsHard = 0x1,
    kChangedWithoutUndo = 0x2
  };

  NyDbDictionaryImpl();

  // Sorts keyIndex by key unless it is sorted.
  virtual void sort();
  // Lower-bound position of the key in keyIndex (sorting first); true when the key is there.
  bool find(const NyString& key, size_t& indexPos);
  // First position in keyIndex (current order) whose item holds the id.
  bool findById(const NyDbObjectId& id, size_t& indexPos) const;
  // Appends the item and inserts its position at indexPos (a sorted index stays sorted).
  void insertAt(size_t indexPos, const NyDbDictItem& item);
  // Appends the item and its position at the end of keyIndex (reading).
  void appendUnsorted(const NyDbDictItem& item);
  // "*A<n>" with the next counter value for a name beginning with '*'; others unchanged.
  NyString anonymousName(const NyString& name);
  void clearEntries();
  const NyDbDictItem& itemAtIndex(size_t indexPos) const { return m_items[m_keyIndex[indexPos]]; }
  // Empties the item at the key-index position and takes the position out (no undo record).
  void dropAtIndex(size_t indexPos);

  // Older versions: keys become upper case without spaces and at most 31 characters (the
  // originals kept in a round-trip xrecord), and AC1010 to AC1012 keep the hard-owner flag in
  // "ACAD" extended data; loading restores both. Entries get the same calls.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;
  // Merge style outside 0 to 5, ids held twice, entries whose objects are gone.
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  bool m_sorted;
  std::vector<NyDbDictItem> m_items;
  std::vector<NyUInt32> m_keyIndex;
  NyInt32 m_mergeStyle;
  NyInt32 m_anonymousCounter;
  NyUInt8 m_dictFlags;
};

#endif
