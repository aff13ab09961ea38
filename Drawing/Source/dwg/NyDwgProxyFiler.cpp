// NyDwgProxyFiler: object fields as proxy data, ids kept apart with their reference kinds.
#include "NyDwgProxyFiler.h"

#include "NyDbObjectId.h"
#include "NyError.h"

#include <algorithm>

NY_NO_CONS_DEFINE_MEMBERS(NyDwgProxyFiler, NyDwgStream)

NyDwgProxyFiler::NyDwgProxyFiler(NyDbDatabase* database, int version, int maintenanceVersion)
    : m_database(database), m_version(version), m_maintenanceVersion(maintenanceVersion)
{
}

int NyDwgProxyFiler::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = m_maintenanceVersion;
  return m_version;
}

NyString NyDwgProxyFiler::rdString()
{
  return m_strings.isNull() ? NyDwgStream::rdString() : m_strings->rdString();
}

void NyDwgProxyFiler::wrString(const NyString& value)
{
  if (m_strings.isNull())
    NyDwgStream::wrString(value);
  else
    m_strings->wrString(value);
}

NyDbObjectId NyDwgProxyFiler::takeId()
{
  NyDbObjectId id;
  nextId(id, nullptr);
  return id;
}

NyDbObjectId NyDwgProxyFiler::rdSoftOwnershipId()
{
  return takeId();
}

NyDbObjectId NyDwgProxyFiler::rdHardOwnershipId()
{
  return takeId();
}

NyDbObjectId NyDwgProxyFiler::rdSoftPointerId()
{
  return takeId();
}

NyDbObjectId NyDwgProxyFiler::rdHardPointerId()
{
  return takeId();
}

void NyDwgProxyFiler::wrSoftOwnershipId(const NyDbObjectId& value)
{
  m_ids.emplace_back(value, NyDb::kSoftOwnership);
}

void NyDwgProxyFiler::wrHardOwnershipId(const NyDbObjectId& value)
{
  m_ids.emplace_back(value, NyDb::kHardOwnership);
}

void NyDwgProxyFiler::wrSoftPointerId(const NyDbObjectId& value)
{
  m_ids.emplace_back(value, NyDb::kSoftPointer);
}

void NyDwgProxyFiler::wrHardPointerId(const NyDbObjectId& value)
{
  m_ids.emplace_back(value, NyDb::kHardPointer);
}

void NyDwgProxyFiler::openForRead(NyBitData* data, NyBitData* strings)
{
  m_data = data;
  openReadBits(data);
  m_strings = nullptr;
  m_stringData = nullptr;
  if (strings && strings->bitLength() > 0)
  {
    m_strings = NyRxObjectImpl<NyDwgR21Stream>::createObject();
    m_strings->openReadBits(strings);
  }
  m_readPosition = 0;
}

void NyDwgProxyFiler::openForWrite(NyBitData* data, NyBitData* strings)
{
  m_data = data;
  openWrite(data);
  m_readPosition = -1;
  m_strings = nullptr;
  m_stringData = strings;
  if (strings)
  {
    m_strings = NyRxObjectImpl<NyDwgR21Stream>::createObject();
    m_strings->openWrite(strings);
  }
  m_ids.clear();
}

void NyDwgProxyFiler::close()
{
  if (isWriting() && m_data) m_data->setBitLength(std::max(bitPosition(), endBits()));
  NyDwgStream::close();
  if (!m_strings.isNull())
  {
    const NyUInt64 stringBits = std::max(m_strings->bitPosition(), m_strings->endBits());
    const bool writing = m_strings->isWriting();
    m_strings->close();
    if (writing && m_stringData) m_stringData->setBitLength(stringBits);
    m_strings = nullptr;
  }
  m_stringData = nullptr;
  m_data = nullptr;
}

void NyDwgProxyFiler::nextId(NyDbObjectId& id, NyDb::ReferenceKind* kind)
{
  if (m_readPosition < 0 || m_readPosition >= static_cast<long>(m_ids.size()))
    throw NyError_InvalidIndex();
  const auto& pair = m_ids[static_cast<size_t>(m_readPosition++)];
  id = pair.first;
  if (kind) *kind = pair.second;
}

NyUInt64 NyDwgProxyFiler::stringStreamBits() const
{
  return m_strings.isNull() ? 0 : m_strings->bitPosition();
}
