// NyDwgR21Compressor: compression and decompression of AC1021 file pages.
#include "NyDwgR21Compressor.h"

#include "NyError.h"
#include "NyMemory.h"

#include <cstring>

namespace
{
// For a literal tail of r bytes (1..31): the stored index of plain byte 0, 1, ..., r - 1.
// Each row lists ascending ranges a-b and single indexes.
const char* const kTailRows[32] = {
    "",
    "0",
    "1,0",
    "2,1,0",
    "0-3",
    "4,0-3",
    "5,1-4,0",
    "6,5,1-4,0",
    "0-7",
    "8,0-7",
    "9,1-8,0",
    "10,9,1-8,0",
    "8-11,0-7",
    "12,8-11,0-7",
    "13,9-12,1-8,0",
    "14,13,9-12,1-8,0",
    "8-15,0-7",
    "9-16,8,0-7",
    "17,9-16,1-8,0",
    "18,17,16,8-15,0-7",
    "16-19,8-15,0-7",
    "20,16-19,8-15,0-7",
    "21,20,16-19,8-15,0-7",
    "22,21,20,16-19,8-15,0-7",
    "16-23,8-15,0-7",
    "17-24,16,8-15,0-7",
    "25,17-24,16,8-15,0-7",
    "26,25,17-24,16,8-15,0-7",
    "24-27,16-23,8-15,0-7",
    "28,24-27,16-23,8-15,0-7",
    "29,28,24-27,16-23,8-15,0-7",
    "30,26-29,18-25,10-17,2-9,1,0",
};

struct TailTable
{
  NyUInt8 index[32][32];

  TailTable()
  {
    std::memset(index, 0, sizeof(index));
    for (int r = 1; r < 32; ++r)
    {
      const char* p = kTailRows[r];
      int n = 0;
      while (*p)
      {
        int a = 0;
        while (*p >= '0' && *p <= '9')
          a = a * 10 + (*p++ - '0');
        int b = a;
        if (*p == '-')
        {
          ++p;
          b = 0;
          while (*p >= '0' && *p <= '9')
            b = b * 10 + (*p++ - '0');
        }
        for (int i = a; i <= b && n < r; ++i)
          index[r][n++] = static_cast<NyUInt8>(i);
        if (*p == ',') ++p;
      }
    }
  }
};

const TailTable& tailTable()
{
  static const TailTable table;
  return table;
}

[[noreturn]] void throwMalformed()
{
  throw NyError(eDwgObjectImproperlyRead);
}

inline NyUInt32 hashOf(const NyUInt8* p)
{
  return 4u * (p[0] | (NyUInt32(p[1]) << 8) | (NyUInt32(p[2] & 1) << 16));
}
} // namespace

NyDwgR21Compressor::NyDwgR21Compressor()
    : m_hashTable(nullptr), m_output(nullptr), m_cursor(0), m_end(0), m_control(0), m_offset(0),
      m_length(0), m_literalCount(0)
{
  m_hashTable =
      static_cast<const NyUInt8**>(nyMalloc(sizeof(const NyUInt8*) * size_t(kHashTableSize)));
  if (!m_hashTable) throw NyError(eOutOfMemory);
}

NyDwgR21Compressor::~NyDwgR21Compressor()
{
  nyFree(m_hashTable);
}

void NyDwgR21Compressor::storeLiterals(NyUInt8* destination, const NyUInt8* source, NyUInt32 n)
{
  while (n >= 32)
  {
    std::memcpy(destination + 24, source, 8);
    std::memcpy(destination + 16, source + 8, 8);
    std::memcpy(destination + 8, source + 16, 8);
    std::memcpy(destination, source + 24, 8);
    destination += 32;
    source += 32;
    n -= 32;
  }
  const NyUInt8* row = tailTable().index[n];
  for (NyUInt32 i = 0; i < n; ++i)
    destination[row[i]] = source[i];
}

void NyDwgR21Compressor::loadLiterals(NyUInt8* destination, const NyUInt8* source, NyUInt32 n)
{
  while (n >= 32)
  {
    std::memcpy(destination, source + 24, 8);
    std::memcpy(destination + 8, source + 16, 8);
    std::memcpy(destination + 16, source + 8, 8);
    std::memcpy(destination + 24, source, 8);
    destination += 32;
    source += 32;
    n -= 32;
  }
  const NyUInt8* row = tailTable().index[n];
  for (NyUInt32 i = 0; i < n; ++i)
    destination[i] = source[row[i]];
}

void NyDwgR21Compressor::appendByte(NyUInt8 value)
{
  m_output->append(value);
}

void NyDwgR21Compressor::writeLiteralLength(NyUInt32 n)
{
  if (n == 0) return;
  if (n < 8)
  {
    if (m_output->isEmpty())
    {
      appendByte(0x20);
      appendByte(0);
      appendByte(0);
      appendByte(0);
    }
    NyUInt8* data = m_output->data();
    data[m_output->length() - 1] |= static_cast<NyUInt8>(n);
  }
  else if (n < 23)
    appendByte(static_cast<NyUInt8>(n - 8));
  else if (n < 278)
  {
    appendByte(0x0F);
    appendByte(static_cast<NyUInt8>(n - 23));
  }
  else
  {
    appendByte(0x0F);
    appendByte(0xFF);
    NyUInt32 k = n - 278;
    while (k >= 0xFFFF)
    {
      appendByte(0xFF);
      appendByte(0xFF);
      k -= 0xFFFF;
    }
    appendByte(static_cast<NyUInt8>(k & 0xFF));
    appendByte(static_cast<NyUInt8>(k >> 8));
  }
}

void NyDwgR21Compressor::writeMatch(NyUInt32 length, NyUInt32 distance, bool afterLiterals)
{
  const NyUInt32 d1 = distance - 1;
  if (distance <= 512 && (length <= 14 || (length == 15 && afterLiterals)))
  {
    appendByte(static_cast<NyUInt8>((length << 4) | (d1 & 0x0F)));
    appendByte(static_cast<NyUInt8>((d1 >> 4) << 3));
  }
  else if (length <= 18 && distance <= 8192)
  {
    appendByte(static_cast<NyUInt8>(0x10 | (length - 3)));
    appendByte(static_cast<NyUInt8>(d1 & 0xFF));
    appendByte(static_cast<NyUInt8>((d1 >> 8) << 3));
  }
  else if (length >= 19 && length <= 50 && distance <= 4096)
  {
    const NyUInt8 code = static_cast<NyUInt8>((length - 3) & 0x0F);
    appendByte(afterLiterals ? code : static_cast<NyUInt8>(0xF0 | code));
    appendByte(static_cast<NyUInt8>(d1 & 0xFF));
    appendByte(static_cast<NyUInt8>(((d1 >> 8) << 3) | (length >= 35 ? 0x80 : 0)));
  }
  else if (length <= 255)
  {
    appendByte(static_cast<NyUInt8>(0x20 | (length & 7)));
    appendByte(static_cast<NyUInt8>(distance & 0xFF));
    appendByte(static_cast<NyUInt8>(distance >> 8));
    appendByte(static_cast<NyUInt8>(length & 0xF8));
  }
  else
  {
    const NyUInt32 extra = length - 256;
    appendByte(static_cast<NyUInt8>(0x28 | (length & 7)));
    appendByte(static_cast<NyUInt8>(d1 & 0xFF));
    appendByte(static_cast<NyUInt8>(d1 >> 8));
    appendByte(static_cast<NyUInt8>((extra >> 3) & 0xFF));
    appendByte(static_cast<NyUInt8>((extra >> 11) << 3));
  }
}

void NyDwgR21Compressor::compress(const NyUInt8* in, NyUInt32 size, NyBinaryData& output)
{
  output.clear();
  output.reserve(size);
  m_output = &output;
  if (size == 0)
  {
    m_output = nullptr;
    return;
  }
  std::memset(m_hashTable, 0, sizeof(const NyUInt8*) * size_t(kHashTableSize));

  m_end = size;
  if (size >= 3) m_hashTable[hashOf(in)] = in;
  m_cursor = 1;
  m_literalCount = 1;

  while (m_end - m_cursor >= 3)
  {
    const NyUInt32 c = m_cursor;
    const NyUInt8* cur = in + c;
    const NyUInt32 h = hashOf(cur);
    const NyUInt8** bucket = m_hashTable + h;
    NyUInt32 bestLength = 0;
    NyUInt32 bestDistance = 0;
    int emptySlot = -1;
    const NyUInt32 left = m_end - c;
    const NyUInt32 maxLength = left < NyUInt32(kMaxMatchLength) ? left : NyUInt32(kMaxMatchLength);
    for (int e = 0; e < 4; ++e)
    {
      const NyUInt8* q = bucket[e];
      if (!q)
      {
        emptySlot = e;
        break;
      }
      if (q[2] != cur[2] || q[0] != cur[0] || q[1] != cur[1]) continue;
      const NyUInt32 d = static_cast<NyUInt32>(cur - q);
      if (d > NyUInt32(kMaxMatchDistance)) continue;
      if (d > 8192 && !(c + 3 < m_end && q[3] == cur[3])) continue;
      NyUInt32 len = 3;
      while (len < maxLength && q[len] == cur[len])
        ++len;
      if (len > bestLength)
      {
        bestLength = len;
        bestDistance = d;
      }
      if (bestLength >= 16) break;
    }
    if (bestLength == 0 && emptySlot >= 0)
      bucket[emptySlot] = cur;
    else
    {
      bucket[3] = bucket[2];
      bucket[2] = bucket[1];
      bucket[1] = bucket[0];
      bucket[0] = cur;
    }
    if (bestLength == 0)
    {
      ++m_literalCount;
      ++m_cursor;
      continue;
    }
    const bool afterLiterals = m_literalCount > 0;
    if (afterLiterals)
    {
      writeLiteralLength(m_literalCount);
      const NyUInt32 at = output.length();
      output.resize(at + m_literalCount);
      storeLiterals(output.data() + at, cur - m_literalCount, m_literalCount);
    }
    m_length = bestLength;
    m_offset = bestDistance;
    writeMatch(bestLength, bestDistance, afterLiterals);
    m_cursor += bestLength;
    m_literalCount = 0;
  }

  m_literalCount += m_end - m_cursor;
  if (m_literalCount)
  {
    writeLiteralLength(m_literalCount);
    const NyUInt32 at = output.length();
    output.resize(at + m_literalCount);
    storeLiterals(output.data() + at, in + m_end - m_literalCount, m_literalCount);
  }
  m_output = nullptr;
}

void NyDwgR21Compressor::compress(const NyBinaryData& input, NyBinaryData& output)
{
  compress(input.getPtr(), input.length(), output);
}

void NyDwgR21Compressor::decompress(const NyUInt8* in, NyUInt32 inSize, NyUInt8* out,
                                    NyUInt32 outSize)
{
  if (inSize == 0) return;
  NyUInt32 outPos = 0;
  NyUInt32 pending = 0;
  NyUInt32 c = in[0];
  if ((c >> 4) == 2)
  {
    if (inSize < 4) throwMalformed();
    pending = in[3] & 7;
    // A start form always announces a run of 1..7 literals.
    if (pending == 0) throwMalformed();
    m_cursor = 4;
  }
  else
  {
    if (c >= 0x10) throwMalformed();
    m_cursor = 1;
  }

  auto need = [&](NyUInt32 n)
  {
    if (inSize - m_cursor < n) throwMalformed();
  };
  // Decodes the match whose first byte is c; afterLiterals chooses the meaning of 0x00..0x0F
  // (a long match) and 0xF0..0xFF (a short match).
  auto decodeMatch = [&](NyUInt32 c, bool afterLiterals)
  {
    NyUInt32 countByte = 0;
    if (c >= 0x10 && c <= 0x1F)
    {
      need(2);
      const NyUInt32 b1 = in[m_cursor], b2 = in[m_cursor + 1];
      m_cursor += 2;
      m_length = (c & 0x0F) + 3;
      m_offset = b1 + ((b2 >> 3) << 8) + 1;
      countByte = b2;
    }
    else if ((c < 0x10 && afterLiterals) || (c >= 0xF0 && !afterLiterals))
    {
      need(2);
      const NyUInt32 b1 = in[m_cursor], b2 = in[m_cursor + 1];
      m_cursor += 2;
      m_length = (c & 0x0F) + 19 + ((b2 & 0x80) ? 16 : 0);
      m_offset = b1 + (((b2 >> 3) & 0x0F) << 8) + 1;
      countByte = b2;
    }
    else if (c >= 0x20 && c <= 0x27)
    {
      need(3);
      const NyUInt32 b1 = in[m_cursor], b2 = in[m_cursor + 1], b3 = in[m_cursor + 2];
      m_cursor += 3;
      m_length = (b3 & 0xF8) + (c & 7);
      m_offset = b1 + (b2 << 8);
      countByte = b3;
    }
    else if (c >= 0x28 && c <= 0x2F)
    {
      need(4);
      const NyUInt32 b1 = in[m_cursor], b2 = in[m_cursor + 1], b3 = in[m_cursor + 2],
                     b4 = in[m_cursor + 3];
      m_cursor += 4;
      m_length = 256 + (c & 7) + (b3 << 3) + ((b4 >> 3) << 11);
      m_offset = b1 + (b2 << 8) + 1;
      countByte = b4;
    }
    else
    {
      need(1);
      const NyUInt32 b1 = in[m_cursor];
      m_cursor += 1;
      m_length = c >> 4;
      m_offset = (c & 0x0F) + ((b1 >> 3) << 4) + 1;
      countByte = b1;
    }
    if (m_length > outSize - outPos) throw NyError(eInvalidInput);
    if (m_offset == 0 || m_offset > outPos) throwMalformed();
    NyUInt8* dst = out + outPos;
    const NyUInt8* src = dst - m_offset;
    if (m_offset > m_length)
      std::memcpy(dst, src, m_length);
    else
      for (NyUInt32 i = 0; i < m_length; ++i)
        dst[i] = src[i];
    outPos += m_length;
    return countByte & 7;
  };

  for (;;)
  {
    if (m_cursor >= inSize) return;
    if (pending == 0)
    {
      if (c < 0x0F)
        pending = c + 8;
      else
      {
        need(1);
        const NyUInt32 b = in[m_cursor++];
        if (b < 0xFF)
          pending = b + 23;
        else
        {
          NyUInt64 total = 278;
          for (;;)
          {
            need(2);
            const NyUInt32 w = in[m_cursor] | (NyUInt32(in[m_cursor + 1]) << 8);
            m_cursor += 2;
            total += w;
            if (total > outSize) throw NyError(eInvalidInput);
            if (w != 0xFFFF) break;
          }
          pending = static_cast<NyUInt32>(total);
        }
      }
    }
    if (pending > outSize - outPos) throw NyError(eInvalidInput);
    need(pending);
    loadLiterals(out + outPos, in + m_cursor, pending);
    outPos += pending;
    m_cursor += pending;
    pending = 0;

    if (m_cursor >= inSize) return;
    m_control = in[m_cursor++];
    pending = decodeMatch(m_control, true);
    while (pending == 0)
    {
      if (m_cursor >= inSize) return;
      m_control = in[m_cursor++];
      if (m_control < 0x10)
      {
        c = m_control;
        break;
      }
      pending = decodeMatch(m_control, false);
    }
  }
}

void NyDwgR21Compressor::decompress(const NyBinaryData& input, NyBinaryData& output,
                                    NyUInt32 outputSize)
{
  output.resize(outputSize);
  decompress(input.getPtr(), input.length(), outputSize ? output.data() : nullptr, outputSize);
}
