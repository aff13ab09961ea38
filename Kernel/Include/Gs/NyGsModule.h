// NyGsModule: the interface of the modules that make graphics devices, and the reactors they
// tell about their views.
#ifndef NY_GS_MODULE_H
#define NY_GS_MODULE_H

#include "NyRxModule.h"

class NyGsDevice;
class NyGsReactor;

class NyGsModule : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyGsModule);

  // A new device of the module (null unless a module makes devices).
  virtual NySmartPtr<NyGsDevice> createDevice();
  // A new off-screen raster device; null unless the module has one.
  virtual NySmartPtr<NyGsDevice> createBitmapDevice();
  virtual void addReactor(NyGsReactor* reactor) {}
  virtual void removeReactor(NyGsReactor* reactor) {}
};

typedef NySmartPtr<NyGsModule> NyGsModulePtr;

#endif
