// RasterTestSupport: an in-memory byte stream, an assertion recorder and small image makers
// shared by the raster service tests.
#ifndef RASTER_TEST_SUPPORT_H
#define RASTER_TEST_SUPPORT_H

#include "ExGiRasterImage.h"
#include "NyAssert.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <cstring>
#include <string>
#include <vector>

// A growable stream over a byte string; reads past the end raise eEndOfFile.
class TestMemoryStream : public NyStreamBuf
{
public:
  explicit TestMemoryStream(std::string bytes = std::string()) : m_data(std::move(bytes)) {}
  NyUInt64 length() override { return m_data.size(); }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    NyInt64 base = origin == 1   ? static_cast<NyInt64>(m_pos)
                   : origin == 2 ? static_cast<NyInt64>(m_data.size())
                                 : 0;
    if (base + offset < 0) throw NyError(eInvalidInput);
    m_pos = static_cast<NyUInt64>(base + offset);
    return m_pos;
  }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (m_pos + count > m_data.size()) throw NyError(eEndOfFile);
    std::memcpy(buffer, m_data.data() + m_pos, count);
    m_pos += count;
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    if (m_pos > m_data.size()) m_data.resize(m_pos, '\0');
    m_data.replace(m_pos, std::min<NyUInt64>(count, m_data.size() - m_pos),
                   static_cast<const char*>(buffer), count);
    m_pos += count;
  }
  const std::string& bytes() const { return m_data; }

private:
  std::string m_data;
  NyUInt64 m_pos = 0;
};
typedef NyStaticRxObject<TestMemoryStream> MemoryStream;

// Records the expressions of failed assertions while it lives.
class AssertRecorder
{
public:
  AssertRecorder()
  {
    m_previous = nySetAssertFunc(&AssertRecorder::record);
    log().clear();
  }
  ~AssertRecorder() { nySetAssertFunc(m_previous); }
  static std::vector<std::string>& log()
  {
    static std::vector<std::string> lines;
    return lines;
  }
  bool saw(const std::string& expression) const
  {
    for (const std::string& e : log())
      if (e == expression) return true;
    return false;
  }

private:
  static void record(const char* expression, const char*, int) { log().push_back(expression); }
  NyAssertFuncPtr m_previous;
};

// Little-endian byte string helpers for hand-made files.
inline void putLE(std::string& s, NyUInt32 v, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A BMP file: file header, a 40-byte (or other) information header, palette and data.
inline std::string bmpFile(NyInt32 width, NyInt32 height, int bits, NyUInt32 compression,
                           const std::string& palette, const std::string& data,
                           NyUInt32 fileSizeField = 0xFFFFFFFF, NyUInt32 headerLen = 40,
                           const std::string& headerExtra = std::string())
{
  std::string s = "BM";
  NyUInt32 offset = 14 + headerLen + static_cast<NyUInt32>(palette.size());
  putLE(s,
        fileSizeField == 0xFFFFFFFF ? offset + static_cast<NyUInt32>(data.size()) : fileSizeField,
        4);
  putLE(s, 0, 4);
  putLE(s, offset, 4);
  putLE(s, headerLen, 4);
  putLE(s, static_cast<NyUInt32>(width), 4);
  putLE(s, static_cast<NyUInt32>(height), 4);
  putLE(s, 1, 2);
  putLE(s, static_cast<NyUInt32>(bits), 2);
  putLE(s, compression, 4);
  putLE(s, 0, 4);
  putLE(s, 2835, 4);
  putLE(s, 2835, 4);
  putLE(s, 0, 4);
  putLE(s, 0, 4);
  s += headerExtra;
  s.append(headerLen - 40 - headerExtra.size(), '\0');
  return s + palette + data;
}

#endif
