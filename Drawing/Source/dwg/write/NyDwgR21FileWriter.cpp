// NyDwgR21FileWriter: the AC1021 layout: its sections, the order they are written in, the two
// map pages, the header block and the plain header.
#include "NyDwgR21FileWriter.h"

#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbFileNames.h"
#include "NyDwgR21PagedStream.h"
#include "NyError.h"
#include "NyStreamWithCrc.h"

#include <cstring>

NY_CONS_DEFINE_MEMBERS(NyDwgR21FileWriter, NyDwgFileWriter)

namespace
{
constexpr NyUInt64 kBigPage = 0xF800;
// Encodings of the sections map: 1 stored as it is, 4 compressed and coded.
constexpr NyUInt64 kPlainEncoding = 1;
constexpr NyUInt64 kCodedEncoding = 4;
// Data bytes per Reed-Solomon block of the system pages, and the block's size.
constexpr NyUInt64 kSystemDataBlock = 239;
constexpr NyUInt64 kSystemCodeBlock = 255;

void writeLe64(NyStreamBuf* stream, NyUInt64 value)
{
  NyUInt8 bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<NyUInt8>(value >> (8 * i));
  stream->putBytes(bytes, 8);
}

// The size of a system page that codes `dataBytes` bytes: whole Reed-Solomon blocks, at least
// 1024 bytes, a multiple of 32.
NyUInt64 systemPageSize(NyUInt64 codedBlocks)
{
  const NyUInt64 bytes = codedBlocks * kSystemCodeBlock;
  return bytes < 1024 ? 1024 : (bytes + 31) / 32 * 32;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Texts and object stream

void NyDwgR21FileWriter::wrString16(const NyString& text)
{
  wrUtf16String16(text);
}

void NyDwgR21FileWriter::wrString32(const NyString& text)
{
  wrUtf16String32(text);
}

void NyDwgR21FileWriter::openObjectStream(bool object)
{
  m_dataBuffer.resize(0);
  m_refBuffer.resize(0);
  m_splitStream.attachForWriteSplit(&m_dataBuffer, &m_refBuffer, this);
  // Header variables and classes carry their data size at the start; objects after the type.
  if (!object) m_splitStream.beginSizedData();
}

// ---------------------------------------------------------------------------------------------
// Sections

NyDwgR21FileSection* NyDwgR21FileWriter::addSection(const wchar_t* name, NyUInt64 hashCode,
                                                    NyUInt64 pageSize, NyUInt64 encoding,
                                                    bool compressed)
{
  NyDwgR21FileSectionPtr section = NyRxObjectImpl<NyDwgR21FileSection>::createObject();
  section->setName(NyString(name));
  section->m_hashCode = hashCode;
  section->m_pageSize = pageSize;
  section->m_encrypted = 0;
  section->m_encoding = encoding;
  section->m_compressed = compressed;
  section->setController(this);
  section->beginWriting();
  m_sections->putAt(section->name(), section.get());
  return section.get();
}

void NyDwgR21FileWriter::createSections()
{
  using namespace NyDbNames;
  addSection(kDwgSectionFileDepList, 0x6C4205CA, 0x100, kPlainEncoding, false);
  addSection(kDwgSectionAppInfo, 0x3FA0043E, 0x300, kPlainEncoding, false);
  const NyUInt64 previewBytes = m_preview.header.length() + m_preview.bmp.length() +
                                m_preview.wmf.length() + m_preview.png.length();
  addSection(kDwgSectionPreview, 0x40AA0473, previewBytes ? (previewBytes + 95) / 32 * 32 : 0x400,
             kPlainEncoding, false);
  addSection(kDwgSectionRevHistory, 0x60A205B3, 0x1000, kCodedEncoding, true);
  addSection(kDwgSectionObjects, 0x674C05A9, kBigPage, kCodedEncoding, true);
  addSection(kDwgSectionObjFreeSpace, 0x77E2061F, kBigPage, kCodedEncoding, true);
  addSection(kDwgSectionTemplate, 0x4A1404CE, 0x400, kCodedEncoding, true);
  addSection(kDwgSectionHandles, 0x3F6E0450, kBigPage, kCodedEncoding, true);
  addSection(kDwgSectionClasses, 0x3F54045F, kBigPage, kCodedEncoding, true);
  addSection(kDwgSectionAuxHeader, 0x54F0050A, 0x800, kCodedEncoding, true);
  addSection(kDwgSectionHeader, 0x32B803D9, 0x800, kCodedEncoding, true);
  m_header.sectionCount = m_sections->numEntries() + 1;
}

template <class Writer>
void NyDwgR21FileWriter::writeSection(const wchar_t* name, bool crc, Writer writer)
{
  NyRxObjectPtr entry = m_sections->getAt(NyString(name));
  if (entry.isNull()) return;
  NyStreamBuf* section = NyStreamBuf::cast(entry.get());
  if (!section) throw NyError_NotThatKindOfClass(entry->isA(), NyStreamBuf::desc());
  NyStreamBufPtr target(section);
  if (crc) target = NyStreamBufPtr(NyStreamWithCrc16::createNew(section, 0).get());
  setStream(target.get());
  writer();
  section->truncate();
  setStream(m_stream.get());
}

// ---------------------------------------------------------------------------------------------
// Whole file

void NyDwgR21FileWriter::writeFile(NyDbDatabase* database)
{
  using namespace NyDbNames;
  if (!database || !stream()) throw NyError(eNotInitializedYet);
  setDatabase(database);
  NyStreamBufPtr file = NyDwgFileWriter::m_pStream;
  setFileStream(file.get());
  setVersion(NyDwgFileWriter::m_version, NyDwgFileWriter::m_maintenanceVersion);
  struct RestoreStream
  {
    NyDwgR21FileWriter* writer;
    NyStreamBuf* file;
    ~RestoreStream() { writer->setStream(file); }
  } restore{this, file.get()};

  // The owners named by the drawing's own filing come first in the object queue.
  openObjectStream(false);
  objectStream()->setCurrentObject(database->objectId());
  database->dbImpl()->dwgOutHeader(objectStream());
  closeObjectStream();
  registerObjectClasses();

  createSections();
  NyBinaryData zeros;
  zeros.resize(kPagesOrigin);
  std::memset(zeros.data(), 0, kPagesOrigin);
  file->seek(0, 0);
  file->putBytes(zeros.getPtr(), kPagesOrigin);
  // Two pages kept for the pages map.
  zeros.resize(kHeaderBlockSize);
  appendPage(zeros);
  appendPage(zeros);

  writeSection(kDwgSectionPreview, true,
               [&]() { writePreview(static_cast<NyUInt32>(file->tell())); });
  writeSection(kDwgSectionAppInfo, false,
               [&]()
               {
                 appInfoAddress = static_cast<NyUInt32>(file->tell());
                 const NyUInt8 blank[16] = {};
                 wrRawUInt32(2);
                 wrString16(NyString(L"AppInfoDataList"));
                 wrRawUInt32(3);
                 currentStream()->putBytes(blank, 16);
                 wrString16(NyString(L"qv2023 2023.0.0.0"));
                 currentStream()->putBytes(blank, 16);
                 wrString16(NyString(L"qv2023"));
                 currentStream()->putBytes(blank, 16);
                 wrString16(NyString(L"qv2023 drawing converter"));
               });
  // No dependency manager is kept with the drawing: no features and no files.
  writeSection(kDwgSectionFileDepList, false,
               [&]()
               {
                 wrRawUInt32(0);
                 wrRawUInt32(0);
               });
  writeSection(kDwgSectionRevHistory, false,
               [&]()
               {
                 for (NyUInt32 word : {0u, 0u, 1u, 0u})
                   wrRawUInt32(word);
               });
  writeSection(kDwgSectionObjects, true, [&]() { writeObjects(); });
  writeSection(kDwgSectionObjFreeSpace, false, [&]() { writeObjFreeSpace(0); });
  writeSection(kDwgSectionTemplate, false, [&]() { writeTemplate(); });
  writeSection(kDwgSectionHandles, true, [&]() { writeObjectMap(); });
  writeSection(kDwgSectionClasses, true, [&]() { writeClasses(); });
  writeSection(kDwgSectionAuxHeader, false, [&]() { writeAuxHeader(); });
  writeSection(kDwgSectionHeader, true, [&]() { writeHeaderVariables(); });
  finishFile();
}

void NyDwgR21FileWriter::finishFile()
{
  NyStreamBuf* file = m_stream.get();
  setStream(file);
  file->seek(0, 2);
  writeSectionsMap();
  writePagesMap();
  writeHeaderBlock();

  NyUInt8 plain[0x30] = {};
  fillFileStart(plain, sizeof(plain), m_params.securityFlags);
  file->seek(0, 0);
  file->putBytes(plain, sizeof(plain));
  file->seek(0, 2);
}

void NyDwgR21FileWriter::writeSectionsMap()
{
  NyMemoryStreamPtr map = NyMemoryStream::createNew(2048);
  NyRxDictionaryIteratorPtr it = m_sections->newIterator(NyRx::kDictCollated);
  for (; !it->done(); it->next())
  {
    NyDwgR21FileSection* section = dynamic_cast<NyDwgR21FileSection*>(it->object().get());
    if (section && section->length() != 0) section->writeMapEntry(map.get());
  }
  // The unnamed empty section closes the map.
  NyDwgR21FileSectionPtr empty = NyRxObjectImpl<NyDwgR21FileSection>::createObject();
  empty->m_hashCode = 0;
  empty->m_pageSize = kBigPage;
  empty->m_encrypted = 0;
  empty->m_encoding = kCodedEncoding;
  empty->m_length = 0;
  empty->setController(this);
  empty->writeMapEntry(map.get());

  const NyUInt64 length = map->length();
  const NyUInt64 coded = ((2 * length + 14) / 16 * 16 + kSystemDataBlock - 1) / kSystemDataBlock;
  NyDwgR21FileHeader& h = m_header;
  const NyBinaryData& page = writeMapPage(
      map.get(), systemPageSize(coded), h.sectionsMapStoredSize, h.sectionsMapDataSize,
      h.sectionsMapStoredCrc, h.sectionsMapDataCrc, h.sectionsMapRepeatCount, h.sectionsMapCrcSeed);
  const NyBinaryData copy(page);
  h.sectionsMapId = appendPage(copy);
  h.sectionsMap2Id = appendPage(copy);
}

void NyDwgR21FileWriter::writePagesMap()
{
  NyStreamBuf* file = m_stream.get();
  NyDwgR21FileHeader& h = m_header;
  const NyUInt64 n = m_pages.length();
  const NyUInt64 coded = ((16 * n + 80) * 2 + kSystemDataBlock - 1) / kSystemDataBlock;
  const NyUInt64 size = systemPageSize(coded);
  const NyInt64 w = static_cast<NyInt64>(n) + 3;
  NyDwgR21PageMapEntry* pages = m_pages.data();
  if (size > 1055)
  {
    // The map does not fit the kept pages: they become free, and the map goes to the end.
    pages[0].id = -w;
    pages[1].id = -(w + 1);
    const NyUInt64 end = file->length() - kPagesOrigin;
    NyDwgR21PageMapEntry first;
    first.id = w + 2;
    first.offset = end;
    first.size = size;
    NyDwgR21PageMapEntry second;
    second.id = w + 3;
    second.offset = end + size;
    second.size = size;
    m_pages.append(first);
    m_pages.append(second);
    h.pagesMapId = static_cast<NyUInt64>(first.id);
    h.pagesMapOffset = first.offset;
    h.pagesMap2Id = static_cast<NyUInt64>(second.id);
    h.pagesMap2Offset = second.offset;
    h.maxPageId = static_cast<NyUInt64>(w + 3);
  }
  else
  {
    pages[0].id = w;
    pages[1].id = w + 1;
    h.pagesMapId = static_cast<NyUInt64>(w);
    h.pagesMapOffset = pages[0].offset;
    h.pagesMap2Id = static_cast<NyUInt64>(w + 1);
    h.pagesMap2Offset = pages[1].offset;
    h.maxPageId = static_cast<NyUInt64>(w + 1);
  }
  h.pageCount = m_pages.length();
  NyMemoryStreamPtr map = NyMemoryStream::createNew(2048);
  for (NyUInt32 i = 0; i < m_pages.length(); ++i)
  {
    writeLe64(map.get(), m_pages[i].size);
    writeLe64(map.get(), static_cast<NyUInt64>(m_pages[i].id));
  }
  const NyBinaryData& page =
      writeMapPage(map.get(), size, h.pagesMapStoredSize, h.pagesMapDataSize, h.pagesMapStoredCrc,
                   h.pagesMapDataCrc, h.pagesMapRepeatCount, h.pagesMapCrcSeed);
  const NyBinaryData copy(page);
  for (NyUInt64 offset : {h.pagesMapOffset, h.pagesMap2Offset})
  {
    file->seek(static_cast<NyInt64>(kPagesOrigin + offset), 0);
    file->putBytes(copy.getPtr(),
                   static_cast<NyUInt32>(copy.length() < size ? copy.length() : size));
  }
  file->seek(0, 2);
}
