// Tests of the parameter record: defaults, value readers, output names and command-line decoding.
#include "ParseTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace
{
class ParseCommandLineTest : public ::testing::Test
{
protected:
  void SetUp() override { resetProcessSettings(); }
  CParseCommandLine r;
  LogCapture log;
};

TEST_F(ParseCommandLineTest, NewRecordHoldsTheDefaults)
{
  EXPECT_EQ(r.GetOutputFormat(), 1016);
  EXPECT_EQ(r.GetBackground(), 255);
  EXPECT_EQ(r.GetPrecision(), 2);
  EXPECT_EQ(r.GetRasterWidth(), 2500);
  EXPECT_EQ(r.GetRasterHeight(), 2500);
  EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.5);
  EXPECT_DOUBLE_EQ(r.GetLineTypeDivisor(), 0.125);
  EXPECT_DOUBLE_EQ(r.GetThumbSize(), 0.02);
  for (double scale : {r.GetLineWidthScale(), r.GetLineTypeScale(), r.GetPenWidthScale(),
                       r.GetHatchScale(), r.GetStampSize(), r.GetLineSpacing()})
    EXPECT_DOUBLE_EQ(scale, 1.0);
  EXPECT_DOUBLE_EQ(r.GetMaxDashSize(), -1.0);
  EXPECT_DOUBLE_EQ(r.GetMaxGapSize(), -1.0);
  EXPECT_EQ(r.GetStampX(), 50);
  EXPECT_EQ(r.GetStampY(), 50);
  EXPECT_EQ(r.GetRasterResolution(), 300);
  EXPECT_EQ(r.GetRasterQuality(), 25);
  EXPECT_EQ(r.GetFaxCompression(), 2);
  EXPECT_EQ(r.GetCcittCompression(), 2);
  EXPECT_EQ(r.GetColorQuantization(), 3);
  EXPECT_EQ(r.GetWatermarkColor(), 7);
  EXPECT_EQ(r.GetOrientation(), -1);
  EXPECT_EQ(r.GetPageNumber(), -1);
  EXPECT_EQ(str(r.GetDefaultFont()), "ARIAL");
  EXPECT_EQ(str(r.GetDefaultItalicFont()), "ARIALI");
  EXPECT_TRUE(r.GetCreateBlocks());
  EXPECT_TRUE(r.GetDefaultRasterSize());
  EXPECT_TRUE(r.GetUninitializeAtEnd());
  EXPECT_TRUE(r.GetRelaxedHyperlinks());
  EXPECT_TRUE(r.GetTextScale());
  EXPECT_FALSE(r.HasBlocks());
  EXPECT_EQ(r.GetRasterFormat(), 0);
  EXPECT_FALSE(r.GetWriterSwitchOff());
  EXPECT_TRUE(r.IsEmptyViewName());

  g_DuplicateNamePattern.clear();
  g_CleanUnmappedFonts = false;
  CParseCommandLine fresh;
  EXPECT_EQ(g_DuplicateNamePattern, "_Dupe_%DCNT");
  EXPECT_TRUE(g_CleanUnmappedFonts);
}

TEST_F(ParseCommandLineTest, SplitKeyValueReadsTheValue)
{
  struct Case
  {
    const wchar_t* option;
    const char* key;
    const char* value;
    short number; // the number starts at 9, so 9 means "unchanged"
  } cases[] = {
      {L"K=\"\"x\"\"", "K", "x", 9},
      {L"K=\"", "K", "", 9},
      {L"K=12", "K", "12", 12},
      {L"K=1.5", "K", "1.5", 0},
      {L"K=70000", "K", "70000", 4464},
      {L"K=-", "K", "-", 0},
      {L"K=abc", "K", "abc", 9},
      {L"K", "K", "", 9},
      {L"K=on", "K", "", 1},
      {L"K=FALSE", "K", "", 0},
      {L"K=a=b", "K", "a=b", 9},
  };
  for (const Case& c : cases)
  {
    NyString key, value;
    short number = 9;
    SplitKeyValue(NyString(c.option), key, number, value);
    EXPECT_EQ(str(key), c.key) << str(NyString(c.option));
    EXPECT_EQ(str(value), c.value) << str(NyString(c.option));
    EXPECT_EQ(number, c.number) << str(NyString(c.option));
  }
}

TEST_F(ParseCommandLineTest, EnsureTrailingSeparatorEndsFoldersInTheirSeparator)
{
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"C:\\dir", "C:\\dir\\"},
      {L"/data/dir  ", "/data/dir/"},
      {L"/data/dir\"", "/data/dir/"},
      {L"/data/dir'", "/data/dir/"},
      {L"   ", ""},
      {L"", "/"},
      {L"/data/", "/data/"},
      {L"a\\b/c", "a\\b/c/"},
  };
  for (const auto& c : cases)
  {
    NyString path(c.first);
    EnsureTrailingSeparator(path);
    EXPECT_EQ(str(path), c.second) << "from \"" << str(NyString(c.first)) << "\"";
  }
}

TEST_F(ParseCommandLineTest, OutputNameFollowsTheFormat)
{
  struct Case
  {
    const wchar_t* input;
    const wchar_t* folder;
    int code;
    const char* output;
  } cases[] = {
      {L"/data/plan.dwg", L"", 1007, "/data/plan.pdf"},
      {L"/data/plan.dwg", L"/out/", 2001, "/out/plan.png"},
      {L"plan", L"", 1016, "plan.svg"},
      // A dot in a folder name is no extension.
      {L"/data/rev.2/plan", L"", 1007, "/data/rev.2/plan.pdf"},
      {L"/data/rev.2/plan", L"/o.ut/", 1007, "/o.ut/plan.pdf"},
      {L".dwg", L"", 1007, ".dwg.pdf"},
      {L"plan.dwg", L"", 1003, "plan"},
      {L"plan.dwg", L"", 1015, "plan"},
      {L"plan.dwg", L"", 1019, "plan"},
      {L"plan.dwg", L"", 2014, "plan"},
      {L"plan.dwg", L"", 4242, "plan"},
      {L"plan.dwg", L"", 1017, "plan.svg"},
      {L"plan.dwg", L"", 1018, "plan.svg"},
      {L"plan.dwg", L"", 2018, "plan.png"},
      {L"plan.dwg", L"", 2103, "plan.tif"},
      {L"plan.dwg", L"", 2102, "plan.g4"},
      {L"C:\\in\\plan.dwg", L"", 1007, "C:\\in\\plan.pdf"},
  };
  for (const Case& c : cases)
  {
    NyString output;
    EXPECT_TRUE(r.FixOutputExtension(c.code, NyString(c.input), output, NyString(c.folder)));
    EXPECT_EQ(str(output), c.output) << str(NyString(c.input)) << " code " << c.code;
  }
}

TEST_F(ParseCommandLineTest, FirstTwoPlainArgumentsAreInputAndOutput)
{
  parseArgs(r, {"plan.dwg", "out.pdf", "-F=PDF"});
  EXPECT_EQ(str(r.GetInputFile()), "plan.dwg");
  EXPECT_EQ(str(r.GetOutputFile()), "out.pdf");
  EXPECT_EQ(r.GetOutputFormat(), 1007);
}

TEST_F(ParseCommandLineTest, SplitOptionValueIsJoinedAndOutputDerived)
{
  parseArgs(r, {"plan.dwg", "-F", "PDF"});
  EXPECT_EQ(r.GetOutputFormat(), 1007);
  EXPECT_EQ(str(r.GetOutputFile()), "plan.pdf");

  CParseCommandLine split;
  parseArgs(split, {"plan.dwg", "out.pdf", "-WM_CONTENTS=Sample", "Copy"});
  EXPECT_EQ(str(split.GetWatermarkText()), "Sample=Copy");
}

TEST_F(ParseCommandLineTest, BareFormatAfterTheOutputSelectsTheFormat)
{
  struct Case
  {
    std::vector<std::string> args;
    const char* output;
    int format;
  } cases[] = {
      {{"plan.dwg", "out.pdf", "PDF"}, "out.pdf", 1007},
      {{"plan.dwg", "out.png", "png"}, "out.png", 2001},
      {{"plan.dwg", "out.dxf", "DXF"}, "out.dxf", 1014},
      {{"plan.dwg", "out.svg", "SSVG", "-ML=0.3"}, "out.svg", 1018},
      // Any other plain argument joins the option before it, as ever.
      {{"plan.dwg", "out.pdf", "drawing"}, "out.pdf=drawing", 1016},
  };
  for (const Case& c : cases)
  {
    CParseCommandLine record;
    parseArgs(record, c.args);
    EXPECT_EQ(str(record.GetOutputFile()), c.output) << c.args[2];
    EXPECT_EQ(record.GetOutputFormat(), c.format) << c.args[2];
  }

  CParseCommandLine dxf;
  parseArgs(dxf, {"plan.dwg", "out.dxf", "savedxf"});
  EXPECT_TRUE(dxf.GetSaveDxf());
  EXPECT_EQ(str(dxf.GetOutputFile()), "out.dxf");

  // A format word is only the <format> argument right after the output name.
  CParseCommandLine watermark;
  parseArgs(watermark, {"plan.dwg", "out.svg", "-WM_CONTENTS", "PDF"});
  EXPECT_EQ(str(watermark.GetWatermarkText()), "PDF");
  EXPECT_EQ(watermark.GetOutputFormat(), 1016);
}

TEST_F(ParseCommandLineTest, LeadingOptionSwallowsTheFileNames)
{
  parseArgs(r, {"-F=PDF", "plan.dwg", "out.pdf"});
  EXPECT_TRUE(r.IsEmptyInputFile());
  EXPECT_TRUE(r.IsEmptyOutputFile());
  EXPECT_EQ(r.GetOutputFormat(), 1016) << "a value of more than six characters is ignored";
}

TEST_F(ParseCommandLineTest, ArgumentsAreNormalised)
{
  parseArgs(r, {"C:\\cad\\plan.dwg", "out.svg", "-XPATH=%2Fref%20dir",
                "\xE2\x80\x93"
                "F=PDF",
                "\xE2\x80\x94"
                "TITLE=%28a%29"});
  EXPECT_EQ(str(r.GetInputFile()), "C:/cad/plan.dwg");
  EXPECT_EQ(str(r.GetXrefPath()), "%2Fref dir/");
  EXPECT_EQ(r.GetOutputFormat(), 1007);
  EXPECT_EQ(str(r.GetTitle()), "(a)");
}

TEST_F(ParseCommandLineTest, FileOptionsTakeTheTextAsTyped)
{
  parseArgs(r, {"-i=TRUE", "-o=\"out.pdf\"", "-STAMP=stamp.dwg"});
  EXPECT_EQ(str(r.GetInputFile()), "TRUE");
  EXPECT_EQ(str(r.GetOutputFile()), "\"out.pdf\"");
  EXPECT_EQ(str(r.GetStampName()), "stamp.dwg");

  CParseCommandLine last;
  parseArgs(last, {"-F=PDF", "-I"});
  EXPECT_EQ(str(last.GetInputFile()), " ") << "-I at the end takes the end item";

  CParseCommandLine next;
  parseArgs(next, {"-O", "-I", "in.dwg"});
  EXPECT_EQ(str(next.GetOutputFile()), "-I=in.dwg");
}

TEST_F(ParseCommandLineTest, SubFoldersSplitFolderFromName)
{
  parseArgs(r, {"-i=/in/a/plan.dwg", "-o=/out/plan.pdf", "-SUB"});
  EXPECT_EQ(str(r.GetInputDirectory()), "/in/a/");
  EXPECT_EQ(str(r.GetInputFile()), "plan.dwg");
  EXPECT_EQ(str(r.GetOutputDirectory()), "/in/a/");
  EXPECT_EQ(str(r.GetOutputFile()), "plan.pdf");
}

TEST_F(ParseCommandLineTest, PlotStyleTableComesFromTheEnvironment)
{
  setenv("CTBFILE", "/styles/mono.ctb", 1);
  parseArgs(r, {"plan.dwg", "out.pdf"});
  EXPECT_EQ(str(r.GetCTBFileName()), "/styles/mono.ctb");

  CParseCommandLine given;
  parseArgs(given, {"plan.dwg", "out.pdf", "-CTB=own.ctb"});
  EXPECT_EQ(str(given.GetCTBFileName()), "own.ctb");
  unsetenv("CTBFILE");
}

TEST_F(ParseCommandLineTest, ResetOptionAndHelpGoOnWithTheArguments)
{
  testing::internal::CaptureStdout();
  parseArgs(r, {"plan.dwg", "out.pdf", "-RWD=10", "-Z", "-?", "-PDF"});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Parameters"), std::string::npos);
  EXPECT_EQ(r.GetRasterWidth(), 1000);
  EXPECT_EQ(r.GetVersion(), 4);
  EXPECT_EQ(r.GetOutputFormat(), 1007) << "options after -? still apply";
}

TEST_F(ParseCommandLineTest, PasswordsNeverShowInListings)
{
  std::vector<std::string> items = {"qv2023",
                                    "in.dwg",
                                    "out.pdf",
                                    "-UP=secret",
                                    "-MP",
                                    "hidden",
                                    "-TITLE=Plan",
                                    "-mp=\"x y\"",
                                    "\xE2\x80\x93"
                                    "up=s2"};
  std::vector<char*> argv;
  for (std::string& item : items)
    argv.push_back(&item[0]);
  const std::vector<std::string> shown =
      CParseCommandLine::ArgumentsForListing(static_cast<int>(argv.size()), argv.data());
  const std::vector<std::string> expected = {"in.dwg",
                                             "out.pdf",
                                             "-UP=****",
                                             "-MP",
                                             "****",
                                             "-TITLE=Plan",
                                             "-mp=****",
                                             "\xE2\x80\x93"
                                             "up=****"};
  EXPECT_EQ(shown, expected);

  r.Parse(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(str(r.GetUserPassword()), "s2");
  for (const auto& entry : r.ListValues())
  {
    if (entry.first == "UserPassword" || entry.first == "MasterPassword")
      EXPECT_EQ(entry.second, "****") << entry.first;
    EXPECT_EQ(entry.second.find("secret"), std::string::npos) << entry.first;
  }
}

TEST_F(ParseCommandLineTest, DecimalCommaLocaleReadsPointNumbers)
{
  EXPECT_DOUBLE_EQ(r.ParseReal("0.5"), 0.5);
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  CParseCommandLine comma;
  const double value = comma.ParseReal("0.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_DOUBLE_EQ(value, 0.5);
}
} // namespace
