// NyDbViewport DXF filing: the "AcDbViewport" groups of R13 and later files and the short R12 form.
#include "NyDbViewport.h"

#include "NyDb.h"
#include "NyDbDatabase.h"
#include "NyDbFiler.h"

namespace
{
// Older file versions that only DXF tells apart (not in NyDb::DwgVersion).
const int kVersion1004 = 11;
const int kVersion1006 = 13;
const int kVersion1010 = 17;

// A viewport of the current paper-space block read with 68 = 0 was switched off when saved.
void applyReadOffState(NyDbViewport* viewport, NyDbDxfFiler* filer)
{
  NyDbViewportImpl* vp = viewport->viewportImpl();
  NyDbDatabase* db = filer->database();
  if (filer->filerType() != NyDb::kFileFiler || vp->m_activeNumberRead != 0 || !db) return;
  if (!viewport->ownerId().isNull() && viewport->ownerId() == nyDbSpaceBlockId(db, true))
    vp->setStatusBit(NyDbViewportImpl::kViewportOff, true);
}
} // namespace

void NyDbViewport::dxfOutFields(NyDbDxfFiler* filer) const
{
  const int version = filer->dwgVersion();
  if (version <= kVersion1006) return;
  NyDbEntity::dxfOutFields(filer);
  const NyDbViewportImpl* vp = viewportImpl();
  filer->wrSubclassMarker(L"AcDbViewport");
  if (version <= NyDb::kDHL_1012) filer->wrInt16(68, getActiveNumber());
  filer->wrPoint3d(10, vp->m_centerPoint);
  filer->wrDouble(40, vp->m_width);
  filer->wrDouble(41, vp->m_height);
  if (version >= kVersion1010 && version <= NyDb::kDHL_1014)
    filer->wrInt16(68, getActiveNumber());
  else if (version >= NyDb::kDHL_1500)
    filer->wrInt16Opt(68, getActiveNumber(), 0);
  filer->wrInt16(69, getNumber());
  if (version < NyDb::kDHL_1500) return;
  filer->wrPoint2d(12, vp->m_viewCenter);
  filer->wrPoint2d(13, vp->m_snapBasePoint);
  filer->wrVector2d(14, vp->m_snapIncrement);
  filer->wrVector2d(15, vp->m_gridIncrement);
  filer->wrVector3d(16, vp->m_viewDirection);
  filer->wrPoint3d(17, vp->m_viewTarget);
  filer->wrDouble(42, vp->m_lensLength);
  filer->wrDouble(43, vp->m_frontClipDistance);
  filer->wrDouble(44, vp->m_backClipDistance);
  filer->wrDouble(45, vp->m_viewHeight);
  filer->wrAngle(50, vp->m_snapAngle);
  filer->wrAngle(51, vp->m_twistAngle);
  filer->wrInt16(72, static_cast<NyInt16>(vp->m_circleSides));
  const int frozenCode = version >= NyDb::kDHL_1800a ? 331 : 341;
  for (const NyDbObjectId& id : vp->m_frozenLayers)
    if (!id.isErased()) filer->wrObjectId(frozenCode, id);
  filer->wrInt32(90, static_cast<NyInt32>(vp->m_statusFlags));
  filer->wrObjectIdOpt(340, vp->m_clipEntityId);
  filer->wrString(1, vp->m_plotStyleSheet);
  filer->wrUInt8(281, vp->m_renderMode);
  filer->wrInt16(71, vp->m_ucsPerViewport ? 1 : 0);
  filer->wrInt16(74, vp->m_ucsIconAtOriginFlag ? 1 : 0);
  filer->wrPoint3d(110, vp->m_origin, 16);
  filer->wrVector3d(111, vp->m_xAxis, 16);
  filer->wrVector3d(112, vp->m_yAxis, 16);
  filer->wrObjectIdOpt(345, vp->m_namedUcsId);
  filer->wrObjectIdOpt(346, vp->m_baseUcsId);
  filer->wrInt16(79, static_cast<NyInt16>(vp->m_orthographicType));
  filer->wrDouble(146, vp->m_elevation, 16);
  if (version >= NyDb::kDHL_1800a) filer->wrInt16(170, vp->m_shadePlot);
  if (version < NyDb::kDHL_2100a) return;
  filer->wrInt16(61, vp->m_gridMajor);
  filer->wrObjectIdOpt(332, vp->m_backgroundId);
  filer->wrObjectIdOpt(333, vp->m_shadePlotId);
  filer->wrObjectIdOpt(348, vp->m_visualStyleId);
  filer->wrBool(292, vp->m_defaultLightingOn);
  filer->wrUInt8(282, vp->m_defaultLightingType);
  filer->wrDouble(141, vp->m_brightness);
  filer->wrDouble(142, vp->m_contrast);
  vp->m_ambientLightColor.dxfOut(filer, 1);
  filer->wrObjectIdOpt(361, vp->m_sunId);
}

NyResult NyDbViewport::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(L"AcDbViewport")) return eOk;
  NyDbViewportImpl* vp = viewportImpl();
  vp->m_frozenLayers.clear();
  vp->m_activeNumberRead = -1;
  vp->m_numberRead = -1;
  while (!filer->atEndOfSubclass())
  {
    switch (filer->nextItem())
    {
    case 10:
      filer->rdPoint3d(vp->m_centerPoint);
      break;
    case 12:
      filer->rdPoint2d(vp->m_viewCenter);
      break;
    case 13:
      filer->rdPoint2d(vp->m_snapBasePoint);
      break;
    case 14:
      filer->rdVector2d(vp->m_snapIncrement);
      break;
    case 15:
      filer->rdVector2d(vp->m_gridIncrement);
      break;
    case 16:
      filer->rdVector3d(vp->m_viewDirection);
      break;
    case 17:
      filer->rdPoint3d(vp->m_viewTarget);
      break;
    // The UCS groups are written above, so they are read back as well.
    case 110:
      filer->rdPoint3d(vp->m_origin);
      break;
    case 111:
      filer->rdVector3d(vp->m_xAxis);
      break;
    case 112:
      filer->rdVector3d(vp->m_yAxis);
      break;
    case 40:
      vp->m_width = filer->rdDouble();
      break;
    case 41:
      vp->m_height = filer->rdDouble();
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
    case 45:
      vp->m_viewHeight = filer->rdDouble();
      break;
    case 141:
      vp->m_brightness = filer->rdDouble();
      break;
    case 142:
      vp->m_contrast = filer->rdDouble();
      break;
    case 146:
      vp->m_elevation = filer->rdDouble();
      break;
    case 50:
      vp->m_snapAngle = filer->rdAngle();
      break;
    case 51:
      vp->m_twistAngle = filer->rdAngle();
      break;
    case 68:
      vp->m_activeNumberRead = filer->rdInt16();
      break;
    case 69:
      vp->m_numberRead = filer->rdInt16();
      break;
    case 72:
      vp->m_circleSides = static_cast<NyUInt16>(filer->rdInt16());
      break;
    case 79:
      vp->m_orthographicType = filer->rdInt16();
      break;
    case 170:
      vp->m_shadePlot = filer->rdInt16();
      break;
    case 61:
      vp->m_gridMajor = filer->rdInt16();
      break;
    case 71:
      vp->m_ucsPerViewport = filer->rdInt16() != 0;
      break;
    case 74:
      vp->m_ucsIconAtOriginFlag = filer->rdInt16() != 0;
      break;
    case 90:
      vp->m_statusFlags = static_cast<NyUInt32>(filer->rdInt32());
      break;
    case 281:
      vp->m_renderMode = filer->rdUInt8();
      break;
    case 282:
      vp->m_defaultLightingType = filer->rdUInt8();
      break;
    case 292:
      vp->m_defaultLightingOn = filer->rdBool();
      break;
    case 1:
      filer->rdString(vp->m_plotStyleSheet);
      break;
    case 331:
    case 341:
    {
      const NyDbObjectId id = filer->rdObjectId();
      if (!id.isNull()) vp->m_frozenLayers.append(id);
      break;
    }
    case 340:
      vp->m_clipEntityId = filer->rdObjectId();
      break;
    case 345:
      vp->m_namedUcsId = filer->rdObjectId();
      break;
    case 346:
      vp->m_baseUcsId = filer->rdObjectId();
      break;
    case 332:
      vp->m_backgroundId = filer->rdObjectId();
      break;
    case 333:
      vp->m_shadePlotId = filer->rdObjectId();
      break;
    case 348:
      vp->m_visualStyleId = filer->rdObjectId();
      break;
    case 361:
      vp->m_sunId = filer->rdObjectId();
      break;
    case 63:
      filer->pushBackItem();
      vp->m_ambientLightColor.dxfIn(filer, 1);
      break;
    // Entity groups that may follow the viewport's own; the rest is passed over.
    case 347:
      entityImpl()->m_materialId = filer->rdObjectId();
      break;
    case 390:
      entityImpl()->m_plotStyleNameType = NyDb::kPlotStyleNameById;
      entityImpl()->m_plotStyleNameId = filer->rdObjectId();
      break;
    case 440:
      entityImpl()->m_transparency = static_cast<NyUInt32>(filer->rdInt32());
      break;
    default:
      break;
    }
  }
  applyReadOffState(this, filer);
  return eOk;
}

void NyDbViewport::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDbViewportImpl* vp = viewportImpl();
  const int version = filer->dwgVersion();
  if (version <= kVersion1004)
    filer->wrPoint2d(10, NyGePoint2d(vp->m_centerPoint.x, vp->m_centerPoint.y));
  else
    filer->wrPoint3d(10, vp->m_centerPoint);
  filer->wrDouble(40, vp->m_width);
  filer->wrDouble(41, vp->m_height);
  if (version > kVersion1006) filer->wrInt16(68, getActiveNumber());
  filer->wrInt16(69, getNumber());
}

NyResult NyDbViewport::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDbViewportImpl* vp = viewportImpl();
  // An R12 viewport has no UCS of its own.
  if (filer->filerType() == NyDb::kFileFiler) vp->m_ucsPerViewport = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    switch (filer->nextItem())
    {
    case 10:
      vp->m_centerPoint.x = filer->rdDouble();
      break;
    case 20:
      vp->m_centerPoint.y = filer->rdDouble();
      break;
    case 30:
      vp->m_centerPoint.z = filer->rdDouble();
      break;
    case 40:
      vp->m_width = filer->rdDouble();
      break;
    case 41:
      vp->m_height = filer->rdDouble();
      break;
    case 68:
      vp->m_activeNumberRead = filer->rdInt16();
      break;
    case 69:
      vp->m_numberRead = filer->rdInt16();
      break;
    default:
      break;
    }
  }
  applyReadOffState(this, filer);
  return eOk;
}
