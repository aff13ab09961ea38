// Tests of font resolution: built-in fallbacks and their reports, the TrueType face index, the
// loaded-font table and the font map.
#include "../DrawingTestSupport.h"
#include "FontTestSupport.h"
#include "Gi/NyGiTextStyle.h"
#include "NyDbFontServices.h"
#include "NyDbHostAppServices.h"
#include "NyFontMapper.h"
#include "NyFontTable.h"
#include "NyShxFont.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace fonttest;

namespace
{
// A host that finds nothing and records its prefixed warnings.
class FontHost : public NyDbHostAppServices
{
public:
  NyString findFile(const NyString& name, NyDbDatabase*, FindFileHint) override
  {
    for (const auto& file : files)
      if (name.iCompare(file.first.c_str()) == 0) return NyString(file.second.c_str());
    return NyString();
  }
  void warning(const char* prefix, const NyString& message) override
  {
    warnings.push_back(std::string(prefix) + ": " + static_cast<const char*>(message));
  }
  NyString getFontMapFileName() const override { return mapFile; }

  std::vector<std::pair<std::wstring, std::wstring>> files;
  std::vector<std::string> warnings;
  NyString mapFile;
};

class FontServicesTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    services = NyDbFontServices::cast(nyFontServices());
    ASSERT_TRUE(services);
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }

  NyGiTextStyle styleFor(const wchar_t* file, const wchar_t* typeface = L"")
  {
    NyGiTextStyle style;
    style.setFileName(NyString(file));
    style.setFont(NyString(typeface), false, false, 0, 0);
    return style;
  }

  NyStaticRxObject<FontHost> host;
  NyDbDatabasePtr db;
  NyDbFontServices* services = nullptr;
};

bool haveDejaVuFolder()
{
  struct stat info;
  return stat("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &info) == 0;
}
} // namespace

TEST_F(FontServicesTest, UnknownFontsFallBackToTheBuiltInFonts)
{
  NyFontTable* table = nyFontTable();
  NyGiTextStyle style = styleFor(L"qv_no_such_font.shx");
  style.loadStyleRec(db.get());
  EXPECT_EQ(table->defaultFont(), style.font());
  EXPECT_TRUE(style.isFontsLoaded());
  EXPECT_EQ(NyString(L"buildin_simple"), style.font()->sourceFileName());
  ASSERT_EQ(1u, host.warnings.size());
  EXPECT_NE(std::string::npos, host.warnings[0].find("FNTSUBST"));
  EXPECT_NE(std::string::npos, host.warnings[0].find("qv_no_such_font.shx"));

  // A second style asking for the same font is not reported again.
  NyGiTextStyle again = styleFor(L"qv_no_such_font.shx");
  again.setTextSize(3);
  again.loadStyleRec(db.get());
  EXPECT_EQ(table->defaultFont(), again.font());
  EXPECT_EQ(1u, host.warnings.size());

  // Tolerance fonts fall back to the built-in tolerance font, in any letter case.
  NyGiTextStyle gdt = styleFor(L"AmGdt.SHX");
  gdt.loadStyleRec(db.get());
  EXPECT_EQ(table->gdtFont(), gdt.font());
  EXPECT_EQ(2u, host.warnings.size());

  // An unknown TrueType face ends at the built-in font as well.
  NyGiTextStyle face = styleFor(L"", L"Qv No Such Face");
  face.loadStyleRec(db.get());
  EXPECT_EQ(table->defaultFont(), face.font());
}

TEST_F(FontServicesTest, WithoutDatabaseOnlyBuiltInFontsAreUsed)
{
  NyFontTable* table = nyFontTable();
  NyGiTextStyle text = styleFor(L"romans.shx");
  text.loadStyleRec(nullptr);
  EXPECT_EQ(table->defaultFont(), text.font());
  NyGiTextStyle gdt = styleFor(L"GDT.shx");
  gdt.loadStyleRec(nullptr);
  EXPECT_EQ(table->gdtFont(), gdt.font());
  NyGiTextStyle shape = styleFor(L"shapes.shx");
  shape.setShapeFile(true);
  shape.loadStyleRec(nullptr);
  EXPECT_EQ(table->shapeFont(), shape.font());
  EXPECT_TRUE(shape.flags() & NyGiTextStyle::kShapeResolved);
}

TEST_F(FontServicesTest, FindsTheStylesOwnShxFile)
{
  const std::string path = ::testing::TempDir() + "qv_test_font.shx";
  const std::string bytes =
      shapeFontFile({{0, "t", std::string("\x0A\x02\x00", 3)}, {65, "A", "\x40"}});
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(out);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  host.files.push_back({L"qvfont.shx", NyString(path.c_str(), CP_UTF_8).c_str()});
  NyGiTextStyle style = styleFor(L"qvfont.shx");
  style.loadStyleRec(db.get());
  ASSERT_TRUE(style.font());
  EXPECT_EQ(10.0, style.font()->aboveBaseline());
  EXPECT_EQ(NyString(L"qvfont.shx"), style.font()->sourceFileName());
  EXPECT_TRUE(host.warnings.empty());
  std::remove(path.c_str());
}

TEST_F(FontServicesTest, TrueTypeFacesResolveThroughTheFontFolders)
{
  if (!haveDejaVuFolder()) GTEST_SKIP() << "no DejaVu fonts under /usr/share/fonts/truetype";
  NyGiTextStyle style = styleFor(L"", L"DejaVu Sans");
  style.loadStyleRec(db.get());
  ASSERT_TRUE(style.font());
  EXPECT_EQ(0x20u, style.font()->kindFlags());
  NyFontIdentity identity;
  style.font()->describeInto(identity);
  EXPECT_EQ(NyString(L"DejaVu Sans"), identity.typeface);

  // Bold finds the bold face's own file.
  NyGiTextStyle bold;
  bold.setFont(NyString(L"DejaVu Sans"), true, false, 0, 0);
  bold.loadStyleRec(db.get());
  ASSERT_TRUE(bold.font());
  bold.font()->describeInto(identity);
  EXPECT_TRUE(identity.flags & NyFontIdentity::kBold);

  NyFontDescriptor request;
  request.typeface = NyString(L"@DejaVu Sans");
  NyString file;
  EXPECT_TRUE(services->findTrueTypeFontFile(request, file, &host));
  EXPECT_NE(-1, file.find(L"DejaVuSans"));
  // A face the folders lack stays unknown without a second scan.
  request.typeface = NyString(L"Qv No Such Face");
  file = NyString();
  EXPECT_FALSE(services->findTrueTypeFontFile(request, file, &host));
}

TEST_F(FontServicesTest, ReadsTheNamesOfAFontFile)
{
  if (!haveDejaVuFolder()) GTEST_SKIP() << "no DejaVu fonts under /usr/share/fonts/truetype";
  NyFontDescriptor d;
  ASSERT_TRUE(services->readTtfDescriptor(
      NyString(L"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), d));
  EXPECT_EQ(NyString(L"DejaVu Sans"), d.typeface);
  EXPECT_TRUE(d.flags & NyFontIdentity::kBold);
  EXPECT_FALSE(d.flags & NyFontIdentity::kItalic);
  // A file that is no font is not read.
  const std::string path = ::testing::TempDir() + "qv_not_a_font.ttf";
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(out);
  std::fputs("\x00\x01\x00\x00\xff\xff this is not a font", out);
  std::fclose(out);
  EXPECT_FALSE(services->readTtfDescriptor(NyString(path.c_str(), CP_UTF_8), d));
  std::remove(path.c_str());
}

TEST(NyFontTableTest, KeysSpellTheWholeRequest)
{
  NyFontDescriptor d;
  d.fileName = NyString(L"txt.shx");
  EXPECT_EQ(NyString(L"_File#txt.shx#_Font##0000000000"), NyFontTable::makeKey(d));
  NyFontDescriptor bold;
  bold.typeface = NyString(L"Arial");
  bold.flags = NyFontIdentity::kBold | 34;
  EXPECT_EQ(NyString(L"_File##_Font#Arial#1000003400"), NyFontTable::makeKey(bold));
}

TEST_F(FontServicesTest, TableKeepsTheFirstEntry)
{
  NyFontTable* table = nyFontTable();
  table->clear();
  table->insert(NyString(L"k"), table->defaultFont(), NyString(L"first"));
  table->insert(NyString(L"k"), table->gdtFont(), NyString(L"second"));
  NyString path;
  EXPECT_EQ(table->defaultFont(), table->lookup(NyString(L"k"), path));
  EXPECT_EQ(NyString(L"first"), path);
  EXPECT_EQ(nullptr, table->fontAt(table->count()));
  table->removeAt(table->count());
  EXPECT_EQ(1u, table->count());
  table->clear();
  EXPECT_EQ(0u, table->count());
  EXPECT_TRUE(table->defaultFont());
  // A missing SHX file gives the default font, a missing TrueType file nothing.
  EXPECT_EQ(table->defaultFont(), table->loadFont(NyString(L"/nonexistent/x.shx")).get());
  EXPECT_FALSE(table->loadFont(NyString(L"/nonexistent/x.ttf")));
}

TEST(NyFontMapperTest, ChainedLookups)
{
  BytesStream file("arial;arial.ttf\nARIAL;times.ttf\r\nromans;simplex\nsimplex.shx;txt.shx\n"
                   "romans.shx;txt.shx\nabc\nempty;\ntxt.shx;txt.shx\nlast;final.shx");
  NyFontMapper mapper;
  mapper.load(file.get());
  struct Case
  {
    const wchar_t* name;
    const wchar_t* plain;
    const wchar_t* chained;
  } cases[] = {
      {L"Arial", L"arial.ttf", L"arial.ttf"},
      {L"romans", L"simplex", L"txt.shx"},
      {L"C:\\FONTS\\ROMANS.SHX", L"", L"txt.shx"},
      {L"ROMANS__.SHX", L"", L"txt.shx"},
      {L"abc", L"", L""},
      {L"empty", L"", L""},
      {L"txt.shx", L"txt.shx", L"txt.shx"},
      {L"last", L"final.shx", L"final.shx"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(NyString(c.plain), mapper.plainLookup(NyString(c.name)))
        << static_cast<const char*>(NyString(c.name));
    EXPECT_EQ(NyString(c.chained), mapper.chainedLookup(NyString(c.name)))
        << static_cast<const char*>(NyString(c.name));
  }
  // "empty;" with a line end is kept with an empty value; "abc" without ";" is not.
  EXPECT_EQ(7u, mapper.size());
}
