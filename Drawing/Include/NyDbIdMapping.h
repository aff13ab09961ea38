// NyDbIdMapping: the table of a copy operation from source ids to the ids that stand for them,
// its pairs and its iterator.
//
// The implementation keeps no table of its own: a key's pair lives in the key's stub (five flag
// bits and the auxiliary entry 0x20000 that holds the value), and the mapping only lists the
// stubs it has marked, in the order of their first setPair. Looking a key up therefore costs one
// stub access. Two mappings must never hold the same key at the same time; destroying a mapping
// clears its marks from every stub it touched, so a mapping must be released before the
// databases whose ids it holds.
#ifndef NY_DB_ID_MAPPING_H
#define NY_DB_ID_MAPPING_H

#include "NyDb.h"
#include "NyDbObjectId.h"
#include "NyRxObject.h"

#include <vector>

class NyDbDatabase;
class NyDbStub;

// One source id with the id that stands for it and the progress marks of its copy.
struct NyDbIdPair
{
  NyDbIdPair() = default;
  explicit NyDbIdPair(const NyDbObjectId& keyId) : key(keyId) {}
  NyDbIdPair(const NyDbObjectId& keyId, const NyDbObjectId& valueId, bool isCloned,
             bool isOwnerTranslated = true, bool isPrimary = false)
      : key(keyId), value(valueId), cloned(isCloned), ownerTranslated(isOwnerTranslated),
        primary(isPrimary)
  {
  }

  NyDbObjectId key;
  NyDbObjectId value;
  // The key's object has been cloned.
  bool cloned = false;
  // The clone's owner reference has been translated.
  bool ownerTranslated = false;
  // The key is one of the objects the operation was asked to copy.
  bool primary = false;
};

class NyDbIdMappingIter;
typedef NySmartPtr<NyDbIdMappingIter> NyDbIdMappingIterPtr;
class NyDbIdMapping;
typedef NySmartPtr<NyDbIdMapping> NyDbIdMappingPtr;

class NyDbIdMapping : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbIdMapping);

  // Enters or replaces the pair of the pair's key: NyError(eNullObjectId) for a null key.
  virtual void setPair(const NyDbIdPair& pair) = 0;
  // Fills in the value and marks of the pair's key; false (pair untouched) when the key is null
  // or not mapped.
  virtual bool findPair(NyDbIdPair& pair) const = 0;
  // Removes the key's pair; false when the key is null or not mapped.
  virtual bool removeKey(const NyDbObjectId& key) = 0;
  // A new iterator, already started.
  virtual NyDbIdMappingIterPtr newIterator() = 0;
  // The destination, or the origin when no destination is set.
  virtual NyDbDatabase* destinationDatabase() const = 0;
  virtual void setDestinationDatabase(NyDbDatabase* database) = 0;
  virtual NyDbDatabase* originDatabase() const = 0;
  // An id kept for the creator (the block of the external reference being bound, or null).
  virtual NyDbObjectId associatedId() const = 0;
  virtual int cloneContext() const = 0;
  virtual NyDb::DuplicateRecordCloning duplicateRecordCloning() const = 0;

  // A new heap mapping with the clone context: NyError(eNotInitializedYet) when the mapping
  // classes are not registered.
  static NyDbIdMappingPtr createObject(int cloneContext = 8);

protected:
  NyDbIdMapping() = default;
};

class NyDbIdMappingIter : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbIdMappingIter);

  // Moves to the first mapped key.
  virtual void start() = 0;
  // Sets the pair's key to the current key and fills it in as findPair does.
  virtual void currentPair(NyDbIdPair& pair) const = 0;
  // Moves to the next mapped key: NyError(eOutOfRange) when there was no current key.
  virtual void next() = 0;
  virtual bool done() const = 0;

protected:
  NyDbIdMappingIter() = default;
};

class NyDbIdMappingImpl : public NyDbIdMapping
{
public:
  NY_DECLARE_MEMBERS(NyDbIdMappingImpl);

  // Clone context 8, kDrcIgnore, no databases.
  NyDbIdMappingImpl();
  NyDbIdMappingImpl(NyDbDatabase* origin, NyDbDatabase* destination, int cloneContext,
                    NyDb::DuplicateRecordCloning duplicateRecordCloning, int creatorFlag = 0);
  ~NyDbIdMappingImpl() override;

  void setPair(const NyDbIdPair& pair) override;
  bool findPair(NyDbIdPair& pair) const override;
  bool removeKey(const NyDbObjectId& key) override;
  NyDbIdMappingIterPtr newIterator() override;
  NyDbDatabase* destinationDatabase() const override;
  void setDestinationDatabase(NyDbDatabase* database) override;
  NyDbDatabase* originDatabase() const override { return m_pOrigin; }
  NyDbObjectId associatedId() const override { return m_associatedId; }
  int cloneContext() const override { return m_cloneContext; }
  NyDb::DuplicateRecordCloning duplicateRecordCloning() const override
  {
    return m_duplicateRecordCloning;
  }

  // Settings the creator of a mapping stores.
  void setOriginDatabase(NyDbDatabase* database) { m_pOrigin = database; }
  void setCloneContext(int context) { m_cloneContext = context; }
  void setDuplicateRecordCloning(NyDb::DuplicateRecordCloning drc)
  {
    m_duplicateRecordCloning = drc;
  }
  void setAssociatedId(const NyDbObjectId& id) { m_associatedId = id; }
  int creatorFlag() const { return m_creatorFlag; }
  void setCreatorFlag(int flag) { m_creatorFlag = flag; }

  // The marked stubs in the order of their first setPair, with the read position that the
  // mapping's iterators share.
  struct KeyList
  {
    std::vector<NyDbStub*> stubs;
    size_t position = 0;
    bool atEnd() const { return position >= stubs.size(); }
  };

private:
  int m_cloneContext = 8;
  NyDb::DuplicateRecordCloning m_duplicateRecordCloning = NyDb::kDrcIgnore;
  int m_creatorFlag = 0;
  NyDbDatabase* m_pOrigin = nullptr;
  NyDbDatabase* m_pDestination = nullptr;
  NyDbObjectId m_associatedId;
  KeyList m_keys;
};

class NyDbIdMappingIterImpl : public NyDbIdMappingIter
{
public:
  NY_DECLARE_MEMBERS(NyDbIdMappingIterImpl);

  explicit NyDbIdMappingIterImpl(NyDbIdMappingImpl::KeyList* keys = nullptr) : m_pKeys(keys) {}

  void start() override;
  void currentPair(NyDbIdPair& pair) const override;
  void next() override;
  bool done() const override;

private:
  void advance();

  // The walked mapping's list (not counted: the mapping outlives its iterators).
  NyDbIdMappingImpl::KeyList* m_pKeys;
  NyDbObjectId m_current;
};

#endif
