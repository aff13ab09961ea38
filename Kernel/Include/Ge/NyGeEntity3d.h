// NyGeEntity3d: the root public handle of 3D geometry and NyGeEntity3dImpl, the root of the
// implementation objects it owns.
//
// A handle holds nothing but one owned pointer to its implementation; copying a handle copies
// the implementation, and no two handles share one. Derived handles add no fields and behave by
// the dynamic type of their implementation. The implementation roots answer the operations a
// kind does not implement with the not-implemented report.
#ifndef NY_GE_ENTITY3D_H
#define NY_GE_ENTITY3D_H

#include "NyGe.h"
#include "NyGeContext.h"
#include "NyGeTol.h"

#include <cstddef>

class NyGeEntity3d;
class NyGeMatrix3d;
class NyGePlane;
class NyGePoint3d;
class NyGeVector3d;

class NyGeEntity3dImpl
{
public:
  NyGeEntity3dImpl() = default;
  NyGeEntity3dImpl(const NyGeEntity3dImpl&) = default;
  NyGeEntity3dImpl& operator=(const NyGeEntity3dImpl&) { return *this; }
  virtual ~NyGeEntity3dImpl() = default;

  virtual bool isKindOf(NyGe::EntityKind kind) const { return kind == NyGe::kEntity3d; }
  virtual NyGe::EntityKind type() const { return NyGe::kEntity3d; }
  // A new object of the same class, owned by the caller.
  virtual NyGeEntity3dImpl* copy() const;
  virtual bool isEqualTo(const NyGeEntity3dImpl* other, const NyGeTol& tol) const;
  virtual NyGeEntity3dImpl& transformBy(const NyGeMatrix3d& m);
  // The four helpers build their matrix and call transformBy.
  virtual NyGeEntity3dImpl& translateBy(const NyGeVector3d& v);
  virtual NyGeEntity3dImpl& rotateBy(double angle, const NyGeVector3d& axis,
                                     const NyGePoint3d& center);
  virtual NyGeEntity3dImpl& mirror(const NyGePlane& plane);
  virtual NyGeEntity3dImpl& scaleBy(double factor, const NyGePoint3d& center);
  virtual bool isOn(const NyGeEntity3d& owner, const NyGePoint3d& point, const NyGeTol& tol) const;

  bool operator==(const NyGeEntity3dImpl& other) const { return isEqualTo(&other, nyGeDefaultTol); }
  bool operator!=(const NyGeEntity3dImpl& other) const
  {
    return !isEqualTo(&other, nyGeDefaultTol);
  }

  // The roots are not pooled: their memory comes from the kit's allocator.
  static void* operator new(std::size_t size);
  static void operator delete(void* object);
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};

class NyGeEntity3d
{
public:
  explicit NyGeEntity3d(NyGeEntity3dImpl* impl) : m_pImpl(impl) {}
  NyGeEntity3d(const NyGeEntity3d& other);
  ~NyGeEntity3d();

  // Destroys the held implementation unless it is the new one, then holds the new one.
  void replaceImpl(NyGeEntity3dImpl* impl);
  NyGeEntity3dImpl* impl() const { return m_pImpl; }

  NyGe::EntityKind type() const { return m_pImpl->type(); }
  bool isKindOf(NyGe::EntityKind kind) const { return m_pImpl->isKindOf(kind); }
  // False for different kinds without asking the implementations.
  bool isEqualTo(const NyGeEntity3d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeEntity3d& other) const { return isEqualTo(other, nyGeDefaultTol); }
  bool operator!=(const NyGeEntity3d& other) const { return !isEqualTo(other, nyGeDefaultTol); }
  NyGeEntity3d& transformBy(const NyGeMatrix3d& m);
  NyGeEntity3d& translateBy(const NyGeVector3d& v);
  NyGeEntity3d& rotateBy(double angle, const NyGeVector3d& axis, const NyGePoint3d& center);
  NyGeEntity3d& rotateBy(double angle, const NyGeVector3d& axis);
  NyGeEntity3d& mirror(const NyGePlane& plane);
  NyGeEntity3d& scaleBy(double factor, const NyGePoint3d& center);
  NyGeEntity3d& scaleBy(double factor);
  bool isOn(const NyGePoint3d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  // A new heap handle owning a copy of the implementation; owned by the caller.
  NyGeEntity3d* copy() const;
  // Replaces the implementation by a copy of the other's.
  NyGeEntity3d& operator=(const NyGeEntity3d& other);

  static void* operator new(std::size_t size);
  static void operator delete(void* object);
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

protected:
  NyGeEntity3d() : m_pImpl(nullptr) {}

  NyGeEntity3dImpl* m_pImpl;
};

#endif
