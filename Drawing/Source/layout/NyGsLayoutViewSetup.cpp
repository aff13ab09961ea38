// NyGsLayoutViewSetup: wraps an output device in the layout helper of the current (or a given)
// layout and gives it its views, and chooses a device's palette for a layout.
#include "NyGsLayoutHelperImpl.h"

#include "NyAbstractViewPE.h"
#include "NyAciPalette.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbHostAppServices.h"
#include "NyDbLayout.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
#include "NyError.h"
#include "NyGiContextForDbDatabase.h"

#include <cmath>
#include <cwctype>

namespace
{
constexpr double kZero = 1e-10;
constexpr NyUInt32 kPaperDeviceBackground = 0xADAEAD;

bool isActiveRecordName(const NyString& name)
{
  return nyDbCompareNames(name, NyString(L"*Active")) == 0;
}

NyDbDatabase* databaseOf(NyGiContextForDbDatabase* context)
{
  NyDbDatabase* db = context ? context->getDatabase() : nullptr;
  if (!db) throw NyError(eNoDatabase);
  return db;
}

NyGsLayoutHelperPtr setupModelSpace(NyGsDevice* device, NyGiContextForDbDatabase* context,
                                    NyDbDatabase* db)
{
  device->setUserGiContext(context);
  NyDbObjectPtr blockObject = db->getModelSpaceId().safeOpenObject();
  const NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
  if (!block) throw NyError(eWrongObjectType);
  const NyDbObjectId layoutId = block->getLayoutId();
  NyDbObjectPtr layoutObject = layoutId.safeOpenObject();
  NySmartPtr<NyGsModelLayoutHelperImpl> helper(createModelLayoutHelper(device, layoutId).get());
  NyGsModel* model = helper->gsModel();

  NyDbObjectPtr tableObject = db->getViewportTableId().safeOpenObject();
  const NyDbSymbolTable* table = NyDbSymbolTable::cast(tableObject.get());
  if (!table) throw NyError(eWrongObjectType);

  const bool plotting = context->isPlotGeneration();
  const bool lwDisplay = !plotting && db->getLWDISPLAY();
  NyUInt8 lineweights[24];
  NyDbHostAppServices* services = nyDbAppServicesOf(db);
  if (lwDisplay) nyGsLineweightTable(services ? services->getLWDISPSCALE() : 0.55, lineweights);

  for (NyDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    NyDbSymbolTableRecordPtr record = it->getRecord(NyDb::kForRead);
    const NyDbViewportTableRecord* vpRecord = NyDbViewportTableRecord::cast(record.get());
    if (!vpRecord || !isActiveRecordName(vpRecord->getName())) continue;
    NyGsViewLinkInfo info;
    context->fillViewLinkInfo(vpRecord->objectId(), info);
    NyGsViewPtr view = device->createView(&info, false);
    device->addView(view.get());
    nyGsCopyViewParameters(vpRecord, view.get());
    view->addRootDrawable(blockObject.get(), model);
    if (lwDisplay)
      view->setLineweightEnum(24, lineweights);
    else
      view->setLineweightToDcScale(0.0);
    view->setViewportBorderVisibility(false);
    if (plotting)
    {
      view->setViewport(NyGePoint2d(0, 0), NyGePoint2d(1, 1));
      break;
    }
  }
  if (const NyDbLayout* layout = NyDbLayout::cast(layoutObject.get()))
    helper->setActiveViewport(layout->activeViewportId());
  helper->attachLinks();
  return NyGsLayoutHelperPtr(helper.get());
}

NyGsLayoutHelperPtr setupPaperLayout(NyGsDevice* device, NyGiContextForDbDatabase* context,
                                     NyDbDatabase* db, const NyDbObjectId& layoutId)
{
  device->setUserGiContext(context);
  NySmartPtr<NyGsPaperLayoutHelperImpl> helper(createPaperLayoutHelper(device, layoutId).get());
  NyGsModel* model = helper->gsModel();

  NyDbObjectPtr layoutObject = layoutId.safeOpenObject();
  const NyDbLayout* layout = NyDbLayout::cast(layoutObject.get());
  if (!layout) throw NyError(eWrongObjectType);
  const NyDbObjectId blockId = layout->getBlockTableRecordId();
  NyDbObjectId overallId = layout->overallVportId();

  if (!db->isUndoing())
  {
    if (overallId.isNull() || overallId.isErased())
    {
      NyDbViewportPtr viewport = nyDbCreateObject<NyDbViewport>();
      {
        NyDbObjectPtr blockObject = blockId.safeOpenObject(NyDb::kForWrite);
        NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
        if (!block) throw NyError(eWrongObjectType);
        overallId = block->appendNyDbEntity(viewport.get());
      }
      viewport->setDatabaseDefaults(db);
      const bool imperial = db->getMEASUREMENT() == 0;
      viewport->setWidth(imperial ? 8.4 : 205.6);
      viewport->setHeight(imperial ? 6.4 : 156.0);
      viewport->setViewHeight(viewport->getHeight());
      NyGeExtents3d extents;
      NyDbObjectPtr blockObject = blockId.safeOpenObject();
      if (const NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get()))
      {
        for (NyDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        {
          NyDbEntityPtr entity = it->entity();
          NyGeExtents3d one;
          if (entity && entity->objectId() != overallId && entity->getGeomExtents(one) == eOk)
            extents.addExt(one);
        }
      }
      if (NyAbstractViewPE* pe = NyAbstractViewPE::cast(viewport->queryX(NyAbstractViewPE::desc())))
        if (extents.isValidExtents()) pe->zoomExtents(viewport.get(), extents, 1.02);
      viewport = nullptr;
    }
    layoutObject = nullptr;
    layoutObject = layoutId.safeOpenObject();
    layout = NyDbLayout::cast(layoutObject.get());
  }

  NyDbObjectPtr overallObject = overallId.openObject(NyDb::kForRead, true);
  const NyDbViewport* overall = NyDbViewport::cast(overallObject.get());
  NyGsViewLinkInfo info;
  context->fillViewLinkInfo(overall ? overallId : NyDbObjectId(), info);
  info.viewportFlags |= 2;
  NyGsViewPtr overallView = helper->createView(&info, false);
  helper->addView(overallView.get());
  helper->makeViewOverall(overallView.get());
  if (overall) helper->linkViewToViewport(0, overall);
  overallView->addRootDrawable(const_cast<NyDbLayout*>(layout), model);
  {
    NyDbObjectPtr blockObject = blockId.safeOpenObject();
    overallView->addRootDrawable(blockObject.get(), model);
  }

  NyDbObjectIdArray viewports;
  layout->getViewportArray(viewports);
  for (NyUInt32 i = 0; i < viewports.length(); ++i)
  {
    NyDbObjectPtr object = viewports[i].safeOpenObject();
    const NyDbViewport* viewport = NyDbViewport::cast(object.get());
    if (!viewport || viewport->objectId() == overallId) continue;
    if (std::fabs(viewport->getViewHeight()) <= kZero || std::fabs(viewport->getWidth()) <= kZero ||
        std::fabs(viewport->getHeight()) <= kZero)
      continue;
    NyGsViewPtr view = helper->addViewportView(viewport);
    const bool on = viewport->isSwitchedOn() && viewport->getNumber() > 0;
    if (!on && view->isVisible()) view->hide();
  }
  helper->setActiveViewport(layout->activeViewportId());
  helper->attachLinks();
  return NyGsLayoutHelperPtr(helper.get());
}
} // namespace

NyGsLayoutHelperPtr setupActiveLayoutViews(NyGsDevice* device, NyGiContextForDbDatabase* context)
{
  if (!device) throw NyError(eNullPtr);
  NyDbDatabase* db = databaseOf(context);
  if (db->getTILEMODE()) return setupModelSpace(device, context, db);
  NyDbObjectPtr blockObject = db->getPaperSpaceId().openObject();
  if (const NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get()))
  {
    const NyDbObjectId layoutId = block->getLayoutId();
    blockObject = nullptr;
    return setupPaperLayout(device, context, db, layoutId);
  }
  NyGsLayoutHelper* helper = NyGsLayoutHelper::cast(device);
  if (!helper) throw NyError_NotThatKindOfClass(device->isA(), NyGsLayoutHelper::desc());
  return NyGsLayoutHelperPtr(helper);
}

NyGsLayoutHelperPtr setupLayoutViews(const NyDbObjectId& layoutId, NyGsDevice* device,
                                     NyGiContextForDbDatabase* context)
{
  if (!device) throw NyError(eNullPtr);
  NyDbDatabase* db = databaseOf(context);
  NyDbObjectId blockId;
  {
    NyDbObjectPtr object = layoutId.safeOpenObject();
    const NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout) throw NyError(eWrongObjectType);
    blockId = layout->getBlockTableRecordId();
  }
  if (blockId == db->getModelSpaceId()) return setupModelSpace(device, context, db);
  return setupPaperLayout(device, context, db, layoutId);
}

void setupPalette(NyGsDevice* device, NyGiContextForDbDatabase* context,
                  const NyDbObjectId& layoutId, NyUInt32 color)
{
  bool paper = false;
  if (!layoutId.isNull())
  {
    NyDbObjectPtr object = layoutId.safeOpenObject();
    const NyDbLayout* layout = NyDbLayout::cast(object.get());
    if (!layout) throw NyError(eWrongObjectType);
    NyDbDatabase* db = layout->database();
    paper = !db || layout->getBlockTableRecordId() != db->getModelSpaceId();
  }
  else
    paper = !databaseOf(context)->getTILEMODE();
  if ((color & 0xFF000000u) == 0)
    color = paper ? 0xFFFFFF : 0x000000;
  else
    color &= 0x00FFFFFF;
  const bool light = (color & 0x808080u) != 0;
  const NyUInt32* palette = context && context->isPlotGeneration() && light
                                ? nyAciPaletteLightBright()
                                : nyAciPaletteFor(color);
  if (palette[0] == color)
    device->setLogicalPalette(palette, 256);
  else
  {
    NyUInt32 copy[256];
    for (int i = 0; i < 256; ++i)
      copy[i] = palette[i];
    copy[0] = color;
    device->setLogicalPalette(copy, 256);
  }
  if (context) context->setPaletteBackground(color);
  device->setBackgroundColor(paper ? kPaperDeviceBackground : color);
}
