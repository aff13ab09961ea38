// NyApLongTransactionManager: the service that runs long transactions (edits in place of a
// block's contents): check-out into a destination block, check-in with identity swaps back into
// the origin, abort; its reactors and class filter; and the id mapping and swapping filer the
// check-in uses. The core module publishes one manager in the system registry.
#ifndef NY_AP_LONG_TRANSACTION_MANAGER_H
#define NY_AP_LONG_TRANSACTION_MANAGER_H

#include "NyDbDatabase.h"
#include "NyDbIdMapping.h"
#include "NyDbObjectId.h"
#include "NyDbXlateFilerImpl.h"
#include "NyRxObject.h"

#include <map>
#include <vector>

class NyDbLongTransaction;
class NyDbUndoFiler;

// The registry key of the manager.
constexpr const wchar_t kNyApLongTransactionManagerKey[] = L"NyApLongTransactionManager";

// A client that observes long transactions; every notification does nothing by default.
class NyApLongTransactionReactor : public NyRxObject
{
public:
  virtual void beginCheckOut(NyDbLongTransaction* lt, const NyDbObjectIdArray& ids);
  virtual void endCheckOut(NyDbLongTransaction* lt);
  virtual void beginCheckIn(NyDbLongTransaction* lt);
  virtual void endCheckIn(NyDbLongTransaction* lt);
  virtual void abortLongTransaction(NyDbLongTransaction* lt);

  // Refuses the check-out being begun.
  NyResult veto();
  bool vetoed() const { return m_veto; }
  void clearVeto() { m_veto = false; }

private:
  bool m_veto = false;
};

class NyApLongTransactionManager : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyApLongTransactionManager);

  virtual NyResult checkOut(NyDbObjectId& ltId, const NyDbObjectIdArray& ids,
                            const NyDbObjectId& destinationBlockId, NyDbIdMapping& excludedIds,
                            const NyDbObjectId& refEditEntityId = NyDbObjectId()) = 0;
  virtual NyResult checkIn(const NyDbObjectId& ltId, NyDbIdMapping& reserved,
                           bool keepObjects = false) = 0;
  virtual NyResult abortLongTransaction(const NyDbObjectId& ltId, bool keepObjects = false) = 0;
  // The id of the long transaction active on the database; null when there is none.
  virtual NyDbObjectId currentLongTransactionFor(const NyDbDatabase* database) const = 0;
  virtual void addReactor(NyApLongTransactionReactor* reactor) = 0;
  virtual void removeReactor(NyApLongTransactionReactor* reactor) = 0;
  // eNullObjectPointer for null, eWrongObjectType for the object and entity base classes.
  virtual NyResult addClassFilter(const NyRxClass* cls) = 0;
  virtual void removeClassFilter(const NyRxClass* cls) = 0;
};
typedef NySmartPtr<NyApLongTransactionManager> NyApLongTransactionManagerPtr;

// Adds every object appended to the destination block of the database's long transaction to its
// work set.
class NyApLongTransactionDatabaseReactor : public NyDbDatabaseReactor
{
public:
  void objectAppended(const NyDbDatabase* database, const NyDbObject* object) override;
};

// The published manager.
class NyApLongTransactionManagerImpl : public NyApLongTransactionManager
{
public:
  NY_DECLARE_MEMBERS(NyApLongTransactionManagerImpl);

  // A mapping of its own (nothing kept in stubs), ordered by id, with one database as origin
  // and destination.
  class CombinedIdMapping : public NyDbIdMapping
  {
  public:
    CombinedIdMapping(NyDbDatabase* database, int cloneContext,
                      NyDb::DuplicateRecordCloning duplicateRecordCloning);
    void addRef() override {}
    void release() override {}
    NyInt32 numRefs() const override { return 1; }

    void setPair(const NyDbIdPair& pair) override;
    bool findPair(NyDbIdPair& pair) const override;
    bool removeKey(const NyDbObjectId& key) override;
    NyDbIdMappingIterPtr newIterator() override;
    NyDbDatabase* destinationDatabase() const override { return m_database; }
    void setDestinationDatabase(NyDbDatabase* database) override { m_database = database; }
    NyDbDatabase* originDatabase() const override { return m_database; }
    NyDbObjectId associatedId() const override { return NyDbObjectId(); }
    int cloneContext() const override { return m_cloneContext; }
    NyDb::DuplicateRecordCloning duplicateRecordCloning() const override { return m_drc; }

    struct Less
    {
      bool operator()(const NyDbObjectId& a, const NyDbObjectId& b) const
      {
        return static_cast<NyDbStub*>(a) < static_cast<NyDbStub*>(b);
      }
    };
    typedef std::map<NyDbObjectId, NyDbIdPair, Less> Pairs;

  private:
    Pairs m_pairs;
    NyDbDatabase* m_database;
    int m_cloneContext;
    NyDb::DuplicateRecordCloning m_drc;
  };

  // Translates every id it reads through its mapping and notes the swaps and the ownership ids
  // met. An id the mapping lacks stays when it belongs to the filer's database, else is dropped.
  class SwappingFiler : public NyDbXlateFilerImpl
  {
  public:
    SwappingFiler() { setPendingOnly(false); }
    NyDbObjectId rdSoftOwnershipId() override;
    NyDbObjectId rdHardOwnershipId() override;
    NyDbObjectId rdSoftPointerId() override;
    NyDbObjectId rdHardPointerId() override;
    // The swaps so far as an identity record of the object base (code 10).
    void writeSwapRecord(NyDbUndoFiler* undoFiler);
    void clear()
    {
      swappedIds.clear();
      ownedIdsMet.clear();
    }

    std::map<NyDbObjectId, NyDbObjectId, CombinedIdMapping::Less> swappedIds;
    std::vector<NyDbObjectId> ownedIdsMet;

  private:
    NyDbObjectId swap(const NyDbObjectId& read, bool owned);
  };

  NyApLongTransactionManagerImpl();

  NyResult checkOut(NyDbObjectId& ltId, const NyDbObjectIdArray& ids,
                    const NyDbObjectId& destinationBlockId, NyDbIdMapping& excludedIds,
                    const NyDbObjectId& refEditEntityId = NyDbObjectId()) override;
  NyResult checkIn(const NyDbObjectId& ltId, NyDbIdMapping& reserved,
                   bool keepObjects = false) override;
  NyResult abortLongTransaction(const NyDbObjectId& ltId, bool keepObjects = false) override;
  NyDbObjectId currentLongTransactionFor(const NyDbDatabase* database) const override;
  void addReactor(NyApLongTransactionReactor* reactor) override;
  void removeReactor(NyApLongTransactionReactor* reactor) override;
  NyResult addClassFilter(const NyRxClass* cls) override;
  void removeClassFilter(const NyRxClass* cls) override;

  // Ends a long transaction that is not checked in: reactor detached, reactors told, the
  // database's current long transaction cleared, the object erased; answers `result`.
  NyResult closeLongTransaction(NyResult result, NyDbLongTransaction* lt);

private:
  // Validates the ids against one origin block; collecting splits them at the first null id.
  NyResult validate(const NyDbObjectIdArray& ids, NyDbIdMapping& excludedIds,
                    NyDbObjectId& originBlockId, NyDbObjectIdArray* primary,
                    NyDbObjectIdArray* secondary) const;
  void checkOutSteps(NyDbLongTransaction* lt, const NyDbObjectIdArray& ids,
                     NyDbIdMapping& excludedIds, const NyDbObjectId& refEditEntityId,
                     NyResult& result);
  void checkInSteps(NyDbLongTransaction* lt, bool keepObjects);
  void swapIdentities(NyDbLongTransaction* lt, const std::vector<NyDbIdPair>& checkOutPairs);

  NyStaticRxObject<NyApLongTransactionDatabaseReactor> m_dbReactor;
  std::vector<NyApLongTransactionReactor*> m_reactors;
  std::vector<const NyRxClass*> m_classFilter;
};

// The manager of the system registry; null when none is published.
NyApLongTransactionManagerPtr nyApLongTransactionManager();

#endif
