// NyDwgStream and NyDwgR21Stream: packing and unpacking the bit codes of DWG object data.
#include "NyDwgStream.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCodePage.h"
#include "NyDbDatabase.h"
#include "NyError.h"

#include <cmath>
#include <cstring>
#include <vector>

NY_NO_CONS_DEFINE_MEMBERS(NyDwgStream, NyDbDwgFiler)
NY_NO_CONS_DEFINE_MEMBERS(NyDwgR21Stream, NyDwgStream)

namespace
{
const NyUInt64 kExponentMask = 0x7FF0000000000000ull;

NyUInt64 bitsOf(double value)
{
  NyUInt64 bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}

double doubleOf(NyUInt64 bits)
{
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

// Zero, subnormal, infinite and NaN values are not kept.
double finiteNormal(NyUInt64 bits)
{
  NyUInt64 exponent = bits & kExponentMask;
  return (exponent == 0 || exponent == kExponentMask) ? 0.0 : doubleOf(bits);
}

double clamped(double value)
{
  if (value > 1e100) return 1e100;
  if (value < -1e100) return -1e100;
  return value;
}

[[noreturn]] void improperlyRead()
{
  throw NyError(eDwgObjectImproperlyRead);
}
} // namespace

// Position and raw bits.

void NyDwgStream::needBits(NyUInt64 bits) const
{
  NyUInt64 position = bitPosition();
  if (position > m_endBits || m_endBits - position < bits) improperlyRead();
}

void NyDwgStream::setEndBits(NyUInt64 bits)
{
  if (m_pBuffer && bits <= NyUInt64(m_pBuffer->length()) * 8) m_endBits = bits;
}

void NyDwgStream::openRead(NyBinaryData* buffer)
{
  m_writeMode = false;
  m_pBuffer = buffer;
  m_endBits = buffer ? NyUInt64(buffer->length()) * 8 : 0;
  m_bytePos = 0;
  m_bitPos = 0;
  m_bitMask = 0x80;
}

void NyDwgStream::openReadBits(NyBitData* bits)
{
  m_writeMode = false;
  m_pBuffer = bits;
  m_endBits = 0;
  if (bits) m_endBits = std::min<NyUInt64>(bits->bitLength(), NyUInt64(bits->length()) * 8);
  m_bytePos = 0;
  m_bitPos = 0;
  m_bitMask = 0x80;
}

void NyDwgStream::openWrite(NyBinaryData* buffer)
{
  m_writeMode = true;
  m_pBuffer = buffer;
  m_endBits = 0;
  m_bytePos = 0;
  m_bitPos = 0;
  m_bitMask = 0x80;
  if (buffer && buffer->isEmpty())
  {
    buffer->resize(4096, 0);
    buffer->setGrowLength(-100);
  }
}

void NyDwgStream::close()
{
  if (!m_writeMode || !m_pBuffer) return;
  NyUInt64 position = bitPosition();
  m_pBuffer->resize(static_cast<NyUInt32>((position + 7) / 8));
  // The bits after the last one written are zero, so that equal data gives equal bytes.
  if (m_bitPos) m_pBuffer->data()[m_bytePos] &= static_cast<NyUInt8>(0xFF << (8 - m_bitPos));
  m_pBuffer = nullptr;
}

void NyDwgStream::seek(NyInt64 offset, int origin)
{
  NyInt64 base = 0;
  if (origin == 1)
    base = static_cast<NyInt64>(bitPosition());
  else if (origin == 2)
    base = static_cast<NyInt64>(m_endBits);
  NyInt64 target = base + offset;
  if (target < 0 || NyUInt64(target) > m_endBits) throw NyError(eOutOfRange);
  m_bytePos = static_cast<NyUInt32>(target / 8);
  m_bitPos = static_cast<NyUInt32>(target % 8);
  m_bitMask = static_cast<NyUInt8>(0x80 >> m_bitPos);
  if (m_writeMode && m_pBuffer && m_bytePos >= m_pBuffer->length())
    m_pBuffer->resize(m_bytePos + 1, 0);
}

bool NyDwgStream::rdBool()
{
  needBits(1);
  bool value = (m_pBuffer->getPtr()[m_bytePos] & m_bitMask) != 0;
  m_bitMask >>= 1;
  ++m_bitPos;
  if (!m_bitMask)
  {
    m_bitMask = 0x80;
    m_bitPos = 0;
    ++m_bytePos;
  }
  return value;
}

void NyDwgStream::wrBool(bool value)
{
  NyUInt8* bytes = m_pBuffer->data();
  if (value)
    bytes[m_bytePos] |= m_bitMask;
  else
    bytes[m_bytePos] &= static_cast<NyUInt8>(~m_bitMask);
  m_bitMask >>= 1;
  ++m_bitPos;
  if (!m_bitMask)
  {
    m_bitMask = 0x80;
    m_bitPos = 0;
    ++m_bytePos;
    if (m_bytePos >= m_pBuffer->length()) m_pBuffer->resize(m_bytePos + 1, 0);
  }
  m_endBits = std::max(m_endBits, bitPosition());
}

NyUInt8 NyDwgStream::rdBitPair()
{
  needBits(2);
  NyUInt8 high = rdBool();
  return static_cast<NyUInt8>((high << 1) | rdBool());
}

NyUInt8 NyDwgStream::rd3Bits()
{
  needBits(3);
  NyUInt8 value = 0;
  for (int i = 0; i < 3; ++i)
    value = static_cast<NyUInt8>((value << 1) | rdBool());
  return value;
}

void NyDwgStream::wrBitPair(NyUInt8 value)
{
  wrBool((value & 2) != 0);
  wrBool((value & 1) != 0);
}

void NyDwgStream::wr3Bits(NyUInt8 value)
{
  wrBool((value & 4) != 0);
  wrBool((value & 2) != 0);
  wrBool((value & 1) != 0);
}

NyUInt8 NyDwgStream::rdRawChar()
{
  needBits(8);
  const NyUInt8* bytes = m_pBuffer->getPtr();
  NyUInt8 value;
  if (m_bitPos == 0)
    value = bytes[m_bytePos];
  else
    value = static_cast<NyUInt8>((bytes[m_bytePos] << m_bitPos) |
                                 (bytes[m_bytePos + 1] >> (8 - m_bitPos)));
  ++m_bytePos;
  return value;
}

void NyDwgStream::wrRawChar(NyUInt8 value)
{
  if (m_bytePos + 1 >= m_pBuffer->length()) m_pBuffer->resize(m_bytePos + 2, 0);
  NyUInt8* bytes = m_pBuffer->data();
  if (m_bitPos == 0)
    bytes[m_bytePos] = value;
  else
  {
    int b = static_cast<int>(m_bitPos);
    bytes[m_bytePos] = static_cast<NyUInt8>((bytes[m_bytePos] & (0xFF << (8 - b))) | (value >> b));
    bytes[m_bytePos + 1] =
        static_cast<NyUInt8>((bytes[m_bytePos + 1] & (0xFF >> b)) | (value << (8 - b)));
  }
  ++m_bytePos;
  m_endBits = std::max(m_endBits, bitPosition());
}

NyUInt16 NyDwgStream::rdRawShort()
{
  needBits(16);
  NyUInt16 low = rdRawChar();
  return static_cast<NyUInt16>(low | (rdRawChar() << 8));
}

NyUInt32 NyDwgStream::rdRawLong()
{
  needBits(32);
  NyUInt32 low = rdRawShort();
  return low | (NyUInt32(rdRawShort()) << 16);
}

void NyDwgStream::wrRawShort(NyUInt16 value)
{
  wrRawChar(static_cast<NyUInt8>(value));
  wrRawChar(static_cast<NyUInt8>(value >> 8));
}

void NyDwgStream::wrRawLong(NyUInt32 value)
{
  wrRawShort(static_cast<NyUInt16>(value));
  wrRawShort(static_cast<NyUInt16>(value >> 16));
}

void NyDwgStream::rdBytes(void* buffer, NyUInt32 count)
{
  needBits(NyUInt64(count) * 8);
  NyUInt8* out = static_cast<NyUInt8*>(buffer);
  if (m_bitPos == 0)
  {
    if (count) std::memcpy(out, m_pBuffer->getPtr() + m_bytePos, count);
    m_bytePos += count;
    return;
  }
  for (NyUInt32 i = 0; i < count; ++i)
    out[i] = rdRawChar();
}

void NyDwgStream::wrBytes(const void* buffer, NyUInt32 count)
{
  if (count == 0) return;
  if (m_bytePos + count >= m_pBuffer->length()) m_pBuffer->resize(m_bytePos + count + 1, 0);
  const NyUInt8* in = static_cast<const NyUInt8*>(buffer);
  if (m_bitPos == 0)
  {
    std::memcpy(m_pBuffer->data() + m_bytePos, in, count);
    m_bytePos += count;
  }
  else
  {
    for (NyUInt32 i = 0; i < count; ++i)
      wrRawChar(in[i]);
    // The byte after the span keeps only the last source bits at its top.
    m_pBuffer->data()[m_bytePos] &= static_cast<NyUInt8>(0xFF << (8 - m_bitPos));
  }
  m_endBits = std::max(m_endBits, bitPosition());
}

// Integers.

NyInt8 NyDwgStream::rdInt8()
{
  return static_cast<NyInt8>(rdRawChar());
}
NyUInt8 NyDwgStream::rdUInt8()
{
  return rdRawChar();
}
void NyDwgStream::wrInt8(NyInt8 value)
{
  wrRawChar(static_cast<NyUInt8>(value));
}
void NyDwgStream::wrUInt8(NyUInt8 value)
{
  wrRawChar(value);
}

NyInt16 NyDwgStream::rdInt16()
{
  switch (rdBitPair())
  {
  case 0:
    return static_cast<NyInt16>(rdRawShort());
  case 1:
    return static_cast<NyInt16>(rdRawChar());
  case 2:
    return 0;
  default:
    return 256;
  }
}

void NyDwgStream::wrInt16(NyInt16 signedValue)
{
  NyUInt16 value = static_cast<NyUInt16>(signedValue);
  if (value == 0)
    wrBitPair(2);
  else if (value < 256)
  {
    wrBitPair(1);
    wrRawChar(static_cast<NyUInt8>(value));
  }
  else if (value == 256)
    wrBitPair(3);
  else
  {
    wrBitPair(0);
    wrRawShort(value);
  }
}

NyInt32 NyDwgStream::rdInt32()
{
  switch (rdBitPair())
  {
  case 0:
    return static_cast<NyInt32>(rdRawLong());
  case 1:
    return rdRawChar();
  case 2:
    return 0;
  default:
    improperlyRead();
  }
}

void NyDwgStream::wrInt32(NyInt32 signedValue)
{
  NyUInt32 value = static_cast<NyUInt32>(signedValue);
  if (value > 255)
  {
    wrBitPair(0);
    wrRawLong(value);
  }
  else if (value > 0)
  {
    wrBitPair(1);
    wrRawChar(static_cast<NyUInt8>(value));
  }
  else
    wrBitPair(2);
}

NyInt64 NyDwgStream::rdInt64()
{
  int count = rd3Bits();
  // Count 7 stands for all eight bytes.
  if (count == 7) count = 8;
  needBits(NyUInt64(count) * 8);
  NyUInt64 value = 0;
  for (int i = 0; i < count; ++i)
    value |= NyUInt64(rdRawChar()) << (8 * i);
  return static_cast<NyInt64>(value);
}

void NyDwgStream::wrInt64(NyInt64 signedValue)
{
  NyUInt64 value = static_cast<NyUInt64>(signedValue);
  int count = 0;
  while (count < 8 && (value >> (8 * count)) != 0)
    ++count;
  // The count 7 is read as eight bytes, so a value of seven significant bytes takes eight.
  if (count >= 7) count = 8;
  wr3Bits(static_cast<NyUInt8>(count == 8 ? 7 : count));
  for (int i = 0; i < count; ++i)
    wrRawChar(static_cast<NyUInt8>(value >> (8 * i)));
}

// Doubles.

double NyDwgStream::rdRawDouble()
{
  NyUInt8 bytes[8];
  rdBytes(bytes, 8);
  NyUInt64 bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | bytes[i];
  return finiteNormal(bits);
}

void NyDwgStream::wrRawDouble(double value)
{
  NyUInt64 bits = bitsOf(value);
  NyUInt8 bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<NyUInt8>(bits >> (8 * i));
  wrBytes(bytes, 8);
}

double NyDwgStream::rdDouble()
{
  switch (rdBitPair())
  {
  case 0:
    return rdRawDouble();
  case 1:
    return 1.0;
  case 2:
    return 0.0;
  default:
    improperlyRead();
  }
}

void NyDwgStream::wrDouble(double value)
{
  if (value == 0.0)
    wrBitPair(2);
  else if (value == 1.0)
    wrBitPair(1);
  else
  {
    wrBitPair(0);
    wrRawDouble(value);
  }
}

void NyDwgStream::wrDefaultDouble(double value, double defaultValue)
{
  NyUInt64 bits = bitsOf(value);
  NyUInt64 defaultBits = bitsOf(defaultValue);
  if (value == defaultValue)
  {
    wrBool(false);
    wrBool(false);
  }
  else if ((bits >> 48) == (defaultBits >> 48))
  {
    if (((bits >> 32) & 0xFFFF) == ((defaultBits >> 32) & 0xFFFF))
    {
      wrBool(false);
      wrBool(true);
    }
    else
    {
      wrBool(true);
      wrBool(false);
      wrRawShort(static_cast<NyUInt16>(bits >> 32));
    }
    wrRawLong(static_cast<NyUInt32>(bits));
  }
  else
  {
    wrBool(true);
    wrBool(true);
    wrRawDouble(value);
  }
}

double NyDwgStream::rdDefaultDouble(double defaultValue)
{
  NyUInt8 code = rdBitPair();
  if (code == 0) return defaultValue;
  if (code == 3) return rdRawDouble();
  NyUInt64 bits = bitsOf(defaultValue);
  if (code == 2)
  {
    NyUInt64 middle = rdRawShort();
    bits = (bits & ~(0xFFFFull << 32)) | (middle << 32);
  }
  bits = (bits & ~0xFFFFFFFFull) | rdRawLong();
  return finiteNormal(bits);
}

void NyDwgStream::wrDefaultPoint3d(const NyGePoint3d& value, const NyGePoint3d& defaultValue)
{
  wrDefaultDouble(value.x, defaultValue.x);
  wrDefaultDouble(value.y, defaultValue.y);
  wrDefaultDouble(value.z, defaultValue.z);
}

void NyDwgStream::rdDefaultPoint3d(NyGePoint3d& value, const NyGePoint3d& defaultValue)
{
  value.x = rdDefaultDouble(defaultValue.x);
  value.y = rdDefaultDouble(defaultValue.y);
  value.z = rdDefaultDouble(defaultValue.z);
}

void NyDwgStream::wrPointPair(const NyGePoint3d& start, const NyGePoint3d& end)
{
  bool flat = start.z == 0.0 && end.z == 0.0;
  wrBool(flat);
  wrRawDouble(start.x);
  wrDefaultDouble(end.x, start.x);
  wrRawDouble(start.y);
  wrDefaultDouble(end.y, start.y);
  if (!flat)
  {
    wrRawDouble(start.z);
    wrDefaultDouble(end.z, start.z);
  }
}

void NyDwgStream::rdPointPair(NyGePoint3d& start, NyGePoint3d& end)
{
  bool flat = rdBool();
  start.x = rdRawDouble();
  end.x = rdDefaultDouble(start.x);
  start.y = rdRawDouble();
  end.y = rdDefaultDouble(start.y);
  if (flat)
  {
    start.z = 0.0;
    end.z = 0.0;
  }
  else
  {
    start.z = rdRawDouble();
    end.z = rdDefaultDouble(start.z);
  }
}

// Points, vectors, thickness and extrusion.

NyGePoint2d NyDwgStream::rdPoint2d()
{
  double x = clamped(rdRawDouble());
  return NyGePoint2d(x, clamped(rdRawDouble()));
}

NyGePoint3d NyDwgStream::rdPoint3d()
{
  double x = clamped(rdDouble());
  double y = clamped(rdDouble());
  return NyGePoint3d(x, y, clamped(rdDouble()));
}

NyGeVector2d NyDwgStream::rdVector2d()
{
  double x = clamped(rdRawDouble());
  return NyGeVector2d(x, clamped(rdRawDouble()));
}

NyGeVector3d NyDwgStream::rdVector3d()
{
  double x = clamped(rdDouble());
  double y = clamped(rdDouble());
  return NyGeVector3d(x, y, clamped(rdDouble()));
}

NyGeScale3d NyDwgStream::rdScale3d()
{
  double x = rdDouble();
  double y = rdDouble();
  return NyGeScale3d(x, y, rdDouble());
}

void NyDwgStream::wrPoint2d(const NyGePoint2d& value)
{
  wrRawDouble(value.x);
  wrRawDouble(value.y);
}

void NyDwgStream::wrPoint3d(const NyGePoint3d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
  wrDouble(value.z);
}

void NyDwgStream::wrVector2d(const NyGeVector2d& value)
{
  wrRawDouble(value.x);
  wrRawDouble(value.y);
}

void NyDwgStream::wrVector3d(const NyGeVector3d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
  wrDouble(value.z);
}

void NyDwgStream::wrScale3d(const NyGeScale3d& value)
{
  wrDouble(value.sx);
  wrDouble(value.sy);
  wrDouble(value.sz);
}

double NyDwgStream::rdThickness()
{
  if (dwgVersion() > NyDb::kDHL_1014 && rdBool()) return 0.0;
  return rdDouble();
}

void NyDwgStream::wrThickness(double value)
{
  if (dwgVersion() > NyDb::kDHL_1014)
  {
    bool zero = !(std::fabs(value) > 1e-10);
    wrBool(zero);
    if (zero) return;
  }
  wrDouble(value);
}

NyGeVector3d NyDwgStream::rdExtrusion()
{
  if (dwgVersion() > NyDb::kDHL_1014 && rdBool()) return NyGeVector3d(0.0, 0.0, 1.0);
  NyGeVector3d value = rdVector3d();
  // A direction along z is stored as the unit vector, up or down.
  if (value.x == 0.0 && value.y == 0.0) value.z = value.z > 0.0 ? 1.0 : -1.0;
  return value;
}

void NyDwgStream::wrExtrusion(const NyGeVector3d& value)
{
  if (dwgVersion() > NyDb::kDHL_1014)
  {
    bool unitZ = value.x == 0.0 && value.y == 0.0 && value.z == 1.0;
    wrBool(unitZ);
    if (unitZ) return;
  }
  NyGeVector3d written = value;
  if (written.x == 0.0 && written.y == 0.0) written.z = written.z > 0.0 ? 1.0 : -1.0;
  wrVector3d(written);
}

// Handles and references.

void NyDwgStream::wrHandleWithCode(NyUInt8 code, NyUInt64 value)
{
  NyUInt8 bytes[8];
  int count = 0;
  while (value != 0 && count < 8)
  {
    bytes[count++] = static_cast<NyUInt8>(value);
    value >>= 8;
  }
  wrRawChar(static_cast<NyUInt8>((code << 4) | count));
  while (count > 0)
    wrRawChar(bytes[--count]);
}

NyUInt8 NyDwgStream::rdHandleWithCode(NyUInt64& value)
{
  NyUInt8 head = rdUInt8();
  int count = head & 0x0F;
  if (count > 8) improperlyRead();
  value = 0;
  for (int i = 0; i < count; ++i)
    value = (value << 8) | rdUInt8();
  return head;
}

NyDbHandle NyDwgStream::rdDbHandle()
{
  NyUInt64 value;
  rdHandleWithCode(value);
  return NyDbHandle(value);
}

void NyDwgStream::wrDbHandle(const NyDbHandle& value)
{
  wrHandleWithCode(0, value.value());
}

NyDbObjectId NyDwgStream::readMemoryId(int* kind)
{
  int pair = rdBitPair();
  if (kind) *kind = pair;
  NyDbStub* stub = nullptr;
  rdBytes(&stub, sizeof(stub));
  return NyDbObjectId(stub);
}

void NyDwgStream::writeId(int kind, const NyDbObjectId& id)
{
  wrBitPair(static_cast<NyUInt8>(kind));
  NyDbStub* stub = id.stub();
  wrBytes(&stub, sizeof(stub));
}

NyDbObjectId NyDwgStream::rdObjectId(int* kind)
{
  return readMemoryId(kind);
}
NyDbObjectId NyDwgStream::rdSoftOwnershipId()
{
  return readMemoryId(nullptr);
}
NyDbObjectId NyDwgStream::rdHardOwnershipId()
{
  return readMemoryId(nullptr);
}
NyDbObjectId NyDwgStream::rdSoftPointerId()
{
  return readMemoryId(nullptr);
}
NyDbObjectId NyDwgStream::rdHardPointerId()
{
  return readMemoryId(nullptr);
}
void NyDwgStream::wrSoftOwnershipId(const NyDbObjectId& id)
{
  writeId(NyDb::kSoftOwnership, id);
}
void NyDwgStream::wrHardOwnershipId(const NyDbObjectId& id)
{
  writeId(NyDb::kHardOwnership, id);
}
void NyDwgStream::wrSoftPointerId(const NyDbObjectId& id)
{
  writeId(NyDb::kSoftPointer, id);
}
void NyDwgStream::wrHardPointerId(const NyDbObjectId& id)
{
  writeId(NyDb::kHardPointer, id);
}

void* NyDwgStream::rdAddress()
{
  void* value = nullptr;
  rdBytes(&value, sizeof(value));
  return value;
}

void NyDwgStream::wrAddress(const void* value)
{
  wrBytes(&value, sizeof(value));
}

// Texts and byte runs.

NyString NyDwgStream::rdString()
{
  NyUInt16 count = static_cast<NyUInt16>(rdInt16());
  if (count == 0) return NyString();
  needBits(NyUInt64(count) * 8);
  std::vector<char> bytes(count);
  rdBytes(bytes.data(), count);
  // Some producers end the text with a zero that the count includes.
  int length = static_cast<int>(strnlen(bytes.data(), count));
  NyDbDatabase* db = database();
  NyCodePageId codePage = db ? static_cast<NyCodePageId>(db->getDWGCODEPAGE()) : nySystemCodePage();
  return NyString(bytes.data(), length, codePage);
}

void NyDwgStream::wrString(const NyString& value)
{
  const char* narrow = value;
  int length = value.getAnsiLength();
  // The count is 16 bits; a longer text would lose its tail silently.
  if (length > 0xFFFF) throw NyError(eStringTooLong);
  wrInt16(static_cast<NyInt16>(static_cast<NyUInt16>(length)));
  if (length) wrBytes(narrow, static_cast<NyUInt32>(length));
}

NyString NyDwgR21Stream::rdString()
{
  NyUInt16 count = static_cast<NyUInt16>(rdInt16());
  if (count == 0) return NyString();
  needBits(NyUInt64(count) * 16);
  std::vector<wchar_t> chars;
  chars.reserve(count);
  for (NyUInt16 i = 0; i < count; ++i)
  {
    wchar_t ch = rdRawShort();
    if (ch == 0)
    {
      // The rest of the counted characters are consumed unread.
      seek(NyInt64(count - i - 1) * 16, 1);
      break;
    }
    chars.push_back(ch);
  }
  return NyString(chars.data(), static_cast<int>(chars.size()));
}

void NyDwgR21Stream::wrString(const NyString& value)
{
  int length = value.getLength();
  if (length > 0xFFFF) throw NyError(eStringTooLong);
  wrInt16(static_cast<NyInt16>(static_cast<NyUInt16>(length)));
  const wchar_t* chars = value.c_str();
  for (int i = 0; i < length; ++i)
    wrRawShort(static_cast<NyUInt16>(chars[i]));
}

void NyDwgR21Stream::openWrite(NyBinaryData* buffer)
{
  NyDwgStream::openWrite(buffer);
  if (buffer && buffer->length() == 4096) buffer->setGrowLength(-5);
}

void NyDwgStream::rdBinaryChunk(NyBinaryData& value)
{
  NyInt32 count = rdInt32();
  if (count < 0) improperlyRead();
  needBits(NyUInt64(count) * 8);
  value.resize(static_cast<NyUInt32>(count));
  if (count) rdBytes(value.data(), static_cast<NyUInt32>(count));
}

void NyDwgStream::wrBinaryChunk(const NyBinaryData& value)
{
  wrInt32(static_cast<NyInt32>(value.length()));
  if (!value.isEmpty()) wrBytes(value.getPtr(), value.length());
}

NyUInt64 NyDwgStream::rdBits(NyBitData& bits)
{
  NyUInt64 position = bitPosition();
  NyUInt64 count = position < m_endBits ? m_endBits - position : 0;
  readBitRun(bits, count);
  return count;
}

void NyDwgStream::readBitRun(NyBitData& bits, NyUInt64 count)
{
  needBits(count);
  bits.setBitLength(count);
  NyUInt32 whole = static_cast<NyUInt32>(count / 8);
  if (whole) rdBytes(bits.data(), whole);
  int rest = static_cast<int>(count % 8);
  if (rest)
  {
    NyUInt8 last = 0;
    for (int i = 0; i < rest; ++i)
      last = static_cast<NyUInt8>((last << 1) | rdBool());
    bits.data()[whole] = static_cast<NyUInt8>(last << (8 - rest));
  }
}

NyUInt64 NyDwgStream::wrBits(const NyBitData& bits)
{
  NyUInt64 count = std::min<NyUInt64>(bits.bitLength(), NyUInt64(bits.length()) * 8);
  NyUInt32 whole = static_cast<NyUInt32>(count / 8);
  if (whole) wrBytes(bits.getPtr(), whole);
  int rest = static_cast<int>(count % 8);
  for (int i = 0; i < rest; ++i)
    wrBool((bits.getPtr()[whole] & (0x80 >> i)) != 0);
  return count;
}

// The text run of R21-layout data.

void NyDwgStream::findStringRun(NyUInt64 dataBits, NyUInt64& textEnd, NyUInt64& textBits)
{
  if (dataBits == 0) improperlyRead();
  seek(static_cast<NyInt64>(dataBits - 1), 0);
  textBits = 0;
  textEnd = dataBits - 1;
  if (!rdBool()) return;
  const int maxWords = dwgVersion() >= 28 ? 4 : 1;
  NyUInt64 position = dataBits - 1;
  int shift = 0;
  NyUInt16 word = 0x8000;
  for (int words = 0; words < maxWords && (word & 0x8000); ++words)
  {
    if (position < 16) improperlyRead();
    position -= 16;
    seek(static_cast<NyInt64>(position), 0);
    word = rdRawShort();
    textBits |= NyUInt64(word & 0x7FFF) << shift;
    shift += 15;
  }
  if (word & 0x8000)
  {
    // The last allowed word still continues: the next one gives 16 bits whole.
    if (position < 16) improperlyRead();
    position -= 16;
    seek(static_cast<NyInt64>(position), 0);
    textBits |= NyUInt64(rdRawShort()) << shift;
  }
  textEnd = position;
  if (textBits > textEnd) improperlyRead();
}

void NyDwgStream::detachStringData(NyBitData& out)
{
  NyUInt64 textEnd = 0;
  NyUInt64 textBits = 0;
  findStringRun(m_endBits, textEnd, textBits);
  NyUInt64 start = textEnd - textBits;
  seek(static_cast<NyInt64>(start), 0);
  readBitRun(out, textBits);
  m_endBits = start;
  if (m_pBuffer) m_pBuffer->resize(static_cast<NyUInt32>((start + 7) / 8));
  seek(0, 0);
}

NyUInt64 nyDwgReadBits(NyDbDwgFiler* filer, NyBitData& bits)
{
  NyDwgStream* stream = dynamic_cast<NyDwgStream*>(filer);
  if (!stream)
    throw NyError_NotThatKindOfClass(filer ? filer->isA() : nullptr, NyDwgStream::desc());
  return stream->rdBits(bits);
}

NyUInt64 nyDwgWriteBits(NyDbDwgFiler* filer, const NyBitData& bits)
{
  NyDwgStream* stream = dynamic_cast<NyDwgStream*>(filer);
  if (!stream)
    throw NyError_NotThatKindOfClass(filer ? filer->isA() : nullptr, NyDwgStream::desc());
  return stream->wrBits(bits);
}
