// Tests of the font helpers that take a text style: shape-font Type 3 fonts and TrueType fonts
// read through the style's loaded font.
#include "PdfTestUtil.h"

#include "PDFFontHelpers.h"
#include "PDFPageDictionary.h"
#include "PDFType0Font.h"
#include "NyFont.h"
#include "Gi/NyGiTextStyle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

namespace
{
// A loaded font with fixed heights and, for TrueType, the bytes of a font file.
class TestFont : public NyFont
{
public:
  double above = 1.0, total = 1.5, correction = 0.0;
  bool shape = true;
  NyUInt32 flagWord = 0;
  std::string file;
  std::vector<std::pair<std::string, std::pair<size_t, size_t>>> tables;

  bool hasCharacter(wchar_t) const override { return true; }
  double heightAbove() const override { return above; }
  double totalHeight() const override { return total; }
  double heightCorrection() const override { return correction; }
  bool isShapeFont() const override { return shape; }
  NyUInt32 flags() const override { return flagWord; }
  NyUInt32 fontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 size) const override
  {
    size_t start = 0, length = file.size();
    if (tag != 0)
    {
      std::string name;
      for (int i = 0; i < 4; ++i)
        name += static_cast<char>((tag >> (8 * i)) & 0xFF);
      bool found = false;
      for (const auto& t : tables)
        if (t.first == name)
        {
          start = t.second.first;
          length = t.second.second;
          found = true;
        }
      if (!found) return 0xFFFFFFFF;
    }
    if (!buffer) return static_cast<NyUInt32>(length);
    if (offset + size > length) return 0xFFFFFFFF;
    std::copy(file.begin() + start + offset, file.begin() + start + offset + size,
              static_cast<char*>(buffer));
    return size;
  }
  bool load(const char* path)
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (file.size() < 12) return false;
    auto u16 = [&](size_t at)
    { return (unsigned char)file[at] << 8 | (unsigned char)file[at + 1]; };
    auto u32 = [&](size_t at) { return (unsigned)u16(at) << 16 | u16(at + 2); };
    for (int i = 0; i < u16(4); ++i)
    {
      const size_t r = 12 + 16 * i;
      tables.push_back({file.substr(r, 4), {u32(r + 8), u32(r + 12)}});
    }
    shape = false;
    return true;
  }
};

struct StyleDocument
{
  PDFDocument doc;
  StyleDocument()
  {
    PDFCatalogDictionaryPtr catalog;
    PDFCatalogDictionary::createObject(catalog, &doc, true);
    doc.setCatalog(catalog);
    PDFPageNodeDictionaryPtr root;
    PDFPageNodeDictionary::createObject(root, &doc, true);
    catalog->setItem("Pages", root);
  }
};
} // namespace

TEST(PDFShapeFonts, GlyphSizeFollowsTheDirectionsAndTheFontHeights)
{
  StyleDocument d;
  NySmartPtr<TestFont> font = NyRxObjectImpl<TestFont>::createObject();
  NyGiTextStyle style;
  style.setFileName(NyString(L"txt.shx"));
  style.setFonts(font.get(), nullptr);
  PDFType3FontPtr type3;
  EXPECT_STREQ("", addShapeFontType3Font(&d.doc, style, type3, 0, nullptr, 5, NyGeVector2d(2, 0),
                                         NyGeVector2d(0, 1))
                       .c_str())
      << "not a shape-font style";
  style.setFlags(0x20);
  EXPECT_NEAR(1.5, fontHeightRatio(style), 1e-12);
  EXPECT_STREQ("T3txt.shxHorz2_500000N0",
               addShapeFontType3Font(&d.doc, style, type3, 0, nullptr, 5, NyGeVector2d(2, 0),
                                     NyGeVector2d(0, 1.999))
                   .c_str())
      << "directions within 0.001 of each other count as equal";
  ASSERT_TRUE(type3);
  EXPECT_NEAR(1 / 1.5, type3->textScale(), 1e-12);
  EXPECT_STREQ("T3txt.shxHorz5_000000N0",
               addShapeFontType3Font(&d.doc, style, type3, 0, nullptr, 5, NyGeVector2d(2, 0),
                                     NyGeVector2d(0, 1))
                   .c_str());
  style.setVertical(true);
  EXPECT_STREQ("T3txt.shxVert2_500000N1", type3FontName(style, 1, 2.5).c_str());
  style.setFonts(nullptr, nullptr);
  EXPECT_STREQ("", addShapeFontType3Font(&d.doc, style, type3, 0, nullptr, 5, NyGeVector2d(2, 0),
                                         NyGeVector2d(0, 1))
                       .c_str())
      << "no loaded font";
  font->flagWord = 0x20;
  EXPECT_FALSE(hasFontFlags(font.get()));
  font->flagWord = 0x40;
  EXPECT_TRUE(hasFontFlags(font.get()));
}

TEST(PDFShapeFonts, TrueTypeStylesGoThroughTheirLoadedFont)
{
  NySmartPtr<TestFont> font = NyRxObjectImpl<TestFont>::createObject();
  if (!font->load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  StyleDocument d;
  NyGiTextStyle style;
  style.setFont(NyString(L"DejaVu Sans"), true, false, 0, 0);
  PDFFontPtr type0;
  PDFDictionaryPtr pageResources;
  bool editable = false;
  EXPECT_STREQ("",
               createType0Font(&d.doc, style, true, false, type0, pageResources, editable).c_str())
      << "no loaded font";
  style.setFonts(font.get(), nullptr);
  EXPECT_STREQ("Type0TTF0",
               createType0Font(&d.doc, style, true, false, type0, pageResources, editable).c_str());
  EXPECT_NE(std::string::npos, own(type0.get()).find("/BaseFont /DejaVuSans,Bold\r\n"));
  EXPECT_TRUE(type0->simulateBold()) << "a regular-weight font drawn bold and embedded";
  EXPECT_NEAR(0.684, textWidth(NyString(L"A"), &style), 1e-9);
  EXPECT_GT(trueTypeAscent(style), 0.0);
  EXPECT_STREQ("DejaVuSans,Book", trueTypeFontName(style).c_str());

  style.setFlags(0x20);
  EXPECT_STREQ(
      "", createTrueTypeFont(&d.doc, style, false, false, type0, pageResources, editable).c_str())
      << "a shape-font style is never a TrueType font";
}
