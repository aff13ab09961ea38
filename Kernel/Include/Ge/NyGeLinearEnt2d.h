// NyGeLinearEnt2d: the base of the straight 2D curves (line, segment, ray): a point and a
// direction in the plane, with the handle base that their public classes derive from.
//
// The direction is stored as given (never normalised): its length is the parameter scale, and
// the point at parameter t is m_point + t m_vector. The derived kinds add their intervals and
// the parameter test isOn (param, tol), which this base leaves to them.
#ifndef NY_GE_LINEAR_ENT2D_H
#define NY_GE_LINEAR_ENT2D_H

#include "NyGeCurve2d.h"

class NyGeLine2d;
class NyGeLinearEnt2d;

class NyGeLinearEnt2dImpl : public NyGeCurve2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLinearEnt2dImpl)
public:
  // Through the origin along (1, 0).
  NyGeLinearEnt2dImpl() : m_point(0, 0), m_vector(1, 0) {}
  NyGeLinearEnt2dImpl(const NyGePoint2d& point, const NyGeVector2d& vector)
      : m_point(point), m_vector(vector)
  {
  }
  NyGeLinearEnt2dImpl(const NyGeLinearEnt2dImpl&) = default;
  NyGeLinearEnt2dImpl& operator=(const NyGeLinearEnt2dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLinearEnt2d; }
  // Same kind, points within equalPoint, stored directions within equalVector.
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  // The point by the matrix, the direction by its 2x2 part.
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  bool isOn(const NyGeEntity2d& owner, const NyGePoint2d& point, const NyGeTol& tol) const override;
  NyGeCurve2dImpl& reverseParam() override;
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::isOn;
  // Left to the line, segment and ray: the not-implemented report here.
  bool isOn(double parameter, const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol&) const override { return false; }
  bool isPeriodic(double&) const override { return false; }
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  // The points at the two ends.
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  bool isLinear(NyGeLine2d& line, const NyGeTol& tol) const override;
  bool getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                      const NyGeTol& tol) const override;
  // A direction not longer than equalVector makes a position.
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;

  // Own operations.
  // The single point shared with the other entity: the crossing of the two carriers within
  // both entities' bounds, or for colinear entities the end where they touch end to end.
  virtual bool intersectWith(const NyGeLinearEnt2dImpl& other, NyGePoint2d& point,
                             const NyGeTol& tol) const;
  // Unit directions equal or opposite within equalVector; a zero direction reports
  // eInvalidInput.
  virtual bool isParallelTo(const NyGeLinearEnt2dImpl& other, const NyGeTol& tol) const;
  virtual bool isPerpendicularTo(const NyGeLinearEnt2dImpl& other, const NyGeTol& tol) const;
  // The same answer as isParallelTo: the positions of the carriers are not compared.
  virtual bool isColinearTo(const NyGeLinearEnt2dImpl& other, const NyGeTol& tol) const;
  // The line through the point with this direction turned by -90 degrees, unnormalised.
  virtual void getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const;
  virtual NyGePoint2d pointOnLine() const { return m_point; }
  // The direction scaled to unit length when longer than 1e-300, else as stored.
  virtual NyGeVector2d direction() const;
  virtual void getLine(NyGeLine2d& line) const;
  virtual NyGePoint2d closestPointTo(const NyGePoint2d& point, const NyGeTol& tol) const;
  virtual NyGePoint2d closestPointTo(const NyGePoint2d& point, double& parameter,
                                     const NyGeInterval* range, const NyGeTol& tol) const;
  // The parameter of the point's foot on the unbounded carrier; 0 for a zero direction.
  virtual double paramOfProjection(const NyGePoint2d& point) const;
  // The same, clamped to the range's bounded sides (the own interval without a range).
  virtual double paramOf(const NyGePoint2d& point, const NyGeInterval* range,
                         const NyGeTol& tol) const;
  // The point lies within equalPoint of the carrier; false for a direction not longer than
  // equalVector.
  virtual bool isOn(const NyGePoint2d& point, const NyGeTol& tol) const;

  // The projection parameter, not clamped.
  using NyGeCurve2dImpl::paramOf;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  // One copy moved sideways by the distance (to the left of the direction when positive).
  void getTrimmedOffset(double distance, NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves,
                        int extensionType, const NyGeTol& tol) const override;
  // The part within the range grown by 1e-8 on every side; NyError(eInfinite) for a range not
  // bounded on both sides.
  NyGeBoundBlock2d boundBlock(const NyGeInterval& range) const override;
  NyGeBoundBlock2d orthoBoundBlock(const NyGeInterval& range) const override;
  // The box of the end points of the part within the range, measured in the coordinate system
  // when one is given; NyError(eInvalidInput) when that part is not finite.
  NyGeExtents2d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix2d* coordSystem) const override;
  // The common part of two colinear entities as a new segment, ray or line owned by the caller.
  virtual bool overlap(const NyGeLinearEnt2dImpl& other, NyGeLinearEnt2d*& result,
                       const NyGeTol& tol) const;

  NyGePoint2d m_point;
  NyGeVector2d m_vector;
};

class NyGeLinearEnt2d : public NyGeCurve2d
{
public:
  // In place when both are plain linear entities, otherwise a copy of the other's
  // implementation.
  NyGeLinearEnt2d& operator=(const NyGeLinearEnt2d& other);

  NyGeLinearEnt2d* copy() const { return static_cast<NyGeLinearEnt2d*>(NyGeEntity2d::copy()); }
  NyGeLinearEnt2d& transformBy(const NyGeMatrix2d& m);
  NyGeLinearEnt2d& translateBy(const NyGeVector2d& v);
  NyGeLinearEnt2d& rotateBy(double angle, const NyGePoint2d& center);
  NyGeLinearEnt2d& mirror(const NyGeLine2d& line);
  NyGeLinearEnt2d& scaleBy(double factor, const NyGePoint2d& center);

  bool intersectWith(const NyGeLinearEnt2d& other, NyGePoint2d& point,
                     const NyGeTol& tol = nyGeDefaultTol) const;
  bool isParallelTo(const NyGeLinearEnt2d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isPerpendicularTo(const NyGeLinearEnt2d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool isColinearTo(const NyGeLinearEnt2d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  void getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const;
  NyGePoint2d pointOnLine() const;
  NyGeVector2d direction() const;
  void getLine(NyGeLine2d& line) const;
  // A new segment, ray or line owned by the caller; null and false when there is no common part.
  bool overlap(const NyGeLinearEnt2d& other, NyGeLinearEnt2d*& result,
               const NyGeTol& tol = nyGeDefaultTol) const
  {
    return linearImpl()->overlap(*other.linearImpl(), result, tol);
  }

  NyGeLinearEnt2dImpl* linearImpl() const { return static_cast<NyGeLinearEnt2dImpl*>(m_pImpl); }

protected:
  // Installs no implementation: the derived handles install theirs.
  NyGeLinearEnt2d() = default;
  explicit NyGeLinearEnt2d(NyGeLinearEnt2dImpl* impl) : NyGeCurve2d(impl) {}
  NyGeLinearEnt2d(const NyGeLinearEnt2d&) = default;
};

#endif
