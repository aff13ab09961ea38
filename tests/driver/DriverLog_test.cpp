// Tests of the driver's log unit: repeat suppression, verbose lines and the critical-errors file.
#include "DriverLog.h"

#include "DriverTestSupport.h"

#include "ParseCommandLine.h"

#include "NyAnsiString.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
class DriverLogTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ResetLogForTesting();
    g_DebugOutput = false;
  }
  void TearDown() override
  {
    ResetLogForTesting();
    g_DebugOutput = false;
  }
};

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(DriverLogTest, ARepeatedLineIsPrintedOnceUnlessDebugOutputIsOn)
{
  {
    CaptureStdout out;
    LogPrint("Zoom to Extents");
    LogPrint("Zoom to Extents");
    EXPECT_EQ(out.text(), "Zoom to Extents\n");
  }
  ResetLogForTesting();
  g_DebugOutput = true;
  CaptureStdout out;
  LogPrint("Zoom to Extents");
  LogPrint("Zoom to Extents");
  g_DebugOutput = false;
  // Debug lines were not remembered: the first ordinary call still prints.
  LogPrint("Zoom to Extents");
  EXPECT_EQ(out.text(), "Zoom to Extents\nZoom to Extents\nZoom to Extents\n");
}

TEST_F(DriverLogTest, ValuesOfEachKind)
{
  CaptureStdout out;
  LogPrint("text", "a");
  LogPrint("int", -5);
  LogPrint("long", 7L);
  LogPrint("sum", 0.1 + 0.2);
  LogPrint("big", 1234567.0);
  LogPrint("string", std::string("s"));
  LogPrint("ansi", NyAnsiString("n"));
  LogPrint("wide", NyString(L"Gr\u00F6\u00DFe\t~\x7F"));
  EXPECT_EQ(out.text(), "text: a\nint: -5\nlong: 7\nsum: 0.3\nbig: 1.23457e+06\nstring: s\n"
                        "ansi: n\nwide: Gr\\u00F6\\u00DFe\\u0009~\x7F\n");
}

TEST_F(DriverLogTest, AKitTextValueIsKeyedByItsValueAlone)
{
  g_DebugOutput = true; // the kit-text form suppresses even then
  CaptureStdout out;
  LogPrint("Input DWG/DXF File", NyString(L"a.dwg"));
  LogPrint("Output File", NyString(L"a.dwg"));
  g_DebugOutput = false;
  LogPrint("a.dwg"); // a line equal to a remembered value is dropped as well
  EXPECT_EQ(out.text(), "Input DWG/DXF File: a.dwg\n");
}

TEST_F(DriverLogTest, NarrowKitTextIsSuppressedInDebugModeToo)
{
  g_DebugOutput = true;
  CaptureStdout out;
  LogPrint("Layer", NyAnsiString("0"));
  LogPrint("Layer", NyAnsiString("0"));
  EXPECT_EQ(out.text(), "Layer: 0\n");
}

TEST_F(DriverLogTest, VerboseLinesOnlyInVerboseModeAndNeverSuppressed)
{
  {
    CaptureStdout out;
    LogVerbose("Close GS Library");
    LogVerbose("value", 3);
    EXPECT_EQ(out.text(), "");
  }
  SetVerboseMode();
  CaptureStdout out;
  LogVerbose("Close GS Library");
  LogVerbose("Close GS Library");
  LogVerbose("Path", NyString(L"\u00E9"));
  LogPrint("Close GS Library"); // verbose lines are not remembered
  EXPECT_EQ(out.text(), "Close GS Library\nClose GS Library\nPath: \\u00E9\nClose GS Library\n");
}

TEST_F(DriverLogTest, TheCriticalFolderComesFromTheOutputPath)
{
  struct Case
  {
    const wchar_t* path;
    const wchar_t* folder;
  };
  const Case cases[] = {
      {L"/out/a.pdf", L"/out/"},
      {L"a.pdf", L"./"},
      {L"/a.pdf", L"./"},
      {L"C:\\jobs\\a.pdf", L"C:\\jobs\\"},
  };
  for (const Case& c : cases)
  {
    SetLogPath(NyString(c.path));
    EXPECT_EQ(std::wstring(GetLogFolder().c_str()), c.folder)
        << "path " << static_cast<const char*>(NyString(c.path));
  }
}

TEST_F(DriverLogTest, CriticalErrorsAreAppendedWithTheirTime)
{
  TempFolder folder;
  SetLogPath(NyString((folder.file("out.pdf")).c_str(), CP_UTF_8));
  {
    CaptureStdout out;
    EXPECT_EQ(WriteCriticalError("Invalid file", ""), 0);
    EXPECT_EQ(WriteCriticalError("Two\nlines", NyString(L"in.dwg")), 0);
    EXPECT_EQ(out.text(), "Invalid file: \nTwo\nlines: in.dwg\n");
  }
  CloseLog();
  CloseLog(); // closing twice does nothing
  {
    CaptureStdout out;
    EXPECT_EQ(LogCriticalError("Again", NyString(L"x")), 0);
  }
  CloseLog();

  const std::string text = readFile(folder.file("critical_errors.log"));
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line))
    all.push_back(line);
  ASSERT_EQ(all.size(), 3u) << text;
  const std::string expectedTails[] = {"  Invalid file", "  Twolines - in.dwg", "  Again - x"};
  for (std::size_t i = 0; i < all.size(); ++i)
  {
    const std::string& tail = expectedTails[i];
    ASSERT_GE(all[i].size(), tail.size() + 20) << all[i];
    EXPECT_EQ(all[i].substr(all[i].size() - tail.size()), tail) << all[i];
    EXPECT_EQ(all[i].find('\n'), std::string::npos);
  }
}

TEST_F(DriverLogTest, AFolderThatCannotHoldTheFileIsReportedOnce)
{
  SetLogPath(NyString(L"/nonexistent-qv-folder/out.pdf"));
  CaptureStdout out;
  EXPECT_EQ(WriteCriticalError("Invalid file", "x"), 1);
  EXPECT_EQ(WriteCriticalError("Invalid file", "x"), 1);
  EXPECT_EQ(out.text(),
            "Unable to open Critical Errors Log: /nonexistent-qv-folder/critical_errors.log\n");
}
