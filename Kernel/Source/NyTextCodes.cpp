// NyTextCodes: processing and composing text control codes, escapes, the big-font registry.
#include "NyTextCodes.h"

#include "NyCodePageTable.h"
#include "NyFont.h"
#include "NyHexDigits.h"
#include "NyStreamBuf.h"

#include <cwchar>

namespace
{
// "\U+XXXX" at p: the character, or -1.
int unicodeEscape(const wchar_t* p, int n, bool anyCase)
{
  if (n < 7 || p[0] != L'\\' || p[2] != L'+') return -1;
  if (!(p[1] == L'U' || (p[1] == L'u' && anyCase))) return -1;
  return nyHex4(p + 3, n - 3);
}

// "\M+nXXXX" at p: true with the digit and code when the form checks out.
bool mbcsEscape(const wchar_t* p, int n, bool anyCase, int& digit, int& code)
{
  if (n < 8 || p[0] != L'\\' || p[2] != L'+') return false;
  if (!(p[1] == L'M' || (p[1] == L'm' && anyCase))) return false;
  if (p[3] < L'1' || p[3] > L'5') return false;
  digit = p[3] - L'0';
  code = nyHex4(p + 4, n - 4);
  return code >= 0;
}
} // namespace

void nyToggleTextStyle(int position, NyArray<int>& runs, int bits)
{
  if (runs.isEmpty())
  {
    runs.append(0);
    runs.append(0);
  }
  NyUInt32 n = runs.length();
  int newBits = runs.getAt(n - 1) ^ bits;
  if (runs.getAt(n - 2) == position)
    runs[n - 1] = newBits;
  else
  {
    runs.append(position);
    runs.append(newBits);
  }
}

bool nyProcessTextCodes(NyString& text, const NyFont* font, NyArray<int>& runs)
{
  int length = text.getLength();
  const wchar_t* src = text.c_str();
  // Work on a private copy; the text takes it back at the end (or on a failed escape).
  NyArray<wchar_t> out;
  out.reserve(static_cast<NyUInt32>(length + 1));
  bool changed = false;
  bool failed = false;
  int i = 0;
  while (i < length)
  {
    const wchar_t* p = src + i;
    int left = length - i;
    int position = static_cast<int>(out.length());
    if (left >= 3 && p[0] == L'%' && p[1] == L'%')
    {
      wchar_t c = p[2];
      changed = true;
      switch (c)
      {
      case L'%':
        out.append(L'%');
        i += 3;
        continue;
      case L'c':
      case L'C':
        out.append((font && font->hasCharacter(0x2205)) ? wchar_t(0x2205) : wchar_t(0x00D8));
        i += 3;
        continue;
      case L'd':
      case L'D':
        out.append(0x00B0);
        i += 3;
        continue;
      case L'p':
      case L'P':
        out.append(0x00B1);
        i += 3;
        continue;
      case L'k':
      case L'K':
        nyToggleTextStyle(position, runs, kNyTextStrikeThrough);
        i += 3;
        continue;
      case L'o':
      case L'O':
        nyToggleTextStyle(position, runs, kNyTextOverline);
        i += 3;
        continue;
      case L'u':
      case L'U':
        nyToggleTextStyle(position, runs, kNyTextUnderline);
        i += 3;
        continue;
      default:
        break;
      }
      if (c >= L'0' && c <= L'9')
      {
        int digits = 0;
        int number = 0;
        while (digits < 3 && digits + 2 < left && p[2 + digits] >= L'0' && p[2 + digits] <= L'9')
        {
          number = number * 10 + (p[2 + digits] - L'0');
          ++digits;
        }
        // A number 0 keeps its last digit as text.
        out.append(number == 0 ? wchar_t(L'0') : static_cast<wchar_t>(number));
        i += 2 + digits;
        continue;
      }
      i += 2; // "%%" is dropped and the next character is read as text
      continue;
    }
    int value = unicodeEscape(p, left, true);
    if (value >= 0)
    {
      out.append(static_cast<wchar_t>(value));
      i += 7;
      changed = true;
      continue;
    }
    int digit = 0, code = 0;
    if (mbcsEscape(p, left, true, digit, code))
    {
      wchar_t ch = 0;
      if (nyCodePageToUnicode(static_cast<unsigned>(code), nyBigFontCodeToCodePage(digit), ch) !=
          eOk)
      {
        // Keep what was done, and the unconverted rest as it was.
        for (int k = i; k < length; ++k)
          out.append(src[k]);
        failed = true;
        break;
      }
      out.append(ch);
      i += 8;
      changed = true;
      continue;
    }
    out.append(*p);
    ++i;
  }
  if (!failed && !runs.isEmpty())
    nyToggleTextStyle(static_cast<int>(out.length()), runs, runs.getAt(runs.length() - 1));
  if (changed || failed)
    text = NyString(out.getPtr() ? out.getPtr() : L"", static_cast<int>(out.length()));
  return failed;
}

NyString& nyComposeTextCodes(NyString& out, const NyString& text, const NyArray<int>& runs,
                             int* length, bool* flag)
{
  if (runs.isEmpty())
  {
    out = text;
    return out;
  }
  NyString result;
  const wchar_t* src = text.c_str();
  int textLength = text.getLength();
  int written = 0;
  int previous = 0;
  for (NyUInt32 k = 0; k + 1 < runs.length(); k += 2)
  {
    int position = runs.getAt(k);
    int bits = runs.getAt(k + 1);
    if (position > written)
    {
      int end = position < textLength ? position : textLength;
      if (end > written) result += NyString(src + written, end - written);
      written = position;
    }
    int changedBits = bits ^ previous;
    if (changedBits & kNyTextStrikeThrough) result += L"%%k";
    if (changedBits & kNyTextOverline) result += L"%%o";
    if (changedBits & kNyTextUnderline) result += L"%%u";
    previous = bits;
  }
  out = result;
  if (length) *length = out.getLength();
  if (flag) *flag = false;
  return out;
}

NyString nyDecodeTextEscapes(const NyString& text)
{
  if (text.find(L"\\U+") < 0 && text.find(L"\\M+") < 0) return text;
  const wchar_t* src = text.c_str();
  int length = text.getLength();
  NyArray<wchar_t> out;
  out.reserve(static_cast<NyUInt32>(length + 1));
  for (int i = 0; i < length && src[i];)
  {
    const wchar_t* p = src + i;
    int left = length - i;
    int value = unicodeEscape(p, left, true);
    if (value >= 0)
    {
      out.append(static_cast<wchar_t>(value));
      i += 7;
      continue;
    }
    int digit = 0, code = 0;
    if (mbcsEscape(p, left, true, digit, code))
    {
      wchar_t ch = 0;
      if (nyCodePageToUnicode(static_cast<unsigned>(code), nyBigFontCodeToCodePage(digit), ch) ==
          eOk)
      {
        out.append(ch);
        i += 8;
        continue;
      }
    }
    out.append(*p);
    ++i;
  }
  return NyString(out.getPtr() ? out.getPtr() : L"", static_cast<int>(out.length()));
}

// ----- big fonts -----

NyString nyBigFontNormalName(const NyString& path)
{
  int slash = -1;
  const wchar_t* p = path.c_str();
  for (int i = 0, n = path.getLength(); i < n; ++i)
    if (p[i] == L'\\' || p[i] == L'/') slash = i;
  NyString name = path.mid(slash + 1);
  if (name.find(L'.') < 0) name += L".shx";
  return name;
}

int nyBigFontCode(const NyString& path)
{
  return nyCodePageTable().bigFontCode(nyBigFontNormalName(path));
}

NyCodePageId nyBigFontCodePage(const NyString& path)
{
  return nyBigFontCodeToCodePage(nyBigFontCode(path));
}

NyResult nyAddBigFont(const NyString& path, int code)
{
  if (code < 1 || code > 5) return eInvalidInput;
  return nyCodePageTable().addBigFont(nyBigFontNormalName(path), code);
}

NyResult nyAddBigFontWithCodePage(const NyString& path, NyCodePageId codePage)
{
  int code = nyCodePageToBigFontCode(codePage);
  if (code == 0) return eInvalidInput;
  return nyCodePageTable().addBigFont(nyBigFontNormalName(path), code);
}

NyCodePageId nyBigFontCodeToCodePage(int code)
{
  switch (code)
  {
  case 1:
    return CP_ANSI_932;
  case 2:
    return CP_ANSI_950;
  case 3:
    return CP_ANSI_949;
  case 4:
    return CP_ANSI_1361;
  case 5:
    return CP_ANSI_936;
  default:
    return CP_UNDEFINED;
  }
}

int nyCodePageToBigFontCode(NyCodePageId id)
{
  switch (id)
  {
  case CP_DOS932:
  case CP_ANSI_932:
    return 1;
  case CP_BIG5:
  case CP_ANSI_950:
    return 2;
  case CP_KSC5601:
  case CP_ANSI_949:
    return 3;
  case CP_JOHAB:
  case CP_ANSI_1361:
    return 4;
  case CP_GB2312:
  case CP_ANSI_936:
    return 5;
  default:
    return 0;
  }
}

NyResult nyLoadBigFontMap(const char* bytes, std::size_t size)
{
  NyString name;
  NyString value;
  bool inValue = false;
  bool sawSeparator = false;
  for (std::size_t i = 0; bytes && i < size; ++i)
  {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == '#')
    {
      // A comment runs to the line end, which it swallows: the line's name and value stay.
      while (i + 1 < size && bytes[i + 1] != '\r' && bytes[i + 1] != '\n')
        ++i;
      if (i + 1 < size) ++i;
      continue;
    }
    if (b == ';')
    {
      inValue = true;
      sawSeparator = true;
      continue;
    }
    if (b == '\r' || b == '\n')
    {
      if (sawSeparator)
        nyAddBigFont(name, static_cast<int>(std::wcstol(value.c_str(), nullptr, 10)));
      name.empty();
      value.empty();
      inValue = false;
      sawSeparator = false;
      continue;
    }
    (inValue ? value : name) += static_cast<wchar_t>(b);
  }
  return eOk;
}

NyResult nyLoadBigFontMap(NyStreamBuf* stream)
{
  if (!stream) return eOk;
  NyArray<char> bytes;
  while (!stream->isEof())
    bytes.push_back(static_cast<char>(stream->getByte()));
  return nyLoadBigFontMap(bytes.getPtr(), bytes.length());
}

// ----- checksums -----

double nyTextChecksum(const NyAnsiString& text)
{
  double sum = 0;
  const signed char* p = reinterpret_cast<const signed char*>(text.c_str());
  for (int i = 0, n = text.getLength(); i < n; ++i)
    sum += static_cast<NyInt32>(static_cast<NyUInt32>(p[i]) * static_cast<NyUInt32>(i + 1));
  return sum;
}

double nyTextChecksum(const NyString& text)
{
  double sum = 0;
  const wchar_t* p = text.c_str();
  for (int i = 0, n = text.getLength(); i < n; ++i)
    sum += static_cast<NyInt32>(static_cast<NyUInt32>(p[i]) * static_cast<NyUInt32>(i + 1));
  return sum;
}
