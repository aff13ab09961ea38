// Tests of the entity audit of the common entity data, and of the entity implementation's
// flag accessors and lazily resolved references.
#include "NyDbDictionaryWithDefault.h"
#include "NyDbHostAppServices.h"
#include "ReportingAudit.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class NyDbEntityAuditTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    buildTables();
    db->dbImpl()->ensureDefaultDictionaries(db.get(), nullptr, true);
  }

  NyDbEntityImpl* implOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    return NyDbEntityImpl::getImpl(NyDbEntity::cast(object.get()));
  }
  void audit(const NyDbObjectId& id, NyAuditInfo& info)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    object->impl()->audit(object.get(), &info);
  }
  std::string idText(const NyDbObjectId& id)
  {
    return static_cast<const char*>(nyDbIdDescription(id));
  }

  NyStaticRxObject<NyDbHostAppServices> host;
};

TEST_F(NyDbEntityAuditTest, LinetypeScaleMustBePositive)
{
  struct Case
  {
    double scale;
    const char* report;
  } cases[] = {{-2.0, "LinetypeScale - -2 | Not >0 | Set to 1"},
               {0.0, "LinetypeScale - 0 | Not >0 | Set to 1"},
               {0.5, nullptr}};
  for (const Case& c : cases)
  {
    NyDbObjectId id = addPoint();
    implOf(id)->m_linetypeScale = c.scale;
    ReportingAudit fix(true);
    audit(id, fix);
    if (!c.report)
    {
      EXPECT_TRUE(fix.reports.empty()) << c.scale;
      EXPECT_EQ(c.scale, implOf(id)->m_linetypeScale);
      continue;
    }
    ASSERT_EQ(1u, fix.reports.size()) << c.scale;
    EXPECT_EQ(c.report, fix.reports[0]);
    EXPECT_EQ(1, fix.numFixes());
    EXPECT_EQ(1.0, implOf(id)->m_linetypeScale);
  }
}

TEST_F(NyDbEntityAuditTest, ReferencesToRecordsOfTheWrongKindAreReset)
{
  NyDbObjectId layerZero = db->dbImpl()->m_layerZeroId;
  NyDbObjectId id = addPoint();
  implOf(id)->m_linetypeId = layerZero;
  implOf(id)->m_layerId = db->dbImpl()->m_linetypeContinuousId;

  ReportingAudit check(false);
  audit(id, check);
  EXPECT_EQ(2, check.numErrors());
  EXPECT_EQ(0, check.numFixes());
  EXPECT_EQ(layerZero, implOf(id)->m_linetypeId);

  ReportingAudit fix(true);
  audit(id, fix);
  std::vector<std::string> expected{"LineType Id " + idText(layerZero) +
                                        " | Invalid | Set to default LineType \"ByLayer\"",
                                    "Layer Id " + idText(db->dbImpl()->m_linetypeContinuousId) +
                                        " | Invalid | Set to default Layer \"0\""};
  EXPECT_EQ(expected, fix.reports);
  EXPECT_EQ(db->getLinetypeByLayerId(), implOf(id)->m_linetypeId);
  EXPECT_EQ(layerZero, implOf(id)->m_layerId);

  // Unresolved references read as layer "0" and ByLayer, which pass.
  NyDbObjectId fresh = addPoint();
  implOf(fresh)->m_layerId = NyDbObjectId();
  implOf(fresh)->m_linetypeId = NyDbObjectId();
  ReportingAudit clean(true);
  audit(fresh, clean);
  EXPECT_EQ(0, clean.numErrors());
}

TEST_F(NyDbEntityAuditTest, PlotStyleNameMustBeAnEntryOfTheDictionary)
{
  NyDbObjectId dictId = db->getPlotStyleNameDictionaryId(true);
  NyDbObjectId normal;
  {
    NyDbObjectPtr dict = dictId.safeOpenObject();
    normal = NyDbDictionaryWithDefault::cast(dict.get())->defaultId();
  }
  ASSERT_FALSE(normal.isNull());
  NyDbObjectId good = addPoint();
  implOf(good)->setPlotStyleNameType(NyDb::kPlotStyleNameById);
  implOf(good)->setPlotStyleNameId(normal);
  NyDbObjectId bad = addPoint();
  NyDbObjectId stranger = addObject(db.get());
  implOf(bad)->setPlotStyleNameType(NyDb::kPlotStyleNameById);
  implOf(bad)->setPlotStyleNameId(stranger);

  ReportingAudit fix(true);
  audit(good, fix);
  EXPECT_TRUE(fix.reports.empty());
  audit(bad, fix);
  ASSERT_EQ(1u, fix.reports.size());
  EXPECT_EQ("PlotStyleName Id " + idText(stranger) + " | Invalid | Set to ByLayer", fix.reports[0]);
  EXPECT_EQ(NyDb::kPlotStyleNameByLayer, implOf(bad)->plotStyleNameType());
  EXPECT_TRUE(implOf(bad)->m_plotStyleNameId.isNull());
}

TEST_F(NyDbEntityAuditTest, IndexColourOutOfRangeBecomesByLayer)
{
  NyDbObjectId seven = addPoint();
  implOf(seven)->m_color.setColorIndex(7);
  NyDbObjectId broken = addPoint();
  // A damaged index as a file could bring it: method ACI with index 300.
  implOf(broken)->m_color =
      NyCmEntityColor::fromWord((NyUInt32(NyCmEntityColor::kByACI) << 24) | 300);

  ReportingAudit check(false);
  audit(seven, check);
  EXPECT_EQ(0, check.numErrors());
  // Without fixing the bad index is reported and left alone (no exception).
  audit(broken, check);
  EXPECT_EQ(1, check.numErrors());
  EXPECT_EQ(300, implOf(broken)->m_color.colorIndex());

  ReportingAudit fix(true);
  audit(broken, fix);
  EXPECT_EQ(1, fix.numFixes());
  ASSERT_EQ(2u, fix.reports.size());
  EXPECT_EQ("Color value |  | ", fix.reports[1]);
  EXPECT_EQ(256, implOf(broken)->m_color.colorIndex());
}

TEST_F(NyDbEntityAuditTest, FlagAccessorsKeepTheirNeighbourBits)
{
  NyDbEntityImpl impl;
  impl.setInvisible(true);
  impl.setMaterialKind(2);
  impl.setShadowMode(6);
  EXPECT_EQ(2, impl.shadowMode());
  EXPECT_TRUE(impl.isInvisible());
  EXPECT_EQ(2, impl.materialKind());
  // Mode 2 receives only.
  EXPECT_FALSE(impl.castShadows());
  EXPECT_TRUE(impl.receiveShadows());

  NyDbEntityImpl other;
  other.setCastShadows(false);
  other.setReceiveShadows(false);
  EXPECT_EQ(3, other.shadowMode());
  other.m_plotStyleNameType = -1;
  EXPECT_EQ(0, other.plotStyleNameType());
  other.setPlotStyleNameType(2);
  EXPECT_NE(0, other.m_setFlags & NyDbEntityImpl::kSetPlotStyle);
  // Without a database nothing resolves.
  EXPECT_TRUE(other.isLinetypeByLayer());
  EXPECT_FALSE(other.isLinetypeContinuous());
  EXPECT_TRUE(other.linetypeName().isEmpty());
  EXPECT_TRUE(other.plotStyleNameId().isNull());
}

TEST_F(NyDbEntityAuditTest, PlotStyleNameIdDefaultsToTheDictionaryDefault)
{
  NyDbObjectId id = addPoint();
  NyDbObjectId dictId = db->getPlotStyleNameDictionaryId(true);
  NyDbObjectPtr dict = dictId.safeOpenObject();
  NyDbObjectId normal = NyDbDictionaryWithDefault::cast(dict.get())->defaultId();
  EXPECT_EQ(normal, implOf(id)->plotStyleNameId());
  EXPECT_EQ(normal, implOf(id)->m_plotStyleNameId);

  implOf(id)->m_linetypeId = db->dbImpl()->m_linetypeContinuousId;
  EXPECT_TRUE(implOf(id)->isLinetypeContinuous());
  EXPECT_FALSE(implOf(id)->isLinetypeByLayer());
  EXPECT_EQ(NyString(NyDbNames::kContinuous), implOf(id)->linetypeName());
}
} // namespace
