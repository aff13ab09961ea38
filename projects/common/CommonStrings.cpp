// CommonStrings: the byte-string utilities of the common routines (case, trimming, splitting,
// look-ups, wildcards, number texts, workspace variables).
#include "CommonRoutines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

std::vector<WorkspaceVariable> g_WorkspaceVariables;

namespace
{
// The C library's case and class tables are defined for unsigned char values and EOF only;
// a byte must never reach them as a negative char, and a wide character above 255 has no entry.
int lowerByte(char c)
{
  return std::tolower(static_cast<unsigned char>(c));
}
int upperByte(char c)
{
  return std::toupper(static_cast<unsigned char>(c));
}
bool isSpaceByte(char c)
{
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

wchar_t lowerWide(wchar_t c)
{
  return (c >= 0 && c <= 255) ? static_cast<wchar_t>(std::tolower(static_cast<int>(c))) : c;
}

bool isWhiteWide(wchar_t c)
{
  return c == 32 || (c >= 9 && c <= 13);
}

template <class S> S& replaceAllIn(S& text, const S& what, const S& with)
{
  if (what.empty()) return text;
  typename S::size_type pos = 0;
  while ((pos = text.find(what, pos)) != S::npos)
  {
    text.replace(pos, what.size(), with);
    pos += with.size();
  }
  return text;
}
} // namespace

bool isLetter(char c)
{
  return isUpperLetter(c) || isLowerLetter(c);
}
bool isLetter(int c)
{
  return isUpperLetter(c) || isLowerLetter(c);
}
bool isUpperLetter(char c)
{
  return c >= 'A' && c <= 'Z';
}
bool isUpperLetter(int c)
{
  return c >= 'A' && c <= 'Z';
}
bool isLowerLetter(char c)
{
  return c >= 'a' && c <= 'z';
}
bool isLowerLetter(int c)
{
  return c >= 'a' && c <= 'z';
}

char* upperCase(char* text)
{
  for (char* p = text; p && *p; ++p)
    *p = static_cast<char>(upperByte(*p));
  return text;
}

std::string& upperCase(std::string& text)
{
  for (char& c : text)
    c = static_cast<char>(upperByte(c));
  return text;
}

char* lowerCase(char* text)
{
  for (char* p = text; p && *p; ++p)
    *p = static_cast<char>(lowerByte(*p));
  return text;
}

std::string& lowerCase(std::string& text)
{
  for (char& c : text)
    c = static_cast<char>(lowerByte(c));
  return text;
}

std::wstring& lowerCase(std::wstring& text)
{
  for (wchar_t& c : text)
    c = lowerWide(c);
  return text;
}

std::string lowerCaseCopy(std::string text)
{
  return lowerCase(text);
}
std::wstring lowerCaseCopy(std::wstring text)
{
  return lowerCase(text);
}

bool equalsIgnoreCase(const std::string& a, const std::string& b)
{
  if (a.size() != b.size()) return false;
  for (std::string::size_type i = 0; i < a.size(); ++i)
    if (lowerByte(a[i]) != lowerByte(b[i])) return false;
  return true;
}

std::string intToText(int value)
{
  return std::to_string(value);
}

std::string doubleToText(double value)
{
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

void fillChars(char* buffer, int count, char c)
{
  int i = 0;
  for (; i < count; ++i)
    buffer[i] = c;
  buffer[i < 0 ? 0 : i] = '\0';
}

std::string trimLeftSpaces(std::string& text)
{
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

std::string trimRightSpaces(std::string& text)
{
  std::string::size_type last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

std::string trimSpaces(std::string& text)
{
  trimLeftSpaces(text);
  return trimRightSpaces(text);
}

std::wstring trimLeftWhite(std::wstring& text)
{
  std::wstring::size_type i = 0;
  while (i < text.size() && isWhiteWide(text[i]))
    ++i;
  text.erase(0, i);
  return text;
}

std::wstring trimRightWhite(std::wstring& text)
{
  std::wstring::size_type n = text.size();
  while (n > 0 && isWhiteWide(text[n - 1]))
    --n;
  text.erase(n);
  return text;
}

std::wstring trimWhite(std::wstring& text)
{
  trimLeftWhite(text);
  return trimRightWhite(text);
}

std::string& collapseWhiteSpace(std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (std::string::size_type i = 0; i < text.size(); ++i)
  {
    if (i > 0 && isSpaceByte(text[i]) && isSpaceByte(text[i - 1]))
      continue; // inside a run: only its first byte stays
    out += text[i];
  }
  text.swap(out);
  return text;
}

std::string leftChars(const std::string& text, int n)
{
  if (n < 0) return std::string();
  return text.substr(0, static_cast<std::string::size_type>(n));
}

std::string rightChars(const std::string& text, int n)
{
  if (n < 0) return std::string();
  std::string::size_type count = static_cast<std::string::size_type>(n);
  return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string replaceChar(std::string& text, char from, char to)
{
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::string& replaceAll(std::string& text, const std::string& what, const std::string& with)
{
  return replaceAllIn(text, what, with);
}

std::wstring replaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
  return replaceAllIn(text, what, with);
}

bool splitAtChar(const std::string& text, std::vector<std::string>& list, char delimiter)
{
  splitAtAnyOf(list, text, std::string(1, delimiter));
  return true;
}

int splitAtAnyOf(std::vector<std::string>& list, const std::string& text,
                 const std::string& delimiters)
{
  int count = 0;
  std::string::size_type start = 0;
  for (;;)
  {
    std::string::size_type end = text.find_first_of(delimiters, start);
    list.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    ++count;
    if (end == std::string::npos) return count;
    start = end + 1;
  }
}

int splitQuoted(std::vector<std::string>& list, const std::string& text,
                const std::string& separator)
{
  int count = 0;
  if (separator.empty())
  {
    // Nothing to split at: the whole text is the one piece.
    if (!text.empty())
    {
      list.push_back(text);
      ++count;
    }
  }
  else
  {
    std::string::size_type start = 0;
    for (;;)
    {
      std::string::size_type found = text.find(separator, start);
      std::string piece =
          text.substr(start, found == std::string::npos ? std::string::npos : found - start);
      if (!piece.empty())
      {
        list.push_back(piece);
        ++count;
      }
      if (found == std::string::npos) break;
      start = found + separator.size();
    }
  }

  // Join every group that a piece starting with a double quote opens and a piece ending with
  // one closes; the quotes stay in the joined piece.
  bool inQuotes = false;
  for (int i = 0; i < count;)
  {
    std::string piece = list[i];
    if (piece.empty())
    {
      list.erase(list.begin() + i);
      --count;
      continue;
    }
    if (inQuotes && i > 0)
    {
      list[i - 1] = list[i - 1] + " " + piece;
      list.erase(list.begin() + i);
      --count;
      --i;
    }
    if (piece.front() == '"') inQuotes = true;
    if (piece.back() == '"' && piece.size() > 1) inQuotes = false;
    ++i;
  }
  return count;
}

bool containsValue(int value, const int* values, int count)
{
  for (int i = 0; values && i < count; ++i)
    if (values[i] == value) return true;
  return false;
}

bool containsInt(const std::vector<int>& list, int value)
{
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool containsString(const std::vector<std::string>& list, const std::string& text)
{
  return std::find(list.begin(), list.end(), text) != list.end();
}

bool findString(const std::vector<std::string>& list, const std::string& text,
                std::vector<std::string>::const_iterator& position)
{
  position = std::find(list.begin(), list.end(), text);
  return position != list.end();
}

bool containsIgnoreCase(const std::vector<std::string>& list, const std::string& text)
{
  return indexOfIgnoreCase(list, text) >= 0;
}

int indexOfIgnoreCase(const std::vector<std::string>& list, const std::string& text)
{
  for (std::vector<std::string>::size_type i = 0; i < list.size(); ++i)
    if (equalsIgnoreCase(list[i], text)) return static_cast<int>(i);
  return -1;
}

bool IsInList(const std::vector<int>& list, int value)
{
  return containsInt(list, value);
}

bool IsInList(const std::vector<double>& list, double value)
{
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool wildcardMatch(const char* pattern, const char* text)
{
  // One backtrack point: the last '*' seen and the text position it should try next.
  while (*text && *pattern != '*')
  {
    if (*pattern != *text && *pattern != '?') return false;
    ++pattern;
    ++text;
  }
  const char* starPattern = pattern;
  const char* starText = text + 1;
  while (*text)
  {
    if (*pattern == '*')
    {
      if (!*++pattern) return true;
      starPattern = pattern;
      starText = text + 1;
    }
    else if (*pattern == *text || *pattern == '?')
    {
      ++pattern;
      ++text;
    }
    else
    {
      pattern = starPattern;
      text = starText++;
    }
  }
  while (*pattern == '*')
    ++pattern;
  return !*pattern;
}

namespace
{
// Memo of the last wildcardMatchTable call: row = text position + 1, column = pattern
// position + 1, cells -1 unknown, 0 no match, 1 match.
std::vector<std::vector<int>> g_wildcardTable;

bool matchCell(const std::string& text, const std::string& pattern, int i, int j)
{
  if (i < 0 && j < 0) return true;
  if (j < 0) return false;
  if (i < 0)
  {
    for (int k = j; k >= 0; --k)
      if (pattern[k] != '*') return false;
    return true;
  }
  int& cell = g_wildcardTable[i][j];
  if (cell == -1)
  {
    if (pattern[j] == '*')
    {
      bool a = matchCell(text, pattern, i - 1, j);
      bool b = matchCell(text, pattern, i, j - 1);
      g_wildcardTable[i][j] = (a || b) ? 1 : 0;
    }
    else if (pattern[j] != text[i] && pattern[j] != '?')
      g_wildcardTable[i][j] = 0;
    else
      g_wildcardTable[i][j] = matchCell(text, pattern, i - 1, j - 1) ? 1 : 0;
  }
  return g_wildcardTable[i][j] != 0;
}
} // namespace

bool wildcardMatchTable(const std::string& text, const std::string& pattern)
{
  g_wildcardTable.assign(text.size() + 2, std::vector<int>(pattern.size() + 2, -1));
  int i = static_cast<int>(text.size());
  int j = static_cast<int>(pattern.size());
  g_wildcardTable[i][j] = matchCell(text, pattern, i - 1, j - 1) ? 1 : 0;
  return g_wildcardTable[i][j] != 0;
}

const char* getEnv(const char* name)
{
  static char empty[1];
  empty[0] = '\0';
  const char* value = name ? std::getenv(name) : nullptr;
  return value ? value : empty;
}

bool getEnv(const char* name, std::string& value)
{
  const char* found = name ? std::getenv(name) : nullptr;
  if (!found) return false;
  value = found;
  return true;
}

bool IsNumber(const std::string& text)
{
  return !text.empty() && text.find_first_not_of(".-0123456789") == std::string::npos;
}

bool IsDigits(const std::string& text)
{
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

int DigitsToInt(const std::string& text)
{
  if (!IsDigits(text)) return 0;
  int value = 0;
  std::istringstream in(text);
  in >> value;
  return value;
}

std::string FormatInt(int value, int width, char fill)
{
  std::string digits = std::to_string(value);
  if (width > 0 && digits.size() < static_cast<std::string::size_type>(width))
    digits.insert(0, static_cast<std::string::size_type>(width) - digits.size(), fill);
  return digits;
}

char RandomChar()
{
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  return alphabet[std::rand() % 36];
}

bool FindWorkspaceVariable(const std::string& name, WorkspaceVariable& variable)
{
  for (const WorkspaceVariable& entry : g_WorkspaceVariables)
  {
    if (!equalsIgnoreCase(entry.Name, name)) continue;
    variable = entry;
    // Both spellings of a line break in a workspace become the multiline-text paragraph break.
    replaceAll(variable.Prefix, "/n", "\\P");
    replaceAll(variable.Prefix, "/P", "\\P");
    replaceAll(variable.Value, "/n", "\\P");
    replaceAll(variable.Value, "/P", "\\P");
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Kit text.

bool equalsIgnoreCase(const NyString& a, const NyString& b)
{
  return a.iCompare(b) == 0;
}

bool equalsIgnoreCase(const std::wstring& a, const std::wstring& b)
{
  return a.size() == b.size() && NyString(a.c_str()).iCompare(NyString(b.c_str())) == 0;
}

NyString trimNyString(NyString& text)
{
  text.trimLeft();
  text.trimRight();
  return text;
}

int splitNyString(NyArray<NyString>& list, const NyString& text, const wchar_t* separator)
{
  if (text.isEmpty()) return 0;
  int count = 0;
  int start = 0;
  for (;;)
  {
    int found = separator && *separator ? text.find(separator, start) : -1;
    if (found < 0)
    {
      list.push_back(text.mid(start));
      return count + 1;
    }
    list.push_back(text.mid(start, found - start));
    ++count;
    start = found + 1; // the separator is one character
  }
}

void SplitToArray(NyString text, NyArray<NyString>& list, bool upper)
{
  for (int at = text.reverseFind(L';'); at >= 0; at = text.reverseFind(L';'))
  {
    NyString piece = text.mid(at + 1);
    if (upper) piece.makeUpper();
    list.push_back(piece);
    text = text.left(at);
  }
  if (!text.isEmpty())
  {
    if (upper) text.makeUpper();
    list.push_back(text);
  }
}

int lookupIgnoreCase(const std::map<NyString, NyString>& map, const NyString& key, NyString& value)
{
  int position = 0;
  for (const auto& entry : map)
  {
    ++position;
    if (entry.first.iCompare(key) == 0)
    {
      value = entry.second;
      return position;
    }
  }
  value.empty();
  return 0;
}

int positionOfUpper(const NyArray<NyString>& names, NyString& name)
{
  name.makeUpper();
  for (int i = 0; i < static_cast<int>(names.length()); ++i)
    if (names[i] == name) return i + 1;
  return 0;
}

bool containsUpper(const NyArray<NyString>& names, NyString& name)
{
  return positionOfUpper(names, name) > 0;
}
