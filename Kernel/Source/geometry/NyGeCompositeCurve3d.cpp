// NyGeCompositeCurve3d: the 3D composite curve: measuring the chain, mapping between composite
// and component parameters, evaluation with arc-length derivatives, closest points, extents,
// sampling, splitting, projection and conversion to 2D.
#include "NyGeCompositeCurve3d.h"

#include "NyError.h"
#include "NyGeCompositeCurve2d.h"
#include "NyGeLineSeg3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGePointOnCurve3d.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

NY_GE_DEFINE_HEAP(NyGeCompositeCurve3dImpl)

namespace
{
const double kEqualPoint = 1e-10;

// A stretch of one component: its index and the component's own parameters.
struct Piece
{
  int index;
  double from, to;
};
} // namespace

NyGeCompositeCurve3dImpl::NyGeCompositeCurve3dImpl()
{
  m_curves.append(NySharedPtr<NyGeCurve3d>(
      new NyGeLineSeg3d(NyGePoint3d(0, 0, 0), NyGePoint3d(0, 0, 0) + NyGeVector3d::unitX)));
  updateLengths();
}

NyGeCompositeCurve3dImpl::NyGeCompositeCurve3dImpl(const NyGeCurve3dPtrArray& curves)
    : m_curves(curves)
{
  updateLengths();
}

NyGeCompositeCurve3dImpl::NyGeCompositeCurve3dImpl(const NyGeCurve3d* const* curves, int count)
{
  setCurveList(curves, count);
}

NyGeCompositeCurve3dImpl::NyGeCompositeCurve3dImpl(const NyGeCompositeCurve3dImpl& other)
    : NyGeCurve3dImpl(other)
{
  copyComponentsFrom(other);
}

NyGeCompositeCurve3dImpl& NyGeCompositeCurve3dImpl::operator=(const NyGeCompositeCurve3dImpl& other)
{
  if (this != &other) copyComponentsFrom(other);
  return *this;
}

void NyGeCompositeCurve3dImpl::copyComponentsFrom(const NyGeCompositeCurve3dImpl& other)
{
  NyGeCurve3dPtrArray copies;
  for (unsigned int i = 0; i < other.m_curves.length(); ++i)
  {
    const NyGeCurve3d* c = other.m_curves[i].get();
    copies.append(NySharedPtr<NyGeCurve3d>(c ? static_cast<NyGeCurve3d*>(c->copy()) : nullptr));
  }
  m_curves = copies;
  m_lengths = other.m_lengths;
  m_intervals = other.m_intervals;
  m_interval = other.m_interval;
}

bool NyGeCompositeCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCompositeCrv3d || NyGeCurve3dImpl::isKindOf(kind);
}

// ---------------------------------------------------------------------------------------------
// The chain and its parameters

double NyGeCompositeCurve3dImpl::updateLengths()
{
  m_lengths.setLogicalLength(m_curves.length());
  m_intervals.setLogicalLength(m_curves.length());
  unsigned int i = 0;
  while (i < m_curves.length())
  {
    const NyGeCurve3d* c = m_curves[i].get();
    if (!c)
    {
      // A missing component has no parameters: reported and dropped.
      nyGeErrorFunc(eInvalidInput);
      m_curves.removeAt(i);
      m_lengths.removeAt(i);
      m_intervals.removeAt(i);
      continue;
    }
    NyGeInterval r;
    c->getInterval(r);
    m_intervals[i] = r;
    if (!r.isBounded()) nyGeErrorFunc(eInvalidInput);
    const double len = r.isBounded() ? c->length(r.lowerBound(), r.upperBound(), kEqualPoint) : 0.0;
    m_lengths[i] = len;
    const NyGe::EntityKind kind = c->type();
    if (len >= -1e-10 && len <= 1e-10 &&
        (kind == NyGe::kLineSeg3d || kind == NyGe::kCircArc3d || kind == NyGe::kEllipArc3d))
    {
      m_curves.removeAt(i);
      m_lengths.removeAt(i);
      m_intervals.removeAt(i);
      continue;
    }
    ++i;
  }
  double total = 0.0;
  for (unsigned int k = 0; k < m_lengths.length(); ++k)
    total += m_lengths[k];
  m_interval.set(0.0, total);
  return total;
}

double NyGeCompositeCurve3dImpl::startOf(int index) const
{
  double s = 0.0;
  for (int k = 0; k < index; ++k)
    s += m_lengths[k];
  return s;
}

double NyGeCompositeCurve3dImpl::toLocalParam(double x, int& componentIndex) const
{
  const int n = static_cast<int>(m_lengths.length());
  if (n == 0)
  {
    componentIndex = -1;
    return 0.0;
  }
  if (x == 0.0)
  {
    componentIndex = 0;
    return m_intervals[0].lowerBound();
  }
  const double total = startOf(n);
  NyGePoint3d first(0, 0, 0), last(0, 0, 0);
  m_curves[0]->hasStartPoint(first);
  m_curves[n - 1]->hasEndPoint(last);
  if (first.isEqualTo(last, NyGeTol(1e-5, 1e-5)))
  {
    // A closed chain wraps; one of no length has nothing to wrap by.
    if (total > 0.0)
    {
      if (x < 0.0) x += total * std::ceil(-x / total);
      if (x > total) x -= total * std::ceil((x - total) / total);
    }
    else
      nyGeErrorFunc(eInvalidInput);
  }
  double s = 0.0;
  for (int i = 0; i < n; ++i)
  {
    const double e = s + m_lengths[i];
    const double limit = i == n - 1 ? e + kEqualPoint : e;
    if (x <= limit)
    {
      int j = i;
      // Only a negative parameter on an open chain lands on a component of no length.
      while (m_lengths[j] == 0.0 && j + 1 < n)
        ++j;
      componentIndex = j;
      if (x == e && j == i) return m_intervals[i].upperBound();
      return m_curves[j]->paramAtLength(m_intervals[j].lowerBound(), x - s, true, kEqualPoint);
    }
    s = e;
  }
  componentIndex = n - 1;
  const double start = s - m_lengths[n - 1];
  return m_curves[n - 1]->paramAtLength(m_intervals[n - 1].lowerBound(), x - start, true,
                                        kEqualPoint);
}

double NyGeCompositeCurve3dImpl::toGlobalParam(int componentIndex, double localParam) const
{
  if (componentIndex < 0 || componentIndex >= static_cast<int>(m_curves.length()))
  {
    nyGeErrorFunc(eInvalidInput);
    throw NyError_InvalidIndex();
  }
  return startOf(componentIndex) +
         m_curves[componentIndex]->length(m_intervals[componentIndex].lowerBound(), localParam,
                                          kEqualPoint);
}

NyGeCompositeCurve3dImpl& NyGeCompositeCurve3dImpl::setCurveList(const NyGeCurve3dPtrArray& curves)
{
  m_curves = curves;
  updateLengths();
  return *this;
}

NyGeCompositeCurve3dImpl& NyGeCompositeCurve3dImpl::setCurveList(const NyGeCurve3d* const* curves,
                                                                 int count)
{
  NyGeCurve3dPtrArray copies;
  for (int i = 0; i < count; ++i)
    copies.append(NySharedPtr<NyGeCurve3d>(curves[i] ? static_cast<NyGeCurve3d*>(curves[i]->copy())
                                                     : nullptr));
  m_curves = copies;
  updateLengths();
  return *this;
}

NyGeCurve3dImpl& NyGeCompositeCurve3dImpl::setInterval()
{
  m_interval.set(0.0, startOf(static_cast<int>(m_lengths.length())));
  return *this;
}

bool NyGeCompositeCurve3dImpl::setInterval(const NyGeInterval& range)
{
  if (!range.isBounded()) return false;
  m_interval = range;
  return true;
}

NyGeEntity3dImpl& NyGeCompositeCurve3dImpl::transformBy(const NyGeMatrix3d& m)
{
  for (unsigned int i = 0; i < m_curves.length(); ++i)
    if (m_curves[i]) m_curves[i]->transformBy(m);
  updateLengths();
  return *this;
}

NyGeCurve3dImpl& NyGeCompositeCurve3dImpl::reverseParam()
{
  m_curves.reverse();
  for (unsigned int i = 0; i < m_curves.length(); ++i)
    if (m_curves[i]) m_curves[i]->reverseParam();
  updateLengths();
  return *this;
}

bool NyGeCompositeCurve3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeCompositeCurve3dImpl* o = static_cast<const NyGeCompositeCurve3dImpl*>(other);
  if (m_curves.length() != o->m_curves.length()) return false;
  for (unsigned int i = 0; i < m_curves.length(); ++i)
    if (!m_curves[i]->isEqualTo(*o->m_curves[i], tol)) return false;
  const double e = tol.equalPoint();
  if (m_lengths.length() != o->m_lengths.length() ||
      m_intervals.length() != o->m_intervals.length())
    return false;
  for (unsigned int i = 0; i < m_lengths.length(); ++i)
    if (std::fabs(m_lengths[i] - o->m_lengths[i]) > e) return false;
  for (unsigned int i = 0; i < m_intervals.length(); ++i)
    if (std::fabs(m_intervals[i].lowerBound() - o->m_intervals[i].lowerBound()) > e ||
        std::fabs(m_intervals[i].upperBound() - o->m_intervals[i].upperBound()) > e)
      return false;
  return std::fabs(m_interval.lowerBound() - o->m_interval.lowerBound()) <= e &&
         std::fabs(m_interval.upperBound() - o->m_interval.upperBound()) <= e;
}

// ---------------------------------------------------------------------------------------------
// Points

double NyGeCompositeCurve3dImpl::length(double fromParam, double toParam, double) const
{
  return toParam - fromParam;
}

double NyGeCompositeCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                               double) const
{
  return posParamDir ? datumParam + length : datumParam - length;
}

void NyGeCompositeCurve3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (numDeriv > 2) throw NyError(eNotImplementedYet);
  if (!values) return;
  int i = -1;
  const double t = toLocalParam(parameter, i);
  if (i < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  const NyGeCurve3d& c = *m_curves[i];
  if (c.type() == NyGe::kExternalCurve3d)
  {
    NyGeVector3dArray d;
    values[0] = c.evalPoint(t, numDeriv, d);
    for (int k = 1; k <= numDeriv; ++k)
    {
      if (static_cast<unsigned int>(k) > d.length()) throw NyError_InvalidIndex();
      values[k].set(d[k - 1].x, d[k - 1].y, d[k - 1].z);
    }
  }
  else
    c.curveImpl()->evaluate(numDeriv, values, t);
  if (numDeriv < 1) return;
  // Derivatives with respect to arc length: the unit tangent and the curvature vector.
  NyGeVector3d d1 = values[1].asVector();
  const double len = d1.normalizeGetLength(1e-300);
  values[1].set(d1.x, d1.y, d1.z);
  if (numDeriv < 2) return;
  if (len == 0.0)
  {
    // A point of zero speed (a component of no length) has no arc-length derivatives.
    values[2].set(0, 0, 0);
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  const NyGeVector3d d2 = values[2].asVector();
  const NyGeVector3d k = (d2 - d1 * d1.dotProduct(d2)) / (len * len);
  values[2].set(k.x, k.y, k.z);
}

bool NyGeCompositeCurve3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  if (m_curves.isEmpty())
  {
    start.set(0, 0, 0);
    return true;
  }
  if (m_interval.lowerBound() == 0.0) return m_curves[0]->hasStartPoint(start);
  start = evalPoint(m_interval.lowerBound());
  return true;
}

bool NyGeCompositeCurve3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  if (m_curves.isEmpty())
  {
    end.set(0, 0, 0);
    return true;
  }
  end = evalPoint(m_interval.upperBound());
  return true;
}

NyGePoint3d NyGeCompositeCurve3dImpl::closestPointTo(const NyGeCurve3d&, const NyGePoint3d& point,
                                                     const NyGeTol& tol) const
{
  NyGePoint3d result(0, 0, 0);
  double best = std::numeric_limits<double>::infinity();
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    const NyGePoint3d q = m_curves[i]->closestPointTo(point, tol);
    const double d = q.distanceTo(point);
    if (best > d)
    {
      best = d;
      result = q;
    }
  }
  return result;
}

NyGePoint3d NyGeCompositeCurve3dImpl::closestPointTo(const NyGeCurve3d&, const NyGePoint3d& point,
                                                     double* parameter, const NyGeInterval* range,
                                                     const NyGeTol& tol) const
{
  const int n = static_cast<int>(m_curves.length());
  if (parameter) *parameter = 0.0;
  if (n == 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return NyGePoint3d(0, 0, 0);
  }
  int first = 0, last = n - 1;
  bool haveA = false, haveB = false;
  double a = 0.0, b = 0.0;
  const double total = startOf(n);
  if (range && range->lowerBound() > 0)
  {
    a = toLocalParam(range->lowerBound(), first);
    haveA = true;
  }
  if (range && range->upperBound() < total)
  {
    b = toLocalParam(range->upperBound(), last);
    haveB = true;
  }
  NyGePoint3d result(0, 0, 0);
  double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
  int bestIndex = -1;
  for (int i = first; i <= last; ++i)
  {
    NyGeInterval search = m_intervals[i];
    if (i == first && haveA) search.setLower(a);
    if (i == last && haveB) search.setUpper(b);
    // The caller's point tolerance in the component's own parameter.
    const NyGeInterval& own = m_intervals[i];
    const double span = own.isBounded() ? own.upperBound() - own.lowerBound() : -1.0;
    search.setTolerance(m_lengths[i] > 0.0 ? span * tol.equalPoint() / m_lengths[i]
                                           : tol.equalPoint());
    double local = 0.0;
    const NyGePoint3d q = m_curves[i]->closestPointTo(point, &local, &search, tol);
    const double d = q.distanceSqrdTo(point);
    if (best > d)
    {
      best = d;
      result = q;
      bestIndex = i;
      bestParam = local;
    }
  }
  if (bestIndex < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return result;
  }
  if (parameter) *parameter = toGlobalParam(bestIndex, bestParam);
  return result;
}

void NyGeCompositeCurve3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                                 NyGePointOnCurve3d& pointOnThis,
                                                 NyGePointOnCurve3d& pointOnOther,
                                                 const NyGeTol& tol) const
{
  pointOnThis.setCurve(owner);
  double best = 1e300, bestParam = 0.0;
  int index = -1;
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    NyGePointOnCurve3d r1, r2;
    m_curves[i]->getClosestPointTo(other, r1, r2, tol);
    const double d = r1.point().distanceSqrdTo(r2.point());
    if (d < best)
    {
      best = d;
      bestParam = r1.parameter();
      pointOnOther = r2;
      index = static_cast<int>(i);
    }
  }
  if (index >= 0) pointOnThis.setParameter(toGlobalParam(index, bestParam));
}

double NyGeCompositeCurve3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                         const NyGeTol& tol) const
{
  if (m_curves.isEmpty())
  {
    nyGeErrorFunc(eInvalidInput);
    return 0.0;
  }
  double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
  int index = 0;
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    double t = m_curves[i]->paramOf(point, tol);
    const NyGeInterval& r = m_intervals[i];
    if (r.isBoundedAbove() && t > r.upperBound()) t = r.upperBound();
    if (r.isBoundedBelow() && t < r.lowerBound()) t = r.lowerBound();
    const double d = m_curves[i]->evalPoint(t).distanceTo(point);
    if (best > d)
    {
      best = d;
      index = static_cast<int>(i);
      bestParam = t;
    }
  }
  return toGlobalParam(index, bestParam);
}

bool NyGeCompositeCurve3dImpl::isOn(const NyGeCurve3d&, const NyGePoint3d& point, double& parameter,
                                    const NyGeTol& tol) const
{
  parameter = 0.0;
  double s = 0.0;
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    if (m_curves[i]->isOn(point, parameter, tol))
    {
      parameter = s + m_curves[i]->length(m_intervals[i].lowerBound(), parameter, kEqualPoint);
      return true;
    }
    s += m_lengths[i];
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Ranges

namespace
{
// The component stretches of [a, b]; a range that wraps on a closed chain (the end in an
// earlier component than the start) runs on through the end of the chain.
std::vector<Piece> piecesOf(const NyGeCompositeCurve3dImpl& c, double a, double b)
{
  std::vector<Piece> out;
  int i1 = -1, i2 = -1;
  const double t1 = c.toLocalParam(a, i1), t2 = c.toLocalParam(b, i2);
  if (i1 < 0 || i2 < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    if (i1 < 0 || i2 < 0) throw NyError_InvalidIndex();
  }
  if (i1 == i2)
  {
    out.push_back({i1, t1, t2});
    return out;
  }
  const int n = static_cast<int>(c.m_curves.length());
  out.push_back({i1, t1, c.m_intervals[i1].upperBound()});
  const int stop = i2 > i1 ? i2 : n;
  for (int i = i1 + 1; i < stop; ++i)
    out.push_back({i, c.m_intervals[i].lowerBound(), c.m_intervals[i].upperBound()});
  if (i2 < i1)
    for (int i = 0; i < i2; ++i)
      out.push_back({i, c.m_intervals[i].lowerBound(), c.m_intervals[i].upperBound()});
  out.push_back({i2, c.m_intervals[i2].lowerBound(), t2});
  return out;
}
} // namespace

NyGeExtents3d NyGeCompositeCurve3dImpl::getGeomExtents(const NyGeInterval& range,
                                                       const NyGeMatrix3d* transform) const
{
  NyGeExtents3d result;
  NyGeInterval r;
  if (!m_interval.intersectWith(range, r) || !r.isBounded() || r.lowerBound() > r.upperBound())
  {
    nyGeErrorFunc(eInvalidInput);
    r = m_interval;
  }
  const std::vector<Piece> pieces = piecesOf(*this, r.lowerBound(), r.upperBound());
  for (const Piece& p : pieces)
  {
    const NyGeExtents3d e =
        m_curves[p.index]->getGeomExtents(NyGeInterval(p.from, p.to), transform);
    if (!result.isValidExtents())
      result = e;
    else if (e.isValidExtents())
      result.addExt(e);
  }
  return result;
}

void NyGeCompositeCurve3dImpl::appendSamplePoints(double fromParam, double toParam,
                                                  double approxEps, NyGePoint3dArray& points,
                                                  NyGeDoubleArray* params) const
{
  const unsigned int n0 = points.length();
  std::vector<Piece> pieces;
  int i1 = -1, i2 = -1;
  double t1 = toLocalParam(fromParam, i1), t2 = toLocalParam(toParam, i2);
  if (i1 < 0 || i2 < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    throw NyError_InvalidIndex();
  }
  if (i1 == i2)
  {
    if (t2 >= t1) pieces.push_back({i1, t1, t2});
  }
  else
    pieces = piecesOf(*this, fromParam, toParam);
  for (const Piece& p : pieces)
  {
    const unsigned int before = params ? params->length() : 0;
    if (params)
      m_curves[p.index]->appendSamplePoints(p.from, p.to, approxEps, points, params);
    else
    {
      NyGeDoubleArray local;
      m_curves[p.index]->appendSamplePoints(p.from, p.to, approxEps, points, &local);
    }
    if (params)
      for (unsigned int k = before; k < params->length(); ++k)
        (*params)[k] = toGlobalParam(p.index, (*params)[k]);
  }
  // The shared end points of neighbouring components appear twice: the later copy goes.
  if (points.length() < n0 + 2) return;
  for (unsigned int k = points.length() - 1; k > n0; --k)
    if (points[k].isEqualTo(points[k - 1], nyGeDefaultTol))
    {
      points.removeAt(k);
      if (params)
      {
        if (k >= params->length()) throw NyError_InvalidIndex();
        params->removeAt(k);
      }
    }
}

void NyGeCompositeCurve3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                              NyGeCurve3d*& piece2) const
{
  piece1 = piece2 = nullptr;
  const NyGeInterval& r = m_interval;
  if ((r.isBoundedBelow() && parameter < r.lowerBound() - r.tolerance()) ||
      (r.isBoundedAbove() && parameter > r.upperBound() + r.tolerance()))
    return;
  NyGeCompositeCurve3dImpl* a = new NyGeCompositeCurve3dImpl(*this);
  a->m_interval = NyGeInterval(r.lowerBound(), parameter);
  piece1 = new NyGeCompositeCurve3d();
  piece1->replaceImpl(a);
  NyGeCompositeCurve3dImpl* b = new NyGeCompositeCurve3dImpl(*this);
  b->m_interval = NyGeInterval(parameter, r.upperBound());
  piece2 = new NyGeCompositeCurve3d();
  piece2->replaceImpl(b);
}

NyGeEntity3d* NyGeCompositeCurve3dImpl::project(const NyGePlane& plane,
                                                const NyGeVector3d& direction,
                                                const NyGeTol& tol) const
{
  if (m_curves.isEmpty()) return nullptr;
  NyGeCurve3dPtrArray images;
  std::unique_ptr<NyGeEntity3d> point;
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    NyGeEntity3d* e = m_curves[i]->project(plane, direction, tol);
    if (!e)
    {
      // A component without a projection of its own: the whole chain as a NURBS curve.
      NyGeCompositeCurve3d copy;
      copy.replaceImpl(new NyGeCompositeCurve3dImpl(*this));
      std::unique_ptr<NyGeNurbCurve3d> nurbs(NyGeNurbCurve3d::convertFrom(copy, tol, true));
      return nurbs ? nurbs->project(plane, direction, tol) : nullptr;
    }
    if (e->isKindOf(NyGe::kCurve3d))
    {
      point.reset();
      images.append(NySharedPtr<NyGeCurve3d>(static_cast<NyGeCurve3d*>(e)));
    }
    else if (e->isKindOf(NyGe::kPointEnt3d))
      point.reset(e);
    else
    {
      delete e;
      nyGeErrorFunc(eGeneralModelingFailure);
      return nullptr;
    }
  }
  if (images.isEmpty()) return point.release();
  return new NyGeCompositeCurve3d(images);
}

NyGeCurve2dImpl* NyGeCompositeCurve3dImpl::convertTo2d(const NyGeCurve3d&, bool flag,
                                                       const NyGeTol& tol) const
{
  NyGeCurve2dPtrArray flat;
  for (unsigned int i = 0; i < m_curves.length(); ++i)
  {
    NyGeCurve2dImpl* c = m_curves[i]->curveImpl()->convertTo2d(*m_curves[i], flag, tol);
    // A component without a 2D form leaves the chain without one.
    if (!c) return nullptr;
    flat.append(NySharedPtr<NyGeCurve2d>(new NyGeCurve2d(c)));
  }
  NyGeCompositeCurve2dImpl* result = new NyGeCompositeCurve2dImpl(flat);
  result->setInterval(m_interval);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeCompositeCurve3d::NyGeCompositeCurve3d() : NyGeCurve3d(new NyGeCompositeCurve3dImpl()) {}
NyGeCompositeCurve3d::NyGeCompositeCurve3d(const NyGeCompositeCurve3d& other)
    : NyGeCurve3d(new NyGeCompositeCurve3dImpl(*other.compositeImpl()))
{
}
NyGeCompositeCurve3d::NyGeCompositeCurve3d(const NyGeCurve3d* const* curves, int count)
    : NyGeCurve3d(new NyGeCompositeCurve3dImpl(curves, count))
{
}
NyGeCompositeCurve3d::NyGeCompositeCurve3d(const NyGeCurve3dPtrArray& curves)
    : NyGeCurve3d(new NyGeCompositeCurve3dImpl(curves))
{
}

NyGeCompositeCurve3d& NyGeCompositeCurve3d::operator=(const NyGeCompositeCurve3d& other)
{
  if (type() == NyGe::kCompositeCrv3d && other.type() == NyGe::kCompositeCrv3d)
    *compositeImpl() = *other.compositeImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeCompositeCurve3d& NyGeCompositeCurve3d::setCurveList(const NyGeCurve3dPtrArray& curves)
{
  compositeImpl()->setCurveList(curves);
  return *this;
}

NyGeCompositeCurve3d& NyGeCompositeCurve3d::setCurveList(const NyGeCurve3d* const* curves,
                                                         int count)
{
  compositeImpl()->setCurveList(curves, count);
  return *this;
}
