// NyDwgFileSecurity: the security part of the paged drawing-file controllers: the drawing's
// security parameters, its signature record and the cryptography service that encrypts,
// decrypts, digests and signs; and NyDbCrypt, the protocol of that service.
//
// The system has no cipher of its own: the host registers a run-time class under "NyDbCrypt"
// whose objects implement the protocol. Without one, encrypted sections are read and written
// as they are, and no drawing is signed. decryptData is called by the worker threads of a
// multithreaded load; the service must allow that.
#ifndef NY_DWG_FILE_SECURITY_H
#define NY_DWG_FILE_SECURITY_H

#include "NyArray.h"
#include "NyBinaryData.h"
#include "NyError.h"
#include "NyErrorContext.h"
#include "NyRxObject.h"
#include "NySharedPtr.h"
#include "NyString.h"

struct NyDwgSecurityParams
{
  // Bit 0: encrypt the data sections; bit 1: the property sections; bit 4: sign the drawing.
  NyUInt32 securityFlags = 0;
  NyString password;
  NyUInt32 providerType = 0;
  NyString providerName;
  NyUInt32 algorithmId = 0x6801; // the RC4 identifier of the Windows CryptoAPI numbering
  NyUInt32 keyLength = 40;
  NyString further[5]; // handed to the service with the record
};

struct NyDwgSignatureRecord
{
  NyUInt32 marker = 0;
  NyArray<NyUInt32, NyMemoryAllocator<NyUInt32>> sectionIds;
  NyBinaryData signature;
};
typedef NySharedPtr<NyDwgSignatureRecord> NyDwgSignatureRecordPtr;

class NyDbCrypt : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbCrypt);

  virtual bool initialize(NyDwgSecurityParams& params) = 0;
  virtual bool encryptData(NyUInt8* buffer, NyUInt32 size) = 0;
  virtual bool decryptData(NyUInt8* buffer, NyUInt32 size) = 0;
  virtual bool wantsSignature() { return false; }
  virtual void addToDigest(const NyBinaryData& bytes) = 0;
  virtual bool computeSignature(NyDwgSecurityParams& params, NyBinaryData& signature) = 0;
  virtual bool checkSignature(const NyBinaryData& signature, NyUInt32& status,
                              NyString& information) = 0;
};
typedef NySmartPtr<NyDbCrypt> NyDbCryptPtr;

class NyDbHostAppServices;
class NyStreamBuf;

// The service cannot work with the provider that protected the drawing.
class CryptErrorContext : public NyErrorContext
{
public:
  explicit CryptErrorContext(const NyString& providerName) : m_providerName(providerName) {}
  NyResult code() const override { return eCryptProviderUnavailable; }
  // The code's message with the provider name.
  NyString description() const override;

private:
  NyString m_providerName;
};

class CryptError : public NyError
{
public:
  explicit CryptError(const NyString& providerName);
};

class NyDwgFileSecurity
{
public:
  NyDwgFileSecurity() = default;
  NyDwgFileSecurity(const NyDwgFileSecurity&) = delete;
  NyDwgFileSecurity& operator=(const NyDwgFileSecurity&) = delete;

  // The 16 bytes that the test block of "AcDb:Security" holds before encryption.
  static const NyUInt8 kKnownPlaintext[16];

  void setPassword(const NyString& password) { m_params.password = password; }
  // Creates the service from the class registered under "NyDbCrypt" unless it exists:
  // eDecryptionError without a class, eDwgFileIsEncrypted when the class makes no object.
  void prepareCryptService();
  // True when the password of m_params decrypts the block to the known plaintext; the
  // service's refusal of the parameters throws CryptError, a failed decryption
  // eDecryptionError.
  bool testPassword(const NyBinaryData& testBlock);
  // Reads the "AcDb:Security" record from the stream and establishes the password: the one
  // given (wrong: eInvalidPassword after 2 seconds), else one of the host's password cache,
  // else one the host supplies when asked for the drawing (declined: eDwgFileIsEncrypted).
  // The caller hands m_params to the database afterwards.
  void readSecurityData(NyStreamBuf* stream, NyDbHostAppServices* host,
                        const NyString& drawingName);
  void writeSecurityData(NyStreamBuf* stream);
  // Reads the "AcDb:Signature" record into a new signature record; false when there is no
  // cryptography service to check it with.
  bool readSignatureData(NyStreamBuf* stream);
  void writeSignatureData(NyStreamBuf* stream);
  // After every section was digested: true when the service made a new signature record.
  bool computeSignature();
  // The service's check of the signature (an NyError without a service).
  bool verifySignatureData(NyUInt32& status, NyString& information);
  // True when data passes a cipher: the service is there.
  bool hasCipher() const { return !m_crypt.isNull(); }
  // In place; false when the service reports failure.
  bool encryptData(NyUInt8* buffer, NyUInt32 size) const;
  bool decryptData(NyUInt8* buffer, NyUInt32 size) const;
  // The service's answer, or false without a service.
  bool wantsSignature() const;
  // Hands the bytes to the service's digest; nothing without a service.
  void digest(const NyBinaryData& bytes) const;

  NyDbCryptPtr m_crypt;
  NyDwgSecurityParams m_params;
  NyDwgSignatureRecordPtr m_signature;
};

#endif
