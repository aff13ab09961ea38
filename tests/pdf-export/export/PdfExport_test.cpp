// Tests of the PDF export: the parameter record, the result messages, the validation of a run,
// the colour policy, the geometry's state and fill output, and whole exports of a small drawing
// built in code.
#include "../PdfTestUtil.h"
#include "../../Kernel/NyTestServices.h"

#include "export/PDF2dExportDevice.h"
#include "export/PDF2dExportGeometry.h"
#include "export/PdfExport.h"
#include "export/PdfExportImpl.h"

#include "Gi/NyGiSubEntityTraitsData.h"
#include "Gs/NyGsInit.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbCircle.h"
#include "NyDbEntitiesModule.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbLine.h"
#include "NyDbSymbolTable.h"
#include "NyStreamBuf.h"
#include "PDFContentStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace QS_PDF;
using namespace QS_PDF_2D_EXPORT;
using namespace pdftest;

namespace
{
// The core and entity classes, the graphics system and the export classes.
class ExportTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadCoreModule());
    ASSERT_NE(nullptr, nyDbLoadEntitiesModule());
    nyGsInitialize();
    NyPdfExport::rxInit();
    NyPdfExportPE::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    // The model layout, as every drawing read from a file has.
    NyDbLayoutPtr layout(new NyDbLayout(), kNyRxObjAttach);
    layout->setLayoutName(L"Model");
    layout->addToLayoutDict(db.get(), db->getModelSpaceId());
  }
  void TearDown() override
  {
    db.release();
    NyPdfExportPE::rxUninit();
    NyPdfExport::rxUninit();
    nyGsUninitialize();
    NyRuntimeTest::TearDown();
  }
  NyDbObjectId addToModelSpace(NyDbEntity* entity, const wchar_t* layer = nullptr)
  {
    NyDbObjectId id;
    {
      NyDbObjectPtr block = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
      id = NyDbBlockTableRecord::cast(block.get())->appendNyDbEntity(entity);
    }
    entity->setDatabaseDefaults(db.get());
    if (layer) EXPECT_EQ(entity->setLayer(layer), eOk) << layer;
    return id;
  }
  PdfExportParams paramsToMemory()
  {
    PdfExportParams params;
    params.setDatabase(db.get());
    params.setOutput(NyMemoryStream::createNew(2048));
    params.pageFormats.append(NyGsPageParams(297, 210));
    return params;
  }
  NyDbDatabasePtr db;
};

// The run with its validation and document open to the test.
class TestRun : public CPdfExportImpl
{
public:
  using CPdfExportImplBase::validateParams;
};

std::string streamText(const NyStreamBufPtr& stream)
{
  const NyUInt64 n = stream->length();
  std::string bytes(static_cast<size_t>(n), '\0');
  stream->rewind();
  if (n) stream->getBytes(&bytes[0], static_cast<NyUInt32>(n));
  return bytes;
}

// The drawing after the page's clip ("W" then "n").
std::string afterClip(const std::string& file)
{
  const std::size_t at = file.find("W\r\nn\r\n");
  return at == std::string::npos ? std::string() : file.substr(at + 6);
}

// The first "x y m" and the "x y l" after it in a content text.
bool firstSegment(const std::string& content, double& mx, double& my, double& lx, double& ly)
{
  std::istringstream in(content);
  std::string line;
  bool moved = false;
  while (std::getline(in, line))
  {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    double a = 0, b = 0;
    std::string op;
    if (!(words >> a >> b >> op)) continue;
    if (op == "m")
    {
      mx = a;
      my = b;
      moved = true;
    }
    else if (op == "l" && moved)
    {
      lx = a;
      ly = b;
      return true;
    }
  }
  return false;
}
} // namespace

TEST(PdfExportParams, DefaultsAndResolutionSetters)
{
  PdfExportParams p;
  EXPECT_EQ(p.version(), 17);
  EXPECT_EQ(p.exportFlags(), 0xB06u);
  EXPECT_EQ(p.geometryDpi(), 600);
  EXPECT_EQ(p.colorImagesDpi(), 400);
  EXPECT_EQ(p.bwImagesDpi(), 400);
  EXPECT_EQ(p.hatchRasterDpi, 72);
  EXPECT_EQ(p.backgroundColor, 0xFFFFFFu);
  EXPECT_EQ(p.dctQuality, 50);
  EXPECT_EQ(p.prcOption, 2);
  EXPECT_EQ(p.permissions, 41);
  struct Case
  {
    int vector, color;
    NyUInt16 expectVector, expectColor;
  };
  const Case cases[] = {
      {71, 300, 600, 300},    // below the range: kept
      {40001, 300, 600, 300}, // above the range: kept
      {600, 700, 600, 400},   // image above the vector resolution: kept
      {1200, 700, 1200, 700},
  };
  for (const Case& c : cases)
  {
    PdfExportParams q;
    q.setGeometryDpi(static_cast<NyUInt16>(c.vector));
    q.setColorImagesDpi(static_cast<NyUInt16>(c.color));
    EXPECT_EQ(q.geometryDpi(), c.expectVector) << c.vector;
    EXPECT_EQ(q.colorImagesDpi(), c.expectColor) << c.vector << " " << c.color;
  }
}

TEST(PdfExportParams, PageFormatSetterRefusesMarginsWiderThanThePaper)
{
  NyGsPageParams page;
  EXPECT_FALSE(page.set(100, 100, 50, 50, 0, 0));
  EXPECT_DOUBLE_EQ(page.getPaperWidth(), 210);
  EXPECT_FALSE(page.set(100, 100, -1, 0, 0, 0));
  EXPECT_TRUE(page.set(100, 80, 10, 10, 5, 5));
  EXPECT_DOUBLE_EQ(page.getPaperHeight(), 80);
}

TEST_F(ExportTest, ResultMessages)
{
  EXPECT_EQ(pdfExportErrorMessage(0x10011), NyString(L"PdfExportService missed."));
  EXPECT_EQ(pdfExportErrorMessage(0x1000E), NyString(L"Missing PdfExportService service."));
  EXPECT_EQ(pdfExportErrorMessage(0x10012), NyString(L"Undefined error."));
  EXPECT_EQ(pdfExportErrorMessage(6), NyString(L"There is no requested key in the dictionary."));
  EXPECT_EQ(pdfExportErrorMessage(0x20005), NyError(eInvalidInput).description());
}

TEST_F(ExportTest, NullDatabaseIsRefusedBeforeAnythingIsWritten)
{
  PdfExportParams params;
  NyStreamBufPtr out = NyMemoryStream::createNew(2048);
  params.setOutput(out);
  NySmartPtr<PdfExporter> exporter = NyRxObjectImpl<PdfExporter>::createObject();
  EXPECT_EQ(exporter->exportPdf(params), 0x10005u);
  EXPECT_EQ(out->length(), 0u);
}

TEST_F(ExportTest, ValidationAdjustsVersionAndRefusesBadRequests)
{
  struct Case
  {
    int version;
    NyUInt32 flags;
    int expectedVersion;
  };
  const Case versions[] = {
      {13, 0x10 | 0x800, 15}, {13, 0x4000 | 0x800, 17}, {16, 0x10 | 0x800, 16},
      {20, 0x800, 20},        {14, 0x800, 14},
  };
  for (const Case& c : versions)
  {
    TestRun run;
    PdfExportParams params = paramsToMemory();
    params.setVersion(c.version);
    params.setExportFlags(c.flags);
    ASSERT_EQ(run.validateParams(run.holder(), params), 0u) << c.version;
    EXPECT_EQ(run.holder().params.version(), c.expectedVersion) << c.version << " " << c.flags;
  }

  struct Refusal
  {
    const char* what;
    void (*change)(PdfExportParams&);
    NyUInt32 code;
  };
  const Refusal refusals[] = {
      {"PRC with hidden lines",
       [](PdfExportParams& p)
       {
         p.prcMode = 1;
         p.setExportFlags(p.exportFlags() | 0x80);
         p.setOutput(NyStreamBufPtr());
       },
       0x1000F},
      {"no output", [](PdfExportParams& p) { p.setOutput(NyStreamBufPtr()); }, 0x10003},
      {"zero image resolution", [](PdfExportParams& p) { p.hatchRasterDpi = 0; }, 0x1000D},
      {"paper over 200 inches",
       [](PdfExportParams& p) { p.pageFormats[0] = NyGsPageParams(5100, 3000); }, 0x10002},
      {"two formats for one layout",
       [](PdfExportParams& p) { p.pageFormats.append(NyGsPageParams()); }, 0x10007},
      {"unknown layout", [](PdfExportParams& p) { p.layoutNames.append(L"NoSuchLayout"); },
       0x10004},
  };
  for (const Refusal& r : refusals)
  {
    TestRun run;
    PdfExportParams params = paramsToMemory();
    r.change(params);
    EXPECT_EQ(run.validateParams(run.holder(), params), r.code) << r.what;
  }
}

TEST_F(ExportTest, ZoomToExtentsConvertsOnePageFormatToPointsForEveryLayout)
{
  TestRun run;
  PdfExportParams params = paramsToMemory();
  params.layoutNames.append(L"Model");
  params.layoutNames.append(L"Model");
  params.layoutNames.append(L"Model");
  ASSERT_EQ(run.validateParams(run.holder(), params), 0u);
  const auto& formats = run.holder().params.pageFormats;
  ASSERT_EQ(formats.length(), 3u);
  for (const NyGsPageParams& f : formats)
  {
    EXPECT_NEAR(f.getPaperWidth(), 841.889763, 1e-5);
    EXPECT_NEAR(f.getPaperHeight(), 595.275590, 1e-5);
  }
}

TEST(PdfExportGeometry, ColorPolicy)
{
  struct Case
  {
    NyUInt32 color;
    int policy;
    NyUInt32 expected;
  };
  const Case cases[] = {
      {0x00FFFFFF, 1, 0x00FFFFFF}, {0x00FEFFFF, 1, 0x00000000}, {0xC1123456, 1, 0xC1000000},
      {0x000000FF, 2, 0x004C4C4C}, {0x00FFFFFF, 2, 0x00FFFFFF}, {0x00123456, 0, 0x00123456},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pdfApplyColorPolicy(c.color, c.policy), c.expected)
        << std::hex << c.color << " policy " << c.policy;
}

// The geometry writes a colour or width only when it changes, and fills a closed loop only when
// the traits ask for fill.
TEST_F(ExportTest, GeometryWritesStateOnceAndFillsOnlyWhenAsked)
{
  PDFDocument doc;
  doc.m_flateStreams = false;
  doc.m_asciiHexStreams = false;
  PDFContentStreamPtr content;
  PDFContentStream::createObject(content, &doc, true);
  PdfExportParamsHolder holder(&doc, nullptr, nullptr);
  holder.params.setExportFlags(0);
  holder.contentCommands = content.get();
  PDF2dExportDevicePtr device = PDF2dExportDevice::createObject();
  device->setExportContext(&holder);
  PDF2dExportGeometry& geometry = device->geometry();
  geometry.setOutput(true, true);

  NyGiSubEntityTraitsData traits;
  traits.trueColor = NyCmEntityColor(255, 0, 0);
  traits.fillType = kNyGiFillNever;
  geometry.applyTraits(traits, 0.0);
  geometry.applyTraits(traits, 0.0);
  const NyGePoint3d square[4] = {NyGePoint3d(0, 0, 0), NyGePoint3d(10, 0, 0),
                                 NyGePoint3d(10, 10, 0), NyGePoint3d(0, 10, 0)};
  geometry.polygonProc(4, square, nullptr, nullptr);
  traits.fillType = kNyGiFillAlways;
  geometry.applyTraits(traits, 0.0);
  geometry.polygonProc(4, square, nullptr, nullptr);
  geometry.setOutput(false, true);

  const std::string text = bytesOf(content->getDataStream().get());
  EXPECT_EQ(text, crlf("0 w\n1 0 0 RG\n1 0 0 rg\n1 J\n1 j\n"
                       "0 0 m\n10 0 l\n10 10 l\n0 10 l\n0 0 l\nS\n"
                       "0 0 m\n10 0 l\n10 10 l\n0 10 l\nb\n"));
}

// A drawing with one line in model space, exported to memory: a complete file whose page holds
// the line zoomed to fill the page's height, centred across it.
TEST_F(ExportTest, ExportsALineOfModelSpaceZoomedToThePage)
{
  NySmartPtr<NyDbLine> line = NyRxObjectImpl<NyDbLine>::createObject();
  line->setStartPoint(NyGePoint3d(0, 0, 0));
  line->setEndPoint(NyGePoint3d(100, 50, 0));
  addToModelSpace(line.get());

  TestRun run;
  PdfExportParams params = paramsToMemory();
  params.title = L"plan (1)";
  ASSERT_EQ(run.initialize(params), 0u);
  run.document().m_flateStreams = false;
  ASSERT_EQ(run.run(), 0u);
  ASSERT_EQ(run.writeFile(), 0u);
  const std::string file = streamText(params.output());
  EXPECT_EQ(file.rfind("%PDF-1.7", 0), 0u);
  EXPECT_NE(file.find("/MediaBox [0 0 842 595]"), std::string::npos) << file;
  EXPECT_NE(file.find("0.12 0 0 0.12 0 0 cm"), std::string::npos) << file;
  EXPECT_NE(file.find("/Title"), std::string::npos);
  // 841.89 x 595.28 points are 7016 x 4961 device units; the line's extents 100 x 50 scale by
  // min(70.16, 99.2) and are centred vertically.
  double mx = 0, my = 0, lx = 0, ly = 0;
  ASSERT_TRUE(firstSegment(afterClip(file), mx, my, lx, ly)) << file;
  EXPECT_NEAR(mx, 0, 2);
  EXPECT_NEAR(my, 726, 2);
  EXPECT_NEAR(lx, 7016, 2);
  EXPECT_NEAR(ly, 4234, 2);
  if (haveTool("qpdf"))
  {
    const std::string path = ::testing::TempDir() + "/export_line.pdf";
    std::ofstream(path, std::ios::binary) << file;
    EXPECT_EQ(std::system(("qpdf --check " + path + " >/dev/null 2>&1").c_str()), 0);
  }
}

// Entities on a layer that is off are not drawn; with the layers switch every drawn layer is an
// optional-content section.
TEST_F(ExportTest, LayersBecomeOptionalContentAndOffLayersAreNotDrawn)
{
  {
    NyDbObjectPtr tableObject = db->getLayerTableId().safeOpenObject(NyDb::kForWrite);
    NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
    NySmartPtr<NyDbLayerTableRecord> hidden = NyRxObjectImpl<NyDbLayerTableRecord>::createObject();
    hidden->setName(L"Hidden");
    hidden->setIsOff(true);
    table->add(hidden.get());
  }
  NySmartPtr<NyDbLine> shown = NyRxObjectImpl<NyDbLine>::createObject();
  shown->setStartPoint(NyGePoint3d(0, 0, 0));
  shown->setEndPoint(NyGePoint3d(100, 50, 0));
  addToModelSpace(shown.get());
  NySmartPtr<NyDbCircle> circle = NyRxObjectImpl<NyDbCircle>::createObject();
  circle->setCenter(NyGePoint3d(50, 25, 0));
  circle->setRadius(10);
  addToModelSpace(circle.get(), L"Hidden");

  TestRun run;
  PdfExportParams params = paramsToMemory();
  params.setExportFlags(params.exportFlags() | PdfExportParams::kLayers);
  ASSERT_EQ(run.initialize(params), 0u);
  run.document().m_flateStreams = false;
  ASSERT_EQ(run.run(), 0u);
  ASSERT_EQ(run.writeFile(), 0u);
  const std::string file = streamText(params.output());
  EXPECT_NE(file.find("/OC /OC0 BDC"), std::string::npos) << file;
  EXPECT_NE(file.find("EMC"), std::string::npos);
  EXPECT_NE(file.find("/OCProperties"), std::string::npos);
  // The circle would be a curve of many segments; only the line's two points are written.
  const std::string drawn = afterClip(file);
  std::size_t lineOps = 0;
  for (std::size_t at = drawn.find(" l\r\n"); at != std::string::npos;
       at = drawn.find(" l\r\n", at + 1))
    ++lineOps;
  EXPECT_EQ(lineOps, 1u) << file;
}
