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
  // Unbounded on both sides; the tolerance stays as the caller built it.
  void getInterval(NyGeInterval& range) const override;
  using NyGeLinearEnt2dImpl::isOn;
  bool isOn(double, const NyGeTol&) const override { return true; }
  NyGeCurve3dImpl* convertTo3d() const override;
  // The target must be a 3D line (NyError eNotThatKindOfClass otherwise).
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  virtual NyGeLine2dImpl& set(const NyGePoint2d& point, const NyGeVector2d& vector);
  virtual NyGeLine2dImpl& set(const NyGePoint2d& p1, const NyGePoint2d& p2);
};

class NyGeLineSeg2dImpl : public NyGeLinearEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLineSeg2dImpl)
public:
  // From (0, 0) to (1, 0).
  NyGeLineSeg2dImpl() : m_interval(0.0, 1.0) {}
  NyGeLineSeg2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2dImpl(point, vector), m_interval(0.0, 1.0)
  {
  }
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLineSeg2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeLineSeg2dImpl(*this); }
  // The linear test, and the same parameter range exactly.
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  // The same points run the other way; the range stays.
  NyGeCurve2dImpl& reverseParam() override;
  // Back to [0, 1].
  NyGeCurve2dImpl& setInterval() override;
  // The bounds as given (the bounded flags are not read).
  bool setInterval(const NyGeInterval& range) override;
  using NyGeLinearEnt2dImpl::isOn;
  // Within the range widened by equalPoint turned into a parameter tolerance.
  bool isOn(double parameter, const NyGeTol& tol) const override;
  // On the carrier and at an end or strictly between the ends.
  bool isOn(const NyGePoint2d& point, const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol&) const override { return false; }
  // |direction| (toParam - fromParam), signed.
  double length(double fromParam, double toParam, double tol) const override;
  double length(double tol) const override;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  bool hasStartPoint(NyGePoint2d& start) const override;
  bool hasEndPoint(NyGePoint2d& end) const override;
  NyGeCurve3dImpl* convertTo3d() const override;
  // The target must be a 3D segment (NyError eNotThatKindOfClass otherwise).
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  // Both set forms reset the range to [0, 1].
  virtual NyGeLineSeg2dImpl& set(const NyGePoint2d& point, const NyGeVector2d& vector);
  virtual NyGeLineSeg2dImpl& set(const NyGePoint2d& p1, const NyGePoint2d& p2);
  // Not implemented: the tangent and curve-to-curve constructions.
  virtual NyGeLineSeg2dImpl& set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                                 double& param1, double& param2, bool& success);
  virtual NyGeLineSeg2dImpl& set(const NyGeCurve2d& curve, const NyGePoint2d& point, double& param,
                                 int& status, bool& success);
  // The perpendicular bisector, with a unit direction to the left of the segment.
  virtual void getBisector(NyGeLine2d& line) const;
  // The point at the fraction of the range (not limited to [0, 1]).
  virtual NyGePoint2d pointAtBlend(double t) const;
  virtual NyGePoint2d startPoint() const;
  virtual NyGePoint2d endPoint() const;

  bool operator==(const NyGeLineSeg2dImpl& other) const
  {
    return isEqualTo(&other, nyGeDefaultTol);
  }
  bool operator!=(const NyGeLineSeg2dImpl& other) const { return !(*this == other); }

  NyGeInterval m_interval;
};

class NyGeRay2dImpl : public NyGeLinearEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeRay2dImpl)
public:
  // From the origin along (1, 0).
  NyGeRay2dImpl() = default;
  NyGeRay2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2dImpl(point, vector)
  {
  }
  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kRay2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeRay2dImpl(*this); }
  using NyGeCurve2dImpl::getInterval;
  // [boundParam, +inf), or (-inf, boundParam] for a reversed ray.
  void getInterval(NyGeInterval& range) const override;
  // The same points run the other way.
  NyGeCurve2dImpl& reverseParam() override;
  using NyGeCurve2dImpl::setInterval;
  // Only an interval bounded on exactly one side.
  bool setInterval(const NyGeInterval& range) override;
  using NyGeLinearEnt2dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  // On the carrier and on the ray's side of its bounding point.
  bool isOn(const NyGePoint2d& point, const NyGeTol& tol) const override;
  bool hasStartPoint(NyGePoint2d& start) const override;
  bool hasEndPoint(NyGePoint2d& end) const override;
  NyGeCurve3dImpl* convertTo3d() const override;
  // The target must be a 3D ray (NyError eNotThatKindOfClass otherwise).
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  virtual NyGeRay2dImpl& set(const NyGePoint2d& point, const NyGeVector2d& vector);
  virtual NyGeRay2dImpl& set(const NyGePoint2d& p1, const NyGePoint2d& p2);
  // The point at boundParam.
  NyGePoint2d boundPoint() const;

  double m_boundParam = 0.0;
  bool m_boundIsUpper = false;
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
  NyGeLine2d(const NyGePoint2d& p1, const NyGePoint2d& p2)
      : NyGeLinearEnt2d(new NyGeLine2dImpl(p1, p2 - p1))
  {
  }
  // Takes ownership of the implementation.
  explicit NyGeLine2d(NyGeLine2dImpl* impl) : NyGeLinearEnt2d(impl) {}

  // Through the origin along (1, 0) and (0, 1).
  static const NyGeLine2d kXAxis;
  static const NyGeLine2d kYAxis;

  NyGeLine2d& operator=(const NyGeLine2d& other);
  NyGeLine2d& set(const NyGePoint2d& point, const NyGeVector2d& vector);
  NyGeLine2d& set(const NyGePoint2d& p1, const NyGePoint2d& p2);
  NyGeLine2dImpl* lineImpl() const { return static_cast<NyGeLine2dImpl*>(m_pImpl); }
};

class NyGeLineSeg2d : public NyGeLinearEnt2d
{
public:
  NyGeLineSeg2d() : NyGeLinearEnt2d(new NyGeLineSeg2dImpl()) {}
  NyGeLineSeg2d(const NyGePoint2d& start, const NyGePoint2d& end)
      : NyGeLinearEnt2d(new NyGeLineSeg2dImpl(start, end - start))
  {
  }
  NyGeLineSeg2d(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2d(new NyGeLineSeg2dImpl(point, vector))
  {
  }
  NyGeLineSeg2d(const NyGeLineSeg2d& other) = default;
  NyGeLineSeg2d& operator=(const NyGeLineSeg2d& other);

  NyGeLineSeg2d& set(const NyGePoint2d& point, const NyGeVector2d& vector);
  NyGeLineSeg2d& set(const NyGePoint2d& p1, const NyGePoint2d& p2);
  NyGeLineSeg2d& set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2, double& param1,
                     double& param2, bool& success);
  NyGeLineSeg2d& set(const NyGeCurve2d& curve, const NyGePoint2d& point, double& param, int& status,
                     bool& success);
  NyGeLineSeg2d& getBisector(NyGeLine2d& line) const;
  NyGePoint2d pointAtBlend(double t) const { return segImpl()->pointAtBlend(t); }
  NyGePoint2d startPoint() const { return segImpl()->startPoint(); }
  NyGePoint2d endPoint() const { return segImpl()->endPoint(); }
  NyGeLineSeg2dImpl* segImpl() const { return static_cast<NyGeLineSeg2dImpl*>(m_pImpl); }
};

class NyGeRay2d : public NyGeLinearEnt2d
{
public:
  NyGeRay2d() : NyGeLinearEnt2d(new NyGeRay2dImpl()) {}
  NyGeRay2d(const NyGePoint2d& point, const NyGeVector2d& vector)
      : NyGeLinearEnt2d(new NyGeRay2dImpl(point, vector))
  {
  }
  NyGeRay2d(const NyGePoint2d& p1, const NyGePoint2d& p2)
      : NyGeLinearEnt2d(new NyGeRay2dImpl(p1, p2 - p1))
  {
  }
  NyGeRay2d(const NyGeRay2d& other) = default;
  NyGeRay2d& operator=(const NyGeRay2d& other);

  NyGeRay2d& set(const NyGePoint2d& point, const NyGeVector2d& vector);
  NyGeRay2d& set(const NyGePoint2d& p1, const NyGePoint2d& p2);
  NyGeRay2dImpl* rayImpl() const { return static_cast<NyGeRay2dImpl*>(m_pImpl); }
};

#endif
