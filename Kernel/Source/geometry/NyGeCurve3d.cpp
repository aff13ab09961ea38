// NyGeCurve3d: the 3D curve handle's forwarding to its implementation.
#include "NyGeCurve3d.h"

#include "NyGeCurve2d.h"
#include "NyGeCurve3dImpl.h"
#include "NyGeLine3d.h"
#include "NyGeBoundBlock3d.h"
#include "NyGePointOnCurve3d.h"
#include "NyGeReplay.h"

namespace
{
// The hooked queries: an operator is made, begun, given the result, ended and deleted around
// the implementation's call when its name is being recorded; the result is always the call's.
using ClosestOp = NyGeReplayClosestPointTo;
using ProjectOp = NyGeReplayProjectPoint;
using BoxOp = NyGeReplayFindBoundingBox;
const char* const kClosest = "closestpoint";
} // namespace

NyGeCurve3d::NyGeCurve3d(NyGeCurve3dImpl* impl) : NyGeEntity3d(impl) {}

NyGeCurve3dImpl* NyGeCurve3d::curveImpl() const
{
  return static_cast<NyGeCurve3dImpl*>(m_pImpl);
}

NyGeCurve3d& NyGeCurve3d::operator=(const NyGeCurve3d& other)
{
  if (type() == NyGe::kCurve3d && other.type() == NyGe::kCurve3d)
    *curveImpl() = *other.curveImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

void NyGeCurve3d::getInterval(NyGeInterval& range) const
{
  curveImpl()->getInterval(range);
}

void NyGeCurve3d::getInterval(NyGeInterval& range, NyGePoint3d& start, NyGePoint3d& end) const
{
  curveImpl()->getInterval(range, start, end);
}

NyGeCurve3d& NyGeCurve3d::reverseParam()
{
  curveImpl()->reverseParam();
  return *this;
}

NyGeCurve3d& NyGeCurve3d::setInterval()
{
  curveImpl()->setInterval();
  return *this;
}

bool NyGeCurve3d::setInterval(const NyGeInterval& range)
{
  return curveImpl()->setInterval(range);
}

double NyGeCurve3d::distanceTo(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return curveImpl()->distanceTo(*this, point, tol);
}

double NyGeCurve3d::distanceTo(const NyGeCurve3d& other, const NyGeTol& tol) const
{
  return curveImpl()->distanceTo(*this, other, tol);
}

NyGePoint3d NyGeCurve3d::closestPointTo(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint3d>(
      kClosest, [&] { return new ClosestOp(this, point, tol, 0); },
      [&] { return curveImpl()->closestPointTo(*this, point, tol); },
      [](NyGeReplayOperator* op, const NyGePoint3d& r)
      { static_cast<ClosestOp*>(op)->setResultPoint(r); });
}

NyGePoint3d NyGeCurve3d::closestPointTo(const NyGePoint3d& point, double* parameter,
                                        const NyGeInterval* range, const NyGeTol& tol) const
{
  return curveImpl()->closestPointTo(*this, point, parameter, range, tol);
}

NyGePoint3d NyGeCurve3d::closestPointTo(const NyGeCurve3d& other, NyGePoint3d& pointOnOther,
                                        const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint3d>(
      kClosest, [&] { return new ClosestOp(this, &other, tol, 0); },
      [&] { return curveImpl()->closestPointTo(*this, other, pointOnOther, tol); },
      [&](NyGeReplayOperator* op, const NyGePoint3d& r)
      { static_cast<ClosestOp*>(op)->setResultPoints(r, pointOnOther); });
}

void NyGeCurve3d::getClosestPointTo(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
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

void NyGeCurve3d::getClosestPointTo(const NyGeCurve3d& other, NyGePointOnCurve3d& pointOnThis,
                                    NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const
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
                                                     pointOnOther.parameter());
      });
}

NyGePoint3d NyGeCurve3d::projClosestPointTo(const NyGePoint3d& point, const NyGeVector3d& direction,
                                            const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint3d>(
      kClosest, [&] { return new ClosestOp(this, point, direction, tol, 0); },
      [&] { return curveImpl()->projClosestPointTo(*this, point, direction, tol); },
      [](NyGeReplayOperator* op, const NyGePoint3d& r)
      { static_cast<ClosestOp*>(op)->setResultPoint(r); });
}

NyGePoint3d NyGeCurve3d::projClosestPointTo(const NyGeCurve3d& other, const NyGeVector3d& direction,
                                            NyGePoint3d& pointOnOther, const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint3d>(
      kClosest, [&] { return new ClosestOp(this, &other, direction, tol, 0); },
      [&] { return curveImpl()->projClosestPointTo(*this, other, direction, pointOnOther, tol); },
      [&](NyGeReplayOperator* op, const NyGePoint3d& r)
      { static_cast<ClosestOp*>(op)->setResultPoints(r, pointOnOther); });
}

// The projected forms leave the curves of the points on the curves as the caller set them.
void NyGeCurve3d::getProjClosestPointTo(const NyGePoint3d& point, const NyGeVector3d& direction,
                                        NyGePointOnCurve3d& pointOnCurve, const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      kClosest, [&] { return new ClosestOp(this, point, direction, tol, 1); },
      [&]
      {
        curveImpl()->getProjClosestPointTo(*this, point, direction, pointOnCurve, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      { static_cast<ClosestOp*>(op)->setResultParams(pointOnCurve.parameter(), 0.0); });
}

void NyGeCurve3d::getProjClosestPointTo(const NyGeCurve3d& other, const NyGeVector3d& direction,
                                        NyGePointOnCurve3d& pointOnThis,
                                        NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      kClosest, [&] { return new ClosestOp(this, &other, direction, tol, 1); },
      [&]
      {
        curveImpl()->getProjClosestPointTo(*this, other, direction, pointOnThis, pointOnOther, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      {
        static_cast<ClosestOp*>(op)->setResultParams(pointOnThis.parameter(),
                                                     pointOnOther.parameter());
      });
}

bool NyGeCurve3d::getNormalPoint(const NyGePoint3d& point, NyGePointOnCurve3d& pointOnCurve,
                                 const NyGeTol& tol) const
{
  pointOnCurve.setCurve(*this);
  return curveImpl()->getNormalPoint(point, pointOnCurve, tol);
}

void NyGeCurve3d::getLocalClosestPoints(const NyGePoint3d& point, NyGePointOnCurve3d& approx,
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

void NyGeCurve3d::getLocalClosestPoints(const NyGeCurve3d& other, NyGePointOnCurve3d& approxOnThis,
                                        NyGePointOnCurve3d& approxOnOther,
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
      {
        static_cast<ClosestOp*>(op)->setResultParams(approxOnThis.parameter(),
                                                     approxOnOther.parameter());
      });
}

namespace
{
template <class Call>
NyGeBoundBlock3d recordBoundBlock(const NyGeCurve3d* curve, const NyGeInterval* range, int flag,
                                  Call call)
{
  if (!nyReplayIsEnabledFor("Findboundingbox")) return call();
  // The forms without a range are recorded with a fresh unbounded interval.
  const NyGeInterval recorded = range ? *range : NyGeInterval(1e-12);
  BoxOp* op = new BoxOp(curve, recorded, flag, 0);
  try
  {
    nyReplayBeginOperator(op);
    NyGeBoundBlock3d block = call();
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

NyGeBoundBlock3d NyGeCurve3d::boundBlock() const
{
  return recordBoundBlock(this, nullptr, 1, [&] { return curveImpl()->boundBlock(); });
}
NyGeBoundBlock3d NyGeCurve3d::boundBlock(const NyGeInterval& range) const
{
  return recordBoundBlock(this, &range, 1, [&] { return curveImpl()->boundBlock(range); });
}
NyGeBoundBlock3d NyGeCurve3d::orthoBoundBlock() const
{
  return recordBoundBlock(this, nullptr, 0, [&] { return curveImpl()->orthoBoundBlock(); });
}
NyGeBoundBlock3d NyGeCurve3d::orthoBoundBlock(const NyGeInterval& range) const
{
  return recordBoundBlock(this, &range, 0, [&] { return curveImpl()->orthoBoundBlock(range); });
}

NyGeExtents3d NyGeCurve3d::getGeomExtents(const NyGeInterval& range,
                                          const NyGeMatrix3d* transform) const
{
  return curveImpl()->getGeomExtents(range, transform);
}

NyGeEntity3d* NyGeCurve3d::project(const NyGePlane& plane, const NyGeVector3d& direction,
                                   const NyGeTol& tol) const
{
  return curveImpl()->project(plane, direction, tol);
}

NyGeEntity3d* NyGeCurve3d::orthoProject(const NyGePlane& plane, const NyGeTol& tol) const
{
  return curveImpl()->orthoProject(plane, tol);
}

bool NyGeCurve3d::isOn(const NyGePoint3d& point, double& parameter, const NyGeTol& tol) const
{
  return curveImpl()->isOn(*this, point, parameter, tol);
}

bool NyGeCurve3d::isOn(double parameter, const NyGeTol& tol) const
{
  return curveImpl()->isOn(parameter, tol);
}

double NyGeCurve3d::paramOf(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return nyReplayRecordCall<double>(
      "ProjectPoint", [&] { return new ProjectOp(this, point, 1, tol.equalPoint()); },
      [&] { return curveImpl()->paramOf(*this, point, tol); },
      [&](NyGeReplayOperator* op, double t)
      {
        ProjectOp* p = static_cast<ProjectOp*>(op);
        p->points().append(point);
        p->setParameter(NyGePoint2d(t, 0.0));
        p->setResultFlags(1);
      });
}

double NyGeCurve3d::paramOf(const NyGePoint3d& point, const NyGeInterval* range,
                            const NyGeTol& tol) const
{
  return curveImpl()->paramOf(*this, point, range, tol);
}

bool NyGeCurve3d::isClosed(const NyGeTol& tol) const
{
  return curveImpl()->isClosed(tol);
}
bool NyGeCurve3d::isPlanar(NyGePlane& plane, const NyGeTol& tol) const
{
  return curveImpl()->isPlanar(plane, tol);
}

bool NyGeCurve3d::isLinear(NyGeLine3d& line, const NyGeTol& tol) const
{
  return curveImpl()->isLinear(*line.lineImpl(), tol);
}

bool NyGeCurve3d::isCoplanarWith(const NyGeCurve3d& other, NyGePlane& plane,
                                 const NyGeTol& tol) const
{
  return curveImpl()->isCoplanarWith(other, plane, tol);
}

bool NyGeCurve3d::isPeriodic(double& period) const
{
  return curveImpl()->isPeriodic(period);
}

double NyGeCurve3d::length(double fromParam, double toParam, double tol) const
{
  return curveImpl()->length(fromParam, toParam, tol);
}

double NyGeCurve3d::length(double tol) const
{
  return curveImpl()->length(tol);
}

double NyGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                  double tol) const
{
  return curveImpl()->paramAtLength(datumParam, length, posParamDir, tol);
}

bool NyGeCurve3d::area(double startParam, double endParam, double& value, const NyGeTol& tol) const
{
  return curveImpl()->area(*this, startParam, endParam, value, tol);
}

bool NyGeCurve3d::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  return curveImpl()->isDegenerate(degenerateType, tol);
}

bool NyGeCurve3d::isDegenerate(NyGeEntity3d*& degenerateEntity, const NyGeTol& tol) const
{
  return curveImpl()->isDegenerate(degenerateEntity, tol);
}

void NyGeCurve3d::getSplitCurves(double parameter, NyGeCurve3d*& piece1, NyGeCurve3d*& piece2) const
{
  curveImpl()->getSplitCurves(parameter, piece1, piece2);
}

bool NyGeCurve3d::hasStartPoint(NyGePoint3d& start) const
{
  return curveImpl()->hasStartPoint(start);
}
bool NyGeCurve3d::hasEndPoint(NyGePoint3d& end) const
{
  return curveImpl()->hasEndPoint(end);
}

bool NyGeCurve3d::evalPointAtRatio(double ratio, NyGePoint3d& point) const
{
  return curveImpl()->evalPointAtRatio(ratio, point);
}

NyGePoint3d NyGeCurve3d::evalPointAtRatio(double ratio) const
{
  return curveImpl()->evalPointAtRatio(ratio);
}
NyGePoint3d NyGeCurve3d::evalPoint(double parameter) const
{
  return curveImpl()->evalPoint(parameter);
}

NyGePoint3d NyGeCurve3d::evalPoint(double parameter, int numDeriv,
                                   NyGeVector3dArray& derivatives) const
{
  return curveImpl()->evalPoint(parameter, numDeriv, derivatives);
}

void NyGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  NyGePoint3dArray& points, NyGeDoubleArray& params,
                                  bool flag) const
{
  curveImpl()->getSamplePoints(fromParam, toParam, approxEps, points, params, flag);
}

void NyGeCurve3d::getSamplePoints(int numSample, NyGePoint3dArray& points) const
{
  curveImpl()->getSamplePoints(numSample, points);
}

void NyGeCurve3d::getSamplePoints(int numSample, NyGePoint3dArray& points,
                                  NyGeDoubleArray& params) const
{
  curveImpl()->getSamplePoints(numSample, points, params);
}

void NyGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  curveImpl()->getSamplePoints(fromParam, toParam, approxEps, points, params);
}

void NyGeCurve3d::getSamplePoints(const NyGeInterval* range, double approxEps,
                                  NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  curveImpl()->getSamplePoints(range, approxEps, points, params);
}

void NyGeCurve3d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                     NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  curveImpl()->appendSamplePoints(fromParam, toParam, approxEps, points, params);
}

void NyGeCurve3d::appendSamplePoints(int numSample, NyGePoint3dArray& points,
                                     NyGeDoubleArray* params) const
{
  curveImpl()->appendSamplePoints(numSample, points, params);
}

void NyGeCurve3d::appendSamplePoints(const NyGeInterval* range, double approxEps,
                                     NyGePoint3dArray& points, NyGeDoubleArray* params) const
{
  curveImpl()->appendSamplePoints(range, approxEps, points, params);
}

NyGeCurve2d* NyGeCurve3d::convertTo2d(const NyGeTol& tol, bool flag) const
{
  NyGeCurve2dImpl* c = curveImpl()->convertTo2d(*this, flag, tol);
  if (!c) return nullptr;
  return new NyGeCurve2d(c);
}
