// NyGeOffsetCurve2d: a 2D curve at a constant distance from a base curve: handle and
// implementation (base curve owned or referred to, distance, parameter direction, transform).
#ifndef NY_GE_OFFSET_CURVE2D_H
#define NY_GE_OFFSET_CURVE2D_H

#include "NyGeCurve2d.h"
#include "NyGeMatrix2d.h"

class NyGeOffsetCurve2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeOffsetCurve2dImpl)
public:
  NyGeOffsetCurve2dImpl() = default;
  NyGeOffsetCurve2dImpl(const NyGeOffsetCurve2dImpl& other);
  // The base curve's interval is taken over.
  NyGeOffsetCurve2dImpl(const NyGeCurve2d& baseCurve, bool makeCopy, double offsetDistance);
  ~NyGeOffsetCurve2dImpl() override;
  NyGeOffsetCurve2dImpl& operator=(const NyGeOffsetCurve2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kOffsetCurve2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeOffsetCurve2dImpl(*this); }
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override { range = m_interval; }
  NyGeCurve2dImpl& reverseParam() override;

  const NyGeCurve2d* curve() const { return m_curve; }
  double offsetDistance() const { return m_distance; }
  bool paramDirection() const { return m_paramReversed; }
  NyGeMatrix2d transformation() const { return m_transform; }
  // With makeCopy the implementation owns a new copy (and drops one it owned before);
  // otherwise it refers to the caller's curve.
  NyGeOffsetCurve2dImpl& setCurve(const NyGeCurve2d& baseCurve, bool makeCopy);
  NyGeOffsetCurve2dImpl& setOffsetDistance(double distance);

private:
  void dropCurve();

  const NyGeCurve2d* m_curve = nullptr;
  bool m_ownsCurve = false;
  double m_distance = 0.0;
  bool m_paramReversed = false;
  NyGeMatrix2d m_transform;
  NyGeInterval m_interval;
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
  bool isParamReversed() const { return offsetImpl()->paramDirection(); }
  NyGeMatrix2d transformation() const { return offsetImpl()->transformation(); }
  NyGeOffsetCurve2d& setCurve(const NyGeCurve2d& baseCurve, bool makeCopy = true);
  NyGeOffsetCurve2d& setOffsetDistance(double distance);

  NyGeOffsetCurve2dImpl* offsetImpl() const { return static_cast<NyGeOffsetCurve2dImpl*>(m_pImpl); }
};

#endif
