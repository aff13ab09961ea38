// NyDbArc: the angle rule, curve protocol, transform, drawing and DWG/DXF filing of arcs.
#include "NyDbArc.h"

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbArc, NyDbCurve, 17)

namespace
{
const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;
const double kTol = 1e-10;

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}

// The angle of a vector from the X axis about the Z axis, in [0, 2pi).
double planeAngle(double x, double y)
{
  double angle = std::atan2(y, x);
  if (angle < 0.0) angle += kTwoPi;
  return angle;
}
} // namespace

double nyDbArcAngle(double angle)
{
  if (angle < 0.0) return kTwoPi + std::fmod(angle, kTwoPi);
  if (angle >= kTwoPi) return std::fmod(angle, kTwoPi);
  return angle;
}

NyDbArc::NyDbArc() : NyDbCurve(new NyDbArcImpl()) {}

NyDbArc::NyDbArc(const NyGePoint3d& center, double radius, double startAngle, double endAngle)
    : NyDbArc()
{
  arcImpl()->m_center = center;
  arcImpl()->m_radius = radius;
  arcImpl()->m_startAngle = nyDbArcAngle(startAngle);
  arcImpl()->m_endAngle = nyDbArcAngle(endAngle);
}

NyGePoint3d NyDbArc::center() const
{
  assertReadEnabled();
  return arcImpl()->m_center;
}

void NyDbArc::setCenter(const NyGePoint3d& center)
{
  assertWriteEnabled();
  arcImpl()->m_center = center;
}

double NyDbArc::radius() const
{
  assertReadEnabled();
  return arcImpl()->m_radius;
}

void NyDbArc::setRadius(double radius)
{
  assertWriteEnabled();
  arcImpl()->m_radius = radius;
}

double NyDbArc::thickness() const
{
  assertReadEnabled();
  return arcImpl()->thickness();
}

void NyDbArc::setThickness(double thickness)
{
  assertWriteEnabled();
  arcImpl()->setThickness(thickness);
}

NyGeVector3d NyDbArc::normal() const
{
  assertReadEnabled();
  return arcImpl()->m_planar.m_normal;
}

void NyDbArc::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  arcImpl()->m_planar.setNormal(normal);
}

double NyDbArc::startAngle() const
{
  assertReadEnabled();
  return arcImpl()->m_startAngle;
}

void NyDbArc::setStartAngle(double angle)
{
  assertWriteEnabled();
  arcImpl()->m_startAngle = nyDbArcAngle(angle);
}

double NyDbArc::endAngle() const
{
  assertReadEnabled();
  return arcImpl()->m_endAngle;
}

void NyDbArc::setEndAngle(double angle)
{
  assertWriteEnabled();
  arcImpl()->m_endAngle = nyDbArcAngle(angle);
}

double NyDbArc::endParam() const
{
  const NyDbArcImpl* arc = arcImpl();
  return arc->m_endAngle - std::floor((arc->m_endAngle - arc->m_startAngle) / kTwoPi) * kTwoPi;
}

bool NyDbArc::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDbArcImpl* arc = arcImpl();
  NyGeVector3d startVector(std::cos(arc->m_startAngle), std::sin(arc->m_startAngle), 0.0);
  startVector.transformBy(NyGeMatrix3d::planeToWorld(arc->m_planar.m_normal));
  double sweep = arc->m_endAngle - arc->m_startAngle;
  if (sweep < 0.0) sweep += kTwoPi;
  if (std::fabs(sweep) > kTwoPi) sweep = kTwoPi;
  worldDraw->geometry().circularArc(arc->m_center, arc->m_radius, arc->m_planar.m_normal,
                                    startVector, sweep, kNyGiArcSimple);
  return true;
}

// ----- filing -----

NyResult NyDbArc::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  NyDbArcImpl* arc = arcImpl();
  arc->m_center = filer->rdPoint3d();
  arc->m_radius = filer->rdDouble();
  if (arc->m_radius < 0.0) arc->m_radius = 0.0;
  arc->setThickness(filer->rdThickness());
  arc->m_planar.setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer), idOf(this));
  arc->m_startAngle = filer->rdDouble();
  arc->m_endAngle = filer->rdDouble();
  arc->centerToWorld();
  return eOk;
}

void NyDbArc::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  const NyDbArcImpl* arc = arcImpl();
  arc->dwgOutCircleFields(filer);
  filer->wrDouble(arc->m_startAngle);
  filer->wrDouble(arc->m_endAngle);
}

NyResult NyDbArc::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  NyDbArcImpl* arc = arcImpl();
  result = arc->dxfInCircleFields(this, filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbArc"))) return eOk;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 50:
      arc->m_startAngle = filer->rdAngle();
      break;
    case 51:
      arc->m_endAngle = filer->rdAngle();
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  return eOk;
}

void NyDbArc::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dxfOutFields(filer);
  const NyDbArcImpl* arc = arcImpl();
  arc->dxfOutCircleFields(filer);
  filer->wrSubclassMarker(NyString(L"AcDbArc"));
  filer->wrAngle(50, arc->m_startAngle);
  filer->wrAngle(51, arc->m_endAngle);
}

NyResult NyDbArc::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyDbArcImpl* arc = arcImpl();
  double angles[2] = {arc->m_startAngle, arc->m_endAngle};
  NyResult result = arc->dxfInCircleFieldsR12(this, filer, angles);
  arc->m_startAngle = angles[0];
  arc->m_endAngle = angles[1];
  return result;
}

void NyDbArc::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  const NyDbArcImpl* arc = arcImpl();
  arc->dxfOutCircleFieldsR12(filer);
  filer->wrAngle(50, arc->m_startAngle);
  filer->wrAngle(51, arc->m_endAngle);
  if (filer->dwgVersion() > NyDb::kDHL_1004) arc->m_planar.dxfOutNormal(filer);
}

// ----- geometry -----

NyResult NyDbArc::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(arcImpl()->m_center, arcImpl()->m_planar.m_normal);
  planarity = NyDb::kPlanar;
  return eOk;
}

void NyDbArc::getEcs(NyGeMatrix3d& ecs) const
{
  assertReadEnabled();
  ecs = NyGeMatrix3d::planeToWorld(arcImpl()->m_planar.m_normal);
}

NyResult NyDbArc::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyDbArcImpl* arc = arcImpl();
  NyGePoint3d start = arc->pointAtAngle(arc->m_startAngle);
  NyGePoint3d end = arc->pointAtAngle(arc->m_endAngle);
  NyResult result = arc->transformBy(xform);
  if (result != eOk) return result;
  const NyGeMatrix3d toOcs = NyGeMatrix3d::worldToPlane(arc->m_planar.m_normal);
  const NyGePoint3d center = toOcs * arc->m_center;
  start = toOcs * start.transformBy(xform);
  end = toOcs * end.transformBy(xform);
  arc->m_startAngle = planeAngle(start.x - center.x, start.y - center.y);
  arc->m_endAngle = planeAngle(end.x - center.x, end.y - center.y);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  xform.getCoordSystem(origin, x, y, z);
  if (x.crossProduct(y).dotProduct(z) < 0.0) std::swap(arc->m_startAngle, arc->m_endAngle);
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbArc::subGetTransformedCopy(const NyGeMatrix3d& xform, NyDbEntityPtr& copy) const
{
  NyDbEntityPtr transformed;
  if (NyDbCurve::subGetTransformedCopy(xform, transformed) == eOk && !transformed.isNull())
  {
    copy = transformed;
    return eOk;
  }
  const NyDbArcImpl* arc = arcImpl();
  return nyDbCircularCopyAsEllipse(this, arc, arc->m_startAngle, arc->m_endAngle,
                                   arc->pointAtAngle(arc->m_startAngle),
                                   arc->pointAtAngle(arc->m_endAngle), xform, copy);
}

NyResult NyDbArc::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbArcImpl* arc = arcImpl();
  NyGeCircArc3d geArc(arc->m_center, arc->m_planar.m_normal,
                      NyGeMatrix3d::planeToWorld(arc->m_planar.m_normal).getCsXAxis(),
                      arc->m_radius, arc->m_startAngle, endParam());
  NyGeExtents3d box;
  geArc.getGeomExtents(box);
  nyDbExtrudeExtents(box, arc->m_planar);
  extents = box;
  return eOk;
}

// ----- curve protocol -----

NyResult NyDbArc::getStartParam(double& param) const
{
  assertReadEnabled();
  param = arcImpl()->m_startAngle;
  return eOk;
}

NyResult NyDbArc::getEndParam(double& param) const
{
  assertReadEnabled();
  param = endParam();
  return eOk;
}

NyResult NyDbArc::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = arcImpl()->pointAtAngle(arcImpl()->m_startAngle);
  return eOk;
}

NyResult NyDbArc::getEndPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = arcImpl()->pointAtAngle(arcImpl()->m_endAngle);
  return eOk;
}

NyResult NyDbArc::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  const double s = arcImpl()->m_startAngle;
  const double e = endParam();
  if (param < s) param += kTwoPi;
  if (param < s - kTol || param > e + kTol) return eInvalidInput;
  point = arcImpl()->pointAtAngle(param);
  return eOk;
}

NyResult NyDbArc::getParamAtPoint(const NyGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const NyDbArcImpl* arc = arcImpl();
  const NyGeVector3d v = point - arc->m_center;
  if (v.length() <= nyGeDefaultTol.equalPoint()) return eInvalidInput;
  const NyGeVector3d& n = arc->m_planar.m_normal;
  const NyGeVector3d x = n.perpVector();
  double a = std::atan2(v.dotProduct(n.crossProduct(x)), v.dotProduct(x));
  param = a;
  const double s = arc->m_startAngle;
  const double e = endParam();
  if (a < s - kTol)
  {
    a = s + std::fmod(a - s, kTwoPi);
    if (a < s - kTol) a += kTwoPi;
  }
  if (a > e + kTol)
  {
    a = e + std::fmod(a - e, kTwoPi);
    if (a > e + kTol) a -= kTwoPi;
  }
  if (a < s - kTol || a > e + kTol) return eInvalidInput;
  a = std::min(std::max(a, s), e);
  param = a;
  NyGePoint3d onArc;
  getPointAtParam(a, onArc);
  const NyGeTol tol(std::max(nyGeDefaultTol.equalVector(), 1.5e-8),
                    std::max(nyGeDefaultTol.equalPoint(), 1.5e-8));
  return onArc.isEqualTo(point, tol) ? eOk : eInvalidInput;
}

NyResult NyDbArc::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  const double s = arcImpl()->m_startAngle;
  if (param < s - kTol || param > endParam() + kTol) return eInvalidInput;
  dist = arcImpl()->m_radius * (param - s);
  return eOk;
}

NyResult NyDbArc::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (dist < -kTol) return eInvalidInput;
  param = arcImpl()->m_startAngle + dist / arcImpl()->m_radius;
  return param > endParam() + kTol ? eInvalidInput : eOk;
}

NyResult NyDbArc::getFirstDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  if (param < arcImpl()->m_startAngle - kTol || param > endParam() + kTol) return eInvalidInput;
  deriv = arcImpl()->firstDerivAt(param);
  return eOk;
}

NyResult NyDbArc::getSecondDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  if (param < arcImpl()->m_startAngle - kTol || param > endParam() + kTol) return eInvalidInput;
  deriv = arcImpl()->secondDerivAt(param);
  return eOk;
}

NyResult NyDbArc::getArea(double& area) const
{
  assertReadEnabled();
  const double r = arcImpl()->m_radius;
  if (std::fabs(r) <= kTol)
  {
    area = 0.0;
    return eOk;
  }
  const double theta = endParam() - arcImpl()->m_startAngle;
  area = r * r * (theta - std::sin(theta)) / 2.0;
  return eOk;
}

NyResult NyDbArc::reverseCurve()
{
  assertWriteEnabled();
  NyDbArcImpl* arc = arcImpl();
  arc->m_planar.m_normal = -arc->m_planar.m_normal;
  const double start = arc->m_startAngle;
  arc->m_startAngle = nyDbArcAngle(kPi - arc->m_endAngle);
  arc->m_endAngle = nyDbArcAngle(kPi - start);
  return eOk;
}

NyResult NyDbArc::getGeCurve(NyGeCurve3d*& curve, const NyGeTol&) const
{
  assertReadEnabled();
  const NyDbArcImpl* arc = arcImpl();
  const NyGeVector3d& n = arc->m_planar.m_normal;
  curve = new NyGeCircArc3d(arc->m_center, n, NyGeMatrix3d::planeToWorld(n).getCsXAxis(),
                            arc->m_radius, arc->m_startAngle, endParam());
  return eOk;
}

NyResult NyDbArc::setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal, const NyGeTol&)
{
  assertWriteEnabled();
  if (curve.type() != NyGe::kCircArc3d || curve.isClosed(nyGeDefaultTol)) return eWrongObjectType;
  const NyGeCircArc3d& geArc = static_cast<const NyGeCircArc3d&>(curve);
  NyDbArcImpl* arc = arcImpl();
  const NyGeVector3d m = geArc.normal();
  const bool reversed = normal && !normal->isCodirectionalTo(m, nyGeDefaultTol);
  const NyGeVector3d xAxis = NyGeMatrix3d::planeToWorld(m).getCsXAxis();
  const double offset = xAxis.angleTo(geArc.refVec(), m);
  double start = offset + geArc.startAng();
  double end = offset + geArc.endAng();
  NyGeVector3d used = m;
  if (reversed)
  {
    used = *normal;
    const double oldStart = start;
    start = kPi - end;
    end = kPi - oldStart;
  }
  arc->m_center = geArc.center();
  arc->m_radius = geArc.radius();
  arc->m_planar.setNormal(used);
  arc->m_startAngle = nyDbArcAngle(start);
  arc->m_endAngle = nyDbArcAngle(end);
  return eOk;
}
