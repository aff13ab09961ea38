// Tests of drawing text codes, style runs, escape decoding, big fonts and checksums.
#include "NyTextCodes.h"

#include "NyFont.h"
#include "NyStreamBuf.h"

#include <cstring>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GlyphFont : public NyStaticRxObject<NyFont>
{
public:
  explicit GlyphFont(bool hasDiameter) : m_hasDiameter(hasDiameter) {}
  bool hasCharacter(wchar_t ch) const override { return ch == 0x2205 && m_hasDiameter; }

private:
  bool m_hasDiameter;
};

// A read stream over bytes in memory.
class MemoryStream : public NyStaticRxObject<NyStreamBuf>
{
public:
  explicit MemoryStream(std::string bytes) : m_bytes(std::move(bytes)) {}
  NyUInt64 length() override { return m_bytes.size(); }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    NyInt64 base = origin == 0 ? 0 : origin == 1 ? NyInt64(m_pos) : NyInt64(m_bytes.size());
    m_pos = static_cast<size_t>(base + offset);
    return m_pos;
  }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    std::memcpy(buffer, m_bytes.data() + m_pos, count);
    m_pos += count;
  }

private:
  std::string m_bytes;
  size_t m_pos = 0;
};

std::vector<int> pairs(const NyArray<int>& runs)
{
  return std::vector<int>(runs.begin(), runs.end());
}
} // namespace

TEST(NyTextCodes, ProcessingTable)
{
  GlyphFont withDiameter(true);
  GlyphFont without(false);
  struct Case
  {
    const wchar_t* input;
    const NyFont* font;
    std::wstring expected;
  } cases[] = {
      {L"%%%%d", &without, L"%%d"},
      {L"50%%d", &without, L"50\xB0"},
      {L"%%c", &without, L"\xD8"},
      {L"%%C", &withDiameter, L"\x2205"},
      {L"%%p", &without, L"\xB1"},
      {L"%%065", &without, L"A"},
      {L"%%65x", &without, L"Ax"},
      {L"%%1234", &without, L"{4"},
      {L"%%0", &without, L"0"},
      {L"%%q", &without, L"q"},
      {L"%%", &without, L"%%"},
      {L"\\U+00C4", &without, L"\xC4"},
      {L"\\U+00C", &without, L"\\U+00C"},
      {L"a\\M+182A0b", &without,
       L"a\x3042"
       L"b"},
  };
  for (const Case& c : cases)
  {
    NyString text(c.input);
    NyArray<int> runs;
    EXPECT_FALSE(nyProcessTextCodes(text, c.font, runs)) << std::wstring(c.input);
    EXPECT_EQ(c.expected, std::wstring(text.c_str(), text.getLength())) << std::wstring(c.input);
    EXPECT_TRUE(runs.isEmpty()) << std::wstring(c.input);
  }
}

TEST(NyTextCodes, StyleRunsAndComposition)
{
  GlyphFont font(false);
  NyString text(L"a%%ub%%uc");
  NyArray<int> runs;
  EXPECT_FALSE(nyProcessTextCodes(text, &font, runs));
  EXPECT_EQ(NyString(L"abc"), text);
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 2, 0, 3, 0}), pairs(runs));
  NyString composed;
  int length = 0;
  bool flag = true;
  nyComposeTextCodes(composed, text, runs, &length, &flag);
  EXPECT_EQ(NyString(L"a%%ub%%uc"), composed);
  EXPECT_EQ(9, length);
  EXPECT_FALSE(flag);

  NyString both(L"%%u%%ox");
  NyArray<int> shared;
  nyProcessTextCodes(both, &font, shared);
  EXPECT_EQ(NyString(L"x"), both);
  EXPECT_EQ((std::vector<int>{0, 3, 1, 0}), pairs(shared));
  nyComposeTextCodes(composed, both, shared);
  EXPECT_EQ(NyString(L"%%o%%ux%%o%%u"), composed);

  // An escape that does not convert stops processing and is reported.
  NyString bad(L"%%d\\M+4B0A1z");
  NyArray<int> none;
  EXPECT_TRUE(nyProcessTextCodes(bad, &font, none));
  EXPECT_EQ(NyString(L"\xB0\\M+4B0A1z"), bad);
}

TEST(NyTextCodes, DecodingEscapes)
{
  EXPECT_EQ(NyString(L"x\\u+0041"), nyDecodeTextEscapes(NyString(L"x\\u+0041")));
  EXPECT_EQ(NyString(L"AB"), nyDecodeTextEscapes(NyString(L"\\U+0041\\u+0042")));
  EXPECT_EQ(NyString(L"\x3042!"), nyDecodeTextEscapes(NyString(L"\\M+182A0!")));
  EXPECT_EQ(NyString(L"\\M+4B0A1"), nyDecodeTextEscapes(NyString(L"\\M+4B0A1")));
}

TEST(NyTextCodes, BigFonts)
{
  EXPECT_EQ(CP_ANSI_932, nyBigFontCodePage(NyString(L"C:\\fonts\\BIGFONT")));
  EXPECT_EQ(CP_ANSI_949, nyBigFontCodePage(NyString(L"whgtxt.shx")));
  EXPECT_EQ(CP_UNDEFINED, nyBigFontCodePage(NyString(L"txt")));
  EXPECT_EQ(-1, nyBigFontCode(NyString(L"txt")));
  EXPECT_EQ(eNotApplicable, nyAddBigFont(NyString(L"bigfont.shx"), 1));
  EXPECT_EQ(eInvalidInput, nyAddBigFont(NyString(L"other"), 6));
  EXPECT_EQ(eInvalidInput, nyAddBigFontWithCodePage(NyString(L"other"), CP_ANSI_1252));
  EXPECT_EQ(eOk, nyAddBigFont(NyString(L"/usr/fonts/myfont"), 2));
  EXPECT_EQ(CP_ANSI_950, nyBigFontCodePage(NyString(L"MYFONT.SHX")));
  EXPECT_EQ(eOk, nyAddBigFontWithCodePage(NyString(L"gbfont.shx"), CP_GB2312));
  EXPECT_EQ(5, nyBigFontCode(NyString(L"gbfont")));

  const char map[] = "# note;4\r\nmapfont;5\r\nlast;3";
  EXPECT_EQ(eOk, nyLoadBigFontMap(map, sizeof(map) - 1));
  EXPECT_EQ(5, nyBigFontCode(NyString(L"mapfont.shx")));
  EXPECT_EQ(-1, nyBigFontCode(NyString(L"note")));
  EXPECT_EQ(-1, nyBigFontCode(NyString(L"last"))); // a last line without its end is not read

  MemoryStream stream("streamfont;3\n");
  EXPECT_EQ(eOk, nyLoadBigFontMap(&stream));
  EXPECT_EQ(CP_ANSI_949, nyBigFontCodePage(NyString(L"streamfont")));
}

TEST(NyTextCodes, Checksums)
{
  EXPECT_EQ(0.0, nyTextChecksum(NyString()));
  EXPECT_EQ(97.0 + 2 * 98 + 3 * 99, nyTextChecksum(NyString(L"abc")));
  EXPECT_EQ(97.0 - 2 * 23, nyTextChecksum(NyAnsiString("a\xE9")));
}
