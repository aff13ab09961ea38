// NyGeCompositeCurve2d: the arc-length parameterisation of 2D composite curves, the queries
// and edits that go component by component, and their 3D form.
#include "NyGeCompositeCurve2d.h"

#include "NyError.h"
#include "NyGeCompositeCurve3d.h"
#include "NyGeLine2d.h"
#include "NyGePointOnCurve2d.h"

#include <cfloat>
#include <cmath>

NY_GE_DEFINE_HEAP(NyGeCompositeCurve2dImpl)

namespace
{
double defaultPointTol()
{
  return nyGeDefaultTol.equalPoint();
}
} // namespace

NyGeCompositeCurve2dImpl::NyGeCompositeCurve2dImpl()
{
  m_curveList.append(
      NySharedPtr<NyGeCurve2d>(new NyGeLineSeg2d(NyGePoint2d(0, 0), NyGePoint2d(1, 0))));
  updateParams();
}

NyGeCompositeCurve2dImpl::NyGeCompositeCurve2dImpl(const NyGeCurve2dPtrArray& curves)
    : m_curveList(curves)
{
  updateParams();
}

NyGeCompositeCurve2dImpl::NyGeCompositeCurve2dImpl(const NyGeCompositeCurve2dImpl& other)
    : NyGeCurve2dImpl(other)
{
  *this = other;
}

NyGeCompositeCurve2dImpl& NyGeCompositeCurve2dImpl::operator=(const NyGeCompositeCurve2dImpl& other)
{
  if (this == &other) return *this;
  NyGeCurve2dPtrArray copies;
  for (unsigned int i = 0; i < other.m_curveList.length(); ++i)
  {
    const NyGeCurve2d* c = other.m_curveList[i].get();
    copies.append(NySharedPtr<NyGeCurve2d>(
        c ? static_cast<NyGeCurve2d*>(static_cast<const NyGeEntity2d*>(c)->copy()) : nullptr));
  }
  m_curveList = copies;
  m_curveLengths = other.m_curveLengths;
  m_curveIntervals = other.m_curveIntervals;
  m_interval = other.m_interval;
  return *this;
}

bool NyGeCompositeCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCompositeCrv2d || NyGeCurve2dImpl::isKindOf(kind);
}

double NyGeCompositeCurve2dImpl::updateParams()
{
  m_curveLengths.resize(m_curveList.length(), 0.0);
  m_curveIntervals.resize(m_curveList.length(), NyGeInterval());
  for (unsigned int i = 0; i < m_curveList.length();)
  {
    const NyGeCurve2d& c = *m_curveList[i];
    NyGeInterval range;
    c.getInterval(range);
    m_curveIntervals[i] = range;
    if (!range.isBounded()) nyGeErrorFunc(eInvalidInput);
    const double len = c.length(range.lowerBound(), range.upperBound(), defaultPointTol());
    m_curveLengths[i] = len;
    const NyGe::EntityKind kind = c.type();
    if (len >= -1e-10 && len <= 1e-10 &&
        (kind == NyGe::kLineSeg2d || kind == NyGe::kCircArc2d || kind == NyGe::kEllipArc2d))
    {
      m_curveList.removeAt(i);
      m_curveLengths.removeAt(i);
      m_curveIntervals.removeAt(i);
      continue;
    }
    ++i;
  }
  double total = 0.0;
  for (unsigned int i = 0; i < m_curveLengths.length(); ++i)
    total += m_curveLengths[i];
  m_interval.set(0.0, total);
  return total;
}

double NyGeCompositeCurve2dImpl::lengthBefore(int index) const
{
  double a = 0.0;
  for (int i = 0; i < index; ++i)
    a += m_curveLengths[static_cast<unsigned int>(i)];
  return a;
}

NyGeCompositeCurve2dImpl& NyGeCompositeCurve2dImpl::setCurveList(const NyGeCurve2dPtrArray& curves)
{
  m_curveList = curves;
  updateParams();
  return *this;
}

NyGeCompositeCurve2dImpl& NyGeCompositeCurve2dImpl::setCurveList(const NyGeCurve2d* curves,
                                                                 int count)
{
  m_curveList.resize(count > 0 ? static_cast<unsigned int>(count) : 0u);
  for (int i = 0; i < count; ++i)
    m_curveList[static_cast<unsigned int>(i)] = NySharedPtr<NyGeCurve2d>(
        static_cast<NyGeCurve2d*>(static_cast<const NyGeEntity2d&>(curves[i]).copy()));
  updateParams();
  return *this;
}

double NyGeCompositeCurve2dImpl::globalToLocalParam(double param, int& index) const
{
  const unsigned int n = m_curveList.length();
  if (n == 0)
  {
    index = -1;
    return 0.0;
  }
  if (param == 0.0)
  {
    index = 0;
    return m_curveIntervals[0].lowerBound();
  }
  // A closed composite wraps around by its total length.
  NyGePoint2d start, end;
  const NyGeTol closure(1e-5, 1e-5);
  if (m_curveList[0]->hasStartPoint(start) && m_curveList[n - 1]->hasEndPoint(end) &&
      start.isEqualTo(end, closure))
  {
    double total = 0.0;
    for (unsigned int i = 0; i < n; ++i)
      total += m_curveLengths[i];
    // A zero or non-finite total, or a non-finite parameter, cannot wrap.
    if (total > 0.0 && std::isfinite(total) && std::isfinite(param))
    {
      // Whole turns at once; a parameter on a multiple of the total stays at the end.
      if (param < 0.0 || param > total)
      {
        const bool positive = param > 0.0;
        param = std::fmod(param, total);
        if (param < 0.0) param += total;
        if (param == 0.0 && positive) param = total;
      }
    }
  }
  double a = 0.0;
  for (unsigned int i = 0; i < n; ++i)
  {
    const double d = a + m_curveLengths[i];
    const bool last = i + 1 == n;
    if (param <= d || (last && param <= d + defaultPointTol()))
    {
      unsigned int j = i;
      while (m_curveLengths[j] == 0.0 && j + 1 < n)
        ++j;
      index = static_cast<int>(j);
      if (param == d) return m_curveIntervals[j].upperBound();
      return m_curveList[j]->paramAtLength(m_curveIntervals[j].lowerBound(), param - a, true,
                                           defaultPointTol());
    }
    a = d;
  }
  // Past the end: an extrapolation along the last component.
  index = static_cast<int>(n - 1);
  a -= m_curveLengths[n - 1];
  return m_curveList[n - 1]->paramAtLength(m_curveIntervals[n - 1].lowerBound(), param - a, true,
                                           defaultPointTol());
}

double NyGeCompositeCurve2dImpl::localToGlobalParam(int index, double localParam) const
{
  if (index < 0 || static_cast<unsigned int>(index) >= m_curveList.length())
  {
    nyGeErrorFunc(eInvalidInput);
    throw NyError_InvalidIndex();
  }
  const unsigned int i = static_cast<unsigned int>(index);
  return lengthBefore(index) +
         m_curveList[i]->length(m_curveIntervals[i].lowerBound(), localParam, defaultPointTol());
}

NyGeCurve2dImpl& NyGeCompositeCurve2dImpl::setInterval()
{
  double total = 0.0;
  for (unsigned int i = 0; i < m_curveLengths.length(); ++i)
    total += m_curveLengths[i];
  m_interval.set(0.0, total);
  return *this;
}

bool NyGeCompositeCurve2dImpl::setInterval(const NyGeInterval& range)
{
  if (!range.isBounded()) return false;
  m_interval = range;
  return true;
}

double NyGeCompositeCurve2dImpl::length(double fromParam, double toParam, double) const
{
  return toParam - fromParam;
}

double NyGeCompositeCurve2dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                               double) const
{
  return posParamDir ? datumParam + length : datumParam - length;
}

bool NyGeCompositeCurve2dImpl::hasStartPoint(NyGePoint2d& start) const
{
  if (m_curveList.isEmpty())
    start.set(0.0, 0.0);
  else if (m_interval.lowerBound() == 0.0)
    m_curveList[0]->hasStartPoint(start);
  else
    start = evalPoint(m_interval.lowerBound());
  return true;
}

bool NyGeCompositeCurve2dImpl::hasEndPoint(NyGePoint2d& end) const
{
  if (m_curveList.isEmpty())
    end.set(0.0, 0.0);
  else
    end = evalPoint(m_interval.upperBound());
  return true;
}

void NyGeCompositeCurve2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  if (numDeriv > 2) throw NyError(eNotImplementedYet);
  if (!values) return;
  int index = -1;
  const double local = globalToLocalParam(parameter, index);
  if (index < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  m_curveList[static_cast<unsigned int>(index)]->curveImpl()->evaluate(local, numDeriv, values);
  if (numDeriv < 1) return;
  // Derivatives with respect to arc length: the unit tangent, and the second derivative's part
  // across it divided by the squared speed.
  const NyGeVector2d d1 = values[1].asVector();
  const double speed = d1.length();
  if (speed <= 1e-300) return;
  const NyGeVector2d t = d1 / speed;
  values[1].set(t.x, t.y);
  if (numDeriv < 2) return;
  const NyGeVector2d d2 = values[2].asVector();
  const NyGeVector2d n = (d2 - t * t.dotProduct(d2)) / (speed * speed);
  values[2].set(n.x, n.y);
}

// ---------------------------------------------------------------------------------------------
// Queries and edits

bool NyGeCompositeCurve2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeCompositeCurve2dImpl* o = static_cast<const NyGeCompositeCurve2dImpl*>(other);
  const unsigned int n = m_curveList.length();
  if (o->m_curveList.length() != n) return false;
  for (unsigned int i = 0; i < n; ++i)
    if (!m_curveList[i]->isEqualTo(*o->m_curveList[i], tol)) return false;
  if (m_curveLengths.length() != o->m_curveLengths.length()) return false;
  for (unsigned int i = 0; i < m_curveLengths.length(); ++i)
    if (std::fabs(m_curveLengths[i] - o->m_curveLengths[i]) > tol.equalPoint()) return false;
  if (m_curveIntervals.length() != o->m_curveIntervals.length()) return false;
  for (unsigned int i = 0; i < m_curveIntervals.length(); ++i)
    if (std::fabs(m_curveIntervals[i].lowerBound() - o->m_curveIntervals[i].lowerBound()) >
            tol.equalPoint() ||
        std::fabs(m_curveIntervals[i].upperBound() - o->m_curveIntervals[i].upperBound()) >
            tol.equalPoint())
      return false;
  return std::fabs(m_interval.lowerBound() - o->m_interval.lowerBound()) <= tol.equalPoint() &&
         std::fabs(m_interval.upperBound() - o->m_interval.upperBound()) <= tol.equalPoint();
}

NyGeEntity2dImpl& NyGeCompositeCurve2dImpl::transformBy(const NyGeMatrix2d& m)
{
  for (unsigned int i = 0; i < m_curveList.length(); ++i)
    m_curveList[i]->transformBy(m);
  updateParams();
  return *this;
}

NyGeCurve2dImpl& NyGeCompositeCurve2dImpl::reverseParam()
{
  const unsigned int n = m_curveList.length();
  for (unsigned int i = 0; i < n / 2; ++i)
  {
    const NySharedPtr<NyGeCurve2d> t = m_curveList[i];
    m_curveList[i] = m_curveList[n - 1 - i];
    m_curveList[n - 1 - i] = t;
  }
  for (unsigned int i = 0; i < n; ++i)
    m_curveList[i]->reverseParam();
  updateParams();
  return *this;
}

NyGePoint2d NyGeCompositeCurve2dImpl::closestPointTo(const NyGeCurve2d&, const NyGePoint2d& point,
                                                     double* parameter, const NyGeInterval* range,
                                                     const NyGeTol& tol) const
{
  const unsigned int n = m_curveList.length();
  if (!parameter && !range)
  {
    NyGePoint2d best(0.0, 0.0);
    double bestD = DBL_MAX;
    for (unsigned int i = 0; i < n; ++i)
    {
      const NyGePoint2d c = m_curveList[i]->closestPointTo(point, tol);
      const double d = c.distanceTo(point);
      if (d < bestD)
      {
        bestD = d;
        best = c;
      }
    }
    return best;
  }
  double total = 0.0;
  for (unsigned int i = 0; i < n; ++i)
    total += m_curveLengths[i];
  if (parameter) *parameter = 0.0;
  int start = 0, end = static_cast<int>(n) - 1;
  bool startLimit = false, endLimit = false;
  double startLocal = 0.0, endLocal = 0.0;
  if (range && range->lowerBound() > 0.0)
  {
    startLocal = globalToLocalParam(range->lowerBound(), start);
    startLimit = true;
  }
  if (range && range->upperBound() < total)
  {
    endLocal = globalToLocalParam(range->upperBound(), end);
    endLimit = true;
  }
  int best = -1;
  double bestD = DBL_MAX, bestLocal = 0.0;
  NyGePoint2d bestPoint(0.0, 0.0);
  for (int i = start; i >= 0 && i <= end; ++i)
  {
    const unsigned int k = static_cast<unsigned int>(i);
    NyGeInterval local = m_curveIntervals[k];
    // The composite's point tolerance in the component's parameter units.
    const double w = local.isBounded() ? local.upperBound() - local.lowerBound() : -1.0;
    local.setTolerance(m_curveLengths[k] > 0.0 ? w * tol.equalPoint() / m_curveLengths[k] : 1e-12);
    if (i == start && startLimit) local.setLower(startLocal);
    if (i == end && endLimit) local.setUpper(endLocal);
    double t = 0.0;
    const NyGePoint2d c = m_curveList[k]->closestPointTo(point, &t, &local, tol);
    const double d = (c - point).lengthSqrd();
    if (d < bestD)
    {
      bestD = d;
      best = i;
      bestLocal = t;
      bestPoint = c;
    }
  }
  const double global = localToGlobalParam(best, bestLocal);
  if (parameter) *parameter = global;
  return bestPoint;
}

void NyGeCompositeCurve2dImpl::getClosestPointTo(const NyGeCurve2d& owner, const NyGeCurve2d& other,
                                                 NyGePointOnCurve2d& pointOnThis,
                                                 NyGePointOnCurve2d& pointOnOther,
                                                 const NyGeTol& tol) const
{
  pointOnThis.setCurve(owner);
  int best = -1;
  double bestD = 1e300, bestLocal = 0.0;
  for (unsigned int i = 0; i < m_curveList.length(); ++i)
  {
    NyGePointOnCurve2d onThis, onOther;
    m_curveList[i]->getClosestPointTo(other, onThis, onOther, tol);
    const double d = (onThis.point() - onOther.point()).lengthSqrd();
    if (d < bestD)
    {
      bestD = d;
      best = static_cast<int>(i);
      bestLocal = onThis.parameter();
      pointOnOther = onOther;
    }
  }
  if (best >= 0) pointOnThis.setParameter(localToGlobalParam(best, bestLocal));
}

double NyGeCompositeCurve2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                         const NyGeTol& tol) const
{
  int best = 0;
  double bestD = DBL_MAX, bestLocal = 0.0;
  for (unsigned int i = 0; i < m_curveList.length(); ++i)
  {
    const NyGeCurve2d& c = *m_curveList[i];
    double local = c.paramOf(point, tol);
    NyGeInterval range;
    c.getInterval(range);
    if (range.isBoundedAbove() && local > range.upperBound()) local = range.upperBound();
    if (range.isBoundedBelow() && local < range.lowerBound()) local = range.lowerBound();
    const double d = c.evalPoint(local).distanceTo(point);
    if (d < bestD)
    {
      bestD = d;
      best = static_cast<int>(i);
      bestLocal = local;
    }
  }
  return localToGlobalParam(best, bestLocal);
}

bool NyGeCompositeCurve2dImpl::isOn(const NyGeCurve2d&, const NyGePoint2d& point, double& parameter,
                                    const NyGeTol& tol) const
{
  parameter = 0.0;
  double a = 0.0;
  for (unsigned int i = 0; i < m_curveList.length(); ++i)
  {
    double local = 0.0;
    if (m_curveList[i]->isOn(point, local, tol))
    {
      parameter =
          a + m_curveList[i]->length(m_curveIntervals[i].lowerBound(), local, defaultPointTol());
      return true;
    }
    a += m_curveLengths[i];
  }
  return false;
}

void NyGeCompositeCurve2dImpl::getSplitCurves(double parameter, NyGeCurve2d*& piece1,
                                              NyGeCurve2d*& piece2) const
{
  const double t = m_interval.tolerance();
  if ((m_interval.isBoundedBelow() && parameter < m_interval.lowerBound() - t) ||
      (m_interval.isBoundedAbove() && parameter > m_interval.upperBound() + t))
  {
    piece1 = piece2 = nullptr;
    return;
  }
  NyGeCompositeCurve2dImpl* first = new NyGeCompositeCurve2dImpl(*this);
  first->m_interval = NyGeInterval(m_interval.lowerBound(), parameter, 1e-12);
  piece1 = new NyGeCompositeCurve2d(first);
  NyGeCompositeCurve2dImpl* second = new NyGeCompositeCurve2dImpl(*this);
  second->m_interval = NyGeInterval(parameter, m_interval.upperBound(), 1e-12);
  piece2 = new NyGeCompositeCurve2d(second);
}

NyGeExtents2d NyGeCompositeCurve2dImpl::getGeomExtents(const NyGeInterval& range,
                                                       const NyGeMatrix2d* transform) const
{
  NyGeExtents2d result;
  NyGeInterval span;
  if (!m_interval.boundedIntersectWith(range, span))
  {
    nyGeErrorFunc(eInvalidInput);
    return result;
  }
  int s = -1, e = -1;
  const double localStart = globalToLocalParam(span.lowerBound(), s);
  const double localEnd = globalToLocalParam(span.upperBound(), e);
  if (s < 0 || e < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return result;
  }
  const auto add = [&](int i, double lo, double hi)
  {
    const NyGeExtents2d box = m_curveList[static_cast<unsigned int>(i)]->getGeomExtents(
        NyGeInterval(lo, hi, 1e-12), transform);
    if (box.isValidExtents()) result.addExt(box);
  };
  if (s == e)
    return m_curveList[static_cast<unsigned int>(s)]->getGeomExtents(
        NyGeInterval(localStart, localEnd, 1e-12), transform);
  add(s, localStart, m_curveIntervals[static_cast<unsigned int>(s)].upperBound());
  add(e, m_curveIntervals[static_cast<unsigned int>(e)].lowerBound(), localEnd);
  for (int i = s + 1; i < e; ++i)
    add(i, m_curveIntervals[static_cast<unsigned int>(i)].lowerBound(),
        m_curveIntervals[static_cast<unsigned int>(i)].upperBound());
  return result;
}

void NyGeCompositeCurve2dImpl::appendSamplePoints(double fromParam, double toParam,
                                                  double approxEps, NyGePoint2dArray& points,
                                                  NyGeDoubleArray* params) const
{
  const unsigned int p0 = points.length();
  int s = -1, e = -1;
  const double localFrom = globalToLocalParam(fromParam, s);
  const double localTo = globalToLocalParam(toParam, e);
  if (s < 0 || e < 0)
  {
    nyGeErrorFunc(eInvalidInput);
    return;
  }
  const int n = static_cast<int>(m_curveList.length());
  // One component's samples, its new parameters turned into composite parameters.
  const auto sample = [&](int i, double lo, double hi)
  {
    const unsigned int c = params ? params->length() : 0;
    m_curveList[static_cast<unsigned int>(i)]->appendSamplePoints(lo, hi, approxEps, points,
                                                                  params);
    if (params)
      for (unsigned int k = c; k < params->length(); ++k)
        (*params)[k] = localToGlobalParam(i, (*params)[k]);
  };
  const auto lower = [&](int i)
  { return m_curveIntervals[static_cast<unsigned int>(i)].lowerBound(); };
  const auto upper = [&](int i)
  { return m_curveIntervals[static_cast<unsigned int>(i)].upperBound(); };
  if (s == e)
  {
    if (localFrom <= localTo) sample(s, localFrom, localTo);
  }
  else
  {
    sample(s, localFrom, upper(s));
    const int last = s < e ? e - 1 : n - 1;
    for (int i = s + 1; i <= last; ++i)
      sample(i, lower(i), upper(i));
    if (s > e)
      // The range runs past the end of a closed composite.
      for (int i = 0; i < e; ++i)
        sample(i, lower(i), upper(i));
    sample(e, lower(e), localTo);
  }
  // A point that repeats its predecessor (at a joint) goes, with its parameter.
  for (unsigned int i = points.length(); i-- > p0 + 1;)
    if (points[i].isEqualTo(points[i - 1], nyGeDefaultTol))
    {
      points.removeAt(i);
      if (params && i < params->length()) params->removeAt(i);
    }
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGeCompositeCurve2d::NyGeCompositeCurve2d() : NyGeCurve2d(new NyGeCompositeCurve2dImpl()) {}

NyGeCompositeCurve2d::NyGeCompositeCurve2d(const NyGeCurve2dPtrArray& curves)
    : NyGeCurve2d(new NyGeCompositeCurve2dImpl(curves))
{
}

NyGeCompositeCurve2d::NyGeCompositeCurve2d(const NyGeCompositeCurve2d& other)
    : NyGeCurve2d(new NyGeCompositeCurve2dImpl(*other.compositeImpl()))
{
}

NyGeCompositeCurve2d& NyGeCompositeCurve2d::operator=(const NyGeCompositeCurve2d& other)
{
  if (type() == NyGe::kCompositeCrv2d && other.type() == NyGe::kCompositeCrv2d)
    *compositeImpl() = *other.compositeImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeCompositeCurve2d& NyGeCompositeCurve2d::setCurveList(const NyGeCurve2dPtrArray& curves)
{
  compositeImpl()->setCurveList(curves);
  return *this;
}

NyGeCompositeCurve2d& NyGeCompositeCurve2d::setCurveList(const NyGeCurve2d* curves, int count)
{
  compositeImpl()->setCurveList(curves, count);
  return *this;
}

NyGeCurve3dImpl* NyGeCompositeCurve2dImpl::convertTo3d() const
{
  NyGeCompositeCurve3dImpl* target = new NyGeCompositeCurve3dImpl();
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeCompositeCurve2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (target.type() != NyGe::kCompositeCrv3d) throw NyError(eNotThatKindOfClass);
  NyGeCurve3dPtrArray curves;
  curves.setPhysicalLength(m_curveList.length());
  curves.setGrowLength(8);
  for (unsigned int i = 0; i < m_curveList.length(); ++i)
  {
    const NyGeCurve2d* component = m_curveList[i].get();
    curves.append(NySharedPtr<NyGeCurve3d>(component ? component->convertTo3d() : nullptr));
  }
  NyGeCompositeCurve3dImpl& composite = static_cast<NyGeCompositeCurve3dImpl&>(target);
  composite.setCurveList(curves);
  composite.setInterval(NyGeInterval(m_interval));
  return target;
}
