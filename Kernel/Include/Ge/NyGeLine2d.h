// NyGeLine2d: the 2D linear entities (infinite line, ray, segment) on the 2D linear base, with
// their handles and implementations.
#ifndef NY_GE_LINE2D_H
#define NY_GE_LINE2D_H

#include "NyGeLinearEnt2d.h"

class NyGeLine2dImpl : public NyGeLinearEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLine2dImpl)
public:
  NyGeLine2dImpl() = default;
  NyGeLine2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2dImpl(point, vector)
  {
  }
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLine2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeLine2dImpl(*this); }
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  using NyGeLinearEnt2dImpl::isOn;
  bool isOn(double, const NyGeTol&) const override { return true; }
};

class NyGeLineSeg2dImpl : public NyGeLinearEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLineSeg2dImpl)
public:
  NyGeLineSeg2dImpl() : m_interval(0.0, 1.0) {}
  NyGeLineSeg2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2dImpl(point, vector), m_interval(0.0, 1.0)
  {
  }
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLineSeg2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeLineSeg2dImpl(*this); }
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  using NyGeCurve2dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  NyGeCurve2dImpl& reverseParam() override;
  using NyGeLinearEnt2dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override
  {
    return NyGeCurve2dImpl::isOn(parameter, tol);
  }

  NyGeInterval m_interval;
};

class NyGeRay2dImpl : public NyGeLinearEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeRay2dImpl)
public:
  NyGeRay2dImpl() = default;
  NyGeRay2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2dImpl(point, vector)
  {
  }
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kRay2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeRay2dImpl(*this); }
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  // Negates the vector and switches to the other half-line form.
  NyGeCurve2dImpl& reverseParam() override;
  using NyGeLinearEnt2dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override
  {
    return NyGeCurve2dImpl::isOn(parameter, tol);
  }

  bool m_boundedBelow = true;
};

class NyGeLine2d : public NyGeLinearEnt2d
{
public:
  NyGeLine2d() : NyGeLinearEnt2d(new NyGeLine2dImpl()) {}
  NyGeLine2d(const NyGeLine2d& other) = default;
  NyGeLine2d(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2d(new NyGeLine2dImpl(point, vector))
  {
  }
  NyGeLine2d& operator=(const NyGeLine2d& other);
  NyGeLine2d& set(const NyGePoint2d& point, const NyGeVector2d& vector);
};

class NyGeLineSeg2d : public NyGeLinearEnt2d
{
public:
  NyGeLineSeg2d() : NyGeLinearEnt2d(new NyGeLineSeg2dImpl()) {}
  NyGeLineSeg2d(const NyGePoint2d& start, const NyGePoint2d& end)
      : NyGeLinearEnt2d(new NyGeLineSeg2dImpl(start, end - start))
  {
  }
  NyGeLineSeg2d(const NyGeLineSeg2d& other) = default;
};

class NyGeRay2d : public NyGeLinearEnt2d
{
public:
  NyGeRay2d() : NyGeLinearEnt2d(new NyGeRay2dImpl()) {}
  NyGeRay2d(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2d(new NyGeRay2dImpl(point, vector))
  {
  }
  NyGeRay2d(const NyGeRay2d& other) = default;
};

#endif
