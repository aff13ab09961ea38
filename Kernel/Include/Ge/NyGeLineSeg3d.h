// NyGeLineSeg3d: the bounded 3D line segment: its handle and implementation.
//
// The segment is basePoint + t direction for startParam <= t <= endParam; the usual interval is
// [0, 1], so that the parameter is the fraction of the way from the start to the end. The
// interval is always reported bounded on both sides, and nothing forces startParam <= endParam.
#ifndef NY_GE_LINE_SEG3D_H
#define NY_GE_LINE_SEG3D_H

#include "NyGeHandleOps.h"
#include "NyGeLinearEnt3d.h"
#include "NyGeLinearEnt3dImpl.h"

class NyGePlane;

class NyGeLineSeg3dImpl : public NyGeLinearEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLineSeg3dImpl)
public:
  // From the origin to (1, 0, 0).
  NyGeLineSeg3dImpl() = default;
  NyGeLineSeg3dImpl(const NyGeLineSeg3dImpl&) = default;
  NyGeLineSeg3dImpl(const NyGePoint3d& start, const NyGePoint3d& end) { set(start, end); }
  NyGeLineSeg3dImpl(const NyGePoint3d& point, const NyGeVector3d& vector) { set(point, vector); }
  NyGeLineSeg3dImpl& operator=(const NyGeLineSeg3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLineSeg3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGeLineSeg3dImpl(*this); }
  // The linear test, then both parameters exactly equal.
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  // A zero-length direction stays as it is.
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  using NyGeLinearEnt3dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  void getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const override;
  // The same points, the parameter t moving to startParam + endParam - t.
  NyGeCurve3dImpl& reverseParam() override;
  NyGeCurve3dImpl& setInterval() override;
  // Takes both bounds whatever the flags say.
  bool setInterval(const NyGeInterval& range) override;
  using NyGeLinearEnt3dImpl::distanceTo;
  double distanceTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                    const NyGeTol& tol) const override;
  NyGeEntity3d* project(const NyGePlane& plane, const NyGeVector3d& direction,
                        const NyGeTol& tol) const override;
  using NyGeLinearEnt3dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  bool isOn(const NyGePoint3d& point, const NyGeTol& tol) const override;
  double length(double fromParam, double toParam, double tol) const override;
  double length(double tol) const override;
  using NyGeLinearEnt3dImpl::isDegenerate;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  // The direction as a unit vector for every non-zero length (no threshold).
  NyGeVector3d direction() const override;

  // The plane through the middle of the segment normal to it.
  void getBisector(NyGePlane& plane) const;
  NyGePoint3d evalPointAtFraction(double fraction) const;
  NyGePoint3d startPoint() const;
  NyGePoint3d endPoint() const;
  // Both reset the interval to [0, 1].
  NyGeLineSeg3dImpl& set(const NyGePoint3d& point, const NyGeVector3d& vector);
  NyGeLineSeg3dImpl& set(const NyGePoint3d& start, const NyGePoint3d& end);
  // The segment tangent to a curve through a point, and the one tangent to two curves: not
  // provided by this library.
  NyGeLineSeg3dImpl& set(const NyGeCurve3d& curve, const NyGePoint3d& point, double& param,
                         bool& success);
  NyGeLineSeg3dImpl& set(const NyGeCurve3d& curve1, const NyGeCurve3d& curve2, double& param1,
                         double& param2, bool& success);
  // Appends the other segment when it continues this one along the same line.
  NyGeLineSeg3dImpl& joinWith(const NyGeLineSeg3dImpl& other, const NyGeTol& tol);
  // The distance from the point to the nearest point of the segment.
  double distanceFrom(const NyGePoint3d& point) const;

  double m_startParam = 0.0;
  double m_endParam = 1.0;
};

class NyGeLineSeg3d : public NyGeLinearEnt3d
{
public:
  NyGeLineSeg3d();
  NyGeLineSeg3d(const NyGeLineSeg3d& other);
  NyGeLineSeg3d(const NyGePoint3d& start, const NyGePoint3d& end);
  NyGeLineSeg3d(const NyGePoint3d& point, const NyGeVector3d& vector);
  // In place when both are segments, otherwise the implementation becomes a copy of the other's.
  NyGeLineSeg3d& operator=(const NyGeEntity3d& other);
  NyGeLineSeg3d& operator=(const NyGeLineSeg3d& other)
  {
    return operator=(static_cast<const NyGeEntity3d&>(other));
  }

  NY_GE_HANDLE_ENTITY_OPS(NyGeLineSeg3d)

  NyGeLineSeg3d& set(const NyGePoint3d& start, const NyGePoint3d& end);
  NyGeLineSeg3d& set(const NyGePoint3d& point, const NyGeVector3d& vector);
  // Not provided: report not implemented and leave the segment.
  NyGeLineSeg3d& set(const NyGeCurve3d& curve, const NyGePoint3d& point, double& param,
                     bool& success);
  NyGeLineSeg3d& set(const NyGeCurve3d& curve1, const NyGeCurve3d& curve2, double& param1,
                     double& param2, bool& success);
  NyGePoint3d startPoint() const;
  NyGePoint3d endPoint() const;
  NyGePoint3d midPoint() const;
  void getBisector(NyGePlane& plane) const;
  NyGePoint3d evalPointAtFraction(double fraction) const;
  // The distance from the point to the infinite line through the two ends; 0 for a point on the
  // segment or its extension, or when the ends coincide.
  double distanceToLine(const NyGePoint3d& point) const;
  // Recorded for replay under "joinwith".
  NyGeLineSeg3d& joinWith(const NyGeLineSeg3d& other, const NyGeTol& tol = nyGeDefaultTol);

  NyGeLineSeg3dImpl* segImpl() const { return static_cast<NyGeLineSeg3dImpl*>(m_pImpl); }
};

#endif
