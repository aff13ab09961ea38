// NyGeChainSampler2d: sampling of 2D polylines and segment chains, segment by segment.
#include "NyGeChainSampler2d.h"

#include "NyGePolyline2d.h"

#include <cmath>

NyGeChainSampler2d::NyGeChainSampler2d(const NyGePolyline2dImpl& curve,
                                       const NyGeDoubleArray* bulges)
    : m_curve(&curve), m_useBulges(bulges != nullptr), m_points(curve.m_vertices)
{
  if (bulges) m_bulges = *bulges;
  m_closed = curve.isClosed(nyGeDefaultTol);
  if (m_closed && m_useBulges && !m_points.isEmpty())
  {
    // The closing segment needs its end point; a repeated first point already is one, unless
    // the bulges give the closing segment a bulge of its own.
    const NyGePoint2d first = m_points.first();
    if (m_points.last().isEqualTo(first, nyGeDefaultTol))
    {
      if (m_points.length() < m_bulges.length()) m_points.append(first);
    }
    else
      m_points.append(first);
  }
}

bool NyGeChainSampler2d::isLineSegment(unsigned int i) const
{
  return i >= m_bulges.length() || std::fabs(m_bulges[i]) <= nyGeDefaultTol.equalVector() ||
         m_points[i].isEqualTo(m_points[i + 1], nyGeDefaultTol);
}

void NyGeChainSampler2d::setLine(unsigned int i)
{
  m_lineSeg.m_point = m_points[i];
  m_lineSeg.m_vector = m_points[i + 1] - m_points[i];
  m_lineSeg.m_interval.set(0.0, 1.0);
}

void NyGeChainSampler2d::setArc(unsigned int i)
{
  m_arc.set(m_points[i], m_points[i + 1], m_bulges[i], false);
}

double NyGeChainSampler2d::segmentLength(unsigned int i)
{
  if (isLineSegment(i)) return m_points[i].distanceTo(m_points[i + 1]);
  setArc(i);
  return m_arc.length(nyGeDefaultTol.equalPoint());
}

double NyGeChainSampler2d::toLocalParam(unsigned int i, double x)
{
  if (!isLineSegment(i))
  {
    setArc(i);
    return (x - m_vertexLengths[i]) / m_arc.m_radius;
  }
  const double len = m_vertexLengths[i + 1] - m_vertexLengths[i];
  return len != 0.0 ? (x - m_vertexLengths[i]) / len : 0.0;
}

double NyGeChainSampler2d::toChainParam(unsigned int i, double t)
{
  if (!isLineSegment(i))
  {
    setArc(i);
    return m_vertexLengths[i] + t * m_arc.m_radius;
  }
  return m_vertexLengths[i] + t * m_points[i].distanceTo(m_points[i + 1]);
}

void NyGeChainSampler2d::appendArcWithParams(unsigned int i, NyGePoint2dArray& points,
                                             NyGeDoubleArray& params, double approxEps)
{
  const unsigned int c = params.length();
  setArc(i);
  m_arc.appendSamplePoints(m_arc.m_startParam, m_arc.m_endParam, approxEps, points, &params);
  const double radius = m_arc.m_radius, start = m_vertexLengths[i];
  for (unsigned int k = c; k < params.length(); ++k)
    params[k] = start + params[k] * radius;
}

void NyGeChainSampler2d::appendWholeArc(unsigned int i, NyGePoint2dArray& points,
                                        NyGeDoubleArray* params, double approxEps)
{
  if (params)
    appendArcWithParams(i, points, *params, approxEps);
  else
  {
    setArc(i);
    m_arc.appendSamplePoints(m_arc.m_startParam, m_arc.m_endParam, approxEps, points, nullptr);
  }
}

void NyGeChainSampler2d::appendSegmentWithoutEnd(unsigned int i, NyGePoint2dArray& points,
                                                 NyGeDoubleArray* params, double approxEps)
{
  if (isLineSegment(i))
  {
    points.append(m_points[i]);
    if (params) params->append(m_vertexLengths[i]);
    return;
  }
  appendWholeArc(i, points, params, approxEps);
  // The next segment starts at this arc's last point.
  points.removeLast();
  if (params) params->removeLast();
}

void NyGeChainSampler2d::appendLastSegment(unsigned int i, NyGePoint2dArray& points,
                                           NyGeDoubleArray* params, double approxEps)
{
  if (isLineSegment(i))
  {
    points.append(m_points[i]);
    points.append(m_points[i + 1]);
    if (params)
    {
      params->append(m_vertexLengths[i]);
      params->append(m_vertexLengths[i + 1]);
    }
    return;
  }
  appendWholeArc(i, points, params, approxEps);
}

void NyGeChainSampler2d::appendSegmentPart(unsigned int i, NyGePoint2dArray& points,
                                           NyGeDoubleArray* params, double from, double to,
                                           double approxEps)
{
  const double a = toLocalParam(i, from), b = toLocalParam(i, to);
  const unsigned int c = params ? params->length() : 0;
  if (isLineSegment(i))
  {
    setLine(i);
    m_lineSeg.appendSamplePoints(a, b, approxEps, points, params);
  }
  else
  {
    setArc(i);
    m_arc.appendSamplePoints(a, b, approxEps, points, params);
  }
  if (params)
    for (unsigned int k = c; k < params->length(); ++k)
      (*params)[k] = toChainParam(i, (*params)[k]);
}

void NyGeChainSampler2d::fillVertexLengths(unsigned int lastSegment)
{
  m_vertexLengths.resize(m_points.length(), 0.0);
  double s = 0.0;
  for (unsigned int i = 0; i <= lastSegment && i + 1 < m_points.length(); ++i)
  {
    m_vertexLengths[i] = s;
    s += segmentLength(i);
    m_vertexLengths[i + 1] = s;
  }
}

void NyGeChainSampler2d::appendWholeChain(NyGePoint2dArray& points, NyGeDoubleArray* params,
                                          double approxEps)
{
  const unsigned int n = m_points.length();
  if (n < 2) return;
  if (params) fillVertexLengths(n - 2);
  const unsigned int first = points.length();
  for (unsigned int j = 0; j + 3 <= n; ++j)
    appendSegmentWithoutEnd(j, points, params, approxEps);
  appendLastSegment(n - 2, points, params, approxEps);
  // The sampled loop closes exactly on its own first sample.
  if (m_closed && points.length() > first) points.last() = points[first];
}

void NyGeChainSampler2d::appendSamplePoints(NyGePoint2dArray& points, NyGeDoubleArray* params,
                                            double fromParam, double toParam, double approxEps)
{
  if (m_points.isEmpty()) return;
  NyGeInterval range;
  m_curve->getInterval(range);
  if (fromParam == toParam)
  {
    if (!params)
    {
      appendWholeChain(points, params, approxEps);
      return;
    }
    fromParam = range.lowerBound();
    toParam = range.upperBound();
  }
  if (fromParam > toParam) return;
  const bool whole = fromParam == range.lowerBound() && toParam == range.upperBound();
  if (fromParam < range.lowerBound() || toParam > range.upperBound()) return;
  if (whole && !params)
  {
    appendWholeChain(points, params, approxEps);
    return;
  }
  // Lengths at the vertices up to the segment that holds toParam; fromParam's segment on the way.
  const unsigned int n = m_points.length();
  if (n < 2) return;
  m_vertexLengths.resize(n, 0.0);
  int f = -1;
  unsigned int l = n - 2;
  double s = 0.0;
  for (unsigned int i = 0; i + 1 < n; ++i)
  {
    m_vertexLengths[i] = s;
    s += segmentLength(i);
    m_vertexLengths[i + 1] = s;
    if (m_vertexLengths[i] <= fromParam && fromParam < s) f = static_cast<int>(i);
    if (m_vertexLengths[i] <= toParam && toParam < s)
    {
      l = i;
      break;
    }
  }
  if (f < 0) return;
  if (whole)
  {
    appendWholeChain(points, params, approxEps);
    return;
  }
  const unsigned int first = static_cast<unsigned int>(f);
  if (first == l)
  {
    appendSegmentPart(first, points, params, fromParam, toParam, approxEps);
    return;
  }
  if (isLineSegment(first))
  {
    setLine(first);
    points.append(m_lineSeg.evalPoint(toLocalParam(first, fromParam)));
    if (params) params->append(fromParam);
  }
  else
  {
    appendSegmentPart(first, points, params, fromParam, m_vertexLengths[first + 1], approxEps);
    points.removeLast();
    if (params) params->removeLast();
  }
  for (unsigned int j = first + 1; j < l; ++j)
    appendSegmentWithoutEnd(j, points, params, approxEps);
  if (std::fabs(m_vertexLengths[l] - toParam) > 1e-10)
    appendSegmentPart(l, points, params, m_vertexLengths[l], toParam, approxEps);
  else
  {
    points.append(m_points[l]);
    if (params) params->append(toParam);
  }
}

void NyGeChainSampler2d::appendSamplePointsPerTurn(int numPerTurn, NyGePoint2dArray& points)
{
  const unsigned int n = m_points.length();
  if (n < 2) return;
  const unsigned int first = points.length();
  const auto arcCount = [&](unsigned int i)
  {
    setArc(i);
    const double sweep = m_arc.m_endParam - m_arc.m_startParam;
    const int count = static_cast<int>(std::fabs(sweep) * numPerTurn / 6.283185307179586);
    return count > 3 ? count : 3;
  };
  for (unsigned int i = 0; i + 3 <= n; ++i)
  {
    if (isLineSegment(i))
      points.append(m_points[i]);
    else
    {
      m_arc.NyGeCurve2dImpl::appendSamplePoints(arcCount(i), points);
      points.removeLast();
    }
  }
  if (isLineSegment(n - 2))
  {
    points.append(m_points[n - 2]);
    points.append(m_points[n - 1]);
  }
  else
    m_arc.NyGeCurve2dImpl::appendSamplePoints(arcCount(n - 2), points);
  if (m_closed && points.length() > first) points.last() = points[first];
}
