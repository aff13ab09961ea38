// Tests of TrueType fonts: the table reader, composite and simple fonts, widths compaction,
// glyph maps, the font optimiser, and a document with TrueType text read back.
#include "PdfTestUtil.h"

#include "PDFContentStream.h"
#include "PDFPageDictionary.h"
#include "PDFResourceDictionary.h"
#include "PDFType0Font.h"
#include "TrueTypeSubsetter.h"
#include "NyError.h"

#include <array>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

using namespace QS_PDF;
using namespace QS_PDF::QS_PDF_HELPER_FUNCS;
using namespace pdftest;

namespace
{
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A font source over a TrueType file, or over tables given in memory.
class TableSource : public TrueTypeFontSource
{
public:
  std::map<std::string, std::string> tables;
  std::string file;
  NyUInt32 word = 0x100; // character set 1
  NyString face = NyString(L"Deja Vu");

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
      tables[file.substr(r, 4)] = file.substr(u32(r + 8), u32(r + 12));
    }
    return true;
  }
  NyUInt32 fontData(NyUInt32 tag, NyUInt32 offset, void* buffer, NyUInt32 size) const override
  {
    const std::string* data = &file;
    if (tag == 0x66637474) return 0xFFFFFFFF;
    std::string name;
    if (tag != 0)
    {
      for (int i = 0; i < 4; ++i)
        name += static_cast<char>((tag >> (8 * i)) & 0xFF);
      auto it = tables.find(name);
      if (it == tables.end()) return 0xFFFFFFFF;
      data = &it->second;
    }
    if (!buffer) return static_cast<NyUInt32>(data->size());
    if (offset + size > data->size()) return 0xFFFFFFFF;
    std::copy(data->begin() + offset, data->begin() + offset + size, static_cast<char*>(buffer));
    return size;
  }
  NyUInt32 fontWord() const override { return word; }
  NyString typeface() const override { return face; }
  NyString fontFilePath() const override { return NyString(kDejaVu, CP_UTF_8); }
};

std::string be16(unsigned v)
{
  return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

// Minimal "head" and "hhea" tables with the units per em and the number of metrics.
void minimalTables(TableSource& s, unsigned unitsPerEm, unsigned metrics)
{
  std::string head(54, '\0');
  head.replace(18, 2, be16(unitsPerEm));
  s.tables["head"] = head;
  std::string hhea(36, '\0');
  hhea.replace(34, 2, be16(metrics));
  s.tables["hhea"] = hhea;
}

// A format 4 map with the given segments (start, end, delta), platform 3 encoding `encoding`.
void format4(TableSource& s, std::vector<std::array<unsigned, 3>> segments, unsigned encoding = 1)
{
  segments.push_back({0xFFFF, 0xFFFF, 1});
  std::string sub =
      be16(4) + be16(0) + be16(0) + be16(2 * segments.size()) + be16(0) + be16(0) + be16(0);
  for (auto& g : segments)
    sub += be16(g[1]);
  sub += be16(0);
  for (auto& g : segments)
    sub += be16(g[0]);
  for (auto& g : segments)
    sub += be16(g[2]);
  for (size_t i = 0; i < segments.size(); ++i)
    sub += be16(0);
  sub.replace(2, 2, be16(sub.size()));
  s.tables["cmap"] = be16(0) + be16(1) + be16(3) + be16(encoding) + be16(0) + be16(12) + sub;
}

PDFCodeArray codes(std::initializer_list<unsigned> values)
{
  PDFCodeArray out;
  for (unsigned v : values)
    out.append(static_cast<NyUInt16>(v));
  return out;
}

NyArray<NyInt16> widthList(std::initializer_list<int> values)
{
  NyArray<NyInt16> out;
  for (int v : values)
    out.append(static_cast<NyInt16>(v));
  return out;
}

struct FontDocument
{
  PDFDocument doc;
  PDFCatalogDictionaryPtr catalog;
  PDFPageNodeDictionaryPtr root;
  FontDocument()
  {
    PDFCatalogDictionary::createObject(catalog, &doc, true);
    doc.setCatalog(catalog);
    PDFPageNodeDictionary::createObject(root, &doc, true);
    catalog->setItem("Pages", root);
  }
};
} // namespace

TEST(TrueTypeReader, WidthsRoundHalfUpInThousandths)
{
  TableSource s;
  minimalTables(s, 2048, 3);
  s.tables["hmtx"] = be16(0) + be16(0) + be16(1229) + be16(0) + be16(1230) + be16(0);
  format4(s, {{0x41, 0x42, static_cast<unsigned>(1 - 0x41) & 0xFFFF}});
  TrueTypeFontReader reader;
  ASSERT_EQ(eOk, reader.init(&s));
  NyArray<NyInt16> widths;
  ASSERT_TRUE(reader.charWidths(0x7F, widths));
  EXPECT_EQ(600, widths[0x41]) << "600.09 rounds down";
  EXPECT_EQ(601, widths[0x42]) << "600.59 rounds up";
  EXPECT_EQ(0, widths[0x20]) << "glyph 0 has width 0";

  TableSource empty;
  TrueTypeFontReader none;
  EXPECT_EQ(eNotImplementedYet, none.init(&empty));
}

TEST(TrueTypeReader, SymbolMapsMoveToTheLowCodes)
{
  TableSource s;
  minimalTables(s, 1000, 1);
  format4(s, {{0xF020, 0xF0FE, static_cast<unsigned>(3 - 0xF020) & 0xFFFF}}, 0);
  TrueTypeFontReader reader;
  ASSERT_EQ(eOk, reader.init(&s));
  ASSERT_EQ(eOk, reader.selectCharMap(0));
  NyArray<NyUInt16> glyphs;
  ASSERT_TRUE(reader.mapCharsToGlyphs(65535, glyphs, false));
  EXPECT_EQ(3 + 0x21, glyphs[0x41]);
  EXPECT_EQ(0, glyphs[0xF041]);
  EXPECT_EQ(0, glyphs[0xFFFF]) << "the last segment ends at 0xFFFF";
}

TEST(TrueTypeReader, TablesOfARealFont)
{
  TableSource s;
  if (!s.load(kDejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
  TrueTypeFontReader reader;
  ASSERT_EQ(eOk, reader.init(&s));
  NyAnsiString name;
  ASSERT_TRUE(reader.postScriptName(name));
  EXPECT_STREQ("DejaVuSans", name.c_str());
  name = NyAnsiString();
  ASSERT_TRUE(reader.familyName(name));
  EXPECT_STREQ("DejaVu Sans,Book", name.c_str()) << "only a regular subfamily is left out";
  bool editable = false;
  EXPECT_TRUE(reader.canEmbed(editable));
  EXPECT_TRUE(editable);
  EXPECT_FALSE(reader.isBold());
  NyArray<NyInt16> widths;
  ASSERT_TRUE(reader.charWidths(65535, widths));
  EXPECT_EQ(318, widths[' ']);
  EXPECT_EQ(684, widths['A']);
  EXPECT_STREQ("Normal", reader.widthClassName().c_str());
  EXPECT_EQ(reader.ascent(), trueTypeAscent(&s));
  EXPECT_GT(trueTypeAscent(&s), 0.0);
  EXPECT_LT(trueTypeDescent(&s), 0.0);
  NyInt32 llx, lly, urx, ury;
  trueTypeBBox(&s, llx, lly, urx, ury);
  EXPECT_LT(llx, urx);
  EXPECT_LT(lly, ury);
  EXPECT_NEAR(0.318 + 0.684, textWidth(NyString(L" A"), &s), 1e-9);
  EXPECT_EQ(0.0, textWidth(NyString(), &s));

  TableSource bold;
  if (bold.load(kDejaVuBold))
  {
    TrueTypeFontReader boldReader;
    ASSERT_EQ(eOk, boldReader.init(&bold));
    EXPECT_TRUE(boldReader.isBold());
  }
}

TEST(TrueTypeReader, EmbeddingPermissions)
{
  struct Case
  {
    unsigned fsType;
    bool embed, editable;
  } cases[] = {{0, true, true}, {2, false, false},     {4, true, false},
               {8, true, true}, {0x200, false, false}, {0x100, true, true}};
  for (const Case& c : cases)
  {
    TableSource s;
    minimalTables(s, 1000, 1);
    std::string os2(86, '\0');
    os2.replace(8, 2, be16(c.fsType));
    s.tables["OS/2"] = os2;
    TrueTypeFontReader reader;
    ASSERT_EQ(eOk, reader.init(&s));
    bool editable = !c.editable;
    EXPECT_EQ(c.embed, reader.canEmbed(editable)) << c.fsType;
    EXPECT_EQ(c.editable, editable) << c.fsType;
  }
}

TEST(PDFCIDWidths, CompactionTable)
{
  struct Case
  {
    std::vector<unsigned> cids;
    std::vector<int> widths; // per used CID
    int dw;
    const char* w; // the compacted array
  } cases[] = {
      {{1, 2, 3, 4, 7, 8, 10},
       {500, 500, 500, 600, 250, 260, 1000},
       500,
       "[4 [600 ] 7 [250 260 ] 10 [1000 ] ]"},
      {{1, 2, 3, 4, 5, 6, 7}, {500, 500, 500, 500, 300, 300, 300}, 500, "[5 7 300 ]"},
      {{3, 4, 5}, {500, 600, 600}, 600, "[3 [500 ] ]"},
      {{1, 2, 3, 4}, {300, 300, 700, 700}, 300, "[3 4 700 ]"},
      {{5, 10, 12, 20}, {1000, 400, 700, 1000}, 1000, "[10 [400 ] 12 [700 ] ]"},
      {{1, 2}, {750, 750}, 750, "[]"},
  };
  for (const Case& c : cases)
  {
    PDFDocument doc;
    PDFCIDFontWidthsArrayPtr w;
    PDFCIDFontWidthsArray::createObject(w, &doc, true);
    NyArray<NyInt16> all;
    all.resize(32, 0);
    for (size_t i = 0; i < c.cids.size(); ++i)
      all[c.cids[i]] = static_cast<NyInt16>(c.widths[i]);
    w->setWidths(all);
    PDFCodeArray used;
    for (unsigned cid : c.cids)
      used.append(static_cast<NyUInt16>(cid));
    NyInt32 dw = 0;
    ASSERT_TRUE(w->keepCodes(used, dw));
    EXPECT_EQ(c.dw, dw) << c.w;
    EXPECT_EQ(c.w, own(w.get()));
  }
  PDFDocument doc;
  PDFCIDFontWidthsArrayPtr w;
  PDFCIDFontWidthsArray::createObject(w, &doc, true);
  w->setWidths(NyArray<NyInt16>());
  NyInt32 dw = 0;
  EXPECT_THROW(w->keepCodes(codes({1}), dw), NyError) << "never filled";
  w->setWidths(widthList({1, 2, 3, 4, 5}));
  EXPECT_THROW(w->defaultWidth(codes({9})), NyError) << "a CID past the list";
  ASSERT_TRUE(w->keepRange(1, 3));
  EXPECT_EQ("[1 [2 3 4 ] ]", own(w.get()));
  w->appendInteger(9);
  EXPECT_FALSE(w->keepRange(0, 1)) << "only the full form is cut";
}

TEST(PDFCIDWidths, GlyphMapsKeepFileByteOrder)
{
  PDFDocument doc;
  doc.m_flateStreams = doc.m_asciiHexStreams = false;
  PDFSmartPtr<PDFCID2GIDStream> map;
  PDFCID2GIDStream::createObject(map, &doc, true);
  PDFCodeArray out;
  map->getMap(out);
  EXPECT_TRUE(out.isEmpty());
  map->setMap(codes({0x0201, 7, 9}));
  map->setMap(PDFCodeArray());
  map->getMap(out);
  ASSERT_EQ(3u, out.length());
  EXPECT_EQ(0x0201, out[0]);
  EXPECT_EQ(std::string("\x01\x02\x07\x00\x09\x00", 6), bytesOf(map->getDataStream().get()));
}

TEST(PDFFontOptimizer, RecordsCodesOnceInFirstSeenOrder)
{
  PDFDocument doc;
  PDFFontPtr font;
  PDFFont::createObject(font, &doc, true);
  PDFFontOptimizer optimizer;
  optimizer.reset(false, false);
  optimizer.addChars(font, NyArray<NyUInt16>());
  EXPECT_EQ(0u, optimizer.fontCount()) << "empty texts make no record";
  optimizer.addChars(font, "AB");
  optimizer.addChars(PDFFontPtr(font.get()), "BA");
  ASSERT_EQ(1u, optimizer.fontCount());
  PDFFontOptimizer::FontUsage* usage = optimizer.findFont(font);
  ASSERT_TRUE(usage);
  ASSERT_EQ(2u, usage->codes.length());
  EXPECT_EQ(0x41, usage->codes[0]);
  EXPECT_EQ(0x42, usage->codes[1]);
  EXPECT_EQ(0x41, usage->first);
  EXPECT_EQ(0x42, usage->last);
}

TEST(PDFTrueTypeFonts, CompositeFontStructureReductionAndReadBack)
{
  TableSource s;
  if (!s.load(kDejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
  FontDocument d;
  PDFSmartPtr<PDFResourceDictionary> resources;
  PDFResourceDictionary::createObject(resources, &d.doc, true);
  d.root->setItem("Resources", resources);
  PDFPageDictionaryPtr page;
  PDFPageDictionary::createObject(page, &d.doc, true);
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, &d.doc);
  box->set(0, 0, 400, 200);
  page->setItem("MediaBox", box);
  PDFContentStreamPtr content;
  PDFContentStream::createObject(content, &d.doc, true);
  page->setItem("Contents", content);
  d.root->addPage(page);

  PDFFontPtr font, again;
  PDFDictionaryPtr pageResources;
  bool editable = false;
  const NyAnsiString name = createType0Font(&d.doc, &s, true, false, font, pageResources, editable);
  EXPECT_STREQ("Type0TTF0", name.c_str());
  EXPECT_STREQ("Type0TTF0",
               createType0Font(&d.doc, &s, true, false, again, pageResources, editable).c_str());
  EXPECT_EQ(font.get(), again.get());
  EXPECT_EQ(0u, own(font.get())
                    .find("<<\r\n/Type /Font\r\n/Subtype /Type0\r\n/BaseFont /DejaVuSans\r\n"
                          "/Encoding /Identity-H\r\n/ToUnicode /Identity-H\r\n"
                          "/DescendantFonts "));
  PDFFontPtr simple;
  EXPECT_STREQ(
      "TrueType1",
      createTrueTypeFont(&d.doc, &s, false, false, simple, pageResources, editable).c_str());
  EXPECT_EQ(0u, own(simple.get())
                    .find("<<\r\n/Type /Font\r\n/Subtype /TrueType\r\n/Name /TrueType1\r\n"
                          "/BaseFont /DejaVuSans,Book\r\n/FirstChar 0\r\n/LastChar 255\r\n"
                          "/Widths ["))
      << own(simple.get());

  // Draw "Héllo" as two-byte codes equal to the UTF-16 units.
  const std::wstring text = L"H\u00e9llo";
  std::string bytes;
  NyArray<NyUInt16> used;
  for (wchar_t c : text)
  {
    bytes += be16(static_cast<unsigned>(c));
    used.append(static_cast<NyUInt16>(c));
  }
  PDFSmartPtr<PDFLiteralString> codesText;
  PDFLiteralString::createObject(codesText, &d.doc, "", false);
  codesText->string() = NyAnsiString(bytes.data(), static_cast<int>(bytes.size()));
  content->beginText();
  content->setFont(pdfNewName(&d.doc, name.c_str()), 24);
  content->moveText(20, 100);
  content->showText(codesText);
  content->endText();

  PDFFontOptimizer optimizer;
  optimizer.reset(false, true);
  optimizer.addChars(font, used);
  optimizer.apply();
  TempFile file(".pdf");
  const std::string written = writeDocument(d.doc);
  file.write(written);
  EXPECT_NE(std::string::npos, written.find("/Length1 ")) << "the embedded program";

  if (!haveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed: the file is not checked";
  std::string output;
  EXPECT_EQ(0, run("qpdf --check " + file.path + " 2>&1", output)) << output;
  if (!haveTool("pdffonts")) GTEST_SKIP() << "poppler's tools are not installed";
  EXPECT_EQ(0, run("pdffonts " + file.path + " 2>&1", output));
  EXPECT_TRUE(std::regex_search(output, std::regex("DejaVuSans +CID TrueType +Identity-H +yes")))
      << output;
  EXPECT_EQ(0, run("pdftotext " + file.path + " - 2>&1", output));
  EXPECT_NE(std::string::npos, output.find("H\xc3\xa9llo")) << output;
}

TEST(TrueTypeSubsetter, RefusesWhatIsNotAFont)
{
  TrueTypeFontHandle* font = nullptr;
  EXPECT_EQ(1, openTrueTypeFont("x", nullptr, 0, 0, font));
  const NyUInt8 junk[16] = {'j', 'u', 'n', 'k'};
  EXPECT_EQ(6, openTrueTypeFont("x", junk, 16, 0, font));
  NyUInt8 collection[16] = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(8, openTrueTypeFont("x", collection, 16, 1, font));
  EXPECT_EQ(nullptr, font);
}

TEST(PDFTrueTypeFonts, SubsetProgramKeepsTheUsedGlyphsDrawable)
{
  TableSource s;
  if (!s.load(kDejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
  FontDocument d;
  PDFSmartPtr<PDFResourceDictionary> resources;
  PDFResourceDictionary::createObject(resources, &d.doc, true);
  d.root->setItem("Resources", resources);
  PDFPageDictionaryPtr page;
  PDFPageDictionary::createObject(page, &d.doc, true);
  PDFSmartPtr<PDFRectangle> box;
  PDFRectangle::createObject(box, &d.doc);
  box->set(0, 0, 200, 60);
  page->setItem("MediaBox", box);
  PDFContentStreamPtr content;
  PDFContentStream::createObject(content, &d.doc, true);
  page->setItem("Contents", content);
  d.root->addPage(page);

  PDFFontPtr font;
  PDFDictionaryPtr pageResources;
  bool editable = false;
  const NyAnsiString name = createType0Font(&d.doc, &s, false, true, font, pageResources, editable);
  ASSERT_STREQ("Type0TTF0", name.c_str());
  EXPECT_NE(std::string::npos, own(font.get()).find("/BaseFont /AAAAAA+DejaVuSans\r\n"));

  const std::wstring text = L"\u00c5ngstr\u00f6m";
  std::string bytes;
  NyArray<NyUInt16> used;
  for (wchar_t c : text)
  {
    bytes += be16(static_cast<unsigned>(c));
    used.append(static_cast<NyUInt16>(c));
  }
  PDFSmartPtr<PDFLiteralString> codesText;
  PDFLiteralString::createObject(codesText, &d.doc, "", false);
  codesText->string() = NyAnsiString(bytes.data(), static_cast<int>(bytes.size()));
  content->beginText();
  content->setFont(pdfNewName(&d.doc, name.c_str()), 30);
  content->moveText(5, 20);
  content->showText(codesText);
  content->endText();

  PDFFontOptimizer optimizer;
  optimizer.reset(true, false);
  optimizer.addChars(font, used);
  optimizer.apply();
  TempFile file(".pdf");
  const std::string written = writeDocument(d.doc);
  file.write(written);
  std::smatch length1;
  ASSERT_TRUE(std::regex_search(written, length1, std::regex("/Length1 (\\d+)")));
  EXPECT_LT(std::stoul(length1[1]), s.file.size() / 10) << "the program holds a handful of glyphs";

  if (!haveTool("qpdf") || !haveTool("pdffonts") || !haveTool("pdftoppm"))
    GTEST_SKIP() << "qpdf or poppler's tools are not installed";
  std::string output;
  EXPECT_EQ(0, run("qpdf --check " + file.path + " 2>&1", output)) << output;
  EXPECT_EQ(0, run("pdffonts " + file.path + " 2>&1", output));
  EXPECT_TRUE(std::regex_search(
      output, std::regex("AAAAAA\\+DejaVuSans +CID TrueType +Identity-H +yes +yes")))
      << output;
  EXPECT_EQ(0, run("pdftotext " + file.path + " - 2>&1", output));
  EXPECT_NE(std::string::npos, output.find("\xc3\x85ngstr\xc3\xb6m")) << output;
  EXPECT_EQ(0, run("pdftoppm -r 72 -gray " + file.path + " 2>&1", output));
  const size_t header = output.find("255\n") + 4;
  ASSERT_EQ(header + 200u * 60u, output.size());
  size_t dark = 0;
  for (size_t i = header; i < output.size(); ++i)
    dark += static_cast<unsigned char>(output[i]) < 128;
  EXPECT_GT(dark, 200u) << "the subset glyphs are drawn";
}
