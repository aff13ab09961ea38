// NyDbCoreModule: the module "QS_DbCore" that makes the drawing database usable: loading it
// registers the database core's run-time classes (the built-in classes of the DWG format
// among them), attaches the drawing database's protocol extensions and publishes the editor
// event object ("NyEditor", "NyRxEvent"), the long-transaction manager and the annotation-scale
// reactor manager; unloading undoes this in the reverse order. While loaded it holds a
// reference on the modules "QS_DbRoot" and "QS_Gi", whose protocols its classes use.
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
