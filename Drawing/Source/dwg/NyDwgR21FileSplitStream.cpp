// NyDwgR21FileSplitStream: the AC1021 object stream with its string part; writing, reading and
// locating the string part's size words.
#include "NyDwgR21FileSplitStream.h"

#include "NyDb.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDwgR21FileSplitStream, NyDwgFileSplitStream)
NY_NO_CONS_DEFINE_MEMBERS(NyDwgR24FileSplitStream, NyDwgR21FileSplitStream)

namespace
{
// Up to AC1021 the size words carry 31 bits (two words at most); later versions 61 (four).
bool hasLongSizes(const NyDwgStream* stream)
{
  return stream->dwgVersion() > NyDb::kDHL_1021;
}
} // namespace

NyDwgR21FileSplitStream::NyDwgR21FileSplitStream() : m_dataEnd(0) {}

NyString NyDwgR21FileSplitStream::rdString()
{
  return m_stringStream.rdString();
}

void NyDwgR21FileSplitStream::wrString(const NyString& value)
{
  m_stringStream.wrString(value);
}

NyDwgStream* NyDwgR21FileSplitStream::stringStream()
{
  return &m_stringStream;
}

void NyDwgR21FileSplitStream::attachForRead(NyBinaryData* buffer, NyDbFilerController* controller)
{
  NyDwgFileSplitStream::attachForRead(buffer, controller);
  m_stringStream.openRead(buffer);
  m_dataEnd = 0;
}

void NyDwgR21FileSplitStream::attachForReadBits(NyBitData* bits, NyDbFilerController* controller)
{
  NyDwgFileSplitStream::attachForReadBits(bits, controller);
  m_stringStream.openReadBits(bits);
  m_dataEnd = 0;
}

void NyDwgR21FileSplitStream::attachForWrite(NyBinaryData* buffer, NyDbFilerController* controller)
{
  NyDwgFileSplitStream::attachForWrite(buffer, controller);
  m_stringBuffer.clear();
  m_stringStream.openWrite(&m_stringBuffer);
}

void NyDwgR21FileSplitStream::attachForWriteSplit(NyBinaryData* data, NyBinaryData* handles,
                                                  NyDbFilerController* controller)
{
  NyDwgFileSplitStream::attachForWriteSplit(data, handles, controller);
  m_stringBuffer.clear();
  m_stringStream.openWrite(&m_stringBuffer);
}

bool NyDwgR21FileSplitStream::closeStringPart()
{
  const bool writing = isWriting() && buffer();
  const NyUInt64 s = m_stringStream.bitPosition();
  m_stringStream.close();
  if (writing) writeStringPart(this, m_stringBuffer.getPtr(), s);
  return writing;
}

void NyDwgR21FileSplitStream::close()
{
  closeStringPart();
  NyDwgFileSplitStream::close();
}

void NyDwgR21FileSplitStream::placeParts(NyUInt64 start)
{
  NyUInt64 end = m_dataEnd;
  NyUInt64 s = 0;
  readStringPartSize(this, end, s);
  // The string part is [end - s, end); the data part ends where it begins.
  m_stringStream.setEndBits(end);
  m_stringStream.seek(static_cast<NyInt64>(end - s), 0);
  setEndBits(end - s);
  seek(static_cast<NyInt64>(start), 0);
  m_handleStart = m_dataEnd;
  if (isHandleStreamSeparate()) m_pHandleStream->seek(static_cast<NyInt64>(m_dataEnd), 0);
}

void NyDwgR21FileSplitStream::locateParts()
{
  m_dataEnd = rdRawLong();
  placeParts(bitPosition());
}

void NyDwgR24FileSplitStream::close()
{
  // The handle part follows the string part; the record head, not the data, carries its size.
  if (closeStringPart()) m_dataEnd = bitPosition();
  NyDwgFileSplitStream::close();
}

void NyDwgR24FileSplitStream::locateParts()
{
  m_dataEnd = m_handleStart;
  placeParts(bitPosition());
}

NyUInt16 NyDwgR24FileSplitStream::rdObjectType()
{
  const NyUInt8 code = rdBitPair();
  if (code < 2)
  {
    needBits(8);
    const NyUInt16 low = rdRawChar();
    return code == 0 ? low : static_cast<NyUInt16>(low + 0x1F0);
  }
  needBits(16);
  return rdRawShort();
}

void NyDwgR24FileSplitStream::wrObjectType(NyUInt16 type)
{
  if (type <= 0xFF)
  {
    wrBitPair(0);
    wrRawChar(static_cast<NyUInt8>(type));
  }
  else if (type >= 0x1F0 && type <= 0x2EF)
  {
    wrBitPair(1);
    wrRawChar(static_cast<NyUInt8>(type - 0x1F0));
  }
  else
  {
    wrBitPair(2);
    wrRawShort(type);
  }
}

NyDwgStreamPositions NyDwgR21FileSplitStream::savePositions()
{
  NyDwgStreamPositions positions = NyDwgFileSplitStream::savePositions();
  positions.text = m_stringStream.bitPosition();
  return positions;
}

void NyDwgR21FileSplitStream::restorePositions(const NyDwgStreamPositions& positions)
{
  NyDwgFileSplitStream::restorePositions(positions);
  if (positions.text != ~NyUInt64(0)) m_stringStream.seek(static_cast<NyInt64>(positions.text), 0);
}

void writeStringPart(NyDwgStream* stream, const NyUInt8* bits, NyUInt64 s)
{
  if (s == 0)
  {
    stream->wrBool(false);
    return;
  }
  const NyUInt64 bytes = (s + 7) / 8;
  stream->wrBytes(bits, static_cast<NyUInt32>(bytes));
  if (s % 8) stream->seek(-static_cast<NyInt64>(8 - s % 8), 1);
  const bool longSizes = hasLongSizes(stream);
  const NyUInt64 limit = longSizes ? 0x1FFFFFFFFFFFFFFFULL : 0x7FFFFFFFULL;
  if (s > limit) throw NyError(eDataTooLarge);
  if (longSizes)
  {
    // Bits 45-60 whole, then 30-44, 15-29 and 0-14; leading zero words are dropped.
    const NyUInt16 words[4] = {
        static_cast<NyUInt16>(s >> 45), static_cast<NyUInt16>((s >> 30) & 0x7FFF),
        static_cast<NyUInt16>((s >> 15) & 0x7FFF), static_cast<NyUInt16>(s & 0x7FFF)};
    bool written = false;
    for (int i = 0; i < 4; ++i)
    {
      if (!written && words[i] == 0 && i < 3) continue;
      stream->wrRawShort(written ? static_cast<NyUInt16>(words[i] | 0x8000) : words[i]);
      written = true;
    }
  }
  else
  {
    const NyUInt16 high = static_cast<NyUInt16>(s >> 15);
    if (high) stream->wrRawShort(high);
    stream->wrRawShort(static_cast<NyUInt16>((s & 0x7FFF) | (high ? 0x8000 : 0)));
  }
  stream->wrBool(true);
}

void readStringPartSize(NyDwgStream* stream, NyUInt64& end, NyUInt64& s)
{
  NyUInt64 textEnd = 0;
  stream->findStringRun(end, textEnd, s);
  end = textEnd;
}

void appendStringPart(NyBitData& record, const NyBitData& strings)
{
  // The record's bits are copied into a fresh buffer, then the string part follows them.
  NyBinaryData buffer;
  NyStaticRxObject<NyDwgStream> temporary;
  temporary.openWrite(&buffer);
  temporary.wrBits(record);
  writeStringPart(&temporary, strings.getPtr(), strings.bitLength());
  const NyUInt64 n = temporary.bitPosition();
  temporary.close();
  static_cast<NyBinaryData&>(record) = buffer;
  record.setBitLength(n);
}
