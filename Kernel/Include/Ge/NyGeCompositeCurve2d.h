// NyGeCompositeCurve2d: a 2D curve made of an ordered list of component curves (segments, arcs,
// polylines, NURBS, offset and other composite curves): handle and implementation.
//
// The composite is parameterised by arc length: each component occupies a stretch of the
// parameter as long as the component itself, in list order from 0, so the natural interval is
// [0, total length]. Components are shared (NySharedPtr, not thread-safe) with every array the
// list came from or was handed to; the lengths and intervals cached at the last update stay as
// they were when a shared component is changed elsewhere. Gaps, overlaps and opposite directions
// between components are accepted and used in list order.
#ifndef NY_GE_COMPOSITE_CURVE2D_H
#define NY_GE_COMPOSITE_CURVE2D_H

#include "NyGeCurve2d.h"
#include "NySharedPtr.h"

typedef NyArray<NySharedPtr<NyGeCurve2d>> NyGeCurve2dPtrArray;

class NyGeCompositeCurve2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeCompositeCurve2dImpl)
public:
  // One segment from (0, 0) to (1, 0).
  NyGeCompositeCurve2dImpl();
  // Shares the caller's components.
  explicit NyGeCompositeCurve2dImpl(const NyGeCurve2dPtrArray& curves);
  // Copies every component; the cached lengths and intervals are taken over.
  NyGeCompositeCurve2dImpl(const NyGeCompositeCurve2dImpl& other);
  NyGeCompositeCurve2dImpl& operator=(const NyGeCompositeCurve2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCompositeCrv2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeCompositeCurve2dImpl(*this); }
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  // Transforms the (shared) components, then measures again.
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  // The components in reverse order, each reversed; then measured again.
  NyGeCurve2dImpl& reverseParam() override;
  // [0, total length].
  NyGeCurve2dImpl& setInterval() override;
  // Only an interval bounded on both sides, taken as it is.
  bool setInterval(const NyGeInterval& range) override;
  // Without a parameter slot and a range: the nearest of the components' closest points.
  // Otherwise within the range, the parameter written to the slot.
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve2d& owner, const NyGeCurve2d& other,
                         NyGePointOnCurve2d& pointOnThis, NyGePointOnCurve2d& pointOnOther,
                         const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::isOn;
  bool isOn(const NyGeCurve2d& owner, const NyGePoint2d& point, double& parameter,
            const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::paramOf;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  bool isPeriodic(double&) const override { return false; }
  using NyGeCurve2dImpl::length;
  // toParam - fromParam: the parameter is the length.
  double length(double fromParam, double toParam, double tol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  // Two copies of the composite with narrowed intervals.
  void getSplitCurves(double parameter, NyGeCurve2d*& piece1, NyGeCurve2d*& piece2) const override;
  NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix2d* transform) const override;
  bool hasStartPoint(NyGePoint2d& start) const override;
  bool hasEndPoint(NyGePoint2d& end) const override;
  // The point and up to two derivatives with respect to arc length; more raises
  // NyError(eNotImplementedYet).
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  // A new 3D composite of the components' 3D forms, over the same interval.
  NyGeCurve3dImpl* convertTo3d() const override;
  // Fills a 3D composite; any other kind of target throws NyError(eNotThatKindOfClass).
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  // The caller's array shares the composite's components.
  virtual void getCurveList(NyGeCurve2dPtrArray& curves) const { curves = m_curveList; }
  virtual const NyGeCurve2dPtrArray& getCurveList() const { return m_curveList; }
  virtual NyGeCompositeCurve2dImpl& setCurveList(const NyGeCurve2dPtrArray& curves);
  // Copies of count consecutive curves.
  virtual NyGeCompositeCurve2dImpl& setCurveList(const NyGeCurve2d* curves, int count);
  // The parameter on the component that holds the composite parameter (a joint belongs to the
  // component that ends there); index -1 when there are no components.
  virtual double globalToLocalParam(double param, int& index) const;
  // eInvalidInput through the error callback for an index outside the components.
  virtual double localToGlobalParam(int index, double localParam) const;

private:
  // Caches every component's interval and length (dropping zero-length segments and arcs) and
  // resets the interval to [0, total]; returns the total.
  double updateParams();
  double lengthBefore(int index) const;

  NyGeCurve2dPtrArray m_curveList;
  NyArray<double> m_curveLengths;
  NyArray<NyGeInterval> m_curveIntervals;
  NyGeInterval m_interval;
};

class NyGeCompositeCurve2d : public NyGeCurve2d
{
public:
  NyGeCompositeCurve2d();
  explicit NyGeCompositeCurve2d(const NyGeCurve2dPtrArray& curves);
  NyGeCompositeCurve2d(const NyGeCompositeCurve2d& other);
  // Takes ownership of the implementation.
  explicit NyGeCompositeCurve2d(NyGeCompositeCurve2dImpl* impl) : NyGeCurve2d(impl) {}
  // In place when both are composite curves.
  NyGeCompositeCurve2d& operator=(const NyGeCompositeCurve2d& other);

  void getCurveList(NyGeCurve2dPtrArray& curves) const { compositeImpl()->getCurveList(curves); }
  const NyGeCurve2dPtrArray& getCurveList() const { return compositeImpl()->getCurveList(); }
  NyGeCompositeCurve2d& setCurveList(const NyGeCurve2dPtrArray& curves);
  NyGeCompositeCurve2d& setCurveList(const NyGeCurve2d* curves, int count);
  double globalToLocalParam(double param, int& index) const
  {
    return compositeImpl()->globalToLocalParam(param, index);
  }
  double localToGlobalParam(int index, double localParam) const
  {
    return compositeImpl()->localToGlobalParam(index, localParam);
  }

  NyGeCompositeCurve2dImpl* compositeImpl() const
  {
    return static_cast<NyGeCompositeCurve2dImpl*>(m_pImpl);
  }
};

#endif
