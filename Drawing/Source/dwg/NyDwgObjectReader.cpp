// NyDwgInController, reading one object record: fetching and checking the record, making the
// object of its class (or a proxy when the class asks for one) and reading its data.
#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbHostAppServices.h"
#include "NyDbObjectImpl.h"
#include "NyDbProxyEntity.h"
#include "NyDbStub.h"
#include "NyDwgFileController.h"
#include "NyDwgFileStream.h"
#include "NyError.h"
#include "NyErrorContextWithId.h"
#include "NyProxyClass.h"
#include "NyRxRegistry.h"
#include "NyStreamWithCrc.h"

namespace
{
constexpr NyUInt16 kRecordCrcSeed = 0xC0C1;
// Records of version 28 and later: size words and the handle-data size.
constexpr int kSplitSizeVersion = 28;

// Message codes of the audit reports.
enum : unsigned
{
  kMsgNullObjectId = 21,
  kMsgDwgFile = 506,
  kMsgRemoved = 573,
  kMsgSkip = 786,
  kMsgResize = 812,
  kMsgInvalidOffset = 822,
  kMsgInvalidSize = 824
};

void report(NyAuditInfo* audit, NyDbDatabase* db, const NyString& value, unsigned defaultValue,
            bool fixed)
{
  audit->errorsFound(1);
  if (fixed) audit->errorsFixed(1);
  audit->printError(nyDbHostMessage(db, kMsgDwgFile), value, NyString(),
                    nyDbHostMessage(db, defaultValue));
}

void warnHost(NyDbDatabase* db, const NyString& text)
{
  if (NyDbHostAppServices* services = nyDbAppServicesOf(db)) services->warning(text);
}

// A new instance of the class as a database object; null when the class makes none (abstract
// classes refuse to make one).
NyDbObjectPtr instanceOf(NyRxClass* cls)
{
  if (!cls) return NyDbObjectPtr();
  NyRxObjectPtr made;
  try
  {
    made = cls->create();
  }
  catch (const NyError&)
  {
    return NyDbObjectPtr();
  }
  return NyDbObjectPtr(NyDbObject::cast(made.get()));
}

bool multithreadedPass(NyDbDatabase* db)
{
  return db && db->dbImpl()->m_multithreadedLoading != 0;
}
} // namespace

NyDwgInController::~NyDwgInController()
{
  for (NyBinaryData* buffer : m_objectBuffers)
    delete buffer;
}

NyBinaryData& NyDwgInController::objectBuffer(NyUInt32 depth)
{
  while (m_objectBuffers.size() <= depth)
    m_objectBuffers.push_back(new NyBinaryData());
  return *m_objectBuffers[depth];
}

NyDbObjectPtr NyDwgInController::loadObjectAt(NyDwgFileSplitStream& stream, NyUInt32 address)
{
  NyDbDatabase* db = database();
  NyAuditInfo* audit = auditInfo();
  if (address >= objectMapAddress)
  {
    if (audit)
      report(audit, db, nyDbHostMessage(db, kMsgInvalidOffset, L"Unknown", address), kMsgResize,
             false);
    return NyDbObjectPtr();
  }

  NyBinaryData& buffer = objectBuffer(m_nestingDepth);
  ++m_nestingDepth;
  struct LeaveDepth
  {
    NyUInt32& depth;
    ~LeaveDepth() { --depth; }
  } leave{m_nestingDepth};

  NyDbObjectPtr object;
  stream.setCurrentObject(NyDbObjectId());
  try
  {
    NyStreamBuf* file = currentStream();
    file->seek(address, 0);
    NyStreamWithCrc16* crc = dynamic_cast<NyStreamWithCrc16*>(file);
    if (crc) crc->crc = kRecordCrcSeed;
    const int version = dwgVersion();
    NyUInt64 size = 0;
    rdModularShort(file, size, version >= kSplitSizeVersion ? 5 : 2);
    const NyUInt64 length = file->length();
    const NyUInt64 position = file->tell();
    const NyUInt64 remaining = length > position ? length - position : 0;
    if (size > remaining)
    {
      if (!audit) throw NyError(eDwgNeedsRecovery);
      report(audit, db, nyDbHostMessage(db, kMsgInvalidSize, address, static_cast<int>(size)),
             kMsgResize, false);
      size = remaining >= 2 ? remaining - 2 : 0;
    }
    NyUInt64 handleBits = 0;
    if (version >= kSplitSizeVersion)
    {
      rdModularUInt64(handleBits);
      if (handleBits > size * 8) throw NyError(eDwgObjectImproperlyRead);
    }
    buffer.resize(static_cast<NyUInt32>(size));
    if (size) file->getBytes(buffer.data(), static_cast<NyUInt32>(size));
    NyUInt8 storedCrc[2];
    file->getBytes(storedCrc, 2);
    if (crc && crc->crc != 0) throw NyError(eDwgCRCError);

    stream.attachForRead(&buffer, this);
    if (version >= kSplitSizeVersion)
    {
      stream.setHandleStart(size * 8 - handleBits);
      stream.splitHandles();
    }
    readObject(stream, object);
    stream.close();
  }
  catch (const NyError& error)
  {
    // The half-read object leaves its id.
    object = nullptr;
    NyDbStub* stub = stream.currentObject().stub();
    if (stub && stub->slot() && !stub->holdsResolver()) stub->releaseSlot();
    if (!audit) throw;
    report(audit, db, error.description(), kMsgRemoved, true);
  }
  stepProgress();
  return object;
}

NyResult NyDwgInController::readObject(NyDwgFileSplitStream& stream, NyDbObjectPtr& result)
{
  result = nullptr;
  NyDbDatabase* db = database();
  NyAuditInfo* audit = auditInfo();
  const int version = dwgVersion();

  const int type = stream.readType();
  if (version >= NyDb::kDHL_1500 && version <= NyDb::kDHL_1021) stream.splitHandles();
  const NyDbObjectId id = stream.idForHandle(stream.rdDbHandle().value());
  if (id.isNull())
  {
    const NyString text = nyDbHostMessage(db, kMsgNullObjectId);
    if (audit)
      report(audit, db, text, kMsgSkip, true);
    else
      warnHost(db, text);
    return eNullObjectId;
  }
  stream.setCurrentObject(id);

  NyRxClass* cls = classForType(type);
  NyDbObjectPtr object = instanceOf(cls);
  // A class the program does not implement: a proxy keeps the record.
  if (object.isNull() && NyProxyClass::cast(cls)) object = nyDbCreateProxyFor(cls);
  if (object.isNull() && !cls) object = nyDbCreateProxyForFixedType(type);
  if (object.isNull())
  {
    // Types 54 and 55 stand for objects that some files store and no class reads.
    if (type == 54 || type == 55) return eNullObjectId;
    throw NyError(eDwgNeedsRecovery);
  }

  NyDbStub* stub = id.stub();
  stub->attachObject(object.get());
  stub->setFlags(0, NyDbStub::kUnloaded);
  const NyDwgStreamPositions positions = stream.savePositions();

  auto readAs = [&](NyDbObject* target, NyRxClass* targetClass)
  {
    try
    {
      return readObjectBody(target, stream);
    }
    catch (const NyError& cause)
    {
      // The half-read object leaves its id first, so that letting it go notifies nobody.
      stub->releaseSlot();
      NyError_WithId error(eDwgObjectImproperlyRead, id,
                           targetClass ? targetClass->name() : NyString());
      error.setPreviousError(cause);
      throw error;
    }
  };
  NyResult status = readAs(object.get(), cls);

  if (status == eMakeMeProxy)
  {
    // A multithreaded pass leaves the object to be read again on the calling thread.
    if (multithreadedPass(db)) return eWrongObjectType;
    const bool entity = object->isKindOf(NyDbEntity::desc());
    NyRxDictionaryPtr classes = nyRxClassDictionary();
    NyRxObjectPtr found;
    if (classes)
      found = classes->getAt(entity ? NyDbNames::kProxyEntityClass : NyDbNames::kProxyObjectClass);
    NyRxClass* proxyClass = static_cast<NyRxClass*>(found.get());
    NyDbObjectPtr proxy = instanceOf(proxyClass);
    if (proxy.isNull()) throw NyError(eNotThatKindOfClass);
    // The proxy reads the record as its own class wrote it.
    if (NyProxyStuff* stuff = nyProxyStuffOf(proxy.get())) stuff->m_pOriginalClass = cls;
    // The proxy takes the object's place and reads the same record bits from the common data on;
    // the first object leaves its id before it goes, so that it goes quietly.
    stub->releaseSlot();
    stub->attachObject(proxy.get());
    stream.restorePositions(positions);
    object = proxy;
    cls = proxyClass;
    status = readAs(object.get(), cls);
  }

  if (status != eOk)
  {
    // The class read what it could: the host hears of it and the object stays.
    warnHost(db, NyError_WithId(status, id, cls ? cls->name() : NyString()).description());
    if (!stub->flags(NyDbStub::kPermanentlyErased)) result = object;
    return eOk;
  }

  result = object;
  if (!multithreadedPass(db)) object->impl()->composeForLoad(object.get(), 0, version, audit);

  // Data of the record that the object did not read.
  bool unread = stream.tell() != stream.endBits();
  if (NyDwgStream* text = stream.stringStream()) unread = unread || text->tell() != text->endBits();
  NyDwgStream* handles = stream.handleStream();
  if (handles != &stream && handles->tell() < handles->endBits() &&
      handles->endBits() - handles->tell() >= 8)
    unread = true;
  if (unread) m_improperlyRead.append(id);
  return eOk;
}

NyResult NyDwgInController::readObjectBody(NyDbObject* object, NyDwgFileSplitStream& stream)
{
  const int version = dwgVersion();
  nyDwgInFileXData(object->impl(), &stream);
  if (object->isKindOf(NyDbEntity::desc()) && stream.rdBool())
  {
    // Stored graphics: only proxy entities keep them.
    const NyUInt64 size =
        version >= kSplitSizeVersion ? static_cast<NyUInt64>(stream.rdInt64()) : stream.rdRawLong();
    const NyUInt64 left = stream.endBits() > stream.tell() ? stream.endBits() - stream.tell() : 0;
    if (size > left / 8) throw NyError(eDwgObjectImproperlyRead);
    NyBinaryData graphics;
    graphics.resize(static_cast<NyUInt32>(size));
    if (size) stream.rdBytes(graphics.data(), static_cast<NyUInt32>(size));
    nyDbKeepProxyGraphics(object, graphics);
  }
  if (version <= NyDb::kDHL_1014) stream.splitHandles();
  return object->dwgInFields(&stream);
}
