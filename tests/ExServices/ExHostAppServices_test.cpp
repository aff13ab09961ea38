// Tests of the sample host services' console progress meter.
#include "ExHostAppServices.h"

#include "NyAssert.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace
{
std::vector<std::wstring> g_lines;

void captureLine(const wchar_t* format, ...)
{
  va_list args;
  va_start(args, format);
  const wchar_t* message = va_arg(args, const wchar_t*);
  g_lines.emplace_back(message ? message : L"");
  va_end(args);
}

class ProgressMeterTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_lines.clear();
    nySetConsolePrintHook(captureLine);
  }
  void TearDown() override { nySetConsolePrintHook(nullptr); }

  NyStaticRxObject<ExHostAppServices> services;
};

// The step numbers whose call printed a progress line.
std::vector<int> progressSteps(ExHostAppServices& meter, int steps)
{
  std::vector<int> printed;
  for (int i = 1; i <= steps; ++i)
  {
    const std::size_t before = g_lines.size();
    meter.meterProgress();
    if (g_lines.size() > before) printed.push_back(i);
  }
  return printed;
}
} // namespace

TEST_F(ProgressMeterTest, LinesOfATask)
{
  services.setPrefix(NyString(L"> "));
  services.start(NyString(L"Loading"));
  services.setLimit(4);
  services.meterProgress();
  services.stop();
  const std::vector<std::wstring> expected = {L"> ------- Started Loading\n", L"> Meter Limit: 4\n",
                                              L"> Progress: 25.00%\n", L"> ------- Stopped\n"};
  EXPECT_EQ(g_lines, expected);
}

TEST_F(ProgressMeterTest, ProgressIsPrintedWhenItGrewByMoreThanSevenTenths)
{
  services.setLimit(1000);
  g_lines.clear();
  const std::vector<int> expected = {7, 14, 22, 29, 37, 45};
  EXPECT_EQ(progressSteps(services, 45), expected);

  services.setLimit(100);
  EXPECT_EQ(progressSteps(services, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(ProgressMeterTest, AZeroLimitPrintsNoProgress)
{
  services.setLimit(0);
  g_lines.clear();
  EXPECT_TRUE(progressSteps(services, 5).empty());
}

TEST_F(ProgressMeterTest, DisabledOutputStillCounts)
{
  services.disableOutput(true);
  services.start(NyString(L"x"));
  services.setLimit(10);
  progressSteps(services, 4);
  services.stop();
  EXPECT_TRUE(g_lines.empty());

  services.disableOutput(false);
  services.meterProgress();
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0], L"Progress: 50.00%\n");
}

TEST_F(ProgressMeterTest, EveryCallerGetsTheServicesOwnMeter)
{
  NyDbHostAppProgressMeter* first = services.newProgressMeter();
  EXPECT_EQ(first, services.newProgressMeter());
  EXPECT_EQ(first, static_cast<NyDbHostAppProgressMeter*>(&services));
  services.releaseProgressMeter(first);
  services.addRef();
  services.release();
  services.release();
  EXPECT_EQ(services.numRefs(), 1);
}
