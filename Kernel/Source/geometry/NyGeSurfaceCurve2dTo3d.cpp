// NyGeSurfaceCurve2dTo3d: curves on surfaces given in the surface's parameters: ownership of
// the two parts, evaluation by the chain rule, the point-to-parameter search with period shifts,
// extents, closure, degeneracy and sampling.
#include "NyGeSurfaceCurve2dTo3d.h"

#include "NyError.h"
#include "NyGeContext.h"
#include "NyGeCurve2d.h"
#include "NyGeExtents2d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeNurbUtils.h"
#include "NyGeSurface.h"
#include "NyGeUvBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

NY_GE_DEFINE_HEAP(NyGeSurfaceCurve2dTo3dImpl)

namespace
{
NyGeCurve2d* copyOf(const NyGeCurve2d* curve)
{
  return curve ? static_cast<NyGeCurve2d*>(curve->copy()) : nullptr;
}

NyGeSurface* copyOf(const NyGeSurface* surface)
{
  return surface ? static_cast<NyGeSurface*>(surface->copy()) : nullptr;
}

// The upper bound when bounded above, else the lower bound when bounded below, else 0.
double boundOrZero(const NyGeInterval& range)
{
  if (range.isBoundedAbove()) return range.upperBound();
  if (range.isBoundedBelow()) return range.lowerBound();
  return 0.0;
}

// More shifts than this in one direction are not searched: the 2D curve is then taken as it is.
const int kMaxShifts = 1000;
} // namespace

NyGeSurfaceCurve2dTo3dImpl::NyGeSurfaceCurve2dTo3dImpl(const NyGeCurve2d& curve,
                                                       const NyGeSurface& surface)
{
  try
  {
    m_uvcurve = copyOf(&curve);
    m_ownsUvcurve = true;
    m_surface = copyOf(&surface);
    m_ownsSurface = true;
  }
  catch (...)
  {
    release();
    throw;
  }
}

NyGeSurfaceCurve2dTo3dImpl::NyGeSurfaceCurve2dTo3dImpl(NyGeCurve2d* curve, NyGeSurface* surface,
                                                       int flags)
{
  if (!curve || !surface) throw NyError(eNullPtr);
  try
  {
    switch (flags & 3)
    {
    case kCopyCurve:
      m_uvcurve = copyOf(curve);
      m_ownsUvcurve = true;
      break;
    case kTakeCurve:
      m_uvcurve = curve;
      m_ownsUvcurve = true;
      break;
    case kReferCurve:
      m_uvcurve = curve;
      break;
    default:
      throw NyError(eInvalidInput);
    }
    switch (flags & 12)
    {
    case kCopySurface:
      m_surface = copyOf(surface);
      m_ownsSurface = true;
      break;
    case kTakeSurface:
      m_surface = surface;
      m_ownsSurface = true;
      break;
    case kReferSurface:
      m_surface = surface;
      break;
    default:
      throw NyError(eInvalidInput);
    }
  }
  catch (...)
  {
    // What was taken over goes with the partly built curve.
    release();
    throw;
  }
}

NyGeSurfaceCurve2dTo3dImpl::NyGeSurfaceCurve2dTo3dImpl(const NyGeSurfaceCurve2dTo3dImpl& other)
    : NyGeCurve3dImpl(other)
{
  *this = other;
}

NyGeSurfaceCurve2dTo3dImpl&
NyGeSurfaceCurve2dTo3dImpl::operator=(const NyGeSurfaceCurve2dTo3dImpl& other)
{
  if (this == &other) return *this;
  NyGeCurve2d* curve = copyOf(other.m_uvcurve);
  NyGeSurface* surface = nullptr;
  try
  {
    surface = copyOf(other.m_surface);
  }
  catch (...)
  {
    delete curve;
    throw;
  }
  release();
  m_uvcurve = curve;
  m_ownsUvcurve = curve != nullptr;
  m_surface = surface;
  m_ownsSurface = surface != nullptr;
  return *this;
}

NyGeSurfaceCurve2dTo3dImpl::~NyGeSurfaceCurve2dTo3dImpl()
{
  release();
}

void NyGeSurfaceCurve2dTo3dImpl::release()
{
  if (m_ownsSurface) delete m_surface;
  if (m_ownsUvcurve) delete m_uvcurve;
  m_surface = nullptr;
  m_uvcurve = nullptr;
  m_ownsSurface = m_ownsUvcurve = false;
}

bool NyGeSurfaceCurve2dTo3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kSurfaceCurve2dTo3d || NyGeCurve3dImpl::isKindOf(kind);
}

bool NyGeSurfaceCurve2dTo3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const auto* o = static_cast<const NyGeSurfaceCurve2dTo3dImpl*>(other);
  if (!m_uvcurve || !o->m_uvcurve)
  {
    if (m_uvcurve != o->m_uvcurve) return false;
  }
  else if (!m_uvcurve->isEqualTo(*o->m_uvcurve, tol))
    return false;
  if (!m_surface || !o->m_surface) return m_surface == o->m_surface;
  return m_surface->isEqualTo(*o->m_surface, tol);
}

NyGeEntity3dImpl& NyGeSurfaceCurve2dTo3dImpl::transformBy(const NyGeMatrix3d& m)
{
  if (m_surface) m_surface->transformBy(m);
  return *this;
}

void NyGeSurfaceCurve2dTo3dImpl::getInterval(NyGeInterval& range) const
{
  if (!m_uvcurve)
  {
    nyGeErrorFunc(eNullObjectPointer);
    range = NyGeInterval();
    return;
  }
  m_uvcurve->getInterval(range);
}

NyGeCurve3dImpl& NyGeSurfaceCurve2dTo3dImpl::reverseParam()
{
  if (m_uvcurve)
    m_uvcurve->reverseParam();
  else
    nyGeErrorFunc(eNullObjectPointer);
  return *this;
}

bool NyGeSurfaceCurve2dTo3dImpl::setInterval(const NyGeInterval& range)
{
  if (!m_uvcurve)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return false;
  }
  return m_uvcurve->setInterval(range);
}

bool NyGeSurfaceCurve2dTo3dImpl::isPeriodic(double& period) const
{
  return m_uvcurve && m_uvcurve->isPeriodic(period);
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void NyGeSurfaceCurve2dTo3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (!values) return;
  if (numDeriv > 3)
  {
    nyGeErrorFunc(eNotImplementedYet);
    return;
  }
  if (!m_uvcurve || !m_surface)
  {
    nyGeErrorFunc(eNullObjectPointer);
    return;
  }
  const int n = numDeriv < 0 ? 0 : numDeriv;
  NyGePoint2d uv[4];
  m_uvcurve->curveImpl()->evaluate(parameter, n, uv);
  NyGeVector3d table[16];
  m_surface->surfaceImpl()->evaluate(uv[0], n, table, nullptr);
  nyGeChainRuleDerivatives(n, table, uv, values);
}

void NyGeSurfaceCurve2dTo3dImpl::appendSamplePoints(double fromParam, double toParam,
                                                    double approxEps, NyGePoint3dArray& points,
                                                    NyGeDoubleArray* params) const
{
  if (std::fabs(approxEps) <= 1e-10) approxEps = defaultApproxEps();
  NyGeCurve3dImpl::appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

double NyGeSurfaceCurve2dTo3dImpl::defaultApproxEps() const
{
  NyGePoint3dArray points;
  getSamplePoints(10, points);
  if (points.isEmpty()) return 5e-10;
  NyGeExtents3d box;
  box.addPoints(points);
  const NyGeVector3d side = box.maxPoint() - box.minPoint();
  return std::max(std::max(side.x, std::max(side.y, side.z)) / 100.0, 5e-10);
}

NyGeExtents3d NyGeSurfaceCurve2dTo3dImpl::sampledExtents() const
{
  NyGeExtents3d box;
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) return box;
  NyGePoint3dArray points;
  getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, points, nullptr);
  if (!points.isEmpty()) box.addPoints(points);
  return box;
}

NyGeExtents3d NyGeSurfaceCurve2dTo3dImpl::getGeomExtents(const NyGeInterval& range,
                                                         const NyGeMatrix3d* transform) const
{
  if (!m_uvcurve || !m_surface) throw NyError(eNullObjectPointer);
  const NyGeExtents2d flat = m_uvcurve->getGeomExtents(range);
  const NyGePoint2d lo = flat.minPoint(), hi = flat.maxPoint();
  if (lo.x > hi.x || lo.y > hi.y) throw NyError(eInvalidInput);
  const NyGeUvBox box(NyGeInterval(lo.x, hi.x, 1e-12), NyGeInterval(lo.y, hi.y, 1e-12));
  return m_surface->getGeomExtents(box, transform);
}

// ---------------------------------------------------------------------------------------------
// Shape questions

bool NyGeSurfaceCurve2dTo3dImpl::isClosed(const NyGeTol& tol) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) return false;
  return evalPoint(range.lowerBound()).isEqualTo(evalPoint(range.upperBound()), tol);
}

bool NyGeSurfaceCurve2dTo3dImpl::isDegenerate(NyGe::EntityKind& degenerateType,
                                              const NyGeTol& tol) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) range.set(0.0, 1.0);
  const double lo = range.lowerBound(), hi = range.upperBound();
  const NyGePoint3d start = evalPoint(lo);
  static const double fractions[] = {0.3395766778, 0.5, 0.694827501, 1.0};
  const int count = m_uvcurve && m_uvcurve->isKindOf(NyGe::kLinearEnt2d) ? 1 : 4;
  for (int i = 0; i < count; ++i)
  {
    const double w = fractions[i];
    if (!evalPoint((1.0 - w) * lo + w * hi).isEqualTo(start, tol)) return false;
  }
  degenerateType = NyGe::kPosition3d;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Parameters of points

double NyGeSurfaceCurve2dTo3dImpl::searchParam(const NyGePoint3d& point, const NyGeInterval* range,
                                               bool* onCurve, const NyGeTol& tol) const
{
  double result = range ? boundOrZero(*range) : 0.0;
  bool on = false;
  if (!m_uvcurve || !m_surface)
  {
    nyGeErrorFunc(eNullObjectPointer);
    if (onCurve) *onCurve = false;
    return result;
  }
  const double eq = tol.equalPoint();
  const NyGePoint2d uvS = m_surface->paramOf(point, tol);

  // The whole periods by which the surface parameter may be moved onto the 2D curve.
  double period[2] = {0.0, 0.0};
  const bool periodic[2] = {nyGeSurfacePeriod(true, *m_surface, &period[0], eq),
                            nyGeSurfacePeriod(false, *m_surface, &period[1], eq)};
  int kMin[2] = {0, 0}, kMax[2] = {0, 0};
  bool shifts = true;
  if (periodic[0] || periodic[1])
  {
    NyGeInterval whole;
    if (!range) m_uvcurve->getInterval(whole);
    const NyGeExtents2d flat = m_uvcurve->getGeomExtents(range ? *range : whole);
    for (int d = 0; d < 2 && shifts; ++d)
    {
      if (!periodic[d]) continue;
      const double value = d == 0 ? uvS.x : uvS.y;
      const double lo = d == 0 ? flat.minPoint().x : flat.minPoint().y;
      const double hi = d == 0 ? flat.maxPoint().x : flat.maxPoint().y;
      shifts = nyGePeriodShiftRange(NyGeInterval(value, value),
                                    NyGeInterval(lo - 0.1 * period[d], hi + 0.1 * period[d]),
                                    &kMin[d], &kMax[d], period[d], 0.0);
      // A curve too long for a search by shifts is taken as it is.
      if (shifts && kMax[d] - kMin[d] > kMaxShifts) kMin[d] = kMax[d] = 0;
    }
  }

  double best3d = -1.0;
  if (shifts)
  {
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestParam = result;
    NyGePoint2d bestUv;
    bool found = false;
    for (int ku = kMin[0]; ku <= kMax[0]; ++ku)
    {
      bool exact = false;
      for (int kv = kMin[1]; kv <= kMax[1]; ++kv)
      {
        const NyGePoint2d q(uvS.x + ku * period[0], uvS.y + kv * period[1]);
        const double t = m_uvcurve->paramOf(q, range, tol);
        const NyGePoint2d onFlat = m_uvcurve->evalPoint(t);
        const double d = q.distanceTo(onFlat);
        if (d < bestDistance)
        {
          bestDistance = d;
          bestParam = t;
          bestUv = onFlat;
          found = true;
        }
        if (d < 1e-11)
        {
          exact = true;
          break;
        }
      }
      if (exact) break;
    }
    if (found)
    {
      result = bestParam;
      best3d = point.distanceTo(m_surface->evalPoint(bestUv));
      on = best3d * best3d < eq * eq;
    }
  }

  if (!on)
  {
    // The ends, start first; an end closer than the best so far takes over.
    auto tryEnd = [&](double t, const NyGePoint3d& end)
    {
      const double d = point.distanceTo(end);
      if (best3d >= 0.0 && d >= best3d) return false;
      best3d = d;
      result = t;
      on = d * d < eq * eq;
      return on;
    };
    if (range)
    {
      const bool done =
          range->isBoundedBelow() && tryEnd(range->lowerBound(), evalPoint(range->lowerBound()));
      if (!done && range->isBoundedAbove())
        tryEnd(range->upperBound(), evalPoint(range->upperBound()));
    }
    else
    {
      NyGeInterval own;
      m_uvcurve->getInterval(own);
      NyGePoint2d end;
      const bool done =
          m_uvcurve->hasStartPoint(end) && tryEnd(own.lowerBound(), m_surface->evalPoint(end));
      if (!done && m_uvcurve->hasEndPoint(end)) tryEnd(own.upperBound(), m_surface->evalPoint(end));
    }
  }
  if (onCurve) *onCurve = on;
  return result;
}

bool NyGeSurfaceCurve2dTo3dImpl::isOn(const NyGeCurve3d&, const NyGePoint3d& point,
                                      double& parameter, const NyGeTol& tol) const
{
  bool on = false;
  parameter = searchParam(point, nullptr, &on, tol);
  return on;
}

double NyGeSurfaceCurve2dTo3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                           const NyGeTol& tol) const
{
  return searchParam(point, nullptr, nullptr, tol);
}

double NyGeSurfaceCurve2dTo3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                           const NyGeInterval* range, const NyGeTol& tol) const
{
  return searchParam(point, range, nullptr, tol);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeSurfaceCurve2dTo3d::NyGeSurfaceCurve2dTo3d() : NyGeCurve3d(new NyGeSurfaceCurve2dTo3dImpl()) {}

NyGeSurfaceCurve2dTo3d::NyGeSurfaceCurve2dTo3d(const NyGeCurve2d& curve, const NyGeSurface& surface)
    : NyGeCurve3d(new NyGeSurfaceCurve2dTo3dImpl(curve, surface))
{
}

NyGeSurfaceCurve2dTo3d::NyGeSurfaceCurve2dTo3d(NyGeCurve2d* curve, NyGeSurface* surface, int flags)
    : NyGeCurve3d(new NyGeSurfaceCurve2dTo3dImpl(curve, surface, flags))
{
}

NyGeSurfaceCurve2dTo3d::NyGeSurfaceCurve2dTo3d(const NyGeSurfaceCurve2dTo3d& other)
    : NyGeCurve3d(new NyGeSurfaceCurve2dTo3dImpl(*other.surfaceCurveImpl()))
{
}

NyGeSurfaceCurve2dTo3d& NyGeSurfaceCurve2dTo3d::operator=(const NyGeSurfaceCurve2dTo3d& other)
{
  if (type() == NyGe::kSurfaceCurve2dTo3d && other.type() == NyGe::kSurfaceCurve2dTo3d)
    *surfaceCurveImpl() = *other.surfaceCurveImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}
