// NyDwgR18FileController: the container of a paged (AC1018-family) drawing file: file stream,
// header data block, page list, page-id map, gaps tree and section directory, with the page
// codec and the scratch buffers that reading and writing pages share.
//
// Loaders and writers of the AC1018, AC1024, AC1027 and AC1032 layouts derive from it (after
// their NyDwgFileController base). The container state is a separate record shared through
// NySharedPtr (non-atomic) with the database that keeps the state of the file it was read from
// or saved to; it is touched only by the thread that drives the load or save. Worker threads of
// a multithreaded load only read pages, taking fileMutex() around every seek and read on the
// file stream.
//
// Damage found while opening (wrong page types, checksums, inconsistent page map, a missing
// section-map page) throws NyError(eDwgNeedsRecovery); a header data block whose checksum does
// not match throws eDwgCRCError.
#ifndef NY_DWG_R18_FILE_CONTROLLER_H
#define NY_DWG_R18_FILE_CONTROLLER_H

#include "NyBinaryData.h"
#include "NyDwgFileSecurity.h"
#include "NyDwgIncSaveGaps.h"
#include "NyDwgR18Compressor.h"
#include "NyMutex.h"
#include "NyRxDictionary.h"
#include "NySharedPtr.h"
#include "NyStreamBuf.h"

#include <map>

class NyDwgR18FileSection;

// The fields of the 108-byte header data block.
struct NyDwgR18HeaderRecord
{
  NyUInt32 gapRootId = 0;
  NyUInt32 gapRightmostId = 0;
  NyUInt32 gapLeftmostId = 0;
  NyUInt32 reserved1 = 1;
  NyUInt32 lastPageId = 0;
  NyUInt64 lastPageEnd = 0;
  NyUInt64 headerCopyAddress = 0;
  NyUInt32 gapCount = 0;
  NyUInt32 pageCount = 0;
  NyUInt32 pageMapId = 0;
  // Held as the absolute file offset; the block stores it less 0x100.
  NyUInt64 pageMapAddress = 0;
  NyUInt32 sectionMapId = 0;
  NyUInt32 pageIdCounter = 0;
  NyUInt32 gapIdCounter = 0;
};

// What is known of one paged file: its header record, pages and gaps in file order, the map of
// page ids to their list elements, the gaps by size, and the sections by name.
struct NyDwgR18ContainerState
{
  NyDwgR18ContainerState();

  NyDwgR18HeaderRecord header;
  IncSaveNamespace::PagesList pages;
  std::map<NyInt32, IncSaveNamespace::PagesList::iterator> pageIndex;
  IncSaveNamespace::GapsTree gaps;
  // Name to NyDwgR18FileSection; walked in order of insertion (NyRx::kDictCollated).
  NyRxDictionaryPtr sections;
  bool saving = false;
  bool incremental = false; // pages being written go into gaps
  bool failed = false;
  NyUInt64 endOfPages = 0; // where pages are appended during an incremental save
  bool changed[5] = {};
  NyUInt32 vetoCount = 0;
  NyUInt64 freeSpace[2] = {};
};
typedef NySharedPtr<NyDwgR18ContainerState> NyDwgR18ContainerStatePtr;

class NyDwgR18FileController : public NyDwgFileSecurity
{
public:
  // Page types of the system pages and of data pages.
  static const NyUInt32 kPageMapType = 0x41630E3B;
  static const NyUInt32 kSectionMapType = 0x4163003B;
  static const NyUInt32 kDataPageType = 0x4163043B;
  static const NyUInt32 kHeaderBlockSize = 0x6C;

  NyDwgR18FileController();
  virtual ~NyDwgR18FileController();
  NyDwgR18FileController(const NyDwgR18FileController&) = delete;
  NyDwgR18FileController& operator=(const NyDwgR18FileController&) = delete;

  // The file stream (null when none is set).
  virtual NyStreamBufPtr fileStream() const { return m_fileStream; }
  void setFileStream(NyStreamBuf* stream) { m_fileStream = stream; }

  // The 256 bytes of the header mask: bits 16-23 of x := x * 214013 + 2531011 from x = 1. They
  // also pad pages to the next multiple of 32 in the file.
  static const NyUInt8* headerMask();

  // Unmasks the 108-byte block in place, checks its signature and checksum and fills the
  // header record (which keeps the values even when the checksum fails).
  void readFileHeaderBlock(NyUInt8* block);
  // Renders the header record into the block (at least 108 bytes), checksummed and masked.
  void writeFileHeaderBlock(NyUInt8* block) const;

  // A gap that holds `size` bytes once its start is rounded up to a multiple of 32; the offset
  // returned is the gap's own (not rounded).
  bool findGap(NyUInt32 size, NyUInt64& offset, IncSaveNamespace::GapsTreeNode*& node);
  // Turns the page into a gap and merges it with neighbouring gaps; false for an unknown id.
  bool freePage(NyInt32 pageId);
  // Points every section of the directory at this controller.
  void bindSections();
  // Hands the stored bytes of every page of every section but `excludedId` and id 0 to the
  // security part's digest.
  void digestSections(NyInt32 excludedId);

  // Opening a file: the header data block at 0x80 of the file stream, then the page map and
  // the section map. Each system page is checked and decompressed into pageBuffer, which the
  // returned stream reads in place.
  void loadFileHeaderBlock();
  NyStreamBufPtr readSystemPage(NyUInt32 pageType, NyUInt64 position);
  void readPageMap();
  void readSectionMap();

  // The section of that name, or null.
  NyDwgR18FileSection* section(const NyString& name) const;

  NyDwgR18ContainerStatePtr& state() { return m_state; }
  NyDwgR18Compressor& codec() { return m_codec; }
  NyMutex& fileMutex() { return m_fileMutex; }
  NyBinaryData& storedBuffer() { return m_storedBuffer; }
  bool isRecovering() const { return m_recovering; }
  void setRecovering(bool recovering) { m_recovering = recovering; }

private:
  void mergeGaps(IncSaveNamespace::PagesList::iterator first, int count);

  NyDwgR18Compressor m_codec;
  NyMutex m_fileMutex;
  NyDwgR18ContainerStatePtr m_state;
  NyStreamBufPtr m_fileStream;
  NyBinaryData m_storedBuffer;
  NyBinaryData m_pageBuffer;
  bool m_recovering;
};

#endif
