// Tests of SHX fonts: file kinds, opening, the shape code interpreter and character drawing,
// with small font files built from the documented layout.
#include "../DrawingTestSupport.h"
#include "FontTestSupport.h"
#include "NyFontTable.h"
#include "NyShxFont.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fonttest;

namespace
{
const std::string kInfo = std::string("\x08\x02\x00", 3); // above 8, below 2, modes 0

::testing::AssertionResult near(const NyGePoint3d& p, double x, double y)
{
  if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "point (" << p.x << ", " << p.y << ") expected (" << x << ", " << y << ")";
}

class ShxFontTest : public DrawingTest
{
protected:
  // A shape font with the information shape, "A" and the given extra shapes.
  NyFontPtr open(const std::vector<Shape>& extra, const std::string& info = kInfo,
                 const std::string& text = "TESTFONT shapes 1.0")
  {
    std::vector<Shape> shapes = {{0, "testfont", info}, {65, "A", "\x24\x20\x2C\x02\x10"}};
    shapes.insert(shapes.end(), extra.begin(), extra.end());
    m_file.reset(new BytesStream(shapeFontFile(shapes, text)));
    return createShxFont(m_file->get());
  }

  std::unique_ptr<BytesStream> m_file;
};
} // namespace

TEST_F(ShxFontTest, HeaderTextDecidesTheKind)
{
  struct Case
  {
    const char* text;
    NyUInt32 kind;
  } cases[] = {{"AB bigfont 1.0", 0x001}, {"AB unifont 1.0", 0x002}, {"AB shapes 1.1", 0x108},
               {"AB shapes 1.0", 0x004},  {"AB 1.0 and 1.1", 0x004}, {"AB 1.1", 0x008},
               {"no keyword here", 0x000}};
  for (const Case& c : cases)
  {
    BytesStream file(header(c.text) + std::string(16, '\0'));
    EXPECT_EQ(c.kind, NyShxFont::readHeaderKind(file.get())) << c.text;
  }
  // A header that ends after byte 22 needs more bytes.
  BytesStream longer(std::string("AB shapes 1.0 padding..\r\n\x1a", 26) + std::string(8, '\0'));
  EXPECT_EQ(0x004u, NyShxFont::readHeaderKind(longer.get()));
  EXPECT_EQ(26u, longer.get()->tell());
  BytesStream foreign(header("nothing") + std::string(8, '\0'));
  EXPECT_FALSE(createShxFont(foreign.get()));
}

TEST_F(ShxFontTest, OpensShapesAndMetrics)
{
  NyFontPtr font = open({{300, "BIG", "\x10"}, {66, "B", "\x10"}});
  ASSERT_TRUE(font);
  EXPECT_EQ(8.0, font->aboveBaseline());
  EXPECT_EQ(2.0, font->belowBaseline());
  EXPECT_EQ(10.0, font->fullHeight());
  EXPECT_EQ(-2.0, font->underlineY(10.0));
  EXPECT_EQ(12.0, font->overlineY(10.0));
  EXPECT_EQ(-1, font->rawFontData(0, 0, nullptr, 0));
  NyArray<int> codes;
  EXPECT_EQ(4, font->collectCodes(codes));
  EXPECT_EQ((std::vector<int>{0, 65, 66, 300}), std::vector<int>(codes.begin(), codes.end()));
  EXPECT_TRUE(font->hasCode(66));
  EXPECT_TRUE(font->hasCode(0x10000 + 66)); // the low 16 bits count
  EXPECT_FALSE(font->hasCode(67));
  NyShxFont* shx = NyShxFont::cast(font.get());
  EXPECT_EQ(NyString(L"BIG"), shx->shapeNameOf(300));
  EXPECT_EQ(NyString(), shx->shapeNameOf(301));
  EXPECT_EQ(300, shx->shapeNumberOf(NyString(L"big")));
  EXPECT_EQ(0, shx->shapeNumberOf(NyString(L"none")));
}

TEST_F(ShxFontTest, MissingHeightComesFromTheLetterA)
{
  // Scale 1/2, then nine units up: the top of the "A" is 4.5.
  std::vector<Shape> shapes = {{0, "f", std::string("\x00\x00\x00", 3)}, {65, "A", "\x03\x02\x94"}};
  BytesStream file(shapeFontFile(shapes));
  NyFontPtr font = createShxFont(file.get());
  ASSERT_TRUE(font);
  EXPECT_EQ(5.0, font->aboveBaseline());
  // Without any information shape: above 1, below 0.
  BytesStream bare(shapeFontFile({{66, "B", "\x10"}}));
  NyFontPtr plain = createShxFont(bare.get());
  ASSERT_TRUE(plain);
  EXPECT_EQ(1.0, plain->aboveBaseline());
  EXPECT_EQ(0.0, plain->belowBaseline());
}

TEST_F(ShxFontTest, SignShapesSetTheirFlagUnlessExactShapes11)
{
  EXPECT_EQ(0x014u, open({{127, "", "\x10"}, {248, "", "\x10"}})->kindFlags());
  EXPECT_EQ(0x108u,
            open({{127, "", "\x10"}, {248, "", "\x10"}}, kInfo, "X shapes 1.1")->kindFlags());
}

TEST_F(ShxFontTest, BadFilesFailWithoutReadingPastTheEnd)
{
  // An index whose lengths add up to more than the file.
  std::string file = header("X shapes 1.0");
  put16(file, 65);
  put16(file, 65);
  put16(file, 1);
  put16(file, 65);
  put16(file, 5000);
  file += std::string("A\0\x10\0", 4);
  BytesStream lengths(file);
  NyStaticRxObject<NyShxFont> shx;
  EXPECT_EQ(eFileInternalErr, shx.openFromStream(lengths.get()));
  // An index count far beyond the bytes that follow.
  std::string counted = header("X shapes 1.0");
  put16(counted, 0);
  put16(counted, 0);
  put16(counted, 60000);
  BytesStream count(counted);
  NyStaticRxObject<NyShxFont> second;
  EXPECT_EQ(eFileInternalErr, second.openFromStream(count.get()));
  // A big font whose index runs past the file: the table answers its default font.
  std::string big = header("X bigfont 1.0");
  put16(big, 0);
  put16(big, 4000);
  put16(big, 0);
  const std::string path = ::testing::TempDir() + "qv_bad_bigfont.shx";
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(out);
  std::fwrite(big.data(), 1, big.size(), out);
  std::fclose(out);
  NyFontTable* table = nyFontTable();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->defaultFont(), table->loadShxFont(NyString(path.c_str(), CP_UTF_8)).get());
  std::remove(path.c_str());
}

TEST_F(ShxFontTest, DrawsTheExpectedVectors)
{
  NyFontPtr font = open({});
  Recorder rec;
  NyGePoint2d advance;
  NyFontRenderProps props;
  ASSERT_EQ(eOk, font->renderCharToConveyor('A', advance, &rec, props));
  // Three connected strokes make one polyline; the pen-up move only advances.
  ASSERT_EQ(1u, rec.polylines.size());
  const std::vector<NyGePoint3d>& line = rec.polylines[0];
  ASSERT_EQ(4u, line.size());
  EXPECT_TRUE(near(line[0], 0, 0));
  EXPECT_TRUE(near(line[1], 0, 2));
  EXPECT_TRUE(near(line[2], 2, 2));
  EXPECT_TRUE(near(line[3], 2, 0));
  EXPECT_EQ(3.0, advance.x);
  EXPECT_EQ(0.0, advance.y);

  // The spacing factor scales x only; a second request comes from the cache unchanged.
  props.spacingFactor = 1.5;
  Recorder again;
  ASSERT_EQ(eOk, font->renderCharToConveyor('A', advance, &again, props));
  EXPECT_EQ(4.5, advance.x);
  EXPECT_EQ(rec.polylines, again.polylines);
}

TEST_F(ShxFontTest, ShapeCodes)
{
  struct Case
  {
    const char* what;
    std::string code;
    double endX, endY;
    size_t polylines, arcs, circles;
  } cases[] = {
      {"vector 0x4C", "\x4C", 0, -4, 1, 0, 0},
      {"vector 0x13", "\x13", 0.5, 1, 1, 0, 0},
      {"octant half circle", std::string("\x02\x30\x01\x0A\x03\x04", 6), -3, 0, 0, 1, 0},
      {"octant full circle", std::string("\x02\x30\x01\x0A\x03\x00", 6), 3, 0, 0, 0, 1},
      {"bulge below", std::string("\x0C\x0A\x00\x7F", 4), 10, 0, 0, 1, 0},
      {"bulge above", std::string("\x0C\x0A\x00\x81", 4), 10, 0, 0, 1, 0},
      {"empty bulge reads its byte", std::string("\x0C\x00\x00\x7F\x10", 5), 1, 0, 1, 0, 0},
      {"offset list", std::string("\x09\x02\x00\x00\x02\x00\x00", 7), 2, 2, 1, 0, 0},
      {"bulge list ends without bulge byte", std::string("\x0D\x02\x00\x00\x00\x00\x10", 7), 3, 0,
       1, 0, 0},
      {"scale", std::string("\x04\x02\x10", 3), 2, 0, 1, 0, 0},
      {"a zero divisor is ignored", std::string("\x03\x00\x10", 3), 1, 0, 1, 0, 0},
      {"push and pop", std::string("\x05\x20\x06\x14", 4), 0, 1, 2, 0, 0},
      {"pop on an empty stack", std::string("\x06\x10", 2), 1, 0, 1, 0, 0},
      {"vertical code skipped in horizontal text", std::string("\x0E\x08\x05\x05\x10", 5), 1, 0, 1,
       0, 0},
      {"pen down and up draw nothing", std::string("\x01\x02", 2), 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    NyFontPtr font = open({{66, "B", c.code}});
    Recorder rec;
    NyGePoint2d advance;
    ASSERT_EQ(eOk, font->renderCharToConveyor('B', advance, &rec, NyFontRenderProps())) << c.what;
    EXPECT_NEAR(c.endX, advance.x, 1e-9) << c.what;
    EXPECT_NEAR(c.endY, advance.y, 1e-9) << c.what;
    EXPECT_EQ(c.polylines, rec.polylines.size()) << c.what;
    EXPECT_EQ(c.arcs, rec.arcs.size()) << c.what;
    EXPECT_EQ(c.circles, rec.circles.size()) << c.what;
  }
}

TEST_F(ShxFontTest, ArcsPassThroughTheirPoints)
{
  NyFontPtr font = open({{66, "B", std::string("\x02\x30\x01\x0A\x03\x04", 6)},
                         {67, "C", std::string("\x0C\x0A\x00\x7F", 4)},
                         {68, "D", std::string("\x0C\x0A\x00\x81", 4)}});
  Recorder rec;
  NyGePoint2d advance;
  for (int ch : {'B', 'C', 'D'})
    font->renderCharToConveyor(ch, advance, &rec, NyFontRenderProps());
  ASSERT_EQ(3u, rec.arcs.size());
  // Half circle about the origin from 0 to pi.
  EXPECT_TRUE(near(rec.arcs[0][0], 3, 0));
  EXPECT_TRUE(near(rec.arcs[0][1], 0, 3));
  EXPECT_TRUE(near(rec.arcs[0][2], -3, 0));
  // Bulge 127 bends below the chord, -127 above.
  EXPECT_TRUE(near(rec.arcs[1][1], 5, -5));
  EXPECT_TRUE(near(rec.arcs[2][1], 5, 5));
}

TEST_F(ShxFontTest, SubshapesNestFourLevelsAtMost)
{
  NyFontPtr font = open({{70, "", "\x07\x47"},
                         {71, "", "\x07\x48"},
                         {72, "", "\x07\x49"},
                         {73, "", "\x07\x4A"},
                         {74, "", "\x10"},
                         {80, "", "\x07\x48"}});
  NyGePoint2d advance;
  Recorder rec;
  EXPECT_EQ(eCharacterNotFound, font->renderCharToConveyor(70, advance, &rec, NyFontRenderProps()));
  EXPECT_EQ(0.0, advance.x);
  EXPECT_EQ(eOk, font->renderCharToConveyor(80, advance, &rec, NyFontRenderProps()));
  EXPECT_EQ(1.0, advance.x);
}

TEST_F(ShxFontTest, MissingCharactersFallBack)
{
  NyGePoint2d advance;
  NyFontPtr without = open({});
  EXPECT_EQ(eCharacterNotFound, without->renderCharToConveyor('x', advance, nullptr, {}));
  EXPECT_EQ(0.0, advance.x);
  NyFontPtr with = open({{63, "?", "\x50"}, {32, " ", "\x02\x60"}});
  EXPECT_EQ(eOk, with->renderCharToConveyor('x', advance, nullptr, {}));
  EXPECT_EQ(5.0, advance.x);
  EXPECT_EQ(eOk, with->renderCharToConveyor(160, advance, nullptr, {}));
  EXPECT_EQ(6.0, advance.x);
}

TEST_F(ShxFontTest, StateCarriesScaleAndStackAcrossCharacters)
{
  // "S" doubles the scale and leaves it; "P" pushes, "Q" pops.
  NyFontPtr font = open(
      {{83, "S", "\x04\x02\x10"}, {84, "T", "\x10"}, {80, "P", "\x05\x10"}, {81, "Q", "\x06\x14"}});
  NyShxFont* shx = NyShxFont::cast(font.get());
  NyShxTextState* state = createShxTextState(true);
  NyGePoint2d advance;
  NyFontRenderProps props;
  drawShxCharToConveyor(shx, 'S', advance, nullptr, props, &state);
  EXPECT_TRUE(shxStateHasScale(state));
  drawShxCharToConveyor(shx, 'T', advance, nullptr, props, &state);
  EXPECT_EQ(2.0, advance.x);
  // Code 0 resets the state.
  EXPECT_EQ(nullptr, buildShxGlyph(shx, 0, props, false, &state));
  EXPECT_FALSE(shxStateHasScale(state));
  // An entry pushed by one character is popped by the next: the pen at the origin moves to the
  // negated entry, fixed up by the first character's advance.
  drawShxCharToConveyor(shx, 'P', advance, nullptr, props, &state);
  ASSERT_EQ(1u, state->positions.size());
  drawShxCharToConveyor(shx, 'Q', advance, nullptr, props, &state);
  EXPECT_TRUE(state->positions.empty());
  EXPECT_NEAR(-1.0, advance.x, 1e-9);
  EXPECT_NEAR(1.0, advance.y, 1e-9);
  destroyShxTextState(state);
}

TEST_F(ShxFontTest, DecorationLines)
{
  NyFontPtr font = open({});
  Recorder rec;
  NyGePoint2d advance;
  NyFontRenderProps props;
  props.flags = NyFontRenderProps::kUnderline | NyFontRenderProps::kOverline;
  font->renderCharToConveyor('A', advance, &rec, props);
  ASSERT_EQ(3u, rec.polylines.size());
  // x from -0.15 above over the advance; underline at -0.2 above, overline at 1.2 above.
  EXPECT_TRUE(near(rec.polylines[1][0], -1.2, -1.6));
  EXPECT_TRUE(near(rec.polylines[1][1], 1.8, -1.6));
  EXPECT_TRUE(near(rec.polylines[2][0], -1.2, 9.6));
  NyGePoint3d under[2], over[2];
  font->decorationSegments('A', advance, over, under, props);
  EXPECT_TRUE(near(under[1], 1.8, -1.6));
  EXPECT_TRUE(near(over[0], -1.2, 9.6));
}

TEST_F(ShxFontTest, BigFontsReadRangesAndDoubleByteCodes)
{
  // Header, unused word, index count 2, one range 0x81-0x9F, then the index and definitions.
  std::string file = header("TESTBIG bigfont 1.0");
  put16(file, 0);
  put16(file, 2);
  put16(file, 1);
  put16(file, 0x81);
  put16(file, 0x9F);
  const size_t dataStart = file.size() + 16;
  const std::string info = std::string("info\0\x00\x00\x02\x0C\x00\0", 11);
  const std::string glyph = std::string("\0\x30\0", 3);
  auto entry = [&](int number, size_t length, size_t position)
  {
    put16(file, number);
    put16(file, int(length));
    for (int i = 0; i < 4; ++i)
      file += char((position >> (8 * i)) & 0xFF);
  };
  entry(0, info.size(), dataStart);
  entry(0x8140, glyph.size(), dataStart + info.size());
  file += info + glyph;
  BytesStream stream(file);
  NyFontPtr font = createShxFont(stream.get());
  ASSERT_TRUE(font);
  NyShxBigFont* big = NyShxBigFont::cast(font.get());
  ASSERT_TRUE(big);
  EXPECT_EQ(3, big->bigFontCode());
  EXPECT_EQ(8.0, font->aboveBaseline()); // character height 0 counts as 8
  EXPECT_EQ(12, big->subshapeWidth());
  EXPECT_TRUE(big->isBigFontLeadCode(0x81));
  EXPECT_FALSE(big->isBigFontLeadCode(0xA0));
  NyGePoint2d advance;
  EXPECT_EQ(eOk, font->renderCharToConveyor(0x8140, advance, nullptr, {}));
  EXPECT_EQ(3.0, advance.x);
}

TEST_F(ShxFontTest, BuiltInFontsDrawPrintableCharacters)
{
  NyFontTable* table = nyFontTable();
  ASSERT_TRUE(table);
  NyFont* simple = table->defaultFont();
  EXPECT_EQ(21.0, simple->aboveBaseline());
  EXPECT_EQ(6.0, simple->belowBaseline());
  for (int ch = 33; ch < 127; ++ch)
  {
    Recorder rec;
    NyGePoint2d advance;
    ASSERT_EQ(eOk, simple->renderCharToConveyor(ch, advance, &rec, {})) << ch;
    EXPECT_GT(advance.x, 0.0) << ch;
    EXPECT_FALSE(rec.polylines.empty()) << ch;
    for (const auto& line : rec.polylines)
      for (const NyGePoint3d& p : line)
      {
        EXPECT_GE(p.y, -6.0) << ch;
        EXPECT_LE(p.y, 25.0) << ch;
      }
  }
  for (int sign : {176, 177, 216, 248, 8709, 256, 257, 258})
    EXPECT_TRUE(simple->hasCode(sign)) << sign;
  NyFontPtr shapes = nyCreateLinetypeShapeFont();
  NyShxFont* shx = NyShxFont::cast(shapes.get());
  for (const wchar_t* name : {L"TRACK1", L"ZIG", L"BOX", L"CIRC1", L"BAT", L"AMZIGZAG"})
    EXPECT_NE(0, shx->shapeNumberOf(NyString(name))) << static_cast<const char*>(NyString(name));
}
