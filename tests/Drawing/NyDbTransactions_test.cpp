// Tests of transactions, the write check's queuing and undo recording, and the undo history:
// records, groups, undo steps and redo.
#include "DrawingTestSupport.h"
#include "NyDbUndoFiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the hooks it hears, with the transaction level each one saw.
class LoggingTransactionReactor : public NyStaticRxObject<NyDbTransactionReactor>
{
public:
  std::vector<std::string> log;
  NyDbTransactionReactor* removeOnStart = nullptr;

  void note(const char* hook, NyDbDatabase* db)
  {
    log.push_back(std::string(hook) + ":" + std::to_string(db->numActiveTransactions()));
  }
  void transactionAboutToStart(NyDbDatabase* db) override
  {
    note("aboutToStart", db);
    if (removeOnStart) db->removeTransactionReactor(removeOnStart);
  }
  void transactionStarted(NyDbDatabase* db) override { note("started", db); }
  void transactionAboutToEnd(NyDbDatabase* db) override { note("aboutToEnd", db); }
  void transactionEnded(NyDbDatabase* db) override { note("ended", db); }
  void transactionAboutToAbort(NyDbDatabase* db) override { note("aboutToAbort", db); }
  void transactionAborted(NyDbDatabase* db) override { note("aborted", db); }
  void endCalledOnOutermostTransaction(NyDbDatabase* db) override { note("outermost", db); }
};

// Counts the database notifications per object value.
class CountingDatabaseReactor : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  int willBeModified = 0;
  int modified = 0;
  void objectWillBeModified(const NyDbDatabase*, const NyDbObject*) override { ++willBeModified; }
  void objectModified(const NyDbDatabase*, const NyDbObject*) override { ++modified; }
};

int valueOf(const NyDbObjectId& id)
{
  return TestObjectPtr(id.safeOpenObject(NyDb::kForRead, true).get())->value();
}

void setValue(const NyDbObjectId& id, int value)
{
  TestObjectPtr(id.safeOpenObject(NyDb::kForWrite).get())->setValue(value);
}
} // namespace

class NyDbTransactionsTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->disableUndoRecording(false);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
};

TEST_F(NyDbTransactionsTest, ObjectsAreQueuedOncePerLevel)
{
  NyDbObjectId id = addObject(db, 1);
  NyDbDatabaseImpl* impl = db->dbImpl();
  db->startTransaction();
  TestObjectPtr object(id.safeOpenObject(NyDb::kForWrite).get());
  object->setValue(2);
  object->setValue(3);
  EXPECT_EQ(1u, impl->m_transactionObjects.size());
  EXPECT_EQ(1, object->impl()->m_nModifiedMark);
  db->startTransaction();
  object->setValue(4);
  EXPECT_EQ(2u, impl->m_transactionObjects.size());
  EXPECT_EQ(2, object->impl()->m_nModifiedMark);
  db->endTransaction();
  // The nested end lowers the marks of the objects queued at that level; entries stay.
  EXPECT_EQ(1, object->impl()->m_nModifiedMark);
  EXPECT_EQ(2u, impl->m_transactionObjects.size());
  db->startTransaction();
  object->setValue(5);
  EXPECT_EQ(3u, impl->m_transactionObjects.size());
  db->endTransaction();
  object = nullptr;
  db->endTransaction();
  EXPECT_TRUE(impl->m_transactionObjects.empty());
  EXPECT_EQ(0, db->numActiveTransactions());
  EXPECT_EQ(5, valueOf(id));
}

TEST_F(NyDbTransactionsTest, NotificationsWaitForTheOutermostEnd)
{
  NyDbObjectId id = addObject(db, 1);
  CountingDatabaseReactor reactor;
  db->addReactor(&reactor);
  db->startTransaction();
  setValue(id, 2);
  EXPECT_EQ(1, reactor.willBeModified);
  EXPECT_EQ(0, reactor.modified);
  setValue(id, 3);
  EXPECT_EQ(1, reactor.willBeModified);
  db->endTransaction();
  EXPECT_EQ(1, reactor.modified);
  db->removeReactor(&reactor);
}

TEST_F(NyDbTransactionsTest, FlushSendsPendingNotificationsOnce)
{
  NyDbObjectId id = addObject(db, 1);
  CountingDatabaseReactor reactor;
  db->addReactor(&reactor);
  EXPECT_FALSE(db->flushTransactionChanges());
  db->startTransaction();
  setValue(id, 2);
  EXPECT_TRUE(db->flushTransactionChanges());
  EXPECT_EQ(1, reactor.modified);
  EXPECT_FALSE(db->flushTransactionChanges());
  setValue(id, 3);
  EXPECT_TRUE(db->flushTransactionChanges());
  EXPECT_EQ(2, reactor.modified);
  db->endTransaction();
  db->removeReactor(&reactor);
}

TEST_F(NyDbTransactionsTest, AbortRestoresTheValuesOfTheLevel)
{
  NyDbObjectId id = addObject(db, 1);
  NyDbObjectId other = addObject(db, 10);
  db->startTransaction();
  setValue(id, 2);
  db->startTransaction();
  setValue(id, 3);
  setValue(other, 11);
  db->abortTransaction();
  EXPECT_EQ(2, valueOf(id));
  EXPECT_EQ(10, valueOf(other));
  db->abortTransaction();
  EXPECT_EQ(1, valueOf(id));
  EXPECT_EQ(0, db->numActiveTransactions());
  EXPECT_TRUE(db->dbImpl()->m_transactionObjects.empty());
}

TEST_F(NyDbTransactionsTest, ReactorsHearEveryStepWithTheLevel)
{
  LoggingTransactionReactor reactor;
  db->addTransactionReactor(&reactor);
  db->endTransaction();
  EXPECT_TRUE(reactor.log.empty());
  db->startTransaction();
  db->endTransaction();
  db->startTransaction();
  db->abortTransaction();
  EXPECT_EQ((std::vector<std::string>{"aboutToStart:0", "started:1", "aboutToEnd:1", "outermost:1",
                                      "ended:0", "aboutToStart:0", "started:1", "aboutToAbort:1",
                                      "aborted:0"}),
            reactor.log);
  db->removeTransactionReactor(&reactor);
}

TEST_F(NyDbTransactionsTest, ReactorsRemovedDuringAFanOutHearNoMore)
{
  LoggingTransactionReactor first;
  LoggingTransactionReactor second;
  first.removeOnStart = &second;
  db->addTransactionReactor(&first);
  db->addTransactionReactor(&second);
  db->startTransaction();
  EXPECT_TRUE(second.log.empty());
  db->endTransaction();
  EXPECT_TRUE(second.log.empty());
  db->removeTransactionReactor(&first);
}

TEST_F(NyDbTransactionsTest, AReactorAddedTwiceHearsTwice)
{
  LoggingTransactionReactor reactor;
  db->addTransactionReactor(&reactor);
  db->addTransactionReactor(&reactor);
  db->startTransaction();
  EXPECT_EQ(4u, reactor.log.size());
  db->removeTransactionReactor(&reactor);
  db->endTransaction();
  EXPECT_EQ(7u, reactor.log.size());
  db->removeTransactionReactor(&reactor);
}

TEST_F(NyDbTransactionsTest, OutsideTransactionsAnOpenObjectRecordsUndoOnce)
{
  NyDbObjectId id = addObject(db, 1);
  TestObjectPtr object(id.safeOpenObject(NyDb::kForWrite).get());
  object->setValue(2);
  // No undo record begun yet: nothing is recorded.
  EXPECT_FALSE(db->hasUndo());
  object = nullptr;
  db->startUndoRecord();
  object = TestObjectPtr(id.safeOpenObject(NyDb::kForWrite).get());
  object->setValue(3);
  object->setValue(4);
  object = nullptr;
  db->undo();
  EXPECT_EQ(2, valueOf(id));
}

TEST_F(NyDbTransactionsTest, UndoAndRedoWalkTheHistory)
{
  NyDbObjectId id = addObject(db, 1);
  db->startUndoRecord();
  setValue(id, 2);
  db->startUndoRecord();
  setValue(id, 3);
  EXPECT_TRUE(db->hasUndo());
  EXPECT_FALSE(db->hasRedo());
  EXPECT_TRUE(db->hasUndoMark());

  db->undo();
  EXPECT_EQ(2, valueOf(id));
  EXPECT_TRUE(db->hasRedo());
  db->undo();
  EXPECT_EQ(1, valueOf(id));
  db->redo();
  EXPECT_EQ(2, valueOf(id));
  db->redo();
  EXPECT_EQ(3, valueOf(id));
  db->undo();
  EXPECT_EQ(2, valueOf(id));

  db->clearUndo();
  EXPECT_FALSE(db->hasUndo());
  EXPECT_FALSE(db->hasRedo());
  try
  {
    db->undo();
    FAIL() << "undo without data";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eUndoOperationNotAvailable, e.code());
  }
}

TEST_F(NyDbTransactionsTest, UndoInsideATransactionDoesNothing)
{
  NyDbObjectId id = addObject(db, 1);
  db->startUndoRecord();
  setValue(id, 2);
  db->startTransaction();
  EXPECT_NO_THROW(db->undo());
  db->endTransaction();
  EXPECT_EQ(2, valueOf(id));
}

TEST_F(NyDbTransactionsTest, UndoStepTakesOneRecordOrAWholeGroup)
{
  NyDbObjectId id = addObject(db, 0);
  db->setUndoGroup(true);
  EXPECT_TRUE(db->isUndoGroupOpen());
  for (int value = 1; value <= 3; ++value)
  {
    db->startUndoRecord();
    setValue(id, value);
  }
  db->setUndoGroup(false);
  EXPECT_FALSE(db->isUndoGroupOpen());
  db->startUndoRecord();
  setValue(id, 4);

  db->undoStep();
  EXPECT_EQ(3, valueOf(id));
  db->undoStep();
  EXPECT_EQ(0, valueOf(id));
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(NyDbTransactionsTest, BeginningAGroupTwiceEndsTheFirst)
{
  db->setUndoGroup(true);
  db->setUndoGroup(true);
  EXPECT_TRUE(db->isUndoGroupOpen());
  EXPECT_EQ(1, db->dbImpl()->m_pUndoFiler->lastMarkerType());
  db->setUndoGroup(false);
  EXPECT_EQ(2, db->dbImpl()->m_pUndoFiler->lastMarkerType());
}

TEST_F(NyDbTransactionsTest, SuppressOpenedForModifyNests)
{
  EXPECT_FALSE(db->setSuppressOpenedForModify(true));
  EXPECT_TRUE(db->setSuppressOpenedForModify(true));
  EXPECT_TRUE(db->setSuppressOpenedForModify(false));
  EXPECT_FALSE(db->setSuppressOpenedForModify(false));
}
