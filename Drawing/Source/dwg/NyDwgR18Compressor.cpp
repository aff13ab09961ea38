// NyDwgR18Compressor: LZ77 page codec and seeded Adler-32 of paged drawing files.
#include "NyDwgR18Compressor.h"

#include "NyError.h"

#include <cstring>

namespace
{
const NyUInt32 kHashSlots = 0x8000;
const NyUInt32 kMaxDistance = 0xBFFF;
const NyUInt32 kShortDistance = 0x400;
const NyUInt32 kMediumDistance = 0x4000;
// No search starts within this many bytes of the end; they always join the last literal run.
const NyUInt32 kSearchTail = 19;

[[noreturn]] void badStream()
{
  throw NyError(eDwgObjectImproperlyRead);
}

// Reads the byte at p and advances it; a stream that ends inside an item is damaged.
inline NyUInt8 next(const NyUInt8*& p, const NyUInt8* end)
{
  if (p >= end) badStream();
  return *p++;
}

// The extended length of a literal run or match: 255 for every 0x00 byte, plus the first
// non-zero byte after them.
inline NyUInt64 longCount(const NyUInt8*& p, const NyUInt8* end)
{
  NyUInt64 n = 0;
  for (;;)
  {
    NyUInt8 b = next(p, end);
    if (b != 0) return n + b;
    n += 255;
  }
}
} // namespace

NyDwgR18Compressor::NyDwgR18Compressor()
    : m_hashTable(kHashSlots, nullptr), m_inputStart(nullptr), m_position(nullptr),
      m_literalStart(nullptr), m_inputEnd(nullptr)
{
}

void NyDwgR18Compressor::compress(const NyBinaryData& input, NyBinaryData& output)
{
  compress(input.isEmpty() ? nullptr : input.getPtr(), input.length(), output);
}

void NyDwgR18Compressor::compress(const NyUInt8* input, NyUInt32 size, NyBinaryData& output)
{
  std::fill(m_hashTable.begin(), m_hashTable.end(), nullptr);
  m_output.clear();
  m_output.reserve(size + size / 8 + 16);
  m_inputStart = m_literalStart = input;
  m_inputEnd = input + size;

  if (size > 0 && size < 4)
  {
    // Too short for the literal length byte (runs start at 4 bytes): only the leading-run form
    // can carry it.
    m_output.push_back(static_cast<NyUInt8>(0x11 + size));
    m_output.insert(m_output.end(), input, input + size);
    m_literalStart = m_inputEnd;
  }
  else if (size > 0)
  {
    m_position = input + 4;
    bool pending = false;
    NyUInt32 pendingLength = 0, pendingOffset = 0;
    while (size > kSearchTail && m_position < m_inputEnd - kSearchTail)
    {
      NyUInt32 length = 0, offset = 0;
      if (findMatch(m_position, length, offset))
      {
        NyUInt32 n = static_cast<NyUInt32>(m_position - m_literalStart);
        if (pending) writeMatch(pendingOffset, pendingLength, n);
        writeLiteralRun(n);
        pending = true;
        pendingLength = length;
        pendingOffset = offset;
        m_position += length;
        m_literalStart = m_position;
      }
      else
        ++m_position;
    }
    NyUInt32 n = static_cast<NyUInt32>(m_inputEnd - m_literalStart);
    if (pending) writeMatch(pendingOffset, pendingLength, n);
    writeLiteralRun(n);
  }
  m_output.push_back(0x11);
  m_output.push_back(0);
  m_output.push_back(0);

  output.resize(static_cast<NyUInt32>(m_output.size()));
  std::memcpy(output.data(), m_output.data(), m_output.size());
}

bool NyDwgR18Compressor::findMatch(const NyUInt8* p, NyUInt32& length, NyUInt32& offset)
{
  NyUInt32 h = (NyUInt32(p[3]) << 16) ^ (NyUInt32(p[2]) << 10) ^ (NyUInt32(p[1]) << 5) ^ p[0];
  h += h >> 5;
  NyUInt32 slot = h & 0x7FFF;

  auto usable = [&](const NyUInt8* c, NyUInt32& d)
  {
    if (c == nullptr || c < m_inputStart) return false;
    d = static_cast<NyUInt32>(p - c);
    return d <= kMaxDistance;
  };

  const NyUInt8* c = m_hashTable[slot];
  NyUInt32 d = 0;
  bool ok = usable(c, d);
  if (ok && d > kShortDistance && p[3] != c[3])
  {
    NyUInt32 slot2 = (h & 0x7FF) ^ 0x401F;
    const NyUInt8* c2 = m_hashTable[slot2];
    NyUInt32 d2 = 0;
    if (!usable(c2, d2) || (d2 > kShortDistance && p[3] != c2[3]))
    {
      m_hashTable[slot2] = p;
      return false;
    }
    c = c2;
    d = d2;
    slot = slot2;
  }

  bool found = false;
  if (ok && p[0] == c[0] && p[1] == c[1] && p[2] == c[2])
  {
    NyUInt32 n = 3;
    while (p + n < m_inputEnd && p[n] == c[n])
      ++n;
    length = n;
    offset = d;
    found = true;
  }
  m_hashTable[slot] = p;
  return found;
}

void NyDwgR18Compressor::writeMatch(NyUInt32 offset, NyUInt32 length, NyUInt32 following)
{
  // The low two bits of the match's last opcode byte carry a following literal count of 1-3.
  NyUInt32 c = following < 4 ? following : 0;
  if (length <= 14 && offset <= kShortDistance)
  {
    NyUInt32 o = offset - 1;
    m_output.push_back(static_cast<NyUInt8>(((length + 1) << 4) | ((o & 3) << 2) | c));
    m_output.push_back(static_cast<NyUInt8>(o >> 2));
  }
  else if (offset <= kMediumDistance)
  {
    NyUInt32 o = offset - 1;
    writeOpcode(0x20, length, 33);
    m_output.push_back(static_cast<NyUInt8>(((o & 0x3F) << 2) | c));
    m_output.push_back(static_cast<NyUInt8>(o >> 6));
  }
  else
  {
    NyUInt32 o = offset - kMediumDistance;
    writeOpcode(static_cast<NyUInt8>(0x10 | ((o >> 11) & 8)), length, 9);
    m_output.push_back(static_cast<NyUInt8>(((o & 0x3F) << 2) | c));
    m_output.push_back(static_cast<NyUInt8>((o >> 6) & 0xFF));
  }
}

void NyDwgR18Compressor::writeOpcode(NyUInt8 base, NyUInt32 length, NyUInt32 threshold)
{
  if (length > threshold)
  {
    m_output.push_back(base);
    writeLongCount(length - threshold);
  }
  else
    m_output.push_back(static_cast<NyUInt8>(base | (length - 2)));
}

void NyDwgR18Compressor::writeLongCount(NyUInt32 n)
{
  while (n > 255)
  {
    m_output.push_back(0);
    n -= 255;
  }
  m_output.push_back(static_cast<NyUInt8>(n));
}

void NyDwgR18Compressor::writeLiteralRun(NyUInt32 n)
{
  if (n == 0) return;
  if (n >= 4 && n <= 18)
    m_output.push_back(static_cast<NyUInt8>(n - 3));
  else if (n >= 19)
  {
    m_output.push_back(0);
    writeLongCount(n - 18);
  }
  m_output.insert(m_output.end(), m_literalStart, m_literalStart + n);
}

void NyDwgR18Compressor::decompress(const NyBinaryData& input, NyBinaryData& output,
                                    NyUInt32 decodedSize)
{
  output.resize(decodedSize);
  decompress(input.isEmpty() ? nullptr : input.getPtr(), input.length(),
             decodedSize ? output.data() : nullptr, decodedSize);
}

void NyDwgR18Compressor::decompress(const NyUInt8* input, NyUInt32 inputSize, NyUInt8* output,
                                    NyUInt32 outputSize)
{
  if (inputSize == 0) return;
  const NyUInt8* p = input;
  const NyUInt8* end = input + inputSize;
  NyUInt8* out = output;
  NyUInt8* outEnd = output + outputSize;

  if (*p > 0x11)
  {
    NyUInt32 n = *p++ - 0x11u;
    if (n > outputSize) throw NyError(eInvalidInput);
    if (inputSize - 1 < n + 3) return;
    std::memcpy(out, p, n);
    out += n;
    p += n;
  }
  else if (inputSize < 3)
    return;

  NyUInt32 carrier = 0;
  for (;;)
  {
    if (p >= end) return;
    NyUInt64 literals = carrier;
    if (literals == 0 && *p < 0x10)
    {
      NyUInt8 b = *p++;
      literals = b != 0 ? b + 3u : 18 + longCount(p, end);
    }
    if (literals > 0)
    {
      if (out >= outEnd || literals > NyUInt64(outEnd - out) || literals > NyUInt64(end - p))
        badStream();
      std::memcpy(out, p, static_cast<size_t>(literals));
      out += literals;
      p += literals;
    }
    if (p >= end) return;

    NyUInt8 op = *p++;
    if (op == 0x11) return; // the two bytes behind the end marker carry nothing
    if (out == outEnd) throw NyError(eInvalidInput);

    NyUInt64 length;
    NyUInt32 offset;
    if (op >= 0x40)
    {
      NyUInt8 b1 = next(p, end);
      length = (op >> 4) - 1;
      offset = ((NyUInt32(op >> 2) & 3) | (NyUInt32(b1) << 2)) + 1;
      carrier = op & 3;
    }
    else if (op >= 0x20)
    {
      length = op & 0x1F;
      if (length == 0) length = 31 + longCount(p, end);
      length += 2;
      NyUInt8 b1 = next(p, end);
      NyUInt8 b2 = next(p, end);
      offset = ((NyUInt32(b2) << 6) | (b1 >> 2)) + 1;
      carrier = b1 & 3;
    }
    else if (op >= 0x10)
    {
      length = op & 7;
      if (length == 0) length = 7 + longCount(p, end);
      length += 2;
      NyUInt8 b1 = next(p, end);
      NyUInt8 b2 = next(p, end);
      offset = ((NyUInt32(b2) << 6) | (b1 >> 2) | ((NyUInt32(op) & 8) << 11)) + 0x4000;
      carrier = b1 & 3;
    }
    else
      badStream();

    if (offset > NyUInt64(out - output) || length > NyUInt64(outEnd - out)) badStream();
    // Byte by byte: a match longer than its offset repeats the last offset bytes.
    const NyUInt8* src = out - offset;
    for (NyUInt64 i = 0; i < length; ++i)
      out[i] = src[i];
    out += length;
  }
}

NyUInt32 nyDwgR18Checksum(NyUInt32 seed, const NyUInt8* data, NyUInt32 size)
{
  NyUInt32 a = seed & 0xFFFF;
  NyUInt32 b = seed >> 16;
  while (size > 0)
  {
    // 5552 is the longest block whose sums cannot overflow 32 bits before the reduction.
    NyUInt32 block = size < 5552 ? size : 5552;
    size -= block;
    while (block--)
    {
      a += *data++;
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

NyUInt32 nyDwgR18Checksum(NyUInt32 seed, const NyBinaryData& data)
{
  return nyDwgR18Checksum(seed, data.isEmpty() ? nullptr : data.getPtr(), data.length());
}
