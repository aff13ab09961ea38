// NyDwgFileController: the base of every drawing-file reader and writer, with its section
// directory (NyDwgFileSectionsInfo); NyDwgInController, the base of the readers; and the preview
// record NyDwgPreviewRecord.
//
// A file controller owns, for one read or one save, the byte stream of the file (counted) and
// refers to the database being filled or saved (not counted). It answers its filers the database
// and the file version, keeps the list of object references its streams report, and reads and
// writes the length-prefixed texts of the information sections (the AC1021 and later controllers
// replace those four with their 16-bit forms). Counts, sizes and offsets read from the file are
// checked against the stream before anything is allocated: a text or preview picture longer than
// the stream throws NyError(eEndOfFile). Not shared between threads unless a derived controller
// says so.
#ifndef NY_DWG_FILE_CONTROLLER_H
#define NY_DWG_FILE_CONTROLLER_H

#include "NyBinaryData.h"
#include "NyDbFilerController.h"
#include "NyStreamBuf.h"
#include "NyString.h"

#include <utility>
#include <vector>

class NyDbDwgFiler;

// The section directory: file offsets and sizes of the sections of the R13-R15 locator records
// (record number in brackets); the later layouts keep the same words for the sections of the same
// names, and the last four are positions that the AC1018 and later writers store in the file start
// block.
struct NyDwgFileSectionsInfo
{
  NyUInt32 headerAddress;    // header variables (0)
  NyUInt32 headerSize;       // (0)
  NyUInt32 classesAddress;   // classes (1)
  NyUInt32 classesSize;      // (1)
  NyUInt32 objectMapAddress; // object map (2)
  NyUInt32 objectsStart;     // offset of the first object record
  NyUInt32 objectMapSize;    // (2)
  NyUInt32 freeSpaceAddress; // free-space section (3)
  NyUInt32 freeSpaceSize;    // (3)
  NyUInt32 templateAddress;  // template section (4)
  NyUInt32 templateSize;     // (4)
  NyUInt32 reserved[2];      // kept zero
  NyUInt32 auxHeaderAddress; // aux header (5)
  NyUInt32 auxHeaderSize;    // (5)
  NyUInt32 previewAddress;   // the preview block; stored at file offset 13 of every file
  NyUInt32 summaryInfoAddress;
  NyUInt32 vbaProjectAddress;
  NyUInt32 appInfoAddress;
};

// The preview of a drawing file as four byte arrays, by entry code of the preview block.
struct NyDwgPreviewRecord
{
  NyBinaryData header; // code 1
  NyBinaryData bmp;    // code 2
  NyBinaryData wmf;    // code 3
  NyBinaryData png;    // code 6
};

class NyDwgFileController : public NyDbFilerController, public NyDwgFileSectionsInfo
{
public:
  NY_DECLARE_MEMBERS(NyDwgFileController);

  NyDbDatabase* database() const override { return m_pDatabase; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;

  // Binds the controller to a database (not counted).
  virtual void setDatabase(NyDbDatabase* database) { m_pDatabase = database; }
  void setDwgVersion(int version, int maintenanceVersion = 0)
  {
    m_version = version;
    m_maintenanceVersion = maintenanceVersion;
  }

  // The current stream; null when none is set.
  NyStreamBuf* stream() const { return m_pStream.get(); }
  // Makes the stream current: nothing happens when it already is; otherwise the old one is
  // released and the new one referenced.
  virtual void setStream(NyStreamBuf* stream);

  // A signed 16-bit count n of bytes including the terminating zero, then n bytes: the text is
  // the first n - 1, converted from the database's code page. A negative count throws
  // NyError(eDwgObjectImproperlyRead).
  virtual NyString rdString16();
  // A signed 32-bit count n, then n bytes without a terminator.
  virtual NyString rdString32();
  // The count L + 1 (16-bit), the L bytes of the text's narrow form and a zero.
  virtual void wrString16(const NyString& text);
  // The count L (32-bit) and the L bytes, no terminator.
  virtual void wrString32(const NyString& text);

  // Object references reported by the controller's file streams, in the order reported (kind:
  // NyDb::ReferenceKind).
  virtual void addReference(const NyDbObjectId& id, int kind);
  const std::vector<std::pair<NyDbObjectId, int>>& references() const { return m_references; }
  void clearReferences() { m_references.clear(); }

protected:
  // Every word of the section directory is 0.
  NyDwgFileController();
  ~NyDwgFileController() override;

  // Raw little-endian integers of the current stream.
  NyUInt16 rdRawUInt16();
  NyUInt32 rdRawUInt32();
  void wrRawUInt16(NyUInt16 value);
  void wrRawUInt32(NyUInt32 value);
  // The current stream; NyError(eNotApplicable) when there is none.
  NyStreamBuf* currentStream() const;
  // Throws NyError(eEndOfFile) when fewer than `count` bytes remain after the position.
  void checkRemaining(NyUInt64 count) const;

  NyStreamBufPtr m_pStream;
  NyDbDatabase* m_pDatabase = nullptr;
  int m_version = 0;
  int m_maintenanceVersion = 0;
  std::vector<std::pair<NyDbObjectId, int>> m_references;
};

class NyDwgInController : public NyDwgFileController
{
public:
  NY_DECLARE_MEMBERS(NyDwgInController);

  // Reads the preview block at `previewAddress` into the record: its arrays are emptied first,
  // and a block with an entry count other than 1 to 3 leaves them empty.
  virtual void readPreview(NyDwgPreviewRecord& record);
  // Reads the preview block's address from file offset 13, then the block.
  virtual void loadPreview(NyDwgPreviewRecord& record);

  // An unsigned modular character code (7 bits a byte, bit 7 continues); answers the bytes read.
  // More than ten bytes throw NyError(eDwgNeedsRecovery).
  int rdModularUInt64(NyUInt64& value);
  // The signed form: a last byte (bit 7 clear) keeps the sign in bit 6. More than six bytes throw
  // NyError(eDwgNeedsRecovery).
  int rdModularInt32(NyInt32& value);
  // Fills the scratch buffer with exactly the next n bytes; NyError(eInvalidInput) before anything
  // is read when the stream holds fewer.
  void readToBuffer(NyUInt32 count);
  const NyBinaryData& buffer() const { return m_buffer; }

  // The arrowhead block names of an AC1014 or older header become the database's DIMBLK,
  // DIMBLK1 and DIMBLK2 (an empty name or "." changes nothing); run after the tables are loaded.
  void applyArrowheadNames(NyDbDatabase* database);
  NyString* arrowheadNames() { return m_arrowheadNames; }

protected:
  NyDwgInController() = default;

  NyBinaryData m_buffer;
  NyString m_arrowheadNames[3];
};

// Reads, through the stream's byte reader, a counter byte, a code byte into `code`, then `counter`
// bytes as a big-endian value (0 when the counter is 0).
void rdHandleBytes(NyDbDwgFiler* stream, NyUInt8& code, NyUInt64& value);

#endif
