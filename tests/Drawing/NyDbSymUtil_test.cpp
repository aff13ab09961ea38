// Tests of symbol-name validation and repair, the well-known names and the standard-record
// lookups.
#include "DrawingTestSupport.h"
#include "NyDbSymUtil.h"
#include "NyDbSymbolTable.h"

#include <gtest/gtest.h>

using namespace NyDbSymUtil;

class NyDbSymUtilTest : public DrawingTest
{
};

TEST_F(NyDbSymUtilTest, ValidNamesByPosition)
{
  const struct
  {
    const wchar_t* name;
    bool allowBar;
    NyResult extended;
  } cases[] = {
      {L"Layer 1", false, eOk},
      {L" Layer", false, eInvalidInput},
      {L"Layer ", false, eInvalidInput},
      {L"A*B", false, eInvalidInput},
      {L"XREF|Layer", false, eInvalidInput},
      {L"XREF|Layer", true, eOk},
      {L"|Layer", true, eInvalidInput},
      {L"Layer|", true, eInvalidInput},
      {L"|", true, eInvalidInput},
      {L"|", false, eInvalidInput},
      {L"", false, eInvalidInput},
      {L"\u00e9t\u00e9", false, eOk},
      {L"a<b", false, eInvalidInput},
      {L"x\U0001F600", false, eInvalidInput},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.extended, checkSymbolName(NyString(c.name), nullptr, c.allowBar))
        << static_cast<const char*>(NyString(c.name)) << " bar " << c.allowBar;
  EXPECT_EQ(eOk, checkPreExtendedSymbolName(NyString(L"LAYER_1$-")));
  EXPECT_EQ(eInvalidInput, checkPreExtendedSymbolName(NyString(L"Layer 1")));
  // Only the first 4096 characters are examined.
  EXPECT_EQ(eOk, checkSymbolName(NyString(L'a', 4096) + L"*"));
}

TEST_F(NyDbSymUtilTest, RepairsWithNumberedPrefixes)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  NyString result;
  EXPECT_EQ(eOk, repairSymbolName(result, NyString(L"A*B"), db.get()));
  EXPECT_EQ(NyString(L"$QS_SYMUTILREPAIR_GENERATED(1)_A_B"), result);
  EXPECT_EQ(eOk, repairSymbolName(result, NyString(L"C:D"), db.get()));
  EXPECT_EQ(NyString(L"$QS_SYMUTILREPAIR_GENERATED(2)_C_D"), result);
  EXPECT_EQ(eOk, repairSymbolName(result, NyString(L"E?"), other.get()));
  EXPECT_EQ(NyString(L"$QS_SYMUTILREPAIR_GENERATED(1)_E_"), result);
  // A valid name comes back as it is; an empty one is refused.
  EXPECT_EQ(eOk, repairSymbolName(result, NyString(L"Fine"), db.get()));
  EXPECT_EQ(NyString(L"Fine"), result);
  EXPECT_EQ(eInvalidInput, repairSymbolName(result, NyString(), db.get()));
}

TEST_F(NyDbSymUtilTest, RepairsWithoutPrefix)
{
  const struct
  {
    const wchar_t* name;
    wchar_t substitute;
    const wchar_t* repaired;
  } cases[] = {
      {L" Layer", L'_', L"_Layer"}, {L"Layer ", L'_', L"Layer_"}, {L"A*B", L'_', L"A_B"},
      {L"A?B", L'_', L"A_B"},       {L"*A*B*", L' ', L"A B"},     {L"***", L' ', L""},
      {L"a|b", L'_', L"a_b"},
  };
  for (const auto& c : cases)
  {
    NyString result;
    EXPECT_EQ(eOk, repairSymbolName(result, NyString(c.name), nullptr, false, c.substitute, false));
    EXPECT_EQ(NyString(c.repaired), result) << static_cast<const char*>(NyString(c.name));
  }
}

TEST_F(NyDbSymUtilTest, PreExtendedRepair)
{
  NyString result;
  EXPECT_EQ(eOk,
            repairPreExtendedSymbolName(result, NyString(L"ab(c)"), nullptr, false, L'_', false));
  EXPECT_EQ(NyString(L"AB_C_"), result);
  const NyString forty(L'A', 40);
  EXPECT_EQ(eStringTooLong, repairPreExtendedSymbolName(result, forty, nullptr));
  EXPECT_EQ(forty.left(31), result);
  // The prefix's parentheses are refused by this set too.
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  EXPECT_EQ(eOk, repairPreExtendedSymbolName(result, NyString(L"x y"), db.get()));
  EXPECT_EQ(NyString(L"$QS_SYMUTILREPAIR_GENERATED_1__"), result);
  int length = 0, second = 0;
  EXPECT_FALSE(symbolNameLimits(length, second, false, true));
  EXPECT_EQ(255, length);
  EXPECT_EQ(2041, second);
  EXPECT_TRUE(symbolNameLimits(length, second, false, false));
  EXPECT_EQ(31, length);
  EXPECT_EQ(249, second);
}

TEST_F(NyDbSymUtilTest, WellKnownNamesAreSpelledAsFilesSpellThem)
{
  EXPECT_EQ(NyString(L"ACAD"), wellKnownName(kAcadName));
  EXPECT_EQ(NyString(L"*Model_Space"), wellKnownName(kModelSpaceName));
  EXPECT_EQ(NyString(L"ACAD_GROUP"), wellKnownName(kGroupDictName));
  EXPECT_EQ(NyString(L"ACAD_RENDER_ACTIVE_RAPIDRT_SETTINGS"),
            wellKnownName(kRenderActiveRapidRTSettingsName));
  EXPECT_EQ(NyString(L"ANNOTATION_SCALE_REACTOR_MANAGER"),
            wellKnownName(kAnnotationScaleReactorManagerName));
  for (int i = 0; i < kWellKnownNameCount; ++i)
    EXPECT_EQ(-1, wellKnownName(static_cast<WellKnownName>(i)).find(L"ZIRE")) << i;
}

TEST_F(NyDbSymUtilTest, StandardRecordLookups)
{
  NyDbDatabasePtr db = NyDbDatabase::createObject();
  db->initialize(1);
  EXPECT_EQ(db->dbImpl()->m_TEXTSTYLE, textStyleStandardId(db.get()));
  EXPECT_EQ(db->dbImpl()->m_DIMSTYLE, dimStyleStandardId(db.get()));
  EXPECT_EQ(db->dbImpl()->m_CMLSTYLE, standardMLineStyleId(db.get()));

  EXPECT_TRUE(getOrCreateLayer(db.get(), NyString(L".")).isNull());
  NyDbObjectId walls = getOrCreateLayer(db.get(), NyString(L"Walls"));
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(walls, getOrCreateLayer(db.get(), NyString(L"WALLS")));
}
