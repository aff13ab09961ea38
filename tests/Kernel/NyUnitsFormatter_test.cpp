// Tests of distances and angles written in the drafting forms and read back.
#include "NyUnitsFormatter.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const double kPi = 3.141592653589793;

// Writes the inch mark as a double quote, as the formatter does.
std::string text(const NyString& value)
{
  std::string out;
  for (const wchar_t* at = value.c_str(); *at; ++at)
    out += static_cast<char>(*at);
  return out;
}

std::string linear(double value, int units, int precision = 4, int zeroSuppression = 0,
                   int unitMode = 0, const wchar_t* decimal = nullptr,
                   const wchar_t* thousands = nullptr)
{
  return text(NyUnitsFormatter::formatLinear(value, units, precision, zeroSuppression, unitMode,
                                             decimal, thousands, true));
}

std::string angle(double degrees, int units, int precision = 4, int unitMode = 0)
{
  return text(
      NyUnitsFormatter::formatAngle(degrees * kPi / 180, units, precision, 0, unitMode, nullptr));
}

TEST(NyUnitsFormatterTest, LinearFormsOfTheWorkedExamples)
{
  struct Row
  {
    double value;
    const char* forms[5];
  } rows[] = {
      {12.5, {"1.2500E+01", "12.5000", "1'-0.5000\"", "1'-0 1/2\"", "12 1/2"}},
      {1.75, {"1.7500E+00", "1.7500", "1.7500\"", "1 3/4\"", "1 3/4"}},
      {0.5, {"5.0000E-01", "0.5000", "0.5000\"", "1/2\"", "1/2"}},
      {-0.5, {"-5.0000E-01", "-0.5000", "-0.5000\"", "-1/2\"", "-1/2"}},
      {24, {"2.4000E+01", "24.0000", "2'", "2'", "24"}},
      {100, {"1.0000E+02", "100.0000", "8'-4.0000\"", "8'-4\"", "100"}},
      {0, {"0.0000E+00", "0.0000", "0.0000\"", "0\"", "0"}},
      {-0.00001, {"-1.0000E-05", "0.0000", "0.0000\"", "0\"", "0"}},
  };
  for (const Row& row : rows)
    for (int units = 1; units <= 5; ++units)
      EXPECT_EQ(row.forms[units - 1], linear(row.value, units))
          << row.value << " in units " << units;
}

TEST(NyUnitsFormatterTest, OtherLinearCases)
{
  EXPECT_EQ("12.5", linear(12.5, 2, 4, 8));
  EXPECT_EQ(".5", linear(0.5, 2, 4, 12));
  EXPECT_EQ(".5000", linear(0.5, 2, 4, 4));
  EXPECT_EQ("0", linear(0, 2, 4, 12));
  EXPECT_EQ("1.234.567,89", linear(1234567.891, 2, 2, 0, 0, L",", L"."));
  EXPECT_EQ("1 234 567.89", linear(1234567.891, 2, 2, 0, 0, nullptr, L" "));
  EXPECT_EQ("13", linear(12.5, 2, 0));
  EXPECT_EQ("1'0-1/2\"", linear(12.5, 4, 4, 0, 1));
  EXPECT_EQ("1-3/4\"", linear(1.75, 4, 4, 0, 1));
  EXPECT_EQ("12'", linear(143.9, 4, 0, 0));
  EXPECT_EQ("12'-0\"", linear(143.9, 4, 0, 1));
  EXPECT_EQ("1E+01", linear(12.5, 1, 0));
  EXPECT_EQ("1.250000000000000E+01", linear(12.5, 1, 20));
  EXPECT_EQ("1.00E+100", linear(1e100, 1, 2));
  EXPECT_EQ("1.0000E+20", linear(1e20, 2));
  EXPECT_EQ("1000000000000000", linear(1e15, 2, 4));
  EXPECT_EQ("0'-0.0000\"", linear(-0.00001, 3, 4, 1));
}

TEST(NyUnitsFormatterTest, ZeroFeetAndInchesUnderTheDimzinRule)
{
  const double values[] = {12.5, 24, 6, 0.25, 0};
  const char* architectural[4][5] = {
      {"1'-0 1/2\"", "2'", "6\"", "1/4\"", "0\""},
      {"1'-0 1/2\"", "2'-0\"", "0'-6\"", "0'-0 1/4\"", "0'-0\""},
      {"1'-0 1/2\"", "2'", "0'-6\"", "0'-0 1/4\"", "0'"},
      {"1'-0 1/2\"", "2'-0\"", "6\"", "1/4\"", "0\""},
  };
  for (int z = 0; z < 4; ++z)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(architectural[z][i], linear(values[i], 4, 4, z)) << values[i] << " z " << z;
  const char* engineering[2][5] = {
      {"1'-0.50\"", "2'", "6.00\"", "0.25\"", "0.00\""},
      {"1'-0.50\"", "2'-0.00\"", "0'-6.00\"", "0'-0.25\"", "0'-0.00\""},
  };
  for (int z = 0; z < 2; ++z)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(engineering[z][i], linear(values[i], 3, 2, z)) << values[i] << " z " << z;
}

TEST(NyUnitsFormatterTest, FieldRuleSuppressesByBit)
{
  NyUnitsFormatter::setZeroSuppressionRule(1);
  EXPECT_EQ(1, NyUnitsFormatter::zeroSuppressionRule());
  EXPECT_EQ("0'-6\"", linear(6, 4, 4, 2)); // bit 2: zero inches go, zero feet stay
  EXPECT_EQ("6\"", linear(6, 4, 4, 1));    // bit 1: zero feet go
  NyUnitsFormatter::setZeroSuppressionRule(0);
  EXPECT_EQ(0, NyUnitsFormatter::zeroSuppressionRule());
}

TEST(NyUnitsFormatterTest, Areas)
{
  EXPECT_EQ("288.0000 sq. in. (2.0000 sq. ft.)",
            text(NyUnitsFormatter::formatArea(288, 4, 4, 0, 0, nullptr, nullptr)));
  EXPECT_EQ("12.5000", text(NyUnitsFormatter::formatArea(12.5, 2, 4, 0, 0, nullptr, nullptr)));
}

TEST(NyUnitsFormatterTest, AngleForms)
{
  struct Row
  {
    double degrees;
    const char* forms[5];
    const char* surveyorWhole;
  } rows[] = {
      {12.5, {"12.5000", "12d30'0\"", "13.8889g", "0.2182r", "N 77d30'0\" E"}, "N 77d E"},
      {1.75, {"1.7500", "1d45'0\"", "1.9444g", "0.0305r", "N 88d15'0\" E"}, "N 88d E"},
      {90, {"90.0000", "90d0'0\"", "100.0000g", "1.5708r", "N"}, "N 0d E"},
      {180, {"180.0000", "180d0'0\"", "200.0000g", "3.1416r", "W"}, "S 90d W"},
      {200, {"200.0000", "200d0'0\"", "222.2222g", "3.4907r", "S 70d0'0\" W"}, "S 70d W"},
      {270, {"270.0000", "270d0'0\"", "300.0000g", "4.7124r", "S"}, "S 0d E"},
      {0, {"0.0000", "0d0'0\"", "0.0000g", "0.0000r", "E"}, "N 90d E"},
  };
  for (const Row& row : rows)
  {
    for (int units = 0; units <= 4; ++units)
      EXPECT_EQ(row.forms[units], angle(row.degrees, units)) << row.degrees << " units " << units;
    EXPECT_EQ(row.surveyorWhole, angle(row.degrees, 4, 0)) << row.degrees;
  }
  EXPECT_EQ("N77d30'0\"E", angle(12.5, 4, 4, 1));
  EXPECT_EQ("360d0'0\"", angle(359.9999, 1, 4));
  EXPECT_EQ("270.0000", angle(-90, 0));
}

TEST(NyUnitsFormatterTest, DistancesReadBack)
{
  struct Row
  {
    const wchar_t* text;
    double value;
  } accepted[] = {
      {L"12.5", 12.5},       {L"1.5e2", 150},      {L"12\"", 12},      {L"1'", 12},
      {L"1.5'", 18},         {L"1'6\"", 18},       {L"1'-6\"", 18},    {L"1'6", 18},
      {L"1'-6 1/2\"", 18.5}, {L"1'6-1/2\"", 18.5}, {L"1'1/2\"", 12.5}, {L"6 1/2", 6.5},
      {L"6-1/2\"", 6.5},     {L"3/4", 0.75},       {L"3/2", 1.5},      {L"-1'6\"", -18},
      {L"   12", 12},
  };
  for (const Row& row : accepted)
    EXPECT_DOUBLE_EQ(row.value, NyUnitsFormatter::unformatLinearText(NyString(row.text)))
        << text(NyString(row.text));
  const wchar_t* rejected[] = {L"1'12\"",    L"1.5'6\"", L"1'3/2\"", L"6 3/2", L"1/0",
                               L"1'6.5 1/2", L"12 mm",   L"12 ",     L"",      L"-"};
  for (const wchar_t* bad : rejected)
    EXPECT_THROW(NyUnitsFormatter::unformatLinearText(NyString(bad)), NyError)
        << text(NyString(bad));
}

TEST(NyUnitsFormatterTest, AnglesReadBack)
{
  struct Row
  {
    const wchar_t* text;
    double degrees;
  } accepted[] = {
      {L"45", 45},
      {L"45d", 45},
      {L"45d30'", 45.5},
      {L"45d30'36\"", 45.51},
      {L"30'", 0.5},
      {L"100g", 90},
      {L"-45", 315},
      {L"N", 90},
      {L"E", 0},
      {L"W", 180},
      {L"S", 270},
      {L"N45dE", 45},
      {L"N 45d30' E", 44.5},
      {L"N45dW", 135},
      {L"S45dE", 315},
      {L"S45dW", 225},
      {L"N45d30'E", 44.5},
      {L"360", 0},
      {L"  45  ", 45},
  };
  for (const Row& row : accepted)
    EXPECT_NEAR(row.degrees * kPi / 180, NyUnitsFormatter::unformatAngleText(NyString(row.text)),
                1e-12)
        << text(NyString(row.text));
  EXPECT_NEAR(1.5, NyUnitsFormatter::unformatAngleText(NyString(L"1.5r")), 1e-12);
  const wchar_t* rejected[] = {L"N95dE", L"45d 30'", L"30'45d",  L"10d5",
                               L"EW",    L"45x",     L"N45e1dE", L""};
  for (const wchar_t* bad : rejected)
    EXPECT_THROW(NyUnitsFormatter::unformatAngleText(NyString(bad)), NyError)
        << text(NyString(bad));
}

TEST(NyUnitsFormatterTest, IntegersReadBack)
{
  EXPECT_EQ(7, NyUnitsFormatter::unformatInteger(NyString(L"+7"), 0, 255));
  EXPECT_EQ(255, NyUnitsFormatter::unformatInteger(NyString(L"255"), 0, 255));
  EXPECT_EQ(0, NyUnitsFormatter::unformatInteger(NyString(L"--5"), 0, 255));
  for (const wchar_t* bad : {L"256", L" 7", L"", L"7a", L"-1"})
    EXPECT_THROW(NyUnitsFormatter::unformatInteger(NyString(bad), 0, 255), NyError)
        << text(NyString(bad));
}
} // namespace
