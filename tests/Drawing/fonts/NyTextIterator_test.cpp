// Tests of the text iterators: control codes, escapes, style toggles, chunks and 8-bit text.
#include "NyFont.h"
#include "NyTextIterator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// A font with a kind and a set of codes.
class FakeFont : public NyStaticRxObject<NyFont>
{
public:
  FakeFont(NyUInt32 kind, std::set<int> codes) : m_codes(std::move(codes)) { setKindFlags(kind); }
  bool hasCode(int ch) const override { return m_codes.count(ch) != 0; }

private:
  std::set<int> m_codes;
};

std::vector<int> readAll(const wchar_t* text, int length, bool raw, const NyFont* font)
{
  NyTextIterator it(text, length, raw, CP_ANSI_1252, font, nullptr);
  std::vector<int> codes;
  for (int i = 0; i < 64; ++i)
  {
    const int ch = it.nextChar();
    if (ch == 0) break;
    codes.push_back(ch);
  }
  return codes;
}

std::string show(const std::vector<int>& codes)
{
  std::string out;
  for (int c : codes)
    out += std::to_string(c) + " ";
  return out;
}
} // namespace

TEST(NyTextIteratorTest, CodesAndEscapes)
{
  FakeFont shapes10(0x004, {127, 241});
  FakeFont trueType(0x020, {});
  FakeFont trueTypeWithEmptySet(0x020, {0x2205});
  struct Case
  {
    const wchar_t* text;
    int length;
    bool raw;
    const NyFont* font;
    std::vector<int> codes;
  } cases[] = {
      {L"%%%", -1, false, nullptr, {'%'}},
      {L"%%d", -1, true, nullptr, {'%', '%', 'd'}},
      {L"%%d%%p%%c", -1, false, nullptr, {256, 257, 258}},
      {L"%%D", -1, false, nullptr, {256}},
      {L"%%176x", -1, false, nullptr, {176, 'x'}},
      {L"%%1234", -1, false, nullptr, {123, '4'}},
      {L"%%256", -1, false, &shapes10, {127}},
      {L"%%d%%p", -1, false, &shapes10, {127, 241}},
      {L"%%d%%c", -1, false, &trueType, {176, 216}},
      {L"%%c", -1, false, &trueTypeWithEmptySet, {0x2205}},
      {L"\\U+00E9", -1, false, nullptr, {233}},
      {L"\\u+00b0", -1, false, nullptr, {256}},
      {L"\\U+00B0", -1, true, nullptr, {256}},
      {L"\\U+12", -1, false, nullptr, {'\\', 'U', '+', '1', '2'}},
      {L"\\M+08140", -1, false, nullptr, {0x8140}},
      {L"%%x", -1, false, nullptr, {'x'}},
      {L"A%%", -1, false, nullptr, {'A'}},
      {L"abc", 2, false, nullptr, {'a', 'b'}},
      {L"%%uAB%%u", -1, false, nullptr, {'A', 'B'}},
  };
  for (const Case& c : cases)
  {
    const std::vector<int> got = readAll(c.text, c.length, c.raw, c.font);
    EXPECT_EQ(c.codes, got) << static_cast<const char*>(NyString(c.text)) << " gave " << show(got);
  }
}

TEST(NyTextIteratorTest, PropertiesFollowTheCodes)
{
  NyTextIterator it(L"%%uA%%uB%%176", -1, false, CP_ANSI_1252, nullptr, nullptr);
  EXPECT_EQ('A', it.nextChar());
  EXPECT_TRUE(it.properties().underline);
  EXPECT_FALSE(it.properties().lastChar);
  EXPECT_EQ('B', it.nextChar());
  EXPECT_FALSE(it.properties().underline);
  EXPECT_EQ(176, it.nextChar());
  EXPECT_TRUE(it.properties().lastChar);
  EXPECT_EQ(0, it.nextChar());

  NyTextIterator degree(L"%%d", -1, false, CP_ANSI_1252, nullptr, nullptr);
  degree.nextChar();
  EXPECT_EQ(0xB0, degree.properties().unicode);
  NyTextIterator diameter(L"%%c", -1, false, CP_ANSI_1252, nullptr, nullptr);
  diameter.nextChar();
  EXPECT_EQ(0x2300, diameter.properties().unicode);

  // Percent signs at the very end: nothing, and the position stays inside the text.
  const wchar_t* text = L"%%";
  NyTextIterator end(text, -1, false, CP_ANSI_1252, nullptr, nullptr);
  EXPECT_EQ(0, end.nextChar());
  EXPECT_TRUE(end.properties().lastChar);
  EXPECT_LE(end.position(), text + 2);
}

TEST(NyTextIteratorTest, EastAsianCharactersMayBreakALine)
{
  NyTextIterator it(L"a\x4E2D", -1, false, CP_ANSI_1252, nullptr, nullptr);
  it.nextChar();
  EXPECT_FALSE(it.properties().asianBreak);
  EXPECT_EQ(0x4E2D, it.nextChar());
  EXPECT_TRUE(it.properties().asianBreak);
}

TEST(NyTextIteratorTest, CollectsCharactersWithStyleWords)
{
  FakeFont font(0x020, {'A', 'B'});
  NyTextIterator it(L"A%%kB%%oC", -1, false, CP_ANSI_1252, &font, nullptr);
  NyArray<int> chars;
  NyArray<NyUInt16> styles;
  EXPECT_FALSE(it.collectChars(chars, &styles)); // the font lacks "C"
  ASSERT_EQ(3u, chars.length());
  ASSERT_EQ(3u, styles.length());
  EXPECT_EQ(0, styles[0]);
  EXPECT_EQ(0x200, styles[1]);
  EXPECT_EQ(0x208, styles[2]);
}

TEST(NyTextIteratorTest, ChunksNeverSplitASequence)
{
  struct Case
  {
    const wchar_t* text;
    int max;
    std::vector<std::pair<int, std::string>> chunks;
  } cases[] = {
      {L"abc", 3, {{3, "abc"}, {0, ""}}},
      {L"abcd", 3, {{3, "abc"}, {1, "d"}, {0, ""}}},
      {L"a%%dbc", 2, {{3, "a%%d"}, {3, "bc"}, {0, ""}}},
      {L"x", 5, {{1, "x"}, {0, ""}}},
  };
  for (const Case& c : cases)
  {
    NyTextIterator it(c.text, -1, false, CP_ANSI_1252, nullptr, nullptr);
    for (const auto& expected : c.chunks)
    {
      NyString chunk;
      EXPECT_EQ(expected.first, it.nextChunk(c.max, chunk))
          << static_cast<const char*>(NyString(c.text));
      EXPECT_EQ(expected.second, std::string(static_cast<const char*>(chunk)))
          << static_cast<const char*>(NyString(c.text));
    }
  }
}

TEST(NyTextIteratorTest, SpecialSignCodesByFontKind)
{
  FakeFont signs(0x010, {});
  FakeFont shapes(0x004, {237});
  FakeFont bare(0x004, {});
  FakeFont resource(0x200, {248});
  EXPECT_EQ(256, nyDegreeCode(nullptr));
  EXPECT_EQ(248, nyDegreeCode(&signs));
  EXPECT_EQ(248, nyDegreeCode(&bare));
  EXPECT_EQ(94, nyDegreeCode(&resource));
  EXPECT_EQ(128, nyPlusMinusCode(&bare));
  EXPECT_EQ(237, nyDiameterCode(&shapes));
  EXPECT_EQ(129, nyDiameterCode(&bare));
  EXPECT_EQ(248, nyDiameterCode(&resource));
  bool isSign = false;
  EXPECT_EQ('A', nySpecialCharCode(&bare, 'A', isSign));
  EXPECT_FALSE(isSign);
  EXPECT_EQ(248, nySpecialCharCode(&bare, 0xB0, isSign));
  EXPECT_TRUE(isSign);
}

TEST(NyAnsiTextIteratorTest, ChunksHandOutEveryByteOnce)
{
  NyAnsiString text("abc", CP_ANSI_1252);
  NyAnsiTextIterator it(text, CP_ANSI_1252);
  NyAnsiString chunk;
  EXPECT_EQ(3, it.nextChunk(2, chunk));
  EXPECT_EQ(std::string("a"), std::string(static_cast<const char*>(chunk)));
  EXPECT_EQ(3, it.nextChunk(2, chunk));
  EXPECT_EQ(std::string("b"), std::string(static_cast<const char*>(chunk)));
  EXPECT_EQ(1, it.nextChunk(2, chunk));
  EXPECT_EQ(std::string("c"), std::string(static_cast<const char*>(chunk)));
  EXPECT_EQ(0, it.nextChunk(2, chunk));
  EXPECT_TRUE(nyIsPlainAnsiText(text, CP_ANSI_1252));
  EXPECT_FALSE(nyIsPlainAnsiText(NyAnsiString("a\\b", CP_ANSI_1252), CP_ANSI_1252));
  EXPECT_FALSE(nyIsPlainAnsiText(text, CP_ANSI_932));
}

TEST(NyAnsiTextIteratorTest, WideTextGetsEscapesForWhatTheTargetLacks)
{
  const wchar_t text[] = {L'A', 0xE9, 0};
  NyTextIterator same(text, -1, true, CP_ANSI_1252, nullptr, nullptr);
  const NyAnsiString kept = nyWideToAnsiWithEscapes(same, CP_ANSI_1252, CP_ANSI_1252);
  EXPECT_EQ(std::string("A\xE9"), std::string(static_cast<const char*>(kept)));
  NyTextIterator other(text, -1, true, CP_ANSI_1252, nullptr, nullptr);
  const NyAnsiString escaped = nyWideToAnsiWithEscapes(other, CP_ANSI_1252, CP_ANSI_1251);
  EXPECT_EQ(std::string("A\\U+00E9"), std::string(static_cast<const char*>(escaped)));
}
