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

// A fixed 2D position.
class NyGePosition2dImpl : public NyGePointEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGePosition2dImpl)
public:
  explicit NyGePosition2dImpl(const NyGePoint2d& point) : m_point(point) {}
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPosition2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGePosition2dImpl(*this); }
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  NyGePoint2d point2d() const override { return m_point; }

  NyGePoint2d m_point;
};

class NyGePosition2d : public NyGePointEnt2d
{
public:
  explicit NyGePosition2d(const NyGePoint2d& point) : NyGePointEnt2d(new NyGePosition2dImpl(point))
  {
  }
};

#endif
