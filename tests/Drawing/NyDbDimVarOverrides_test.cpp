// Tests of dimension-variable overrides in "ACAD" extended data: the list layout, replacing
// and removing pairs, items around the list, broken lists and the typed readers.
#include "NyDbDimVarOverrides.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class NyDbDimVarOverridesTest : public TablesTest
{
protected:
  // The chain as "code:value" words, for comparisons that show the whole layout.
  static std::string describe(const NyResBuf* chain)
  {
    std::string text;
    for (NyResBufPtr item(chain); !item.isNull(); item = item->next())
    {
      if (!text.empty()) text += ' ';
      text += std::to_string(item->restype()) + ':';
      switch (item->restype())
      {
      case 1070:
        text += std::to_string(item->getInt16());
        break;
      case 1040:
        text += std::to_string(item->getDouble());
        break;
      default:
        text += static_cast<const char*>(item->getString());
      }
    }
    return text;
  }
};

TEST_F(NyDbDimVarOverridesTest, OverridesAreWrittenBehindTheBrace)
{
  NyResBufPtr chain = nyDbSetDimVarOverride(NyResBufPtr(), 41, nyDbDimVarItem(0.18).get());
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1070:41 1040:0.180000 1002:}", describe(chain.get()));
  chain = nyDbSetDimVarOverride(chain, 179, nyDbDimVarItem(NyInt16(3)).get());
  chain = nyDbSetDimVarOverride(chain, 3, nyDbDimVarItem(NyString(L"<> mm")).get());
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1070:3 1000:<> mm 1070:179 1070:3 1070:41 "
            "1040:0.180000 1002:}",
            describe(chain.get()));
  // Replacing keeps the pair's place, even for a value of another kind.
  chain = nyDbSetDimVarOverride(chain, 179, nyDbDimVarItem(2.5).get());
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1070:3 1000:<> mm 1070:179 1040:2.500000 1070:41 "
            "1040:0.180000 1002:}",
            describe(chain.get()));

  double real = 0;
  EXPECT_TRUE(nyDbReadDimVarItem(real, nyDbGetDimVarOverride(chain.get(), 41).get()));
  EXPECT_EQ(0.18, real);
  NyString text;
  EXPECT_TRUE(nyDbReadDimVarItem(text, nyDbGetDimVarOverride(chain.get(), 3).get()));
  EXPECT_EQ(NyString(L"<> mm"), text);
  // A malformed override is not read as the variable's type.
  NyInt16 decimals = 0;
  EXPECT_FALSE(nyDbReadDimVarItem(decimals, nyDbGetDimVarOverride(chain.get(), 179).get()));
  EXPECT_TRUE(nyDbGetDimVarOverride(chain.get(), 140).isNull());

  EXPECT_TRUE(nyDbRemoveDimVarOverride(chain.get(), 179));
  EXPECT_FALSE(nyDbRemoveDimVarOverride(chain.get(), 179));
  EXPECT_TRUE(nyDbRemoveDimVarOverride(chain.get(), 3));
  EXPECT_TRUE(nyDbRemoveDimVarOverride(chain.get(), 41));
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1002:}", describe(chain.get()));
}

TEST_F(NyDbDimVarOverridesTest, OverridesLiveInTheObjectsAcadExtendedData)
{
  NySmartPtr<TestPoint> dimension(new TestPoint(), kNyRxObjAttach);
  NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(dimension.get());
  // Another application's data stays as it is.
  NyResBufPtr other = NyResBuf::newRb(1001);
  other->setString(L"OtherApp");
  NyResBufPtr value = NyResBuf::newRb(1000);
  value->setString(L"kept");
  other->setNext(value.get());
  dimension->setXData(other.get());

  nyDbSetDimVarOverride(dimension.get(), 140, nyDbDimVarItem(0.125).get());
  nyDbSetDimVarOverride(dimension.get(), 77, nyDbDimVarItem(NyInt16(1)).get());
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1070:77 1070:1 1070:140 1040:0.125000 1002:}",
            describe(dimension->xData(NyDbNames::kAcad).get()));
  double height = 0;
  EXPECT_TRUE(nyDbReadDimVarItem(height, nyDbGetDimVarOverride(dimension.get(), 140).get()));
  EXPECT_EQ(0.125, height);
  EXPECT_TRUE(nyDbRemoveDimVarOverride(dimension.get(), 140));
  EXPECT_TRUE(nyDbGetDimVarOverride(dimension.get(), 140).isNull());
  EXPECT_FALSE(nyDbGetDimVarOverride(dimension.get(), 77).isNull());
  EXPECT_EQ("1001:OtherApp 1000:kept", describe(dimension->xData(L"OtherApp").get()));
  // The overrides travel with the object's data.
  NyDbEntityPtr copy = dimension->cloneEntity();
  NyInt16 tad = 0;
  EXPECT_TRUE(nyDbReadDimVarItem(tad, nyDbGetDimVarOverride(copy.get(), 77).get()));
  EXPECT_EQ(1, tad);
}

TEST_F(NyDbDimVarOverridesTest, OtherApplicationItemsStayInPlace)
{
  NyResBufPtr chain = NyResBuf::newRb(1001);
  chain->setString(NyDbNames::kAcad);
  NyResBufPtr note = NyResBuf::newRb(1000);
  note->setString(L"note");
  chain->setNext(note.get());
  chain = nyDbSetDimVarOverride(chain, 140, nyDbDimVarItem(0.25).get());
  EXPECT_EQ("1001:ACAD 1000:DSTYLE 1002:{ 1070:140 1040:0.250000 1002:} 1000:note",
            describe(chain.get()));
  // The list is found by its brace, whatever stands before it.
  NyResBufPtr brace = nyDbFindOpenBrace(chain.get());
  ASSERT_FALSE(brace.isNull());
  EXPECT_EQ(NyString(L"{"), brace->getString());
}

TEST_F(NyDbDimVarOverridesTest, BrokenListsAreRefusedOnRemoval)
{
  NyResBufPtr chain = nyDbSetDimVarOverride(NyResBufPtr(), 40, nyDbDimVarItem(2.0).get());
  // Put a stray real where a pair code belongs.
  NyResBufPtr brace = nyDbFindOpenBrace(chain.get());
  NyResBufPtr stray = NyResBuf::newRb(1040);
  stray->setDouble(1.0);
  NyResBufPtr strayValue = NyResBuf::newRb(1040);
  strayValue->setDouble(1.0);
  stray->setNext(strayValue.get());
  brace->insert(stray.get());
  EXPECT_THROW(nyDbRemoveDimVarOverride(chain.get(), 40), NyError);
  EXPECT_TRUE(nyDbGetDimVarOverride(chain.get(), 40).isNull());
}

TEST_F(NyDbDimVarOverridesTest, TypedReaders)
{
  bool flag = false;
  EXPECT_TRUE(nyDbReadDimVarItem(flag, nyDbDimVarItem(true).get()));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(nyDbReadDimVarItem(flag, nyDbDimVarItem(1.0).get()));
  EXPECT_FALSE(nyDbReadDimVarItem(flag, nullptr));

  const struct
  {
    NyInt16 stored;
    NyInt16 index;
  } colours[] = {{1, 1}, {256, 256}, {0, 0}, {300, 0}, {-5, 0}};
  for (const auto& c : colours)
  {
    NyCmColor colour;
    EXPECT_TRUE(nyDbReadDimVarItem(colour, nyDbDimVarItem(c.stored).get()));
    EXPECT_EQ(c.index, colour.colorIndex()) << c.stored;
  }
  NyCmColor colour;
  EXPECT_THROW(nyDbReadDimVarItem(colour, nyDbDimVarItem(1.0).get()), NyError);

  NyDbObjectId layer = db->dbImpl()->m_layerZeroId;
  NyResBufPtr handle = nyDbDimVarItem(layer);
  EXPECT_EQ(1005, handle->restype());
  NyDbObjectId read;
  EXPECT_TRUE(nyDbReadDimVarItem(read, handle.get(), db.get()));
  EXPECT_EQ(layer, read);
  EXPECT_THROW(nyDbReadDimVarItem(read, handle.get(), nullptr), NyError);
}
TEST(NyDbDimVarPacking, OldCombinedVariables)
{
  const struct
  {
    int atfit, tmove, fit;
  } fits[] = {{0, 0, 0}, {3, 0, 3}, {1, 1, 4}, {0, 2, 5}, {4, 0, 3}, {0, 3, 3}};
  for (const auto& f : fits)
    EXPECT_EQ(f.fit, nyDbPackDimfit(f.atfit, f.tmove)) << f.atfit << "," << f.tmove;
  const int atfitOf[] = {0, 1, 2, 3, 3, 3}, tmoveOf[] = {0, 0, 0, 0, 1, 2};
  for (int fit = 0; fit <= 5; ++fit)
  {
    EXPECT_EQ(atfitOf[fit], nyDbDimatfitFromDimfit(fit)) << fit;
    EXPECT_EQ(tmoveOf[fit], nyDbDimtmoveFromDimfit(fit)) << fit;
  }
  EXPECT_EQ(3, nyDbDimatfitFromDimfit(6));
  EXPECT_EQ(0, nyDbDimtmoveFromDimfit(6));

  const struct
  {
    int lunit, frac, unit;
  } units[] = {{4, 2, 6}, {5, 2, 7}, {6, 1, 8}, {4, 1, 4}, {7, 0, 2}, {1, -1, 2}, {3, 2, 3}};
  for (const auto& u : units)
    EXPECT_EQ(u.unit, nyDbPackDimunit(u.lunit, u.frac)) << u.lunit << "," << u.frac;
  for (int unit = 1; unit <= 8; ++unit)
  {
    int lunit = nyDbDimlunitFromDimunit(unit), frac = nyDbDimfracFromDimunit(unit);
    EXPECT_EQ(unit, nyDbPackDimunit(lunit, frac)) << unit;
  }
  EXPECT_EQ(2, nyDbDimlunitFromDimunit(0));
  EXPECT_EQ(2, nyDbDimlunitFromDimunit(9));
  EXPECT_EQ(2, nyDbDimfracFromDimunit(9));
  EXPECT_EQ(0, nyDbDimfracFromDimunit(8));
}
} // namespace
