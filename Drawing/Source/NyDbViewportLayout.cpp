// NyDbViewport in its layout: number, switching on and off, the overall viewport, the close and
// erase hooks, and the following of the clip entity.
#include "NyDbViewport.h"

#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbLayerTableRecord.h"
#include "NyDbLayout.h"
#include "NyDbSymbolTable.h"

#include <cmath>

namespace
{
NyDbLayoutPtr openLayout(const NyDbObjectId& layoutId)
{
  return NyDbLayout::cast(layoutId.openObject().get());
}

// The viewport's place in its layout's list, counted from 1: the live position skips erased
// entries; the list position counts them but answers -1 for an erased viewport.
int positionInLayout(const NyDbViewport* viewport, bool live)
{
  NyDbLayoutPtr layout = openLayout(viewport->getLayoutId());
  if (!layout) return -1;
  const NyDbObjectId self = viewport->objectId();
  int count = 0;
  for (const NyDbObjectId& id : layout->getViewportArray())
  {
    const bool erased = id.isErased();
    if (live && erased) continue;
    ++count;
    if (id == self) return !live && erased ? -1 : count;
  }
  return -1;
}
} // namespace

NyDbObjectId NyDbViewport::getLayoutId() const
{
  assertReadEnabled();
  NyDbObjectPtr owner = ownerId().openObject();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(owner.get());
  return block ? block->getLayoutId() : NyDbObjectId();
}

NyInt16 NyDbViewport::getNumber() const
{
  assertReadEnabled();
  const int position = positionInLayout(this, false);
  if (position != -1 && position != 1 && viewportImpl()->statusBit(NyDbViewportImpl::kViewportOff))
    return -1;
  return static_cast<NyInt16>(position);
}

bool NyDbViewport::isSwitchedOn() const
{
  assertReadEnabled();
  return !viewportImpl()->statusBit(NyDbViewportImpl::kViewportOff) &&
         positionInLayout(this, true) > 0;
}

NyInt16 NyDbViewport::getActiveNumber() const
{
  if (!isSwitchedOn()) return 0;
  NyDbLayoutPtr layout = openLayout(getLayoutId());
  const NyDbDatabase* db = database();
  if (!layout || !db) return 0;
  // The place among the viewports that are on, in activation order, within MAXACTVP.
  const int limit = db->getMAXACTVP();
  const NyDbObjectId self = objectId();
  int counter = 1;
  for (NyDbObjectIteratorPtr it = layout->newActiveViewportIterator();
       counter <= limit && !it->done(); it->step(true, true))
  {
    if (it->objectId() == self) return static_cast<NyInt16>(counter);
    NyDbViewportPtr other = NyDbViewport::cast(it->objectId().openObject().get());
    if (other && other->isSwitchedOn()) ++counter;
  }
  return -1;
}

void NyDbViewport::switchOn()
{
  assertReadEnabled();
  if (!viewportImpl()->statusBit(NyDbViewportImpl::kViewportOff)) return;
  assertWriteEnabled();
  viewportImpl()->setStatusBit(NyDbViewportImpl::kViewportOff, false);
  if (positionInLayout(this, true) == -1) viewportImpl()->m_pendingLayoutRegistration = true;
}

void NyDbViewport::switchOff()
{
  assertReadEnabled();
  if (viewportImpl()->statusBit(NyDbViewportImpl::kViewportOff)) return;
  assertWriteEnabled();
  viewportImpl()->setStatusBit(NyDbViewportImpl::kViewportOff, true);
}

bool NyDbViewport::isOverallViewport() const
{
  assertReadEnabled();
  const NyDbDatabase* db = database();
  const NyDbObjectId owner = ownerId();
  if (!isDBRO() || owner.isNull() || !db || owner == nyDbSpaceBlockId(db, false)) return false;
  NyDbLayoutPtr layout = openLayout(getLayoutId());
  return layout && layout->overallVportId() == objectId();
}

int nyOverallViewportDeviations(const NyDbViewport* viewport)
{
  if (!viewport || !viewport->isOverallViewport()) return 0;
  const NyDbViewportImpl* vp = viewport->viewportImpl();
  int flags = 0;
  if (!vp->m_viewDirection.isCodirectionalTo(NyGeVector3d(0, 0, 1)) ||
      std::fabs(vp->m_twistAngle) > 1e-10)
    flags |= kOverallViewNotPlan;
  if (vp->m_renderMode != 0) flags |= kOverallViewRendered;
  if (vp->statusBit(NyDbViewportImpl::kPerspective)) flags |= kOverallViewPerspective;
  return flags;
}

void nyClearOverallViewportDeviations(NyDbViewport* viewport, int flags)
{
  if (!viewport || !flags) return;
  NyDbViewportImpl* vp = viewport->viewportImpl();
  if (flags & kOverallViewNotPlan)
  {
    vp->m_viewDirection = NyGeVector3d(0, 0, 1);
    vp->m_twistAngle = 0.0;
  }
  if (flags & kOverallViewRendered) vp->m_renderMode = 0;
  if (flags & kOverallViewPerspective) vp->setStatusBit(NyDbViewportImpl::kPerspective, false);
}

namespace
{
// The sheet's own UCS becomes the drawing's paper-space UCS, after it is made a plan view.
void synchroniseSheet(NyDbViewport* sheet, NyDbDatabase* db)
{
  NyDbViewportImpl* vp = sheet->viewportImpl();
  nyClearOverallViewportDeviations(sheet, nyOverallViewportDeviations(sheet));
  if (!vp->m_ucsPerViewport) return;
  db->setPELEVATION(vp->m_elevation);
  const NyInt16 type =
      vp->m_baseUcsId == db->getPUCSBASE() ? static_cast<NyInt16>(vp->m_orthographicType) : 0;
  db->setPaperUcs(vp->m_origin, vp->m_xAxis, vp->m_yAxis, vp->m_namedUcsId, type);
}

// The active model viewport's UCS becomes the drawing's; viewports that follow the UCS then look
// straight down its Z axis.
void synchroniseModel(NyDbViewport* active, NyDbDatabase* db)
{
  NyDbViewportImpl* vp = active->viewportImpl();
  if (!vp->m_ucsPerViewport) return;
  db->setELEVATION(vp->m_elevation);
  const NyInt16 type =
      vp->m_baseUcsId == db->getUCSBASE() ? static_cast<NyInt16>(vp->m_orthographicType) : 0;
  const NyGePoint3d origin = db->getUCSORG();
  const NyGeVector3d xAxis = db->getUCSXDIR();
  const NyGeVector3d yAxis = db->getUCSYDIR();
  db->setUcs(vp->m_origin, vp->m_xAxis, vp->m_yAxis, vp->m_namedUcsId, type);
  if (origin == db->getUCSORG() && xAxis == db->getUCSXDIR() && yAxis == db->getUCSYDIR()) return;
  const NyGeVector3d zAxis = vp->m_xAxis.crossProduct(vp->m_yAxis);
  const double twist = vp->m_xAxis.angleTo(zAxis.perpVector(), zAxis);
  NyDbLayoutPtr layout = openLayout(active->getLayoutId());
  if (!layout) return;
  for (const NyDbObjectId& id : layout->getViewportArray())
  {
    NyDbViewportImpl* other = nullptr;
    NyDbViewportPtr opened;
    if (id == active->objectId())
      other = vp;
    else
    {
      opened = NyDbViewport::cast(id.openObject(NyDb::kForWrite).get());
      if (!opened) continue;
      opened->assertWriteEnabled();
      other = opened->viewportImpl();
    }
    if (!other->statusBit(NyDbViewportImpl::kUcsFollow) ||
        other->statusBit(NyDbViewportImpl::kDisplayLocked))
      continue;
    other->m_viewTarget = NyGePoint3d(0, 0, 0);
    other->m_viewCenter = NyGePoint2d(0, 0);
    other->m_viewDirection = zAxis;
    other->m_twistAngle = twist;
    if (opened) nyZoomViewportToExtents(opened.get());
  }
}
} // namespace

void NyDbViewport::subClose()
{
  NyDbEntity::subClose();
  NyDbDatabase* db = database();
  NyDbViewportImpl* vp = viewportImpl();
  if (!db || !isDBRO() || db->isAdjustmentDeferred() || ownerId() == nyDbSpaceBlockId(db, false))
    return;
  const bool added = isNewObject();
  const bool restored = isUndoing() && !isErased();
  if (added || restored || (isModified() && vp->m_pendingLayoutRegistration))
  {
    NyDbObjectPtr object = getLayoutId().openObject(NyDb::kForWrite);
    if (NyDbLayout* layout = NyDbLayout::cast(object.get()))
    {
      layout->registerViewport(objectId());
      vp->m_pendingLayoutRegistration = false;
    }
  }
  // Editing the active viewport of the current sheet carries its UCS to the drawing.
  if (isModified() && !isUndoing() && !db->getTILEMODE() &&
      ownerId() == nyDbSpaceBlockId(db, true) && getActiveNumber() == 1)
  {
    if (positionInLayout(this, true) == 1)
      synchroniseSheet(this, db);
    else
      synchroniseModel(this, db);
  }
  // The clip entity shares the viewport's erase state.
  if (!vp->m_clipEntityId.isNull() && vp->m_clipEntityId.isErased() != isErased())
  {
    NyDbObjectPtr clip = vp->m_clipEntityId.openObject(NyDb::kForWrite, true);
    if (clip) clip->erase(isErased());
  }
  if (added && vp->m_visualStyleId.isNull()) vp->m_visualStyleId = nyDbWireframeVisualStyleId(db);
}

NyResult NyDbViewport::subErase(bool erasing)
{
  NyDbDatabase* db = database();
  if (erasing && db)
  {
    const NyDbObjectId space =
        db->getTILEMODE() ? nyDbSpaceBlockId(db, false) : nyDbSpaceBlockId(db, true);
    if (!space.isNull() && ownerId() == space)
    {
      NyDbLayoutPtr layout = openLayout(getBlockLayoutId(space));
      if (layout && layout->overallVportId() == objectId()) return eCannotBeErasedByCaller;
    }
    // The layers' overrides for this viewport go with it.
    NyDbObjectPtr tableObject = db->getLayerTableId().openObject();
    if (NyDbSymbolTable* layers = NyDbSymbolTable::cast(tableObject.get()))
    {
      for (NyDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
      {
        NyDbObjectPtr object = it->getRecordId().openObject();
        NyDbLayerTableRecord* layer = NyDbLayerTableRecord::cast(object.get());
        if (!layer || !layer->hasOverrides(objectId())) continue;
        layer->upgradeOpen();
        layer->removeViewportOverrides(objectId());
        NyDbObjectPtr dictObject = layer->extensionDictionary().openObject(NyDb::kForWrite);
        NyDbDictionary* dict = NyDbDictionary::cast(dictObject.get());
        if (dict && dict->numEntries() == 0) dict->erase();
      }
    }
  }
  return NyDbEntity::subErase(erasing);
}

void NyDbViewport::modified(const NyDbObject* object)
{
  NyDbEntity::modified(object);
  if (!object || object->isUndoing() || object->objectId() != viewportImpl()->m_clipEntityId)
    return;
  const NyDbEntity* clip = NyDbEntity::cast(object);
  NyDbObjectPtr self = objectId().openObject(NyDb::kForWrite);
  if (NyDbViewport* viewport = NyDbViewport::cast(self.get()))
    nyFitViewportToClipEntity(viewport, clip);
}

void NyDbViewport::erased(const NyDbObject* object, bool erasing)
{
  NyDbEntity::erased(object, erasing);
  if (!object || object->isUndoing() || object->objectId() != viewportImpl()->m_clipEntityId)
    return;
  NyDbObjectPtr self = objectId().openObject(NyDb::kForWrite, true);
  if (self) self->erase(erasing);
}
