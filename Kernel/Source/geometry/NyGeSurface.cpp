// NyGeSurface and NyGeSurfaceImpl: handle forwarding and the surface defaults.
#include "NyGeSurface.h"

#include "NyGeCurve3d.h"
#include "NyGeExtremaUtils.h"
#include "NyGeNurbUtils.h"
#include "NyGeReplay.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix3d.h"
#include "NyGeSurfaceCurve2dTo3d.h"

#include <cfloat>
#include <cmath>

NY_GE_DEFINE_HEAP(NyGeSurfaceImpl)

NyGeSurfaceImpl& NyGeSurfaceImpl::operator=(const NyGeSurfaceImpl& other)
{
  if (this != &other) m_isNormalReversed = other.m_isNormalReversed;
  return *this;
}

bool NyGeSurfaceImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kSurface || NyGeEntity3dImpl::isKindOf(kind);
}

NyGeEntity3dImpl* NyGeSurfaceImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

bool NyGeSurfaceImpl::isOn(const NyGeEntity3d& owner, const NyGePoint3d& point,
                           const NyGeTol& tol) const
{
  return isOn(static_cast<const NyGeSurface&>(owner), point, tol);
}

bool NyGeSurfaceImpl::isNormalOppositeToParameters() const
{
  return nyGeIsNormalOppositeToParameters(*this);
}

NyGePoint2d NyGeSurfaceImpl::paramOf(const NyGeSurface& owner, const NyGePoint3d& point,
                                     const NyGeTol& tol) const
{
  return paramOf(owner, point, nullptr, tol);
}

NyGePoint2d NyGeSurfaceImpl::paramOf(const NyGeSurface& owner, const NyGePoint3d& point,
                                     const NyGeUvBox* range, const NyGeTol& tol) const
{
  NyGePoint2d uv;
  nyGeNumericClosestPoint(owner, point, &uv, range, 1, tol);
  return uv;
}

bool NyGeSurfaceImpl::isOn(const NyGePoint2d& uv, const NyGeTol& tol) const
{
  NyGeInterval u, v;
  getEnvelope(u, v);
  NyGePoint2d c = uv;
  bool clamped = false;
  if (u.isBoundedBelow() && uv.x < u.lowerBound())
  {
    c.x = u.lowerBound();
    clamped = true;
  }
  if (u.isBoundedAbove() && uv.x > u.upperBound())
  {
    c.x = u.upperBound();
    clamped = true;
  }
  if (v.isBoundedBelow() && uv.y < v.lowerBound())
  {
    c.y = v.lowerBound();
    clamped = true;
  }
  if (v.isBoundedAbove() && uv.y > v.upperBound())
  {
    c.y = v.upperBound();
    clamped = true;
  }
  if (!clamped) return true;
  return evalPoint(uv).isEqualTo(evalPoint(c), tol);
}

bool NyGeSurfaceImpl::isOn(const NyGeSurface& owner, const NyGePoint3d& point, NyGePoint2d& uv,
                           const NyGeTol& tol) const
{
  uv = paramOf(owner, point, tol);
  if (point.distanceTo(evalPoint(uv)) <= tol.equalPoint()) return isOn(uv, tol);
  return false;
}

bool NyGeSurfaceImpl::isOn(const NyGeSurface& owner, const NyGePoint3d& point,
                           const NyGeTol& tol) const
{
  NyGePoint2d uv;
  return isOn(owner, point, uv, tol);
}

NyGePoint3d NyGeSurfaceImpl::closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                            NyGePoint2d* uv, const NyGeUvBox* range,
                                            const NyGeTol& tol) const
{
  return nyGeNumericClosestPoint(owner, point, uv, range, 0, tol);
}

NyGePoint3d NyGeSurfaceImpl::closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                            const NyGeTol& tol) const
{
  NyGePoint2d uv(0, 0);
  return closestPointTo(owner, point, &uv, nullptr, tol);
}

void NyGeSurfaceImpl::getClosestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                        NyGePointOnSurface& pointOnSurface,
                                        const NyGeTol& tol) const
{
  NyGePoint2d uv(0, 0);
  closestPointTo(owner, point, &uv, nullptr, tol);
  pointOnSurface.setParameter(uv);
}

double NyGeSurfaceImpl::distanceTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                   const NyGeTol& tol) const
{
  return point.distanceTo(closestPointTo(owner, point, tol));
}

NyGeSurfaceImpl& NyGeSurfaceImpl::reverseNormal()
{
  m_isNormalReversed = !m_isNormalReversed;
  return *this;
}

void NyGeSurfaceImpl::getEnvelope(NyGeInterval&, NyGeInterval&) const
{
  nyGeReportNotImplemented("getEnvelope", type());
}

bool NyGeSurfaceImpl::isClosedInU(const NyGeTol&) const
{
  nyGeReportNotImplemented("isClosedInU", type());
  return false;
}

bool NyGeSurfaceImpl::isClosedInV(const NyGeTol&) const
{
  nyGeReportNotImplemented("isClosedInV", type());
  return false;
}

NyGePoint3d NyGeSurfaceImpl::evalPoint(const NyGePoint2d& uv) const
{
  NyGeVector3d p;
  evaluate(uv, 0, &p, nullptr);
  return NyGePoint3d(p.x, p.y, p.z);
}

NyGePoint3d NyGeSurfaceImpl::evalPoint(const NyGePoint2d& uv, int numDeriv,
                                       NyGeVector3dArray& derivatives) const
{
  NyGeVector3d normal;
  return evalPoint(uv, numDeriv, derivatives, normal);
}

NyGePoint3d NyGeSurfaceImpl::evalPoint(const NyGePoint2d& uv, int numDeriv,
                                       NyGeVector3dArray& derivatives, NyGeVector3d& normal) const
{
  // At most second derivatives: the grid of the buffer is 3 x 3 (eight vectors after the point
  // would not hold more).
  if (numDeriv > 2) numDeriv = 2;
  NyGeVector3d buffer[9];
  evaluate(uv, numDeriv, buffer, &normal);
  derivatives.clear();
  if (numDeriv == 1)
  {
    // Grid positions of a 2 x 2 grid: du at 2, dv at 1.
    derivatives.append(buffer[2]);
    derivatives.append(buffer[1]);
  }
  else if (numDeriv == 2)
  {
    // du, duu, dv, dvv, duv: positions 3, 6, 1, 2 and 4 of the 3 x 3 grid.
    const int order[5] = {3, 6, 1, 2, 4};
    for (int k : order)
      derivatives.append(buffer[k]);
  }
  return NyGePoint3d(buffer[0].x, buffer[0].y, buffer[0].z);
}

void NyGeSurfaceImpl::evaluate(const NyGePoint2d&, int, NyGeVector3d*, NyGeVector3d*) const
{
  nyGeReportNotImplemented("evaluate", type());
}

NyGeExtents3d NyGeSurfaceImpl::getGeomExtents(const NyGeUvBox& range,
                                              const NyGeMatrix3d* transform) const
{
  return nyGeSurfaceExtents(*this, range, transform);
}

bool NyGeSurfaceImpl::closestPointTo(const NyGeSurface& owner, const NyGePoint3d& point,
                                     NyGePoint3d& result, const NyGeTol& tol) const
{
  result = evalPoint(paramOf(owner, point, tol));
  return true;
}

void NyGeSurfaceImpl::setEnvelope(const NyGeInterval&, const NyGeInterval&)
{
  nyGeReportNotImplemented("setEnvelope", type());
}

NyGeCurve3d* NyGeSurfaceImpl::makeIsoparamCurve(bool byU, const NyGeInterval& range,
                                                double parameter) const
{
  if (!range.isBounded()) return nullptr;
  // The parameter line as a segment in the parameter plane, traced on a copy of the surface.
  NyGeLineSeg2d* segment =
      byU ? new NyGeLineSeg2d(NyGePoint2d(parameter, 0), NyGePoint2d(parameter, 1))
          : new NyGeLineSeg2d(NyGePoint2d(0, parameter), NyGePoint2d(1, parameter));
  segment->setInterval(range);
  NyGeEntity3dImpl* c = copy();
  NyGeSurface* surface = c ? new NyGeSurface(static_cast<NyGeSurfaceImpl*>(c)) : nullptr;
  try
  {
    return new NyGeSurfaceCurve2dTo3d(segment, surface, 10);
  }
  catch (...)
  {
    delete segment;
    delete surface;
    throw;
  }
}

bool NyGeSurfaceImpl::getCollapsedIsolines(const NyGeSurface& owner, NyGeDoubleArray* uValues,
                                           NyGeDoubleArray* vValues, NyGePoint3dArray* uPoints,
                                           NyGePoint3dArray* vPoints, double tol) const
{
  NyGeInterval u, v;
  getEnvelope(u, v);
  // Parameter lines through the two corners (lower, lower) and (upper, upper) of the envelope.
  NyGeCollapseAnalysis analysis(owner);
  analysis.examine(NyGePoint2d(u.lowerBound(), v.lowerBound()), 3, tol);
  analysis.examine(NyGePoint2d(u.upperBound(), v.upperBound()), 3, tol);
  const NyArray<NyGeCollapsedLine>& byU = analysis.constantULines();
  const NyArray<NyGeCollapsedLine>& byV = analysis.constantVLines();
  if (byU.isEmpty() && byV.isEmpty()) return false;
  for (unsigned int i = 0; i < byU.length(); ++i)
  {
    if (uValues) uValues->append(byU[i].value);
    if (uPoints) uPoints->append(byU[i].point);
  }
  for (unsigned int i = 0; i < byV.length(); ++i)
  {
    if (vValues) vValues->append(byV[i].value);
    if (vPoints) vPoints->append(byV[i].point);
  }
  return true;
}

NyGeSurface& NyGeSurface::operator=(const NyGeSurface& other)
{
  if (type() == NyGe::kSurface && other.type() == NyGe::kSurface)
    *surfaceImpl() = *other.surfaceImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

bool NyGeSurface::isNormalReversed() const
{
  return surfaceImpl()->isNormalReversed();
}

NyGeSurface& NyGeSurface::reverseNormal()
{
  surfaceImpl()->reverseNormal();
  return *this;
}

bool NyGeSurface::isNormalOppositeToParameters() const
{
  return surfaceImpl()->isNormalOppositeToParameters();
}

NyGePoint2d NyGeSurface::paramOf(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint2d>(
      "ProjectPoint", [&] { return new NyGeReplayProjectPoint(this, point, 1, tol.equalPoint()); },
      [&] { return surfaceImpl()->paramOf(*this, point, tol); },
      [&](NyGeReplayOperator* op, const NyGePoint2d& uv)
      {
        NyGeReplayProjectPoint* p = static_cast<NyGeReplayProjectPoint*>(op);
        p->points().append(point);
        p->setParameter(uv);
        p->setResultFlags(1);
      });
}

NyGePoint2d NyGeSurface::paramOf(const NyGePoint3d& point, const NyGeUvBox* range,
                                 const NyGeTol& tol) const
{
  return surfaceImpl()->paramOf(*this, point, range, tol);
}

NyGePoint3d NyGeSurface::closestPointTo(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return nyReplayRecordCall<NyGePoint3d>(
      "closestpoint", [&] { return new NyGeReplayClosestPointTo(this, point, tol, 0); },
      [&] { return surfaceImpl()->closestPointTo(*this, point, tol); },
      [](NyGeReplayOperator* op, const NyGePoint3d& r)
      { static_cast<NyGeReplayClosestPointTo*>(op)->setResultPoint(r); });
}

NyGePoint3d NyGeSurface::closestPointTo(const NyGePoint3d& point, NyGePoint2d* uv,
                                        const NyGeUvBox* range, const NyGeTol& tol) const
{
  NyGePoint2d own(0, 0);
  return surfaceImpl()->closestPointTo(*this, point, uv ? uv : &own, range, tol);
}

bool NyGeSurface::closestPointTo(const NyGePoint3d& point, NyGePoint3d& result,
                                 const NyGeTol& tol) const
{
  return surfaceImpl()->closestPointTo(*this, point, result, tol);
}

void NyGeSurface::getClosestPointTo(const NyGePoint3d& point, NyGePointOnSurface& pointOnSurface,
                                    const NyGeTol& tol) const
{
  nyReplayRecordCall<bool>(
      "closestpoint", [&] { return new NyGeReplayClosestPointTo(this, point, tol, 1); },
      [&]
      {
        pointOnSurface.setSurface(*this);
        surfaceImpl()->getClosestPointTo(*this, point, pointOnSurface, tol);
        return true;
      },
      [&](NyGeReplayOperator* op, bool)
      { static_cast<NyGeReplayClosestPointTo*>(op)->setResultUv(pointOnSurface.parameter()); });
}

double NyGeSurface::distanceTo(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return surfaceImpl()->distanceTo(*this, point, tol);
}

bool NyGeSurface::isOn(const NyGePoint3d& point, NyGePoint2d& uv, const NyGeTol& tol) const
{
  return surfaceImpl()->isOn(*this, point, uv, tol);
}

void NyGeSurface::getEnvelope(NyGeInterval& uRange, NyGeInterval& vRange) const
{
  surfaceImpl()->getEnvelope(uRange, vRange);
}

void NyGeSurface::getEnvelope(NyGeUvBox& box) const
{
  surfaceImpl()->getEnvelope(box.u, box.v);
}

void NyGeSurface::setEnvelope(const NyGeInterval& uRange, const NyGeInterval& vRange)
{
  surfaceImpl()->setEnvelope(uRange, vRange);
}

bool NyGeSurface::isClosedInU(const NyGeTol& tol) const
{
  return surfaceImpl()->isClosedInU(tol);
}
bool NyGeSurface::isClosedInV(const NyGeTol& tol) const
{
  return surfaceImpl()->isClosedInV(tol);
}
NyGePoint3d NyGeSurface::evalPoint(const NyGePoint2d& uv) const
{
  return surfaceImpl()->evalPoint(uv);
}

NyGePoint3d NyGeSurface::evalPoint(const NyGePoint2d& uv, int numDeriv,
                                   NyGeVector3dArray& derivatives) const
{
  return surfaceImpl()->evalPoint(uv, numDeriv, derivatives);
}

NyGePoint3d NyGeSurface::evalPoint(const NyGePoint2d& uv, int numDeriv,
                                   NyGeVector3dArray& derivatives, NyGeVector3d& normal) const
{
  return surfaceImpl()->evalPoint(uv, numDeriv, derivatives, normal);
}

NyGeExtents3d NyGeSurface::getGeomExtents(const NyGeUvBox& range,
                                          const NyGeMatrix3d* transform) const
{
  return surfaceImpl()->getGeomExtents(range, transform);
}

NyGeCurve3d* NyGeSurface::makeIsoparamCurve(bool byU, const NyGeInterval& range,
                                            double parameter) const
{
  return surfaceImpl()->makeIsoparamCurve(byU, range, parameter);
}

NyGeCurve3d* NyGeSurface::makeIsoparamCurve(bool byU, double parameter) const
{
  NyGeInterval u, v;
  getEnvelope(u, v);
  return makeIsoparamCurve(byU, byU ? v : u, parameter);
}

bool NyGeSurface::getCollapsedIsolines(NyGeDoubleArray* uValues, NyGeDoubleArray* vValues,
                                       NyGePoint3dArray* uPoints, NyGePoint3dArray* vPoints,
                                       double tol) const
{
  return surfaceImpl()->getCollapsedIsolines(*this, uValues, vValues, uPoints, vPoints, tol);
}

NyGePoint3d NyGePointOnSurface::point() const
{
  if (!m_surface)
  {
    nyGeErrorFunc(eNotInitializedYet);
    return NyGePoint3d::originPoint;
  }
  return m_surface->evalPoint(m_param);
}
