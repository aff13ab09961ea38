// Tests of the multiline text: property checks, attachment modes, columns, plain text, line
// breaking and placement with the widths the fonts measure, filing and a real drawing.
#include "../entities/EntityTestSupport.h"

#include "Ge/NyGePlane.h"
#include "NyDbBlockTableRecord.h"
#include "NyAuditInfo.h"
#include "NyDbIOModule.h"
#include "NyDbMText.h"
#include "NyDbText.h"
#include "Gi/NyGiTextStyle.h"
#include "NyFlatMemStream.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace
{
class MTextTest : public EntityTest
{
protected:
  void SetUp() override
  {
    EntityTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(0);
  }
  void TearDown() override
  {
    db = nullptr;
    EntityTest::TearDown();
  }
  NyDbMTextPtr makeText(const wchar_t* contents, double height = 1.0)
  {
    NyDbMTextPtr text = nyDbCreateObject<NyDbMText>();
    text->setDatabaseDefaults(db.get());
    text->setContents(contents);
    text->setTextHeight(height);
    return text;
  }

  // The advance of a line in the standard style, as the fonts measure it.
  double advanceOf(const wchar_t* line, double height = 1.0)
  {
    NyGiTextStyle style;
    nyDbFillGiTextStyle(db->getTextStyleStandard(), style);
    style.setTextSize(height);
    NyGePoint3d min, max, end;
    nyDbTextExtents(db.get(), style, NyString(line), -1, 0, min, max, end);
    return end.x;
  }
  NyDbDatabasePtr db;
};

int errorOf(const std::function<void()>& call)
{
  try
  {
    call();
  }
  catch (const NyError& error)
  {
    return error.code();
  }
  return eOk;
}

TEST_F(MTextTest, PropertyChecks)
{
  NyDbMTextPtr text = makeText(L"x");
  struct Case
  {
    const char* name;
    std::function<void()> call;
    int error;
  } cases[] = {
      {"height 0", [&] { text->setTextHeight(0); }, eInvalidInput},
      {"attachment 10", [&] { text->setAttachment(NyDbMText::AttachmentPoint(10)); },
       eInvalidInput},
      {"right to left", [&] { text->setFlowDirection(NyDbMText::kRtoL); }, eInvalidInput},
      {"spacing style 3", [&] { text->setLineSpacingStyle(3); }, eInvalidInput},
      {"spacing factor 4.5", [&] { text->setLineSpacingFactor(4.5); }, eInvalidInput},
      {"background scale 0.5", [&] { text->setBackgroundScaleFactor(0.5); }, eInvalidInput},
      {"background scale -1.25", [&] { text->setBackgroundScaleFactor(-1.25); }, eOk},
      {"vertical mode 0", [&] { text->setVerticalMode(0); }, eNotApplicable},
      {"columns without type", [&] { text->setColumnCount(2); }, eNotApplicable},
      {"101 columns", [&] { text->setColumnCount(101); }, eInvalidInput},
      {"zero normal", [&] { text->setNormal(NyGeVector3d(0, 0, 0)); }, eInvalidInput}};
  for (const Case& c : cases)
    EXPECT_EQ(c.error, errorOf(c.call)) << c.name;

  text->setWidth(-3);
  EXPECT_EQ(0.0, text->width());
  text->setAttachment(NyDbMText::kBottomLeft);
  text->setHorizontalMode(1);
  EXPECT_EQ(NyDbMText::kBottomCenter, text->attachment());
  text->setVerticalMode(3);
  EXPECT_EQ(NyDbMText::kTopCenter, text->attachment());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), text->location()));

  text->setDirection(NyGeVector3d(0, -1, 0));
  EXPECT_NEAR(3 * kPi / 2, text->rotation(), 1e-12);

  text->setStaticColumns(10, 2, 3);
  EXPECT_EQ(34.0, text->width());
  text->setWidth(50);
  EXPECT_EQ(34.0, text->width());
  text->setColumnType(NyDbMText::kNoColumns);
  EXPECT_EQ(34.0, text->width());

  NyDbMTextPtr dynamic = makeText(L"y", 2.5);
  dynamic->setDynamicColumns(10, 2, true);
  EXPECT_EQ(2.5, dynamic->definedHeight());

  text->setBackgroundFill(true);
  EXPECT_TRUE(text->backgroundFillOn());
  EXPECT_EQ(NyCmEntityColor::kByColor, text->backgroundFillColor().colorMethod());
}

TEST_F(MTextTest, PlainTextDropsFormatCodes)
{
  struct Case
  {
    const wchar_t* contents;
    const wchar_t* plain;
  } cases[] = {{L"{\\fArial|b1;Bold} text", L"Bold text"},
               {L"one\\Ptwo", L"one\ntwo"},
               {L"\\H2.5x;big\\~space", L"big space"},
               {L"a\\\\b\\{c\\}", L"a\\b{c}"},
               {L"\\S1/2;", L"1/2"},
               {L"\\S1^2;", L"1/2"},
               {L"\\C1;\\Lred\\l %%d", L"red %%d"},
               {L"\\U+00B0", L"\u00B0"}};
  for (const Case& c : cases)
    EXPECT_EQ(NyString(c.plain), makeText(c.contents)->text())
        << static_cast<const char*>(NyString(c.contents));
}

TEST_F(MTextTest, LinesBreakAtBlanksWithinTheWidthAndFollowTheAttachment)
{
  NyDbMTextPtr text = makeText(L"aa bb cc\\Pdddddd", 1.0);
  // Room for "aa bb" but not for "aa bb cc".
  const double wide = advanceOf(L"aa bb"), wider = advanceOf(L"aa bb cc");
  ASSERT_LT(wide, wider);
  text->setWidth((wide + wider) / 2);
  text->setLocation(NyGePoint3d(10, 20, 0));
  RecordingWorldDraw draw;
  EXPECT_TRUE(text->worldDraw(&draw));
  // "aa bb" fits, "cc" goes on, the long word stands alone on its line.
  ASSERT_EQ(3u, draw.drawn().size());
  const char* expected[] = {"aa bb", "cc", "dddddd"};
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(NyString(expected[i]), draw.drawn()[i].text);
    // Top left: first baseline one text height below the insertion point, lines 5/3 apart.
    EXPECT_TRUE(pointsNear(NyGePoint3d(10, 20 - 1 - i * 5.0 / 3.0, 0), draw.drawn()[i].points[0]))
        << i;
  }
  EXPECT_NEAR(advanceOf(L"dddddd"), text->actualWidth(), 1e-9);
  EXPECT_NEAR(1 + 2 * 5.0 / 3.0, text->actualHeight(), 1e-12);

  // Middle centre: the block is centred on the insertion point.
  NyDbMTextPtr centred = makeText(L"abcd", 2.0);
  centred->setAttachment(NyDbMText::kMiddleCenter);
  centred->setRotation(kPi / 2);
  RecordingWorldDraw middle;
  centred->worldDraw(&middle);
  ASSERT_EQ(1u, middle.drawn().size());
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, -advanceOf(L"abcd", 2.0) / 2, 0),
                         middle.drawn()[0].points[0]));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), middle.drawn()[0].startVector));
  EXPECT_EQ(2.0, middle.drawn()[0].textStyle.textSize());

  // A change of the contents empties the layout.
  centred->setContents(L"ab");
  EXPECT_NEAR(advanceOf(L"ab", 2.0), centred->actualWidth(), 1e-9);
}

TEST_F(MTextTest, TransformsScaleAndKeepMirroredTextReadable)
{
  NyDbMTextPtr text = makeText(L"abc", 1.0);
  text->setWidth(10);
  text->setDefinedHeight(4);
  ASSERT_EQ(eOk, text->transformBy(NyGeMatrix3d::scaling(2.0)));
  EXPECT_EQ(2.0, text->textHeight());
  EXPECT_EQ(20.0, text->width());
  EXPECT_EQ(4.0, text->definedHeight());

  const NyGeMatrix3d aboutY =
      NyGeMatrix3d::mirroring(NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)));
  const NyGeMatrix3d aboutX =
      NyGeMatrix3d::mirroring(NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(0, 1, 0)));
  db->setMIRRTEXT(false);
  NyDbMTextPtr left = makeText(L"abc");
  left->setLocation(NyGePoint3d(1, 0, 0));
  ASSERT_EQ(eOk, left->transformBy(aboutY));
  EXPECT_EQ(NyDbMText::kTopRight, left->attachment());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(1, 0, 0), left->direction()));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), left->normal()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, 0, 0), left->location()));

  NyDbMTextPtr top = makeText(L"abc");
  ASSERT_EQ(eOk, top->transformBy(aboutX));
  EXPECT_EQ(NyDbMText::kBottomLeft, top->attachment());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(1, 0, 0), top->direction()));

  db->setMIRRTEXT(true);
  NyDbMTextPtr mirrored = makeText(L"abc");
  ASSERT_EQ(eOk, mirrored->transformBy(aboutY));
  EXPECT_EQ(NyDbMText::kTopLeft, mirrored->attachment());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, -1), mirrored->normal()));
}

TEST_F(MTextTest, TheAuditRepairsOutOfRangeCodes)
{
  NyDbMTextPtr text = makeText(L"a");
  NyDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  space->appendNyDbEntity(text.get());
  text->mtextImpl()->m_flowDirection = 9;
  text->mtextImpl()->m_attachment = 0;
  NyAuditInfo audit;
  audit.setFixErrors(true);
  text->mtextImpl()->audit(text.get(), &audit);
  EXPECT_EQ(2, audit.numErrors());
  EXPECT_EQ(NyDbMText::kByStyle, text->flowDirection());
  EXPECT_EQ(NyDbMText::kTopLeft, text->attachment());
}

TEST_F(MTextTest, FilingKeepsTheDataAndLongContentsGoInChunks)
{
  NyString longText;
  for (int i = 0; i < 600; ++i)
    longText += static_cast<wchar_t>(L'a' + i % 26);
  NyDbMTextPtr text = makeText(longText.c_str(), 2.0);
  text->setLocation(NyGePoint3d(1, 2, 3));
  text->setWidth(40);
  text->setAttachment(NyDbMText::kBottomRight);
  text->setLineSpacingFactor(1.5);
  text->setRotation(0.5);
  text->setBackgroundFill(true);
  text->setBackgroundScaleFactor(2.0);
  EntityDxfFiler dxf;
  dxf.control.db = db.get();
  NyDbMTextPtr copies[] = {dwgRoundTrip(text.get()), dxfRoundTrip(text.get(), dxf)};
  for (const NyDbMTextPtr& copy : copies)
  {
    EXPECT_EQ(longText, copy->contents());
    EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), copy->location()));
    EXPECT_EQ(40.0, copy->width());
    EXPECT_EQ(2.0, copy->textHeight());
    EXPECT_EQ(NyDbMText::kBottomRight, copy->attachment());
    EXPECT_EQ(1.5, copy->lineSpacingFactor());
    EXPECT_NEAR(0.5, copy->rotation(), 1e-12);
    EXPECT_TRUE(copy->backgroundFillOn());
    EXPECT_EQ(2.0, copy->backgroundScaleFactor());
  }
  int chunks = 0, finals = 0;
  for (const EntityDxfFiler::Group& g : dxf.groups)
  {
    if (g.code == 3)
    {
      ++chunks;
      EXPECT_GE(g.text.getLength(), 250);
    }
    if (g.code == 1) ++finals;
  }
  EXPECT_EQ(2, chunks);
  EXPECT_EQ(1, finals);

  // Columns travel in the embedded object of AC1032 files.
  NyDbMTextPtr columns = makeText(L"x");
  columns->setDynamicColumns(10, 2, false);
  columns->setColumnCount(3);
  EntityDxfFiler columnFiler;
  columnFiler.control.db = db.get();
  NyDbMTextPtr columnCopy = dxfRoundTrip(columns.get(), columnFiler);
  EXPECT_TRUE(columnFiler.has(101));
  EXPECT_EQ(NyDbMText::kDynamicColumns, columnCopy->columnType());
  EXPECT_EQ(10.0, columnCopy->columnWidth());
  EXPECT_EQ(2.0, columnCopy->columnGutterWidth());
  EXPECT_EQ(3u, columnCopy->mtextImpl()->m_columnHeights.size());

  // Out-of-range values of a file are corrected, a zero height takes TEXTSIZE.
  EntityDxfFiler in;
  in.control.db = db.get();
  in.addText(100, L"AcDbMText");
  in.add(10, 0);
  in.add(40, 0);
  in.addInt(71, 12);
  in.addInt(72, 2);
  in.addText(3, L"first ");
  in.addText(1, L"second");
  in.restart();
  NyDbMTextPtr read = nyDbCreateObject<NyDbMText>();
  ASSERT_EQ(eOk, read->dxfInMTextFields(&in));
  EXPECT_EQ(NyDbMText::kTopLeft, read->attachment());
  EXPECT_EQ(NyDbMText::kRtoL, read->flowDirection());
  EXPECT_EQ(db->getTEXTSIZE(), read->textHeight());
  EXPECT_EQ(NyString(L"first second"), read->contents());
}

TEST_F(MTextTest, TheMultilineTextOfRealDrawingsLoads)
{
  // The same drawing saved as AC1015, AC1018 and AC1024.
  int found = 0;
  for (const char* folder : {"2000", "2004", "2010"})
  {
    const std::string path = std::string(QV_SHARED_DATA) + "/drawings/" + folder + "/Text.dwg";
    SCOPED_TRACE(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    ++found;
    std::vector<NyUInt8> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    NyDbIOModule* module = nyDbLoadIOModule();
    ASSERT_NE(nullptr, module);
    NyDbDatabasePtr drawing = NyDbDatabase::createObject();
    NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
    module->readDrawing(drawing.get(), stream.get(), false, nullptr, NyString(), false);
    NyDbObjectPtr object = drawing->getNyDbObjectId(NyDbHandle(0x1C0)).safeOpenObject();
    NyDbMText* text = NyDbMText::cast(object.get());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(NyString(L"This a multiline text to check if libredwg is able to read this in the "
                       L"current file format version"),
              text->contents());
    EXPECT_TRUE(pointsNear(NyGePoint3d(7.33298, 14.1158, 0), text->location(), 1e-4));
    EXPECT_NEAR(0.2, text->textHeight(), 1e-12);
    EXPECT_NEAR(13.0319, text->width(), 1e-4);
    EXPECT_EQ(NyDbMText::kTopLeft, text->attachment());
    EXPECT_EQ(NyDbMText::kByStyle, text->flowDirection());
    RecordingWorldDraw draw;
    text->worldDraw(&draw);
    EXPECT_FALSE(draw.drawn().empty());
    // Every line starts at the left edge and lies within the width.
    for (const DrawnPrimitive& p : draw.drawn())
    {
      EXPECT_NEAR(7.33298, p.points[0].x, 1e-4);
      NyGePoint3d min, max, end;
      nyDbTextExtents(drawing.get(), p.textStyle, p.text, -1, 0, min, max, end);
      EXPECT_LE(end.x, 13.0319 + 1e-9) << static_cast<const char*>(p.text);
    }
  }
  if (found == 0) GTEST_SKIP() << "no Text.dwg under " << QV_SHARED_DATA;
}
} // namespace
