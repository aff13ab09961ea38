// Tests of the code-page table: every single-byte page against the C library's converters,
// look-ups by name, Windows number and character set, and the double-byte pages.
#include "NyCodePage.h"
#include "NyCodePageTable.h"
#include "NyString.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <map>

namespace
{
// The character the C library's converter gives for one byte, or 0 when it gives none.
unsigned systemChar(const char* systemName, unsigned char byte)
{
  iconv_t cd = iconv_open("UTF-32LE", systemName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0xFFFFFFFF;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof(out);
  size_t res = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  if (res != static_cast<size_t>(-1))
    res = iconv(cd, nullptr, nullptr, &outp, &outLeft); // converters that hold a base letter
  iconv_close(cd);
  if (res == static_cast<size_t>(-1) || sizeof(out) - outLeft != 4) return 0;
  return out[0] | (out[1] << 8) | (out[2] << 16) | (unsigned(out[3]) << 24);
}

const unsigned kOwn = 0x10000; // "the byte's own value"

struct SingleBytePage
{
  NyCodePageId id;
  const char* systemName;
  // Where the kit's table differs from the published mapping on purpose.
  std::map<int, unsigned> differences;
  bool unassignedReadAsOwn;
};

const SingleBytePage kPages[] = {
    {CP_8859_1, "ISO-8859-1", {}, false},
    {CP_8859_2, "ISO-8859-2", {}, false},
    {CP_8859_3, "ISO-8859-3", {}, true},
    {CP_8859_4, "ISO-8859-4", {}, false},
    {CP_8859_5, "ISO-8859-5", {}, false},
    {CP_8859_6, "ISO-8859-6", {}, true},
    {CP_8859_7,
     "ISO-8859-7",
     {{0xA1, 0x02BD},
      {0xA2, 0x02BC},
      {0xA4, kOwn},
      {0xA5, kOwn},
      {0xAA, kOwn},
      {0xAE, kOwn},
      {0xD2, kOwn},
      {0xFF, kOwn}},
     false},
    {CP_8859_8, "ISO-8859-8", {{0xAF, 0x203E}, {0xFD, kOwn}, {0xFE, kOwn}}, true},
    {CP_8859_9, "ISO-8859-9", {}, false},
    {CP_DOS437, "CP437", {}, false},
    {CP_DOS850, "CP850", {}, false},
    {CP_DOS852, "CP852", {}, false},
    {CP_DOS855, "CP855", {}, false},
    {CP_DOS857, "CP857", {}, false},
    {CP_DOS860, "CP860", {}, false},
    {CP_DOS861, "CP861", {}, false},
    {CP_DOS863, "CP863", {}, false},
    {CP_DOS864, "CP864", {}, false},
    {CP_DOS865, "CP865", {}, false},
    {CP_DOS869, "CP869", {}, false},
    {CP_MACINTOSH, "MACINTOSH", {{0xBD, 0x2126}, {0xDB, 0x00A4}, {0xF0, 0}}, false},
    {CP_DOS866, "CP866", {}, false},
    {CP_ANSI_1250, "CP1250", {{0x80, 0}, {0xAC, 0}}, false},
    {CP_ANSI_1251, "CP1251", {{0x88, 0}}, false},
    {CP_ANSI_1252, "CP1252", {{0x80, 0}, {0x9E, 0}, {0x8D, 0x0164}}, false},
    {CP_ANSI_1253, "CP1253", {{0x80, 0}}, false},
    {CP_ANSI_1254, "CP1254", {{0x80, 0}}, false},
    {CP_ANSI_1255,
     "CP1255",
     {{0x80, 0},
      {0xA1, 0},
      {0xAA, 0},
      {0xB8, 0},
      {0xBA, 0},
      {0xBF, 0},
      {0xD7, 0},
      {0xD8, 0},
      {0xCA, 0x05BA}},
     false},
    {CP_ANSI_1256,
     "CP1256",
     {{0x80, 0},
      {0x8A, 0},
      {0x8F, 0},
      {0x98, 0},
      {0x9A, 0},
      {0x9F, 0},
      {0xAA, 0},
      {0xC0, 0},
      {0xFF, 0}},
     false},
    {CP_ANSI_1257, "CP1257", {{0x80, 0}}, false},
    {CP_ANSI_874, "CP874", {{0x80, 0}}, false},
};
} // namespace

TEST(NyCodePage, SingleBytePagesMatchTheSystemConvertersAndRoundTrip)
{
  for (const SingleBytePage& page : kPages)
  {
    for (int byte = 0x80; byte <= 0xFF; ++byte)
    {
      unsigned expected = systemChar(page.systemName, static_cast<unsigned char>(byte));
      ASSERT_NE(0xFFFFFFFFu, expected) << "no system converter " << page.systemName;
      auto diff = page.differences.find(byte);
      if (diff != page.differences.end())
        expected = diff->second == kOwn ? unsigned(byte) : diff->second;
      else if (expected == 0 && page.unassignedReadAsOwn)
        expected = byte;
      wchar_t ch = 1;
      ASSERT_EQ(eOk, nyCodePageToUnicode(byte, page.id, ch));
      EXPECT_EQ(expected, unsigned(ch))
          << page.systemName << " byte 0x" << std::hex << byte << " gave 0x" << unsigned(ch);
      if (ch == 0) continue;
      // Back to a byte: this one, or an earlier byte of the same character (the first match
      // wins where a byte's own value repeats a mapped character).
      unsigned code = 0;
      EXPECT_EQ(eOk, nyUnicodeToCodePage(ch, page.id, code)) << page.systemName;
      wchar_t again = 0;
      nyCodePageToUnicode(code, page.id, again);
      EXPECT_TRUE(code == unsigned(byte) || (code < unsigned(byte) && again == ch))
          << page.systemName << " U+" << std::hex << unsigned(ch) << " gave byte " << code;
    }
    // Whole texts of every mapped byte go out and come back unchanged.
    std::string bytes;
    for (int byte = 0x20; byte <= 0xFF; ++byte)
    {
      wchar_t ch = 0;
      unsigned code = 0;
      if (byte < 0x80 || (nyCodePageToUnicode(byte, page.id, ch) == eOk && ch != 0 &&
                          nyUnicodeToCodePage(ch, page.id, code) == eOk && code == unsigned(byte)))
        bytes += static_cast<char>(byte);
    }
    NyString wide(bytes.c_str(), page.id);
    NyAnsiString back(wide, page.id);
    EXPECT_EQ(bytes, std::string(back.c_str())) << page.systemName;
  }
}

TEST(NyCodePage, LookUps)
{
  NyCodePageId id = CP_CURRENT;
  for (const wchar_t* name : {L"ISO8859_1", L"Iso8859_1", L"iso8859_1"})
  {
    EXPECT_EQ(eOk, nyCodePageIdFromName(NyString(name), id));
    EXPECT_EQ(CP_8859_1, id);
  }
  EXPECT_EQ(eCodepageNotFound, nyCodePageIdFromName(NyString(L"klingon"), id));
  EXPECT_EQ(CP_UNDEFINED, id);
  NyString name;
  EXPECT_EQ(eOk, nyCodePageName(CP_UTF_8, name));
  EXPECT_EQ(NyString(L"utf_8"), name);
  EXPECT_EQ(eCodepageNotFound, nyCodePageName(CP_ANSI_1200, name));

  struct
  {
    int windows;
    NyCodePageId id;
  } windowsCases[] = {{932, CP_ANSI_932},   {949, CP_ANSI_949}, {1361, CP_ANSI_1361},
                      {10002, CP_BIG5},     {20936, CP_GB2312}, {65001, CP_UTF_8},
                      {1252, CP_ANSI_1252}, {0, CP_UNDEFINED},  {12345, CP_UNDEFINED}};
  for (auto& c : windowsCases)
    EXPECT_EQ(c.id, nyCodePageIdFromWindows(c.windows)) << c.windows;
  EXPECT_EQ(950, nyWindowsCodePage(CP_BIG5));
  EXPECT_EQ(936, nyWindowsCodePage(CP_GB2312));
  EXPECT_EQ(10000, nyWindowsCodePage(CP_MACINTOSH));
  EXPECT_EQ(46, nyCodePageCount());

  struct
  {
    int charset;
    NyCodePageId id;
  } charsetCases[] = {{0, CP_ANSI_1252},  {2, CP_ANSI_1252},   {128, CP_ANSI_932},
                      {134, CP_ANSI_936}, {204, CP_ANSI_1251}, {238, CP_ANSI_1250},
                      {1, CP_UNDEFINED},  {163, CP_UNDEFINED}, {0x10000 + 161, CP_ANSI_1253}};
  for (auto& c : charsetCases)
    EXPECT_EQ(c.id, nyCodePageIdFromCharset(c.charset)) << c.charset;
  EXPECT_EQ(177, nyCharsetOfRightToLeftChar(0x05D0));
  EXPECT_EQ(178, nyCharsetOfRightToLeftChar(0x0627));
  EXPECT_EQ(0, nyCharsetOfRightToLeftChar(L'a'));
}

TEST(NyCodePage, SingleCharactersAndLeadBytes)
{
  unsigned code = 0;
  EXPECT_EQ(eOk, nyUnicodeToCodePage(0xE9, CP_ANSI_1252, code));
  EXPECT_EQ(0xE9u, code);
  EXPECT_EQ(eCodepageNotFound, nyUnicodeToCodePage(0x20AC, CP_ANSI_1252, code));
  wchar_t ch = 1;
  EXPECT_EQ(eOk, nyCodePageToUnicode(0x80, CP_ANSI_1252, ch));
  EXPECT_EQ(0, ch);
  EXPECT_EQ(eOk, nyCodePageToUnicode(0xB1, CP_ANSI_932, ch));
  EXPECT_EQ(0xFF71, ch);
  EXPECT_EQ(eCodepageNotFound, nyUnicodeToCodePage(0xE9, CP_ASCII, code));

  EXPECT_TRUE(nyIsLeadByte(0x81, CP_DOS932));
  EXPECT_FALSE(nyIsLeadByte(0xA0, CP_ANSI_932));
  EXPECT_TRUE(nyIsLeadByte(0xFE, CP_ANSI_936));
  EXPECT_FALSE(nyIsLeadByte(0x81, CP_ANSI_1361));
  EXPECT_FALSE(nyIsLeadByte(0x81, CP_CURRENT));
}

TEST(NyCodePage, DoubleBytePagesComeFromTheSystemConverters)
{
  struct
  {
    NyCodePageId id;
    unsigned code;
    wchar_t ch;
  } cases[] = {
      {CP_ANSI_932, 0x82A0, 0x3042}, // hiragana a
      {CP_DOS932, 0x889F, 0x4E9C},   // through the alias
      {CP_ANSI_936, 0xB0A1, 0x554A}, // GBK
      {CP_ANSI_949, 0xB0A1, 0xAC00}, // Hangul ga
      {CP_ANSI_950, 0xA440, 0x4E00}, // Big5 "one"
  };
  for (auto& c : cases)
  {
    wchar_t ch = 0;
    EXPECT_EQ(eOk, nyCodePageToUnicode(c.code, c.id, ch)) << std::hex << c.code;
    EXPECT_EQ(c.ch, ch) << std::hex << c.code;
    unsigned code = 0;
    EXPECT_EQ(eOk, nyUnicodeToCodePage(c.ch, c.id, code));
    EXPECT_EQ(c.code, code);
  }
  EXPECT_TRUE(nyLoadCodePage(CP_ANSI_936));
  EXPECT_FALSE(nyLoadCodePage(CP_UTF_8));
  wchar_t ch = 0;
  EXPECT_EQ(eCodepageNotFound, nyCodePageToUnicode(0x8140 - 0x100, CP_ANSI_932, ch));
}

TEST(NyCodePage, InitFileVersionIsChecked)
{
  EXPECT_EQ(eIncorrectInitFileVersion, nySetCodePageInitFile(NyString()));
  EXPECT_EQ(eIncorrectInitFileVersion, nySetCodePageInitFile(NyString(L"/nonexistent/adinit.dat")));
  std::string path = testing::TempDir() + "adinit_g.dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  const char header[] = "code pages G";
  std::fwrite(header, 1, sizeof(header), f); // the version mark is "G"
  std::fclose(f);
  EXPECT_EQ(eIncorrectInitFileVersion, nySetCodePageInitFile(NyString(path.c_str(), CP_UTF_8)));
  EXPECT_EQ(0, nyCodePageTable().descriptor(CP_ANSI_932)->dbcsOffset);
  nySetCodePageInitFile(NyString());
  std::remove(path.c_str());
}

TEST(NyCodePage, InitFileMapsTakePrecedence)
{
  // A fresh table, so that no double-byte map is loaded yet.
  nyUninitCodePages();
  nyInitCodePages();
  std::string path = testing::TempDir() + "adinit_h.dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  const char header[] = "test H";
  std::fwrite(header, 1, sizeof(header), f);
  // 38 offsets; the 35th names identifier 38.
  for (int i = 0; i < 38; ++i)
  {
    NyInt32 offset = i == 34 ? 16 : 0;
    std::fwrite(&offset, 4, 1, f);
  }
  std::fseek(f, 256 + 16, SEEK_SET);
  const NyUInt16 block[] = {2, 0x8140, 0x82A0, 0x3000, 0x0041};
  std::fwrite(block, 2, 5, f);
  std::fclose(f);

  EXPECT_EQ(eOk, nySetCodePageInitFile(NyString(path.c_str(), CP_UTF_8)));
  EXPECT_EQ(16, nyCodePageTable().descriptor(CP_ANSI_932)->dbcsOffset);
  wchar_t ch = 0;
  EXPECT_EQ(eOk, nyCodePageToUnicode(0x82A0, CP_ANSI_932, ch));
  EXPECT_EQ(L'A', ch);
  EXPECT_EQ(eCodepageNotFound, nyCodePageToUnicode(0x889F, CP_ANSI_932, ch));
  // Pages the file does not hold still come from the system converters.
  EXPECT_EQ(eOk, nyCodePageToUnicode(0xB0A1, CP_ANSI_949, ch));
  EXPECT_EQ(0xAC00, ch);

  nySetCodePageInitFile(NyString());
  nyUninitCodePages();
  nyInitCodePages();
  EXPECT_EQ(eOk, nyCodePageToUnicode(0x82A0, CP_ANSI_932, ch));
  EXPECT_EQ(0x3042, ch);
  std::remove(path.c_str());
}
