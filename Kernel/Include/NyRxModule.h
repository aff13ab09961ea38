// NyRxModule: the base of every kit module, and NyRxStaticModule, the completion of a module
// class that is linked into the program.
//
// A module's initApp registers its classes and services and its uninitApp removes them.
// Counting a module counts its lock: every module pointer handed out by the dynamic linker and
// every class of another module derived from one of its classes holds one lock, and only a
// module whose lock count is 0 is unloaded. Modules of this system are linked in, so sysData
// is null; the linker destroys a module with deleteModule once it is unloaded.
#ifndef NY_RX_MODULE_H
#define NY_RX_MODULE_H

#include "NyAssert.h"
#include "NyRefCounter.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyRxModule : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxModule);

  // The platform handle of the library that holds the module; null when linked in.
  virtual void* sysData() = 0;
  // Destroys the module object.
  virtual void deleteModule() = 0;
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  virtual NyString moduleName() const = 0;
};

typedef NySmartPtr<NyRxModule> NyRxModulePtr;

// A class's registration and removal, for modules that register lists of classes.
struct NyRxClassEntry
{
  void (*init)();
  void (*uninit)();
};
#define NY_RX_CLASS_ENTRY(ClassName)                                                               \
  NyRxClassEntry                                                                                   \
  {                                                                                                \
    &ClassName::rxInit, &ClassName::rxUninit                                                       \
  }

// Registers the classes in list order (parents first) and removes them in the reverse order.
template <std::size_t N> void nyRxInitClasses(const NyRxClassEntry (&entries)[N])
{
  for (const NyRxClassEntry& entry : entries)
    entry.init();
}
template <std::size_t N> void nyRxUninitClasses(const NyRxClassEntry (&entries)[N])
{
  for (std::size_t i = N; i-- > 0;)
    entries[i].uninit();
}

// T's data plus an atomic lock count (0 at creation) and the module name. addRef and release
// move the lock count and never destroy the object; a release at 0 is reported to nyAssert
// and changes nothing.
template <class T, class I = T> class NyRxStaticModule : public T
{
public:
  explicit NyRxStaticModule(const NyString& name) : m_nLockCount(0), m_moduleName(name) {}

  void addRef() override { m_nLockCount.increment(); }
  void release() override
  {
    // A count below zero would read as a lock and keep the module loaded for good.
    if (m_nLockCount.value() <= 0)
    {
      nyAssert("m_nLockCount", __FILE__, __LINE__);
      return;
    }
    m_nLockCount.decrement();
  }
  NyInt32 numRefs() const override { return m_nLockCount.value(); }
  void* sysData() override { return nullptr; }
  void deleteModule() override { delete this; }
  NyString moduleName() const override { return m_moduleName; }

  // The entry function of the static module table: a new module object holding `name`.
  static NyRxModule* createModule(const NyString& name)
  {
    return static_cast<I*>(new NyRxStaticModule(name));
  }

private:
  NyRefCounter m_nLockCount;
  NyString m_moduleName;
};

#endif
