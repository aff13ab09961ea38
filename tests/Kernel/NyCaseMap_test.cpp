// Tests of the kit's own case tables and the small text helpers.
#include "NyCaseMap.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring upper(std::wstring s)
{
  nyWcsUpr(&s[0]);
  return s;
}
std::wstring lower(std::wstring s)
{
  nyWcsLwr(&s[0]);
  return s;
}
} // namespace

TEST(NyCaseMap, EdgeCases)
{
  struct Case
  {
    const wchar_t* input;
    const wchar_t* upper;
    const wchar_t* lower;
  } cases[] = {
      {L"stra\xDF"
       L"e",
       L"STRA\xDF"
       L"E",
       L"stra\xDF"
       L"e"},
      {L"\x01C6", L"\x01C4", L"\x01C6"},                                     // dz digraph
      {L"\x01C5", L"\x01C5", L"\x01C5"},                                     // titlecase stays
      {L"\x03A3\x0391\x03A3", L"\x03A3\x0391\x03A3", L"\x03C3\x03B1\x03C3"}, // never final sigma
      {L"\x1F88", L"\x1F88", L"\x1F80"}, // prosgegrammeni lowered only
      {L"\x1F80", L"\x1F80", L"\x1F80"},
      {L"\x00B5\x0131\x017F", L"\x00B5\x0131\x017F", L"\x00B5\x0131\x017F"}, // one-way mappings
      {L"\x00FF", L"\x0178", L"\x00FF"},
      {L"\x03A9\x2126", L"\x03A9\x2126", L"\x03C9\x2126"}, // ohm sign is not lowered
      {L"\x0250\x1E9E\x2C73", L"\x0250\x1E9E\x2C73", L"\x0250\x1E9E\x2C73"}, // after 5.0
      {L"\xFF41\x0561\x2D00", L"\xFF21\x0531\x10A0", L"\xFF41\x0561\x2D00"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(std::wstring(c.upper), upper(c.input)) << "upper of " << std::hex << int(c.input[0]);
    EXPECT_EQ(std::wstring(c.lower), lower(c.input)) << "lower of " << std::hex << int(c.input[0]);
  }
  // Nothing after the first zero, nothing above the plane.
  std::wstring s(L"a\0b", 3);
  s.push_back(wchar_t(0x10428));
  nyWcsUpr(&s[0]);
  EXPECT_EQ(L'A', s[0]);
  EXPECT_EQ(L'b', s[2]);
  EXPECT_EQ(0, nyUpperCaseDelta(wchar_t(0x10428)));
}

TEST(NyCaseMap, TablesAreInverseAndComplete)
{
  int raised = 0, lowered = 0;
  for (unsigned c = 1; c <= 0xFFFF; ++c)
  {
    wchar_t ch = static_cast<wchar_t>(c);
    if (int d = nyUpperCaseDelta(ch))
    {
      ++raised;
      wchar_t up = static_cast<wchar_t>(c + d);
      EXPECT_EQ(ch, up + nyLowerCaseDelta(up)) << std::hex << c;
    }
    if (nyLowerCaseDelta(ch)) ++lowered;
  }
  EXPECT_EQ(846, raised);
  EXPECT_EQ(873, lowered);
}

TEST(NyCaseMap, NarrowHelpers)
{
  char text[] = "abc\xE9xyz";
  EXPECT_STREQ("ABC\xE9XYZ", nyStrUpr(text));
  EXPECT_STREQ("abc\xE9xyz", nyStrLwr(text));
  EXPECT_STREQ("zyx\xE9"
               "cba",
               nyStrRev(text));
  wchar_t wide[] = L"abc";
  EXPECT_STREQ(L"cba", nyWcsRev(wide));

  EXPECT_EQ(0, nyStrnicmp("abcX", "ABCy", 3));
  EXPECT_EQ(-1, nyStrnicmp("abcX", "ABCy", 4));
  EXPECT_EQ(0, nyStrnicmp("a", "b", 0));
  EXPECT_EQ(1, nyStrnicmp("b", "A", 5));
  EXPECT_EQ(0, nyStrnicmp("same", "SAME", 10));

  char dst[4];
  try
  {
    nyMemcpyS(dst, 4, "hello", 5);
    FAIL() << "copy past the destination size succeeded";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eBufferTooSmall, e.code());
  }
  EXPECT_THROW(nyMemmove(nullptr, dst, 1), NyError);
  EXPECT_EQ(dst, nyMemcpyS(dst, 4, "abc", 4));
  EXPECT_STREQ("abc", dst);
}
