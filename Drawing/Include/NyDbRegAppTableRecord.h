// NyDbRegAppTableRecord: a registered application name (the owner of extended data), and
// NyDbRegAppTable.
#ifndef NY_DB_REG_APP_TABLE_RECORD_H
#define NY_DB_REG_APP_TABLE_RECORD_H

#include "NyDbSymbolTable.h"

class NyDbRegAppTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbRegAppTableRecord);
  NyDbRegAppTableRecord();
  // DXF: the name (2) and flags (70) of the "AcDbRegAppTableRecord" subclass.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
};
typedef NySmartPtr<NyDbRegAppTableRecord> NyDbRegAppTableRecordPtr;

class NyDbRegAppTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"APPID"; }
};

NY_DB_DECLARE_TABLE(NyDbRegAppTable)

// The id of the application `name`, registered (added to the table) when it is missing.
NyDbObjectId nyDbRegisterApp(NyDbDatabase* database, const NyString& name);

#endif
