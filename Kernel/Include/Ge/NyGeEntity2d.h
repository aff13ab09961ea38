// NyGeEntity2d: the root public handle of 2D geometry and NyGeEntity2dImpl, the root of the
// implementation objects it owns (the 2D twin of NyGeEntity3d).
#ifndef NY_GE_ENTITY2D_H
#define NY_GE_ENTITY2D_H

#include "NyGe.h"
#include "NyGeContext.h"
#include "NyGeTol.h"

#include <cstddef>

class NyGeEntity2d;
class NyGeLine2d;
class NyGeMatrix2d;
class NyGePoint2d;
class NyGeVector2d;

class NyGeEntity2dImpl
{
public:
  NyGeEntity2dImpl() = default;
  NyGeEntity2dImpl(const NyGeEntity2dImpl&) = default;
  NyGeEntity2dImpl& operator=(const NyGeEntity2dImpl&) { return *this; }
  virtual ~NyGeEntity2dImpl() = default;

  virtual bool isKindOf(NyGe::EntityKind kind) const { return kind == NyGe::kEntity2d; }
  virtual NyGe::EntityKind type() const { return NyGe::kEntity2d; }
  virtual NyGeEntity2dImpl* copy() const;
  // False, with no report.
  virtual bool isEqualTo(const NyGeEntity2dImpl* other, const NyGeTol& tol) const;
  virtual NyGeEntity2dImpl& transformBy(const NyGeMatrix2d& m);
  virtual NyGeEntity2dImpl& translateBy(const NyGeVector2d& v);
  virtual NyGeEntity2dImpl& rotateBy(double angle, const NyGePoint2d& center);
  virtual NyGeEntity2dImpl& mirror(const NyGeLine2d& line);
  virtual NyGeEntity2dImpl& scaleBy(double factor, const NyGePoint2d& center);
  virtual bool isOn(const NyGeEntity2d& owner, const NyGePoint2d& point, const NyGeTol& tol) const;

  bool operator==(const NyGeEntity2dImpl& other) const { return isEqualTo(&other, nyGeDefaultTol); }
  bool operator!=(const NyGeEntity2dImpl& other) const
  {
    return !isEqualTo(&other, nyGeDefaultTol);
  }

  static void* operator new(std::size_t size);
  static void operator delete(void* object);
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};

class NyGeEntity2d
{
public:
  explicit NyGeEntity2d(NyGeEntity2dImpl* impl) : m_pImpl(impl) {}
  NyGeEntity2d(const NyGeEntity2d& other);
  ~NyGeEntity2d();

  void replaceImpl(NyGeEntity2dImpl* impl);
  NyGeEntity2dImpl* impl() const { return m_pImpl; }

  NyGe::EntityKind type() const { return m_pImpl->type(); }
  bool isKindOf(NyGe::EntityKind kind) const { return m_pImpl->isKindOf(kind); }
  bool isEqualTo(const NyGeEntity2d& other, const NyGeTol& tol = nyGeDefaultTol) const;
  bool operator==(const NyGeEntity2d& other) const { return isEqualTo(other, nyGeDefaultTol); }
  bool operator!=(const NyGeEntity2d& other) const { return !isEqualTo(other, nyGeDefaultTol); }
  NyGeEntity2d& transformBy(const NyGeMatrix2d& m);
  NyGeEntity2d& translateBy(const NyGeVector2d& v);
  NyGeEntity2d& rotateBy(double angle, const NyGePoint2d& center);
  NyGeEntity2d& rotateBy(double angle);
  NyGeEntity2d& mirror(const NyGeLine2d& line);
  NyGeEntity2d& scaleBy(double factor, const NyGePoint2d& center);
  NyGeEntity2d& scaleBy(double factor);
  bool isOn(const NyGePoint2d& point, const NyGeTol& tol = nyGeDefaultTol) const;
  NyGeEntity2d* copy() const;
  NyGeEntity2d& operator=(const NyGeEntity2d& other);

  static void* operator new(std::size_t size);
  static void operator delete(void* object);
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

protected:
  NyGeEntity2d() : m_pImpl(nullptr) {}

  NyGeEntity2dImpl* m_pImpl;
};

#endif
