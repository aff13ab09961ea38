// NyGePolyline2d: the 2D polyline (straight segments between vertices, one knot per vertex):
// handle and implementation, and the routines on point/bulge chains that polylines and segment
// chains share (signed area, sub-chain between two lengths, point at a length in a segment).
//
// Knots and vertices are separate arrays: the constructors from points or a curve give
// chord-length knots; vertex edits and transforms keep the knots as they were. Parameters
// before the first or after the last knot extrapolate along the end segments.
#ifndef NY_GE_POLYLINE2D_H
#define NY_GE_POLYLINE2D_H

#include "NyGeSplineEnt2d.h"

class NyGePolyline2dImpl : public NyGeSplineEnt2dImpl
{
  NY_GE_DECLARE_HEAP(NyGePolyline2dImpl)
public:
  NyGePolyline2dImpl() = default;
  NyGePolyline2dImpl(const NyGePolyline2dImpl&) = default;
  // Shares the vertex buffer; chord-length knots.
  explicit NyGePolyline2dImpl(const NyGePoint2dArray& points);
  // Knots and vertices as given (not checked against each other); the interval stays unbounded.
  NyGePolyline2dImpl(const NyGeKnotVector& knots, const NyGePoint2dArray& points);
  // The curve's samples at approxEps; a curve not bounded on both sides reports eInvalidInput
  // and leaves the polyline empty.
  NyGePolyline2dImpl(const NyGeCurve2dImpl& curve, double approxEps);
  NyGePolyline2dImpl& operator=(const NyGePolyline2dImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kPolyline2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGePolyline2dImpl(*this); }
  // Same kind and the same vertices within tol; knots are not compared.
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  // Vertices reversed, knots mirrored within their range; the interval is kept.
  NyGeCurve2dImpl& reverseParam() override;
  using NyGeCurve2dImpl::setInterval;
  bool setInterval(const NyGeInterval& range) override;
  NyGePoint2d closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                             const NyGeInterval* range, const NyGeTol& tol) const override;
  // The parameter on the nearest segment (the earlier on a tie).
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point, const NyGeInterval* range,
                 const NyGeTol& tol) const override;
  // No vertices, or first and last within tol.
  bool isClosed(const NyGeTol& tol) const override;
  bool isPeriodic(double&) const override { return false; }
  bool isLinear(NyGeLine2d& line, const NyGeTol& tol) const override;
  // The absolute area of the closed vertex loop, or of the part between two chord lengths.
  bool area(const NyGeCurve2d& owner, double startParam, double endParam, double& value,
            const NyGeTol& tol) const override;
  NyGeBoundBlock2d boundBlock(const NyGeInterval& range) const override;
  NyGeBoundBlock2d orthoBoundBlock(const NyGeInterval& range) const override;
  bool hasStartPoint(NyGePoint2d& start) const override;
  bool hasEndPoint(NyGePoint2d& end) const override;
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  NyGeCurve3dImpl* convertTo3d() const override;
  // The target must be a 3D polyline (NyError eNotThatKindOfClass otherwise); it gets the
  // vertices at z = 0 with its own chord-length parameters.
  NyGeCurve3dImpl& convertTo3d(NyGeCurve3dImpl& target) const override;

  int numControlPoints() const override { return static_cast<int>(m_vertices.length()); }
  double startParam() const override;
  double endParam() const override;
  NyGePoint2d startPoint() const override;
  NyGePoint2d endPoint() const override;
  NyGePoint2d controlPointAt(int index) const override;
  NyGeSplineEnt2dImpl& setControlPointAt(int index, const NyGePoint2d& point) override;

  virtual int numVertices() const { return static_cast<int>(m_vertices.length()); }
  virtual NyGePoint2d vertexAt(int index) const;
  // An index outside the vertices reports eInvalidInput, then raises NyError_InvalidIndex.
  virtual NyGePolyline2dImpl& setVertexAt(int index, const NyGePoint2d& point);
  virtual NyGePoint2d evalPoint(double parameter, int& segmentIndex) const;
  // values[0] the point, values[1] the first derivative (higher ones zero); segmentIndex is the
  // segment that holds the parameter (-1 for a single vertex).
  virtual void evaluate(double parameter, int numDeriv, NyGePoint2d* values,
                        int& segmentIndex) const;
  using NyGeCurve2dImpl::evalPoint;

  // Chord-length knots over the vertices and the interval [0, total].
  void setChordKnots();
  // The points that bound the part in the range: the vertices, or the ends and the vertices
  // between them. NyError(eInfinite) for a range not bounded on both sides.
  NyGePoint2dArray blockPoints(const NyGeInterval& range) const;

  NyGePoint2dArray m_vertices;
};

class NyGePolyline2d : public NyGeSplineEnt2d
{
public:
  NyGePolyline2d();
  NyGePolyline2d(const NyGePolyline2d& other);
  explicit NyGePolyline2d(const NyGePoint2dArray& points);
  NyGePolyline2d(const NyGeKnotVector& knots, const NyGePoint2dArray& points);
  NyGePolyline2d(const NyGeCurve2d& curve, double approxEps);
  NyGePolyline2d& operator=(const NyGePolyline2d& other);

  int numVertices() const { return polylineImpl()->numVertices(); }
  NyGePoint2d vertexAt(int index) const { return polylineImpl()->vertexAt(index); }
  NyGePolyline2d& setVertexAt(int index, const NyGePoint2d& point)
  {
    polylineImpl()->setVertexAt(index, point);
    return *this;
  }
  using NyGeCurve2d::evalPoint;
  NyGePoint2d evalPoint(double parameter, int& segmentIndex) const
  {
    return polylineImpl()->evalPoint(parameter, segmentIndex);
  }

  NyGePolyline2dImpl* polylineImpl() const { return static_cast<NyGePolyline2dImpl*>(m_pImpl); }

protected:
  explicit NyGePolyline2d(NyGePolyline2dImpl* impl) : NyGeSplineEnt2d(impl) {}
};

// The signed area of the chain closed from its last point back to the first; counter-clockwise
// loops are positive. Segment k carries bulges[k] when present; an arc segment adds the area
// between the arc and its chord.
double nyGePolygonArea2d(const NyGePoint2dArray& points, const NyGeDoubleArray& bulges);

// The part of the chain between two lengths along it (measured from the first point): its
// points and, where arcs are cut or kept, its bulges. False when the range is empty, negative
// or starts at the end; the end is clamped to the chain's length.
bool nyGeExtractSubChain2d(const NyGePoint2dArray& points, const NyGeDoubleArray& bulges,
                           NyGePoint2dArray& outPoints, NyGeDoubleArray& outBulges,
                           double fromLength, double toLength);

// The point at a length along segment i (cumulativeLengths[i] is the length at its end), and
// the bulge of the part of the segment after it (remainingPart) or before it.
void nyGeChainPointAt2d(const NyGePoint2dArray& points, const NyGeDoubleArray& bulges,
                        const NyGeDoubleArray& cumulativeLengths, unsigned int segment,
                        bool remainingPart, double length, NyGePoint2d& point, double& partBulge);

#endif
