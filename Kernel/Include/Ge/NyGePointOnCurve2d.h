// NyGePointOnCurve2d: a point on a 2D curve given by the curve and a parameter; what the
// closest-point queries of 2D curves fill.
#ifndef NY_GE_POINT_ON_CURVE2D_H
#define NY_GE_POINT_ON_CURVE2D_H

#include "NyGePointEnt2d.h"

class NyGeCurve2d;

class NyGePointOnCurve2dImpl : public NyGePointEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGePointOnCurve2dImpl)
public:
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPointOnCurve2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGePointOnCurve2dImpl(*this); }
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d&) override { return *this; }
  NyGePoint2d point2d() const override;

  const NyGeCurve2d* m_curve = nullptr; // not owned
  double m_param = 0.0;
};

class NyGePointOnCurve2d : public NyGePointEnt2d
{
public:
  // No curve, parameter 0.
  NyGePointOnCurve2d();
  NyGePointOnCurve2d(const NyGePointOnCurve2d& other);
  NyGePointOnCurve2d& operator=(const NyGePointOnCurve2d& other);

  // The curve is referred to, not copied.
  NyGePointOnCurve2d& setCurve(const NyGeCurve2d& curve);
  const NyGeCurve2d* curve() const { return pocImpl()->m_curve; }
  NyGePointOnCurve2d& setParameter(double parameter);
  double parameter() const { return pocImpl()->m_param; }
  // eNotInitializedYet through the error callback (and the origin) while no curve is set.
  NyGePoint2d point() const { return pocImpl()->point2d(); }

private:
  NyGePointOnCurve2dImpl* pocImpl() const { return static_cast<NyGePointOnCurve2dImpl*>(m_pImpl); }
};

#endif
