// Tests of the round-trip groups that keep an entity's lineweight, true colour and shadow
// flags through a save in an older DWG version.
#include "NyDbHostAppServices.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class WarningHost : public NyStaticRxObject<NyDbHostAppServices>
{
public:
  bool getSAVEROUNDTRIP() const override { return roundTrip; }
  void warning(const NyString& message) override
  {
    warnings.push_back(static_cast<const char*>(message));
  }
  bool roundTrip = true;
  std::vector<std::string> warnings;
};

class NyDbEntityVersionsTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    buildTables();
    NySmartPtr<TestPoint> point(new TestPoint(), kNyRxObjAttach);
    NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
    id = NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(point.get());
  }

  NyDbEntityPtr open()
  {
    NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
    return NyDbEntityPtr(NyDbEntity::cast(object.get()));
  }
  void save(int format, int version)
  {
    NyDbEntityPtr entity = open();
    entity->impl()->decomposeForSave(entity.get(), format, version);
  }
  void load()
  {
    NyDbEntityPtr entity = open();
    entity->impl()->composeForLoad(entity.get(), 0, NyDb::kDHL_1014, nullptr);
  }
  // The "ACAD" data as "code:value" words.
  std::string acad()
  {
    std::string words;
    for (NyResBufPtr item = open()->xData(NyDbNames::kAcad); !item.isNull(); item = item->next())
    {
      words += words.empty() ? "" : " ";
      words += std::to_string(item->restype()) + ':';
      if (item->restype() == 1070)
        words += std::to_string(item->getInt16());
      else if (item->restype() == 1071)
        words += std::to_string(static_cast<NyUInt32>(item->getInt32()));
      else
        words += static_cast<const char*>(item->getString());
    }
    return words;
  }

  WarningHost host;
  NyDbObjectId id;
};

TEST_F(NyDbEntityVersionsTest, LineweightTravelsThroughR14)
{
  struct Case
  {
    NyDb::LineWeight weight;
    int version;
    const char* saved;
  } cases[] = {
      {NyDb::kLnWt030, NyDb::kDHL_1014, "1001:ACAD 1000:RTLwPs 1070:136"},
      {NyDb::kLnWtByBlock, NyDb::kDHL_1012, "1001:ACAD 1000:RTLwPs 1070:158"},
      {NyDb::kLnWt020, NyDb::kDHL_1015, ""},
      {NyDb::kLnWtByLayer, NyDb::kDHL_1014, ""},
  };
  for (const Case& c : cases)
  {
    open()->setXData(nyDbTextItem(1001, NyDbNames::kAcad).get());
    ASSERT_EQ(eOk, open()->setLineWeight(c.weight));
    save(0, c.version);
    EXPECT_EQ(c.saved, acad()) << c.weight << " " << c.version;
    // A reader that does not know the group would lose the weight; the load takes it back.
    open()->entityImpl()->m_lineWeightIndex = 29;
    load();
    if (*c.saved) EXPECT_EQ(c.weight, open()->lineWeight()) << c.weight;
    EXPECT_EQ("", acad());
  }
}

TEST_F(NyDbEntityVersionsTest, TrueColourTravelsThroughR2000)
{
  NyCmColor color;
  color.setRGB(255, 0, 0);
  ASSERT_EQ(eOk, open()->setColor(color));
  const NyUInt32 word = open()->entityColor().color();
  save(0, NyDb::kDHL_1015);
  EXPECT_EQ("1001:ACAD 1000:RTTcAl 1070:" + std::to_string(1 | 0x9200 - 0x10000) +
                " 1071:" + std::to_string(word) + " 1000:$$NoName$$",
            acad());

  // An older program keeps only the nearest index; the load restores the true colour.
  open()->entityImpl()->m_color.setColorIndex(1);
  load();
  EXPECT_EQ(word, open()->entityColor().color());
  EXPECT_EQ("", acad());

  // A colour changed in between wins: the group goes, the colour stays.
  save(0, NyDb::kDHL_1015);
  open()->entityImpl()->m_color.setColorIndex(5);
  load();
  EXPECT_EQ(5, open()->colorIndex());
  EXPECT_EQ("", acad());
}

TEST_F(NyDbEntityVersionsTest, ShadowsAndTheConditionsForWriting)
{
  open()->setCastShadows(false);
  save(1, NyDb::kDHL_1800);
  EXPECT_EQ("", acad());
  host.roundTrip = false;
  save(0, NyDb::kDHL_1800);
  EXPECT_EQ("", acad());
  host.roundTrip = true;
  save(0, NyDb::kDHL_1800);
  EXPECT_EQ("1001:ACAD 1000:RTShadowFlags 1070:2", acad());
  open()->entityImpl()->setShadowMode(0);
  load();
  EXPECT_FALSE(open()->castShadows());
  EXPECT_TRUE(open()->receiveShadows());
}

TEST_F(NyDbEntityVersionsTest, MalformedGroupIsReportedAndKept)
{
  open()->setXData(nyDbLinkResBufs({nyDbTextItem(1001, NyDbNames::kAcad),
                                    nyDbTextItem(1000, L"RTLwPs"), nyDbTextItem(1000, L"x")})
                       .get());
  load();
  EXPECT_EQ(1u, host.warnings.size());
  EXPECT_EQ("1001:ACAD 1000:RTLwPs 1000:x", acad());
}
} // namespace

namespace
{
TEST_F(NyDbEntityVersionsTest, ExplodedPiecesLoseTheAnnotativeFlag)
{
  const auto chain = [](NyResBufPtr fourth)
  {
    NyResBufPtr one = NyResBuf::newRb(1070);
    one->setInt16(1);
    NyResBufPtr flag = NyResBuf::newRb(1070);
    flag->setInt16(1);
    return nyDbLinkResBufs({nyDbTextItem(1001, NyDbNames::kAcadAnnotative),
                            nyDbTextItem(1000, NyDbNames::kAnnotativeData),
                            nyDbTextItem(1002, L"{"), fourth.isNull() ? one : fourth, flag,
                            nyDbTextItem(1002, L"}")});
  };
  NyDbEntityPtr entity = open();
  entity->entityImpl()->setXDataClearingAnnotative(entity.get(), chain(NyResBufPtr()).get());
  std::vector<NyResBufPtr> items = nyDbResBufItems(entity->xData(NyDbNames::kAcadAnnotative));
  ASSERT_EQ(6u, items.size());
  EXPECT_EQ(1, items[3]->getInt16());
  EXPECT_EQ(0, items[4]->getInt16());

  // A chain of another shape is stored as given.
  entity->entityImpl()->setXDataClearingAnnotative(entity.get(),
                                                   chain(nyDbTextItem(1000, L"odd")).get());
  items = nyDbResBufItems(entity->xData(NyDbNames::kAcadAnnotative));
  ASSERT_EQ(6u, items.size());
  EXPECT_EQ(1, items[4]->getInt16());
}
} // namespace
