// Tests of the render settings entries of the named-objects dictionary: lookup without
// creation, creation of dictionaries and of objects by class name, and class checks.
#include "DbObjectsTestSupport.h"
#include "NyDbFileNames.h"
#include "NyDbRenderSettingsEntries.h"

#include <gtest/gtest.h>

namespace
{
// Stand-ins for the scene module's render settings classes, registered under their names.
class FakeRenderSettings : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(FakeRenderSettings);
};
class FakeRapidRTSettings : public FakeRenderSettings
{
public:
  NY_DECLARE_MEMBERS(FakeRapidRTSettings);
};
} // namespace

NY_DB_CONS_DEFINE_MEMBERS(FakeRenderSettings, NyDbObject, L"AcDbRenderSettings", 0, 0, 0, L"", L"",
                          0)
NY_DB_CONS_DEFINE_MEMBERS(FakeRapidRTSettings, FakeRenderSettings, L"AcDbRapidRTRenderSettings", 0,
                          0, 0, L"", L"", 0)

class NyDbRenderSettingsEntriesTest : public DbObjectsTest
{
protected:
  void SetUp() override
  {
    DbObjectsTest::SetUp();
    FakeRenderSettings::rxInit();
    FakeRapidRTSettings::rxInit();
    root = addDictionary();
    db->dbImpl()->m_namedObjectsDictId = root;
  }
  void TearDown() override
  {
    DbObjectsTest::TearDown();
    FakeRapidRTSettings::rxUninit();
    FakeRenderSettings::rxUninit();
  }
  NyDbObjectId root;
};

TEST_F(NyDbRenderSettingsEntriesTest, DictionariesAreFoundOrMadeOnce)
{
  EXPECT_TRUE(nyDbGetRenderEntriesDictionaryId(nullptr, true).isNull());
  EXPECT_TRUE(nyDbGetRenderEntriesDictionary(nullptr, NyDb::kForRead, true).isNull());
  EXPECT_TRUE(nyDbGetRenderEntriesDictionaryId(db.get()).isNull());
  EXPECT_EQ(0, openDictionary(root)->numEntries());
  const NyDbObjectId made = nyDbGetRenderEntriesDictionaryId(db.get(), true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made, nyDbGetRenderEntriesDictionaryId(db.get(), true));
  EXPECT_EQ(made, openDictionary(root)->getAt(NyString(NyDbNames::kRenderEntries)));
  NyDbDictionaryPtr opened = nyDbGetRenderPlotSettingsDictionary(db.get(), NyDb::kForWrite, true);
  ASSERT_FALSE(opened.isNull());
  EXPECT_TRUE(opened->isWriteEnabled());
}

TEST_F(NyDbRenderSettingsEntriesTest, ObjectsAreMadeByClassNameAndCheckedByClass)
{
  // The RapidRT class is a render settings class: the active-settings opener accepts it.
  const NyDbObjectId rapid = nyDbGetActiveRapidRTRenderSettingsObjectId(db.get(), true);
  ASSERT_FALSE(rapid.isNull());
  EXPECT_EQ(FakeRapidRTSettings::desc(), rapid.safeOpenObject()->isA());
  openDictionary(root, NyDb::kForWrite)
      ->setAt(NyString(NyDbNames::kRenderActiveSettings),
              rapid.safeOpenObject(NyDb::kForWrite).get());
  EXPECT_FALSE(nyDbGetActiveRenderSettingsObject(db.get(), NyDb::kForRead).isNull());

  // A dictionary under the global key: its id is given, the opener refuses it.
  NyDbDictionaryPtr other(new NyDbDictionary(), kNyRxObjAttach);
  const NyDbObjectId otherId =
      openDictionary(root, NyDb::kForWrite)->setAt(NyString(NyDbNames::kRenderGlobal), other.get());
  other = nullptr;
  EXPECT_EQ(otherId, nyDbGetRenderGlobalObjectId(db.get()));
  EXPECT_TRUE(nyDbGetRenderGlobalObject(db.get(), NyDb::kForRead).isNull());

  // A class that no module supplies.
  EXPECT_TRUE(nyDbGetRenderEnvironmentObjectId(db.get()).isNull());
  try
  {
    nyDbGetRenderEnvironmentObjectId(db.get(), true);
    ADD_FAILURE() << "created without its class";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(NyString(L"AcDbRenderEnvironment class was not found"), e.description());
  }
  EXPECT_FALSE(openDictionary(root)->has(NyString(NyDbNames::kRenderEnvironment)));
}
