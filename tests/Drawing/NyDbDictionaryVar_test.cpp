// Tests of dictionary variables: the typed readers and writers of the text value, refused
// values, DWG and DXF filing of the schema and value, and the lookup by name.
#include "DbObjectsTestSupport.h"
#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyDbDictionaryVar.h"
#include "NyDbFileNames.h"
#include "NySysVarValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}
} // namespace

class NyDbDictionaryVarTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    variable = nyDbCreateObject<NyDbDictionaryVar>();
  }
  void TearDown() override
  {
    variable = nullptr;
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
  NyDbDictionaryVarPtr variable;
};

TEST_F(NyDbDictionaryVarTest, TypedReadersOfTheText)
{
  struct Case
  {
    const wchar_t* text;
    bool intFound;
    int intValue;
    bool boolValue;
    bool p2Found;
    double x, y;
    bool p3Found;
    double z;
  };
  // Outputs start at -9 so that untouched coordinates show.
  const Case cases[] = {
      {L"", false, -9, false, false, 0, -9, false, -9},
      {L"-5", true, -5, true, false, -5, 0, false, -9},
      {L"abc", true, 0, false, false, 0, -9, false, -9},
      {L"12xyz", true, 12, true, false, 12, 0, false, -9},
      {L"1;2;3", true, 1, true, true, 1, 2, true, 3},
      {L"1,2", true, 1, true, true, 1, 2, false, 0},
      {L"1;;2", true, 1, true, false, 1, 0, false, -9},
      {L"  7.5;8", true, 7, true, true, 7.5, 8, false, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(narrow(NyString(c.text)));
    variable->setValue(NyString(c.text));
    int number = -9;
    EXPECT_EQ(c.intFound, variable->getIntValue(number));
    EXPECT_EQ(c.intValue, number);
    bool flag = true;
    EXPECT_EQ(c.intFound, variable->getBoolValue(flag));
    EXPECT_EQ(c.boolValue, flag);
    NyGePoint2d p2(-9, -9);
    EXPECT_EQ(c.p2Found, variable->getPoint2dValue(p2));
    EXPECT_DOUBLE_EQ(c.x, p2.x);
    EXPECT_DOUBLE_EQ(c.y, p2.y);
    NyGePoint3d p3(-9, -9, -9);
    EXPECT_EQ(c.p3Found, variable->getPoint3dValue(p3));
    EXPECT_DOUBLE_EQ(c.z, p3.z);
  }
  double real = -9;
  variable->setValue(NyString());
  EXPECT_FALSE(variable->getDoubleValue(real));
  EXPECT_DOUBLE_EQ(-9, real);
  variable->setValue(NyString(L"2.25abc"));
  EXPECT_TRUE(variable->getDoubleValue(real));
  EXPECT_DOUBLE_EQ(2.25, real);
}

TEST_F(NyDbDictionaryVarTest, WritersUseOneTextForm)
{
  variable->setIntValue(-5);
  EXPECT_EQ(NyString(L"-5"), variable->value());
  variable->setBoolValue(true);
  EXPECT_EQ(NyString(L"1"), variable->value());
  variable->setBoolValue(false);
  EXPECT_EQ(NyString(L"0"), variable->value());
  variable->setDoubleValue(0.1);
  EXPECT_EQ(NyString(L"0.100000"), variable->value());
  variable->setDoubleValue(9.9e99);
  EXPECT_EQ(107, variable->value().getLength()) << "full fixed notation";
  variable->setPoint3dValue(NyGePoint3d(1, 2, 3));
  EXPECT_EQ(NyString(L"1.000000;2.000000;3.000000"), variable->value());
  variable->setPoint2dValue(NyGePoint2d(2.5, -1));
  EXPECT_EQ(NyString(L"2.500000;-1.000000"), variable->value());
}

TEST_F(NyDbDictionaryVarTest, HugeValuesAreRefusedWithTheVariablesName)
{
  // Outside a database there is no name to give.
  try
  {
    variable->setDoubleValue(1e100);
    ADD_FAILURE() << "accepted";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }

  NyDbDictionaryVarPtr stored =
      nyDbOpenDictionaryVar(db.get(), NyString(L"MYVAR"), NyDb::kForWrite);
  ASSERT_FALSE(stored.isNull());
  stored->setValue(NyString(L"keep"));
  const auto refuse = [&](auto set)
  {
    try
    {
      set();
      ADD_FAILURE() << "accepted";
    }
    catch (const NyError_InvalidSysvarValue& e)
    {
      EXPECT_EQ(NyString(L"MYVAR"), e.name());
    }
    EXPECT_EQ(NyString(L"keep"), stored->value());
  };
  refuse([&] { stored->setDoubleValue(-1e100); });
  refuse([&] { stored->setPoint2dValue(NyGePoint2d(1, 1e100)); });
  refuse([&] { stored->setPoint3dValue(NyGePoint3d(1, 2, 1e101)); });
}

TEST_F(NyDbDictionaryVarTest, LookupCreatesOnlyForWrite)
{
  EXPECT_TRUE(nyDbOpenDictionaryVar(db.get(), NyString(L"V"), NyDb::kForRead).isNull());
  NyDbObjectPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_FALSE(NyDbDictionary::cast(named.get())->has(NyString(NyDbNames::kVariableDictionary)));
  named = nullptr;
  NyDbDictionaryVarPtr made = nyDbOpenDictionaryVar(db.get(), NyString(L"V"), NyDb::kForWrite);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(0, made->schema());
  EXPECT_TRUE(made->value().isEmpty());
  made->setIntValue(4);
  const NyDbObjectId id = made->objectId();
  made = nullptr;
  NyDbDictionaryVarPtr found = nyDbOpenDictionaryVar(db.get(), NyString(L"V"), NyDb::kForRead);
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(id, found->objectId());
  EXPECT_EQ(NyString(L"4"), found->value());
  EXPECT_TRUE(nyDbOpenDictionaryVar(db.get(), NyString(L"W"), NyDb::kForRead).isNull());
}

TEST_F(NyDbDictionaryVarTest, FilingKeepsTheSchemasLowByte)
{
  variable->setSchema(300);
  variable->setValue(NyString(L"v"));
  NyStaticRxObject<VersionDwgFiler> dwg(NyDb::kCopyFiler, NyDb::kDHL_1032);
  variable->dwgOutFields(&dwg);
  dwg.rewind();
  NyDbDictionaryVarPtr back = nyDbCreateObject<NyDbDictionaryVar>();
  ASSERT_EQ(eOk, back->dwgInFields(&dwg));
  EXPECT_EQ(44, back->schema());
  EXPECT_EQ(NyString(L"v"), back->value());

  variable->setSchema(200);
  GroupDxfFiler dxf;
  variable->dxfOutFields(&dxf);
  const std::vector<int> codes = dxf.codes();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ((std::vector<int>{100, 280, 1}), std::vector<int>(codes.end() - 3, codes.end()));
  EXPECT_EQ(-56, dxf.groups[dxf.groups.size() - 2].value->getInt8());
  dxf.rewind();
  // Skip the common groups the object wrote first.
  while (dxf.peekCode() != 100 ||
         dxf.groups[dxf.next].value->getString() != NyString(NyDbNames::kDictionaryVarSubclass))
    dxf.nextItem();
  GroupDxfFiler in;
  for (size_t i = dxf.next; i < dxf.groups.size(); ++i)
    in.groups.push_back(dxf.groups[i]);
  back = nyDbCreateObject<NyDbDictionaryVar>();
  ASSERT_EQ(eOk, back->dxfInFields(&in));
  EXPECT_EQ(200, back->schema());
  EXPECT_EQ(NyString(L"v"), back->value());

  // Without the subclass data the object keeps its defaults and the read succeeds.
  GroupDxfFiler bare;
  bare.wrString(1, NyString(L"lost"));
  bare.rewind();
  back = nyDbCreateObject<NyDbDictionaryVar>();
  ASSERT_EQ(eOk, back->dxfInFields(&bare));
  EXPECT_EQ(0, back->schema());
  EXPECT_TRUE(back->value().isEmpty());
}
