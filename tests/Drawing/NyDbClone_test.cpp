// Tests of cloning whole object sets: deep clone within a drawing, wblock clone into another,
// the translation of every reference kind, duplicate records, the placement of cloned records
// and dictionary entries, and the copied notification.
#include "CloneTestSupport.h"
#include "NyDbBlockReference.h"
#include "NyDbEntity.h"
#include "NyDbRegAppTableRecord.h"
#include "NyResBuf.h"
#include "NyRxEvent.h"
#include "NyRxOverrule.h"

#include <vector>

NY_DB_CONS_DEFINE_MEMBERS(RefObject, NyDbObject, L"RefObject", 0, 0, 0, L"", L"", 0)

namespace
{
NyDbObjectIdArray idArray(std::initializer_list<NyDbObjectId> ids)
{
  NyDbObjectIdArray array;
  for (const NyDbObjectId& id : ids)
    array.append(id);
  return array;
}

// Records every copied notification with the clone's hard pointer at that moment.
class CopyReactor : public NyStaticRxObject<NyDbObjectReactor>
{
public:
  void copied(const NyDbObject* object, const NyDbObject* copy) override
  {
    sources.push_back(object->objectId());
    clones.push_back(copy->objectId());
    if (const RefObject* ref = RefObject::cast(copy))
      pointers.push_back(ref->ref(RefObject::kHardPointer));
  }
  std::vector<NyDbObjectId> sources, clones, pointers;
};

class NyDbCloneTest : public CloneTest
{
protected:
  NyDbObjectId cloneOf(NyDbIdMapping& mapping, const NyDbObjectId& id)
  {
    NyDbIdPair pair(id);
    mapping.findPair(pair);
    return pair.value;
  }
  // A new entity in the model space of `db` on the layer (null: none stored).
  NyDbObjectId addEntity(NyDbDatabase* db, const NyDbObjectId& layer)
  {
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    if (!layer.isNull()) entity->setLayer(layer);
    NyDbObjectPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(entity.get());
  }
  std::vector<NyDbObjectId> entitiesOf(const NyDbObjectId& blockId)
  {
    std::vector<NyDbObjectId> ids;
    NyDbObjectPtr block = blockId.safeOpenObject();
    for (NyDbObjectIteratorPtr it = NyDbBlockTableRecord::cast(block.get())->newIterator();
         !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  NyDbObjectId layerOf(const NyDbObjectId& entityId)
  {
    NyDbObjectPtr object = entityId.safeOpenObject();
    return NyDbEntity::cast(object.get())->layerId();
  }
  int layerCount(NyDbDatabase* db)
  {
    int count = 0;
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject();
    for (NyDbSymbolTableIteratorPtr it = NyDbSymbolTable::cast(table.get())->newIterator();
         !it->done(); it->step())
      ++count;
    return count;
  }
};

TEST_F(NyDbCloneTest, DeepCloneCopiesOwnedObjectsAndKeepsReferencesOutOfTheSet)
{
  const NyDbObjectId srcDict = addDictionary(source.get(), L"SRC");
  const NyDbObjectId dstDict = addDictionary(source.get(), L"DST");
  const NyDbObjectId a = addRef(source.get(), 10);
  putInDictionary(srcDict, L"A", a);
  const NyDbObjectId hardOwned = addRef(source.get(), 11, a);
  const NyDbObjectId softOwned = addRef(source.get(), 12, a);
  const NyDbObjectId outside = addRef(source.get(), 13);
  const NyDbObjectId soft = addRef(source.get(), 14);
  setRef(a, RefObject::kHardOwned, hardOwned);
  setRef(a, RefObject::kSoftOwned, softOwned);
  setRef(a, RefObject::kHardPointer, outside);
  setRef(a, RefObject::kSoftPointer, soft);
  // The owned object points back at its owner: the pointer must reach the owner's clone.
  setRef(hardOwned, RefObject::kHardPointer, a);

  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->deepCloneObjects(idArray({a}), dstDict, *mapping);

  NyDbIdPair pair(a);
  ASSERT_TRUE(mapping->findPair(pair));
  EXPECT_TRUE(pair.cloned);
  EXPECT_TRUE(pair.primary);
  const NyDbObjectId aClone = pair.value;
  ASSERT_FALSE(aClone.isNull());
  EXPECT_NE(a, aClone);
  EXPECT_EQ(aClone, entryOf(dstDict, L"A"));
  EXPECT_EQ(a, entryOf(srcDict, L"A"));
  EXPECT_EQ(dstDict, ownerOf(aClone));
  EXPECT_EQ(10, valueOf(aClone));

  const NyDbObjectId hardClone = refOf(aClone, RefObject::kHardOwned);
  const NyDbObjectId softClone = refOf(aClone, RefObject::kSoftOwned);
  EXPECT_EQ(cloneOf(*mapping, hardOwned), hardClone);
  EXPECT_EQ(cloneOf(*mapping, softOwned), softClone);
  EXPECT_NE(hardOwned, hardClone);
  EXPECT_NE(softOwned, softClone);
  EXPECT_EQ(aClone, ownerOf(hardClone));
  EXPECT_EQ(aClone, ownerOf(softClone));
  EXPECT_EQ(11, valueOf(hardClone));
  EXPECT_EQ(aClone, refOf(hardClone, RefObject::kHardPointer));
  // Pointers out of the copied set keep their targets within one drawing.
  EXPECT_EQ(outside, refOf(aClone, RefObject::kHardPointer));
  EXPECT_EQ(soft, refOf(aClone, RefObject::kSoftPointer));
  EXPECT_TRUE(cloneOf(*mapping, outside).isNull());
  // The source is untouched.
  EXPECT_EQ(hardOwned, refOf(a, RefObject::kHardOwned));
  NyDbObjectPtr clone = aClone.safeOpenObject();
  EXPECT_FALSE(clone->isAwaitingTranslation());
}

TEST_F(NyDbCloneTest, DeepCloningTwiceWithOneMappingMakesOneClone)
{
  const NyDbObjectId dstDict = addDictionary(source.get(), L"DST");
  const NyDbObjectId a = addRef(source.get(), 1);
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), source.get(), 1, NyDb::kDrcIgnore);
  NyDbObjectPtr object = a.safeOpenObject();
  NyDbObjectPtr owner = dstDict.safeOpenObject(NyDb::kForWrite);
  NyDbObjectPtr first = nyDbDeepCloneInto(object.get(), mapping, owner.get(), true);
  NyDbObjectPtr second = nyDbDeepCloneInto(object.get(), mapping, owner.get(), true);
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(first->objectId(), cloneOf(mapping, a));
  EXPECT_TRUE(first->isAwaitingTranslation());
}

TEST_F(NyDbCloneTest, DeepCloneRefusesMissingOrForeignOwners)
{
  const NyDbObjectId a = addRef(source.get(), 1);
  const NyDbObjectId foreignDict = addDictionary(target.get(), L"D");
  struct Case
  {
    NyDbObjectId owner;
    NyResult expected;
  } cases[] = {{NyDbObjectId(), eOwnerNotSet}, {foreignDict, eWrongDatabase}};
  for (const Case& c : cases)
  {
    NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
    try
    {
      source->deepCloneObjects(idArray({a}), c.owner, *mapping);
      ADD_FAILURE() << "no error for " << static_cast<int>(c.expected);
    }
    catch (const NyError& error)
    {
      EXPECT_EQ(c.expected, error.code());
    }
  }
}

TEST_F(NyDbCloneTest, WblockCopiesHardReferencesAndNullsTheRest)
{
  const NyDbObjectId srcDict = addDictionary(source.get(), L"SRC");
  const NyDbObjectId dstDict = addDictionary(target.get(), L"DST");
  const NyDbObjectId r = addRef(source.get(), 20);
  putInDictionary(srcDict, L"R", r);
  const NyDbObjectId hardOwned = addRef(source.get(), 21, r);
  const NyDbObjectId softOwned = addRef(source.get(), 22, r);
  const NyDbObjectId hardPointed = addRef(source.get(), 23);
  const NyDbObjectId softPointed = addRef(source.get(), 24);
  setRef(r, RefObject::kHardOwned, hardOwned);
  setRef(r, RefObject::kSoftOwned, softOwned);
  setRef(r, RefObject::kHardPointer, hardPointed);
  setRef(r, RefObject::kSoftPointer, softPointed);

  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->wblockCloneObjects(idArray({r}), dstDict, *mapping, NyDb::kDrcIgnore);

  const NyDbObjectId rClone = entryOf(dstDict, L"R");
  ASSERT_FALSE(rClone.isNull());
  EXPECT_EQ(target.get(), rClone.database());
  EXPECT_EQ(20, valueOf(rClone));
  const NyDbObjectId hardClone = refOf(rClone, RefObject::kHardOwned);
  ASSERT_FALSE(hardClone.isNull());
  EXPECT_EQ(target.get(), hardClone.database());
  EXPECT_EQ(rClone, ownerOf(hardClone));
  const NyDbObjectId pointedClone = refOf(rClone, RefObject::kHardPointer);
  ASSERT_FALSE(pointedClone.isNull());
  EXPECT_EQ(target.get(), pointedClone.database());
  EXPECT_EQ(23, valueOf(pointedClone));
  // Soft references lead out of the copied set into the source drawing: null.
  EXPECT_TRUE(refOf(rClone, RefObject::kSoftOwned).isNull());
  EXPECT_TRUE(refOf(rClone, RefObject::kSoftPointer).isNull());
  NyDbIdPair softPair(softOwned);
  ASSERT_TRUE(mapping->findPair(softPair));
  EXPECT_TRUE(softPair.ownerTranslated);
  EXPECT_FALSE(softPair.cloned);
  EXPECT_TRUE(softPair.value.isNull());
}

TEST_F(NyDbCloneTest, WblockedEntityLandsInTheTargetBlockWithItsLayer)
{
  const NyDbObjectId layer = addLayer(source.get(), L"Walls");
  const NyDbObjectId onWalls = addEntity(source.get(), layer);
  const NyDbObjectId onZero = addEntity(source.get(), source->getLayerZeroId());
  const int layersBefore = layerCount(target.get());

  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->wblockCloneObjects(idArray({onWalls, onZero}), target->getModelSpaceId(), *mapping,
                             NyDb::kDrcIgnore);

  const std::vector<NyDbObjectId> copied = entitiesOf(target->getModelSpaceId());
  ASSERT_EQ(2u, copied.size());
  EXPECT_EQ(cloneOf(*mapping, onWalls), copied[0]);
  EXPECT_EQ(cloneOf(*mapping, onZero), copied[1]);
  EXPECT_EQ(target->getModelSpaceId(), ownerOf(copied[0]));
  const NyDbObjectId newLayer = layerNamed(target.get(), L"Walls");
  ASSERT_FALSE(newLayer.isNull());
  EXPECT_EQ(newLayer, layerOf(copied[0]));
  EXPECT_EQ(target->getLayerZeroId(), layerOf(copied[1]));
  EXPECT_EQ(layersBefore + 1, layerCount(target.get()));
  EXPECT_EQ(target->getLayerTableId(), ownerOf(newLayer));
  // The source keeps its entities.
  EXPECT_EQ(2u, entitiesOf(source->getModelSpaceId()).size());
}

TEST_F(NyDbCloneTest, WblockSettlesALayerNameTheTargetHoldsByTheDuplicateMode)
{
  struct Case
  {
    NyDb::DuplicateRecordCloning drc;
    const wchar_t* layerName; // the entity's layer in the target
    int newLayers;
  } cases[] = {{NyDb::kDrcIgnore, L"Walls", 0},
               {NyDb::kDrcMangleName, L"$0$Walls", 1},
               {NyDb::kDrcReplace, L"Walls", 0}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.drc));
    TearDown();
    SetUp();
    const NyDbObjectId existing = addLayer(target.get(), L"Walls");
    const NyDbObjectId entity = addEntity(source.get(), addLayer(source.get(), L"Walls"));
    const int layersBefore = layerCount(target.get());
    NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
    source->wblockCloneObjects(idArray({entity}), target->getModelSpaceId(), *mapping, c.drc);
    const NyDbObjectId clone = cloneOf(*mapping, entity);
    ASSERT_FALSE(clone.isNull());
    const NyDbObjectId layer = layerOf(clone);
    EXPECT_EQ(NyString(c.layerName), nameOf(layer));
    EXPECT_EQ(layersBefore + c.newLayers, layerCount(target.get()));
    if (c.newLayers == 0) EXPECT_EQ(existing, layer);
  }
}

TEST_F(NyDbCloneTest, CopiedNotificationSeesTheTranslatedClone)
{
  const NyDbObjectId dstDict = addDictionary(source.get(), L"DST");
  const NyDbObjectId a = addRef(source.get(), 1);
  const NyDbObjectId owned = addRef(source.get(), 2, a);
  setRef(a, RefObject::kHardOwned, owned);
  setRef(a, RefObject::kHardPointer, owned);
  CopyReactor reactor;
  {
    NyDbObjectPtr object = a.safeOpenObject();
    object->addReactor(&reactor);
  }
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->deepCloneObjects(idArray({a}), dstDict, *mapping);
  {
    NyDbObjectPtr object = a.safeOpenObject();
    object->removeReactor(&reactor);
  }
  ASSERT_EQ(1u, reactor.sources.size());
  EXPECT_EQ(a, reactor.sources[0]);
  EXPECT_EQ(cloneOf(*mapping, a), reactor.clones[0]);
  EXPECT_EQ(cloneOf(*mapping, owned), reactor.pointers[0]);
}

TEST_F(NyDbCloneTest, WblockOfAnErasedObjectLeavesNoCloneAndNoPair)
{
  const NyDbObjectId dstDict = addDictionary(target.get(), L"DST");
  const NyDbObjectId a = addRef(source.get(), 1);
  // Erased objects stay only in a database that records undo.
  source->disableUndoRecording(false);
  source->startUndoRecord();
  {
    NyDbObjectPtr object = a.safeOpenObject(NyDb::kForWrite);
    object->erase();
  }
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 1, NyDb::kDrcIgnore);
  NyDbObjectPtr object = a.safeOpenObject(NyDb::kForRead, true);
  NyDbObjectPtr owner = dstDict.safeOpenObject(NyDb::kForWrite);
  EXPECT_TRUE(nyDbWblockCloneInto(object.get(), mapping, owner.get(), true).isNull());
  NyDbIdPair pair(a);
  EXPECT_FALSE(mapping.findPair(pair));
}

TEST_F(NyDbCloneTest, WblockRefusesAnOwnerOutsideTheDestination)
{
  const NyDbObjectId a = addRef(source.get(), 1);
  const NyDbObjectId sourceDict = addDictionary(source.get(), L"D");
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 1, NyDb::kDrcIgnore);
  NyDbObjectPtr object = a.safeOpenObject();
  NyDbObjectPtr owner = sourceDict.safeOpenObject(NyDb::kForWrite);
  try
  {
    nyDbWblockCloneInto(object.get(), mapping, owner.get(), true);
    FAIL() << "an owner of the source drawing was accepted";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eInvalidOwnerObject, error.code());
  }
}

TEST_F(NyDbCloneTest, WblockCarriesTheApplicationAndTranslatesHandlesOfExtendedData)
{
  {
    NySmartPtr<NyDbRegAppTableRecord> app(new NyDbRegAppTableRecord(), kNyRxObjAttach);
    app->setName(L"MYAPP");
    NyDbObjectPtr table = source->getRegAppTableId().safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTable::cast(table.get())->add(app.get());
  }
  const NyDbObjectId layer = addLayer(source.get(), L"Tagged");
  const NyDbObjectId srcDict = addDictionary(source.get(), L"SRC");
  const NyDbObjectId dstDict = addDictionary(target.get(), L"DST");
  const NyDbObjectId r = addRef(source.get(), 1);
  putInDictionary(srcDict, L"R", r);
  const NyDbObjectId owned = addRef(source.get(), 2, r);
  const NyDbObjectId notCopied = addRef(source.get(), 3);
  setRef(r, RefObject::kHardOwned, owned);
  {
    NyResBufPtr chain = NyResBuf::newRb(1001);
    chain->setString(L"MYAPP");
    NyResBuf* item = chain->setNext(NyResBuf::newRb(1005).get());
    item->setHandle(owned.getHandle());
    item = item->setNext(NyResBuf::newRb(1003).get());
    item->setHandle(layer.getHandle());
    item = item->setNext(NyResBuf::newRb(1005).get());
    item->setHandle(notCopied.getHandle());
    NyDbObjectPtr object = r.safeOpenObject(NyDb::kForWrite);
    object->setXData(chain.get());
  }

  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->wblockCloneObjects(idArray({r}), dstDict, *mapping, NyDb::kDrcIgnore);

  EXPECT_FALSE(NyDbSymbolTable::cast(target->getRegAppTableId().safeOpenObject().get())
                   ->getAt(L"MYAPP")
                   .isNull());
  const NyDbObjectId layerClone = layerNamed(target.get(), L"Tagged");
  ASSERT_FALSE(layerClone.isNull());
  const NyDbObjectId rClone = entryOf(dstDict, L"R");
  ASSERT_FALSE(rClone.isNull());
  NyDbObjectPtr clone = rClone.safeOpenObject();
  NyResBufPtr xdata = clone->xData(L"MYAPP");
  ASSERT_FALSE(xdata.isNull());
  std::vector<NyDbHandle> handles;
  for (NyResBufPtr item = xdata->next(); !item.isNull(); item = item->next())
    handles.push_back(item->getHandle());
  ASSERT_EQ(3u, handles.size());
  EXPECT_EQ(cloneOf(*mapping, owned).getHandle(), handles[0]);
  EXPECT_EQ(layerClone.getHandle(), handles[1]);
  // An object left behind in the source drawing: no handle.
  EXPECT_TRUE(handles[2].isNull());
}

TEST_F(NyDbCloneTest, DeepCloneOfABlockWithManglingCopiesItsEntities)
{
  NySmartPtr<NyDbBlockTableRecord> door(new NyDbBlockTableRecord(), kNyRxObjAttach);
  door->setName(L"Door");
  NyDbObjectId doorId;
  {
    NyDbObjectPtr table = source->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    doorId = NyDbSymbolTable::cast(table.get())->add(door.get());
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    door->appendNyDbEntity(entity.get());
    door = nullptr;
  }
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), source.get(), 1, NyDb::kDrcMangleName);
  source->deepCloneObjects(idArray({doorId}), source->getBlockTableId(), mapping);

  NyDbObjectPtr table = source->getBlockTableId().safeOpenObject();
  const NyDbObjectId copy = NyDbSymbolTable::cast(table.get())->getAt(L"$0$Door");
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy, cloneOf(mapping, doorId));
  EXPECT_EQ(doorId, NyDbSymbolTable::cast(table.get())->getAt(L"Door"));
  const std::vector<NyDbObjectId> original = entitiesOf(doorId);
  const std::vector<NyDbObjectId> copied = entitiesOf(copy);
  ASSERT_EQ(1u, original.size());
  ASSERT_EQ(1u, copied.size());
  EXPECT_NE(original[0], copied[0]);
  EXPECT_EQ(copy, ownerOf(copied[0]));
  EXPECT_EQ(doorId, ownerOf(original[0]));
}

TEST_F(NyDbCloneTest, WblockOfABlockReferenceBringsItsBlockDefinition)
{
  NySmartPtr<NyDbBlockTableRecord> door(new NyDbBlockTableRecord(), kNyRxObjAttach);
  door->setName(L"Door");
  NyDbObjectId doorId;
  {
    NyDbObjectPtr table = source->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    doorId = NyDbSymbolTable::cast(table.get())->add(door.get());
    TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
    door->appendNyDbEntity(entity.get());
    door = nullptr;
  }
  NyDbObjectId reference;
  {
    NySmartPtr<NyDbBlockReference> insert(new NyDbBlockReference(NyGePoint3d(1, 2, 0), doorId),
                                          kNyRxObjAttach);
    NyDbObjectPtr space = source->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    reference = NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(insert.get());
  }

  // Within one drawing the copy shows the same block.
  NyDbIdMappingPtr deep = NyDbIdMapping::createObject();
  source->deepCloneObjects(idArray({reference}), source->getModelSpaceId(), *deep);
  {
    NyDbObjectPtr copy = cloneOf(*deep, reference).safeOpenObject();
    EXPECT_EQ(doorId, NyDbBlockReference::cast(copy.get())->blockTableRecord());
  }
  deep = nullptr;

  // Into another drawing the block definition comes along, entities included.
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->wblockCloneObjects(idArray({reference}), target->getModelSpaceId(), *mapping,
                             NyDb::kDrcIgnore);
  NyDbObjectPtr table = target->getBlockTableId().safeOpenObject();
  const NyDbObjectId targetDoor = NyDbSymbolTable::cast(table.get())->getAt(L"Door");
  ASSERT_FALSE(targetDoor.isNull());
  EXPECT_EQ(target->getBlockTableId(), ownerOf(targetDoor));
  const std::vector<NyDbObjectId> entities = entitiesOf(targetDoor);
  ASSERT_EQ(1u, entities.size());
  EXPECT_EQ(target.get(), entities[0].database());
  EXPECT_EQ(targetDoor, ownerOf(entities[0]));
  const std::vector<NyDbObjectId> inSpace = entitiesOf(target->getModelSpaceId());
  ASSERT_EQ(1u, inSpace.size());
  NyDbObjectPtr copy = inSpace[0].safeOpenObject();
  EXPECT_EQ(targetDoor, NyDbBlockReference::cast(copy.get())->blockTableRecord());
}

TEST_F(NyDbCloneTest, WblockOfAnEntityFromABlockLeavesTheBlockBehind)
{
  NySmartPtr<NyDbBlockTableRecord> door(new NyDbBlockTableRecord(), kNyRxObjAttach);
  door->setName(L"Door");
  NyDbObjectId entity;
  {
    NyDbObjectPtr table = source->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTable::cast(table.get())->add(door.get());
    TestEntityPtr created(TestEntity::make(), kNyRxObjAttach);
    entity = door->appendNyDbEntity(created.get());
    door = nullptr;
  }
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->wblockCloneObjects(idArray({entity}), target->getModelSpaceId(), *mapping,
                             NyDb::kDrcIgnore);
  const std::vector<NyDbObjectId> inSpace = entitiesOf(target->getModelSpaceId());
  ASSERT_EQ(1u, inSpace.size());
  EXPECT_EQ(target->getModelSpaceId(), ownerOf(inSpace[0]));
  NyDbObjectPtr table = target->getBlockTableId().safeOpenObject();
  EXPECT_TRUE(NyDbSymbolTable::cast(table.get())->getAt(L"Door").isNull());
}

TEST_F(NyDbCloneTest, WblockMapsDefpointsAndTheSharedDictionariesOfTheDrawing)
{
  const NyDbObjectId defpoints = addLayer(source.get(), L"Defpoints");
  const NyDbObjectId sourceShared = addDictionary(source.get(), L"SHARED");
  const NyDbObjectId targetShared = addDictionary(target.get(), L"SHARED");
  const NyDbObjectId entry = addRef(source.get(), 7);
  putInDictionary(sourceShared, L"E", entry);
  setRef(entry, RefObject::kHardPointer, defpoints);
  ASSERT_TRUE(layerNamed(target.get(), L"Defpoints").isNull());

  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  NyDbObjectIdArray ids;
  ids.append(entry);
  // The entry goes to the target through its own dictionary's counterpart.
  source->wblockCloneObjects(ids, targetShared, *mapping, NyDb::kDrcIgnore);

  const NyDbObjectId targetDefpoints = layerNamed(target.get(), L"Defpoints");
  ASSERT_FALSE(targetDefpoints.isNull());
  EXPECT_EQ(targetShared, cloneOf(*mapping, sourceShared));
  const NyDbObjectId copy = entryOf(targetShared, L"E");
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(targetDefpoints, refOf(copy, RefObject::kHardPointer));
  EXPECT_EQ(1,
            [&]
            {
              int count = 0;
              NyDbObjectPtr table = target->getLayerTableId().safeOpenObject();
              for (NyDbSymbolTableIteratorPtr it =
                       NyDbSymbolTable::cast(table.get())->newIterator();
                   !it->done(); it->step())
                if (nameOf(it->getRecordId()) == NyString(L"Defpoints")) ++count;
              return count;
            }());
}

// Counts the deep clones it takes over and lets the object's own operation make them.
class CloneCounter : public NyStaticRxObject<NyDbObjectOverrule>
{
public:
  bool appliesTo(const NyRxObject*) const override { return true; }
  NyDbObjectPtr deepClone(const NyDbObject* object, NyDbIdMapping& idMapping,
                          NyDbObject* ownerObject, bool isPrimary) override
  {
    ++calls;
    return NyDbObjectOverrule::deepClone(object, idMapping, ownerObject, isPrimary);
  }
  int calls = 0;
};

TEST_F(NyDbCloneTest, AnOverruleTakesEveryCloneOfItsClassOnTheWay)
{
  const NyDbObjectId dstDict = addDictionary(source.get(), L"DST");
  const NyDbObjectId a = addRef(source.get(), 1);
  const NyDbObjectId owned = addRef(source.get(), 2, a);
  setRef(a, RefObject::kHardOwned, owned);
  CloneCounter counter;
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(RefObject::desc(), &counter));
  NyRxOverrule::setOverrulingEnabled(true);
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->deepCloneObjects(idArray({a}), dstDict, *mapping);
  NyRxOverrule::setOverrulingEnabled(false);
  NyRxOverrule::detachOverrule(RefObject::desc(), &counter);
  EXPECT_EQ(2, counter.calls);
  EXPECT_EQ(cloneOf(*mapping, owned), refOf(cloneOf(*mapping, a), RefObject::kHardOwned));
  EXPECT_FALSE(cloneOf(*mapping, owned).isNull());
}

TEST_F(NyDbCloneTest, BindingSkipsPaperSpaceContents)
{
  TestEntityPtr entity(TestEntity::make(), kNyRxObjAttach);
  NyDbObjectId onPaper;
  {
    NyDbObjectPtr space = source->getPaperSpaceId().safeOpenObject(NyDb::kForWrite);
    onPaper = NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(entity.get());
  }
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 3,
                                              NyDb::kDrcXrefMangleName);
  NyDbObjectPtr space = target->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  EXPECT_TRUE(nyDbWblockCloneInto(entity.get(), mapping, space.get(), true).isNull());
  NyDbIdPair pair(onPaper);
  EXPECT_FALSE(mapping.findPair(pair));
}

// Records the deep-clone events in order.
class CloneEvents : public NyStaticRxObject<NyRxEventReactor>
{
public:
  void deepCloneStarting(NyDbDatabase*, NyDbIdMapping&) override { events += "start "; }
  void deepCloneTranslating(NyDbIdMapping&) override { events += "translate "; }
  void deepCloneAborted(NyDbIdMapping&) override { events += "abort "; }
  void deepCloneEnded(NyDbIdMapping&) override { events += "end "; }
  std::string events;
};

TEST_F(NyDbCloneTest, DeepCloneTellsTheEventReactorsItsStepsOrItsAbort)
{
  NyRxEventPtr event = nyRxEvent();
  ASSERT_FALSE(event.isNull());
  CloneEvents reactor;
  event->addReactor(&reactor);
  const NyDbObjectId dstDict = addDictionary(source.get(), L"DST");
  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject();
  source->deepCloneObjects(idArray({addRef(source.get(), 1)}), dstDict, *mapping);
  EXPECT_EQ("start translate end ", reactor.events);

  reactor.events.clear();
  NyDbIdMappingPtr deferred = NyDbIdMapping::createObject();
  source->deepCloneObjects(idArray({addRef(source.get(), 2)}), dstDict, *deferred, true);
  EXPECT_EQ("start end ", reactor.events);

  reactor.events.clear();
  NyDbIdMappingPtr failing = NyDbIdMapping::createObject();
  EXPECT_THROW(source->deepCloneObjects(idArray({addRef(target.get(), 3)}), dstDict, *failing),
               NyError);
  EXPECT_EQ("start abort ", reactor.events);
  event->removeReactor(&reactor);
}

// ----- placement of cloned records and dictionary entries -----

class NyDbClonePlacementTest : public NyDbCloneTest
{
protected:
  // Files a new layer clone named `name` in the target's layer table under the mapping;
  // answers the pair afterwards.
  NyDbIdPair placeLayer(NyDbIdMapping& mapping, const NyString& name, NyDbObjectId& clone)
  {
    NySmartPtr<NyDbLayerTableRecord> layer(new NyDbLayerTableRecord(), kNyRxObjAttach);
    layer->setName(name);
    clone = target->addNyDbObject(layer.get());
    NyDbIdPair pair(addRef(source.get(), 0), clone, true, false, true);
    NyDbObjectPtr table = target->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    layer->appendToOwner(pair, table.get(), mapping);
    return pair;
  }
  NyDbObjectId xrefBlock(const NyString& name)
  {
    NySmartPtr<NyDbBlockTableRecord> block(new NyDbBlockTableRecord(), kNyRxObjAttach);
    block->setName(name);
    NyDbObjectPtr table = target->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    return NyDbSymbolTable::cast(table.get())->add(block.get());
  }
};

TEST_F(NyDbClonePlacementTest, RecordNamesFollowTheDuplicateModeAndTheXrefContext)
{
  struct Case
  {
    int context;
    NyDb::DuplicateRecordCloning drc;
    bool xref;
    const wchar_t* existing; // a record the table holds already (or null)
    const wchar_t* name;
    const wchar_t* placed; // the clone's name in the table (null: not added)
  } cases[] = {
      {1, NyDb::kDrcMangleName, false, L"$0$NAME", L"NAME", L"$1$NAME"},
      {1, NyDb::kDrcMangleName, false, nullptr, L"NAME", L"$0$NAME"},
      {1, NyDb::kDrcUnmangleName, false, nullptr, L"$0$NAME", L"NAME"},
      {1, NyDb::kDrcUnmangleName, false, nullptr, L"$0$X|NAME", L"NAME"},
      {1, NyDb::kDrcUnmangleName, false, nullptr, L"X|NAME", L"NAME"},
      {1, NyDb::kDrcUnmangleName, false, nullptr, L"X$0$NAME", L"X$0$NAME"},
      {1, NyDb::kDrcIgnore, false, L"NAME", L"NAME", nullptr},
      {1, NyDb::kDrcIgnore, false, nullptr, L"NAME", L"NAME"},
      {3, NyDb::kDrcXrefMangleName, true, L"X$0$NAME", L"NAME", L"X$1$NAME"},
      {3, NyDb::kDrcXrefMangleName, true, nullptr, L"NAME", L"X$0$NAME"},
      // Outside the renaming loops a clash maps onto the record that holds the name.
      {3, NyDb::kDrcIgnore, true, L"X$0$NAME", L"NAME", nullptr},
      {4, NyDb::kDrcXrefMangleName, true, nullptr, L"NAME", L"X|NAME"},
      {9, NyDb::kDrcIgnore, true, nullptr, L"NAME", L"NAME"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "context " << c.context << " mode " << c.drc << " "
                                    << static_cast<const char*>(NyString(c.name)));
    TearDown();
    SetUp();
    NyDbObjectId existing;
    if (c.existing) existing = addLayer(target.get(), c.existing);
    NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), c.context, c.drc);
    NyDbObjectId block;
    if (c.xref) mapping.setAssociatedId(block = xrefBlock(L"X"));
    NyDbObjectId clone;
    NyDbIdPair pair = placeLayer(mapping, c.name, clone);
    if (c.placed)
    {
      EXPECT_EQ(clone, layerNamed(target.get(), c.placed));
      EXPECT_EQ(NyString(c.placed), nameOf(clone));
    }
    else
    {
      // Mapped onto the record of that name, which stays in the table.
      EXPECT_EQ(existing, pair.value);
      EXPECT_FALSE(pair.cloned);
      EXPECT_EQ(existing, layerNamed(target.get(), c.existing));
      EXPECT_EQ(target->objectId(), ownerOf(clone));
    }
    if (c.context == 4)
    {
      NyDbObjectPtr record = clone.safeOpenObject();
      NyDbSymbolTableRecord* placed = NyDbSymbolTableRecord::cast(record.get());
      EXPECT_TRUE(placed->isDependent());
      EXPECT_TRUE(placed->isResolved());
      EXPECT_EQ(block, placed->xrefBlockId());
    }
  }
}

TEST_F(NyDbClonePlacementTest, DictionaryEntriesKeepOrDecorateTheSourceKey)
{
  struct Case
  {
    int context;
    bool xref;
    const wchar_t* sourceKey;
    const wchar_t* taken; // an entry the target dictionary holds already (or null)
    const wchar_t* placed;
  } cases[] = {
      {1, false, L"STYLE1", nullptr, L"STYLE1"},
      {3, true, L"STYLE1", nullptr, L"XR$0$STYLE1"},
      {3, true, L"STYLE1", L"XR$0$STYLE1", L"XR$1$STYLE1"},
      {4, true, L"STYLE1", nullptr, L"XR|STYLE1"},
      {9, true, L"STYLE1", nullptr, L"STYLE1"},
      {1, false, L"*A", L"*A", L"*A2"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message()
                 << "context " << c.context << " " << static_cast<const char*>(NyString(c.placed)));
    TearDown();
    SetUp();
    const NyDbObjectId srcDict = addDictionary(source.get(), L"SRC");
    const NyDbObjectId entry = addRef(source.get(), 1);
    putInDictionary(srcDict, c.sourceKey, entry);
    const NyDbObjectId dstDict = addDictionary(target.get(), L"DST");
    if (c.taken) putInDictionary(dstDict, c.taken, addRef(target.get(), 2));

    NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), c.context,
                                                NyDb::kDrcIgnore);
    if (c.xref)
    {
      NySmartPtr<NyDbBlockTableRecord> block(new NyDbBlockTableRecord(), kNyRxObjAttach);
      block->setName(L"XR");
      NyDbObjectPtr table = target->getBlockTableId().safeOpenObject(NyDb::kForWrite);
      mapping.setAssociatedId(NyDbSymbolTable::cast(table.get())->add(block.get()));
      mapping.setPair(NyDbIdPair(srcDict, dstDict, false));
    }
    const NyDbObjectId clone = addRef(target.get(), 3);
    NyDbIdPair pair(entry, clone, true, false, true);
    {
      NyDbObjectPtr object = clone.safeOpenObject(NyDb::kForWrite);
      NyDbObjectPtr dict = dstDict.safeOpenObject(NyDb::kForWrite);
      object->appendToOwner(pair, dict.get(), mapping);
    }
    EXPECT_EQ(clone, entryOf(dstDict, c.placed));
    EXPECT_EQ(dstDict, ownerOf(clone));
  }
}

TEST_F(NyDbClonePlacementTest, ADictionaryEntryWhoseNameIsTakenMapsOntoTheEntry)
{
  const NyDbObjectId srcDict = addDictionary(source.get(), L"SRC");
  const NyDbObjectId entry = addRef(source.get(), 1);
  putInDictionary(srcDict, L"K", entry);
  const NyDbObjectId dstDict = addDictionary(target.get(), L"DST");
  const NyDbObjectId taken = addRef(target.get(), 2);
  putInDictionary(dstDict, L"K", taken);
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 1, NyDb::kDrcIgnore);
  const NyDbObjectId clone = addRef(target.get(), 3);
  NyDbIdPair pair(entry, clone, true, false, true);
  {
    NyDbObjectPtr object = clone.safeOpenObject(NyDb::kForWrite);
    NyDbObjectPtr dict = dstDict.safeOpenObject(NyDb::kForWrite);
    object->appendToOwner(pair, dict.get(), mapping);
  }
  EXPECT_EQ(taken, entryOf(dstDict, L"K"));
  EXPECT_EQ(taken, pair.value);
  EXPECT_FALSE(pair.cloned);
  EXPECT_EQ(target->objectId(), ownerOf(clone));
  NyDbIdPair stored(entry);
  ASSERT_TRUE(mapping.findPair(stored));
  EXPECT_EQ(taken, stored.value);

  // A plain object is no owner for a clone.
  NyDbObjectPtr object = clone.safeOpenObject(NyDb::kForWrite);
  NyDbObjectPtr plain = taken.safeOpenObject(NyDb::kForWrite);
  EXPECT_THROW(object->appendToOwner(pair, plain.get(), mapping), NyError);
}
TEST_F(NyDbClonePlacementTest, BindRenamesDependentRecordsAfterTheirSource)
{
  struct Case
  {
    NyDb::DuplicateRecordCloning drc;
    const wchar_t* taken;   // a record of the host that holds a name already (or null)
    const wchar_t* renamed; // null: mapped onto the taken record
  } cases[] = {{NyDb::kDrcXrefMangleName, nullptr, L"X$0$NAME"},
               {NyDb::kDrcXrefMangleName, L"X$0$NAME", L"X$1$NAME"},
               {NyDb::kDrcIgnore, nullptr, L"NAME"},
               {NyDb::kDrcIgnore, L"NAME", nullptr}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.drc));
    TearDown();
    SetUp();
    const NyDbObjectId sourceRecord = addLayer(source.get(), L"NAME");
    const NyDbObjectId bound = addLayer(target.get(), L"X|NAME");
    NyDbObjectId taken;
    if (c.taken) taken = addLayer(target.get(), c.taken);
    NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 3, c.drc);
    mapping.setAssociatedId(xrefBlock(L"X"));
    NyStaticRxObject<NyDbIdMappingImpl> result(target.get(), target.get(), 3, c.drc);
    NyDbIdPair pair(sourceRecord, bound, true, true, false);
    {
      NyDbObjectPtr object = bound.safeOpenObject(NyDb::kForWrite);
      NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get());
      record->recordImpl()->renameForXrefBind(record, pair, mapping, result);
    }
    NyDbIdPair prepared(bound);
    ASSERT_TRUE(result.findPair(prepared));
    if (c.renamed)
    {
      EXPECT_EQ(NyString(c.renamed), nameOf(bound));
      EXPECT_EQ(bound, layerNamed(target.get(), c.renamed));
      EXPECT_EQ(bound, prepared.value);
      EXPECT_TRUE(prepared.cloned);
    }
    else
    {
      EXPECT_EQ(taken, pair.value);
      EXPECT_FALSE(pair.cloned);
      EXPECT_EQ(taken, prepared.value);
      EXPECT_EQ(target->objectId(), ownerOf(bound));
    }
  }
}
TEST_F(NyDbClonePlacementTest, ReplaceModeGivesTheEntryIdToTheClone)
{
  const NyDbObjectId srcDict = addDictionary(source.get(), L"SRC");
  const NyDbObjectId entry = addRef(source.get(), 1);
  putInDictionary(srcDict, L"K", entry);
  const NyDbObjectId dstDict = addDictionary(target.get(), L"DST");
  const NyDbObjectId taken = addRef(target.get(), 2);
  putInDictionary(dstDict, L"K", taken);
  NyStaticRxObject<NyDbIdMappingImpl> mapping(source.get(), target.get(), 1, NyDb::kDrcReplace);
  const NyDbObjectId clone = addRef(target.get(), 3);
  NyDbIdPair pair(entry, clone, true, false, true);
  {
    NyDbObjectPtr object = clone.safeOpenObject(NyDb::kForWrite);
    NyDbObjectPtr dict = dstDict.safeOpenObject(NyDb::kForWrite);
    object->appendToOwner(pair, dict.get(), mapping);
  }
  EXPECT_EQ(taken, entryOf(dstDict, L"K"));
  EXPECT_EQ(taken, pair.value);
  EXPECT_TRUE(pair.cloned);
  // The entry's id now opens the clone; the former entry holds the clone's old id.
  EXPECT_EQ(3, valueOf(taken));
  EXPECT_EQ(2, valueOf(clone));
  NyDbObjectPtr object = taken.safeOpenObject();
  const NyDbObjectIdArray reactors = object->getPersistentReactors();
  ASSERT_FALSE(reactors.isEmpty());
  EXPECT_EQ(dstDict, reactors.last());
  int listed = 0;
  for (const NyDbObjectId& id : reactors)
    if (id == dstDict) ++listed;
  EXPECT_EQ(1, listed);
}

TEST_F(NyDbCloneTest, ListNeighboursFollowTheIdentityOfAnEntity)
{
  const NyDbObjectId before = addRef(source.get(), 1);
  const NyDbObjectId after = addRef(source.get(), 2);
  const NyDbObjectId a = addEntity(source.get(), NyDbObjectId());
  const NyDbObjectId b = addEntity(source.get(), NyDbObjectId());
  {
    NyDbObjectPtr object = a.safeOpenObject(NyDb::kForWrite);
    NyDbEntity::cast(object.get())->setNeighbourIds(before, after);
  }
  auto neighbours = [](const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    NyDbEntity* entity = NyDbEntity::cast(object.get());
    return std::make_pair(entity->previousEntityId(), entity->nextEntityId());
  };

  // An id swap exchanges the neighbours with the ids.
  {
    NyDbObjectPtr object = a.safeOpenObject(NyDb::kForWrite);
    object->swapIdWith(b);
  }
  EXPECT_EQ(std::make_pair(before, after), neighbours(a));
  EXPECT_EQ(std::make_pair(NyDbObjectId(), NyDbObjectId()), neighbours(b));

  // A hand-over moves them to the entity that takes the place.
  TestEntityPtr replacement(TestEntity::make(), kNyRxObjAttach);
  TestEntity* old = nullptr;
  NyDbObjectPtr held;
  {
    held = a.safeOpenObject(NyDb::kForWrite);
    old = static_cast<TestEntity*>(held.get());
    held->handOverTo(replacement.get());
  }
  EXPECT_TRUE(old->previousEntityId().isNull());
  EXPECT_TRUE(old->nextEntityId().isNull());
  replacement = nullptr;
  held = nullptr;
  EXPECT_EQ(std::make_pair(before, after), neighbours(a));

  // The other side of an entity's id swap must be an entity too.
  NyDbObjectPtr object = b.safeOpenObject(NyDb::kForWrite);
  EXPECT_THROW(object->swapIdWith(before), NyError);
}
} // namespace
