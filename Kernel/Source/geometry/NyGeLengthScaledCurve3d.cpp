// NyGeLengthScaledCurve3d: lengths of a source curve in scaled units; everything else refused.
#include "NyGeLengthScaledCurve3d.h"

#include "NyError.h"

#include <cmath>

NY_GE_DEFINE_HEAP(NyGeLengthScaledCurve3dImpl)

bool NyGeLengthScaledCurve3dImpl::isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const
{
  const NyGeLengthScaledCurve3dImpl* o = dynamic_cast<const NyGeLengthScaledCurve3dImpl*>(other);
  return o && m_sourceCurve->isEqualTo(*o->m_sourceCurve, tol) &&
         std::fabs(m_lengthScale - o->m_lengthScale) <= 1e-10;
}

double NyGeLengthScaledCurve3dImpl::length(double fromParam, double toParam, double tol) const
{
  return m_sourceCurve->length(fromParam, toParam, tol) * m_lengthScale;
}

double NyGeLengthScaledCurve3dImpl::paramAtLength(double datumParam, double length,
                                                  bool posParamDir, double tol) const
{
  return m_sourceCurve->paramAtLength(datumParam, length / m_lengthScale, posParamDir, tol);
}

NyGeEntity3d* NyGeLengthScaledCurve3dImpl::project(const NyGePlane&, const NyGeVector3d&,
                                                   const NyGeTol&) const
{
  nyGeErrorFunc(eNotImplementedYet);
  return nullptr;
}

// Everything that would evaluate or change the curve is refused.
NyGeEntity3dImpl& NyGeLengthScaledCurve3dImpl::transformBy(const NyGeMatrix3d&)
{
  throw NyError(eNotImplementedYet);
}
NyGeCurve3dImpl& NyGeLengthScaledCurve3dImpl::reverseParam()
{
  throw NyError(eNotImplementedYet);
}
NyGeCurve3dImpl& NyGeLengthScaledCurve3dImpl::setInterval()
{
  throw NyError(eNotImplementedYet);
}
bool NyGeLengthScaledCurve3dImpl::setInterval(const NyGeInterval&)
{
  throw NyError(eNotImplementedYet);
}
double NyGeLengthScaledCurve3dImpl::paramOf(const NyGeCurve3d&, const NyGePoint3d&,
                                            const NyGeTol&) const
{
  throw NyError(eNotImplementedYet);
}
bool NyGeLengthScaledCurve3dImpl::isPlanar(NyGePlane&, const NyGeTol&) const
{
  throw NyError(eNotImplementedYet);
}
bool NyGeLengthScaledCurve3dImpl::isLinear(NyGeLine3dImpl&, const NyGeTol&) const
{
  throw NyError(eNotImplementedYet);
}
bool NyGeLengthScaledCurve3dImpl::isPeriodic(double&) const
{
  throw NyError(eNotImplementedYet);
}
void NyGeLengthScaledCurve3dImpl::getSplitCurves(double, NyGeCurve3d*&, NyGeCurve3d*&) const
{
  throw NyError(eNotImplementedYet);
}
bool NyGeLengthScaledCurve3dImpl::hasStartPoint(NyGePoint3d&) const
{
  throw NyError(eNotImplementedYet);
}
bool NyGeLengthScaledCurve3dImpl::hasEndPoint(NyGePoint3d&) const
{
  throw NyError(eNotImplementedYet);
}
NyGePoint3d NyGeLengthScaledCurve3dImpl::evalPoint(double) const
{
  throw NyError(eNotImplementedYet);
}
NyGePoint3d NyGeLengthScaledCurve3dImpl::evalPoint(double, int, NyGeVector3dArray&) const
{
  throw NyError(eNotImplementedYet);
}
void NyGeLengthScaledCurve3dImpl::appendSamplePoints(double, double, double, NyGePoint3dArray&,
                                                     NyGeDoubleArray*) const
{
  throw NyError(eNotImplementedYet);
}

NyGeLengthScaledCurve3d::NyGeLengthScaledCurve3d(const NyGeCurve3d& curve, double lengthScale)
    : NyGeCurve3d(new NyGeLengthScaledCurve3dImpl(curve, lengthScale))
{
}
NyGeLengthScaledCurve3d::NyGeLengthScaledCurve3d(const NyGeLengthScaledCurve3d& other)
    : NyGeCurve3d(new NyGeLengthScaledCurve3dImpl(*other.scaledImpl()))
{
}

NyGeLengthScaledCurve3d& NyGeLengthScaledCurve3d::operator=(const NyGeLengthScaledCurve3d& other)
{
  if (m_pImpl != other.m_pImpl) *scaledImpl() = *other.scaledImpl();
  return *this;
}
