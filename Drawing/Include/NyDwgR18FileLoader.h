// NyDwgR18FileLoader: the reader of paged (AC1018-family) drawing files, on the R13-R15
// loader's record readers: it opens the container (fixed header fields, header data block,
// page map, section map, security and signature sections), then reads the handles, classes and
// header variables from their sections and keeps the objects section for reading on demand.
// NyDwgR24FileLoader reads AC1024, AC1027 and AC1032 files the same way.
//
// Every operation leaves the file stream current. A protected drawing needs the password set
// beforehand (setPassword) or supplied by the host services of the database; the security
// settings then live in the loader's security part.
#ifndef NY_DWG_R18_FILE_LOADER_H
#define NY_DWG_R18_FILE_LOADER_H

#include "NyDwgFileLoader.h"
#include "NyDwgR18FileController.h"

class NyDwgR18FileLoader : public NyDwgFileLoader, public NyDwgR18FileController
{
public:
  NY_DECLARE_MEMBERS(NyDwgR18FileLoader);

  NyDwgR18FileLoader();
  ~NyDwgR18FileLoader() override;

  // The password of a protected drawing, used when the security section is read.
  virtual void setPassword(const NyString& password) { NyDwgFileSecurity::setPassword(password); }

  // Reads the fixed fields at the start of the current stream, the header data block, the
  // page map, the section map, and the security and signature sections.
  void readFileHeaderAndMaps();

  // The whole drawing's structure: the container, then the sections in the order the format
  // needs them (aux header, handles, classes, header variables, template, preview, summary
  // information, free space). Objects stay in their section and are read on demand. A missing
  // required section is NyError(eDwgNeedsRecovery); in a recover run damaged sections are
  // reported to the audit information and the load goes on where it can.
  void readFileStructure() override;
  // Reads the object whose record starts at the offset in the objects section.
  NyDbObject* loadObject(int address) override;
  // A new database of the services holding only the header variables of the file.
  NySmartPtr<NyDbDatabase> loadHeaderOnly(NyDbHostAppServices* services) override;

  // Queries that open the container without loading the drawing.
  // dataSize bytes of the VBA project (behind its 16-byte lead-in) into the buffer; nothing
  // for 0. NyError(eDwgNeedsRecovery) when the section is missing.
  void loadVbaProject(NyUInt32 dataSize, NyBinaryData& buffer);
  // The signature check: status 1 for a drawing without a signature; an NyError without a
  // cryptography service to check one.
  bool verifySignature(NyUInt32& status, NyString& information);
  // The update time of the summary information; the default time stamp without one.
  NyTimeStamp readSummaryInfoTime();
  NyTimeStamp lastUpdateTime() override { return readSummaryInfoTime(); }

  // Records read from the current stream and dropped.
  virtual void loadAppInfo();
  virtual void skipInfoRecord() {}
  virtual void loadRevHistory();

  // The writing application's version and maintenance version, and the drawing's code page,
  // as the fixed header gives them.
  NyUInt32 writerVersion() const { return m_writerVersion; }
  NyUInt32 writerMaintenanceVersion() const { return m_writerMaintenance; }
  NyInt16 codePage() const { return m_codePage; }

  // The stream of "AcDb:AcDbObjects" once a load reached it, else null.
  NyStreamBufPtr m_objectsStream;

private:
  NyUInt32 m_writerVersion = 0;
  NyUInt32 m_writerMaintenance = 0;
  NyInt16 m_codePage = 0;
};

// The reader of AC1024, AC1027 and AC1032 files: the same container, with UTF-16 texts in the
// container records and the header variables and class table read through the object stream
// that keeps texts in a string part of their own.
class NyDwgR24FileLoader : public NyDwgR18FileLoader
{
public:
  NY_DECLARE_MEMBERS(NyDwgR24FileLoader);

  // A 16-bit count of UTF-16 units including the terminating zero, then the units.
  NyString rdString16() override;
  // A 32-bit byte count, then that many bytes of UTF-16 units (an odd last byte is left).
  NyString rdString32() override;
  void readHeaderVariables() override;
  void readClasses() override;
  // Objects of these versions are read through the AC1024 object stream.
  NyDbObject* loadObject(int address) override;
  // 64-bit amounts and pairs: the free-space amount goes to the container state.
  void readObjFreeSpace() override;
  void loadAppInfo() override;
  void skipInfoRecord() override;
  void loadRevHistory() override;
};

#endif
