// NyDbPoint: the point's data, drawing by display mode, transforms and DWG/DXF filing.
#include "NyDbPoint.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiContext.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "Gi/NyGiViewport.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbPoint, NyDbEntity, 27)

namespace
{
const double kTwoPi = 6.283185307179586;

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}

// The dot: a polyline of two equal points.
void drawDot(NyGiGeometry& geometry, const NyGePoint3d& at, const NyGeVector3d& normal)
{
  const NyGePoint3d points[2] = {at, at};
  geometry.polyline(2, points, &normal, -1);
}

void drawSegment(NyGiGeometry& geometry, double x0, double y0, double x1, double y1)
{
  static const NyGeVector3d kZ(0.0, 0.0, 1.0);
  const NyGePoint3d points[2] = {NyGePoint3d(x0, y0, 0.0), NyGePoint3d(x1, y1, 0.0)};
  geometry.polyline(2, points, &kZ, -1);
}
} // namespace

void NyDbPointImpl::drawSymbol(NyGiGeometry& geometry, int mode, double s) const
{
  const NyGePoint3d inPlane = NyGeMatrix3d::worldToPlane(m_planar.m_normal) * m_position;
  const NyGeMatrix3d frame =
      NyGeMatrix3d::planeToWorld(m_planar.m_normal) *
      NyGeMatrix3d::translation(NyGeVector3d(inPlane.x, inPlane.y, inPlane.z)) *
      NyGeMatrix3d::rotation(-m_ecsRotation, NyGeVector3d(0.0, 0.0, 1.0));
  geometry.pushModelTransform(frame);
  try
  {
    static const NyGeVector3d kZ(0.0, 0.0, 1.0);
    if (mode > 63)
    {
      const double h = s / 2.0;
      const NyGePoint3d square[5] = {NyGePoint3d(-h, -h, 0), NyGePoint3d(-h, h, 0),
                                     NyGePoint3d(h, h, 0), NyGePoint3d(h, -h, 0),
                                     NyGePoint3d(-h, -h, 0)};
      geometry.polyline(5, square, &kZ, -1);
      mode -= 64;
    }
    if (mode > 31)
    {
      geometry.circle(NyGePoint3d(0.0, 0.0, 0.0), s / 2.0, kZ);
      mode -= 32;
    }
    const double k = s * 1.4142135623730951 / 2.0;
    switch (mode)
    {
    case 0:
      drawDot(geometry, NyGePoint3d(0.0, 0.0, 0.0), kZ);
      break;
    case 2:
      drawSegment(geometry, -s, 0.0, s, 0.0);
      drawSegment(geometry, 0.0, -s, 0.0, s);
      break;
    case 3:
      drawSegment(geometry, -k, -k, k, k);
      drawSegment(geometry, -k, k, k, -k);
      break;
    case 4:
      drawSegment(geometry, 0.0, 0.0, 0.0, s / 2.0);
      break;
    default:
      break;
    }
  }
  catch (...)
  {
    geometry.popModelTransform();
    throw;
  }
  geometry.popModelTransform();
}

NyDbPoint::NyDbPoint() : NyDbEntity(new NyDbPointImpl()) {}

NyGePoint3d NyDbPoint::position() const
{
  assertReadEnabled();
  return pointImpl()->m_position;
}

void NyDbPoint::setPosition(const NyGePoint3d& position)
{
  assertWriteEnabled();
  pointImpl()->m_position = position;
}

double NyDbPoint::thickness() const
{
  assertReadEnabled();
  return pointImpl()->thickness();
}

void NyDbPoint::setThickness(double thickness)
{
  assertWriteEnabled();
  pointImpl()->setThickness(thickness);
}

NyGeVector3d NyDbPoint::normal() const
{
  assertReadEnabled();
  return pointImpl()->m_planar.m_normal;
}

void NyDbPoint::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  pointImpl()->m_planar.setNormal(normal);
}

double NyDbPoint::ecsRotation() const
{
  assertReadEnabled();
  return pointImpl()->m_ecsRotation;
}

void NyDbPoint::setEcsRotation(double rotation)
{
  assertWriteEnabled();
  pointImpl()->m_ecsRotation = rotation;
}

NyUInt32 NyDbPoint::setAttributes(NyGiDrawableTraits* traits)
{
  const NyUInt32 flags = NyDbEntity::setAttributes(traits);
  NyDbDatabase* db = database();
  NyGiSubEntityTraits* subTraits = dynamic_cast<NyGiSubEntityTraits*>(traits);
  if (db && subTraits && layerId() == db->getLayerDefpointsId(false))
    subTraits->setLayer(db->getLayerZeroId().stub());
  return flags;
}

bool NyDbPoint::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDbPointImpl* point = pointImpl();
  NyDbDatabase* db = database();
  if (!db && worldDraw->context()) db = NyDbDatabase::cast(worldDraw->context()->database());
  int mode = 0;
  double size = 0.0;
  bool plotLike = false;
  if (db)
  {
    plotLike = worldDraw->regenType() != kNyGiStandardDisplay ||
               (worldDraw->context() && worldDraw->context()->isPlotGeneration());
    mode = db->getPDMODE();
    if (mode != 0 || plotLike)
    {
      if (layerId() == db->getLayerDefpointsId(false))
        mode = 0;
      else
        plotLike = false;
    }
    size = db->getPDSIZE();
  }
  NyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  if (plotLike) traits.setLayer(layerId().stub());
  traits.setLineWeight(0);
  switch (worldDraw->regenType())
  {
  case kNyGiStandardDisplay:
  case kNyGiHideOrShadeCommand:
  case kNyGiRenderCommand:
    if (mode == 0) drawDot(worldDraw->geometry(), point->m_position, point->m_planar.m_normal);
    return mode <= 1;
  case kNyGiSaveWorldDrawForProxy:
    if (size > 0.0)
      point->drawSymbol(worldDraw->geometry(), mode, size);
    else
      drawDot(worldDraw->geometry(), point->m_position, point->m_planar.m_normal);
    return true;
  case kNyGiForExtents:
    drawDot(worldDraw->geometry(), point->m_position, point->m_planar.m_normal);
    return true;
  default:
    return true;
  }
}

void NyDbPoint::viewportDraw(NyGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  NyDbDatabase* db =
      viewportDraw->context() ? NyDbDatabase::cast(viewportDraw->context()->database()) : nullptr;
  if (!db) db = database();
  double size = db ? db->getPDSIZE() : 0.0;
  const int mode = db ? db->getPDMODE() : 0;
  if (std::fabs(size) <= 1e-10) size = -5.0;
  if (size < 0.0)
  {
    // A percentage of the viewport's height, carried into drawing units; then halved.
    NyGePoint2d lowerLeft, upperRight;
    viewportDraw->viewport().getViewportDcCorners(lowerLeft, upperRight);
    NyGeVector3d height(0.0, upperRight.y - lowerLeft.y, 0.0);
    height.transformBy(viewportDraw->viewport().getEyeToModelTransform());
    size = std::fabs(size) * height.length() / 100.0 / 2.0;
  }
  viewportDraw->subEntityTraits().setLineType(nullptr);
  pointImpl()->drawSymbol(viewportDraw->geometry(), mode, size);
}

NyResult NyDbPoint::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbEntity::dwgInFields(filer);
  NyDbPointImpl* point = pointImpl();
  point->m_position = filer->rdPoint3d();
  point->setThickness(filer->rdThickness());
  point->m_planar.setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer), idOf(this));
  point->m_ecsRotation = filer->rdDouble();
  return eOk;
}

void NyDbPoint::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  const NyDbPointImpl* point = pointImpl();
  filer->wrPoint3d(point->m_position);
  filer->wrThickness(point->m_planar.m_thickness);
  filer->wrExtrusion(point->m_planar.m_normal);
  filer->wrDouble(point->m_ecsRotation);
}

NyResult NyDbPoint::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbPoint"))) return eOk;
  NyDbPointImpl* point = pointImpl();
  while (!filer->atEndOfObject())
  {
    const int code = filer->nextItem();
    if (code == 10)
      filer->rdPoint3d(point->m_position);
    else if (code == 50)
      point->m_ecsRotation = filer->rdAngle();
    else if (code == 210)
    {
      NyGeVector3d normal(0.0, 0.0, 0.0);
      filer->rdVector3d(normal);
      point->m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(this));
    }
    else
      nyDbDxfInCommonGroup(this, filer, code);
  }
  return eOk;
}

void NyDbPoint::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  const NyDbPointImpl* point = pointImpl();
  filer->wrSubclassMarker(NyString(L"AcDbPoint"));
  filer->wrPoint3d(10, point->m_position);
  filer->wrDoubleOpt(39, point->m_planar.m_thickness, 0.0);
  if (filer->filerType() == NyDb::kBagFiler)
  {
    filer->wrVector3d(210, point->m_planar.m_normal, 16);
    filer->wrAngle(50, point->m_ecsRotation);
  }
  else
  {
    filer->wrVector3dOpt(210, point->m_planar.m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
    filer->wrAngleOpt(50, point->m_ecsRotation, 0.0);
  }
}

NyResult NyDbPoint::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDbPointImpl* point = pointImpl();
  NyGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool hasZ = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (nyDbReadR12Coordinate(filer, code, 10, point->m_position, &hasZ) ||
        nyDbReadR12Normal(filer, code, normal))
      continue;
    if (code == 38)
      elevation = filer->rdDouble();
    else if (code == 50)
      point->m_ecsRotation = filer->rdAngle();
    else
      nyDbDxfInCommonGroup(this, filer, code);
  }
  if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0)
    point->m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(this));
  if (std::fabs(elevation) > 1e-10 && !hasZ) point->m_position.z = elevation;
  return eOk;
}

void NyDbPoint::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDbPointImpl* point = pointImpl();
  filer->wrDoubleOpt(39, point->m_planar.m_thickness, 0.0);
  filer->wrPoint3d(10, point->m_position);
  filer->wrAngleOpt(50, point->m_ecsRotation, 0.0);
  filer->wrVector3dOpt(210, point->m_planar.m_normal, NyGeVector3d(0.0, 0.0, 1.0), 16);
}

NyResult NyDbPoint::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(pointImpl()->m_position, pointImpl()->m_planar.m_normal);
  planarity = NyDb::kLinear;
  return eOk;
}

NyResult NyDbPoint::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyDbPointImpl* point = pointImpl();
  point->m_position.transformBy(xform);
  NyGeVector3d xAxis(std::cos(point->m_ecsRotation), std::sin(point->m_ecsRotation), 0.0);
  xAxis.transformBy(NyGeMatrix3d::planeToWorld(point->m_planar.m_normal));
  point->m_planar.transformBy(xform);
  xAxis.transformBy(xform);
  xAxis.transformBy(NyGeMatrix3d::worldToPlane(point->m_planar.m_normal));
  double angle = std::atan2(xAxis.y, xAxis.x);
  if (angle < 0.0) angle += kTwoPi;
  point->m_ecsRotation = angle;
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbPoint::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyGeExtents3d box;
  box.addPoint(pointImpl()->m_position);
  extents = box;
  return eOk;
}
