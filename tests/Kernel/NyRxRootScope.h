// NyRxRootScope: registers the root classes for tests that do not start the whole runtime, and
// removes them again, unless they were registered already.
#ifndef NY_RX_ROOT_SCOPE_H
#define NY_RX_ROOT_SCOPE_H

#include "NyRxClass.h"
#include "NyRxModule.h"
#include "NyRxObject.h"

class NyRxRootScope
{
public:
  NyRxRootScope() : m_owns(NyRxObject::desc() == nullptr)
  {
    if (!m_owns) return;
    NyRxObject::rxInit();
    NyRxClass::rxInit();
    NyRxModule::rxInit();
  }
  ~NyRxRootScope()
  {
    if (!m_owns) return;
    NyRxModule::rxUninit();
    NyRxClass::rxUninit();
    NyRxObject::rxUninit();
  }
  NyRxRootScope(const NyRxRootScope&) = delete;
  NyRxRootScope& operator=(const NyRxRootScope&) = delete;

private:
  bool m_owns;
};

#endif
