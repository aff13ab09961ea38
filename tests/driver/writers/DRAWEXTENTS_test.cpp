// Tests of the extents writer: output name, the views block read back as JSON, model-space
// detection and the multiline-text contents rule; and the choice of writer by format code.
#include "DRAWEXTENTS.h"

#include "CommonRoutines.h"
#include "SvgTestSupport.h"
#include "../../Kernel/NyTestServices.h"

#include "NyDb2dPolyline.h"
#include "NyDb3dPolyline.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCircle.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbEntitiesModule.h"
#include "NyDbIOModule.h"
#include "NyDbObjectIterator.h"
#include "NyFlatMemStream.h"
#include "NyDbPolyline.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <FreeImage.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
class DrawExtentsTest : public ::testing::Test
{
protected:
  void SetUp() override { ResetWriterSharedForTesting(); }
  void TearDown() override { ResetWriterSharedForTesting(); }

  static void addView(DRAWEXTENTS& w, const wchar_t* name, double x1, double y1)
  {
    w.DefineView(NyString(name), 1);
    w.SetCurrentLayerName(NyString(L"0"));
    w.minimumSize = 0.001;
    w.DrawLine(NyString(), true, false, 0, 0, x1, y1, 1, 0);
    w.SetViewWindow(0, 0, x1, y1);
    w.SaveViewSettings();
  }
};
} // namespace

TEST_F(DrawExtentsTest, ViewsBlocksFormOneValidDocument)
{
  TempFolder folder;
  DRAWEXTENTS w;
  NyString name((folder.path() + "/plan.v1.dwg").c_str(), CP_CURRENT);
  w.FixOutputName(name);
  EXPECT_EQ(toEscapedText(name), folder.path() + "/plan.v1.extents");
  w.SetOutputFileName(name);
  w.SetPageWidth(800);
  w.SetPageHeight(600);
  ASSERT_EQ(w.BeginOutput(), 0);

  addView(w, L"modelspace", 200, 100);
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);
  w.ClearDrawingData();
  addView(w, L"Layout \"1\"", 400, 100);
  ASSERT_EQ(w.FitViewsAndOutput(0), 0);
  EXPECT_EQ(w.EndOutput(), 0);

  const std::string text = svgtest::ReadFile(toEscapedText(name));
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.HasParseError()) << text;
  const rapidjson::Value& views = doc["Views"];
  ASSERT_EQ(views.Size(), 2u) << text;
  struct Expect
  {
    const char* name;
    const char* maxX;
    const char* scaleX;
    const char* scaleY;
    bool sections;
  } expected[] = {{"modelspace", "200", "4", "6", true}, {"Layout \"1\"", "400", "2", "6", false}};
  for (unsigned i = 0; i < 2; ++i)
  {
    const rapidjson::Value& v = views[i];
    EXPECT_STREQ(v["View_Name"].GetString(), expected[i].name);
    EXPECT_STREQ(v["DWG_Max_Point"]["x"].GetString(), expected[i].maxX);
    EXPECT_STREQ(v["Raster_Width"].GetString(), "800");
    EXPECT_STREQ(v["Scale_X"].GetString(), expected[i].scaleX);
    EXPECT_STREQ(v["Scale_Y"].GetString(), expected[i].scaleY);
    EXPECT_EQ(v.HasMember("Circles"), expected[i].sections) << expected[i].name;
  }
  // Without a drawing the model-space sections are empty arrays.
  EXPECT_EQ(views[0]["Polylines"].Size(), 0u);
}

TEST_F(DrawExtentsTest, UnwritableOutputIsRefused)
{
  DRAWEXTENTS w;
  w.SetOutputFileName(NyString(L"/no/such/folder/out.extents"));
  EXPECT_EQ(w.BeginOutput(), 1);
}

TEST_F(DrawExtentsTest, MultilineTextContents)
{
  struct Case
  {
    const wchar_t* contents;
    const char* written;
  } cases[] = {{L"{Room\\nA}", "Room\\\\PA"},
               {L"a\\b", "a\\\\b"},
               {L"a\\\\b", "a\\\\b"},
               {L"say \"hi\"", "say \\\"hi\\\""},
               {L"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(DRAWEXTENTS::EscapeMTextContents(NyString(c.contents)), c.written)
        << toEscapedText(NyString(c.contents));
}

TEST_F(DrawExtentsTest, WriterChosenByFormatCode)
{
  struct Case
  {
    int code;
    int format; // 0: none
  } cases[] = {{1016, 1016}, {1017, 1016}, {1018, 1018}, {1019, 1019}, {1015, 0}};
  for (const Case& c : cases)
  {
    std::unique_ptr<TRANS_BASE2> writer(CreateVectorWriter(c.code, true));
    if (c.format == 0)
    {
      EXPECT_EQ(writer, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(writer, nullptr) << c.code;
    EXPECT_EQ(writer->GetFormatCode(), c.format);
    EXPECT_EQ(Shared().currentWriter, writer.get());
    EXPECT_EQ(writer->unifiedDrawing, c.format == 1016);
  }
}

namespace
{
// A runtime with the drawing classes, and a drawing that the writer reads.
class DrawExtentsDrawingTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    ResetWriterSharedForTesting();
    ASSERT_NE(nullptr, nyDbLoadCoreModule());
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
    m_db = NyDbDatabase::createObject();
    m_db->initialize(0);
    Shared().database = m_db.get();
  }
  void TearDown() override
  {
    ResetWriterSharedForTesting();
    m_db = nullptr;
    NyRuntimeTest::TearDown();
  }
  void append(NyDbEntity* entity)
  {
    NyDbObjectPtr space = m_db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord::cast(space.get())->appendNyDbEntity(entity);
  }

  NyDbDatabasePtr m_db;
};
} // namespace

TEST_F(DrawExtentsDrawingTest, ModelSpaceRecordsMatchTheWorkedExample)
{
  NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
  circle->setCenter(NyGePoint3d(50, 40, 0));
  circle->setRadius(10);
  append(circle.get());
  circle = nullptr;
  NyDbPolylinePtr polyline = nyDbCreateObject<NyDbPolyline>();
  polyline->addVertexAt(0, NyGePoint2d(10, 10));
  polyline->addVertexAt(1, NyGePoint2d(110, 60));
  append(polyline.get());
  polyline = nullptr;

  TempFolder folder;
  DRAWEXTENTS w;
  w.SetOutputFileName(NyString((folder.path() + "/x.extents").c_str(), CP_CURRENT));
  w.SetPageWidth(800);
  w.SetPageHeight(600);
  ASSERT_EQ(w.BeginOutput(), 0);
  w.DefineView(NyString(L"ModelSpace"), 1);
  w.SetCurrentLayerName(NyString(L"0"));
  w.minimumSize = 0.001;
  w.DrawLine(NyString(), true, false, 0, 0, 200, 100, 1, 0);
  w.SetViewWindow(0, 0, 200, 100);
  w.SaveViewSettings();
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);

  const std::string text = svgtest::ReadFile(folder.file("x.extents"));
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.HasParseError()) << text;
  const rapidjson::Value& view = doc["Views"][0];
  ASSERT_EQ(view["Circles"].Size(), 1u) << text;
  const rapidjson::Value& c = view["Circles"][0];
  EXPECT_EQ(c["Center"]["x"].GetDouble(), 50);
  EXPECT_STREQ(c["Radius"].GetString(), "10");
  const rapidjson::Value& e = c["Entity_Extents"];
  EXPECT_EQ(e["Minimum_Point"]["x"].GetDouble(), 40);
  EXPECT_STREQ(e["Min_Raster_X"].GetString(), "160");
  EXPECT_STREQ(e["Min_Raster_Y"].GetString(), "480");
  EXPECT_STREQ(e["Max_Raster_X"].GetString(), "240");
  EXPECT_STREQ(e["Max_Raster_Y"].GetString(), "400");
  ASSERT_EQ(view["Polylines"].Size(), 1u);
  const rapidjson::Value& vertices = view["Polylines"][0]["Raster_Vertices"];
  ASSERT_EQ(vertices.Size(), 2u);
  EXPECT_STREQ(vertices[1]["x"].GetString(), "440");
  EXPECT_STREQ(vertices[1]["y"].GetString(), "240");
  EXPECT_EQ(view["Texts"].Size(), 0u);
  EXPECT_EQ(view["BlockInserts"].Size(), 0u);
}

TEST_F(DrawExtentsDrawingTest, RecordsAreMarkedOnThePictureBesideTheOutput)
{
  NyDbCirclePtr circle = nyDbCreateObject<NyDbCircle>();
  circle->setCenter(NyGePoint3d(50, 40, 0));
  circle->setRadius(10);
  append(circle.get());
  circle = nullptr;

  TempFolder folder;
  FreeImage_Initialise(FALSE);
  FIBITMAP* blank = FreeImage_Allocate(200, 100, 24);
  ASSERT_NE(blank, nullptr);
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, blank, folder.file("x.png").c_str(), 0));
  FreeImage_Unload(blank);

  DRAWEXTENTS w;
  w.SetOutputFileName(NyString((folder.path() + "/x.extents").c_str(), CP_CURRENT));
  w.SetPageWidth(200);
  w.SetPageHeight(100);
  ASSERT_EQ(w.BeginOutput(), 0);
  w.DefineView(NyString(L"ModelSpace"), 1);
  w.SetCurrentLayerName(NyString(L"0"));
  w.minimumSize = 0.001;
  w.DrawLine(NyString(), true, false, 0, 0, 200, 100, 1, 0);
  w.SetViewWindow(0, 0, 200, 100);
  w.SaveViewSettings();
  ASSERT_EQ(w.FitViewsAndOutput(1), 0);

  FIBITMAP* marked = FreeImage_Load(FIF_PNG, folder.file("x_new.png").c_str(), 0);
  ASSERT_NE(marked, nullptr);
  RGBQUAD corner, gap, inside;
  FreeImage_GetPixelColor(marked, 40, 30, &corner);
  FreeImage_GetPixelColor(marked, 40, 31, &gap);
  FreeImage_GetPixelColor(marked, 50, 40, &inside);
  EXPECT_EQ(corner.rgbRed, 50);
  EXPECT_EQ(corner.rgbGreen, 200);
  EXPECT_EQ(gap.rgbGreen, 0); // dotted
  EXPECT_EQ(inside.rgbGreen, 0);
  FreeImage_Unload(marked);
  FreeImage_DeInitialise();
}

TEST_F(DrawExtentsDrawingTest, RealDrawingsGiveValidDocumentsWithEveryRecord)
{
  const std::string folder = std::string(QV_SHARED_DATA) + "/drawings/";
  if (!fileExists(folder)) GTEST_SKIP() << "no drawings under " << folder;
  ASSERT_NE(nullptr, nyDbLoadIOModule());
  int checked = 0;
  size_t records = 0;
  for (const char* name : {"example_2000.dwg", "example_2004.dwg", "example_2010.dwg",
                           "example_2018.dwg", "sample_2018.dwg"})
  {
    SCOPED_TRACE(name);
    std::ifstream in(folder + name, std::ios::binary);
    if (!in) continue;
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    NyDbDatabasePtr database = NyDbDatabase::createObject(nullptr);
    try
    {
      nyDbLoadIOModule()->readDrawing(database.get(), stream.get(), false, nullptr, NyString(),
                                      false);
    }
    catch (const NyError&)
    {
      continue; // the readers of the drawing formats are tested on their own
    }
    Shared().database = database.get();
    // What the writer should find: the circles and polylines of model space.
    size_t circles = 0, polylines = 0;
    {
      NyDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject();
      for (NyDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      {
        try
        {
          NyRxClass* kind = it->entity()->isA();
          circles += kind == NyDbCircle::desc();
          polylines += kind == NyDbPolyline::desc() || kind == NyDb2dPolyline::desc() ||
                       kind == NyDb3dPolyline::desc();
        }
        catch (const NyError&)
        {
        }
      }
    }
    TempFolder out;
    {
      DRAWEXTENTS w;
      w.SetOutputFileName(NyString((out.path() + "/r.extents").c_str(), CP_CURRENT));
      ASSERT_EQ(w.BeginOutput(), 0);
      w.DefineView(NyString(L"ModelSpace"), 1);
      w.SetCurrentLayerName(NyString(L"0"));
      w.minimumSize = 0.001;
      w.DrawLine(NyString(), true, false, 0, 0, 1000, 1000, 1, 0);
      w.SetViewWindow(0, 0, 1000, 1000);
      w.SaveViewSettings();
      ASSERT_EQ(w.FitViewsAndOutput(1), 0);
    }
    const std::string text = svgtest::ReadFile(out.file("r.extents"));
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_FALSE(doc.HasParseError()) << text.substr(0, 2000);
    const rapidjson::Value& view = doc["Views"][0];
    EXPECT_EQ(view["Circles"].Size(), circles);
    EXPECT_EQ(view["Polylines"].Size(), polylines);
    Shared().database = nullptr;
    ++checked;
    records += circles + polylines;
  }
  if (checked == 0) GTEST_SKIP() << "no drawing could be read";
  EXPECT_GT(records, 0u) << "the drawings read hold no circle or polyline";
}
