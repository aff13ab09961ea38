// Tests of the conversion controller: defaults, settings and the copy of the parameters.
#include "DrawingConverter.h"

#include "DriverLog.h"
#include "DriverTestSupport.h"

#include "ParseCommandLine.h"
#include "TRANS_BASE2.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::wstring w(const NyString& s)
{
  return std::wstring(s.c_str());
}

// The parameters of a command line (the program's name is added in front).
CParseCommandLine parse(std::vector<std::string> args)
{
  args.insert(args.begin(), "qv2023");
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  CParseCommandLine parameters;
  parameters.SetDefaults();
  CaptureStdout quiet;
  parameters.Parse(static_cast<int>(argv.size()), argv.data());
  return parameters;
}

class DrawingConverterTest : public ::testing::Test
{
protected:
  void SetUp() override { ResetLogForTesting(); }
  void TearDown() override { ResetLogForTesting(); }
};
} // namespace

TEST_F(DrawingConverterTest, DefaultsWithoutOptions)
{
  CaptureStdout quiet;
  CDrawingConverter converter;
  EXPECT_EQ(converter.GetBackground(), 255);
  EXPECT_EQ(converter.GetMargin(), 18);
  EXPECT_EQ(converter.GetPageNumber(), -1);
  EXPECT_EQ(converter.GetDefaultFont(), "ARIAL");
  EXPECT_EQ(converter.GetDefaultItalicFont(), "ARIALI");
  EXPECT_DOUBLE_EQ(converter.GetMinimumLineWidth(), 0.3);
  EXPECT_DOUBLE_EQ(converter.GetPatternFactor(), 0.02);
  EXPECT_DOUBLE_EQ(converter.GetTolerance(), 0.1);
  EXPECT_FALSE(converter.IsToleranceGiven());
  EXPECT_TRUE(converter.GetBlocks());
  EXPECT_TRUE(converter.GetInitialiseNew());
  EXPECT_TRUE(converter.GetTextScale());
  EXPECT_NE(quiet.text().find("adinit.dat is NOT found"), std::string::npos);
}

TEST_F(DrawingConverterTest, UnitsGiveDrawingUnitsPerInch)
{
  CaptureStdout quiet;
  CDrawingConverter converter;
  struct Case
  {
    int code;
    double factor;
  };
  const Case cases[] = {
      {0, 1.0},  {1, 1.0},    {2, 1.0 / 12}, {3, 1.0 / 36}, {4, 1.0}, {5, 25.4},
      {6, 2.54}, {7, 0.0254}, {8, 0.254},    {9, 0.254} /* unknown: keeps the previous factor */};
  for (const Case& c : cases)
  {
    converter.SetUnits(c.code);
    EXPECT_EQ(converter.GetUnits(), c.code);
    EXPECT_DOUBLE_EQ(converter.GetUnitFactor(), c.factor) << "units " << c.code;
  }
}

TEST_F(DrawingConverterTest, ListsAppendAndSplit)
{
  CaptureStdout quiet;
  CDrawingConverter converter;
  converter.AddLayersOff(NyString(L"A"));
  converter.AddLayersOff(NyString(L"B"));
  EXPECT_EQ(w(converter.GetLayersOff()), L"A;B");
  EXPECT_EQ(converter.GetLayersOffList(), (std::vector<std::string>{"A", "A", "B"}));

  converter.AddPartOn(NyString(L"\u00C4x"));
  EXPECT_EQ(converter.GetPartOnList(), (std::vector<std::string>{"\\u00C4x"}));

  converter.AddSolidHatch(NyString(L"solid"));
  converter.AddSolidHatch(NyString(L"ansi31"));
  EXPECT_EQ(w(converter.GetSolidHatch()), L"SOLID;ANSI31");

  converter.SetBlockNames(NyString(L"a;;b"));
  EXPECT_EQ(converter.GetBlockNameList().length(), 3u);
  converter.SetBlockNameLayers(NyString());
  EXPECT_TRUE(converter.HasNoBlockNameLayers());

  converter.AddUniqueName(NyString(L"p1"));
  converter.AddUniqueName(NyString(L"p1"));
  converter.AddUniqueName(NyString(L"p2"));
  EXPECT_EQ(converter.GetUniqueNames().length(), 2u);
}

TEST_F(DrawingConverterTest, FontNamesKeepOnlyAsciiLettersUpperCased)
{
  CaptureStdout quiet;
  CDrawingConverter converter;
  converter.SetDefaultFont(NyString(L"yu gothic \u00E9"));
  EXPECT_EQ(converter.GetDefaultFont(), "YU GOTHIC \xC3\xA9");
}

TEST_F(DrawingConverterTest, EmptyPathsAreRefused)
{
  CaptureStdout quiet;
  CDrawingConverter converter;
  EXPECT_EQ(converter.SetXrefPath(NyString(L"/refs/")), 0);
  EXPECT_EQ(converter.SetXrefPath(NyString()), -1);
  EXPECT_EQ(w(converter.GetXrefPath()), L"/refs/");
  NyString fonts;
  EXPECT_FALSE(converter.GetFontPath(fonts));
  EXPECT_EQ(converter.SetFontPath(NyString()), -1);
  EXPECT_EQ(converter.SetFontPath(NyString(L"/f/")), 0);
  EXPECT_TRUE(converter.GetFontPath(fonts));
  EXPECT_EQ(w(fonts), L"/f/");
}

TEST_F(DrawingConverterTest, CopiedSettingsFollowTheRunsRules)
{
  struct Case
  {
    std::vector<std::string> args;
    int paperStandard;
    bool monochrome;
    bool greyscale;
  };
  const Case cases[] = {
      {{"in.dwg", "out.svg", "-DRAWSZ=0", "-UNITS=MM"}, 1, false, false},
      {{"in.dwg", "out.svg", "-DRAWSZ=1", "-UNITS=FEET"}, 0, false, false},
      {{"in.dwg", "out.svg", "-DRAWSZ=0", "-UNITS=METRE"}, 1, false, false},
      {{"in.dwg", "out.svg", "-DRAWSZ=0", "-UNITS=DM"}, 0, false, false},
      {{"in.dwg", "out.svg", "-MONO"}, 0, true, false},
      {{"in.dwg", "out.svg", "-GREYSCALE"}, 0, false, true},
  };
  for (const Case& c : cases)
  {
    const CParseCommandLine parameters = parse(c.args);
    CaptureStdout quiet;
    CDrawingConverter converter;
    converter.CopySettings(parameters, NyString());
    const std::string name = c.args[2] + (c.args.size() > 3 ? " " + c.args[3] : "");
    EXPECT_EQ(converter.GetPaperStandard(), c.paperStandard) << name;
    EXPECT_EQ(converter.GetMonochrome(), c.monochrome) << name;
    EXPECT_EQ(converter.GetGreyscale(), c.greyscale) << name;
    EXPECT_EQ(w(converter.GetOutputName()), L"out.svg");
  }
}

TEST_F(DrawingConverterTest, TheLanguageFontReplacesTheFontOption)
{
  const CParseCommandLine parameters =
      parse({"in.dwg", "out.svg", "-FONT=Helvetica", "-LANGUAGE=JAPANESE"});
  ASSERT_EQ(parameters.GetLanguage(), 3);
  CaptureStdout quiet;
  CDrawingConverter converter;
  converter.CopySettings(parameters, NyString());
  EXPECT_EQ(converter.GetDefaultFont(), "YU GOTHIC");
}

TEST_F(DrawingConverterTest, AFailedImportIsReportedWithTheInputName)
{
  TempFolder folder;
  SetLogPath(NyString(folder.file("out.svg").c_str(), CP_UTF_8));
  CaptureStdout out;
  CDrawingConverter converter;
  EXPECT_NE(converter.ImportInput(NyString(L"plan.dwg")), 0);
  EXPECT_NE(out.text().find("File Not Successfully Imported: plan.dwg"), std::string::npos)
      << out.text();
  CloseLog();
}

TEST_F(DrawingConverterTest, RedirectedOutputGoesToTheLogUntilReleased)
{
  TempFolder folder;
  const std::string log = folder.file("run.log");
  std::streambuf* terminal = std::cout.rdbuf();
  {
    CDrawingConverter converter;
    converter.RedirectOutput(NyString(log.c_str(), CP_UTF_8));
    EXPECT_EQ(w(converter.GetLogFileName()), std::wstring(log.begin(), log.end()));
    LogPrint("into the log");
    converter.ReleaseDatabase(false);
  }
  EXPECT_EQ(std::cout.rdbuf(), terminal);
  std::ifstream in(log);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("into the log\n"), std::string::npos) << all;
}

TEST_F(DrawingConverterTest, ConversionStartNeedsADrawing)
{
  CaptureStdout out;
  CDrawingConverter converter;
  EXPECT_EQ(converter.StartConversion(), kNoDatabase);
  EXPECT_EQ(converter.StartMySQLConversion(), kNoDatabase);
  EXPECT_NE(out.text().find("No valid Input File"), std::string::npos) << out.text();
}
