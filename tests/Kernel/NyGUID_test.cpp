// Tests of identifier layout, text forms, parsing, order and the random device reader.
#include "NyError.h"
#include "NyGUID.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The text as UTF-8.
std::string narrow(const NyString& s)
{
  return static_cast<const char*>(s);
}

const NyGUID kSample(0x12345678, 0x9ABC, 0xDEF0, 1, 2, 3, 4, 5, 6, 7, 8);
} // namespace

TEST(NyGUID, StoredBytesFollowTheFieldLayout)
{
  const unsigned char expected[16] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                                      1,    2,    3,    4,    5,    6,    7,    8};
  EXPECT_EQ(0, std::memcmp(expected, kSample.bytes(), 16));
  EXPECT_EQ(0x12345678u, kSample.data1());
  EXPECT_EQ(0x9ABC, kSample.data2());
  EXPECT_EQ(0xDEF0, kSample.data3());
  const unsigned char data4[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(kSample, NyGUID(0x12345678, 0x9ABC, 0xDEF0, data4));
  // Byte arguments keep their low 8 bits.
  EXPECT_EQ(NyGUID(0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0),
            NyGUID(0, 0, 0, 0x1FF, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(NyGUID(), NyGUID::kNull);
}

TEST(NyGUID, TextForms)
{
  struct Case
  {
    int form;
    const char* expected;
  } cases[] = {
      {0, "123456789abcdef00102030405060708"},
      {1, "12345678-9abc-def0-0102-030405060708"},
      {2, "{12345678-9abc-def0-0102-030405060708}"},
      {3, "(12345678-9abc-def0-0102-030405060708)"},
      {4, "{12345678,9abc,def0,{01,02,03,04,05,06,07,08}}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, narrow(kSample.toString(c.form))) << "form " << c.form;
}

TEST(NyGUID, CompressedForm)
{
  EXPECT_EQ("0000000000000000000000", narrow(NyGUID::kNull.toString(5)));
  NyGUID allOnes(0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
  EXPECT_EQ("3$$$$$$$$$$$$$$$$$$$$$", narrow(allOnes.toString(5)));
  // 0x12 = "0I"; 0x345678 = 13 5 25 56 -> "D5Pu"; 0x9ABCDE = 38 43 51 30 -> "chpU";
  // 0xF00102 = 60 0 4 2 -> "y042"; 0x030405 = 0 48 16 5 -> "0mG5"; 0x060708 = 1 32 28 8 -> "1WS8".
  EXPECT_EQ("0ID5PuchpUy0420mG51WS8", narrow(kSample.toString(5)));
}

TEST(NyGUID, UnknownFormIsNotHandled)
{
  for (int form : {6, -1})
  {
    try
    {
      kSample.toString(form);
      FAIL() << "form " << form << " must be refused";
    }
    catch (const NyError& e)
    {
      EXPECT_EQ(eNotHandled, e.code()) << "form " << form;
    }
  }
}

TEST(NyGUID, ParsingReadsFormsZeroToThree)
{
  const char* texts[] = {
      "123456789abcdef00102030405060708",
      "12345678-9abc-def0-0102-030405060708",
      "{12345678-9ABC-DEF0-0102-030405060708}",
      "(12345678-9abc-def0-0102-030405060708)",
  };
  for (const char* t : texts)
  {
    EXPECT_EQ(kSample, NyGUID(t)) << t;
    EXPECT_EQ(kSample, NyGUID(NyString(t, CP_UTF_8))) << "wide " << t;
    EXPECT_EQ(kSample, NyGUID(NyAnsiString(t))) << "narrow string " << t;
  }
  NyGUID assigned;
  assigned = "{12345678-9abc-def0-0102-030405060708}";
  EXPECT_EQ(kSample, assigned);
  for (int form = 0; form < 4; ++form)
    EXPECT_EQ(kSample, NyGUID(kSample.toString(form))) << "form " << form;
}

TEST(NyGUID, ShortOrForeignTextLeavesMissingFieldsZero)
{
  EXPECT_EQ(NyGUID(0x12345678, 0x9ABC, 0, 0, 0, 0, 0, 0, 0, 0, 0), NyGUID("12345678-9abc"));
  EXPECT_EQ(NyGUID(), NyGUID("xyz"));
  EXPECT_EQ(NyGUID(), NyGUID(static_cast<const char*>(nullptr)));
  // The commas of the initializer form stop the scan after the first field.
  EXPECT_EQ(NyGUID(0x12345678, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), NyGUID(kSample.toString(4)));
}

TEST(NyGUID, OrderComparesStoredBytesFromTheFirst)
{
  NyGUID one(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  NyGUID big(0x100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(one > big) << "byte 0 is 01 against 00";
  EXPECT_TRUE(big < one);
  EXPECT_TRUE(big <= one);
  EXPECT_TRUE(one >= big);
  EXPECT_FALSE(one == big);
  EXPECT_TRUE(one != big);
  EXPECT_TRUE(one <= one);
  EXPECT_FALSE(one < one);
}

TEST(NyGUID, RandomDeviceFillsTheBuffer)
{
  unsigned char a[16] = {}, b[16] = {};
  ASSERT_EQ(16u, nyReadRandomBytes(a, 16));
  ASSERT_EQ(16u, nyReadRandomBytes(b, 16));
  EXPECT_NE(0, std::memcmp(a, b, 16)) << "two draws of 128 bits must differ";
  EXPECT_EQ(0u, nyReadRandomBytes(a, 0));
}
