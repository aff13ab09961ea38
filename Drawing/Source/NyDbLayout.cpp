// NyDbLayout: the layout's name, block and ordered viewport list.
#include "NyDbLayout.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDwgClassMap.h"
#include "NyDbViewport.h"

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLayout, NyDbObject, 82)

NyDbLayout::NyDbLayout() : NyDbObject(new NyDbLayoutImpl()) {}

NyString NyDbLayout::getLayoutName() const
{
  assertReadEnabled();
  return layoutImpl()->m_layoutName;
}

void NyDbLayout::setLayoutName(const NyString& name)
{
  assertWriteEnabled();
  layoutImpl()->m_layoutName = name;
}

NyDbObjectId NyDbLayout::getBlockTableRecordId() const
{
  assertReadEnabled();
  return layoutImpl()->m_blockTableRecordId;
}

void NyDbLayout::setBlockTableRecordId(const NyDbObjectId& blockId)
{
  assertWriteEnabled();
  layoutImpl()->m_blockTableRecordId = blockId;
}

NyDbObjectIdArray NyDbLayout::getViewportArray() const
{
  assertReadEnabled();
  return layoutImpl()->m_viewports;
}

void NyDbLayout::registerViewport(const NyDbObjectId& viewportId)
{
  if (viewportId.isNull()) return;
  assertReadEnabled();
  NyDbObjectIdArray& list = layoutImpl()->m_viewports;
  if (list.contains(viewportId)) return;
  assertWriteEnabled();
  NyDbObjectId ahead;
  for (const NyDbObjectId& id : list)
    if (!id.isErased()) ahead = id;
  list.append(viewportId);
  // A viewport added behind one that follows the UCS follows it as well.
  NyDbViewportPtr previous = NyDbViewport::cast(ahead.openObject().get());
  if (!previous || !previous->getUcsFollowFlag()) return;
  NyDbObjectPtr object = viewportId.openObject(NyDb::kForWrite);
  if (NyDbViewport* viewport = NyDbViewport::cast(object.get())) viewport->switchUcsFollowOn();
}

void NyDbLayout::removeViewport(const NyDbObjectId& viewportId)
{
  assertReadEnabled();
  if (!layoutImpl()->m_viewports.contains(viewportId)) return;
  assertWriteEnabled();
  layoutImpl()->m_viewports.remove(viewportId);
}

NyDbObjectId NyDbLayout::overallViewportId() const
{
  assertReadEnabled();
  const NyDbObjectIdArray& list = layoutImpl()->m_viewports;
  return list.isEmpty() ? NyDbObjectId() : list.first();
}

NyDbObjectId getBlockLayoutId(const NyDbObjectId& blockId)
{
  NyDbObjectPtr object = blockId.safeOpenObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  if (!block) throw NyError(eNotThatKindOfClass);
  return block->getLayoutId();
}
