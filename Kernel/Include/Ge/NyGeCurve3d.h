// NyGeCurve3d: the public handle of every 3D curve; each method forwards to one operation of the
// NyGeCurve3dImpl it owns (passing itself where the operation needs the curve as a whole).
//
// Entities that a method returns (copies, pieces, projections, conversions) belong to the caller.
#ifndef NY_GE_CURVE3D_H
#define NY_GE_CURVE3D_H

#include "NyGeArrays.h"
#include "NyGeEntity3d.h"
#include "NyGeInterval.h"

class NyGeBoundBlock3d;
class NyGeCurve2d;
class NyGeCurve3dImpl;
class NyGeExtents3d;
class NyGeLine3d;
class NyGePlane;
class NyGePointOnCurve3d;

class NyGeCurve3d : public NyGeEntity3d
{
public:
  NyGeCurve3d& operator=(const NyGeCurve3d& other);

  void getInterval(NyGeInterval& range) const;
  void getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const;
  NyGeCurve3d& reverseParam();
  NyGeCurve3d& setInterval();
  bool setInterval(const NyGeInterval& range);

  double distanceTo(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  double distanceTo(const NyGeCurve3d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d closestPointTo(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d closestPointTo(const NyGePoint3d& point, double* parameter, const NyGeInterval* range,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d closestPointTo(const NyGeCurve3d& other, NyGePoint3d& pointOnOther,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  void getClosestPointTo(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                         const NyGeTol& tol = nyGeDefaultTol) const;
  void getClosestPointTo(const NyGeCurve3d& other, NyGePointOnCurve3d& pointOnThis,
                         NyGePointOnCurve3d& pointOnOther,
                         const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d projClosestPointTo(const NyGePoint3d& point, const NyGeVector3d& direction,
                                 const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint3d projClosestPointTo(const NyGeCurve3d& other, const NyGeVector3d& direction,
                                 NyGePoint3d& pointOnOther,
                                 const NyGeTol& tol = nyGeDefaultTol) const;
  void getProjClosestPointTo(const NyGePoint3d& point, const NyGeVector3d& direction,
                             NyGePointOnCurve3d& pointOnCurve,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  void getProjClosestPointTo(const NyGeCurve3d& other, const NyGeVector3d& direction,
                             NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  bool getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                      const NyGeTol& tol = nyGeDefaultTol) const;
  void getLocalClosestPoints(const NyGePoint3d& point, NyGePointOnCurve3d& approx,
                             const NyGeInterval* range = nullptr,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  void getLocalClosestPoints(const NyGeCurve3d& other, NyGePointOnCurve3d& approxOnThis,
                             NyGePointOnCurve3d& approxOnOther,
                             const NyGeInterval* rangeOnThis = nullptr,
                             const NyGeInterval* rangeOnOther = nullptr,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  NyGeBoundBlock3d boundBlock() const;
  NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const;
  NyGeBoundBlock3d orthoBoundBlock() const;
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const;
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform = nullptr) const;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol = nyGeDefaultTol) const;
  NyGeEntity3d* orthoProject(const NyGePlane& plane, const NyGeTol& tol = nyGeDefaultTol) const;

  using NyGeEntity3d::isOn;
  bool isOn(const NyGePoint3d& point, double& parameter, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isOn(double parameter, const NyGeTol& tol = nyGeDefaultTol) const;
  double paramOf(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  double paramOf(const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol = nyGeDefaultTol) const;
  bool isClosed(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPlanar(NyGePlane& plane, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isLinear(NyGeLine3d& line, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isCoplanarWith(const NyGeCurve3d& other, NyGePlane& plane,
                      const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPeriodic(double& period) const;
  double length(double fromParam, double toParam, double tol = 1e-10) const;
  double length(double tol = 1e-10) const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = 1e-10) const;
  bool area(double startParam, double endParam, double& value,
            const NyGeTol& tol = nyGeDefaultTol) const;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isDegenerate(NyGeEntity3d*& degenerateEntity, const NyGeTol& tol = nyGeDefaultTol) const;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const;
  bool hasStartPoint(NyGePoint3d& start) const;
  bool hasEndPoint(NyGePoint3d& end) const;
  bool evalPointAtRatio(double ratio, NyGePoint3d& point) const;
  // Raises NyError(eNotApplicable) outside [0, 1], NyError(eCurveEndsMissed) on a curve that is
  // not bounded on both sides.
  NyGePoint3d evalPointAtRatio(double ratio) const;
  NyGePoint3d evalPoint(double parameter) const;
  NyGePoint3d evalPoint(double parameter, int numDeriv, NyGeVector3dArray& derivatives) const;
  void getSamplePoints(double fromParam, double toParam, double approxEps, NyGePoint3dArray& points,
                       NyGeDoubleArray& params, bool flag = false) const;
  void getSamplePoints(int numSample, NyGePoint3dArray& points) const;
  void getSamplePoints(int numSample, NyGePoint3dArray& points, NyGeDoubleArray& params) const;
  void getSamplePoints(double fromParam, double toParam, double approxEps, NyGePoint3dArray& points,
                       NyGeDoubleArray* params) const;
  void getSamplePoints(const NyGeInterval* range, double approxEps, NyGePoint3dArray& points,
                       NyGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(int numSample, NyGePoint3dArray& points,
                          NyGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(const NyGeInterval* range, double approxEps, NyGePoint3dArray& points,
                          NyGeDoubleArray* params = nullptr) const;
  // A new 2D curve handle, or null when the curve has no 2D form.
  NyGeCurve2d* convertTo2d(const NyGeTol& tol = nyGeDefaultTol, bool flag = false) const;

  NyGeCurve3dImpl* curveImpl() const;

  // Takes ownership of the implementation.
  explicit NyGeCurve3d(NyGeCurve3dImpl* impl);
  NyGeCurve3d(const NyGeCurve3d& other) = default;

protected:
  NyGeCurve3d() = default;
};

#endif
