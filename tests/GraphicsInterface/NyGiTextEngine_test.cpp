// Tests of the text engine: glyph placement through the text plane, the carried shape state,
// measuring, and the geometry simplifier drawing text through its font.
#include "Ge/NyGeVector3d.h"
#include "Gi/NyGiGeometrySimplifier.h"
#include "Gi/NyGiTextEngine.h"
#include "Gi/NyGiTextStyle.h"
#include "NyFlatMemStream.h"
#include "NyShxFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A shape font in memory: "A" draws a unit square's left, top and right sides and advances 2;
// "B" is a unit step right; "P" pushes the pen and "Q" pops it and steps up.
class TestFont
{
public:
  TestFont()
  {
    struct Shape
    {
      int number;
      std::string code;
    } shapes[] = {{65, std::string("\x14\x10\x1C\x02\x10\0", 6)},
                  {66, std::string("\x10\0", 2)},
                  {80, std::string("\x05\x10\0", 3)},
                  {81, std::string("\x06\x14\0", 3)}};
    std::string index, data;
    for (const Shape& s : shapes)
    {
      const std::string def = std::string("\0", 1) + s.code;
      index += char(s.number & 0xFF);
      index += char(s.number >> 8);
      for (int i = 0; i < 4; ++i)
        index += char((data.size() >> (8 * i)) & 0xFF);
      data += def;
    }
    m_block = index + data;
    NySmartPtr<NyFlatMemStream> stream = NyFlatMemStream::createNew(&m_block[0], m_block.size());
    font.loadFromRecords(stream.get(), 4, int(data.size()), 1, 0, 0, 0x0004);
  }

  NyStaticRxObject<NyShxFont> font;

private:
  std::string m_block;
};

// Collects the simplifier's polylines.
class Collector : public NyGiGeometrySimplifier
{
public:
  void polylineOut(NyInt32 n, const NyGePoint3d* p) override { lines.emplace_back(p, p + n); }
  std::vector<std::vector<NyGePoint3d>> lines;
};

::testing::AssertionResult near(const NyGePoint3d& p, double x, double y, double z = 0)
{
  if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") expected ("
                                       << x << ", " << y << ", " << z << ")";
}
} // namespace

TEST(NyGiTextEngineTest, SimplifierDrawsGlyphsInTheTextPlane)
{
  TestFont test;
  NyGiTextStyle style;
  style.setFonts(&test.font, nullptr);
  Collector out;
  // Two characters, 3 units high, running along y from (5, 0, 1).
  out.textProc(NyGePoint3d(5, 0, 1), NyGeVector3d(0, 3, 0), NyGeVector3d(-3, 0, 0), L"AB", -1,
               false, &style);
  ASSERT_EQ(2u, out.lines.size());
  ASSERT_EQ(4u, out.lines[0].size());
  EXPECT_TRUE(near(out.lines[0][0], 5, 0, 1));
  EXPECT_TRUE(near(out.lines[0][1], 2, 0, 1));
  EXPECT_TRUE(near(out.lines[0][2], 2, 3, 1));
  EXPECT_TRUE(near(out.lines[0][3], 5, 3, 1));
  // "B" starts where "A" advanced to: two units along the baseline.
  EXPECT_TRUE(near(out.lines[1][0], 5, 6, 1));
  EXPECT_TRUE(near(out.lines[1][1], 5, 9, 1));
}

TEST(NyGiTextEngineTest, PositionStackCarriesAcrossCharactersOfAString)
{
  TestFont test;
  NyGiTextStyle style;
  style.setFonts(&test.font, nullptr);
  Collector out;
  out.textProc(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), L"PQ", -1, true,
               &style);
  ASSERT_EQ(2u, out.lines.size());
  // "Q" pops the entry "P" pushed: the pen goes back to where the string started.
  EXPECT_TRUE(near(out.lines[1][0], 0, 0));
  EXPECT_TRUE(near(out.lines[1][1], 0, 1));
}

TEST(NyGiTextEngineTest, ExtentsFollowTheGlyphsAndTheAdvance)
{
  TestFont test;
  NyGiTextStyle style;
  style.setFonts(&test.font, nullptr);
  style.setTextSize(2.0);
  style.setXScale(0.5);
  NyGePoint3d lo, hi, end;
  ASSERT_TRUE(nyGiTextExtents(nullptr, style, L"AB", -1, 0, lo, hi, &end));
  EXPECT_TRUE(near(end, 3, 0));
  EXPECT_TRUE(near(lo, 0, 0));
  EXPECT_TRUE(near(hi, 3, 2));
  // The cell box spans the text size even where the glyphs are lower.
  ASSERT_TRUE(nyGiTextExtents(nullptr, style, L"B", -1, 0x40, lo, hi, &end));
  EXPECT_TRUE(near(hi, 1, 2));
  // Without a font nothing is measured.
  NyGiTextStyle empty;
  EXPECT_FALSE(nyGiTextExtents(nullptr, empty, L"AB", -1, 0, lo, hi, &end));
  Collector out;
  out.textProc(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0), L"AB", -1, false,
               &empty);
  EXPECT_TRUE(out.lines.empty());
}
