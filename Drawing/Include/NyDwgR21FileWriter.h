// NyDwgR21FileWriter: the writer of the AC1021 layout: the sections of the R13-R15 writer, each
// written into a named section of Reed-Solomon coded pages, then the sections map, the pages map,
// the header block and the plain header at offset 0.
//
// Texts are UTF-16 and objects go through the split stream with a string part. No security,
// summary information or VBA project sections are written; the file-dependency list is empty.
// Errors end the save and leave the file incomplete. One save per writer, on one thread.
#ifndef NY_DWG_R21_FILE_WRITER_H
#define NY_DWG_R21_FILE_WRITER_H

#include "NyDwgFileWriter.h"
#include "NyDwgR21FileController.h"
#include "NyDwgR21FileSplitStream.h"

class NyDwgR21FileSection;

class NyDwgR21FileWriter : public NyDwgFileWriter, public NyDwgR21FileController
{
public:
  NY_DECLARE_MEMBERS(NyDwgR21FileWriter);

  // The whole file on the current stream, which must be empty.
  void writeFile(NyDbDatabase* database) override;

  void wrString16(const NyString& text) override;
  void wrString32(const NyString& text) override;
  void openObjectStream(bool object) override;
  NyDwgFileSplitStream* objectStream() override { return &m_splitStream; }

  // The sections of a save, each ready for writing, in the controller's dictionary.
  void createSections();
  // The sections map, the pages map, the header block and the plain header.
  void finishFile();

private:
  NyDwgR21FileSection* addSection(const wchar_t* name, NyUInt64 hashCode, NyUInt64 pageSize,
                                  NyUInt64 encoding, bool compressed);
  template <class Writer> void writeSection(const wchar_t* name, bool crc, Writer writer);
  void writeSectionsMap();
  void writePagesMap();

  NyStaticRxObject<NyDwgR21FileSplitStream> m_splitStream;
};

#endif
