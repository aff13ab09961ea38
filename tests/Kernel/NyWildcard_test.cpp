// Tests of the wildcard matcher: each pattern character, alternatives, negation and case.
#include "NyWildcard.h"

#include <gtest/gtest.h>

TEST(NyWildcardTest, TableOfCases)
{
  const struct
  {
    const wchar_t* text;
    const wchar_t* pattern;
    bool expected;
  } cases[] = {
      {L"Arch", L"a*", true},
      {L"Arch", L"A*", true},
      {L"Wall", L"A*", false},
      {L"", L"*", true},
      {L"", L"", true},
      {L"x", L"", false},
      {L"abc", L"a?c", true},
      {L"ac", L"a?c", false},
      {L"L7", L"L#", true},
      {L"LX", L"L#", false},
      {L"7x", L"#@", true},
      {L"77", L"#@", false},
      {L"a-b", L"a.b", true},
      {L"a1b", L"a.b", false},
      {L"b", L"[abc]", true},
      {L"d", L"[abc]", false},
      {L"m", L"[a-z]", true},
      {L"M", L"[a-z]", true},
      {L"m", L"[~a-z]", false},
      {L"5", L"[~a-z]", true},
      {L"Wall", L"Door,Wall", true},
      {L"Wall", L"~Wall", false},
      {L"Door", L"~Wall", true},
      {L"a,b", L"a`,b", true},
      {L"a*b", L"a`*b", true},
      {L"axb", L"a`*b", false},
      {L"a   b", L"a b", true},
      {L"ab", L"a b", false},
      {L"abcabc", L"**abc", true},
      {L"0.25", L"0.2*", true},
      {L"0.30", L"0.30,0.35", true},
      {L"0.35", L"0.30,0.35", true},
      {L"0.40", L"0.30,0.35", false},
      {L"[x", L"[x", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, nyWildcardMatch(c.text, c.pattern))
        << static_cast<const char*>(NyString(c.text)) << " / "
        << static_cast<const char*>(NyString(c.pattern));
}

TEST(NyWildcardTest, CaseSensitiveForm)
{
  EXPECT_FALSE(nyWildcardMatch(L"Arch", L"a*", false));
  EXPECT_TRUE(nyWildcardMatch(L"arch", L"a*", false));
  EXPECT_TRUE(nyWildcardMatch(L"\u00C9cole", L"\u00E9*"));
}
