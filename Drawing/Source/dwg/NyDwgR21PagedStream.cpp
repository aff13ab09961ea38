// NyDwgR21PagedStream: reading and writing one section of an AC1021 drawing file page by page.
#include "NyDwgR21PagedStream.h"

#include "NyDwgSeek.h"
#include "NyDwgR21FileController.h"
#include "NyError.h"
#include "NyMemory.h"
#include "NyMutex.h"

#include <cstring>

namespace
{
// Data pages are Reed-Solomon coded in blocks of 251 data bytes (the data codec).
const NyUInt64 kDataBlock = 251;

struct PageBuffer
{
  NyUInt8* p;
  explicit PageBuffer(NyUInt64 n) : p(static_cast<NyUInt8*>(nyMalloc(n ? size_t(n) : 1)))
  {
    if (!p) throw NyError(eOutOfMemory);
  }
  ~PageBuffer() { nyFree(p); }
  NyUInt8* release()
  {
    NyUInt8* r = p;
    p = nullptr;
    return r;
  }
};

// The cipher that a section's pages pass on reading: encrypted sections of files from
// maintenance release 2 on, when the security part has a cryptography service.
const NyDwgFileSecurity* decryptingCipher(const NyDwgR21PagedStream& section,
                                          const NyDwgR21FileController& c)
{
  if (section.m_encrypted == 1 && c.maintenanceVersion() > 1 && c.hasCipher()) return &c;
  return nullptr;
}

// Reads, decodes and checks one page into `out` (dataSize bytes); the controller's file is read
// under `lock` when it is given, and the stored bytes pass `cipher` when it is given.
void decodePage(const NyDwgR21PagedStream& section, const NyDwgR21PageRecord& page,
                NyBinaryData& fileBytes, NyBinaryData& codeBytes, NyDwgR21Compressor& decompressor,
                const NyDwgR21ReedSolomon& codec, NyUInt64 seed, NyUInt64 pageCount,
                const NyDwgR21PageMapEntry* pages, NyStreamBuf* file, NyMutex* lock,
                const NyDwgFileSecurity* cipher, NyUInt8* out)
{
  if (page.pageId >= pageCount) throw NyError_InvalidIndex();
  const NyDwgR21PageMapEntry& entry = pages[page.pageId];
  if (file == nullptr) throw NyError(eNoInputFiler);
  {
    NyMutexAutoLock guard(lock);
    const NyUInt64 fileLength = file->length();
    const NyUInt64 at = entry.offset + NyDwgR21FileController::kPagesOrigin;
    if (entry.size > NyDwgR21FileSection::kMaxPageSize * 2 || at > fileLength ||
        entry.size > fileLength - at)
      throw NyError(eDwgNeedsRecovery);
    fileBytes.resize(NyUInt32(entry.size));
    file->seek(NyInt64(at), 0);
    if (entry.size) file->getBytes(fileBytes.data(), NyUInt32(entry.size));
  }

  const NyUInt8* working = fileBytes.getPtr();
  NyUInt64 workingSize = entry.size;
  if (section.m_encoding == 4)
  {
    const NyUInt64 aligned = (page.storedSize + 7) & ~NyUInt64(7);
    const NyUInt64 blocks = (aligned + kDataBlock - 1) / kDataBlock;
    if (blocks * NyDwgR21ReedSolomon::kBlockSize > entry.size) throw NyError(eDwgNeedsRecovery);
    codeBytes.resize(NyUInt32(kDataBlock * blocks));
    rsDecodeInterleaved(codeBytes.data(), fileBytes.getPtr(), NyUInt32(kDataBlock * blocks),
                        NyUInt32(blocks), codec, entry.size);
    working = codeBytes.getPtr();
    workingSize = kDataBlock * blocks;
  }
  if (page.storedSize > workingSize) throw NyError(eDwgNeedsRecovery);
  if (pageStoredCrc(working, page.storedSize, seed) != page.storedCrc) throw NyError(eDwgCRCError);
  // Encrypted sections of files before maintenance release 2 were written without the cipher.
  if (cipher)
  {
    NyUInt8* bytes = section.m_encoding == 4 ? codeBytes.data() : fileBytes.data();
    if (!cipher->decryptData(bytes, NyUInt32(workingSize))) throw NyError(eDecryptionError);
    working = bytes;
  }

  if (page.storedSize == page.dataSize)
    std::memcpy(out, working, size_t(page.dataSize));
  else
  {
    std::memset(out, 0, size_t(page.dataSize));
    decompressor.decompress(working, NyUInt32(page.storedSize), out, NyUInt32(page.dataSize));
  }
  if (pageDataChecksum(out, page.dataSize, seed) != NyUInt32(page.dataChecksum))
    throw NyError(eDwgCRCError);
}
} // namespace

NyDwgR21PagedStream::NyDwgR21PagedStream()
    : m_length(0), m_pageSize(0), m_encrypted(0), m_encoding(0), m_compressed(false), m_current(0),
      m_offsetInPage(0), m_controller(nullptr)
{
}

NyDwgR21PagedStream::~NyDwgR21PagedStream()
{
  for (NyDwgR21PageRecord& r : m_pageRecords)
    nyFree(r.data);
}

NyDwgR21PageRecord* NyDwgR21PagedStream::currentPage()
{
  return atEnd() ? nullptr : m_pageRecords.data() + m_current;
}

NyUInt64 NyDwgR21PagedStream::position() const
{
  if (atEnd()) return m_length;
  return m_pageRecords.getPtr()[m_current].start + m_offsetInPage;
}

bool NyDwgR21PagedStream::isEof()
{
  return atEnd() || position() >= m_length;
}

NyUInt64 NyDwgR21PagedStream::tell()
{
  return position();
}

NyUInt64 NyDwgR21PagedStream::length()
{
  return m_length;
}

void NyDwgR21PagedStream::truncate()
{
  if (!atEnd()) flushPage();
}

void NyDwgR21PagedStream::rewind()
{
  m_offsetInPage = 0;
  m_current = 0;
}

NyUInt64 NyDwgR21PagedStream::seek(NyInt64 offset, int origin)
{
  const NyUInt64 target = nyDwgSeekTarget(offset, origin, position(), m_length);
  if (target == 0)
  {
    rewind();
    return 0;
  }
  const NyUInt32 count = m_pageRecords.length();
  const NyDwgR21PageRecord* pages = m_pageRecords.getPtr();
  if (target == m_length)
  {
    if (count == 0) return target;
    const NyDwgR21PageRecord& last = pages[count - 1];
    if (m_length < last.start + last.size)
    {
      m_current = count - 1;
      m_offsetInPage = last.dataSize;
    }
    else
    {
      m_current = count;
      m_offsetInPage = 0;
    }
    return target;
  }
  if (count == 0) throw NyError(eEndOfFile);
  if (atEnd())
  {
    m_current = count - 1;
    m_offsetInPage = pages[m_current].dataSize;
  }
  const NyDwgR21PageRecord& cur = pages[m_current];
  if (target == cur.start + m_offsetInPage) return target;
  if (cur.start <= target && target < cur.start + cur.dataSize)
  {
    m_offsetInPage = target - cur.start;
    return target;
  }
  // The last page whose start is at or before the target, searched on the target's side.
  NyUInt32 lo, hi;
  if (target > cur.start)
  {
    lo = m_current + 1;
    hi = count;
  }
  else
  {
    lo = 0;
    hi = m_current;
  }
  while (lo < hi)
  {
    const NyUInt32 mid = lo + (hi - lo) / 2;
    if (pages[mid].start <= target)
      lo = mid + 1;
    else
      hi = mid;
  }
  const NyUInt32 found = lo == 0 ? 0 : lo - 1;
  m_current = found;
  m_offsetInPage = target - pages[found].start;
  return target;
}

void NyDwgR21PagedStream::loadCurrentIfNeeded()
{
  if (m_pageRecords[m_current].data == nullptr) loadPage();
}

NyUInt8 NyDwgR21PagedStream::getByte()
{
  if (atEnd() || position() >= m_length) throw NyError(eEndOfFile);
  // Empty pages hold no byte; a position past a page's bytes means that the pages do not cover
  // the section's length.
  while (!atEnd() && m_offsetInPage == 0 && m_pageRecords.getPtr()[m_current].dataSize == 0)
    ++m_current;
  if (atEnd() || m_offsetInPage >= m_pageRecords.getPtr()[m_current].dataSize)
    throw NyError(eEndOfFile);
  loadCurrentIfNeeded();
  NyDwgR21PageRecord* page = currentPage();
  const NyUInt8 value = page->data[m_offsetInPage++];
  if (m_offsetInPage >= page->dataSize)
  {
    ++m_current;
    m_offsetInPage = 0;
  }
  return value;
}

void NyDwgR21PagedStream::getBytes(void* buffer, NyUInt32 count)
{
  if (count == 0) return;
  if (atEnd() || position() + count > m_length) throw NyError(eEndOfFile);
  // Pages must cover the requested range; a map whose pages fall short of the section's
  // length is damage, found before anything is copied.
  {
    const NyUInt64 first = m_pageRecords.getPtr()[m_current].dataSize;
    if (m_offsetInPage > first) throw NyError(eEndOfFile);
    NyUInt64 covered = first - m_offsetInPage;
    for (NyUInt32 i = m_current + 1; covered < count && i < m_pageRecords.length(); ++i)
      covered += m_pageRecords.getPtr()[i].dataSize;
    if (covered < count) throw NyError(eEndOfFile);
  }
  NyUInt8* out = static_cast<NyUInt8*>(buffer);
  NyUInt32 left = count;
  for (;;)
  {
    if (m_pageRecords.getPtr()[m_current].dataSize != 0) loadCurrentIfNeeded();
    NyDwgR21PageRecord* page = currentPage();
    const NyUInt64 avail = page->dataSize - m_offsetInPage;
    const NyUInt32 n = avail < left ? NyUInt32(avail) : left;
    if (n) std::memcpy(out, page->data + m_offsetInPage, n);
    out += n;
    left -= n;
    m_offsetInPage += n;
    if (m_offsetInPage >= page->dataSize)
    {
      ++m_current;
      m_offsetInPage = 0;
    }
    if (left == 0) return;
  }
}

void NyDwgR21PagedStream::putByte(NyUInt8 value)
{
  if (atEnd()) addPage();
  NyDwgR21PageRecord* page = currentPage();
  page->data[m_offsetInPage++] = value;
  if (page->dataSize < m_offsetInPage) page->dataSize = m_offsetInPage;
  const NyUInt64 pos = page->start + m_offsetInPage;
  if (m_length < pos) m_length = pos;
  if (page->dataSize >= page->size) flushPage();
}

void NyDwgR21PagedStream::putBytes(const void* buffer, NyUInt32 count)
{
  if (count == 0) return;
  if (atEnd()) addPage();
  const NyUInt8* in = static_cast<const NyUInt8*>(buffer);
  NyUInt32 left = count;
  for (;;)
  {
    NyDwgR21PageRecord* page = currentPage();
    const NyUInt64 room = page->size - m_offsetInPage;
    const NyUInt32 n = room < left ? NyUInt32(room) : left;
    std::memcpy(page->data + m_offsetInPage, in, n);
    in += n;
    left -= n;
    m_offsetInPage += n;
    if (page->dataSize < m_offsetInPage) page->dataSize = m_offsetInPage;
    if (left == 0)
    {
      const NyUInt64 pos = page->start + m_offsetInPage;
      if (m_length < pos) m_length = pos;
      if (page->dataSize >= page->size) flushPage();
      return;
    }
    flushPage();
    addPage();
  }
}

void NyDwgR21PagedStream::beginWriting()
{
  m_length = 0;
  m_current = m_pageRecords.length();
  addPage();
}

void NyDwgR21PagedStream::addPage()
{
  if (m_pageSize == 0 || m_pageSize > NyDwgR21FileSection::kMaxPageSize)
    throw NyError(eInvalidInput);
  NyDwgR21PageRecord record;
  std::memset(&record, 0, sizeof(record));
  const NyUInt32 count = m_pageRecords.length();
  if (count)
  {
    const NyDwgR21PageRecord& prev = m_pageRecords.getPtr()[count - 1];
    record.start = prev.start + prev.dataSize;
  }
  record.size = m_pageSize;
  PageBuffer buffer(m_pageSize);
  std::memset(buffer.p, 0, size_t(m_pageSize));
  record.data = buffer.p;
  m_pageRecords.append(record);
  buffer.release();
  m_current = count;
  m_offsetInPage = 0;
}

void NyDwgR21PagedStream::flushPage()
{
  if (atEnd() || m_controller == nullptr) throw NyError(eInvalidInput);
  NyDwgR21FileController& c = *m_controller;
  NyDwgR21PageRecord& page = m_pageRecords[m_current];
  const NyUInt64 seed = c.m_header.crcSeed;
  const NyUInt32 dataSize = NyUInt32(page.dataSize);
  page.dataChecksum = pageDataChecksum(page.data, dataSize, seed);

  NyBinaryData& stored = c.m_pageData;
  stored.clear();
  if (m_compressed) c.m_compressor.compress(page.data, dataSize, stored);
  if (stored.isEmpty() || stored.length() >= dataSize)
  {
    stored.resize(dataSize);
    if (dataSize) std::memcpy(stored.data(), page.data, dataSize);
  }
  if (m_encrypted == 1 && c.hasCipher() && !stored.isEmpty())
  {
    if (!c.encryptData(stored.data(), stored.length())) throw NyError(eDecryptionError);
  }
  const NyUInt32 storedSize = stored.length();
  page.storedSize = storedSize;
  page.storedCrc = pageStoredCrc(stored.getPtr(), storedSize, seed);

  const NyUInt32 aligned = (storedSize + 7) & ~7u;
  const NyUInt32 blocks = NyUInt32((aligned + kDataBlock - 1) / kDataBlock);
  const NyUInt8* fill = c.m_random.fillBytes();
  NyBinaryData& code = c.m_pageCode;
  stored.resize(aligned);
  if (aligned > storedSize) std::memset(stored.data() + storedSize, 0, aligned - storedSize);
  if (m_encoding == 4)
  {
    code.resize(NyUInt32(NyDwgR21ReedSolomon::kBlockSize) * blocks);
    if (blocks) rsEncodeInterleaved(code.data(), stored.getPtr(), aligned, c.m_dataCodec, fill);
  }
  else
  {
    // Sequential layout: the bytes, then the 4 parity bytes of each block.
    code.resize(aligned + 4 * blocks);
    NyUInt8* out = code.data();
    if (aligned) std::memcpy(out, stored.getPtr(), aligned);
    NyUInt8 block[NyDwgR21ReedSolomon::kBlockSize];
    for (NyUInt32 j = 0; j < blocks; ++j)
    {
      const NyUInt32 from = NyUInt32(j * kDataBlock);
      const NyUInt32 n = aligned - from < kDataBlock ? aligned - from : NyUInt32(kDataBlock);
      std::memcpy(block, stored.getPtr() + from, n);
      if (n < kDataBlock) std::memcpy(block + n, fill, kDataBlock - n);
      c.m_dataCodec.encodeBlock(block, out + aligned + 4 * j);
    }
  }
  page.pageId = c.appendPage(code);
  ++m_current;
  m_offsetInPage = 0;
}

void NyDwgR21PagedStream::loadPage()
{
  if (atEnd() || m_controller == nullptr) throw NyError(eInvalidInput);
  NyDwgR21FileController& c = *m_controller;
  NyDwgR21PageRecord& page = m_pageRecords[m_current];
  // The buffer is attached only after every check passed, so a page that failed is read (and
  // fails) again instead of serving unchecked bytes.
  PageBuffer buffer(page.dataSize);
  NyStreamBufPtr file = c.fileStream();
  decodePage(*this, page, c.m_pageData, c.m_pageCode, c.m_compressor, c.m_dataCodec,
             c.m_header.crcSeed, c.m_pages.length(), c.m_pages.getPtr(), file.get(), nullptr,
             decryptingCipher(*this, c), buffer.p);
  page.data = buffer.release();
}

void NyDwgR21PagedStream::loadPageMT(NyDwgR21PagedStream* section, NyDwgR21PageRecord* page,
                                     NyBinaryData& fileBytes, NyBinaryData& codeBytes,
                                     NyDwgR21Compressor& decompressor)
{
  if (section == nullptr || page == nullptr || section->m_controller == nullptr)
    throw NyError(eInvalidInput);
  NyDwgR21FileController& c = *section->m_controller;
  PageBuffer buffer(page->dataSize);
  NyStreamBufPtr file = c.fileStream();
  decodePage(*section, *page, fileBytes, codeBytes, decompressor, c.m_dataCodec, c.m_header.crcSeed,
             c.m_pages.length(), c.m_pages.getPtr(), file.get(), &c.m_mutex,
             decryptingCipher(*section, c), buffer.p);
  page->data = buffer.release();
}
