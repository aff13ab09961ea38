// Tests of the locale-free number conversions: digits, e/f/g texts and parsing, against the C
// library on many random doubles and on the tricky cases.
#include "NyDoubleConversion.h"
#include "NyAnsiString.h"
#include "NyMemory.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace
{
std::string format(char letter, int precision, int form, double value)
{
  std::string buffer(std::size_t(precision > 0 ? precision : 0) + 320, '\0');
  nyFormatDoubleToBuffer(&buffer[0], letter, precision, form, value);
  return buffer.c_str();
}

// The C library's text with its exponent widened to a sign and exactly three digits.
std::string libc(const char* spec, int precision, double value)
{
  char text[1200];
  std::snprintf(text, sizeof(text), spec, precision, value);
  std::string s = text;
  std::size_t e = s.find_first_of("eE");
  if (e == std::string::npos) return s;
  std::string digits = s.substr(e + 2);
  while (digits.size() < 3)
    digits = "0" + digits;
  return s.substr(0, e + 2) + digits;
}

// A random finite double: uniform over the bit patterns, so every exponent appears.
double randomDouble(std::mt19937_64& rng)
{
  for (;;)
  {
    NyUInt64 bits = rng();
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    if (std::isfinite(value)) return value;
  }
}

NyUInt64 bitsOf(double value)
{
  NyUInt64 bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

// The shortest digits that read back, from the standard library.
void shortest(double value, std::string& digits, int& exponent)
{
  char text[64];
  auto result =
      std::to_chars(text, text + sizeof(text), std::fabs(value), std::chars_format::scientific);
  *result.ptr = 0;
  std::string s = text;
  std::size_t e = s.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  exponent = std::atoi(s.c_str() + e + 1) + 1;
}

// What the fixed form must give: the shortest digits padded with zeros when they need no
// more than `precision` places, else the value correctly rounded at that place.
std::string expectedFixed(int precision, double value)
{
  std::string digits;
  int K;
  shortest(value, digits, K);
  int places = static_cast<int>(digits.size()) - K;
  if (value == 0) places = 0;
  if (places > precision) return libc("%.*f", precision, value);
  std::string out = std::signbit(value) ? "-" : "";
  if (value == 0)
    out += "0";
  else if (K <= 0)
    out += "0";
  else
    for (int i = 0; i < K; ++i)
      out += i < static_cast<int>(digits.size()) ? digits[i] : '0';
  if (precision == 0) return out;
  out += ".";
  for (int place = 1; place <= precision; ++place)
  {
    int index = K - 1 + place; // digit index of this place
    out +=
        value != 0 && index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
  return out;
}

// The kit's form 1 of g keeps zeros up to the precision except after fraction digits of a
// value written without exponent from 1 on ("196.1", where printf's "#" gives "196.10").
std::string keptZerosForm(std::string printed)
{
  bool negative = printed[0] == '-';
  std::string body = negative ? printed.substr(1) : printed;
  std::size_t point = body.find('.');
  if (body.find('E') != std::string::npos || point == std::string::npos ||
      body.compare(0, 2, "0.") == 0)
    return printed;
  std::string fraction = body.substr(point + 1);
  if (fraction.find_first_not_of('0') == std::string::npos) return printed;
  while (body.back() == '0')
    body.pop_back();
  return (negative ? "-" : "") + body;
}

const int kRandomCount = 20000;
} // namespace

TEST(NyDoubleFormat, ExponentFormMatchesTheCLibraryOnRandomDoubles)
{
  std::mt19937_64 rng(1138);
  for (int i = 0; i < kRandomCount; ++i)
  {
    double value = randomDouble(rng);
    int precision = static_cast<int>(rng() % 21);
    ASSERT_EQ(libc("%.*e", precision, value), format('e', precision, 0, value))
        << std::hexfloat << value << " precision " << precision;
    ASSERT_EQ(libc("%.*E", precision, value), format('E', precision, 0, value))
        << std::hexfloat << value << " precision " << precision;
  }
}

TEST(NyDoubleFormat, GeneralFormMatchesTheCLibraryOnRandomDoubles)
{
  std::mt19937_64 rng(1139);
  for (int i = 0; i < kRandomCount; ++i)
  {
    double value = randomDouble(rng);
    if (i % 2) value = std::ldexp(value, -std::ilogb(value) + static_cast<int>(rng() % 40) - 20);
    int precision = 1 + static_cast<int>(rng() % 20);
    ASSERT_EQ(libc("%.*g", precision, value), format('g', precision, 0, value))
        << std::hexfloat << value << " precision " << precision;
    ASSERT_EQ(keptZerosForm(libc("%#.*G", precision, value)), format('G', precision, 1, value))
        << std::hexfloat << value << " precision " << precision;
  }
}

TEST(NyDoubleFormat, FixedFormStopsAtTheShortestDigits)
{
  std::mt19937_64 rng(1140);
  for (int i = 0; i < kRandomCount; ++i)
  {
    // Values from 1e-30 to 1e30 and some huge ones.
    double value = randomDouble(rng);
    if (i % 8) value = std::ldexp(value, -std::ilogb(value) + static_cast<int>(rng() % 200) - 100);
    int precision = static_cast<int>(rng() % 30);
    ASSERT_EQ(expectedFixed(precision, value), format('f', precision, 0, value))
        << std::hexfloat << value << " precision " << precision;
  }
}

TEST(NyDoubleFormat, ShortestDigitsMatchTheStandardLibrary)
{
  std::mt19937_64 rng(1141);
  for (int i = 0; i < kRandomCount; ++i)
  {
    double value = randomDouble(rng);
    std::string digits;
    int exponent;
    shortest(value, digits, exponent);
    DigitBuffer buffer;
    int K, negative;
    char* end;
    const char* text = nyDoubleToDigits(buffer, 0, 0, &K, &negative, &end, value);
    ASSERT_EQ(digits, text) << std::hexfloat << value;
    ASSERT_EQ(exponent, K) << std::hexfloat << value;
    ASSERT_EQ(std::signbit(value) ? 1 : 0, negative);
    ASSERT_EQ(text + std::strlen(text), end);
    nyFree(buffer.heapDigits);
  }
}

TEST(NyDoubleFormat, Table)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    char letter;
    int precision;
    int form;
    double value;
    const char* expected;
  } cases[] = {
      {'f', 0, 0, 0.4, "0"},
      {'f', 0, 0, 0.5, "0"},
      {'f', 0, 0, 1.5, "2"},
      {'f', 0, 0, 2.5, "2"},
      {'f', 0, 0, 0.6, "1"},
      {'f', 2, 0, 0.0001, "0.00"},
      {'f', 2, 0, -0.0001, "-0.00"},
      {'f', 2, 0, 0.996, "1.00"},
      {'f', 6, 0, -0.0, "-0.000000"},
      {'f', 17, 0, 0.1, "0.10000000000000000"},
      {'f', 20, 0, 0.1, "0.10000000000000000000"},
      {'f', 3, 0, 1e20, "100000000000000000000.000"},
      {'f', -4, 0, 2.5, "2"},
      {'f', 2, 0, -inf, "-Infinity"},
      {'f', 2, 0, nan, "NaN"},
      {'f', 2, 0, -nan, "-NaN"},
      {'e', 16, 0, 0.1, "1.0000000000000001e-001"},
      {'e', 2, 0, 1000, "1.00e+003"},
      {'e', 2, 0, 0.015, "1.50e-002"},
      {'e', 6, 0, 0, "0.000000e+000"},
      {'e', 0, 0, 12345, "1e+004"},
      {'E', 3, 0, 5e-324, "4.941E-324"},
      {'e', 3, 0, inf, "Infinity"},
      {'E', 3, 0, -inf, "-Infinity"},
      {'g', 6, 0, 0.0001, "0.0001"},
      {'g', 6, 0, 0.00001, "1e-005"},
      {'g', 6, 0, 123456, "123456"},
      {'g', 6, 0, 1234567, "1.23457e+006"},
      {'g', 6, 0, 100, "100"},
      {'g', 6, 1, 100, "100.000"},
      {'g', 6, 2, 100, "100.0"},
      {'g', 6, 0, 0, "0"},
      {'g', 6, 1, 0, "0.00000"},
      {'g', 6, 2, 0, "0.0"},
      {'g', 6, 0, 1.5, "1.5"},
      {'g', 6, 1, 1.5, "1.5"},
      {'g', 6, 1, 0.0001, "0.000100000"},
      {'g', 6, 1, 123456, "123456."},
      {'g', 6, 2, 1.5, "1.5"},
      {'g', 1, 1, 1e10, "1.e+010"},
      {'g', 6, 2, 1e10, "1.0e+010"},
      {'g', 6, 1, 1.25e10, "1.25000e+010"},
      {'g', 1, 2, 1e10, "1.0e+010"},
      {'G', 3, 0, 1.5e-7, "1.5E-007"},
      {'g', 0, 0, 0.25, "0.2"},
      {'g', 6, 0, -2.5, "-2.5"},
      {'g', 6, 0, -inf, "Infinity"},
      {'g', 6, 0, -nan, "NaN"},
      {'g', 17, 0, 0.1, "0.10000000000000001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, format(c.letter, c.precision, c.form, c.value))
        << c.letter << " precision " << c.precision << " form " << c.form << " of " << c.value;
}

TEST(NyDoubleFormat, LargestValuesAndLongDigitStrings)
{
  const double max = std::numeric_limits<double>::max();
  std::string text = format('f', 0, 0, max);
  EXPECT_EQ(309u, text.size()) << "the largest double has 309 integer digits";
  EXPECT_EQ(expectedFixed(0, max), text);
  EXPECT_EQ(libc("%.*e", 400, max), format('e', 400, 0, max));
  EXPECT_EQ(libc("%.*e", 800, 5e-324), format('e', 800, 0, 5e-324));

  // More digits than fit inline go to a heap block of the caller.
  DigitBuffer buffer;
  int K, negative;
  const char* digits = nyDoubleToDigits(buffer, 2, 100, &K, &negative, nullptr, 5e-324);
  ASSERT_NE(nullptr, buffer.heapDigits);
  EXPECT_EQ(buffer.heapDigits, digits);
  std::string exact = libc("%.*e", 99, 5e-324);
  exact = exact.substr(0, 1) + exact.substr(2, 99);
  while (exact.back() == '0')
    exact.pop_back();
  EXPECT_EQ(exact, digits);
  EXPECT_EQ(-323, K);
  nyFree(buffer.heapDigits);

  // Places mode: a value below half the last place has no digits.
  DigitBuffer small;
  EXPECT_STREQ("", nyDoubleToDigits(small, 3, 2, &K, &negative, nullptr, 0.004));
  EXPECT_EQ(-2, K);
  EXPECT_STREQ("1", nyDoubleToDigits(small, 3, 2, &K, &negative, nullptr, 0.006));
  EXPECT_EQ(-1, K);
  EXPECT_STREQ("0", nyDoubleToDigits(small, 5, 2, &K, &negative, nullptr, -0.0));
  EXPECT_EQ(1, K);
  EXPECT_EQ(1, negative);
  EXPECT_STREQ("Infinity", nyDoubleToDigits(small, 2, 5, &K, &negative, nullptr, HUGE_VAL));
  EXPECT_EQ(9999, K);
}

TEST(NyDoubleFormat, WideStringForm)
{
  EXPECT_EQ(NyString(L"3.14"), nyFormatDouble('f', 2, 0, 3.14159));
  EXPECT_EQ(NyString(L"2"), nyFormatDouble('f', -3, 0, 2.25));
  std::wstring longText(nyFormatDouble('f', 500, 0, 0.5).c_str());
  EXPECT_EQ(502u, longText.size());
  EXPECT_NO_THROW(nyCheckNumberTables());
}

TEST(NyDoubleParse, RoundTripsRandomDoubles)
{
  std::mt19937_64 rng(1142);
  for (int i = 0; i < kRandomCount; ++i)
  {
    double value = randomDouble(rng);
    char text[64];
    std::snprintf(text, sizeof(text), "%.17g", value);
    const char* end = nullptr;
    ASSERT_EQ(bitsOf(value), bitsOf(nyParseDouble(text, &end))) << text;
    ASSERT_EQ(text + std::strlen(text), end);
    std::string own = format('e', 16, 0, value);
    ASSERT_EQ(bitsOf(value), bitsOf(nyParseDouble(own.c_str()))) << own;
  }
}

TEST(NyDoubleParse, MatchesTheCLibraryOnRandomDecimals)
{
  std::mt19937_64 rng(1143);
  for (int i = 0; i < kRandomCount; ++i)
  {
    std::string text = rng() % 2 ? "-" : "";
    int digits = 1 + static_cast<int>(rng() % 25);
    int point = static_cast<int>(rng() % (digits + 1));
    for (int d = 0; d < digits; ++d)
    {
      if (d == point) text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    text += "e" + std::to_string(static_cast<int>(rng() % 700) - 350);
    double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(bitsOf(expected), bitsOf(nyParseDouble(text.c_str()))) << text;
  }
}

TEST(NyDoubleParse, HalfwayPointsAndTheirNeighbours)
{
  std::mt19937_64 rng(1144);
  for (int i = 0; i < 300; ++i)
  {
    double value = std::fabs(randomDouble(rng));
    if (value >= std::numeric_limits<double>::max()) continue;
    double next = std::nextafter(value, HUGE_VAL);
    // The exact midpoint, written out in full by the C library from a long double.
    long double middle = (static_cast<long double>(value) + next) / 2;
    char text[1300];
    std::snprintf(text, sizeof(text), "%.1100Le", middle);
    std::string exact = text;
    double expected = std::strtod(exact.c_str(), nullptr);
    ASSERT_EQ(bitsOf(expected), bitsOf(nyParseDouble(exact.c_str()))) << exact;
    // Just above the midpoint (a nonzero digit far beyond the kept ones) rounds up.
    std::size_t e = exact.find('e');
    std::string above = exact.substr(0, e) + std::string(400, '0') + "1" + exact.substr(e);
    ASSERT_EQ(bitsOf(next), bitsOf(nyParseDouble(above.c_str()))) << above;
  }
}

TEST(NyDoubleParse, Table)
{
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char* text;
    double expected;
    int used;
  } cases[] = {
      {"  -12.5e+1xyz", -125, 10},
      {"1e", 1, 1},
      {"1e+", 1, 1},
      {"1E-2", 0.01, 4},
      {"-", 0, 0},
      {"+", 0, 0},
      {".", 0, 0},
      {"", 0, 0},
      {"abc", 0, 0},
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"0x1A", 0, 1},
      {"-0", -0.0, 2},
      {".5", 0.5, 2},
      {"-.5e1", -5, 5},
      {"5.", 5, 2},
      {"1.2.3", 1.2, 3},
      {"\t\n\v\f\r 7", 7, 7},
      {"1e400", inf, 5},
      {"-1e400", -inf, 6},
      {"1e-400", 0, 6},
      {"-1e-400", -0.0, 7},
      {"1e0000000000000000001", 10, 21},
      {"1e123456789", inf, 11},
      {"1e-123456789", 0, 12},
      {"0.000000000000000000000000000001e30", 1, 35},
      {"1797693134862315708145274237317043567981e269", std::numeric_limits<double>::max(), 44},
      {"1797693134862315807937289714053034150799e269", std::numeric_limits<double>::max(), 44},
      {"1797693134862315807937289714053034150800e269", inf, 44},
      {"2.4703282292062327e-324", 0, 23},
      {"2.4703282292062328e-324", 5e-324, 23},
      {"4.9406564584124654e-324", 5e-324, 23},
      {"2.2250738585072011e-308", 2.2250738585072009e-308, 23},
      {"9007199254740993", 9007199254740992.0, 16},
      {"9007199254740995", 9007199254740996.0, 16},
      {"123456789012345678901234567890", 1.2345678901234568e29, 30},
  };
  errno = 0;
  for (const Case& c : cases)
  {
    const char* end = nullptr;
    double value = nyParseDouble(c.text, &end);
    EXPECT_EQ(0, errno) << "'" << c.text << "' touched errno";
    EXPECT_EQ(bitsOf(c.expected), bitsOf(value)) << "'" << c.text << "' gave " << value;
    EXPECT_EQ(c.used, end - c.text) << "'" << c.text << "'";
    EXPECT_EQ(bitsOf(c.expected), bitsOf(nyParseDouble(c.text))) << "without end";
  }
}

TEST(NyDoubleParse, WideAndKitStrings)
{
  const wchar_t* text = L" 2.5e2\u00B2";
  const wchar_t* end = nullptr;
  EXPECT_EQ(250.0, nyParseDoubleW(text, &end));
  EXPECT_EQ(text + 6, end);
  const wchar_t* foreign = L"\u0661\u0662"; // Arabic-Indic digits are not digits here
  EXPECT_EQ(0.0, nyParseDoubleW(foreign, &end));
  EXPECT_EQ(foreign, end);
  EXPECT_EQ(-0.125, nyStringToDouble(NyString("-0.125", CP_UTF_8)));
  EXPECT_EQ(3e-5, nyStringToDouble(NyString(L"3e-5")));
  EXPECT_EQ(42.0, nyAnsiStringToDouble(NyAnsiString("42xyz")));
}

TEST(NyDoubleParse, VeryLongInputsStayCheapAndExact)
{
  // A million digits: bounded work, and the dropped digits still decide the rounding.
  std::string ones = "1." + std::string(1000000, '0') + "1";
  EXPECT_EQ(1.0, nyParseDouble(ones.c_str()));
  std::string half =
      "1.00000000000000011102230246251565404236316680908203125" + std::string(1000000, '0') + "1";
  EXPECT_EQ(std::nextafter(1.0, 2.0), nyParseDouble(half.c_str())) << "just above the midpoint";
  std::string exactHalf = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(1.0, nyParseDouble(exactHalf.c_str())) << "a tie goes to the even mantissa";
  std::string zeros = "0." + std::string(5000, '0') + "1e5010";
  EXPECT_EQ(1e9, nyParseDouble(zeros.c_str()));
}
