// NyDbLayout: the sheet's name, tab, block and sheet values with their forwarding to the header,
// DWG and DXF filing, the round trip through older versions, audit, cloning into a layout
// dictionary and the per-sheet annotation visibility.
#include "NyDbLayout.h"

#include "NyAuditInfo.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbIdMapping.h"
#include "NyDbRegAppTableRecord.h"
#include "NyDbStub.h"
#include "NyDbViewport.h"
#include "NyDbXrecord.h"
#include "NyErrorContext.h"
#include "NyResBuf.h"

#include <cstring>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLayout, NyDbPlotSettings, 82)

namespace
{
// Bytes per group 310 of the thumbnail round-trip record.
const NyUInt32 kThumbnailChunk = 127;
// The id flag that marks a block record bound to a layout after loading.
const NyUInt32 kLayoutBlockFlag = 64;

NyString message(NyDbDatabase* db, unsigned int code)
{
  NyDbHostAppServices* services = nyDbAppServicesOf(db);
  return services ? services->formatMessage(code) : nyFormatMessageArgs(code);
}

NyDbObjectId modelSpaceOf(NyDbDatabase* db)
{
  return db ? db->getModelSpaceId() : NyDbObjectId();
}

NyDbObjectId paperSpaceOf(NyDbDatabase* db)
{
  return db ? db->getPaperSpaceId() : NyDbObjectId();
}

// Which header variable a sheet setter goes to: the model sheet's, the current paper sheet's,
// or none (the layout keeps the value).
enum class Target
{
  kModel,
  kPaper,
  kLayout
};

Target targetOf(const NyDbLayoutImpl* layout)
{
  NyDbDatabase* db = layout->m_pDatabase;
  const NyDbObjectId& block = layout->m_blockTableRecordId;
  if (!db || block.isNull()) return Target::kLayout;
  if (block == db->getModelSpaceId()) return Target::kModel;
  if (block == db->getPaperSpaceId()) return Target::kPaper;
  return Target::kLayout;
}

bool isReservedLayoutChar(wchar_t c)
{
  return c != 0 && std::wcschr(L"<>/\\\":;?*|,=`", c) != nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Implementation record

bool NyDbLayoutImpl::isModelType() const
{
  // The database that owns the block record decides; a layout not yet in a database is judged
  // by its block's database.
  NyDbDatabase* db = m_blockTableRecordId.isNull() ? nullptr : m_blockTableRecordId.database();
  if (!db) db = m_pDatabase;
  if (!db || m_blockTableRecordId.isNull()) return NyDbPlotSettingsImpl::isModelType();
  return m_blockTableRecordId == db->getModelSpaceId();
}

bool NyDbLayoutImpl::hasThumbnail() const
{
  for (const NyBinaryData& data : m_thumbnail)
    if (!data.isEmpty()) return true;
  return false;
}

void NyDbLayoutImpl::resetLists()
{
  m_viewports.setLogicalLength(0);
  m_activeViewports.setLogicalLength(0);
  m_activeViewports.append(NyDbObjectId());
}

NyDbObjectId NyDbLayoutImpl::lastActiveViewport() const
{
  for (const NyDbObjectId& id : m_activeViewports)
    if (!id.isNull() && !id.isErased()) return id;
  return NyDbObjectId();
}

void NyDbLayoutImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  NyDbDatabase* db = m_pDatabase;
  if (version <= NyDb::kDHL_1014 && !m_blockTableRecordId.isNull())
  {
    NyDbObjectPtr blockObject;
    if (m_blockTableRecordId.openObject(blockObject, NyDb::kForWrite) == eOk && blockObject)
    {
      NyDbXrecordPtr xrec =
          blockObject->getOrCreateXDictionaryEntry(NyString(NyDbNames::kLayoutSelfRef), 1);
      NyResBufPtr self = NyResBuf::newRb(340);
      self->setObjectId(m_blockTableRecordId);
      xrec->setFromRbChain(self.get(), db);
    }
  }
  if (hasThumbnail() && version <= NyDb::kDHL_1024)
  {
    // The preview travels as 127-byte groups 310 of an xrecord of the layout's own dictionary.
    const NyBinaryData& bytes = m_thumbnail[1];
    if (!bytes.isEmpty())
    {
      std::vector<NyResBufPtr> items;
      for (NyUInt32 at = 0; at < bytes.length(); at += kThumbnailChunk)
      {
        const NyUInt32 count =
            bytes.length() - at > kThumbnailChunk ? kThumbnailChunk : bytes.length() - at;
        NyBinaryData chunk;
        chunk.resize(count);
        for (NyUInt32 i = 0; i < count; ++i)
          chunk[i] = bytes[at + i];
        NyResBufPtr item = NyResBuf::newRb(310);
        item->setBinaryChunk(chunk);
        items.push_back(item);
      }
      NyDbXrecordPtr xrec =
          object->getOrCreateXDictionaryEntry(NyString(NyDbNames::kLayoutThumbnail), 1);
      xrec->setFromRbChain(nyDbLinkResBufs(items).get(), db);
    }
  }
  NyDbPlotSettingsImpl::decomposeForSave(object, saveFormat, version);
}

void NyDbLayoutImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                    NyAuditInfo* auditInfo)
{
  NyDbObjectPtr blockObject;
  if (m_blockTableRecordId.openObject(blockObject, NyDb::kForWrite, true) != eOk || !blockObject)
    return;
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  if (NyDbStub* stub = m_blockTableRecordId.stub())
    stub->setFlags(kLayoutBlockFlag, kLayoutBlockFlag);
  NyDbPlotSettingsImpl::composeForLoad(object, saveFormat, version, auditInfo);
  {
    NyDbObjectPtr dictObject = blockObject->extensionDictionary().openObject(NyDb::kForWrite);
    if (NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get()))
    {
      NyDbObjectPtr entry = dict->getAt(NyString(NyDbNames::kLayoutSelfRef), NyDb::kForWrite);
      if (entry)
      {
        entry->erase();
        dict->remove(NyString(NyDbNames::kLayoutSelfRef));
        entry = nullptr;
        dictObject = nullptr;
        blockObject->releaseExtensionDictionary();
      }
    }
  }
  NyDbLayout* layout = static_cast<NyDbLayout*>(object);
  NyDbDatabase* db = m_pDatabase;
  if (saveFormat == 0 && version <= NyDb::kDHL_1015 && db &&
      m_blockTableRecordId == db->getPaperSpaceId())
    layout->rebuildViewportListsFromVX(db);
  if (version <= NyDb::kDHL_1014 && block) block->setLayoutId(m_id);
  blockObject = nullptr;

  NyDbObjectPtr dictObject = object->extensionDictionary().openObject(NyDb::kForWrite);
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) return;
  NyDbObjectPtr entry = dict->getAt(NyString(NyDbNames::kLayoutThumbnail), NyDb::kForWrite);
  NyDbXrecord* xrec = NyDbXrecord::cast(entry.get());
  if (!xrec) return;
  if (version <= NyDb::kDHL_1024)
  {
    NyBinaryData& bytes = m_thumbnail[1];
    bytes.setLogicalLength(0);
    for (NyResBufPtr item = xrec->rbChain(db); item && item->restype() == 310; item = item->next())
    {
      const NyBinaryData chunk = item->getBinaryChunk();
      for (NyUInt32 i = 0; i < chunk.length(); ++i)
        bytes.append(chunk[i]);
    }
  }
  xrec->erase();
  dict->remove(NyString(NyDbNames::kLayoutThumbnail));
  entry = nullptr;
  dictObject = nullptr;
  object->releaseExtensionDictionary();
}

void NyDbLayoutImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbPlotSettingsImpl::audit(object, auditInfo);
  NyDbDatabase* db = m_pDatabase;
  const bool fix = auditInfo->fixErrors();
  int errors = 0;
  for (int i = static_cast<int>(m_viewports.length()) - 1; i >= 0; --i)
  {
    NyDbObjectPtr entry;
    m_viewports[i].openObject(entry, NyDb::kForRead, true);
    if (NyDbViewport::cast(entry.get())) continue;
    ++errors;
    auditInfo->printError(object, message(db, 700), message(db, 554), message(db, 573));
    if (fix) m_viewports.removeAt(i);
  }
  if (!m_viewports.isEmpty() && !m_viewports[0].isNull())
  {
    const NyDbObjectId overall = m_viewports[0];
    bool valid = false;
    NyDbObjectPtr entry;
    overall.openObject(entry, NyDb::kForRead, true);
    if (NyDbViewport::cast(entry.get()))
    {
      NyDbObjectPtr blockObject;
      m_blockTableRecordId.openObject(blockObject, NyDb::kForRead, true);
      if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get()))
        for (NyDbObjectIteratorPtr it = block->newIterator(true, false); !it->done();
             it->step(true, false))
          if (it->objectId() == overall)
          {
            valid = true;
            break;
          }
    }
    if (!valid)
    {
      ++errors;
      const NyString text = overall.getHandle().ascii();
      NyDbHostAppServices* services = nyDbAppServicesOf(db);
      const NyString name = services ? services->formatMessage(534, text.c_str())
                                     : nyFormatMessageArgs(534, text.c_str());
      auditInfo->printError(object, name, message(db, 554), message(db, 574));
      if (fix) resetLists();
    }
  }
  const bool flagged = (m_plotFlags & kModelType) != 0;
  const bool model = isModelType();
  if (flagged != model)
  {
    ++errors;
    auditInfo->printError(object, message(db, 891), message(db, 554),
                          message(db, model ? 569 : 568));
    if (fix)
      m_plotFlags = model ? static_cast<NyUInt16>(m_plotFlags | kModelType)
                          : static_cast<NyUInt16>(m_plotFlags & ~kModelType);
  }
  auditInfo->errorsFound(errors);
  if (fix) auditInfo->errorsFixed(errors);
}

// ---------------------------------------------------------------------------------------------
// Names, tab, block

NyDbLayout::NyDbLayout() : NyDbPlotSettings(new NyDbLayoutImpl()) {}

bool nyDbIsValidLayoutName(const NyString& name)
{
  if (name.getLength() >= 65535) throw NyError(eInvalidInput);
  for (int i = 0; i < name.getLength(); ++i)
    if (isReservedLayoutChar(name.getAt(i))) return false;
  return true;
}

NyString NyDbLayout::getLayoutName() const
{
  assertReadEnabled();
  return layoutImpl()->m_layoutName;
}

void NyDbLayout::setLayoutName(const NyString& name)
{
  assertReadEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  if (layout->isModelType() ||
      (!layout->m_blockTableRecordId.isNull() && layout->m_pDatabase &&
       layout->m_blockTableRecordId == layout->m_pDatabase->getModelSpaceId()))
    throw NyError(eRenameIsModelSpace);
  if (isDBRO())
  {
    if (!nyDbIsValidLayoutName(name)) throw NyError(eRenameInvalidLayoutName);
    NyDbDatabase* db = layout->m_pDatabase;
    if (!layout->m_layoutName.isEmpty() && db)
    {
      const NyDbObjectId dictId = db->getLayoutDictionaryId(false);
      if (!dictId.isNull() && dictId == ownerId())
      {
        NyDbObjectPtr dictObject = dictId.openObject(NyDb::kForWrite);
        NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
        if (dict && dict->has(objectId()) && name != layout->m_layoutName &&
            !dict->setName(layout->m_layoutName, name))
          throw NyError(eRenameLayoutAlreadyExists);
      }
    }
  }
  assertWriteEnabled();
  layout->m_layoutName = name;
}

NyInt32 NyDbLayout::getTabOrder() const
{
  assertReadEnabled();
  return layoutImpl()->m_tabOrder;
}

void NyDbLayout::setTabOrder(int order)
{
  assertWriteEnabled();
  layoutImpl()->m_tabOrder = static_cast<NyInt16>(order);
}

bool NyDbLayout::getTabSelected() const
{
  assertReadEnabled();
  return (layoutImpl()->m_stateFlags & NyDbLayoutImpl::kTabSelected) != 0;
}

void NyDbLayout::setTabSelected(bool selected)
{
  assertWriteEnabled();
  NyUInt16& flags = layoutImpl()->m_stateFlags;
  flags = selected ? static_cast<NyUInt16>(flags | NyDbLayoutImpl::kTabSelected)
                   : static_cast<NyUInt16>(flags & ~NyDbLayoutImpl::kTabSelected);
}

void NyDbLayout::setTileModeChangePending(bool pending)
{
  assertWriteEnabled(false, false);
  NyUInt16& flags = layoutImpl()->m_stateFlags;
  flags = pending ? static_cast<NyUInt16>(flags | NyDbLayoutImpl::kTileModeChangePending)
                  : static_cast<NyUInt16>(flags & ~NyDbLayoutImpl::kTileModeChangePending);
}

NyDbObjectId NyDbLayout::getBlockTableRecordId() const
{
  assertReadEnabled();
  return layoutImpl()->m_blockTableRecordId;
}

void NyDbLayout::setBlockTableRecordId(const NyDbObjectId& blockId)
{
  assertWriteEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  layout->m_blockTableRecordId = blockId;
  layout->m_viewports.setLogicalLength(0);
  // Lists of different lengths are re-derived from the new block on next use.
  if (layout->m_activeViewports.isEmpty()) layout->m_viewports.append(NyDbObjectId());
}

void NyDbLayout::addToLayoutDict(NyDbDatabase* database, const NyDbObjectId& blockTableRecordId)
{
  if (!database) throw NyError(eNoDatabase);
  assertWriteEnabled();
  NyDbObjectPtr dictObject = database->getLayoutDictionaryId(true).safeOpenObject(NyDb::kForWrite);
  NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
  if (!dict) throw NyError(eNotThatKindOfClass);
  int n = static_cast<int>(dict->numEntries());
  NyDbHostAppServices* services = nyDbAppServicesOf(database);
  while (dict->has(layoutImpl()->m_layoutName))
  {
    const NyString candidate =
        services ? services->formatMessage(505, n) : nyFormatMessageArgs(505, n);
    ++n;
    setLayoutName(candidate);
  }
  dict->setAt(layoutImpl()->m_layoutName, this);
  setTabOrder(static_cast<int>(dict->numEntries()) - 1);
  layoutImpl()->m_blockTableRecordId = blockTableRecordId;
  NyDbObjectPtr blockObject = blockTableRecordId.safeOpenObject(NyDb::kForWrite);
  if (NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get()))
    block->setLayoutId(objectId());
}

// ---------------------------------------------------------------------------------------------
// Sheet values

NyGePoint2d NyDbLayout::getLimMin() const
{
  assertReadEnabled();
  return layoutImpl()->m_limMin;
}

NyGePoint2d NyDbLayout::getLimMax() const
{
  assertReadEnabled();
  return layoutImpl()->m_limMax;
}

NyGePoint3d NyDbLayout::getExtMin() const
{
  assertReadEnabled();
  return layoutImpl()->m_extMin;
}

NyGePoint3d NyDbLayout::getExtMax() const
{
  assertReadEnabled();
  return layoutImpl()->m_extMax;
}

NyGePoint3d NyDbLayout::getInsertionBase() const
{
  assertReadEnabled();
  return layoutImpl()->m_insBase;
}

bool NyDbLayout::getLIMCHECK() const
{
  assertReadEnabled();
  return (layoutImpl()->m_layoutFlags & NyDbLayoutImpl::kLimCheck) != 0;
}

bool NyDbLayout::getPSLTSCALE() const
{
  assertReadEnabled();
  return (layoutImpl()->m_layoutFlags & NyDbLayoutImpl::kPsLtScale) != 0;
}

NyUCSInfo NyDbLayout::getUcsInfo() const
{
  assertReadEnabled();
  return *layoutImpl();
}

#define NY_LAYOUT_FORWARDING_SETTER(Setter, T, field, modelVar, paperVar)                          \
  void NyDbLayout::Setter(const T& value)                                                          \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    NyDbLayoutImpl* layout = layoutImpl();                                                         \
    switch (targetOf(layout))                                                                      \
    {                                                                                              \
    case Target::kModel:                                                                           \
      layout->m_pDatabase->set##modelVar(value);                                                   \
      return;                                                                                      \
    case Target::kPaper:                                                                           \
      layout->m_pDatabase->set##paperVar(value);                                                   \
      return;                                                                                      \
    case Target::kLayout:                                                                          \
      break;                                                                                       \
    }                                                                                              \
    assertWriteEnabled();                                                                          \
    layout->field = value;                                                                         \
  }

NY_LAYOUT_FORWARDING_SETTER(setLimMin, NyGePoint2d, m_limMin, LIMMIN, PLIMMIN)
NY_LAYOUT_FORWARDING_SETTER(setLimMax, NyGePoint2d, m_limMax, LIMMAX, PLIMMAX)
NY_LAYOUT_FORWARDING_SETTER(setExtMin, NyGePoint3d, m_extMin, EXTMIN, PEXTMIN)
NY_LAYOUT_FORWARDING_SETTER(setExtMax, NyGePoint3d, m_extMax, EXTMAX, PEXTMAX)
NY_LAYOUT_FORWARDING_SETTER(setInsertionBase, NyGePoint3d, m_insBase, INSBASE, PINSBASE)
#undef NY_LAYOUT_FORWARDING_SETTER

namespace
{
void setLayoutBit(NyDbLayoutImpl* layout, NyInt16 bit, bool on)
{
  layout->m_layoutFlags = on ? static_cast<NyInt16>(layout->m_layoutFlags | bit)
                             : static_cast<NyInt16>(layout->m_layoutFlags & ~bit);
}
} // namespace

void NyDbLayout::setLIMCHECK(bool on)
{
  assertReadEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  switch (targetOf(layout))
  {
  case Target::kModel:
    layout->m_pDatabase->setLIMCHECK(on);
    return;
  case Target::kPaper:
    layout->m_pDatabase->setPLIMCHECK(on);
    return;
  case Target::kLayout:
    break;
  }
  assertWriteEnabled();
  setLayoutBit(layout, NyDbLayoutImpl::kLimCheck, on);
}

void NyDbLayout::setPSLTSCALE(bool on)
{
  assertReadEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  switch (targetOf(layout))
  {
  case Target::kModel:
    return;
  case Target::kPaper:
    layout->m_pDatabase->setPSLTSCALE(on);
    return;
  case Target::kLayout:
    break;
  }
  assertWriteEnabled();
  setLayoutBit(layout, NyDbLayoutImpl::kPsLtScale, on);
}

// ---------------------------------------------------------------------------------------------
// Preview and annotation visibility

const void* NyDbLayout::getThumbnailBitmap(int& size) const
{
  assertReadEnabled();
  for (int index : {1, 3, 2})
  {
    const NyBinaryData& data = layoutImpl()->m_thumbnail[index];
    if (!data.isEmpty())
    {
      size = static_cast<int>(data.length());
      return data.asArrayPtr();
    }
  }
  size = 0;
  return nullptr;
}

void NyDbLayout::setThumbnailBitmap(const void* data, int size)
{
  assertWriteEnabled();
  NyBinaryData& bytes = layoutImpl()->m_thumbnail[1];
  bytes.setLogicalLength(0);
  const NyUInt8* source = static_cast<const NyUInt8*>(data);
  for (int i = 0; source && i < size; ++i)
    bytes.append(source[i]);
}

bool NyDbLayout::annoAllVisible() const
{
  NyResBufPtr chain = xData(NyString(NyDbNames::kAnnoAllVisibleApp));
  NyResBufPtr value = chain.isNull() ? NyResBufPtr() : chain->next();
  return !value.isNull() && value->restype() == 1070 && value->getInt16() == 1;
}

void NyDbLayout::setAnnoAllVisible(bool on)
{
  NyDbDatabase* db = layoutImpl()->m_pDatabase;
  if (db && !db->getRegAppTableId().isNull())
    nyDbRegisterApp(db, NyString(NyDbNames::kAnnoAllVisibleApp));
  std::vector<NyResBufPtr> items{nyDbTextItem(1001, NyString(NyDbNames::kAnnoAllVisibleApp))};
  if (on)
  {
    NyResBufPtr value = NyResBuf::newRb(1070);
    value->setInt16(1);
    items.push_back(value);
  }
  setXData(nyDbLinkResBufs(items).get());
}

// ---------------------------------------------------------------------------------------------
// Filing

void NyDbLayout::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbPlotSettings::dwgOutFields(filer);
  const NyDbLayoutImpl* layout = layoutImpl();
  const int type = filer->filerType();
  const int version = filer->dwgVersion();
  if (type != NyDb::kFilerIdTranslation) syncViewportLists();
  filer->wrString(layout->m_layoutName);
  if (type == NyDb::kFilerPurge)
    filer->wrHardPointerId(layout->m_blockTableRecordId);
  else
    filer->wrSoftPointerId(layout->m_blockTableRecordId);
  filer->wrInt32(layout->m_tabOrder);
  filer->wrInt16(layout->m_layoutFlags);
  if (type == NyDb::kFileFiler) filer->wrSoftPointerId(layout->lastActiveViewport());
  filer->wrPoint3d(layout->m_insBase);
  filer->wrPoint2d(layout->m_limMin);
  filer->wrPoint2d(layout->m_limMax);
  filer->wrPoint3d(layout->m_origin);
  filer->wrVector3d(layout->m_xAxis);
  filer->wrVector3d(layout->m_yAxis);
  filer->wrDouble(layout->m_elevation);
  filer->wrInt16(static_cast<NyInt16>(layout->m_orthoViewType));
  filer->wrPoint3d(layout->m_extMin);
  filer->wrPoint3d(layout->m_extMax);
  filer->wrHardPointerId(layout->m_baseUcsId);
  filer->wrHardPointerId(layout->m_namedUcsId);
  if (version <= NyDb::kDHL_1015) return;
  if (type == NyDb::kFileFiler)
  {
    // A drawing file keeps the count in the data stream and the ids in the reference stream,
    // so writing the count first gives the same file and keeps one-stream filers readable.
    NyDbObjectIdArray live;
    for (const NyDbObjectId& id : layout->m_viewports)
      if (!id.isErased()) live.append(id);
    filer->wrInt32(static_cast<NyInt32>(live.length()));
    for (const NyDbObjectId& id : live)
      filer->wrSoftPointerId(id);
    return;
  }
  for (const NyDbObjectIdArray* list : {&layout->m_viewports, &layout->m_activeViewports})
  {
    filer->wrInt32(static_cast<NyInt32>(list->length()));
    for (const NyDbObjectId& id : *list)
      filer->wrSoftPointerId(id);
  }
}

namespace
{
// Reads a counted list of soft pointers, keeping ids that are neither null nor erased (the undo
// filer keeps every entry). The count is only trusted as far as the filer holds data: each id
// is read before it is kept.
void readViewportList(NyDbDwgFiler* filer, NyDbObjectIdArray& list)
{
  const bool keepAll = filer->filerType() == NyDb::kUndoFiler;
  const NyInt32 count = filer->rdInt32();
  for (NyInt32 i = 0; i < count; ++i)
  {
    const NyDbObjectId id = filer->rdSoftPointerId();
    if (keepAll || (!id.isNull() && !id.isErased())) list.append(id);
  }
}

// A last-active viewport read from a model sheet names a viewport table record; it is not kept
// in the layout's lists.
NyDbObjectId lastActiveFor(const NyDbLayoutImpl* layout, const NyDbObjectId& read)
{
  if (read.isNull()) return read;
  NyDbDatabase* db = layout->m_pDatabase;
  if (db && layout->m_blockTableRecordId == db->getModelSpaceId()) return NyDbObjectId();
  return read;
}
} // namespace

NyResult NyDbLayout::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbPlotSettings::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbLayoutImpl* layout = layoutImpl();
  const int type = filer->filerType();
  const int version = filer->dwgVersion();
  layout->m_layoutName = filer->rdString();
  layout->m_blockTableRecordId =
      type == NyDb::kFilerPurge ? filer->rdHardPointerId() : filer->rdSoftPointerId();
  layout->m_tabOrder = filer->rdInt32();
  layout->m_layoutFlags = filer->rdInt16();
  layout->m_activeViewports.setLogicalLength(0);
  NyDbObjectId last;
  if (type == NyDb::kFileFiler) last = lastActiveFor(layout, filer->rdSoftPointerId());
  layout->m_insBase = filer->rdPoint3d();
  layout->m_limMin = filer->rdPoint2d();
  layout->m_limMax = filer->rdPoint2d();
  layout->m_origin = filer->rdPoint3d();
  layout->m_xAxis = filer->rdVector3d();
  layout->m_yAxis = filer->rdVector3d();
  layout->m_elevation = filer->rdDouble();
  layout->m_orthoViewType = filer->rdInt16();
  layout->m_extMin = filer->rdPoint3d();
  layout->m_extMax = filer->rdPoint3d();
  layout->m_baseUcsId = filer->rdHardPointerId();
  layout->m_namedUcsId = filer->rdHardPointerId();
  layout->m_viewports.setLogicalLength(0);
  if (version <= NyDb::kDHL_1015)
  {
    layout->m_activeViewports.append(last);
    return eOk;
  }
  readViewportList(filer, layout->m_viewports);
  if (type != NyDb::kFileFiler)
  {
    readViewportList(filer, layout->m_activeViewports);
    return eOk;
  }
  NyDbObjectIdArray& active = layout->m_activeViewports;
  active = layout->m_viewports;
  const bool lastUsable = !last.isNull() && !last.isErased();
  if (!active.isEmpty())
  {
    if (lastUsable && active.first() != last && active.contains(last))
    {
      active.remove(last);
      active.insertAt(0, last);
    }
  }
  else if (lastUsable)
    active.append(last);
  else if (!layout->isModelType())
    rebuildViewportLists();
  return eOk;
}

void NyDbLayout::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbPlotSettings::dxfOutFields(filer);
  const NyDbLayoutImpl* layout = layoutImpl();
  filer->wrSubclassMarker(NyString(NyDbNames::kLayoutClass));
  filer->wrString(1, layout->m_layoutName);
  filer->wrInt16(70, layout->m_layoutFlags);
  filer->wrInt16(71, static_cast<NyInt16>(layout->m_tabOrder));
  filer->wrPoint2d(10, layout->m_limMin);
  filer->wrPoint2d(11, layout->m_limMax);
  filer->wrPoint3d(12, layout->m_insBase);
  filer->wrPoint3d(14, layout->m_extMin);
  filer->wrPoint3d(15, layout->m_extMax);
  filer->wrDouble(146, layout->m_elevation);
  filer->wrPoint3d(13, layout->m_origin);
  filer->wrVector3d(16, layout->m_xAxis);
  filer->wrVector3d(17, layout->m_yAxis);
  filer->wrInt16(76, static_cast<NyInt16>(layout->m_orthoViewType));
  filer->wrObjectId(330, layout->m_blockTableRecordId);
  filer->wrObjectIdOpt(331, activeViewportId());
  filer->wrObjectIdOpt(345, layout->m_namedUcsId);
  filer->wrObjectIdOpt(346, layout->m_baseUcsId);
}

NyResult NyDbLayout::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbPlotSettings::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(NyDbNames::kLayoutClass))) return eOk;
  NyDbLayoutImpl* layout = layoutImpl();
  layout->resetLists();
  const bool fileFiler = filer->filerType() == NyDb::kFileFiler;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 1:
      filer->rdString(layout->m_layoutName);
      break;
    case 70:
      layout->m_layoutFlags = filer->rdInt16();
      break;
    case 71:
      layout->m_tabOrder = filer->rdInt16();
      break;
    case 72:
      layout->m_plotPaperUnits = filer->rdInt16();
      break;
    case 10:
      filer->rdPoint2d(layout->m_limMin);
      break;
    case 11:
      filer->rdPoint2d(layout->m_limMax);
      break;
    case 12:
      filer->rdPoint3d(layout->m_insBase);
      break;
    case 14:
      filer->rdPoint3d(layout->m_extMin);
      break;
    case 15:
      filer->rdPoint3d(layout->m_extMax);
      break;
    case 146:
      layout->m_elevation = filer->rdDouble();
      break;
    case 13:
      filer->rdPoint3d(layout->m_origin);
      break;
    case 16:
      filer->rdVector3d(layout->m_xAxis);
      break;
    case 17:
      filer->rdVector3d(layout->m_yAxis);
      break;
    case 76:
      layout->m_orthoViewType = filer->rdInt16();
      break;
    case 330:
      layout->m_blockTableRecordId = filer->rdObjectId();
      break;
    case 331:
    {
      NyDbObjectId last = filer->rdObjectId();
      if (fileFiler) last = lastActiveFor(layout, last);
      layout->m_activeViewports[0] = last;
      break;
    }
    case 345:
      layout->m_namedUcsId = filer->rdObjectId();
      break;
    case 346:
      layout->m_baseUcsId = filer->rdObjectId();
      break;
    default:
      break;
    }
  }
  if (fileFiler) rebuildViewportLists();
  return eOk;
}

// ---------------------------------------------------------------------------------------------
// Cloning into a layout dictionary

void NyDbLayout::appendToOwner(NyDbIdPair& idPair, NyDbObject* ownerObject,
                               NyDbIdMapping& idMapping)
{
  NyDbDictionary* dict = NyDbDictionary::cast(ownerObject);
  if (!dict)
  {
    NyDbPlotSettings::appendToOwner(idPair, ownerObject, idMapping);
    return;
  }
  NyDbObjectPtr source = idPair.key.openObject(NyDb::kForRead, true);
  NyDbLayout* sourceLayout = NyDbLayout::cast(source.get());
  if (sourceLayout)
  {
    NyDbIdPair blockPair(sourceLayout->layoutImpl()->m_blockTableRecordId);
    if (!idMapping.findPair(blockPair) || !blockPair.cloned) setBlockTableRecordId(NyDbObjectId());
  }
  const NyDbObjectId previousOwner = ownerId();
  removePersistentReactor(previousOwner);
  if (dict->has(objectId())) return;
  // A taken name becomes the first free "Layout<n>" counting up from the dictionary's size; the
  // clone is entered under its own name.
  int n = static_cast<int>(dict->numEntries());
  NyDbHostAppServices* services = nyDbAppServicesOf(dict->database());
  NyDbLayoutImpl* layout = layoutImpl();
  while (dict->has(layout->m_layoutName))
  {
    layout->m_layoutName = services ? services->formatMessage(505, n) : nyFormatMessageArgs(505, n);
    ++n;
  }
  dict->setAt(layout->m_layoutName, this);
  if (dict->isAwaitingTranslation()) setOwnerId(previousOwner);
}

NyDbObjectId getBlockLayoutId(const NyDbObjectId& blockId)
{
  NyDbObjectPtr object = blockId.safeOpenObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) throw NyError(eNotThatKindOfClass);
  return block->getLayoutId();
}
