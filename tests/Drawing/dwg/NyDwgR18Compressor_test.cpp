// Tests of the paged-file page codec: exact encodings, round trips, every opcode form,
// malformed streams, and the seeded Adler-32.
#include "NyDwgR18Compressor.h"
#include "NyError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
typedef std::vector<NyUInt8> Bytes;

Bytes compress(const Bytes& in)
{
  NyDwgR18Compressor codec;
  NyBinaryData out;
  codec.compress(in.empty() ? nullptr : in.data(), NyUInt32(in.size()), out);
  return Bytes(out.begin(), out.end());
}

Bytes decompress(const Bytes& in, size_t size, NyUInt8 fill = 0xEE)
{
  NyDwgR18Compressor codec;
  Bytes out(size, fill);
  codec.decompress(in.data(), NyUInt32(in.size()), out.data(), NyUInt32(out.size()));
  return out;
}

NyResult decodeError(const Bytes& in, size_t size)
{
  try
  {
    decompress(in, size);
  }
  catch (const NyError& e)
  {
    return e.code();
  }
  return eOk;
}

Bytes text(const std::string& s)
{
  return Bytes(s.begin(), s.end());
}

Bytes randomBytes(size_t n, unsigned seed)
{
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b)
    x = NyUInt8(gen());
  return b;
}

// The matches of a compressed stream, as (offset, length), found by walking its opcodes.
struct Match
{
  NyUInt32 offset, length;
  NyUInt8 opcode;
};
std::vector<Match> matchesOf(const Bytes& s)
{
  std::vector<Match> result;
  size_t i = 0;
  auto count = [&](NyUInt32 base)
  {
    NyUInt32 n = base;
    while (s[i] == 0)
      n += 255, ++i;
    return n + s[i++];
  };
  NyUInt32 carrier = 0;
  for (;;)
  {
    NyUInt32 lit = carrier;
    if (!lit && s[i] < 0x10)
    {
      NyUInt8 b = s[i++];
      lit = b ? b + 3 : count(18);
    }
    i += lit;
    NyUInt8 op = s[i++];
    if (op == 0x11) return result;
    Match m{0, 0, op};
    if (op >= 0x40)
    {
      m.length = (op >> 4) - 1;
      m.offset = (((op >> 2) & 3) | (s[i] << 2)) + 1;
      carrier = op & 3;
      ++i;
    }
    else
    {
      bool medium = op >= 0x20;
      NyUInt32 field = medium ? (op & 0x1F) : (op & 7);
      m.length = (field ? field : count(medium ? 31 : 7)) + 2;
      NyUInt32 b1 = s[i++], b2 = s[i++];
      m.offset = medium ? ((b2 << 6) | (b1 >> 2)) + 1
                        : ((b2 << 6) | (b1 >> 2) | ((op & 8u) << 11)) + 0x4000;
      carrier = b1 & 3;
    }
    result.push_back(m);
  }
}
} // namespace

TEST(NyDwgR18Compressor, ExactEncodings)
{
  Bytes alphabet = text("abcdefghijklmnopqrstuvwxyz");
  Bytes alphabetOut = {0x00, 0x08};
  alphabetOut.insert(alphabetOut.end(), alphabet.begin(), alphabet.end());
  alphabetOut.insert(alphabetOut.end(), {0x11, 0x00, 0x00});
  std::string abcd;
  for (int i = 0; i < 9; ++i)
    abcd += "abcd";

  struct Case
  {
    const char* name;
    Bytes input, expected;
  } cases[] = {
      {"empty", {}, {0x11, 0x00, 0x00}},
      {"alphabet: one extended literal run", alphabet, alphabetOut},
      {"64 zeros: 5 literals and a medium match of 59 at offset 1",
       Bytes(64, 0),
       {0x02, 0, 0, 0, 0, 0, 0x20, 0x1A, 0x00, 0x00, 0x11, 0x00, 0x00}},
      {"abcd x 9: 8 literals and a medium match of 28 at offset 4",
       text(abcd),
       {0x05, 'a', 'b', 'c', 'd', 'a', 'b', 'c', 'd', 0x3A, 0x0C, 0x00, 0x11, 0x00, 0x00}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(compress(c.input), c.expected) << c.name;
    EXPECT_EQ(decompress(c.expected, c.input.size()), c.input) << c.name;
  }
}

TEST(NyDwgR18Compressor, ShortInputsAreOneLiteralRun)
{
  // Nothing up to 23 bytes is searched, however repetitive.
  for (size_t n = 4; n <= 23; ++n)
  {
    Bytes in(n, 'x');
    Bytes out = compress(in);
    size_t head = n <= 18 ? 1 : 2;
    ASSERT_EQ(out.size(), head + n + 3) << n;
    EXPECT_EQ(out[0], n <= 18 ? NyUInt8(n - 3) : 0) << n;
    EXPECT_EQ(decompress(out, n), in) << n;
  }
  // Inputs of 1 to 3 bytes can only travel in the leading-run form.
  for (size_t n = 1; n <= 3; ++n)
  {
    Bytes in(n, 'y');
    Bytes out = compress(in);
    EXPECT_EQ(out[0], 0x11 + n);
    EXPECT_EQ(decompress(out, n), in) << n;
  }
}

TEST(NyDwgR18Compressor, RoundTrips)
{
  Bytes repetitive;
  for (int i = 0; i < 40000; ++i)
    repetitive.push_back(NyUInt8((i % 7) * (i % 13)));
  Bytes textLike;
  const std::string words[] = {"LINE ", "CIRCLE ", "AcDbEntity ", "layer0 ", "\x01\x02\x03 "};
  std::mt19937 gen(7);
  while (textLike.size() < 29696)
  {
    const std::string& w = words[gen() % 5];
    textLike.insert(textLike.end(), w.begin(), w.end());
  }
  Bytes mixed = randomBytes(60000, 3);
  for (size_t i = 20000; i < 60000; i += 97)
    std::copy(mixed.begin() + (i - 20000), mixed.begin() + (i - 20000) + 40, mixed.begin() + i);

  struct Case
  {
    const char* name;
    Bytes input;
  } cases[] = {
      {"random page", randomBytes(0x7400, 1)},
      {"random, odd size", randomBytes(1234, 2)},
      {"repetitive", repetitive},
      {"text-like page", textLike},
      {"zeros page", Bytes(0x7400, 0)},
      {"random with far repeats", mixed},
      {"24 bytes, first searched size", randomBytes(24, 5)},
  };
  for (const Case& c : cases)
  {
    Bytes packed = compress(c.input);
    EXPECT_EQ(decompress(packed, c.input.size()), c.input) << c.name;
  }
}

TEST(NyDwgR18Compressor, MatchDistanceSelectsTheOpcodeForm)
{
  // A 40-byte pattern in random data, repeated exactly `distance` bytes later.
  struct Case
  {
    NyUInt32 distance;
    NyUInt32 length; // pattern length
    bool found;
    NyUInt8 opMin, opMax;
  } cases[] = {
      {1024, 14, true, 0x40, 0xFF},  {1025, 14, true, 0x20, 0x3F},  {16384, 40, true, 0x20, 0x3F},
      {16385, 40, true, 0x10, 0x1F}, {49151, 40, true, 0x10, 0x1F}, {49152, 40, false, 0, 0},
  };
  for (const Case& c : cases)
  {
    Bytes in = randomBytes(c.distance + 200, c.distance);
    Bytes pattern = randomBytes(c.length, 99);
    std::copy(pattern.begin(), pattern.end(), in.begin() + 50);
    std::copy(pattern.begin(), pattern.end(), in.begin() + 50 + c.distance);
    Bytes packed = compress(in);
    ASSERT_EQ(decompress(packed, in.size()), in) << c.distance;
    bool found = false;
    for (const Match& m : matchesOf(packed))
    {
      if (m.offset != c.distance) continue;
      found = true;
      EXPECT_EQ(m.length, c.length) << c.distance;
      EXPECT_GE(m.opcode, c.opMin) << c.distance;
      EXPECT_LE(m.opcode, c.opMax) << c.distance;
    }
    EXPECT_EQ(found, c.found) << "distance " << c.distance;
  }
}

TEST(NyDwgR18Compressor, DecodesEveryLengthForm)
{
  auto withEnd = [](Bytes b)
  {
    b.insert(b.end(), {0x11, 0x00, 0x00});
    return b;
  };
  struct Case
  {
    const char* name;
    Bytes stream;
    Bytes expected;
  } cases[] = {
      // 4 literals, medium 0x3F: length 33 at offset 1.
      {"medium length 33", withEnd({0x01, 'a', 'b', 'c', 'd', 0x3F, 0x00, 0x00}),
       text("abcd" + std::string(33, 'd'))},
      {"medium length 34", withEnd({0x01, 'a', 'b', 'c', 'd', 0x20, 0x01, 0x00, 0x00}),
       text("abcd" + std::string(34, 'd'))},
      {"medium long count 255 (0xFF): length 288",
       withEnd({0x01, 'a', 'b', 'c', 'd', 0x20, 0xFF, 0x00, 0x00}),
       text("abcd" + std::string(288, 'd'))},
      {"medium long count 256 (0x00 0x01): length 289",
       withEnd({0x01, 'a', 'b', 'c', 'd', 0x20, 0x00, 0x01, 0x00, 0x00}),
       text("abcd" + std::string(289, 'd'))},
      {"literal run 18",
       withEnd({0x0F, 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a',
                'a', 'a', 'a'}),
       Bytes(18, 'a')},
      {"short match with carried literals",
       // 4 literals, short match len 3 offset 4 carrying 2 literals, then "XY".
       withEnd({0x01, 'a', 'b', 'c', 'd', NyUInt8((4 << 4) | (3 << 2) | 2), 0x00, 'X', 'Y'}),
       text("abcdabcXY")},
      // 0x4C: short match of 3 at offset 4.
      {"leading run form", withEnd({0x12 + 3, 'a', 'b', 'c', 'd', 0x4C, 0x00}), text("abcdabc")},
      {"no end marker", {0x01, 'a', 'b', 'c', 'd', 0x4C, 0x00}, text("abcdabc")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decompress(c.stream, c.expected.size()), c.expected) << c.name;

  // Literal run of 19 (0x00 0x01), then far matches of length 9 (single byte) and 10 (0x10 or
  // 0x18 and a long count), built on a 0x4000-byte output.
  Bytes lit19 = randomBytes(19, 11);
  Bytes s = {0x00, 0x01};
  s.insert(s.end(), lit19.begin(), lit19.end());
  Bytes out = decompress(withEnd(s), 19);
  EXPECT_EQ(out, lit19);

  Bytes big = randomBytes(0x4000 + 30, 12);
  Bytes stream = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // 0x4000 + 10 literals: the 0x00 marker, then 64 further zeros: 18 + 255 * 64 + n = 16394
  // gives n = 56.
  stream.push_back(0x00);
  stream.push_back(56);
  stream.insert(stream.end(), big.begin(), big.begin() + 0x4000 + 10);
  // Far, length 9, offset 0x4000 + 10: o = 10 -> B1 = 10 << 2, B2 = 0.
  stream.insert(stream.end(), {0x17, NyUInt8(10 << 2), 0x00});
  // Far, length 10 (0x10 and count 1), offset 0x4000 + 19.
  stream.insert(stream.end(), {0x10, 0x01, NyUInt8(19 << 2), 0x00, 0x11, 0x00, 0x00});
  Bytes expect(big.begin(), big.begin() + 0x4000 + 10);
  for (int i = 0; i < 9; ++i)
    expect.push_back(expect[expect.size() - (0x4000 + 10)]);
  for (int i = 0; i < 10; ++i)
    expect.push_back(expect[expect.size() - (0x4000 + 19)]);
  EXPECT_EQ(decompress(stream, expect.size()), expect);
}

TEST(NyDwgR18Compressor, MalformedStreamsFailInsideTheBuffers)
{
  struct Case
  {
    const char* name;
    Bytes stream;
    size_t outSize;
    NyResult expected;
  } cases[] = {
      {"cut inside a match's offset bytes",
       {0x01, 'a', 'b', 'c', 'd', 0x20, 0x01, 0x00},
       64,
       eDwgObjectImproperlyRead},
      {"cut inside a short match", {0x01, 'a', 'b', 'c', 'd', 0x40}, 64, eDwgObjectImproperlyRead},
      {"cut inside a long count",
       {0x01, 'a', 'b', 'c', 'd', 0x20, 0x00, 0x00},
       64,
       eDwgObjectImproperlyRead},
      {"opcode 0x05 after a literal run",
       {0x01, 'a', 'b', 'c', 'd', 0x05, 0, 0},
       64,
       eDwgObjectImproperlyRead},
      {"literal run longer than the input", {0x05, 'a', 'b', 'c'}, 64, eDwgObjectImproperlyRead},
      {"literal run longer than the output",
       {0x05, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'},
       4,
       eDwgObjectImproperlyRead},
      {"match reaching before the output",
       {0x01, 'a', 'b', 'c', 'd', 0x40, 0x02, 0x11, 0, 0},
       64,
       eDwgObjectImproperlyRead},
      {"match running past the output",
       {0x01, 'a', 'b', 'c', 'd', 0xF0, 0x00, 0x11, 0, 0},
       10,
       eDwgObjectImproperlyRead},
      {"far match before the output",
       {0x01, 'a', 'b', 'c', 'd', 0x12, 0x00, 0x00},
       64,
       eDwgObjectImproperlyRead},
      {"opcode with the output full",
       {0x01, 'a', 'b', 'c', 'd', 0x40, 0x00, 0x11, 0, 0},
       4,
       eInvalidInput},
      {"leading run longer than the output", {0x20, 'a', 'b'}, 4, eInvalidInput},
      {"huge extended literal count", Bytes(1000, 0), 64, eDwgObjectImproperlyRead},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decodeError(c.stream, c.outSize), c.expected) << c.name;

  // Not errors: nothing is decoded from a leading run that does not fit the input, nor from
  // fewer than 3 bytes without one.
  EXPECT_EQ(decompress({0x16, 'a', 'b'}, 8), Bytes(8, 0xEE));
  EXPECT_EQ(decompress({0x01, 'a'}, 8), Bytes(8, 0xEE));
  EXPECT_EQ(decompress({}, 8), Bytes(8, 0xEE));

  // Random garbage never reads or writes outside the buffers (run under a sanitizer too).
  for (unsigned seed = 0; seed < 300; ++seed)
  {
    Bytes junk = randomBytes(1 + seed % 200, seed);
    try
    {
      decompress(junk, seed % 300);
    }
    catch (const NyError& e)
    {
      EXPECT_TRUE(e.code() == eDwgObjectImproperlyRead || e.code() == eInvalidInput) << e.code();
    }
  }
}

TEST(NyDwgR18Compressor, BinaryDataForms)
{
  NyDwgR18Compressor codec;
  Bytes in = randomBytes(5000, 8);
  for (size_t i = 2500; i < 5000; ++i)
    in[i] = in[i - 2500];
  NyBinaryData input;
  for (NyUInt8 b : in)
    input.append(b);
  NyBinaryData packed, unpacked;
  codec.compress(input, packed);
  EXPECT_LT(packed.length(), 3000u);
  NyBinaryData shared = unpacked; // the output array is detached before decoding
  codec.decompress(packed, unpacked, NyUInt32(in.size()));
  EXPECT_EQ(Bytes(unpacked.begin(), unpacked.end()), in);
  EXPECT_TRUE(shared.isEmpty());
}

TEST(NyDwgR18Checksum, SeededAdler32)
{
  Bytes wiki = text("Wikipedia");
  EXPECT_EQ(nyDwgR18Checksum(1, wiki.data(), NyUInt32(wiki.size())), 0x11E60398u);
  EXPECT_EQ(nyDwgR18Checksum(0x12345678, nullptr, 0), 0x12345678u);
  EXPECT_EQ(nyDwgR18Checksum(0, text("a").data(), 1), 0x00610061u);

  // Longer than a 5552-byte block, and all 0xFF to push the sums to their limits: the value
  // equals feeding the data in pieces, each result seeding the next.
  for (const Bytes& data : {Bytes(20000, 0xFF), randomBytes(20000, 4)})
  {
    NyUInt32 whole = nyDwgR18Checksum(0, data.data(), NyUInt32(data.size()));
    NyUInt32 pieces = 0;
    for (size_t at = 0; at < data.size(); at += 777)
      pieces = nyDwgR18Checksum(pieces, data.data() + at,
                                NyUInt32(std::min<size_t>(777, data.size() - at)));
    EXPECT_EQ(whole, pieces);
    // Reference: per-byte reduction.
    NyUInt32 a = 0, b = 0;
    for (NyUInt8 x : data)
      a = (a + x) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(whole, (b << 16) | a);
  }
}
