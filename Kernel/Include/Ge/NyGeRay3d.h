// NyGeRay3d: the 3D half-line: its handle and implementation.
#ifndef NY_GE_RAY3D_H
#define NY_GE_RAY3D_H

#include "NyGeLinearEnt3d.h"
#include "NyGeLinearEnt3dImpl.h"

class NyGeRay3dImpl : public NyGeLinearEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeRay3dImpl)
public:
  NyGeRay3dImpl() = default;
  NyGeRay3dImpl(const NyGePoint3d& point, const NyGeVector3d& vector)
      : NyGeLinearEnt3dImpl(point, vector)
  {
  }

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kRay3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeRay3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  using NyGeLinearEnt3dImpl::getInterval;
  // [0, +inf), or (-inf, 0] after a reversal.
  void getInterval(NyGeInterval& range) const override;
  // Negates the vector and switches to the other half-line form: the same points, the parameter
  // running the other way.
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeLinearEnt3dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;

  bool m_boundedBelow = true;
};

class NyGeRay3d : public NyGeLinearEnt3d
{
public:
  NyGeRay3d();
  NyGeRay3d(const NyGeRay3d& other);
  NyGeRay3d(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeRay3d& operator=(const NyGeRay3d& other);
};

#endif
