// NyDbSymbolTableRecord: record names with their validation and renames through the table
// index, the xref flags and the common DWG filing of records.
#include "NyDbSymbolTableRecord.h"

#include "NyDbDatabaseImpl.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbSymbolTable.h"
#include "NyTextCodes.h"

NY_DB_CONS_DEFINE_MEMBERS(NyDbSymbolTableRecord, NyDbObject, L"AcDbSymbolTableRecord", 0, 0, 0,
                          L"SYMBOL_TABLE_RECORD", L"AutoCAD 2000", 0x180)

namespace
{
// True while the database of `id` plays back undo records: renames then only assign.
bool isPlayingUndo(const NyDbObjectId& id)
{
  NyDbDatabase* db = id.isNull() ? nullptr : id.database();
  return db && db->dbImpl()->isStateSet(NyDbDatabaseImpl::kStateUndoing);
}

// The characters a symbol name may hold (inclusive code-point ranges); space and "|" are
// handled apart because they are refused only at either end.
const wchar_t kAllowedRanges[][2] = {
    {0x21, 0x21},     {0x23, 0x29},     {0x2b, 0x2b},     {0x2d, 0x2e},     {0x30, 0x39},
    {0x40, 0x5b},     {0x5d, 0x5f},     {0x61, 0x7b},     {0x7d, 0x7e},     {0xa0, 0x5ff},
    {0x604, 0x6dc},   {0x6de, 0x70e},   {0x710, 0x17b3},  {0x17b6, 0x200a}, {0x2010, 0x2029},
    {0x202f, 0x205f}, {0x2065, 0x2069}, {0x2070, 0x2070}, {0x2072, 0x207e}, {0x2080, 0x208f},
    {0x2095, 0x2101}, {0x2103, 0x2106}, {0x2108, 0x2109}, {0x2114, 0x2114}, {0x2116, 0x2118},
    {0x211e, 0x2123}, {0x2125, 0x2125}, {0x2127, 0x2127}, {0x2129, 0x2129}, {0x212e, 0x212e},
    {0x213a, 0x213b}, {0x2140, 0x2144}, {0x214a, 0x214d}, {0x214f, 0x217f}, {0x2189, 0x2bff},
    {0x2c2f, 0x2c2f}, {0x2c5f, 0x2c5f}, {0x2c70, 0x2c70}, {0x2c7e, 0x2c7f}, {0x2ce5, 0x2cff},
    {0x2d26, 0x2d2f}, {0x2d66, 0x2d6e}, {0x2d70, 0x2d7f}, {0x2d97, 0x2d9f}, {0x2da7, 0x2da7},
    {0x2daf, 0x2daf}, {0x2db7, 0x2db7}, {0x2dbf, 0x2dbf}, {0x2dc7, 0x2dc7}, {0x2dcf, 0x2dcf},
    {0x2dd7, 0x2dd7}, {0x2ddf, 0xd7ff}, {0xe000, 0xfefe}, {0xff00, 0xfff8}, {0xfffc, 0xffff}};

bool isAllowed(wchar_t ch)
{
  for (const auto& range : kAllowedRanges)
    if (ch >= range[0] && ch <= range[1]) return true;
  return false;
}
} // namespace

int nyDbVerifySymbolName(const NyString& name, bool allowLeadingStar)
{
  int length = name.getLength();
  if (length >= 65535) throw NyError(eInvalidInput);
  if (length == 0) return -1;
  const wchar_t* text = name.c_str();
  int first = 0;
  if (text[0] == L'*')
  {
    if (!allowLeadingStar || length < 2) return 0;
    first = 1;
  }
  for (int i = first; i < length; ++i)
  {
    wchar_t ch = text[i];
    if (ch == L' ' || ch == L'|')
    {
      if (i == 0 || i == length - 1) return i;
      continue;
    }
    if (!isAllowed(ch)) return i;
  }
  return -1;
}

// ----- implementation record -----

int NyDbSymbolTableRecordImpl::verifyName(const NyString& name, bool allowLeadingStar) const
{
  return nyDbVerifySymbolName(name, allowLeadingStar);
}

void NyDbSymbolTableRecordImpl::setName(NyDbSymbolTableRecord* record, const NyString& name)
{
  if (name.compare(getName()) == 0) return;
  NyDbObjectId owner = m_id.isNull() ? NyDbObjectId() : record->ownerId();
  if (m_id.isNull() || isPlayingUndo(owner))
  {
    setNameRaw(name);
    return;
  }
  if (name.isEmpty()) throw NyError(eEmptyRecordName);
  NyDbObjectPtr ownerObject = owner.openObject(NyDb::kForWrite, true);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(ownerObject.get());
  if (!table)
  {
    setNameRaw(name);
    return;
  }
  table->assertWriteEnabled();
  if (!table->tableImpl()->hasIndexedName())
  {
    // Names need not be unique here: the index only has to be sorted again.
    setNameRaw(name);
    table->tableImpl()->markUnsorted();
    return;
  }
  NyResult result = table->tableImpl()->renameRecord(getName(), name, m_id);
  switch (result)
  {
  case eOk:
    return;
  case eKeyNotFound:
    setNameRaw(name);
    return;
  case eDuplicateRecordName:
    throw NyError_DuplicateRecordName(table->getAt(name, false));
  default:
    throw NyError(result);
  }
}

// ----- record -----

NyDbSymbolTableRecord::NyDbSymbolTableRecord() : NyDbObject(new NyDbSymbolTableRecordImpl()) {}

NyDbSymbolTableRecord::NyDbSymbolTableRecord(NyDbSymbolTableRecordImpl* impl) : NyDbObject(impl) {}

NyDbSymbolTableRecordImpl* NyDbSymbolTableRecord::recordImpl() const
{
  return static_cast<NyDbSymbolTableRecordImpl*>(impl());
}

NyString NyDbSymbolTableRecord::getName() const
{
  assertReadEnabled();
  return recordImpl()->getName();
}

void NyDbSymbolTableRecord::setName(const NyString& name)
{
  assertWriteEnabled();
  NyString decoded = name.isEmpty() ? name : nyDecodeTextEscapes(name);
  if (recordImpl()->verifyName(decoded, false) >= 0) throw NyError(eInvalidSymbolTableName);
  recordImpl()->setName(this, decoded);
}

bool NyDbSymbolTableRecord::isDependent() const
{
  assertReadEnabled();
  return recordImpl()->flag(kDependent);
}

bool NyDbSymbolTableRecord::isResolved() const
{
  assertReadEnabled();
  return recordImpl()->flag(kResolved);
}

NyDbObjectId NyDbSymbolTableRecord::xrefBlockId() const
{
  assertReadEnabled();
  return recordImpl()->m_xrefBlockId;
}

void NyDbSymbolTableRecord::setXrefBlockId(const NyDbObjectId& id)
{
  assertWriteEnabled();
  recordImpl()->m_xrefBlockId = id;
  if (!id.isNull()) recordImpl()->setFlag(kDependent, true);
}

void NyDbSymbolTableRecord::setIsResolved(bool resolved)
{
  assertWriteEnabled();
  recordImpl()->setFlag(kResolved, resolved);
}

NyResult NyDbSymbolTableRecord::subErase(bool erasing)
{
  if (erasing) return eOk;
  NyDbObjectPtr ownerObject = ownerId().openObject(NyDb::kForRead, true);
  NyDbSymbolTable* table = NyDbSymbolTable::cast(ownerObject.get());
  if (table && table->tableImpl()->hasIndexedName() && table->has(getName()))
    return eDuplicateRecordName;
  return eOk;
}

NyResult NyDbSymbolTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbSymbolTableRecordImpl* record = recordImpl();
  record->m_name = filer->rdString();
  if (filer->filerType() != NyDb::kFileFiler)
    record->m_flags = filer->rdUInt8();
  else if (filer->dwgVersion() <= NyDb::kDHL_1800)
  {
    record->setFlag(kLegacyHeaderBit, filer->rdBool());
    record->setFlag(kResolved, (filer->rdInt16() & 1) != 0);
    record->setFlag(kDependent, filer->rdBool());
  }
  else
    record->setFlag(kDependent, (filer->rdInt16() & 0x100) != 0);
  record->m_xrefBlockId = filer->rdHardPointerId();
  return eOk;
}

void NyDbSymbolTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  const NyDbSymbolTableRecordImpl* record = recordImpl();
  filer->wrString(record->m_name);
  bool dependent = record->flag(kDependent);
  if (filer->filerType() != NyDb::kFileFiler)
    filer->wrUInt8(record->m_flags);
  else if (filer->dwgVersion() <= NyDb::kDHL_1800)
  {
    filer->wrBool(true);
    filer->wrInt16(record->flag(kResolved) ? 1 : 0);
    filer->wrBool(dependent);
  }
  else
    filer->wrInt16(dependent ? 0x100 : 0);
  filer->wrHardPointerId(dependent ? record->m_xrefBlockId : NyDbObjectId());
}

NyResult NyDbSymbolTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (filer->atSubclassData(L"AcDbSymbolTableRecord"))
    while (!filer->atEndOfSubclass())
      filer->nextItem();
  return eOk;
}

void NyDbSymbolTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSymbolTableRecord");
  filer->wrSubclassMarker(isA()->name());
  NyString name = recordImpl()->nameForDxf();
  // Shape-file text styles have no name of their own.
  bool mayBeEmpty = recordImpl()->flag(kClassFlag1) && isA()->name() == L"AcDbTextStyleTableRecord";
  if (name.isEmpty() && !mayBeEmpty && !recordImpl()->allowsEmptyName())
    throw NyError(eInvalidSymbolTableName);
  filer->wrName(2, name);
  if (recordImpl()->writesDxfFlags())
    filer->wrInt16(70, static_cast<NyInt16>(recordImpl()->m_flags & 0xBF));
}
