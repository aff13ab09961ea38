// NyGeEllipImpl2d: the implementation base that the 2D circular and elliptical arcs share: the
// stored frame and parameter range, evaluation, point location, intervals, reversal,
// transformation, extents, bounding blocks, sampling and splitting.
//
// The point at parameter t is center + Ra cos(t + o) A + Rb sin(t + o) B, where A is refVec, B
// minorAxis, Rb the radius field, o paramToAngle and Ra the radius along A, which each derived
// class keeps in its own way (majorRadius / setMajorRadius). The arc runs counter-clockwise
// when A x B > 0. Parameters are radians; the setters keep endParam >= startParam.
#ifndef NY_GE_ELLIP_IMPL2D_H
#define NY_GE_ELLIP_IMPL2D_H

#include "NyGeCurve2d.h"

class NyGeLinearEnt2dImpl;

class NyGeEllipImpl2d : public NyGeCurve2dImpl
{
public:
  NyGeEllipImpl2d() = default;
  NyGeEllipImpl2d(const NyGeEllipImpl2d&) = default;
  NyGeEllipImpl2d& operator=(const NyGeEllipImpl2d&) = default;

  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  NyGeEntity2dImpl& translateBy(const NyGeVector2d& v) override;
  void getInterval(NyGeInterval& range) const override;
  void getInterval(NyGeInterval& range, NyGePoint2d& start, NyGePoint2d& end) const override;
  NyGeCurve2dImpl& reverseParam() override;
  // The full turn [0, 2 pi]; paramToAngle kept.
  NyGeCurve2dImpl& setInterval() override;
  // Only a range bounded on both sides; the end is raised by whole turns to the start.
  bool setInterval(const NyGeInterval& range) override;
  using NyGeCurve2dImpl::isOn;
  bool isOn(const NyGeCurve2d& owner, const NyGePoint2d& point, double& parameter,
            const NyGeTol& tol) const override;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  // The parameter of the point moved by whole turns next to the range (the own interval when
  // none is given), then clamped to its bounded sides.
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  // The signed area between the arc and its chord over the two parameters; false beyond a turn.
  bool area(const NyGeCurve2d& owner, double startParam, double endParam, double& value,
            const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve2d*& piece1, NyGeCurve2d*& piece2) const override;
  // Both radii gone (the first within tol, the second within the default tolerance) or no
  // sweep: a position; one radius gone: a segment.
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  NyGeBoundBlock2d boundBlock(const NyGeInterval& range) const override;
  NyGeBoundBlock2d orthoBoundBlock(const NyGeInterval& range) const override;
  NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix2d* transform) const override;
  bool hasStartPoint(NyGePoint2d& start) const override;
  bool hasEndPoint(NyGePoint2d& end) const override;
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  // A 3D circular arc for a circular arc, a 3D elliptical arc for an elliptical one.
  NyGeCurve3dImpl* convertTo3d() const override;
  // The same frame at z = 0, radii and parameters; a circular arc fills a 3D circular or
  // elliptical arc, an elliptical arc a 3D elliptical arc, anything else raises
  // NyError(eNotThatKindOfClass).
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  // Uniform in angle, with the step from the chord-height rule on the larger radius.
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;

  // The arc's own parameter of a point (0 at the centre); a point in the gap of the arc gets
  // the parameter on the side of the nearer end.
  double paramOf(const NyGePoint2d& point, const NyGeTol& tol) const;
  bool isOn(const NyGePoint2d& point, const NyGeTol& tol) const;
  bool isOn(const NyGePoint2d& point, double& parameter, const NyGeTol& tol) const;
  // Both axes normalised when longer than 1e-12; no perpendicularity is enforced.
  NyGeEllipImpl2d& setAxes(const NyGeVector2d& axis1, const NyGeVector2d& axis2);
  virtual double majorRadius() const = 0;
  virtual void setMajorRadius(double radius) = 0;

  bool isClockWise() const { return m_refVec.crossProduct(m_minorAxis) < 0.0; }
  NyGePoint2d pointAt(double parameter) const;
  // Raises end by whole turns until it is not below start.
  static double raiseByTurns(double start, double end);

  NyGePoint2d m_center;
  NyGeVector2d m_refVec = NyGeVector2d(1.0, 0.0);
  NyGeVector2d m_minorAxis = NyGeVector2d(0.0, 1.0);
  double m_radius = 1.0;
  double m_startParam = 0.0;
  double m_endParam = 6.283185307179586;
  double m_paramToAngle = 0.0;

protected:
  // A new public handle of the derived kind owning the implementation.
  virtual NyGeCurve2d* newHandle(NyGeCurve2dImpl* impl) const = 0;
  // The candidates that lie on the linear entity (any point for an infinite line) and on the
  // arc, in order; true when one or two remain.
  bool keepOnBoth(const NyGeLinearEnt2dImpl& line, const NyGePoint2d* candidates, int n, int& count,
                  NyGePoint2d& p1, NyGePoint2d& p2, const NyGeTol& tol) const;
  // Steps of the parameter of a point that bring an angle-based value next to the arc.
  double moveNextToArc(double a) const;
};

#endif
