// NyGeLine2d: the 2D linear entities (infinite line, ray, segment): a point and a vector, with
// their handles and implementations.
#ifndef NY_GE_LINE2D_H
#define NY_GE_LINE2D_H

#include "NyGeCurve2d.h"

class NyGeLine2d;

class NyGeLinearEnt2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLinearEnt2dImpl)
public:
  NyGeLinearEnt2dImpl() : m_point(0, 0), m_vector(1, 0) {}
  NyGeLinearEnt2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : m_point(point), m_vector(vector)
  {
  }

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLinearEnt2d; }
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol&) const override { return false; }
  bool isPeriodic(double&) const override { return false; }

  NyGeVector2d direction() const;
  NyGePoint2d pointOnLine() const { return m_point; }
  double paramOfProjection(const NyGePoint2d& point) const;
  // The line through the point perpendicular to this entity.
  void getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const;
  // The single meeting point of the two infinite lines (within each entity's interval); false
  // and the point unchanged when they are parallel or meet outside.
  bool intersectWith(const NyGeLinearEnt2dImpl& other, NyGePoint2d& point,
                     const NyGeTol& tol) const;

  NyGePoint2d m_point;
  NyGeVector2d m_vector;
};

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
  using NyGeCurve2dImpl::isOn;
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

  bool m_boundedBelow = true;
};

class NyGeLinearEnt2d : public NyGeCurve2d
{
public:
  NyGeVector2d direction() const { return linearImpl()->direction(); }
  NyGePoint2d pointOnLine() const { return linearImpl()->pointOnLine(); }
  void getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const
  {
    linearImpl()->getPerpLine(point, line);
  }
  bool intersectWith(const NyGeLinearEnt2d& other, NyGePoint2d& point,
                     const NyGeTol& tol = nyGeDefaultTol) const
  {
    return linearImpl()->intersectWith(*other.linearImpl(), point, tol);
  }
  NyGeLinearEnt2dImpl* linearImpl() const { return static_cast<NyGeLinearEnt2dImpl*>(m_pImpl); }

protected:
  NyGeLinearEnt2d() = default;
  explicit NyGeLinearEnt2d(NyGeLinearEnt2dImpl* impl) : NyGeCurve2d(impl) {}
  NyGeLinearEnt2d(const NyGeLinearEnt2d&) = default;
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
