// NyCharConverter: narrow/wide conversions with their escape forms, UTF-8 in both directions.
#include "NyCharConverter.h"

#include "NyAnsiString.h"
#include "NyHexDigits.h"
#include "NyTextCodes.h"
#include "NyString.h"

#include <cwchar>

namespace
{
const char kHexDigits[] = "0123456789ABCDEF";

int narrowLength(const char* bytes, int length)
{
  int n = 0;
  while (n < length && bytes[n])
    ++n;
  return n;
}
} // namespace

void nyMultiByteToWide(NyCodePageId id, const char* bytes, int length, NyArray<wchar_t>& out)
{
  NyCodePageId asked = id;
  if (id == CP_CURRENT) id = nyResolveCodePage(id);
  if (!bytes) length = 0;
  if (id == CP_UTF_8)
  {
    if (nyUtf8ToWide(bytes ? bytes : "", length, out)) return;
    out.clear();
    // Not UTF-8 after all: read it in the host's code page, unless that is UTF-8 too.
    id = nyResolveCodePage(CP_CURRENT);
    if (asked == CP_CURRENT || id == CP_UTF_8) id = CP_UNDEFINED;
  }
  int n = narrowLength(bytes ? bytes : "", length);
  out.resize(static_cast<NyUInt32>(8 * n + 1));
  wchar_t* dst = out.data();
  int written = 0;
  const char* p = bytes;
  const char* end = bytes + n;
  while (p < end)
  {
    unsigned char b = static_cast<unsigned char>(*p);
    if (b == '\\' && end - p >= 7 && p[2] == '+' && (p[1] == 'U' || p[1] == 'u'))
    {
      int value = nyHex4(p + 3, end - p - 3);
      if (value >= 0)
      {
        dst[written++] = static_cast<wchar_t>(value);
        p += 7;
        continue;
      }
    }
    if (b == '\\' && end - p >= 8 && p[2] == '+' && (p[1] == 'M' || p[1] == 'm') && p[3] >= '1' &&
        p[3] <= '5')
    {
      int code = nyHex4(p + 4, end - p - 4);
      if (code >= 0)
      {
        wchar_t ch = 0;
        if (nyCodePageToUnicode(static_cast<unsigned>(code), nyBigFontCodeToCodePage(p[3] - '0'),
                                ch) == eOk)
          dst[written++] = ch;
        else
          for (int i = 0; i < 8; ++i)
            dst[written++] = static_cast<unsigned char>(p[i]);
        p += 8;
        continue;
      }
    }
    if (b < 0x80)
    {
      dst[written++] = b;
      ++p;
      continue;
    }
    unsigned int code = b;
    bool pair = false;
    if (nyIsLeadByte(b, id) && p + 1 < end && p[1] != 0)
    {
      code = (static_cast<unsigned int>(b) << 8) | static_cast<unsigned char>(p[1]);
      pair = true;
    }
    wchar_t ch = 0;
    NyResult res = nyCodePageToUnicode(code, id, ch);
    if (res != eOk || ch == 0 || ch == L'?')
    {
      int digit = nyCodePageToBigFontCode(id);
      if (digit && pair)
      {
        dst[written++] = L'\\';
        dst[written++] = L'M';
        dst[written++] = L'+';
        dst[written++] = static_cast<wchar_t>(L'0' + digit);
        for (int shift = 12; shift >= 0; shift -= 4)
          dst[written++] = static_cast<wchar_t>(kHexDigits[(code >> shift) & 0xF]);
      }
      else
        dst[written++] = static_cast<wchar_t>(code);
    }
    else
      dst[written++] = ch;
    p += pair ? 2 : 1;
  }
  dst[written] = 0;
  out.resize(static_cast<NyUInt32>(written + 1));
}

void nyWideToMultiByte(NyCodePageId id, const wchar_t* chars, int length, NyArray<char>& out)
{
  if (id == CP_CURRENT) id = nyResolveCodePage(id);
  if (!chars) length = 0;
  int n = 0;
  while (n < length && chars[n])
    ++n;
  if (id == CP_UTF_8)
  {
    out.clear();
    if (n)
      nyWideToUtf8(chars, n, out);
    else
      out.push_back(0);
    return;
  }
  out.resize(static_cast<NyUInt32>(8 * n + 1));
  char* dst = out.data();
  int written = 0;
  for (int i = 0; i < n; ++i)
  {
    unsigned int c = static_cast<unsigned int>(chars[i]);
    if (c <= 0x7F)
    {
      dst[written++] = static_cast<char>(c);
      continue;
    }
    unsigned int code = 0;
    if (nyUnicodeToCodePage(chars[i], id, code) == eOk)
    {
      if (code & 0xFF00) dst[written++] = static_cast<char>((code >> 8) & 0xFF);
      dst[written++] = static_cast<char>(code & 0xFF);
    }
    else
    {
      dst[written++] = '\\';
      dst[written++] = 'U';
      dst[written++] = '+';
      for (int shift = 12; shift >= 0; shift -= 4)
        dst[written++] = kHexDigits[(c >> shift) & 0xF];
    }
  }
  dst[written] = 0;
  out.resize(static_cast<NyUInt32>(written + 1));
}

bool nyUtf8ToWide(const char* bytes, int length, NyArray<wchar_t>& out)
{
  if (!bytes) bytes = "";
  // A length of 0 means "up to the zero byte": size the output from the actual text.
  int n = 0;
  if (length == 0)
    while (bytes[n])
      ++n;
  else
    n = narrowLength(bytes, length);
  out.resize(static_cast<NyUInt32>(n + 1));
  wchar_t* dst = out.data();
  int written = 0;
  bool valid = true;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  const unsigned char* end = p + n;
  auto cont = [&](const unsigned char* q) { return q < end && *q >= 0x80 && *q <= 0xBF; };
  while (p < end)
  {
    unsigned char b = *p;
    if (b >= 0xF0 && cont(p + 1) && cont(p + 2) && cont(p + 3))
    {
      unsigned int v =
          ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
      if (v >= 0x10000 && v <= 0x10FFFF)
      {
        dst[written++] = static_cast<wchar_t>((v >> 10) + 0xD7C0);
        dst[written++] = static_cast<wchar_t>(0xDC00 | (v & 0x3FF));
        p += 4;
      }
      else
      {
        dst[written++] = b;
        ++p;
      }
      continue;
    }
    if (b >= 0xE0 && cont(p + 1) && cont(p + 2))
    {
      dst[written++] =
          static_cast<wchar_t>(((b << 12) & 0xFFFF) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
      continue;
    }
    if (b >= 0xC0 && cont(p + 1))
    {
      dst[written++] = static_cast<wchar_t>(((b << 6) & 0x7C0) | (p[1] & 0x3F));
      p += 2;
      continue;
    }
    if (b >= 0x80) valid = false;
    dst[written++] = b;
    ++p;
  }
  dst[written] = 0;
  out.resize(static_cast<NyUInt32>(written + 1));
  return valid;
}

void nyWideToUtf8(const wchar_t* chars, int length, NyArray<char>& out)
{
  if (chars)
  {
    for (int i = 0; (length == 0 || i < length) && chars[i]; ++i)
    {
      unsigned int c = static_cast<unsigned int>(chars[i]);
      if (c < 0x80)
        out.push_back(static_cast<char>(c));
      else if (c < 0x800)
      {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
      else if (c >= 0xD800 && c <= 0xDFFF && (length == 0 || i + 1 < length) &&
               static_cast<unsigned int>(chars[i + 1]) >= 0xDC00 &&
               static_cast<unsigned int>(chars[i + 1]) <= 0xDFFF)
      {
        unsigned int next = static_cast<unsigned int>(chars[i + 1]);
        unsigned int v = ((c - 0xD800) << 10) + (next - 0xDC00) + 0x10000;
        out.push_back(static_cast<char>(0xF0 | (v >> 18)));
        out.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
        ++i;
      }
      else
      {
        out.push_back(static_cast<char>(0xE0 | ((c >> 12) & 0x0F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
  }
  out.push_back(0);
}

NyString nyFoldFullWidth(const NyString& text)
{
  const wchar_t* p = text.c_str();
  NyString result;
  int n = 0;
  while (p[n])
    ++n;
  wchar_t* out = result.getBufferSetLength(n);
  for (int i = 0; i < n; ++i)
    out[i] = (p[i] >= 0xFF01 && p[i] <= 0xFF5E) ? static_cast<wchar_t>(p[i] - 0xFEE0) : p[i];
  return result;
}

NyAnsiString nyFoldFullWidth(const NyAnsiString& text)
{
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.c_str());
  NyArray<char> bytes;
  for (; *p; ++p)
  {
    if (p[0] == 0x82 && p[1] >= 0x4F && p[1] <= 0x9A)
    {
      bytes.push_back(static_cast<char>(p[1] >= 0x81 ? p[1] - 0x20 : p[1] - 0x1F));
      ++p;
    }
    else
      bytes.push_back(static_cast<char>(*p));
  }
  return NyAnsiString(bytes.getPtr(), static_cast<int>(bytes.length()));
}
