// NyDbSymbolTableRecord: the base of every named record of a symbol table (name, xref flags,
// common filing) with its implementation record and the symbol-name check.
//
// A record's name is validated by setName and, while the record belongs to a table, every
// rename goes through the table's name index so that lookups stay case-insensitive and unique
// among live records. Records are created by class and added to their table (NyDbSymbolTable).
#ifndef NY_DB_SYMBOL_TABLE_RECORD_H
#define NY_DB_SYMBOL_TABLE_RECORD_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbSymbolTableRecordImpl;

class NyDbSymbolTableRecord : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSymbolTableRecord);

  // Flag bits (DXF group 70).
  enum Flags : NyUInt8
  {
    kClassFlag1 = 0x01,
    kClassFlag2 = 0x02,
    kXrefBlock = 0x04,
    kXrefOverlay = 0x08,
    kDependent = 0x10,
    kResolved = 0x20,
    kLegacyHeaderBit = 0x40
  };

  NyDbSymbolTableRecord();

  // The record name (asserts read).
  virtual NyString getName() const;
  // Validated rename: "\U+XXXX" escapes are decoded, an invalid character throws
  // NyError(eInvalidSymbolTableName), a name held by another live record of the table throws
  // NyError_DuplicateRecordName.
  virtual void setName(const NyString& name);

  bool isDependent() const;
  bool isResolved() const;
  NyDbObjectId xrefBlockId() const;
  // A non-null id also marks the record dependent.
  void setXrefBlockId(const NyDbObjectId& id);
  void setIsResolved(bool resolved);

  // Unerasing onto a name that a live record of the table holds gives eDuplicateRecordName.
  NyResult subErase(bool erasing) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  // DXF: the object's groups, the two subclass markers, 2 (name) and 70 (flags without the
  // legacy header bit). NyError(eInvalidSymbolTableName) for an empty name.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  NyDbSymbolTableRecordImpl* recordImpl() const;

  // Files a clone in the table that owns its counterpart (NyDbSymbolTableRecordClone.cpp): by
  // the mapping's external-reference block and clone context (dependent "X|NAME", bound
  // "X$n$NAME" or unchanged names) or by its duplicate-record mode (keep the existing record,
  // replace it, "$n$" mangling, unmangling); owners that are not tables: as any object.
  void appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                     NyDbIdMapping& idMapping) override;

protected:
  explicit NyDbSymbolTableRecord(NyDbSymbolTableRecordImpl* impl);
};

typedef NySmartPtr<NyDbSymbolTableRecord> NyDbSymbolTableRecordPtr;

class NyDbSymbolTableRecordImpl : public NyDbObjectImpl
{
public:
  NyDbSymbolTableRecordImpl() = default;

  // A record stays in its table's name index when erased, so that it can come back.
  bool allowsPermanentErase() const override { return false; }

  static NyDbSymbolTableRecordImpl* getImpl(const NyDbSymbolTableRecord* record)
  {
    return record->recordImpl();
  }

  // Index of the first character that makes `name` invalid, or -1; NyError(eInvalidInput) for
  // a name of 65535 characters or more. A leading "*" passes only with allowLeadingStar and a
  // longer name; space and "|" pass except first and last.
  virtual int verifyName(const NyString& name, bool allowLeadingStar) const;
  virtual NyString getName() const { return m_name; }
  // Rename with table-index maintenance (see NyDbSymbolTableRecord::setName).
  virtual void setName(NyDbSymbolTableRecord* record, const NyString& name);
  // Assigns the name only (the table calls it once its index is updated).
  virtual void setNameRaw(const NyString& name) { m_name = name; }
  // Whether the record base writes the flag byte as DXF group 70 (block records use 70 for
  // their insert units).
  virtual bool writesDxfFlags() const { return true; }
  // The name written to DXF group 2.
  virtual NyString nameForDxf() const { return getName(); }
  // Renames a bound xref record (this one, `record`) after its source record (the pair's key):
  // "block$n$name" with the first free n under mode kDrcXrefMangleName, else the source's own
  // name, which on a clash maps the pair and this record onto the record holding that name (this
  // record then belongs to the destination database object). The pair (this record, itself)
  // goes into `resultMapping`.
  virtual void renameForXrefBind(NyDbSymbolTableRecord* record, NyDbIdPair& idPair,
                                 NyDbIdMapping& idMapping, NyDbIdMapping& resultMapping);

  NyUInt8 flags() const { return m_flags; }
  void setFlags(NyUInt8 flags) { m_flags = flags; }
  bool flag(NyUInt8 bit) const { return (m_flags & bit) != 0; }
  void setFlag(NyUInt8 bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  NyUInt8 m_flags = 0;
  NyDbObjectId m_xrefBlockId;
  NyString m_name;
};

// The symbol-name check with the record base's rules (see NyDbSymbolTableRecordImpl).
int nyDbVerifySymbolName(const NyString& name, bool allowLeadingStar);

#endif
