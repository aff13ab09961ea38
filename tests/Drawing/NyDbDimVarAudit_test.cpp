// Tests of the dimension-variable audits (a style's or the header's record, and a dimension's
// override list) and of the colour-index audit they use.
#include "NyDbDimStyleTableRecord.h"
#include "NyDbDimVarOverrides.h"
#include "NyDbDimVarTable.h"
#include "NyDbDimVars.h"
#include "NyDbHostAppServices.h"
#include "NyDbTextStyleTableRecord.h"
#include "ReportingAudit.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string text(const NyString& value)
{
  return static_cast<const char*>(value);
}

class NyDbDimVarAuditTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    buildTables();
    NyDbDatabaseImpl* impl = db->dbImpl();
    impl->m_textStyleTableId = addTable<NyDbTextStyleTable>();
    standard = addRecord<NyDbTextStyleTableRecord>(impl->m_textStyleTableId, NyDbNames::kStandard);
    impl->m_dimStyleTableId = addTable<NyDbDimStyleTable>();
    style = addRecord<NyDbDimStyleTableRecord>(impl->m_dimStyleTableId, L"Style");
  }

  NyDbDimVars& styleVars()
  {
    NyDbObjectPtr object = style.safeOpenObject();
    return static_cast<NyDbDimStyleTableRecordImpl*>(object->impl())->m_vars;
  }
  std::string styleName()
  {
    NyDbObjectPtr object = style.safeOpenObject();
    return text(nyDbObjectDescription(object.get()));
  }
  void auditStyle(NyAuditInfo& audit)
  {
    NyDbObjectPtr object = style.safeOpenObject();
    object->impl()->audit(object.get(), &audit);
  }

  // A dimension stand-in in model space holding `overrides` as its "ACAD" data.
  NyDbObjectId dimensionWith(const std::vector<NyResBufPtr>& overrides)
  {
    NySmartPtr<TestPoint> dimension(new TestPoint(), kNyRxObjAttach);
    NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    NyDbObjectId id = NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(dimension.get());
    std::vector<NyResBufPtr> items{nyDbTextItem(1001, NyDbNames::kAcad),
                                   nyDbTextItem(1000, L"DSTYLE"), nyDbTextItem(1002, L"{")};
    items.insert(items.end(), overrides.begin(), overrides.end());
    dimension->setXData(nyDbLinkResBufs(items).get());
    return id;
  }
  static NyResBufPtr code(int value) { return nyDbDimVarItem(static_cast<NyInt16>(value)); }
  static NyResBufPtr closing() { return nyDbTextItem(1002, L"}"); }

  // The "ACAD" data of the entity as "code:value" words.
  std::string overridesOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    std::string words;
    for (NyResBufPtr item = object->xData(NyDbNames::kAcad); !item.isNull(); item = item->next())
    {
      words += words.empty() ? "" : " ";
      words += std::to_string(item->restype()) + ':';
      if (item->restype() == 1070)
        words += std::to_string(item->getInt16());
      else if (item->restype() == 1040)
        words += std::to_string(item->getDouble());
      else if (item->restype() == 1005)
        words += text(item->getHandle().ascii());
      else
        words += text(item->getString());
    }
    return words;
  }

  NyStaticRxObject<NyDbHostAppServices> host;
  NyDbObjectId standard;
  NyDbObjectId style;
};

TEST_F(NyDbDimVarAuditTest, StyleFieldsOutOfRangeTakeTheDefault)
{
  db->dbImpl()->m_MEASUREMENT = 0;
  styleVars().m_DIMASZ = -1.0;
  styleVars().m_DIMDEC = 12;

  ReportingAudit check(false);
  auditStyle(check);
  EXPECT_EQ(2, check.numErrors());
  EXPECT_EQ(-1.0, styleVars().m_DIMASZ);

  ReportingAudit fix(true);
  auditStyle(fix);
  ASSERT_EQ(2u, fix.named.size());
  EXPECT_EQ(styleName() + " | Dimasz | Not 0..1.79769e+308 | Set to 0.18", fix.named[0]);
  EXPECT_EQ(styleName() + " | Dimdec | Not 0..8 | Set to 4", fix.named[1]);
  EXPECT_EQ(2, fix.numFixes());
  EXPECT_EQ(0.18, styleVars().m_DIMASZ);
  EXPECT_EQ(4, styleVars().m_DIMDEC);
}

TEST_F(NyDbDimVarAuditTest, HeaderRecordUsesTheMetricDefaults)
{
  db->dbImpl()->m_MEASUREMENT = 1;
  NyDbDimVars vars;
  vars.setDefaults(1);
  vars.m_DIMTXT = 0.0;
  ReportingAudit fix(true);
  auditDimVars(vars, &fix, db.get(), nullptr);
  ASSERT_EQ(1u, fix.named.size());
  EXPECT_EQ("Database header | System Variable \"Dimtxt\" | Not >0 | Set to 2.5", fix.named[0]);
  EXPECT_EQ(2.5, vars.m_DIMTXT);
}

TEST_F(NyDbDimVarAuditTest, ReferencesMustNameRecordsOfTheirTables)
{
  NyDbObjectId shapes = addRecord<NyDbTextStyleTableRecord>(db->getTextStyleTableId(), L"Shapes");
  {
    NyDbObjectPtr object = shapes.safeOpenObject(NyDb::kForWrite);
    NyDbTextStyleTableRecord::cast(object.get())->setIsShapeFile(true);
  }
  NyDbObjectId block = addRecord<NyDbBlockTableRecord>(db->getBlockTableId(), L"Arrow");
  NyDbDimVars& vars = styleVars();
  vars.m_DIMTXSTY = shapes;
  vars.m_DIMBLK = db->dbImpl()->m_layerZeroId;
  vars.m_DIMBLK1 = block;
  vars.m_DIMLTYPE = db->dbImpl()->m_layerZeroId;
  vars.m_DIMLTEX1 = db->dbImpl()->m_linetypeContinuousId;

  ReportingAudit fix(true);
  auditStyle(fix);
  std::vector<std::string> expected{
      styleName() + " | Dimblk | Invalid | Set to Null",
      styleName() + " | Dimtxsty | Is Shape file | Standard",
      styleName() + " | Dimltype | Invalid | ByLayer",
  };
  EXPECT_EQ(expected, fix.named);
  EXPECT_TRUE(vars.m_DIMBLK.isNull());
  EXPECT_EQ(block, vars.m_DIMBLK1);
  EXPECT_EQ(standard, vars.m_DIMTXSTY);
  EXPECT_EQ(db->getLinetypeByLayerId(), vars.m_DIMLTYPE);
  EXPECT_EQ(db->dbImpl()->m_linetypeContinuousId, vars.m_DIMLTEX1);
}

TEST_F(NyDbDimVarAuditTest, OverrideThatFailsItsCheckIsResetInPlace)
{
  db->dbImpl()->m_MEASUREMENT = 0;
  NyDbObjectId id = dimensionWith(
      {code(41), nyDbDimVarItem(-5.0), code(287), code(3), code(77), code(1), closing()});
  const std::string before = overridesOf(id);

  ReportingAudit check(false);
  auditDimVarOverrides(&check, id);
  EXPECT_EQ(1, check.numErrors());
  EXPECT_EQ(before, overridesOf(id));

  ReportingAudit fix(true);
  auditDimVarOverrides(&fix, id);
  ASSERT_EQ(1u, fix.named.size());
  EXPECT_NE(std::string::npos, fix.named[0].find("Dimension overrides data with group code 41 | "));
  EXPECT_NE(std::string::npos, fix.named[0].find(" | Set to Default"));
  EXPECT_EQ(1, fix.numFixes());
  // The legacy pair under 287 is passed over; the other pairs stay.
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1070:41 1040:0.180000 1070:287 1070:3 1070:77 1070:1 "
            "1002:}",
            overridesOf(id));
}

TEST_F(NyDbDimVarAuditTest, UnreadableOverrideDropsTheList)
{
  struct Case
  {
    const char* label;
    std::vector<NyResBufPtr> overrides;
  } cases[] = {
      {"value of the wrong kind", {code(41), code(3), closing()}},
      {"pair without a value", {code(77), code(1), code(140)}},
  };
  for (Case& c : cases)
  {
    NyDbObjectId id = dimensionWith(c.overrides);
    ReportingAudit fix(true);
    auditDimVarOverrides(&fix, id);
    ASSERT_EQ(1u, fix.named.size()) << c.label;
    EXPECT_NE(std::string::npos, fix.named[0].find("| Dimension overrides | Invalid | Removed"))
        << fix.named[0];
    EXPECT_EQ(1, fix.numFixes()) << c.label;
    const std::string left = overridesOf(id);
    EXPECT_TRUE(left.empty() || left == "1001:ACAD") << c.label << ": " << left;
  }
}

TEST_F(NyDbDimVarAuditTest, ColorIndexAudit)
{
  struct Case
  {
    NyInt16 index;
    bool passes;
  } cases[] = {{0, true}, {7, true}, {256, true}, {257, false}, {300, false}, {-1, false}};
  for (const Case& c : cases)
  {
    NyInt16 index = c.index;
    ReportingAudit fix(true);
    EXPECT_EQ(c.passes, nyDbAuditColorIndex(index, &fix, &host)) << c.index;
    EXPECT_EQ(c.passes ? c.index : 256, index) << c.index;
    EXPECT_EQ(c.passes ? 0 : 1, fix.numFixes()) << c.index;
    if (!c.passes)
    {
      ASSERT_EQ(1u, fix.named.size());
      EXPECT_EQ(" | Color index " + std::to_string(c.index) +
                    " | Not 1..255, ByBlock, or ByLayer | Set to ByLayer",
                fix.named[0]);
    }
  }
  NyInt16 index = 300;
  ReportingAudit check(false);
  EXPECT_FALSE(nyDbAuditColorIndex(index, &check, nullptr));
  EXPECT_EQ(300, index);
  EXPECT_EQ(1, check.numErrors());
  EXPECT_TRUE(check.named.empty());

  NyCmColor trueColor(NyCmEntityColor::kByColor);
  trueColor.setRGB(1, 2, 3);
  ReportingAudit untouched(true);
  EXPECT_TRUE(nyDbAuditColor(trueColor, &untouched, &host));
  EXPECT_EQ(0, untouched.numErrors());
}
} // namespace
