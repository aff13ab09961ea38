// NyDbUCSTableRecord: the named user coordinate systems.
#ifndef NY_DB_UCSTABLERECORD_H
#define NY_DB_UCSTABLERECORD_H

#include "NyDbSymbolTableRecord.h"

class NyDbUCSTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbUCSTableRecord);

  NyDbUCSTableRecord();
};

typedef NySmartPtr<NyDbUCSTableRecord> NyDbUCSTableRecordPtr;

#endif
