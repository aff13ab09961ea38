// NyGsModule: the interface of the modules that make graphics devices.
#ifndef NY_GS_MODULE_H
#define NY_GS_MODULE_H

#include "NyRxModule.h"

class NyGsModule : public NyRxModule
{
public:
  NY_DECLARE_MEMBERS(NyGsModule);
};

typedef NySmartPtr<NyGsModule> NyGsModulePtr;

#endif
