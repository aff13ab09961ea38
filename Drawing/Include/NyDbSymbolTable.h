// NyDbSymbolTable: the base of the named-record tables of a drawing database, the iterator over
// a table's records, and the tables themselves (blocks, layers, text styles, linetypes, views,
// UCSs, viewports, registered applications, dimension styles).
//
// A table keeps its records' ids in the order they were added. Names are looked up without
// regard to letter case by the kit's own case mapping; erased records keep their entries and
// are found only when asked for. Adding a record makes it database-resident, owned by the
// table; a live record of the same name is refused with NyError_WithId(eDuplicateRecordName).
// The linetype table keeps "ByBlock" and "ByLayer" apart from its ordinary list.
#ifndef NY_DB_SYMBOL_TABLE_H
#define NY_DB_SYMBOL_TABLE_H

#include "NyDbObjectImpl.h"
#include "NyDbSymbolTableRecord.h"

class NyDbSymbolTableIterator;
typedef NySmartPtr<NyDbSymbolTableIterator> NyDbSymbolTableIteratorPtr;

class NyDbSymbolTableImpl : public NyDbObjectImpl
{
public:
  NyDbObjectIdArray m_items;
};

class NyDbSymbolTable : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSymbolTable);

  // The record of that name opened in the mode (erased ones only with openErased), or null.
  NyDbSymbolTableRecordPtr getAt(const NyString& name, NyDb::OpenMode mode,
                                 bool openErased = false) const;
  // The id of the record of that name (erased ones only with getErased), or the null id.
  NyDbObjectId getAt(const NyString& name, bool getErased = false) const;
  bool has(const NyString& name) const;
  bool has(const NyDbObjectId& id) const;
  NyDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  // Adds a record (not yet resident) to the table, which must be open for write and resident.
  NyDbObjectId add(NyDbSymbolTableRecord* record);

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;

  // The ids of the records in table order (read access).
  NyDbObjectIdArray recordIds() const;

protected:
  explicit NyDbSymbolTable(NyDbSymbolTableImpl* impl);
  NyDbSymbolTableImpl* tableImpl() const { return static_cast<NyDbSymbolTableImpl*>(impl()); }
  // Whether records of the class belong in this table.
  virtual bool isValidRecordClass(const NyRxClass* cls) const;
  // Finds the record of the name: a live one first, else an erased one when asked for.
  virtual NyDbObjectId findRecord(const NyString& name, bool getErased) const;
  // Stores the id of a record that add has made resident.
  virtual void storeRecord(const NyDbObjectId& id, const NyString& name);
};

typedef NySmartPtr<NyDbSymbolTable> NyDbSymbolTablePtr;

// Walks a table's records in table order (a snapshot of the ids taken at creation).
class NyDbSymbolTableIterator : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbSymbolTableIterator);

  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  NyDbObjectId getRecordId() const;
  NyDbSymbolTableRecordPtr getRecord(NyDb::OpenMode mode = NyDb::kForRead,
                                     bool openErased = false) const;
  void step(bool forward = true, bool skipErased = true);
  bool seek(const NyDbObjectId& id);

  explicit NyDbSymbolTableIterator(const NyDbObjectIdArray& ids) : m_ids(ids), m_index(-1) {}

private:
  void skip(bool forward);
  NyDbObjectIdArray m_ids;
  int m_index;
};

#define NY_DB_DECLARE_SYMBOL_TABLE(ClassName, RecordClass)                                         \
  class ClassName : public NyDbSymbolTable                                                         \
  {                                                                                                \
  public:                                                                                          \
    NY_DECLARE_MEMBERS(ClassName);                                                                 \
    ClassName();                                                                                   \
                                                                                                   \
  protected:                                                                                       \
    bool isValidRecordClass(const NyRxClass* cls) const override;                                  \
  };                                                                                               \
  typedef NySmartPtr<ClassName> ClassName##Ptr;

class NyDbBlockTableRecord;
class NyDbLayerTableRecord;
class NyDbTextStyleTableRecord;
class NyDbViewTableRecord;
class NyDbUCSTableRecord;
class NyDbViewportTableRecord;
class NyDbRegAppTableRecord;
class NyDbDimStyleTableRecord;
NY_DB_DECLARE_SYMBOL_TABLE(NyDbLayerTable, NyDbLayerTableRecord)
NY_DB_DECLARE_SYMBOL_TABLE(NyDbTextStyleTable, NyDbTextStyleTableRecord)
NY_DB_DECLARE_SYMBOL_TABLE(NyDbViewTable, NyDbViewTableRecord)
NY_DB_DECLARE_SYMBOL_TABLE(NyDbUCSTable, NyDbUCSTableRecord)
NY_DB_DECLARE_SYMBOL_TABLE(NyDbRegAppTable, NyDbRegAppTableRecord)
NY_DB_DECLARE_SYMBOL_TABLE(NyDbDimStyleTable, NyDbDimStyleTableRecord)

class NyDbBlockTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbBlockTable);
  NyDbBlockTable();
  // The records named "*Model_Space" and "*Paper_Space" (null before they are added).
  NyDbObjectId getModelSpaceId() const;
  NyDbObjectId getPaperSpaceId() const;

protected:
  bool isValidRecordClass(const NyRxClass* cls) const override;
};
typedef NySmartPtr<NyDbBlockTable> NyDbBlockTablePtr;

class NyDbViewportTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbViewportTable);
  NyDbViewportTable();
  // The first live record named "*Active", or null.
  NyDbObjectId activeViewportId() const;

protected:
  bool isValidRecordClass(const NyRxClass* cls) const override;
};
typedef NySmartPtr<NyDbViewportTable> NyDbViewportTablePtr;

class NyDbLinetypeTableImpl : public NyDbSymbolTableImpl
{
public:
  NyDbObjectId m_byBlockId;
  NyDbObjectId m_byLayerId;
};

class NyDbLinetypeTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbLinetypeTable);
  NyDbLinetypeTable();
  // The table's own "ByBlock" and "ByLayer" entries.
  NyDbObjectId getLinetypeByBlockId() const;
  NyDbObjectId getLinetypeByLayerId() const;
  // The index of a record in the ordinary list, -1 when it is not there.
  int indexOf(const NyDbObjectId& id) const;
  // Moves a record of the ordinary list to its first place.
  void moveToFirst(const NyDbObjectId& id);
  // The first record of the ordinary list, or null.
  NyDbObjectId firstRecordId() const;

protected:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyDbObjectId findRecord(const NyString& name, bool getErased) const override;
  void storeRecord(const NyDbObjectId& id, const NyString& name) override;

private:
  NyDbLinetypeTableImpl* linetypeImpl() const
  {
    return static_cast<NyDbLinetypeTableImpl*>(impl());
  }
};
typedef NySmartPtr<NyDbLinetypeTable> NyDbLinetypeTablePtr;

#endif
