// NyGUID: field layout, text forms, parsing and order of identifiers; the random device reader.
#include "NyGUID.h"

#include "NyAnsiString.h"
#include "NyError.h"
#include "NyString.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

const NyGUID NyGUID::kNull;

NyGUID::NyGUID(NyUInt32 data1, NyUInt16 data2, NyUInt16 data3, unsigned b0, unsigned b1,
               unsigned b2, unsigned b3, unsigned b4, unsigned b5, unsigned b6, unsigned b7)
{
  const unsigned char data4[8] = {static_cast<unsigned char>(b0), static_cast<unsigned char>(b1),
                                  static_cast<unsigned char>(b2), static_cast<unsigned char>(b3),
                                  static_cast<unsigned char>(b4), static_cast<unsigned char>(b5),
                                  static_cast<unsigned char>(b6), static_cast<unsigned char>(b7)};
  *this = NyGUID(data1, data2, data3, data4);
}

NyGUID::NyGUID(NyUInt32 data1, NyUInt16 data2, NyUInt16 data3, const unsigned char data4[8])
{
  // Byte by byte, so that the stored order does not depend on the processor.
  for (int i = 0; i < 4; ++i)
    m_bytes[i] = static_cast<unsigned char>(data1 >> (8 * i));
  m_bytes[4] = static_cast<unsigned char>(data2);
  m_bytes[5] = static_cast<unsigned char>(data2 >> 8);
  m_bytes[6] = static_cast<unsigned char>(data3);
  m_bytes[7] = static_cast<unsigned char>(data3 >> 8);
  std::memcpy(m_bytes + 8, data4, 8);
}

NyGUID::NyGUID(const char* text) : m_bytes{}
{
  parse(text);
}

NyGUID::NyGUID(const NyAnsiString& text) : m_bytes{}
{
  parse(text.c_str());
}

NyGUID::NyGUID(const NyString& text) : m_bytes{}
{
  NyAnsiString narrow(text, CP_CURRENT);
  parse(narrow.c_str());
}

NyGUID& NyGUID::operator=(const char* text)
{
  *this = NyGUID(text);
  return *this;
}

NyGUID& NyGUID::operator=(const NyAnsiString& text)
{
  *this = NyGUID(text);
  return *this;
}

NyGUID& NyGUID::operator=(const NyString& text)
{
  *this = NyGUID(text);
  return *this;
}

NyUInt32 NyGUID::data1() const
{
  return NyUInt32(m_bytes[0]) | NyUInt32(m_bytes[1]) << 8 | NyUInt32(m_bytes[2]) << 16 |
         NyUInt32(m_bytes[3]) << 24;
}

NyUInt16 NyGUID::data2() const
{
  return static_cast<NyUInt16>(m_bytes[4] | m_bytes[5] << 8);
}

NyUInt16 NyGUID::data3() const
{
  return static_cast<NyUInt16>(m_bytes[6] | m_bytes[7] << 8);
}

namespace
{
int hexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads up to `width` hexadecimal digits after optional white space, as a scan of "%0Nx"
// would; false when no digit is there (the scan then stops).
bool scanHex(const char*& p, int width, NyUInt32& value)
{
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    ++p;
  int n = 0;
  NyUInt32 v = 0;
  for (int d; n < width && (d = hexValue(*p)) >= 0; ++n, ++p)
    v = v << 4 | NyUInt32(d);
  if (n == 0) return false;
  value = v;
  return true;
}

const char kCompressedDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

void appendBase64(char*& out, NyUInt32 value, int digits)
{
  for (int i = digits - 1; i >= 0; --i)
    *out++ = kCompressedDigits[(value >> (6 * i)) & 63];
}
} // namespace

void NyGUID::parse(const char* text)
{
  // Drop the separators and lower the letters, then scan the eleven fields.
  char clean[256];
  size_t n = 0;
  for (const char* p = text ? text : ""; *p && n + 1 < sizeof(clean); ++p)
  {
    char c = *p;
    if (c == '-' || c == '{' || c == '}' || c == '(' || c == ')') continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    clean[n++] = c;
  }
  clean[n] = 0;

  static const int kWidths[11] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
  NyUInt32 fields[11] = {};
  const char* p = clean;
  for (int i = 0; i < 11 && scanHex(p, kWidths[i], fields[i]); ++i)
  {
  }
  *this = NyGUID(fields[0], static_cast<NyUInt16>(fields[1]), static_cast<NyUInt16>(fields[2]),
                 fields[3], fields[4], fields[5], fields[6], fields[7], fields[8], fields[9],
                 fields[10]);
}

NyString NyGUID::toString(int form) const
{
  static const char* const kFormats[5] = {
      "%08x%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x",
      "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
      "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
      "(%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x)",
      "{%08x,%04x,%04x,{%02x,%02x,%02x,%02x,%02x,%02x,%02x,%02x}}"};
  char text[80];
  const unsigned char* b = data4();
  if (form >= 0 && form <= 4)
  {
    std::snprintf(text, sizeof(text), kFormats[form], data1(), unsigned(data2()), unsigned(data3()),
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
  }
  else if (form == 5)
  {
    // The 128 bits cut into one 8-bit and five 24-bit numbers, written in base 64.
    NyUInt32 d1 = data1(), d2 = data2(), d3 = data3();
    char* out = text;
    appendBase64(out, d1 >> 24, 2);
    appendBase64(out, d1 & 0xFFFFFF, 4);
    appendBase64(out, d2 << 8 | d3 >> 8, 4);
    appendBase64(out, (d3 & 0xFF) << 16 | NyUInt32(b[0]) << 8 | b[1], 4);
    appendBase64(out, NyUInt32(b[2]) << 16 | NyUInt32(b[3]) << 8 | b[4], 4);
    appendBase64(out, NyUInt32(b[5]) << 16 | NyUInt32(b[6]) << 8 | b[7], 4);
    *out = 0;
  }
  else
    throw NyError(eNotHandled);
  return NyString(text, CP_UTF_8);
}

bool NyGUID::operator==(const NyGUID& other) const
{
  return std::memcmp(m_bytes, other.m_bytes, 16) == 0;
}

bool NyGUID::operator<(const NyGUID& other) const
{
  return std::memcmp(m_bytes, other.m_bytes, 16) < 0;
}

namespace
{
// -2 until the device is first asked for, then the open descriptor or -1.
std::atomic<int> g_randomDevice(-2);

int randomDevice()
{
  int fd = g_randomDevice.load();
  if (fd != -2) return fd;
  fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) fd = ::open("/dev/random", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = -1;
  int expected = -2;
  if (!g_randomDevice.compare_exchange_strong(expected, fd))
  {
    // Another thread opened it first: keep one descriptor.
    if (fd >= 0) ::close(fd);
    fd = expected;
  }
  return fd;
}
} // namespace

NyUInt32 nyReadRandomBytes(void* buffer, NyUInt32 size)
{
  int fd = randomDevice();
  if (fd < 0) return 0;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  NyUInt32 done = 0;
  int failures = 0;
  while (done < size && failures < 18)
  {
    ssize_t got = ::read(fd, out + done, size - done);
    if (got > 0)
    {
      done += static_cast<NyUInt32>(got);
      failures = 0;
    }
    else
      ++failures;
  }
  return done;
}
