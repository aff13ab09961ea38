// NyDbDxfLoader: the filer controller that reads one DXF file, ASCII or binary, into a drawing
// database.
//
// The file module makes a loader for a stream that is no DWG file and joins it with a group
// filer (setFiler; the binary filer for a stream that begins with the binary sentinel). The
// load (loadDatabase, run by endLoad) settles the version from the HEADER section, reads the
// header variables, every section in file order and every object by its DXF name; then it
// adds the records and dictionaries every drawing needs, applies the header's references to
// records, runs the deferred resolvers and links xref-dependent records.
//
// One bad object does not end the load: it is reported once (its DXF name and handle) and
// dropped. Grammar errors of the file (a section or group where none may stand, a truncated
// stream) end the load with NyError; a recovering load (audit information present) keeps
// what was read before the end of a truncated file. Counts and nesting come only from the
// file's own groups; nothing is allocated ahead from a number the file gives.
#ifndef NY_DB_DXF_LOADER_H
#define NY_DB_DXF_LOADER_H

#include "Ge/NyGePoint2d.h"
#include "Ge/NyGeVector3d.h"
#include "NyBinaryData.h"
#include "NyDbFilerController.h"
#include "NyDbHandle.h"
#include "NyDbObjectId.h"
#include "NyString.h"

#include <map>

class NyDbCommonDxfFilerImpl;
class NyDbDatabaseSummaryInfo;
class NyRxClass;
typedef NySmartPtr<NyDbObject> NyDbObjectPtr;

// The picture of a THUMBNAILIMAGE section: one of the two arrays is set.
struct NyDbDxfPreview
{
  NyBinaryData bmp;
  NyBinaryData png;
};

class NyDbDxfLoader : public NyDbFilerController
{
public:
  NY_DECLARE_MEMBERS(NyDbDxfLoader);

  NyDbDxfLoader();
  ~NyDbDxfLoader() override;

  // ----- Controller state -----
  NyDbDatabase* database() const override { return m_pDatabase; }
  int dwgVersion(int* maintenanceVersion = nullptr) const override;
  NyStreamBuf* stream() const override;
  void setStream(NyStreamBuf* stream) override;
  void setDatabase(NyDbDatabase* database) override { m_pDatabase = database; }
  void setDwgVersion(int version, int maintenanceVersion = 0) override;
  // The object being read (null until its handle is known).
  NyDbObjectId objectBeingLoaded() const override { return m_currentId; }
  // A DXF file is always read whole.
  bool supportsPartialLoad() const { return false; }
  NyDbDxfLoader* dxfLoader() { return this; }

  // Joins the loader with its group filer (the filer's controller becomes the loader); null
  // lets the filer go. NyError_NotThatKindOfClass for a filer of another kind.
  void setFiler(NyDbDxfFiler* filer);
  NyDbCommonDxfFilerImpl* filer() const { return m_pFiler.get(); }

  // The whole load. Errors propagate after a warning with the line (or offset) they occurred on.
  void loadDatabase();
  // The file module's read: endLoad reads the file (a DXF load has no separate object pass).
  void endLoad() override;
  // Reads the next object; the caller takes one reference (null when none could be read).
  NyDbObject* readDxfObject(NyDbDxfFiler* filer) override;

  // ----- Objects (the group 0 of the object is next) -----
  // Reads one object: null when its name has no class or its data was bad (it is then skipped
  // up to the next group 0). A non-zero position moves the filer there first.
  NyDbObjectPtr loadObject(NyUInt64 position = 0);
  // The handle of the object being read: from the file, or the next free one.
  NyDbHandle readHandle();
  NyRxClass* findDxfClass(const NyString& dxfName) const;
  void setDxfClass(const NyString& dxfName, NyRxClass* cls);
  // A resolver run after the whole file was read.
  void addResolver(DxfLoadResolver* resolver);

  // ----- Sections (each is called behind its name and returns behind its ENDSEC) -----
  void loadClasses();
  void loadTables();
  void loadBlocks();
  void loadEntities();
  void loadObjects();
  void loadThumbnailImage(NyDbDxfPreview& preview);
  // Fills the preview from the THUMBNAILIMAGE section found by reading back from the end of
  // the stream; leaves it untouched when there is none or the file is too old.
  void readPreview(NyDbDxfPreview& preview);
  // The preview of the last load (empty when the file had none).
  const NyDbDxfPreview& preview() const { return m_preview; }

  // ----- HEADER -----
  // Pre-scan from the current position: the version ($ACADVER), the seed ($HANDSEED) and the
  // position and line behind "HEADER"; outputs not met are left as they are.
  void scanHeader(int& version, NyDbHandle& handleSeed, NyUInt64& sectionPosition,
                  NyUInt64& sectionLine);
  // Reads the header variables into the database up to the next group 0.
  void readHeader();
  // After the tables: header variables that name records, and the active viewport.
  void applyHeaderReferences();
  // Layer "0", text style "Standard", application "ACAD", linetype "Continuous" and dimension
  // style "Standard", each made when missing.
  void createDefaultTableRecords();

  // Header values kept until the tables are read (exposed for tests).
  struct PendingHeader
  {
    NyString clayer, celtype, cmlstyle, dimblk, dimblk1, dimblk2, dimstyle, dimtxsty, dimldrblk;
    NyString pucsbase, pucsname, pucsorthoref, textstyle, ucsbase, ucsname, ucsorthoref;
    NyString dimltype, dimltex1, dimltex2;
    NyGePoint2d viewCenter, snapUnit, snapBase, gridUnit;
    NyGeVector3d viewDir;
    double viewSize = 0.0, snapAngle = 0.0;
    NyInt16 snapMode = 0, snapStyle = 0, snapIsoPair = 0, gridMode = 0, fastZoom = 0;
  };
  const PendingHeader& pendingHeader() const { return m_pending; }

private:
  // Case-insensitive keys (the kit's case folding).
  struct NameLess
  {
    bool operator()(const NyString& a, const NyString& b) const;
  };
  typedef std::map<NyString, NyRxObjectPtr, NameLess> ClassMap;

  void loadDxf();
  void loadSections(bool release12);
  NyString nextSection();
  void skipToNextObject();
  void skipObjectGroups();
  void reportProgress();
  NyDbObjectPtr createByDxfName(const NyString& dxfName) const;
  void reportBadObject(const NyString& dxfName, const NyDbObjectId& id, const NyString& why);
  void loadSymbolTable(NyDbObject* table);
  NyString peekBlockName();
  void linkXrefDependentRecords();
  // The block table with model and paper space, each made when missing.
  void ensureSpaces(NyDbObjectId& modelSpace, NyDbObjectId& paperSpace);
  void warn(const NyString& message) const;
  void applyHeaderVariable(const NyString& name);

  NyDbDatabase* m_pDatabase = nullptr;
  NyRxObjectPtr m_pStream;
  int m_version = NyDb::kDHL_1032;
  int m_maintenance = 0;
  NyDbObjectId m_currentId;
  NyInt32 m_progressPosition = 1;
  NyUInt64 m_progressStep = 1;
  ClassMap m_dxfClasses;
  NySmartPtr<NyDbCommonDxfFilerImpl> m_pFiler;
  PendingHeader m_pending;
  NyString m_customPropertyTag;
  NyRxObjectPtr m_pSummaryInfo;
  NyDbDxfPreview m_preview;
  bool m_mandatoryRecordsAdded = false;
  bool m_rootDictionarySet = false;
  // Nesting of objects read inside other objects (vertices and attributes inside their owner).
  int m_nesting = 0;
};

#endif
