// NyDbDatabase: the drawing database, its reactor interface and its transaction reactors.
//
// A database owns its objects through its handle map: each handle has a stub (NyDbStub.h) and
// each stub holds the object. The database is itself an object of its own (its stub has the null
// handle and kDatabaseObject) and stays open for read and write for its whole life. It counts
// itself: created with one reference for its creator (its own stub holds another), it is
// destroyed by the release that leaves only the stub's reference, after telling its reactors
// (databaseGoingAway).
//
// Transactions are levels of a counter: every object write-enabled inside a transaction is
// queued once per level, its notifications are sent when the outermost transaction ends, and an
// abort rolls the changes back through the undo filer. Reactor lists are not counted: whoever
// registers a reactor keeps it alive until it removes it. A database is used by the thread that
// owns it, except in its multithreaded modes.
#ifndef NY_DB_DATABASE_H
#define NY_DB_DATABASE_H

#include "NyDbHeaderVarList.h"
#include "NyDb.h"
#include "NyDbObject.h"
#include "NyRxDictionary.h"

class NyDbAnnotationScale;
class NyDbDatabaseImpl;
class NyDbObjectContextManager;
class NyDbObjectIdGraph;
class NyDbHostAppServices;
class NyDbDatabaseReactor;
class NyDbTransactionReactor;
class NyDbUndoFiler;
class NyDbFilerController;
class NyDbConversionMeter;
class NyAuditInfo;
class NyGePoint3d;
class NyGeVector3d;
class NyDbIdMapping;

class NyDbDatabase : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDatabase);

  // A database that holds no drawing yet: no tables, records or dictionaries; the header holds
  // the initial values. The host services may be null.
  static NySmartPtr<NyDbDatabase> createObject(NyDbHostAppServices* services = nullptr);

  NyDbDatabase();
  ~NyDbDatabase() override;
  void addRef() override;
  // The release that leaves the database's own reference destroys it after databaseGoingAway.
  void release() override;
  NyInt32 numRefs() const override;

  NyDbDatabaseImpl* dbImpl() const;
  NyDbHostAppServices* appServices() const;
  // The context collections of the database by name; it holds the annotation-scale collection
  // ("ACDB_ANNOTATIONSCALES") and the view collection from the start.
  NyDbObjectContextManager* objectContextManager() const;
  // The file loader that a load attaches (null when none): it tells whether the load is partial
  // and reads objects again on demand. Attaching one makes the pager when the host pages.
  NyDbFilerController* fileLoader() const;
  void setFileLoader(NyDbFilerController* loader);

  // Makes an empty database a new drawing of the measurement system (0 imperial, 1 metric):
  // header defaults, DWGCODEPAGE of the system, the symbol tables, the standard records and the
  // standard dictionaries. While a file reader fills the database the header is left alone.
  void initialize(int measurement);

  // Objects and handles.
  // Makes the object resident with the owner (null allowed) and the handle (0: a new one);
  // NyError(eWrongDatabase) for an object of another database, eDuplicateHandle for a handle in
  // use. Answers the new id.
  NyDbObjectId addNyDbObject(NyDbObject* object, const NyDbObjectId& ownerId = NyDbObjectId::kNull,
                             const NyDbHandle& handle = NyDbHandle());
  // The id of a handle; null when absent unless `createIfNotFound` (then a stub without object
  // is made; NyError(eInvalidInput) for the null handle).
  NyDbObjectId getNyDbObjectId(const NyDbHandle& handle, bool createIfNotFound = false,
                               NyUInt32 xrefId = 0);
  // The next free handle: the larger of the stored seed and the handle map's next handle.
  NyDbHandle handseed() const;

  // Table and dictionary ids as stored (no lookup).
  NyDbObjectId getBlockTableId() const;
  NyDbObjectId getLayerTableId() const;
  NyDbObjectId getTextStyleTableId() const;
  NyDbObjectId getLinetypeTableId() const;
  NyDbObjectId getViewTableId() const;
  NyDbObjectId getUCSTableId() const;
  NyDbObjectId getViewportTableId() const;
  NyDbObjectId getRegAppTableId() const;
  NyDbObjectId getDimStyleTableId() const;
  NyDbObjectId getNamedObjectsDictionaryId() const;

  // Standard records, looked up in their tables (null when absent).
  NyDbObjectId getModelSpaceId() const;
  NyDbObjectId getPaperSpaceId() const;
  NyDbObjectId getLayerZeroId() const;
  NyDbObjectId getLinetypeByLayerId() const;
  NyDbObjectId getLinetypeByBlockId() const;
  NyDbObjectId getLinetypeContinuousId() const;
  NyDbObjectId getRegAppAcadId() const;

  // Entries of the named objects dictionary, cached; with createIfNotFound a missing entry is
  // made (the multiline-style dictionary with its "Standard" style, the plot-style-name
  // dictionary with its "Normal" default).
  NyDbObjectId getGroupDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getMLStyleDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getLayoutDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getPlotSettingsDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getPlotStyleNameDictionaryId(bool createIfNotFound = true);
  // The anonymous placeholder block (an empty "*U" block) that a dropped nested reference is
  // mapped to, so that its references draw nothing; made on first request and again after it
  // was erased. Errors opening the block table or adding the block pass on.
  NyDbObjectId getAnonymousBlockId();
  // A new iterator over the classes the drawing numbers (its class list), in id order.
  NyRxDictionaryIteratorPtr newClassIterator();
  // The name and version of the application that saved the drawing last, or an empty text.
  NyString savedByText() const;

  // Purging: removes from the candidates every id that something refers to with a hard
  // reference (the header, another object, a handle in extended data); the ids left may be
  // erased by the caller. The graph form keeps a candidate that only other candidates refer to
  // purgeable unless one of those is kept. Nothing happens for no candidates.
  void purge(NyDbObjectIdArray& ids);
  void purge(NyDbObjectIdGraph& graph);
  // Adds to each counter the number of hard references to the id of the same index (erased ids
  // are not counted); nothing happens without counters.
  void countHardReferences(const NyDbObjectIdArray& ids, NyUInt32* counters);

  NyDbObjectId getColorDictionaryId(bool createIfNotFound = true);
  // Made with the built-in materials and visual styles when created here.
  NyDbObjectId getMaterialDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getVisualStyleDictionaryId(bool createIfNotFound = true);
  // The built-in materials; each is added (with what else is missing) when null or erased.
  NyDbObjectId getMaterialByLayerId();
  NyDbObjectId getMaterialByBlockId();
  NyDbObjectId getMaterialGlobalId();
  // An erased entry of these four is answered as it is; only a missing one is made.
  NyDbObjectId getTableStyleDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getMLeaderStyleDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getDetailViewStyleDictionaryId(bool createIfNotFound = true);
  NyDbObjectId getSectionViewStyleDictionaryId(bool createIfNotFound = true);
  // A missing, non-dictionary or empty entry is replaced by a new dictionary.
  NyDbObjectId getScaleListDictionaryId(bool createIfNotFound = true);
  // Always made when missing or erased; null when the root dictionary cannot be opened.
  NyDbObjectId getPointCloudDictionaryId();
  // Looked up every time, never made.
  NyDbObjectId getSectionManagerId() const;

  // The first live record of the text style (dimension style) table in table order, whatever
  // its name; null for an empty table. Not cached.
  NyDbObjectId getTextStyleStandard() const;
  NyDbObjectId getDimStyleStandard() const;
  // Layer "Defpoints": looked up, and with createIfNotFound made (outside undo) when missing.
  NyDbObjectId getLayerDefpointsId(bool createIfNotFound);
  // Layer "*ADSK_SYSTEM_LIGHTS" (kind 0) or "*ADSK_CONSTRAINTS" (kind 1), made on request;
  // NyError(eInvalidInput) for another kind. Not cached.
  NyDbObjectId getSystemLayerId(int kind, bool createIfNotFound);

  // The drawing's file version and maintenance release (33 and 55 for a new database). The
  // setter records the replaced pair for undo.
  NyDb::DwgVersion originalFileVersion(NyDb::MaintReleaseVer* maintenance = nullptr) const;
  void setFileVersionInfo(NyDb::DwgVersion version, NyDb::MaintReleaseVer maintenance);
  // The current long transaction (null when none); the setter records the replaced id.
  NyDbObjectId currentLongTransaction() const;
  void setCurrentLongTransaction(const NyDbObjectId& transactionId);
  // The model-space (paper-space) UCS: origin, axes, named UCS and orthographic type. A change
  // is announced as "UCS" ("PUCS") and recorded for undo; equal values change nothing.
  void setUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis, const NyGeVector3d& yAxis,
              const NyDbObjectId& ucsName, NyInt16 orthoView);
  void setPaperUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis, const NyGeVector3d& yAxis,
                   const NyDbObjectId& ucsName, NyInt16 orthoView);
  // The string user variables USERS1 to USERS5 (index 1 to 5) and BINDTYPE, stored without
  // notification; the setters record the replaced value.
  NyString getUSERS(int index) const;
  void setUSERS(int index, const NyString& value);
  NyInt16 getBINDTYPE() const;
  void setBINDTYPE(NyInt16 value);

  // Undo records of changes made elsewhere (nothing is written while undo is not recorded).
  void recordLayoutSwitch(bool begin, const NyDbObjectId& fromLayout, const NyDbObjectId& toLayout);
  // Records the layout that was current and the paper-space block of that moment (null when
  // it stays the paper-space block); its replay makes that layout current again.
  void recordCurrentLayout(const NyDbObjectId& previousLayout, const NyDbObjectId& paperSpaceId);
  // The layout of the current space block (model space while TILEMODE is 1); null when none.
  NyDbObjectId currentLayoutId() const;
  // Makes the layout current, `previousLayout` being the current one: records it, makes a
  // paper layout's block the paper-space block and sets TILEMODE (1 for the model layout),
  // announcing a change of TILEMODE as changed.
  void makeLayoutCurrent(const NyDbObjectId& layoutId, const NyDbObjectId& previousLayout);
  void recordSysVarNotification(const NyString& name, bool willChangeSide);
  // Records the xref-dependent flag and the name of every block record that is not a layout
  // block, every dimension style and every linetype of `database` (an xref drawing), to be
  // restored in the same table order.
  void recordXrefSymbolNames(NyDbDatabase* database);
  // Header variables: a getter and a setter for each writable variable. A setter refuses a value
  // that fails the variable's check with NyError_InvalidSysvarValue (NySysVarValidator.h); an
  // accepted value that differs from the stored one is announced to the reactors before and
  // after the change and recorded for undo.
#define NY_DB_DECLARE_HEADER_GETTER(name, T, opcode, check, width) virtual T get##name() const;
  NY_DB_HEADER_SETTERS(NY_DB_DECLARE_HEADER_GETTER)
#undef NY_DB_DECLARE_HEADER_GETTER
#define NY_DB_DECLARE_HEADER_SETTER(name, T, opcode, check, width)                                 \
  virtual void set##name(NyDbHeaderArg<T>::type value);
  NY_DB_HEADER_SETTERS(NY_DB_DECLARE_HEADER_SETTER)
#undef NY_DB_DECLARE_HEADER_SETTER
  // TILEMODE follows the current layout: setting it makes the layout of the model-space block
  // (1) or of the paper-space block (0) the one shown. Nothing happens for the stored value; a
  // space without a layout is NyError(eNoLayout). The change is announced like a header
  // variable's, at once; it records no undo of its own.
  virtual void setTILEMODE(bool value);
  // The drawing's current annotation scale: the cached one; else, after the annotation-scale
  // collections are filled from the scale list, the context named by the dictionary variable
  // "CANNOSCALE", "1:1" or the first context by name; null only without any. Setting a scale of another
  // name announces the change, records the old name for undo (opcode 139) and tells the
  // annotation-scale reactors (no viewport; `initial` when no scale was set before).
  virtual NySmartPtr<NyDbAnnotationScale> getCANNOSCALE() const;
  virtual void setCANNOSCALE(const NyDbAnnotationScale* scale);
#define NY_DB_DECLARE_HEADER_GETTER_ONLY(name, T) virtual T get##name() const;
  NY_DB_HEADER_GETTERS_ONLY(NY_DB_DECLARE_HEADER_GETTER_ONLY)
#undef NY_DB_DECLARE_HEADER_GETTER_ONLY
  // The dimension variables of the header, with the same protocol.
#define NY_DB_DECLARE_DIM_ACCESSORS(name, lower, T, opcode, check, width)                          \
  virtual T get##name() const;                                                                     \
  virtual void set##name(NyDbHeaderArg<T>::type value);
  NY_DB_DIM_SETTERS(NY_DB_DECLARE_DIM_ACCESSORS)
#undef NY_DB_DECLARE_DIM_ACCESSORS

  // Database reactors (not counted; a reactor may stand in the list more than once).
  void addReactor(NyDbDatabaseReactor* reactor) const;
  void removeReactor(NyDbDatabaseReactor* reactor) const;
  // While set, no database reactor is notified; answers the previous state.
  bool setReactorNotificationsSuppressed(bool suppressed);

  // Transactions.
  virtual void startTransaction();
  // Sends now the pending notifications of the objects changed in the current transaction;
  // false when there was nothing to send.
  virtual bool flushTransactionChanges();
  virtual void endTransaction();
  virtual void abortTransaction();
  virtual int numActiveTransactions() const;
  virtual void addTransactionReactor(NyDbTransactionReactor* reactor);
  virtual void removeTransactionReactor(NyDbTransactionReactor* reactor);
  void setGraphicsFlushFlag(int flag);
  void flushTransactionGraphics(void* graphicsArgument);

  // Undo history.
  void startUndoRecord();
  void startUndoRecordOutsideTransactions();
  void setUndoGroup(bool begin);
  bool isUndoGroupOpen() const;
  void prepareUndoRecord();
  // NyError(eUndoOperationNotAvailable) without undo data; nothing inside a transaction.
  void undo();
  void undoStep();
  void redo();
  bool hasUndo() const;
  bool hasRedo() const;
  bool hasUndoMark() const;
  int numUndoMarks() const;
  void clearUndo();
  // Answers the previous value of the suppress-opened-for-modify flag.
  bool setSuppressOpenedForModify(bool suppress);
  // Switches undo recording for the whole database (the database object's undo-disable count).
  void disableUndoRecording(bool disable);
  // Raising (true) and lowering (false) bracket work whose changes are not recorded for undo.
  void setUndoSuspended(bool suspend);

  // The progress meter of a version conversion: made on first use with `create`, else null.
  NyDbConversionMeter* conversionMeter(bool create = false);
  // With a meter: start it (empty caption) for this database, advance it, stop it. Without one,
  // nothing.
  void beginConversionMeter();
  void stepConversionMeter();
  void endConversionMeter();
  bool isConversionMeterRunning() const;

  // Threading mode: 0 single-threaded, 1 multithreaded loading, 2 multithreaded regeneration.
  int multiThreadedMode() const;
  void setMultiThreadedMode(int mode);

  // Replays the database's own undo records (markers, summary information).
  NyResult applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls) override;
  // The undo filer to write the database's own partial records to: the database's filer while
  // undo is recorded and a record is pending, else null.
  NyDbUndoFiler* undoWriter() const;

  // True while a file reader fills the database.
  bool isAdjustmentDeferred() const;
  NyAuditInfo* loadAuditInfo() const;

  // ----- Cloning (NyDbDatabaseClone.cpp) -----
  // Deep-clones the objects (ids of this database) into the owner (also of this database) as
  // primary objects; the mapping gets this database as origin and destination. NyError
  // eOwnerNotSet for a null owner, eWrongDatabase for an owner or mapping origin of another
  // database. Unless deferred, the clone ends with endDeepClone.
  void deepCloneObjects(const NyDbObjectIdArray& objectIds, const NyDbObjectId& ownerId,
                        NyDbIdMapping& idMapping, bool deferTranslation = false);
  // Wblock-clones the objects (ids of this database) into the owner, which may belong to
  // another database (the mapping's destination); the destination's symbol tables, model and
  // paper space, layer "0" and named-objects dictionary stand for this database's.
  void wblockCloneObjects(const NyDbObjectIdArray& objectIds, const NyDbObjectId& ownerId,
                          NyDbIdMapping& idMapping, NyDb::DuplicateRecordCloning drc,
                          bool deferTranslation = false);
  // The clone-ending step: files clones whose owner reference was not translated under their
  // owners (appendToOwner), then translates the ids inside every clone of the mapping.
  void endDeepClone(NyDbIdMapping& idMapping);
  // Maps this database's standard objects to the destination's counterparts (pairs not cloned,
  // owner translated): the database object, the symbol tables, model and paper space, layers
  // "0" and "Defpoints" (made in the destination when missing), the standard linetypes, the
  // registered application "ACAD", the named-objects dictionary and the dictionaries in it that
  // both hold under one key; nothing when this database's layer table is mapped as cloned.
  void mapStandardObjects(NyDbIdMapping& idMapping, NyDbDatabase* destination);

private:
  explicit NyDbDatabase(NyDbDatabaseImpl* impl);
  friend class NyDbDatabaseImpl;
};

typedef NySmartPtr<NyDbDatabase> NyDbDatabasePtr;

// What a watcher of one database hears; every notification does nothing by default.
class NyDbDatabaseReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbDatabaseReactor);

  virtual void objectAppended(const NyDbDatabase* database, const NyDbObject* object);
  virtual void objectAppendUndone(const NyDbDatabase* database, const NyDbObject* object);
  virtual void objectAppendRedone(const NyDbDatabase* database, const NyDbObject* object);
  virtual void objectWillBeModified(const NyDbDatabase* database, const NyDbObject* object);
  virtual void objectModified(const NyDbDatabase* database, const NyDbObject* object);
  virtual void objectErased(const NyDbDatabase* database, const NyDbObject* object, bool erased);
  virtual void headerVariableWillChange(const NyDbDatabase* database, const NyString& name);
  // One will-change hook for each variable with a setter.
#define NY_DB_DECLARE_WILL_CHANGE(name, ...)                                                       \
  virtual void willChange##name(const NyDbDatabase* database);
  NY_DB_HEADER_SETTERS(NY_DB_DECLARE_WILL_CHANGE)
  NY_DB_HEADER_OTHER_WRITABLE(NY_DB_DECLARE_WILL_CHANGE)
  NY_DB_DIM_SETTERS(NY_DB_DECLARE_WILL_CHANGE)
#undef NY_DB_DECLARE_WILL_CHANGE
  virtual void headerVariableChanged(const NyDbDatabase* database, const NyString& name);
  // One changed hook for each variable.
#define NY_DB_DECLARE_CHANGED(name, ...) virtual void changed##name(const NyDbDatabase* database);
  NY_DB_HEADER_SETTERS(NY_DB_DECLARE_CHANGED)
  NY_DB_HEADER_OTHER_WRITABLE(NY_DB_DECLARE_CHANGED)
  NY_DB_HEADER_READ_ONLY(NY_DB_DECLARE_CHANGED)
  NY_DB_DIM_SETTERS(NY_DB_DECLARE_CHANGED)
#undef NY_DB_DECLARE_CHANGED
  virtual void databaseGoingAway(const NyDbDatabase* database);

protected:
  NyDbDatabaseReactor() = default;
};

// What a watcher of a database's transactions hears; every hook does nothing by default. The
// three "about to" hooks see the old level, the others the new one.
class NyDbTransactionReactor : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbTransactionReactor);

  virtual void transactionAboutToStart(NyDbDatabase* database);
  virtual void transactionStarted(NyDbDatabase* database);
  virtual void transactionAboutToEnd(NyDbDatabase* database);
  virtual void transactionEnded(NyDbDatabase* database);
  virtual void transactionAboutToAbort(NyDbDatabase* database);
  virtual void transactionAborted(NyDbDatabase* database);
  virtual void endCalledOnOutermostTransaction(NyDbDatabase* database);
  virtual void objectIdSwapped(const NyDbObject* object1, const NyDbObject* object2,
                               NyDbDatabase* database);

protected:
  NyDbTransactionReactor() = default;
};

#endif
