// NyGeLengthScaledCurve3d: a curve's parameters and interval with its lengths multiplied by a
// factor (and lengths given in the scaled unit turned back before asking for a parameter):
// handle and implementation. It cannot be evaluated or changed.
#ifndef NY_GE_LENGTH_SCALED_CURVE3D_H
#define NY_GE_LENGTH_SCALED_CURVE3D_H

#include "NyGeCurve3d.h"
#include "NyGeCurve3dImpl.h"

class NyGeLengthScaledCurve3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLengthScaledCurve3dImpl)
public:
  // The curve is referred to and must outlive this one.
  NyGeLengthScaledCurve3dImpl(const NyGeCurve3d& curve, double lengthScale)
      : m_sourceCurve(&curve), m_lengthScale(lengthScale)
  {
  }
  NyGeLengthScaledCurve3dImpl(const NyGeLengthScaledCurve3dImpl&) = default;
  NyGeLengthScaledCurve3dImpl& operator=(const NyGeLengthScaledCurve3dImpl&) = default;

  NyGeEntity3dImpl* copy() const override { return new NyGeLengthScaledCurve3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeCurve3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { m_sourceCurve->getInterval(range); }
  NyGeCurve3dImpl& reverseParam() override;
  NyGeCurve3dImpl& setInterval() override;
  bool setInterval(const NyGeInterval& range) override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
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
  using NyGeCurve3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;

  const NyGeCurve3d* m_sourceCurve;
  double m_lengthScale;
};

class NyGeLengthScaledCurve3d : public NyGeCurve3d
{
public:
  NyGeLengthScaledCurve3d(const NyGeCurve3d& curve, double lengthScale);
  NyGeLengthScaledCurve3d(const NyGeLengthScaledCurve3d& other);
  NyGeLengthScaledCurve3d& operator=(const NyGeLengthScaledCurve3d& other);

  NyGeLengthScaledCurve3dImpl* scaledImpl() const
  {
    return static_cast<NyGeLengthScaledCurve3dImpl*>(m_pImpl);
  }
};

#endif
