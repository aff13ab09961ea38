// NyStreamBuf: the default operations of the kit's byte stream.
#include "NyStreamBuf.h"

#include "NyArray.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyStreamBuf, NyRxObject)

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
  NyUInt64 from = 0;
  NyUInt64 to = 0;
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
  NyUInt32 remaining = static_cast<NyUInt32>(to - from);
  if (remaining == 0) return;
  NyArray<NyUInt8> buffer;
  buffer.resize(remaining < 4096 ? remaining : 4096);
  while (remaining > 0)
  {
    NyUInt32 n = remaining < buffer.length() ? remaining : static_cast<NyUInt32>(buffer.length());
    getBytes(buffer.asArrayPtr() ? const_cast<NyUInt8*>(buffer.asArrayPtr()) : nullptr, n);
    destination->putBytes(buffer.asArrayPtr(), n);
    remaining -= n;
  }
}

NyUInt32 NyStreamBuf::getShareMode()
{
  return 0;
}
