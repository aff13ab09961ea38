// NyDbTrace and NyDbSolid: corners, OCS filing in DWG and DXF, transforms and extents.
#include "NyDbTrace.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbTrace, NyDbEntity, 32)
// The solid's run-time parent is the entity, not the trace.
NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbSolid, NyDbEntity, 31)

namespace
{
NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}
} // namespace

// ----- the record -----

NyGePoint3d NyDbTraceImpl::ocsCorner(unsigned int index) const
{
  if (index > 3) throw NyError(eInvalidIndex);
  return m_planar.worldToOcs() * m_corners[index];
}

void NyDbTraceImpl::cornersToWorld()
{
  if (m_planar.hasDefaultNormal()) return;
  const NyGeMatrix3d toWorld = m_planar.ocsToWorld();
  for (NyGePoint3d& corner : m_corners)
    corner.transformBy(toWorld);
}

void NyDbTraceImpl::transformBy(const NyGeMatrix3d& xform)
{
  m_planar.transformBy(xform);
  for (NyGePoint3d& corner : m_corners)
    corner.transformBy(xform);
}

void NyDbTraceImpl::dwgInTraceFields(NyDbEntity* entity, NyDbDwgFiler* filer)
{
  setThickness(filer->rdThickness());
  const double elevation = filer->rdDouble();
  for (NyGePoint3d& corner : m_corners)
  {
    const NyGePoint2d p = filer->rdPoint2d();
    corner = NyGePoint3d(p.x, p.y, elevation);
  }
  m_planar.setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer), idOf(entity));
  cornersToWorld();
}

void NyDbTraceImpl::dwgOutTraceFields(NyDbDwgFiler* filer) const
{
  filer->wrThickness(m_planar.m_thickness);
  filer->wrDouble(ocsCorner(0).z);
  for (unsigned int i = 0; i < 4; ++i)
  {
    const NyGePoint3d p = ocsCorner(i);
    filer->wrPoint2d(NyGePoint2d(p.x, p.y));
  }
  filer->wrExtrusion(m_planar.m_normal);
}

void NyDbTraceImpl::dxfInTraceFields(NyDbEntity* entity, NyDbDxfFiler* filer)
{
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
      filer->rdPoint3d(m_corners[0]);
      break;
    case 11:
    case 12:
    case 13:
    {
      NyGePoint3d& corner = m_corners[code - 10];
      filer->rdPoint3d(corner);
      corner.z = m_corners[0].z;
      break;
    }
    case 39:
      setThickness(filer->rdDouble());
      break;
    case 210:
    {
      NyGeVector3d normal(0.0, 0.0, 0.0);
      filer->rdVector3d(normal);
      m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(entity));
      break;
    }
    default:
      nyDbDxfInCommonGroup(entity, filer, code);
      break;
    }
  }
  cornersToWorld();
}

void NyDbTraceImpl::dxfOutTraceFields(NyDbDxfFiler* filer) const
{
  for (unsigned int i = 0; i < 4; ++i)
    filer->wrPoint3d(10 + static_cast<int>(i), ocsCorner(i));
  if (filer->filerType() == NyDb::kBagFiler)
    filer->wrDouble(39, m_planar.m_thickness);
  else
    m_planar.dxfOutThickness(filer);
  m_planar.dxfOutNormal(filer);
}

NyResult NyDbTraceImpl::dxfInTraceFieldsR12(NyDbEntity* entity, NyDbDxfFiler* filer)
{
  NyGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    bool done = nyDbReadR12Normal(filer, code, normal);
    for (int i = 0; i < 4 && !done; ++i)
      done = nyDbReadR12Coordinate(filer, code, 10 + i, m_corners[i]);
    if (done) continue;
    if (code == 38)
      elevation = filer->rdDouble();
    else
      nyDbDxfInCommonGroup(entity, filer, code);
  }
  if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0)
    m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer), idOf(entity));
  if (std::fabs(elevation) > 1e-10)
    for (NyGePoint3d& corner : m_corners)
      corner.z = elevation;
  cornersToWorld();
  return eOk;
}

void NyDbTraceImpl::dxfOutTraceFieldsR12(NyDbDxfFiler* filer) const
{
  m_planar.dxfOutThickness(filer);
  if (filer->dwgVersion() < NyDb::kDHL_1005)
  {
    filer->wrDoubleOpt(38, m_corners[0].z, 0.0);
    for (unsigned int i = 0; i < 4; ++i)
      filer->wrPoint2d(10 + static_cast<int>(i), NyGePoint2d(m_corners[i].x, m_corners[i].y));
    return;
  }
  for (unsigned int i = 0; i < 4; ++i)
    filer->wrPoint3d(10 + static_cast<int>(i), ocsCorner(i));
  m_planar.dxfOutNormal(filer);
}

// ----- the entities -----

NyDbTrace::NyDbTrace() : NyDbEntity(new NyDbTraceImpl()) {}

NyDbTrace::NyDbTrace(NyDbTraceImpl* impl) : NyDbEntity(impl) {}

NyDbSolid::NyDbSolid() : NyDbTrace(new NyDbSolidImpl()) {}

void NyDbTrace::getPointAt(unsigned int index, NyGePoint3d& point) const
{
  assertReadEnabled();
  if (index > 3) throw NyError(eInvalidIndex);
  point = traceImpl()->m_corners[index];
}

void NyDbTrace::setPointAt(unsigned int index, const NyGePoint3d& point)
{
  assertWriteEnabled();
  if (index > 3) throw NyError(eInvalidIndex);
  traceImpl()->m_corners[index] = point;
}

double NyDbTrace::thickness() const
{
  assertReadEnabled();
  return traceImpl()->thickness();
}

void NyDbTrace::setThickness(double thickness)
{
  assertWriteEnabled();
  traceImpl()->setThickness(thickness);
}

NyGeVector3d NyDbTrace::normal() const
{
  assertReadEnabled();
  return traceImpl()->m_planar.m_normal;
}

void NyDbTrace::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  traceImpl()->m_planar.setNormal(normal);
}

NyResult NyDbTrace::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dwgInFields(filer);
  if (result != eOk) return result;
  traceImpl()->dwgInTraceFields(this, filer);
  return eOk;
}

void NyDbTrace::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dwgOutFields(filer);
  traceImpl()->dwgOutTraceFields(filer);
}

NyResult NyDbTrace::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbEntity::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbTrace"))) return eOk;
  traceImpl()->dxfInTraceFields(this, filer);
  return eOk;
}

void NyDbTrace::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbEntity::dxfOutFields(filer);
  // The solid writes the trace's marker too.
  filer->wrSubclassMarker(NyString(L"AcDbTrace"));
  traceImpl()->dxfOutTraceFields(filer);
}

NyResult NyDbTrace::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  return traceImpl()->dxfInTraceFieldsR12(this, filer);
}

void NyDbTrace::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  traceImpl()->dxfOutTraceFieldsR12(filer);
}

NyResult NyDbTrace::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(traceImpl()->m_corners[0], traceImpl()->m_planar.m_normal);
  planarity = NyDb::kPlanar;
  return eOk;
}

void NyDbTrace::getEcs(NyGeMatrix3d& ecs) const
{
  assertReadEnabled();
  ecs = NyGeMatrix3d::planeToWorld(traceImpl()->m_planar.m_normal);
}

NyResult NyDbTrace::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  traceImpl()->transformBy(xform);
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbTrace::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbTraceImpl* trace = traceImpl();
  NyGeExtents3d box;
  const NyGeVector3d e = trace->m_planar.m_normal * trace->m_planar.m_thickness;
  for (const NyGePoint3d& corner : trace->m_corners)
  {
    box.addPoint(corner);
    if (std::fabs(trace->m_planar.m_thickness) > 1e-10) box.addPoint(corner + e);
  }
  extents = box;
  return eOk;
}
