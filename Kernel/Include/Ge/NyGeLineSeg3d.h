// NyGeLineSeg3d: the bounded 3D line segment: its handle and implementation.
#ifndef NY_GE_LINE_SEG3D_H
#define NY_GE_LINE_SEG3D_H

#include "NyGeLinearEnt3d.h"
#include "NyGeLinearEnt3dImpl.h"

class NyGeLineSeg3dImpl : public NyGeLinearEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLineSeg3dImpl)
public:
  // From the origin to (1, 0, 0).
  NyGeLineSeg3dImpl() : m_interval(0.0, 1.0) {}
  NyGeLineSeg3dImpl(const NyGePoint3d& start, const NyGePoint3d& end)
      : NyGeLinearEnt3dImpl(start, end - start), m_interval(0.0, 1.0)
  {
  }

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLineSeg3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeLineSeg3dImpl(*this); }
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  using NyGeLinearEnt3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  using NyGeLinearEnt3dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeLinearEnt3dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;

  NyGeInterval m_interval;
};

class NyGeLineSeg3d : public NyGeLinearEnt3d
{
public:
  NyGeLineSeg3d();
  NyGeLineSeg3d(const NyGeLineSeg3d& other);
  NyGeLineSeg3d(const NyGePoint3d& start, const NyGePoint3d& end);
  // In place when both are segments, otherwise the implementation becomes a copy of the other's.
  NyGeLineSeg3d& operator=(const NyGeEntity3d& other);
  NyGeLineSeg3d& operator=(const NyGeLineSeg3d& other)
  {
    return operator=(static_cast<const NyGeEntity3d&>(other));
  }

  NyGeLineSeg3d& set(const NyGePoint3d& start, const NyGePoint3d& end);
  NyGePoint3d startPoint() const;
  NyGePoint3d endPoint() const;
  NyGePoint3d midPoint() const;
};

#endif
