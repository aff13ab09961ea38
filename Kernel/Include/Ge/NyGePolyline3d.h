// NyGePolyline3d: the 3D polyline, a chain of straight segments through an ordered list of
// vertices, as a spline entity whose control points are the vertices and whose knots are their
// parameters: handle and implementation.
//
// The knots are rebuilt only by the constructors from points and from a curve: knot 0 is 0 and
// every knot adds the length of the segment before it, so the parameter is the arc length from
// the first vertex. Replacing a vertex, transforming or setting the interval leaves the knots
// as they were; a caller's knot vector (constructor from knots and points) is taken unchecked.
#ifndef NY_GE_POLYLINE3D_H
#define NY_GE_POLYLINE3D_H

#include "NyGeHandleOps.h"
#include "NyGeSplineEnt3d.h"

class NyGePlane;

class NyGePolyline3dImpl : public NyGeSplineEnt3dImpl
{
  NY_GE_DECLARE_HEAP(NyGePolyline3dImpl)
public:
  // No vertices; the interval stays unbounded.
  NyGePolyline3dImpl() = default;
  NyGePolyline3dImpl(const NyGePolyline3dImpl& other) = default;
  NyGePolyline3dImpl(int count, const NyGePoint3d* points);
  // The curve's samples within approxEps; eInvalidInput for a curve not bounded on both sides.
  NyGePolyline3dImpl(const NyGeCurve3d& curve, double approxEps);
  explicit NyGePolyline3dImpl(const NyGePoint3dArray& points);
  NyGePolyline3dImpl(const NyGeKnotVector& knots, const NyGePoint3dArray& points);
  NyGePolyline3dImpl& operator=(const NyGePolyline3dImpl& other);

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPolyline3d; }
  NyGeEntity3dImpl* copy() const override { return new NyGePolyline3dImpl(*this); }
  // Same vertices within equalPoint and knots within equalPoint; the intervals are not compared.
  bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m) override;
  // Reverses the vertices and mirrors the interior knots inside [first knot, last knot].
  NyGeCurve3dImpl& reverseParam() override;
  using NyGeSplineEnt3dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  bool isPeriodic(double&) const override { return false; }
  // A new 2D polyline of the vertices' x and y (its knots rebuilt in 2D).
  NyGeCurve2dImpl* convertTo2d(const NyGeCurve3d& owner, bool flag,
                               const NyGeTol& tol) const override;
  bool hasStartPoint(NyGePoint3d& start) const override;
  bool hasEndPoint(NyGePoint3d& end) const override;
  int order() const override { return 1; }
  int numControlPoints() const override { return static_cast<int>(m_points.length()); }
  NyGePoint3d controlPointAt(int index) const override;
  NyGeSplineEnt3dImpl& setControlPointAt(int index, const NyGePoint3d& point) override;

  // Evaluation and parameters.
  using NyGeSplineEnt3dImpl::evaluate;
  void evaluate(int numDeriv, NyGePoint3d* values, double parameter) const override;
  using NyGeSplineEnt3dImpl::paramOf;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  using NyGeSplineEnt3dImpl::closestPointTo;
  NyGePoint3d closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  using NyGeSplineEnt3dImpl::isOn;
  bool isOn(double parameter, const NyGeTol& tol) const override;
  // The difference of the parameters: the knots are taken as arc lengths.
  double length(double fromParam, double toParam, double tol) const override;
  using NyGeSplineEnt3dImpl::length;
  double paramAtLength(double datumParam, double length, bool posParamDir,
                       double tol) const override;
  using NyGeSplineEnt3dImpl::appendSamplePoints;
  // The vertices inside the range and the points at its ends: the polyline is exact.
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint3dArray& points, NyGeDoubleArray* params) const override;

  // Shape over a range.
  NyGeExtents3d getGeomExtents(const NyGeInterval& range,
                               const NyGeMatrix3d* transform) const override;
  NyGeBoundBlock3d orthoBoundBlock(const NyGeInterval& range) const override;
  using NyGeSplineEnt3dImpl::orthoBoundBlock;
  NyGeBoundBlock3d boundBlock(const NyGeInterval& range) const override;
  using NyGeSplineEnt3dImpl::boundBlock;
  bool isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const override;
  bool isPlanar(NyGePlane& plane, const NyGeTol& tol) const override;
  bool area(const NyGeCurve3d& owner, double startParam, double endParam, double& value,
            const NyGeTol& tol) const override;
  void getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const override;

  // Own operations.
  virtual int numVertices() const { return static_cast<int>(m_points.length()); }
  // NyError_InvalidIndex outside the vertices.
  virtual NyGePoint3d vertexAt(int index) const;
  // eInvalidInput through the error callback for an index outside, then NyError_InvalidIndex.
  virtual NyGePolyline3dImpl& setVertexAt(int index, const NyGePoint3d& point);
  // The extents over the range as given (useRangeAsIs), or over its intersection with the
  // interval (eInvalidInput when they do not meet).
  virtual NyGeExtents3d getGeomExtents(const NyGeInterval& range, const NyGeMatrix3d* transform,
                                       bool useRangeAsIs) const;
  // values[0] the point, values[1] the first derivative (higher ones zero); segment receives
  // the index s of the segment v[s] .. v[s + 1] used (-1 for a single vertex).
  virtual void evaluate(double parameter, int numDeriv, NyGePoint3d* values, int& segment) const;

  // Half the length of the sum of (p[i-1] - p[0]) x (p[i] - p[0]): the area of the closed
  // polygon when it is planar. NyError_InvalidIndex for no points.
  static double polygonArea(const NyGePoint3dArray& points);

  NyGePoint3dArray m_points;

private:
  // Knots as arc lengths from the first vertex; the interval becomes [0, last knot].
  void rebuildKnots();
  // The points at the ends of a range and the vertices strictly inside it, in order; the whole
  // polyline when the range is exactly the knot range.
  void rangePoints(double lower, double upper, NyGePoint3dArray& out) const;
};

class NyGePolyline3d : public NyGeSplineEnt3d
{
public:
  NyGePolyline3d();
  NyGePolyline3d(const NyGePolyline3d& other);
  NyGePolyline3d(int count, const NyGePoint3d* points);
  NyGePolyline3d(const NyGeCurve3d& curve, double approxEps);
  explicit NyGePolyline3d(const NyGePoint3dArray& points);
  NyGePolyline3d(const NyGeKnotVector& knots, const NyGePoint3dArray& points);
  // In place when both are polylines, otherwise the implementation becomes a copy of the
  // other's.
  NyGePolyline3d& operator=(const NyGeCurve3d& other);
  NyGePolyline3d& operator=(const NyGePolyline3d& other)
  {
    return operator=(static_cast<const NyGeCurve3d&>(other));
  }
  NY_GE_HANDLE_ENTITY_OPS(NyGePolyline3d)

  int numVertices() const { return polylineImpl()->numVertices(); }
  NyGePoint3d vertexAt(int index) const { return polylineImpl()->vertexAt(index); }
  NyGePolyline3d& setVertexAt(int index, const NyGePoint3d& point)
  {
    polylineImpl()->setVertexAt(index, point);
    return *this;
  }
  // The point at the parameter and the index of the segment it was taken from.
  NyGePoint3d evalPointAndSegment(double parameter, int& segment) const;

  NyGePolyline3dImpl* polylineImpl() const { return static_cast<NyGePolyline3dImpl*>(m_pImpl); }
};

#endif
