// NyGeNurbCurve2d: the 2D NURBS curve: handle and implementation.
//
// The implementation does no NURBS mathematics of its own: it holds one 3D NURBS curve in the
// plane z = 0 (marked as the carrier of a 2D curve, so it never equals a true 3D curve) and runs
// every operation on it, lifting 2D points and vectors to z = 0 on the way in and dropping z on
// the way out. Parameters, knots, weights, degrees and tolerances pass unchanged, so a 2D curve
// and the 3D curve with the same data at z = 0 give the same results. The handle records its
// edits for the operation replay when recording is on.
#ifndef NY_GE_NURB_CURVE2D_H
#define NY_GE_NURB_CURVE2D_H

#include "NyGeNurbCurve3d.h"
#include "NyGeSplineEnt2d.h"

class NyGeEllipArc2d;
class NyGeLinearEnt2d;
class NyGeLinearEnt2dImpl;
class NyGePolyline2d;

class NyGeNurbCurve2dImpl : public NyGeSplineEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeNurbCurve2dImpl)
public:
  // An empty curve.
  NyGeNurbCurve2dImpl();
  NyGeNurbCurve2dImpl(const NyGeNurbCurve2dImpl& other);
  // The exact rational form of the arc.
  explicit NyGeNurbCurve2dImpl(const NyGeEllipArc2d& arc);
  // The polyline's vertices as fit points.
  NyGeNurbCurve2dImpl(const NyGePolyline2d& polyline, bool isPeriodic);
  NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints, const NyGeTol& fitTolerance);
  NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints, const NyGeVector2d& startTangent,
                      const NyGeVector2d& endTangent, bool startTangentDefined,
                      bool endTangentDefined, NyGe::NyGeKnotParameterization knotParam,
                      const NyGeTol& fitTolerance);
  NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints, const NyGeVector2d& startTangent,
                      const NyGeVector2d& endTangent, bool startTangentDefined,
                      bool endTangentDefined, const NyGeTol& fitTolerance);
  NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints, const NyGeVector2dArray& fitTangents,
                      const NyGeTol& fitTolerance);
  NyGeNurbCurve2dImpl(int degree, const NyGeKnotVector& knots,
                      const NyGePoint2dArray& controlPoints, const NyGeDoubleArray& weights,
                      bool isPeriodic);
  // The NURBS form of any 2D curve that has one.
  explicit NyGeNurbCurve2dImpl(const NyGeCurve2d& curve);
  NyGeNurbCurve2dImpl& operator=(const NyGeNurbCurve2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kNurbCurve2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeNurbCurve2dImpl(*this); }
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  void getInterval(NyGeInterval& range) const override;
  using NyGeSplineEnt2dImpl::getInterval;
  NyGeCurve2dImpl& reverseParam() override;
  NyGeCurve2dImpl& setInterval() override;
  bool setInterval(const NyGeInterval& range) override;
  double distanceTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                    const NyGeTol& tol) const override;
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                         NyGePointOnCurve2d& pointOnCurve, const NyGeTol& tol) const override;
  bool getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                      const NyGeTol& tol) const override;
  // Against the other curve's 3D form; a curve without one gives the not-implemented report.
  void getClosestPointTo(const NyGeCurve2d& owner, const NyGeCurve2d& other,
                         NyGePointOnCurve2d& pointOnThis, NyGePointOnCurve2d& pointOnOther,
                         const NyGeTol& tol) const override;
  void getLocalClosestPoints(const NyGePoint2d& point, NyGePointOnCurve2d& approx,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::isOn;
  bool isOn(const NyGeCurve2d& owner, const NyGePoint2d& point, double& parameter,
            const NyGeTol& tol) const override;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  void getTrimmedOffset(double distance, NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves,
                        int extensionType, const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  // The held curve's answer; the line is set from its line, projected, whatever the answer.
  bool isLinear(NyGeLine2d& line, const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::length;
  double length(double fromParam, double toParam, double tol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  // The signed area of the closed chain of the samples; false for a curve without knots.
  bool area(const NyGeCurve2d& owner, double startParam, double endParam, double& value,
            const NyGeTol& tol) const override;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  // A new 2D position at the point the curve shrinks to, or nothing.
  bool isDegenerate(NyGeEntity2d*& degenerateEntity, const NyGeTol& tol) const;
  void getSplitCurves(double parameter, NyGeCurve2d*& piece1, NyGeCurve2d*& piece2) const override;
  // The held 3D curve's pieces, each brought to 2D; a piece without a 2D form is reported as
  // "explode" not implemented.
  bool explode(NyArray<NySharedPtr<NyGeCurve2d>>& curves,
               NyArray<int>& isOwnerOfCurves) const override;
  NyGeBoundBlock2d boundBlock(const NyGeInterval& range) const override;
  NyGeBoundBlock2d orthoBoundBlock(const NyGeInterval& range) const override;
  NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix2d* transform) const override;
  bool hasStartPoint(NyGePoint2d& start) const override;
  bool hasEndPoint(NyGePoint2d& end) const override;
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve3dImpl* convertTo3d() const override;
  // The target must be a 3D NURBS curve (NyError eNotThatKindOfClass otherwise); it gets the
  // held curve's data as a true 3D curve.
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  // Spline operations.
  bool isRational() const override;
  int degree() const override;
  int numKnots() const override;
  const NyGeKnotVector& knots() const override;
  int numControlPoints() const override;
  int continuityAtKnot(int index, const NyGeTol& tol) const override;
  double startParam() const override;
  double endParam() const override;
  NyGePoint2d startPoint() const override;
  NyGePoint2d endPoint() const override;
  bool hasFitData() const override;
  double knotAt(int index) const override;
  NyGeSplineEnt2dImpl& setKnotAt(int index, double value) override;
  NyGePoint2d controlPointAt(int index) const override;
  NyGeSplineEnt2dImpl& setControlPointAt(int index, const NyGePoint2d& point) override;

  // NURBS operations.
  virtual int numFitPoints() const;
  // The point is always written: (0, 0) for an index out of range (answer false).
  virtual bool getFitPointAt(int index, NyGePoint2d& point) const;
  virtual bool getFitTolerance(NyGeTol& fitTolerance) const;
  virtual bool getFitTangents(NyGeVector2d& startTangent, NyGeVector2d& endTangent) const;
  virtual bool getFitData(NyGePoint2dArray& fitPoints, NyGeTol& fitTolerance, bool& tangentsExist,
                          NyGeVector2d& startTangent, NyGeVector2d& endTangent) const;
  virtual bool getFitKnotParameterization(NyGe::NyGeKnotParameterization& knotParam) const;
  virtual bool getFitData(NyGePoint2dArray& fitPoints, NyGeTol& fitTolerance, bool& tangentsExist,
                          NyGeVector2d& startTangent, NyGeVector2d& endTangent,
                          NyGe::NyGeKnotParameterization& knotParam) const;
  virtual void getDefinitionData(int& degree, bool& rational, bool& periodic, NyGeKnotVector& knots,
                                 NyGePoint2dArray& controlPoints, NyGeDoubleArray& weights) const;
  virtual int numWeights() const;
  virtual double weightAt(int index) const;
  virtual bool evalMode() const;
  virtual bool getParamsOfC1Discontinuity(NyGeDoubleArray& params, const NyGeTol& tol) const;
  virtual bool getParamsOfG1Discontinuity(NyGeDoubleArray& params, const NyGeTol& tol) const;
  virtual bool setFitPointAt(int index, const NyGePoint2d& point);
  virtual bool addFitPointAt(int index, const NyGePoint2d& point);
  virtual bool addControlPointAt(double newKnot, const NyGePoint2d& point, double weight);
  virtual bool deleteControlPointAt(int index);
  virtual bool deleteFitPointAt(int index);
  virtual bool setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam);
  virtual bool setFitTolerance(const NyGeTol& fitTolerance);
  virtual bool setFitTangents(const NyGeVector2d& startTangent, const NyGeVector2d& endTangent);
  virtual NyGeNurbCurve2dImpl& setFitData(const NyGePoint2dArray& fitPoints,
                                          const NyGeVector2d& startTangent,
                                          const NyGeVector2d& endTangent,
                                          const NyGeTol& fitTolerance);
  // The knots must number the fit points + 6 (eInvalidInput otherwise).
  virtual NyGeNurbCurve2dImpl& setFitData(const NyGeKnotVector& fitKnots,
                                          const NyGePoint2dArray& fitPoints,
                                          const NyGeVector2d& startTangent,
                                          const NyGeVector2d& endTangent,
                                          const NyGeTol& fitTolerance, bool isPeriodic);
  virtual NyGeNurbCurve2dImpl& setFitData(int degree, const NyGePoint2dArray& fitPoints,
                                          const NyGeTol& fitTolerance);
  virtual NyGeNurbCurve2dImpl& setFitData(const NyGePoint2dArray& fitPoints,
                                          const NyGeVector2d& startTangent,
                                          const NyGeVector2d& endTangent,
                                          NyGe::NyGeKnotParameterization knotParam,
                                          const NyGeTol& fitTolerance);
  virtual bool purgeFitData();
  virtual NyGeNurbCurve2dImpl& addKnot(double newKnot);
  virtual NyGeNurbCurve2dImpl& insertKnot(double newKnot);
  virtual NyGeNurbCurve2dImpl& setWeightAt(int index, double weight);
  virtual NyGeNurbCurve2dImpl& setEvalMode(bool mode);
  virtual NyGeNurbCurve2dImpl& joinWith(const NyGeNurbCurve2dImpl& other);
  virtual NyGeNurbCurve2dImpl& hardTrimByParams(double newStartParam, double newEndParam);
  virtual NyGeNurbCurve2dImpl& makeRational(double weight);
  virtual NyGeNurbCurve2dImpl& makeOpen();
  virtual NyGeNurbCurve2dImpl& makePeriodic();
  virtual NyGeNurbCurve2dImpl& makeClosed();
  virtual NyGeNurbCurve2dImpl& makeNonPeriodic();
  virtual NyGeNurbCurve2dImpl& elevateDegree(int plusDegree);

  // Control points lifted, then the held curve's set (which checks the counts).
  NyGeNurbCurve2dImpl& set(int degree, const NyGeKnotVector& knots,
                           const NyGePoint2dArray& controlPoints, const NyGeDoubleArray& weights,
                           bool isPeriodic);
  // set, then the fit points and tangents replaced as given (flags, tolerance and
  // parameterisation untouched; the definition is kept).
  NyGeNurbCurve2dImpl&
  setWithFitData(int degree, const NyGeKnotVector& knots, const NyGePoint2dArray& controlPoints,
                 const NyGeDoubleArray& weights, bool isPeriodic, const NyGePoint2dArray& fitPoints,
                 const NyGeVector2d& startTangent, const NyGeVector2d& endTangent);

  // The points where the curve meets the straight entity (within its bounds), in the order of
  // the curve's parameter, with those parameters when an array is given; false when none.
  bool intersectWith(const NyGeLinearEnt2dImpl& line, NyGePoint2dArray& points, const NyGeTol& tol,
                     NyGeDoubleArray* params) const;

  const NyGeNurbCurve3d& curve3d() const { return m_curve3d; }

private:
  NyGeNurbCurve3dImpl* held() const { return m_curve3d.nurbImpl(); }
  void markTwoD();

  NyGeNurbCurve3d m_curve3d;
};

class NyGeNurbCurve2d : public NyGeSplineEnt2d
{
public:
  NyGeNurbCurve2d();
  NyGeNurbCurve2d(const NyGeNurbCurve2d& other);
  NyGeNurbCurve2d(int degree, const NyGeKnotVector& knots, const NyGePoint2dArray& controlPoints,
                  bool isPeriodic = false);
  NyGeNurbCurve2d(int degree, const NyGeKnotVector& knots, const NyGePoint2dArray& controlPoints,
                  const NyGeDoubleArray& weights, bool isPeriodic = false);
  NyGeNurbCurve2d(const NyGePolyline2d& polyline, bool isPeriodic = false);
  explicit NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints,
                           const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints, const NyGeVector2d& startTangent,
                  const NyGeVector2d& endTangent, bool startTangentDefined = true,
                  bool endTangentDefined = true, const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints, const NyGeVector2d& startTangent,
                  const NyGeVector2d& endTangent, bool startTangentDefined, bool endTangentDefined,
                  NyGe::NyGeKnotParameterization knotParam,
                  const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints, const NyGeVector2dArray& fitTangents,
                  const NyGeTol& fitTolerance = nyGeDefaultTol, bool isPeriodic = false);
  explicit NyGeNurbCurve2d(const NyGeEllipArc2d& arc);
  explicit NyGeNurbCurve2d(const NyGeCurve2d& curve);
  // Takes ownership of the implementation.
  explicit NyGeNurbCurve2d(NyGeNurbCurve2dImpl* impl) : NyGeSplineEnt2d(impl) {}
  // In place when both are 2D NURBS curves.
  NyGeNurbCurve2d& operator=(const NyGeNurbCurve2d& other);

  int numFitPoints() const { return nurbImpl()->numFitPoints(); }
  bool getFitPointAt(int index, NyGePoint2d& point) const
  {
    return nurbImpl()->getFitPointAt(index, point);
  }
  bool getFitTolerance(NyGeTol& fitTolerance) const
  {
    return nurbImpl()->getFitTolerance(fitTolerance);
  }
  bool getFitTangents(NyGeVector2d& startTangent, NyGeVector2d& endTangent) const
  {
    return nurbImpl()->getFitTangents(startTangent, endTangent);
  }
  bool getFitData(NyGePoint2dArray& fitPoints, NyGeTol& fitTolerance, bool& tangentsExist,
                  NyGeVector2d& startTangent, NyGeVector2d& endTangent) const
  {
    return nurbImpl()->getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent);
  }
  bool getFitData(NyGePoint2dArray& fitPoints, NyGeTol& fitTolerance, bool& tangentsExist,
                  NyGeVector2d& startTangent, NyGeVector2d& endTangent,
                  NyGe::NyGeKnotParameterization& knotParam) const
  {
    return nurbImpl()->getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent,
                                  knotParam);
  }
  bool getFitKnotParameterization(NyGe::NyGeKnotParameterization& knotParam) const
  {
    return nurbImpl()->getFitKnotParameterization(knotParam);
  }
  void getDefinitionData(int& degree, bool& rational, bool& periodic, NyGeKnotVector& knots,
                         NyGePoint2dArray& controlPoints, NyGeDoubleArray& weights) const
  {
    nurbImpl()->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  }
  int numWeights() const { return nurbImpl()->numWeights(); }
  double weightAt(int index) const { return nurbImpl()->weightAt(index); }
  NyGeNurbCurve2d& setWeightAt(int index, double weight);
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
  bool purgeFitData() { return nurbImpl()->purgeFitData(); }
  NyGeNurbCurve2d& makeOpen();
  NyGeNurbCurve2d& makePeriodic();
  NyGeNurbCurve2d& makeClosed();
  NyGeNurbCurve2d& makeNonPeriodic();
  NyGeNurbCurve2d& setWithFitData(int degree, const NyGeKnotVector& knots,
                                  const NyGePoint2dArray& controlPoints,
                                  const NyGeDoubleArray& weights, bool isPeriodic,
                                  const NyGePoint2dArray& fitPoints,
                                  const NyGeVector2d& startTangent, const NyGeVector2d& endTangent);

  // Recorded for the replay under "setfitinfo".
  bool setFitPointAt(int index, const NyGePoint2d& point);
  bool addFitPointAt(int index, const NyGePoint2d& point);
  bool deleteFitPointAt(int index);
  bool setFitTolerance(const NyGeTol& fitTolerance = nyGeDefaultTol);
  bool setFitTangents(const NyGeVector2d& startTangent, const NyGeVector2d& endTangent);
  bool setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam);
  NyGeNurbCurve2d& setFitData(const NyGePoint2dArray& fitPoints, const NyGeVector2d& startTangent,
                              const NyGeVector2d& endTangent,
                              const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve2d& setFitData(const NyGePoint2dArray& fitPoints, const NyGeVector2d& startTangent,
                              const NyGeVector2d& endTangent,
                              NyGe::NyGeKnotParameterization knotParam,
                              const NyGeTol& fitTolerance = nyGeDefaultTol);
  NyGeNurbCurve2d& setFitData(const NyGeKnotVector& fitKnots, const NyGePoint2dArray& fitPoints,
                              const NyGeVector2d& startTangent, const NyGeVector2d& endTangent,
                              const NyGeTol& fitTolerance = nyGeDefaultTol,
                              bool isPeriodic = false);
  NyGeNurbCurve2d& setFitData(int degree, const NyGePoint2dArray& fitPoints,
                              const NyGeTol& fitTolerance = nyGeDefaultTol);
  // Recorded for the replay under "curve2d3dmodification".
  bool addControlPointAt(double newKnot, const NyGePoint2d& point, double weight = 1.0);
  bool deleteControlPointAt(int index);
  NyGeNurbCurve2d& makeRational(double weight = 1.0);
  NyGeNurbCurve2d& elevateDegree(int plusDegree);
  NyGeNurbCurve2d& insertKnot(double newKnot);
  NyGeNurbCurve2d& addKnot(double newKnot);
  NyGeNurbCurve2d& hardTrimByParams(double newStartParam, double newEndParam);
  NyGeNurbCurve2d& setEvalMode(bool mode = false);
  NyGeNurbCurve2d& set(int degree, const NyGeKnotVector& knots,
                       const NyGePoint2dArray& controlPoints, const NyGeDoubleArray& weights,
                       bool isPeriodic = false);
  bool intersectWith(const NyGeLinearEnt2d& line, NyGePoint2dArray& points,
                     const NyGeTol& tol = nyGeDefaultTol, NyGeDoubleArray* params = nullptr) const;
  // Recorded for the replay under "joinwith".
  NyGeNurbCurve2d& joinWith(const NyGeNurbCurve2d& other);
  // New curves owned by the caller, or null when the source has no NURBS form; recorded under
  // "Converttonurbs".
  static NyGeNurbCurve2d* convertFrom(const NyGeCurve2d* source, const NyGeInterval& range,
                                      const NyGeTol& tol = nyGeDefaultTol, bool flag = false);
  static NyGeNurbCurve2d* convertFrom(const NyGeCurve2d* source,
                                      const NyGeTol& tol = nyGeDefaultTol, bool flag = false);

  NyGeNurbCurve2dImpl* nurbImpl() const { return static_cast<NyGeNurbCurve2dImpl*>(m_pImpl); }
};

#endif
