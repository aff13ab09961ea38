// NyDbEllipse: angle/parameter conversion, setters, curve protocol, transform, drawing, DWG/DXF
// filing and the audit of ellipses.
#include "NyDbEllipse.h"

#include "Ge/NyGeExtents3d.h"
#include "Ge/NyGePlane.h"
#include "Gi/NyGiWorldDraw.h"
#include "NyAuditInfo.h"
#include "NyDbDatabase.h"
#include "NyDbDwgClassMap.h"
#include "NyDbDwgFiler.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"

#include <cmath>
#include <cwchar>

NY_DB_BUILTIN_OBJECT_DEFINE_MEMBERS(NyDbEllipse, NyDbCurve, 35)

namespace
{
const double kTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;
const double kMaxRatio = 1.0000000001;
const double kMinRatio = 1e-7;

bool ratioInRange(double ratio)
{
  return !(ratio > kMaxRatio) && !(ratio < kMinRatio);
}

NyDbObjectId idOf(const NyDbEntity* entity)
{
  return entity->isDBRO() ? entity->objectId() : NyDbObjectId();
}

// A normal whose x and y are exactly 0 is filed as (0, 0, +-1).
NyGeVector3d fileNormal(const NyGeVector3d& normal)
{
  if (normal.x == 0.0 && normal.y == 0.0)
    return NyGeVector3d(0.0, 0.0, normal.z > 0.0 ? 1.0 : -1.0);
  return normal;
}

NyString formatted(const wchar_t* format, double a, double b = 0.0, double c = 0.0)
{
  wchar_t text[160];
  swprintf(text, 160, format, a, b, c);
  return NyString(text);
}
} // namespace

// ----- conversions -----

double nyDbAngleNearTo(double x, double ref)
{
  auto rounded = [](double v)
  {
    const double whole = std::floor(v);
    return v - whole >= 0.5 ? whole + 1.0 : whole;
  };
  if (ref > x) return ref - x < kPi ? x : x + kTwoPi * rounded((ref - x) / kTwoPi);
  return x - ref < kPi ? x : x - kTwoPi * rounded((x - ref) / kTwoPi);
}

double nyDbEllipseParamFromAngle(double angle, double ratio)
{
  if (std::fabs(angle) <= 1e-12) return 0.0;
  if (std::fabs(angle - kTwoPi) <= 1e-12) return kTwoPi;
  return nyDbAngleNearTo(std::atan2(std::sin(angle), ratio * std::cos(angle)), angle);
}

double nyDbEllipseAngleFromParam(double param, double ratio)
{
  if (std::fabs(param) <= 1e-7) return 0.0;
  if (std::fabs(param - kTwoPi) <= 1e-7) return kTwoPi;
  return nyDbAngleNearTo(std::atan2(ratio * std::sin(param), std::cos(param)), param);
}

double nyDbNormalizeParam(double v, double base, double tol)
{
  if (v < base - tol)
  {
    v = base - std::fmod(base - v, kTwoPi);
    if (v < base - tol) v += kTwoPi;
  }
  const double top = base + kTwoPi;
  if (v > top + tol)
  {
    v = top + std::fmod(v - top, kTwoPi);
    if (v > top + tol) v -= kTwoPi;
  }
  return v;
}

// ----- the record -----

void NyDbEllipseImpl::setFromFileData(NyDbEntity* entity, const NyGePoint3d& center,
                                      const NyGeVector3d& major, const NyGeVector3d& normal,
                                      double ratio, double start, double end, NyAuditInfo* audit)
{
  const double a = major.length();
  if (a == 0.0) throw NyError(eInvalidInput);
  const NyGeVector3d u = major * (1.0 / a);
  const NyGeVector3d v = normal.crossProduct(u);
  m_arc.set(center, u, v, a, ratio * a, start, end);
  if (audit && !normal.isPerpendicularTo(u))
  {
    audit->errorsFound(1);
    audit->errorsFixed(1);
    audit->printError(entity,
                      formatted(L"Normal direction (%g %g %g)", normal.x, normal.y, normal.z),
                      NyString(L"Must be perpendicular to Major Axis"), NyString(L"Adjusted"));
  }
}

void NyDbEllipseImpl::plainForm()
{
  m_arc.set(m_arc.center(), m_arc.majorAxis(), m_arc.minorAxis(), m_arc.majorRadius(),
            m_arc.minorRadius(), m_arc.startAng(), m_arc.endAng());
}

void NyDbEllipseImpl::audit(NyDbObject* object, NyAuditInfo* auditInfo)
{
  NyDbCurveImpl::audit(object, auditInfo);
  if (!auditInfo) return;
  const bool fix = auditInfo->fixErrors();
  if (m_arc.majorRadius() == 0.0)
  {
    auditInfo->errorsFound(1);
    auditInfo->printError(object, NyString(L"Zero radius is invalid"), NyString(L"Not >0"),
                          NyString(L"Removed"));
    if (fix)
    {
      object->erase();
      auditInfo->errorsFixed(1);
    }
    return;
  }
  const double r = ratio();
  if (!ratioInRange(r))
  {
    const double fixValue = r > 1.0 ? 1.0 : 1e-6;
    auditInfo->errorsFound(1);
    auditInfo->printError(object, formatted(L"Ratio %lf", r), formatted(L"Not %g..%g", 1e-6, 1.0),
                          formatted(L"Set to %g", fixValue));
    if (fix)
    {
      object->assertWriteEnabled();
      m_arc.setMinorRadius(m_arc.majorRadius() * fixValue);
      auditInfo->errorsFixed(1);
    }
  }
  if (std::fabs(m_arc.endAng() - m_arc.startAng()) < 1e-6)
  {
    auditInfo->errorsFound(1);
    auditInfo->printError(
        object,
        formatted(L"Start angle (%lf) and end angle are equal (degenerate geometry)",
                  m_arc.startAng()),
        NyString(L"Invalid"), NyString(L"Removed"));
    if (fix)
    {
      object->erase();
      auditInfo->errorsFixed(1);
    }
  }
}

// ----- the entity -----

NyDbEllipse::NyDbEllipse() : NyDbCurve(new NyDbEllipseImpl()) {}

NyGePoint3d NyDbEllipse::center() const
{
  assertReadEnabled();
  return ellipseImpl()->m_arc.center();
}

void NyDbEllipse::setCenter(const NyGePoint3d& center)
{
  assertWriteEnabled();
  ellipseImpl()->m_arc.setCenter(center);
}

NyGeVector3d NyDbEllipse::normal() const
{
  assertReadEnabled();
  return ellipseImpl()->m_arc.normal();
}

NyGeVector3d NyDbEllipse::majorAxis() const
{
  assertReadEnabled();
  return ellipseImpl()->majorAxisVector();
}

NyGeVector3d NyDbEllipse::minorAxis() const
{
  assertReadEnabled();
  return ellipseImpl()->minorAxisVector();
}

double NyDbEllipse::radiusRatio() const
{
  assertReadEnabled();
  return ellipseImpl()->ratio();
}

void NyDbEllipse::setRadiusRatio(double ratio)
{
  assertWriteEnabled();
  if (!ratioInRange(ratio)) throw NyError(eInvalidInput);
  NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  arc.setMinorRadius(arc.majorRadius() * ratio);
}

double NyDbEllipse::startAngle() const
{
  assertReadEnabled();
  double angle = nyDbEllipseAngleFromParam(ellipseImpl()->m_arc.startAng(), ellipseImpl()->ratio());
  while (angle < 0.0)
    angle += kTwoPi;
  return angle;
}

double NyDbEllipse::endAngle() const
{
  assertReadEnabled();
  const double start = startAngle();
  double angle = nyDbEllipseAngleFromParam(ellipseImpl()->m_arc.endAng(), ellipseImpl()->ratio());
  while (angle < start)
    angle += kTwoPi;
  return angle;
}

NyResult NyDbEllipse::setStartAngle(double angle)
{
  if (std::fabs(endAngle() - angle) <= 1e-12) return eDegenerateGeometry;
  return setStartParam(nyDbEllipseParamFromAngle(angle, radiusRatio()));
}

NyResult NyDbEllipse::setEndAngle(double angle)
{
  if (std::fabs(angle - startAngle()) <= 1e-12) return eDegenerateGeometry;
  return setEndParam(nyDbEllipseParamFromAngle(angle, radiusRatio()));
}

NyResult NyDbEllipse::setStartParam(double param)
{
  assertWriteEnabled();
  NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  const double start = arc.startAng();
  const double end = arc.endAng();
  if (std::fabs(param - end) <= 1e-7) return eDegenerateGeometry;
  double v = nyDbNormalizeParam(param, start, 1e-7);
  if (v >= end - 1e-7) v -= kTwoPi;
  arc.set(arc.center(), arc.majorAxis(), arc.minorAxis(), arc.majorRadius(), arc.minorRadius(), v,
          end);
  return eOk;
}

NyResult NyDbEllipse::setEndParam(double param)
{
  assertWriteEnabled();
  NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  const double start = arc.startAng();
  if (std::fabs(start - param) <= 1e-7) return eDegenerateGeometry;
  double v = nyDbNormalizeParam(param, start, 1e-7);
  if (start >= v - 1e-7) v += kTwoPi;
  arc.set(arc.center(), arc.majorAxis(), arc.minorAxis(), arc.majorRadius(), arc.minorRadius(),
          start, v);
  return eOk;
}

double NyDbEllipse::paramAtAngle(double angle) const
{
  return nyDbEllipseParamFromAngle(angle, radiusRatio());
}

double NyDbEllipse::angleAtParam(double param) const
{
  return nyDbEllipseAngleFromParam(param, radiusRatio());
}

void NyDbEllipse::get(NyGePoint3d& center, NyGeVector3d& normal, NyGeVector3d& majorAxis,
                      double& radiusRatio, double& startAngle, double& endAngle) const
{
  center = this->center();
  normal = this->normal();
  majorAxis = this->majorAxis();
  radiusRatio = this->radiusRatio();
  startAngle = this->startAngle();
  endAngle = this->endAngle();
}

void NyDbEllipse::set(const NyGePoint3d& center, const NyGeVector3d& normal,
                      const NyGeVector3d& majorAxis, double radiusRatio, double startAngle,
                      double endAngle)
{
  if (!ratioInRange(radiusRatio) || normal.dotProduct(normal) < 1e-12 ||
      majorAxis.dotProduct(majorAxis) < 1e-12)
    throw NyError(eInvalidInput);
  const NyGeVector3d n = normal * (1.0 / normal.length());
  const double a = majorAxis.length();
  const NyGeVector3d u = majorAxis * (1.0 / a);
  if (std::fabs(n.dotProduct(u)) > 1e-6) throw NyError(eInvalidInput);
  assertWriteEnabled();
  if (std::fabs(endAngle - startAngle) <= 1e-12)
  {
    startAngle = 0.0;
    endAngle = kTwoPi;
  }
  const double start = nyDbEllipseParamFromAngle(startAngle, radiusRatio);
  const double end = nyDbEllipseParamFromAngle(endAngle, radiusRatio);
  NyGeVector3d v = normal.crossProduct(majorAxis);
  v.normalize();
  ellipseImpl()->m_arc.set(center, u, v, a, a * radiusRatio, start, end);
}

bool NyDbEllipse::worldDraw(NyGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  worldDraw->geometry().ellipArc(ellipseImpl()->m_arc, nullptr, kNyGiArcSimple);
  return true;
}

// ----- filing -----

NyResult NyDbEllipse::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dwgInFields(filer);
  if (result != eOk) return result;
  const NyGePoint3d center = filer->rdPoint3d();
  const NyGeVector3d major = filer->rdVector3d();
  const NyGeVector3d normal = fileNormal(filer->rdVector3d());
  const double ratio = filer->rdDouble();
  const double start = filer->rdDouble();
  const double end = filer->rdDouble();
  NyAuditInfo* audit = nyDbAuditInfoOrNull(filer);
  if (!audit && !ratioInRange(ratio))
  {
    NyDbDatabase* db = filer->database() ? filer->database() : database();
    if (db && db->appServices())
      db->appServices()->warning(nyDbIdDescription(idOf(this)) + NyString(L": ") +
                                 NyString(nyResultText(eDwgObjectImproperlyRead)));
    if (isDBRO()) erase();
    return eDwgObjectImproperlyRead;
  }
  ellipseImpl()->setFromFileData(this, center, major, normal, ratio, start, end, audit);
  return eOk;
}

void NyDbEllipse::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dwgOutFields(filer);
  const NyDbEllipseImpl* ellipse = ellipseImpl();
  filer->wrPoint3d(ellipse->m_arc.center());
  filer->wrVector3d(ellipse->majorAxisVector());
  filer->wrVector3d(fileNormal(ellipse->m_arc.normal()));
  filer->wrDouble(ellipse->ratio());
  filer->wrDouble(ellipse->m_arc.startAng());
  filer->wrDouble(ellipse->m_arc.endAng());
}

NyResult NyDbEllipse::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbCurve::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbEllipse"))) return eOk;
  NyAuditInfo* audit = nyDbAuditInfoOrNull(filer);
  NyGePoint3d center;
  NyGeVector3d major(0.0, 0.0, 0.0);
  NyGeVector3d normal(0.0, 0.0, 1.0);
  double ratio = 0.0;
  double start = 0.0;
  double end = kTwoPi;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 10:
      filer->rdPoint3d(center);
      break;
    case 11:
      filer->rdVector3d(major);
      break;
    case 210:
    {
      NyGeVector3d read(0.0, 0.0, 0.0);
      filer->rdVector3d(read);
      normal = nyDbAuditNormal(read, audit, idOf(this));
      break;
    }
    case 40:
      ratio = filer->rdDouble();
      break;
    case 41:
      start = filer->rdDouble();
      break;
    case 42:
      end = filer->rdDouble();
      break;
    default:
      nyDbDxfInCommonGroup(this, filer, code);
      break;
    }
  }
  if (ratio < 0.0)
  {
    ratio = -ratio;
    normal = -normal;
  }
  if (!audit && !ratioInRange(ratio)) throw NyError(eInvalidInput);
  ellipseImpl()->setFromFileData(this, center, major, normal, ratio, start, end, audit);
  return eOk;
}

void NyDbEllipse::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbCurve::dxfOutFields(filer);
  if (filer->dwgVersion() <= NyDb::kDHL_1009) return;
  const NyDbEllipseImpl* ellipse = ellipseImpl();
  filer->wrSubclassMarker(NyString(L"AcDbEllipse"));
  filer->wrPoint3d(10, ellipse->m_arc.center());
  filer->wrVector3d(11, ellipse->majorAxisVector(), 16);
  filer->wrVector3d(210, ellipse->m_arc.normal(), 16);
  filer->wrDouble(40, ellipse->ratio());
  filer->wrDouble(41, ellipse->m_arc.startAng(), 16);
  filer->wrDouble(42, ellipse->m_arc.endAng(), 16);
}

// ----- geometry -----

NyResult NyDbEllipse::getPlane(NyGePlane& plane, NyDb::Planarity& planarity) const
{
  assertReadEnabled();
  const NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  plane.set(arc.center(), arc.majorAxis(), arc.minorAxis());
  planarity = NyDb::kPlanar;
  return eOk;
}

NyResult NyDbEllipse::subTransformBy(const NyGeMatrix3d& xform)
{
  assertWriteEnabled();
  NyDbEllipseImpl* ellipse = ellipseImpl();
  NyGeVector3d major = ellipse->majorAxisVector();
  NyGeVector3d minor = ellipse->minorAxisVector();
  major.transformBy(xform);
  minor.transformBy(xform);
  if (major.length() == 0.0 && minor.length() == 0.0) throw NyError(eInvalidInput);
  ellipse->m_arc.transformBy(xform);
  int status = 0;
  ellipse->m_arc.orthogonalizeAxes(NyGeTol(1e-6), status);
  ellipse->plainForm();
  nyDbTransformXData(this, xform);
  return eOk;
}

NyResult NyDbEllipse::subGetGeomExtents(NyGeExtents3d& extents) const
{
  assertReadEnabled();
  NyGeExtents3d box;
  ellipseImpl()->m_arc.getGeomExtents(box);
  extents = box;
  return eOk;
}

// ----- curve protocol -----

bool NyDbEllipse::isClosed() const
{
  assertReadEnabled();
  const NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  return std::fabs((arc.endAng() - arc.startAng()) - kTwoPi) <= 1e-10;
}

NyResult NyDbEllipse::getStartParam(double& param) const
{
  assertReadEnabled();
  param = ellipseImpl()->m_arc.startAng();
  return eOk;
}

NyResult NyDbEllipse::getEndParam(double& param) const
{
  assertReadEnabled();
  param = ellipseImpl()->m_arc.endAng();
  return eOk;
}

NyResult NyDbEllipse::getStartPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = ellipseImpl()->m_arc.evalPoint(ellipseImpl()->m_arc.startAng());
  return eOk;
}

NyResult NyDbEllipse::getEndPoint(NyGePoint3d& point) const
{
  assertReadEnabled();
  point = ellipseImpl()->m_arc.evalPoint(ellipseImpl()->m_arc.endAng());
  return eOk;
}

NyResult NyDbEllipse::getPointAtParam(double param, NyGePoint3d& point) const
{
  assertReadEnabled();
  point = ellipseImpl()->m_arc.evalPoint(param);
  return eOk;
}

NyResult NyDbEllipse::getParamAtPoint(const NyGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  const double start = arc.startAng();
  const double end = arc.endAng();
  double t = arc.paramOf(point, nyGeDefaultTol);
  if (t < start - 1e-10) t += kTwoPi;
  if (t > end + 1e-10) t -= kTwoPi;
  if (t < start - 1e-10 || t > end + 1e-10) return eInvalidInput;
  param = t;
  return arc.evalPoint(t).isEqualTo(point, nyGeDefaultTol) ? eOk : eInvalidInput;
}

NyResult NyDbEllipse::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  const NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  const double start = arc.startAng();
  const double t = std::min(std::max(param, start), arc.endAng());
  dist = arc.length(start, t, nyGeDefaultTol.equalPoint());
  return eOk;
}

NyResult NyDbEllipse::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  const NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  try
  {
    param = arc.paramAtLength(arc.startAng(), dist, true, nyGeDefaultTol.equalPoint());
  }
  catch (const NyError& error)
  {
    return error.code();
  }
  return eOk;
}

NyResult NyDbEllipse::getFirstDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  const NyDbEllipseImpl* e = ellipseImpl();
  deriv = e->majorAxisVector() * std::cos(param + kPi / 2) +
          e->minorAxisVector() * std::sin(param + kPi / 2);
  return eOk;
}

NyResult NyDbEllipse::getSecondDeriv(double param, NyGeVector3d& deriv) const
{
  assertReadEnabled();
  const NyDbEllipseImpl* e = ellipseImpl();
  deriv =
      e->majorAxisVector() * std::cos(param + kPi) + e->minorAxisVector() * std::sin(param + kPi);
  return eOk;
}

NyResult NyDbEllipse::getArea(double& area) const
{
  assertReadEnabled();
  const NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  if (isClosed())
  {
    area = arc.majorRadius() * (arc.minorRadius() * kPi);
    return eOk;
  }
  double value = 0.0;
  if (!arc.area(arc.startAng(), arc.endAng(), value, nyGeDefaultTol)) return eNotApplicable;
  area = value;
  return eOk;
}

NyResult NyDbEllipse::reverseCurve()
{
  assertWriteEnabled();
  ellipseImpl()->m_arc.reverseParam();
  ellipseImpl()->plainForm();
  return eOk;
}

NyResult NyDbEllipse::getGeCurve(NyGeCurve3d*& curve, const NyGeTol&) const
{
  assertReadEnabled();
  curve = new NyGeEllipArc3d(ellipseImpl()->m_arc);
  return eOk;
}

NyResult NyDbEllipse::setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d*, const NyGeTol&)
{
  assertWriteEnabled();
  if (curve.type() != NyGe::kEllipArc3d) return eWrongObjectType;
  const NyGeEllipArc3d& other = static_cast<const NyGeEllipArc3d&>(curve);
  const double a = other.majorRadius();
  const double b = other.minorRadius();
  const double r = b / a;
  if (r < kMinRatio) return eInvalidInput;
  NyGeEllipArc3d& arc = ellipseImpl()->m_arc;
  if (r > kMaxRatio)
    arc.set(other.center(), -other.minorAxis(), other.majorAxis(), b, a, other.startAng() + kPi / 2,
            other.endAng() + kPi / 2);
  else
    arc.set(other.center(), other.majorAxis(), other.minorAxis(), a, b, other.startAng(),
            other.endAng());
  return eOk;
}
