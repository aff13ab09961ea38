// NyDbAsciiDxfFilerImpl: the text form of DXF groups: a code line and a value line per group,
// caret-encoded text, the number forms of written doubles and the lenient number readers.
#include "NyDbCommonDxfFilerImpl.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCharConverter.h"
#include "NyDbDatabase.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

NY_NO_CONS_DEFINE_MEMBERS(NyDbAsciiDxfFilerImpl, NyDbCommonDxfFilerImpl)

namespace
{
constexpr double kPi = 3.141592653589793;
// Code lines longer than this are read in pieces (a code line is never that long).
constexpr size_t kCodeLineLimit = 256;
constexpr size_t kValueLineLimit = 0x7FFFFFFF;

// 0.5 x 10^-n for n decimals.
double zeroThreshold(int decimals)
{
  static const double table[17] = {0.5,   0.05,  0.005, 5e-4,  5e-5,  5e-6,  5e-7,  5e-8, 5e-9,
                                   5e-10, 5e-11, 5e-12, 5e-13, 5e-14, 5e-15, 5e-16, 5e-17};
  if (decimals < 0) decimals = 0;
  if (decimals <= 16) return table[decimals];
  double value = table[16];
  for (int i = 16; i < decimals; ++i)
    value *= 0.1;
  return value;
}

// The code of a code line: blanks and control characters 9 to 13 first, then 1 to 5 digits;
// what follows the digits is ignored. A fifth digit from the right adds 10000 to 30000 (4 to
// 9 add nothing); the sum wraps in 16 bits. False when the line holds no code.
bool parseGroupCode(const std::string& line, NyInt16& code)
{
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || (line[i] >= 9 && line[i] <= 13)))
    ++i;
  const size_t first = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9')
    ++i;
  const size_t count = i - first;
  if (count == 0 || count > 5) return false;
  static const int weights[4] = {1, 10, 100, 1000};
  NyUInt16 sum = 0;
  for (size_t k = 0; k < count; ++k)
  {
    const int digit = line[i - 1 - k] - '0';
    if (k < 4)
      sum = static_cast<NyUInt16>(sum + digit * weights[k]);
    else if (digit >= 1 && digit <= 3)
      sum = static_cast<NyUInt16>(sum + digit * 10000);
  }
  code = static_cast<NyInt16>(sum);
  return true;
}

int hexDigit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Caret decoding on wide text: caret and blank is a caret, caret and c is c - 64; a final
// caret stays.
NyString caretDecoded(const NyString& text)
{
  const int length = text.getLength();
  if (text.find(L'^') < 0) return text;
  std::wstring out;
  out.reserve(static_cast<size_t>(length));
  const wchar_t* chars = text.c_str();
  for (int i = 0; i < length; ++i)
  {
    if (chars[i] == L'^' && i + 1 < length)
    {
      const wchar_t next = chars[++i];
      out.push_back(next == L' ' ? L'^' : static_cast<wchar_t>(next - 64));
    }
    else
      out.push_back(chars[i]);
  }
  return NyString(out.c_str());
}

std::string caretDecodedBytes(const std::string& text)
{
  if (text.find('^') == std::string::npos) return text;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
  {
    if (text[i] == '^' && i + 1 < text.size())
    {
      const char next = text[++i];
      out.push_back(next == ' ' ? '^' : static_cast<char>(next - 64));
    }
    else
      out.push_back(text[i]);
  }
  return out;
}

// Lead bytes of the double-byte code pages, whose second byte is never a control character.
bool isLeadByte(NyUInt8 byte, int codePage)
{
  switch (codePage)
  {
  case 38: // 932 Japanese
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  case 39: // 950 Traditional Chinese
  case 40: // 949 Korean
  case 41: // 936 Simplified Chinese
  case 42: // 1361 Johab
    return byte >= 0x81 && byte <= 0xFE;
  default:
    return false;
  }
}

// Caret encoding: control characters become a caret and the character + 64, a caret becomes
// a caret and a blank. Answers false when nothing needed encoding.
bool caretEncode(const char* bytes, size_t length, int codePage, std::string& out)
{
  bool changed = false;
  for (size_t i = 0; i < length; ++i)
  {
    const NyUInt8 c = static_cast<NyUInt8>(bytes[i]);
    if (c < 32 || c == '^')
    {
      changed = true;
      break;
    }
    if (isLeadByte(c, codePage) && i + 1 < length) ++i;
  }
  if (!changed) return false;
  out.clear();
  out.reserve(length * 2);
  for (size_t i = 0; i < length; ++i)
  {
    const NyUInt8 c = static_cast<NyUInt8>(bytes[i]);
    if (isLeadByte(c, codePage) && i + 1 < length)
    {
      out.push_back(bytes[i]);
      out.push_back(bytes[++i]);
    }
    else if (c < 32)
    {
      out.push_back('^');
      out.push_back(static_cast<char>(c + 64));
    }
    else if (c == '^')
    {
      out.push_back('^');
      out.push_back(' ');
    }
    else
      out.push_back(bytes[i]);
  }
  return true;
}

// A decimal number of the C locale whatever the process locale says.
std::string formatted(const char* format, int decimals, double value)
{
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), format, decimals, value);
  for (char* p = buffer; *p; ++p)
    if (*p == ',') *p = '.';
  return buffer;
}

void stripTrailingZeros(std::string& text)
{
  const size_t point = text.find('.');
  if (point == std::string::npos) return;
  size_t end = text.size();
  while (end > point + 2 && text[end - 1] == '0')
    --end;
  text.resize(end);
}

double toRadians(double degrees)
{
  return degrees * kPi / 180.0;
}

double toDegrees(double radians)
{
  return radians / kPi * 180.0;
}

int codePageOf(const NyDbDatabase* db)
{
  return db ? db->getDWGCODEPAGE() : 0;
}
} // namespace

NyDbAsciiDxfFilerImpl::NyDbAsciiDxfFilerImpl()
{
  m_line.reserve(1024);
}

void NyDbAsciiDxfFilerImpl::seek(NyInt64 offset, int origin)
{
  NyDbCommonDxfFilerImpl::seek(offset, origin);
  m_buffered = false;
}

void NyDbAsciiDxfFilerImpl::setPrecision(int decimalDigits)
{
  if (decimalDigits < 0) return;
  m_precision = decimalDigits;
  m_zeroThreshold = zeroThreshold(decimalDigits);
}

// ---------------------------------------------------------------------------------------------
// Reading groups

void NyDbAsciiDxfFilerImpl::readLine(std::string& line, size_t maxLength)
{
  if (streamAtEnd()) throw NyError(eEndOfFile);
  line.clear();
  while (!streamAtEnd())
  {
    const NyUInt8 c = readByte();
    if (c == '\r' || c == '\n')
    {
      // CR LF and LF CR end one line; a lone CR or LF, and CR CR or LF LF, end one each.
      if (!streamAtEnd())
      {
        const NyUInt8 next = readByte();
        if (!((c == '\r' && next == '\n') || (c == '\n' && next == '\r'))) stepBack(1);
      }
      return;
    }
    line.push_back(static_cast<char>(c));
    if (line.size() >= maxLength) return;
  }
}

void NyDbAsciiDxfFilerImpl::readGroup()
{
  for (;;)
  {
    readLine(m_line, kCodeLineLimit);
    ++m_lineNumber;
    NyInt16 code = 0;
    if (!parseGroupCode(m_line, code)) throw NyError(eInvalidGroupCode);
    readLine(m_line, kValueLineLimit);
    ++m_lineNumber;
    m_code = code;
    if (code != 999) break;
  }
  m_buffered = true;
}

int NyDbAsciiDxfFilerImpl::nextItem()
{
  if (!m_buffered) readGroup();
  m_buffered = false;
  return m_code;
}

int NyDbAsciiDxfFilerImpl::peekItem()
{
  if (!m_buffered) readGroup();
  return m_code;
}

void NyDbAsciiDxfFilerImpl::pushBackItem()
{
  m_buffered = true;
}

// ---------------------------------------------------------------------------------------------
// Values

NyInt64 NyDbAsciiDxfFilerImpl::integerValue() const
{
  const char* p = m_line.c_str();
  while (*p == ' ' || (*p >= 9 && *p <= 13))
    ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  NyUInt64 value = 0;
  bool overflow = false;
  for (; *p >= '0' && *p <= '9'; ++p)
  {
    const NyUInt64 digit = static_cast<NyUInt64>(*p - '0');
    if (value > (0x7FFFFFFFFFFFFFFFULL - digit) / 10)
      overflow = true;
    else
      value = value * 10 + digit;
  }
  // Beyond the 64-bit range the value saturates.
  if (overflow) return negative ? INT64_MIN : INT64_MAX;
  return negative ? -static_cast<NyInt64>(value) : static_cast<NyInt64>(value);
}

bool NyDbAsciiDxfFilerImpl::rdBool()
{
  return static_cast<NyUInt32>(integerValue()) != 0;
}
NyInt8 NyDbAsciiDxfFilerImpl::rdInt8()
{
  return static_cast<NyInt8>(integerValue());
}
NyInt16 NyDbAsciiDxfFilerImpl::rdInt16()
{
  return static_cast<NyInt16>(integerValue());
}
NyInt32 NyDbAsciiDxfFilerImpl::rdInt32()
{
  return static_cast<NyInt32>(integerValue());
}
NyInt64 NyDbAsciiDxfFilerImpl::rdInt64()
{
  return integerValue();
}
NyUInt8 NyDbAsciiDxfFilerImpl::rdUInt8()
{
  return static_cast<NyUInt8>(integerValue());
}
NyUInt16 NyDbAsciiDxfFilerImpl::rdUInt16()
{
  return static_cast<NyUInt16>(integerValue());
}
NyUInt32 NyDbAsciiDxfFilerImpl::rdUInt32()
{
  return static_cast<NyUInt32>(integerValue());
}
NyUInt64 NyDbAsciiDxfFilerImpl::rdUInt64()
{
  return static_cast<NyUInt64>(integerValue());
}

namespace
{
// Leading white space, a sign, digits, a fraction and an exponent; no number gives 0 and the
// rest of the text is ignored.
double parseDouble(const std::string& line)
{
  const char* p = line.c_str();
  const char* end = p + line.size();
  while (p < end && (*p == ' ' || (*p >= 9 && *p <= 13)))
    ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  double value = 0.0;
  const std::from_chars_result result = std::from_chars(p, end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range)
    value = std::strtod(p, nullptr);
  else if (result.ec != std::errc())
    value = 0.0;
  return negative ? -value : value;
}
} // namespace

double NyDbAsciiDxfFilerImpl::rdDouble()
{
  const double value = parseDouble(m_line);
  return nyDxfCodeType(m_code) == kDxfAngle ? toRadians(value) : value;
}

double NyDbAsciiDxfFilerImpl::rdAngle()
{
  double degrees = parseDouble(m_line);
  // Release 12 files may hold any angle; it is taken into [0, 360).
  if (dwgVersion() <= NyDb::kDHL_1009) degrees -= 360.0 * std::floor(degrees / 360.0);
  return toRadians(degrees);
}

NyDbHandle NyDbAsciiDxfFilerImpl::rdHandle()
{
  size_t i = 0;
  while (i < m_line.size() && (m_line[i] == ' ' || m_line[i] == '\t'))
    ++i;
  NyUInt64 value = 0;
  for (; i < m_line.size(); ++i)
  {
    const int digit = hexDigit(m_line[i]);
    if (digit < 0) return NyDbHandle();
    value = (value << 4) | static_cast<NyUInt64>(digit);
  }
  return NyDbHandle(value);
}

void NyDbAsciiDxfFilerImpl::rdString(NyString& value)
{
  const int version = dwgVersion();
  if (version > NyDb::kDHL_1800)
  {
    NyArray<wchar_t> wide;
    if (!nyUtf8ToWide(m_line.data(), static_cast<int>(m_line.size()), wide))
      throw NyError(eBadDxfFile);
    value = NyString(wide.isEmpty() ? L"" : wide.asArrayPtr());
  }
  else
    value = NyString(m_line.c_str(), static_cast<int>(m_line.size()),
                     static_cast<NyCodePageId>(codePageOf(database())));
  value = caretDecoded(value);
}

void NyDbAsciiDxfFilerImpl::rdAnsiString(NyAnsiString& value)
{
  bool high = false;
  for (char c : m_line)
    high = high || static_cast<NyUInt8>(c) >= 128;
  if (dwgVersion() > NyDb::kDHL_1800 && high)
  {
    NyString text;
    rdString(text);
    value = NyAnsiString(text, CP_CURRENT);
    return;
  }
  const std::string decoded = caretDecodedBytes(m_line);
  value = NyAnsiString(decoded.c_str(), static_cast<int>(decoded.size()));
}

void NyDbAsciiDxfFilerImpl::rdBinaryChunk(NyBinaryData& value)
{
  value.setLogicalLength(0);
  const size_t count = m_line.size();
  if (count == 0) return;
  value.setLogicalLength(static_cast<int>((count + 1) / 2));
  size_t in = 0;
  int out = 0;
  // With an odd count the first digit alone makes the first byte.
  if (count % 2 == 1)
  {
    const int d = hexDigit(m_line[in++]);
    value[out++] = static_cast<NyUInt8>(d < 0 ? 0 : d);
  }
  for (; in < count; in += 2)
  {
    const int high = hexDigit(m_line[in]);
    const int low = hexDigit(m_line[in + 1]);
    value[out++] = static_cast<NyUInt8>(((high < 0 ? 0 : high) << 4) | (low < 0 ? 0 : low));
  }
}

void NyDbAsciiDxfFilerImpl::rdPoint2d(NyGePoint2d& value)
{
  const int c = m_code;
  value.set(rdDouble(), 0.0);
  if (nextItem() != c + 10)
  {
    pushBackItem();
    return;
  }
  value.y = rdDouble();
  // A z coordinate behind a 2D point is dropped.
  if (nextItem() != c + 20) pushBackItem();
}

void NyDbAsciiDxfFilerImpl::rdPoint3d(NyGePoint3d& value)
{
  const int c = m_code;
  value.set(rdDouble(), 0.0, 0.0);
  if (nextItem() != c + 10)
  {
    pushBackItem();
    return;
  }
  value.y = rdDouble();
  if (nextItem() != c + 20)
  {
    pushBackItem();
    return;
  }
  value.z = rdDouble();
  if (dwgVersion() > NyDb::kDHL_1009 || c < 1000) return;
  // Release 12 files repeat y and z of extended-data points.
  if (nextItem() != c + 10)
  {
    pushBackItem();
    return;
  }
  value.y = rdDouble();
  if (nextItem() == c + 20)
    value.z = rdDouble();
  else
    pushBackItem();
}

void NyDbAsciiDxfFilerImpl::rdVector2d(NyGeVector2d& value)
{
  const int c = m_code;
  value.set(rdDouble(), 0.0);
  if (nextItem() == c + 10)
    value.y = rdDouble();
  else
    pushBackItem();
}

void NyDbAsciiDxfFilerImpl::rdVector3d(NyGeVector3d& value)
{
  const int c = m_code;
  value.set(rdDouble(), 0.0, 0.0);
  if (nextItem() != c + 10)
  {
    pushBackItem();
    return;
  }
  value.y = rdDouble();
  if (nextItem() == c + 20)
    value.z = rdDouble();
  else
    pushBackItem();
}

void NyDbAsciiDxfFilerImpl::rdScale3d(NyGeScale3d& value)
{
  const int c = m_code;
  value = NyGeScale3d(rdDouble(), 1.0, 1.0);
  if (nextItem() != c + 10)
  {
    pushBackItem();
    return;
  }
  value.sy = rdDouble();
  if (nextItem() == c + 20)
    value.sz = rdDouble();
  else
    pushBackItem();
}

// ---------------------------------------------------------------------------------------------
// Writing

void NyDbAsciiDxfFilerImpl::writeLine(const char* text, size_t length)
{
  NyStreamBuf* out = stream();
  out->putBytes(text, static_cast<NyUInt32>(length));
  out->putBytes("\r\n", 2);
}

void NyDbAsciiDxfFilerImpl::writeCode(int groupCode)
{
  syncStream();
  char buffer[16];
  const int length = std::snprintf(buffer, sizeof(buffer), "%3d", groupCode);
  writeLine(buffer, static_cast<size_t>(length));
}

void NyDbAsciiDxfFilerImpl::writeText(int groupCode, const NyString& value, bool encode)
{
  writeCode(groupCode);
  if (!encode)
  {
    const char* text = static_cast<const char*>(value);
    writeLine(text, std::strlen(text));
    return;
  }
  const int version = dwgVersion();
  std::string bytes;
  int codePage = 0;
  if (version > NyDb::kDHL_1800)
  {
    NyArray<char> utf8;
    nyWideToUtf8(value.c_str(), value.getLength(), utf8);
    // The converted text ends at its terminating zero.
    bytes.assign(utf8.isEmpty() ? "" : utf8.asArrayPtr());
  }
  else
  {
    codePage = codePageOf(database());
    const NyAnsiString narrow(value, static_cast<NyCodePageId>(codePage));
    bytes.assign(narrow.c_str(), static_cast<size_t>(narrow.getLength()));
  }
  std::string encoded;
  if (caretEncode(bytes.data(), bytes.size(), codePage, encoded))
    writeLine(encoded.data(), encoded.size());
  else
    writeLine(bytes.data(), bytes.size());
}

void NyDbAsciiDxfFilerImpl::wrName(int groupCode, const NyString& value)
{
  writeText(groupCode, value, true);
}

void NyDbAsciiDxfFilerImpl::wrString(int groupCode, const NyString& value)
{
  writeText(groupCode, value, groupCode != 0 && groupCode != 100);
}

void NyDbAsciiDxfFilerImpl::wrAnsiString(int groupCode, const NyAnsiString& value)
{
  writeCode(groupCode);
  std::string encoded;
  if (caretEncode(value.c_str(), static_cast<size_t>(value.getLength()), 0, encoded))
    writeLine(encoded.data(), encoded.size());
  else
    writeLine(value.c_str(), static_cast<size_t>(value.getLength()));
}

namespace
{
template <class T> std::string printed(const char* format, T value)
{
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof(buffer), format, value);
  return std::string(buffer, static_cast<size_t>(length));
}
} // namespace

void NyDbAsciiDxfFilerImpl::wrBool(int groupCode, bool value)
{
  wrInt16(groupCode, value ? 1 : 0);
}

void NyDbAsciiDxfFilerImpl::wrInt8(int groupCode, NyInt8 value)
{
  wrInt16(groupCode, value);
}

void NyDbAsciiDxfFilerImpl::wrUInt8(int groupCode, NyUInt8 value)
{
  wrUInt16(groupCode, value);
}

void NyDbAsciiDxfFilerImpl::wrInt16(int groupCode, NyInt16 value)
{
  writeCode(groupCode);
  const std::string text = printed("%6d", static_cast<int>(value));
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrUInt16(int groupCode, NyUInt16 value)
{
  writeCode(groupCode);
  const std::string text = printed("%6u", static_cast<unsigned>(value));
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrInt32(int groupCode, NyInt32 value)
{
  writeCode(groupCode);
  const std::string text = printed("%9d", static_cast<int>(value));
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrUInt32(int groupCode, NyUInt32 value)
{
  wrInt32(groupCode, static_cast<NyInt32>(value));
}

void NyDbAsciiDxfFilerImpl::wrInt64(int groupCode, NyInt64 value)
{
  writeCode(groupCode);
  const std::string text = printed("%18lld", static_cast<long long>(value));
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrUInt64(int groupCode, NyUInt64 value)
{
  wrInt64(groupCode, static_cast<NyInt64>(value));
}

void NyDbAsciiDxfFilerImpl::wrHandle(int groupCode, const NyDbHandle& value)
{
  writeCode(groupCode);
  const std::string text = printed("%llX", static_cast<unsigned long long>(value.value()));
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrObjectId(int groupCode, const NyDbObjectId& value)
{
  wrHandle(groupCode, value.isNull() ? NyDbHandle() : value.getHandle());
  noteWrittenId(groupCode, value);
}

std::string NyDbAsciiDxfFilerImpl::doubleText(double value, int decimals) const
{
  int d = decimals == kDfltPrec ? m_precision : decimals;
  if (d < 0) d = 0;
  if (std::isnan(value)) value = 0.0;
  if (std::fabs(value) < zeroThreshold(d)) return "0.0";
  if (std::fabs(value) >= 1e16)
  {
    if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
    if (d == 16) d = 15;
    std::string text = formatted("%.*E", d, value);
    // The exponent takes two digits; an exponent of 100 or more is written 99.
    const size_t e = text.find('E');
    if (e != std::string::npos && text.size() - e > 4) text = text.substr(0, e + 2) + "99";
    return text;
  }
  if (std::fabs(value) >= 1.0)
  {
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    if (d + digits > 16) d = 16 - digits;
    if (d < 0) d = 0;
  }
  if (d == 0)
  {
    const double t = std::floor(value);
    value = value - t >= 0.5 ? t + 1.0 : t;
  }
  else if (d <= 12)
  {
    const double scale = std::pow(10.0, d);
    const bool positive = value > 1e-10;
    double r = positive ? (value + 1e-15) * scale : (1e-15 - value) * scale;
    const double t = std::floor(r);
    r = r - t >= 0.5 ? t + 1.0 : t;
    value = positive ? r / scale : -(r / scale);
  }
  std::string text = formatted("%.*f", d, value);
  stripTrailingZeros(text);
  return text;
}

std::string NyDbAsciiDxfFilerImpl::fullDoubleText(double value)
{
  if (value == 0.0 || std::isnan(value)) return "0.0";
  std::string text = formatted("%#.*G", 16, value);
  const size_t e = text.find('E');
  if (e != std::string::npos)
  {
    // E+05 becomes E+5; three-digit exponents stay whole.
    const size_t digits = e + 2;
    size_t first = digits;
    while (first + 1 < text.size() && text[first] == '0')
      ++first;
    text.erase(digits, first - digits);
    return text;
  }
  stripTrailingZeros(text);
  return text;
}

void NyDbAsciiDxfFilerImpl::wrDouble(int groupCode, double value, int precision)
{
  if (nyDxfCodeType(groupCode) == kDxfAngle) value = toDegrees(value);
  writeCode(groupCode);
  const std::string text = doubleText(value, precision);
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrAngle(int groupCode, double value, int precision)
{
  writeCode(groupCode);
  const std::string text = doubleText(toDegrees(value), precision);
  writeLine(text.data(), text.size());
}

void NyDbAsciiDxfFilerImpl::wrPoint2d(int groupCode, const NyGePoint2d& value, int precision)
{
  const double coords[2] = {value.x, value.y};
  for (int i = 0; i < 2; ++i)
  {
    writeCode(groupCode + 10 * i);
    const std::string text = doubleText(coords[i], precision);
    writeLine(text.data(), text.size());
  }
}

void NyDbAsciiDxfFilerImpl::wrPoint3d(int groupCode, const NyGePoint3d& value, int precision)
{
  const double coords[3] = {value.x, value.y, value.z};
  for (int i = 0; i < 3; ++i)
  {
    writeCode(groupCode + 10 * i);
    const std::string text = doubleText(coords[i], precision);
    writeLine(text.data(), text.size());
  }
  if (groupCode < 1011 || dwgVersion() > NyDb::kDHL_1009) return;
  // Release 12 files repeat y and z of extended-data points.
  for (int i = 1; i < 3; ++i)
  {
    writeCode(groupCode + 10 * i);
    const std::string text = doubleText(coords[i], precision);
    writeLine(text.data(), text.size());
  }
}

void NyDbAsciiDxfFilerImpl::wrVector2d(int groupCode, const NyGeVector2d& value, int)
{
  const double coords[2] = {value.x, value.y};
  for (int i = 0; i < 2; ++i)
  {
    writeCode(groupCode + 10 * i);
    const std::string text = fullDoubleText(coords[i]);
    writeLine(text.data(), text.size());
  }
}

void NyDbAsciiDxfFilerImpl::wrVector3d(int groupCode, const NyGeVector3d& value, int)
{
  const double coords[3] = {value.x, value.y, value.z};
  for (int i = 0; i < 3; ++i)
  {
    writeCode(groupCode + 10 * i);
    const std::string text = fullDoubleText(coords[i]);
    writeLine(text.data(), text.size());
  }
}

void NyDbAsciiDxfFilerImpl::wrScale3d(int groupCode, const NyGeScale3d& value, int precision)
{
  const double coords[3] = {value.sx, value.sy, value.sz};
  for (int i = 0; i < 3; ++i)
  {
    writeCode(groupCode + 10 * i);
    const std::string text = doubleText(coords[i], precision);
    writeLine(text.data(), text.size());
  }
}

void NyDbAsciiDxfFilerImpl::wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count)
{
  static const char digits[] = "0123456789ABCDEF";
  if (count == 0 || !bytes)
  {
    writeCode(groupCode);
    writeLine("", 0);
    return;
  }
  char line[260];
  for (NyUInt32 start = 0; start < count; start += 127)
  {
    const NyUInt32 piece = std::min<NyUInt32>(127, count - start);
    for (NyUInt32 i = 0; i < piece; ++i)
    {
      line[2 * i] = digits[bytes[start + i] >> 4];
      line[2 * i + 1] = digits[bytes[start + i] & 0xF];
    }
    writeCode(groupCode);
    writeLine(line, 2 * piece);
  }
}
