// NyStreamWithCrc16 and NyStreamWithCrc32: the CRC tables, the fold, and the forwarding wrappers.
#include "NyStreamWithCrc.h"

#include "NyError.h"

#include <array>

namespace
{
// The reflected table of a polynomial: entry i is i shifted right eight times, XORing the
// polynomial after every shift that drops a 1.
template <class T> std::array<T, 256> makeTable(T polynomial)
{
  std::array<T, 256> table{};
  for (unsigned i = 0; i < 256; ++i)
  {
    T value = static_cast<T>(i);
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) ? static_cast<T>((value >> 1) ^ polynomial) : static_cast<T>(value >> 1);
    table[i] = value;
  }
  return table;
}

const std::array<NyUInt16, 256>& crc16Table()
{
  static const std::array<NyUInt16, 256> table = makeTable<NyUInt16>(0xA001);
  return table;
}

const std::array<NyUInt32, 256>& crc32Table()
{
  static const std::array<NyUInt32, 256> table = makeTable<NyUInt32>(0xEDB88320u);
  return table;
}
} // namespace

NyUInt16 nyDwgCrc16(NyUInt16 crc, const void* data, size_t count)
{
  const auto& table = crc16Table();
  const NyUInt8* bytes = static_cast<const NyUInt8*>(data);
  for (size_t i = 0; i < count; ++i)
    crc = static_cast<NyUInt16>((crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF]);
  return crc;
}

NyUInt32 nyDwgCrc32(NyUInt32 crc, const void* data, size_t count)
{
  const auto& table = crc32Table();
  const NyUInt8* bytes = static_cast<const NyUInt8*>(data);
  for (size_t i = 0; i < count; ++i)
    crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF];
  return crc;
}

namespace
{
// The wrappers are made by their owners only: creating one by class name gives nothing.
NyRxObjectPtr noObject()
{
  return NyRxObjectPtr();
}
} // namespace

NY_DEFINE_MEMBERS2(NyStreamWithCrc, NyStreamBuf, &noObject, 0, 0, 0, L"", L"", 0)
NY_DEFINE_MEMBERS2(NyStreamWithCrc16, NyStreamWithCrc, &noObject, 0, 0, 0, L"", L"", 0)
NY_DEFINE_MEMBERS2(NyStreamWithCrc32, NyStreamWithCrc, &noObject, 0, 0, 0, L"", L"", 0)

NyStreamBuf* NyStreamWithCrc::wrapped()
{
  if (!m_stream) throw NyError(eNotApplicable);
  return m_stream.get();
}

NyString NyStreamWithCrc::fileName()
{
  return wrapped()->fileName();
}
bool NyStreamWithCrc::isEof()
{
  return wrapped()->isEof();
}
NyUInt64 NyStreamWithCrc::tell()
{
  return wrapped()->tell();
}
NyUInt64 NyStreamWithCrc::length()
{
  return wrapped()->length();
}
void NyStreamWithCrc::truncate()
{
  wrapped()->truncate();
}
NyUInt64 NyStreamWithCrc::seek(NyInt64 offset, int origin)
{
  return wrapped()->seek(offset, origin);
}

// The four byte operations of a CRC wrapper: reads fold after the wrapped read, writes fold
// before the wrapped write.
#define NY_CRC_STREAM_BYTES(Class, Fold)                                                           \
  NyUInt8 Class::getByte()                                                                         \
  {                                                                                                \
    NyUInt8 value = wrapped()->getByte();                                                          \
    crc = Fold(crc, &value, 1);                                                                    \
    return value;                                                                                  \
  }                                                                                                \
  void Class::getBytes(void* buffer, NyUInt32 count)                                               \
  {                                                                                                \
    wrapped()->getBytes(buffer, count);                                                            \
    crc = Fold(crc, buffer, count);                                                                \
  }                                                                                                \
  void Class::putByte(NyUInt8 value)                                                               \
  {                                                                                                \
    crc = Fold(crc, &value, 1);                                                                    \
    wrapped()->putByte(value);                                                                     \
  }                                                                                                \
  void Class::putBytes(const void* buffer, NyUInt32 count)                                         \
  {                                                                                                \
    crc = Fold(crc, buffer, count);                                                                \
    wrapped()->putBytes(buffer, count);                                                            \
  }

NY_CRC_STREAM_BYTES(NyStreamWithCrc16, nyDwgCrc16)
NY_CRC_STREAM_BYTES(NyStreamWithCrc32, nyDwgCrc32)
#undef NY_CRC_STREAM_BYTES

NySmartPtr<NyStreamWithCrc16> NyStreamWithCrc16::createNew(NyStreamBuf* stream, NyUInt16 seed)
{
  return NyRxObjectImpl<NyStreamWithCrc16>::createObject(stream, seed);
}

NySmartPtr<NyStreamWithCrc32> NyStreamWithCrc32::createNew(NyStreamBuf* stream, NyUInt32 seed)
{
  return NyRxObjectImpl<NyStreamWithCrc32>::createObject(stream, seed);
}
