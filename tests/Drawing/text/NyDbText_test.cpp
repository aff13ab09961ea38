// Tests of the single-line text: property checks, alignment from measured extents, transforms,
// DWG and DXF filing, the strikethrough round trip, drawing and a text of a real drawing.
#include "../entities/EntityTestSupport.h"

#include "Ge/NyGePlane.h"
#include "NyDbBlockTableRecord.h"
#include "NyAuditInfo.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbIOModule.h"
#include "NyDbText.h"
#include "Gi/NyGiTextStyle.h"
#include "NyFlatMemStream.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace
{
const double kDeg = kPi / 180.0;

// Without a font service every character measures the text size times the width factor
// across and the text size up.
class TextTest : public EntityTest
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
  // The advance of a string in the standard style, as the fonts measure it.
  double advanceOf(const wchar_t* string, double height = 1.0)
  {
    NyGiTextStyle style;
    nyDbFillGiTextStyle(db->getTextStyleStandard(), style);
    style.setTextSize(height);
    NyGePoint3d min, max, end;
    nyDbTextExtents(db.get(), style, NyString(string), -1, 0, min, max, end);
    return end.x;
  }
  // The width of the glyphs' box of a string in the standard style.
  double boxWidthOf(const wchar_t* string, double height = 1.0)
  {
    NyGiTextStyle style;
    nyDbFillGiTextStyle(db->getTextStyleStandard(), style);
    style.setTextSize(height);
    NyGePoint3d min, max, end;
    nyDbTextExtents(db.get(), style, NyString(string), -1, 0, min, max, end);
    return max.x - min.x;
  }

  NyDbTextPtr makeText(const wchar_t* string, double height = 1.0)
  {
    NyDbTextPtr text = nyDbCreateObject<NyDbText>();
    text->setDatabaseDefaults(db.get());
    text->setTextString(string);
    text->setHeight(height);
    return text;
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

TEST_F(TextTest, NewTextDefaultsAndPropertyChecks)
{
  NyDbTextPtr text = nyDbCreateObject<NyDbText>();
  EXPECT_EQ(0.0, text->height());
  EXPECT_EQ(1.0, text->widthFactor());
  EXPECT_EQ(NyDb::kTextLeft, text->horizontalMode());
  EXPECT_EQ(NyDb::kTextBase, text->verticalMode());
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), text->normal()));
  EXPECT_TRUE(text->textString().isEmpty());

  // Obliquing angles reduce into [-pi, pi) and are refused beyond 85 degrees.
  struct ObliqueCase
  {
    double degrees;
    int error;
    double stored;
  } cases[] = {{86, eInvalidInput, 0}, {370, eOk, 10}, {-350, eOk, 10}, {180, eInvalidInput, 0}};
  for (const ObliqueCase& c : cases)
  {
    EXPECT_EQ(c.error, errorOf([&] { text->setOblique(c.degrees * kDeg); })) << c.degrees;
    if (c.error == eOk) EXPECT_NEAR(c.stored * kDeg, text->oblique(), 1e-12) << c.degrees;
  }
  EXPECT_EQ(eInvalidInput, errorOf([&] { text->setHeight(0); }));
  EXPECT_EQ(eInvalidInput, errorOf([&] { text->setHeight(-1); }));
  text->setRotation(2e16);
  EXPECT_EQ(0.0, text->rotation());
  text->setRotation(-2e16);
  EXPECT_EQ(-2e16, text->rotation());
  text->setNormal(NyGeVector3d(0, 0, 2));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 0, 1), text->normal()));
  EXPECT_EQ(eInvalidInput, errorOf([&] { text->setNormal(NyGeVector3d(0, 0, 0)); }));

  // Points are kept in the OCS with one shared elevation.
  text->setNormal(NyGeVector3d(0, 0, -1));
  text->setPosition(NyGePoint3d(1, 2, 3));
  EXPECT_EQ(-1.0, text->textImpl()->m_position.x);
  EXPECT_EQ(-3.0, text->textImpl()->m_elevation);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 3), text->position()));
  text->setAlignmentPoint(NyGePoint3d(0, 0, 7));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 7), text->position()));

  text->setHorizontalMode(NyDb::kTextMid);
  text->setVerticalMode(NyDb::kTextTop);
  EXPECT_TRUE(text->hasDefaultAlignment());
  text->setHorizontalMode(NyDb::kTextLeft);
  EXPECT_FALSE(text->hasDefaultAlignment());

  text->setTextString(L"\\U+00B0C");
  EXPECT_EQ(NyString(L"\u00B0C"), text->textString());
}

TEST_F(TextTest, AResidentTextWithoutStyleTakesTheStandardStyle)
{
  NyDbTextPtr text = nyDbCreateObject<NyDbText>();
  text->setTextString(L"abc");
  text->setHeight(1);
  NyDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  space->appendNyDbEntity(text.get());
  EXPECT_EQ(db->getTextStyleStandard(), text->textStyle());
  EXPECT_EQ(db->getTextStyleStandard(), text->textImpl()->m_textStyleId);
}

TEST_F(TextTest, RecomputeAlignmentPlacesThePositionFromTheAlignmentPoint)
{
  NyDbTextPtr text = makeText(L"abc");
  EXPECT_EQ(eNoDatabase, errorOf([&] { nyDbCreateObject<NyDbText>()->recomputeAlignment(); }));

  // Left/baseline: the alignment point goes to the OCS origin, the position stays.
  text->setPosition(NyGePoint3d(4, 5, 2));
  text->setAlignmentPoint(NyGePoint3d(7, 7, 2));
  text->recomputeAlignment(db.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 2), text->alignmentPoint()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(4, 5, 2), text->position()));

  const double w = advanceOf(L"abc");
  struct Case
  {
    NyDb::TextHorzMode h;
    NyDb::TextVertMode v;
    NyGePoint3d expected; // alignment point at (10, 10), string w units wide
  } cases[] = {{NyDb::kTextCenter, NyDb::kTextBase, {10 - w / 2, 10, 0}},
               {NyDb::kTextRight, NyDb::kTextBase, {10 - w, 10, 0}},
               {NyDb::kTextRight, NyDb::kTextTop, {10 - w, 9, 0}},
               {NyDb::kTextLeft, NyDb::kTextVertMid, {10, 9.5, 0}},
               {NyDb::kTextMid, NyDb::kTextBase, {10 - w / 2, 9.5, 0}}};
  for (const Case& c : cases)
  {
    text->setHorizontalMode(c.h);
    text->setVerticalMode(c.v);
    text->setAlignmentPoint(NyGePoint3d(10, 10, 0));
    text->recomputeAlignment(db.get());
    EXPECT_TRUE(pointsNear(c.expected, text->position())) << c.h << "/" << c.v;
  }
  // A rotated right text moves back along its own direction.
  text->setHorizontalMode(NyDb::kTextRight);
  text->setVerticalMode(NyDb::kTextBase);
  text->setRotation(kPi / 2);
  text->recomputeAlignment(db.get());
  EXPECT_TRUE(pointsNear(NyGePoint3d(10, 10 - w, 0), text->position()));
}

TEST_F(TextTest, AlignedAndFitTextDeriveRotationHeightAndWidth)
{
  NyDbTextPtr aligned = makeText(L"abcde");
  aligned->setHorizontalMode(NyDb::kTextAlign);
  aligned->setPosition(NyGePoint3d(0, 0, 0));
  aligned->setAlignmentPoint(NyGePoint3d(10, 0, 0));
  aligned->recomputeAlignment(db.get());
  EXPECT_NEAR(0.0, aligned->rotation(), 1e-12);
  EXPECT_NEAR(1.0, aligned->widthFactor(), 1e-12);
  const double w5 = advanceOf(L"abcde");
  EXPECT_NEAR(10.0 / w5, aligned->height(), 1e-9);
  aligned->setAlignmentPoint(NyGePoint3d(0, 10, 0));
  aligned->recomputeAlignment(db.get());
  EXPECT_NEAR(kPi / 2, aligned->rotation(), 1e-12);
  EXPECT_TRUE(pointsNear(NyGePoint3d(0, 0, 0), aligned->position()));

  NyDbTextPtr fit = makeText(L"abcde", 2.0);
  fit->setHorizontalMode(NyDb::kTextFit);
  fit->setPosition(NyGePoint3d(1, 1, 0));
  fit->setAlignmentPoint(NyGePoint3d(1, 1, 0));
  fit->setRotation(1.0);
  fit->setWidthFactor(3.0);
  fit->recomputeAlignment(db.get());
  EXPECT_EQ(0.0, fit->rotation());
  EXPECT_EQ(1.0, fit->widthFactor());
  // At height 2 and width factor 1 the text is 2 w5 wide; fitting it into 20 units scales the
  // factor to match.
  fit->setAlignmentPoint(NyGePoint3d(21, 1, 0));
  fit->recomputeAlignment(db.get());
  EXPECT_NEAR(20.0 / (2 * w5), fit->widthFactor(), 1e-9);
  EXPECT_NEAR(2.0, fit->height(), 1e-12);
}

TEST_F(TextTest, MirroringFollowsMirrtext)
{
  const NyGeMatrix3d mirror =
      NyGeMatrix3d::mirroring(NyGePlane(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0)));
  NyDbTextPtr text = makeText(L"abcd");
  text->setPosition(NyGePoint3d(1, 0, 0));

  NyDbTextPtr mirrored = makeText(L"abcd");
  mirrored->setPosition(NyGePoint3d(1, 0, 0));
  mirrored->textImpl()->transformGeometry(mirror, true, false, false);
  EXPECT_TRUE(mirrored->isMirroredInX());
  EXPECT_NEAR(0.0, mirrored->rotation(), 1e-12);
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1, 0, 0), mirrored->position()));

  // MIRRTEXT off: the text stays readable, turned by pi and moved back by its box width.
  text->textImpl()->transformGeometry(mirror, false, false, false);
  EXPECT_FALSE(text->isMirroredInX());
  EXPECT_NEAR(0.0, text->rotation(), 1e-12);
  EXPECT_TRUE(pointsNear(NyGePoint3d(-1 - boxWidthOf(L"abcd"), 0, 0), text->position()));

  // A transformed copy of a mirror turns upside down; a non-uniform scale is refused in place.
  NyDbEntityPtr copy;
  ASSERT_EQ(eOk, makeText(L"ab")->getTransformedCopy(mirror, copy));
  EXPECT_TRUE(NyDbText::cast(copy.get())->isMirroredInY());
  const NyGeMatrix3d stretch = NyGeMatrix3d::scaling(NyGeScale3d(2, 1, 1));
  EXPECT_EQ(eCannotScaleNonUniformly, text->transformBy(stretch));

  // A uniform scale with rotation scales the height and turns the text.
  NyDbTextPtr turned = makeText(L"ab", 1.0);
  ASSERT_EQ(eOk, turned->transformBy(NyGeMatrix3d::rotation(kPi / 2, NyGeVector3d(0, 0, 1)) *
                                     NyGeMatrix3d::scaling(3.0)));
  EXPECT_NEAR(3.0, turned->height(), 1e-12);
  EXPECT_NEAR(kPi / 2, turned->rotation(), 1e-12);
  EXPECT_NEAR(1.0, turned->widthFactor(), 1e-12);
}

TEST_F(TextTest, DwgCompactFormOmitsDefaultFields)
{
  // Bits of the compact form of a text: each field at its default costs nothing beyond the
  // flags byte.
  auto bitsOf = [](const std::function<void(NyDbText*)>& change)
  {
    NyDbTextPtr text = nyDbCreateObject<NyDbText>();
    text->setTextString(L"abc");
    text->setHeight(2.5);
    change(text.get());
    DwgFileRecord record(NyDb::kDHL_1015);
    text->dwgOutTextFields(&record.out);
    return record.read();
  };
  const NyUInt64 plain = bitsOf([](NyDbText*) {});
  struct Case
  {
    const char* name;
    std::function<void(NyDbText*)> change;
    NyUInt64 extra;
  } cases[] = {{"elevation", [](NyDbText* t) { t->setPosition(NyGePoint3d(0, 0, 5)); }, 64},
               {"width factor", [](NyDbText* t) { t->setWidthFactor(2.0); }, 64},
               {"width factor near 1", [](NyDbText* t) { t->setWidthFactor(1.00000000005); }, 0},
               {"rotation", [](NyDbText* t) { t->setRotation(1.0); }, 64},
               {"oblique", [](NyDbText* t) { t->setOblique(0.1); }, 64},
               {"mirror flags", [](NyDbText* t) { t->setMirroredInX(true); }, 10},
               {"vertical mode", [](NyDbText* t) { t->setVerticalMode(NyDb::kTextTop); }, 10},
               // Alignment point equal to the position: two default doubles of 2 bits each.
               {"alignment point",
                [](NyDbText* t) { t->setAlignmentPoint(NyGePoint3d(0, 1e-3, 0)); }, 4 + 64}};
  for (const Case& c : cases)
    EXPECT_EQ(plain + c.extra, bitsOf(c.change)) << c.name;

  // Every field set survives both DWG forms and the DXF form.
  NyDbTextPtr full = nyDbCreateObject<NyDbText>();
  full->setTextString(L"%%uXY%%%");
  full->setHeight(3.0);
  full->setNormal(NyGeVector3d(0, 1, 0));
  full->setPosition(NyGePoint3d(1, 2, 3));
  full->setHorizontalMode(NyDb::kTextRight);
  full->setVerticalMode(NyDb::kTextTop);
  full->setAlignmentPoint(NyGePoint3d(4, 5, 3));
  full->setRotation(0.25);
  full->setOblique(0.1);
  full->setWidthFactor(0.5);
  full->setThickness(2);
  full->setMirroredInY(true);
  std::vector<NyDbTextPtr> copies;
  copies.push_back(dwgRoundTrip(full.get()));
  EntityDxfFiler dxf;
  copies.push_back(dxfRoundTrip(full.get(), dxf));
  for (const NyDbTextPtr& c : copies)
  {
    SCOPED_TRACE(copies.size());
    EXPECT_TRUE(pointsNear(full->position(), c->position()));
    EXPECT_TRUE(pointsNear(full->alignmentPoint(), c->alignmentPoint()));
    EXPECT_TRUE(vectorsNear(full->normal(), c->normal()));
    EXPECT_NEAR(0.25, c->rotation(), 1e-12);
    EXPECT_NEAR(0.1, c->oblique(), 1e-12);
    EXPECT_EQ(0.5, c->widthFactor());
    EXPECT_EQ(2.0, c->thickness());
    EXPECT_EQ(3.0, c->height());
    EXPECT_TRUE(c->isMirroredInY());
    EXPECT_EQ(NyDb::kTextRight, c->horizontalMode());
    EXPECT_EQ(NyDb::kTextTop, c->verticalMode());
    EXPECT_EQ(full->textString(), c->textString());
  }
}

TEST_F(TextTest, DxfGroupsOfTheFullAndR12Forms)
{
  NyDbTextPtr text = makeText(L"abc");
  EntityDxfFiler out;
  out.control.db = db.get();
  text->dxfOutFields(&out);
  // Left/baseline text has no group 11; height and string are always written.
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 1}), out.codesAfter(L"AcDbText"));
  EXPECT_FALSE(out.has(11));

  // A record without group 11 keeps the alignment point at the origin with the elevation of
  // group 10; group 11 after 10 gives its z as the elevation; height 0 becomes TEXTSIZE.
  struct Case
  {
    std::vector<std::pair<int, double>> groups;
    NyGePoint3d position, alignment;
    double height;
  } cases[] = {{{{10, 1}, {20, 2}, {30, 3}, {40, 0.5}}, {1, 2, 3}, {0, 0, 3}, 0.5},
               {{{10, 1}, {20, 2}, {30, 3}, {11, 4}, {21, 5}, {31, 6}, {40, 0.5}},
                {1, 2, 6},
                {4, 5, 6},
                0.5},
               {{{10, 1}, {20, 2}, {40, 0}}, {1, 2, 0}, {0, 0, 0}, db->getTEXTSIZE()}};
  for (const Case& c : cases)
  {
    EntityDxfFiler in;
    in.control.db = db.get();
    in.addText(100, L"AcDbText");
    for (const auto& g : c.groups)
      in.add(g.first, g.second);
    in.addText(1, L"x");
    in.restart();
    NyDbTextPtr read = nyDbCreateObject<NyDbText>();
    ASSERT_EQ(eOk, read->dxfInTextFields(&in));
    EXPECT_TRUE(pointsNear(c.position, read->position()));
    EXPECT_TRUE(pointsNear(c.alignment, read->alignmentPoint()));
    EXPECT_EQ(c.height, read->height());
  }

  // R12: group 38 without group 30 puts both points at that elevation.
  EntityDxfFiler r12;
  r12.control.db = db.get();
  r12.add(10, 1);
  r12.add(20, 2);
  r12.add(38, 5);
  r12.add(40, 1);
  r12.addText(1, L"r12");
  r12.addInt(72, 1);
  r12.add(11, 3);
  r12.add(21, 4);
  r12.restart();
  NyDbTextPtr old = nyDbCreateObject<NyDbText>();
  ASSERT_EQ(eOk, old->dxfInFieldsR12(&r12));
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 5), old->position()));
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 4, 5), old->alignmentPoint()));
  EXPECT_EQ(NyDb::kTextCenter, old->horizontalMode());
}

TEST_F(TextTest, StrikethroughCodesRoundTripThroughOlderVersions)
{
  NyDbXrecord::rxInit();
  struct Unregister
  {
    ~Unregister() { NyDbXrecord::rxUninit(); }
  } unregister;
  NyDbTextPtr text = makeText(L"a%%Kb%%%c%%kd");
  NyDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  space->appendNyDbEntity(text.get());
  text->decomposeForSave(0, NyDb::kDHL_1024);
  EXPECT_EQ(NyString(L"ab%%%cd"), text->textString());
  ASSERT_FALSE(text->extensionDictionary().isNull());
  text->composeForLoad(0, NyDb::kDHL_1024);
  EXPECT_EQ(NyString(L"a%%Kb%%%c%%kd"), text->textString());

  // A changed string keeps its own text; lower-case codes alone save unchanged.
  text->decomposeForSave(0, NyDb::kDHL_1024);
  text->setTextString(L"edited");
  text->composeForLoad(0, NyDb::kDHL_1024);
  EXPECT_EQ(NyString(L"edited"), text->textString());
  NyDbTextPtr lower = makeText(L"x%%ky");
  space->appendNyDbEntity(lower.get());
  lower->decomposeForSave(0, NyDb::kDHL_1024);
  EXPECT_EQ(NyString(L"x%%ky"), lower->textString());
  EXPECT_TRUE(lower->extensionDictionary().isNull());
}

TEST_F(TextTest, DrawingHandsTheStringToTheTextPrimitive)
{
  NyDbTextPtr text = makeText(L"Hi%%d", 2.0);
  text->setPosition(NyGePoint3d(1, 2, 0));
  text->setRotation(kPi / 2);
  text->setWidthFactor(-0.5);
  RecordingWorldDraw draw;
  EXPECT_TRUE(text->worldDraw(&draw));
  ASSERT_EQ(1u, draw.drawn().size());
  const DrawnPrimitive& p = draw.drawn()[0];
  EXPECT_EQ("text", p.kind);
  EXPECT_EQ(NyString(L"Hi%%d"), p.text);
  EXPECT_FALSE(p.raw);
  EXPECT_TRUE(pointsNear(NyGePoint3d(1, 2, 0), p.points[0]));
  EXPECT_TRUE(vectorsNear(NyGeVector3d(0, 1, 0), p.startVector));
  EXPECT_EQ(2.0, p.textStyle.textSize());
  EXPECT_EQ(0.5, p.textStyle.xScale());
  EXPECT_TRUE(p.textStyle.isBackward());

  // An empty string draws nothing; a blank one declares its position as its extents.
  RecordingWorldDraw empty;
  makeText(L"")->worldDraw(&empty);
  EXPECT_TRUE(empty.drawn().empty());
  NyDbTextPtr blank = makeText(L"  ");
  blank->setPosition(NyGePoint3d(3, 4, 5));
  RecordingWorldDraw blankDraw;
  blank->worldDraw(&blankDraw);
  ASSERT_EQ(1u, blankDraw.drawn().size());
  EXPECT_EQ("extents", blankDraw.drawn()[0].kind);
  EXPECT_TRUE(pointsNear(NyGePoint3d(3, 4, 5), blankDraw.drawn()[0].points[1]));
  RecordingViewportDraw viewport;
  blank->viewportDraw(&viewport);
  ASSERT_EQ(1u, viewport.drawn().size());
  EXPECT_EQ("text", viewport.drawn()[0].kind);
}

TEST_F(TextTest, TheAuditRepairsHeightWidthAndMirrorBits)
{
  NyDbTextPtr text = makeText(L"a");
  NyDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(NyDb::kForWrite);
  space->appendNyDbEntity(text.get());
  text->textImpl()->m_generationFlags = 0x06;
  NyAuditInfo clean;
  clean.setFixErrors(true);
  text->textImpl()->audit(text.get(), &clean);
  EXPECT_EQ(0, clean.numErrors());

  text->textImpl()->m_generationFlags = 0x0A;
  text->textImpl()->m_widthFactor = 0.0;
  text->textImpl()->m_height = -1.0;
  NyAuditInfo audit;
  audit.setFixErrors(true);
  text->textImpl()->audit(text.get(), &audit);
  EXPECT_EQ(3, audit.numErrors());
  EXPECT_EQ(0, text->textImpl()->m_generationFlags);
  EXPECT_EQ(1.0, text->widthFactor());
  EXPECT_EQ(db->getTEXTSIZE(), text->height());
}

// The text of a real drawing keeps the contents and position its listing gives.
TEST_F(TextTest, TheTextOfARealDrawingLoads)
{
  const std::string path = std::string(QV_SHARED_DATA) + "/drawings/2000/TS1.dwg";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << "missing " << path;
  std::vector<NyUInt8> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  NyDbIOModule* module = nyDbLoadIOModule();
  ASSERT_NE(nullptr, module);
  NyDbDatabasePtr drawing = NyDbDatabase::createObject();
  NyStreamBufPtr stream(NyFlatMemStream::createNew(bytes.data(), bytes.size()));
  module->readDrawing(drawing.get(), stream.get(), false, nullptr, NyString(), false);
  const NyDbObjectId id = drawing->getNyDbObjectId(NyDbHandle(0x22A));
  ASSERT_FALSE(id.isNull());
  NyDbObjectPtr object = id.safeOpenObject();
  NyDbText* text = NyDbText::cast(object.get());
  ASSERT_NE(nullptr, text) << static_cast<const char*>(object->isA()->name());
  EXPECT_EQ(NyString(L"some text"), text->textString());
  EXPECT_TRUE(pointsNear(NyGePoint3d(24.826, 57.7467, 0), text->position(), 1e-4));
  EXPECT_NEAR(0.2, text->height(), 1e-12);
  EXPECT_EQ(NyString(L"Standard"),
            NyDbSymbolTableRecord::cast(text->textStyle().safeOpenObject().get())->getName());
}
} // namespace
