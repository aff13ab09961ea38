// NyGePointEnt2d: the base of 2D point entities (positions, points on curves): handle and
// implementation base.
#ifndef NY_GE_POINT_ENT2D_H
#define NY_GE_POINT_ENT2D_H

#include "NyGeEntity2d.h"
#include "NyGeHeap.h"
#include "NyGePoint2d.h"

class NyGePointEnt2dImpl : public NyGeEntity2dImpl
{
  NY_GE_DECLARE_HEAP(NyGePointEnt2dImpl)
public:
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPointEnt2d; }
  NyGeEntity2dImpl* copy() const override;
  // The point; the derived entities supply it.
  virtual NyGePoint2d point2d() const;
  operator NyGePoint2d() const { return point2d(); }
};

class NyGePointEnt2d : public NyGeEntity2d
{
public:
  NyGePoint2d point2d() const { return pointImpl()->point2d(); }
  operator NyGePoint2d() const { return point2d(); }
  NyGePointEnt2d& operator=(const NyGePointEnt2d& other);
  NyGePointEnt2dImpl* pointImpl() const { return static_cast<NyGePointEnt2dImpl*>(m_pImpl); }

protected:
  NyGePointEnt2d() = default;
  explicit NyGePointEnt2d(NyGePointEnt2dImpl* impl) : NyGeEntity2d(impl) {}
  NyGePointEnt2d(const NyGePointEnt2d&) = default;
};

#endif
