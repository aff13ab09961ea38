// NyRxDynamicModule: NyRxStaticModule, the completion of a module class linked into the program.
//
// It adds the module's lock count (atomic, 0 at creation) and its name. addRef and release
// move the lock count and never delete the object: the dynamic linker destroys a module with
// deleteModule once it is unloaded.
#ifndef NY_RX_DYNAMIC_MODULE_H
#define NY_RX_DYNAMIC_MODULE_H

#include "NyAssert.h"
#include "NyRefCounter.h"
#include "NyRxModule.h"

template <class T, class I = T> class NyRxStaticModule : public T
{
public:
  explicit NyRxStaticModule(const NyString& name) : m_nLockCount(0), m_moduleName(name) {}

  void addRef() override { m_nLockCount.increment(); }
  void release() override
  {
    if (m_nLockCount.value() <= 0)
    {
      nyAssert("m_nLockCount", "Kernel/Include/NyRxDynamicModule.h", __LINE__);
      return;
    }
    m_nLockCount.decrement();
  }
  NyInt32 numRefs() const override { return m_nLockCount.value(); }
  void* sysData() override { return nullptr; }
  void deleteModule() override { delete this; }
  NyString moduleName() const override { return m_moduleName; }

  // The entry function of the static module table: a new module object carrying `name`.
  static NyRxModule* createModule(const NyString& name) { return new NyRxStaticModule(name); }

private:
  NyRefCounter m_nLockCount;
  NyString m_moduleName;
};

#endif
