// NyGeRay3d: the 3D half-line: its handle and implementation.
//
// The ray stores its one bound as a parameter and an orientation flag: with boundedAbove false it
// is the points at t >= boundParam, with boundedAbove true those at t <= boundParam. Reversal and
// setInterval switch between the two forms without moving a point.
#ifndef NY_GE_RAY3D_H
#define NY_GE_RAY3D_H

#include "NyGeHandleOps.h"
#include "NyGeLinearEnt3d.h"
#include "NyGeLinearEnt3dImpl.h"

class NyGePlane;

class NyGeRay3dImpl : public NyGeLinearEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeRay3dImpl)
public:
  // The positive x half-axis.
  NyGeRay3dImpl() = default;
  NyGeRay3dImpl(const NyGeRay3dImpl&) = default;
  NyGeRay3dImpl(const NyGePoint3d& point, const NyGeVector3d& vector) { set(point, vector); }
  NyGeRay3dImpl(const NyGePoint3d& p1, const NyGePoint3d& p2) { set(p1, p2); }
  NyGeRay3dImpl& operator=(const NyGeRay3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kRay3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeRay3dImpl(*this); }
  // The linear test, then the same orientation and exactly the same bound.
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  using NyGeLinearEnt3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  // The same points, the parameter t becoming -t.
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeLinearEnt3dImpl::setInterval;
  // Only an interval bounded on exactly one side is taken.
  bool setInterval(const NyGeInterval& range) override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  using NyGeLinearEnt3dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  bool isOn(const NyGePoint3d& point, const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;

  NyGeRay3dImpl& set(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeRay3dImpl& set(const NyGePoint3d& p1, const NyGePoint3d& p2);
  // basePoint + boundParam direction.
  NyGePoint3d boundPoint() const;

  double m_boundParam = 0.0;
  bool m_boundedAbove = false;
};

class NyGeRay3d : public NyGeLinearEnt3d
{
public:
  NyGeRay3d();
  NyGeRay3d(const NyGeRay3d& other);
  NyGeRay3d(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeRay3d(const NyGePoint3d& p1, const NyGePoint3d& p2);
  // In place when both are rays, otherwise the implementation becomes a copy of the other's.
  NyGeRay3d& operator=(const NyGeRay3d& other);

  NY_GE_HANDLE_ENTITY_OPS(NyGeRay3d)

  NyGeRay3d& set(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeRay3d& set(const NyGePoint3d& p1, const NyGePoint3d& p2);

  NyGeRay3dImpl* rayImpl() const { return static_cast<NyGeRay3dImpl*>(m_pImpl); }
};

#endif
