// Tests of the checks of variables set by name that the drawing header does not hold.
#include "DrawingTestSupport.h"

#include "NyDbDictionary.h"
#include "NyDbLayout.h"
#include "NyDbSymbolTable.h"
#include "NySysVarValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
NyResBufPtr shortValue(int value)
{
  NyResBufPtr item = NyResBuf::newRb(5003);
  item->setInt16(static_cast<NyInt16>(value));
  return item;
}

NyResBufPtr longValue(int value)
{
  NyResBufPtr item = NyResBuf::newRb(5010);
  item->setInt32(value);
  return item;
}

NyResBufPtr realValue(double value)
{
  NyResBufPtr item = NyResBuf::newRb(5001);
  item->setDouble(value);
  return item;
}

NyResBufPtr idValue(const NyDbObjectId& id)
{
  NyResBufPtr item = NyResBuf::newRb(330);
  item->setObjectId(id);
  return item;
}

// "ok", or the refusal's text.
std::string check(const wchar_t* name, NyDbDatabase* db, const NyResBufPtr& value)
{
  try
  {
    nyDbCheckVariableSetByName(NyString(name), db, value.get());
  }
  catch (const NyError& e)
  {
    return std::string(static_cast<const char*>(e.description()));
  }
  return "ok";
}
} // namespace

class NySysVarSettingChecksTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
};

TEST_F(NySysVarSettingChecksTest, RangesOfHostSettings)
{
  struct Case
  {
    const wchar_t* name;
    NyResBufPtr value;
    const char* expected;
  } cases[] = {
      {L"SILHWIDTH", shortValue(-4), "ok"},
      {L"SILHWIDTH", shortValue(-5), "Requires an integer between -4 and 211."},
      {L"LAYLOCKFADECTL", shortValue(-90), "ok"},
      {L"XDWGFADECTL", shortValue(-90), "ok"},
      {L"XFADECTL", shortValue(-1), "Requires an integer between 0 and 90."},
      {L"GRIPCOLOR", shortValue(0), "Requires an integer between 1 and 255."},
      {L"SELECTIONEFFECTCOLOR", shortValue(0), "ok"},
      {L"GRIPS", shortValue(2), "Requires 0 or 1 only."},
      {L"POINTCLOUDPOINTMAXLEGACY", longValue(1499999),
       "Requires an integer between 1500000 and 10000000."},
      {L"POINTCLOUDPOINTMAXLEGACY", longValue(1500000), "ok"},
      {L"LWDISPSCALE", realValue(0.05), "Requires a real between 0.1 and 1."},
      {L"LWDEFAULT", shortValue(25), "ok"},
      {L"LWDEFAULT", shortValue(-3), "Cannot set LWDEFAULT to that value."},
      {L"acissaveasmode", shortValue(2), "Requires 0 or 1 only."},
      {L"FONTALT", shortValue(99), "ok"},
      {L"NOSUCHVARIABLE", shortValue(99), "ok"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, check(c.name, db.get(), c.value))
        << static_cast<const char*>(NyString(c.name));
}

TEST_F(NySysVarSettingChecksTest, CurrentLayoutAndTextStyleMustBeMembers)
{
  NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
  NyDbObjectId layoutId;
  {
    NyDbObjectPtr dict = db->getLayoutDictionaryId(true).safeOpenObject(NyDb::kForWrite);
    layoutId = NyDbDictionary::cast(dict.get())->setAt(L"Layout1", layout.get());
  }
  layout = nullptr;
  NyDbObjectPtr styles = db->getTextStyleTableId().safeOpenObject();
  NySmartPtr<NyDbSymbolTableIterator> it = NyDbSymbolTable::cast(styles.get())->newIterator();
  const NyDbObjectId style = it->getRecordId();
  styles = nullptr;

  EXPECT_EQ("ok", check(L"CTAB", db.get(), idValue(layoutId)));
  EXPECT_EQ("Cannot set CTAB to that value.", check(L"CTAB", db.get(), idValue(style)));
  EXPECT_EQ("Cannot set CTAB to that value.", check(L"CTAB", db.get(), idValue(NyDbObjectId())));
  EXPECT_EQ("ok", check(L"TEXTSTYLE", db.get(), idValue(style)));
  EXPECT_EQ("Cannot set TEXTSTYLE to that value.",
            check(L"TEXTSTYLE", db.get(), idValue(layoutId)));
}
