// NyDbVXTableRecord and NyDbVXTable: the table that ties each paper-space viewport to its on
// state and chains the viewports, kept only in R2000 and older drawings.
//
// Names play no part: the record that follows a table's first one is named "1", the others
// keep whatever name they have (usually empty); the table does not index them, so any number
// of records may share a name and none is found by getAt. Preparing any save erases a VX
// record; preparing a DWG save newer than R2000 erases the table too.
#ifndef NY_DB_VX_TABLE_RECORD_H
#define NY_DB_VX_TABLE_RECORD_H

#include "NyDbSymbolTable.h"

class NyDbVXTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  // Erases the record: older formats rebuild their VX records from the layout.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  // After the record base's load step, a resident record read from DWG switches its viewport
  // on or off to match its on flag.
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;
  void auditName(NyDbObject*, NyAuditInfo*) override {}
  int verifyName(const NyString&, bool) const override { return -1; }
  bool allowsEmptyName() const override { return true; }

  NyDbObjectId m_viewportId;
  NyDbObjectId m_nextVxId;
};

class NyDbVXTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbVXTableRecord);

  // On (flag 0x01 set), no viewport, no next record.
  NyDbVXTableRecord();

  bool isOn() const;
  void setOn(bool on);
  NyDbObjectId viewportId() const;
  void setViewportId(const NyDbObjectId& id);
  NyDbObjectId nextVxId() const;
  void setNextVxId(const NyDbObjectId& id);
  // Assigns the name as given: no escapes decoded, no check, no table index.
  void setName(const NyString& name) override;

  // After the record base: the on state (bool), the viewport (soft pointer), the next record
  // (hard pointer).
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // After the record base (an empty name allowed): 290 on, 338 viewport, 348 next record. Files
  // never carry these records in DXF, so there is no reader.
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbVXTableRecordImpl* vxImpl() const;
};

typedef NySmartPtr<NyDbVXTableRecord> NyDbVXTableRecordPtr;

class NyDbVXTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"VX_TABLE_RECORD"; }
  // Names are not unique and not checked on unerase.
  bool hasIndexedName() const override { return false; }
  // A DWG save newer than R2000 drops the table with its records.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
};

class NyDbVXTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbVXTable);

  NyDbVXTable();

  // With exactly one record in the table the new one is named "1" and added as any record;
  // otherwise it is made resident (or re-owned) and listed without a name entry.
  NyDbObjectId add(NyDbSymbolTableRecord* record) override;

  // Records that are not VX records, null or dead viewports and a lone record without a
  // viewport are reported ("Invalid", "Removed") and erased when fixing; answers false when
  // anything was found, so the caller leaves the viewports unchecked.
  bool auditVXTable(NyAuditInfo* auditInfo);
  void audit(NyAuditInfo* auditInfo) override { auditVXTable(auditInfo); }

  NyDbVXTableImpl* vxTableImpl() const;
};

typedef NySmartPtr<NyDbVXTable> NyDbVXTablePtr;

// Rebuilds the VX table from the current paper layout before a save to R2000 or older: one
// record without a viewport, then one per viewport in number order (the first named "1"), each
// on as its viewport is; the chain follows the activation order and its first record becomes
// the database's. Runs in a transaction of the database, which an error aborts before it
// passes on.
void nyDbRebuildVXTableFromPaperSpace(NyDbDatabase* database);

#endif
