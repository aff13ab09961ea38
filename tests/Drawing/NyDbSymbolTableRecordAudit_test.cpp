// Tests of the record audit: empty and invalid names, and xref dependence that disagrees with
// the name or the xref block.
#include "NyDbHostAppServices.h"
#include "ReportingAudit.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps each report as "value | validation | default".

class NyDbRecordAuditTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    buildTables();
  }

  NyDbObjectId addLayer(const NyString& name)
  {
    return addRecord<NyDbLayerTableRecord>(db->getLayerTableId(), name);
  }
  NyDbObjectId addXref(const NyString& name, NyUInt8 flags)
  {
    NyDbObjectId id = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), name);
    NyDbObjectPtr block = id.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(block.get())->recordImpl()->setFlags(flags);
    return id;
  }
  NyDbSymbolTableRecordPtr open(const NyDbObjectId& id, NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = id.safeOpenObject(mode);
    return NyDbSymbolTableRecordPtr(NyDbSymbolTableRecord::cast(object.get()));
  }
  std::string generated(const NyDbObjectId& id)
  {
    return std::string("$QS_AUDIT_GENERATED_") + static_cast<const char*>(id.getHandle().ascii());
  }
  // Runs the dependence audit, then the name audit, as the table does.
  void auditRecord(const NyDbObjectId& id, ReportingAudit& audit)
  {
    NyDbSymbolTableRecordPtr record = open(id);
    record->recordImpl()->auditXrefDependence(record.get(), &audit);
    record->recordImpl()->auditName(record.get(), &audit);
  }

  NyStaticRxObject<NyDbHostAppServices> host;
};

TEST_F(NyDbRecordAuditTest, BadNamesGetGeneratedNames)
{
  NyDbObjectId empty = addLayer(L"EMPTY");
  open(empty, NyDb::kForWrite)->recordImpl()->setNameRaw(L"");
  NyDbObjectId xref = addXref(L"X", NyDbSymbolTableRecord::kXrefBlock);
  NyDbObjectId badSymbol = addLayer(L"X|ab");
  {
    NyDbSymbolTableRecordPtr record = open(badSymbol, NyDb::kForWrite);
    record->setXrefBlockId(xref);
    record->recordImpl()->setNameRaw(L"X|a<b");
  }
  NyDbObjectId badPrefix = addLayer(L"ab");
  open(badPrefix, NyDb::kForWrite)->recordImpl()->setNameRaw(L"a<b|c");

  ReportingAudit check(false);
  for (const NyDbObjectId& id : {empty, badSymbol, badPrefix})
  {
    NyDbSymbolTableRecordPtr record = open(id);
    record->recordImpl()->audit(record.get(), &check);
    record->recordImpl()->auditName(record.get(), &check);
  }
  // The empty name is found by the audit and again by the name check.
  EXPECT_EQ(4, check.numErrors());
  EXPECT_EQ(0, check.numFixes());
  EXPECT_EQ(NyString(L"X|a<b"), open(badSymbol)->getName());

  ReportingAudit fix(true);
  for (const NyDbObjectId& id : {empty, badSymbol, badPrefix})
  {
    NyDbSymbolTableRecordPtr record = open(id);
    record->recordImpl()->auditName(record.get(), &fix);
  }
  EXPECT_EQ(3, fix.numErrors());
  EXPECT_EQ(3, fix.numFixes());
  ASSERT_EQ(3u, fix.reports.size());
  EXPECT_EQ("Record name is empty | Invalid | " + generated(empty), fix.reports[0]);
  EXPECT_EQ("Character(s) in record name | Invalid | X|" + generated(badSymbol), fix.reports[1]);
  EXPECT_EQ("Character(s) in record name | Invalid | " + generated(badPrefix), fix.reports[2]);
  EXPECT_EQ(NyString(generated(empty).c_str()), open(empty)->getName());
  EXPECT_EQ(NyString(("X|" + generated(badSymbol)).c_str()), open(badSymbol)->getName());
}

TEST_F(NyDbRecordAuditTest, BarNamingAnXrefMakesTheRecordDependent)
{
  NyDbObjectId xref =
      addXref(L"X", NyDbSymbolTableRecord::kXrefBlock | NyDbSymbolTableRecord::kResolved);
  NyDbObjectId id = addLayer(L"X|Y");
  ReportingAudit fix(true);
  auditRecord(id, fix);
  EXPECT_EQ(1, fix.numErrors());
  EXPECT_EQ(1, fix.numFixes());
  NyDbSymbolTableRecordPtr record = open(id);
  EXPECT_TRUE(record->isDependent());
  EXPECT_TRUE(record->isResolved());
  EXPECT_EQ(xref, record->xrefBlockId());
}

TEST_F(NyDbRecordAuditTest, BarWithoutXrefCountsTwiceAndRenames)
{
  NyDbObjectId id = addLayer(L"NOXREF|Y");
  ReportingAudit check(false);
  auditRecord(id, check);
  EXPECT_EQ(2, check.numErrors());
  EXPECT_EQ(NyString(L"NOXREF|Y"), open(id)->getName());

  ReportingAudit fix(true);
  auditRecord(id, fix);
  EXPECT_EQ(2, fix.numFixes());
  EXPECT_EQ(NyString(generated(id).c_str()), open(id)->getName());
  ReportingAudit again(true);
  auditRecord(id, again);
  EXPECT_EQ(0, again.numErrors());
}

TEST_F(NyDbRecordAuditTest, DependenceOnAPlainBlockIsRemoved)
{
  NyDbObjectId plain = addXref(L"X", 0);
  NyDbObjectId id = addLayer(L"X|Y");
  open(id, NyDb::kForWrite)->setXrefBlockId(plain);
  ReportingAudit fix(true);
  auditRecord(id, fix);
  // Removing the dependence is reported uncounted; the bar left in the name is counted.
  ASSERT_EQ(2u, fix.reports.size());
  EXPECT_NE(std::string::npos, fix.reports[0].find("Removed dependence"));
  EXPECT_EQ("Non Xref-dependent record contains vertical bar. | Invalid | " + generated(id),
            fix.reports[1]);
  EXPECT_EQ(1, fix.numErrors());
  NyDbSymbolTableRecordPtr record = open(id);
  EXPECT_FALSE(record->isDependent());
  EXPECT_TRUE(record->xrefBlockId().isNull());
}

TEST_F(NyDbRecordAuditTest, StrayXrefIdIsClearedOrMakesTheRecordDependent)
{
  NyDbObjectId xref = addXref(L"X", NyDbSymbolTableRecord::kXrefBlock);
  NyDbObjectId stray = addLayer(L"PLAIN");
  NyDbObjectId named = addLayer(L"X|Z");
  for (const NyDbObjectId& id : {stray, named})
    open(id, NyDb::kForWrite)->recordImpl()->m_xrefBlockId = xref;
  ReportingAudit fix(true);
  auditRecord(stray, fix);
  auditRecord(named, fix);
  EXPECT_EQ(2, fix.numFixes());
  EXPECT_TRUE(open(stray)->xrefBlockId().isNull());
  EXPECT_FALSE(open(stray)->isDependent());
  EXPECT_TRUE(open(named)->isDependent());
  EXPECT_EQ(xref, open(named)->xrefBlockId());
}

TEST_F(NyDbRecordAuditTest, TableAuditRunsTheRecordChecks)
{
  NyDbObjectId id = addLayer(L"NOXREF|Y");
  ReportingAudit fix(true);
  openTable(db->getLayerTableId())->audit(&fix);
  EXPECT_EQ(2, fix.numFixes());
  EXPECT_EQ(NyString(generated(id).c_str()), open(id)->getName());
}
TEST_F(NyDbRecordAuditTest, LostXrefIdIsFoundAgainByName)
{
  struct Case
  {
    const wchar_t* path;
    bool keepsDependence;
  } cases[] = {{L"/drawings/site.dwg", true}, {L"", false}};
  int n = 0;
  for (const Case& c : cases)
  {
    const NyString xrefName = NyString(L"SITE") + NyString(std::to_wstring(n++).c_str());
    NyDbObjectId xref = addXref(xrefName, NyDbSymbolTableRecord::kXrefBlock);
    {
      NyDbObjectPtr block = xref.safeOpenObject(NyDb::kForWrite);
      NyDbBlockTableRecord::cast(block.get())->setPathName(c.path);
    }
    NyDbObjectId lost = addObject(db.get());
    NyDbObjectId id = addLayer(xrefName + L"|WALLS");
    open(id, NyDb::kForWrite)->setXrefBlockId(lost);
    ReportingAudit fix(true);
    auditRecord(id, fix);
    NyDbSymbolTableRecordPtr record = open(id);
    EXPECT_EQ(c.keepsDependence, record->isDependent()) << static_cast<const char*>(xrefName);
    EXPECT_EQ(c.keepsDependence ? xref : NyDbObjectId(), record->xrefBlockId());
  }
}
} // namespace
