// NyFlatMemStream: bounds-checked reads, writes and seeks over a caller's memory block.
#include "NyFlatMemStream.h"

#include "NyError.h"
#include "NyMemory.h"
#include "NyRxClass.h"

#include <cstring>

NY_CONS_DEFINE_MEMBERS(NyFlatMemStream, NyStreamBuf)

void NyFlatMemStream::init(void* data, NyUInt64 size, NyUInt64 start)
{
  m_pData = static_cast<NyUInt8*>(data);
  m_end = size + start;
  m_position = start;
}

NyFlatMemStreamPtr NyFlatMemStream::createNew(void* data, NyUInt64 size, NyUInt64 start)
{
  NyFlatMemStreamPtr stream = NyRxObjectImpl<NyFlatMemStream>::createObject();
  stream->init(data, size, start);
  return stream;
}

NyFlatMemStreamManaged::~NyFlatMemStreamManaged()
{
  nyFree(data());
}

NySmartPtr<NyFlatMemStreamManaged> NyFlatMemStreamManaged::createNew(NyUInt64 size)
{
  if (size > static_cast<NyUInt64>(static_cast<std::size_t>(-1))) throw NyError(eOutOfMemory);
  void* block = size ? nyMalloc(static_cast<std::size_t>(size)) : nullptr;
  if (size && !block) throw NyError(eOutOfMemory);
  NySmartPtr<NyFlatMemStreamManaged> stream =
      NyRxObjectImpl<NyFlatMemStreamManaged>::createObject();
  stream->init(block, size, 0);
  return stream;
}

bool NyFlatMemStream::isEof()
{
  return m_position == m_end;
}

NyUInt64 NyFlatMemStream::tell()
{
  return m_position;
}

NyUInt64 NyFlatMemStream::length()
{
  return m_end;
}

NyUInt64 NyFlatMemStream::seek(NyInt64 offset, int origin)
{
  NyUInt64 target;
  switch (origin)
  {
  case 0:
    target = static_cast<NyUInt64>(offset);
    break;
  case 1:
    target = m_position + static_cast<NyUInt64>(offset);
    break;
  case 2:
    target = m_end + static_cast<NyUInt64>(offset);
    break;
  default:
    throw NyError(eInvalidInput);
  }
  if (target > m_end) throw NyError(eEndOfFile);
  m_position = target;
  return m_position;
}

NyUInt8 NyFlatMemStream::getByte()
{
  if (m_position == m_end) throw NyError(eEndOfFile);
  return m_pData[m_position++];
}

void NyFlatMemStream::getBytes(void* buffer, NyUInt32 count)
{
  if (m_end - m_position < count) throw NyError(eEndOfFile);
  if (count) std::memcpy(buffer, m_pData + m_position, count);
  m_position += count;
}

void NyFlatMemStream::putByte(NyUInt8 value)
{
  if (m_position >= m_end) throw NyError(eEndOfFile);
  m_pData[m_position++] = value;
}

void NyFlatMemStream::putBytes(const void* buffer, NyUInt32 count)
{
  // Compared as a difference so that a position near the top of the range cannot wrap.
  if (m_position > m_end || m_end - m_position < count) throw NyError(eEndOfFile);
  if (count) std::memcpy(m_pData + m_position, buffer, count);
  m_position += count;
}

void NyFlatMemStream::copyDataTo(NyStreamBuf* destination, NyUInt64 start, NyUInt64 end)
{
  if (start == 0 && end == 0)
  {
    start = m_position;
    end = m_end;
  }
  if (start > m_end || end > m_end) throw NyError(eEndOfFile);
  // A range that ends before it starts would wrap to a huge count and read past the block.
  if (end < start) throw NyError(eInvalidInput);
  const NyUInt64 count = end - start;
  if (count > 0xFFFFFFFFull) throw NyError(eInvalidInput);
  destination->putBytes(m_pData + start, static_cast<NyUInt32>(count));
  m_position = end;
}
