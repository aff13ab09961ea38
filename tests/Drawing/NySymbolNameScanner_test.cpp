// Tests of the symbol name scanner: substring helpers, the checked walk and legacy names.
#include "NySymbolNameScanner.h"

#include "NyError.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::wstring text(const NyString& s)
{
  return std::wstring(s.c_str());
}
} // namespace

TEST(NySymbolNameScanner, LegacyNames)
{
  struct Case
  {
    const wchar_t* name;
    NyCodePageId codePage;
    const wchar_t* legacy;
  } cases[] = {
      {L"*Model_Space", CP_ANSI_1252, L"*MODEL_SPACE"},
      {L"wall 12.5 [old]", CP_ANSI_1252, L"WALL_12_5__OLD_"},
      {L"a(b)c+d&e", CP_ANSI_1252, L"A_B_C_D_E"},
      {L"caf\x00e9", CP_ANSI_1252, L"CAF\x00c9"}, // representable: kept, upper-cased
      {L"\x0436ir", CP_ANSI_1252, L"_IR"},        // Cyrillic outside the Western page
      {L"\x0436ir", CP_ANSI_1251, L"\x0416IR"},   // but inside the Cyrillic one
      {L"x*y", CP_ANSI_1252, L"X*Y"},             // only a leading * is an anonymous mark
      {L"", CP_ANSI_1252, L""},
  };
  for (const Case& c : cases)
  {
    NyString name(c.name);
    NySymbolNameScanner scanner(name, c.codePage);
    EXPECT_EQ(c.legacy, text(scanner.toLegacyName())) << text(name).size();
  }
}

TEST(NySymbolNameScanner, SubstringsAndSearches)
{
  NyString name(L"Layer01");
  NySymbolNameScanner scanner(name, CP_ANSI_1252);
  EXPECT_EQ(7, scanner.length());
  EXPECT_EQ(L"Layer~1", text(scanner.withTail(L"~1")));
  EXPECT_EQ(L"LONGTAIL", text(scanner.withTail(L"LONGTAIL")));
  EXPECT_EQ(L"Lay", text(scanner.left(3)));
  EXPECT_EQ(L"Layer01", text(scanner.left(99)));
  EXPECT_EQ(L"", text(scanner.left(-2)));
  EXPECT_EQ(L"01", text(scanner.right(2)));
  EXPECT_EQ(L"LAYER01", text(scanner.upper()));
  EXPECT_EQ(L"Lxyer01", text(scanner.replaceChar(L'a', L'x')));
  EXPECT_EQ(L"Layer01|x", text(scanner.append(L"|x")));
  EXPECT_EQ(1, scanner.find(L'a'));
  EXPECT_EQ(-1, scanner.find(L'z'));
  EXPECT_EQ(5, scanner.findOneOf(L"10"));
  EXPECT_EQ(-1, scanner.findOneOf(L""));
}

TEST(NySymbolNameScanner, WalkingTheName)
{
  NyString name(L"a\x0436");
  NySymbolNameScanner scanner(name, CP_ANSI_1252);
  EXPECT_EQ(L'a', scanner.currentChar()) << "walks once when nothing was walked";
  EXPECT_EQ(L'a', scanner.currentChar());
  bool representable = true;
  EXPECT_EQ(wchar_t(0x436), scanner.nextChecked(representable));
  EXPECT_FALSE(representable);
  representable = true;
  EXPECT_EQ(0, scanner.nextChecked(representable));
  EXPECT_TRUE(representable) << "the end leaves the flag alone";
  EXPECT_EQ(0, scanner.advance());
  scanner.reset();
  EXPECT_EQ(L'a', scanner.advance());
}

TEST(NySymbolNameScanner, OverlongNamesAreRefused)
{
  NyString name(L'x', 65535);
  try
  {
    NySymbolNameScanner scanner(name, CP_ANSI_1252);
    ADD_FAILURE() << "a name of 65535 characters was scanned";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  NyString longest(L'x', 65534);
  EXPECT_EQ(65534, NySymbolNameScanner(longest, CP_ANSI_1252).length());
}
