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

#include <string>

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
  // Whether DXF output accepts an empty name (records that are not looked up by name).
  virtual bool allowsEmptyName() const { return false; }

  // Older versions. Before a save in R14 or older the name is shortened (26 characters, 31
  // with a short xref prefix, xref part and symbol part apart for dependent names), cleaned,
  // upper-cased and made unique in the table; a DWG save with SAVEROUNDTRIP on keeps the long
  // name in the "EXTNAMES" entry of the round-trip xrecord. A load decodes escapes in the name,
  // settles the xref flags (a dependent record that stays dependent is erased when VISRETAIN
  // is off) and takes the long name back while the record still has the short one.
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;
  // Marks a dependent record's xref block (stub mark kRecordMark) and lists it once when the
  // record's name is longer than 31 characters: such blocks get 4-character names in R14.
  void collectLongDependentXref(NyDbObjectIdArray& ids) const;
  // Appends suffixes of the short-name counter to `name` until no live record of the owning
  // table has it.
  void makeUniqueShortName(NyDbObject* object, NyString& name) const;

  // Audit: the object audit, then auditName when the name is empty.
  void audit(NyDbObject* object, NyAuditInfo* auditInfo) override;
  // An empty name or one with an invalid character gets a generated name (keeping a valid
  // xref prefix); counted, and fixed when the audit fixes.
  virtual void auditName(NyDbObject* object, NyAuditInfo* auditInfo);
  // Makes the dependent flag, the xref block id and a "|" in the name agree.
  virtual void auditXrefDependence(NyDbObject* object, NyAuditInfo* auditInfo);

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

// The counter whose digits make short names unique: 0..9 then A..Z per digit, one-digit values
// first, then two digits from "00", and so on up to seven digits; past seven "Z" digits
// increment throws NyError(eOutOfRange).
class NyDbShortNameSuffix
{
public:
  explicit NyDbShortNameSuffix(const std::wstring& digits = L"0") : m_digits(digits) {}
  NyString text() const { return NyString(m_digits.c_str()); }
  void increment();

private:
  std::wstring m_digits;
};

// The name an audit gives a record it renames: message 540, "_" and the id's handle ("(0)"
// for a null id).
NyString nyDbAuditGeneratedName(NyDbDatabase* database, const NyDbObjectId& id);

// The symbol-name check with the record base's rules (see NyDbSymbolTableRecordImpl).
int nyDbVerifySymbolName(const NyString& name, bool allowLeadingStar);

#endif
