// NyGiModule: registration of the graphics interface's contexts and the module's references.
#include "Gi/NyGiModule.h"

#include "Gi/NyGiContext.h"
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
  NyGiRasterImageLoaderPE::rxInit();
}

void NyGiModule::uninitApp()
{
  NyGiRasterImageLoaderPE::rxUninit();
  NyGiDefaultContext::rxUninit();
  NyGiContext::rxUninit();
}

void nyAcquireGiModule()
{
  nyRxAcquireModule(g_pGiModule, NyString(kGiModuleName),
                    &NyRxStaticModule<NyGiModule>::createModule);
}

void nyReleaseGiModule()
{
  nyRxReleaseModule(g_pGiModule, NyString(kGiModuleName));
}
