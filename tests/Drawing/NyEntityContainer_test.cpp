// Tests of owned-entity lists: pending and resident entry, order and traversal with the sequence
// end, undo bookkeeping, DWG filing by version and kind, the old linked form and audit.
#include "DbObjectsTestSupport.h"

#include "NyAuditInfo.h"
#include "NyDbBlockBegin.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbViewport.h"
#include "NyEntityContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// An owned list that takes test entities only, kept beside its owner.
class TestContainer : public NyEntitySeqEndContainer
{
public:
  explicit TestContainer(NyDbObject* owner) : NyEntitySeqEndContainer(8), m_owner(owner) {}
  NyDbObjectImpl* ownerImpl() const override { return m_owner->impl(); }
  bool acceptsClass(const NyRxClass* cls) const override
  {
    return cls && cls->isDerivedFrom(TestEntity::desc());
  }
  std::vector<NyDbObjectId> ids() const
  {
    std::vector<NyDbObjectId> result;
    for (const NyDbObjectId& id : *this)
      result.push_back(id);
    return result;
  }
  void setLinkedForm(const NyDbObjectId& first, const NyDbObjectId& last)
  {
    clear();
    m_firstEntityId = first;
    m_lastEntityId = last;
  }

private:
  NyDbObject* m_owner;
};

class CountingAudit : public NyAuditInfo
{
public:
  std::vector<std::string> texts;
  void printError(const NyRxObject*, const NyString& value, const NyString&,
                  const NyString& defaultValue) override
  {
    texts.push_back(std::string(static_cast<const char*>(value)) + " / " +
                    static_cast<const char*>(defaultValue));
  }
};
} // namespace

class NyEntityContainerTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    registeredSequenceEnd = !NyDbSequenceEnd::desc();
    if (registeredSequenceEnd) NyDbSequenceEnd::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(0);
    // Undo is recorded, so erased objects stay in the database to be opened again.
    db->disableUndoRecording(false);
    owner = NyDbEntityPtr(TestEntity::make(), kNyRxObjAttach);
    list = std::make_unique<TestContainer>(owner.get());
  }
  void TearDown() override
  {
    list.reset();
    owner = nullptr;
    db = nullptr;
    if (registeredSequenceEnd) NyDbSequenceEnd::rxUninit();
    DrawingTest::TearDown();
  }

  NyDbEntityPtr newEntity() { return NyDbEntityPtr(TestEntity::make(), kNyRxObjAttach); }
  // The owner in model space.
  void placeOwner()
  {
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(owner.get());
    list->makeDbResident();
  }
  NyDbObjectId appendNew()
  {
    NyDbEntityPtr entity = newEntity();
    return list->appendEntity(entity.get());
  }
  void erase(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
  std::vector<NyDbObjectId> walk()
  {
    std::vector<NyDbObjectId> visited;
    for (NyDbObjectId id = list->nextEntityId(NyDbObjectId()); !id.isNull();
         id = list->nextEntityId(id))
      visited.push_back(id);
    return visited;
  }

  NyDbDatabasePtr db;
  NyDbEntityPtr owner;
  std::unique_ptr<TestContainer> list;
  bool registeredSequenceEnd = false;
};

TEST_F(NyEntityContainerTest, PendingEntitiesJoinTheDatabaseWithTheirOwner)
{
  NyDbEntityPtr a = newEntity();
  NyDbEntityPtr b = newEntity();
  EXPECT_TRUE(list->appendEntity(a.get()).isNull());
  EXPECT_TRUE(list->insertEntity(nullptr, b.get()).isNull());
  EXPECT_FALSE(list->isResident());
  EXPECT_TRUE(list->firstEntityId().isNull());

  placeOwner();
  ASSERT_TRUE(a->isDBRO());
  ASSERT_TRUE(b->isDBRO());
  EXPECT_EQ(owner->objectId(), a->ownerId());
  EXPECT_EQ((std::vector<NyDbObjectId>{b->objectId(), a->objectId()}), list->ids());
  EXPECT_EQ(b->objectId(), list->firstEntityId());

  // A resident entity cannot join a list whose owner is not resident.
  NyDbEntityPtr otherOwner(TestEntity::make(), kNyRxObjAttach);
  TestContainer pending(otherOwner.get());
  try
  {
    pending.appendEntity(a.get());
    ADD_FAILURE() << "appended";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eOwnerNotInDatabase, e.code());
  }
}

TEST_F(NyEntityContainerTest, EntryIsRefusedForWrongEntities)
{
  placeOwner();
  NyDbViewportPtr viewport(new NyDbViewport(), kNyRxObjAttach);
  // An entity another owner holds.
  NyDbEntityPtr held = newEntity();
  {
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(held.get());
  }
  struct Case
  {
    const char* name;
    NyDbEntity* entity;
    NyResult expected;
  } cases[] = {{"null", nullptr, eNullObjectPointer},
               {"refused class", viewport.get(), eIllegalEntityType},
               {"owned elsewhere", held.get(), eAlreadyInDb}};
  for (const Case& c : cases)
  {
    try
    {
      list->appendEntity(c.entity);
      ADD_FAILURE() << c.name;
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(c.expected, e.code()) << c.name;
    }
    EXPECT_EQ(0u, list->count()) << c.name;
  }
}

TEST_F(NyEntityContainerTest, OrderTraversalAndTheSequenceEnd)
{
  placeOwner();
  EXPECT_TRUE(walk().empty());
  list->ensureSequenceEnd();
  const NyDbObjectId end = list->sequenceEndId();
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(std::vector<NyDbObjectId>{end}, walk());

  const NyDbObjectId a = appendNew();
  const NyDbObjectId c = appendNew();
  NyDbEntityPtr b = newEntity();
  NyDbObjectPtr aObject = a.safeOpenObject();
  EXPECT_EQ(b->isDBRO(), false);
  list->insertEntity(NyDbEntity::cast(aObject.get()), b.get());
  NyArray<NyDbEntityPtr> front;
  front.append(newEntity());
  front.append(newEntity());
  const NyDbObjectId last = list->insertEntities(nullptr, front);
  const NyDbObjectId f0 = front[0]->objectId();
  const NyDbObjectId f1 = front[1]->objectId();
  EXPECT_EQ(f1, last);
  EXPECT_EQ((std::vector<NyDbObjectId>{f0, f1, a, b->objectId(), c}), list->ids());

  erase(b->objectId());
  erase(c);
  EXPECT_EQ((std::vector<NyDbObjectId>{f0, f1, a, end}), walk());
  EXPECT_EQ(5u, list->count()) << "erased entities keep their entries";

  // Undo puts an entity back at its live place; a place past the end appends.
  const int place = list->liveIndexOf(f1);
  EXPECT_EQ(1, place);
  list->removeId(f1);
  EXPECT_EQ(-1, list->liveIndexOf(f1));
  list->restoreAt(place, f1);
  EXPECT_EQ((std::vector<NyDbObjectId>{f0, f1, a, b->objectId(), c}), list->ids());
  list->restoreAt(place, f1);
  EXPECT_EQ(5u, list->count()) << "an entry already in place is not doubled";
  list->removeId(f0);
  list->restoreAt(9, f0);
  EXPECT_EQ(f0, list->ids().back());
}

TEST_F(NyEntityContainerTest, PropertiesReachEveryOwnedEntityAndTheSequenceEnd)
{
  placeOwner();
  const NyDbObjectId a = appendNew();
  const NyDbObjectId b = appendNew();
  erase(b);
  list->ensureSequenceEnd();
  list->setColorIndex(3);
  list->setLinetypeScale(2.5);
  for (const NyDbObjectId& id : {a, b, list->sequenceEndId()})
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForRead, true);
    NyDbEntity* entity = NyDbEntity::cast(object.get());
    EXPECT_EQ(3, entity->colorIndex());
    EXPECT_DOUBLE_EQ(2.5, entity->linetypeScale());
  }
}

TEST_F(NyEntityContainerTest, DwgListsByVersionAndKind)
{
  placeOwner();
  const NyDbObjectId a = appendNew();
  const NyDbObjectId b = appendNew();
  const NyDbObjectId c = appendNew();
  erase(b);

  // AC1015 files keep the first and last live entity and chain the live ones.
  NyStaticRxObject<VersionDwgFiler> old(NyDb::kFileFiler, NyDb::kDHL_1015);
  old.setDatabase(db.get());
  list->dwgOutList(&old);
  const NyUInt64 end = old.tell();
  old.rewind();
  EXPECT_EQ(a, old.rdSoftPointerId());
  EXPECT_EQ(c, old.rdSoftPointerId());
  // The chained entities are queued for writing, never written into the owner's record.
  EXPECT_EQ(end, old.tell());
  {
    NyDbObjectPtr object = a.safeOpenObject();
    EXPECT_EQ(c, NyDbEntity::cast(object.get())->nextEntityId());
    object = c.safeOpenObject();
    EXPECT_EQ(a, NyDbEntity::cast(object.get())->previousEntityId());
  }

  // Later files: the count of live ids, then the ids, as the reader takes them.
  NyStaticRxObject<VersionDwgFiler> file(NyDb::kFileFiler, NyDb::kDHL_1800);
  file.setDatabase(db.get());
  list->dwgOutList(&file);
  file.rewind();
  EXPECT_EQ(2, file.rdInt32());
  EXPECT_EQ(a, file.rdHardOwnershipId());
  EXPECT_EQ(c, file.rdHardOwnershipId());

  // Reading the count form replaces the list; a copy filer's ids are dropped.
  NyStaticRxObject<VersionDwgFiler> in(NyDb::kIdFiler, NyDb::kDHL_1800);
  in.setDatabase(db.get());
  in.wrInt32(2);
  in.wrHardOwnershipId(c);
  in.wrHardOwnershipId(a);
  in.rewind();
  list->dwgInList(&in);
  EXPECT_EQ((std::vector<NyDbObjectId>{c, a}), list->ids());
  NyStaticRxObject<VersionDwgFiler> copy(NyDb::kCopyFiler, NyDb::kDHL_1800);
  copy.wrInt32(1);
  copy.wrHardOwnershipId(b);
  copy.rewind();
  list->dwgInList(&copy);
  EXPECT_EQ((std::vector<NyDbObjectId>{c, a}), list->ids());

  // Undo keeps every entry, erased ones too.
  list->appendEntity(NyDbEntityPtr(b.safeOpenObject(NyDb::kForRead, true).get()).get());
  NyStaticRxObject<VersionDwgFiler> undo(NyDb::kUndoFiler, NyDb::kDHL_CURRENT);
  undo.setDatabase(db.get());
  list->writeUndoList(&undo);
  list->clear();
  undo.rewind();
  list->readUndoList(&undo);
  EXPECT_EQ((std::vector<NyDbObjectId>{c, a, b}), list->ids());
}

TEST_F(NyEntityContainerTest, OldLinkedListsAreBuiltAndRepaired)
{
  placeOwner();
  const NyDbObjectId a = appendNew();
  const NyDbObjectId b = appendNew();
  const NyDbObjectId c = appendNew();
  NyStaticRxObject<VersionDwgFiler> old(NyDb::kFileFiler, NyDb::kDHL_1015);
  old.setDatabase(db.get());
  list->dwgOutList(&old);

  // An intact chain is taken whole.
  list->setLinkedForm(a, c);
  EXPECT_EQ(a, list->firstEntityId());
  list->buildList(nullptr);
  EXPECT_EQ((std::vector<NyDbObjectId>{a, b, c}), list->ids());

  // A chain broken after a: reported and completed from the back.
  {
    NyDbObjectPtr object = a.safeOpenObject(NyDb::kForWrite);
    NyDbEntity::cast(object.get())->setNeighbourIds(NyDbObjectId(), NyDbObjectId());
  }
  list->setLinkedForm(a, c);
  CountingAudit audit;
  list->buildList(&audit);
  EXPECT_EQ((std::vector<NyDbObjectId>{a, b, c}), list->ids());
  ASSERT_EQ(1u, audit.texts.size());
  EXPECT_NE(std::string::npos, audit.texts[0].find("does not match to last reference"));
  EXPECT_EQ(1, audit.numErrors());
  EXPECT_EQ(1, audit.numFixes());
}

TEST_F(NyEntityContainerTest, AuditNullsDuplicatesAndStrangersOnlyWhenFixing)
{
  placeOwner();
  const NyDbObjectId a = appendNew();
  NyDbViewportPtr stranger(new NyDbViewport(), kNyRxObjAttach);
  const NyDbObjectId strangerId = db->addNyDbObject(stranger.get(), owner->objectId());
  stranger = nullptr;
  list->push_back(a);
  list->push_back(strangerId);
  for (bool fix : {false, true})
  {
    CountingAudit audit;
    audit.setFixErrors(fix);
    list->audit(&audit);
    // The duplicate, the stranger and the missing sequence end.
    EXPECT_EQ(3, audit.numErrors()) << fix;
    EXPECT_EQ(fix ? 3 : 0, audit.numFixes()) << fix;
    EXPECT_EQ(3u, list->count()) << "audit never shortens the list";
  }
  EXPECT_EQ((std::vector<NyDbObjectId>{a, NyDbObjectId(), NyDbObjectId()}), list->ids());
  NyDbObjectPtr end = list->sequenceEndId().safeOpenObject();
  EXPECT_NE(nullptr, NyDbSequenceEnd::cast(end.get()));
}
