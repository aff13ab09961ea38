// NyDbLinetypeTableRecord: the linetypes of a drawing, with their description.
#ifndef NY_DB_LINETYPETABLERECORD_H
#define NY_DB_LINETYPETABLERECORD_H

#include "NyDbSymbolTableRecord.h"

class NyDbLinetypeTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  NyString m_comments;
};

class NyDbLinetypeTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbLinetypeTableRecord);

  NyDbLinetypeTableRecord();

  // The description ("Solid line").
  NyString comments() const;
  void setComments(const NyString& comments);
};

typedef NySmartPtr<NyDbLinetypeTableRecord> NyDbLinetypeTableRecordPtr;

#endif
