// Tests of the object base: open-state errors, the order of close notifications to transient
// and persistent reactors, erasing with undo, persistent reactors with undo, extension
// dictionaries, copying and the common DWG and DXF data.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbUndoFiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string>* g_log = nullptr;

std::vector<NyDbObjectId> ids(const NyDbObjectIdArray& array)
{
  std::vector<NyDbObjectId> result;
  for (const NyDbObjectId& id : array)
    result.push_back(id);
  return result;
}

void note(const std::string& text)
{
  if (g_log) g_log->push_back(text);
}

// A database object that notes the events it hears as a persistent reactor.
class ListenerObject : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(ListenerObject);
  void openedForModify(const NyDbObject*) override { note("p:openedForModify"); }
  void modified(const NyDbObject*) override { note("p:modified"); }
  void erased(const NyDbObject*, bool erasing) override
  {
    note(erasing ? "p:erased" : "p:unerased");
  }
  void objectClosed(const NyDbObjectId&) override { note("p:closed"); }
};

class NoteReactor : public NyStaticRxObject<NyDbObjectReactor>
{
public:
  explicit NoteReactor(const char* name) : m_name(name) {}
  std::function<void()> onModified;
  void openedForModify(const NyDbObject*) override { note(m_name + ":openedForModify"); }
  void modified(const NyDbObject*) override
  {
    note(m_name + ":modified");
    if (onModified) onModified();
  }
  void erased(const NyDbObject*, bool erasing) override
  {
    note(m_name + (erasing ? ":erased" : ":unerased"));
  }
  void objectClosed(const NyDbObjectId&) override { note(m_name + ":closed"); }
  void copied(const NyDbObject*, const NyDbObject*) override { note(m_name + ":copied"); }

private:
  std::string m_name;
};

class NoteDbReactor : public NyStaticRxObject<NyDbDatabaseReactor>
{
public:
  void objectAppended(const NyDbDatabase*, const NyDbObject*) override { note("db:appended"); }
  void objectModified(const NyDbDatabase*, const NyDbObject*) override { note("db:modified"); }
  void objectErased(const NyDbDatabase*, const NyDbObject*, bool erased) override
  {
    note(erased ? "db:erased" : "db:unerased");
  }
};
} // namespace

NY_DB_CONS_DEFINE_MEMBERS(ListenerObject, NyDbObject, L"ListenerObject", 0, 0, 0, L"", L"", 0)

class NyDbObjectTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    ListenerObject::rxInit();
    g_log = &log;
  }
  void TearDown() override
  {
    g_log = nullptr;
    DbObjectsTest::TearDown();
    ListenerObject::rxUninit();
  }
  NyDbObjectId addListener()
  {
    NyDbObjectPtr listener(new ListenerObject(), kNyRxObjAttach);
    return db->addNyDbObject(listener.get());
  }
  std::vector<std::string> log;
};

TEST_F(NyDbObjectTest, WrongOpenStatesAreRefusedWithTheirCodes)
{
  const NyDbObjectId id = addObject(db.get(), 1);
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  const struct
  {
    const char* what;
    std::function<void()> call;
    NyResult expected;
  } cases[] = {
      {"write on a read-open object",
       [&] { TestObjectPtr(id.safeOpenObject().get())->setValue(2); }, eNotOpenForWrite},
      {"owner of a non-resident object", [&] { loose->setOwnerId(id); }, eNotInDatabase},
      {"notify check on a write-open object",
       [&] { id.safeOpenObject(NyDb::kForWrite)->assertNotifyEnabled(); }, eInvalidOpenState},
      {"undo filer of a read-open object", [&] { id.safeOpenObject()->undoFiler(); },
       eNotOpenForWrite},
  };
  for (const auto& c : cases)
  {
    try
    {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(c.expected, e.code()) << c.what;
    }
  }
  EXPECT_EQ(eNoDatabase, loose->erase());
  EXPECT_EQ(1, TestObjectPtr(id.safeOpenObject().get())->value());
}

TEST_F(NyDbObjectTest, CloseNotificationsReachTransientThenPersistentReactorsInOrder)
{
  const NyDbObjectId id = addObject(db.get());
  const NyDbObjectId listener = addListener();
  NoteReactor first("t1"), second("t2");
  NoteDbReactor dbReactor;
  db->addReactor(&dbReactor);
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    object->addPersistentReactor(listener);
    // An object listing itself is not told about itself.
    object->addPersistentReactor(id);
    object->addReactor(&first);
    object->addReactor(&second);
  }
  log.clear();
  // The first reactor removes the second from its handler: the second misses this event.
  first.onModified = [&] { id.safeOpenObject()->removeReactor(&second); };
  TestObjectPtr(id.safeOpenObject(NyDb::kForWrite).get())->setValue(5);
  EXPECT_EQ((std::vector<std::string>{"t1:openedForModify", "t2:openedForModify",
                                      "p:openedForModify", "t1:modified", "p:modified",
                                      "db:modified", "t1:closed", "p:closed"}),
            log);

  log.clear();
  first.onModified = nullptr;
  EXPECT_EQ(eOk, id.safeOpenObject(NyDb::kForWrite)->erase());
  EXPECT_EQ(
      (std::vector<std::string>{"t1:openedForModify", "p:openedForModify", "t1:erased", "p:erased",
                                "t1:modified", "p:modified", "db:erased", "t1:closed", "p:closed"}),
      log);

  // Closing an object that was not changed sends nothing.
  log.clear();
  id.safeOpenObject(NyDb::kForWrite, true);
  EXPECT_TRUE(log.empty());
  db->removeReactor(&dbReactor);
  id.safeOpenObject(NyDb::kForRead, true)->removeReactor(&first);
}

TEST_F(NyDbObjectTest, ANewObjectAnnouncesItselfBeforeItsChanges)
{
  NoteDbReactor dbReactor;
  NoteReactor reactor("t");
  db->addReactor(&dbReactor);
  TestObjectPtr object(TestObject::make(), kNyRxObjAttach);
  object->addReactor(&reactor);
  const NyDbObjectId id = db->addNyDbObject(object.get());
  object = nullptr;
  EXPECT_EQ(
      (std::vector<std::string>{"t:openedForModify", "db:appended", "t:modified", "t:closed"}),
      log);
  db->removeReactor(&dbReactor);
  id.safeOpenObject()->removeReactor(&reactor);
}

TEST_F(NyDbObjectTest, EraseAndUneraseAreUndoneAndRedone)
{
  const NyDbObjectId id = addObject(db.get());
  db->startUndoRecord();
  EXPECT_EQ(eOk, id.safeOpenObject(NyDb::kForWrite)->erase());
  EXPECT_TRUE(id.isErased());
  // Erasing again changes nothing and records nothing.
  EXPECT_EQ(eOk, id.safeOpenObject(NyDb::kForWrite, true)->erase());
  db->undo();
  EXPECT_FALSE(id.isErased());
  db->redo();
  EXPECT_TRUE(id.isErased());

  db->startUndoRecord();
  EXPECT_EQ(eOk, id.safeOpenObject(NyDb::kForWrite, true)->erase(false));
  EXPECT_FALSE(id.isErased());
  db->undo();
  EXPECT_TRUE(id.isErased());
}

TEST_F(NyDbObjectTest, PersistentReactorChangesAreUndone)
{
  const NyDbObjectId id = addObject(db.get());
  const NyDbObjectId a = addListener();
  const NyDbObjectId b = addListener();
  id.safeOpenObject(NyDb::kForWrite)->addPersistentReactor(a);
  db->startUndoRecord();
  id.safeOpenObject(NyDb::kForWrite)->addPersistentReactor(b);
  db->startUndoRecord();
  id.safeOpenObject(NyDb::kForWrite)->removePersistentReactor(a);
  EXPECT_EQ(std::vector<NyDbObjectId>{b}, ids(id.safeOpenObject()->getPersistentReactors()));
  db->undo();
  EXPECT_TRUE(id.safeOpenObject()->hasPersistentReactor(a));
  db->undo();
  EXPECT_FALSE(id.safeOpenObject()->hasPersistentReactor(b));
  EXPECT_TRUE(id.safeOpenObject()->hasPersistentReactor(a));
}

TEST_F(NyDbObjectTest, ExtensionDictionaryIsCreatedReleasedAndRevived)
{
  const NyDbObjectId id = addObject(db.get());
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  EXPECT_TRUE(object->extensionDictionary().isNull());
  object->createExtensionDictionary();
  const NyDbObjectId dictId = object->extensionDictionary();
  ASSERT_FALSE(dictId.isNull());
  {
    NyDbDictionaryPtr dict = openDictionary(dictId);
    EXPECT_TRUE(dict->isTreatElementsAsHard());
    EXPECT_EQ(id, dict->ownerId());
  }
  addEntry(dictId, NyString(L"data"));
  EXPECT_FALSE(object->releaseExtensionDictionary());
  openDictionary(dictId, NyDb::kForWrite)->remove(NyString(L"data"));
  EXPECT_TRUE(object->releaseExtensionDictionary());
  EXPECT_TRUE(object->extensionDictionary().isNull());
  object->createExtensionDictionary();
  EXPECT_EQ(dictId, object->extensionDictionary());
  EXPECT_EQ(0, openDictionary(dictId)->numEntries());

  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  EXPECT_THROW(loose->createExtensionDictionary(), NyResult);
}

TEST_F(NyDbObjectTest, CommonDwgDataFollowsVersionAndFilerKind)
{
  const NyDbObjectId owner = addObject(db.get());
  const NyDbObjectId id = addObject(db.get(), 0, owner);
  const NyDbObjectId gone = addListener();
  const NyDbObjectId kept = addListener();
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    object->addPersistentReactor(gone);
    object->addPersistentReactor(kept);
  }
  gone.safeOpenObject(NyDb::kForWrite)->erase();
  NyDbObjectPtr object = id.safeOpenObject();

  // Without an extension dictionary: AC1015 writes a null reference, AC1018 the flag only,
  // AC1027 adds one more flag.
  const struct
  {
    int version;
    NyUInt64 tail;
  } versions[] = {{NyDb::kDHL_1015, 8}, {NyDb::kDHL_1800, 1}, {NyDb::kDHL_1027, 2}};
  for (const auto& v : versions)
  {
    NyStaticRxObject<VersionDwgFiler> filer(NyDb::kFileFiler, v.version);
    object->NyDbObject::dwgOutFields(&filer);
    filer.rewind();
    EXPECT_EQ(owner, filer.rdSoftPointerId());
    // The file leaves the erased reactor out.
    EXPECT_EQ(1, filer.rdInt32());
    EXPECT_EQ(kept, filer.rdSoftPointerId());
    EXPECT_EQ(v.tail, filer.stream()->length() - filer.tell()) << v.version;
  }

  // A copy keeps every reactor and no owner.
  NyStaticRxObject<VersionDwgFiler> copy(NyDb::kCopyFiler, NyDb::kDHL_1027);
  object->NyDbObject::dwgOutFields(&copy);
  copy.rewind();
  EXPECT_EQ(2, copy.rdInt32());
  EXPECT_EQ(gone, copy.rdSoftPointerId());

  // Reading a file drops null and repeated reactors.
  NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_1015);
  file.wrSoftPointerId(owner);
  file.wrInt32(3);
  file.wrSoftPointerId(kept);
  file.wrSoftPointerId(NyDbObjectId());
  file.wrSoftPointerId(kept);
  file.wrHardOwnershipId(NyDbObjectId());
  file.rewind();
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  loose->NyDbObject::dwgInFields(&file);
  EXPECT_EQ(std::vector<NyDbObjectId>{kept}, ids(loose->getPersistentReactors()));
  EXPECT_EQ(file.stream()->length(), file.tell());
}

TEST_F(NyDbObjectTest, AnUndoRecordOfAnErasedAppendedObjectStartsWithThree)
{
  const NyDbObjectId id = addObject(db.get());
  NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
  object->impl()->setFlag(NyDbObjectImpl::kAppendUndo, true);
  object->erase();
  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kUndoFiler, NyDb::kDHL_1032);
  object->NyDbObject::dwgOutFields(&filer);
  filer.rewind();
  EXPECT_EQ(3, filer.rdUInt8());
}

TEST_F(NyDbObjectTest, CommonDxfGroupsRoundTripWithNestedApplicationGroups)
{
  const NyDbObjectId owner = addObject(db.get());
  const NyDbObjectId id = addObject(db.get(), 0, owner);
  const NyDbObjectId listener = addListener();
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    object->addPersistentReactor(listener);
    object->createExtensionDictionary();
  }
  GroupDxfFiler out;
  out.db = db.get();
  NyDbObjectPtr object = id.safeOpenObject();
  object->NyDbObject::dxfOutFields(&out);
  EXPECT_EQ((std::vector<int>{5, 102, 330, 102, 102, 360, 102, 330}), out.codes());
  EXPECT_EQ(NyString(NyDbNames::kReactorsMarker), out.groups[1].value->getString());
  EXPECT_EQ(NyString(NyDbNames::kXDictionaryMarker), out.groups[4].value->getString());

  GroupDxfFiler in;
  in.db = db.get();
  in.wrString(102, NyString(NyDbNames::kReactorsMarker));
  in.wrString(102, NyString(L"{NESTED"));
  in.wrObjectId(330, owner);
  in.wrString(102, NyString(L"}"));
  in.wrObjectId(330, listener);
  in.wrObjectId(330, listener);
  in.wrString(102, NyString(L"}"));
  in.wrString(102, NyString(NyDbNames::kXDictionaryMarker));
  in.wrObjectId(360, object->extensionDictionary());
  in.wrString(102, NyString(L"}"));
  in.wrObjectId(330, owner);
  in.wrSubclassMarker(NyString(L"AcDbNext"));
  in.rewind();
  const NyDbObjectId other = addObject(db.get());
  NyDbObjectPtr target = other.safeOpenObject(NyDb::kForWrite);
  EXPECT_EQ(eOk, target->NyDbObject::dxfInFields(&in));
  // The nested group's 330 belongs to the nested group's reading too; repeats are dropped.
  EXPECT_EQ((std::vector<NyDbObjectId>{owner, listener}), ids(target->getPersistentReactors()));
  EXPECT_EQ(owner, target->ownerId());
  EXPECT_EQ(object->extensionDictionary(), target->extensionDictionary());
  EXPECT_EQ(100, in.peekCode());
}

TEST_F(NyDbObjectTest, CopyFromKeepsOwnerAndReactorsAndTellsTheSourceReactors)
{
  const NyDbObjectId owner = addObject(db.get());
  const NyDbObjectId sourceId = addObject(db.get(), 7, owner);
  const NyDbObjectId targetId = addObject(db.get(), 1, sourceId);
  const NyDbObjectId listener = addListener();
  targetId.safeOpenObject(NyDb::kForWrite)->addPersistentReactor(listener);
  NoteReactor reactor("src");
  TestObjectPtr source(sourceId.safeOpenObject(NyDb::kForWrite).get());
  source->setText(NyString(L"copied text"));
  source->addReactor(&reactor);
  log.clear();
  TestObjectPtr target(targetId.safeOpenObject(NyDb::kForWrite).get());
  target->copyFrom(source.get());
  EXPECT_EQ(7, target->value());
  EXPECT_EQ(NyString(L"copied text"), target->text());
  EXPECT_EQ(sourceId, target->ownerId());
  EXPECT_EQ(std::vector<NyDbObjectId>{listener}, ids(target->getPersistentReactors()));
  EXPECT_EQ((std::vector<std::string>{"p:openedForModify", "src:copied"}), log);
  source->removeReactor(&reactor);

  NyDbObjectPtr listenerObject = listener.safeOpenObject(NyDb::kForWrite);
  try
  {
    target->copyFrom(listenerObject.get());
    ADD_FAILURE() << "copy across classes";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eWrongObjectType, e.code());
  }
  NyDbDatabasePtr otherDb = NyDbDatabase::createObject();
  TestObjectPtr foreign(otherDb->addNyDbObject(TestObject::make()).safeOpenObject().get());
  try
  {
    target->copyFrom(foreign.get());
    ADD_FAILURE() << "copy across databases";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eWrongDatabase, e.code());
  }
}

TEST_F(NyDbObjectTest, ObjectsAreCreatedAndCastByClassName)
{
  TestObjectPtr made = nyCreateObjectOfClass<TestObject>(NyString(L"TestObject"), NyString());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(TestObject::desc(), made->isA());
  EXPECT_FALSE(nyCastByClassName<NyDbObject>(made.get(), NyString(L"AcDbObject")).isNull());
  EXPECT_TRUE(nyCastByClassName<NyDbObject>(made.get(), NyString(L"ListenerObject")).isNull());
  EXPECT_TRUE(nyCastByClassName<NyDbObject>(made.get(), NyString(L"NoSuchClass")).isNull());
  EXPECT_TRUE(nyCastByClassName<NyDbObject>(nullptr, NyString(L"AcDbObject")).isNull());
  try
  {
    nyCreateObjectOfClass<NyDbObject>(NyString(L"NoSuchClass"), NyString());
    ADD_FAILURE() << "unknown class created";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(NyString(L"NoSuchClass class was not found"), e.description());
  }
}

TEST_F(NyDbObjectTest, FieldOwnersOpenByIdOrPointer)
{
  FieldContainer::rxInit();
  NyRxObjectPtr made = FieldContainer::desc()->create();
  FieldContainerPtr container(made.get());
  TestObjectPtr loose(TestObject::make(), kNyRxObjAttach);
  container->m_pOwner = loose.get();
  EXPECT_EQ(loose.get(), nyOpenFieldOwner(container.get(), NyDb::kForRead).get());
  const NyDbObjectId id = addObject(db.get());
  container->m_ownerId = id;
  EXPECT_EQ(id, nyOpenFieldOwner(container.get(), NyDb::kForRead)->objectId());
  id.safeOpenObject(NyDb::kForWrite)->erase();
  EXPECT_TRUE(nyOpenFieldOwner(container.get(), NyDb::kForRead).isNull());
  container = nullptr;
  made = nullptr;
  FieldContainer::rxUninit();
}
