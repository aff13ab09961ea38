// Tests of the paged-file container: header data block, page list and gaps, data pages and
// section streams, and the opening of real AC1018-family drawings.
#include "../DrawingTestSupport.h"
#include "NyAuditInfo.h"
#include "NyDwgR18FileController.h"
#include "NyDwgR18FileLoader.h"
#include "NyDwgR18PagedStream.h"
#include "NyFlatMemStream.h"
#include "PagedFileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace IncSaveNamespace;

namespace
{
using namespace PagedFileTestSupport;

NyUInt32 le32(const NyUInt8* p)
{
  return p[0] | p[1] << 8 | p[2] << 16 | NyUInt32(p[3]) << 24;
}

// The controller's page list as (number, size, offset) triples, in file order.
std::vector<std::tuple<NyInt32, NyUInt32, NyUInt64>> listOf(NyDwgR18FileController& c)
{
  std::vector<std::tuple<NyInt32, NyUInt32, NyUInt64>> list;
  for (const PagesMapEntryPtr& e : c.state()->pages)
    list.emplace_back(e->number(), e->size(), e->offset());
  return list;
}

// Appends a page or gap to the controller's list as the page-map reader does.
void addEntry(NyDwgR18FileController& c, NyInt32 number, NyUInt32 size, NyUInt64 offset)
{
  NyDwgR18ContainerState& s = *c.state();
  if (number >= 0)
    s.pageIndex[number] =
        s.pages.insert(s.pages.end(), PagesMapEntryPtr(new PagesMapEntry(number, size, offset)));
  else
  {
    GapsMapEntry* gap = new GapsMapEntry(number, size, offset);
    auto at = s.pages.insert(s.pages.end(), PagesMapEntryPtr(gap));
    gap->setNode(s.gaps.insert(size, at));
  }
}

// Registers the paged stream's class for the test when no module has.
class PagedFileTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    if (!NyDwgR18PagedStream::desc())
    {
      NyDwgR18PagedStream::rxInit();
      m_registered = true;
    }
  }
  void TearDown() override
  {
    if (m_registered) NyDwgR18PagedStream::rxUninit();
    DrawingTest::TearDown();
  }
  bool m_registered = false;
};
} // namespace

TEST_F(PagedFileTest, HeaderMaskSequence)
{
  const NyUInt8 expected[] = {0x29, 0x23, 0xBE, 0x84, 0xE1, 0x6C, 0xD6, 0xAE};
  EXPECT_EQ(0, std::memcmp(NyDwgR18FileController::headerMask(), expected, sizeof(expected)));
}

TEST_F(PagedFileTest, HeaderBlockRoundTripAndChecks)
{
  NyDwgR18FileController writer;
  NyDwgR18HeaderRecord& h = writer.state()->header;
  h.gapRootId = 3, h.gapRightmostId = 4, h.gapLeftmostId = 5, h.lastPageId = 40;
  h.lastPageEnd = 0x123456789, h.headerCopyAddress = 0x2000, h.gapCount = 2, h.pageCount = 41;
  h.pageMapId = 40, h.pageMapAddress = 0x1A00, h.sectionMapId = 39, h.pageIdCounter = 41;
  h.gapIdCounter = 6;
  NyUInt8 block[0x6C];
  writer.writeFileHeaderBlock(block);

  // Unmasked: signature, pageMapAddress stored less 0x100, checksum word the complemented
  // CRC-32 of the block with that word zero.
  NyUInt8 plain[0x6C];
  for (int i = 0; i < 0x6C; ++i)
    plain[i] = block[i] ^ NyDwgR18FileController::headerMask()[i];
  EXPECT_EQ(0, std::memcmp(plain, "AcFssFcAJMB", 12));
  EXPECT_EQ(le32(plain + 0x54), 0x1900u);
  EXPECT_EQ(le32(plain + 0x10), 0x6Cu);

  NyDwgR18FileController reader;
  NyUInt8 copy[0x6C];
  std::memcpy(copy, block, sizeof(copy));
  reader.readFileHeaderBlock(copy);
  const NyDwgR18HeaderRecord& r = reader.state()->header;
  EXPECT_EQ(r.gapRootId, 3u);
  EXPECT_EQ(r.gapRightmostId, 4u);
  EXPECT_EQ(r.gapLeftmostId, 5u);
  EXPECT_EQ(r.reserved1, 1u);
  EXPECT_EQ(r.lastPageId, 40u);
  EXPECT_EQ(r.lastPageEnd, 0x123456789u);
  EXPECT_EQ(r.headerCopyAddress, 0x2000u);
  EXPECT_EQ(r.gapCount, 2u);
  EXPECT_EQ(r.pageCount, 41u);
  EXPECT_EQ(r.pageMapId, 40u);
  EXPECT_EQ(r.pageMapAddress, 0x1A00u);
  EXPECT_EQ(r.sectionMapId, 39u);
  EXPECT_EQ(r.pageIdCounter, 41u);
  EXPECT_EQ(r.gapIdCounter, 6u);

  struct Case
  {
    int byte;
    NyUInt8 bit;
    NyResult expected;
  } cases[] = {
      {11, 0x01, eDwgNeedsRecovery}, // the terminating zero of the signature
      {0, 0x04, eDwgNeedsRecovery},  {0x18, 0x01, eDwgCRCError}, {0x54, 0x80, eDwgCRCError},
      {0x67, 0x10, eDwgCRCError},    {0x68, 0x01, eDwgCRCError}, // the checksum itself
  };
  for (const Case& c : cases)
  {
    std::memcpy(copy, block, sizeof(copy));
    copy[c.byte] ^= c.bit;
    NyDwgR18FileController damaged;
    EXPECT_EQ(errorOf([&] { damaged.readFileHeaderBlock(copy); }), c.expected) << c.byte;
  }
}

TEST_F(PagedFileTest, FindGapAccountsForAlignment)
{
  struct Case
  {
    NyUInt64 offset;
    bool fits;
  } cases[] = {{0x1010, true}, {0x1008, false}, {0x1000, true}};
  for (const Case& c : cases)
  {
    NyDwgR18FileController controller;
    addEntry(controller, -1, 0x110, c.offset);
    NyUInt64 offset = 0;
    GapsTreeNode* node = nullptr;
    EXPECT_EQ(controller.findGap(0x100, offset, node), c.fits) << std::hex << c.offset;
    if (c.fits)
    {
      EXPECT_EQ(offset, c.offset);
      EXPECT_EQ(node, controller.state()->gaps.root());
    }
  }
}

TEST_F(PagedFileTest, FreePageMergesNeighbouringGaps)
{
  typedef std::vector<std::tuple<NyInt32, NyUInt32, NyUInt64>> List;
  struct Entry
  {
    NyInt32 number;
    NyUInt32 size;
  };
  struct Case
  {
    const char* name;
    std::vector<Entry> entries;
    NyInt32 freed;
    List expected;
    NyUInt32 gapIdsUsed;
  } cases[] = {
      {"gap, page, gap", {{-1, 0x40}, {7, 0x80}, {-2, 0x20}}, 7, {{-4, 0xE0, 0x100}}, 2},
      {"between pages",
       {{1, 0x40}, {2, 0x80}, {3, 0x20}},
       2,
       {{1, 0x40, 0x100}, {-3, 0x80, 0x140}, {3, 0x20, 0x1C0}},
       1},
      {"first, gap after", {{1, 0x40}, {-1, 0x80}}, 1, {{-4, 0xC0, 0x100}}, 2},
      {"last, gap before", {{-1, 0x40}, {2, 0x80}}, 2, {{-4, 0xC0, 0x100}}, 2},
      {"gap before only",
       {{-1, 0x40}, {2, 0x80}, {3, 0x20}},
       2,
       {{-4, 0xC0, 0x100}, {3, 0x20, 0x1C0}},
       2},
      {"alone", {{5, 0x40}}, 5, {{-3, 0x40, 0x100}}, 1},
  };
  for (const Case& c : cases)
  {
    NyDwgR18FileController controller;
    controller.state()->header.gapIdCounter = 2;
    NyUInt64 offset = 0x100;
    for (const Entry& e : c.entries)
    {
      addEntry(controller, e.number, e.size, offset);
      offset += e.size;
    }
    EXPECT_FALSE(controller.freePage(99)) << c.name;
    ASSERT_TRUE(controller.freePage(c.freed)) << c.name;
    EXPECT_EQ(listOf(controller), c.expected) << c.name;
    EXPECT_EQ(controller.state()->header.gapIdCounter, 2 + c.gapIdsUsed) << c.name;
    EXPECT_EQ(controller.state()->pageIndex.count(c.freed), 0u) << c.name;
    // The tree holds exactly the gaps of the list.
    NyUInt32 gaps = 0;
    for (auto& e : c.expected)
      gaps += std::get<0>(e) < 0;
    EXPECT_EQ(controller.state()->gaps.count(), gaps) << c.name;
  }
}

namespace
{
// A controller over a zeroed in-memory file whose pages are written from 0x100.
struct MemoryFile
{
  Bytes bytes;
  NyDwgR18FileController controller;
  NySmartPtr<NyFlatMemStream> stream;

  explicit MemoryFile(size_t size = 0x20000) : bytes(size, 0)
  {
    stream = NyFlatMemStream::createNew(bytes.data(), bytes.size());
    controller.setFileStream(stream.get());
    stream->seek(0x100, 0);
  }

  NyDwgR18FileSectionPtr newSection(NyUInt32 pageSize, int compression, const char* name)
  {
    NyDwgR18FileSectionPtr s =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    s->m_controller = &controller;
    s->m_pageSize = pageSize;
    s->m_compression = compression;
    s->m_sectionId = 3;
    s->m_name = NyString(name, CP_ANSI_1252);
    return s;
  }

  // The section as a reader sees it: its descriptor written and read back.
  NyDwgR18FileSectionPtr reread(NyDwgR18FileSection* written)
  {
    std::vector<NyUInt8> descriptor(96 + 16 * written->m_pages.size());
    NyStaticRxObject<NyFlatMemStream> out;
    out.init(descriptor.data(), descriptor.size());
    written->writeDescriptor(&out);
    NyDwgR18FileSectionPtr s =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    s->m_controller = &controller;
    out.rewind();
    s->readDescriptor(&out);
    return s;
  }
};

Bytes patterned(size_t n, unsigned seed)
{
  std::mt19937 gen(seed);
  Bytes b(n);
  for (size_t i = 0; i < n; ++i)
    b[i] = (i / 16) % 3 ? NyUInt8(gen()) : NyUInt8(i);
  return b;
}

Bytes readAll(NyStreamBuf* s)
{
  Bytes out(size_t(s->length()));
  s->rewind();
  if (!out.empty()) s->getBytes(out.data(), NyUInt32(out.size()));
  return out;
}
} // namespace

TEST_F(PagedFileTest, SectionsWriteAndReadBack)
{
  struct Case
  {
    const char* name;
    NyUInt32 pageSize;
    int compression;
    size_t size;
    size_t pagesWritten;
  } cases[] = {
      {"compressed, 3 pages and 5 bytes", 128, 2, 3 * 128 + 5, 4},
      {"stored, 3 pages and 5 bytes", 128, 1, 3 * 128 + 5, 4},
      {"exact multiple of the page size", 256, 2, 512, 2},
      {"empty", 128, 2, 0, 0},
      {"big pages", 0x7400, 2, 0x7400 + 1000, 2},
  };
  for (const Case& c : cases)
  {
    MemoryFile file;
    NyDwgR18FileSectionPtr s = file.newSection(c.pageSize, c.compression, "AcDb:Test");
    s->beginWriting();
    Bytes data = patterned(c.size, 1);
    if (!data.empty()) s->putBytes(data.data(), NyUInt32(data.size()));
    s->truncate();
    size_t written = 0;
    for (const NyDwgR18PageRecord& p : s->m_pages)
      written += p.pageId != 0;
    EXPECT_EQ(written, c.pagesWritten) << c.name;
    EXPECT_EQ(file.controller.state()->pages.size(), c.pagesWritten) << c.name;

    // Every page starts at a multiple of 32; the page list covers the file without holes.
    NyUInt64 expectedOffset = 0x100;
    for (const PagesMapEntryPtr& e : file.controller.state()->pages)
    {
      EXPECT_EQ(e->offset() % 32, 0u) << c.name;
      EXPECT_EQ(e->offset(), expectedOffset) << c.name;
      expectedOffset += e->size();
    }

    NyDwgR18FileSectionPtr r = file.reread(s.get());
    EXPECT_EQ(r->m_name, NyString(L"AcDb:Test")) << c.name;
    EXPECT_EQ(r->length(), c.size) << c.name;
    EXPECT_EQ(r->isEof(), c.size == 0) << c.name;
    EXPECT_EQ(readAll(r.get()), data) << c.name;
    EXPECT_TRUE(r->isEof()) << c.name;
  }
}

TEST_F(PagedFileTest, DataPageLayout)
{
  // An uncompressed page of 128 bytes: stored size 128, 160 bytes in the file, header masked
  // with its offset.
  MemoryFile file;
  file.stream->seek(0x10A, 0); // not aligned: padding from the header mask comes first
  NyDwgR18FileSectionPtr s = file.newSection(128, 1, "AcDb:Stored");
  s->beginWriting();
  Bytes data = patterned(128, 2);
  s->putBytes(data.data(), 128);
  const PagesMapEntryPtr& page = file.controller.state()->pages.front();
  EXPECT_EQ(page->offset(), 0x120u);
  EXPECT_EQ(page->size(), 160u);
  EXPECT_EQ(0, std::memcmp(&file.bytes[0x10A], NyDwgR18FileController::headerMask(), 0x16));
  NyUInt32 mask = 0x120 ^ 0x4164536B;
  const NyUInt8* h = &file.bytes[0x120];
  EXPECT_EQ(le32(h) ^ mask, 0x4163043Bu);
  EXPECT_EQ(le32(h + 4) ^ mask, 3u);
  EXPECT_EQ(le32(h + 8) ^ mask, 128u);
  EXPECT_EQ(le32(h + 12) ^ mask, 160u);
  EXPECT_EQ(le32(h + 28) ^ mask, nyDwgR18Checksum(0, data.data(), 128));
  EXPECT_EQ(0, std::memcmp(h + 32, data.data(), 128));
}

TEST_F(PagedFileTest, DamagedPagesAreRejected)
{
  struct Case
  {
    const char* name;
    std::function<void(MemoryFile&, const PagesMapEntry&)> damage;
    NyResult expected;
  } cases[] = {
      {"stored byte changed",
       [](MemoryFile& f, const PagesMapEntry& p) { f.bytes[p.offset() + 40] ^= 1; },
       eDwgNeedsRecovery},
      {"section id word changed",
       [](MemoryFile& f, const PagesMapEntry& p) { f.bytes[p.offset() + 4] ^= 1; },
       eDwgNeedsRecovery},
      {"page moved in the file",
       [](MemoryFile& f, const PagesMapEntry& p)
       {
         std::memmove(&f.bytes[p.offset() + 32], &f.bytes[p.offset()], p.size());
         f.controller.state()->pageIndex.begin()->second->get()->setOffset(p.offset() + 32);
       },
       eDwgNeedsRecovery},
      {"page id not in the map",
       [](MemoryFile& f, const PagesMapEntry&) { f.controller.state()->pageIndex.clear(); },
       eDwgNeedsRecovery},
      {"stored size beyond the file",
       [](MemoryFile& f, const PagesMapEntry& p)
       {
         NyUInt32 mask = NyUInt32(p.offset()) ^ 0x4164536B;
         NyUInt8* h = &f.bytes[p.offset()];
         NyUInt32 huge = 0x7FFFFFF0 ^ mask;
         std::memcpy(h + 8, &huge, 4);
         std::memcpy(h + 12, &huge, 4);
       },
       eDwgNeedsRecovery},
  };
  for (const Case& c : cases)
  {
    MemoryFile file;
    NyDwgR18FileSectionPtr s = file.newSection(256, 2, "AcDb:Damaged");
    s->beginWriting();
    Bytes data = patterned(256, 3);
    s->putBytes(data.data(), 256);
    const PagesMapEntry& page = *file.controller.state()->pages.front();
    NyDwgR18FileSectionPtr r = file.reread(s.get());
    c.damage(file, page);
    Bytes out(16);
    EXPECT_EQ(errorOf([&] { r->getBytes(out.data(), 16); }), c.expected) << c.name;
    // A failed read leaves the page unloaded and the position where it was.
    EXPECT_EQ(r->tell(), 0u) << c.name;
    EXPECT_EQ(r->m_pages[0].buffer, nullptr) << c.name;
  }
}

TEST_F(PagedFileTest, SeekAndDescriptorEdges)
{
  MemoryFile file;
  NyDwgR18FileSectionPtr s = file.newSection(100, 2, "AcDb:Seek");
  s->beginWriting();
  Bytes data = patterned(250, 4);
  s->putBytes(data.data(), 250);
  s->truncate();
  NyDwgR18FileSectionPtr r = file.reread(s.get());

  EXPECT_EQ(r->seek(250, 0), 250u);
  EXPECT_EQ(r->tell(), 250u);
  EXPECT_TRUE(r->isEof());
  EXPECT_EQ(errorOf([&] { r->seek(251, 0); }), eEndOfFile);
  EXPECT_EQ(errorOf([&] { r->seek(0, 3); }), eInvalidInput);
  EXPECT_EQ(r->seek(-1, 2), 249u);
  EXPECT_EQ(r->getByte(), data[249]);
  EXPECT_EQ(r->seek(-150, 1), 100u);
  EXPECT_EQ(r->getByte(), data[100]);
  r->seek(240, 0);
  Bytes tail(10);
  r->getBytes(tail.data(), 10);
  EXPECT_EQ(tail, Bytes(data.begin() + 240, data.end()));
  r->seek(245, 0);
  EXPECT_EQ(errorOf([&] { r->getBytes(tail.data(), 6); }), eEndOfFile);
  EXPECT_EQ(r->tell(), 245u);

  // A descriptor whose first page starts at 2 pages: two zero pages first, no file access. A
  // trailing all-zero page is not written and reads back as zeros.
  Bytes zeroTail(300, 0);
  std::copy(data.begin(), data.begin() + 100, zeroTail.begin() + 200);
  MemoryFile second;
  NyDwgR18FileSectionPtr w = second.newSection(100, 2, "AcDb:Zeros");
  w->beginWriting();
  w->putBytes(zeroTail.data(), 250);
  w->truncate();
  size_t listed = 0;
  for (const NyDwgR18PageRecord& p : w->m_pages)
    listed += p.pageId != 0;
  EXPECT_EQ(listed, 3u); // the zero pages at 0 and 100 were full, so they were written
  NyDwgR18FileSectionPtr z = second.reread(w.get());
  EXPECT_EQ(readAll(z.get()), Bytes(zeroTail.begin(), zeroTail.begin() + 250));
}

TEST_F(PagedFileTest, HostileDescriptorsAreRejected)
{
  struct Case
  {
    const char* name;
    NyUInt64 length;
    NyUInt32 pageCount, pageSize;
    NyUInt64 firstStart;
  } cases[] = {
      {"page size 0 with a length", 100, 0, 0, 0},
      {"page size 4 GB", 100, 1, 0xFFFFFFFF, 0},
      {"length implying billions of zero pages", 1ull << 60, 0, 0x7400, 0},
      {"first page far behind", 0x7400, 1, 0x7400, 1ull << 50},
      {"more entries than the map holds", 100, 0x10000000, 0x7400, 0},
  };
  for (const Case& c : cases)
  {
    Bytes d(96 + 16, 0);
    std::memcpy(&d[0], &c.length, 8);
    std::memcpy(&d[8], &c.pageCount, 4);
    std::memcpy(&d[12], &c.pageSize, 4);
    if (c.pageCount == 1)
    {
      NyUInt32 id = 1;
      std::memcpy(&d[96], &id, 4);
      std::memcpy(&d[104], &c.firstStart, 8);
    }
    NyStaticRxObject<NyFlatMemStream> in;
    in.init(d.data(), c.pageCount == 1 ? d.size() : 96);
    NyDwgR18FileSectionPtr s =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    EXPECT_EQ(errorOf([&] { s->readDescriptor(&in); }), eDwgNeedsRecovery) << c.name;
  }
}

namespace
{
} // namespace

TEST_F(PagedFileTest, RealDrawingsOpenAndEveryPageDecodes)
{
  std::vector<std::string> files = pagedDrawings();
  if (files.empty()) GTEST_SKIP() << "no AC1018-family drawings under " << QV_SHARED_DATA;
  int opened = 0;
  for (const std::string& path : files)
  {
    Bytes bytes = readFile(path);
    std::string version(bytes.begin(), bytes.begin() + 6);
    if (version != "AC1018" && version != "AC1024" && version != "AC1027" && version != "AC1032")
      continue;
    SCOPED_TRACE(path + " " + version);
    const std::map<std::string, int> codes = {
        {"AC1018", 25}, {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33}};
    NySmartPtr<NyDwgR18FileLoader> loader =
        NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
    NyDwgR18FileLoader& controller = *loader;
    NySmartPtr<NyFlatMemStream> stream = NyFlatMemStream::createNew(bytes.data(), bytes.size());
    loader->setDwgVersion(codes.at(version));
    loader->setStream(stream.get());
    ASSERT_EQ(errorOf([&] { loader->readFileHeaderAndMaps(); }), eOk);
    EXPECT_EQ(loader->stream(), stream.get());
    EXPECT_EQ(loader->previewAddress, le32(&bytes[13]));
    int maintenance = -1;
    loader->dwgVersion(&maintenance);
    EXPECT_EQ(NyUInt32(maintenance), version == "AC1032" ? le32(&bytes[0x3C]) : bytes[11]);
    NyDwgR18ContainerState& s = *controller.state();
    EXPECT_GT(s.pages.size(), 3u);
    // Every listed page lies in the file at a multiple of 32 (the page map's own entry is
    // sized from its content before compression, so it may reach past the end).
    for (const PagesMapEntryPtr& e : s.pages)
    {
      EXPECT_EQ(e->offset() % 32, 0u);
      EXPECT_LT(e->offset(), bytes.size());
    }

    std::map<std::string, NyUInt64> lengths;
    NyRxDictionaryIteratorPtr it = s.sections->newIterator(NyRx::kDictCollated);
    for (; !it->done(); it->next())
    {
      NyDwgR18FileSection* section = static_cast<NyDwgR18FileSection*>(it->object().get());
      lengths[static_cast<const char*>(section->m_name)] = section->length();
      // Decoding every page checks both checksums of each.
      NyResult read = errorOf([&] { readAll(section); });
      EXPECT_EQ(read, eOk) << static_cast<const char*>(section->m_name);
    }
    for (const char* required : {"AcDb:Header", "AcDb:Classes", "AcDb:Handles", "AcDb:AcDbObjects"})
      EXPECT_GT(lengths[required], 0u) << required;

    // The header variables section starts with its sentinel.
    const NyUInt8 sentinel[4] = {0xCF, 0x7B, 0x1F, 0x23};
    Bytes header = readAll(controller.section(NyString(L"AcDb:Header")));
    ASSERT_GE(header.size(), 16u);
    EXPECT_EQ(0, std::memcmp(header.data(), sentinel, 4));
    ++opened;
  }
  EXPECT_GT(opened, 5);
}

TEST_F(PagedFileTest, IncrementalSavePlacesPagesInGaps)
{
  // A 300-byte gap at an aligned offset takes a 160-byte page and keeps 140 bytes free behind
  // it; without a fitting gap the page goes to the end of the pages.
  MemoryFile file;
  NyDwgR18ContainerState& s = *file.controller.state();
  addEntry(file.controller, 1, 0x100, 0x100);
  addEntry(file.controller, -1, 300, 0x200);
  addEntry(file.controller, 2, 0x100, 0x200 + 300);
  s.header.pageIdCounter = 2;
  s.header.gapIdCounter = 1;
  s.incremental = true;
  s.endOfPages = 0x1000;

  NyDwgR18FileSectionPtr w = file.newSection(128, 1, "AcDb:Incremental");
  w->beginWriting();
  Bytes data = patterned(3 * 128, 5);
  w->putBytes(data.data(), 128);
  typedef std::vector<std::tuple<NyInt32, NyUInt32, NyUInt64>> List;
  EXPECT_EQ(listOf(file.controller),
            (List{{1, 0x100, 0x100}, {3, 160, 0x200}, {-2, 140, 0x2A0}, {2, 0x100, 0x32C}}));
  EXPECT_EQ(s.endOfPages, 0x1000u); // placed in a gap: the end does not move
  w->putBytes(data.data() + 128, 128);
  EXPECT_EQ(std::get<2>(listOf(file.controller).back()), 0x1000u);
  EXPECT_EQ(s.endOfPages, 0x1000u + 160);
  EXPECT_EQ(s.gaps.count(), 1u);

  // Stored pages of the section: one element per record, zero pages left empty.
  w->truncate();
  NyDwgR18FileSectionPtr r = file.reread(w.get());
  NyArray<NyBinaryData> stored;
  EXPECT_EQ(r->readStoredPages(stored), 2u);
  ASSERT_EQ(stored.length(), 2u);
  EXPECT_EQ(Bytes(stored[0].begin(), stored[0].end()), Bytes(data.begin(), data.begin() + 128));
  EXPECT_EQ(readAll(r.get()), Bytes(data.begin(), data.begin() + 256));

  // Freeing the section's pages turns them into gaps again.
  r->freePages();
  EXPECT_EQ(s.pageIndex.count(3), 0u);
  EXPECT_EQ(s.pageIndex.count(4), 0u);
}

namespace
{
void putWord(Bytes& b, NyUInt32 v)
{
  for (int i = 0; i < 4; ++i)
    b.push_back(NyUInt8(v >> (8 * i)));
}

// A hand-made paged file: header data block, a section map page at 0x800 and a page map page
// at 0x1000, whose contents the cases choose.
struct SystemPagesFile
{
  Bytes bytes = Bytes(0x2000, 0);
  NyDwgR18FileController controller;
  NySmartPtr<NyFlatMemStream> stream;

  void writeSystemPage(NyUInt32 type, const Bytes& content, size_t at, bool damage = false)
  {
    NyDwgR18Compressor codec;
    NyBinaryData packed;
    codec.compress(content.empty() ? nullptr : content.data(), NyUInt32(content.size()), packed);
    Bytes header;
    for (NyUInt32 w : {type, NyUInt32(content.size()), packed.length(), 2u, 0u})
      putWord(header, w);
    NyUInt32 seed = nyDwgR18Checksum(0, header.data(), 20);
    NyUInt32 checksum = nyDwgR18Checksum(seed, packed);
    std::memcpy(&header[16], &checksum, 4);
    std::copy(header.begin(), header.end(), bytes.begin() + at);
    std::copy(packed.begin(), packed.end(), bytes.begin() + at + 20);
    if (damage) bytes[at + 20] ^= 0x40;
  }

  void writeHeader(NyUInt32 lastPageId, NyUInt64 lastPageEnd, NyUInt32 counter)
  {
    NyDwgR18FileController writer;
    NyDwgR18HeaderRecord& h = writer.state()->header;
    h.pageMapAddress = 0x1000;
    h.sectionMapId = 2;
    h.lastPageId = lastPageId;
    h.lastPageEnd = lastPageEnd;
    h.pageIdCounter = counter;
    writer.writeFileHeaderBlock(&bytes[0x80]);
  }

  NyResult open()
  {
    stream = NyFlatMemStream::createNew(bytes.data(), bytes.size());
    controller.setFileStream(stream.get());
    return errorOf(
        [&]
        {
          controller.loadFileHeaderBlock();
          controller.readPageMap();
          controller.readSectionMap();
        });
  }
};

Bytes pageMap(const std::vector<std::pair<NyInt32, NyUInt32>>& entries)
{
  Bytes b;
  for (auto& e : entries)
  {
    putWord(b, NyUInt32(e.first));
    putWord(b, e.second);
    if (e.first < 0)
      for (int i = 0; i < 4; ++i)
        putWord(b, 0);
  }
  return b;
}

Bytes sectionMap(const std::vector<std::pair<std::string, NyUInt64>>& sections)
{
  Bytes b;
  for (NyUInt32 w : {NyUInt32(sections.size()), 2u, 0x7400u, 0u, NyUInt32(sections.size())})
    putWord(b, w);
  for (auto& s : sections)
  {
    putWord(b, NyUInt32(s.second)); // length, low and high words
    putWord(b, 0);
    putWord(b, 0); // no pages listed: all zero pages
    for (NyUInt32 w : {0x7400u, 1u, 2u, 4u, 0u})
      putWord(b, w);
    char name[64] = {};
    std::strncpy(name, s.first.c_str(), sizeof(name));
    b.insert(b.end(), name, name + 64);
  }
  return b;
}
} // namespace

TEST_F(PagedFileTest, SystemPagesOfHandMadeFiles)
{
  typedef std::vector<std::pair<NyInt32, NyUInt32>> Entries;
  const Entries sound = {{1, 0x600}, {-1, 0x100}, {2, 0x800}, {3, 0x100}};
  struct Case
  {
    const char* name;
    Entries entries;
    NyUInt32 lastPageId;
    NyUInt64 lastPageEnd;
    NyUInt32 counter;
    NyUInt32 pageMapType;
    bool damagePageMap;
    NyResult expected;
  } cases[] = {
      {"pages and a gap", sound, 3, 0x1000, 3, 0x41630E3B, false, eOk},
      {"last page is not the last entry",
       {{1, 0x600}, {-1, 0x100}, {3, 0x800}, {2, 0x100}, {-2, 0x20}},
       3,
       0x1000,
       3,
       0x41630E3B,
       false,
       eDwgNeedsRecovery},
      {"last page end differs", sound, 3, 0x1020, 3, 0x41630E3B, false, eDwgNeedsRecovery},
      {"page number above the counter", sound, 3, 0x1000, 2, 0x41630E3B, false, eDwgNeedsRecovery},
      {"section map id not a page",
       {{1, 0x600}, {-1, 0x100}, {5, 0x800}, {3, 0x100}},
       3,
       0x1000,
       5,
       0x41630E3B,
       false,
       eDwgNeedsRecovery},
      {"wrong page type", sound, 3, 0x1000, 3, 0x4163003B, false, eDwgNeedsRecovery},
      {"stored bytes damaged", sound, 3, 0x1000, 3, 0x41630E3B, true, eDwgNeedsRecovery},
  };
  for (const Case& c : cases)
  {
    SystemPagesFile f;
    f.writeHeader(c.lastPageId, c.lastPageEnd, c.counter);
    f.writeSystemPage(c.pageMapType, pageMap(c.entries), 0x1000, c.damagePageMap);
    f.writeSystemPage(NyDwgR18FileController::kSectionMapType,
                      sectionMap({{"AcDb:Header", 0x100}, {"AcDb:Same", 10}, {"AcDb:Same", 20}}),
                      0x800);
    EXPECT_EQ(f.open(), c.expected) << c.name;
    if (c.expected != eOk) continue;
    NyDwgR18ContainerState& s = *f.controller.state();
    typedef std::vector<std::tuple<NyInt32, NyUInt32, NyUInt64>> List;
    EXPECT_EQ(listOf(f.controller),
              (List{{1, 0x600, 0x100}, {-1, 0x100, 0x700}, {2, 0x800, 0x800}, {3, 0x100, 0x1000}}));
    EXPECT_EQ(s.pageIndex.size(), 3u);
    EXPECT_EQ(s.gaps.count(), 1u);
    // The same name twice keeps the later section; zero pages read as zeros.
    EXPECT_EQ(s.sections->numEntries(), 2u);
    EXPECT_EQ(f.controller.section(NyString(L"AcDb:Same"))->length(), 20u);
    NyDwgR18FileSection* header = f.controller.section(NyString(L"AcDb:Header"));
    EXPECT_EQ(header->m_sectionId, 4);
    EXPECT_EQ(readAll(header), Bytes(0x100, 0));
  }
}

namespace
{
// Records the reports of a recover run.
class RecordingAudit : public NyAuditInfo
{
public:
  void printError(const NyString&, const NyString& value, const NyString&,
                  const NyString& defaultValue) override
  {
    m_reports.push_back(std::string(static_cast<const char*>(value)) + " / " +
                        static_cast<const char*>(defaultValue));
  }
  std::vector<std::string> m_reports;
};
} // namespace

TEST_F(PagedFileTest, LoaderWithMissingSections)
{
  const std::vector<std::pair<NyInt32, NyUInt32>> entries = {{1, 0x700}, {2, 0x800}, {3, 0x100}};
  struct Case
  {
    const char* name;
    std::vector<std::pair<std::string, NyUInt64>> sections;
    bool recover;
    NyResult expected;
    size_t reports;
  } cases[] = {
      {"no handles", {{"AcDb:Header", 0x100}}, false, eDwgNeedsRecovery, 0},
      {"handles listed empty",
       {{"AcDb:Handles", 0}, {"AcDb:Header", 0x100}},
       false,
       eDwgNeedsRecovery,
       0},
      {"no handles, recover run", {{"AcDb:Header", 0x100}}, true, eRecoveryFailed, 1},
      {"no objects", {{"AcDb:Handles", 0x100}}, false, eDwgNeedsRecovery, 0},
  };
  for (const Case& c : cases)
  {
    SystemPagesFile f;
    f.writeHeader(3, 0x1000, 3);
    f.writeSystemPage(NyDwgR18FileController::kPageMapType, pageMap(entries), 0x1000);
    f.writeSystemPage(NyDwgR18FileController::kSectionMapType, sectionMap(c.sections), 0x800);
    NyDbDatabasePtr database = NyDbDatabase::createObject(nullptr);
    NySmartPtr<NyDwgR18FileLoader> loader =
        NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
    NyStreamBufPtr stream(NyFlatMemStream::createNew(f.bytes.data(), f.bytes.size()).get());
    loader->setStream(stream.get());
    loader->setDwgVersion(NyDb::kDHL_1800);
    RecordingAudit audit;
    if (c.recover) loader->setAuditInfo(&audit);
    EXPECT_EQ(errorOf([&] { loader->beginLoad(database.get(), nullptr); }), c.expected) << c.name;
    EXPECT_EQ(audit.m_reports.size(), c.reports) << c.name;
    EXPECT_EQ(audit.numErrors(), int(c.reports)) << c.name;
  }
}

TEST_F(PagedFileTest, RecoverRunFreesUnreadablePages)
{
  MemoryFile file;
  NyDwgR18FileSectionPtr s = file.newSection(128, 2, "AcDb:Recover");
  s->beginWriting();
  Bytes data = patterned(256, 6);
  s->putBytes(data.data(), 256);
  NyDwgR18FileSectionPtr r = file.reread(s.get());
  const PagesMapEntry& second = **std::next(file.controller.state()->pages.begin());
  file.bytes[second.offset()] ^= 0xFF; // the page type no longer matches
  file.controller.setRecovering(true);

  Bytes out(200);
  EXPECT_EQ(errorOf([&] { r->getBytes(out.data(), 200); }), eDwgNeedsRecovery);
  // The damaged page became free space; the sound first page is still listed.
  NyDwgR18ContainerState& st = *file.controller.state();
  EXPECT_EQ(st.pageIndex.count(r->m_pages[1].pageId), 0u);
  EXPECT_EQ(st.pageIndex.count(r->m_pages[0].pageId), 1u);
  EXPECT_EQ(st.gaps.count(), 1u);
  EXPECT_EQ(r->m_pages[1].buffer, nullptr);
}

TEST_F(PagedFileTest, WorkerThreadsLoadPagesWithTheirOwnCodecs)
{
  MemoryFile file(0x40000);
  NyDwgR18FileSectionPtr s = file.newSection(0x1000, 2, "AcDb:AcDbObjects");
  s->beginWriting();
  Bytes data = patterned(0x1000 * 16, 7);
  s->putBytes(data.data(), NyUInt32(data.size()));
  NyDwgR18FileSectionPtr r = file.reread(s.get());
  ASSERT_EQ(r->m_pages.size(), 16u);

  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back(
        [&, t]
        {
          NyDwgR18Compressor codec;
          NyBinaryData scratch;
          for (size_t i = t; i < r->m_pages.size(); i += 4)
            r->loadPageMT(r->m_pages[i], scratch, codec);
        });
  for (std::thread& w : workers)
    w.join();
  for (size_t i = 0; i < r->m_pages.size(); ++i)
  {
    ASSERT_NE(r->m_pages[i].buffer, nullptr) << i;
    EXPECT_EQ(0, std::memcmp(r->m_pages[i].buffer, data.data() + i * 0x1000, 0x1000)) << i;
  }
  EXPECT_EQ(readAll(r.get()), data);
}

TEST_F(PagedFileTest, DamagedRealDrawingsFailCleanly)
{
  std::string path = std::string(QV_SHARED_DATA) + "/drawings/example_2004.dwg";
  Bytes original = readFile(path);
  if (original.empty()) GTEST_SKIP() << "no " << path;
  std::mt19937 gen(2026);
  int failures = 0;
  for (int round = 0; round < 80; ++round)
  {
    Bytes bytes = original;
    if (round < 20)
      bytes.resize(size_t(gen() % original.size())); // cut anywhere
    else
      for (int flips = 0; flips < 1 + round % 5; ++flips)
        bytes[gen() % bytes.size()] ^= NyUInt8(1 + gen() % 255);
    NyDwgR18FileController controller;
    NySmartPtr<NyFlatMemStream> stream = NyFlatMemStream::createNew(bytes.data(), bytes.size());
    controller.setFileStream(stream.get());
    NyResult result = errorOf(
        [&]
        {
          controller.loadFileHeaderBlock();
          controller.readPageMap();
          controller.readSectionMap();
          NyRxDictionaryIteratorPtr it =
              controller.state()->sections->newIterator(NyRx::kDictCollated);
          for (; !it->done(); it->next())
            readAll(static_cast<NyDwgR18FileSection*>(it->object().get()));
        });
    // Damage is reported as such, never as a crash or an unrelated error.
    const NyResult expected[] = {eOk,        eDwgNeedsRecovery,        eDwgCRCError,
                                 eEndOfFile, eDwgObjectImproperlyRead, eInvalidInput};
    EXPECT_NE(std::find(std::begin(expected), std::end(expected), result), std::end(expected))
        << "round " << round << ": " << result;
    failures += result != eOk;
  }
  EXPECT_GT(failures, 20);
}
