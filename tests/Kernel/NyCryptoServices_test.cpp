// Tests of the crypto service: the stream cipher against an independent RC4, certificates and
// keys made here with OpenSSL, detached signatures and every failure status of verification.
#include "NyCryptoServices.h"

#include "NyError.h"
#include "NyRxClass.h"

#include "NyRxRootScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
NyBinaryData bytes(const std::string& text)
{
  NyBinaryData data;
  for (char c : text)
    data.append(static_cast<NyUInt8>(c));
  return data;
}

std::string text(const NyString& s)
{
  return std::string(static_cast<const char*>(s));
}

// The signed data as chunks of the given sizes over one text.
NyCryptSignedData chunks(const std::string& content, std::vector<size_t> sizes)
{
  NyCryptSignedData data;
  size_t at = 0;
  for (size_t size : sizes)
  {
    data.append(bytes(content.substr(at, size)));
    at += size;
  }
  if (at < content.size()) data.append(bytes(content.substr(at)));
  return data;
}

// A plain RC4, to check the service's cipher and key derivation from outside.
std::vector<NyUInt8> rc4(const std::vector<NyUInt8>& key, const std::vector<NyUInt8>& input)
{
  NyUInt8 s[256];
  for (int i = 0; i < 256; ++i)
    s[i] = static_cast<NyUInt8>(i);
  for (int i = 0, j = 0; i < 256; ++i)
  {
    j = (j + s[i] + key[i % key.size()]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  std::vector<NyUInt8> output(input);
  int i = 0, j = 0;
  for (NyUInt8& byte : output)
  {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    byte ^= s[(s[i] + s[j]) & 0xFF];
  }
  return output;
}

std::vector<NyUInt8> md5(const std::string& text)
{
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  return std::vector<NyUInt8>(digest, digest + length);
}

// Keys are slow to make: each is made once for the whole program.
EVP_PKEY* rsaKey(int which)
{
  static EVP_PKEY* keys[4] = {};
  if (!keys[which]) keys[which] = EVP_RSA_gen(2048);
  return keys[which];
}

struct Name
{
  const char* ou;
  const char* cn;
  const char* o;
};

X509_NAME* makeName(const Name& fields)
{
  X509_NAME* name = X509_NAME_new();
  auto add = [name](const char* field, const char* value)
  {
    if (value)
      X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                 reinterpret_cast<const unsigned char*>(value), -1, -1, 0);
  };
  add("O", fields.o);
  add("OU", fields.ou);
  add("CN", fields.cn);
  return name;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// A certificate for `key`, signed by `issuerKey` under the issuer's name (self-signed when the
// issuer is null).
X509* makeCertificate(const Name& subject, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                      std::vector<unsigned char> serial, bool authority)
{
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  BIGNUM* number = BN_bin2bn(serial.data(), static_cast<int>(serial.size()), nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
  BN_free(number);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_NAME* name = makeName(subject);
  X509_set_subject_name(cert, name);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509_NAME_free(name);
  X509_set_pubkey(cert, key);
  X509* signer = issuer ? issuer : cert;
  addExtension(cert, signer, NID_subject_key_identifier, "hash");
  if (authority)
  {
    addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  }
  else
    addExtension(cert, signer, NID_key_usage, "digitalSignature");
  X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
  return cert;
}

void writeCertificate(const fs::path& path, X509* cert, bool append = false)
{
  BIO* bio = BIO_new_file(path.c_str(), append ? "a" : "w");
  PEM_write_bio_X509(bio, cert);
  BIO_free(bio);
}

void writeKey(const fs::path& path, EVP_PKEY* key, const char* password = nullptr)
{
  BIO* bio = BIO_new_file(path.c_str(), "w");
  if (password)
    PEM_write_bio_PrivateKey(bio, key, EVP_aes_128_cbc(),
                             reinterpret_cast<const unsigned char*>(password),
                             static_cast<int>(std::strlen(password)), nullptr, nullptr);
  else
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  BIO_free(bio);
}

NyBinaryData derBytes(CMS_ContentInfo* cms)
{
  unsigned char* der = nullptr;
  int length = i2d_CMS_ContentInfo(cms, &der);
  NyBinaryData data;
  for (int i = 0; i < length; ++i)
    data.append(der[i]);
  OPENSSL_free(der);
  return data;
}

// Keeps an environment variable as it was and restores it.
class SavedEnv
{
public:
  explicit SavedEnv(const char* name) : m_name(name)
  {
    const char* value = std::getenv(name);
    m_had = value != nullptr;
    if (value) m_value = value;
  }
  ~SavedEnv()
  {
    if (m_had)
      setenv(m_name, m_value.c_str(), 1);
    else
      unsetenv(m_name);
  }

private:
  const char* m_name;
  bool m_had = false;
  std::string m_value;
};

class NyCryptoServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_rxRoot = std::make_unique<NyRxRootScope>();
    NyCryptoServices::rxInit();
    NyCryptoServicesImpl::rxInit();
    m_service = NyCryptoServicesImpl::desc()->create();

    char pattern[] = "/tmp/nycryptoXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_root = pattern;
    m_base = m_root / "ssl";
    m_tmp = m_root / "tmp";
    fs::create_directories(m_base / "certs");
    fs::create_directories(m_base / "private");
    fs::create_directories(m_tmp);
    setenv("SSLBaseDir", m_base.c_str(), 1);
    setenv("TMPDIR", m_tmp.c_str(), 1);
  }
  void TearDown() override
  {
    for (X509* cert : m_certs)
      X509_free(cert);
    m_service = nullptr;
    NyCryptoServicesImpl::rxUninit();
    NyCryptoServices::rxUninit();
    m_rxRoot.reset();
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  X509* keep(X509* cert)
  {
    m_certs.push_back(cert);
    return cert;
  }

  // A trusted authority in the CA bundle and one signer certificate with its private key.
  void makeSigningSetup()
  {
    m_ca = keep(makeCertificate({"Test Authority", "Test CA", "Test Org"}, rsaKey(0), nullptr,
                                nullptr, {0x01}, true));
    m_signer = keep(makeCertificate({nullptr, "Signer", "Test Org"}, rsaKey(1), m_ca, rsaKey(0),
                                    {0x01, 0x0A}, false));
    writeCertificate(m_base / "certs" / "ca-bundle.pem", m_ca);
    writeCertificate(m_base / "certs" / "signer.crt", m_signer);
    writeKey(m_base / "private" / "signer.pem", rsaKey(1));
  }

  NyCryptSignMessageParaPtr signingParameters(bool withAttribute)
  {
    NyCertificateDescriptionArray found;
    EXPECT_EQ(1u, m_service->getSigningCertificates(found));
    if (found.isEmpty()) return NyCryptSignMessageParaPtr();
    NyCertificateObjectPtr cert = m_service->findCertificate(found[0]);
    EXPECT_FALSE(cert.isNull());
    NySubjectKeyIdAttribPtr attribute;
    if (withAttribute) attribute = m_service->createSubjectKeyIdAttribute(bytes("key-id-42"));
    return m_service->createSignMessagePara(cert, attribute);
  }

  NyBinaryData sign(const NyCryptSignedData& data, bool withAttribute)
  {
    NyBinaryData signature;
    EXPECT_TRUE(m_service->signMessage(signingParameters(withAttribute), data, signature));
    return signature;
  }

  NyInt32 verify(const NyCryptSignedData& data, const NyBinaryData& signature)
  {
    NyInt32 status = 12345;
    m_service->verifyMessageSignature(data, signature, status);
    return status;
  }

  size_t tempFileCount() const
  {
    return static_cast<size_t>(std::distance(fs::directory_iterator(m_tmp), {}));
  }

  NySmartPtr<NyCryptoServicesImpl> m_service;
  fs::path m_root, m_base, m_tmp;
  X509* m_ca = nullptr;
  X509* m_signer = nullptr;
  std::vector<X509*> m_certs;
  SavedEnv m_savedBase{"SSLBaseDir"};
  SavedEnv m_savedTmp{"TMPDIR"};
  std::unique_ptr<NyRxRootScope> m_rxRoot;
};
} // namespace

TEST_F(NyCryptoServicesTest, ClassesRegisterUnderTheirNames)
{
  ASSERT_NE(nullptr, NyCryptoServices::desc());
  EXPECT_EQ(0, NyCryptoServices::desc()->name().compare(L"NyCryptoServices"));
  EXPECT_EQ(0, NyCryptoServicesImpl::desc()->name().compare(L"NyCryptoServicesImpl"));
  EXPECT_EQ(NyCryptoServices::desc(), NyCryptoServicesImpl::desc()->parent());
  EXPECT_THROW(NyCryptoServicesImpl::rxInit(), NyError);
  ASSERT_FALSE(m_service.isNull());
  EXPECT_EQ(1, m_service->numRefs());
}

TEST_F(NyCryptoServicesTest, CipherMatchesRc4WithTheMd5DerivedKey)
{
  // RC4 takes bits/8 key bytes: MD5 of the password, then zeros past its 16 bytes.
  struct Case
  {
    NyUInt32 bits;
    size_t keyBytes;
  } cases[] = {{40, 5}, {128, 16}, {256, 32}, {512, 64}};
  const std::string password = "correct horse";
  const std::vector<NyUInt8> plain = {'d', 'r', 'a', 'w', 'i', 'n', 'g', 0, 1, 2, 0xFF};
  for (const Case& c : cases)
  {
    ASSERT_TRUE(m_service->deriveKey(bytes(password), c.bits)) << c.bits;
    std::vector<NyUInt8> key = md5(password);
    key.resize(c.keyBytes, 0);
    std::vector<NyUInt8> data(plain);
    ASSERT_TRUE(m_service->encryptData(data.data(), static_cast<NyUInt32>(data.size())));
    EXPECT_EQ(rc4(key, plain), data) << c.bits << " bits";
    // Every call starts the key stream afresh, so decrypting restores the data.
    ASSERT_TRUE(m_service->decryptData(data.data(), static_cast<NyUInt32>(data.size())));
    EXPECT_EQ(plain, data) << c.bits << " bits";
  }
}

TEST_F(NyCryptoServicesTest, CipherNeedsAKeyAndLeavesDataAloneWithout)
{
  std::vector<NyUInt8> data = {1, 2, 3};
  EXPECT_FALSE(m_service->encryptData(data.data(), 3));
  EXPECT_FALSE(m_service->decryptData(data.data(), 3));
  ASSERT_TRUE(m_service->deriveKey(bytes("pw"), 128));
  EXPECT_TRUE(m_service->encryptData(nullptr, 0));
  EXPECT_FALSE(m_service->encryptData(nullptr, 3));
  m_service->destroyKey();
  m_service->destroyKey(); // without a key: nothing
  EXPECT_FALSE(m_service->encryptData(data.data(), 3));
  EXPECT_EQ((std::vector<NyUInt8>{1, 2, 3}), data);
}

TEST_F(NyCryptoServicesTest, KeysLongerThanTheKeyFieldAreRefusedAndDropTheKey)
{
  ASSERT_TRUE(m_service->deriveKey(bytes("pw"), 128));
  EXPECT_FALSE(m_service->deriveKey(bytes("pw"), 520));
  EXPECT_FALSE(m_service->deriveKey(bytes("pw"), 0xFFFFFFFFu));
  std::vector<NyUInt8> data = {1, 2, 3};
  EXPECT_FALSE(m_service->encryptData(data.data(), 3)); // the old key is gone too
  EXPECT_EQ((std::vector<NyUInt8>{1, 2, 3}), data);
}

TEST_F(NyCryptoServicesTest, SignVerifyAndReadBackSignerAndAttribute)
{
  makeSigningSetup();
  const std::string content = "The signature covers the concatenation of every chunk.";
  for (bool withAttribute : {false, true})
  {
    NyBinaryData signature = sign(chunks(content, {3, 0, 20}), withAttribute);
    ASSERT_FALSE(signature.isEmpty());
    // Another split of the same bytes verifies: only the concatenation counts.
    EXPECT_EQ(NyCrypt::kSignatureValid, verify(chunks(content, {10, 10, 10}), signature));

    NyCertificateObjectPtr signer = m_service->getSignerCertificate(signature);
    ASSERT_FALSE(signer.isNull());
    NyCertificateDescription description;
    signer->getDescription(description);
    EXPECT_EQ("Signer", text(description.m_subject));
    EXPECT_EQ("010a", text(description.m_serialNumber));
    EXPECT_TRUE(signer->verify());

    NySubjectKeyIdAttribPtr attribute = m_service->getSubjectKeyIdAttribute(signature);
    EXPECT_EQ(withAttribute, !attribute.isNull());
    if (withAttribute)
    {
      NyBinaryData keyId;
      attribute->getKeyId(keyId);
      EXPECT_TRUE(keyId == bytes("key-id-42"));
    }
  }
  EXPECT_EQ(0u, tempFileCount()) << "staging files were left in " << m_tmp;
}

TEST_F(NyCryptoServicesTest, VerificationFailuresEachSetTheirStatus)
{
  makeSigningSetup();
  const std::string content = "payload";
  const NyBinaryData plain = sign(chunks(content, {}), false);
  const NyBinaryData withAttribute = sign(chunks(content, {}), true);

  // The digest algorithm replaced by an unknown one (sha256's identifier, last arc changed).
  NyBinaryData unknownDigest = plain;
  const NyUInt8 sha256Oid[] = {0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01};
  int replaced = 0;
  for (NyUInt32 i = 0; i + sizeof(sha256Oid) <= unknownDigest.length(); ++i)
    if (std::memcmp(unknownDigest.getPtr() + i, sha256Oid, sizeof(sha256Oid)) == 0)
    {
      unknownDigest[i + sizeof(sha256Oid) - 1] = 0x7F;
      ++replaced;
    }
  ASSERT_GT(replaced, 0);

  // Signed data with certificates but no signer, and a content info that is not signed data.
  STACK_OF(X509)* certs = sk_X509_new_null();
  sk_X509_push(certs, m_signer);
  CMS_ContentInfo* certsOnly =
      CMS_sign(nullptr, nullptr, certs, nullptr, CMS_PARTIAL | CMS_DETACHED | CMS_BINARY);
  sk_X509_free(certs);
  const NyBinaryData noSigners = derBytes(certsOnly);
  CMS_ContentInfo_free(certsOnly);
  BIO* content_bio = BIO_new_mem_buf(content.data(), static_cast<int>(content.size()));
  CMS_ContentInfo* dataOnly = CMS_data_create(content_bio, CMS_BINARY);
  BIO_free(content_bio);
  const NyBinaryData notSigned = derBytes(dataOnly);
  CMS_ContentInfo_free(dataOnly);

  NyBinaryData garbage = bytes("not DER at all");

  struct Case
  {
    const char* name;
    const NyBinaryData* signature;
    std::string data;
    NyInt32 status;
  } cases[] = {
      {"valid", &plain, content, NyCrypt::kSignatureValid},
      {"changed data, no signed attributes", &plain, "payloae", NyCrypt::kBadSignature},
      {"changed data, signed attributes", &withAttribute, "payloae", NyCrypt::kVerifyFailed},
      {"unknown digest algorithm", &unknownDigest, content, NyCrypt::kUnsupportedAlgorithm},
      {"no signers", &noSigners, content, NyCrypt::kNoSigners},
      {"not signed data", &notSigned, content, NyCrypt::kNotSignedData},
      {"undecodable signature", &garbage, content, NyCrypt::kVerifyFailed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.status, verify(chunks(c.data, {}), *c.signature)) << c.name;

  NyBinaryData empty;
  EXPECT_EQ(NyCrypt::kVerifyFailed, verify(chunks(content, {}), empty)) << "empty signature";

  // A signer whose authority is not in the bundle.
  X509* stranger = keep(
      makeCertificate({"Other", "Other CA", nullptr}, rsaKey(2), nullptr, nullptr, {0x07}, true));
  writeCertificate(m_base / "certs" / "ca-bundle.pem", stranger);
  EXPECT_EQ(NyCrypt::kCertificateNotTrusted, verify(chunks(content, {}), plain));

  // No bundle at all, then no base folder: nothing can be checked.
  fs::remove(m_base / "certs" / "ca-bundle.pem");
  EXPECT_EQ(NyCrypt::kVerifyFailed, verify(chunks(content, {}), plain)) << "no CA bundle";
  unsetenv("SSLBaseDir");
  EXPECT_EQ(NyCrypt::kVerifyFailed, verify(chunks(content, {}), plain)) << "no base folder";
  EXPECT_EQ(0u, tempFileCount());
}

TEST_F(NyCryptoServicesTest, StaleErrorsDoNotDecideTheStatus)
{
  makeSigningSetup();
  const NyBinaryData signature = sign(chunks("abc", {}), false);
  ERR_raise(ERR_LIB_CMS, CMS_R_NO_SIGNERS); // left over by some earlier caller
  EXPECT_EQ(NyCrypt::kSignatureValid, verify(chunks("abc", {}), signature));
  ERR_raise(ERR_LIB_CMS, CMS_R_NO_SIGNERS);
  EXPECT_EQ(NyCrypt::kBadSignature, verify(chunks("abd", {}), signature));
  EXPECT_EQ(0u, ERR_peek_error()); // and nothing is left behind
}

TEST_F(NyCryptoServicesTest, WithoutBaseFolderNothingIsFoundOrSigned)
{
  makeSigningSetup();
  NyCryptSignMessageParaPtr parameters = signingParameters(false);
  NyBinaryData signature = sign(chunks("abc", {}), false);
  NyCertificateObjectPtr signer = m_service->getSignerCertificate(signature);
  ASSERT_FALSE(signer.isNull());

  unsetenv("SSLBaseDir");
  NyCertificateDescriptionArray found;
  EXPECT_EQ(0u, m_service->getSigningCertificates(found));
  EXPECT_EQ(0u, found.length());
  NyCertificateDescription description;
  signer->getDescription(description);
  EXPECT_TRUE(m_service->findCertificate(description).isNull());
  EXPECT_FALSE(signer->verify());
  NyBinaryData unchanged = bytes("old");
  EXPECT_FALSE(m_service->signMessage(parameters, chunks("abc", {}), unchanged));
  EXPECT_TRUE(unchanged == bytes("old"));
  EXPECT_FALSE(m_service->signMessage(NyCryptSignMessageParaPtr(), chunks("abc", {}), unchanged));
}

TEST_F(NyCryptoServicesTest, SigningCertificatesTakeOneVerifiedCertificatePerKey)
{
  makeSigningSetup();
  // Untrusted: self-signed with the signer's key, listed beside the trusted one.
  X509* untrusted = keep(
      makeCertificate({nullptr, "Untrusted", nullptr}, rsaKey(1), nullptr, nullptr, {0x02}, false));
  writeCertificate(m_base / "certs" / "aaa-untrusted.crt", untrusted);
  // A key without a certificate, a password-protected key and a file that is no key.
  writeKey(m_base / "private" / "lonely.pem", rsaKey(3));
  writeKey(m_base / "private" / "locked.pem", rsaKey(1), "secret");
  std::ofstream(m_base / "private" / "junk.pem") << "junk";
  std::ofstream(m_base / "certs" / "junk.crt") << "junk";

  NyCertificateDescriptionArray found;
  EXPECT_EQ(1u, m_service->getSigningCertificates(found));
  ASSERT_EQ(1u, found.length());
  EXPECT_EQ("Signer", text(found[0].m_subject));
  EXPECT_EQ("Test Authority", text(found[0].m_issuer));
  EXPECT_EQ("010a", text(found[0].m_serialNumber));
  EXPECT_NE(std::string::npos, text(found[0].m_validTo).find("GMT")) << text(found[0].m_validTo);

  // A second key file of the same key lists the same certificate again.
  writeKey(m_base / "private" / "copy.pem", rsaKey(1));
  NyCertificateDescriptionArray again;
  EXPECT_EQ(2u, m_service->getSigningCertificates(again));
}

TEST_F(NyCryptoServicesTest, DescriptionsShowUnitElseCommonElseOrganizationName)
{
  struct Case
  {
    Name name;
    std::vector<unsigned char> serial;
    const char* shown;
    const char* serialText;
  } cases[] = {
      {{"Unit", "Common", "Org"}, {0x01, 0x0A}, "Unit", "010a"},
      {{nullptr, "Common", "Org"}, {0xFF}, "Common", "ff"},
      {{nullptr, nullptr, "Org"}, {0x12, 0x34, 0x56}, "Org", "123456"},
      {{nullptr, nullptr, nullptr}, {0x05}, "", "05"},
  };
  for (const Case& c : cases)
  {
    fs::remove_all(m_base / "certs");
    fs::create_directories(m_base / "certs");
    X509* cert = keep(makeCertificate(c.name, rsaKey(2), nullptr, nullptr, c.serial, false));
    writeCertificate(m_base / "certs" / "one.crt", cert);
    NyCertificateDescription query;
    query.m_subject = NyString(c.shown, CP_UTF_8);
    query.m_issuer = NyString(c.shown, CP_UTF_8);
    query.m_serialNumber = NyString(c.serialText, CP_UTF_8);
    NyCertificateObjectPtr found = m_service->findCertificate(query);
    ASSERT_FALSE(found.isNull()) << c.shown;
    NyCertificateDescription description;
    found->getDescription(description);
    EXPECT_EQ(c.shown, text(description.m_subject));
    EXPECT_EQ(c.serialText, text(description.m_serialNumber));
    EXPECT_FALSE(description.m_validFrom.isEmpty());
    query.m_serialNumber = L"ee";
    EXPECT_TRUE(m_service->findCertificate(query).isNull()) << c.shown;
  }
}

TEST_F(NyCryptoServicesTest, TemporaryFilesGoToTmpdirElseTmp)
{
  NyString name = nyCryptTempFileName(L"qx$");
  EXPECT_EQ(0u, text(name).rfind((m_tmp / "qx$").string(), 0)) << text(name);
  EXPECT_EQ(".tmp", text(name).substr(text(name).size() - 4));
  EXPECT_TRUE(fs::exists(text(name)));
  fs::remove(text(name));

  setenv("TMPDIR", (m_tmp.string() + "/").c_str(), 1); // no slash is doubled
  name = nyCryptTempFileName(NyString());
  EXPECT_EQ(0u, text(name).rfind(m_tmp.string() + "/tmp", 0)) << text(name);
  fs::remove(text(name));

  std::ofstream(m_root / "plain-file") << "x";
  setenv("TMPDIR", (m_root / "plain-file").c_str(), 1);
  name = nyCryptTempFileName(L"qx$");
  EXPECT_EQ(0u, text(name).rfind("/tmp/qx$", 0)) << text(name);
  fs::remove(text(name));

  EXPECT_TRUE(nyCryptTempFileName(NyString(L'p', 5000)).isEmpty()); // refused, not cut
}
