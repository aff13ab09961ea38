// NyGeNurbCurve3d: the 3D NURBS curve: handle and implementation.
//
// A curve holds a definition (degree, knots, control points, weights, periodic flag) and may
// hold fit data (fit points, end tangents, fit tolerance, knot parameterisation) from which a
// cubic definition is built on first use: every operation that reads the definition first
// builds it when there are fit points and no control points. Building, pending definition
// checks and fit data derived on demand all write to the object inside read operations, so one
// curve must not be used from two threads at once. Arrays are shared copy-on-write between
// copies.
#ifndef NY_GE_NURB_CURVE3D_H
#define NY_GE_NURB_CURVE3D_H

#include "NyGeHandleOps.h"
#include "NyGeNurbUtils.h"
#include "NyGeSplineEnt3d.h"

class NyGeEllipArc3d;
class NyGePlane;
class NyGePolyline3d;

// One piece of the fit data between two C0 breaks of the cubic form.
struct NyGeNurbFitCacheRecord
{
  NyGeNurbFitCacheRecord() : fitTolerance(1e-10, 1e-10), tangentsDefined(1), knots(1e-9) {}

  NyGePoint3dArray fitPoints;
  NyGeVector3d startTangent;
  NyGeVector3d endTangent;
  NyGeTol fitTolerance;
  int tangentsDefined;
  NyGeKnotVector knots;
};

class NyGeNurbCurve3dImpl : public NyGeSplineEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeNurbCurve3dImpl)
public:
  // Bits of m_flags.
  enum
  {
    kDimension3d = 0x1,
    kStartTangentDefined = 0x2,
    kEndTangentDefined = 0x4,
    kEvalMode = 0x8
  };

  // An empty curve; dimension 3 marks an ordinary 3D curve, 2 the planar carrier of a 2D one.
  explicit NyGeNurbCurve3dImpl(int dimension = 3);
  NyGeNurbCurve3dImpl(const NyGeNurbCurve3dImpl& other);
  NyGeNurbCurve3dImpl& operator=(const NyGeNurbCurve3dImpl& other);
  // Takes the other's definition and, with withFitData, its fit data too.
  void copyFrom(const NyGeNurbCurve3dImpl& other, bool withFitData);

  // ---- entity and curve operations
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kNurbCurve3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeNurbCurve3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  void getInterval(NyGeInterval& range) const override;
  void getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const override;
  NyGeCurve3dImpl& reverseParam() override;
  // Back to the knot range.
  NyGeCurve3dImpl& setInterval() override;
  bool setInterval(const NyGeInterval& range) override;
  using NyGeSplineEnt3dImpl::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                             const NyGeTol& tol) const override;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  using NyGeSplineEnt3dImpl::getClosestPointTo;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                         NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const override;
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  using NyGeSplineEnt3dImpl::orthoBoundBlock;
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const override;
  // A new NURBS curve of the projected control points (the weights kept).
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  using NyGeSplineEnt3dImpl::isOn;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
            const NyGeTol& tol) const override;
  using NyGeSplineEnt3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol& tol) const override;
  bool isPlanar(NyGePlane& plane, const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  double length(double fromParam, double toParam, double tol) const override;
  using NyGeSplineEnt3dImpl::isDegenerate;
  using NyGeSplineEnt3dImpl::length;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  bool isDegenerate(NyGeEntity3d*& degenerateEntity, const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  // Parameters beyond the knot range are clamped to it unless the curve is closed by its
  // control points.
  NyGePoint3d evalPoint(double parameter) const override;
  NyGePoint3d evalPoint(double parameter, int numDeriv,
                        NyGeVector3dArray& derivatives) const override;
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeSplineEnt3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;

  // ---- spline operations
  bool isRational() const override;
  int degree() const override;
  int numKnots() const override;
  const NyGeKnotVector& knots() const override;
  int numControlPoints() const override;
  double startParam() const override;
  double endParam() const override;
  NyGePoint3d startPoint() const override;
  NyGePoint3d endPoint() const override;
  bool hasFitData() const override { return !m_fitPoints.isEmpty(); }
  double knotAt(int index) const override;
  NyGeSplineEnt3dImpl& setKnotAt(int index, double value) override;
  NyGePoint3d controlPointAt(int index) const override;
  NyGeSplineEnt3dImpl& setControlPointAt(int index, const NyGePoint3d& point) override;

  // ---- definition (data model)
  // The public set: the counts are checked (eInvalidInput through the error callback), then
  // the definition is normalised, clamped and stored.
  NyGeNurbCurve3dImpl& set(int degree, const NyGeKnotVector& knots,
                           const NyGePoint3dArray& controlPoints, const NyGeDoubleArray& weights,
                           bool isPeriodic, bool reportDiscontinuity = true);
  void clearDefinition();
  // Runs the definition check with the mask (all checks but the costly ones by default).
  void checkDefinition(int mask) const;
  void checkDefinition() const;
  void runPendingChecks() const;
  bool hasDefinition() const { return !m_knotVector.isEmpty(); }
  bool hasControlPoints() const { return !m_controlPoints.isEmpty(); }
  bool hasWeights() const;
  double controlBoxMaxSide() const;
  void getDefinitionData(int& degree, bool& rational, bool& periodic, NyGeKnotVector& knots,
                         NyGePoint3dArray& controlPoints, NyGeDoubleArray& weights) const;
  int numWeights() const;
  // NyError_InvalidIndex on a non-rational curve or outside the weights.
  double weightAt(int index) const;
  bool evalMode() const { return (m_flags & kEvalMode) != 0; }
  void setEvalMode(bool mode);
  bool getFitKnotParameterization(NyGe::NyGeKnotParameterization& knotParam) const;
  bool getFitTangents(NyGeVector3d& startTangent, NyGeVector3d& endTangent) const;
  bool getFitTangents(NyGeVector3d& startTangent, NyGeVector3d& endTangent, bool& startDefined,
                      bool& endDefined) const;
  bool getParamsOfC1Discontinuity(NyGeDoubleArray& params, const NyGeTol& tol) const;
  bool getParamsOfG1Discontinuity(NyGeDoubleArray& params, const NyGeTol& tol) const;
  NyGeNurbCurve3dImpl& makeNonPeriodic();

  // ---- fit data and interpolation
  // Drops consecutive duplicates (with the custom parameterisation, their knots too).
  void setFitPoints(const NyGePoint3dArray& points);
  NyGeNurbCurve3dImpl& setFitData(const NyGePoint3dArray& fitPoints,
                                  const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                                  const NyGeTol& fitTolerance);
  NyGeNurbCurve3dImpl& setFitData(const NyGePoint3dArray& fitPoints,
                                  const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                                  NyGe::NyGeKnotParameterization knotParam,
                                  const NyGeTol& fitTolerance);
  // The knots must number the fit points + 6 (eInvalidInput otherwise).
  NyGeNurbCurve3dImpl& setFitData(const NyGeKnotVector& knots, const NyGePoint3dArray& fitPoints,
                                  const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                                  const NyGeTol& fitTolerance, bool isPeriodic);
  NyGeNurbCurve3dImpl& setFitData(int degree, const NyGePoint3dArray& fitPoints,
                                  const NyGeTol& fitTolerance);
  NyGeNurbCurve3dImpl&
  setFitDataAndDefinition(int degree, const NyGePoint3dArray& controlPoints,
                          const NyGeKnotVector& knots, const NyGeDoubleArray& weights,
                          const NyGePoint3dArray& fitPoints, const NyGeVector3d& startTangent,
                          const NyGeVector3d& endTangent, bool startTangentDefined,
                          bool endTangentDefined, bool isPeriodic, const NyGeTol& fitTolerance);
  bool setFitTangents(const NyGeVector3d& startTangent, const NyGeVector3d& endTangent);
  // The interpolating cubic of the fit data (the lazy build).
  void buildFromFitData();
  // The cubic Hermite curve through the points with one tangent each.
  void setFromHermite(const NyGePoint3dArray& fitPoints, const NyGeVector3dArray& fitTangents,
                      const NyGeTol& fitTolerance);
  bool setHermiteData(const NyGePoint3dArray& points, const NyGeVector3dArray& tangents,
                      const NyGeDoubleArray& params, double knotTol);
  // The first derivative of the curve taken as a polynomial cubic.
  NyGeVector3d polynomialDerivAt(double param) const;

  // ---- fit-data derivation and editing
  bool discardFitData(bool remember);
  bool purgeFitData() { return discardFitData(false); }
  bool buildFitData(NyGe::NyGeKnotParameterization knotParam);
  int numFitPoints() const;
  bool getFitPointAt(int index, NyGePoint3d& point) const;
  bool getFitTolerance(NyGeTol& tol) const;
  bool getFitData(NyGePoint3dArray& fitPoints, NyGeTol& fitTol, bool& tangentsExist,
                  NyGeVector3d& startTangent, NyGeVector3d& endTangent) const;
  bool getFitData(NyGePoint3dArray& fitPoints, NyGeTol& fitTol, bool& tangentsExist,
                  NyGeVector3d& startTangent, NyGeVector3d& endTangent,
                  NyGe::NyGeKnotParameterization& knotParam) const;
  bool setFitPointAt(int index, const NyGePoint3d& point);
  bool addFitPointAt(int index, const NyGePoint3d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const NyGeTol& tol);
  bool setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam);
  bool setFitTangents(const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                      bool startDefined, bool endDefined);

  // ---- knot insertion and shape operations
  NyGeNurbCurve3dImpl& insertKnot(double value);
  NyGeNurbCurve3dImpl& addKnot(double value);
  NyGeNurbCurve3dImpl& makeOpen();
  NyGeNurbCurve3dImpl& makePeriodic() { return makeClosed(); }

  // ---- editing
  NyGeNurbCurve3dImpl& setWeightAt(int index, double weight);
  bool addControlPointAt(double param, const NyGePoint3d& point, double weight);
  bool deleteControlPointAt(int index);
  NyGeNurbCurve3dImpl& joinWith(const NyGeNurbCurve3dImpl& other, const NyGeTol& tol);
  NyGeNurbCurve3dImpl& hardTrimByParams(double newStartParam, double newEndParam);
  NyGeNurbCurve3dImpl& makeRational(double weight);
  NyGeNurbCurve3dImpl& elevateDegree(int plusDegree);
  bool modifyPointAtParam(double param, const NyGePoint3d& point, const NyGeVector3d* derivative);
  void setFromEllipse(const NyGeEllipArc3d& ellipse, int minSegments);
  void setKnotTolerance(double tol);

  // ---- closing
  NyGeNurbCurve3dImpl& makeClosed();
  void interpolateClosed();
  void makeClosedPeriodic();

  // ---- helpers shared by the parts of the class
  // The parameter of a point and whether it lies on the curve, within the range (the knot
  // range without one).
  bool paramOfPoint(const NyGeCurve3d& owner, const NyGePoint3d& point, double& param,
                    const NyGeInterval* range, const NyGeTol& tol) const;
  double knotStart() const;
  double knotEnd() const;
  double knotTolerance() const { return m_knotVector.tolerance(); }
  // First and last control points within the fit tolerance's equalPoint.
  bool isClosedByControlPoints() const;
  // A parameter beyond the knot range moved by whole knot ranges into it on a closed curve.
  double reduceParam(double param) const;
  bool controlPolygonLengthAtMost(double limit, double& length) const;
  // The lazy build (a read operation may build the definition).
  void ensureDefinition() const;
  // Derives fit data from the definition when they were discarded but remembered.
  void ensureFitData() const;

  unsigned char m_flags;
  int m_degree;
  NyGePoint3dArray m_controlPoints;
  NyGeDoubleArray m_weights;
  NyGePoint3dArray m_fitPoints;
  NyGeVector3d m_startTangent;
  NyGeVector3d m_endTangent;
  NyGeTol m_fitTolerance;
  int m_knotParam;
  bool m_fitDerived;
  mutable int m_pendingChecks;
  NyArray<NyGeNurbFitCacheRecord> m_fitCache;

private:
  // The internal set: the arrays taken as they are, with the switches of a user set (which
  // drops fit data) and of the discontinuity report.
  void setDefinition(int degree, const NyGeKnotVector& knots, const NyGePoint3dArray& controlPoints,
                     const NyGeDoubleArray* weights, bool isPeriodic, bool userSet,
                     bool reportDiscontinuity);
  void resetFlags(int dimension);
  // Either end tangent of the fit data is of zero length.
  bool zeroTangents() const;
};

class NyGeNurbCurve3d : public NyGeSplineEnt3d
{
public:
  NyGeNurbCurve3d();
  NyGeNurbCurve3d(const NyGeNurbCurve3d& source);
  NyGeNurbCurve3d(int degree, const NyGeKnotVector& knots, const NyGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  NyGeNurbCurve3d(int degree, const NyGeKnotVector& knots, const NyGePoint3dArray& controlPoints,
                  const NyGeDoubleArray& weights, bool isPeriodic = false);
  // NyError_InvalidIndex when there are weights but fewer than points.
  NyGeNurbCurve3d(int degree, const NyGeKnotVector& knots, const NyGePoint3d* controlPoints,
                  int numControlPoints, const double* weights, int numWeights,
                  bool isPeriodic = false);
  // The polyline's vertices as fit points (a cubic is built whatever the degree).
  NyGeNurbCurve3d(int degree, const NyGePolyline3d& polyline, bool isPeriodic = false);
  NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints, const NyGeVector3d& startTangent,
                  const NyGeVector3d& endTangent, bool startTangentDefined = true,
                  bool endTangentDefined = true, const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints, const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints, const NyGeVector3dArray& fitTangents,
                  const NyGeTol& fitTolerance = nyGeDefaultTol, bool flag = false);
  NyGeNurbCurve3d(const NyGeEllipArc3d& ellipse, int minSegments = 0);
  // A NURBS copy of any curve that converts.
  explicit NyGeNurbCurve3d(const NyGeCurve3d& source);
  NyGeNurbCurve3d(const NyGePoint3dArray& fitPoints, const NyGeVector3d& startTangent,
                  const NyGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                  NyGe::NyGeKnotParameterization knotParam,
                  const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve3d& operator=(const NyGeCurve3d& other);
  NyGeNurbCurve3d& operator=(const NyGeNurbCurve3d& other)
  {
    return operator=(static_cast<const NyGeCurve3d&>(other));
  }
  NY_GE_HANDLE_ENTITY_OPS(NyGeNurbCurve3d)

  int numFitPoints() const { return nurbImpl()->numFitPoints(); }
  bool getFitPointAt(int index, NyGePoint3d& point) const
  {
    return nurbImpl()->getFitPointAt(index, point);
  }
  bool getFitTolerance(NyGeTol& tol) const { return nurbImpl()->getFitTolerance(tol); }
  bool getFitTangents(NyGeVector3d& startTangent, NyGeVector3d& endTangent) const
  {
    return nurbImpl()->getFitTangents(startTangent, endTangent);
  }
  bool getFitTangents(NyGeVector3d& startTangent, NyGeVector3d& endTangent, bool& startDefined,
                      bool& endDefined) const
  {
    return nurbImpl()->getFitTangents(startTangent, endTangent, startDefined, endDefined);
  }
  bool getFitKnotParameterization(NyGe::NyGeKnotParameterization& knotParam) const
  {
    return nurbImpl()->getFitKnotParameterization(knotParam);
  }
  bool getFitData(NyGePoint3dArray& fitPoints, NyGeTol& fitTol, bool& tangentsExist,
                  NyGeVector3d& startTangent, NyGeVector3d& endTangent) const
  {
    return nurbImpl()->getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent);
  }
  bool getFitData(NyGePoint3dArray& fitPoints, NyGeTol& fitTol, bool& tangentsExist,
                  NyGeVector3d& startTangent, NyGeVector3d& endTangent,
                  NyGe::NyGeKnotParameterization& knotParam) const
  {
    return nurbImpl()->getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent,
                                  knotParam);
  }
  void getDefinitionData(int& degree, bool& rational, bool& periodic, NyGeKnotVector& knots,
                         NyGePoint3dArray& controlPoints, NyGeDoubleArray& weights) const
  {
    nurbImpl()->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  }
  int numWeights() const { return nurbImpl()->numWeights(); }
  double weightAt(int index) const { return nurbImpl()->weightAt(index); }
  NyGeNurbCurve3d& setWeightAt(int index, double weight);
  bool purgeFitData() { return nurbImpl()->purgeFitData(); }
  NyGePoint3d evalPoint(double param, int numDeriv) const;
  using NyGeSplineEnt3d::evalPoint;
  bool evalMode() const { return nurbImpl()->evalMode(); }
  bool getParamsOfC1Discontinuity(NyGeDoubleArray& params,
                                  const NyGeTol& tol = nyGeDefaultTol) const
  {
    return nurbImpl()->getParamsOfC1Discontinuity(params, tol);
  }
  bool getParamsOfG1Discontinuity(NyGeDoubleArray& params,
                                  const NyGeTol& tol = nyGeDefaultTol) const
  {
    return nurbImpl()->getParamsOfG1Discontinuity(params, tol);
  }
  NyGeNurbCurve3d& makeClosed();
  NyGeNurbCurve3d& makePeriodic();
  NyGeNurbCurve3d& makeNonPeriodic();
  NyGeNurbCurve3d& makeOpen();
  NyGeNurbCurve3d& set(int degree, const NyGeKnotVector& knots,
                       const NyGePoint3dArray& controlPoints, const NyGeDoubleArray& weights,
                       bool isPeriodic, bool reportDiscontinuity);
  NyGeNurbCurve3d&
  setFitDataAndDefinition(int degree, const NyGePoint3dArray& controlPoints,
                          const NyGeKnotVector& knots, const NyGeDoubleArray& weights,
                          const NyGePoint3dArray& fitPoints, const NyGeVector3d& startTangent,
                          const NyGeVector3d& endTangent, bool startTangentDefined,
                          bool endTangentDefined, bool isPeriodic, const NyGeTol& fitTolerance);
  void setKnotTolerance(double tol) { nurbImpl()->setKnotTolerance(tol); }
  bool modifyPointAtParam(double param, const NyGePoint3d& point,
                          const NyGeVector3d* derivative = nullptr);
  void makeClosedPeriodic() { nurbImpl()->makeClosedPeriodic(); }

  // Recorded for replay ("setfitinfo").
  bool setFitPointAt(int index, const NyGePoint3d& point);
  bool addFitPointAt(int index, const NyGePoint3d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const NyGeTol& tol = nyGeDefaultTol);
  bool setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam);
  bool setFitTangents(const NyGeVector3d& startTangent, const NyGeVector3d& endTangent);
  bool setFitTangents(const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                      bool startDefined, bool endDefined);
  NyGeNurbCurve3d& setFitData(const NyGePoint3dArray& fitPoints, const NyGeVector3d& startTangent,
                              const NyGeVector3d& endTangent,
                              const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve3d& setFitData(const NyGePoint3dArray& fitPoints, const NyGeVector3d& startTangent,
                              const NyGeVector3d& endTangent,
                              NyGe::NyGeKnotParameterization knotParam,
                              const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve3d& setFitData(const NyGeKnotVector& knots, const NyGePoint3dArray& fitPoints,
                              const NyGeVector3d& startTangent, const NyGeVector3d& endTangent,
                              const NyGeTol& fitTolerance = nyGeDefaultTol,
                              bool isPeriodic = false);
  NyGeNurbCurve3d& setFitData(int degree, const NyGePoint3dArray& fitPoints,
                              const NyGeTol& fitTolerance = nyGeDefaultTol);
  bool buildFitData(NyGe::NyGeKnotParameterization knotParam = NyGe::kChord);
  // Recorded for replay ("curve2d3dmodification").
  NyGeNurbCurve3d& set(int degree, const NyGeKnotVector& knots,
                       const NyGePoint3dArray& controlPoints, const NyGeDoubleArray& weights,
                       bool isPeriodic = false);
  NyGeNurbCurve3d& makeRational(double weight = 1.0);
  NyGeNurbCurve3d& addKnot(double value);
  NyGeNurbCurve3d& insertKnot(double value);
  NyGeNurbCurve3d& setEvalMode(bool mode = false);
  NyGeNurbCurve3d& hardTrimByParams(double newStartParam, double newEndParam);
  NyGeNurbCurve3d& elevateDegree(int plusDegree);
  bool addControlPointAt(double param, const NyGePoint3d& point, double weight = 1.0);
  bool deleteControlPointAt(int index);
  // Recorded for replay ("joinwith").
  NyGeNurbCurve3d& joinWith(const NyGeNurbCurve3d& other, const NyGeTol& tol = nyGeDefaultTol);

  // New NURBS curves owned by the caller (null when the source does not convert); recorded
  // under "Converttonurbs".
  static NyGeNurbCurve3d* convertFrom(const NyGeCurve3d& source,
                                      const NyGeTol& tol = nyGeDefaultTol, bool flag = false);
  static NyGeNurbCurve3d* convertFrom(const NyGeCurve3d& source, const NyGeInterval& range,
                                      const NyGeTol& tol = nyGeDefaultTol, bool flag = false);

  NyGeNurbCurve3dImpl* nurbImpl() const { return static_cast<NyGeNurbCurve3dImpl*>(m_pImpl); }
};

#endif
