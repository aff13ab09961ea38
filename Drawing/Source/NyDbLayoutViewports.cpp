// NyDbLayout's viewport lists (reset, bringing into step, rebuilding from the block or from the
// VX table of older drawings, adding, activating), LayoutVpIter and NyDbLayoutUpdater.
#include "NyDbLayout.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbEntity.h"
#include "NyDbVXTableRecord.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"

#include <algorithm>
#include <vector>

namespace
{
// Moves `front` to the front of the list when it is in it and not there already.
void moveToFront(NyDbObjectIdArray& list, const NyDbObjectId& front)
{
  if (front.isNull() || list.isEmpty() || list.first() == front) return;
  if (!list.contains(front)) return;
  list.remove(front);
  list.insertAt(0, front);
}

NyDbBlockTableRecordPtr openBlock(const NyDbObjectId& blockId)
{
  NyDbObjectPtr object;
  if (blockId.openObject(object, NyDb::kForRead) != eOk) return NyDbBlockTableRecordPtr();
  return NyDbBlockTableRecordPtr(NyDbBlockTableRecord::cast(object.get()));
}
} // namespace

void NyDbLayout::resetViewportLists()
{
  assertWriteEnabled();
  layoutImpl()->resetLists();
}

void NyDbLayout::syncViewportLists() const
{
  assertReadEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  if (layout->m_viewports.length() == layout->m_activeViewports.length()) return;
  if (isWriteEnabled()) const_cast<NyDbLayout*>(this)->assertWriteEnabled();
  if (layout->isModelType())
  {
    layout->m_viewports.setLogicalLength(0);
    layout->m_activeViewports.setLogicalLength(0);
    return;
  }
  NyDbBlockTableRecordPtr block = openBlock(layout->m_blockTableRecordId);
  if (!block) return;
  layout->m_viewports.setLogicalLength(0);
  for (NyDbObjectIteratorPtr it = block->newIterator(true, false); !it->done();
       it->step(true, false))
  {
    NyDbEntityPtr entity = it->entity(NyDb::kForRead, true);
    if (NyDbViewport::cast(entity.get())) layout->m_viewports.append(it->objectId());
  }
  const NyDbObjectId front =
      layout->m_activeViewports.isEmpty() ? NyDbObjectId() : layout->m_activeViewports.first();
  layout->m_activeViewports = layout->m_viewports;
  moveToFront(layout->m_activeViewports, front);
}

void NyDbLayout::rebuildViewportLists()
{
  NyDbLayoutImpl* layout = layoutImpl();
  NyDbBlockTableRecordPtr block = openBlock(layout->m_blockTableRecordId);
  if (!block) return;
  layout->m_viewports.setLogicalLength(0);
  struct Entry
  {
    NyDbObjectId id;
    NyUInt16 number;
    NyUInt16 status;
  };
  std::vector<Entry> found;
  found.reserve(100);
  for (NyDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true))
  {
    NyDbEntityPtr entity = it->entity(NyDb::kForRead, false);
    if (NyDbViewport* viewport = NyDbViewport::cast(entity.get()))
      found.push_back({it->objectId(),
                       static_cast<NyUInt16>(viewport->viewportImpl()->m_numberRead),
                       static_cast<NyUInt16>(viewport->viewportImpl()->m_activeNumberRead)});
  }
  if (found.empty()) return;
  // Number 0 (unnumbered) sorts after every other number: number - 1 compared unsigned.
  std::sort(found.begin(), found.end(),
            [](const Entry& a, const Entry& b)
            { return static_cast<NyUInt16>(a.number - 1) < static_cast<NyUInt16>(b.number - 1); });
  for (const Entry& entry : found)
    layout->m_viewports.append(entry.id);
  std::sort(found.begin(), found.end(),
            [](const Entry& a, const Entry& b) { return a.status < b.status; });
  const NyDbObjectId remembered =
      layout->m_activeViewports.length() == 1 ? layout->m_activeViewports.first() : NyDbObjectId();
  layout->m_activeViewports.setLogicalLength(0);
  for (const Entry& entry : found)
    layout->m_activeViewports.append(entry.id);
  moveToFront(layout->m_activeViewports, remembered);
}

void NyDbLayout::rebuildViewportListsFromVX(NyDbDatabase* database)
{
  NyDbLayoutImpl* layout = layoutImpl();
  try
  {
    layout->m_viewports.setLogicalLength(0);
    NyDbDatabaseImpl* db = database ? NyDbDatabaseImpl::getImpl(database) : nullptr;
    if (!db) throw NyError(eNoDatabase);
    NyDbObjectPtr tableObject = db->m_vxTableId.openObject(NyDb::kForRead);
    NyDbVXTable* table = NyDbVXTable::cast(tableObject.get());
    if (!table) throw NyError(eNotThatKindOfClass);
    int records = 0;
    for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      NyDbObjectPtr object = it->getRecordId().openObject(NyDb::kForRead);
      NyDbVXTableRecord* record = NyDbVXTableRecord::cast(object.get());
      if (!record) continue;
      ++records;
      // The record without a viewport names no entry: the overall viewport stays first.
      const NyDbObjectId viewport = record->viewportId();
      if (!viewport.isNull() && !layout->m_viewports.contains(viewport))
        layout->m_viewports.append(viewport);
    }
    if (records == 0) return;
    NyDbObjectIdArray unplaced = layout->m_viewports;
    NyDbObjectPtr headObject = db->m_firstVxId.openObject(NyDb::kForRead);
    NyDbVXTableRecord* head = NyDbVXTableRecord::cast(headObject.get());
    if (!head)
    {
      layout->m_activeViewports = layout->m_viewports;
      return;
    }
    layout->m_activeViewports.setLogicalLength(0);
    layout->m_activeViewports.append(head->viewportId());
    unplaced.remove(head->viewportId());
    NyDbObjectId current = head->objectId();
    NyDbObjectId next = head->nextVxId();
    headObject = nullptr;
    // The chain may not run longer than the table has records.
    int allowance = records;
    while (!next.isNull())
    {
      NyDbObjectPtr object = next.openObject(NyDb::kForRead);
      NyDbVXTableRecord* record = NyDbVXTableRecord::cast(object.get());
      if (!record) break;
      if (allowance-- == 0) throw NyError(eDwgNeedsRecovery);
      layout->m_activeViewports.append(record->viewportId());
      unplaced.remove(record->viewportId());
      if (record->nextVxId() == next) break;
      current = next;
      next = record->nextVxId();
    }
    for (const NyDbObjectId& id : unplaced)
      layout->m_activeViewports.append(id);
  }
  catch (const NyError&)
  {
    layout->resetLists();
  }
}

void NyDbLayout::makeViewportActive(const NyDbObjectId& viewportId)
{
  NyDbObjectPtr viewport = viewportId.safeOpenObject(NyDb::kForWrite);
  syncViewportLists();
  NyDbLayoutImpl* layout = layoutImpl();
  if (!layout->m_viewports.contains(viewportId)) throw NyError(eInvalidInput);
  assertWriteEnabled();
  layout->m_activeViewports.remove(viewportId);
  layout->m_activeViewports.insertAt(0, viewportId);
}

void NyDbLayout::registerViewport(const NyDbObjectId& viewportId)
{
  if (viewportId.isNull()) return;
  assertWriteEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  NyDbObjectIdArray& all = layout->m_viewports;
  NyDbObjectIdArray& active = layout->m_activeViewports;
  if (!all.isEmpty() && !active.isEmpty())
  {
    // The viewport that supplies the UCS-follow mode: the last active one unless that is the
    // sheet itself, else the next one that opens.
    NyUInt32 start = active.first() != all.first() ? 0 : 1;
    for (NyUInt32 i = start; i < active.length(); ++i)
    {
      NyDbObjectPtr object;
      if (active[i].openObject(object, NyDb::kForRead, true) != eOk) continue;
      NyDbViewport* other = NyDbViewport::cast(object.get());
      if (!other) continue;
      if (other->getUcsFollowFlag())
      {
        object = nullptr;
        NyDbObjectPtr added = viewportId.openObject(NyDb::kForWrite);
        if (NyDbViewport* viewport = NyDbViewport::cast(added.get())) viewport->switchUcsFollowOn();
      }
      break;
    }
  }
  if (all.length() != active.length())
  {
    syncViewportLists();
    return;
  }
  if (all.contains(viewportId)) return;
  all.append(viewportId);
  if (active.isEmpty())
  {
    active.append(viewportId);
    return;
  }
  const NyDbObjectId front = active.first();
  active = all;
  moveToFront(active, front);
}

void NyDbLayout::removeViewport(const NyDbObjectId& viewportId)
{
  assertReadEnabled();
  NyDbLayoutImpl* layout = layoutImpl();
  if (!layout->m_viewports.contains(viewportId) && !layout->m_activeViewports.contains(viewportId))
    return;
  assertWriteEnabled();
  layout->m_viewports.remove(viewportId);
  layout->m_activeViewports.remove(viewportId);
}

NyDbObjectId NyDbLayout::overallVportId() const
{
  syncViewportLists();
  const NyDbObjectIdArray& list = layoutImpl()->m_viewports;
  return list.isEmpty() ? NyDbObjectId() : list.first();
}

NyDbObjectId NyDbLayout::activeViewportId() const
{
  assertReadEnabled();
  const NyDbLayoutImpl* layout = layoutImpl();
  if (layout->isModelType())
  {
    NyDbDatabase* db = layout->m_pDatabase;
    if (!db) return NyDbObjectId();
    NyDbObjectPtr tableObject = db->getViewportTableId().openObject(NyDb::kForRead);
    NyDbViewportTable* table = NyDbViewportTable::cast(tableObject.get());
    return table ? table->activeViewportId() : NyDbObjectId();
  }
  return layout->lastActiveViewport();
}

void NyDbLayout::getViewportArray(NyDbObjectIdArray& viewports) const
{
  viewports.setLogicalLength(0);
  for (NyDbObjectIteratorPtr it = newViewportIterator(true); !it->done(); it->step(true, true))
    viewports.append(it->objectId());
}

NyDbObjectIdArray NyDbLayout::getViewportArray() const
{
  syncViewportLists();
  return layoutImpl()->m_viewports;
}

NyDbObjectIteratorPtr NyDbLayout::newViewportIterator(bool skipErased) const
{
  syncViewportLists();
  return NyDbObjectIteratorPtr(new NyRxObjectImpl<LayoutVpIter>(this, false, skipErased),
                               kNyRxObjAttach);
}

NyDbObjectIteratorPtr NyDbLayout::newActiveViewportIterator() const
{
  syncViewportLists();
  return NyDbObjectIteratorPtr(new NyRxObjectImpl<LayoutVpIter>(this, true, true), kNyRxObjAttach);
}

// ---------------------------------------------------------------------------------------------
// LayoutVpIter

LayoutVpIter::LayoutVpIter(const NyDbLayout* layout, bool activeList, bool skipErased)
    : m_layout(const_cast<NyDbLayout*>(layout)), m_active(activeList), m_position(0)
{
  start(true, skipErased);
}

const NyDbObjectIdArray& LayoutVpIter::list() const
{
  NyDbLayoutImpl* layout = m_layout->layoutImpl();
  return m_active ? layout->m_activeViewports : layout->m_viewports;
}

void LayoutVpIter::start(bool atBeginning, bool skipErased)
{
  const NyUInt32 length = list().length();
  m_position = atBeginning ? 0 : length - 1;
  if (length == 0) m_position = 0;
  if (skipErased && !done() && list()[m_position].isErased()) step(atBeginning, true);
}

bool LayoutVpIter::done() const
{
  return m_position >= list().length();
}

NyDbObjectId LayoutVpIter::objectId() const
{
  if (done()) throw NyError(eInvalidIndex);
  return list()[m_position];
}

NyDbEntityPtr LayoutVpIter::entity(NyDb::OpenMode openMode, bool openErased)
{
  NyDbObjectPtr object;
  if (objectId().openObject(object, openMode, openErased) != eOk) return NyDbEntityPtr();
  return NyDbEntityPtr(NyDbEntity::cast(object.get()));
}

void LayoutVpIter::step(bool forward, bool skipErased)
{
  do
    m_position = forward ? m_position + 1 : m_position - 1;
  while (skipErased && !done() && list()[m_position].isErased());
}

bool LayoutVpIter::seek(const NyDbObjectId& id)
{
  const NyDbObjectIdArray& ids = list();
  for (NyUInt32 i = 0; i < ids.length(); ++i)
    if (ids[i] == id)
    {
      m_position = i;
      return true;
    }
  return false;
}

bool LayoutVpIter::seek(const NyDbEntity* entity)
{
  return entity && seek(entity->objectId());
}

// ---------------------------------------------------------------------------------------------
// NyDbLayoutUpdater

NyDbLayoutUpdater* NyDbLayoutUpdater::instance()
{
  static NyDbLayoutUpdater s_updater;
  return &s_updater;
}

namespace
{
// Opens the layout of the model space (or the current paper space) for write and hands its
// record to `update`; the throwing opens pass their errors to the code that set the variable.
template <class Update> void updateLayout(const NyDbDatabase* database, bool model, Update update)
{
  NyDbDatabase* db = const_cast<NyDbDatabase*>(database);
  const NyDbObjectId block = model ? db->getModelSpaceId() : db->getPaperSpaceId();
  NyDbObjectPtr object = getBlockLayoutId(block).safeOpenObject(NyDb::kForWrite);
  NyDbLayout* layout = NyDbLayout::cast(object.get());
  if (!layout) throw NyError(eNotThatKindOfClass);
  update(layout, layout->layoutImpl(), db);
}

void setBit(NyDbLayoutImpl* layout, NyInt16 bit, bool on)
{
  layout->m_layoutFlags = on ? static_cast<NyInt16>(layout->m_layoutFlags | bit)
                             : static_cast<NyInt16>(layout->m_layoutFlags & ~bit);
}
} // namespace

#define NY_LAYOUT_UPDATE(Variable, model, statement)                                               \
  void NyDbLayoutUpdater::changed##Variable(const NyDbDatabase* database)                          \
  {                                                                                                \
    updateLayout(database, model,                                                                  \
                 [](NyDbLayout* layout, NyDbLayoutImpl* impl, NyDbDatabase* db) { statement; });   \
  }

NY_LAYOUT_UPDATE(INSBASE, true, impl->m_insBase = db->getINSBASE())
NY_LAYOUT_UPDATE(EXTMIN, true, impl->m_extMin = db->getEXTMIN())
NY_LAYOUT_UPDATE(EXTMAX, true, impl->m_extMax = db->getEXTMAX())
NY_LAYOUT_UPDATE(LIMMIN, true, impl->m_limMin = db->getLIMMIN())
NY_LAYOUT_UPDATE(LIMMAX, true, impl->m_limMax = db->getLIMMAX())
NY_LAYOUT_UPDATE(LIMCHECK, true, setBit(impl, NyDbLayoutImpl::kLimCheck, db->getLIMCHECK()))
NY_LAYOUT_UPDATE(PINSBASE, false, impl->m_insBase = db->getPINSBASE())
NY_LAYOUT_UPDATE(PLIMCHECK, false, setBit(impl, NyDbLayoutImpl::kLimCheck, db->getPLIMCHECK()))
NY_LAYOUT_UPDATE(PEXTMIN, false, impl->m_extMin = db->getPEXTMIN())
NY_LAYOUT_UPDATE(PEXTMAX, false, impl->m_extMax = db->getPEXTMAX())
NY_LAYOUT_UPDATE(PLIMMIN, false, impl->m_limMin = db->getPLIMMIN())
NY_LAYOUT_UPDATE(PLIMMAX, false, impl->m_limMax = db->getPLIMMAX())
NY_LAYOUT_UPDATE(PUCSNAME, false, impl->m_namedUcsId = db->getPUCSNAME())
NY_LAYOUT_UPDATE(PSLTSCALE, false, layout->syncViewportLists();
                 setBit(impl, NyDbLayoutImpl::kPsLtScale, db->getPSLTSCALE()))
#undef NY_LAYOUT_UPDATE
