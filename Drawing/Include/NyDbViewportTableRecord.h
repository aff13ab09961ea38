// NyDbAbstractViewTableRecord, NyDbViewTableRecord and NyDbViewportTableRecord: the view-like
// records of a drawing (named views and the tiled viewports, "*Active" first among them).
#ifndef NY_DB_VIEWPORTTABLERECORD_H
#define NY_DB_VIEWPORTTABLERECORD_H

#include "NyDbSymbolTableRecord.h"

class NyDbAbstractViewTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractViewTableRecord);

protected:
  explicit NyDbAbstractViewTableRecord(NyDbSymbolTableRecordImpl* impl)
      : NyDbSymbolTableRecord(impl)
  {
  }
};

class NyDbViewTableRecord : public NyDbAbstractViewTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbViewTableRecord);

  NyDbViewTableRecord();
};

class NyDbViewportTableRecord : public NyDbAbstractViewTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbViewportTableRecord);

  NyDbViewportTableRecord();

  // The defaults of a measurement system; the record holds no view data of its own yet.
  void setDefaults(int measurement);
};

typedef NySmartPtr<NyDbViewTableRecord> NyDbViewTableRecordPtr;
typedef NySmartPtr<NyDbViewportTableRecord> NyDbViewportTableRecordPtr;

#endif
