// NyDbDimStyleTableRecord: the dimension styles of a drawing, each a named record of the
// dimension variables.
#ifndef NY_DB_DIMSTYLETABLERECORD_H
#define NY_DB_DIMSTYLETABLERECORD_H

#include "NyDbDimVars.h"
#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

class NyDbDimStyleTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // The record audit, then every dimension variable of the style (auditDimVars).
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;

  NyDbDimVars m_vars;
};

class NyDbDimStyleTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbDimStyleTableRecord);

  // A style with the imperial defaults.
  NyDbDimStyleTableRecord();
  // DXF: the name (2), flags (70) and the dimension variables under their group codes of the
  // "AcDbDimStyleTableRecord" subclass.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;

  void setDefaults(int measurement);
  // The style's variables (read access).
  const NyDbDimVars& dimVars() const;
  NyDbObjectId dimtxsty() const;
  void setDimtxsty(const NyDbObjectId& textStyleId);

private:
  NyDbDimStyleTableRecordImpl* styleImpl() const
  {
    return static_cast<NyDbDimStyleTableRecordImpl*>(impl());
  }
};

typedef NySmartPtr<NyDbDimStyleTableRecord> NyDbDimStyleTableRecordPtr;

class NyDbDimStyleTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"DIMSTYLE"; }
};

NY_DB_DECLARE_TABLE(NyDbDimStyleTable)

#endif
