// NyDbAbstractViewTableRecord, NyDbViewTableRecord and NyDbViewportTableRecord: the view-like
// records of a drawing (named views and the tiled viewports, "*Active" first among them).
#ifndef NY_DB_VIEWPORTTABLERECORD_H
#define NY_DB_VIEWPORTTABLERECORD_H

#include "NyDbSymbolTable.h"
#include "NyDbSymbolTableRecord.h"

class NyDbAbstractViewTableRecord : public NyDbSymbolTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbAbstractViewTableRecord);

protected:
  explicit NyDbAbstractViewTableRecord(NyDbSymbolTableRecordImpl* impl)
      : NyDbSymbolTableRecord(impl)
  {
  }
};

class NyDbViewTableRecord : public NyDbAbstractViewTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbViewTableRecord);

  NyDbViewTableRecord();
};

// Viewport records are named "*Active" (the tiled viewports of model space), so a leading star is
// allowed in their names.
class NyDbViewportTableRecordImpl : public NyDbSymbolTableRecordImpl
{
public:
  int verifyName(const NyString& name, bool) const override
  {
    return nyDbVerifySymbolName(name, true);
  }
};

class NyDbViewportTableRecord : public NyDbAbstractViewTableRecord
{
public:
  NY_DECLARE_MEMBERS(NyDbViewportTableRecord);

  NyDbViewportTableRecord();

  // The defaults of a measurement system; the record holds no view data of its own yet.
  void setDefaults(int measurement);
};

typedef NySmartPtr<NyDbViewTableRecord> NyDbViewTableRecordPtr;
typedef NySmartPtr<NyDbViewportTableRecord> NyDbViewportTableRecordPtr;

class NyDbViewTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"VIEW"; }
};

class NyDbViewportTableImpl : public NyDbSymbolTableImpl
{
public:
  bool isValidRecordClass(const NyRxClass* cls) const override;
  NyString recordDxfName() const override { return L"VPORT"; }
};

NY_DB_DECLARE_TABLE(NyDbViewTable)

class NyDbViewportTable : public NyDbSymbolTable
{
public:
  NY_DECLARE_MEMBERS(NyDbViewportTable);
  NyDbViewportTable();
  // The first live record named "*Active", or null.
  NyDbObjectId activeViewportId() const;
};
typedef NySmartPtr<NyDbViewportTable> NyDbViewportTablePtr;

#endif
