// NyDbRootModule: the module "QS_DbRoot" that holds what drawing and DGN databases share; here
// the database-neutral protocols (the database, layer, block, block-reference and draw-order
// extensions and the view protocol). Modules that use them hold a reference on it while they
// are initialised.
#ifndef NY_DB_ROOT_MODULE_H
#define NY_DB_ROOT_MODULE_H

#include "NyRxModule.h"

class NyDbRootModule : public NyRxModule
{
public:
  void initApp() override;
  void uninitApp() override;
};

// Takes a reference on "QS_DbRoot", getting the module through its static entry on first use.
void nyAcquireDbRootModule();
// Gives the reference back; a module left without references is unloaded by name.
// NyError(eNotInitializedYet) when no reference was taken.
void nyReleaseDbRootModule();

#endif
