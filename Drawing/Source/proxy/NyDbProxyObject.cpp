// NyProxyStuff and NyDbProxyObject: the proxy data block with its DWG and DXF filing, the proxy
// object, and the rules that guard proxies against erasing and cloning.
#include "NyDbProxyObject.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyAuditInfo.h"
#include "NyDbColor.h"
#include "NyDbHostAppServices.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbEntity.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbIdMapping.h"
#include "NyDbProxyEntity.h"
#include "NyDbStub.h"
#include "NyDwgFileStream.h"
#include "NyErrorContextWithId.h"
#include "NyProxyClass.h"
#include "NyProxyDxfFiler.h"
#include "NyResBuf.h"
#include "NyRxRegistry.h"

namespace
{
constexpr int kFirstClassNumber = 500;
// The marker of a wrapper's round-trip data in its "ACAD" extended data (a name files store).
constexpr const wchar_t kProxyRoundTripData[] = L"AcadProxyRoundTripData";
// The built-in row of the proxy object; files of version 25 list the colour object's class under
// that number.
constexpr int kProxyObjectRow = 83;
// Host messages of the audit report of an unknown class number.
constexpr unsigned kMsgInvalid = 554;
constexpr unsigned kMsgClassIdValue = 585;
constexpr unsigned kMsgSkip = 786;

NyUInt32 bytesFor(NyUInt32 bits)
{
  return (bits + 7) / 8;
}

NyDbDatabase* databaseOf(NyDbFiler* filer, const NyDbObject* proxy)
{
  if (filer)
    if (NyDbDatabase* db = filer->database()) return db;
  return proxy ? proxy->impl()->m_pDatabase : nullptr;
}

// The class a file lists under a number (the database's class list from 500 on).
NyRxClass* classOfNumber(NyDbDatabase* db, int number)
{
  if (!db || number < kFirstClassNumber) return nullptr;
  return db->dbImpl()->classAt(number);
}

// The number the database's class list gives a class; -1 when the list does not hold it.
int numberOfClass(NyDbDatabase* db, const NyRxClass* cls)
{
  if (!db || !cls) return -1;
  const NyRxClassesDictionaryImpl& classes = db->dbImpl()->m_classDictionary;
  const NyString name = cls->name();
  if (!classes.has(name)) return -1;
  return kFirstClassNumber + static_cast<int>(classes.idAt(name));
}

// A class by name: the database's class list first (names compare without case), then the
// classes this program registers.
NyRxClass* classOfName(NyDbDatabase* db, const NyString& name)
{
  if (db)
  {
    NyRxObjectPtr found = db->dbImpl()->m_classDictionary.getAt(name);
    if (NyRxClass* cls = NyRxClass::cast(found.get())) return cls;
  }
  return nyClassByName(name);
}

void readBytes(NyDbDwgFiler* filer, NyBinaryData& bytes, NyUInt32 count)
{
  bytes.resize(count);
  if (count) filer->rdBytes(bytes.data(), count);
}

NyDbObjectId readIdOfKind(NyDbDwgFiler* filer, int kind)
{
  switch (kind)
  {
  case kHardPointerRef:
    return filer->rdHardPointerId();
  case kSoftOwnerRef:
    return filer->rdSoftOwnershipId();
  case kHardOwnerRef:
    return filer->rdHardOwnershipId();
  default:
    return filer->rdSoftPointerId();
  }
}

void writeIdOfKind(NyDbDwgFiler* filer, int kind, const NyDbObjectId& id)
{
  switch (kind)
  {
  case kHardPointerRef:
    filer->wrHardPointerId(id);
    break;
  case kSoftOwnerRef:
    filer->wrSoftOwnershipId(id);
    break;
  case kHardOwnerRef:
    filer->wrHardOwnershipId(id);
    break;
  default:
    filer->wrSoftPointerId(id);
    break;
  }
}

// The version words of the proxy header: one packed Int32 up to version 31, Int16 and Int32 after.
void writeVersion(NyDbDwgFiler* filer, int version, NyInt16 dataVersion, NyUInt32 maintVersion)
{
  if (version <= NyDb::kDHL_1027)
    filer->wrInt32(static_cast<NyInt32>((maintVersion << 16) | NyUInt16(dataVersion)));
  else
  {
    filer->wrInt16(dataVersion);
    filer->wrInt32(static_cast<NyInt32>(maintVersion));
  }
}

void readVersion(NyDbDwgFiler* filer, int version, NyInt16& dataVersion, NyUInt32& maintVersion)
{
  if (version <= NyDb::kDHL_1027)
  {
    const NyUInt32 packed = static_cast<NyUInt32>(filer->rdInt32());
    dataVersion = static_cast<NyInt16>(packed & 0xFFFF);
    maintVersion = packed >> 16;
  }
  else
  {
    dataVersion = filer->rdInt16();
    maintVersion = static_cast<NyUInt32>(filer->rdInt32());
  }
}

NyBitData bitsOf(const NyBinaryData& bytes, NyUInt32 bits)
{
  NyBitData data;
  data.setBitLength(bits);
  const NyUInt32 count = std::min<NyUInt32>(bytesFor(bits), bytes.length());
  for (NyUInt32 i = 0; i < count; ++i)
    data[i] = bytes[i];
  return data;
}

void storeBits(const NyBitData& bits, NyBinaryData& bytes, NyUInt32& bitCount)
{
  bitCount = static_cast<NyUInt32>(bits.bitLength());
  bytes.resize(bytesFor(bitCount));
  for (NyUInt32 i = 0; i < bytes.length(); ++i)
    bytes[i] = bits[i];
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The data block

NyProxyStuff::~NyProxyStuff() = default;

bool NyProxyStuff::originalIsEntity() const
{
  const NyRxClass* cls = m_pOriginalClass.get();
  if (!cls) return false;
  if (const NyProxyClass* listed = NyProxyClass::cast(cls)) return listed->isEntity();
  return NyDbEntity::desc() && cls->isDerivedFrom(NyDbEntity::desc());
}

NyUInt32 NyProxyStuff::originalProxyFlags() const
{
  return m_pOriginalClass.isNull() ? 0 : static_cast<NyUInt32>(m_pOriginalClass->proxyFlags());
}

void NyProxyStuff::becomeWrapper()
{
  m_bWrapper = true;
  const wchar_t* name =
      entityImpl() ? NyDbNames::kProxyEntityWrapperClass : NyDbNames::kProxyObjectWrapperClass;
  m_pOriginalClass = nyClassByName(NyString(name));
}

void NyProxyStuff::loadRoundTripData(NyDbObject* proxy)
{
  if (!m_bWrapper && !m_bZombie) return;
  NyResBufPtr chain = proxy->xData(NyString(NyDbNames::kAcad));
  if (chain.isNull()) return;
  // The item before the marker, the marker and the three items of the data.
  NyResBufPtr before, marker;
  for (NyResBufPtr item = chain; !item.isNull(); before = item, item = item->next())
    if (item->restype() == 1000 && item->getString() == NyString(kProxyRoundTripData))
    {
      marker = item;
      break;
    }
  if (marker.isNull() || before.isNull()) return;
  NyResBufPtr number = marker->next();
  NyResBufPtr word = number.isNull() ? NyResBufPtr() : number->next();
  NyResBufPtr form = word.isNull() ? NyResBufPtr() : word->next();
  if (number.isNull() || number->restype() != 1071 || word.isNull() || word->restype() != 1071 ||
      form.isNull() || form->restype() != 1070)
    return;
  NyRxClass* cls = classOfNumber(databaseOf(nullptr, proxy), number->getInt32());
  if (!cls) return;
  const NyUInt32 packed = static_cast<NyUInt32>(word->getInt32());
  m_pOriginalClass = cls;
  m_nDataVersion = static_cast<NyInt16>(packed & 0xFFFF);
  m_nDataMaintVersion = packed >> 16;
  m_bDxfForm = form->getInt16() != 0;
  m_bWrapper = m_bZombie = false;
  // The four items leave the application's data; an application left with its name alone goes.
  before->setNext(form->next().get());
  proxy->impl()->setFlag(NyDbObjectImpl::kModified, true);
  proxy->setXData(chain.get());
  if (proxy->isDBRO()) nyRestoreFromProxy(proxy, nullptr);
}

void NyProxyStuff::prepareSave(NyDbFiler* filer)
{
  m_bWriteAsOriginal = false;
  if (!filer || filer->filerType() != NyDb::kFileFiler) return;
  const bool dxfFiler = NyDbDxfFiler::cast(filer) != nullptr;
  if (dxfFiler != m_bDxfForm) return;
  const int version = filer->dwgVersion();
  m_bWriteAsOriginal =
      version == m_nDataVersion || (m_nDataVersion < version && version < NyDb::kDHL_1500);
}

NyRxClass* NyProxyStuff::classToWrite(NyRxClass* cls) const
{
  return m_bWriteAsOriginal ? m_pOriginalClass.get() : cls;
}

NyResult NyProxyStuff::dwgInData(NyDbDwgFiler* filer, NyDbObject* proxy)
{
  const int version = filer->dwgVersion();
  NyDbDatabase* db = databaseOf(filer, proxy);

  if (filer->filerType() != NyDb::kFileFiler)
  {
    m_bWrapper = filer->rdBool();
    m_bDxfForm = filer->rdBool();
    if (filer->filerType() == NyDb::kUndoFiler)
      m_pOriginalClass = classOfName(db, filer->rdString());
    else if (filer->filerType() != NyDb::kFilerWblockClone)
    {
      NyRxObject* address = static_cast<NyRxObject*>(filer->rdAddress());
      m_pOriginalClass = address ? NyRxClass::cast(address) : nullptr;
    }
    readVersion(filer, version, m_nDataVersion, m_nDataMaintVersion);
    NyUInt32 length = static_cast<NyUInt32>(filer->rdInt32());
    m_nDataBits = static_cast<NyUInt32>(filer->rdInt32());
    readBytes(filer, m_data, length);
    length = static_cast<NyUInt32>(filer->rdInt32());
    m_nStringBits = static_cast<NyUInt32>(filer->rdInt32());
    readBytes(filer, m_strings, length);
    const NyInt32 count = filer->rdInt32();
    m_ids.clear();
    for (NyInt32 i = 0; i < count; ++i)
    {
      NyProxyIdRef ref;
      ref.m_kind = filer->rdUInt8();
      ref.m_id = readIdOfKind(filer, ref.m_kind);
      m_ids.append(ref);
    }
    return eOk;
  }

  if (!m_pOriginalClass.isNull())
  {
    // Read under its own class: the record is the original object's, without a proxy header.
    int maintenance = 0;
    m_nDataVersion = static_cast<NyInt16>(filer->dwgVersion(&maintenance));
    m_nDataMaintVersion = static_cast<NyUInt32>(maintenance);
    m_bDxfForm = false;
  }
  else
  {
    int number = 0;
    if (version <= NyDb::kDHL_1014)
    {
      filer->rdInt32();
      number = filer->rdInt32();
      // Proxy data of these versions is always DXF groups.
      m_bDxfForm = true;
      int maintenance = 0;
      m_nDataVersion = static_cast<NyInt16>(filer->dwgVersion(&maintenance));
      m_nDataMaintVersion = static_cast<NyUInt32>(maintenance);
    }
    else
    {
      number = filer->rdInt32();
      if (version >= NyDb::kDHL_1800a) filer->rdString();
      readVersion(filer, version, m_nDataVersion, m_nDataMaintVersion);
      m_bDxfForm = filer->rdBool();
      if (m_bDxfForm)
      {
        filer->rdInt32();
        filer->rdInt32();
      }
    }
    NyRxClass* cls = classOfNumber(db, number);
    if (!cls && number == kProxyObjectRow && m_nDataVersion == NyDb::kDHL_1800)
      cls = NyDbColor::desc();
    if (!cls) throw NyError(eNoClassId);
    m_pOriginalClass = cls;
  }

  NyDwgStream* data = NyDwgStream::cast(filer);
  if (!data) throw NyError_NotThatKindOfClass(filer->isA(), NyDwgStream::desc());
  NyBitData bits;
  data->rdBits(bits);
  storeBits(bits, m_data, m_nDataBits);
  m_strings.clear();
  m_nStringBits = 0;
  // File streams of a drawing keep strings and references in runs of their own.
  NyDwgFileSplitStream* stream = NyDwgFileSplitStream::cast(filer);
  if (!stream) return eOk;
  if (NyDwgStream* strings = stream->stringStream())
  {
    NyBitData text;
    strings->rdBits(text);
    storeBits(text, m_strings, m_nStringBits);
  }

  // The references of the handle run, to its end; the padding of the record's last byte holds
  // no reference.
  m_ids.clear();
  NyDwgStream* handles = stream->handleStream();
  if (handles && handles != stream)
  {
    while (handles->endBits() > handles->tell() && handles->endBits() - handles->tell() >= 8)
    {
      int kind = 0;
      NyProxyIdRef ref;
      ref.m_id = stream->readHandleRef(&kind);
      ref.m_kind = kind;
      m_ids.append(ref);
    }
  }
  return eOk;
}

void NyProxyStuff::dwgOutData(NyDbDwgFiler* filer, const NyDbObject* proxy)
{
  const int version = filer->dwgVersion();
  NyDbDatabase* db = databaseOf(filer, proxy);

  if (filer->filerType() != NyDb::kFileFiler)
  {
    filer->wrBool(m_bWrapper);
    filer->wrBool(m_bDxfForm);
    if (filer->filerType() == NyDb::kUndoFiler)
      filer->wrString(m_pOriginalClass.isNull() ? NyString() : m_pOriginalClass->name());
    else if (filer->filerType() != NyDb::kFilerWblockClone)
      filer->wrAddress(static_cast<const NyRxObject*>(m_pOriginalClass.get()));
    writeVersion(filer, version, m_nDataVersion, m_nDataMaintVersion);
    filer->wrInt32(static_cast<NyInt32>(m_data.length()));
    filer->wrInt32(static_cast<NyInt32>(m_nDataBits));
    if (m_data.length()) filer->wrBytes(m_data.asArrayPtr(), m_data.length());
    filer->wrInt32(static_cast<NyInt32>(m_strings.length()));
    filer->wrInt32(static_cast<NyInt32>(m_nStringBits));
    if (m_strings.length()) filer->wrBytes(m_strings.asArrayPtr(), m_strings.length());
    filer->wrInt32(static_cast<NyInt32>(m_ids.length()));
    for (const NyProxyIdRef& ref : m_ids)
    {
      filer->wrUInt8(static_cast<NyUInt8>(ref.m_kind));
      writeIdOfKind(filer, ref.m_kind, ref.m_id);
    }
    return;
  }

  if (!m_bWriteAsOriginal)
  {
    const NyInt32 itemId = originalIsEntity() ? kProxyEntityItemId : kProxyObjectItemId;
    const NyInt32 number = numberOfClass(db, m_pOriginalClass.get());
    if (version <= NyDb::kDHL_1014)
    {
      filer->wrInt32(itemId);
      filer->wrInt32(number);
    }
    else
    {
      filer->wrInt32(number);
      if (version >= NyDb::kDHL_1800a)
        filer->wrString(NyString(L"cn:") +
                        (m_pOriginalClass.isNull() ? NyString() : m_pOriginalClass->name()));
      writeVersion(filer, version, m_nDataVersion, m_nDataMaintVersion);
      filer->wrBool(m_bDxfForm);
      if (m_bDxfForm)
      {
        filer->wrInt32(itemId);
        filer->wrInt32(number);
      }
    }
  }

  NyDwgStream* stream = NyDwgStream::cast(filer);
  if (!stream) throw NyError_NotThatKindOfClass(filer->isA(), NyDwgStream::desc());
  NyDwgFileSplitStream* fileStream = NyDwgFileSplitStream::cast(filer);
  const bool separateStrings = m_nStringBits != 0;
  if (m_bDxfForm && (separateStrings ? version <= NyDb::kDHL_1800 : version >= NyDb::kDHL_2100a))
  {
    // The groups are written again in the target's string layout.
    NyStaticRxObject<NyProxy2OrigDxfFiler> source;
    source.openForRead(db, this);
    NyStaticRxObject<NyProxy2ProxyDxfFiler> target;
    target.open(stream);
    while (!source.atEndOfObject())
      target.copyItem(&source);
    target.finish();
    source.finish();
  }
  else
  {
    stream->wrBits(bitsOf(m_data, m_nDataBits));
    if (version >= NyDb::kDHL_2100a && m_nStringBits != 0)
    {
      if (NyDwgStream* strings = fileStream ? fileStream->stringStream() : nullptr)
        strings->wrBits(bitsOf(m_strings, m_nStringBits));
    }
  }
  for (const NyProxyIdRef& ref : m_ids)
    writeIdOfKind(filer, ref.m_kind, ref.m_id);
  m_bWriteAsOriginal = false;
}

NyResult NyProxyStuff::dxfInFields(NyDbDxfFiler* filer, NyDbObject* proxy)
{
  NyResult result = eOk;
  const bool entity = entityImpl() != nullptr;
  if (filer->atSubclassData(
          NyString(entity ? NyDbNames::kProxyEntitySubclass : NyDbNames::kProxyObjectSubclass)) ||
      filer->atSubclassData(
          NyString(entity ? NyDbNames::kZombieEntitySubclass : NyDbNames::kZombieObjectSubclass)))
    result = dxfInData(filer, proxy);
  else
    result = dxfInOriginal(filer);
  if (result == eOk && m_pOriginalClass.isNull()) return eNoClassId;
  return result;
}

NyResult NyProxyStuff::dxfInData(NyDbDxfFiler* filer, NyDbObject* proxy)
{
  NyDbDatabase* db = databaseOf(filer, proxy);
  m_data.clear();
  m_strings.clear();
  m_ids.clear();
  int maintenance = 0;
  m_nDataVersion = static_cast<NyInt16>(filer->dwgVersion(&maintenance));
  m_nDataMaintVersion = static_cast<NyUInt32>(maintenance);

  enum Target
  {
    kNone,
    kGraphics,
    kData,
    kStrings
  } target = kNone;
  NyBinaryData graphics;
  NyUInt64 dataBits = 0, stringBits = 0;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 1:
    {
      NyString name;
      filer->rdString(name);
      NyRxObjectPtr fixedType;
      NyRxClass* cls = classOfName(db, name);
      // A built-in kind this program lacks is named by its class name and listed nowhere.
      if (!cls)
      {
        fixedType = nyProxyClassOfFixedType(name);
        cls = NyRxClass::cast(fixedType.get());
      }
      if (!cls) return eNoClassId;
      m_pOriginalClass = cls;
      break;
    }
    case 91:
    {
      const int number = filer->rdInt32();
      NyRxClass* cls = classOfNumber(db, number);
      if (!cls)
      {
        if (NyAuditInfo* audit = filer->auditInfo())
        {
          NyDbObjectPtr opened = openProxy();
          audit->printError(opened.get(),
                            nyDbHostMessage(db, kMsgClassIdValue, L"Proxy Class Id", number),
                            nyDbHostMessage(db, kMsgInvalid), nyDbHostMessage(db, kMsgSkip));
          audit->errorsFound(1);
          audit->errorsFixed(1);
        }
        return eNoClassId;
      }
      m_pOriginalClass = cls;
      break;
    }
    case 70:
      m_bDxfForm = filer->rdInt16() != 0;
      break;
    case 71:
      m_nDataVersion = filer->rdInt16();
      break;
    case 95:
    {
      const NyUInt32 packed = static_cast<NyUInt32>(filer->rdInt32());
      m_nDataVersion = static_cast<NyInt16>(packed & 0xFFFF);
      m_nDataMaintVersion = packed >> 16;
      break;
    }
    case 97:
      m_nDataMaintVersion = static_cast<NyUInt32>(filer->rdInt32());
      break;
    case 92:
      filer->rdInt32();
      target = kGraphics;
      break;
    case 160:
      filer->rdInt64();
      target = kGraphics;
      break;
    case 93:
      dataBits = static_cast<NyUInt32>(filer->rdInt32());
      target = kData;
      break;
    case 161:
      dataBits = static_cast<NyUInt64>(filer->rdInt64());
      target = kData;
      break;
    case 96:
      stringBits = static_cast<NyUInt32>(filer->rdInt32());
      target = kStrings;
      break;
    case 162:
      stringBits = static_cast<NyUInt64>(filer->rdInt64());
      target = kStrings;
      break;
    case 310:
    case 311:
    {
      NyBinaryData chunk;
      filer->rdBinaryChunk(chunk);
      NyBinaryData* buffer = target == kGraphics  ? &graphics
                             : target == kData    ? &m_data
                             : target == kStrings ? &m_strings
                                                  : nullptr;
      if (buffer) buffer->append(chunk);
      break;
    }
    case 330:
    case 340:
    case 350:
    case 360:
    {
      NyProxyIdRef ref;
      ref.m_id = filer->rdObjectId();
      ref.m_kind = (code - 330) / 10;
      m_ids.append(ref);
      break;
    }
    default:
      break;
    }
  }

  // A bit count never claims more than the bytes that came.
  m_nDataBits = static_cast<NyUInt32>(std::min<NyUInt64>(dataBits, NyUInt64(m_data.length()) * 8));
  m_nStringBits =
      static_cast<NyUInt32>(std::min<NyUInt64>(stringBits, NyUInt64(m_strings.length()) * 8));
  m_data.resize(bytesFor(m_nDataBits));
  m_strings.resize(bytesFor(m_nStringBits));
  takeGraphics(graphics);

  if (m_bDxfForm && !filer->atEndOfObject())
  {
    const int code = filer->nextItem();
    filer->pushBackItem();
    if (code == 100) return dxfInOriginal(filer);
  }
  return eOk;
}

NyResult NyProxyStuff::dxfInOriginal(NyDbDxfFiler* filer)
{
  m_bDxfForm = true;
  int maintenance = 0;
  m_nDataVersion = static_cast<NyInt16>(filer->dwgVersion(&maintenance));
  m_nDataMaintVersion = static_cast<NyUInt32>(maintenance);
  NyStaticRxObject<NyProxy2OrigDxfFiler> capture;
  capture.openForWrite(filer->database(), this);
  while (!filer->atEndOfObject() && !filer->atExtendedData())
    capture.copyItem(filer);
  capture.finish();
  return eOk;
}

void NyProxyStuff::dxfOutData(NyDbDxfFiler* filer, const NyDbObject* proxy)
{
  NyDbDatabase* db = databaseOf(filer, proxy);
  const int version = filer->dwgVersion();
  if (m_bWriteAsOriginal)
  {
    NyStaticRxObject<NyProxy2OrigDxfFiler> source;
    source.openForRead(db, this);
    while (!source.atEndOfObject())
      filer->copyItem(&source);
    source.finish();
    m_bWriteAsOriginal = false;
    return;
  }

  const bool entity = entityImpl() != nullptr;
  if (version >= NyDb::kDHL_1014)
    filer->wrSubclassMarker(
        NyString(entity ? NyDbNames::kProxyEntitySubclass : NyDbNames::kProxyObjectSubclass));
  else
    filer->wrSubclassMarker(
        NyString(entity ? NyDbNames::kZombieEntitySubclass : NyDbNames::kZombieObjectSubclass));
  filer->wrInt32(90, originalIsEntity() ? kProxyEntityItemId : kProxyObjectItemId);
  const int number = numberOfClass(db, m_pOriginalClass.get());
  if (filer->controller() && number >= 0)
    filer->wrInt32(91, number);
  else
    filer->wrString(1, m_pOriginalClass.isNull() ? NyString() : m_pOriginalClass->name());
  if (version >= NyDb::kDHL_1500 && version <= NyDb::kDHL_1027)
    filer->wrInt32(95,
                   static_cast<NyInt32>((m_nDataMaintVersion << 16) | NyUInt16(m_nDataVersion)));
  if (version > NyDb::kDHL_1027)
  {
    filer->wrInt16(71, m_nDataVersion);
    filer->wrInt32(97, static_cast<NyInt32>(m_nDataMaintVersion));
  }
  if (version >= NyDb::kDHL_1500) filer->wrInt16(70, m_bDxfForm ? 1 : 0);

  const bool longSizes = version >= NyDb::kDHL_2400a;
  if (entity)
  {
    NyBinaryData graphics = graphicsForDxf();
    if (graphics.length() < 8)
    {
      // An empty stream: its size and a record count of 0.
      static const NyUInt8 kEmpty[8] = {8, 0, 0, 0, 0, 0, 0, 0};
      graphics.resize(0);
      for (NyUInt8 byte : kEmpty)
        graphics.append(byte);
    }
    if (longSizes)
      filer->wrInt64(160, graphics.length());
    else
      filer->wrInt32(92, static_cast<NyInt32>(graphics.length()));
    filer->wrBinaryChunk(310, graphics.asArrayPtr(), graphics.length());
  }

  if (m_bDxfForm)
  {
    NyStaticRxObject<NyProxy2OrigDxfFiler> source;
    source.openForRead(db, this);
    while (!source.atEndOfObject())
      filer->copyItem(&source);
    source.finish();
  }
  else
  {
    if (version >= NyDb::kDHL_1021 && m_nStringBits != 0)
    {
      if (longSizes)
        filer->wrInt64(162, m_nStringBits);
      else
        filer->wrInt32(96, static_cast<NyInt32>(m_nStringBits));
      filer->wrBinaryChunk(311, m_strings.asArrayPtr(), m_strings.length());
    }
    if (longSizes)
      filer->wrInt64(161, m_nDataBits);
    else
      filer->wrInt32(93, static_cast<NyInt32>(m_nDataBits));
    if (m_nDataBits != 0) filer->wrBinaryChunk(310, m_data.asArrayPtr(), m_data.length());
    for (const NyProxyIdRef& ref : m_ids)
      filer->wrObjectId(330 + 10 * ref.m_kind, ref.m_id);
    if (!m_ids.isEmpty()) filer->wrInt32(94, 0);
  }
  m_bWriteAsOriginal = false;
}

// ---------------------------------------------------------------------------------------------
// Helpers shared with the proxy entity

NyProxyStuff* nyProxyStuffOf(const NyDbObject* object)
{
  if (!object) return nullptr;
  if (NyDbProxyObject::desc() && object->isKindOf(NyDbProxyObject::desc()))
    return static_cast<const NyDbProxyObject*>(object)->proxyStuff();
  if (NyDbProxyEntity::desc() && object->isKindOf(NyDbProxyEntity::desc()))
    return static_cast<const NyDbProxyEntity*>(object)->proxyImpl();
  return nullptr;
}

NyDbObjectPtr nyDbCreateProxyFor(NyRxClass* cls)
{
  if (!cls) return NyDbObjectPtr();
  bool entity = false;
  if (const NyProxyClass* listed = NyProxyClass::cast(cls))
    entity = listed->isEntity();
  else
    entity = NyDbEntity::desc() && cls->isDerivedFrom(NyDbEntity::desc());
  NyRxClass* proxyClass = entity ? NyDbProxyEntity::desc() : NyDbProxyObject::desc();
  if (!proxyClass) return NyDbObjectPtr();
  NyRxObjectPtr made = proxyClass->create();
  NyDbObject* object = NyDbObject::cast(made.get());
  NyProxyStuff* stuff = nyProxyStuffOf(object);
  if (!stuff) return NyDbObjectPtr();
  stuff->m_pOriginalClass = cls;
  return NyDbObjectPtr(object);
}

namespace
{
// The class of a fixed DWG type that this program does not implement, made from the type's
// row; null for a type without one.
NySmartPtr<NyProxyClass> fixedTypeClass(int type)
{
  if (type < 1 || type > NyDbDwgClassMap::kLastFixedType) return NySmartPtr<NyProxyClass>();
  const NyDbDwgClassMap::RowFacts& facts = NyDbDwgClassMap::rowFacts(type);
  if (!facts.className) return NySmartPtr<NyProxyClass>();
  NySmartPtr<NyProxyClass> cls = NyRxObjectImpl<NyProxyClass>::createObject();
  cls->setClassName(NyString(facts.className));
  cls->setDxfName(NyString(facts.dxfName));
  cls->setAppName(nyDbBuiltInClassTable()->appName());
  cls->setDwgVersion(facts.dwgVersion, facts.maintenanceVersion);
  cls->setProxyFlags(static_cast<NyUInt32>(facts.proxyFlags));
  // The fixed types of entities: the drawing entities up to MLINE (the dictionary, 42, is an
  // object), the OLE frame, the lightweight polyline and the hatch.
  const bool entity = (type <= 47 && type != 42) || type == 74 || type == 77 || type == 78;
  cls->setIsEntity(entity);
  return cls;
}
} // namespace

NyRxObjectPtr nyProxyClassOfFixedType(const NyString& className)
{
  for (int type = 1; type <= NyDbDwgClassMap::kLastFixedType; ++type)
  {
    const NyDbDwgClassMap::RowFacts& facts = NyDbDwgClassMap::rowFacts(type);
    if (facts.className && className == NyString(facts.className))
      return NyRxObjectPtr(fixedTypeClass(type).get());
  }
  return NyRxObjectPtr();
}

NyDbObjectPtr nyDbCreateProxyForFixedType(int type)
{
  NySmartPtr<NyProxyClass> cls = fixedTypeClass(type);
  if (cls.isNull()) return NyDbObjectPtr();
  return nyDbCreateProxyFor(cls.get());
}

bool nyProxyMayWblockClone(const NyProxyStuff* stuff, NyDbIdMapping& idMapping)
{
  if (stuff->originalProxyFlags() & kProxyCloningAllowed) return true;
  const int context = idMapping.cloneContext();
  if (context == 3 || context == 4 || context == 6 || context == 9 || context == 10) return true;
  for (NyDbDatabase* db : {idMapping.destinationDatabase(), idMapping.originDatabase()})
    if (db && !db->currentLongTransaction().isNull()) return true;
  return false;
}

void nyProxyThrowCloneRefused(const NyDbObject* proxy, const NyProxyStuff* stuff)
{
  NyString text;
  if (!stuff->m_pOriginalClass.isNull())
    text = stuff->m_pOriginalClass->appName() + NyString(L" - \"") +
           stuff->m_pOriginalClass->name() + NyString(L"\"");
  throw NyError_WithId(eNotAllowedForThisProxy, proxy->objectId(), text);
}

// ---------------------------------------------------------------------------------------------
// The proxy object

NyDbProxyObjectImpl::NyDbProxyObjectImpl()
{
  setFlag(kProxy, true);
}

void NyDbProxyObjectImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                         NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  loadRoundTripData(object);
}

NyDbObjectPtr NyDbProxyObjectImpl::openProxy()
{
  if (m_id.isNull()) return NyDbObjectPtr();
  return m_id.openObject(NyDb::kForRead);
}

namespace
{
NyRxObjectPtr makeProxyObject()
{
  NyDbObject* object = new NyObjectWithImpl<NyDbProxyObject, NyDbProxyObjectImpl>();
  return NyRxObjectPtr(static_cast<NyRxObject*>(object), kNyRxObjAttach);
}
} // namespace

NY_DEFINE_RTTI_MEMBERS(NyDbProxyObject, NyDbObject)
NyRxObjectPtr NyDbProxyObject::pseudoConstructor()
{
  return makeProxyObject();
}
NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(NyDbProxyObject, NyDbObject, kProxyObjectRow,
                                  &NyDbProxyObject::pseudoConstructor)

NyDbProxyObject::NyDbProxyObject() : NyDbObject(new NyDbProxyObjectImpl()) {}

NyDbProxyObject::NyDbProxyObject(NyDbProxyObjectImpl* impl) : NyDbObject(impl) {}

NyProxyStuff* NyDbProxyObject::proxyStuff() const
{
  return static_cast<NyDbProxyObjectImpl*>(impl());
}

NyResult NyDbProxyObject::subErase(bool erasing)
{
  const NyProxyStuff* stuff = proxyStuff();
  if (!(stuff->originalProxyFlags() & kProxyEraseAllowed) && !stuff->m_bForcedErase)
    return eNotAllowedForThisProxy;
  return NyDbObject::subErase(erasing);
}

NyResult NyDbProxyObject::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  return proxyStuff()->dwgInData(filer, this);
}

void NyDbProxyObject::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  proxyStuff()->dwgOutData(filer, this);
}

NyResult NyDbProxyObject::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  return proxyStuff()->dxfInFields(filer, this);
}

void NyDbProxyObject::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  proxyStuff()->dxfOutData(filer, this);
}

int NyDbProxyObject::mergeStyle() const
{
  const NyUInt32 flags = proxyStuff()->originalProxyFlags();
  if (flags & kProxyLineWeightChangeAllowed) return NyDb::kDrcReplace;
  if (flags & kProxyPlotStyleChangeAllowed) return NyDb::kDrcMangleName;
  return NyDb::kDrcIgnore;
}

NyDbObjectPtr NyDbProxyObject::subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                            bool isPrimary) const
{
  const NyProxyStuff* stuff = proxyStuff();
  if (stuff->originalProxyFlags() & kProxyCloningAllowed)
    return NyDbObject::subDeepClone(idMapping, ownerObject, isPrimary);
  const int context = idMapping.cloneContext();
  if (context == 0 || context == 1 || context == 8) return NyDbObjectPtr();
  nyProxyThrowCloneRefused(this, stuff);
}

NyDbObjectPtr NyDbProxyObject::subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                              bool isPrimary) const
{
  if (!nyProxyMayWblockClone(proxyStuff(), idMapping)) nyProxyThrowCloneRefused(this, proxyStuff());
  return NyDbObject::subWblockClone(idMapping, ownerObject, isPrimary);
}

NyString NyDbProxyObject::originalClassName() const
{
  assertReadEnabled();
  const NyProxyStuff* stuff = proxyStuff();
  return stuff->m_pOriginalClass.isNull() ? NyString() : stuff->m_pOriginalClass->name();
}

NyString NyDbProxyObject::originalDxfName() const
{
  assertReadEnabled();
  const NyProxyStuff* stuff = proxyStuff();
  return stuff->m_pOriginalClass.isNull() ? NyString() : stuff->m_pOriginalClass->dxfName();
}

NyString NyDbProxyObject::applicationDescription() const
{
  assertReadEnabled();
  const NyProxyStuff* stuff = proxyStuff();
  return stuff->m_pOriginalClass.isNull() ? NyString() : stuff->m_pOriginalClass->appName();
}

NyUInt32 NyDbProxyObject::proxyFlags() const
{
  assertReadEnabled();
  return proxyStuff()->originalProxyFlags();
}

NyProxyIdRefArray NyDbProxyObject::getReferences() const
{
  assertReadEnabled();
  return proxyStuff()->m_ids;
}
