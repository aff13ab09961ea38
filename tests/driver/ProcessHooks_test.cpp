// Tests of the driver's process hooks: the fault report, the current user, assertion output and
// the layer lists of the parameters.
#include "ProcessHooks.h"

#include "DriverTestSupport.h"

#include "../common/CommonDrawingSupport.h"
#include "../common/ParseTestSupport.h"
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

namespace
{
class ApplyLayerListsTest : public CommonDrawingTest
{
protected:
  void SetUp() override
  {
    CommonDrawingTest::SetUp();
    walls = addLayer(L"Walls");
    doors = addLayer(L"Doors");
    roof = addLayer(L"Roof", true);
  }
  // The on/off state of walls, doors and roof after the options are applied to the drawing's
  // own states (walls and doors on, roof off).
  std::string apply(const std::vector<std::string>& options)
  {
    for (const NyDbObjectId& id : {walls, doors, roof})
    {
      NyDbObjectPtr object = id.safeOpenObject(NyDb::kForWrite);
      NyDbLayerTableRecord::cast(object.get())->setIsOff(id == roof);
    }
    LogCapture capture;
    CParseCommandLine parameters;
    parseArgs(parameters, options);
    ApplyLayerLists(parameters, db);
    std::string result;
    for (const NyDbObjectId& id : {walls, doors, roof})
      result += openLayer(id)->isOff() ? '0' : '1';
    return result;
  }

  NyDbObjectId walls, doors, roof;
};
} // namespace

TEST_F(ApplyLayerListsTest, EachListAppliesAsItsKindSays)
{
  struct Case
  {
    std::vector<std::string> options;
    const char* states; // walls, doors, roof: 1 on, 0 off
  } cases[] = {
      {{}, "110"},
      {{"-LAYERS_OFF=doors"}, "101"},
      {{"-LAYERS_ON=ROOF"}, "001"},
      {{"-PART_OFF=walls"}, "010"},
      {{"-PART_ON=roof"}, "111"},
      // Both part lists: off first, then on, so a layer named in both ends up on.
      {{"-PART_OFF=walls;doors", "-PART_ON=Walls"}, "100"},
  };
  for (const Case& c : cases)
  {
    std::string joined;
    for (const std::string& option : c.options)
      joined += option + " ";
    EXPECT_EQ(c.states, apply(c.options)) << "options: " << joined;
  }
}
