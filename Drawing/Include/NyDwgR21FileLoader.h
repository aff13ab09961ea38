// NyDwgR21FileLoader: the reader of AC1021 drawing files (and of the "AC701a" pre-release).
//
// It joins the R13-R15 loader's section readers to the AC1021 container: beginLoad opens the
// container (fixed fields at the start of the file, header block, pages map, sections map,
// security and signature sections) and hands the named sections, each a stream of its own
// starting at 0, to the readers: "AcDb:Handles" (object map), "AcDb:AcDbObjects" (kept open for
// objects read on demand), "AcDb:Classes" and "AcDb:Header" (through AC1021 object streams, whose
// texts live in a string part), then the optional "AcDb:Template", the preview and
// "AcDb:SummaryInfo". With CRC checking on, the four required sections are read through CRC-16
// wrappers. A required section that is missing or empty is NyError(eDwgNeedsRecovery); the
// container's own errors are those of NyDwgR21FileController. The loader serves one read on one
// thread; the file stream becomes current again once the structure is read.
#ifndef NY_DWG_R21_FILE_LOADER_H
#define NY_DWG_R21_FILE_LOADER_H

#include "NyDwgFileLoader.h"
#include "NyDwgR21FileController.h"

class NyDwgR21FileLoader : public NyDwgFileLoader, public NyDwgR21FileController
{
public:
  NY_DECLARE_MEMBERS(NyDwgR21FileLoader);

  NyDwgR21FileLoader();
  ~NyDwgR21FileLoader() override;

  // The password of a protected drawing, for the security section.
  void setPassword(const NyString& password) override;
  // Binds the database and reads the file structure; the sections, not the file, are CRC
  // checked.
  void beginLoad(NyDbDatabase* database, NyDbHostAppProgressMeter* meter) override;
  // Opens the container and reads the sections in order.
  void readFileStructure() override;
  // A new database of the host services with this file's header variables only.
  NySmartPtr<NyDbDatabase> loadHeaderOnly(NyDbHostAppServices* services) override;
  // Reads objects from the objects section.
  NyDbObject* loadObject(int address) override;

  // Reads the fixed fields at the start of the file, the header block, both maps and the
  // security and signature sections.
  void readFileHeaderAndMaps();
  // dataSize bytes of the VBA project (after its 16-byte lead-in) into the buffer; nothing for
  // 0. eDwgNeedsRecovery when the section is missing or empty.
  void loadVbaProject(NyUInt32 dataSize, NyBinaryData& buffer);

  // A count of 16-bit units including the terminator, then the units (terminator dropped).
  NyString rdString16() override;
  // A byte count, then that many bytes of 16-bit units.
  NyString rdString32() override;

  // The version and maintenance version of the application that wrote the file.
  NyUInt32 writerVersion() const { return m_writerVersion; }
  NyUInt32 writerMaintenanceVersion() const { return m_writerMaintenance; }
  NyUInt32 securityFlags() const { return m_params.securityFlags; }

  // "AcDb:AcDbObjects" (or its CRC-16 wrapper) once the structure is read, else null.
  NyStreamBufPtr objectsStream;

private:
  // A section that counts as present: listed, a stream, not empty; null otherwise.
  NyStreamBuf* presentSection(const wchar_t* name) const;
  // A required section, wrapped for CRC checking when asked; eDwgNeedsRecovery when absent.
  NyStreamBufPtr requiredSection(const wchar_t* name, bool wrap) const;

  NyUInt32 m_writerVersion = 0;
  NyUInt32 m_writerMaintenance = 0;
};

typedef NySmartPtr<NyDwgR21FileLoader> NyDwgR21FileLoaderPtr;

#endif
