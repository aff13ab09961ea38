// DwgR21TestSupport: a growable in-memory byte stream, input generators and the real AC1021
// drawing for the tests of the AC1021 container.
#ifndef DWG_R21_TEST_SUPPORT_H
#define DWG_R21_TEST_SUPPORT_H

#include "NyError.h"
#include "NyStreamBuf.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A stream over a std::vector that grows on writing; reads past the end raise eEndOfFile.
class GrowStream : public NyStreamBuf
{
public:
  std::vector<NyUInt8> bytes;
  NyUInt64 pos = 0;

  NyUInt64 length() override { return bytes.size(); }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    NyUInt64 base = origin == 0 ? 0 : origin == 1 ? pos : bytes.size();
    NyUInt64 target = base + NyUInt64(offset);
    if (target > bytes.size()) throw NyError(eEndOfFile);
    return pos = target;
  }
  NyUInt64 tell() override { return pos; }
  bool isEof() override { return pos >= bytes.size(); }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (pos + count > bytes.size()) throw NyError(eEndOfFile);
    if (count) std::memcpy(buffer, bytes.data() + pos, count);
    pos += count;
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    if (pos + count > bytes.size()) bytes.resize(pos + count);
    if (count) std::memcpy(bytes.data() + pos, buffer, count);
    pos += count;
  }
};

// n bytes in which every 3-byte window differs from every other (and so do the compressor's
// hash keys of those windows): big-endian 16-bit counters with a high byte below 255.
inline std::vector<NyUInt8> uniqueBytes(size_t n)
{
  std::vector<NyUInt8> v;
  v.reserve(n + 1);
  for (unsigned i = 0; v.size() < n; ++i)
  {
    v.push_back(NyUInt8(i >> 8));
    v.push_back(NyUInt8(i & 0xFF));
  }
  v.resize(n);
  return v;
}

// Deterministic pseudo-random bytes.
inline std::vector<NyUInt8> noiseBytes(size_t n, unsigned seed)
{
  std::vector<NyUInt8> v(n);
  NyUInt32 x = seed * 2654435761u + 12345u;
  for (auto& b : v)
  {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = NyUInt8(x >> 24);
  }
  return v;
}

// The real AC1021 drawing, or an empty path when the shared data folder is absent.
inline std::string exampleDrawing2007()
{
  std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2007.dwg";
  std::ifstream probe(path, std::ios::binary);
  return probe ? path : std::string();
}

inline std::vector<NyUInt8> readWholeFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<NyUInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#endif
