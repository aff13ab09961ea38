// NyMemoryStream::createNew: the paged in-memory stream of the kit.
#include "NyStreamBuf.h"

#include "NyError.h"
#include "NyMemory.h"

#include <cstring>
#include <vector>

namespace
{
// Bytes live in pages of a fixed size, so growing never moves what was written.
class PagedMemoryStream : public NyMemoryStream
{
public:
  explicit PagedMemoryStream(NyUInt32 pageSize)
      : m_pageSize(pageSize ? pageSize : 4096), m_length(0), m_position(0)
  {
  }
  ~PagedMemoryStream() override
  {
    for (NyUInt8* page : m_pages)
      nyFree(page);
  }

  bool isEof() override { return m_position >= m_length; }
  NyUInt64 tell() override { return m_position; }
  NyUInt64 length() override { return m_length; }

  // Cuts the stream at the current position and frees the pages past it.
  void truncate() override
  {
    m_length = m_position;
    const size_t keep = static_cast<size_t>((m_length + m_pageSize - 1) / m_pageSize);
    while (m_pages.size() > keep)
    {
      nyFree(m_pages.back());
      m_pages.pop_back();
    }
  }

  // A target before the start or past the length is eEndOfFile; the position stays.
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    NyInt64 base;
    switch (origin)
    {
    case 0:
      base = 0;
      break;
    case 1:
      base = static_cast<NyInt64>(m_position);
      break;
    case 2:
      base = static_cast<NyInt64>(m_length);
      break;
    default:
      throw NyError(eInvalidInput);
    }
    const NyInt64 target = base + offset;
    if (target < 0 || static_cast<NyUInt64>(target) > m_length) throw NyError(eEndOfFile);
    m_position = static_cast<NyUInt64>(target);
    return m_position;
  }

  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (count == 0) return;
    if (m_position + count > m_length) throw NyError(eEndOfFile);
    NyUInt8* out = static_cast<NyUInt8*>(buffer);
    while (count > 0)
    {
      const NyUInt64 page = m_position / m_pageSize;
      const NyUInt32 at = static_cast<NyUInt32>(m_position % m_pageSize);
      const NyUInt32 n = count < m_pageSize - at ? count : m_pageSize - at;
      std::memcpy(out, m_pages[static_cast<size_t>(page)] + at, n);
      out += n;
      count -= n;
      m_position += n;
    }
  }

  void putBytes(const void* buffer, NyUInt32 count) override
  {
    const NyUInt8* in = static_cast<const NyUInt8*>(buffer);
    while (count > 0)
    {
      const NyUInt64 page = m_position / m_pageSize;
      const NyUInt32 at = static_cast<NyUInt32>(m_position % m_pageSize);
      while (m_pages.size() <= page)
      {
        NyUInt8* fresh = static_cast<NyUInt8*>(nyMalloc(m_pageSize));
        if (!fresh) throw NyError(eOutOfMemory);
        m_pages.push_back(fresh);
      }
      const NyUInt32 n = count < m_pageSize - at ? count : m_pageSize - at;
      std::memcpy(m_pages[static_cast<size_t>(page)] + at, in, n);
      in += n;
      count -= n;
      m_position += n;
      if (m_position > m_length) m_length = m_position;
    }
  }

private:
  NyUInt32 m_pageSize;
  NyUInt64 m_length;
  NyUInt64 m_position;
  std::vector<NyUInt8*> m_pages;
};
} // namespace

NyMemoryStreamPtr NyMemoryStream::createNew(NyUInt32 pageSize)
{
  return NyRxObjectImpl<PagedMemoryStream>::createObject(pageSize);
}
