// NyStreamBuf: the default operations of the kit's byte stream, and the paged memory stream.
#include "NyStreamBuf.h"

#include "NyArray.h"
#include "NyError.h"
#include "NyRxSystemServices.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyStreamBuf, NyRxObject)
NY_NO_CONS_DEFINE_MEMBERS(NyMemoryStream, NyStreamBuf)

NyString NyStreamBuf::fileName()
{
  return NyString();
}

bool NyStreamBuf::isEof()
{
  return tell() >= length();
}

NyUInt64 NyStreamBuf::tell()
{
  return seek(0, 1);
}

NyUInt64 NyStreamBuf::length()
{
  throw NyError(eNotApplicable);
}

void NyStreamBuf::truncate()
{
  throw NyError(eNotApplicable);
}

void NyStreamBuf::rewind()
{
  seek(0, 0);
}

NyUInt64 NyStreamBuf::seek(NyInt64, int)
{
  throw NyError(eNotApplicable);
}

NyUInt8 NyStreamBuf::getByte()
{
  NyUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

void NyStreamBuf::getBytes(void*, NyUInt32)
{
  throw NyError(eNotApplicable);
}

void NyStreamBuf::putByte(NyUInt8 value)
{
  putBytes(&value, 1);
}

void NyStreamBuf::putBytes(const void*, NyUInt32)
{
  throw NyError(eNotApplicable);
}

void NyStreamBuf::copyDataTo(NyStreamBuf* destination, NyUInt64 start, NyUInt64 end)
{
  NyUInt64 from;
  NyUInt64 to;
  if (start != 0 || end != 0)
  {
    to = end != 0 ? end : length();
    from = start;
    seek(static_cast<NyInt64>(start), 0);
  }
  else
  {
    from = tell();
    to = length();
  }
  // The count stays 64-bit: a range of 4 GiB or more is copied whole, not cut to 32 bits.
  NyUInt64 remaining = to > from ? to - from : 0;
  if (remaining == 0) return;
  const NyUInt32 chunk = remaining < 4096 ? static_cast<NyUInt32>(remaining) : 4096;
  NyArray<NyUInt8> buffer;
  buffer.resize(chunk);
  NyUInt8* bytes = buffer.data();
  while (remaining > 0)
  {
    NyUInt32 n = remaining < chunk ? static_cast<NyUInt32>(remaining) : chunk;
    getBytes(bytes, n);
    destination->putBytes(bytes, n);
    remaining -= n;
  }
}

NyUInt32 NyStreamBuf::getShareMode()
{
  return 0;
}

NyString NyMemoryStream::fileName()
{
  NyRxSystemServices* services = nyrxSystemServices();
  if (!services) throw NyError(eNotInitializedYet);
  return NyString(L"MemoryStream_") + services->createGuidText() + L".TMP";
}

namespace
{
class NyMemoryStreamImpl : public NyMemoryStream
{
public:
  NyUInt32 pageDataSize() const override { return m_pageSize; }
  void setPageDataSize(NyUInt32 size) override
  {
    if (size == 0) throw NyError(eInvalidInput);
    m_pageSize = size;
  }
  void reserve(NyUInt64 size) override
  {
    while (m_capacity < size)
    {
      m_starts.push_back(m_capacity);
      m_pages.emplace_back(m_pageSize);
      m_capacity += m_pageSize;
    }
  }

  NyUInt64 length() override { return m_length; }
  NyUInt64 tell() override { return m_position; }
  bool isEof() override { return m_position >= m_length; }
  void truncate() override { m_length = m_position; }
  NyUInt64 seek(NyInt64 offset, int origin) override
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
      target = m_length + static_cast<NyUInt64>(offset);
      break;
    default:
      throw NyError(eInvalidInput);
    }
    if (target > m_length) throw NyError(eEndOfFile);
    m_position = target;
    return m_position;
  }
  NyUInt8 getByte() override
  {
    NyUInt8 value;
    getBytes(&value, 1);
    return value;
  }
  void putByte(NyUInt8 value) override { putBytes(&value, 1); }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (m_length - m_position < count) throw NyError(eEndOfFile);
    NyUInt8* out = static_cast<NyUInt8*>(buffer);
    while (count > 0)
    {
      std::vector<NyUInt8>* page;
      NyUInt64 offset;
      locate(m_position, page, offset);
      const NyUInt32 n = static_cast<NyUInt32>(std::min<NyUInt64>(count, page->size() - offset));
      std::memcpy(out, page->data() + offset, n);
      out += n;
      count -= n;
      m_position += n;
    }
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    reserve(m_position + count);
    const NyUInt8* in = static_cast<const NyUInt8*>(buffer);
    while (count > 0)
    {
      std::vector<NyUInt8>* page;
      NyUInt64 offset;
      locate(m_position, page, offset);
      const NyUInt32 n = static_cast<NyUInt32>(std::min<NyUInt64>(count, page->size() - offset));
      std::memcpy(page->data() + offset, in, n);
      in += n;
      count -= n;
      m_position += n;
    }
    if (m_position > m_length) m_length = m_position;
  }

private:
  // Pages may differ in size when the page size changed between them: found by their starts.
  void locate(NyUInt64 position, std::vector<NyUInt8>*& page, NyUInt64& offset)
  {
    if (position >= m_capacity) throw NyError(eEndOfFile);
    const size_t index =
        static_cast<size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), position) -
                            m_starts.begin()) -
        1;
    page = &m_pages[index];
    offset = position - m_starts[index];
  }

  std::deque<std::vector<NyUInt8>> m_pages;
  std::vector<NyUInt64> m_starts;
  NyUInt64 m_capacity = 0;
  NyUInt32 m_pageSize = 8192;
  NyUInt64 m_length = 0;
  NyUInt64 m_position = 0;
};
} // namespace

NyMemoryStreamPtr NyMemoryStream::createNew(NyUInt32 pageSize)
{
  NyMemoryStreamPtr stream = NyRxObjectImpl<NyMemoryStreamImpl, NyMemoryStream>::createObject();
  stream->setPageDataSize(pageSize);
  return stream;
}
