// NyDbLinetypeTableRecord: construction and the description of linetypes.
#include "NyDbLinetypeTableRecord.h"

#include "NyDbDwgClassMap.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLinetypeTableRecord, NyDbSymbolTableRecord, 57)

NyDbLinetypeTableRecord::NyDbLinetypeTableRecord()
    : NyDbSymbolTableRecord(new NyDbLinetypeTableRecordImpl())
{
}

NyString NyDbLinetypeTableRecord::comments() const
{
  assertReadEnabled();
  return static_cast<NyDbLinetypeTableRecordImpl*>(impl())->m_comments;
}

void NyDbLinetypeTableRecord::setComments(const NyString& comments)
{
  assertWriteEnabled();
  static_cast<NyDbLinetypeTableRecordImpl*>(impl())->m_comments = comments;
}
