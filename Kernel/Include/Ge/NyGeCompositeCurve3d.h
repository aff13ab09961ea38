// NyGeCompositeCurve3d: a 3D curve made of component curves chained end to end and parameterised
// by arc length along the chain: handle and implementation.
//
// Component i covers the composite parameters [S_i, S_i + length_i], S_i the sum of the lengths
// before it; gaps between components are not part of the parameter. Components are shared
// (NySharedPtr, plain counters: one thread at a time) with the list they came from; copies of a
// composite copy every component. The lengths and intervals are measured again only by the
// constructors, setCurveList, transformBy and reverseParam. Components must be bounded and not
// null; segments and arcs of zero length are dropped when measuring.
#ifndef NY_GE_COMPOSITE_CURVE3D_H
#define NY_GE_COMPOSITE_CURVE3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeHandleOps.h"
#include "NySharedPtr.h"

typedef NyArray<NySharedPtr<NyGeCurve3d>> NyGeCurve3dPtrArray;

class NyGeCompositeCurve3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeCompositeCurve3dImpl)
public:
  // One segment from (0, 0, 0) to (1, 0, 0).
  NyGeCompositeCurve3dImpl();
  // Shares the caller's components.
  explicit NyGeCompositeCurve3dImpl(const NyGeCurve3dPtrArray& curves);
  // Copies each of the count curves.
  NyGeCompositeCurve3dImpl(const NyGeCurve3d* const* curves, int count);
  // Copies every component; the measured lengths and intervals are shared.
  NyGeCompositeCurve3dImpl(const NyGeCompositeCurve3dImpl& other);
  NyGeCompositeCurve3dImpl& operator=(const NyGeCompositeCurve3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCompositeCrv3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeCompositeCurve3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  // Transforms the (shared) components, then measures again.
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  NyGeCurve3dImpl& reverseParam() override;
  NyGeCurve3dImpl& setInterval() override;
  bool setInterval(const NyGeInterval& range) override;
  using NyGeCurve3dImpl::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                             const NyGeTol& tol) const override;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::getClosestPointTo;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                         NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                         const NyGeTol& tol) const override;
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::isOn;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
            const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  bool isPeriodic(double&) const override { return false; }
  // toParam - fromParam: the parameter is the length.
  double length(double fromParam, double toParam, double tol) const override;
  using NyGeCurve3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  // The point and arc-length derivatives (at most two: eNotImplementedYet beyond).
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;

  void getCurveList(NyGeCurve3dPtrArray& curves) const { curves = m_curves; }
  const NyGeCurve3dPtrArray& getCurveList() const { return m_curves; }
  NyGeCompositeCurve3dImpl& setCurveList(const NyGeCurve3dPtrArray& curves);
  NyGeCompositeCurve3dImpl& setCurveList(const NyGeCurve3d* const* curves, int count);
  // The component holding a composite parameter and the component's own parameter there;
  // index -1 for a composite without components.
  double toLocalParam(double param, int& componentIndex) const;
  // eInvalidInput for an index outside the components.
  double toGlobalParam(int componentIndex, double localParam) const;
  // Measures every component again; the interval becomes [0, total length].
  double updateLengths();

  NyGeCurve3dPtrArray m_curves;
  NyArray<double> m_lengths;
  NyArray<NyGeInterval> m_intervals;
  NyGeInterval m_interval;

private:
  void copyComponentsFrom(const NyGeCompositeCurve3dImpl& other);
  // The start of component i along the chain.
  double startOf(int index) const;
};

class NyGeCompositeCurve3d : public NyGeCurve3d
{
public:
  NyGeCompositeCurve3d();
  NyGeCompositeCurve3d(const NyGeCompositeCurve3d& other);
  NyGeCompositeCurve3d(const NyGeCurve3d* const* curves, int count);
  explicit NyGeCompositeCurve3d(const NyGeCurve3dPtrArray& curves);
  NyGeCompositeCurve3d& operator=(const NyGeCompositeCurve3d& other);
  NY_GE_HANDLE_ENTITY_OPS(NyGeCompositeCurve3d)

  void getCurveList(NyGeCurve3dPtrArray& curves) const { compositeImpl()->getCurveList(curves); }
  const NyGeCurve3dPtrArray& getCurveList() const { return compositeImpl()->getCurveList(); }
  NyGeCompositeCurve3d& setCurveList(const NyGeCurve3dPtrArray& curves);
  NyGeCompositeCurve3d& setCurveList(const NyGeCurve3d* const* curves, int count);
  double toLocalParam(double param, int& componentIndex) const
  {
    return compositeImpl()->toLocalParam(param, componentIndex);
  }
  double toGlobalParam(int componentIndex, double localParam) const
  {
    return compositeImpl()->toGlobalParam(componentIndex, localParam);
  }

  NyGeCompositeCurve3dImpl* compositeImpl() const
  {
    return static_cast<NyGeCompositeCurve3dImpl*>(m_pImpl);
  }
};

#endif
