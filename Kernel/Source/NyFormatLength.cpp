// NyFormatLength: walks a printf format and bounds the length of what it writes.
#include "NyFormatLength.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace
{
template <class C> bool isDigit(C c)
{
  return c >= '0' && c <= '9';
}

template <class C> int estimate(const C* format, va_list source, int charWeight)
{
  if (!format) return 0;
  va_list args;
  va_copy(args, source);
  long long total = 0;
  for (const C* p = format; *p; ++p)
  {
    if (*p != '%' || p[1] == '%')
    {
      total += charWeight;
      if (*p == '%') ++p;
      continue;
    }
    ++p;
    int width = 0;
    int precision = 0;
    bool hasPrecision = false;
    for (;; ++p)
    {
      if (*p == '#')
        total += 2;
      else if (*p == '-' || *p == '+' || *p == '0' || *p == ' ')
        ;
      else
        break;
    }
    if (*p == '*')
    {
      width = va_arg(args, int);
      if (width < 0) width = -width; // a negative width is a left-justified width
      ++p;
    }
    else
      for (; isDigit(*p); ++p)
        width = width * 10 + (*p - '0');
    if (*p == '.')
    {
      hasPrecision = true;
      ++p;
      if (*p == '*')
      {
        precision = va_arg(args, int);
        if (precision < 0) precision = 0;
        ++p;
      }
      else
        for (; isDigit(*p); ++p)
          precision = precision * 10 + (*p - '0');
    }
    enum
    {
      kNone,
      kShort,
      kLong,
      kLongLong,
      kLongDouble
    } size = kNone;
    for (bool more = true; more;)
    {
      if (p[0] == 'I' && p[1] == '6' && p[2] == '4')
      {
        size = kLongLong;
        p += 3;
      }
      else if (p[0] == 'l' && p[1] == 'l')
      {
        size = kLongLong;
        p += 2;
      }
      else if (*p == 'h')
      {
        size = kShort;
        ++p;
        if (*p == 'h') ++p;
      }
      else if (*p == 'l')
      {
        size = kLong;
        ++p;
      }
      else if (*p == 'L')
      {
        size = kLongDouble;
        ++p;
      }
      else if (*p == 'z' || *p == 'j' || *p == 't')
      {
        size = kLongLong;
        ++p;
      }
      else if (*p == 'F' || *p == 'N')
        ++p;
      else
        more = false;
    }
    C letter = *p;
    if (!letter) break;
    long long item = 0;
    switch (letter)
    {
    case 'c':
    case 'C':
      va_arg(args, int);
      item = 2;
      if (hasPrecision && precision != 0 && item > precision) item = precision;
      if (width > item) item = width;
      break;
    case 's':
    case 'S':
    {
      bool wideArg = size == kLong || (letter == 'S' && size != kShort);
      if (wideArg)
      {
        const wchar_t* s = va_arg(args, const wchar_t*);
        item = s ? (std::wcslen(s) ? static_cast<long long>(std::wcslen(s)) : 1) : 6;
      }
      else
      {
        const char* s = va_arg(args, const char*);
        item = s ? (std::strlen(s) ? static_cast<long long>(std::strlen(s)) : 1) : 6;
      }
      if (hasPrecision && precision != 0 && item > precision) item = precision;
      if (width > item) item = width;
      break;
    }
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      if (size == kLongLong)
        va_arg(args, long long);
      else if (size == kLong)
        va_arg(args, long);
      else
        va_arg(args, int);
      item = width + precision > 32 ? width + precision : 32;
      break;
    case 'p':
      va_arg(args, void*);
      item = width + precision > 32 ? width + precision : 32;
      break;
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'f':
    case 'F':
    case 'a':
    case 'A':
      if (size == kLongDouble)
        va_arg(args, long double);
      else
        va_arg(args, double);
      if (letter == 'f' || letter == 'F')
        item = precision + 319 > 128 ? precision + 319 : 128;
      else if (letter == 'a' || letter == 'A')
        item = 128;
      else
        item = width + precision > 128 ? width + precision : 128;
      if (size == kLongDouble) item += 4932; // long doubles reach far larger exponents
      break;
    case 'n':
      va_arg(args, void*);
      item = 0;
      break;
    default:
      item = 0;
      break;
    }
    total += item;
  }
  va_end(args);
  return total > INT32_MAX / 8 ? INT32_MAX / 8 : static_cast<int>(total);
}
} // namespace

int nyFormatLengthWide(const wchar_t* format, va_list args, int charWeight)
{
  return estimate(format, args, charWeight);
}

int nyFormatLengthNarrow(const char* format, va_list args, int charWeight)
{
  return estimate(format, args, charWeight);
}
