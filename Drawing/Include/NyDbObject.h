// NyDbObject: the base of every object of a drawing database, and NyDbObjectReactor.
//
// An object has an identity (object id, database, owner kept in its stub), a reference count,
// an open state (read, write, notify) and the assertions that guard every getter
// (assertReadEnabled) and setter (assertWriteEnabled). Its data lives in an implementation
// record (NyDbObjectImpl.h) that the object owns; every subclass passes its own record to the
// protected constructor.
//
// Counting: a new object has count 1 and is open for read and write. A database-resident object
// holds one reference for its stub; each open hands out another. When the last user lets go
// (the count drops from 2), the object ends write access (downgradeOpen: close hook and close
// notifications) and is closed; when the count drops from 1 the object is deleted. Objects are
// created through their class (createObject) and never held across operations: callers keep
// ids and open them (NyDbObjectId::openObject).
#ifndef NY_DB_OBJECT_H
#define NY_DB_OBJECT_H

#include "Gi/NyGiDrawable.h"
#include "NyDb.h"
#include "NyDbObjectId.h"
#include "NyError.h"
#include "NyRxClass.h"
#include "NyRxOverrule.h"

class NyDbObjectImpl;
class NyDbDatabase;
class NyDbDwgFiler;
class NyDbDxfFiler;
class NyDbFiler;
class NyDbObjectReactor;
class NyDbUndoFiler;
class NyAuditInfo;
class NyResBuf;
class NyDbXrecord;
class NyDbIdMapping;
struct NyDbIdPair;
typedef NySmartPtr<NyResBuf> NyResBufPtr;
typedef NySmartPtr<NyDbXrecord> NyDbXrecordPtr;

typedef NyArray<NyDbObjectReactor*, NyMemoryAllocator<NyDbObjectReactor*>> NyDbObjectReactorArray;

class NyDbObject : public NyGiDrawable
{
public:
  NY_DECLARE_MEMBERS(NyDbObject);

  // A plain object with its own record (used by concrete classes without data of their own).
  NyDbObject();
  ~NyDbObject() override;

  // Counting (see the header note).
  void addRef() override;
  void release() override;
  NyInt32 numRefs() const override;

  // The drawable part.
  bool isPersistent() const override;
  NyDbStub* id() const override;
  void setGsNode(NyGsCache* gsNode) override;
  NyGsCache* gsNode() const override;
  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override { return 0; }
  bool worldDraw(NyGiWorldDraw* worldDraw) const override { return true; }
  void viewportDraw(NyGiViewportDraw* viewportDraw) const override {}

  // Identity; each asserts read access.
  NyDbObjectId objectId() const;
  NyDbDatabase* database() const;
  NyDbObjectId ownerId() const;
  // True when the object is database-resident (has an id).
  bool isDBRO() const;
  bool isErased() const;

  // Open state; no assertion.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isNewObject() const;
  bool isNotifying() const;
  bool isUndoing() const;
  bool isModified() const;
  bool isModifiedXData() const;
  bool isModifiedGraphics() const;
  bool isAwaitingTranslation() const;
  bool isAProxy() const;
  // The count is 2 for a resident object or 1 for a non-resident one.
  bool hasSingleUser() const;

  // NyError(eNotOpenForRead) unless open for read (also for a null object).
  void assertReadEnabled() const;
  // NyError(eInvalidOpenState) unless open for notify.
  void assertNotifyEnabled() const;
  // The write check of every setter: NyError(eNullObjectPointer) for a null object,
  // NyError_WithId(eNotOpenForWrite) unless open for write; for a resident object it sends the
  // opened-for-modify notifications on the first change, queues the object in the current
  // transaction and records its state for undo (autoUndo: the whole state; otherwise the
  // caller writes a partial record after the header).
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  // The undo filer to write a partial record to, or null; NyError(eNotOpenForWrite) unless
  // open for write.
  NyDbUndoFiler* undoFiler();

  // Reopens a read-open object for write (failures are not reported).
  void upgradeOpen();
  // Ends write access: close hook, then, for a write-open object, the close notifications; the
  // object stays open for read.
  void downgradeOpen();
  // true increments the undo-disable count; false decrements it while it is above 0.
  void disableUndoRecording(bool disable);

  // Marks the object erased (or unerased): eNoDatabase when not resident, eOk without change
  // when it already is in that state; the overrule or subErase may refuse. Recorded for undo;
  // the erase notifications are sent when the object is closed.
  NyResult erase(bool erasing = true);

  // Identity exchange. handOverTo puts `newObject` (not resident) in this object's place: same
  // id, handle, owner and stub, this object's reactors and, with keepXData and keepExtDict, its
  // extended data and extension dictionary; this object is left non-resident and new.
  // NyError(eIllegalReplacement) unless this object is resident and the new one is not,
  // NyError(eNoClassId) for a new object of the bare object or entity class. Recorded for undo.
  void handOverTo(NyDbObject* newObject, bool keepXData = true, bool keepExtDict = true);
  // Exchanges the ids (and stubs) of this object and the other, optionally with their extended
  // data and extension dictionaries. NyError(eNoDatabase) when the other does not open or
  // either is not resident, NyError(eWrongDatabase) across databases. Recorded for undo.
  void swapIdWith(const NyDbObjectId& otherId, bool swapXData = false, bool swapExtDict = false);
  // Hooks of the identity exchange; each default does nothing.
  virtual void subHandOverTo(NyDbObject* newObject);
  virtual void subSwapIdWith(const NyDbObjectId& otherId, bool swapXData, bool swapExtDict);

  // Fields: named objects kept in the extension dictionary's "ACAD_FIELD" dictionary (for an
  // object outside a database, in a run-time dictionary moved into the database when the object
  // is added). Each asserts read access.
  bool hasFields() const;
  NyDbObjectId fieldDictionaryId() const;
  NyDbObjectPtr getFieldDictionary(NyDb::OpenMode mode) const;
  NyDbObjectId getField(const NyString& name) const;
  // The field opened in the mode; for an object outside a database a field that is not resident
  // comes back as it is.
  NyDbObjectPtr getField(const NyString& name, NyDb::OpenMode mode) const;
  // Stores the field under the name (a field there before is erased) and adds a resident
  // field to the drawing's field list. NyError(eInvalidInput) for a null field.
  virtual NyDbObjectId setField(const NyString& name, NyDbObject* field);
  // eInvalidInput for a null id; eOk also when there is no such field. An emptied field
  // dictionary is removed.
  virtual NyResult removeField(const NyDbObjectId& fieldId);
  // The id of the removed field; null when there was none.
  virtual NyDbObjectId removeField(const NyString& name);

  // Transient reactors (not counted); adding one that is listed does nothing.
  void addReactor(NyDbObjectReactor* reactor) const;
  void removeReactor(NyDbObjectReactor* reactor) const;
  // A copy of the transient reactor list (asserts read access).
  NyDbObjectReactorArray reactors() const;
  // The first transient reactor whose class is exactly `cls`, or null (asserts read access).
  NyDbObjectReactor* findTransientReactor(const NyRxClass* cls) const;
  // Persistent reactors: ids of objects that hear this object's events through their own hooks.
  // Adding a listed id or removing an absent one does nothing; a change is recorded for undo.
  virtual void addPersistentReactor(const NyDbObjectId& reactorId);
  virtual void removePersistentReactor(const NyDbObjectId& reactorId);
  bool hasPersistentReactor(const NyDbObjectId& reactorId) const;
  NyDbObjectIdArray getPersistentReactors() const;

  // Extended data of one application, or of all when the name is empty; null when none
  // (asserts read access).
  NyResBufPtr xData(const NyString& appName = NyString()) const;
  // Stores the chain's applications (each starting with a 1001 item; one with only its 1001
  // item removes that application's data), at most 16383 bytes per application. Recorded for
  // undo.
  void setXData(const NyResBuf* chain);

  // The handle of the object's id (asserts read access).
  NyDbHandle getDbHandle() const;

  // The extension dictionary: null when the object is not resident or the dictionary is absent
  // or erased.
  NyDbObjectId extensionDictionary() const;
  // Creates the extension dictionary, or revives an erased one (emptied); it treats its elements
  // as hard. Throws eNoDatabase for an object outside a database, NyError(eNotOpenForWrite) when
  // a new one is needed and the object is open for read only.
  void createExtensionDictionary();
  // The xrecord stored under the name in the extension dictionary (created with the dictionary
  // when missing), open for write; an existing one takes the merge style.
  NySmartPtr<NyDbXrecord> getOrCreateXDictionaryEntry(const NyString& name, int mergeStyle);
  // Erases the extension dictionary when it is empty; false when it has entries.
  bool releaseExtensionDictionary();

  // Makes this object a copy of `source` (same class) through a copy filer; the owner and this
  // object's persistent reactors are kept. NyError(eNullObjectPointer) for a source that is no
  // database object, eWrongObjectType for another class, eWrongDatabase across databases.
  void copyFrom(const NyRxObject* source) override;

  // Filing through a DWG filer: the common data, then dwgInFields / dwgOutFields.
  NyResult dwgIn(NyDbDwgFiler* filer);
  void dwgOut(NyDbDwgFiler* filer) const;

  // The object's own operations; each default is noted.
  // Stores the owner in the stub (asserts write access); NyError(eNotInDatabase) when not
  // resident.
  virtual void setOwnerId(const NyDbObjectId& ownerId);
  // Called when the object is opened; default eOk.
  virtual NyResult subOpen(NyDb::OpenMode mode);
  // Called when write access ends; default nothing.
  virtual void subClose();
  // Called before the erase mark changes; default eOk.
  virtual NyResult subErase(bool erasing);
  // The common data every object files first: undo flags (undo filers), owner (not for copy
  // filers), persistent reactors, extension dictionary and, from the first AC1027 version on,
  // one flag bit. Subclasses call these before filing their own part.
  virtual NyResult dwgInFields(NyDbDwgFiler* filer);
  virtual void dwgOutFields(NyDbDwgFiler* filer) const;
  // The common DXF groups: handle (5), the "{ACAD_REACTORS" and "{ACAD_XDICTIONARY" groups and
  // the owner (330). Reading stops at the end of the subclass data.
  virtual NyResult dxfInFields(NyDbDxfFiler* filer);
  virtual void dxfOutFields(NyDbDxfFiler* filer) const;
  // The groups of a release 12 file (AC1009 and older, no subclass markers): the base reader
  // answers eNotApplicable, the base writer writes nothing.
  virtual NyResult dxfInFieldsR12(NyDbDxfFiler* filer);
  virtual void dxfOutFieldsR12(NyDbDxfFiler* filer) const;
  // The whole object from a DXF file, the filer standing behind its group 0: the release 12
  // fields up to AC1009, the current fields after, then the extended data. Answers eOk,
  // eMakeMeProxy when the class cannot keep the data, or the readers' failure; NyError
  // (eNotOpenForWrite) unless open for write.
  virtual NyResult dxfIn(NyDbDxfFiler* filer);
  // The whole object: group 0 with the class's DXF name, the fields (release 12 form up to
  // AC1009), then the extended data. A file filer refuses an object open for write with
  // NyError_WithId(eWasOpenForWrite).
  virtual void dxfOut(NyDbDxfFiler* filer) const;
  // The close notifications of a write-open object: the object's transient reactors and the
  // database reactors hear that it was modified (or erased, for a toggled erase state).
  virtual void notifyClose();
  // Replays a partial undo record that the object wrote after the class `cls`; the base replays
  // the transaction record (type 9) of NyDbObject.
  virtual NyResult applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls);
  // Hooks an object receives as a persistent reactor of another object; each does nothing.
  virtual void erased(const NyDbObject* object, bool erasing);
  virtual void objectDeleting(const NyDbObject* object);
  virtual void openedForModify(const NyDbObject* object);
  virtual void modified(const NyDbObject* object);
  virtual void modifiedXData(const NyDbObject* object);
  virtual void objectClosed(const NyDbObjectId& objectId);
  // The duplicate-record merge style used when cloning; 1 for plain objects.
  virtual int mergeStyle() const;

  // The undo filer to write a partial record of this object to, after a write check that
  // began the record's header; null when undo is not recorded for the object. Raises what
  // assertWriteEnabled raises.
  NyDbUndoFiler* beginPartialUndo();
  // The version the object is saved with through the filer.
  virtual int getObjectSaveVersion(const NyDbFiler* filer, int* maintenanceVersion = nullptr) const;

  // ----- Cloning -----
  // Copies the object and what it owns (deep clone) or what it depends on (wblock clone) into
  // the mapping's destination; a clone overrule of the object's class (not for the database
  // object) takes the call when there is one. Null when the object is cloned already.
  NyDbObjectPtr deepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                          bool isPrimary = true) const;
  NyDbObjectPtr wblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                            bool isPrimary = true) const;
  // The object's own clone operations: eNoDatabase without a destination; the wblock form
  // raises eInvalidOwnerObject (previous error eWrongDatabase) for an owner of another database.
  virtual NyDbObjectPtr subDeepClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                     bool isPrimary) const;
  virtual NyDbObjectPtr subWblockClone(NyDbIdMapping& idMapping, NyDbObject* ownerObject,
                                       bool isPrimary) const;
  // Files this clone under its new owner at the end of a clone; the base takes dictionaries
  // (entry name kept, "*A" numbered, or decorated for an external reference) and raises
  // eInvalidOwnerObject for any other owner.
  virtual void appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject, NyDbIdMapping& idMapping);
  // Hook an object receives as a persistent reactor of a copied object; nothing by default.
  virtual void copied(const NyDbObject* object, const NyDbObject* newObject);

  // The implementation record (for the database core and subclasses).
  NyDbObjectImpl* impl() const { return m_pImpl; }

protected:
  explicit NyDbObject(NyDbObjectImpl* impl);
  // Unbinds the record without destroying it (the database destroys its own record first).
  void detachImpl() { m_pImpl = nullptr; }

private:
  // Erasing for good (no undo anywhere): the object leaves the database and its stub is marked
  // permanently erased; its holders keep a non-resident object.
  void erasePermanently();

  NyDbObject(const NyDbObject&) = delete;
  NyDbObject& operator=(const NyDbObject&) = delete;

  NyDbObjectImpl* m_pImpl;
};

// Hooks of a transient reactor of an object; each does nothing by default. Reactors are not
// counted by the objects that list them.
class NyDbObjectReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectReactor);

  virtual void copied(const NyDbObject* object, const NyDbObject* copy);
  virtual void openedForModify(const NyDbObject* object);
  virtual void modified(const NyDbObject* object);
  virtual void erased(const NyDbObject* object, bool erasing);
  virtual void modifiedXData(const NyDbObject* object);
  virtual void objectClosed(const NyDbObjectId& objectId);
  virtual void goodbye(const NyDbObject* object);

protected:
  NyDbObjectReactor() = default;
};

// An overrule of opening and closing objects. The base operations go on with the next overrule
// that applies, else with the object's own hook (subOpen, subClose).
class NyDbObjectOverrule : public NyRxOverrule
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectOverrule);

  virtual NyResult open(NyDbObject* object, NyDb::OpenMode mode);
  virtual NyResult close(NyDbObject* object);
  virtual NyResult erase(NyDbObject* object, bool erasing);
  virtual NyDbObjectPtr deepClone(const NyDbObject* object, NyDbIdMapping& idMapping,
                                  NyDbObject* ownerObject, bool isPrimary);
  virtual NyDbObjectPtr wblockClone(const NyDbObject* object, NyDbIdMapping& idMapping,
                                    NyDbObject* ownerObject, bool isPrimary);

protected:
  NyDbObjectOverrule() = default;
};

// Registration of drawing-database classes under their registered (file) names.
#define NY_DB_DEFINE_INIT_MEMBERS(ClassName, ParentClass, RegName, pseudoCons, dwgVer, maintVer,   \
                                  proxyFlags, dxfName, appName, customFlags)                       \
  void ClassName::rxInit()                                                                         \
  {                                                                                                \
    rxInit(nullptr);                                                                               \
  }                                                                                                \
  void ClassName::rxInit(NyAppNameChangeFuncPtr appNameCallback)                                   \
  {                                                                                                \
    nyRxInitClass(g_pDesc, RegName, ParentClass::desc(), pseudoCons, dwgVer, maintVer, proxyFlags, \
                  dxfName, appName, appNameCallback, customFlags);                                 \
  }                                                                                                \
  void ClassName::rxUninit()                                                                       \
  {                                                                                                \
    nyRxUninitClass(g_pDesc);                                                                      \
  }

// An abstract class registered under `RegName`.
#define NY_DB_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass, RegName, dwgVer, maintVer,            \
                                     proxyFlags, dxfName, appName, customFlags)                    \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return NyRxObjectPtr();                                                                        \
  }                                                                                                \
  NY_DB_DEFINE_INIT_MEMBERS(ClassName, ParentClass, RegName, nullptr, dwgVer, maintVer,            \
                            proxyFlags, dxfName, appName, customFlags)

// A class that counts itself (database objects) created by name as `new ClassName`.
#define NY_DB_CONS_DEFINE_MEMBERS(ClassName, ParentClass, RegName, dwgVer, maintVer, proxyFlags,   \
                                  dxfName, appName, customFlags)                                   \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return NyRxObjectPtr(static_cast<NyRxObject*>(new ClassName()), kNyRxObjAttach);               \
  }                                                                                                \
  NY_DB_DEFINE_INIT_MEMBERS(ClassName, ParentClass, RegName, &ClassName::pseudoConstructor,        \
                            dwgVer, maintVer, proxyFlags, dxfName, appName, customFlags)

// A class of the built-in class table (NyDbDwgClassMap.h, which the defining source includes)
// that counts itself, registered with its row's facts.
#define NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(ClassName, ParentClass, row)                           \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return NyRxObjectPtr(static_cast<NyRxObject*>(new ClassName()), kNyRxObjAttach);               \
  }                                                                                                \
  NY_DB_BUILTIN_DEFINE_INIT_MEMBERS(ClassName, ParentClass, row, &ClassName::pseudoConstructor)

// A new object of class T made through T's registered descriptor: NyError(eNotInitializedYet)
// when T is not registered, NyError(eNotApplicable) when it cannot be created.
template <class T> NySmartPtr<T> nyDbCreateObject()
{
  NyRxClass* desc = T::desc();
  if (!desc) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = desc->create();
  return NySmartPtr<T>(object.get());
}

// The same for the classes the database itself creates by class: when T is not registered the
// error is the text `notLoaded` ("NyDb" in front of the class name, then "is not loaded", read in
// the current code page). An object of another class is NyError(eNotThatKindOfClass) and is
// released.
template <class T> NySmartPtr<T> nyDbCreateLoadedObject(const char* notLoaded)
{
  NyRxClass* desc = T::desc();
  if (!desc) throw NyError(NyString(notLoaded, CP_CURRENT));
  NyRxObjectPtr object = desc->create();
  return NySmartPtr<T>(object.get());
}
#define NY_DB_LOADED_CREATOR(ClassName)                                                            \
  static NySmartPtr<ClassName> createObject()                                                      \
  {                                                                                                \
    return nyDbCreateLoadedObject<ClassName>("NyDb" #ClassName "is not loaded");                   \
  }

// A new object of the class registered under `className`; when it is not registered and
// `appName` is not empty, that application's module is loaded first. NyError "<name> class was
// not found" (eExtendedError) when the class stays unknown.
NyRxObjectPtr nyCreateObjectOfClassName(const NyString& className, const NyString& appName);
// The class registered under the name, or null.
NyRxClass* nyClassByName(const NyString& className);

template <class T>
NySmartPtr<T> nyCreateObjectOfClass(const NyString& className, const NyString& appName)
{
  NyRxObjectPtr object = nyCreateObjectOfClassName(className, appName);
  return NySmartPtr<T>(static_cast<T*>(object.get()));
}

// The object as a T when it is of the named class or one derived from it; null otherwise and
// when the named class is not registered.
template <class T> NySmartPtr<T> nyCastByClassName(NyRxObject* object, const NyString& className)
{
  NyRxClass* cls = object ? nyClassByName(className) : nullptr;
  if (!cls || !object->isKindOf(cls)) return NySmartPtr<T>();
  return NySmartPtr<T>(static_cast<T*>(object));
}

// The owner of a field: by id when it is resident, else by pointer (one of the two is set).
class FieldContainer : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(FieldContainer);

  NyDbObjectId m_ownerId;
  NyDbObjectPtr m_pOwner;

protected:
  FieldContainer() = default;
};
typedef NySmartPtr<FieldContainer> FieldContainerPtr;

// The owner: the pointer when no id is set, else the id opened in the mode (erased refused).
NyDbObjectPtr nyOpenFieldOwner(const FieldContainer* container, NyDb::OpenMode mode);

// Whether extended data of one application read from a file may be kept: below 32768 bytes.
// A larger block is reported to the filer's audit (one error found and fixed) and dropped.
bool nyCheckXDataSize(size_t size, NyDbFiler* filer, const NyDbObjectId& objectId);

// Replays one of the object base's own partial undo records (erase, unerase, append, persistent
// reactors) whose opcode has been read; unknown opcodes are ignored.
NyResult nyDbObjectApplyUndo(NyDbObject* object, NyDbDwgFiler* undoFiler, NyInt16 opcode);

// The drawing's field list ("ACAD_FIELDLIST", an object of the fields module's class
// "AcDbFieldList", created by class name when missing: its error when that class is not
// registered). Adding goes through the adder the fields module installs; removing through the
// list's removeField.
typedef void (*NyDbFieldListAdder)(NyDbObject* fieldList, const NyDbObjectId& fieldId);
void nyDbSetFieldListAdder(NyDbFieldListAdder adder);
void nyDbAddToFieldList(NyDbDatabase* database, const NyDbObjectId& fieldId);
void nyDbRemoveFromFieldList(NyDbDatabase* database, const NyDbObjectId& fieldId);

// Replays the identity records of the object base (hand-over 4, id swaps 5 to 8, id
// translation 10, sub-object change 11, annotative flag 15); false for other opcodes.
bool nyDbObjectApplyIdentityUndo(NyDbObject* object, NyDbDwgFiler* undoFiler, NyInt16 opcode);

// The clone dispatchers of the clone filers and the database: the object's deepClone or
// wblockClone (overrules included); the mapping holds the clone afterwards.
NyDbObjectPtr nyDbDeepCloneInto(const NyDbObject* object, NyDbIdMapping& idMapping,
                                NyDbObject* ownerObject, bool isPrimary);
NyDbObjectPtr nyDbWblockCloneInto(const NyDbObject* object, NyDbIdMapping& idMapping,
                                  NyDbObject* ownerObject, bool isPrimary);
// Tells the source's transient reactors, then its persistent reactors (opened for notify), that
// it was copied to the clone.
void nyDbNotifyCopied(const NyDbObject* source, const NyDbObject* clone);
// Rewrites the handles (1003 layers, 1005) of the object's extended data through the mapping: a
// handle of a mapped object becomes its counterpart's handle, one of an unmapped object of another
// database becomes 0.
void nyDbTranslateXDataHandles(NyDbObject* object, NyDbIdMapping& idMapping);
// Declares to the filer, as hard pointers, the registered applications that name the object's
// extended data and the layers its 1003 items hold (so that a wblock copies them too).
void nyDbDeclareXDataReferences(const NyDbObject* object, NyDbDwgFiler* filer);

// "(" + the handle in upper-case hexadecimal + ")", "(0)" for the null id.
NyString nyDbIdDescription(const NyDbObjectId& id);
// The registered class name followed by the id's description; "Null" for a null object.
NyString nyDbObjectDescription(const NyDbObject* object);

#endif
