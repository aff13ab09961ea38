// Tests of missing fonts in the driver: TrueType faces replaced by installed faces through
// fontconfig, the default font option, SHX fallbacks and the once-only substitution report.
#include "MyServices.h"

#include "../Drawing/fonts/FontTestSupport.h"
#include "DriverLog.h"
#include "Ge/NyGePoint2d.h"
#include "Gi/NyGiTextStyle.h"
#include "NyDbCoreModule.h"
#include "NyDbDatabase.h"
#include "NyDbFontServices.h"
#include "NyFont.h"
#include "NyRxInit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include <string>
#include <vector>

namespace
{
// The driver's services with their prefixed warnings recorded.
class RecordingServices : public MyServices
{
public:
  void warning(const char* prefix, const NyString& message) override
  {
    warnings.push_back(std::string(prefix) + ": " + static_cast<const char*>(message));
  }
  std::vector<std::string> warnings;
};

bool haveDejaVu()
{
  struct stat info;
  return stat("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &info) == 0 &&
         stat("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", &info) == 0;
}

std::string typefaceOf(NyFont* font)
{
  NyFontIdentity identity;
  if (font) font->describeInto(identity);
  return static_cast<const char*>(identity.typeface);
}

// The runtime runs on the driver's services, as in the program, so that files are found.
class FontSubstitutionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(nyRxInitialize(&static_cast<NyRxSystemServices&>(host)));
    ResetLogForTesting();
    nyResetFontSubstitutionReports();
    ASSERT_NE(nullptr, nyDbLoadCoreModule());
    db = NyDbDatabase::createObject(&host);
  }
  void TearDown() override
  {
    db = nullptr;
    nyRxUninitialize();
  }

  NyGiTextStyle load(const wchar_t* file, const wchar_t* typeface)
  {
    NyGiTextStyle style;
    style.setFileName(NyString(file));
    style.setFont(NyString(typeface), false, false, 0, 0);
    style.loadStyleRec(db.get());
    return style;
  }

  size_t countContaining(const std::string& part) const
  {
    size_t n = 0;
    for (const std::string& w : host.warnings)
      if (w.find(part) != std::string::npos) ++n;
    return n;
  }

  NyStaticRxObject<RecordingServices> host;
  NyDbDatabasePtr db;
};
} // namespace

TEST_F(FontSubstitutionTest, MissingFacesTakeAnInstalledFaceOfTheSameKind)
{
  if (!haveDejaVu()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  struct Case
  {
    const wchar_t* file;
    const wchar_t* typeface;
    const char* defaultFont;
    const char* expected;
  } cases[] = {
      {L"", L"Arial", "ARIAL", "DejaVu Sans"},
      {L"", L"Times New Roman", "ARIAL", "DejaVu Serif"},
      {L"times.ttf", L"", "ARIAL", "DejaVu Serif"},
      // A face no one knows takes the kind of the default font.
      {L"", L"Qv Unknown Face", "COURIER NEW", "DejaVu Sans Mono"},
      {L"", L"Qv Other Face", "ARIAL", "DejaVu Sans"},
  };
  for (const Case& c : cases)
  {
    host.setDefaultFont(NyString(c.defaultFont, CP_UTF_8));
    nyResetFontSubstitutionReports();
    NyGiTextStyle style = load(c.file, c.typeface);
    ASSERT_TRUE(style.font());
    EXPECT_FALSE(style.font()->isShxKind()) << static_cast<const char*>(NyString(c.typeface));
    EXPECT_EQ(c.expected, typefaceOf(style.font()))
        << "face '" << static_cast<const char*>(NyString(c.typeface)) << "' file '"
        << static_cast<const char*>(NyString(c.file)) << "' default " << c.defaultFont;
  }
  host.setDefaultFont(NyString(L"ARIAL"));
}

TEST_F(FontSubstitutionTest, ArialMeasuresAndDrawsWithItsSubstitute)
{
  if (!haveDejaVu()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  NyGiTextStyle arial = load(L"", L"Arial");
  NyFont* stroke = nyFontServices()->defaultFont();
  ASSERT_TRUE(arial.font());
  ASSERT_TRUE(stroke);
  ASSERT_NE(stroke, arial.font());

  // Advances relative to the height above the baseline: the faces differ in width.
  NyFontRenderProps props;
  NyGePoint2d ttAdvance(0, 0), strokeAdvance(0, 0);
  fonttest::Recorder tt, st;
  ASSERT_EQ(eOk, arial.font()->renderCharToConveyor('O', ttAdvance, &tt, props));
  stroke->renderCharToConveyor('O', strokeAdvance, &st, props);
  const double ttWidth = ttAdvance.x / arial.font()->aboveBaseline();
  const double strokeWidth = strokeAdvance.x / stroke->aboveBaseline();
  EXPECT_GT(std::abs(ttWidth - strokeWidth), 0.02)
      << "TrueType " << ttWidth << " stroke " << strokeWidth;
  // The outline of O is a filled shape made of many points along its curves.
  ASSERT_EQ(1u, tt.shellVertices.size());
  EXPECT_GT(tt.shellVertices[0].size(), 24u);
  EXPECT_TRUE(st.shellVertices.empty());
}

TEST_F(FontSubstitutionTest, EachSubstituteIsReportedOnce)
{
  if (!haveDejaVu()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  load(L"", L"Arial");
  load(L"", L"Arial"); // the font table answers the second request
  NyGiTextStyle bold;
  bold.setFont(NyString(L"Arial"), true, false, 0, 0);
  bold.loadStyleRec(db.get());
  load(L"", L"Times New Roman");
  EXPECT_EQ(1u, countContaining("\"Arial\" by font")) << ::testing::PrintToString(host.warnings);
  EXPECT_EQ(1u, countContaining("\"Times New Roman\" by font"))
      << ::testing::PrintToString(host.warnings);
  EXPECT_EQ(2u, countContaining("font path: \"/usr/share/fonts/"))
      << ::testing::PrintToString(host.warnings);
  for (const std::string& w : host.warnings)
    EXPECT_EQ(0u, w.find("FNTSUBST: ")) << w;
}

TEST_F(FontSubstitutionTest, UnknownShxFontFallsBackToTheBuiltInFont)
{
  NyGiTextStyle first = load(L"qvnosuch.shx", L"");
  NyGiTextStyle second = load(L"qvnosuch.shx", L"");
  ASSERT_TRUE(first.font());
  EXPECT_EQ(nyFontServices()->defaultFont(), first.font());
  EXPECT_TRUE(first.font()->isShxKind());
  EXPECT_EQ(NyString(L"buildin_simple"), first.font()->sourceFileName());
  // The alternate font is missing too, so only the default-font warning names it, once.
  EXPECT_EQ(1u, countContaining("Substituting font \"qvnosuch.shx\" by default font"))
      << ::testing::PrintToString(host.warnings);
  EXPECT_EQ(0u, countContaining("by font \"")) << ::testing::PrintToString(host.warnings);
  // A gdt style falls back to the built-in gdt font.
  NyGiTextStyle gdt = load(L"AMGDT.SHX", L"");
  EXPECT_EQ(NyString(L"buildin_gdt"), gdt.font()->sourceFileName());
}
