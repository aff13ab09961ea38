// Tests of the option dispatch: every option family, the group order, messages and results.
#include "ParseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using Check = std::function<void(const CParseCommandLine&)>;

struct OptionCase
{
  std::vector<std::string> options; // given after "in.dwg out.svg"
  Check check;
};

class ParseParameterTest : public ::testing::Test
{
protected:
  void SetUp() override { resetProcessSettings(); }

  void RunCases(const std::vector<OptionCase>& cases)
  {
    for (const OptionCase& c : cases)
    {
      std::string line;
      for (const std::string& option : c.options)
        line += option + " ";
      SCOPED_TRACE("options: " + line);
      resetProcessSettings();
      LogCapture::lines().clear();
      LogCapture::verboseOn() = false;
      CParseCommandLine record;
      std::vector<std::string> args = {"in.dwg", "out.svg"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      testing::internal::CaptureStdout();
      parseArgs(record, args);
      stdoutText = testing::internal::GetCapturedStdout();
      c.check(record);
    }
  }

  static bool Logged(const std::string& line) { return LogCapture::has(line); }

  LogCapture log;
  static std::string stdoutText;
};
std::string ParseParameterTest::stdoutText;

TEST_F(ParseParameterTest, TwoLetterKeys)
{
  RunCases({
      {{"-au", "-AL", "-OL", "-TT", "-IA", "-IP", "-SL", "-LA", "-RE", "-DG", "-BL", "-HB", "-NW",
        "-ST", "-KD"},
       [](const CParseCommandLine& r)
       {
         for (bool flag :
              {r.GetAutotrim(), r.GetAllLayers(), r.GetOutputList(), r.GetToolTips(),
               r.GetAllAttributes(), r.GetIgnorePoints(), r.GetSlFlag(), r.GetListArea(),
               r.GetRepository(), r.GetProcessGroups(), r.GetBreakByLayer(), r.GetHandleBased(),
               r.GetNetwork(), r.GetStrokeText(), r.GetKeepDgnText()})
           EXPECT_TRUE(flag);
       }},
      {{"-SU", "-WB"},
       [](const CParseCommandLine& r)
       {
         EXPECT_FALSE(r.GetRelaxedHyperlinks());
         EXPECT_FALSE(g_WatermarkOnTop);
       }},
      {{"-BW"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetColorMode(), 1); }},
      {{"-GS"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetColorMode(), 2); }},
      {{"-SVGTOL=0.01", "-SA"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetStrokeAllShx());
         EXPECT_DOUBLE_EQ(g_SvgTolerance, 0.005);
       }},
      {{"-IB=a;b",   "-BA=x",      "-RL=rooms",  "-SH=solid", "-BN=title",     "-AK=key",
        "-TG=tag",   "-TL=text",   "-RA=att",    "-RX=^A.*",  "-CP=ansi_1252", "-LT=l.txt",
        "-CW=c.txt", "-DF=romans", "-DI=italic", "-UP=u",     "-MP=m",         "-ND=map",
        "-VN=Front", "-WM=w",      "-BK=title"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetIgnoreBlocks()), "a;b");
         EXPECT_EQ(str(r.GetBlankAttributes()), "x");
         EXPECT_EQ(str(r.GetRLayers()), "rooms");
         EXPECT_EQ(str(r.GetSolidHatch()), "solid");
         EXPECT_EQ(str(r.GetBlockName()), "title");
         EXPECT_EQ(str(r.GetAttributeKey()), "key");
         EXPECT_EQ(str(r.GetAttributeName()), "tag");
         EXPECT_EQ(str(r.GetTLayers()), "text");
         EXPECT_EQ(str(r.GetroomAtt()), "att");
         EXPECT_EQ(r.GetRegex(), "^A.*");
         EXPECT_EQ(str(r.GetCodePage()), "ansi_1252");
         EXPECT_EQ(str(r.GetLayerTable()), "l.txt");
         EXPECT_EQ(str(r.GetColorWidthTable()), "c.txt");
         EXPECT_EQ(str(r.GetDefaultFont()), "romans");
         EXPECT_EQ(str(r.GetDefaultItalicFont()), "italic");
         EXPECT_EQ(str(r.GetUserPassword()), "u");
         EXPECT_EQ(str(r.GetMasterPassword()), "m");
         EXPECT_EQ(str(r.GetNodeMap()), "map");
         EXPECT_EQ(str(r.GetViewName()), "Front");
         EXPECT_EQ(str(r.GetWatermark()), "w");
         EXPECT_EQ(str(r.GetbList()), "title");
         EXPECT_TRUE(r.GetbListGiven());
       }},
      {{"-ID=/in", "-OD=/out/", "-RP=C:\\r", "-XP=/x"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetInputDirectory()), "/in/");
         EXPECT_EQ(str(r.GetOutputDirectory()), "/out/");
         EXPECT_EQ(str(r.GetRasterPath()), "C:/r/");
         EXPECT_EQ(str(r.GetXrefPath()), "/x/");
       }},
      {{"-PG=12", "-CQ=4", "-MA=3", "-OM=2", "-HP=1"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetPageNumber(), 12);
         EXPECT_EQ(r.GetColorQuantization(), 4);
         EXPECT_EQ(r.GetMargin(), 3);
         EXPECT_EQ(r.GetOverwriteMode(), 2);
         EXPECT_TRUE(r.GetHighRes());
         EXPECT_EQ(r.GetPrecision(), 1);
       }},
      {{"-RO=45"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 0); }},
      {{"-RO=270"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 270); }},
      {{"-RO=90", "-RO"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 0); }},
      {{"-PW=50"}, [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetPenWidthScale(), 0.5); }},
      {{"-PW=0.5"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetPenWidthScale(), 1.0); }},
      {{"-HS=2.5", "-LS=3", "-FS=0.2", "-LW=4"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetHatchScale(), 2.5);
         EXPECT_DOUBLE_EQ(r.GetLineSpacing(), 3.0);
         EXPECT_DOUBLE_EQ(r.GetMinimumFontSize(), 0.2);
         EXPECT_DOUBLE_EQ(r.GetLineWidthScale(), 4.0);
       }},
      {{"-HS=2.5", "-HS"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetHatchScale(), 2.5); }},
      {{"-HS=2.5", "-HS=0"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetHatchScale(), 0.0); }},
      {{"-BR"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetBrightness(), 0.0);
         EXPECT_TRUE(r.GetBrightnessGiven());
       }},
      {{"-BR=0.5"}, [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetBrightness(), 0.5); }},
      {{"-MD=1,2,3.5", "-MG=7", "-ML=,0.3"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetMaxDashSize(), 3.5);
         EXPECT_DOUBLE_EQ(r.GetMaxGapSize(), 7.0);
         EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.0) << "a leading comma reads the whole text";
       }},
      {{"-MD"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetMaxDashSize(), -1.0);
         EXPECT_NE(stdoutText.find("ERROR: No Value given for MD parameter\n"), std::string::npos);
       }},
      {{"-G4"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 2102);
         EXPECT_EQ(str(r.GetFormatExt()), "g4");
         EXPECT_EQ(r.GetColorMode(), 1);
       }},
      {{"-JS"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1023);
         EXPECT_EQ(str(r.GetFormatExt()), "js");
         EXPECT_FALSE(r.GetDefaultRasterSize());
         EXPECT_EQ(r.GetRasterWidth(), 3000);
         EXPECT_EQ(r.GetRasterHeight(), 3000);
         EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.6);
       }},
      {{"-HL=*all*"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetHandleAllLayers());
         EXPECT_TRUE(r.IsEmptyHandleLayers());
       }},
      {{"-HL=*all*", "-HL=WALLS"},
       [](const CParseCommandLine& r)
       {
         EXPECT_FALSE(r.GetHandleAllLayers());
         EXPECT_EQ(str(r.GetHandleLayers()), "WALLS");
       }},
      {{"-TA=dxf"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetTreatInputAs(), 1014); }},
      {{"-TA=dxf", "-TA=PDF"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetTreatInputAs(), 0); }},
      // A two-letter key never reaches the word groups.
      {{"-XY=5", "-BK"}, [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetbListGiven()); }},
      {{"-SP=M"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 1); }},
      {{"-SP=2"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 2); }},
      {{"-TS=0.1"}, [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetThumbSize(), 0.1); }},
  });
}

TEST_F(ParseParameterTest, LanguageKeys)
{
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"-LANGUAGE=german"}, 6},
      {{"-LANG=DEutsch"}, 6},
      {{"-LANGUAGE=Spanish"}, 8},
      {{"-LANGUAGE=HB"}, 5},
      {{"-LANX=fr"}, 7},
      {{"-KR"}, 4},
      {{"-KOREAN"}, 4},
      {{"-LANGUAGE=KO"}, 4},
      {{"-DEUTCH"}, 6},
      {{"-UK"}, 1},
      {{"-ES"}, 8},
      {{"-FR", "-JA"}, 3},
      {{"-CHIN"}, 2},
      {{"-HEB"}, 5},
      {{"-LANGUAGE=2"}, 0},
      {{"-LANGUAGE=ZH"}, 0},
  };
  for (const auto& c : cases)
  {
    CParseCommandLine record;
    LogCapture::lines().clear();
    parseArgs(record, c.first);
    EXPECT_EQ(record.GetLanguage(), c.second) << c.first.back();
    EXPECT_TRUE(LogCapture::lines().empty()) << c.first.back();
  }
  for (const char* option : {"-LANGUAGE", "-LANGUAGE=ON"})
  {
    CParseCommandLine record;
    LogCapture::lines().clear();
    parseArgs(record, {"-FR", option});
    EXPECT_EQ(record.GetLanguage(), 7) << option;
    EXPECT_TRUE(LogCapture::has("Unrecognized Default Unicode Language")) << option;
  }
  CParseCommandLine landscape;
  LogCapture::lines().clear();
  parseArgs(landscape, {"-LANDSCAPE"});
  EXPECT_EQ(landscape.GetOrientation(), 1);
  EXPECT_TRUE(LogCapture::lines().empty());
}

TEST_F(ParseParameterTest, SheetAndUnitKeys)
{
  struct Case
  {
    std::vector<std::string> options;
    int size, mode, units;
  } cases[] = {
      {{"-A4"}, 10, 1, 0},
      {{"-DRAWSZ=2", "-UC"}, 3, 2, 0},
      {{"-US=D"}, 4, 0, 0},
      {{"-U=D"}, 4, 0, 0},
      {{"-US=B", "-US=d"}, 2, 0, 0},
      {{"-US=B", "-US"}, 0, 0, 0},
      {{"-US=3"}, 3, 0, 0},
      {{"-UN=feet"}, 0, 0, 2},
      {{"-UN=5"}, 0, 0, 5},
      {{"-UN=METRES"}, 0, 0, 0},
      {{"-UN=m"}, 0, 0, kUnitsMetres},
      {{"-UN=DM"}, 0, 0, kUnitsDecimetres},
      {{"-CM", "-UN"}, 0, 0, 0},
      {{"-MM"}, 0, 0, 5},
      {{"-CM"}, 0, 0, 6},
      {{"-A=4"}, 10, 0, 0},
      {{"-A"}, 6, 0, 0},
      {{"-A=9"}, 15, 0, 0},
      {{"-DIN"}, 0, 1, 0},
      {{"-DIN4"}, 10, 0, 0},
      {{"-LETTERSIZE"}, 1, 0, 0},
      {{"-A4", "-USX"}, 10, 1, 0},
      {{"-USE"}, 5, 0, 0},
      {{"-ARCH_C"}, 14, 0, 0},
      {{"-ARCHE"}, 16, 0, 0},
      {{"-LEGAL"}, 18, 0, 0},
      {{"-LEDGER"}, 2, 0, 0},
      {{"-ORVIK"}, 17, 0, 0},
      {{"-UNITS=mm"}, 0, 0, 5},
      {{"-UNITS=2"}, 0, 0, 2},
      {{"-UNITS=14"}, 0, 0, 14},
      {{"-UNITS=dm"}, 0, 0, kUnitsDecimetres},
      {{"-UNITS=parsec"}, 0, 0, 0},
      {{"-MILES"}, 0, 0, 4},
      {{"-INCHES"}, 0, 0, 1},
      {{"-YARDS"}, 0, 0, 3},
      {{"-FOOT"}, 0, 0, 2},
      {{"-METERS"}, 0, 0, kUnitsMetres},
      {{"-M"}, 0, 0, kUnitsMetres},
      {{"-DRAWSZ=3"}, 0, 0, 0},
      {{"-PTS"}, 0, 2, 0},
      {{"-DIN", "-ANSI"}, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    CParseCommandLine record;
    parseArgs(record, c.options);
    EXPECT_EQ(record.GetDrawingSize(), c.size) << c.options.back();
    EXPECT_EQ(record.GetDrawingSizeMode(), c.mode) << c.options.back();
    EXPECT_EQ(record.GetUnits(), c.units) << c.options.back();
  }
}

TEST_F(ParseParameterTest, FirstWordGroup)
{
  RunCases({
      {{"-B=white"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 255); }},
      {{"-B=0", "-BACKGROUND=WHITE"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 255); }},
      {{"-BGDCOLOR=grey"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 254); }},
      {{"-B=7"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 7); }},
      {{"-B"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 0); }},
      {{"-B=PINK"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 255); }},
      {{"-B=254"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 254); }},
      {{"-WHITE", "-BLACK"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 0); }},
      {{"-DEBUG", "-T2M", "-COMPAREATTR", "-SAMESIZE", "-watermarkonbottom", "-EFR", "-MYSQL"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(g_DebugOutput);
         EXPECT_TRUE(g_TextToMText);
         EXPECT_TRUE(g_CompareAttributes);
         EXPECT_TRUE(g_SameSize);
         EXPECT_FALSE(g_WatermarkOnTop);
         EXPECT_TRUE(g_PdfImportToDwg);
         EXPECT_TRUE(r.GetMySql());
       }},
      {{"-CLEAN=OFF", "-CLEAN=true"},
       [](const CParseCommandLine&) { EXPECT_TRUE(g_CleanUnmappedFonts); }},
      {{"-CLEAN=1"}, [](const CParseCommandLine&) { EXPECT_FALSE(g_CleanUnmappedFonts); }},
      {{"-CLEAN"}, [](const CParseCommandLine&) { EXPECT_FALSE(g_CleanUnmappedFonts); }},
      {{"-DEFAULTSHX=romans.shx", "-DEFAULTBIG=hztxt.shx", "-FONT=arial", "-ITALIC=ariali"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(g_DefaultShxFont), "romans.shx");
         EXPECT_EQ(str(g_DefaultBigFont), "hztxt.shx");
         EXPECT_EQ(str(r.GetDefaultFont()), "arial");
         EXPECT_EQ(str(r.GetDefaultItalicFont()), "ariali");
       }},
      {{"-COLORASRGB"}, [](const CParseCommandLine&) { EXPECT_FALSE(g_SvgColorAsClass); }},
      {{"-COLORASRGB", "-COLORASCLASS"},
       [](const CParseCommandLine&) { EXPECT_TRUE(g_SvgColorAsClass); }},
      {{"-KELVARIN=24x36color"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSheetProfile(), 2); }},
      {{"-KEL=ON"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSheetProfile(), 1); }},
      {{"-KELVARIN=Other"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetSheetProfile(), 0);
         EXPECT_TRUE(Logged("Unrecognized Kelvarin Parameter, using \"None\""));
       }},
      {{"-KELVARIN=7"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetSheetProfile(), 0);
         EXPECT_TRUE(Logged("Unrecognized Kelvarin Parameter, using \"None\""));
       }},
      {{"-KELVARIN"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetSheetProfile(), 0);
         EXPECT_TRUE(LogCapture::lines().empty());
       }},
      {{"-TLPOSTFIX=_Kopie_%DCNT"},
       [](const CParseCommandLine&) { EXPECT_EQ(g_DuplicateNamePattern, "_Kopie_%DCNT"); }},
      {{"-TLPOSTFIX=_\xC3\xA9"},
       [](const CParseCommandLine&) { EXPECT_EQ(g_DuplicateNamePattern, "_\\u00E9"); }},
      {{"-DPI=300"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterDpi(), 300); }},
      {{"-DPI=150.7"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterDpi(), 150); }},
      {{"-DPI=300", "-DPI=?"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterDpi(), 300);
         EXPECT_TRUE(r.GetRasterDpiGiven());
       }},
      {{"-DPI=300", "-DPI"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterDpi(), 0); }},
      {{"-LTD=0.25"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineTypeDivisor(), 0.25); }},
      {{"-LTD"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineTypeDivisor(), 0.125); }},
      {{"-UNIFIED"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetUnified());
         EXPECT_EQ(str(r.GetViewName()), "*BASIC*");
         EXPECT_EQ(r.GetSpaceMode(), 9);
       }},
      {{"-COMPARE=old.dwg"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetHandleAllLayers());
         EXPECT_EQ(str(r.GetCompareFile()), "old.dwg");
         EXPECT_FALSE(g_CompareAttributes);
       }},
      {{"-CTB=mono.ctb", "-TLTAG=t", "-SPLITX", "-LISTAREA", "-NOBLOCKS", "-POSTFIX", "-JSUnicode",
        "-SHORT", "-NODEMAP=n"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetCTBFileName()), "mono.ctb");
         EXPECT_EQ(str(r.GetAttributeName()), "t");
         EXPECT_TRUE(r.GetSplitX());
         EXPECT_TRUE(r.GetListArea());
         EXPECT_FALSE(r.GetCreateBlocks());
         EXPECT_TRUE(r.GetPostfix());
         EXPECT_TRUE(r.GetJSUnicode());
         EXPECT_TRUE(r.GetShort());
         EXPECT_EQ(str(r.GetNodeMap()), "n");
       }},
  });
}

TEST_F(ParseParameterTest, HistoryListsTwoHundredFiveLines)
{
  testing::internal::CaptureStdout();
  CParseCommandLine record;
  parseArgs(record, {"-HISTORY"});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 205);
  EXPECT_EQ(out.back(), '\n');
}

TEST_F(ParseParameterTest, OutputFormatOptions)
{
  RunCases({
      {{"-F=.pdf"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1007);
         EXPECT_EQ(str(r.GetFormatExt()), "pdf");
       }},
      {{"-F=..pdf"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 0);
         EXPECT_EQ(str(r.GetFormatExt()), ".pdf");
       }},
      {{"-F=Pdf"}, [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetFormatExt()), "Pdf"); }},
      {{"-F=SIMPLESVG"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1016);
         EXPECT_EQ(str(r.GetFormatExt()), "dwf");
       }},
      {{"-F=SSVG"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1018);
         EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.6);
       }},
      {{"-F"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 0);
         EXPECT_TRUE(r.IsEmptyFormatExt());
       }},
      {{"-F=ON"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 1); }},
      {{"-F=2000"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 2000); }},
      {{"-RASTERFORMAT=jpg", "-F=RPDF"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1007);
         EXPECT_TRUE(r.GetRasterPdf());
         EXPECT_EQ(r.GetRasterFormat(), 2000);
       }},
      {{"-F=RPDF"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterFormat(), 2001); }},
      {{"-F=?"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), -1);
         EXPECT_EQ(stdoutText, "\n<<< Output Format List >>>\npdf - Acrobat PDF\n"
                               "png - Portable Network Graphics\n"
                               "jpg - Joint Photographers Expert Group\n"
                               "gif - Graphics Interchange Format\n"
                               "tiff - Tagged Image File Format\nccitt - TIFF Group IV\n"
                               "cals - CALS Raster Type 1\n<<< End of Output Format List >>>\n\n");
       }},
      {{"-F=JPG0"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 2000);
         EXPECT_EQ(str(r.GetFormatExt()), "jpg");
         EXPECT_EQ(r.GetRasterQuality(), 2);
       }},
      {{"-F=ccitt"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 2103);
         EXPECT_EQ(str(r.GetFormatExt()), "tiff");
         EXPECT_EQ(r.GetColorMode(), 1);
       }},
      {{"-F=DXFB"}, [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetFormatExt()), "dxf"); }},
      {{"-F=WINFAX"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 2108); }},
      {{"-F=PDF", "-JPG"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 2000); }},
      {{"-JPG", "-F=PDF"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 1007); }},
      {{"-SVG"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetFormatExt()), "svg");
         EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.5);
       }},
      {{"-RPDF"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 2017);
         EXPECT_EQ(r.GetColorMode(), 1);
       }},
      {{"-JSR"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 2018);
         EXPECT_EQ(r.GetRasterFormat(), 2001);
       }},
      {{"-CALS"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 2101); }},
      {{"-RFMT=image/png"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterFormat(), 2001); }},
      {{"-RFMT=bmp"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterFormat(), 0); }},
      {{"-TREATAS=dwg"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetTreatInputAs(), 1013); }},
      {{"-TREATAS=DWGX"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetTreatInputAs(), 0); }},
      {{"-csv=list.csv", "-savedxf", "-SAVEDWG"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetCsv());
         EXPECT_EQ(str(r.GetCSVFileName()), "list.csv");
         EXPECT_TRUE(r.GetSaveDxf());
         EXPECT_TRUE(r.GetSaveDwg());
       }},
      {{"-DXF"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1014);
         EXPECT_EQ(str(r.GetFormatExt()), "dxf");
       }},
      {{"-PDF", "-CGM"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1007);
         EXPECT_TRUE(Logged("Option not supported, ignored: -CGM"));
       }},
  });
}

TEST_F(ParseParameterTest, WatermarkOptions)
{
  RunCases({
      {{"-WM_ANGLE=90d"},
       [](const CParseCommandLine& r) { EXPECT_NEAR(r.GetWatermarkAngle(), 1.5708, 1e-4); }},
      {{"-WM_ANGLE=1.5"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkAngle(), 1.5); }},
      {{"-WM_ANGLE=d90"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkAngle(), 0.0); }},
      {{"-WM_ANGLE=1", "-WM_ANGLE=ON"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetWatermarkAngle(), 1.0);
         EXPECT_EQ(stdoutText, "ERROR: No Value given for WM_ANGLE parameter\n");
       }},
      {{"-WM_CONTENTS=A", "-WM_CON=B", "-WM_CONTENT=C"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetWatermarkText()), "C"); }},
      {{"-WM_COLOUR=1"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetWatermarkColor(), 1); }},
      {{"-WM_XPOS=10", "-WM_Y=20%", "-WM_SIZEX=10", "-WM_STYLE=s", "-WM_ANCHOR=TL",
        "-WM_LAYOUT=L1"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetWatermarkX(), "10");
         EXPECT_EQ(r.GetWatermarkY(), "20%");
         EXPECT_DOUBLE_EQ(r.GetWatermarkHeight(), 0.0);
         EXPECT_EQ(r.GetWatermarkTextStyle(), "s");
         EXPECT_EQ(r.GetWatermarkAnchor(), "TL");
         EXPECT_EQ(r.GetWatermarkLayout(), "L1");
       }},
      {{"-WM_RGB=255,0,0"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetWatermarkRGB(), "255,0,0"); }},
      {{"-WM_RGB=255,0,0", "-WM_COL=3", "-WM_RGB=0,0,255"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetWatermarkColor(), 3);
         EXPECT_EQ(r.GetWatermarkRGB(), "");
         EXPECT_EQ(LogCapture::lines(),
                   std::vector<std::string>(
                       2, "wm_color and wm_rgb are mutually exclusive, wm_color is used"));
       }},
      {{"-WM_COL=7", "-WM_RGB=0,0,255"},
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetWatermarkRGB(), "0,0,255"); }},
      {{"-WM_SIZE=2", "-WM_SIZE"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkHeight(), 0.0); }},
      {{"-WM_HEIGHT=2.5"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkHeight(), 2.5); }},
  });
}

TEST_F(ParseParameterTest, LayerViewAndLayoutOptions)
{
  RunCases({
      {{"-LOFF=A,B", "-LON=C"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetLayersOff()), "A,B");
         EXPECT_TRUE(r.IsEmptyLayersOn());
         EXPECT_TRUE(Logged("Layers Off and Layers On are mutually exclusive, ignoring second "
                            "defined: Layers On"));
       }},
      {{"-LAYERS_ON=C", "-LAYER_OFF=A"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetLayersOn()), "C");
         EXPECT_TRUE(r.IsEmptyLayersOff());
       }},
      {{"-PON=X", "-LOFF=A"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetLayersOff()), "A");
         EXPECT_TRUE(r.IsEmptyPartialOn());
         EXPECT_TRUE(
             Logged("Layers Off and Part On/Off are mutually exclusive, ignoring Part On/Off"));
       }},
      {{"-LOFF=A", "-PON=X", "-PARTIAL_OFF=Y"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.IsEmptyPartialOn());
         EXPECT_TRUE(r.IsEmptyPartialOff());
         EXPECT_TRUE(Logged("Layers Off/On and Part On are mutually exclusive, ignoring Part On"));
         EXPECT_TRUE(
             Logged("Layers Off/On and Part Off are mutually exclusive, ignoring Part Off"));
       }},
      {{"-LOFF", "-LON=C"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetLayersOn()), "C"); }},
      {{"-PARTIAL_ON=X", "-PARTOFF=Y"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetPartialOn()), "X");
         EXPECT_EQ(str(r.GetPartialOff()), "Y");
       }},
      {{"-handlelayers=*all*"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetHandleAllLayers());
         EXPECT_TRUE(r.IsEmptyHandleLayers());
       }},
      {{"-hlayers=1F;2A"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetHandleLayers()), "1F;2A"); }},
      {{"-LAYOUT=ON"}, [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetLayoutName()), "ON"); }},
      {{"-LAYOUT=Sheet%201%20(Uninitialized)"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetLayoutName()), "Sheet 1");
         EXPECT_EQ(r.GetSpaceMode(), 12);
       }},
      {{"-LAY"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.IsEmptyLayoutName());
         EXPECT_EQ(r.GetSpaceMode(), 12);
       }},
      {{"-LAYOUTSONLY"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetSpaceMode(), 6);
         EXPECT_EQ(str(r.GetViewName()), "*LAYOUTSONLY*");
       }},
      {{"-VIEW=Front"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetViewName()), "Front");
         EXPECT_EQ(r.GetSpaceMode(), 13);
       }},
      {{"-VIEW=ON"}, [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetViewName()), "1"); }},
      {{"-MODEL", "-ALL"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetSpaceMode(), 3);
         EXPECT_EQ(str(r.GetViewName()), "*ALL*");
       }},
      {{"-ALL", "-MODEL"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetSpaceMode(), 1);
         EXPECT_EQ(str(r.GetViewName()), "*ALL*");
       }},
      {{"-FIRSTSHEET"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 10); }},
      {{"-ONLYVIEWS"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 7); }},
      {{"-NOLAST"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 8); }},
      {{"-MODELONLY"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 11); }},
      {{"-ALLPAPER"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 4); }},
      {{"-ALLMODEL"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 5); }},
      {{"-PAPER"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 2); }},
      {{"-EXTENTS", "-LIST"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetZoomExtents());
         EXPECT_TRUE(r.GetListViews());
       }},
      {{"-EXT", "-NOEXTENTS"},
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetZoomExtents()); }},
  });
}

TEST_F(ParseParameterTest, PageSizeAndPrecisionOptions)
{
  RunCases({
      {{"-PREC=5"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPrecision(), 2); }},
      {{"-PREC"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPrecision(), 0); }},
      {{"-PREC=ON"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPrecision(), 1); }},
      {{"-PREC=med"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPrecision(), 1); }},
      {{"-LOW", "-HIGH"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPrecision(), 2); }},
      {{"-MEDIUM"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPrecision(), 1); }},
      {{"-ORNT=-1"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOrientation(), -1); }},
      {{"-PORTRAIT", "-R=2"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOrientation(), 0);
         EXPECT_TRUE(Logged("Invalid parameter for Originatation: 2"));
       }},
      {{"-ROT=45"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 0); }},
      {{"-ROT=180"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 180); }},
      {{"-MARGIN=12"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetMargin(), 12); }},
      {{"-SIZE=800"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterWidth(), 800);
         EXPECT_EQ(r.GetRasterHeight(), 800);
         EXPECT_FALSE(r.GetDefaultRasterSize());
       }},
      {{"-WIDTH=640", "-RHT=480"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterWidth(), 640);
         EXPECT_EQ(r.GetRasterHeight(), 480);
       }},
  });
}

TEST_F(ParseParameterTest, RasterColourAndRenderingOptions)
{
  RunCases({
      {{"-BRIGHT"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetBrightness(), 0.0);
         EXPECT_TRUE(r.GetBrightnessGiven());
       }},
      {{"-BRIGHTNESS=0.5"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetBrightness(), 0.5); }},
      {{"-LWS=2"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineWidthScale(), 2.0); }},
      {{"-LWS=3", "-LWS=ON"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineWidthScale(), 1.0); }},
      {{"-LWS=3", "-LWS"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineWidthScale(), 3.0); }},
      {{"-LWS=abc"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineWidthScale(), 0.0); }},
      {{"-lwmin=0.1,0.25"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.25); }},
      {{"-lwmin=OFF"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.5);
         EXPECT_EQ(stdoutText, "ERROR: No Value given for LWMIN parameter\n");
       }},
      {{"-fsmin=ON"},
       [](const CParseCommandLine&)
       { EXPECT_EQ(stdoutText, "ERROR: No Value given for FS parameter\n"); }},
      {{"-fsmin=1,2.5"},
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumFontSize(), 2.5); }},
      {{"-SVGTOL=0.01"}, [](const CParseCommandLine&) { EXPECT_DOUBLE_EQ(g_SvgTolerance, 0.01); }},
      {{"-SVGTOL=0.01", "-STROKEALL"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(g_SvgTolerance, 0.005);
         EXPECT_TRUE(r.GetStrokeAllShx());
         EXPECT_FALSE(r.GetStrokeText());
       }},
      {{"-STROKE"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetStrokeText());
         EXPECT_FALSE(r.GetStrokeAllShx());
       }},
      {{"-LWTEXT=OFF"}, [](const CParseCommandLine&) { EXPECT_FALSE(g_LineWeightText); }},
      {{"-LWTEXT=yes"}, [](const CParseCommandLine&) { EXPECT_FALSE(g_LineWeightText); }},
      {{"-LWTEXT=OFF", "-LWTEXT=true"},
       [](const CParseCommandLine&) { EXPECT_TRUE(g_LineWeightText); }},
      {{"-RDPI=?"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterDpi(), 0);
         EXPECT_TRUE(r.GetRasterDpiGiven());
       }},
      {{"-RDPI=150.9"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRasterDpi(), 150); }},
      {{"-*RWD=640", "-*RHT=480"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterWidth(), 640);
         EXPECT_EQ(r.GetRasterHeight(), 480);
         EXPECT_TRUE(r.GetDefaultRasterSize());
       }},
      {{"-RCC=0", "-RFC=0", "-ROR=600", "-RQL=50"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetCcittCompression(), 0);
         EXPECT_EQ(r.GetFaxCompression(), 0);
         EXPECT_EQ(r.GetRasterResolution(), 600);
         EXPECT_EQ(r.GetRasterQuality(), 50);
       }},
      {{"-SOLIDHATCH=S", "-SOLIDHATCH"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetSolidHatch()), "S"); }},
      {{"-TOL=0.5"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetTolerance(), 0.5);
         EXPECT_TRUE(r.GetToleranceGiven());
       }},
      {{"-MONO", "-GREYSCALE"}, [](const CParseCommandLine& r) { EXPECT_EQ(r.GetColorMode(), 2); }},
      {{"-QUANTIZE=5", "-HATCH=ANSI31", "-HATCHSCALE=2", "-nohatch", "-NOTS", "-AUTOTRIM",
        "-TOOLTIPS", "-CHECKCLOSED", "-TEXTONLY", "-KEEPDGN", "-HIGHRES", "-PTC", "-LTS=2"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetColorQuantization(), 5);
         EXPECT_EQ(str(r.GetDefaultHatch()), "ANSI31");
         EXPECT_DOUBLE_EQ(r.GetHatchScale(), 2.0);
         EXPECT_TRUE(r.GetNoHatch());
         EXPECT_FALSE(r.GetTextScale());
         EXPECT_TRUE(r.GetAutotrim());
         EXPECT_TRUE(r.GetToolTips());
         EXPECT_TRUE(r.GetCheckClosed());
         EXPECT_TRUE(r.GetTextOnly());
         EXPECT_TRUE(r.GetKeepDgnText());
         EXPECT_TRUE(r.GetHighRes());
         EXPECT_EQ(r.GetPointCircle(), 1);
         EXPECT_DOUBLE_EQ(r.GetLineTypeScale(), 2.0);
       }},
  });
}

TEST_F(ParseParameterTest, DocumentBlockAndStampOptions)
{
  RunCases({
      {{"-DENY=Print,Copy"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetDenyPrint());
         EXPECT_TRUE(r.GetDenyCopy());
         EXPECT_FALSE(r.GetDenyEdit());
       }},
      {{"-DENY=print copy edit"},
       [](const CParseCommandLine& r)
       { EXPECT_TRUE(r.GetDenyPrint() && r.GetDenyCopy() && r.GetDenyEdit()); }},
      {{"-DENY=Pr(Ed)"},
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetDenyPrint() && r.GetDenyEdit()); }},
      {{"-DENY=P"},
       [](const CParseCommandLine& r)
       {
         for (const auto& entry : r.ListValues())
           if (entry.first.rfind("Deny", 0) == 0) EXPECT_EQ(entry.second, "false") << entry.first;
       }},
      {{"-DENY=Accessibility", "-DENY=Anything", "-DENY=hi,op,se,fi,as"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetDenyAccessSupport());
         EXPECT_TRUE(r.GetDenyAnnotate());
         EXPECT_TRUE(r.GetDenyHiResPrint() && r.GetDenyDocOpen() && r.GetDenyDocSecure() &&
                     r.GetDenyFillForms() && r.GetDenyAssembly());
       }},
      {{"-BLOCKS"}, [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetCreateBlocks()); }},
      {{"-BLOCKS", "-BLOCKS=ON"},
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetCreateBlocks()); }},
      {{"-BLOCKS=no", "-BLOCKS=yes"},
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetCreateBlocks()); }},
      {{"-BLOCKS=ignore", "-BLOCKS=maybe"},
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetCreateBlocks()); }},
      {{"-BATTR"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetBlankAttributes()), "**EMPTY**"); }},
      {{"-BLANKATTRIBUTES=N/A"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetBlankAttributes()), "N/A"); }},
      {{"-TAG=T", "-TAG"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetAttributeName()), "T"); }},
      {{"-STSZ=2.5", "-STX=10", "-STY=20"},
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetStampSize(), 2.5);
         EXPECT_EQ(r.GetStampX(), 10);
         EXPECT_EQ(r.GetStampY(), 20);
       }},
      {{"-STSZ"}, [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetStampSize(), 0.0); }},
      {{"-TITLE=Plan A", "-AUTHOR=Me", "-SUBJECT=S", "-KEYWORDS=k"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetTitle()), "Plan A");
         EXPECT_EQ(str(r.GetAuthor()), "Me");
         EXPECT_EQ(str(r.GetSubject()), "S");
         EXPECT_EQ(str(r.GetKeywords()), "k");
       }},
      {{"-TITLE=Plan%20A"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetTitle()), "Plan A"); }},
      {{"-STRICTURL"}, [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetRelaxedHyperlinks()); }},
      {{"-BLOCKNAME=b", "-ATTRIBUTEKEY=k", "-BNL=l", "-ALL_ATTRIBUTES"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetBlockName()), "b");
         EXPECT_EQ(str(r.GetAttributeKey()), "k");
         EXPECT_EQ(str(r.GetBlockNameLayer()), "l");
         EXPECT_TRUE(r.GetAllAttributes());
       }},
  });
}

TEST_F(ParseParameterTest, PathFileAndRunOptions)
{
  RunCases({
      {{"-FPATH=/usr/share/fonts"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetFontPath()), "/usr/share/fonts/"); }},
      {{"-FPATH=/usr/share/fonts/"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetFontPath()), "/usr/share/fonts/"); }},
      {{"-XPATH=/data/xrefs%20"},
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetXrefPath()), "/data/xrefs/"); }},
      {{"-FPATH"}, [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetFontPath()), "/"); }},
      {{"-WKSP=/tmp/ws.txt", "-SPATH=/srv", "-RPATH=/r"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetWorkspaceFile()), "/tmp/ws.txt");
         EXPECT_EQ(str(r.GetServerPath()), "/srv/");
         EXPECT_EQ(str(r.GetRasterPath()), "/r/");
       }},
      {{"-LOG"},
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetLogEnabled());
         EXPECT_TRUE(r.IsEmptyLogFileName());
       }},
      {{"-LOG=run.log", "-REGEX=a|b", "-NETWORK", "-CODEPAGE=dos850", "-REPO", "-red=r.dwf", "-Q",
        "-SUB", "-NUI", "-VER=3", "-PAGENUMBER=2", "-handlebased"},
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetLogFileName()), "run.log");
         EXPECT_EQ(r.GetRegex(), "a|b");
         EXPECT_TRUE(r.GetNetwork());
         EXPECT_EQ(str(r.GetCodePage()), "dos850");
         EXPECT_TRUE(r.GetRepository());
         EXPECT_TRUE(r.GetRedline());
         EXPECT_EQ(str(r.GetRedlineFile()), "r.dwf");
         EXPECT_EQ(r.GetQuiet(), 1);
         EXPECT_TRUE(r.GetSubDirectories());
         EXPECT_FALSE(r.GetUninitializeAtEnd());
         EXPECT_EQ(r.GetVersion(), 3);
         EXPECT_EQ(r.GetPageNumber(), 2);
         EXPECT_TRUE(r.GetHandleBased());
       }},
      {{"-ufn"}, [](const CParseCommandLine&) { EXPECT_TRUE(g_UnicodeFileName); }},
      {{"-UNICODEFILENAME"}, [](const CParseCommandLine&) { EXPECT_TRUE(g_UnicodeFileName); }},
      {{"-TRACE"}, [](const CParseCommandLine&) { EXPECT_TRUE(LogCapture::verboseOn()); }},
      {{"-VERBOSE"}, [](const CParseCommandLine&) { EXPECT_TRUE(LogCapture::verboseOn()); }},
  });
}

TEST_F(ParseParameterTest, GroupsAndResults)
{
  CParseCommandLine r;
  struct Case
  {
    const wchar_t* key;
    short number;
    const wchar_t* value;
    bool result;
  } cases[] = {
      {L"AUTOTRIM", 0, L"", false}, // taken in group 1, but the result only tells group 5
      {L"RQL", 50, L"50", true},    {L"RXYZ", 0, L"", true},        {L"XYZ", 0, L"", false},
      {L"au", 0, L"", true},        {L"XY", 5, L"5", false},        {L"DIN", 0, L"", true},
      {L"F", 0, L"?", false},       {L"F", 0, L"SIMPLESVG", false}, {L"*RCC", 1, L"1", true},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases)
  {
    NyString key(c.key), value(c.value);
    EXPECT_EQ(r.ParseParameter(key, c.number, value), c.result) << str(NyString(c.key));
  }
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(r.GetAutotrim());
  EXPECT_EQ(r.GetRasterQuality(), 50);
  EXPECT_EQ(r.GetDrawingSizeMode(), 1) << "-DIN reaches the DIN entry of group 5";
  EXPECT_EQ(r.GetCcittCompression(), 1);

  NyString key(L"wm_x"), value(L"3");
  r.ParseParameter(key, 3, value);
  EXPECT_EQ(str(key), "WM_X") << "the key is upper-cased in place";

  // "-DEFAULTSHX" is taken by its leading-part entry and still goes on through groups 2 to 5.
  CParseCommandLine d;
  parseArgs(d, {"-DEFAULTSHX=txt.shx"});
  EXPECT_EQ(str(g_DefaultShxFont), "txt.shx");
}
} // namespace
