// NyDbRegAppTableRecord: the registered-application records: the names of applications that attach
// extended data.
#ifndef NY_DB_REGAPPTABLERECORD_H
#define NY_DB_REGAPPTABLERECORD_H

#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

class NyDbRegAppTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbRegAppTableRecord);

  NyDbRegAppTableRecord();
};

typedef NySmartPtr<NyDbRegAppTableRecord> NyDbRegAppTableRecordPtr;

class NyDbRegAppTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"APPID"; }
};

NY_DB_DECLARE_TABLE(NyDbRegAppTable)

#endif
