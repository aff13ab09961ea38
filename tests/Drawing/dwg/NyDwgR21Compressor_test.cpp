// Tests of the AC1021 page codec: byte forms of runs and matches, round trips, malformed input.
#include "NyDwgR21Compressor.h"
#include "NyError.h"

#include "DwgR21TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
std::vector<NyUInt8> compressed(NyDwgR21Compressor& codec, const std::vector<NyUInt8>& in)
{
  NyBinaryData out;
  codec.compress(in.data(), NyUInt32(in.size()), out);
  return std::vector<NyUInt8>(out.getPtr(), out.getPtr() + out.length());
}

std::vector<NyUInt8> decompressed(NyDwgR21Compressor& codec, const std::vector<NyUInt8>& stream,
                                  size_t size)
{
  std::vector<NyUInt8> out(size + 1, 0xEE);
  codec.decompress(stream.data(), NyUInt32(stream.size()), out.data(), NyUInt32(size));
  EXPECT_EQ(0xEE, out[size]) << "decoder wrote past the output size";
  out.resize(size);
  return out;
}

// The bytes of the length code of a first literal run of n bytes (n >= 8).
size_t lengthCodeSize(size_t n)
{
  if (n < 8) return 4;
  if (n < 23) return 1;
  if (n < 278) return 2;
  return 4 + 2 * ((n - 278) / 65535);
}

class R21Compressor : public ::testing::Test
{
protected:
  std::unique_ptr<NyDwgR21Compressor> codec{new NyDwgR21Compressor};
};
} // namespace

TEST_F(R21Compressor, LiteralOrderIsAPermutationUndoneByTheReader)
{
  for (NyUInt32 n = 1; n <= 70; ++n)
  {
    std::vector<NyUInt8> plain(n), stored(n, 0xEE), back(n);
    for (NyUInt32 i = 0; i < n; ++i)
      plain[i] = NyUInt8(i);
    NyDwgR21Compressor::storeLiterals(stored.data(), plain.data(), n);
    std::vector<bool> seen(n, false);
    for (NyUInt8 b : stored)
    {
      ASSERT_LT(b, n) << "length " << n;
      EXPECT_FALSE(seen[b]) << "length " << n << " stores byte " << int(b) << " twice";
      seen[b] = true;
    }
    NyDwgR21Compressor::loadLiterals(back.data(), stored.data(), n);
    EXPECT_EQ(plain, back) << "length " << n;
  }
  // Spot checks of the reader's table: plain byte i comes from the listed stored index.
  const NyUInt8 stored31[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  NyUInt8 plain31[31];
  NyDwgR21Compressor::loadLiterals(plain31, stored31, 31);
  const NyUInt8 expect31[31] = {30, 26, 27, 28, 29, 18, 19, 20, 21, 22, 23, 24, 25, 10, 11, 12,
                                13, 14, 15, 16, 17, 2,  3,  4,  5,  6,  7,  8,  9,  1,  0};
  EXPECT_EQ(0, std::memcmp(plain31, expect31, 31));
  NyUInt8 plain6[6];
  NyDwgR21Compressor::loadLiterals(plain6, stored31, 6);
  const NyUInt8 expect6[6] = {5, 1, 2, 3, 4, 0};
  EXPECT_EQ(0, std::memcmp(plain6, expect6, 6));
}

TEST_F(R21Compressor, ShortInputsUseTheStartForm)
{
  struct Case
  {
    std::vector<NyUInt8> in, out;
  } cases[] = {
      {{0x41}, {0x20, 0, 0, 1, 0x41}},
      {{0x41, 0x42}, {0x20, 0, 0, 2, 0x42, 0x41}},
      {{0x41, 0x42, 0x43}, {0x20, 0, 0, 3, 0x43, 0x42, 0x41}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.out, compressed(*codec, c.in)) << "input of " << c.in.size() << " bytes";
    EXPECT_EQ(c.in, decompressed(*codec, c.out, c.in.size()));
  }
  EXPECT_TRUE(compressed(*codec, {}).empty());
}

TEST_F(R21Compressor, LiteralRunLengthCodes)
{
  struct Case
  {
    size_t n;
    std::vector<NyUInt8> prefix;
  } cases[] = {
      {8, {0x00}},
      {22, {0x0E}},
      {23, {0x0F, 0x00}},
      {277, {0x0F, 0xFE}},
      {278, {0x0F, 0xFF, 0x00, 0x00}},
      {278 + 65534, {0x0F, 0xFF, 0xFE, 0xFF}},
      {278 + 65535, {0x0F, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases)
  {
    const std::vector<NyUInt8> in = uniqueBytes(c.n);
    const std::vector<NyUInt8> out = compressed(*codec, in);
    ASSERT_EQ(c.prefix.size() + c.n, out.size()) << c.n << " literals: a match was found";
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), out.begin())) << c.n << " literals";
    EXPECT_EQ(in, decompressed(*codec, out, in.size())) << c.n << " literals";
  }
}

// Input: d unique bytes, then a copy of their first `length` bytes (and, when `second` is set,
// 15 bytes copied from offset 101 right after the first match). The first match is the expected
// form; `after` holds the bytes expected right after it.
TEST_F(R21Compressor, MatchForms)
{
  struct Case
  {
    size_t d, length;
    bool second;
    std::vector<NyUInt8> match;
    std::vector<NyUInt8> after;
  } cases[] = {
      {200, 15, false, {0xF7, 0x60}, {}},              // 2-byte form, length 15 after literals
      {200, 14, false, {0xE7, 0x60}, {}},              // 2-byte form
      {5000, 10, false, {0x17, 0x87, 0x98}, {}},       // medium form, distance above 512
      {200, 34, false, {0x0F, 0xC7, 0x00}, {}},        // long form, no bit 7
      {200, 35, false, {0x00, 0xC7, 0x80}, {}},        // long form with bit 7
      {300, 255, false, {0x27, 0x2C, 0x01, 0xF8}, {}}, // 4-byte form carries the distance
      {300, 256, false, {0x28, 0x2B, 0x01, 0x00, 0x00}, {}},   // 5-byte form
      {10000, 20, false, {0x24, 0x10, 0x27, 0x10}, {}},        // far match needs a 4th equal byte
      {65535, 4, false, {0x24, 0xFF, 0xFF, 0x00}, {}},         // largest distance
      {200, 20, true, {0x01, 0xC7, 0x00}, {0x1C, 0x76, 0x00}}, // 15 after a match: medium form
  };
  for (const Case& c : cases)
  {
    std::vector<NyUInt8> in = uniqueBytes(c.d);
    in.insert(in.end(), in.begin(), in.begin() + c.length);
    if (c.second) in.insert(in.end(), in.begin() + 101, in.begin() + 116);
    const std::vector<NyUInt8> out = compressed(*codec, in);
    const size_t at = lengthCodeSize(c.d) + c.d;
    std::vector<NyUInt8> expected = c.match;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    ASSERT_EQ(at + expected.size(), out.size()) << "distance " << c.d << " length " << c.length;
    EXPECT_EQ(expected, std::vector<NyUInt8>(out.begin() + at, out.end()))
        << "distance " << c.d << " length " << c.length;
    EXPECT_EQ(in, decompressed(*codec, out, in.size()));
  }
  // A repeat at distance 65536 is out of reach: everything stays literal.
  std::vector<NyUInt8> far = uniqueBytes(65536);
  far.insert(far.end(), far.begin(), far.begin() + 4);
  EXPECT_EQ(lengthCodeSize(far.size()) + far.size(), compressed(*codec, far).size());
}

TEST_F(R21Compressor, SelfOverlappingRepeat)
{
  const std::vector<NyUInt8> stream = {0x20, 0, 0, 1, 'A', 0x24, 0x01, 0x00, 0x60};
  EXPECT_EQ(std::vector<NyUInt8>(101, 'A'), decompressed(*codec, stream, 101));
  const std::vector<NyUInt8> runs(5000, 'Z');
  const std::vector<NyUInt8> out = compressed(*codec, runs);
  EXPECT_LT(out.size(), 20u);
  EXPECT_EQ(runs, decompressed(*codec, out, runs.size()));
}

TEST_F(R21Compressor, RoundTripsEveryLengthAndKindOfData)
{
  std::vector<size_t> sizes;
  for (size_t n = 1; n <= 80; ++n)
    sizes.push_back(n);
  for (size_t n : {255u, 256u, 4096u, 65791u + 32 + 5, 200000u})
    sizes.push_back(n);
  for (size_t n : sizes)
  {
    std::vector<NyUInt8> noise = noiseBytes(n, unsigned(n));
    std::vector<NyUInt8> text(n);
    for (size_t i = 0; i < n; ++i)
      text[i] = "the quick brown fox jumps "[(i * 7 + i / 13) % 26];
    std::vector<NyUInt8> mixed = noise;
    for (size_t i = 0; i + 40 < n; i += 97)
      std::copy(noise.begin(), noise.begin() + 40, mixed.begin() + i + 1);
    for (const auto* in : {&noise, &text, &mixed})
    {
      const std::vector<NyUInt8> out = compressed(*codec, *in);
      ASSERT_EQ(*in, decompressed(*codec, out, n)) << "length " << n;
    }
  }
}

TEST_F(R21Compressor, OutputOneByteTooSmallIsInvalidInput)
{
  for (size_t n : {5u, 40u, 1000u})
  {
    std::vector<NyUInt8> in = noiseBytes(n, 3);
    for (size_t i = n / 2; i < n; ++i)
      in[i] = in[i - n / 2];
    const std::vector<NyUInt8> out = compressed(*codec, in);
    std::vector<NyUInt8> buffer(n - 1);
    EXPECT_EQ(eInvalidInput, errorOf(
                                 [&] {
                                   codec->decompress(out.data(), NyUInt32(out.size()),
                                                     buffer.data(), NyUInt32(n - 1));
                                 }))
        << "length " << n;
  }
}

TEST_F(R21Compressor, MalformedStreamsAreRejectedWithinTheirBuffers)
{
  struct Case
  {
    const char* what;
    std::vector<NyUInt8> stream;
  } cases[] = {
      {"start form cut short", {0x20, 0, 0}},
      {"start form without literals", {0x20, 0, 0, 0, 0x41}},
      {"first byte is a match", {0x31, 0x00}},
      {"literal run past the input", {0x05, 1, 2, 3}},
      {"extended run code cut short", {0x0F, 0xFF, 0xFF}},
      {"match operands cut short", {0x20, 0, 0, 1, 'A', 0x10}},
      {"match reaching before the output", {0x20, 0, 0, 1, 'A', 0x30, 0x08}},
      {"4-byte match with distance 0", {0x20, 0, 0, 1, 'A', 0x23, 0, 0, 0}},
  };
  for (const Case& c : cases)
  {
    // Exact-size copies, so that a read past the end would leave the buffer.
    std::unique_ptr<NyUInt8[]> in(new NyUInt8[c.stream.size()]);
    std::copy(c.stream.begin(), c.stream.end(), in.get());
    std::vector<NyUInt8> out(64);
    EXPECT_EQ(
        eDwgObjectImproperlyRead,
        errorOf([&] { codec->decompress(in.get(), NyUInt32(c.stream.size()), out.data(), 64); }))
        << c.what;
  }
  // Random garbage never reads or writes outside the buffers and fails only with the codec's
  // own errors.
  for (unsigned seed = 0; seed < 3000; ++seed)
  {
    std::vector<NyUInt8> garbage = noiseBytes(1 + seed % 61, seed);
    std::vector<NyUInt8> out(300);
    const NyResult r = errorOf(
        [&] { codec->decompress(garbage.data(), NyUInt32(garbage.size()), out.data(), 300); });
    EXPECT_TRUE(r == eOk || r == eInvalidInput || r == eDwgObjectImproperlyRead)
        << "seed " << seed << " gave " << int(r);
  }
}
