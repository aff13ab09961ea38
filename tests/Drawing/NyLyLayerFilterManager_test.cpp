// Tests of the layer filter manager: the tree of a drawing without stored filters, saving and
// loading a tree, the current filter, legacy records merged in, and the xrecord DXF filer.
#include "NyDbDictionary.h"
#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"
#include "NyLyLayerFilterManager.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyLyLayerFilterManagerTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    NyDbXrecord::rxInit();
    NyDbXrecordIterator::rxInit();
  }
  void TearDown() override
  {
    TablesTest::TearDown();
    NyDbXrecordIterator::rxUninit();
    NyDbXrecord::rxUninit();
  }

  template <class T> NySmartPtr<T> make()
  {
    NyRxObjectPtr object = T::desc()->create();
    return NySmartPtr<T>(object.get());
  }
  NyDbObjectId addLayer(const NyString& name)
  {
    return addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), name);
  }
  // The layer table's extension dictionary, open for write (made when missing).
  NyDbDictionaryPtr layerExtension()
  {
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    if (table->extensionDictionary().isNull()) table->createExtensionDictionary();
    NyDbObjectPtr extension = table->extensionDictionary().safeOpenObject(NyDb::kForWrite);
    return NyDbDictionaryPtr(NyDbDictionary::cast(extension.get()));
  }
  NyDbObjectId layerExtensionId()
  {
    NyDbObjectPtr table = db->getLayerTableId().safeOpenObject(NyDb::kForRead);
    return table->extensionDictionary();
  }
  // Adds one legacy record with the seven items.
  void addLegacyRecord(NyDbDictionary* legacy, const wchar_t* name, const wchar_t* layers,
                       NyInt16 flags = 0, const wchar_t* plotStyles = L"*")
  {
    NyDbXrecordPtr xrecord = make<NyDbXrecord>();
    NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord.get(), db.get());
    filer.wrString(1, name);
    filer.wrString(1, layers);
    filer.wrString(1, L"*");
    filer.wrString(1, L"*");
    filer.wrInt16(70, flags);
    filer.wrString(1, L"*");
    if (plotStyles) filer.wrString(1, plotStyles);
    ASSERT_EQ(eOk, filer.flush());
    legacy->setAt(name, xrecord.get());
  }
  std::vector<NyString> names(const NyLyLayerFilter* filter)
  {
    std::vector<NyString> result;
    for (const NyLyLayerFilterPtr& nested : filter->nestedFilters())
      result.push_back(nested->name());
    return result;
  }
};
} // namespace

TEST_F(NyLyLayerFilterManagerTest, XrecordFilerRoundTrip)
{
  const NyDbObjectId layer = addLayer(L"Walls");
  NyDbXrecordPtr xrecord = make<NyDbXrecord>();
  db->addNyDbObject(xrecord.get());
  {
    NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord.get(), db.get());
    EXPECT_TRUE(filer.atEndOfSubclass());
    EXPECT_EQ(-1, filer.nextItem());
    filer.wrBool(290, true);
    filer.wrString(1, L"AcLyLayerGroup");
    filer.wrInt32(90, 1);
    filer.wrObjectId(330, layer);
    ASSERT_EQ(eOk, filer.flush());
  }
  NyStaticRxObject<NyDbXrecDxfFiler> reader(xrecord.get(), db.get());
  EXPECT_EQ(290, reader.nextItem());
  EXPECT_TRUE(reader.rdBool());
  reader.pushBackItem();
  EXPECT_EQ(290, reader.nextItem());
  EXPECT_EQ(1, reader.nextItem());
  NyString text;
  reader.rdString(text);
  EXPECT_EQ(NyString(L"AcLyLayerGroup"), text);
  EXPECT_EQ(90, reader.nextItem());
  EXPECT_EQ(1, reader.rdInt32());
  EXPECT_FALSE(reader.atEndOfSubclass());
  EXPECT_EQ(330, reader.nextItem());
  EXPECT_EQ(layer, reader.rdObjectId());
  EXPECT_TRUE(reader.atEndOfSubclass());
  EXPECT_EQ(-1, reader.nextItem());
}

TEST_F(NyLyLayerFilterManagerTest, DrawingWithoutStoredFilters)
{
  NyLyLayerFilterManagerPtr manager = nyLayerFilterManagerOf(db.get());
  ASSERT_FALSE(manager.isNull());
  EXPECT_EQ(manager.get(), nyLayerFilterManagerOf(db.get()).get());
  NyLyLayerFilterPtr root, current;
  EXPECT_EQ(eOk, manager->loadFilters(root, current));
  ASSERT_FALSE(root.isNull());
  EXPECT_EQ(NyString(L"All"), root->name());
  EXPECT_EQ((std::vector<NyString>{L"All Used Layers"}), names(root.get()));
  EXPECT_EQ(root.get(), current.get());

  // Saving a tree with nothing to store leaves no dictionary behind.
  layerExtension()->setAt(NyDbNames::kLegacyLayerFilters, make<NyDbDictionary>().get());
  manager->saveFilters(root.get(), current.get());
  EXPECT_TRUE(layerExtensionId().isNull());
}

TEST_F(NyLyLayerFilterManagerTest, SavedTreeComesBack)
{
  const NyDbObjectId a = addLayer(L"A");
  const NyDbObjectId b = addLayer(L"B");
  NyLyLayerFilterManagerPtr manager = nyLayerFilterManagerOf(db.get());
  NyLyLayerFilterPtr root, current;
  manager->loadFilters(root, current);

  NyLyLayerFilterPtr outer = make<NyLyLayerFilter>();
  outer->setName(L"Outer");
  outer->setFilterExpression(L"NAME==\"*\"");
  NyLyLayerFilterPtr inner = make<NyLyLayerFilter>();
  inner->setName(L"Inner");
  inner->setFilterExpression(L"NAME==\"A*\"");
  NyLyLayerGroupPtr group = make<NyLyLayerGroup>();
  group->setName(L"Team");
  group->addLayerId(a);
  group->addLayerId(b);
  root->addNested(outer.get());
  outer->addNested(inner.get());
  outer->addNested(group.get());
  NyLyLayerFilterPtr second = make<NyLyLayerFilter>();
  second->setName(L"Second");
  root->addNested(second.get());
  manager->saveFilters(root.get(), group.get());

  // A fresh manager reads the drawing again.
  db->dbImpl()->m_pLayerFilterManager = nullptr;
  NyLyLayerFilterManagerPtr fresh = nyLayerFilterManagerOf(db.get());
  ASSERT_NE(manager.get(), fresh.get());
  NyLyLayerFilterPtr loaded, loadedCurrent;
  ASSERT_EQ(eOk, fresh->loadFilters(loaded, loadedCurrent));
  EXPECT_EQ((std::vector<NyString>{L"All Used Layers", L"Outer", L"Second"}), names(loaded.get()));
  const NyLyLayerFilterPtr& loadedOuter = loaded->nestedFilters()[1];
  EXPECT_EQ(NyString(L"NAME==\"*\""), loadedOuter->filterExpression());
  EXPECT_EQ((std::vector<NyString>{L"Inner", L"Team"}), names(loadedOuter.get()));
  EXPECT_EQ(NyString(L"NAME==\"A*\""), loadedOuter->nestedFilters()[0]->filterExpression());
  const NyLyLayerFilter* loadedGroup = loadedOuter->nestedFilters()[1].get();
  ASSERT_TRUE(loadedGroup->holdsLayerIds());
  const NyArray<NyDbObjectId>& ids = static_cast<const NyLyLayerGroup*>(loadedGroup)->layerIds();
  ASSERT_EQ(2u, ids.length());
  EXPECT_EQ(a, ids[0]);
  EXPECT_EQ(b, ids[1]);
  EXPECT_EQ(loadedGroup, loadedCurrent.get());

  // The tree is built once per manager.
  NyLyLayerFilterPtr again, againCurrent;
  fresh->loadFilters(again, againCurrent);
  EXPECT_EQ(loaded.get(), again.get());
  EXPECT_EQ(loadedCurrent.get(), againCurrent.get());
}

TEST_F(NyLyLayerFilterManagerTest, LegacyRecordsMergeIn)
{
  {
    NyDbDictionaryPtr extension = layerExtension();
    NyDbDictionaryPtr legacy = make<NyDbDictionary>();
    extension->setAt(NyDbNames::kLegacyLayerFilters, legacy.get());
    addLegacyRecord(legacy.get(), L"Walls", L"W*");
    addLegacyRecord(legacy.get(), L"all used layers", L"X*");
    addLegacyRecord(legacy.get(), L"Short", L"S*", 0, nullptr);
    addLegacyRecord(legacy.get(), L"Off", L"*", 0x1);
  }
  NyLyLayerFilterManagerPtr manager = nyLayerFilterManagerOf(db.get());
  NyLyLayerFilterPtr root, current;
  ASSERT_EQ(eOk, manager->loadFilters(root, current));
  EXPECT_EQ((std::vector<NyString>{L"All Used Layers", L"Walls", L"Off"}), names(root.get()));
  // The built-in filter took the legacy record's expression.
  EXPECT_EQ(NyString(L"NAME==\"X*\""), root->nestedFilters()[0]->filterExpression());
  EXPECT_EQ(NyString(L"OFF==\"False\""), root->nestedFilters()[2]->filterExpression());
  EXPECT_EQ(root.get(), current.get());

  // Saving writes the stored form and drops the legacy entry.
  manager->saveFilters(root.get(), current.get());
  NyDbObjectPtr extension = layerExtensionId().safeOpenObject(NyDb::kForRead);
  NyDbDictionary* dictionary = NyDbDictionary::cast(extension.get());
  EXPECT_FALSE(dictionary->has(NyString(NyDbNames::kLegacyLayerFilters)));
  ASSERT_TRUE(dictionary->has(NyString(NyDbNames::kLayerFilterDict)));
  NyDbObjectPtr records = dictionary->getAt(NyDbNames::kLayerFilterDict, NyDb::kForRead);
  NyDbDictionary* stored = NyDbDictionary::cast(records.get());
  EXPECT_EQ(2, stored->numEntries());
  EXPECT_TRUE(stored->has(NyString(L"*A1")));
  EXPECT_TRUE(stored->has(NyString(L"*A2")));
}

TEST_F(NyLyLayerFilterManagerTest, SkippedAndRefusedRecords)
{
  {
    NyDbDictionaryPtr extension = layerExtension();
    NyDbDictionaryPtr records = make<NyDbDictionary>();
    extension->setAt(NyDbNames::kLayerFilterDict, records.get());
    const struct
    {
      bool current;
      const wchar_t* className;
      const wchar_t* name;
    } entries[] = {{true, L"AcLyLayerFilter", L"First"},
                   {false, L"NoSuchClass", L"Unknown"},
                   {true, L"AcLyLayerFilter", L"Last"}};
    for (const auto& e : entries)
    {
      NyDbXrecordPtr xrecord = make<NyDbXrecord>();
      NyStaticRxObject<NyDbXrecDxfFiler> filer(xrecord.get(), db.get());
      if (e.current) filer.wrBool(290, true);
      filer.wrString(1, e.className);
      filer.wrInt32(90, 1);
      filer.wrString(300, e.name);
      filer.flush();
      records->setAt(L"*A", xrecord.get());
    }
  }
  NyLyLayerFilterManagerPtr manager = nyLayerFilterManagerOf(db.get());
  NyLyLayerFilterPtr root, current;
  ASSERT_EQ(eOk, manager->loadFilters(root, current));
  EXPECT_EQ((std::vector<NyString>{L"All Used Layers", L"First", L"Last"}), names(root.get()));
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(NyString(L"Last"), current->name());
}

TEST_F(NyLyLayerFilterManagerTest, AnEntryThatIsNoXrecordIsRefused)
{
  {
    NyDbDictionaryPtr extension = layerExtension();
    NyDbDictionaryPtr records = make<NyDbDictionary>();
    extension->setAt(NyDbNames::kLayerFilterDict, records.get());
    records->setAt(L"*A", make<NyDbDictionary>().get());
  }
  NyLyLayerFilterManagerPtr manager = nyLayerFilterManagerOf(db.get());
  NyLyLayerFilterPtr root, current;
  EXPECT_THROW(manager->loadFilters(root, current), NyError);
}
