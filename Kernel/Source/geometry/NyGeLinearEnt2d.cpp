// NyGeLinearEnt2d and NyGeLinearEnt2dImpl: evaluation, parameters, point tests, intersection and
// the parallel and perpendicular tests of the straight 2D curves.
#include "NyGeLinearEnt2d.h"

#include "NyError.h"
#include "NyGeBoundBlock2d.h"
#include "NyGeIntersectionUtils.h"
#include "NyGeLine2d.h"
#include "NyGeMatrix2d.h"
#include "NyGePointOnCurve2d.h"
#include "NySharedPtr.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeLinearEnt2dImpl)

NyGeLinearEnt2dImpl& NyGeLinearEnt2dImpl::operator=(const NyGeLinearEnt2dImpl& other)
{
  if (this != &other)
  {
    m_point = other.m_point;
    m_vector = other.m_vector;
  }
  return *this;
}

bool NyGeLinearEnt2dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kLinearEnt2d || NyGeCurve2dImpl::isKindOf(kind);
}

bool NyGeLinearEnt2dImpl::isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const
{
  if (!other || other->type() != type()) return false;
  const NyGeLinearEnt2dImpl* o = static_cast<const NyGeLinearEnt2dImpl*>(other);
  return m_point.isEqualTo(o->m_point, tol) && m_vector.isEqualTo(o->m_vector, tol);
}

NyGeEntity2dImpl& NyGeLinearEnt2dImpl::transformBy(const NyGeMatrix2d& m)
{
  m_point.transformBy(m);
  m_vector = m * m_vector;
  return *this;
}

bool NyGeLinearEnt2dImpl::isOn(const NyGeEntity2d&, const NyGePoint2d& point,
                               const NyGeTol& tol) const
{
  return isOn(point, tol);
}

NyGeCurve2dImpl& NyGeLinearEnt2dImpl::reverseParam()
{
  m_vector.negate();
  return *this;
}

NyGePoint2d NyGeLinearEnt2dImpl::closestPointTo(const NyGeCurve2d&, const NyGePoint2d& point,
                                                double* parameter, const NyGeInterval* range,
                                                const NyGeTol& tol) const
{
  double t = 0.0;
  const NyGePoint2d p = closestPointTo(point, t, range, tol);
  if (parameter) *parameter = t;
  return p;
}

double NyGeLinearEnt2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                    const NyGeInterval* range, const NyGeTol& tol) const
{
  return paramOf(point, range, tol);
}

bool NyGeLinearEnt2dImpl::isOn(double, const NyGeTol&) const
{
  nyGeReportNotImplemented("isOn", type());
  return false;
}

double NyGeLinearEnt2dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                          double) const
{
  const double len = m_vector.length();
  return posParamDir ? datumParam + length / len : datumParam - length / len;
}

void NyGeLinearEnt2dImpl::evaluate(double parameter, int numDeriv, NyGePoint2d* values) const
{
  if (!values) return;
  values[0] = m_point + m_vector * parameter;
  if (numDeriv > 0) values[1].set(m_vector.x, m_vector.y);
  for (int i = 2; i <= numDeriv; ++i)
    values[i].set(0, 0);
}

void NyGeLinearEnt2dImpl::appendSamplePoints(double fromParam, double toParam, double,
                                             NyGePoint2dArray& points,
                                             NyGeDoubleArray* params) const
{
  points.append(evalPoint(fromParam));
  points.append(evalPoint(toParam));
  if (params)
  {
    params->append(fromParam);
    params->append(toParam);
  }
}

bool NyGeLinearEnt2dImpl::isLinear(NyGeLine2d& line, const NyGeTol&) const
{
  line.set(m_point, m_vector);
  return true;
}

bool NyGeLinearEnt2dImpl::getNormalPoint(const NyGePoint2d& point, NyGePointOnCurve2d& pointOnCurve,
                                         const NyGeTol& tol) const
{
  const double t = paramOfProjection(point);
  if (!isOn(t, tol)) return false;
  pointOnCurve.setParameter(t);
  return true;
}

bool NyGeLinearEnt2dImpl::isDegenerate(NyGe::EntityKind& degenerateType, const NyGeTol& tol) const
{
  if (m_vector.length() > tol.equalVector()) return false;
  degenerateType = NyGe::kPosition2d;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Own operations

bool NyGeLinearEnt2dImpl::intersectWith(const NyGeLinearEnt2dImpl& other, NyGePoint2d& point,
                                        const NyGeTol& tol) const
{
  const NyGeVector2d u1 = direction(), u2 = other.direction();
  bool colinear = false;
  const bool found =
      nyGeIntersectLines2d(pointOnLine(), u1, other.pointOnLine(), u2, colinear, point, tol);
  if (colinear)
  {
    // Overlapping colinear pieces have no single common point; pieces that touch end to end
    // with matching orientation share that end.
    NyGePoint2d s1, e1, s2, e2;
    if (!hasStartPoint(s1) || !hasEndPoint(e1) || !other.hasStartPoint(s2) ||
        !other.hasEndPoint(e2))
      return false;
    const double c = u1.dotProduct(u2), ev = tol.equalVector();
    if (s1.isEqualTo(s2, tol) && c < -ev)
      point = s1;
    else if (s1.isEqualTo(e2, tol) && c > ev)
      point = s1;
    else if (e1.isEqualTo(e2, tol) && c < -ev)
      point = e1;
    else if (e1.isEqualTo(s2, tol) && c > ev)
      point = e1;
    else
      return false;
    return true;
  }
  if (!found) return false;
  // The crossing stays written even when a bound rejects it.
  if (type() != NyGe::kLine2d && !isOn(paramOfProjection(point), tol)) return false;
  return other.type() == NyGe::kLine2d || other.isOn(other.paramOfProjection(point), tol);
}

bool NyGeLinearEnt2dImpl::isParallelTo(const NyGeLinearEnt2dImpl& other, const NyGeTol& tol) const
{
  NyGeVector2d u1(m_vector), u2(other.m_vector);
  u1.normalize(tol);
  u2.normalize(tol);
  return (u1 - u2).length() <= tol.equalVector() || (u1 + u2).length() <= tol.equalVector();
}

bool NyGeLinearEnt2dImpl::isPerpendicularTo(const NyGeLinearEnt2dImpl& other,
                                            const NyGeTol& tol) const
{
  const double l1 = m_vector.length(), l2 = other.m_vector.length();
  if (l1 == 0.0 || l2 == 0.0) return false;
  return std::fabs(m_vector.dotProduct(other.m_vector)) / (l1 * l2) <= tol.equalVector();
}

bool NyGeLinearEnt2dImpl::isColinearTo(const NyGeLinearEnt2dImpl& other, const NyGeTol& tol) const
{
  return isParallelTo(other, tol);
}

void NyGeLinearEnt2dImpl::getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const
{
  NyGeLinearEnt2dImpl* l = line.linearImpl();
  l->m_point = point;
  l->m_vector.set(m_vector.y, -m_vector.x);
}

NyGeVector2d NyGeLinearEnt2dImpl::direction() const
{
  NyGeVector2d d(m_vector);
  d.normalizeGetLength(1e-300);
  return d;
}

void NyGeLinearEnt2dImpl::getLine(NyGeLine2d& line) const
{
  NyGeLinearEnt2dImpl* l = line.linearImpl();
  l->m_point = m_point;
  l->m_vector = m_vector;
}

NyGePoint2d NyGeLinearEnt2dImpl::closestPointTo(const NyGePoint2d& point, const NyGeTol& tol) const
{
  double t = 0.0;
  return closestPointTo(point, t, nullptr, tol);
}

NyGePoint2d NyGeLinearEnt2dImpl::closestPointTo(const NyGePoint2d& point, double& parameter,
                                                const NyGeInterval* range, const NyGeTol& tol) const
{
  parameter = paramOf(point, range, tol);
  return evalPoint(parameter);
}

double NyGeLinearEnt2dImpl::paramOfProjection(const NyGePoint2d& point) const
{
  const double s = m_vector.lengthSqrd();
  return s == 0.0 ? 0.0 : (point - m_point).dotProduct(m_vector) / s;
}

double NyGeLinearEnt2dImpl::paramOf(const NyGePoint2d& point, const NyGeInterval* range,
                                    const NyGeTol&) const
{
  double t = paramOfProjection(point);
  NyGeInterval own(1e-12);
  if (!range)
  {
    getInterval(own);
    range = &own;
  }
  if (range->isBoundedAbove() && t > range->upperBound()) t = range->upperBound();
  if (range->isBoundedBelow() && t < range->lowerBound()) t = range->lowerBound();
  return t;
}

bool NyGeLinearEnt2dImpl::isOn(const NyGePoint2d& point, const NyGeTol& tol) const
{
  const double len = m_vector.length();
  if (len <= tol.equalVector()) return false;
  return std::fabs((point - m_point).crossProduct(m_vector)) <= len * tol.equalPoint();
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeLinearEnt2d& NyGeLinearEnt2d::operator=(const NyGeLinearEnt2d& other)
{
  if (type() == NyGe::kLinearEnt2d && other.type() == NyGe::kLinearEnt2d)
    *linearImpl() = *other.linearImpl();
  else
    NyGeEntity2d::operator=(other);
  return *this;
}

NyGeLinearEnt2d& NyGeLinearEnt2d::transformBy(const NyGeMatrix2d& m)
{
  NyGeEntity2d::transformBy(m);
  return *this;
}

NyGeLinearEnt2d& NyGeLinearEnt2d::translateBy(const NyGeVector2d& v)
{
  NyGeEntity2d::translateBy(v);
  return *this;
}

NyGeLinearEnt2d& NyGeLinearEnt2d::rotateBy(double angle, const NyGePoint2d& center)
{
  NyGeEntity2d::rotateBy(angle, center);
  return *this;
}

NyGeLinearEnt2d& NyGeLinearEnt2d::mirror(const NyGeLine2d& line)
{
  NyGeEntity2d::mirror(line);
  return *this;
}

NyGeLinearEnt2d& NyGeLinearEnt2d::scaleBy(double factor, const NyGePoint2d& center)
{
  NyGeEntity2d::scaleBy(factor, center);
  return *this;
}

bool NyGeLinearEnt2d::intersectWith(const NyGeLinearEnt2d& other, NyGePoint2d& point,
                                    const NyGeTol& tol) const
{
  return linearImpl()->intersectWith(*other.linearImpl(), point, tol);
}

bool NyGeLinearEnt2d::isParallelTo(const NyGeLinearEnt2d& other, const NyGeTol& tol) const
{
  return linearImpl()->isParallelTo(*other.linearImpl(), tol);
}

bool NyGeLinearEnt2d::isPerpendicularTo(const NyGeLinearEnt2d& other, const NyGeTol& tol) const
{
  return linearImpl()->isPerpendicularTo(*other.linearImpl(), tol);
}

bool NyGeLinearEnt2d::isColinearTo(const NyGeLinearEnt2d& other, const NyGeTol& tol) const
{
  return linearImpl()->isColinearTo(*other.linearImpl(), tol);
}

void NyGeLinearEnt2d::getPerpLine(const NyGePoint2d& point, NyGeLine2d& line) const
{
  linearImpl()->getPerpLine(point, line);
}

NyGePoint2d NyGeLinearEnt2d::pointOnLine() const
{
  return linearImpl()->pointOnLine();
}

NyGeVector2d NyGeLinearEnt2d::direction() const
{
  return linearImpl()->direction();
}

void NyGeLinearEnt2d::getLine(NyGeLine2d& line) const
{
  linearImpl()->getLine(line);
}

// ---------------------------------------------------------------------------------------------
// Offsets, blocks, extents and overlaps

double NyGeLinearEnt2dImpl::paramOf(const NyGeCurve2d&, const NyGePoint2d& point,
                                    const NyGeTol&) const
{
  return paramOfProjection(point);
}

void NyGeLinearEnt2dImpl::getTrimmedOffset(double distance,
                                           NyArray<NySharedPtr<NyGeCurve2d>>& offsetCurves, int,
                                           const NyGeTol& tol) const
{
  offsetCurves.clear();
  NyGeLinearEnt2dImpl* moved = static_cast<NyGeLinearEnt2dImpl*>(copy());
  offsetCurves.append(NySharedPtr<NyGeCurve2d>(new NyGeCurve2d(moved)));
  const NyGeVector2d n = m_vector.normal(tol);
  moved->m_point += NyGeVector2d(-n.y, n.x) * distance;
}

NyGeBoundBlock2d NyGeLinearEnt2dImpl::boundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  const NyGePoint2d a = evalPoint(range.lowerBound());
  const NyGeVector2d d = evalPoint(range.upperBound()) - a;
  const double w = d.length();
  const NyGeVector2d n = NyGeVector2d(-d.y, d.x).normal(nyGeDefaultTol);
  return NyGeBoundBlock2d(a - d * (1e-8 / w) - n * 1e-8, d * (1.0 + 2e-8 / w), n * 2e-8);
}

NyGeBoundBlock2d NyGeLinearEnt2dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  if (!range.isBounded()) throw NyError(eInfinite);
  NyGeBoundBlock2d block(evalPoint(range.lowerBound()), evalPoint(range.upperBound()));
  block.swell(1e-8);
  return block;
}

NyGeExtents2d NyGeLinearEnt2dImpl::getGeomExtents(const NyGeInterval& range,
                                                  const NyGeMatrix2d* coordSystem) const
{
  NyGeInterval own, finite;
  getInterval(own);
  if (!own.boundedIntersectWith(range, finite)) throw NyError(eInvalidInput);
  NyGePoint2d p1 = evalPoint(finite.lowerBound()), p2 = evalPoint(finite.upperBound());
  if (coordSystem)
  {
    const NyGeMatrix2d toFrame = coordSystem->inverse();
    p1.transformBy(toFrame);
    p2.transformBy(toFrame);
  }
  NyGeExtents2d ext;
  ext.addPoint(p1);
  ext.addPoint(p2);
  return ext;
}

bool NyGeLinearEnt2dImpl::overlap(const NyGeLinearEnt2dImpl& other, NyGeLinearEnt2d*& result,
                                  const NyGeTol& tol) const
{
  result = nullptr;
  const NyGeVector2d otherDir = other.direction();
  if (otherDir.isZeroLength(tol)) return false;
  if (!direction().isParallelTo(otherDir, tol)) return false;
  // The carriers must coincide: the other's base point on this entity's carrier. (A bounded
  // entity's own point test would also ask that point to lie within it, and miss overlaps that
  // begin beyond it; the interval step below finds the common part.)
  if (!NyGeLinearEnt2dImpl::isOn(other.pointOnLine(), tol)) return false;
  const bool codir = direction().isCodirectionalTo(otherDir, tol);
  NyGeInterval mine(1e-12), theirs(1e-12);
  getInterval(mine);
  other.getInterval(theirs);
  // The other's interval in this entity's parameters.
  NyGeInterval mapped(1e-12);
  mapped.set(0.0, 0.0);
  mapped.set();
  NyGePoint2d end;
  if (theirs.isBoundedBelow() && other.hasStartPoint(end))
  {
    if (codir)
      mapped.setLower(paramOfProjection(end));
    else
      mapped.setUpper(paramOfProjection(end));
  }
  if (theirs.isBoundedAbove() && other.hasEndPoint(end))
  {
    if (codir)
      mapped.setUpper(paramOfProjection(end));
    else
      mapped.setLower(paramOfProjection(end));
  }
  NyGeInterval common;
  if (!mine.intersectWith(mapped, common)) return false;
  if (common.isBounded())
    result = new NyGeLineSeg2d(evalPoint(common.lowerBound()), evalPoint(common.upperBound()));
  else if (common.isBoundedAbove())
    // The common half runs from its end towards decreasing parameters of this entity.
    result = new NyGeRay2d(evalPoint(common.upperBound()), -direction());
  else if (common.isBoundedBelow())
    result = new NyGeRay2d(evalPoint(common.lowerBound()), direction());
  else
    result = new NyGeLine2d(pointOnLine(), direction());
  return true;
}
