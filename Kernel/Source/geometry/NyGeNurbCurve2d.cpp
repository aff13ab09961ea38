// NyGeNurbCurve2d: the 2D NURBS curve as a 3D NURBS curve in the plane z = 0, and the handle's
// recording of edits for the operation replay.
#include "NyGeNurbCurve2d.h"

#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeBoundBlock3d.h"
#include "NyGeEllipArc2d.h"
#include "NyGeEllipArc3d.h"
#include "NyGeLine2d.h"
#include "NyGeLinearEnt2d.h"
#include "NyGeLine3d.h"
#include "NyGeMatrix2d.h"
#include "NyGeMatrix3d.h"
#include "NyGePointEnt2d.h"
#include "NyGePointEnt3d.h"
#include "NyGePointOnCurve2d.h"
#include "NyGePointOnCurve3d.h"
#include "NyGePolyline2d.h"
#include "NyGeReplay.h"

#include <cmath>
#include <memory>

NY_GE_DEFINE_HEAP(NyGeNurbCurve2dImpl)

namespace
{
NyGePoint3d lift(const NyGePoint2d& p)
{
  return NyGePoint3d(p.x, p.y, 0.0);
}

NyGeVector3d lift(const NyGeVector2d& v)
{
  return NyGeVector3d(v.x, v.y, 0.0);
}

NyGePoint2d drop(const NyGePoint3d& p)
{
  return NyGePoint2d(p.x, p.y);
}

NyGeVector2d drop(const NyGeVector3d& v)
{
  return NyGeVector2d(v.x, v.y);
}

NyGePoint3dArray lift(const NyGePoint2dArray& points)
{
  NyGePoint3dArray out;
  out.resize(points.length());
  for (unsigned int i = 0; i < points.length(); ++i)
    out[i] = lift(points[i]);
  return out;
}

void drop(const NyGePoint3dArray& points, NyGePoint2dArray& out)
{
  out.resize(points.length());
  for (unsigned int i = 0; i < points.length(); ++i)
    out[i] = drop(points[i]);
}

// The 3D transform that acts on z = 0 as the 2D one does on the plane.
NyGeMatrix3d lift(const NyGeMatrix2d& m)
{
  NyGePoint2d o;
  NyGeVector2d u, v;
  m.getCoordSystem(o, u, v);
  NyGeMatrix3d out;
  out.setCoordSystem(lift(o), lift(u), lift(v), NyGeVector3d(0, 0, 1));
  return out;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

void NyGeNurbCurve2dImpl::markTwoD()
{
  held()->m_flags &= static_cast<unsigned char>(~NyGeNurbCurve3dImpl::kDimension3d);
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl()
{
  m_curve3d.replaceImpl(new NyGeNurbCurve3dImpl(2));
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGeNurbCurve2dImpl& other)
    : NyGeSplineEnt2dImpl(other)
{
  m_curve3d.replaceImpl(new NyGeNurbCurve3dImpl(*other.held()));
}

NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::operator=(const NyGeNurbCurve2dImpl& other)
{
  if (this != &other) *held() = *other.held();
  return *this;
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGeEllipArc2d& arc) : NyGeNurbCurve2dImpl()
{
  const NyGeEllipArc3d arc3(lift(arc.center()), lift(arc.majorAxis()), lift(arc.minorAxis()),
                            arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng());
  held()->setFromEllipse(arc3, 0);
  markTwoD();
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGePolyline2d& polyline, bool isPeriodic)
    : NyGeNurbCurve2dImpl()
{
  NyGePoint2dArray vertices;
  for (int i = 0; i < polyline.numVertices(); ++i)
    vertices.append(polyline.vertexAt(i));
  held()->setFitPoints(lift(vertices));
  held()->m_isPeriodic = isPeriodic;
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints,
                                         const NyGeTol& fitTolerance)
    : NyGeNurbCurve2dImpl()
{
  held()->m_fitTolerance = fitTolerance;
  held()->setFitPoints(lift(fitPoints));
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints,
                                         const NyGeVector2d& startTangent,
                                         const NyGeVector2d& endTangent, bool startTangentDefined,
                                         bool endTangentDefined,
                                         NyGe::NyGeKnotParameterization knotParam,
                                         const NyGeTol& fitTolerance)
    : NyGeNurbCurve2dImpl()
{
  held()->setFitData(lift(fitPoints), lift(startTangent), lift(endTangent), knotParam,
                     fitTolerance);
  held()->setFitTangents(lift(startTangent), lift(endTangent), startTangentDefined,
                         endTangentDefined);
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints,
                                         const NyGeVector2d& startTangent,
                                         const NyGeVector2d& endTangent, bool startTangentDefined,
                                         bool endTangentDefined, const NyGeTol& fitTolerance)
    : NyGeNurbCurve2dImpl()
{
  const NyGeNurbCurve3d temp(lift(fitPoints), lift(startTangent), lift(endTangent),
                             startTangentDefined, endTangentDefined, fitTolerance);
  *held() = *temp.nurbImpl();
  markTwoD();
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGePoint2dArray& fitPoints,
                                         const NyGeVector2dArray& fitTangents,
                                         const NyGeTol& fitTolerance)
    : NyGeNurbCurve2dImpl()
{
  NyGeVector3dArray tangents;
  for (unsigned int i = 0; i < fitTangents.length(); ++i)
    tangents.append(lift(fitTangents[i]));
  const NyGeNurbCurve3d temp(lift(fitPoints), tangents, fitTolerance);
  *held() = *temp.nurbImpl();
  markTwoD();
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(int degree, const NyGeKnotVector& knots,
                                         const NyGePoint2dArray& controlPoints,
                                         const NyGeDoubleArray& weights, bool isPeriodic)
    : NyGeNurbCurve2dImpl()
{
  set(degree, knots, controlPoints, weights, isPeriodic);
}

NyGeNurbCurve2dImpl::NyGeNurbCurve2dImpl(const NyGeCurve2d& curve) : NyGeNurbCurve2dImpl()
{
  std::unique_ptr<NyGeCurve3d> curve3(curve.convertTo3d());
  if (!curve3) return;
  const NyGeNurbCurve3d nurb(*curve3);
  *held() = *nurb.nurbImpl();
  markTwoD();
}

bool NyGeNurbCurve2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kNurbCurve2d || NyGeSplineEnt2dImpl::isKindOf(kind);
}

// ---------------------------------------------------------------------------------------------
// The curve interface on the held curve

bool NyGeNurbCurve2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  return held()->isEqualTo(static_cast<const NyGeNurbCurve2dImpl*>(other)->held(), tol);
}

NyGeEntity2dImpl& NyGeNurbCurve2dImpl::transformBy(const NyGeMatrix2d& m)
{
  held()->transformBy(lift(m));
  return *this;
}

void NyGeNurbCurve2dImpl::getInterval(NyGeInterval& range) const
{
  held()->getInterval(range);
}

NyGeCurve2dImpl& NyGeNurbCurve2dImpl::reverseParam()
{
  held()->reverseParam();
  return *this;
}

NyGeCurve2dImpl& NyGeNurbCurve2dImpl::setInterval()
{
  held()->setInterval();
  return *this;
}

bool NyGeNurbCurve2dImpl::setInterval(const NyGeInterval& range)
{
  return held()->setInterval(range);
}

double NyGeNurbCurve2dImpl::distanceTo(const NyGeCurve2d&, const NyGePoint2d& point,
                                       const NyGeTol& tol) const
{
  return held()->distanceTo(m_curve3d, lift(point), tol);
}

NyGePoint2d NyGeNurbCurve2dImpl::closestPointTo(const NyGeCurve2d&, const NyGePoint2d& point,
                                                double* parameter, const NyGeInterval* range,
                                                const NyGeTol& tol) const
{
  return drop(held()->closestPointTo(m_curve3d, lift(point), parameter, range, tol));
}

void NyGeNurbCurve2dImpl::getClosestPointTo(const NyGeCurve2d&, const NyGePoint2d& point,
                                            NyGePointOnCurve2d& pointOnCurve,
                                            const NyGeTol& tol) const
{
  NyGePointOnCurve3d local;
  held()->getClosestPointTo(m_curve3d, lift(point), local, tol);
  pointOnCurve.setParameter(local.parameter());
}

bool NyGeNurbCurve2dImpl::getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                                         const NyGeTol& tol) const
{
  NyGePointOnCurve3d local;
  const bool answer = held()->getNormalPoint(lift(point), local, tol);
  pointOnCurve.setParameter(local.parameter());
  return answer;
}

void NyGeNurbCurve2dImpl::getClosestPointTo(const NyGeCurve2d&, const NyGeCurve2d& other,
                                            NyGePointOnCurve2d& pointOnThis,
                                            NyGePointOnCurve2d& pointOnOther,
                                            const NyGeTol& tol) const
{
  std::unique_ptr<NyGeCurve3d> other3(other.convertTo3d());
  if (!other3)
  {
    nyGeReportNotImplemented("getClosestPointTo", type());
    return;
  }
  NyGePointOnCurve3d onThis, onOther;
  onThis.setCurve(m_curve3d);
  onOther.setCurve(*other3);
  held()->getClosestPointTo(m_curve3d, *other3, onThis, onOther, tol);
  pointOnThis.setParameter(onThis.parameter());
  pointOnOther.setParameter(onOther.parameter());
}

void NyGeNurbCurve2dImpl::getLocalClosestPoints(const NyGePoint2d& point,
                                                NyGePointOnCurve2d& approx,
                                                const NyGeInterval* range, const NyGeTol& tol) const
{
  NyGePointOnCurve3d local;
  held()->getLocalClosestPoints(lift(point), local, range, tol);
  approx.setParameter(local.parameter());
}

bool NyGeNurbCurve2dImpl::isOn(const NyGeCurve2d&, const NyGePoint2d& point, double& parameter,
                               const NyGeTol& tol) const
{
  return held()->isOn(m_curve3d, lift(point), parameter, tol);
}

bool NyGeNurbCurve2dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  return held()->isOn(parameter, tol);
}

double NyGeNurbCurve2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                    const NyGeTol& tol) const
{
  return held()->paramOf(m_curve3d, lift(point), tol);
}

double NyGeNurbCurve2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                    const NyGeInterval* range, const NyGeTol& tol) const
{
  return held()->paramOf(m_curve3d, lift(point), range, tol);
}

void NyGeNurbCurve2dImpl::getTrimmedOffset(double distance,
                                           NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves,
                                           int extensionType, const NyGeTol& tol) const
{
  NyArray<NySharedPtr<NyGeCurve3d>> curves3;
  held()->getTrimmedOffset(distance, NyGeVector3d(0, 0, 1), curves3, extensionType, tol);
  offsetCurves.clear();
  for (unsigned int i = 0; i < curves3.length(); ++i)
  {
    NyGeCurve2d* c = curves3[i] ? curves3[i]->convertTo2d(nyGeDefaultTol) : nullptr;
    if (!c)
    {
      nyGeReportNotImplemented("getTrimmedOffset", type());
      return;
    }
    offsetCurves.append(NySharedPtr<NyGeCurve2d>(c));
  }
}

bool NyGeNurbCurve2dImpl::isClosed(const NyGeTol& tol) const
{
  return held()->isClosed(tol);
}

bool NyGeNurbCurve2dImpl::isPeriodic(double& period) const
{
  return held()->isPeriodic(period);
}

bool NyGeNurbCurve2dImpl::isLinear(NyGeLine2d& line, const NyGeTol& tol) const
{
  NyGeLine3d line3;
  const bool answer = held()->isLinear(*line3.lineImpl(), tol);
  line.set(drop(line3.pointOnLine()), drop(line3.lineImpl()->m_vector));
  return answer;
}

double NyGeNurbCurve2dImpl::length(double fromParam, double toParam, double tol) const
{
  return held()->length(fromParam, toParam, tol);
}

double NyGeNurbCurve2dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                          double tol) const
{
  return held()->paramAtLength(datumParam, length, posParamDir, tol);
}

bool NyGeNurbCurve2dImpl::area(const NyGeCurve2d&, double startParam, double endParam,
                               double& value, const NyGeTol& tol) const
{
  held()->ensureDefinition();
  if (held()->numKnots() == 0) return false;
  NyGePoint2dArray points;
  appendSamplePoints(startParam, endParam, tol.equalPoint(), points, nullptr);
  value = nyGePolygonArea2d(points, NyGeDoubleArray());
  return true;
}

bool NyGeNurbCurve2dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  const bool answer = held()->isDegenerate(degenerateType, tol);
  if (answer && degenerateType == NyGe::kPosition3d) degenerateType = NyGe::kPosition2d;
  return answer;
}

bool NyGeNurbCurve2dImpl::isDegenerate(NyGeEntity2d*& degenerateEntity, const NyGeTol& tol) const
{
  NyGeEntity3d* local = nullptr;
  const bool answer = held()->isDegenerate(local, tol);
  std::unique_ptr<NyGeEntity3d> owner(local);
  if (local && local->type() == NyGe::kPosition3d)
    degenerateEntity = new NyGePosition2d(drop(static_cast<NyGePointEnt3d*>(local)->point3d()));
  return answer;
}

void NyGeNurbCurve2dImpl::getSplitCurves(double parameter, NyGeCurve2d*& piece1,
                                         NyGeCurve2d*& piece2) const
{
  NyGeCurve3d *p1 = nullptr, *p2 = nullptr;
  held()->getSplitCurves(parameter, p1, p2);
  std::unique_ptr<NyGeCurve3d> own1(p1), own2(p2);
  const auto make = [](NyGeCurve3d* piece) -> NyGeCurve2d*
  {
    if (!piece) return nullptr;
    int degree = 0;
    bool rational = false, periodic = false;
    NyGeKnotVector knots(1e-9);
    NyGePoint3dArray points3;
    NyGeDoubleArray weights;
    static_cast<NyGeNurbCurve3d*>(piece)->getDefinitionData(degree, rational, periodic, knots,
                                                            points3, weights);
    NyGePoint2dArray points;
    drop(points3, points);
    NyGeNurbCurve2d* curve = new NyGeNurbCurve2d();
    curve->nurbImpl()->set(degree, knots, points, weights, periodic);
    return curve;
  };
  piece1 = make(p1);
  piece2 = make(p2);
}

bool NyGeNurbCurve2dImpl::explode(NyArray<NySharedPtr<NyGeCurve2d>>& curves,
                                  NyArray<int>& isOwnerOfCurves) const
{
  NyArray<NySharedPtr<NyGeCurve3d>> pieces;
  const bool answer = held()->explode(pieces, isOwnerOfCurves);
  curves.setLogicalLength(0);
  if (curves.physicalLength() < pieces.length()) curves.reserve(pieces.length());
  for (NyUInt32 i = 0; i < pieces.length(); ++i)
  {
    NyGeCurve2d* flat = pieces[i] ? pieces[i]->convertTo2d(nyGeDefaultTol) : nullptr;
    if (!flat)
      nyGeReportNotImplemented("explode", type());
    else
      curves.append(NySharedPtr<NyGeCurve2d>(flat));
  }
  return answer;
}

NyGeBoundBlock2d NyGeNurbCurve2dImpl::boundBlock(const NyGeInterval& range) const
{
  NyGePoint3d base;
  NyGeVector3d s1, s2, s3;
  held()->boundBlock(range).get(base, s1, s2, s3);
  return NyGeBoundBlock2d(drop(base), drop(s1), drop(s2));
}

NyGeBoundBlock2d NyGeNurbCurve2dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  NyGePoint3d base;
  NyGeVector3d s1, s2, s3;
  held()->orthoBoundBlock(range).get(base, s1, s2, s3);
  NyGeBoundBlock2d block(drop(base), drop(s1), drop(s2));
  block.setToBox(true);
  return block;
}

NyGeExtents2d NyGeNurbCurve2dImpl::getGeomExtents(const NyGeInterval& range,
                                                  const NyGeMatrix2d* transform) const
{
  NyGeMatrix3d m;
  if (transform)
  {
    NyGePoint2d o;
    NyGeVector2d u, v;
    transform->getCoordSystem(o, u, v);
    m.setCoordSystem(lift(o), lift(u), lift(v), lift(u).crossProduct(lift(v)));
  }
  const NyGeExtents3d box = held()->getGeomExtents(range, transform ? &m : nullptr);
  return NyGeExtents2d(drop(box.minPoint()), drop(box.maxPoint()));
}

bool NyGeNurbCurve2dImpl::hasStartPoint(NyGePoint2d& start) const
{
  NyGePoint3d p;
  const bool answer = held()->hasStartPoint(p);
  start = drop(p);
  return answer;
}

bool NyGeNurbCurve2dImpl::hasEndPoint(NyGePoint2d& end) const
{
  NyGePoint3d p;
  const bool answer = held()->hasEndPoint(p);
  end = drop(p);
  return answer;
}

void NyGeNurbCurve2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  if (!values || numDeriv < 0) return;
  NyGePoint3d local[4];
  std::unique_ptr<NyGePoint3d[]> big;
  NyGePoint3d* buffer = local;
  if (numDeriv > 3)
  {
    big.reset(new NyGePoint3d[numDeriv + 1]);
    buffer = big.get();
  }
  held()->evaluate(numDeriv, buffer, parameter);
  for (int i = 0; i <= numDeriv; ++i)
    values[i] = drop(buffer[i]);
}

void NyGeNurbCurve2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                             NyGePoint2dArray& points,
                                             NyGeDoubleArray* params) const
{
  NyGePoint3dArray points3;
  held()->appendSamplePoints(fromParam, toParam, approxEps, points3, params);
  for (unsigned int i = 0; i < points3.length(); ++i)
    points.append(drop(points3[i]));
}

NyGeCurve3dImpl* NyGeNurbCurve2dImpl::convertTo3d() const
{
  NyGeNurbCurve3dImpl* target = new NyGeNurbCurve3dImpl(3);
  convertTo3d(*target);
  return target;
}

NyGeCurve3dImpl& NyGeNurbCurve2dImpl::convertTo3d(NyGeCurve3dImpl& target) const
{
  if (target.type() != NyGe::kNurbCurve3d) throw NyError(eNotThatKindOfClass);
  NyGeNurbCurve3dImpl& nurb = static_cast<NyGeNurbCurve3dImpl&>(target);
  nurb = *held();
  nurb.m_flags |= NyGeNurbCurve3dImpl::kDimension3d;
  return target;
}

// ---------------------------------------------------------------------------------------------
// Spline and NURBS operations on the held curve

bool NyGeNurbCurve2dImpl::isRational() const
{
  return held()->isRational();
}
int NyGeNurbCurve2dImpl::degree() const
{
  return held()->degree();
}
int NyGeNurbCurve2dImpl::numKnots() const
{
  return held()->numKnots();
}
const NyGeKnotVector& NyGeNurbCurve2dImpl::knots() const
{
  return held()->knots();
}
int NyGeNurbCurve2dImpl::numControlPoints() const
{
  return held()->numControlPoints();
}
int NyGeNurbCurve2dImpl::continuityAtKnot(int index, const NyGeTol& tol) const
{
  return held()->continuityAtKnot(index, tol);
}
double NyGeNurbCurve2dImpl::startParam() const
{
  return held()->startParam();
}
double NyGeNurbCurve2dImpl::endParam() const
{
  return held()->endParam();
}
NyGePoint2d NyGeNurbCurve2dImpl::startPoint() const
{
  return drop(held()->startPoint());
}
NyGePoint2d NyGeNurbCurve2dImpl::endPoint() const
{
  return drop(held()->endPoint());
}
bool NyGeNurbCurve2dImpl::hasFitData() const
{
  return held()->hasFitData();
}
double NyGeNurbCurve2dImpl::knotAt(int index) const
{
  return held()->knotAt(index);
}
NyGeSplineEnt2dImpl& NyGeNurbCurve2dImpl::setKnotAt(int index, double value)
{
  held()->setKnotAt(index, value);
  return *this;
}
NyGePoint2d NyGeNurbCurve2dImpl::controlPointAt(int index) const
{
  return drop(held()->controlPointAt(index));
}
NyGeSplineEnt2dImpl& NyGeNurbCurve2dImpl::setControlPointAt(int index, const NyGePoint2d& point)
{
  held()->setControlPointAt(index, lift(point));
  return *this;
}
int NyGeNurbCurve2dImpl::numFitPoints() const
{
  return static_cast<int>(held()->m_fitPoints.length());
}
bool NyGeNurbCurve2dImpl::getFitPointAt(int index, NyGePoint2d& point) const
{
  NyGePoint3d p(0, 0, 0);
  const bool answer = held()->getFitPointAt(index, p);
  point = answer ? drop(p) : NyGePoint2d(0, 0);
  return answer;
}
bool NyGeNurbCurve2dImpl::getFitTolerance(NyGeTol& fitTolerance) const
{
  return held()->getFitTolerance(fitTolerance);
}
bool NyGeNurbCurve2dImpl::getFitTangents(NyGeVector2d& startTangent, NyGeVector2d& endTangent) const
{
  NyGeVector3d s, e;
  const bool answer = held()->getFitTangents(s, e);
  startTangent = drop(s);
  endTangent = drop(e);
  return answer;
}
bool NyGeNurbCurve2dImpl::getFitData(NyGePoint2dArray& fitPoints, NyGeTol& fitTolerance,
                                     bool& tangentsExist, NyGeVector2d& startTangent,
                                     NyGeVector2d& endTangent) const
{
  NyGePoint3dArray points;
  NyGeVector3d s, e;
  const bool answer = held()->getFitData(points, fitTolerance, tangentsExist, s, e);
  drop(points, fitPoints);
  startTangent = drop(s);
  endTangent = drop(e);
  return answer;
}
bool NyGeNurbCurve2dImpl::getFitKnotParameterization(
    NyGe::NyGeKnotParameterization& knotParam) const
{
  return held()->getFitKnotParameterization(knotParam);
}
bool NyGeNurbCurve2dImpl::getFitData(NyGePoint2dArray& fitPoints, NyGeTol& fitTolerance,
                                     bool& tangentsExist, NyGeVector2d& startTangent,
                                     NyGeVector2d& endTangent,
                                     NyGe::NyGeKnotParameterization& knotParam) const
{
  NyGePoint3dArray points;
  NyGeVector3d s, e;
  if (!held()->getFitData(points, fitTolerance, tangentsExist, s, e, knotParam)) return false;
  drop(points, fitPoints);
  startTangent = drop(s);
  endTangent = drop(e);
  return true;
}
void NyGeNurbCurve2dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                            NyGeKnotVector& knots, NyGePoint2dArray& controlPoints,
                                            NyGeDoubleArray& weights) const
{
  NyGePoint3dArray points;
  held()->getDefinitionData(degree, rational, periodic, knots, points, weights);
  drop(points, controlPoints);
}
int NyGeNurbCurve2dImpl::numWeights() const
{
  return held()->numWeights();
}
double NyGeNurbCurve2dImpl::weightAt(int index) const
{
  return held()->weightAt(index);
}
bool NyGeNurbCurve2dImpl::evalMode() const
{
  return held()->evalMode();
}
bool NyGeNurbCurve2dImpl::getParamsOfC1Discontinuity(NyGeDoubleArray& params,
                                                     const NyGeTol& tol) const
{
  return held()->getParamsOfC1Discontinuity(params, tol);
}
bool NyGeNurbCurve2dImpl::getParamsOfG1Discontinuity(NyGeDoubleArray& params,
                                                     const NyGeTol& tol) const
{
  return held()->getParamsOfG1Discontinuity(params, tol);
}
bool NyGeNurbCurve2dImpl::setFitPointAt(int index, const NyGePoint2d& point)
{
  return held()->setFitPointAt(index, lift(point));
}
bool NyGeNurbCurve2dImpl::addFitPointAt(int index, const NyGePoint2d& point)
{
  return held()->addFitPointAt(index, lift(point));
}
bool NyGeNurbCurve2dImpl::addControlPointAt(double newKnot, const NyGePoint2d& point, double weight)
{
  return held()->addControlPointAt(newKnot, lift(point), weight);
}
bool NyGeNurbCurve2dImpl::deleteControlPointAt(int index)
{
  return held()->deleteControlPointAt(index);
}
bool NyGeNurbCurve2dImpl::deleteFitPointAt(int index)
{
  return held()->deleteFitPointAt(index);
}
bool NyGeNurbCurve2dImpl::setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam)
{
  return held()->setFitKnotParameterization(knotParam);
}
bool NyGeNurbCurve2dImpl::setFitTolerance(const NyGeTol& fitTolerance)
{
  return held()->setFitTolerance(fitTolerance);
}
bool NyGeNurbCurve2dImpl::setFitTangents(const NyGeVector2d& startTangent,
                                         const NyGeVector2d& endTangent)
{
  return held()->setFitTangents(lift(startTangent), lift(endTangent));
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setFitData(const NyGePoint2dArray& fitPoints,
                                                     const NyGeVector2d& startTangent,
                                                     const NyGeVector2d& endTangent,
                                                     const NyGeTol& fitTolerance)
{
  held()->setFitData(lift(fitPoints), lift(startTangent), lift(endTangent), fitTolerance);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setFitData(const NyGeKnotVector& fitKnots,
                                                     const NyGePoint2dArray& fitPoints,
                                                     const NyGeVector2d& startTangent,
                                                     const NyGeVector2d& endTangent,
                                                     const NyGeTol& fitTolerance, bool isPeriodic)
{
  held()->setFitData(fitKnots, lift(fitPoints), lift(startTangent), lift(endTangent), fitTolerance,
                     isPeriodic);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setFitData(int degree, const NyGePoint2dArray& fitPoints,
                                                     const NyGeTol& fitTolerance)
{
  held()->setFitData(degree, lift(fitPoints), fitTolerance);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setFitData(const NyGePoint2dArray& fitPoints,
                                                     const NyGeVector2d& startTangent,
                                                     const NyGeVector2d& endTangent,
                                                     NyGe::NyGeKnotParameterization knotParam,
                                                     const NyGeTol& fitTolerance)
{
  setFitData(fitPoints, startTangent, endTangent, fitTolerance);
  held()->setFitKnotParameterization(knotParam);
  return *this;
}
bool NyGeNurbCurve2dImpl::purgeFitData()
{
  return held()->purgeFitData();
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::addKnot(double newKnot)
{
  held()->addKnot(newKnot);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::insertKnot(double newKnot)
{
  held()->insertKnot(newKnot);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setWeightAt(int index, double weight)
{
  held()->setWeightAt(index, weight);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setEvalMode(bool mode)
{
  held()->setEvalMode(mode);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::joinWith(const NyGeNurbCurve2dImpl& other)
{
  held()->joinWith(*other.held(), nyGeDefaultTol);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::hardTrimByParams(double newStartParam, double newEndParam)
{
  held()->hardTrimByParams(newStartParam, newEndParam);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::makeRational(double weight)
{
  held()->makeRational(weight);
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::makeOpen()
{
  held()->makeOpen();
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::makePeriodic()
{
  held()->makePeriodic();
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::makeClosed()
{
  held()->makeClosed();
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::makeNonPeriodic()
{
  held()->makeNonPeriodic();
  return *this;
}
NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::elevateDegree(int plusDegree)
{
  held()->elevateDegree(plusDegree);
  return *this;
}

NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::set(int degree, const NyGeKnotVector& knots,
                                              const NyGePoint2dArray& controlPoints,
                                              const NyGeDoubleArray& weights, bool isPeriodic)
{
  held()->set(degree, knots, lift(controlPoints), weights, isPeriodic);
  return *this;
}

NyGeNurbCurve2dImpl& NyGeNurbCurve2dImpl::setWithFitData(
    int degree, const NyGeKnotVector& knots, const NyGePoint2dArray& controlPoints,
    const NyGeDoubleArray& weights, bool isPeriodic, const NyGePoint2dArray& fitPoints,
    const NyGeVector2d& startTangent, const NyGeVector2d& endTangent)
{
  set(degree, knots, controlPoints, weights, isPeriodic);
  held()->m_fitPoints = lift(fitPoints);
  held()->m_startTangent = lift(startTangent);
  held()->m_endTangent = lift(endTangent);
  return *this;
}

bool NyGeNurbCurve2dImpl::intersectWith(const NyGeLinearEnt2dImpl& line, NyGePoint2dArray& points,
                                        const NyGeTol& tol, NyGeDoubleArray* params) const
{
  points.clear();
  if (params) params->clear();
  const NyGeVector2d dir = line.direction();
  if (dir.isZeroLength(tol) || numKnots() == 0) return false;
  // The signed distance from the carrier changes sign between samples where the curve crosses
  // it; each crossing is then narrowed down by bisection. Samples on the carrier count too.
  const NyGePoint2d origin = line.pointOnLine();
  const auto side = [&](double t) { return dir.crossProduct(evalPoint(t) - origin); };
  NyGeInterval range;
  getInterval(range);
  NyGePoint2dArray samples;
  NyGeDoubleArray at;
  appendSamplePoints(range.lowerBound(), range.upperBound(),
                     1e-4 * (1.0 + length(tol.equalPoint())), samples, &at);
  NyGeDoubleArray found;
  for (unsigned int i = 0; i < at.length(); ++i)
  {
    const double f0 = side(at[i]);
    if (std::fabs(f0) <= tol.equalPoint())
    {
      found.append(at[i]);
      continue;
    }
    if (i + 1 == at.length()) break;
    double lo = at[i], hi = at[i + 1], flo = f0;
    const double fhi = side(hi);
    if (std::fabs(fhi) <= tol.equalPoint() || (flo < 0) == (fhi < 0)) continue;
    for (int it = 0; it < 200 && hi - lo > 1e-15 * (1.0 + std::fabs(lo)); ++it)
    {
      const double mid = (lo + hi) * 0.5, fm = side(mid);
      if (std::fabs(fm) <= tol.equalPoint() * 1e-3)
      {
        lo = hi = mid;
        break;
      }
      if ((fm < 0) == (flo < 0))
      {
        lo = mid;
        flo = fm;
      }
      else
        hi = mid;
    }
    found.append((lo + hi) * 0.5);
  }
  for (unsigned int i = 0; i < found.length(); ++i)
  {
    const NyGePoint2d p = evalPoint(found[i]);
    if (!points.isEmpty() && points.last().isEqualTo(p, tol)) continue;
    if (line.type() != NyGe::kLine2d && !line.isOn(p, tol)) continue;
    points.append(p);
    if (params) params->append(found[i]);
  }
  return !points.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// The public handle

NyGeNurbCurve2d::NyGeNurbCurve2d() : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl()) {}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGeNurbCurve2d& other)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(*other.nurbImpl()))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(int degree, const NyGeKnotVector& knots,
                                 const NyGePoint2dArray& controlPoints, bool isPeriodic)
    : NyGeSplineEnt2d(
          new NyGeNurbCurve2dImpl(degree, knots, controlPoints, NyGeDoubleArray(), isPeriodic))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(int degree, const NyGeKnotVector& knots,
                                 const NyGePoint2dArray& controlPoints,
                                 const NyGeDoubleArray& weights, bool isPeriodic)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(degree, knots, controlPoints, weights, isPeriodic))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGePolyline2d& polyline, bool isPeriodic)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(polyline, isPeriodic))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints, const NyGeTol& fitTolerance)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(fitPoints, fitTolerance))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints,
                                 const NyGeVector2d& startTangent, const NyGeVector2d& endTangent,
                                 bool startTangentDefined, bool endTangentDefined,
                                 const NyGeTol& fitTolerance)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(fitPoints, startTangent, endTangent,
                                              startTangentDefined, endTangentDefined, fitTolerance))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints,
                                 const NyGeVector2d& startTangent, const NyGeVector2d& endTangent,
                                 bool startTangentDefined, bool endTangentDefined,
                                 NyGe::NyGeKnotParameterization knotParam,
                                 const NyGeTol& fitTolerance)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(fitPoints, startTangent, endTangent,
                                              startTangentDefined, endTangentDefined, knotParam,
                                              fitTolerance))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGePoint2dArray& fitPoints,
                                 const NyGeVector2dArray& fitTangents, const NyGeTol& fitTolerance,
                                 bool isPeriodic)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(fitPoints, fitTangents, fitTolerance))
{
  (void)isPeriodic;
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGeEllipArc2d& arc)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(arc))
{
}

NyGeNurbCurve2d::NyGeNurbCurve2d(const NyGeCurve2d& curve)
    : NyGeSplineEnt2d(new NyGeNurbCurve2dImpl(curve))
{
}

NyGeNurbCurve2d& NyGeNurbCurve2d::operator=(const NyGeNurbCurve2d& other)
{
  if (type() == NyGe::kNurbCurve2d && other.type() == NyGe::kNurbCurve2d)
    *nurbImpl() = *other.nurbImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::setWeightAt(int index, double weight)
{
  nurbImpl()->setWeightAt(index, weight);
  return *this;
}
NyGeNurbCurve2d& NyGeNurbCurve2d::makeOpen()
{
  nurbImpl()->makeOpen();
  return *this;
}
NyGeNurbCurve2d& NyGeNurbCurve2d::makePeriodic()
{
  nurbImpl()->makePeriodic();
  return *this;
}
NyGeNurbCurve2d& NyGeNurbCurve2d::makeClosed()
{
  nurbImpl()->makeClosed();
  return *this;
}
NyGeNurbCurve2d& NyGeNurbCurve2d::makeNonPeriodic()
{
  nurbImpl()->makeNonPeriodic();
  return *this;
}
NyGeNurbCurve2d& NyGeNurbCurve2d::setWithFitData(int degree, const NyGeKnotVector& knots,
                                                 const NyGePoint2dArray& controlPoints,
                                                 const NyGeDoubleArray& weights, bool isPeriodic,
                                                 const NyGePoint2dArray& fitPoints,
                                                 const NyGeVector2d& startTangent,
                                                 const NyGeVector2d& endTangent)
{
  nurbImpl()->setWithFitData(degree, knots, controlPoints, weights, isPeriodic, fitPoints,
                             startTangent, endTangent);
  return *this;
}

// Recording: the record refers to the held curve as it stands before the call and keeps the
// method's label; afterwards its result is the 2D curve itself (not owned by the record).
namespace
{
template <class Op, class Call>
bool recordAnswer(const char* label, NyGeNurbCurve2d& curve, Call call)
{
  const auto make = [&]()
  { return new Op(&curve.nurbImpl()->curve3d(), NyString(label, CP_CURRENT)); };
  const auto finish = [&](Op* op, bool answer)
  {
    op->setResult(&curve, kNyReplayResult2dEntity, false);
    op->setAnswer(answer);
  };
  return nyReplayRecordCall<bool>(Op::kName, make, call, finish);
}

template <class Op, class Call>
void recordEdit(const char* label, NyGeNurbCurve2d& curve, Call call)
{
  const auto make = [&]()
  { return new Op(&curve.nurbImpl()->curve3d(), NyString(label, CP_CURRENT)); };
  const auto run = [&]()
  {
    call();
    return true;
  };
  const auto finish = [&](Op* op, bool) { op->setResult(&curve, kNyReplayResult2dEntity, false); };
  nyReplayRecordCall<bool>(Op::kName, make, run, finish);
}

// The record classes with the operator name they report under.
struct FitInfo : NyGeReplaySetFitInfo
{
  static constexpr const char* kName = "setfitinfo";
  using NyGeReplaySetFitInfo::NyGeReplaySetFitInfo;
};

struct Modification : NyGeReplayCurve2d3dModification
{
  static constexpr const char* kName = "curve2d3dmodification";
  using NyGeReplayCurve2d3dModification::NyGeReplayCurve2d3dModification;
  void setAnswer(bool) {}
};
} // namespace

bool NyGeNurbCurve2d::setFitPointAt(int index, const NyGePoint2d& point)
{
  return recordAnswer<FitInfo>("setFitPointAt", *this,
                               [&]() { return nurbImpl()->setFitPointAt(index, point); });
}

bool NyGeNurbCurve2d::addFitPointAt(int index, const NyGePoint2d& point)
{
  return recordAnswer<FitInfo>("addFitPointAt", *this,
                               [&]() { return nurbImpl()->addFitPointAt(index, point); });
}

bool NyGeNurbCurve2d::deleteFitPointAt(int index)
{
  return recordAnswer<FitInfo>("deleteFitPointAt", *this,
                               [&]() { return nurbImpl()->deleteFitPointAt(index); });
}

bool NyGeNurbCurve2d::setFitTolerance(const NyGeTol& fitTolerance)
{
  return recordAnswer<FitInfo>("setFitTolerance", *this,
                               [&]() { return nurbImpl()->setFitTolerance(fitTolerance); });
}

bool NyGeNurbCurve2d::setFitTangents(const NyGeVector2d& startTangent,
                                     const NyGeVector2d& endTangent)
{
  return recordAnswer<FitInfo>("setFitTangents1", *this,
                               [&]()
                               { return nurbImpl()->setFitTangents(startTangent, endTangent); });
}

bool NyGeNurbCurve2d::setFitKnotParameterization(NyGe::NyGeKnotParameterization knotParam)
{
  return recordAnswer<FitInfo>("setFitKnotParameterization", *this,
                               [&]() { return nurbImpl()->setFitKnotParameterization(knotParam); });
}

NyGeNurbCurve2d& NyGeNurbCurve2d::setFitData(const NyGePoint2dArray& fitPoints,
                                             const NyGeVector2d& startTangent,
                                             const NyGeVector2d& endTangent,
                                             const NyGeTol& fitTolerance)
{
  recordEdit<FitInfo>(
      "setFitData1", *this,
      [&]() { nurbImpl()->setFitData(fitPoints, startTangent, endTangent, fitTolerance); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::setFitData(const NyGePoint2dArray& fitPoints,
                                             const NyGeVector2d& startTangent,
                                             const NyGeVector2d& endTangent,
                                             NyGe::NyGeKnotParameterization knotParam,
                                             const NyGeTol& fitTolerance)
{
  recordEdit<FitInfo>(
      "setFitData2", *this,
      [&]()
      { nurbImpl()->setFitData(fitPoints, startTangent, endTangent, knotParam, fitTolerance); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::setFitData(const NyGeKnotVector& fitKnots,
                                             const NyGePoint2dArray& fitPoints,
                                             const NyGeVector2d& startTangent,
                                             const NyGeVector2d& endTangent,
                                             const NyGeTol& fitTolerance, bool isPeriodic)
{
  recordEdit<FitInfo>("setFitData3", *this,
                      [&]()
                      {
                        nurbImpl()->setFitData(fitKnots, fitPoints, startTangent, endTangent,
                                               fitTolerance, isPeriodic);
                      });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::setFitData(int degree, const NyGePoint2dArray& fitPoints,
                                             const NyGeTol& fitTolerance)
{
  recordEdit<FitInfo>("setFitData4", *this,
                      [&]() { nurbImpl()->setFitData(degree, fitPoints, fitTolerance); });
  return *this;
}

bool NyGeNurbCurve2d::addControlPointAt(double newKnot, const NyGePoint2d& point, double weight)
{
  return recordAnswer<Modification>(
      "addControlPointAt", *this,
      [&]() { return nurbImpl()->addControlPointAt(newKnot, point, weight); });
}

bool NyGeNurbCurve2d::deleteControlPointAt(int index)
{
  return recordAnswer<Modification>("deleteControlPointAt", *this,
                                    [&]() { return nurbImpl()->deleteControlPointAt(index); });
}

NyGeNurbCurve2d& NyGeNurbCurve2d::makeRational(double weight)
{
  recordEdit<Modification>("makeRational", *this, [&]() { nurbImpl()->makeRational(weight); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::elevateDegree(int plusDegree)
{
  recordEdit<Modification>("elevateDegree", *this,
                           [&]() { nurbImpl()->elevateDegree(plusDegree); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::insertKnot(double newKnot)
{
  recordEdit<Modification>("insertKnot", *this, [&]() { nurbImpl()->insertKnot(newKnot); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::addKnot(double newKnot)
{
  recordEdit<Modification>("addKnot", *this, [&]() { nurbImpl()->addKnot(newKnot); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::hardTrimByParams(double newStartParam, double newEndParam)
{
  recordEdit<Modification>("hardTrimByParams", *this,
                           [&]() { nurbImpl()->hardTrimByParams(newStartParam, newEndParam); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::setEvalMode(bool mode)
{
  recordEdit<Modification>("setEvalMode", *this, [&]() { nurbImpl()->setEvalMode(mode); });
  return *this;
}

NyGeNurbCurve2d& NyGeNurbCurve2d::set(int degree, const NyGeKnotVector& knots,
                                      const NyGePoint2dArray& controlPoints,
                                      const NyGeDoubleArray& weights, bool isPeriodic)
{
  recordEdit<Modification>(
      "set", *this, [&]() { nurbImpl()->set(degree, knots, controlPoints, weights, isPeriodic); });
  return *this;
}

bool NyGeNurbCurve2d::intersectWith(const NyGeLinearEnt2d& line, NyGePoint2dArray& points,
                                    const NyGeTol& tol, NyGeDoubleArray* params) const
{
  NyGeNurbCurve2d& self = const_cast<NyGeNurbCurve2d&>(*this);
  return recordAnswer<Modification>(
      "intersectWith", self,
      [&]() { return nurbImpl()->intersectWith(*line.linearImpl(), points, tol, params); });
}

NyGeNurbCurve2d& NyGeNurbCurve2d::joinWith(const NyGeNurbCurve2d& other)
{
  const auto make = [&]()
  {
    return new NyGeReplayJoinWith(nurbImpl()->curve3d(), other.nurbImpl()->curve3d(),
                                  nyGeDefaultTol);
  };
  const auto run = [&]()
  {
    nurbImpl()->joinWith(*other.nurbImpl());
    return true;
  };
  const auto finish = [&](NyGeReplayJoinWith* op, bool)
  { op->setResult(this, kNyReplayResult2dEntity, false); };
  nyReplayRecordCall<bool>("joinwith", make, run, finish);
  return *this;
}

NyGeNurbCurve2d* NyGeNurbCurve2d::convertFrom(const NyGeCurve2d* source, const NyGeInterval& range,
                                              const NyGeTol& tol, bool flag)
{
  if (!source) return nullptr;
  std::unique_ptr<NyGeCurve3d> source3(source->convertTo3d());
  const auto make = [&]()
  { return new NyGeReplayConvertToNurbs(source3.get(), tol.equalPoint(), tol.equalPoint(), flag); };
  const auto run = [&]() -> NyGeNurbCurve2d*
  {
    if (!source3) return nullptr;
    std::unique_ptr<NyGeNurbCurve3d> nurb(NyGeNurbCurve3d::convertFrom(*source3, range, tol, flag));
    if (!nurb) return nullptr;
    NyGeNurbCurve2d* curve = new NyGeNurbCurve2d();
    NyGeNurbCurve3dImpl& held = *curve->nurbImpl()->curve3d().nurbImpl();
    held = *nurb->nurbImpl();
    held.m_flags &= static_cast<unsigned char>(~NyGeNurbCurve3dImpl::kDimension3d);
    return curve;
  };
  const auto finish = [&](NyGeReplayConvertToNurbs* op, NyGeNurbCurve2d* curve)
  {
    if (curve)
    {
      op->setConverted(&curve->nurbImpl()->curve3d());
      op->setResult(curve, kNyReplayResult2dEntity, false);
    }
  };
  return nyReplayRecordCall<NyGeNurbCurve2d*>("Converttonurbs", make, run, finish);
}

NyGeNurbCurve2d* NyGeNurbCurve2d::convertFrom(const NyGeCurve2d* source, const NyGeTol& tol,
                                              bool flag)
{
  if (!source) return nullptr;
  NyGeInterval range;
  source->getInterval(range);
  return convertFrom(source, range, tol, flag);
}
