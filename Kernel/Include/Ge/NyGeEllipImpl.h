// NyGeEllipImpl: EllipImpl, the implementation base shared by the 3D circular and elliptical
// arcs: their frame, parameterisation, evaluation, point location, sampling, boxes and splitting.
//
// point(t) = center + R1 cos(t + paramToAngle) majorAxis + R2 sin(t + paramToAngle) minorAxis,
// where R2 is the stored minorRadius and R1 comes from majorRadius() (the circle answers its one
// radius, the ellipse a field of its own). The parameter turns counter-clockwise about the
// normal majorAxis x minorAxis, which is never stored; the period is 2 pi. The setters keep
// endParam >= startParam. The axes are unit vectors but are not forced perpendicular: a sheared
// transform leaves a pair of conjugate semi-diameters, which the box code turns into principal
// axes first.
#ifndef NY_GE_ELLIP_IMPL_H
#define NY_GE_ELLIP_IMPL_H

#include "NyGeCurve3dImpl.h"

class EllipImpl : public NyGeCurve3dImpl
{
public:
  EllipImpl()
      : m_center(0, 0, 0), m_majorAxis(1, 0, 0), m_minorAxis(0, 1, 0), m_minorRadius(1.0),
        m_startParam(0.0), m_endParam(6.283185307179586), m_paramToAngle(0.0)
  {
  }
  EllipImpl(const EllipImpl&) = default;
  EllipImpl& operator=(const EllipImpl&) = default;

  // Stored values compared: kinds, centres, axes and radii within the tolerance, the three
  // parameters within equalPoint.
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  NyGeEntity3dImpl& translateBy(const NyGeVector3d& v) override;
  void getInterval(NyGeInterval& range) const override;
  void getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const override;
  // point(t) afterwards is point(startParam + endParam - t) before.
  NyGeCurve3dImpl& reverseParam() override;
  NyGeCurve3dImpl& setInterval() override;
  bool setInterval(const NyGeInterval& range) override;
  NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const override;
  using NyGeCurve3dImpl::boundBlock;
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const override;
  using NyGeCurve3dImpl::orthoBoundBlock;
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  using NyGeCurve3dImpl::isOn;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const override;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
            const NyGeTol& tol) const override;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol& tol) const override;
  bool isPlanar(NyGePlane& plane, const NyGeTol& tol) const override;
  bool isPeriodic(double& period) const override;
  // The area between the arc over [startParam, endParam] and its chord.
  bool area(const NyGeCurve3d& owner, double startParam, double endParam, double& value,
            const NyGeTol& tol) const override;
  using NyGeCurve3dImpl::isDegenerate;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;

  // The arc operations.
  // The parameter of a point: its eccentric angle brought into the arc's range (the nearer
  // representative for a point outside the arc); 0 on the axis line.
  virtual double paramOf(const NyGePoint3d& point, const NyGeTol& tol) const;
  virtual bool isOn(const NyGePoint3d& point, const NyGeTol& tol) const;
  virtual bool isOn(const NyGePoint3d& point, double& parameter, const NyGeTol& tol) const;
  // Both copied and normalised (threshold 1e-12); not made perpendicular.
  virtual void setAxes(const NyGeVector3d& majorAxis, const NyGeVector3d& minorAxis);
  virtual double majorRadius() const = 0;
  virtual void setMajorRadius(double r) = 0;

  // Turns a conjugate frame into principal axes (the longer first), keeping the start point in
  // place; status 13 for a degenerate frame, which is left unchanged.
  void orthogonalizeAxes(const NyGeTol& tol, int& status);
  // An angle brought into [startParam, endParam] by whole turns; for an angle outside the arc,
  // the representative nearer to the arc.
  double reduceIntoRange(double a) const;
  double startAngle() const { return m_startParam + m_paramToAngle; }
  double endAngle() const { return m_endParam + m_paramToAngle; }
  NyGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }

  // Raises end by whole turns until it is not below start (an end exactly a whole number of
  // turns below the start becomes the start: an empty arc).
  static void raiseEndByTurns(double start, double& end);

  NyGePoint3d m_center;
  NyGeVector3d m_majorAxis;
  NyGeVector3d m_minorAxis;
  double m_minorRadius;
  double m_startParam;
  double m_endParam;
  double m_paramToAngle;

protected:
  // The range reduction of the box code: the lower bound brought into the arc, one turn earlier
  // when it lands on the arc's end.
  void reduceRange(const NyGeInterval& range, double& lower, double& upper) const;
};

#endif
