// NyXDataIterator: extended-data items read and written in place, the narrow and R21 text forms,
// and the conversion of items to and from result buffers.
#include "NyXDataIterator.h"

#include "Ge/NyGePoint3d.h"
#include "NyDbDatabase.h"
#include "NyDbFiler.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyResBuf.h"
#include "NyRxClass.h"
#include "NyRxSystemServices.h"

#include <cstring>
#include <string>

NY_NO_CONS_DEFINE_MEMBERS(NyXDataIterator, NyRxObject)

namespace
{
const int kControlCode = 1002;
// The longest text a 16-bit length field can describe.
const size_t kMaxTextLength = 0xFFFF;

NyUInt16 readU16(const NyUInt8* p)
{
  return static_cast<NyUInt16>(p[0] | (p[1] << 8));
}
void writeU16(NyUInt8* p, NyUInt16 value)
{
  p[0] = static_cast<NyUInt8>(value);
  p[1] = static_cast<NyUInt8>(value >> 8);
}
template <class T> T readLittle(const NyUInt8* p)
{
  NyUInt64 value = 0;
  for (size_t i = sizeof(T); i-- > 0;)
    value = (value << 8) | p[i];
  return static_cast<T>(value);
}
template <class T> void writeLittle(NyUInt8* p, T value)
{
  NyUInt64 bits = static_cast<NyUInt64>(value);
  for (size_t i = 0; i < sizeof(T); ++i, bits >>= 8)
    p[i] = static_cast<NyUInt8>(bits);
}
// A stored double whose exponent field is all zeros or all ones (zero, subnormal, infinite, not
// a number) reads as 0.0.
double readDouble(const NyUInt8* p)
{
  const NyUInt64 bits = readLittle<NyUInt64>(p);
  const NyUInt64 exponent = (bits >> 52) & 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return 0.0;
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}
void writeDouble(NyUInt8* p, double value)
{
  NyUInt64 bits;
  std::memcpy(&bits, &value, sizeof(bits));
  writeLittle(p, bits);
}

bool isText(int kind)
{
  return kind == kDxfName || kind == kDxfString;
}

NyCodePageId systemCodePage()
{
  NyRxSystemServices* services = nyrxSystemServices();
  return services ? services->systemCodePage() : nySystemCodePage();
}

// The database that a caller handed as any object (null allowed).
NyDbDatabase* databaseOf(NyRxObject* object)
{
  if (!object) return nullptr;
  NyDbDatabase* database = NyDbDatabase::cast(object);
  if (!database) throw NyError(eNotThatKindOfClass);
  return database;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Back ends

void NyXDataIteratorImpl::init(Bytes* data, NyUInt32 start, NyUInt32 end)
{
  m_pData = data;
  m_position = start;
  m_end = end;
  clearCaches();
}

const NyUInt8* NyXDataIteratorImpl::value(NyUInt32 n) const
{
  const size_t start = static_cast<size_t>(m_position) + codeSize();
  if (!m_pData || start + n > m_pData->size()) throw NyError(eInvalidGroupCode);
  return m_pData->data() + start;
}

NyUInt32 NyXDataIteratorImpl::textSize()
{
  return 3u + readU16(value(2));
}

NyUInt32 NyXDataIteratorImpl::dataSize()
{
  if (m_size != 0) return m_size;
  const int code = restype();
  switch (nyDxfCodeType(code))
  {
  case kDxfNone:
    throw NyError(eInvalidGroupCode);
  case kDxfName:
  case kDxfString:
    m_size = code == kControlCode ? 1u : textSize();
    break;
  case kDxfBool:
  case kDxfInt8:
    m_size = 1;
    break;
  case kDxfInt16:
    m_size = 2;
    break;
  case kDxfInt32:
    m_size = 4;
    break;
  case kDxfPoint:
    m_size = 24;
    break;
  case kDxfBinaryChunk:
    m_size = 1u + *value(1);
    break;
  default:
    m_size = 8;
    break;
  }
  return m_size;
}

int NyXDataIteratorImpl::restype()
{
  if (!m_pData || m_position >= m_pData->size()) throw NyError_InvalidIndex();
  return (*m_pData)[m_position] + 1000;
}

void NyXDataIteratorImpl::setRestype(int code)
{
  if (code < 1000) throw NyError(eInvalidGroupCode);
  if (!m_pData || m_position >= m_pData->size()) throw NyError_InvalidIndex();
  (*m_pData)[m_position] = static_cast<NyUInt8>((code - 1000) & 0xFF);
  m_kind = 0;
}

NyUInt8* NyXDataIteratorImpl::reserveData(NyUInt32 n)
{
  Bytes& data = *m_pData;
  if (m_position == data.size())
    data.insert(data.end(), codeSize() + n, 0xCD);
  else
  {
    const NyUInt32 current = dataSize();
    const size_t valueStart = static_cast<size_t>(m_position) + codeSize();
    if (n > current)
      data.insert(data.begin() + valueStart + current, n - current, 0xCD);
    else if (n < current)
      data.erase(data.begin() + valueStart + n, data.begin() + valueStart + current);
  }
  m_size = n;
  return data.data() + m_position + codeSize();
}

NyString NyXDataIteratorImpl::getString()
{
  if (restype() == kControlCode) return NyString(*value(1) ? L"}" : L"{");
  const NyUInt32 length = readU16(value(2));
  const NyUInt8* p = value(3 + length);
  return NyString(reinterpret_cast<const char*>(p + 3), static_cast<int>(length),
                  static_cast<NyCodePageId>(p[2]));
}

void NyXDataIteratorImpl::setString(int code, const NyString& text)
{
  if (code == kControlCode)
  {
    reserveData(1);
    setRestype(code);
    (*m_pData)[m_position + codeSize()] = text.c_str()[0] == L'}' ? 1 : 0;
    return;
  }
  const NyCodePageId codePage = systemCodePage();
  const NyAnsiString narrow(text, codePage);
  const size_t length = static_cast<size_t>(narrow.getLength());
  // A text the length field cannot describe is refused, never cut.
  if (length > kMaxTextLength) throw NyError(eStringTooLong);
  reserveData(static_cast<NyUInt32>(3 + length));
  setRestype(code);
  NyUInt8* p = m_pData->data() + m_position + codeSize();
  writeU16(p, static_cast<NyUInt16>(length));
  p[2] = static_cast<NyUInt8>(codePage);
  if (length) std::memcpy(p + 3, narrow.c_str(), length);
}

NyDbHandle NyXDataIteratorImpl::getHandle()
{
  const NyUInt8* p = value(8);
  NyUInt64 handle = 0;
  for (int i = 0; i < 8; ++i)
    handle = (handle << 8) | p[i];
  return NyDbHandle(handle);
}

void NyXDataIteratorImpl::setHandle(int code, const NyDbHandle& handle)
{
  reserveData(8);
  setRestype(code);
  NyUInt8* p = m_pData->data() + m_position + codeSize();
  NyUInt64 bits = handle.value();
  for (int i = 7; i >= 0; --i, bits >>= 8)
    p[i] = static_cast<NyUInt8>(bits);
}

NyUInt32 NyXDataR21IteratorImpl::textSize()
{
  return 2u + 2u * readU16(value(2));
}

NyString NyXDataR21IteratorImpl::getString()
{
  if (restype() == kControlCode) return NyXDataIteratorImpl::getString();
  const NyUInt32 count = readU16(value(2));
  const NyUInt8* p = value(2 + 2 * count) + 2;
  std::wstring text;
  for (NyUInt32 i = 0; i < count; ++i)
  {
    const NyUInt16 unit = readU16(p + 2 * i);
    if (unit == 0) break;
    text.push_back(static_cast<wchar_t>(unit));
  }
  return NyString(text.c_str());
}

void NyXDataR21IteratorImpl::setString(int code, const NyString& text)
{
  if (code == kControlCode)
  {
    NyXDataIteratorImpl::setString(code, text);
    return;
  }
  const size_t count = static_cast<size_t>(text.getLength());
  if (count > kMaxTextLength) throw NyError(eStringTooLong);
  reserveData(static_cast<NyUInt32>(2 + 2 * count));
  setRestype(code);
  NyUInt8* p = m_pData->data() + m_position + codeSize();
  writeU16(p, static_cast<NyUInt16>(count));
  const wchar_t* chars = text.c_str();
  for (size_t i = 0; i < count; ++i)
    writeU16(p + 2 + 2 * i, static_cast<NyUInt16>(static_cast<NyUInt32>(chars[i]) & 0xFFFF));
}

// ---------------------------------------------------------------------------------------------
// Front end

NyXDataIterator::NyXDataIterator() : m_pImpl(new NyXDataIteratorImpl()) {}

NyXDataIterator::NyXDataIterator(NyXDataIteratorImpl* impl) : m_pImpl(impl) {}

NyXDataIterator::~NyXDataIterator()
{
  if (m_ownsImpl) delete m_pImpl;
}

void NyXDataIterator::start()
{
  m_pImpl->m_position = 0;
  m_pImpl->clearCaches();
}

bool NyXDataIterator::atEnd() const
{
  const NyXDataIteratorImpl* impl = m_pImpl;
  return !impl->m_pData || impl->m_position >= impl->m_pData->size() ||
         impl->m_position >= impl->m_end;
}

void NyXDataIterator::next()
{
  m_pImpl->m_position += m_pImpl->dataSize() + m_pImpl->codeSize();
  m_pImpl->clearCaches();
}

NyUInt32 NyXDataIterator::position() const
{
  return m_pImpl->m_position;
}

void NyXDataIterator::setPosition(NyUInt32 position)
{
  m_pImpl->m_position = position;
  m_pImpl->clearCaches();
}

void NyXDataIterator::removeRange(NyUInt32 from, NyUInt32 to)
{
  NyXDataIteratorImpl::Bytes& data = *m_pImpl->m_pData;
  if (from > to || to > data.size()) throw NyError_InvalidIndex();
  data.erase(data.begin() + from, data.begin() + to);
  setPosition(from);
}

int NyXDataIterator::restype() const
{
  return m_pImpl->restype();
}

bool NyXDataIterator::findCode(int code, bool restart)
{
  if (restart) start();
  while (!atEnd())
  {
    if (restype() == code) return true;
    next();
  }
  return false;
}

bool NyXDataIterator::findString(int code, const NyString& text, bool restart)
{
  bool first = restart;
  while (findCode(code, first))
  {
    first = false;
    if (isText(nyDxfCodeType(code)) && getString().iCompare(text) == 0) return true;
    next();
  }
  return false;
}

NyString NyXDataIterator::getString() const
{
  return m_pImpl->getString();
}
bool NyXDataIterator::getBool() const
{
  return *m_pImpl->value(1) != 0;
}
NyInt8 NyXDataIterator::getInt8() const
{
  return static_cast<NyInt8>(*m_pImpl->value(1));
}
NyInt16 NyXDataIterator::getInt16() const
{
  return readLittle<NyInt16>(m_pImpl->value(2));
}
NyInt32 NyXDataIterator::getInt32() const
{
  return readLittle<NyInt32>(m_pImpl->value(4));
}
NyInt64 NyXDataIterator::getInt64() const
{
  return readLittle<NyInt64>(m_pImpl->value(8));
}
double NyXDataIterator::getDouble() const
{
  return readDouble(m_pImpl->value(8));
}
double NyXDataIterator::getAngle() const
{
  return getDouble();
}
NyGePoint3d NyXDataIterator::getPoint3d() const
{
  const NyUInt8* p = m_pImpl->value(24);
  return NyGePoint3d(readDouble(p), readDouble(p + 8), readDouble(p + 16));
}
void NyXDataIterator::getBinaryChunk(NyBinaryData& bytes) const
{
  const NyUInt32 length = *m_pImpl->value(1);
  const NyUInt8* p = m_pImpl->value(1 + length);
  bytes.resize(length);
  if (length) std::memcpy(bytes.data(), p + 1, length);
}
NyDbHandle NyXDataIterator::getHandle() const
{
  return m_pImpl->getHandle();
}

void NyXDataIterator::setString(int code, const NyString& text)
{
  m_pImpl->setString(code, text);
}

namespace
{
template <class T> void setNumber(NyXDataIteratorImpl* impl, int code, T value)
{
  impl->reserveData(sizeof(T));
  impl->setRestype(code);
  writeLittle(impl->m_pData->data() + impl->m_position + impl->codeSize(), value);
}
} // namespace

void NyXDataIterator::setBool(int code, bool value)
{
  setNumber<NyUInt8>(m_pImpl, code, value ? 1 : 0);
}
void NyXDataIterator::setInt8(int code, NyInt8 value)
{
  setNumber<NyInt8>(m_pImpl, code, value);
}
void NyXDataIterator::setInt16(int code, NyInt16 value)
{
  setNumber<NyInt16>(m_pImpl, code, value);
}
void NyXDataIterator::setInt32(int code, NyInt32 value)
{
  setNumber<NyInt32>(m_pImpl, code, value);
}
void NyXDataIterator::setInt64(int code, NyInt64 value)
{
  setNumber<NyInt64>(m_pImpl, code, value);
}
void NyXDataIterator::setDouble(int code, double value)
{
  m_pImpl->reserveData(8);
  m_pImpl->setRestype(code);
  writeDouble(m_pImpl->m_pData->data() + m_pImpl->m_position + m_pImpl->codeSize(), value);
}
void NyXDataIterator::setAngle(int code, double value)
{
  setDouble(code, value);
}
void NyXDataIterator::setPoint3d(int code, const NyGePoint3d& value)
{
  m_pImpl->reserveData(24);
  m_pImpl->setRestype(code);
  NyUInt8* p = m_pImpl->m_pData->data() + m_pImpl->m_position + m_pImpl->codeSize();
  writeDouble(p, value.x);
  writeDouble(p + 8, value.y);
  writeDouble(p + 16, value.z);
}
void NyXDataIterator::setBinaryChunk(int code, const NyBinaryData& bytes)
{
  // A chunk item holds at most 255 bytes: a longer one is refused rather than cut.
  if (bytes.length() > 255) throw NyError(eInvalidInput);
  const NyUInt32 length = static_cast<NyUInt32>(bytes.length());
  m_pImpl->reserveData(1 + length);
  m_pImpl->setRestype(code);
  NyUInt8* p = m_pImpl->m_pData->data() + m_pImpl->m_position + m_pImpl->codeSize();
  p[0] = static_cast<NyUInt8>(length);
  if (length) std::memcpy(p + 1, bytes.getPtr(), length);
}
void NyXDataIterator::setHandle(int code, const NyDbHandle& handle)
{
  m_pImpl->setHandle(code, handle);
}

NyResBufPtr NyXDataIterator::getCurResbuf(NyRxObject* databaseObject)
{
  const int code = restype();
  NyResBufPtr item = NyResBuf::newRb(code);
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
  case kDxfString:
    item->setString(getString());
    break;
  case kDxfBool:
    item->setBool(getBool());
    break;
  case kDxfInt8:
    item->setInt8(getInt8());
    break;
  case kDxfInt16:
    item->setInt16(getInt16());
    break;
  case kDxfInt32:
    item->setInt32(getInt32());
    break;
  case kDxfReal:
  case kDxfAngle:
    item->setDouble(getDouble());
    break;
  case kDxfPoint:
    item->setPoint3d(getPoint3d());
    break;
  case kDxfBinaryChunk:
  {
    NyBinaryData bytes;
    getBinaryChunk(bytes);
    item->setBinaryChunk(bytes);
    break;
  }
  case kDxfLayerName:
    if (m_pImpl->m_keepLayerHandles)
      item->setHandle(getHandle());
    else
    {
      NyDbDatabase* database = databaseOf(databaseObject);
      NyString name;
      if (database)
      {
        NyDbObjectPtr object = database->getNyDbObjectId(getHandle()).openObject();
        if (const NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get()))
          name = record->getName();
      }
      item->setString(name);
    }
    break;
  case kDxfHandle:
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    item->setHandle(getHandle());
    break;
  case kDxfInt64:
    item->setInt64(getInt64());
    break;
  default:
    // An item without a known form ends the walk: its size cannot be known.
    setPosition(static_cast<NyUInt32>(m_pImpl->m_pData->size()));
    return item;
  }
  next();
  return item;
}

void NyXDataIterator::setCurResbuf(const NyResBuf* item, NyRxObject* databaseObject)
{
  const int code = item->restype();
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
  case kDxfString:
    setString(code, item->getString());
    break;
  case kDxfBool:
    setBool(code, item->getBool());
    break;
  case kDxfInt8:
    setInt8(code, item->getInt8());
    break;
  case kDxfInt16:
    setInt16(code, item->getInt16());
    break;
  case kDxfInt32:
    setInt32(code, item->getInt32());
    break;
  case kDxfReal:
  case kDxfAngle:
    setDouble(code, item->getDouble());
    break;
  case kDxfPoint:
    setPoint3d(code, item->getPoint3d());
    break;
  case kDxfBinaryChunk:
    setBinaryChunk(code, item->getBinaryChunk());
    break;
  case kDxfLayerName:
    if (m_pImpl->m_keepLayerHandles)
      setHandle(code, NyDbHandle(item->getString()));
    else
    {
      NyDbDatabase* database = databaseOf(databaseObject);
      NyDbHandle handle;
      if (database)
      {
        NyDbObjectPtr object = database->getLayerTableId().safeOpenObject();
        if (const NyDbSymbolTable* layers = NyDbSymbolTable::cast(object.get()))
          handle = layers->getAt(item->getString()).getHandle();
      }
      setHandle(code, handle);
    }
    break;
  case kDxfHandle:
    setHandle(code, NyDbHandle(item->getString()));
    break;
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    setHandle(code, item->getHandle());
    break;
  case kDxfInt64:
    setInt64(code, item->getInt64());
    break;
  default:
    return;
  }
  next();
}

namespace
{
NyDbHandle layerHandle(NyDbDatabase* database, const NyString& name)
{
  if (!database) return NyDbHandle();
  NyDbObjectPtr object = database->getLayerTableId().safeOpenObject();
  const NyDbSymbolTable* layers = NyDbSymbolTable::cast(object.get());
  return layers ? layers->getAt(name).getHandle() : NyDbHandle();
}
} // namespace

bool NyXDataIterator::dxfInItem(NyDbDxfFiler* filer)
{
  const int code = filer->nextItem();
  if (code < 1000)
  {
    filer->pushBackItem();
    return false;
  }
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
  case kDxfString:
  {
    NyString text;
    filer->rdString(text);
    setString(code, text);
    break;
  }
  case kDxfBool:
    setBool(code, filer->rdBool());
    break;
  case kDxfInt8:
    setInt8(code, filer->rdInt8());
    break;
  case kDxfInt16:
    setInt16(code, filer->rdInt16());
    break;
  case kDxfInt32:
    setInt32(code, filer->rdInt32());
    break;
  case kDxfReal:
    setDouble(code, filer->rdDouble());
    break;
  case kDxfAngle:
    setAngle(code, filer->rdAngle());
    break;
  case kDxfPoint:
  {
    NyGePoint3d point;
    filer->rdPoint3d(point);
    setPoint3d(code, point);
    break;
  }
  case kDxfBinaryChunk:
  {
    NyBinaryData bytes;
    filer->rdBinaryChunk(bytes);
    setBinaryChunk(code, bytes);
    break;
  }
  case kDxfLayerName:
  {
    NyString name;
    filer->rdString(name);
    setHandle(code, layerHandle(filer->database(), name));
    break;
  }
  case kDxfHandle:
    setHandle(code, filer->rdHandle());
    break;
  case kDxfInt64:
    setInt64(code, filer->rdInt64());
    break;
  default:
    return false;
  }
  next();
  return true;
}

bool NyXDataIterator::dxfOutItem(NyDbDxfFiler* filer)
{
  const int code = restype();
  switch (nyDxfCodeType(code))
  {
  case kDxfName:
    filer->wrName(code, getString());
    break;
  case kDxfString:
    filer->wrString(code, getString());
    break;
  case kDxfBool:
    filer->wrBool(code, getBool());
    break;
  case kDxfInt8:
    filer->wrInt8(code, getInt8());
    break;
  case kDxfInt16:
    filer->wrInt16(code, getInt16());
    break;
  case kDxfInt32:
    filer->wrInt32(code, getInt32());
    break;
  case kDxfReal:
    filer->wrDouble(code, getDouble());
    break;
  case kDxfAngle:
    filer->wrAngle(code, getAngle());
    break;
  case kDxfPoint:
    filer->wrPoint3d(code, getPoint3d());
    break;
  case kDxfBinaryChunk:
  {
    NyBinaryData bytes;
    getBinaryChunk(bytes);
    filer->wrBinaryChunk(code, bytes.getPtr(), static_cast<NyUInt32>(bytes.length()));
    break;
  }
  case kDxfLayerName:
    if (NyDbDatabase* database = filer->database())
    {
      NyDbObjectPtr object = database->getNyDbObjectId(getHandle()).openObject();
      if (const NyDbSymbolTableRecord* record = NyDbSymbolTableRecord::cast(object.get()))
        filer->wrString(code, record->getName());
    }
    break;
  case kDxfHandle:
    filer->wrHandle(code, getHandle());
    break;
  case kDxfInt64:
    filer->wrInt64(code, getInt64());
    break;
  default:
    return false;
  }
  next();
  return true;
}
