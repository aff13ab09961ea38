// Tests of the AC1021 file controller: CRC-64s and seeds, the filler generator, the header
// block, system pages, page table and maps, on hand-made files and on a real drawing.
#include "NyDbFileNames.h"
#include "NyDwgR21FileController.h"
#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyFlatMemStream.h"

#include "DwgR21TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const NyUInt8* text(const char* s)
{
  return reinterpret_cast<const NyUInt8*>(s);
}

// The data area of a header block built by hand: prefix, the stored bytes under the given size
// word, then zeros; coded into the 1024-byte block.
std::vector<NyUInt8> headerBlock(const std::vector<NyUInt8>& stored, NyUInt64 sizeWord,
                                 NyUInt64 storedCrc, bool preRelease = false)
{
  NyDwgR21ReedSolomon codec;
  const NyUInt8 poly[8] = {1, 0, 0, 1, 0, 1, 1, 0};
  codec.init(poly, 8, 8);
  std::vector<NyUInt8> area(717, 0);
  auto put = [&](size_t at, NyUInt64 v)
  {
    for (int i = 0; i < 8; ++i)
      area[at + i] = NyUInt8(v >> (8 * i));
  };
  const NyUInt64 random = 0x0123456789ABCDEFULL;
  NyUInt8 pre[16];
  for (int i = 0; i < 8; ++i)
  {
    pre[i] = NyUInt8(random >> (8 * i));
    const NyUInt64 rot = (random << (random % 32)) | (random >> (64 - random % 32));
    pre[8 + i] = NyUInt8(rot >> (8 * i));
  }
  if (preRelease)
  {
    // Pre-release form: random, check over the random word twice, size, CRC.
    std::memcpy(pre + 8, pre, 8);
    put(0, random);
    put(8, crc64Lsb(pre, 16, 0x4211F0F5FFA5216CULL));
    put(16, sizeWord);
    put(24, storedCrc);
  }
  else
  {
    put(0, crc64Msb(pre, 16, 0x4211F0F5FFA5216CULL));
    put(8, random);
    put(16, storedCrc);
    put(24, sizeWord);
  }
  std::copy(stored.begin(), stored.end(), area.begin() + 32);
  std::vector<NyUInt8> block(1024, 0);
  std::vector<NyUInt8> fill(512, 0);
  rsEncodeInterleaved(block.data(), area.data(), 717, codec, fill.data());
  return block;
}
} // namespace

TEST(R21Crc, KnownValues)
{
  struct Case
  {
    const char* what;
    NyUInt64 got, expected;
  } cases[] = {
      {"msb abc", crc64Msb(text("abc"), 3, 0), 0x99AFE5CB65F1F7AAULL},
      {"msb abcdefgh", crc64Msb(text("abcdefgh"), 8, 0), 0x7F060438CA3EFBB2ULL},
      {"lsb abc", crc64Lsb(text("abc"), 3, 0), 0x4431BB39B27363A7ULL},
      {"lsb abcdefgh", crc64Lsb(text("abcdefgh"), 8, 0), 0x2C02D51F031A9258ULL},
      {"msb empty", crc64Msb(nullptr, 0, 0x1234), ~NyUInt64(0x1234)},
      {"lsb empty", crc64Lsb(nullptr, 0, 0x1234), 0x1234},
      {"lcgSeedA(0)", lcgSeedA(0), 0xE1D87185FFD9613CULL},
      {"lcgSeedA(232)", lcgSeedA(232), 0xD51A295DFCE3C3F4ULL},
      {"lcgSeedB(272)", lcgSeedB(272), 0xFC61189A45A9E6E5ULL},
      {"spreadBits(0x3FF, 0)", spreadBits(0x3FF, 0), 0x0820820820820820ULL},
      {"spreadBits(1, 0)", spreadBits(1, 0), 0x0800000000000000ULL},
      {"spreadBits(0x200, 0)", spreadBits(0x200, 0), 0x20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, c.got) << c.what << std::hex << ": got 0x" << c.got;

  const std::vector<NyUInt8> words = noiseBytes(8 * 64, 9);
  for (NyUInt64 v = 0; v < 1024; v += 37)
    for (int i = 0; i < 64; ++i)
    {
      NyUInt64 w;
      std::memcpy(&w, words.data() + 8 * i, 8);
      ASSERT_EQ(v, gatherBits(spreadBits(v, w))) << "value " << v << " word " << i;
    }
}

TEST(R21RandomGenerator, SeedTableAndPairs)
{
  NyDwgR21RandomGenerator g;
  g.seed(0x0000000200000001ULL);
  // words[0] and words[1] come from the seed's halves; fillBytes starts with them.
  NyUInt32 first[2];
  std::memcpy(first, g.fillBytes(), 8);
  EXPECT_EQ(1u * 214013u + 2531011u, first[0]);
  EXPECT_EQ(2u * 214013u + 2531011u, first[1]);
  const NyUInt32 w2 = 1812433253u * (first[1] ^ (first[1] >> 30)) + 2;
  NyUInt32 third;
  std::memcpy(&third, g.fillBytes() + 8, 4);
  EXPECT_EQ(w2, third);
  // Pairs are read from index 130 on (128 words went to the filler) and wrap to the start.
  NyDwgR21RandomGenerator h;
  h.seed(0x0000000200000001ULL);
  NyUInt64 last = 0;
  for (int i = 0; i < 247; ++i)
    last = h.nextPair();
  EXPECT_EQ(NyUInt64(first[0]) | (NyUInt64(first[1]) << 32), h.nextPair());
  (void)last;
}

TEST(R21HeaderBlock, WrittenHeaderReadsBackAndSurvivesDamage)
{
  NyStaticRxObject<GrowStream> file;
  file.bytes.assign(0x480 + 64, 0xAB);
  file.pos = file.bytes.size();
  NyDwgR21FileController w;
  w.setFileStream(&file);
  w.setVersion(27, 0);
  w.header().pagesMapOffset = 0x1234;
  w.header().maxPageId = 77;
  w.header().sectionsMapId = 5;
  w.writeHeaderBlock();
  ASSERT_EQ(0x480u + 64 + 0x400, file.bytes.size());
  EXPECT_EQ(0, std::memcmp(file.bytes.data() + 0x80, file.bytes.data() + 0x480 + 64, 0x400))
      << "the trailing copy equals the block at 0x80";

  NyDwgR21FileController r;
  r.setFileStream(&file);
  r.setVersion(27, 0);
  r.readHeaderBlock();
  EXPECT_EQ(0x1234u, r.header().pagesMapOffset);
  EXPECT_EQ(77u, r.header().maxPageId);
  EXPECT_EQ(5u, r.header().sectionsMapId);
  EXPECT_EQ(64u, r.header().header2Offset);
  EXPECT_EQ(file.bytes.size(), r.header().fileSize);
  EXPECT_EQ(w.header().randomSeed, r.header().randomSeed);
  EXPECT_EQ(0u, r.header().pagesMapCrcSeed) << "seeds read as 0 when crcSeed is 0";
  EXPECT_EQ(0u, r.header().sectionsMapCrcSeed);

  // Up to 8 damaged bytes in each of the three interleaved blocks are repaired.
  std::vector<NyUInt8> good = file.bytes;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 3; ++j)
      file.bytes[0x80 + (i * 29 + 4) * 3 + j] ^= 0xFF;
  EXPECT_EQ(eOk, errorOf([&] { r.readHeaderBlock(); }));
  EXPECT_EQ(77u, r.header().maxPageId);
  // Nine in one block are beyond repair and reported.
  file.bytes = good;
  for (int i = 0; i < 9; ++i)
    file.bytes[0x80 + (i * 11 + 2) * 3] ^= 0x3C;
  EXPECT_EQ(eDwgCRCError, errorOf([&] { r.readHeaderBlock(); }));
}

TEST(R21HeaderBlock, StoredSizeForms)
{
  // A plain header of 272 zero-CRC bytes: the header CRC must match over the zeroed field.
  NyDwgR21FileHeader record;
  record.maxPageId = 3;
  NyBinaryData plain;
  record.serialize(plain);
  const NyUInt64 headerCrc = crc64Msb(plain.getPtr(), 272, lcgSeedB(272));
  std::vector<NyUInt8> bytes(plain.getPtr(), plain.getPtr() + 272);
  for (int i = 0; i < 8; ++i)
    bytes[264 + i] = NyUInt8(headerCrc >> (8 * i));
  const NyUInt64 storedCrc = crc64Msb(bytes.data(), 272, lcgSeedB(272));
  struct Case
  {
    const char* what;
    NyUInt64 sizeWord;
    NyResult expected;
  } cases[] = {
      {"-272: stored plain", NyUInt64(-272), eOk},
      {"-232 in an AC1021 file", NyUInt64(-232), eInvalidInput},
      {"low half 273", 273, eInvalidInput},
      {"high half set", (NyUInt64(1) << 32) | 16, eInvalidInput},
  };
  for (const Case& c : cases)
  {
    NyStaticRxObject<GrowStream> file;
    file.bytes.assign(0x480, 0);
    const std::vector<NyUInt8> block = headerBlock(bytes, c.sizeWord, storedCrc);
    std::copy(block.begin(), block.end(), file.bytes.begin() + 0x80);
    NyDwgR21FileController r;
    r.setFileStream(&file);
    r.setVersion(27, 0);
    EXPECT_EQ(c.expected, errorOf([&] { r.readHeaderBlock(); })) << c.what;
    if (c.expected == eOk) EXPECT_EQ(3u, r.header().maxPageId);
  }
  // A wrong stored-data CRC is a CRC error.
  NyStaticRxObject<GrowStream> file;
  file.bytes.assign(0x480, 0);
  const std::vector<NyUInt8> block = headerBlock(bytes, NyUInt64(-272), storedCrc ^ 1);
  std::copy(block.begin(), block.end(), file.bytes.begin() + 0x80);
  NyDwgR21FileController r;
  r.setFileStream(&file);
  r.setVersion(27, 0);
  EXPECT_EQ(eDwgCRCError, errorOf([&] { r.readHeaderBlock(); }));
}

TEST(R21HeaderBlock, PreReleaseForm)
{
  // 29 words in the pre-release order: headerCrc is the 7th, maxPageId the 16th,
  // sectionsMapRepeatCount the last.
  std::vector<NyUInt8> bytes(232, 0);
  auto put = [&](int word, NyUInt64 v)
  {
    for (int i = 0; i < 8; ++i)
      bytes[8 * word + i] = NyUInt8(v >> (8 * i));
  };
  put(0, 0x70);
  put(15, 41);
  put(28, 3);
  put(6, crc64Msb(bytes.data(), 232, lcgSeedA(232)));
  const NyUInt64 storedCrc = crc64Msb(bytes.data(), 232, lcgSeedA(232));
  NyStaticRxObject<GrowStream> file;
  file.bytes.assign(0x480, 0);
  const std::vector<NyUInt8> block = headerBlock(bytes, NyUInt64(-232), storedCrc, true);
  std::copy(block.begin(), block.end(), file.bytes.begin() + 0x80);
  NyDwgR21FileController r;
  const NyUInt64 clockSeed = r.header().randomSeed;
  r.setFileStream(&file);
  r.setVersion(26, 0);
  ASSERT_EQ(eOk, errorOf([&] { r.readHeaderBlock(); }));
  EXPECT_EQ(41u, r.header().maxPageId);
  EXPECT_EQ(3u, r.header().sectionsMapRepeatCount);
  EXPECT_EQ(clockSeed, r.header().randomSeed) << "not in the pre-release form";
  EXPECT_EQ(0xF800u, r.header().reserved88) << "fields the form lacks keep their defaults";
  // The same block read as AC1021 fails its prefix check.
  r.setVersion(27, 0);
  EXPECT_EQ(eDwgCRCError, errorOf([&] { r.readHeaderBlock(); }));
}

TEST(R21SystemPages, MapPageRoundTripRepairAndFailure)
{
  NyStaticRxObject<GrowStream> file;
  file.bytes.assign(0x480, 0);
  file.pos = 0x480;
  NyDwgR21FileController c;
  c.setFileStream(&file);
  struct Case
  {
    const char* what;
    std::vector<NyUInt8> data;
  } cases[] = {
      {"compressible", std::vector<NyUInt8>(3000, 'q')},
      {"incompressible", noiseBytes(700, 4)},
  };
  for (const Case& k : cases)
  {
    NyStaticRxObject<GrowStream> source;
    source.bytes = k.data;
    NyUInt64 storedSize, dataSize, storedCrc, dataCrc, repeat;
    const NyUInt64 pageSize = mapPageSize(k.data.size());
    const NyBinaryData& page =
        c.writeMapPage(&source, pageSize, storedSize, dataSize, storedCrc, dataCrc, repeat, 0);
    ASSERT_EQ(pageSize, page.length()) << k.what;
    EXPECT_EQ(k.data.size(), dataSize) << k.what;
    EXPECT_GE(repeat, 1u) << k.what;
    if (k.data[0] != 'q') EXPECT_EQ(storedSize, dataSize) << k.what << " is stored plain";
    const NyUInt64 offset = file.pos - 0x480;
    c.appendPage(page);
    const NyBinaryData& back =
        c.readMapPage(NyUInt32(offset), storedSize, dataSize, storedCrc, dataCrc, repeat, 0);
    EXPECT_EQ(k.data, std::vector<NyUInt8>(back.getPtr(), back.getPtr() + back.length())) << k.what;

    // 8 damaged bytes in every block are repaired; 9 in one block are reported.
    const NyUInt64 blocks = (((storedSize + 7) & ~7ull) * repeat + 238) / 239;
    const std::vector<NyUInt8> good = file.bytes;
    for (NyUInt64 j = 0; j < blocks; ++j)
      for (NyUInt64 i = 0; i < 8; ++i)
        file.bytes[0x480 + offset + (i * 31 + 3) * blocks + j] ^= 0xA5;
    EXPECT_EQ(eOk, errorOf(
                       [&] {
                         c.readMapPage(NyUInt32(offset), storedSize, dataSize, storedCrc, dataCrc,
                                       repeat, 0);
                       }))
        << k.what;
    file.bytes = good;
    for (NyUInt64 i = 0; i < 9; ++i)
      file.bytes[0x480 + offset + (i * 17 + 1) * blocks] ^= 0x5A;
    EXPECT_EQ(eDwgCRCError, errorOf(
                                [&] {
                                  c.readMapPage(NyUInt32(offset), storedSize, dataSize, storedCrc,
                                                dataCrc, repeat, 0);
                                }))
        << k.what;
    file.bytes = good;
  }
  // Sizes that do not fit the file are damage, found before reading.
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { c.readMapPage(0, 1ull << 40, 8, 0, 0, 1, 0); }));
  EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { c.readMapPage(0, 8, 8, 0, 0, 1ull << 40, 0); }));
}

TEST(R21SystemPages, AppendPagePadsTo32AndNumbersPages)
{
  NyStaticRxObject<GrowStream> file;
  file.bytes.assign(0x480, 0);
  file.pos = 0x480;
  NyDwgR21FileController c;
  c.setFileStream(&file);
  std::vector<NyUInt8> hundred(100, 1), exact(64, 2);
  EXPECT_EQ(1u, c.appendPage(hundred.data(), 100));
  EXPECT_EQ(2u, c.appendPage(exact.data(), 64));
  ASSERT_EQ(2u, c.pages().length());
  EXPECT_EQ(0u, c.pages()[0].offset);
  EXPECT_EQ(128u, c.pages()[0].size);
  EXPECT_EQ(128u, c.pages()[1].offset);
  EXPECT_EQ(64u, c.pages()[1].size);
  EXPECT_EQ(0x480u + 192, file.bytes.size());
}

TEST(R21Container, HandMadeFileWithSectionsReadsBack)
{
  std::vector<NyUInt8> big(3 * 0x400 + 17);
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = NyUInt8((i * i) >> 3);
  const std::vector<SectionSpec> specs = {
      {L"Test:Header", std::vector<NyUInt8>(500, 'h'), 4, true, 0x400},
      {L"Test:Objects", big, 4, true, 0x400},
      {L"Test:Plain", noiseBytes(0x400, 8), 1, false, 0x400},
      {L"Test:Empty", {}, 4, true, 0x400},
  };
  NyStaticRxObject<GrowStream> file;
  writeFile(file, specs);

  NyDwgR21FileController r;
  ASSERT_EQ(eOk, errorOf([&] { openFile(r, &file); }));
  EXPECT_EQ(5u, r.header().sectionCount);
  for (const SectionSpec& spec : specs)
    EXPECT_EQ(spec.bytes, sectionBytes(r, spec.name.c_str()))
        << static_cast<const char*>(NyString(spec.name.c_str()));

  // Seeking lands on page boundaries and inside pages.
  NyRxObjectPtr found = r.sections()->getAt(NyString(L"Test:Objects"));
  NyDwgR21FileSection* s = static_cast<NyDwgR21FileSection*>(found.get());
  ASSERT_EQ(4u, s->pageRecords().length());
  struct Seek
  {
    NyUInt64 to;
  } seeks[] = {{0x400}, {0x7FF}, {5}, {0xC00}, {big.size() - 1}};
  for (const Seek& k : seeks)
  {
    EXPECT_EQ(k.to, s->seek(NyInt64(k.to), 0));
    EXPECT_EQ(k.to, s->tell());
    EXPECT_EQ(big[k.to], s->getByte()) << "at " << k.to;
  }
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(eEndOfFile, errorOf([&] { s->getByte(); }));
  EXPECT_EQ(big.size(), s->seek(0, 2));
  EXPECT_EQ(eEndOfFile, errorOf([&] { s->seek(1, 2); }));
  EXPECT_EQ(eInvalidInput, errorOf([&] { s->seek(0, 3); }));
  s->seek(10, 0);
  NyUInt8 buf[8];
  EXPECT_EQ(eEndOfFile, errorOf([&] { s->getBytes(buf, NyUInt32(big.size())); }));
  EXPECT_EQ(10u, s->tell()) << "a failing read moves nothing";
}

TEST(R21Container, DamagedDataPages)
{
  const std::vector<NyUInt8> data = noiseBytes(0x400, 11);
  struct Case
  {
    const char* what;
    NyUInt64 encoding;
    int errorsPerBlock;
    NyResult expected;
  } cases[] = {
      {"interleaved, 2 errors per block", 4, 2, eOk},
      {"interleaved, 3 errors in a block", 4, 3, eDwgCRCError},
      {"sequential, damaged data byte", 1, 1, eDwgCRCError},
  };
  for (const Case& k : cases)
  {
    NyStaticRxObject<GrowStream> file;
    writeFile(file, {{L"Test:Data", data, k.encoding, false, 0x400}});
    // The data page is the first page of the file.
    const NyUInt64 stored = 0x400;
    const NyUInt64 blocks = (stored + 250) / 251;
    for (int e = 0; e < k.errorsPerBlock; ++e)
    {
      if (k.encoding == 4)
      {
        const NyUInt64 block = k.errorsPerBlock > 2 ? 1 : NyUInt64(e) % blocks;
        for (NyUInt64 j = (k.errorsPerBlock > 2 ? block : 0); j < blocks; ++j)
        {
          file.bytes[0x480 + (NyUInt64(e) * 40 + 7) * blocks + j] ^= 0x81;
          if (k.errorsPerBlock > 2) break;
        }
      }
      else
        file.bytes[0x480 + 100] ^= 0x81;
    }
    NyDwgR21FileController r;
    ASSERT_EQ(eOk, errorOf([&] { openFile(r, &file); })) << k.what;
    std::vector<NyUInt8> got;
    EXPECT_EQ(k.expected, errorOf([&] { got = sectionBytes(r, L"Test:Data"); })) << k.what;
    if (k.expected == eOk) EXPECT_EQ(data, got) << k.what;
  }
}

TEST(R21Container, MapsRejectDamage)
{
  // A pages map whose ids exceed maxPageId needs recovery; a sections map id outside the table
  // is an invalid index.
  NyStaticRxObject<GrowStream> file;
  writeFile(file, {{L"Test:X", std::vector<NyUInt8>(10, 1), 4, true, 0x100}});
  {
    NyDwgR21FileController r;
    r.setFileStream(&file);
    r.setVersion(27, 0);
    r.readHeaderBlock();
    r.header().maxPageId -= 1;
    EXPECT_EQ(eDwgNeedsRecovery, errorOf([&] { r.readPagesMap(); }));
  }
  {
    NyDwgR21FileController r;
    r.setFileStream(&file);
    r.setVersion(27, 0);
    r.readHeaderBlock();
    r.readPagesMap();
    r.header().sectionsMapId = 99;
    EXPECT_EQ(eInvalidIndex, errorOf([&] { r.readSectionsMap(); }));
  }
}

TEST(R21Container, SectionsMapEntries)
{
  // An entry whose first page starts at 0x1000 gets a zero-filled record before it; a closing
  // entry without a name is dropped; a later entry of the same name replaces the earlier.
  NyStaticRxObject<GrowStream> map;
  auto put = [&](NyUInt64 v)
  {
    NyUInt8 b[8];
    for (int i = 0; i < 8; ++i)
      b[i] = NyUInt8(v >> (8 * i));
    map.putBytes(b, 8);
  };
  auto entry = [&](const wchar_t* name, NyUInt64 firstStart, NyUInt64 marker)
  {
    const size_t n = std::wcslen(name);
    put(firstStart + 16);
    put(0xF800);
    put(0);
    put(marker);
    put(n ? 2 * n + 2 : 0);
    put(0);
    put(4);
    put(n ? 1 : 0);
    for (size_t i = 0; i < n; ++i)
    {
      const NyUInt8 u[2] = {NyUInt8(name[i]), 0};
      map.putBytes(u, 2);
    }
    if (n)
    {
      const NyUInt8 z[2] = {0, 0};
      map.putBytes(z, 2);
      const NyUInt64 d[7] = {firstStart, 0xF800, 1, 16, 16, 0, 0};
      for (NyUInt64 v : d)
        put(v);
    }
  };
  entry(L"Test:Gap", 0x1000, 1);
  entry(L"", 0, 2);
  entry(L"Test:Gap", 0, 3);
  map.rewind();

  std::vector<NyUInt8> sections;
  NyStaticRxObject<NyDwgR21FileSection> first, closing, second;
  first.readMapEntry(&map);
  closing.readMapEntry(&map);
  second.readMapEntry(&map);
  EXPECT_TRUE(map.isEof());
  ASSERT_EQ(2u, first.pageRecords().length());
  const NyDwgR21PageRecord& gap = first.pageRecords()[0];
  EXPECT_EQ(0u, gap.start);
  EXPECT_EQ(0x1000u, gap.dataSize);
  EXPECT_EQ(0u, gap.pageId);
  ASSERT_NE(nullptr, gap.data);
  EXPECT_EQ(0, gap.data[0]);
  EXPECT_EQ(0, gap.data[0xFFF]);
  EXPECT_EQ(0x1000u, first.pageRecords()[1].start);
  EXPECT_EQ(NyString(L"Test:Gap"), first.name());
  EXPECT_TRUE(closing.name().isEmpty());
  EXPECT_EQ(0u, closing.pageRecords().length());
  // Reading the gap's bytes gives zeros without touching any file.
  NyUInt8 zeros[16];
  first.getBytes(zeros, 16);
  EXPECT_EQ(std::vector<NyUInt8>(16, 0), std::vector<NyUInt8>(zeros, zeros + 16));

  // A descriptor count larger than the data left is refused before anything is reserved.
  NyStaticRxObject<GrowStream> cut;
  cut.bytes.assign(map.bytes.begin(), map.bytes.begin() + 64 + 2 * 9);
  NyStaticRxObject<NyDwgR21FileSection> broken;
  EXPECT_EQ(eEndOfFile, errorOf([&] { broken.readMapEntry(&cut); }));
}

TEST(R21Container, SectionsMapEntriesThatDoNotFit)
{
  // Entries with two page descriptors: (start, dataSize) pairs; the section's length is given.
  auto entryWith =
      [](NyUInt64 length, std::vector<std::pair<NyUInt64, NyUInt64>> pages, NyUInt64 pageSize)
  {
    NyStaticRxObject<GrowStream> map;
    auto put = [&](NyUInt64 v)
    {
      NyUInt8 b[8];
      for (int i = 0; i < 8; ++i)
        b[i] = NyUInt8(v >> (8 * i));
      map.putBytes(b, 8);
    };
    for (NyUInt64 v : {length, pageSize, NyUInt64(0), NyUInt64(0), NyUInt64(4), NyUInt64(0),
                       NyUInt64(4), NyUInt64(pages.size())})
      put(v);
    const NyUInt8 name[4] = {'S', 0, 0, 0};
    map.putBytes(name, 4);
    for (const auto& p : pages)
      for (NyUInt64 v :
           {p.first, pageSize, NyUInt64(1), p.second, p.second, NyUInt64(0), NyUInt64(0)})
        put(v);
    map.rewind();
    return map.bytes;
  };
  struct Case
  {
    const char* what;
    std::vector<NyUInt8> bytes;
    NyResult expected;
  } cases[] = {
      {"pages in order", entryWith(32, {{0, 16}, {16, 16}}, 16), eOk},
      {"overlapping pages", entryWith(32, {{0, 16}, {8, 16}}, 16), eDwgNeedsRecovery},
      {"data size above the page size", entryWith(32, {{0, 32}}, 16), eDwgNeedsRecovery},
      {"huge page size", entryWith(32, {{0, 16}}, 1ull << 40), eDwgNeedsRecovery},
      {"huge gap", entryWith(32, {{1ull << 40, 16}}, 16), eDwgNeedsRecovery},
  };
  for (const Case& c : cases)
  {
    NyStaticRxObject<GrowStream> in;
    in.bytes = c.bytes;
    NyStaticRxObject<NyDwgR21FileSection> s;
    EXPECT_EQ(c.expected, errorOf([&] { s.readMapEntry(&in); })) << c.what;
  }
  // A length beyond what the pages hold: reads past the pages fail, before copying anything.
  NyStaticRxObject<GrowStream> in;
  in.bytes = entryWith(64, {{0, 16}}, 16);
  NyStaticRxObject<NyDwgR21FileSection> s;
  s.readMapEntry(&in);
  NyUInt8 buf[32];
  EXPECT_EQ(eEndOfFile, errorOf([&] { s.getBytes(buf, 32); }));
  EXPECT_EQ(0u, s.tell());
  s.seek(40, 0);
  EXPECT_EQ(eEndOfFile, errorOf([&] { s.getByte(); }));
  EXPECT_EQ(eEndOfFile, errorOf([&] { s.getBytes(buf, 4); }));
}

TEST(R21Container, RealDrawing2007)
{
  const std::string path = exampleDrawing2007();
  if (path.empty()) GTEST_SKIP() << "shared drawings folder absent: " << QV_SHARED_DATA;
  std::vector<NyUInt8> bytes = readWholeFile(path);
  ASSERT_GT(bytes.size(), 0x480u);
  ASSERT_EQ(0, std::memcmp(bytes.data(), "AC1021", 6));
  NyStaticRxObject<NyFlatMemStream> file;
  file.init(bytes.data(), bytes.size());

  NyDwgR21FileController r;
  r.setFileStream(&file);
  r.setVersion(27, bytes[11]);
  ASSERT_EQ(eOk, errorOf([&] { r.readHeaderBlock(); }));
  EXPECT_EQ(0x70u, r.header().headerSize);
  EXPECT_EQ(bytes.size(), r.header().fileSize);
  r.random().seed(r.header().randomSeed);
  ASSERT_EQ(eOk, errorOf([&] { r.readPagesMap(); }));
  EXPECT_EQ(r.header().maxPageId + 1, r.pages().length());
  ASSERT_EQ(eOk, errorOf([&] { r.readSectionsMap(); }));

  // Every section decodes completely with both checksums of every page verified.
  std::string listing;
  NyRxDictionaryIteratorPtr it = r.sections()->newIterator(NyRx::kDictCollated);
  for (; !it->done(); it->next())
  {
    NyDwgR21FileSection* s = static_cast<NyDwgR21FileSection*>(it->object().get());
    std::vector<NyUInt8> data(s->length());
    s->rewind();
    const NyResult read = errorOf(
        [&]
        {
          if (!data.empty()) s->getBytes(data.data(), NyUInt32(data.size()));
        });
    EXPECT_EQ(eOk, read) << static_cast<const char*>(it->getKey());
    listing += std::string(static_cast<const char*>(it->getKey())) + " (" +
               std::to_string(s->length()) + " bytes, " +
               std::to_string(s->pageRecords().length()) + " pages)\n";
  }
  RecordProperty("sections", listing);
  for (const wchar_t* required : {NyDbNames::kDwgSectionHeader, NyDbNames::kDwgSectionClasses,
                                  NyDbNames::kDwgSectionHandles, NyDbNames::kDwgSectionObjects})
  {
    NyRxObjectPtr s = r.sections()->getAt(NyString(required));
    ASSERT_FALSE(s.isNull()) << "missing " << static_cast<const char*>(NyString(required))
                             << " in\n"
                             << listing;
  }
  // The header variables section starts with its sentinel.
  const std::vector<NyUInt8> header = sectionBytes(r, NyDbNames::kDwgSectionHeader);
  const NyUInt8 sentinel[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
  ASSERT_GE(header.size(), 16u);
  EXPECT_EQ(0, std::memcmp(header.data(), sentinel, 16));
}
