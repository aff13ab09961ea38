// NyCryptoServices: the crypto service on OpenSSL: RC4 with password-derived keys, certificate
// and key files under the base folder, detached CMS signatures, and their temporary files.
#include "NyCryptoServices.h"

#include "NyCharConverter.h"
#include "NyCodePage.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyCryptoServices, NyRxObject)
NY_CONS_DEFINE_MEMBERS(NyCryptoServicesImpl, NyCryptoServices)

// The cipher key: RC4 takes `length` bytes of `key`. MD5 fills the first 16; the rest stay 0.
struct NyCryptKey
{
  unsigned char key[64] = {};
  unsigned char iv[16] = {};
  NyInt32 length = 0;

  ~NyCryptKey()
  {
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(iv, sizeof(iv));
  }
};

namespace
{
// Flags of every signing call: detached, binary content, no default signed attributes, and the
// signer added before the content is read.
const unsigned int kSignFlags = CMS_DETACHED | CMS_BINARY | CMS_NOATTR | CMS_PARTIAL;
const unsigned int kVerifyFlags = CMS_DETACHED | CMS_BINARY;
const size_t kMaxPathBytes = 4096;

// ---------------------------------------------------------------------------------------------
// Files and folders

// The base folder from the process environment, in the current code page; empty when unset.
NyString baseFolder()
{
  const char* value = std::getenv("SSLBaseDir");
  return (value && *value) ? NyString(value, CP_CURRENT) : NyString();
}

// The narrow (current code page) form of a path, as the C library and OpenSSL take it.
std::string narrowPath(const NyString& path)
{
  const char* text = path;
  return text ? std::string(text) : std::string();
}

// The folder's files with the extension, in the order glob finds them ("%ls\*.%ls" with every
// backslash turned into a slash). An empty extension globs the folder text itself.
std::vector<std::string> listFiles(const NyString& folder, const wchar_t* extension)
{
  NyString pattern;
  if (extension && *extension)
    pattern.format(L"%ls\\*.%ls", folder.c_str(), extension);
  else
    pattern = folder;
  pattern.replace(L'\\', L'/');

  std::vector<std::string> files;
  glob_t found;
  std::memset(&found, 0, sizeof(found));
  if (glob(narrowPath(pattern).c_str(), GLOB_NOSORT, nullptr, &found) == 0)
    for (size_t i = 0; i < found.gl_pathc; ++i)
      files.push_back(found.gl_pathv[i]);
  globfree(&found);
  return files;
}

std::string caBundlePath(const NyString& base)
{
  NyString path;
  path.format(L"%ls\\certs\\ca-bundle.pem", base.c_str());
  path.replace(L'\\', L'/');
  return narrowPath(path);
}

bool isDirectory(const char* path)
{
  struct stat info;
  return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string tempFolder()
{
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && *tmpdir && isDirectory(tmpdir))
  {
    std::string folder(tmpdir);
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  if (isDirectory("/tmp/")) return "/tmp/";
  if (isDirectory("/var/tmp/")) return "/var/tmp/";
  return std::string();
}

// Makes a new empty temporary file and answers its name (UTF-8), or empty on failure.
std::string makeTempFile(const std::string& prefix)
{
  std::string name = tempFolder() + (prefix.empty() ? std::string("tmp") : prefix) + "XXXXXX.tmp";
  if (name.size() >= kMaxPathBytes) return std::string(); // a longer name is refused, not cut
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  int fd = mkstemps(buffer.data(), 4);
  if (fd < 0) return std::string();
  close(fd);
  return std::string(buffer.data());
}

// The password callback of every PEM read: there is no password to give, so a key or
// certificate that asks for one fails to load (instead of prompting on the terminal).
int noPassword(char*, int, int, void*)
{
  return 0;
}

X509* readCertificateFile(const std::string& path)
{
  BIO* bio = BIO_new_file(path.c_str(), "r");
  if (!bio) return nullptr;
  X509* cert = PEM_read_bio_X509(bio, nullptr, noPassword, nullptr);
  BIO_free(bio);
  return cert;
}

EVP_PKEY* readPrivateKeyFile(const std::string& path)
{
  BIO* bio = BIO_new_file(path.c_str(), "r");
  if (!bio) return nullptr;
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, noPassword, nullptr);
  BIO_free(bio);
  return key;
}

// A store of the trusted authorities of the CA bundle, or null.
X509_STORE* loadCaStore(const NyString& base)
{
  if (base.isEmpty()) return nullptr;
  X509_STORE* store = X509_STORE_new();
  if (store && X509_STORE_load_locations(store, caBundlePath(base).c_str(), nullptr) != 1)
  {
    X509_STORE_free(store);
    store = nullptr;
  }
  return store;
}

// The signed data in a temporary file behind a file BIO, rewound for reading. The file is
// removed when the stage ends: it holds the caller's data.
class StagedData
{
public:
  StagedData() = default;
  StagedData(const StagedData&) = delete;
  StagedData& operator=(const StagedData&) = delete;
  ~StagedData()
  {
    BIO_free(m_pBio);
    if (!m_path.empty()) unlink(m_path.c_str());
  }

  bool open()
  {
    m_path = makeTempFile("qx$");
    if (m_path.empty()) return false;
    m_pBio = BIO_new(BIO_s_file());
    return m_pBio && BIO_rw_filename(m_pBio, const_cast<char*>(m_path.c_str())) > 0;
  }
  bool write(const NyCryptSignedData& data)
  {
    for (NyUInt32 i = 0; i < data.length(); ++i)
    {
      const NyBinaryData& chunk = data[i];
      if (chunk.isEmpty()) continue;
      if (chunk.length() > static_cast<NyUInt32>(INT_MAX)) return false;
      const int size = static_cast<int>(chunk.length());
      if (BIO_write(m_pBio, chunk.getPtr(), size) != size) return false;
      if (BIO_flush(m_pBio) != 1) return false;
    }
    return BIO_reset(m_pBio) == 0;
  }
  BIO* bio() const { return m_pBio; }

private:
  std::string m_path;
  BIO* m_pBio = nullptr;
};

// A DER CMS content info, or null for empty or undecodable bytes.
CMS_ContentInfo* decodeSignature(const NyBinaryData& signature)
{
  if (signature.isEmpty()) return nullptr;
  const unsigned char* bytes = signature.getPtr();
  return d2i_CMS_ContentInfo(nullptr, &bytes, static_cast<long>(signature.length()));
}

// RC4 lives in the legacy provider. Loading a provider by hand stops the automatic loading of
// the default one, so both are loaded, once per process, and kept.
bool loadCipherProviders()
{
  static const bool loaded = OSSL_PROVIDER_load(nullptr, "default") != nullptr &&
                             OSSL_PROVIDER_load(nullptr, "legacy") != nullptr;
  return loaded;
}

NyInt32 statusFromError(unsigned long error)
{
  const int library = ERR_GET_LIB(error);
  const int reason = ERR_GET_REASON(error);
  if (library == ERR_LIB_RSA && reason == RSA_R_BAD_SIGNATURE) return NyCrypt::kBadSignature;
  if (library != ERR_LIB_CMS) return NyCrypt::kVerifyFailed;
  switch (reason)
  {
  case CMS_R_CERTIFICATE_VERIFY_ERROR:
    return NyCrypt::kCertificateNotTrusted;
  case CMS_R_UNKNOWN_DIGEST_ALGORITHM:
  case CMS_R_UNSUPPORTED_KEY_ENCRYPTION_ALGORITHM:
    return NyCrypt::kUnsupportedAlgorithm;
  case CMS_R_NO_SIGNERS:
    return NyCrypt::kNoSigners;
  case CMS_R_CONTENT_TYPE_NOT_SIGNED_DATA:
  case CMS_R_CONTENT_TYPE_MISMATCH:
    return NyCrypt::kNotSignedData;
  default:
    return NyCrypt::kVerifyFailed;
  }
}

// The status of the earliest queued error that names a cause. OpenSSL 3 queues the failure of
// the provider lookup (an error of its own library) ahead of the CMS error that says an
// algorithm is unknown, so the earliest entries alone would hide that cause.
NyInt32 statusFromQueue()
{
  while (unsigned long error = ERR_get_error())
  {
    const NyInt32 status = statusFromError(error);
    if (status != NyCrypt::kVerifyFailed) return status;
  }
  return NyCrypt::kVerifyFailed;
}

// ---------------------------------------------------------------------------------------------
// Certificates, attributes and signing parameters

// Text of the first name entry present: organizational unit, else common name, else
// organization; empty when none is.
NyString nameText(X509_NAME* name)
{
  char buffer[256] = "n/a";
  if (name &&
      X509_NAME_get_text_by_NID(name, NID_organizationalUnitName, buffer, sizeof(buffer)) < 0)
  {
    if (X509_NAME_get_text_by_NID(name, NID_commonName, buffer, sizeof(buffer)) < 0)
      X509_NAME_get_text_by_NID(name, NID_organizationName, buffer, sizeof(buffer));
  }
  return std::strcmp(buffer, "n/a") == 0 ? NyString() : NyString(buffer, CP_CURRENT);
}

NyString timeText(const ASN1_TIME* time)
{
  char buffer[256] = "";
  BIO* memory = BIO_new(BIO_s_mem());
  if (memory && ASN1_TIME_print(memory, time) == 1)
    if (BIO_gets(memory, buffer, sizeof(buffer)) <= 0) buffer[0] = '\0';
  BIO_free(memory);
  return NyString(buffer, CP_CURRENT);
}

bool verifyAgainstCaBundle(X509* cert)
{
  X509_STORE* store = loadCaStore(baseFolder());
  if (!store) return false;
  bool verified = false;
  X509_STORE_CTX* context = X509_STORE_CTX_new();
  if (context && X509_STORE_CTX_init(context, store, cert, nullptr) == 1)
    verified = X509_verify_cert(context) == 1;
  X509_STORE_CTX_free(context);
  X509_STORE_free(store);
  return verified;
}
} // namespace

// One certificate, owned by the object.
class NyCertificateObjectImpl : public NyCertificateObject
{
public:
  explicit NyCertificateObjectImpl(X509* cert) : m_pCert(cert) {}
  ~NyCertificateObjectImpl() override { X509_free(m_pCert); }
  NyCertificateObjectImpl(const NyCertificateObjectImpl&) = delete;
  NyCertificateObjectImpl& operator=(const NyCertificateObjectImpl&) = delete;

  void getDescription(NyCertificateDescription& description) const override
  {
    description = NyCertificateDescription();
    if (!m_pCert) return;
    description.m_subject = nameText(X509_get_subject_name(m_pCert));
    description.m_issuer = nameText(X509_get_issuer_name(m_pCert));
    const ASN1_INTEGER* serial = X509_get0_serialNumber(m_pCert);
    const unsigned char* bytes = ASN1_STRING_get0_data(serial);
    for (int i = 0; bytes && i < ASN1_STRING_length(serial); ++i)
    {
      wchar_t digits[3];
      std::swprintf(digits, 3, L"%02x", static_cast<unsigned>(bytes[i]));
      description.m_serialNumber += digits;
    }
    description.m_validFrom = timeText(X509_get0_notBefore(m_pCert));
    description.m_validTo = timeText(X509_get0_notAfter(m_pCert));
  }
  bool verify() const override { return m_pCert && verifyAgainstCaBundle(m_pCert); }

  X509* certificate() const { return m_pCert; }

private:
  X509* m_pCert;
};

// One attribute, owned by the object.
class NySubjectKeyIdAttribImpl : public NySubjectKeyIdAttrib
{
public:
  explicit NySubjectKeyIdAttribImpl(X509_ATTRIBUTE* attribute) : m_pAttribute(attribute) {}
  ~NySubjectKeyIdAttribImpl() override { X509_ATTRIBUTE_free(m_pAttribute); }
  NySubjectKeyIdAttribImpl(const NySubjectKeyIdAttribImpl&) = delete;
  NySubjectKeyIdAttribImpl& operator=(const NySubjectKeyIdAttribImpl&) = delete;

  void getKeyId(NyBinaryData& keyId) const override
  {
    if (!m_pAttribute || X509_ATTRIBUTE_count(m_pAttribute) < 1) return;
    ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(m_pAttribute, 0);
    if (!value || value->type != V_ASN1_OCTET_STRING) return;
    const ASN1_OCTET_STRING* octets = value->value.octet_string;
    const int length = ASN1_STRING_length(octets);
    const unsigned char* bytes = ASN1_STRING_get0_data(octets);
    if (length <= 0 || !bytes) return;
    keyId.resize(static_cast<NyUInt32>(length));
    std::memcpy(keyId.data(), bytes, static_cast<size_t>(length));
  }

  X509_ATTRIBUTE* attribute() const { return m_pAttribute; }

private:
  X509_ATTRIBUTE* m_pAttribute;
};

// A certificate and an optional attribute, both owned copies.
class NyCryptSignMessageParaImpl : public NyCryptSignMessagePara
{
public:
  NyCryptSignMessageParaImpl(X509* cert, X509_ATTRIBUTE* attribute)
      : m_pCert(cert), m_pAttribute(attribute)
  {
  }
  ~NyCryptSignMessageParaImpl() override
  {
    X509_free(m_pCert);
    X509_ATTRIBUTE_free(m_pAttribute);
  }
  NyCryptSignMessageParaImpl(const NyCryptSignMessageParaImpl&) = delete;
  NyCryptSignMessageParaImpl& operator=(const NyCryptSignMessageParaImpl&) = delete;

  X509* certificate() const { return m_pCert; }
  X509_ATTRIBUTE* attribute() const { return m_pAttribute; }

private:
  X509* m_pCert;
  X509_ATTRIBUTE* m_pAttribute;
};

namespace
{
// Every readable certificate file of the base folder, in listing order.
std::vector<NyCertificateObjectPtr> loadCertificates(const NyString& base)
{
  std::vector<NyCertificateObjectPtr> certificates;
  if (base.isEmpty()) return certificates;
  for (const std::string& path : listFiles(base + L"/certs", L"crt"))
    if (X509* cert = readCertificateFile(path))
      certificates.push_back(NyCertificateObjectPtr(new NyCertificateObjectImpl(cert)));
  return certificates;
}

X509* certificateOf(const NyCertificateObjectPtr& object)
{
  const auto* impl = dynamic_cast<const NyCertificateObjectImpl*>(object.get());
  return impl ? impl->certificate() : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The service

NyCryptoServicesImpl::NyCryptoServicesImpl() = default;

NyCryptoServicesImpl::~NyCryptoServicesImpl() = default;

NyUInt32 NyCryptoServicesImpl::getSigningCertificates(NyCertificateDescriptionArray& descriptions)
{
  const NyString base = baseFolder();
  std::vector<NyCertificateObjectPtr> certificates = loadCertificates(base);
  if (certificates.empty()) return 0;
  NyUInt32 appended = 0;
  for (const std::string& keyPath : listFiles(base + L"/private", L"pem"))
  {
    EVP_PKEY* key = readPrivateKeyFile(keyPath);
    if (!key) continue;
    // One certificate per key: the first that the key opens and that verifies.
    for (const NyCertificateObjectPtr& certificate : certificates)
    {
      if (X509_check_private_key(certificateOf(certificate), key) != 1 || !certificate->verify())
        continue;
      NyCertificateDescription description;
      certificate->getDescription(description);
      descriptions.append(description);
      ++appended;
      break;
    }
    EVP_PKEY_free(key);
  }
  ERR_clear_error(); // failed matches leave entries that are of no use to later callers
  return appended;
}

NyCertificateObjectPtr NyCryptoServicesImpl::findCertificate(const NyCertificateDescription& query)
{
  for (const NyCertificateObjectPtr& certificate : loadCertificates(baseFolder()))
  {
    NyCertificateDescription description;
    certificate->getDescription(description);
    if (description.m_subject.compare(query.m_subject) == 0 &&
        description.m_issuer.compare(query.m_issuer) == 0 &&
        description.m_serialNumber.compare(query.m_serialNumber) == 0)
      return certificate;
  }
  return NyCertificateObjectPtr();
}

NySubjectKeyIdAttribPtr NyCryptoServicesImpl::createSubjectKeyIdAttribute(const NyBinaryData& keyId)
{
  if (keyId.length() > static_cast<NyUInt32>(INT_MAX)) return NySubjectKeyIdAttribPtr();
  X509_ATTRIBUTE* attribute =
      X509_ATTRIBUTE_create_by_NID(nullptr, NID_subject_key_identifier, V_ASN1_OCTET_STRING,
                                   keyId.getPtr(), static_cast<int>(keyId.length()));
  if (!attribute) return NySubjectKeyIdAttribPtr();
  return NySubjectKeyIdAttribPtr(new NySubjectKeyIdAttribImpl(attribute));
}

NyCryptSignMessageParaPtr
NyCryptoServicesImpl::createSignMessagePara(const NyCertificateObjectPtr& certificate,
                                            const NySubjectKeyIdAttribPtr& attribute)
{
  X509* cert = certificateOf(certificate);
  if (!cert) return NyCryptSignMessageParaPtr();
  X509* certCopy = X509_dup(cert);
  if (!certCopy) return NyCryptSignMessageParaPtr();
  X509_ATTRIBUTE* attributeCopy = nullptr;
  if (const auto* impl = dynamic_cast<const NySubjectKeyIdAttribImpl*>(attribute.get()))
    attributeCopy = X509_ATTRIBUTE_dup(impl->attribute());
  return NyCryptSignMessageParaPtr(new NyCryptSignMessageParaImpl(certCopy, attributeCopy));
}

bool NyCryptoServicesImpl::signMessage(const NyCryptSignMessageParaPtr& parameters,
                                       const NyCryptSignedData& data, NyBinaryData& signature)
{
  const auto* para = dynamic_cast<const NyCryptSignMessageParaImpl*>(parameters.get());
  if (!para || !para->certificate()) return false;
  X509* cert = para->certificate();

  const NyString base = baseFolder();
  if (base.isEmpty()) return false;
  EVP_PKEY* key = nullptr;
  for (const std::string& keyPath : listFiles(base + L"/private", L"pem"))
  {
    key = readPrivateKeyFile(keyPath);
    if (key && X509_check_private_key(cert, key) == 1) break;
    EVP_PKEY_free(key);
    key = nullptr;
  }
  ERR_clear_error();
  if (!key) return false;

  bool signedOk = false;
  StagedData staged;
  CMS_ContentInfo* cms = nullptr;
  if (staged.open() && staged.write(data) &&
      (cms = CMS_sign(nullptr, nullptr, nullptr, staged.bio(), kSignFlags)) != nullptr)
  {
    CMS_SignerInfo* signer = CMS_add1_signer(cms, cert, key, nullptr, kSignFlags);
    if (signer && (!para->attribute() || CMS_signed_add1_attr(signer, para->attribute()) == 1) &&
        CMS_final(cms, staged.bio(), nullptr, kSignFlags) == 1)
    {
      unsigned char* der = nullptr;
      const int length = i2d_CMS_ContentInfo(cms, &der);
      if (length > 0 && der)
      {
        signature.resize(static_cast<NyUInt32>(length));
        std::memcpy(signature.data(), der, static_cast<size_t>(length));
        signedOk = true;
      }
      OPENSSL_free(der);
    }
  }
  CMS_ContentInfo_free(cms);
  EVP_PKEY_free(key);
  return signedOk;
}

void NyCryptoServicesImpl::verifyMessageSignature(const NyCryptSignedData& data,
                                                  const NyBinaryData& signature, NyInt32& status)
{
  // The status is read from the first error queued during this check, so nothing older may
  // stand in front of it; and every early stop still says that nothing was verified.
  ERR_clear_error();
  status = NyCrypt::kVerifyFailed;
  X509_STORE* store = loadCaStore(baseFolder());
  CMS_ContentInfo* cms = store ? decodeSignature(signature) : nullptr;
  StagedData staged;
  if (cms && staged.open() && staged.write(data))
  {
    if (CMS_verify(cms, nullptr, store, staged.bio(), nullptr, kVerifyFlags) == 1)
      status = NyCrypt::kSignatureValid;
    else
      status = statusFromQueue();
  }
  CMS_ContentInfo_free(cms);
  X509_STORE_free(store);
  ERR_clear_error();
}

NyCertificateObjectPtr NyCryptoServicesImpl::getSignerCertificate(const NyBinaryData& signature)
{
  CMS_ContentInfo* cms = decodeSignature(signature);
  if (!cms) return NyCertificateObjectPtr();
  NyCertificateObjectPtr answer;
  STACK_OF(X509)* certs = CMS_get1_certs(cms);
  if (certs && sk_X509_num(certs) > 0)
    if (X509* copy = X509_dup(sk_X509_value(certs, 0)))
      answer = NyCertificateObjectPtr(new NyCertificateObjectImpl(copy));
  sk_X509_pop_free(certs, X509_free);
  CMS_ContentInfo_free(cms);
  ERR_clear_error();
  return answer;
}

NySubjectKeyIdAttribPtr
NyCryptoServicesImpl::getSubjectKeyIdAttribute(const NyBinaryData& signature)
{
  CMS_ContentInfo* cms = decodeSignature(signature);
  if (!cms) return NySubjectKeyIdAttribPtr();
  NySubjectKeyIdAttribPtr answer;
  STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms);
  if (signers && sk_CMS_SignerInfo_num(signers) > 0)
  {
    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, 0);
    const int index = CMS_signed_get_attr_by_NID(signer, NID_subject_key_identifier, -1);
    if (index >= 0)
      if (X509_ATTRIBUTE* copy = X509_ATTRIBUTE_dup(CMS_signed_get_attr(signer, index)))
        answer = NySubjectKeyIdAttribPtr(new NySubjectKeyIdAttribImpl(copy));
  }
  CMS_ContentInfo_free(cms);
  ERR_clear_error();
  return answer;
}

bool NyCryptoServicesImpl::deriveKey(const NyBinaryData& password, NyUInt32 keyLengthBits)
{
  m_pKey = NySharedPtr<NyCryptKey>(new NyCryptKey);
  // The key field holds 64 bytes: a longer request is refused rather than read past its end.
  const EVP_MD* md5 = EVP_get_digestbynid(NID_md5);
  if (keyLengthBits > NyCrypt::kMaxKeyLengthBits ||
      password.length() > static_cast<NyUInt32>(INT_MAX) || !md5 || !loadCipherProviders() ||
      EVP_BytesToKey(EVP_rc4(), md5, nullptr, password.getPtr(),
                     static_cast<int>(password.length()), 1, m_pKey->key, m_pKey->iv) == 0)
  {
    m_pKey = NySharedPtr<NyCryptKey>();
    ERR_clear_error();
    return false;
  }
  m_pKey->length = static_cast<NyInt32>(keyLengthBits / 8);
  return true;
}

void NyCryptoServicesImpl::destroyKey()
{
  m_pKey = NySharedPtr<NyCryptKey>();
}

bool NyCryptoServicesImpl::encryptData(NyUInt8* data, NyUInt32 size)
{
  return runCipher(data, size, 1);
}

bool NyCryptoServicesImpl::decryptData(NyUInt8* data, NyUInt32 size)
{
  return runCipher(data, size, 0);
}

// RC4 from the start of its key stream over the bytes, through a scratch copy so that a failure
// leaves the data as it was.
bool NyCryptoServicesImpl::runCipher(NyUInt8* data, NyUInt32 size, int encrypt)
{
  if (m_pKey.isNull()) return false;
  // The cipher counts bytes in an int; a larger block is refused rather than cut.
  if (size > static_cast<NyUInt32>(INT_MAX) || (!data && size)) return false;
  if (!loadCipherProviders()) return false;

  bool done = false;
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  if (context && EVP_CipherInit_ex(context, EVP_rc4(), nullptr, nullptr, nullptr, encrypt) == 1 &&
      EVP_CIPHER_CTX_set_key_length(context, m_pKey->length) == 1 &&
      EVP_CipherInit_ex(context, nullptr, nullptr, m_pKey->key, m_pKey->iv, encrypt) == 1)
  {
    if (size == 0)
      done = true;
    else
    {
      NyBinaryData scratch;
      scratch.resize(size);
      int written = 0;
      if (EVP_CipherUpdate(context, scratch.data(), &written, data, static_cast<int>(size)) == 1 &&
          written == static_cast<int>(size))
      {
        std::memcpy(data, scratch.getPtr(), size);
        done = true;
      }
      OPENSSL_cleanse(scratch.data(), size);
    }
  }
  EVP_CIPHER_CTX_free(context);
  if (!done) ERR_clear_error();
  return done;
}

NyString nyCryptTempFileName(const NyString& prefix)
{
  NyArray<char> prefixUtf8;
  nyWideToUtf8(prefix.c_str(), prefix.getLength(), prefixUtf8);
  const std::string name = makeTempFile(prefix.isEmpty() ? std::string() : prefixUtf8.getPtr());
  return NyString(name.c_str(), CP_UTF_8);
}
