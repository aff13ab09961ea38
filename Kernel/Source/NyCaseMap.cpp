// NyCaseMap: case tables of the wide characters and the narrow ASCII case helpers.
#include "NyCaseMap.h"

#include "NyError.h"

#include <cstring>
#include <cwchar>

namespace
{
// Characters first..last, every `step` one, map by adding `delta`. The tables hold the simple
// case pairs of the Basic Multilingual Plane as of Unicode 5.0 whose two letters map to each
// other (one-way mappings such as U+00B5 or U+017F are left out, and so are letters added
// later). Titlecase letters are not raised; the lower table also lowers the 27 Greek capitals
// with prosgegrammeni.
struct CaseRun
{
  NyUInt16 first;
  NyUInt16 last;
  NyUInt16 step;
  NyInt16 delta;
};

const CaseRun kUpperRuns[] = {
    {0x0061, 0x007A, 1, -32},    {0x00E0, 0x00F6, 1, -32},    {0x00F8, 0x00FE, 1, -32},
    {0x00FF, 0x00FF, 1, 121},    {0x0101, 0x012F, 2, -1},     {0x0133, 0x0137, 2, -1},
    {0x013A, 0x0148, 2, -1},     {0x014B, 0x0177, 2, -1},     {0x017A, 0x017E, 2, -1},
    {0x0180, 0x0180, 1, 195},    {0x0183, 0x0185, 2, -1},     {0x0188, 0x0188, 1, -1},
    {0x018C, 0x018C, 1, -1},     {0x0192, 0x0192, 1, -1},     {0x0195, 0x0195, 1, 97},
    {0x0199, 0x0199, 1, -1},     {0x019A, 0x019A, 1, 163},    {0x019E, 0x019E, 1, 130},
    {0x01A1, 0x01A5, 2, -1},     {0x01A8, 0x01A8, 1, -1},     {0x01AD, 0x01AD, 1, -1},
    {0x01B0, 0x01B0, 1, -1},     {0x01B4, 0x01B6, 2, -1},     {0x01B9, 0x01B9, 1, -1},
    {0x01BD, 0x01BD, 1, -1},     {0x01BF, 0x01BF, 1, 56},     {0x01C6, 0x01C6, 1, -2},
    {0x01C9, 0x01C9, 1, -2},     {0x01CC, 0x01CC, 1, -2},     {0x01CE, 0x01DC, 2, -1},
    {0x01DD, 0x01DD, 1, -79},    {0x01DF, 0x01EF, 2, -1},     {0x01F3, 0x01F3, 1, -2},
    {0x01F5, 0x01F5, 1, -1},     {0x01F9, 0x021F, 2, -1},     {0x0223, 0x0233, 2, -1},
    {0x023C, 0x023C, 1, -1},     {0x0242, 0x0242, 1, -1},     {0x0247, 0x024F, 2, -1},
    {0x0253, 0x0253, 1, -210},   {0x0254, 0x0254, 1, -206},   {0x0256, 0x0257, 1, -205},
    {0x0259, 0x0259, 1, -202},   {0x025B, 0x025B, 1, -203},   {0x0260, 0x0260, 1, -205},
    {0x0263, 0x0263, 1, -207},   {0x0268, 0x0268, 1, -209},   {0x0269, 0x0269, 1, -211},
    {0x026B, 0x026B, 1, 10743},  {0x026F, 0x026F, 1, -211},   {0x0272, 0x0272, 1, -213},
    {0x0275, 0x0275, 1, -214},   {0x027D, 0x027D, 1, 10727},  {0x0280, 0x0280, 1, -218},
    {0x0283, 0x0283, 1, -218},   {0x0288, 0x0288, 1, -218},   {0x0289, 0x0289, 1, -69},
    {0x028A, 0x028B, 1, -217},   {0x028C, 0x028C, 1, -71},    {0x0292, 0x0292, 1, -219},
    {0x037B, 0x037D, 1, 130},    {0x03AC, 0x03AC, 1, -38},    {0x03AD, 0x03AF, 1, -37},
    {0x03B1, 0x03C1, 1, -32},    {0x03C3, 0x03CB, 1, -32},    {0x03CC, 0x03CC, 1, -64},
    {0x03CD, 0x03CE, 1, -63},    {0x03D9, 0x03EF, 2, -1},     {0x03F2, 0x03F2, 1, 7},
    {0x03F8, 0x03F8, 1, -1},     {0x03FB, 0x03FB, 1, -1},     {0x0430, 0x044F, 1, -32},
    {0x0450, 0x045F, 1, -80},    {0x0461, 0x0481, 2, -1},     {0x048B, 0x04BF, 2, -1},
    {0x04C2, 0x04CE, 2, -1},     {0x04CF, 0x04CF, 1, -15},    {0x04D1, 0x0513, 2, -1},
    {0x0561, 0x0586, 1, -48},    {0x1D7D, 0x1D7D, 1, 3814},   {0x1E01, 0x1E95, 2, -1},
    {0x1EA1, 0x1EF9, 2, -1},     {0x1F00, 0x1F07, 1, 8},      {0x1F10, 0x1F15, 1, 8},
    {0x1F20, 0x1F27, 1, 8},      {0x1F30, 0x1F37, 1, 8},      {0x1F40, 0x1F45, 1, 8},
    {0x1F51, 0x1F57, 2, 8},      {0x1F60, 0x1F67, 1, 8},      {0x1F70, 0x1F71, 1, 74},
    {0x1F72, 0x1F75, 1, 86},     {0x1F76, 0x1F77, 1, 100},    {0x1F78, 0x1F79, 1, 128},
    {0x1F7A, 0x1F7B, 1, 112},    {0x1F7C, 0x1F7D, 1, 126},    {0x1FB0, 0x1FB1, 1, 8},
    {0x1FD0, 0x1FD1, 1, 8},      {0x1FE0, 0x1FE1, 1, 8},      {0x1FE5, 0x1FE5, 1, 7},
    {0x214E, 0x214E, 1, -28},    {0x2170, 0x217F, 1, -16},    {0x2184, 0x2184, 1, -1},
    {0x24D0, 0x24E9, 1, -26},    {0x2C30, 0x2C5E, 1, -48},    {0x2C61, 0x2C61, 1, -1},
    {0x2C65, 0x2C65, 1, -10795}, {0x2C66, 0x2C66, 1, -10792}, {0x2C68, 0x2C6C, 2, -1},
    {0x2C76, 0x2C76, 1, -1},     {0x2C81, 0x2CE3, 2, -1},     {0x2D00, 0x2D25, 1, -7264},
    {0xFF41, 0xFF5A, 1, -32},
};

const CaseRun kLowerRuns[] = {
    {0x0041, 0x005A, 1, 32},     {0x00C0, 0x00D6, 1, 32},    {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1},      {0x0132, 0x0136, 2, 1},     {0x0139, 0x0147, 2, 1},
    {0x014A, 0x0176, 2, 1},      {0x0178, 0x0178, 1, -121},  {0x0179, 0x017D, 2, 1},
    {0x0181, 0x0181, 1, 210},    {0x0182, 0x0184, 2, 1},     {0x0186, 0x0186, 1, 206},
    {0x0187, 0x0187, 1, 1},      {0x0189, 0x018A, 1, 205},   {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 1, 79},     {0x018F, 0x018F, 1, 202},   {0x0190, 0x0190, 1, 203},
    {0x0191, 0x0191, 1, 1},      {0x0193, 0x0193, 1, 205},   {0x0194, 0x0194, 1, 207},
    {0x0196, 0x0196, 1, 211},    {0x0197, 0x0197, 1, 209},   {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 1, 211},    {0x019D, 0x019D, 1, 213},   {0x019F, 0x019F, 1, 214},
    {0x01A0, 0x01A4, 2, 1},      {0x01A6, 0x01A6, 1, 218},   {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 1, 218},    {0x01AC, 0x01AC, 1, 1},     {0x01AE, 0x01AE, 1, 218},
    {0x01AF, 0x01AF, 1, 1},      {0x01B1, 0x01B2, 1, 217},   {0x01B3, 0x01B5, 2, 1},
    {0x01B7, 0x01B7, 1, 219},    {0x01B8, 0x01B8, 1, 1},     {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 1, 2},      {0x01C7, 0x01C7, 1, 2},     {0x01CA, 0x01CA, 1, 2},
    {0x01CD, 0x01DB, 2, 1},      {0x01DE, 0x01EE, 2, 1},     {0x01F1, 0x01F1, 1, 2},
    {0x01F4, 0x01F4, 1, 1},      {0x01F6, 0x01F6, 1, -97},   {0x01F7, 0x01F7, 1, -56},
    {0x01F8, 0x021E, 2, 1},      {0x0220, 0x0220, 1, -130},  {0x0222, 0x0232, 2, 1},
    {0x023A, 0x023A, 1, 10795},  {0x023B, 0x023B, 1, 1},     {0x023D, 0x023D, 1, -163},
    {0x023E, 0x023E, 1, 10792},  {0x0241, 0x0241, 1, 1},     {0x0243, 0x0243, 1, -195},
    {0x0244, 0x0244, 1, 69},     {0x0245, 0x0245, 1, 71},    {0x0246, 0x024E, 2, 1},
    {0x0386, 0x0386, 1, 38},     {0x0388, 0x038A, 1, 37},    {0x038C, 0x038C, 1, 64},
    {0x038E, 0x038F, 1, 63},     {0x0391, 0x03A1, 1, 32},    {0x03A3, 0x03AB, 1, 32},
    {0x03D8, 0x03EE, 2, 1},      {0x03F7, 0x03F7, 1, 1},     {0x03F9, 0x03F9, 1, -7},
    {0x03FA, 0x03FA, 1, 1},      {0x03FD, 0x03FF, 1, -130},  {0x0400, 0x040F, 1, 80},
    {0x0410, 0x042F, 1, 32},     {0x0460, 0x0480, 2, 1},     {0x048A, 0x04BE, 2, 1},
    {0x04C0, 0x04C0, 1, 15},     {0x04C1, 0x04CD, 2, 1},     {0x04D0, 0x0512, 2, 1},
    {0x0531, 0x0556, 1, 48},     {0x10A0, 0x10C5, 1, 7264},  {0x1E00, 0x1E94, 2, 1},
    {0x1EA0, 0x1EF8, 2, 1},      {0x1F08, 0x1F0F, 1, -8},    {0x1F18, 0x1F1D, 1, -8},
    {0x1F28, 0x1F2F, 1, -8},     {0x1F38, 0x1F3F, 1, -8},    {0x1F48, 0x1F4D, 1, -8},
    {0x1F59, 0x1F5F, 2, -8},     {0x1F68, 0x1F6F, 1, -8},    {0x1F88, 0x1F8F, 1, -8},
    {0x1F98, 0x1F9F, 1, -8},     {0x1FA8, 0x1FAF, 1, -8},    {0x1FB8, 0x1FB9, 1, -8},
    {0x1FBA, 0x1FBB, 1, -74},    {0x1FBC, 0x1FBC, 1, -9},    {0x1FC8, 0x1FCB, 1, -86},
    {0x1FCC, 0x1FCC, 1, -9},     {0x1FD8, 0x1FD9, 1, -8},    {0x1FDA, 0x1FDB, 1, -100},
    {0x1FE8, 0x1FE9, 1, -8},     {0x1FEA, 0x1FEB, 1, -112},  {0x1FEC, 0x1FEC, 1, -7},
    {0x1FF8, 0x1FF9, 1, -128},   {0x1FFA, 0x1FFB, 1, -126},  {0x1FFC, 0x1FFC, 1, -9},
    {0x2132, 0x2132, 1, 28},     {0x2160, 0x216F, 1, 16},    {0x2183, 0x2183, 1, 1},
    {0x24B6, 0x24CF, 1, 26},     {0x2C00, 0x2C2E, 1, 48},    {0x2C60, 0x2C60, 1, 1},
    {0x2C62, 0x2C62, 1, -10743}, {0x2C63, 0x2C63, 1, -3814}, {0x2C64, 0x2C64, 1, -10727},
    {0x2C67, 0x2C6B, 2, 1},      {0x2C75, 0x2C75, 1, 1},     {0x2C80, 0x2CE2, 2, 1},
    {0xFF21, 0xFF3A, 1, 32},
};

template <size_t N> NyInt16 lookup(const CaseRun (&runs)[N], wchar_t ch)
{
  unsigned int c = static_cast<unsigned int>(ch);
  if (c > 0xFFFF) return 0;
  size_t lo = 0, hi = N;
  while (lo < hi) // the first run whose last character is not below c
  {
    size_t mid = (lo + hi) / 2;
    if (runs[mid].last < c)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == N || c < runs[lo].first || (c - runs[lo].first) % runs[lo].step != 0) return 0;
  return runs[lo].delta;
}

template <class C> C* reverseInPlace(C* text, size_t n)
{
  for (size_t i = 0, j = n ? n - 1 : 0; i < j; ++i, --j)
  {
    C c = text[i];
    text[i] = text[j];
    text[j] = c;
  }
  return text;
}

// Both guarded copies: the null and size checks, then the copy routine.
void* guardedCopy(void* (*copy)(void*, const void*, size_t), void* dst, size_t dstSize,
                  const void* src, size_t count)
{
  if (!dst || !src) throw NyError(eNullObjectPointer);
  if (dstSize < count) throw NyError(eBufferTooSmall);
  return count ? copy(dst, src, count) : dst;
}

int upperAscii(int c)
{
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}
} // namespace

NyInt16 nyUpperCaseDelta(wchar_t ch)
{
  return lookup(kUpperRuns, ch);
}

NyInt16 nyLowerCaseDelta(wchar_t ch)
{
  return lookup(kLowerRuns, ch);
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
  return reverseInPlace(text, std::wcslen(text));
}

char* nyStrRev(char* text)
{
  return reverseInPlace(text, std::strlen(text));
}

int nyStrnicmp(const char* a, const char* b, int count)
{
  if (count <= 0) return 0;
  for (;;)
  {
    int x = upperAscii(static_cast<unsigned char>(*a++));
    int y = upperAscii(static_cast<unsigned char>(*b++));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0 || --count == 0) return 0;
  }
}

void* nyMemcpyS(void* dst, size_t dstSize, const void* src, size_t count)
{
  return guardedCopy(std::memcpy, dst, dstSize, src, count);
}

void* nyMemmoveS(void* dst, size_t dstSize, const void* src, size_t count)
{
  return guardedCopy(std::memmove, dst, dstSize, src, count);
}

void* nyMemcpy(void* dst, const void* src, size_t count)
{
  return guardedCopy(std::memcpy, dst, count, src, count);
}

void* nyMemmove(void* dst, const void* src, size_t count)
{
  return guardedCopy(std::memmove, dst, count, src, count);
}
