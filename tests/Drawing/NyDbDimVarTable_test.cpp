// Tests of the dimension-variable vocabulary: the rows, the checks with their edge values, and
// the getters and setters that go through the override list.
#include "NyDbDimVarOverrides.h"
#include "NyDbDimVarTable.h"
#include "NyDbDimVars.h"
#include "NySysVarValidator.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

namespace
{
class NyDbDimVarTableTest : public TablesTest
{
protected:
  // True when the check passes.
  bool passes(int code, const NyResBufPtr& value, NyDbDatabase* database)
  {
    try
    {
      nyDbCheckDimVar(*nyDbDimVarByCode(code), value.get(), database);
      return true;
    }
    catch (const NyError_InvalidSysvarValue& error)
    {
      EXPECT_EQ(NyString(nyDbDimVarByCode(code)->name), error.name());
      return false;
    }
  }
};

TEST_F(NyDbDimVarTableTest, SeventyEightDistinctVariables)
{
  int count = 0;
  const NyDbDimVarInfo* rows = nyDbDimVarTable(count);
  EXPECT_EQ(78, count);
  std::set<int> codes;
  for (int i = 0; i < count; ++i)
  {
    EXPECT_TRUE(codes.insert(rows[i].code).second) << rows[i].code;
    EXPECT_EQ(&rows[i], nyDbDimVarByName(rows[i].name));
  }
  EXPECT_EQ(41, nyDbDimVarByName(L"DIMASZ")->code);
  EXPECT_EQ(nullptr, nyDbDimVarByCode(5));
}

// The record's field list and the vocabulary name the same variables, in the same order, with
// the same numeric defaults.
template <class T> double numeric(const T& value)
{
  if constexpr (std::is_arithmetic_v<T>)
    return static_cast<double>(value);
  else
    return 0.0;
}

TEST_F(NyDbDimVarTableTest, VocabularyMatchesTheRecordFields)
{
  int count = 0;
  const NyDbDimVarInfo* rows = nyDbDimVarTable(count);
  int index = 0;
#define NY_CHECK_ROW(varName, varCode, varType, varImperial, varMetric)                            \
  ASSERT_LT(index, count);                                                                         \
  EXPECT_EQ(varCode, rows[index].code) << #varName;                                                \
  EXPECT_EQ(0, nyDbCompareNames(NyString(rows[index].name), NyString(L## #varName))) << #varName;  \
  if (std::is_arithmetic_v<varType>)                                                               \
  {                                                                                                \
    EXPECT_DOUBLE_EQ(numeric<varType>(varImperial), rows[index].imperial) << #varName;             \
    EXPECT_DOUBLE_EQ(numeric<varType>(varMetric), rows[index].metric) << #varName;                 \
  }                                                                                                \
  ++index;
  NY_DB_DIMENSION_VARIABLES(NY_CHECK_ROW)
#undef NY_CHECK_ROW
  EXPECT_EQ(count, index);
}

TEST_F(NyDbDimVarTableTest, ChecksAtTheirEdges)
{
  const struct
  {
    int code;
    NyResBufPtr value;
    bool ok;
  } cases[] = {
      {171, nyDbDimVarItem(NyInt16(-1)), false}, // Dimaltd compared unsigned
      {171, nyDbDimVarItem(NyInt16(9)), false},
      {171, nyDbDimVarItem(NyInt16(8)), true},
      {179, nyDbDimVarItem(NyInt16(-1)), false}, // Dimadec
      {50, nyDbDimVarItem(0.0872664625), true},  // Dimjogang within 1e-10 of 5 degrees
      {50, nyDbDimVarItem(0.08), false},
      {50, nyDbDimVarItem(1.6), false},
      {140, nyDbDimVarItem(0.0), false}, // Dimtxt must be above 0
      {40, nyDbDimVarItem(0.0), true},   // Dimscale may be 0
      {40, nyDbDimVarItem(-1.0), false},
      {143, nyDbDimVarItem(0.0), false},         // Dimaltf from the smallest positive
      {278, nyDbDimVarItem(NyInt16(-7)), true},  // Dimdsep takes any character code
      {371, nyDbDimVarItem(NyInt16(17)), false}, // Dimlwd standard weights only
      {371, nyDbDimVarItem(NyInt16(-3)), true},
      {41, nyDbDimVarItem(NyInt16(1)), false}, // a value of the wrong kind
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.ok, passes(c.code, c.value, db.get())) << c.code;
  // Object references: the text style needs a database even for the null id.
  NyResBufPtr none = nyDbDimVarItem(NyDbObjectId());
  EXPECT_FALSE(passes(340, none, nullptr));
  EXPECT_TRUE(passes(342, none, nullptr));
  EXPECT_TRUE(passes(342, nyDbDimVarItem(db->dbImpl()->m_modelSpaceId), db.get()));
  EXPECT_FALSE(passes(342, nyDbDimVarItem(db->dbImpl()->m_layerZeroId), db.get()));
}

TEST_F(NyDbDimVarTableTest, GettersFallBackToTheMeasurementDefaults)
{
  NySmartPtr<TestPoint> dimension(new TestPoint(), kNyRxObjAttach);
  NyDbObjectPtr space = db->dbImpl()->m_modelSpaceId.safeOpenObject(NyDb::kForWrite);
  NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(dimension.get());
  EXPECT_EQ(0.18, nyDbGetDimVarReal(dimension.get(), 41, false));
  EXPECT_EQ(2.5, nyDbGetDimVarReal(dimension.get(), 41, true));
  EXPECT_TRUE(nyDbGetDimVarBool(dimension.get(), 73, false));
  EXPECT_FALSE(nyDbGetDimVarBool(dimension.get(), 73, true));
  EXPECT_EQ(44, nyDbGetDimVarInt(dimension.get(), 278, true));

  nyDbSetDimVar(dimension.get(), 41, nyDbDimVarItem(0.5).get(), true);
  EXPECT_EQ(0.5, nyDbGetDimVarReal(dimension.get(), 41, true));
  EXPECT_THROW(nyDbSetDimVar(dimension.get(), 140, nyDbDimVarItem(-1.0).get(), true),
               NyError_InvalidSysvarValue);
  nyDbSetDimVar(dimension.get(), 140, nyDbDimVarItem(-1.0).get(), false);
  // A malformed override gives the default, not the stored value.
  nyDbSetDimVarOverride(dimension.get(), 77, nyDbDimVarItem(3.5).get());
  EXPECT_EQ(1, nyDbGetDimVarInt(dimension.get(), 77, true));

  // Setting a block variable drops its legacy name entry.
  nyDbSetDimVarOverride(dimension.get(), 5, nyDbDimVarItem(NyString(L"_DOT")).get());
  nyDbSetDimVar(dimension.get(), 342, nyDbDimVarItem(NyDbObjectId()).get(), true);
  EXPECT_TRUE(nyDbGetDimVarOverride(dimension.get(), 5).isNull());
  EXPECT_FALSE(nyDbGetDimVarOverride(dimension.get(), 342).isNull());
}
} // namespace
