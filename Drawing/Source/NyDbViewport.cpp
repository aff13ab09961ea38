// NyDbViewport: viewport properties, status switches, frozen layers and DWG filing.
#include "NyDbViewport.h"

#include "NyDbDwgClassMap.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeMatrix3d.h"
#include "NyAuditInfo.h"
#include "NyDb.h"
#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbUCSTableRecord.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbViewport, NyDbEntity, 34)

double nySafeDivide(double a, double b)
{
  if (a == 0.0) return 0.0;
  if (b != 0.0)
  {
    int expA = 0;
    int expB = 0;
    std::frexp(a, &expA);
    std::frexp(b, &expB);
    if (expA - expB <= 996) return a / b;
  }
  return ((a < 0.0) != (b < 0.0)) ? -1e300 : 1e300;
}

namespace
{
const NyUInt32 kReadRound = 65535;

template <class Read>
void readIds(NyDbDwgFiler* filer, NyDbObjectIdArray& ids, bool skipDuplicates, Read read)
{
  const NyUInt32 count = static_cast<NyUInt32>(filer->rdInt32());
  if (filer->filerType() != NyDb::kFileFiler)
  {
    ids.setLogicalLength(count);
    for (NyUInt32 i = 0; i < count; ++i)
      ids[i] = read(filer);
    return;
  }
  // A file's count is not trusted: room grows one round at a time as ids arrive.
  ids.clear();
  NyUInt32 limit = 0;
  NyUInt32 done = 0;
  while (limit < count)
  {
    limit = count - limit > kReadRound ? limit + kReadRound : count;
    ids.reserve(limit);
    for (; done < limit; ++done)
    {
      const NyDbObjectId id = read(filer);
      if (id.isNull()) continue;
      if (skipDuplicates && ids.contains(id)) continue;
      ids.append(id);
    }
  }
}

template <class Write> void writeIds(NyDbDwgFiler* filer, const NyDbObjectIdArray& ids, Write write)
{
  if (filer->filerType() != NyDb::kFileFiler)
  {
    filer->wrInt32(static_cast<NyInt32>(ids.length()));
    for (const NyDbObjectId& id : ids)
      write(filer, id);
    return;
  }
  // In a file the references and the count go to different streams; the count follows.
  NyInt32 written = 0;
  for (const NyDbObjectId& id : ids)
  {
    if (id.isErased()) continue;
    write(filer, id);
    ++written;
  }
  filer->wrInt32(written);
}
} // namespace

void nyDbReadIdsSoft(NyDbDwgFiler* filer, NyDbObjectIdArray& ids, bool skipDuplicates)
{
  readIds(filer, ids, skipDuplicates, [](NyDbDwgFiler* f) { return f->rdSoftPointerId(); });
}

void nyDbReadIdsHard(NyDbDwgFiler* filer, NyDbObjectIdArray& ids, bool skipDuplicates)
{
  readIds(filer, ids, skipDuplicates, [](NyDbDwgFiler* f) { return f->rdHardPointerId(); });
}

void nyDbWriteIdsHard(NyDbDwgFiler* filer, const NyDbObjectIdArray& ids)
{
  writeIds(filer, ids, [](NyDbDwgFiler* f, const NyDbObjectId& id) { f->wrHardPointerId(id); });
}

void nyDbWriteIdsSoft(NyDbDwgFiler* filer, const NyDbObjectIdArray& ids)
{
  writeIds(filer, ids, [](NyDbDwgFiler* f, const NyDbObjectId& id) { f->wrSoftPointerId(id); });
}

NyDbViewport::NyDbViewport() : NyDbEntity(new NyDbViewportImpl()) {}

NyDbViewport::NyDbViewport(NyDbViewportImpl* impl) : NyDbEntity(impl) {}

namespace
{
const double kMinSize = 1e-50;
}

#define NY_DB_VIEWPORT_VALUE(Type, get, set, field)                                                \
  Type NyDbViewport::get() const                                                                   \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return viewportImpl()->field;                                                                  \
  }                                                                                                \
  void NyDbViewport::set(const Type& value)                                                        \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    viewportImpl()->field = value;                                                                 \
  }
NY_DB_VIEWPORT_VALUE(NyGePoint3d, getCenterPoint, setCenterPoint, m_centerPoint)
NY_DB_VIEWPORT_VALUE(NyGePoint2d, getViewCenter, setViewCenter, m_viewCenter)
NY_DB_VIEWPORT_VALUE(NyGePoint3d, getViewTarget, setViewTarget, m_viewTarget)
NY_DB_VIEWPORT_VALUE(NyGeVector3d, getViewDirection, setViewDirection, m_viewDirection)
NY_DB_VIEWPORT_VALUE(NyString, getPlotStyleSheet, setPlotStyleSheet, m_plotStyleSheet)
NY_DB_VIEWPORT_VALUE(NyDbObjectId, getBackgroundId, setBackgroundId, m_backgroundId)
NY_DB_VIEWPORT_VALUE(NyDbObjectId, getVisualStyleId, setVisualStyleId, m_visualStyleId)
NY_DB_VIEWPORT_VALUE(NyCmColor, getAmbientColor, setAmbientColor, m_ambientLightColor)
NY_DB_VIEWPORT_VALUE(NyGePoint2d, getSnapBasePoint, setSnapBasePoint, m_snapBasePoint)
NY_DB_VIEWPORT_VALUE(NyGeVector2d, getGridIncrement, setGridIncrement, m_gridIncrement)
#undef NY_DB_VIEWPORT_VALUE

#define NY_DB_VIEWPORT_NUMBER(Type, get, set, field, minimum)                                      \
  Type NyDbViewport::get() const                                                                   \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return viewportImpl()->field;                                                                  \
  }                                                                                                \
  void NyDbViewport::set(Type value)                                                               \
  {                                                                                                \
    if (value < minimum) throw NyError(eInvalidInput);                                             \
    assertWriteEnabled();                                                                          \
    viewportImpl()->field = value;                                                                 \
  }
NY_DB_VIEWPORT_NUMBER(double, getWidth, setWidth, m_width, kMinSize)
NY_DB_VIEWPORT_NUMBER(double, getHeight, setHeight, m_height, kMinSize)
NY_DB_VIEWPORT_NUMBER(double, getViewHeight, setViewHeight, m_viewHeight, kMinSize)
NY_DB_VIEWPORT_NUMBER(double, getLensLength, setLensLength, m_lensLength, -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(double, getTwistAngle, setTwistAngle, m_twistAngle, -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(NyUInt16, getCircleSides, setCircleSides, m_circleSides, 0)
NY_DB_VIEWPORT_NUMBER(double, getBrightness, setBrightness, m_brightness, -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(double, getContrast, setContrast, m_contrast, -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(NyUInt8, getDefaultLightingKind, setDefaultLightingKind,
                      m_defaultLightingType, 0)
NY_DB_VIEWPORT_NUMBER(NyInt16, getMajorGridFrequency, setMajorGridFrequency, m_gridMajor, -32768)
NY_DB_VIEWPORT_NUMBER(double, getFrontClipDistance, setFrontClipDistance, m_frontClipDistance,
                      -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(double, getBackClipDistance, setBackClipDistance, m_backClipDistance,
                      -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(double, getSnapAngle, setSnapAngle, m_snapAngle, -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(NyInt16, getSnapIsoPair, setSnapIsoPair, m_snapIsoPair, -32768)
NY_DB_VIEWPORT_NUMBER(double, getElevation, setElevation, m_elevation, -HUGE_VAL)
NY_DB_VIEWPORT_NUMBER(bool, getUcsPerViewportFlag, setUcsPerViewportFlag, m_ucsPerViewport, false)
NY_DB_VIEWPORT_NUMBER(NyUInt8, getRenderMode, setRenderMode, m_renderMode, 0)
#undef NY_DB_VIEWPORT_NUMBER

NyGeVector2d NyDbViewport::getSnapIncrement() const
{
  assertReadEnabled();
  return viewportImpl()->m_snapIncrement;
}

void NyDbViewport::setSnapIncrement(const NyGeVector2d& increment)
{
  if (increment.x < 1e-13 || increment.y < 1e-13) return;
  assertWriteEnabled();
  viewportImpl()->m_snapIncrement = increment;
}

NyDbObjectId NyDbViewport::getClipEntityId() const
{
  assertReadEnabled();
  return viewportImpl()->m_clipEntityId;
}

void NyDbViewport::setClipEntityId(const NyDbObjectId& id)
{
  if (getClipEntityId() == id) return;
  assertWriteEnabled();
  NyDbViewportImpl* vp = viewportImpl();
  const NyDbObjectId self = objectId();
  if (NyDbObjectPtr old = vp->m_clipEntityId.openObject(NyDb::kForWrite, true))
    if (!self.isNull()) old->removePersistentReactor(self);
  if (NyDbObjectPtr clip = id.openObject(NyDb::kForRead, true))
  {
    if (!self.isNull() && !clip->hasPersistentReactor(self))
    {
      clip->upgradeOpen();
      clip->addPersistentReactor(self);
    }
    if (NyDbEntity* entity = NyDbEntity::cast(clip.get())) nyFitViewportToClipEntity(this, entity);
  }
  vp->m_clipEntityId = id;
  vp->setStatusBit(NyDbViewportImpl::kNonRectClip, !id.isNull());
}

double NyDbViewport::getCustomScale() const
{
  assertReadEnabled();
  return nySafeDivide(viewportImpl()->m_height, viewportImpl()->m_viewHeight);
}

void NyDbViewport::setCustomScale(double scale)
{
  if (!(scale > 1e-10)) throw NyError(eInvalidInput);
  assertWriteEnabled();
  viewportImpl()->m_viewHeight = viewportImpl()->m_height / scale;
}

namespace
{
// Paper units per model unit of the standard scales k1_1 ... k1ft_1ft.
const double kStandardFactors[] = {
    1.0,         0.5,        0.25,       0.2,          0.125,       0.1,         0.0625,
    0.05,        1.0 / 30.0, 0.025,      0.02,         0.01,        2.0,         4.0,
    8.0,         10.0,       100.0,      1.0 / 1536.0, 1.0 / 768.0, 1.0 / 384.0, 1.0 / 192.0,
    1.0 / 128.0, 1.0 / 96.0, 1.0 / 64.0, 1.0 / 48.0,   1.0 / 32.0,  1.0 / 24.0,  1.0 / 16.0,
    1.0 / 12.0,  1.0 / 8.0,  1.0 / 4.0,  1.0 / 2.0,    1.0};
const int kFirstStandard = NyDbViewport::k1_1;
const int kLastStandard = NyDbViewport::k1ft_1ft;
} // namespace

NyDbViewport::StandardScaleType NyDbViewport::getStandardScale() const
{
  assertReadEnabled();
  const double factor = viewportImpl()->m_height / viewportImpl()->m_viewHeight;
  // The first match wins, so factors listed twice answer the metric-style name.
  for (int type = kFirstStandard; type <= kLastStandard; ++type)
    if (std::fabs(factor - kStandardFactors[type - kFirstStandard]) <= 1e-10)
      return static_cast<StandardScaleType>(type);
  return kCustomScale;
}

void NyDbViewport::setStandardScale(StandardScaleType type)
{
  assertWriteEnabled();
  if (type == kScaleToFit)
    nyZoomViewportToExtents(this);
  else if (type >= kFirstStandard && type <= kLastStandard)
    viewportImpl()->m_viewHeight =
        viewportImpl()->m_height / kStandardFactors[type - kFirstStandard];
  else if (type != kCustomScale)
    throw NyError(eInvalidInput);
}

void NyDbViewport::getUcs(NyGePoint3d& origin, NyGeVector3d& xAxis, NyGeVector3d& yAxis) const
{
  assertReadEnabled();
  origin = viewportImpl()->m_origin;
  xAxis = viewportImpl()->m_xAxis;
  yAxis = viewportImpl()->m_yAxis;
}

void NyDbViewport::setUcs(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                          const NyGeVector3d& yAxis)
{
  if (xAxis.isZeroLength() || yAxis.isZeroLength()) throw NyError(eInvalidAxis);
  const NyGeVector3d x = xAxis.normal();
  const NyGeVector3d y = yAxis.normal();
  if (!x.isPerpendicularTo(y)) throw NyError(eInvalidAxis);
  assertWriteEnabled();
  NyDbViewportImpl* vp = viewportImpl();
  vp->m_origin = origin;
  vp->m_xAxis = x;
  vp->m_yAxis = y;
  vp->m_namedUcsId.setNull();
  vp->m_baseUcsId.setNull();
  vp->m_orthographicType = 0;
}

void NyDbViewport::setUcs(const NyDbObjectId& ucsId)
{
  NyDbObjectPtr object = ucsId.safeOpenObject();
  NyDbUCSTableRecord* ucs = NyDbUCSTableRecord::cast(object.get());
  if (!ucs) throw NyError(eNotThatKindOfClass);
  setUcs(ucs->origin(), ucs->xAxis(), ucs->yAxis());
  viewportImpl()->m_namedUcsId = ucsId;
  viewportImpl()->m_baseUcsId.setNull();
}

void NyDbViewport::resetUcsToWorld()
{
  setUcs(NyGePoint3d(0, 0, 0), NyGeVector3d(1, 0, 0), NyGeVector3d(0, 1, 0));
}

NyDbObjectId NyDbViewport::getUcsNameId() const
{
  assertReadEnabled();
  return viewportImpl()->m_namedUcsId;
}

bool NyDbViewport::getOrthographicUcs(NyInt32& type, const NyDbDatabase* database) const
{
  assertReadEnabled();
  const NyDbViewportImpl* vp = viewportImpl();
  type = vp->m_orthographicType;
  if (type < 1 || type > 6) return false;
  const NyDbDatabase* db = isDBRO() || !database ? this->database() : database;
  if (!db) return false;
  const NyDbObjectId base = getNumber() < 2 ? db->getPUCSBASE() : db->getUCSBASE();
  return vp->m_baseUcsId == base;
}

NyDbObjectId nyDbSpaceBlockId(const NyDbDatabase* database, bool paperSpace)
{
  if (!database || database->getBlockTableId().isNull()) return NyDbObjectId();
  try
  {
    return paperSpace ? database->getPaperSpaceId() : database->getModelSpaceId();
  }
  catch (const NyError&)
  {
    return NyDbObjectId();
  }
}

NyDbObjectId nyDbWireframeVisualStyleId(NyDbDatabase* database)
{
  // A database still without its root dictionary has no styles to offer.
  if (!database || database->getNamedObjectsDictionaryId().isNull()) return NyDbObjectId();
  try
  {
    NyDbDictionaryPtr styles =
        NyDbDictionary::cast(database->getVisualStyleDictionaryId(true).openObject().get());
    return styles ? styles->getAt(L"2dWireframe") : NyDbObjectId();
  }
  catch (const NyError&)
  {
    return NyDbObjectId();
  }
}

void nyZoomViewportToExtents(NyDbViewport*)
{
  // Zooming needs the extents of what the viewport shows, which the abstract-view protocol
  // extension computes; without it the view stays as it is.
}

void nyFitViewportToClipEntity(NyDbViewport* viewport, const NyDbEntity* clipEntity)
{
  NyDbDatabase* db = viewport ? viewport->database() : nullptr;
  if (!db || !clipEntity || db->isAdjustmentDeferred()) return;
  NyGeExtents3d extents;
  if (clipEntity->getGeomExtents(extents) != eOk) return;
  const double dx = extents.maxPoint().x - extents.minPoint().x;
  const double dy = extents.maxPoint().y - extents.minPoint().y;
  if (std::fabs(dx) <= 1e-10 || std::fabs(dy) <= 1e-10) return;
  const NyGePoint3d c = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
  viewport->assertWriteEnabled();
  NyDbViewportImpl* vp = viewport->viewportImpl();
  const bool sameSize = std::fabs(dx - vp->m_width) <= 1e-6 && std::fabs(dy - vp->m_height) <= 1e-6;
  if (!vp->statusBit(NyDbViewportImpl::kPerspective) && !sameSize && vp->m_viewHeight > 0)
  {
    const bool noWidth = std::fabs(vp->m_width) <= 1e-10;
    const bool noHeight = std::fabs(vp->m_height) <= 1e-10;
    if (noWidth != noHeight) throw NyError(eInvalidInput);
    if (noWidth)
    {
      vp->m_height = dy;
      vp->m_width = dx;
    }
    // The field keeps its place on the paper: the view height scales with the rectangle's
    // height and the view centre (in display coordinates, whose axes are the view's right and
    // up directions) moves with the rectangle's centre.
    const double fieldHeight = vp->m_viewHeight / vp->m_height * dy;
    const NyGeVector3d offset = (c - vp->m_centerPoint) / dy * fieldHeight;
    vp->m_viewHeight = fieldHeight;
    vp->m_viewCenter = NyGePoint2d(vp->m_viewCenter.x + offset.x, vp->m_viewCenter.y + offset.y);
  }
  vp->m_centerPoint = c;
  vp->m_height = dy;
  vp->m_width = dx;
}

void NyDbViewport::subSetDatabaseDefaults(NyDbDatabase* database, bool)
{
  NyDbDatabase* db = database ? database : this->database();
  if (!db) throw NyError(eNoDatabase);
  NyDbViewportImpl* vp = viewportImpl();
  const double spacing = db->getMEASUREMENT() == 0 ? 0.5 : 10.0;
  vp->m_snapIncrement = NyGeVector2d(spacing, spacing);
  vp->m_gridIncrement = NyGeVector2d(spacing, spacing);
  if (vp->m_visualStyleId.isNull()) vp->m_visualStyleId = nyDbWireframeVisualStyleId(db);
}

NyUInt32 NyDbViewport::statusFlags() const
{
  assertReadEnabled();
  return viewportImpl()->m_statusFlags;
}

bool NyDbViewport::getStatusBit15() const
{
  assertReadEnabled();
  return viewportImpl()->statusBit(NyDbViewportImpl::kStatusBit15);
}

#define NY_DB_DEFINE_VIEWPORT_SWITCH(get, on, off, bit, inverted)                                  \
  bool NyDbViewport::get() const                                                                   \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return viewportImpl()->statusBit(NyDbViewportImpl::bit) != inverted;                           \
  }                                                                                                \
  void NyDbViewport::on()                                                                          \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    viewportImpl()->setStatusBit(NyDbViewportImpl::bit, !inverted);                                \
  }                                                                                                \
  void NyDbViewport::off()                                                                         \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    viewportImpl()->setStatusBit(NyDbViewportImpl::bit, inverted);                                 \
  }
NY_DB_VIEWPORT_SWITCHES(NY_DB_DEFINE_VIEWPORT_SWITCH)
#undef NY_DB_DEFINE_VIEWPORT_SWITCH

void NyDbViewport::freezeLayers(const NyDbObjectIdArray& layerIds)
{
  assertWriteEnabled();
  NyDbObjectIdArray& frozen = viewportImpl()->m_frozenLayers;
  frozen.reserve(frozen.length() + layerIds.length());
  for (const NyDbObjectId& id : layerIds)
    if (!frozen.contains(id)) frozen.append(id);
}

void NyDbViewport::thawLayers(const NyDbObjectIdArray& layerIds)
{
  assertWriteEnabled();
  for (const NyDbObjectId& id : layerIds)
    viewportImpl()->m_frozenLayers.remove(id);
}

void NyDbViewport::thawAllLayers()
{
  assertWriteEnabled();
  viewportImpl()->m_frozenLayers.clear();
}

bool NyDbViewport::isLayerFrozen(const NyDbObjectId& layerId) const
{
  assertReadEnabled();
  return viewportImpl()->m_frozenLayers.contains(layerId);
}

void NyDbViewport::getFrozenLayers(NyDbObjectIdArray& layerIds) const
{
  assertReadEnabled();
  const NyDbObjectIdArray& frozen = viewportImpl()->m_frozenLayers;
  layerIds.reserve(layerIds.length() + frozen.length());
  for (const NyDbObjectId& id : frozen)
    if (!id.isErased()) layerIds.append(id);
}

namespace
{
// Files before AC1018 name the viewport-entity header only for viewports of the current
// paper-space block.
NyDbObjectId headerReference(const NyDbViewport* viewport, const NyDbViewportImpl* vp)
{
  NyDbDatabase* database = viewport->database();
  if (!database || viewport->ownerId().isNull() ||
      viewport->ownerId() != database->dbImpl()->m_paperSpaceId)
    return NyDbObjectId();
  return vp->m_vxRecordId;
}
} // namespace

void NyDbViewport::dwgOutFields(NyDbDwgFiler* filer) const
{
  NyDbEntity::dwgOutFields(filer);
  const NyDbViewportImpl* vp = viewportImpl();
  const int version = filer->dwgVersion();
  filer->wrPoint3d(vp->m_centerPoint);
  filer->wrDouble(vp->m_width);
  filer->wrDouble(vp->m_height);
  if (version <= NyDb::kDHL_1014)
    filer->wrHardPointerId(headerReference(this, vp));
  else
  {
    filer->wrPoint3d(vp->m_viewTarget);
    filer->wrVector3d(vp->m_viewDirection);
    filer->wrDouble(vp->m_twistAngle);
    filer->wrDouble(vp->m_viewHeight);
    filer->wrDouble(vp->m_lensLength);
    filer->wrDouble(vp->m_frontClipDistance);
    filer->wrDouble(vp->m_backClipDistance);
    if (version != NyDb::kDHL_2100a) filer->wrDouble(vp->m_snapAngle);
    filer->wrPoint2d(vp->m_viewCenter);
    if (version != NyDb::kDHL_2100a) filer->wrPoint2d(vp->m_snapBasePoint);
    filer->wrVector2d(vp->m_snapIncrement);
    filer->wrVector2d(vp->m_gridIncrement);
    filer->wrInt16(static_cast<NyInt16>(vp->m_circleSides));
    if (version >= NyDb::kDHL_2100a) filer->wrInt16(vp->m_gridMajor);
    if (version <= NyDb::kDHL_1015)
      nyDbWriteIdsHard(filer, vp->m_frozenLayers);
    else
      nyDbWriteIdsSoft(filer, vp->m_frozenLayers);
    filer->wrHardPointerId(vp->m_clipEntityId);
    if (version <= NyDb::kDHL_1015) filer->wrHardPointerId(headerReference(this, vp));
    filer->wrHardPointerId(vp->m_namedUcsId);
    filer->wrHardPointerId(vp->m_baseUcsId);
    filer->wrInt32(static_cast<NyInt32>(vp->m_statusFlags));
    filer->wrString(vp->m_plotStyleSheet);
    filer->wrUInt8(vp->m_renderMode);
    filer->wrBool(vp->m_ucsIconAtOriginFlag);
    filer->wrBool(vp->m_ucsPerViewport);
    filer->wrPoint3d(vp->m_origin);
    filer->wrVector3d(vp->m_xAxis);
    filer->wrVector3d(vp->m_yAxis);
    filer->wrDouble(vp->m_elevation);
    filer->wrInt16(static_cast<NyInt16>(vp->m_orthographicType));
    if (version >= NyDb::kDHL_1800a) filer->wrInt16(vp->m_shadePlot);
    if (version >= NyDb::kDHL_2100a)
    {
      filer->wrSoftPointerId(vp->m_backgroundId);
      filer->wrHardPointerId(vp->m_visualStyleId);
      filer->wrSoftPointerId(vp->m_shadePlotId);
      filer->wrBool(vp->m_defaultLightingOn);
      filer->wrUInt8(vp->m_defaultLightingType);
      filer->wrDouble(vp->m_brightness);
      filer->wrDouble(vp->m_contrast);
      vp->m_ambientLightColor.dwgOut(filer);
      filer->wrHardOwnershipId(vp->m_sunId);
    }
  }
  if (filer->filerType() == NyDb::kPageFiler)
    filer->wrAddress(reinterpret_cast<const void*>(static_cast<uintptr_t>(vp->m_attachedGsView)));
}

NyResult NyDbViewport::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbViewportImpl* vp = viewportImpl();
  const int version = filer->dwgVersion();
  vp->m_centerPoint = filer->rdPoint3d();
  vp->m_width = filer->rdDouble();
  vp->m_height = filer->rdDouble();
  vp->m_frozenLayers.clear();
  if (version <= NyDb::kDHL_1014)
    vp->m_vxRecordId = filer->rdHardPointerId();
  else
  {
    vp->m_viewTarget = filer->rdPoint3d();
    vp->m_viewDirection = filer->rdVector3d();
    vp->m_twistAngle = filer->rdDouble();
    vp->m_viewHeight = filer->rdDouble();
    vp->m_lensLength = filer->rdDouble();
    vp->m_frontClipDistance = filer->rdDouble();
    vp->m_backClipDistance = filer->rdDouble();
    if (version != NyDb::kDHL_2100a) vp->m_snapAngle = filer->rdDouble();
    vp->m_viewCenter = filer->rdPoint2d();
    if (version != NyDb::kDHL_2100a) vp->m_snapBasePoint = filer->rdPoint2d();
    vp->m_snapIncrement = filer->rdVector2d();
    vp->m_gridIncrement = filer->rdVector2d();
    vp->m_circleSides = static_cast<NyUInt16>(filer->rdInt16());
    if (version >= NyDb::kDHL_2100a) vp->m_gridMajor = filer->rdInt16();
    // The reference kinds mirror the writer's.
    if (version <= NyDb::kDHL_1015)
      nyDbReadIdsHard(filer, vp->m_frozenLayers, false);
    else
      nyDbReadIdsSoft(filer, vp->m_frozenLayers, false);
    vp->m_clipEntityId = filer->rdHardPointerId();
    if (version <= NyDb::kDHL_1015) vp->m_vxRecordId = filer->rdHardPointerId();
    vp->m_namedUcsId = filer->rdHardPointerId();
    vp->m_baseUcsId = filer->rdHardPointerId();
    vp->m_statusFlags = static_cast<NyUInt32>(filer->rdInt32());
    vp->m_plotStyleSheet = filer->rdString();
    vp->m_renderMode = filer->rdUInt8();
    vp->m_ucsIconAtOriginFlag = filer->rdBool();
    vp->m_ucsPerViewport = filer->rdBool();
    vp->m_origin = filer->rdPoint3d();
    vp->m_xAxis = filer->rdVector3d();
    vp->m_yAxis = filer->rdVector3d();
    vp->m_elevation = filer->rdDouble();
    vp->m_orthographicType = filer->rdInt16();
    if (version >= NyDb::kDHL_1800a) vp->m_shadePlot = filer->rdInt16();
    if (version >= NyDb::kDHL_2100a)
    {
      vp->m_backgroundId = filer->rdSoftPointerId();
      vp->m_visualStyleId = filer->rdHardPointerId();
      vp->m_shadePlotId = filer->rdSoftPointerId();
      vp->m_defaultLightingOn = filer->rdBool();
      vp->m_defaultLightingType = filer->rdUInt8();
      vp->m_brightness = filer->rdDouble();
      vp->m_contrast = filer->rdDouble();
      vp->m_ambientLightColor.dwgIn(filer);
      vp->m_sunId = filer->rdHardOwnershipId();
    }
  }
  if (filer->filerType() == NyDb::kPageFiler)
    vp->m_attachedGsView = static_cast<NyUInt64>(reinterpret_cast<uintptr_t>(filer->rdAddress()));
  return eOk;
}

NyInt16 NyDbViewport::getShadePlotMode() const
{
  assertReadEnabled();
  return viewportImpl()->m_shadePlot;
}

void NyDbViewport::setShadePlotMode(NyInt16 mode)
{
  assertWriteEnabled();
  viewportImpl()->m_shadePlot = mode;
  viewportImpl()->setStatusBit(NyDbViewportImpl::kHiddenLinePlot, mode == 2);
}

NyDbObjectId NyDbViewport::getShadePlotId() const
{
  assertReadEnabled();
  return viewportImpl()->m_shadePlotId;
}

void NyDbViewport::setShadePlotModeAndId(NyInt16 mode, const NyDbObjectId& id)
{
  setShadePlotMode(mode);
  viewportImpl()->m_shadePlotId = id;
}

void NyDbViewport::attachSun(NyDbObject* sun)
{
  NyDbDatabase* db = database();
  if (!db) throw NyError(eNoDatabase);
  assertWriteEnabled();
  viewportImpl()->m_sunId = db->addNyDbObject(sun, objectId());
}

NyGsView* NyDbViewport::getGsView() const
{
  assertReadEnabled();
  return reinterpret_cast<NyGsView*>(static_cast<uintptr_t>(viewportImpl()->m_attachedGsView));
}

void NyDbViewport::setGsView(NyGsView* view)
{
  assertReadEnabled();
  viewportImpl()->m_attachedGsView = static_cast<NyUInt64>(reinterpret_cast<uintptr_t>(view));
}

NyDbObjectId NyDbViewport::getSunId() const
{
  assertReadEnabled();
  return viewportImpl()->m_sunId;
}

#define NY_DB_VIEWPORT_GRID_BIT(get, set, bit, inverted)                                           \
  bool NyDbViewport::get() const                                                                   \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return viewportImpl()->statusBit(NyDbViewportImpl::bit) != inverted;                           \
  }                                                                                                \
  void NyDbViewport::set(bool value)                                                               \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    viewportImpl()->setStatusBit(NyDbViewportImpl::bit, value != inverted);                        \
  }
NY_DB_VIEWPORT_GRID_BIT(getGridLimitedToLimits, setGridLimitedToLimits, kGridBeyondLimits, true)
NY_DB_VIEWPORT_GRID_BIT(getGridAdaptiveFlag, setGridAdaptiveFlag, kAdaptiveGrid, false)
NY_DB_VIEWPORT_GRID_BIT(getGridSubdivisionLimited, setGridSubdivisionLimited, kGridSubdivision,
                        true)
NY_DB_VIEWPORT_GRID_BIT(getGridFollowsWorkplane, setGridFollowsWorkplane, kGridFollowsWorkplane,
                        false)
#undef NY_DB_VIEWPORT_GRID_BIT

NyResult NyDbViewport::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyDbViewportImpl* vp = viewportImpl();
  NyGePoint3d centre = vp->m_centerPoint;
  centre.transformBy(xform);
  NyGeVector3d across(vp->m_width, 0, 0);
  NyGeVector3d up(0, vp->m_height, 0);
  across.transformBy(xform);
  up.transformBy(xform);
  const double width = across.length();
  const double height = up.length();
  if (std::fabs(width) <= 1e-10 || std::fabs(height) <= 1e-10) return eInvalidInput;
  vp->m_centerPoint = centre;
  vp->m_width = width;
  vp->m_height = height;
  return eOk;
}

NyResult NyDbViewport::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbViewportImpl* vp = viewportImpl();
  const NyGeVector3d half(vp->m_width / 2, vp->m_height / 2, 0);
  extents = NyGeExtents3d(vp->m_centerPoint - half, vp->m_centerPoint + half);
  return extents.isValidExtents() ? eOk : eNullExtents;
}

void NyDbViewport::audit(NyAuditInfo* auditInfo)
{
  NyDbViewportImpl* vp = viewportImpl();
  const bool fix = auditInfo->fixErrors();
  const NyString name(isA()->name());
  const NyString notPositive(L"Not >0");
  int errors = 0;
  auto report = [&](const NyString& value, const NyString& validation, const NyString& repair)
  {
    auditInfo->printError(name, value, validation, repair);
    ++errors;
  };
  auto format = [](const wchar_t* pattern, double value)
  {
    NyString text;
    text.format(pattern, value);
    return text;
  };
  if (fix) assertWriteEnabled();
  if (!(vp->m_width > 1e-10))
  {
    report(format(L"Width (%g)", vp->m_width), notPositive, format(L"Set to %g", 1.0));
    if (fix) vp->m_width = 1.0;
  }
  if (!(vp->m_height > 1e-10))
  {
    report(format(L"Height (%g)", vp->m_height), notPositive, format(L"Set to %g", 1.0));
    if (fix) vp->m_height = 1.0;
  }
  const NyDbDatabase* db = database();
  const double spacing = db && db->getMEASUREMENT() == 1 ? 10.0 : 0.5;
  if (!(vp->m_snapIncrement.x >= 1e-13))
  {
    const double repaired = vp->m_snapIncrement.y >= 1e-13 ? vp->m_snapIncrement.y : spacing;
    report(format(L"Snap X increment %g", vp->m_snapIncrement.x), notPositive,
           format(L"Set to %g", repaired));
    if (fix) vp->m_snapIncrement.x = repaired;
  }
  if (!(vp->m_snapIncrement.y >= 1e-13))
  {
    report(format(L"Snap Y increment %g", vp->m_snapIncrement.y), notPositive,
           format(L"Set to %g", vp->m_snapIncrement.x));
    if (fix) vp->m_snapIncrement.y = vp->m_snapIncrement.x;
  }
  // The sheet of a layout lies on layer "0".
  if (database() && isOverallViewport())
  {
    const NyDbObjectId zero = database()->getLayerZeroId();
    const NyDbObjectId layer = entityImpl()->m_layerId.isNull() ? zero : entityImpl()->m_layerId;
    if (layer != zero)
    {
      NyString value;
      value.format(L"Layer Id %ls", nyDbIdDescription(layer).c_str());
      const NyString repair(L"Set to default Layer \"0\"");
      report(value, repair, repair);
      if (fix) entityImpl()->m_layerId = zero;
    }
  }
  if (vp->m_ucsPerViewport && (vp->m_xAxis.isZeroLength() || vp->m_yAxis.isZeroLength()))
  {
    report(NyString(L"Viewport saved UCS"), NyString(L"Invalid"), NyString());
    if (fix)
    {
      if (!vp->m_xAxis.isZeroLength())
        vp->m_yAxis = vp->m_xAxis.perpVector();
      else if (vp->m_yAxis.isZeroLength())
      {
        vp->m_xAxis = NyGeVector3d(1, 0, 0);
        vp->m_yAxis = NyGeVector3d(0, 1, 0);
      }
      else
        vp->m_xAxis = vp->m_yAxis.perpVector();
    }
  }
  // Non-rectangular clipping without a usable clip entity is counted and switched off without a
  // report line.
  if (vp->statusBit(NyDbViewportImpl::kNonRectClip) && !vp->m_clipEntityId.isValid())
  {
    ++errors;
    if (fix) vp->setStatusBit(NyDbViewportImpl::kNonRectClip, false);
  }
  if (errors)
  {
    auditInfo->errorsFound(errors);
    if (fix) auditInfo->errorsFixed(errors);
  }
}

bool NyDbViewport::getDefaultLightingFlag() const
{
  assertReadEnabled();
  return viewportImpl()->m_defaultLightingOn;
}

void NyDbViewport::setDefaultLightingFlag(bool on)
{
  assertWriteEnabled();
  viewportImpl()->m_defaultLightingOn = on;
}
