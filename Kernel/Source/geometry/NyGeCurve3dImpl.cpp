// NyGeCurve3dImpl: the computed defaults of 3D curves: points, tests, closest points, blocks,
// sampling, lengths and arc-length parameters.
#include "NyGeCurve3dImpl.h"

#include "NyError.h"
#include "NyGeSampleWalk.h"
#include "NyGeCurve3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeLine3d.h"
#include "NyGeLinearEnt3dImpl.h"
#include "NyGeMatrix3d.h"
#include "NyGeNurbCurve3d.h"
#include "NyGeNurbUtils.h"
#include "NyGePlane.h"
#include "NyGePlaneFitting.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeTessellationUtils.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeCurve3dImpl)

bool NyGeCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCurve3d || NyGeEntity3dImpl::isKindOf(kind);
}

NyGeEntity3dImpl* NyGeCurve3dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

bool NyGeCurve3dImpl::isOn(const NyGeEntity3d& owner, const NyGePoint3d& point,
                           const NyGeTol& tol) const
{
  return isOn(static_cast<const NyGeCurve3d&>(owner), point, tol);
}

void NyGeCurve3dImpl::getInterval(NyGeInterval&) const
{
  nyGeReportNotImplemented("getInterval", type());
}

void NyGeCurve3dImpl::getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const
{
  getInterval(range);
  hasStartPoint(start);
  hasEndPoint(end);
}

NyGeCurve3dImpl& NyGeCurve3dImpl::reverseParam()
{
  nyGeReportNotImplemented("reverseParam", type());
  return *this;
}

NyGeCurve3dImpl& NyGeCurve3dImpl::setInterval()
{
  nyGeReportNotImplemented("setInterval", type());
  return *this;
}

bool NyGeCurve3dImpl::setInterval(const NyGeInterval&)
{
  nyGeReportNotImplemented("setInterval", type());
  return false;
}

// ---------------------------------------------------------------------------------------------
// Points at the ends and evaluation

bool NyGeCurve3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBoundedBelow()) return false;
  start = evalPoint(range.lowerBound());
  return true;
}

bool NyGeCurve3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBoundedAbove()) return false;
  end = evalPoint(range.upperBound());
  return true;
}

bool NyGeCurve3dImpl::evalPointAtRatio(double ratio, NyGePoint3d& point) const
{
  if (ratio < 0.0 || ratio > 1.0) return false;
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) return false;
  point = evalPoint(ratio * range.upperBound() + (1.0 - ratio) * range.lowerBound());
  return true;
}

NyGePoint3d NyGeCurve3dImpl::evalPointAtRatio(double ratio) const
{
  if (ratio < 0.0 || ratio > 1.0) throw NyError(eNotApplicable);
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) throw NyError(eCurveEndsMissed);
  return evalPoint(ratio * range.upperBound() + (1.0 - ratio) * range.lowerBound());
}

NyGePoint3d NyGeCurve3dImpl::evalPoint(double parameter) const
{
  NyGePoint3d p(0, 0, 0);
  evaluate(0, &p, parameter);
  return p;
}

NyGePoint3d NyGeCurve3dImpl::evalPoint(double parameter, int numDeriv,
                                       NyGeVector3dArray& derivatives) const
{
  derivatives.clear();
  // Room for the point and at most three derivatives.
  NyGePoint3d buffer[4];
  evaluate(numDeriv > 3 ? 3 : numDeriv, buffer, parameter);
  for (int i = 1; i <= 3 && i <= numDeriv; ++i)
    derivatives.append(buffer[i].asVector());
  return buffer[0];
}

void NyGeCurve3dImpl::evaluate(int, NyGePoint3d*, double) const
{
  nyGeReportNotImplemented("evaluate", type());
}

// ---------------------------------------------------------------------------------------------
// Point tests

bool NyGeCurve3dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  NyGeInterval range;
  getInterval(range);
  const double t = range.tolerance();
  if (!(range.isBoundedBelow() && parameter < range.lowerBound() - t))
  {
    if (!range.isBoundedAbove()) return true;
    if (parameter <= range.upperBound() + t) return true;
  }
  // Outside the interval: still on the curve when it lands on an end point.
  const NyGePoint3d p = evalPoint(parameter);
  NyGePoint3d s, e;
  if (hasStartPoint(s) && p.isEqualTo(s, tol)) return true;
  return hasEndPoint(e) && p.isEqualTo(e, tol);
}

bool NyGeCurve3dImpl::isOn(const NyGeCurve3d& owner, const NyGePoint3d& point, double& parameter,
                           const NyGeTol& tol) const
{
  parameter = owner.paramOf(point, nyGeDefaultTol);
  NyGePoint3d s, e;
  if (hasStartPoint(s) && point.isEqualTo(s, tol)) return true;
  if (hasEndPoint(e) && point.isEqualTo(e, tol)) return true;
  if (!isOn(parameter, tol)) return false;
  return point.isEqualTo(evalPoint(parameter), tol);
}

bool NyGeCurve3dImpl::isOn(const NyGeCurve3d& owner, const NyGePoint3d& point,
                           const NyGeTol& tol) const
{
  double parameter = 0.0;
  return isOn(owner, point, parameter, tol);
}

bool NyGeCurve3dImpl::isClosed(const NyGeTol& tol) const
{
  NyGePoint3d s, e;
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

bool NyGeCurve3dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  NyGePoint3d s, e;
  if (!hasStartPoint(s) || !hasEndPoint(e)) return false;
  const NyGePoint3d m = evalPointAtRatio(0.5);
  const double e2 = tol.equalPoint() * tol.equalPoint();
  if (m.distanceSqrdTo(s) <= e2 && m.distanceSqrdTo(e) <= e2)
  {
    degenerateType = NyGe::kPosition3d;
    return true;
  }
  return false;
}

bool NyGeCurve3dImpl::isDegenerate(NyGeEntity3d*&, const NyGeTol&) const
{
  nyGeReportNotImplemented("isDegenerate", type());
  return false;
}

bool NyGeCurve3dImpl::isPeriodic(double&) const
{
  nyGeReportNotImplemented("isPeriodic", type());
  return false;
}

// ---------------------------------------------------------------------------------------------
// Closest points to a point

NyGePoint3d NyGeCurve3dImpl::closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                            double* parameter, const NyGeInterval* range,
                                            const NyGeTol& tol) const
{
  return nyGeNumericClosestPoint(owner, point, parameter, range, 0, tol);
}

NyGePoint3d NyGeCurve3dImpl::closestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                            const NyGeTol& tol) const
{
  double parameter = 0.0;
  return closestPointTo(owner, point, &parameter, nullptr, tol);
}

double NyGeCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                const NyGeInterval* range, const NyGeTol& tol) const
{
  double parameter = 0.0;
  nyGeNumericClosestPoint(owner, point, &parameter, range, 1, tol);
  return parameter;
}

double NyGeCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                const NyGeTol& tol) const
{
  return paramOf(owner, point, nullptr, tol);
}

double NyGeCurve3dImpl::distanceTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                   const NyGeTol& tol) const
{
  return point.distanceTo(closestPointTo(owner, point, tol));
}

void NyGeCurve3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                        NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const
{
  double parameter = 0.0;
  closestPointTo(owner, point, &parameter, nullptr, tol);
  pointOnCurve.setCurve(owner);
  pointOnCurve.setParameter(parameter);
}

bool NyGeCurve3dImpl::getNormalPoint(const NyGePoint3d&, NyGePointOnCurve3d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("getNormalPoint", type());
  return false;
}

void NyGeCurve3dImpl::getLocalClosestPoints(const NyGePoint3d&, NyGePointOnCurve3d&,
                                            const NyGeInterval*, const NyGeTol&) const
{
  nyGeReportNotImplemented("getLocalClosestPoints", type());
}

// ---------------------------------------------------------------------------------------------
// Closest points between two curves

NyGePoint3d NyGeCurve3dImpl::closestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                            NyGePoint3d& pointOnOther, const NyGeTol& tol) const
{
  NyGePointOnCurve3d onThis(owner), onOther(other);
  getClosestPointTo(owner, other, onThis, onOther, tol);
  pointOnOther = other.evalPoint(onOther.parameter());
  return evalPoint(onThis.parameter());
}

double NyGeCurve3dImpl::distanceTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                   const NyGeTol& tol) const
{
  NyGePoint3d onOther(0, 0, 0);
  const NyGePoint3d onThis = closestPointTo(owner, other, onOther, tol);
  return onThis.distanceTo(onOther);
}

void NyGeCurve3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                        NyGePointOnCurve3d& pointOnThis,
                                        NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const
{
  // A composite curve answers for the pair.
  if (other.type() == NyGe::kCompositeCrv3d && owner.type() != NyGe::kCompositeCrv3d)
  {
    other.getClosestPointTo(owner, pointOnOther, pointOnThis, tol);
    return;
  }
  const NyGeCurve3d* curves[2] = {&owner, &other};
  NyGePointOnCurve3d* pocs[2] = {&pointOnThis, &pointOnOther};
  NyGeInterval ranges[2];
  double lo[2], hi[2];
  for (int i = 0; i < 2; ++i)
  {
    curves[i]->getInterval(ranges[i]);
    lo[i] = ranges[i].isBoundedBelow() ? ranges[i].lowerBound() : -1e21;
    hi[i] = ranges[i].isBoundedAbove() ? ranges[i].upperBound() : 1e21;
  }
  // A linear curve is searched only over the part of its line that faces the other curve's box.
  int lineIndex = -1;
  if (owner.isKindOf(NyGe::kLinearEnt3d))
    lineIndex = 0;
  else if (other.isKindOf(NyGe::kLinearEnt3d))
    lineIndex = 1;
  if (lineIndex >= 0)
  {
    const int L = lineIndex, O = 1 - lineIndex;
    const NyGeExtents3d ext = curves[O]->getGeomExtents(ranges[O]);
    const NyGeBoundBlock3d block(ext.minPoint(), ext.maxPoint());
    const NyGeLinearEnt3d& linear = static_cast<const NyGeLinearEnt3d&>(*curves[L]);
    NyGeLine3d line;
    linear.getLine(line);
    NyGeInterval w;
    NyGeLinearEnt3dImpl::paramRangeOfBoundBlock(*line.lineImpl(), line, block, w, nyGeDefaultTol);
    const double len = w.upperBound() - w.lowerBound();
    w.set(w.lowerBound() - len, w.upperBound() + len);
    NyGeInterval overlap;
    if (ranges[L].intersectWith(w, overlap) && overlap.isBounded())
    {
      lo[L] = overlap.lowerBound();
      hi[L] = overlap.upperBound();
    }
    else
    {
      bool haveX = false;
      double x = 0.0;
      if (w.isBoundedAbove() && ranges[L].isBoundedBelow() &&
          ranges[L].lowerBound() > w.upperBound())
      {
        x = ranges[L].lowerBound();
        haveX = true;
      }
      else if (ranges[L].isBoundedAbove() && w.isBoundedBelow() &&
               w.lowerBound() > ranges[L].upperBound())
      {
        x = ranges[L].upperBound();
        haveX = true;
      }
      if (haveX)
      {
        pocs[L]->setParameter(x);
        const NyGePoint3d p = curves[L]->evalPoint(x);
        curves[O]->getClosestPointTo(p, *pocs[O], nyGeDefaultTol);
        return;
      }
    }
  }
  // Coarse search on a 22 x 22 grid of parameters.
  double step[2], best[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i)
    step[i] = (hi[i] - lo[i]) / 21.0;
  double bestD = DBL_MAX;
  double t0 = lo[0];
  for (int a = 0; a < 22; ++a, t0 += step[0])
  {
    const double u0 = t0 < hi[0] ? t0 : hi[0];
    const NyGePoint3d p0 = evalPoint(u0);
    double t1 = lo[1];
    for (int b = 0; b < 22; ++b, t1 += step[1])
    {
      const double u1 = t1 < hi[1] ? t1 : hi[1];
      const double d = p0.distanceSqrdTo(other.evalPoint(u1));
      if (d < bestD)
      {
        bestD = d;
        best[0] = u0;
        best[1] = u1;
      }
    }
  }
  // Local windows around the best pair, then the local refinement.
  NyGeInterval windows[2];
  for (int i = 0; i < 2; ++i)
  {
    pocs[i]->setParameter(best[i]);
    double u = lo[i];
    while (best[i] > u)
      u += step[i];
    double wl = u - 2 * step[i], wh = u + step[i];
    double period = 0.0;
    if (curves[i]->isPeriodic(period))
    {
      if (wh - wl > period) wh = wl + period;
    }
    else
    {
      wl = wl > lo[i] ? wl : lo[i];
      wh = wh < hi[i] ? wh : hi[i];
    }
    windows[i] = ranges[i];
    windows[i].set(wl, wh);
  }
  getLocalClosestPoints(other, pointOnThis, pointOnOther, &windows[0], &windows[1], tol);
  // A result at or beyond the stand-in bounds falls back on the coarse pair; one that stopped at
  // a window's edge is completed by projecting it onto the other curve.
  for (int i = 0; i < 2; ++i)
  {
    const double t = pocs[i]->parameter();
    if (t <= -1e21 || t >= 1e21) pocs[i]->setParameter(best[i]);
    if (t == windows[i].lowerBound() || t == windows[i].upperBound())
    {
      const NyGePoint3d p = pocs[i]->point();
      curves[1 - i]->getClosestPointTo(p, *pocs[1 - i], tol);
    }
  }
}

void NyGeCurve3dImpl::getLocalClosestPoints(
    const NyGeCurve3d& other, NyGePointOnCurve3d& approxOnThis, NyGePointOnCurve3d& approxOnOther,
    const NyGeInterval* rangeOnThis, const NyGeInterval* rangeOnOther, const NyGeTol& tol) const
{
  double t1 = approxOnThis.parameter(), t2 = approxOnOther.parameter();
  NyGeInterval r1, r2;
  if (rangeOnThis)
    r1 = *rangeOnThis;
  else
    getInterval(r1);
  if (rangeOnOther)
    r2 = *rangeOnOther;
  else
    other.getInterval(r2);
  const NyGeCurve3dImpl* o = other.curveImpl();
  const double e2 = tol.equalPoint() * tol.equalPoint();
  int clamped = 0;
  for (int it = 0; it < 44; ++it)
  {
    NyGePoint3d a[3], b[3];
    evaluate(2, a, t1);
    o->evaluate(2, b, t2);
    const NyGeVector3d d = a[0] - b[0];
    const NyGeVector3d a1 = a[1].asVector(), a2 = a[2].asVector(), b1 = b[1].asVector(),
                       b2 = b[2].asVector();
    const double h[2][2] = {{a1.dotProduct(a1) + a2.dotProduct(d), -a1.dotProduct(b1)},
                            {-a1.dotProduct(b1), b1.dotProduct(b1) - b2.dotProduct(d)}};
    const double r[2] = {-a1.dotProduct(d), b1.dotProduct(d)};
    double step[2];
    nyGeSolve2x2(h, r, step);
    const double u1 = t1 + step[0], u2 = t2 + step[1];
    if (r1.lowerBound() >= u1)
    {
      step[0] = r1.lowerBound() - t1;
      ++clamped;
    }
    if (u1 >= r1.upperBound())
    {
      step[0] = r1.upperBound() - t1;
      ++clamped;
    }
    if (r2.lowerBound() >= u2)
    {
      step[1] = r2.lowerBound() - t2;
      ++clamped;
    }
    if (u2 >= r2.upperBound())
    {
      step[1] = r2.upperBound() - t2;
      ++clamped;
    }
    if (clamped > 4) break;
    t1 += step[0];
    t2 += step[1];
    const NyGePoint3d p1 = evalPoint(t1), p2 = o->evalPoint(t2);
    if (a[0].distanceSqrdTo(p2) < e2) break;
    if (a[0].distanceSqrdTo(p1) < e2 && b[0].distanceSqrdTo(p2) < e2) break;
  }
  approxOnThis.setParameter(t1);
  approxOnOther.setParameter(t2);
}

bool NyGeCurve3dImpl::closestEndPoints(const NyGeCurve3d& a, const NyGeCurve3d& b,
                                       NyGePoint3d& pointOnA, NyGePoint3d& pointOnB,
                                       double& paramOnA, double& paramOnB, const NyGeTol& tol)
{
  NyGeInterval ranges[2];
  a.getInterval(ranges[0]);
  b.getInterval(ranges[1]);
  if (!ranges[0].isBoundedBelow() && !ranges[0].isBoundedAbove() && !ranges[1].isBoundedBelow() &&
      !ranges[1].isBoundedAbove())
    return false;
  const NyGeCurve3d* curves[2] = {&a, &b};
  double best = DBL_MAX;
  bool found = false;
  for (int c = 0; c < 2; ++c)
    for (int end = 0; end < 2; ++end)
    {
      const bool bounded = end == 0 ? ranges[c].isBoundedBelow() : ranges[c].isBoundedAbove();
      if (!bounded) continue;
      double params[2] = {0.0, 0.0};
      params[c] = end == 0 ? ranges[c].lowerBound() : ranges[c].upperBound();
      const NyGePoint3d p = curves[c]->evalPoint(params[c]);
      NyGePointOnCurve3d poc;
      curves[1 - c]->getClosestPointTo(p, poc, tol);
      params[1 - c] = poc.parameter();
      const NyGePoint3d q = curves[1 - c]->evalPoint(params[1 - c]);
      const double d = p.distanceSqrdTo(q);
      if (d < best)
      {
        best = d;
        found = true;
        paramOnA = params[0];
        paramOnB = params[1];
        pointOnA = c == 0 ? p : q;
        pointOnB = c == 0 ? q : p;
      }
    }
  return found;
}

// ---------------------------------------------------------------------------------------------
// Projected closest points

void NyGeCurve3dImpl::paramFromProjection(const NyGeCurve3d& source, const NyGeEntity3d* projection,
                                          const NyGePoint3d& pointOnProjection,
                                          const NyGeVector3d& direction,
                                          NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol,
                                          double paramOnProjection)
{
  const NyGe::EntityKind kind = source.type();
  const bool sameKind = projection && projection->type() == kind;
  if ((sameKind && (kind == NyGe::kCircArc3d || kind == NyGe::kEllipArc3d ||
                    kind == NyGe::kNurbCurve3d || source.isKindOf(NyGe::kLinearEnt3d))) ||
      (kind == NyGe::kCircArc3d && projection && projection->type() == NyGe::kEllipArc3d))
  {
    pointOnCurve.setParameter(paramOnProjection);
    return;
  }
  // Otherwise the line through the found point along the direction meets the source curve.
  const NyGeLine3d line(pointOnProjection, direction);
  NyGePointOnCurve3d onSource(source), onLine(line);
  source.getClosestPointTo(line, onSource, onLine, tol);
  if (onSource.point().distanceTo(onLine.point()) > tol.equalPoint())
    throw NyError(eGeneralModelingFailure);
  pointOnCurve.setParameter(onSource.parameter());
}

void NyGeCurve3dImpl::getProjClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                            const NyGeVector3d& direction,
                                            NyGePointOnCurve3d& pointOnCurve,
                                            const NyGeTol& tol) const
{
  pointOnCurve.setCurve(owner);
  const NyGePlane plane(point, direction);
  NyGeEntity3d* projection = orthoProject(plane, tol);
  if (!projection) throw NyError(eGeneralModelingFailure);
  double s = std::numeric_limits<double>::infinity();
  NyGePoint3d x(0, 0, 0);
  try
  {
    if (projection->isKindOf(NyGe::kCurve3d))
      x = static_cast<NyGeCurve3d*>(projection)->closestPointTo(point, &s, nullptr, tol);
    else
      throw NyError(eGeneralModelingFailure);
    paramFromProjection(owner, projection, x, direction, pointOnCurve, tol, s);
  }
  catch (...)
  {
    delete projection;
    throw;
  }
  delete projection;
}

void NyGeCurve3dImpl::getProjClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                            const NyGeVector3d& direction,
                                            NyGePointOnCurve3d& pointOnThis,
                                            NyGePointOnCurve3d& pointOnOther,
                                            const NyGeTol& tol) const
{
  pointOnThis.setCurve(owner);
  pointOnOther.setCurve(other);
  const NyGePlane plane(NyGePoint3d::originPoint, direction);
  NyGeEntity3d* j1 = orthoProject(plane, tol);
  NyGeEntity3d* j2 = other.orthoProject(plane, tol);
  if (!j1 || !j2 || !j1->isKindOf(NyGe::kCurve3d) || !j2->isKindOf(NyGe::kCurve3d))
  {
    delete j1;
    delete j2;
    throw NyError(eGeneralModelingFailure);
  }
  try
  {
    const NyGeCurve3d& c1 = static_cast<const NyGeCurve3d&>(*j1);
    const NyGeCurve3d& c2 = static_cast<const NyGeCurve3d&>(*j2);
    NyGePointOnCurve3d first, second;
    c1.getClosestPointTo(c2, first, second, tol);
    paramFromProjection(owner, j1, first.point(), direction, pointOnThis, tol, first.parameter());
    paramFromProjection(other, j2, second.point(), direction, pointOnOther, tol,
                        second.parameter());
  }
  catch (...)
  {
    delete j2;
    delete j1;
    throw;
  }
  delete j2;
  delete j1;
}

NyGePoint3d NyGeCurve3dImpl::projClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                                const NyGeVector3d& direction,
                                                const NyGeTol& tol) const
{
  NyGePointOnCurve3d poc;
  getProjClosestPointTo(owner, point, direction, poc, tol);
  return poc.point();
}

NyGePoint3d NyGeCurve3dImpl::projClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                                const NyGeVector3d& direction,
                                                NyGePoint3d& pointOnOther, const NyGeTol& tol) const
{
  NyGePointOnCurve3d first, second;
  getProjClosestPointTo(owner, other, direction, first, second, tol);
  pointOnOther = second.point();
  return first.point();
}

// ---------------------------------------------------------------------------------------------
// Bounding blocks, extents, projection and conversion

NyGeBoundBlock3d NyGeCurve3dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  const NyGeExtents3d ext = getGeomExtents(range, nullptr);
  NyGeBoundBlock3d block(ext.minPoint(), ext.maxPoint());
  block.enlarge(1e-8);
  return block;
}

NyGeBoundBlock3d NyGeCurve3dImpl::orthoBoundBlock() const
{
  NyGeInterval range;
  getInterval(range);
  return orthoBoundBlock(range);
}

NyGeBoundBlock3d NyGeCurve3dImpl::boundBlock(const NyGeInterval& range) const
{
  NyGeBoundBlock3d block = orthoBoundBlock(range);
  block.setToBox(false);
  return block;
}

NyGeBoundBlock3d NyGeCurve3dImpl::boundBlock() const
{
  NyGeInterval range;
  getInterval(range);
  return boundBlock(range);
}

NyGeExtents3d NyGeCurve3dImpl::getGeomExtents(const NyGeInterval& range,
                                              const NyGeMatrix3d* transform) const
{
  return nyGeCurveExtents(*this, range, transform);
}

// The projection and the 2D form go through a NURBS copy of the curve; a curve that neither
// copies nor converts has none, and the callers get null.
NyGeEntity3d* NyGeCurve3dImpl::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                       const NyGeTol& tol) const
{
  NyGeEntity3dImpl* copied = copy();
  if (!copied) return nullptr;
  const NyGeCurve3d handle(static_cast<NyGeCurve3dImpl*>(copied));
  std::unique_ptr<NyGeNurbCurve3d> nurb(NyGeNurbCurve3d::convertFrom(handle, tol, false));
  if (!nurb) return nullptr;
  return nurb->project(plane, direction, tol);
}

NyGeEntity3d* NyGeCurve3dImpl::orthoProject(const NyGePlane& plane, const NyGeTol& tol) const
{
  return project(plane, plane.normal(), tol);
}

NyGeCurve2dImpl* NyGeCurve3dImpl::convertTo2d(const NyGeCurve3d& owner, bool flag,
                                              const NyGeTol& tol) const
{
  NyGeInterval range;
  owner.getInterval(range);
  std::unique_ptr<NyGeNurbCurve3d> nurb(nyGeCurveToNurbs(owner, &range, tol, flag));
  if (!nurb) return nullptr;
  return nurb->nurbImpl()->convertTo2d(*nurb, flag, tol);
}

void NyGeCurve3dImpl::getTrimmedOffset(double, const NyGeVector3d&,
                                       NyArray<NySharedPtr<NyGeCurve3d>>&, int,
                                       const NyGeTol&) const
{
  nyGeReportNotImplemented("getTrimmedOffset", type());
}

void NyGeCurve3dImpl::getSplitCurves(double, NyGeCurve3d*&, NyGeCurve3d*&) const
{
  nyGeReportNotImplemented("getSplitCurves", type());
}

bool NyGeCurve3dImpl::explode(NyArray<NySharedPtr<NyGeCurve3d>>&, NyArray<int>&) const
{
  nyGeReportNotImplemented("explode", type());
  return false;
}

// ---------------------------------------------------------------------------------------------
// Shape tests

bool NyGeCurve3dImpl::isLinear(NyGeLine3dImpl& line, const NyGeTol& tol) const
{
  // Through a polyline approximation within equalPoint: the line through the first vertex and
  // the last one that differs from it, and every vertex on it.
  NyGePoint3dArray points;
  getSamplePoints(nullptr, tol.equalPoint(), points, nullptr);
  if (points.isEmpty()) return false;
  const NyGePoint3d p0 = points[0];
  NyGePoint3d p1 = p0;
  for (unsigned int i = points.length(); i-- > 1;)
    if (!points[i].isEqualTo(p0, nyGeDefaultTol))
    {
      p1 = points[i];
      break;
    }
  line.set(p0, p1);
  for (unsigned int i = 1; i + 1 < points.length(); ++i)
    if (!line.isOn(points[i], tol)) return false;
  return true;
}

bool NyGeCurve3dImpl::isPlanar(NyGePlane& plane, const NyGeTol& tol) const
{
  NyGePoint3dArray points;
  getSamplePoints(nullptr, tol.equalPoint(), points, nullptr);
  if (points.length() == 2)
  {
    // A single chord: a straight piece lies in every plane through it.
    NyGePoint3dArray s;
    appendSamplePoints(3, s, nullptr);
    if (s.length() < 3) throw NyError_InvalidIndex();
    if ((s[1] - s[0]).isCodirectionalTo(s[2] - s[1], nyGeDefaultTol))
    {
      plane.set(s[0], NyGeVector3d(0, 0, 1));
      return true;
    }
    points = s;
  }
  return nyGeCalculatePlane(points, plane, tol, true) == NyGe::kOk;
}

bool NyGeCurve3dImpl::isCoplanarWith(const NyGeCurve3d& other, NyGePlane& plane,
                                     const NyGeTol& tol) const
{
  NyGePlane p1, p2;
  if (!isPlanar(p1, tol)) return false;
  if (!other.isPlanar(p2, tol)) return false;
  if (!p1.isCoplanarTo(p2, tol)) return false;
  plane = p1;
  return true;
}

bool NyGeCurve3dImpl::area(const NyGeCurve3d&, double startParam, double endParam, double& value,
                           const NyGeTol& tol) const
{
  // The polygon of a polyline approximation within equalPoint, closed by its chord; equal
  // parameters take the whole curve.
  NyGePoint3dArray points;
  if (startParam == endParam)
  {
    NyGeInterval range;
    getInterval(range);
    if (!range.isBounded()) return false;
    getSamplePoints(range.lowerBound(), range.upperBound(), tol.equalPoint(), points, nullptr);
  }
  else
    getSamplePoints(startParam, endParam, tol.equalPoint(), points, nullptr);
  NyGeVector3d sum;
  const unsigned int n = points.length();
  for (unsigned int i = 0; i < n; ++i)
    sum += points[i].asVector().crossProduct(points[(i + 1) % n].asVector());
  value = 0.5 * sum.length();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Sampling

void NyGeCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                         NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  nyGeAdaptiveSampleCurve(*this, points, params, fromParam, toParam, approxEps);
}

void NyGeCurve3dImpl::appendSamplePoints(int numSample, NyGePoint3dArray& points,
                                         NyGeDoubleArray* params) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded() || numSample <= 0) return;
  const unsigned int n = static_cast<unsigned int>(numSample);
  if (points.physicalLength() < n) points.setPhysicalLength(n);
  const double lower = range.lowerBound(), upper = range.upperBound();
  points.append(evalPoint(lower));
  if (params)
  {
    if (params->physicalLength() < n) params->setPhysicalLength(n);
    params->append(lower);
  }
  if (numSample == 1) return;
  const double step = (upper - lower) / (numSample - 1);
  double p = lower;
  for (int i = 0; i < numSample - 2; ++i)
  {
    p += step;
    points.append(evalPoint(p));
    if (params) params->append(p);
  }
  if (isClosed(nyGeDefaultTol))
  {
    double period = 0.0;
    bool periodic = false;
    try
    {
      periodic = isPeriodic(period);
    }
    catch (const NyError& e)
    {
      if (e.code() != eNotImplementedYet) throw;
      periodic = true; // a curve that cannot tell is taken as periodic
    }
    if (periodic) return;
    NyGeVector3dArray d1, d2;
    evalPoint(lower, 1, d1);
    evalPoint(upper, 1, d2);
    if (d1[0].isEqualTo(d2[0], nyGeDefaultTol)) return; // smoothly closed: no repeated start
  }
  points.append(evalPoint(upper));
  if (params) params->append(upper);
}

void NyGeCurve3dImpl::appendSamplePoints(const NyGeInterval* range, double approxEps,
                                         NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  if (r.isBounded()) appendSamplePoints(r.lowerBound(), r.upperBound(), approxEps, points, params);
}

void NyGeCurve3dImpl::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      NyGePoint3dArray& points, NyGeDoubleArray& params, bool) const
{
  points.clear();
  params.clear();
  appendSamplePoints(fromParam, toParam, approxEps, points, &params);
}

void NyGeCurve3dImpl::getSamplePoints(int numSample, NyGePoint3dArray& points) const
{
  points.clear();
  appendSamplePoints(numSample, points, nullptr);
}

void NyGeCurve3dImpl::getSamplePoints(int numSample, NyGePoint3dArray& points,
                                      NyGeDoubleArray& params) const
{
  points.clear();
  params.clear();
  appendSamplePoints(numSample, points, &params);
}

void NyGeCurve3dImpl::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  points.clear();
  if (params) params->clear();
  appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void NyGeCurve3dImpl::getSamplePoints(const NyGeInterval* range, double approxEps,
                                      NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  NyGeInterval r;
  if (range)
    r = *range;
  else
    getInterval(r);
  if (r.isBounded())
    getSamplePoints(r.lowerBound(), r.upperBound(), approxEps, points, params);
  else
  {
    points.clear();
    if (params) params->clear();
  }
}

// ---------------------------------------------------------------------------------------------
// Lengths

double NyGeCurve3dImpl::length(double fromParam, double toParam, double) const
{
  NyGePoint3dArray points;
  getSamplePoints(fromParam, toParam, 0.0, points, nullptr);
  return nyGeChordLength(points);
}

double NyGeCurve3dImpl::length(double tol) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) nyGeReportNotImplemented("length", type());
  return length(range.lowerBound(), range.upperBound(), tol);
}

double NyGeCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double tol) const
{
  NyGeInterval range;
  getInterval(range);
  NyGePoint3dArray points;
  NyGeDoubleArray params;
  double result = 0.0, walked = 0.0;
  if (posParamDir)
  {
    getSamplePoints(datumParam, range.upperBound(), tol, points, &params);
    // A length beyond the end gives the end, with no report.
    return nyGeParamAtChordLength(points, params, length, true, result, walked)
               ? result
               : range.upperBound();
  }
  getSamplePoints(range.lowerBound(), datumParam, 0.0, points, &params);
  if (nyGeParamAtChordLength(points, params, length, false, result, walked)) return result;
  if (length > walked + tol) nyGeErrorFunc(eInvalidInput);
  return range.lowerBound();
}
