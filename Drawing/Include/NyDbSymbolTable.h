// NyDbSymbolTable: the base of every named-record table of a drawing database, its
// implementation record with the case-insensitive name index, and NyDbSymbolTableIterator.
//
// A table keeps its records' ids in the order they were added (the table index) and a second
// array of positions in name order, sorted lazily at the first lookup by name. Names are not
// stored in the table: they are read from the records. Names compare with the kit's own
// locale-free case folding, so a lookup never depends on the host's locale. An erased record
// keeps its entry; lookups skip it and a live record may take its name.
#ifndef NY_DB_SYMBOL_TABLE_H
#define NY_DB_SYMBOL_TABLE_H

#include "NyDbSymbolTableRecord.h"
#include "NyErrorContextWithId.h"

#include <vector>

class NyDbSymbolTableIterator;
typedef NySmartPtr<NyDbSymbolTableIterator> NyDbSymbolTableIteratorPtr;
class NyDbSymbolTableImpl;

// Compares two record names after folding each character to upper case through the kit's case
// table: below 0, 0 or above 0.
int nyDbCompareNames(const NyString& a, const NyString& b);

// The duplicate-name error: carries the id of the live record that holds the name.
class NyError_DuplicateRecordName : public NyError_WithId
{
public:
  explicit NyError_DuplicateRecordName(const NyDbObjectId& existingId);
};

class NyDbSymbolTable : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSymbolTable);

  NyDbSymbolTable();

  // The live record of that name (any letter case), opened; null when there is none.
  virtual NyDbSymbolTableRecordPtr getAt(const NyString& name, NyDb::OpenMode mode,
                                         bool openErased = false) const;
  // The id of the live record of that name; with getErased an erased one when no live record
  // has it; the null id otherwise.
  virtual NyDbObjectId getAt(const NyString& name, bool getErased = false) const;
  virtual bool has(const NyString& name) const;
  virtual bool has(const NyDbObjectId& id) const;
  // An iterator in table-index order (NyDbSymbolTableIterator).
  virtual NyDbSymbolTableIteratorPtr newIterator(bool atBeginning = true,
                                                 bool skipDeleted = true) const;
  // Adds the record (making it database-resident when it is not): NyError(eNoDatabase),
  // NyError(eNotThatKindOfClass), NyError(eEmptyRecordName) or NyError_DuplicateRecordName.
  virtual NyDbObjectId add(NyDbSymbolTableRecord* record);

  // Checks the entries (listed twice, not opening, of a foreign class) and, where names are
  // unique, live records of equal names; with fixing, bad entries become placeholders and the
  // later of two equal names becomes "$QS_AUDIT_GENERATED_" and its handle.
  virtual void audit(NyAuditInfo* auditInfo);

  // DXF: 2 (the records' DXF name), the object's groups, the subclass marker and 70 (the
  // number of records a file lists: live ones of this database, external ones left out). The
  // stored count is not trusted on reading.
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  // DWG filing: the record count and one soft-ownership id per entry.
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  NyDbSymbolTableImpl* tableImpl() const;

protected:
  explicit NyDbSymbolTable(NyDbSymbolTableImpl* impl);
};

typedef NySmartPtr<NyDbSymbolTable> NyDbSymbolTablePtr;

class NyDbSymbolTableImpl : public NyDbObjectImpl
{
public:
  NyDbSymbolTableImpl() = default;
  static NyDbSymbolTableImpl* getImpl(const NyDbSymbolTable* table) { return table->tableImpl(); }

  // Puts sortedIndex in name order (once, until something breaks the order).
  virtual void sortItems();
  // The item at a table index; NyError_InvalidIndex outside 0..length-1.
  virtual NyDbObjectId recordIdAt(int index) const;
  // The table index of a record, -1 when it is not listed.
  virtual int recordIndex(const NyDbObjectId& id) const;
  virtual NyString recordNameAt(int index) const;
  // The table index of the live record of that name, -1 when there is none.
  virtual int recordIndex(const NyString& name);
  // Whether records of class `cls` belong in this table.
  virtual bool isValidRecordClass(const NyRxClass* cls) const;
  virtual NyString recordDxfName() const { return L"SYMBOL_TABLE_RECORD"; }
  // Whether the table keeps its records' names unique (the viewport table does not).
  virtual bool hasIndexedName() const { return true; }

  // The key of an item: its record's name (empty when it does not open as a record).
  static NyString keyOf(const NyDbObjectId& id);

  // Lower bound of `name` in sortedIndex; found when a key equal to name stands there.
  bool find(const NyString& name, size_t& position);
  // The live record of `name` (with getErased the first erased one when none is live).
  bool findRecord(const NyString& name, bool getErased, size_t& position);
  // Position in sortedIndex of the entry for `id`, or npos.
  size_t findById(const NyDbObjectId& id) const;

  NyDbObjectId add(NyDbSymbolTable* table, NyDbSymbolTableRecord* record);
  // Renames the index entry of `id`: eKeyNotFound, eDuplicateRecordName or eOk (the record's
  // name is then set through setNameRaw).
  NyResult renameRecord(const NyString& oldName, const NyString& newName, const NyDbObjectId& id);
  // Makes a record item 0 (clears the order).
  void moveToFront(const NyDbObjectId& id);
  // The item becomes a null placeholder; the other indices stay.
  void removeEntry(const NyDbObjectId& id);
  void markUnsorted() { m_sorted = false; }
  void clearEntries();

  bool m_sorted = true;
  std::vector<NyDbObjectId> m_items;
  std::vector<NyUInt32> m_sortedIndex;
};

// Walks a table's records in index order; it refers to the table's array directly, so it must
// not outlive the table, and it sees records added while it exists.
class NyDbSymbolTableIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSymbolTableIterator);

  virtual void start(bool atBeginning = true, bool skipDeleted = true);
  virtual bool done() const;
  // NyError_InvalidIndex when done.
  virtual NyDbObjectId getRecordId() const;
  NyDbSymbolTableRecordPtr getRecord(NyDb::OpenMode mode = NyDb::kForRead,
                                     bool openErased = false) const;
  virtual void step(bool forward = true, bool skipDeleted = true);
  virtual bool seek(const NyDbObjectId& id);
  bool seek(const NyDbSymbolTableRecord* record);

  void addRef() override;
  void release() override;
  NyInt32 numRefs() const override { return m_refs; }

protected:
  friend class NyDbSymbolTable;
  friend class NyDbBlockTable;
  NyDbSymbolTableIterator() = default;
  void skip(int direction);

  const std::vector<NyDbObjectId>* m_pContainer = nullptr;
  int m_index = 0;
  int m_stepDirection = 1;
  bool m_skipDeleted = true;
  NyInt32 m_refs = 1;
};

// The table kinds by record class; each accepts its own records only.
#define NY_DB_DECLARE_TABLE(TableClass)                                                            \
  class TableClass : public NyDbSymbolTable                                                        \
  {                                                                                                \
  public:                                                                                          \
    NY_DECLARE_MEMBERS(TableClass);                                                                \
    NY_DB_LOADED_CREATOR(TableClass)                                                               \
    TableClass();                                                                                  \
  };                                                                                               \
  typedef NySmartPtr<TableClass> TableClass##Ptr;

#endif
