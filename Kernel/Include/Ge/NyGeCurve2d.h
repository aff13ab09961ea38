// NyGeCurve2d: the public handle of every planar curve, and NyGeCurve2dImpl, the implementation
// base with its computed defaults (end points, evaluation, point tests, closest points,
// sampling, lengths and arc-length parameters).
//
// A concrete 2D curve overrides getInterval, evaluate, copy and the adaptive sampling over a
// parameter range; the base computes the rest from them.
#ifndef NY_GE_CURVE2D_H
#define NY_GE_CURVE2D_H

#include "NyGeArrays.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeEntity2d.h"
#include "NyGeExtents2d.h"
#include "NyGeHeap.h"
#include "NyGeInterval.h"
#include "NySharedPtr.h"

class NyGeBoundBlock2d;
class NyGeCurve2d;
class NyGeCurve3d;
class NyGeCurve3dImpl;
class NyGeLine2d;
class NyGePointOnCurve2d;
class NyGeSurface;

class NyGeCurve2dImpl : public NyGeEntity2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeCurve2dImpl)
public:
  NyGeCurve2dImpl() = default;
  NyGeCurve2dImpl(const NyGeCurve2dImpl&) = default;
  NyGeCurve2dImpl& operator=(const NyGeCurve2dImpl&) { return *this; }

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCurve2d; }
  NyGeEntity2dImpl* copy() const override;
  bool isOn(const NyGeEntity2d& owner, const NyGePoint2d& point, const NyGeTol& tol) const override;

  virtual void getInterval(NyGeInterval& range) const;
  virtual void getInterval(NyGeInterval& range, NyGePoint2d& start, NyGePoint2d& end) const;
  virtual NyGeCurve2dImpl& reverseParam();
  virtual NyGeCurve2dImpl& setInterval();
  virtual bool setInterval(const NyGeInterval& range);
  virtual double distanceTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                            const NyGeTol& tol) const;
  // The nearest point by the numeric search on the curve's 3D form (not implemented without
  // one); writes its parameter when a slot is given.
  virtual NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                     double* parameter, const NyGeInterval* range,
                                     const NyGeTol& tol) const;
  virtual NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                     const NyGeTol& tol) const;
  // Through the two-curve getClosestPointTo: writes the other's point, returns this one's.
  virtual NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGeCurve2d& other,
                                     NyGePoint2d& pointOnOther, const NyGeTol& tol) const;
  virtual double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                         const NyGeInterval* range, const NyGeTol& tol) const;
  virtual bool isOn(const NyGeCurve2d& owner, const NyGePoint2d& point, double& parameter,
                    const NyGeTol& tol) const;
  virtual bool isOn(double parameter, const NyGeTol& tol) const;
  virtual bool isClosed(const NyGeTol& tol) const;
  virtual bool isPeriodic(double& period) const;
  virtual double length(double fromParam, double toParam, double tol) const;
  virtual double length(double tol) const;
  virtual double paramAtLength(double datumParam, double length, bool posParamDir,
                               double tol) const;
  virtual NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                                       const NyGeMatrix2d* transform) const;
  virtual bool hasStartPoint(NyGePoint2d& start) const;
  virtual bool hasEndPoint(NyGePoint2d& end) const;
  virtual bool evalPointAtRatio(double ratio, NyGePoint2d& point) const;
  virtual NyGePoint2d evalPointAtRatio(double ratio) const;
  virtual NyGePoint2d evalPoint(double parameter) const;
  virtual NyGePoint2d evalPoint(double parameter, int numDeriv,
                                NyGeVector2dArray& derivatives) const;
  // values[0] the point, values[1..n] the derivatives; nothing when null.
  virtual void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const;
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                               NyGePoint2dArray& points, NyGeDoubleArray* params) const;
  virtual void getSamplePoints(int numSample, NyGePoint2dArray& points) const;
  // The adaptive sampling over a range: each concrete curve supplies its own; the base halves
  // the range while the midpoint strays from the chord.
  virtual void appendSamplePoints(double fromParam, double toParam, double approxEps,
                                  NyGePoint2dArray& points, NyGeDoubleArray* params) const;
  virtual void appendSamplePoints(int numSample, NyGePoint2dArray& points) const;
  // A new 3D curve implementation owned by the caller, or null when there is no 3D form here.
  virtual NyGeCurve3dImpl* convertTo3d() const;
  // The absolute area enclosed by a polyline approximation between the two parameters (the
  // whole curve when they are equal).
  virtual bool area(const NyGeCurve2d& owner, double startParam, double endParam, double& value,
                    const NyGeTol& tol) const;
  // Through a polyline approximation within equalPoint: the line through its first vertex and
  // the last one that differs from it, and every vertex on that line.
  virtual bool isLinear(NyGeLine2d& line, const NyGeTol& tol) const;
  virtual NyGeBoundBlock2d boundBlock(const NyGeInterval& range) const;
  virtual NyGeBoundBlock2d orthoBoundBlock(const NyGeInterval& range) const;
  virtual void getClosestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                 NyGePointOnCurve2d& pointOnCurve, const NyGeTol& tol) const;
  // The remaining operations the concrete 2D curves define; the base reports them as not
  // implemented.
  virtual double distanceTo(const NyGeCurve2d& other, const NyGeTol& tol) const;
  virtual void getClosestPointTo(const NyGeCurve2d& owner, const NyGeCurve2d& other,
                                 NyGePointOnCurve2d& pointOnThis, NyGePointOnCurve2d& pointOnOther,
                                 const NyGeTol& tol) const;
  virtual bool getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                              const NyGeTol& tol) const;
  virtual bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const;
  virtual void getLocalClosestPoints(const NyGePoint2d& point, NyGePointOnCurve2d& approx,
                                     const NyGeInterval* range, const NyGeTol& tol) const;
  virtual void getLocalClosestPoints(const NyGeCurve2d& other, NyGePointOnCurve2d& approxOnThis,
                                     NyGePointOnCurve2d& approxOnOther,
                                     const NyGeInterval* rangeOnThis,
                                     const NyGeInterval* rangeOnOther, const NyGeTol& tol) const;
  // The parameter of a point without a range; the base asks the ranged form with none.
  virtual double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                         const NyGeTol& tol) const;
  // Two new public curves owned by the caller (either may be null). The base splits the 3D
  // form of a copy and converts the 3D pieces back to 2D; without a copy it writes nothing.
  virtual void getSplitCurves(double parameter, NyGeCurve2d*& piece1, NyGeCurve2d*& piece2) const;
  // The simpler curves this curve is made of, with an ownership flag each; the base reports
  // "explode" as not implemented and answers false.
  virtual bool explode(NyArray<NySharedPtr<NyGeCurve2d>>& curves,
                       NyArray<int>& isOwnerOfCurves) const;
  // Fills a 3D implementation of the matching kind; the base reports "convertTo3d".
  virtual NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const;
  // The curves at the distance to the left of the curve (to the right for a negative one); the
  // base reports "getTrimmedOffset".
  virtual void getTrimmedOffset(double distance, NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves,
                                int extensionType, const NyGeTol& tol) const;
};

class NyGeCurve2d : public NyGeEntity2d
{
public:
  explicit NyGeCurve2d(NyGeCurve2dImpl* impl) : NyGeEntity2d(impl) {}
  NyGeCurve2d(const NyGeCurve2d& other) = default;
  NyGeCurve2d& operator=(const NyGeCurve2d& other);

  void getInterval(NyGeInterval& range) const;
  void getInterval(NyGeInterval& range, NyGePoint2d& start, NyGePoint2d& end) const;
  NyGeCurve2d& reverseParam();
  NyGeCurve2d& setInterval();
  bool setInterval(const NyGeInterval& range);
  double distanceTo(const NyGePoint2d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint2d closestPointTo(const NyGePoint2d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint2d closestPointTo(const NyGePoint2d& point, double* parameter, const NyGeInterval* range,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  double paramOf(const NyGePoint2d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  double paramOf(const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol = nyGeDefaultTol) const;
  using NyGeEntity2d::isOn;
  bool isOn(const NyGePoint2d& point, double& parameter, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isOn(double parameter, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isClosed(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPeriodic(double& period) const;
  double length(double fromParam, double toParam, double tol = 1e-10) const;
  double length(double tol = 1e-10) const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = 1e-10) const;
  NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix2d* transform = nullptr) const;
  bool hasStartPoint(NyGePoint2d& start) const;
  bool hasEndPoint(NyGePoint2d& end) const;
  bool evalPointAtRatio(double ratio, NyGePoint2d& point) const;
  NyGePoint2d evalPointAtRatio(double ratio) const;
  NyGePoint2d evalPoint(double parameter) const;
  NyGePoint2d evalPoint(double parameter, int numDeriv, NyGeVector2dArray& derivatives) const;
  void getSamplePoints(double fromParam, double toParam, double approxEps, NyGePoint2dArray& points,
                       NyGeDoubleArray* params = nullptr) const;
  void getSamplePoints(int numSample, NyGePoint2dArray& points) const;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(int numSample, NyGePoint2dArray& points) const;
  bool area(double startParam, double endParam, double& value,
            const NyGeTol& tol = nyGeDefaultTol) const;
  bool isLinear(NyGeLine2d& line, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGeBoundBlock2d boundBlock() const;
  NyGeBoundBlock2d boundBlock(const NyGeInterval& range) const;
  NyGeBoundBlock2d orthoBoundBlock() const;
  NyGeBoundBlock2d orthoBoundBlock(const NyGeInterval& range) const;
  // Sets the point-on-curve's curve to this curve first.
  void getClosestPointTo(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                         const NyGeTol& tol = nyGeDefaultTol) const;
  void getClosestPointTo(const NyGeCurve2d& other, NyGePointOnCurve2d& pointOnThis,
                         NyGePointOnCurve2d& pointOnOther,
                         const NyGeTol& tol = nyGeDefaultTol) const;
  NyGePoint2d closestPointTo(const NyGeCurve2d& other, NyGePoint2d& pointOnOther,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  double distanceTo(const NyGeCurve2d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  // Set the points' curves first (this curve, the other curve).
  void getLocalClosestPoints(const NyGePoint2d& point, NyGePointOnCurve2d& approx,
                             const NyGeInterval* range = nullptr,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  void getLocalClosestPoints(const NyGeCurve2d& other, NyGePointOnCurve2d& approxOnThis,
                             NyGePointOnCurve2d& approxOnOther,
                             const NyGeInterval* rangeOnThis = nullptr,
                             const NyGeInterval* rangeOnOther = nullptr,
                             const NyGeTol& tol = nyGeDefaultTol) const;
  bool getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                      const NyGeTol& tol = nyGeDefaultTol) const;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol = nyGeDefaultTol) const;
  void getSplitCurves(double parameter, NyGeCurve2d*& piece1, NyGeCurve2d*& piece2) const;
  bool explode(NyArray<NySharedPtr<NyGeCurve2d>>& curves, NyArray<int>& isOwnerOfCurves) const;
  void getTrimmedOffset(double distance, NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves,
                        int extensionType = 0, const NyGeTol& tol = nyGeDefaultTol) const;
  // A new 3D curve handle (owned by the caller), or null.
  NyGeCurve3d* convertTo3d() const;
  // The 2D curve in the surface's parameter space onto which the 3D curve projects, owned by the
  // caller, or null. NyError(eInvalidInput) when either is missing.
  static NyGeCurve2d* projectToSurface(const NyGeCurve3d* curve, const NyGeSurface* surface,
                                       const NyGeTol& tol = nyGeDefaultTol);

  NyGeCurve2dImpl* curveImpl() const { return static_cast<NyGeCurve2dImpl*>(m_pImpl); }

protected:
  NyGeCurve2d() = default;
};

#endif
