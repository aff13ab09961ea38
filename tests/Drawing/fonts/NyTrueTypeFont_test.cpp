// Tests of TrueType fonts read through FreeType, with DejaVu Sans found through fontconfig.
#include "../DrawingTestSupport.h"
#include "FontTestSupport.h"
#include "Ge/NyGeBoundBlock3d.h"
#include "Gi/NyGiTextEngine.h"
#include "Gi/NyGiTextStyle.h"
#include "NyRxRegistry.h"
#include "NyTrueTypeFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#ifdef QV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cmath>
#include <string>
#include <sys/stat.h>

using namespace fonttest;

namespace
{
// The file of the family through fontconfig; empty when the host has none.
std::string fontFile(const char* family)
{
  std::string path;
#ifdef QV_HAVE_FONTCONFIG
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
  {
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(name)) == family)
      path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
#endif
  return path;
}

// Advances of a text in units of the capital "A" height, measured with FreeType directly.
double advanceInCapitals(const std::string& path, const char* text)
{
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library)) return -1;
  double total = -1;
  if (!FT_New_Face(library, path.c_str(), 0, &face))
  {
    FT_Load_Char(face, 'A', FT_LOAD_NO_SCALE);
    const double capital = double(face->glyph->metrics.horiBearingY);
    total = 0;
    for (const char* p = text; *p; ++p)
    {
      FT_Load_Char(face, FT_ULong(*p), FT_LOAD_NO_SCALE);
      total += double(face->glyph->advance.x);
    }
    total /= capital;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return total;
}

class TrueTypeFontTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    path = fontFile("DejaVu Sans");
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fontconfig found no file)";
  }

  NySmartPtr<NyTrueTypeFont> open(NyUInt32 flags = 0)
  {
    NyRxObjectPtr object = nyRxSysRegistry()->getAt(NyString(L"TT_FONT_ENGINE"));
    NyTrueTypeEngine* engine = NyTrueTypeEngine::cast(object.get());
    if (!engine) return NySmartPtr<NyTrueTypeFont>();
    NyFontIdentity desc;
    desc.flags = flags;
    return engine->createFont(NyString(path.c_str(), CP_UTF_8), desc);
  }

  std::string path;
};
} // namespace

TEST_F(TrueTypeFontTest, OpensWithCapitalHeightNearOneThousand)
{
  NySmartPtr<NyTrueTypeFont> font = open();
  ASSERT_TRUE(font);
  EXPECT_EQ(0x20u, font->kindFlags());
  EXPECT_NEAR(1000.0, font->aboveBaseline(), 10.0);
  EXPECT_LT(font->belowBaseline(), 0.0);
  EXPECT_GT(font->fullHeight(), font->aboveBaseline() - font->belowBaseline() - 1.0);
  EXPECT_FALSE(font->isStrokeFont());
  EXPECT_GT(font->meanCharWidth(), 0.0);
  EXPECT_TRUE(font->hasCode('A'));
  NyFontIdentity identity;
  font->describeInto(identity);
  EXPECT_EQ(NyString(L"DejaVu Sans"), identity.typeface);
  EXPECT_FALSE(identity.flags & NyFontIdentity::kBold);

  struct stat info;
  ASSERT_EQ(0, stat(path.c_str(), &info));
  EXPECT_EQ(int(info.st_size), font->rawFontData(0, 0, nullptr, 0));
  EXPECT_EQ(54, font->rawFontData(0x64616568, 0, nullptr, 0)); // "head"
  EXPECT_EQ(-1, font->rawFontData(0x7A7A7A7A, 0, nullptr, 0)); // "zzzz"
  NyArray<int> codes;
  EXPECT_GT(font->collectCodes(codes), 200);
}

TEST_F(TrueTypeFontTest, MissingFileGivesNoFont)
{
  path = "/nonexistent/qv-font.ttf";
  EXPECT_FALSE(open());
}

TEST_F(TrueTypeFontTest, MeasuresAKnownString)
{
  NySmartPtr<NyTrueTypeFont> font = open();
  ASSERT_TRUE(font);
  NyGiTextStyle style;
  style.setFonts(font.get(), nullptr);
  style.setTextSize(2.5);
  NyGePoint3d lo, hi, end;
  ASSERT_TRUE(nyGiTextExtents(nullptr, style, L"Hello", -1, 0, lo, hi, &end));
  // The advance in text heights equals FreeType's advances over the capital height.
  const double expected = advanceInCapitals(path, "Hello") * 2.5;
  EXPECT_NEAR(expected, end.x, expected * 2e-3);
  EXPECT_EQ(0.0, end.y);
  // "H" stands one text height tall; "l" rises above it.
  EXPECT_NEAR(0.0, lo.y, 0.05);
  EXPECT_GE(hi.y, 2.5 * 0.99);
  ASSERT_TRUE(nyGiTextExtents(nullptr, style, L"H", -1, 0, lo, hi, nullptr));
  EXPECT_NEAR(2.5, hi.y, 0.05);
  // The cell box spans the advance from the baseline to the text size.
  ASSERT_TRUE(nyGiTextExtents(nullptr, style, L"Hello", -1, 0x40, lo, hi, nullptr));
  EXPECT_NEAR(expected, hi.x, expected * 2e-3);
  EXPECT_EQ(2.5, hi.y);
  // Wider text with a width factor.
  style.setXScale(2.0);
  ASSERT_TRUE(nyGiTextExtents(nullptr, style, L"Hello", -1, 0, lo, hi, &end));
  EXPECT_NEAR(2 * expected, end.x, expected * 4e-3);
}

TEST_F(TrueTypeFontTest, OutlinesAreClosedPolygonsInsideTheGlyphBox)
{
  NySmartPtr<NyTrueTypeFont> font = open();
  ASSERT_TRUE(font);
  NyTrueTypeFontFT* ft = NyTrueTypeFontFT::cast(font.get());
  ASSERT_TRUE(ft);
  for (int ch : {'A', 'O', '8', 'g', '@'})
  {
    NyArray<NyGePoint3d> points;
    NyArray<int> counts, faces;
    ASSERT_TRUE(ft->glyphContours(ch, points, counts, &faces)) << char(ch);
    NyGeBoundBlock3d box;
    ASSERT_EQ(eOk, ft->glyphBox(ch, box, nullptr));
    NyGePoint3d lo, hi;
    box.getMinMaxPoints(lo, hi);
    ASSERT_FALSE(counts.isEmpty()) << char(ch);
    NyUInt32 first = 0;
    for (int count : counts)
    {
      ASSERT_GE(count, 4) << char(ch);
      EXPECT_TRUE(points[first].isEqualTo(points[first + NyUInt32(count) - 1])) << char(ch);
      first += NyUInt32(count);
    }
    EXPECT_EQ(points.length(), first);
    // Outline points sit 10 font units right of the box (under 8 glyph units).
    for (const NyGePoint3d& p : points)
    {
      EXPECT_GE(p.x, lo.x - 1e-6) << char(ch);
      EXPECT_LE(p.x, hi.x + 8.0) << char(ch);
      EXPECT_GE(p.y, lo.y - 1e-6) << char(ch);
      EXPECT_LE(p.y, hi.y + 1e-6) << char(ch);
    }
    EXPECT_FALSE(faces.isEmpty()) << char(ch);
  }
  // "O" is one outer loop with one hole.
  NyArray<NyGePoint3d> points;
  NyArray<int> counts, faces;
  ft->glyphContours('O', points, counts, &faces);
  ASSERT_EQ(2u, counts.length());
  ASSERT_GT(faces.length(), 2u);
  ASSERT_GT(faces[0], 0);
  const int hole = faces[NyUInt32(faces[0]) + 1];
  EXPECT_LT(hole, 0);
  EXPECT_EQ(int(points.length()), faces[0] - hole);
}

TEST_F(TrueTypeFontTest, DrawsShellsAndAdvances)
{
  NySmartPtr<NyTrueTypeFont> font = open();
  ASSERT_TRUE(font);
  Recorder rec;
  NyGePoint2d advance(0, 0);
  NyFontRenderProps props;
  EXPECT_EQ(eOk, font->renderCharToConveyor('A', advance, &rec, props));
  ASSERT_EQ(1u, rec.shellFaces.size());
  EXPECT_GT(advance.x, 0.0);
  const double plain = advance.x;
  // Spacing adds a multiple of the mean character width.
  props.spacingFactor = 1.5;
  font->renderCharToConveyor('A', advance, nullptr, props);
  EXPECT_NEAR(plain + 0.5 * font->meanCharWidth(), advance.x, 1e-9);
  // Control characters draw nothing and keep the advance.
  advance.set(7, 7);
  Recorder none;
  EXPECT_EQ(eOk, font->renderCharToConveyor(9, advance, &none, props));
  EXPECT_EQ(7.0, advance.x);
  EXPECT_TRUE(none.shellFaces.empty());
  // Bold asked of a regular face is drawn with the outlines as well.
  NySmartPtr<NyTrueTypeFont> bold = open(NyFontIdentity::kBold);
  ASSERT_TRUE(bold);
  Recorder heavy;
  bold->renderCharToConveyor('A', advance, &heavy, NyFontRenderProps());
  EXPECT_EQ(1u, heavy.shellFaces.size());
  EXPECT_EQ(2u, heavy.polylines.size());
}

TEST_F(TrueTypeFontTest, TextEnginePlacesGlyphsAlongTheBaseline)
{
  NySmartPtr<NyTrueTypeFont> font = open();
  ASSERT_TRUE(font);
  NyGiTextStyle style;
  style.setFonts(font.get(), nullptr);
  Recorder rec;
  // Text two units high along the y axis from (10, 0, 0).
  nyGiDrawText(rec, nullptr, NyGePoint3d(10, 0, 0), NyGeVector3d(0, 2, 0), NyGeVector3d(-2, 0, 0),
               L"AA", -1, false, style);
  ASSERT_EQ(2u, rec.shellVertices.size());
  double maxHeight = 0, maxRun = 0;
  for (const auto& shell : rec.shellVertices)
    for (const NyGePoint3d& p : shell)
    {
      maxHeight = std::max(maxHeight, 10 - p.x);
      maxRun = std::max(maxRun, p.y);
    }
  EXPECT_NEAR(2.0, maxHeight, 0.05);
  EXPECT_GT(maxRun, 2.0);
}

TEST_F(TrueTypeFontTest, TrianglesCoverTheGlyphWithoutItsHoles)
{
  NySmartPtr<NyTrueTypeFont> font = open();
  ASSERT_TRUE(font);
  NyTrueTypeFontFT* ft = NyTrueTypeFontFT::cast(font.get());
  auto loopArea = [](const NyGePoint3d* p, const int* index, int n)
  {
    double s = 0;
    for (int i = 0; i < n; ++i)
    {
      const NyGePoint3d& a = p[index[i]];
      const NyGePoint3d& b = p[index[(i + 1) % n]];
      s += a.x * b.y - b.x * a.y;
    }
    return std::fabs(s) / 2;
  };
  for (int ch : {'O', 'A', 'B', '8', '%', '@', 'e'})
  {
    NyArray<NyGePoint3d> points;
    NyArray<int> counts, faces;
    ASSERT_TRUE(ft->glyphContours(ch, points, counts, &faces));
    // Filled area: outer loops minus their holes.
    double expected = 0;
    for (NyUInt32 i = 0; i < faces.length();)
    {
      const int n = faces[i] < 0 ? -faces[i] : faces[i];
      const double a = loopArea(points.getPtr(), faces.getPtr() + i + 1, n);
      expected += faces[i] > 0 ? a : -a;
      i += NyUInt32(n) + 1;
    }
    Recorder rec;
    NyGePoint2d advance;
    NyFontRenderProps props;
    props.flags = NyFontRenderProps::kTriangles;
    font->renderCharToConveyor(ch, advance, &rec, props);
    ASSERT_EQ(1u, rec.shellFaces.size()) << char(ch);
    const std::vector<int>& list = rec.shellFaces[0];
    double covered = 0;
    for (size_t i = 0; i + 3 < list.size(); i += 4)
    {
      ASSERT_EQ(3, list[i]) << char(ch);
      covered += loopArea(rec.shellVertices[0].data(), &list[i + 1], 3);
    }
    EXPECT_NEAR(expected, covered, expected * 0.01) << char(ch);
  }
}
