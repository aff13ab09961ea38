// NySmartPtr: the counted pointer to kit objects, with the protocol query on conversion.
//
// Holds one raw pointer and calls addRef/release. Built from an object of a class that does not
// convert to T, it asks the object's queryX for T::desc(): no answer throws
// NyError_NotThatKindOfClass and the pointer stays null; the answer is held with the reference
// that the query added. NySmartPtr<T>::cast is the non-throwing form (null on no answer).
// kNyRxObjAttach takes over a reference the caller already owns.
#ifndef NY_SMART_PTR_H
#define NY_SMART_PTR_H

#include <cstddef>
#include <type_traits>

class NyRxObject;
class NyRxClass;

enum NyRxObjMod
{
  kNyRxObjAttach
};

// Throws NyError_NotThatKindOfClass for a failed conversion.
[[noreturn]] void nyThrowNotThatKindOfClass(const NyRxClass* objectClass,
                                            const NyRxClass* requestedClass);
// The object's queryX for the class; null for a null object or no answer.
NyRxObject* nyRxQueryNoThrow(const NyRxObject* object, const NyRxClass* protocolClass);
// The same, throwing NyError_NotThatKindOfClass when a non-null object has no answer.
NyRxObject* nyRxQueryOrThrow(const NyRxObject* object, const NyRxClass* protocolClass);

// T must derive from NyRxObject and have a static desc().
template <class T> class NySmartPtr
{
  template <class U>
  using Converts = typename std::enable_if<std::is_convertible<U*, T*>::value, int>::type;
  template <class U>
  using Queries = typename std::enable_if<!std::is_convertible<U*, T*>::value &&
                                              std::is_convertible<U*, const NyRxObject*>::value,
                                          int>::type;

public:
  NySmartPtr() noexcept : m_pObject(nullptr) {}
  NySmartPtr(std::nullptr_t) noexcept : m_pObject(nullptr) {}
  NySmartPtr(const T* object) : m_pObject(const_cast<T*>(object)) { internalAddRef(); }
  NySmartPtr(const T* object, NyRxObjMod) noexcept : m_pObject(const_cast<T*>(object)) {}
  template <class U, Queries<U> = 0> NySmartPtr(const U* object) : m_pObject(nullptr)
  {
    internalQuery(object);
  }
  NySmartPtr(const NySmartPtr& other) : m_pObject(other.m_pObject) { internalAddRef(); }
  NySmartPtr(NySmartPtr&& other) noexcept : m_pObject(other.m_pObject)
  {
    other.m_pObject = nullptr;
  }
  template <class U, Converts<U> = 0>
  NySmartPtr(const NySmartPtr<U>& other) : m_pObject(other.get())
  {
    internalAddRef();
  }
  template <class U, Converts<U> = 0>
  NySmartPtr(NySmartPtr<U>&& other) noexcept : m_pObject(other.detach())
  {
  }
  template <class U, Queries<U> = 0> NySmartPtr(const NySmartPtr<U>& other) : m_pObject(nullptr)
  {
    internalQuery(other.get());
  }
  ~NySmartPtr()
  {
    if (m_pObject) m_pObject->release();
  }

  NySmartPtr& operator=(const NySmartPtr& other)
  {
    NySmartPtr copy(other);
    swap(copy);
    return *this;
  }
  NySmartPtr& operator=(NySmartPtr&& other) noexcept
  {
    NySmartPtr taken(static_cast<NySmartPtr&&>(other));
    swap(taken);
    return *this;
  }
  NySmartPtr& operator=(const T* object)
  {
    NySmartPtr copy(object);
    swap(copy);
    return *this;
  }
  NySmartPtr& operator=(std::nullptr_t)
  {
    release();
    return *this;
  }
  template <class U> NySmartPtr& operator=(const U* object)
  {
    NySmartPtr copy(object);
    swap(copy);
    return *this;
  }
  template <class U> NySmartPtr& operator=(const NySmartPtr<U>& other)
  {
    NySmartPtr copy(other);
    swap(copy);
    return *this;
  }

  // The non-throwing query: null when the object has no protocol for T.
  static NySmartPtr cast(const NyRxObject* object)
  {
    NySmartPtr result;
    result.m_pObject = static_cast<T*>(nyRxQueryNoThrow(object, T::desc()));
    return result;
  }

  T* get() const noexcept { return m_pObject; }
  T* operator->() const noexcept { return m_pObject; }
  T& operator*() const noexcept { return *m_pObject; }
  operator T*() const noexcept { return m_pObject; }
  bool isNull() const noexcept { return m_pObject == nullptr; }

  // Takes over a reference the caller owns (the old object is released).
  void attach(T* object)
  {
    release();
    m_pObject = object;
  }
  // Gives up the reference without releasing it.
  T* detach() noexcept
  {
    T* object = m_pObject;
    m_pObject = nullptr;
    return object;
  }
  void release()
  {
    T* object = m_pObject;
    m_pObject = nullptr;
    if (object) object->release();
  }
  void swap(NySmartPtr& other) noexcept
  {
    T* object = m_pObject;
    m_pObject = other.m_pObject;
    other.m_pObject = object;
  }

private:
  void internalAddRef()
  {
    if (m_pObject) m_pObject->addRef();
  }
  template <class U> void internalQuery(const U* object)
  {
    m_pObject = static_cast<T*>(nyRxQueryOrThrow(object, T::desc()));
  }

  T* m_pObject;
};

#endif
