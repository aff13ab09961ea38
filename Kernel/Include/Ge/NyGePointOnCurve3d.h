// NyGePointOnCurve3d: a point on a 3D curve given by the curve and a parameter; what the closest-
// point queries of curves fill.
#ifndef NY_GE_POINT_ON_CURVE3D_H
#define NY_GE_POINT_ON_CURVE3D_H

#include "NyGeEntity3d.h"
#include "NyGeHeap.h"
#include "NyGePoint3d.h"

class NyGeCurve3d;

class NyGePointOnCurve3dImpl : public NyGeEntity3dImpl
{
  NY_GE_DECLARE_HEAP(NyGePointOnCurve3dImpl)
public:
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPointOnCurve3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGePointOnCurve3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  // The point does not move with a transform; the curve does.
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d&) override { return *this; }

  const NyGeCurve3d* m_curve = nullptr; // not owned
  double m_param = 0.0;
};

class NyGePointOnCurve3d : public NyGeEntity3d
{
public:
  // No curve, parameter 0.
  NyGePointOnCurve3d();
  NyGePointOnCurve3d(const NyGeCurve3d& curve, double parameter = 0.0);
  NyGePointOnCurve3d(const NyGePointOnCurve3d& other);
  NyGePointOnCurve3d& operator=(const NyGePointOnCurve3d& other);

  // The curve is referred to, not copied: it must outlive its use here.
  NyGePointOnCurve3d& setCurve(const NyGeCurve3d& curve);
  const NyGeCurve3d* curve() const;
  NyGePointOnCurve3d& setParameter(double parameter);
  double parameter() const;
  // The curve's point at the parameter; eNotInitializedYet through the error callback (and the
  // origin) while no curve is set.
  NyGePoint3d point() const;
  NyGePoint3d point(double parameter);

private:
  NyGePointOnCurve3dImpl* pocImpl() const { return static_cast<NyGePointOnCurve3dImpl*>(m_pImpl); }
};

#endif
