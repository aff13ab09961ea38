// NyGePointEnt3d: the 3D point entities: the point-entity base and the position (a fixed point),
// handles and implementations.
#ifndef NY_GE_POINT_ENT3D_H
#define NY_GE_POINT_ENT3D_H

#include "NyGeEntity3d.h"
#include "NyGeHeap.h"
#include "NyGePoint3d.h"

class NyGePointEnt3dImpl : public NyGeEntity3dImpl
{
  NY_GE_DECLARE_HEAP(NyGePointEnt3dImpl)
public:
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPointEnt3d; }
  // The point; the derived entities supply it.
  virtual NyGePoint3d point3d() const;
};

class NyGePosition3dImpl : public NyGePointEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGePosition3dImpl)
public:
  NyGePosition3dImpl() = default;
  explicit NyGePosition3dImpl(const NyGePoint3d& point) : m_point(point) {}

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPosition3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGePosition3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  bool isOn(const NyGeEntity3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const override;
  NyGePoint3d point3d() const override { return m_point; }

  NyGePoint3d m_point;
};

class NyGePointEnt3d : public NyGeEntity3d
{
public:
  NyGePoint3d point3d() const { return pointImpl()->point3d(); }
  operator NyGePoint3d() const { return point3d(); }
  NyGePointEnt3dImpl* pointImpl() const { return static_cast<NyGePointEnt3dImpl*>(m_pImpl); }

protected:
  NyGePointEnt3d() = default;
  explicit NyGePointEnt3d(NyGePointEnt3dImpl* impl) : NyGeEntity3d(impl) {}
  NyGePointEnt3d(const NyGePointEnt3d&) = default;
};

// A fixed point in space: what a curve collapses to when projected along itself.
class NyGePosition3d : public NyGePointEnt3d
{
public:
  NyGePosition3d() : NyGePointEnt3d(new NyGePosition3dImpl()) {}
  explicit NyGePosition3d(const NyGePoint3d& point) : NyGePointEnt3d(new NyGePosition3dImpl(point))
  {
  }
  NyGePosition3d(const NyGePosition3d& other) = default;
  NyGePosition3d& operator=(const NyGePosition3d& other);

  NyGePosition3d& set(const NyGePoint3d& point);
};

#endif
