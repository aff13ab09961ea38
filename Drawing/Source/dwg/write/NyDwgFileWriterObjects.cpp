// NyDwgFileWriter, the objects: one record per object in the order owners name them, the type
// numbers of their classes and the object map of record offsets by handle.
#include "NyDwgFileWriter.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgClassMap.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbObjectImpl.h"
#include "NyDbProxyEntity.h"
#include "NyDbProxyObject.h"
#include "NyDbStub.h"
#include "NyError.h"
#include "NyErrorContextWithId.h"
#include "NyHandleTree.h"
#include "NyStreamWithCrc.h"

namespace
{
constexpr NyUInt16 kRecordCrcSeed = 0xC0C1;
constexpr int kProxyEntityType = 498;
constexpr int kProxyObjectType = 499;
constexpr int kFirstClassNumber = 500;
// Records of these versions open with a modular char of the handle-part size.
constexpr int kHandleSizeVersion = NyDb::kDHL_2400a;
// An object map block holds at most this many entry bytes.
constexpr NyUInt32 kObjectMapBlockLimit = 2032;
// The largest record the formats up to AC1021 take.
constexpr NyUInt64 kMaxRecordSize = 0xFFFFFFF;

int encodeUnsignedModular(NyUInt64 value, NyUInt8* out)
{
  int count = 0;
  do
  {
    NyUInt8 byte = static_cast<NyUInt8>(value & 0x7F);
    value >>= 7;
    if (value) byte |= 0x80;
    out[count++] = byte;
  } while (value);
  return count;
}

// The magnitude in groups of 7 bits; the last byte holds 6 bits and the sign in bit 6.
int encodeSignedModular(NyInt64 value, NyUInt8* out)
{
  const bool negative = value < 0;
  NyUInt64 magnitude = negative ? NyUInt64(0) - static_cast<NyUInt64>(value) : value;
  int count = 0;
  while (magnitude >= 0x40)
  {
    out[count++] = static_cast<NyUInt8>((magnitude & 0x7F) | 0x80);
    magnitude >>= 7;
  }
  out[count++] = static_cast<NyUInt8>(magnitude | (negative ? 0x40 : 0));
  return count;
}

// The class an object is written as: a proxy that goes out unchanged as the object it stands for
// takes that object's class.
const NyRxClass* savedClass(const NyDbObject* object, NyDbDwgFiler* filer)
{
  if (NyProxyStuff* stuff = nyProxyStuffOf(object))
  {
    stuff->prepareSave(filer);
    return stuff->classToWrite(object->isA());
  }
  return object->isA();
}
} // namespace

int NyDwgFileWriter::encodeObjectMapEntry(NyUInt64 previousHandle, NyInt64 previousOffset,
                                          NyUInt64 handle, NyInt64 offset, NyUInt8* out)
{
  const int count = encodeUnsignedModular(handle - previousHandle, out);
  return count + encodeSignedModular(offset - previousOffset, out + count);
}

int NyDwgFileWriter::encodeModularShort(NyUInt64 value, NyUInt8* out)
{
  int count = 0;
  do
  {
    NyUInt16 unit = static_cast<NyUInt16>(value & 0x7FFF);
    value >>= 15;
    if (value) unit |= 0x8000;
    out[count++] = static_cast<NyUInt8>(unit);
    out[count++] = static_cast<NyUInt8>(unit >> 8);
  } while (value);
  return count;
}

int NyDwgFileWriter::dwgClassNumber(const NyRxClass* cls) const
{
  const NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  const int fixed = nyDbBuiltInClassTable()->fixedTypeOf(cls);
  if (fixed == 0)
  {
    if (cls->isDerivedFrom(NyDbProxyEntity::desc())) return kProxyEntityType;
    if (cls->isDerivedFrom(NyDbProxyObject::desc())) return kProxyObjectType;
  }
  else
  {
    // The newest fixed types of each layout's table are class-list classes in older files.
    const int firstListed = m_version <= NyDb::kDHL_1014                                     ? 77
                            : (m_version == NyDb::kDHL_1500 || m_version == NyDb::kDHL_1015) ? 80
                                                                                             : 0;
    if (firstListed == 0 || fixed < firstListed) return fixed;
  }
  if (!impl->m_classDictionary.has(cls->name())) throw NyError_InvalidKey();
  return kFirstClassNumber + static_cast<int>(impl->m_classDictionary.idAt(cls->name()));
}

void NyDwgFileWriter::registerObjectClasses()
{
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  impl->m_pHandleTree->forEach(
      [&](NyDbStub* stub)
      {
        if (!stub || stub->flags(NyDbStub::kDatabaseObject) || stub->flags(NyDbStub::kErased))
          return;
        NyDbObjectId id(stub);
        NyDbObjectPtr object = id.openObject(NyDb::kForRead);
        if (object.isNull()) return;
        // A proxy names the class it stands for in its record, whatever it is written as.
        const NyRxClass* classes[2] = {object->isA(), nullptr};
        if (NyProxyStuff* stuff = nyProxyStuffOf(object.get()))
          classes[1] = stuff->m_pOriginalClass.get();
        for (const NyRxClass* cls : classes)
        {
          if (!cls) continue;
          try
          {
            dwgClassNumber(cls);
          }
          catch (const NyError&)
          {
            impl->m_classDictionary.putAt(cls->name(), const_cast<NyRxClass*>(cls));
          }
        }
      });
}

void NyDwgFileWriter::writeObjects()
{
  objectsStart = static_cast<NyUInt32>(position());
  if (m_version > NyDb::kDHL_1015) wrRawUInt32(0x0DCA);
  while (!m_saveQueue.empty())
  {
    const NyDbObjectId id = m_saveQueue.front();
    m_saveQueue.pop_front();
    if (id.isNull()) break;
    writeObjectRecord(id);
  }
}

void NyDwgFileWriter::writeObjectRecord(const NyDbObjectId& id)
{
  // An erased object (or one that cannot be opened) has no record.
  NyDbObjectPtr object = id.openObject(NyDb::kForRead);
  if (object.isNull()) return;
  if (object->isWriteEnabled()) throw NyError_WithId(eWasOpenForWrite, id);
  const int version = m_version;

  openObjectStream(true);
  NyDwgFileSplitStream& filer = *objectStream();
  filer.setCurrentObject(id);
  filer.writeType(static_cast<NyUInt16>(dwgClassNumber(savedClass(object.get(), &filer))));
  if (version >= NyDb::kDHL_1500 && version <= NyDb::kDHL_1021) filer.beginSizedData();
  filer.wrDbHandle(id.getHandle());
  nyDwgOutFileXData(object->impl(), &filer);
  if (object->isKindOf(NyDbEntity::desc()))
  {
    // Only proxy entities carry the graphics they were read with.
    NyBinaryData graphics;
    if (NyDbProxyEntity* proxy = NyDbProxyEntity::cast(object.get()))
      graphics = proxy->proxyImpl()->m_grData;
    filer.wrBool(!graphics.isEmpty());
    if (!graphics.isEmpty())
    {
      if (version >= kHandleSizeVersion)
        filer.wrInt64(graphics.length());
      else
        filer.wrRawLong(graphics.length());
      filer.wrBytes(graphics.getPtr(), graphics.length());
    }
  }
  if (version <= NyDb::kDHL_1014) filer.beginSizedData();
  object->dwgOutFields(&filer);
  closeObjectStream();

  const NyUInt64 size = m_dataBuffer.length();
  if (version <= kHandleSizeVersion && size > kMaxRecordSize)
    throw NyError_WithId(eDataTooLarge, id);
  const NyUInt64 at = position();
  m_objectMap.emplace(id.getHandle().value(), at);
  seedCrc(kRecordCrcSeed);
  NyUInt8 prefix[24];
  int length = encodeModularShort(size, prefix);
  if (version >= kHandleSizeVersion)
    length += encodeUnsignedModular(size * 8 - filer.handleStart(), prefix + length);
  writeBytes(prefix, static_cast<NyUInt32>(length));
  writeBytes(m_dataBuffer.getPtr(), static_cast<NyUInt32>(size));
  wrRawUInt16(currentCrc());
}

void NyDwgFileWriter::writeObjectMap()
{
  objectMapAddress = static_cast<NyUInt32>(position());
  m_objectMap.emplace(0, 0);
  NyUInt8 block[kObjectMapBlockLimit + 32];
  NyUInt32 used = 0;
  NyUInt64 previousHandle = 0;
  NyInt64 previousOffset = 0;
  for (auto entry = m_objectMap.begin(); entry != m_objectMap.end(); ++entry)
  {
    if (entry->first == 0) continue;
    NyUInt8 encoded[32];
    const NyInt64 offset = static_cast<NyInt64>(entry->second);
    int length =
        encodeObjectMapEntry(previousHandle, previousOffset, entry->first, offset, encoded);
    if (used + length > kObjectMapBlockLimit)
    {
      writeObjectMapBlock(block, used);
      used = 0;
      length = encodeObjectMapEntry(0, 0, entry->first, offset, encoded);
    }
    std::copy(encoded, encoded + length, block + used);
    used += length;
    previousHandle = entry->first;
    previousOffset = offset;
  }
  if (used) writeObjectMapBlock(block, used);
  writeObjectMapBlock(block, 0);
  objectMapSize = static_cast<NyUInt32>(position()) - objectMapAddress;
}

void NyDwgFileWriter::writeObjectMapBlock(const NyUInt8* data, NyUInt32 length)
{
  seedCrc(kRecordCrcSeed);
  writeRawUInt8(static_cast<NyUInt8>((length + 2) >> 8));
  writeRawUInt8(static_cast<NyUInt8>((length + 2) & 0xFF));
  writeBytes(data, length);
  const NyUInt16 crc = currentCrc();
  writeRawUInt8(static_cast<NyUInt8>(crc >> 8));
  writeRawUInt8(static_cast<NyUInt8>(crc & 0xFF));
}
