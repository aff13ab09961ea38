// NyDbDatabase undo history: undo records and groups, undo, undo steps, redo, and the replay of
// the database's own markers.
#include "NyDbDatabase.h"
#include "NyDbLayout.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"
#include "NyDbTransactions.h"
#include "NyDbUndoFiler.h"
#include "NyRxEventImpl.h"

namespace
{
// Markers the database writes into its undo history.
enum Marker : NyInt16
{
  kGroupEnd = -1,
  kGroupBegin = -2,
  kRecordStart = -3,
  kRedoRecordStart = -4,
  kRedoGroupBegin = -5
};

// Writes a marker as a partial record of the database object; type 0 leaves the filer's
// last-marker type as it is. False when nothing was recorded. The markers that a replay writes
// into the redo data belong to the record being played and begin no record of their own.
bool writeMarker(NyDbDatabase* database, NyInt16 marker, int type, bool beginRecord = true)
{
  if (beginRecord) database->prepareUndoRecord();
  database->assertWriteEnabled(false, true);
  NyDbUndoFiler* writer = database->undoWriter();
  if (!writer) return false;
  writer->wrClass(NyDbDatabase::desc());
  writer->wrInt16(marker);
  if (type) writer->setLastMarkerType(type);
  return true;
}
} // namespace

NyDbUndoFiler* NyDbDatabase::undoWriter() const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (db->isDatabaseUndoDisabled() || !db->isStateSet(NyDbDatabaseImpl::kStatePendingUndoRecord))
    return nullptr;
  return db->m_pUndoFiler.get();
}

void NyDbDatabase::startUndoRecord()
{
  writeMarker(this, kRecordStart, 3);
}

void NyDbDatabase::startUndoRecordOutsideTransactions()
{
  if (numActiveTransactions() == 0) startUndoRecord();
}

void NyDbDatabase::setUndoGroup(bool begin)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (numActiveTransactions() > 0 && !db->isStateSet(NyDbDatabaseImpl::kStateUndoing)) return;
  if (begin && db->isStateSet(NyDbDatabaseImpl::kStateUndoGroupOpen))
    writeMarker(this, kGroupEnd, 2);
  if (writeMarker(this, begin ? kGroupBegin : kGroupEnd, begin ? 1 : 2))
    db->setState(NyDbDatabaseImpl::kStateUndoGroupOpen, begin);
}

bool NyDbDatabase::isUndoGroupOpen() const
{
  return dbImpl()->isStateSet(NyDbDatabaseImpl::kStateUndoGroupOpen);
}

void NyDbDatabase::prepareUndoRecord()
{
  if (numActiveTransactions() > 0) return;
  if (NyDbUndoFiler* undo = nyDbUndoFilerOf(dbImpl(), this, true)) undo->beginLevel(0);
}

void NyDbDatabase::undo()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (numActiveTransactions() > 0) return;
  NyDbUndoFilerPtr undo = db->m_pUndoFiler;
  if (undo.isNull() || !undo->hasUndoData()) throw NyError(eUndoOperationNotAvailable);

  // What the playback changes is recorded as redo data.
  NyDbUndoFilerPtr redo(undo->redoFiler(true));
  db->m_pUndoFiler = redo;
  if (redo.isNull()) disableUndoRecording(true);
  struct Restore
  {
    NyDbDatabase* database;
    NyDbDatabaseImpl* db;
    NyDbUndoFilerPtr undo;
    ~Restore()
    {
      db->setState(NyDbDatabaseImpl::kStateUndoing, false);
      if (db->m_pUndoFiler.isNull())
        database->disableUndoRecording(false);
      else
        undo->setRedoFiler(db->m_pUndoFiler.get());
      db->m_pUndoFiler = undo;
    }
  } restore{this, db, undo};

  db->setState(NyDbDatabaseImpl::kStateUndoing, true);
  prepareUndoRecord();
  undo->rollBack(0);
}

void NyDbDatabase::undoStep()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (!hasUndo()) return;
  db->setState(NyDbDatabaseImpl::kStateUndoStepRunning, true);
  db->setState(NyDbDatabaseImpl::kStateUndoGroupOpen, false);
  while (db->isStateSet(NyDbDatabaseImpl::kStateUndoStepRunning) && hasUndo())
    undo();
  db->setState(NyDbDatabaseImpl::kStateUndoStepRunning, false);
  if (!hasUndo()) db->setState(NyDbDatabaseImpl::kStateUndoGroupOpen, false);
}

void NyDbDatabase::redo()
{
  NyDbDatabaseImpl* db = dbImpl();
  if (numActiveTransactions() > 0) return;
  NyDbUndoFiler* undo = nyDbUndoFilerOf(db, this, false);
  if (!undo) return;
  NyDbUndoFilerPtr redo(undo->redoFiler(false));
  if (redo.isNull() || !redo->hasUndoData()) return;

  // The redo data is played inside a transaction, so that a failure rolls back like an abort.
  undo->setRedoFiler(nullptr);
  db->setState(NyDbDatabaseImpl::kStateUndoing, true);
  prepareUndoRecord();
  startTransaction();
  try
  {
    redo->rollBack(0);
    endTransaction();
  }
  catch (...)
  {
    abortTransaction();
    db->setState(NyDbDatabaseImpl::kStateUndoing, false);
    if (!db->m_pUndoFiler.isNull()) db->m_pUndoFiler->setRedoFiler(redo.get());
    throw;
  }
  db->setState(NyDbDatabaseImpl::kStateUndoing, false);
  if (!db->m_pUndoFiler.isNull()) db->m_pUndoFiler->setRedoFiler(redo.get());
}

bool NyDbDatabase::hasUndo() const
{
  NyDbUndoFiler* undo = nyDbUndoFilerOf(dbImpl(), const_cast<NyDbDatabase*>(this), false);
  return undo && undo->hasUndoData();
}

bool NyDbDatabase::hasRedo() const
{
  NyDbUndoFiler* undo = nyDbUndoFilerOf(dbImpl(), const_cast<NyDbDatabase*>(this), false);
  NyDbUndoFiler* redo = undo ? undo->redoFiler(false) : nullptr;
  return redo && redo->hasUndoData();
}

bool NyDbDatabase::hasUndoMark() const
{
  NyDbUndoFiler* undo = nyDbUndoFilerOf(dbImpl(), const_cast<NyDbDatabase*>(this), false);
  return undo && undo->hasUndoMark();
}

int NyDbDatabase::numUndoMarks() const
{
  NyDbUndoFiler* undo = nyDbUndoFilerOf(dbImpl(), const_cast<NyDbDatabase*>(this), false);
  return undo ? undo->numMarks() : 0;
}

void NyDbDatabase::clearUndo()
{
  if (NyDbUndoFiler* undo = nyDbUndoFilerOf(dbImpl(), this, false)) undo->clear();
}

bool NyDbDatabase::setSuppressOpenedForModify(bool suppress)
{
  NyDbDatabaseImpl* db = dbImpl();
  const bool previous = db->m_suppressOpenedForModify != 0;
  db->m_suppressOpenedForModify = suppress ? 1 : 0;
  return previous;
}

NyResult NyDbDatabase::applyPartialUndo(NyDbDwgFiler* undoFiler, NyRxClass* cls)
{
  if (cls != NyDbDatabase::desc()) return NyDbObject::applyPartialUndo(undoFiler, cls);
  NyDbDatabaseImpl* db = dbImpl();
  const bool insideGroup = db->isStateSet(NyDbDatabaseImpl::kStateInsideGroupReplay);
  const NyInt16 code = undoFiler->rdInt16();
  switch (code)
  {
  case kGroupEnd:
    db->setState(NyDbDatabaseImpl::kStateInsideGroupReplay, true);
    break;
  case kGroupBegin:
    if (insideGroup)
      db->setState(NyDbDatabaseImpl::kStateInsideGroupReplay, false);
    else
    {
      writeMarker(this, kRedoGroupBegin, 0, false);
      db->setState(NyDbDatabaseImpl::kStateUndoStepRunning, false);
      db->setState(NyDbDatabaseImpl::kStateUndoGroupOpen, false);
    }
    break;
  case kRecordStart:
    static_cast<NyDbUndoFiler*>(undoFiler)->dropMark();
    writeMarker(this, kRedoRecordStart, 0, false);
    if (!insideGroup) db->setState(NyDbDatabaseImpl::kStateUndoStepRunning, false);
    break;
  case kRedoRecordStart:
    startUndoRecord();
    break;
  case kRedoGroupBegin:
    setUndoGroup(true);
    break;
  default:
    return nyDbReplayDatabaseUndo(this, undoFiler, code);
  }
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// Database-level changes: file version, long transaction, layout switches and the notification
// marks of variables stored outside the header

namespace
{
enum DatabaseOpcode : NyInt16
{
  kFileVersion = 1,
  kCurrentLayout = 2,
  kLayoutSwitchBegin = 3,
  kLayoutSwitchEnd = 4,
  kLongTransaction = 11,
  kXrefSymbolNames = 15,
  kSysVarChanged = 437,
  kSysVarWillChange = 438
};

// Begins a record of the database's own class with the opcode; null when undo is not recorded.
NyDbUndoFiler* beginDatabaseRecord(NyDbDatabase* database, NyInt16 opcode)
{
  database->assertWriteEnabled(false, true);
  NyDbUndoFiler* filer = database->undoWriter();
  if (!filer) return nullptr;
  filer->wrClass(NyDbDatabase::desc());
  filer->wrInt16(opcode);
  return filer;
}
} // namespace

NyDb::DwgVersion NyDbDatabase::originalFileVersion(NyDb::MaintReleaseVer* maintenance) const
{
  NyDbDatabaseImpl* db = dbImpl();
  if (maintenance) *maintenance = static_cast<NyDb::MaintReleaseVer>(db->m_fileMaintVersion);
  return static_cast<NyDb::DwgVersion>(db->m_fileVersion);
}

void NyDbDatabase::setFileVersionInfo(NyDb::DwgVersion version, NyDb::MaintReleaseVer maintenance)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (NyDbUndoFiler* filer = beginDatabaseRecord(this, kFileVersion))
  {
    filer->wrInt16(static_cast<NyInt16>(db->m_fileVersion));
    filer->wrInt16(static_cast<NyInt16>(db->m_fileMaintVersion));
  }
  db->m_fileVersion = version;
  db->m_fileMaintVersion = maintenance;
}

NyDbObjectId NyDbDatabase::currentLongTransaction() const
{
  return dbImpl()->m_longTransactionId;
}

void NyDbDatabase::setCurrentLongTransaction(const NyDbObjectId& transactionId)
{
  NyDbDatabaseImpl* db = dbImpl();
  if (NyDbUndoFiler* filer = beginDatabaseRecord(this, kLongTransaction))
    filer->wrSoftPointerId(db->m_longTransactionId);
  db->m_longTransactionId = transactionId;
}

void NyDbDatabase::recordLayoutSwitch(bool begin, const NyDbObjectId& fromLayout,
                                      const NyDbObjectId& toLayout)
{
  if (NyDbUndoFiler* filer =
          beginDatabaseRecord(this, begin ? kLayoutSwitchBegin : kLayoutSwitchEnd))
  {
    filer->wrSoftPointerId(fromLayout);
    filer->wrSoftPointerId(toLayout);
  }
}

void NyDbDatabase::recordCurrentLayout(const NyDbObjectId& previousLayout,
                                       const NyDbObjectId& paperSpaceId)
{
  if (NyDbUndoFiler* filer = beginDatabaseRecord(this, kCurrentLayout))
  {
    filer->wrSoftPointerId(previousLayout);
    filer->wrSoftPointerId(paperSpaceId);
  }
}

void NyDbDatabase::recordSysVarNotification(const NyString& name, bool willChangeSide)
{
  if (NyDbUndoFiler* filer =
          beginDatabaseRecord(this, willChangeSide ? kSysVarWillChange : kSysVarChanged))
    filer->wrString(name);
}

namespace
{
// Walks the live records of a table in order; block records of layouts are passed over.
template <class F> void forEachXrefSymbol(const NyDbObjectId& tableId, bool blocks, F visit)
{
  NyDbSymbolTablePtr table(tableId.safeOpenObject(NyDb::kForRead).get());
  for (NyDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForWrite);
    if (blocks && NyDbBlockTableRecordPtr::cast(record.get())->isLayout()) continue;
    visit(record.get());
  }
}

struct XrefSymbolTables
{
  NyDbObjectId (NyDbDatabase::*table)() const;
  bool blocks;
};
const XrefSymbolTables kXrefSymbolTables[] = {{&NyDbDatabase::getBlockTableId, true},
                                              {&NyDbDatabase::getDimStyleTableId, false},
                                              {&NyDbDatabase::getLinetypeTableId, false}};

// Restores what recordXrefSymbolNames wrote: the records of `xref` take back their flag and
// name and this database's tables as owners. The record holds no counts: the xref's tables
// hold the same records in the same order as when it was written.
void replayXrefSymbolNames(NyDbDatabase* database, NyDbDwgFiler* filer)
{
  auto* xref = static_cast<NyDbDatabase*>(filer->rdAddress());
  if (!xref) return;
  database->recordXrefSymbolNames(xref);
  for (const XrefSymbolTables& kind : kXrefSymbolTables)
  {
    const NyDbObjectId hostTable = (database->*kind.table)();
    forEachXrefSymbol((xref->*kind.table)(), kind.blocks, [&](NyDbSymbolTableRecord* record) {
      NyDbSymbolTableRecordImpl::getImpl(record)->setFlag(NyDbSymbolTableRecord::kDependent,
                                                          filer->rdBool());
      record->setOwnerId(hostTable);
      record->setName(filer->rdString());
    });
  }
}
} // namespace

void NyDbDatabase::recordXrefSymbolNames(NyDbDatabase* database)
{
  NyDbUndoFiler* filer = beginDatabaseRecord(this, kXrefSymbolNames);
  if (!filer) return;
  filer->wrAddress(database);
  for (const XrefSymbolTables& kind : kXrefSymbolTables)
    forEachXrefSymbol((database->*kind.table)(), kind.blocks, [&](NyDbSymbolTableRecord* record) {
      filer->wrBool(record->isDependent());
      filer->wrString(record->getName());
    });
}

NyResult nyDbReplaySummaryInfo(NyDbDatabase* database, NyDbDwgFiler* undoFiler);
bool nyDbReplayUcsAndQuietVariables(NyDbDatabase* database, NyDbDwgFiler* filer, NyInt16 code);

NyResult nyDbReplayDatabaseUndo(NyDbDatabase* database, NyDbDwgFiler* undoFiler, NyInt16 code)
{
  switch (code)
  {
  case kFileVersion:
  {
    const NyInt16 version = undoFiler->rdInt16();
    const NyInt16 maintenance = undoFiler->rdInt16();
    database->setFileVersionInfo(static_cast<NyDb::DwgVersion>(version),
                                 static_cast<NyDb::MaintReleaseVer>(maintenance));
    return eOk;
  }
  case kLayoutSwitchBegin:
  case kLayoutSwitchEnd:
  {
    // Undoing one end of a switch records the other end with the layouts exchanged.
    const NyDbObjectId from = undoFiler->rdSoftPointerId();
    const NyDbObjectId to = undoFiler->rdSoftPointerId();
    database->recordLayoutSwitch(code == kLayoutSwitchEnd, to, from);
    return eOk;
  }
  case kCurrentLayout:
  {
    const NyDbObjectId layoutId = undoFiler->rdSoftPointerId();
    database->makeLayoutCurrent(layoutId, database->currentLayoutId());
    const NyDbObjectId paperSpace = undoFiler->rdSoftPointerId();
    if (paperSpace.isNull()) return eOk;
    // The model layout came back: the paper-space block of that moment is restored too.
    NyDbObjectPtr object = layoutId.openObject();
    NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout || layout->getBlockTableRecordId() != database->getModelSpaceId()) return eOk;
    NyDbObjectPtr table = database->getBlockTableId().safeOpenObject(NyDb::kForWrite);
    NyDbBlockTable* blocks = NyDbBlockTable::cast(table.get());
    if (blocks && blocks->paperSpaceId() != paperSpace) blocks->setPaperSpace(paperSpace);
    return eOk;
  }
  case kLongTransaction:
    database->setCurrentLongTransaction(undoFiler->rdSoftPointerId());
    return eOk;
  case kSysVarChanged:
  case kSysVarWillChange:
  {
    // Undo meets the changed mark first: it announces the will-change side, then the other.
    NyRxEventPtr event = nyRxEvent();
    auto* impl = dynamic_cast<NyRxEventImpl*>(event.get());
    if (!impl) return eOk;
    const NyString name = undoFiler->rdString();
    if (code == kSysVarChanged)
      impl->fireSystemVariableWillChange(database, name);
    else
      impl->fireSystemVariableChanged(database, name);
    return eOk;
  }
  case kXrefSymbolNames:
    replayXrefSymbolNames(database, undoFiler);
    return eOk;
  case 14:
    // The document properties.
    return nyDbReplaySummaryInfo(database, undoFiler);
  default:
    if (nyDbReplayUcsAndQuietVariables(database, undoFiler, code)) return eOk;
    // Header variables restore themselves through their setters.
    return nyDbReplayHeaderVariableUndo(database, undoFiler, code);
  }
}
