// NyDwgFileSecurity: security parameters, password checks, security and signature records.
#include "NyDwgFileSecurity.h"

#include "NyDbHostAppServices.h"
#include "NyRxClass.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NyStreamBuf.h"

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyDbCrypt, NyRxObject)

namespace
{
const NyUInt32 kMarker = 0xABCDABCD;
// A wrong password given in advance costs this long before the error, so that guessing by
// reopening a drawing is slow; answers typed at the host's prompt are not delayed.
const unsigned kWrongPasswordDelayMs = 2000;

NyUInt32 readWord(NyStreamBuf* s)
{
  NyUInt8 b[4];
  s->getBytes(b, 4);
  return NyUInt32(b[0]) | NyUInt32(b[1]) << 8 | NyUInt32(b[2]) << 16 | NyUInt32(b[3]) << 24;
}

void writeWord(NyStreamBuf* s, NyUInt32 v)
{
  NyUInt8 b[4] = {NyUInt8(v), NyUInt8(v >> 8), NyUInt8(v >> 16), NyUInt8(v >> 24)};
  s->putBytes(b, 4);
}

// A count read from the stream must not ask for more bytes than remain in it.
void checkRemaining(NyStreamBuf* s, NyUInt64 bytes)
{
  if (bytes > s->length() - s->tell()) throw NyError(eEndOfFile);
}

void waitAfterWrongPassword()
{
  for (unsigned left = kWrongPasswordDelayMs; left > 0;)
  {
    unsigned slice = left < 999 ? left : 999;
    usleep(slice * 1000);
    left -= slice;
  }
}
} // namespace

const NyUInt8 NyDwgFileSecurity::kKnownPlaintext[16] = {'N', 'y', 'D', 'w', 'g', 'S', 'e', 'c',
                                                        'u', 'r', 'i', 't', 'y', 'T', 's', 't'};

NyString CryptErrorContext::description() const
{
  return nyFormatMessageArgs(eCryptProviderUnavailable, m_providerName.c_str());
}

CryptError::CryptError(const NyString& providerName)
{
  attach(new NyRxObjectImpl<CryptErrorContext>(providerName));
}

bool NyDwgFileSecurity::encryptData(NyUInt8* buffer, NyUInt32 size) const
{
  return m_crypt.isNull() || m_crypt->encryptData(buffer, size);
}

bool NyDwgFileSecurity::decryptData(NyUInt8* buffer, NyUInt32 size) const
{
  return m_crypt.isNull() || m_crypt->decryptData(buffer, size);
}

bool NyDwgFileSecurity::wantsSignature() const
{
  return !m_crypt.isNull() && m_crypt->wantsSignature();
}

void NyDwgFileSecurity::digest(const NyBinaryData& bytes) const
{
  if (!m_crypt.isNull()) m_crypt->addToDigest(bytes);
}

void NyDwgFileSecurity::prepareCryptService()
{
  if (!m_crypt.isNull()) return;
  NyRxDictionary* registry = nyRxSysRegistry();
  NyRxObjectPtr entry = registry ? registry->getAt(NyString(L"NyDbCrypt")) : NyRxObjectPtr();
  if (entry.isNull()) throw NyError(eDecryptionError);
  NySmartPtr<NyRxClass> cls(entry); // another kind of entry: the not-that-kind-of-class error
  NyRxObjectPtr object = cls->create();
  if (!object.isNull()) m_crypt = NyDbCryptPtr(object);
  if (m_crypt.isNull()) throw NyError(eDwgFileIsEncrypted);
}

bool NyDwgFileSecurity::testPassword(const NyBinaryData& testBlock)
{
  std::vector<NyUInt8> copy(testBlock.begin(), testBlock.end());
  if (!m_crypt->initialize(m_params)) throw CryptError(m_params.providerName);
  if (!m_crypt->decryptData(copy.data(), NyUInt32(copy.size()))) throw NyError(eDecryptionError);
  return copy.size() >= 16 && std::memcmp(copy.data(), kKnownPlaintext, 16) == 0;
}

void NyDwgFileSecurity::readSecurityData(NyStreamBuf* stream, NyDbHostAppServices* host,
                                         const NyString& drawingName)
{
  for (int i = 0; i < 3; ++i)
    readWord(stream);
  m_params.providerType = readWord(stream);
  NyUInt32 nameBytes = readWord(stream);
  checkRemaining(stream, nameBytes);
  std::vector<NyUInt8> name(size_t(nameBytes) + 2, 0);
  if (nameBytes) stream->getBytes(name.data(), nameBytes);
  std::u16string units;
  for (size_t i = 0; i + 1 < name.size(); i += 2)
  {
    char16_t unit = char16_t(name[i] | name[i + 1] << 8);
    if (unit == 0) break;
    units.push_back(unit);
  }
  m_params.providerName = NyString(units.c_str());
  m_params.algorithmId = readWord(stream);
  m_params.keyLength = readWord(stream);
  NyUInt32 blockSize = readWord(stream);
  checkRemaining(stream, blockSize);
  NyBinaryData testBlock;
  testBlock.resize(blockSize);
  if (blockSize) stream->getBytes(testBlock.data(), blockSize);

  prepareCryptService();

  if (!m_params.password.isEmpty())
  {
    if (testPassword(testBlock)) return;
    waitAfterWrongPassword();
    throw NyError(eInvalidPassword);
  }
  NyPasswordCache* cache = host ? host->passwordCache() : nullptr;
  if (cache)
  {
    for (NyUInt32 i = 0; i < cache->count(); ++i)
    {
      m_params.password = cache->get(i);
      if (testPassword(testBlock)) return;
    }
  }
  for (;;)
  {
    NyString answer;
    if (!host || !host->getPassword(drawingName, false, answer))
    {
      m_params.password = NyString();
      throw NyError(eDwgFileIsEncrypted);
    }
    m_params.password = answer;
    if (testPassword(testBlock))
    {
      if (cache) cache->add(answer);
      return;
    }
  }
}

void NyDwgFileSecurity::writeSecurityData(NyStreamBuf* stream)
{
  writeWord(stream, 12);
  writeWord(stream, 0);
  writeWord(stream, kMarker);
  writeWord(stream, m_params.providerType);
  std::vector<NyUInt8> name;
  const wchar_t* text = m_params.providerName.c_str();
  for (size_t i = 0, n = size_t(m_params.providerName.getLength()); i < n; ++i)
  {
    NyUInt32 c = NyUInt32(text[i]);
    NyUInt32 units[2] = {c, 0};
    int count = 1;
    if (c > 0xFFFF)
    {
      c -= 0x10000;
      units[0] = 0xD800 | (c >> 10);
      units[1] = 0xDC00 | (c & 0x3FF);
      count = 2;
    }
    for (int k = 0; k < count; ++k)
    {
      name.push_back(NyUInt8(units[k]));
      name.push_back(NyUInt8(units[k] >> 8));
    }
  }
  writeWord(stream, NyUInt32(name.size()));
  if (!name.empty()) stream->putBytes(name.data(), NyUInt32(name.size()));
  writeWord(stream, m_params.algorithmId);
  writeWord(stream, m_params.keyLength);
  NyUInt8 block[16];
  std::memcpy(block, kKnownPlaintext, sizeof(block));
  if (!m_crypt.isNull() && !m_crypt->encryptData(block, sizeof(block)))
    throw NyError(eDecryptionError);
  writeWord(stream, sizeof(block));
  stream->putBytes(block, sizeof(block));
}

bool NyDwgFileSecurity::readSignatureData(NyStreamBuf* stream)
{
  // A signed drawing must open without a cryptography service: the record is read all the
  // same, and only checking the signature needs the service.
  bool serviceReady = true;
  try
  {
    prepareCryptService();
  }
  catch (const NyError&)
  {
    serviceReady = false;
  }
  m_signature = NyDwgSignatureRecordPtr(new NyDwgSignatureRecord);
  NyUInt32 signatureOffset = readWord(stream);
  NyUInt32 signatureSize = readWord(stream);
  m_signature->marker = readWord(stream);
  NyUInt64 position = stream->tell();
  NyUInt64 idBytes = signatureOffset > position ? signatureOffset - position : 0;
  checkRemaining(stream, idBytes / 4 * 4 + signatureSize);
  NyUInt32 ids = NyUInt32(idBytes / 4);
  m_signature->sectionIds.resize(ids);
  for (NyUInt32 i = 0; i < ids; ++i)
    m_signature->sectionIds[i] = readWord(stream);
  m_signature->signature.resize(signatureSize);
  if (signatureSize) stream->getBytes(m_signature->signature.data(), signatureSize);
  return serviceReady;
}

void NyDwgFileSecurity::writeSignatureData(NyStreamBuf* stream)
{
  if (m_signature.isNull()) return;
  NyDwgSignatureRecord& r = *m_signature;
  r.marker = kMarker;
  NyUInt32 ids = r.sectionIds.length();
  writeWord(stream, 12 + 4 * ids);
  writeWord(stream, r.signature.length());
  writeWord(stream, r.marker);
  for (NyUInt32 i = 0; i < ids; ++i)
    writeWord(stream, r.sectionIds[i]);
  if (!r.signature.isEmpty()) stream->putBytes(r.signature.getPtr(), r.signature.length());
}

bool NyDwgFileSecurity::computeSignature()
{
  if (m_crypt.isNull()) return false;
  m_signature = NyDwgSignatureRecordPtr(new NyDwgSignatureRecord);
  if (!m_crypt->computeSignature(m_params, m_signature->signature))
  {
    m_signature = NyDwgSignatureRecordPtr();
    return false;
  }
  return true;
}

bool NyDwgFileSecurity::verifySignatureData(NyUInt32& status, NyString& information)
{
  if (m_crypt.isNull()) throw NyError(NyString(L"No service to verify Digital Signature!"));
  NyBinaryData none;
  return m_crypt->checkSignature(m_signature.isNull() ? none : m_signature->signature, status,
                                 information);
}
