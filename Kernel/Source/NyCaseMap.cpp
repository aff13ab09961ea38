// NyCaseMap: case tables of the wide characters and the narrow ASCII case helpers.
#include "NyCaseMap.h"

#include <cstring>
#include <cwchar>

NyInt16 nyUpperCaseDelta(wchar_t ch)
{
  unsigned int c = static_cast<unsigned int>(ch);
  if (c >= 'a' && c <= 'z') return -32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return -32;
  if (c == 0xFF) return 0x178 - 0xFF;
  return 0;
}

NyInt16 nyLowerCaseDelta(wchar_t ch)
{
  unsigned int c = static_cast<unsigned int>(ch);
  if (c >= 'A' && c <= 'Z') return 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return 32;
  if (c == 0x178) return 0xFF - 0x178;
  return 0;
}

wchar_t* nyWcsUpr(wchar_t* text)
{
  for (wchar_t* p = text; *p; ++p)
    *p = static_cast<wchar_t>(*p + nyUpperCaseDelta(*p));
  return text;
}

wchar_t* nyWcsLwr(wchar_t* text)
{
  for (wchar_t* p = text; *p; ++p)
    *p = static_cast<wchar_t>(*p + nyLowerCaseDelta(*p));
  return text;
}

char* nyStrUpr(char* text)
{
  for (char* p = text; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return text;
}

char* nyStrLwr(char* text)
{
  for (char* p = text; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  return text;
}

wchar_t* nyWcsRev(wchar_t* text)
{
  size_t n = std::wcslen(text);
  for (size_t i = 0, j = n ? n - 1 : 0; i < j; ++i, --j)
  {
    wchar_t c = text[i];
    text[i] = text[j];
    text[j] = c;
  }
  return text;
}

char* nyStrRev(char* text)
{
  size_t n = std::strlen(text);
  for (size_t i = 0, j = n ? n - 1 : 0; i < j; ++i, --j)
  {
    char c = text[i];
    text[i] = text[j];
    text[j] = c;
  }
  return text;
}
