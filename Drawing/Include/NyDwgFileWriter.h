// NyDwgFileWriter: the writer of the R13 to R15 drawing layout (AC1012 to AC1015), and the
// section and object writers that the later layouts reuse.
//
// One writer performs one save: writeFile(database) writes the whole file to the current stream
// (setStream) in the version set with setDwgVersion. The layout is a file header whose locator
// records point at the sections, the preview, the header variables, the classes, the object
// records, the object map, the free-space record, a second header and the template. Every
// section that carries a CRC-16 gets it from an NyStreamWithCrc16 that the writer puts around the
// stream for the save. Objects are written in the order their owners name them: the header
// variables name the tables and the named-objects dictionary, and each object's own output names
// what it owns (NyDwgFileController::addReference with an ownership kind queues the id); every
// object is written once. An object whose class is neither built in nor in the drawing's class
// list is entered into the list before the classes section is written, so that every record
// carries a type the reader can resolve. Errors of the stream, of an object's output or of a
// record that cannot be numbered end the save (NyError); the stream then holds a partial file.
// Not shared between threads.
#ifndef NY_DWG_FILE_WRITER_H
#define NY_DWG_FILE_WRITER_H

#include "NyDwgFileController.h"
#include "NyAnsiString.h"
#include "NyDwgFileStream.h"

#include <deque>
#include <map>
#include <set>

class NyDwgFileWriter : public NyDwgFileController
{
public:
  NY_DECLARE_MEMBERS(NyDwgFileWriter);

  NyDwgFileWriter();
  ~NyDwgFileWriter() override;

  // Writes the whole drawing in the version set (the R13-R15 layout here).
  virtual void writeFile(NyDbDatabase* database);

  // Resets the object stream over the scratch buffers: with a second part for the references
  // (a database object) or in one part (the header variables, the class list).
  virtual void openObjectStream(bool object);
  // Ends the object stream: the data bytes are then in the data buffer.
  virtual void closeObjectStream();
  virtual NyDwgFileSplitStream* objectStream() { return &m_objStream; }
  const NyBinaryData& dataBuffer() const { return m_dataBuffer; }

  // Ownership references queue the owned object for writing (once); others are kept as the base
  // keeps them.
  void addReference(const NyDbObjectId& id, int kind) override;

  // The preview block's content (none by default).
  void setPreview(const NyDwgPreviewRecord& preview) { m_preview = preview; }

  // Section writers; each records its start and size in the section directory.
  void writeFileHeader();
  void writeHeaderVariables();
  void writeClasses();
  // The preview block; `base` is added to every address it writes.
  void writePreview(NyUInt32 base);
  void writeAuxHeader();
  void writeObjFreeSpace(NyUInt32 first);
  void writeTemplate();
  void writeSecondHeader();
  // Every object of the save queue (and those their output queues), then the map of their
  // record offsets by handle.
  void writeObjects();
  void writeObjectMap();
  void writeObjectMapBlock(const NyUInt8* data, NyUInt32 length);

  // One object-map entry: the handle difference as an unsigned modular char, the offset
  // difference as a signed one; answers the bytes written to `out` (at most 16).
  static int encodeObjectMapEntry(NyUInt64 previousHandle, NyInt64 previousOffset, NyUInt64 handle,
                                  NyInt64 offset, NyUInt8* out);
  // The data size of a record as a modular short (15 bits a 16-bit unit); answers the bytes.
  static int encodeModularShort(NyUInt64 value, NyUInt8* out);
  // The type number objects of the class are written under: the built-in number, 498 or 499 for
  // proxies, else 500 plus the class's place in the drawing's class list (NyError_InvalidKey
  // when it is not there).
  int dwgClassNumber(const NyRxClass* cls) const;
  // The number of locator records the file header lists.
  NyUInt32 locatorCount() const;
  // Record offsets by handle, ascending.
  const std::map<NyUInt64, NyUInt64>& objectMap() const { return m_objectMap; }

protected:
  // Makes the classes of every object about to be written known to the drawing's class list.
  void registerObjectClasses();
  // Writes one object record at the current position of the output.
  void writeObjectRecord(const NyDbObjectId& id);
  // Writes a 32-bit value at `position`, leaves `position` after it and returns to where it was.
  void patchAddress(NyUInt64& position, NyUInt32 value);
  // The output's CRC register gets the value (when the output is a CRC-16 wrapper).
  void seedCrc(NyUInt16 value);
  NyUInt16 currentCrc() const;
  void writeBytes(const void* bytes, NyUInt32 count);
  void writeRawUInt8(NyUInt8 value);
  // The texts of the AC1021 and later layouts: a 16-bit count of units with the terminator and
  // the UTF-16 units with a zero; or a 32-bit count of bytes and the units without terminator.
  // Characters above U+FFFF keep their low 16 bits.
  void wrUtf16String16(const NyString& text);
  void wrUtf16String32(const NyString& text);
  // The fields of the plain file start of the paged layouts (offsets 0 to 0x2F; the AC1032 words
  // at 0x3C when the block is that long): version name, maintenance release, preview address,
  // writer version, code page, security flags and the section addresses.
  void fillFileStart(NyUInt8* block, NyUInt32 size, NyUInt32 securityFlags) const;
  // The data buffer framed as a section: the start sentinel, the size, the data and its CRC,
  // and the end sentinel. Answers the CRC.
  NyUInt16 writeFramedData(const NyUInt8* startSentinel);
  NyUInt64 position() const;

  NyStaticRxObject<NyDwgFileSplitStream> m_objStream;
  NyBinaryData m_dataBuffer;
  NyBinaryData m_refBuffer;
  std::map<NyUInt64, NyUInt64> m_objectMap;
  std::deque<NyDbObjectId> m_saveQueue;
  std::set<NyDbObjectId> m_queued;
  NyDwgPreviewRecord m_preview;
};

typedef NySmartPtr<NyDwgFileWriter> NyDwgFileWriterPtr;

// The marker that names the library that wrote a drawing file: its product name, its version and
// the text of the writing installation, scrambled as a byte chain that starts from a seed (the
// low byte of the header variables' CRC). It follows the header variables' closing sentinel.
struct NyDwgOriginMarker
{
  NyUInt8 version[4] = {0, 0, 0, 0}; // all 0 when no marker was found
  NyAnsiString origin;               // empty when none
};
// Appends the marker of this library with the origin text to the stream.
void nyDwgWriteOriginMarker(NyStreamBuf* stream, NyUInt8 seed, const NyAnsiString& origin);
// Reads a marker from the stream's position; the empty result for anything that is not one of
// the known product names (a file of another program). The origin text runs to the end of the
// stream. Errors of the stream pass on.
NyDwgOriginMarker nyDwgReadOriginMarker(NyStreamBuf* stream, NyUInt8 seed);

// A new writer of the layout of the file version; null for a version no writer here writes.
NyDwgFileWriterPtr nyDwgNewFileWriter(int version);

#endif
