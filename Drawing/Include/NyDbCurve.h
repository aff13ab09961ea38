// NyDbCurve: the abstract base of the curve entities (lines, arcs, circles, ellipses, polylines,
// splines, rays and construction lines) with the curve protocol, and NyDbCurvePE, the protocol
// extension that supplies the advanced curve operations the base forwards.
//
// Parameters, points and vectors are in world coordinates. Operations a class does not provide
// answer eNotImplementedYet and leave their outputs alone; the forwarded operations answer
// eNotImplementedYet while no NyDbCurvePE is registered on the curve's class or a base class.
#ifndef NY_DB_CURVE_H
#define NY_DB_CURVE_H

#include "Ge/NyGeArrays.h"
#include "NyDbEntity.h"

class NyGeCurve3d;
class NyGePlane;
class NyGeTol;
class NyDbCurve;
class NyDbSpline;
typedef NySmartPtr<NyDbCurve> NyDbCurvePtr;
typedef NySmartPtr<NyDbSpline> NyDbSplinePtr;

// The implementation record every curve entity's record derives from; no data of its own.
class NyDbCurveImpl : public NyDbEntityImpl
{
};

class NyDbCurve : public NyDbEntity
{
public:
  NY_DECLARE_MEMBERS(NyDbCurve);

  NyDbCurve();

  // Start and end points equal within the global default tolerance (failing point queries
  // leave both at the origin, which answers true).
  virtual bool isClosed() const;
  virtual bool isPeriodic() const { return false; }
  virtual NyResult getStartParam(double& param) const = 0;
  virtual NyResult getEndParam(double& param) const = 0;
  virtual NyResult getStartPoint(NyGePoint3d& point) const = 0;
  virtual NyResult getEndPoint(NyGePoint3d& point) const = 0;
  virtual NyResult getPointAtParam(double param, NyGePoint3d& point) const = 0;
  virtual NyResult getParamAtPoint(const NyGePoint3d& point, double& param) const = 0;
  virtual NyResult getDistAtParam(double param, double& dist) const = 0;
  virtual NyResult getParamAtDist(double dist, double& param) const = 0;
  // The composite forms stop at the first failing step; the intermediate parameter is written
  // into the caller's output first.
  virtual NyResult getDistAtPoint(const NyGePoint3d& point, double& dist) const;
  virtual NyResult getPointAtDist(double dist, NyGePoint3d& point) const;
  virtual NyResult getFirstDeriv(double param, NyGeVector3d& deriv) const = 0;
  virtual NyResult getFirstDeriv(const NyGePoint3d& point, NyGeVector3d& deriv) const;
  virtual NyResult getSecondDeriv(double param, NyGeVector3d& deriv) const;
  virtual NyResult getSecondDeriv(const NyGePoint3d& point, NyGeVector3d& deriv) const;
  // Forwarded to NyDbCurvePE.
  virtual NyResult getClosestPointTo(const NyGePoint3d& givenPoint, NyGePoint3d& pointOnCurve,
                                     bool extend = false) const;
  virtual NyResult getClosestPointTo(const NyGePoint3d& givenPoint, const NyGeVector3d& direction,
                                     NyGePoint3d& pointOnCurve, bool extend = false) const;
  virtual NyResult getSpline(NyDbSplinePtr& spline) const;
  virtual NyResult extend(double newParam);
  virtual NyResult extend(bool extendStart, const NyGePoint3d& toPoint);
  virtual NyResult getArea(double& area) const;
  virtual NyResult getOrthoProjectedCurve(const NyGePlane& plane, NyDbCurvePtr& projected) const;
  virtual NyResult getProjectedCurve(const NyGePlane& plane, const NyGeVector3d& direction,
                                     NyDbCurvePtr& projected) const;
  virtual NyResult getOffsetCurves(double offsetDist, NyRxObjectPtrArray& offsetCurves) const;
  virtual NyResult getOffsetCurvesGivenPlaneNormal(const NyGeVector3d& normal, double offsetDist,
                                                   NyRxObjectPtrArray& offsetCurves) const;
  virtual NyResult getSplitCurves(const NyGeDoubleArray& params,
                                  NyRxObjectPtrArray& curveSegments) const;
  virtual NyResult getSplitCurves(const NyGePoint3dArray& points,
                                  NyRxObjectPtrArray& curveSegments) const;
  virtual NyResult reverseCurve();
  // The caller owns the curve it receives.
  virtual NyResult getGeCurve(NyGeCurve3d*& curve, const NyGeTol& tol) const;
  virtual NyResult setFromGeCurve(const NyGeCurve3d& curve, NyGeVector3d* normal,
                                  const NyGeTol& tol);
  virtual int vertexIndexOf(const NyDbObject* vertex) const { return 0; }

  // The entity matching the geometry curve's kind (a closed circular arc makes a circle, a
  // partial one an arc, a segment a line, ...), set from the curve; handed out also when its
  // setFromGeCurve failed, whose result is answered. eNotImplementedYet for other kinds, and
  // for kinds whose entity class is not registered.
  static NyResult createFromGeCurve(const NyGeCurve3d& geCurve, NyDbEntityPtr& entity,
                                    NyGeVector3d* normal, const NyGeTol& tol);

protected:
  explicit NyDbCurve(NyDbCurveImpl* impl);
};

// The advanced curve operations, registered as a protocol extension of a curve class (or a base
// class) by whoever supplies them; the system registers none.
class NyDbCurvePE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbCurvePE);

  virtual NyResult getOrthoProjectedCurve(const NyDbCurve* curve, const NyGePlane& plane,
                                          NyDbCurvePtr& projected) const = 0;
  virtual NyResult getProjectedCurve(const NyDbCurve* curve, const NyGePlane& plane,
                                     const NyGeVector3d& direction,
                                     NyDbCurvePtr& projected) const = 0;
  virtual NyResult getOffsetCurves(const NyDbCurve* curve, double offsetDist,
                                   NyRxObjectPtrArray& offsetCurves) const = 0;
  virtual NyResult getOffsetCurvesGivenPlaneNormal(const NyDbCurve* curve,
                                                   const NyGeVector3d& normal, double offsetDist,
                                                   NyRxObjectPtrArray& offsetCurves) const = 0;
  virtual NyResult getSplitCurves(const NyDbCurve* curve, const NyGeDoubleArray& params,
                                  NyRxObjectPtrArray& curveSegments) const = 0;
  virtual NyResult getSplitCurves(const NyDbCurve* curve, const NyGePoint3dArray& points,
                                  NyRxObjectPtrArray& curveSegments) const = 0;
  virtual NyResult extend(NyDbCurve* curve, double newParam) const = 0;
  virtual NyResult extend(NyDbCurve* curve, bool extendStart, const NyGePoint3d& toPoint) const = 0;
  virtual NyResult getSpline(const NyDbCurve* curve, NyDbSplinePtr& spline) const = 0;
  virtual NyResult getClosestPointTo(const NyDbCurve* curve, const NyGePoint3d& givenPoint,
                                     NyGePoint3d& pointOnCurve, bool extend) const = 0;
  virtual NyResult getClosestPointTo(const NyDbCurve* curve, const NyGePoint3d& givenPoint,
                                     const NyGeVector3d& direction, NyGePoint3d& pointOnCurve,
                                     bool extend) const = 0;

protected:
  NyDbCurvePE() = default;
};

#endif
