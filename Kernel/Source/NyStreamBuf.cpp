// NyStreamBuf: the default operations of the kit's byte stream and the memory stream's name.
#include "NyStreamBuf.h"

#include "NyArray.h"
#include "NyError.h"
#include "NyRxSystemServices.h"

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
