// NyResBuf: value storage by type code, the typed accessors, chains, copy and comparison.
#include "NyResBuf.h"

#include "NyCmColor.h"

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeContext.h"
#include "Ge/NyGeVector2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyDbDatabase.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyError.h"
#include "NyRxClass.h"

#include <cmath>

NY_CONS_DEFINE_MEMBERS(NyResBuf, NyRxObject)

namespace
{
bool isDirectIdCode(int code)
{
  return code == NyResBuf::kRtEntName || code == -1 || code == -2;
}
bool isTextKind(int kind)
{
  return kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle;
}
bool isIdKind(int kind)
{
  return kind >= kDxfObjectId && kind <= kDxfHardOwnershipId;
}
bool isValuelessCode(int code)
{
  return code == NyResBuf::kRtNone || code == 5014 || (code >= 5016 && code <= 5019) ||
         code == 5021;
}
} // namespace

NyResBuf::Storage NyResBuf::storageOf(int restype)
{
  if (isDirectIdCode(restype)) return kStoreId;
  if (restype == kRtPickSet || restype == kRtResBuf) return kStoreObject;
  if (restype == kRtColor) return kStoreColor;
  const int kind = nyDxfCodeType(restype);
  if (isTextKind(kind)) return kStoreString;
  if (kind == kDxfPoint) return kStorePoint;
  if (kind == kDxfBinaryChunk) return kStoreBinary;
  return kStoreInline;
}

NyResBuf::NyResBuf() : m_restype(kRtNone)
{
  m_value.u64 = 0;
}

NyResBuf::~NyResBuf()
{
  destroyValue();
  // Release the chain behind this item without recursion: walk on while this pointer holds the
  // only reference, so each released item finds its successor already shared and stops there.
  NyResBufPtr next = m_pNext;
  m_pNext = nullptr;
  while (!next.isNull() && next->numRefs() == 1)
  {
    NyResBufPtr after = next->m_pNext;
    next->m_pNext = nullptr;
    next = after;
  }
}

NyResBufPtr NyResBuf::newRb()
{
  if (!desc()) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = desc()->create();
  return NyResBufPtr(object.get());
}

NyResBufPtr NyResBuf::newRb(int restype)
{
  NyResBufPtr item = newRb();
  item->setRestype(restype);
  return item;
}

void NyResBuf::constructValue()
{
  m_value.u64 = 0;
  switch (storageOf(m_restype))
  {
  case kStoreString:
    m_value.string = new NyString();
    break;
  case kStorePoint:
    m_value.point = new double[3]{0.0, 0.0, 0.0};
    break;
  case kStoreBinary:
    m_value.binary = new NyBinaryData();
    break;
  case kStoreColor:
    m_value.color = new NyCmColor();
    break;
  default:
    break;
  }
}

void NyResBuf::destroyValue()
{
  switch (storageOf(m_restype))
  {
  case kStoreString:
    delete m_value.string;
    break;
  case kStorePoint:
    delete[] m_value.point;
    break;
  case kStoreBinary:
    delete m_value.binary;
    break;
  case kStoreObject:
    if (m_value.object) m_value.object->release();
    break;
  case kStoreColor:
    delete m_value.color;
    break;
  default:
    break;
  }
  m_value.u64 = 0;
}

void NyResBuf::setRestype(int restype)
{
  if (storageOf(restype) != storageOf(m_restype))
  {
    destroyValue();
    m_restype = restype;
    constructValue();
  }
  else
    m_restype = restype;
}

int NyResBuf::kind() const
{
  return nyDxfCodeType(m_restype);
}

void NyResBuf::wrongKind()
{
  throw NyError(eInvalidResBuf);
}

NyString NyResBuf::getString() const
{
  if (!isTextKind(kind()) || isDirectIdCode(m_restype)) wrongKind();
  return *m_value.string;
}

void NyResBuf::setString(const NyString& value)
{
  if (!isTextKind(kind()) || isDirectIdCode(m_restype)) wrongKind();
  *m_value.string = value;
}

bool NyResBuf::getBool() const
{
  switch (kind())
  {
  case kDxfBool:
    return m_value.b;
  case kDxfInt16:
    return m_value.i16 != 0;
  case kDxfInt32:
    return m_value.i32 != 0;
  default:
    wrongKind();
  }
}

void NyResBuf::setBool(bool value)
{
  if (kind() != kDxfBool) wrongKind();
  m_value.u64 = 0;
  m_value.b = value;
}

NyInt8 NyResBuf::getInt8() const
{
  switch (kind())
  {
  case kDxfInt8:
  case kDxfInt16:
    return static_cast<NyInt8>(m_value.i16 & 0xFF);
  case kDxfInt32:
    return static_cast<NyInt8>(m_value.i32 & 0xFF);
  default:
    wrongKind();
  }
}

void NyResBuf::setInt8(NyInt8 value)
{
  if (kind() != kDxfInt8) wrongKind();
  m_value.u64 = 0;
  m_value.i16 = value;
}

NyInt16 NyResBuf::getInt16() const
{
  switch (kind())
  {
  case kDxfBool:
    return m_value.b ? 1 : 0;
  case kDxfInt8:
  case kDxfInt16:
    return m_value.i16;
  case kDxfInt32:
    return static_cast<NyInt16>(m_value.i32 & 0xFFFF);
  default:
    wrongKind();
  }
}

void NyResBuf::setInt16(NyInt16 value)
{
  if (kind() != kDxfInt16) wrongKind();
  m_value.u64 = 0;
  m_value.i16 = value;
}

NyInt32 NyResBuf::getInt32() const
{
  switch (kind())
  {
  case kDxfInt8:
  case kDxfInt16:
    return m_value.i16;
  case kDxfInt32:
    return m_value.i32;
  default:
    wrongKind();
  }
}

void NyResBuf::setInt32(NyInt32 value)
{
  if (kind() != kDxfInt32) wrongKind();
  m_value.u64 = 0;
  m_value.i32 = value;
}

NyInt64 NyResBuf::getInt64() const
{
  switch (kind())
  {
  case kDxfInt8:
  case kDxfInt16:
    return m_value.i16;
  case kDxfInt32:
    return m_value.i32;
  case kDxfInt64:
    return m_value.i64;
  default:
    wrongKind();
  }
}

void NyResBuf::setInt64(NyInt64 value)
{
  if (kind() != kDxfInt64) wrongKind();
  m_value.i64 = value;
}

double NyResBuf::getDouble() const
{
  const int k = kind();
  if (k != kDxfReal && k != kDxfAngle) wrongKind();
  return m_value.d;
}

void NyResBuf::setDouble(double value)
{
  const int k = kind();
  if (k != kDxfReal && k != kDxfAngle) wrongKind();
  m_value.d = value;
}

const NyGePoint3d& NyResBuf::getPoint3d() const
{
  if (kind() != kDxfPoint) throw NyError(eInvalidGroupCode);
  return *reinterpret_cast<const NyGePoint3d*>(m_value.point);
}
const NyGePoint2d& NyResBuf::getPoint2d() const
{
  if (kind() != kDxfPoint) throw NyError(eInvalidGroupCode);
  return *reinterpret_cast<const NyGePoint2d*>(m_value.point);
}
const NyGeVector3d& NyResBuf::getVector3d() const
{
  if (kind() != kDxfPoint) throw NyError(eInvalidGroupCode);
  return *reinterpret_cast<const NyGeVector3d*>(m_value.point);
}
const NyGeVector2d& NyResBuf::getVector2d() const
{
  if (kind() != kDxfPoint) throw NyError(eInvalidGroupCode);
  return *reinterpret_cast<const NyGeVector2d*>(m_value.point);
}

void NyResBuf::setPoint3d(const NyGePoint3d& value)
{
  if (kind() != kDxfPoint) wrongKind();
  m_value.point[0] = value.x;
  m_value.point[1] = value.y;
  m_value.point[2] = value.z;
}
void NyResBuf::setVector3d(const NyGeVector3d& value)
{
  if (kind() != kDxfPoint) wrongKind();
  m_value.point[0] = value.x;
  m_value.point[1] = value.y;
  m_value.point[2] = value.z;
}
void NyResBuf::setPoint2d(const NyGePoint2d& value)
{
  if (kind() != kDxfPoint) wrongKind();
  m_value.point[0] = value.x;
  m_value.point[1] = value.y;
}
void NyResBuf::setVector2d(const NyGeVector2d& value)
{
  if (kind() != kDxfPoint) wrongKind();
  m_value.point[0] = value.x;
  m_value.point[1] = value.y;
}

const NyBinaryData& NyResBuf::getBinaryChunk() const
{
  if (kind() != kDxfBinaryChunk) throw NyError(eInvalidGroupCode);
  return *m_value.binary;
}

void NyResBuf::setBinaryChunk(const NyBinaryData& value)
{
  if (kind() != kDxfBinaryChunk) wrongKind();
  *m_value.binary = value;
}

NyDbHandle NyResBuf::getHandle() const
{
  if (isDirectIdCode(m_restype)) wrongKind();
  const int k = kind();
  if (k == kDxfString || k == kDxfLayerName || k == kDxfHandle) return NyDbHandle(*m_value.string);
  if (isIdKind(k)) return NyDbHandle(m_value.u64);
  wrongKind();
}

void NyResBuf::setHandle(const NyDbHandle& value)
{
  if (isDirectIdCode(m_restype)) wrongKind();
  const int k = kind();
  if (k == kDxfLayerName || k == kDxfHandle)
    *m_value.string = value.ascii();
  else if (isIdKind(k))
    m_value.u64 = value.value();
  else
    wrongKind();
}

NyDbObjectId NyResBuf::getObjectId(NyDbDatabase* database) const
{
  if (isDirectIdCode(m_restype)) return NyDbObjectId(m_value.id);
  const NyDbHandle handle = getHandle();
  if (!database) throw NyError(eNoDatabase);
  return database->getNyDbObjectId(handle);
}

void NyResBuf::setObjectId(const NyDbObjectId& value)
{
  if (isDirectIdCode(m_restype))
    m_value.id = value.stub();
  else
    setHandle(value.getHandle());
}

const NyDbObjectId& NyResBuf::objectIdRef() const
{
  if (!isDirectIdCode(m_restype)) wrongKind();
  return *reinterpret_cast<const NyDbObjectId*>(&m_value.id);
}

NyRxObjectPtr NyResBuf::getPickSet() const
{
  if (m_restype != kRtPickSet) wrongKind();
  return NyRxObjectPtr(m_value.object);
}

void NyResBuf::setPickSet(NyRxObject* value)
{
  if (m_restype != kRtPickSet) wrongKind();
  if (value) value->addRef();
  if (m_value.object) m_value.object->release();
  m_value.object = value;
}

NyCmColor NyResBuf::getColor() const
{
  if (m_restype != kRtColor) wrongKind();
  return *m_value.color;
}

void NyResBuf::setColor(const NyCmColor& value)
{
  if (m_restype != kRtColor) wrongKind();
  *m_value.color = value;
}

NyRxObjectPtr NyResBuf::getResBuf() const
{
  if (m_restype != kRtResBuf) wrongKind();
  return NyRxObjectPtr(m_value.object);
}

void NyResBuf::setResBuf(NyRxObject* value)
{
  if (m_restype != kRtResBuf) wrongKind();
  if (value) value->addRef();
  if (m_value.object) m_value.object->release();
  m_value.object = value;
}

NyResBuf* NyResBuf::setNext(NyResBuf* next)
{
  m_pNext = next;
  return next;
}

NyResBufPtr NyResBuf::last()
{
  NyResBufPtr item(this);
  while (!item->m_pNext.isNull())
    item = item->m_pNext;
  return item;
}

NyResBuf* NyResBuf::insert(NyResBuf* chain)
{
  if (!chain) return nullptr;
  NyResBufPtr keep(chain);
  chain->last()->m_pNext = m_pNext;
  m_pNext = chain;
  return chain;
}

void NyResBuf::copyFrom(const NyRxObject* other)
{
  NyResBufPtr source = NyResBufPtr::cast(other);
  if (source.isNull()) return;
  setRestype(source->m_restype);
  const int code = m_restype;
  if (isValuelessCode(code)) return;
  if (code == kRtResBuf || code == kRtPickSet)
  {
    if (source->m_value.object) source->m_value.object->addRef();
    if (m_value.object) m_value.object->release();
    m_value.object = source->m_value.object;
    return;
  }
  if (isDirectIdCode(code))
  {
    m_value.id = source->m_value.id;
    return;
  }
  if (code == kRtColor)
  {
    *m_value.color = *source->m_value.color;
    return;
  }
  switch (kind())
  {
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
    *m_value.string = *source->m_value.string;
    break;
  case kDxfBool:
  case kDxfInt8:
  case kDxfInt16:
  case kDxfInt32:
  case kDxfInt64:
  case kDxfReal:
  case kDxfAngle:
    m_value.u64 = source->m_value.u64;
    break;
  case kDxfPoint:
    for (int i = 0; i < 3; ++i)
      m_value.point[i] = source->m_value.point[i];
    break;
  case kDxfBinaryChunk:
    *m_value.binary = *source->m_value.binary;
    break;
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    setHandle(source->getHandle());
    break;
  default:
    throw NyError(eInvalidGroupCode);
  }
}

bool NyResBuf::isEqualTo(const NyResBuf* other) const
{
  if (other == this) return true;
  if (!other || other->m_restype != m_restype) return false;
  const int code = m_restype;
  if (code == kRtPickSet || code == kRtResBuf) return m_value.object == other->m_value.object;
  if (isValuelessCode(code) || code == -3) return true;
  if (isDirectIdCode(code)) return m_value.id == other->m_value.id;
  if (code == kRtColor) return *m_value.color == *other->m_value.color;
  switch (kind())
  {
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
  case kDxfHandle:
    return *m_value.string == *other->m_value.string;
  case kDxfBool:
    return m_value.b == other->m_value.b;
  case kDxfInt8:
  case kDxfInt16:
    return m_value.i16 == other->m_value.i16;
  case kDxfInt32:
    return m_value.i32 == other->m_value.i32;
  case kDxfInt64:
    return m_value.i64 == other->m_value.i64;
  case kDxfReal:
  case kDxfAngle:
    return std::fabs(m_value.d - other->m_value.d) <= 1e-10;
  case kDxfPoint:
    return getPoint3d().distanceTo(other->getPoint3d()) <= nyGeDefaultTol.equalPoint();
  case kDxfBinaryChunk:
    return *m_value.binary == *other->m_value.binary;
  case kDxfObjectId:
  case kDxfSoftPointerId:
  case kDxfHardPointerId:
  case kDxfSoftOwnershipId:
  case kDxfHardOwnershipId:
    return m_value.u64 == other->m_value.u64;
  default:
    throw NyError(eInvalidGroupCode);
  }
}

bool NyResBuf::chainsEqual(const NyResBuf* first, const NyResBuf* second)
{
  while (true)
  {
    if (first == second) return true;
    if (!first || !second) return false;
    if (!first->isEqualTo(second)) return false;
    first = first->m_pNext.get();
    second = second->m_pNext.get();
  }
}

NyInt64 nyDbResBufInteger(const NyResBuf* item)
{
  switch (nyDxfCodeType(item->restype()))
  {
  case kDxfBool:
    return item->getBool() ? 1 : 0;
  case kDxfInt8:
    return item->getInt8();
  case kDxfInt16:
    return item->getInt16();
  case kDxfInt32:
    return item->getInt32();
  case kDxfInt64:
    return item->getInt64();
  default:
    throw NyError(eInvalidResBuf);
  }
}

void nyDbDwgOutResBuf(NyDbDwgFiler* filer, const NyResBuf* item)
{
  const int code = item->restype();
  filer->wrInt16(static_cast<NyInt16>(code));
  switch (nyDxfCodeType(code))
  {
  case kDxfNone:
    if (code == NyResBuf::kRtColor) item->getColor().dwgOut(filer);
    break;
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
    filer->wrString(item->getString());
    break;
  case kDxfBool:
    filer->wrBool(item->getBool());
    break;
  case kDxfInt8:
    filer->wrInt8(item->getInt8());
    break;
  case kDxfInt16:
    filer->wrInt16(item->getInt16());
    break;
  case kDxfInt32:
    filer->wrInt32(item->getInt32());
    break;
  case kDxfInt64:
    filer->wrInt64(item->getInt64());
    break;
  case kDxfReal:
  case kDxfAngle:
    filer->wrDouble(item->getDouble());
    break;
  case kDxfPoint:
    filer->wrPoint3d(item->getPoint3d());
    break;
  case kDxfBinaryChunk:
  {
    const NyBinaryData& data = item->getBinaryChunk();
    filer->wrInt32(static_cast<NyInt32>(data.length()));
    if (data.length() != 0) filer->wrBytes(data.getPtr(), data.length());
    break;
  }
  case kDxfObjectId:
    filer->wrDbHandle(item->getHandle());
    break;
  // What an id becomes (a handle, a translated id, a followed clone) is the filer's business.
  case kDxfHandle:
  case kDxfSoftPointerId:
    filer->wrSoftPointerId(item->getObjectId(filer->database()));
    break;
  case kDxfHardPointerId:
    filer->wrHardPointerId(item->getObjectId(filer->database()));
    break;
  case kDxfSoftOwnershipId:
    filer->wrSoftOwnershipId(item->getObjectId(filer->database()));
    break;
  case kDxfHardOwnershipId:
    filer->wrHardOwnershipId(item->getObjectId(filer->database()));
    break;
  default:
    break;
  }
}

NyResBufPtr nyDbDwgInResBuf(NyDbDwgFiler* filer)
{
  const int code = filer->rdInt16();
  NyResBufPtr item = NyResBuf::newRb(code);
  switch (nyDxfCodeType(code))
  {
  case kDxfNone:
    if (code == NyResBuf::kRtColor)
    {
      NyCmColor color;
      color.dwgIn(filer);
      item->setColor(color);
    }
    else if (code < -6 || code > 0)
      throw NyError(eInvalidGroupCode);
    break;
  case kDxfName:
  case kDxfString:
  case kDxfLayerName:
    item->setString(filer->rdString());
    break;
  case kDxfBool:
    item->setBool(filer->rdBool());
    break;
  case kDxfInt8:
    item->setInt8(filer->rdInt8());
    break;
  case kDxfInt16:
    item->setInt16(filer->rdInt16());
    break;
  case kDxfInt32:
    item->setInt32(filer->rdInt32());
    break;
  case kDxfInt64:
    item->setInt64(filer->rdInt64());
    break;
  case kDxfReal:
  case kDxfAngle:
    item->setDouble(filer->rdDouble());
    break;
  case kDxfPoint:
    item->setPoint3d(filer->rdPoint3d());
    break;
  case kDxfBinaryChunk:
  {
    const NyInt32 count = filer->rdInt32();
    if (count < 0) throw NyError(eInvalidInput);
    NyBinaryData data;
    data.resize(static_cast<NyUInt32>(count));
    if (count != 0) filer->rdBytes(data.data(), static_cast<NyUInt32>(count));
    item->setBinaryChunk(data);
    break;
  }
  case kDxfObjectId:
    item->setHandle(filer->rdDbHandle());
    break;
  case kDxfHandle:
  case kDxfSoftPointerId:
    item->setObjectId(filer->rdSoftPointerId());
    break;
  case kDxfHardPointerId:
    item->setObjectId(filer->rdHardPointerId());
    break;
  case kDxfSoftOwnershipId:
    item->setObjectId(filer->rdSoftOwnershipId());
    break;
  case kDxfHardOwnershipId:
    item->setObjectId(filer->rdHardOwnershipId());
    break;
  default:
    break;
  }
  return item;
}
