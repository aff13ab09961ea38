// NyDwgR18FileWriter: the writer of the paged AC1018 layout; NyDwgR24FileWriter and
// NyDwgR27FileWriter, the same layout for AC1024, and for AC1027 and AC1032.
//
// The sections of the R13-R15 layout (header variables, classes, object records, object map,
// template, aux header, free space, preview) are written by the base's record writers, each into
// a named section of pages; the small sections of the paged layout (AppInfo, RevHistory,
// FileDepList) are written here, then the section map and the page map, and last the 256-byte
// block at the start of the file with the header data block, which is repeated at the end. A
// full save always: the drawing's own container state is left as it is, the writer builds a new
// one for the file it writes. No security, signature, summary information or VBA project
// sections are written. Errors end the save; the file start then still holds the header mask.
// One save per writer, on one thread.
#ifndef NY_DWG_R18_FILE_WRITER_H
#define NY_DWG_R18_FILE_WRITER_H

#include "NyDwgFileWriter.h"
#include "NyDwgR18FileController.h"
#include "NyDwgR21FileSplitStream.h"

class NyDwgR18FileSection;

class NyDwgR18FileWriter : public NyDwgFileWriter, public NyDwgR18FileController
{
public:
  NY_DECLARE_MEMBERS(NyDwgR18FileWriter);

  NyDwgR18FileWriter();
  ~NyDwgR18FileWriter() override;

  // The whole file on the current stream, which must be positioned at its start.
  void writeFile(NyDbDatabase* database) override;

  // The directory of the sections a full save writes, each ready for writing.
  void createSections();
  // The small sections of the AC1018 form.
  virtual void writeAppInfo();
  virtual void writeRevHistory();
  // The two system pages, after every section is written.
  void writeSectionMap();
  void writePageMap();
  // The header data block at the end of the file and the file start block at offset 0.
  void writeFileStart();

  // Compresses the whole source into `packed` and fills the sizes and checksum of the head
  // (page type, decompressed size, compressed size, compression type, checksum).
  void packSystemPage(NyStreamBuf* source, NyBinaryData& packed, NyUInt32 head[5]);
  // Head, packed data and the repeated head at the file stream's position.
  void writeSystemPage(const NyUInt32 head[5], const NyBinaryData& packed);

protected:
  // A new section in the directory (not yet numbered).
  NyDwgR18FileSection* addSection(const wchar_t* name, NyUInt32 pageSize, int compression,
                                  int encrypted, bool begin);
  // Runs the record writer with the section (CRC-wrapped when asked) as the current stream,
  // then writes the section's last page. Nothing for a section the directory lacks.
  template <class Writer> void writeSection(const wchar_t* name, bool crc, Writer writer);
  // Pads the file stream to the next multiple of 32 with header-mask bytes; answers the
  // position.
  NyUInt64 alignFile();
  // Registers a system page in the page list under a new id (the counter grows by two).
  NyInt32 addSystemPage(NyUInt32 size, NyUInt64 offset);
};

// The AC1024 form: texts in UTF-16, objects through the split streams with a string part
// (header variables and classes through the AC1021 one with its data-size word), and the
// AC1024 records of AppInfo and RevHistory.
class NyDwgR24FileWriter : public NyDwgR18FileWriter
{
public:
  NY_DECLARE_MEMBERS(NyDwgR24FileWriter);

  // A 16-bit count of units with the terminator, then the UTF-16 units and a zero.
  void wrString16(const NyString& text) override;
  // A 32-bit count of bytes, then the UTF-16 units without terminator.
  void wrString32(const NyString& text) override;
  void openObjectStream(bool object) override;
  NyDwgFileSplitStream* objectStream() override { return m_pCurrent; }
  void writeAppInfo() override;
  void writeRevHistory() override;

private:
  NyStaticRxObject<NyDwgR21FileSplitStream> m_recordStream;
  NyStaticRxObject<NyDwgR24FileSplitStream> m_objectStream;
  NyDwgFileSplitStream* m_pCurrent = &m_objectStream;
};

// AC1027 and AC1032: the AC1024 form; no data-storage section is written.
class NyDwgR27FileWriter : public NyDwgR24FileWriter
{
public:
  NY_DECLARE_MEMBERS(NyDwgR27FileWriter);
};

#endif
