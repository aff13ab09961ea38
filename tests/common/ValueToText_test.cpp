// Tests of the value-to-text helpers of the diagnostic dumps.
#include "ValueToText.h"

#include "CommonRoutines.h"
#include "NyGePoint2d.h"
#include "NyGePoint3d.h"
#include "NyGeScale3d.h"
#include "NyGeVector2d.h"
#include "NyGeVector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
std::string text(const NyString& s)
{
  return ToUtf8String(s);
}
} // namespace

TEST(ValueToText, NumberTexts)
{
  struct Case
  {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.0"},
      {-0.0, "0.0"},
      {5e-5, "0.0"},
      {-5.1e-5, "0.0"},
      {2.5, "2.5"},
      {3, "3.0"},
      {-0.00004, "0.0"},
      {0.00006, "0.0001"},
      {1.23456789, "1.2346"},
      {999999.99999, "1000000.0"},
      {1e6, "1.0000E+06"},
      {1e300, "1.0000E+300"},
      {-2.5e7, "-2.5000E+07"},
      {-12.5, "-12.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, text(valueToText(c.value))) << c.value;
  char nan[32];
  std::snprintf(nan, sizeof nan, "%.4E", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(nan, text(valueToText(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ValueToText, AnglesIntegersAndFlags)
{
  EXPECT_EQ("90.0d", text(angleToText(M_PI / 2)));
  EXPECT_EQ("-180.0d", text(angleToText(-M_PI)));
  EXPECT_EQ("-7", text(valueToText(-7)));
  EXPECT_EQ("0", text(hexToText(0)));
  EXPECT_EQ("0xff", text(hexToText(255)));
  EXPECT_EQ("true", text(valueToText(true)));
  EXPECT_EQ("false", text(valueToText(false)));
  EXPECT_EQ("[3]", text(formatToText(NyString(L"[%d]"), 3)));
  EXPECT_EQ("1.50", text(formatToText(NyString(L"%.2f"), 1.5)));
}

TEST(ValueToText, StringsShowEmptinessAsQuotes)
{
  EXPECT_EQ("\"\"", text(valueToText(static_cast<const wchar_t*>(nullptr))));
  EXPECT_EQ("", text(valueToText(L"")));
  EXPECT_EQ("abc", text(valueToText(L"abc")));
  EXPECT_EQ("\"\"", text(valueToText(NyString())));
  EXPECT_EQ("x", text(valueToText(NyString(L"x"))));
}

TEST(ValueToText, ShortenPath)
{
  struct Case
  {
    const wchar_t* path;
    int max;
    const char* text;
  } cases[] = {
      {L"C:\\aaaaaaaaaa\\bbbbbbbbbb\\file.shx", 20, "C:\\aaaaa...\\file.shx"},
      {L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20, "/usr/share/fonts/..."},
      {L"C:\\x\\averyveryverylongfontfilename.shx", 20, "...\\averyveryvery..."},
      {L"exactly20characters!", 20, "exactly20characters!"},
      {L"ab\\cdefghijklmnopqrstuvwxyz0123", 20, "...\\cdefghijklmno..."},
      {L"abcdef", 2, "..."},
      {L"a\\bcdef", 2, "..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, text(shortenPath(NyString(c.path), c.max))) << text(NyString(c.path));
}

TEST(ValueToText, PairsRowsAndColourReferences)
{
  EXPECT_EQ("{1.5 0.0}", text(valueToText(std::make_pair(1.5, -0.00001))));
  const double row[4] = {0.051, -0.03, 1.26, -2.0};
  EXPECT_EQ("[0.0 0.0 1.3 -2.0]", text(valueToText(row)));
  const double other[4] = {0.052, 0, 0, 0};
  EXPECT_EQ("[0.1 0.0 0.0 0.0]", text(valueToText(other)));
  EXPECT_EQ("r255:g128:b0", text(valueToText(static_cast<NyUInt32>(0x0080FF))));
}

TEST(ValueToText, GeometryValues)
{
  EXPECT_EQ("[0.0 0.0 1.3]", text(valueToText(NyGePoint3d(0.051, -0.03, 1.26))));
  EXPECT_EQ("[0.1 0.0 0.0]", text(valueToText(NyGePoint3d(0.052, 0, 0))));
  EXPECT_EQ("[-1.0 2.0 0.0]", text(valueToText(NyGeVector3d(-1, 2, -0.0))));
  EXPECT_EQ("[2.0 1.0 1.0]", text(valueToText(NyGeScale3d(2, 1, 1))));
  EXPECT_EQ("[0.5 -0.1]", text(valueToText(NyGePoint2d(0.5, -0.06))));
  EXPECT_EQ("[0.0 3.0]", text(valueToText(NyGeVector2d(0.01, 3))));
  const NyGeVector3d zero(0, 0, 1e-12), unit(0, 0, 1);
  EXPECT_EQ("Null", text(valueToText(static_cast<const NyGeVector3d*>(nullptr))));
  EXPECT_EQ("Null", text(valueToText(&zero)));
  EXPECT_EQ("[0.0 0.0 1.0]", text(valueToText(&unit)));
  EXPECT_EQ("kEntity2d", text(valueToText(NyGe::kEntity2d)));
  EXPECT_EQ("???", text(valueToText(static_cast<NyGe::EntityKind>(100000))));
}
