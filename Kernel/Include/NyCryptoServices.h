// NyCryptoServices: the runtime's crypto service: a password-derived stream cipher, certificates
// and private keys kept as files, and detached CMS signatures over a sequence of byte chunks.
//
// Clients make their own service object from the class descriptor that runtime start-up puts in
// the service dictionary under "NyCryptoServices". A service object holds at most one cipher
// key and is used by one thread at a time. Certificates, subject-key-identifier attributes and
// signing parameters are plain objects handed out in NySharedPtr (non-atomic counters: keep a
// pointer and its copies on one thread).
//
// Files: the base folder is the environment variable "SSLBaseDir". Under it "certs/*.crt" hold
// certificates (PEM), "certs/ca-bundle.pem" the trusted authorities and "private/*.pem" the
// private keys (PEM, unencrypted: a key that asks for a password is skipped). Without a base
// folder nothing is found, nothing verifies and nothing is signed. Signing and verification
// stage the signed data in a temporary file (TMPDIR, else /tmp/, else /var/tmp/), which is
// removed when the operation ends.
//
// Failures (missing folder or files, unreadable files, library failures) are answered with
// false, 0, null or a failure status, never with an exception; only growing an array can throw
// (NyError eOutOfMemory) and allocating an object (std::bad_alloc).
#ifndef NY_CRYPTO_SERVICES_H
#define NY_CRYPTO_SERVICES_H

#include "NyArray.h"
#include "NyBinaryData.h"
#include "NyRxObject.h"
#include "NySharedPtr.h"
#include "NyString.h"

// What a certificate shows of itself. Subject and issuer hold the organizational unit name,
// else the common name, else the organization name; the serial number is lower-case hex, two
// digits per byte; the validity times are as the crypto library prints them.
struct NyCertificateDescription
{
  NyString m_subject;
  NyString m_issuer;
  NyString m_serialNumber;
  NyString m_validFrom;
  NyString m_validTo;
};
typedef NyArray<NyCertificateDescription> NyCertificateDescriptionArray;

// The data a signature covers: the concatenation of the chunks, in order.
typedef NyArray<NyBinaryData> NyCryptSignedData;

class NyCertificateObject
{
public:
  virtual ~NyCertificateObject() = default;
  // Five empty texts for an object without a certificate.
  virtual void getDescription(NyCertificateDescription& description) const = 0;
  // True when the certificate verifies against the CA bundle of the base folder.
  virtual bool verify() const = 0;
};

class NySubjectKeyIdAttrib
{
public:
  virtual ~NySubjectKeyIdAttrib() = default;
  // Writes the key identifier bytes; the output is left unchanged when there are none.
  virtual void getKeyId(NyBinaryData& keyId) const = 0;
};

class NyCryptSignMessagePara
{
public:
  virtual ~NyCryptSignMessagePara() = default;
};

typedef NySharedPtr<NyCertificateObject> NyCertificateObjectPtr;
typedef NySharedPtr<NySubjectKeyIdAttrib> NySubjectKeyIdAttribPtr;
typedef NySharedPtr<NyCryptSignMessagePara> NyCryptSignMessageParaPtr;

namespace NyCrypt
{
// The statuses of verifyMessageSignature.
enum VerifyStatus
{
  kSignatureValid = 0,
  kBadSignature = 2,          // the signature does not match the signed bytes
  kCertificateNotTrusted = 3, // the signer's certificate does not verify against the CA bundle
  kUnsupportedAlgorithm = 4,  // unknown digest or key-encryption algorithm
  kNoSigners = 5,
  kNotSignedData = 6, // the signature is not (or not the expected kind of) signed data
  kVerifyFailed = 8   // any other failure, including everything that stops the check early
};
// The largest key deriveKey accepts, in bits.
const unsigned kMaxKeyLengthBits = 512;
} // namespace NyCrypt

class NyCryptoServices : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyCryptoServices);

  // Appends the description of one verified certificate per private key that matches it and
  // answers how many were appended.
  virtual NyUInt32 getSigningCertificates(NyCertificateDescriptionArray& descriptions) = 0;
  // The certificate whose subject, issuer and serial number equal the query's, or null.
  virtual NyCertificateObjectPtr findCertificate(const NyCertificateDescription& query) = 0;
  virtual NySubjectKeyIdAttribPtr createSubjectKeyIdAttribute(const NyBinaryData& keyId) = 0;
  // Null when the certificate is null; the attribute may be null.
  virtual NyCryptSignMessageParaPtr
  createSignMessagePara(const NyCertificateObjectPtr& certificate,
                        const NySubjectKeyIdAttribPtr& attribute) = 0;
  // A detached DER signature of the data with the parameters' certificate and its private key.
  virtual bool signMessage(const NyCryptSignMessageParaPtr& parameters,
                           const NyCryptSignedData& data, NyBinaryData& signature) = 0;
  // Writes an NyCrypt::VerifyStatus into `status` on every path.
  virtual void verifyMessageSignature(const NyCryptSignedData& data, const NyBinaryData& signature,
                                      NyInt32& status) = 0;
  virtual NyCertificateObjectPtr getSignerCertificate(const NyBinaryData& signature) = 0;
  virtual NySubjectKeyIdAttribPtr getSubjectKeyIdAttribute(const NyBinaryData& signature) = 0;
  // Replaces the cipher key by one derived from the password; false (and no key) on failure
  // and for more than NyCrypt::kMaxKeyLengthBits bits.
  virtual bool deriveKey(const NyBinaryData& password, NyUInt32 keyLengthBits) = 0;
  virtual void destroyKey() = 0;
  // Run the stream cipher over the bytes in place, from the start of the key stream every
  // call; false (data unchanged) without a key.
  virtual bool encryptData(NyUInt8* data, NyUInt32 size) = 0;
  virtual bool decryptData(NyUInt8* data, NyUInt32 size) = 0;
};

struct NyCryptKey;

class NyCryptoServicesImpl : public NyCryptoServices
{
public:
  NY_DECLARE_MEMBERS(NyCryptoServicesImpl);

  NyUInt32 getSigningCertificates(NyCertificateDescriptionArray& descriptions) override;
  NyCertificateObjectPtr findCertificate(const NyCertificateDescription& query) override;
  NySubjectKeyIdAttribPtr createSubjectKeyIdAttribute(const NyBinaryData& keyId) override;
  NyCryptSignMessageParaPtr
  createSignMessagePara(const NyCertificateObjectPtr& certificate,
                        const NySubjectKeyIdAttribPtr& attribute) override;
  bool signMessage(const NyCryptSignMessageParaPtr& parameters, const NyCryptSignedData& data,
                   NyBinaryData& signature) override;
  void verifyMessageSignature(const NyCryptSignedData& data, const NyBinaryData& signature,
                              NyInt32& status) override;
  NyCertificateObjectPtr getSignerCertificate(const NyBinaryData& signature) override;
  NySubjectKeyIdAttribPtr getSubjectKeyIdAttribute(const NyBinaryData& signature) override;
  bool deriveKey(const NyBinaryData& password, NyUInt32 keyLengthBits) override;
  void destroyKey() override;
  bool encryptData(NyUInt8* data, NyUInt32 size) override;
  bool decryptData(NyUInt8* data, NyUInt32 size) override;

protected:
  NyCryptoServicesImpl();
  ~NyCryptoServicesImpl() override;

private:
  bool runCipher(NyUInt8* data, NyUInt32 size, int encrypt);

  NySharedPtr<NyCryptKey> m_pKey; // null while there is no key
};

// The temporary file name of the crypto service: the temporary folder (TMPDIR when it names a
// directory, else "/tmp/", else "/var/tmp/"), the prefix ("tmp" when empty) and a unique
// "XXXXXX.tmp" part. The file is created empty and closed; the caller removes it. Empty when
// no file could be made or the name would pass 4096 bytes.
NyString nyCryptTempFileName(const NyString& prefix);

#endif
