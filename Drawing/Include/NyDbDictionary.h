// NyDbDictionary: the database's keyed containers (the named objects dictionary and the
// dictionaries below it), and NyDbDictionaryWithDefault, a dictionary with a default entry.
//
// Entries keep the order in which they were added; keys compare without regard to letter case
// (the kit's own case mapping). Adding an object makes it resident in the dictionary's database
// with the dictionary as owner; a key "*" gets "*A" and the dictionary's running number. Removing
// an entry does not erase its object.
#ifndef NY_DB_DICTIONARY_H
#define NY_DB_DICTIONARY_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

#include <utility>
#include <vector>

class NyDbDictionaryImpl : public NyDbObjectImpl
{
public:
  std::vector<std::pair<NyString, NyDbObjectId>> m_entries;
  NyUInt32 m_anonymousCount = 0;
  bool m_treatElementsAsHard = false;
  // The entry's index, or -1.
  int indexOf(const NyString& key) const;
  int indexOf(const NyDbObjectId& id) const;
};

class NyDbDictionary : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDictionary);

  NyDbDictionary();

  // A new, empty, non-resident dictionary made through the class.
  static NySmartPtr<NyDbDictionary> createObject();

  // The id under the key; null (status eKeyNotFound) when absent.
  NyDbObjectId getAt(const NyString& key, NyResult* status = nullptr) const;
  // The object under the key opened in the mode; null when absent or not opened.
  NyDbObjectPtr getAt(const NyString& key, NyDb::OpenMode mode) const;
  bool has(const NyString& key) const;
  bool has(const NyDbObjectId& id) const;
  NyUInt32 numEntries() const;
  // The key of the entry of the id; false when the id is not an entry.
  bool nameAt(const NyDbObjectId& id, NyString& key) const;
  // Adds or replaces the entry; the object becomes resident with this dictionary as owner.
  // NyError(eNotInDatabase) when the dictionary is not resident.
  NyDbObjectId setAt(const NyString& key, NyDbObject* object);
  // Removes the entry and answers its id (null when absent); the object stays.
  NyDbObjectId remove(const NyString& key);
  bool remove(const NyDbObjectId& id);
  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool hard);
  // The entries in order (read access).
  std::vector<std::pair<NyString, NyDbObjectId>> entries() const;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

protected:
  explicit NyDbDictionary(NyDbDictionaryImpl* impl);
  NyDbDictionaryImpl* dictImpl() const { return static_cast<NyDbDictionaryImpl*>(impl()); }
};

typedef NySmartPtr<NyDbDictionary> NyDbDictionaryPtr;

class NyDbDictionaryWithDefaultImpl : public NyDbDictionaryImpl
{
public:
  NyDbObjectId m_defaultId;
};

class NyDbDictionaryWithDefault : public NyDbDictionary
{
public:
  NY_DECLARE_MEMBERS(NyDbDictionaryWithDefault);

  NyDbDictionaryWithDefault();

  NyDbObjectId defaultId() const;
  void setDefaultId(const NyDbObjectId& id);
};

typedef NySmartPtr<NyDbDictionaryWithDefault> NyDbDictionaryWithDefaultPtr;

// An object without data that holds a place in a dictionary (the "Normal" plot style name).
class NyDbPlaceHolder : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbPlaceHolder);
};

#endif
