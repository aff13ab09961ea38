// NyGiModule: registration of the graphics interface's contexts and the module's references.
#include "Gi/NyGiModule.h"

#include "Gi/NyGiContext.h"
#include "NyError.h"
#include "NyRxDynamicLinker.h"

namespace
{
const wchar_t kGiModuleName[] = L"QS_Gi.dll";
NyRxModule* g_pGiModule = nullptr;
} // namespace

void NyGiModule::initApp()
{
  NyGiContext::rxInit();
  NyGiDefaultContext::rxInit();
}

void NyGiModule::uninitApp()
{
  NyGiDefaultContext::rxUninit();
  NyGiContext::rxUninit();
}

void nyAcquireGiModule()
{
  NyRxModule* module =
      nyRxLoadModule(NyString(kGiModuleName), &NyRxStaticModule<NyGiModule>::createModule);
  if (!module) throw NyError(eLoadFailed);
  module->addRef();
  g_pGiModule = module;
}

void nyReleaseGiModule()
{
  if (!g_pGiModule) throw NyError(eNotInitializedYet);
  NyRxModule* module = g_pGiModule;
  module->release();
  if (module->numRefs() == 0)
  {
    g_pGiModule = nullptr;
    if (NyRxDynamicLinker* linker = nyRxDynamicLinker())
      linker->unloadModule(NyString(kGiModuleName));
  }
}
