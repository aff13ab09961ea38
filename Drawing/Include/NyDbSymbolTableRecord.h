// NyDbSymbolTableRecord: the base of the named records of the symbol tables, and its record.
//
// A record has a name; records of one table are told apart by name without regard to letter
// case (nyDbCompareSymbolNames). Setting the name write-enables the record first.
#ifndef NY_DB_SYMBOL_TABLE_RECORD_H
#define NY_DB_SYMBOL_TABLE_RECORD_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbSymbolTableRecordImpl : public NyDbObjectImpl
{
public:
  NyString m_name;
};

class NyDbSymbolTableRecord : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSymbolTableRecord);

  NyString getName() const;
  NyResult getName(NyString& name) const;
  void setName(const NyString& name);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

protected:
  explicit NyDbSymbolTableRecord(NyDbSymbolTableRecordImpl* impl);
  NyDbSymbolTableRecordImpl* recordImpl() const
  {
    return static_cast<NyDbSymbolTableRecordImpl*>(impl());
  }
};

typedef NySmartPtr<NyDbSymbolTableRecord> NyDbSymbolTableRecordPtr;

// Compares two symbol names without regard to letter case, by the kit's own case mapping (the
// host's locale plays no part): below 0, 0 or above 0.
int nyDbCompareSymbolNames(const NyString& a, const NyString& b);

#endif
