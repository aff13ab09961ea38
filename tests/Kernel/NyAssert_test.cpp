// Tests of the assertion, trace and console hooks.
#include "NyAssert.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace
{
int g_asserts = 0;
std::string g_lastExpression;
std::wstring g_lastTrace;
std::wstring g_lastPrint;

void countAssert(const char* expression, const char*, int)
{
  ++g_asserts;
  g_lastExpression = expression;
}
bool ignoreAll(const char*)
{
  return false;
}
void keepTrace(const wchar_t* message)
{
  g_lastTrace = message;
}
void keepPrint(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  EXPECT_STREQ(L"%ls", format);
  g_lastPrint = va_arg(args, const wchar_t*);
  va_end(args);
}
} // namespace

TEST(NyAssert, HooksInstallAndRestore)
{
  g_asserts = 0;
  nyAssert("x", "f", 1); // the silent default
  NyAssertFuncPtr previous = nySetAssertFunc(countAssert);
  EXPECT_EQ(nyDefaultAssertFunc, previous);
  NY_ASSERT(1 + 1 == 3);
  EXPECT_EQ(1, g_asserts);
  EXPECT_EQ("1 + 1 == 3", g_lastExpression);

  // An ignore function that answers false suppresses every assertion.
  nySetIgnoreAssertFunc(ignoreAll);
  nyAssert("y", "f", 2);
  EXPECT_EQ(1, g_asserts);
  EXPECT_EQ(ignoreAll, nySetIgnoreAssertFunc(nullptr));
  EXPECT_TRUE(nyDefaultIgnoreAssertFunc(""));
  EXPECT_FALSE(nyDefaultIgnoreAssertFunc("group"));

  EXPECT_EQ(countAssert, nySetAssertFunc(nullptr));
  nyAssert("z", "f", 3);
  EXPECT_EQ(1, g_asserts);
}

TEST(NyAssert, TraceFormatsOnlyWithAFunction)
{
  g_lastTrace.clear();
  nyTrace(L"%ls %d", L"unused", 1); // no function: nothing happens
  EXPECT_EQ(nullptr, nySetTraceFunc(keepTrace));
  nyTrace(L"Unknown DWG element %ls", L"X");
  EXPECT_EQ(L"Unknown DWG element X", g_lastTrace);
  EXPECT_EQ(keepTrace, nySetTraceFunc(nullptr));
}

TEST(NyAssert, ConsolePrintGoesToTheHookOrAsUtf8)
{
  nySetConsolePrintHook(keepPrint);
  nyPrintToStdout(L"%ls\n", L"\xE9");
  EXPECT_EQ(L"\xE9\n", g_lastPrint);
  nySetConsolePrintHook(nullptr);

  testing::internal::CaptureStdout();
  nyPrintToStdout(L"%ls\n", L"\xE9");
  EXPECT_EQ("\xC3\xA9\n", testing::internal::GetCapturedStdout());
}
