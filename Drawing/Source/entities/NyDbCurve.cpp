// NyDbCurve: the curve protocol's defaults, forwarding to NyDbCurvePE, and the entity made from a
// geometry-library curve.
#include "NyDbCurve.h"

#include "Ge/NyGeCircArc3d.h"
#include "Ge/NyGeCurve3d.h"
#include "Ge/NyGeTol.h"

// The curve is abstract: creating it by class gives a null object.
NY_DEFINE_RTTI_MEMBERS(NyDbCurve, NyDbEntity)
NyRxObjectPtr NyDbCurve::pseudoConstructor()
{
  return NyRxObjectPtr();
}
NY_DB_DEFINE_INIT_MEMBERS(NyDbCurve, NyDbEntity, L"AcDbCurve", &NyDbCurve::pseudoConstructor,
                          NyDb::kDHL_1012, 0, 0, L"", L"", 0)
NY_NO_CONS_DEFINE_MEMBERS(NyDbCurvePE, NyRxObject)

namespace
{
typedef NySmartPtr<NyDbCurvePE> NyDbCurvePEPtr;

// The extension registered on the curve's class or a base class, or null.
NyDbCurvePEPtr curveExtension(const NyDbCurve* curve)
{
  if (!NyDbCurvePE::desc()) return NyDbCurvePEPtr();
  NyRxObject* answer = curve->queryX(NyDbCurvePE::desc());
  return NyDbCurvePEPtr(static_cast<NyDbCurvePE*>(answer), kNyRxObjAttach);
}

// A new curve entity of the class registered under the name, or null when it is not registered.
NyDbCurvePtr newCurveOfClass(const wchar_t* className)
{
  NyRxClass* cls = nyClassByName(NyString(className));
  if (!cls) return NyDbCurvePtr();
  NyRxObjectPtr object = cls->create();
  return NyDbCurvePtr(NyDbCurve::cast(object.get()));
}
} // namespace

NyDbCurve::NyDbCurve() : NyDbEntity(new NyDbCurveImpl()) {}

NyDbCurve::NyDbCurve(NyDbCurveImpl* impl) : NyDbEntity(impl) {}

bool NyDbCurve::isClosed() const
{
  NyGePoint3d start, end;
  getStartPoint(start);
  getEndPoint(end);
  return start.isEqualTo(end, nyGeDefaultTol);
}

NyResult NyDbCurve::getDistAtPoint(const NyGePoint3d& point, double& dist) const
{
  double param = 0.0;
  NyResult result = getParamAtPoint(point, param);
  if (result != eOk) return result;
  dist = param;
  return getDistAtParam(param, dist);
}

NyResult NyDbCurve::getPointAtDist(double dist, NyGePoint3d& point) const
{
  double param = 0.0;
  NyResult result = getParamAtDist(dist, param);
  if (result != eOk) return result;
  return getPointAtParam(param, point);
}

NyResult NyDbCurve::getFirstDeriv(const NyGePoint3d& point, NyGeVector3d& deriv) const
{
  double param = 0.0;
  NyResult result = getParamAtPoint(point, param);
  if (result != eOk) return result;
  return getFirstDeriv(param, deriv);
}

NyResult NyDbCurve::getSecondDeriv(double, NyGeVector3d&) const
{
  return eNotImplementedYet;
}

NyResult NyDbCurve::getSecondDeriv(const NyGePoint3d& point, NyGeVector3d& deriv) const
{
  double param = 0.0;
  NyResult result = getParamAtPoint(point, param);
  if (result != eOk) return result;
  return getSecondDeriv(param, deriv);
}

NyResult NyDbCurve::getClosestPointTo(const NyGePoint3d& givenPoint, NyGePoint3d& pointOnCurve,
                                      bool extend) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getClosestPointTo(this, givenPoint, pointOnCurve, extend);
}

NyResult NyDbCurve::getClosestPointTo(const NyGePoint3d& givenPoint, const NyGeVector3d& direction,
                                      NyGePoint3d& pointOnCurve, bool extend) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getClosestPointTo(this, givenPoint, direction, pointOnCurve, extend);
}

NyResult NyDbCurve::getSpline(NyDbSplinePtr& spline) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->getSpline(this, spline);
}

NyResult NyDbCurve::extend(double newParam)
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->extend(this, newParam);
}

NyResult NyDbCurve::extend(bool extendStart, const NyGePoint3d& toPoint)
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->extend(this, extendStart, toPoint);
}

NyResult NyDbCurve::getArea(double&) const
{
  return eNotImplementedYet;
}

NyResult NyDbCurve::getOrthoProjectedCurve(const NyGePlane& plane, NyDbCurvePtr& projected) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->getOrthoProjectedCurve(this, plane, projected);
}

NyResult NyDbCurve::getProjectedCurve(const NyGePlane& plane, const NyGeVector3d& direction,
                                      NyDbCurvePtr& projected) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getProjectedCurve(this, plane, direction, projected);
}

NyResult NyDbCurve::getOffsetCurves(double offsetDist, NyRxObjectPtrArray& offsetCurves) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->getOffsetCurves(this, offsetDist, offsetCurves);
}

NyResult NyDbCurve::getOffsetCurvesGivenPlaneNormal(const NyGeVector3d& normal, double offsetDist,
                                                    NyRxObjectPtrArray& offsetCurves) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getOffsetCurvesGivenPlaneNormal(this, normal, offsetDist, offsetCurves);
}

NyResult NyDbCurve::getSplitCurves(const NyGeDoubleArray& params,
                                   NyRxObjectPtrArray& curveSegments) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->getSplitCurves(this, params, curveSegments);
}

NyResult NyDbCurve::getSplitCurves(const NyGePoint3dArray& points,
                                   NyRxObjectPtrArray& curveSegments) const
{
  NyDbCurvePEPtr pe = curveExtension(this);
  return pe.isNull() ? eNotImplementedYet : pe->getSplitCurves(this, points, curveSegments);
}

NyResult NyDbCurve::reverseCurve()
{
  return eNotImplementedYet;
}

NyResult NyDbCurve::getGeCurve(NyGeCurve3d*&, const NyGeTol&) const
{
  return eNotImplementedYet;
}

NyResult NyDbCurve::setFromGeCurve(const NyGeCurve3d&, NyGeVector3d*, const NyGeTol&)
{
  return eNotImplementedYet;
}

NyResult NyDbCurve::createFromGeCurve(const NyGeCurve3d& geCurve, NyDbEntityPtr& entity,
                                      NyGeVector3d* normal, const NyGeTol& tol)
{
  NyDbCurvePtr curve;
  switch (geCurve.type())
  {
  case NyGe::kCircArc3d:
    curve = newCurveOfClass(geCurve.isClosed(nyGeDefaultTol) ? L"AcDbCircle" : L"AcDbArc");
    break;
  case NyGe::kEllipArc3d:
    curve = newCurveOfClass(L"AcDbEllipse");
    break;
  case NyGe::kLine3d:
    curve = newCurveOfClass(L"AcDbXline");
    break;
  case NyGe::kLineSeg3d:
    curve = newCurveOfClass(L"AcDbLine");
    break;
  case NyGe::kRay3d:
    curve = newCurveOfClass(L"AcDbRay");
    break;
  case NyGe::kPolyline3d:
    curve = newCurveOfClass(L"AcDb3dPolyline");
    break;
  case NyGe::kNurbCurve3d:
    curve = newCurveOfClass(L"AcDbSpline");
    break;
  case NyGe::kCompositeCrv3d:
  {
    // The first polyline kind that takes the composite curve wins.
    for (const wchar_t* name : {L"AcDb3dPolyline", L"AcDbPolyline"})
    {
      curve = newCurveOfClass(name);
      if (curve.isNull()) continue;
      if (curve->setFromGeCurve(geCurve, nullptr, nyGeDefaultTol) == eOk)
      {
        entity = curve;
        return eOk;
      }
    }
    curve = newCurveOfClass(L"AcDb2dPolyline");
    if (curve.isNull()) throw NyError(NyString(L"NyDbNyDb2dPolylineis not loaded"));
    break;
  }
  default:
    break;
  }
  if (curve.isNull()) return eNotImplementedYet;
  NyResult result = curve->setFromGeCurve(geCurve, normal, tol);
  entity = curve;
  return result;
}
