// NyDwgR18PagedStream: one named section of a paged (AC1018-family) drawing file as a byte
// stream over its pages; NyDwgR18FileSection adds the section's name; NyDwgR18PageRecord is one
// page in memory.
//
// Page k covers section bytes [k * pageSize, (k + 1) * pageSize), so seeking is a division.
// Reading fetches, checks, decrypts and decodes a page on first touch and keeps it; pages that
// the section descriptor does not list read as zeros without file access. Writing fills pages
// and writes each (compressed, checksummed, encrypted as the section says) the moment it is
// full; truncate() writes the last, partial one. The stream is used by one thread at a time; it
// does not own its controller, which must outlive it.
#ifndef NY_DWG_R18_PAGED_STREAM_H
#define NY_DWG_R18_PAGED_STREAM_H

#include "NyArray.h"
#include "NyBinaryData.h"
#include "NyStreamBuf.h"

#include <memory>
#include <vector>

class NyDwgR18FileController;
class NyDwgR18Compressor;
class NyMutex;

struct NyDwgR18PageRecord
{
  NyInt32 pageId = 0; // 0: not stored in the file (not yet written, or a zero page)
  NyUInt32 storedSize = 0;
  NyUInt64 start = 0;        // offset of the page's first byte within the section
  NyUInt8* buffer = nullptr; // pageSize decoded bytes, owned; null until loaded
  NyUInt32 dataSize = 0;     // valid bytes in the buffer
  NyMutex* mutex = nullptr;  // not owned: set up for a multithreaded load
};

class NyDwgR18PagedStream : public NyStreamBuf
{
public:
  NY_DECLARE_MEMBERS(NyDwgR18PagedStream);

  NyDwgR18PagedStream();
  ~NyDwgR18PagedStream() override;

  NyString fileName() override;
  bool isEof() override;
  NyUInt64 tell() override;
  NyUInt64 length() override;
  // Writes the last partial page (zero-filled) unless all its bytes are zero.
  void truncate() override;
  void rewind() override;
  NyUInt64 seek(NyInt64 offset, int origin) override;
  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;

  // Starts an empty section for writing (after pageSize, compression and encrypted are set).
  void beginWriting();
  void addPage();

  // Writes the current page and steps to the next record.
  void flushPage();
  // Reads the current page into a new buffer.
  void loadPage();
  // Reads a page for a worker thread with the caller's scratch array and codec; the caller
  // holds the page's mutex and found its buffer null. The buffer is attached last.
  void loadPageMT(NyDwgR18PageRecord& page, NyBinaryData& storedData, NyDwgR18Compressor& codec);
  // The stored bytes of a page as they are in the file, after its header was checked.
  void readStoredPage(NyInt32 pageId, NyBinaryData& out);
  // One element per page record; the count of pages that were read.
  NyUInt32 readStoredPages(NyArray<NyBinaryData>& out);
  // Gives every page back to the controller as free space.
  void freePages();

  NyUInt64 m_length;
  NyUInt32 m_pageSize;
  NyInt32 m_reserved;
  NyInt32 m_compression; // 1 stored, 2 compressed
  NyInt32 m_sectionId;
  NyInt32 m_encrypted;
  std::vector<std::unique_ptr<NyMutex>> m_pageMutexes;
  std::vector<NyDwgR18PageRecord> m_pages;
  bool m_releaseAfterFlush;
  size_t m_currentPage; // index into m_pages; m_pages.size() is the end
  NyUInt32 m_offsetInPage;
  NyDwgR18FileController* m_controller;

protected:
  bool atEnd() const { return m_currentPage >= m_pages.size(); }
  // Checks the page's header at its file offset and reads its stored bytes into `stored`.
  void readPageData(const NyDwgR18PageRecord& page, NyBinaryData& stored, NyUInt32 header[8]);
  // Checks and decodes stored bytes into a page buffer; answers the valid byte count.
  NyUInt32 decodePage(const NyDwgR18PageRecord& page, const NyUInt32 header[8],
                      NyBinaryData& stored, NyUInt8* buffer, NyDwgR18Compressor& codec);
  void ensureLoaded(NyDwgR18PageRecord& page);
};

class NyDwgR18FileSection : public NyDwgR18PagedStream
{
public:
  // Reads one descriptor of the section map and builds the page list.
  void readDescriptor(NyStreamBuf* stream);
  // Writes the descriptor of the section as it now stands.
  void writeDescriptor(NyStreamBuf* stream);

  NyString m_name;
};

typedef NySmartPtr<NyDwgR18PagedStream> NyDwgR18PagedStreamPtr;
typedef NySmartPtr<NyDwgR18FileSection> NyDwgR18FileSectionPtr;

#endif
