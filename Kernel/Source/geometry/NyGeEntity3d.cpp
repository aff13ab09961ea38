// NyGeEntity3d and NyGeEntity3dImpl: handle ownership, forwarding and the root defaults.
#include "NyGeEntity3d.h"

#include "NyGeMatrix3d.h"
#include "NyMemory.h"

#include <new>

void* NyGeEntity3dImpl::operator new(std::size_t size)
{
  void* p = nyMalloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void NyGeEntity3dImpl::operator delete(void* object)
{
  nyFree(object);
}

NyGeEntity3dImpl* NyGeEntity3dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

bool NyGeEntity3dImpl::isEqualTo(const NyGeEntity3dImpl*, const NyGeTol&) const
{
  nyGeReportNotImplemented("isEqualTo", type());
  return false;
}

NyGeEntity3dImpl& NyGeEntity3dImpl::transformBy(const NyGeMatrix3d&)
{
  nyGeReportNotImplemented("transformBy", type());
  return *this;
}

NyGeEntity3dImpl& NyGeEntity3dImpl::translateBy(const NyGeVector3d& v)
{
  NyGeMatrix3d m;
  m.setToTranslation(v);
  return transformBy(m);
}

NyGeEntity3dImpl& NyGeEntity3dImpl::rotateBy(double angle, const NyGeVector3d& axis,
                                             const NyGePoint3d& center)
{
  NyGeMatrix3d m;
  m.setToRotation(angle, axis, center);
  return transformBy(m);
}

NyGeEntity3dImpl& NyGeEntity3dImpl::mirror(const NyGePlane& plane)
{
  NyGeMatrix3d m;
  m.setToMirroring(plane);
  return transformBy(m);
}

NyGeEntity3dImpl& NyGeEntity3dImpl::scaleBy(double factor, const NyGePoint3d& center)
{
  NyGeMatrix3d m;
  m.setToScaling(factor, center);
  return transformBy(m);
}

bool NyGeEntity3dImpl::isOn(const NyGeEntity3d&, const NyGePoint3d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("isOn", type());
  return false;
}

NyGeEntity3d::NyGeEntity3d(const NyGeEntity3d& other) : m_pImpl(other.m_pImpl->copy()) {}

NyGeEntity3d::~NyGeEntity3d()
{
  if (m_pImpl) delete m_pImpl;
}

void NyGeEntity3d::replaceImpl(NyGeEntity3dImpl* impl)
{
  if (m_pImpl && m_pImpl != impl) delete m_pImpl;
  m_pImpl = impl;
}

bool NyGeEntity3d::isEqualTo(const NyGeEntity3d& other, const NyGeTol& tol) const
{
  if (type() != other.type()) return false;
  return m_pImpl->isEqualTo(other.m_pImpl, tol);
}

NyGeEntity3d& NyGeEntity3d::transformBy(const NyGeMatrix3d& m)
{
  m_pImpl->transformBy(m);
  return *this;
}

NyGeEntity3d& NyGeEntity3d::translateBy(const NyGeVector3d& v)
{
  m_pImpl->translateBy(v);
  return *this;
}

NyGeEntity3d& NyGeEntity3d::rotateBy(double angle, const NyGeVector3d& axis,
                                     const NyGePoint3d& center)
{
  m_pImpl->rotateBy(angle, axis, center);
  return *this;
}

NyGeEntity3d& NyGeEntity3d::rotateBy(double angle, const NyGeVector3d& axis)
{
  return rotateBy(angle, axis, NyGePoint3d::originPoint);
}

NyGeEntity3d& NyGeEntity3d::mirror(const NyGePlane& plane)
{
  m_pImpl->mirror(plane);
  return *this;
}

NyGeEntity3d& NyGeEntity3d::scaleBy(double factor, const NyGePoint3d& center)
{
  m_pImpl->scaleBy(factor, center);
  return *this;
}

NyGeEntity3d& NyGeEntity3d::scaleBy(double factor)
{
  return scaleBy(factor, NyGePoint3d::originPoint);
}

bool NyGeEntity3d::isOn(const NyGePoint3d& point, const NyGeTol& tol) const
{
  return m_pImpl->isOn(*this, point, tol);
}

NyGeEntity3d* NyGeEntity3d::copy() const
{
  NyGeEntity3dImpl* c = m_pImpl->copy();
  return new NyGeEntity3d(c);
}

NyGeEntity3d& NyGeEntity3d::operator=(const NyGeEntity3d& other)
{
  replaceImpl(other.m_pImpl->copy());
  return *this;
}

void* NyGeEntity3d::operator new(std::size_t size)
{
  void* p = nyMalloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void NyGeEntity3d::operator delete(void* object)
{
  nyFree(object);
}
