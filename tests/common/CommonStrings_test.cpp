// Tests of the byte-string utilities of the common routines.
#include "CommonRoutines.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(CommonStrings, LettersAreAsciiOnly)
{
  EXPECT_TRUE(isLetter('z'));
  EXPECT_TRUE(isLetter(static_cast<int>('Z')));
  EXPECT_FALSE(isLetter(static_cast<char>(0xC9)));
  EXPECT_FALSE(isLetter(0xC9));
  EXPECT_FALSE(isLetter('1'));
  EXPECT_TRUE(isUpperLetter('Q'));
  EXPECT_FALSE(isUpperLetter('q'));
  EXPECT_TRUE(isLowerLetter('q'));
  EXPECT_FALSE(isLowerLetter(0x171)); // 'q' + 256: the int form compares the whole value
}

TEST(CommonStrings, CaseConversionInPlaceAndCopies)
{
  std::string s = "Plan.Dwg";
  upperCase(s);
  EXPECT_EQ("PLAN.DWG", s);
  char text[] = "MiXeD\xC9";
  lowerCase(text);
  EXPECT_STREQ("mixed\xC9", text); // high bytes pass through the C locale unchanged
  std::string original = "ABC";
  EXPECT_EQ("abc", lowerCaseCopy(original));
  EXPECT_EQ("ABC", original);
  std::wstring wide = L"AB\x20AC";
  lowerCase(wide);
  EXPECT_EQ(L"ab\x20AC", wide);
}

TEST(CommonStrings, EqualsIgnoreCase)
{
  EXPECT_TRUE(equalsIgnoreCase(std::string("ABC"), std::string("abc")));
  EXPECT_FALSE(equalsIgnoreCase(std::string("abc"), std::string("abcd")));
  EXPECT_TRUE(equalsIgnoreCase(std::string(), std::string()));
}

TEST(CommonStrings, NumberTexts)
{
  EXPECT_EQ("-5", intToText(-5));
  EXPECT_EQ("0.1", doubleToText(0.1));
  EXPECT_EQ("1.23457e+06", doubleToText(1234567));
  EXPECT_EQ("1e-05", doubleToText(0.00001));
  EXPECT_EQ("100000", doubleToText(100000));
  char buffer[5];
  fillChars(buffer, 4, '*');
  EXPECT_STREQ("****", buffer);
  EXPECT_EQ("0042", FormatInt(42, 4, '0'));
  EXPECT_EQ("42", FormatInt(42, 0, '0'));
  EXPECT_EQ("12345", FormatInt(12345, 3, ' '));
}

TEST(CommonStrings, Trimming)
{
  std::string s = "  a b  ";
  EXPECT_EQ("a b", trimSpaces(s));
  EXPECT_EQ("a b", s);
  s = "\ta ";
  EXPECT_EQ("\ta", trimSpaces(s)); // only the space character is trimmed
  s = "    ";
  EXPECT_EQ("", trimSpaces(s));
  std::wstring w = L"\t\r\n a \x0B";
  EXPECT_EQ(L"a", trimWhite(w));
  s = "a \t  b";
  EXPECT_EQ("a b", collapseWhiteSpace(s));
  s = "a\t \tb  ";
  EXPECT_EQ("a\tb ", collapseWhiteSpace(s)); // the first byte of each run stays
}

TEST(CommonStrings, LeftAndRightParts)
{
  EXPECT_EQ("abc", leftChars("abc", 5));
  EXPECT_EQ("ab", leftChars("abc", 2));
  EXPECT_EQ("abc", rightChars("abc", 5));
  EXPECT_EQ("bc", rightChars("abc", 2));
  EXPECT_EQ("", rightChars("abc", -1));
}

TEST(CommonStrings, ReplaceNeverRescansInsertedText)
{
  std::string s = "aaa";
  EXPECT_EQ("aaaaaa", replaceAll(s, "a", "aa"));
  s = "abc";
  EXPECT_EQ("abc", replaceAll(s, "", "x"));
  s = "a/b/c";
  ReplaceAll(s, "/", "//");
  EXPECT_EQ("a//b//c", s);
  std::wstring w = L"x\\U+00E9";
  EXPECT_EQ(L"x\\u00E9", replaceAll(w, L"\\U+", L"\\u"));
  s = "a-b";
  EXPECT_EQ("a_b", replaceChar(s, '-', '_'));
}

TEST(CommonStrings, SplittingKeepsOrDropsEmptyPieces)
{
  struct Case
  {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,,b,", {"a", "", "b", ""}},
      {"", {""}},
      {"a,b", {"a", "b"}},
  };
  for (const Case& c : cases)
  {
    std::vector<std::string> list{"kept"};
    EXPECT_EQ(static_cast<int>(c.pieces.size()), splitAtAnyOf(list, c.text, ",")) << c.text;
    list.erase(list.begin());
    EXPECT_EQ(c.pieces, list) << c.text;
    std::vector<std::string> lines;
    EXPECT_TRUE(splitAtChar(c.text, lines, ','));
    EXPECT_EQ(c.pieces, lines) << c.text;
  }
  std::vector<std::string> list;
  EXPECT_EQ(3, splitAtAnyOf(list, "/a\\b", "/\\"));
  EXPECT_EQ((std::vector<std::string>{"", "a", "b"}), list);
}

TEST(CommonStrings, SplitQuotedJoinsQuotedGroups)
{
  std::vector<std::string> list;
  EXPECT_EQ(3, splitQuoted(list, "go \"my   file.dwg\"  now", " "));
  EXPECT_EQ((std::vector<std::string>{"go", "\"my file.dwg\"", "now"}), list);

  list.clear();
  EXPECT_EQ(2, splitQuoted(list, "\" a b\" c", " "));
  EXPECT_EQ((std::vector<std::string>{"\" a b\"", "c"}), list);

  list.clear();
  EXPECT_EQ(2, splitQuoted(list, "\"x\" y", " ")); // a piece both opening and closing
  EXPECT_EQ((std::vector<std::string>{"\"x\"", "y"}), list);
}

TEST(CommonStrings, LookUps)
{
  std::vector<std::string> list{"Alpha", "beta", "GAMMA"};
  EXPECT_EQ(2, indexOfIgnoreCase(list, "gamma"));
  EXPECT_EQ(-1, indexOfIgnoreCase(list, "delta"));
  EXPECT_TRUE(containsIgnoreCase(list, "BETA"));
  EXPECT_FALSE(containsString(list, "BETA"));
  std::vector<std::string>::const_iterator pos;
  EXPECT_TRUE(findString(list, "beta", pos));
  EXPECT_EQ(list.begin() + 1, pos);
  EXPECT_FALSE(findString(list, "x", pos));
  EXPECT_EQ(list.end(), pos);
  int values[] = {3, 5, 7};
  EXPECT_TRUE(containsValue(5, values, 3));
  EXPECT_FALSE(containsValue(7, values, 2));
  EXPECT_TRUE(IsInList(std::vector<int>{1, 2}, 2));
  EXPECT_FALSE(IsInList(std::vector<double>{1.5}, 1.0));
}

TEST(CommonStrings, WildcardsMatchTheWholeText)
{
  struct Case
  {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"*.DWG", "A.DWG", true},
      {"A?C", "ABC", true},
      {"a*", "A", false},
      {"*", "", true},
      {"", "", true},
      {"", "a", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"*a", "aaa", true},
      {"?", "", false},
      {"**x", "abx", true},
      {"a*c", "abcbc", true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.match, wildcardMatch(c.pattern, c.text)) << c.pattern << " / " << c.text;
    EXPECT_EQ(c.match, wildcardMatchTable(c.text, c.pattern)) << c.pattern << " / " << c.text;
  }
}

TEST(CommonStrings, Environment)
{
  unsetenv("QV_TEST_UNSET");
  EXPECT_STREQ("", getEnv("QV_TEST_UNSET"));
  std::string value = "untouched";
  EXPECT_FALSE(getEnv("QV_TEST_UNSET", value));
  EXPECT_EQ("untouched", value);
  setenv("QV_TEST_SET", "v1", 1);
  EXPECT_STREQ("v1", getEnv("QV_TEST_SET"));
  EXPECT_TRUE(getEnv("QV_TEST_SET", value));
  EXPECT_EQ("v1", value);
}

TEST(CommonStrings, NumberTests)
{
  EXPECT_TRUE(IsNumber("-1.5"));
  EXPECT_TRUE(IsNumber("1-2..3"));
  EXPECT_FALSE(IsNumber(""));
  EXPECT_FALSE(IsNumber("1e5"));
  EXPECT_TRUE(isNumberText("12"));
  EXPECT_TRUE(IsDigits("0123"));
  EXPECT_FALSE(IsDigits("-1"));
  EXPECT_EQ(123, DigitsToInt("0123"));
  EXPECT_EQ(0, DigitsToInt("12a"));
  for (int i = 0; i < 100; ++i)
  {
    char c = RandomChar();
    EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << int(c);
  }
}

TEST(CommonStrings, WorkspaceVariablesBecomeParagraphBreaks)
{
  g_WorkspaceVariables.push_back({"Pre/n", "Title", "Line 1/nLine 2/PLine 3", 4.5});
  WorkspaceVariable found;
  EXPECT_TRUE(FindWorkspaceVariable("TITLE", found));
  EXPECT_EQ("Title", found.Name);
  EXPECT_EQ("Pre\\P", found.Prefix);
  EXPECT_EQ("Line 1\\PLine 2\\PLine 3", found.Value);
  EXPECT_EQ(4.5, found.Number);
  EXPECT_EQ("Line 1/nLine 2/PLine 3", g_WorkspaceVariables.back().Value); // a copy was changed
  EXPECT_FALSE(FindWorkspaceVariable("missing", found));
  g_WorkspaceVariables.pop_back();
}
