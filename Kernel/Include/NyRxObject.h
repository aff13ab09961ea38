// NyRxObject: the root of every kit class, its counting wrappers and the run-time class pattern.
//
// The root holds no data and does not count: counting comes from the wrapper an object is made
// with. NyRxObjectImpl<T> adds an atomic counter (a new object starts at 1, and that reference
// belongs to the smart pointer that receives it; the release that drops the count from 1
// deletes the object). NyStaticRxObject<T> makes counting a no-op for objects that live in
// static storage or whose owner destroys them.
//
// Every class with a descriptor of its own declares NY_DECLARE_MEMBERS(Class) in its body and
// defines the members in its source with one of the NY_..._DEFINE_MEMBERS macros below. A
// class registers with Class::rxInit() after its parent and is removed with Class::rxUninit()
// before it; a second rxInit throws NyError(eExtendedError), rxUninit without registration
// NyError(eNotInitializedYet).
//
// Protocol query (queryX): a class answers the object itself for its own descriptor, then a
// protocol extension registered on its own descriptor, then asks its parent class; the root
// ends the chain. All kit objects are allocated through nyMalloc/nyFree.
#ifndef NY_RX_OBJECT_H
#define NY_RX_OBJECT_H

#include "NyRefCounter.h"
#include "NySmartPtr.h"
#include "NyTypes.h"

#include <cstddef>
#include <utility>

class NyString;
typedef NySmartPtr<NyRxObject> NyRxObjectPtr;

namespace NyRx
{
// Answers of comparedTo.
enum Ordering
{
  kLessThan = -1,
  kEqual = 0,
  kGreaterThan = 1,
  kNotOrderable = 2
};
} // namespace NyRx

class NyRxObject
{
public:
  virtual ~NyRxObject();

  // The protocol object for a class: this object, a protocol extension, or null.
  virtual NyRxObject* queryX(const NyRxClass* protocolClass) const;
  // queryX that never answers null: NyError(eInvalidInput) for a null class,
  // NyError_NotThatKindOfClass when there is no answer.
  virtual NyRxObject* x(const NyRxClass* protocolClass) const;
  virtual NyRxClass* isA() const;
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual NyInt32 numRefs() const;
  // A new object of the same class (through the class's pseudo-constructor) that copies this.
  virtual NyRxObjectPtr clone() const;
  // Copies another object into this one; NyError(eNotApplicable) unless a class overrides it.
  virtual void copyFrom(const NyRxObject* other);
  virtual NyRx::Ordering comparedTo(const NyRxObject* other) const;
  virtual bool isEqualTo(const NyRxObject* other) const;

  // The root class descriptor "NyRxObject": null outside runtime start-up and shut-down.
  static NyRxClass* desc();
  // Registers (removes) the root descriptor; it never enters the class dictionary.
  static void rxInit();
  static void rxUninit();

  // True when isA() derives from the class (a class derives from itself).
  bool isKindOf(const NyRxClass* aClass) const;

  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* p) noexcept;
  static void operator delete[](void* p) noexcept;
  static void operator delete(void*, void*) noexcept {}

protected:
  NyRxObject() = default;
  NyRxObject(const NyRxObject&) = default;
  NyRxObject& operator=(const NyRxObject&) = default;
};

// The process-wide hook that sees every kit object at the end of its destruction.
typedef void (*NyRxDestroyHookPtr)(NyRxObject* object);
void nyRxSetDestroyHook(NyRxDestroyHookPtr hook);
void nyRxResetDestroyHook();

// Adds an atomic reference counter to T (reached through the interface I).
template <class T, class I = T> class NyRxObjectImpl : public T
{
public:
  template <class... Args>
  explicit NyRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...), m_nRefCounter(1)
  {
  }

  void addRef() override { m_nRefCounter.increment(); }
  void release() override
  {
    if (m_nRefCounter.decrementFrom() == 1) delete this;
  }
  NyInt32 numRefs() const override { return m_nRefCounter.value(); }

  // A new object held by a smart pointer that owns its first reference.
  template <class... Args> static NySmartPtr<I> createObject(Args&&... args);

private:
  NyRefCounter m_nRefCounter;
};

// Counting does nothing: for objects with static lifetime or a single owner.
template <class T> class NyStaticRxObject : public T
{
public:
  template <class... Args>
  explicit NyStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...)
  {
  }
  void addRef() override {}
  void release() override {}
  NyInt32 numRefs() const override { return 1; }
};

// Steps of the class-level query that a class answers itself: null for a null class, this
// object (with a reference) for its own descriptor, else the protocol extension registered on
// that descriptor, else null (then the parent class is asked).
NyRxObject* nyRxQueryXLocal(const NyRxObject* object, const NyRxClass* protocolClass,
                            const NyRxClass* classDesc);

typedef NyRxObjectPtr (*NyPseudoConstructor)();
typedef void (*NyAppNameChangeFuncPtr)(const NyRxClass* classObj, NyString& newAppName,
                                       int saveVer);

// Registration of a class descriptor behind the generated rxInit/rxUninit.
void nyRxInitClass(NyRxClass*& pDesc, const wchar_t* name, const NyRxClass* parent,
                   NyPseudoConstructor pseudoConstructor, int dwgVer, int maintVer, int proxyFlags,
                   const wchar_t* dxfName, const wchar_t* appName,
                   NyAppNameChangeFuncPtr appNameCallback, int customFlags);
void nyRxUninitClass(NyRxClass*& pDesc);

// Declares the run-time class members in a class body.
#define NY_DECLARE_MEMBERS(ClassName)                                                              \
private:                                                                                           \
  static NyRxClass* g_pDesc;                                                                       \
                                                                                                   \
public:                                                                                            \
  static NyRxClass* desc();                                                                        \
  static ClassName* cast(const NyRxObject* object);                                                \
  static NyRxObjectPtr pseudoConstructor();                                                        \
  static void rxInit();                                                                            \
  static void rxInit(NyAppNameChangeFuncPtr appNameCallback);                                      \
  static void rxUninit();                                                                          \
  NyRxClass* isA() const override;                                                                 \
  NyRxObject* queryX(const NyRxClass* protocolClass) const override

// desc, cast, isA and the class-level queryX.
#define NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                             \
  NyRxClass* ClassName::g_pDesc = nullptr;                                                         \
  NyRxClass* ClassName::desc()                                                                     \
  {                                                                                                \
    return g_pDesc;                                                                                \
  }                                                                                                \
  ClassName* ClassName::cast(const NyRxObject* object)                                             \
  {                                                                                                \
    return (object && object->isKindOf(g_pDesc))                                                   \
               ? static_cast<ClassName*>(const_cast<NyRxObject*>(object))                          \
               : nullptr;                                                                          \
  }                                                                                                \
  NyRxClass* ClassName::isA() const                                                                \
  {                                                                                                \
    return g_pDesc;                                                                                \
  }                                                                                                \
  NyRxObject* ClassName::queryX(const NyRxClass* protocolClass) const                              \
  {                                                                                                \
    NyRxObject* answer = nyRxQueryXLocal(this, protocolClass, g_pDesc);                            \
    return answer ? answer : ParentClass::queryX(protocolClass);                                   \
  }

// rxInit (both forms) and rxUninit with the class's file-format facts.
#define NY_DEFINE_INIT_MEMBERS(ClassName, ParentClass, pseudoCons, dwgVer, maintVer, proxyFlags,   \
                               dxfName, appName, customFlags)                                      \
  void ClassName::rxInit()                                                                         \
  {                                                                                                \
    rxInit(nullptr);                                                                               \
  }                                                                                                \
  void ClassName::rxInit(NyAppNameChangeFuncPtr appNameCallback)                                   \
  {                                                                                                \
    nyRxInitClass(g_pDesc, L"" #ClassName, ParentClass::desc(), pseudoCons, dwgVer, maintVer,      \
                  proxyFlags, dxfName, appName, appNameCallback, customFlags);                     \
  }                                                                                                \
  void ClassName::rxUninit()                                                                       \
  {                                                                                                \
    nyRxUninitClass(g_pDesc);                                                                      \
  }

// A class that cannot be created by name (abstract or interface).
#define NY_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                                          \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return NyRxObjectPtr();                                                                        \
  }                                                                                                \
  NY_DEFINE_INIT_MEMBERS(ClassName, ParentClass, nullptr, 0, 0, 0, L"", L"", 0)

// A class created by name as NyRxObjectImpl<ClassName>.
#define NY_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                                             \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    return NyRxObjectPtr(NyRxObjectImpl<ClassName>::createObject());                               \
  }                                                                                                \
  NY_DEFINE_INIT_MEMBERS(ClassName, ParentClass, &ClassName::pseudoConstructor, 0, 0, 0, L"", L"", \
                         0)

// The general form: a pseudo-constructor expression (a function returning NyRxObjectPtr, or
// nullptr) and the file-format facts written for the class.
#define NY_DEFINE_MEMBERS2(ClassName, ParentClass, pseudoCons, dwgVer, maintVer, proxyFlags,       \
                           dxfName, appName, customFlags)                                          \
  NY_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                                   \
  NyRxObjectPtr ClassName::pseudoConstructor()                                                     \
  {                                                                                                \
    NyPseudoConstructor make = pseudoCons;                                                         \
    return make ? make() : NyRxObjectPtr();                                                        \
  }                                                                                                \
  NY_DEFINE_INIT_MEMBERS(ClassName, ParentClass, pseudoCons, dwgVer, maintVer, proxyFlags,         \
                         dxfName, appName, customFlags)

template <class T, class I>
template <class... Args>
NySmartPtr<I> NyRxObjectImpl<T, I>::createObject(Args&&... args)
{
  return NySmartPtr<I>(static_cast<I*>(new NyRxObjectImpl<T, I>(std::forward<Args>(args)...)),
                       kNyRxObjAttach);
}

#endif
