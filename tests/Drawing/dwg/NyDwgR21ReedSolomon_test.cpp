// Tests of the AC1021 Reed-Solomon codecs, the interleaved layout and the data-page checksums.
#include "NyDwgR21FileController.h"
#include "NyDwgR21ReedSolomon.h"
#include "NyError.h"

#include "DwgR21TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
const NyUInt8 kSystemPoly[8] = {1, 0, 0, 1, 0, 1, 1, 0};
const NyUInt8 kDataPoly[8] = {1, 0, 1, 1, 1, 0, 0, 0};

struct Codecs
{
  NyDwgR21ReedSolomon system, data;
  Codecs()
  {
    system.init(kSystemPoly, 8, 8);
    data.init(kDataPoly, 8, 2);
  }
};

std::vector<NyUInt8> encoded(const NyDwgR21ReedSolomon& codec, unsigned seed)
{
  std::vector<NyUInt8> block = noiseBytes(255, seed);
  codec.encodeBlock(block.data(), block.data() + codec.dataLength());
  return block;
}

// Evaluates the block as a polynomial (byte i = coefficient of x^i) at 2^e in the field given by
// the low 8 bits of the polynomial.
int evaluate(const std::vector<NyUInt8>& block, int e, int poly)
{
  auto mul = [poly](int a, int b)
  {
    int r = 0;
    while (b)
    {
      if (b & 1) r ^= a;
      a <<= 1;
      if (a & 0x100) a ^= 0x100 | poly;
      b >>= 1;
    }
    return r;
  };
  int x = 1;
  for (int i = 0; i < e; ++i)
    x = mul(x, 2);
  int v = 0;
  for (int i = 254; i >= 0; --i)
    v = mul(v, x) ^ block[i];
  return v;
}
} // namespace

TEST(R21ReedSolomon, CodecShapesAndCodewords)
{
  Codecs c;
  struct Case
  {
    const NyDwgR21ReedSolomon* codec;
    int k, parity, t, poly;
  } cases[] = {{&c.system, 239, 16, 8, 0x69}, {&c.data, 251, 4, 2, 0x1D}};
  for (const Case& k : cases)
  {
    EXPECT_EQ(k.k, k.codec->dataLength());
    EXPECT_EQ(NyUInt32(k.parity), k.codec->parityCount());
    EXPECT_EQ(k.t, k.codec->correctable());
    // Data first, parity after: the block vanishes at a, a^2, ..., a^2t.
    const std::vector<NyUInt8> block = encoded(*k.codec, 7);
    for (int e = 1; e <= k.parity; ++e)
      EXPECT_EQ(0, evaluate(block, e, k.poly)) << "k " << k.k << " root a^" << e;
    std::vector<NyUInt8> copy = block;
    k.codec->decodeBlock(copy.data());
    EXPECT_EQ(block, copy);
  }
}

TEST(R21ReedSolomon, CorrectsUpToTErrorsAndNeverInventsTheOriginalBeyond)
{
  Codecs c;
  for (const NyDwgR21ReedSolomon* codec : {&c.system, &c.data})
  {
    const int t = codec->correctable();
    for (unsigned trial = 0; trial < 60; ++trial)
    {
      const std::vector<NyUInt8> block = encoded(*codec, trial);
      const std::vector<NyUInt8> pick = noiseBytes(64, trial + 1000);
      for (int errors = 1; errors <= t + 1; ++errors)
      {
        std::vector<NyUInt8> damaged = block;
        std::vector<bool> hit(255, false);
        int placed = 0;
        for (size_t i = 0; placed < errors; ++i)
        {
          const int at = (pick[i % 64] * 7 + int(i) * 31) % 255;
          if (hit[at]) continue;
          hit[at] = true;
          damaged[at] ^= NyUInt8(1 + pick[(i + 5) % 64] % 255);
          ++placed;
        }
        std::vector<NyUInt8> work = damaged;
        codec->decodeBlock(work.data());
        if (errors <= t)
          EXPECT_EQ(block, work) << "t " << t << " trial " << trial << " errors " << errors;
        else
          // Beyond t the block is left as it was or turned into another codeword, never
          // "repaired" to data that passes for the original.
          EXPECT_NE(block, work) << "t " << t << " trial " << trial;
      }
    }
  }
}

TEST(R21ReedSolomon, InterleavedLayoutSurvivesABurst)
{
  Codecs c;
  NyDwgR21RandomGenerator random;
  random.seed(42);
  const NyUInt32 size = 2008; // 8 full data blocks
  const NyUInt32 blocks = 8;
  const std::vector<NyUInt8> data = noiseBytes(size, 5);
  std::vector<NyUInt8> coded(255 * blocks);
  rsEncodeInterleaved(coded.data(), data.data(), size, c.data, random.fillBytes());
  // Byte i of block j lies at i * blocks + j.
  EXPECT_EQ(data[3 * 251 + 10], coded[10 * blocks + 3]);
  // A burst of blocks * t consecutive bytes touches t bytes of each block.
  for (NyUInt32 i = 100; i < 100 + blocks * 2; ++i)
    coded[i] ^= 0x5A;
  std::vector<NyUInt8> back(size);
  rsDecodeInterleaved(back.data(), coded.data(), size, blocks, c.data, coded.size());
  EXPECT_EQ(data, back);

  // A short last block is completed with the fill pattern: 1 byte gives one 255-byte block.
  NyUInt8 one = 0x77;
  std::vector<NyUInt8> single(255);
  rsEncodeInterleaved(single.data(), &one, 1, c.data, random.fillBytes());
  EXPECT_EQ(0x77, single[0]);
  EXPECT_EQ(0, std::memcmp(single.data() + 1, random.fillBytes(), 250));

  // Source or destination sizes that do not fit the block count are refused.
  EXPECT_THROW(rsDecodeInterleaved(back.data(), coded.data(), size, blocks, c.data, 255 * 7),
               NyError);
  EXPECT_THROW(rsDecodeInterleaved(back.data(), coded.data(), size, 7, c.data, coded.size()),
               NyError);
}

TEST(R21ReedSolomon, PageChecksums)
{
  struct Case
  {
    const char* text;
    NyUInt32 data;
    NyUInt64 stored;
  } cases[] = {
      {"abc", 0x42B76BE0u, 0xF11B441500DF7C0CULL},
      {"abcdefgh", 0x043AC1CFu, 0x92AA9CB9ECBD4D87ULL},
  };
  for (const Case& k : cases)
  {
    const NyUInt8* p = reinterpret_cast<const NyUInt8*>(k.text);
    const NyUInt64 n = std::strlen(k.text);
    EXPECT_EQ(k.data, pageDataChecksum(p, n, 0)) << k.text;
    EXPECT_EQ(k.stored, pageStoredCrc(p, n, 0)) << k.text;
  }
  // Empty input: the starting value itself, unreduced.
  EXPECT_EQ(NyUInt32(5 * 214013u + 2531011u), pageDataChecksum(nullptr, 0, 5));
  // Long input crosses the reduction points; the sums must not overflow.
  std::vector<NyUInt8> ff(100000, 0xFF);
  const NyUInt32 sum = pageDataChecksum(ff.data(), ff.size(), 0xFFFF);
  EXPECT_LT(sum & 0xFFFF, 65521u);
  EXPECT_LT(sum >> 16, 65521u);
  // The group byte order matters: swapping two bytes of a group changes the result.
  std::vector<NyUInt8> a = noiseBytes(16, 1), b = a;
  std::swap(b[0], b[1]);
  EXPECT_NE(pageStoredCrc(a.data(), 16, 0), pageStoredCrc(b.data(), 16, 0));
}
