// NyGeCurve2d and NyGeCurve2dImpl: handle forwarding and the 2D curve defaults.
#include "NyGeCurve2d.h"

#include "NySharedPtr.h"

#include "NyError.h"
#include "NyGeCurve3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGePointOnCurve2d.h"
#include "NyGeReplay.h"
#include "NyGeSampleWalk.h"
#include "NyGeSurface.h"
#include "NyGeMatrix2d.h"
#include "NyGePlane.h"
#include "NyGeSurfaceCurve2dTo3d.h"

#include <cfloat>
#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeCurve2dImpl)

bool NyGeCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kCurve2d || NyGeEntity2dImpl::isKindOf(kind);
}

NyGeEntity2dImpl* NyGeCurve2dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

bool NyGeCurve2dImpl::isOn(const NyGeEntity2d& owner, const NyGePoint2d& point,
                           const NyGeTol& tol) const
{
  double parameter = 0.0;
  return isOn(static_cast<const NyGeCurve2d&>(owner), point, parameter, tol);
}

void NyGeCurve2dImpl::getInterval(NyGeInterval&) const
{
  nyGeReportNotImplemented("getInterval", type());
}

void NyGeCurve2dImpl::getInterval(NyGeInterval& range, NyGePoint2d& start, NyGePoint2d& end) const
{
  getInterval(range);
  hasStartPoint(start);
  hasEndPoint(end);
}

NyGeCurve2dImpl& NyGeCurve2dImpl::reverseParam()
{
  nyGeReportNotImplemented("reverseParam", type());
  return *this;
}

NyGeCurve2dImpl& NyGeCurve2dImpl::setInterval()
{
  nyGeReportNotImplemented("setInterval", type());
  return *this;
}

bool NyGeCurve2dImpl::setInterval(const NyGeInterval&)
{
  nyGeReportNotImplemented("setInterval", type());
  return false;
}

bool NyGeCurve2dImpl::hasStartPoint(NyGePoint2d& start) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBoundedBelow()) return false;
  start = evalPoint(range.lowerBound());
  return true;
}

bool NyGeCurve2dImpl::hasEndPoint(NyGePoint2d& end) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBoundedAbove()) return false;
  end = evalPoint(range.upperBound());
  return true;
}

bool NyGeCurve2dImpl::evalPointAtRatio(double ratio, NyGePoint2d& point) const
{
  if (ratio < 0.0 || ratio > 1.0) return false;
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) return false;
  point = evalPoint(ratio * range.upperBound() + (1.0 - ratio) * range.lowerBound());
  return true;
}

NyGePoint2d NyGeCurve2dImpl::evalPointAtRatio(double ratio) const
{
  if (ratio < 0.0 || ratio > 1.0) throw NyError(eNotApplicable);
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) throw NyError(eCurveEndsMissed);
  return evalPoint(ratio * range.upperBound() + (1.0 - ratio) * range.lowerBound());
}

NyGePoint2d NyGeCurve2dImpl::evalPoint(double parameter) const
{
  NyGePoint2d p(0, 0);
  evaluate(parameter, 0, &p);
  return p;
}

NyGePoint2d NyGeCurve2dImpl::evalPoint(double parameter, int numDeriv,
                                       NyGeVector2dArray& derivatives) const
{
  derivatives.clear();
  NyGePoint2d buffer[4];
  evaluate(parameter, numDeriv > 3 ? 3 : numDeriv, buffer);
  for (int i = 1; i <= 3 && i <= numDeriv; ++i)
    derivatives.append(buffer[i].asVector());
  return buffer[0];
}

void NyGeCurve2dImpl::evaluate(double, int, NyGePoint2d*) const
{
  nyGeReportNotImplemented("evaluate", type());
}

bool NyGeCurve2dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  NyGeInterval range;
  getInterval(range);
  const double t = range.tolerance();
  if (!(range.isBoundedBelow() && parameter < range.lowerBound() - t))
  {
    if (!range.isBoundedAbove() || parameter <= range.upperBound() + t) return true;
  }
  const NyGePoint2d p = evalPoint(parameter);
  NyGePoint2d s, e;
  if (hasStartPoint(s) && p.isEqualTo(s, tol)) return true;
  return hasEndPoint(e) && p.isEqualTo(e, tol);
}

bool NyGeCurve2dImpl::isOn(const NyGeCurve2d& owner, const NyGePoint2d& point, double& parameter,
                           const NyGeTol& tol) const
{
  double t = 0.0;
  try
  {
    t = paramOf(owner, point, tol);
  }
  catch (const NyError& e)
  {
    if (e.code() == eInvalidInput) return false;
    throw;
  }
  parameter = t;
  NyGePoint2d s, e;
  if (hasStartPoint(s) && point.isEqualTo(s, tol)) return true;
  if (hasEndPoint(e) && point.isEqualTo(e, tol)) return true;
  if (!isOn(t, tol)) return false;
  return point.isEqualTo(evalPoint(t), tol);
}

bool NyGeCurve2dImpl::isClosed(const NyGeTol& tol) const
{
  NyGePoint2d s, e;
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

bool NyGeCurve2dImpl::isPeriodic(double&) const
{
  nyGeReportNotImplemented("isPeriodic", type());
  return false;
}

namespace
{
// The numeric search on the curve's 3D form (a curve in the XY plane with the same parameters);
// false, after the not-implemented report, when the curve has none.
bool searchOn3dForm(const NyGeCurve2d& owner, const NyGePoint2d& point, double* parameter,
                    const NyGeInterval* range, int mode, const NyGeTol& tol, const char* method,
                    NyGePoint2d& nearest)
{
  const std::unique_ptr<NyGeCurve3d> form(owner.convertTo3d());
  if (!form)
  {
    nyGeReportNotImplemented(method, owner.type());
    return false;
  }
  const NyGePoint3d p = nyGeNumericClosestPoint(*form, NyGePoint3d(point.x, point.y, 0.0),
                                                parameter, range, mode, tol);
  nearest.set(p.x, p.y);
  return true;
}
} // namespace

NyGePoint2d NyGeCurve2dImpl::closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                            double* parameter, const NyGeInterval* range,
                                            const NyGeTol& tol) const
{
  // Without a 3D form (and a callback that returns) the point itself is the answer.
  NyGePoint2d nearest = point;
  searchOn3dForm(owner, point, parameter, range, 0, tol, "closestPointTo", nearest);
  return nearest;
}

NyGePoint2d NyGeCurve2dImpl::closestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                            const NyGeTol& tol) const
{
  double parameter = 0.0;
  return closestPointTo(owner, point, &parameter, nullptr, tol);
}

NyGePoint2d NyGeCurve2dImpl::closestPointTo(const NyGeCurve2d& owner, const NyGeCurve2d& other,
                                            NyGePoint2d& pointOnOther, const NyGeTol& tol) const
{
  NyGePointOnCurve2d onThis, onOther;
  onThis.setCurve(owner);
  onOther.setCurve(other);
  getClosestPointTo(owner, other, onThis, onOther, tol);
  pointOnOther = onOther.point();
  return onThis.point();
}

double NyGeCurve2dImpl::paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                const NyGeInterval* range, const NyGeTol& tol) const
{
  double t = 0.0;
  NyGePoint2d nearest;
  searchOn3dForm(owner, point, &t, range, 1, tol, "paramOf", nearest);
  return t;
}

double NyGeCurve2dImpl::distanceTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                   const NyGeTol& tol) const
{
  return point.distanceTo(closestPointTo(owner, point, nullptr, nullptr, tol));
}

void NyGeCurve2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                         NyGePoint2dArray& points, NyGeDoubleArray* params) const
{
  const double eps = approxEps == 0.0 ? 1e-15 : approxEps;
  struct Sampler
  {
    const NyGeCurve2dImpl& curve;
    NyGePoint2dArray& points;
    NyGeDoubleArray* params;
    double eps;
    void run(double a, const NyGePoint2d& pa, double b, const NyGePoint2d& pb, int depth)
    {
      if (depth > 20) return;
      const double m = (a + b) / 2;
      const NyGePoint2d pm = curve.evalPoint(m);
      if (pm.isEqualTo(pa + (pb - pa) * 0.5, NyGeTol(eps))) return;
      run(a, pa, m, pm, depth + 1);
      points.append(pm);
      if (params) params->append(m);
      run(m, pm, b, pb, depth + 1);
    }
  } sampler{*this, points, params, eps};
  const NyGePoint2d pa = evalPoint(fromParam), pb = evalPoint(toParam);
  points.append(pa);
  if (params) params->append(fromParam);
  sampler.run(fromParam, pa, toParam, pb, 0);
  points.append(pb);
  if (params) params->append(toParam);
}

void NyGeCurve2dImpl::appendSamplePoints(int numSample, NyGePoint2dArray& points) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded() || numSample <= 1) return;
  const unsigned int n = static_cast<unsigned int>(numSample);
  if (points.physicalLength() < n) points.setPhysicalLength(n);
  const double step = (range.upperBound() - range.lowerBound()) / (numSample - 1);
  double p = range.lowerBound();
  points.append(evalPoint(p));
  for (int i = 0; i < numSample - 2; ++i)
  {
    p += step;
    points.append(evalPoint(p));
  }
  if (isClosed(nyGeDefaultTol)) return;
  points.append(evalPoint(range.upperBound()));
}

void NyGeCurve2dImpl::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      NyGePoint2dArray& points, NyGeDoubleArray* params) const
{
  points.clear();
  if (params) params->clear();
  appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void NyGeCurve2dImpl::getSamplePoints(int numSample, NyGePoint2dArray& points) const
{
  points.clear();
  appendSamplePoints(numSample, points);
}

double NyGeCurve2dImpl::length(double fromParam, double toParam, double) const
{
  NyGePoint2dArray points;
  getSamplePoints(fromParam, toParam, 0.0, points, nullptr);
  return nyGeChordLength(points);
}

double NyGeCurve2dImpl::length(double tol) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) nyGeReportNotImplemented("length", type());
  return length(range.lowerBound(), range.upperBound(), tol);
}

double NyGeCurve2dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double tol) const
{
  NyGeInterval range;
  getInterval(range);
  NyGePoint2dArray points;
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

NyGeExtents2d NyGeCurve2dImpl::getGeomExtents(const NyGeInterval& range,
                                              const NyGeMatrix2d* transform) const
{
  NyGeExtents2d ext;
  if (!range.isBounded()) return ext;
  NyGePoint2dArray points;
  const double span = evalPoint(range.lowerBound()).distanceTo(evalPoint(range.upperBound()));
  appendSamplePoints(range.lowerBound(), range.upperBound(), 1e-7 * (1.0 + span), points, nullptr);
  for (unsigned int i = 0; i < points.length(); ++i)
    ext.addPoint(transform ? *transform * points[i] : points[i]);
  return ext;
}

NyGeCurve3dImpl* NyGeCurve2dImpl::convertTo3d() const
{
  // A surface curve on the XY plane over a copy of this curve: the same parameters, points
  // (x, y, 0).
  NyGeEntity2dImpl* c = copy();
  if (!c) return nullptr;
  const NyGeCurve2d temp(static_cast<NyGeCurve2dImpl*>(c));
  return new NyGeSurfaceCurve2dTo3dImpl(temp, nyGeXYPlane);
}

NyGeCurve2d& NyGeCurve2d::operator=(const NyGeCurve2d& other)
{
  if (type() == NyGe::kCurve2d && other.type() == NyGe::kCurve2d)
    *curveImpl() = *other.curveImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

void NyGeCurve2d::getInterval(NyGeInterval& range) const
{
  curveImpl()->getInterval(range);
}
void NyGeCurve2d::getInterval(NyGeInterval& range, NyGePoint2d& start, NyGePoint2d& end) const
{
  curveImpl()->getInterval(range, start, end);
}
NyGeCurve2d& NyGeCurve2d::reverseParam()
{
  curveImpl()->reverseParam();
  return *this;
}
NyGeCurve2d& NyGeCurve2d::setInterval()
{
  curveImpl()->setInterval();
  return *this;
}
bool NyGeCurve2d::setInterval(const NyGeInterval& range)
{
  return curveImpl()->setInterval(range);
}
double NyGeCurve2d::distanceTo(const NyGePoint2d& point, const NyGeTol& tol) const
{
  return curveImpl()->distanceTo(*this, point, tol);
}
namespace
{
using ClosestOp = NyGeReplayClosestPointTo;
const char* const kClosest = "closestpoint";
NyGePoint3d lift(const NyGePoint2d& p)
{
  return NyGePoint3d(p.x, p.y, 0.0);
}
} // namespace

NyGePoint2d NyGeCurve2d::closestPointTo(const NyGePoint2d& point, const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint2d>(
      kClosest, [&] { return new ClosestOp(this, point, tol, 0); },
      [&] { return curveImpl()->closestPointTo(*this, point, tol); },
      [](NyGeReplayOperator* op, const NyGePoint2d& r)
      { static_cast<ClosestOp*>(op)->setResultPoint(lift(r)); });
}
NyGePoint2d NyGeCurve2d::closestPointTo(const NyGePoint2d& point, double* parameter,
                                        const NyGeInterval* range, const NyGeTol& tol) const
{
  return curveImpl()->closestPointTo(*this, point, parameter, range, tol);
}
double NyGeCurve2d::paramOf(const NyGePoint2d& point, const NyGeTol& tol) const
{
  return nyReplayRecordCall<double>(
      "ProjectPoint", [&] { return new NyGeReplayProjectPoint(this, point, 1, tol.equalPoint()); },
      [&] { return curveImpl()->paramOf(*this, point, tol); },
      [&](NyGeReplayOperator* op, double t)
      {
        NyGeReplayProjectPoint* p = static_cast<NyGeReplayProjectPoint*>(op);
        p->points().append(lift(point));
        p->setParameter(NyGePoint2d(t, 0.0));
        p->setResultFlags(1);
      });
}
double NyGeCurve2d::paramOf(const NyGePoint2d& point, const NyGeInterval* range,
                            const NyGeTol& tol) const
{
  return curveImpl()->paramOf(*this, point, range, tol);
}
bool NyGeCurve2d::isOn(const NyGePoint2d& point, double& parameter, const NyGeTol& tol) const
{
  return curveImpl()->isOn(*this, point, parameter, tol);
}
bool NyGeCurve2d::isOn(double parameter, const NyGeTol& tol) const
{
  return curveImpl()->isOn(parameter, tol);
}
bool NyGeCurve2d::isClosed(const NyGeTol& tol) const
{
  return curveImpl()->isClosed(tol);
}
bool NyGeCurve2d::isPeriodic(double& period) const
{
  return curveImpl()->isPeriodic(period);
}
double NyGeCurve2d::length(double fromParam, double toParam, double tol) const
{
  return curveImpl()->length(fromParam, toParam, tol);
}
double NyGeCurve2d::length(double tol) const
{
  return curveImpl()->length(tol);
}
double NyGeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                  double tol) const
{
  return curveImpl()->paramAtLength(datumParam, length, posParamDir, tol);
}
NyGeExtents2d NyGeCurve2d::getGeomExtents(const NyGeInterval& range,
                                          const NyGeMatrix2d* transform) const
{
  return curveImpl()->getGeomExtents(range, transform);
}
bool NyGeCurve2d::hasStartPoint(NyGePoint2d& start) const
{
  return curveImpl()->hasStartPoint(start);
}
bool NyGeCurve2d::hasEndPoint(NyGePoint2d& end) const
{
  return curveImpl()->hasEndPoint(end);
}
bool NyGeCurve2d::evalPointAtRatio(double ratio, NyGePoint2d& point) const
{
  return curveImpl()->evalPointAtRatio(ratio, point);
}
NyGePoint2d NyGeCurve2d::evalPointAtRatio(double ratio) const
{
  return curveImpl()->evalPointAtRatio(ratio);
}
NyGePoint2d NyGeCurve2d::evalPoint(double parameter) const
{
  return curveImpl()->evalPoint(parameter);
}
NyGePoint2d NyGeCurve2d::evalPoint(double parameter, int numDeriv,
                                   NyGeVector2dArray& derivatives) const
{
  return curveImpl()->evalPoint(parameter, numDeriv, derivatives);
}
void NyGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  NyGePoint2dArray& points, NyGeDoubleArray* params) const
{
  curveImpl()->getSamplePoints(fromParam, toParam, approxEps, points, params);
}
void NyGeCurve2d::getSamplePoints(int numSample, NyGePoint2dArray& points) const
{
  curveImpl()->getSamplePoints(numSample, points);
}
void NyGeCurve2d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                     NyGePoint2dArray& points, NyGeDoubleArray* params) const
{
  curveImpl()->appendSamplePoints(fromParam, toParam, approxEps, points, params);
}
void NyGeCurve2d::appendSamplePoints(int numSample, NyGePoint2dArray& points) const
{
  curveImpl()->appendSamplePoints(numSample, points);
}

// ---------------------------------------------------------------------------------------------
// Area, linearity and bounding blocks

#include "NyGeLine2d.h"

bool NyGeCurve2dImpl::area(const NyGeCurve2d&, double startParam, double endParam, double& value,
                           const NyGeTol& tol) const
{
  const double e = tol.equalPoint();
  NyGeInterval range;
  getInterval(range);
  if (std::fabs(startParam - endParam) > e && isClosed(tol))
  {
    // On a closed curve the whole interval, given either way round, is the whole curve.
    if (endParam > range.upperBound() - e) endParam = range.upperBound();
    if (std::fabs(endParam - range.upperBound()) < e) endParam = range.lowerBound();
    if (std::fabs(startParam - range.lowerBound()) < e) startParam = range.lowerBound();
  }
  if (std::fabs(startParam - endParam) <= e)
  {
    if (!range.isBounded()) return false;
    startParam = range.lowerBound();
    endParam = range.upperBound();
  }
  NyGePoint2dArray points;
  getSamplePoints(startParam, endParam, e, points, nullptr);
  double sum = 0.0;
  const unsigned int n = points.length();
  for (unsigned int i = 0; i < n; ++i)
    sum += points[i].x * points[(i + 1) % n].y - points[i].y * points[(i + 1) % n].x;
  value = 0.5 * std::fabs(sum);
  return true;
}

bool NyGeCurve2dImpl::isLinear(NyGeLine2d& line, const NyGeTol& tol) const
{
  NyGeInterval range;
  getInterval(range);
  if (!range.isBounded()) return false;
  NyGePoint2dArray points;
  getSamplePoints(range.lowerBound(), range.upperBound(), tol.equalPoint(), points, nullptr);
  if (points.isEmpty()) return false;
  const NyGePoint2d p0 = points[0];
  NyGePoint2d p1 = p0;
  for (unsigned int i = points.length(); i-- > 1;)
    if (!points[i].isEqualTo(p0, nyGeDefaultTol))
    {
      p1 = points[i];
      break;
    }
  line.set(p0, p1 - p0);
  const NyGeVector2d d = p1 - p0;
  const double len = d.length();
  for (unsigned int i = 1; i + 1 < points.length(); ++i)
    if (len > 0 && std::fabs(d.crossProduct(points[i] - p0)) / len > tol.equalPoint()) return false;
  return true;
}

NyGeBoundBlock2d NyGeCurve2dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  const NyGeExtents2d ext = getGeomExtents(range, nullptr);
  NyGeBoundBlock2d block(ext.minPoint(), ext.maxPoint());
  block.enlarge(1e-8);
  return block;
}

NyGeBoundBlock2d NyGeCurve2dImpl::boundBlock(const NyGeInterval& range) const
{
  NyGeBoundBlock2d block = orthoBoundBlock(range);
  block.setToBox(false);
  return block;
}

bool NyGeCurve2d::area(double startParam, double endParam, double& value, const NyGeTol& tol) const
{
  return curveImpl()->area(*this, startParam, endParam, value, tol);
}

bool NyGeCurve2d::isLinear(NyGeLine2d& line, const NyGeTol& tol) const
{
  return curveImpl()->isLinear(line, tol);
}

namespace
{
template <class Call>
NyGeBoundBlock2d recordBoundBlock(const NyGeCurve2d* curve, const NyGeInterval* range, int flag,
                                  Call call)
{
  if (!nyReplayIsEnabledFor("Findboundingbox")) return call();
  // The forms without a range are recorded with a fresh unbounded interval.
  NyGeReplayFindBoundingBox* op =
      new NyGeReplayFindBoundingBox(curve, range ? *range : NyGeInterval(1e-12), flag, 0);
  try
  {
    nyReplayBeginOperator(op);
    NyGeBoundBlock2d block = call();
    op->setBlock(block);
    nyReplayEndOperator(op);
    delete op;
    return block;
  }
  catch (...)
  {
    delete op;
    throw;
  }
}
} // namespace

// The forms without a range take the curve's own interval.
NyGeBoundBlock2d NyGeCurve2d::boundBlock() const
{
  return recordBoundBlock(this, nullptr, 1,
                          [&]
                          {
                            NyGeInterval range;
                            getInterval(range);
                            return curveImpl()->boundBlock(range);
                          });
}

NyGeBoundBlock2d NyGeCurve2d::boundBlock(const NyGeInterval& range) const
{
  return recordBoundBlock(this, &range, 1, [&] { return curveImpl()->boundBlock(range); });
}

NyGeBoundBlock2d NyGeCurve2d::orthoBoundBlock() const
{
  return recordBoundBlock(this, nullptr, 0,
                          [&]
                          {
                            NyGeInterval range;
                            getInterval(range);
                            return curveImpl()->orthoBoundBlock(range);
                          });
}

NyGeBoundBlock2d NyGeCurve2d::orthoBoundBlock(const NyGeInterval& range) const
{
  return recordBoundBlock(this, &range, 0, [&] { return curveImpl()->orthoBoundBlock(range); });
}

// ---------------------------------------------------------------------------------------------
// Points on the curve and the operations left to the concrete curves

#include "NyGePointOnCurve2d.h"

void NyGeCurve2dImpl::getClosestPointTo(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                        NyGePointOnCurve2d& pointOnCurve, const NyGeTol& tol) const
{
  double parameter = 0.0;
  closestPointTo(owner, point, &parameter, nullptr, tol);
  pointOnCurve.setCurve(owner);
  pointOnCurve.setParameter(parameter);
}

double NyGeCurve2dImpl::distanceTo(const NyGeCurve2d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("distanceTo", type());
  return 0.0;
}

void NyGeCurve2dImpl::getClosestPointTo(const NyGeCurve2d&, const NyGeCurve2d&, NyGePointOnCurve2d&,
                                        NyGePointOnCurve2d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("getClosestPointTo", type());
}

bool NyGeCurve2dImpl::getNormalPoint(const NyGePoint2d&, NyGePointOnCurve2d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("getNormalPoint", type());
  return false;
}

bool NyGeCurve2dImpl::isDegenerate(NyGe::EntityKind&, const NyGeTol&) const
{
  nyGeReportNotImplemented("isDegenerate", type());
  return false;
}

void NyGeCurve2dImpl::getLocalClosestPoints(const NyGePoint2d&, NyGePointOnCurve2d&,
                                            const NyGeInterval*, const NyGeTol&) const
{
  nyGeReportNotImplemented("getLocalClosestPoints", type());
}

void NyGeCurve2dImpl::getLocalClosestPoints(const NyGeCurve2d&, NyGePointOnCurve2d&,
                                            NyGePointOnCurve2d&, const NyGeInterval*,
                                            const NyGeInterval*, const NyGeTol&) const
{
  nyGeReportNotImplemented("getLocalClosestPoints", type());
}

void NyGeCurve2d::getClosestPointTo(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                                    const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      kClosest, [&] { return new ClosestOp(this, point, tol, 1); },
      [&]
      {
        pointOnCurve.setCurve(*this);
        curveImpl()->getClosestPointTo(*this, point, pointOnCurve, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      { static_cast<ClosestOp*>(op)->setResultParams(pointOnCurve.parameter(), 0.0); });
}

// The recorder gets this curve's parameter in both places: the two-curve form has no second
// value of its own to hand over.
void NyGeCurve2d::getClosestPointTo(const NyGeCurve2d& other, NyGePointOnCurve2d& pointOnThis,
                                    NyGePointOnCurve2d& pointOnOther, const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      kClosest, [&] { return new ClosestOp(this, &other, tol, 1); },
      [&]
      {
        pointOnThis.setCurve(*this);
        pointOnOther.setCurve(other);
        curveImpl()->getClosestPointTo(*this, other, pointOnThis, pointOnOther, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      {
        static_cast<ClosestOp*>(op)->setResultParams(pointOnThis.parameter(),
                                                     pointOnThis.parameter());
      });
}

NyGePoint2d NyGeCurve2d::closestPointTo(const NyGeCurve2d& other, NyGePoint2d& pointOnOther,
                                        const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint2d>(
      kClosest, [&] { return new ClosestOp(this, &other, tol, 0); },
      [&] { return curveImpl()->closestPointTo(*this, other, pointOnOther, tol); },
      [&](NyGeReplayOperator* op, const NyGePoint2d& r)
      { static_cast<ClosestOp*>(op)->setResultPoints(lift(r), lift(pointOnOther)); });
}

void NyGeCurve2d::getLocalClosestPoints(const NyGePoint2d& point, NyGePointOnCurve2d& approx,
                                        const NyGeInterval* range, const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      kClosest, [&] { return new ClosestOp(this, point, range, tol, 1, approx.parameter()); },
      [&]
      {
        approx.setCurve(*this);
        curveImpl()->getLocalClosestPoints(point, approx, range, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      { static_cast<ClosestOp*>(op)->setResultParams(approx.parameter(), 0.0); });
}

void NyGeCurve2d::getLocalClosestPoints(const NyGeCurve2d& other, NyGePointOnCurve2d& approxOnThis,
                                        NyGePointOnCurve2d& approxOnOther,
                                        const NyGeInterval* rangeOnThis,
                                        const NyGeInterval* rangeOnOther, const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      kClosest,
      [&]
      {
        return new ClosestOp(this, &other, rangeOnThis, rangeOnOther, tol, 1,
                             approxOnThis.parameter(), approxOnOther.parameter());
      },
      [&]
      {
        approxOnThis.setCurve(*this);
        approxOnOther.setCurve(other);
        curveImpl()->getLocalClosestPoints(other, approxOnThis, approxOnOther, rangeOnThis,
                                           rangeOnOther, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      { static_cast<ClosestOp*>(op)->setResultParams(approxOnThis.parameter(), 0.0); });
}

double NyGeCurve2d::distanceTo(const NyGeCurve2d& other, const NyGeTol& tol) const
{
  NyGePoint2d onOther;
  const NyGePoint2d onThis = closestPointTo(other, onOther, tol);
  return onThis.distanceTo(onOther);
}

bool NyGeCurve2d::getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                                 const NyGeTol& tol) const
{
  pointOnCurve.setCurve(*this);
  return curveImpl()->getNormalPoint(point, pointOnCurve, tol);
}

bool NyGeCurve2d::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  return curveImpl()->isDegenerate(degenerateType, tol);
}

double NyGeCurve2dImpl::paramOf(const NyGeCurve2d& owner, const NyGePoint2d& point,
                                const NyGeTol& tol) const
{
  return paramOf(owner, point, nullptr, tol);
}

void NyGeCurve2dImpl::getSplitCurves(double parameter, NyGeCurve2d*& piece1,
                                     NyGeCurve2d*& piece2) const
{
  // Split the 3D form of a copy, then bring the 3D pieces back into the plane.
  NyGeEntity2dImpl* c = copy();
  if (!c) return;
  const NyGeCurve2d temp(static_cast<NyGeCurve2dImpl*>(c));
  const std::unique_ptr<NyGeCurve3d> form(temp.convertTo3d());
  if (!form)
  {
    nyGeReportNotImplemented("getSplitCurves", type());
    return;
  }
  NyGeCurve3d* first = nullptr;
  NyGeCurve3d* second = nullptr;
  form->getSplitCurves(parameter, first, second);
  const std::unique_ptr<NyGeCurve3d> first3d(first), second3d(second);
  std::unique_ptr<NyGeCurve2d> first2d(first3d ? first3d->convertTo2d(nyGeDefaultTol, false)
                                               : nullptr);
  NyGeCurve2d* second2d = second3d ? second3d->convertTo2d(nyGeDefaultTol, false) : nullptr;
  piece1 = first2d.release();
  piece2 = second2d;
}

NyGeCurve3dImpl& NyGeCurve2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  nyGeReportNotImplemented("convertTo3d", type());
  return target;
}

void NyGeCurve2d::getSplitCurves(double parameter, NyGeCurve2d*& piece1, NyGeCurve2d*& piece2) const
{
  curveImpl()->getSplitCurves(parameter, piece1, piece2);
}

bool NyGeCurve2dImpl::explode(NyArray<NySharedPtr<NyGeCurve2d>>&, NyArray<int>&) const
{
  nyGeReportNotImplemented("explode", type());
  return false;
}

bool NyGeCurve2d::explode(NyArray<NySharedPtr<NyGeCurve2d>>& curves,
                          NyArray<int>& isOwnerOfCurves) const
{
  return curveImpl()->explode(curves, isOwnerOfCurves);
}

NyGeCurve3d* NyGeCurve2d::convertTo3d() const
{
  NyGeCurve3dImpl* c = curveImpl()->convertTo3d();
  return c ? new NyGeCurve3d(c) : nullptr;
}

NyGeCurve2d* NyGeCurve2d::projectToSurface(const NyGeCurve3d* curve, const NyGeSurface* surface,
                                           const NyGeTol& tol)
{
  if (!curve || !surface) throw NyError(eInvalidInput);
  NyGeInterval range;
  curve->getInterval(range);
  NyGeCurve2d* result = nullptr;
  const NyGeInterval unbounded(1e-12);
  nyGeProjectCurveOnSurface(*curve, range, *surface, result, unbounded, tol, 0);
  return result;
}

void NyGeCurve2dImpl::getTrimmedOffset(double, NyArray<NySharedPtr<NyGeCurve2d>>&, int,
                                       const NyGeTol&) const
{
  nyGeReportNotImplemented("getTrimmedOffset", type());
}

void NyGeCurve2d::getTrimmedOffset(double distance, NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves,
                                   int extensionType, const NyGeTol& tol) const
{
  curveImpl()->getTrimmedOffset(distance, offsetCurves, extensionType, tol);
}
