// Tests of reading and writing header variables by name through their descriptors, the value
// converters and translators, and of dates in DWG streams.
#include "HeaderVarsTestSupport.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "NyCmTransparency.h"
#include "NyDbDwgCopyFiler.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NySysVarInfo.h"
#include "NySysVarValidator.h"
#include "NyTimeStamp.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

NyResBufPtr item(int restype)
{
  return NyResBuf::newRb(restype);
}
} // namespace

class NySysVarInfoTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    registerHeaderContainerClasses();
    nyDbSysVarsInit();
    db = NyDbDatabase::createObject();
    db->disableUndoRecording(false);
  }
  void TearDown() override
  {
    db = nullptr;
    nyDbSysVarsUninit();
    unregisterHeaderContainerClasses();
    DrawingTest::TearDown();
  }
  NyDbDatabasePtr db;
};

TEST_F(NySysVarInfoTest, EveryVariableReadsByNameAndTakesItsReadFormBack)
{
  // A fresh database holds null ids where a record is required: give those variables a member
  // of a table or dictionary first.
  const HeaderContainers containers = attachHeaderContainers(db.get());
  const NyDbObjectId member = containers.record;
  db->setCLAYER(member);
  db->setCELTYPE(member);
  db->setDIMSTYLE(member);
  db->setCMLSTYLE(containers.entry);
  db->setCTABLESTYLE(containers.entry);
  db->setCVIEWDETAILSTYLE(containers.entry);
  db->setCVIEWSECTIONSTYLE(containers.entry);
  EXPECT_TRUE(nyDbGetSysVar(db.get(), NyString(L"CLAYER"))->getObjectId(db.get()) == member);

  // Colours have no result-buffer form yet and are not registered; every other variable is.
  int registered = 0;
  auto check = [&](const wchar_t* name, bool writable)
  {
    SCOPED_TRACE(narrow(NyString(name)));
    NyResBufPtr before = nyDbGetSysVar(db.get(), NyString(name));
    ASSERT_TRUE(before);
    ++registered;
    if (!writable) return;
    EXPECT_NO_THROW(nyDbSetSysVar(db.get(), NyString(name), before.get()));
    NyResBufPtr after = nyDbGetSysVar(db.get(), NyString(name));
    EXPECT_TRUE(before->isEqualTo(after.get()));
  };
#define NY_TEST_BY_NAME(name, T, ...)                                                              \
  if (!std::is_same_v<T, NyCmColor>) check(L## #name, !std::is_same_v<T, NyCmTransparency>);
  NY_DB_HEADER_SETTERS(NY_TEST_BY_NAME)
#define NY_TEST_DIM_BY_NAME(name, lower, T, ...) NY_TEST_BY_NAME(name, T)
  NY_DB_DIM_SETTERS(NY_TEST_DIM_BY_NAME)
#undef NY_TEST_DIM_BY_NAME
#undef NY_TEST_BY_NAME
  EXPECT_GT(registered, 290);
}

TEST_F(NySysVarInfoTest, ValuesSetByNameGoThroughTheTypedSetters)
{
  NyResBufPtr value = item(5003);
  value->setInt16(3);
  nyDbSetSysVar(db.get(), NyString(L"lunits"), value.get());
  EXPECT_EQ(3, db->getLUNITS());
  value->setInt16(0);
  EXPECT_THROW(nyDbSetSysVar(db.get(), NyString(L"LUNITS"), value.get()),
               NyError_InvalidSysvarValue);

  NyResBufPtr real = item(5001);
  real->setDouble(2.5);
  nyDbSetSysVar(db.get(), NyString(L"LtScale"), real.get());
  EXPECT_EQ(2.5, db->getLTSCALE());

  NyResBufPtr text = item(5005);
  text->setString(NyString(L"Layer$"));
  nyDbSetSysVar(db.get(), NyString(L"HPLAYER"), text.get());
  EXPECT_EQ(std::string("Layer$"), narrow(db->getHPLAYER()));

  NyResBufPtr point = item(5002);
  point->setPoint3d(NyGePoint3d(4, 5, 0));
  nyDbSetSysVar(db.get(), NyString(L"HPORIGIN"), point.get());
  EXPECT_TRUE(db->getHPORIGIN() == NyGePoint2d(4, 5));
  NyResBufPtr origin = nyDbGetSysVar(db.get(), NyString(L"HPORIGIN"));
  EXPECT_EQ(5002, origin->restype());
  EXPECT_EQ(0.0, origin->getPoint3d().z);

  // Undo of a change made by name restores the old value.
  db->startUndoRecord();
  value->setInt16(1);
  nyDbSetSysVar(db.get(), NyString(L"LUNITS"), value.get());
  db->undo();
  EXPECT_EQ(3, db->getLUNITS());
}

TEST_F(NySysVarInfoTest, ReadFormsFollowTheValueType)
{
  struct Case
  {
    const wchar_t* name;
    int restype;
  };
  const Case cases[] = {
      {L"ANGBASE", 5008},        {L"AUNITS", 5003},    {L"CLAYER", 330},     {L"INSBASE", 5009},
      {L"LIMMIN", 5002},         {L"ORTHOMODE", 5003}, {L"DIMSHO", 290},     {L"MEASUREMENT", 5003},
      {L"LOFTPARAM", 5010},      {L"MENUNAME", 5005},  {L"TDUCREATE", 5001}, {L"SOLIDHIST", 280},
      {L"CETRANSPARENCY", 5005}, {L"dimalt", 290},     {L"DIMZIN", 280},     {L"DIMSCALE", 5001}};
  for (const Case& c : cases)
    EXPECT_EQ(c.restype, nyDbGetSysVar(db.get(), NyString(c.name))->restype())
        << narrow(NyString(c.name));
}

TEST_F(NySysVarInfoTest, UnknownNamesAndReadOnlyVariablesAreReported)
{
  NyResBufPtr value = item(5003);
  value->setInt16(1);
  try
  {
    nyDbGetSysVar(db.get(), NyString(L"NOSUCHVAR"));
    ADD_FAILURE() << "an unknown name was read";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  try
  {
    nyDbSetSysVar(db.get(), NyString(L"NOSUCHVAR"), value.get());
    ADD_FAILURE() << "an unknown name was written";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  try
  {
    nyDbSetSysVar(db.get(), NyString(L"TDUCREATE"), value.get());
    ADD_FAILURE() << "a read-only variable was written";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  EXPECT_FALSE(nyDbSysVarDictionary()->isCaseSensitive());
  EXPECT_FALSE(nyDbGetSysVar(nullptr, NyString(L"ANGBASE")));
}

TEST_F(NySysVarInfoTest, FlagAndByteTranslators)
{
  NyResBufPtr value = item(5003);
  value->setInt16(2);
  try
  {
    sysVarTranslateSwitch(db.get(), value.get(), 1);
    ADD_FAILURE() << "2 was taken as a flag";
  }
  catch (const NyError_InvalidSysvarValue& e)
  {
    EXPECT_EQ(std::string("Requires 0 or 1 only."), narrow(e.description()));
  }
  EXPECT_EQ(5003, value->restype());
  value->setInt16(1);
  sysVarTranslateSwitch(db.get(), value.get(), 1);
  EXPECT_EQ(290, value->restype());
  EXPECT_TRUE(value->getBool());
  sysVarTranslateSwitch(db.get(), value.get(), 0);
  EXPECT_EQ(5003, value->restype());
  EXPECT_EQ(1, value->getInt16());

  NyResBufPtr byte = item(5003);
  byte->setInt16(200);
  sysVarTranslateByte(db.get(), byte.get(), 1);
  EXPECT_EQ(280, byte->restype());
  EXPECT_EQ(-56, byte->getInt8());
  sysVarTranslateByte(db.get(), byte.get(), 0);
  EXPECT_EQ(5003, byte->restype());
  EXPECT_EQ(200, byte->getInt16());

  // In the shown form the caller's 0/1 reaches the flag and 2 is refused.
  value = item(5003);
  value->setInt16(1);
  nyDbSetSysVarShown(db.get(), NyString(L"HIDETEXT"), value.get());
  EXPECT_TRUE(db->getHIDETEXT());
  EXPECT_EQ(5003, nyDbGetSysVarShown(db.get(), NyString(L"HIDETEXT"))->restype());
  value->setInt16(2);
  EXPECT_THROW(nyDbSetSysVarShown(db.get(), NyString(L"HIDETEXT"), value.get()),
               NyError_InvalidSysvarValue);
  value->setInt16(0);
  nyDbSetSysVarShown(db.get(), NyString(L"HIDETEXT"), value.get());
  EXPECT_FALSE(db->getHIDETEXT());
}

TEST_F(NySysVarInfoTest, TransparencyAndDateConverters)
{
  struct Case
  {
    NyUInt32 word;
    const char* text;
  };
  const Case cases[] = {{0x020000FF, "0"},       {0x02000000, "100"},     {0x02000080, "50"},
                        {0x00000000, "ByLayer"}, {0x01000000, "ByBlock"}, {0x03000000, "."}};
  for (const Case& c : cases)
  {
    NyResBufPtr value = NyResBuf::newRb();
    nyDbValueToResBuf(nyDbTransparencyWord(c.word), value.get());
    EXPECT_EQ(5005, value->restype());
    EXPECT_EQ(std::string(c.text), narrow(value->getString())) << std::hex << c.word;
  }
  NyTimeStamp stamp;
  stamp.setJulianDate(2451545, 43200000);
  NyResBufPtr date = NyResBuf::newRb();
  nyDbValueToResBuf(stamp, date.get());
  EXPECT_EQ(5001, date->restype());
  EXPECT_EQ(2451545.5, date->getDouble());
}

TEST_F(NySysVarInfoTest, TimeStampsInDwgStreams)
{
  NyStaticRxObject<NyDbDwgCopyFiler> filer;
  NyTimeStamp stamp;
  stamp.setJulianDate(2460000, 12345678);
  writeTimeStamp(stamp, &filer);
  // Raw pairs: an out-of-day count and a negative one are clamped, a negative day kept.
  filer.wrInt32(2460001);
  filer.wrInt32(86400000);
  filer.wrInt32(-5);
  filer.wrInt32(-1);
  filer.wrInt32(7);
  filer.wrInt32(86399999);
  filer.rewind();
  NyTimeStamp read;
  readTimeStamp(read, &filer);
  EXPECT_EQ(2460000u, read.julianDay());
  EXPECT_EQ(12345678u, read.msecsPastMidnight());
  readTimeStamp(read, &filer);
  EXPECT_EQ(2460001u, read.julianDay());
  EXPECT_EQ(86399999u, read.msecsPastMidnight());
  readTimeStamp(read, &filer);
  EXPECT_EQ(static_cast<NyUInt32>(-5), read.julianDay());
  EXPECT_EQ(86399999u, read.msecsPastMidnight());
  readTimeStamp(read, &filer);
  EXPECT_EQ(7u, read.julianDay());
  EXPECT_EQ(86399999u, read.msecsPastMidnight());
}

TEST_F(NySysVarInfoTest, NamesStandForRecordsAndEntries)
{
  const HeaderContainers containers = attachHeaderContainers(db.get());
  auto text = [](const wchar_t* value)
  {
    NyResBufPtr rb = item(5005);
    rb->setString(NyString(value));
    return rb;
  };
  auto shown = [&](const wchar_t* name)
  { return narrow(nyDbGetSysVarShown(db.get(), NyString(name))->getString()); };
  auto refusedWith = [&](const wchar_t* name, const wchar_t* value)
  {
    try
    {
      nyDbSetSysVarShown(db.get(), NyString(name), text(value).get());
    }
    catch (const NyError& e)
    {
      return e.code();
    }
    return eOk;
  };

  nyDbSetSysVarShown(db.get(), NyString(L"CLAYER"), text(L"member").get());
  EXPECT_EQ(containers.record, db->getCLAYER());
  EXPECT_EQ(5005, nyDbGetSysVarShown(db.get(), NyString(L"CLAYER"))->restype());
  EXPECT_EQ("Member", shown(L"CLAYER"));
  EXPECT_EQ(eInvalidInput, refusedWith(L"CLAYER", L"Missing"));

  nyDbSetSysVarShown(db.get(), NyString(L"UCSBASE"), text(L".").get());
  EXPECT_TRUE(db->getUCSBASE().isNull());
  EXPECT_EQ(".", shown(L"UCSBASE"));

  nyDbSetSysVarShown(db.get(), NyString(L"CTABLESTYLE"), text(L"Member").get());
  EXPECT_EQ(containers.entry, db->getCTABLESTYLE());
  EXPECT_EQ("Member", shown(L"CTABLESTYLE"));
  EXPECT_EQ(eInvalidInput, refusedWith(L"CTABLESTYLE", L"Other"));
  // "Standard" and the empty text stand for the null id, which the setter itself refuses.
  EXPECT_EQ(eInvalidInput, refusedWith(L"CTABLESTYLE", L"Standard"));
  NyResBufPtr standard = text(L"Standard");
  sysVarTranslateTableStyle(db.get(), standard.get(), 1);
  EXPECT_TRUE(standard->getObjectId(db.get()).isNull());
  NyResBufPtr none = item(330);
  none->setObjectId(NyDbObjectId());
  sysVarTranslateTableStyle(db.get(), none.get(), 0);
  EXPECT_EQ("Standard", narrow(none->getString()));

  none = item(330);
  none->setObjectId(NyDbObjectId());
  sysVarTranslateDetailViewStyle(db.get(), none.get(), 0);
  EXPECT_EQ("Imperial24", narrow(none->getString()));
  db->setMEASUREMENT(1);
  none = item(330);
  none->setObjectId(NyDbObjectId());
  sysVarTranslateSectionViewStyle(db.get(), none.get(), 0);
  EXPECT_EQ("Metric50", narrow(none->getString()));
}

TEST_F(NySysVarInfoTest, CodePagesAndDecimalSeparators)
{
  db->dbImpl()->m_DWGCODEPAGE = 30;
  EXPECT_EQ("ANSI_1252",
            narrow(nyDbGetSysVarShown(db.get(), NyString(L"DWGCODEPAGE"))->getString()));
  NyResBufPtr page = item(5005);
  page->setString(NyString(L"ANSI_1252"));
  sysVarTranslateCodePage(db.get(), page.get(), 1);
  EXPECT_EQ(5003, page->restype());
  EXPECT_EQ(30, page->getInt16());
  page = item(5005);
  page->setString(NyString(L"no such page"));
  sysVarTranslateCodePage(db.get(), page.get(), 1);
  EXPECT_EQ(0, page->getInt16());
  page = item(5003);
  page->setInt16(46);
  EXPECT_THROW(sysVarTranslateCodePage(db.get(), page.get(), 0), NyError);

  NyResBufPtr separator = item(5005);
  separator->setString(NyString(L","));
  nyDbSetSysVarShown(db.get(), NyString(L"DIMDSEP"), separator.get());
  EXPECT_EQ(44, db->getDIMDSEP());
  EXPECT_EQ(",", narrow(nyDbGetSysVarShown(db.get(), NyString(L"DIMDSEP"))->getString()));
  for (const wchar_t* bad : {L",,", L""})
  {
    separator->setString(NyString(bad));
    EXPECT_THROW(nyDbSetSysVarShown(db.get(), NyString(L"DIMDSEP"), separator.get()), NyError);
  }
}
