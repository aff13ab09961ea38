// NyDbUndoFiler: a database's undo history, kept as records of object states in memory.
//
// A record begins with recordObject: with autoUndo the object's whole state is filed at once;
// otherwise the caller writes a partial record after the header (a class descriptor, then its
// own values), which the object replays itself (NyDbObject::applyPartialUndo). Records are
// grouped by levels: beginLevel(0) starts a new undo record outside transactions, beginLevel(n)
// starts transaction level n. rollBack plays records back, newest first: rollBack(n) for n > 0
// everything since level n began (aborting that transaction), rollBack(0) the last undo record.
// During playback the objects are open for undo, and what the playback changes is recorded by
// whatever filer the database records into at that moment (the redo filer during undo).
//
// Bytes follow the copy filer's layout, so records hold addresses and are meaningful only in
// the process that wrote them. Used by the thread that owns the database.
#ifndef NY_DB_UNDO_FILER_H
#define NY_DB_UNDO_FILER_H

#include "NyDbDwgCopyFiler.h"

#include <vector>

class NyDbUndoFiler : public NyDbDwgCopyFiler
{
public:
  // A new, empty undo filer for the database.
  static NySmartPtr<NyDbUndoFiler> createObject(NyDbDatabase* database);

  NyDb::FilerType filerType() const override { return NyDb::kUndoFiler; }

  // True when the filer holds at least one object record.
  bool hasUndoData() const;
  // True when nothing was ever begun or recorded (no level, no record).
  bool isEmpty() const { return m_records.empty(); }
  // Starts a level: 0 a new undo record (outside transactions), n > 0 transaction level n.
  void beginLevel(int level);
  // Begins the object's record; with autoUndo the object's whole state is written.
  void recordObject(const NyDbObject* object, bool autoUndo);
  // Plays back the records of level `level` and above (n > 0), or the last undo record (0).
  void rollBack(int level);
  // Discards everything, the redo filer's data included.
  void clear();

  // The redo filer; with `create`, a missing one is made when the database records undo and
  // this filer holds data.
  NyDbUndoFiler* redoFiler(bool create);
  void setRedoFiler(NyDbUndoFiler* redo);

  // The type of the last marker written (1 group begin, 2 group end, 3 record start; 0 none).
  int lastMarkerType() const { return m_lastMarker; }
  void setLastMarkerType(int type);
  int numMarks() const { return m_marks; }
  // A record start has been played back.
  void dropMark();
  // The last marker is a record start, or the filer counts at least one mark.
  bool hasUndoMark() const { return m_lastMarker == 3 || m_marks > 0; }

  // A class descriptor written into a partial record, and read back.
  void wrClass(const NyRxClass* cls) { wrAddress(cls); }
  NyRxClass* rdClass() { return static_cast<NyRxClass*>(rdAddress()); }

protected:
  NyDbUndoFiler();
  ~NyDbUndoFiler() override;

private:
  struct Record
  {
    bool isLevel = false;
    int level = 0;
    NyDbStub* stub = nullptr;
    bool autoUndo = false;
    NyStreamBufPtr bytes;
  };
  void playRecord(Record& record);

  std::vector<Record> m_records;
  NySmartPtr<NyDbUndoFiler> m_pRedo;
  int m_lastMarker;
  int m_marks;
};

typedef NySmartPtr<NyDbUndoFiler> NyDbUndoFilerPtr;

#endif
