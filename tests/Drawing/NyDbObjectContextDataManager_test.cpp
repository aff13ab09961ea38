// Tests of the context data manager: defaults when entries go, keeping only the default, saving
// into and loading from the extension dictionary, and the record for copy filers.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbObjectContext.h"
#include "NyDbObjectContextDataManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";

// A context identified by the id of an object of the database, as drawing scales are.
class ScaleContext : public NyDbObjectContext
{
public:
  explicit ScaleContext(const NyDbObjectId& id) : m_id(id) {}
  NyString name() const override { return NyString(L"scale"); }
  NyResult setName(const NyString&) override { return eOk; }
  std::intptr_t uniqueIdentifier() const override
  {
    return reinterpret_cast<std::intptr_t>(static_cast<NyDbStub*>(m_id));
  }
  NyString collectionName() const override { return NyString(kScales); }

private:
  NyDbObjectId m_id;
};

typedef NySmartPtr<NyDbAnnotScaleObjectContextData> ScaleDataPtr;
} // namespace

class NyDbObjectContextDataManagerTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    NyDbObjectContext::rxInit();
    NyDbObjectContextData::rxInit();
    NyDbAnnotScaleObjectContextData::rxInit();
    for (int i = 0; i < 3; ++i)
      contexts.push_back(NyDbObjectContextPtr(
          new NyRxObjectImpl<ScaleContext, NyDbObjectContext>(addObject(db.get())),
          kNyRxObjAttach));
  }
  void TearDown() override
  {
    contexts.clear();
    DbObjectsTest::TearDown();
    NyDbAnnotScaleObjectContextData::rxUninit();
    NyDbObjectContextData::rxUninit();
    NyDbObjectContext::rxUninit();
  }

  ScaleDataPtr data(int context, bool isDefault = false)
  {
    ScaleDataPtr result(new NyDbAnnotScaleObjectContextData(), kNyRxObjAttach);
    result->setContext(contexts[context].get());
    result->setIsDefault(isDefault);
    return result;
  }
  // A sub-manager with in-memory data for the contexts; `defaultAt` -1 for none.
  NyDbContextDataSubManager* sub(std::initializer_list<int> which, int defaultAt)
  {
    auto* result = new NyDbContextDataSubManager(NyString(kScales));
    for (int i : which)
      result->addContextData(data(i, i == defaultAt).get());
    return result;
  }
  NyDbObjectId defaultScale(const NyDbContextDataSubManager* subManager)
  {
    NyDbObjectContextDataPtr d = subManager->getDefaultContextData();
    return d.isNull() ? NyDbObjectId()
                      : NyDbObjectId(reinterpret_cast<NyDbStub*>(d->context()->uniqueIdentifier()));
  }
  NyDbObjectId scaleId(int context)
  {
    return NyDbObjectId(reinterpret_cast<NyDbStub*>(contexts[context]->uniqueIdentifier()));
  }
  // The ids held by the object's collection dictionary, in insertion order.
  std::vector<NyDbObjectId> stored(const NyDbObjectId& objectId)
  {
    std::vector<NyDbObjectId> result;
    NyDbDictionaryPtr ext = openDictionary(objectId.safeOpenObject()->extensionDictionary());
    NyDbDictionaryPtr manager = openDictionary(ext->getAt(NyDbNames::kContextDataManager));
    NyDbDictionaryPtr collection = openDictionary(manager->getAt(kScales));
    for (auto it = collection->newIterator(NyDbDictionary::kInsertionOrder); !it->done();
         it->next())
      result.push_back(it->objectId());
    return result;
  }

  std::vector<NyDbObjectContextPtr> contexts;
};

TEST_F(NyDbObjectContextDataManagerTest, TheDefaultPassesOnWhenItsEntryIsRemoved)
{
  std::unique_ptr<NyDbContextDataSubManager> s(sub({0, 1}, 0));
  EXPECT_EQ(scaleId(0), defaultScale(s.get()));
  EXPECT_EQ(eKeyNotFound, s->setDefaultContext(contexts[2].get()));
  EXPECT_EQ(scaleId(0), defaultScale(s.get()));
  EXPECT_EQ(eOk, s->setDefaultContext(contexts[1].get()));
  EXPECT_EQ(scaleId(1), defaultScale(s.get()));
  EXPECT_EQ(eOk, s->setDefaultContext(contexts[0].get()));

  EXPECT_EQ(eOk, s->removeContextData(contexts[0].get()));
  EXPECT_EQ(scaleId(1), defaultScale(s.get()));
  EXPECT_FALSE(s->hasContext(contexts[0].get()));
  EXPECT_EQ(eKeyNotFound, s->removeContextData(contexts[0].get()));
  EXPECT_EQ(eOk, s->removeContextData(contexts[1].get()));
  EXPECT_TRUE(s->getDefaultContextData().isNull());
  EXPECT_EQ(0u, s->numEntries());
  NyDbContextDataIterator it(s.get());
  EXPECT_TRUE(it.done());
  EXPECT_FALSE(it.next());
}

TEST_F(NyDbObjectContextDataManagerTest, RemovingAllButTheDefaultErasesTheOthersStoredObjects)
{
  const NyDbObjectId owner = addObject(db.get());
  NyDbObjectContextDataManager manager;
  ASSERT_EQ(eOk, manager.addSubManager(sub({0, 1}, 1)));
  std::unique_ptr<NyDbContextDataSubManager> twin(sub({}, -1));
  EXPECT_EQ(eDuplicateKey, manager.addSubManager(twin.get()));
  ASSERT_EQ(eOk, manager.saveToExtensionDictionary(owner.safeOpenObject(NyDb::kForWrite).get()));
  const std::vector<NyDbObjectId> ids = stored(owner);
  ASSERT_EQ(2u, ids.size());

  NyDbContextDataSubManager* s = manager.getSubManager(kScales);
  s->removeAllContextData(false);
  ASSERT_EQ(1u, s->numEntries());
  EXPECT_EQ(ids[1], s->m_entries[0].m_storedId);
  EXPECT_TRUE(ids[0].isErased());
  EXPECT_FALSE(ids[1].isErased());

  // Without a default nothing stays, and data never stored erase nothing.
  std::unique_ptr<NyDbContextDataSubManager> unstored(sub({0, 1}, -1));
  unstored->removeAllContextData(false);
  EXPECT_EQ(0u, unstored->numEntries());
}

TEST_F(NyDbObjectContextDataManagerTest, SavingAgainReusesTheStoredObjectsAndLoadingRebuilds)
{
  const NyDbObjectId owner = addObject(db.get());
  NyDbObjectContextDataManager manager;
  EXPECT_EQ(eNotInDatabase,
            [&]
            {
              NyDbObjectPtr loose(TestObject::make(), kNyRxObjAttach);
              return manager.saveToExtensionDictionary(loose.get());
            }());
  manager.addSubManager(sub({0, 1}, 0));
  manager.saveToExtensionDictionary(owner.safeOpenObject(NyDb::kForWrite).get());
  const std::vector<NyDbObjectId> first = stored(owner);
  manager.getSubManager(kScales)->setDefaultContext(contexts[1].get());
  manager.saveToExtensionDictionary(owner.safeOpenObject(NyDb::kForWrite).get());
  EXPECT_EQ(first, stored(owner));
  NyDbObjectPtr second = first[1].safeOpenObject();
  EXPECT_TRUE(NyDbObjectContextData::cast(second.get())->isDefaultContextData());
  second = nullptr;

  // Loading holds clones with the stored ids; data whose scale does not resolve are taken out
  // of the dictionary.
  NyDbObjectContextData::cast(first[0].safeOpenObject(NyDb::kForWrite).get())->clearContext();
  NyDbObjectContextDataManager loaded;
  loaded.loadFromExtensionDictionary(owner.safeOpenObject().get());
  NyDbContextDataSubManager* s = loaded.getSubManager(kScales);
  ASSERT_NE(nullptr, s);
  ASSERT_EQ(1u, s->numEntries());
  EXPECT_EQ(first[1], s->m_entries[0].m_storedId);
  EXPECT_NE(first[1], s->m_entries[0].m_pData->objectId());
  EXPECT_EQ(scaleId(1), defaultScale(s));
  EXPECT_EQ(std::vector<NyDbObjectId>{first[1]}, stored(owner));

  // An empty manager takes its dictionary out of the extension dictionary.
  NyDbObjectContextDataManager empty;
  empty.saveToExtensionDictionary(owner.safeOpenObject(NyDb::kForWrite).get());
  NyDbDictionaryPtr ext = openDictionary(owner.safeOpenObject()->extensionDictionary());
  EXPECT_FALSE(ext->has(NyDbNames::kContextDataManager));
}

TEST_F(NyDbObjectContextDataManagerTest, ACopyFilerRecordDropsStoredIdsAndKeepsData)
{
  const NyDbObjectId owner = addObject(db.get());
  NyDbObjectContextDataManager manager;
  manager.addSubManager(sub({0, 2}, 2));
  manager.saveToExtensionDictionary(owner.safeOpenObject(NyDb::kForWrite).get());
  for (NyDb::FilerType type : {NyDb::kCopyFiler, NyDb::kUndoFiler})
  {
    NyStaticRxObject<VersionDwgFiler> filer(type, NyDb::kDHL_1032);
    manager.writeToFiler(&filer);
    filer.rewind();
    NyDbObjectContextDataManager back;
    back.addSubManager(sub({1}, 1));
    back.readFromFiler(&filer);
    NyDbContextDataSubManager* s = back.getSubManager(kScales);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(2u, s->numEntries());
    const bool copy = type == NyDb::kCopyFiler;
    EXPECT_EQ(copy, s->m_entries[0].m_storedId.isNull()) << type;
    EXPECT_EQ(copy, back.m_dictionaryId.isNull()) << type;
    EXPECT_FALSE(s->m_entries[0].m_pData->isDefaultContextData());
    EXPECT_TRUE(s->m_entries[1].m_pData->isDefaultContextData());
  }
}

TEST_F(NyDbObjectContextDataManagerTest, ACollectionTheDatabaseLacksIsFiledAsAPlaceholder)
{
  NyDbObjectContextDataManager manager;
  manager.addSubManager(sub({0, 1}, 0));
  auto* foreign = new NyDbContextDataSubManager(NyString(L"FOREIGN_COLLECTION"));
  foreign->addContextData(data(2).get());
  manager.addSubManager(foreign);

  NyStaticRxObject<VersionDwgFiler> filer(NyDb::kUndoFiler, NyDb::kDHL_1032);
  filer.setDatabase(db.get());
  manager.writeToFiler(&filer);
  filer.rewind();
  filer.rdHardPointerId();
  ASSERT_EQ(2, filer.rdInt32());
  // Name order: the annotation scales first, then the placeholder for the foreign collection.
  EXPECT_EQ(NyString(kScales), filer.rdString());
  filer.rdHardPointerId();
  ASSERT_EQ(2, filer.rdInt32());
  for (int i = 0; i < 2; ++i)
  {
    filer.rdHardPointerId();
    filer.rdString();
    NyDbAnnotScaleObjectContextData skipped;
    skipped.dwgInContextFields(&filer);
  }
  EXPECT_EQ(NyString(kScales), filer.rdString());
  EXPECT_TRUE(filer.rdHardPointerId().isNull());
  EXPECT_EQ(0, filer.rdInt32());
  EXPECT_EQ(filer.stream()->length(), filer.tell());
}
