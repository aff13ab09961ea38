// NyDwgR18PagedStream: sections of paged drawing files as byte streams over data pages.
#include "NyDwgR18PagedStream.h"

#include "NyDwgSeek.h"
#include "NyDwgR18Compressor.h"
#include "NyDwgR18FileController.h"
#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyMutex.h"
#include "NyAnsiString.h"
#include "NyCodePage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace IncSaveNamespace;

NY_NO_CONS_DEFINE_MEMBERS(NyDwgR18PagedStream, NyStreamBuf)

namespace
{
const NyUInt32 kPageHeaderMask = 0x4164536B;
// Larger pages than this do not occur in files; a descriptor that claims one is damaged, and
// refusing it keeps a hostile file from asking for gigabytes per page.
const NyUInt32 kMaxPageSize = 0x1000000;
// Zero pages that a descriptor may imply beyond the pages it lists.
const NyUInt64 kMaxZeroPages = 0x10000;

[[noreturn]] void needsRecovery()
{
  throw NyError(eDwgNeedsRecovery);
}

inline NyUInt32 getLE32(const NyUInt8* p)
{
  return NyUInt32(p[0]) | NyUInt32(p[1]) << 8 | NyUInt32(p[2]) << 16 | NyUInt32(p[3]) << 24;
}
inline void putLE32(NyUInt8* p, NyUInt32 v)
{
  for (int i = 0; i < 4; ++i)
    p[i] = NyUInt8(v >> (8 * i));
}
NyUInt32 readWord(NyStreamBuf* s)
{
  NyUInt8 b[4];
  s->getBytes(b, 4);
  return getLE32(b);
}
NyUInt64 readWord64(NyStreamBuf* s)
{
  NyUInt64 low = readWord(s);
  return low | NyUInt64(readWord(s)) << 32;
}
void writeWord(NyStreamBuf* s, NyUInt32 v)
{
  NyUInt8 b[4];
  putLE32(b, v);
  s->putBytes(b, 4);
}
void writeWord64(NyStreamBuf* s, NyUInt64 v)
{
  writeWord(s, NyUInt32(v));
  writeWord(s, NyUInt32(v >> 32));
}

NyUInt8* allocatePage(NyUInt32 size)
{
  NyUInt8* p = static_cast<NyUInt8*>(std::malloc(size ? size : 1));
  if (!p) throw NyError(eOutOfMemory);
  return p;
}

// The plain header words as bytes, with the header checksum word cleared.
NyUInt32 headerChecksum(NyUInt32 seed, const NyUInt32 words[8])
{
  NyUInt8 bytes[32];
  for (int i = 0; i < 8; ++i)
    putLE32(bytes + 4 * i, i == 6 ? 0 : words[i]);
  return nyDwgR18Checksum(seed, bytes, sizeof(bytes));
}

// Reads and unmasks the 32-byte header of the data page at P and checks its type and sizes.
void readHeader(NyStreamBuf* file, NyUInt64 position, NyUInt32 words[8])
{
  NyUInt8 bytes[32];
  file->seek(NyInt64(position), 0);
  file->getBytes(bytes, sizeof(bytes));
  NyUInt32 mask = NyUInt32(position) ^ kPageHeaderMask;
  for (int i = 0; i < 8; ++i)
    words[i] = getLE32(bytes + 4 * i) ^ mask;
  if (words[0] != NyDwgR18FileController::kDataPageType || words[3] < words[2]) needsRecovery();
  // The stored bytes must lie in the file before anything is allocated for them.
  if (words[2] > file->length() - file->tell()) needsRecovery();
}

NyUInt64 pageOffset(NyDwgR18FileController* controller, NyInt32 pageId)
{
  if (!controller || pageId == 0) needsRecovery();
  auto& index = controller->state()->pageIndex;
  auto found = index.find(pageId);
  if (found == index.end()) needsRecovery();
  return (*found->second)->offset();
}
} // namespace

NyDwgR18PagedStream::NyDwgR18PagedStream()
    : m_length(0), m_pageSize(0), m_reserved(1), m_compression(0), m_sectionId(0), m_encrypted(0),
      m_releaseAfterFlush(false), m_currentPage(0), m_offsetInPage(0), m_controller(nullptr)
{
}

NyDwgR18PagedStream::~NyDwgR18PagedStream()
{
  for (NyDwgR18PageRecord& page : m_pages)
  {
    std::free(page.buffer);
    page.buffer = nullptr;
    page.mutex = nullptr;
  }
}

NyString NyDwgR18PagedStream::fileName()
{
  return NyString();
}

bool NyDwgR18PagedStream::isEof()
{
  return atEnd() || m_pages[m_currentPage].start + m_offsetInPage >= m_length;
}

NyUInt64 NyDwgR18PagedStream::tell()
{
  return atEnd() ? m_length : m_pages[m_currentPage].start + m_offsetInPage;
}

NyUInt64 NyDwgR18PagedStream::length()
{
  return m_length;
}

void NyDwgR18PagedStream::rewind()
{
  m_currentPage = 0;
  m_offsetInPage = 0;
}

NyUInt64 NyDwgR18PagedStream::seek(NyInt64 offset, int origin)
{
  const NyUInt64 target = nyDwgSeekTarget(offset, origin, tell(), m_length);
  if (target == 0)
    rewind();
  else if (target == m_length)
  {
    m_currentPage = m_pages.size() - 1;
    const NyDwgR18PageRecord& last = m_pages.back();
    if (m_length < last.start + m_pageSize)
      m_offsetInPage = NyUInt32(m_length - last.start);
    else
    {
      m_currentPage = m_pages.size();
      m_offsetInPage = 0;
    }
  }
  else
  {
    if (atEnd())
    {
      m_currentPage = m_pages.size() - 1;
      m_offsetInPage = NyUInt32(m_pageSize);
    }
    if (target != m_pages[m_currentPage].start + m_offsetInPage)
    {
      m_currentPage = size_t(target / m_pageSize);
      m_offsetInPage = NyUInt32(target - m_pages[m_currentPage].start);
    }
  }
  return target;
}

void NyDwgR18PagedStream::ensureLoaded(NyDwgR18PageRecord& page)
{
  if (page.buffer) return;
  if (page.pageId == 0)
  {
    // A page that the descriptor does not list: zeros, without file access.
    page.buffer = allocatePage(m_pageSize);
    std::memset(page.buffer, 0, m_pageSize);
    return;
  }
  loadPage();
}

NyUInt8 NyDwgR18PagedStream::getByte()
{
  if (isEof()) throw NyError(eEndOfFile);
  NyDwgR18PageRecord& page = m_pages[m_currentPage];
  ensureLoaded(page);
  NyUInt8 value = page.buffer[m_offsetInPage++];
  if (m_offsetInPage >= page.dataSize)
  {
    ++m_currentPage;
    m_offsetInPage = 0;
  }
  return value;
}

void NyDwgR18PagedStream::getBytes(void* buffer, NyUInt32 count)
{
  if (count == 0) return;
  if (atEnd() || m_pages[m_currentPage].start + m_offsetInPage + count > m_length)
    throw NyError(eEndOfFile);
  // Pages load before the position moves, so a failed load leaves the position as it was.
  size_t page = m_currentPage;
  NyUInt32 offset = m_offsetInPage;
  NyUInt8* out = static_cast<NyUInt8*>(buffer);
  while (count > 0)
  {
    if (page >= m_pages.size()) throw NyError(eEndOfFile);
    NyDwgR18PageRecord& record = m_pages[page];
    size_t saved = m_currentPage;
    m_currentPage = page;
    try
    {
      ensureLoaded(record);
    }
    catch (...)
    {
      if (m_currentPage == page) m_currentPage = saved;
      throw;
    }
    m_currentPage = saved;
    NyUInt32 available = record.dataSize > offset ? record.dataSize - offset : 0;
    NyUInt32 chunk = std::min(count, available);
    std::memcpy(out, record.buffer + offset, chunk);
    out += chunk;
    count -= chunk;
    offset += chunk;
    if (offset >= record.dataSize)
    {
      ++page;
      offset = 0;
    }
  }
  m_currentPage = page;
  m_offsetInPage = offset;
}

void NyDwgR18PagedStream::addPage()
{
  NyDwgR18PageRecord record;
  record.start = m_pages.empty() ? 0 : m_pages.back().start + m_pageSize;
  record.buffer = allocatePage(m_pageSize);
  m_pages.push_back(record);
  m_currentPage = m_pages.size() - 1;
  m_offsetInPage = 0;
}

void NyDwgR18PagedStream::beginWriting()
{
  m_length = 0;
  m_currentPage = m_pages.size();
  addPage();
}

void NyDwgR18PagedStream::putByte(NyUInt8 value)
{
  putBytes(&value, 1);
}

void NyDwgR18PagedStream::putBytes(const void* buffer, NyUInt32 count)
{
  const NyUInt8* in = static_cast<const NyUInt8*>(buffer);
  while (count > 0)
  {
    if (atEnd()) addPage();
    NyDwgR18PageRecord& page = m_pages[m_currentPage];
    NyUInt32 chunk = std::min(count, m_pageSize - m_offsetInPage);
    std::memcpy(page.buffer + m_offsetInPage, in, chunk);
    in += chunk;
    count -= chunk;
    m_offsetInPage += chunk;
    page.dataSize = std::max(page.dataSize, m_offsetInPage);
    m_length = std::max(m_length, page.start + m_offsetInPage);
    if (page.dataSize >= m_pageSize) flushPage(); // steps to the end of the list while writing
  }
}

void NyDwgR18PagedStream::truncate()
{
  if (atEnd() || m_offsetInPage == 0) return;
  NyDwgR18PageRecord& page = m_pages[m_currentPage];
  bool allZero =
      std::all_of(page.buffer, page.buffer + m_offsetInPage, [](NyUInt8 b) { return b == 0; });
  if (allZero) return;
  std::memset(page.buffer + m_offsetInPage, 0, m_pageSize - m_offsetInPage);
  flushPage();
}

void NyDwgR18PagedStream::flushPage()
{
  NyDwgR18FileController& c = *m_controller;
  NyDwgR18PageRecord& page = m_pages[m_currentPage];
  NyBinaryData& stored = c.storedBuffer();
  if (m_compression == 2)
    c.codec().compress(page.buffer, m_pageSize, stored);
  else
  {
    stored.resize(m_pageSize);
    std::memcpy(stored.data(), page.buffer, m_pageSize);
  }
  NyUInt32 storedSize = stored.length();
  NyUInt32 dataChecksum = nyDwgR18Checksum(0, stored);
  NyUInt32 seed = dataChecksum;
  if (m_encrypted == 1 && c.hasCipher())
  {
    if (!c.encryptData(stored.data(), storedSize)) throw NyError(eDecryptionError);
    seed = nyDwgR18Checksum(0, stored);
  }
  NyUInt32 padding = (32 - storedSize % 32) % 32;
  NyUInt32 pageSizeInFile = storedSize + padding + 32;
  NyUInt32 words[8] = {NyDwgR18FileController::kDataPageType,
                       NyUInt32(m_sectionId),
                       storedSize,
                       pageSizeInFile,
                       NyUInt32(page.start),
                       NyUInt32(page.start >> 32),
                       0,
                       dataChecksum};
  words[6] = headerChecksum(seed, words);

  NyDwgR18ContainerState& s = *c.state();
  NyStreamBuf* file = c.fileStream().get();
  const NyUInt8* mask = NyDwgR18FileController::headerMask();
  GapsTreeNode* gapNode = nullptr;
  NyUInt64 gapOffset = 0;
  if (s.incremental)
  {
    if (c.findGap(pageSizeInFile, gapOffset, gapNode))
      file->seek(NyInt64(gapOffset), 0);
    else
      file->seek(NyInt64(s.endOfPages), 0);
  }
  NyUInt64 position = file->tell();
  if (position % 32)
  {
    file->putBytes(mask, NyUInt32(32 - position % 32));
    position = file->tell();
  }
  NyUInt8 header[32];
  NyUInt32 headerMaskWord = NyUInt32(position) ^ kPageHeaderMask;
  for (int i = 0; i < 8; ++i)
    putLE32(header + 4 * i, words[i] ^ headerMaskWord);
  file->seek(NyInt64(position), 0);
  file->putBytes(header, sizeof(header));
  if (storedSize) file->putBytes(stored.data(), storedSize);
  if (m_compression == 2 && padding) file->putBytes(mask, padding);

  NyInt32 id = NyInt32(++s.header.pageIdCounter);
  PagesMapEntryPtr entry(new PagesMapEntry(id, pageSizeInFile, position));
  PagesList::iterator at;
  if (gapNode)
  {
    PagesList::iterator gapAt = gapNode->position;
    NyUInt64 gapEnd = (*gapAt)->offset() + (*gapAt)->size();
    s.gaps.remove(gapNode);
    *gapAt = entry;
    at = gapAt;
    if (position + pageSizeInFile < gapEnd)
    {
      NyUInt32 k = ++s.header.gapIdCounter;
      GapsMapEntry* rest = new GapsMapEntry(
          -NyInt32(k), NyUInt32(gapEnd - (position + pageSizeInFile)), position + pageSizeInFile);
      PagesList::iterator restAt = s.pages.insert(std::next(gapAt), PagesMapEntryPtr(rest));
      rest->setNode(s.gaps.insert(rest->size(), restAt));
    }
  }
  else
    at = s.pages.insert(s.pages.end(), entry);
  s.pageIndex[id] = at;

  page.pageId = id;
  page.storedSize = storedSize;
  if (m_releaseAfterFlush)
  {
    std::free(page.buffer);
    page.buffer = nullptr;
    page.mutex = nullptr;
  }
  ++m_currentPage;
  if (s.incremental && !gapNode) s.endOfPages = file->tell();
}

void NyDwgR18PagedStream::readPageData(const NyDwgR18PageRecord& page, NyBinaryData& stored,
                                       NyUInt32 header[8])
{
  NyUInt64 position = pageOffset(m_controller, page.pageId);
  NyStreamBuf* file = m_controller->fileStream().get();
  readHeader(file, position, header);
  stored.resize(header[2]);
  if (header[2]) file->getBytes(stored.data(), header[2]);
}

NyUInt32 NyDwgR18PagedStream::decodePage(const NyDwgR18PageRecord& page, const NyUInt32 header[8],
                                         NyBinaryData& stored, NyUInt8* buffer,
                                         NyDwgR18Compressor& codec)
{
  NyUInt32 seed = nyDwgR18Checksum(0, stored);
  if (headerChecksum(seed, header) != header[6]) needsRecovery();
  NyUInt32 plain = seed;
  if (m_encrypted == 1 && m_controller->hasCipher())
  {
    if (stored.length() && !m_controller->decryptData(stored.data(), stored.length()))
      throw NyError(eDecryptionError);
    plain = nyDwgR18Checksum(0, stored);
  }
  if (plain != header[7]) needsRecovery();
  if (page.storedSize > stored.length() || (m_compression != 2 && page.storedSize > m_pageSize))
    needsRecovery();
  if (m_compression == 2)
  {
    codec.decompress(stored.getPtr(), page.storedSize, buffer, m_pageSize);
    return m_pageSize;
  }
  if (page.storedSize) std::memcpy(buffer, stored.getPtr(), page.storedSize);
  return page.storedSize;
}

void NyDwgR18PagedStream::loadPage()
{
  NyDwgR18PageRecord& page = m_pages[m_currentPage];
  NyUInt8* buffer = allocatePage(m_pageSize);
  // Bytes a short stream leaves undecoded read as zeros.
  std::memset(buffer, 0, m_pageSize);
  NyUInt32 header[8];
  try
  {
    try
    {
      readPageData(page, m_controller->storedBuffer(), header);
    }
    catch (const NyError&)
    {
      if (m_controller && m_controller->isRecovering())
      {
        NyInt32 id = page.pageId;
        page.mutex = nullptr;
        if (m_currentPage > 0) --m_currentPage;
        m_controller->freePage(id);
      }
      throw;
    }
    page.dataSize =
        decodePage(page, header, m_controller->storedBuffer(), buffer, m_controller->codec());
  }
  catch (...)
  {
    std::free(buffer);
    throw;
  }
  page.buffer = buffer;
}

void NyDwgR18PagedStream::loadPageMT(NyDwgR18PageRecord& page, NyBinaryData& storedData,
                                     NyDwgR18Compressor& codec)
{
  NyUInt8* buffer = allocatePage(m_pageSize);
  std::memset(buffer, 0, m_pageSize);
  try
  {
    NyUInt32 header[8];
    {
      NyMutexAutoLock lock(m_controller->fileMutex());
      readPageData(page, storedData, header);
    }
    NyUInt32 dataSize = decodePage(page, header, storedData, buffer, codec);
    page.dataSize = dataSize;
  }
  catch (...)
  {
    std::free(buffer);
    throw;
  }
  page.buffer = buffer;
}

void NyDwgR18PagedStream::readStoredPage(NyInt32 pageId, NyBinaryData& out)
{
  NyDwgR18PageRecord page;
  page.pageId = pageId;
  NyUInt32 header[8];
  readPageData(page, out, header);
}

NyUInt32 NyDwgR18PagedStream::readStoredPages(NyArray<NyBinaryData>& out)
{
  out.resize(NyUInt32(m_pages.size()));
  NyUInt32 count = 0;
  for (size_t i = 0; i < m_pages.size(); ++i)
  {
    if (m_pages[i].pageId == 0) continue;
    readStoredPage(m_pages[i].pageId, out[NyUInt32(i)]);
    ++count;
  }
  return count;
}

void NyDwgR18PagedStream::freePages()
{
  if (!m_controller) return;
  for (const NyDwgR18PageRecord& page : m_pages)
    m_controller->freePage(page.pageId);
}

void NyDwgR18FileSection::readDescriptor(NyStreamBuf* stream)
{
  m_length = readWord64(stream);
  NyUInt32 pageCount = readWord(stream);
  m_pageSize = readWord(stream);
  m_reserved = NyInt32(readWord(stream));
  m_compression = NyInt32(readWord(stream));
  m_sectionId = NyInt32(readWord(stream));
  m_encrypted = NyInt32(readWord(stream));
  char name[65] = {};
  stream->getBytes(name, 64);
  m_name = NyString(name, CP_ANSI_1252);

  // Counts and sizes from the file are checked before anything is allocated: the entries must
  // be in the stream, and the page layout must be one a page size can describe.
  if (NyUInt64(pageCount) * 16 > stream->length() - stream->tell()) needsRecovery();
  if (m_pageSize == 0 ? (m_length != 0 || pageCount != 0) : m_pageSize > kMaxPageSize)
    needsRecovery();
  NyUInt64 maxPages = NyUInt64(pageCount) + kMaxZeroPages;
  if (m_pageSize && m_length / m_pageSize > maxPages) needsRecovery();

  m_pages.clear();
  m_pages.reserve(pageCount);
  NyUInt64 sum = 0;
  auto zeroPage = [&]()
  {
    NyDwgR18PageRecord zero;
    zero.start = sum;
    zero.dataSize = m_pageSize;
    m_pages.push_back(zero);
    sum += m_pageSize;
  };
  for (NyUInt32 i = 0; i < pageCount; ++i)
  {
    NyDwgR18PageRecord record;
    record.pageId = NyInt32(readWord(stream));
    record.storedSize = readWord(stream);
    record.start = readWord64(stream);
    if (record.start > sum && (record.start - sum) / m_pageSize > maxPages - m_pages.size())
      needsRecovery();
    while (record.start > sum)
      zeroPage();
    record.dataSize = m_pageSize;
    m_pages.push_back(record);
    sum += m_pageSize;
  }
  while (sum < m_length)
    zeroPage();
  if (m_pageSize && m_length % m_pageSize)
  {
    if (m_pages.empty()) throw NyError(eInvalidIndex);
    m_pages.back().dataSize = NyUInt32(m_length % m_pageSize);
  }
  rewind();
}

void NyDwgR18FileSection::writeDescriptor(NyStreamBuf* stream)
{
  NyBinaryData& scratch = m_controller->storedBuffer();
  NyUInt32 listed = 0;
  for (const NyDwgR18PageRecord& page : m_pages)
    listed += page.pageId != 0;
  scratch.resize(listed * 16);
  NyStaticRxObject<NyFlatMemStream> entries;
  entries.init(listed ? scratch.data() : nullptr, listed * 16);
  for (const NyDwgR18PageRecord& page : m_pages)
  {
    if (page.pageId == 0) continue;
    writeWord(&entries, NyUInt32(page.pageId));
    writeWord(&entries, page.storedSize);
    writeWord64(&entries, page.start);
  }
  writeWord64(stream, m_length);
  writeWord(stream, listed);
  writeWord(stream, m_pageSize);
  writeWord(stream, NyUInt32(m_reserved));
  writeWord(stream, NyUInt32(m_compression));
  writeWord(stream, NyUInt32(m_sectionId));
  writeWord(stream, NyUInt32(m_encrypted));
  char name[64] = {};
  NyAnsiString narrow(m_name, CP_ANSI_1252);
  std::strncpy(name, narrow.c_str(), sizeof(name));
  stream->putBytes(name, sizeof(name));
  if (listed) stream->putBytes(scratch.getPtr(), listed * 16);
}
