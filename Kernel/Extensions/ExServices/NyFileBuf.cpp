// NyFileBuf: the kit's file streams over C standard I/O, and the paged read stream.
#include "NyFileBuf.h"

#include "NyAnsiString.h"
#include "NyAssert.h"
#include "NyError.h"
#include "NyMemory.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const NyUInt32 kRead = 0x80000000u;
const NyUInt32 kWrite = 0x40000000u;
const NyUInt32 kLargeBuffer = 0x20000000u;
const NyUInt32 kDeleteOnClose = 0x10000000u;
const NyUInt32 kUnrestrictedShare = 64;
const NyUInt64 kNone = ~NyUInt64(0);

void reportInvalidExecution(int line)
{
  nyAssert("Invalid Execution.", "Kernel/Extensions/ExServices/NyFileBuf.cpp", line);
}

bool isFolder(const char* path)
{
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

// ---------------------------------------------------------------------------------------
// NyBaseFileBuf

NyBaseFileBuf::NyBaseFileBuf()
    : m_fp(nullptr), m_length(kNone), m_position(kNone), m_shareMode(kUnrestrictedShare),
      m_lastWasRead(false)
{
}

NyBaseFileBuf::~NyBaseFileBuf()
{
  closeFile();
  if (!m_fileToDelete.empty()) std::remove(m_fileToDelete.c_str());
}

NyString NyBaseFileBuf::fileName()
{
  return m_fileName;
}

bool NyBaseFileBuf::isEof()
{
  return m_position >= m_length;
}

NyUInt64 NyBaseFileBuf::tell()
{
  return m_position;
}

NyUInt64 NyBaseFileBuf::length()
{
  return m_length;
}

NyUInt32 NyBaseFileBuf::getShareMode()
{
  return m_shareMode;
}

void NyBaseFileBuf::open(const NyString& name, NyUInt32 shareMode, NyUInt32 accessMode,
                         NyUInt32 disposition)
{
  close();
  if (name.isEmpty()) throw NyError(eNoFileName);

  NyAnsiString narrow(name, CP_UTF_8);
  const char* path = narrow.c_str();

  int wanted = 0;
  if (accessMode & kRead) wanted |= R_OK;
  if (accessMode & kWrite) wanted |= W_OK;
  if (access(path, wanted ? wanted : F_OK) == 0 && isFolder(path)) throw NyError_CantOpenFile(name);

  const char* createMode = (accessMode & kRead) ? "w+b" : "wb";
  const char* openMode = ((accessMode & kWrite) || shareMode != kUnrestrictedShare) ? "r+b" : "rb";
  bool readWrite = access(path, R_OK | W_OK) == 0;
  const char* mode = nullptr;
  switch (disposition)
  {
  case 1: // create new
    if (readWrite) throw NyError_CantOpenFile(name);
    mode = createMode;
    break;
  case 2: // create always
    mode = createMode;
    break;
  case 3: // open existing
    mode = openMode;
    break;
  case 4: // open always: an existing file is opened, never truncated, whatever its rights
    mode = access(path, F_OK) == 0 ? openMode : createMode;
    break;
  case 5: // truncate existing
    if (!readWrite || !(accessMode & kWrite)) throw NyError_CantOpenFile(name);
    mode = createMode;
    break;
  default:
    throw NyError(eNotApplicable);
  }

  std::FILE* fp = std::fopen(path, mode);
  if (!fp) throw NyError_CantOpenFile(name);
  std::setvbuf(fp, nullptr, _IOFBF, (accessMode & kLargeBuffer) ? 8388608 : 524288);
  m_fp = fp;
  if (accessMode & kDeleteOnClose) m_fileToDelete = path;

  m_fileName = name;
  fseeko(m_fp, 0, SEEK_END);
  off_t end = ftello(m_fp);
  m_length = end < 0 ? 0 : static_cast<NyUInt64>(end);
  fseeko(m_fp, 0, SEEK_SET);
  m_position = 0;
  m_lastWasRead = false;
}

void NyBaseFileBuf::close()
{
  closeFile();
}

void NyBaseFileBuf::closeFile()
{
  m_length = kNone;
  m_position = kNone;
  m_fileName.empty();
  if (m_fp)
  {
    std::fflush(m_fp);
    if (std::fclose(m_fp) != 0) reportInvalidExecution(__LINE__);
    m_fp = nullptr;
  }
}

NyUInt8 NyBaseFileBuf::getByte()
{
  int c = m_fp ? std::fgetc(m_fp) : EOF;
  if (c == EOF) throw NyError_FileException(eEndOfFile, m_fileName);
  ++m_position;
  m_lastWasRead = true;
  return static_cast<NyUInt8>(c);
}

void NyBaseFileBuf::getBytes(void* buffer, NyUInt32 count)
{
  if (count == 0) return;
  if (!m_fp || std::fread(buffer, 1, count, m_fp) != count)
    throw NyError_FileException(eEndOfFile, m_fileName);
  m_position += count;
  m_lastWasRead = true;
}

void NyBaseFileBuf::putByte(NyUInt8 value)
{
  putBytes(&value, 1);
}

void NyBaseFileBuf::putBytes(const void* buffer, NyUInt32 count)
{
  if (!m_fp) throw NyError_FileWriteError(m_fileName);
  if (m_lastWasRead)
  {
    // C streams need a positioning call between a read and a write; the write goes where
    // the reads stopped.
    std::fflush(m_fp);
    fseeko(m_fp, static_cast<off_t>(m_position), SEEK_SET);
    m_lastWasRead = false;
  }
  if (count != 0 && std::fwrite(buffer, 1, count, m_fp) != count)
    throw NyError_FileWriteError(m_fileName);
  m_position += count;
  if (m_position > m_length) m_length = m_position;
}

NyUInt64 NyBaseFileBuf::seek(NyInt64 offset, int origin)
{
  switch (origin)
  {
  case 0:
    if (offset < 0) throw NyError_FileException(eFileInternalErr, m_fileName);
    m_position = static_cast<NyUInt64>(offset);
    break;
  case 1:
    if (offset < 0 && static_cast<NyUInt64>(-offset) > m_position)
      throw NyError_FileException(eFileInternalErr, m_fileName);
    m_position += static_cast<NyUInt64>(offset);
    break;
  case 2:
    if (offset < 0 && static_cast<NyUInt64>(-offset) > m_length)
      throw NyError_FileException(eFileInternalErr, m_fileName);
    m_position = m_length + static_cast<NyUInt64>(offset);
    break;
  default:
    break;
  }
  if (!m_fp || fseeko(m_fp, static_cast<off_t>(m_position), SEEK_SET) != 0) m_position = kNone;
  return m_position;
}

void NyBaseFileBuf::truncate()
{
  nyTrace(L"truncate()");
  bool cut = false;
  if (m_fp)
  {
    std::fflush(m_fp);
    cut = ftruncate(fileno(m_fp), static_cast<off_t>(m_position)) == 0;
  }
  if (!cut)
  {
    nyTrace(L"truncate() failed");
    throw NyError_FileException(eFileInternalErr, m_fileName);
  }
  m_length = m_position;
}

// ---------------------------------------------------------------------------------------
// NyWrFileBuf

NyWrFileBuf::NyWrFileBuf(const NyString& name)
{
  open(name, kUnrestrictedShare, kWrite, 2);
}

void NyWrFileBuf::open(const NyString& name, NyUInt32 shareMode, NyUInt32 accessMode,
                       NyUInt32 disposition)
{
  if (accessMode == kRead) throw NyError_CantOpenFile(name);
  NyBaseFileBuf::open(name, shareMode, accessMode, disposition);
}

// ---------------------------------------------------------------------------------------
// NyRdFileBuf

NyRdFileBuf::NyRdFileBuf()
    : m_filePos(0), m_pageOffset(0), m_bytesLeft(0), m_pageBytes(0), m_cursor(nullptr),
      m_pageData(nullptr), m_currentPage(-1), m_useCounter(0)
{
}

NyRdFileBuf::~NyRdFileBuf()
{
  NyRdFileBuf::close();
}

void NyRdFileBuf::dropPages()
{
  for (NyRdFilePage& page : m_pages)
  {
    nyFree(page.data);
    page = NyRdFilePage();
  }
  m_currentPage = -1;
  m_cursor = m_pageData = nullptr;
  m_bytesLeft = m_pageBytes = 0;
}

void NyRdFileBuf::close()
{
  dropPages();
  NyBaseFileBuf::close();
}

void NyRdFileBuf::open(const NyString& name, NyUInt32 shareMode, NyUInt32 accessMode,
                       NyUInt32 disposition)
{
  if (accessMode & kWrite) throw NyError_CantOpenFile(name);
  NyBaseFileBuf::open(name, shareMode, accessMode, disposition);
  if ((disposition != 3 && disposition != 4) || m_length == 0)
    return; // no page buffers: every read raises eEndOfFile

  m_pageBytes = m_bytesLeft = 0;
  m_pageOffset = 0;
  m_pageData = m_cursor = nullptr;
  m_currentPage = -1;
  m_filePos = 0;
  for (NyRdFilePage& page : m_pages)
  {
    page.data = static_cast<NyUInt8*>(nyMalloc(kPageSize));
    if (!page.data) throw NyError(eOutOfMemory);
    page.offset = kNone;
    page.size = 0;
    page.lastUse = -1;
  }
  seek(0, 0);
}

void NyRdFileBuf::touchCurrentPage()
{
  if (m_currentPage >= 0) m_pages[m_currentPage].lastUse = m_useCounter++;
}

bool NyRdFileBuf::loadPage()
{
  m_currentPage = -1;
  if (!m_pages[0].data) return false;

  for (int i = 0; i < kPageCount; ++i)
  {
    NyRdFilePage& page = m_pages[i];
    if (page.offset == m_pageOffset)
    {
      m_pageData = m_cursor = page.data;
      m_pageBytes = m_bytesLeft = static_cast<NyInt32>(page.size);
      page.lastUse = m_useCounter++;
      m_currentPage = i;
      return true;
    }
  }

  // The victim: the first free slot, else the least recently used one (lowest index on ties).
  int victim = -1;
  for (int i = 0; i < kPageCount && victim < 0; ++i)
    if (m_pages[i].offset == kNone) victim = i;
  if (victim < 0)
  {
    victim = 0;
    for (int i = 0; i < kPageCount; ++i)
    {
      if (m_pages[i].lastUse < 0) m_pages[i].lastUse = 0;
      if (m_pages[i].lastUse < m_pages[victim].lastUse) victim = i;
    }
  }

  NyRdFilePage& page = m_pages[victim];
  if (m_filePos != m_pageOffset) fseeko(m_fp, static_cast<off_t>(m_pageOffset), SEEK_SET);
  std::size_t n = std::fread(page.data, 1, kPageSize, m_fp);
  m_bytesLeft = m_pageBytes = static_cast<NyInt32>(n);
  m_filePos = m_pageOffset + n;
  if (n == 0)
  {
    // Nothing there: the slot keeps its old page and the stream has no current page.
    std::clearerr(m_fp);
    m_cursor = m_pageData = nullptr;
    return false;
  }
  page.size = static_cast<NyUInt32>(n);
  page.offset = m_pageOffset;
  page.lastUse = m_useCounter++;
  m_pageData = m_cursor = page.data;
  m_currentPage = victim;
  return true;
}

NyUInt64 NyRdFileBuf::tell()
{
  return m_pageOffset + static_cast<NyUInt64>(m_cursor - m_pageData);
}

bool NyRdFileBuf::isEof()
{
  if (m_bytesLeft > 0) return false;
  if (m_length == 0) return true;
  m_pageOffset += static_cast<NyUInt64>(m_pageBytes);
  return !loadPage();
}

NyUInt64 NyRdFileBuf::seek(NyInt64 offset, int origin)
{
  NyInt64 target = offset;
  if (origin == 1)
    target = static_cast<NyInt64>(tell()) + offset;
  else if (origin == 2)
    target = static_cast<NyInt64>(m_length) + offset;
  if (target < 0) throw NyError_FileException(eFileInternalErr, m_fileName);

  NyUInt64 to = static_cast<NyUInt64>(target);
  if (m_currentPage < 0 || to < m_pageOffset ||
      to >= m_pageOffset + static_cast<NyUInt64>(m_pageBytes))
  {
    m_pageOffset = to & ~NyUInt64(kPageSize - 1);
    if (!loadPage())
    {
      // The very end of the file is a valid place to stand even when it starts a page of
      // its own (or the file is empty): the stream rests there without a current page.
      if (to != m_length) throw NyError(eEndOfFile);
      m_pageOffset = to;
      m_bytesLeft = m_pageBytes = 0;
      return to;
    }
  }
  NyUInt64 k = to - m_pageOffset;
  m_cursor = m_pageData + k;
  m_bytesLeft = m_pageBytes - static_cast<NyInt32>(k);
  return to;
}

NyUInt8 NyRdFileBuf::getByte()
{
  touchCurrentPage();
  if (m_bytesLeft <= 0)
  {
    m_pageOffset += static_cast<NyUInt64>(m_pageBytes);
    if (!loadPage()) throw NyError(eEndOfFile);
  }
  --m_bytesLeft;
  return *m_cursor++;
}

void NyRdFileBuf::getBytes(void* buffer, NyUInt32 count)
{
  if (tell() + count > length()) throw NyError(eEndOfFile);
  if (count == 0) return;
  touchCurrentPage();
  NyUInt8* out = static_cast<NyUInt8*>(buffer);
  NyUInt32 remaining = count;
  while (remaining > 0 && !isEof())
  {
    NyUInt32 n = remaining < static_cast<NyUInt32>(m_bytesLeft)
                     ? remaining
                     : static_cast<NyUInt32>(m_bytesLeft);
    std::memcpy(out, m_cursor, n);
    out += n;
    m_cursor += n;
    m_bytesLeft -= static_cast<NyInt32>(n);
    remaining -= n;
  }
  if (remaining > 0) throw NyError(eEndOfFile);
}

void NyRdFileBuf::putByte(NyUInt8)
{
  reportInvalidExecution(__LINE__);
  throw NyError(eNotApplicable);
}

void NyRdFileBuf::putBytes(const void*, NyUInt32)
{
  reportInvalidExecution(__LINE__);
  throw NyError(eNotApplicable);
}

void NyRdFileBuf::truncate()
{
  // The read stream keeps its position in the page fields; the cut happens there.
  NyUInt64 position = tell();
  m_position = position;
  NyBaseFileBuf::truncate();

  for (NyRdFilePage& page : m_pages)
  {
    page.offset = kNone;
    page.size = 0;
    page.lastUse = -1;
  }
  m_currentPage = -1;
  m_cursor = m_pageData = nullptr;
  m_bytesLeft = m_pageBytes = 0;
  m_filePos = kNone; // force a seek before the next page read
  if (m_length == 0)
  {
    m_pageOffset = 0;
    return;
  }
  m_pageOffset = position & ~NyUInt64(kPageSize - 1);
  if (m_pageOffset == position && position == m_length)
    m_pageOffset -= kPageSize; // the cut ends a page: stay in it, at its end
  if (!loadPage()) throw NyError_FileException(eFileWriteError, m_fileName);
  NyUInt64 k = position - m_pageOffset;
  m_cursor = m_pageData + k;
  m_bytesLeft = m_pageBytes - static_cast<NyInt32>(k);
}
