// NyGeCurve3dImpl: the implementation base of every 3D curve and its computed defaults.
//
// A concrete curve overrides getInterval, evaluate and copy (and, for some defaults, isPeriodic);
// the base computes start and end points, evaluation with derivatives, point tests, distances
// and closest points, bounding blocks, sampling, lengths and arc-length parameters from them.
// What cannot be computed gives the not-implemented report and a neutral value. `owner` is the
// public handle that owns the implementation, handed on where an algorithm needs the curve.
#ifndef NY_GE_CURVE3D_IMPL_H
#define NY_GE_CURVE3D_IMPL_H

#include "NyGeArrays.h"
#include "NyGeBoundBlock3d.h"
#include "NyGeEntity3d.h"
#include "NyGeExtents3d.h"
#include "NyGeHeap.h"
#include "NyGeInterval.h"
#include "NySharedPtr.h"

class NyGeCurve2dImpl;
class NyGeCurve3d;
class NyGeLine3dImpl;
class NyGePlane;
class NyGePointOnCurve3d;

class NyGeCurve3dImpl : public NyGeEntity3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeCurve3dImpl)
public:
  NyGeCurve3dImpl() = default;
  NyGeCurve3dImpl(const NyGeCurve3dImpl&) = default;
  NyGeCurve3dImpl& operator=(const NyGeCurve3dImpl&) { return *this; }

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCurve3d; }
  NyGeEntity3dImpl* copy() const override;
  bool isOn(const NyGeEntity3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const override;

  virtual void getInterval(NyGeInterval& range) const;
  virtual void getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const;
  virtual NyGeCurve3dImpl& reverseParam();
  virtual NyGeCurve3dImpl& setInterval();
  virtual bool setInterval(const NyGeInterval& range);
  virtual double distanceTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                            const NyGeTol& tol) const;
  virtual double distanceTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                            const NyGeTol& tol) const;
  virtual NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                     const NyGeTol& tol) const;
  virtual NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                     double* parameter, const NyGeInterval* range,
                                     const NyGeTol& tol) const;
  virtual NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                     NyGePoint3d& pointOnOther, const NyGeTol& tol) const;
  virtual void getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                 NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const;
  virtual void getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                 NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                                 const NyGeTol& tol) const;
  virtual NyGePoint3d projClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                         const NyGeVector3d& direction, const NyGeTol& tol) const;
  virtual NyGePoint3d projClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                         const NyGeVector3d& direction, NyGePoint3d& pointOnOther,
                                         const NyGeTol& tol) const;
  virtual void getProjClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                     const NyGeVector3d& direction,
                                     NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const;
  virtual void getProjClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                     const NyGeVector3d& direction, NyGePointOnCurve3d& pointOnThis,
                                     NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const;
  virtual bool getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                              const NyGeTol& tol) const;
  virtual NyGeBoundBlock3d boundBlock() const;
  virtual NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const;
  virtual NyGeBoundBlock3d orthoBoundBlock() const;
  virtual NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const;
  virtual NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                                       const NyGeMatrix3d* transform) const;
  // A new entity owned by the caller; null when the curve has no projection here.
  virtual NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                                const NyGeTol& tol) const;
  virtual NyGeEntity3d* orthoProject(const NyGePlane& plane, const NyGeTol& tol) const;
  virtual bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const;
  virtual bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
                    const NyGeTol& tol) const;
  virtual bool isOn(double parameter, const NyGeTol& tol) const;
  virtual double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                         const NyGeTol& tol) const;
  virtual double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                         const NyGeInterval* range, const NyGeTol& tol) const;
  virtual void getTrimmedOffset(double distance, const NyGeVector3d& planeNormal,
                                NyArray<NySharedPtr<NyGeCurve3d>>& offsetCurves, int extensionType,
                                const NyGeTol& tol) const;
  virtual bool isClosed(const NyGeTol& tol) const;
  virtual bool isPlanar(NyGePlane& plane, const NyGeTol& tol) const;
  virtual bool isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const;
  virtual bool isCoplanarWith(const NyGeCurve3d& other, NyGePlane& plane, const NyGeTol& tol) const;
  virtual bool isPeriodic(double& period) const;
  virtual double length(double fromParam, double toParam, double tol) const;
  virtual double length(double tol) const;
  virtual double paramAtLength(double datumParam, double length, bool posParamDir,
                               double tol) const;
  virtual bool area(const NyGeCurve3d& owner, double startParam, double endParam, double& value,
                    const NyGeTol& tol) const;
  virtual bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const;
  virtual bool isDegenerate(NyGeEntity3d*& degenerateEntity, const NyGeTol& tol) const;
  virtual void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const;
  virtual bool explode(NyArray<NySharedPtr<NyGeCurve3d>>& curves,
                       NyArray<int>& isOwnerOfCurves) const;
  virtual void getLocalClosestPoints(const NyGePoint3d& point, NyGePointOnCurve3d& approx,
                                     const NyGeInterval* range, const NyGeTol& tol) const;
  virtual void getLocalClosestPoints(const NyGeCurve3d& other, NyGePointOnCurve3d& approxOnThis,
                                     NyGePointOnCurve3d& approxOnOther,
                                     const NyGeInterval* rangeOnThis,
                                     const NyGeInterval* rangeOnOther, const NyGeTol& tol) const;
  virtual bool hasStartPoint(NyGePoint3d& start) const;
  virtual bool hasEndPoint(NyGePoint3d& end) const;
  virtual bool evalPointAtRatio(double ratio, NyGePoint3d& point) const;
  virtual NyGePoint3d evalPointAtRatio(double ratio) const;
  virtual NyGePoint3d evalPoint(double parameter) const;
  virtual NyGePoint3d evalPoint(double parameter, int numDeriv,
                                NyGeVector3dArray& derivatives) const;
  // values[0] is the point, values[1..n] the derivatives (as points); nothing when null.
  virtual void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const;
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                               NyGePoint3dArray& points, NyGeDoubleArray& params, bool flag) const;
  virtual void getSamplePoints(int numSample, NyGePoint3dArray& points) const;
  virtual void getSamplePoints(int numSample, NyGePoint3dArray& points,
                               NyGeDoubleArray& params) const;
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                               NyGePoint3dArray& points, NyGeDoubleArray* params) const;
  virtual void getSamplePoints(const NyGeInterval* range, double approxEps,
                               NyGePoint3dArray& points, NyGeDoubleArray* params) const;
  virtual void appendSamplePoints(double fromParam, double toParam, double approxEps,
                                  NyGePoint3dArray& points, NyGeDoubleArray* params) const;
  virtual void appendSamplePoints(int numSample, NyGePoint3dArray& points,
                                  NyGeDoubleArray* params) const;
  virtual void appendSamplePoints(const NyGeInterval* range, double approxEps,
                                  NyGePoint3dArray& points, NyGeDoubleArray* params) const;
  // A new 2D curve implementation owned by the caller, or null.
  virtual NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                                       const NyGeTol& tol) const;

  // The closest pair among the bounded ends of two curves, each end projected onto the other
  // curve; false when neither curve has an end.
  static bool closestEndPoints(const NyGeCurve3d& a, const NyGeCurve3d& b, NyGePoint3d& pointOnA,
                               NyGePoint3d& pointOnB, double& paramOnA, double& paramOnB,
                               const NyGeTol& tol);
  // Sets the parameter on the source curve that matches a point found on its projection along
  // the direction.
  static void paramFromProjection(const NyGeCurve3d& source, const NyGeEntity3d* projection,
                                  const NyGePoint3d& pointOnProjection,
                                  const NyGeVector3d& direction, NyGePointOnCurve3d& pointOnCurve,
                                  const NyGeTol& tol, double paramOnProjection);
};

#endif
