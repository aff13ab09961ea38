// NyDbDatabase undo history: undo records and groups, undo, undo steps, redo, and the replay of
// the database's own markers.
#include "NyDbDatabase.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbTransactions.h"
#include "NyDbUndoFiler.h"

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

NyResult nyDbReplaySummaryInfo(NyDbDatabase* database, NyDbDwgFiler* undoFiler);

NyResult nyDbReplayDatabaseUndo(NyDbDatabase* database, NyDbDwgFiler* undoFiler, NyInt16 code)
{
  // The document properties (code 14); header variables restore themselves through their
  // setters.
  if (code == 14) return nyDbReplaySummaryInfo(database, undoFiler);
  return nyDbReplayHeaderVariableUndo(database, undoFiler, code);
}
