// NyGeCachingCurve3d: a read-only stand-in for another curve, sampled once within a tolerance and
// answered from that polyline by linear interpolation (points, chord derivatives, lengths and
// parameters at lengths): handle and implementation. Its kind answer is the external curve's, by
// which the line-type code recognises it and asks for its source curve.
#ifndef NY_GE_CACHING_CURVE3D_H
#define NY_GE_CACHING_CURVE3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"

class NyGeCachingCurve3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeCachingCurve3dImpl)
public:
  // Samples the whole curve, which is referred to and must outlive the cache.
  NyGeCachingCurve3dImpl(const NyGeCurve3d& curve, double approxEps);
  NyGeCachingCurve3dImpl(const NyGeCachingCurve3dImpl& other) = default;
  NyGeCachingCurve3dImpl& operator=(const NyGeCachingCurve3dImpl& other) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kExternalCurve3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeCachingCurve3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  // Refused: the cache cannot change.
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  NyGeCurve3dImpl& reverseParam() override;
  NyGeCurve3dImpl& setInterval() override;
  bool setInterval(const NyGeInterval& range) override;
  using NyGeCurve3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  bool isPlanar(NyGePlane& plane, const NyGeTol& tol) const override;
  bool isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  double length(double fromParam, double toParam, double tol) const override;
  using NyGeCurve3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  NyGePoint3d evalPoint(double parameter) const override;
  NyGePoint3d evalPoint(double parameter, int numDeriv,
                        NyGeVector3dArray& derivatives) const override;
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;

  const NyGeCurve3d* sourceCurve() const { return m_sourceCurve; }
  // The index i of the cached segment [t[i], t[i+1]] that holds the parameter.
  int segmentOf(double parameter) const;

  const NyGeCurve3d* m_sourceCurve;
  NyGePoint3dArray m_points;
  NyGeDoubleArray m_params;
  NyGeDoubleArray m_segmentLengths;
  int m_pointCount;
};

class NyGeCachingCurve3d : public NyGeCurve3d
{
public:
  NyGeCachingCurve3d(const NyGeCurve3d& curve, double approxEps);
  NyGeCachingCurve3d(const NyGeCachingCurve3d& other);
  NyGeCachingCurve3d& operator=(const NyGeCachingCurve3d& other);

  const NyGeCurve3d* sourceCurve() const { return cachingImpl()->sourceCurve(); }
  NyGeCachingCurve3dImpl* cachingImpl() const
  {
    return static_cast<NyGeCachingCurve3dImpl*>(m_pImpl);
  }
};

#endif
