// NyDbIOModule: the drawing I/O module "QS_DbIO": the one door to the DWG and DXF reading and
// writing machinery. Loading it registers the file classes; its services choose a loader for a
// stream, read a whole drawing into an empty database and save a database as a file.
//
// The module is linked in: nyDbLoadIOModule has the runtime load it under "QS_DbIO.qx" (made
// through its static entry on first request); clients may also ask the dynamic linker for
// "QS_DbIO" and cast the module to this class.
#ifndef NY_DB_IO_MODULE_H
#define NY_DB_IO_MODULE_H

#include "NyResBuf.h"
#include "NyRxModule.h"
#include "NyTimeStamp.h"

class NyDbDatabase;
class NyDbObject;
class NyDbFilerController;
class NyStreamBuf;
class NyAuditInfo;
typedef NySmartPtr<NyDbFilerController> NyDbFilerControllerPtr;

class NyDbIOModule : public NyRxModule
{
public:
  void initApp() override;
  void uninitApp() override;

  // The controller that reads the stream, chosen by its first 24 bytes: a DWG loader by the
  // version name at its start ("AC" exactly), a binary DXF loader for the binary sentinel in any
  // letter case, else the ASCII DXF loader. `recover` picks the recovering readers for the R13
  // to R15 and pre-R13 versions. The controller holds the stream, which is left at offset 0
  // (22 for binary DXF). NyError: eInvalidFileVersion for an unknown DWG version,
  // eNotInitializedYet when the chosen class is not registered, eNotThatKindOfClass when it
  // makes something else than a filer controller, eUnknownFileType when nothing resulted.
  virtual NyDbFilerControllerPtr createLoader(NyStreamBuf* stream, bool recover);
  // Fills the empty database from the stream: choice of the controller, the file structure,
  // every object (unless `partialLoad` lets objects load on demand) and the post-read steps.
  // With audit information the read is a recovering one. Errors propagate; the caller
  // discards the database.
  virtual void readDrawing(NyDbDatabase* database, NyStreamBuf* stream, bool partialLoad,
                           NyAuditInfo* auditInfo, const NyString& password,
                           bool allowCPConversion);
  // Saves the database into the stream as a DWG file (fileType 0), an ASCII DXF file (1) or a
  // binary DXF file (2) of the file version (0: the version the drawing was read in). The
  // database carries the target version and its maintenance release while it is written and
  // gets its own back afterwards, whatever happens. DXF output is written with `dxfPrecision`
  // decimal digits (ASCII only). NyError: eInvalidInput for a null database or stream or an
  // unknown file type; eInvalidFileVersion for a version no writer of this module writes; any
  // error of the writer (the stream then holds a partial file).
  virtual void writeFile(NyDbDatabase* database, NyStreamBuf* stream, int fileType, int version,
                         bool saveThumbnail, int dxfPrecision);
  // The drawing's last-update time as its loader reads it; zero for files whose loader keeps
  // no such record (AC1015 and older, AC1021).
  virtual NyTimeStamp readUpdateTime(NyStreamBuf* stream);
  // The object (open for read) as the result-buffer chain of its DXF groups, with the extended
  // data of the applications `appNames` names (nyDbObjectToResBuf).
  virtual NyResBufPtr objectToResBuf(const NyDbObject* object, const NyString& appNames);
};

// The loaded I/O module (loaded and initialised on first request); null when the runtime is not
// started.
NyDbIOModule* nyDbLoadIOModule();

#endif
