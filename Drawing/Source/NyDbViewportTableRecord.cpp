// NyDbViewportTableRecord and NyDbAbstractViewTableRecord: view data accessors with their checks,
// named views, viewport records with their display settings, their filing, and the view and
// viewport tables.
#include "NyDbViewportTableRecord.h"

#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFilerController.h"
#include "NyDbHostAppServices.h"
#include "NyAuditInfo.h"

NY_DB_NO_CONS_DEFINE_MEMBERS(NyDbAbstractViewTableRecord, NyDbSymbolTableRecord,
                             L"AcDbAbstractViewTableRecord", NyDb::kDHL_1012, 0, 0, L"", L"", 0)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewTableRecord, NyDbAbstractViewTableRecord, 61)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewportTableRecord, NyDbAbstractViewTableRecord, 65)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewTable, NyDbSymbolTable, 60)
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewportTable, NyDbSymbolTable, 64)

// ----- abstract view record -----

NyDbAbstractViewTableRecord::NyDbAbstractViewTableRecord(NyDbAbstractViewTableRecordImpl* impl)
    : NyDbSymbolTableRecord(impl)
{
}

NyDbAbstractViewTableRecordImpl* NyDbAbstractViewTableRecord::viewImpl() const
{
  return static_cast<NyDbAbstractViewTableRecordImpl*>(impl());
}

NyGePoint2d NyDbAbstractViewTableRecord::centerPoint() const
{
  assertReadEnabled();
  return viewImpl()->m_centerPoint;
}

void NyDbAbstractViewTableRecord::setCenterPoint(const NyGePoint2d& point)
{
  assertWriteEnabled();
  viewImpl()->m_centerPoint = point;
}

double NyDbAbstractViewTableRecord::height() const
{
  assertReadEnabled();
  return viewImpl()->m_height;
}

void NyDbAbstractViewTableRecord::setHeight(double height)
{
  if (height < 0.0) throw NyError(eInvalidInput);
  assertWriteEnabled();
  viewImpl()->m_height = height;
}

double NyDbAbstractViewTableRecord::width() const
{
  assertReadEnabled();
  return viewImpl()->m_width;
}

void NyDbAbstractViewTableRecord::setWidth(double width)
{
  if (width < 0.0) throw NyError(eInvalidInput);
  assertWriteEnabled();
  viewImpl()->m_width = width;
}

NyGePoint3d NyDbAbstractViewTableRecord::target() const
{
  assertReadEnabled();
  return viewImpl()->m_target;
}

void NyDbAbstractViewTableRecord::setTarget(const NyGePoint3d& target)
{
  assertWriteEnabled();
  viewImpl()->m_target = target;
}

NyGeVector3d NyDbAbstractViewTableRecord::viewDirection() const
{
  assertReadEnabled();
  return viewImpl()->m_viewDirection;
}

void NyDbAbstractViewTableRecord::setViewDirection(const NyGeVector3d& direction)
{
  assertWriteEnabled();
  viewImpl()->m_viewDirection = direction;
}

double NyDbAbstractViewTableRecord::viewTwist() const
{
  assertReadEnabled();
  return viewImpl()->m_viewTwist;
}

void NyDbAbstractViewTableRecord::setViewTwist(double angle)
{
  assertWriteEnabled();
  viewImpl()->m_viewTwist = angle;
}

double NyDbAbstractViewTableRecord::lensLength() const
{
  assertReadEnabled();
  return viewImpl()->m_lensLength;
}

void NyDbAbstractViewTableRecord::setLensLength(double length)
{
  assertWriteEnabled();
  viewImpl()->m_lensLength = length;
}

double NyDbAbstractViewTableRecord::frontClipDistance() const
{
  assertReadEnabled();
  return viewImpl()->m_frontClipDistance;
}

void NyDbAbstractViewTableRecord::setFrontClipDistance(double distance)
{
  assertWriteEnabled();
  viewImpl()->m_frontClipDistance = distance;
}

double NyDbAbstractViewTableRecord::backClipDistance() const
{
  assertReadEnabled();
  return viewImpl()->m_backClipDistance;
}

void NyDbAbstractViewTableRecord::setBackClipDistance(double distance)
{
  assertWriteEnabled();
  viewImpl()->m_backClipDistance = distance;
}

namespace
{
bool modeBit(const NyDbAbstractViewTableRecord* record, NyUInt8 bit)
{
  record->assertReadEnabled();
  return (record->viewImpl()->m_viewMode & bit) != 0;
}

void setModeBit(NyDbAbstractViewTableRecord* record, NyUInt8 bit, bool on)
{
  record->assertWriteEnabled();
  NyUInt8& mode = record->viewImpl()->m_viewMode;
  mode = static_cast<NyUInt8>(on ? (mode | bit) : (mode & ~bit));
}

bool insideUnitSquare(const NyGePoint2d& p)
{
  return p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0;
}
} // namespace

bool NyDbAbstractViewTableRecord::perspectiveEnabled() const
{
  return modeBit(this, NyDbAbstractViewTableRecordImpl::kPerspective);
}

void NyDbAbstractViewTableRecord::setPerspectiveEnabled(bool enabled)
{
  setModeBit(this, NyDbAbstractViewTableRecordImpl::kPerspective, enabled);
}

bool NyDbAbstractViewTableRecord::frontClipEnabled() const
{
  return modeBit(this, NyDbAbstractViewTableRecordImpl::kFrontClip);
}

void NyDbAbstractViewTableRecord::setFrontClipEnabled(bool enabled)
{
  setModeBit(this, NyDbAbstractViewTableRecordImpl::kFrontClip, enabled);
}

bool NyDbAbstractViewTableRecord::backClipEnabled() const
{
  return modeBit(this, NyDbAbstractViewTableRecordImpl::kBackClip);
}

void NyDbAbstractViewTableRecord::setBackClipEnabled(bool enabled)
{
  setModeBit(this, NyDbAbstractViewTableRecordImpl::kBackClip, enabled);
}

bool NyDbAbstractViewTableRecord::frontClipAtEye() const
{
  return modeBit(this, NyDbAbstractViewTableRecordImpl::kFrontClipAtEye);
}

void NyDbAbstractViewTableRecord::setFrontClipAtEye(bool atEye)
{
  setModeBit(this, NyDbAbstractViewTableRecordImpl::kFrontClipAtEye, atEye);
}

int NyDbAbstractViewTableRecord::renderMode() const
{
  assertReadEnabled();
  return viewImpl()->m_renderMode;
}

void NyDbAbstractViewTableRecord::setRenderMode(int mode)
{
  assertWriteEnabled();
  viewImpl()->m_renderMode = static_cast<NyUInt8>(mode >= 0 && mode <= 6 ? mode : 0);
}

void NyDbAbstractViewTableRecord::getUcs(NyGePoint3d& origin, NyGeVector3d& xAxis,
                                         NyGeVector3d& yAxis) const
{
  assertReadEnabled();
  origin = viewImpl()->m_ucsOrigin;
  xAxis = viewImpl()->m_ucsXAxis;
  yAxis = viewImpl()->m_ucsYAxis;
}

void NyDbAbstractViewTableRecord::setUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                                         const NyGeVector3d& yAxis)
{
  if (xAxis.isZeroLength() || yAxis.isZeroLength()) throw NyError(eInvalidInput);
  assertWriteEnabled();
  NyDbAbstractViewTableRecordImpl* view = viewImpl();
  view->m_ucsOrigin = origin;
  view->m_ucsXAxis = xAxis.normal();
  view->m_ucsYAxis = yAxis.normal();
  view->m_ucsSaved = true;
}

double NyDbAbstractViewTableRecord::elevation() const
{
  assertReadEnabled();
  return viewImpl()->m_elevation;
}

void NyDbAbstractViewTableRecord::setElevation(double elevation)
{
  assertWriteEnabled();
  viewImpl()->m_elevation = elevation;
}

void NyDbAbstractViewTableRecordImpl::dwgInViewData(NyDbDwgFiler* filer)
{
  const int version = filer->dwgVersion();
  m_centerPoint = filer->rdPoint2d();
  m_target = filer->rdPoint3d();
  m_viewDirection = filer->rdVector3d();
  m_viewTwist = filer->rdDouble();
  m_lensLength = filer->rdDouble();
  m_frontClipDistance = filer->rdDouble();
  m_backClipDistance = filer->rdDouble();
  NyUInt8 mode = static_cast<NyUInt8>(m_viewMode & kUcsFollow);
  if (filer->rdBool()) mode |= kPerspective;
  if (filer->rdBool()) mode |= kFrontClip;
  if (filer->rdBool()) mode |= kBackClip;
  if (filer->rdBool()) mode |= kFrontClipAtEye;
  m_viewMode = mode;
  m_renderMode = 0;
  if (version > NyDb::kDHL_1014) m_renderMode = filer->rdUInt8();
  if (version <= NyDb::kDHL_1800) return;
  m_backgroundId = filer->rdSoftPointerId();
  m_visualStyleId = filer->rdHardPointerId();
  m_defaultLightingOn = filer->rdBool();
  m_defaultLightingType = filer->rdUInt8();
  m_brightness = filer->rdDouble();
  m_contrast = filer->rdDouble();
  m_ambientLightColor.dwgIn(filer);
  m_sunId = filer->rdHardOwnershipId();
}

void NyDbAbstractViewTableRecordImpl::dwgOutViewData(NyDbDwgFiler* filer) const
{
  const int version = filer->dwgVersion();
  filer->wrPoint2d(m_centerPoint);
  filer->wrPoint3d(m_target);
  filer->wrVector3d(m_viewDirection);
  filer->wrDouble(m_viewTwist);
  filer->wrDouble(m_lensLength);
  filer->wrDouble(m_frontClipDistance);
  filer->wrDouble(m_backClipDistance);
  filer->wrBool((m_viewMode & kPerspective) != 0);
  filer->wrBool((m_viewMode & kFrontClip) != 0);
  filer->wrBool((m_viewMode & kBackClip) != 0);
  filer->wrBool((m_viewMode & kFrontClipAtEye) != 0);
  if (version > NyDb::kDHL_1014) filer->wrUInt8(m_renderMode);
  if (version <= NyDb::kDHL_1800) return;
  filer->wrSoftPointerId(m_backgroundId);
  filer->wrHardPointerId(m_visualStyleId);
  filer->wrBool(m_defaultLightingOn);
  filer->wrUInt8(m_defaultLightingType);
  filer->wrDouble(m_brightness);
  filer->wrDouble(m_contrast);
  m_ambientLightColor.dwgOut(filer);
  filer->wrHardOwnershipId(m_sunId);
}

NyResult NyDbAbstractViewTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbSymbolTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbAbstractViewTableRecordImpl* view = viewImpl();
  view->m_height = filer->rdDouble();
  view->m_width = filer->rdDouble();
  view->dwgInViewData(filer);
  return eOk;
}

void NyDbAbstractViewTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbSymbolTableRecord::dwgOutFields(filer);
  const NyDbAbstractViewTableRecordImpl* view = viewImpl();
  filer->wrDouble(view->m_height);
  filer->wrDouble(view->m_width);
  view->dwgOutViewData(filer);
}

// ----- named view -----

NyDbViewTableRecord::NyDbViewTableRecord()
    : NyDbAbstractViewTableRecord(new NyDbViewTableRecordImpl())
{
}

NyDbViewTableRecordImpl* NyDbViewTableRecord::namedViewImpl() const
{
  return static_cast<NyDbViewTableRecordImpl*>(impl());
}

bool NyDbViewTableRecord::isPaperspaceView() const
{
  assertReadEnabled();
  return namedViewImpl()->flag(kClassFlag1);
}

void NyDbViewTableRecord::setIsPaperspaceView(bool paperSpace)
{
  assertWriteEnabled();
  namedViewImpl()->setFlag(kClassFlag1, paperSpace);
}

bool NyDbViewTableRecord::isUcsAssociatedToView() const
{
  assertReadEnabled();
  return namedViewImpl()->m_ucsSaved;
}

void NyDbViewTableRecord::disassociateUcsFromView()
{
  assertWriteEnabled();
  namedViewImpl()->m_ucsSaved = false;
}

bool NyDbViewTableRecord::isCameraPlottable() const
{
  assertReadEnabled();
  return namedViewImpl()->m_cameraPlottable;
}

void NyDbViewTableRecord::setIsCameraPlottable(bool plottable)
{
  assertWriteEnabled();
  namedViewImpl()->m_cameraPlottable = plottable;
}

NyString NyDbViewTableRecord::categoryName() const
{
  assertReadEnabled();
  return namedViewImpl()->m_categoryName;
}

void NyDbViewTableRecord::setCategoryName(const NyString& name)
{
  assertWriteEnabled();
  namedViewImpl()->m_categoryName = name;
}

NyResult NyDbViewTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbAbstractViewTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbViewTableRecordImpl* view = namedViewImpl();
  const int version = filer->dwgVersion();
  view->setFlag(kClassFlag1, filer->rdBool());
  if (version <= NyDb::kDHL_1014) return eOk;
  view->m_ucsSaved = filer->rdBool();
  if (view->m_ucsSaved)
  {
    view->m_ucsOrigin = filer->rdPoint3d();
    view->m_ucsXAxis = filer->rdVector3d();
    view->m_ucsYAxis = filer->rdVector3d();
    view->m_elevation = filer->rdDouble();
    view->m_orthoUcsType = filer->rdInt16();
    view->m_namedUcsId = filer->rdHardPointerId();
    view->m_baseUcsId = filer->rdHardPointerId();
  }
  if (version <= NyDb::kDHL_1800) return eOk;
  view->m_cameraPlottable = filer->rdBool();
  view->m_liveSectionId = filer->rdSoftPointerId();
  // Files keep the category in the view's xrecords; in-memory copies carry it here.
  if (filer->filerType() != NyDb::kFileFiler) view->m_categoryName = filer->rdString();
  return eOk;
}

void NyDbViewTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbAbstractViewTableRecord::dwgOutFields(filer);
  const NyDbViewTableRecordImpl* view = namedViewImpl();
  const int version = filer->dwgVersion();
  filer->wrBool(view->flag(kClassFlag1));
  if (version <= NyDb::kDHL_1014) return;
  filer->wrBool(view->m_ucsSaved);
  if (view->m_ucsSaved)
  {
    filer->wrPoint3d(view->m_ucsOrigin);
    filer->wrVector3d(view->m_ucsXAxis);
    filer->wrVector3d(view->m_ucsYAxis);
    filer->wrDouble(view->m_elevation);
    filer->wrInt16(static_cast<NyInt16>(view->m_orthoUcsType));
    filer->wrHardPointerId(view->m_namedUcsId);
    filer->wrHardPointerId(view->m_baseUcsId);
  }
  if (version <= NyDb::kDHL_1800) return;
  filer->wrBool(view->m_cameraPlottable);
  filer->wrSoftPointerId(view->m_liveSectionId);
  if (filer->filerType() != NyDb::kFileFiler) filer->wrString(view->m_categoryName);
}

NyResult NyDbViewTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbAbstractViewTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbViewTableRecord")) return eOk;
  NyDbViewTableRecordImpl* view = namedViewImpl();
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      view->setNameRaw(name);
      break;
    }
    case 70:
      view->setFlags(static_cast<NyUInt8>(filer->rdInt16() & 0xFF));
      break;
    case 40:
      view->m_height = filer->rdDouble();
      break;
    case 10:
      filer->rdPoint2d(view->m_centerPoint);
      break;
    case 41:
      view->m_width = filer->rdDouble();
      break;
    case 11:
      filer->rdVector3d(view->m_viewDirection);
      break;
    case 12:
      filer->rdPoint3d(view->m_target);
      break;
    case 42:
      view->m_lensLength = filer->rdDouble();
      break;
    case 43:
      view->m_frontClipDistance = filer->rdDouble();
      break;
    case 44:
      view->m_backClipDistance = filer->rdDouble();
      break;
    case 50:
      view->m_viewTwist = filer->rdAngle();
      break;
    case 71:
      view->m_viewMode = static_cast<NyUInt8>(filer->rdInt16() & 0xFF);
      break;
    case 281:
      view->m_renderMode = static_cast<NyUInt8>(filer->rdInt8());
      break;
    case 72:
      view->m_ucsSaved = filer->rdInt16() == 1;
      break;
    case 73:
      view->m_cameraPlottable = filer->rdInt16() == 1;
      break;
    case 110:
      filer->rdPoint3d(view->m_ucsOrigin);
      break;
    case 111:
      filer->rdVector3d(view->m_ucsXAxis);
      break;
    case 112:
      filer->rdVector3d(view->m_ucsYAxis);
      break;
    case 146:
      view->m_elevation = filer->rdDouble();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbViewTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  const NyDbViewTableRecordImpl* view = namedViewImpl();
  filer->wrDouble(40, view->m_height);
  filer->wrPoint2d(10, view->m_centerPoint);
  filer->wrDouble(41, view->m_width);
  filer->wrVector3d(11, view->m_viewDirection);
  filer->wrPoint3d(12, view->m_target);
  filer->wrDouble(42, view->m_lensLength);
  filer->wrDouble(43, view->m_frontClipDistance);
  filer->wrDouble(44, view->m_backClipDistance);
  filer->wrAngle(50, view->m_viewTwist);
  filer->wrInt16(71, view->m_viewMode);
  if (filer->dwgVersion() <= NyDb::kDHL_1014) return;
  filer->wrInt8(281, static_cast<NyInt8>(view->m_renderMode));
  filer->wrInt16(72, view->m_ucsSaved ? 1 : 0);
  filer->wrInt16(73, view->m_cameraPlottable ? 1 : 0);
  if (!view->m_ucsSaved) return;
  filer->wrPoint3d(110, view->m_ucsOrigin);
  filer->wrVector3d(111, view->m_ucsXAxis);
  filer->wrVector3d(112, view->m_ucsYAxis);
  filer->wrDouble(146, view->m_elevation);
}

// ----- viewport record -----

NyDbViewportTableRecord::NyDbViewportTableRecord()
    : NyDbAbstractViewTableRecord(new NyDbViewportTableRecordImpl())
{
}

void NyDbViewportTableRecord::setDefaultParameters(bool metric)
{
  NyDbViewportTableRecordImpl* vp = viewportImpl();
  // The view shows the standard drawing area: an A4-high sheet in millimetres, or 9 inches;
  // the width keeps that area's aspect.
  vp->m_centerPoint =
      metric ? NyGePoint2d(344.1869158878504, 148.5) : NyGePoint2d(10.42990654205607, 4.5);
  vp->m_height = metric ? 297.0 : 9.0;
  vp->m_width = vp->m_height / 0.5068493151;
  // Metric drawings space snap and grid at 10 units, imperial ones at half a unit.
  const double spacing = metric ? 10.0 : 0.5;
  vp->m_snapIncrements = NyGeVector2d(spacing, spacing);
  vp->m_gridIncrements = NyGeVector2d(spacing, spacing);
  vp->m_upperRight = NyGePoint2d(1.0, 1.0);
  vp->m_snapAngle = 0.0;
  vp->m_snapPair = 0;
  vp->m_lensLength = 50.0;
  vp->m_circleSides = 100;
  vp->m_fastZooms = true;
  vp->m_iconEnabled = true;
  vp->m_iconAtOrigin = true;
  vp->m_gridEnabled = false;
  vp->m_snapEnabled = false;
  vp->m_isometricSnap = false;
  vp->m_ucsSaved = true;
  vp->m_ucsXAxis = NyGeVector3d(1.0, 0.0, 0.0);
  vp->m_ucsYAxis = NyGeVector3d(0.0, 1.0, 0.0);
  vp->m_viewDirection = NyGeVector3d(0.0, 0.0, 1.0);
}

NyDbViewportTableRecordImpl* NyDbViewportTableRecord::viewportImpl() const
{
  return static_cast<NyDbViewportTableRecordImpl*>(impl());
}

NyGePoint2d NyDbViewportTableRecord::lowerLeftCorner() const
{
  assertReadEnabled();
  return viewportImpl()->m_lowerLeft;
}

void NyDbViewportTableRecord::setLowerLeftCorner(const NyGePoint2d& corner)
{
  if (!insideUnitSquare(corner)) throw NyError(eInvalidInput);
  assertWriteEnabled();
  viewportImpl()->m_lowerLeft = corner;
}

NyGePoint2d NyDbViewportTableRecord::upperRightCorner() const
{
  assertReadEnabled();
  return viewportImpl()->m_upperRight;
}

void NyDbViewportTableRecord::setUpperRightCorner(const NyGePoint2d& corner)
{
  if (!insideUnitSquare(corner)) throw NyError(eInvalidInput);
  assertWriteEnabled();
  viewportImpl()->m_upperRight = corner;
}

bool NyDbViewportTableRecord::ucsFollowMode() const
{
  return modeBit(this, NyDbAbstractViewTableRecordImpl::kUcsFollow);
}

void NyDbViewportTableRecord::setUcsFollowMode(bool follow)
{
  setModeBit(this, NyDbAbstractViewTableRecordImpl::kUcsFollow, follow);
}

NyUInt16 NyDbViewportTableRecord::circleSides() const
{
  assertReadEnabled();
  return viewportImpl()->m_circleSides;
}

void NyDbViewportTableRecord::setCircleSides(NyUInt16 sides)
{
  assertWriteEnabled();
  viewportImpl()->m_circleSides = sides;
}

bool NyDbViewportTableRecord::gridEnabled() const
{
  assertReadEnabled();
  return viewportImpl()->m_gridEnabled;
}

void NyDbViewportTableRecord::setGridEnabled(bool enabled)
{
  assertWriteEnabled();
  viewportImpl()->m_gridEnabled = enabled;
}

NyGeVector2d NyDbViewportTableRecord::gridIncrements() const
{
  assertReadEnabled();
  return viewportImpl()->m_gridIncrements;
}

void NyDbViewportTableRecord::setGridIncrements(const NyGeVector2d& increments)
{
  assertWriteEnabled();
  viewportImpl()->m_gridIncrements = increments;
}

bool NyDbViewportTableRecord::snapEnabled() const
{
  assertReadEnabled();
  return viewportImpl()->m_snapEnabled;
}

void NyDbViewportTableRecord::setSnapEnabled(bool enabled)
{
  assertWriteEnabled();
  viewportImpl()->m_snapEnabled = enabled;
}

NyGeVector2d NyDbViewportTableRecord::snapIncrements() const
{
  assertReadEnabled();
  return viewportImpl()->m_snapIncrements;
}

void NyDbViewportTableRecord::setSnapIncrements(const NyGeVector2d& increments)
{
  assertWriteEnabled();
  viewportImpl()->m_snapIncrements = increments;
}

NyGePoint2d NyDbViewportTableRecord::snapBase() const
{
  assertReadEnabled();
  return viewportImpl()->m_snapBase;
}

void NyDbViewportTableRecord::setSnapBase(const NyGePoint2d& base)
{
  assertWriteEnabled();
  viewportImpl()->m_snapBase = base;
}

double NyDbViewportTableRecord::snapAngle() const
{
  assertReadEnabled();
  return viewportImpl()->m_snapAngle;
}

void NyDbViewportTableRecord::setSnapAngle(double angle)
{
  assertWriteEnabled();
  viewportImpl()->m_snapAngle = angle;
}

bool NyDbViewportTableRecord::iconEnabled() const
{
  assertReadEnabled();
  return viewportImpl()->m_iconEnabled;
}

void NyDbViewportTableRecord::setIconEnabled(bool enabled)
{
  assertWriteEnabled();
  viewportImpl()->m_iconEnabled = enabled;
}

bool NyDbViewportTableRecord::isUcsSavedWithViewport() const
{
  assertReadEnabled();
  return viewportImpl()->m_ucsSaved;
}

void NyDbViewportTableRecord::setUcsPerViewport(bool saved)
{
  assertWriteEnabled();
  viewportImpl()->m_ucsSaved = saved;
}

namespace
{
// Corners outside (0,0)..(1,1) or in the wrong order become (0,0) and (1,1); a recovering load
// reports them.
void checkViewportCorners(NyDbViewportTableRecord* record, NyDbViewportTableRecordImpl* vp,
                          NyDbFilerController* controller)
{
  const NyGePoint2d& low = vp->m_lowerLeft;
  const NyGePoint2d& high = vp->m_upperRight;
  auto unit = [](double value) { return value >= 0.0 && value <= 1.0; };
  if (unit(low.x) && unit(low.y) && unit(high.x) && unit(high.y) && low.x < high.x &&
      low.y < high.y)
    return;
  if (NyAuditInfo* audit = controller ? controller->auditInfo() : nullptr)
  {
    NyDbDatabase* db = vp->m_pDatabase;
    audit->errorsFound(1);
    audit->errorsFixed(1);
    audit->printError(record, nyDbHostMessage(db, 642, low.x, low.y, high.x, high.y),
                      nyDbHostMessage(db, 643), nyDbHostMessage(db, 644));
  }
  vp->m_lowerLeft = NyGePoint2d(0.0, 0.0);
  vp->m_upperRight = NyGePoint2d(1.0, 1.0);
}
} // namespace

NyResult NyDbViewportTableRecord::dwgInFields(NyDbDwgFiler* filer)
{
  NyResult result = NyDbAbstractViewTableRecord::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbViewportTableRecordImpl* vp = viewportImpl();
  const int version = filer->dwgVersion();
  vp->m_lowerLeft = filer->rdPoint2d();
  vp->m_upperRight = filer->rdPoint2d();
  const bool follow = filer->rdBool();
  vp->m_viewMode =
      static_cast<NyUInt8>((vp->m_viewMode & ~NyDbAbstractViewTableRecordImpl::kUcsFollow) |
                           (follow ? NyDbAbstractViewTableRecordImpl::kUcsFollow : 0));
  vp->m_circleSides = static_cast<NyUInt16>(filer->rdInt16());
  vp->m_fastZooms = filer->rdBool();
  vp->m_iconEnabled = filer->rdBool();
  vp->m_iconAtOrigin = filer->rdBool();
  vp->m_gridEnabled = filer->rdBool();
  const NyGePoint2d grid = filer->rdPoint2d();
  vp->m_gridIncrements = NyGeVector2d(grid.x, grid.y);
  vp->m_snapEnabled = filer->rdBool();
  vp->m_isometricSnap = filer->rdBool();
  vp->m_snapPair = filer->rdInt16();
  if (version != NyDb::kDHL_2100a)
  {
    vp->m_snapAngle = filer->rdDouble();
    vp->m_snapBase = filer->rdPoint2d();
  }
  const NyGePoint2d snap = filer->rdPoint2d();
  vp->m_snapIncrements = NyGeVector2d(snap.x, snap.y);
  if (version > NyDb::kDHL_1014)
  {
    vp->m_ucsIconBit2 = filer->rdBool();
    vp->m_ucsSaved = filer->rdBool();
    vp->m_ucsOrigin = filer->rdPoint3d();
    vp->m_ucsXAxis = filer->rdVector3d();
    vp->m_ucsYAxis = filer->rdVector3d();
    vp->m_elevation = filer->rdDouble();
    vp->m_orthoUcsType = filer->rdInt16();
    vp->m_namedUcsId = filer->rdHardPointerId();
    vp->m_baseUcsId = filer->rdHardPointerId();
  }
  checkViewportCorners(this, vp, filer->controller());
  if (version > NyDb::kDHL_1800)
  {
    vp->m_gridFlags = filer->rdInt16();
    vp->m_gridMajor = filer->rdInt16();
  }
  if (filer->filerType() == NyDb::kPageFiler)
    vp->m_attachedGsView = static_cast<NyUInt64>(reinterpret_cast<uintptr_t>(filer->rdAddress()));
  return eOk;
}

void NyDbViewportTableRecord::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbAbstractViewTableRecord::dwgOutFields(filer);
  const NyDbViewportTableRecordImpl* vp = viewportImpl();
  const int version = filer->dwgVersion();
  filer->wrPoint2d(vp->m_lowerLeft);
  filer->wrPoint2d(vp->m_upperRight);
  filer->wrBool((vp->m_viewMode & NyDbAbstractViewTableRecordImpl::kUcsFollow) != 0);
  filer->wrInt16(static_cast<NyInt16>(vp->m_circleSides));
  filer->wrBool(vp->m_fastZooms);
  filer->wrBool(vp->m_iconEnabled);
  filer->wrBool(vp->m_iconAtOrigin);
  filer->wrBool(vp->m_gridEnabled);
  filer->wrPoint2d(NyGePoint2d(vp->m_gridIncrements.x, vp->m_gridIncrements.y));
  filer->wrBool(vp->m_snapEnabled);
  filer->wrBool(vp->m_isometricSnap);
  filer->wrInt16(vp->m_snapPair);
  if (version != NyDb::kDHL_2100a)
  {
    filer->wrDouble(vp->m_snapAngle);
    filer->wrPoint2d(vp->m_snapBase);
  }
  filer->wrPoint2d(NyGePoint2d(vp->m_snapIncrements.x, vp->m_snapIncrements.y));
  if (version > NyDb::kDHL_1014)
  {
    filer->wrBool(vp->m_ucsIconBit2);
    filer->wrBool(vp->m_ucsSaved);
    filer->wrPoint3d(vp->m_ucsOrigin);
    filer->wrVector3d(vp->m_ucsXAxis);
    filer->wrVector3d(vp->m_ucsYAxis);
    filer->wrDouble(vp->m_elevation);
    filer->wrInt16(static_cast<NyInt16>(vp->m_orthoUcsType));
    filer->wrHardPointerId(vp->m_namedUcsId);
    filer->wrHardPointerId(vp->m_baseUcsId);
  }
  if (version > NyDb::kDHL_1800)
  {
    filer->wrInt16(vp->m_gridFlags);
    filer->wrInt16(vp->m_gridMajor);
  }
  if (filer->filerType() == NyDb::kPageFiler)
    filer->wrAddress(reinterpret_cast<const void*>(static_cast<uintptr_t>(vp->m_attachedGsView)));
}

NyResult NyDbViewportTableRecord::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbAbstractViewTableRecord::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbViewportTableRecord")) return eOk;
  NyDbViewportTableRecordImpl* vp = viewportImpl();
  NyGePoint2d point;
  NyGeVector3d vector;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 2:
    {
      NyString name;
      filer->rdString(name);
      vp->setNameRaw(name);
      break;
    }
    case 10:
      filer->rdPoint2d(vp->m_lowerLeft);
      break;
    case 11:
      filer->rdPoint2d(vp->m_upperRight);
      break;
    case 12:
      filer->rdPoint2d(vp->m_centerPoint);
      break;
    case 13:
      filer->rdPoint2d(vp->m_snapBase);
      break;
    case 14:
      filer->rdPoint2d(point);
      vp->m_snapIncrements = NyGeVector2d(point.x, point.y);
      break;
    case 15:
      filer->rdPoint2d(point);
      vp->m_gridIncrements = NyGeVector2d(point.x, point.y);
      break;
    case 16:
      filer->rdVector3d(vp->m_viewDirection);
      break;
    case 17:
      filer->rdPoint3d(vp->m_target);
      break;
    case 40:
      vp->m_height = filer->rdDouble();
      break;
    case 41:
      vp->m_width = filer->rdDouble() * vp->m_height;
      break;
    case 42:
      vp->m_lensLength = filer->rdDouble();
      break;
    case 43:
      vp->m_frontClipDistance = filer->rdDouble();
      break;
    case 44:
      vp->m_backClipDistance = filer->rdDouble();
      break;
    case 50:
      vp->m_snapAngle = filer->rdAngle();
      break;
    case 51:
      vp->m_viewTwist = filer->rdAngle();
      break;
    case 60:
      vp->m_gridFlags = filer->rdInt16();
      break;
    case 65:
      vp->m_ucsSaved = filer->rdInt16() == 1;
      break;
    case 70:
      vp->setFlags(static_cast<NyUInt8>(filer->rdInt16() & 0xFF));
      break;
    case 71:
      vp->m_viewMode = static_cast<NyUInt8>((filer->rdInt16() ^ 0x10) & 0xFF);
      break;
    case 72:
      vp->m_circleSides = static_cast<NyUInt16>(filer->rdInt16());
      break;
    case 73:
      vp->m_fastZooms = filer->rdInt16() == 1;
      break;
    case 74:
    {
      NyInt16 icon = filer->rdInt16();
      vp->m_iconEnabled = (icon & 1) != 0;
      vp->m_iconAtOrigin = (icon & 2) != 0;
      break;
    }
    case 75:
      vp->m_snapEnabled = filer->rdInt16() == 1;
      break;
    case 76:
      vp->m_gridEnabled = filer->rdInt16() == 1;
      break;
    case 77:
      vp->m_isometricSnap = filer->rdInt16() == 1;
      break;
    case 78:
      vp->m_snapPair = filer->rdInt16();
      break;
    case 281:
      vp->m_renderMode = static_cast<NyUInt8>(filer->rdInt8());
      break;
    case 110:
      filer->rdPoint3d(vp->m_ucsOrigin);
      break;
    case 111:
      filer->rdVector3d(vp->m_ucsXAxis);
      break;
    case 112:
      filer->rdVector3d(vp->m_ucsYAxis);
      break;
    case 146:
      vp->m_elevation = filer->rdDouble();
      break;
    default:
      break;
    }
  }
  return eOk;
}

void NyDbViewportTableRecord::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbSymbolTableRecord::dxfOutFields(filer);
  const NyDbViewportTableRecordImpl* vp = viewportImpl();
  filer->wrPoint2d(10, vp->m_lowerLeft);
  filer->wrPoint2d(11, vp->m_upperRight);
  filer->wrPoint2d(12, vp->m_centerPoint);
  filer->wrPoint2d(13, vp->m_snapBase);
  filer->wrPoint2d(14, NyGePoint2d(vp->m_snapIncrements.x, vp->m_snapIncrements.y));
  filer->wrPoint2d(15, NyGePoint2d(vp->m_gridIncrements.x, vp->m_gridIncrements.y));
  filer->wrVector3d(16, vp->m_viewDirection);
  filer->wrPoint3d(17, vp->m_target);
  filer->wrDouble(40, vp->m_height);
  // The width travels as its ratio to the height.
  filer->wrDouble(41, vp->m_height != 0.0 ? vp->m_width / vp->m_height : 1.0);
  filer->wrDouble(42, vp->m_lensLength);
  filer->wrDouble(43, vp->m_frontClipDistance);
  filer->wrDouble(44, vp->m_backClipDistance);
  filer->wrAngle(50, vp->m_snapAngle);
  filer->wrAngle(51, vp->m_viewTwist);
  filer->wrInt16(71, static_cast<NyInt16>(vp->m_viewMode ^ 0x10));
  filer->wrInt16(72, static_cast<NyInt16>(vp->m_circleSides));
  filer->wrInt16(73, vp->m_fastZooms ? 1 : 0);
  filer->wrInt16(74,
                 static_cast<NyInt16>((vp->m_iconEnabled ? 1 : 0) | (vp->m_iconAtOrigin ? 2 : 0)));
  filer->wrInt16(75, vp->m_snapEnabled ? 1 : 0);
  filer->wrInt16(76, vp->m_gridEnabled ? 1 : 0);
  filer->wrInt16(77, vp->m_isometricSnap ? 1 : 0);
  filer->wrInt16(78, vp->m_snapPair);
  if (filer->dwgVersion() > NyDb::kDHL_1014)
  {
    filer->wrInt8(281, static_cast<NyInt8>(vp->m_renderMode));
    filer->wrInt16(65, vp->m_ucsSaved ? 1 : 0);
    filer->wrPoint3d(110, vp->m_ucsOrigin);
    filer->wrVector3d(111, vp->m_ucsXAxis);
    filer->wrVector3d(112, vp->m_ucsYAxis);
    filer->wrDouble(146, vp->m_elevation);
  }
  if (filer->dwgVersion() > NyDb::kDHL_1800) filer->wrInt16(60, vp->m_gridFlags);
}

// ----- tables -----

NyDbViewTable::NyDbViewTable() : NyDbSymbolTable(new NyDbViewTableImpl()) {}

bool NyDbViewTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbViewTableRecord::desc());
}

NyDbViewportTable::NyDbViewportTable() : NyDbSymbolTable(new NyDbViewportTableImpl()) {}

bool NyDbViewportTableImpl::isValidRecordClass(const NyRxClass* cls) const
{
  return cls && cls->isDerivedFrom(NyDbViewportTableRecord::desc());
}

NyDbObjectId NyDbViewportTable::add(NyDbSymbolTableRecord* record)
{
  if (!record) throw NyError(eNullObjectPointer);
  NyDbDatabase* db = isDBRO() ? database() : nullptr;
  if (!db) throw NyError(eNoDatabase);
  NyDbSymbolTableImpl* table = tableImpl();
  if (!table->isValidRecordClass(record->isA())) throw NyError(eNotThatKindOfClass);
  NyString name = record->getName();
  if (name.isEmpty()) throw NyError(eEmptyRecordName);
  assertWriteEnabled(true, true);
  size_t position = 0;
  table->find(name, position);
  NyDbObjectId id = record->isDBRO() ? record->objectId() : NyDbObjectId();
  if (id.isNull())
    id = db->addNyDbObject(record, objectId());
  else
    record->setOwnerId(objectId());
  table->m_items.push_back(id);
  table->m_sortedIndex.insert(table->m_sortedIndex.begin() + static_cast<std::ptrdiff_t>(position),
                              static_cast<NyUInt32>(table->m_items.size() - 1));
  return id;
}

NyDbObjectId NyDbViewportTable::activeViewportId() const
{
  assertReadEnabled();
  for (const NyDbObjectId& id : tableImpl()->m_items)
  {
    if (id.isErased()) continue;
    if (nyDbCompareNames(NyDbSymbolTableImpl::keyOf(id), NyDbNames::kActive) == 0) return id;
  }
  return NyDbObjectId();
}
