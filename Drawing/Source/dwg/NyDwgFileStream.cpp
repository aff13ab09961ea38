// NyDwgFileStream and NyDwgFileSplitStream: handle references, record splitting and the data
// size slot of DWG object records.
#include "NyDwgFileStream.h"

#include "NyDbDatabase.h"
#include "NyDbStub.h"
#include "NyDwgFileController.h"
#include "NyError.h"

NY_NO_CONS_DEFINE_MEMBERS(NyDwgFileStream, NyDwgStream)
NY_NO_CONS_DEFINE_MEMBERS(NyDwgFileSplitStream, NyDwgFileStream)

namespace
{
// True when the difference takes no more bytes than the target itself.
bool differenceIsShort(NyUInt64 difference, NyUInt64 target)
{
  while (difference >= 256 && target >= 256)
  {
    difference >>= 8;
    target >>= 8;
  }
  return difference < 256;
}
} // namespace

// NyDwgFileStream

void NyDwgFileStream::report(const NyDbObjectId& id, int kind)
{
  if (auto* owner = dynamic_cast<NyDwgFileController*>(m_pController))
    owner->addReference(id, kind);
}

void NyDwgFileStream::declareReference(const NyDbObjectId& id, int kind)
{
  report(id, kind);
}

NyDbObjectId NyDwgFileStream::idForHandle(NyUInt64 handle) const
{
  if (handle == 0) return NyDbObjectId();
  NyDbDatabase* db = database();
  return db ? db->getNyDbObjectId(NyDbHandle(handle), false) : NyDbObjectId();
}

NyDbObjectId NyDwgFileStream::readHandleRef(int* kind)
{
  NyUInt64 handle;
  NyUInt8 head = rdHandleWithCode(handle);
  if (kind) *kind = (head >> 4) & 3;
  return idForHandle(handle);
}

NyDbObjectId NyDwgFileStream::rdSoftOwnershipId()
{
  int kind;
  NyDbObjectId id = readHandleRef(&kind);
  report(id, kind);
  return id;
}

NyDbObjectId NyDwgFileStream::rdHardOwnershipId()
{
  int kind;
  NyDbObjectId id = readHandleRef(&kind);
  report(id, kind);
  return id;
}

NyDbObjectId NyDwgFileStream::rdHardPointerId()
{
  int kind;
  NyDbObjectId id = readHandleRef(&kind);
  report(id, kind);
  return id;
}

NyDbObjectId NyDwgFileStream::rdSoftPointerId()
{
  return readHandleRef(nullptr);
}

void NyDwgFileStream::attachForRead(NyBinaryData* buffer, NyDbFilerController* controller)
{
  m_pController = controller;
  openRead(buffer);
}

void NyDwgFileStream::attachForReadBits(NyBitData* bits, NyDbFilerController* controller)
{
  m_pController = controller;
  openReadBits(bits);
}

void NyDwgFileStream::attachForWrite(NyBinaryData* buffer, NyDbFilerController* controller)
{
  m_pController = controller;
  openWrite(buffer);
}

// NyDwgFileSplitStream

NyDwgFileSplitStream::NyDwgFileSplitStream() : m_pHandleStream(&m_handles) {}

void NyDwgFileSplitStream::setHandleStreamSeparate(bool separate)
{
  m_pHandleStream = separate ? static_cast<NyDwgStream*>(&m_handles) : this;
}

NyDbObjectId NyDwgFileSplitStream::readHandleRef(int* kind)
{
  NyUInt64 value;
  int code = m_pHandleStream->rdHandleWithCode(value) >> 4;
  NyUInt64 base = m_currentObject.isNull() ? 0 : m_currentObject.getHandle().value();
  NyDbObjectId id;
  switch (code)
  {
  case 2:
  case 3:
  case 4:
  case 5:
    if (kind) *kind = code & 3;
    id = idForHandle(value);
    // An owned object read before its owner learns the owner here.
    if (code <= 3 && !id.isNull() && id.stub()->ownerId().isNull())
      id.stub()->setOwnerId(m_currentObject);
    return id;
  case 6:
    value = base + 1;
    break;
  case 8:
    value = base - 1;
    break;
  case 10:
    value = base + value;
    break;
  case 12:
    value = base - value;
    break;
  default:
    throw NyError(eDwgNeedsRecovery);
  }
  if (kind) *kind = NyDb::kSoftPointer;
  return idForHandle(value);
}

NyDbObjectId NyDwgFileSplitStream::rdSoftOwnershipId()
{
  NyDbObjectId id = readHandleRef(nullptr);
  report(id, NyDb::kHardOwnership);
  return id;
}

NyDbObjectId NyDwgFileSplitStream::rdHardOwnershipId()
{
  NyDbObjectId id = readHandleRef(nullptr);
  report(id, NyDb::kHardOwnership);
  return id;
}

NyDbObjectId NyDwgFileSplitStream::rdHardPointerId()
{
  NyDbObjectId id = readHandleRef(nullptr);
  report(id, NyDb::kHardPointer);
  return id;
}

NyDbObjectId NyDwgFileSplitStream::rdSoftPointerId()
{
  return readHandleRef(nullptr);
}

void NyDwgFileSplitStream::writeRef(NyUInt8 code, const NyDbObjectId& id, bool ownership)
{
  NyUInt64 handle = id.isNull() ? 0 : id.getHandle().value();
  if (ownership)
  {
    if (id.isNull() || id.isErased())
      handle = 0;
    else
      report(id, NyDb::kHardOwnership);
  }
  m_pHandleStream->wrHandleWithCode(code, handle);
}

void NyDwgFileSplitStream::wrSoftOwnershipId(const NyDbObjectId& id)
{
  writeRef(2, id, true);
}
void NyDwgFileSplitStream::wrHardOwnershipId(const NyDbObjectId& id)
{
  writeRef(3, id, true);
}
void NyDwgFileSplitStream::wrSoftPointerId(const NyDbObjectId& id)
{
  writeRef(4, id, false);
}
void NyDwgFileSplitStream::wrHardPointerId(const NyDbObjectId& id)
{
  writeRef(5, id, false);
}

void NyDwgFileSplitStream::writeRelativeRef(NyUInt64 target, NyUInt64 base)
{
  if (target == 0)
  {
    m_pHandleStream->wrHandleWithCode(4, 0);
    return;
  }
  if (base < target)
  {
    NyUInt64 difference = target - base;
    if (difference == 1)
      m_pHandleStream->wrHandleWithCode(6, 0);
    else if (differenceIsShort(difference, target))
      m_pHandleStream->wrHandleWithCode(10, difference);
    else
      m_pHandleStream->wrHandleWithCode(4, target);
    return;
  }
  NyUInt64 difference = base - target;
  if (difference == 1)
    m_pHandleStream->wrHandleWithCode(8, 0);
  else if (differenceIsShort(difference, target))
    m_pHandleStream->wrHandleWithCode(12, difference);
  else
    m_pHandleStream->wrHandleWithCode(4, target);
}

void NyDwgFileSplitStream::attachForRead(NyBinaryData* buffer, NyDbFilerController* controller)
{
  NyDwgFileStream::attachForRead(buffer, controller);
  if (isHandleStreamSeparate()) m_handles.attachForRead(buffer, controller);
}

void NyDwgFileSplitStream::attachForReadBits(NyBitData* bits, NyDbFilerController* controller)
{
  NyDwgFileStream::attachForReadBits(bits, controller);
  if (isHandleStreamSeparate()) m_handles.attachForReadBits(bits, controller);
}

void NyDwgFileSplitStream::attachForWrite(NyBinaryData* buffer, NyDbFilerController* controller)
{
  NyDwgFileStream::attachForWrite(buffer, controller);
  m_pHandleStream = this;
}

void NyDwgFileSplitStream::attachForWriteSplit(NyBinaryData* data, NyBinaryData* handles,
                                               NyDbFilerController* controller)
{
  NyDwgFileStream::attachForWrite(data, controller);
  m_sizeSlotReserved = false;
  m_handles.attachForWrite(handles, controller);
  m_pHandleStream = &m_handles;
}

void NyDwgFileSplitStream::splitHandles()
{
  if (!isHandleStreamSeparate()) return;
  NyUInt64 dataBits = rdRawLong();
  m_handleStart = dataBits;
  setEndBits(dataBits);
  m_handles.seek(static_cast<NyInt64>(dataBits), 0);
}

void NyDwgFileSplitStream::beginSizedData()
{
  m_sizeSlotPos = bitPosition();
  m_sizeSlotReserved = true;
  wrRawLong(0);
}

void NyDwgFileSplitStream::close()
{
  if (isHandleStreamSeparate() && m_writeMode && m_pBuffer)
  {
    NyUInt64 dataEnd = bitPosition();
    // Without a reserved slot the data's first bits are the record's own, not a size.
    if (m_sizeSlotReserved)
    {
      seek(static_cast<NyInt64>(m_sizeSlotPos), 0);
      wrRawLong(static_cast<NyUInt32>(dataEnd));
      seek(static_cast<NyInt64>(dataEnd), 0);
    }
    // The handle run is cut to whole bytes (its last bits zero) and follows the data bits.
    NyBinaryData* handles = m_handles.buffer();
    m_handles.close();
    if (handles && !handles->isEmpty()) wrBytes(handles->getPtr(), handles->length());
    m_handleStart = dataEnd;
    m_dataBits = dataEnd;
  }
  else if (isHandleStreamSeparate())
    m_handles.close();
  m_sizeSlotReserved = false;
  NyDwgFileStream::close();
}

NyDwgStreamPositions NyDwgFileSplitStream::savePositions()
{
  NyDwgStreamPositions positions;
  positions.data = bitPosition();
  positions.handles = m_pHandleStream->bitPosition();
  return positions;
}

void NyDwgFileSplitStream::restorePositions(const NyDwgStreamPositions& positions)
{
  seek(static_cast<NyInt64>(positions.data), 0);
  if (isHandleStreamSeparate()) m_pHandleStream->seek(static_cast<NyInt64>(positions.handles), 0);
}
