// NyDbDatabaseImpl: the implementation record of a drawing database: handle map, host services,
// table, dictionary and standard-record ids, transaction and undo state, reactors and threading.
//
// It lives exactly as long as its NyDbDatabase and is the database object's own object record
// (its count is the database's count). Its bases hold the header's dimension variables
// (NyDbDimVars) and the other header variables (NyDbHeaderVars), so every header value is a
// field m_<NAME> of this record.
#ifndef NY_DB_DATABASE_IMPL_H
#define NY_DB_DATABASE_IMPL_H

#include "NyDbDatabase.h"
#include "NyDbDimVars.h"
#include "NyDbHeaderVars.h"
#include "NyDbObjectContext.h"
#include "NyDbObjectImpl.h"
#include "NyRxClassesDictionaryImpl.h"
#include "NyDbUndoFiler.h"
#include "NySharedPtr.h"

#include <deque>
#include <map>

class NyHandleTree;
class NyDbStubFactory;
class NyDbUndoFiler;
class NyMutex;
class TransChangesFlusher;
class NyDbObjectPager;
class NyDbConversionMeter;
class NyAuditInfo;
class NyDbDwgFiler;
class NyDbHostAppServices;
class NyDbSymbolTable;
typedef NySmartPtr<NyDbSymbolTable> NyDbSymbolTablePtr;
struct NyDwgR18ContainerState;
struct NyDwgSignatureRecord;

typedef NyArray<NyDbDatabaseReactor*, NyMemoryAllocator<NyDbDatabaseReactor*>>
    NyDbDatabaseReactorArray;
typedef NyArray<NyDbTransactionReactor*, NyMemoryAllocator<NyDbTransactionReactor*>>
    NyDbTransactionReactorArray;

class NyDbDatabaseImpl : public NyDbObjectImpl, public NyDbDimVars, public NyDbHeaderVars
{
public:
  // Bits of the database state word.
  enum StateBits : NyUInt32
  {
    kStateUndoing = 0x1,
    kStatePendingUndoRecord = 0x2,
    kStateForceUndoRecord = 0x4,
    kStateUndoGroupOpen = 0x8,
    kStateBit0x10 = 0x10,
    kStateUndoStepRunning = 0x20,
    kStateBit0x40 = 0x40,
    kStateInsideGroupReplay = 0x80
  };

  NyDbDatabaseImpl();
  ~NyDbDatabaseImpl() override;

  static NyDbDatabaseImpl* getImpl(const NyDbDatabase* database) { return database->dbImpl(); }

  bool isStateSet(NyUInt32 bit) const { return (m_stateBits & bit) != 0; }
  void setState(NyUInt32 bit, bool on)
  {
    m_stateBits = on ? (m_stateBits | bit) : (m_stateBits & ~bit);
  }

  // The next free handle: the larger of the stored seed and the handle map's next handle.
  NyDbHandle handseed() const;
  bool isBeingDestroyed() const { return m_beingDestroyed != 0; }

  // Undo recording is off for the database while its object record says so.
  bool isDatabaseUndoDisabled() const { return isUndoRecordingDisabled() || m_undoSuspension > 0; }

  // Builds the handle map (with the process's stub factory) and the database object's own stub.
  void createHandleTree(NyDbDatabase* database);

  // Sets every header and dimension variable to the defaults of the measurement system (0
  // imperial, any other metric); DWGCODEPAGE becomes 30. No notification, undo or check.
  void setHeaderDefaults(int measurement);

  // Makes sure the symbol tables, the standard records and the standard dictionaries exist:
  // each missing one is reported to the audit and, when fixing, created. NyError(
  // eMissingSymbolTable) when the block table id is null. With an audit, its own fix setting
  // replaces `fix`.
  void ensureDefaultObjects(NyAuditInfo* audit, bool fix);
  void ensureDefaultSymbolTables(NyDbDatabase* database, NyAuditInfo* audit, bool fix);
  NyDbObjectId ensureDefaultDictionaries(NyDbDatabase* database, NyAuditInfo* audit, bool fix);
  // The table of the member id when it is one of the class; otherwise reported and, when
  // fixing, created (else NyError(eMissingSymbolTable)).
  NyDbSymbolTablePtr getOrCreateSymbolTable(NyDbDatabase* database, NyAuditInfo* audit, bool fix,
                                            NyDbObjectId& tableId, NyRxClass* tableClass);

  // The header audit: the root objects, every header variable that has a rule, the current
  // plot style, the orthographic UCS references, DIMLFAC and the variable dictionary. Each bad
  // value is reported and, when the audit fixes errors, repaired in place (no notification or
  // undo). Errors opening the root objects or the named-objects dictionary pass on.
  void audit(NyDbObject* object, NyAuditInfo* info) override;
  // Audits the VX table and, when its own audit passes, each paper-space viewport's reference to
  // its VX record (the walk stops at the first bad one). Repairs nothing itself.
  void auditVXTable(NyAuditInfo* info);

  // The header section of a DWG file (AC1012 and later) read into this record; for versions up
  // to AC1014 the DIMBLK, DIMBLK1 and DIMBLK2 block names go to `dimBlockNames`.
  void dwgInHeader(NyDbDwgFiler* filer, NyString dimBlockNames[3]);
  // The same section written, in the filer's version (the handseed from the handle tree).
  void dwgOutHeader(NyDbDwgFiler* filer) const;
  // The values that close the header section: read and dropped, or written.
  void dwgInHeaderTail(NyDbDwgFiler* filer);
  void dwgOutHeaderTail(NyDbDwgFiler* filer);

  // The constants every DWG header carries, written back unchanged.
  double m_headerReals[4];
  NyString m_headerTexts[4];
  NyInt32 m_headerLongs[2];
  NyInt16 m_headerShort;

  NyUInt32 m_stateBits;
  NyDbHostAppServices* m_pHostApp;
  NyHandleTree* m_pHandleTree;
  NyDbStub* m_pOwnStub;
  NyAuditInfo* m_pLoadAuditInfo;

  // Dictionary ids: named objects, then the standard dictionaries in this order.
  NyDbObjectId m_namedObjectsDictId;
  NyDbObjectId m_groupDictId;
  NyDbObjectId m_mlineStyleDictId;
  NyDbObjectId m_layoutDictId;
  NyDbObjectId m_plotSettingsDictId;
  NyDbObjectId m_colorDictId;
  NyDbObjectId m_materialDictId;
  NyDbObjectId m_visualStyleDictId;
  // The built-in materials "ByLayer", "ByBlock" and "Global".
  NyDbObjectId m_materialByLayerId;
  NyDbObjectId m_materialByBlockId;
  NyDbObjectId m_materialGlobalId;
  NyDbObjectId m_tableStyleDictId;
  NyDbObjectId m_mleaderStyleDictId;
  NyDbObjectId m_plotStyleNameDictId;
  NyDbObjectId m_scaleListDictId;
  NyDbObjectId m_furtherDictId;
  NyDbObjectId m_detailViewStyleDictId;
  NyDbObjectId m_sectionViewStyleDictId;
  NyDbObjectId m_pointCloudDictId;

  // Symbol-table ids.
  NyDbObjectId m_blockTableId;
  NyDbObjectId m_dimStyleTableId;
  NyDbObjectId m_layerTableId;
  NyDbObjectId m_linetypeTableId;
  NyDbObjectId m_textStyleTableId;
  NyDbObjectId m_ucsTableId;
  NyDbObjectId m_viewTableId;
  NyDbObjectId m_viewportTableId;
  NyDbObjectId m_regAppTableId;
  NyDbObjectId m_vxTableId;
  // The first record of the VX chain (drawings of AC1015 and older).
  NyDbObjectId m_firstVxId;

  // Cached record ids.
  NyDbObjectId m_modelSpaceId;
  NyDbObjectId m_regAppAcadId;
  NyDbObjectId m_textStyleStandardId;
  NyDbObjectId m_dimStyleStandardId;
  NyDbObjectId m_layerZeroId;
  NyDbObjectId m_layerDefpointsId;
  NyDbObjectId m_linetypeByLayerId;
  NyDbObjectId m_linetypeByBlockId;
  NyDbObjectId m_linetypeContinuousId;
  NyDbObjectId m_currentVpEntHeaderId;
  NyDbObjectId m_ucsOrthoRefId;
  NyDbObjectId m_paperUcsOrthoRefId;
  NyDbObjectId m_paperSpaceId;

  // The anonymous placeholder block, null until first requested.
  NyDbObjectId m_anonymousBlockId;
  // The application that saved the drawing last: four version bytes (all 0 when unknown), then
  // its text; and whether the drawing names AutoCAD as its last saver.
  NyUInt8 m_savedByVersion[4] = {0, 0, 0, 0};
  NyString m_savedByText;
  bool m_savedByAutoCad = false;

  // File version and maintenance release (33 and 55 for a new database).
  NyInt32 m_fileVersion;
  NyInt32 m_fileMaintVersion;
  // Kept from the file read: the save count of the auxiliary header, and the value its writers
  // emit again when it is not 0.
  NyUInt32 m_saveCount = 0;
  NyUInt32 m_auxHeaderMark = 0;
  // The container of the paged file the drawing was read from, shared with the loader that
  // built it (a later incremental save starts from it), and that file's signature record.
  NySharedPtr<NyDwgR18ContainerState> m_dwgContainer;
  NySharedPtr<NyDwgSignatureRecord> m_dwgSignature;
  // The current long transaction, null when there is none.
  NyDbObjectId m_longTransactionId;
  // The string user variables USERS1 to USERS5 and BINDTYPE, stored without notification.
  NyString m_USERS[5];
  NyInt16 m_BINDTYPE = 0;
  NyDbHandle m_handseed;

  // Transactions and undo.
  NySmartPtr<NyDbUndoFiler> m_pUndoFiler;
  NyDbDatabaseReactorArray m_reactors;
  NyDbTransactionReactorArray m_transactionReactors;
  NyInt32 m_nActiveTransactions;
  std::deque<NyDbObjectPtr> m_transactionObjects;
  TransChangesFlusher* m_pFlusher;
  NyUInt8 m_graphicsFlushFlag;
  NyUInt8 m_suppressOpenedForModify;
  NyUInt8 m_notificationsSuppressed;
  NyInt32 m_undoSuspension;

  // The pager of the database, null while it pages nothing.
  NyDbObjectPager* m_pPager = nullptr;
  // The version conversion's progress meter, made on first use; null until then.
  NyDbConversionMeter* m_pConversionMeter = nullptr;
  // The context collections by name (the annotation-scale collections), made on first use.
  NySmartPtr<NyDbObjectContextManager> m_pContextManager;
  // The file loader attached by a load (a NyDbFilerController), null otherwise.
  NyRxObjectPtr m_pFileLoader;

  // The stored summary information (an NyDbDatabaseSummaryInfo), null until first put.
  NyRxObjectPtr m_pSummaryInfo;

  // The layer filter manager (an NyLyLayerFilterManager), null until first asked for.
  NyRxObjectPtr m_pLayerFilterManager;

  // The file-dependency list (an NyFileDependencyManager), null until first asked for.
  NyRxObjectPtr m_pFileDependencyManager;

  // External references: the path the drawing was read from; the xref-operation state (2 refuses
  // every xref operation). A drawing loaded as an xref keeps the id mapping of its load and the
  // host block that shows it.
  NyString m_fileName;
  NyInt32 m_xrefOperationState = 0;
  NyRxObjectPtr m_pXrefLoadMapping;
  NyDbObjectId m_xrefHostBlockId;

  // Entity navigation: the remembered last entity, the space whose older entities are walked
  // first, the handle from which both spaces are walked in handle order, and that walk (an
  // object iterator made on first use).
  NyDbObjectId m_entLastId;
  NyDbObjectId m_entSpaceId;
  NyDbHandle m_entHandleMark;
  NyRxObjectPtr m_entNextIterator;

  // Reading.
  NyUInt8 m_adjustmentDeferred;
  NyUInt8 m_beingDestroyed;

  // The drawing's class list: the class of DWG object type n is the entry of id n - 500.
  NyStaticRxObject<NyRxClassesDictionaryImpl> m_classDictionary;
  // The class of a DWG object type number; null below 500, past the list or for a removed class.
  NyRxClass* classAt(int typeNumber) const;
  // The number of ids the list has used, holes included.
  NyUInt32 numClasses() const;
  // True when the run-time class dictionary holds nothing under the class's name.
  static bool isClassUnregistered(const NyRxClass* desc);
  // The DWG type number of a proxy standing for an object of the class: 498 for entities, 499
  // for other objects (a proxy class's own entity flag decides).
  static int proxyTypeNumber(const NyRxClass* desc);

  // Threading: the mode, the multithreaded-loading flag, the per-object mutex pool and the
  // reactor mutex.
  NyInt32 m_threadingMode;
  NyInt32 m_threadingUsers;
  NyUInt8 m_multithreadedLoading;
  NyMutex* m_pReactorMutex;
  NyMutex* m_pPoolMutex;
  struct PooledMutex;
  std::map<const NyDbStub*, PooledMutex*> m_mutexPool;
  // The stub's mutex from the pool (made on first use), counting one user.
  NyMutex* acquireObjectMutex(const NyDbStub* stub);
  void releaseObjectMutex(const NyDbStub* stub);
};

#endif
