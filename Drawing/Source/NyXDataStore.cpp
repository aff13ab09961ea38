// NyXDataStore: application blocks of extended data in one byte array, items encoded and
// decoded to and from result-buffer chains.
#include "NyXDataStore.h"

#include "Ge/NyGePoint3d.h"
#include "NyBinaryData.h"
#include "NyCharConverter.h"
#include "NyCodePage.h"
#include "NyDbHandle.h"
#include "NyError.h"
#include "NyResBuf.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Name bytes of an application key: UTF-8 of the name.
std::vector<NyUInt8> utf8Of(const NyString& text)
{
  std::vector<NyUInt8> out;
  for (const wchar_t* p = text.c_str(); *p; ++p)
  {
    const NyUInt32 c = static_cast<NyUInt32>(*p);
    if (c < 0x80)
      out.push_back(static_cast<NyUInt8>(c));
    else if (c < 0x800)
    {
      out.push_back(static_cast<NyUInt8>(0xC0 | (c >> 6)));
      out.push_back(static_cast<NyUInt8>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
      out.push_back(static_cast<NyUInt8>(0xE0 | (c >> 12)));
      out.push_back(static_cast<NyUInt8>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<NyUInt8>(0x80 | (c & 0x3F)));
    }
    else
    {
      out.push_back(static_cast<NyUInt8>(0xF0 | (c >> 18)));
      out.push_back(static_cast<NyUInt8>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<NyUInt8>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<NyUInt8>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

NyString fromUtf8(const NyUInt8* p, size_t n)
{
  std::wstring text;
  for (size_t i = 0; i < n;)
  {
    NyUInt32 c = p[i];
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) c &= (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < n; --extra, ++i)
      c = (c << 6) | (p[i] & 0x3F);
    text.push_back(static_cast<wchar_t>(c));
  }
  return NyString(text.c_str());
}

void putU16(std::vector<NyUInt8>& out, NyUInt16 v)
{
  out.push_back(static_cast<NyUInt8>(v & 0xFF));
  out.push_back(static_cast<NyUInt8>(v >> 8));
}

NyUInt16 getU16(const NyUInt8* p)
{
  return static_cast<NyUInt16>(p[0] | (p[1] << 8));
}

void putLE(std::vector<NyUInt8>& out, NyUInt64 v, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<NyUInt8>((v >> (8 * i)) & 0xFF));
}

NyUInt64 getLE(const NyUInt8* p, int bytes)
{
  NyUInt64 v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

void putDouble(std::vector<NyUInt8>& out, double d)
{
  NyUInt64 bits = 0;
  std::memcpy(&bits, &d, 8);
  putLE(out, bits, 8);
}

// Doubles whose exponent is all zeros or all ones (zero, subnormal, infinite, NaN) read as 0.
double getDouble(const NyUInt8* p)
{
  const NyUInt64 bits = getLE(p, 8);
  const NyUInt64 exponent = (bits >> 52) & 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return 0.0;
  double d = 0;
  std::memcpy(&d, &bits, 8);
  return d;
}

void putHandle(std::vector<NyUInt8>& out, NyUInt64 h)
{
  for (int i = 7; i >= 0; --i)
    out.push_back(static_cast<NyUInt8>((h >> (8 * i)) & 0xFF));
}

NyUInt64 getHandle(const NyUInt8* p)
{
  NyUInt64 h = 0;
  for (int i = 0; i < 8; ++i)
    h = (h << 8) | p[i];
  return h;
}

enum ItemKind
{
  kInvalid,
  kControl,
  kText,
  kHandleItem,
  kBinary,
  kPoint,
  kReal,
  kShort,
  kLong
};

ItemKind kindOf(int code)
{
  if (code == 1002) return kControl;
  if (code == 1000 || code == 1001) return kText;
  if (code == 1003 || code == 1005) return kHandleItem;
  if (code == 1004) return kBinary;
  if (code >= 1010 && code <= 1013) return kPoint;
  if ((code >= 1020 && code <= 1023) || (code >= 1030 && code <= 1033) ||
      (code >= 1040 && code <= 1042))
    return kReal;
  if (code == 1070) return kShort;
  if (code == 1071) return kLong;
  return kInvalid;
}

bool sameName(const NyString& a, const NyString& b)
{
  return a.iCompare(b) == 0;
}
} // namespace

size_t NyXDataStore::payloadSize(int code, const NyUInt8* payload, size_t remaining)
{
  size_t size = 0;
  switch (kindOf(code))
  {
  case kControl:
    size = 1;
    break;
  case kText:
    if (remaining < 2) throw NyError(eInvalidGroupCode);
    size = 2 + 2 * static_cast<size_t>(getU16(payload));
    break;
  case kHandleItem:
  case kReal:
    size = 8;
    break;
  case kBinary:
    if (remaining < 1) throw NyError(eInvalidGroupCode);
    size = 1 + static_cast<size_t>(payload[0]);
    break;
  case kPoint:
    size = 24;
    break;
  case kShort:
    size = 2;
    break;
  case kLong:
    size = 4;
    break;
  case kInvalid:
    throw NyError(eInvalidGroupCode);
  }
  if (size > remaining) throw NyError(eInvalidGroupCode);
  return size;
}

std::vector<NyXDataStore::Block> NyXDataStore::blocks() const
{
  std::vector<Block> result;
  size_t pos = 0;
  while (pos + 2 <= m_data.size())
  {
    Block block;
    block.start = pos;
    const size_t nameLength = getU16(&m_data[pos]);
    if (pos + 2 + nameLength + 2 > m_data.size()) break;
    block.name = fromUtf8(m_data.data() + pos + 2, nameLength);
    block.dataLength = getU16(&m_data[pos + 2 + nameLength]);
    block.dataStart = pos + 4 + nameLength;
    block.end = block.dataStart + block.dataLength;
    if (block.end > m_data.size()) break;
    result.push_back(block);
    pos = block.end;
  }
  return result;
}

bool NyXDataStore::find(const NyString& name, Block& block) const
{
  for (const Block& b : blocks())
    if (sameName(b.name, name))
    {
      block = b;
      return true;
    }
  return false;
}

void NyXDataStore::setBlock(const NyString& name, const Bytes& items)
{
  Block old;
  const bool present = find(name, old);
  Bytes block;
  if (!items.empty())
  {
    const std::vector<NyUInt8> key = utf8Of(name);
    if (key.empty()) throw NyError(eRegappIdNotFound);
    if (2 + key.size() + 2 + items.size() > 0xFFFF) throw NyError(eXdataSizeExceeded);
    putU16(block, static_cast<NyUInt16>(key.size()));
    block.insert(block.end(), key.begin(), key.end());
    putU16(block, static_cast<NyUInt16>(items.size()));
    block.insert(block.end(), items.begin(), items.end());
  }
  if (present)
  {
    m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(old.start),
                 m_data.begin() + static_cast<std::ptrdiff_t>(old.end));
    m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(old.start), block.begin(),
                  block.end());
  }
  else
    m_data.insert(m_data.end(), block.begin(), block.end());
}

bool NyXDataStore::appendItem(Bytes& items, const NyResBuf* item)
{
  const int code = item->restype();
  const ItemKind kind = kindOf(code);
  if (kind == kInvalid) return false;
  Bytes out;
  out.push_back(static_cast<NyUInt8>(code - 1000));
  switch (kind)
  {
  case kControl:
  {
    const NyString text = item->getString();
    out.push_back(text.c_str()[0] == L'}' ? 1 : 0);
    break;
  }
  case kText:
    appendWideString(out, item->getString());
    break;
  case kHandleItem:
    putHandle(out, NyDbHandle(item->getString()).value());
    break;
  case kBinary:
  {
    const NyBinaryData& chunk = item->getBinaryChunk();
    // A chunk item holds at most 255 bytes; a longer one is refused rather than cut.
    if (chunk.length() > 255) throw NyError(eInvalidInput);
    out.push_back(static_cast<NyUInt8>(chunk.length()));
    for (NyUInt8 b : chunk)
      out.push_back(b);
    break;
  }
  case kPoint:
    appendPoint(out, item->getPoint3d());
    break;
  case kReal:
    putDouble(out, item->getDouble());
    break;
  case kShort:
    putLE(out, static_cast<NyUInt16>(item->getInt16()), 2);
    break;
  case kLong:
    putLE(out, static_cast<NyUInt32>(item->getInt32()), 4);
    break;
  case kInvalid:
    break;
  }
  items.insert(items.end(), out.begin(), out.end());
  return true;
}

NyResBufPtr NyXDataStore::readItems(const NyUInt8* items, size_t length, NyResBufPtr* lastOut)
{
  NyResBufPtr head, last;
  size_t pos = 0;
  while (pos < length)
  {
    const int code = 1000 + items[pos];
    if (kindOf(code) == kInvalid) break;
    const NyUInt8* p = items + pos + 1;
    const size_t size = payloadSize(code, p, length - pos - 1);
    NyResBufPtr rb = NyResBuf::newRb(code);
    switch (kindOf(code))
    {
    case kControl:
      rb->setString(NyString(p[0] ? L"}" : L"{"));
      break;
    case kText:
      rb->setString(readWideString(p));
      break;
    case kHandleItem:
      rb->setString(NyDbHandle(getHandle(p)).ascii());
      break;
    case kBinary:
    {
      NyBinaryData chunk;
      chunk.resize(p[0]);
      for (size_t i = 0; i < p[0]; ++i)
        chunk[static_cast<NyBinaryData::size_type>(i)] = p[1 + i];
      rb->setBinaryChunk(chunk);
      break;
    }
    case kPoint:
      rb->setPoint3d(readPoint(p));
      break;
    case kReal:
      rb->setDouble(getDouble(p));
      break;
    case kShort:
      rb->setInt16(static_cast<NyInt16>(getLE(p, 2)));
      break;
    case kLong:
      rb->setInt32(static_cast<NyInt32>(getLE(p, 4)));
      break;
    case kInvalid:
      break;
    }
    if (last.isNull())
      head = rb;
    else
      last->setNext(rb.get());
    last = rb;
    pos += 1 + size;
  }
  if (lastOut) *lastOut = last;
  return head;
}

NyResBufPtr NyXDataStore::chain(const NyString& name) const
{
  NyResBufPtr head, last;
  for (const Block& block : blocks())
  {
    if (!name.isEmpty() && !sameName(block.name, name)) continue;
    if (block.name.isEmpty()) break;
    NyResBufPtr app = NyResBuf::newRb(1001);
    app->setString(block.name);
    NyResBufPtr itemsLast;
    NyResBufPtr items = readItems(m_data.data() + block.dataStart, block.dataLength, &itemsLast);
    app->setNext(items.get());
    if (last.isNull())
      head = app;
    else
      last->setNext(app.get());
    last = itemsLast.isNull() ? app : itemsLast;
    if (!name.isEmpty()) break;
  }
  return head;
}

bool NyXDataStore::hasItemForm(int code)
{
  return kindOf(code) != kInvalid;
}

double NyXDataStore::readDouble(const NyUInt8* p)
{
  return getDouble(p);
}

void NyXDataStore::writeDouble(NyUInt8* p, double value)
{
  Bytes bytes;
  putDouble(bytes, value);
  std::memcpy(p, bytes.data(), 8);
}

NyUInt64 NyXDataStore::readHandle(const NyUInt8* p)
{
  return getHandle(p);
}

void NyXDataStore::appendWideString(Bytes& out, const NyString& text)
{
  std::vector<NyUInt16> units;
  for (const wchar_t* p = text.c_str(); *p; ++p)
  {
    NyUInt32 c = static_cast<NyUInt32>(*p);
    if (c >= 0x10000)
    {
      c -= 0x10000;
      units.push_back(static_cast<NyUInt16>(0xD800 | (c >> 10)));
      units.push_back(static_cast<NyUInt16>(0xDC00 | (c & 0x3FF)));
    }
    else
      units.push_back(static_cast<NyUInt16>(c));
  }
  if (units.size() > 0xFFFF) throw NyError(eStringTooLong);
  putU16(out, static_cast<NyUInt16>(units.size()));
  for (NyUInt16 u : units)
    putU16(out, u);
}

NyString NyXDataStore::readWideString(const NyUInt8* p)
{
  const size_t n = getU16(p);
  std::wstring text;
  for (size_t i = 0; i < n; ++i)
  {
    NyUInt32 u = getU16(p + 2 + 2 * i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n)
    {
      const NyUInt32 low = getU16(p + 2 + 2 * (i + 1));
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    text.push_back(static_cast<wchar_t>(u));
  }
  return NyString(text.c_str());
}

void NyXDataStore::appendDouble(Bytes& out, double value)
{
  putDouble(out, value);
}

void NyXDataStore::appendPoint(Bytes& out, const NyGePoint3d& point)
{
  putDouble(out, point.x);
  putDouble(out, point.y);
  putDouble(out, point.z);
}

NyGePoint3d NyXDataStore::readPoint(const NyUInt8* p)
{
  return NyGePoint3d(getDouble(p), getDouble(p + 8), getDouble(p + 16));
}

// ---------------------------------------------------------------------------------------------
// The pre-AC1021 string form

NyXDataStore::Bytes NyXDataStore::toPreR21Items(const NyUInt8* items, size_t length, int codePage)
{
  Bytes out;
  size_t pos = 0;
  while (pos < length)
  {
    const int code = 1000 + items[pos];
    const NyUInt8* p = items + pos + 1;
    size_t size = 0;
    try
    {
      size = payloadSize(code, p, length - pos - 1);
    }
    catch (const NyError&)
    {
      break;
    }
    if (size > length - pos - 1) break;
    out.push_back(items[pos]);
    if (kindOf(code) == kText)
    {
      const NyString text = readWideString(p);
      NyArray<char> bytes;
      nyWideToMultiByte(static_cast<NyCodePageId>(codePage), text.c_str(),
                        static_cast<int>(text.getLength()), bytes);
      // The converter ends its text with a zero byte, which the item does not hold; the count
      // must fit its 16-bit field, so a longer text is cut there.
      const NyUInt8* first = reinterpret_cast<const NyUInt8*>(bytes.getPtr());
      size_t count = 0;
      while (count < bytes.length() && count < 0xFFFF && first[count] != 0)
        ++count;
      putU16(out, static_cast<NyUInt16>(count));
      out.push_back(static_cast<NyUInt8>(codePage));
      if (count) out.insert(out.end(), first, first + count);
    }
    else
      out.insert(out.end(), p, p + size);
    pos += 1 + size;
  }
  return out;
}

NyXDataStore::Bytes NyXDataStore::fromPreR21Items(const NyUInt8* items, size_t length)
{
  Bytes out;
  size_t pos = 0;
  while (pos < length)
  {
    const int code = 1000 + items[pos];
    const NyUInt8* p = items + pos + 1;
    const size_t remaining = length - pos - 1;
    size_t size = 0;
    if (kindOf(code) == kText)
    {
      if (remaining < 3) break;
      const size_t count = getU16(p);
      size = 3 + count;
      if (size > remaining) break;
      out.push_back(items[pos]);
      const NyString text(reinterpret_cast<const char*>(p + 3), static_cast<int>(count),
                          static_cast<NyCodePageId>(p[2]));
      appendWideString(out, text);
    }
    else
    {
      try
      {
        size = payloadSize(code, p, remaining);
      }
      catch (const NyError&)
      {
        break;
      }
      if (size > remaining) break;
      out.push_back(items[pos]);
      out.insert(out.end(), p, p + size);
    }
    pos += 1 + size;
  }
  return out;
}
