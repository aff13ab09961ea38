// NyDbCoreModule: the module "QS_DbCore" that makes the drawing database usable: loading it
// registers the database core's run-time classes (the built-in classes of the DWG format
// among them) and unloading removes them in the reverse order.
//
// The module is linked in: nyDbLoadCoreModule has the runtime load it by the name
// "QS_DbCore.dll" (creating it through its static entry on first request), and the runtime
// unloads it at shut-down. Start-up and shut-down run on the main thread.
#ifndef NY_DB_CORE_MODULE_H
#define NY_DB_CORE_MODULE_H

#include "NyRxModule.h"

class NyDbCoreModule : public NyRxModule
{
public:
  void initApp() override;
  void uninitApp() override;
};

// The loaded core module (loaded on first request); null when the runtime is not started.
NyRxModule* nyDbLoadCoreModule();
// The core module while it is initialised, else null.
NyDbCoreModule* nyDbCoreModule();

#endif
