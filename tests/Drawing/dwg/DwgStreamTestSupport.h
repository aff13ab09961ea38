// DwgStreamTestSupport: bit-string views of stream buffers and a file controller of a chosen
// version for tests of the DWG bit streams.
#ifndef DWG_STREAM_TEST_SUPPORT_H
#define DWG_STREAM_TEST_SUPPORT_H

#include "NyDwgFileController.h"
#include "NyDwgStream.h"
#include "NyError.h"

#include <string>

// The first `bits` bits of the array as '0' and '1'.
inline std::string bitString(const NyBinaryData& bytes, NyUInt64 bits)
{
  std::string text;
  for (NyUInt64 i = 0; i < bits && i / 8 < bytes.length(); ++i)
    text += (bytes[static_cast<NyUInt32>(i / 8)] & (0x80 >> (i % 8))) ? '1' : '0';
  return text;
}

// The bits of a pattern such as "10 0000 0001": blanks are ignored.
inline std::string bits(const std::string& pattern)
{
  std::string text;
  for (char c : pattern)
    if (c == '0' || c == '1') text += c;
  return text;
}

// The array holding the bits of a pattern (the last byte padded with zeros).
inline NyBinaryData bytesOfBits(const std::string& pattern)
{
  std::string clean = bits(pattern);
  NyBinaryData bytes;
  bytes.resize(static_cast<NyUInt32>((clean.size() + 7) / 8), 0);
  for (size_t i = 0; i < clean.size(); ++i)
    if (clean[i] == '1')
      bytes[static_cast<NyUInt32>(i / 8)] |= static_cast<NyUInt8>(0x80 >> (i % 8));
  return bytes;
}

// The result code of the error a call throws; eOk when it throws none.
template <class F> NyResult errorOf(F call)
{
  try
  {
    call();
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

// A file controller that only answers a version (and optionally a database).
class TestDwgController : public NyDwgFileController
{
public:
  explicit TestDwgController(int version = NyDb::kDHL_1015) { setDwgVersion(version, 0); }
};

#endif
