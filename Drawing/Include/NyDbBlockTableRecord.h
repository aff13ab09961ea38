// NyDbBlockTableRecord: the block definitions, model and paper space among them.
#ifndef NY_DB_BLOCKTABLERECORD_H
#define NY_DB_BLOCKTABLERECORD_H

#include "NyDbSymbolTableRecord.h"

class NyDbBlockTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockTableRecord);

  NyDbBlockTableRecord();
};

typedef NySmartPtr<NyDbBlockTableRecord> NyDbBlockTableRecordPtr;

#endif
