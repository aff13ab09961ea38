// NyDbHandle: the hexadecimal text forms of a handle.
#include "NyDbHandle.h"

#include "NyString.h"

namespace
{
NyUInt64 parseHex(const wchar_t* text)
{
  NyUInt64 value = 0;
  if (!text) return 0;
  for (; *text; ++text)
  {
    const wchar_t ch = *text;
    int digit;
    if (ch >= L'0' && ch <= L'9')
      digit = ch - L'0';
    else if (ch >= L'a' && ch <= L'f')
      digit = ch - L'a' + 10;
    else if (ch >= L'A' && ch <= L'F')
      digit = ch - L'A' + 10;
    else
      break;
    value = (value << 4) | static_cast<NyUInt64>(digit);
  }
  return value;
}
} // namespace

NyDbHandle::NyDbHandle(const wchar_t* hexText) : m_value(parseHex(hexText)) {}

NyDbHandle::NyDbHandle(const NyString& hexText) : m_value(parseHex(hexText.c_str())) {}

wchar_t* NyDbHandle::getIntoAsciiBuffer(wchar_t* buffer) const
{
  static const wchar_t digits[] = L"0123456789ABCDEF";
  wchar_t reversed[17];
  int n = 0;
  NyUInt64 value = m_value;
  do
  {
    reversed[n++] = digits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  for (int i = 0; i < n; ++i)
    buffer[i] = reversed[n - 1 - i];
  buffer[n] = L'\0';
  return buffer;
}

NyString NyDbHandle::ascii() const
{
  wchar_t buffer[17];
  return NyString(getIntoAsciiBuffer(buffer));
}
