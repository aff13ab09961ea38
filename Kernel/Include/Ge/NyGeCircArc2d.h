// NyGeCircArc2d: the 2D circle and circular arc: handle and implementation (constructions from
// centre and radius, three points, two points and a bulge, a fillet between two curves;
// intersections with lines and arcs; tangents).
//
// A bulge is the tangent of a quarter of the included angle, positive for a counter-clockwise
// arc: 1 is a half circle. Constructions that fail leave the arc as it was.
#ifndef NY_GE_CIRC_ARC2D_H
#define NY_GE_CIRC_ARC2D_H

#include "NyGeEllipImpl2d.h"

class NyGeLine2d;
class NyGeLinearEnt2d;
class NyGeLinearEnt2dImpl;

class NyGeCircArc2dImpl : public NyGeEllipImpl2d
{
  NY_GE_DECLARE_HEAP(NyGeCircArc2dImpl)
public:
  // The counter-clockwise unit circle at the origin.
  NyGeCircArc2dImpl() = default;
  NyGeCircArc2dImpl(const NyGeCircArc2dImpl&) = default;
  NyGeCircArc2dImpl& operator=(const NyGeCircArc2dImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kCircArc2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeCircArc2dImpl(*this); }
  // On the ray from the centre through the point, moved to the nearer end of the range.
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  // (toParam - fromParam) radius, signed.
  double length(double fromParam, double toParam, double tol) const override;
  double length(double tol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  double majorRadius() const override { return m_radius; }
  void setMajorRadius(double radius) override { m_radius = radius; }

  // Up to two points on both the entity and the arc.
  bool intersectWith(const NyGeLinearEnt2dImpl& line, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                     const NyGeTol& tol) const;
  bool intersectWith(const NyGeCircArc2dImpl& arc, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                     const NyGeTol& tol) const;
  // The tangent line at a point of the circle; status 10 on success, 11 inside, 9 outside.
  bool tangent(const NyGePoint2d& point, NyGeLine2d& line, const NyGeTol& tol) const;
  bool tangent(const NyGePoint2d& point, NyGeLine2d& line, const NyGeTol& tol, int& status) const;
  // The rest of the circle between the same end points, run the other way.
  NyGeCircArc2dImpl& setToComplement();
  NyGeCircArc2dImpl& set(const NyGePoint2d& center, double radius);
  NyGeCircArc2dImpl& set(const NyGePoint2d& center, double radius, double startAngle,
                         double endAngle, const NyGeVector2d& refVec, bool isClockWise);
  NyGeCircArc2dImpl& set(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3);
  // Status 0, or 8 when the points are collinear or two coincide (the arc is then unchanged).
  NyGeCircArc2dImpl& set(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3,
                         int& status);
  // From the start point to the end point with a bulge, or with the arc's height above its
  // chord when heightFlag is set.
  NyGeCircArc2dImpl& set(const NyGePoint2d& startPoint, const NyGePoint2d& endPoint, double value,
                         bool heightFlag);
  // The fillet of the given radius between two curves (arcs and linear entities); the
  // parameters carry hints in and the touching parameters out.
  NyGeCircArc2dImpl& set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2, double radius,
                         double& param1, double& param2, bool& success);
  NyGeCircArc2dImpl& set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                         const NyGeCurve2d& curve3, double& param1, double& param2, double& param3,
                         bool& success);

protected:
  NyGeCurve2d* newHandle(NyGeCurve2dImpl* impl) const override;
};

class NyGeCircArc2d : public NyGeCurve2d
{
public:
  NyGeCircArc2d();
  NyGeCircArc2d(const NyGeCircArc2d& other);
  NyGeCircArc2d(const NyGePoint2d& center, double radius);
  NyGeCircArc2d(const NyGePoint2d& center, double radius, double startAngle, double endAngle,
                const NyGeVector2d& refVec = NyGeVector2d(1.0, 0.0), bool isClockWise = false);
  NyGeCircArc2d(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3);
  NyGeCircArc2d(const NyGePoint2d& startPoint, const NyGePoint2d& endPoint, double value,
                bool heightFlag);
  // Takes ownership of the implementation.
  explicit NyGeCircArc2d(NyGeCircArc2dImpl* impl) : NyGeCurve2d(impl) {}
  NyGeCircArc2d& operator=(const NyGeCircArc2d& other);

  NyGePoint2d center() const { return arcImpl()->m_center; }
  double radius() const { return arcImpl()->m_radius; }
  NyGeVector2d refVec() const { return arcImpl()->m_refVec; }
  double startAng() const { return arcImpl()->m_startParam + arcImpl()->m_paramToAngle; }
  double endAng() const { return arcImpl()->m_endParam + arcImpl()->m_paramToAngle; }
  // The start angle measured from the X axis in the arc's own sense, in [0, 2 pi).
  double startAngFromXAxis() const;
  double endAngFromXAxis() const;
  bool isClockWise() const { return arcImpl()->isClockWise(); }
  NyGePoint2d startPoint() const { return arcImpl()->pointAt(arcImpl()->m_startParam); }
  NyGePoint2d endPoint() const { return arcImpl()->pointAt(arcImpl()->m_endParam); }
  bool isInside(const NyGePoint2d& point, const NyGeTol& tol = nyGeDefaultTol) const;

  NyGeCircArc2d& setCenter(const NyGePoint2d& center);
  // A negative radius turns the arc by half a turn about its centre.
  NyGeCircArc2d& setRadius(double radius);
  NyGeCircArc2d& setAngles(double startAngle, double endAngle);
  // The arc becomes counter-clockwise.
  NyGeCircArc2d& setRefVec(const NyGeVector2d& vec);
  NyGeCircArc2d& set(const NyGePoint2d& center, double radius);
  NyGeCircArc2d& set(const NyGePoint2d& center, double radius, double startAngle, double endAngle,
                     const NyGeVector2d& refVec = NyGeVector2d(1.0, 0.0), bool isClockWise = false);
  NyGeCircArc2d& set(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3);
  NyGeCircArc2d& set(const NyGePoint2d& p1, const NyGePoint2d& p2, const NyGePoint2d& p3,
                     int& status);
  NyGeCircArc2d& set(const NyGePoint2d& startPoint, const NyGePoint2d& endPoint, double value,
                     bool heightFlag);
  NyGeCircArc2d& set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2, double radius,
                     double& param1, double& param2, bool& success);
  NyGeCircArc2d& set(const NyGeCurve2d& curve1, const NyGeCurve2d& curve2,
                     const NyGeCurve2d& curve3, double& param1, double& param2, double& param3,
                     bool& success);
  bool intersectWith(const NyGeLinearEnt2d& line, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool intersectWith(const NyGeCircArc2d& arc, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool tangent(const NyGePoint2d& point, NyGeLine2d& line,
               const NyGeTol& tol = nyGeDefaultTol) const;
  bool tangent(const NyGePoint2d& point, NyGeLine2d& line, const NyGeTol& tol, int& status) const;
  NyGeCircArc2d& setToComplement();
  // The exact box of the arc over its own interval.
  using NyGeCurve2d::getGeomExtents;
  NyGeExtents2d getGeomExtents() const;

  NyGeCircArc2dImpl* arcImpl() const { return static_cast<NyGeCircArc2dImpl*>(m_pImpl); }
};

#endif
