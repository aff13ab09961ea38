// nyWildcardMatch: alternatives, negation and the single-alternative matcher with backtracking
// over stars and blank runs.
#include "NyWildcard.h"

#include "NyCaseMap.h"

namespace
{
struct Matcher
{
  const wchar_t* text;
  int textLength;
  const wchar_t* pattern;
  int patternLength;
  bool ignoreCase;

  wchar_t fold(wchar_t ch) const
  {
    return ignoreCase ? static_cast<wchar_t>(ch + nyUpperCaseDelta(ch)) : ch;
  }
  static bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
  static bool isLetter(wchar_t ch)
  {
    if ((ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z')) return true;
    return ch >= 0x80 && (nyUpperCaseDelta(ch) != 0 || nyLowerCaseDelta(ch) != 0);
  }

  // Matches the set starting after "[" at `p`; `end` receives the position after "]". False
  // (and `end` = -1) when the set is not closed.
  bool matchSet(int p, wchar_t ch, int& end) const
  {
    bool negate = false;
    if (p < patternLength && pattern[p] == L'~')
    {
      negate = true;
      ++p;
    }
    bool found = false;
    bool first = true;
    const wchar_t c = fold(ch);
    while (p < patternLength && (pattern[p] != L']' || first))
    {
      first = false;
      wchar_t low = pattern[p];
      if (low == L'`' && p + 1 < patternLength) low = pattern[++p];
      ++p;
      wchar_t high = low;
      if (p + 1 < patternLength && pattern[p] == L'-' && pattern[p + 1] != L']')
      {
        high = pattern[p + 1];
        if (high == L'`' && p + 2 < patternLength)
        {
          high = pattern[p + 2];
          ++p;
        }
        p += 2;
      }
      const wchar_t l = fold(low);
      const wchar_t h = fold(high);
      if ((c >= l && c <= h) || (ch >= low && ch <= high)) found = true;
    }
    if (p >= patternLength)
    {
      end = -1;
      return false;
    }
    end = p + 1;
    return found != negate;
  }

  bool match(int p, int t) const
  {
    while (p < patternLength)
    {
      const wchar_t pc = pattern[p];
      if (pc == L'*')
      {
        while (p < patternLength && pattern[p] == L'*')
          ++p;
        if (p == patternLength) return true;
        for (int k = t; k <= textLength; ++k)
          if (match(p, k)) return true;
        return false;
      }
      if (pc == L' ')
      {
        if (t >= textLength || text[t] != L' ') return false;
        int run = t;
        while (run < textLength && text[run] == L' ')
          ++run;
        // A blank takes one or more blanks; try the longest run first.
        for (int k = run; k > t; --k)
          if (match(p + 1, k)) return true;
        return false;
      }
      if (t >= textLength) return false;
      const wchar_t tc = text[t];
      switch (pc)
      {
      case L'?':
        break;
      case L'#':
        if (!isDigit(tc)) return false;
        break;
      case L'@':
        if (!isLetter(tc)) return false;
        break;
      case L'.':
        if (isLetter(tc) || isDigit(tc)) return false;
        break;
      case L'[':
      {
        int end = 0;
        const bool inSet = matchSet(p + 1, tc, end);
        if (end < 0)
        {
          // An unclosed bracket is an ordinary character.
          if (tc != L'[') return false;
          break;
        }
        if (!inSet) return false;
        p = end;
        ++t;
        continue;
      }
      case L'`':
        if (p + 1 < patternLength)
        {
          ++p;
          if (fold(pattern[p]) != fold(tc)) return false;
          break;
        }
        if (tc != L'`') return false;
        break;
      default:
        if (fold(pc) != fold(tc)) return false;
        break;
      }
      ++p;
      ++t;
    }
    return t == textLength;
  }
};
} // namespace

bool nyWildcardMatch(const NyString& text, const NyString& pattern)
{
  return nyWildcardMatch(text, pattern, true);
}

bool nyWildcardMatch(const NyString& text, const NyString& pattern, bool ignoreCase)
{
  const wchar_t* chars = pattern.c_str();
  const int length = pattern.getLength();
  int start = 0;
  for (int i = 0; i <= length; ++i)
  {
    if (i < length && chars[i] == L'`')
    {
      if (i + 1 < length) ++i; // the next character is literal, a comma included
      continue;
    }
    if (i < length && chars[i] != L',') continue;
    int first = start;
    bool negate = false;
    if (first < i && chars[first] == L'~')
    {
      negate = true;
      ++first;
    }
    Matcher matcher{text.c_str(), text.getLength(), chars + first, i - first, ignoreCase};
    if (matcher.match(0, 0) != negate) return true;
    start = i + 1;
  }
  return false;
}
