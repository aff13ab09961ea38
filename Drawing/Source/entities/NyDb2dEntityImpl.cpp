// NyDb2dEntityImpl: normal setters, transform and the shared DXF groups of planar entities.
#include "NyDb2dEntityImpl.h"

#include "Ge/NyGeExtents3d.h"
#include "NyDbEntity.h"
#include "NyResBuf.h"
#include "NyDbFiler.h"

#include <cmath>

namespace
{
const NyGeVector3d kZAxis(0.0, 0.0, 1.0);
}

void NyDb2dEntityImpl::transformBy(const NyGeMatrix3d& xform)
{
  NyGeVector3d n = m_normal;
  n.transformBy(xform);
  const double length = n.length();
  m_thickness *= length;
  if (std::fabs(length) > 1e-10) m_normal = n * (1.0 / length);
}

void NyDb2dEntityImpl::setNormal(const NyGeVector3d& normal)
{
  const double length = normal.length();
  if (!(length > 1e-10)) throw NyError(eInvalidInput);
  m_normal = normal * (1.0 / length);
}

void NyDb2dEntityImpl::setNormalFromFile(const NyGeVector3d& normal, NyAuditInfo* audit,
                                         const NyDbObjectId& id)
{
  m_normal = nyDbAuditNormal(normal, audit, id);
}

bool NyDb2dEntityImpl::hasDefaultNormal() const
{
  return m_normal.isEqualTo(kZAxis);
}

NyGeMatrix3d NyDb2dEntityImpl::ocsToWorld() const
{
  return hasDefaultNormal() ? NyGeMatrix3d() : NyGeMatrix3d::planeToWorld(m_normal);
}

NyGeMatrix3d NyDb2dEntityImpl::worldToOcs() const
{
  return hasDefaultNormal() ? NyGeMatrix3d() : NyGeMatrix3d::worldToPlane(m_normal);
}

void NyDb2dEntityImpl::dxfOutThickness(NyDbDxfFiler* filer) const
{
  filer->wrDoubleOpt(39, m_thickness, 0.0);
}

void NyDb2dEntityImpl::dxfOutNormal(NyDbDxfFiler* filer) const
{
  if (filer->filerType() == NyDb::kBagFiler || filer->includesDefaultValues() ||
      !hasDefaultNormal())
    filer->wrVector3d(210, m_normal, 16);
}

NyAuditInfo* nyDbAuditInfoOrNull(NyDbFiler* filer)
{
  return filer ? filer->auditInfo() : nullptr;
}

void nyDbDxfInCommonGroup(NyDbEntity* entity, NyDbDxfFiler* filer, int groupCode)
{
  NyDbEntityImpl* impl = entity->entityImpl();
  switch (groupCode)
  {
  case 39:
    impl->setThickness(filer->rdDouble());
    break;
  case 48:
    impl->m_linetypeScale = filer->rdDouble();
    break;
  case 60:
    impl->setInvisible(filer->rdInt16() != 0);
    break;
  default:
    break;
  }
}

void nyDbTransformXData(NyDbObject* object, const NyGeMatrix3d& xform)
{
  NyResBufPtr chain = object->xData();
  if (chain.isNull()) return;
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  xform.getCoordSystem(origin, x, y, z);
  const bool unitAxes = x.isEqualTo(NyGeVector3d(1.0, 0.0, 0.0)) &&
                        y.isEqualTo(NyGeVector3d(0.0, 1.0, 0.0)) &&
                        z.isEqualTo(NyGeVector3d(0.0, 0.0, 1.0));
  double scale = std::cbrt(x.length() * y.length() * z.length());
  if (xform.det() < 0.0) scale = -scale;
  for (NyResBufPtr item = chain; !item.isNull(); item = item->next())
  {
    switch (item->restype())
    {
    case 1011:
    {
      NyGePoint3d point = item->getPoint3d();
      item->setPoint3d(point.transformBy(xform));
      break;
    }
    case 1012:
    case 1013:
    {
      if (item->restype() == 1013 && unitAxes) break;
      NyGeVector3d vector = item->getVector3d();
      vector.transformBy(xform);
      item->setVector3d(vector);
      break;
    }
    case 1041:
    case 1042:
      item->setDouble(item->getDouble() * scale);
      break;
    default:
      break;
    }
  }
  object->assertWriteEnabled();
  object->setXData(chain.get());
}

void nyDbExtrudeExtents(NyGeExtents3d& extents, const NyDb2dEntityImpl& planar)
{
  if (std::fabs(planar.m_thickness) <= 1e-10) return;
  const NyGeVector3d offset = planar.m_normal * planar.m_thickness;
  const NyGePoint3d low = extents.minPoint() + offset;
  const NyGePoint3d high = extents.maxPoint() + offset;
  extents.addPoint(low);
  extents.addPoint(high);
}

bool nyDbReadR12Coordinate(NyDbDxfFiler* filer, int code, int xCode, NyGePoint3d& point, bool* hasZ)
{
  if (code == xCode)
  {
    if (filer->filerType() == NyDb::kBagFiler)
      filer->rdPoint3d(point);
    else
      point.x = filer->rdDouble();
  }
  else if (code == xCode + 10)
    point.y = filer->rdDouble();
  else if (code == xCode + 20)
  {
    point.z = filer->rdDouble();
    if (hasZ) *hasZ = true;
  }
  else
    return false;
  return true;
}

bool nyDbReadR12Normal(NyDbDxfFiler* filer, int code, NyGeVector3d& normal)
{
  NyGePoint3d p(normal.x, normal.y, normal.z);
  if (!nyDbReadR12Coordinate(filer, code, 210, p)) return false;
  normal = NyGeVector3d(p.x, p.y, p.z);
  return true;
}
