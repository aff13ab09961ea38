// NyGeEntity2d and NyGeEntity2dImpl: handle ownership, forwarding and the root defaults.
#include "NyGeEntity2d.h"

#include "NyGeMatrix2d.h"
#include "NyMemory.h"

#include <new>

void* NyGeEntity2dImpl::operator new(std::size_t size)
{
  void* p = nyMalloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void NyGeEntity2dImpl::operator delete(void* object)
{
  nyFree(object);
}

NyGeEntity2dImpl* NyGeEntity2dImpl::copy() const
{
  nyGeReportNotImplemented("copy", type());
  return nullptr;
}

bool NyGeEntity2dImpl::isEqualTo(const NyGeEntity2dImpl*, const NyGeTol&) const
{
  return false;
}

NyGeEntity2dImpl& NyGeEntity2dImpl::transformBy(const NyGeMatrix2d&)
{
  nyGeReportNotImplemented("transformBy", type());
  return *this;
}

NyGeEntity2dImpl& NyGeEntity2dImpl::translateBy(const NyGeVector2d& v)
{
  return transformBy(NyGeMatrix2d::translation(v));
}

NyGeEntity2dImpl& NyGeEntity2dImpl::rotateBy(double angle, const NyGePoint2d& center)
{
  return transformBy(NyGeMatrix2d::rotation(angle, center));
}

NyGeEntity2dImpl& NyGeEntity2dImpl::mirror(const NyGeLine2d& line)
{
  return transformBy(NyGeMatrix2d::mirroring(line));
}

NyGeEntity2dImpl& NyGeEntity2dImpl::scaleBy(double factor, const NyGePoint2d& center)
{
  return transformBy(NyGeMatrix2d::scaling(factor, center));
}

bool NyGeEntity2dImpl::isOn(const NyGeEntity2d&, const NyGePoint2d&, const NyGeTol&) const
{
  nyGeReportNotImplemented("isOn", type());
  return false;
}

NyGeEntity2d::NyGeEntity2d(const NyGeEntity2d& other) : m_pImpl(other.m_pImpl->copy()) {}

NyGeEntity2d::~NyGeEntity2d()
{
  if (m_pImpl) delete m_pImpl;
}

void NyGeEntity2d::replaceImpl(NyGeEntity2dImpl* impl)
{
  if (m_pImpl && m_pImpl != impl) delete m_pImpl;
  m_pImpl = impl;
}

bool NyGeEntity2d::isEqualTo(const NyGeEntity2d& other, const NyGeTol& tol) const
{
  if (type() != other.type()) return false;
  return m_pImpl->isEqualTo(other.m_pImpl, tol);
}

NyGeEntity2d& NyGeEntity2d::transformBy(const NyGeMatrix2d& m)
{
  m_pImpl->transformBy(m);
  return *this;
}

NyGeEntity2d& NyGeEntity2d::translateBy(const NyGeVector2d& v)
{
  m_pImpl->translateBy(v);
  return *this;
}

NyGeEntity2d& NyGeEntity2d::rotateBy(double angle, const NyGePoint2d& center)
{
  m_pImpl->rotateBy(angle, center);
  return *this;
}

NyGeEntity2d& NyGeEntity2d::rotateBy(double angle)
{
  return rotateBy(angle, NyGePoint2d::originPoint);
}

NyGeEntity2d& NyGeEntity2d::mirror(const NyGeLine2d& line)
{
  m_pImpl->mirror(line);
  return *this;
}

NyGeEntity2d& NyGeEntity2d::scaleBy(double factor, const NyGePoint2d& center)
{
  m_pImpl->scaleBy(factor, center);
  return *this;
}

NyGeEntity2d& NyGeEntity2d::scaleBy(double factor)
{
  return scaleBy(factor, NyGePoint2d::originPoint);
}

bool NyGeEntity2d::isOn(const NyGePoint2d& point, const NyGeTol& tol) const
{
  return m_pImpl->isOn(*this, point, tol);
}

NyGeEntity2d* NyGeEntity2d::copy() const
{
  NyGeEntity2dImpl* c = m_pImpl->copy();
  return new NyGeEntity2d(c);
}

NyGeEntity2d& NyGeEntity2d::operator=(const NyGeEntity2d& other)
{
  replaceImpl(other.m_pImpl->copy());
  return *this;
}

void* NyGeEntity2d::operator new(std::size_t size)
{
  void* p = nyMalloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void NyGeEntity2d::operator delete(void* object)
{
  nyFree(object);
}
