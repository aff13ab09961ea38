// NyDbBinaryDxfFilerImpl: the binary form of DXF groups: a one- or two-byte group code, then
// the value in a fixed little-endian form chosen by the kind of the code.
#include "NyDbCommonDxfFilerImpl.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeScale3d.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyCharConverter.h"
#include "NyDbDatabase.h"
#include "NyError.h"
#include "NyStreamBuf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

NY_NO_CONS_DEFINE_MEMBERS(NyDbBinaryDxfFilerImpl, NyDbCommonDxfFilerImpl)

const char NyDbBinaryDxfFilerImpl::kSentinel[22] = {'A', 'u', 't',  'o',  'C',  'A', 'D', ' ',
                                                    'B', 'i', 'n',  'a',  'r',  'y', ' ', 'D',
                                                    'X', 'F', '\r', '\n', 0x1A, 0};

namespace
{
constexpr double kPi = 3.141592653589793;

bool isTextKind(int kind)
{
  return kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle;
}

bool isIdKind(int kind)
{
  return kind >= kDxfObjectId && kind <= kDxfHardOwnershipId;
}

NyUInt64 hexValue(const std::string& text)
{
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  NyUInt64 value = 0;
  for (; i < text.size(); ++i)
  {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    if (digit < 0) return 0;
    value = (value << 4) | static_cast<NyUInt64>(digit);
  }
  return value;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Reading

int NyDbBinaryDxfFilerImpl::readCode()
{
  if (m_codeWidth == 1)
  {
    const NyUInt8 byte = readByte();
    if (byte != 255) return byte;
  }
  NyUInt8 bytes[2];
  readBytes(bytes, 2);
  return static_cast<NyInt16>(bytes[0] | (bytes[1] << 8));
}

double NyDbBinaryDxfFilerImpl::readDoubleChecked()
{
  NyUInt8 bytes[8];
  readBytes(bytes, 8);
  NyUInt64 bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | bytes[i];
  // Zero and subnormals, infinities and NaNs are all read as 0.
  const NyUInt64 exponent = (bits >> 52) & 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return 0.0;
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

std::string NyDbBinaryDxfFilerImpl::readZString()
{
  std::string text;
  for (;;)
  {
    const NyUInt8 byte = readByte();
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

int NyDbBinaryDxfFilerImpl::nextItem()
{
  m_groupStart = tell();
  m_code = static_cast<NyInt16>(readCode());
  const int kind = nyDxfCodeType(m_code);
  Value value;
  value.kind = kind;
  switch (kind)
  {
  case kDxfPoint:
    if (dwgVersion() <= NyDb::kDHL_1009)
    {
      // Release 12 files hold one coordinate per group.
      value.kind = kDxfReal;
      value.coords[0] = readDoubleChecked();
      break;
    }
    value.coords[0] = readDoubleChecked();
    readCode();
    value.coords[1] = readDoubleChecked();
    if (readCode() == m_code + 20)
      value.coords[2] = readDoubleChecked();
    else
      stepBack(static_cast<NyUInt32>(m_codeWidth));
    break;
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
    value.bytes = readZString();
    break;
  case kDxfBool:
    value.integer = readByte();
    break;
  case kDxfInt8:
  {
    NyUInt8 bytes[2];
    readBytes(bytes, 2);
    value.integer = static_cast<NyInt8>(bytes[0]);
    break;
  }
  case kDxfInt16:
  {
    NyUInt8 bytes[2];
    readBytes(bytes, 2);
    value.integer = static_cast<NyInt16>(bytes[0] | (bytes[1] << 8));
    break;
  }
  case kDxfInt32:
  {
    NyUInt8 bytes[4];
    readBytes(bytes, 4);
    value.integer =
        static_cast<NyInt32>(static_cast<NyUInt32>(bytes[0]) | (bytes[1] << 8) | (bytes[2] << 16) |
                             (static_cast<NyUInt32>(bytes[3]) << 24));
    break;
  }
  case kDxfInt64:
  {
    NyUInt8 bytes[8];
    readBytes(bytes, 8);
    NyUInt64 bits = 0;
    for (int i = 7; i >= 0; --i)
      bits = (bits << 8) | bytes[i];
    value.integer = static_cast<NyInt64>(bits);
    break;
  }
  case kDxfReal:
    value.coords[0] = readDoubleChecked();
    break;
  case kDxfAngle:
    value.coords[0] = readDoubleChecked() * kPi / 180.0;
    break;
  case kDxfBinaryChunk:
  {
    const NyUInt8 count = readByte();
    value.bytes.resize(count);
    if (count) readBytes(&value.bytes[0], count);
    break;
  }
  default:
    if (isIdKind(kind)) value.handle = hexValue(readZString());
    break;
  }
  m_value = std::move(value);
  return m_code;
}

void NyDbBinaryDxfFilerImpl::pushBackItem()
{
  seek(static_cast<NyInt64>(m_groupStart), 0);
}

int NyDbBinaryDxfFilerImpl::peekItem()
{
  const int code = nextItem();
  pushBackItem();
  return code;
}

const NyDbBinaryDxfFilerImpl::Value& NyDbBinaryDxfFilerImpl::expect(bool accepted) const
{
  if (!accepted) throw NyError(eInvalidResBuf);
  return m_value;
}

NyString NyDbBinaryDxfFilerImpl::textOf(const std::string& bytes) const
{
  if (dwgVersion() > NyDb::kDHL_1800)
  {
    NyArray<wchar_t> wide;
    if (nyUtf8ToWide(bytes.data(), static_cast<int>(bytes.size()), wide))
      return NyString(wide.isEmpty() ? L"" : wide.asArrayPtr());
    throw NyError(eBadDxfFile);
  }
  // Older files hold 8-bit text in the drawing's code page (the system's when none is named).
  const NyDbDatabase* db = database();
  const int codePage = db ? db->getDWGCODEPAGE() : 0;
  return NyString(bytes.c_str(), static_cast<int>(bytes.size()),
                  static_cast<NyCodePageId>(codePage ? codePage : CP_CURRENT));
}

void NyDbBinaryDxfFilerImpl::rdString(NyString& value)
{
  value = textOf(expect(isTextKind(m_value.kind)).bytes);
}

bool NyDbBinaryDxfFilerImpl::rdBool()
{
  const int kind = m_value.kind;
  return expect(kind == kDxfBool || kind == kDxfInt16 || kind == kDxfInt32).integer != 0;
}

NyInt8 NyDbBinaryDxfFilerImpl::rdInt8()
{
  const int kind = m_value.kind;
  return static_cast<NyInt8>(
      expect(kind == kDxfInt8 || kind == kDxfInt16 || kind == kDxfInt32).integer);
}

NyInt16 NyDbBinaryDxfFilerImpl::rdInt16()
{
  const int kind = m_value.kind;
  return static_cast<NyInt16>(
      expect(kind == kDxfBool || kind == kDxfInt8 || kind == kDxfInt16 || kind == kDxfInt32)
          .integer);
}

NyInt32 NyDbBinaryDxfFilerImpl::rdInt32()
{
  const int kind = m_value.kind;
  return static_cast<NyInt32>(
      expect(kind == kDxfInt8 || kind == kDxfInt16 || kind == kDxfInt32 || kind == kDxfBool)
          .integer);
}

NyInt64 NyDbBinaryDxfFilerImpl::rdInt64()
{
  const int kind = m_value.kind;
  return expect(kind == kDxfInt8 || kind == kDxfInt16 || kind == kDxfInt32 || kind == kDxfInt64)
      .integer;
}

NyUInt8 NyDbBinaryDxfFilerImpl::rdUInt8()
{
  return static_cast<NyUInt8>(rdInt8());
}
NyUInt16 NyDbBinaryDxfFilerImpl::rdUInt16()
{
  return static_cast<NyUInt16>(rdInt16());
}
NyUInt32 NyDbBinaryDxfFilerImpl::rdUInt32()
{
  return static_cast<NyUInt32>(rdInt32());
}
NyUInt64 NyDbBinaryDxfFilerImpl::rdUInt64()
{
  return static_cast<NyUInt64>(rdInt64());
}

NyDbHandle NyDbBinaryDxfFilerImpl::rdHandle()
{
  const int kind = m_value.kind;
  if (isIdKind(kind)) return NyDbHandle(m_value.handle);
  if (kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle)
    return NyDbHandle(hexValue(m_value.bytes));
  throw NyError(eInvalidResBuf);
}

double NyDbBinaryDxfFilerImpl::rdDouble()
{
  const int kind = m_value.kind;
  return expect(kind == kDxfReal || kind == kDxfAngle || kind == kDxfPoint).coords[0];
}

double NyDbBinaryDxfFilerImpl::rdAngle()
{
  return rdDouble();
}

void NyDbBinaryDxfFilerImpl::rdBinaryChunk(NyBinaryData& value)
{
  const std::string& bytes = expect(m_value.kind == kDxfBinaryChunk).bytes;
  value.setLogicalLength(static_cast<int>(bytes.size()));
  if (!bytes.empty()) std::memcpy(value.data(), bytes.data(), bytes.size());
}

void NyDbBinaryDxfFilerImpl::rdPoint2d(NyGePoint2d& value)
{
  if (dwgVersion() > NyDb::kDHL_1009)
  {
    const Value& v = expect(m_value.kind == kDxfPoint);
    value.set(v.coords[0], v.coords[1]);
    return;
  }
  value.x = rdDouble();
  nextItem();
  value.y = rdDouble();
}

void NyDbBinaryDxfFilerImpl::rdPoint3d(NyGePoint3d& value)
{
  if (dwgVersion() > NyDb::kDHL_1009)
  {
    const Value& v = expect(m_value.kind == kDxfPoint);
    value.set(v.coords[0], v.coords[1], v.coords[2]);
    return;
  }
  const int c = m_code;
  value.set(rdDouble(), 0.0, 0.0);
  if (nextItem() != c + 10)
  {
    pushBackItem();
    return;
  }
  value.y = rdDouble();
  if (nextItem() == c + 20)
    value.z = rdDouble();
  else
    pushBackItem();
}

void NyDbBinaryDxfFilerImpl::rdVector2d(NyGeVector2d& value)
{
  NyGePoint2d point;
  rdPoint2d(point);
  value.set(point.x, point.y);
}

void NyDbBinaryDxfFilerImpl::rdVector3d(NyGeVector3d& value)
{
  if (dwgVersion() > NyDb::kDHL_1009)
  {
    const Value& v = expect(m_value.kind == kDxfPoint);
    value.set(v.coords[0], v.coords[1], v.coords[2]);
    return;
  }
  value.x = rdDouble();
  nextItem();
  value.y = rdDouble();
  nextItem();
  value.z = rdDouble();
}

void NyDbBinaryDxfFilerImpl::rdScale3d(NyGeScale3d& value)
{
  NyGeVector3d vector;
  rdVector3d(vector);
  value = NyGeScale3d(vector.x, vector.y, vector.z);
}

// ---------------------------------------------------------------------------------------------
// Writing

void NyDbBinaryDxfFilerImpl::writeCode(int groupCode)
{
  syncStream();
  NyStreamBuf* out = stream();
  // Release 12 files have one-byte codes, with 255 and two bytes for codes from 1000 up.
  if (dwgVersion() <= NyDb::kDHL_1011)
  {
    if (groupCode < 1000)
    {
      out->putByte(static_cast<NyUInt8>(groupCode & 0xFF));
      return;
    }
    out->putByte(255);
  }
  const NyUInt8 bytes[2] = {static_cast<NyUInt8>(groupCode & 0xFF),
                            static_cast<NyUInt8>((groupCode >> 8) & 0xFF)};
  out->putBytes(bytes, 2);
}

void NyDbBinaryDxfFilerImpl::writeZString(const NyString& value)
{
  NyStreamBuf* out = stream();
  if (dwgVersion() > NyDb::kDHL_1800)
  {
    NyArray<char> utf8;
    nyWideToUtf8(value.c_str(), value.getLength(), utf8);
    // A zero character ends the text.
    const size_t length = utf8.isEmpty() ? 0 : std::strlen(utf8.asArrayPtr());
    if (length) out->putBytes(utf8.asArrayPtr(), static_cast<NyUInt32>(length));
  }
  else
  {
    const char* text = static_cast<const char*>(value);
    out->putBytes(text, static_cast<NyUInt32>(std::strlen(text)));
  }
  out->putByte(0);
}

void NyDbBinaryDxfFilerImpl::writeDouble(double value)
{
  NyUInt64 bits;
  std::memcpy(&bits, &value, sizeof(bits));
  NyUInt8 bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<NyUInt8>(bits >> (8 * i));
  stream()->putBytes(bytes, 8);
}

void NyDbBinaryDxfFilerImpl::wrName(int groupCode, const NyString& value)
{
  writeCode(groupCode);
  writeZString(value);
}

void NyDbBinaryDxfFilerImpl::wrString(int groupCode, const NyString& value)
{
  writeCode(groupCode);
  writeZString(value);
}

void NyDbBinaryDxfFilerImpl::wrBool(int groupCode, bool value)
{
  writeCode(groupCode);
  stream()->putByte(value ? 1 : 0);
}

void NyDbBinaryDxfFilerImpl::wrInt8(int groupCode, NyInt8 value)
{
  wrInt16(groupCode, value);
}

void NyDbBinaryDxfFilerImpl::wrUInt8(int groupCode, NyUInt8 value)
{
  wrInt16(groupCode, static_cast<NyInt16>(value));
}

void NyDbBinaryDxfFilerImpl::wrInt16(int groupCode, NyInt16 value)
{
  writeCode(groupCode);
  const NyUInt8 bytes[2] = {static_cast<NyUInt8>(value & 0xFF),
                            static_cast<NyUInt8>((value >> 8) & 0xFF)};
  stream()->putBytes(bytes, 2);
}

void NyDbBinaryDxfFilerImpl::wrUInt16(int groupCode, NyUInt16 value)
{
  wrInt16(groupCode, static_cast<NyInt16>(value));
}

void NyDbBinaryDxfFilerImpl::wrInt32(int groupCode, NyInt32 value)
{
  writeCode(groupCode);
  NyUInt8 bytes[4];
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<NyUInt8>(static_cast<NyUInt32>(value) >> (8 * i));
  stream()->putBytes(bytes, 4);
}

void NyDbBinaryDxfFilerImpl::wrUInt32(int groupCode, NyUInt32 value)
{
  wrInt32(groupCode, static_cast<NyInt32>(value));
}

void NyDbBinaryDxfFilerImpl::wrInt64(int groupCode, NyInt64 value)
{
  writeCode(groupCode);
  NyUInt8 bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<NyUInt8>(static_cast<NyUInt64>(value) >> (8 * i));
  stream()->putBytes(bytes, 8);
}

void NyDbBinaryDxfFilerImpl::wrUInt64(int groupCode, NyUInt64 value)
{
  wrInt64(groupCode, static_cast<NyInt64>(value));
}

void NyDbBinaryDxfFilerImpl::wrHandle(int groupCode, const NyDbHandle& value)
{
  writeCode(groupCode);
  char text[24];
  std::snprintf(text, sizeof(text), "%llX", static_cast<unsigned long long>(value.value()));
  stream()->putBytes(text, static_cast<NyUInt32>(std::strlen(text) + 1));
}

void NyDbBinaryDxfFilerImpl::wrObjectId(int groupCode, const NyDbObjectId& value)
{
  wrHandle(groupCode, value.isNull() ? NyDbHandle() : value.getHandle());
  noteWrittenId(groupCode, value);
}

void NyDbBinaryDxfFilerImpl::wrDouble(int groupCode, double value, int)
{
  if (nyDxfCodeType(groupCode) == kDxfAngle) value = value / kPi * 180.0;
  writeCode(groupCode);
  writeDouble(value);
}

void NyDbBinaryDxfFilerImpl::wrAngle(int groupCode, double value, int)
{
  writeCode(groupCode);
  writeDouble(value / kPi * 180.0);
}

void NyDbBinaryDxfFilerImpl::wrPoint2d(int groupCode, const NyGePoint2d& value, int)
{
  writeCode(groupCode);
  writeDouble(value.x);
  writeCode(groupCode + 10);
  writeDouble(value.y);
}

void NyDbBinaryDxfFilerImpl::wrPoint3d(int groupCode, const NyGePoint3d& value, int)
{
  writeCode(groupCode);
  writeDouble(value.x);
  writeCode(groupCode + 10);
  writeDouble(value.y);
  writeCode(groupCode + 20);
  writeDouble(value.z);
}

void NyDbBinaryDxfFilerImpl::wrVector2d(int groupCode, const NyGeVector2d& value, int)
{
  wrPoint2d(groupCode, NyGePoint2d(value.x, value.y));
}

void NyDbBinaryDxfFilerImpl::wrVector3d(int groupCode, const NyGeVector3d& value, int)
{
  wrPoint3d(groupCode, NyGePoint3d(value.x, value.y, value.z));
}

void NyDbBinaryDxfFilerImpl::wrScale3d(int groupCode, const NyGeScale3d& value, int)
{
  wrPoint3d(groupCode, NyGePoint3d(value.sx, value.sy, value.sz));
}

void NyDbBinaryDxfFilerImpl::wrBinaryChunk(int groupCode, const NyUInt8* bytes, NyUInt32 count)
{
  // An empty chunk writes nothing, not even its code.
  if (count == 0 || !bytes) return;
  for (NyUInt32 start = 0; start < count; start += 127)
  {
    const NyUInt8 piece = static_cast<NyUInt8>(std::min<NyUInt32>(127, count - start));
    writeCode(groupCode);
    stream()->putByte(piece);
    stream()->putBytes(bytes + start, piece);
  }
}
