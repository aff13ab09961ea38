// Tests of the driver's process hooks: the fault report, the current user and assertion output.
#include "ProcessHooks.h"

#include "DriverTestSupport.h"

#include "ParseCommandLine.h"

#include <gtest/gtest.h>

#include <csignal>

#include <pwd.h>
#include <unistd.h>

TEST(ProcessHooksDeathTest, AFaultIsReportedOnStandardErrorAndEndsWithStatusOne)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGSEGV, onSegmentationFault);
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "^Error: signal 11:\n");
}

TEST(ProcessHooks, TheCurrentUserIsTheLoginNameOfTheEffectiveUser)
{
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(getCurrentUser(), entry->pw_name);
}

TEST(ProcessHooks, AssertionsArePrintedOnlyWithDebugOutput)
{
  g_DebugOutput = false;
  {
    CaptureStdout out;
    reportAssertion("index < length", "NyArray.h", 42);
    EXPECT_EQ(out.text(), "");
  }
  g_DebugOutput = true;
  CaptureStdout out;
  reportAssertion("index < length", "NyArray.h", 42);
  g_DebugOutput = false;
  EXPECT_EQ(out.text(), "\nAssertion Failed: index < length\nfile: NyArray.h\nline: 42\n");
}
