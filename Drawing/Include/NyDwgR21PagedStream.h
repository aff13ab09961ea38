// NyDwgR21PagedStream: one named section of an AC1021 drawing file as a byte stream over its
// pages; NyDwgR21PageRecord, one page of it; NyDwgR21FileSection, the section object that the
// file controller's section dictionary holds.
//
// Reading: each page is read, Reed-Solomon decoded, checked (stored-bytes CRC), decrypted,
// decompressed and checked again (plain-bytes checksum) the first time one of its bytes is
// needed, and kept until the stream is destroyed. Writing: bytes fill a page buffer of
// m_pageSize bytes; a full page (or the last one, on truncate) is checksummed, compressed,
// coded and appended to the file through the controller, and its record keeps what the
// sections map needs. A data page carries no header of its own in the file: its record says
// where it is and how to check it.
//
// A stream and its records belong to one thread at a time, except loadPageMT, which several
// loader threads may call for different pages, each with its own scratch arrays and
// decompressor, holding the page's loadMutex. loadPage and flushPage use the controller's
// shared scratch arrays and compressor without a lock.
//
// Errors: eEndOfFile for a read or seek past the end (nothing is copied by a failing
// getBytes); eInvalidInput for a bad seek origin or a decompression overrun; eInvalidIndex for
// a page id outside the page table; eDwgCRCError for a page that fails a check;
// eDwgNeedsRecovery for a page whose sizes do not fit its entry; eOutOfMemory.
#ifndef NY_DWG_R21_PAGED_STREAM_H
#define NY_DWG_R21_PAGED_STREAM_H

#include "NyArray.h"
#include "NyBinaryData.h"
#include "NyMutexArray.h"
#include "NyStreamBuf.h"
#include "NyString.h"

class NyDwgR21Compressor;
class NyDwgR21FileController;
class NyMutex;

struct NyDwgR21PageRecord
{
  NyUInt64 start;        // offset of the page's first byte within the section
  NyUInt64 size;         // capacity of the page
  NyUInt64 pageId;       // id in the controller's page table; 0 for a zero-filled gap page
  NyUInt64 dataSize;     // plain bytes in the page
  NyUInt64 storedSize;   // bytes after compression and cipher, before Reed-Solomon coding
  NyUInt64 dataChecksum; // pageDataChecksum of the plain bytes (32 bits used)
  NyUInt64 storedCrc;    // pageStoredCrc of the stored bytes
  NyUInt8* data;         // owned plain bytes once loaded or while being filled; null before
  NyMutex* loadMutex;    // not owned: serialises loading of the page in a multithreaded load
};

class NyDwgR21PagedStream : public NyStreamBuf
{
public:
  NyDwgR21PagedStream();
  ~NyDwgR21PagedStream() override;

  bool isEof() override;
  NyUInt64 tell() override;
  NyUInt64 length() override;
  // Writes the current, partly filled page: this is how a writer finishes a section.
  void truncate() override;
  void rewind() override;
  NyUInt64 seek(NyInt64 offset, int origin) override;
  NyUInt8 getByte() override;
  void getBytes(void* buffer, NyUInt32 count) override;
  void putByte(NyUInt8 value) override;
  void putBytes(const void* buffer, NyUInt32 count) override;

  // Starts writing; the page size, cipher, encoding and compression fields are set first.
  void beginWriting();
  // Appends a zeroed page record of m_pageSize bytes and makes it current.
  void addPage();
  // Encodes the current page, appends it to the file and moves to the next record.
  void flushPage();
  // Reads and decodes the current page into a new buffer.
  void loadPage();
  // The multithreaded form of loadPage for any page of the section, with the caller's scratch
  // arrays and decompressor; the page's buffer is attached only once every check passed.
  static void loadPageMT(NyDwgR21PagedStream* section, NyDwgR21PageRecord* page,
                         NyBinaryData& fileBytes, NyBinaryData& codeBytes,
                         NyDwgR21Compressor& decompressor);

  // The controller whose file, page table and codecs the pages use (not counted).
  void setController(NyDwgR21FileController* controller) { m_controller = controller; }
  NyDwgR21FileController* controller() const { return m_controller; }

  NyArray<NyDwgR21PageRecord, NyMemoryAllocator<NyDwgR21PageRecord>>& pageRecords()
  {
    return m_pageRecords;
  }

  NyUInt64 m_length;
  NyUInt64 m_pageSize;
  NyUInt64 m_encrypted;
  NyUInt64 m_encoding;
  bool m_compressed;
  NyMutexArray pageMutexes;

protected:
  NyDwgR21PageRecord* currentPage();
  bool atEnd() const { return m_current >= m_pageRecords.length(); }
  NyUInt64 position() const;
  void loadCurrentIfNeeded();

  NyArray<NyDwgR21PageRecord, NyMemoryAllocator<NyDwgR21PageRecord>> m_pageRecords;
  // Index of the current page; the number of records for the end of the list.
  NyUInt32 m_current;
  NyUInt64 m_offsetInPage;
  NyDwgR21FileController* m_controller;
};

// One named section: the stream of its pages as the controller's section dictionary holds it.
class NyDwgR21FileSection : public NyDwgR21PagedStream
{
public:
  NyDwgR21FileSection();

  // One sections-map entry from or to a byte stream, into or from this section. Gaps between
  // page descriptors become zero-filled records; a page or gap above the limits below, a page
  // whose data size exceeds its capacity or one that starts before the previous one ends is
  // eDwgNeedsRecovery.
  void readMapEntry(NyStreamBuf* stream);
  void writeMapEntry(NyStreamBuf* stream);

  const NyString& name() const { return m_name; }
  void setName(const NyString& name) { m_name = name; }

  // Largest page capacity and gap accepted from a sections map: real pages hold at most
  // 0xF800 bytes, so larger values are damage (and would only drive allocations).
  enum : NyUInt64
  {
    kMaxPageSize = 0x1000000,
    kMaxGap = 0x1000000
  };

  NyUInt64 m_hashCode;
  NyUInt64 m_reserved;
  NyString m_name;
};

typedef NySmartPtr<NyDwgR21FileSection> NyDwgR21FileSectionPtr;

#endif
