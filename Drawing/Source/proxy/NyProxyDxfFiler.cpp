// NyProxyDxfFiler, NyProxy2OrigDxfFiler and NyProxy2ProxyDxfFiler: DXF groups encoded in DWG bit
// streams, read back and written.
#include "NyProxyDxfFiler.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyProxyDxfFiler, NyDbDxfFiler)
NY_NO_CONS_DEFINE_MEMBERS(NyProxy2OrigDxfFiler, NyProxyDxfFiler)
NY_NO_CONS_DEFINE_MEMBERS(NyProxy2ProxyDxfFiler, NyProxyDxfFiler)

namespace
{
// The largest binary chunk: its byte count is a 16-bit field.
constexpr NyUInt32 kMaxChunk = 0xFFFF;
} // namespace

// ---------------------------------------------------------------------------------------------
// Reading groups

bool NyProxyDxfFiler::peekCode(int& code)
{
  if (m_state == kValuePending)
  {
    skipValue();
    m_state = kReadCode;
  }
  if (m_state == kReadCode)
  {
    if (!m_pData || m_pData->isEof()) return false;
    m_code = m_pData->rdInt16();
    m_valuePos = m_pData->tell();
    m_valueInData = true;
    m_state = kCodePending;
  }
  code = m_code;
  return true;
}

void NyProxyDxfFiler::skipValue()
{
  m_state = kValuePending;
  switch (nyDxfCodeType(m_code))
  {
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
  {
    NyString text;
    rdString(text);
    break;
  }
  case kDxfBool:
  case kDxfInt8:
  case kDxfInt16:
    rdInt16();
    break;
  case kDxfInt32:
    rdInt32();
    break;
  case kDxfInt64:
    rdInt64();
    break;
  case kDxfReal:
  case kDxfAngle:
    rdDouble();
    break;
  case kDxfPoint:
  {
    NyGePoint3d point;
    rdPoint3d(point);
    break;
  }
  case kDxfBinaryChunk:
  {
    NyBinaryData bytes;
    rdBinaryChunk(bytes);
    break;
  }
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    rdObjectId();
    break;
  default:
    m_state = kReadCode;
    break;
  }
}

bool NyProxyDxfFiler::atEndOfSubclass()
{
  int code = 0;
  if (!peekCode(code)) return true;
  return code == 0 || code == 100 || code == 101 || code == 1001;
}

bool NyProxyDxfFiler::atEndOfObject()
{
  int code = 0;
  return !peekCode(code) || code == 0;
}

bool NyProxyDxfFiler::atExtendedData()
{
  int code = 0;
  return peekCode(code) && code == 1001;
}

bool NyProxyDxfFiler::atSubclassData(const NyString& subClassName)
{
  int code = 0;
  if (!peekCode(code) || code != 100) return false;
  const NyUInt64 position = m_pStrings->tell();
  const NyString name = m_pStrings->rdString();
  if (name == subClassName)
  {
    m_state = kReadCode;
    return true;
  }
  // Another subclass: the group stays pending.
  m_pStrings->seek(static_cast<NyInt64>(position), 0);
  return false;
}

bool NyProxyDxfFiler::atEmbeddedObjectStart()
{
  int code = 0;
  if (!peekCode(code) || code != 101) return false;
  m_pStrings->rdString();
  m_state = kReadCode;
  return true;
}

int NyProxyDxfFiler::nextItem()
{
  int code = 0;
  if (!peekCode(code)) throw NyError(eEndOfFile);
  m_state = kValuePending;
  return code;
}

void NyProxyDxfFiler::pushBackItem()
{
  NyDwgStream* stream = m_valueInData ? m_pData : m_pStrings;
  if (stream) stream->seek(static_cast<NyInt64>(m_valuePos), 0);
  m_state = kCodePending;
}

void NyProxyDxfFiler::needValue()
{
  if (m_state != kValuePending) throw NyError(eBadDxfSequence);
  m_state = kReadCode;
}

void NyProxyDxfFiler::rdString(NyString& value)
{
  if (m_state != kValuePending) throw NyError(eBadDxfSequence);
  m_valuePos = m_pStrings->tell();
  m_valueInData = m_pStrings == m_pData;
  m_state = kReadCode;
  value = m_pStrings->rdString();
}

bool NyProxyDxfFiler::rdBool()
{
  needValue();
  return m_pData->rdInt16() != 0;
}

NyInt8 NyProxyDxfFiler::rdInt8()
{
  needValue();
  return static_cast<NyInt8>(m_pData->rdInt16());
}

NyInt16 NyProxyDxfFiler::rdInt16()
{
  needValue();
  return m_pData->rdInt16();
}

NyInt32 NyProxyDxfFiler::rdInt32()
{
  needValue();
  return m_pData->rdInt32();
}

NyInt64 NyProxyDxfFiler::rdInt64()
{
  needValue();
  return m_pData->rdInt64();
}

NyUInt8 NyProxyDxfFiler::rdUInt8()
{
  needValue();
  return static_cast<NyUInt8>(m_pData->rdInt16());
}

NyUInt16 NyProxyDxfFiler::rdUInt16()
{
  needValue();
  return static_cast<NyUInt16>(m_pData->rdInt16());
}

NyUInt32 NyProxyDxfFiler::rdUInt32()
{
  needValue();
  return static_cast<NyUInt32>(m_pData->rdInt32());
}

NyUInt64 NyProxyDxfFiler::rdUInt64()
{
  needValue();
  return static_cast<NyUInt64>(m_pData->rdInt64());
}

NyDbHandle NyProxyDxfFiler::rdHandle()
{
  needValue();
  return m_pData->rdDbHandle();
}

NyDbObjectId NyProxyDxfFiler::rdObjectId()
{
  needValue();
  if (!m_pIds || m_nextId >= m_pIds->length()) throw NyError_InvalidIndex();
  return (*m_pIds)[m_nextId++].m_id;
}

double NyProxyDxfFiler::rdAngle()
{
  return rdDouble();
}

double NyProxyDxfFiler::rdDouble()
{
  needValue();
  return m_pData->rdDouble();
}

void NyProxyDxfFiler::rdPoint2d(NyGePoint2d& value)
{
  NyGePoint3d point;
  rdPoint3d(point);
  value.set(point.x, point.y);
}

void NyProxyDxfFiler::rdPoint3d(NyGePoint3d& value)
{
  needValue();
  value = m_pData->rdPoint3d();
}

void NyProxyDxfFiler::rdVector2d(NyGeVector2d& value)
{
  NyGeVector3d vector;
  rdVector3d(vector);
  value.set(vector.x, vector.y);
}

void NyProxyDxfFiler::rdVector3d(NyGeVector3d& value)
{
  needValue();
  value = m_pData->rdVector3d();
}

void NyProxyDxfFiler::rdScale3d(NyGeScale3d& value)
{
  needValue();
  value = m_pData->rdScale3d();
}

void NyProxyDxfFiler::rdBinaryChunk(NyBinaryData& value)
{
  needValue();
  const NyUInt16 count = static_cast<NyUInt16>(m_pData->rdInt16());
  value.resize(count);
  if (count) m_pData->rdBytes(value.data(), count);
}

// ---------------------------------------------------------------------------------------------
// Writing groups

void NyProxyDxfFiler::wrName(int groupCode, const NyString& value)
{
  wrString(groupCode, value);
}

void NyProxyDxfFiler::wrString(int groupCode, const NyString& value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pStrings->wrString(value);
}

void NyProxyDxfFiler::wrBool(int groupCode, bool value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt16(value ? 1 : 0);
}

void NyProxyDxfFiler::wrInt8(int groupCode, NyInt8 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt16(value);
}

void NyProxyDxfFiler::wrUInt8(int groupCode, NyUInt8 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt16(value);
}

void NyProxyDxfFiler::wrInt16(int groupCode, NyInt16 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt16(value);
}

void NyProxyDxfFiler::wrUInt16(int groupCode, NyUInt16 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt16(static_cast<NyInt16>(value));
}

void NyProxyDxfFiler::wrInt32(int groupCode, NyInt32 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt32(value);
}

void NyProxyDxfFiler::wrUInt32(int groupCode, NyUInt32 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt32(static_cast<NyInt32>(value));
}

void NyProxyDxfFiler::wrInt64(int groupCode, NyInt64 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt64(value);
}

void NyProxyDxfFiler::wrUInt64(int groupCode, NyUInt64 value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrInt64(static_cast<NyInt64>(value));
}

void NyProxyDxfFiler::wrHandle(int groupCode, const NyDbHandle& value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrDbHandle(value);
}

void NyProxyDxfFiler::wrObjectId(int groupCode, const NyDbObjectId& value)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  if (!m_pIds) return;
  NyProxyIdRef ref;
  ref.m_id = value;
  ref.m_kind = (groupCode - 330) / 10;
  m_pIds->append(ref);
}

void NyProxyDxfFiler::wrAngle(int groupCode, double value, int)
{
  wrDouble(groupCode, value);
}

void NyProxyDxfFiler::wrDouble(int groupCode, double value, int)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrDouble(value);
}

void NyProxyDxfFiler::wrPoint2d(int groupCode, const NyGePoint2d& value, int)
{
  wrPoint3d(groupCode, NyGePoint3d(value.x, value.y, 0.0));
}

void NyProxyDxfFiler::wrPoint3d(int groupCode, const NyGePoint3d& value, int)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrPoint3d(value);
}

void NyProxyDxfFiler::wrVector2d(int groupCode, const NyGeVector2d& value, int)
{
  wrVector3d(groupCode, NyGeVector3d(value.x, value.y, 0.0));
}

void NyProxyDxfFiler::wrVector3d(int groupCode, const NyGeVector3d& value, int)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrVector3d(value);
}

void NyProxyDxfFiler::wrScale3d(int groupCode, const NyGeScale3d& value, int)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  m_pData->wrScale3d(value);
}

void NyProxyDxfFiler::wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
  if (count > kMaxChunk) throw NyError(eInvalidInput);
  m_pData->wrInt16(static_cast<NyInt16>(static_cast<NyUInt16>(count)));
  if (count) m_pData->wrBytes(bytes, count);
}

// ---------------------------------------------------------------------------------------------
// Over a proxy data block

int NyProxy2OrigDxfFiler::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion)
    *maintenanceVersion = m_pBlock ? static_cast<int>(m_pBlock->m_nDataMaintVersion) : 0;
  return m_pBlock ? m_pBlock->m_nDataVersion : 0;
}

void NyProxy2OrigDxfFiler::openForRead(NyDbDatabase* database, NyProxyStuff* block)
{
  m_pDatabase = database;
  m_pBlock = block;
  m_dataBits.setBitLength(block->m_nDataBits);
  for (NyUInt32 i = 0; i < m_dataBits.length() && i < block->m_data.length(); ++i)
    m_dataBits[i] = block->m_data[i];
  m_dataStream.openReadBits(&m_dataBits);
  m_pData = &m_dataStream;
  m_separateStrings = !block->m_strings.isEmpty();
  if (m_separateStrings)
  {
    m_stringBits.setBitLength(block->m_nStringBits);
    for (NyUInt32 i = 0; i < m_stringBits.length() && i < block->m_strings.length(); ++i)
      m_stringBits[i] = block->m_strings[i];
    m_stringStream.openReadBits(&m_stringBits);
    m_pStrings = &m_stringStream;
  }
  else
    m_pStrings = &m_dataStream;
  m_pIds = &block->m_ids;
  m_nextId = 0;
  m_state = kReadCode;
}

void NyProxy2OrigDxfFiler::openForWrite(NyDbDatabase* database, NyProxyStuff* block)
{
  m_pDatabase = database;
  m_pBlock = block;
  m_dataBits = NyBitData();
  m_dataStream.openWrite(&m_dataBits);
  m_pData = &m_dataStream;
  m_separateStrings = block->m_nDataVersion >= NyDb::kDHL_2100a;
  if (m_separateStrings)
  {
    m_stringBits = NyBitData();
    m_stringStream.openWrite(&m_stringBits);
    m_pStrings = &m_stringStream;
  }
  else
    m_pStrings = &m_dataStream;
  m_pIds = &block->m_ids;
  m_state = kWriting;
}

void NyProxy2OrigDxfFiler::finish()
{
  if (!m_pBlock) return;
  if (m_state == kWriting)
  {
    m_dataStream.wrInt16(0);
    const NyUInt64 bits = m_dataStream.bitPosition();
    m_dataStream.close();
    m_pBlock->m_nDataBits = static_cast<NyUInt32>(bits);
    m_pBlock->m_data = m_dataBits;
    m_pBlock->m_data.resize(static_cast<NyUInt32>((bits + 7) / 8));
    if (m_separateStrings)
    {
      const NyUInt64 textBits = m_stringStream.bitPosition();
      m_stringStream.close();
      m_pBlock->m_nStringBits = static_cast<NyUInt32>(textBits);
      m_pBlock->m_strings = m_stringBits;
      m_pBlock->m_strings.resize(static_cast<NyUInt32>((textBits + 7) / 8));
    }
  }
  else
  {
    m_dataStream.close();
    if (m_separateStrings) m_stringStream.close();
  }
  m_pData = m_pStrings = nullptr;
  m_pIds = nullptr;
  m_pBlock = nullptr;
  m_state = kReadCode;
}

NyDbObjectId NyProxy2OrigDxfFiler::rdObjectId()
{
  return NyProxyDxfFiler::rdObjectId();
}

void NyProxy2OrigDxfFiler::wrObjectId(int groupCode, const NyDbObjectId& value)
{
  NyProxyDxfFiler::wrObjectId(groupCode, value);
}

// ---------------------------------------------------------------------------------------------
// Into an outside stream

int NyProxy2ProxyDxfFiler::dwgVersion(int* maintenanceVersion) const
{
  if (m_pData) return m_pData->dwgVersion(maintenanceVersion);
  return NyProxyDxfFiler::dwgVersion(maintenanceVersion);
}

void NyProxy2ProxyDxfFiler::open(NyDwgStream* stream)
{
  m_pDatabase = stream ? stream->database() : nullptr;
  m_pData = m_pStrings = stream;
  m_pIds = nullptr;
  m_state = kWriting;
}

void NyProxy2ProxyDxfFiler::finish()
{
  if (m_state == kWriting && m_pData) m_pData->wrInt16(0);
  m_pData = m_pStrings = nullptr;
}

void NyProxy2ProxyDxfFiler::wrObjectId(int groupCode, const NyDbObjectId&)
{
  m_pData->wrInt16(static_cast<NyInt16>(groupCode));
}
