// NyDwgFileController and NyDwgInController: section directory, information-section texts,
// preview block, modular integers of the object map and arrowhead names of old headers.
#include "NyDwgFileController.h"

#include "NyCodePage.h"
#include "NyDbArrowheads.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgClassMap.h"
#include "NyDbFileNames.h"
#include "NyRxRegistry.h"
#include "NyDbDwgFiler.h"
#include "NyError.h"

#include <cstring>

namespace
{
constexpr int kFirstClassNumber = 500;
constexpr int kProxyEntityType = 498;
constexpr int kProxyObjectType = 499;

// The controllers are abstract: creating one by class name gives nothing.
NyRxObjectPtr noObject()
{
  return NyRxObjectPtr();
}
} // namespace

NY_DEFINE_MEMBERS2(NyDwgFileController, NyDbFilerController, &noObject, 0, 0, 0, L"", L"", 0)
NY_DEFINE_MEMBERS2(NyDwgInController, NyDwgFileController, &noObject, 0, 0, 0, L"", L"", 0)

NyDwgFileController::NyDwgFileController()
{
  NyDwgFileSectionsInfo* info = this;
  std::memset(info, 0, sizeof(NyDwgFileSectionsInfo));
}

NyDwgFileController::~NyDwgFileController() = default;

int NyDwgFileController::dwgVersion(int* maintenanceVersion) const
{
  if (maintenanceVersion) *maintenanceVersion = m_maintenanceVersion;
  return m_version;
}

void NyDwgFileController::setStream(NyStreamBuf* stream)
{
  if (m_pStream.get() == stream) return;
  m_pStream = stream;
}

NyStreamBuf* NyDwgFileController::currentStream() const
{
  if (!m_pStream) throw NyError(eNotApplicable);
  return m_pStream.get();
}

void NyDwgFileController::checkRemaining(NyUInt64 count) const
{
  NyStreamBuf* stream = currentStream();
  NyUInt64 length = stream->length();
  NyUInt64 position = stream->tell();
  if (position > length || length - position < count) throw NyError(eEndOfFile);
}

NyUInt16 NyDwgFileController::rdRawUInt16()
{
  NyUInt8 bytes[2];
  currentStream()->getBytes(bytes, 2);
  return static_cast<NyUInt16>(bytes[0] | (bytes[1] << 8));
}

NyUInt32 NyDwgFileController::rdRawUInt32()
{
  NyUInt8 bytes[4];
  currentStream()->getBytes(bytes, 4);
  return NyUInt32(bytes[0]) | (NyUInt32(bytes[1]) << 8) | (NyUInt32(bytes[2]) << 16) |
         (NyUInt32(bytes[3]) << 24);
}

void NyDwgFileController::wrRawUInt16(NyUInt16 value)
{
  NyUInt8 bytes[2] = {NyUInt8(value), NyUInt8(value >> 8)};
  currentStream()->putBytes(bytes, 2);
}

void NyDwgFileController::wrRawUInt32(NyUInt32 value)
{
  NyUInt8 bytes[4] = {NyUInt8(value), NyUInt8(value >> 8), NyUInt8(value >> 16),
                      NyUInt8(value >> 24)};
  currentStream()->putBytes(bytes, 4);
}

NyString NyDwgFileController::rdString16()
{
  NyInt16 count = static_cast<NyInt16>(rdRawUInt16());
  if (count < 0) throw NyError(eDwgObjectImproperlyRead);
  if (count == 0) return NyString();
  std::vector<char> bytes(count);
  currentStream()->getBytes(bytes.data(), count);
  NyCodePageId codePage =
      m_pDatabase ? static_cast<NyCodePageId>(m_pDatabase->getDWGCODEPAGE()) : nySystemCodePage();
  // The count includes the terminating zero; a text may also stop earlier at a zero byte.
  int length = static_cast<int>(strnlen(bytes.data(), count - 1));
  return NyString(bytes.data(), length, codePage);
}

NyString NyDwgFileController::rdString32()
{
  NyInt32 count = static_cast<NyInt32>(rdRawUInt32());
  if (count < 0) throw NyError(eDwgObjectImproperlyRead);
  if (count == 0) return NyString();
  checkRemaining(static_cast<NyUInt64>(count));
  std::vector<char> bytes(count);
  currentStream()->getBytes(bytes.data(), count);
  return NyString(NyAnsiString(bytes.data(), count));
}

void NyDwgFileController::wrString16(const NyString& text)
{
  const char* narrow = text;
  int length = text.getAnsiLength();
  if (length > 0x7FFE) throw NyError(eStringTooLong);
  wrRawUInt16(static_cast<NyUInt16>(length + 1));
  if (length) currentStream()->putBytes(narrow, static_cast<NyUInt32>(length));
  currentStream()->putByte(0);
}

void NyDwgFileController::wrString32(const NyString& text)
{
  const char* narrow = text;
  int length = text.getAnsiLength();
  wrRawUInt32(static_cast<NyUInt32>(length));
  if (length) currentStream()->putBytes(narrow, static_cast<NyUInt32>(length));
}

NyRxClass* NyDwgFileController::classForType(int type) const
{
  if (type == 0) throw NyError(eInvalidInput);
  if (type >= kFirstClassNumber)
    return m_pDatabase ? m_pDatabase->dbImpl()->classAt(type) : nullptr;
  int maintenance = 0;
  const int version = dwgVersion(&maintenance);
  if (type <= NyDbDwgClassMap::kLastFixedType || (type == NyDbDwgClassMap::kLastFixedType + 1 &&
                                                  version == NyDb::kDHL_1800 && maintenance == 0))
    return nyDbBuiltInClassTable()->registeredSlot(static_cast<NyUInt16>(type));
  if (type == kProxyEntityType || type == kProxyObjectType)
  {
    NyRxDictionaryPtr classes = nyRxClassDictionary();
    if (!classes) return nullptr;
    NyRxObjectPtr found = classes->getAt(type == kProxyEntityType ? NyDbNames::kProxyEntityClass
                                                                  : NyDbNames::kProxyObjectClass);
    return static_cast<NyRxClass*>(found.get());
  }
  throw NyError(eDwgNeedsRecovery);
}

void NyDwgFileController::addReference(const NyDbObjectId& id, int kind)
{
  m_references.emplace_back(id, kind);
}

// Reading side.

int NyDwgInController::rdModularUInt64(NyUInt64& value)
{
  NyStreamBuf* stream = currentStream();
  value = 0;
  int shift = 0;
  int count = 1;
  for (;;)
  {
    NyUInt8 byte = stream->getByte();
    if (shift < 64) value |= NyUInt64(byte & 0x7F) << shift;
    shift += 7;
    if (!(byte & 0x80)) return count;
    if (shift >= 70) throw NyError(eDwgNeedsRecovery);
    ++count;
  }
}

int NyDwgInController::rdModularInt32(NyInt32& value)
{
  NyStreamBuf* stream = currentStream();
  NyUInt64 bits = 0;
  int shift = 0;
  int count = 1;
  for (;;)
  {
    NyUInt8 byte = stream->getByte();
    if ((byte & 0xC0) == 0x40)
    {
      // The last byte of a negative number: six value bits, bit 6 is the sign.
      bits |= NyUInt64(byte & 0x3F) << shift;
      value = -static_cast<NyInt32>(static_cast<NyUInt32>(bits));
      return count;
    }
    bits |= NyUInt64(byte & 0x7F) << shift;
    shift += 7;
    if (!(byte & 0x80))
    {
      value = static_cast<NyInt32>(static_cast<NyUInt32>(bits));
      return count;
    }
    if (shift >= 42) throw NyError(eDwgNeedsRecovery);
    ++count;
  }
}

void NyDwgInController::readToBuffer(NyUInt32 count)
{
  NyStreamBuf* stream = currentStream();
  NyUInt64 length = stream->length();
  NyUInt64 position = stream->tell();
  if (position > length || length - position < count) throw NyError(eInvalidInput);
  m_buffer.resize(count);
  if (count) stream->getBytes(m_buffer.data(), count);
}

void NyDwgInController::readPreview(NyDwgPreviewRecord& record)
{
  NyBinaryData* arrays[4] = {&record.header, &record.bmp, &record.wmf, &record.png};
  for (NyBinaryData* array : arrays)
    array->clear();

  NyStreamBuf* stream = currentStream();
  // The 16-byte start sentinel is not checked.
  stream->seek(NyInt64(previewAddress) + 16, 0);
  rdRawUInt32(); // overall size, not needed
  NyUInt8 entries = stream->getByte();
  if (entries < 1 || entries > 3) return;

  NyUInt32 starts[4] = {0, 0, 0, 0};
  bool named[4] = {false, false, false, false};
  const NyUInt64 streamLength = stream->length();
  for (int entry = 0; entry < entries; ++entry)
  {
    int index;
    switch (stream->getByte())
    {
    case 1:
      index = 0;
      break;
    case 2:
      index = 1;
      break;
    case 3:
      index = 2;
      break;
    case 6:
      index = 3;
      break;
    default:
      // An unknown entry ends the block before any picture is read.
      return;
    }
    if (named[index])
    {
      stream->seek(8, 1);
      continue;
    }
    named[index] = true;
    starts[index] = rdRawUInt32();
    NyUInt32 size = rdRawUInt32();
    // A picture cannot be larger than the file that holds it.
    if (size > streamLength) throw NyError(eEndOfFile);
    arrays[index]->resize(size);
  }
  for (int index = 0; index < 4; ++index)
  {
    NyBinaryData& array = *arrays[index];
    if (array.isEmpty()) continue;
    stream->seek(starts[index], 0);
    stream->getBytes(array.data(), array.length());
  }
}

void NyDwgInController::loadPreview(NyDwgPreviewRecord& record)
{
  currentStream()->seek(13, 0);
  previewAddress = rdRawUInt32();
  readPreview(record);
}

void NyDwgInController::applyArrowheadNames(NyDbDatabase* database)
{
  for (int i = 0; i < 3; ++i)
  {
    const NyString& name = m_arrowheadNames[i];
    if (name.isEmpty() || name == L".") continue;
    NyDbObjectId block = nyDbArrowheadBlockId(name, database);
    switch (i)
    {
    case 0:
      database->setDIMBLK(block);
      break;
    case 1:
      database->setDIMBLK1(block);
      break;
    default:
      database->setDIMBLK2(block);
      break;
    }
  }
}

int rdModularShort(NyStreamBuf* stream, NyUInt64& value, int maxWords)
{
  value = 0;
  for (int word = 0; word < maxWords; ++word)
  {
    NyUInt8 bytes[2];
    stream->getBytes(bytes, 2);
    const NyUInt64 bits = NyUInt64(bytes[0]) | (NyUInt64(bytes[1]) << 8);
    value |= (bits & 0x7FFF) << (15 * word);
    if (!(bits & 0x8000)) return word + 1;
  }
  return maxWords;
}

void rdHandleBytes(NyDbDwgFiler* stream, NyUInt8& code, NyUInt64& value)
{
  NyUInt8 counter = stream->rdUInt8();
  code = stream->rdUInt8();
  value = 0;
  for (NyUInt8 i = 0; i < counter; ++i)
    value = (value << 8) | stream->rdUInt8();
}

NyUInt16 nyDwgFileHeaderCrcMask(NyUInt32 records)
{
  switch (records)
  {
  case 3:
    return 0xA598;
  case 4:
    return 0x8101;
  case 5:
    return 0x3CC4;
  case 6:
    return 0x8461;
  default:
    return 0;
  }
}
