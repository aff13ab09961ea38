// Tests of the JSON workspace (sections, General keys, errors) and the reference-folder file.
#include "ParseTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace
{
class WorkspaceTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    resetProcessSettings();
    LogCapture::lines().clear();
    char pattern[] = "/tmp/qv_workspace_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override
  {
    for (const std::string& file : files)
      std::remove(file.c_str());
    rmdir(folder.c_str());
  }

  std::string WriteFile(const std::string& name, const std::string& content)
  {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    files.push_back(path);
    return path;
  }

  // Applies a workspace through the option "JSON", between the given options.
  long Apply(CParseCommandLine& r, const std::string& json,
             const std::vector<std::string>& before = {},
             const std::vector<std::string>& after = {})
  {
    std::vector<std::string> args = {"in.dwg", "out.svg"};
    args.insert(args.end(), before.begin(), before.end());
    args.push_back("-JSON=" + json);
    args.insert(args.end(), after.begin(), after.end());
    testing::internal::CaptureStdout();
    const long result = parseArgs(r, args);
    out = testing::internal::GetCapturedStdout();
    return result;
  }

  bool LoggedContaining(const std::string& part)
  {
    for (const std::string& line : LogCapture::lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  LogCapture log;
  std::string folder, out;
  std::vector<std::string> files;
};

TEST_F(WorkspaceTest, ObjectSectionsApplyInTheirOrder)
{
  CParseCommandLine r;
  EXPECT_EQ(Apply(r, R"({"Layers":{"Off":["A","B"],"RL":"Rooms"},"General":{"Margin":5}})"), 0);
  EXPECT_EQ(r.GetMargin(), 5);
  EXPECT_EQ(str(r.GetLayersOff()), "A;B");
  EXPECT_EQ(str(r.GetRLayers()), "Rooms");
  EXPECT_FALSE(r.GetWorkspaceFailed());
}

TEST_F(WorkspaceTest, ArrayDocumentReadsEveryElement)
{
  CParseCommandLine r;
  EXPECT_EQ(
      Apply(
          r,
          R"([{"Layers":{"TL":"Text"}},{"Colors":1},{"general":{"MA":2}},{"GeNeRaL":{"VER":3}}])"),
      0);
  EXPECT_EQ(str(r.GetTLayers()), "Text");
  EXPECT_EQ(out, "** Unexpected data type ** Colors\n");
  EXPECT_EQ(r.GetMargin(), 2);
  EXPECT_EQ(r.GetVersion(), 3);
}

TEST_F(WorkspaceTest, ObjectSectionNamesAreExactLowerOrUpperCase)
{
  CParseCommandLine r;
  Apply(r, R"({"GENERAL":{"MA":2},"layers":{"On":"X"},"GeNeRaL":{"VER":3}})");
  EXPECT_EQ(r.GetMargin(), 2);
  EXPECT_EQ(str(r.GetLayersOn()), "X");
  EXPECT_EQ(r.GetVersion(), 0);
}

TEST_F(WorkspaceTest, BlocksFillAttributeEntries)
{
  CParseCommandLine r;
  Apply(r, R"({"Blocks":{)"
           R"("a":{"Handle":"2F","Blockname":"Frame","Attributes":{"DWGNO":"A-101"}},)"
           R"("b":{"Attributes":{"X":"lost"},"Blockname":"Late"},)"
           R"("c":{"Blockname":" Title ","Attributes":{"REV":"B"}},)"
           R"("d":{"Blockname":"title","Attributes":{"x":{"tag":"DATE","value":" 2023 "}}},)"
           R"("e":{"Blockname":"Title","Handle":"2F","Attributes":{"CHK":"ok"}},)"
           R"("f":{"Blockname":"Title","Attributes":{"y":{"tag":"REV","value":""}}}}})");
  const BlockList blocks = r.GetBlocks();
  ASSERT_TRUE(r.HasBlocks());
  EXPECT_EQ(blocks.names, (std::vector<std::string>{"frame", "title"}));
  ASSERT_EQ(blocks.entries.size(), 2u);
  EXPECT_EQ(blocks.entries[0].Name, "frame");
  EXPECT_EQ(blocks.entries[0].Handle, "2F");
  EXPECT_EQ(blocks.entries[0].Attributes, (std::map<std::string, std::string>{{"DWGNO", "A-101"}}));
  EXPECT_EQ(blocks.entries[1].Name, "title");
  EXPECT_EQ(blocks.entries[1].Handle, "");
  EXPECT_EQ(blocks.entries[1].Attributes,
            (std::map<std::string, std::string>{{"CHK", "ok"}, {"DATE", "2023"}, {"REV", "B"}}));
}

TEST_F(WorkspaceTest, VariablesMergeByName)
{
  CParseCommandLine r;
  Apply(r, R"({"Variables":{"PROJ":"Tower","LVL":{"prefix":"L","value":"3","n":2.5}}})");
  Apply(r, R"({"Variables":{"proj":"Bridge"}})");
  ASSERT_EQ(g_WorkspaceVariables.size(), 2u);
  EXPECT_EQ(g_WorkspaceVariables[0].Name, "PROJ");
  EXPECT_EQ(g_WorkspaceVariables[0].Value, "Bridge");
  EXPECT_EQ(g_WorkspaceVariables[1].Prefix, "L");
  EXPECT_EQ(g_WorkspaceVariables[1].Value, "3");
  EXPECT_DOUBLE_EQ(g_WorkspaceVariables[1].Number, 2.5);

  WorkspaceVariable again;
  again.Name = "lvl";
  EXPECT_TRUE(again.Merge());
  again.Name = "NEW";
  EXPECT_FALSE(again.Merge());
  EXPECT_EQ(g_WorkspaceVariables.size(), 3u);
}

TEST_F(WorkspaceTest, OptionsAroundTheWorkspaceOverrideInOrder)
{
  CParseCommandLine before;
  Apply(before, R"({"General":{"Format":"SVG"}})", {"-F=PDF"});
  EXPECT_EQ(before.GetOutputFormat(), 1016);

  CParseCommandLine after;
  Apply(after, R"({"General":{"Format":"SVG"}})", {}, {"-F=PDF"});
  EXPECT_EQ(after.GetOutputFormat(), 1007);
}

TEST_F(WorkspaceTest, FileWorkspaceKeepsQuotedBlanksAndEscapes)
{
  const std::string path = WriteFile(
      "ws.json", "{\"General\":\n\t{\"TITLE\" : \"Plan  A\",\r\n \"XrefPath\":\"C:\\\\refs\"}}\n");
  CParseCommandLine r;
  EXPECT_EQ(Apply(r, path), 0);
  EXPECT_EQ(str(r.GetTitle()), "Plan  A");
  EXPECT_EQ(str(r.GetXrefPath()), "C:\\refs");
}

TEST_F(WorkspaceTest, FileNameOutsideAsciiIsOpened)
{
  const std::string path = WriteFile("w\xC3\xA9.json", R"({"General":{"MA":9}})");
  CParseCommandLine r;
  EXPECT_EQ(Apply(r, path), 0);
  EXPECT_EQ(r.GetWorkspaceText(), folder + "/w\\u00E9.json");
  EXPECT_EQ(r.GetMargin(), 9);
}

TEST_F(WorkspaceTest, MalformedWorkspacesAreReportedWithFileAndKey)
{
  struct Case
  {
    std::string json;
    std::string message; // a part of the reported line
  } cases[] = {
      {R"({"General":{"Margin":5)", "not valid JSON"},
      {R"({"General":{"Margin":"abc"}})", "key \"Margin\": expected a whole number, found \"abc\""},
      {R"({"General":{"WM_Height":"tall"}})", "key \"WM_Height\": expected a number"},
      {R"({"General":{"PageNumber":"99999999999"}})", "key \"PageNumber\": the number"},
      {R"({"General":{"QUIET":null}})", "key \"QUIET\": the value is null"},
      {R"({"General":{"Margin":1e300}})", "key \"Margin\": the number 1e+300 is out of range"},
      {R"({"General":{"Quiet":3000000000}})",
       "key \"Quiet\": the value is a number beyond 32 bits"},
      {R"({"General":{"Deny":["Ed",1]}})", "key \"Deny[1]\": expected a permission code"},
      {R"({"Layers":{"Off":["A",5]}})", "key \"Off[1]\": expected a layer name"},
      {R"({"Blocks":{"a":{"Blockname":7}}})", "key \"a.Blockname\": expected a text"},
      {R"({"Blocks":{"a":{"Blockname":"T","Attributes":[1]}}})", "key \"a.Attributes\""},
      {R"({"Blocks":["a"]})", "key \"Blocks\""},
      {R"({"General":[1,2]})", "key \"General\": expected an object"},
      {R"(["General"])", ""},
      {"/no/such/workspace.json", "\"/no/such/workspace.json\": the file can not be opened"},
      {"/tmp", "\"/tmp\": the file can not be opened"},
  };
  for (const Case& c : cases)
  {
    LogCapture::lines().clear();
    CParseCommandLine r;
    const long result = Apply(r, c.json);
    if (c.message.empty())
    {
      EXPECT_EQ(result, 0) << c.json;
      continue;
    }
    EXPECT_EQ(result, CParseCommandLine::eWorkspaceError) << c.json;
    EXPECT_TRUE(r.GetWorkspaceFailed()) << c.json;
    EXPECT_TRUE(LoggedContaining("Error in JSON workspace")) << c.json;
    EXPECT_TRUE(LoggedContaining(c.message))
        << c.json << "\nlogged: " << (LogCapture::lines().empty() ? "" : LogCapture::lines()[0]);
  }

  // The good parts of a partly bad workspace still apply.
  CParseCommandLine r;
  Apply(r, R"({"General":{"Margin":"abc","MA":4,"Deny":["Ed",1,"pr"]},"Layers":{"Off":["A",5]}})");
  EXPECT_EQ(r.GetMargin(), 4);
  EXPECT_TRUE(r.GetDenyEdit() && r.GetDenyPrint());
  EXPECT_EQ(str(r.GetLayersOff()), "A");

  const std::string deep =
      WriteFile("deep.json", std::string(300000, '[') + "1" + std::string(300000, ']'));
  CParseCommandLine nested;
  EXPECT_EQ(Apply(nested, deep), 0) << "an array document of no objects applies nothing";

  const std::string path = WriteFile("bad.json", "{\"General\":{\"MA\":}}");
  CParseCommandLine file;
  LogCapture::lines().clear();
  EXPECT_EQ(Apply(file, path), CParseCommandLine::eWorkspaceError);
  EXPECT_TRUE(LoggedContaining("\"" + path + "\": not valid JSON"));
}

using Check = std::function<void(const CParseCommandLine&)>;

TEST_F(WorkspaceTest, GeneralKeysByKindOfValue)
{
  const std::vector<std::pair<std::string, Check>> cases = {
      // files, format and views
      {R"("InputFile":"a.dwg","OutputFile":"b.pdf","WKSP":"w.txt","FPath":"/f","SPath":"/s","RasterPath":"/r","IB":"x")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetInputFile()), "a.dwg");
         EXPECT_EQ(str(r.GetOutputFile()), "b.pdf");
         EXPECT_EQ(str(r.GetWorkspaceFile()), "w.txt");
         EXPECT_EQ(str(r.GetFontPath()), "/f");
         EXPECT_EQ(str(r.GetServerPath()), "/s");
         EXPECT_EQ(str(r.GetRasterPath()), "/r/");
         EXPECT_EQ(str(r.GetIgnoreBlocks()), "x");
       }},
      {R"("InputFile":5)",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetInputFile()), "in.dwg"); }},
      {R"("Format":"svg")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetOutputFormat(), 1016);
         EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.6);
       }},
      {R"("MinimumLineWidth":1,"Format":"SVG")",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.6); }},
      {R"("Format":"SVG","MinimumLineWidth":1)",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 1.0); }},
      {R"("Format":"TIF")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 1016); }},
      {R"("Format":"tiffg4")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOutputFormat(), 2103); }},
      {R"("TREATAS":"pcf")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetTreatInputAs(), 1021); }},
      {R"("TREATAS":"dwg","TREATAS":"DWGX")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetTreatInputAs(), 0); }},
      {R"j("Layout":"Sheet 1 (Uninitialized)")j",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetLayoutName()), "Sheet 1");
         EXPECT_EQ(r.GetSpaceMode(), 0);
       }},
      {R"("View":"Front")",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetViewName()), "*Front*"); }},
      {R"("view":"*ALL*")",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetViewName()), "*ALL*"); }},
      {R"("View":"")", [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetViewName()), "**"); }},
      {R"("VIEW":3)",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetViewName()), "3");
         EXPECT_EQ(r.GetSpaceMode(), 13);
       }},
      {R"("SpaceMode":"")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetViewName()), "*ALL*");
         EXPECT_EQ(r.GetSpaceMode(), 3);
       }},
      {R"("View":"x","SP":"paper")",
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.IsEmptyViewName());
         EXPECT_EQ(r.GetSpaceMode(), 2);
       }},
      {R"("SP":"Layouts")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetViewName()), "*MODELONLY*");
         EXPECT_EQ(r.GetSpaceMode(), 11);
       }},
      {R"("SP":"firstsheet")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetSpaceMode(), 10); }},
      {R"("handlelayers":"*all*")",
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetHandleAllLayers()); }},
      {R"("HLALL":"x","handlelayer":"1F;2A")",
       [](const CParseCommandLine& r)
       {
         EXPECT_FALSE(r.GetHandleAllLayers());
         EXPECT_EQ(str(r.GetHandleLayers()), "1F;2A");
       }},
      // switches
      {R"("CSV":"yes")", [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetCsv()); }},
      {R"("CSV":"")", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetCsv()); }},
      {R"("AllLayers":"yes","savedxf":true,"savedwg":"true","OL":"true")",
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetAllLayers());
         EXPECT_TRUE(r.GetSaveDxf());
         EXPECT_TRUE(r.GetSaveDwg());
         EXPECT_TRUE(r.GetOutputList());
       }},
      {R"("QUIET":"no")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetQuiet(), 1); }},
      {R"("QUIET":"no","Q":false)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetQuiet(), 0); }},
      {R"("HB":true,"HANDLEBASED":false)",
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetHandleBased()); }},
      {R"("AU":true)", [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetAutotrim()); }},
      {R"("Autotrim":true)", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetAutotrim()); }},
      {R"("NoBlocks":"false")",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetCreateBlocks()); }},
      {R"("Blocks":"off")", [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetCreateBlocks()); }},
      {R"("Blocks":"maybe")", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetCreateBlocks()); }},
      {R"("CreateBlocks":"no")",
       [](const CParseCommandLine& r)
       {
         EXPECT_FALSE(r.GetCreateBlocks());
         EXPECT_FALSE(g_TextToMText);
       }},
      {R"("T2M":"")", [](const CParseCommandLine&) { EXPECT_TRUE(g_TextToMText); }},
      {R"("Clean":"off","Clean":"")",
       [](const CParseCommandLine&) { EXPECT_FALSE(g_CleanUnmappedFonts); }},
      {R"("ToolTip":false,"CheckClosed":"false","TextOnly":true,"POSTFIX":"","BL":"x","LA":"")",
       [](const CParseCommandLine& r)
       {
         EXPECT_FALSE(r.GetToolTips());
         EXPECT_TRUE(r.GetCheckClosed());
         EXPECT_TRUE(r.GetTextOnly());
         EXPECT_TRUE(r.GetPostfix());
         EXPECT_TRUE(r.GetBreakByLayer());
         EXPECT_TRUE(r.GetListArea());
       }},
      {R"("VER":"5")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetVersion(), 5); }},
      {R"("VERSION":5)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetVersion(), 5); }},
      {R"("VER":5.0)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetVersion(), 0); }},
      {"\"Log\":\"\",\"Regex\":\"^a\",\"TLPOSTFIX\":\"_\xC3\xA9\",\"NETWORK\":\"on\"",
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetLogEnabled());
         EXPECT_TRUE(r.IsEmptyLogFileName());
         EXPECT_EQ(r.GetRegex(), "^a");
         EXPECT_EQ(g_DuplicateNamePattern, "_\xC3\xA9");
         EXPECT_TRUE(r.GetNetwork());
       }},
      // colour, attributes, text and lines
      {R"("background":"white")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 255); }},
      {R"("b":"7")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 7); }},
      {R"("bgd":"grey")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 254); }},
      {R"("background":254)",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 254); }},
      {R"("b":3)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetBackground(), 255); }},
      {R"("BW":"no")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetColorMode(), 1); }},
      {R"("GREY":"x","BW":false)",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetColorMode(), 0); }},
      {R"("MONO":"","GREYSCALE":false,"MONO":true)",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetColorMode(), 1); }},
      {R"("BATTR":"")",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetBlankAttributes()), "**EMPTY**"); }},
      {R"("BLANKATTRIBUTES":"-")",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetBlankAttributes()), "-"); }},
      {R"("BATTR":true)",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetBlankAttributes()), "**EMPTY**"); }},
      {R"("CP":"ansi_1251")",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetCodePage()), "ansi_1251"); }},
      {R"("CodePage":1252)",
       [](const CParseCommandLine& r) { EXPECT_EQ(str(r.GetCodePage()), "1252"); }},
      {R"("language":"Japanese")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetLanguage(), 3); }},
      {R"("language":"jpn")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetLanguage(), 0); }},
      {R"("language":"")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetLanguage(), 1); }},
      {R"("LANGUAGE":"de")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetLanguage(), 6); }},
      {R"("StrokeAllShx":false)",
       [](const CParseCommandLine& r)
       {
         EXPECT_FALSE(r.GetStrokeAllShx());
         EXPECT_DOUBLE_EQ(g_SvgTolerance, 0.005);
       }},
      {R"("ML":"0.5")",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.0); }},
      {R"("ML":0.5)",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 0.5); }},
      {R"("LWMIN":1)",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetMinimumLineWidth(), 1.0); }},
      {R"("LTD":"0.25")",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineTypeDivisor(), 0.25); }},
      {R"("LW":"2.75")",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetLineWidthScale(), 2.0); }},
      {R"("Brightness":"0.8")",
       [](const CParseCommandLine& r)
       {
         EXPECT_DOUBLE_EQ(r.GetBrightness(), 0.8);
         EXPECT_TRUE(r.GetBrightnessGiven());
       }},
      {R"("BRIGHTNESS":1)",
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetBrightnessGiven()); }},
      {R"("Brightness":0.8)",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetBrightnessGiven()); }},
      {R"("NoTextScale":"off")", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetTextScale()); }},
      {R"("NOTEXTSCALE":true)", [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetTextScale()); }},
      {R"("SH":"s","ia":"","BNA":"t","BNL":"l","BLOCKNAME":"b","ATTRIBUTEKEY":"k","Font":"f","ITALIC":"i")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetSolidHatch()), "s");
         EXPECT_TRUE(r.GetAllAttributes());
         EXPECT_EQ(str(r.GetAttributeName()), "t");
         EXPECT_EQ(str(r.GetBlockNameLayer()), "l");
         EXPECT_EQ(str(r.GetBlockName()), "b");
         EXPECT_EQ(str(r.GetAttributeKey()), "k");
         EXPECT_EQ(str(r.GetDefaultFont()), "f");
         EXPECT_EQ(str(r.GetDefaultItalicFont()), "i");
       }},
      // sheets, sizes and placement
      {R"("A3":"")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetDrawingSize(), 9);
         EXPECT_EQ(r.GetDrawingSizeMode(), 1);
       }},
      {R"("A3":"","UB":"x")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetDrawingSize(), 2);
         EXPECT_EQ(r.GetDrawingSizeMode(), 0);
       }},
      {R"("UC":"x","UCA":"")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 3); }},
      {R"("DIN":"a2")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 8); }},
      {R"("DIN":"B5")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 6); }},
      {R"("DIN":4)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 10); }},
      {R"("A":7)",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetDrawingSize(), 13);
         EXPECT_EQ(r.GetDrawingSizeMode(), 1);
       }},
      {R"("ANSI":"d")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 4); }},
      {R"("ARCH":"")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 12); }},
      {R"("ARCH":"c")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 14); }},
      {R"("ORVIK":"any")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetDrawingSize(), 17); }},
      {R"("EXT":"no")", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetZoomExtents()); }},
      {R"("EXT":"no","EXTENTS":"FALSE")",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetZoomExtents()); }},
      {R"("EXT":true,"NOEXTENTS":"true")",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetZoomExtents()); }},
      {R"("SIZE":1200)",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterWidth(), 1200);
         EXPECT_EQ(r.GetRasterHeight(), 1200);
         EXPECT_FALSE(r.GetDefaultRasterSize());
       }},
      {R"("WIDTH":800.9,"HEIGHT":"600px")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterWidth(), 800);
         EXPECT_EQ(r.GetRasterHeight(), 600);
       }},
      {R"("RWD":1,"RHT":2,"RSZ":"3")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetRasterWidth(), 3);
         EXPECT_EQ(r.GetRasterHeight(), 3);
       }},
      {R"("UNIT":"meters")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetUnits(), 0); }},
      {R"("UNITS":"dm")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetUnits(), kUnitsDecimetres); }},
      {R"("UNITS":"metre")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetUnits(), kUnitsMetres); }},
      {R"("UNITS":"miles")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetUnits(), 4); }},
      {R"("UNIT":9)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetUnits(), 9); }},
      {R"("UNIT":9,"UNIT":11,"UNIT":-1,"UNIT":2.0)",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetUnits(), 9); }},
      {R"("margin":1,"MA":4)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetMargin(), 4); }},
      {R"("Margin":2.9)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetMargin(), 2); }},
      {R"("MARGIN":-2.9)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetMargin(), -2); }},
      {R"("Margin ":5)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetMargin(), 0); }},
      {R"("ORNT":"portrait")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOrientation(), 0); }},
      {R"("ORNT":"sideways")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOrientation(), 1); }},
      {R"("Orientation":"-1")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOrientation(), -1); }},
      {R"("ORNT":5)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOrientation(), 1); }},
      {R"("Portrait":"","Landscape":"no")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetOrientation(), 1); }},
      {R"("Rot":"90")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 90); }},
      {R"("Rot":"90","Rotation":45,"Rot":"45")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetRotation(), 90); }},
      {R"("HIRES":false)", [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetHighRes()); }},
      {R"("HIRES":"false")", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetHighRes()); }},
      {R"("PageNumber":3)", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPageNumber(), 3); }},
      {R"("PAGENUMBER":"3")", [](const CParseCommandLine& r) { EXPECT_EQ(r.GetPageNumber(), 3); }},
      // PDF document, permissions and watermark
      {R"("Author":"A","SUBJECT":"S","KEYWORDS":"K","TITLE":"T")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetAuthor()), "A");
         EXPECT_EQ(str(r.GetSubject()), "S");
         EXPECT_EQ(str(r.GetKeywords()), "K");
         EXPECT_EQ(str(r.GetTitle()), "T");
       }},
      {R"("Deny":["Ed","pr","Edit"])",
       [](const CParseCommandLine& r)
       {
         EXPECT_TRUE(r.GetDenyEdit());
         EXPECT_TRUE(r.GetDenyPrint());
         EXPECT_FALSE(r.GetDenyCopy());
       }},
      {R"("Deny":["Edit"])", [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetDenyEdit()); }},
      {R"("Deny":"Edit,Print")",
       [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetDenyEdit() && r.GetDenyPrint()); }},
      {R"("Deny":"Co Hi,Ac")", [](const CParseCommandLine& r)
       { EXPECT_TRUE(r.GetDenyCopy() && r.GetDenyHiResPrint() && r.GetDenyAccessSupport()); }},
      {R"("Deny":"x(Se")", [](const CParseCommandLine& r) { EXPECT_TRUE(r.GetDenyDocSecure()); }},
      {R"("PreventPrint":true,"PreventPrint":false)",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetDenyPrint()); }},
      {R"("Deny":"Pr","PreventPrint":false)",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetDenyPrint()); }},
      {R"("PreventPrint":"true")",
       [](const CParseCommandLine& r) { EXPECT_FALSE(r.GetDenyPrint()); }},
      {R"("PreventAccessSupport":true,"preventfillforms":true)", [](const CParseCommandLine& r)
       { EXPECT_TRUE(r.GetDenyAccessSupport() && r.GetDenyFillForms()); }},
      {R"("WM_Angle":"90d")",
       [](const CParseCommandLine& r) { EXPECT_NEAR(r.GetWatermarkAngle(), 1.57077, 1e-5); }},
      {R"("WM_Angle":"90D")",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkAngle(), 90.0); }},
      {R"("WM_Angle":90)",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkAngle(), 90.0); }},
      {R"("WM_Angle":1.5)",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkAngle(), 1.5); }},
      {R"("WM_X":10,"WM_YPos":12.5)",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetWatermarkX(), "10");
         EXPECT_EQ(r.GetWatermarkY(), "12.500000");
       }},
      {R"("WM_XPos":"50%")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetWatermarkX(), "50%"); }},
      {R"("WM _Font":"a","wm_textstyle":"b","WM_Font":"c")",
       [](const CParseCommandLine& r) { EXPECT_EQ(r.GetWatermarkTextStyle(), "b"); }},
      {R"("WM_Color":1,"WM_RGB":"255,0,0")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(r.GetWatermarkColor(), 1);
         EXPECT_EQ(r.GetWatermarkRGB(), "255,0,0");
       }},
      {R"("WM_Height":"2.5")",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkHeight(), 2.5); }},
      {R"("WM_Height":2)",
       [](const CParseCommandLine& r) { EXPECT_DOUBLE_EQ(r.GetWatermarkHeight(), 2.0); }},
      {R"("WM_Contents":"DRAFT","WM_Anchor":"TL","WM_Layout":"L1","WM_Color":"3")",
       [](const CParseCommandLine& r)
       {
         EXPECT_EQ(str(r.GetWatermarkText()), "DRAFT");
         EXPECT_EQ(r.GetWatermarkAnchor(), "TL");
         EXPECT_EQ(r.GetWatermarkLayout(), "L1");
         EXPECT_EQ(r.GetWatermarkColor(), 3);
       }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.first);
    resetProcessSettings();
    LogCapture::lines().clear();
    CParseCommandLine r;
    EXPECT_EQ(Apply(r, "{\"General\":{" + c.first + "}}"), 0);
    EXPECT_TRUE(LogCapture::lines().empty()) << LogCapture::lines()[0];
    c.second(r);
  }
}

TEST_F(WorkspaceTest, LineWorkspaceFileAddsReferenceFolders)
{
  const std::string path =
      WriteFile("refs.txt",
                "# reference folders\nMS_RFDIR > /refs/a/\n  MS_RFDIR > (your server path)\\refs/\n"
                "other line\n\nMS_RFDIR > /after/blank/\n");
  CParseCommandLine r;
  parseArgs(r, {"in.dwg", "out.svg", "-XPATH=/x", "-WKSP=" + path, "-SPATH=/srv"});
  EXPECT_FALSE(r.ReadWorkspaceFile()) << "a blank line ends the list";
  EXPECT_EQ(str(r.GetXrefPath()), "/x/;/refs/a/;/srv/refs/");

  CParseCommandLine noServer;
  parseArgs(noServer, {"in.dwg", "out.svg", "-WKSP=" + path});
  LogCapture::lines().clear();
  noServer.ReadWorkspaceFile();
  EXPECT_EQ(str(noServer.GetXrefPath()), ";/refs/a/");
  EXPECT_TRUE(LogCapture::has("Server Path Not Defined"));

  const std::string complete = WriteFile("complete.txt", "MS_RFDIR > /one/\n");
  CParseCommandLine done;
  parseArgs(done, {"in.dwg", "out.svg", "-WKSP=" + complete});
  EXPECT_TRUE(done.ReadWorkspaceFile());
  EXPECT_EQ(str(done.GetXrefPath()), ";/one/");

  CParseCommandLine missing;
  parseArgs(missing, {"in.dwg", "out.svg", "-WKSP=/no/such/file.txt"});
  EXPECT_FALSE(missing.ReadWorkspaceFile());
  EXPECT_TRUE(LogCapture::has("Error Opening Workspace File: /no/such/file.txt"));

  CParseCommandLine none;
  EXPECT_FALSE(none.ReadWorkspaceFile());
}
} // namespace
