// NyDbLine: data, curve protocol, transform, extents, drawing and DWG/DXF filing of lines.
#include "NyDbLine.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGeInterval.h"
#include "Ge/NyGeLineSeg3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDwgStream.h"

#include <cmath>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbLine, NyDbCurve, 19)

namespace
{
// The DWG file stream of version 22 and later, which holds the two points in its compact form;
// null for other filers. The C++ cast finds the concrete file streams also while their run-time
// classes are not registered.
NyDwgStream* compactPointStream(NyDbDwgFiler* filer)
{
  if (filer->filerType() != NyDb::kFileFiler || filer->dwgVersion() < NyDb::kDHL_1500)
    return nullptr;
  return dynamic_cast<NyDwgStream*>(filer);
}

// The unit direction and length of start -> end; the length is 0 when it is not above 1e-300.
double directionOf(const NyDbLineImpl* line, NyGeVector3d& direction)
{
  direction = line->m_end - line->m_start;
  return direction.normalizeGetLength(1e-300);
}
} // namespace

NyDbLine::NyDbLine() : NyDbCurve(new NyDbLineImpl()) {}

NyDbLine::NyDbLine(const NyGePoint3d& start, const NyGePoint3d& end) : NyDbLine()
{
  lineImpl()->m_start = start;
  lineImpl()->m_end = end;
}

NyDbLine::NyDbLine(NyDbLineImpl* impl) : NyDbCurve(impl) {}

NyGePoint3d NyDbLine::startPoint() const
{
  assertReadEnabled();
  return lineImpl()->m_start;
}

NyGePoint3d NyDbLine::endPoint() const
{
  assertReadEnabled();
  return lineImpl()->m_end;
}

double NyDbLine::thickness() const
{
  assertReadEnabled();
  return lineImpl()->m_planar.m_thickness;
}

NyGeVector3d NyDbLine::normal() const
{
  assertReadEnabled();
  return lineImpl()->m_planar.m_normal;
}

void NyDbLine::setStartPoint(const NyGePoint3d& point)
{
  assertWriteEnabled();
  lineImpl()->m_start = point;
}

void NyDbLine::setEndPoint(const NyGePoint3d& point)
{
  assertWriteEnabled();
  lineImpl()->m_end = point;
}

void NyDbLine::setThickness(double thickness)
{
  assertWriteEnabled();
  lineImpl()->m_planar.m_thickness = thickness;
}

void NyDbLine::setNormal(const NyGeVector3d& normal)
{
  assertWriteEnabled();
  lineImpl()->m_planar.setNormal(normal);
}

bool NyDbLine::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const NyDbLineImpl* line = lineImpl();
  const NyGePoint3d points[2] = {line->m_start, line->m_end};
  worldDraw->geometry().polyline(2, points, &line->m_planar.m_normal, -1);
  return true;
}

// ----- filing -----

void NyDbLineImpl::dwgInLineFields(NyDbEntity* entity, NyDbDwgFiler* filer)
{
  NyGePoint3d start, end;
  if (NyDwgStream* stream = compactPointStream(filer))
    stream->rdPointPair(start, end);
  else
  {
    start = filer->rdPoint3d();
    end = filer->rdPoint3d();
  }
  m_planar.m_thickness = filer->rdThickness();
  m_planar.setNormalFromFile(filer->rdExtrusion(), nyDbAuditInfoOrNull(filer),
                             entity->isDBRO() ? entity->objectId() : NyDbObjectId());
  m_start = start;
  m_end = end;
}

void NyDbLineImpl::dwgOutLineFields(NyDbDwgFiler* filer) const
{
  if (NyDwgStream* stream = compactPointStream(filer))
    stream->wrPointPair(m_start, m_end);
  else
  {
    filer->wrPoint3d(m_start);
    filer->wrPoint3d(m_end);
  }
  filer->wrThickness(m_planar.m_thickness);
  filer->wrExtrusion(m_planar.m_normal);
}

NyResult NyDbLine::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  lineImpl()->dwgInLineFields(this, filer);
  return eOk;
}

void NyDbLine::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  lineImpl()->dwgOutLineFields(filer);
}

NyResult NyDbLine::dxfInFields(NyDbDxfFiler* filer)
{
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbLine"))) return eOk;
  NyDbLineImpl* line = lineImpl();
  NyGePoint3d start, end;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
      filer->rdPoint3d(start);
      break;
    case 11:
      filer->rdPoint3d(end);
      break;
    case 39:
      line->setThickness(filer->rdDouble());
      break;
    case 210:
    {
      NyGeVector3d normal;
      filer->rdVector3d(normal);
      line->m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer),
                                       isDBRO() ? objectId() : NyDbObjectId());
      break;
    }
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  line->m_start = start;
  line->m_end = end;
  return eOk;
}

void NyDbLine::dxfOutFields(NyDbDxfFiler* filer) const
{
  NyDbCurve::dxfOutFields(filer);
  const NyDbLineImpl* line = lineImpl();
  filer->wrSubclassMarker(NyString(L"AcDbLine"));
  line->m_planar.dxfOutThickness(filer);
  filer->wrPoint3d(10, line->m_start);
  filer->wrPoint3d(11, line->m_end);
  line->m_planar.dxfOutNormal(filer);
}

NyResult NyDbLine::dxfInFieldsR12(NyDbDxfFiler* filer)
{
  NyDbLineImpl* line = lineImpl();
  NyGePoint3d start, end;
  NyGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0;
  bool hasZ = false;
  while (!filer->atEndOfObject() && !filer->atExtendedData())
  {
    const int code = filer->nextItem();
    if (nyDbReadR12Coordinate(filer, code, 10, start, &hasZ) ||
        nyDbReadR12Coordinate(filer, code, 11, end, &hasZ) ||
        nyDbReadR12Normal(filer, code, normal))
      continue;
    if (code == 38)
      elevation = filer->rdDouble();
    else
      nyDbDxfInCommonGroup(this, filer, code);
  }
  if (!normal.isZeroLength(NyGeTol(0.0, 0.0)))
    line->m_planar.setNormalFromFile(normal, nyDbAuditInfoOrNull(filer),
                                     isDBRO() ? objectId() : NyDbObjectId());
  if (std::fabs(elevation) > 1e-10 && !hasZ) start.z = end.z = elevation;
  line->m_start = start;
  line->m_end = end;
  return eOk;
}

void NyDbLine::dxfOutFieldsR12(NyDbDxfFiler* filer) const
{
  const NyDbLineImpl* line = lineImpl();
  line->m_planar.dxfOutThickness(filer);
  if (filer->dwgVersion() <= NyDb::kDHL_1004)
  {
    filer->wrPoint2d(10, NyGePoint2d(line->m_start.x, line->m_start.y));
    filer->wrPoint2d(11, NyGePoint2d(line->m_end.x, line->m_end.y));
    return;
  }
  filer->wrPoint3d(10, line->m_start);
  filer->wrPoint3d(11, line->m_end);
  line->m_planar.dxfOutNormal(filer);
}

// ----- geometry -----

NyResult NyDbLine::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(lineImpl()->m_start, lineImpl()->m_planar.m_normal);
  planarity = NyDb::kLinear;
  return eOk;
}

void NyDbLine::getEcs(NyGeMatrix3d& ecs) const
{
  assertReadEnabled();
  ecs = NyGeMatrix3d::planeToWorld(lineImpl()->m_planar.m_normal);
}

NyResult NyDbLine::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyDbLineImpl* line = lineImpl();
  line->m_start.transformBy(xform);
  line->m_end.transformBy(xform);
  line->m_planar.transformBy(xform);
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbLine::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  const NyDbLineImpl* line = lineImpl();
  NyGeExtents3d box;
  box.addPoint(line->m_start);
  box.addPoint(line->m_end);
  nyDbExtrudeExtents(box, line->m_planar);
  extents = box;
  return eOk;
}

// ----- curve protocol -----

NyResult NyDbLine::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return eOk;
}

NyResult NyDbLine::getEndParam(double& param) const
{
  assertReadEnabled();
  param = (lineImpl()->m_end - lineImpl()->m_start).length();
  return eOk;
}

NyResult NyDbLine::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = lineImpl()->m_start;
  return eOk;
}

NyResult NyDbLine::getEndPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = lineImpl()->m_end;
  return eOk;
}

NyResult NyDbLine::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  NyGeVector3d direction;
  const double length = directionOf(lineImpl(), direction);
  if (length == 0.0) return eDegenerateGeometry;
  point = lineImpl()->m_start + direction * param;
  // Written before the range check; NaN is out of range.
  if (!(param >= 0.0) || param > length) return eInvalidInput;
  return eOk;
}

NyResult NyDbLine::getParamAtPoint(const NyGePoint3d& point, double& param) const
{
  assertReadEnabled();
  NyGeVector3d direction;
  const double length = directionOf(lineImpl(), direction);
  if (length == 0.0) return eDegenerateGeometry;
  const double t = (point - lineImpl()->m_start).dotProduct(direction);
  param = t;
  if (t < -1e-10 || t > length + 1e-10) return eInvalidInput;
  if (!(lineImpl()->m_start + direction * t).isEqualTo(point, nyGeDefaultTol)) return eInvalidInput;
  param = std::min(std::max(t, 0.0), length);
  return eOk;
}

NyResult NyDbLine::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  dist = param;
  return eOk;
}

NyResult NyDbLine::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  param = dist;
  return eOk;
}

NyResult NyDbLine::getFirstDeriv(double, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  deriv = lineImpl()->m_end - lineImpl()->m_start;
  return eOk;
}

NyResult NyDbLine::getSecondDeriv(double, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  deriv = NyGeVector3d(0.0, 0.0, 0.0);
  return eOk;
}

NyResult NyDbLine::getArea(double& area) const
{
  assertReadEnabled();
  area = 0.0;
  return eOk;
}

NyResult NyDbLine::reverseCurve()
{
  assertWriteEnabled();
  std::swap(lineImpl()->m_start, lineImpl()->m_end);
  return eOk;
}

NyResult NyDbLine::getGeCurve(NyGeCurve3d*& curve, const NyGeTol&) const
{
  assertReadEnabled();
  NyGeVector3d direction;
  const double length = directionOf(lineImpl(), direction);
  if (std::fabs(length) <= 1e-10) return eInvalidInput;
  NyGeLineSeg3d* segment = new NyGeLineSeg3d(lineImpl()->m_start, direction);
  segment->setInterval(NyGeInterval(0.0, length, 1e-12));
  curve = segment;
  return eOk;
}

NyResult NyDbLine::setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal, const NyGeTol&)
{
  assertWriteEnabled();
  if (curve.type() != NyGe::kLineSeg3d) return eWrongObjectType;
  const NyGeLineSeg3d& segment = static_cast<const NyGeLineSeg3d&>(curve);
  const NyGePoint3d start = segment.startPoint();
  const NyGePoint3d end = segment.endPoint();
  lineImpl()->m_planar.setNormal(normal ? *normal : (end - start).perpVector());
  lineImpl()->m_start = start;
  lineImpl()->m_end = end;
  return eOk;
}
