// NyGeSegmentChain2d: arc-length evaluation, point location, lengths, areas and sampling of 2D
// chains of lines and bulge arcs.
#include "NyGeSegmentChain2d.h"

#include "NyError.h"
#include "NyGeChainSampler2d.h"
#include "NyGeCircArc2d.h"
#include "NyGeMatrix2d.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeSegmentChain2dImpl)

NyGeSegmentChain2dImpl::NyGeSegmentChain2dImpl(const NyGePoint2dArray& points)
    : NyGePolyline2dImpl(points)
{
  if (points.isEmpty()) throw NyError_InvalidIndex();
  m_closed = points.first().isEqualTo(points.last(), nyGeDefaultTol);
}

NyGeSegmentChain2dImpl::NyGeSegmentChain2dImpl(const NyGeCurve2dImpl& curve, double approxEps)
    : NyGePolyline2dImpl(curve, approxEps)
{
  m_closed = NyGePolyline2dImpl::isClosed(nyGeDefaultTol);
}

NyGeSegmentChain2dImpl::NyGeSegmentChain2dImpl(const NyGeKnotVector&, const NyGePoint2dArray&)
{
  nyGeReportNotImplemented("NyGeSegmentChain2dImpl", type());
}

bool NyGeSegmentChain2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kSegmentChain2d || NyGePolyline2dImpl::isKindOf(kind);
}

unsigned int NyGeSegmentChain2dImpl::segmentCount() const
{
  const unsigned int n = m_vertices.length();
  if (n == 0) return 0;
  return m_closed ? n : n - 1;
}

bool NyGeSegmentChain2dImpl::segmentArc(unsigned int i, NyGeCircArc2dImpl& arc) const
{
  const unsigned int n = m_vertices.length();
  const NyGePoint2d& a = m_vertices[i];
  const NyGePoint2d& b = m_vertices[(i + 1) % n];
  if (i >= m_bulges.length() || std::fabs(m_bulges[i]) <= 1e-10) return false;
  if (a.distanceTo(b) <= nyGeDefaultTol.equalPoint()) return false;
  arc.set(a, b, m_bulges[i], false);
  return true;
}

bool NyGeSegmentChain2dImpl::hasBulges() const
{
  for (unsigned int i = 0; i < m_bulges.length(); ++i)
    if (std::fabs(m_bulges[i]) > 1e-10) return true;
  return false;
}

bool NyGeSegmentChain2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeSegmentChain2dImpl* o = static_cast<const NyGeSegmentChain2dImpl*>(other);
  if (m_bulges.length() != o->m_bulges.length()) return false;
  for (unsigned int i = 0; i < m_bulges.length(); ++i)
    if (std::fabs(m_bulges[i] - o->m_bulges[i]) > tol.equalPoint()) return false;
  if (m_closed != o->m_closed) return false;
  return NyGePolyline2dImpl::isEqualTo(other, tol);
}

NyGeEntity2dImpl& NyGeSegmentChain2dImpl::transformBy(const NyGeMatrix2d& m)
{
  NyGePolyline2dImpl::transformBy(m);
  NyGePoint2d origin;
  NyGeVector2d x, y;
  m.getCoordSystem(origin, x, y);
  // A reflection turns every arc the other way round.
  if (x.crossProduct(y) < 0.0)
    for (unsigned int i = 0; i < m_bulges.length(); ++i)
      m_bulges[i] = -m_bulges[i];
  return *this;
}

void NyGeSegmentChain2dImpl::getInterval(NyGeInterval& range) const
{
  const unsigned int n = m_vertices.length();
  double total = 0.0;
  for (unsigned int i = 0; i < segmentCount(); ++i)
  {
    const NyGePoint2d& a = m_vertices[i];
    const NyGePoint2d& b = m_vertices[(i + 1) % n];
    if (a.isEqualTo(b, nyGeDefaultTol)) continue;
    if (i < m_bulges.length() && std::fabs(m_bulges[i]) > nyGeDefaultTol.equalVector())
    {
      NyGeCircArc2dImpl arc;
      arc.set(a, b, m_bulges[i], false);
      total += arc.length(nyGeDefaultTol.equalPoint());
    }
    else
      total += a.distanceTo(b);
  }
  range.set(0.0, total);
}

NyGeCurve2dImpl& NyGeSegmentChain2dImpl::reverseParam()
{
  // Segment i of the reversed chain is segment n - 2 - i run backwards, so it takes that
  // segment's bulge negated; the closing segment keeps its place and is negated too.
  const unsigned int n = m_vertices.length();
  NyGeDoubleArray reversed;
  if (n >= 2 && !m_bulges.isEmpty())
  {
    const unsigned int count = m_bulges.length() > n - 1 ? m_bulges.length() : n - 1;
    reversed.resize(count, 0.0);
    for (unsigned int i = 0; i + 1 < n; ++i)
    {
      const unsigned int from = n - 2 - i;
      reversed[i] = from < m_bulges.length() ? -m_bulges[from] : 0.0;
    }
    for (unsigned int i = n - 1; i < m_bulges.length(); ++i)
      reversed[i] = -m_bulges[i];
    m_bulges = reversed;
  }
  NyGePolyline2dImpl::reverseParam();
  return *this;
}

double NyGeSegmentChain2dImpl::length(double) const
{
  const unsigned int n = m_vertices.length();
  if (n == 0) throw NyError_InvalidIndex();
  double total = 0.0;
  for (unsigned int i = 0; i < segmentCount(); ++i)
  {
    const NyGePoint2d& a = m_vertices[i];
    const NyGePoint2d& b = m_vertices[(i + 1) % n];
    const double bulge = i < m_bulges.length() && i < n ? m_bulges[i] : 0.0;
    if (std::fabs(bulge) > 1e-10)
    {
      NyGeCircArc2dImpl arc;
      arc.set(a, b, bulge, false);
      total += arc.length(nyGeDefaultTol.equalPoint());
    }
    else
      total += a.distanceTo(b);
  }
  return total;
}

void NyGeSegmentChain2dImpl::evaluate(double parameter, int, NyGePoint2d* values,
                                      int& segmentIndex) const
{
  if (!values) return;
  const unsigned int n = m_vertices.length();
  if (n == 0) throw NyError_InvalidIndex();
  double d = parameter;
  if (d < 0.0)
  {
    segmentIndex = 0;
    if (d < -nyGeDefaultTol.equalPoint())
    {
      nyGeErrorFunc(eInvalidInput);
      values[0].set(0.0, 0.0);
      return;
    }
    d = 0.0;
  }
  NyGeCircArc2dImpl arc;
  bool wrapped = false;
  for (;;)
  {
    const double before = d;
    double walked = 0.0; // summed apart from d, which loses digits when it is large
    for (unsigned int i = 0; i < segmentCount(); ++i)
    {
      if (segmentArc(i, arc))
      {
        const double l = arc.length(nyGeDefaultTol.equalPoint());
        if (d <= l)
        {
          values[0] = arc.pointAt(d / arc.m_radius);
          segmentIndex = static_cast<int>(i);
          return;
        }
        d -= l;
        walked += l;
        continue;
      }
      const NyGePoint2d& a = m_vertices[i];
      const NyGePoint2d& b = m_vertices[(i + 1) % n];
      const double l = a.distanceTo(b);
      if (l >= d)
      {
        values[0] = l > 0.0 ? a + (b - a) * (d / l) : a;
        segmentIndex = static_cast<int>(i);
        return;
      }
      d -= l;
      walked += l;
    }
    // A closed chain wraps around; whole turns beyond the first are taken at once, so that a
    // far parameter costs two walks, not one per turn.
    if (!m_closed || d == before) break;
    if (!wrapped)
    {
      if (walked > 0.0 && d > walked) d = std::fmod(before, walked);
      wrapped = true;
    }
  }
  if (d > 1e-10 || d < -1e-10) nyGeErrorFunc(eInvalidInput);
  values[0] = m_vertices[n - 1];
  segmentIndex = static_cast<int>(n - 1);
}

double NyGeSegmentChain2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                       const NyGeTol& tol) const
{
  const unsigned int n = m_vertices.length();
  if (n == 0) throw NyError_InvalidIndex();
  double sum = 0.0;
  NyGeCircArc2dImpl arc;
  for (unsigned int i = 0; i < segmentCount(); ++i)
  {
    if (segmentArc(i, arc))
    {
      double param = 0.0;
      if (arc.isOn(point, param, tol))
      {
        const double g = point.isEqualTo(arc.m_center, tol) ? 0.0 : arc.paramOf(point, tol);
        return sum + g * arc.m_radius;
      }
      sum += arc.length(nyGeDefaultTol.equalPoint());
      continue;
    }
    const NyGePoint2d& a = m_vertices[i];
    const NyGePoint2d& b = m_vertices[(i + 1) % n];
    const NyGeVector2d d = b - a;
    const double len = d.length();
    // The segment's point test: on the carrier and between the end points.
    const bool onCarrier =
        len > tol.equalVector() && std::fabs((point - a).crossProduct(d)) / len <= tol.equalPoint();
    if (onCarrier && (point.isEqualTo(a, tol) || point.isEqualTo(b, tol) ||
                      (point - b).dotProduct(point - a) < 0.0))
      return sum + (point - a).dotProduct(d) / (len * len) * len;
    sum += len;
  }
  if (!point.isEqualTo(m_vertices[n - 1], nyGeDefaultTol)) nyGeErrorFunc(eInvalidInput);
  return sum;
}

bool NyGeSegmentChain2dImpl::area(const NyGeCurve2d&, double startParam, double endParam,
                                  double& value, const NyGeTol&) const
{
  NyGeInterval range;
  getInterval(range);
  if (startParam == endParam || (startParam == 0.0 && endParam == range.upperBound()))
  {
    value = std::fabs(nyGePolygonArea2d(m_vertices, m_bulges));
    return true;
  }
  NyGePoint2dArray points;
  NyGeDoubleArray bulges;
  if (!nyGeExtractSubChain2d(m_vertices, m_bulges, points, bulges, startParam, endParam))
    return false;
  value = std::fabs(nyGePolygonArea2d(points, bulges));
  return true;
}

void NyGeSegmentChain2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                                NyGePoint2dArray& points,
                                                NyGeDoubleArray* params) const
{
  NyGeChainSampler2d sampler(*this, &m_bulges);
  sampler.appendSamplePoints(points, params, fromParam, toParam, approxEps);
}

void NyGeSegmentChain2dImpl::appendSamplePointsPerTurn(int numPerTurn,
                                                       NyGePoint2dArray& points) const
{
  NyGeChainSampler2d sampler(*this, &m_bulges);
  sampler.appendSamplePointsPerTurn(numPerTurn, points);
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGeSegmentChain2d::NyGeSegmentChain2d() : NyGePolyline2d(new NyGeSegmentChain2dImpl()) {}

NyGeSegmentChain2d::NyGeSegmentChain2d(const NyGeSegmentChain2d& other)
    : NyGePolyline2d(new NyGeSegmentChain2dImpl(*other.chainImpl()))
{
}

NyGeSegmentChain2d::NyGeSegmentChain2d(const NyGePoint2dArray& points)
    : NyGePolyline2d(new NyGeSegmentChain2dImpl(points))
{
}

NyGeSegmentChain2d::NyGeSegmentChain2d(const NyGeKnotVector& knots, const NyGePoint2dArray& points)
    : NyGePolyline2d(new NyGeSegmentChain2dImpl(knots, points))
{
}

NyGeSegmentChain2d::NyGeSegmentChain2d(const NyGeCurve2d& curve, double approxEps)
    : NyGePolyline2d(new NyGeSegmentChain2dImpl(*curve.curveImpl(), approxEps))
{
}

NyGeSegmentChain2d& NyGeSegmentChain2d::operator=(const NyGeSegmentChain2d& other)
{
  if (type() == NyGe::kSegmentChain2d && other.type() == NyGe::kSegmentChain2d)
    *chainImpl() = *other.chainImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}
