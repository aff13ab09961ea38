// NyDbDatabaseSummaryInfo: custom properties, copying, and putting the values into a database
// with an undo record that restores the previous ones.
#include "NyDbDatabaseSummaryInfo.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbTransactions.h"
#include "NyDbUndoFiler.h"
#include "NyRxClass.h"

namespace
{
// The class makes the value object.
NyRxObjectPtr makeSummaryInfo()
{
  return NyRxObjectPtr(new NyRxObjectImpl<NyDbSummaryInfoImpl, NyDbSummaryInfoImpl>(),
                       kNyRxObjAttach);
}
} // namespace

NY_DEFINE_MEMBERS2(NyDbDatabaseSummaryInfo, NyRxObject, &makeSummaryInfo, 0, 0, 0, L"", L"", 0)

namespace
{
// The undo record code of the document properties.
const NyInt16 kSummaryInfoUndoCode = 14;

NyDbDatabaseSummaryInfoPtr newSummaryInfo()
{
  NyRxClass* cls = NyDbDatabaseSummaryInfo::desc();
  if (!cls) throw NyError(eNotInitializedYet);
  return NyDbDatabaseSummaryInfoPtr(cls->create().get());
}
} // namespace

int NyDbSummaryInfoImpl::findKey(const NyString& key) const
{
  for (int i = 0; i < static_cast<int>(m_custom.length()); ++i)
    if (m_custom[i].key.iCompare(key) == 0) return i;
  return -1;
}

int NyDbSummaryInfoImpl::customInfoCount() const
{
  return static_cast<int>(m_custom.length());
}

void NyDbSummaryInfoImpl::addCustomInfo(const NyString& key, const NyString& value)
{
  m_custom.append(Pair{key, value});
}

void NyDbSummaryInfoImpl::deleteCustomInfo(int index)
{
  if (index < 0 || index >= customInfoCount()) throw NyError(eInvalidIndex);
  m_custom.removeAt(static_cast<NyUInt32>(index));
}

bool NyDbSummaryInfoImpl::deleteCustomInfo(const NyString& key)
{
  const int index = findKey(key);
  if (index < 0) return false;
  m_custom.removeAt(static_cast<NyUInt32>(index));
  return true;
}

void NyDbSummaryInfoImpl::getCustomInfo(int index, NyString& key, NyString& value) const
{
  if (index < 0 || index >= customInfoCount()) throw NyError(eInvalidIndex);
  key = m_custom[index].key;
  value = m_custom[index].value;
}

void NyDbSummaryInfoImpl::setCustomInfo(int index, const NyString& key, const NyString& value)
{
  if (index < 0) throw NyError(eInvalidIndex);
  if (index >= customInfoCount()) m_custom.resize(static_cast<NyUInt32>(index + 1));
  m_custom[index].key = key;
  m_custom[index].value = value;
}

bool NyDbSummaryInfoImpl::getCustomInfo(const NyString& key, NyString& value) const
{
  const int index = findKey(key);
  value = index < 0 ? NyString() : m_custom[index].value;
  return index >= 0;
}

void NyDbSummaryInfoImpl::setCustomInfo(const NyString& key, const NyString& value)
{
  const int index = findKey(key);
  if (index < 0)
    addCustomInfo(key, value);
  else
    m_custom[index].value = value;
}

void NyDbSummaryInfoImpl::copyFrom(const NyRxObject* other)
{
  NyDbDatabaseSummaryInfoPtr source = NyDbDatabaseSummaryInfoPtr::cast(other);
  if (source.isNull()) throw NyError(eNotThatKindOfClass);
  setTitle(source->title());
  setSubject(source->subject());
  setAuthor(source->author());
  setKeywords(source->keywords());
  setComments(source->comments());
  setLastSavedBy(source->lastSavedBy());
  setRevisionNumber(source->revisionNumber());
  setHyperlinkBase(source->hyperlinkBase());
  m_custom.clear();
  for (int i = 0; i < source->customInfoCount(); ++i)
  {
    NyString key, value;
    source->getCustomInfo(i, key, value);
    addCustomInfo(key, value);
  }
}

NyDbDatabaseSummaryInfoPtr nyGetSummaryInfo(NyDbDatabase* database)
{
  if (!database) throw NyError(eNullObjectPointer);
  NyDbDatabaseSummaryInfoPtr info = newSummaryInfo();
  info->setDatabase(database);
  const NyRxObjectPtr& stored = database->dbImpl()->m_pSummaryInfo;
  if (!stored.isNull()) info->copyFrom(stored.get());
  return info;
}

void nyPutSummaryInfo(const NyDbDatabaseSummaryInfo* info)
{
  if (!info) throw NyError(eNullObjectPointer);
  NyDbDatabase* database = info->database();
  if (!database) throw NyError(eNoDatabase);
  NyDbDatabaseImpl* db = database->dbImpl();
  if (db->m_pSummaryInfo.isNull())
  {
    NyDbDatabaseSummaryInfoPtr created = newSummaryInfo();
    created->setDatabase(database);
    db->m_pSummaryInfo = created.get();
  }
  NyDbDatabaseSummaryInfoPtr stored(db->m_pSummaryInfo.get());

  // The undo record holds the values before the change.
  database->assertWriteEnabled(false, true);
  if (NyDbUndoFiler* undo = database->undoWriter())
  {
    undo->wrClass(NyDbDatabase::desc());
    undo->wrInt16(kSummaryInfoUndoCode);
    for (const NyString& field : {stored->title(), stored->subject(), stored->author(),
                                  stored->keywords(), stored->comments(), stored->lastSavedBy(),
                                  stored->revisionNumber(), stored->hyperlinkBase()})
      undo->wrString(field);
    undo->wrInt32(stored->customInfoCount());
    for (int i = 0; i < stored->customInfoCount(); ++i)
    {
      NyString key, value;
      stored->getCustomInfo(i, key, value);
      undo->wrString(key);
      undo->wrString(value);
    }
  }
  stored->copyFrom(info);
}

// The replay of the summary record: the values read back are put into the database again.
NyResult nyDbReplaySummaryInfo(NyDbDatabase* database, NyDbDwgFiler* undoFiler)
{
  NyDbDatabaseSummaryInfoPtr info = newSummaryInfo();
  info->setDatabase(database);
  info->setTitle(undoFiler->rdString());
  info->setSubject(undoFiler->rdString());
  info->setAuthor(undoFiler->rdString());
  info->setKeywords(undoFiler->rdString());
  info->setComments(undoFiler->rdString());
  info->setLastSavedBy(undoFiler->rdString());
  info->setRevisionNumber(undoFiler->rdString());
  info->setHyperlinkBase(undoFiler->rdString());
  const NyInt32 count = undoFiler->rdInt32();
  for (NyInt32 i = 0; i < count; ++i)
  {
    NyString key = undoFiler->rdString();
    NyString value = undoFiler->rdString();
    info->addCustomInfo(key, value);
  }
  nyPutSummaryInfo(info.get());
  return eOk;
}
