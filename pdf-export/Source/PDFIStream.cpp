// PDFIStream: the writer's byte sink and its memory, scratch and temporary-file streams.
#include "PDFIStream.h"

#include "PDFDocument.h"
#include "NyDoubleConversion.h"
#include "NyError.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace QS_PDF
{

void pdfFormatReal6(char* buffer, double value)
{
  // The file format has no text for infinities or NaN: they are written as 0.
  if (!std::isfinite(value)) value = 0.0;
  nyFormatDoubleToBuffer(buffer, 'f', 6, 0, value);
}

void PDFIStream::createObject(PDFSmartPtr<PDFIStream>& out)
{
  out = new PDFIStream();
}

void PDFIStream::write(const char* text)
{
  NyUInt32 n = 0;
  while (text[n])
    ++n;
  writeBytes(text, n);
}

NyUInt8 PDFIStream::readByte()
{
  return m_pStreamBuf->getByte();
}

void PDFIStream::readBytes(void* buffer, NyUInt32 count)
{
  m_pStreamBuf->getBytes(buffer, count);
}

void PDFIStream::setStreamBuf(const NyStreamBufPtr& buffer)
{
  if (buffer.get() == m_pStreamBuf.get()) return;
  m_pStreamBuf = buffer;
}

NyString PDFIStream::fileName() const
{
  return m_pStreamBuf->fileName();
}

bool PDFIStream::isEof()
{
  return m_pStreamBuf->isEof();
}

NyUInt64 PDFIStream::tell()
{
  return m_pStreamBuf->tell();
}

NyUInt64 PDFIStream::length()
{
  return m_pStreamBuf->length();
}

void PDFIStream::truncate()
{
  m_pStreamBuf->truncate();
}

void PDFIStream::rewind()
{
  m_pStreamBuf->rewind();
}

NyUInt64 PDFIStream::seek(NyInt64 offset, int from)
{
  return m_pStreamBuf->seek(offset, from);
}

void PDFIStream::copyDataTo(PDFIStream* destination, NyUInt64 start, NyUInt64 end)
{
  // The buffer reads both bounds 0 as "from the position": an empty range copies nothing.
  if (end <= start) return;
  m_pStreamBuf->copyDataTo(destination->m_pStreamBuf.get(), start, end);
}

NyUInt32 PDFIStream::shareMode()
{
  return m_pStreamBuf->getShareMode();
}

void PDFIStream::writeNewLine()
{
  static const char crlf[2] = {13, 10};
  writeBytes(crlf, 2);
}

void PDFIStream::write(bool value)
{
  write(value ? "true" : "false");
}

void PDFIStream::write(double value)
{
  char buffer[520];
  pdfFormatReal6(buffer, value);
  write(buffer);
}

void PDFIStream::write(int value)
{
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%d", value);
  write(buffer);
}

void PDFIStream::writeByte(char byte)
{
  m_pStreamBuf->putByte(static_cast<NyUInt8>(byte));
}

void PDFIStream::writeBytes(const void* data, NyUInt32 count)
{
  if (count) m_pStreamBuf->putBytes(data, count);
}

// --- PDFMemoryStream ---------------------------------------------------------------------

PDFMemoryStream::PDFMemoryStream()
{
  m_pStreamBuf = NyMemoryStream::createNew(2048);
}

void PDFMemoryStream::createObject(PDFSmartPtr<PDFIStream>& out)
{
  out = new PDFMemoryStream();
}

// --- PDFTmpStream ------------------------------------------------------------------------

PDFTmpStream::~PDFTmpStream()
{
  if (m_pStreamBuf.isNull()) return;
  try
  {
    m_pStreamBuf->seek(static_cast<NyInt64>(m_nHostLength), 0);
    m_pStreamBuf->truncate();
    m_pStreamBuf->seek(static_cast<NyInt64>(m_nBase), 0);
  }
  catch (...)
  {
    // A destructor must not throw; the host keeps whatever tail it has.
  }
}

void PDFTmpStream::setStreamBuf(const NyStreamBufPtr& buffer)
{
  PDFIStream::setStreamBuf(buffer);
  if (m_pStreamBuf.isNull()) return;
  m_nBase = m_pStreamBuf->tell();
  m_nHostLength = m_pStreamBuf->length();
}

void PDFTmpStream::rewind()
{
  m_pStreamBuf->seek(static_cast<NyInt64>(m_nBase), 0);
}

void PDFTmpStream::copyDataTo(PDFIStream* destination, NyUInt64 start, NyUInt64 end)
{
  if (end <= start) return;
  m_pStreamBuf->copyDataTo(destination->streamBuf().get(), m_nBase + start, m_nBase + end);
}

// --- PDFTempFileStream -------------------------------------------------------------------

namespace
{
// A read-write stream on a file of its own, for data too large to keep in memory.
class TempFileBuf : public NyStreamBuf
{
public:
  TempFileBuf() : m_file(nullptr) {}
  ~TempFileBuf() override
  {
    if (m_file) std::fclose(m_file);
  }
  bool open(const char* name)
  {
    m_file = std::fopen(name, "w+b");
    return m_file != nullptr;
  }
  NyUInt64 tell() override { return static_cast<NyUInt64>(ftello(m_file)); }
  NyUInt64 length() override
  {
    const off_t here = ftello(m_file);
    fseeko(m_file, 0, SEEK_END);
    const off_t end = ftello(m_file);
    fseeko(m_file, here, SEEK_SET);
    return static_cast<NyUInt64>(end);
  }
  void truncate() override
  {
    std::fflush(m_file);
    if (ftruncate(fileno(m_file), ftello(m_file)) != 0) throw NyError(eFileWriteError);
  }
  NyUInt64 seek(NyInt64 offset, int origin) override
  {
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    if (fseeko(m_file, static_cast<off_t>(offset), whence) != 0) throw NyError(eEndOfFile);
    return tell();
  }
  void getBytes(void* buffer, NyUInt32 count) override
  {
    if (std::fread(buffer, 1, count, m_file) != count) throw NyError(eEndOfFile);
  }
  void putBytes(const void* buffer, NyUInt32 count) override
  {
    if (std::fwrite(buffer, 1, count, m_file) != count) throw NyError(eFileWriteError);
  }

private:
  std::FILE* m_file;
};
} // namespace

PDFTempFileStream::PDFTempFileStream(PDFDocument* document)
    : m_pDocument(document), m_bInFile(false)
{
}

PDFTempFileStream::~PDFTempFileStream()
{
  releaseStreamBuf();
  if (!m_fileName.isEmpty())
  {
    NyAnsiString name(m_fileName, CP_CURRENT);
    std::remove(name.c_str());
  }
}

void PDFTempFileStream::createObject(PDFSmartPtr<PDFIStream>& out, PDFDocument* document)
{
  out = new PDFTempFileStream(document);
}

bool PDFTempFileStream::needsFile(NyUInt64 count)
{
  if (m_bInFile) return false;
  return length() + count >= kFileThreshold;
}

void PDFTempFileStream::switchToFile()
{
  m_bInFile = true;
  m_fileName = NyString();
  if (!m_pDocument) return;
  try
  {
    NySmartPtr<TempFileBuf> file;
    NyString name;
    for (int attempt = 0; attempt < 1000 && file.isNull(); ++attempt)
    {
      name = m_pDocument->tempFileName();
      NyAnsiString narrow(name, CP_CURRENT);
      NySmartPtr<TempFileBuf> candidate = NyRxObjectImpl<TempFileBuf>::createObject();
      if (candidate->open(narrow.c_str())) file = candidate;
    }
    if (file.isNull()) return;
    m_fileName = name;
    NyStreamBufPtr memory = m_pStreamBuf;
    const NyUInt64 position = memory->tell();
    if (memory->length() > 0) memory->copyDataTo(file.get(), 0, memory->length());
    file->seek(static_cast<NyInt64>(position), 0);
    m_pStreamBuf = NyStreamBufPtr(file.get());
  }
  catch (const NyError&)
  {
    if (!m_fileName.isEmpty())
    {
      NyAnsiString narrow(m_fileName, CP_CURRENT);
      std::remove(narrow.c_str());
    }
    m_fileName = NyString();
  }
}

void PDFTempFileStream::writeByte(char byte)
{
  if (needsFile(1)) switchToFile();
  PDFIStream::writeByte(byte);
}

void PDFTempFileStream::writeBytes(const void* data, NyUInt32 count)
{
  if (needsFile(count)) switchToFile();
  PDFIStream::writeBytes(data, count);
}

} // namespace QS_PDF
