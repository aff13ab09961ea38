// Tests of the AC1021 paged section stream: page cutting on writing, positions at page ends,
// stored-plain pages and loading pages from several threads.
#include "NyDwgR21FileController.h"
#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyMemory.h"
#include "NyMutex.h"

#include "DwgR21TestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
struct Writer
{
  NyStaticRxObject<GrowStream> file;
  NyDwgR21FileController controller;
  NyDwgR21FileSectionPtr section;

  explicit Writer(NyUInt64 pageSize, bool compressed = true, NyUInt64 encoding = 4)
  {
    file.bytes.assign(0x480, 0);
    file.pos = 0x480;
    controller.setFileStream(&file);
    section = NyRxObjectImpl<NyDwgR21FileSection>::createObject();
    section->setController(&controller);
    section->m_pageSize = pageSize;
    section->m_compressed = compressed;
    section->m_encoding = encoding;
    section->beginWriting();
  }
};
} // namespace

TEST(R21PagedStream, WritingCutsPagesAtThePageSize)
{
  struct Case
  {
    const char* what;
    NyUInt32 bytes;
    std::vector<NyUInt64> starts;
    std::vector<NyUInt64> sizes;
  } cases[] = {
      {"exactly one page", 64, {0}, {64}},
      {"one byte more", 65, {0, 64}, {64, 1}},
      {"two and a half pages", 160, {0, 64, 128}, {64, 64, 32}},
  };
  for (const Case& c : cases)
  {
    Writer w(64);
    const std::vector<NyUInt8> data = noiseBytes(c.bytes, c.bytes);
    w.section->putBytes(data.data(), c.bytes);
    const NyUInt32 pagesBefore = w.controller.pages().length();
    w.section->truncate();
    EXPECT_EQ(c.bytes % 64 ? pagesBefore + 1 : pagesBefore, w.controller.pages().length())
        << c.what << ": truncate writes only a partly filled page";
    ASSERT_EQ(c.starts.size(), w.section->pageRecords().length()) << c.what;
    for (size_t i = 0; i < c.starts.size(); ++i)
    {
      const NyDwgR21PageRecord& r = w.section->pageRecords()[NyUInt32(i)];
      EXPECT_EQ(c.starts[i], r.start) << c.what << " page " << i;
      EXPECT_EQ(c.sizes[i], r.dataSize) << c.what << " page " << i;
      EXPECT_EQ(NyUInt64(i + 1), r.pageId) << c.what << " page " << i;
      // Noise does not compress: the page is stored as it is.
      EXPECT_EQ(r.dataSize, r.storedSize) << c.what << " page " << i;
    }
    EXPECT_EQ(c.bytes, w.section->length()) << c.what;
  }
  // Byte by byte gives the same pages.
  Writer w(64);
  for (int i = 0; i < 65; ++i)
    w.section->putByte(NyUInt8(i));
  EXPECT_EQ(1u, w.controller.pages().length()) << "the full page is flushed at once";
  w.section->truncate();
  EXPECT_EQ(2u, w.controller.pages().length());
}

TEST(R21PagedStream, PositionsAtTheEndOfPages)
{
  // Read back through the maps of a second controller over the same file.
  for (NyUInt32 total : {128u, 100u})
  {
    Writer w(64);
    const std::vector<NyUInt8> data = noiseBytes(total, 2);
    w.section->putBytes(data.data(), total);
    w.section->truncate();
    NyDwgR21FileSection& s = *w.section;
    s.rewind();
    EXPECT_EQ(total, s.seek(0, 2));
    EXPECT_EQ(total, s.tell());
    EXPECT_TRUE(s.isEof());
    // Reading exactly to a page end moves to the next page without changing the position.
    s.seek(60, 0);
    NyUInt8 four[4];
    s.getBytes(four, 4);
    EXPECT_EQ(64u, s.tell()) << total;
    EXPECT_EQ(data[64], s.getByte()) << total;
    // A seek to a page boundary makes the page that starts there current.
    s.seek(64, 0);
    EXPECT_EQ(data[64], s.getByte());
    s.seek(-5, 1);
    EXPECT_EQ(data[60], s.getByte());
  }
  // An empty section.
  NyStaticRxObject<NyDwgR21FileSection> empty;
  EXPECT_EQ(0u, empty.tell());
  EXPECT_TRUE(empty.isEof());
  NyResult code = eOk;
  try
  {
    empty.getByte();
  }
  catch (const NyError& e)
  {
    code = e.code();
  }
  EXPECT_EQ(eEndOfFile, code);
}

TEST(R21PagedStream, PagesLoadFromSeveralThreads)
{
  // A section of 16 compressible pages whose buffers are dropped and then loaded again with one
  // thread per page, each with its own scratch arrays and decompressor.
  std::vector<NyUInt8> data(16 * 256);
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = NyUInt8((i / 7) ^ (i % 13));
  NyStaticRxObject<GrowStream> file;
  writeFile(file, {{L"Test:Threads", data, 4, true, 256}});
  NyDwgR21FileController reader;
  openFile(reader, &file);
  NyRxObjectPtr found = reader.sections()->getAt(NyString(L"Test:Threads"));
  ASSERT_FALSE(found.isNull());
  NyDwgR21FileSection& s = *static_cast<NyDwgR21FileSection*>(found.get());
  ASSERT_EQ(16u, s.pageRecords().length());
  s.pageMutexes.resize(16);
  for (NyUInt32 i = 0; i < 16; ++i)
    s.pageRecords()[i].loadMutex = s.pageMutexes.at(i);
  std::vector<std::thread> threads;
  std::vector<NyResult> results(16, eOk);
  for (NyUInt32 i = 0; i < 16; ++i)
    threads.emplace_back(
        [&, i]
        {
          NyBinaryData fileBytes, codeBytes;
          NyDwgR21Compressor decompressor;
          try
          {
            NyDwgR21PageRecord* page = s.pageRecords().data() + i;
            NyMutexAutoLock lock(page->loadMutex);
            if (page->data == nullptr)
              NyDwgR21PagedStream::loadPageMT(&s, page, fileBytes, codeBytes, decompressor);
          }
          catch (const NyError& e)
          {
            results[i] = e.code();
          }
        });
  for (std::thread& t : threads)
    t.join();
  for (NyUInt32 i = 0; i < 16; ++i)
    EXPECT_EQ(eOk, results[i]) << "page " << i;
  std::vector<NyUInt8> back(data.size());
  s.rewind();
  s.getBytes(back.data(), NyUInt32(back.size()));
  EXPECT_EQ(data, back);
}

namespace
{
// A stand-in cryptography service: XOR with a byte, or failure on demand.
class XorCrypt : public NyDbCrypt
{
public:
  bool fail = false;
  bool initialize(NyDwgSecurityParams&) override { return true; }
  bool encryptData(NyUInt8* buffer, NyUInt32 size) override { return apply(buffer, size); }
  bool decryptData(NyUInt8* buffer, NyUInt32 size) override { return apply(buffer, size); }
  void addToDigest(const NyBinaryData&) override {}
  bool computeSignature(NyDwgSecurityParams&, NyBinaryData&) override { return false; }
  bool checkSignature(const NyBinaryData&, NyUInt32&, NyString&) override { return false; }

private:
  bool apply(NyUInt8* buffer, NyUInt32 size)
  {
    if (fail) return false;
    for (NyUInt32 i = 0; i < size; ++i)
      buffer[i] ^= 0x6B;
    return true;
  }
};
} // namespace

TEST(R21PagedStream, EncryptedSectionsPassTheCipher)
{
  const std::vector<NyUInt8> data(700, 'e');
  NyStaticRxObject<XorCrypt> cipher;
  NyStaticRxObject<GrowStream> file;
  writeFile(file, {{L"Test:Secret", data, 4, true, 256, 1}, {L"Test:Open", data, 4, true, 256, 0}},
            &cipher);
  struct Case
  {
    const char* what;
    int maintenance;
    bool withCipher, failing;
    NyResult secret;
  } cases[] = {
      {"release 2 with the service", 2, true, false, eOk},
      // Undeciphered, the compressed bytes are no valid stream: reported, never handed out.
      {"release 1 reads without decryption", 1, true, false, eDwgObjectImproperlyRead},
      {"no service", 2, false, false, eDwgObjectImproperlyRead},
      {"service fails", 2, true, true, eDecryptionError},
  };
  for (const Case& c : cases)
  {
    NyDwgR21FileController r;
    if (c.withCipher) r.m_crypt = &cipher;
    cipher.fail = c.failing;
    openFile(r, &file, c.maintenance);
    std::vector<NyUInt8> got;
    NyResult code = eOk;
    try
    {
      got = sectionBytes(r, L"Test:Secret");
    }
    catch (const NyError& e)
    {
      code = e.code();
    }
    EXPECT_EQ(c.secret, code) << c.what;
    if (code == eOk) EXPECT_EQ(data, got) << c.what;
    EXPECT_EQ(data, sectionBytes(r, L"Test:Open")) << c.what << ": plain sections never pass it";
  }
}
