// NyFileBuf: the kit's file streams: a read-write stream over a C file, the write stream, and
// the read stream with its own page cache.
//
// open(name, shareMode, accessMode, disposition) either leaves an open stream or throws
// NyError; it never leaves a half-open one. Access bits: 0x80000000 read, 0x40000000 write,
// 0x20000000 an 8 MiB standard-I/O buffer instead of 512 KiB, 0x10000000 remove the file when
// the stream object is destroyed. Dispositions: 1 create new, 2 create always, 3 open
// existing, 4 open always, 5 truncate existing. Share mode 64 means unrestricted; any other
// value only makes an existing file open read-write ("r+b").
//
// length() and tell() answer from cached fields. The read stream reads only whole aligned
// pages of 8192 bytes and keeps the eight most recently used ones, so reading back and forth
// within 64 KiB touches the file once per page. Streams are used by one thread at a time.
#ifndef NY_FILE_BUF_H
#define NY_FILE_BUF_H

#include "NyStreamBuf.h"

#include <cstdio>
#include <string>

// A stream over one C standard-I/O file with cached position and length; reads and writes.
class NyBaseFileBuf : public NyStreamBuf
{
public:
  NyBaseFileBuf();
  ~NyBaseFileBuf() override;

  NyString fileName() override;
  bool isEof() override;
  NyUInt64 tell() override;
  NyUInt64 length() override;
  void truncate() override;
  NyUInt64 seek(NyInt64 offset, int origin) override;
  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;
  NyUInt32 getShareMode() override;

  virtual void open(const NyString& name, NyUInt32 shareMode, NyUInt32 accessMode,
                    NyUInt32 disposition);
  virtual void close();

protected:
  void closeFile(); // the base close, also what the destructor runs

  std::string m_fileToDelete; // removed from disk at destruction when not empty
  std::FILE* m_fp;
  NyString m_fileName;
  NyUInt64 m_length;
  NyUInt64 m_position;
  NyUInt32 m_shareMode;
  bool m_lastWasRead;
};

// The write stream: refuses to be opened for reading only.
class NyWrFileBuf : public NyBaseFileBuf
{
public:
  NyWrFileBuf() = default;
  // Opens `name` with share mode 64, write access, create always; throws what open throws.
  explicit NyWrFileBuf(const NyString& name);

  void open(const NyString& name, NyUInt32 shareMode, NyUInt32 accessMode,
            NyUInt32 disposition) override;
};

// One page slot of the read stream.
struct NyRdFilePage
{
  NyUInt8* data = nullptr;
  NyUInt64 offset = ~NyUInt64(0); // all ones: free slot
  NyUInt32 size = 0;
  NyInt32 lastUse = -1; // -1: never used
};

// The read stream: pages of 8192 bytes, eight of them, least recently used replaced first.
// It refuses write access and every write.
class NyRdFileBuf : public NyBaseFileBuf
{
public:
  enum
  {
    kPageSize = 8192,
    kPageCount = 8
  };

  NyRdFileBuf();
  ~NyRdFileBuf() override;

  bool isEof() override;
  NyUInt64 tell() override;
  void truncate() override;
  NyUInt64 seek(NyInt64 offset, int origin) override;
  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;

  void open(const NyString& name, NyUInt32 shareMode, NyUInt32 accessMode,
            NyUInt32 disposition) override;
  void close() override;

private:
  bool loadPage(); // makes the page at m_pageOffset current; false when the file ends there
  void dropPages();
  void touchCurrentPage();

  NyUInt64 m_filePos;
  NyUInt64 m_pageOffset;
  NyInt32 m_bytesLeft;
  NyInt32 m_pageBytes;
  NyUInt8* m_cursor;
  NyUInt8* m_pageData;
  NyInt32 m_currentPage;
  NyRdFilePage m_pages[kPageCount];
  NyInt32 m_useCounter;
};

#endif
