// NyGeEllipArc2d: the 2D ellipse and elliptical arc: handle and implementation.
//
// The axes are kept of unit length but never made perpendicular: evaluation, transformation and
// extents are exact for any two axes, while the point projections (parameter of a point, closest
// point, inside test) assume perpendicular ones. "Major" and "minor" are names only.
#ifndef NY_GE_ELLIP_ARC2D_H
#define NY_GE_ELLIP_ARC2D_H

#include "NyGeEllipImpl2d.h"

class NyGeCircArc2d;
class NyGeCircArc2dImpl;
class NyGeLinearEnt2d;
class NyGeLinearEnt2dImpl;

class NyGeEllipArc2dImpl : public NyGeEllipImpl2d
{
  NY_GE_DECLARE_HEAP(NyGeEllipArc2dImpl)
public:
  // The counter-clockwise unit circle at the origin.
  NyGeEllipArc2dImpl() = default;
  NyGeEllipArc2dImpl(const NyGeEllipArc2dImpl&) = default;
  explicit NyGeEllipArc2dImpl(const NyGeCircArc2dImpl& arc);
  NyGeEllipArc2dImpl& operator=(const NyGeEllipArc2dImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kEllipArc2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeEllipArc2dImpl(*this); }
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  // The integral of the speed, signed, to the tolerance asked for (a chord sum of the samples
  // would stop far short of it).
  using NyGeCurve2dImpl::length;
  double length(double fromParam, double toParam, double tol) const override;
  // The parameter at that length from the datum, on the same exact length.
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  double majorRadius() const override { return m_majorRadius; }
  void setMajorRadius(double radius) override { m_majorRadius = radius; }

  // Up to two points on both the entity and the arc.
  bool intersectWith(const NyGeLinearEnt2dImpl& line, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                     const NyGeTol& tol) const;
  // The full ellipse; the axes are normalised with the default equal-vector tolerance.
  NyGeEllipArc2dImpl& set(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                          const NyGeVector2d& minorAxis, double majorRadius, double minorRadius);
  // A negative radius negates its axis; the end angle is raised by whole turns to the start.
  NyGeEllipArc2dImpl& set(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                          const NyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                          double startAngle, double endAngle);
  // The same curve as the circular arc, on the X and Y axes; paramToAngle is kept.
  NyGeEllipArc2dImpl& set(const NyGeCircArc2dImpl& arc);

  double m_majorRadius = 1.0;

protected:
  NyGeCurve2d* newHandle(NyGeCurve2dImpl* impl) const override;
};

class NyGeEllipArc2d : public NyGeCurve2d
{
public:
  NyGeEllipArc2d();
  NyGeEllipArc2d(const NyGeEllipArc2d& other);
  explicit NyGeEllipArc2d(const NyGeCircArc2d& arc);
  NyGeEllipArc2d(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                 const NyGeVector2d& minorAxis, double majorRadius, double minorRadius);
  NyGeEllipArc2d(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                 const NyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                 double startAngle, double endAngle);
  // Takes ownership of the implementation.
  explicit NyGeEllipArc2d(NyGeEllipArc2dImpl* impl) : NyGeCurve2d(impl) {}
  NyGeEllipArc2d& operator=(const NyGeEllipArc2d& other);

  NyGePoint2d center() const { return ellipImpl()->m_center; }
  NyGeVector2d majorAxis() const { return ellipImpl()->m_refVec; }
  NyGeVector2d minorAxis() const { return ellipImpl()->m_minorAxis; }
  double majorRadius() const { return ellipImpl()->majorRadius(); }
  double minorRadius() const { return ellipImpl()->m_radius; }
  double startAng() const { return ellipImpl()->m_startParam + ellipImpl()->m_paramToAngle; }
  double endAng() const { return ellipImpl()->m_endParam + ellipImpl()->m_paramToAngle; }
  double paramToAngle() const { return ellipImpl()->m_paramToAngle; }
  double startParam() const { return ellipImpl()->m_startParam; }
  double endParam() const { return ellipImpl()->m_endParam; }
  NyGePoint2d startPoint() const { return ellipImpl()->pointAt(ellipImpl()->m_startParam); }
  NyGePoint2d endPoint() const { return ellipImpl()->pointAt(ellipImpl()->m_endParam); }
  bool isClockWise() const { return ellipImpl()->isClockWise(); }
  bool isCircular(const NyGeTol& tol = nyGeDefaultTol) const;
  bool isInside(const NyGePoint2d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  using NyGeCurve2d::getGeomExtents;
  NyGeExtents2d getGeomExtents() const;
  // The parameter offsets from the start angle where the tangent runs along the direction.
  void getParallelTangentOffsets(const NyGeVector2d& direction, NyGeDoubleArray& offsets) const;
  bool intersectWith(const NyGeLinearEnt2d& line, int& count, NyGePoint2d& p1, NyGePoint2d& p2,
                     const NyGeTol& tol = nyGeDefaultTol) const;

  NyGeEllipArc2d& setCenter(const NyGePoint2d& center);
  NyGeEllipArc2d& setMajorRadius(double radius);
  NyGeEllipArc2d& setMinorRadius(double radius);
  NyGeEllipArc2d& setAxes(const NyGeVector2d& majorAxis, const NyGeVector2d& minorAxis);
  NyGeEllipArc2d& setAngles(double startAngle, double endAngle);
  NyGeEllipArc2d& set(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                      const NyGeVector2d& minorAxis, double majorRadius, double minorRadius);
  NyGeEllipArc2d& set(const NyGePoint2d& center, const NyGeVector2d& majorAxis,
                      const NyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                      double startAngle, double endAngle);
  NyGeEllipArc2d& set(const NyGeCircArc2d& arc);

  NyGeEllipArc2dImpl* ellipImpl() const { return static_cast<NyGeEllipArc2dImpl*>(m_pImpl); }
};

#endif
