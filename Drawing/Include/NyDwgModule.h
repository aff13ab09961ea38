// NyDwgModule and the process-wide entry points that bring the drawing database up and down.
//
// The first nyDbInitialize starts the runtime with the host's services, takes the core module
// "QS_DbCore.dll" and creates the drawing module "QS_Db.dll", whose start-up loads and holds the
// drawing-database modules; later calls only count. The last nyDbUninitialize releases the core
// module and shuts the runtime down, which unloads the modules (the drawing module releases
// what it holds). Both run on the main thread; the count is atomic so that nested calls
// balance.
#ifndef NY_DWG_MODULE_H
#define NY_DWG_MODULE_H

#include "NyRxModule.h"

class NyRxSystemServices;

class NyDwgModule : public NyRxModule
{
public:
  enum
  {
    kHeldModules = 9
  };

  // Loads the modules of the drawing database in their fixed order and holds them.
  void initApp() override;
  // Releases the held modules from the first slot to the last.
  void uninitApp() override;
  // The module held in a slot, or null.
  NyRxModule* heldModule(int slot) const { return m_held[slot].get(); }

private:
  NyRxModulePtr m_held[kHeldModules];
};

// NyError "QS_DbCore.dll" (previous error eLoadFailed) when the core module cannot be had.
void nyDbInitialize(NyRxSystemServices* services);
// NyError(eNotInitializedYet) without a matching nyDbInitialize.
void nyDbUninitialize();
// The drawing module while the database is up, else null.
NyDwgModule* nyDbDrawingModule();

#endif
