// NyGeSegmentChain2d: a 2D polyline whose segments may be circular arcs (one bulge per segment)
// with an explicit closed flag: handle and implementation. Hatch loops and similar outlines are
// built in this form.
//
// The chain is parameterised by arc length: the parameter of a point is the length of the chain
// from the first vertex to it, and the interval is [0, total length]. A bulge is the tangent of
// a quarter of the segment's included angle, positive counter-clockwise; a bulge within 1e-10,
// a missing one, or a segment whose two vertices coincide is straight.
#ifndef NY_GE_SEGMENT_CHAIN2D_H
#define NY_GE_SEGMENT_CHAIN2D_H

#include "NyGePolyline2d.h"

class NyGeCircArc2dImpl;

namespace NyGe
{
// The segment chain's kind; the kind-name table has no entry for it.
const EntityKind kSegmentChain2d = static_cast<EntityKind>(82);
} // namespace NyGe

class NyGeSegmentChain2dImpl : public NyGePolyline2dImpl
{
  NY_GE_DECLARE_HEAP(NyGeSegmentChain2dImpl)
public:
  NyGeSegmentChain2dImpl() = default;
  NyGeSegmentChain2dImpl(const NyGeSegmentChain2dImpl&) = default;
  // No bulges; closed when the first and last vertex coincide. No vertices: NyError_InvalidIndex.
  explicit NyGeSegmentChain2dImpl(const NyGePoint2dArray& points);
  // The curve's polyline approximation, closed as that polyline.
  NyGeSegmentChain2dImpl(const NyGeCurve2dImpl& curve, double approxEps);
  // Not implemented: an empty chain and the not-implemented report.
  NyGeSegmentChain2dImpl(const NyGeKnotVector& knots, const NyGePoint2dArray& points);
  NyGeSegmentChain2dImpl& operator=(const NyGeSegmentChain2dImpl&) = default;

  bool isKindOf(NyGe::EntityKind kind) const override;
  NyGe::EntityKind type() const override { return NyGe::kSegmentChain2d; }
  NyGeEntity2dImpl* copy() const override { return new NyGeSegmentChain2dImpl(*this); }
  bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const override;
  // A reflection negates every bulge so that arcs keep their shape.
  NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m) override;
  using NyGeSplineEnt2dImpl::getInterval;
  void getInterval(NyGeInterval& range) const override;
  // Vertices and bulges reversed; every bulge negated.
  NyGeCurve2dImpl& reverseParam() override;
  using NyGePolyline2dImpl::paramOf;
  double paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                 const NyGeTol& tol) const override;
  bool isClosed(const NyGeTol&) const override { return m_closed; }
  using NyGeCurve2dImpl::length;
  double length(double tol) const override;
  bool area(const NyGeCurve2d& owner, double startParam, double endParam, double& value,
            const NyGeTol& tol) const override;
  using NyGeCurve2dImpl::appendSamplePoints;
  void appendSamplePoints(double fromParam, double toParam, double approxEps,
                          NyGePoint2dArray& points, NyGeDoubleArray* params) const override;
  using NyGePolyline2dImpl::evaluate;
  // The point at an arc length (a closed chain wraps around); no derivatives.
  void evaluate(double parameter, int numDeriv, NyGePoint2d* values,
                int& segmentIndex) const override;

  NyGeDoubleArray& bulges() { return m_bulges; }
  const NyGeDoubleArray& bulges() const { return m_bulges; }
  void setClosed(bool closed) { m_closed = closed; }
  bool hasBulges() const;
  // Samples by a number of points per full turn of every arc.
  void appendSamplePointsPerTurn(int numPerTurn, NyGePoint2dArray& points) const;

  bool m_closed = false;
  NyGeDoubleArray m_bulges;

private:
  // The number of segments walked, the closing one included when closed.
  unsigned int segmentCount() const;
  // Sets the arc of segment i; false for a straight segment.
  bool segmentArc(unsigned int i, NyGeCircArc2dImpl& arc) const;
};

class NyGeSegmentChain2d : public NyGePolyline2d
{
public:
  NyGeSegmentChain2d();
  NyGeSegmentChain2d(const NyGeSegmentChain2d& other);
  explicit NyGeSegmentChain2d(const NyGePoint2dArray& points);
  NyGeSegmentChain2d(const NyGeKnotVector& knots, const NyGePoint2dArray& points);
  NyGeSegmentChain2d(const NyGeCurve2d& curve, double approxEps);
  NyGeSegmentChain2d& operator=(const NyGeSegmentChain2d& other);

  NyGeSegmentChain2d& setClosed(bool closed)
  {
    chainImpl()->setClosed(closed);
    return *this;
  }
  NyGeDoubleArray& bulges() { return chainImpl()->bulges(); }
  const NyGeDoubleArray& bulges() const { return chainImpl()->bulges(); }
  NyGePoint2dArray& vertices() { return chainImpl()->m_vertices; }
  const NyGePoint2dArray& vertices() const { return chainImpl()->m_vertices; }
  bool hasBulges() const { return chainImpl()->hasBulges(); }
  void appendSamplePointsPerTurn(int numPerTurn, NyGePoint2dArray& points) const
  {
    chainImpl()->appendSamplePointsPerTurn(numPerTurn, points);
  }

  NyGeSegmentChain2dImpl* chainImpl() const
  {
    return static_cast<NyGeSegmentChain2dImpl*>(m_pImpl);
  }
};

#endif
