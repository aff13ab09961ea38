// Tests of the vector writer base: units, colours, element store, drawing operations, texts,
// the fit onto the page, coordinate texts, page sizes, compression and the font map.
#include "TRANS_BASE2.h"

#include "SvgTestSupport.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <fstream>
#include <set>

namespace
{
class TransBase2Test : public ::testing::Test
{
protected:
  void SetUp() override { ResetWriterSharedForTesting(); }
  void TearDown() override { ResetWriterSharedForTesting(); }

  // A writer with a view defined, ready to receive primitives.
  static void startView(TRANS_BASE2& w, const wchar_t* layer = L"0")
  {
    w.DefineView(NyString(L"Model"), 1);
    w.SetCurrentLayerName(NyString(layer));
  }
  static ELEMENT_LISTS& firstLists(TRANS_BASE2& w)
  {
    return w.views.front().layers.front().colours.front();
  }
};

// A writer that can add colours, as every derived writer can.
class AddingWriter : public TRANS_BASE2
{
public:
  bool CanAddColors() override { return true; }
};
} // namespace

TEST_F(TransBase2Test, InsertionUnitsNamesAndFactors)
{
  TRANS_BASE2 w;
  struct Case
  {
    int units;
    const char* name;
    double inches;
  } cases[] = {
      {1, "Inches", 1.0},         {2, "Feet", 12.0},           {4, "Millimeters", 0.0393701},
      {7, "Kilometers", 39370.1}, {12, "Nanometers", 39370.1}, {10, "Yards", 36.0}};
  for (const Case& c : cases)
  {
    EXPECT_DOUBLE_EQ(w.SetInsertionUnits(c.units), c.inches) << "INSUNITS " << c.units;
    EXPECT_EQ(w.GetInsertionUnitsName(), c.name) << "INSUNITS " << c.units;
  }
  w.SetLinearUnitsFormat(2);
  EXPECT_EQ(w.GetLinearUnitsFormatName(), "Decimal");
  w.SetLinearUnitsFormat(0);
  EXPECT_EQ(w.GetLinearUnitsFormatName(), "Decimal"); // the name given before
  EXPECT_EQ(TRANS_BASE2::UnitsAbbreviationFor(6, 0), "m");
  EXPECT_EQ(TRANS_BASE2::UnitsAbbreviationFor(0, 1), "mm");
  EXPECT_EQ(TRANS_BASE2::UnitsAbbreviationFor(0, 0), "in");
}

TEST_F(TransBase2Test, ColourNamesAndHexTexts)
{
  TRANS_BASE2 w;
  w.SetColorTableEntry(20, 12, 34, 56); // appended at the end
  const int added = static_cast<int>(w.colorTable.size()) - 1;
  w.SetColorTableEntry(added, 255, 128, 0);
  struct Case
  {
    int index;
    bool plain;
    const char* name;
    const char* hex;
  } cases[] = {{0, false, "black", "#000"},
               {1, false, "red", "#F00"},
               {7, false, "white", "#FFF"},
               {8, false, "rgb(192,192,192)", "#C0C0C0"},
               {added, false, "rgb(255,128,0)", "#FF8000"},
               {-3, false, "black", "#FFF"},
               {255, false, "white", "#000"},
               {254, true, "grey", "#FFF"}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(w.GetColorName(c.index, c.plain), c.name) << "index " << c.index;
    EXPECT_EQ(w.GetColorHex(c.index), c.hex) << "index " << c.index;
  }
  w.SetBackgroundLevel(0);
  EXPECT_EQ(w.GetColorHex(300), "#000"); // outside the table: the background
  w.SetColorOutputMode(1);
  EXPECT_EQ(w.GetColorName(1, false), "black");
  EXPECT_EQ(w.GetColorHex(0), "#000");
  EXPECT_EQ(w.GetColorHex(1), "#FFF");
}

TEST_F(TransBase2Test, SetColorSwapsBackgroundAndMapsGreys)
{
  AddingWriter w;
  w.SetColorMode(1000); // the fixed palette
  ASSERT_EQ(w.colorTable.size(), 256u);
  EXPECT_EQ(w.backgroundColorIndex, 225);
  EXPECT_EQ(w.foregroundColorIndex, 0);
  EXPECT_EQ(w.currentColor, 0);
  w.SetColor(255);
  EXPECT_EQ(w.currentColor, 225);
  EXPECT_TRUE(w.colorSwapped);
  w.SetColor(225);
  EXPECT_EQ(w.currentColor, 0);
  EXPECT_FALSE(w.colorSwapped);
  w.SetColor(253); // a loaded table keeps the index
  EXPECT_EQ(w.currentColor, 253);

  AddingWriter plain; // no table loaded: the greys become RGB colours
  const int index = plain.SetColor(253);
  ASSERT_GE(index, 16);
  EXPECT_EQ(plain.colorTable[static_cast<size_t>(index)].red, 137);
  EXPECT_EQ(plain.currentColor, index);

  TRANS_BASE2 fixed; // cannot add: the nearest entry, the first of equal distances
  fixed.SetColorTableEntry(7, 0, 0, 0);
  EXPECT_EQ(fixed.SetColorRGB(10, 10, 10), 0);
}

TEST_F(TransBase2Test, ContrastRequestPicksTheOppositeOfEntrySeven)
{
  AddingWriter w; // entry 7 is white
  Shared().contrastRequest = true;
  w.SetColor(3);
  EXPECT_EQ(w.currentColor, 0); // black
  EXPECT_TRUE(Shared().contrastRequest);
  w.SetColor(7);
  EXPECT_EQ(w.currentColor, 0);
  EXPECT_FALSE(Shared().contrastRequest);
}

TEST_F(TransBase2Test, KeepColorsSwapsBlackAndWhiteOncePerProcess)
{
  TRANS_BASE2 first;
  first.SetKeepColors(false);
  EXPECT_EQ(first.colorTable[0].red, 255);
  EXPECT_EQ(first.colorTable[7].red, 0);
  TRANS_BASE2 second;
  second.SetKeepColors(false);
  EXPECT_EQ(second.colorTable[0].red, 0);
}

TEST_F(TransBase2Test, SetAttributesChoosesLayerAndColourHolders)
{
  TRANS_BASE2 w;
  startView(w, L"Wall");
  w.SetColor(1);
  w.SetAttributes();
  w.SetAttributes();
  w.SetColor(2);
  w.SetAttributes();
  w.SetCurrentLayerName(NyString(L"WALL"));
  w.SetAttributes();
  const VIEW_ENTRY& view = w.views.front();
  ASSERT_EQ(view.layers.size(), 2u); // names compare with case
  EXPECT_EQ(view.layers.front().colours.size(), 2u);
  EXPECT_EQ(view.layers.front().colours.front().colorIndex, 1);

  // A NODE_ layer switches text off and keeps the holder that was current.
  ELEMENT_LISTS* before = w.currentLists;
  w.SetCurrentLayerName(NyString(L"NODE_Pump"));
  w.SetAttributes();
  EXPECT_TRUE(w.suppressText);
  EXPECT_EQ(w.currentLists, before);
  EXPECT_EQ(w.views.front().layers.size(), 2u);
}

TEST_F(TransBase2Test, LinesBelowMinimumSizeAndRepeatsAreDropped)
{
  TRANS_BASE2 w; // minimum size 15.1
  startView(w);
  const NyString lt(L"CONTINUOUS");
  w.DrawLine(lt, true, false, 0, 0, 10, 10, 1, 0);
  w.DrawLine(lt, true, false, 0, 0, 20, 0, 1, 0);
  w.DrawLine(lt, true, false, 0, 0, 20, 0, 1, 0);
  ASSERT_EQ(firstLists(w).lines.size(), 1u);
  for (int i = 1; i <= 5; ++i) // five more distinct lines push the first one out
    w.DrawLine(lt, true, false, 0, 100.0 * i, 20, 100.0 * i, 1, 0);
  w.DrawLine(lt, true, false, 0, 0, 20, 0, 1, 0);
  EXPECT_EQ(firstLists(w).lines.size(), 7u);
}

TEST_F(TransBase2Test, ArcsCirclesAndEllipses)
{
  TRANS_BASE2 w;
  w.minimumSize = 1.0;
  startView(w);
  const NyString lt(L"CONTINUOUS");
  struct Case
  {
    double start, end, storedStart, storedEnd;
  } arcs[] = {{-90, 90, -90, 90}, {300, 30, -60, 30}, {10, 20, 10, 20}};
  for (const Case& c : arcs)
    w.DrawArc(lt, true, false, 0, 0, 5, c.start, c.end, 1, 0);
  const ELEMENT_LISTS& lists = firstLists(w);
  ASSERT_EQ(lists.arcs.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
  {
    EXPECT_DOUBLE_EQ(lists.arcs[i].startAngle, arcs[i].storedStart) << "arc " << i;
    EXPECT_DOUBLE_EQ(lists.arcs[i].endAngle, arcs[i].storedEnd) << "arc " << i;
  }
  // A circle of exactly the minimum size grows the extents but is not stored.
  w.DrawCircle(false, lt, true, false, 100, 100, 1.0, 1, 0);
  EXPECT_TRUE(firstLists(w).circles.empty());
  EXPECT_DOUBLE_EQ(w.drawingExtents.maxX, 101.0);
  // The base cannot write ellipses: a closed polyline of 65 points.
  w.DrawEllipse(lt, true, false, 0, 0, 0, 0, 10, 5, 0, 0, 0.5, 1, 0);
  ASSERT_EQ(firstLists(w).polylines.size(), 1u);
  EXPECT_EQ(firstLists(w).polylines[0].points.size(), 65u);
  EXPECT_EQ(firstLists(w).polylines[0].closed, 1);
}

TEST_F(TransBase2Test, PolylinesKeepTheirLastPointAndRecordViewportFrames)
{
  TRANS_BASE2 w;
  startView(w);
  const NyString lt(L"CONTINUOUS");
  w.DrawPolyline({{0, 0}, {0.00001, 0}, {0.00002, 0.00001}}, false, 0, lt, true, 1, 0, false);
  ASSERT_EQ(firstLists(w).polylines.size(), 1u);
  EXPECT_EQ(firstLists(w).polylines[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(firstLists(w).polylines[0].points[1].x, 0.00002);

  w.SetEntityClassName("acdbviewport");
  w.DrawPolyline({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}}, true, 1, lt, true, 1, 0, false);
  ASSERT_EQ(w.viewportFrames.size(), 1u);
  EXPECT_DOUBLE_EQ(w.viewportFrames[0].maxY, 30);
  ASSERT_EQ(firstLists(w).fills.size(), 1u);
  EXPECT_EQ(firstLists(w).fills[0].closed, 1);
  EXPECT_EQ(firstLists(w).fills[0].polylineCode, 1);
}

TEST_F(TransBase2Test, FlushPathMakesALineAndAFill)
{
  TRANS_BASE2 w;
  startView(w);
  w.SetAttributes();
  w.pendingPathPoints = {{0, 0}, {5, 5}};
  w.pendingFillPoints = {{0, 0}, {5, 0}, {5, 5}};
  EXPECT_EQ(w.FlushPath(NyString(L"X"), true, false, 1, 0), 1);
  EXPECT_EQ(firstLists(w).lines.size(), 1u);
  EXPECT_EQ(firstLists(w).fills.size(), 1u);
  EXPECT_TRUE(firstLists(w).lines[0].linetype.isEmpty());
  EXPECT_TRUE(w.pendingPathPoints.empty() && w.pendingFillPoints.empty());
  EXPECT_EQ(w.FlushPath(NyString(), true, false, 1, 0), 0);
}

TEST_F(TransBase2Test, GroupsKeepTheirOwnLayersAndRestoreTheOuterHolder)
{
  TRANS_BASE2 w;
  startView(w, L"A");
  w.SetColor(3);
  w.SetAttributes();
  w.BeginGroup(NyString(L"Door"));
  w.SetCurrentLayerName(NyString(L"B"));
  w.DrawCircle(false, NyString(L"C"), true, false, 0, 0, 100, 1, 0);
  w.EndGroup(NyString(L"Door"));
  const VIEW_ENTRY& view = w.views.front();
  ASSERT_EQ(view.groups.size(), 1u);
  EXPECT_EQ(view.groups.front().layers.front().layerName, NyString(L"B"));
  EXPECT_EQ(view.layers.size(), 1u);
  EXPECT_EQ(w.currentLayerName, NyString(L"A"));
  EXPECT_EQ(w.currentColor, 3);
}

TEST_F(TransBase2Test, TextsAreFiledUnderFontsAndRewritten)
{
  TRANS_BASE2 w;
  w.defaultFontName = "arial";
  startView(w);
  struct Case
  {
    const wchar_t* text;
    const wchar_t* stored; // null: dropped
  } cases[] = {{L"XREF drawing1.dwg", nullptr},
               {L"", nullptr},
               {L"drawing1.dwg", L"drawing1.dwg"},
               {L"C:\\dir\\file", L"C:\\\\dir\\\\file"},
               {L"50\\U+00B0", L"50\\u00B0"},
               {L"It\\'s", L"It's"},
               {L"''quoted''", L"\"quoted\""},
               {L"Brand\\M+19900", L"Brand\\u2122"},
               {L"\t", L"\t"}};
  std::vector<std::wstring> expected;
  for (const Case& c : cases)
  {
    TEXT_RECORD r;
    r.text = NyString(c.text);
    r.height = 2.5;
    w.DrawText(r);
    if (c.stored) expected.push_back(c.stored);
  }
  const FONT_ENTRY& font = firstLists(w).fonts.front();
  ASSERT_EQ(font.texts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(std::wstring(font.texts[i].text.c_str()), expected[i]) << "text " << i;

  // Same typeface and height share an entry; another height, or TXT, gets its own.
  TEXT_RECORD r;
  r.text = NyString(L"a");
  r.typeface = "TXT";
  r.height = 2.5;
  w.DrawText(r);
  r.height = 5;
  w.DrawText(r);
  EXPECT_EQ(firstLists(w).fonts.size(), 2u);
  EXPECT_EQ(firstLists(w).fonts.front().fontName, "arial");

  // Below the minimum text height nothing is stored and the extents stay.
  w.minimumTextHeight = 10;
  const BOX2D before = w.drawingExtents;
  r.height = 1;
  r.x = 1000;
  w.DrawText(r);
  EXPECT_DOUBLE_EQ(w.drawingExtents.maxX, before.maxX);
}

TEST_F(TransBase2Test, TextExtentEstimate)
{
  TRANS_BASE2 w;
  startView(w);
  TEXT_RECORD r;
  r.text = NyString(L"ab.cd.efgh");
  r.height = 1;
  w.DrawText(r);
  EXPECT_NEAR(w.drawingExtents.maxX, 0.67 * 9, 1e-9);
  EXPECT_NEAR(w.drawingExtents.maxY, 0.8, 1e-9);
}

TEST_F(TransBase2Test, ViewsAreFoundWithCaseAndCreatedWithout)
{
  TRANS_BASE2 w;
  EXPECT_EQ(w.DefineView(NyString(L"PLAN"), 4), 1);
  EXPECT_EQ(w.DefineView(NyString(L"Plan"), 4), 0);
  w.DefineView(NyString(L"Other"), 4);
  w.DefineView(NyString(L"Plan"), 4);
  EXPECT_EQ(w.views.size(), 3u);
  w.DefineView(NyString(L"PLAN"), 4);
  EXPECT_EQ(w.views.size(), 3u);
}

TEST_F(TransBase2Test, FitPutsTheDrawingOnThePageCentred)
{
  TRANS_BASE2 w;
  w.minimumSize = 0.001;
  startView(w);
  w.DrawLine(NyString(), true, false, 100, 200, 1100, 700, 1, 0);
  w.DrawCircle(false, NyString(), true, false, 600, 450, 10, 1, 0);
  w.SetViewWindow(100, 200, 1100, 700);
  w.SaveViewSettings();
  w.FitViewsAndOutput(1);
  const ELEMENT_LISTS& lists = firstLists(w);
  // s = 2.5, frame (0, 625, 2500, 1875).
  EXPECT_NEAR(lists.lines[0].x0, 0, 1e-9);
  EXPECT_NEAR(lists.lines[0].y0, 625, 1e-9);
  EXPECT_NEAR(lists.lines[0].x1, 2500, 1e-9);
  EXPECT_NEAR(lists.lines[0].y1, 1875, 1e-9);
  EXPECT_NEAR(lists.circles[0].radius, 25, 1e-9);
  EXPECT_NEAR(w.views.front().viewBox.minY, 625, 1e-9);
  EXPECT_NEAR(w.viewScale, 2.5, 1e-9);

  // A view that received nothing is left alone.
  w.DefineView(NyString(L"Empty"), 4);
  w.SaveViewSettings();
  EXPECT_TRUE(TRANS_BASE2::IsViewEmpty(w.views.back()));
}

TEST_F(TransBase2Test, CoordinateTexts)
{
  TRANS_BASE2 w;
  struct Case
  {
    double value;
    const char* text;
  } cases[] = {{3, "3"},     {3.1, "3.1"},   {3.14159, "3.14"}, {0.05, "0.05"},  {-0.001, "-0"},
               {2.999, "3"}, {12.5, "12.5"}, {100, "100"},      {1e300, nullptr}};
  for (const Case& c : cases)
  {
    const std::string x = w.p2x(c.value);
    const std::string y = w.p2y(c.value);
    if (c.text) EXPECT_EQ(x, c.text) << c.value;
    EXPECT_EQ(x, y);
  }
}

TEST_F(TransBase2Test, PaperSizesPagesAndScales)
{
  double width = 0, height = 0;
  ASSERT_TRUE(TRANS_BASE2::GetPaperSize(10, 1016, 0, width, height));
  EXPECT_DOUBLE_EQ(width, 210);
  EXPECT_DOUBLE_EQ(height, 297);
  ASSERT_TRUE(TRANS_BASE2::GetPaperSize(10, 1007, 1, width, height));
  EXPECT_NEAR(width, 841.8897637795277, 1e-9);
  EXPECT_NEAR(height, 595.2755905511812, 1e-9);
  ASSERT_TRUE(TRANS_BASE2::GetPaperSize(1, 1007, 0, width, height));
  EXPECT_DOUBLE_EQ(width, 612);
  width = height = -1;
  EXPECT_FALSE(TRANS_BASE2::GetPaperSize(19, 1016, 0, width, height));
  EXPECT_EQ(width, -1);

  TRANS_BASE2 w;
  w.drawingExtents.Set(0, 0, 10, 10);
  w.SetPaperSizeCode(1);
  ASSERT_TRUE(w.GetWriterPaperSize(width, height));
  EXPECT_DOUBLE_EQ(width, 11); // square: landscape

  EXPECT_EQ(w.AddPage(NyString(L"Layout1"), NyString(L"/tmp/out/plan__Layout1.svg")), 1);
  w.AddPage(NyString(L"ab"), NyString(L"ab"));
  EXPECT_EQ(w.GetPageFile(0), NyString(L"plan__Layout1.svg"));
  EXPECT_EQ(w.GetPageFile(1), NyString(L"ab"));
  EXPECT_TRUE(w.GetPageName(5).isEmpty());
  NyString file(L"C:/x/PLAN__LAYOUT1.SVG");
  EXPECT_EQ(w.FindPageByFile(file), 0);
  EXPECT_EQ(w.FindPageIndex(NyString(L"ab")), 1);

  w.SetLineWidthScale(0.005);
  EXPECT_DOUBLE_EQ(w.GetLineWidthScale(), 0.01);
  w.SetOutputFileName(NyString(L"/data/plan.rev.svg"));
  EXPECT_EQ(w.baseFileName, NyString(L"/data/plan.rev"));
  w.SetOutputFileName(NyString(L"/other/x.svg"));
  EXPECT_EQ(w.baseFileName, NyString(L"/data/plan.rev"));
}

TEST_F(TransBase2Test, CompressFileWritesAReadableGzip)
{
  TempFolder folder;
  const std::string source = folder.file("page.svg");
  const std::string target = folder.file("page.svgz");
  const std::string text(5000, 'x');
  std::ofstream(source) << text;
  TRANS_BASE2::CompressFile(NyString(source.c_str(), CP_CURRENT),
                            NyString(target.c_str(), CP_CURRENT));
  EXPECT_EQ(svgtest::ReadGzip(target), text);
  EXPECT_GT(TRANS_BASE2::GetFileSize(target), 0);
  EXPECT_EQ(TRANS_BASE2::GetFileSize(folder.path() + "/missing"), 0);
}

TEST_F(TransBase2Test, FontMapFileAndLookups)
{
  TempFolder folder;
  const std::string map = folder.file("qv_font_map.txt");
  folder.file("qv_unmapped_fonts.txt");
  std::ofstream(map) << "  [MAP]  \n"
                        "romans.shx ==> Arial @0.9,1.1\n"
                        "txt.shx ==> Courier New @0.8\n"
                        "A ==> B@\n"
                        "C ==> D@,2\n"
                        "romans.shx ==> Other\n"
                        "no arrow here @3\n"
                        "[stroke]xyz\n"
                        "SIVAN.SHX\n";
  Shared().programFolder = folder.path() + "/";
  TRANS_BASE2 w;
  struct Case
  {
    const wchar_t* key;
    const wchar_t* target;
    double f1, f2;
  } cases[] = {{L"romans.shx", L"Arial", 0.9, 1.1},
               {L"txt.shx", L"Courier New", 0.8, 0.8},
               {L"A", L"B", 1.0, 1.0},
               {L"C", L"D", 1.0, 2.0}};
  ASSERT_EQ(w.fontMap.size(), 4u);
  for (const Case& c : cases)
  {
    NyString alternate;
    double f1 = 0, f2 = 0;
    ASSERT_TRUE(w.FindMappedFont(NyString(c.key), alternate, f1, f2)) << "key " << c.key;
    EXPECT_EQ(alternate, NyString(c.target));
    EXPECT_DOUBLE_EQ(f1, c.f1);
    EXPECT_DOUBLE_EQ(f2, c.f2);
  }
  NyString none;
  double f1, f2;
  EXPECT_FALSE(w.FindMappedFont(NyString(L"ROMANT.SHX"), none, f1, f2));
  ASSERT_EQ(w.strokeFonts.size(), 1u);
  EXPECT_EQ(w.IsStrokeFont(NyString(L" /fonts/Sivan.shx ")), 1);
  EXPECT_EQ(w.IsStrokeFont(NyString()), 0);
}

TEST_F(TransBase2Test, UnmappedFontListIsWrittenWhenTheWriterEnds)
{
  TempFolder folder;
  const std::string list = folder.file("qv_unmapped_fonts.txt");
  Shared().programFolder = folder.path() + "/";
  UnmappedFonts().clear();
  {
    TRANS_BASE2 w;
  }
  EXPECT_EQ(svgtest::ReadFile(list), "No unmapped fonts in CAD file\n");
  UnmappedFonts().push_back(NyString(L"Frutiger"));
  {
    TRANS_BASE2 w;
  }
  EXPECT_EQ(svgtest::ReadFile(list), "Frutiger\n");
  UnmappedFonts().clear();
}

TEST_F(TransBase2Test, ViewportsMarkedHandlesAndLayerLists)
{
  TRANS_BASE2 w;
  EXPECT_EQ(w.AddViewport(1, 2.0, 10, 10, 0, 0), 0);
  EXPECT_EQ(w.AddViewport(3, 1.0, 0, 0, 1, 1), 1);
  EXPECT_EQ(w.viewports.size(), 1u);
  double scale;
  NyGePoint2d a, b;
  ASSERT_EQ(w.GetViewport(1, scale, a, b), 0);
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_FALSE(w.SetCurrentViewport(2));
  EXPECT_TRUE(w.SetCurrentViewport(1));

  double value;
  w.MarkHandle(0x2A, 3.5);
  EXPECT_FALSE(w.GetMarkedValue("2a", value)); // not switched on
  w.markHandleValues = true;
  w.MarkHandle(0x2A, 3.5);
  ASSERT_TRUE(w.GetMarkedValue("2a", value));
  EXPECT_DOUBLE_EQ(value, 3.5);

  EXPECT_FALSE(w.IsHandledLayer(NyString(L"Walls")));
  w.SetHandledLayers(NyString(L"walls;doors"));
  EXPECT_TRUE(w.IsHandledLayer(NyString(L"Walls")));
  NyArray<NyString> hidden;
  hidden.append(NyString(L"X|Y"));
  w.AddHiddenLayerNames(hidden);
  w.AddHiddenLayerNames(hidden);
  EXPECT_EQ(w.hiddenLayerNames.length(), 1);
  EXPECT_TRUE(w.IsHiddenLayerName(NyString(L"X|Y")));
}

TEST_F(TransBase2Test, RoomAndTextLayerLists)
{
  TRANS_BASE2 w;
  w.SetRoomLayers(NyString(L"Rooms;Areas"));
  w.SetTextLayers(NyString(L"Names"));
  const std::set<std::pair<std::string, std::string>> pairs = {{"ROOMS", "NAMES"},
                                                               {"AREAS", "NAMES"}};
  EXPECT_EQ(w.roomTextPairs, pairs);
  w.SetLayersOff(NyString(L"A;;B"));
  EXPECT_EQ(w.layersOffList, (std::vector<std::string>{"A", "", "B"}));

  struct Case
  {
    std::string name, id, display;
  } cases[] = {{"Room 1.01", "Room_1.01", "Room 1.01"},
               {"Room 1.01", "Room_1.01_", "Room 1.01"},
               {"A\tB", "A_B", "A_B"},
               {"caf\xE9", "caf_", "caf\xE9"},
               {"caf&#x00E9;s", "caf_s", "caf&#x00E9;s"}};
  for (const Case& c : cases)
  {
    std::string id, display;
    w.MakeRoomName(c.name, id, display, true);
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_EQ(display, c.display) << c.name;
  }
}

TEST_F(TransBase2Test, RoomLayerFileLinksOutlinesToTheirTexts)
{
  TempFolder folder;
  TRANS_BASE2 w;
  w.SetOutputFileName(NyString((folder.path() + "/plan.svg").c_str(), CP_CURRENT));
  w.SetInputFileName(NyString(L"C:\\in\\plan \"1\".dwg"));
  w.SetRoomLayers(NyString(L"Rooms"));
  w.SetTextLayers(NyString(L"Names"));
  w.markHandleValues = true;
  startView(w, L"Rooms");
  w.minimumSize = 0.001;
  const NyString lt(L"CONTINUOUS");
  // Two outlines around the same room text, and a third text that no outline contains.
  w.SetEntityHandle("A1");
  w.MarkHandle(0xA1, 1234.567);
  w.DrawPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false, 0, lt, true, 1, 0, false);
  w.SetEntityHandle("A2");
  w.MarkHandle(0xA2, 12.5);
  w.DrawPolyline({{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}, false, 0, lt, true, 1, 0, false);
  w.SetCurrentLayerName(NyString(L"Names"));
  for (const auto& t : {std::make_pair(5.0, L"R101"), std::make_pair(50.0, L"Lobby")})
  {
    TEXT_RECORD r;
    r.text = NyString(t.second);
    r.x = r.y = t.first;
    r.height = 1;
    r.roomIdCandidate = 1;
    w.DrawText(r);
  }
  w.WriteRoomLayerFile();
  const std::string text = svgtest::ReadFile(folder.path() + "/plan.rl.json");
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.HasParseError()) << text;
  EXPECT_STREQ(doc["details"]["Input File"].GetString(), "C:\\in\\plan \"1\".dwg");
  const rapidjson::Value& linked = doc["Linked"];
  ASSERT_EQ(linked.Size(), 2u) << text;
  EXPECT_STREQ(linked[0]["Name"].GetString(), "R101");
  EXPECT_STREQ(linked[1]["Name"].GetString(), "R101_Dupe_1");
  EXPECT_NE(text.find("\"Area\" : 1235,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Area\" : 12.50,"), std::string::npos) << text;
  ASSERT_TRUE(doc["Unlinked"].IsArray());
  ASSERT_EQ(doc["Unlinked"].Size(), 1u);
  EXPECT_STREQ(doc["Unlinked"][0].GetString(), "Lobby");
  EXPECT_EQ(firstLists(w).polylines[0].roomName, "R101");
  EXPECT_EQ(firstLists(w).polylines[0].roomLinked, 1);
}

TEST_F(TransBase2Test, CsvListOfWrittenElements)
{
  TempFolder folder;
  TRANS_BASE2 w;
  w.SetOutputFileName(NyString((folder.path() + "/plan.svg").c_str(), CP_CURRENT));
  w.WriteCsvLine(16, "2E", "", "AcDbLine"); // not asked for: nothing
  w.SetHandleAllLayers();
  w.WriteCsvLine(17, "2F", "", "AcDbLine");
  w.currentGroupName = NyString(L"Door \"A\"");
  w.groupCounter = 3;
  w.WriteCsvLine(18, "30", "2F", "AcDbCircle");
  w.CloseCsv();
  EXPECT_EQ(svgtest::ReadFile(folder.path() + "/plan.csv"),
            "vt_17,2F,,Line,\"\"\nvt_18,30,2F,Circle,\"Door \"\"A\"\"_3\"\n");
}
