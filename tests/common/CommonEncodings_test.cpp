// Tests of the conversions between kit text and byte strings and of the escape forms.
#include "CommonLog.h"
#include "CommonRoutines.h"

#include "NyAnsiString.h"

#include <gtest/gtest.h>

namespace
{
std::string bytesOf(std::initializer_list<int> values)
{
  std::string s;
  for (int v : values)
    s += static_cast<char>(v);
  return s;
}

NyString kit(std::initializer_list<wchar_t> chars)
{
  NyString s;
  for (wchar_t c : chars)
    s += c;
  return s;
}

std::vector<std::string> g_lines;
void capture(const char* line)
{
  g_lines.push_back(line);
}
} // namespace

TEST(CommonEncodings, EscapeTextWithTheBackslashPrefix)
{
  const NyString u(L"\\u"), none;
  EXPECT_EQ("A\\u000A", escapeText(NyString(L"A\n"), u, none, false));
  EXPECT_EQ("caf\\u00E9", escapeText(kit({L'c', L'a', L'f', 0xE9}), u, none, false));
  EXPECT_EQ("", escapeText(NyString(), u, none, false));
  EXPECT_EQ("\\u20AC", toEscapedText(kit({0x20AC})));
  // The "\u" prefix never rewrites escapes that the text carried.
  EXPECT_EQ("\\U+00B0", escapeText(NyString(L"\\U+00B0"), u, none, false));
  // keepLatin1 keeps 128 to 255 as characters (bytes of the current code page).
  EXPECT_EQ("\xC3\xA9\\u0100", escapeText(kit({0xE9, 0x100}), u, none, true));
}

TEST(CommonEncodings, EscapeTextAsXmlReferences)
{
  const NyString x(L"&#x"), semi(L";");
  EXPECT_EQ("caf&#x00E9;", escapeText(kit({L'c', L'a', L'f', 0xE9}), x, semi, false));
  EXPECT_EQ("&#x00B0;", escapeText(NyString(L"\\U+00B0"), x, semi, false));
  EXPECT_EQ("a&#x00B0;b", escapeText(NyString(L"a\\u00B0b"), x, semi, false));
  EXPECT_EQ("x\\u12", escapeText(NyString(L"x\\u12"), x, semi, false)); // too short: kept
  EXPECT_EQ("&#X00B0;", escapeText(NyString(L"\\U+00B0"), NyString(L"&#X"), semi, false));
  // Characters past 0xFFFF keep all their digits.
  EXPECT_EQ("&#x1F600;", escapeText(kit({0x1F600}), x, semi, false));
}

TEST(CommonEncodings, UnescapeText)
{
  std::string text = "\\u0041BC";
  EXPECT_TRUE(NyString(L"ABC") == unescapeText(text));
  text = "x\\u00";
  EXPECT_TRUE(NyString(L"x") == unescapeText(text)); // the value 0 adds nothing
  text = "\\U+00E9t";
  EXPECT_TRUE(kit({0xE9, L't'}) == unescapeText(text));
  EXPECT_EQ("\\u00E9t", text); // the caller's string had its "\U+" rewritten
  text = "\\u005Cu0041";       // a decoded backslash forms a new escape
  EXPECT_TRUE(NyString(L"A") == unescapeText(text));
}

TEST(CommonEncodings, FromUnicodeDecodesAndLogs)
{
  setCommonLogHooks(capture, nullptr);
  g_lines.clear();
  NyString text(L"\\U+00E9t\\u00E9");
  EXPECT_TRUE(kit({0xE9, L't', 0xE9}) == fromUnicode(text));
  EXPECT_TRUE(NyString(L"\\u00E9t\\u00E9") == text);
  ASSERT_EQ(1u, g_lines.size());
  EXPECT_EQ("fromUnicode: \xC3\xA9t\xC3\xA9", g_lines[0]);
  setCommonLogHooks(nullptr, nullptr);
}

TEST(CommonEncodings, Utf8Forms)
{
  EXPECT_EQ("\xC3\xA9", toUtf8String(kit({0xE9})));
  EXPECT_EQ("\xC3\xA9", toUtf8String(NyString(L"\\u00E9"))); // escapes are decoded
  EXPECT_EQ("\\u00E9", ToUtf8String(NyString(L"\\u00E9")));  // ... only here
  EXPECT_EQ("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
            toUtf8(std::wstring{0x41, 0xE9, 0x20AC, 0x1F600}));
  EXPECT_EQ("?", toUtf8(std::wstring{0x110000}));
  EXPECT_TRUE(kit({L'a', 0xE9, 0x20AC}) == utf8ToNyString("a\xC3\xA9\xE2\x82\xAC"));
  NyString recoded = kit({0xE9});
  recodeAsUtf8(recoded);
  EXPECT_EQ("\xC3\xA9", ToUtf8String(recoded)); // the current code page is UTF-8
  EXPECT_EQ("caf\xC3\xA9", narrowFromWide(L"caf\x00E9"));
}

TEST(CommonEncodings, Latin1)
{
  EXPECT_EQ(bytesOf({0xE9}), utf8ToLatin1("\xC3\xA9"));
  EXPECT_EQ(bytesOf({0xA0}), utf8ToLatin1("\xC2\xA0"));
  EXPECT_EQ("", utf8ToLatin1("\xE2\x82\xAC"));
  EXPECT_EQ("ab", utf8ToLatin1("ab\xC3"));
  EXPECT_EQ("plain", latin1ToUtf8("plain"));
  EXPECT_EQ("\xC3\xA9", latin1ToUtf8(bytesOf({0xE9})));
}

TEST(CommonEncodings, PercentAndHexForms)
{
  EXPECT_EQ("a%c3%a9", escapeUtf8Bytes(kit({L'a', 0xE9}), NyAnsiString("%")));
  EXPECT_EQ("4142FF", toHex(bytesOf({0x41, 0x42, 0xFF})));
  EXPECT_EQ("0041", toHex4("A"));
  EXPECT_EQ("0042", toHex4("B")); // each call encodes only its own argument
  EXPECT_EQ("00E9", toHex4(bytesOf({0xE9})));
  EXPECT_EQ("a%20b%2F%C3%A9-_.~", urlEncode("a b/\xC3\xA9-_.~"));
}

TEST(CommonEncodings, FoldAccents)
{
  std::string s = bytesOf({0xC6, 0x72, 0xF8});
  EXPECT_TRUE(foldAccents(s));
  EXPECT_EQ("AEro", s);
  s = bytesOf({0x53, 0xDF});
  EXPECT_TRUE(foldAccents(s));
  EXPECT_EQ("Sss", s);
  s = bytesOf({0x35, 0xD7, 0x33});
  EXPECT_FALSE(foldAccents(s));
  EXPECT_EQ(bytesOf({0x35, 0xD7, 0x33}), s);

  NyString u = kit({0xC3, 0x9F});
  EXPECT_TRUE(foldAccentsUtf8(u));
  EXPECT_TRUE(NyString(L"ss") == u);
  u = kit({L'x', 0xC3, 0xA9, 0xC3, 0x86, L'y'});
  EXPECT_TRUE(foldAccentsUtf8(u));
  EXPECT_TRUE(NyString(L"xeAEy") == u);
  u = kit({0xC3, 0x97});
  EXPECT_FALSE(foldAccentsUtf8(u));
  u = kit({L'a', 0xC3});
  EXPECT_FALSE(foldAccentsUtf8(u));
}

TEST(CommonEncodings, NeedsWideText)
{
  EXPECT_FALSE(needsWideText(NyString(L"abc")));
  EXPECT_FALSE(needsWideText(kit({0xFF})));
  EXPECT_TRUE(needsWideText(kit({0x100})));
  g_WideCodePage = true;
  EXPECT_TRUE(needsWideText(NyString()));
  g_WideCodePage = false;
}
