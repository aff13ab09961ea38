// NyDwgR18FileWriter: the paged AC1018 layout: section directory, section order, small
// sections, section map, page map and the file start block; and the AC1024 forms.
#include "NyDwgR18FileWriter.h"

#include "NyDbBaseHostAppServices.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbFileNames.h"
#include "NyDwgIncSaveGaps.h"
#include "NyDwgR18Compressor.h"
#include "NyDwgR18PagedStream.h"
#include "NyError.h"
#include "NyStreamWithCrc.h"

#include <cstring>

NY_CONS_DEFINE_MEMBERS(NyDwgR18FileWriter, NyDwgFileWriter)
NY_CONS_DEFINE_MEMBERS(NyDwgR24FileWriter, NyDwgR18FileWriter)
NY_CONS_DEFINE_MEMBERS(NyDwgR27FileWriter, NyDwgR24FileWriter)

using namespace IncSaveNamespace;

namespace
{
constexpr NyUInt32 kBigPage = 0x7400;
constexpr int kStored = 1;
constexpr int kCompressed = 2;
// Sections that are never encrypted carry 2 in their encryption field.
constexpr int kNeverEncrypted = 2;
// Data pages begin with a 32-byte header: section addresses in the file start block point past
// it.
constexpr NyUInt32 kPageHeaderSize = 32;
constexpr NyUInt32 kFileStartSize = 0x100;
constexpr NyUInt32 kHeaderBlockOffset = 0x80;

void putLE32(NyUInt8* out, NyUInt32 value)
{
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<NyUInt8>(value >> (8 * i));
}

void writeWord(NyStreamBuf* stream, NyUInt32 value)
{
  NyUInt8 bytes[4];
  putLE32(bytes, value);
  stream->putBytes(bytes, 4);
}

NyUInt32 roundUp32(NyUInt64 value)
{
  return static_cast<NyUInt32>((value + 31) / 32 * 32);
}
} // namespace

NyDwgR18FileWriter::NyDwgR18FileWriter() = default;

NyDwgR18FileWriter::~NyDwgR18FileWriter() = default;

// ---------------------------------------------------------------------------------------------
// Sections

NyDwgR18FileSection* NyDwgR18FileWriter::addSection(const wchar_t* name, NyUInt32 pageSize,
                                                    int compression, int encrypted, bool begin)
{
  NyDwgR18FileSectionPtr section =
      NyRxObjectImpl<NyDwgR18FileSection, NyDwgR18FileSection>::createObject();
  section->m_name = NyString(name);
  section->m_length = 0;
  section->m_pageSize = pageSize;
  section->m_reserved = 1;
  section->m_compression = compression;
  section->m_encrypted = encrypted;
  section->m_sectionId = 0;
  section->m_controller = this;
  // Written pages are not read back: their buffers go as soon as they are stored.
  section->m_releaseAfterFlush = true;
  if (begin) section->beginWriting();
  state()->sections->putAt(section->m_name, section.get());
  return section.get();
}

void NyDwgR18FileWriter::createSections()
{
  using namespace NyDbNames;
  addSection(L"", kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionFileDepList, 0x80, kStored, kNeverEncrypted, true);
  addSection(kDwgSectionAppInfo, 0x80, kStored, 0, false);
  NyUInt64 previewBytes = m_preview.header.length() + m_preview.bmp.length() +
                          m_preview.wmf.length() + m_preview.png.length();
  addSection(kDwgSectionPreview, previewBytes ? roundUp32(previewBytes + 0x40) : 0x400, kStored, 0,
             true);
  addSection(kDwgSectionRevHistory, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionObjects, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionObjFreeSpace, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionTemplate, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionHandles, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionClasses, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionAuxHeader, kBigPage, kCompressed, 0, true);
  addSection(kDwgSectionHeader, kBigPage, kCompressed, 0, true);
  // The empty-name section is 0; the others count down from the first named one to the
  // header, which is always 1.
  NyRxDictionaryIteratorPtr it = state()->sections->newIterator(NyRx::kDictCollated);
  const NyInt32 count = static_cast<NyInt32>(state()->sections->numEntries());
  NyInt32 id = count;
  for (; !it->done(); it->next())
  {
    NyDwgR18FileSection* section = static_cast<NyDwgR18FileSection*>(it->object().get());
    section->m_sectionId = id == count ? 0 : id;
    --id;
  }
}

template <class Writer>
void NyDwgR18FileWriter::writeSection(const wchar_t* name, bool crc, Writer writer)
{
  NyDwgR18FileSection* section = this->section(NyString(name));
  if (!section) return;
  NyDwgR18FileSectionPtr keep(section);
  NyStreamBufPtr target(section);
  if (crc) target = NyStreamBufPtr(NyStreamWithCrc16::createNew(section, 0).get());
  setStream(target.get());
  writer(section);
  section->truncate();
  setStream(fileStream().get());
}

void NyDwgR18FileWriter::writeAppInfo()
{
  NyDwgR18FileSection* section = this->section(NyString(NyDbNames::kDwgSectionAppInfo));
  if (!section) return;
  section->beginWriting();
  appInfoAddress = static_cast<NyUInt32>(fileStream()->tell()) + kPageHeaderSize;
  writeSection(NyDbNames::kDwgSectionAppInfo, false,
               [&](NyStreamBuf*)
               {
                 wrString16(NyString(L"AppInfoDataList"));
                 wrRawUInt32(2);
                 wrString16(NyString(L"4001"));
                 wrString16(NyString(L"<ProductInformation name=\"qv2023\"/>"));
                 wrString16(NyString(L"2023"));
               });
}

void NyDwgR18FileWriter::writeRevHistory()
{
  writeSection(NyDbNames::kDwgSectionRevHistory, false,
               [&](NyStreamBuf*)
               {
                 for (int i = 0; i < 3; ++i)
                   wrRawUInt32(0);
               });
}

// ---------------------------------------------------------------------------------------------
// Whole file

void NyDwgR18FileWriter::writeFile(NyDbDatabase* database)
{
  using namespace NyDbNames;
  if (!database || !stream()) throw NyError(eNotInitializedYet);
  setDatabase(database);
  NyStreamBufPtr file = m_pStream;
  setFileStream(file.get());
  struct RestoreStream
  {
    NyDwgR18FileWriter* writer;
    NyStreamBuf* file;
    ~RestoreStream() { writer->setStream(file); }
  } restore{this, file.get()};
  try
  {
    // The owners named by the drawing's own filing come first in the object queue.
    openObjectStream(false);
    objectStream()->setCurrentObject(database->objectId());
    database->dbImpl()->dwgOutHeader(objectStream());
    closeObjectStream();
    registerObjectClasses();

    createSections();
    file->seek(0, 0);
    file->putBytes(headerMask(), kFileStartSize);

    writeSection(kDwgSectionPreview, true,
                 [&](NyStreamBuf*)
                 { writePreview(static_cast<NyUInt32>(file->tell()) + kPageHeaderSize); });
    writeAppInfo();
    // No dependency manager is kept with the drawing: no features and no files.
    writeSection(kDwgSectionFileDepList, false,
                 [&](NyStreamBuf*)
                 {
                   wrRawUInt32(0);
                   wrRawUInt32(0);
                 });
    writeRevHistory();
    writeSection(kDwgSectionObjects, true, [&](NyStreamBuf*) { writeObjects(); });
    writeSection(kDwgSectionObjFreeSpace, false, [&](NyStreamBuf*) { writeObjFreeSpace(0); });
    writeSection(kDwgSectionTemplate, false, [&](NyStreamBuf*) { writeTemplate(); });
    writeSection(kDwgSectionHandles, true, [&](NyStreamBuf*) { writeObjectMap(); });
    writeSection(kDwgSectionClasses, true, [&](NyStreamBuf*) { writeClasses(); });
    writeSection(kDwgSectionAuxHeader, false, [&](NyStreamBuf*) { writeAuxHeader(); });
    writeSection(kDwgSectionHeader, true, [&](NyStreamBuf*) { writeHeaderVariables(); });

    writeSectionMap();
    writePageMap();
    NyDwgR18HeaderRecord& header = state()->header;
    header.gapIdCounter = 0;
    header.lastPageId = header.pageIdCounter;
    header.sectionMapId = header.pageIdCounter - 2;
    writeFileStart();
  }
  catch (...)
  {
    state()->failed = true;
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// System pages

NyUInt64 NyDwgR18FileWriter::alignFile()
{
  NyStreamBuf* file = fileStream().get();
  const NyUInt64 position = file->tell();
  if (position % 32) file->putBytes(headerMask(), static_cast<NyUInt32>(32 - position % 32));
  return file->tell();
}

NyInt32 NyDwgR18FileWriter::addSystemPage(NyUInt32 size, NyUInt64 offset)
{
  NyDwgR18ContainerState& s = *state();
  s.header.pageIdCounter += 2;
  const NyInt32 id = static_cast<NyInt32>(s.header.pageIdCounter);
  PagesList::iterator at =
      s.pages.insert(s.pages.end(), PagesMapEntryPtr(new PagesMapEntry(id, size, offset)));
  s.pageIndex[id] = at;
  return id;
}

void NyDwgR18FileWriter::packSystemPage(NyStreamBuf* source, NyBinaryData& packed, NyUInt32 head[5])
{
  source->seek(0, 0);
  const NyUInt32 size = static_cast<NyUInt32>(source->length());
  NyBinaryData plain;
  plain.resize(size);
  if (size) source->getBytes(plain.data(), size);
  codec().compress(plain, packed);
  head[1] = size;
  head[2] = packed.length();
  head[4] = 0;
  NyUInt8 bytes[20];
  for (int i = 0; i < 5; ++i)
    putLE32(bytes + 4 * i, head[i]);
  head[4] = nyDwgR18Checksum(nyDwgR18Checksum(0, bytes, sizeof(bytes)), packed);
}

void NyDwgR18FileWriter::writeSystemPage(const NyUInt32 head[5], const NyBinaryData& packed)
{
  NyStreamBuf* file = fileStream().get();
  for (int i = 0; i < 5; ++i)
    writeWord(file, head[i]);
  if (!packed.isEmpty()) file->putBytes(packed.getPtr(), packed.length());
  const NyUInt32 repeated[5] = {head[0], 0, 0, head[3], 0};
  for (NyUInt32 word : repeated)
    writeWord(file, word);
}

void NyDwgR18FileWriter::writeSectionMap()
{
  NyMemoryStreamPtr map = NyMemoryStream::createNew(2048);
  const NyUInt32 count = state()->sections->numEntries();
  for (NyUInt32 word : {count, NyUInt32(2), kBigPage, NyUInt32(0), count})
    writeWord(map.get(), word);
  NyRxDictionaryIteratorPtr it = state()->sections->newIterator(NyRx::kDictCollated);
  for (; !it->done(); it->next())
  {
    NyDwgR18FileSection* section = static_cast<NyDwgR18FileSection*>(it->object().get());
    section->m_controller = this;
    section->writeDescriptor(map.get());
  }
  NyUInt32 head[5] = {kSectionMapType, 0, 0, kCompressed, 0};
  NyBinaryData packed;
  packSystemPage(map.get(), packed, head);
  const NyUInt32 size = roundUp32(40 + head[2]);
  const NyUInt64 offset = alignFile();
  writeSystemPage(head, packed);
  addSystemPage(size, offset);
}

void NyDwgR18FileWriter::writePageMap()
{
  NyDwgR18ContainerState& s = *state();
  NyMemoryStreamPtr map = NyMemoryStream::createNew(2048);
  const NyUInt32 pages = static_cast<NyUInt32>(s.pageIndex.size());
  const NyUInt32 gaps = s.gaps.count();
  const NyUInt32 size = roundUp32(8 * pages + 24 * gaps + 8 + 40);
  const NyUInt64 offset = alignFile();
  const NyInt32 id = addSystemPage(size, offset);
  for (const PagesMapEntryPtr& entry : s.pages)
    entry->write(map.get());
  NyUInt32 head[5] = {kPageMapType, 0, 0, kCompressed, 0};
  NyBinaryData packed;
  packSystemPage(map.get(), packed, head);
  writeSystemPage(head, packed);

  NyDwgR18HeaderRecord& header = s.header;
  header.pageMapId = static_cast<NyUInt32>(id);
  header.lastPageEnd = offset + size - 0x100;
  header.gapCount = gaps;
  header.pageCount = pages + 1;
  header.pageMapAddress = offset;
  header.gapRootId = header.gapLeftmostId = header.gapRightmostId = 0;
}

void NyDwgR18FileWriter::writeFileStart()
{
  NyStreamBuf* file = fileStream().get();
  setStream(file);
  file->seek(0, 2);
  NyDwgR18HeaderRecord& header = state()->header;
  header.headerCopyAddress = file->tell();
  NyUInt8 block[kHeaderBlockSize];
  writeFileHeaderBlock(block);
  file->putBytes(block, kHeaderBlockSize);

  NyUInt8 start[kFileStartSize] = {};
  fillFileStart(start, kFileStartSize, m_params.securityFlags);
  std::memcpy(start + kHeaderBlockOffset, block, kHeaderBlockSize);
  const NyUInt32 tail = kHeaderBlockOffset + kHeaderBlockSize;
  std::memcpy(start + tail, headerMask() + tail, kFileStartSize - tail);
  file->seek(0, 0);
  file->putBytes(start, kFileStartSize);
  file->seek(0, 2);
}

// ---------------------------------------------------------------------------------------------
// AC1024 and later

void NyDwgR24FileWriter::wrString16(const NyString& text)
{
  wrUtf16String16(text);
}

void NyDwgR24FileWriter::wrString32(const NyString& text)
{
  wrUtf16String32(text);
}

void NyDwgR24FileWriter::openObjectStream(bool object)
{
  m_dataBuffer.resize(0);
  m_refBuffer.resize(0);
  if (object)
  {
    m_objectStream.attachForWriteSplit(&m_dataBuffer, &m_refBuffer, this);
    m_pCurrent = &m_objectStream;
  }
  else
  {
    m_recordStream.attachForWriteSplit(&m_dataBuffer, &m_refBuffer, this);
    m_recordStream.beginSizedData();
    m_pCurrent = &m_recordStream;
  }
}

void NyDwgR24FileWriter::writeAppInfo()
{
  NyDwgR18FileSection* section = this->section(NyString(NyDbNames::kDwgSectionAppInfo));
  if (!section) return;
  section->m_pageSize = 0x300;
  section->beginWriting();
  appInfoAddress = static_cast<NyUInt32>(fileStream()->tell()) + kPageHeaderSize;
  const NyUInt8 zeros[16] = {};
  writeSection(NyDbNames::kDwgSectionAppInfo, false,
               [&](NyStreamBuf* out)
               {
                 wrRawUInt32(2);
                 wrString16(NyString(L"AppInfoDataList"));
                 wrRawUInt32(3);
                 out->putBytes(zeros, 16);
                 wrString16(NyString(L"2023"));
                 out->putBytes(zeros, 16);
                 wrString16(NyString(L"qv2023"));
                 out->putBytes(zeros, 16);
                 wrString16(NyString(L"<ProductInformation name=\"qv2023\"/>"));
               });
}

void NyDwgR24FileWriter::writeRevHistory()
{
  writeSection(NyDbNames::kDwgSectionRevHistory, false,
               [&](NyStreamBuf*)
               {
                 for (NyUInt32 word : {0u, 0u, 1u, 0u})
                   wrRawUInt32(word);
               });
}
