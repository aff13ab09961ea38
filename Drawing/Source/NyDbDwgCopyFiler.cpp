// NyDbDwgCopyFiler: the in-memory DWG filer's byte layout over a paged memory stream.
#include "NyDbDwgCopyFiler.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbStub.h"
#include "NyError.h"

#include <cstring>
#include <vector>

NyStreamBufPtr nyDbNewMemoryStream()
{
  return NyStreamBufPtr(NyMemoryStream::createNew().get());
}

NyDbDwgCopyFiler::NyDbDwgCopyFiler() : m_pStream(nyDbNewMemoryStream()), m_pDatabase(nullptr) {}

NyDbDwgCopyFiler::NyDbDwgCopyFiler(NyStreamBuf* stream) : m_pStream(stream), m_pDatabase(nullptr) {}

int NyDbDwgCopyFiler::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = NyDb::kMReleaseCurrent;
  return NyDb::kDHL_CURRENT;
}

void NyDbDwgCopyFiler::seek(NyInt64 offset, int origin)
{
  m_pStream->seek(offset, origin);
}

NyUInt64 NyDbDwgCopyFiler::tell() const
{
  return m_pStream->tell();
}

void NyDbDwgCopyFiler::rdBytes(void* buffer, NyUInt32 count)
{
  m_pStream->getBytes(buffer, count);
}

void NyDbDwgCopyFiler::wrBytes(const void* buffer, NyUInt32 count)
{
  m_pStream->putBytes(buffer, count);
}

namespace
{
template <class T> T readValue(NyDbDwgCopyFiler& filer)
{
  T value;
  filer.rdBytes(&value, sizeof(T));
  return value;
}
} // namespace

bool NyDbDwgCopyFiler::rdBool()
{
  return readValue<NyUInt8>(*this) != 0;
}
NyInt8 NyDbDwgCopyFiler::rdInt8()
{
  return readValue<NyInt8>(*this);
}
NyUInt8 NyDbDwgCopyFiler::rdUInt8()
{
  return readValue<NyUInt8>(*this);
}
NyInt16 NyDbDwgCopyFiler::rdInt16()
{
  return readValue<NyInt16>(*this);
}
NyInt32 NyDbDwgCopyFiler::rdInt32()
{
  return readValue<NyInt32>(*this);
}
NyInt64 NyDbDwgCopyFiler::rdInt64()
{
  return readValue<NyInt64>(*this);
}
double NyDbDwgCopyFiler::rdDouble()
{
  return readValue<double>(*this);
}

NyString NyDbDwgCopyFiler::rdString()
{
  const NyUInt16 count = readValue<NyUInt16>(*this);
  if (count == 0) return NyString();
  std::vector<NyUInt32> characters(count);
  rdBytes(characters.data(), static_cast<NyUInt32>(count) * 4u);
  int length = 0;
  while (length < count && characters[length] != 0)
    ++length;
  NyString text;
  wchar_t* buffer = text.getBufferSetLength(length);
  for (int i = 0; i < length; ++i)
    buffer[i] = static_cast<wchar_t>(characters[i]);
  text.releaseBuffer(length);
  return text;
}

void NyDbDwgCopyFiler::rdBinaryChunk(NyBinaryData& value)
{
  const NyUInt32 count = static_cast<NyUInt32>(rdInt32());
  // The count was written by this process, but a stream handed in may be short: check first.
  if (m_pStream->length() - m_pStream->tell() < count) throw NyError(eEndOfFile);
  value.resize(count);
  if (count) rdBytes(value.data(), count);
}

void* NyDbDwgCopyFiler::rdAddress()
{
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(readValue<NyUInt64>(*this)));
}

NyDbHandle NyDbDwgCopyFiler::rdDbHandle()
{
  return NyDbHandle(readValue<NyUInt64>(*this));
}

NyDbObjectId NyDbDwgCopyFiler::readId()
{
  return NyDbObjectId(static_cast<NyDbStub*>(rdAddress()));
}

NyDbObjectId NyDbDwgCopyFiler::rdSoftOwnershipId()
{
  return readId();
}
NyDbObjectId NyDbDwgCopyFiler::rdHardOwnershipId()
{
  return readId();
}
NyDbObjectId NyDbDwgCopyFiler::rdSoftPointerId()
{
  return readId();
}
NyDbObjectId NyDbDwgCopyFiler::rdHardPointerId()
{
  return readId();
}

NyGePoint2d NyDbDwgCopyFiler::rdPoint2d()
{
  double xy[2];
  rdBytes(xy, sizeof(xy));
  return NyGePoint2d(xy[0], xy[1]);
}
NyGePoint3d NyDbDwgCopyFiler::rdPoint3d()
{
  double xyz[3];
  rdBytes(xyz, sizeof(xyz));
  return NyGePoint3d(xyz[0], xyz[1], xyz[2]);
}
NyGeVector2d NyDbDwgCopyFiler::rdVector2d()
{
  double xy[2];
  rdBytes(xy, sizeof(xy));
  return NyGeVector2d(xy[0], xy[1]);
}
NyGeVector3d NyDbDwgCopyFiler::rdVector3d()
{
  double xyz[3];
  rdBytes(xyz, sizeof(xyz));
  return NyGeVector3d(xyz[0], xyz[1], xyz[2]);
}
NyGeScale3d NyDbDwgCopyFiler::rdScale3d()
{
  double xyz[3];
  rdBytes(xyz, sizeof(xyz));
  return NyGeScale3d(xyz[0], xyz[1], xyz[2]);
}

void NyDbDwgCopyFiler::wrBool(bool value)
{
  const NyUInt8 byte = value ? 1 : 0;
  wrBytes(&byte, 1);
}
void NyDbDwgCopyFiler::wrInt8(NyInt8 value)
{
  wrBytes(&value, 1);
}
void NyDbDwgCopyFiler::wrUInt8(NyUInt8 value)
{
  wrBytes(&value, 1);
}
void NyDbDwgCopyFiler::wrInt16(NyInt16 value)
{
  wrBytes(&value, 2);
}
void NyDbDwgCopyFiler::wrInt32(NyInt32 value)
{
  wrBytes(&value, 4);
}
void NyDbDwgCopyFiler::wrInt64(NyInt64 value)
{
  wrBytes(&value, 8);
}
void NyDbDwgCopyFiler::wrDouble(double value)
{
  wrBytes(&value, 8);
}

void NyDbDwgCopyFiler::wrString(const NyString& value)
{
  const int length = value.getLength();
  // The count is 16 bits: a longer string would come back cut, so it is refused.
  if (length > 0xFFFF) throw NyError(eStringTooLong);
  const NyUInt16 count = static_cast<NyUInt16>(length);
  wrBytes(&count, 2);
  const wchar_t* text = value.c_str();
  for (int i = 0; i < length; ++i)
  {
    const NyUInt32 ch = static_cast<NyUInt32>(text[i]);
    wrBytes(&ch, 4);
  }
}

void NyDbDwgCopyFiler::wrBinaryChunk(const NyBinaryData& value)
{
  wrInt32(static_cast<NyInt32>(value.length()));
  if (!value.isEmpty()) wrBytes(value.getPtr(), static_cast<NyUInt32>(value.length()));
}

void NyDbDwgCopyFiler::wrAddress(const void* value)
{
  const NyUInt64 bits = static_cast<NyUInt64>(reinterpret_cast<std::uintptr_t>(value));
  wrBytes(&bits, 8);
}

void NyDbDwgCopyFiler::wrDbHandle(const NyDbHandle& value)
{
  const NyUInt64 bits = value.value();
  wrBytes(&bits, 8);
}

void NyDbDwgCopyFiler::writeId(const NyDbObjectId& id)
{
  wrAddress(id.stub());
}

void NyDbDwgCopyFiler::wrSoftOwnershipId(const NyDbObjectId& value)
{
  writeId(value);
}
void NyDbDwgCopyFiler::wrHardOwnershipId(const NyDbObjectId& value)
{
  writeId(value);
}
void NyDbDwgCopyFiler::wrSoftPointerId(const NyDbObjectId& value)
{
  writeId(value);
}
void NyDbDwgCopyFiler::wrHardPointerId(const NyDbObjectId& value)
{
  writeId(value);
}

void NyDbDwgCopyFiler::wrPoint2d(const NyGePoint2d& value)
{
  const double xy[2] = {value.x, value.y};
  wrBytes(xy, sizeof(xy));
}
void NyDbDwgCopyFiler::wrPoint3d(const NyGePoint3d& value)
{
  const double xyz[3] = {value.x, value.y, value.z};
  wrBytes(xyz, sizeof(xyz));
}
void NyDbDwgCopyFiler::wrVector2d(const NyGeVector2d& value)
{
  const double xy[2] = {value.x, value.y};
  wrBytes(xy, sizeof(xy));
}
void NyDbDwgCopyFiler::wrVector3d(const NyGeVector3d& value)
{
  const double xyz[3] = {value.x, value.y, value.z};
  wrBytes(xyz, sizeof(xyz));
}
void NyDbDwgCopyFiler::wrScale3d(const NyGeScale3d& value)
{
  const double xyz[3] = {value.sx, value.sy, value.sz};
  wrBytes(xyz, sizeof(xyz));
}

NyDbObjectId NyDbDwgCopyFilerForClone::rdSoftOwnershipId()
{
  readId();
  return NyDbObjectId();
}

NyDbObjectId NyDbDwgCopyFilerForClone::rdHardOwnershipId()
{
  readId();
  return NyDbObjectId();
}

int NyDwgCopyFilerNurbSurface::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = 55;
  return m_version;
}
