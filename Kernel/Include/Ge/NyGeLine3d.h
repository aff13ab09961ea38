// NyGeLine3d: the infinite 3D line: its handle, its implementation, the static-lifetime
// implementation variant and the three axis lines.
#ifndef NY_GE_LINE3D_H
#define NY_GE_LINE3D_H

#include "NyGeHandleOps.h"
#include "NyGeLinearEnt3d.h"
#include "NyGeLinearEnt3dImpl.h"

class NyGeLine3dImpl : public NyGeLinearEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLine3dImpl)
public:
  NyGeLine3dImpl() = default;
  NyGeLine3dImpl(const NyGePoint3d& point, const NyGeVector3d& vector)
      : NyGeLinearEnt3dImpl(point, vector)
  {
  }
  NyGeLine3dImpl(const NyGePoint3d& p1, const NyGePoint3d& p2) : NyGeLinearEnt3dImpl(p1, p2 - p1) {}
  NyGeLine3dImpl(const NyGeLinearEnt3dImpl& other) : NyGeLinearEnt3dImpl(other) {}

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLine3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeLine3dImpl(*this); }
  using NyGeLinearEnt3dImpl::getInterval;
  // Unbounded, both stored bounds 0.
  void getInterval(NyGeInterval& range) const override;
  using NyGeLinearEnt3dImpl::isOn;
  bool isOn(double, const NyGeTol&) const override { return true; }
  bool hasStartPoint(NyGePoint3d&) const override { return false; }
  bool hasEndPoint(NyGePoint3d&) const override { return false; }
  // A new line through the projections of the points at 0 and 1 (so each parameter keeps its
  // point), or a position when the line projects to a point.
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;

  NyGeLine3dImpl& set(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeLine3dImpl& set(const NyGePoint3d& p1, const NyGePoint3d& p2);
};

// An implementation that can live in static storage and still be held by a handle: destroying
// it never gives memory back.
template <class T> class NyGeStaticImpl : public T
{
public:
  using T::T;
  NyGeStaticImpl(const T& other) : T(other) {}
  static void operator delete(void*) {}
};

class NyGeLine3d : public NyGeLinearEnt3d
{
public:
  // Through the origin along (1, 0, 0).
  NyGeLine3d();
  NyGeLine3d(const NyGeLine3d& other);
  // The vector is stored as given (not normalised).
  NyGeLine3d(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeLine3d(const NyGePoint3d& p1, const NyGePoint3d& p2);

  static const NyGeLine3d kXAxis;
  static const NyGeLine3d kYAxis;
  static const NyGeLine3d kZAxis;

  NyGeLine3d& set(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeLine3d& set(const NyGePoint3d& p1, const NyGePoint3d& p2);
  // In place when both are lines, otherwise the implementation becomes a copy of the other's.
  NyGeLine3d& operator=(const NyGeLine3d& other);

  NY_GE_HANDLE_ENTITY_OPS(NyGeLine3d)

  NyGeLine3dImpl* lineImpl() const { return static_cast<NyGeLine3dImpl*>(m_pImpl); }

protected:
  explicit NyGeLine3d(NyGeLine3dImpl* impl);
};

#endif
