// NyDbUCSTableRecord: the named user coordinate systems.
#ifndef NY_DB_UCSTABLERECORD_H
#define NY_DB_UCSTABLERECORD_H

#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

class NyDbUCSTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbUCSTableRecord);

  NyDbUCSTableRecord();
};

typedef NySmartPtr<NyDbUCSTableRecord> NyDbUCSTableRecordPtr;

class NyDbUCSTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"UCS"; }
};

NY_DB_DECLARE_TABLE(NyDbUCSTable)

#endif
