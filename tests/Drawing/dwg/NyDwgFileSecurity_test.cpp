// Tests of the security part of paged drawing files: the password search, the security and
// signature records, and encrypted data pages, with a toy cryptography service.
#include "../DrawingTestSupport.h"
#include "NyDbHostAppServices.h"
#include "NyDwgFileSecurity.h"
#include "NyDwgR18FileController.h"
#include "NyDwgR18FileLoader.h"
#include "NyDwgR18PagedStream.h"
#include "NyFlatMemStream.h"
#include "PagedFileTestSupport.h"
#include "NyRxRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace PagedFileTestSupport;

// XORs with the bytes of the password: the right password restores the plaintext.
class ToyCrypt : public NyDbCrypt
{
public:
  NY_DECLARE_MEMBERS(ToyCrypt);
  static bool s_refuse;
  static int s_decryptions;

  bool initialize(NyDwgSecurityParams& params) override
  {
    m_key = static_cast<const char*>(params.password);
    return !s_refuse;
  }
  bool encryptData(NyUInt8* buffer, NyUInt32 size) override
  {
    for (NyUInt32 i = 0; i < size && !m_key.empty(); ++i)
      buffer[i] ^= NyUInt8(m_key[i % m_key.size()]);
    return true;
  }
  bool decryptData(NyUInt8* buffer, NyUInt32 size) override
  {
    ++s_decryptions;
    return encryptData(buffer, size);
  }
  void addToDigest(const NyBinaryData& bytes) override { m_digested += bytes.length(); }
  bool computeSignature(NyDwgSecurityParams&, NyBinaryData& signature) override
  {
    signature.resize(4);
    std::memcpy(signature.data(), &m_digested, 4);
    return true;
  }
  bool checkSignature(const NyBinaryData& signature, NyUInt32& status, NyString&) override
  {
    NyUInt32 value = 0;
    std::memcpy(&value, signature.getPtr(), 4);
    status = value == m_digested ? 0 : 2;
    return status == 0;
  }

  std::string m_key;
  NyUInt32 m_digested = 0;
};
NY_CONS_DEFINE_MEMBERS(ToyCrypt, NyDbCrypt)
bool ToyCrypt::s_refuse = false;
int ToyCrypt::s_decryptions = 0;

class Cache : public NyPasswordCache
{
public:
  void add(const NyString& password) override { m_entries.push_back(password); }
  NyUInt32 count() const override { return NyUInt32(m_entries.size()); }
  NyString get(NyUInt32 index) const override { return m_entries[index]; }
  std::vector<NyString> m_entries;
};

// Answers the prompts in order, then declines.
class PromptHost : public NyDbHostAppServices
{
public:
  bool getPassword(const NyString&, bool isXref, NyString& password) override
  {
    EXPECT_FALSE(isXref);
    if (m_asked >= m_answers.size()) return false;
    password = NyString(m_answers[m_asked++].c_str());
    return true;
  }
  NyPasswordCache* passwordCache() override { return m_hasCache ? &m_cache : nullptr; }

  std::vector<std::wstring> m_answers;
  size_t m_asked = 0;
  bool m_hasCache = false;
  Cache m_cache;
};

class SecurityTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    m_ownsCrypt = !NyDbCrypt::desc();
    if (m_ownsCrypt) NyDbCrypt::rxInit();
    m_ownsStream = !NyDwgR18PagedStream::desc();
    if (m_ownsStream) NyDwgR18PagedStream::rxInit();
    ToyCrypt::rxInit();
    ToyCrypt::s_refuse = false;
    ToyCrypt::s_decryptions = 0;
    nyRxSysRegistry()->putAt(NyString(L"NyDbCrypt"), ToyCrypt::desc());
  }
  void TearDown() override
  {
    nyRxSysRegistry()->remove(NyString(L"NyDbCrypt"));
    ToyCrypt::rxUninit();
    if (m_ownsStream) NyDwgR18PagedStream::rxUninit();
    if (m_ownsCrypt) NyDbCrypt::rxUninit();
    DrawingTest::TearDown();
  }

  // A security record written with the password and provider.
  Bytes record(const wchar_t* password, const wchar_t* provider)
  {
    NyDwgFileSecurity writer;
    writer.prepareCryptService();
    writer.m_params.password = password;
    writer.m_params.providerName = provider;
    writer.m_crypt->initialize(writer.m_params);
    Bytes bytes(256, 0);
    NyStaticRxObject<NyFlatMemStream> out;
    out.init(bytes.data(), bytes.size());
    writer.writeSecurityData(&out);
    bytes.resize(size_t(out.tell()));
    return bytes;
  }

  NyResult read(NyDwgFileSecurity& reader, Bytes bytes, PromptHost* host)
  {
    NyStaticRxObject<NyFlatMemStream> in;
    in.init(bytes.data(), bytes.size());
    return errorOf([&] { reader.readSecurityData(&in, host, NyString(L"/tmp/a.dwg")); });
  }

  bool m_ownsCrypt = false, m_ownsStream = false;
};
} // namespace

TEST_F(SecurityTest, PasswordSearch)
{
  Bytes bytes = record(L"secret", L"Toy Provider \x00E9");
  EXPECT_EQ(bytes.size(), 4 * 5 + 2 * 14 + 4 * 3 + 16u);

  struct Case
  {
    const char* name;
    const wchar_t* given;
    std::vector<std::wstring> cached;
    bool hasCache;
    std::vector<std::wstring> answers;
    NyResult expected;
    size_t asked;
    size_t cachedAfter;
  } cases[] = {
      {"right password given", L"secret", {}, false, {}, eOk, 0, 0},
      {"found in the cache: the host is not asked",
       L"",
       {L"no", L"secret"},
       true,
       {L"x"},
       eOk,
       0,
       2},
      {"wrong answer, then the right one, which joins the cache",
       L"",
       {},
       true,
       {L"wrong", L"secret"},
       eOk,
       2,
       1},
      {"the host declines", L"", {L"no"}, true, {L"wrong"}, eDwgFileIsEncrypted, 1, 1},
  };
  for (const Case& c : cases)
  {
    NyStaticRxObject<PromptHost> host;
    host.m_hasCache = c.hasCache;
    for (const std::wstring& p : c.cached)
      host.m_cache.add(NyString(p.c_str()));
    host.m_answers = c.answers;
    NyDwgFileSecurity reader;
    reader.setPassword(NyString(c.given));
    EXPECT_EQ(read(reader, bytes, &host), c.expected) << c.name;
    EXPECT_EQ(host.m_asked, c.asked) << c.name;
    EXPECT_EQ(host.m_cache.count(), c.cachedAfter) << c.name;
    if (c.expected == eOk)
    {
      EXPECT_EQ(reader.m_params.password, NyString(L"secret")) << c.name;
      EXPECT_EQ(reader.m_params.providerName, NyString(L"Toy Provider \x00E9")) << c.name;
      EXPECT_EQ(reader.m_params.algorithmId, 0x6801u) << c.name;
      EXPECT_EQ(reader.m_params.keyLength, 40u) << c.name;
    }
  }
}

TEST_F(SecurityTest, WrongGivenPasswordIsDelayed)
{
  Bytes bytes = record(L"secret", L"");
  NyDwgFileSecurity reader;
  reader.setPassword(NyString(L"guess"));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(read(reader, bytes, nullptr), eInvalidPassword);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
}

TEST_F(SecurityTest, RecordEdgesAndServiceFailures)
{
  // An empty provider name is stored with N = 0 and reads back empty.
  Bytes empty = record(L"pw", L"");
  EXPECT_EQ(empty[16], 0);
  NyDwgFileSecurity reader;
  reader.setPassword(NyString(L"pw"));
  EXPECT_EQ(read(reader, empty, nullptr), eOk);
  EXPECT_TRUE(reader.m_params.providerName.isEmpty());

  // A test block of 0 bytes matches no password.
  Bytes noBlock = empty;
  noBlock.resize(noBlock.size() - 20);
  noBlock.insert(noBlock.end(), {0, 0, 0, 0});
  NyStaticRxObject<PromptHost> host;
  host.m_answers = {L"pw"};
  NyDwgFileSecurity blockless;
  EXPECT_EQ(read(blockless, noBlock, &host), eDwgFileIsEncrypted);

  // A name length beyond the record fails before anything is allocated.
  Bytes hostile = empty;
  hostile[16] = 0xFF, hostile[17] = 0xFF, hostile[18] = 0xFF, hostile[19] = 0x7F;
  NyDwgFileSecurity third;
  EXPECT_EQ(read(third, hostile, nullptr), eEndOfFile);

  // The service refuses the provider: the error names it.
  Bytes named = record(L"pw", L"Strong Provider");
  ToyCrypt::s_refuse = true;
  NyDwgFileSecurity refused;
  refused.setPassword(NyString(L"pw"));
  NyStaticRxObject<NyFlatMemStream> in;
  in.init(named.data(), named.size());
  try
  {
    refused.readSecurityData(&in, nullptr, NyString());
    ADD_FAILURE() << "no error";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(e.code(), eCryptProviderUnavailable);
    EXPECT_NE(std::wstring(e.description().c_str()).find(L"Strong Provider"), std::wstring::npos);
  }

  // No class under "NyDbCrypt".
  nyRxSysRegistry()->remove(NyString(L"NyDbCrypt"));
  NyDwgFileSecurity none;
  EXPECT_EQ(errorOf([&] { none.prepareCryptService(); }), eDecryptionError);
  EXPECT_FALSE(none.wantsSignature());
  NyUInt32 status = 0;
  NyString info;
  EXPECT_NE(errorOf([&] { none.verifySignatureData(status, info); }), eOk);
}

TEST_F(SecurityTest, SignatureRecords)
{
  NyDwgFileSecurity writer;
  writer.prepareCryptService();
  ASSERT_TRUE(writer.computeSignature());
  Bytes bytes(64, 0);
  NyStaticRxObject<NyFlatMemStream> out;
  out.init(bytes.data(), bytes.size());
  writer.writeSignatureData(&out);
  EXPECT_EQ(out.tell(), 16u);
  EXPECT_EQ(bytes[0], 12); // no section ids
  EXPECT_EQ(bytes[8], 0xCD);

  // Two section ids and a foreign marker: the marker is kept as stored.
  Bytes stored = {20, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4, 7, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
  NyStaticRxObject<NyFlatMemStream> in;
  in.init(stored.data(), stored.size());
  NyDwgFileSecurity reader;
  ASSERT_TRUE(reader.readSignatureData(&in));
  EXPECT_EQ(reader.m_signature->marker, 0x04030201u);
  ASSERT_EQ(reader.m_signature->sectionIds.length(), 2u);
  EXPECT_EQ(reader.m_signature->sectionIds[0], 7u);
  EXPECT_EQ(reader.m_signature->sectionIds[1], 9u);
  NyUInt32 status = 1;
  NyString info;
  EXPECT_TRUE(reader.verifySignatureData(status, info)); // the toy digest is still empty
  EXPECT_EQ(status, 0u);

  // Without a service the record is read all the same; only the check needs the service.
  nyRxSysRegistry()->remove(NyString(L"NyDbCrypt"));
  NyDwgFileSecurity unserved;
  in.init(stored.data(), stored.size());
  EXPECT_FALSE(unserved.readSignatureData(&in));
  EXPECT_EQ(unserved.m_signature->sectionIds.length(), 2u);
  EXPECT_NE(errorOf([&] { unserved.verifySignatureData(status, info); }), eOk);

  // A signature size beyond the record fails before it is allocated.
  stored[4] = 0xFF, stored[5] = 0xFF, stored[6] = 0xFF;
  in.init(stored.data(), stored.size());
  EXPECT_EQ(errorOf([&] { reader.readSignatureData(&in); }), eEndOfFile);
}

TEST_F(SecurityTest, EncryptedPagesRoundTrip)
{
  for (bool withCipher : {true, false})
  {
    ToyCrypt::s_decryptions = 0;
    Bytes file(0x4000, 0);
    NyDwgR18FileController controller;
    NySmartPtr<NyFlatMemStream> stream = NyFlatMemStream::createNew(file.data(), file.size());
    controller.setFileStream(stream.get());
    stream->seek(0x100, 0);
    if (withCipher)
    {
      controller.prepareCryptService();
      controller.setPassword(NyString(L"k3y"));
      controller.m_crypt->initialize(controller.m_params);
    }
    NyDwgR18FileSectionPtr s =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    s->m_controller = &controller;
    s->m_pageSize = 256;
    s->m_compression = 2;
    s->m_encrypted = 1;
    s->beginWriting();
    Bytes data(600);
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = NyUInt8(i % 10 == 0 ? i : 'A');
    s->putBytes(data.data(), NyUInt32(data.size()));
    s->truncate();

    Bytes descriptor(96 + 16 * 3);
    NyStaticRxObject<NyFlatMemStream> d;
    d.init(descriptor.data(), descriptor.size());
    s->writeDescriptor(&d);
    d.rewind();
    NyDwgR18FileSectionPtr r =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    r->m_controller = &controller;
    r->readDescriptor(&d);
    Bytes back(600);
    r->getBytes(back.data(), 600);
    EXPECT_EQ(back, data) << (withCipher ? "cipher" : "no cipher");
    EXPECT_EQ(ToyCrypt::s_decryptions, withCipher ? 3 : 0);

    // The digest sees the stored pages of every section but the excluded one.
    controller.state()->sections->putAt(NyString(L"AcDb:Data"), s.get());
    s->m_sectionId = 5;
    controller.digestSections(5);
    if (withCipher)
    {
      ToyCrypt* crypt = static_cast<ToyCrypt*>(controller.m_crypt.get());
      EXPECT_EQ(crypt->m_digested, 0u);
      controller.digestSections(9);
      NyUInt32 stored = 0;
      for (const NyDwgR18PageRecord& p : s->m_pages)
        stored += p.storedSize;
      EXPECT_EQ(crypt->m_digested, stored);
      EXPECT_GT(stored, 0u);
    }
  }
}

namespace
{
void putWord(Bytes& b, NyUInt32 v)
{
  for (int i = 0; i < 4; ++i)
    b.push_back(NyUInt8(v >> (8 * i)));
}

// Appends a system page at the next multiple of 32 of the writer's file stream and lists it
// in the page list; answers its page id.
NyInt32 appendSystemPage(NyDwgR18FileController& c, NyUInt32 type, const Bytes& content)
{
  NyStreamBuf* file = c.fileStream().get();
  NyUInt64 at = (file->tell() + 31) / 32 * 32;
  NyDwgR18Compressor codec;
  NyBinaryData packed;
  codec.compress(content.data(), NyUInt32(content.size()), packed);
  Bytes page;
  for (NyUInt32 w : {type, NyUInt32(content.size()), packed.length(), 2u, 0u})
    putWord(page, w);
  NyUInt32 checksum = nyDwgR18Checksum(nyDwgR18Checksum(0, page.data(), 20), packed);
  std::memcpy(&page[16], &checksum, 4);
  page.insert(page.end(), packed.begin(), packed.end());
  file->seek(NyInt64(at), 0);
  file->putBytes(page.data(), NyUInt32(page.size()));
  NyDwgR18ContainerState& s = *c.state();
  NyInt32 id = NyInt32(++s.header.pageIdCounter);
  NyUInt32 size = NyUInt32((page.size() + 20 + 31) / 32 * 32);
  s.pageIndex[id] = s.pages.insert(
      s.pages.end(),
      IncSaveNamespace::PagesMapEntryPtr(new IncSaveNamespace::PagesMapEntry(id, size, at)));
  file->seek(NyInt64(at + size), 0);
  return id;
}
} // namespace

TEST_F(SecurityTest, SignedFileVerifiesOverItsStoredPages)
{
  Bytes bytes(0x8000, 0);
  NySmartPtr<NyFlatMemStream> stream = NyFlatMemStream::createNew(bytes.data(), bytes.size());
  NyDwgR18FileController writer;
  writer.setFileStream(stream.get());
  stream->seek(0x100, 0);
  auto newSection = [&](const wchar_t* name, NyInt32 id)
  {
    NyDwgR18FileSectionPtr s =
        NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
    s->m_controller = &writer;
    s->m_pageSize = 0x100;
    s->m_compression = 2;
    s->m_sectionId = id;
    s->m_name = name;
    s->beginWriting();
    return s;
  };
  NyDwgR18FileSectionPtr data = newSection(L"AcDb:Data", 1);
  Bytes payload(700);
  for (size_t i = 0; i < payload.size(); ++i)
    payload[i] = NyUInt8(i * 7);
  data->putBytes(payload.data(), NyUInt32(payload.size()));
  data->truncate();
  NyUInt32 digested = 0;
  for (const NyDwgR18PageRecord& p : data->m_pages)
    digested += p.storedSize;

  // The toy signature is the number of stored bytes digested.
  NyDwgFileSecurity signer;
  signer.m_signature = NyDwgSignatureRecordPtr(new NyDwgSignatureRecord);
  signer.m_signature->signature.resize(4);
  std::memcpy(signer.m_signature->signature.data(), &digested, 4);
  NyDwgR18FileSectionPtr signature = newSection(L"AcDb:Signature", 2);
  signer.writeSignatureData(signature.get());
  signature->truncate();

  Bytes map;
  for (NyUInt32 w : {2u, 2u, 0x7400u, 0u, 2u})
    putWord(map, w);
  for (NyDwgR18FileSection* s : {data.get(), signature.get()})
  {
    Bytes descriptor(96 + 16 * s->m_pages.size());
    NyStaticRxObject<NyFlatMemStream> out;
    out.init(descriptor.data(), descriptor.size());
    s->writeDescriptor(&out);
    descriptor.resize(size_t(out.tell()));
    map.insert(map.end(), descriptor.begin(), descriptor.end());
  }
  NyDwgR18HeaderRecord& h = writer.state()->header;
  h.sectionMapId = NyUInt32(appendSystemPage(writer, 0x4163003B, map));
  // The page map lists itself last; its entry is sized before it is written.
  h.pageMapId = h.lastPageId = h.pageIdCounter + 1;
  Bytes pages;
  for (const auto& e : writer.state()->pages)
  {
    putWord(pages, NyUInt32(e->number()));
    putWord(pages, e->size());
  }
  putWord(pages, h.pageMapId);
  NyUInt64 pageMapAt = (stream->tell() + 31) / 32 * 32;
  NyDwgR18Compressor codec;
  NyBinaryData packed;
  Bytes probe = pages;
  putWord(probe, 0);
  codec.compress(probe.data(), NyUInt32(probe.size()), packed);
  NyUInt32 pageMapSize = NyUInt32((packed.length() + 40 + 31) / 32 * 32);
  putWord(pages, pageMapSize);
  h.pageMapAddress = pageMapAt;
  h.lastPageEnd = pageMapAt + pageMapSize - 0x100;
  ASSERT_EQ(appendSystemPage(writer, 0x41630E3B, pages), NyInt32(h.pageMapId));
  writer.writeFileHeaderBlock(&bytes[0x80]);

  NySmartPtr<NyDwgR18FileLoader> loader =
      NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
  loader->setStream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
  loader->setDwgVersion(NyDb::kDHL_1800);
  NyUInt32 status = 9;
  NyString information;
  EXPECT_TRUE(loader->verifySignature(status, information));
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(static_cast<ToyCrypt*>(loader->m_crypt.get())->m_digested, digested);

  // Without a service the check cannot be made.
  nyRxSysRegistry()->remove(NyString(L"NyDbCrypt"));
  NySmartPtr<NyDwgR18FileLoader> unserved =
      NyRxObjectImpl<NyDwgR18FileLoader, NyDwgR18FileLoader>::createObject();
  unserved->setStream(NyFlatMemStream::createNew(bytes.data(), bytes.size()).get());
  unserved->setDwgVersion(NyDb::kDHL_1800);
  EXPECT_THROW(unserved->verifySignature(status, information), NyError);
}
