// Tests of result texts, error contexts, chained descriptions and the message formatter.
#include "NyError.h"
#include "NyErrorContext.h"
#include "NyRxClass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::wstring text(const NyError& e)
{
  NyString d = e.description();
  return std::wstring(d.c_str());
}
} // namespace

TEST(NyResultText, TellingRowsAndTheRule)
{
  struct Case
  {
    int code;
    const wchar_t* expected;
  } cases[] = {
      {0, L"No error"},
      {5, L"Invalid input"},
      {9, L"Out of memory"},
      {15, L"Handle already exists"},
      {26, L"Key not found"},
      {28, L"Invalid index"},
      {45, L"End of oject"},
      {46, L"Unexpected end of file"},
      {63, L"Not that kind of class"},
      {81, L"CRC does not match"},
      {332, L"CRC does not match"},
      {275, L"eGuidNoAddress"},
      {276, L"Must be 0 to 2"},
      {312, L"Paging is stoped"},
      {314, L"Extended error"},
      {317, L"GripHotToWarm"},
      {347, L"DiskFull                   "},
      {345, L"CreateInternetSessionFailed"},
      {367, L"HttpProxyAuthorizationRequired "},
      {394, L"Valid URL"},
      {448, L"Qx application error"},
      {495, L"Invalid parameter passed to memcpy_s"},
      {504, L"Cyclic dependency"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(c.expected, nyResultText(c.code)) << "code " << c.code;
  EXPECT_EQ(nullptr, nyResultText(450));
  EXPECT_EQ(nullptr, nyResultText(505));
  EXPECT_EQ(nullptr, nyResultText(-1));
  // Every other code has a text, and the padded internet texts have their widths.
  for (int code = 0; code < kNyResultCount; ++code)
  {
    if (code == 450) continue;
    ASSERT_NE(nullptr, nyResultText(code)) << "code " << code;
    if (code >= 345 && code <= 366)
      EXPECT_EQ(27u, std::wcslen(nyResultText(code))) << "code " << code;
    if (code >= 367 && code <= 393)
      EXPECT_EQ(31u, std::wcslen(nyResultText(code))) << "code " << code;
  }
}

TEST(NyError, CodesAndTexts)
{
  NyError keyNotFound(eKeyNotFound);
  EXPECT_EQ(26, keyNotFound.code());
  EXPECT_EQ(L"Key not found", text(keyNotFound));

  NyError user(NyString(L"abc"));
  EXPECT_EQ(eExtendedError, user.code());
  EXPECT_EQ(L"abc", text(user));

  // A "%" in a table text stays as it is when no arguments are given.
  EXPECT_EQ(std::wstring(nyResultText(453)), text(NyError(eCryptProviderUnavailable)));

  NyError copy(keyNotFound);
  EXPECT_EQ(keyNotFound.context(), copy.context());
  EXPECT_EQ(2, keyNotFound.context()->numRefs());
}

TEST(NyError, ChainsJoinPreviousDescriptions)
{
  NyError c(NyString(L"C-text"));
  NyError b(NyString(L"B-text"), c);
  NyError a(NyString(L"A-text"));
  a.setPreviousError(b);
  EXPECT_EQ(L"A-text\n Previous error: B-text\n Previous error: C-text", text(a));
  // Each link shows its own description only.
  EXPECT_EQ(L"B-text\n Previous error: C-text", text(b));

  NyError coded(eOutOfMemory);
  coded.setPreviousError(NyError(eInvalidIndex));
  EXPECT_EQ(L"Out of memory\n Previous error: Invalid index", text(coded));
}

TEST(NyError, NamedErrors)
{
  try
  {
    throw NyError_FileNotFound(NyString(L"x.dwg"));
  }
  catch (const NyError_FileException& e)
  {
    EXPECT_EQ(eFileNotFound, e.code());
    EXPECT_EQ(L"File not found: \"x.dwg\". ", text(e));
    EXPECT_EQ(NyString(L"x.dwg"), e.getFileName());
  }
  EXPECT_EQ(L"Can't open file: \"a b\". ", text(NyError_CantOpenFile(NyString(L"a b"))));
  EXPECT_EQ(eFileWriteError, NyError_FileWriteError(NyString(L"f")).code());
  EXPECT_EQ(eInvalidKey, NyError_InvalidKey().code());
  EXPECT_EQ(eInvalidIndex, NyError_InvalidIndex().code());
}

TEST(NyError, NotThatKindOfClassNamesBothClasses)
{
  NyRxClass* dictionary = nyNewRxClass(NyString(L"NyRxDictionary"), nullptr);
  NyError_NotThatKindOfClass e(nullptr, dictionary);
  EXPECT_EQ(eNotThatKindOfClass, e.code());
  EXPECT_EQ(L"Object of class uninitialized class can't be cast to NyRxDictionary.", text(e));
  nyDeleteRxClass(dictionary);
}

TEST(NyMessageFormatter, UnknownCodesAndReplacement)
{
  EXPECT_EQ(L"Unknown message (code: 910)", std::wstring(nyFormatMessage(910, nullptr).c_str()));
  EXPECT_EQ(L"Unknown message (code: 4000)", std::wstring(nyFormatMessage(4000, nullptr).c_str()));
  EXPECT_EQ(L"Error unloading module \"M\"\nNyError: why",
            std::wstring(nyFormatMessageArgs(858, L"M", L"why").c_str()));

  // A host formatter takes over every description.
  NyMessageFormatterFuncPtr previous = nySetMessageFormatter(
      [](unsigned int code, va_list*) -> NyString { return NyString().format(L"host %u", code); });
  EXPECT_EQ(L"host 26", text(NyError(eKeyNotFound)));
  nySetMessageFormatter(previous);
  EXPECT_EQ(L"Key not found", text(NyError(eKeyNotFound)));
}
