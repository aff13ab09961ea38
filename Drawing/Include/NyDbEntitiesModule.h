// NyDbEntitiesModule: the module "QS_DbEntities" that registers the curve and polyline entity
// classes (the curve base, the classes of the built-in class table in their fixed order, then
// the curve protocol extension) and unregisters them when it is unloaded.
//
// The module is linked in: nyDbLoadEntitiesModule has the runtime load it by its name (creating
// it through its static entry on first request); the core module must be loaded first.
#ifndef NY_DB_ENTITIES_MODULE_H
#define NY_DB_ENTITIES_MODULE_H

#include "NyRxModule.h"

class NyDbEntitiesModule : public NyRxModule
{
public:
  void initApp() override;
  void uninitApp() override;
};

// The loaded entities module (loaded on first request); null when the runtime is not started.
NyRxModule* nyDbLoadEntitiesModule();

#endif
