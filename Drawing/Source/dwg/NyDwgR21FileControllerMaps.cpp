// NyDwgR21FileController: system pages (pages map and sections map) and the page table of
// AC1021 drawing files.
#include "NyDwgR21FileController.h"

#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyMemory.h"

#include <cstring>

namespace
{
// The plain size of a map is not stored anywhere else; a map of this size would describe
// millions of pages, so anything larger is damage rather than a drawing.
const NyUInt64 kMaxMapDataSize = 0x4000000;

NyUInt64 readLe64(NyStreamBuf& stream)
{
  NyUInt8 b[8];
  stream.getBytes(b, 8);
  NyUInt64 v = 0;
  for (int i = 7; i >= 0; --i)
    v = (v << 8) | b[i];
  return v;
}
} // namespace

const NyBinaryData& NyDwgR21FileController::readMapPage(NyUInt32 pageOffset, NyUInt64 storedSize,
                                                        NyUInt64 dataSize, NyUInt64 storedCrc,
                                                        NyUInt64 dataCrc, NyUInt64 repeatCount,
                                                        NyUInt64 crcSeed)
{
  NyStreamBufPtr file = fileStream();
  if (file.isNull()) throw NyError(eNoInputFiler);
  const NyUInt64 fileLength = file->length();
  const NyUInt64 k = NyUInt64(m_systemCodec.dataLength());
  const NyUInt64 a = (storedSize + 7) & ~NyUInt64(7);
  // Only the first copy is used, so one copy is enough to read; every size must fit the file.
  if (storedSize == 0 || repeatCount == 0 || storedSize > fileLength ||
      dataSize > kMaxMapDataSize || repeatCount > fileLength / a)
    throw NyError(eDwgNeedsRecovery);
  const NyUInt64 total = a * repeatCount;
  const NyUInt64 blocks = (total + k - 1) / k;
  const NyUInt64 n = (blocks * NyDwgR21ReedSolomon::kBlockSize + 31) & ~NyUInt64(31);
  const NyUInt64 at = NyUInt32(pageOffset + kPagesOrigin);
  if (n > fileLength || at > fileLength - n) throw NyError(eDwgNeedsRecovery);

  m_pageData.resize(NyUInt32(n));
  file->seek(NyInt64(at), 0);
  file->getBytes(m_pageData.data(), NyUInt32(n));

  m_pageCode.resize(NyUInt32(total));
  rsDecodeInterleaved(m_pageCode.data(), m_pageData.getPtr(), NyUInt32(total), NyUInt32(blocks),
                      m_systemCodec, n);
  if (crc64Lsb(m_pageCode.getPtr(), storedSize, lcgSeedA(crcSeed + (storedSize & 0xFFFFFFFFu))) !=
      storedCrc)
    throw NyError(eDwgCRCError);

  m_pageData.resize(NyUInt32(dataSize));
  if (dataSize == storedSize)
    std::memcpy(m_pageData.data(), m_pageCode.getPtr(), size_t(dataSize));
  else if (dataSize)
  {
    std::memset(m_pageData.data(), 0, size_t(dataSize));
    m_compressor.decompress(m_pageCode.getPtr(), NyUInt32(storedSize), m_pageData.data(),
                            NyUInt32(dataSize));
  }
  if (crc64Lsb(m_pageData.getPtr(), dataSize, lcgSeedA(crcSeed + dataSize)) != dataCrc)
    throw NyError(eDwgCRCError);
  return m_pageData;
}

const NyBinaryData& NyDwgR21FileController::writeMapPage(NyStreamBuf* source, NyUInt64 pageSize,
                                                         NyUInt64& storedSize, NyUInt64& dataSize,
                                                         NyUInt64& storedCrc, NyUInt64& dataCrc,
                                                         NyUInt64& repeatCount, NyUInt64 crcSeed)
{
  source->rewind();
  const NyUInt32 n = NyUInt32(source->length());
  m_pageData.resize(n);
  if (n) source->getBytes(m_pageData.data(), n);
  dataSize = n;
  dataCrc = crc64Lsb(m_pageData.getPtr(), n, lcgSeedA(crcSeed + n));

  m_compressor.compress(m_pageData.getPtr(), n, m_pageCode);
  m_pageCode.reserve(NyUInt32(pageSize));
  if (m_pageCode.length() >= n)
  {
    m_pageCode.resize(n);
    std::memcpy(m_pageCode.data(), m_pageData.getPtr(), n);
  }
  const NyUInt32 s = m_pageCode.length();
  storedSize = s;
  storedCrc = crc64Lsb(m_pageCode.getPtr(), s, lcgSeedA(crcSeed + s));

  const NyUInt32 a = (s + 7) & ~7u;
  const NyUInt64 k = NyUInt64(m_systemCodec.dataLength());
  repeatCount = a ? (pageSize / NyDwgR21ReedSolomon::kBlockSize) * k / a : 0;
  const NyUInt32 total = NyUInt32(repeatCount * a);
  // The alignment bytes of each copy are zeros.
  m_pageCode.resize(a);
  if (a > s) std::memset(m_pageCode.data() + s, 0, a - s);
  m_pageCode.resize(total > a ? total : a);
  for (NyUInt32 copy = 1; copy < repeatCount; ++copy)
    std::memcpy(m_pageCode.data() + copy * a, m_pageCode.getPtr(), a);

  const NyUInt32 blocks = NyUInt32((total + k - 1) / k);
  m_pageData.resize(NyUInt32(pageSize));
  NyUInt8* page = m_pageData.data();
  const NyUInt8* fill = m_random.fillBytes();
  if (total) rsEncodeInterleaved(page, m_pageCode.getPtr(), total, m_systemCodec, fill);
  for (NyUInt64 at = NyUInt64(blocks) * NyDwgR21ReedSolomon::kBlockSize; at < pageSize;)
  {
    const NyUInt64 chunk = pageSize - at < NyDwgR21RandomGenerator::kFillBytes
                               ? pageSize - at
                               : NyDwgR21RandomGenerator::kFillBytes;
    std::memcpy(page + at, fill, size_t(chunk));
    at += chunk;
  }
  return m_pageData;
}

NyUInt32 NyDwgR21FileController::appendPage(const NyUInt8* bytes, NyUInt32 size)
{
  NyStreamBufPtr file = fileStream();
  if (file.isNull()) throw NyError(eNoInputFiler);
  const NyUInt64 p = file->tell();
  const NyUInt32 padded = (size + 31) & ~31u;
  if (size) file->putBytes(bytes, size);
  if (padded > size) file->putBytes(m_random.fillBytes(), padded - size);
  NyDwgR21PageMapEntry entry;
  entry.id = NyInt64(m_pages.length()) + 1;
  entry.offset = p - kPagesOrigin;
  entry.size = padded;
  m_pages.append(entry);
  return NyUInt32(entry.id);
}

void NyDwgR21FileController::readPagesMap()
{
  NyBinaryData map =
      readMapPage(NyUInt32(m_header.pagesMapOffset), m_header.pagesMapStoredSize,
                  m_header.pagesMapDataSize, m_header.pagesMapStoredCrc, m_header.pagesMapDataCrc,
                  m_header.pagesMapRepeatCount, m_header.pagesMapCrcSeed);
  // Every page occupies at least 32 bytes of the file, which bounds the table.
  NyStreamBufPtr file = fileStream();
  if (m_header.maxPageId > file->length() / 32) throw NyError(eDwgNeedsRecovery);
  const NyUInt32 count = NyUInt32(m_header.maxPageId + 1);
  m_pages.clear();
  m_pages.resize(count);
  std::memset(m_pages.data(), 0, sizeof(NyDwgR21PageMapEntry) * count);
  NyDwgR21PageMapEntry* pages = m_pages.data();

  NyStaticRxObject<NyFlatMemStream> data;
  data.init(map.data(), map.length());
  NyUInt64 offset = 0;
  while (data.tell() < data.length())
  {
    const NyUInt64 size = readLe64(data);
    const NyInt64 id = NyInt64(readLe64(data));
    const NyUInt64 i = id < 0 ? NyUInt64(0) - NyUInt64(id) : NyUInt64(id);
    if (i > m_header.maxPageId) throw NyError(eDwgNeedsRecovery);
    pages[i].id = id;
    pages[i].offset = offset;
    pages[i].size = size;
    offset += size;
  }
}

void NyDwgR21FileController::readSectionsMap()
{
  if (m_header.sectionsMapId >= m_pages.length()) throw NyError_InvalidIndex();
  const NyDwgR21PageMapEntry& entry = m_pages[NyUInt32(m_header.sectionsMapId)];
  NyBinaryData map = readMapPage(NyUInt32(entry.offset), m_header.sectionsMapStoredSize,
                                 m_header.sectionsMapDataSize, m_header.sectionsMapStoredCrc,
                                 m_header.sectionsMapDataCrc, m_header.sectionsMapRepeatCount,
                                 m_header.sectionsMapCrcSeed);
  NyStaticRxObject<NyFlatMemStream> data;
  data.init(map.data(), map.length());
  while (data.tell() < data.length())
  {
    NyDwgR21FileSectionPtr section = NyRxObjectImpl<NyDwgR21FileSection>::createObject();
    section->setController(this);
    section->readMapEntry(&data);
    if (!section->name().isEmpty()) m_sections->putAt(section->name(), section.get());
  }
}

// Sections-map entries

NyDwgR21FileSection::NyDwgR21FileSection() : m_hashCode(0), m_reserved(0) {}

void NyDwgR21FileSection::readMapEntry(NyStreamBuf* stream)
{
  m_length = readLe64(*stream);
  m_pageSize = readLe64(*stream);
  m_encrypted = readLe64(*stream);
  m_hashCode = readLe64(*stream);
  const NyUInt64 nameLength = readLe64(*stream);
  m_reserved = readLe64(*stream);
  m_encoding = readLe64(*stream);
  const NyUInt64 pageCount = readLe64(*stream);

  const NyUInt64 units = nameLength / 2;
  if (units > (stream->length() - stream->tell()) / 2) throw NyError(eEndOfFile);
  NyString name;
  for (NyUInt64 i = 0; i < units; ++i)
  {
    NyUInt8 b[2];
    stream->getBytes(b, 2);
    if (i + 1 < units) name += static_cast<wchar_t>(b[0] | (b[1] << 8));
  }
  m_name = name;

  if (pageCount == 0) return;
  if (pageCount > (stream->length() - stream->tell()) / 56) throw NyError(eEndOfFile);
  m_pageRecords.reserve(NyUInt32(pageCount));
  NyUInt64 expected = 0;
  for (NyUInt64 i = 0; i < pageCount; ++i)
  {
    NyDwgR21PageRecord record;
    std::memset(&record, 0, sizeof(record));
    record.start = readLe64(*stream);
    record.size = readLe64(*stream);
    record.pageId = readLe64(*stream);
    record.dataSize = readLe64(*stream);
    record.storedSize = readLe64(*stream);
    record.dataChecksum = readLe64(*stream);
    record.storedCrc = readLe64(*stream);
    // Pages follow each other in order (gaps allowed), so that positions map to pages.
    if (record.size > kMaxPageSize || record.dataSize > record.size || record.start < expected)
      throw NyError(eDwgNeedsRecovery);
    if (record.start > expected)
    {
      // A gap between pages reads as zeros.
      const NyUInt64 gap = record.start - expected;
      if (gap > kMaxGap) throw NyError(eDwgNeedsRecovery);
      NyDwgR21PageRecord filler;
      std::memset(&filler, 0, sizeof(filler));
      filler.start = expected;
      filler.size = gap;
      filler.dataSize = gap;
      filler.data = static_cast<NyUInt8*>(nyMalloc(size_t(gap)));
      if (!filler.data) throw NyError(eOutOfMemory);
      std::memset(filler.data, 0, size_t(gap));
      m_pageRecords.append(filler);
    }
    m_pageRecords.append(record);
    expected = record.start + record.dataSize;
  }
  rewind();
}

void NyDwgR21FileSection::writeMapEntry(NyStreamBuf* stream)
{
  auto put = [stream](NyUInt64 v)
  {
    NyUInt8 b[8];
    for (int i = 0; i < 8; ++i)
      b[i] = static_cast<NyUInt8>(v >> (8 * i));
    stream->putBytes(b, 8);
  };
  const NyUInt32 nameLength = m_name.length();
  put(m_length);
  put(m_pageSize);
  put(m_encrypted);
  put(m_hashCode);
  put(nameLength ? 2 * NyUInt64(nameLength) + 2 : 0);
  put(m_reserved);
  put(m_encoding);
  put(m_pageRecords.length());
  if (nameLength)
  {
    for (NyUInt32 i = 0; i < nameLength; ++i)
    {
      const NyUInt32 c = NyUInt32(m_name[i]);
      const NyUInt8 b[2] = {static_cast<NyUInt8>(c), static_cast<NyUInt8>(c >> 8)};
      stream->putBytes(b, 2);
    }
    const NyUInt8 zero[2] = {0, 0};
    stream->putBytes(zero, 2);
  }
  for (NyUInt32 i = 0; i < m_pageRecords.length(); ++i)
  {
    const NyDwgR21PageRecord& r = m_pageRecords[i];
    put(r.start);
    put(r.size);
    put(r.pageId);
    put(r.dataSize);
    put(r.storedSize);
    put(r.dataChecksum);
    put(r.storedCrc);
  }
}
