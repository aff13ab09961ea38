// Tests of the message table: result texts, host messages and codes past the table.
#include "NyErrorContext.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring text(const NyString& s)
{
  return std::wstring(s.c_str());
}
} // namespace

TEST(NyMessageTable, RowsWithoutArgumentsAreTheTextsAsTheyStand)
{
  struct Case
  {
    unsigned int code;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {0, L"No error"},
      {51, L"No filename"},
      {504, L"Cyclic dependency"},
      {505, L"Layout%d"},
      {517, L"Missing Symbol Table \"%ls\""},
      {518, L"RegApp ZIRE missing"},
      {858, L"Error unloading module \"%ls\"\nNyError: %ls"},
      {886, L"Database conversion : "},
      {893, L"  (font path: \"%ls\")"},
      {905, L"action status"},
      {909, L"null object id(s) found"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(nyFormatMessage(c.code, nullptr)), c.expected) << "code " << c.code;
}

TEST(NyMessageTable, ArgumentsFillTheConversions)
{
  EXPECT_EQ(text(nyFormatMessageArgs(509, 12)), L"12 objects audited");
  EXPECT_EQ(text(nyFormatMessageArgs(510, 3, 2)), L"Total errors found during audit 3, fixed 2");
  EXPECT_EQ(text(nyFormatMessageArgs(892, L"a.shx", L"b.shx")),
            L"Substituting font \"a.shx\" by font \"b.shx\"");
}

TEST(NyMessageTable, CodesPastTheTableAreUnknown)
{
  EXPECT_EQ(text(nyFormatMessage(910, nullptr)), L"Unknown message (code: 910)");
  EXPECT_EQ(nyMessageText(910), nullptr);
  EXPECT_NE(nyMessageText(909), nullptr);
}
