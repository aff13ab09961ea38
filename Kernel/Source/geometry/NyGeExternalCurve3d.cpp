// NyGeExternalCurve3d: the wrapper of outside and native curves: definition ownership and
// copies, and every curve operation passed to the wrapped curve by its kind.
#include "NyGeExternalCurve3d.h"

#include "NyError.h"
#include "NyGePointOnCurve3d.h"

NY_GE_DEFINE_HEAP(NyGeExternalCurve3dImpl)

NyGeExternalCurve3dImpl::NyGeExternalCurve3dImpl(const NyGeExternalCurve3dImpl& other)
    : NyGeCurve3dImpl(other)
{
  *this = other;
}

NyGeExternalCurve3dImpl::~NyGeExternalCurve3dImpl()
{
  release();
}

void NyGeExternalCurve3dImpl::release()
{
  if (!m_ownsDefinition || !m_curveDefinition) return;
  if (isInterface())
    delete external();
  else if (m_definitionKind == kNativeCurve)
    delete native();
  m_curveDefinition = nullptr;
  m_ownsDefinition = false;
}

NyGeExternalCurve3dImpl& NyGeExternalCurve3dImpl::operator=(const NyGeExternalCurve3dImpl& other)
{
  if (this != &other)
    setDefinition(other.m_curveDefinition, other.m_definitionKind, other.m_ownsDefinition);
  return *this;
}

void NyGeExternalCurve3dImpl::setDefinition(void* definition, int kind, bool makeCopy)
{
  void* stored = definition;
  if (makeCopy)
  {
    const bool known = kind == kExternalInterface || kind == kTransformableInterface ||
                       kind == kNativeCurve || kind == kNoDefinition;
    if (!known) throw NyError(eInvalidInput);
    if (definition && (kind == kExternalInterface || kind == kTransformableInterface))
      stored = static_cast<NyIGeExternalCurve3d*>(definition)->copy();
    else if (definition && kind == kNativeCurve)
    {
      NyGeCurve3d* copied =
          static_cast<NyGeCurve3d*>(static_cast<NyGeCurve3d*>(definition)->copy());
      if (!copied) throw NyError(eNotImplementedYet);
      stored = copied;
    }
  }
  // The old curve goes after the copy was taken, unless it is the very object kept.
  if (m_ownsDefinition && m_curveDefinition != stored) release();
  if (kind == kNoDefinition)
  {
    m_curveDefinition = nullptr;
    m_ownsDefinition = false;
    m_definitionKind = kNoDefinition;
    return;
  }
  m_curveDefinition = stored;
  m_ownsDefinition = makeCopy;
  m_definitionKind = kind;
}

void NyGeExternalCurve3dImpl::takeOwnCopy()
{
  if (!m_ownsDefinition) setDefinition(m_curveDefinition, m_definitionKind, true);
}

bool NyGeExternalCurve3dImpl::isKindOf(NyGe::EntityKind kind) const
{
  return kind == NyGe::kExternalCurve3d || NyGeCurve3dImpl::isKindOf(kind);
}

bool NyGeExternalCurve3dImpl::shapeQuery(int which) const
{
  if (!isInterface() || !m_curveDefinition) return false;
  switch (which)
  {
  case 1:
    return external()->shapeQuery1();
  case 2:
    return external()->shapeQuery2();
  case 3:
    return external()->shapeQuery3();
  case 4:
    return external()->shapeQuery4();
  case 5:
    return external()->shapeQuery5();
  case 6:
    return external()->shapeQuery6();
  default:
    return false;
  }
}

bool NyGeExternalCurve3dImpl::hasDefinition() const
{
  if (isInterface()) return m_curveDefinition && external()->hasDefinition();
  return m_curveDefinition != nullptr;
}

bool NyGeExternalCurve3dImpl::getNativeCurve(NyGeCurve3d*& curve) const
{
  if (isInterface()) return m_curveDefinition && external()->getNativeCurve(curve);
  if (m_definitionKind == kNativeCurve && m_curveDefinition)
  {
    curve = static_cast<NyGeCurve3d*>(native()->copy());
    return true;
  }
  return false;
}

int NyGeExternalCurve3dImpl::definitionKind() const
{
  return isInterface() && m_curveDefinition ? external()->definitionKind() : m_definitionKind;
}

bool NyGeExternalCurve3dImpl::ownsDefinition() const
{
  return isInterface() && m_curveDefinition ? external()->ownsDefinition() : m_ownsDefinition;
}

// ---------------------------------------------------------------------------------------------
// Operations the wrapped curve answers, or nobody

#define NY_GE_EXTERNAL_PASS(interfaceCall, nativeCall)                                             \
  do                                                                                               \
  {                                                                                                \
    if (isInterface() && m_curveDefinition) return external()->interfaceCall;                      \
    if (m_definitionKind == kNativeCurve && m_curveDefinition) return native()->nativeCall;        \
    throw NyError(eNotImplementedYet);                                                             \
  } while (0)

void NyGeExternalCurve3dImpl::getInterval(NyGeInterval& range) const
{
  NY_GE_EXTERNAL_PASS(getInterval(range), getInterval(range));
}

NyGeCurve3dImpl& NyGeExternalCurve3dImpl::reverseParam()
{
  if (isInterface() && m_curveDefinition)
    external()->reverseParam();
  else if (m_definitionKind == kNativeCurve && m_curveDefinition)
    native()->reverseParam();
  else
    throw NyError(eNotImplementedYet);
  return *this;
}

bool NyGeExternalCurve3dImpl::setInterval(const NyGeInterval& range)
{
  NY_GE_EXTERNAL_PASS(setInterval(range), setInterval(range));
}

double NyGeExternalCurve3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d& point,
                                        const NyGeTol& tol) const
{
  NY_GE_EXTERNAL_PASS(paramOf(point, tol), paramOf(point, tol));
}

double NyGeExternalCurve3dImpl::paramOf(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                        const NyGeInterval* range, const NyGeTol& tol) const
{
  if (m_definitionKind == kNativeCurve && m_curveDefinition)
    return native()->paramOf(point, range, tol);
  if (!isInterface() || !m_curveDefinition) throw NyError(eNotImplementedYet);
  NyGeInterval own;
  if (!range)
  {
    getInterval(own);
    range = &own;
  }
  double t = paramOf(owner, point, tol);
  if (range->isBoundedAbove() && t > range->upperBound()) t = range->upperBound();
  if (range->isBoundedBelow() && t < range->lowerBound()) t = range->lowerBound();
  return t;
}

double NyGeExternalCurve3dImpl::length(double fromParam, double toParam, double tol) const
{
  NY_GE_EXTERNAL_PASS(length(fromParam, toParam, tol), length(fromParam, toParam, tol));
}

double NyGeExternalCurve3dImpl::paramAtLength(double datumParam, double length, bool posParamDir,
                                              double tol) const
{
  NY_GE_EXTERNAL_PASS(paramAtLength(datumParam, length, posParamDir, tol),
                      paramAtLength(datumParam, length, posParamDir, tol));
}

bool NyGeExternalCurve3dImpl::hasStartPoint(NyGePoint3d& start) const
{
  NY_GE_EXTERNAL_PASS(hasStartPoint(start), hasStartPoint(start));
}

bool NyGeExternalCurve3dImpl::hasEndPoint(NyGePoint3d& end) const
{
  NY_GE_EXTERNAL_PASS(hasEndPoint(end), hasEndPoint(end));
}

NyGePoint3d NyGeExternalCurve3dImpl::evalPoint(double parameter) const
{
  NY_GE_EXTERNAL_PASS(evalPoint(parameter), evalPoint(parameter));
}

NyGePoint3d NyGeExternalCurve3dImpl::evalPoint(double parameter, int numDeriv,
                                               NyGeVector3dArray& derivatives) const
{
  NY_GE_EXTERNAL_PASS(evalPoint(parameter, numDeriv, derivatives),
                      evalPoint(parameter, numDeriv, derivatives));
}

void NyGeExternalCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                                 NyGePoint3dArray& points,
                                                 NyGeDoubleArray* params) const
{
  NY_GE_EXTERNAL_PASS(appendSamplePoints(fromParam, toParam, approxEps, points, params),
                      appendSamplePoints(fromParam, toParam, approxEps, points, params));
}

void NyGeExternalCurve3dImpl::evaluate(int numDeriv, NyGePoint3d* values, double parameter) const
{
  if (!values) return;
  NyGeVector3dArray d;
  values[0] = evalPoint(parameter, numDeriv, d);
  for (int k = 1; k <= numDeriv; ++k)
  {
    if (static_cast<unsigned int>(k) > d.length()) throw NyError_InvalidIndex();
    values[k].set(d[k - 1].x, d[k - 1].y, d[k - 1].z);
  }
}

// ---------------------------------------------------------------------------------------------
// Operations the interface answers, else the curve defaults through the operations above

NyGeEntity3dImpl& NyGeExternalCurve3dImpl::transformBy(const NyGeMatrix3d& m)
{
  if (m_definitionKind == kTransformableInterface && m_curveDefinition)
  {
    external()->transformBy(m);
    return *this;
  }
  return NyGeCurve3dImpl::transformBy(m);
}

double NyGeExternalCurve3dImpl::distanceTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                           const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->distanceTo(other, tol);
  return NyGeCurve3dImpl::distanceTo(owner, other, tol);
}

NyGePoint3d NyGeExternalCurve3dImpl::closestPointTo(const NyGeCurve3d& owner,
                                                    const NyGePoint3d& point,
                                                    const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->closestPointTo(point, tol);
  return NyGeCurve3dImpl::closestPointTo(owner, point, tol);
}

NyGePoint3d NyGeExternalCurve3dImpl::closestPointTo(const NyGeCurve3d& owner,
                                                    const NyGePoint3d& point, double* parameter,
                                                    const NyGeInterval* range,
                                                    const NyGeTol& tol) const
{
  if (!isInterface() || !m_curveDefinition)
    return NyGeCurve3dImpl::closestPointTo(owner, point, parameter, range, tol);
  NyGeInterval own;
  if (!range)
  {
    getInterval(own);
    range = &own;
  }
  NyGePointOnCurve3d poc;
  external()->getClosestPointTo(point, poc, tol);
  const NyGePoint3d found = poc.curve() ? poc.point() : NyGePoint3d(0, 0, 0);
  double t = poc.parameter();
  const double before = t;
  if (range->isBoundedAbove() && t > range->upperBound()) t = range->upperBound();
  if (range->isBoundedBelow() && t < range->lowerBound()) t = range->lowerBound();
  if (parameter) *parameter = t;
  return t != before ? evalPoint(t) : found;
}

NyGePoint3d NyGeExternalCurve3dImpl::closestPointTo(const NyGeCurve3d& owner,
                                                    const NyGeCurve3d& other,
                                                    NyGePoint3d& pointOnOther,
                                                    const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    return external()->closestPointTo(other, pointOnOther, tol);
  return NyGeCurve3dImpl::closestPointTo(owner, other, pointOnOther, tol);
}

void NyGeExternalCurve3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGePoint3d& point,
                                                NyGePointOnCurve3d& pointOnCurve,
                                                const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    external()->getClosestPointTo(point, pointOnCurve, tol);
  else
    NyGeCurve3dImpl::getClosestPointTo(owner, point, pointOnCurve, tol);
}

void NyGeExternalCurve3dImpl::getClosestPointTo(const NyGeCurve3d& owner, const NyGeCurve3d& other,
                                                NyGePointOnCurve3d& pointOnThis,
                                                NyGePointOnCurve3d& pointOnOther,
                                                const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    external()->getClosestPointTo(other, pointOnThis, pointOnOther, tol);
  else
    NyGeCurve3dImpl::getClosestPointTo(owner, other, pointOnThis, pointOnOther, tol);
}

void NyGeExternalCurve3dImpl::getProjClosestPointTo(const NyGeCurve3d& owner,
                                                    const NyGePoint3d& point,
                                                    const NyGeVector3d& direction,
                                                    NyGePointOnCurve3d& pointOnCurve,
                                                    const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    external()->getProjClosestPointTo(point, direction, pointOnCurve, tol);
  else
    NyGeCurve3dImpl::getProjClosestPointTo(owner, point, direction, pointOnCurve, tol);
}

void NyGeExternalCurve3dImpl::getProjClosestPointTo(
    const NyGeCurve3d& owner, const NyGeCurve3d& other, const NyGeVector3d& direction,
    NyGePointOnCurve3d& pointOnThis, NyGePointOnCurve3d& pointOnOther, const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    external()->getProjClosestPointTo(other, direction, pointOnThis, pointOnOther, tol);
  else
    NyGeCurve3dImpl::getProjClosestPointTo(owner, other, direction, pointOnThis, pointOnOther, tol);
}

bool NyGeExternalCurve3dImpl::getNormalPoint(const NyGePoint3d& point,
                                             NyGePointOnCurve3d& pointOnCurve,
                                             const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    return external()->getNormalPoint(point, pointOnCurve, tol);
  return NyGeCurve3dImpl::getNormalPoint(point, pointOnCurve, tol);
}

NyGeBoundBlock3d NyGeExternalCurve3dImpl::boundBlock() const
{
  if (isInterface() && m_curveDefinition) return external()->boundBlock();
  return NyGeCurve3dImpl::boundBlock();
}

NyGeBoundBlock3d NyGeExternalCurve3dImpl::boundBlock(const NyGeInterval& range) const
{
  if (isInterface() && m_curveDefinition) return external()->boundBlock(range);
  return NyGeCurve3dImpl::boundBlock(range);
}

NyGeBoundBlock3d NyGeExternalCurve3dImpl::orthoBoundBlock() const
{
  if (isInterface() && m_curveDefinition) return external()->orthoBoundBlock();
  return NyGeCurve3dImpl::orthoBoundBlock();
}

NyGeBoundBlock3d NyGeExternalCurve3dImpl::orthoBoundBlock(const NyGeInterval& range) const
{
  if (isInterface() && m_curveDefinition) return external()->orthoBoundBlock(range);
  return NyGeCurve3dImpl::orthoBoundBlock(range);
}

NyGeEntity3d* NyGeExternalCurve3dImpl::project(const NyGePlane& plane,
                                               const NyGeVector3d& direction,
                                               const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->project(plane, direction, tol);
  return NyGeCurve3dImpl::project(plane, direction, tol);
}

NyGeEntity3d* NyGeExternalCurve3dImpl::orthoProject(const NyGePlane& plane,
                                                    const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->orthoProject(plane, tol);
  return NyGeCurve3dImpl::orthoProject(plane, tol);
}

bool NyGeExternalCurve3dImpl::isOn(double parameter, const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->isOn(parameter, tol);
  return NyGeCurve3dImpl::isOn(parameter, tol);
}

void NyGeExternalCurve3dImpl::getTrimmedOffset(double distance, const NyGeVector3d& planeNormal,
                                               NyArray<NySharedPtr<NyGeCurve3d>>& offsetCurves,
                                               int extensionType, const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition)
    external()->getTrimmedOffset(distance, planeNormal, offsetCurves, extensionType, tol);
  else
    NyGeCurve3dImpl::getTrimmedOffset(distance, planeNormal, offsetCurves, extensionType, tol);
}

bool NyGeExternalCurve3dImpl::isPeriodic(double& period) const
{
  if (isInterface() && m_curveDefinition) return external()->isPeriodic(period);
  return NyGeCurve3dImpl::isPeriodic(period);
}

bool NyGeExternalCurve3dImpl::isDegenerate(NyGe::EntityKind& degenerateType,
                                           const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->isDegenerate(degenerateType, tol);
  return NyGeCurve3dImpl::isDegenerate(degenerateType, tol);
}

bool NyGeExternalCurve3dImpl::isDegenerate(NyGeEntity3d*& degenerateEntity,
                                           const NyGeTol& tol) const
{
  if (isInterface() && m_curveDefinition) return external()->isDegenerate(degenerateEntity, tol);
  return NyGeCurve3dImpl::isDegenerate(degenerateEntity, tol);
}

void NyGeExternalCurve3dImpl::getSplitCurves(double parameter, NyGeCurve3d*& piece1,
                                             NyGeCurve3d*& piece2) const
{
  if (isInterface() && m_curveDefinition)
    external()->getSplitCurves(parameter, piece1, piece2);
  else
    NyGeCurve3dImpl::getSplitCurves(parameter, piece1, piece2);
}

// ---------------------------------------------------------------------------------------------
// Handle

NyGeExternalCurve3d::NyGeExternalCurve3d() : NyGeCurve3d(new NyGeExternalCurve3dImpl()) {}
NyGeExternalCurve3d::NyGeExternalCurve3d(void* definition, int kind, bool makeCopy)
    : NyGeCurve3d(new NyGeExternalCurve3dImpl())
{
  externalImpl()->setDefinition(definition, kind, makeCopy);
}
NyGeExternalCurve3d::NyGeExternalCurve3d(const NyGeExternalCurve3d& other)
    : NyGeCurve3d(new NyGeExternalCurve3dImpl(*other.externalImpl()))
{
}

NyGeExternalCurve3d& NyGeExternalCurve3d::operator=(const NyGeExternalCurve3d& other)
{
  if (type() == NyGe::kExternalCurve3d && other.type() == NyGe::kExternalCurve3d &&
      dynamic_cast<NyGeExternalCurve3dImpl*>(m_pImpl) &&
      dynamic_cast<NyGeExternalCurve3dImpl*>(other.m_pImpl))
    *externalImpl() = *other.externalImpl();
  else
    NyGeEntity3d::operator=(other);
  return *this;
}

NyGeExternalCurve3d& NyGeExternalCurve3d::takeOwnCopy()
{
  externalImpl()->takeOwnCopy();
  return *this;
}
