// NyDbRay and NyDbXline: unbounded linear curves: curve queries, drawing, transforms and filing.
#include "NyDbRay.h"

#include "Ge/NyGeLine3d.h"
#include "Ge/NyGePlane.h"
#include "Ge/NyGeRay3d.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbRay, NyDbCurve, 40)
// The construction line's run-time parent is the curve, not the ray.
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbXline, NyDbCurve, 41)

NyDbRay::NyDbRay() : NyDbCurve(new NyDbRayImpl()) {}

NyDbRay::NyDbRay(NyDbRayImpl* impl) : NyDbCurve(impl) {}

NyDbXline::NyDbXline() : NyDbRay(new NyDbXlineImpl()) {}

NyGePoint3d NyDbRay::basePoint() const
{
  assertReadEnabled();
  return rayImpl()->m_basePoint;
}

void NyDbRay::setBasePoint(const NyGePoint3d& point)
{
  assertWriteEnabled();
  rayImpl()->m_basePoint = point;
}

NyGeVector3d NyDbRay::unitDir() const
{
  assertReadEnabled();
  return rayImpl()->m_unitDir;
}

void NyDbRay::setUnitDir(const NyGeVector3d& direction)
{
  assertWriteEnabled();
  NyGeVector3d unit = direction;
  unit.normalize();
  rayImpl()->m_unitDir = unit;
}

bool NyDbRay::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDbRayImpl* ray = rayImpl();
  const NyGePoint3d through = ray->m_basePoint + ray->m_unitDir;
  if (isConstructionLine())
    worldDraw->geometry().xline(ray->m_basePoint, through);
  else
    worldDraw->geometry().ray(ray->m_basePoint, through);
  return true;
}

NyResult NyDbRay::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbCurve::dwgInFields(filer);
  rayImpl()->m_basePoint = filer->rdPoint3d();
  rayImpl()->m_unitDir = filer->rdVector3d();
  return eOk;
}

void NyDbRay::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  filer->wrPoint3d(rayImpl()->m_basePoint);
  filer->wrVector3d(rayImpl()->m_unitDir);
}

NyResult NyDbRay::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(isConstructionLine() ? L"AcDbXline" : L"AcDbRay")))
    return eOk;
  while (!filer->atEndOfObject())
  {
    const int code = filer->nextItem();
    if (code == 10)
      filer->rdPoint3d(rayImpl()->m_basePoint);
    else if (code == 11)
      filer->rdVector3d(rayImpl()->m_unitDir);
    else if (isConstructionLine())
      nyDbDxfInCommonGroup(this, filer, code);
  }
  return eOk;
}

void NyDbRay::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  if (filer->dwgVersion() <= NyDb::kDHL_1009) return;
  NyDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(NyString(isConstructionLine() ? L"AcDbXline" : L"AcDbRay"));
  filer->wrPoint3d(10, rayImpl()->m_basePoint);
  filer->wrVector3d(11, rayImpl()->m_unitDir, 16);
}

NyResult NyDbRay::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(rayImpl()->m_basePoint, rayImpl()->m_unitDir.perpVector());
  planarity = NyDb::kLinear;
  return eOk;
}

NyResult NyDbRay::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyDbRayImpl* ray = rayImpl();
  ray->m_basePoint.transformBy(xform);
  ray->m_unitDir.transformBy(xform);
  ray->m_unitDir.normalize();
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbRay::subGetGeomExtents(NyGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}

NyResult NyDbRay::getStartParam(double& param) const
{
  assertReadEnabled();
  if (isConstructionLine()) return eNotApplicable;
  param = 0.0;
  return eOk;
}

NyResult NyDbRay::getEndParam(double&) const
{
  return eNotApplicable;
}

NyResult NyDbRay::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  if (isConstructionLine()) return eNotApplicable;
  point = rayImpl()->m_basePoint;
  return eOk;
}

NyResult NyDbRay::getEndPoint(NyGePoint3d&) const
{
  return eNotApplicable;
}

NyResult NyDbRay::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  if (!isConstructionLine() && param < -1e-10) return eInvalidInput;
  point = rayImpl()->m_basePoint + rayImpl()->m_unitDir * param;
  return eOk;
}

NyResult NyDbRay::getParamAtPoint(const NyGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const NyGeVector3d v = point - rayImpl()->m_basePoint;
  const NyGeVector3d& d = rayImpl()->m_unitDir;
  if (std::fabs(d.x) > 1e-10)
    param = v.x / d.x;
  else if (std::fabs(d.y) > 1e-10)
    param = v.y / d.y;
  else if (std::fabs(d.z) > 1e-10)
    param = v.z / d.z;
  if (isConstructionLine() ? d.isParallelTo(v) : d.isCodirectionalTo(v)) return eOk;
  if (v.length() < nyGeDefaultTol.equalPoint())
  {
    param = 0.0;
    return eOk;
  }
  return eInvalidInput;
}

NyResult NyDbRay::getDistAtParam(double param, double& dist) const
{
  dist = std::fabs(param);
  return eOk;
}

NyResult NyDbRay::getParamAtDist(double dist, double& param) const
{
  param = dist;
  return eOk;
}

NyResult NyDbRay::getFirstDeriv(double, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  deriv = rayImpl()->m_unitDir;
  return eOk;
}

NyResult NyDbRay::getSecondDeriv(double, NyGeVector3d& deriv) const
{
  deriv = NyGeVector3d(0.0, 0.0, 0.0);
  return eOk;
}

NyResult NyDbRay::getArea(double& area) const
{
  area = 0.0;
  return eOk;
}

NyResult NyDbRay::getGeCurve(NyGeCurve3d*& curve, const NyGeTol&) const
{
  assertReadEnabled();
  if (isConstructionLine())
    curve = new NyGeLine3d(rayImpl()->m_basePoint, rayImpl()->m_unitDir);
  else
    curve = new NyGeRay3d(rayImpl()->m_basePoint, rayImpl()->m_unitDir);
  return eOk;
}

NyResult NyDbRay::setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d*, const NyGeTol&)
{
  assertWriteEnabled();
  if (curve.type() != (isConstructionLine() ? NyGe::kLine3d : NyGe::kRay3d))
    return eWrongObjectType;
  const NyGeLinearEnt3d& line = static_cast<const NyGeLinearEnt3d&>(curve);
  rayImpl()->m_basePoint = line.pointOnLine();
  rayImpl()->m_unitDir = line.direction();
  return eOk;
}
