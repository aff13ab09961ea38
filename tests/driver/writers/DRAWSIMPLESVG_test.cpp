// Tests of the simplified SVG writer: page names, a fixed drawing written and read back with
// expat, the compact element writers and the width and dash rules.
#include "DRAWSIMPLESVG.h"

#include "CommonRoutines.h"
#include "DRAWSVG.h"
#include "SvgTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using svgtest::XmlNode;

namespace
{
class DrawSimpleSvgTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ResetWriterSharedForTesting();
    SvgState() = SvgShared();
  }
  void TearDown() override { ResetWriterSharedForTesting(); }

  static void allLayersOn(DRAWSIMPLESVG& w)
  {
    w.layerLookup = [](const NyString& name, LAYER_STATE& state)
    {
      state = LAYER_STATE();
      state.on = name != NyString(L"Off");
      return true;
    };
  }

  // A writer whose page origin is (0, 100) and whose stream is a string.
  static void onPage(DRAWSIMPLESVG& w, std::ostringstream& stream)
  {
    w.pageStream = &stream;
    w.drawingExtents.Set(0, 0, 1000, 100);
  }
};
} // namespace

TEST_F(DrawSimpleSvgTest, PagesAreNamedByViewKindAndFirstView)
{
  TempFolder folder;
  DRAWSIMPLESVG w;
  allLayersOn(w);
  w.minimumSize = 0.001;
  const NyString lt(L"CONTINUOUS");
  struct View
  {
    const wchar_t* name;
    int kind;
  } views[] = {{L"Model", 1}, {L"Empty", 4}, {L"A-1", 3}, {L"Front", 4}};
  for (const View& v : views)
  {
    w.ResetForDrawing(); // as the controller does before each view
    w.DefineView(NyString(v.name), v.kind);
    w.SetCurrentLayerName(NyString(L"Walls"));
    if (v.kind != 4 || std::wstring(v.name) != L"Empty")
      w.DrawLine(lt, true, false, 0, 0, 100, 50, 1, 0);
    w.SetViewWindow(0, 0, 100, 50);
    w.SaveViewSettings();
  }
  w.SetOutputFileName(NyString((folder.path() + "/plan.svg").c_str(), CP_CURRENT));
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);
  for (const char* name : {"plan.svg", "plan__Layout01.svg", "plan__View01.svg"})
  {
    const std::string text = svgtest::ReadFile(folder.file(name));
    ASSERT_FALSE(text.empty()) << name;
    const svgtest::XmlDocument doc = svgtest::ParseXml(text);
    EXPECT_TRUE(doc.ok) << name << ": " << doc.error << "\n" << text;
    EXPECT_NE(doc.root.ById("vt_main_drawing"), nullptr) << name;
  }
  EXPECT_FALSE(fileExists(folder.file("plan__View02.svg")));
}

TEST_F(DrawSimpleSvgTest, LayerSelectionAndColourGroups)
{
  TempFolder folder;
  DRAWSIMPLESVG w;
  allLayersOn(w);
  w.minimumSize = 0.001;
  w.DefineView(NyString(L"Model"), 1);
  const NyString lt(L"CONTINUOUS");
  w.SetCurrentLayerName(NyString(L"On"));
  w.SetColor(1);
  w.DrawPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true, 0, lt, true, 1, 0, false);
  w.DrawCircle(false, lt, true, false, 50, 50, 10, 1, 0);
  TEXT_RECORD text;
  text.text = NyString(L"a<b & \"c\"");
  text.height = 5;
  text.x = 20;
  text.y = 20;
  text.widthFactor = 0.9;
  w.DrawText(text);
  w.SetCurrentLayerName(NyString(L"Off"));
  w.DrawLine(lt, true, false, 0, 90, 90, 90, 1, 0);
  w.SaveViewSettings();
  w.SetOutputFileName(NyString((folder.path() + "/s.svg").c_str(), CP_CURRENT));
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);
  const std::string out = svgtest::ReadFile(folder.file("s.svg"));
  const svgtest::XmlDocument doc = svgtest::ParseXml(out);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << out;
  const auto groups = doc.root.All("g");
  int fills = 0, strokes = 0;
  for (const XmlNode* g : groups)
  {
    if (g->Attr("fill") == "#F00" && g->Attr("stroke") == "none" && g->Has("opacity")) ++fills;
    if (g->Attr("stroke") == "#F00" && g->Attr("fill") == "none") ++strokes;
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(strokes, 1); // the line on the layer that is off is not written
  ASSERT_EQ(doc.root.All("circle").size(), 1u);
  const auto texts = doc.root.All("text");
  bool found = false;
  for (const XmlNode* t : texts)
    found = found || t->text == "a<b & \"c\"";
  EXPECT_TRUE(found) << out;
}

TEST_F(DrawSimpleSvgTest, CompactPathsLinesAndFills)
{
  DRAWSIMPLESVG w;
  std::ostringstream stream;
  onPage(w, stream);
  w.drawingExtents.Set(0, 0, 1000, 200);
  POLYLINE_ELEMENT a;
  a.points = {{0, 0}, {10, 0}, {10, 5}};
  a.continuous = 1;
  POLYLINE_ELEMENT b;
  b.points = {{20, 0}, {20, 150}};
  b.continuous = 1;
  w.OutputPath({a, b});
  EXPECT_EQ(stream.str(), "<path id=\"vt_1\" class=\"ZW\" d=\"M0,200h10v-5M20,200V50\" />\n");

  stream.str("");
  LINE_ELEMENT l1(0, 0, 5, 0), l2(5, 0, 5, 150);
  l1.continuous = l2.continuous = 1;
  w.OutputLines({l1, l2});
  EXPECT_EQ(stream.str(), "<path id=\"vt_2\" class=\"ZW\" d=\"M0,200h5V50\" />\n");

  stream.str("");
  w.drawingExtents.Set(0, 0, 1000, 100);
  POLYLINE_ELEMENT square;
  square.points = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
  POLYLINE_ELEMENT thin;
  thin.points = {{0, 0}, {1, 0}, {2, 0.004}};
  w.OutputFill({thin, square});
  EXPECT_EQ(stream.str(), "<path id=\"vt_3\" d=\"M0,100l50,-0l0,-50l-50,-0 Z \"/>\n");
  EXPECT_DOUBLE_EQ(w.minimumSize, 0.001);
}

TEST_F(DrawSimpleSvgTest, ArcsCirclesPointsAndTexts)
{
  DRAWSIMPLESVG w;
  std::ostringstream stream;
  onPage(w, stream);
  ARC_ELEMENT arc(10, 10, 5, 0, 90);
  arc.continuous = 1;
  w.OutputArcs({arc});
  EXPECT_EQ(stream.str(), "<path id=\"vt_1\" class=\" ZW\" d=\"M15,90A 5 5 0 0 0 10 85\" />\n");

  stream.str("");
  w.groupColor = "#F00";
  std::vector<CIRCLE_ELEMENT> circles = {CIRCLE_ELEMENT::Circle(20, 30, 2.5),
                                         CIRCLE_ELEMENT::Circle(0, 0, 0.25)};
  circles[0].continuous = 1;
  circles[0].filled = 1;
  EXPECT_TRUE(w.OutputCircles(circles));
  EXPECT_EQ(stream.str(), "<circle id=\"vt_2\" class=\"ZW\" fill=\"#F00\" cx=\"20\" cy=\"70\" "
                          "r=\"2.5\" />\n");
  EXPECT_TRUE(circles[1].written);

  stream.str("");
  TEXT_ELEMENT t;
  t.x = 10;
  t.y = 20;
  t.text = NyString(L"A<B");
  t.widthFactor = 0.9;
  w.OutputTextItems({t});
  EXPECT_EQ(stream.str(), "<text id=\"vt_3\" x=\"10\" y=\"80\" >A&lt;B</text>\n");

  stream.str("");
  w.OutputPoints({{1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(svgtest::PathNumbers(stream.str()).size(), 1u + 9u); // id, then x, y, h per dot
}

TEST_F(DrawSimpleSvgTest, WidthClassesAndDashArrays)
{
  DRAWSIMPLESVG w;
  w.BuildLineWidthClasses();
  ASSERT_EQ(w.lineWeightClasses.size(), 1u);
  EXPECT_EQ(w.lineWeightClasses.begin()->second, "sLW_0_2");
  EXPECT_EQ(w.LineWidthClassName(2.0), "sLW_2_0");
  w.dashScaleFactor = 4.5;
  Shared().lineTypeList.push_back({NyString(L"DOTTED"), {0.5, 0.0, -0.25}});
  std::string dash;
  ASSERT_TRUE(w.LineTypeDashArray(NyString(L"dotted"), dash, 4.5));
  EXPECT_EQ(dash, "3.600000 0.400000 1.800000");
  EXPECT_FALSE(w.LineTypeDashArray(NyString(L"other"), dash, 1));
}
