// NyDbCircle: data, curve protocol, transform, drawing and DWG/DXF filing of circles, and the
// circle record shared with arcs.
#include "NyDbCircle.h"

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbEllipse.h"
#include "NyDbFiler.h"
#include "NyDbLine.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbCircle, NyDbCurve, 18)

namespace
{
const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}
} // namespace

// ----- the circle record -----

NyGePoint3d NyDbCircleImpl::ocsCenter() const
{
  return m_planar.worldToOcs() * m_center;
}

void NyDbCircleImpl::centerToWorld()
{
  m_center = m_planar.ocsToWorld() * m_center;
}

NyResult NyDbCircleImpl::transformBy(const NyGeMatrix3d& xform)
{
  const NyGeMatrix3d ecs = NyGeMatrix3d::planeToWorld(m_planar.m_normal);
  NyGeVector3d x = ecs.getCsXAxis();
  NyGeVector3d y = ecs.getCsYAxis();
  x.transformBy(xform);
  y.transformBy(xform);
  const double lx = x.length();
  const double ly = y.length();
  const double tol = nyGeDefaultTol.equalVector();
  if (!(std::fabs(lx / ly - 1.0) <= tol) || !(std::fabs(x.dotProduct(y)) <= lx * ly * tol))
    return eCannotScaleNonUniformly;
  m_planar.transformBy(xform);
  m_center.transformBy(xform);
  m_radius *= lx;
  return eOk;
}

NyGePoint3d NyDbCircleImpl::pointAtAngle(double angle) const
{
  NyGeVector3d offset(m_radius * std::cos(angle), m_radius * std::sin(angle), 0.0);
  offset.transformBy(NyGeMatrix3d::planeToWorld(m_planar.m_normal));
  return m_center + offset;
}

NyGeVector3d NyDbCircleImpl::firstDerivAt(double param) const
{
  NyGeVector3d v(m_radius * std::cos(param + kPi / 2), m_radius * std::sin(param + kPi / 2), 0.0);
  return v.transformBy(NyGeMatrix3d::planeToWorld(m_planar.m_normal));
}

NyGeVector3d NyDbCircleImpl::secondDerivAt(double param) const
{
  NyGeVector3d v(m_radius * std::cos(param + kPi), m_radius * std::sin(param + kPi), 0.0);
  return v.transformBy(NyGeMatrix3d::planeToWorld(m_planar.m_normal));
}

void NyDbCircleImpl::dwgInCircleFields(NyDbEntity* entity, NyDbDwgFiler* filer)
{
  m_center = filer->rdPoint3d();
  m_radius = filer->rdDouble();
  if (m_radius < 0.0) m_radius = 0.0;
  setThickness(filer->rdThickness());
  m_planar.setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer), idOf(entity));
  centerToWorld();
}

void NyDbCircleImpl::dwgOutCircleFields(NyDbDwgFiler* filer) const
{
  filer->wrPoint3d(ocsCenter());
  filer->wrDouble(m_radius);
  filer->wrThickness(m_planar.m_thickness);
  filer->wrExtrusion(m_planar.m_normal);
}

NyResult NyDbCircleImpl::dxfInCircleFields(NyDbEntity* entity, NyDbDxfFiler* filer)
{
  if (!filer->atSubclassData(NyString(L"AcDbCircle"))) return eOk;
  bool hasElevation = false;
  double elevation = 0.0;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 39:
      setThickness(filer->rdDouble());
      break;
    case 40:
      m_radius = filer->rdDouble();
      break;
    case 210:
    {
      NyGeVector3d normal(0.0, 0.0, 0.0);
      filer->rdVector3d(normal);
      m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(entity));
      break;
    }
    case 10:
      filer->rdPoint3d(m_center);
      break;
    case 38:
      if (filer->filerType() == NyDb::kBagFiler)
      {
        elevation = filer->rdDouble();
        hasElevation = true;
      }
      break;
    default:
      nyDbDxfInCommonGroup(entity, filer, code);
      break;
    }
  }
  if (hasElevation) m_center.z = elevation;
  centerToWorld();
  return eOk;
}

void NyDbCircleImpl::dxfOutCircleFields(NyDbDxfFiler* filer) const
{
  filer->wrSubclassMarker(NyString(L"AcDbCircle"));
  m_planar.dxfOutThickness(filer);
  filer->wrPoint3d(10, ocsCenter());
  filer->wrDouble(40, m_radius, 16);
  m_planar.dxfOutNormal(filer);
}

NyResult NyDbCircleImpl::dxfInCircleFieldsR12(NyDbEntity* entity, NyDbDxfFiler* filer,
                                              double* angles)
{
  NyGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool hasZ = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (nyDbReadR12Coordinate(filer, code, 10, m_center, &hasZ) ||
        nyDbReadR12Normal(filer, code, normal))
      continue;
    if (code == 40)
      m_radius = filer->rdDouble();
    else if (code == 38)
      elevation = filer->rdDouble();
    else if (angles && (code == 50 || code == 51))
      angles[code - 50] = filer->rdAngle();
    else
      nyDbDxfInCommonGroup(entity, filer, code);
  }
  if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0)
    m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(entity));
  if (std::fabs(elevation) > 1e-10 && !hasZ) m_center.z = elevation;
  centerToWorld();
  return eOk;
}

void NyDbCircleImpl::dxfOutCircleFieldsR12(NyDbDxfFiler* filer) const
{
  m_planar.dxfOutThickness(filer);
  const NyGePoint3d center = ocsCenter();
  if (filer->dwgVersion() > NyDb::kDHL_1004)
    filer->wrPoint3d(10, center);
  else
    filer->wrPoint2d(10, NyGePoint2d(center.x, center.y));
  filer->wrDouble(40, m_radius, 16);
}

// ----- the circle -----

NyDbCircle::NyDbCircle() : NyDbCurve(new NyDbCircleImpl()) {}

NyDbCircle::NyDbCircle(const NyGePoint3d& center, const NyGeVector3d& normal, double radius)
    : NyDbCircle()
{
  circleImpl()->m_center = center;
  circleImpl()->m_planar.setNormal(normal);
  circleImpl()->m_radius = radius;
}

NyDbCircle::NyDbCircle(NyDbCircleImpl* impl) : NyDbCurve(impl) {}

NyGePoint3d NyDbCircle::center() const
{
  assertReadEnabled();
  return circleImpl()->m_center;
}

void NyDbCircle::setCenter(const NyGePoint3d& center)
{
  assertWriteEnabled();
  circleImpl()->m_center = center;
}

double NyDbCircle::radius() const
{
  assertReadEnabled();
  return circleImpl()->m_radius;
}

void NyDbCircle::setRadius(double radius)
{
  assertWriteEnabled();
  circleImpl()->m_radius = radius;
}

double NyDbCircle::thickness() const
{
  assertReadEnabled();
  return circleImpl()->thickness();
}

void NyDbCircle::setThickness(double thickness)
{
  assertWriteEnabled();
  circleImpl()->setThickness(thickness);
}

NyGeVector3d NyDbCircle::normal() const
{
  assertReadEnabled();
  return circleImpl()->m_planar.m_normal;
}

void NyDbCircle::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  circleImpl()->m_planar.setNormal(normal);
}

bool NyDbCircle::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDbCircleImpl* circle = circleImpl();
  worldDraw->geometry().circle(circle->m_center, circle->m_radius, circle->m_planar.m_normal);
  return true;
}

NyResult NyDbCircle::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  circleImpl()->dwgInCircleFields(this, filer);
  return eOk;
}

void NyDbCircle::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  circleImpl()->dwgOutCircleFields(filer);
}

NyResult NyDbCircle::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  return circleImpl()->dxfInCircleFields(this, filer);
}

void NyDbCircle::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dxfOutFields(filer);
  circleImpl()->dxfOutCircleFields(filer);
}

NyResult NyDbCircle::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  return circleImpl()->dxfInCircleFieldsR12(this, filer, nullptr);
}

void NyDbCircle::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  circleImpl()->dxfOutCircleFieldsR12(filer);
  if (filer->dwgVersion() > NyDb::kDHL_1004) circleImpl()->m_planar.dxfOutNormal(filer);
}

NyResult NyDbCircle::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(circleImpl()->m_center, circleImpl()->m_planar.m_normal);
  planarity = NyDb::kPlanar;
  return eOk;
}

void NyDbCircle::getEcs(NyGeMatrix3d& ecs) const
{
  assertReadEnabled();
  ecs = NyGeMatrix3d::planeToWorld(circleImpl()->m_planar.m_normal);
}

NyResult NyDbCircle::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyResult result = circleImpl()->transformBy(xform);
  if (result == eOk) nyDbTransformXData(this, xform);
  return result;
}

NyResult NyDbCircle::subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  NyDbEntityPtr transformed;
  if (NyDbCurve::subGetTransformedCopy(xform, transformed) == eOk && !transformed.isNull())
  {
    copy = transformed;
    return eOk;
  }
  const NyDbCircleImpl* circle = circleImpl();
  return nyDbCircularCopyAsEllipse(this, circle, 0.0, kTwoPi, circle->m_center, circle->m_center,
                                   xform, copy);
}

NyResult NyDbCircle::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbCircleImpl* circle = circleImpl();
  // Per axis the circle reaches r * sqrt(1 - n_i^2) either side of the centre.
  const NyGeVector3d& n = circle->m_planar.m_normal;
  const double r = std::fabs(circle->m_radius);
  const NyGeVector3d reach(r * std::sqrt(std::max(0.0, 1.0 - n.x * n.x)),
                           r * std::sqrt(std::max(0.0, 1.0 - n.y * n.y)),
                           r * std::sqrt(std::max(0.0, 1.0 - n.z * n.z)));
  NyGeExtents3d box;
  box.addPoint(circle->m_center - reach);
  box.addPoint(circle->m_center + reach);
  nyDbExtrudeExtents(box, circle->m_planar);
  extents = box;
  return eOk;
}

NyResult NyDbCircle::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return eOk;
}

NyResult NyDbCircle::getEndParam(double& param) const
{
  assertReadEnabled();
  param = kTwoPi;
  return eOk;
}

NyResult NyDbCircle::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = circleImpl()->pointAtAngle(0.0);
  return eOk;
}

NyResult NyDbCircle::getEndPoint(NyGePoint3d& point) const
{
  return getStartPoint(point);
}

NyResult NyDbCircle::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  point = circleImpl()->pointAtAngle(param);
  return eOk;
}

NyResult NyDbCircle::getParamAtPoint(const NyGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const NyDbCircleImpl* circle = circleImpl();
  const NyGePoint3d p = NyGeMatrix3d::worldToPlane(circle->m_planar.m_normal) * point;
  const NyGePoint3d c = circle->ocsCenter();
  if (std::fabs(p.z - c.z) > 1e-10) return eInvalidInput;
  const double dx = p.x - c.x;
  const double dy = p.y - c.y;
  if (std::fabs(dx) <= 1e-10 && std::fabs(dy) <= 1e-10) return eInvalidInput;
  param = std::atan2(dy, dx);
  if (param < 0.0) param += kTwoPi;
  return eOk;
}

NyResult NyDbCircle::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  dist = circleImpl()->m_radius * param;
  return eOk;
}

NyResult NyDbCircle::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  param = dist / circleImpl()->m_radius;
  return eOk;
}

NyResult NyDbCircle::getFirstDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  deriv = circleImpl()->firstDerivAt(param);
  return eOk;
}

NyResult NyDbCircle::getSecondDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  deriv = circleImpl()->secondDerivAt(param);
  return eOk;
}

NyResult NyDbCircle::getArea(double& area) const
{
  assertReadEnabled();
  const double r = circleImpl()->m_radius;
  area = r * (r * kPi);
  return eOk;
}

NyResult NyDbCircle::getGeCurve(NyGeCurve3d*& curve, const NyGeTol&) const
{
  assertReadEnabled();
  const NyDbCircleImpl* circle = circleImpl();
  const NyGeVector3d& n = circle->m_planar.m_normal;
  const NyGeVector3d ref = NyGeMatrix3d::planeToWorld(n).getCsXAxis();
  curve = new NyGeCircArc3d(circle->m_center, n, ref, circle->m_radius, 0.0, kTwoPi);
  return eOk;
}

NyResult NyDbCircle::setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d*, const NyGeTol&)
{
  assertWriteEnabled();
  if (curve.type() != NyGe::kCircArc3d || !curve.isClosed(nyGeDefaultTol)) return eWrongObjectType;
  const NyGeCircArc3d& arc = static_cast<const NyGeCircArc3d&>(curve);
  NyDbCircleImpl* circle = circleImpl();
  circle->m_planar.setNormal(arc.normal());
  circle->m_center = arc.center();
  circle->m_radius = arc.radius();
  return eOk;
}

NyResult nyDbCircularCopyAsEllipse(const NyDbEntity* source, const NyDbCircleImpl* circle,
                                   double startAngle, double endAngle, const NyGePoint3d& start,
                                   const NyGePoint3d& end, const NyGeMatrix3d& xform,
                                   NyDbEntityPtr& copy)
{
  try
  {
    NyDbEllipsePtr ellipse = nyDbCreateObject<NyDbEllipse>();
    ellipse->setPropertiesFrom(source);
    const NyGeVector3d& n = circle->m_planar.m_normal;
    NyGeVector3d major = NyGeMatrix3d::planeToWorld(n).getCsXAxis();
    major.normalize();
    bool set = true;
    try
    {
      ellipse->set(circle->m_center, n, major * circle->m_radius, 1.0, startAngle, endAngle);
    }
    catch (const NyError&)
    {
      set = false;
    }
    if (set)
    {
      ellipse->transformBy(xform);
      copy = ellipse;
      return eOk;
    }
    NyDbLinePtr line = nyDbCreateObject<NyDbLine>();
    line->setPropertiesFrom(source);
    line->setStartPoint(start);
    line->setEndPoint(end);
    line->transformBy(xform);
    copy = line;
    return eOk;
  }
  catch (const NyError& error)
  {
    return error.code();
  }
}
