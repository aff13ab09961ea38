// Tests of whole-text conversions: UTF-8 with surrogate pairs, escapes, full-width folding.
#include "NyCharConverter.h"

#include "NyAnsiString.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<unsigned> wide(const NyArray<wchar_t>& a)
{
  std::vector<unsigned> v;
  for (NyUInt32 i = 0; i < a.length(); ++i)
    v.push_back(static_cast<unsigned>(a[i]));
  return v;
}
std::string bytes(const NyArray<char>& a)
{
  return std::string(a.getPtr(), a.length());
}
} // namespace

TEST(NyCharConverter, Utf8ToWideTable)
{
  struct Case
  {
    const char* name;
    std::string input;
    std::vector<unsigned> expected; // with the terminating zero
    bool valid;
  } cases[] = {
      {"empty", "", {0}, true},
      {"ascii", "Az", {'A', 'z', 0}, true},
      {"two bytes", "\xC3\xA9", {0xE9, 0}, true},
      {"three bytes", "\xE2\x82\xAC", {0x20AC, 0}, true},
      {"surrogate pair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00, 0}, true},
      {"last plane", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF, 0}, true},
      {"lone lead", "\xC3", {0xC3, 0}, false},
      {"encoded surrogate", "\xED\xA0\x80", {0xD800, 0}, true},
      {"stray continuation", "a\x80", {'a', 0x80, 0}, false},
  };
  for (const Case& c : cases)
  {
    NyArray<wchar_t> out;
    EXPECT_EQ(c.valid, nyUtf8ToWide(c.input.c_str(), static_cast<int>(c.input.size()), out))
        << c.name;
    EXPECT_EQ(c.expected, wide(out)) << c.name;
  }
}

TEST(NyCharConverter, WideToUtf8Table)
{
  struct Case
  {
    std::wstring input;
    std::string expected;
  } cases[] = {
      {L"", std::string(1, '\0')},
      {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, std::string("\xF0\x9F\x98\x80", 5)},
      {std::wstring{wchar_t(0xD800)}, std::string("\xED\xA0\x80", 4)},
      {L"\xE9\x20AC", std::string("\xC3\xA9\xE2\x82\xAC", 6)},
  };
  for (const Case& c : cases)
  {
    NyArray<char> out;
    nyWideToUtf8(c.input.c_str(), static_cast<int>(c.input.size()), out);
    EXPECT_EQ(c.expected, bytes(out));
  }
}

TEST(NyCharConverter, Utf8RoundTripsEveryCodePointKind)
{
  std::mt19937 random(12345);
  std::uniform_int_distribution<unsigned> pick(1, 0x10FFFF);
  std::wstring text;
  for (int i = 0; i < 5000; ++i)
  {
    unsigned cp = pick(random);
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp > 0xFFFF)
    {
      text.push_back(static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
    else
      text.push_back(static_cast<wchar_t>(cp));
  }
  NyArray<char> utf8;
  nyWideToUtf8(text.c_str(), static_cast<int>(text.size()), utf8);
  NyArray<wchar_t> back;
  EXPECT_TRUE(nyUtf8ToWide(utf8.getPtr(), static_cast<int>(utf8.length()) - 1, back));
  ASSERT_EQ(text.size() + 1, back.length());
  EXPECT_EQ(text, std::wstring(back.getPtr()));
}

TEST(NyCharConverter, CodePageEscapes)
{
  NyArray<char> narrow;
  const wchar_t euro[] = L"\x20AC\xE9";
  nyWideToMultiByte(CP_ANSI_1252, euro, 2, narrow);
  EXPECT_EQ(std::string("\\U+20AC\xE9", 9), bytes(narrow));

  struct Case
  {
    const char* name;
    NyCodePageId id;
    std::string input;
    std::vector<unsigned> expected;
  } cases[] = {
      {"0x80 in 1252", CP_ANSI_1252, "\x80", {0x80, 0}},
      {"lower-case escape", CP_ANSI_1252, "\\u+00e9", {0xE9, 0}},
      {"bad digits", CP_ANSI_1252, "\\U+00G9", {'\\', 'U', '+', '0', '0', 'G', '9', 0}},
      {"half-width katakana", CP_ANSI_932, "\xB1", {0xFF71, 0}},
      {"hiragana pair", CP_ANSI_932, "\x82\xA0", {0x3042, 0}},
      {"lead byte at the end", CP_ANSI_932, "a\x82", {'a', 0x82, 0}},
      {"big-font escape", CP_ANSI_1252, "\\M+182A0", {0x3042, 0}},
      {"unconvertible pair", CP_ANSI_936, "\x81\x7F", {'\\', 'M', '+', '5', '8', '1', '7', 'F', 0}},
  };
  for (const Case& c : cases)
  {
    NyArray<wchar_t> out;
    nyMultiByteToWide(c.id, c.input.c_str(), static_cast<int>(c.input.size()), out);
    EXPECT_EQ(c.expected, wide(out)) << c.name;
  }
  // Not valid UTF-8 in the current page: the bytes are read as their own values.
  NyString latin("caf\xE9", CP_CURRENT);
  EXPECT_STREQ(L"caf\xE9", latin.c_str());
}

TEST(NyCharConverter, FullWidthFolding)
{
  EXPECT_STREQ(L"AZ09!~ \x3042",
               nyFoldFullWidth(NyString(L"\xFF21\xFF3A\xFF10\xFF19\xFF01\xFF5E \x3042")).c_str());
  NyAnsiString sjis("\x82\x60\x82\x79\x82\x4F\x82\x81\x82\x9A\x82\xA0", CP_ANSI_932);
  NyAnsiString folded = nyFoldFullWidth(sjis);
  EXPECT_STREQ("AZ0az\x82\xA0", folded.c_str());
  EXPECT_EQ(0, folded.codePage());
}
