// NyDbRegAppTableRecord: the registered-application records: the names of applications that attach
// extended data.
#ifndef NY_DB_REGAPPTABLERECORD_H
#define NY_DB_REGAPPTABLERECORD_H

#include "NyDbSymbolTableRecord.h"

class NyDbRegAppTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbRegAppTableRecord);

  NyDbRegAppTableRecord();
};

typedef NySmartPtr<NyDbRegAppTableRecord> NyDbRegAppTableRecordPtr;

#endif
