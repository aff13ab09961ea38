// Tests of the VX table: naming on add, unindexed records, filing, the save and load steps and
// the table audit.
#include "NyDbHostAppServices.h"
#include "NyDbViewport.h"
#include "NyDbVXTableRecord.h"
#include "ReportingAudit.h"
#include "TablesTestSupport.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class NyDbVXTableTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    buildTables();
    db->dbImpl()->m_vxTableId = addTable<NyDbVXTable>();
  }

  NyDbVXTablePtr table(NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = db->dbImpl()->m_vxTableId.safeOpenObject(mode, true);
    return NyDbVXTablePtr(NyDbVXTable::cast(object.get()));
  }
  NyDbObjectId addRecord(const NyDbObjectId& viewport = NyDbObjectId(), bool on = true)
  {
    NyDbVXTableRecordPtr record(new NyDbVXTableRecord(), kNyRxObjAttach);
    record->setViewportId(viewport);
    record->setOn(on);
    return table(NyDb::kForWrite)->add(record.get());
  }
  NyDbVXTableRecordPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode, true);
    return NyDbVXTableRecordPtr(NyDbVXTableRecord::cast(object.get()));
  }
  NyDbObjectId addViewport()
  {
    NySmartPtr<NyDbViewport> viewport(new NyDbViewport(), kNyRxObjAttach);
    NyDbObjectPtr space = db->dbImpl()->m_paperSpaceId.safeOpenObject(NyDb::kForWrite);
    return NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(viewport.get());
  }

  NyStaticRxObject<NyDbHostAppServices> host;
};

TEST_F(NyDbVXTableTest, SecondRecordIsNamedOneAndOthersStayUnindexed)
{
  NyDbObjectId first = addRecord();
  NyDbObjectId second = addRecord();
  NyDbObjectId third = addRecord();
  open(third, NyDb::kForWrite)->setName(L"7");
  EXPECT_EQ(NyString(), open(first)->getName());
  EXPECT_EQ(NyString(L"1"), open(second)->getName());
  EXPECT_EQ(NyString(L"7"), open(third)->getName());
  NyDbVXTablePtr vx = table();
  EXPECT_EQ(second, vx->getAt(L"1"));
  EXPECT_TRUE(vx->getAt(L"7").isNull());
  EXPECT_EQ(third, vx->tableImpl()->recordIdAt(2));
  // Records are never checked by name: an empty name may be shared, also on unerase.
  NyDbObjectId fourth = addRecord();
  {
    NyDbVXTableRecordPtr record = open(fourth, NyDb::kForWrite);
    ASSERT_EQ(eOk, record->erase(true));
    EXPECT_EQ(eOk, record->erase(false));
  }
  EXPECT_FALSE(fourth.isErased());
}

TEST_F(NyDbVXTableTest, RecordFilesItsStateAndChain)
{
  NyDbObjectId viewport = addViewport();
  NyDbObjectId next = addRecord();
  NyDbObjectId id = addRecord(viewport, false);
  open(id, NyDb::kForWrite)->setNextVxId(next);

  TestDwgFiler filer;
  filer.control.version = NyDb::kDHL_1015;
  filer.control.db = db.get();
  open(id)->dwgOutFields(&filer);
  filer.rewind();
  NyDbVXTableRecordPtr copy(new NyDbVXTableRecord(), kNyRxObjAttach);
  ASSERT_EQ(eOk, copy->dwgInFields(&filer));
  EXPECT_FALSE(copy->isOn());
  EXPECT_EQ(viewport, copy->viewportId());
  EXPECT_EQ(next, copy->nextVxId());
  EXPECT_EQ(NyString(L"1"), copy->getName());
}

TEST_F(NyDbVXTableTest, LoadedStateSwitchesTheViewport)
{
  NyDbObjectId viewport = addViewport();
  NyDbObjectId id = addRecord(viewport, false);
  {
    NyDbVXTableRecordPtr record = open(id, NyDb::kForWrite);
    record->recordImpl()->composeForLoad(record.get(), 0, NyDb::kDHL_1015, nullptr);
  }
  NyDbObjectPtr object = viewport.safeOpenObject();
  EXPECT_FALSE(NyDbViewport::cast(object.get())->isSwitchedOn());
}

TEST_F(NyDbVXTableTest, SavingDropsRecordsAndNewerDwgDropsTheTable)
{
  NyDbObjectId id = addRecord();
  {
    NyDbVXTableRecordPtr record = open(id, NyDb::kForWrite);
    record->recordImpl()->decomposeForSave(record.get(), 0, NyDb::kDHL_1014);
  }
  EXPECT_TRUE(id.isErased());

  struct Case
  {
    int format;
    int version;
    bool erased;
  } cases[] = {
      {0, NyDb::kDHL_1015, false}, {1, NyDb::kDHL_1800, false}, {0, NyDb::kDHL_1800, true}};
  for (const Case& c : cases)
  {
    const NyDbObjectId tableId = addTable<NyDbVXTable>();
    {
      NyDbObjectPtr vx = tableId.safeOpenObject(NyDb::kForWrite);
      vx->impl()->decomposeForSave(vx.get(), c.format, c.version);
    }
    EXPECT_EQ(c.erased, tableId.isErased()) << c.format << " " << c.version;
  }
}

TEST_F(NyDbVXTableTest, AuditRemovesDeadAndSurplusRecords)
{
  NyDbObjectId live = addViewport();
  NyDbObjectId dead = addViewport();
  NyDbObjectId lone = addRecord();
  NyDbObjectId surplus = addRecord();
  NyDbObjectId good = addRecord(live);
  NyDbObjectId broken = addRecord(dead);
  {
    NyDbObjectPtr viewport = dead.safeOpenObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, viewport->erase(true));
  }

  ReportingAudit check(false);
  EXPECT_FALSE(table()->auditVXTable(&check));
  EXPECT_EQ(2, check.numErrors());
  EXPECT_EQ((std::vector<std::string>{"Viewport Id is Null", "Viewport Id"}), check.values);
  EXPECT_FALSE(surplus.isErased());

  ReportingAudit fix(true);
  EXPECT_FALSE(table()->auditVXTable(&fix));
  EXPECT_EQ(2, fix.numFixes());
  EXPECT_TRUE(surplus.isErased());
  EXPECT_TRUE(broken.isErased());
  EXPECT_FALSE(lone.isErased());
  EXPECT_FALSE(good.isErased());
  ReportingAudit again(true);
  EXPECT_TRUE(table()->auditVXTable(&again));
}

TEST_F(NyDbVXTableTest, AuditRemovesALoneEmptyRecord)
{
  NyDbObjectId lone = addRecord();
  ReportingAudit fix(true);
  EXPECT_FALSE(table()->auditVXTable(&fix));
  EXPECT_EQ((std::vector<std::string>{"There is only one empty VX record"}), fix.values);
  EXPECT_TRUE(lone.isErased());
}

TEST_F(NyDbVXTableTest, DatabaseAuditChecksViewportReferencesUpToTheFirstBadOne)
{
  const NyDbObjectId good = addViewport();
  const NyDbObjectId bad1 = addViewport();
  const NyDbObjectId bad2 = addViewport();
  const NyDbObjectId goodRecord = addRecord(good);
  NyDbViewportPtr(good.safeOpenObject(NyDb::kForWrite).get())->viewportImpl()->m_vxRecordId =
      goodRecord;
  // One viewport names a record of another viewport, the next names nothing.
  NyDbViewportPtr(bad1.safeOpenObject(NyDb::kForWrite).get())->viewportImpl()->m_vxRecordId =
      goodRecord;
  (void)bad2;

  ReportingAudit audit(false);
  db->dbImpl()->auditVXTable(&audit);
  EXPECT_EQ(1, audit.numErrors()) << "the walk goes on past the first bad reference";

  // Without a VX table: one report naming the table, nothing repaired.
  db->dbImpl()->m_vxTableId = NyDbObjectId();
  ReportingAudit missing(true);
  db->dbImpl()->auditVXTable(&missing);
  ASSERT_EQ(1u, missing.named.size());
  EXPECT_NE(std::string::npos, missing.named[0].find("VX")) << missing.named[0];
  EXPECT_EQ(1, missing.numErrors());
}

} // namespace
