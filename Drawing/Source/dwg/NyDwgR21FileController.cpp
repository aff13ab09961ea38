// NyDwgR21FileController: construction, the 64-bit CRCs, seed values, filler generator and the
// file header block of AC1021 drawing files.
#include "NyDwgR21FileController.h"

#include "NyDb.h"
#include "NyDwgR21ChecksumOrder.h"
#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyFlatMemStream.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
const NyUInt64 kPrefixCrcStart = 0x4211F0F5FFA5216CULL;

struct Crc64Tables
{
  NyUInt64 msb[256];
  NyUInt64 lsb[256];

  Crc64Tables()
  {
    const NyUInt64 normal = 0x42F0E1EBA9EA3693ULL;
    const NyUInt64 reflected = 0x95AC9329AC4BC9B5ULL;
    for (NyUInt64 i = 0; i < 256; ++i)
    {
      NyUInt64 r = i << 56;
      for (int b = 0; b < 8; ++b)
        r = (r & 0x8000000000000000ULL) ? (r << 1) ^ normal : r << 1;
      msb[i] = r;
      NyUInt64 l = i;
      for (int b = 0; b < 8; ++b)
        l = (l & 1) ? (l >> 1) ^ reflected : l >> 1;
      lsb[i] = l;
    }
  }
};

const Crc64Tables& crcTables()
{
  static const Crc64Tables tables;
  return tables;
}

inline NyUInt64 rotl(NyUInt64 v, NyUInt64 n)
{
  n &= 63;
  return n ? (v << n) | (v >> (64 - n)) : v;
}

inline void putLe64(NyUInt8* p, NyUInt64 v)
{
  for (int i = 0; i < 8; ++i)
    p[i] = static_cast<NyUInt8>(v >> (8 * i));
}

inline NyUInt64 getLe64(const NyUInt8* p)
{
  NyUInt64 v = 0;
  for (int i = 7; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

NyUInt64 readLe64(NyStreamBuf& stream)
{
  NyUInt8 b[8];
  stream.getBytes(b, 8);
  return getLe64(b);
}

// The prefix check word of the header data area: a CRC over a random word and a rotation of it
// (AC1021), or over the random word twice (pre-release form).
NyUInt64 prefixCheckOf(NyUInt64 random, bool preRelease)
{
  NyUInt8 bytes[16];
  putLe64(bytes, random);
  if (preRelease)
  {
    putLe64(bytes + 8, random);
    return crc64Lsb(bytes, 16, kPrefixCrcStart);
  }
  putLe64(bytes + 8, rotl(random, random % 32));
  return crc64Msb(bytes, 16, kPrefixCrcStart);
}
} // namespace

NyUInt64 crc64Msb(const NyUInt8* data, NyUInt64 size, NyUInt64 start)
{
  const NyUInt64* table = crcTables().msb;
  NyUInt64 r = start;
  nyDwgR21ForEachInChecksumOrder(data, size,
                                 [&](NyUInt8 b) { r = (r << 8) ^ table[((r >> 56) ^ b) & 0xFF]; });
  return ~r;
}

NyUInt64 crc64Lsb(const NyUInt8* data, NyUInt64 size, NyUInt64 start)
{
  const NyUInt64* table = crcTables().lsb;
  NyUInt64 r = start;
  nyDwgR21ForEachInChecksumOrder(data, size,
                                 [&](NyUInt8 b) { r = (r >> 8) ^ table[(r ^ b) & 0xFF]; });
  return r;
}

NyUInt64 lcgSeedA(NyUInt64 v)
{
  const NyUInt64 x = v * 214013u + 2531011u;
  return ~(x | ((x * 214013u + 2531011u) << 32));
}

NyUInt64 lcgSeedB(NyUInt64 v)
{
  const NyUInt64 x = v * 214013u + 2531011u;
  return ~(x * 0x1000343FDULL + ((v + 2531011u) & 0xFFFFFFFFULL));
}

NyUInt64 spreadBits(NyUInt64 value, NyUInt64 w)
{
  NyUInt64 low = w & 0xDF7DF7DFULL;
  NyUInt64 high = (w >> 32) & 0xF7DF7DF7ULL;
  low |= ((value >> 9) & 1) << 5;
  low |= ((value >> 8) & 1) << 11;
  low |= ((value >> 7) & 1) << 17;
  low |= ((value >> 6) & 1) << 23;
  low |= ((value >> 5) & 1) << 29;
  high |= ((value >> 4) & 1) << 3;
  high |= ((value >> 3) & 1) << 9;
  high |= ((value >> 2) & 1) << 15;
  high |= ((value >> 1) & 1) << 21;
  high |= (value & 1) << 27;
  return low | (high << 32);
}

NyUInt64 gatherBits(NyUInt64 word)
{
  const NyUInt64 low = word & 0xFFFFFFFFULL;
  const NyUInt64 high = word >> 32;
  NyUInt64 v = 0;
  v |= ((low >> 5) & 1) << 9;
  v |= ((low >> 11) & 1) << 8;
  v |= ((low >> 17) & 1) << 7;
  v |= ((low >> 23) & 1) << 6;
  v |= ((low >> 29) & 1) << 5;
  v |= ((high >> 3) & 1) << 4;
  v |= ((high >> 9) & 1) << 3;
  v |= ((high >> 15) & 1) << 2;
  v |= ((high >> 21) & 1) << 1;
  v |= (high >> 27) & 1;
  return v;
}

void rsEncodeInterleaved(NyUInt8* dst, const NyUInt8* src, NyUInt32 size,
                         const NyDwgR21ReedSolomon& codec, const NyUInt8* fill)
{
  const NyUInt32 k = NyUInt32(codec.dataLength());
  const NyUInt32 blockCount = (size + k - 1) / k;
  NyUInt8 block[NyDwgR21ReedSolomon::kBlockSize];
  for (NyUInt32 j = 0; j < blockCount; ++j)
  {
    const NyUInt32 from = j * k;
    const NyUInt32 n = size - from < k ? size - from : k;
    std::memcpy(block, src + from, n);
    if (n < k) std::memcpy(block + n, fill, k - n);
    codec.encodeBlock(block, block + k);
    for (NyUInt32 i = 0; i < NyUInt32(NyDwgR21ReedSolomon::kBlockSize); ++i)
      dst[NyUInt64(i) * blockCount + j] = block[i];
  }
}

// Random generator

NyDwgR21RandomGenerator::NyDwgR21RandomGenerator() : m_seed(0), m_index(0)
{
  std::memset(m_words, 0, sizeof(m_words));
  std::memset(m_fill, 0, sizeof(m_fill));
}

void NyDwgR21RandomGenerator::seed(NyUInt64 s)
{
  m_index = 0;
  m_seed = s;
  m_words[0] = static_cast<NyUInt32>(s) * 214013u + 2531011u;
  m_words[1] = static_cast<NyUInt32>(s >> 32) * 214013u + 2531011u;
  for (NyUInt32 i = 2; i < NyUInt32(kWordCount); ++i)
    m_words[i] = 1812433253u * (m_words[i - 1] ^ (m_words[i - 1] >> 30)) + i;
  refill();
}

void NyDwgR21RandomGenerator::seedFromClock()
{
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  NyUInt64 s = 0;
  for (int i = 0; i < 4; ++i)
  {
    const double scaled = double(std::rand()) / 2147483648.0 * 65535.0;
    s = (s << 16) | (static_cast<NyUInt64>(scaled) & 0xFFFF);
  }
  seed(s);
}

void NyDwgR21RandomGenerator::refill()
{
  for (int i = 0; i < kFillBytes / 4; ++i)
  {
    if (m_index > 623) restart();
    m_fill[i] = m_words[m_index++];
  }
}

NyUInt64 NyDwgR21RandomGenerator::nextPair()
{
  m_index += 2;
  if (m_index > 623) restart();
  return m_words[m_index] + (NyUInt64(m_words[m_index + 1]) << 32);
}

// File header record

NyDwgR21FileHeader::NyDwgR21FileHeader()
{
  std::memset(this, 0, sizeof(*this));
  headerSize = 0x70;
  reserved70 = 0x20;
  reserved78 = 0x40;
  reserved88 = 0xF800;
  reserved90 = 4;
  reserved98 = 1;
  streamVersion = 0x60100;
}

void NyDwgR21FileHeader::parse(const NyBinaryData& bytes)
{
  NyStaticRxObject<NyFlatMemStream> s;
  s.init(const_cast<NyUInt8*>(bytes.getPtr()), bytes.length());
  NyUInt64* fields = &headerSize;
  for (int i = 0; i < kSize / 8; ++i)
    fields[i] = readLe64(s);
}

void NyDwgR21FileHeader::parse2100a(const NyBinaryData& bytes)
{
  NyStaticRxObject<NyFlatMemStream> s;
  s.init(const_cast<NyUInt8*>(bytes.getPtr()), bytes.length());
  NyUInt64* const order[29] = {&headerSize,
                               &fileSize,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               &headerCrc,
                               &pagesMapId,
                               &pagesMapOffset,
                               &pagesMap2Id,
                               &pagesMap2Offset,
                               &header2Offset,
                               &pagesMapDataSize,
                               &pagesMapStoredSize,
                               &pageCount,
                               &maxPageId,
                               nullptr,
                               nullptr,
                               &pagesMapRepeatCount,
                               &pagesMapStoredCrc,
                               &pagesMapDataCrc,
                               &sectionsMapId,
                               &sectionsMap2Id,
                               &sectionsMapDataCrc,
                               &sectionsMapDataSize,
                               &sectionsMapStoredCrc,
                               &sectionsMapStoredSize,
                               nullptr,
                               &sectionsMapRepeatCount};
  for (NyUInt64* field : order)
  {
    const NyUInt64 v = readLe64(s);
    if (field) *field = v;
  }
}

void NyDwgR21FileHeader::serialize(NyBinaryData& bytes) const
{
  bytes.resize(kSize);
  NyUInt8* p = bytes.data();
  const NyUInt64* fields = &headerSize;
  for (int i = 0; i < kSize / 8 - 1; ++i)
    putLe64(p + 8 * i, fields[i]);
  putLe64(p + kSize - 8, 0);
}

// Controller

NyDwgR21FileController::NyDwgR21FileController()
    : m_version(0), m_maintenanceVersion(0), m_checksumSeed(0)
{
  static const NyUInt8 kSystemPoly[8] = {1, 0, 0, 1, 0, 1, 1, 0};
  static const NyUInt8 kDataPoly[8] = {1, 0, 1, 1, 1, 0, 0, 0};
  m_systemCodec.init(kSystemPoly, 8, 8);
  m_dataCodec.init(kDataPoly, 8, 2);
  m_random.seedFromClock();
  m_header.randomSeed = m_random.lastSeed();
  m_header.pagesMapCrcSeed = m_checksumSeed;
  m_header.sectionsMapCrcSeed = m_checksumSeed;
  m_header.crcSeed = m_checksumSeed;
  m_sections = nyRxNewDictionary();
}

NyDwgR21FileController::~NyDwgR21FileController() {}

NyStreamBufPtr NyDwgR21FileController::fileStream() const
{
  return m_stream;
}

void NyDwgR21FileController::readHeaderBlock()
{
  const bool preRelease = m_version < NyDb::kDHL_1021;
  const NyUInt32 L = preRelease ? NyDwgR21FileHeader::kSize2100a : NyDwgR21FileHeader::kSize;
  NyStreamBufPtr file = fileStream();
  if (file.isNull()) throw NyError(eNoInputFiler);

  m_pageData.resize(kHeaderBlockSize);
  file->seek(kHeaderBlockOffset, 0);
  file->getBytes(m_pageData.data(), kHeaderBlockSize);

  m_pageCode.resize(kHeaderDataArea);
  rsDecodeInterleaved(m_pageCode.data(), m_pageData.getPtr(), kHeaderDataArea, 3, m_systemCodec,
                      kHeaderBlockSize);

  const NyUInt8* area = m_pageCode.getPtr();
  NyUInt64 prefixRandom, prefixCheck, storedCrc;
  NyInt32 sizeLow, sizeHigh;
  const NyUInt8* sizeBytes;
  if (preRelease)
  {
    prefixRandom = getLe64(area);
    prefixCheck = getLe64(area + 8);
    sizeBytes = area + 16;
    storedCrc = getLe64(area + 24);
  }
  else
  {
    prefixCheck = getLe64(area);
    prefixRandom = getLe64(area + 8);
    storedCrc = getLe64(area + 16);
    sizeBytes = area + 24;
  }
  if (prefixCheckOf(prefixRandom, preRelease) != prefixCheck) throw NyError(eDwgCRCError);

  const NyUInt64 sizeWord = getLe64(sizeBytes);
  sizeLow = static_cast<NyInt32>(sizeWord & 0xFFFFFFFFu);
  sizeHigh = static_cast<NyInt32>(sizeWord >> 32);
  NyUInt32 n;
  bool plain;
  if (sizeHigh == 0 && sizeLow >= 0 && NyUInt32(sizeLow) <= L)
  {
    n = NyUInt32(sizeLow);
    plain = false;
  }
  else if (static_cast<NyInt64>(sizeWord) == -static_cast<NyInt64>(L))
  {
    n = L;
    plain = true;
  }
  else
    throw NyError(eInvalidInput);

  const NyUInt8* stored = area + 32;
  if (crc64Msb(stored, n, preRelease ? lcgSeedA(n) : lcgSeedB(n)) != storedCrc)
    throw NyError(eDwgCRCError);

  m_pageData.resize(L);
  std::memset(m_pageData.data(), 0, L);
  if (plain || n == L)
    std::memcpy(m_pageData.data(), stored, L);
  else
    m_compressor.decompress(stored, n, m_pageData.data(), L);

  if (preRelease)
    m_header.parse2100a(m_pageData);
  else
    m_header.parse(m_pageData);
  const NyUInt32 crcAt = preRelease ? 48 : 264;
  std::memset(m_pageData.data() + crcAt, 0, 8);
  if (crc64Msb(m_pageData.getPtr(), L, preRelease ? lcgSeedA(L) : lcgSeedB(L)) !=
      m_header.headerCrc)
    throw NyError(eDwgCRCError);

  if (m_header.crcSeed != 0)
  {
    m_header.pagesMapCrcSeed = gatherBits(m_header.pagesMapCrcSeed);
    m_header.sectionsMapCrcSeed = gatherBits(m_header.sectionsMapCrcSeed);
  }
  else
  {
    m_header.pagesMapCrcSeed = 0;
    m_header.sectionsMapCrcSeed = 0;
  }
}

void NyDwgR21FileController::writeHeaderBlock()
{
  NyStreamBufPtr file = fileStream();
  if (file.isNull()) throw NyError(eNoInputFiler);

  const NyUInt64 e = file->length();
  m_header.header2Offset = e - kPagesOrigin;
  m_header.fileSize = e + kHeaderBlockSize;

  m_header.sectionsMapCrcSeed = spreadBits(m_header.sectionsMapCrcSeed, m_random.nextPair());
  m_header.pagesMapCrcSeed = spreadBits(m_header.pagesMapCrcSeed, m_random.nextPair());
  const NyUInt64 r1 = m_random.nextPair();
  const NyUInt64 r2 = m_random.nextPair();
  const NyUInt64 r3 = spreadBits(m_checksumSeed, m_random.nextPair());

  // Trailer check words: rotations of the two random words folded through both CRCs.
  NyUInt64 a[8];
  a[0] = rotl(r1, r2 % 32);
  a[1] = rotl(a[0], a[0] % 32);
  a[2] = rotl(r2, a[1] % 32);
  a[3] = rotl(a[2], a[2] % 32);
  a[4] = rotl(r1, a[3] % 32);
  a[5] = rotl(a[4], a[4] % 32);
  a[6] = rotl(a[5], a[5] % 32);
  a[7] = rotl(a[6], a[6] % 32);
  NyUInt8 bytes[64];
  for (int i = 0; i < 8; ++i)
    putLe64(bytes + 8 * i, a[i]);
  const NyUInt64 c1 = crc64Msb(bytes, 64, ~r2);
  NyUInt64 b[8];
  b[0] = a[0];
  b[1] = rotl(c1, a[0] % 32);
  b[2] = rotl(r2, b[1] % 32);
  b[3] = rotl(c1, b[2] % 32);
  b[4] = rotl(r1, b[3] % 32);
  b[5] = rotl(c1, b[4] % 32);
  b[6] = rotl(r2, b[5] % 32);
  b[7] = rotl(b[6], b[6] % 32);
  for (int i = 0; i < 8; ++i)
    putLe64(bytes + 8 * i, b[i]);
  const NyUInt64 c2 = crc64Lsb(bytes, 64, ~r1);

  m_header.crcSeedHidden = spreadBits(m_header.crcSeed, m_random.nextPair());
  m_header.serialize(m_pageData);
  const NyUInt64 headerCrc =
      crc64Msb(m_pageData.getPtr(), NyDwgR21FileHeader::kSize, lcgSeedB(NyDwgR21FileHeader::kSize));
  putLe64(m_pageData.data() + NyDwgR21FileHeader::kSize - 8, headerCrc);

  m_compressor.compress(m_pageData.getPtr(), NyDwgR21FileHeader::kSize, m_pageCode);
  if (m_pageCode.length() >= NyUInt32(NyDwgR21FileHeader::kSize))
    m_pageCode = NyBinaryData(m_pageData);
  const NyUInt32 n = m_pageCode.length();
  const NyUInt64 storedCrc = crc64Msb(m_pageCode.getPtr(), n, lcgSeedB(n));
  const NyUInt64 p = m_random.nextPair();
  const NyUInt64 prefixCheck = prefixCheckOf(p, false);
  const NyInt64 storedSize = n <= 271 ? NyInt64(n) : -NyInt64(NyDwgR21FileHeader::kSize);

  // The data area repeats the unit (prefix, stored bytes, filler to a multiple of 8).
  const NyUInt8* fill = m_random.fillBytes();
  NyUInt8 area[kHeaderDataArea];
  const NyUInt32 unit = (32 + n + 7) & ~7u;
  NyUInt8 unitBytes[kHeaderDataArea];
  putLe64(unitBytes, prefixCheck);
  putLe64(unitBytes + 8, p);
  putLe64(unitBytes + 16, storedCrc);
  putLe64(unitBytes + 24, static_cast<NyUInt64>(storedSize));
  std::memcpy(unitBytes + 32, m_pageCode.getPtr(), n);
  std::memcpy(unitBytes + 32 + n, fill, unit - 32 - n);
  const NyUInt32 copies = kHeaderDataArea / unit;
  for (NyUInt32 i = 0; i < copies; ++i)
    std::memcpy(area + i * unit, unitBytes, unit);
  std::memcpy(area + copies * unit, fill, kHeaderDataArea - copies * unit);

  m_pageCode.resize(kHeaderBlockSize);
  NyUInt8* block = m_pageCode.data();
  rsEncodeInterleaved(block, area, kHeaderDataArea, m_systemCodec, fill);
  std::memcpy(block + 765, fill, kHeaderBlockSize - 765);
  putLe64(block + 984, c1);
  putLe64(block + 992, c2);
  putLe64(block + 1000, r1);
  putLe64(block + 1008, r2);
  putLe64(block + 1016, r3);

  file->seek(0, 2);
  file->putBytes(block, kHeaderBlockSize);
  file->seek(kHeaderBlockOffset, 0);
  file->putBytes(block, kHeaderBlockSize);
}
