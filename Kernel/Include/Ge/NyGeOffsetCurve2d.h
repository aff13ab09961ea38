// NyGeOffsetCurve2d: the 2D curve at a constant signed distance from a base curve: handle and
// implementation.
//
// Positive distances lie to the left of the base curve's direction of increasing parameter: the
// point at t is P(t) + distance (-y', x') / |P'(t)|. The base curve is owned or only referred to;
// an edit of the offset curve (transform, reversal) first takes a private copy of a base curve
// it does not own, so a shared base curve is never changed through it.
#ifndef NY_GE_OFFSET_CURVE2D_H
#define NY_GE_OFFSET_CURVE2D_H

#include "NyGeCurve2d.h"
#include "NyGeMatrix2d.h"

class NyGeOffsetCurve2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeOffsetCurve2dImpl)
public:
  // No base curve, distance 0, an unbounded interval.
  NyGeOffsetCurve2dImpl() = default;
  NyGeOffsetCurve2dImpl(const NyGeOffsetCurve2dImpl& other);
  // The base curve's interval is taken over.
  NyGeOffsetCurve2dImpl(const NyGeCurve2d* baseCurve, bool makeCopy, double offsetDistance);
  ~NyGeOffsetCurve2dImpl() override;
  // A base curve the source owns is copied; one it only refers to is shared.
  NyGeOffsetCurve2dImpl& operator=(const NyGeOffsetCurve2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kOffsetCurve2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeOffsetCurve2dImpl(*this); }
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  // Only the identity (nothing) or a uniform scale with a rotation, reflection and move: the
  // base curve is transformed and the distance scaled. Any other matrix leaves the curve as it
  // is.
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  // The base curve reversed (the offset changes sides); the interval stays.
  NyGeCurve2dImpl& reverseParam() override;
  using NyGeCurve2dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  // Not implemented for offset curves.
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  // Offsets of lines and circular arcs share the base curve's parameters.
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  // The base curve's box grown by the distance.
  NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix2d* transform) const override;
  // The point and up to three derivatives, exact from the base curve's derivatives.
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  // The base curve's sample parameters, evaluated on the offset.
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  // A new 3D offset curve in the XY plane (normal +Z) over the base curve's 3D form.
  NyGeCurve3dImpl* convertTo3d() const override;
  // Fills a 3D offset curve; any other kind of target throws NyError(eNotThatKindOfClass).
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  const NyGeCurve2d* curve() const { return m_baseCurve; }
  double offsetDistance() const { return m_offsetDistance; }
  bool paramReversed() const { return m_paramReversed; }
  NyGeMatrix2d transformation() const { return m_transformation; }
  // With makeCopy a new copy is owned (one owned before is dropped); otherwise the caller's curve
  // is referred to.
  NyGeOffsetCurve2dImpl& setCurve(const NyGeCurve2d* curve, bool makeCopy);
  NyGeOffsetCurve2dImpl& setOffsetDistance(double distance);
  NyGeOffsetCurve2dImpl& setParamReversed(bool reversed);
  NyGeOffsetCurve2dImpl& setTransformation(const NyGeMatrix2d& m);
  // An owned copy replaces a base curve that is only referred to.
  NyGeCurve2d* makeBaseCurvePrivate();

private:
  NyGeMatrix2d m_transformation;
  NyGeCurve2d* m_baseCurve = nullptr;
  bool m_ownsBaseCurve = true;
  double m_offsetDistance = 0.0;
  NyGeInterval m_interval;
  bool m_paramReversed = false;
};

class NyGeOffsetCurve2d : public NyGeCurve2d
{
public:
  NyGeOffsetCurve2d();
  NyGeOffsetCurve2d(const NyGeCurve2d& baseCurve, double offsetDistance, bool makeCopy = true);
  NyGeOffsetCurve2d(const NyGeOffsetCurve2d& other);
  // In place when both are offset curves.
  NyGeOffsetCurve2d& operator=(const NyGeOffsetCurve2d& other);

  const NyGeCurve2d* curve() const { return offsetImpl()->curve(); }
  double offsetDistance() const { return offsetImpl()->offsetDistance(); }
  bool isParamReversed() const { return offsetImpl()->paramReversed(); }
  NyGeMatrix2d transformation() const { return offsetImpl()->transformation(); }
  NyGeOffsetCurve2d& setCurve(const NyGeCurve2d& baseCurve, bool makeCopy = true);
  NyGeOffsetCurve2d& setOffsetDistance(double distance);

  NyGeOffsetCurve2dImpl* offsetImpl() const { return static_cast<NyGeOffsetCurve2dImpl*>(m_pImpl); }
};

#endif
