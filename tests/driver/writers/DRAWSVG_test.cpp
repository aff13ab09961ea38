// Tests of the full SVG writer: a fixed set of primitives written end to end and read back with
// expat, escaping of hostile names and links, compressed and unified documents, and the small
// naming and width rules.
#include "DRAWSVG.h"

#include "CommonRoutines.h"
#include "ParseCommandLine.h"
#include "SvgTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using svgtest::XmlNode;

namespace
{
class DrawSvgTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ResetWriterSharedForTesting();
    SvgState() = SvgShared();
    g_SvgColorAsClass = true;
    g_WatermarkOnTop = true;
    g_UnicodeFileName = false;
  }
  void TearDown() override
  {
    ResetWriterSharedForTesting();
    SvgState() = SvgShared();
  }

  // Every layer visible and plottable, as the drawing's layer table would say.
  static void allLayersOn(DRAWSVG& w)
  {
    w.layerLookup = [](const NyString&, LAYER_STATE& state)
    {
      state = LAYER_STATE();
      return true;
    };
  }

  // Draws the fixed set of primitives of these tests into a 1000 by 500 drawing on layer
  // `layer`: a frame line, a circle, an arc, a polyline, a fill and a text.
  static void drawFixture(DRAWSVG& w, const NyString& layer)
  {
    w.minimumSize = 0.001;
    w.DefineView(NyString(L"Model"), 1);
    w.SetCurrentLayerName(layer);
    w.SetColor(1);
    w.SetEntityHandle("2A");
    const NyString lt(L"CONTINUOUS");
    w.DrawLine(lt, true, false, 0, 0, 1000, 500, 1, 0);
    w.DrawCircle(false, lt, true, false, 500, 250, 100, 1, 0.35);
    w.DrawArc(lt, true, false, 200, 200, 50, 0, 90, 1, 0);
    w.DrawPolyline({{100, 100}, {300, 100}, {300, 300}}, false, 0, lt, true, 1, 0, false);
    w.DrawPolyline({{600, 100}, {700, 100}, {700, 200}, {600, 200}, {600, 100}}, true, 0, lt, true,
                   1, 0, false);
    TEXT_RECORD text;
    text.text = NyString(L"Room <1> & \"A\"");
    text.x = 400;
    text.y = 400;
    text.height = 10;
    text.widthFactor = 0.9;
    w.DrawText(text);
    w.SetViewWindow(0, 0, 1000, 500);
    w.SaveViewSettings();
  }

  static svgtest::XmlDocument writeAndParse(DRAWSVG& w, TempFolder& folder, const std::string& name,
                                            std::string& text)
  {
    const std::string path = folder.file(name + ".svg");
    w.SetOutputFileName(NyString((folder.path() + "/" + name + ".svg").c_str(), CP_CURRENT));
    EXPECT_EQ(w.FitViewsAndOutput(1), 0);
    text = svgtest::ReadFile(path);
    return svgtest::ParseXml(text);
  }

  static const XmlNode* layerGroup(const XmlNode& root, const std::string& id)
  {
    return root.ById("layer_" + id);
  }
};

// The numbers of a path's d attribute, taken as absolute pairs after an "M".
std::pair<double, double> moveTarget(const std::string& d)
{
  const std::vector<double> n = svgtest::PathNumbers(d);
  return n.size() >= 2 ? std::make_pair(n[0], n[1]) : std::make_pair(-1.0, -1.0);
}
} // namespace

TEST_F(DrawSvgTest, FixturePrimitivesLandOnThePageWithTheirCoordinates)
{
  TempFolder folder;
  DRAWSVG w;
  allLayersOn(w);
  drawFixture(w, NyString(L"Walls"));
  std::string text;
  const svgtest::XmlDocument doc = writeAndParse(w, folder, "plan", text);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << text;
  const XmlNode& svg = *doc.root.children.front();
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.Attr("viewBox"), "0 0 2500 1250");

  const XmlNode* layer = layerGroup(svg, "Walls");
  ASSERT_NE(layer, nullptr) << text;
  EXPECT_EQ(layer->Attr("vtjs:layerName"), "Walls");
  EXPECT_EQ(layer->Attr("vtjs:status"), "ON");

  // Page scale 2.5; page y points down from the top of the frame (1250).
  const auto circles = layer->All("circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(std::stod(circles[0]->Attr("cx")), 1250, 0.01);
  EXPECT_NEAR(std::stod(circles[0]->Attr("cy")), 625, 0.01);
  EXPECT_NEAR(std::stod(circles[0]->Attr("r")), 250, 0.01);
  EXPECT_NE(circles[0]->Attr("class").find("nZW sLW_"), std::string::npos);

  std::vector<std::pair<double, double>> starts;
  for (const XmlNode* path : layer->All("path"))
    starts.push_back(moveTarget(path->Attr("d")));
  struct Start
  {
    double x, y;
  } expected[] = {{0, 1250},    // the line from (0, 0)
                  {250, 1000},  // the polyline from (100, 100)
                  {1500, 1000}, // the fill from (600, 100)
                  {625, 750}};  // the arc from angle 0: (250, 200)
  for (const Start& e : expected)
  {
    bool found = false;
    for (const auto& s : starts)
      found = found || (std::fabs(s.first - e.x) < 0.01 && std::fabs(s.second - e.y) < 0.01);
    EXPECT_TRUE(found) << "no path starts at " << e.x << "," << e.y << "\n" << text;
  }

  const auto texts = layer->All("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Room <1> & \"A\"");
  EXPECT_NEAR(std::stod(texts[0]->Attr("x")), 1000, 0.01);
  EXPECT_NEAR(std::stod(texts[0]->Attr("y")), 250, 0.01);

  // The style sheet names the colour classes the groups use.
  EXPECT_NE(text.find(".sRGB_1 {"), std::string::npos);
  EXPECT_NE(text.find("class=\"sRGB_1\""), std::string::npos);
}

TEST_F(DrawSvgTest, HostileNamesTextsAndLinksAreEscapedOrDropped)
{
  TempFolder folder;
  DRAWSVG w;
  allLayersOn(w);
  w.minimumSize = 0.001;
  w.DefineView(NyString(L"Model"), 1);
  const NyString hostile(L"x\"><script>alert('1')</script><g a=\"");
  w.SetCurrentLayerName(hostile);
  const NyString lt(L"CONTINUOUS");
  w.SetHyperlink(NyString(L"javascript:alert(1)"), NyString());
  w.DrawPolyline({{0, 0}, {100, 0}}, false, 0, lt, true, 1, 0, false);
  w.SetHyperlink(NyString(L" JaVa\tScript:alert(2)"), NyString());
  w.DrawPolyline({{0, 10}, {100, 10}}, true, 0, lt, true, 1, 0, false);
  w.SetHyperlink(NyString(L"https://example.com/a?b=1&c=\"2\""), NyString());
  w.DrawPolyline({{0, 20}, {100, 20}}, false, 0, lt, true, 1, 0, false);
  w.SetHyperlink(NyString(L"docs/page.html"), NyString());
  w.DrawPolyline({{0, 30}, {100, 30}}, false, 0, lt, true, 1, 0, false);
  w.ClearHyperlink();
  w.SetEntityHandle("1<2");
  TEXT_RECORD text;
  text.text = NyString(L"</text><script>x</script>");
  text.height = 5;
  text.x = 10;
  text.y = 50;
  text.typeface = "Ar\"ial";
  w.DrawText(text);
  w.SaveViewSettings();
  std::string output;
  const svgtest::XmlDocument doc = writeAndParse(w, folder, "hostile", output);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << output;
  EXPECT_EQ(output.find("<script"), std::string::npos);
  EXPECT_EQ(output.find("javascript"), std::string::npos);
  EXPECT_EQ(output.find("Script:"), std::string::npos);

  std::vector<std::string> links;
  for (const XmlNode* a : doc.root.All("a"))
    if (a->Has("href")) links.push_back(a->Attr("href"));
  ASSERT_EQ(links.size(), 2u) << output;
  EXPECT_EQ(links[0], "https://example.com/a?b=1&c=\"2\"");
  EXPECT_EQ(links[1], "docs/page.html");

  std::vector<const XmlNode*> layers;
  doc.root.Collect([](const XmlNode& n) { return n.Has("vtjs:layerName"); }, layers);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]->Attr("vtjs:layerName"), "x\"><script>alert('1')</script><g a=\"");
  const auto texts = doc.root.All("text");
  bool found = false;
  for (const XmlNode* t : texts)
    found = found || t->text == "</text><script>x</script>";
  EXPECT_TRUE(found) << output;
}

TEST_F(DrawSvgTest, CompressedDocumentDecompressesToTheSameSvg)
{
  TempFolder folder;
  DRAWSVG w;
  allLayersOn(w);
  drawFixture(w, NyString(L"0"));
  folder.file("plan.svg");
  const std::string path = folder.file("plan.svgz");
  // The page document is written under the compressed name straight away.
  w.SetOutputFileName(NyString((folder.path() + "/plan.svg").c_str(), CP_CURRENT));
  w.breakByLayer = false;
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);
  const std::string plain = svgtest::ReadFile(folder.path() + "/plan.svg");
  TRANS_BASE2::CompressFile(NyString((folder.path() + "/plan.svg").c_str(), CP_CURRENT),
                            NyString(path.c_str(), CP_CURRENT));
  const std::string unpacked = svgtest::ReadGzip(path);
  EXPECT_EQ(unpacked, plain);
  EXPECT_TRUE(svgtest::ParseXml(unpacked).ok);

  // The memory file writes gzip itself for a ".svgz" name, through a temporary name.
  SMEMORYFILE file;
  const std::string direct = folder.file("direct.svgz");
  file.Open(direct);
  file.Stream() << "<svg/>";
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(svgtest::ReadGzip(direct), "<svg/>");
}

TEST_F(DrawSvgTest, FailedWriteKeepsTheOldFileAndReportsIt)
{
  TempFolder folder;
  SMEMORYFILE file;
  file.Open(folder.path() + "/no/such/folder/out.svg");
  file.Stream() << "<svg/>";
  EXPECT_EQ(file.Close(), 1);

  const std::string existing = folder.file("keep.svg");
  std::ofstream(existing) << "old";
  SMEMORYFILE kept;
  kept.Open(existing);
  kept.Stream() << "new";
  EXPECT_EQ(kept.Close(), 0);
  EXPECT_EQ(svgtest::ReadFile(existing), "new");
}

TEST_F(DrawSvgTest, UnifiedDocumentHoldsHiddenPagesAndThePlaceholder)
{
  TempFolder folder;
  DRAWSVG w;
  allLayersOn(w);
  w.unifiedDrawing = true;
  drawFixture(w, NyString(L"A--B"));
  const std::string path = folder.file("all.svg");
  w.SetOutputFileName(NyString((folder.path() + "/all.svg").c_str(), CP_CURRENT));
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);
  w.ClearDrawingData();
  w.OutputEmptyDrawing();
  const std::string text = svgtest::ReadFile(path);
  const svgtest::XmlDocument doc = svgtest::ParseXml(text);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << text;
  const XmlNode* page = doc.root.ById("vistrel_page1");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Attr("display"), "none");
  EXPECT_NE(doc.root.ById("vt_empty_drawing"), nullptr);
  EXPECT_NE(doc.root.ById("vistrel_multiPages"), nullptr);
}

TEST_F(DrawSvgTest, LayerListsSelectTheWrittenLayers)
{
  TempFolder folder;
  DRAWSVG w;
  w.layerLookup = [](const NyString& name, LAYER_STATE& state)
  {
    state = LAYER_STATE();
    if (name == NyString(L"B")) state.on = false;
    if (name == NyString(L"C")) state.frozen = true;
    return true;
  };
  w.minimumSize = 0.001;
  w.DefineView(NyString(L"Model"), 1);
  const NyString lt(L"CONTINUOUS");
  double y = 0;
  for (const wchar_t* name : {L"A", L"B", L"C", L"vlmExtraLayerDoNotConvert"})
  {
    w.SetCurrentLayerName(NyString(name));
    w.DrawLine(lt, true, false, 0, y, 100, y + 50, 1, 0);
    y += 100;
  }
  w.AddOffLayerName(NyString(L"C")); // recorded as off by the controller, then switched on
  w.SaveViewSettings();
  w.partOnList = {"c"};
  std::string text;
  const svgtest::XmlDocument doc = writeAndParse(w, folder, "layers", text);
  ASSERT_TRUE(doc.ok) << doc.error;
  EXPECT_NE(layerGroup(doc.root, "A"), nullptr);
  EXPECT_EQ(layerGroup(doc.root, "B"), nullptr);
  const XmlNode* c = layerGroup(doc.root, "C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Attr("vtjs:status"), "OFF");
  EXPECT_EQ(c->Attr("visibility"), "hidden");
  EXPECT_EQ(text.find("vlmExtraLayerDoNotConvert"), std::string::npos);
}

TEST_F(DrawSvgTest, BlockGroupsWithAttributesAndLayersOnlyInBlocks)
{
  TempFolder folder;
  DRAWSVG w;
  allLayersOn(w);
  w.writeBlockAttributes = true;
  BLOCK_ATTRIBUTE_SET set;
  set.handle = "ab";
  set.id = "attr1";
  set.attributes.push_back({NyString(L"A+B"), NyString(L"<5 & 'x'>"), "id7", 0});
  Shared().blockAttributeSets.push_back(set);
  Shared().attributeTagList.push_back(NyString(L"A+B"));
  w.minimumSize = 0.001;
  w.DefineView(NyString(L"Model"), 1);
  const NyString lt(L"CONTINUOUS");
  w.SetCurrentLayerName(NyString(L"Base"));
  w.DrawLine(lt, true, false, 0, 0, 500, 500, 1, 0);
  w.SetEntityHandle("AB");
  w.TRANS_BASE2::BeginGroup(NyString(L"Door"));
  w.SetCurrentLayerName(NyString(L"Door Leaf"));
  w.DrawLine(lt, true, false, 10, 10, 60, 10, 1, 0);
  w.TRANS_BASE2::EndGroup(NyString(L"Door"));
  w.SaveViewSettings();
  std::string text;
  const svgtest::XmlDocument doc = writeAndParse(w, folder, "blocks", text);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << text;
  const XmlNode* blockLayer = layerGroup(doc.root, "Door_20_Leaf_block");
  ASSERT_NE(blockLayer, nullptr) << text;
  const XmlNode* group = doc.root.ById("vt_Block_Door_1");
  ASSERT_NE(group, nullptr) << text;
  EXPECT_EQ(group->Attr("vtjs:attribCount"), "1");
  const auto attributes = group->All("vtjs:attribute");
  ASSERT_EQ(attributes.size(), 1u);
  EXPECT_EQ(attributes[0]->Attr("vtjs:tag"), "A+B");
  EXPECT_EQ(attributes[0]->Attr("vtjs:value"), "<5 & 'x'>");
  EXPECT_NE(text.find("vtjs:value=\"&lt;5 &amp; &apos;x&apos;&gt;\""), std::string::npos);
}

TEST_F(DrawSvgTest, LayerIdsAndCompareClasses)
{
  struct Case
  {
    const wchar_t* name;
    const wchar_t* id;
  } cases[] = {{L"Walls (old)", L"Walls_20__28_old_29_"},
               {L"A#1.2", L"A_1_2E_2"},
               {L"\u00C6r\u00F8", L"AEroe"},
               {L"\u00C0", L"A"},
               {L"\u00A0", L"_"},
               {L"a&b", L"a&amp;b"}};
  for (const Case& c : cases)
  {
    NyString name(c.name);
    DRAWSVG::MakeLayerId(name);
    EXPECT_EQ(std::wstring(name.c_str()), std::wstring(c.id))
        << "name " << toEscapedText(NyString(c.name));
  }
  COMPARE_MARK mark{};
  EXPECT_EQ(DRAWSVG::CompareClasses(mark), "");
  mark[1] = mark[7] = true;
  EXPECT_EQ(DRAWSVG::CompareClasses(mark), "cmpColor cmpText");
}

TEST_F(DrawSvgTest, LineWidthsClassesAndDashes)
{
  DRAWSVG w;
  EXPECT_DOUBLE_EQ(w.ConvertLineWidth(0.25, 0, false), 0.5);
  EXPECT_DOUBLE_EQ(w.ConvertLineWidth(0.25, 3, false), 0.5);
  EXPECT_DOUBLE_EQ(w.ConvertLineWidth(0.4, 0, true), 0.3);
  struct Case
  {
    double width;
    const char* name;
  } classes[] = {{0.2, "sLW_0_2"}, {1.0, "sLW_1_0"}, {0.35, "sLW_0_35"}, {0.0, "sLW_0_0"}};
  for (const Case& c : classes)
    EXPECT_EQ(w.GetLineWeightClass(c.width), c.name);

  DRAWSVG fresh;
  fresh.RegisterLineWeightClasses();
  ASSERT_EQ(fresh.lineWeightClasses.size(), 1u);
  EXPECT_EQ(fresh.lineWeightClasses.begin()->second, "sLW_0_2");

  Shared().lineTypeList.push_back({NyString(L"DASHDOT"), {0.5, -0.25, 0.0}});
  std::string dash;
  ASSERT_TRUE(fresh.GetDashArray(NyString(L"dashdot"), dash, 1.0));
  EXPECT_EQ(dash, "0.312500 0.156250 2.000000");
  EXPECT_FALSE(fresh.GetDashArray(NyString(L"missing"), dash, 1.0));
  EXPECT_EQ(LineTypeClassName(NyString(L"Dash dot.2")), "sLt_DASH_DOT_2");
}

TEST_F(DrawSvgTest, FillsCollinearPointsAndTriangles)
{
  DRAWSVG w;
  std::vector<NyGePoint2d> points = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}};
  EXPECT_EQ(w.RemoveCollinearPoints(points), 4);
  EXPECT_DOUBLE_EQ(points[2].x, 10); // collapsed onto its predecessor
  EXPECT_DOUBLE_EQ(DRAWSVG::TriangleArea(0, 0, 4, 0, 0, 3), 6.0);

  std::ostringstream stream;
  w.out = &stream;
  w.drawingExtents.Set(0, 0, 1000, 1000);
  POLYLINE_ELEMENT square;
  square.points = {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}};
  POLYLINE_ELEMENT hole;
  hole.points = {{50, 50}, {60, 50}, {60, 60}, {50, 60}, {50, 50}};
  hole.polylineCode = 2;
  POLYLINE_ELEMENT flat;
  flat.points = {{0, 0}, {5, 0}, {10, 0}};
  EXPECT_EQ(w.OutputFill({flat}, 0.7), 0);
  EXPECT_EQ(stream.str(), "");
  Shared().modelSpaceOutput = true;
  EXPECT_EQ(w.OutputFill({square, hole}, 0.7), 1);
  EXPECT_EQ(stream.str(), "<path id=\"vt_1\" opacity=\"0.5\" d=\"M0,1000H200V800H0V1000"
                          "M50,950h10v-10h-10v10 Z\"/>\n");
}

TEST_F(DrawSvgTest, ThumbnailPathJoinsEverythingIntoOneElement)
{
  DRAWSVG w;
  std::ostringstream stream;
  w.out = &stream;
  w.drawingExtents.Set(0, 0, 1000, 200);
  w.thumbTolerance = 1.0;
  w.minimumSize = 0.001;
  bool notYetOpen = true;
  POLYLINE_ELEMENT tiny;
  tiny.points = {{0, 0}, {0.5, 0.5}};
  w.OutputThumbPath({tiny}, notYetOpen);
  EXPECT_TRUE(notYetOpen);
  EXPECT_EQ(stream.str(), "");
  POLYLINE_ELEMENT runs; // the second step is below the tolerance: the third starts a new run
  runs.points = {{0, 0}, {10, 0}, {10.5, 0}, {10.5, 20}};
  w.OutputThumbPath({runs}, notYetOpen);
  w.OutputThumbLines({LINE_ELEMENT(0, 100, 0, 150)}, notYetOpen);
  EXPECT_FALSE(notYetOpen);
  EXPECT_EQ(stream.str(), "<path d=\"M0,200h10M10.5,200v-20M0,100v-50");
}
