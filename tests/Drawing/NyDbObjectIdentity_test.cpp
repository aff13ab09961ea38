// Tests of the identity exchange of objects: hand-over and id swaps with their errors, what
// moves with the id, their undo and redo, and the id-translation undo record.
#include "DbObjectsTestSupport.h"
#include "NyDbUndoFiler.h"

#include <gtest/gtest.h>

namespace
{
// Another object class, for hand-overs between classes.
class OtherObject : public TestObject
{
public:
  NY_DECLARE_MEMBERS(OtherObject);
};

NyResBufPtr appData(const wchar_t* app, NyInt32 value)
{
  NyResBufPtr head = NyResBuf::newRb(1001);
  head->setString(NyString(app));
  NyResBufPtr item = NyResBuf::newRb(1071);
  item->setInt32(value);
  head->setNext(item.get());
  return head;
}

NyInt32 appValue(const NyDbObject* object, const wchar_t* app)
{
  NyResBufPtr chain = object->xData(NyString(app));
  return chain.isNull() || chain->next().isNull() ? -1 : chain->next()->getInt32();
}
} // namespace

NY_DB_CONS_DEFINE_MEMBERS(OtherObject, TestObject, L"OtherObject", 0, 0, 0, L"", L"", 0)

class NyDbObjectIdentityTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    OtherObject::rxInit();
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    OtherObject::rxUninit();
  }
  TestObjectPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return TestObjectPtr(TestObject::cast(object.get()));
  }
};

TEST_F(NyDbObjectIdentityTest, HandOverRefusesWrongPartiesAndBareClasses)
{
  const NyDbObjectId id = addObject(db.get());
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  EXPECT_THROW(loose->handOverTo(TestObject::make()), NyError);
  const NyDbObjectId otherId = addObject(db.get());
  try
  {
    open(id, NyDb::kForWrite)->handOverTo(open(otherId, NyDb::kForWrite).get());
    ADD_FAILURE() << "a resident object was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eIllegalReplacement, e.code());
  }
  NyDbObjectPtr bare(new NyDbObject(), kNyRxObjAttach);
  try
  {
    open(id, NyDb::kForWrite)->handOverTo(bare.get());
    ADD_FAILURE() << "a bare object was accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNoClassId, e.code());
  }
  EXPECT_EQ(id, open(id)->objectId());
}

TEST_F(NyDbObjectIdentityTest, HandOverMovesIdReactorsAndChosenData)
{
  const NyDbObjectId owner = addDictionary();
  const NyDbObjectId id = addObject(db.get(), 5, owner);
  const NyDbObjectId reactor = addObject(db.get());
  {
    TestObjectPtr old = open(id, NyDb::kForWrite);
    old->setXData(appData(L"OLD", 1).get());
    old->addPersistentReactor(reactor);
    old->createExtensionDictionary();
  }
  const NyDbObjectId extDict = open(id)->extensionDictionary();
  const struct
  {
    bool keepXData;
    bool keepExtDict;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases)
  {
    const NyDbObjectId target = c.keepExtDict ? id : addObject(db.get(), 5, owner);
    if (!c.keepExtDict)
    {
      TestObjectPtr old = open(target, NyDb::kForWrite);
      old->setXData(appData(L"OLD", 1).get());
      old->addPersistentReactor(reactor);
    }
    NySmartPtr<OtherObject> fresh(new OtherObject(), kNyRxObjAttach);
    fresh->setValue(9);
    fresh->setXData(appData(L"NEW", 2).get());
    TestObjectPtr old = open(target, NyDb::kForWrite);
    old->handOverTo(fresh.get(), c.keepXData, c.keepExtDict);

    EXPECT_FALSE(old->isDBRO());
    EXPECT_TRUE(old->isNewObject());
    EXPECT_TRUE(old->getPersistentReactors().isEmpty());
    EXPECT_EQ(target, fresh->objectId());
    EXPECT_EQ(owner, fresh->ownerId());
    EXPECT_TRUE(fresh->hasPersistentReactor(reactor));
    EXPECT_EQ(c.keepXData ? 1 : -1, appValue(fresh.get(), L"OLD")) << c.keepXData;
    EXPECT_EQ(c.keepXData ? -1 : 2, appValue(fresh.get(), L"NEW")) << c.keepXData;
    EXPECT_EQ(c.keepXData ? -1 : 1, appValue(old.get(), L"OLD")) << c.keepXData;
    if (c.keepExtDict)
    {
      EXPECT_EQ(extDict, fresh->extensionDictionary());
      EXPECT_EQ(target, extDict.safeOpenObject()->ownerId());
    }
    old = nullptr;
    fresh = nullptr;
    EXPECT_EQ(9, open(target)->value());
    EXPECT_NE(nullptr, OtherObject::cast(open(target).get()));
  }
}

TEST_F(NyDbObjectIdentityTest, HandOverIsUndoneAndRedone)
{
  const NyDbObjectId id = addObject(db.get(), 5);
  db->startUndoRecord();
  {
    NySmartPtr<OtherObject> fresh(new OtherObject(), kNyRxObjAttach);
    fresh->setValue(9);
    open(id, NyDb::kForWrite)->handOverTo(fresh.get());
  }
  ASSERT_NE(nullptr, OtherObject::cast(open(id).get()));
  db->undo();
  TestObjectPtr back = open(id);
  EXPECT_EQ(nullptr, OtherObject::cast(back.get()));
  EXPECT_EQ(5, back->value());
  back = nullptr;
  db->redo();
  back = open(id);
  ASSERT_NE(nullptr, OtherObject::cast(back.get()));
  EXPECT_EQ(9, back->value());
}

TEST_F(NyDbObjectIdentityTest, SwapExchangesIdsAndChosenDataAndIsUndone)
{
  const NyDbObjectId a = addObject(db.get(), 1);
  const NyDbObjectId b = addObject(db.get(), 2);
  open(a, NyDb::kForWrite)->setXData(appData(L"APP", 10).get());
  open(b, NyDb::kForWrite)->setXData(appData(L"APP", 20).get());
  db->startUndoRecord();
  open(a, NyDb::kForWrite)->swapIdWith(b, true, false);
  EXPECT_EQ(2, open(a)->value());
  EXPECT_EQ(1, open(b)->value());
  // The extended data went along with the swap, so it stays with the ids.
  EXPECT_EQ(10, appValue(open(a).get(), L"APP"));
  EXPECT_EQ(a, open(a)->objectId());
  db->undo();
  EXPECT_EQ(1, open(a)->value());
  EXPECT_EQ(10, appValue(open(a).get(), L"APP"));
  db->redo();
  EXPECT_EQ(2, open(a)->value());
  EXPECT_EQ(20, appValue(open(b).get(), L"APP"));

  // Ids of another database, of nothing, or a loose object.
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  const NyDbObjectId foreign = addObject(other.get());
  auto code = [&](const NyDbObjectId& target, NyDbObject* object)
  {
    try
    {
      object->swapIdWith(target);
    }
    catch (const NyError& e)
    {
      return e.code();
    }
    return eOk;
  };
  EXPECT_EQ(eWrongDatabase, code(foreign, open(a, NyDb::kForWrite).get()));
  EXPECT_EQ(eNoDatabase, code(NyDbObjectId(), open(a, NyDb::kForWrite).get()));
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  EXPECT_EQ(eNoDatabase, code(a, loose.get()));
}

TEST_F(NyDbObjectIdentityTest, SwappedDictionariesGiveTheirEntriesTheNewOwner)
{
  const NyDbObjectId d1 = addDictionary();
  const NyDbObjectId d2 = addDictionary();
  const NyDbObjectId e1 = addEntry(d1, L"one");
  const NyDbObjectId e2 = addEntry(d2, L"two");
  openDictionary(d1, NyDb::kForWrite)->swapIdWith(d2);
  EXPECT_EQ(d2, e1.safeOpenObject()->ownerId());
  EXPECT_EQ(d1, e2.safeOpenObject()->ownerId());
  EXPECT_TRUE(openDictionary(d1)->has(L"two"));
}

TEST_F(NyDbObjectIdentityTest, IdTranslationRecordRewritesReferencesBothWays)
{
  const NyDbObjectId id = addObject(db.get());
  const NyDbObjectId oldRef = addObject(db.get());
  const NyDbObjectId newRef = addObject(db.get());
  NyDbObjectPtr dict = addDictionary().safeOpenObject(NyDb::kForWrite);
  NyDbObjectId dictId = dict->objectId();
  dict->addPersistentReactor(oldRef);
  dict = nullptr;
  db->startUndoRecord();
  {
    NyDbObjectPtr object = dictId.safeOpenObject(NyDb::kForWrite);
    NyDbUndoFiler* undo = object->beginPartialUndo();
    ASSERT_NE(nullptr, undo);
    undo->wrClass(NyDbObject::desc());
    undo->wrInt16(10);
    undo->wrSoftPointerId(oldRef);
    undo->wrSoftPointerId(newRef);
    undo->wrSoftPointerId(NyDbObjectId());
  }
  db->undo();
  EXPECT_TRUE(dictId.safeOpenObject()->hasPersistentReactor(newRef));
  EXPECT_FALSE(dictId.safeOpenObject()->hasPersistentReactor(oldRef));
  db->redo();
  EXPECT_TRUE(dictId.safeOpenObject()->hasPersistentReactor(oldRef));
  (void)id;
}

TEST_F(NyDbObjectIdentityTest, ErasingWithoutAnyUndoIsForGood)
{
  NyDbDatabasePtr plain = NyDbDatabase::createObject();
  ASSERT_TRUE(plain->dbImpl()->m_pUndoFiler.isNull());
  const NyDbObjectId id = addObject(plain.get(), 3);
  TestObjectPtr object = open(id, NyDb::kForWrite);
  EXPECT_EQ(eOk, object->erase());
  EXPECT_FALSE(object->isDBRO());
  EXPECT_TRUE(object->isNewObject());
  EXPECT_EQ(3, object->value());
  object = nullptr;
  EXPECT_TRUE(id.isErased());
  NyDbObjectPtr again;
  EXPECT_EQ(ePermanentlyErased, id.openObject(again, NyDb::kForRead, true));

  // Where undo is recorded the erased object stays and can come back.
  db->startUndoRecord();
  const NyDbObjectId kept = addObject(db.get());
  EXPECT_EQ(eOk, open(kept, NyDb::kForWrite)->erase());
  EXPECT_EQ(eOk, open(kept, NyDb::kForWrite)->erase(false));
  EXPECT_FALSE(kept.isErased());
}

TEST_F(NyDbObjectIdentityTest, ReplayRefusesRecordsOfAnotherClass)
{
  const NyDbObjectId id = addObject(db.get());
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.wrInt16(0);
  filer.rewind();
  try
  {
    open(id, NyDb::kForWrite)->applyPartialUndo(&filer, NyDbDictionary::desc());
    ADD_FAILURE() << "a record of another class was replayed";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}
