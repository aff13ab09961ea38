// NyGePolyline2d: evaluation, point location, areas and blocks of the 2D polyline, and the
// shared routines on point/bulge chains.
#include "NyGePolyline2d.h"

#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeChainSampler2d.h"
#include "NyGeCircArc2d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"
#include "NyGePolyline3d.h"

#include <cfloat>
#include <cmath>

NY_GE_DEFINE_HEAP(NyGePolyline2dImpl)

namespace
{
// The point of segment a-b nearest to p (a for a zero-length segment).
NyGePoint2d closestOnSegment(const NyGePoint2d& a, const NyGePoint2d& b, const NyGePoint2d& p)
{
  const NyGeVector2d d = b - a;
  const double len2 = d.dotProduct(d);
  double t = len2 > 0.0 ? (p - a).dotProduct(d) / len2 : 0.0;
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  return a + d * t;
}
} // namespace

NyGePolyline2dImpl::NyGePolyline2dImpl(const NyGePoint2dArray& points) : m_vertices(points)
{
  setChordKnots();
}

NyGePolyline2dImpl::NyGePolyline2dImpl(const NyGeKnotVector& knots, const NyGePoint2dArray& points)
    : m_vertices(points)
{
  m_knotVector = knots;
  m_interval.set(0.0, 0.0);
  m_interval.set();
}

NyGePolyline2dImpl::NyGePolyline2dImpl(const NyGeCurve2dImpl& curve, double approxEps)
{
  NyGeInterval range;
  curve.getInterval(range);
  if (!range.isBounded())
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, m_vertices, nullptr);
  setChordKnots();
}

void NyGePolyline2dImpl::setChordKnots()
{
  const unsigned int n = m_vertices.length();
  m_knotVector.setLogicalLength(static_cast<int>(n));
  double s = 0.0;
  for (unsigned int i = 0; i < n; ++i)
  {
    if (i > 0) s += m_vertices[i].distanceTo(m_vertices[i - 1]);
    m_knotVector[static_cast<int>(i)] = s;
  }
  m_interval.set(0.0, s);
}

bool NyGePolyline2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kPolyline2d || NyGeSplineEnt2dImpl::isKindOf(kind);
}

bool NyGePolyline2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGePolyline2dImpl* o = static_cast<const NyGePolyline2dImpl*>(other);
  if (o->m_vertices.length() != m_vertices.length()) return false;
  for (unsigned int i = 0; i < m_vertices.length(); ++i)
    if (!m_vertices[i].isEqualTo(o->m_vertices[i], tol)) return false;
  return true;
}

NyGeEntity2dImpl& NyGePolyline2dImpl::transformBy(const NyGeMatrix2d& m)
{
  for (unsigned int i = 0; i < m_vertices.length(); ++i)
    m_vertices[i].transformBy(m);
  return *this;
}

NyGeCurve2dImpl& NyGePolyline2dImpl::reverseParam()
{
  const int count = m_knotVector.length();
  if (count > 2)
  {
    const NyGeKnotVector old(m_knotVector);
    for (int m = count - 2; m >= 1; --m)
      m_knotVector[count - 1 - m] = old[0] + (old[count - 1] - old[m]);
  }
  const unsigned int n = m_vertices.length();
  for (unsigned int i = 0; i < n / 2; ++i)
  {
    const NyGePoint2d t = m_vertices[i];
    m_vertices[i] = m_vertices[n - 1 - i];
    m_vertices[n - 1 - i] = t;
  }
  return *this;
}

bool NyGePolyline2dImpl::setInterval(const NyGeInterval& range)
{
  m_interval = range;
  return true;
}

void NyGePolyline2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values,
                                  int& segmentIndex) const
{
  if (!values) return;
  const int n = static_cast<int>(m_vertices.length());
  if (n == 0)
  {
    nyGeErrorFunc(eDegenerateGeometry);
    return;
  }
  const NyGeKnotVector& k = m_knotVector;
  if (parameter < -nyGeDefaultTol.equalPoint())
    if (n == 1 || std::fabs(k[1] - k[0]) <= 1e-10) nyGeErrorFunc(eInvalidInput);
  for (int i = 0; i <= numDeriv; ++i)
    values[i].set(0.0, 0.0);
  double s = n > 0 ? k[0] : 0.0;
  for (int i = 1; i < n; ++i)
  {
    const double d = k[i] - k[i - 1];
    // Zero-length spans (repeated vertices) hold no parameter of their own.
    if (std::fabs(d) > 1e-10 && (s + d > parameter || i == n - 1))
    {
      const NyGeVector2d chord = m_vertices[i] - m_vertices[i - 1];
      if (numDeriv > 0) values[1].set(chord.x / d, chord.y / d);
      values[0] = m_vertices[i - 1] + chord * ((parameter - s) / d);
      segmentIndex = i - 1;
      return;
    }
    s += d;
  }
  if (parameter > s + nyGeDefaultTol.equalPoint()) nyGeErrorFunc(eInvalidInput);
  segmentIndex = n - 2;
  values[0] = m_vertices[n - 1];
}

void NyGePolyline2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  int segment = 0;
  evaluate(parameter, numDeriv, values, segment);
}

NyGePoint2d NyGePolyline2dImpl::evalPoint(double parameter, int& segmentIndex) const
{
  NyGePoint2d p;
  evaluate(parameter, 0, &p, segmentIndex);
  return p;
}

double NyGePolyline2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                   const NyGeTol&) const
{
  const int n = static_cast<int>(m_vertices.length());
  int best = 0;
  double bestD = DBL_MAX;
  NyGePoint2d bestPoint;
  for (int i = 0; i + 1 < n; ++i)
  {
    const NyGePoint2d c = closestOnSegment(m_vertices[i], m_vertices[i + 1], point);
    const double d = (c - point).lengthSqrd();
    if (d < bestD)
    {
      bestD = d;
      best = i;
      bestPoint = c;
    }
  }
  if (n < 2) throw NyError_InvalidIndex();
  const double len = m_vertices[best + 1].distanceTo(m_vertices[best]);
  // A zero-length nearest segment is its own start.
  const double fraction = len > 0.0 ? bestPoint.distanceTo(m_vertices[best]) / len : 0.0;
  return m_knotVector[best] + fraction * (m_knotVector[best + 1] - m_knotVector[best]);
}

double NyGePolyline2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                   const NyGeInterval* range, const NyGeTol&) const
{
  const int n = static_cast<int>(m_vertices.length());
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  int f = 0, l = n - 2;
  NyGePoint2d lowerPoint, upperPoint;
  if (n >= 2)
  {
    lowerPoint = evalPoint(r.lowerBound(), f);
    upperPoint = evalPoint(r.upperBound(), l);
    if (!range)
    {
      f = 0;
      l = n - 2;
      lowerPoint = m_vertices[0];
      upperPoint = m_vertices[n - 1];
    }
  }
  int best = f;
  double bestD = DBL_MAX;
  NyGePoint2d bestPoint;
  for (int i = f; i <= l; ++i)
  {
    const NyGePoint2d a = i == f ? lowerPoint : m_vertices[i];
    const NyGePoint2d b = i == l ? upperPoint : m_vertices[i + 1];
    const NyGePoint2d c = closestOnSegment(a, b, point);
    const double d = (c - point).lengthSqrd();
    if (d < bestD)
    {
      bestD = d;
      best = i;
      bestPoint = c;
    }
  }
  if (n < 2 || best < 0) throw NyError_InvalidIndex();
  double param = m_knotVector[best];
  if (bestD < DBL_MAX)
  {
    const double len = m_vertices[best + 1].distanceTo(m_vertices[best]);
    const double fraction = len > 0.0 ? bestPoint.distanceTo(m_vertices[best]) / len : 0.0;
    param += fraction * (m_knotVector[best + 1] - m_knotVector[best]);
  }
  if (r.isBoundedAbove() && param > r.upperBound()) param = r.upperBound();
  if (r.isBoundedBelow() && param < r.lowerBound()) param = r.lowerBound();
  return param;
}

NyGePoint2d NyGePolyline2dImpl::closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                               double* parameter, const NyGeInterval* range,
                                               const NyGeTol& tol) const
{
  const double t = paramOf(owner, point, range, tol);
  if (parameter) *parameter = t;
  return evalPoint(t);
}

bool NyGePolyline2dImpl::isClosed(const NyGeTol& tol) const
{
  if (m_vertices.isEmpty()) return true;
  return m_vertices.first().isEqualTo(m_vertices.last(), tol);
}

bool NyGePolyline2dImpl::isLinear(NyGeLine2d& line, const NyGeTol& tol) const
{
  const unsigned int n = m_vertices.length();
  if (n == 0) throw NyError_InvalidIndex();
  const NyGePoint2d p0 = m_vertices[0];
  NyGePoint2d far = p0;
  for (unsigned int i = n - 1; i >= 1; --i)
    if (!m_vertices[i].isEqualTo(p0, nyGeDefaultTol))
    {
      far = m_vertices[i];
      break;
    }
  line.set(p0, far - p0);
  if (n <= 2) return true;
  const NyGeVector2d d = far - p0;
  const double len = d.length();
  for (unsigned int i = 1; i + 1 < n; ++i)
    if (len <= tol.equalVector() ||
        std::fabs((m_vertices[i] - p0).crossProduct(d)) / len > tol.equalPoint())
      return false;
  return true;
}

bool NyGePolyline2dImpl::area(const NyGeCurve2d&, double startParam, double endParam, double& value,
                              const NyGeTol&) const
{
  NyGeInterval range;
  getInterval(range);
  const NyGeDoubleArray noBulges;
  if (startParam == endParam || (startParam == 0.0 && endParam == range.upperBound()))
  {
    value = std::fabs(nyGePolygonArea2d(m_vertices, noBulges));
    return true;
  }
  NyGePoint2dArray points;
  NyGeDoubleArray bulges;
  if (!nyGeExtractSubChain2d(m_vertices, noBulges, points, bulges, startParam, endParam))
    return false;
  value = std::fabs(nyGePolygonArea2d(points, bulges));
  return true;
}

NyGePoint2dArray NyGePolyline2dImpl::blockPoints(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  NyGeInterval own;
  getInterval(own);
  if (range.lowerBound() == own.lowerBound() && range.upperBound() == own.upperBound())
    return m_vertices;
  NyGePoint2dArray points;
  int f = 0, l = 0;
  points.append(evalPoint(range.lowerBound(), f));
  points.append(evalPoint(range.upperBound(), l));
  for (int i = f + 1; i <= l; ++i)
    points.append(m_vertices[i]);
  return points;
}

NyGeBoundBlock2d NyGePolyline2dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  const NyGePoint2dArray points = blockPoints(range);
  NyGeExtents2d ext;
  ext.addPoints(points);
  NyGeBoundBlock2d block(ext.minPoint(), ext.maxPoint());
  block.swell(1e-8);
  return block;
}

NyGeBoundBlock2d NyGePolyline2dImpl::boundBlock(const NyGeInterval& range) const
{
  const NyGePoint2dArray points = blockPoints(range);
  NyGeVector2d axis1, axis2;
  if (!nyGePrincipalAxes2d(points.isEmpty() ? nullptr : &points[0],
                           static_cast<int>(points.length()), axis1, axis2))
    return orthoBoundBlock(range);
  // A block along the principal axes, grown from a point to hold every point.
  NyGeBoundBlock2d block(points[0], axis1 * 1e-30, axis2 * 1e-30);
  for (unsigned int i = 1; i < points.length(); ++i)
    block.extend(points[i]);
  block.swell(1e-8);
  return block;
}

bool NyGePolyline2dImpl::hasStartPoint(NyGePoint2d& start) const
{
  if (m_vertices.isEmpty()) return false;
  start = m_vertices.first();
  return true;
}

bool NyGePolyline2dImpl::hasEndPoint(NyGePoint2d& end) const
{
  if (m_vertices.isEmpty()) return false;
  end = m_vertices.last();
  return true;
}

void NyGePolyline2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                            NyGePoint2dArray& points, NyGeDoubleArray* params) const
{
  NyGeChainSampler2d sampler(*this, nullptr);
  sampler.appendSamplePoints(points, params, fromParam, toParam, approxEps);
}

NyGeCurve3dImpl* NyGePolyline2dImpl::convertTo3d() const
{
  NyGePolyline3dImpl* target = new NyGePolyline3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGePolyline2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (target.type() != NyGe::kPolyline3d) throw NyError(eNotThatKindOfClass);
  NyGePoint3dArray lifted;
  for (unsigned int i = 0; i < m_vertices.length(); ++i)
    lifted.append(NyGePoint3d(m_vertices[i].x, m_vertices[i].y, 0.0));
  static_cast<NyGePolyline3dImpl&>(target) = NyGePolyline3dImpl(lifted);
  return target;
}

double NyGePolyline2dImpl::startParam() const
{
  if (m_vertices.isEmpty()) return 0.0;
  NyGeInterval range;
  getInterval(range);
  return range.lowerBound();
}

double NyGePolyline2dImpl::endParam() const
{
  if (m_vertices.isEmpty()) return 0.0;
  NyGeInterval range;
  getInterval(range);
  return range.upperBound();
}

NyGePoint2d NyGePolyline2dImpl::startPoint() const
{
  if (m_vertices.isEmpty()) throw NyError_InvalidIndex();
  return m_vertices.first();
}

NyGePoint2d NyGePolyline2dImpl::endPoint() const
{
  if (m_vertices.isEmpty()) throw NyError_InvalidIndex();
  return m_vertices.last();
}

NyGePoint2d NyGePolyline2dImpl::controlPointAt(int index) const
{
  if (index < 0 || index >= numControlPoints()) throw NyError_InvalidIndex();
  return m_vertices[static_cast<unsigned int>(index)];
}

NyGeSplineEnt2dImpl& NyGePolyline2dImpl::setControlPointAt(int index, const NyGePoint2d& point)
{
  if (index < 0 || index >= numControlPoints()) throw NyError_InvalidIndex();
  m_vertices[static_cast<unsigned int>(index)] = point;
  return *this;
}

NyGePoint2d NyGePolyline2dImpl::vertexAt(int index) const
{
  if (static_cast<unsigned int>(index) >= m_vertices.length()) throw NyError_InvalidIndex();
  return m_vertices[static_cast<unsigned int>(index)];
}

NyGePolyline2dImpl& NyGePolyline2dImpl::setVertexAt(int index, const NyGePoint2d& point)
{
  if (index < 0 || index >= numVertices())
  {
    nyGeErrorFunc(eInvalidInput);
    throw NyError_InvalidIndex();
  }
  m_vertices[static_cast<unsigned int>(index)] = point;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Point/bulge chains

double nyGePolygonArea2d(const NyGePoint2dArray& points, const NyGeDoubleArray& bulges)
{
  const unsigned int n = points.length();
  if (n < 2) return 0.0;
  const NyGePoint2d& p0 = points[0];
  double area = 0.0;
  for (unsigned int k = 0; k < n; ++k)
  {
    const NyGePoint2d& a = points[k];
    const NyGePoint2d& b = points[(k + 1) % n];
    if (a.isEqualTo(b, nyGeDefaultTol)) continue;
    // A fan from the first point; the first and the closing segment add no triangle.
    if (k >= 1) area += (b.y - p0.y) * (a.x - p0.x) * 0.5 - (b.x - p0.x) * (a.y - p0.y) * 0.5;
    if (k < bulges.length() && bulges[k] != 0.0)
    {
      const NyGeCircArc2d arc(a, b, bulges[k], false);
      double segment = 0.0;
      NyGeInterval range;
      arc.getInterval(range);
      arc.area(range.lowerBound(), range.upperBound(), segment, nyGeDefaultTol);
      area += arc.isClockWise() ? -segment : segment;
    }
  }
  return area;
}

void nyGeChainPointAt2d(const NyGePoint2dArray& points, const NyGeDoubleArray& bulges,
                        const NyGeDoubleArray& cumulativeLengths, unsigned int segment,
                        bool remainingPart, double length, NyGePoint2d& point, double& partBulge)
{
  const unsigned int n = points.length();
  if (segment + 1 >= n)
  {
    if (n == 0) throw NyError_InvalidIndex();
    point = points[n - 1];
    partBulge = 0.0;
    return;
  }
  const double s = segment == 0 ? 0.0 : cumulativeLengths[segment - 1];
  const double segLen = cumulativeLengths[segment] - s;
  const double x = length - s;
  const NyGePoint2d& a = points[segment];
  const NyGePoint2d& b = points[segment + 1];
  const auto straight = [&]()
  { point = std::fabs(segLen) <= 1e-10 ? a : a + (b - a) * (x / segLen); };
  if (segment >= bulges.length())
  {
    partBulge = 0.0;
    straight();
    return;
  }
  partBulge = bulges[segment];
  if (std::fabs(segLen) <= 1e-10)
  {
    point = a;
    return;
  }
  if (std::fabs(bulges[segment]) > 1e-10)
  {
    const NyGeCircArc2d arc(a, b, bulges[segment], false);
    const double sweep = arc.endAng() - arc.startAng();
    const double angle = (x / segLen) * sweep;
    point = arc.evalPoint(angle);
    const double part = remainingPart ? sweep - angle : angle;
    partBulge = std::tan(part * 0.25);
    if (arc.isClockWise()) partBulge = -partBulge;
    return;
  }
  straight();
}

bool nyGeExtractSubChain2d(const NyGePoint2dArray& points, const NyGeDoubleArray& bulges,
                           NyGePoint2dArray& outPoints, NyGeDoubleArray& outBulges,
                           double fromLength, double toLength)
{
  const unsigned int n = points.length();
  if (fromLength < 0.0 || fromLength > toLength || n < 2) return false;
  const auto isArc = [&](unsigned int i) { return i < bulges.length() && bulges[i] != 0.0; };
  NyGeDoubleArray lengths;
  lengths.resize(n - 1, 0.0);
  double s = 0.0;
  for (unsigned int i = 0; i + 1 < n; ++i)
  {
    if (isArc(i))
    {
      const NyGeCircArc2d arc(points[i], points[i + 1], bulges[i], false);
      NyGeInterval range;
      arc.getInterval(range);
      s += arc.radius() * (range.upperBound() - range.lowerBound());
    }
    else
      s += points[i].distanceTo(points[i + 1]);
    lengths[i] = s;
  }
  const double total = lengths[n - 2];
  if (fromLength >= total - 1e-10) return false;
  if (toLength > total + 1e-10) toLength = total;
  // The first segment whose end length reaches the value (n - 1 when none does).
  const auto segmentOf = [&](double value)
  {
    unsigned int lo = 0, hi = n - 1;
    while (lo < hi)
    {
      const unsigned int mid = (lo + hi) / 2;
      if (lengths[mid] >= value)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  const unsigned int u = segmentOf(fromLength), v = segmentOf(toLength);
  NyGePoint2d startPoint, endPoint;
  double startBulge = 0.0, endBulge = 0.0;
  nyGeChainPointAt2d(points, bulges, lengths, u, true, fromLength, startPoint, startBulge);
  nyGeChainPointAt2d(points, bulges, lengths, v, false, toLength, endPoint, endBulge);
  outPoints.clear();
  if (u == v)
  {
    outPoints.append(startPoint);
    outPoints.append(endPoint);
    if (u < bulges.length() && std::fabs(bulges[u]) > 1e-10)
    {
      const NyGeCircArc2d arc(points[u], points[u + 1], bulges[u], false);
      const double sweep = arc.endAng() - arc.startAng();
      const double arcLength = arc.length(nyGeDefaultTol.equalPoint());
      double b = std::tan(((toLength - fromLength) / arcLength) * sweep * 0.25);
      if (arc.isClockWise()) b = -b;
      outBulges.clear();
      outBulges.append(b);
      outBulges.append(0.0);
    }
    return true;
  }
  outPoints.append(startPoint);
  for (unsigned int i = u + 1; i <= v; ++i)
    outPoints.append(points[i]);
  outPoints.append(endPoint);
  bool straight = std::fabs(startBulge) <= 1e-10 && std::fabs(endBulge) <= 1e-10;
  for (unsigned int i = u; straight && i <= v && i < bulges.length(); ++i)
    if (std::fabs(bulges[i]) > 1e-10) straight = false;
  if (straight) return true;
  outBulges.clear();
  outBulges.resize(v - u + 2, 0.0);
  outBulges[0] = startBulge;
  for (unsigned int i = u + 1; i < v; ++i)
    outBulges[i - u] = i < bulges.length() ? bulges[i] : 0.0;
  outBulges[v - u] = endBulge;
  return true;
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGePolyline2d::NyGePolyline2d() : NyGeSplineEnt2d(new NyGePolyline2dImpl()) {}

NyGePolyline2d::NyGePolyline2d(const NyGePolyline2d& other)
    : NyGeSplineEnt2d(new NyGePolyline2dImpl(*other.polylineImpl()))
{
}

NyGePolyline2d::NyGePolyline2d(const NyGePoint2dArray& points)
    : NyGeSplineEnt2d(new NyGePolyline2dImpl(points))
{
}

NyGePolyline2d::NyGePolyline2d(const NyGeKnotVector& knots, const NyGePoint2dArray& points)
    : NyGeSplineEnt2d(new NyGePolyline2dImpl(knots, points))
{
}

NyGePolyline2d::NyGePolyline2d(const NyGeCurve2d& curve, double approxEps)
    : NyGeSplineEnt2d(new NyGePolyline2dImpl(*curve.curveImpl(), approxEps))
{
}

NyGePolyline2d& NyGePolyline2d::operator=(const NyGePolyline2d& other)
{
  if (type() == NyGe::kPolyline2d && other.type() == NyGe::kPolyline2d)
    *polylineImpl() = *other.polylineImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}
