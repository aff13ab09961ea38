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
class NyDwgFileSplitStream;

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

  // The class of a DWG object type: 1 to 82 the built-in classes (null while a row is not
  // registered), 83 a built-in class of AC1018 files with maintenance release 0 only, 498 and 499
  // the proxy entity and object classes, 500 and up the drawing's class list (null for a
  // number it lacks). Type 0 throws NyError(eInvalidInput), any other NyError(eDwgNeedsRecovery).
  virtual NyRxClass* classForType(int type) const;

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

  // Reading one object record. The record at `address` (an object-map address; one at or past
  // `objectMapAddress` gives null) is read into the buffer of the current nesting depth, checked
  // (size, and the CRC-16 from 0xC0C1 when the current stream is an NyStreamWithCrc16), attached
  // to the stream and made an object through readObject, and the progress meter advances one
  // step; the object records nothing else. Without
  // audit information a damaged record throws (eDwgNeedsRecovery, eDwgCRCError, or the
  // object's own error with its id); with it, the fault is reported and counted and the answer
  // is null. An object opened while another is read (an owner) uses the next depth's buffer.
  NyDbObjectPtr loadObjectAt(NyDwgFileSplitStream& stream, NyUInt32 address);
  // The object of the record attached to the stream: type, own handle (an unknown one gives
  // eNullObjectId and no object), class by type, common data, graphics, the class's fields. A
  // class that asks for it (eMakeMeProxy) is read again as a proxy. Data left unread is reported
  // in improperlyReadObjects.
  NyResult readObject(NyDwgFileSplitStream& stream, NyDbObjectPtr& result);
  // The record buffer of a nesting depth (made on first use) and the depth of reads in progress.
  NyBinaryData& objectBuffer(NyUInt32 depth);
  NyUInt32 nestingDepth() const { return m_nestingDepth; }
  // Objects whose reading left data of their record unread, in the order read.
  const NyDbObjectIdArray& improperlyReadObjects() const { return m_improperlyRead; }

protected:
  NyDwgInController() = default;
  ~NyDwgInController() override;

  NyBinaryData m_buffer;
  NyString m_arrowheadNames[3];
  std::vector<NyBinaryData*> m_objectBuffers;
  NyUInt32 m_nestingDepth = 0;
  NyDbObjectIdArray m_improperlyRead;

private:
  // Common data, graphics and the class's fields of an object attached to its id.
  NyResult readObjectBody(NyDbObject* object, NyDwgFileSplitStream& stream);
};

// The size of an object record: 16-bit little-endian words of 15 bits each, least significant
// first, bit 15 set on every word but the last; at most `maxWords` words are read (a
// continuation bit on the last one is ignored). Answers the words read.
int rdModularShort(NyStreamBuf* stream, NyUInt64& value, int maxWords);

// The constant the file-header CRC of the R13-R15 layout is XORed with, chosen by the number of
// locator records (3 to 6; any other count leaves the CRC as it is).
NyUInt16 nyDwgFileHeaderCrcMask(NyUInt32 records);

// Reads, through the stream's byte reader, a counter byte, a code byte into `code`, then `counter`
// bytes as a big-endian value (0 when the counter is 0).
void rdHandleBytes(NyDbDwgFiler* stream, NyUInt8& code, NyUInt64& value);

#endif
