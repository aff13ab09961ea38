// NyTextIterator, NyAnsiTextIterator: reading drawing text character by character.
#include "NyTextIterator.h"

#include "NyCodePage.h"
#include "NyFont.h"
#include "NyShxFont.h"
#include "NyTextCodes.h"

#include <cwctype>
#include <string>

namespace
{
bool isHex(wchar_t c)
{
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

int hexValue(wchar_t c)
{
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return c - L'A' + 10;
}

bool inBreakSet(int ch, bool withIdeographicSpace)
{
  if (withIdeographicSpace && ch == 0x3000) return true;
  return (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0x3003 && ch <= 0x30FF) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF10 && ch <= 0xFF19) ||
         (ch >= 0xFF20 && ch <= 0xFF3A) || (ch >= 0xFF40 && ch <= 0xFF5A) ||
         (ch >= 0xAC00 && ch <= 0xD7A3);
}

NyUInt32 kindOf(const NyFont* font)
{
  return font ? font->kindFlags() : 0;
}

bool has(const NyFont* font, int code)
{
  return font && font->hasCode(code);
}

const NyShxBigFont* asBigFont(const NyFont* font)
{
  // A plain C++ cast: the font classes may be used before their run-time classes are registered.
  return dynamic_cast<const NyShxBigFont*>(font);
}
} // namespace

bool nyIsDoubleByteCodePage(NyCodePageId id)
{
  switch (id)
  {
  case CP_DOS932:
  case CP_BIG5:
  case CP_KSC5601:
  case CP_JOHAB:
  case CP_GB2312:
  case CP_ANSI_932:
  case CP_ANSI_936:
  case CP_ANSI_949:
  case CP_ANSI_950:
  case CP_ANSI_1361:
    return true;
  default:
    return false;
  }
}

int nyDegreeCode(const NyFont* font)
{
  const NyUInt32 k = kindOf(font);
  if (font && (k & 0x40)) return 126;
  if (font && (k & 0x10)) return 248;
  if (k & 0x4) return has(font, 127) ? 127 : 248;
  if (k & (0x2 | 0x20)) return 176;
  if (k & 0x200) return 94;
  return 256;
}

int nyPlusMinusCode(const NyFont* font)
{
  const NyUInt32 k = kindOf(font);
  if (font && (k & 0x80)) return 177;
  if (font && (k & 0x40)) return 96;
  if (font && (k & 0x10)) return 241;
  if (k & 0x4) return has(font, 241) ? 241 : 128;
  if (k & (0x2 | 0x20)) return 177;
  if (k & 0x200) return 200;
  return 257;
}

int nyDiameterCode(const NyFont* font)
{
  const NyUInt32 k = kindOf(font);
  if (font && (k & 0x40)) return 110;
  if (font && (k & 0x10)) return 237;
  if (k & 0x4) return has(font, 237) ? 237 : has(font, 258) ? 258 : 129;
  if (k & (0x2 | 0x20)) return has(font, 0x2205) ? 0x2205 : 216;
  if (k & 0x200) return has(font, 248) ? 248 : 201;
  return 258;
}

int nySpecialCharCode(const NyFont* font, int ch, bool& isSign)
{
  isSign = true;
  const NyUInt32 k = kindOf(font);
  switch (ch)
  {
  case 0x2205:
  case 0x00D8:
  case 0xF8FC:
    return ((k & (0x2 | 0x20)) && has(font, ch)) ? ch : nyDiameterCode(font);
  case 0x00B1:
  case 0xF8FD:
    return ((k & 0x4) && has(font, ch)) ? ch : nyPlusMinusCode(font);
  case 0x00B0:
  case 0xF8FE:
    return nyDegreeCode(font);
  default:
    isSign = false;
    return ch;
  }
}

// ----- the wide iterator -----

NyTextIterator::NyTextIterator(const wchar_t* text, int length, bool raw, NyCodePageId codePage,
                               const NyFont* font, const NyFont* bigFont)
    : m_pStart(text ? text : L""), m_nLength(length), m_codePage(codePage), m_pBigFont(bigFont),
      m_pFont(font), m_pCur(m_pStart), m_bProcessCodes(!raw)
{
}

bool NyTextIterator::atEnd(const wchar_t* p) const
{
  return *p == 0 || (m_nLength >= 0 && p >= m_pStart + m_nLength);
}

int NyTextIterator::readRawChar()
{
  if (atEnd(m_pCur)) return 0;
  m_curChar = *m_pCur++;
  return m_curChar;
}

int NyTextIterator::currentChar()
{
  if (!m_bFetched) nextChar();
  return m_curChar;
}

void NyTextIterator::readDigits(int count, bool hex)
{
  NyUInt16 value = NyUInt16(m_curChar);
  for (int i = 0; i < count && !atEnd(m_pCur); ++i)
  {
    const wchar_t c = *m_pCur;
    if (hex ? !isHex(c) : !(c >= L'0' && c <= L'9')) break;
    value = NyUInt16(value * (hex ? 16 : 10) + (hex ? hexValue(c) : c - L'0'));
    ++m_pCur;
  }
  m_curChar = value;
}

int NyTextIterator::countDigits() const
{
  int n = 0;
  while (n < 3 && !atEnd(m_pCur + n) && m_pCur[n] >= L'0' && m_pCur[n] <= L'9')
    ++n;
  return n;
}

int NyTextIterator::finish()
{
  if (atEnd(m_pCur)) m_props.lastChar = true;
  m_bFetched = true;
  m_props.unicode = m_unicode;
  return m_curChar;
}

NyCodePageId NyTextIterator::bigFontCodePage()
{
  if (m_bigFontCodePage != CP_UNDEFINED || !m_pBigFont) return m_bigFontCodePage;
  NyCodePageId id = nyBigFontCodePage(m_pBigFont->sourceFileName());
  if (id == CP_UNDEFINED && nyIsDoubleByteCodePage(m_codePage)) id = m_codePage;
  if (id == CP_UNDEFINED)
  {
    const NyCodePageId system = nySystemCodePage();
    if (nyIsDoubleByteCodePage(system)) id = system;
  }
  m_bigFontCodePage = nyCodePageAlias(id);
  return m_bigFontCodePage;
}

int NyTextIterator::nextChar()
{
  m_bSeparator = false;
  if (atEnd(m_pCur))
  {
    m_props.lastChar = true;
    return 0;
  }
  if (atEnd(m_pCur + 1)) m_props.lastChar = true;
  m_curChar = 0;
  m_props.charRead = true;
  m_props.inBigFont = false;

  const wchar_t* p = m_pCur;
  auto within = [&](int n)
  {
    for (int i = 0; i < n; ++i)
      if (atEnd(p + i)) return false;
    return true;
  };

  // "\M+" with a digit and four hexadecimal digits: a code of a double-byte code page.
  if (p[0] == L'\\' && within(8) && (p[1] == L'M' || p[1] == L'm') && p[2] == L'+' &&
      p[3] >= L'0' && p[3] <= L'5' && isHex(p[4]) && isHex(p[5]) && isHex(p[6]) && isHex(p[7]))
  {
    const int code =
        (hexValue(p[4]) << 12) | (hexValue(p[5]) << 8) | (hexValue(p[6]) << 4) | hexValue(p[7]);
    m_curChar = m_unicode = code;
    m_pCur += 8;
    if (m_pBigFont && m_pBigFont->hasCode(code)) m_props.inBigFont = true;
    const NyCodePageId page = nyBigFontCodeToCodePage(p[3] - L'0');
    wchar_t unicode = 0;
    if (page != CP_UNDEFINED && nyCodePageToUnicode(unsigned(code), page, unicode) == eOk &&
        unicode != 0)
    {
      m_unicode = int(unicode);
      if (!m_props.inBigFont) m_curChar = int(unicode);
      if (inBreakSet(int(unicode), true)) m_props.asianBreak = true;
    }
    return finish();
  }

  // "\U+" and four hexadecimal digits: a Unicode character.
  if (p[0] == L'\\' && within(7) && (p[1] == L'U' || p[1] == L'u') && p[2] == L'+' && isHex(p[3]) &&
      isHex(p[4]) && isHex(p[5]) && isHex(p[6]))
  {
    const int value =
        (hexValue(p[3]) << 12) | (hexValue(p[4]) << 8) | (hexValue(p[5]) << 4) | hexValue(p[6]);
    m_unicode = value;
    bool isSign = false;
    m_curChar = nySpecialCharCode(m_pFont, value, isSign);
    if (!isSign && m_pBigFont)
    {
      const NyCodePageId page = nyCodePageAlias(nyBigFontCodePage(m_pBigFont->sourceFileName()));
      unsigned int code = 0;
      if (page != CP_UNDEFINED && nyUnicodeToCodePage(wchar_t(value), page, code) == eOk &&
          m_pBigFont->hasCode(int(code)))
      {
        m_props.inBigFont = true;
        if (inBreakSet(value, true)) m_props.asianBreak = true;
        m_curChar = int(code);
      }
    }
    m_pCur += 7;
    return finish();
  }

  // Percent codes.
  if (p[0] == L'%' && within(2) && p[1] == L'%')
  {
    if (!m_bProcessCodes)
    {
      m_pCur += 1;
      m_curChar = m_unicode = L'%';
      return finish();
    }
    m_pCur += 2;
    if (atEnd(m_pCur))
    {
      m_props.lastChar = true;
      return 0;
    }
    const wchar_t third = *m_pCur;
    switch (std::towlower(wint_t(third)))
    {
    case L'%':
      ++m_pCur;
      m_curChar = m_unicode = L'%';
      return finish();
    case L'd':
      ++m_pCur;
      m_curChar = nyDegreeCode(m_pFont);
      m_unicode = 0x00B0;
      return finish();
    case L'p':
      ++m_pCur;
      m_curChar = nyPlusMinusCode(m_pFont);
      m_unicode = 0x00B1;
      return finish();
    case L'c':
      ++m_pCur;
      m_curChar = nyDiameterCode(m_pFont);
      m_unicode = 0x2300;
      return finish();
    case L'o':
      ++m_pCur;
      m_props.overline = !m_props.overline;
      return nextChar();
    case L'u':
      ++m_pCur;
      m_props.underline = !m_props.underline;
      return nextChar();
    case L'k':
      ++m_pCur;
      m_props.strikethrough = !m_props.strikethrough;
      return nextChar();
    case L'v':
      if (m_bAllowSeparator)
      {
        ++m_pCur;
        m_unicode = 0;
        m_bSeparator = true;
        m_curChar = 0;
        return finish();
      }
      break;
    default:
      break;
    }
    if (const int digits = countDigits())
    {
      m_curChar = 0;
      readDigits(digits, false);
      m_unicode = m_curChar;
      if (kindOf(m_pFont) & 0x4)
      {
        if (m_curChar == 256)
        {
          m_curChar = nyDegreeCode(m_pFont);
          m_unicode = 0x00B0;
        }
        else if (m_curChar == 257)
        {
          m_curChar = nyPlusMinusCode(m_pFont);
          m_unicode = 0x00B1;
        }
        else if (m_curChar == 258)
        {
          m_curChar = nyDiameterCode(m_pFont);
          m_unicode = 0x2300;
        }
      }
      return finish();
    }
    ++m_pCur;
    if (m_pBigFont) return nextChar();
    m_curChar = m_unicode = int(third);
    return finish();
  }

  // An ordinary character.
  if (!m_pFont)
  {
    const int ch = int(*m_pCur++);
    m_unicode = m_curChar = ch;
    if (inBreakSet(ch, false)) m_props.asianBreak = true;
    return finish();
  }
  m_curChar = fontPath(int(*m_pCur));
  return finish();
}

int NyTextIterator::fontPath(int ch)
{
  ++m_pCur;
  m_unicode = ch;
  m_props.inBigFont = false;
  m_props.asianBreak = false;
  bool isSign = false;
  const int mapped = nySpecialCharCode(m_pFont, ch, isSign);
  const NyUInt32 kind = kindOf(m_pFont);
  if (kind & (0x20 | 0x200))
  {
    if (inBreakSet(ch, true)) m_props.asianBreak = true;
    return isSign ? mapped : ch;
  }
  const NyShxBigFont* big = asBigFont(m_pBigFont);
  bool pairing = false;
  NyCodePageId page = CP_UNDEFINED;
  const int next = atEnd(m_pCur) ? 0 : int(*m_pCur);

  auto step8 = [&]() -> int
  {
    if (isSign && m_pFont->hasCode(mapped)) return mapped;
    if (kind & 0x2)
    {
      if (inBreakSet(ch, false)) m_props.asianBreak = true;
      return ch;
    }
    if (inBreakSet(ch, true)) m_props.asianBreak = true;
    if (ch < 128) return ch;
    unsigned int code = 0;
    if (nyUnicodeToCodePage(wchar_t(ch), nyResolveCodePage(m_codePage), code) == eOk && code)
      return int(code);
    return ch;
  };
  auto step7 = [&]() -> int
  {
    if (!big) return step8();
    int t = 4095;
    if (next > 255 && page != CP_UNDEFINED)
    {
      unsigned int code = 0;
      if (nyUnicodeToCodePage(wchar_t(next), page, code) == eOk && code <= 0xFF) t = int(code);
    }
    int pair = -1;
    if (pairing && ch <= 255 && (next <= 255 || t != 4095) && next != 0)
    {
      unsigned int converted = NyUInt32(ch);
      nyUnicodeToCodePage(wchar_t(ch), page, converted);
      if (ch > 111 && big->isBigFontLeadCode(NyUInt16(ch)))
        pair = t != 4095 ? int(converted) * 256 + t : ch * 256 + next;
    }
    else if (page == CP_UNDEFINED && ch <= 255 && next != 0 && big->isBigFontLeadCode(NyUInt16(ch)))
      pair = ch * 256 + next;
    if (pair >= 0 && big->hasCode(pair))
    {
      m_props.inBigFont = true;
      if (!(next >= L'0' && next <= L'9')) m_props.asianBreak = true;
      ++m_pCur;
      return pair;
    }
    return step8();
  };
  auto step6 = [&]() -> int
  {
    if (!m_pFont->hasCode(ch) && big && big->hasCode(ch))
    {
      m_props.inBigFont = true;
      return ch;
    }
    return step7();
  };

  if (!big) return step8();
  page = bigFontCodePage();
  if (page == CP_UNDEFINED) return (kind & 0x2) ? step7() : step6();
  if (isSign && m_pFont->hasCode(mapped)) return mapped;
  unsigned int converted = 0;
  if (nyUnicodeToCodePage(wchar_t(ch), page, converted) != eOk)
    return (kind & 0x2) ? step7() : step6();
  if (big->hasCode(int(converted)))
  {
    m_props.inBigFont = true;
    if (inBreakSet(ch, true)) m_props.asianBreak = true;
    return int(converted);
  }
  if (big->isBigFontLeadCode(NyUInt16(ch)) && next != 0 && next <= 254)
  {
    const int pair = ch * 256 + next;
    if (big->hasCode(pair))
    {
      ++m_pCur;
      m_props.inBigFont = true;
      wchar_t unicode = 0;
      if (nyCodePageToUnicode(unsigned(pair), page, unicode) == eOk &&
          inBreakSet(int(unicode), true))
        m_props.asianBreak = true;
      return pair;
    }
  }
  pairing = true;
  if (kind & 0x2) return step7();
  return m_pFont->hasCode(int(converted)) ? int(converted) : step6();
}

bool NyTextIterator::collectChars(NyArray<int>& chars, NyArray<NyUInt16>* styles)
{
  bool all = true;
  int ch = currentChar();
  while (ch != 0)
  {
    chars.append(ch);
    if (styles && m_pFont)
    {
      NyUInt16 word = 0;
      if (m_props.underline) word |= 4;
      if (m_props.overline) word |= 8;
      if (m_props.strikethrough) word |= 0x200;
      styles->append(word);
      if (!m_pFont->hasCode(ch)) all = false;
    }
    ch = nextChar();
  }
  return all;
}

int NyTextIterator::nextChunk(int maxLength, NyString& chunk)
{
  const wchar_t* start = m_pCur;
  int ch = nextChar();
  chunk = NyString();
  if (m_props.lastChar)
  {
    if (ch == 0 && !m_bSeparator) return 0;
    chunk = NyString(start, int(m_pCur - start));
    return 1;
  }
  int result;
  for (;;)
  {
    if (ch == 0 && !m_bSeparator)
    {
      result = 1;
      break;
    }
    if (m_pCur - start >= maxLength)
    {
      result = ch != 0 ? 3 : 1;
      break;
    }
    ch = nextChar();
  }
  chunk = NyString(start, int(m_pCur - start));
  return result;
}

// ----- the narrow iterator -----

NyAnsiTextIterator::NyAnsiTextIterator(const NyAnsiString& text, NyCodePageId codePage)
    : m_pStart(reinterpret_cast<const unsigned char*>(static_cast<const char*>(text))),
      m_pCur(m_pStart), m_pEnd(m_pStart + text.getLength()), m_nLength(text.getLength()),
      m_codePage(codePage), m_bDoubleByte(nyIsDoubleByteCodePage(codePage)), m_pCharStart(m_pStart)
{
}

int NyAnsiTextIterator::nextChar()
{
  m_pCharStart = m_pCur;
  if (m_pCur >= m_pEnd)
  {
    m_curChar = 0;
    return 0;
  }
  int ch = *m_pCur++;
  if (m_bDoubleByte && m_pCur < m_pEnd && *m_pCur != 0 &&
      nyIsLeadByte(static_cast<unsigned char>(ch), nyCodePageAlias(m_codePage)))
    ch = ch * 256 + *m_pCur++;
  m_curChar = ch;
  return ch;
}

int NyAnsiTextIterator::nextChunk(int maxLength, NyAnsiString& chunk)
{
  const unsigned char* start = m_pCharStart;
  if (start >= m_pEnd)
  {
    chunk = NyAnsiString();
    return 0;
  }
  m_pCur = start;
  for (;;)
  {
    if (nextChar() == 0)
    {
      chunk = NyAnsiString(reinterpret_cast<const char*>(start), int(m_pEnd - start), m_codePage);
      m_pCharStart = m_pEnd;
      return 1;
    }
    if (m_pCur - start >= maxLength)
    {
      chunk =
          NyAnsiString(reinterpret_cast<const char*>(start), int(m_pCharStart - start), m_codePage);
      m_pCur = m_pCharStart;
      return 3;
    }
  }
}

bool nyIsPlainAnsiText(const NyAnsiString& text, NyCodePageId codePage)
{
  if (nyIsDoubleByteCodePage(codePage)) return false;
  const char* bytes = text;
  for (int i = 0; i < text.getLength(); ++i)
    if (bytes[i] == '\\') return false;
  return true;
}

NyAnsiString nyWideToAnsiWithEscapes(NyTextIterator& iterator, NyCodePageId source,
                                     NyCodePageId target)
{
  const NyCodePageId s = nyCodePageAlias(source);
  std::string bytes;
  auto escape = [&](int c)
  {
    static const char kDigits[] = "0123456789ABCDEF";
    bytes += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
      bytes += kDigits[(c >> shift) & 0xF];
  };
  auto put = [&](unsigned int code)
  {
    if (code >> 8) bytes += char(code >> 8);
    bytes += char(code & 0xFF);
  };
  for (int c = iterator.readRawChar(); c != 0; c = iterator.readRawChar())
  {
    if (c < 127)
    {
      bytes += char(c);
      continue;
    }
    if (!nyIsDoubleByteCodePage(target) && target != s)
    {
      escape(c);
      continue;
    }
    unsigned int code = 0;
    wchar_t back = 0;
    if (nyUnicodeToCodePage(wchar_t(c), target, code) == eOk &&
        nyCodePageToUnicode(code, target, back) == eOk && int(back) == c)
    {
      if (target == s)
        put(code);
      else
        escape(c);
    }
    else if (nyUnicodeToCodePage(wchar_t(c), source, code) == eOk)
      put(code);
    else
      escape(c);
  }
  return NyAnsiString(bytes.data(), int(bytes.size()), target);
}
