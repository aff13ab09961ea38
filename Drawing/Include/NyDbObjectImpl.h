// NyDbObjectImpl: the implementation record of every database object: count, identity, open
// state and marks, undo and transaction levels, reactors and the graphics node.
//
// Subclass records derive from it. The record cannot be copied (copying throws
// NyError(eNotImplementedYet)). Open state lives in the flag word: setting a mode adds flags,
// kNotOpen clears every mark from kModifiedGraphics up and resets both levels to -1.
#ifndef NY_DB_OBJECT_IMPL_H
#define NY_DB_OBJECT_IMPL_H

#include "NyDb.h"
#include "NyDbObject.h"
#include "NyDbObjectId.h"
#include "NyRefCounter.h"

class NyXDataStore;
class NyDbObjectContextDataManager;
class NyDbObjectContextData;
class NyAuditInfo;

// True for the null id and for an id whose stub is marked erased or permanently erased; an id
// whose object is not loaded yet is not erased.
bool nyDbIsIdErased(const NyDbObjectId& id);

class NyDbObjectImpl
{
public:
  // Bits of m_flags.
  enum Flags : NyUInt32
  {
    kProxy = 0x1,
    kAwaitingTranslation = 0x2,
    kDwgR27Flag = 0x20,
    kSaveWithClassVersion = 0x40,
    kModifiedGraphics = 0x80,
    kModifiedXData = 0x100,
    kNew = 0x200,
    kOpenForNotify = 0x400,
    kNotifying = 0x800,
    kOpenForRead = 0x1000,
    kUndoing = 0x2000,
    kOpenForWrite = 0x4000,
    kErasedNotified = 0x8000,
    kInModifiedList = 0x10000,
    kModified = 0x20000,
    kAppendUndo = 0x40000
  };
  // The marks a close clears (kModifiedGraphics to kAppendUndo).
  static constexpr NyUInt32 kCloseMask = 0x7FF80;

  NyDbObjectImpl();
  virtual ~NyDbObjectImpl();
  NyDbObjectImpl(const NyDbObjectImpl&);
  NyDbObjectImpl& operator=(const NyDbObjectImpl&);

  static NyDbObjectImpl* getImpl(const NyDbObject* object) { return object->impl(); }

  // kForWrite, kForRead, kForNotify or kNotOpen, by the flags in that order.
  NyDb::OpenMode openMode() const;
  void setOpenMode(NyDb::OpenMode mode);
  bool isSet(NyUInt32 flag) const { return (m_flags & flag) != 0; }
  void setFlag(NyUInt32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
  // Undo recording is off while the object awaits translation or its disable count is above 0.
  bool isUndoRecordingDisabled() const;
  bool isDBRO() const { return !m_id.isNull(); }

  // Whether erasing without any undo may remove the object for good; true here.
  virtual bool allowsPermanentErase() const { return true; }

  // true sets kModified; false clears kModified and kModifiedXData.
  virtual void setModified(bool modified);

  // Hooks the database runs for every object: before saving in an older version (`saveFormat`
  // 0 for DWG), after loading one, and during audit. The base does nothing.
  virtual void decomposeForSave(NyDbObject* object, int saveFormat, int version);
  virtual void composeForLoad(NyDbObject* object, int saveFormat, int version,
                              NyAuditInfo* auditInfo);
  virtual void audit(NyDbObject* object, NyAuditInfo* auditInfo);
  // The context data of an annotative object by collection; null for a plain object.
  virtual NyDbObjectContextDataManager* contextDataManager() { return nullptr; }
  // Told when the default context data of the object's annotation scales changed (both the same
  // when the object is to take over the default's values); nothing by default.
  virtual void defaultContextDataChanged(NyDbObject* object, NyDbObjectContextData* newDefault,
                                         NyDbObjectContextData* previousDefault)
  {
  }
  // The audit of the extended data: invalid codes, unpaired braces, huge numbers and handles
  // of nothing; damaged applications are cut or removed when fixing.
  virtual void auditXData(NyDbObject* object, NyAuditInfo* auditInfo);

  NyRefCounter m_nRefCounter;
  NyUInt64 m_fileInfo1;
  NyUInt64 m_fileInfo2;
  NyDbObjectId m_id;
  NyDbDatabase* m_pDatabase;
  NyInt32 m_nUndoMark;
  NyInt32 m_nModifiedMark;
  NyRefCounter m_nUndoDisable;
  NyUInt32 m_flags;
  NyDbObjectId m_extDictId;
  NyDbObjectIdArray m_persistentReactors;
  NyDbObjectReactorArray m_transientReactors;
  NyGsCache* m_pGsNode;
  // Fields of an object outside a database: a run-time dictionary holding under "ACAD_FIELD"
  // the field holders by name; null when none.
  NyRxObjectPtr m_pRuntimeFields;
  // Moves the run-time fields into the extension dictionary of the (now resident) object.
  void moveFieldsToDatabase(NyDbObject* object);

  // Extended data; null when the object has none.
  NyXDataStore* m_pXData;

  // The extended data of one application or of all (empty name), as a chain.
  virtual NyResBufPtr xData(const NyString& appName) const;
  // Stores the chain's applications (each a 1001 item and its items). An application whose
  // items reach `limit` bytes is dropped (with a warning for a resident object).
  // NyError(eInvalidResBuf) for a chain that does not start with 1001.
  virtual void setXData(const NyResBuf* chain, NyUInt32 limit);
  // The whole extended data through a DWG filer: per application its data length (16-bit),
  // the application and the item bytes; a 0 length ends the list. Until the application table
  // keeps ids, the application is filed by its name.
  void dwgOutXData(NyDbDwgFiler* filer) const;
  void dwgInXData(NyDbDwgFiler* filer);
  // DXF: per application group 1001 with its name, then one group per item.
  void dxfOutXData(NyDbDxfFiler* filer) const;
  // Reads the 1001 groups that follow the object's data; with `clearFirst` the present data
  // goes first. Applications of 32768 bytes or more and invalid groups are dropped.
  void dxfInXData(NyDbDxfFiler* filer, bool clearFirst);
};

// The extended data of an object through a drawing-file filer: per application its data length
// (16-bit), its APPID record as a hard pointer and the items, strings in the pre-AC1021 form for
// versions before AC1021; a 0 length ends the list. Reading keys the blocks by the records'
// names; a handle that names no application creates "_APP<handle>" and reports it.
void nyDwgOutFileXData(const NyDbObjectImpl* impl, NyDbDwgFiler* filer);
void nyDwgInFileXData(NyDbObjectImpl* impl, NyDbDwgFiler* filer);
// The object data after the owner: persistent reactors and the extension dictionary (all that an
// entity record of a drawing file keeps when its entity mode names the owning space).
void nyDbDwgInReactorsAndExtDict(NyDbObjectImpl* impl, NyDbDwgFiler* filer);
void nyDbDwgOutReactorsAndExtDict(const NyDbObjectImpl* impl, NyDbDwgFiler* filer);

// Reports to a counting filer, as hard pointers, the objects that the handles of the object's
// extended data name (1003 layers and 1005 handles; a viewport's "ACAD" data is not counted).
void nyDbCountXDataReferences(const NyDbObject* object, NyDbDwgFiler* filer);

// One allocation that holds an object and its implementation record: the object's record
// pointer points at the embedded record. The destructor unbinds the record from the object
// before the record is destroyed, so the object's own destructor does not delete it.
template <class Interface, class Impl> class NyObjectWithImpl : public Interface
{
public:
  NyObjectWithImpl() : Interface(&m_impl) {}
  ~NyObjectWithImpl() override { this->detachImpl(); }

private:
  Impl m_impl;
};

#endif
