// NyGeLinearEnt3dImpl: the implementation base of 3D lines, rays and segments: a point and a
// vector (not normalised; the point at parameter t is m_point + t m_vector).
//
// The derived classes add the parameter interval and answer the interval questions; almost all
// the geometry of the three kinds lives here.
#ifndef NY_GE_LINEAR_ENT3D_IMPL_H
#define NY_GE_LINEAR_ENT3D_IMPL_H

#include "NyGeCurve3dImpl.h"

class NyGeLine3d;
class NyGeLinearEnt3d;
class NyGePlanarEnt;
class NyGePlanarEntImpl;

class NyGeLinearEnt3dImpl : public NyGeCurve3dImpl
{
  NY_GE_DECLARE_HEAP(NyGeLinearEnt3dImpl)
public:
  NyGeLinearEnt3dImpl() : m_point(0, 0, 0), m_vector(1, 0, 0) {}
  NyGeLinearEnt3dImpl(const NyGePoint3d& point, const NyGeVector3d& vector)
      : m_point(point), m_vector(vector)
  {
  }
  NyGeLinearEnt3dImpl(const NyGeLinearEnt3dImpl&) = default;
  NyGeLinearEnt3dImpl& operator=(const NyGeLinearEnt3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kLinearEnt3d; }
  NyGeEntity3dImpl* copy() const override;
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;

  using NyGeCurve3dImpl::closestPointTo;
  using NyGeCurve3dImpl::getClosestPointTo;
  using NyGeCurve3dImpl::isOn;
  using NyGeCurve3dImpl::paramOf;
  NyGeCurve3dImpl& reverseParam() override;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  void getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                         NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther,
                         const NyGeTol& tol) const override;
  bool getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                      const NyGeTol& tol) const override;
  NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const override;
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const override;
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const override;
  bool isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
            const NyGeTol& tol) const override;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  void getTrimmedOffset(double distance, const NyGeVector3d& planeNormal,
                        NyArray<NySharedPtr<NyGeCurve3d>>& offsetCurves, int extensionType,
                        const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol&) const override { return false; }
  bool isPlanar(NyGePlane& plane, const NyGeTol& tol) const override;
  bool isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const override;
  bool isPeriodic(double&) const override { return false; }
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  using NyGeCurve3dImpl::isDegenerate;
  bool isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeCurve3dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;

  // Own operations.
  NyGePoint3d closestPointTo(const NyGePoint3d& point, const NyGeTol& tol) const;
  NyGePoint3d closestPointTo(const NyGePoint3d& point, double& parameter, const NyGeInterval* range,
                             const NyGeTol& tol) const;
  // The parameter of the point's projection onto the infinite line; 0 for a zero vector.
  double paramOfProjection(const NyGePoint3d& point, const NyGeTol& tol) const;
  // paramOfProjection clamped to the range (or the entity's own interval).
  double paramOf(const NyGePoint3d& point, const NyGeInterval* range, const NyGeTol& tol) const;
  // The point is within equalPoint of the infinite line; false for a zero vector. The bounded
  // kinds add their bounds.
  virtual bool isOn(const NyGePoint3d& point, const NyGeTol& tol) const;
  bool intersectWith(const NyGeLinearEnt3dImpl& other, NyGePoint3d& point,
                     const NyGeTol& tol) const;
  bool projIntersectWith(const NyGeLinearEnt3dImpl& other, const NyGeVector3d& direction,
                         NyGePoint3d& onThis, NyGePoint3d& onOther, const NyGeTol& tol) const;
  // The common part of two colinear entities as a new entity (segment, ray or line) owned by
  // the caller; false and null when they do not overlap.
  bool overlap(const NyGeLinearEnt3dImpl& other, NyGeLinearEnt3d*& result,
               const NyGeTol& tol) const;
  bool isOn(const NyGePlanarEnt& plane, const NyGeTol& tol) const;
  bool isParallelTo(const NyGeLinearEnt3dImpl& other, const NyGeTol& tol) const;
  bool isParallelTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const;
  bool isPerpendicularTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const;
  bool isPerpendicularTo(const NyGePlanarEnt& plane, const NyGeTol& tol) const;
  bool isColinearTo(const NyGeLinearEnt3d& other, const NyGeTol& tol) const;
  void getPerpPlane(const NyGePoint3d& point, NyGePlane& plane) const;
  NyGePoint3d pointOnLine() const { return m_point; }
  // m_vector normalised, or itself when it is of zero length.
  virtual NyGeVector3d direction() const;
  void getLine(NyGeLine3d& line) const;
  void get(NyGePoint3d& point, NyGeVector3d& vector) const
  {
    point = m_point;
    vector = m_vector;
  }

  // The parameter range that the block's eight corners cover on the line.
  static void paramRangeOfBoundBlock(const NyGeLinearEnt3dImpl& line, const NyGeCurve3d& lineHandle,
                                     const NyGeBoundBlock3d& block, NyGeInterval& range,
                                     const NyGeTol& tol);

  NyGePoint3d m_point;
  NyGeVector3d m_vector;
};

#endif
