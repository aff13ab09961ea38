// CommonEncodings: conversions between kit text and byte strings, the "\u", "&#x" and "_u"
// escapes, UTF-8 and Latin-1, accent folding, hexadecimal and percent encodings.
#include "CommonRoutines.h"

#include "CommonLog.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "NyAnsiString.h"

bool g_WideCodePage = false;

namespace
{
std::string toBytes(const NyString& text)
{
  NyAnsiString bytes(text, CP_CURRENT);
  return std::string(bytes.c_str(), static_cast<std::string::size_type>(bytes.getLength()));
}

// The four escape digits; a character past 0xFFFF keeps all its digits so that it is not
// confused with another, and a negative value, which no text should carry, becomes '?'.
NyString escapeDigits(int c)
{
  if (c < 0) return NyString(L"?");
  wchar_t digits[16];
  std::swprintf(digits, 16, L"%04X", static_cast<unsigned>(c));
  return NyString(digits);
}

// Replaces each `marker` followed by at least four characters by prefix, those four and
// suffix, always searching again from the start; stops at a marker with fewer behind it.
void rewriteEscapes(std::string& text, const std::string& marker, const std::string& prefix,
                    const std::string& suffix)
{
  for (;;)
  {
    std::string::size_type at = text.find(marker);
    if (at == std::string::npos || text.size() - at - marker.size() < 4) return;
    text.replace(at, marker.size() + 4, prefix + text.substr(at + marker.size(), 4) + suffix);
  }
}

// Decodes every "\u" escape of `text`, always from the start: the up to four characters
// after it are read as hexadecimal (stopping at the first non-digit), and a value of 0 adds
// no character.
NyString decodeEscapes(NyString text)
{
  for (;;)
  {
    int at = text.find(L"\\u");
    if (at < 0) return text;
    NyString digits = text.mid(at + 2, 4);
    char bytes[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < digits.getLength(); ++i)
    {
      wchar_t c = digits.getAt(i);
      bytes[i] = (c > 0 && c < 128) ? static_cast<char>(c) : '\0';
      if (!bytes[i]) break;
    }
    unsigned long value = std::strtoul(bytes, nullptr, 16);
    NyString decoded = text.left(at);
    if (value != 0) decoded += static_cast<wchar_t>(value);
    decoded += text.mid(at + 2 + digits.getLength());
    text = decoded;
  }
}

// Accent folding: the ASCII letters for the Latin-1 letters 0xC0 to 0xFF (null: no entry).
const char* foldedLetters(unsigned char latin1)
{
  static const char* const table[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "P", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "p", "y",
  };
  return latin1 >= 0xC0 ? table[latin1 - 0xC0] : nullptr;
}

const char kHexDigits[] = "0123456789ABCDEF";

// Each byte as `lead` followed by its two upper-case hexadecimal digits.
std::string hexBytes(const std::string& bytes, const char* lead)
{
  std::string out;
  for (char ch : bytes)
  {
    unsigned char b = static_cast<unsigned char>(ch);
    out += lead;
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
  }
  return out;
}
} // namespace

std::string escapeText(const NyString& text, const NyString& prefix, const NyString& suffix,
                       bool keepLatin1)
{
  const int limit = keepLatin1 ? 255 : 127;
  NyString escaped;
  for (int i = 0; i < text.getLength(); ++i)
  {
    int c = static_cast<int>(text.getAt(i));
    if (c > limit || c <= 31)
    {
      escaped += prefix;
      escaped += escapeDigits(c);
      if (!suffix.isEmpty()) escaped += suffix;
    }
    else
      escaped += static_cast<wchar_t>(c);
  }
  std::string result = toBytes(escaped);
  std::string prefixBytes = toBytes(prefix);
  std::string suffixBytes = toBytes(suffix);

  // XML output: escapes that the text itself carried become character references as well.
  if (equalsIgnoreCase(prefixBytes, std::string("&#x")))
  {
    rewriteEscapes(result, "\\U+", prefixBytes, suffixBytes);
    rewriteEscapes(result, "\\u", prefixBytes, suffixBytes);
  }
  return result;
}

std::string toEscapedText(const NyString& text)
{
  return escapeText(text, NyString(L"\\u"), NyString(), false);
}

NyString unescapeText(std::string& text)
{
  replaceAll(text, "\\U+", "\\u");
  return decodeEscapes(NyString(text.c_str(), CP_CURRENT));
}

NyString fromUnicode(NyString& text)
{
  text.replace(L"\\U+", L"\\u");
  NyString decoded = decodeEscapes(text);
  commonLogPrint("fromUnicode", toBytes(decoded).c_str());
  return decoded;
}

std::string toUtf8String(const NyString& text)
{
  std::string escaped = toEscapedText(text);
  return ToUtf8String(unescapeText(escaped));
}

void recodeAsUtf8(NyString& text)
{
  text = toUtf8String(text).c_str();
}

void wideToUtf8(std::string& out, const std::wstring& in)
{
  out.clear();
  for (wchar_t w : in)
  {
    std::int32_t c = static_cast<std::int32_t>(w);
    if (c < 0x80)
      out += static_cast<char>(c & 0xFF);
    else if (c <= 0x7FF)
    {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c <= 0xFFFF)
    {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c <= 0x10FFFF)
    {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
      out += '?';
  }
}

std::string toUtf8(const std::wstring& text)
{
  std::string out;
  wideToUtf8(out, text);
  return out;
}

NyString utf8ToNyString(const std::string& bytes)
{
  return NyString(bytes.c_str(), CP_UTF_8);
}

std::string utf8ToLatin1(const std::string& bytes)
{
  std::string out;
  for (std::string::size_type i = 0; i < bytes.size(); ++i)
  {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80)
      out += static_cast<char>(b);
    else if ((b == 0xC2 || b == 0xC3) && i + 1 < bytes.size())
    {
      unsigned char next = static_cast<unsigned char>(bytes[++i]);
      out += static_cast<char>(b == 0xC2 ? next : (next + 0x40) & 0xFF);
    }
    // every other byte from 0x80 up has no Latin-1 form and is dropped
  }
  return out;
}

std::string latin1ToUtf8(const std::string& bytes)
{
  std::string out;
  for (char ch : bytes)
  {
    unsigned char b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out += ch;
    else
    {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string escapeUtf8Bytes(const NyString& text, const NyAnsiString& prefix)
{
  std::string utf8 = ToUtf8String(text);
  std::string out;
  for (char ch : utf8)
  {
    unsigned char b = static_cast<unsigned char>(ch);
    if (b < 0x80)
    {
      out += ch;
      continue;
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += prefix.c_str();
    out += digits;
  }
  return out;
}

std::string narrowFromWide(const wchar_t* text)
{
  return toBytes(NyString(text));
}

bool foldAccents(std::string& text)
{
  const std::string original = text;
  for (std::string::size_type i = 0; i < text.size(); ++i)
  {
    const char* letters = foldedLetters(static_cast<unsigned char>(text[i]));
    if (!letters) continue;
    if (letters[1])
    {
      // Two-letter folds replace every occurrence of their byte at once.
      std::string byte(1, text[i]);
      replaceAll(text, byte, letters);
    }
    else
      text[i] = letters[0];
  }
  return text != original;
}

bool foldAccentsUtf8(NyString& text)
{
  const NyString original = text;
  for (int i = 0; i < text.getLength(); ++i)
  {
    if (text.getAt(i) != 0xC3 || i + 1 >= text.getLength()) continue;
    wchar_t second = text.getAt(i + 1);
    if (second < 0x80 || second > 0xBF) continue;
    const char* letters = foldedLetters(static_cast<unsigned char>(second + 0x40));
    if (!letters) continue;
    text = text.left(i) + NyString(letters, CP_ASCII) + text.mid(i + 2);
    if (letters[1]) ++i;
  }
  return !(text == original);
}

std::string toHex(const std::string& bytes)
{
  return hexBytes(bytes, "");
}

std::string toHex4(const std::string& bytes)
{
  return hexBytes(bytes, "00");
}

std::string urlEncode(const std::string& bytes)
{
  std::string out;
  for (char ch : bytes)
  {
    unsigned char b = static_cast<unsigned char>(ch);
    if (std::isalnum(b) || ch == '-' || ch == '_' || ch == '.' || ch == '~')
      out += ch;
    else
      out += hexBytes(std::string(1, ch), "%");
  }
  return out;
}

bool needsWideText(const NyString& text)
{
  if (g_WideCodePage) return true;
  for (int i = 0; i < text.getLength(); ++i)
    if (static_cast<std::uint32_t>(text.getAt(i)) > 255) return true;
  return false;
}

std::string ToUtf8String(const NyString& text)
{
  return toUtf8(std::wstring(text.c_str(), static_cast<std::wstring::size_type>(text.getLength())));
}
