// NyDwgR18FileController: header data block, system pages, page list and gaps of paged files.
#include "NyDwgR18FileController.h"

#include "NyDwgR18PagedStream.h"
#include "NyError.h"
#include "NyFlatMemStream.h"
#include "NyStreamWithCrc.h"

#include <cstring>

using namespace IncSaveNamespace;

namespace
{
const char kSignature[12] = "AcFssFcAJMB";

inline NyUInt32 getLE32(const NyUInt8* p)
{
  return NyUInt32(p[0]) | NyUInt32(p[1]) << 8 | NyUInt32(p[2]) << 16 | NyUInt32(p[3]) << 24;
}
inline NyUInt64 getLE64(const NyUInt8* p)
{
  return getLE32(p) | NyUInt64(getLE32(p + 4)) << 32;
}
inline void putLE32(NyUInt8* p, NyUInt32 v)
{
  for (int i = 0; i < 4; ++i)
    p[i] = NyUInt8(v >> (8 * i));
}
inline void putLE64(NyUInt8* p, NyUInt64 v)
{
  putLE32(p, NyUInt32(v));
  putLE32(p + 4, NyUInt32(v >> 32));
}

NyUInt32 readWord(NyStreamBuf* stream)
{
  NyUInt8 b[4];
  stream->getBytes(b, 4);
  return getLE32(b);
}

[[noreturn]] void needsRecovery()
{
  throw NyError(eDwgNeedsRecovery);
}

struct HeaderMask
{
  NyUInt8 bytes[256];
  HeaderMask()
  {
    NyUInt32 x = 1;
    for (NyUInt8& b : bytes)
    {
      x = x * 214013u + 2531011u;
      b = NyUInt8(x >> 16);
    }
  }
};
} // namespace

NyDwgR18ContainerState::NyDwgR18ContainerState() : sections(NyRxDictionary::createObject()) {}

NyDwgR18FileController::NyDwgR18FileController()
    : m_state(new NyDwgR18ContainerState), m_recovering(false)
{
}

NyDwgR18FileController::~NyDwgR18FileController() = default;

const NyUInt8* NyDwgR18FileController::headerMask()
{
  static const HeaderMask mask;
  return mask.bytes;
}

void NyDwgR18FileController::readFileHeaderBlock(NyUInt8* block)
{
  const NyUInt8* mask = headerMask();
  for (NyUInt32 i = 0; i < kHeaderBlockSize; ++i)
    block[i] ^= mask[i];
  NyUInt32 stored = getLE32(block + 0x68);
  putLE32(block + 0x68, 0);
  NyUInt32 crc = ~nyDwgCrc32(0xFFFFFFFF, block, kHeaderBlockSize);
  if (std::memcmp(block, kSignature, sizeof(kSignature)) != 0) needsRecovery();

  NyDwgR18HeaderRecord& h = m_state->header;
  h.gapRootId = getLE32(block + 0x18);
  h.gapRightmostId = getLE32(block + 0x1C);
  h.gapLeftmostId = getLE32(block + 0x20);
  h.reserved1 = getLE32(block + 0x24);
  h.lastPageId = getLE32(block + 0x28);
  h.lastPageEnd = getLE64(block + 0x2C);
  h.headerCopyAddress = getLE64(block + 0x34);
  h.gapCount = getLE32(block + 0x3C);
  h.pageCount = getLE32(block + 0x40);
  h.pageMapId = getLE32(block + 0x50);
  h.pageMapAddress = getLE64(block + 0x54) + 0x100;
  h.sectionMapId = getLE32(block + 0x5C);
  h.pageIdCounter = getLE32(block + 0x60);
  h.gapIdCounter = getLE32(block + 0x64);
  if (stored != crc) throw NyError(eDwgCRCError);
}

void NyDwgR18FileController::writeFileHeaderBlock(NyUInt8* block) const
{
  const NyDwgR18HeaderRecord& h = m_state->header;
  std::memset(block, 0, kHeaderBlockSize);
  std::memcpy(block, kSignature, sizeof(kSignature));
  putLE32(block + 0x10, 0x6C);
  putLE32(block + 0x14, 4);
  putLE32(block + 0x18, h.gapRootId);
  putLE32(block + 0x1C, h.gapRightmostId);
  putLE32(block + 0x20, h.gapLeftmostId);
  putLE32(block + 0x24, h.reserved1);
  putLE32(block + 0x28, h.lastPageId);
  putLE64(block + 0x2C, h.lastPageEnd);
  putLE64(block + 0x34, h.headerCopyAddress);
  putLE32(block + 0x3C, h.gapCount);
  putLE32(block + 0x40, h.pageCount);
  putLE32(block + 0x44, 0x20);
  putLE32(block + 0x48, 0x80);
  putLE32(block + 0x4C, 0x40);
  putLE32(block + 0x50, h.pageMapId);
  putLE64(block + 0x54, h.pageMapAddress - 0x100);
  putLE32(block + 0x5C, h.sectionMapId);
  putLE32(block + 0x60, h.pageIdCounter);
  putLE32(block + 0x64, h.gapIdCounter);
  putLE32(block + 0x68, ~nyDwgCrc32(0xFFFFFFFF, block, kHeaderBlockSize));
  const NyUInt8* mask = headerMask();
  for (NyUInt32 i = 0; i < kHeaderBlockSize; ++i)
    block[i] ^= mask[i];
}

bool NyDwgR18FileController::findGap(NyUInt32 size, NyUInt64& offset, GapsTreeNode*& node)
{
  for (GapsTreeNode* n = m_state->gaps.findFit(size); n; n = n->right)
  {
    const PagesMapEntry& gap = **n->position;
    NyUInt64 o = gap.offset();
    // The page starts at the next multiple of 32, so a misaligned gap loses its head.
    if (o % 32 == 0 || NyUInt32(gap.size() + NyUInt32(o % 32) - 32) >= size)
    {
      offset = o;
      node = n;
      return true;
    }
  }
  return false;
}

bool NyDwgR18FileController::freePage(NyInt32 pageId)
{
  NyDwgR18ContainerState& s = *m_state;
  auto found = s.pageIndex.find(pageId);
  if (found == s.pageIndex.end()) return false;
  PagesList::iterator at = found->second;
  NyUInt32 k = s.header.gapIdCounter++;
  NyUInt32 size = (*at)->size();
  GapsMapEntry* gap = new GapsMapEntry(-NyInt32(k + 1), size, (*at)->offset());
  *at = PagesMapEntryPtr(gap);
  gap->setNode(s.gaps.insert(size, at));
  s.pageIndex.erase(found);

  PagesList::iterator first = s.pages.begin(), last = std::prev(s.pages.end());
  auto isGap = [](PagesList::iterator i) { return (*i)->isGap(); };
  if (at == first && at == last) return true;
  if (at == first)
  {
    if (isGap(std::next(at))) mergeGaps(at, 2);
  }
  else if (at == last)
  {
    if (isGap(std::prev(at))) mergeGaps(std::prev(at), 2);
  }
  else
  {
    bool before = isGap(std::prev(at)), after = isGap(std::next(at));
    if (before && after)
      mergeGaps(std::prev(at), 3);
    else if (before)
      mergeGaps(std::prev(at), 2);
    else if (after)
      mergeGaps(at, 2);
  }
  return true;
}

void NyDwgR18FileController::mergeGaps(PagesList::iterator first, int count)
{
  NyDwgR18ContainerState& s = *m_state;
  NyUInt32 size = 0;
  NyUInt64 offset = (*first)->offset();
  PagesList::iterator end = first;
  for (int i = 0; i < count; ++i, ++end)
  {
    size += (*end)->size();
    s.gaps.remove(static_cast<GapsMapEntry*>(end->get())->node());
  }
  NyUInt32 k = s.header.gapIdCounter++;
  GapsMapEntry* merged = new GapsMapEntry(-NyInt32(k + 1), size, offset);
  PagesList::iterator at = s.pages.insert(first, PagesMapEntryPtr(merged));
  s.pages.erase(first, end);
  merged->setNode(s.gaps.insert(size, at));
}

void NyDwgR18FileController::bindSections()
{
  NyRxDictionaryIteratorPtr it = m_state->sections->newIterator(NyRx::kDictCollated);
  for (; !it->done(); it->next())
    static_cast<NyDwgR18FileSection*>(it->object().get())->m_controller = this;
}

void NyDwgR18FileController::digestSections(NyInt32 excludedId)
{
  NyRxDictionaryIteratorPtr it = m_state->sections->newIterator(NyRx::kDictCollated);
  for (; !it->done(); it->next())
  {
    NyDwgR18FileSection* section = static_cast<NyDwgR18FileSection*>(it->object().get());
    if (section->m_sectionId == excludedId || section->m_sectionId == 0) continue;
    NyArray<NyBinaryData> stored;
    section->readStoredPages(stored);
    for (NyUInt32 i = 0; i < stored.length(); ++i)
      digest(stored[i]);
  }
}

NyDwgR18FileSection* NyDwgR18FileController::section(const NyString& name) const
{
  return static_cast<NyDwgR18FileSection*>(m_state->sections->getAt(name).get());
}

void NyDwgR18FileController::loadFileHeaderBlock()
{
  NyUInt8 block[kHeaderBlockSize];
  m_fileStream->seek(0x80, 0);
  m_fileStream->getBytes(block, kHeaderBlockSize);
  readFileHeaderBlock(block);
}

NyStreamBufPtr NyDwgR18FileController::readSystemPage(NyUInt32 pageType, NyUInt64 position)
{
  NyStreamBuf* file = m_fileStream.get();
  file->seek(NyInt64(position), 0);
  NyUInt8 header[20];
  file->getBytes(header, sizeof(header));
  if (getLE32(header) != pageType) needsRecovery();
  NyUInt32 decodedSize = getLE32(header + 4);
  NyUInt32 storedSize = getLE32(header + 8);
  NyUInt32 checksum = getLE32(header + 16);
  putLE32(header + 16, 0);
  NyUInt32 seed = nyDwgR18Checksum(0, header, sizeof(header));

  // Sizes come from the file: the stored bytes must be there, and the decoded size must be one
  // that stored bytes of the file could produce, before anything is allocated.
  NyUInt64 remaining = file->length() - file->tell();
  if (storedSize > remaining || NyUInt64(decodedSize) > 16 * file->length() + 0x10000)
    needsRecovery();
  m_storedBuffer.resize(storedSize);
  if (storedSize) file->getBytes(m_storedBuffer.data(), storedSize);
  if (nyDwgR18Checksum(seed, m_storedBuffer) != checksum) needsRecovery();
  m_codec.decompress(m_storedBuffer, m_pageBuffer, decodedSize);
  return NyStreamBufPtr(
      NyFlatMemStream::createNew(decodedSize ? m_pageBuffer.data() : nullptr, decodedSize).get());
}

void NyDwgR18FileController::readPageMap()
{
  NyDwgR18ContainerState& s = *m_state;
  NyStreamBufPtr map = readSystemPage(kPageMapType, s.header.pageMapAddress);
  NyUInt64 offset = 0x100;
  NyInt32 lastNumber = 0;
  // Every page and gap starts inside the file at a multiple of 32, so a file holds at most
  // one entry per 32 bytes; more entries are damage, refused before they fill memory.
  const NyUInt64 maxEntries = m_fileStream->length() / 32 + 16;
  NyUInt64 entries = 0;
  while (!map->isEof())
  {
    if (++entries > maxEntries) needsRecovery();
    NyInt32 number = NyInt32(readWord(map.get()));
    NyUInt32 size = readWord(map.get());
    if (number >= 0)
    {
      if (NyUInt32(number) > s.header.pageIdCounter) needsRecovery();
      PagesList::iterator at =
          s.pages.insert(s.pages.end(), PagesMapEntryPtr(new PagesMapEntry(number, size, offset)));
      s.pageIndex[number] = at;
      lastNumber = number;
    }
    else
    {
      GapsMapEntry* gap = new GapsMapEntry(number, size, offset);
      PagesList::iterator at = s.pages.insert(s.pages.end(), PagesMapEntryPtr(gap));
      gap->setNode(s.gaps.insert(size, at));
      for (int i = 0; i < 4; ++i)
        readWord(map.get()); // tree links and a zero word: rebuilt from the sizes
    }
    offset += size;
  }
  auto last = s.pageIndex.find(NyInt32(s.header.lastPageId));
  if (NyUInt32(lastNumber) != s.header.lastPageId || last == s.pageIndex.end() ||
      (*last->second)->offset() + (*last->second)->size() - 0x100 != s.header.lastPageEnd)
    needsRecovery();
}

void NyDwgR18FileController::readSectionMap()
{
  NyDwgR18ContainerState& s = *m_state;
  auto found = s.pageIndex.find(NyInt32(s.header.sectionMapId));
  if (found == s.pageIndex.end()) needsRecovery();
  NyStreamBufPtr map = readSystemPage(kSectionMapType, (*found->second)->offset());
  NyUInt32 count = readWord(map.get());
  for (int i = 0; i < 4; ++i)
    readWord(map.get());
  for (NyUInt32 i = 0; i < count; ++i)
  {
    NyDwgR18FileSectionPtr section =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    section->m_controller = this;
    section->readDescriptor(map.get());
    s.sections->putAt(section->m_name, section.get());
  }
}
