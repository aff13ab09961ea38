// NyRxModule: the base of every kit module (a unit with an initialisation that registers its
// classes and services and an uninitialisation that removes them).
//
// Counting a module counts its lock: a module with a lock count above zero is in use and must
// not be unloaded. Modules of this system are linked into the program (sysData is null).
#ifndef NY_RX_MODULE_H
#define NY_RX_MODULE_H

#include "NyRxObject.h"
#include "NyString.h"

class NyRxModule : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyRxModule);

  virtual void* sysData() = 0;     // the platform library handle; null when linked in
  virtual void deleteModule() = 0; // destroys the module object
  virtual void initApp() = 0;      // registers the module's classes and services
  virtual void uninitApp() = 0;    // removes them
  virtual NyString moduleName() const = 0;
};

typedef NySmartPtr<NyRxModule> NyRxModulePtr;

#endif
