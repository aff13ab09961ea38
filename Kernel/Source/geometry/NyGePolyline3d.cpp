// NyGePolyline3d: the 3D polyline: construction and knots, evaluation with the segment index,
// parameters of points, sampling, extents and blocks, planarity, linearity, area and splitting.
#include "NyGePolyline3d.h"

#include "NyGePolyline2d.h"

#include "NyError.h"
#include "NyGeExtremaUtils.h"
#include "NyGeLine3d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeMatrix3d.h"
#include "NyGePlane.h"

#include <cfloat>
#include <cmath>

NY_GE_DEFINE_HEAP(NyGePolyline3dImpl)

namespace
{
// A span this short is a segment of parameter length zero.
const double kSpanTol = 1e-10;

bool isDegenerateSpan(double span)
{
  return span >= -kSpanTol && span <= kSpanTol;
}
} // namespace

NyGePolyline3dImpl::NyGePolyline3dImpl(int count, const NyGePoint3d* points)
{
  if (count > 0)
  {
    m_points.setLogicalLength(static_cast<unsigned int>(count));
    for (int i = 0; i < count; ++i)
      m_points[i] = points[i];
  }
  rebuildKnots();
}

NyGePolyline3dImpl::NyGePolyline3dImpl(const NyGeCurve3d& curve, double approxEps)
{
  NyGeInterval range(1e-12);
  curve.getInterval(range);
  if (!range.isBounded())
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, m_points, nullptr);
  rebuildKnots();
}

NyGePolyline3dImpl::NyGePolyline3dImpl(const NyGePoint3dArray& points) : m_points(points)
{
  rebuildKnots();
}

NyGePolyline3dImpl::NyGePolyline3dImpl(const NyGeKnotVector& knots, const NyGePoint3dArray& points)
    : m_points(points)
{
  m_knotVector = knots;
}

NyGePolyline3dImpl& NyGePolyline3dImpl::operator=(const NyGePolyline3dImpl& other)
{
  if (this != &other)
  {
    NyGeSplineEnt3dImpl::operator=(other);
    m_points = other.m_points;
  }
  return *this;
}

void NyGePolyline3dImpl::rebuildKnots()
{
  const int n = numVertices();
  m_knotVector.setLogicalLength(n);
  double k = 0.0;
  for (int i = 0; i < n; ++i)
  {
    if (i > 0) k += m_points[i].distanceTo(m_points[i - 1]);
    m_knotVector[i] = k;
  }
  m_interval.set(0.0, k);
}

bool NyGePolyline3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  // Not a spline entity to its callers, although it is built on one.
  return kind == NyGe::kPolyline3d || NyGeCurve3dImpl::isKindOf(kind);
}

bool NyGePolyline3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGePolyline3dImpl* o = static_cast<const NyGePolyline3dImpl*>(other);
  if (numKnots() != o->numKnots() || numVertices() != o->numVertices()) return false;
  for (int i = 0; i < numVertices(); ++i)
    if (!m_points[i].isEqualTo(o->m_points[i], tol)) return false;
  for (int i = 0; i < numKnots(); ++i)
  {
    const double d = m_knotVector[i] - o->m_knotVector[i];
    if (d > tol.equalPoint() || d < -tol.equalPoint()) return false;
  }
  return true;
}

NyGeEntity3dImpl& NyGePolyline3dImpl::transformBy(const NyGeMatrix3d& m)
{
  for (int i = 0; i < numVertices(); ++i)
    m_points[i].transformBy(m);
  return *this;
}

NyGeCurve3dImpl& NyGePolyline3dImpl::reverseParam()
{
  const int n = numKnots();
  if (n >= 3)
  {
    // Mirrored inside [first, last] so that arc-length knots stay arc lengths.
    const NyGeKnotVector old = m_knotVector;
    const double sum = old[0] + old[n - 1];
    for (int j = 1; j <= n - 2; ++j)
      m_knotVector[j] = sum - old[n - 1 - j];
  }
  if (numVertices() >= 2) m_points.reverse();
  return *this;
}

bool NyGePolyline3dImpl::setInterval(const NyGeInterval& range)
{
  m_interval = range;
  return true;
}

NyGeCurve2dImpl* NyGePolyline3dImpl::convertTo2d(const NyGeCurve3d&, bool, const NyGeTol&) const
{
  NyGePoint2dArray flat;
  flat.setPhysicalLength(m_points.length());
  for (unsigned int i = 0; i < m_points.length(); ++i)
    flat.append(NyGePoint2d(m_points[i].x, m_points[i].y));
  return new NyGePolyline2dImpl(flat);
}

bool NyGePolyline3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  if (m_points.isEmpty()) return false;
  start = m_points[0];
  return true;
}

bool NyGePolyline3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  if (m_points.isEmpty()) return false;
  end = m_points[m_points.length() - 1];
  return true;
}

NyGePoint3d NyGePolyline3dImpl::controlPointAt(int index) const
{
  if (index < 0 || index >= numControlPoints()) throw NyError_InvalidIndex();
  return m_points[index];
}

NyGeSplineEnt3dImpl& NyGePolyline3dImpl::setControlPointAt(int index, const NyGePoint3d& point)
{
  if (index < 0 || index >= numControlPoints()) throw NyError_InvalidIndex();
  m_points[index] = point;
  return *this;
}

NyGePoint3d NyGePolyline3dImpl::vertexAt(int index) const
{
  if (static_cast<unsigned int>(index) >= m_points.length()) throw NyError_InvalidIndex();
  return m_points[index];
}

NyGePolyline3dImpl& NyGePolyline3dImpl::setVertexAt(int index, const NyGePoint3d& point)
{
  if (index < 0 || index >= numVertices())
  {
    nyGeErrorFunc(eInvalidInput);
    throw NyError_InvalidIndex();
  }
  m_points[index] = point;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Evaluation and parameters

void NyGePolyline3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  int segment = -1;
  evaluate(parameter, numDeriv, values, segment);
}

void NyGePolyline3dImpl::evaluate(double param, int numDeriv, NyGePoint3d* values,
                                  int& segment) const
{
  if (!values) return;
  const double tolP = nyGeDefaultTol.equalPoint();
  // A caller's knot vector may be shorter than the vertex list: only vertices with a knot have
  // a parameter.
  const int n = numVertices() < numKnots() ? numVertices() : numKnots();
  for (int i = 0; i <= numDeriv; ++i)
    values[i].set(0, 0, 0);
  segment = -1;
  if (numVertices() == 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  if (n <= 1)
  {
    const double k0 = n == 1 ? m_knotVector[0] : 0.0;
    if (param < -tolP || param > k0 + tolP) nyGeErrorFunc(eInvalidInput);
    values[0] = m_points[0];
    return;
  }
  if (param < -tolP && isDegenerateSpan(m_knotVector[1] - m_knotVector[0]))
    nyGeErrorFunc(eInvalidInput);
  double o = m_knotVector[0];
  for (int i = 1; i < n; ++i)
  {
    const double span = m_knotVector[i] - m_knotVector[i - 1];
    if (!isDegenerateSpan(span) && (o + span > param || i == n - 1))
    {
      const NyGeVector3d d = m_points[i] - m_points[i - 1];
      const double t = (param - o) / span;
      values[0].set(d.x * t + m_points[i - 1].x, d.y * t + m_points[i - 1].y,
                    d.z * t + m_points[i - 1].z);
      if (numDeriv > 0) values[1].set(d.x / span, d.y / span, d.z / span);
      segment = i - 1;
      return;
    }
    o += span;
  }
  // The last span is degenerate: the last vertex.
  if (param > o + tolP) nyGeErrorFunc(eInvalidInput);
  values[0] = m_points[n - 1];
  segment = n - 2;
}

double NyGePolyline3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                   const NyGeTol& tol) const
{
  const int n = numVertices();
  if (n < 2) throw NyError_InvalidIndex();
  // Over all segments, without clamping.
  NyGeLineSeg3dImpl seg;
  double best = DBL_MAX;
  int a = 0;
  NyGePoint3d c;
  for (int s = 0; s + 1 < n; ++s)
  {
    seg.set(m_points[s], m_points[s + 1]);
    const NyGePoint3d q = seg.closestPointTo(point, tol);
    const double d = point.distanceSqrdTo(q);
    if (d < best)
    {
      best = d;
      a = s;
      c = q;
    }
  }
  const double len = m_points[a + 1].distanceTo(m_points[a]);
  // A segment of zero length gives the parameter of its first vertex.
  const double f = len > 0.0 ? c.distanceTo(m_points[a]) / len : 0.0;
  return m_knotVector[a] + (m_knotVector[a + 1] - m_knotVector[a]) * f;
}

double NyGePolyline3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                   const NyGeInterval* range, const NyGeTol& tol) const
{
  const NyGeInterval r = range ? *range : m_interval;
  const int n = numVertices();
  int s0 = 0, s1 = n - 2;
  NyGePoint3d p0, p1, scratch[1];
  // The parts of the end segments outside the range are no candidates.
  const bool trim0 = r.isBoundedBelow(), trim1 = r.isBoundedAbove();
  if (trim0)
  {
    int s = 0;
    evaluate(r.lowerBound(), 0, scratch, s);
    p0 = scratch[0];
    if (range) s0 = s;
  }
  if (trim1)
  {
    int s = 0;
    evaluate(r.upperBound(), 0, scratch, s);
    p1 = scratch[0];
    if (range) s1 = s;
  }
  if (n < 2) throw NyError_InvalidIndex();
  if (s0 < 0) s0 = 0;
  if (s1 < 0) s1 = 0;
  // An upper bound in an earlier segment than the lower one: the segments between them.
  if (s1 < s0)
  {
    std::swap(s0, s1);
    std::swap(p0, p1);
  }
  NyGeLineSeg3dImpl seg;
  double best = DBL_MAX;
  int a = s0;
  NyGePoint3d c;
  for (int s = s0; s <= s1; ++s)
  {
    const NyGePoint3d from = (s == s0 && trim0) ? p0 : m_points[s];
    const NyGePoint3d to = (s == s1 && trim1) ? p1 : m_points[s + 1];
    seg.set(from, to);
    const NyGePoint3d q = seg.closestPointTo(point, tol);
    const double d = point.distanceSqrdTo(q);
    if (d < best)
    {
      best = d;
      a = s;
      c = q;
    }
  }
  const double len = m_points[a + 1].distanceTo(m_points[a]);
  const double f = len > 0.0 ? c.distanceTo(m_points[a]) / len : 0.0;
  double t = m_knotVector[a] + (m_knotVector[a + 1] - m_knotVector[a]) * f;
  if (r.isBoundedAbove() && t > r.upperBound()) t = r.upperBound();
  if (r.isBoundedBelow() && t < r.lowerBound()) t = r.lowerBound();
  return t;
}

NyGePoint3d NyGePolyline3dImpl::closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                               double* parameter, const NyGeInterval* range,
                                               const NyGeTol& tol) const
{
  const double t = paramOf(owner, point, range, tol);
  if (parameter) *parameter = t;
  return evalPoint(t);
}

bool NyGePolyline3dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  const double itol = m_interval.tolerance();
  if ((!m_interval.isBoundedBelow() || parameter >= m_interval.lowerBound() - itol) &&
      (!m_interval.isBoundedAbove() || parameter <= m_interval.upperBound() + itol))
    return true;
  if (m_points.isEmpty()) return false;
  const NyGePoint3d p = evalPoint(parameter);
  return p.isEqualTo(m_points[0], tol) || p.isEqualTo(m_points[m_points.length() - 1], tol);
}

double NyGePolyline3dImpl::length(double fromParam, double toParam, double tol) const
{
  if (fromParam > toParam + tol) nyGeErrorFunc(eInvalidInput);
  return toParam - fromParam;
}

double NyGePolyline3dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                         double) const
{
  return posParamDir ? datumParam + length : datumParam - length;
}

void NyGePolyline3dImpl::appendSamplePoints(double fromParam, double toParam, double,
                                            NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  const int n = numVertices() < numKnots() ? numVertices() : numKnots();
  auto add = [&](const NyGePoint3d& p, double t)
  {
    points.append(p);
    if (params) params->append(t);
  };
  if (n <= 1)
  {
    if (toParam >= 0.0) add(vertexAt(0), 0.0);
    return;
  }
  // The comparisons are exact: a parameter at an interior knot is claimed by both segments.
  double v = 0.0;
  for (int i = 0; i + 1 < n; ++i)
  {
    const double d = m_knotVector[i + 1] - m_knotVector[i];
    if (v <= fromParam && fromParam <= v + d)
      add(evalPoint(fromParam), fromParam);
    else if (fromParam <= v && v <= toParam)
      add(m_points[i], v);
    if (v < toParam && toParam < v + d) add(evalPoint(toParam), toParam);
    v += d;
  }
  if (toParam >= v) add(m_points[n - 1], v);
}

// ---------------------------------------------------------------------------------------------
// Shape over a range

void NyGePolyline3dImpl::rangePoints(double lower, double upper, NyGePoint3dArray& out) const
{
  const int n = numVertices();
  if (numKnots() == n && n > 0 && lower == m_knotVector[0] && upper == m_knotVector[n - 1])
  {
    out = m_points;
    return;
  }
  NyGePoint3d a[2], b[2];
  int s0 = -1, s1 = -1;
  evaluate(lower, 0, a, s0);
  evaluate(upper, 0, b, s1);
  out.append(a[0]);
  out.append(b[0]);
  for (int i = s0 + 1; i <= s1; ++i)
    out.append(m_points[i]);
}

NyGeExtents3d NyGePolyline3dImpl::getGeomExtents(const NyGeInterval& range,
                                                 const NyGeMatrix3d* transform) const
{
  return getGeomExtents(range, transform, true);
}

NyGeExtents3d NyGePolyline3dImpl::getGeomExtents(const NyGeInterval& range,
                                                 const NyGeMatrix3d* transform,
                                                 bool useRangeAsIs) const
{
  NyGeInterval r = range;
  if (!useRangeAsIs && !range.intersectWith(m_interval, r)) throw NyError(eInvalidInput);
  NyGeExtents3d ext;
  if (m_points.isEmpty()) return ext;
  NyGePoint3dArray points;
  if (r.isBounded())
    rangePoints(r.lowerBound(), r.upperBound(), points);
  else
    points = m_points;
  NyGeMatrix3d inv;
  if (transform) inv = transform->inverse();
  for (unsigned int i = 0; i < points.length(); ++i)
    ext.addPoint(transform ? inv * points[i] : points[i]);
  return ext;
}

NyGeBoundBlock3d NyGePolyline3dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  const NyGeExtents3d ext = getGeomExtents(range, nullptr, false);
  if (!ext.isValidExtents()) return NyGeBoundBlock3d();
  NyGeBoundBlock3d block(ext.minPoint(), ext.maxPoint());
  block.enlarge(1e-8);
  return block;
}

NyGeBoundBlock3d NyGePolyline3dImpl::boundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  NyGePoint3dArray points;
  if (!m_points.isEmpty()) rangePoints(range.lowerBound(), range.upperBound(), points);
  NyGeVector3d axes[3];
  if (!nyGePrincipalAxes(points.getPtr(), static_cast<int>(points.length()), axes))
    return orthoBoundBlock(range);
  NyGeBoundBlock3d block(points[0], axes[0] * 1e-30, axes[1] * 1e-30, axes[2] * 1e-30);
  for (unsigned int i = 1; i < points.length(); ++i)
    block.extend(points[i]);
  block.enlarge(1e-8);
  return block;
}

bool NyGePolyline3dImpl::isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const
{
  const int n = numVertices();
  if (n == 0) throw NyError_InvalidIndex();
  int a = 0;
  for (int i = n - 1; i >= 1; --i)
    if (!m_points[i].isEqualTo(m_points[0], nyGeDefaultTol))
    {
      a = i;
      break;
    }
  line.set(m_points[0], m_points[a]);
  if (n <= 2) return true;
  // The last vertex is either v[a] or equal to v[0]: it needs no test.
  for (int i = 1; i <= n - 2; ++i)
    if (!line.NyGeLinearEnt3dImpl::isOn(m_points[i], tol)) return false;
  return true;
}

bool NyGePolyline3dImpl::isPlanar(NyGePlane& plane, const NyGeTol& tol) const
{
  const int n = numVertices();
  if (n == 0) return false;
  // The longest prefix sum of the cross products of consecutive edges.
  NyGeVector3d sum(0, 0, 0), normal(0, 0, 0);
  for (int i = 1; i <= n - 2; ++i)
  {
    const NyGeVector3d e1 = m_points[i] - m_points[i - 1], e2 = m_points[i + 1] - m_points[i];
    sum += e1.crossProduct(e2);
    if (sum.lengthSqrd() > normal.lengthSqrd()) normal = sum;
  }
  NyGe::ErrorCondition status;
  normal.normalizeWithStatus(tol, status);
  if (status == NyGe::kOk)
  {
    plane.set(m_points[0], normal);
    for (int i = 1; i < n; ++i)
      if (!plane.isOn(m_points[i], tol)) return false;
    return true;
  }
  // Collinear or coincident vertices lie in many planes: one that holds the line.
  for (int i = 1; i < n; ++i)
    if (!m_points[i].isEqualTo(m_points[0], tol))
    {
      plane.set(m_points[0], (m_points[i] - m_points[0]).perpVector());
      return true;
    }
  plane.set(m_points[0], NyGeVector3d(0, 0, 1));
  return true;
}

double NyGePolyline3dImpl::polygonArea(const NyGePoint3dArray& points)
{
  const unsigned int m = points.length();
  if (m == 0) throw NyError_InvalidIndex();
  if (m <= 2) return 0.0;
  NyGeVector3d sum(0, 0, 0);
  for (unsigned int i = 2; i < m; ++i)
    sum += (points[i - 1] - points[0]).crossProduct(points[i] - points[0]);
  return 0.5 * sum.length();
}

bool NyGePolyline3dImpl::area(const NyGeCurve3d&, double startParam, double endParam, double& value,
                              const NyGeTol& tol) const
{
  NyGePlane plane;
  if (!isPlanar(plane, tol)) return false;
  if (startParam == endParam || (startParam == 0.0 && endParam == m_interval.upperBound()))
  {
    value = polygonArea(m_points);
    return true;
  }
  NyGePoint3d a[2], b[2];
  int s0 = -1, s1 = -1;
  evaluate(startParam, 0, a, s0);
  evaluate(endParam, 0, b, s1);
  NyGePoint3dArray polygon;
  polygon.append(a[0]);
  for (int i = s0 + 1; i <= s1; ++i)
    polygon.append(m_points[i]);
  polygon.append(b[0]);
  value = polygonArea(polygon);
  return true;
}

void NyGePolyline3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                        NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  const int n = numVertices() < numKnots() ? numVertices() : numKnots();
  if (parameter <= 0.0)
  {
    piece2 = new NyGePolyline3d(m_points);
    return;
  }
  if (n <= 1)
  {
    piece1 = new NyGePolyline3d(m_points);
    return;
  }
  NyGePoint3dArray first, second;
  first.append(m_points[0]);
  double v = 0.0;
  int chosen = -1;
  for (int i = 1; i < n; ++i)
  {
    const double d = m_knotVector[i] - m_knotVector[i - 1];
    if (!isDegenerateSpan(d) &&
        (parameter < v + d || (i == n - 1 && isDegenerateSpan(v + d - parameter))))
    {
      chosen = i;
      break;
    }
    first.append(m_points[i]);
    v += d;
  }
  if (chosen < 0)
  {
    piece1 = new NyGePolyline3d(m_points);
    return;
  }
  const int i = chosen;
  const double x = parameter - v, d = m_knotVector[i] - m_knotVector[i - 1];
  int secondFrom = i;
  if (isDegenerateSpan(x))
    second.append(m_points[i - 1]);
  else if (isDegenerateSpan(x - d))
  {
    first.append(m_points[i]);
    second.append(m_points[i]);
    secondFrom = i + 1;
  }
  else
  {
    NyGeVector3d u = m_points[i] - m_points[i - 1];
    u.normalize(nyGeDefaultTol);
    const NyGePoint3d p = m_points[i - 1] + u * x;
    first.append(p);
    second.append(p);
  }
  for (int k = secondFrom; k < numVertices(); ++k)
    second.append(m_points[k]);
  if (first.length() >= 2) piece1 = new NyGePolyline3d(first);
  if (second.length() >= 2) piece2 = new NyGePolyline3d(second);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGePolyline3d::NyGePolyline3d() : NyGeSplineEnt3d(new NyGePolyline3dImpl()) {}
NyGePolyline3d::NyGePolyline3d(const NyGePolyline3d& other)
    : NyGeSplineEnt3d(new NyGePolyline3dImpl(*other.polylineImpl()))
{
}
NyGePolyline3d::NyGePolyline3d(int count, const NyGePoint3d* points)
    : NyGeSplineEnt3d(new NyGePolyline3dImpl(count, points))
{
}
NyGePolyline3d::NyGePolyline3d(const NyGeCurve3d& curve, double approxEps)
    : NyGeSplineEnt3d(new NyGePolyline3dImpl(curve, approxEps))
{
}
NyGePolyline3d::NyGePolyline3d(const NyGePoint3dArray& points)
    : NyGeSplineEnt3d(new NyGePolyline3dImpl(points))
{
}
NyGePolyline3d::NyGePolyline3d(const NyGeKnotVector& knots, const NyGePoint3dArray& points)
    : NyGeSplineEnt3d(new NyGePolyline3dImpl(knots, points))
{
}

NyGePolyline3d& NyGePolyline3d::operator=(const NyGeCurve3d& other)
{
  if (type() == NyGe::kPolyline3d && other.type() == NyGe::kPolyline3d)
    *polylineImpl() = *static_cast<const NyGePolyline3dImpl*>(other.impl());
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGePoint3d NyGePolyline3d::evalPointAndSegment(double parameter, int& segment) const
{
  NyGePoint3d p[1];
  polylineImpl()->evaluate(parameter, 0, p, segment);
  return p[0];
}
