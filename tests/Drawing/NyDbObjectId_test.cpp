// Tests of object ids and stubs: handles both ways, the open protocol, erasure, redirection,
// comparison and the auxiliary list.
#include "DrawingTestSupport.h"
#include "NyErrorContextWithId.h"

#include <gtest/gtest.h>

namespace
{
NyDbStub* stubOf(const NyDbObjectId& id)
{
  return id.stub();
}
} // namespace

class NyDbObjectIdTest : public DrawingTest
{
};

TEST_F(NyDbObjectIdTest, NullIdAnswersAsSpecified)
{
  NyDbObjectId id;
  NyDbObjectPtr object;
  EXPECT_EQ(eNullObjectId, id.openObject(object));
  EXPECT_TRUE(object.isNull());
  EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(id.isValid());
  EXPECT_TRUE(id.getHandle().isNull());
  EXPECT_EQ(nullptr, id.database());
  EXPECT_EQ(NyRxObject::desc(), id.classOfObject());
  EXPECT_EQ(NyString(L"(0)"), nyDbIdDescription(id));
}

TEST_F(NyDbObjectIdTest, HandlesMapToIdsBothWays)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId a = addObject(db, 1);
  NyDbObjectId b = addObject(db, 2);
  EXPECT_EQ(NyDbHandle(1), a.getHandle());
  EXPECT_EQ(NyDbHandle(2), b.getHandle());
  EXPECT_EQ(a, db->getNyDbObjectId(a.getHandle()));
  EXPECT_EQ(b, db->getNyDbObjectId(NyDbHandle(L"2")));
  EXPECT_EQ(db.get(), a.database());
  EXPECT_TRUE(db->getNyDbObjectId(NyDbHandle(0x99)).isNull());

  // A handle asked for with creation gets a stub without object, which a later add fills.
  NyDbObjectId ahead = db->getNyDbObjectId(NyDbHandle(0x20), true);
  ASSERT_FALSE(ahead.isNull());
  EXPECT_FALSE(ahead.isValid());
  EXPECT_TRUE(ahead.isErased());
  TestObjectPtr late(TestObject::make(), kNyRxObjAttach);
  EXPECT_EQ(ahead, db->addNyDbObject(late.get(), NyDbObjectId(), NyDbHandle(0x20)));
  EXPECT_TRUE(ahead.isValid());
  EXPECT_EQ(NyDbHandle(0x21), db->handseed());

  EXPECT_THROW(db->getNyDbObjectId(NyDbHandle(), true), NyError);
  TestObjectPtr duplicate(TestObject::make(), kNyRxObjAttach);
  try
  {
    db->addNyDbObject(duplicate.get(), NyDbObjectId(), NyDbHandle(1));
    FAIL() << "a handle in use was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eDuplicateHandle, e.code());
  }
}

TEST_F(NyDbObjectIdTest, ObjectOfAnotherDatabaseIsRefused)
{
  NyDbDatabasePtr db1 = NyDbDatabase::createObject();
  NyDbDatabasePtr db2 = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db1);
  NyDbObjectPtr object = id.openObject(NyDb::kForWrite);
  try
  {
    db2->addNyDbObject(object.get());
    FAIL() << "an object of another database was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eWrongDatabase, e.code());
  }
}

TEST_F(NyDbObjectIdTest, OpeningSharesOneObjectAndClosesWithTheLastUser)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db, 7);
  NyDbObject* raw = stubOf(id)->object();
  ASSERT_NE(nullptr, raw);
  EXPECT_EQ(NyDb::kNotOpen, raw->impl()->openMode());
  EXPECT_EQ(1, raw->numRefs());
  {
    NyDbObjectPtr reader = id.openObject(NyDb::kForRead);
    NyDbObjectPtr writer = id.openObject(NyDb::kForWrite);
    ASSERT_EQ(reader.get(), writer.get());
    EXPECT_EQ(3, raw->numRefs());
    EXPECT_TRUE(writer->isWriteEnabled());
    reader = nullptr;
    EXPECT_TRUE(writer->isWriteEnabled());
    EXPECT_EQ(2, raw->numRefs());
  }
  EXPECT_EQ(1, raw->numRefs());
  EXPECT_EQ(NyDb::kNotOpen, raw->impl()->openMode());
  EXPECT_EQ(-1, raw->impl()->m_nUndoMark);
  EXPECT_EQ(7, TestObjectPtr(id.safeOpenObject().get())->value());
}

TEST_F(NyDbObjectIdTest, ErasedObjectsOpenOnlyWhenAskedFor)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  // Erased objects stay only in a database that records undo.
  db->disableUndoRecording(false);
  db->startUndoRecord();
  NyDbObjectId id = addObject(db);
  EXPECT_EQ(eOk, id.safeOpenObject(NyDb::kForWrite)->erase());
  EXPECT_TRUE(id.isErased());
  NyDbObjectPtr object;
  EXPECT_EQ(eWasErased, id.openObject(object));
  EXPECT_TRUE(object.isNull());
  EXPECT_EQ(eOk, id.openObject(object, NyDb::kForWrite, true));
  ASSERT_FALSE(object.isNull());
  EXPECT_TRUE(object->isErased());
  EXPECT_EQ(eOk, object->erase(false));
  object = nullptr;
  EXPECT_FALSE(id.isErased());
  try
  {
    NyDbObjectId(stubOf(addObject(db))).safeOpenObject(NyDb::kForRead);
    id.safeOpenObject(NyDb::kForWrite)->erase();
    id.safeOpenObject(NyDb::kForRead);
    FAIL() << "an erased object opened";
  }
  catch (const NyError_WithId& e)
  {
    EXPECT_EQ(eWasErased, e.code());
    EXPECT_EQ(id, e.objectId());
  }
}

TEST_F(NyDbObjectIdTest, ErasedAlongOwnersFollowsTheOwnerChainAndStopsAtALoop)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId top = addObject(db);
  NyDbObjectId middle = addObject(db, 0, top);
  NyDbObjectId leaf = addObject(db, 0, middle);
  EXPECT_FALSE(leaf.isErasedAlongOwners());
  top.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_FALSE(leaf.isErased());
  EXPECT_TRUE(leaf.isErasedAlongOwners());

  // A damaged drawing can hold an ownership loop: the walk ends.
  NyDbObjectId a = addObject(db);
  NyDbObjectId b = addObject(db, 0, a);
  a.safeOpenObject(NyDb::kForWrite)->setOwnerId(b);
  EXPECT_FALSE(a.isErasedAlongOwners());
}

TEST_F(NyDbObjectIdTest, FailedOpenHooksRestoreThePreviousState)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db);
  TestObject* raw = static_cast<TestObject*>(stubOf(id)->object());

  // Closed object, write open fails: only the write state is taken back.
  raw->failOpen = true;
  NyDbObjectPtr object;
  EXPECT_EQ(eInvalidOpenState, id.openObject(object, NyDb::kForWrite));
  EXPECT_TRUE(object.isNull());
  EXPECT_EQ(NyDb::kForRead, raw->impl()->openMode());
  raw->impl()->setOpenMode(NyDb::kNotOpen);

  // Already open for read: a failing write open leaves it open for read.
  raw->failOpen = false;
  NyDbObjectPtr reader = id.openObject(NyDb::kForRead);
  raw->failOpen = true;
  EXPECT_EQ(eInvalidOpenState, id.openObject(object, NyDb::kForWrite));
  EXPECT_EQ(NyDb::kForRead, raw->impl()->openMode());
  EXPECT_FALSE(reader->isWriteEnabled());
}

TEST_F(NyDbObjectIdTest, NotifyingAndUndoingObjectsRefuseWriting)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db);
  NyDbObjectPtr reader = id.openObject(NyDb::kForRead);
  NyDbObjectImpl* impl = reader->impl();
  NyDbObjectPtr object;

  impl->setFlag(NyDbObjectImpl::kNotifying, true);
  EXPECT_EQ(eWasNotifying, id.openObject(object, NyDb::kForWrite));
  EXPECT_EQ(eWasNotifying, id.openObject(object, NyDb::kForNotify));
  EXPECT_EQ(eOk, id.openObject(object, NyDb::kForRead));
  EXPECT_FALSE(reader->isWriteEnabled());
  impl->setFlag(NyDbObjectImpl::kNotifying, false);

  impl->setFlag(NyDbObjectImpl::kUndoing, true);
  EXPECT_EQ(eWasOpenForUndo, id.openObject(object, NyDb::kForWrite));
  impl->setFlag(NyDbObjectImpl::kInModifiedList, true);
  EXPECT_EQ(eOk, id.openObject(object, NyDb::kForWrite));
}

TEST_F(NyDbObjectIdTest, RedirectedIdsReachTheirTarget)
{
  NyDbDatabasePtr host = NyDbDatabase::createObject();
  NyDbDatabasePtr xref = NyDbDatabase::createObject();
  NyDbObjectId target = addObject(host, 42);
  addObject(host);
  NyDbObjectId source = addObject(xref, 1);
  NyDbStub* stub = stubOf(source);
  stub->setAuxId(NyDbStub::kAuxRedirection, target);
  stub->setFlags(NyDbStub::kRedirected, NyDbStub::kRedirected);

  EXPECT_EQ(host.get(), source.database());
  EXPECT_EQ(xref.get(), source.ownDatabase());
  EXPECT_EQ(target.getHandle(), source.getHandle());
  EXPECT_EQ(NyDbHandle(1), source.ownHandle());
  EXPECT_EQ(42, TestObjectPtr(source.safeOpenObject().get())->value());
  // Ids of two databases compare after redirection; within one database by stub only.
  EXPECT_TRUE(source == target);
  NyDbObjectId local = addObject(xref);
  EXPECT_FALSE(source == local);

  // A redirection to itself opens the stub's own object; one without a target acts as null.
  stub->setAuxId(NyDbStub::kAuxRedirection, source);
  EXPECT_EQ(1, TestObjectPtr(source.safeOpenObject().get())->value());
  stub->getAuxData(NyDbStub::kAuxRedirection, true);
  NyDbObjectPtr object;
  EXPECT_EQ(eNullObjectId, source.openObject(object));
  EXPECT_EQ(nullptr, source.database());
  EXPECT_TRUE(source.getHandle().isNull());
}

TEST_F(NyDbObjectIdTest, AuxiliaryValuesKeepKeyOrder)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbStub* stub = stubOf(addObject(db));
  stub->setAuxData(NyDbStub::kAuxPageEntry, 0x4444);
  EXPECT_TRUE(stub->flags(NyDbStub::kSingleAux));
  stub->setAuxData(NyDbStub::kAuxRedirection, 0x2222);
  EXPECT_FALSE(stub->flags(NyDbStub::kSingleAux));
  stub->setAuxData(NyDbStub::kAuxReserved, 0x1111);
  EXPECT_EQ(0x1111u, stub->getAuxData(NyDbStub::kAuxReserved));
  EXPECT_EQ(0x2222u, stub->getAuxData(NyDbStub::kAuxRedirection));
  EXPECT_EQ(0x4444u, stub->getAuxData(NyDbStub::kAuxPageEntry));
  stub->setAuxData(NyDbStub::kAuxRedirection, 0x2323);
  EXPECT_EQ(0x2323u, stub->getAuxData(NyDbStub::kAuxRedirection));

  EXPECT_EQ(0x1111u, stub->getAuxData(NyDbStub::kAuxReserved, true));
  EXPECT_EQ(0x2323u, stub->getAuxData(NyDbStub::kAuxRedirection, true));
  // One value left: it moves inline.
  EXPECT_TRUE(stub->flags(NyDbStub::kSingleAux));
  EXPECT_EQ(0u, stub->flags(NyDbStub::kAuxRedirection | NyDbStub::kAuxReserved));
  EXPECT_EQ(0x4444u, stub->getAuxData(NyDbStub::kAuxPageEntry));
  EXPECT_EQ(0u, stub->getAuxData(NyDbStub::kAuxRedirection));
}

TEST_F(NyDbObjectIdTest, WriteCheckNamesTheObject)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbObjectId id = addObject(db);
  TestObjectPtr reader(id.safeOpenObject().get());
  try
  {
    reader->setValue(3);
    FAIL() << "a read-open object was written";
  }
  catch (const NyError_WithId& e)
  {
    EXPECT_EQ(eNotOpenForWrite, e.code());
    EXPECT_EQ(id, e.objectId());
    EXPECT_EQ(nyFormatMessage(eNotOpenForWrite, nullptr) + L": <TestObject> (1)", e.description());
  }
  reader->upgradeOpen();
  EXPECT_NO_THROW(reader->setValue(3));
  reader->downgradeOpen();
  EXPECT_FALSE(reader->isWriteEnabled());
  EXPECT_TRUE(reader->isReadEnabled());
}

TEST_F(NyDbObjectIdTest, NewObjectsAndDatabaseLifetime)
{
  TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
  EXPECT_TRUE(object->isReadEnabled());
  EXPECT_TRUE(object->isWriteEnabled());
  EXPECT_TRUE(object->isNewObject());
  EXPECT_TRUE(object->isModified());
  EXPECT_FALSE(object->isNotifyEnabled());
  EXPECT_TRUE(object->objectId().isNull());
  EXPECT_TRUE(object->ownerId().isNull());
  EXPECT_EQ(eNoDatabase, object->erase());
  EXPECT_THROW(object->setOwnerId(NyDbObjectId()), NyError);

  // The database outlives nothing it owns: an object still held by a user is detached.
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  EXPECT_EQ(2, db->numRefs());
  NyDbObjectId id = db->addNyDbObject(object.get());
  EXPECT_EQ(db.get(), object->database());
  db = nullptr;
  EXPECT_TRUE(object->objectId().isNull());
  EXPECT_EQ(nullptr, object->database());
}
