// NyDbObjectContextDataManager: the per-collection context data of an annotative object, kept in
// memory and stored in the object's extension dictionary, with its sub-managers and iterator.
//
// Layout in the extension dictionary: "AcDbContextDataManager" holds one dictionary per context
// collection (for example "ACDB_ANNOTATIONSCALES"), which holds one context data object per
// context under an anonymous "*A<n>" key. In memory each entry pairs the id of the stored
// object (null while there is none) with data that are never that stored object: a clone for
// stored data, the data themselves otherwise. Contexts are matched by unique identifier.
#ifndef NY_DB_OBJECT_CONTEXT_DATA_MANAGER_H
#define NY_DB_OBJECT_CONTEXT_DATA_MANAGER_H

#include "NyDbObjectContextData.h"
#include "NyDbObjectId.h"

#include <map>
#include <vector>

class NyDbDwgFiler;
class NyDbObject;

// One stored or in-memory context data entry of a sub-manager.
struct NyDbContextDataEntry
{
  NyDbObjectId m_storedId;
  NyDbObjectContextDataPtr m_pData;
};

class NyDbContextDataSubManager
{
public:
  explicit NyDbContextDataSubManager(const NyString& collectionName);
  virtual ~NyDbContextDataSubManager();

  NyString collectionName() const { return m_collectionName; }
  size_t numEntries() const { return m_entries.size(); }

  // Appends the data: resident data as a clone bound to their context with their id (nothing
  // when they have no context), other data as they are. NyError(eNotThatKindOfClass) for a
  // resident object that is no context data.
  void addContextData(NyDbObjectContextData* data);
  bool hasContext(const NyDbObjectContext* context) const;
  NyDbObjectContextDataPtr getContextData(const NyDbObjectContext* context) const;
  NyDbObjectContextDataPtr getDefaultContextData() const;
  // eKeyNotFound when no entry has the context; else the entry of the context becomes the only
  // default.
  NyResult setDefaultContext(const NyDbObjectContext* context);
  // Erases the stored object and drops the entry; a removed default passes to the first entry
  // left. eKeyNotFound when no entry has the context.
  virtual NyResult removeContextData(const NyDbObjectContext* context);
  // all: erases every stored object and empties the list; otherwise only the default entry
  // (moved first) stays, or nothing when no entry is the default.
  void removeAllContextData(bool all);

  std::vector<NyDbContextDataEntry> m_entries;
  NyString m_collectionName;
  NyDbObjectId m_dictionaryId;

private:
  // The position of the first entry whose data have the context, or the end.
  std::vector<NyDbContextDataEntry>::const_iterator find(const NyDbObjectContext* context) const;
};

class NyDbObjectContextDataManager
{
public:
  NyDbObjectContextDataManager();
  virtual ~NyDbObjectContextDataManager();
  NyDbObjectContextDataManager(const NyDbObjectContextDataManager&) = delete;
  NyDbObjectContextDataManager& operator=(const NyDbObjectContextDataManager&) = delete;

  // The sub-manager of the collection, or null.
  virtual NyDbContextDataSubManager* getSubManager(const NyString& collectionName) const;
  // Takes ownership; eDuplicateKey (the caller keeps it) when the collection is present.
  NyResult addSubManager(NyDbContextDataSubManager* subManager);
  size_t numSubManagers() const { return m_subManagers.size(); }

  // Rebuilds the sub-managers from the object's extension dictionary; stored data whose
  // context no longer resolves are taken out of their collection dictionary.
  void loadFromExtensionDictionary(NyDbObject* object);
  // Makes the dictionaries exist and drops stored ids of objects the collection does not own.
  void prepareExtensionDictionary(NyDbObject* object);
  // Writes the entries into the stored objects (new ones for entries without a matching
  // object, erasing stored objects no entry holds); eNotInDatabase for a non-resident object.
  NyResult saveToExtensionDictionary(NyDbObject* object);

  // The manager's record for in-memory filers (copy, undo): copy filers drop every id.
  void writeToFiler(NyDbDwgFiler* filer) const;
  void readFromFiler(NyDbDwgFiler* filer);

  std::map<NyString, NyDbContextDataSubManager*> m_subManagers;
  NyDbObjectId m_dictionaryId;

private:
  void clear();
};

// A walk over the entries of one sub-manager.
class NyDbContextDataIterator
{
public:
  // Done at once without a sub-manager.
  explicit NyDbContextDataIterator(const NyDbContextDataSubManager* subManager);
  bool done() const;
  // False when already done; else steps and answers whether an entry follows.
  bool next();
  NyDbObjectContextDataPtr contextData() const;

private:
  const std::vector<NyDbContextDataEntry>* m_pEntries;
  size_t m_current;
};

#endif
