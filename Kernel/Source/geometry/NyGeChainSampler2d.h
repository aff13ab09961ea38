// NyGeChainSampler2d: turns a 2D polyline or segment chain (points with one bulge per segment)
// into sample points with their chain parameters (the length along the chain from its first
// point). Each segment is sampled by a scratch line segment or arc, so one segment samples
// exactly as that curve does.
#ifndef NY_GE_CHAIN_SAMPLER2D_H
#define NY_GE_CHAIN_SAMPLER2D_H

#include "NyGeArrays.h"
#include "NyGeCircArc2d.h"
#include "NyGeLine2d.h"

class NyGePolyline2dImpl;

class NyGeChainSampler2d
{
public:
  // Bulges null for a plain polyline. A closed chain with bulges gets its closing point
  // appended (the curve is not changed).
  NyGeChainSampler2d(const NyGePolyline2dImpl& curve, const NyGeDoubleArray* bulges);

  // Samples between two chain parameters (the whole chain when they are equal); a range outside
  // the curve's interval or reversed appends nothing.
  void appendSamplePoints(NyGePoint2dArray& points, NyGeDoubleArray* params, double fromParam,
                          double toParam, double approxEps);
  // Samples by a number of points per full turn of every arc (at least three per arc).
  void appendSamplePointsPerTurn(int numPerTurn, NyGePoint2dArray& points);

private:
  bool isLineSegment(unsigned int i) const;
  void setLine(unsigned int i);
  void setArc(unsigned int i);
  double segmentLength(unsigned int i);
  // Chain parameter x on segment i to its local parameter, and back.
  double toLocalParam(unsigned int i, double x);
  double toChainParam(unsigned int i, double t);
  void appendSegmentWithoutEnd(unsigned int i, NyGePoint2dArray& points, NyGeDoubleArray* params,
                               double approxEps);
  void appendLastSegment(unsigned int i, NyGePoint2dArray& points, NyGeDoubleArray* params,
                         double approxEps);
  void appendSegmentPart(unsigned int i, NyGePoint2dArray& points, NyGeDoubleArray* params,
                         double from, double to, double approxEps);
  // Every sample of the arc of segment i, with chain parameters when asked.
  void appendWholeArc(unsigned int i, NyGePoint2dArray& points, NyGeDoubleArray* params,
                      double approxEps);
  void appendArcWithParams(unsigned int i, NyGePoint2dArray& points, NyGeDoubleArray& params,
                           double approxEps);
  void appendWholeChain(NyGePoint2dArray& points, NyGeDoubleArray* params, double approxEps);
  void fillVertexLengths(unsigned int lastSegment);

  const NyGePolyline2dImpl* m_curve;
  bool m_useBulges;
  bool m_closed;
  NyGePoint2dArray m_points;
  NyGeDoubleArray m_bulges;
  NyGeLineSeg2dImpl m_lineSeg;
  NyGeCircArc2dImpl m_arc;
  NyGeDoubleArray m_vertexLengths;
};

#endif
