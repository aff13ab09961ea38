// NyDbUndoFiler: undo records in memory, their levels and their playback.
#include "NyDbUndoFiler.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbObjectImpl.h"
#include "NyDbStub.h"

NyDbUndoFilerPtr NyDbUndoFiler::createObject(NyDbDatabase* database)
{
  NyDbUndoFilerPtr filer(new NyRxObjectImpl<NyDbUndoFiler>(), kNyRxObjAttach);
  filer->setDatabase(database);
  return filer;
}

NyDbUndoFiler::NyDbUndoFiler() : m_lastMarker(0), m_marks(0) {}

NyDbUndoFiler::~NyDbUndoFiler() = default;

bool NyDbUndoFiler::hasUndoData() const
{
  for (const Record& record : m_records)
    if (!record.isLevel) return true;
  return false;
}

void NyDbUndoFiler::beginLevel(int level)
{
  // An empty level-0 record at the end is reused rather than stacked.
  if (level == 0 && !m_records.empty() && m_records.back().isLevel && m_records.back().level == 0)
    return;
  Record record;
  record.isLevel = true;
  record.level = level;
  m_records.push_back(record);
}

void NyDbUndoFiler::recordObject(const NyDbObject* object, bool autoUndo)
{
  Record record;
  record.stub = object->impl()->m_id.stub();
  record.autoUndo = autoUndo;
  record.bytes = nyDbNewMemoryStream();
  m_records.push_back(record);
  setStream(record.bytes.get());
  if (autoUndo) object->dwgOutFields(this);
}

void NyDbUndoFiler::setLastMarkerType(int type)
{
  m_lastMarker = type;
  if (type == 3) ++m_marks;
}

void NyDbUndoFiler::playRecord(Record& record)
{
  // A partial record whose writer had nothing to add after its header holds no class.
  if (!record.autoUndo && record.bytes->length() == 0) return;
  NyDbObjectId id(record.stub);
  NyDbObjectPtr object;
  if (id.openObject(object, NyDb::kForWrite, true) != eOk || object.isNull()) return;
  NyDbObjectImpl* impl = object->impl();
  const bool wasUndoing = impl->isSet(NyDbObjectImpl::kUndoing);
  impl->setFlag(NyDbObjectImpl::kUndoing, true);
  struct Restore
  {
    NyDbObjectImpl* impl;
    bool undoing;
    ~Restore() { impl->setFlag(NyDbObjectImpl::kUndoing, undoing); }
  } restore{impl, wasUndoing};
  setStream(record.bytes.get());
  rewind();
  if (record.autoUndo)
    object->dwgInFields(this);
  else
  {
    NyRxClass* cls = rdClass();
    object->applyPartialUndo(this, cls);
  }
}

void NyDbUndoFiler::rollBack(int level)
{
  // Newest first, back to the marker that opened `level` (for 0: the last undo record). A
  // marker of an outer level stays: it belongs to the transaction around this one. Empty undo
  // records at the end are skipped, so that the last record with content is played.
  if (level == 0)
    while (!m_records.empty() && m_records.back().isLevel)
      m_records.pop_back();
  while (!m_records.empty())
  {
    Record& last = m_records.back();
    if (last.isLevel)
    {
      if (last.level < level) break;
      const bool done = last.level == level;
      m_records.pop_back();
      if (done) break;
      continue;
    }
    Record record = last;
    m_records.pop_back();
    if (record.stub && record.bytes.get()) playRecord(record);
  }
}

void NyDbUndoFiler::dropMark()
{
  if (m_marks > 0) --m_marks;
}

void NyDbUndoFiler::clear()
{
  m_records.clear();
  m_lastMarker = 0;
  m_marks = 0;
  if (!m_pRedo.isNull()) m_pRedo->clear();
}

NyDbUndoFiler* NyDbUndoFiler::redoFiler(bool create)
{
  if (create && m_pRedo.isNull())
  {
    NyDbDatabase* db = database();
    NyDbDatabaseImpl* impl = db ? db->dbImpl() : nullptr;
    if (impl && !impl->isDatabaseUndoDisabled() && hasUndoData()) m_pRedo = createObject(db);
  }
  return m_pRedo.get();
}

void NyDbUndoFiler::setRedoFiler(NyDbUndoFiler* redo)
{
  m_pRedo = redo;
}
