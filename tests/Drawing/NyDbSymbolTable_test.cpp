// Tests of the symbol-table container: case-insensitive lookups, duplicate and empty names,
// erased records, renames, table indices, iterators and record-name validation.
#include "NyAuditInfo.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

NY_DB_CONS_DEFINE_MEMBERS(TestPoint, NyDbEntity, L"TestPoint", 0, 0, 0, L"", L"", 0)

namespace
{
class NyDbSymbolTableTest : public TablesTest
{
protected:
  NyDbObjectId layers() const { return db->getLayerTableId(); }

  NyDbObjectId addLayer(const NyString& name)
  {
    return addRecord<NyDbLayerTableRecord>(layers(), name);
  }

  void erase(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, object->erase());
  }
};

TEST_F(NyDbSymbolTableTest, LookupsIgnoreLetterCase)
{
  NyDbObjectId walls = addLayer(L"Walls");
  NyDbSymbolTablePtr table = openTable(layers());
  for (const wchar_t* name : {L"Walls", L"WALLS", L"walls", L"wALLs"})
  {
    EXPECT_EQ(walls, table->getAt(name)) << static_cast<const char*>(NyString(name));
    EXPECT_TRUE(table->has(name));
  }
  EXPECT_FALSE(table->has(L"Wall"));
  EXPECT_TRUE(table->getAt(L"Walls2").isNull());
  // Non-ASCII letters fold with the kit's own table, whatever the host locale.
  NyDbObjectId umlaut = addLayer(L"\u00c4nderung");
  EXPECT_EQ(umlaut, openTable(layers())->getAt(L"\u00e4NDERUNG"));
}

TEST_F(NyDbSymbolTableTest, AddRefusesDuplicateEmptyAndForeignRecords)
{
  NyDbObjectId first = addLayer(L"Layer1");
  try
  {
    addLayer(L"LAYER1");
    FAIL() << "a name that differs only in case was added";
  }
  catch (const NyError_DuplicateRecordName& error)
  {
    EXPECT_EQ(first, error.objectId());
  }
  NySmartPtr<NyDbLayerTableRecord> unnamed(new NyDbLayerTableRecord(), kNyRxObjAttach);
  NySmartPtr<NyDbLinetypeTableRecord> linetype(new NyDbLinetypeTableRecord(), kNyRxObjAttach);
  linetype->setName(L"Dashed");
  NyDbSymbolTablePtr table = openTable(layers(), NyDb::kForWrite);
  try
  {
    table->add(unnamed.get());
    FAIL() << "an empty name was added";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eEmptyRecordName, error.code());
  }
  try
  {
    table->add(linetype.get());
    FAIL() << "a linetype was added to the layer table";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eNotThatKindOfClass, error.code());
  }
  // A table outside a database cannot add.
  NySmartPtr<NyDbLayerTable> loose(new NyDbLayerTable(), kNyRxObjAttach);
  NySmartPtr<NyDbLayerTableRecord> record(new NyDbLayerTableRecord(), kNyRxObjAttach);
  record->setName(L"X");
  try
  {
    loose->add(record.get());
    FAIL();
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eNoDatabase, error.code());
  }
}

TEST_F(NyDbSymbolTableTest, ErasedRecordsGiveWayToLiveOnes)
{
  NyDbObjectId upper = addLayer(L"A");
  erase(upper);
  EXPECT_TRUE(openTable(layers())->getAt(L"a").isNull());
  EXPECT_EQ(upper, openTable(layers())->getAt(L"a", true));
  NyDbObjectId lower = addLayer(L"a");
  EXPECT_EQ(lower, openTable(layers())->getAt(L"A"));
  EXPECT_EQ(lower, openTable(layers())->getAt(L"A", true));
  EXPECT_EQ(-1, openTable(layers())->tableImpl()->recordIndex(NyString(L"B")));
  // Unerasing onto a live name is refused; the record stays erased.
  NyDbObjectPtr object = upper.safeOpenObject(NyDb::kForWrite, true);
  EXPECT_EQ(eDuplicateRecordName, object->erase(false));
  EXPECT_TRUE(object->isErased());
}

TEST_F(NyDbSymbolTableTest, RenamesKeepTheIndexInOrder)
{
  NyDbObjectId doors = addLayer(L"Doors");
  NyDbObjectId windows = addLayer(L"Windows");
  {
    NyDbObjectPtr object = doors.safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTableRecord::cast(object.get())->setName(L"Zones");
  }
  NyDbSymbolTablePtr table = openTable(layers());
  EXPECT_EQ(doors, table->getAt(L"zones"));
  EXPECT_TRUE(table->getAt(L"Doors").isNull());
  table = nullptr;
  NyDbObjectPtr object = windows.safeOpenObject(NyDb::kForWrite);
  try
  {
    NyDbSymbolTableRecord::cast(object.get())->setName(L"ZONES");
    FAIL() << "renamed onto a live record's name";
  }
  catch (const NyError_DuplicateRecordName& error)
  {
    EXPECT_EQ(doors, error.objectId());
  }
  EXPECT_EQ(NyString(L"Windows"), NyDbSymbolTableRecord::cast(object.get())->getName());
}

TEST_F(NyDbSymbolTableTest, RecordNamesAreValidated)
{
  struct Case
  {
    const wchar_t* name;
    bool leadingStar;
    int expected;
  };
  const Case cases[] = {
      {L"A|B", false, -1},
      {L"|AB", false, 0},
      {L"AB|", false, 2},
      {L" AB", false, 0},
      {L"A B", false, -1},
      {L"A,B", false, 1},
      {L"A<B", false, 1},
      {L"*AB", false, 0},
      {L"*AB", true, -1},
      {L"*", true, 0},
      {L"", false, -1},
      {L"A=B", false, 1},
      {L"\u00e9t\u00e9", false, -1},
      {L"a\u200bb", false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, nyDbVerifySymbolName(c.name, c.leadingStar))
        << static_cast<const char*>(NyString(c.name));
  NySmartPtr<NyDbLayerTableRecord> record(new NyDbLayerTableRecord(), kNyRxObjAttach);
  EXPECT_THROW(record->setName(L"bad,name"), NyError);
  record->setName(L"\\U+0041B");
  EXPECT_EQ(NyString(L"AB"), record->getName());
}

TEST_F(NyDbSymbolTableTest, IndicesAndIteratorsFollowAdditionOrder)
{
  NyDbObjectId c = addLayer(L"C");
  NyDbObjectId a = addLayer(L"A");
  NyDbObjectId b = addLayer(L"B");
  erase(a);
  NyDbSymbolTablePtr table = openTable(layers());
  NyDbSymbolTableImpl* impl = table->tableImpl();
  EXPECT_EQ(1, impl->recordIndex(c));
  EXPECT_EQ(3, impl->recordIndex(b));
  EXPECT_EQ(a, impl->recordIdAt(2));
  EXPECT_THROW(impl->recordIdAt(-1), NyError_InvalidIndex);
  EXPECT_THROW(impl->recordIdAt(4), NyError_InvalidIndex);

  std::vector<NyDbObjectId> seen;
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    seen.push_back(it->getRecordId());
  EXPECT_EQ((std::vector<NyDbObjectId>{db->dbImpl()->m_layerZeroId, c, b}), seen);
  seen.clear();
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(false, false); !it->done();
       it->step(false, false))
    seen.push_back(it->getRecordId());
  EXPECT_EQ((std::vector<NyDbObjectId>{b, a, c, db->dbImpl()->m_layerZeroId}), seen);

  NyDbSymbolTableIteratorPtr it = table->newIterator();
  EXPECT_TRUE(it->seek(a));
  EXPECT_EQ(a, it->getRecordId());
  it->step();
  EXPECT_EQ(b, it->getRecordId());
  it->step();
  EXPECT_TRUE(it->done());
  EXPECT_THROW(it->getRecordId(), NyError_InvalidIndex);
}

TEST_F(NyDbSymbolTableTest, AuditRepairsEntriesAndDuplicateNames)
{
  NyDbObjectId a = addLayer(L"A");
  NyDbObjectId b = addLayer(L"B");
  NyDbObjectId c = addLayer(L"C");
  NyDbObjectId stranger = addObject(db.get());
  {
    // Damage as a file could bring it: equal names, an id listed twice, a foreign object.
    NyDbSymbolTablePtr table = openTable(layers(), NyDb::kForWrite);
    NyDbSymbolTableImpl* impl = table->tableImpl();
    for (const NyDbObjectId& id : {b, c})
    {
      NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
      NyDbSymbolTableRecord::cast(object.get())->recordImpl()->setNameRaw(L"a");
    }
    impl->m_items.push_back(a);
    impl->m_sortedIndex.push_back(static_cast<NyUInt32>(impl->m_items.size() - 1));
    impl->m_items.push_back(stranger);
    impl->m_sortedIndex.push_back(static_cast<NyUInt32>(impl->m_items.size() - 1));
    impl->markUnsorted();
  }
  NyAuditInfo check;
  openTable(layers())->audit(&check);
  EXPECT_EQ(4, check.numErrors());
  EXPECT_EQ(0, check.numFixes());

  NyAuditInfo repair;
  repair.setFixErrors(true);
  openTable(layers())->audit(&repair);
  EXPECT_EQ(4, repair.numFixes());
  NyDbSymbolTablePtr table = openTable(layers());
  EXPECT_EQ(a, table->getAt(L"a"));
  for (const NyDbObjectId& id : {b, c})
  {
    NyDbObjectPtr object = id.safeOpenObject();
    EXPECT_EQ(NyString(L"$QS_AUDIT_GENERATED_") + id.getHandle().ascii(),
              NyDbSymbolTableRecord::cast(object.get())->getName());
  }
  EXPECT_EQ(1, table->tableImpl()->recordIndex(a));
  EXPECT_TRUE(table->tableImpl()->recordIdAt(5).isNull());
  EXPECT_FALSE(table->has(stranger));
  NyAuditInfo again;
  table->audit(&again);
  EXPECT_EQ(0, again.numErrors());
}

TEST_F(NyDbSymbolTableTest, TableListSurvivesACopyFiler)
{
  addLayer(L"One");
  addLayer(L"Two");
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  filer.setDatabase(db.get());
  openTable(layers())->dwgOutFields(&filer);
  filer.rewind();
  NySmartPtr<NyDbLayerTable> copy(new NyDbLayerTable(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_EQ(3u, copy->tableImpl()->m_items.size());
  EXPECT_FALSE(copy->getAt(L"TWO").isNull());
}
} // namespace
