// NyDwgFileSecurity: security parameters, signature record and the cryptography service hooks.
#include "NyDwgFileSecurity.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDbCrypt, NyRxObject)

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
