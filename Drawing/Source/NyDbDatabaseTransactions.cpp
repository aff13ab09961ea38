// NyDbDatabase transactions and NyDbObject::assertWriteEnabled: queuing changed objects per
// transaction level, their notifications at the outermost end, rolling back on abort, and the
// undo recording of every write-enabled object.
#include "NyDbDatabase.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"
#include "NyDbTransactions.h"
#include "NyDbUndoFiler.h"
#include "NyErrorContextWithId.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbTransactionReactor, NyRxObject)

void NyDbTransactionReactor::transactionAboutToStart(NyDbDatabase*) {}
void NyDbTransactionReactor::transactionStarted(NyDbDatabase*) {}
void NyDbTransactionReactor::transactionAboutToEnd(NyDbDatabase*) {}
void NyDbTransactionReactor::transactionEnded(NyDbDatabase*) {}
void NyDbTransactionReactor::transactionAboutToAbort(NyDbDatabase*) {}
void NyDbTransactionReactor::transactionAborted(NyDbDatabase*) {}
void NyDbTransactionReactor::endCalledOnOutermostTransaction(NyDbDatabase*) {}
void NyDbTransactionReactor::objectIdSwapped(const NyDbObject*, const NyDbObject*, NyDbDatabase*) {}

// The database's helper that sends the pending notifications of a transaction early. The
// database owns it; counting does nothing.
class TransChangesFlusher : public NyDbDatabaseReactor
{
public:
  explicit TransChangesFlusher(NyDbDatabase* database) : m_pDatabase(database) {}
  ~TransChangesFlusher() override
  {
    if (m_pDatabase) m_pDatabase->removeReactor(this);
  }
  void addRef() override {}
  void release() override {}

  void objectWillBeModified(const NyDbDatabase*, const NyDbObject* object) override
  {
    m_pending.push_front(const_cast<NyDbObject*>(object));
  }
  void databaseGoingAway(const NyDbDatabase* database) override
  {
    NyDbDatabaseImpl* db = database->dbImpl();
    if (db->m_pFlusher == this) db->m_pFlusher = nullptr;
    delete this;
  }

  // Sends the notifications of the pending objects, oldest first.
  bool flush()
  {
    if (m_pending.empty()) return false;
    while (!m_pending.empty())
    {
      NyDbObject* object = m_pending.back();
      if (!object->isReadEnabled()) throw NyError(eNotOpenForRead);
      if (object->impl()->isSet(NyDbObjectImpl::kModified | NyDbObjectImpl::kModifiedGraphics))
      {
        object->downgradeOpen();
        object->impl()->setOpenMode(NyDb::kForWrite);
      }
      m_pending.pop_back();
    }
    return true;
  }

  std::deque<NyDbObject*> m_pending;

private:
  NyDbDatabase* m_pDatabase;
};

// ---------------------------------------------------------------------------------------------
// The transaction unit's helpers

NyDbUndoFiler* nyDbUndoFilerOf(NyDbDatabaseImpl* db, NyDbDatabase* database, bool create)
{
  if (db->isDatabaseUndoDisabled()) return nullptr;
  if (db->m_pUndoFiler.isNull() && create) db->m_pUndoFiler = NyDbUndoFiler::createObject(database);
  return db->m_pUndoFiler.get();
}

void nyDbNotifyOpenedForModify(NyDbObjectImpl* impl, NyDbObject* object)
{
  NyDbObjectReactorArray reactors = impl->m_transientReactors;
  NyDbObjectIdArray persistent = impl->m_persistentReactors;
  for (NyDbObjectReactor* reactor : reactors)
    if (impl->m_transientReactors.contains(reactor)) reactor->openedForModify(object);
  for (const NyDbObjectId& id : persistent)
  {
    if (id == impl->m_id) continue;
    NyDbObjectPtr reactorObject;
    if (id.openObject(reactorObject, NyDb::kForNotify, true) != eOk || reactorObject.isNull())
      continue;
    reactorObject->openedForModify(object);
    reactorObject->impl()->setFlag(NyDbObjectImpl::kOpenForNotify, false);
  }
}

void nyDbNotifyDatabaseOpenedForModify(NyDbDatabaseImpl* db, NyDbDatabase* database,
                                       NyDbObject* object)
{
  if (db->m_notificationsSuppressed) return;
  NyDbDatabaseReactorArray reactors = db->m_reactors;
  for (NyDbDatabaseReactor* reactor : reactors)
    if (db->m_reactors.contains(reactor)) reactor->objectWillBeModified(database, object);
}

namespace
{
typedef void (NyDbTransactionReactor::*TransactionHook)(NyDbDatabase*);

// Walks a copy of the reactor list and skips reactors removed meanwhile.
void fanOut(NyDbDatabase* database, TransactionHook hook)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbTransactionReactorArray reactors = db->m_transactionReactors;
  for (NyDbTransactionReactor* reactor : reactors)
    if (db->m_transactionReactors.contains(reactor)) (reactor->*hook)(database);
}

// Lowers the object's levels to `level`; true when it was already at or below it.
bool lowerTransactionMarks(int level, NyDbObjectImpl* impl)
{
  bool alreadyBelow = true;
  if (level < impl->m_nModifiedMark)
  {
    impl->m_nModifiedMark = level;
    alreadyBelow = false;
  }
  if (level < impl->m_nUndoMark) impl->m_nUndoMark = level;
  return alreadyBelow;
}

// The outermost end of one queued object: its notifications now, and it stays open for write
// for the users that still hold it.
void outermostFinish(NyDbObject* object)
{
  NyDbObjectImpl* impl = object->impl();
  if (object->numRefs() > 2)
  {
    object->downgradeOpen();
    impl->setOpenMode(NyDb::kForWrite);
  }
  impl->setFlag(NyDbObjectImpl::kInModifiedList, false);
}

void deleteFlusher(NyDbDatabaseImpl* db)
{
  if (!db->m_pFlusher) return;
  TransChangesFlusher* flusher = db->m_pFlusher;
  db->m_pFlusher = nullptr;
  delete flusher;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// NyDbObject::assertWriteEnabled

void NyDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  NyDbObjectImpl* impl = m_pImpl;
  if (!impl->isSet(NyDbObjectImpl::kOpenForWrite))
    throw NyError_WithId(eNotOpenForWrite, impl->m_id, isA() ? isA()->name() : NyString());
  if (!impl->isDBRO()) return;
  NyDbDatabase* database = impl->m_pDatabase;
  if (!database) return;
  NyDbDatabaseImpl* db = database->dbImpl();
  const int level = database->numActiveTransactions();

  if (recordModified)
  {
    const bool wasClear = !impl->isSet(NyDbObjectImpl::kModified);
    impl->setModified(true);
    if (wasClear)
    {
      nyDbNotifyOpenedForModify(impl, this);
      if (!db->m_suppressOpenedForModify) nyDbNotifyDatabaseOpenedForModify(db, database, this);
    }
  }

  NyDbUndoFiler* undo = nyDbUndoFilerOf(db, database, false);
  // Outside transactions nothing is recorded until an undo record has been begun.
  if (undo && level == 0 && undo->isEmpty()) undo = nullptr;

  if (recordModified && level > 0 && impl->m_nModifiedMark < level)
  {
    impl->setFlag(NyDbObjectImpl::kInModifiedList, true);
    db->m_transactionObjects.push_front(NyDbObjectPtr(this));
    if (NyDbUndoFiler* record = nyDbUndoFilerOf(db, database, true))
    {
      record->recordObject(this, false);
      record->wrClass(NyDbObject::desc());
      record->wrInt16(9);
      record->wrInt32(impl->m_nModifiedMark);
      record->wrInt32(impl->m_nUndoMark);
    }
    impl->m_nModifiedMark = level;
  }

  if (undo && (db->isStateSet(NyDbDatabaseImpl::kStateForceUndoRecord) ||
               (!impl->isUndoRecordingDisabled() && impl->m_nUndoMark < level)))
  {
    if (!recordModified)
    {
      db->setState(NyDbDatabaseImpl::kStatePendingUndoRecord, true);
      return;
    }
    db->setState(NyDbDatabaseImpl::kStatePendingUndoRecord, !autoUndo);
    if (autoUndo) impl->m_nUndoMark = level;
    undo->recordObject(this, autoUndo);
    db->setState(NyDbDatabaseImpl::kStateForceUndoRecord, false);
  }
  else
  {
    db->setState(NyDbDatabaseImpl::kStatePendingUndoRecord, false);
    db->setState(NyDbDatabaseImpl::kStateForceUndoRecord, false);
  }
}

NyDbUndoFiler* NyDbObject::undoFiler()
{
  if (!isWriteEnabled()) throw NyError(eNotOpenForWrite);
  NyDbDatabase* database = m_pImpl->m_pDatabase;
  if (!database || m_pImpl->isUndoRecordingDisabled()) return nullptr;
  return nyDbUndoFilerOf(database->dbImpl(), database, false);
}

NyResult NyDbObject::applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls)
{
  if (cls != NyDbObject::desc()) throw NyError(eNotThatKindOfClass);
  const NyInt16 type = undoFiler->rdInt16();
  if (type == 9)
  {
    const NyInt32 modifiedMark = undoFiler->rdInt32();
    const NyInt32 undoMark = undoFiler->rdInt32();
    // A transaction being rolled back gets its marks back; an undo step leaves them.
    NyDbDatabase* db = m_pImpl->m_pDatabase;
    if (!db || !db->dbImpl()->isStateSet(NyDbDatabaseImpl::kStateUndoing))
    {
      m_pImpl->m_nModifiedMark = modifiedMark;
      m_pImpl->m_nUndoMark = undoMark;
      m_pImpl->setFlag(NyDbObjectImpl::kUndoing, false);
    }
    return eOk;
  }
  return nyDbObjectApplyUndo(this, undoFiler, type);
}

// ---------------------------------------------------------------------------------------------
// Transactions

void NyDbDatabase::startTransaction()
{
  NyDbDatabaseImpl* db = dbImpl();
  fanOut(this, &NyDbTransactionReactor::transactionAboutToStart);
  const int level = ++db->m_nActiveTransactions;
  if (NyDbUndoFiler* undo = nyDbUndoFilerOf(db, this, true)) undo->beginLevel(level);
  fanOut(this, &NyDbTransactionReactor::transactionStarted);
}

void NyDbDatabase::endTransaction()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (db->m_nActiveTransactions == 0) return;
  fanOut(this, &NyDbTransactionReactor::transactionAboutToEnd);
  const int level = db->m_nActiveTransactions - 1;
  if (level > 0)
  {
    for (const NyDbObjectPtr& object : db->m_transactionObjects)
    {
      NyDbObjectImpl* impl = object->impl();
      if (!impl->isDBRO()) continue;
      if (lowerTransactionMarks(level, impl)) break;
    }
  }
  else
  {
    fanOut(this, &NyDbTransactionReactor::endCalledOnOutermostTransaction);
    db->m_graphicsFlushFlag = 1;
    while (!db->m_transactionObjects.empty())
    {
      NyDbObjectPtr object = db->m_transactionObjects.back();
      db->m_transactionObjects.pop_back();
      NyDbObjectImpl* impl = object->impl();
      if (impl->isDBRO() && impl->isSet(NyDbObjectImpl::kInModifiedList))
      {
        lowerTransactionMarks(0, impl);
        outermostFinish(object.get());
      }
    }
    deleteFlusher(db);
  }
  --db->m_nActiveTransactions;
  fanOut(this, &NyDbTransactionReactor::transactionEnded);
}

void NyDbDatabase::abortTransaction()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (db->m_nActiveTransactions == 0) return;
  fanOut(this, &NyDbTransactionReactor::transactionAboutToAbort);
  if (!db->m_transactionObjects.empty())
  {
    if (NyDbUndoFiler* undo = nyDbUndoFilerOf(db, this, false))
    {
      NyDbUndoFilerPtr keep(undo);
      disableUndoRecording(true);
      try
      {
        undo->rollBack(db->m_nActiveTransactions);
      }
      catch (...)
      {
        disableUndoRecording(false);
        throw;
      }
      disableUndoRecording(false);
    }
    if (db->m_nActiveTransactions == 1)
    {
      db->m_graphicsFlushFlag = 1;
      while (!db->m_transactionObjects.empty())
      {
        NyDbObjectPtr object = db->m_transactionObjects.back();
        db->m_transactionObjects.pop_back();
        NyDbObjectImpl* impl = object->impl();
        if (impl->isDBRO() && impl->isSet(NyDbObjectImpl::kInModifiedList))
          outermostFinish(object.get());
      }
    }
  }
  if (db->m_nActiveTransactions == 1) deleteFlusher(db);
  --db->m_nActiveTransactions;
  fanOut(this, &NyDbTransactionReactor::transactionAborted);
}

bool NyDbDatabase::flushTransactionChanges()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (db->m_nActiveTransactions == 0 || db->m_transactionObjects.empty()) return false;
  if (!db->m_pFlusher)
  {
    TransChangesFlusher* flusher = new TransChangesFlusher(this);
    addReactor(flusher);
    for (const NyDbObjectPtr& object : db->m_transactionObjects)
      flusher->m_pending.push_back(object.get());
    db->m_pFlusher = flusher;
  }
  return db->m_pFlusher->flush();
}

int NyDbDatabase::numActiveTransactions() const
{
  return dbImpl()->m_nActiveTransactions;
}

void NyDbDatabase::addTransactionReactor(NyDbTransactionReactor* reactor)
{
  dbImpl()->m_transactionReactors.append(reactor);
}

void NyDbDatabase::removeTransactionReactor(NyDbTransactionReactor* reactor)
{
  dbImpl()->m_transactionReactors.remove(reactor);
}

void NyDbDatabase::setGraphicsFlushFlag(int flag)
{
  dbImpl()->m_graphicsFlushFlag = static_cast<NyUInt8>(flag);
}

void NyDbDatabase::flushTransactionGraphics(void*)
{
  // The database holds no graphics model of its own yet: there is nothing to report to.
}
