// NyDbLayout as a sheet of paper: paper and printable-area corners, paper scale, extents, the
// default paper, activation as the current layout, the pending TILEMODE announcement, and
// creating objects by class name.
#include "NyDbLayout.h"

#include "Ge/NyGeExtents2d.h"
#include "Ge/NyGeExtents3d.h"
#include "NyDbBlockTableRecord.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbFileNames.h"
#include "NyDbSymbolTable.h"
#include "NyDbViewport.h"
#include "NyDbViewportTableRecord.h"
#include "NyRxDictionary.h"
#include "NyRxRegistry.h"
#include "NyRxDynamicLinker.h"
#include "NyRxEventImpl.h"

#include <cmath>
#include <utility>

NY_NO_CONS_DEFINE_MEMBERS(NyDbLayoutPaperPE, NyRxObject)

namespace
{
const double kZeroTol = 1e-10;
const double kMmPerInch = 25.4;

double plotScaleOf(const NyDbPlotSettingsImpl* p)
{
  if (p->m_plotFlags & NyDbPlotSettingsImpl::kUseStandardScale) return p->m_stdScale;
  return p->m_customScaleNumerator / p->m_customScaleDenominator;
}
} // namespace

void NyDbLayout::computePaperCorners(NyGePoint3d paper[4], NyGePoint3d margins[4]) const
{
  assertReadEnabled();
  const NyDbLayoutImpl* p = layoutImpl();
  const double s = plotScaleOf(p);
  double left = 0, right = 0, top = 0, bottom = 0, width = 0, height = 0;
  NyGePoint2d origin(0, 0);
  if (std::fabs(s) > kZeroTol)
  {
    left = p->m_leftMargin / s;
    right = p->m_rightMargin / s;
    top = p->m_topMargin / s;
    bottom = p->m_bottomMargin / s;
    width = p->m_paperWidth / s;
    height = p->m_paperHeight / s;
    origin = NyGePoint2d(p->m_plotOrigin.x / s, p->m_plotOrigin.y / s);
  }
  NyGePoint2d image = p->m_paperImageOrigin;
  if (p->m_plotPaperUnits == kInches)
  {
    for (double* value :
         {&left, &right, &top, &bottom, &width, &height, &origin.x, &origin.y, &image.x, &image.y})
      *value /= kMmPerInch;
  }
  switch (p->m_plotRotation)
  {
  case k90degrees:
  {
    const double oldLeft = left;
    left = top;
    top = right;
    right = bottom;
    bottom = oldLeft;
    std::swap(origin.x, origin.y);
    std::swap(width, height);
    break;
  }
  case k180degrees:
    std::swap(left, right);
    std::swap(top, bottom);
    break;
  case k270degrees:
  {
    const double oldLeft = left;
    left = bottom;
    bottom = right;
    right = top;
    top = oldLeft;
    std::swap(origin.x, origin.y);
    std::swap(width, height);
    break;
  }
  default:
    break;
  }
  const double x0 = -(origin.x + image.x) - left;
  const double x1 = x0 + width;
  const double y0 = -(origin.y + image.y) - bottom;
  const double y1 = y0 + height;
  paper[0].set(x0, y0, paper[0].z);
  paper[1].set(x0, y1, paper[1].z);
  paper[2].set(x1, y1, paper[2].z);
  paper[3].set(x1, y0, paper[3].z);
  margins[0].set(x0 + left, y0 + bottom, margins[0].z);
  margins[1].set(x0 + left, y1 - top, margins[1].z);
  margins[2].set(x1 - right, y1 - top, margins[2].z);
  margins[3].set(x1 - right, y0 + bottom, margins[3].z);
}

void NyDbLayout::getPaperExtents(NyGeExtents2d& extents) const
{
  NyGePoint3d paper[4];
  NyGePoint3d margins[4];
  computePaperCorners(paper, margins);
  for (const NyGePoint3d& corner : paper)
    extents.addPoint(NyGePoint2d(corner.x, corner.y));
}

double NyDbLayout::paperUnitsPerDrawingUnit() const
{
  assertReadEnabled();
  const NyDbLayoutImpl* p = layoutImpl();
  const double limitsHeight = p->m_limMax.y - p->m_limMin.y;
  if (std::fabs(limitsHeight) > kZeroTol)
  {
    const bool quarter = p->m_plotRotation == k90degrees || p->m_plotRotation == k270degrees;
    return (quarter ? p->m_paperWidth : p->m_paperHeight) / limitsHeight;
  }
  const double s = plotScaleOf(p);
  return p->m_plotPaperUnits == kInches ? s * kMmPerInch : s;
}

bool NyDbLayout::applyDefaultPaper(NyDbDatabase* database)
{
  assertReadEnabled();
  NyDbLayoutImpl* p = layoutImpl();
  if (std::fabs(p->m_paperWidth) > kZeroTol && std::fabs(p->m_paperHeight) > kZeroTol) return false;
  p->m_plotRotation = k90degrees;
  p->m_plotType = kLayout;
  p->m_plotCfgName = NyDbNames::kNoneDevice;
  const bool metric = database && database->getMEASUREMENT() == 1;
  if (metric)
  {
    p->m_plotPaperUnits = kMillimeters;
    p->m_paperHeight = 297;
    p->m_paperWidth = 210;
    p->m_topMargin = 20;
    p->m_rightMargin = 7.5;
    p->m_bottomMargin = 20;
    p->m_leftMargin = 7.5;
    p->m_canonicalMediaName = L"ISO_A4_(210.00_x_297.00_MM)";
  }
  else
  {
    p->m_paperHeight = 279.4;
    p->m_paperWidth = 215.9;
    p->m_topMargin = 6.35001;
    p->m_rightMargin = 6.35001;
    p->m_bottomMargin = 6.35;
    p->m_leftMargin = 6.35;
    p->m_canonicalMediaName = L"Letter_(8.50_x_11.00_Inches)";
  }
  if (database)
  {
    database->setPLIMMIN(metric ? NyGePoint2d(-20, -7.5) : NyGePoint2d(-0.25, -0.25));
    database->setPLIMMAX(metric ? NyGePoint2d(277, 202.5) : NyGePoint2d(10.75, 8.25));
  }
  return true;
}

namespace
{
// The overall viewport shows the paper limits (or the paper itself when the limits are flat),
// a little larger than the sheet.
void shapeOverallViewport(NyDbViewport* viewport, NyDbDatabase* db, const NyDbLayoutImpl* p)
{
  const NyGePoint2d low = db->getPLIMMIN();
  NyGeVector2d size = db->getPLIMMAX() - low;
  if (std::fabs(size.x) <= kZeroTol || std::fabs(size.y) <= kZeroTol)
    size = NyGeVector2d(p->m_paperWidth, p->m_paperHeight);
  const NyGePoint2d centre = low + size / 2;
  viewport->setCenterPoint(NyGePoint3d(centre.x, centre.y, 0));
  viewport->setViewCenter(centre);
  size *= 1.058;
  viewport->setWidth(size.x);
  viewport->setHeight(size.y);
  viewport->setViewHeight(size.y);
}
} // namespace

void NyDbLayout::initialize()
{
  assertReadEnabled();
  NyDbLayoutImpl* p = layoutImpl();
  NyDbDatabase* db = p->m_pDatabase;
  if (!db) throw NyError(eNoDatabase);
  if (p->isModelType())
  {
    NyDbObjectPtr tableObject = db->getViewportTableId().safeOpenObject(NyDb::kForRead);
    NyDbViewportTable* table = NyDbViewportTable::cast(tableObject.get());
    if (!table || !table->activeViewportId().isNull()) return;
    table->upgradeOpen();
    NySmartPtr<NyDbViewportTableRecord> active(new NyDbViewportTableRecord(), kNyRxObjAttach);
    active->setName(NyString(NyDbNames::kActive));
    table->add(active.get());
    return;
  }
  db->setPSLTSCALE((p->m_layoutFlags & NyDbLayoutImpl::kPsLtScale) != 0);
  db->setPLIMCHECK((p->m_layoutFlags & NyDbLayoutImpl::kLimCheck) != 0);
  db->setPINSBASE(p->m_insBase);
  syncViewportLists();
  NyDbViewportPtr sheet;
  if (p->m_viewports.isEmpty())
  {
    NyDbObjectPtr blockObject = p->m_blockTableRecordId.safeOpenObject(NyDb::kForWrite);
    NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(blockObject.get());
    if (!block) throw NyError(eNotThatKindOfClass);
    sheet = NyDbViewportPtr(new NyDbViewport(), kNyRxObjAttach);
    block->appendNyDbEntity(sheet.get());
    sheet->setDatabaseDefaults(db);
    sheet->setLayer(db->getLayerZeroId());
    applyDefaultPaper(db);
    shapeOverallViewport(sheet.get(), db, p);
    registerViewport(sheet->objectId());
    sheet->downgradeOpen();
  }
  else
  {
    NyDbObjectPtr object;
    p->m_viewports.first().openObject(object, NyDb::kForRead, true);
    sheet = NyDbViewportPtr(NyDbViewport::cast(object.get()));
    if (sheet && sheet->isErased())
    {
      sheet->upgradeOpen();
      sheet->erase(false);
    }
    if (!applyDefaultPaper(db))
    {
      db->setPLIMMIN(p->m_limMin);
      db->setPLIMMAX(p->m_limMax);
    }
    else if (sheet)
    {
      // The plot origin as it lies after the quarter turn of the default paper.
      const NyGeVector2d shift(-p->m_plotOrigin.y, -p->m_plotOrigin.x);
      db->setPLIMMIN(p->m_limMin + shift);
      db->setPLIMMAX(p->m_limMax + shift);
    }
  }
  db->setPEXTMIN(p->m_extMin);
  db->setPEXTMAX(p->m_extMax);
}

NyUInt32 NyDbLayout::setAttributes(NyGiDrawableTraits* traits)
{
  return NyDbPlotSettings::setAttributes(traits) | 1;
}

bool NyDbLayout::worldDraw(NyGiWorldDraw* worldDraw) const
{
  // The sheet is drawn only into a database drawing context, which the graphics system
  // provides; without one nothing is drawn.
  return true;
}

NyResult NyDbLayout::bounds(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbLayoutImpl* p = layoutImpl();
  NyDbDatabase* db = p->m_blockTableRecordId.database();
  if (!db)
  {
    extents = NyGeExtents3d();
    return eInvalidExtents;
  }
  NyGeExtents3d result;
  if (p->isModelType())
  {
    const NyGePoint2d low = db->getLIMMIN();
    const NyGePoint2d high = db->getLIMMAX();
    result.set(NyGePoint3d(low.x, low.y, 0), NyGePoint3d(high.x, high.y, 0));
  }
  else
  {
    syncViewportLists();
    if (p->m_viewports.length() < 2)
      result.set(NyGePoint3d(p->m_limMin.x, p->m_limMin.y, 0),
                 NyGePoint3d(p->m_limMax.x, p->m_limMax.y, 0));
    else
      for (NyUInt32 i = 1; i < p->m_viewports.length(); ++i)
      {
        NyDbObjectPtr object;
        if (p->m_viewports[i].openObject(object, NyDb::kForRead) != eOk) continue;
        NyDbViewport* viewport = NyDbViewport::cast(object.get());
        NyGeExtents3d box;
        if (viewport && viewport->isSwitchedOn() && viewport->getGeomExtents(box) == eOk)
          result.addExt(box);
      }
  }
  if (!result.isValidExtents())
  {
    const bool metric = db->getMEASUREMENT() == 1;
    result.set(NyGePoint3d(0, 0, 0), metric ? NyGePoint3d(297, 210, 0) : NyGePoint3d(11, 8.5, 0));
  }
  extents = result;
  return eOk;
}

void NyDbLayout::subClose()
{
  NyDbPlotSettings::subClose();
  NyDbLayoutImpl* p = layoutImpl();
  if (!(p->m_stateFlags & NyDbLayoutImpl::kTileModeChangePending)) return;
  p->m_stateFlags =
      static_cast<NyUInt16>(p->m_stateFlags & ~NyDbLayoutImpl::kTileModeChangePending);
  NyDbDatabase* db = p->m_pDatabase;
  if (db) nyDbAnnounceTileModeChanged(db);
}

NyRxObjectPtr nyDbCreateObjectByClassName(const NyString& className, const NyString& moduleName)
{
  NyRxClass* cls = NyRxClass::cast(nyRxClassDictionary()->getAt(className).get());
  if (!cls && !moduleName.isEmpty())
  {
    nyRxDynamicLinker()->loadModule(moduleName, false);
    cls = NyRxClass::cast(nyRxClassDictionary()->getAt(className).get());
  }
  if (!cls) throw NyError(className + L" class was not found");
  return cls->create();
}

// ---------------------------------------------------------------------------------------------
// The current layout

NyDbObjectId NyDbDatabase::currentLayoutId() const
{
  const NyDbObjectId space = getTILEMODE() ? getModelSpaceId() : getPaperSpaceId();
  if (space.isNull()) return NyDbObjectId();
  NyDbObjectPtr object;
  if (space.openObject(object, NyDb::kForRead) != eOk) return NyDbObjectId();
  NyDbBlockTableRecord* block = NyDbBlockTableRecord::cast(object.get());
  return block ? block->getLayoutId() : NyDbObjectId();
}

void NyDbDatabase::makeLayoutCurrent(const NyDbObjectId& layoutId,
                                     const NyDbObjectId& previousLayout)
{
  NyDbObjectPtr object = layoutId.safeOpenObject(NyDb::kForRead);
  NyDbLayout* layout = NyDbLayout::cast(object.get());
  if (!layout) throw NyError(eNotThatKindOfClass);
  const NyDbObjectId block = layout->getBlockTableRecordId();
  const NyDbObjectId paperSpace = getPaperSpaceId();
  recordCurrentLayout(previousLayout, block != paperSpace ? paperSpace : NyDbObjectId());
  // A layout that names no block is judged by the block that names it.
  const bool model =
      block.isNull() ? getBlockLayoutId(getModelSpaceId()) == layoutId : block == getModelSpaceId();
  object = nullptr;
  if (!model && !block.isNull() && block != paperSpace)
  {
    NyDbObjectPtr table = getBlockTableId().safeOpenObject(NyDb::kForWrite);
    if (NyDbBlockTable* blocks = NyDbBlockTable::cast(table.get())) blocks->setPaperSpace(block);
  }
  NyDbDatabaseImpl* db = dbImpl();
  if ((db->m_TILEMODE != 0) == model) return;
  db->m_TILEMODE = model ? 1 : 0;
  nyDbAnnounceTileModeChanged(this);
}

void nyDbSetCurrentLayout(NyDbDatabase* database, const NyDbObjectId& layoutId)
{
  if (!database) throw NyError(eNoDatabase);
  const NyDbObjectId previous = database->currentLayoutId();
  if (previous == layoutId) return;
  database->recordLayoutSwitch(true, previous, layoutId);
  database->makeLayoutCurrent(layoutId, previous);
  database->recordLayoutSwitch(false, previous, layoutId);
}
