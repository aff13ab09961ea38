// NyDwgFileWriter: the R13 to R15 file layout (file header, locators, aux header, preview, header
// variables, classes, free space, second header, template) around the object records.
#include "NyDwgFileWriter.h"

#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDwgClasses.h"
#include "NyDwgR18FileWriter.h"
#include "NyDwgR21FileWriter.h"
#include "NyDwgStream.h"
#include "NyError.h"
#include "NyHandleTree.h"
#include "NyStreamWithCrc.h"

#include <cstring>
#include <string>
#include <vector>

NY_CONS_DEFINE_MEMBERS(NyDwgFileWriter, NyDwgFileController)

namespace
{
typedef NyUInt8 Sentinel[16];

const Sentinel kFileHeaderEnd = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                 0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
const Sentinel kHeaderStart = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                               0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
const Sentinel kClassesStart = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
const Sentinel kPreviewStart = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
const Sentinel kSecondHeaderStart = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                     0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};

constexpr NyUInt16 kSectionCrcSeed = 0xC0C1;
// The fixed part of the file header ends at offset 0x19; each locator record takes 9 bytes.
constexpr NyUInt32 kFileHeaderFixedSize = 0x19;
constexpr NyUInt32 kLocatorRecordSize = 9;

// Every end sentinel is the complement of its start sentinel.
void complement(const NyUInt8* start, NyUInt8* end)
{
  for (int i = 0; i < 16; ++i)
    end[i] = static_cast<NyUInt8>(~start[i]);
}

void putUInt16(NyUInt8* out, NyUInt16 value)
{
  out[0] = static_cast<NyUInt8>(value);
  out[1] = static_cast<NyUInt8>(value >> 8);
}

void putUInt32(NyUInt8* out, NyUInt32 value)
{
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<NyUInt8>(value >> (8 * i));
}

// The number of significant bytes of a handle (0 for handle 0).
int handleByteCount(NyUInt64 handle)
{
  int count = 0;
  while (handle)
  {
    ++count;
    handle >>= 8;
  }
  return count;
}
} // namespace

NyDwgFileWriter::NyDwgFileWriter() = default;

NyDwgFileWriter::~NyDwgFileWriter() = default;

// ---------------------------------------------------------------------------------------------
// Output helpers

NyUInt64 NyDwgFileWriter::position() const
{
  return currentStream()->tell();
}

void NyDwgFileWriter::writeBytes(const void* bytes, NyUInt32 count)
{
  if (count) currentStream()->putBytes(bytes, count);
}

void NyDwgFileWriter::writeRawUInt8(NyUInt8 value)
{
  currentStream()->putByte(value);
}

void NyDwgFileWriter::seedCrc(NyUInt16 value)
{
  if (NyStreamWithCrc16* crc = NyStreamWithCrc16::cast(stream())) crc->crc = value;
}

NyUInt16 NyDwgFileWriter::currentCrc() const
{
  NyStreamWithCrc16* crc = NyStreamWithCrc16::cast(stream());
  return crc ? crc->crc : 0;
}

void NyDwgFileWriter::patchAddress(NyUInt64& at, NyUInt32 value)
{
  NyStreamBuf* out = currentStream();
  const NyUInt64 here = out->tell();
  out->seek(static_cast<NyInt64>(at), 0);
  wrRawUInt32(value);
  at = out->tell();
  out->seek(static_cast<NyInt64>(here), 0);
}

void NyDwgFileWriter::wrUtf16String16(const NyString& text)
{
  const NyUInt16 count = static_cast<NyUInt16>(text.getLength() + 1);
  wrRawUInt16(count);
  for (NyUInt16 i = 0; i + 1 < count; ++i)
    wrRawUInt16(static_cast<NyUInt16>(text[i]));
  wrRawUInt16(0);
}

void NyDwgFileWriter::wrUtf16String32(const NyString& text)
{
  wrRawUInt32(static_cast<NyUInt32>(2 * text.getLength()));
  for (int i = 0; i < text.getLength(); ++i)
    wrRawUInt16(static_cast<NyUInt16>(text[i]));
}

void NyDwgFileWriter::fillFileStart(NyUInt8* block, NyUInt32 size, NyUInt32 securityFlags) const
{
  const char* name = dwgVersionHeaderName(static_cast<NyDb::DwgVersion>(m_version));
  if (!name || std::strlen(name) != 6) throw NyError(eInvalidFileVersion);
  std::memcpy(block, name, 6);
  block[0x0B] = static_cast<NyUInt8>(m_maintenanceVersion);
  block[0x0C] = 3;
  putUInt32(block + 0x0D, previewAddress);
  block[0x11] = 0x21;
  block[0x12] = 0x37;
  putUInt16(block + 0x13, static_cast<NyUInt16>(m_pDatabase->dbImpl()->m_DWGCODEPAGE));
  putUInt32(block + 0x18, securityFlags & 3 ? securityFlags : 0);
  putUInt32(block + 0x20, summaryInfoAddress);
  putUInt32(block + 0x24, vbaProjectAddress);
  putUInt32(block + 0x28, 0x80);
  putUInt32(block + 0x2C, appInfoAddress);
  if (m_version == NyDb::kDHL_1032 && size >= 0x44)
  {
    putUInt32(block + 0x3C, static_cast<NyUInt32>(m_maintenanceVersion));
    putUInt32(block + 0x40, 0x37);
  }
}

// ---------------------------------------------------------------------------------------------
// Object stream

void NyDwgFileWriter::openObjectStream(bool object)
{
  m_dataBuffer.resize(0);
  m_refBuffer.resize(0);
  if (object)
    m_objStream.attachForWriteSplit(&m_dataBuffer, &m_refBuffer, this);
  else
    m_objStream.attachForWrite(&m_dataBuffer, this);
}

void NyDwgFileWriter::closeObjectStream()
{
  objectStream()->close();
}

void NyDwgFileWriter::addReference(const NyDbObjectId& id, int kind)
{
  if (kind != NyDb::kSoftOwnership && kind != NyDb::kHardOwnership) return;
  if (id.isNull() || !m_queued.insert(id).second) return;
  m_saveQueue.push_back(id);
}

// ---------------------------------------------------------------------------------------------
// Whole file

NyUInt32 NyDwgFileWriter::locatorCount() const
{
  NyUInt32 count = headerSize ? 1 : 0;
  for (NyUInt32 size : {classesSize, objectMapSize, freeSpaceSize, templateSize, auxHeaderSize})
    if (size) ++count;
  return count;
}

void NyDwgFileWriter::writeFile(NyDbDatabase* database)
{
  if (!database || !stream()) throw NyError(eNotInitializedYet);
  setDatabase(database);
  if (m_version == 0)
  {
    NyDb::MaintReleaseVer maintenance = NyDb::kMRelease0;
    m_version = database->originalFileVersion(&maintenance);
    m_maintenanceVersion = maintenance;
  }
  const int version = m_version;
  NyStreamBufPtr file = m_pStream;
  NySmartPtr<NyStreamWithCrc16> crc = NyStreamWithCrc16::createNew(file.get(), 0);
  setStream(crc.get());
  struct RestoreStream
  {
    NyDwgFileWriter* writer;
    NyStreamBuf* file;
    ~RestoreStream() { writer->setStream(file); }
  } restore{this, file.get()};

  // The file header's size follows from the records it will list.
  auxHeaderSize = version >= NyDb::kDHL_1013 ? 1 : 0;
  headerSize = classesSize = objectMapSize = freeSpaceSize = templateSize = 1;
  const NyUInt32 headerLength = kFileHeaderFixedSize + locatorCount() * kLocatorRecordSize + 2;
  m_dataBuffer.resize(headerLength);
  std::memset(m_dataBuffer.data(), 0, headerLength);
  writeBytes(m_dataBuffer.data(), headerLength);
  writeBytes(kFileHeaderEnd, 16);

  registerObjectClasses();
  writeAuxHeader();
  writePreview(0);
  writeHeaderVariables();
  writeClasses();
  int fill = 128;
  if (version == NyDb::kDHL_1012)
  {
    writeTemplate();
    fill -= static_cast<int>(templateSize);
  }
  if (fill > 0)
  {
    const NyUInt8 zeros[4] = {0, 0, 0, 0};
    for (int i = 0; i < fill; ++i)
      writeBytes(zeros, 4);
  }
  writeObjects();
  writeObjectMap();
  writeObjFreeSpace(0);
  writeSecondHeader();
  if (version >= NyDb::kDHL_1013) writeTemplate();

  const NyUInt64 end = position();
  currentStream()->seek(0, 0);
  seedCrc(0);
  writeFileHeader();
  const NyUInt16 value =
      static_cast<NyUInt16>(currentCrc() ^ nyDwgFileHeaderCrcMask(locatorCount()));
  wrRawUInt16(value);
  currentStream()->seek(static_cast<NyInt64>(end), 0);
}

void NyDwgFileWriter::writeFileHeader()
{
  const char* name = dwgVersionHeaderName(static_cast<NyDb::DwgVersion>(m_version));
  if (!name || std::strlen(name) != 6) throw NyError(eInvalidFileVersion);
  NyUInt8 head[kFileHeaderFixedSize] = {};
  std::memcpy(head, name, 6);
  head[0x0B] = static_cast<NyUInt8>(m_maintenanceVersion);
  head[0x0C] = 1;
  putUInt32(head + 0x0D, previewAddress);
  if (m_version >= NyDb::kDHL_1500)
  {
    head[0x11] = 0x21;
    head[0x12] = 0x37;
  }
  putUInt16(head + 0x13, static_cast<NyUInt16>(m_pDatabase->dbImpl()->m_DWGCODEPAGE));
  putUInt32(head + 0x15, locatorCount());
  writeBytes(head, sizeof(head));
  const NyUInt32 records[6][2] = {
      {headerAddress, headerSize},       {classesAddress, classesSize},
      {objectMapAddress, objectMapSize}, {freeSpaceAddress, freeSpaceSize},
      {templateAddress, templateSize},   {auxHeaderAddress, auxHeaderSize}};
  for (NyUInt8 number = 0; number < 6; ++number)
  {
    if (!records[number][1]) continue;
    NyUInt8 record[kLocatorRecordSize];
    record[0] = number;
    putUInt32(record + 1, records[number][0]);
    putUInt32(record + 5, records[number][1]);
    writeBytes(record, sizeof(record));
  }
}

// ---------------------------------------------------------------------------------------------
// Sections

NyUInt16 NyDwgFileWriter::writeFramedData(const NyUInt8* startSentinel)
{
  const NyUInt32 size = m_dataBuffer.length();
  NyUInt8 end[16];
  complement(startSentinel, end);
  writeBytes(startSentinel, 16);
  seedCrc(kSectionCrcSeed);
  wrRawUInt32(size);
  // Later releases keep the size in 64 bits.
  if (m_version > NyDb::kDHL_1021 && m_maintenanceVersion > 3) wrRawUInt32(0);
  writeBytes(m_dataBuffer.getPtr(), size);
  const NyUInt16 crc = currentCrc();
  wrRawUInt16(crc);
  writeBytes(end, 16);
  return crc;
}

void NyDwgFileWriter::writeHeaderVariables()
{
  NyDbDatabase* db = m_pDatabase;
  openObjectStream(false);
  NyDwgFileSplitStream* filer = objectStream();
  filer->setCurrentObject(db->objectId());
  db->dbImpl()->dwgOutHeader(filer);
  db->dbImpl()->dwgOutHeaderTail(filer);
  closeObjectStream();
  headerAddress = static_cast<NyUInt32>(position());
  const NyUInt16 crc = writeFramedData(kHeaderStart);
  headerSize = static_cast<NyUInt32>(position()) - headerAddress;
  nyDwgWriteOriginMarker(currentStream(), static_cast<NyUInt8>(crc), NyAnsiString());
}

void NyDwgFileWriter::writeClasses()
{
  openObjectStream(false);
  writeDwgClasses(objectStream());
  closeObjectStream();
  classesAddress = static_cast<NyUInt32>(position());
  writeFramedData(kClassesStart);
  if (m_version > NyDb::kDHL_1015)
  {
    wrRawUInt32(0);
    wrRawUInt32(0);
  }
  classesSize = static_cast<NyUInt32>(position()) - classesAddress;
}

void NyDwgFileWriter::writePreview(NyUInt32 base)
{
  previewAddress = base + static_cast<NyUInt32>(position());
  writeBytes(kPreviewStart, 16);
  NyUInt64 sizeAt = position();
  wrRawUInt32(0xFFFFFFFF);
  struct Entry
  {
    NyUInt8 code;
    const NyBinaryData* bytes;
    NyUInt64 startAt;
  };
  Entry entries[4] = {{1, &m_preview.header, 0},
                      {2, &m_preview.bmp, 0},
                      {3, &m_preview.wmf, 0},
                      {6, &m_preview.png, 0}};
  NyUInt8 count = 0;
  for (const Entry& entry : entries)
    if (!entry.bytes->isEmpty()) ++count;
  writeRawUInt8(count);
  for (Entry& entry : entries)
  {
    if (entry.bytes->isEmpty()) continue;
    writeRawUInt8(entry.code);
    entry.startAt = position();
    wrRawUInt32(0xFFFFFFFF);
    wrRawUInt32(entry.bytes->length());
  }
  for (Entry& entry : entries)
  {
    if (entry.bytes->isEmpty()) continue;
    patchAddress(entry.startAt, base + static_cast<NyUInt32>(position()));
    writeBytes(entry.bytes->getPtr(), entry.bytes->length());
  }
  const NyUInt64 sizeField = sizeAt;
  patchAddress(sizeAt, static_cast<NyUInt32>(position() - sizeField - 4));
  NyUInt8 end[16];
  complement(kPreviewStart, end);
  writeBytes(end, 16);
}

void NyDwgFileWriter::writeAuxHeader()
{
  const int version = m_version;
  if (version < NyDb::kDHL_1013) return;
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  auxHeaderAddress = static_cast<NyUInt32>(position());
  const NyUInt32 saves = ++impl->m_saveCount;
  const NyUInt16 low = static_cast<NyUInt16>(saves <= 0x7FFF ? saves : 0x7FFF);
  const NyUInt16 high = static_cast<NyUInt16>(saves - low);
  const auto maintenance = [&]()
  {
    if (version > NyDb::kDHL_1027)
      wrRawUInt32(static_cast<NyUInt32>(m_maintenanceVersion));
    else
      wrRawUInt16(static_cast<NyUInt16>(m_maintenanceVersion));
  };
  writeRawUInt8(0xFF);
  writeRawUInt8(0x77);
  writeRawUInt8(0x01);
  wrRawUInt16(static_cast<NyUInt16>(version));
  maintenance();
  wrRawUInt32(saves);
  wrRawUInt32(0xFFFFFFFF);
  wrRawUInt16(low);
  wrRawUInt16(high);
  wrRawUInt32(0);
  wrRawUInt16(static_cast<NyUInt16>(version));
  maintenance();
  wrRawUInt16(static_cast<NyUInt16>(version));
  maintenance();
  for (NyUInt16 value : {0x0005, 0x0893, 0x0005, 0x0893, 0x0000, 0x0001})
    wrRawUInt16(value);
  for (int i = 0; i < 5; ++i)
    wrRawUInt32(0);
  const NyTimeStamp created = m_pDatabase->getTDUCREATE();
  const NyTimeStamp updated = m_pDatabase->getTDUUPDATE();
  wrRawUInt32(created.julianDay());
  wrRawUInt32(created.msecsPastMidnight());
  wrRawUInt32(updated.julianDay());
  wrRawUInt32(updated.msecsPastMidnight());
  const NyUInt64 seed = m_pDatabase->handseed().value();
  wrRawUInt32(seed <= 0x7FFFFFFE ? static_cast<NyUInt32>(seed) : 0xFFFFFFFF);
  wrRawUInt32(impl->m_auxHeaderMark);
  wrRawUInt16(0);
  wrRawUInt16(static_cast<NyUInt16>(low - high));
  for (int i = 0; i < 3; ++i)
    wrRawUInt32(0);
  wrRawUInt32(saves);
  for (int i = 0; i < 4; ++i)
    wrRawUInt32(0);
  auxHeaderSize = static_cast<NyUInt32>(position()) - auxHeaderAddress;
}

void NyDwgFileWriter::writeObjFreeSpace(NyUInt32 first)
{
  NyDbDatabaseImpl* impl = m_pDatabase->dbImpl();
  freeSpaceAddress = static_cast<NyUInt32>(position());
  const NyUInt32 count = static_cast<NyUInt32>(impl->m_pHandleTree->size());
  // The drawing keeps its update time in universal time only; later files read the local time
  // here and use it for nothing but display.
  const NyTimeStamp updated = m_pDatabase->getTDUUPDATE();
  const NyUInt32 values[8] = {0x32, 0, 0x64, 0, 0x200, 0, 0xFFFFFFFF, 0};
  if (m_version < NyDb::kDHL_2400a)
  {
    wrRawUInt32(first);
    wrRawUInt32(count);
    wrRawUInt32(updated.julianDay());
    wrRawUInt32(updated.msecsPastMidnight());
    wrRawUInt32(objectsStart);
    writeRawUInt8(4);
    for (NyUInt32 value : values)
      wrRawUInt32(value);
  }
  else
  {
    const auto wr64 = [&](NyUInt64 value)
    {
      wrRawUInt32(static_cast<NyUInt32>(value));
      wrRawUInt32(static_cast<NyUInt32>(value >> 32));
    };
    wr64(first);
    wr64(count);
    wrRawUInt32(updated.julianDay());
    wrRawUInt32(updated.msecsPastMidnight());
    writeRawUInt8(4);
    for (NyUInt32 value : values)
      wr64(value);
  }
  freeSpaceSize = static_cast<NyUInt32>(position()) - freeSpaceAddress;
}

void NyDwgFileWriter::writeTemplate()
{
  templateAddress = static_cast<NyUInt32>(position());
  wrRawUInt16(0);
  wrRawUInt16(static_cast<NyUInt16>(m_pDatabase->getMEASUREMENT()));
  templateSize = static_cast<NyUInt32>(position()) - templateAddress;
}

void NyDwgFileWriter::writeSecondHeader()
{
  NyDbDatabase* db = m_pDatabase;
  const int version = m_version;
  NyBinaryData bytes;
  NyStaticRxObject<NyDwgStream> bits;
  bits.openWrite(&bytes);
  bits.wrInt32(static_cast<NyInt32>(position()));
  const char* name = dwgVersionHeaderName(static_cast<NyDb::DwgVersion>(version));
  for (int i = 0; i < 6; ++i)
    bits.wrRawChar(static_cast<NyUInt8>(name[i]));
  for (int i = 0; i < 5; ++i)
    bits.wrRawChar(0);
  bits.wrRawChar(static_cast<NyUInt8>(m_maintenanceVersion));
  bits.wrRawChar(1);
  bits.wrInt16(0x0617);
  bits.wrRawShort(static_cast<NyUInt16>(db->dbImpl()->m_DWGCODEPAGE));
  bits.wrInt32(static_cast<NyInt32>(locatorCount()));
  const NyUInt32 records[6][2] = {
      {headerAddress, headerSize},       {classesAddress, classesSize},
      {objectMapAddress, objectMapSize}, {freeSpaceAddress, freeSpaceSize},
      {templateAddress, templateSize},   {auxHeaderAddress, auxHeaderSize}};
  for (NyUInt8 number = 0; number < 6; ++number)
  {
    if (!records[number][1]) continue;
    bits.wrRawChar(number);
    bits.wrInt32(static_cast<NyInt32>(records[number][0]));
    bits.wrInt32(static_cast<NyInt32>(records[number][1]));
  }
  const NyDbObjectId handles[14] = {NyDbObjectId(),
                                    db->getBlockTableId(),
                                    db->getLayerTableId(),
                                    db->getTextStyleTableId(),
                                    db->getLinetypeTableId(),
                                    db->getViewTableId(),
                                    db->getUCSTableId(),
                                    db->getViewportTableId(),
                                    db->getRegAppTableId(),
                                    db->getDimStyleTableId(),
                                    db->dbImpl()->m_vxTableId,
                                    db->getNamedObjectsDictionaryId(),
                                    db->getMLStyleDictionaryId(true),
                                    db->getGroupDictionaryId(true)};
  bits.wrInt16(14);
  for (NyUInt8 index = 0; index < 14; ++index)
  {
    const NyUInt64 handle =
        index == 0 ? db->handseed().value() : handles[index].getHandle().value();
    const int count = handleByteCount(handle);
    bits.wrRawChar(static_cast<NyUInt8>(count));
    bits.wrRawChar(index);
    for (int i = count - 1; i >= 0; --i)
      bits.wrRawChar(static_cast<NyUInt8>(handle >> (8 * i)));
  }
  bits.close();

  NyUInt8 end[16];
  complement(kSecondHeaderStart, end);
  writeBytes(kSecondHeaderStart, 16);
  seedCrc(kSectionCrcSeed);
  NyUInt32 size = bytes.length() + 6;
  if (version >= NyDb::kDHL_1013) size += 8;
  wrRawUInt32(size);
  writeBytes(bytes.getPtr(), bytes.length());
  wrRawUInt16(currentCrc());
  if (version >= NyDb::kDHL_1013)
  {
    wrRawUInt32(0);
    wrRawUInt32(0);
  }
  writeBytes(end, 16);
}

// ---------------------------------------------------------------------------------------------
// Origin marker

namespace
{
// The product names a marker may carry; this library writes the first.
const char* const kProductNames[3] = {"QV2023KIT", "QV2023LIB", "QVDRAWING"};
const NyUInt8 kLibraryVersion[4] = {23, 1, 0, 0};
// The two constants of the byte chain.
constexpr NyUInt8 kChainAdd = 0x5B;
constexpr NyUInt8 kChainXor = 0xC3;

NyUInt8 scramble(NyUInt8 plain, NyUInt8& previous)
{
  previous = static_cast<NyUInt8>(static_cast<NyUInt8>((plain ^ previous) + kChainAdd) ^ kChainXor);
  return previous;
}

NyUInt8 unscramble(NyUInt8 stored, NyUInt8& previous)
{
  const NyUInt8 plain =
      static_cast<NyUInt8>(static_cast<NyUInt8>((stored ^ kChainXor) - kChainAdd) ^ previous);
  previous = stored;
  return plain;
}
} // namespace

void nyDwgWriteOriginMarker(NyStreamBuf* stream, NyUInt8 seed, const NyAnsiString& origin)
{
  NyUInt8 previous = seed;
  std::vector<NyUInt8> bytes;
  for (int i = 0; i < 9; ++i)
    bytes.push_back(scramble(static_cast<NyUInt8>(kProductNames[0][i]), previous));
  for (NyUInt8 part : kLibraryVersion)
    bytes.push_back(scramble(part, previous));
  for (int i = 0; i < 3; ++i)
    bytes.push_back(scramble(0, previous));
  for (int i = 0; i < origin.getLength(); ++i)
    bytes.push_back(scramble(static_cast<NyUInt8>(origin.c_str()[i]), previous));
  stream->putBytes(bytes.data(), static_cast<NyUInt32>(bytes.size()));
}

NyDwgOriginMarker nyDwgReadOriginMarker(NyStreamBuf* stream, NyUInt8 seed)
{
  NyDwgOriginMarker result;
  const NyUInt64 length = stream->length();
  NyUInt64 at = stream->tell();
  if (at > length || length - at < 9 + 4 + 3) return result;
  NyUInt8 previous = seed;
  char name[10] = {};
  for (int i = 0; i < 9; ++i)
    name[i] = static_cast<char>(unscramble(stream->getByte(), previous));
  bool known = false;
  for (const char* product : kProductNames)
    known = known || std::strcmp(product, name) == 0;
  if (!known) return result;
  NyUInt8 version[4];
  for (NyUInt8& part : version)
    part = unscramble(stream->getByte(), previous);
  for (int i = 0; i < 3; ++i)
    unscramble(stream->getByte(), previous);
  at = stream->tell();
  std::string text;
  for (NyUInt64 i = at; i < length; ++i)
    text.push_back(static_cast<char>(unscramble(stream->getByte(), previous)));
  std::memcpy(result.version, version, 4);
  result.origin = NyAnsiString(text.data(), static_cast<int>(text.size()));
  return result;
}

// ---------------------------------------------------------------------------------------------
// Writers by version

NyDwgFileWriterPtr nyDwgNewFileWriter(int version)
{
  if (version >= NyDb::kDHL_1012 && version <= NyDb::kDHL_1015)
    return NyRxObjectImpl<NyDwgFileWriter>::createObject();
  if (version == NyDb::kDHL_1800) return NyRxObjectImpl<NyDwgR18FileWriter>::createObject().get();
  if (version == NyDb::kDHL_1021) return NyRxObjectImpl<NyDwgR21FileWriter>::createObject().get();
  if (version == NyDb::kDHL_1024) return NyRxObjectImpl<NyDwgR24FileWriter>::createObject().get();
  if (version == NyDb::kDHL_1027 || version == NyDb::kDHL_1032)
    return NyRxObjectImpl<NyDwgR27FileWriter>::createObject().get();
  return NyDwgFileWriterPtr();
}
